// startfiles.h: the files and bookmarks named on the command line, opened once start-up is over.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr UINT kIdsErrStartFileOpen = 3458;      // "%s" could not be opened
inline constexpr UINT kIdsErrStartBookmark = 3457;      // bookmark "%s" was not found
inline constexpr int kErrClassStartFile = 2;
inline constexpr DWORD kErrStyleStartFile = 64;
inline constexpr char kAppScannerLibrary[] = "TWAIN_32.DLL";
// Whether the scanner library lies in the Windows folder (looked for before the first file).
extern BOOL g_fAppScannerLibrary;

// Opens the start files in list order, each node freed after it: a file with the workspace flag
// set and the error report suppressed for the send (3458 with its name when it fails); a bookmark
// name after a file that opened is looked for and the window moved to its sub-document (3457 when
// it is not found); the bookmark names of a file that did not open are skipped. The list ends
// empty; the main window comes forward unless the program was started hidden. Answers the files
// opened.
int AppOpenStartFiles();
