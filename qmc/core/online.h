// online.h: the online services (a service program started with its arguments, the online
// topics on the product's web site, the product's home page) and the clip-art scrapbook with
// the insertion of what the user picks in it.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// The product's home page, which OnlineHelpSupport opens.
inline constexpr char kAppHomePageUrl[] = "https://quillmark.org/";
// The longest request LaunchOnlineService takes: the program, a blank and its arguments.
inline constexpr size_t kAppLaunchMaxChars = 515;
// The scrapbook's library and entry points.
inline constexpr char kAppScrapbookLibrary[] = "scrpbk.dll";
inline constexpr char kAppScrapbookOpenEntry[] = "OpenScrapBook";
inline constexpr char kAppScrapbookWindowEntry[] = "GetScrapBookWindowHandle";
// Error texts of the scrapbook (class 4).
inline constexpr int kIdsErrScrapbookMissing = 3787;
inline constexpr int kIdsErrScrapbookFailed = 3830;

// The scrapbook's entry points: the open call (the client window's object, the pick callback,
// the language code, a mode and a text) and the window query (the window callback).
using SCRAPBOOKPICKPROC = void (*)(LPCSTR pszFileName);
using SCRAPBOOKWNDPROC = LRESULT (*)(HWND, UINT, WPARAM, LPARAM);
using OPENSCRAPBOOKPROC = int (*)(void* pClientWnd, SCRAPBOOKPICKPROC pfnPick, LPCSTR pszLanguage, int nMode,
                                  LPCSTR pszText);
using GETSCRAPBOOKWINDOWPROC = HWND (*)(SCRAPBOOKWNDPROC pfnCallback);

// LaunchOnlineService: starts parameter 0 with the arguments of parameter 1 (split as command
// lines are, never through a shell). 0 when it started, else the system error code; 87 for a
// request longer than kAppLaunchMaxChars or without a program.
int LaunchOnlineService(CQMToken* pToken);
// The online topics and OnlineHelpSupport. Always 0.
int CmdOnlineTopic(CQMToken* pToken);
// ExecScrapBook: loads the scrapbook once per run and opens it. 0, or -96 when it cannot be
// opened (an error recorded where loading failed).
int ExecScrapBook(CQMToken* pToken);
// The scrapbook's pick callback: inserts the file as a sound clip, a text or a picture box.
void AppScrapbookPick(LPCSTR pszFileName);
// The scrapbook library's handle and window while it is loaded; ExecScrapBook sets them.
[[nodiscard]] HMODULE AppScrapbookModule();
[[nodiscard]] HWND AppScrapbookWindow();
// Lets the scrapbook library go (end of the run, and tests).
void AppScrapbookRelease();
// A file dropped from the scrapbook: sends OLEInsertObjectFile (file, 1, 1) as the program's own
// token, so the file becomes an object shown as its content, not as an icon. The command's answer.
int AppScrapbookInsertFile(LPCSTR pszFileName);
// The scrapbook window has ended: its handle is forgotten (the library stays loaded).
void AppScrapbookClosed();
