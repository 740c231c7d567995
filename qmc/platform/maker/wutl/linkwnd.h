// linkwnd.h: the window through which the shared libraries talk back to the program. The
// libraries own its class "QMLinkWnd100"; the program creates a window of it with its own
// procedure in its creation record (WUTLLINKCREATE, lpCreateParams), which the class installs as the window's
// procedure, keeping the class's own as the one every unhandled message goes on to. The help
// assistant asks its questions with a registered message of ours.
#pragma once

#include "platform/win/winuser.h"

inline constexpr char kLinkWndClass[] = "QMLinkWnd100";
inline constexpr char kLinkWndTitle[] = "MF_LINK_WINDOW";
// The help assistant's message, registered under this name (RegisterWindowMessageA).
inline constexpr char kLinkHelpMessageName[] = "Quillmark_HelpAssistantRequest";

// The creation record a link window is made with (lpCreateParams); in-process, the fields in
// order.
struct WUTLLINKCREATE {
    HINSTANCE hResource;       // the program's language resources
    WNDPROC pfnProc;           // the program's procedure, installed as the window's
    WNDPROC pfnCallback;       // where the library's own windows pass what they do not handle
    DWORD dwCommand;           // the command the library's busy notices name
    char szLanguage[4];        // the language code
};

// Registers the class once; FALSE when it cannot be registered.
BOOL WutlRegisterLinkWndClass();
// The class's own procedure: the previous procedure of a link window. It answers every message
// through DefWindowProcA.
LRESULT CALLBACK WutlLinkClassProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The number of the help assistant's message, registered on first use.
[[nodiscard]] UINT WutlLinkHelpMessage();
