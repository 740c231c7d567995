// marginscale.h: the margin scale, the upper strip of the ruler: its marker list built from the
// document state, the change check the idle update asks, painting (bands, markers, ticks and
// numbers), the hit test and tips, and the inverting guide lines a drag leaves in the document.
#pragma once

#include "frame/ruler/rulercommon.h"
#include "platform/win/wintypes.h"

// The margin scale's record, the window's user data.
struct FRMMARGINSCALE {
    int nUnit;                  // the ruler unit in force when the markers were last built
    RULERMARKER* pMarkers;      // the window's marker list, in position order
    WORD wDivisor;              // the scale divisor the markers were last checked against
};

// What the painting and hit test measure the markers by, recomputed when marked stale.
struct FRMSCALEMETRICS {
    BOOL fStale = TRUE;
    int cxMargin, cyMargin;               // the margin picture (right margin)
    int cxColumn, cxColumnHalf;           // the table column boundary picture
    int cxIndent, cyIndent;               // the indent picture (right indent) outside tables
    int cxTableIndent, cyTableIndent;     // the indent picture in a table
    int yMarker;                          // markers hang from this top
};
extern FRMSCALEMETRICS g_frmScaleMetrics;

// The most bands painting records; the list ends with an empty pair.
inline constexpr int kRulerMaxBands = 30;
// The help topic the margin scale answers the help assistant with.
inline constexpr DWORD kFrmMarginScaleHelpContext = 528;
// Tip and cursor numbers.
inline constexpr UINT kRulerTipNone = 2711;
inline constexpr UINT kRulerTipLeftMargin = 7171;
inline constexpr WORD kRulerHoverMarker = 0xFF7F;
inline constexpr WORD kRulerHoverNone = 0x0080;

LRESULT CALLBACK FrmMarginScaleProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The record of a margin scale (identifier 8192), else a freshly reset shared empty record.
FRMMARGINSCALE* FrmRulerScaleInfo(HWND hWnd);
// Recomputes the metrics once after they were marked stale; answers the marker top.
int FrmMarginScaleMetrics(HWND hScale);

// Inserts a marker into the current window's list (or the program-wide guideline list with
// kRulerMarkGuideline): behind every marker at or left of its position, but a marker of a kind
// other than 0 and 1 in front of a right edge at its own position. 0 when no node can be made.
BOOL FrmInsertRulerMarker(int nKind, LONG lPos, WORD wFlags);
// Makes pHead the first marker of the guideline list (fGuidelines) or of the current window's list;
// the caller has unlinked what it replaces.
void FrmSetMarkerListHead(BOOL fGuidelines, RULERMARKER* pHead);
// Frees the list of a margin scale (null: the current window's) and empties it.
void FrmFreeRulerMarkers(HWND hScale);
// The guideline list shared by every window; FrmFreeGuidelineMarkers empties it.
RULERMARKER* FrmGuidelineMarkers();
void FrmFreeGuidelineMarkers();
// The current window's marker list; null without a ruler.
RULERMARKER* FrmCurrentRulerMarkers();
// The picture of a kind; kinds 3 and 4 take the table pictures while the cursor is in a table.
HBITMAP FrmRulerMarkerBitmap(int nKind);
// Rebuilds the markers of the frame's ruler from the document state and redraws it; 0 without a
// ruler frame.
int FrmRedrawRuler(HWND hFrame);
// The page width less the right margin.
LONG FrmRulerRightMargin();
// The margins the current document's text at the insertion point is laid out between, as widths
// in from the paper's left and right edges (not the formatter's running settings, which the last
// document formatted left).
LONG FrmRulerLeftMargin();
LONG FrmRulerRightMarginWidth();
// The indent markers of a paragraph between two edges (in a table the current cell's margins).
void FrmInsertIndentMarkers(LONG lLeft, LONG lRight);
// The markers of the current table row.
void FrmInsertTableMarkers();
// What the idle update must do: 0 nothing, 1 rebuild, or the kRulerUpd* divisor, unit and page
// bits.
int FrmRulerMarkerState(HWND hFrame);
// Sets or clears kRulerMarkMatched on every marker of the current window's list.
BOOL FrmSetMarkersMatched(BOOL fSet);
// The first unmatched marker of the current window with the kind and position, marked matched.
RULERMARKER* FrmMarkColumnEdge(int nKind, LONG lPos);

// The most text columns a column definition holds.
inline constexpr int kRulerMaxColumns = 24;
// The text edges of the newspaper or parallel columns in force at the insertion point (the
// formatter's column definition over the page body), as left, right pairs; the count of
// columns, 0 when none are in force. At most cMax columns are written.
int FrmListColumns(LONG* pEdges, int cMax);

// Painting.
void FrmPaintMarginScale(HWND hScale, HDC hdc);
// The white bands of the text areas over the full height, in the current window's markers;
// writes at most kRulerMaxBands pairs and an empty pair to pBands. Answers the band count.
int FrmDrawColumnBands(HDC hdc, int cyHeight, BOOL fGapSign, RULERSPAN* pBands);
RULERMARKER* FrmDrawRulerMarker(HDC hdc, RULERMARKER* pNode, BOOL fDragAware);
void FrmDrawRulerTicks(HWND hScale, HDC hdc, const RULERSPAN* pBands);
// The system colour of a kind: 16 for kinds 0, 1, 3, 4; 21 for 2; 22 for 5; 0 otherwise.
int FrmRulerMarkerColour(int nKind);
// The pixel x a marker is drawn at (fBandTest: the margin's own width not taken off).
int FrmRulerMarkerOffset(int nKind, LONG lPos, BOOL fBandTest);
SIZE FrmRulerMarkerMaxSize();
// The four tick heights: the number tick, the half, quarter and eighth ticks.
struct FRMTICKHEIGHTS {
    int cyNumber, cyHalf, cyQuarter, cyEighth;
};
FRMTICKHEIGHTS FrmRulerTickHeights(HWND hScale);

// Hit test and tips.
RULERMARKER* FrmRulerHitTest(int x, int y, BOOL fBandTest);
BOOL FrmRulerCanDrag(HWND hWnd, int nKind);
RULERMARKER* FrmLastRulerMarker(RULERMARKER* pNode);
// The predecessor of a marker in the current window's list; null for the first.
RULERMARKER* FmtPrevRulerMarker(RULERMARKER* pNode);
// Writes the tip of a marker (null: none) to pszOut (at least 80 bytes) and sets the hover mask.
LPSTR FrmRulerMarkerTip(LPSTR pszOut, const RULERMARKER* pNode);
BOOL FrmPointerAboveWindow(HWND hWnd);
// The guide hover mask: which column edges the band test takes (0x20 left, 0x40 right).
WORD FrmRulerHoverMask();
void FrmSetRulerHoverMask(WORD wMask);

// Guide lines: kind 1 the margin guide, 2 the tab guide mark.
inline constexpr int kRulerGuideMargin = 1;
inline constexpr int kRulerGuideTab = 2;
BOOL FrmDrawGuideLine(HWND hWnd, int nKind, LONG x, BOOL fShow, BOOL fRulerSide);
void FrmDrawMarginGuide(HWND hWnd, LONG x, BOOL fShow, BOOL fRulerSide);
BOOL FrmEraseGuideLines(HWND hWnd, BOOL fRulerSide);
BOOL FrmHideDragTipOverGuide(BOOL fForce, LONG x);
// The guide lines of a ruler drag as the document window's painting sees them: whether any
// shows, taken off before a paint covers them, and drawn again at their place after it.
[[nodiscard]] BOOL FrmRulerFeedbackActive();
void FrmRulerFeedbackErase();
void FrmRulerFeedbackRedraw();
