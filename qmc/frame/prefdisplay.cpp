// prefdisplay.cpp: the display preferences command and the contrast colour.
#include "frame/prefdisplay.h"

#include "boxes/objlistseams.h"
#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "core/endedits.h"
#include "core/app.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/redrawflags.h"
#include "docwnd/inputseams.h"
#include "docwnd/panechrome.h"
#include "engine/engstate.h"
#include "format/interp/services.h"
#include "frame/docframe.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

DWORD g_frmTableFormatSwitch = 0;
COLORREF g_frmContrastColour = 0x808080;

namespace {

inline constexpr COLORREF kContrastGrey = 0x808080;
inline constexpr COLORREF kContrastWhite = 0xFFFFFF;
inline constexpr COLORREF kContrastBlack = 0x000000;
inline constexpr LONG kNavigationLast = 2;
inline constexpr LONG kHorizontalBarLast = 2;
inline constexpr LONG kHorizontalBarWhenRequired = 2;
inline constexpr LONG kDefaultViewLast = 3;

// The cells that must hold integers when present; 6, 9 and 10 are not looked at.
constexpr bool PrefDisplayCellTyped(UINT i)
{
    return i != 6 && i != 9 && i != 10;
}

// The value of a present integer cell as the unsigned number the ranges are checked on.
DWORD PrefDisplayValue(const CQMToken& tok, UINT i)
{
    return DWORD(tok.ParamValue(i));
}

// The whole token is checked before anything is applied, so a refused token changes nothing.
bool PrefDisplayTokenValid(const CQMToken& tok)
{
    if (tok.m_cParams != kPrefDisplayCells)
        return false;
    for (UINT i = 0; i < kPrefDisplayCells; ++i) {
        if (PrefDisplayCellTyped(i) && tok.HasParam(i) && !tok.IsParamIntType(i))
            return false;
    }
    if (tok.HasParam(kPrefDisplayDefaultView) && PrefDisplayValue(tok, kPrefDisplayDefaultView) > kDefaultViewLast)
        return false;
    if (tok.HasParam(kPrefDisplayHorizontalBar) && PrefDisplayValue(tok, kPrefDisplayHorizontalBar) > kHorizontalBarLast)
        return false;
    if (tok.HasParam(kPrefDisplayNavigation) && PrefDisplayValue(tok, kPrefDisplayNavigation) > kNavigationLast)
        return false;
    return true;
}

// Applies a Boolean cell to a setting: TRUE when the setting changed.
bool PrefDisplayApplyBool(const CQMToken& tok, UINT i, DWORD& dwSetting)
{
    LONG l = LONG(dwSetting);
    int nChanged = 0;
    tok.ApplyBoolParam(i, &nChanged, &l);
    dwSetting = DWORD(l);
    return nChanged != 0;
}

int PrefDisplaySend(WORD wCommand)
{
    CQMToken tok(wCommand);
    return tok.Send();
}

int PrefDisplaySendBool(WORD wCommand, DWORD dwValue)
{
    CQMToken tok(wCommand);
    if (tok.SetParamCount(1) == 0)
        return kTokFailed;
    (void)tok.SetParamInteger(0, dwValue != 0 ? 1 : 0);
    return tok.Send();
}

// The view command of a default view: draft, two pages, or page for 1 and 3.
WORD PrefDisplayViewCommand(DWORD dwView)
{
    if (dwView == 0)
        return kCmdViewDraft;
    if (dwView == 2)
        return kCmdViewTwoPage;
    return kCmdViewPage;
}

void PrefDisplayRedrawObject(BOXOBJECT* pObject)
{
    pObject->dwStateFlags &= ~kBoxObjectDrawn;
    BoxRefreshObject(pObject);
}

// Table guides (cell 1): applied and shown; TRUE when the setting changed.
bool PrefDisplayTableGuides(const CQMToken& tok)
{
    const bool bChanged = PrefDisplayApplyBool(tok, kPrefDisplayTableGuides, g_appDisplaySettings.fTableGridlines);
    if (tok.HasParam(kPrefDisplayTableGuides))
        (void)PrefDisplaySendBool(kCmdTableGuides, g_appDisplaySettings.fTableGridlines);
    return bChanged;
}

// One of the three cells that set the margin icons: TRUE when it counts as a change. The margin
// icons command writes the preferences out itself while they are marked changed; a change it
// has written that way is not counted again.
bool PrefDisplayMarginIcons(const CQMToken& tok, UINT i)
{
    if (!tok.HasParam(i))
        return false;
    const bool bChanged = PrefDisplayApplyBool(tok, i, g_appDisplaySettings.fShowMarginIcons);
    if (bChanged)
        g_cmdSettingFlags.fDisplay = 1;
    (void)PrefDisplaySendBool(kCmdShowMarginIcons, g_appDisplaySettings.fShowMarginIcons);
    return bChanged && g_cmdSettingFlags.fDisplay != 0;
}

// The steps in their order; the token was checked. TRUE when any setting changed.
bool PrefDisplayApply(const CQMToken& tok)
{
    APPDISPLAYSETTINGS& d = g_appDisplaySettings;
    bool bChanged = false;
    if (tok.HasParam(kPrefDisplayDefaultView)) {
        const DWORD dwView = PrefDisplayValue(tok, kPrefDisplayDefaultView);
        if (d.wDefaultView != dwView) {
            d.wDefaultView = WORD(dwView);
            bChanged = true;
        }
        (void)PrefDisplaySend(PrefDisplayViewCommand(dwView));
    }
    bChanged |= PrefDisplayTableGuides(tok);
    if (tok.HasParam(kPrefDisplayTableFormat)) {
        bChanged |= PrefDisplayApplyBool(tok, kPrefDisplayTableFormat, g_frmTableFormatSwitch);
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        (void)PrefDisplaySend(kCmdTableFormat);
    }
    if (PrefDisplayApplyBool(tok, kPrefDisplaySystemColors, d.fWindowsSystemColors)) {
        bChanged = true;
        if (g_hWndMain != nullptr)
            (void)SendMessageA(g_hWndMain, WM_SYSCOLORCHANGE, 0, 0);
        g_eng.redraw.flags |= kRedrawWhole;
        BoxForEachObject(&PrefDisplayRedrawObject);
        (void)FrmRepaintPanes(/*hFrame=*/nullptr, /*nUpdate=*/0);
    }
    for (const UINT i : {kPrefDisplayShadowCursor, kPrefDisplayComments, kPrefDisplayTabBarIcons})
        bChanged |= PrefDisplayMarginIcons(tok, i);
    bChanged |= PrefDisplayApplyBool(tok, kPrefDisplayHiddenText, d.fShowHiddenText);
    if (tok.HasParam(kPrefDisplayHiddenText))
        (void)PrefDisplaySendBool(kCmdShowHiddenText, d.fShowHiddenText);
    bChanged |= PrefDisplayTableGuides(tok);
    bChanged |= PrefDisplayApplyBool(tok, kPrefDisplayRealPreview, d.fRealVizidar);
    g_eng.fStateOneFlag = d.fRealVizidar != 0 ? 1 : 0;
    bChanged |= PrefDisplayApplyBool(tok, kPrefDisplayGraphics, d.fGraphics);
    if (tok.HasParam(kPrefDisplayGraphics))
        (void)PrefDisplaySendBool(kCmdShowBoxes, d.fGraphics);
    bool bBars = PrefDisplayApplyBool(tok, kPrefDisplayVerticalBar, d.fVerticalScrollBar);
    if (tok.HasParam(kPrefDisplayHorizontalBar)) {
        DWORD dwBar = PrefDisplayValue(tok, kPrefDisplayHorizontalBar);
        if (dwBar == kHorizontalBarWhenRequired)
            dwBar = 0;
        if (d.wHorizontalScrollBar != dwBar) {
            d.wHorizontalScrollBar = WORD(dwBar);
            bBars = true;
        }
    }
    if (bBars) {
        bChanged = true;
        if (!g_vwInputSeams.fModal)
            CmdSetVisibilityState(TRUE, d.wHorizontalScrollBar != 0 ? 1 : 0, d.fVerticalScrollBar);
    }
    if (tok.HasParam(kPrefDisplayNavigation)) {
        const int nState = int(PrefDisplayValue(tok, kPrefDisplayNavigation));
        if (g_vwVisibility.nNavigation != nState) {
            // The frames lay their bars out in the setting's browse mode, and it is saved.
            d.wBrowseByPage = WORD(nState);
            CmdSetNavigationState(TRUE, nState);
            bChanged = true;
        }
    }
    return bChanged;
}

}  // namespace

int PrefDisplaySet(CQMToken* pToken)
{
    (void)EngStatusNotifyA(kEngStatusSelfSent);
    int nResult = kPrefDisplayBadParam;
    if (PrefDisplayTokenValid(*pToken)) {
        // The open edits end before the display changes under them.
        (void)GfxEndOpenEdits(FALSE);
        if (PrefDisplayApply(*pToken))
            g_cmdSettingFlags.fDisplay = 1;
        nResult = 0;
    }
    (void)EngStatusNotifyB(kEngStatusSelfSent);
    return nResult;
}

COLORREF FrmChooseContrastColour()
{
    const COLORREF crWindow = g_appDisplaySettings.fWindowsSystemColors != 0 ? COLORREF(GetSysColor(COLOR_WINDOW))
                                                                             : kContrastWhite;
    const COLORREF crFace = COLORREF(GetSysColor(COLOR_BTNFACE));
    COLORREF cr = crFace;
    if (crFace == crWindow) {
        cr = kContrastGrey;
        if (kContrastGrey == crWindow) {
            const COLORREF crText = COLORREF(GetSysColor(COLOR_WINDOWTEXT));
            cr = crText == kContrastGrey ? kContrastBlack : crText;
        }
    }
    g_frmContrastColour = cr;
    return cr;
}
