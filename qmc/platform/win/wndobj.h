// wndobj.h: the window manager's own records (windows, classes, the shared lock) that the
// window, message, input and IPC files of this directory share. Not for callers outside it.
#pragma once

#include "platform/win/region.h"
#include "platform/win/winuser.h"

#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

typedef struct _cairo_surface cairo_surface_t;

struct WNDCLASSOBJ {
    std::string strName;           // as registered; looked up without regard to case
    ATOM atom = 0;
    UINT style = 0;
    WNDPROC lpfnWndProc = nullptr;
    int cbWndExtra = 0;
    HINSTANCE hInstance = nullptr;
    HICON hIcon = nullptr;
    HICON hIconSm = nullptr;
    HCURSOR hCursor = nullptr;
    HBRUSH hbrBackground = nullptr;
    std::string strMenuName;
    LPCSTR lpszMenuName = nullptr;   // as given: a name (pointing at strMenuName) or a number
    std::vector<BYTE> extra;         // class extra bytes
    int nWindows = 0;                // windows of this class alive now
};

struct WNDPROP {
    std::string strName;             // "#123" for an atom
    HANDLE hData;
};

// The image of a top-level window: what it and its children painted, in window coordinates
// (0,0 is the top-left corner of the window rectangle).
struct WNDSURFACE {
    cairo_surface_t* pSurface = nullptr;
    int cx = 0;
    int cy = 0;
    ~WNDSURFACE();
};

struct WNDOBJ {
    HWND hWnd = nullptr;
    DWORD dwThreadId = 0;
    std::shared_ptr<WNDCLASSOBJ> pClass;
    WNDPROC pfnProc = nullptr;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    HWND hParent = nullptr;          // the desktop for top-level windows; null only for the desktop
    HWND hOwner = nullptr;           // top-level windows only
    std::vector<HWND> children;      // in z-order, the topmost first
    RECT rcWindow{};                 // in the parent's client coordinates (screen for top-level)
    RECT rcClient{};                 // likewise
    RECT rcNormal{};                 // where a minimised or maximised window is restored to
    POINT ptMin{-1, -1};
    POINT ptMax{-1, -1};
    bool bRestoreToMax = false;
    bool bMessageOnly = false;       // created under HWND_MESSAGE: never shown, found or enumerated
    HINSTANCE hInstance = nullptr;
    UINT_PTR uId = 0;                // child id, or the menu of a top-level window
    LONG_PTR lUserData = 0;
    std::vector<BYTE> extra;         // window extra bytes
    std::string strText;
    std::vector<WNDPROP> props;
    REGION rgnUpdate;                // client coordinates
    bool bErase = false;             // WM_ERASEBKGND owed by the next BeginPaint
    bool bInternalPaint = false;
    bool bNcPaint = false;           // WM_NCPAINT owed before the next WM_PAINT (a child window
                                     // that draws its own caption or sizing frame)
    bool bDestroying = false;
    bool bRedrawOff = false;         // WM_SETREDRAW FALSE
    HWND hLastActivePopup = nullptr;
    std::unique_ptr<WNDSURFACE> pSurface;   // top-level windows, made on first use
};

struct MSGQUEUE;

// The window manager's state. One lock guards all of it; nothing calls a window procedure,
// a hook or a listener while holding it.
struct WNDMGR {
    std::mutex lock;
    std::condition_variable cv;      // told on every change a waiting thread may look for
    uint64_t nEpoch = 0;
    std::unordered_map<ULONG_PTR, std::unique_ptr<WNDOBJ>> windows;
    ULONG_PTR nNextHandle = 0x10010;
    HWND hDesktop = nullptr;
    std::vector<std::shared_ptr<WNDCLASSOBJ>> classes;
    HWND hFocus = nullptr;
    HWND hActive = nullptr;
    HWND hCapture = nullptr;
    DWORD dwActiveThread = 0;        // the thread whose window was last active (for WM_ACTIVATEAPP)
    std::unordered_map<DWORD, std::shared_ptr<MSGQUEUE>> queues;
    POINT ptCursor{0, 0};
};

WNDMGR& Wm();

// Bumps the change count and wakes every thread waiting on the window manager. Call with
// the lock held; WndWakeOthers (without it) tells the kernel waits too.
void WndNotifyLocked();
void WndWakeOthers();

// Lookups under the lock: null for a handle that names no live window (remote handles too).
WNDOBJ* WndFromHandleLocked(HWND hWnd);
// The same, taking the lock for the lookup. The pointer stays good on the window's own thread
// until the next call that can run a window procedure, since only that thread destroys it.
WNDOBJ* WndFromHandle(HWND hWnd);
// The desktop window; its rectangles follow the screen size of the system metrics.
WNDOBJ* WndDesktopLocked();
RECT WndScreenRect();
bool WndIsTopLevelLocked(const WNDOBJ& w);
bool WndIsVisibleLocked(const WNDOBJ& w);    // it and every ancestor have WS_VISIBLE
bool WndIsChildLocked(HWND hParent, HWND hWnd);
HWND WndTopLevelLocked(HWND hWnd);           // the top-level window that holds it (itself if top)
// Offset of the window's client origin, and its window origin, from the screen origin.
POINT WndClientOriginLocked(const WNDOBJ& w);
POINT WndWindowOriginLocked(const WNDOBJ& w);
// Every window of the tree below hRoot (not hRoot), parents before children, topmost first.
void WndCollectLocked(HWND hRoot, std::vector<HWND>& out);
// The deepest visible, enabled window under a screen point (WindowFromPoint).
HWND WndFromPointLocked(POINT pt);
// The same, passing over the windows in skip (and their children) to what lies under them: the
// window a mouse event goes to when the one above answered its hit test with HTTRANSPARENT.
HWND WndFromPointSkippingLocked(POINT pt, const std::vector<HWND>& skip);
void WndUnlinkLocked(WNDOBJ& w);
void WndLinkLocked(WNDOBJ& w, HWND hParent, HWND hInsertAfter);

// Calls the window's procedure (after the WH_CALLWNDPROC hooks) on the calling thread.
// Answers 0 for a window that is gone.
LRESULT WndCallProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Non-client sizes: the edges between window and client rectangles for a style.
RECT WndNonClientInsets(DWORD dwStyle, DWORD dwExStyle, bool bMenu);
int WndMetric(int nWhich);
enum : int { kWmCaption, kWmSmallCaption, kWmBorder, kWmDlgFrame, kWmFrame, kWmMenu, kWmEdge, kWmMinTrackX, kWmMinTrackY,
             kWmMinimizedX, kWmMinimizedY, kWmDoubleClickX, kWmDoubleClickY, kWmVScroll, kWmHScroll };

// Sets the position and show state as SetWindowPos does; the WINDOWPOS flags include the
// internal ones. Used by ShowWindow, SetWindowPlacement and the deferred positions.
BOOL WndSetPos(HWND hWnd, HWND hInsertAfter, int x, int y, int cx, int cy, UINT uFlags);
// Makes hWnd the active window (null: none) with the messages Win32 sends; bMouse for clicks.
bool WndActivate(HWND hWnd, bool bMouse);
// Picks another window to activate after hWnd stops being eligible (hidden, destroyed).
void WndActivateOther(HWND hWndGoing);

// Painting.
// Adds (bValidate false) or removes a region, in hWnd's client coordinates, from the update
// regions of the window and, as flags and WS_CLIPCHILDREN say, its children.
void WndInvalidateLocked(WNDOBJ& w, const REGION& rgn, UINT uRdwFlags);
// The part of the top-level surface that a DC of this window may touch, in surface coordinates.
REGION WndVisibleRegionLocked(const WNDOBJ& w, bool bWindowDC, bool bClipChildren, bool bClipSiblings);
void WndDropSurfaceLocked(WNDOBJ& w);
// Tells the surface listeners that the image of hTop changed: all of it, or rcChanged (window
// coordinates). Call without the lock.
void WndSurfaceChanged(HWND hTop);
void WndSurfaceChanged(HWND hTop, const RECT& rcChanged);
// Asks the presenter's thread to pump (see WndSetPresenterPump); cheap, lock-free, and safe
// under the lock. The caller's WndNotifyLocked wakes the waits.
void WndNotePresenterChange();
bool WndNeedsPaintLocked(const WNDOBJ& w);
// Whether the window draws its own frame: a child window with a caption or a sizing frame (the
// desktop draws the frames of top-level windows).
bool WndDrawsOwnFrameLocked(const WNDOBJ& w);
// Whether the window is a child with a non-client part of its own to draw: a frame of its own,
// or a border, an edge or scroll bars that DefWindowProc's WM_NCPAINT draws.
bool WndHasChildNonClientLocked(const WNDOBJ& w);
// Owes the window a WM_NCPAINT when it is a child with a non-client part to draw.
void WndOweNcPaintLocked(WNDOBJ& w);
// Sends the WM_NCPAINT the window is owed, if any, clearing the debt first.
void WndSendOwedNcPaint(HWND hWnd);

// Frees the windows of a thread that has ended, without messages.
void WndForgetThreadWindows(DWORD dwThreadId);
// Window destruction bookkeeping that the queues own (timers, pending sends, input).
void MsgForgetWindowLocked(HWND hWnd);
// Tells the IPC registry that a top-level window appeared, was renamed or went away.
void IpcPublishWindow(HWND hWnd);
void IpcUnpublishWindow(HWND hWnd);
bool IpcIsRemote(HWND hWnd);

// The user atom table behind class atoms and registered messages: the same text (compared
// without case) always gives the same number, from 0xC000 up. 0 when the table is full.
ATOM WndAtomAdd(const char* pszName);
// A class by name or atom (MAKEINTATOM); null when none is registered. Takes the lock.
std::shared_ptr<WNDCLASSOBJ> WndFindClassLocked(LPCSTR lpszClass);
// Adds the standard control classes to a window manager that no other thread sees yet.
void WndAddSystemClasses(WNDMGR& m);
