// cursor.h: the mouse pointer's shape and position, the standard cursors and icons as
// identifiers, and the audible and visible alerts (MessageBeep, FlashWindow), which are
// recorded so that a test can count them.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

// A standard cursor's or icon's number, passed where a resource name goes.
#define QM_STDRES(n) (reinterpret_cast<LPCSTR>(static_cast<ULONG_PTR>(n)))

#define IDC_ARROW QM_STDRES(32512)
#define IDC_IBEAM QM_STDRES(32513)
#define IDC_WAIT QM_STDRES(32514)
#define IDC_CROSS QM_STDRES(32515)
#define IDC_UPARROW QM_STDRES(32516)
#define IDC_SIZE QM_STDRES(32640)
#define IDC_ICON QM_STDRES(32641)
#define IDC_SIZENWSE QM_STDRES(32642)
#define IDC_SIZENESW QM_STDRES(32643)
#define IDC_SIZEWE QM_STDRES(32644)
#define IDC_SIZENS QM_STDRES(32645)
#define IDC_SIZEALL QM_STDRES(32646)
#define IDC_NO QM_STDRES(32648)
#define IDC_HAND QM_STDRES(32649)
#define IDC_APPSTARTING QM_STDRES(32650)
#define IDC_HELP QM_STDRES(32651)

#define IDI_APPLICATION QM_STDRES(32512)
#define IDI_HAND QM_STDRES(32513)
#define IDI_QUESTION QM_STDRES(32514)
#define IDI_EXCLAMATION QM_STDRES(32515)
#define IDI_ASTERISK QM_STDRES(32516)
#define IDI_WINLOGO QM_STDRES(32517)
#define IDI_SHIELD QM_STDRES(32518)
#define IDI_WARNING IDI_EXCLAMATION
#define IDI_ERROR IDI_HAND
#define IDI_INFORMATION IDI_ASTERISK

// FlashWindowEx.
#define FLASHW_STOP 0
#define FLASHW_CAPTION 0x00000001
#define FLASHW_TRAY 0x00000002
#define FLASHW_ALL (FLASHW_CAPTION | FLASHW_TRAY)
#define FLASHW_TIMER 0x00000004
#define FLASHW_TIMERNOFG 0x0000000C

struct FLASHWINFO {
    UINT cbSize;
    HWND hwnd;
    DWORD dwFlags;
    UINT uCount;
    DWORD dwTimeout;
};
using PFLASHWINFO = FLASHWINFO*;

// The standard cursors and icons (hInstance null, a standard number). Null with
// ERROR_RESOURCE_NAME_NOT_FOUND for anything else: the program's own cursors come from its
// resources.
HCURSOR WINAPI LoadCursorA(HINSTANCE hInstance, LPCSTR lpCursorName);
HICON WINAPI LoadIconA(HINSTANCE hInstance, LPCSTR lpIconName);
// Standard cursors and icons are shared: destroying one does nothing and succeeds.
BOOL WINAPI DestroyCursor(HCURSOR hCursor);
BOOL WINAPI DestroyIcon(HICON hIcon);
// The shape shown from now on; answers the one before. Null hides the pointer's shape.
HCURSOR WINAPI SetCursor(HCURSOR hCursor);
HCURSOR WINAPI GetCursor();
// Raises or lowers the display count and answers the new count; the pointer shows while the
// count is 0 or more.
int WINAPI ShowCursor(BOOL bShow);
// Keeps the pointer inside a screen rectangle; null frees it.
BOOL WINAPI ClipCursor(const RECT* lpRect);
BOOL WINAPI GetClipCursor(LPRECT lpRect);

// The pointer's position on the screen, shared with the window system's input. Setting it
// keeps it inside the clip rectangle and moves the pointer as a mouse move does (the window
// under it gets WM_MOUSEMOVE).
BOOL WINAPI GetCursorPos(LPPOINT lpPoint);
BOOL WINAPI SetCursorPos(int X, int Y);

// Plays the sound of a message box style (or the simple beep for 0xFFFFFFFF): recorded.
BOOL WINAPI MessageBeep(UINT uType);

// Headless a flash only inverts the window's recorded caption state. Answers whether the
// caption showed active before the call.
BOOL WINAPI FlashWindow(HWND hWnd, BOOL bInvert);
BOOL WINAPI FlashWindowEx(PFLASHWINFO pfwi);

// DI_* flags of DrawIconEx.
#define DI_MASK 0x0001
#define DI_IMAGE 0x0002
#define DI_NORMAL 0x0003
#define DI_COMPAT 0x0004
#define DI_DEFAULTSIZE 0x0008

// Draws a standard icon (a disc in the icon's colour with its sign) at its 32 by 32 size, or
// at cxWidth by cyWidth (0: the default size).
BOOL WINAPI DrawIcon(HDC hDC, int X, int Y, HICON hIcon);
BOOL WINAPI DrawIconEx(HDC hdc, int xLeft, int yTop, HICON hIcon, int cxWidth, int cyWidth,
                       UINT istepIfAniCur, HBRUSH hbrFlickerFreeDraw, UINT diFlags);

// --- Test control -----------------------------------------------------------------------------

// The standard number of a cursor or icon handle (32512 for IDC_ARROW), or 0.
UINT PlatCursorStdId(HCURSOR hCursor);
// A cursor picture: hot spot, size, and per pixel from the top row down the picture bit (1
// white, 0 black) and the mask bit (1 leaves the screen; with picture 1 it inverts it).
struct PLATCURSORPIC {
    int xHot = 0;
    int yHot = 0;
    int cx = 0;
    int cy = 0;
    std::vector<BYTE> picture;
    std::vector<BYTE> mask;
};
// Reads a cursor resource (hot spot words, then a one-bit bitmap twice the cursor's height:
// picture rows, then mask rows, each bottom-up) after checking every size against cb.
bool PlatCursorParse(const BYTE* p, DWORD cb, PLATCURSORPIC& pic);
// The picture of a cursor loaded from the program's resources; false for any other handle.
bool PlatCursorPicture(HCURSOR hCursor, PLATCURSORPIC& pic);
// The beeps so far, oldest first, as their MessageBeep types.
std::vector<UINT> PlatBeeps();
// One FlashWindow or FlashWindowEx call.
struct PLATFLASH {
    HWND hWnd;
    DWORD dwFlags;         // FLASHW_*; FlashWindow records FLASHW_CAPTION, or FLASHW_STOP for FALSE
    UINT uCount;
};
std::vector<PLATFLASH> PlatFlashes();
// The display count of ShowCursor: the pointer shows while it is 0 or more.
int PlatCursorShowCount();
// Forgets beeps and flashes, frees the clip and sets the arrow and a display count of 0.
void PlatCursorReset();
