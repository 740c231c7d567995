// marginicons.cpp: the margin icons' commands: the "Display" setting, the window's redraw, the
// settings' save and the offer to leave print preview when the icons come on.
#include "commands/marginicons.h"

#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "core/displaysettings.h"
#include "core/token.h"
#include "docwnd/comments.h"
#include "docwnd/wndstate.h"
#include "platform/win/winuser.h"

namespace {

constexpr int kMarginIconsBadParams = -95;
constexpr int kMarginIconsFailed = -96;

}  // namespace

int ShowMarginIcons(CQMToken* pToken)
{
    if (pToken->m_cParams > 1 || (pToken->HasParam(0) && !pToken->IsParamIntType(0)))
        return kMarginIconsBadParams;
    DWORD& dwSetting = g_appDisplaySettings.fShowMarginIcons;
    // The stored setting before the call, also when the settings were already marked changed.
    pToken->SetResult(kTokResultTypeA, LONG(dwSetting));
    if (pToken->HasParam(0)) {
        const DWORD dwWanted = DWORD(pToken->ParamValue(0));
        if (dwWanted != dwSetting) {
            dwSetting = dwWanted;
            g_cmdSettingFlags.fDisplay = 1;
        }
    } else {
        dwSetting = dwSetting != 0 ? 0 : 1;
        g_cmdSettingFlags.fDisplay = 1;
    }
    if (g_cmdSettingFlags.fDisplay == 0)
        return 0;
    if (g_vwWnd.hCurWnd != nullptr)
        InvalidateRect(g_vwWnd.hCurWnd, /*lpRect=*/nullptr, /*bErase=*/TRUE);
    CQMToken save(kCmdPrefSave);
    (void)save.Send();
    if (dwSetting != 0)
        VwOfferToLeavePreview(kVwMsgIconsEndPreview);
    return 0;
}

int TabBarIconShow(CQMToken* pToken)
{
    CQMToken tok(kCmdShowMarginIcons);
    if (pToken->m_cParams > 0 && tok.SetParamCount(pToken->m_cParams) == 0)
        return kMarginIconsFailed;
    (void)tok.CopyParams(0, *pToken, 0, pToken->m_cParams, 0);
    const int nResult = tok.Send();
    pToken->SetResultFromBlock(tok.m_pResult);
    return nResult;
}
