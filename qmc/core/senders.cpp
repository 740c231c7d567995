// senders.cpp: start-up's and idle's command senders and the small handlers.
#include "core/senders.h"

#include "bars/loopseams.h"
#include "bars/docbuttons.h"
#include "core/wndhelpers.h"
#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "core/appstate.h"
#include "core/cmdline.h"
#include "core/dispatch.h"
#include "core/exitsettings.h"
#include "core/idleseams.h"
#include "core/prefcommands.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "docwnd/loopseams.h"
#include "docwnd/wndstate.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "tables/recalc.h"
#include "frame/seams.h"
#include "objects/shellseams.h"
#include "platform/maker/qmid/usertheta.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/sysinfo.h"
#include "print/jobclient.h"

#include <algorithm>
#include <new>

namespace {

void SendWithInteger(WORD wCommand, LONG lValue)
{
    CQMToken tok(wCommand);
    tok.SetParamCount(1);
    tok.SetParamInteger(0, lValue);
    tok.Send();
}
}   // namespace

// The cheap tests come first and each can only answer FALSE, so the registry is opened only when
// neither the workspace setting, a switch nor a file argument has ruled the dialog out.
BOOL AppShowNewDialogAtStartup()
{
    const WORD wSave = g_appExitSettings.wSaveWorkspace;
    if (wSave == kSaveWorkspaceAlways || wSave == kSaveWorkspaceAsk)
        return FALSE;
    for (const char* pszSwitch : {"ddeex", "m", "mt", "Embedding", "smin", "t", "bk", "wi", "newdoc"}) {
        if (AppSwitchGiven(pszSwitch))
            return FALSE;
    }
    if (g_fAppFileArgument)
        return FALSE;
    CSysRegKey key(kAppFileNewKey, kSysRegDefaultAccess);
    if (!key.IsOpen())
        return FALSE;
    DWORD dwShow = 0;
    SysRegReadDword(key, "Show at Startup", 0, &dwShow, FALSE);
    return dwShow != 0;
}

void AppApplyDisplayDefaults()
{
    EngStatusNotifyA();
    const APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    // Only three settings lead to a command: guides that are on, default view 2 and graphics that
    // are off. With other values nothing is sent and the document keeps what it has.
    if (d.fTableGridlines != 0)
        SendWithInteger(kCmdTableGuides, 1);
    if (d.wDefaultView == 2) {
        CQMToken tok(kCmdViewTwoPage);
        tok.Send();
    }
    if (d.fGraphics == 0)
        SendWithInteger(kCmdShowBoxes, 0);
    EngStatusNotifyB();
    g_appIdleRequests.fDisplayDefaults = FALSE;
}

int VwFlushTypedChars()
{
    VWWNDSTATE& w = g_vwWnd;
    // The cut bounds the terminator's index below: c is at most kVwTypeAheadMax, so awTypeAhead
    // needs one element more than that maximum.
    const int c = std::min<int>(w.cTypeAhead, kVwTypeAheadMax);
    // The count is cleared before the send, so a flush that is reached again from within Send
    // finds nothing waiting and cannot send the same characters twice.
    w.cTypeAhead = 0;
    if (c <= 0)
        return 0;
    w.awTypeAhead[c] = 0;
    CQMToken tok(kCmdKeyType);
    tok.SetInternal(kTokOriginUser);
    tok.SetParamCount(1);
    tok.SetParamString(0, w.awTypeAhead);
    // The selection must come before Send, so that the active document is the current one when the
    // typed characters are carried out.
    if (g_eng.hDocActive != nullptr)
        EngSelectDocument(g_eng.hDocActive);
    g_eng.cTypedStats += static_cast<DWORD>(c);
    tok.Send();
    return c;
}

int EngSetOptionLevel(CQMToken* pToken)
{
    BYTE& b = g_bTblFormulaFlags;
    // A missing token or parameter becomes -1 and, like any unknown level, changes nothing.
    // Starting from flags 0x06, level 0 leaves 0x04, level 1 leaves 0x02 and level 2 keeps 0x06.
    switch (pToken != nullptr && pToken->HasParam(0) ? pToken->GetParamShort(0) : -1) {
    case 0: b &= static_cast<BYTE>(~kTblCalcAutomatic); break;
    case 1: b = static_cast<BYTE>((b | kTblCalcAutomatic) & ~kTblCalcWholeDocument); break;
    case 2: b |= static_cast<BYTE>(kTblCalcAutomatic | kTblCalcWholeDocument); break;
    default: break;
    }
    return 0;
}

int TableAutoCalc(CQMToken* pToken)
{
    // The option goes to the document as product command 0x0309; the setting follows it.
    constexpr WORD kOptionLevel = 0x0309;
    CQMToken tok(kOptionLevel);
    if (pToken != nullptr && pToken->m_cParams != 0) {
        if (tok.SetParamCount(pToken->m_cParams) == 0)
            return kTokFailed;
        (void)tok.CopyParams(0, *pToken, 0, pToken->m_cParams, 0);
    }
    const int n = tok.Send();
    // The setting follows only a send that answered 0 and a State that was really given, so a
    // refused or empty command leaves the stored setting as it was.
    if (n == 0 && pToken != nullptr && pToken->HasParam(0)) {
        g_appTableSettings.bAutoCalc = BYTE(pToken->GetParamShort(0));
        g_cmdSettingFlags.fTables = 1;
        (void)CmdSaveSettings();
    }
    return n;
}

int RepeatValue(CQMToken* pToken)
{
    g_tokDispatch.wRepeatPending = pToken != nullptr && pToken->HasParam(0)
                                       ? static_cast<WORD>(pToken->GetParamShort(0))
                                       : g_wAppRepeatDefault;
    return 0;
}

int TableCreateDlg(CQMToken* /*pToken*/)
{
    // The selection is read only with a current document; without one the new-table dialog is
    // chosen.
    const bool bSelection = g_eng.pDocCur != nullptr ? g_eng.doc.wSelection != 0 : false;
    CQMToken tok(bSelection ? kCmdTableConvertDlg : kCmdTableCreateNewDlg);
    tok.Send();
    return 0;
}

UAPLACEMENT* g_pAppAssistantPlacement;
BOOL g_fAppAssistantPending;

namespace {

// One side of the fit: the extent cut to the area's and the start moved inside it.
void SndFitSpan(LONG* plStart, LONG* plEnd, LONG lAreaStart, LONG lAreaEnd)
{
    // Cutting the extent first ensures that one move is enough. In an area from 0 to 100, the span
    // 90 to 130 keeps its extent 40 and becomes 60 to 100; the span -20 to 130 is cut to 100 and
    // becomes 0 to 100.
    const LONG lExtent = std::min(*plEnd - *plStart, lAreaEnd - lAreaStart);
    if (*plStart + lExtent > lAreaEnd)
        *plStart = lAreaEnd - lExtent;
    else if (*plStart < lAreaStart)
        *plStart = lAreaStart;
    *plEnd = *plStart + lExtent;
}

}   // namespace

void AppFitRectIntoArea(RECT* pRect, const RECT& rcArea)
{
    SndFitSpan(&pRect->left, &pRect->right, rcArea.left, rcArea.right);
    SndFitSpan(&pRect->top, &pRect->bottom, rcArea.top, rcArea.bottom);
}

void AppLoadAssistantPlacement(UAPLACEMENT* pPlacement)
{
    pPlacement->Load();
}

UAPLACEMENT* AppNewAssistantPlacement()
{
    auto* pPlacement = new (std::nothrow) UAPLACEMENT(kAppAssistantKey, kAppAssistantValue, kAppAssistantNoSide);
    if (pPlacement == nullptr)
        return nullptr;
    pPlacement->Load();
    return pPlacement;
}

void AppFreeAssistantPlacement()
{
    delete g_pAppAssistantPlacement;
    g_pAppAssistantPlacement = nullptr;
}

void AppStartAssistantPanel()
{
    g_fAppAssistantPending = FALSE;
    // The old placement goes first because its deletion writes the record that the new one then
    // loads; in the other order the new placement would start from older values.
    AppFreeAssistantPlacement();
    g_pAppAssistantPlacement = AppNewAssistantPlacement();
    if (g_pAppAssistantPlacement == nullptr || g_pAppAssistantPlacement->open == 0)
        return;
    // An embedding start postpones only the command. The placement is already loaded, and the
    // pending flag remembers that the panel was open.
    if (g_fAppEmbeddingStart) {
        g_fAppAssistantPending = TRUE;
        return;
    }
    CQMToken tok(kCmdOmniguide);
    tok.Send();
}

void AppRunStartupMacroSwitches()
{
    if (AppSwitchGiven("m")) {
        if (const LPCSTR pszFile = AppSwitchValue("m"); pszFile != nullptr && *pszFile != '\0') {
            // The record only points at the switch's text, so it has to stay in scope until Send
            // returns.
            QMFNAME name{kQmfnAnsi, const_cast<char*>(pszFile), nullptr};
            CQMToken tok(kCmdMacroFilePlay);
            tok.SetParamCount(1);
            tok.SetParamFileName(0, &name, 0);
            tok.Send();
        }
    }
    if (AppSwitchGiven("mt")) {
        if (const LPCSTR pszName = AppSwitchValue("mt"); pszName != nullptr && *pszName != '\0') {
            const WORD wResId = MacFindUserFunctionId(1, pszName);
            const DWORD dwSlot = FmtCurrentWindowDocSlot();
            QmidUserThetaInvoke(dwSlot, QmidUserThetaGetID(dwSlot, wResId));
        }
    }
}

void AppRunStartupTemplateSwitch()
{
    if (!AppSwitchGiven("t"))
        return;
    const LPCSTR pszValue = AppSwitchValue("t");
    // An empty value counts as no value and falls through to the create command.
    if (pszValue != nullptr && *pszValue != '\0') {
        CQMToken tok(kCmdTemplateEdit);
        tok.SetParamCount(1);
        tok.SetParamAnsiString(0, pszValue, 0);
        tok.Send();
        return;
    }
    CQMToken tok(kCmdTemplateCreate);
    tok.Send();
}

int AppStartPrintClient()
{
    if (g_pAppPrintClient != nullptr)
        return 0;
    g_pAppPrintClient = new (std::nothrow) CPrintJobClient;
    if (g_pAppPrintClient == nullptr)
        return 0;
    // A failed start still leads to the answer 1, so AppReadPrintClient lets start-up go on. Code
    // that uses the client must therefore expect g_pAppPrintClient to be null.
    if (g_pAppPrintClient->Initialize(kAppPrintClientTag, kAppPrintClientName, TRUE) != 1)
        AppReleasePrintClient();
    return 1;
}

void AppReleasePrintClient()
{
    delete g_pAppPrintClient;
    g_pAppPrintClient = nullptr;
}

void BarStripSelectWindow(BARDOCBUTTONS* pStrip, HWND hWnd)
{
    if (pStrip == nullptr)
        return;
    const int iItem = BarFindItemIndex(pStrip, hWnd);
    if (iItem == pStrip->iCurrent)
        return;
    pStrip->iCurrent = iItem;
    if (pStrip->hBar != nullptr)
        InvalidateRect(pStrip->hBar, /*lpRect=*/nullptr, /*bErase=*/FALSE);
}

void AppBarScrollbarToggle(WORD wOption, WORD* pwBarFocus, BOOL fKeepFocus)
{
    EngStatusNotifyA();
    SendWithInteger(kCmdButtonBarScrollbarToggle, wOption);
    EngStatusNotifyB();
    // With *pwBarFocus at kBarFocusKept and fKeepFocus FALSE the focus stays where it is; each
    // other combination moves it. The test has to come before *pwBarFocus is reset to 0 below.
    if (*pwBarFocus != kBarFocusKept || fKeepFocus) {
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        // The pane inside the document window is preferred; the document window itself is the
        // fallback when there is no pane.
        const HWND hPane = pInfo != nullptr && pInfo->paneWnd != nullptr ? pInfo->paneWnd : FrmCurDocWnd();
        if (hPane != nullptr)
            SetFocus(hPane);
    }
    *pwBarFocus = 0;
    BarRefreshAll();
}
