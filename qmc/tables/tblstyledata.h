// tblstyledata.h: a table style as the formatter gives it to each cell: the style record's row
// entries, last-row, first- and last-column parts and body laid out as the formatter's style
// data (format/breaks/tablestyle.h), and the data of the current table's style for the formatter.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct TBLSTYLE;

// The formatter's style data of a style record: the row entries from the style's first row, the
// last row's part (applied on the table's last row), the first and last columns' parts and the
// body's line set and cell attributes. A part's line set gives the outer sides (the inside side
// is never a cell's), its cell attributes the attribute word and the justification, its colours
// the foreground and background fill colour and the line colour.
[[nodiscard]] std::vector<BYTE> TblStyleFormatterData(const TBLSTYLE& style);

// The style data of the current table's style (the table record's style packet), for the
// formatter's table record: false, with null and 0, when the table has no style or its packet
// cannot be read. The bytes stay valid for the run: the data of a style packet is kept once for
// each content it had.
bool TblCurrentStyleData(const BYTE** ppData, DWORD* pcbData);
