// namecellseams.h: what the name request reads of the current cell until the table model keeps
// the current cell's record: its spans, and the texts of cells for a series of names.
#pragma once

#include "platform/win/wintypes.h"

#include <map>
#include <string>
#include <utility>

// What the stand-ins answer from; tests set it.
struct TBLNAMECELLSEAMS {
    BYTE bRowSpan = 1;
    BYTE bColumnSpan = 1;
    std::map<std::pair<WORD, WORD>, std::u16string> texts;   // (row, column) -> the cell's text
};
extern TBLNAMECELLSEAMS g_tblNameCellSeams;

// SEAM: the row and column spans of the current cell; the table model will read them from the
// current cell's record (TBLCELL).
void TblCurrentCellSpans(BYTE* pbRowSpan, BYTE* pbColumnSpan);
// SEAM: the text of the cell at (row, column) of the current table, at most 40 characters; the
// table model will read it from the cell's text in the document.
[[nodiscard]] std::u16string TblCellTextAt(WORD wRow, WORD wColumn);
