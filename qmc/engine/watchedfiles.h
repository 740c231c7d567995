// watchedfiles.h: the two files the engine watches for changes made outside it (which files
// they are is the files subsystem's choice), with the modification times last seen.
#pragma once

#include "platform/maker/wio/wio.h"
#include "platform/win/wintypes.h"

// One watched file of the engine's file table.
struct ENGWATCHEDFILE {
    const QMFNAME* pName;      // the file's name; null: nothing watched in this entry
    BYTE fChanged;             // the file's own change flag: changed through the program
};
inline constexpr int kEngWatchedFiles = 2;
// The engine's watched files (the files subsystem sets them).
extern ENGWATCHEDFILE g_engWatched[kEngWatchedFiles];

// Compares the modification time of each watched file with the stored one (pftStored1 for the
// first file, pftStored2 for the second), storing the new time when it differs. 1 when a time
// changed or a file's change flag is set; else 0. A file that cannot be found counts as
// unchanged.
int FilWatchedTimesChanged(FILETIME* pftStored1, FILETIME* pftStored2);
