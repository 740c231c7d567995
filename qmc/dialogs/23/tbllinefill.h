// tbllinefill.h: the table lines and fill sheet: its command, the state its two pages share for
// one run, and the style lists both pages keep (built-in line, border and fill styles by name,
// the cell page's with an entry for cells that differ and one for the table's default ahead).
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

inline constexpr UINT kTlfCellTemplate = 228;
inline constexpr UINT kTlfTableTemplate = 541;
inline constexpr UINT kIdsTlfCaption = 4597;
inline constexpr UINT kIdsTlfDefaultEntry = 6210;   // the table's default (style 126)
inline constexpr UINT kIdsTlfMixedEntry = 5415;     // the selected cells differ

// A cell page list's fixed entries: 0 the cells differ (cannot be chosen), 1 the table's default;
// the style list's entries follow from 2.
inline constexpr int kTlfEntryMixed = 0;
inline constexpr int kTlfEntryDefault = 1;
inline constexpr int kTlfEntryFirstStyle = 2;
// Item data of the fixed entries (a style's item data is its number, 127 none).
inline constexpr LPARAM kTlfDataFixed = -1;
// The style value that sends "the table's default", and the one of no style.
inline constexpr LONG kTlfStyleDefault = 126;
inline constexpr LONG kTlfStyleNone = 127;

// The shared state of one run of the sheet.
struct TBLLINEFILLSTATE {
    int fRunning = 0;          // the sheet is open: the command does nothing
    int nOwnerKind = 0;        // 4 while a page works on a table (the style dialogs read it)
    SHORT nPageMode = 0;       // 0 every selected cell, 1 the selection's outline, 2 the table page
    int fSeveralCells = 0;     // the selection reaches beyond the current cell and its join
    SHORT aiSide[4] = {};      // the entries shown for left, right, top, bottom
    SHORT iInside = 0;
    SHORT iOutside = 0;        // 0 when the four sides differ
    WORD wTableChange = 0;     // table page: kTlfTable* bits
    BYTE bAltKind = 0;         // 0 off, 1 checkerboard, 2 rows, 3 columns
    WORD wPrimarySpan = 1;     // rows or columns that take the fill, then the second fill
    WORD wSecondarySpan = 1;
};
extern TBLLINEFILLSTATE g_tblLineFillState;

// Table change word bits: what the table page's Apply sends.
enum : WORD {
    kTlfTableBorder = 0x01,
    kTlfTableFill = 0x02,
    kTlfTableSecondFill = 0x10,
    kTlfTableAlternation = 0x80,
};

// Fills combo nCombo of the page with the built-in styles of the style row (1 borders, 2 fills,
// 3 lines) by name, each with its number as item data; with fFixed first the entry for the
// table's default and, above it, the one for cells that differ. False when the list or a text
// cannot be had.
bool DlgTlfFillStyleCombo(HWND hPage, int nCombo, WORD wRow, bool fFixed);
// The entry of the combo whose item data is lStyle, from entry iFirst on; -1 when none.
[[nodiscard]] int DlgTlfEntryOfStyle(HWND hCombo, LONG lStyle, int iFirst);
// What a cell page entry sends: 126 for the default entry, the style's number for a style entry
// (-1 for the differing entry or none).
[[nodiscard]] LONG DlgTlfStyleOfEntry(HWND hCombo, int iEntry, bool fFixed);

// The number of the built-in style a packet of the document is (line, border and fill
// packets); 127 for packet 0 and for a named style the lists do not hold.
[[nodiscard]] LONG DlgTlfLineNumber(WORD wPacket);
[[nodiscard]] LONG DlgTlfBorderNumber(WORD wPacket);
[[nodiscard]] LONG DlgTlfFillNumber(WORD wPacket);

// TableLineFillDlg (0x85C1, the table menus' Lines/Fill...): runs the sheet with the cell page
// and the table page over the table at the insertion point. Answers 0; while the sheet is open a
// second one does not open.
int TableLineFillDlg(CQMToken* pToken);
