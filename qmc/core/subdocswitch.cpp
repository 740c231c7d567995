// subdocswitch.cpp: the window's sub-document switch and the commands that use it.
#include "core/subdocswitch.h"

#include "cmdnumbers.h"
#include "commands/boxtext.h"
#include "commands/subdocstate.h"
#include "core/exec.h"
#include "core/token.h"
#include "display/dspseams.h"
#include "docwnd/comments.h"
#include "docwnd/seams.h"
#include "engine/markers.h"
#include "engine/subdocseams.h"
#include "format/cmdseams.h"
#include "format/interp/services.h"
#include "format/fmtstate.h"
#include "frame/appbar/appbar.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "graphics/gfxseams.h"
#include "merge/noteseams.h"
#include "platform/win/winuser.h"
#include "reference/wordseams.h"

namespace {

// Keeps a window's sub-document editing state in step with the engine's. EngSubDocSwitch asks the
// engine for its current kind, leaves the kind the caller names, then enters the current one,
// choosing the steps for each by kind number. A command that may move between sub-documents first
// calls EngSubDocRemember, or has EngBookmarkFindSwitch do so, and hands the remembered kind and
// option to the switch afterwards. g_engSubDocState carries the options and the switching flag
// between these steps, and s_bookmarkSwitch holds a bookmark search's outcome until its end call.
constexpr WORD kKindBox = 10;
constexpr WORD kKindComment = 11;
constexpr WORD kKindTitled = 13;
constexpr BYTE kOptionBoxEntry = 0x02;
constexpr BYTE kOptionFindSwitch = 0x04;

// The code words of the notes, headers and footers, and watermarks, by kind 1 to 8.
constexpr WORD kSubdocCodes[9] = {0, 215, 727, 214, 470, 726, 982, 1238, 1494};

bool IsBox(WORD wKind) { return wKind == kKindBox || wKind == kKindComment; }

// The engine's current sub-document kind; false when the query answers no number.
bool CurrentSubdocKind(WORD* pwKind)
{
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kCmdEnvCurrentSubdoc, nullptr, 0, &cCells);
    if (pCells == nullptr)
        return false;
    // The count is tested before cell 0 is read, so an empty answer counts as no number and
    // *pwKind keeps the caller's value.
    const bool fOk = cCells > 0 && pCells[0].IsIntType();
    if (fOk)
        *pwKind = static_cast<WORD>(pCells[0].GetValue());
    // The cells are freed whether or not they held a number, and only after the value has been
    // copied out.
    EngParamArrayFree(pCells);
    return fOk;
}

void SetSubdocWord(WORD wKind)
{
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo())
        pInfo->subdocKind = wKind;
}

void LeaveKind(WORD wKind)
{
    switch (wKind) {
    case 1: case 2: case 14:
        FnoteLeaveNote(wKind, 0);
        return;
    case 3: case 4: case 5: case 6:
        EdtLeaveHeaderFooter(wKind, 0);
        return;
    case 7: case 8: case 21:
        EngRestoreFrameTitle();
        EdtLeaveWatermark(wKind, 0);
        return;
    case kKindBox: case kKindComment: {
        EngStatusNotifyA();
        // The place is marked before the box is left and returned to before the refresh, so that
        // FmtRefreshAtCursor runs after the cursor is back. The display update comes last, once
        // the status notifications are closed.
        const BYTE hMark = EngMarkHere();
        EdtLeaveBoxText(wKind, 0, 1);
        EngMarkReturn(hMark);
        FmtRefreshAtCursor(0);
        EngStatusNotifyB();
        DspUpdateDisplay();
        return;
    }
    case kKindTitled:
        EngRestoreFrameTitle();
        SetSubdocWord(0);
        return;
    default:
        SetSubdocWord(0);
        return;
    }
}

void EnterKind(WORD wKind)
{
    switch (wKind) {
    case 1: case 2:
        FnoteEnterNote(kSubdocCodes[wKind]);
        return;
    case 14:
        // Kind 14 lies beyond kSubdocCodes, whose last index is 8, so it borrows entry 2 and
        // enters with code 727.
        FnoteEnterNote(kSubdocCodes[2]);
        return;
    case 3: case 4: case 5: case 6:
        CmdSetSubdocTitle(kSubdocCodes[wKind]);
        return;
    case 7: case 8:
        EdtEnterWatermark(kSubdocCodes[wKind]);
        return;
    case kKindBox: case kKindComment:
        (void)EdtSetBoxTextTitle(wKind, (g_engSubDocState.bOptions & kOptionBoxEntry) != 0 ? 1 : 0);
        return;
    case kKindTitled:
        VwCommentFeatureBarOn();
        return;
    default:
        SetSubdocWord(wKind);
        return;
    }
}

} // namespace

void EngSubDocSwitch(WORD wLeftKind, int nOption)
{
    WORD wCurrent = 0;
    if (!CurrentSubdocKind(&wCurrent))
        return;
    // For example, with nOption set, a left kind of 10 and a current kind of 0, the left kind
    // becomes 0 and LeaveKind skips the box steps.
    if (nOption && IsBox(wLeftKind))
        wLeftKind = wCurrent;
    // The window already shows this sub-document: a box is still entered afresh, since its
    // frame and options may have changed.
    if (wLeftKind == wCurrent && !IsBox(wCurrent) && g_engSubDocState.wState == 2)
        return;
    // The flag covers just the leaving and entering; it is down again before the box frame is
    // shown and the position token is sent.
    g_engSubDocState.fSwitching = TRUE;
    GfxHideSelectionHandles();
    // Leaving has to come first: several of its branches set the window's kind word to 0, which
    // would wipe out the kind EnterKind writes.
    LeaveKind(wLeftKind);
    EnterKind(wCurrent);
    g_engSubDocState.fSwitching = FALSE;
    VwShowBoxFrame();
    if (g_engSubDocState.fShowPositionPending) {
        CQMToken tok(kCmdShowPosition);
        // The cell must exist before it is filled, since SetParamInteger answers 0 and stores
        // nothing for an index at or past the count.
        tok.SetParamCount(1);
        tok.SetParamInteger(0, 1);
        tok.Send();
    }
}

ENGSUBDOCRETURN EngSubDocRemember()
{
    ENGSUBDOCRETURN where{0, (g_engSubDocState.bOptions & kOptionFindSwitch) != 0 ? 1 : 0, false};
    where.fKnown = CurrentSubdocKind(&where.wKind);
    return where;
}

void EngSubDocReturn(const ENGSUBDOCRETURN& where)
{
    if (where.fKnown)
        EngSubDocSwitch(where.wKind, where.nOption);
}

void EngRestoreFrameTitle()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && pInfo->frameWnd != nullptr) {
        char sz[1024] = "";
        GetWindowTextA(pInfo->frameWnd, sz, sizeof sz);
        // With a titleLength of 12 the text ends after 12 characters. A length of 1024 or more
        // would fall outside the buffer, so the title is then set back as it was read.
        if (pInfo->titleLength < sizeof sz)
            sz[pInfo->titleLength] = '\0';
        SetWindowTextA(pInfo->frameWnd, sz);
    }
    if ((g_engSubDocState.bBits & 0x03) == 0)
        FrmShowStatusMessage(kAppStrMainTextStatus);
}

void EngRunAtMark(void (*pfnOperation)(LONG), LONG lValue)
{
    // The mark is taken and returned to even when there is no operation to run.
    const BYTE hMark = EngMarkHere();
    if (pfnOperation != nullptr)
        pfnOperation(lValue);
    EngMarkReturn(hMark);
}

int CmdZadudezev(CQMToken* pToken)
{
    const WORD wNumber = pToken->m_wNumber;
    if (wNumber != kCmdZadudezevSet && wNumber != kCmdZadudezevFind)
        return -93;
    EngStatusNotifyA();
    if (wNumber == kCmdZadudezevSet) {
        CQMToken create(kCmdBookmarkCreate);
        create.Send();
        EngStatusNotifyB();
        return 0;
    }
    CQMToken find(kCmdBookmarkFind);
    // The switch is put off here so that it runs after EngStatusNotifyB, outside the pair of
    // status notifications.
    EngBookmarkFindSwitch(find, /*fSwitchNow=*/FALSE);
    EngStatusNotifyB();
    EngBookmarkFindSwitchEnd();
    return 0;
}

namespace {
// What EngBookmarkFindSwitch remembered for its end.
struct BOOKMARKSWITCH {
    ENGSUBDOCRETURN where;
    bool fFound;
};
// There is one record for the whole program, so a second search started before the end call
// replaces what the first one remembered.
BOOKMARKSWITCH s_bookmarkSwitch;
}   // namespace

int EngBookmarkFindSwitch(CQMToken& find, BOOL fSwitchNow)
{
    // The kind has to be read before the send, because finding the bookmark may change the
    // engine's current sub-document.
    s_bookmarkSwitch = BOOKMARKSWITCH{EngSubDocRemember(), false};
    g_engSubDocState.fSwitching = TRUE;
    const int nResult = find.Send();
    g_engSubDocState.fSwitching = FALSE;
    s_bookmarkSwitch.fFound = nResult == 0;
    if (fSwitchNow)
        EngBookmarkFindSwitchEnd();
    return nResult;
}

void EngBookmarkFindSwitchEnd()
{
    if (s_bookmarkSwitch.fFound)
        EngSubDocSwitch(s_bookmarkSwitch.where.wKind, s_bookmarkSwitch.where.nOption);
    // Clearing the record makes a repeated end call do nothing, as fFound is then false.
    s_bookmarkSwitch = BOOKMARKSWITCH{};
}
