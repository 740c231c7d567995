// barstate.cpp: the bars' table state as the insertion point moves (see barstate.h).
#include "tables/barstate.h"

#include "engine/engstate.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"
#include "tables/ui/formulabar.h"
#include "docwnd/uphooks.h"
#include "engine/enghooks.h"

// Brings the bars up to date when the insertion point's table state differs from the state last
// kept in g_tblBarState. TblUpdatePropertyBarState first runs BsFormulaBar, which may end the
// call, then compares table bits, text column, table, cell and selection, and calls the window
// hooks on a difference.
TBLBARHOOKS g_tblBarHooks{};
TBLBARSTATE g_tblBarState{};

namespace {

constexpr BYTE kBsTableBits = kEngTableIn | kEngTableFloatingCell;

// The formula bar's part: refreshed while it is the shown bar; answers true when the call ends
// there (a skip was asked for).
bool BsFormulaBar(HWND hWnd, int nHow)
{
    TBLBARSTATE& s = g_tblBarState;
    const TBLBARHOOKS& h = g_tblBarHooks;
    const WORD wBar = h.pfnFirstFeatureBar != nullptr ? h.pfnFirstFeatureBar(hWnd) : WORD(0);
    if (wBar != kTblFormulaBarId) {
        s.pFormulaBar = nullptr;
        return false;
    }
    const void* pBar = h.pfnFormulaBar != nullptr ? h.pfnFormulaBar() : nullptr;
    // The moved flag belongs to one bar, so a different bar pointer drops it.
    if (pBar != s.pFormulaBar) {
        s.bState &= BYTE(~kTblBarFormulaMoved);
        s.pFormulaBar = pBar;
    }
    if (EngCallHook(g_wndUpHooks.pfnFrmTableToolsDialogOpen, FALSE) != FALSE)
        return false;
    // The skip works once: it is cleared here, and the caller returns before its comparison, so
    // the kept state stays old and the next call still finds the change.
    if ((s.bState & kTblBarSkipFormula) != 0) {
        s.bState &= BYTE(~kTblBarSkipFormula);
        return true;
    }
    // s.bTableBits still holds the previous call's bits. On leaving a table bNow is 0 but the old
    // bits are not, which gives the formula bar one last refresh.
    const BYTE bNow = BYTE(g_eng.doc.bTableState & kBsTableBits);
    if (bNow != 0 || s.bTableBits != 0)
        TblUpdateFormulaBar(nHow);
    return false;
}

}  // namespace

BOOL TblFormulaBarShown()
{
    const TBLBARHOOKS& h = g_tblBarHooks;
    const HWND hWnd = EngCallHook(g_engHooks.pfnCurDocWnd, nullptr);
    if (hWnd == nullptr || h.pfnFirstFeatureBar == nullptr)
        return FALSE;
    return h.pfnFirstFeatureBar(hWnd) == kTblFormulaBarId ? TRUE : FALSE;
}

int TblUpdatePropertyBarState(int nHow)
{
    const HWND hWnd = EngCallHook(g_engHooks.pfnCurDocWnd, nullptr);
    if (hWnd == nullptr)
        return 0;
    if (BsFormulaBar(hWnd, nHow))
        return 1;
    TBLBARSTATE& s = g_tblBarState;
    const BYTE bBits = BYTE(g_eng.doc.bTableState & kBsTableBits);
    const BYTE bTextColumn = BYTE(g_fmt.iColumn);
    const WORD wTable = (bBits & kEngTableIn) != 0 ? g_fmtTbl.packetIds[0] : WORD(0);
    const WORD wRow = (bBits & kEngTableIn) != 0 ? TblCurrentRow() : kTblNoCell;
    const WORD wColumn = (bBits & kEngTableIn) != 0 ? TblCurrentColumn() : kTblNoCell;
    const WORD wSelection = g_eng.doc.wSelection;
    int nFlags = 0;
    bool fChanged = false;
    if (bBits != s.bTableBits || bTextColumn != s.bTextColumn || wTable != s.wTable) {
        // Only entering or leaving a table sets this flag; going straight from one table to
        // another counts as a change without it.
        if (((bBits ^ s.bTableBits) & kEngTableIn) != 0)
            nFlags |= kTblBarTableChanged;
        s.bTableBits = bBits;
        s.bTextColumn = bTextColumn;
        fChanged = true;
    }
    // wTable needs no test here, since a different table has already set fChanged.
    if (!fChanged && wRow == s.wRow && wColumn == s.wColumn && wSelection == s.wSelection)
        return 1;
    EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hWnd);
    EngCallHook(g_wndUpHooks.pfnUpdateBarControls, nFlags | kTblBarAlways);
    s.wColumn = wColumn;
    s.wRow = wRow;
    s.wTable = wTable;
    s.wSelection = wSelection;
    return 1;
}
