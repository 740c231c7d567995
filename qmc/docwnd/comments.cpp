// comments.cpp: the comment commands that create, open, step between and close comments, type
// the time and the user's name and initials into one, and the margin-icon setting.
#include "docwnd/comments.h"
#include "platform/win/clock.h"

#include "bars/ctxbarseams.h"
#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "commands/wintitle.h"
#include "core/exec.h"
#include "core/hidebars.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "dialogs/21/dlgseams.h"
#include "dialogs/24/seams.h"
#include "docwnd/seams.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "format/interp/services.h"
#include "frame/docwndinfo.h"
#include "frame/mouseseams.h"
#include "frame/seams.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wtim/wtime.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

constexpr int kCommentBadParams = -95;
constexpr int kCommentFailed = -96;
constexpr UINT kCommentAppCaption = 5477;

// The current document window's title and the length of its document part, so that a command
// that sends the engine into a comment can put them back.
struct CmtCOMMENTTITLE {
    bool fSaved = false;
    std::string strTitle;
    DWORD dwLength = 0;
};

CmtCOMMENTTITLE CmtSaveTitle()
{
    CmtCOMMENTTITLE t;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->frameWnd == nullptr)
        return t;
    const int cch = GetWindowTextLengthA(pInfo->frameWnd);
    std::vector<char> buf(size_t(cch > 0 ? cch : 0) + 1, '\0');
    GetWindowTextA(pInfo->frameWnd, buf.data(), int(buf.size()));
    t.fSaved = true;
    t.strTitle = buf.data();
    t.dwLength = pInfo->titleLength;
    return t;
}

void CmtRestoreTitle(const CmtCOMMENTTITLE& t)
{
    DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (!t.fSaved || pInfo == nullptr || pInfo->frameWnd == nullptr)
        return;
    SetWindowTextA(pInfo->frameWnd, t.strTitle.c_str());
    pInfo->titleLength = t.dwLength;
}

// An 8-bit (UTF-8) setting as the engine's 16-bit text, at most cchMax characters.
std::vector<WCHAR16> CmtWide(const char* psz, UINT cchMax)
{
    std::vector<WCHAR16> w(cchMax + 1, 0);
    Q6azTowzN(w.data(), psz, cchMax);
    return w;
}

// Sends KeyType with the text between the engine's status notices.
void CmtTypeText(const WCHAR16* pwz)
{
    CQMToken tok(kCmdKeyType);
    if (tok.SetParamCount(1) != 0 && tok.SetParamString(0, pwz) != 0) {
        (void)EngStatusNotifyA();
        (void)tok.Send();
        (void)EngStatusNotifyB();
    }
}

} // namespace

bool VwInWebDocument() { return (g_eng.doc.bDocMode & kEngDocModeWeb) != 0; }

bool VwIsTextBalloonKey(WORD wKey)
{
    switch (wKey) {
    case kVwKeyExpand: case kVwKeyCondensed: case kVwKeyCondensed2:
    case kVwKeyEndnotePlacement: case kVwKeyMarked1: case kVwKeyMarked2:
        return true;
    default:
        return false;
    }
}

WORD VwSubdocKindForMenu()
{
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvCurrentSubdoc, nullptr, 0, &cCells);
    if (pCells == nullptr)
        return 0;
    const WORD wKind = cCells > 0 && pCells[0].IsIntType() ? WORD(pCells[0].GetValue()) : 0;
    EngParamArrayFree(pCells);
    return wKind;
}

int VwMessageWithArg(UINT uText, UINT uArg, UINT uStyle)
{
    std::string text = WresLoadText(kWresModuleLanguage, uText);
    const std::string arg = WresLoadText(kWresModuleLanguage, uArg);
    if (const size_t at = text.find("^0"); at != std::string::npos)
        text.replace(at, 2, arg);
    const std::string caption = WresLoadText(kWresModuleLanguage, kCommentAppCaption);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, text.c_str(), caption.c_str(), uStyle, nullptr);
    return DlgMsgBoxShow(&box);
}

void VwCommentFeatureBarOn()
{
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo())
        pInfo->subdocKind = kSubdocComment;
    (void)CmdSetTitleSuffix(kVwStrCommentName, TRUE);
    (void)BarShowContextBar(kBarContextComment, FALSE);
}

void VwCommentLeave(BOOL fExit)
{
    FrmDocMapRefresh();
    EdtTitleUpdateMode(kVwStrCommentName, TRUE);
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo())
        pInfo->subdocKind = 0;
    if (VwInWebDocument())
        (void)BarShowContextBar(kBarContextWeb, FALSE);
    VwDropDocumentEntry();
    if (fExit) {
        CQMToken exit(kCmdSubstructureExit);
        (void)exit.Send();
    }
}

int CommentCreate(CQMToken* pToken)
{
    const CmtCOMMENTTITLE saved = CmtSaveTitle();
    const APPENVSETTINGS& env = g_appEnvSettings;
    const bool fFirst = pToken->HasParam(0) != FALSE;
    if (env.szUserInitials[0] != '\0') {
        const std::vector<WCHAR16> name = CmtWide(env.szUserName, kAppUserNameMax);
        const std::vector<WCHAR16> initials = CmtWide(env.szUserInitials, sizeof env.szUserInitials - 1);
        CQMToken tok(kVwCmdEngCommentCreateWith);
        (void)tok.SetParamCount(fFirst ? 6 : 5);
        (void)tok.SetParamString(0, name.data());
        (void)tok.SetParamString(1, initials.data());
        for (UINT i = 0; i < 3; ++i)
            (void)tok.SetParamInteger(2 + i, env.abUserColor[i]);
        if (fFirst)
            (void)tok.SetParamFromCell(5, pToken->Param(0));
        (void)tok.Send();
    } else {
        CQMToken tok(kVwCmdEngCommentCreate);
        if (fFirst) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamFromCell(0, pToken->Param(0));
        }
        (void)tok.Send();
    }
    if (VwSubdocKindForMenu() != kSubdocComment)
        return 0;
    // Entering the comment may have retitled the window; the suffix goes onto the title it had.
    CmtRestoreTitle(saved);
    VwCommentFeatureBarOn();
    return 0;
}

int CommentEdit(CQMToken* /*pToken*/)
{
    const CmtCOMMENTTITLE saved = CmtSaveTitle();
    CQMToken tok(kVwCmdEngCommentEdit);
    (void)tok.Send();
    if (VwSubdocKindForMenu() != kSubdocComment) {
        (void)VwMessageWithArg(kVwMsgNoCommentHere, kVwStrCommentName, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CmtRestoreTitle(saved);
    (void)CmdSetTitleSuffix(kVwStrCommentName, TRUE);
    return 0;
}

int CommentSubstructure(CQMToken* pToken)
{
    switch (pToken->m_wNumber) {
    case kCmdCommentNext:
    case kCmdCommentPrevious: {
        const bool fNext = pToken->m_wNumber == kCmdCommentNext;
        CQMToken exit(kCmdSubstructureExit);
        (void)exit.SetParamCount(1);
        (void)exit.SetParamInteger(0, fNext ? kVwSubExitNext : kVwSubExitPrevious);
        if (exit.Send() != 0)
            (void)VwMessageWithArg(fNext ? kVwMsgNoNextComment : kVwMsgNoPreviousComment, kVwStrCommentName,
                                   MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    case kVwCmdCommentClose:
        VwCommentLeave(TRUE);
        return 0;
    default:
        return kCommentFailed;
    }
}

int CommentInsertText(CQMToken* pToken)
{
    const APPENVSETTINGS& env = g_appEnvSettings;
    std::vector<WCHAR16> text;
    switch (pToken->m_wNumber) {
    case kCmdCommentInsertTime: {
        const std::time_t now = PlatWallClockNow();
        std::tm local{};
        localtime_r(&now, &local);
        QMDATE t{};
        t.bHour = BYTE(local.tm_hour);
        t.bMinute = BYTE(local.tm_min);
        t.bSecond = BYTE(local.tm_sec);
        char sz[64] = {};
        (void)WtimeQmtimeToStr(&t, sz, sizeof sz);
        text = CmtWide(sz, sizeof sz - 1);
        break;
    }
    case kCmdCommentInsertUserName:
        text = CmtWide(env.szUserName, kAppUserNameMax);
        break;
    case kCmdCommentInsertUserInitials:
        text = CmtWide(env.szUserInitials, sizeof env.szUserInitials - 1);
        break;
    default:
        return kCommentFailed;
    }
    CmtTypeText(text.data());
    return 0;
}

int ShowMarginIcons(CQMToken* pToken)
{
    if (pToken->m_cParams > 1 || (pToken->HasParam(0) && !pToken->IsParamIntType(0)))
        return kCommentBadParams;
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

void VwOfferToLeavePreview(UINT uText)
{
    if (!g_appPreview.fOn)
        return;
    const std::string text = WresLoadText(kWresModuleLanguage, uText);
    const std::string caption = WresLoadText(kWresModuleLanguage, kCommentAppCaption);
    DLGMSGBOX box{};
    DlgMsgBoxInitTextCaption(&box, text.c_str(), caption.c_str(), MB_YESNO | MB_ICONQUESTION, nullptr);
    if (DlgMsgBoxShow(&box) == IDYES) {
        CQMToken preview(kCmdPrintPreview);
        (void)preview.Send();
    }
}

int TabBarIconShow(CQMToken* pToken)
{
    CQMToken tok(kCmdShowMarginIcons);
    if (pToken->m_cParams > 0 && tok.SetParamCount(pToken->m_cParams) == 0)
        return kCommentFailed;
    (void)tok.CopyParams(0, *pToken, 0, pToken->m_cParams, 0);
    const int nResult = tok.Send();
    pToken->SetResultFromBlock(tok.m_pResult);
    return nResult;
}

int VwCommentInfoDlgLaunch(CQMToken* pToken)
{
    (void)DlgRunCommentInfoDlg(pToken, g_vwCommentSwitch.fInfoFromBalloon ? TRUE : FALSE);
    return 1;
}
