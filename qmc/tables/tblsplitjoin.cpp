// tblsplitjoin.cpp: ending the row joins below a row (see tblsplitjoin.h).
#include "tables/tblsplitjoin.h"

#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/cellgoto.h"
#include "format/handlers/codeattrs.h"
#include "tables/editedcell.h"
#include "tables/tablemodel.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <vector>

namespace {

constexpr BYTE kSjSpanMask = 0x7F;
constexpr BYTE kSjItemSpans = 0x85;          // a cell start's span item

// To the start of the cell at (row, column), the cursor after its start code.
bool SjGotoCellStart(WORD wRow, WORD wColumn)
{
    if (TblGotoCell(wRow, wColumn) != 0 || !TblInTable() || TblCurrentRow() != wRow)
        return false;
    FmtGotoCellStart();
    return TblCurrentRow() == wRow;
}

// The current cell's span item written anew: bColSpan with its covered bit, and bRowSpan.
void SjWriteSpans(BYTE bColSpan, BYTE bRowSpan)
{
    (void)TblWriteCellItems(TBLCELL{}, kTblItemsSpans, bColSpan, bRowSpan, 0, nullptr);
}

// The spans of the current cell as its start code carries them (item 0x85: column span with the
// covered bit, row span); 1 and 1 without the item. The insertion point goes to the cell's start.
// The code is read rather than the formatter's record of the cell, which a step back into the
// cell does not bring up to date.
void SjReadSpans(BYTE* pbColSpan, BYTE* pbRowSpan)
{
    *pbColSpan = *pbRowSpan = 1;
    FmtGotoCellStart();
    FMTCODEATTRS a{};
    if (!FmtReadCodeAttrs(&a))
        return;
    if (const FMTCODEITEM* p = FmtFindCodeAttr(a, kSjItemSpans); p != nullptr && p->bytes.size() >= 4) {
        *pbColSpan = p->bytes[1];
        *pbRowSpan = p->bytes[2];
    }
}

// One position of the current table as a walk from its first cell meets it.
struct SJCELL {
    WORD wRow, wColumn;
    BYTE bColSpan;     // columns covered, without the covered bit
    BYTE bRowSpan;     // rows covered
    bool fCovered;     // covered by a cell joined from above (column-span bit 0x80)
};

// Every position of the current table, row by row; empty outside a table. The insertion point
// comes back.
std::vector<SJCELL> SjScan()
{
    std::vector<SJCELL> cells;
    if (!TblInTable())
        return cells;
    const BYTE hBack = EngMarkSave();
    if (TblGotoCell(0, 0) == 0 && TblInTable()) {
        for (;;) {
            const WORD wRow = TblCurrentRow(), wColumn = TblCurrentColumn();
            if (wRow == kTblNoCell || wColumn == kTblNoCell)
                break;
            BYTE bColSpan = 1, bRowSpan = 1;
            SjReadSpans(&bColSpan, &bRowSpan);
            const BYTE bSpan = BYTE(bColSpan & kSjSpanMask);
            cells.push_back({wRow, wColumn, BYTE(bSpan == 0 ? 1 : bSpan), BYTE(bRowSpan == 0 ? 1 : bRowSpan),
                             (bColSpan & kFmtSpanFlag) != 0});
            if (TblNextCell() != 0 || !TblInTable())
                break;
        }
    }
    EngMarkReturn(hBack);
    return cells;
}

}  // namespace

void TblEndRowJoinsBelow(WORD wRow)
{
    if (!TblInTable())
        return;
    const TBLNOTEHOLD hold;
    const std::vector<SJCELL> cells = SjScan();
    const BYTE hBack = EngMarkSave();
    for (const SJCELL& c : cells) {
        if (c.wRow != wRow || c.fCovered || c.bRowSpan <= 1)
            continue;
        // The position below first: its code becomes the owner of what stays joined further down.
        const bool fBelow = std::any_of(cells.begin(), cells.end(), [&](const SJCELL& b) {
            return b.wRow == wRow + 1 && b.wColumn == c.wColumn && b.fCovered;
        });
        if (fBelow && SjGotoCellStart(WORD(wRow + 1), c.wColumn) && TblCurrentColumn() == c.wColumn)
            SjWriteSpans(c.bColSpan, BYTE(c.bRowSpan - 1));
        if (SjGotoCellStart(wRow, c.wColumn) && TblCurrentColumn() == c.wColumn)
            SjWriteSpans(c.bColSpan, 1);
    }
    EngMarkReturn(hBack);
}
