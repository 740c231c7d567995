// seams.h: the current view's show-codes state and view mode, and stand-ins for the view's
// words whose own work is not built yet.
#pragma once

#include "docwnd/balloons.h"
#include "docwnd/screen.h"
#include "engine/enghooks.h"
#include "platform/win/wintypes.h"

// The view mode that does not count as a web document.
inline constexpr WORD kVwModeNotWeb = 20;

// What the stand-ins answer from; tests set it.
struct VWSEAMS {
    WORD wViewFlags;           // the view flags; 0x0A keep code changes from the SGML tree
    BYTE fHover;               // the view's hover state is on
    BYTE bTracking;            // the view's tracking mode: 0 never set, 3 on, 4 off
    DWORD dwDisplayOptions;    // the display options (kVwDisplay*)
};
extern VWSEAMS g_vwSeams;

// The current document window's show-codes state (its DOCWNDINFO's showCodes) and view mode:
// 0 draft, 1 page, 2 two pages, read from the window's view (its DOCWNDINFO's viewMode without
// a view); 0 without a current window.
[[nodiscard]] BYTE VwRevealCodesShown();
[[nodiscard]] WORD VwViewMode();
// The mode word of the current document window's view (0 web page view, 1 draft, 2 page); 0xFFFF
// without a current window or view.
inline constexpr WORD kVwNoViewModeWord = 0xFFFF;
[[nodiscard]] WORD VwViewModeWord();
[[nodiscard]] WORD VwViewFlags();

// kVwDisplayNarrowMargin, the display options' narrow-margin bit, is the engine's (enghooks.h).
// SEAM: the display options of the current view; the stand-in answers g_vwSeams.dwDisplayOptions.
[[nodiscard]] DWORD VwDisplayOptions();
// The margin-guide switch: whether the engine's current view shows the margin guidelines (its
// guideline bits, which follow "Show Margin Guidelines" and the Guidelines command); FALSE
// without a view.
[[nodiscard]] BOOL VwMarginGuideOn();
// SEAM: refreshes the view's selection extent from the right edge of the cursor's line and the
// current column's extent (both document units); the stand-in records the call with xRight.
void VwRefreshSelectionExtent(LONG xRight, LONG xColumnLeft, LONG lColumnRoom);
// SEAM: scrolls a sub-document's own view to the cursor's line; the stand-in records the call.
void VwSubDocViewScroll();

// SEAM: the view takes a proofing run that is about to check its document (the run's tools
// mask); the stand-in records the call.
void VwProofRunTake(BYTE bTools);
// SEAM: the view's hover state (g_vwSeams.fHover); VwTakeHoverState turns it on and records the
// call. The view's work will draw the hover highlight as it takes the state.
[[nodiscard]] BYTE VwHoverState();
void VwTakeHoverState();
// SEAM: the view's tracking mode (g_vwSeams.bTracking); VwSetTracking sets it (3 on, 4 off) and
// records it.
[[nodiscard]] BYTE VwTracking();
void VwSetTracking(BYTE bMode);
// SEAM: scrolls the current view to the text position dwStart and repaints cb bytes from there
// in the given mode; records the start.
void VwScrollAndRepaint(DWORD dwStart, DWORD cb, int nMode);
// SEAM: tells the view layer that the document window hWnd is being activated; records the
// call. The view layer will bring its pane and caret forward.
void VwWindowActivating(HWND hWnd);
// SEAM: drops the current document's entry from the dispatcher's per-document list; the
// stand-in records the call.
void VwDropDocumentEntry();

// One entry of the document window's margin drag list: a margin or column guide dragged in the
// text, and whether its guide line and tab mark show on the ruler.
struct VWGUIDEDRAGENTRY {
    LONG lPos;                 // document units
    int nKind;                 // the ruler's marker kind of the guide
    BYTE fMarginShown;
    BYTE fTabShown;
};
// SEAM: the margin drag list of the document window; the window's mouse handling will fill it
// while the user drags margins in the text. Empty: no drag runs.
struct VWGUIDEDRAG {
    int cEntries;
    VWGUIDEDRAGENTRY entries[4];
};
extern VWGUIDEDRAG g_vwGuideDrag;

// SEAM: a closing window's engine state: with panes (fPanes) its view objects released and the
// modal state ended; its box selection released; its last position recorded for its document
// kind (nKind). Records fPanes. The document window's work will release them.
void VwReleaseWindowEngineState(HWND hFrame, BOOL fPanes, int nKind);
