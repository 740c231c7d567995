// wincommands.cpp: the window layer's small command handlers: shipping macros, the default
// repeat value, dialog launchers, columns, select-by, the SGML layer switch and the watchdog.
#include "core/wincommands.h"

#include "frame/appbar/statusarea.h"
#include "cmdnumbers.h"
#include "commands/selection.h"
#include "core/app.h"
#include "core/appstate.h"
#include "core/errreport.h"
#include "core/exec.h"
#include "core/regkey.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "dialogs/21/runseams.h"
#include "dialogs/23/runseams.h"
#include "dialogs/24/runseams.h"
#include "engine/engstate.h"
#include "engine/numbering.h"
#include "engine/stepping.h"
#include "engine/tokenparam.h"
#include "format/cmdseams.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/interp/services.h"
#include "objects/ifaceseams.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/msgbox.h"
#include "platform/win/registry.h"
#include "platform/win/winerror.h"
#include "platform/win/winuser.h"
#include "sgml/layerseams.h"

#include <iterator>
#include <vector>

VWCMDSTATE g_vwCmd{};

namespace {

inline constexpr int kFatalSgmlNoMemory = 9;

struct SHIPPINGMACRO {
    WORD wNumber;
    const char* pszFile;       // null: the entry sends wDialog instead
    WORD wDialog;              // 0: nothing happens
};

const SHIPPINGMACRO kShippingMacros[] = {
    {0x84A1, "linenum.qxm", 0},  {0x84A2, "allfonts.qxm", 0}, {0x84A3, nullptr, kCmdPageNumberingDlg},
    {0x84A4, "dropcap.qxm", 0},  {0x84A5, "watermrk.qxm", 0}, {0x84A6, nullptr, kCmdPageBorderDlg},
    {0x84A7, "parabrk.qxm", 0},  {0x84A8, "fontup.qxm", 0},   {0x84A9, "fontdn.qxm", 0},
    {0x84AA, "reverse.qxm", 0},  {0x84AB, "filestmp.qxm", 0}, {0x84AC, "endfoot.qxm", 0},
    {0x84AD, "footend.qxm", 0},  {0x84AE, "capital.qxm", 0},  {0x84AF, "adrs2mrg.qxm", 0},
    {0x84B0, "abbrev.qxm", 0},   {0x84B1, "expndall.qxm", 0}, {0x84B2, "closeall.qxm", 0},
    {0x84B3, "saveall.qxm", 0},  {0x84B4, "readclp.qxm", 0},  {0x84B5, "readfile.qxm", 0},
    {0x84B6, "readsel.qxm", 0},  {0x84B7, "clipbrd.qxm", 0},  {0x84B8, "gotodos.qxm", 0},
    {0x84B9, "pleading.qxm", 0}, {0x84C5, "mcvtwin.qxm", 0},  {0x84C6, nullptr, 0},
    {0x84CE, "fontup1.qxm", 0},  {0x84CF, "fontdn1.qxm", 0},  {0x8545, "checkbox.qxm", 0},
    {0x8548, "savetoa.qxm", 0},
};

const SHIPPINGMACRO* ShippingEntry(WORD wNumber)
{
    for (const SHIPPINGMACRO& e : kShippingMacros) {
        if (e.wNumber == wNumber)
            return &e;
    }
    return nullptr;
}

int WinSendPlain(WORD wNumber)
{
    CQMToken tok(wNumber);
    return tok.Send();
}

// Sends a command with one integer between the status notices; answers its result.
int WinSendNotified(WORD wNumber, LONG lValue)
{
    EngStatusNotifyA();
    CQMToken tok(wNumber);
    int nResult = kTokFailed;
    if (tok.SetParamCount(1) != 0 && tok.SetParamInteger(0, lValue) != 0)
        nResult = tok.Send();
    EngStatusNotifyB();
    return nResult;
}

// PosPage with the number in the cell the unit type names (page, its second form, chapter,
// volume), the other three 0.
void WinSendPosPage(int nUnit, LONG lNumber)
{
    static const UINT kCellOfUnit[] = {2, 3, 1, 0};
    CQMToken tok(kCmdPosPage);
    if (tok.SetParamCount(4) == 0)
        return;
    for (UINT i = 0; i < 4; ++i)
        (void)tok.SetParamInteger(i, 0);
    (void)tok.SetParamInteger(kCellOfUnit[nUnit & 3], lNumber);
    (void)tok.Send();
}

// Leaves SGML mode, lowering the count when the document was in it.
void SgmlLeaveMode()
{
    if (!SgcDocSgmlMode())
        return;
    SgcSetDocSgmlMode(FALSE);
    if (g_vwCmd.cSgmlDocs > 0)
        --g_vwCmd.cSgmlDocs;
}

void WatchdogUninstall(HWND hWnd)
{
    (void)KillTimer(hWnd, kVwWatchdogTimer);
    (void)SetWindowLongPtrA(hWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_vwCmd.pfnWatchdogOld));
    g_vwCmd.pfnWatchdogOld = nullptr;
    g_vwCmd.hWndWatchdog = nullptr;
}

}  // namespace

namespace {

// The built-in counter (engine/numbering.h) that numbers a select-by unit: the chapter (unit 2)
// or the volume (unit 3).
constexpr UINT kSelectChapterCounter = 4;
constexpr UINT kSelectVolumeCounter = 5;

// The levels of the unit's counter as the formatter has set them at the cursor; empty when the
// counter has no levels.
std::vector<WORD> UnitCounterValues(int nUnit)
{
    WORD* pw = nullptr;
    if (EngCounterLevels(nUnit == 2 ? kSelectChapterCounter : kSelectVolumeCounter, &pw) != 0 || pw == nullptr)
        return {};
    return std::vector<WORD>(pw + 1, pw + 1 + pw[0]);
}

// Walks with formatting, character run by character run and code by code, back to the unit's
// start or forward to its end while the unit's counter keeps its value. The code that changes
// the counter (a number-set code of the next or the previous unit) is stepped back over, so the
// cursor stays inside the unit: after the code that starts it, before the code that ends it.
void WalkWhileCounterKeeps(int nUnit, bool bForward)
{
    const std::vector<WORD> values = UnitCounterValues(nUnit);
    for (;;) {
        if (bForward) {
            if (FmtAdvanceCharRun() == 0)
                continue;
            if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
                return;   // the end of the text ends the unit
            if (UnitCounterValues(nUnit) != values) {
                (void)FmtCodeRetreat();
                return;
            }
        } else {
            if (EngSkipBackChars() == 0)
                continue;
            if (FmtCodeRetreat() == 0 && g_eng.bAtEnd != 0)
                return;   // the top of the text starts the unit
            if (UnitCounterValues(nUnit) != values) {
                (void)FmtCodeAdvance();
                return;
            }
        }
    }
}

}  // namespace

void VwMoveToUnitEdge(int nUnit, bool bEnd)
{
    if (g_eng.pText == nullptr)
        return;   // no current document: nothing to walk
    if (nUnit <= 1) {
        if (bEnd)
            (void)FmtAdvanceLines();
        else
            (void)FmtBackToPageTop();
    } else {
        WalkWhileCounterKeeps(nUnit, bEnd);
    }
    // The line at the new place is refreshed: the insertion marker follows the cursor and the
    // caret and the selection's change are drawn there.
    (void)FmtRefreshAtCursor(0);
}

const char* VwShippingMacroFile(WORD wNumber)
{
    const SHIPPINGMACRO* e = ShippingEntry(wNumber);
    return e != nullptr ? e->pszFile : nullptr;
}

int VwShippingMacro(CQMToken* pToken)
{
    const SHIPPINGMACRO* e = ShippingEntry(pToken->m_wNumber);
    if (e == nullptr)
        return 0;
    if (e->pszFile == nullptr)
        return e->wDialog != 0 ? WinSendPlain(e->wDialog) : 0;
    EngStatusNotifyA();
    CQMToken play(kCmdMacroFilePlay);
    play.SetInternal(pToken->m_dwOrigin);
    int nResult = kTokFailed;
    QMFNAME name{kQmfnAnsi, const_cast<char*>(e->pszFile), nullptr};
    if (play.SetParamCount(1) != 0 && play.SetParamFileName(0, &name) != 0)
        nResult = play.Send();
    EngStatusNotifyB();
    return nResult;
}

int VwRepeatSet(CQMToken* pToken)
{
    if (pToken->m_cParams != 1 || !pToken->IsParamTypeU(0))
        return kTokFailed;
    CSysRegKey key(kVwRepeatKey, kVwRepeatKeyAccess);
    if (!key.IsOpen())
        return kTokFailed;
    const WORD wValue = WORD(pToken->ParamValue(0));
    const BYTE ab[2] = {BYTE(wValue), BYTE(wValue >> 8)};
    if (key.SetValue(kVwRepeatValueName, REG_BINARY, ab, sizeof ab, FALSE, FALSE) != ERROR_SUCCESS)
        return kTokFailed;
    g_wAppRepeatDefault = wValue;
    return 0;
}

int VwRepeatDlg(CQMToken* /*pToken*/)
{
    CRepeatValueDlg dlg;
    (void)dlg.DoModal();
    return 1;
}

int VwSortDlg(CQMToken* /*pToken*/)
{
    CSortOptionsDialog dlg;
    (void)dlg.DoModal();
    return 1;
}

int VwColumnDefineDlg(CQMToken* /*pToken*/)
{
    CColumnsDlg dlg;
    (void)dlg.DoModal();
    return 1;
}

int VwColumnsOn(CQMToken* /*pToken*/)
{
    if (g_eng.doc.bColumns != 0)
        return 0;
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvColumnDefine, nullptr, 0, &cCells);
    if (pCells == nullptr)
        cCells = 0;
    CQMToken tok(kCmdColumnsDefinition);
    if (tok.SetParamCount(UINT(cCells)) != 0) {
        for (int i = 0; i < cCells; ++i)
            (void)tok.SetParamFromCell(UINT(i), pCells[i]);
        (void)tok.Send();
    }
    (void)EngParamArrayFree(pCells);
    return 0;
}

int VwSelectBy(CQMToken* /*pToken*/)
{
    CSelectDlg dlg;
    if (dlg.DoModal() != IDOK || dlg.m_nKind == 0)
        return 0;
    if (dlg.m_nKind == 3) {
        (void)WinSendPlain(kCmdSelectAll);
        return 0;
    }
    const int nUnit = dlg.m_nUnit & 3;
    WinSendPosPage(nUnit, dlg.m_lFirst);
    VwMoveToUnitEdge(nUnit, /*bEnd=*/false);
    CmdSelectOn(1, 0);
    if (dlg.m_nKind == 2)
        WinSendPosPage(nUnit, dlg.m_lSecond);
    VwMoveToUnitEdge(nUnit, /*bEnd=*/true);
    return 0;
}

void* EdtLoadSgmlLayer()
{
    if (!g_vwCmd.fSgmlLoaded) {
        const DWORD dwError = SgcLayerStart();
        if (dwError == 0) {
            g_vwCmd.fSgmlLoaded = TRUE;
            g_vwCmd.pSgmlLayer = SgcLayerObject();
        } else if (dwError == ERROR_NOT_ENOUGH_MEMORY) {
            (void)AppErrorSetFatal(kFatalSgmlNoMemory);
        }
    }
    if (g_vwCmd.fSgmlLoaded)
        return g_vwCmd.pSgmlLayer;
    SgmlLeaveMode();
    g_vwCmd.fSgmlLoaded = FALSE;
    g_vwCmd.pSgmlLayer = nullptr;
    return nullptr;
}

void VwSgmlEnterMode()
{
    if (SgcDocSgmlMode())
        return;
    ++g_vwCmd.cSgmlDocs;
    SgcSetDocSgmlMode(TRUE);
    (void)WinSendNotified(kCmdShowSGMLTree, 2);
}

int VwSgmlLayerOn(CQMToken* /*pToken*/)
{
    if (g_vwCmd.pSgmlLayer != nullptr && SgcDocSgmlMode())
        return 0;
    if (EdtLoadSgmlLayer() == nullptr)
        return kTokFailed;
    VwSgmlEnterMode();
    return 0;
}

int VwSgmlLayerOff(CQMToken* /*pToken*/)
{
    if (g_vwCmd.fSgmlLoaded)
        SgmlLeaveMode();
    return 0;
}

int VwSgmlStyleState(WORD wNumber)
{
    switch (wNumber) {
    case kCmdStyleType:
    case kCmdStyleEnterKeySetting:
    case kCmdStyleLinkTo:
    case kCmdStyleEditEnd:
        break;
    default:
        return 0;
    }
    if (EdtLoadSgmlLayer() == nullptr)
        return 1;
    return SgcStyleAvailability();
}

void VwSgmlBarRefresh()
{
    DspRefreshStatusBox(kStatusBoxLgcName);
}

void VwWatchdogArm()
{
    if (g_vwCmd.hWndWatchdog != nullptr) {
        (void)KillTimer(g_vwCmd.hWndWatchdog, kVwWatchdogTimer);
        return;
    }
    if (g_hWndMain == nullptr || !ObjInterfaceModeOn() || !ObjInterfaceWantsWatchdog())
        return;
    g_vwCmd.hWndWatchdog = g_hWndMain;
    g_vwCmd.pfnWatchdogOld = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(g_hWndMain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&VwWatchdogProc)));
}

void VwWatchdogStart()
{
    if (g_vwCmd.hWndWatchdog != nullptr)
        (void)SetTimer(g_vwCmd.hWndWatchdog, kVwWatchdogTimer, kVwWatchdogMs, nullptr);
}

LRESULT CALLBACK VwWatchdogProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    const WNDPROC pfnOld = g_vwCmd.pfnWatchdogOld;
    if (pfnOld == nullptr)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    if (!ObjInterfaceModeOn()) {
        WatchdogUninstall(hWnd);
        return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
    }
    if (uMsg == WM_TIMER && wParam == kVwWatchdogTimer) {
        (void)KillTimer(hWnd, kVwWatchdogTimer);
        (void)WinSendPlain(kCmdExitQuillmarkInterface);
        return 0;
    }
    return CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
}
