// namecellseams.cpp: stand-ins of the current cell's spans and the cells' texts.
#include "tables/namecellseams.h"

TBLNAMECELLSEAMS g_tblNameCellSeams{};

// SEAM: see namecellseams.h.
void TblCurrentCellSpans(BYTE* pbRowSpan, BYTE* pbColumnSpan)
{
    *pbRowSpan = g_tblNameCellSeams.bRowSpan;
    *pbColumnSpan = g_tblNameCellSeams.bColumnSpan;
}

// SEAM: see namecellseams.h.
std::u16string TblCellTextAt(WORD wRow, WORD wColumn)
{
    const auto it = g_tblNameCellSeams.texts.find({wRow, wColumn});
    return it == g_tblNameCellSeams.texts.end() ? std::u16string() : it->second.substr(0, 40);
}
