// docmsgs_test.cpp: the document frame's messages on real frames of a started application: the
// system menu turned into tokens, size limits in the full-screen view, link requests, the document
// switch, the private messages, and the routines kept with the frame (its record's writer, pane
// repaints, the object container, the first window maximised, the group view's painting).
#include "cmdnumbers.h"
#include "commands/seams.h"
#include "core/dispatch.h"
#include "core/hidebars.h"
#include "core/linkwnd.h"
#include "core/startdocs.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/viewstate.h"
#include "docwnd/mouse.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "frame/ctxseams.h"
#include "frame/dftlist.h"
#include "frame/docframe.h"
#include "frame/docframefixture.h"
#include "frame/docmsgsfixture.h"
#include "frame/docgroupwnd.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "objects/macseams.h"
#include "objects/partseams.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

namespace {

// Fixture for the frame message tests. Several tests set process-wide state directly, such as
// g_appHideBars.fActive, and a failed ASSERT leaves the test body early, so the resets sit in
// TearDown, which runs either way. The help calls are cleared at both ends, so a test counts only
// its own.
class DocMsgsTest : public DocMsgsFixture {
protected:
    void SetUp() override
    {
        // The base must run first: it empties the token list, sets the recorder's answer to 0 and
        // saves the frame seams and the current record, which its TearDown puts back.
        DocMsgsFixture::SetUp();
        WhlpTestClear();
    }
    void TearDown() override
    {
        g_appHideBars = HIDEBARSSTATE{};
        g_edtSeams.wInputMode = 0;
        WhlpTestClear();
        DocMsgsFixture::TearDown();
    }
};

// ---- The system menu ----

TEST_F(DocMsgsTest, SystemCommandsBecomeTheirTokensAndTheRestReachTheFramework)
{
    // The vector keeps the eight handlers alive for the whole test. All share DmRecordToken, which
    // returns the 0 that SetUp put in DmAnswer(), so each command counts as handled and goes no
    // further.
    std::vector<std::unique_ptr<CTokTestHandler>> hooks;
    for (WORD w : {kCmdDocSize, kCmdDocMove, kCmdDocMinimize, kCmdDocMaximize, kCmdDocNext, kCmdDocPrevious,
                   kCmdClose, kCmdDocRestore})
        hooks.push_back(std::make_unique<CTokTestHandler>(w, DmRecordToken));
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    struct ROW {
        const char* name;
        UINT nID;
        WORD wToken;        // 0: no token
    } rows[] = {
        {"size", SC_SIZE, kCmdDocSize},
        {"move, low four bits ignored", SC_MOVE | 0x2, kCmdDocMove},
        {"minimise", SC_MINIMIZE, kCmdDocMinimize},
        {"maximise", SC_MAXIMIZE, kCmdDocMaximize},
        {"next window", SC_NEXTWINDOW, kCmdDocNext},
        {"previous window", SC_PREVWINDOW, kCmdDocPrevious},
        {"close", SC_CLOSE, kCmdClose},
        {"restore", SC_RESTORE, kCmdDocRestore},
        {"context help sends nothing", SC_CONTEXTHELP, 0},
        {"the hot key goes to the framework", SC_HOTKEY, 0},
    };
    // Each row is checked twice: FrmSysCommandToken alone, then the whole path from WM_SYSCOMMAND
    // to the recorded token. That tells a wrong mapping from a message that is not routed.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Windows uses the low four bits of a system command itself. SC_MOVE is 0xF010, so the
        // second row passes 0xF012 and must still give kCmdDocMove.
        EXPECT_EQ(FrmSysCommandToken(row.nID), row.wToken);
        // A maximised window offers restore only; a restored one the others.
        SendMessageA(g_hWndMDIClient, row.wToken == kCmdDocRestore ? WM_MDIMAXIMIZE : WM_MDIRESTORE,
                     reinterpret_cast<WPARAM>(hFrame), 0);
        // Cleared only after the maximise or restore above, so that nothing this preparation
        // causes is counted for the row.
        DmSentTokens().clear();
        WhlpTestClear();
        SendMessageA(hFrame, WM_SYSCOMMAND, row.nID, 0);
        // The comparison is exact. DmRecordToken would add "(n)" for a leading integer parameter,
        // so a bare number also shows that the token carried none.
        EXPECT_EQ(DmSentTokens(), row.wToken != 0 ? std::vector<std::string>{DmTok(row.wToken)} : std::vector<std::string>{});
        const bool fHelp = (row.nID & 0xFFF0) == SC_CONTEXTHELP;
        // Only the context help row may reach the help recorder. The size is an ASSERT because the
        // checks below read element 0.
        ASSERT_EQ(WhlpTestCalls().size(), fHelp ? 1u : 0u);
        if (fHelp) {
            EXPECT_EQ(WhlpTestCalls()[0].dwCommand, 0u);
            EXPECT_EQ(WhlpTestCalls()[0].dwData, 0x4000u);
        }
        // An ASSERT, because the restore row and those after it use the same frame: had the close
        // command reached the framework, they would send to a dead handle.
        ASSERT_TRUE(IsWindow(hFrame)) << "the recording handlers close nothing";
    }
}

// A token the dispatcher does not handle goes to the macro recorder (except in the sub-document
// states that are never recorded) and the framework then handles the command.
TEST_F(DocMsgsTest, AnUnhandledSystemTokenIsRecordedOutsideTheUnrecordedSubdocStates)
{
    CTokTestHandler hook(kCmdDocMinimize, DmRecordToken);
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    // Static because the watch is a plain function pointer: a lambda that captured a local vector
    // could not be converted to one.
    static std::vector<WORD> s_recorded;
    g_pfnMacRecordWatch = [](const CQMToken* p) { s_recorded.push_back(p->m_wNumber); };
    struct ROW {
        const char* name;
        int nAnswer;
        WORD wSubdoc;
        bool fRecorded;
    } rows[] = {
        {"handled: not recorded", 0, 0, false},
        {"not handled, main text: recorded", kTokNotHandledHere, 0, true},
        {"not handled, state 5: not recorded", kTokNotHandledHere, 5, false},
        {"not handled, state 13: not recorded", kTokNotHandledHere, 13, false},
        {"not handled, state 9: recorded", kTokNotHandledHere, 9, true},
        {"not handled, state 21: not recorded", kTokNotHandledHere, 21, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_recorded.clear();
        // The answer decides the route: 0 ends the command at the handler, while
        // kTokNotHandledHere passes it on. In state 9 the watch then sees one token and the frame
        // is minimised; in state 5 it sees none and the frame is still minimised.
        DmAnswer() = row.nAnswer;
        FrmGetDocWndInfo(hFrame)->subdocKind = row.wSubdoc;
        SendMessageA(hFrame, WM_SYSCOMMAND, SC_MINIMIZE, 0);
        EXPECT_EQ(s_recorded.size(), row.fRecorded ? 1u : 0u);
        // Minimising depends on the handler's answer alone and not on the sub-document state,
        // which governs recording only.
        EXPECT_EQ(IsIconic(hFrame) != FALSE, row.nAnswer == kTokNotHandledHere) << "the framework minimised it";
        // Undone for each row: a frame still iconic from the row before would satisfy the check
        // above without the command having done anything.
        ShowWindow(hFrame, SW_RESTORE);
        FrmGetDocWndInfo(hFrame)->subdocKind = 0;
    }
    // The watch is global, so it is removed here; otherwise token handling in later tests would go
    // on filling this test's list.
    g_pfnMacRecordWatch = nullptr;
}

// ---- Size limits ----

TEST_F(DocMsgsTest, TheFullScreenViewRaisesTheMaximisedSizeAndTheTrackingLimit)
{
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    // The framework's values with the view off are the base the view on is measured against.
    MINMAXINFO off{};
    SendMessageA(hFrame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&off));
    // Not switched off in the body: TearDown resets the whole hide-bars state.
    g_appHideBars.fActive = TRUE;
    MINMAXINFO on{};
    SendMessageA(hFrame, WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&on));
    // The view may raise the maximised size but never lower it. With a system value of 1032, a
    // framework value of 1024 becomes 1032, while one of 1100 stays 1100.
    EXPECT_EQ(on.ptMaxSize.x, std::max<LONG>(off.ptMaxSize.x, GetSystemMetrics(SM_CXMAXIMIZED)));
    EXPECT_EQ(on.ptMaxSize.y, std::max<LONG>(off.ptMaxSize.y, GetSystemMetrics(SM_CYMAXIMIZED)));
    // The tracking limit is not a maximum of two values: 32 is added to the framework's answer on
    // both axes, whatever that answer was.
    EXPECT_EQ(on.ptMaxTrackSize.x, off.ptMaxTrackSize.x + 32);
    EXPECT_EQ(on.ptMaxTrackSize.y, off.ptMaxTrackSize.y + 32);
}

// ---- Link requests ----

TEST_F(DocMsgsTest, TheHelpContextQueryCopiesAContextOnlyInsideTheRecordAndTheRange)
{
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    const UINT uLink = WutlLinkHelpMessage();
    struct ROW {
        const char* name;
        // Either of two flags lets the query through, and the context must then lie from 1 to 767;
        // the rows stand on both sides of each bound.
        DWORD dwFlags;
        DWORD dwContext;
        DWORD cbSize;
        LRESULT lAnswer;
    } rows[] = {
        {"context flag, 1", 0x100000, 1, sizeof(LINKHELPREQ), 32},
        {"menu flag, 767", 0x8000, 767, sizeof(LINKHELPREQ), 32},
        {"768 is out of range", 0x100000, 768, sizeof(LINKHELPREQ), 0},
        {"0 is no context", 0x100000, 0, sizeof(LINKHELPREQ), 0},
        {"neither flag", 0x4000, 12, sizeof(LINKHELPREQ), 0},
        {"a record too short for the context fields", 0x100000, 12, offsetof(LINKHELPREQ, dwRequestFlags), 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LINKHELPREQ req{};
        // The last row claims a size that ends where dwRequestFlags begins. The flag and the
        // context are set in memory all the same, so an answer of 0 shows that cbSize is checked
        // before they are believed.
        req.cbSize = row.cbSize;
        req.dwRequestFlags = row.dwFlags;
        req.dwRecordContext = row.dwContext;
        // A marker outside the accepted range (0xABCD is 43981), so a context that was copied
        // cannot be confused with one left alone. The 767 row ends with 767 here, the 768 row with
        // the marker.
        req.dwContext = 0xABCD;
        EXPECT_EQ(SendMessageA(hFrame, uLink, 0x1002, reinterpret_cast<LPARAM>(&req)), row.lAnswer);
        EXPECT_EQ(req.dwContext, row.lAnswer == 32 ? row.dwContext : 0xABCDu);
    }
}

TEST_F(DocMsgsTest, TheOtherLinkRequestsTypeAnswerTheFullScreenViewAndMoveTheFocus)
{
    CTokTestHandler enter(kCmdHardReturn, DmRecordToken);
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    const UINT uLink = WutlLinkHelpMessage();
    const WCHAR16 wzText[] = {'h', 'i', 0};
    // The two low bits must be clear beforehand, or the check after the request would prove
    // nothing about the typing.
    ASSERT_EQ(g_eng.pDocCur->bModified & 0x03, 0);
    EXPECT_EQ(SendMessageA(hFrame, uLink, 0x1024, reinterpret_cast<LPARAM>(wzText)), 0);
    EXPECT_NE(g_eng.pDocCur->bModified & 0x03, 0) << "KeyType typed the text into the document";
    // The text is followed by exactly one hard return, which the handler takes as a token; the
    // letters themselves do not appear in the list.
    EXPECT_EQ(DmSentTokens(), (std::vector<std::string>{DmTok(kCmdHardReturn)}));

    g_appHideBars.fActive = TRUE;
    EXPECT_EQ(SendMessageA(hFrame, uLink, 0x1033, 0), 1);
    g_appHideBars.fActive = FALSE;

    // The focus is first moved out of the document, so that finding it in the pane afterwards is
    // the request's doing.
    SetFocus(g_hWndMain);
    EXPECT_EQ(SendMessageA(hFrame, uLink, 0x1034, 0), 0);
    EXPECT_EQ(GetFocus(), FrmCurDocWndInfo()->paneWnd);
    EXPECT_EQ(SendMessageA(hFrame, uLink, 0x1099, 0), 0) << "an unknown request";
}

// ---- The document switch ----

TEST_F(DocMsgsTest, TheSwitchLeavesThenEntersAndSkipsADestroyedWindow)
{
    CTokTestHandler leave(0x832F, DmRecordToken);
    CTokTestHandler enterCmd(0x8330, DmRecordToken);
    CTokTestHandler bar(0x033C, DmRecordToken);
    // hC shows the current engine document; hA and hB are other documents.
    const HWND hC = OpenDocFrame();
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_TRUE(hA && hB && hC);
    ASSERT_NE(hA, hB);
    Activate(hC);   // each new document was made current in its turn
    Drain();
    // The windows switched between, hA and hB, are both different from the current one. This is
    // what lets each row check that the handler returns to hC.
    ASSERT_EQ(FrmCurDocWnd(), hC);
    struct ROW {
        const char* name;
        HWND hEntered;
        HWND hLeft;
        bool fSelection;
        WORD wSwitchFlag;
        std::vector<std::string> sent;
    } rows[] = {
        {"plain switch", hB, hA, false, 0, {DmTok(0x832F), DmTok(0x8330)}},
        {"selection, flag 0: the leave step sends the bar command after", hB, hA, true, 0,
         {DmTok(0x832F), DmTok(0x033C, 1), DmTok(0x8330)}},
        {"selection, flag 1: the enter step sends it first", hB, hA, true, 1,
         {DmTok(0x832F), DmTok(0x033C, 0), DmTok(0x8330)}},
        {"the window left is gone", hB, reinterpret_cast<HWND>(0x7FFF0001), false, 0, {DmTok(0x8330)}},
    };
    // The list holds decimal numbers: with a selection and flag 0 it reads 33583, 828(1), 33584.
    // With flag 1 the bar command carries 0 instead of 1, but its place between leave and enter is
    // the same.
    for (ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DmSentTokens().clear();
        g_frmFrames.wBarSwitchFlag = row.wSwitchFlag;
        for (HWND h : {hA, hB})
            FrmGetDocWndInfo(h)->binding->markerWord = row.fSelection ? 1 : 0;
        // Each window shows a document of its own: the selection is set in every one (the live
        // copy for the current document).
        for (HWND h : {hA, hB, hC}) {
            DOCSTATE* hDoc = FrmGetDocWndInfo(h)->view->hDoc;
            // The current document's live state is in g_eng.pDocCur; that of another document is
            // reached through its handle. The comparison picks the one to write.
            DOCSTATE* pState = hDoc == g_eng.hDocCurrent ? g_eng.pDocCur : hDoc;
            pState->wSelection = row.fSelection ? 0x0001 : 0;
        }
        ASSERT_TRUE(IsWindowEnabled(g_hWndMain));
        // The message goes to hC, with the window entered in wParam and the one left in lParam. In
        // the last row the handle left names no window, so the leave step drops out and one token
        // remains.
        SendMessageA(hC, kFrmMsgActivationFollowUp, reinterpret_cast<WPARAM>(row.hEntered),
                     reinterpret_cast<LPARAM>(row.hLeft));
        EXPECT_EQ(DmSentTokens(), row.sent);
        EXPECT_EQ(FrmCurDocWnd(), hC) << "the document current before is current again";
        EXPECT_TRUE(IsWindowEnabled(g_hWndMain)) << "the main window is enabled again";
        auto* pFrame = DYNAMIC_DOWNCAST(CDocFrame, CWnd::FromHandlePermanent(hC));
        ASSERT_NE(pFrame, nullptr);
        EXPECT_EQ(pFrame->m_fActivationRunning, 0) << "the busy flag is cleared";
    }
}

// ---- Private messages ----

TEST_F(DocMsgsTest, PrivateMessagesClearTheMouseFlagMakeTheDocumentCurrentAndKeepTheList)
{
    const HWND hA = OpenDocFrame();
    const HWND hB = OpenFrame();
    ASSERT_TRUE(hA && hB);
    g_vwMouse.leftButtonIgnored = true;
    EXPECT_EQ(SendMessageA(hB, kFrmMsgMouseIgnoreOff, 0, 0), 0);
    EXPECT_FALSE(g_vwMouse.leftButtonIgnored);

    // Another window's record is current; 0x811 makes hA's document current again.
    FrmSetCurDocWndInfo(FrmGetDocWndInfo(hB));
    ASSERT_EQ(FrmCurDocWnd(), hB);
    // Cleared after the record was switched by hand, so that the tool update counted below comes
    // from the message alone.
    EngSeamCallsClear();
    EXPECT_EQ(SendMessageA(hA, kFrmMsgMakeCurrent, 0, 0), 0);
    EXPECT_EQ(FrmCurDocWnd(), hA);
    EXPECT_EQ(Calls({"FrmUpdateFloatingTool"}), std::vector<std::string>{"FrmUpdateFloatingTool(0)"});
    EXPECT_TRUE(GetFocus() == hA || IsChild(hA, GetFocus())) << "the frame (and so its pane) has the focus";

    // A made-up address: the two messages only store and return the pointer. It must be out of the
    // record before the frame closes, hence the reset at the end.
    auto* pList = reinterpret_cast<DftList*>(0x1234);
    SendMessageA(hA, kFrmMsgDockingListStore, 0, reinterpret_cast<LPARAM>(pList));
    EXPECT_EQ(SendMessageA(hA, kFrmMsgDockingList, 0, 0), reinterpret_cast<LRESULT>(pList));
    FrmGetDocWndInfo(hA)->dockingList = nullptr;
}

// ---- Routines kept with the frame ----

TEST_F(DocMsgsTest, TheRecordIsStoredInTheFrameOrInTheWindowsExtraData)
{
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    DOCWNDINFO* pOwn = FrmGetDocWndInfo(hFrame);
    ASSERT_NE(pOwn, nullptr);
    DOCWNDINFO other{};
    FrmSetDocWndInfo(hFrame, &other);
    auto* pFrame = DYNAMIC_DOWNCAST(CDocFrame, CWnd::FromHandlePermanent(hFrame));
    ASSERT_NE(pFrame, nullptr);
    EXPECT_EQ(pFrame->m_pWndInfo, &other);
    EXPECT_EQ(FrmGetDocWndInfo(hFrame), &other);
    EXPECT_EQ(FrmDocWndRecords(), std::vector<DOCWNDINFO*>{&other}) << "the walk reads what the frame keeps";
    // Put back before the frame closes: it would otherwise keep the address of a local variable
    // and lose its own record.
    FrmSetDocWndInfo(hFrame, pOwn);

    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    // The extra bytes must have room for a pointer at kFrmWndInfoExtraIndex, because
    // SetWindowLongPtr fails beyond them.
    wc.cbWndExtra = 16;
    wc.lpszClassName = "DmRecordHost";
    ASSERT_TRUE(RegisterClassA(&wc));
    const HWND hPlain = CreateWindowExA(0, "DmRecordHost", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    DOCWNDINFO plain{};
    plain.frameWnd = hPlain;
    FrmSetDocWndInfo(hPlain, &plain);
    EXPECT_EQ(GetWindowLongPtrA(hPlain, kFrmWndInfoExtraIndex), reinterpret_cast<LONG_PTR>(&plain));
    // A window in no frame is no document window: without a host dialog it has no record.
    EXPECT_EQ(FrmGetDocWndInfo(hPlain), nullptr);
    EXPECT_EQ(FrmDocWndRecords(), std::vector<DOCWNDINFO*>{pOwn});
    // The window goes first, since a class cannot be unregistered while a window of it exists.
    DestroyWindow(hPlain);
    UnregisterClassA("DmRecordHost", nullptr);
}

TEST_F(DocMsgsTest, RepaintingPanesUpdatesAtOnceOnlyWithALowByteFlag)
{
    // Run before any document is open, so null finds no current window and the answer is 0. The
    // same null at the end of the test finds one and gives 1.
    EXPECT_EQ(FrmRepaintPanes(nullptr, 1), 0) << "no window";
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    ASSERT_NE(hPane, nullptr);
    ShowWindow(g_hWndMain, SW_SHOW);
    // Windows gathers no update region for a hidden window, so without a visible pane the second
    // row could not see anything left invalid.
    ASSERT_TRUE(IsWindowVisible(hPane));
    struct ROW {
        const char* name;
        // Only the low byte counts: 0x100 is not zero as an int, but its low byte is, so the pane
        // is marked and not painted at once.
        int nUpdate;
        bool fStillInvalid;
    } rows[] = {{"low byte set: updated at once", 1, false}, {"only a high byte: left invalid", 0x100, true}};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ValidateRect(hPane, nullptr);
        EXPECT_EQ(FrmRepaintPanes(hFrame, row.nUpdate), 1);
        RECT rc{};
        EXPECT_EQ(GetUpdateRect(hPane, &rc, FALSE) != FALSE, row.fStillInvalid);
    }
    EXPECT_EQ(FrmRepaintPanes(nullptr, 0), 1) << "null means the current window";
}

TEST_F(DocMsgsTest, TheObjectContainerIsReleasedOnceAndOnlyFromTheRecordThatOwnsIt)
{
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    DOCWNDINFO* pInfo = FrmGetDocWndInfo(hFrame);
    ASSERT_NE(pInfo->binding, nullptr);
    void* pContainer = pInfo->binding->inPlaceContainer;
    ASSERT_NE(pContainer, nullptr) << "the frame made its container";

    // Pretends that the record borrows its binding. The release must then leave the container in
    // place and return null.
    pInfo->ownsBinding = 0;
    EngSeamCallsClear();
    EXPECT_EQ(FrmReleaseObjectContainer(hFrame), nullptr) << "a borrowed binding is not released";
    EXPECT_EQ(pInfo->binding->inPlaceContainer, pContainer);
    pInfo->ownsBinding = 1;

    EXPECT_EQ(FrmReleaseObjectContainer(hFrame), pContainer);
    EXPECT_EQ(pInfo->binding->inPlaceContainer, nullptr);
    EXPECT_EQ(FrmReleaseObjectContainer(hFrame), nullptr) << "the second call finds nothing";
    // One call is expected over the three releases since the list was cleared: the borrowed one
    // and the repeated one add nothing.
    EXPECT_EQ(Calls({"ObjReleaseContainerParts"}), std::vector<std::string>{"ObjReleaseContainerParts(0)"});
    // The release clears the field and returns the container without deleting it, so the caller
    // must delete it.
    delete static_cast<OBJCONTAINER*>(pContainer);
    EXPECT_EQ(FrmReleaseObjectContainer(nullptr), nullptr);
}

TEST_F(DocMsgsTest, OnlyTheFirstFrameOfARunIsMaximised)
{
    const HWND hA = OpenDocFrame();
    const HWND hB = OpenFrame();
    ASSERT_TRUE(hA && hB);
    ASSERT_NE(hA, hB);
    ShowWindow(hA, SW_RESTORE);
    ShowWindow(hB, SW_RESTORE);
    // A one-shot flag: the first FrmMaximizeChild uses it up, and the second call then finds it
    // false.
    g_frmFrames.fMaximizeFirst = TRUE;
    FrmMaximizeChild(hA);
    EXPECT_TRUE(IsZoomed(hA));
    EXPECT_FALSE(g_frmFrames.fMaximizeFirst);
    // hA is restored first because an MDI client passes the maximised state on to the next child
    // activated, which could make hB look maximised by the call.
    SendMessageA(g_hWndMDIClient, WM_MDIRESTORE, reinterpret_cast<WPARAM>(hA), 0);
    FrmMaximizeChild(hB);
    EXPECT_FALSE(IsZoomed(hB)) << "the second frame is left as it is";
}

TEST_F(DocMsgsTest, TheGroupViewPaintsNothingButValidatesAndTheClosePendingFollowsTheState)
{
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    const HWND hGroup = FrmGetDocWndInfo(hFrame)->groupView;
    ASSERT_NE(hGroup, nullptr);
    ShowWindow(g_hWndMain, SW_SHOW);
    ASSERT_TRUE(IsWindowVisible(hGroup));
    InvalidateRect(hGroup, nullptr, FALSE);
    // UpdateWindow sends WM_PAINT directly. Had the handler not validated the view, the update
    // region would still be there for the check below.
    UpdateWindow(hGroup);
    RECT rc{};
    EXPECT_FALSE(GetUpdateRect(hGroup, &rc, FALSE)) << "WM_PAINT validated the view";

    EXPECT_FALSE(FrmClosePending());
    g_frmFrames.wCloseState = 1;
    EXPECT_TRUE(FrmClosePending());
    g_frmFrames.wCloseState = 0;
}

TEST_F(DocMsgsTest, ThePrintPreviewWindowIsTheCurrentPaneWhileTheModeIsOn)
{
    EXPECT_EQ(FrmPrintPreviewWindow(), nullptr) << "no document";
    const HWND hFrame = OpenDocFrame();
    ASSERT_NE(hFrame, nullptr);
    EXPECT_EQ(FrmPrintPreviewWindow(), nullptr) << "the mode is off";
    // Two things are needed for an answer, a current document and this mode; the checks above took
    // away one at a time. The mode is switched off by hand, as this fixture's TearDown does not
    // reset it.
    g_appPreview.fOn = TRUE;
    EXPECT_EQ(FrmPrintPreviewWindow(), FrmGetDocWndInfo(hFrame)->paneWnd);
    g_appPreview.fOn = FALSE;
}

}  // namespace
