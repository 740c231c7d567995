// loadseams.h: stand-ins for the file layer's open-file load and watched-file data that the
// engine's document opening and the display call, until the files work lands; and the one
// comparison of two file names.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;
struct CHARMAP;

// What the stand-ins answer; tests set it.
struct FILLOADSEAMS {
    int nOpenFileLoad;         // FilLoadOpenFile answers it
};
extern FILLOADSEAMS g_filLoadSeams;

// SEAM: loads an open file into the current document with the load flags (prefix, then text)
// and formats it for display; 0 or an error code. Records its call with the flags.
int FilLoadOpenFile(WFILE* pFile, DWORD dwFlags);
// SEAM: re-reads the data of both watched files and rebuilds what depends on them (mode as the
// caller gives it), then closes both files. Records its call with the mode.
void FilReloadWatchedData(int nMode);

struct QMFNAME;
// The one comparison of two file names: TRUE when both are given, both complete to full paths
// (against the current folder, "." and ".." worked out) and those are the same text exactly, as
// this file system tells files apart; FALSE for a name without a path.
[[nodiscard]] BOOL FilSameFileName(const QMFNAME* pA, const QMFNAME* pB);
