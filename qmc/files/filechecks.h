// filechecks.h: the checks the file commands and dialogs make before they open or save: whether
// a typed name can be used, the read-only question, and the bracket that lets the screen catch
// up before the user is asked anything.
#pragma once

#include "platform/win/wintypes.h"

// The messages of the checks, reported as class kFilCheckErrClass with style kFilCheckErrStyle
// and the path as argument.
enum : int {
    kFilMsgInvalidPath = 3788,       // an invalid path: none at all (WfsDoesExist 111)
    kFilMsgPathNotFound = 3789,      // a folder on the way is missing (110)
    kFilMsgIsFolder = 3790,          // the name is a folder
    kFilMsgBadDrive = 3791,          // the drive does not exist (104)
    kFilMsgFileMissing = 3796,       // the file to open does not exist
    kFilMsgBadName = 3797,           // an empty or malformed name
    kFilMsgAskReadOnly = 3977,       // "open read-only?", yes or no
};
inline constexpr int kFilCheckErrClass = 4;
inline constexpr DWORD kFilCheckErrStyle = 64;
// The broker item's properties the name check reads: whether it exists, and its attributes.
inline constexpr DWORD kFilPropExists = 0x10400;
inline constexpr DWORD kFilPropAttributes = 0x10420;
inline constexpr LONG kFilAttrFolder = 0x10;

// Works on the engine's deferred-refresh count. With fRestore 0: answers the count and, when it
// is not 0, runs the held refresh now (the count goes to 0), so the screen is current while the
// user is asked. With fRestore 1: puts a non-zero nSaved back as the count and answers it.
int FilSuspendRefreshHold(BOOL fRestore, int nSaved);

// Asks (message 3977, yes/no) whether to open pszPath read-only: 1 yes, 0 no. A macro running
// without prompts gets 1 without a question; a document-management path is not shown the
// question and answers 0.
[[nodiscard]] int FilAskOpenReadOnly(LPCSTR pszPath);

// Whether pszPath can be used as a file name: 0 valid, 1 not. An existing item is valid unless
// it is a folder; otherwise WfsDoesExist decides: a missing file is valid unless fCheckForOpen
// asks for an existing one. With fReport the reason is reported (kFilMsg*).
[[nodiscard]] int FilCheckFileName(LPCSTR pszPath, BOOL fCheckForOpen, BOOL fReport);

// Whether a file may be saved at pszPath: 2 usable (an existing file or a valid name), 0 missing
// (nothing there yet, in an existing folder), 1 not usable (a folder, a missing folder on the
// way, an invalid or malformed name), reporting why for the first four.
[[nodiscard]] int FilCheckSavePath(LPCSTR pszPath);
