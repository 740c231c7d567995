// cmdline.h: the command line a second start hands to the running instance, with every
// readable relative file name made absolute against this process's current folder.
#pragma once

#include "platform/win/wintypes.h"

// A new text on the application's private heap (AppHeap, freed with HeapFree) holding the
// tokens of lpCmdLine joined by single spaces. Tokens are split at space, tab, line feed and
// carriage return; a double-quoted run (to the closing quote, or to the end of the line) belongs
// to its token, blanks and quotes included. A token whose name (its quotes taken away) holds
// ':', begins with '-' or '/', or cannot be read is copied unchanged; a readable name gets the
// current folder and one '/' in front (inside an opening quote). lpCmdLine is only read; null
// counts as empty. NULL with ERROR_NOT_ENOUGH_MEMORY (or the folder query's error) on failure.
[[nodiscard]] LPSTR AppQualifyCommandLine(LPCSTR lpCmdLine);
