// keyviews.cpp: the view and display toggles, the symbols dialog and the box nudge of the arrow
// keys. Like the other key commands they change the document only by sending product commands.
#include "cmdnumbers.h"
#include "commands/apphooks.h"
#include "commands/keycommands.h"

#include "boxes/hidden/hiddentext.h"
#include "boxes/support/upkeep.h"
#include "commands/settingsave.h"
#include "core/displaysettings.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/screen/screenctx.h"
#include "docwnd/comments.h"
#include "docwnd/facingpages.h"
#include "docwnd/screen.h"
#include "display/viewcaret.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "frame/docwndinfo.h"
#include "objects/charseams.h"
#include "platform/win/winuser.h"
#include "sgml/layerseams.h"
#include "sgml/symbolseams.h"
#include "display/dspstate.h"

namespace {

// The view keys and the DisplayMode each sends.
enum : LONG {
    kKvModeDraft = 2,
    kKvModePage = 3,
    kKvModeTwoPage = 5,
};
// The default view of the display settings (APPDISPLAYSETTINGS::wDefaultView).
enum : WORD {
    kKvDefaultDraft = 0,
    kKvDefaultPage = 1,
    kKvDefaultTwoPage = 2,
};
// Message 4073: symbols are not shown in print preview; leave it?
inline constexpr UINT kKvMsgSymbolsEndPreview = 4073;

// The character set QMCharactersDlg opens the dialog on: the one used last in this run.
WORD s_wKvLastCharSet = 0;

// The first cell a query answers: its value and type; false when it answers none.
bool KvQueryFirst(WORD wQuery, LONG* plValue, DWORD* pdwType = nullptr)
{
    int cCells = 0;
    TOKENPARAM* pCells = CmdAppRunEnvQuery(wQuery, nullptr, 0, &cCells);
    const bool fAnswered = pCells != nullptr && cCells > 0;
    if (fAnswered) {
        *plValue = pCells[0].GetValue();
        if (pdwType != nullptr)
            *pdwType = pCells[0].dwType;
    }
    (void)EngParamArrayFree(pCells);
    return fAnswered;
}

// The state a toggle command asks for: its parameter 0 when given, else the inverse of fNow.
// False for a parameter that is not an integer.
bool KvToggleState(const CQMToken& tok, bool fNow, bool* pfWanted)
{
    if (!tok.HasParam(0)) {
        *pfWanted = !fNow;
        return true;
    }
    if (!tok.IsParamIntType(0))
        return false;
    *pfWanted = tok.ParamValue(0) != 0;
    return true;
}

// An offset moved by a nudge: a measure from the page's edge ('X') cannot go below it.
void KvSetNudgedOffset(CQMToken& tok, UINT i, LONG lOffset, DWORD dwType)
{
    if (dwType == kTpTypeX) {
        (void)tok.SetParamTypeX(i, lOffset < 0 ? 0 : lOffset);
        return;
    }
    (void)tok.SetParamMeasure(i, lOffset);
}

}  // namespace

int CmdViewMode(CQMToken* pToken)
{
    DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    const WORD w = pToken->m_wNumber;
    if (w == kCmdViewTwoPage) {
        // A window that already shows two pages leaves the remembered view alone.
        if (pInfo == nullptr || pInfo->facingPages == nullptr) {
            g_appDisplaySettings.wDefaultView = kKvDefaultTwoPage;
            g_cmdSettingFlags.fDisplay = 1;
        }
        return VwFacingPagesEnter(pToken);
    }
    if (w != kCmdViewDraft && w != kCmdViewPage)
        return kTokNotSendable;
    const bool fLeftTwoPages = EngCallHook(g_engHooks.pfnWindowHasPanes, FALSE) && pInfo != nullptr && pInfo->facingPages != nullptr;
    if (EngCallHook(g_engHooks.pfnWindowHasPanes, FALSE))
        (void)VwFacingPagesLeave(pInfo);
    VwShowCaret(0);
    const int nResult = TokSendIntegers(kCmdDisplayMode, {w == kCmdViewDraft ? kKvModeDraft : kKvModePage});
    if (pInfo != nullptr)
        CmdAppRefreshDocWindow(pInfo->frameWnd);
    // The new mode puts the window at the top of the page it shows, the page two pages had on
    // the left: once that is painted the window goes to the insertion point.
    if (fLeftTwoPages && pInfo->view != nullptr && pInfo->view == g_dsp.pView && pInfo->view->hWnd != nullptr) {
        ::UpdateWindow(pInfo->view->hWnd);
        VwScrollCaretIntoView(TRUE);
    }
    if (!pToken->HasParam(0)) {
        g_appDisplaySettings.wDefaultView = w == kCmdViewDraft ? kKvDefaultDraft : kKvDefaultPage;
        g_cmdSettingFlags.fDisplay = 1;
        (void)CmdSaveDisplaySettings();
    }
    return nResult;
}

int CmdShowSymbols(CQMToken* pToken)
{
    DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    const bool fNow = pInfo != nullptr ? pInfo->showSymbols != 0 : g_dspScreenSettings.fShowSymbols != 0;
    bool fWanted = false;
    if (!KvToggleState(*pToken, fNow, &fWanted))
        return kTokBadParam;
    if (fWanted == fNow)
        return 0;
    if (pInfo != nullptr)
        pInfo->showSymbols = fWanted ? 1 : 0;
    g_dspScreenSettings.fShowSymbols = fWanted ? TRUE : FALSE;
    g_appDisplaySettings.fShowSymbols = fWanted ? 1 : 0;
    g_cmdSettingFlags.fDisplay = 1;
    // The boxes whose pictures hold text are drawn again with the symbols shown or hidden.
    BoxDropFormattedRenderings();
    (void)CmdAppRepaintPanes(nullptr, 1);
    (void)CmdSaveDisplaySettings();
    if (fWanted)
        VwOfferToLeavePreview(kKvMsgSymbolsEndPreview);
    return 0;
}

int CmdCenterPageToggle(CQMToken* /*pToken*/)
{
    LONG lOn = 0;
    (void)KvQueryFirst(kCmdEnvCenterCurrentPage, &lOn);
    return TokSendIntegers(kCmdCenterCurrentPage, {lOn != 0 ? 0 : 1});
}

int CmdShowHiddenText(CQMToken* pToken)
{
    // As the document shows it: the view flags the formatter reads.
    const bool fNow = BoxHiddenTextShown();
    bool fWanted = false;
    if (!KvToggleState(*pToken, fNow, &fWanted))
        return kTokBadParam;
    if (fWanted == fNow)
        return 0;
    return TokSendIntegers(kCmdHiddenTextShowAll, {fWanted ? 1 : 0});
}

int CmdQMCharactersDlg(CQMToken* /*pToken*/)
{
    const DOCWNDINFO* pInfo = CmdAppCurDocWndInfo();
    if (pInfo == nullptr)
        return kTokFailed;
    const HWND hDocWnd = pInfo->view != nullptr ? pInfo->view->hWnd : nullptr;
    if (SgcDocSgmlMode())
        return SgcSymbolDialog(hDocWnd);
    return QMCharInvoke(hDocWnd, pInfo->frameWnd, &s_wKvLastCharSet);
}

int CmdNudgeBox(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    const bool fHorizontal = w == kCmdPosCharPrevious || w == kCmdPosCharNext;
    const bool fVertical = w == kCmdPosLineUp || w == kCmdPosLineDown;
    if (!fHorizontal && !fVertical)
        return kTokNotSendable;
    const bool fShift = (GetKeyState(VK_SHIFT) & 0x8000) != 0;
    const LONG lStep = kEdtNudgeUnit * (fShift ? 1 : kEdtNudgeCoarse);
    const LONG lSign = w == kCmdPosCharPrevious || w == kCmdPosLineUp ? -1 : 1;
    LONG lOffset = 0;
    DWORD dwType = 0;
    LONG lAlignment = 0;
    int nResult = 0;
    if (fHorizontal) {
        LONG lAlignTo = 0;
        if (!KvQueryFirst(kCmdEnvBoxHorizontalAlignTo, &lAlignTo) ||
            !KvQueryFirst(kCmdEnvBoxHorizontalAlignment, &lAlignment) ||
            !KvQueryFirst(kCmdEnvBoxHorizontalOffset, &lOffset, &dwType))
            return kTokFailed;
        CQMToken tok(kCmdBoxHorizontalAlignment);
        if (tok.SetParamCount(3) == 0)
            return kTokFailed;
        (void)tok.SetParamInteger(0, lAlignTo);
        (void)tok.SetParamInteger(1, lAlignment);
        KvSetNudgedOffset(tok, 2, lOffset + lSign * lStep, dwType);
        nResult = tok.Send();
    } else {
        if (!KvQueryFirst(kCmdEnvBoxVerticalAlignment, &lAlignment) ||
            !KvQueryFirst(kCmdEnvBoxVerticalOffset, &lOffset, &dwType))
            return kTokFailed;
        CQMToken tok(kCmdBoxVerticalAlignment);
        if (tok.SetParamCount(2) == 0)
            return kTokFailed;
        (void)tok.SetParamInteger(0, lAlignment);
        KvSetNudgedOffset(tok, 1, lOffset + lSign * lStep, dwType);
        nResult = tok.Send();
    }
    CQMToken update(kCmdBoxUpdateDisplay);
    (void)update.Send();
    return nResult;
}
