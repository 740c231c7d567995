// internal.h: what the control files of this directory share: the state pointer in each
// control's window words, notifications, colours, fonts and the scroll-bar geometry.
#pragma once

#include "platform/win/controls/controls.h"
#include "platform/win/menu.h"
#include "platform/win/rect.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <string>

// Every control keeps a pointer to its own state record in its first window word. The
// record is made at WM_NCCREATE and deleted at WM_NCDESTROY.
constexpr int kCtlStateOffset = 0;
constexpr int kCtlWndExtra = static_cast<int>(sizeof(void*));

template <class T>
T* CtlState(HWND hWnd)
{
    return reinterpret_cast<T*>(GetWindowLongPtrA(hWnd, kCtlStateOffset));
}
template <class T>
void CtlSetState(HWND hWnd, T* p)
{
    SetWindowLongPtrA(hWnd, kCtlStateOffset, reinterpret_cast<LONG_PTR>(p));
}
// Makes the state record at WM_NCCREATE and deletes it at WM_NCDESTROY. True for those two
// messages, which the procedure then passes on to DefWindowProcA.
template <class T>
bool CtlStateLifetime(HWND hWnd, UINT uMsg)
{
    if (uMsg == WM_NCCREATE) {
        CtlSetState(hWnd, new T);
        return true;
    }
    if (uMsg == WM_NCDESTROY) {
        delete CtlState<T>(hWnd);
        CtlSetState<T>(hWnd, nullptr);
        return true;
    }
    return false;
}

// ---- ctlcommon.cpp ----
// The style word of a window (0 for a window that is gone).
DWORD CtlStyle(HWND hWnd);
// Sends WM_COMMAND (id, code, control) to the control's parent; nothing for a control
// without one.
void CtlNotifyParent(HWND hCtl, UINT uCode);
// The brush for a control's background as its parent answers WM_CTLCOLOR* (uMsg), after
// which hdc holds the parent's text and background colours. A parent that does not answer
// gets the system's colours: window colours for edits and list boxes, the 3-D face for the
// rest.
HBRUSH CtlColorBrush(HWND hCtl, HDC hdc, UINT uMsg);
// The control's font, or the default GUI font when none was set.
HFONT CtlFontOrDefault(HFONT hFont);
// The height of a line of text in the font.
int CtlLineHeight(HFONT hFont);
// The width of a text in the font.
int CtlTextWidth(HFONT hFont, const char* psz, int cch);
// Draws the window's border (WS_BORDER, WS_EX_CLIENTEDGE, WS_EX_STATICEDGE) and its
// WS_HSCROLL/WS_VSCROLL bars into the non-client area.
void CtlDrawNonClient(HWND hWnd);
// Grey text for disabled controls: the system's grey text colour.
COLORREF CtlGrayText();
// The window's text as UTF-8.
std::string CtlWindowText(HWND hWnd);
// Draws the window's text into rc with DrawText's uFormat, in the control's font (or the
// default), on a transparent background, grey when the window is disabled.
void CtlDrawWindowText(HWND hWnd, HDC hdc, HFONT hFont, RECT rc, UINT uFormat);
// Draws a bitmap at its own size: centred in rc when bCentre, else at rc's top-left. Nothing
// for a handle that is no bitmap.
void CtlDrawBitmap(HDC hdc, HANDLE hBitmap, const RECT& rc, bool bCentre);
// Byte offsets of UTF-8 characters: the start of the character before i, and past the one
// at i.
size_t CtlPrevChar(const std::string& s, size_t i);
size_t CtlNextChar(const std::string& s, size_t i);
// Appends a character code from WM_CHAR as UTF-8.
void CtlAppendChar(std::string& s, UINT ch);

// ---- scrollinfo.cpp ----
// A scroll bar's values and the arrows a caller disabled.
struct SCROLLDATA {
    int nMin = 0;
    int nMax = 100;
    UINT nPage = 0;
    int nPos = 0;
    int nTrackPos = 0;
    UINT uArrowsOff = ESB_ENABLE_BOTH;
    bool bShown = true;
};
// Applies a SetScrollInfo record to sd; answers the new position.
int CtlScrollApply(SCROLLDATA& sd, const SCROLLINFO& si);
void CtlScrollFill(const SCROLLDATA& sd, SCROLLINFO& si);
// The largest position the thumb can reach: nMax - nPage + 1 with a page, else nMax.
int CtlScrollMaxPos(const SCROLLDATA& sd);

// The parts of a drawn bar, in the coordinates of the rectangle it was made from.
struct SCROLLGEOM {
    bool bVert;
    RECT rcBar;
    RECT rcArrow1;   // up or left
    RECT rcArrow2;   // down or right
    RECT rcThumb;    // empty when the bar has no room or nothing to scroll
    int nTrack0;     // first pixel of the thumb's track along the bar
    int nTrackLen;   // the track's length
};
SCROLLGEOM CtlScrollGeom(const RECT& rcBar, bool bVert, const SCROLLDATA& sd);
// The action a press at pt asks for: SB_LINEUP, SB_PAGEUP, SB_THUMBTRACK, SB_PAGEDOWN,
// SB_LINEDOWN, or -1 outside the bar.
int CtlScrollHit(const SCROLLGEOM& g, POINT pt);
// The position the thumb shows when its leading edge is at pixel nPixel along the bar.
int CtlScrollPosFromPixel(const SCROLLGEOM& g, const SCROLLDATA& sd, int nPixel);
void CtlScrollDraw(HDC hdc, const SCROLLGEOM& g, bool bEnabled, HBRUSH hbrTrack);
// A window's own bar (SB_HORZ or SB_VERT), made on first use; null for a window that is gone.
SCROLLDATA* CtlWindowScrollData(HWND hWnd, int nBar);
// The rectangle of a window's own bar in window coordinates (from the window's top-left).
RECT CtlWindowScrollRect(HWND hWnd, int nBar);
// A press on a window's own bar (WM_NCLBUTTONDOWN with HTHSCROLL or HTVSCROLL): sends the
// window WM_HSCROLL/WM_VSCROLL with the action, then SB_ENDSCROLL. Answers whether it was one.
bool CtlNcScrollPress(HWND hWnd, int nHit, POINT ptScreen);

// ---- listbox.cpp, combobox.cpp: the drop-down list of a combo box ----
// Makes a list box that serves a combo box: its notifications go to hCombo's procedure
// through CtlComboListEvent rather than to a parent.
void CtlListSetCombo(HWND hList, HWND hCombo);
// What the list of a combo box tells the combo: a pick (bOk) or a cancel, and a selection
// moved by keys or mouse.
enum class COMBOLISTEVENT { kSelChange, kPick, kCancel, kDblClk };
void CtlComboListEvent(HWND hCombo, COMBOLISTEVENT ev);
