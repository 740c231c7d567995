// docchildren.h: the windows that make a document window inside its frame (the tracker bar of
// the reveal-codes pane, the horizontal bar with its scroll bar, the vertical bar with its
// scroll bar and six browse buttons), what the frame keeps per window beside its record, and the
// vertical bar's window procedure.
#pragma once

#include "platform/win/wintypes.h"

struct DOCWNDINFO;
struct DRAWITEMSTRUCT;
struct FRMGROUPVIEW;

// Control identifiers of a document window's child windows.
inline constexpr int kFrmTrackerBarId = 4296;
inline constexpr int kFrmDocPaneId = 4297;
inline constexpr int kFrmHBarId = 0x1000;
inline constexpr int kFrmHScrollId = 0x1001;
inline constexpr int kFrmVBarId = 0x1064;
inline constexpr int kFrmVScrollId = 0x1065;
// The browse buttons: previous, menu and next of the first group, then of the second.
inline constexpr int kFrmBrowsePrev1 = 4198;
inline constexpr int kFrmBrowseMenu1 = 4199;
inline constexpr int kFrmBrowseNext1 = 4200;
inline constexpr int kFrmBrowsePrev2 = 4201;
inline constexpr int kFrmBrowseMenu2 = 4202;
inline constexpr int kFrmBrowseNext2 = 4203;
inline constexpr UINT kFrmBrowseBitmap = 2502;
// The vertical scroll bar's range.
inline constexpr int kFrmVScrollRangeMax = 512;
// The horizontal bar's window word that holds whether it is shown.
inline constexpr int kFrmHBarWordShown = 4;
// The tracker bar's window word that holds 100 less the reveal-codes pane's share, percent.
inline constexpr int kFrmTrackerWordShare = 0;
// The link help request's code the bars answer, and the contexts they answer with.
inline constexpr WPARAM kFrmBarHelpRequest = 4098;
inline constexpr LRESULT kFrmBarHelpFound = 32;
inline constexpr DWORD kFrmBarHelpControl = 547;
inline constexpr DWORD kFrmBarHelpBar = 545;

// Values the frame keeps per document window outside its record.
struct FRMWNDEXTRA {
    int nBottomPaneHeight;     // pixels of the pane under the vertical scroll bar
    int nPaneLayout;           // 1 while the window's panes are laid out for the page view
    HWND hRevealPane;          // the reveal-codes pane, once made
    BOOL fRevealCollapsed;     // the pane is collapsed to nothing
    int nSplitPos;             // pixels from the client top to the reveal-codes pane
    int cyReveal;              // the reveal-codes pane's height
    int cyStrip;               // pixels of the strip a pane keeps along its top for its children
    BYTE bTitleCached;         // non-zero while the frame's title text is cached; a new title clears it
    HWND hTrackerBar;          // the tracker bar between the document pane and the reveal-codes pane
    BOOL fSplitRequested;      // the group view's split was asked for (FrmRequestSplit runs once)
    BOOL fFrameActive;         // the group view's panes are made
    RECT rcGroupMargins;       // the group view's margins to the frame's client area (left, top,
                               // right, bottom), stored by every layout
    int yTrack;                // the splitter's tracking line, pixels in the frame's client area
    BOOL fVBarTracking;        // the vertical bar's split box is pressed
    POINT ptVBarPress;         // where it was pressed (bar client pixels)
    BOOL fVBarDragged;         // the press moved further than a double click's height
    BOOL fTrackerTracking;     // the tracker bar is pressed and follows the mouse
    int nVScrollTracks;        // thumb-track messages of the running scroll
    int nVScrollDirection;     // the last line step: 0 up, 1 down
};

// The extra values of a document frame, made (zeroed) on first use; null for a null window.
[[nodiscard]] FRMWNDEXTRA* FrmWndExtra(HWND hFrame);
// Forgets the extra values of a frame that goes (its window handle may be used again).
void FrmFreeWndExtra(HWND hFrame);
// Forgets every frame's extra values; the page-button height goes back to its default.
void FrmWndExtraReset();
// The height of one browse button (page button), pixels.
[[nodiscard]] int FrmPageButtonHeight();
// What FrmPageButtonHeight answers; tests set it.
extern int g_nFrmPageButtonHeight;
// Set while a page button repeats its command; a new press clears it.
extern BOOL g_fFrmButtonRepeat;

// The bar measures FrmCreateScrollBars sets: the vertical bar's width (SM_CXEDGE + SM_CXVSCROLL)
// and the horizontal bar's height (SM_CYEDGE + SM_CYHSCROLL).
extern int g_cxFrmVBar;
extern int g_cyFrmHBar;

// The group view's creation of its panes: the tracker bar (hidden, SM_CYFRAME - 1 high, in the
// frame) and,
// when split views are asked for program-wide, the reveal-codes pane. The document pane is the
// group view's own (CDocGroupWnd). Answers 1, or 0 when a window could not be made.
BOOL FrmCreatePanes(HWND hGroupView);
// The frame's bars: horizontal bar and scroll bar, vertical bar with its scroll bar and buttons,
// ordered first in the frame's Z order, shown by their settings, kept in the record; the ruler
// when the record's ruler-shown byte is set. Answers 1, or 0 when a window could not be made.
BOOL FrmCreateScrollBars(HWND hFrame);
// Whether the document window hWnd has its bars (both the horizontal and the vertical bar).
[[nodiscard]] BOOL FrmHasFrameExtras(HWND hWnd);
// Makes the bars a document window lacks (FrmCreateScrollBars); nothing for a window without a
// record or one that has them.
void FrmCreateFrameExtras(HWND hWnd);
// Middle-button scrolling in the document window hWnd: the start hides the shown children of the
// frame's vertical strip and starts a scroll tracker over the strip in hold (0) or click (1)
// mode; the end deletes the tracker and shows again what was hidden. An end without a start, or
// for another window, does nothing.
void FrmAutoscrollStart(HWND hWnd, int nMode);
void FrmAutoscrollEnd(HWND hWnd);
// The mode of the running middle-button scroll (0 hold, 1 click), or -1 when none runs.
[[nodiscard]] int FrmAutoscrollMode();
// The end of start-up's finish of the document windows: each frame made its bars and panes as
// it was made; start-up made its own engine document current after the first window's, so the
// current window's document is made current again (what the user types goes to the document on
// the screen).
void FrmFinishDocWindows();
// Registers the class once and makes the hidden tracker bar in the frame that holds the group view
// (the frame's layout puts it between the group view and the reveal-codes pane).
HWND FrmCreateTrackerBar(HWND hGroupView);
// Registers the class once and makes the (hidden) horizontal bar in the frame.
HWND FrmCreateHorizontalBar(HWND hFrame);
// Registers the class once and makes the (hidden) vertical bar in the frame.
HWND FrmCreateVerticalBar(HWND hFrame);
// Makes the horizontal scroll bar (position 0) in the bar and keeps it in the bar's user data.
BOOL FrmCreateHorizontalScrollBar(HWND hHBar);
// Makes the vertical scroll bar (range 0 to 512) and the six browse buttons in the bar.
BOOL FrmCreateVerticalScrollBar(HWND hVBar);
// Makes one owner-drawn browse button; null when its window cannot be made.
HWND FrmCreateBrowseButton(HWND hParent, int nId, UINT uBitmap, int cy);
// Draws a browse button's face: its bitmap with light grey as the transparent colour.
void FrmDrawBrowseButton(HWND hButton, const DRAWITEMSTRUCT* pDraw);
// The vertical bar's window procedure: scrolling, the split box and the browse buttons.
LRESULT CALLBACK FrmVerticalBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The bar record's setters (the vertical bar's user data): each stores its value.
void FrmSetBarScrollWindow(HWND hVBar, HWND hScroll);
void FrmSetBarShown(HWND hVBar, BOOL fShown);
void FrmSetBarActive(HWND hVBar, BOOL fActive);
void FrmSetBarBrowseMode(HWND hVBar, int nMode);
// What the browse-by control browses by: 0 pages, 1 tables, 2 boxes, 3 footnotes, 4 endnotes,
// 5 headings, 6 go-to history, 7 comments, 8 text boxes, 9 bookmarks, 10 image boxes,
// 11 equation boxes, 12 subdocuments, 13 redline, 14 strikeout.
inline constexpr WORD kFrmBrowseKinds = 15;
// The browse-by kind of a window: the kind of the row last chosen from the browse menu (the one
// its choose button shows, which the bar's previous and next buttons step by); -1 when the
// window has no browse control (its vertical bar) or the kind lies outside 0 to 14.
[[nodiscard]] int FrmBrowseKind(const DOCWNDINFO* pInfo);
// Which browse buttons a bar shows for a browse mode and its active flag: bit 0 the first group
// (4198 to 4200), bit 1 the second (4201 to 4203); and the button slots reserved below the
// scroll bar.
[[nodiscard]] int FrmBrowseGroupsShown(int nMode, BOOL fActive);
[[nodiscard]] int FrmBrowseSlotsReserved(int nMode);
// Gives the bar browse mode nMode: stores it and shows the mode's groups, the others hidden; while
// the bar has no room for buttons (or its view none) every button is hidden.
void FrmApplyBrowseMode(HWND hVBar, int nMode);
// The browse buttons of the frame's vertical bar as the navigation setting names them: the first
// group's previous and next buttons, then the second group's previous, menu and next; FALSE when
// the frame has no bar or the bar no buttons.
BOOL FrmVBarButtons(HWND hFrame, HWND ahButtons[5]);

// The reveal-codes pane of the document frame: made in the group view and kept in the frame's
// extra values; answers it (null when it cannot be made).
HWND FrmCreateRevealPane(HWND hFrame);
// Lays out the split between the document pane and the reveal-codes pane.
void FrmLayoutRevealSplit(HWND hFrame);
// The splitter's tracking line: inverted (shown or hidden) on the group view's parent, moved to
// y (pixels in that parent), and fixed at the bar's position (nFlag 1: the split is closed).
void FrmSplitTrackerInvert(FRMGROUPVIEW* pView);
void FrmSplitTrackerMove(FRMGROUPVIEW* pView, int y);
void FrmSplitFix(HWND hSplitter, int nFlag);
// The splitter bar's menu at the mouse position of its WM_RBUTTONUP.
void FrmSplitterMenu(HWND hSplitter, LPARAM lParam);

struct VIEWSTATE;
// The vertical distance (document units) a scroll request moves the view: a line step lLine up
// or down, a page the view's height, the top back to 0, the bottom to the document's height less
// the view's and the current top; thumb messages the track position less the current top (0 at
// the current top); anything else 0.
[[nodiscard]] LONG FrmVScrollDistance(const VIEWSTATE& view, int nCode, int nTrackPos, LONG lLine);
// The vertical bar's split box (bar client pixels): the strip above its scroll bar; empty when
// the bar has no scroll bar.
void FrmVBarSplitBox(HWND hVBar, RECT* pOut);
