// tbllinefill.cpp: the table lines and fill sheet's command, shared state and style lists (see
// tbllinefill.h).
#include "dialogs/23/tbllinefill.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/styles/fillstyle.h"
#include "core/errreport.h"
#include "core/token.h"
#include "core/wndhelpers.h"
#include "dialogs/21/qmdialog.h"
#include "dialogs/23/tbllinepages.h"
#include "engine/linestyles.h"
#include "frame/featbar/tablebar.h"
#include "frame/seams.h"
#include "graphics/stylelistseams.h"
#include "platform/afx/propsheet.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/winuser.h"

TBLLINEFILLSTATE g_tblLineFillState{};

namespace {

constexpr int kTlfErrNoText = 3;
// The bar controls the sheet refreshes when it closes: the line lists, whatever cell.
constexpr int kTlfBarRefresh = kFrmBarFillLists | kFrmBarForce;

// A built-in number from a stored counted length (0 or less: minus the number).
LONG NumberOfLength(SHORT nLength, SHORT nLast)
{
    return nLength <= 0 && nLength >= -nLast ? LONG(-nLength) : kTlfStyleNone;
}

}  // namespace

bool DlgTlfFillStyleCombo(HWND hPage, int nCombo, WORD wRow, bool fFixed)
{
    const HWND hCombo = ::GetDlgItem(hPage, nCombo);
    if (hCombo == nullptr || GfxFillStyleListControl(hPage, nCombo, wRow, 0, FALSE) < 0)
        return false;
    if (!fFixed)
        return true;
    LPSTR pszDefault = WresLoadString(kWresModuleLanguage, kIdsTlfDefaultEntry);
    LPSTR pszMixed = WresLoadString(kWresModuleLanguage, kIdsTlfMixedEntry);
    const bool fOk = pszDefault != nullptr && pszMixed != nullptr;
    if (fOk) {
        // Each goes in at the top: the differing entry ends first, the default second.
        for (LPSTR psz : {pszDefault, pszMixed}) {
            const LRESULT i = ::SendMessageA(hCombo, CB_INSERTSTRING, 0, reinterpret_cast<LPARAM>(psz));
            if (i >= 0)
                (void)::SendMessageA(hCombo, CB_SETITEMDATA, WPARAM(i), kTlfDataFixed);
        }
    } else {
        (void)AppErrorSetFatal(kTlfErrNoText);
    }
    WresFreeString(pszDefault);
    WresFreeString(pszMixed);
    return fOk;
}

int DlgTlfEntryOfStyle(HWND hCombo, LONG lStyle, int iFirst)
{
    const int c = hCombo != nullptr ? int(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0)) : 0;
    for (int i = iFirst < 0 ? 0 : iFirst; i < c; ++i)
        if (LONG(::SendMessageA(hCombo, CB_GETITEMDATA, WPARAM(i), 0)) == lStyle)
            return i;
    return -1;
}

LONG DlgTlfStyleOfEntry(HWND hCombo, int iEntry, bool fFixed)
{
    if (fFixed && iEntry == kTlfEntryDefault)
        return kTlfStyleDefault;
    if (iEntry < (fFixed ? kTlfEntryFirstStyle : 0) || hCombo == nullptr ||
        iEntry >= int(::SendMessageA(hCombo, CB_GETCOUNT, 0, 0)))
        return -1;
    return LONG(::SendMessageA(hCombo, CB_GETITEMDATA, WPARAM(iEntry), 0));
}

LONG DlgTlfLineNumber(WORD wPacket)
{
    if (wPacket == 0)
        return kTlfStyleNone;
    const int n = EngLineStyleQueryNumber(wPacket);
    return n == kLineStyleNamedNumber ? kTlfStyleNone : LONG(n);
}

LONG DlgTlfBorderNumber(WORD wPacket)
{
    BORDERDATA* p = wPacket != 0 ? BoxReadBorderStyle(wPacket) : nullptr;
    if (p == nullptr)
        return kTlfStyleNone;
    const LONG l = NumberOfLength(p->name.nLength, kBorderStyleNumberedLast);
    BoxFreeBorderData(p);
    return l;
}

LONG DlgTlfFillNumber(WORD wPacket)
{
    FILLEDIT edit{};
    if (wPacket == 0 || BoxLoadFillStyle(&edit, wPacket) != 0 || edit.pStyle == nullptr) {
        BoxFreeFillStyle(edit.pStyle);
        return kTlfStyleNone;
    }
    const LONG l = NumberOfLength(edit.pStyle->name.nLength, SHORT(-kFillStylePredefinedLast));
    BoxFreeFillStyle(edit.pStyle);
    return l;
}

int TableLineFillDlg(CQMToken* pToken)
{
    TBLLINEFILLSTATE& s = g_tblLineFillState;
    if (s.fRunning != 0)
        return 0;
    s.fRunning = 1;
    // An optional start page: 2 or more opens on the table page (the property bar's table
    // border, fill and default line palettes), anything else on the cell page.
    const UINT iStartPage = pToken != nullptr && pToken->m_cParams >= 1 && pToken->Param(0).GetValue() >= 2 ? 1 : 0;
    LPSTR pszCaption = WresLoadString(kWresModuleLanguage, kIdsTlfCaption);
    {
        const HWND hActive = ::GetActiveWindow();
        // Counted in the modal depth, so the keys typed in the pages' fields stay in the sheet.
        CQMPropSheet sheet(pszCaption != nullptr ? pszCaption : "", hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr,
                           iStartPage);
        CTableLineFillCellPP cell;
        CTableLineFillTablePP table;
        sheet.AddPage(&cell);
        sheet.AddPage(&table);
        (void)sheet.DoModal();
    }
    WresFreeString(pszCaption);
    s.nOwnerKind = 0;
    s.fRunning = 0;
    s.nPageMode = 0;
    AppRefreshDocWindow(FrmCurDocWnd());
    FrmUpdateBarControls(kTlfBarRefresh);
    return 0;
}
