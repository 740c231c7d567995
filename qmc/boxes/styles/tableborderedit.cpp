// tableborderedit.cpp: the table border edit: its begin and end.
#include "boxes/styles/tableborderedit.h"

#include "boxes/attrs/attrhandlers.h"
#include "boxes/attrs/bordercmds.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/styles/tableborder.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "format/breaks/tblstate.h"
#include "tables/altfill.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tbllines.h"
#include "tables/tblnav.h"

namespace {

// The open edit: the table's settings byte as it was when the edit began.
struct TBEDIT {
    bool open = false;
    BYTE savedSettings = 0;
};
TBEDIT g_tbEdit;

}  // namespace

bool BoxTableBorderEditOpen()
{
    return g_tbEdit.open;
}

int TableBorderEditBegin(CQMToken* /*pToken*/)
{
    if (g_tbEdit.open || !TblInTable())
        return 0;
    // Text borders and the table border exclude each other: one edit of their class at a time.
    if (g_eng.pBorderEdit != nullptr && g_eng.bBorderEditKind >= kBdEditPage && g_eng.bBorderEditKind <= kBdEditTable)
        return 0;
    if (BORDEREDIT* pEdit = BoxBeginBorderEditWithStyle(kBdEditTable, g_fmtTbl.packetIds[1]); pEdit != nullptr)
        BoxApplyTableBorderPart(pEdit);   // the changes an earlier edit saved are the edit's own
    else if (BoxBeginBorderEdit(kBdEditTable) == nullptr)
        return 0;
    g_eng.bTableBorderChange = 0;
    g_tbEdit.open = true;
    g_tbEdit.savedSettings = g_tblLayout.bSettings;
    BoxPushAttrHandlers(BoxTableBorderCommand, BoxTableBorderState, BoxTableBorderQuery);
    return 0;
}

int TableBorderEditEnd(CQMToken* pToken)
{
    if (!g_tbEdit.open)
        return 0;
    const bool fSave = pToken != nullptr && pToken->HasParam(0) && pToken->ParamValue(0) == 1;
    TBLLAYOUT& r = g_tblLayout;
    const bool fInTable = TblInTable();
    if (fSave && fInTable) {
        const BYTE bBefore = r.bChange;
        // A border edit still current (no TableBorder ended it) keeps the table's own border.
        if (g_eng.bBorderEditKind == kBdEditTable && g_eng.pBorderEdit != nullptr &&
            (r.bSettings & kTblFollowBorder) == 0 && g_eng.pBorderEdit->wStyleId != 0)
            r.bChange |= kTblChangedBorder;
        // The table's fills as the edit ends with them: a fill or second fill of its own (not
        // following the style) that names a style is the table's.
        WORD wFill = 0;
        BYTE abColours[8]{};
        bool fOwn = false;
        if ((r.bSettings & kTblFollowFill) == 0 && TblFillForBlock(false, &wFill, abColours, &fOwn) && wFill != 0)
            r.bChange |= kTblChangedFill;
        WORD wSecond = 0;
        if ((r.bSettings & kTblFollowSecondFill) == 0 && TblFillForBlock(true, &wSecond, abColours, &fOwn) && wSecond != 0)
            r.bChange |= kTblChangedSecondFill;
        if ((r.bSettings & kTblFollowAlternation) == 0 && (r.bSettings & kTblAltKindMask) != 0)
            r.bChange |= kTblChangedAlternation;
        // The change byte is the definition's: written again when the end changed it (the
        // commands inside the edit wrote theirs), or with the border part the border and fill
        // family's commands changed (the format block's writer takes the edit still open); a
        // changed border lays the table out again and draws it.
        const bool fBorderChanged = g_eng.bBorderEditKind == kBdEditTable && g_eng.pBorderEdit != nullptr &&
                                    (g_eng.bTableBorderChange & kTableBorderChanged) != 0;
        if (r.bChange != bBefore || fBorderChanged)
            (void)TblRewriteTableCode();
        if (fBorderChanged)
            TblRelayWholeTable();
    } else if (fInTable) {
        r.bSettings = g_tbEdit.savedSettings;
    }
    BoxPopAttrHandlers(BoxTableBorderCommand, BoxTableBorderState, BoxTableBorderQuery);
    if (g_eng.bBorderEditKind == kBdEditTable)
        BoxEndBorderEdit(kBdEditTable);
    g_eng.bTableBorderChange = 0;
    g_tbEdit = TBEDIT{};
    return 0;
}
