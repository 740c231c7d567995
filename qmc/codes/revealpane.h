// revealpane.h: the reveal-codes pane under a document window: its record, the layout of the text
// and codes around the cursor into a display list of rows, its drawing, its refresh after
// commands, showing and hiding it, and its mouse, caret and code editing (revealmouse.cpp).
#pragma once

#include "codes/revealwnd.h"
#include "engine/readers.h"
#include "platform/win/wintypes.h"

#include <string>
#include <vector>

class CQMToken;

// The pane window: child identifier and style (child, visible, border).
inline constexpr UINT kRvcPaneId = 4299;
inline constexpr DWORD kRvcPaneStyle = 0x50800000;
// The display list's growth step and first capacity, bytes.
inline constexpr DWORD kRvcListStep = 512;

// Records of the display list (after its 4-byte offset of the first row).
enum : BYTE {
    kRvcListRun = 3,          // {3, set, WORD x, WORD n, n bytes}
    kRvcListButton = 4,       // {4, shape, WORD left, WORD right}
    kRvcListRowEnd = 5,       // {5, DWORD offset of the next row}
    kRvcListCursor = 6,       // {6, WORD x}
    kRvcListSelEnd = 7,       // as 4, the selection-end marker's button
    kRvcListDiamond = 8,      // {8, WORD x}
};
// Shapes of a button record.
enum : BYTE {
    kRvcShapePlain = 0,
    kRvcShapeStart = 9,       // start of a pair: its right end is pointed
    kRvcShapeEnd = 10,        // end of a pair: its left end is pointed
};
inline constexpr WORD kRvcContinued = 0xFFFF;   // a button's left or right that goes on in another row

// Display flags of an item of the layout (the low word of a description's result, and the pane's
// own items).
enum : DWORD {
    kRvcItemRowEnd = 0x0001,
    kRvcItemHidden = 0x0002,
    kRvcItemChar = 0x0010,
    kRvcItemSelects = 0x0020,       // a click selects or moves rather than drags (a hard return)
    kRvcItemPairStart = 0x0040,
    kRvcItemPairEnd = 0x0080,
    kRvcItemDiamond = 0x2000,
    kRvcItemSelEndMark = 0x4000,
    kRvcItemCursor = 0x8000,
};

// What one layout needs besides the current document: the pane's measures and settings, the
// cursor and the selection's anchor. Pure input: the layout reads the text through a reader and
// measures through the reveal-codes device context (RvcRunWidth).
struct RVCLAYOUTIN {
    LONG width = 0;            // pixels
    int rowsVisible = 0;
    BOOL fWrap = TRUE;
    BOOL fDiamonds = TRUE;
    LONG originX = 0;          // the non-wrapping mode's scroll origin
    DWORD dwCursor = 0;
    LONG lAnchor = -1;         // the selection's anchor, -1 without a selection
    int nInset = 0;            // A: the pointed end of a pair's button and the cursor block's width
    int nDiamond = 0;          // B: the diamond's size
    const char* pszSelEnd = "";   // the selection-end marker's label
};
struct RVCLAYOUTOUT {
    std::vector<BYTE> list;    // the display list
    int rows = 0;              // rows laid out
    BOOL fFull = FALSE;        // all visible rows and the cursor are in the list
    BOOL fRowFull = FALSE;     // a row was cut at the window's edge (no wrapping)
};

// The start of the first row to show: from the cursor back over max(1, nRows) row ends (a break
// code 0xAE-0xD0 whose break kind lacks 0x08, or the code 0x3DD4), pairs counted (an odd subgroup
// met backwards opens a level, an even one closes it; at a level of 2 or more a row end counts
// only when its kind also lacks 0x02), 0xF1 ranges passed whole. Just after the last row end
// passed; inside a pair at the walk's end, the last position seen outside every pair; the top of
// the text when it comes first.
[[nodiscard]] DWORD RvcFindFirstRow(DWORD dwCursor, int nRows);
// Lays the current document out from dwStart into rows (RvcAppendText places the runs and code
// buttons; the pane writes the cursor, diamonds, selection-end button and row ends itself) until
// the list holds in.rowsVisible rows and the cursor, or the text ends; the oldest row goes while
// the cursor is not reached yet.
void RvcBuildDisplayList(const RVCLAYOUTIN& in, DWORD dwStart, RVCLAYOUTOUT& out);
// Bytes of the text that one description stands for: two for each wide-character escape, one for
// every other byte; a cut escape ends the count.
[[nodiscard]] UINT RvcRunBytes(const char* psz);
// Reads the next shown description at the reader (hidden codes passed) into pszDesc, its result
// word into dwResult and where it starts into dwBefore; false at the end of the text. The reader
// then stands after it. The layout and the hit test walk the text by it alike.
bool RvcNextShown(CODEREADER& r, char* pszDesc, DWORD& dwResult, DWORD& dwBefore);
// The non-wrapping mode's scroll origin for the cursor: the cursor's row laid out alone from
// origin 0 gives the cursor's x c and the right x e of a button right after it; steps of
// width / 5 keep c in view, and a button under the cursor is shown whole.
[[nodiscard]] LONG RvcScrollToCursor(const RVCLAYOUTIN& in, LONG lOrigin);
// The rows on size: whole rows of nRowPitch in nHeight, plus one for a remainder of at least two
// thirds of a row, or plus one shown in part (*pfPartial) for at least half.
[[nodiscard]] int RvcRowsForHeight(int nHeight, int nRowPitch, BOOL* pfPartial);

// One row of a display list: its records (without the row end) and the offsets it starts at and
// the next one starts at.
struct RVCROW {
    const BYTE* p = nullptr;
    size_t cb = 0;
    DWORD dwStart = 0;
    DWORD dwNext = 0;
};
// The rows of a display list, in order; an empty list gives none.
[[nodiscard]] std::vector<RVCROW> RvcListRows(const BYTE* pList, size_t cbList);

// ---- The pane ----

// The pane's record in the document frame's reveal pane (its window user data), or null.
[[nodiscard]] RCWSTATE* RvcPaneRecord(HWND hFrame);
// The pane window of the frame, or null.
[[nodiscard]] HWND RvcPaneWindow(HWND hFrame);
// Redraws the frame's pane at once (the after-command note of moves, undo and redo) and makes it
// the one last brought up to date.
void RvcUpdateWindow(HWND hFrame);
// The document frame whose pane the after-command note last brought up to date.
extern HWND g_hRvcLastUpdated;
// The pane's size record: TRUE and its client size once it has one.
[[nodiscard]] BOOL RvcWindowSizeRecord(HWND hWnd, SIZE* pSize);
// After the display font changed: the pane's display list is measured again at its next drawing.
void RvcRefreshCodeDescriptions(HWND hWnd);
// The layout's input for a pane: its size and rows, the settings, the cursor and the selection's
// anchor of the current document, the measures of the display font.
[[nodiscard]] RVCLAYOUTIN RvcLayoutInput(const RCWSTATE* pRec);
// Lays the pane out and draws its rows into hdc: all of them for a paint (fPaint, from origin 0),
// else only those that differ from the list the pane holds; keeps the new list.
void RvcDrawPane(HWND hWnd, RCWSTATE* pRec, HDC hdc, BOOL fPaint);
// Whether the current document's shown pane waits for a refresh.
[[nodiscard]] BOOL RvcRefreshPending();

// The refresh after a command, a key or a mouse action: nothing without a current document
// window, with its pane hidden, painting held, in a modal loop, with skipRefresh set (cleared
// here) or, unless forced, with input waiting; a full repaint when asked, else the rows redrawn
// against the previous list.
void RvcRefreshPane();
// The command frame's name for the same refresh.
void StyRevealCodesRefresh();
// Invalidates every pane of every open document (after the settings change).
void RvcRefreshAllPanes();
// When the current view shows reveal codes: its pane repaints whole at the next refresh.
void RvcInvalidateCurrentPane();
// The view changed its kind (the web view on or off): the current document's pane shows the
// document again, whole, at the next refresh (the only style window open beside a document).
void StyNotifyViewChange();
// Hides the pane of the document window's frame and its splitter, clears the shown flags, lays the
// frame out again and gives the focus back to the document window when the pane had it.
void RvcHideRevealCodes(HWND hWnd);
// RevealCodes (0x823C): toggles the pane, or sets the state of its integer cell State.
int RevealCodes(CQMToken* pToken);

// ---- Mouse, caret and editing (revealmouse.cpp) ----

// The hit test: the description (row << 16 | display flags) of the code under the point, 0xFFFF0000
// for text, the cursor, the marker or nothing; the position found is kept (RvcHitPosition).
[[nodiscard]] DWORD RvcHitTest(HWND hWnd, int x, int y);
[[nodiscard]] DWORD RvcHitPosition();
// Sends 0x033A (whose cell is the distance from the end of the text) for the offset; 1 when the cursor arrived, else 0 with the refusal flags set.
int RvcMoveCursorTo(DWORD dwOffset);
// The help command of a code's edit half for the help assistant: the styles' StyleCodes, the boxes'
// GraphicEditBox, the line's LineEditDlg, the delay codes' DelayCodes, a reference mark's Mark
// command by byte 10 of the code at dwCodePos; any other edit half as it is.
[[nodiscard]] WORD RvcHelpCommandOf(WORD wEdit, DWORD dwCodePos);
// The style code at dwCodePos opens the style it names in its editor: a document variable in the
// variables editor, a system style in its own, any other by name; then the document window gets
// the focus back. 0 (nothing opens while a document is being opened or for a code without a style).
int RvcEditStyleCode(DWORD dwCodePos);
// The code-key route of a double click; the result of the command sent, -96 when none.
int RvcEditCodeByKey(WORD wKey);
// The help prompt of a code of description row iRow (-1: a code without a row, text 6377) at
// dwCodePos whose description answered dwHit: the row's name text + 1, with the tab, merge-code,
// deletable soft end and checker range prompts built from the code; empty when the text is missing.
[[nodiscard]] std::string RvcHintText(int iRow, DWORD dwHit, DWORD dwCodePos);
// The button painter: a plain, start (0x0040) or end (0x0080) shaped button from left to right at
// row top y; a left or right of 0xFFFF continues; with fRegion, answers the outline's region.
HRGN RvcDrawButton(HDC hdc, int left, int y, int right, DWORD dwShape, BOOL fRegion);
// The caret of a pane with a focus window, placed after a drawing (idle job 11).
void CodUpdateRevealCaret();
// The mouse's state: 0 idle, 1 dragging a code, 2 selecting text, 3 on a code that does not drag.
[[nodiscard]] int RvcMouseState();
// The refusal flags of the last RvcMoveCursorTo.
inline constexpr BYTE kRvcRefusedProtected = 0x01;
inline constexpr BYTE kRvcRefusedSelection = 0x02;
[[nodiscard]] BYTE RvcMoveRefused();
// The pane's timer that asks for a code's prompt again while the mouse rests on the code (a
// prompt shows once the same request has lasted the hint delay).
inline constexpr UINT_PTR kRvcHintTimer = 0x5243;
// The window procedure's share of the mouse, caret and forwarded messages; TRUE when handled.
BOOL RvcPaneMouseMessage(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam, LRESULT* plResult);
// Clears the hit cache (every drawing does).
void RvcClearHitCache();
// A pane window that goes is forgotten by the mouse: its last hit and last click (a later window
// given the same handle starts with a first click), and a drag or selection it held ends.
void RvcMouseForgetWindow(HWND hWnd);

// ---- Marking mode ----
// Whether marking mode is on (selected rectangles are painted with the marker colour).
[[nodiscard]] BOOL StyMarkingModeActive();
extern BOOL g_styMarkingMode;
