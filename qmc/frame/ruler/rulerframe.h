// rulerframe.h: the ruler frame of a document window (the strip above the view that holds the
// margin scale, the tab row and the tab-type button), its record, its layout and its refresh.
#pragma once

#include "platform/win/wintypes.h"

// Control identifiers of the ruler's windows.
inline constexpr int kRulerFrameId = 4301;     // the ruler frame, child of the document frame
inline constexpr int kMarginScaleId = 8192;    // the margin scale, child of the ruler frame
inline constexpr int kTabRowId = 8194;         // the tab row docked in the ruler frame
inline constexpr int kDocTabBarId = 8202;      // the tab row floating in the document window
inline constexpr int kRulerButtonId = 8203;    // the owner-drawn tab-type button

// The ruler's window classes.
inline constexpr char kRulerFrameClass[] = "QMRulerFrame";
inline constexpr char kMarginScaleClass[] = "QMRulerMarginScale";
inline constexpr char kTabRowClass[] = "QMRulerTabs";

// A guide position that shows no guide.
inline constexpr LONG kRulerNoGuide = 0xFFFF;
// The tab-type button is square, this many pixels, its right edge this far left of the scale.
inline constexpr int kRulerButtonSize = 17;
inline constexpr int kRulerButtonGap = 5;

// Bits of the ruler update word (g_engCursorShown.dwMask): the engine's change test raises the
// change and tab bits, the ruler raises and clears the rest.
enum : DWORD {
    kRulerUpdChanges = 0x00000FFF,       // the paragraph state changed
    kRulerUpdCaretMoved = 0x00000001,    // the caret moved or the text changed: check the markers
    kRulerUpdDivisor = 0x00000100,       // the scale divisor changed (marker state answer)
    kRulerUpdPageLeft = 0x00000200,      // the current page's left offset changed
    kRulerUpdUnit = 0x00000400,          // the ruler unit changed
    kRulerUpdTabs = 0x0F000000,          // some tab bit
    kRulerUpdTabCompare = 0x01000000,    // the tab set may have changed: compare the lists
    kRulerUpdTabScroll = 0x02000000,     // the tab bar scrolled sideways
    kRulerUpdDragFinish = 0x10000000,    // a drag is being finished: the ruler waits
    kRulerUpdAll = 0x20000000,           // refresh the whole ruler
};

// What FrmRulerMarkerState answers besides the change bits.
inline constexpr int kRulerStateSame = 0;
inline constexpr int kRulerStateRebuild = 1;

// The ruler frame's record, the frame window's user data. Guide positions are pixels in the
// ruler frame, kRulerNoGuide when none; the origin is in document units.
struct FRMRULERFRAME {
    HWND hScale;           // the margin scale
    HWND hTabRow;          // the tab row
    HWND hButton;          // the tab-type button (its tooltip in the button's user data)
    HWND hTip;             // the marker and tab tooltip, 0 while none
    LONG lOrigin;          // the scale origin: the document position at the scale's pixel 0
    LONG xMarginGuide;     // where the margin guide line is drawn
    LONG xTabGuide;        // where the tab guide mark is drawn
    BYTE fMarginGuide;     // 1 while the margin guide line shows
    BYTE fTabGuide;        // 1 while the tab guide mark shows
    BYTE fTip;             // 1 while hTip is active
};

// Creates the ruler of a document frame when it has none: the shared resources must exist.
// Raises kRulerUpdAll and refreshes the ruler, then raises kRulerUpdAll and the idle pass again:
// a frame being made knows neither its document's margins nor its view's place yet, so the first
// idle round after it builds the ruler anew. Answers 1, or 0 when the ruler cannot be made
// (the window record then names no ruler frame).
BOOL FrmCreateRuler(HWND hFrame);
// Registers "QMRulerFrame" once and creates the ruler frame of hFrame at FrmRulerFrameRect.
HWND FrmCreateRulerFrame(HWND hFrame);
// Registers "QMRulerMarginScale" once and creates the margin scale at FrmMarginScaleRect.
HWND FrmCreateMarginScale(HWND hRuler);
// Registers "QMRulerTabs" once and creates a tab row with identifier nId: at prc with a border,
// or without a rectangle at FrmTabRowRect.
HWND FrmCreateTabRow(HWND hParent, int nId, const RECT* prc);
// The owner-drawn tab-type button of a ruler frame.
HWND FrmCreateRulerButton(HWND hRuler);
// The hover tip of a ruler window, kept in the ruler frame's record: an empty text pops and
// destroys a shown tip; otherwise a shown tip takes the text when fNewText is set, and without
// one a tooltip is made, activated and the tip flag set.
void FrmRulerShowTip(HWND hTool, HWND hRuler, LPCSTR pszText, BOOL fNewText);
// Creates a tooltip window and adds one tool for the whole of hWnd with the text; null on
// failure.
HWND FrmCreateToolTip(HWND hWnd, HWND hParent, LPCSTR pszText);

LRESULT CALLBACK FrmRulerFrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// What the ruler windows share for messages they do not handle themselves: commands, the
// context menu, help requests.
LRESULT CALLBACK FrmRulerChildProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);

// Places the ruler frame and its three children. With prc the ruler frame moves to the top of
// *prc, whose top moves down by the ruler's height. Nothing without a ruler or while it is hidden.
void FrmLayoutRuler(HWND hFrame, BOOL fRepaint, RECT* prc);
// The ruler frame's place: at prc's top-left, its full width, as high as the shown strips (prc's
// top moves down by that height); without prc the ruler frame's client rectangle in hFrame.
void FrmRulerFrameRect(HWND hFrame, RECT* pOut, RECT* prc);
// The margin scale's and the tab row's places in the ruler frame.
void FrmMarginScaleRect(HWND hRuler, RECT* pOut);
void FrmTabRowRect(HWND hRuler, RECT* pOut);
// The left ruler strip's width while the window has one, else 0.
int FrmRulerLeftOffset(HWND hFrame);
// The ruler origin in document units: with fRelative pos plus the stored origin; pos other than
// -1 as it is; for -1 the view's origin (less the page's left offset in page view).
LONG FrmRulerOrigin(HWND hFrame, LONG lPos, BOOL fRelative);
// The origin in pixels, less the pane's client edge when the ruler shows.
int FrmRulerScaleOffset(HWND hRuler);
// The page width of the window's view, in pixels.
int FrmRulerPageWidth(HWND hRuler);
// The height the ruler takes above the view: margin scale and tab row while shown, else 0.
LONG FrmRulerBand(HWND hFrame);
// Follows the zoom, stores the new origin and lays out and repaints the ruler, guides kept.
void FrmRefreshRuler(HWND hFrame, LONG lPos, BOOL fRelative);
// The idle pass of the ruler: compares markers and tabs and redraws what changed.
void FrmRulerIdleUpdate(HWND hFrame);
// Raises the idle pass for the current window's ruler (the caret moved or the text changed): the
// engine's comparison becomes due and the ruler checks its markers against the document (the
// page's margins and width and the view's origin lie outside what the engine compares). The
// position is not kept: the idle pass finds out from the change bits what to redraw.
void FrmRulerCaretNote(LONG x);
// Whether the idle pass is due; FrmRulerIdleUpdate clears it.
BOOL FrmRulerIdlePending();
// The record of a ruler frame (identifier 4301), else a freshly reset shared empty record.
FRMRULERFRAME* FrmRulerFrameInfo(HWND hWnd);
BOOL FrmRulerIsFrame(HWND hWnd);
BOOL FrmRulerIsScale(HWND hWnd);
// Destroys the floating tab row when one exists, then redraws the current window's ruler and
// refreshes that window.
BOOL FrmDestroyFloatingTabRow();
// Destroys the ruler frames of every document window and lays the windows out again (the
// ruler's start-up failed).
void FrmRemoveRuler();
// Refreshes the ruler of a frame with the view's origin, rebuilds its markers, clears the update
// flags and the idle-pending flag; nothing without a ruler frame.
void EngRulerRefreshAll(HWND hFrame);
// The record a window's user data holds as the formatter reads it: a ruler window's record, else
// the shared empty ruler frame record.
void* FmtWindowRecordValue(HWND hWnd);
// Refreshes the current view and redraws the current window's ruler.
void FrmRefreshViewAndRuler();
// The system colours changed: the shared resources made once are made again in the new colours,
// every ruler's markers (and a running drag's pictures) take the new pictures, and every ruler is
// painted again. When they cannot be made the rulers go as at a failed start-up (error 4035).
// Nothing while the resources were never made.
void FrmRulerColorsChanged();
