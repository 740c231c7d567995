// tblseams.cpp: stand-ins of table services. Each records its call.
#include "tables/tblseams.h"

#include "core/token.h"
#include "engine/seamlog.h"
#include "tables/fmtcmds.h"
#include "tables/tblcreate.h"
#include "tables/tbljoin.h"
#include "tables/tbllines.h"
#include "tables/tblnav.h"
#include "tables/tblrows.h"

void TblCloseEditGroup(WORD wGroup)
{
    switch (wGroup) {
    case 0x100:
        (void)TblRewriteTableCode();
        // A new default line is every cell's: the table is laid out again from its first row,
        // where its record takes the line.
        if (TblTakeDefaultLineChange())
            TblRelayRows(0, 0, WORD(kTblNoCell - 1));
        break;
    case 0x200: {
        // The cells rewritten are laid out again from their items: their attributes show on the
        // page and their justification steers their lines.
        TBLCELLRANGE r{};
        if (TblCommitCellFormat(&r))
            TblRelayRows(WORD(r.iFirstRow), WORD(r.iFirstCol), WORD(r.iLastRow));
        break;
    }
    case 0x300:
    case 0x700:
        // A column's new attribute word is its cells' unless they have their own: the table is
        // laid out again from its first row.
        if (TblCommitColumnFormat())
            TblRelayRows(0, 0, WORD(kTblNoCell - 1));
        break;
    case 0x400: TblApplyPendingRowAttrs(); break;
    case 0x500: TblCommitFloatingNumberType(); break;
    case 0x600: TblCommitLinesAndFills(); break;
    default: break;
    }
}

// SEAM: see tblseams.h.
void TblCommitFloatingNumberType() { EngSeamRecord("TblCommitFloatingNumberType"); }

WORD g_wTblEditorMode = 0;

// SEAM: see tblseams.h.
WORD TblEditorMode()
{
    return g_wTblEditorMode;
}
