// mail.h: sending the document by mail through the outside mail library: the selection as the
// message's text, or the whole document as an attachment; document routing is not offered.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The outside mail library, loaded by file name on first use.
inline constexpr const char* kFilMailLibrary = "ROZUDI100.DLL";
// The longest selection sent as a message's text, in characters.
inline constexpr DWORD kFilMailBodyMaxChars = 31999;

// The attachment record handed to the library: full path, file name, the text "Mail" and 1.
struct FILMAILATTACH {
    const char* pszPath;
    const char* pszName;
    const char* pszKind;
    int nCount;
};
// The library's entry points.
using FILWSMIINIT = int (*)(int* pnMailSystem, int, int);
using FILWSMITERMINATE = int (*)(int, int);
using FILWSMISENDMAIL = int (*)(HWND hWndOwner, int nMailSystem, int nMode, const FILMAILATTACH* pAttach, int, int,
                                const char* pszBody, int, int, int);
inline constexpr int kFilMailModeBody = 0;
inline constexpr int kFilMailModeAttach = 1;

// 1 when the library is loaded with all six entry points (loaded, and WsmiInit called with the
// mail-system kind, the first time); 0 otherwise, with nothing kept loaded.
[[nodiscard]] int FilMailLoadLibrary();
// Calls WsmiTerminate and unloads the library, when it is loaded (the main window's teardown).
void FilMailUnloadLibrary();
// Prepares the message: with a selection its text as the body (none for an empty selection;
// message 4030 and 0 for a selection longer than 31,999 characters or a text that does not fit
// the body); without one the whole document written to a new native file in a folder of its own
// that only the user can read (4032 through the error report and 0 when it cannot be made),
// protected like the document when the user says so (4033). 1 on success.
[[nodiscard]] int FilMailPrepare(HWND hWnd);
// The prepared body (null without one), the attachment's path and name (empty without one).
[[nodiscard]] const char* FilMailBody();
[[nodiscard]] const char* FilMailAttachPath();
// Deletes the attachment and its folder and drops the body.
void FilMailClear();

// MailDlg (0x80C2): 0 when the library reported success; -96 without the library, when the
// preparation failed, or after the message of the library's error (4028 for 8, 4030 for 11,
// 4031 for 12, 4029 for any other).
int FilMailDlgCommand(CQMToken* pToken);
// RouteDocDlg (0x85C7): document routing is not offered: -96 at once.
int FilRouteDocCommand(CQMToken* pToken);
