// indicators.h: the table's row and column indicators: two header strips of a document frame
// (column names along the top, row numbers down the left, a corner box where they meet) that
// select columns, rows or the whole table, and whose borders change column widths (through the
// ruler's marker drags) and row heights.
#pragma once

class CQMToken;

#include "platform/win/wintypes.h"

inline constexpr char kRowColClass[] = "QMRowColGeneric1";
inline constexpr int kRowColId = 4303;

// What a hit test answers.
enum : int {
    kRowColHitNone = 0,
    kRowColHitColumn = 1,
    kRowColHitRow = 2,
    kRowColHitCorner = 4,
    kRowColHitColumnBorder = 9,
    kRowColHitRowBorder = 18,
};

// What the strips draw with, made with the first pair and freed with the last window.
struct FRMROWCOLRES {
    HFONT hFont;            // the header font
    HBRUSH hbrFace;         // the strips' background
    HBRUSH hbrShadow;       // selected headers
    HPEN hpenShadow;
    HPEN hpenHighlight;
    int cyColumnStrip;      // the column strip's height: the font's height, leading and 4
    int cxRowStrip;         // the row strip's width: four of the font's widest characters
    int cWindows;           // indicator windows alive
};
extern FRMROWCOLRES g_frmRowColRes;

// The mouse state of the two strips, one for the program.
enum : DWORD {
    kRowColButtonDown = 0x02,
    kRowColCapture = 0x04,
    kRowColBorderDrag = 0x40,
    kRowColBorderActive = 0x800,
};
struct FRMROWCOLMOUSE {
    DWORD dwBits;           // kRowCol*
    BOOL fBorderPending;    // a border was pressed: the first move starts its drag
    BOOL fCapturePending;   // a header was pressed: the first move takes the capture
    int nAnchor;            // the column or row a drag selection started from; -1 after Shift
    int nDragRow;           // the row whose bottom border is dragged
    int yLastBorder;        // where the row border line is drawn
    BOOL fCorner;           // the corner was pressed
    int nCursor;            // the cursor kind set last
};
extern FRMROWCOLMOUSE g_frmRowColMouse;

// Makes the pair for a document frame without panes: 1, or 0 (nothing made) when the frame has
// panes, is no document frame or a resource or window cannot be made.
BOOL FrmShowRowColIndicators(HINSTANCE hInstance, HWND hFrame);
// TableRowColIndicators (0x81B4): hides the current window's indicators when they are shown, else
// shows them; the choice is saved with the table settings ("Row/Column Indicators On/Off").
int TableRowColIndicators(CQMToken* pToken);
// Removes the pair of the current document frame.
void FrmHideRowColIndicators();
// Moves the pair to its layout in the area (null: where the windows are).
void FrmMoveRowColIndicators(HWND hFrame, BOOL fRepaint, RECT* prc);

// Hit tests in a strip's client coordinates; the column or row under the point goes to *pn
// (0-based), -1 when none.
[[nodiscard]] int FrmColIndicatorHit(int x, int y, int* pnColumn);
[[nodiscard]] int FrmRowIndicatorHit(int x, int y, int* pnRow);

// The height the dragged row gets with its bottom border at the row strip's y, 1/1200 inch,
// never below 0.
[[nodiscard]] LONG FrmRowBorderPosition(int y);
// Inverts the row border line across the document window at the row strip's y.
void FrmRowBorderLine(HWND hDocWnd, int y);

// A header cell's look: selected, the insertion point's column or row, both, or plain.
enum : int {
    kRowColCellSelected = 1,
    kRowColCellCurrent = 2,
    kRowColCellCurrentSelected = 3,
    kRowColCellPlain = 4,
};
// Paints the column strip, respectively the row strip, of the frame's pair on hdc: the face, the
// strip's edge line, a header cell per column (its name) or displayed row (its number) in the
// state the selection and the insertion point give it, and the corner box.
void FrmPaintColIndicator(HDC hdc, HWND hFrame);
void FrmPaintRowIndicator(HDC hdc, HWND hFrame);
// One header cell in rc with its text centred: selected cells are filled with the shadow and
// written in the highlight colour; the top and left lines are black for a selected or current
// cell and highlight otherwise, the bottom and right lines shadow for a plain cell and highlight
// otherwise.
void FrmDrawHeaderCell(HDC hdc, const RECT& rc, LPCSTR pszText, int nState);
// The corner box in rc: pressed (shadow fill, black frame) while the whole table is selected,
// else raised.
void FrmDrawCornerBox(HDC hdc, const RECT& rc, BOOL fPressed);
// Moves the insertion point into the first cell of column nColumn, respectively row nRow, of the
// current table that is a cell of its own (not joined with a neighbour), stepping down the rows
// from the first row (fFirstRow) or the current one, respectively along the columns from the
// first or the current column, back into the table when a step left it. FALSE when no such cell
// was found: the insertion point is then in the column's (row's) cell where the walk started.
BOOL FrmGotoColumnCell(int nColumn, BOOL fFirstRow);
BOOL FrmGotoRowCell(int nRow, BOOL fFirstColumn);
// Repaints the frame's pair when the insertion point's cell or the selection differs from what
// the strips were last refreshed for (the idle round after a command calls it).
void FrmRefreshRowColIndicators(HWND hFrame);
// A line from (x1, y1) to (x2, y2) in the shadow pen.
void FrmDrawShadowLine(HDC hdc, int x1, int y1, int x2, int y2);

LRESULT CALLBACK FrmColIndicatorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
LRESULT CALLBACK FrmRowIndicatorProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
