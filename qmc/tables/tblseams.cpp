// tblseams.cpp: stand-ins of table services. Each records its call.
#include "tables/tblseams.h"

#include "core/token.h"
#include "engine/seamlog.h"

// SEAM: records which closing routine runs (0x700 as 0x300, their shared routine); the table
// work will finish the group's edit.
void TblCloseEditGroup(WORD wGroup)
{
    EngSeamRecord("TblCloseEditGroup", wGroup == 0x700 ? 0x300 : wGroup);
}

// SEAM: records the call; the property bar will show the table state.
void TblUpdatePropertyBarState(int nMode)
{
    EngSeamRecord("TblUpdatePropertyBarState", nMode);
}

// SEAM: records the corner; the selection will be extended to it.
void TblGotoCell(int nCorner)
{
    EngSeamRecord("TblGotoCell", nCorner);
}

// SEAM: records the call; the cut/copy table dialog will run.
void TblCutCopyDialog(BOOL fCut)
{
    EngSeamRecord("TblCutCopyDialog", fCut);
}

// SEAM: records the call; the delete-table dialog will run.
void TblDeleteTableDialog()
{
    EngSeamRecord("TblDeleteTableDialog");
}

// SEAM: records the call; the delete-range dialog will run.
void TblDeleteRangeDialog()
{
    EngSeamRecord("TblDeleteRangeDialog");
}

WORD g_wTblEditorMode = 0;

// SEAM: see tblseams.h.
WORD TblEditorMode()
{
    return g_wTblEditorMode;
}

// SEAM: see tblseams.h.
void TblApplyTokenToCells(CQMToken* pToken)
{
    EngSeamRecord("TblApplyTokenToCells", pToken != nullptr ? pToken->m_wNumber : -1);
}

// SEAM: see tblseams.h.
void TableDeleteBlock(CQMToken* pToken)
{
    EngSeamRecord("TableDeleteBlock", pToken != nullptr ? pToken->m_wNumber : -1);
}

// SEAM: see tblseams.h.
void TblApplyNewTableDefaults()
{
    EngSeamRecord("TblApplyNewTableDefaults");
}
