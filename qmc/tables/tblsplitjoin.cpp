// tblsplitjoin.cpp: ending the row joins below a row (see tblsplitjoin.h).
#include "tables/tblsplitjoin.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/editedcell.h"
#include "tables/tablemodel.h"
#include "tables/tblinsdel.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <vector>

namespace {

// The current cell's span item written anew: bColSpan with its covered bit, and bRowSpan.
void SjWriteSpans(BYTE bColSpan, BYTE bRowSpan)
{
    (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, bColSpan, bRowSpan, 0, nullptr);
}

}  // namespace

void TblEndRowJoinsBelow(WORD wRow)
{
    if (!TblInTable())
        return;
    const TBLNOTEHOLD hold;
    const std::vector<TBLGRIDCELL> cells = TblScanGrid();
    const BYTE hBack = EngMarkSave();
    for (const TBLGRIDCELL& c : cells) {
        if (c.wRow != wRow || c.fCovered || c.bRowSpan <= 1)
            continue;
        // The position below first: its code becomes the owner of what stays joined further down.
        const bool fBelow = std::any_of(cells.begin(), cells.end(), [&](const TBLGRIDCELL& b) {
            return b.wRow == wRow + 1 && b.wColumn == c.wColumn && b.fCovered;
        });
        if (fBelow && TblGotoCellStartAt(WORD(wRow + 1), c.wColumn))
            SjWriteSpans(c.bColSpan, BYTE(c.bRowSpan - 1));
        if (TblGotoCellStartAt(wRow, c.wColumn))
            SjWriteSpans(c.bColSpan, 1);
    }
    EngMarkReturn(hBack);
}
