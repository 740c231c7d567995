// comments.cpp: the comment commands that create, open, step between and close comments, type
// the time and the user's name and initials into one, and the margin-icon setting.
#include "docwnd/comments.h"
#include "platform/win/clock.h"

#include "bars/barcontexts.h"
#include "cmdnumbers.h"
#include "core/previewstate.h"
#include "core/displaysettings.h"
#include "core/envsettings.h"
#include "core/token.h"
#include "docwnd/seams.h"
#include "docwnd/uphooks.h"
#include "docwnd/wndstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/interp/services.h"
#include "frame/docwndinfo.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wtim/wtime.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <ctime>
#include <string>
#include <vector>

namespace {

// Carries out the comment commands by building tokens, sending them to the engine and bringing the
// document window into line with the result. Creating and editing don't rely on what Send returns:
// they ask the engine afterwards which substructure it is in, and treat anything but a comment as
// nothing entered. Both take a copy of the window title before sending and put it back before the
// comment suffix is added. Creating also marks the window's subdocKind and shows the comment bar,
// which VwCommentLeave later undoes. The time, name and initials commands all end in one KeyType
// token.
constexpr int kCommentFailed = -96;
constexpr UINT kCommentAppCaption = 5477;

// The current document window's title and the length of its document part, so that a command
// that sends the engine into a comment can put them back.
struct CmtCOMMENTTITLE {
    // Stays false when there was no document window to read, which turns CmtRestoreTitle into a
    // no-op instead of blanking a title.
    bool fSaved = false;
    std::string strTitle;
    DWORD dwLength = 0;
};

CmtCOMMENTTITLE CmtSaveTitle()
{
    CmtCOMMENTTITLE t;
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo == nullptr || pInfo->frameWnd == nullptr)
        return t;
    const int cch = GetWindowTextLengthA(pInfo->frameWnd);
    // One more than the reported length, because GetWindowTextA counts the terminator in its size:
    // a 5-character title needs 6. A length of 0 still gives a valid one-byte buffer.
    std::vector<char> buf(size_t(cch > 0 ? cch : 0) + 1, '\0');
    GetWindowTextA(pInfo->frameWnd, buf.data(), int(buf.size()));
    t.fSaved = true;
    t.strTitle = buf.data();
    t.dwLength = pInfo->titleLength;
    return t;
}

// Looks the window up again instead of keeping a pointer across the engine call. Text and
// titleLength go back together, since the length describes a part of that very text.
void CmtRestoreTitle(const CmtCOMMENTTITLE& t)
{
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (!t.fSaved || pInfo == nullptr || pInfo->frameWnd == nullptr)
        return;
    SetWindowTextA(pInfo->frameWnd, t.strTitle.c_str());
    pInfo->titleLength = t.dwLength;
}

// An 8-bit (UTF-8) setting as the engine's 16-bit text, at most cchMax characters.
std::vector<WCHAR16> CmtWide(const char* psz, UINT cchMax)
{
    // The extra zeroed cell leaves room for a terminator after cchMax characters.
    std::vector<WCHAR16> w(cchMax + 1, 0);
    Q6azTowzN(w.data(), psz, cchMax);
    return w;
}

// Sends KeyType with the text between the engine's status notices.
void CmtTypeText(const WCHAR16* pwz)
{
    // If a parameter cannot be set, neither notice is given and nothing is sent, so the two
    // notices stay paired.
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

// Answers 0 when the query gives no array, an empty one or a first cell that is not an integer, so
// callers can compare the result directly with kSubdocComment.
WORD VwSubdocKindForMenu()
{
    int cCells = 0;
    TOKENPARAM* pCells = EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, kCmdEnvCurrentSubdoc, nullptr, 0, &cCells);
    if (pCells == nullptr)
        return 0;
    // The value is copied out before the array is freed on the next line.
    const WORD wKind = cCells > 0 && pCells[0].IsIntType() ? WORD(pCells[0].GetValue()) : 0;
    EngParamArrayFree(pCells);
    return wKind;
}

int VwMessageWithArg(UINT uText, UINT uArg, UINT uStyle)
{
    std::string text = WresLoadText(kWresModuleLanguage, uText);
    const std::string arg = WresLoadText(kWresModuleLanguage, uArg);
    // Replaces the first "^0" only; a text without the mark is shown as loaded.
    if (const size_t at = text.find("^0"); at != std::string::npos)
        text.replace(at, 2, arg);
    const std::string caption = WresLoadText(kWresModuleLanguage, kCommentAppCaption);
    return EngCallHook(g_wndUpHooks.pfnDlgMessageBox, 0, text.c_str(), caption.c_str(), uStyle);
}

void VwCommentFeatureBarOn()
{
    if (DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr))
        pInfo->subdocKind = kSubdocComment;
    (void)EngCallHook(g_wndUpHooks.pfnCmdSetTitleSuffix, 0, kVwStrCommentName, TRUE);
    (void)EngCallHook(g_wndUpHooks.pfnBarShowContextBar, 0, kBarContextComment, FALSE);
}

// Undoes the window side of being in a comment. With fExit FALSE the engine is not told to leave;
// the close command passes TRUE, and the exit token then goes out last, after subdocKind is
// already 0.
void VwCommentLeave(BOOL fExit)
{
    EngCallHook(g_wndUpHooks.pfnDocMapRefresh);
    EngCallHook(g_wndUpHooks.pfnEdtTitleUpdateMode, kVwStrCommentName, TRUE);
    if (DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr))
        pInfo->subdocKind = 0;
    if (VwInWebDocument())
        (void)EngCallHook(g_wndUpHooks.pfnBarShowContextBar, 0, kBarContextWeb, FALSE);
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
    // The initials alone decide: with a user name but no initials the plain create command is
    // sent, without name or colour.
    if (env.szUserInitials[0] != '\0') {
        const std::vector<WCHAR16> name = CmtWide(env.szUserName, kAppUserNameMax);
        const std::vector<WCHAR16> initials = CmtWide(env.szUserInitials, sizeof env.szUserInitials - 1);
        CQMToken tok(kVwCmdEngCommentCreateWith);
        (void)tok.SetParamCount(fFirst ? 6 : 5);
        (void)tok.SetParamString(0, name.data());
        (void)tok.SetParamString(1, initials.data());
        // Colour bytes 0 to 2 land in parameters 2, 3 and 4, after name and initials. The caller's
        // own first parameter, if given, follows as 5, making six in all.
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
    // The engine still being outside a comment means there was none to open at this place; the
    // user is told and the title is left alone.
    if (VwSubdocKindForMenu() != kSubdocComment) {
        (void)VwMessageWithArg(kVwMsgNoCommentHere, kVwStrCommentName, MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    CmtRestoreTitle(saved);
    (void)EngCallHook(g_wndUpHooks.pfnCmdSetTitleSuffix, 0, kVwStrCommentName, TRUE);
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
        // A nonzero answer is taken as no comment in that direction. Stepping doesn't go through
        // VwCommentLeave, so the bar and subdocKind stay as they are.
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
        // Only the time fields are filled and the rest stay zero: 14:05:09 gives bHour 14, bMinute
        // 5, bSecond 9.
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

void VwOfferToLeavePreview(UINT uText)
{
    // Outside preview no question is asked; inside it, any answer but Yes leaves preview on.
    if (!g_appPreview.fOn)
        return;
    const std::string text = WresLoadText(kWresModuleLanguage, uText);
    const std::string caption = WresLoadText(kWresModuleLanguage, kCommentAppCaption);
    const UINT uStyle = MB_YESNO | MB_ICONQUESTION;
    if (EngCallHook(g_wndUpHooks.pfnDlgMessageBox, 0, text.c_str(), caption.c_str(), uStyle) == IDYES) {
        CQMToken preview(kCmdPrintPreview);
        (void)preview.Send();
    }
}

// Answers 1 whatever the dialog returned, and passes on whether the request came from a balloon
// without resetting that flag.
int VwCommentInfoDlgLaunch(CQMToken* pToken)
{
    (void)EngCallHook(g_wndUpHooks.pfnDlgRunCommentInfoDlg, INT_PTR(0), pToken, g_vwCommentSwitch.fInfoFromBalloon ? TRUE : FALSE);
    return 1;
}
