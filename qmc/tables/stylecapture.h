// stylecapture.h: a table style captured from the current table: its own settings (border,
// default line, fills, alternation, skew) and what the body, the header rows (or the first row),
// the last row and the first and last columns have in common, with fills that alternate in bands.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TBLSTYLE;
struct TBLSTYLEROW;

// Fills the style's parts from the current table; 0 (nothing captured) outside a table, else 1.
// nLibrary not 0: that library is current; the document is made current for the capture and the
// library again after it (notice 21 when it cannot be).
int TblStyleCapture(TBLSTYLE* pStyle, CQMToken* pCells, int nLibrary);

// The steps, each on the style record; wLast is the table's last row.
void TblStyleCaptureBody(TBLSTYLE* pStyle, WORD wLast, bool fLines, bool fFill);
// The entry flags the row's scan gave (0: nothing in common).
WORD TblStyleCaptureRow(const TBLSTYLE& style, TBLSTYLEROW* pEntry, WORD wRow);
void TblStyleCaptureLastRow(TBLSTYLE* pStyle, WORD wLast);
void TblStyleCaptureColumn(TBLSTYLE* pStyle, WORD wColumn, WORD wLast);
void TblStyleDetectAlternation(TBLSTYLE* pStyle, WORD wLast);
void TblStyleCompleteParts(TBLSTYLE* pStyle, WORD wLast);
// The index of the current table's last row, found by walking its cells (the insertion point
// comes back); 0 outside a table.
[[nodiscard]] WORD TblTableLastRow();
// Whether wRow is described by one of the style's row entries.
[[nodiscard]] bool TblStyleRowInEntries(const TBLSTYLE& style, WORD wRow);
