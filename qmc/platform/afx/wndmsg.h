// wndmsg.h: the message-map entries of the window messages (ON_WM_SIZE and kin). Each unpacks
// wParam and lParam into the arguments of the handler of the same name, as the message's
// documentation describes them, and gives back the handler's answer as the message's result.
#pragma once

// Included by wnd.h after CWnd.

#define AFX_WM_POINT(c) CPoint(SHORT(LOWORD((c).lParam)), SHORT(HIWORD((c).lParam)))
// Expands to two statements without braces, so it can only stand as the whole body of an entry; it
// uses the names p and c of that body and already returns. The low word of lParam is the repeat
// count, the high word the scan code with its flags: 0x001E0001 gives 1 and 0x1E.
#define AFX_WM_KEY(fn) p->fn(UINT(c.wParam), UINT(LOWORD(c.lParam)), UINT(HIWORD(c.lParam))); return 0;
// wParam holds the button and modifier flags. The point is signed, because a captured mouse can
// report positions left of or above the client area: a low word of 0xFFFB becomes x = -5.
#define AFX_WM_MOUSE(fn) p->fn(UINT(c.wParam), AFX_WM_POINT(c)); return 0;

// The handler's own result goes back, since -1 makes the creation of the window fail and 0 lets it
// go on.
#define ON_WM_CREATE() AFX_MSG_ENTRY(WM_CREATE, return p->OnCreate(reinterpret_cast<LPCREATESTRUCT>(c.lParam));)
#define ON_WM_DESTROY() AFX_MSG_ENTRY(WM_DESTROY, p->OnDestroy(); return 0;)
#define ON_WM_NCDESTROY() AFX_MSG_ENTRY(WM_NCDESTROY, p->OnNcDestroy(); return 0;)
#define ON_WM_SIZE() AFX_MSG_ENTRY(WM_SIZE, p->OnSize(UINT(c.wParam), SHORT(LOWORD(c.lParam)), SHORT(HIWORD(c.lParam))); return 0;)
// Without SHORT, a window on a monitor left of the primary one would seem far to the right: 0xFF38
// must arrive as -200, not 65336.
#define ON_WM_MOVE() AFX_MSG_ENTRY(WM_MOVE, p->OnMove(SHORT(LOWORD(c.lParam)), SHORT(HIWORD(c.lParam))); return 0;)
#define ON_WM_PAINT() AFX_MSG_ENTRY(WM_PAINT, p->OnPaint(); return 0;)
#define ON_WM_NCPAINT() AFX_MSG_ENTRY(WM_NCPAINT, p->OnNcPaint(); return 0;)
// A nonzero answer tells the system that the background is done; with 0 it stays marked for
// erasing at the next paint.
#define ON_WM_ERASEBKGND() AFX_MSG_ENTRY(WM_ERASEBKGND, return p->OnEraseBkgnd(reinterpret_cast<HDC>(c.wParam));)
#define ON_WM_CLOSE() AFX_MSG_ENTRY(WM_CLOSE, p->OnClose(); return 0;)
#define ON_WM_TIMER() AFX_MSG_ENTRY(WM_TIMER, p->OnTimer(UINT_PTR(c.wParam)); return 0;)
// The handle is the window that loses the focus, and it can be null.
#define ON_WM_SETFOCUS() AFX_MSG_ENTRY(WM_SETFOCUS, p->OnSetFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))); return 0;)
// Here the handle is the window that gains the focus, again possibly null.
#define ON_WM_KILLFOCUS() AFX_MSG_ENTRY(WM_KILLFOCUS, p->OnKillFocus(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam))); return 0;)
// wParam carries two values: the activation state in the low word and the minimized flag in the
// high word. Any nonzero high word becomes TRUE, so 0x00200001 gives state 1 and TRUE.
#define ON_WM_ACTIVATE() \
    AFX_MSG_ENTRY(WM_ACTIVATE, p->OnActivate(LOWORD(c.wParam), CWnd::FromHandle(reinterpret_cast<HWND>(c.lParam)), BOOL(HIWORD(c.wParam) != 0)); return 0;)
#define ON_WM_SHOWWINDOW() AFX_MSG_ENTRY(WM_SHOWWINDOW, p->OnShowWindow(BOOL(c.wParam), UINT(c.lParam)); return 0;)
#define ON_WM_ENABLE() AFX_MSG_ENTRY(WM_ENABLE, p->OnEnable(BOOL(c.wParam)); return 0;)
#define ON_WM_KEYDOWN() AFX_MSG_ENTRY(WM_KEYDOWN, AFX_WM_KEY(OnKeyDown))
#define ON_WM_KEYUP() AFX_MSG_ENTRY(WM_KEYUP, AFX_WM_KEY(OnKeyUp))
#define ON_WM_CHAR() AFX_MSG_ENTRY(WM_CHAR, AFX_WM_KEY(OnChar))
#define ON_WM_SYSKEYDOWN() AFX_MSG_ENTRY(WM_SYSKEYDOWN, AFX_WM_KEY(OnSysKeyDown))
#define ON_WM_MOUSEMOVE() AFX_MSG_ENTRY(WM_MOUSEMOVE, AFX_WM_MOUSE(OnMouseMove))
#define ON_WM_LBUTTONDOWN() AFX_MSG_ENTRY(WM_LBUTTONDOWN, AFX_WM_MOUSE(OnLButtonDown))
#define ON_WM_LBUTTONUP() AFX_MSG_ENTRY(WM_LBUTTONUP, AFX_WM_MOUSE(OnLButtonUp))
#define ON_WM_LBUTTONDBLCLK() AFX_MSG_ENTRY(WM_LBUTTONDBLCLK, AFX_WM_MOUSE(OnLButtonDblClk))
#define ON_WM_RBUTTONDOWN() AFX_MSG_ENTRY(WM_RBUTTONDOWN, AFX_WM_MOUSE(OnRButtonDown))
#define ON_WM_RBUTTONUP() AFX_MSG_ENTRY(WM_RBUTTONUP, AFX_WM_MOUSE(OnRButtonUp))
// The low word is the hit-test code, the high word the mouse message that caused the call. A
// nonzero answer ends the processing, so the cursor the handler set stays.
#define ON_WM_SETCURSOR() \
    AFX_MSG_ENTRY(WM_SETCURSOR, return p->OnSetCursor(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam));)
// Unlike the mouse messages, the point is in screen coordinates. A menu asked for by keyboard
// sends lParam 0xFFFFFFFF, which the signed unpacking turns into (-1, -1).
#define ON_WM_CONTEXTMENU() \
    AFX_MSG_ENTRY(WM_CONTEXTMENU, p->OnContextMenu(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), AFX_WM_POINT(c)); return 0;)
// The handler answers by changing the structure in place; the result carries nothing.
#define ON_WM_GETMINMAXINFO() AFX_MSG_ENTRY(WM_GETMINMAXINFO, p->OnGetMinMaxInfo(reinterpret_cast<MINMAXINFO*>(c.lParam)); return 0;)
// wParam is passed whole. The system uses its low four bits itself, so a handler masks with 0xFFF0
// before comparing commands.
#define ON_WM_SYSCOMMAND() AFX_MSG_ENTRY(WM_SYSCOMMAND, p->OnSysCommand(UINT(c.wParam), c.lParam); return 0;)
#define ON_WM_INITMENUPOPUP() \
    AFX_MSG_ENTRY(WM_INITMENUPOPUP, p->OnInitMenuPopup(reinterpret_cast<HMENU>(c.wParam), LOWORD(c.lParam), BOOL(HIWORD(c.lParam))); return 0;)
// Flags of 0xFFFF together with a null menu mean that the menu was closed.
#define ON_WM_MENUSELECT() \
    AFX_MSG_ENTRY(WM_MENUSELECT, p->OnMenuSelect(LOWORD(c.wParam), HIWORD(c.wParam), reinterpret_cast<HMENU>(c.lParam)); return 0;)
#define ON_WM_QUERYENDSESSION() AFX_MSG_ENTRY(WM_QUERYENDSESSION, return p->OnQueryEndSession();)
#define ON_WM_ENDSESSION() AFX_MSG_ENTRY(WM_ENDSESSION, p->OnEndSession(BOOL(c.wParam)); return 0;)
// The structure and its data belong to the sender and are valid only during the call, so a handler
// that needs them later must copy them.
#define ON_WM_COPYDATA() \
    AFX_MSG_ENTRY(WM_COPYDATA, return p->OnCopyData(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), reinterpret_cast<COPYDATASTRUCT*>(c.lParam));)
// The position is meaningful only for the thumb codes. The last argument stays a raw HWND, null
// when the window's own scroll bar sent the message.
#define ON_WM_HSCROLL() \
    AFX_MSG_ENTRY(WM_HSCROLL, p->OnHScroll(LOWORD(c.wParam), SHORT(HIWORD(c.wParam)), reinterpret_cast<HWND>(c.lParam)); return 0;)
#define ON_WM_VSCROLL() \
    AFX_MSG_ENTRY(WM_VSCROLL, p->OnVScroll(LOWORD(c.wParam), SHORT(HIWORD(c.wParam)), reinterpret_cast<HWND>(c.lParam)); return 0;)
#define ON_WM_MOUSEACTIVATE() \
    AFX_MSG_ENTRY(WM_MOUSEACTIVATE, return p->OnMouseActivate(CWnd::FromHandle(reinterpret_cast<HWND>(c.wParam)), LOWORD(c.lParam), HIWORD(c.lParam));)
#define ON_WM_SYSCOLORCHANGE() AFX_MSG_ENTRY(WM_SYSCOLORCHANGE, p->OnSysColorChange(); return 0;)
// The text may be null; otherwise it names the area or section that changed.
#define ON_WM_SETTINGCHANGE() \
    AFX_MSG_ENTRY(WM_SETTINGCHANGE, p->OnSettingChange(UINT(c.wParam), reinterpret_cast<LPCTSTR>(c.lParam)); return 0;)
