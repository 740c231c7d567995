// cursorstate.h: the cursor-state record that the ruler, property bar and application bar read,
// and the test of whether it changed since the bars last showed it.
#pragma once

#include "platform/win/wintypes.h"

// The table cell column or row outside a table.
inline constexpr SHORT kEngCellNone = -1;

// The cursor-state record: the insertion point as the bars show it.
struct CURSORSTATE {
    DWORD dwTextPos;           // text offset of the insertion point
    DWORD dwLineStart;         // offset of the line start
    DWORD dwParaStart;         // offset of the paragraph start
    WORD wLineColumn;          // current column of the line list
    WORD wPage;                // page number
    WORD wStyleCode;           // code word of the current style
    WORD wStyleId;             // packet id of the current style
    WORD wJustify;             // the formatter's justification word
    WORD wLineSpacing;         // its line spacing word
    WORD wMarginLeft;          // its margin words, 1/1200 inch
    WORD wMarginRight;
    SHORT nCellColumn;         // the table cell's column and row; kEngCellNone outside a table
    SHORT nCellRow;
    BYTE bTableFlags1;         // the table's two flag bytes
    BYTE bTableFlags2;
    BYTE bMarker;              // the current marker; 255 when none
    WORD wLineAbove;           // the line-height figures; measured only on request in display
    WORD wLineBelow;           // mode 1
    BYTE bSelMode;             // the selection-mode bits
    WORD wStyleBefore;         // the style in effect before the insertion point; 0 none
    WORD wStyleAfter;          // the style in effect after it; 0 none
    BYTE bCodeState;           // the formatter's code-state byte when the record was filled
};
// The current record.
extern CURSORSTATE g_engCursorState;

// Bits of the change mask.
enum : DWORD {
    kEngCursorFontChanged = 0x0F000000,   // the font state
    kEngCursorParaChanged = 0x00000FFF,   // the paragraph state, formatting flags, selection, table
    kEngCursorZoomChanged = 0x20000000,   // the zoom
    kEngCursorUnitsChanged = 0x00000400,  // the status-bar unit: the ruler shows its measures anew
};

// The values the last bar update showed, the change mask and the pending flag.
struct ENGCURSORSHOWN {
    WORD awFontState[9];       // the formatter's font state
    WORD wParaLeft, wParaRight;   // the paragraph limits
    WORD wLineSpacing;         // the paragraph's line spacing
    LONG lSpaceAbove, lSpaceBelow;
    BYTE bFmtFlags;            // the document's formatting flags byte
    WORD wSelection;           // the selection state word
    BYTE bTableState;          // the table state byte
    WORD wZoomH, wZoomV;       // the zoom factors
    DWORD dwMask;              // kEngCursor*Changed bits found since the last bar update
    BYTE fPending;             // 1 while a comparison is due
    BYTE fBarUpdatesOff;       // 1 while bar updates are off
};
extern ENGCURSORSHOWN g_engCursorShown;

// Fills the cursor-state record from the current document and the formatter and marks a
// comparison as due. Nothing without a current document.
void EngSnapshotCursorState(UINT uMeasure);
// Compares the values the bars last showed with the current ones and ORs the bits of those that
// differ into the change mask; answers 1 when any bit of the mask is set. Answers 0 while bar
// updates are off or without a current document. Without a pending comparison compares nothing
// and answers whether the mask is set; a comparison that leaves the mask 0 clears the pending
// flag.
int EngCursorStateChanged();
// The bars showed the current values: they become the copy, and the mask and pending flag clear.
void EngCursorStateShown();
