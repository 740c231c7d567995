// deltableseams.cpp: the stand-in of the delete-table dialog.
#include "tables/deltableseams.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

TBLDELTABLESEAMS g_tblDelTableSeams;

// SEAM: records the run (template 223); on IDOK the choice goes out as TableDeleteTable.
INT_PTR CTableDelTableNewDlg::DoModal()
{
    EngSeamRecord("CTableDelTableNewDlg", 223);
    const INT_PTR nResult = g_tblDelTableSeams.nResult;
    if (nResult == IDOK)
        (void)TokSendIntegers(kCmdTableDeleteTable, {g_tblDelTableSeams.lDelWhat});
    return nResult;
}
