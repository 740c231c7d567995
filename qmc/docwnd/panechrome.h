// panechrome.h: what the document frame's controls do on the document window's behalf: the split
// between the document window and the reveal-codes pane, the browse buttons at the foot of the
// vertical scroll bar with their choice menu and help, the page tip of the vertical bar's drag,
// and the settings that show or hide the horizontal bar and the browse buttons.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

struct DOCWNDINFO;
struct DSPPAGE;
struct VIEWSTATE;

// ---- The reveal-codes split ----------------------------------------------------------------

// The reveal-codes pane's default share of the group view, percent.
inline constexpr LONG kVwRevealPaneDefault = 25;

// The split word for a drag of the split bar to y (group view client pixels) in a client of
// cyClient pixels with a bar cyBar thick: 0 within the bar's thickness of the top, 100 within it
// of the bottom, else y x 100 / cyClient rounded half up. A client of no height keeps lWord.
[[nodiscard]] LONG VwSplitFromDrag(LONG y, LONG cyClient, LONG cyBar, LONG lWord);
// The split drag: the word of the split bar window (window word 0) follows the drag, the last
// tracking rectangle is inverted away and the new one (the client's width less the vertical
// bar's edge, cyBar high) inverted into the group view; nothing with a collapsed group view.
void VwSplitDrag(HWND hSplitBar, HWND hGroup, LONG y, LONG cyBar);
// Ends the drag's tracking rectangle (inverted away when one is drawn).
void VwSplitDragEnd(HWND hGroup);
// The split set from a pane percentage: the word becomes 100 - p and, unless the frame shows
// facing pages, the frame is laid out again.
void VwSetSplitFromPane(HWND hSplitBar, DOCWNDINFO* pInfo, LONG p);
// Toggles the reveal-codes pane: the split in pixels (word x client height / 100) strictly inside
// the client shows the pane (the record's show-codes byte and the view's set); otherwise the
// word goes back to 100 less the default pane and both are cleared.
void VwToggleRevealSplit(HWND hSplitBar, HWND hGroup, DOCWNDINFO* pInfo, VIEWSTATE* pView, BOOL fFromMenu);

// ---- Browse buttons ------------------------------------------------------------------------

inline constexpr UINT kVwBrowseMenu = 123;
inline constexpr UINT kVwBrowseFirstItem = 100;
inline constexpr int kVwBrowseRows = 13;
inline constexpr int kVwBrowseKindTable = 1;   // the row that steps between tables
struct VWBROWSEROW {
    int nKind;
    UINT auTips[3];            // previous, choose, next
    UINT uBitmap;              // the choose button's bitmap
    WORD wPrevious;
    WORD wNext;
};
extern const VWBROWSEROW g_vwBrowseRows[kVwBrowseRows];
// The row the buttons move by (0, the page row, at start).
extern int g_iVwBrowseRow;

// Previous (fNext false) or next: a selection ends (SelectOff), an open graphics box or line
// edit ends for kinds other than 2, 8, 10 and 11, and the row's command goes without parameters.
// The table row reads the table position first and, when the move answers 0, puts it back into
// the table selection state. Answers the command's result.
int VwBrowseStep(BOOL fNext);
// The choice menu (menu 123, its first sub-menu; items 100 to 112 in row order, each enabled
// by its commands' availability) tracked at the screen point for the owner: the chosen row
// becomes the browse row, and the choose button (when given) shows its bitmap. The rows'
// bitmaps mark the items while the menu is tracked. Answers the row, or -1 when none was chosen.
int VwBrowseChoose(HWND hOwner, POINT ptScreen, HWND hChooseButton);
// The choose button's bitmap, and its release at exit.
extern HBITMAP g_hbmVwBrowseChoose;
void VwBrowseRelease();

// The tip text number of browse button iButton (0 previous, 1 choose, 2 next) for the browse row.
[[nodiscard]] UINT VwBrowseTipText(int iButton);
// The tip of a browse button: the hover shows the button's tip text at its window rectangle and
// starts a 100 ms timer on the button (kVwBrowseTipTimer); each tick (VwBrowseHoverCheck) removes
// the tip and stops the timer once the cursor has left the button.
inline constexpr UINT_PTR kVwBrowseTipTimer = 1;
inline constexpr UINT kVwBrowseTipMs = 100;
void VwBrowseHoverStart(HWND hButton, int iButton);
void VwBrowseHoverCheck(HWND hButton);
// The link window's context query of a control (request 0x1002 with flag 0x10): the control's
// text number, and 32 in *pdwAnswerFlags.
[[nodiscard]] DWORD VwControlHelpQuery(UINT uText, DWORD* pdwAnswerFlags);

// ---- Control help --------------------------------------------------------------------------

// A right click on a frame control: 4296 shows help topic 513 and 4196 topic 545 at once;
// the others select a topic (4198 and 4201 519, 4199 and 4202 572, 4200 and 4203 520, else 547)
// for the control-help menu (menu 168, sub-menu 10) tracked at the screen point for the
// current document window. Answers the topic.
DWORD VwControlContextHelp(UINT uControl, POINT ptScreen);
// The help or context menu of a control of a document window's bar (a browse button, a page
// button, or the bar itself where no control lies): VwControlContextHelp for the control's
// identifier at pt, given in hControl's client coordinates. Answers the topic; 0 without a window.
DWORD CmdBarContextMenu(HWND hControl, POINT pt);

// ---- Page tip ------------------------------------------------------------------------------

// The page tip: text 2787, ": " and the page number in its method; a secondary number that
// differs from the page number adds "\n" 2790 ": " value; a chapter other than 1 a line of
// 2788, a volume other than 1 one of 2789. Numbers: page, secondary, chapter, volume.
[[nodiscard]] std::string VwPageTipText(const WORD awNumbers[4], const BYTE abMethods[4]);
// The record of the document's page list, up to the text's last page (EngLastPageIndex), that
// holds the document position (x, y): walked from the page found last (from the first when that lies past the list), forward when y lies below
// that page's top, else backward; a page holds it when top <= y <= top + height + 100 (in page
// view, fPageView, the page view's top and height, else the normal view's) and, in page view,
// 0 <= x <= width. Null after 65535 steps, when none holds it or a record cannot be locked.
[[nodiscard]] const DSPPAGE* VwPageAtPosition(LONG x, LONG y, BOOL fPageView);

// ---- Visibility ----------------------------------------------------------------------------

struct VWVISIBILITY {
    DWORD dwHorzBar = 1;       // the horizontal scroll bar setting
    DWORD dwBrowse = 1;        // the browse-button setting
    int nNavigation = 2;       // the browse buttons' state
};
extern VWVISIBILITY g_vwVisibility;

// Stores both settings; with fApply every document frame shows its horizontal bar (SW_SHOWNA)
// only when the bar wants to show and the setting is on, hides it otherwise, and is laid out.
void CmdSetVisibilityState(BOOL fApply, DWORD dwHorzBar, DWORD dwBrowse);
// Stores the navigation state; with fApply every frame's five browse buttons (two upper, then
// the previous, choose and next buttons) follow it: 1 shows the lower three (while the vertical
// bar shows) and hides the upper two, 2 shows all five, any other hides the lower three and
// shows the upper two.
void CmdSetNavigationState(BOOL fApply, int nState);
// The five buttons of a frame's vertical bar for a navigation state.
void VwShowBrowseButtons(const HWND ahButtons[5], int nState, BOOL fBarShown);
