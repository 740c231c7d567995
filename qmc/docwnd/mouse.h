// mouse.h: the mouse input of the document window: the module-wide mouse state VWMOUSESTATE,
// the double-click rule, the hit list of a window point, the insertion-point move and the
// selection that the press, the moves and the release of mouse.cpp, clickedit.cpp and
// mouserelease.cpp share, and middle-button scrolling.
#pragma once

#include "engine/tokenparam.h"
#include "platform/win/wintypes.h"

class CQMToken;

// VWMOUSESTATE::buttonFlags.
enum : WORD {
    kVwBtnRight = 0x0001,          // the right button is held
    kVwBtnLeft = 0x0002,           // the left button is held
    kVwBtnTextDrag = 0x0004,       // a drag of selected text runs
    kVwBtnObjectWindow = 0x0008,   // the click opened a comment or object window
    kVwBtnIconStrip = 0x0010,      // the strip of stacked object icons is shown
    kVwBtnLeftSubdoc = 0x0020,     // the press left a sub-document and did the whole work
    kVwBtnCaptured = 0x0040,       // the window holds the mouse capture
    kVwBtnOutlineDrag = 0x0080,    // an outline family drag runs
    kVwBtnRightDrag = 0x0100,
    kVwBtnBoxDrag = 0x0200,        // a graphics box or line drag runs
    kVwBtnBoxDouble = 0x0400,      // a double click inside a selected box is handled
    kVwBtnGuideDrag = 0x0800,      // a guideline, table-border or table-tool drag runs
    kVwBtnDoubleObject = 0x1000,   // the double click landed on an object of kind 0x17D3
    kVwBtnOleDrop = 0x2000,        // an OLE drop onto the window runs
    kVwBtnRightDrag2 = 0x4000,
};

// Bits of the macro-play word (the application's mode word).
inline constexpr DWORD kVwMacroPlaying = 0x01;
inline constexpr DWORD kVwMacroAcceptsInput = 0x10;
inline constexpr DWORD kVwMacroBusy = 0x40;
// The table drawing tools (TblSelectedTools).
enum : WORD {
    kVwToolJoin = 0x02,
    kVwToolSplitRow = 0x04,
    kVwToolSplitColumn = 0x08,
    kVwToolSplitBoth = 0x10,
    kVwToolsSplit = 0x1C,
    kVwToolsAll = 0x1E,
};
// The engine's sub-structure state while a box's content is open in its content handler: the
// selected box takes no hover then.
inline constexpr BYTE kVwSubstructBoxContent = 12;

// Drag kinds of VWMOUSESTATE::dragKind and its three flag bits.
enum : WORD {
    kVwDragColumnBorder = 0x0001,
    kVwDragLeftMargin = 0x0002,
    kVwDragRightMargin = 0x0004,
    kVwDragTopMargin = 0x0008,
    kVwDragBottomMargin = 0x0010,
    kVwDragColumnLeft = 0x0020,
    kVwDragColumnRight = 0x0040,
    kVwDragGutter = 0x0080,
    kVwDragHeader = 0x0100,
    kVwDragFooter = 0x0200,
    kVwDragRowBorder = 0x0400,
    kVwDragKeepSelection = 0x2000,   // the drag keeps the selection
    kVwDragKeyTyped = 0x4000,        // a key was typed: the release cancels the drag
    kVwDragOutside = 0x8000,         // outside the page: the feedback is hidden
};
// The drag kinds of vertical guidelines, which move across the page.
inline constexpr WORD kVwDragAcrossKinds = kVwDragColumnBorder | kVwDragLeftMargin | kVwDragRightMargin |
                                          kVwDragColumnLeft | kVwDragColumnRight | kVwDragGutter;

// The mouse state of the process; every field starts at 0 (VwMouseReset).
struct VWMOUSESTATE {
    WORD buttonFlags;              // kVwBtn*
    LONG pressX, pressY;           // the last left press, window pixels
    LONG clickCount;               // 1 single, 2 double, 3, 4 ... further quick clicks
    HWND lastClickWindow;          // the double-click memory
    LONG lastClickX, lastClickY;
    DWORD lastClickTime;           // message time
    WORD dragKind;                 // kVwDrag*
    bool selectionDragArmed;
    bool outlineDragArmed;
    SHORT outlineClickX, outlineClickY;
    bool guideDragArmed;
    bool tableToolArmed;
    bool leftButtonIgnored;        // left presses and releases are ignored
    bool suspended;                // the link window holds mouse moves back (0x1026 / 0x1027)
    bool rightPressOnSelection;
    bool ignoreNextRightMove;
    WORD savedSelectionKind;       // put aside while Alt turns automatic word selection off
    WORD shownTool;                // the table tool the last hover showed, Shift and Alt applied
    SHORT hoverTable, hoverRow, hoverColumn;   // -1 none once a move found none
    SHORT drawnTable, drawnColumn, drawnRow;
    // The rows-and-columns tool's drag: its start (guideline coordinates) and the cell it began in.
    bool toolStartKept;
    POINT toolStart;
    SHORT toolAnchorRow, toolAnchorColumn;
    WORD cellDragRow, cellDragColumn;
    bool cellDragArmed;
    HWND hoverTip;                 // the hover tip of a table border, or null
    // The click editing's own state, kept for the release.
    bool nestedClick;              // a click runs nested inside a box's text
    bool captionSwitch;            // a caption or box-text switch of the press runs
    WORD pressSubdocState;         // the sub-document state the press left (10 caption, 11 text)
    WORD pressGuideKind;           // the guideline kind of the press (2, 4), for 0x0060 and 0x17D4
    LONG guidePos;                 // the left margin guideline's position of the press
    WORD clickNesting;             // raised while a click runs: commands know they come from one
    // Middle-button scrolling.
    bool autoscrollRunning;
    bool autoscrollClickMode;
    // Icon strip.
    struct VWICONENTRY* pStrip;    // one entry per stacked object, on the engine heap
    HWND* pStripWindows;
    WORD cStrip;
    WORD iStripChosen;             // the icon the right-button handler asked about
};
extern VWMOUSESTATE g_vwMouse;
// Releases the mouse capture when the document window holds it (bit 0x0040 of the mouse
// state's button flags), and clears the bit.
void EngReleaseMouseCapture();

// The low byte of the button flags (0x08 a comment window is up, 0x10 the icon strip is up), and
// whether a nested click inside the selected box runs.
[[nodiscard]] BYTE VwMouseButtonFlags();
[[nodiscard]] BOOL VwNestedBoxClick();
// Whether the mouse holds a drag in the document window: the left button's capture (a selection
// being dragged out), a drag of selected text, an outline family, a box or a guideline, or an
// OLE drop over the window. A move command that arrives meanwhile (the drag's autoscroll) must
// not collapse the selection the drag is making.
[[nodiscard]] BOOL VwDragging();
// Timer 9 fired while the middle button is held: scrolling starts in hold mode.
void VwMiddleButtonTimer(HWND hWnd);

// Puts every field back to 0, closing the icon strip first.
void VwMouseReset();
// Bits of ENGSTATE::bMouseInput naming a pending mouse mode of the view, which a key press ends.
inline constexpr BYTE kVwMouseModeBits = 0x04 | 0x08 | 0x10;
// Ends a pending mouse mode of the view (the mouse-input bits 0x04, 0x08 and 0x10 of the engine
// state), as a key press does; nMode 0. The next mouse move sets the cursor for what lies under it.
void VwCancelMouseMode(int nMode);

// Whether the press at (x, y) in hWnd at message time dwTime repeats the last one: the same
// window, within GetDoubleClickTime, and inside the rectangle from the last point less
// SM_CXDOUBLECLK / SM_CYDOUBLECLK to the last point plus them, right and bottom edges excluded.
// Whatever the answer, this press becomes the last one.
[[nodiscard]] bool VwIsDoubleClick(HWND hWnd, LONG x, LONG y, DWORD dwTime);

// A packed window point (x low, y high, each signed).
[[nodiscard]] constexpr DWORD VwPackPoint(LONG x, LONG y)
{
    return DWORD(WORD(SHORT(x))) | (DWORD(WORD(SHORT(y))) << 16);
}
[[nodiscard]] constexpr LONG VwPointX(DWORD dwPacked) { return SHORT(dwPacked & 0xFFFF); }
[[nodiscard]] constexpr LONG VwPointY(DWORD dwPacked) { return SHORT(dwPacked >> 16); }

// The two position cells of a window point (document units; integer cells). FALSE without a
// current view.
BOOL VwPointCells(DWORD dwPacked, LONG* plX, LONG* plY);

// A window point of pView as offsets within its visible area (document units, the pixels through
// the view's ratios), the measure the drag auto-scroll compares with the visible part. A negative
// coordinate reaches back at most to the document's start (the scroll position): the offset is
// clamped there and *pdwPacked corrected to the clamped point.
struct VIEWSTATE;
void VwPointToViewOffsets(const VIEWSTATE* pView, DWORD* pdwPacked, LONG* plX, LONG* plY);

// The hit list of a window point, from the position query 0x4105 (VwHitTest), freed with the
// object. Empty when no document is current or nothing lies at the point.
class CVwHitList {
public:
    explicit CVwHitList(DWORD dwPacked);
    ~CVwHitList();
    CVwHitList(const CVwHitList&) = delete;
    CVwHitList& operator=(const CVwHitList&) = delete;
    [[nodiscard]] int Count() const { return m_cCells / 3; }
    [[nodiscard]] WORD Key(int i) const { return WORD(m_pCells[3 * i].GetValue()); }
    [[nodiscard]] LONG First(int i) const { return m_pCells[3 * i + 1].GetValue(); }
    [[nodiscard]] LONG Second(int i) const { return m_pCells[3 * i + 2].GetValue(); }
    // Whether a record has the key.
    [[nodiscard]] bool Has(WORD wKey) const;
    [[nodiscard]] const TOKENPARAM* Cells(int i) const { return m_pCells + 3 * i; }
    DWORD point = 0;               // the packed window point
    LONG x = 0, y = 0;             // the point's position cells
    bool fPosition = false;        // the point gave position cells

private:
    TOKENPARAM* m_pCells = nullptr;
    int m_cCells = 0;
};

// Whether the hit list of the point holds a record with the key (false without a document).
[[nodiscard]] bool VwHitHasKind(DWORD dwPacked, WORD wKey);
// The left margin selection area: a 0x00D2 record with second value 0.
[[nodiscard]] bool VwHitMarginArea(DWORD dwPacked);
// The table border under the point, for the pointer's shape: while QuickFormat is off, the
// first cell-and-borders record (0x0AD0) of the list gives *plMask (its border bits) and ends
// the scan; the cell (0x0BD0) and table (0x2AD4) records before it update the hover memory.
// Answers whether a border bit is set; *plMask is 0 when no border record was reached.
[[nodiscard]] bool VwHitTableBorder(const CVwHitList& hits, LONG* plMask);
// While a table-cell selection exists (selection kind bits kEngSelCellKind): whether a record
// after record i of the list has the key 0x0AD0 (a cell and its borders; fTable set) or 0x17D4
// (inside the selection; fTable clear). False without a cell selection.
[[nodiscard]] bool VwHitFollowedBy(const CVwHitList& hits, int i, bool fTable);
// Enters the sub-document under the window point before something lands there: false when the
// point gives no hit list. Scans the records in order: a top or bottom margin record answers
// true at once, unless a sub-document is being edited, when it counts as a sub-document record;
// cell and table records update the hover memory. A sub-document record (header, footer,
// watermark, note) is entered by EditObject with its three cells and the scan starts again on
// the point's new hit list; while the shadow cursor runs it only marks the shadow cursor as on a
// sub-document (kVwShadowOnSubdoc) and answers true. A refused EditObject, the fourth entry in a
// row, or the end of the list answers true.
bool VwEnterSubstructureAt(DWORD dwPacked);
// Whether the window point lies more than 2 pixels from where the outline icon was pressed
// (outlineClickX, outlineClickY) across or down: the press has become an outline drag.
[[nodiscard]] bool VwOutlineDragMoved(DWORD dwPacked);

// Sends PositionMove (0x0180) with two position cells: a negative x becomes 0, y is clamped to
// 200 units above the visible top and below the visible bottom, never below 0.
int VwSendPositionMove(LONG x, LONG y);
// Moves the insertion point to the point inside one level of update deferral, ending the
// selection first with fEnd; sends nothing while a macro plays. Refreshes the table property bar.
void VwMoveToPoint(DWORD dwPacked, bool fEnd);
// Shows the caret, moves to the point ending the selection, selects with FrmSelectAt (mode, no
// point, the table flag) and refreshes the bars and the window.
void VwAfterClickSelect(HWND hWnd, int nMode, DWORD dwPacked, bool fTable);

// Sends a token to its command's handler directly (not through the dispatcher); -93 when the
// command has no handler.
int VwSendToHandler(CQMToken& tok);
// Runs HypertextExecute (0x81FB): offered to the external token handler, and when none takes
// it (-93), given to the command's handler with a new token.
int VwHypertextExecute();

// Whether a selection exists in the current document, and its kind word.
[[nodiscard]] WORD VwSelectionKind();
void VwSetSelectionKind(WORD wKind);

// The engine's refresh word bits the mouse code sets around its selections.
inline constexpr WORD kVwRefreshTable = 0x02;
void VwRefreshWordSet(WORD wBits, bool fOn);

// Middle-button scrolling: whether it may start on the window, and the routine that starts
// (modes 0 hold, 1 click) or ends it (2, and 0 or 1 while it runs).
[[nodiscard]] bool VwCanAutoscroll(HWND hWnd);
void VwAutoscroll(HWND hWnd, int nMode);
// Handler of AutoscrollOn (0x8673): hold mode on the active document window, or the end of a
// running scroll; answers 0.
int AutoscrollOn(CQMToken* pToken);

// The click editing (clickedit.cpp): the single press and the double click. Each may change
// *pnClickCount.
void VwClickEdit(HWND hWnd, UINT uKeys, DWORD dwPacked, LONG* pnClickCount);
// A press at (x, y) (the view's document units) while a box's text is typed in place: inside
// the box it puts the insertion point where the text stands under the press and takes the press
// (true); outside it the text is left and the box's editing ended, and the press goes on in the
// text the box stands in (false). False, doing nothing, when no text is typed in place.
bool VwInPlaceTextPress(LONG x, LONG y);
void VwDoubleClick(HWND hWnd, UINT uKeys, DWORD dwPacked, LONG* pnClickCount);
// The drag kind a hit record starts (0 none); wBorderMask is what 0x0AD0 reads.
[[nodiscard]] WORD VwDragKindOfHit(WORD wKey, LONG lSecond);
// A press on a row border: the row block the hit test found under it becomes the guideline
// state's R, H and first row (g_vwGuideState), which the row border drag starts from.
void VwTakeRowBlock();
// A press on a horizontal guideline of kind wKind (kVwDrag*): the page the hit test found under it
// becomes the guideline state's page (top and height), and a header or footer guideline its G2
// (the line's place) and G1 (the separation its areas keep from the body). A hit list that came
// from elsewhere than the hit test (no page recorded) leaves the state.
void VwTakePageGuides(WORD wKind);

// The release of a drag of the selected boxes (kVwBtnBoxDrag): each box takes its share of the
// dragged outline (VwBoxDragRect) and commits it, all in one engine batch (one undo step); the
// press on the box ends, a click leaving it selected.
void VwCommitBoxDrag();

// Whether a text or outline drag may drop at the point of the hit list: not on a selected box
// that no drag-handle record follows.
[[nodiscard]] bool VwDropAllowedAt(const CVwHitList& hits);
// A window point in guideline coordinates: x = (pixels x ratio - left origin - page offset in
// page view) / ratio, y = (pixels x ratio + vertical scroll) / ratio, neither below 0.
void VwPointToGuidePos(DWORD dwPacked, LONG* plX, LONG* plY);
// The new rectangle of a selected box after a box drag, from the dragged outline before (rcOld)
// and after (rcNew), all 16-bit document coordinates: a move adds the displacement of the
// outline's top-left corner; a resize scales by rW = (old width x 65536) / new width and
// rH likewise (unsigned 16.16, 0x10000 when either extent is 0): the new left is
// ((left - old left) x 65536) / rW + new left, the new width (width x 65536) / rW.
[[nodiscard]] RECT VwBoxDragRect(const RECT& box, const RECT& rcOld, const RECT& rcNew, bool fResize);
// Whether a guideline drag at the point counts as outside the page: the drag tip is held hidden,
// the point lies outside the client area or is negative, or it lies more than max(2 x ratio, 60)
// units left of the page or right of or below it.
[[nodiscard]] bool VwGuideDragOutside(HWND hWnd, DWORD dwPacked);
// Whether a guideline drag at the guideline point (VwPointToGuidePos's coordinates) needs the
// view to scroll: the point, back in window pixels, lies outside the client area across the
// guideline, above or below it for the horizontal guidelines (margins top and bottom, header,
// footer, row border), left or right of it for the vertical ones. False without a view or drag.
[[nodiscard]] bool VwGuideDragNeedsScroll(HWND hWnd, LONG lGuideX, LONG lGuideY);

// The cursor kind of the hover (no button held) for the point's hit list and the module state.
[[nodiscard]] int VwHoverCursorKind(const CVwHitList& hits, UINT uKeys);
// Alt held while the left button drags a selection with automatic word selection on selects
// character by character: the selection kind is put aside (savedSelectionKind), set to 1 and the
// tool prompt removed; once Alt is up the kind put aside comes back.
void VwAltSelection(HWND hWnd);
// The table tools in effect under the keys: Shift shows the join tool, Alt swaps split-row and
// split-column; 0 with no tool selected.
[[nodiscard]] WORD VwToolUnderKeys(WORD wTools, UINT uKeys);

// The point pushed past the screen edge while a drag runs: the bottom row + 10, the top row
// - 10, x <= 1 by 200 / r to the left, the right column by 200 / r (r the horizontal ratio,
// 0 counting as 1).
[[nodiscard]] POINT VwPushPastScreenEdge(POINT ptScreen, LONG lRatio);

// Stepping the icon strip (clickedit.cpp).
struct VWICONENTRY {
    TOKENPARAM cells[3];
    HWND hWnd;
};
void VwIconStripShow(HWND hWnd, const CVwHitList& hits);
void VwIconStripClose();
// Repaints every icon window of the strip at once (the document window's paint calls it while the
// strip is shown, so the icons stand over the text drawn beneath them).
void VwIconStripPaint();
// The strip's icon under the point (screen or window point of the strip's owner), or the count.
[[nodiscard]] WORD VwIconStripFind(DWORD dwPacked);
[[nodiscard]] WORD VwIconStripCount();
[[nodiscard]] bool VwIconStripHit(DWORD dwPacked);
[[nodiscard]] bool VwIconStripHitForMenu(DWORD dwPacked);
[[nodiscard]] WORD VwIconStripChosen();
[[nodiscard]] const VWICONENTRY* VwIconStripArray();
// Opens the object of the icon under the point and hides the strip; answers whether it opened
// a window.
bool VwIconStripOpen(HWND hWnd, DWORD dwPacked);
// Whether a hit key is one of the objects shown by an icon (comments and other marked objects).
[[nodiscard]] bool VwIsObjectIconKey(WORD wKey);
// Whether a hit key is a sub-document's area (headers, footers, watermarks, notes).
[[nodiscard]] bool VwIsSubdocKey(WORD wKey);
// The bitmap number of an object key's icon, 0 for none.
[[nodiscard]] WORD VwIconBitmapOf(WORD wKey);
