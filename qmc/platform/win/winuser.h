// winuser.h: the user-interface part of the Win32 subset: window classes and windows, messages
// and queues, painting, hooks, timers, keyboard state and the records they pass.
#pragma once

#include "platform/win/winerror.h"
#include "platform/win/wintypes.h"

using PBYTE = BYTE*;
using PDWORD_PTR = DWORD_PTR*;

// ---- Procedures ----
using WNDPROC = LRESULT(CALLBACK*)(HWND, UINT, WPARAM, LPARAM);
using TIMERPROC = void(CALLBACK*)(HWND, UINT, UINT_PTR, DWORD);
using HOOKPROC = LRESULT(CALLBACK*)(int, WPARAM, LPARAM);
using WNDENUMPROC = BOOL(CALLBACK*)(HWND, LPARAM);
using PROPENUMPROCA = BOOL(CALLBACK*)(HWND, LPCSTR, HANDLE);
using SENDASYNCPROC = void(CALLBACK*)(HWND, UINT, ULONG_PTR, LRESULT);

// Carries a 16-bit atom inside a pointer parameter. The cast to WORD drops higher bits, so 70000
// becomes 4464. The result is a number, not an address, so test it with IS_INTRESOURCE before
// reading it as text.
#define MAKEINTATOM(i) (reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCEA(i) (reinterpret_cast<LPSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
// The wide form yields a pointer to WCHAR, which is char16_t here, so it fits LPCWSTR parameters
// but not functions that take wchar_t.
#define MAKEINTRESOURCEW(i) (reinterpret_cast<LPWSTR>(static_cast<ULONG_PTR>(static_cast<WORD>(i))))
#define MAKEINTRESOURCE MAKEINTRESOURCEA
// True when nothing is left above the low 16 bits. A null pointer passes as well, so code that
// treats null specially has to test for it first.
#define IS_INTRESOURCE(p) ((reinterpret_cast<ULONG_PTR>(p) >> 16) == 0)
// The step through short restores the sign that LOWORD removes. MAKELPARAM(-10, 20) is 0x0014FFF6;
// its low word 0xFFF6 read as a short is -10 again, where plain LOWORD would give 65526. Negative
// coordinates occur with a captured mouse and on monitors left of or above the primary one.
#define GET_X_LPARAM(lp) (static_cast<int>(static_cast<short>(LOWORD(lp))))
#define GET_Y_LPARAM(lp) (static_cast<int>(static_cast<short>(HIWORD(lp))))
// Signed like the coordinates: a high word of 0xFF88 is -120, one notch back toward the user. The
// low word of the same wParam holds the MK_ bits.
#define GET_WHEEL_DELTA_WPARAM(wp) (static_cast<short>(HIWORD(wp)))
#define GET_KEYSTATE_WPARAM(wp) (LOWORD(wp))
// The amount of one wheel notch. Finer wheels may report parts of it, so a handler should add up
// the deltas and act on each full 120 instead of dividing every message separately.
#define WHEEL_DELTA 120

// ---- Records ----
struct WNDCLASSA {
    // Takes the CS_ bits, not the WS_ bits; the two sets share numbers with different meanings.
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    // Extra bytes kept per window, addressed by the non-negative indices of GetWindowLongPtrA. A
    // class that serves as a dialog needs at least DLGWINDOWEXTRA here, or the DWLP_ slots lie
    // outside the block.
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    // By Win32 convention this may also hold a system colour index plus one, cast to a brush; the
    // plus one keeps colour 0 distinct from null, which means no background brush.
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    // Either a text or an atom made with MAKEINTATOM, so it must not be read as a text unchecked.
    LPCSTR lpszClassName;
};
using LPWNDCLASSA = WNDCLASSA*;

// The WNDCLASSA fields in the same order, with the record's size in front and the small icon at
// the end. The shift caused by cbSize means the two records cannot be cast to each other.
struct WNDCLASSEXA {
    // Set to sizeof(WNDCLASSEXA) before the call, the Win32 way of telling record layouts apart;
    // with 8-byte pointers that is 80.
    UINT cbSize;
    UINT style;
    WNDPROC lpfnWndProc;
    int cbClsExtra;
    int cbWndExtra;
    HINSTANCE hInstance;
    HICON hIcon;
    HCURSOR hCursor;
    HBRUSH hbrBackground;
    LPCSTR lpszMenuName;
    LPCSTR lpszClassName;
    HICON hIconSm;
};
using LPWNDCLASSEXA = WNDCLASSEXA*;

// The parameters of CreateWindowExA in reverse order: height stands before width and y before x.
// Fill or read it by field name, since a positional initialiser in the usual order would swap
// them.
struct CREATESTRUCTA {
    // The lpParam given to CreateWindowExA. Window procedures commonly pick up their object
    // pointer from here in WM_NCCREATE, before the other creation messages need it.
    LPVOID lpCreateParams;
    HINSTANCE hInstance;
    HMENU hMenu;
    HWND hwndParent;
    int cy;
    int cx;
    int y;
    int x;
    // Signed, unlike the DWORD parameter it mirrors, so a style with WS_POPUP reads as a negative
    // number. Bit tests still work; cast to DWORD before comparing whole values.
    LONG style;
    LPCSTR lpszName;
    LPCSTR lpszClass;
    DWORD dwExStyle;
};
using LPCREATESTRUCTA = CREATESTRUCTA*;
using CREATESTRUCT = CREATESTRUCTA;
using LPCREATESTRUCT = CREATESTRUCTA*;

// One queue entry as GetMessageA and PeekMessageA fill it in and DispatchMessageA takes it. The
// hwnd is null for messages posted to a thread, so these reach no window procedure through
// dispatching and the loop must handle them itself.
struct MSG {
    HWND hwnd;
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    // Milliseconds in 32 bits, wrapping after about 49.7 days. Subtract as DWORD instead of
    // comparing: from 0xFFFFFFF0 to 0x00000010 gives 0x20, the correct 32 ms.
    DWORD time;
    // Screen coordinates, whereas the lParam of client-area mouse messages such as WM_MOUSEMOVE
    // holds client coordinates.
    POINT pt;
};
using LPMSG = MSG*;
using PMSG = MSG*;

// Passed by pointer with WM_WINDOWPOSCHANGING and WM_WINDOWPOSCHANGED. In the first, a handler may
// edit the fields to change the outcome; in the second the change has already happened.
struct WINDOWPOS {
    HWND hwnd;
    HWND hwndInsertAfter;
    int x;
    int y;
    int cx;
    int cy;
    // SWP_ bits that say which fields count. Editing x or y has no effect while SWP_NOMOVE is set,
    // and the same goes for cx and cy with SWP_NOSIZE, so a handler that changes a field must
    // clear the matching bit.
    UINT flags;
};
using LPWINDOWPOS = WINDOWPOS*;

struct NCCALCSIZE_PARAMS {
    // On entry the new window rectangle, the old window rectangle and the old client rectangle. On
    // return entry 0 is the new client rectangle; the other two are read only with WVR_VALIDRECTS,
    // as the destination and source of the pixels to keep. When wParam is FALSE, lParam points at
    // a single RECT, so only entry 0 exists.
    RECT rgrc[3];
    WINDOWPOS* lppos;
};
using LPNCCALCSIZE_PARAMS = NCCALCSIZE_PARAMS*;

// The record of WM_GETMINMAXINFO. It arrives filled with defaults, so a handler overwrites just
// the limits it cares about. The two track sizes bound dragging the border; ptMaxSize and
// ptMaxPosition describe the maximised window.
struct MINMAXINFO {
    POINT ptReserved;
    POINT ptMaxSize;
    POINT ptMaxPosition;
    POINT ptMinTrackSize;
    POINT ptMaxTrackSize;
};
using LPMINMAXINFO = MINMAXINFO*;

struct WINDOWPLACEMENT {
    // Set to sizeof(WINDOWPLACEMENT), 44 bytes, before either placement call.
    UINT length;
    UINT flags;
    UINT showCmd;
    POINT ptMinPosition;
    POINT ptMaxPosition;
    // The restored rectangle, kept even while the window is minimised or maximised. Win32 measures
    // it in workspace coordinates for ordinary top-level windows, so it can differ from
    // GetWindowRect by the space a taskbar takes; save and restore it through the placement calls
    // as a pair.
    RECT rcNormalPosition;
};
using LPWINDOWPLACEMENT = WINDOWPLACEMENT*;

struct PAINTSTRUCT {
    HDC hdc;
    // Non-zero when the background has still to be erased, which leaves that work to the code that
    // paints.
    BOOL fErase;
    // The part to repaint, in client coordinates. Drawing outside it is clipped away, so it serves
    // to skip work.
    RECT rcPaint;
    BOOL fRestore;
    BOOL fIncUpdate;
    BYTE rgbReserved[32];
};
using LPPAINTSTRUCT = PAINTSTRUCT*;

// The record of WM_COPYDATA. The data belongs to the sender and is valid only while the message is
// handled, so a receiver copies what it wants to keep. Pointers inside the data mean nothing in
// another process.
struct COPYDATASTRUCT {
    ULONG_PTR dwData;
    DWORD cbData;
    PVOID lpData;
};
using PCOPYDATASTRUCT = COPYDATASTRUCT*;

// The record of WM_STYLECHANGING and WM_STYLECHANGED. A change to styleNew takes effect only in
// the first. The wParam tells whether normal or extended styles are meant (GWL_STYLE or
// GWL_EXSTYLE).
struct STYLESTRUCT {
    DWORD styleOld;
    DWORD styleNew;
};
using LPSTYLESTRUCT = STYLESTRUCT*;

// What a WH_MOUSE hook gets through its lParam. The point is in screen coordinates and
// wHitTestCode is one of the HT values.
struct MOUSEHOOKSTRUCT {
    POINT pt;
    HWND hwnd;
    UINT wHitTestCode;
    ULONG_PTR dwExtraInfo;
};
using LPMOUSEHOOKSTRUCT = MOUSEHOOKSTRUCT*;

// What a WH_CALLWNDPROC hook gets before a sent message is handled. The fields run in the reverse
// order of a window procedure's parameters, so pass them on by name.
struct CWPSTRUCT {
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

// The counterpart for WH_CALLWNDPROCRET, after the message was handled: the fields of CWPSTRUCT
// preceded by the result. That extra first field shifts the rest, so one hook procedure cannot
// read both records through one type.
struct CWPRETSTRUCT {
    LRESULT lResult;
    LPARAM lParam;
    WPARAM wParam;
    UINT message;
    HWND hwnd;
};

// The header that starts every WM_NOTIFY packet: which control sent it and what happened.
struct NMHDR {
    HWND hwndFrom;
    UINT_PTR idFrom;
    // Unsigned, though many notification codes are defined as negative numbers: -2 is held as
    // 0xFFFFFFFE. Compare with a value cast to UINT.
    UINT code;
};
using LPNMHDR = NMHDR*;

// The lParam of HCBT_CREATEWND. A WH_CBT hook may adjust the position and size in lpcs or the
// insertion place here, and a non-zero result from the hook stops the creation.
struct CBT_CREATEWNDA {
    CREATESTRUCTA* lpcs;
    HWND hwndInsertAfter;
};

struct CBTACTIVATESTRUCT {
    BOOL fMouse;
    HWND hWndActive;
};

// ---- Window styles ----
#define WS_OVERLAPPED 0x00000000L
// With the L suffix this is a 64-bit positive value on a 64-bit Linux build, 2147483648. A LONG
// holding the same bit is -2147483648 and is sign-extended when the two meet, so an & test works
// but == fails; cast the LONG to DWORD first.
#define WS_POPUP 0x80000000L
#define WS_CHILD 0x40000000L
#define WS_MINIMIZE 0x20000000L
#define WS_VISIBLE 0x10000000L
#define WS_DISABLED 0x08000000L
#define WS_CLIPSIBLINGS 0x04000000L
#define WS_CLIPCHILDREN 0x02000000L
#define WS_MAXIMIZE 0x01000000L
// Both WS_BORDER and WS_DLGFRAME: 0x00800000 | 0x00400000. A non-zero & is therefore no proof of a
// caption, as a plain border passes too; compare the masked value with WS_CAPTION itself.
#define WS_CAPTION 0x00C00000L
#define WS_BORDER 0x00800000L
#define WS_DLGFRAME 0x00400000L
#define WS_VSCROLL 0x00200000L
#define WS_HSCROLL 0x00100000L
#define WS_SYSMENU 0x00080000L
#define WS_THICKFRAME 0x00040000L
// This bit and the next are also WS_MINIMIZEBOX and WS_MAXIMIZEBOX. They mark groups and tab stops
// on a dialog's controls, and title-bar buttons on a window with a caption.
#define WS_GROUP 0x00020000L
#define WS_TABSTOP 0x00010000L
#define WS_MINIMIZEBOX 0x00020000L
#define WS_MAXIMIZEBOX 0x00010000L
#define WS_TILED WS_OVERLAPPED
#define WS_ICONIC WS_MINIMIZE
#define WS_SIZEBOX WS_THICKFRAME
// Comes to 0x00CF0000. WS_OVERLAPPED adds nothing because it is 0, so an overlapped window can
// only be recognised by the absence of WS_POPUP and WS_CHILD.
#define WS_OVERLAPPEDWINDOW (WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | WS_MINIMIZEBOX | WS_MAXIMIZEBOX)
#define WS_TILEDWINDOW WS_OVERLAPPEDWINDOW
#define WS_POPUPWINDOW (WS_POPUP | WS_BORDER | WS_SYSMENU)
#define WS_CHILDWINDOW WS_CHILD

// Extended styles are a separate 32-bit set, passed as dwExStyle and read with GWL_EXSTYLE. Their
// bits overlap with the WS_ ones: 0x00010000 is WS_EX_CONTROLPARENT here and WS_TABSTOP there.
#define WS_EX_DLGMODALFRAME 0x00000001L
#define WS_EX_NOPARENTNOTIFY 0x00000004L
#define WS_EX_TOPMOST 0x00000008L
#define WS_EX_ACCEPTFILES 0x00000010L
#define WS_EX_TRANSPARENT 0x00000020L
#define WS_EX_MDICHILD 0x00000040L
#define WS_EX_TOOLWINDOW 0x00000080L
#define WS_EX_WINDOWEDGE 0x00000100L
#define WS_EX_CLIENTEDGE 0x00000200L
#define WS_EX_CONTEXTHELP 0x00000400L
#define WS_EX_RIGHT 0x00001000L
#define WS_EX_LEFT 0x00000000L
#define WS_EX_RTLREADING 0x00002000L
#define WS_EX_LEFTSCROLLBAR 0x00004000L
#define WS_EX_CONTROLPARENT 0x00010000L
#define WS_EX_STATICEDGE 0x00020000L
#define WS_EX_APPWINDOW 0x00040000L
#define WS_EX_LAYERED 0x00080000L
#define WS_EX_NOACTIVATE 0x08000000L
#define WS_EX_OVERLAPPEDWINDOW (WS_EX_WINDOWEDGE | WS_EX_CLIENTEDGE)
#define WS_EX_PALETTEWINDOW (WS_EX_WINDOWEDGE | WS_EX_TOOLWINDOW | WS_EX_TOPMOST)

// ---- Class styles ----
#define CS_VREDRAW 0x0001
#define CS_HREDRAW 0x0002
#define CS_DBLCLKS 0x0008
#define CS_OWNDC 0x0020
#define CS_CLASSDC 0x0040
#define CS_PARENTDC 0x0080
#define CS_NOCLOSE 0x0200
#define CS_SAVEBITS 0x0800
#define CS_BYTEALIGNCLIENT 0x1000
#define CS_BYTEALIGNWINDOW 0x2000
#define CS_GLOBALCLASS 0x4000
// Lies above bit 15, so a class style held in a WORD would lose it.
#define CS_DROPSHADOW 0x00020000

// The cast makes the unsigned literal the int -2147483648, matching the int position and size
// parameters. It is a request, not a coordinate, so arithmetic on it (adding a width, say) gives
// nonsense.
#define CW_USEDEFAULT (static_cast<int>(0x80000000))

// These handles are small numbers in pointer form and must not be dereferenced. HWND_DESKTOP and
// HWND_TOP are both null: the parameter decides whether null means the screen or the top of the Z
// order.
#define HWND_DESKTOP (static_cast<HWND>(nullptr))
#define HWND_TOP (reinterpret_cast<HWND>(static_cast<LONG_PTR>(0)))
#define HWND_BOTTOM (reinterpret_cast<HWND>(static_cast<LONG_PTR>(1)))
#define HWND_TOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-1)))
#define HWND_NOTOPMOST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-2)))
// Given as the parent at creation to get a message-only window, which is not shown and is left out
// of broadcasts and top-level enumeration.
#define HWND_MESSAGE (reinterpret_cast<HWND>(static_cast<LONG_PTR>(-3)))
#define HWND_BROADCAST (reinterpret_cast<HWND>(static_cast<LONG_PTR>(0xffff)))

// ---- Show commands ----
#define SW_HIDE 0
#define SW_SHOWNORMAL 1
#define SW_NORMAL 1
// SW_SHOWMINIMIZED activates the window it minimises, while SW_MINIMIZE activates the next one and
// SW_SHOWMINNOACTIVE leaves activation alone.
#define SW_SHOWMINIMIZED 2
#define SW_SHOWMAXIMIZED 3
#define SW_MAXIMIZE 3
#define SW_SHOWNOACTIVATE 4
#define SW_SHOW 5
#define SW_MINIMIZE 6
#define SW_SHOWMINNOACTIVE 7
#define SW_SHOWNA 8
#define SW_RESTORE 9
#define SW_SHOWDEFAULT 10
#define SW_FORCEMINIMIZE 11
#define SW_MAX 11

// WM_SHOWWINDOW's lParam when an owner is minimised or restored.
#define SW_PARENTCLOSING 1
// These reasons share the prefix and the numbers of the show commands: 2 is also SW_SHOWMINIMIZED.
// They are meaningful only in the lParam, which is 0 when the message comes from a ShowWindow
// call.
#define SW_OTHERZOOM 2
#define SW_PARENTOPENING 3
#define SW_OTHERUNZOOM 4

// ScrollWindowEx flags.
#define SW_SCROLLCHILDREN 0x0001
// Again a number space of its own, valid only in the flags parameter; as a show command 2 would
// minimise the window.
#define SW_INVALIDATE 0x0002
#define SW_ERASE 0x0004
#define SW_SMOOTHSCROLL 0x0010

#define WPF_SETMINPOSITION 0x0001
// Applies to a minimised window: the next restore brings it back maximised, not at
// rcNormalPosition.
#define WPF_RESTORETOMAXIMIZED 0x0002
#define WPF_ASYNCWINDOWPLACEMENT 0x0004

// ---- SetWindowPos ----
#define SWP_NOSIZE 0x0001
// The SWP_NO bits switch parts off, so flags of 0 move, resize, reorder and activate at once. To
// move only, pass SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE, 0x0001 | 0x0004 | 0x0010 = 0x0015.
#define SWP_NOMOVE 0x0002
#define SWP_NOZORDER 0x0004
#define SWP_NOREDRAW 0x0008
#define SWP_NOACTIVATE 0x0010
// Makes the window recompute its frame through WM_NCCALCSIZE even when its size stays the same. It
// is needed after changing frame styles with SetWindowLongPtrA, or the old frame metrics stay in
// use.
#define SWP_FRAMECHANGED 0x0020
#define SWP_SHOWWINDOW 0x0040
#define SWP_HIDEWINDOW 0x0080
#define SWP_NOCOPYBITS 0x0100
#define SWP_NOOWNERZORDER 0x0200
#define SWP_NOSENDCHANGING 0x0400
#define SWP_DRAWFRAME SWP_FRAMECHANGED
#define SWP_NOREPOSITION SWP_NOOWNERZORDER
#define SWP_DEFERERASE 0x2000
#define SWP_ASYNCWINDOWPOS 0x4000
// Flags WM_WINDOWPOSCHANGED reports: the client area did not change size or place, and the
// show state (minimised, maximised, restored) changed.
#define SWP_NOCLIENTSIZE 0x0800
#define SWP_NOCLIENTMOVE 0x1000
#define SWP_STATECHANGED 0x8000

// ---- GetWindow, GetAncestor ----
#define GW_HWNDFIRST 0
#define GW_HWNDLAST 1
// Next means lower in the Z order and previous means higher; GW_CHILD gives the topmost child. A
// loop that moves or destroys windows while stepping this way can lose its place, so collect the
// handles first.
#define GW_HWNDNEXT 2
#define GW_HWNDPREV 3
#define GW_OWNER 4
#define GW_CHILD 5
#define GW_ENABLEDPOPUP 6
#define GA_PARENT 1
#define GA_ROOT 2
// Follows owners as well as parents. For a dialog owned by the main window, GA_ROOT gives the
// dialog and GA_ROOTOWNER goes on to the main window.
#define GA_ROOTOWNER 3

#define CWP_ALL 0x0000
#define CWP_SKIPINVISIBLE 0x0001
#define CWP_SKIPDISABLED 0x0002
#define CWP_SKIPTRANSPARENT 0x0004

// ---- Window and class words ----
#define GWL_WNDPROC (-4)
// Negative indices name fixed fields of the window; zero and above are byte offsets into its
// cbWndExtra bytes.
#define GWL_HINSTANCE (-6)
#define GWL_HWNDPARENT (-8)
#define GWL_ID (-12)
#define GWL_STYLE (-16)
#define GWL_EXSTYLE (-20)
#define GWL_USERDATA (-21)
// The same numbers as the GWL_ names for the fields that hold a pointer or an identifier. Use
// these with the LongPtr calls: the Long calls pass a 32-bit LONG, which cannot hold a 64-bit
// pointer.
#define GWLP_WNDPROC (-4)
#define GWLP_HINSTANCE (-6)
#define GWLP_HWNDPARENT (-8)
#define GWLP_ID (-12)
#define GWLP_USERDATA (-21)
// Dialog windows keep these in their window extra bytes.
#define DWLP_MSGRESULT 0
// The offsets grow with the pointer size: with 8-byte values the result is at 0, the procedure at
// 8 and the user value at 16. Literal offsets from 32-bit code (4 and 8) would overlap these
// slots.
#define DWLP_DLGPROC (DWLP_MSGRESULT + static_cast<int>(sizeof(LRESULT)))
#define DWLP_USER (DWLP_DLGPROC + static_cast<int>(sizeof(void*)))
#define DWL_MSGRESULT DWLP_MSGRESULT
#define DWL_USER DWLP_USER
// Covers the three slots: on a 64-bit build the last one starts at 16 and ends at 24. A class that
// wants bytes of its own must place them from DLGWINDOWEXTRA on and enlarge cbWndExtra to match.
#define DLGWINDOWEXTRA 30

// Indices for the class-long calls. They reach data shared by the windows of a class, so a change
// such as a new cursor or background affects its other windows too, not just the one whose handle
// is passed.
#define GCL_MENUNAME (-8)
#define GCL_HBRBACKGROUND (-10)
#define GCL_HCURSOR (-12)
#define GCL_HICON (-14)
#define GCL_HMODULE (-16)
#define GCL_CBWNDEXTRA (-18)
#define GCL_CBCLSEXTRA (-20)
#define GCL_WNDPROC (-24)
#define GCL_STYLE (-26)
#define GCW_ATOM (-32)
#define GCL_HICONSM (-34)
#define GCLP_MENUNAME (-8)
#define GCLP_HBRBACKGROUND (-10)
#define GCLP_HCURSOR (-12)
#define GCLP_HICON (-14)
#define GCLP_HMODULE (-16)
#define GCLP_WNDPROC (-24)
#define GCLP_HICONSM (-34)

// ---- Messages ----
#define WM_NULL 0x0000
// Answering -1 aborts the creation, whereas WM_NCCREATE aborts with FALSE. Mixing up the two
// conventions either lets a failed window live or makes creation fail.
#define WM_CREATE 0x0001
#define WM_DESTROY 0x0002
#define WM_MOVE 0x0003
// The new client size sits in the low and high words of lParam; wParam says why, with the SIZE_
// values.
#define WM_SIZE 0x0005
#define WM_ACTIVATE 0x0006
#define WM_SETFOCUS 0x0007
#define WM_KILLFOCUS 0x0008
#define WM_ENABLE 0x000A
#define WM_SETREDRAW 0x000B
#define WM_SETTEXT 0x000C
#define WM_GETTEXT 0x000D
#define WM_GETTEXTLENGTH 0x000E
// Produced when a window has an invalid area and nothing more urgent is waiting. A handler that
// does not validate, normally through BeginPaint and EndPaint, gets it again without end.
#define WM_PAINT 0x000F
#define WM_CLOSE 0x0010
#define WM_QUERYENDSESSION 0x0011
// Ends a message loop by making GetMessageA answer 0. It belongs to the thread and is not
// delivered to a window procedure, so post it with PostQuitMessage.
#define WM_QUIT 0x0012
#define WM_QUERYOPEN 0x0013
#define WM_ERASEBKGND 0x0014
#define WM_SYSCOLORCHANGE 0x0015
#define WM_ENDSESSION 0x0016
#define WM_SHOWWINDOW 0x0018
#define WM_CTLCOLOR 0x0019
#define WM_WININICHANGE 0x001A
#define WM_SETTINGCHANGE WM_WININICHANGE
#define WM_DEVMODECHANGE 0x001B
#define WM_ACTIVATEAPP 0x001C
#define WM_FONTCHANGE 0x001D
#define WM_TIMECHANGE 0x001E
#define WM_CANCELMODE 0x001F
#define WM_SETCURSOR 0x0020
#define WM_MOUSEACTIVATE 0x0021
#define WM_CHILDACTIVATE 0x0022
#define WM_QUEUESYNC 0x0023
#define WM_GETMINMAXINFO 0x0024
#define WM_PAINTICON 0x0026
#define WM_ICONERASEBKGND 0x0027
#define WM_NEXTDLGCTL 0x0028
#define WM_SPOOLERSTATUS 0x002A
#define WM_DRAWITEM 0x002B
#define WM_MEASUREITEM 0x002C
#define WM_DELETEITEM 0x002D
#define WM_VKEYTOITEM 0x002E
#define WM_CHARTOITEM 0x002F
#define WM_SETFONT 0x0030
#define WM_GETFONT 0x0031
#define WM_SETHOTKEY 0x0032
#define WM_GETHOTKEY 0x0033
#define WM_QUERYDRAGICON 0x0037
#define WM_COMPAREITEM 0x0039
#define WM_COMPACTING 0x0041
#define WM_WINDOWPOSCHANGING 0x0046
#define WM_WINDOWPOSCHANGED 0x0047
#define WM_POWER 0x0048
#define WM_COPYDATA 0x004A
#define WM_CANCELJOURNAL 0x004B
#define WM_NOTIFY 0x004E
#define WM_INPUTLANGCHANGEREQUEST 0x0050
#define WM_INPUTLANGCHANGE 0x0051
#define WM_TCARD 0x0052
#define WM_HELP 0x0053
#define WM_USERCHANGED 0x0054
#define WM_NOTIFYFORMAT 0x0055
#define WM_CONTEXTMENU 0x007B
#define WM_STYLECHANGING 0x007C
#define WM_STYLECHANGED 0x007D
#define WM_DISPLAYCHANGE 0x007E
#define WM_GETICON 0x007F
#define WM_SETICON 0x0080
// Precedes WM_CREATE, and WM_NCDESTROY is the last message a window gets. These two are the places
// to attach and to free a per-window object; freeing it in WM_DESTROY is too early, because child
// windows are destroyed after that.
#define WM_NCCREATE 0x0081
#define WM_NCDESTROY 0x0082
#define WM_NCCALCSIZE 0x0083
#define WM_NCHITTEST 0x0084
#define WM_NCPAINT 0x0085
#define WM_NCACTIVATE 0x0086
#define WM_GETDLGCODE 0x0087
#define WM_SYNCPAINT 0x0088
// The frame's mouse messages are the client-area ones less 0x0160, from the move (0x0200 to
// 0x00A0) to the middle double-click (0x0209 to 0x00A9). They carry an HT code in wParam and
// screen coordinates in lParam.
#define WM_NCMOUSEMOVE 0x00A0
#define WM_NCLBUTTONDOWN 0x00A1
#define WM_NCLBUTTONUP 0x00A2
#define WM_NCLBUTTONDBLCLK 0x00A3
#define WM_NCRBUTTONDOWN 0x00A4
#define WM_NCRBUTTONUP 0x00A5
#define WM_NCRBUTTONDBLCLK 0x00A6
#define WM_NCMBUTTONDOWN 0x00A7
#define WM_NCMBUTTONUP 0x00A8
#define WM_NCMBUTTONDBLCLK 0x00A9
// First and last of the range, for the filter parameters of GetMessageA and PeekMessageA. Each
// system-key message is its plain one plus 4: WM_KEYDOWN 0x0100 and WM_SYSKEYDOWN 0x0104, WM_CHAR
// 0x0102 and WM_SYSCHAR 0x0106.
#define WM_KEYFIRST 0x0100
#define WM_KEYDOWN 0x0100
#define WM_KEYUP 0x0101
#define WM_CHAR 0x0102
#define WM_DEADCHAR 0x0103
#define WM_SYSKEYDOWN 0x0104
#define WM_SYSKEYUP 0x0105
#define WM_SYSCHAR 0x0106
#define WM_SYSDEADCHAR 0x0107
#define WM_KEYLAST 0x0108
// The composition messages lie beyond WM_KEYLAST, so a filter that ends at 0x0108 leaves them in
// the queue.
#define WM_IME_STARTCOMPOSITION 0x010D
#define WM_IME_ENDCOMPOSITION 0x010E
#define WM_IME_COMPOSITION 0x010F
#define WM_IME_KEYLAST 0x010F
#define WM_INITDIALOG 0x0110
// The low word of wParam is the item or control and the high word the notification code. The
// lParam is the control's handle, or 0 for menus and accelerators, which is how to tell a menu
// choice (code 0) from BN_CLICKED, also 0.
#define WM_COMMAND 0x0111
#define WM_SYSCOMMAND 0x0112
// Made on demand like WM_PAINT when the queue has nothing better, so ticks may arrive late and
// several may merge into one. Measure elapsed time with a clock, not by counting these.
#define WM_TIMER 0x0113
#define WM_HSCROLL 0x0114
#define WM_VSCROLL 0x0115
#define WM_INITMENU 0x0116
#define WM_INITMENUPOPUP 0x0117
#define WM_MENUSELECT 0x011F
#define WM_MENUCHAR 0x0120
#define WM_ENTERIDLE 0x0121
#define WM_UNINITMENUPOPUP 0x0125
#define WM_CHANGEUISTATE 0x0127
#define WM_UPDATEUISTATE 0x0128
#define WM_QUERYUISTATE 0x0129
// The message box, edit, list, button, dialog, scroll bar and static kinds have consecutive
// numbers, 0x0132 to 0x0138. A handler answers the background brush as its result, and keeps
// ownership of it.
#define WM_CTLCOLORMSGBOX 0x0132
#define WM_CTLCOLOREDIT 0x0133
#define WM_CTLCOLORLISTBOX 0x0134
#define WM_CTLCOLORBTN 0x0135
#define WM_CTLCOLORDLG 0x0136
#define WM_CTLCOLORSCROLLBAR 0x0137
#define WM_CTLCOLORSTATIC 0x0138
#define WM_MOUSEFIRST 0x0200
#define WM_MOUSEMOVE 0x0200
#define WM_LBUTTONDOWN 0x0201
#define WM_LBUTTONUP 0x0202
#define WM_LBUTTONDBLCLK 0x0203
#define WM_RBUTTONDOWN 0x0204
#define WM_RBUTTONUP 0x0205
#define WM_RBUTTONDBLCLK 0x0206
#define WM_MBUTTONDOWN 0x0207
#define WM_MBUTTONUP 0x0208
#define WM_MBUTTONDBLCLK 0x0209
// Unlike the button messages, its lParam holds screen coordinates, so convert them with
// ScreenToClient before comparing them with client positions.
#define WM_MOUSEWHEEL 0x020A
#define WM_MOUSEHWHEEL 0x020E
#define WM_MOUSELAST 0x020E
#define WM_PARENTNOTIFY 0x0210
#define WM_ENTERMENULOOP 0x0211
#define WM_EXITMENULOOP 0x0212
#define WM_NEXTMENU 0x0213
#define WM_SIZING 0x0214
// Tells a window that it lost the capture, also when it called ReleaseCapture itself. Drag code
// should clean up here, since other code can take the capture in the middle of a drag.
#define WM_CAPTURECHANGED 0x0215
#define WM_MOVING 0x0216
#define WM_POWERBROADCAST 0x0218
#define WM_DEVICECHANGE 0x0219
#define WM_MDICREATE 0x0220
#define WM_MDIDESTROY 0x0221
#define WM_MDIACTIVATE 0x0222
#define WM_MDIRESTORE 0x0223
#define WM_MDINEXT 0x0224
#define WM_MDIMAXIMIZE 0x0225
#define WM_MDITILE 0x0226
#define WM_MDICASCADE 0x0227
#define WM_MDIICONARRANGE 0x0228
#define WM_MDIGETACTIVE 0x0229
#define WM_MDISETMENU 0x0230
#define WM_ENTERSIZEMOVE 0x0231
#define WM_EXITSIZEMOVE 0x0232
#define WM_DROPFILES 0x0233
#define WM_MDIREFRESHMENU 0x0234
#define WM_IME_SETCONTEXT 0x0281
#define WM_IME_NOTIFY 0x0282
#define WM_IME_CONTROL 0x0283
#define WM_IME_COMPOSITIONFULL 0x0284
#define WM_IME_SELECT 0x0285
#define WM_IME_CHAR 0x0286
#define WM_IME_KEYDOWN 0x0290
#define WM_IME_KEYUP 0x0291
#define WM_MOUSEHOVER 0x02A1
#define WM_MOUSELEAVE 0x02A3
#define WM_CUT 0x0300
#define WM_COPY 0x0301
#define WM_PASTE 0x0302
#define WM_CLEAR 0x0303
#define WM_UNDO 0x0304
#define WM_RENDERFORMAT 0x0305
#define WM_RENDERALLFORMATS 0x0306
#define WM_DESTROYCLIPBOARD 0x0307
#define WM_DRAWCLIPBOARD 0x0308
#define WM_PAINTCLIPBOARD 0x0309
#define WM_VSCROLLCLIPBOARD 0x030A
#define WM_SIZECLIPBOARD 0x030B
#define WM_ASKCBFORMATNAME 0x030C
#define WM_CHANGECBCHAIN 0x030D
#define WM_HSCROLLCLIPBOARD 0x030E
#define WM_QUERYNEWPALETTE 0x030F
#define WM_PALETTEISCHANGING 0x0310
#define WM_PALETTECHANGED 0x0311
#define WM_HOTKEY 0x0312
#define WM_PRINT 0x0317
#define WM_PRINTCLIENT 0x0318
#define WM_APPCOMMAND 0x0319
// From here up to below WM_APP the numbers belong to a window class, and different classes reuse
// them: DM_GETDEFID is WM_USER + 0 as well. Send one only to a window whose class is known.
#define WM_USER 0x0400
// The range for an application's own messages, 0x8000 to 0xBFFF. The numbers from
// RegisterWindowMessageA start above it at 0xC000.
#define WM_APP 0x8000

// WM_SIZE's wParam.
#define SIZE_RESTORED 0
#define SIZE_MINIMIZED 1
#define SIZE_MAXIMIZED 2
#define SIZE_MAXSHOW 3
#define SIZE_MAXHIDE 4

// WM_ACTIVATE's low word.
#define WA_INACTIVE 0
#define WA_ACTIVE 1
#define WA_CLICKACTIVE 2

// WM_MOUSEACTIVATE results.
#define MA_ACTIVATE 1
// Activates the window and discards the click, so the window gets no button message for it;
// MA_NOACTIVATEANDEAT discards the click without activating.
#define MA_ACTIVATEANDEAT 2
#define MA_NOACTIVATE 3
#define MA_NOACTIVATEANDEAT 4

// WM_NCHITTEST results.
#define HTERROR (-2)
// Passes the mouse on to a window beneath it of the same thread. It is negative, so keep a
// hit-test result in a signed type.
#define HTTRANSPARENT (-1)
#define HTNOWHERE 0
#define HTCLIENT 1
#define HTCAPTION 2
#define HTSYSMENU 3
#define HTGROWBOX 4
#define HTSIZE HTGROWBOX
#define HTMENU 5
#define HTHSCROLL 6
#define HTVSCROLL 7
#define HTMINBUTTON 8
#define HTMAXBUTTON 9
#define HTREDUCE HTMINBUTTON
#define HTZOOM HTMAXBUTTON
// The eight sizing edges and corners run from 10 to 17 without a gap, so a range test from HTLEFT
// to HTBOTTOMRIGHT recognises them. HTBORDER, 18, is the edge of a window that cannot be sized.
#define HTLEFT 10
#define HTRIGHT 11
#define HTTOP 12
#define HTTOPLEFT 13
#define HTTOPRIGHT 14
#define HTBOTTOM 15
#define HTBOTTOMLEFT 16
#define HTBOTTOMRIGHT 17
#define HTBORDER 18
#define HTCLOSE 20
#define HTHELP 21

// WM_SYSCOMMAND's wParam (the low four bits are used by the system and masked off).
#define SC_SIZE 0xF000
// Mask before comparing: dragging a caption can send 0xF012, and 0xF012 & 0xFFF0 is 0xF010,
// SC_MOVE. Items added to a system menu need identifiers below 0xF000 with the low four bits
// clear.
#define SC_MOVE 0xF010
#define SC_MINIMIZE 0xF020
#define SC_MAXIMIZE 0xF030
#define SC_NEXTWINDOW 0xF040
#define SC_PREVWINDOW 0xF050
#define SC_CLOSE 0xF060
#define SC_VSCROLL 0xF070
#define SC_HSCROLL 0xF080
#define SC_MOUSEMENU 0xF090
#define SC_KEYMENU 0xF100
#define SC_RESTORE 0xF120
#define SC_TASKLIST 0xF130
#define SC_SCREENSAVE 0xF140
#define SC_HOTKEY 0xF150
#define SC_DEFAULT 0xF160
#define SC_CONTEXTHELP 0xF180
#define SC_ICON SC_MINIMIZE
#define SC_ZOOM SC_MAXIMIZE

// Mouse message key-state bits in wParam.
#define MK_LBUTTON 0x0001
#define MK_RBUTTON 0x0002
#define MK_SHIFT 0x0004
#define MK_CONTROL 0x0008
#define MK_MBUTTON 0x0010

// WM_NCCALCSIZE results.
#define WVR_ALIGNTOP 0x0010
#define WVR_VALIDRECTS 0x0400

// WM_SETTEXT and friends answer these on failure.
#define LB_ERR (-1)

// ---- Queues ----
#define PM_NOREMOVE 0x0000
// Without this bit the message stays queued and the next call sees it again. WM_PAINT stays even
// with it, until the window's update area is validated.
#define PM_REMOVE 0x0001
#define PM_NOYIELD 0x0002

#define QS_KEY 0x0001
#define QS_MOUSEMOVE 0x0002
#define QS_MOUSEBUTTON 0x0004
#define QS_POSTMESSAGE 0x0008
#define QS_TIMER 0x0010
#define QS_PAINT 0x0020
#define QS_SENDMESSAGE 0x0040
#define QS_HOTKEY 0x0080
#define QS_ALLPOSTMESSAGE 0x0100
#define QS_RAWINPUT 0x0400
// Combinations of the single bits above: QS_INPUT comes to 0x0407, QS_ALLEVENTS to 0x04BF.
// QS_ALLINPUT adds QS_SENDMESSAGE to give 0x04FF, so a wait that uses QS_ALLEVENTS is not woken by
// messages sent from other threads.
#define QS_MOUSE (QS_MOUSEMOVE | QS_MOUSEBUTTON)
#define QS_INPUT (QS_MOUSE | QS_KEY | QS_RAWINPUT)
#define QS_ALLEVENTS (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY)
#define QS_ALLINPUT (QS_INPUT | QS_POSTMESSAGE | QS_TIMER | QS_PAINT | QS_HOTKEY | QS_SENDMESSAGE)

// PeekMessageA takes the queue kinds in the high word of its flags, above the PM_ bits: 0x0407
// shifted by 16 is 0x04070000, which can be joined with PM_REMOVE.
#define PM_QS_INPUT (QS_INPUT << 16)
#define PM_QS_POSTMESSAGE ((QS_POSTMESSAGE | QS_HOTKEY | QS_TIMER) << 16)
#define PM_QS_PAINT (QS_PAINT << 16)
#define PM_QS_SENDMESSAGE (QS_SENDMESSAGE << 16)

#define MWMO_WAITALL 0x0001
#define MWMO_ALERTABLE 0x0002
// Makes the wait return for input that is already in the queue, even if an earlier peek has looked
// at it. Without it only new input wakes the wait, and a loop that peeks without emptying the
// queue can sleep with messages pending.
#define MWMO_INPUTAVAILABLE 0x0004

#ifndef INFINITE
// Defined only if no header got there first. A definition made after this one without the same
// guard must match it, or the preprocessor complains.
#define INFINITE 0xFFFFFFFF
#endif
#ifndef WAIT_OBJECT_0
#define WAIT_OBJECT_0 0x00000000
#endif
#ifndef WAIT_TIMEOUT
#define WAIT_TIMEOUT 258
#endif
#ifndef WAIT_FAILED
#define WAIT_FAILED 0xFFFFFFFF
#endif

#define SMTO_NORMAL 0x0000
#define SMTO_BLOCK 0x0001
#define SMTO_ABORTIFHUNG 0x0002
// Lets the wait run past the timeout as long as the receiving thread still responds, so the
// timeout alone is no upper bound with this flag.
#define SMTO_NOTIMEOUTIFNOTHUNG 0x0008

#define ISMEX_NOSEND 0x00000000
#define ISMEX_SEND 0x00000001
#define ISMEX_NOTIFY 0x00000002
#define ISMEX_CALLBACK 0x00000004
// Joined with ISMEX_SEND once ReplyMessage has been called. The sender is still blocked when
// (flags & (ISMEX_REPLIED | ISMEX_SEND)) == ISMEX_SEND.
#define ISMEX_REPLIED 0x00000008

// The bounds of a timer interval in milliseconds: 10 ms and 2147483647 ms, about 24.8 days.
#define USER_TIMER_MINIMUM 0x0000000A
#define USER_TIMER_MAXIMUM 0x7FFFFFFF

// ---- Hooks ----
#define WH_MSGFILTER (-1)
#define WH_JOURNALRECORD 0
#define WH_JOURNALPLAYBACK 1
#define WH_KEYBOARD 2
#define WH_GETMESSAGE 3
#define WH_CALLWNDPROC 4
#define WH_CBT 5
#define WH_SYSMSGFILTER 6
#define WH_MOUSE 7
#define WH_DEBUG 9
#define WH_SHELL 10
#define WH_FOREGROUNDIDLE 11
#define WH_CALLWNDPROCRET 12
#define WH_KEYBOARD_LL 13
#define WH_MOUSE_LL 14

// The code for a message a hook should process. A hook procedure that gets a negative code must
// hand it to CallNextHookEx without acting on it.
#define HC_ACTION 0
#define HC_GETNEXT 1
#define HC_SKIP 2
// The message was only peeked at and stays in the queue, so the hook may see it again; counting on
// this code would count it twice.
#define HC_NOREMOVE 3
#define HC_NOREM HC_NOREMOVE

// Codes of the WH_CBT hook, which is asked before the action happens. For most of these a non-zero
// answer forbids the action, so a hook that merely watches must answer 0 or pass on what
// CallNextHookEx gives.
#define HCBT_MOVESIZE 0
#define HCBT_MINMAX 1
#define HCBT_QS 2
#define HCBT_CREATEWND 3
#define HCBT_DESTROYWND 4
#define HCBT_ACTIVATE 5
#define HCBT_CLICKSKIPPED 6
#define HCBT_KEYSKIPPED 7
#define HCBT_SYSCOMMAND 8
#define HCBT_SETFOCUS 9

// Codes that dialog boxes, message boxes, menus and scroll bars pass to WH_MSGFILTER.
#define MSGF_DIALOGBOX 0
#define MSGF_MESSAGEBOX 1
#define MSGF_MENU 2
#define MSGF_SCROLLBAR 5
#define MSGF_NEXTWINDOW 6
#define MSGF_USER 4096

// ---- Painting ----
#define RDW_INVALIDATE 0x0001
// The flags form opposing pairs, such as RDW_INVALIDATE with RDW_VALIDATE and RDW_ERASE with
// RDW_NOERASE. RDW_ERASE and RDW_FRAME need RDW_INVALIDATE beside them to have an effect.
#define RDW_INTERNALPAINT 0x0002
#define RDW_ERASE 0x0004
#define RDW_VALIDATE 0x0008
#define RDW_NOINTERNALPAINT 0x0010
#define RDW_NOERASE 0x0020
#define RDW_NOCHILDREN 0x0040
#define RDW_ALLCHILDREN 0x0080
#define RDW_UPDATENOW 0x0100
#define RDW_ERASENOW 0x0200
#define RDW_FRAME 0x0400
#define RDW_NOFRAME 0x0800

#define DCX_WINDOW 0x00000001L
#define DCX_CACHE 0x00000002L
#define DCX_NORESETATTRS 0x00000004L
#define DCX_CLIPCHILDREN 0x00000008L
#define DCX_CLIPSIBLINGS 0x00000010L
#define DCX_PARENTCLIP 0x00000020L
#define DCX_EXCLUDERGN 0x00000040L
#define DCX_INTERSECTRGN 0x00000080L
#define DCX_EXCLUDEUPDATE 0x00000100L
#define DCX_INTERSECTUPDATE 0x00000200L
#define DCX_LOCKWINDOWUPDATE 0x00000400L
#define DCX_VALIDATE 0x00200000L

// Region kinds that GetUpdateRgn and the region calls answer.
#ifndef ERROR
#define ERROR 0
#endif
#ifndef NULLREGION
// A region call's answer describes the shape, and an empty region is 1, not 0. Testing the result
// as a truth value therefore finds failure (ERROR, 0), not emptiness.
#define NULLREGION 1
#endif
#ifndef SIMPLEREGION
#define SIMPLEREGION 2
#endif
#ifndef COMPLEXREGION
#define COMPLEXREGION 3
#endif

// ---- Keys ----
#define VK_LBUTTON 0x01
#define VK_RBUTTON 0x02
#define VK_CANCEL 0x03
#define VK_MBUTTON 0x04
#define VK_BACK 0x08
#define VK_TAB 0x09
#define VK_CLEAR 0x0C
#define VK_RETURN 0x0D
// Key messages carry the side-neutral codes VK_SHIFT, VK_CONTROL and VK_MENU (Alt). The left and
// right codes from 0xA0 are for the key-state calls.
#define VK_SHIFT 0x10
#define VK_CONTROL 0x11
#define VK_MENU 0x12
#define VK_PAUSE 0x13
#define VK_CAPITAL 0x14
#define VK_ESCAPE 0x1B
#define VK_CONVERT 0x1C
#define VK_NONCONVERT 0x1D
#define VK_SPACE 0x20
#define VK_PRIOR 0x21
#define VK_NEXT 0x22
#define VK_END 0x23
#define VK_HOME 0x24
#define VK_LEFT 0x25
#define VK_UP 0x26
#define VK_RIGHT 0x27
#define VK_DOWN 0x28
#define VK_SELECT 0x29
#define VK_PRINT 0x2A
#define VK_EXECUTE 0x2B
#define VK_SNAPSHOT 0x2C
#define VK_INSERT 0x2D
#define VK_DELETE 0x2E
#define VK_HELP 0x2F
#define VK_LWIN 0x5B
#define VK_RWIN 0x5C
#define VK_APPS 0x5D
// Consecutive, so a digit is the code less VK_NUMPAD0: 0x67 - 0x60 = 7. The digits and letters of
// the main keyboard have no names here, as their codes are the ASCII values of '0' to '9' and 'A'
// to 'Z'.
#define VK_NUMPAD0 0x60
#define VK_NUMPAD1 0x61
#define VK_NUMPAD2 0x62
#define VK_NUMPAD3 0x63
#define VK_NUMPAD4 0x64
#define VK_NUMPAD5 0x65
#define VK_NUMPAD6 0x66
#define VK_NUMPAD7 0x67
#define VK_NUMPAD8 0x68
#define VK_NUMPAD9 0x69
#define VK_MULTIPLY 0x6A
#define VK_ADD 0x6B
#define VK_SEPARATOR 0x6C
#define VK_SUBTRACT 0x6D
#define VK_DECIMAL 0x6E
#define VK_DIVIDE 0x6F
// Consecutive as well: function key n is VK_F1 + n - 1, so F12 is 0x70 + 11 = 0x7B.
#define VK_F1 0x70
#define VK_F2 0x71
#define VK_F3 0x72
#define VK_F4 0x73
#define VK_F5 0x74
#define VK_F6 0x75
#define VK_F7 0x76
#define VK_F8 0x77
#define VK_F9 0x78
#define VK_F10 0x79
#define VK_F11 0x7A
#define VK_F12 0x7B
#define VK_F13 0x7C
#define VK_F14 0x7D
#define VK_F15 0x7E
#define VK_F16 0x7F
#define VK_F17 0x80
#define VK_F18 0x81
#define VK_F19 0x82
#define VK_F20 0x83
#define VK_F21 0x84
#define VK_F22 0x85
#define VK_F23 0x86
#define VK_F24 0x87
#define VK_NUMLOCK 0x90
#define VK_SCROLL 0x91
#define VK_LSHIFT 0xA0
#define VK_RSHIFT 0xA1
#define VK_LCONTROL 0xA2
#define VK_RCONTROL 0xA3
#define VK_LMENU 0xA4
#define VK_RMENU 0xA5
// Which character an OEM key gives depends on the keyboard layout, except that plus, comma, minus
// and period are tied to their signs. Take typed text from WM_CHAR, not from these codes.
#define VK_OEM_1 0xBA
#define VK_OEM_PLUS 0xBB
#define VK_OEM_COMMA 0xBC
#define VK_OEM_MINUS 0xBD
#define VK_OEM_PERIOD 0xBE
#define VK_OEM_2 0xBF
#define VK_OEM_3 0xC0
#define VK_OEM_4 0xDB
#define VK_OEM_5 0xDC
#define VK_OEM_6 0xDD
#define VK_OEM_7 0xDE
#define VK_OEM_102 0xE2
#define VK_PROCESSKEY 0xE5
#define VK_PACKET 0xE7       // a character typed without a key (input methods): WM_CHAR carries it

#define MAPVK_VK_TO_VSC 0
#define MAPVK_VSC_TO_VK 1
#define MAPVK_VK_TO_CHAR 2
#define MAPVK_VSC_TO_VK_EX 3

// Bits of a key message's lParam.
#define KF_EXTENDED 0x0100
// These bits are for the high word: test HIWORD(lParam), not lParam itself. KF_UP is 0x8000 there,
// which is bit 31 of the whole value, and KF_REPEAT is bit 30, set when the key was already down.
#define KF_DLGMODE 0x0800
#define KF_MENUMODE 0x1000
#define KF_ALTDOWN 0x2000
#define KF_REPEAT 0x4000
#define KF_UP 0x8000

// ---- Window classes ----
ATOM WINAPI RegisterClassA(const WNDCLASSA* lpWndClass);
ATOM WINAPI RegisterClassExA(const WNDCLASSEXA* lpWndClass);
// Fails while a window of the class still exists, so destroy the windows first.
BOOL WINAPI UnregisterClassA(LPCSTR lpClassName, HINSTANCE hInstance);
BOOL WINAPI GetClassInfoA(HINSTANCE hInstance, LPCSTR lpClassName, LPWNDCLASSA lpWndClass);
BOOL WINAPI GetClassInfoExA(HINSTANCE hInstance, LPCSTR lpszClass, LPWNDCLASSEXA lpwcx);
int WINAPI GetClassNameA(HWND hWnd, LPSTR lpClassName, int nMaxCount);
// Answers 32 bits. For pointer-sized class fields such as the window procedure, use
// GetClassLongPtrA, or the upper half is lost on a 64-bit build.
DWORD WINAPI GetClassLongA(HWND hWnd, int nIndex);
DWORD WINAPI SetClassLongA(HWND hWnd, int nIndex, LONG dwNewLong);
ULONG_PTR WINAPI GetClassLongPtrA(HWND hWnd, int nIndex);
ULONG_PTR WINAPI SetClassLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
WORD WINAPI GetClassWord(HWND hWnd, int nIndex);

// ---- Creating and destroying ----
HWND WINAPI CreateWindowExA(DWORD dwExStyle, LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
// Takes char16_t texts, so pass u"..." literals; an L"..." literal is 32-bit wchar_t on Linux and
// does not compile here.
HWND WINAPI CreateWindowExW(DWORD dwExStyle, LPCWSTR lpClassName, LPCWSTR lpWindowName, DWORD dwStyle, int X, int Y,
                            int nWidth, int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam);
// CreateWindowExA with an extended style of 0. For a WS_CHILD window hMenu is not a menu but the
// child's identifier cast to a handle, the number that GetDlgItem searches for.
inline HWND CreateWindowA(LPCSTR lpClassName, LPCSTR lpWindowName, DWORD dwStyle, int x, int y, int nWidth,
                          int nHeight, HWND hWndParent, HMENU hMenu, HINSTANCE hInstance, LPVOID lpParam)
{
    return CreateWindowExA(0, lpClassName, lpWindowName, dwStyle, x, y, nWidth, nHeight, hWndParent, hMenu, hInstance,
                           lpParam);
}
// Must be called on the thread that created the window. It takes the children and owned windows
// along, so their handles are stale afterwards too.
BOOL WINAPI DestroyWindow(HWND hWnd);

// ---- The window tree ----
BOOL WINAPI IsWindow(HWND hWnd);
HWND WINAPI GetDesktopWindow();
// Answers the parent of a child window but the owner of a popup. Where only the true parent will
// do, use GetAncestor with GA_PARENT.
HWND WINAPI GetParent(HWND hWnd);
HWND WINAPI SetParent(HWND hWndChild, HWND hWndNewParent);
HWND WINAPI GetAncestor(HWND hWnd, UINT gaFlags);
HWND WINAPI GetWindow(HWND hWnd, UINT uCmd);
HWND WINAPI GetTopWindow(HWND hWnd);
// Forwards wCmd unchanged, so although its name suggests GW_HWNDNEXT and GW_HWNDPREV, the other
// GW_ values work just as they do in GetWindow.
inline HWND GetNextWindow(HWND hWnd, UINT wCmd) { return GetWindow(hWnd, wCmd); }
HWND WINAPI GetLastActivePopup(HWND hWnd);
BOOL WINAPI IsChild(HWND hWndParent, HWND hWnd);
// The callback answers TRUE to go on and FALSE to stop. A stop also makes the enumeration call
// answer FALSE, so that result alone does not mean an error.
BOOL WINAPI EnumWindows(WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL WINAPI EnumChildWindows(HWND hWndParent, WNDENUMPROC lpEnumFunc, LPARAM lParam);
BOOL WINAPI EnumThreadWindows(DWORD dwThreadId, WNDENUMPROC lpfn, LPARAM lParam);
HWND WINAPI FindWindowA(LPCSTR lpClassName, LPCSTR lpWindowName);
HWND WINAPI FindWindowExA(HWND hWndParent, HWND hWndChildAfter, LPCSTR lpszClass, LPCSTR lpszWindow);
// The result is the thread; the process comes back through the pointer, which may be null when it
// is not wanted.
DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId);
HWND WINAPI GetDlgItem(HWND hDlg, int nIDDlgItem);
int WINAPI GetDlgCtrlID(HWND hWnd);
LRESULT WINAPI SendDlgItemMessageA(HWND hDlg, int nIDDlgItem, UINT Msg, WPARAM wParam, LPARAM lParam);

// ---- Places and sizes ----
BOOL WINAPI GetWindowRect(HWND hWnd, LPRECT lpRect);
// Left and top are 0, so right and bottom are the client size. Use ClientToScreen or
// MapWindowPoints to place the rectangle on the screen.
BOOL WINAPI GetClientRect(HWND hWnd, LPRECT lpRect);
BOOL WINAPI MoveWindow(HWND hWnd, int X, int Y, int nWidth, int nHeight, BOOL bRepaint);
BOOL WINAPI SetWindowPos(HWND hWnd, HWND hWndInsertAfter, int X, int Y, int cx, int cy, UINT uFlags);
HDWP WINAPI BeginDeferWindowPos(int nNumWindows);
// Each call may answer a different handle, so carry the returned one into the next call and
// finally into EndDeferWindowPos. On null the batch is lost; stop and do not end it.
HDWP WINAPI DeferWindowPos(HDWP hWinPosInfo, HWND hWnd, HWND hWndInsertAfter, int x, int y, int cx, int cy,
                           UINT uFlags);
BOOL WINAPI EndDeferWindowPos(HDWP hWinPosInfo);
BOOL WINAPI BringWindowToTop(HWND hWnd);
BOOL WINAPI ClientToScreen(HWND hWnd, LPPOINT lpPoint);
BOOL WINAPI ScreenToClient(HWND hWnd, LPPOINT lpPoint);
// A null window stands for the screen. A RECT can be passed as two points with cPoints 2. The
// answer packs the shift into two words and is 0 both on failure and when no shift was needed.
int WINAPI MapWindowPoints(HWND hWndFrom, HWND hWndTo, LPPOINT lpPoints, UINT cPoints);
HWND WINAPI WindowFromPoint(POINT Point);
HWND WINAPI ChildWindowFromPoint(HWND hWndParent, POINT Point);
HWND WINAPI ChildWindowFromPointEx(HWND hwnd, POINT pt, UINT flags);
// Turns a wanted client rectangle into the window rectangle around it, so left and top usually
// become negative when they start at 0. It has no extended-style parameter; use the Ex form for
// windows that have one.
BOOL WINAPI AdjustWindowRect(LPRECT lpRect, DWORD dwStyle, BOOL bMenu);
BOOL WINAPI AdjustWindowRectEx(LPRECT lpRect, DWORD dwStyle, BOOL bMenu, DWORD dwExStyle);

// ---- Show states ----
BOOL WINAPI ShowWindow(HWND hWnd, int nCmdShow);
// Looks at the parents too: a child with WS_VISIBLE set counts as hidden while its parent is
// hidden. Being covered by other windows does not matter.
BOOL WINAPI IsWindowVisible(HWND hWnd);
BOOL WINAPI IsIconic(HWND hWnd);
BOOL WINAPI IsZoomed(HWND hWnd);
BOOL WINAPI GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
BOOL WINAPI SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);
BOOL WINAPI OpenIcon(HWND hWnd);
// Minimises the window and does not destroy it; OpenIcon is its opposite. To close a window send
// WM_CLOSE or call DestroyWindow.
BOOL WINAPI CloseWindow(HWND hWnd);

// ---- Words, styles, properties and text ----
LONG WINAPI GetWindowLongA(HWND hWnd, int nIndex);
// Answers the previous value, which may itself be 0. To tell that from failure, call
// SetLastError(0) first and look at the error afterwards.
LONG WINAPI SetWindowLongA(HWND hWnd, int nIndex, LONG dwNewLong);
LONG_PTR WINAPI GetWindowLongPtrA(HWND hWnd, int nIndex);
LONG_PTR WINAPI SetWindowLongPtrA(HWND hWnd, int nIndex, LONG_PTR dwNewLong);
WORD WINAPI GetWindowWord(HWND hWnd, int nIndex);
WORD WINAPI SetWindowWord(HWND hWnd, int nIndex, WORD wNewWord);
// Use this to reach a procedure obtained from GetWindowLongPtrA or SetWindowLongPtrA, since Win32
// allows that value to be a special handle instead of a plain function address.
LRESULT WINAPI CallWindowProcA(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Hands its arguments to CallWindowProcA unchanged and converts nothing itself, so any text behind
// lParam must already be in the form the receiving procedure expects.
inline LRESULT CallWindowProcW(WNDPROC lpPrevWndFunc, HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam)
{
    return CallWindowProcA(lpPrevWndFunc, hWnd, Msg, wParam, lParam);
}
BOOL WINAPI SetPropA(HWND hWnd, LPCSTR lpString, HANDLE hData);
HANDLE WINAPI GetPropA(HWND hWnd, LPCSTR lpString);
// Answers the stored handle but does not free what it refers to. A window's properties should be
// removed by WM_NCDESTROY, and the caller remains responsible for the data.
HANDLE WINAPI RemovePropA(HWND hWnd, LPCSTR lpString);
int WINAPI EnumPropsA(HWND hWnd, PROPENUMPROCA lpEnumFunc);
BOOL WINAPI SetWindowTextA(HWND hWnd, LPCSTR lpString);
// nMaxCount includes the terminator and the result excludes it: a size of 5 gives at most 4 bytes
// of text. A longer title is cut short, so size the buffer with GetWindowTextLengthA plus 1.
int WINAPI GetWindowTextA(HWND hWnd, LPSTR lpString, int nMaxCount);
int WINAPI GetWindowTextLengthA(HWND hWnd);
BOOL WINAPI SetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPCSTR lpString);
UINT WINAPI GetDlgItemTextA(HWND hDlg, int nIDDlgItem, LPSTR lpString, int cchMax);

// ---- Enabling, focus, activation, capture ----
BOOL WINAPI EnableWindow(HWND hWnd, BOOL bEnable);
BOOL WINAPI IsWindowEnabled(HWND hWnd);
// Answers the window that had the focus before. Both windows get their focus messages during the
// call, so handlers can run and change state before it returns.
HWND WINAPI SetFocus(HWND hWnd);
HWND WINAPI GetFocus();
HWND WINAPI SetActiveWindow(HWND hWnd);
HWND WINAPI GetActiveWindow();
BOOL WINAPI SetForegroundWindow(HWND hWnd);
HWND WINAPI GetForegroundWindow();
HWND WINAPI SetCapture(HWND hWnd);
// Ends the capture and makes WM_CAPTURECHANGED go to the window that had it, before the call
// returns. Store any drag state needed afterwards first.
BOOL WINAPI ReleaseCapture();
HWND WINAPI GetCapture();

// ---- The default procedure ----
LRESULT WINAPI DefWindowProcA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI DefWindowProcW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);

// ---- Messages ----
LRESULT WINAPI SendMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
LRESULT WINAPI SendMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// A result of 0 means failure or timeout, and then *lpdwResult holds nothing useful; the
// receiver's own answer arrives only through that pointer. The receiver may still be handling the
// message after a timeout, so what lParam points at must outlive the call.
LRESULT WINAPI SendMessageTimeoutA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam, UINT fuFlags, UINT uTimeout,
                                   PDWORD_PTR lpdwResult);
BOOL WINAPI SendNotifyMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
// Returns without waiting, so a pointer in wParam or lParam must not refer to the caller's stack.
// If the post fails, memory meant for the receiver stays with the caller to free.
BOOL WINAPI PostMessageA(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostMessageW(HWND hWnd, UINT Msg, WPARAM wParam, LPARAM lParam);
BOOL WINAPI PostThreadMessageA(DWORD idThread, UINT Msg, WPARAM wParam, LPARAM lParam);
// Only records the wish to quit; the loop still gets the posted messages before WM_QUIT. The exit
// code becomes that message's wParam.
void WINAPI PostQuitMessage(int nExitCode);
// Has three outcomes: non-zero for a message, 0 for WM_QUIT and -1 on error, such as an invalid
// window. A loop written as while (GetMessageA(...)) would spin on -1; test for a value above 0.
BOOL WINAPI GetMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL WINAPI GetMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax);
BOOL WINAPI PeekMessageA(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
BOOL WINAPI PeekMessageW(LPMSG lpMsg, HWND hWnd, UINT wMsgFilterMin, UINT wMsgFilterMax, UINT wRemoveMsg);
// Posts the WM_CHAR that belongs to a key message and leaves the key message itself unchanged, so
// it goes before DispatchMessageA in the loop.
BOOL WINAPI TranslateMessage(const MSG* lpMsg);
LRESULT WINAPI DispatchMessageA(const MSG* lpMsg);
LRESULT WINAPI DispatchMessageW(const MSG* lpMsg);
BOOL WINAPI WaitMessage();
// Answers WAIT_OBJECT_0 + nCount when messages are waiting, one past the last handle: with two
// handles that is 2. Empty the queue before waiting again, as messages already seen do not wake
// the next wait.
DWORD WINAPI MsgWaitForMultipleObjects(DWORD nCount, const HANDLE* pHandles, BOOL fWaitAll, DWORD dwMilliseconds,
                                       DWORD dwWakeMask);
DWORD WINAPI MsgWaitForMultipleObjectsEx(DWORD nCount, const HANDLE* pHandles, DWORD dwMilliseconds,
                                         DWORD dwWakeMask, DWORD dwFlags);
// The high word tells what is in the queue now and the low word what arrived since the last call.
// Reading clears the record of new arrivals, so it affects later waits.
DWORD WINAPI GetQueueStatus(UINT flags);
BOOL WINAPI GetInputState();
BOOL WINAPI InSendMessage();
DWORD WINAPI InSendMessageEx(LPVOID lpReserved);
// Releases the sender of a message before the handler is finished, for example ahead of opening a
// dialog. Data the sender passed by pointer may be gone from then on.
BOOL WINAPI ReplyMessage(LRESULT lResult);
// Screen coordinates packed into a DWORD; unpack them with GET_X_LPARAM and GET_Y_LPARAM, because
// LOWORD would turn negative ones into large numbers.
DWORD WINAPI GetMessagePos();
LONG WINAPI GetMessageTime();
LPARAM WINAPI GetMessageExtraInfo();
// The same text gives the same number for the rest of the session, which lets separate programs
// agree on a message. The number is known only at run time, so compare it with if, not in a case
// label.
UINT WINAPI RegisterWindowMessageA(LPCSTR lpString);
BOOL WINAPI CallMsgFilterA(LPMSG lpMsg, int nCode);

// ---- Hooks ----
HHOOK WINAPI SetWindowsHookExA(int idHook, HOOKPROC lpfn, HINSTANCE hmod, DWORD dwThreadId);
BOOL WINAPI UnhookWindowsHookEx(HHOOK hhk);
// Makes the next SetWindowsHookExA fail (ERROR_NOT_ENOUGH_MEMORY), so that a test can take a
// caller's failure path.
void PlatFailNextHookForTest();
// Its result should normally be returned by the hook procedure; leaving the call out cuts off
// hooks installed earlier.
LRESULT WINAPI CallNextHookEx(HHOOK hhk, int nCode, WPARAM wParam, LPARAM lParam);

// ---- Timers ----
UINT_PTR WINAPI SetTimer(HWND hWnd, UINT_PTR nIDEvent, UINT uElapse, TIMERPROC lpTimerFunc);
// Messages already queued are not withdrawn, so a WM_TIMER can still arrive afterwards. Pass the
// same window and identifier as to SetTimer, or for a null window the identifier SetTimer
// answered.
BOOL WINAPI KillTimer(HWND hWnd, UINT_PTR uIDEvent);

// ---- Keyboard ----
SHORT WINAPI GetKeyState(int nVirtKey);
// The state at this moment, while GetKeyState gives the state as of the last message taken from
// the queue. In both the sign bit means down, so test for < 0; in GetKeyState the lowest bit is
// the toggle of keys such as Caps Lock.
SHORT WINAPI GetAsyncKeyState(int vKey);
// One key event through the input layer, as a key press of the keyboard: down, or up with
// KEYEVENTF_KEYUP. The scan code 0 takes the key's usual one; dwExtraInfo is not kept.
inline constexpr DWORD KEYEVENTF_EXTENDEDKEY = 0x0001;
inline constexpr DWORD KEYEVENTF_KEYUP = 0x0002;
void WINAPI keybd_event(BYTE bVk, BYTE bScan, DWORD dwFlags, ULONG_PTR dwExtraInfo);
// Fills 256 bytes, one per virtual key, so the buffer must be that large. Here the high bit, 0x80,
// means down and 0x01 means toggled.
BOOL WINAPI GetKeyboardState(PBYTE lpKeyState);
BOOL WINAPI SetKeyboardState(LPBYTE lpKeyState);
UINT WINAPI MapVirtualKeyA(UINT uCode, UINT uMapType);
// The low byte is the virtual key and the high byte the shift state: 0x0141 means key 0x41 with
// Shift. An answer of -1 means that no key gives the character, so check it before splitting the
// bytes.
SHORT WINAPI VkKeyScanA(CHAR ch);

// ---- Painting ----
BOOL WINAPI InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase);
// A null region means the whole client area. The region is only read, so the caller still owns it
// and deletes it.
BOOL WINAPI InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
BOOL WINAPI ValidateRect(HWND hWnd, const RECT* lpRect);
BOOL WINAPI ValidateRgn(HWND hWnd, HRGN hRgn);
// Sends WM_PAINT at once, past the queue, but only if something is invalid; the window procedure
// runs before the call returns.
BOOL WINAPI UpdateWindow(HWND hWnd);
BOOL WINAPI RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags);
BOOL WINAPI GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL bErase);
int WINAPI GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL bErase);
// Validates the update area and hands out a device context clipped to it. Each call needs its
// EndPaint, with the same record, and the pair belongs only inside WM_PAINT.
HDC WINAPI BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint);
BOOL WINAPI EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint);
HDC WINAPI GetDC(HWND hWnd);
HDC WINAPI GetDCEx(HWND hWnd, HRGN hrgnClip, DWORD flags);
HDC WINAPI GetWindowDC(HWND hWnd);
// Gives back what GetDC, GetDCEx or GetWindowDC handed out, not the context of BeginPaint. Put the
// original pens, fonts and brushes back first.
int WINAPI ReleaseDC(HWND hWnd, HDC hDC);
// Moves pixels that are already drawn. The uncovered strip is reported through hrgnUpdate and
// prcUpdate but is only marked for painting with SW_INVALIDATE, so without that flag the caller
// draws it.
int WINAPI ScrollWindowEx(HWND hWnd, int dx, int dy, const RECT* prcScroll, const RECT* prcClip, HRGN hrgnUpdate,
                          LPRECT prcUpdate, UINT flags);
BOOL WINAPI ScrollWindow(HWND hWnd, int XAmount, int YAmount, const RECT* lpRect, const RECT* lpClipRect);
BOOL WINAPI ScrollDC(HDC hDC, int dx, int dy, const RECT* lprcScroll, const RECT* lprcClip, HRGN hrgnUpdate,
                     LPRECT lprcUpdate);
BOOL WINAPI LockWindowUpdate(HWND hWndLock);

// ---- Other processes ----
// A handle of another process's window carries this tag; see ipc.h.
#define QM_REMOTE_HWND_TAG (static_cast<ULONG_PTR>(1) << 62)

// ---- Standard controls (the system classes "BUTTON", "STATIC", "EDIT", "LISTBOX",
// "COMBOBOX" and "SCROLLBAR"; implemented in platform/win/controls) ----

// WM_GETDLGCODE answers.
#define DLGC_WANTARROWS 0x0001
#define DLGC_WANTTAB 0x0002
#define DLGC_WANTALLKEYS 0x0004
// Two names for one bit, so a dialog cannot tell which was meant. When it asks with a message in
// lParam, a control can claim just that key instead of the whole keyboard.
#define DLGC_WANTMESSAGE 0x0004
#define DLGC_HASSETSEL 0x0008
#define DLGC_DEFPUSHBUTTON 0x0010
#define DLGC_UNDEFPUSHBUTTON 0x0020
#define DLGC_RADIOBUTTON 0x0040
#define DLGC_WANTCHARS 0x0080
#define DLGC_STATIC 0x0100
#define DLGC_BUTTON 0x2000

// Dialog messages a push button's owner answers (the default button).
#define DM_GETDEFID (WM_USER + 0)
#define DM_SETDEFID (WM_USER + 1)
// Stands in the high word of the answer to DM_GETDEFID, with the identifier in the low word. It
// separates a window that has a default button from an answer of 0.
#define DC_HASDEFID 0x534B

// Button styles, messages, states and notifications.
#define BS_PUSHBUTTON 0x00000000L
#define BS_DEFPUSHBUTTON 0x00000001L
#define BS_CHECKBOX 0x00000002L
#define BS_AUTOCHECKBOX 0x00000003L
#define BS_RADIOBUTTON 0x00000004L
#define BS_3STATE 0x00000005L
#define BS_AUTO3STATE 0x00000006L
#define BS_GROUPBOX 0x00000007L
#define BS_USERBUTTON 0x00000008L
#define BS_AUTORADIOBUTTON 0x00000009L
#define BS_PUSHBOX 0x0000000AL
#define BS_OWNERDRAW 0x0000000BL
// The button types below this mask are numbers, not bits: BS_AUTORADIOBUTTON is 9, which contains
// the bit of BS_DEFPUSHBUTTON. Compare style & BS_TYPEMASK with the type instead of testing single
// bits.
#define BS_TYPEMASK 0x0000000FL
#define BS_LEFTTEXT 0x00000020L
#define BS_TEXT 0x00000000L
#define BS_ICON 0x00000040L
#define BS_BITMAP 0x00000080L
#define BS_LEFT 0x00000100L
#define BS_RIGHT 0x00000200L
// Both the left and the right bit, 0x0100 | 0x0200, just as BS_VCENTER joins top and bottom. Mask
// with BS_CENTER and compare, or centred text looks left-aligned.
#define BS_CENTER 0x00000300L
#define BS_TOP 0x00000400L
#define BS_BOTTOM 0x00000800L
#define BS_VCENTER 0x00000C00L
#define BS_PUSHLIKE 0x00001000L
#define BS_MULTILINE 0x00002000L
#define BS_NOTIFY 0x00004000L
#define BS_FLAT 0x00008000L
#define BS_RIGHTBUTTON BS_LEFTTEXT

#define BM_GETCHECK 0x00F0
#define BM_SETCHECK 0x00F1
#define BM_GETSTATE 0x00F2
#define BM_SETSTATE 0x00F3
#define BM_SETSTYLE 0x00F4
#define BM_CLICK 0x00F5
#define BM_GETIMAGE 0x00F6
#define BM_SETIMAGE 0x00F7

// The check state is a number in the low two bits; BST_PUSHED and BST_FOCUS are extra bits in the
// answer to BM_GETSTATE. Mask with 0x0003 before comparing that answer with a check state.
#define BST_UNCHECKED 0x0000
#define BST_CHECKED 0x0001
#define BST_INDETERMINATE 0x0002
#define BST_PUSHED 0x0004
#define BST_FOCUS 0x0008

#define BN_CLICKED 0
#define BN_PAINT 1
#define BN_HILITE 2
#define BN_UNHILITE 3
#define BN_DISABLE 4
#define BN_DOUBLECLICKED 5
#define BN_PUSHED BN_HILITE
#define BN_UNPUSHED BN_UNHILITE
#define BN_DBLCLK BN_DOUBLECLICKED
#define BN_SETFOCUS 6
#define BN_KILLFOCUS 7

// Static styles, messages and notifications.
#define SS_LEFT 0x00000000L
#define SS_CENTER 0x00000001L
#define SS_RIGHT 0x00000002L
#define SS_ICON 0x00000003L
#define SS_BLACKRECT 0x00000004L
#define SS_GRAYRECT 0x00000005L
#define SS_WHITERECT 0x00000006L
#define SS_BLACKFRAME 0x00000007L
#define SS_GRAYFRAME 0x00000008L
#define SS_WHITEFRAME 0x00000009L
#define SS_USERITEM 0x0000000AL
#define SS_SIMPLE 0x0000000BL
#define SS_LEFTNOWORDWRAP 0x0000000CL
#define SS_OWNERDRAW 0x0000000DL
#define SS_BITMAP 0x0000000EL
#define SS_ENHMETAFILE 0x0000000FL
#define SS_ETCHEDHORZ 0x00000010L
#define SS_ETCHEDVERT 0x00000011L
#define SS_ETCHEDFRAME 0x00000012L
// As with buttons, the kinds are numbers within this mask: SS_ICON is 3, the bits of SS_CENTER and
// SS_RIGHT together.
#define SS_TYPEMASK 0x0000001FL
// Without it an & in the text underlines the next character and is not shown, so set it on
// controls that display file names or other foreign text.
#define SS_NOPREFIX 0x00000080L
#define SS_NOTIFY 0x00000100L
#define SS_CENTERIMAGE 0x00000200L
#define SS_RIGHTJUST 0x00000400L
#define SS_REALSIZEIMAGE 0x00000800L
#define SS_SUNKEN 0x00001000L
#define SS_ENDELLIPSIS 0x00004000L

#define STM_SETICON 0x0170
#define STM_GETICON 0x0171
#define STM_SETIMAGE 0x0172
#define STM_GETIMAGE 0x0173

#define STN_CLICKED 0
#define STN_DBLCLK 1
#define STN_ENABLE 2
#define STN_DISABLE 3

// Image kinds of BM_SETIMAGE and STM_SETIMAGE.
#define IMAGE_BITMAP 0
#define IMAGE_ICON 1
#define IMAGE_CURSOR 2
#define IMAGE_ENHMETAFILE 3

// Edit styles, messages and notifications.
#define ES_LEFT 0x0000L
#define ES_CENTER 0x0001L
#define ES_RIGHT 0x0002L
#define ES_MULTILINE 0x0004L
#define ES_UPPERCASE 0x0008L
#define ES_LOWERCASE 0x0010L
#define ES_PASSWORD 0x0020L
#define ES_AUTOVSCROLL 0x0040L
#define ES_AUTOHSCROLL 0x0080L
#define ES_NOHIDESEL 0x0100L
#define ES_OEMCONVERT 0x0400L
#define ES_READONLY 0x0800L
#define ES_WANTRETURN 0x1000L
#define ES_NUMBER 0x2000L

#define EM_GETSEL 0x00B0
// Takes the start in wParam and the end in lParam: 0 and -1 select the whole text, and a start of
// -1 removes the selection.
#define EM_SETSEL 0x00B1
#define EM_GETRECT 0x00B2
#define EM_SETRECT 0x00B3
#define EM_SETRECTNP 0x00B4
#define EM_SCROLL 0x00B5
#define EM_LINESCROLL 0x00B6
#define EM_SCROLLCARET 0x00B7
#define EM_GETMODIFY 0x00B8
#define EM_SETMODIFY 0x00B9
#define EM_GETLINECOUNT 0x00BA
#define EM_LINEINDEX 0x00BB
#define EM_SETHANDLE 0x00BC
#define EM_GETHANDLE 0x00BD
#define EM_GETTHUMB 0x00BE
#define EM_LINELENGTH 0x00C1
#define EM_REPLACESEL 0x00C2
// The first WORD of the buffer must hold its size before the message is sent. The copied line gets
// no terminator, so end it using the returned count.
#define EM_GETLINE 0x00C4
#define EM_LIMITTEXT 0x00C5
#define EM_CANUNDO 0x00C6
#define EM_UNDO 0x00C7
#define EM_FMTLINES 0x00C8
#define EM_LINEFROMCHAR 0x00C9
#define EM_SETTABSTOPS 0x00CB
#define EM_SETPASSWORDCHAR 0x00CC
#define EM_EMPTYUNDOBUFFER 0x00CD
#define EM_GETFIRSTVISIBLELINE 0x00CE
#define EM_SETREADONLY 0x00CF
#define EM_GETPASSWORDCHAR 0x00D2
#define EM_SETLIMITTEXT EM_LIMITTEXT
#define EM_GETLIMITTEXT 0x00D5
#define EM_POSFROMCHAR 0x00D6
#define EM_CHARFROMPOS 0x00D7

#define EN_SETFOCUS 0x0100
#define EN_KILLFOCUS 0x0200
// Comes after the text has been redrawn, while EN_UPDATE comes before that. Setting the text
// inside a handler can raise the notification again, so guard against recursion.
#define EN_CHANGE 0x0300
#define EN_UPDATE 0x0400
#define EN_ERRSPACE 0x0500
#define EN_MAXTEXT 0x0501
#define EN_HSCROLL 0x0601
#define EN_VSCROLL 0x0602

// List box styles, messages, results and notifications.
#define LBS_NOTIFY 0x0001L
#define LBS_SORT 0x0002L
#define LBS_NOREDRAW 0x0004L
#define LBS_MULTIPLESEL 0x0008L
#define LBS_OWNERDRAWFIXED 0x0010L
#define LBS_OWNERDRAWVARIABLE 0x0020L
// Decides what an owner-drawn list stores. Without it the list keeps only the value passed as the
// string pointer, as the item's data, and the caller looks after whatever that points to.
#define LBS_HASSTRINGS 0x0040L
#define LBS_USETABSTOPS 0x0080L
#define LBS_NOINTEGRALHEIGHT 0x0100L
#define LBS_MULTICOLUMN 0x0200L
#define LBS_WANTKEYBOARDINPUT 0x0400L
#define LBS_EXTENDEDSEL 0x0800L
#define LBS_DISABLENOSCROLL 0x1000L
#define LBS_NODATA 0x2000L
#define LBS_NOSEL 0x4000L
#define LBS_COMBOBOX 0x8000L
// Includes two window styles: 0x0001 | 0x0002 | WS_VSCROLL | WS_BORDER is 0x00A00003. LBS_SORT is
// part of it, so the index LB_ADDSTRING answers need not be the last one.
#define LBS_STANDARD (LBS_NOTIFY | LBS_SORT | WS_VSCROLL | WS_BORDER)

#define LB_OKAY 0
// Like LB_ERR a negative result, so test for < 0 before using an answer as an index.
#define LB_ERRSPACE (-2)

#define LB_ADDSTRING 0x0180
#define LB_INSERTSTRING 0x0181
#define LB_DELETESTRING 0x0182
#define LB_SELITEMRANGEEX 0x0183
#define LB_RESETCONTENT 0x0184
#define LB_SETSEL 0x0185
#define LB_SETCURSEL 0x0186
#define LB_GETSEL 0x0187
#define LB_GETCURSEL 0x0188
#define LB_GETTEXT 0x0189
#define LB_GETTEXTLEN 0x018A
#define LB_GETCOUNT 0x018B
#define LB_SELECTSTRING 0x018C
#define LB_DIR 0x018D
#define LB_GETTOPINDEX 0x018E
#define LB_FINDSTRING 0x018F
#define LB_GETSELCOUNT 0x0190
#define LB_GETSELITEMS 0x0191
#define LB_SETTABSTOPS 0x0192
#define LB_GETHORIZONTALEXTENT 0x0193
#define LB_SETHORIZONTALEXTENT 0x0194
#define LB_SETCOLUMNWIDTH 0x0195
#define LB_ADDFILE 0x0196
#define LB_SETTOPINDEX 0x0197
#define LB_GETITEMRECT 0x0198
// The answer is the item's data itself, so a stored -1 cannot be told from LB_ERR by the result
// alone.
#define LB_GETITEMDATA 0x0199
#define LB_SETITEMDATA 0x019A
#define LB_SELITEMRANGE 0x019B
#define LB_SETANCHORINDEX 0x019C
#define LB_GETANCHORINDEX 0x019D
#define LB_SETCARETINDEX 0x019E
#define LB_GETCARETINDEX 0x019F
#define LB_SETITEMHEIGHT 0x01A0
#define LB_GETITEMHEIGHT 0x01A1
#define LB_FINDSTRINGEXACT 0x01A2
#define LB_SETLOCALE 0x01A5
#define LB_GETLOCALE 0x01A6
#define LB_SETCOUNT 0x01A7
#define LB_INITSTORAGE 0x01A8
#define LB_ITEMFROMPOINT 0x01A9

#define LBN_ERRSPACE (-2)
#define LBN_SELCHANGE 1
#define LBN_DBLCLK 2
#define LBN_SELCANCEL 3
#define LBN_SETFOCUS 4
#define LBN_KILLFOCUS 5

// Combo box styles, messages, results and notifications.
#define CBS_SIMPLE 0x0001L
#define CBS_DROPDOWN 0x0002L
// A number and not a bit of its own: 3 is CBS_SIMPLE and CBS_DROPDOWN together. Mask the style
// with 0x0003 and compare.
#define CBS_DROPDOWNLIST 0x0003L
#define CBS_OWNERDRAWFIXED 0x0010L
#define CBS_OWNERDRAWVARIABLE 0x0020L
#define CBS_AUTOHSCROLL 0x0040L
#define CBS_OEMCONVERT 0x0080L
#define CBS_SORT 0x0100L
#define CBS_HASSTRINGS 0x0200L
#define CBS_NOINTEGRALHEIGHT 0x0400L
#define CBS_DISABLENOSCROLL 0x0800L
#define CBS_UPPERCASE 0x2000L
#define CBS_LOWERCASE 0x4000L

#define CB_OKAY 0
#define CB_ERR (-1)
#define CB_ERRSPACE (-2)

#define CB_GETEDITSEL 0x0140
#define CB_LIMITTEXT 0x0141
#define CB_SETEDITSEL 0x0142
#define CB_ADDSTRING 0x0143
#define CB_DELETESTRING 0x0144
#define CB_DIR 0x0145
#define CB_GETCOUNT 0x0146
#define CB_GETCURSEL 0x0147
// Copies the text with its terminator and takes no buffer size, so ask CB_GETLBTEXTLEN first and
// allow one byte more.
#define CB_GETLBTEXT 0x0148
#define CB_GETLBTEXTLEN 0x0149
#define CB_INSERTSTRING 0x014A
#define CB_RESETCONTENT 0x014B
#define CB_FINDSTRING 0x014C
#define CB_SELECTSTRING 0x014D
// Selecting from code does not raise CBN_SELCHANGE; a caller that relies on that handler has to
// run the same work itself. An index of -1 clears the selection and is answered with CB_ERR even
// though it worked.
#define CB_SETCURSEL 0x014E
#define CB_SHOWDROPDOWN 0x014F
#define CB_GETITEMDATA 0x0150
#define CB_SETITEMDATA 0x0151
#define CB_GETDROPPEDCONTROLRECT 0x0152
#define CB_SETITEMHEIGHT 0x0153
#define CB_GETITEMHEIGHT 0x0154
#define CB_SETEXTENDEDUI 0x0155
#define CB_GETEXTENDEDUI 0x0156
#define CB_GETDROPPEDSTATE 0x0157
#define CB_FINDSTRINGEXACT 0x0158
#define CB_SETLOCALE 0x0159
#define CB_GETLOCALE 0x015A
#define CB_GETTOPINDEX 0x015B
#define CB_SETTOPINDEX 0x015C
#define CB_GETHORIZONTALEXTENT 0x015D
#define CB_SETHORIZONTALEXTENT 0x015E
#define CB_GETDROPPEDWIDTH 0x015F
#define CB_SETDROPPEDWIDTH 0x0160
#define CB_INITSTORAGE 0x0161

// One less in size than the list box's code: LBN_ERRSPACE is -2. The two sets of notifications are
// not interchangeable, since 3 is CBN_SETFOCUS here but LBN_SELCANCEL there.
#define CBN_ERRSPACE (-1)
#define CBN_SELCHANGE 1
#define CBN_DBLCLK 2
#define CBN_SETFOCUS 3
#define CBN_KILLFOCUS 4
#define CBN_EDITCHANGE 5
#define CBN_EDITUPDATE 6
#define CBN_DROPDOWN 7
#define CBN_CLOSEUP 8
#define CBN_SELENDOK 9
#define CBN_SELENDCANCEL 10

// Scroll bars: styles, which bar, actions, messages and the record.
#define SBS_HORZ 0x0000L
#define SBS_VERT 0x0001L
// Alignment bits share numbers between the two directions: 0x0002 is top for a horizontal bar and
// left for a vertical one, so read them together with SBS_VERT.
#define SBS_TOPALIGN 0x0002L
#define SBS_LEFTALIGN 0x0002L
#define SBS_BOTTOMALIGN 0x0004L
#define SBS_RIGHTALIGN 0x0004L
#define SBS_SIZEBOXTOPLEFTALIGN 0x0002L
#define SBS_SIZEBOXBOTTOMRIGHTALIGN 0x0004L
#define SBS_SIZEBOX 0x0008L
#define SBS_SIZEGRIP 0x0010L

#define SB_HORZ 0
#define SB_VERT 1
#define SB_CTL 2
#define SB_BOTH 3

// Vertical and horizontal names share their values (SB_LINEUP and SB_LINELEFT are both 0), so one
// handler can serve WM_VSCROLL and WM_HSCROLL.
#define SB_LINEUP 0
#define SB_LINELEFT 0
#define SB_LINEDOWN 1
#define SB_LINERIGHT 1
#define SB_PAGEUP 2
#define SB_PAGELEFT 2
#define SB_PAGEDOWN 3
#define SB_PAGERIGHT 3
#define SB_THUMBPOSITION 4
// Sent while the thumb is dragged, with SB_THUMBPOSITION at the end. The message holds only 16
// bits of position, so for ranges above 65535 read nTrackPos through GetScrollInfo.
#define SB_THUMBTRACK 5
#define SB_TOP 6
#define SB_LEFT 6
#define SB_BOTTOM 7
#define SB_RIGHT 7
#define SB_ENDSCROLL 8

#define SBM_SETPOS 0x00E0
#define SBM_GETPOS 0x00E1
#define SBM_SETRANGE 0x00E2
#define SBM_SETRANGEREDRAW 0x00E6
#define SBM_GETRANGE 0x00E3
#define SBM_ENABLE_ARROWS 0x00E4
#define SBM_SETSCROLLINFO 0x00E9
#define SBM_GETSCROLLINFO 0x00EA

#define SIF_RANGE 0x0001
#define SIF_PAGE 0x0002
#define SIF_POS 0x0004
#define SIF_DISABLENOSCROLL 0x0008
#define SIF_TRACKPOS 0x0010
// Comes to 0x0017 and leaves out SIF_DISABLENOSCROLL, which is no field but a request to grey the
// bar instead of hiding it when there is nothing to scroll.
#define SIF_ALL (SIF_RANGE | SIF_PAGE | SIF_POS | SIF_TRACKPOS)

#define ESB_ENABLE_BOTH 0x0000
#define ESB_DISABLE_BOTH 0x0003
#define ESB_DISABLE_LEFT 0x0001
#define ESB_DISABLE_RIGHT 0x0002
#define ESB_DISABLE_UP 0x0001
#define ESB_DISABLE_DOWN 0x0002
#define ESB_DISABLE_LTUP ESB_DISABLE_LEFT
#define ESB_DISABLE_RTDN ESB_DISABLE_RIGHT

struct SCROLLINFO {
    // Set to sizeof(SCROLLINFO), 28 bytes, before both setting and getting.
    UINT cbSize;
    // Says which fields count. In a get, fields without their SIF_ bit are not filled in, so do
    // not read them.
    UINT fMask;
    int nMin;
    int nMax;
    // The visible amount, in the units of the range. It lowers the highest position to nMax -
    // nPage + 1: a range of 0 to 99 with a page of 10 ends at 90. With nMax set to the item count
    // instead of the count less 1, there is one step too many.
    UINT nPage;
    int nPos;
    // The live thumb position during a drag. It is only read; setting the record does not change
    // it.
    int nTrackPos;
};
using LPSCROLLINFO = SCROLLINFO*;
using LPCSCROLLINFO = const SCROLLINFO*;

// Scroll bars of a window (SB_HORZ, SB_VERT: the bars its WS_HSCROLL and WS_VSCROLL styles
// give it) or of a scroll-bar control (SB_CTL: hWnd is the control).
int WINAPI SetScrollInfo(HWND hWnd, int nBar, LPCSCROLLINFO lpsi, BOOL bRedraw);
BOOL WINAPI GetScrollInfo(HWND hWnd, int nBar, LPSCROLLINFO lpsi);
// Answers the previous position. It moves the thumb but not the window's contents; the caller
// scrolls those, normally with ScrollWindowEx.
int WINAPI SetScrollPos(HWND hWnd, int nBar, int nPos, BOOL bRedraw);
int WINAPI GetScrollPos(HWND hWnd, int nBar);
BOOL WINAPI SetScrollRange(HWND hWnd, int nBar, int nMinPos, int nMaxPos, BOOL bRedraw);
BOOL WINAPI GetScrollRange(HWND hWnd, int nBar, LPINT lpMinPos, LPINT lpMaxPos);
BOOL WINAPI ShowScrollBar(HWND hWnd, int wBar, BOOL bShow);
BOOL WINAPI EnableScrollBar(HWND hWnd, UINT wSBflags, UINT wArrows);

// Owner-drawn controls: the records of WM_COMPAREITEM and WM_DELETEITEM (DRAWITEMSTRUCT,
// MEASUREITEMSTRUCT and the ODT_/ODA_/ODS_ values are in menu.h, shared with menus).
struct COMPAREITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    HWND hwndItem;
    // An index, or -1 cast to UINT for an item not in the list yet, so rely on itemData1 and
    // itemData2 for the comparison.
    UINT itemID1;
    ULONG_PTR itemData1;
    UINT itemID2;
    ULONG_PTR itemData2;
    // An LCID that can go straight to CompareStringA. That answers 1, 2 or 3, while WM_COMPAREITEM
    // wants -1, 0 or 1, so subtract CSTR_EQUAL: CSTR_LESS_THAN gives 1 - 2 = -1. Check for the
    // failure answer 0 first, as it would become -2.
    DWORD dwLocaleId;
};
using LPCOMPAREITEMSTRUCT = COMPAREITEMSTRUCT*;

struct DELETEITEMSTRUCT {
    UINT CtlType;
    UINT CtlID;
    UINT itemID;
    HWND hwndItem;
    // The value stored with the item. This message is the chance to free what it points at, since
    // the control knows nothing of its meaning.
    ULONG_PTR itemData;
};
using LPDELETEITEMSTRUCT = DELETEITEMSTRUCT*;

// The button-state calls of dialogs: a control found by id, answered by its messages.
BOOL WINAPI CheckDlgButton(HWND hDlg, int nIDButton, UINT uCheck);
// Answers one of three states, and BST_INDETERMINATE is non-zero too. Compare with BST_CHECKED
// instead of using it as a truth value for three-state buttons.
UINT WINAPI IsDlgButtonChecked(HWND hDlg, int nIDButton);
// Clears the buttons from the first to the last identifier and checks the one named, so the
// group's identifiers must be consecutive with no other button's in between.
BOOL WINAPI CheckRadioButton(HWND hDlg, int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
