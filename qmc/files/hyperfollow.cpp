// hyperfollow.cpp: following hyperlinks and the jump history that returns go back along.
#include "files/hyperfollow.h"

#include "cmdnumbers.h"
#include "core/appservices.h"
#include "core/appstate.h"
#include "core/availability.h"
#include "core/errreport.h"
#include "core/hints.h"
#include "core/settingreaders.h"
#include "core/subdocswitch.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "display/hitareas.h"
#include "display/lines/dsplists.h"
#include "display/lines/dspline.h"
#include "engine/reformat.h"
#include "dialogs/21/dlgseams.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/pairregion.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/textstore.h"
#include "files/fileopen.h"
#include "boxes/families/boxlinks.h"
#include "files/hyperlinks.h"
#include "files/namesetter.h"
#include "files/renamedoc.h"
#include "files/webaddress.h"
#include "files/webbrowser.h"
#include "files/webpaths.h"
#include "format/interp/services.h"
#include "engine/notices.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "graphics/seams.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/wres.h"
#include "platform/path.h"
#include "reference/bookmarkseams.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

// Follows the link at the insertion point and goes back along the jumps made. HypertextExecute
// reads the link through HypertextInfo and sends an address to the browser, a macro to the macro
// player and anything else to HypFollowCommand, which pushes the origin, makes the target document
// current and then looks for the bookmark. HypertextReturnFrom leads to HypReturnCommand, which
// pops the newest origin and searches its document for the link with the same packets. Commands go
// out as tokens, so g_hypFollow carries the history, the pending marker and the run flags between
// them. It also remembers the last tip, so that hovering over the same link does not show it
// again.
HYPFOLLOWSTATE g_hypFollow{{}, 0, kEngMarkNone, 0, 0, 0, 0, 0, 0, {-1, -1, -1}};

namespace {

constexpr WORD kCmdSwitchDocument = 0x271;   // 625: makes open document n current
constexpr WORD kCmdReturnLink = 0x17D;       // 381: HypReturnCommand
constexpr WORD kCmdFollowLink = 0x17E;       // 382: HypFollowCommand
constexpr size_t kHypTargetBytes = 600;
constexpr size_t kHypNameBytes = 300;

// A recorded error of class 4 naming its argument.
void ReportNamed(int nCode, const std::string& strName)
{
    if (g_pAppErrorReport == nullptr)
        return;
    (void)AppErrorSetWithArgs(g_pAppErrorReport, kErrClassStartup, nCode, kErrStyleLibrary,
                              {AppErrArgText(strName.c_str())});
}

// Empty when there is no current document window or it has no file name. SameName never matches an
// empty name, so such a document equals no target.
std::string CurrentDocPath()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? std::string(static_cast<LPCTSTR>(pInfo->fileName)) : std::string();
}

// A missing name and a failed conversion both give an empty string, which callers treat as no
// name.
std::string NameText(const QMFNAME* pName)
{
    char sz[kHypTargetBytes] = {};
    if (pName == nullptr || WioQMFNameToAnsi(pName, sz, int(sizeof sz)) <= 0)
        return {};
    return sz;
}

int SendNumber(WORD wCommand, LONG lValue)
{
    CQMToken tok(wCommand);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamInteger(0, lValue);
    return tok.Send();
}

int SendPlain(WORD wCommand)
{
    CQMToken tok(wCommand);
    return tok.Send();
}

// Whether a macro file lies inside one of the user's macro folders.
bool InMacroFolders(const std::string& strPath)
{
    // Both sides are made absolute and normalized first, because the test below is a plain
    // comparison of leading characters.
    const std::string strFile = PathNormalize(PathAbsolute(strPath));
    for (const char* pszFolder : {g_appFileSettings.szMacroFolder, g_appFileSettings.szMacroSupplemental}) {
        if (pszFolder == nullptr || pszFolder[0] == 0)
            continue;
        std::string strFolder = PathNormalize(PathAbsolute(pszFolder));
        if (strFolder.empty())
            continue;
        // The closing slash makes the match end at a folder boundary: "/u/macros/" is no prefix of
        // "/u/macros2/a", while "/u/macros" would be.
        if (strFolder.back() != '/')
            strFolder += '/';
        if (strFile.compare(0, strFolder.size(), strFolder) == 0)
            return true;
    }
    return false;
}

// Plays a macro link's macro: a file outside the user's macro folders is played only when the
// user says yes, since the document, not the user, names it.
int PlayMacro(const std::string& strMacro)
{
    if (g_gfxSel.bState != 0)
        (void)SendNumber(kHypCmdBoxEndEdit, 0);
    // The insertion point goes back to the pending marker before the question, so it is restored
    // even when the answer stops the macro.
    HypReturnToPending();
    if (strMacro.find('/') != std::string::npos && !InMacroFolders(strMacro)) {
        DLGMSGBOX box{};
        DlgMsgBoxInitArgs(&box, kHypMsgForeignMacro, {strMacro.c_str()}, MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2);
        // An answer other than Yes plays nothing, and 0 tells the caller that the command is done.
        // MB_DEFBUTTON2 puts the default on No.
        if (DlgMsgBoxShow(&box) != IDYES)
            return 0;
    }
    const std::vector<WCHAR16> wName = HypUtf8ToWide(strMacro);
    QMFNAME* pName = WioQMFNameAlloc(kQmfnWide, wName.data());
    if (pName == nullptr)
        return 0;
    CQMToken tok(kCmdMacroFilePlay);
    (void)tok.SetParamCount(1);
    (void)tok.SetParamFileName(0, pName);
    wfreeQMFNAME(pName);
    (void)EngStatusNotifyA(kEngStatusSelfSent);
    const int nResult = tok.Send();
    (void)EngStatusNotifyB(kEngStatusSelfSent);
    return nResult;
}

// An address link: a file address becomes a completed "file://" URL; the bookmark is its anchor.
int OpenAddress(std::string strTarget, const std::string& strBookmark)
{
    HypReturnToPending();
    if (WebIsFileAddress(strTarget.c_str()) != 0) {
        if (strncasecmp(strTarget.c_str(), "file://", 7) == 0)
            strTarget.erase(0, 7);
        if (const size_t iBar = strTarget.find('|'); iBar != std::string::npos)
            strTarget[iBar] = ':';
        WebCompletePath(strTarget);
        strTarget = WebFileUrl(strTarget);
    }
    // The anchor is added last, so that path completion and URL building never see the bookmark as
    // part of the file name.
    if (!strBookmark.empty())
        strTarget += "#" + strBookmark;
    (void)WebLaunchBrowser(strTarget.c_str());
    return 0;
}

// Ignores case, and two empty names are not the same, so an untitled document is never taken for a
// target.
bool SameName(const std::string& a, const std::string& b)
{
    return !a.empty() && strcasecmp(a.c_str(), b.c_str()) == 0;
}

// Reads the link at the insertion point from its start, the insertion point staying.
int ReadLinkHere(HYPRECORD* pRec)
{
    // HypReadAtCursor prefers a selected box and otherwise reads the code after the cursor. The
    // walk to the start code is needed only when the insertion point stands inside a text link.
    if (HypBoxSelectedWithLink() != 0 || HypInsideLink() == 0)
        return HypReadAtCursor(pRec);
    // The marker keeps the place while HypToStart moves the insertion point. It is returned
    // whatever the read answered, and the caller gets that answer: 0 for a link read, 1 for no
    // link, otherwise an error code.
    const BYTE h = EngMarkSave();
    (void)HypToStart();
    const int nRead = HypReadAtCursor(pRec);
    EngMarkReturn(h);
    return nRead;
}

// Identity is the pair of packet numbers, not the text of the link, so it has meaning only in the
// document the entry came from. A link that cannot be read counts as no match. Links sharing both
// packets cannot be told apart, and the first one tested wins.
bool LinkMatches(const HYPHISTENTRY& e)
{
    HYPRECORD rec{};
    const int nRead = HypReadAtCursor(&rec);
    const bool fMatch = nRead == 0 && rec.wFile == e.wFile && rec.wBookmark == e.wBookmark;
    // A successful read may have left a copy of the target name in the record, so it is freed
    // whether or not the link matched.
    HypFreeRecord(&rec);
    return fMatch;
}

}  // namespace

void HypPushHistory(WORD wFile, WORD wBookmark, const QMFNAME* pDocName)
{
    HYPFOLLOWSTATE& s = g_hypFollow;
    if (s.cHistory == kHypHistoryMax) {
        wfreeQMFNAME(s.aHistory[0].pDocName);
        // With 20 entries, entries 1 to 19 move to 0 to 18. Slot 19 still holds the same name
        // pointer as slot 18 until the new entry overwrites it below, so nothing may free names
        // between these steps.
        std::move(s.aHistory + 1, s.aHistory + kHypHistoryMax, s.aHistory);
        --s.cHistory;
    }
    s.aHistory[s.cHistory++] = HYPHISTENTRY{wFile, wBookmark, pDocName != nullptr ? wdupQMFNAME(pDocName) : nullptr};
}

void HypFreeHistory()
{
    HYPFOLLOWSTATE& s = g_hypFollow;
    for (size_t i = 0; i < s.cHistory; ++i)
        wfreeQMFNAME(s.aHistory[i].pDocName);
    // Clearing the slots leaves no pointer to a freed name behind.
    std::fill(s.aHistory, s.aHistory + kHypHistoryMax, HYPHISTENTRY{});
    s.cHistory = 0;
}

// The marker is used once: resetting it makes a second call do nothing. Several steps of one jump
// can therefore each call this, as HypertextExecute and HypFollowCommand do.
void HypReturnToPending()
{
    if (g_hypFollow.hPending == kEngMarkNone)
        return;
    EngMarkReturn(g_hypFollow.hPending);
    g_hypFollow.hPending = kEngMarkNone;
}

int HypertextExecute(CQMToken* /*pToken*/)
{
    // A jump to a bookmark comes back into the sub-document edited before it.
    const ENGSUBDOCRETURN where = EngSubDocRemember();
    int nCount = 0;
    TOKENPARAM* pCells = HypertextInfo(0, nullptr, 0, &nCount);
    // HypertextInfo answers null after queuing a notice. When that notice says there is no link,
    // it is taken off the queue and recorded as an error instead, and the command answers as not
    // handled.
    if (pCells == nullptr || nCount < 3) {
        WORD wNotice = 0;
        if (EngPopNotice(&wNotice, nullptr, 0, FALSE) != 0 && wNotice == kHypNoticeNoLink && g_pAppErrorReport != nullptr)
            (void)AppErrorSet(g_pAppErrorReport, kErrClassStartup, kHypNoticeNoLink, 0);
        HypReturnToPending();
        if (pCells != nullptr)
            (void)EngParamArrayFree(pCells);
        return kTokNotHandledHere;
    }
    // HypertextInfo leaves the target or bookmark cell unset when the link has none, so each
    // cell's type is checked before its pointer is used. The texts become strings here because the
    // array is freed before they are needed.
    const LONG lAction = pCells[0].GetValue();
    const std::string strTarget =
        pCells[1].dwType == kTpFileName ? NameText(static_cast<const QMFNAME*>(pCells[1].GetPointer())) : std::string();
    const std::string strBookmark =
        pCells[2].dwType == kTpString ? HypWideToUtf8(static_cast<LPCWSTR16>(pCells[2].GetPointer())) : std::string();
    (void)EngParamArrayFree(pCells);

    // The address test comes before the bookmark jump, since a web address would otherwise be
    // looked for as a file on disk.
    if (lAction == 0 && !strTarget.empty() && WebIsAddress(strTarget.c_str()) != 0)
        return OpenAddress(strTarget, strBookmark);
    if (lAction == 1)
        return PlayMacro(strTarget);
    // A bookmark, here or in another document.
    g_hypFollow.fJumping = 1;
    int nResult = 0;
    if (!strTarget.empty()) {
        std::string strPath = strTarget;
        WebMakeAbsolute(strPath);
        // Existence is tested on the absolute path before the follow command is sent, so a missing
        // target is reported without pushing any history or opening anything.
        if (WfsDoesFileExist(strPath.c_str())) {
            g_hypFollow.fFollowing = 1;
            nResult = SendPlain(kCmdFollowLink);
        } else {
            // HypFollowCommand, which otherwise restores the pending marker, does not run on this
            // branch.
            HypReturnToPending();
            ReportNamed(kHypErrTargetMissing, strPath);
        }
    } else {
        nResult = SendPlain(kCmdFollowLink);
    }
    // Cleared on each way out of the jump, including the missing target, where nResult is still 0.
    // A later bookmark search must not see the flag of this run.
    g_hypFollow.fFollowing = 0;
    if (nResult == 0)
        EngSubDocReturn(where);
    g_hypFollow.fJumping = 0;
    return nResult;
}

TOKENPARAM* envHypertextLast(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*cArgs*/, int* pnCount)
{
    *pnCount = 0;
    const HYPFOLLOWSTATE& s = g_hypFollow;
    if (s.cHistory == 0)
        return nullptr;
    const QMFNAME* pName = s.aHistory[s.cHistory - 1].pDocName;
    const std::string strName = NameText(pName);
    // Answers nothing when the last origin is untitled or is the current document.
    // HypertextReturnFrom relies on this: an array means that going back leaves the document. The
    // caller frees the array.
    if (strName.empty() || SameName(strName, CurrentDocPath()))
        return nullptr;
    TOKENPARAM* pCells = EngParamArrayAlloc(1);
    if (pCells == nullptr)
        return nullptr;
    if (pCells[0].SetFileName(pName, 0) == 0) {
        (void)EngParamArrayFree(pCells);
        return nullptr;
    }
    *pnCount = 1;
    return pCells;
}

int HypertextReturnFrom(CQMToken* /*pToken*/)
{
    // Remembered before the close command below, which may leave the very sub-document that is to
    // be returned to.
    const ENGSUBDOCRETURN where = EngSubDocRemember();
    int nCount = 0;
    // The cell's contents are not used; its presence alone says that the return goes to another
    // document, and only then is saving asked about.
    if (TOKENPARAM* pLast = envHypertextLast(0, nullptr, 0, &nCount); pLast != nullptr) {
        (void)EngParamArrayFree(pLast);
        // Only 0 stops the return; -1, for not saving, goes on like 1.
        if (HypAskSaveBeforeJump(TRUE) == 0)
            return 0;
    }
    if (g_eng.doc.wEditState != 0)
        (void)SendPlain(kCmdClose);
    g_hypFollow.fJumping = 1;
    g_hypFollow.fReturning = 1;
    const int nResult = SendPlain(kCmdReturnLink);
    g_hypFollow.fReturning = 0;
    if (nResult == 0)
        EngSubDocReturn(where);
    g_hypFollow.fJumping = 0;
    return nResult;
}

int HypFollowCommand(CQMToken* /*pToken*/)
{
    HypReturnToPending();
    if (HypNoneAtCursor() != 0) {
        (void)EngQueueNoticeCode(kHypNoticeExists);
        return 0;
    }
    HYPRECORD rec{};
    if (const int nRead = ReadLinkHere(&rec); nRead != 0) {
        // A failed read can already hold the target name, for example when the bookmark packet
        // fails after the file packet was read, so the record is freed here too.
        HypFreeRecord(&rec);
        (void)EngQueueNoticeCode(WORD(nRead == 1 ? kHypNoticeNoLink : nRead));
        return 0;
    }
    const std::string strDoc = CurrentDocPath();
    QMFNAME* pDocName = strDoc.empty() ? nullptr : WioQMFNameAlloc(kQmfnAnsi, strDoc.c_str());
    // The origin is pushed before any document is opened, because CurrentDocPath would name the
    // target afterwards. The history keeps its own copy of the name, so the one made here is freed
    // right away.
    HypPushHistory(rec.wFile, rec.wBookmark, pDocName);
    wfreeQMFNAME(pDocName);
    if (rec.bMacro != 0) {
        HypFreeRecord(&rec);
        // The origin just pushed is popped again at once: a macro link is no jump, and the
        // insertion point ends at the link itself.
        return HypReturnCommand(nullptr);
    }
    // The document is opened first so that the bookmark search below runs in the target. A link
    // without a target searches the current document.
    if (rec.pTarget != nullptr) {
        if (const int nError = HypOpenTargetDocument(NameText(rec.pTarget).c_str()); nError != 0)
            (void)EngQueueNoticeCode(WORD(nError));
    }
    if (rec.wzBookmark[0] != 0) {
        if (g_gfxSel.bState != 0)
            (void)SendNumber(kHypCmdBoxEndEdit, 0);
        CQMToken tok(kCmdBookmarkFind);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamString(0, rec.wzBookmark);
        if (tok.Send() != 0)
            (void)EngQueueNoticeCode(kHypNoticeBookmarkMissing);
    }
    HypFreeRecord(&rec);
    return 0;
}

int HypReturnCommand(CQMToken* /*pToken*/)
{
    HYPFOLLOWSTATE& s = g_hypFollow;
    if (s.cHistory == 0)
        return 0;
    // The entry is taken out and its slot cleared before any document is opened, so the local copy
    // alone owns the name and frees it below. The entry is used up even when its link is not
    // found.
    const HYPHISTENTRY e = s.aHistory[--s.cHistory];
    s.aHistory[s.cHistory] = HYPHISTENTRY{};
    if (e.pDocName != nullptr) {
        const std::string strName = NameText(e.pDocName);
        wfreeQMFNAME(e.pDocName);
        if (const int nError = HypOpenTargetDocument(strName.c_str()); nError != 0)
            (void)EngQueueNoticeCode(WORD(nError));
    }
    // The link it came from: backward first, then forward from the starting point. The walk
    // reads raw and the insertion point moves once, to the link found or back to the start.
    const DWORD dwStart = EngTextCursorOffset();
    LONG lFound = -1;
    // With the start at 500 and links at 100, 300, 500 and 700, the order of tests is 300, 100,
    // 500, 700. The nearest link behind thus wins over any link ahead.
    for (bool fForward : {false, true}) {
        EngTextMoveRawTo(dwStart);
        // The forward scan skips a link at its starting place, so the one right at the start has
        // to be tested separately.
        if (fForward && LinkMatches(e)) {
            lFound = LONG(dwStart);
            break;
        }
        for (LONG l = HypScanForLink(fForward, /*fSkipHere=*/fForward); l >= 0 && lFound < 0;
             l = HypScanForLink(fForward, /*fSkipHere=*/fForward)) {
            // Moving onto the link just tested lets the next scan go on from there. Forward scans
            // need the skip as well, or they would find the same link without end.
            EngTextMoveRawTo(DWORD(l));
            if (LinkMatches(e))
                lFound = l;
        }
        if (lFound >= 0)
            break;
    }
    // The raw walk is undone first, so that HypMoveToOffset makes one proper move from the
    // original place.
    EngTextMoveRawTo(dwStart);
    if (lFound < 0) {
        (void)EngQueueNoticeCode(kHypNoticeNoLink);
        return 0;
    }
    HypMoveToOffset(DWORD(lFound));
    return 0;
}

// Each path answers 0: a refused open is reported here by name. A null or empty name, and the
// document that is already current, need nothing done.
int HypOpenTargetDocument(const char* pszName)
{
    if (pszName == nullptr || pszName[0] == 0)
        return 0;
    // At most 299 bytes of the name are used, then made absolute so that it compares with the full
    // paths of the open documents.
    std::string strName(pszName, strnlen(pszName, kHypNameBytes - 1));
    WebMakeAbsolute(strName);
    if (SameName(strName, CurrentDocPath()))
        return 0;
    const int nPrevious = g_eng.doc.bDocNumber;
    bool fFound = false;
    // Documents are numbered from 1, and each is made current to learn its path. The loop stops
    // with the match current; without a match the last document stays current, which is why the
    // previous number was kept.
    for (int n = 1, c = FilOpenDocumentCount(); n <= c && !fFound; ++n) {
        (void)SendNumber(kCmdSwitchDocument, n);
        fFound = SameName(CurrentDocPath(), strName);
    }
    if (!fFound) {
        QMFNAME* pName = WioQMFNameAlloc(kQmfnAnsi, strName.c_str());
        CQMToken tok(kCmdFileOpen);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamFileName(0, pName);
        wfreeQMFNAME(pName);
        if (tok.Send() == kTokRefused) {
            ReportNamed(kHypErrCannotOpen, strName);
            (void)SendNumber(kCmdSwitchDocument, nPrevious);
            return 0;
        }
    }
    // The document now goes by the name the link gave.
    QMFNAME target{kQmfnAnsi, strName.data(), nullptr};
    FilRenameCurrentDocument(&target);
    // Bit 0x80 is kept, 0x04 is set and the other bits are dropped: 0x83 becomes 0x84.
    g_eng.redraw.flags = WORD((g_eng.redraw.flags & 0x80) | 0x04);
    return 0;
}

int HypAskSaveBeforeJump(BOOL fLeaveSubdoc)
{
    constexpr BYTE kChangedBits = 0x03;
    // The current document record decides when there is one; the flag in the engine's document
    // state is read only without it.
    const BYTE bModified = g_eng.pDocCur != nullptr ? g_eng.pDocCur->bModified : g_eng.doc.bModified;
    if ((bModified & kChangedBits) == 0)
        return 1;
    CQMToken save(kCmdFileSave);
    // Saving is checked for availability before the user is asked, so that Yes is not offered when
    // it cannot be carried out. The jump then stops with an error.
    if (TokCheckAvailable(&save) == 0) {
        if (g_pAppErrorReport != nullptr)
            (void)AppErrorSet(g_pAppErrorReport, kErrClassStartup, kHypErrCannotSave, 0);
        return 0;
    }
    char szCaption[kHypNameBytes] = {};
    if (const HWND hDoc = FrmCurDocWnd(); hDoc != nullptr)
        (void)GetWindowTextA(hDoc, szCaption, int(sizeof szCaption));
    DLGMSGBOX box{};
    DlgMsgBoxInitArgs(&box, kHypMsgSaveBeforeJump, {szCaption}, kHypMsgSaveStyle);
    switch (DlgMsgBoxShow(&box)) {
    case IDNO:
        return -1;
    case IDYES:
        // An open sub-document is closed before the save is sent, not after it.
        if (fLeaveSubdoc && g_eng.doc.wEditState != 0)
            (void)SendPlain(kCmdClose);
        // A failed save stops the jump, so the changed document is not left behind unsaved.
        return save.Send() == 0 ? 1 : 0;
    default:
        return 0;
    }
}

int HypClickInLink(BOOL fStepOverEnd)
{
    constexpr BYTE kViewLinksActive = 0x01;
    if ((g_eng.doc.bViewFlags & kViewLinksActive) == 0 || HypInsideLink() == 0)
        return 0;
    // Past the codes that stand for no character: the link's end code there means the click
    // fell after the link's last character.
    const DWORD dwFrom = EngTextCursorOffset();
    WORD w = EngCodePeek();
    // Stops at a character, at the link's end code, at the end of the text or when no step is
    // possible. Just one of these, the end code, means the click lies behind the link's last
    // character.
    while (w != 0 && w != kHypEndCode && EngCodeClass(BYTE(w)) != kCodeClassChar && EngTextSkipCode() != 0)
        w = EngCodePeek();
    const DWORD dwEnd = EngTextCursorOffset();
    // The look ahead leaves no trace: the cursor goes back before the answer is decided, and dwEnd
    // keeps the place of the end code for the step below.
    EngTextMoveRawTo(dwFrom);
    if (w != kHypEndCode)
        return 1;
    if (fStepOverEnd) {
        // Only codes that stand at no character lie between: a raw move leaves the line as it was.
        EngTextMoveRawTo(dwEnd);
        (void)EngTextSkipCode();
        (void)EngDirtyClear();
    }
    return 0;
}

int HypShowTip(HWND hWnd, int x, int y, int nKind, WORD wFile, WORD wBookmark, WORD wExtra)
{
    HYPFOLLOWSTATE& s = g_hypFollow;
    if ((wFile == 0 && wBookmark == 0) || nKind == 0)
        return 0;
    // A tip is the same when both packets match the last one shown. Without this test each mouse
    // move over the link would show it again.
    if (s.fTipShown && s.wTipFile == wFile && s.wTipBookmark == wBookmark)
        return 0;
    std::string strFile;
    if (wFile != 0) {
        LPCSTR pszName = FilPacketNameToAnsi(wFile);
        if (pszName == nullptr)
            return 0;
        strFile = pszName;
    }
    // The bookmark and the extra text, read within their packets (1028 bytes at most).
    constexpr size_t kTipTextChars = 514;
    WCHAR16 wzBookmark[kTipTextChars] = {};
    WCHAR16 wzExtra[kTipTextChars] = {};
    // Packet number 0 reads as empty text and succeeds, so a link without bookmark or extra text
    // goes on; only a packet that cannot be read ends here. The 514 places leave room for 513
    // characters and the closing null.
    if (!HypReadTextPacket(wBookmark, wzBookmark, kTipTextChars) || !HypReadTextPacket(wExtra, wzExtra, kTipTextChars))
        return 0;
    // A link within the document describes only a bookmark it has that is offered for links.
    if (wFile == 0) {
        CQMToken find(kCmdBookmarkFind);
        (void)find.SetParamCount(1);
        (void)find.SetParamString(0, wzBookmark);
        const REFBOOKMARKENTRY* pEntry = nullptr;
        const WORD wKey = RefFindBookmark(&find);
        if (wKey == 0 || RefGetBookmarkEntry(wKey, &pEntry) == nullptr || pEntry == nullptr ||
            (pEntry->bFlags & kRefBookmarkNotForLinks) != 0)
            return 0;
    }
    std::string strTip = WresLoadText(0, nKind == 2 ? kHypTipButton : kHypTipLink);
    for (const char ch : strFile) {
        strTip += ch;
        // Backslashes of the file name are doubled for the hint text: "C:\a.wpd" is passed on as
        // "C:\\a.wpd".
        if (ch == '\\')
            strTip += '\\';
    }
    if (wzBookmark[0] != 0)
        strTip += "#" + HypWideToUtf8(wzBookmark);
    if (wzExtra[0] != 0)
        strTip += " " + WresLoadText(0, kHypTipExtra) + HypWideToUtf8(wzExtra);
    POINT pt{x, y};
    (void)ClientToScreen(hWnd, &pt);
    // The hint is placed by an empty rectangle at the mouse, in screen coordinates.
    const RECT rc{pt.x, pt.y, pt.x, pt.y};
    constexpr WORD kTipOption1 = 4;
    constexpr WORD kTipOption2 = 8;
    (void)AppShowHintNow(hWnd, -1, strTip.c_str(), kTipOption1, kTipOption2, &rc, 0);
    // Remembered only once a tip was shown; the early returns above leave the memory as it was.
    s.wTipFile = wFile;
    s.wTipBookmark = wBookmark;
    s.fTipShown = 1;
    return 1;
}

int HypShowTipAt(HWND hWnd, int x, int y, const TOKENPARAM* pCells, LONG iLine)
{
    HYPFOLLOWSTATE& s = g_hypFollow;
    if (pCells == nullptr || WORD(pCells[0].GetValue()) != kHypStartCode || iLine < 0 || g_dsp.pDspLists == nullptr)
        return 0;
    const auto* pLine = static_cast<const DSPLINE*>(DAMlock(&g_dsp.pDspLists->list[kDspListLines], DWORD(iLine)));
    const LONG lCount = pCells[2].GetValue();
    if (pLine == nullptr || lCount <= 0)
        return 0;
    // The line is copied so that nothing below reads through the list's pointer while the cursor
    // moves and the line is formatted again.
    const DSPLINE line = *pLine;
    const LONG alRecord[3] = {iLine, LONG(line.textStart), lCount};
    if (std::equal(alRecord, alRecord + 3, s.alTipRecord))
        return 0;
    // Stored before the link is read, so a record that yields no tip is not read again on each
    // mouse move either. HypForgetTip clears it.
    std::copy(alRecord, alRecord + 3, s.alTipRecord);
    // The code the count names on the line: the start code, or the line's first code of a link
    // that began on an earlier line, whose start lies behind.
    const BYTE hMark = EngMarkHere();
    HYPRECORD rec{};
    // Starts as 1, the answer for no link, and so covers the case that the code or the link's
    // start cannot be reached.
    int nRead = 1;
    if (DspGotoLineCode(line, DWORD(iLine), UINT(lCount)) && (EngCodePeek() == kHypStartCode || HypToStart() != 0))
        nRead = HypReadAtCursor(&rec);
    // The insertion point and its line are restored before the tip is shown, whether or not the
    // link was read.
    EngMarkReturn(hMark);
    EngReformatLine();
    // HypReadAtCursor prefers a selected box with a link. A record with fBox set therefore
    // describes that box and not the text under the mouse, and shows no tip.
    const int nShown = nRead == 0 && rec.fBox == 0 ? HypShowTip(hWnd, x, y, 1, rec.wFile, rec.wBookmark, rec.wExtra) : 0;
    HypFreeRecord(&rec);
    return nShown;
}

// No hit record is kept for boxes; repeated hovering is stopped by the packet comparison in
// HypShowTip.
int HypShowBoxTipAt(HWND hWnd, int x, int y, WORD wBox)
{
    BOXHYPLINK link{};
    if (!BoxHypLinkOfBox(wBox, &link) || !HypBoxHasLink(link))
        return 0;
    return HypShowTip(hWnd, x, y, 2, link.wFile, link.wBookmark, link.wExtra);
}

void HypForgetTip()
{
    HYPFOLLOWSTATE& s = g_hypFollow;
    s.fTipShown = 0;
    s.wTipFile = 0;
    s.wTipBookmark = 0;
    // A line number is never negative when HypShowTipAt compares, so -1 matches no record and the
    // next hover reads its link afresh.
    std::fill(s.alTipRecord, s.alTipRecord + 3, -1);
}
