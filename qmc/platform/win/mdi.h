// mdi.h: the multiple-document interface of the window system: the MDI client window class
// ("MDICLIENT") that holds a frame's document windows, the messages that create, activate,
// arrange and destroy them, and the default procedures of the frame and of its children.
#pragma once

#include "platform/win/winuser.h"

// The class of the MDI client window; registered the first time an MDI call runs (a frame's
// procedure reaches DefFrameProcA with WM_NCCREATE before it can make its client).
inline constexpr char kMdiClientClass[] = "MDICLIENT";

// What CreateWindowEx's lpParam points to for an MDI client: the frame's Window menu, whose
// end lists the children, and the identifier of the first child (the rest follow in order).
struct CLIENTCREATESTRUCT {
    HANDLE hWindowMenu;      // an HMENU; null for no list
    UINT idFirstChild;
};
using LPCLIENTCREATESTRUCT = CLIENTCREATESTRUCT*;

// WM_MDICREATE's lParam; the child's CREATESTRUCT.lpCreateParams points at it.
struct MDICREATESTRUCTA {
    LPCSTR szClass;
    LPCSTR szTitle;
    HANDLE hOwner;           // the instance
    int x;                   // CW_USEDEFAULT: the next staggered place
    int y;
    int cx;                  // CW_USEDEFAULT: three quarters of the client area
    int cy;
    DWORD style;
    LPARAM lParam;
};
using LPMDICREATESTRUCTA = MDICREATESTRUCTA*;

// The client's style: children keep exactly the style they are given; without it every child
// gets the overlapped-window parts (caption, system menu, sizing frame, both boxes) and is
// visible.
#define MDIS_ALLCHILDSTYLES 0x0001

// WM_MDITILE's and WM_MDICASCADE's wParam.
#define MDITILE_VERTICAL 0x0000        // side by side
#define MDITILE_HORIZONTAL 0x0001      // one above another
#define MDITILE_SKIPDISABLED 0x0002    // disabled children stay where they are
#define MDITILE_ZORDER 0x0004

// The Window menu lists at most this many children.
inline constexpr UINT kMdiMaxListed = 9;

// Sends WM_MDICREATE to the client hWndParent; the new child, or null.
HWND WINAPI CreateMDIWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y, int nWidth,
                             int nHeight, HWND hWndParent, HINSTANCE hInstance, LPARAM lParam);

// What an MDI frame's procedure passes on in place of DefWindowProc: WM_COMMAND from the
// Window menu's list activates that child, a system command (0xF000 and up) from the menu bar
// goes to the maximised child as WM_SYSCOMMAND; WM_SETFOCUS hands the focus to the client,
// WM_SIZE fits the client to the frame's client area, WM_SETTEXT keeps the frame's own title
// (shown as "Frame - [Child]" while a child is maximised), WM_NCACTIVATE reaches the active
// child too. With no client (null) it is DefWindowProc.
LRESULT WINAPI DefFrameProcA(HWND hWnd, HWND hWndMDIClient, UINT uMsg, WPARAM wParam, LPARAM lParam);

// What an MDI child's procedure passes on in place of DefWindowProc: WM_CHILDACTIVATE and
// WM_SETFOCUS make it the active child, WM_CLOSE destroys it through the client, WM_SIZE
// keeps the client's maximised child and the frame's menu bar and title up to date,
// WM_GETMINMAXINFO makes a maximised child cover the client area, WM_SYSCOMMAND takes next,
// previous, maximise and restore through the client, WM_SETTEXT renames its Window-menu entry.
LRESULT WINAPI DefMDIChildProcA(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Ctrl+F4 (close), Ctrl+F6 and Ctrl+Tab (next), with Shift (previous): sends the system
// command to the active child and answers TRUE; FALSE for any other message.
BOOL WINAPI TranslateMDISysAccel(HWND hWndClient, LPMSG lpMsg);

// Registers the "MDICLIENT" class if it is not registered yet; FALSE when that fails.
BOOL MdiRegisterClientClass();
