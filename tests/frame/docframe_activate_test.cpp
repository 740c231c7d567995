// docframe_activate_test.cpp: document frames in the real MDI client: how a frame is made and
// what a failed creation leaves, the activation sequence when the user switches documents, the
// ruler that follows the user, the one-repaint switch of the client, the focus hand-over and the
// current document passing on when a frame goes.
#include "core/charrecipient.h"
#include "core/errreport.h"
#include "core/senders.h"
#include "display/driver/drawsetup.h"
#include "frame/childwnds.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "engine/windowglue.h"
#include "frame/dftesttool.h"
#include "frame/dftlist.h"
#include "frame/docframefixture.h"
#include "frame/docframe.h"
#include "frame/mdiclient.h"
#include "engine/windowglue.h"
#include "frame/dftlist.h"
#include "objects/partseams.h"
#include "engine/textstore.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

namespace {

class DocFrameActivateTest : public DocFrameFixture {};

// What a logging procedure in front of a window saw.
struct ACTLOGENTRY {
    UINT message;
    WPARAM wParam;
};
std::vector<ACTLOGENTRY> s_actLog;
WNDPROC s_pfnActPrev = nullptr;
HWND s_hActDestroyingSeen = reinterpret_cast<HWND>(-1);

LRESULT CALLBACK ActLogRedrawProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_SETREDRAW)
        s_actLog.push_back({uMsg, wParam});
    return CallWindowProcA(s_pfnActPrev, hWnd, uMsg, wParam, lParam);
}

LRESULT CALLBACK ActWatchDestroyProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_DESTROY)
        s_hActDestroyingSeen = FrmDestroyingDocWnd();
    return CallWindowProcA(s_pfnActPrev, hWnd, uMsg, wParam, lParam);
}

// The follow-up messages waiting in the queue for hFrame, as (wParam, lParam) pairs; removed.
std::vector<std::pair<HWND, HWND>> ActTakeFollowUps(HWND hFrame)
{
    std::vector<std::pair<HWND, HWND>> out;
    MSG msg;
    while (PeekMessageA(&msg, hFrame, kFrmMsgActivationFollowUp, kFrmMsgActivationFollowUp, PM_REMOVE))
        out.emplace_back(reinterpret_cast<HWND>(msg.wParam), reinterpret_cast<HWND>(msg.lParam));
    return out;
}

bool ActInChildTable(HWND hWnd)
{
    for (int i = 0; i < g_appChildWnds.cEntries && i < kAppChildWnds; ++i) {
        if (g_appChildWnds.aEntries[i].hWnd == hWnd)
            return true;
    }
    return false;
}

}  // namespace

// A frame is made in its own class, without the client edge and the automatic title bits; its
// record is found from the frame and from any window inside it, and the frame, group view and
// pane are in the child-window table.
TEST_F(DocFrameActivateTest, AFrameIsMadeInItsClassWithItsRecordAndTableEntries)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    char szClass[64] = {};
    GetClassNameA(hFrame, szClass, sizeof szClass);
    EXPECT_STREQ(szClass, "QMDocFrame");
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(AfxGetInstanceHandle(), "QMDocFrame", &wc));
    EXPECT_EQ(wc.style, UINT(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW));
    EXPECT_EQ(GetWindowLongA(hFrame, GWL_EXSTYLE) & WS_EX_CLIENTEDGE, 0);
    EXPECT_EQ(GetWindowLongA(hFrame, GWL_STYLE) & LONG(FWS_ADDTOTITLE | FWS_PREFIXTITLE), 0);

    auto* pFrame = DYNAMIC_DOWNCAST(CDocFrame, CWnd::FromHandlePermanent(hFrame));
    ASSERT_NE(pFrame, nullptr);
    DOCWNDINFO* pInfo = pFrame->m_pWndInfo;
    ASSERT_NE(pInfo, nullptr);
    EXPECT_EQ(FrmGetDocWndInfo(hFrame), pInfo);
    EXPECT_EQ(FrmGetDocWndInfo(pInfo->paneWnd), pInfo) << "a pane finds its frame's record";
    EXPECT_EQ(pInfo->frameWnd, hFrame);
    EXPECT_EQ(pInfo->hostFrame, hFrame);
    ASSERT_NE(pInfo->binding, nullptr);
    EXPECT_NE(pInfo->binding->docListEntry, 0u) << "the document's list entry";
    EXPECT_NE(pInfo->binding->inPlaceContainer, nullptr) << "the part container";
    EXPECT_TRUE(ActInChildTable(hFrame));
    EXPECT_TRUE(ActInChildTable(pInfo->groupView));
    EXPECT_TRUE(ActInChildTable(pInfo->paneWnd));
    EXPECT_EQ(FrmGetDocWndInfo(g_hWndMain), nullptr) << "a window in no frame, and no host dialog";
}

// A failed attachment fails the frame with its own error and leaves no frame, record or entry.
TEST_F(DocFrameActivateTest, AFailedAttachmentLeavesNothingBehindAndReportsItsError)
{
    const HWND hFirst = OpenFrame();
    ASSERT_NE(hFirst, nullptr);
    struct Row {
        const char* name;
        BOOL FRMFRAMESTATE::*pFail;
        int nError;
    } rows[] = {
        {"the part container", &FRMFRAMESTATE::fFailContainer, 3},
        {"the document-list entry", &FRMFRAMESTATE::fFailListEntry, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        const std::vector<HWND> before = Frames();
        const int cTable = g_appChildWnds.cEntries;
        g_frmFrames.*r.pFail = TRUE;
        EXPECT_EQ(TheTemplate()->OpenDocumentFile(nullptr), nullptr);
        g_frmFrames.*r.pFail = FALSE;
        EXPECT_EQ(AppErrorLastFatal(), r.nError);
        EXPECT_EQ(Frames(), before) << "no frame and no record is left";
        EXPECT_EQ(g_appChildWnds.cEntries, cTable);
        Drain();
    }
    EXPECT_NE(OpenFrame(), nullptr) << "the next frame is made as usual";
}

// Switching from B to A: B's sound clip stops and its ruler is hidden; A's document becomes
// current, the ruler follows into A, and the follow-up message is posted to A naming A and B.
TEST_F(DocFrameActivateTest, SwitchingDocumentsRunsTheActivationSequence)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    Activate(hB);
    Drain();
    DOCWNDINFO* pA = FrmGetDocWndInfo(hA);
    DOCWNDINFO* pB = FrmGetDocWndInfo(hB);
    ASSERT_EQ(FrmCurDocWndInfo(), pB);
    pA->rulerShown = 0;
    pB->rulerShown = 1;
    pB->sound->wState = kDocWndSoundPaused;
    pB->sound->strFile = "clip.wav";
    EngSeamCallsClear();

    Activate(hA);
    EXPECT_EQ(FrmCurDocWndInfo(), pA);
    EXPECT_EQ(pB->rulerShown, 0);
    EXPECT_EQ(pA->rulerShown, 1) << "the ruler followed the user";
    ASSERT_NE(pA->rulerFrame, nullptr);
    EXPECT_TRUE(IsWindowVisible(pA->rulerFrame)) << "and shows in the window entered";
    EXPECT_EQ(pB->sound->wState, kDocWndSoundStopped);
    EXPECT_TRUE(pB->sound->strFile.IsEmpty()) << "a paused clip without a player is forgotten";
    EXPECT_EQ(ActTakeFollowUps(hA), (std::vector<std::pair<HWND, HWND>>{{hA, hB}}));
    EXPECT_TRUE(ActTakeFollowUps(hB).empty());

    // Back to B: the ruler moves back.
    Activate(hB);
    EXPECT_EQ(pA->rulerShown, 0);
    EXPECT_EQ(pB->rulerShown, 1);
    EXPECT_EQ(FrmCurDocWndInfo(), pB);

    // With both rulers hidden none is shown; no follow-up while the application is busy.
    pB->rulerShown = 0;
    Drain();
    AppSetBusyFlag();
    Activate(hA);
    AppClearBusyFlag();
    EXPECT_EQ(pA->rulerShown, 0);
    EXPECT_TRUE(ActTakeFollowUps(hA).empty());
}

// The deferred activation (0x80C) runs the same sequence and sends its follow-up at once; a
// deactivation first drains the deferred activations still waiting.
TEST_F(DocFrameActivateTest, ADeferredActivationSendsItsFollowUpAndIsDrainedFirst)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hB, nullptr);
    Activate(hB);
    Drain();
    FrmGetDocWndInfo(hB)->rulerShown = 1;
    FrmGetDocWndInfo(hA)->rulerShown = 0;
    // A deferred activation of A waits in the queue; activating B drains it first, so the ruler
    // has moved to A before B takes it back.
    PostMessageA(hA, kFrmMsgActivateDeferred, reinterpret_cast<WPARAM>(hB), reinterpret_cast<LPARAM>(hA));
    EngSeamCallsClear();
    Activate(hA);
    Activate(hB);
    MSG msg;
    EXPECT_FALSE(PeekMessageA(&msg, hA, kFrmMsgActivateDeferred, kFrmMsgActivateDeferred, PM_NOREMOVE))
        << "the waiting activation ran before the deactivation";
    EXPECT_EQ(FrmGetDocWndInfo(hB)->rulerShown, 1);
    EXPECT_EQ(FrmGetDocWndInfo(hA)->rulerShown, 0);
}

// The client switches with its redrawing off and one repaint; activating the active child runs
// the default processing alone. While WM_MDIDESTROY runs it names the frame being destroyed.
TEST_F(DocFrameActivateTest, TheClientSwitchesWithOneRepaintAndNamesTheFrameItDestroys)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hB, nullptr);
    Activate(hB);
    Drain();
    s_actLog.clear();
    s_pfnActPrev = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(g_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ActLogRedrawProc)));
    Activate(hB);
    EXPECT_TRUE(s_actLog.empty()) << "the active child again: no redraw switching";
    Activate(hA);
    ASSERT_EQ(s_actLog.size(), 2u);
    EXPECT_EQ(s_actLog[0].wParam, WPARAM(FALSE));
    EXPECT_EQ(s_actLog[1].wParam, WPARAM(TRUE));
    SetWindowLongPtrA(g_hWndMDIClient, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_pfnActPrev));

    s_hActDestroyingSeen = reinterpret_cast<HWND>(-1);
    s_pfnActPrev = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hB, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&ActWatchDestroyProc)));
    SendMessageA(g_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hB), 0);
    EXPECT_EQ(s_hActDestroyingSeen, hB);
    EXPECT_EQ(FrmDestroyingDocWnd(), nullptr);
    EXPECT_FALSE(FrmDocWndDestroying());
}

// Closing the current window hands the current document to the next child; closing the last
// leaves none; each frame's record goes with it.
TEST_F(DocFrameActivateTest, ClosingTheCurrentFramePassesTheCurrentDocumentOn)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hB, nullptr);
    Activate(hB);
    Drain();
    ASSERT_EQ(FrmCurDocWnd(), hB);
    SendMessageA(g_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hB), 0);
    Drain();
    EXPECT_FALSE(IsWindow(hB));
    EXPECT_EQ(FrmCurDocWnd(), hA);
    EXPECT_EQ(Frames(), (std::vector<HWND>{hA}));
    SendMessageA(g_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hA), 0);
    Drain();
    EXPECT_EQ(FrmCurDocWnd(), nullptr);
    EXPECT_EQ(FrmCurDocWndInfo(), nullptr);
    EXPECT_TRUE(Frames().empty());
}

// A window's docked tools go with the window; the main window's with it.
TEST_F(DocFrameActivateTest, AClosedWindowTakesItsDockedToolsWithIt)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    struct Host {
        HWND hWnd;
        bool fDeleted;
    } hosts[] = {{hFrame, false}, {g_hWndMain, false}};
    for (Host& h : hosts) {
        DftList* pList = EngGetDftList(h.hWnd, TRUE);
        ASSERT_NE(pList, nullptr);
        auto* pTool = new DftTestTool(0, h.hWnd, kDftSideTop, 50, 20);
        pTool->m_pDeleted = &h.fDeleted;
        pList->AddTool(pTool, kDftSideTop, nullptr);
    }
    SendMessageA(g_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hFrame), 0);
    EXPECT_TRUE(hosts[0].fDeleted) << "the document window's tool";
    EXPECT_FALSE(hosts[1].fDeleted);
    DestroyWindow(g_hWndMain);
    EXPECT_TRUE(hosts[1].fDeleted) << "the main window's tool";
}

// Switching documents hands the window left's docked tools that follow another document to the
// window entered; those that follow only their own document stay; a second window on the same
// document takes the others.
TEST_F(DocFrameActivateTest, DockedToolsFollowTheUserToTheWindowEntered)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    Activate(hA);
    DftList* pList = EngGetDftList(hA, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pAny = new DftTestTool(kDftFollowOtherDoc, hA, kDftSideTop, 50, 20);
    auto* pOwn = new DftTestTool(kDftFollowSameDoc, hA, kDftSideBottom, 50, 20);
    ASSERT_TRUE(pList->AddTool(pAny, kDftSideTop, nullptr));
    ASSERT_TRUE(pList->AddTool(pOwn, kDftSideBottom, nullptr));
    Activate(hB);
    Drain();
    EXPECT_EQ(pAny->GetOwner(), hB) << "a tool that follows the user to another document";
    EXPECT_EQ(pOwn->GetOwner(), hA) << "a tool of its own document stays";
    DftList* pB = EngGetDftList(hB, FALSE);
    ASSERT_NE(pB, nullptr);
    EXPECT_EQ(pB->m_cTools, 1);
    EXPECT_EQ(pList->m_cTools, 1);
    // Back to A: the tool comes along again.
    Activate(hA);
    Drain();
    EXPECT_EQ(pAny->GetOwner(), hA);
    EXPECT_EQ(pList->m_cTools, 2);
}

// The focus goes straight to the pane unless a tool holds it; then the pane takes the typing.
TEST_F(DocFrameActivateTest, RestoringTheFocusGivesThePaneTheKeyboardOrTheTyping)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    const HWND hPane = FrmGetDocWndInfo(hFrame)->paneWnd;
    ASSERT_TRUE(IsWindow(hPane));
    // The main frame hands its focus on to the active document; a window of its own holds it.
    const HWND hOther = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, g_hWndMain,
                                        nullptr, nullptr, nullptr);
    SetFocus(hOther);
    QMCharSetRecipient(nullptr, 0);

    EXPECT_EQ(FrmRestoreDocFocus(nullptr, nullptr), nullptr);
    EXPECT_EQ(FrmRestoreDocFocus(reinterpret_cast<HWND>(0x7777), nullptr), nullptr);
    EXPECT_EQ(GetFocus(), hOther) << "no window: nothing changes";

    g_frmFrames.wLastChar = 'b';
    EXPECT_EQ(FrmRestoreDocFocus(hPane, nullptr), hOther);
    EXPECT_EQ(GetFocus(), hPane);
    EXPECT_EQ(g_frmFrames.wLastChar, 'b') << "a plain hand-over leaves the waiting character alone";
    QMCharSetRecipient(nullptr, 0);   // the pane routes the typing to itself when it takes the focus

    SetFocus(hOther);
    DftList* pTools = EngGetDftList(hFrame, TRUE);
    ASSERT_NE(pTools, nullptr);
    pTools->m_fFocusInTool = TRUE;
    g_frmFrames.wLastChar = 'a';
    (void)FrmRestoreDocFocus(hPane, nullptr);
    pTools->m_fFocusInTool = FALSE;
    EXPECT_EQ(GetFocus(), hOther) << "the tool keeps the keyboard";
    EXPECT_EQ(FrmFocusDocPane(), hPane);
    EXPECT_EQ(QMCharRecipient().hWnd, hPane);
    EXPECT_EQ(QMCharRecipient().uMsg, RegisterWindowMessageA(kDspCharMessageName));
    EXPECT_EQ(g_frmFrames.wLastChar, 0xFFFF);
    QMCharSetRecipient(nullptr, 0);
    DestroyWindow(hOther);
}

// Whether the typing goes to the pane is decided by the pane's own document: a pane of a window
// that edits a container's part never becomes the recipient, while another window is current,
// and a pane of an ordinary window does while a special one is current.
TEST_F(DocFrameActivateTest, ThePanesOwnDocumentDecidesWhetherItTakesTheTyping)
{
    const HWND hPlain = OpenFrame();
    const HWND hPart = OpenFrame();
    ASSERT_NE(hPlain, nullptr);
    ASSERT_NE(hPart, nullptr);
    DOCWNDINFO* pPlain = FrmGetDocWndInfo(hPlain);
    DOCWNDINFO* pPart = FrmGetDocWndInfo(hPart);
    ASSERT_NE(pPart->binding, pPlain->binding) << "two documents";
    OBJCONTAINER* pContainer = FrmGetDocWndExtra(pPart);
    ASSERT_NE(pContainer, nullptr) << "every document gets its container with its first window";
    EXPECT_EQ(FrmGetDocWndExtra(nullptr), nullptr);
    OBJPART part{};
    pContainer->pPart = &part;

    const HWND hOther = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, g_hWndMain,
                                        nullptr, nullptr, nullptr);
    DftList* pTools = EngGetDftList(hPlain, TRUE);
    DftList* pPartTools = EngGetDftList(hPart, TRUE);
    ASSERT_NE(pTools, nullptr);
    ASSERT_NE(pPartTools, nullptr);
    pTools->m_fFocusInTool = TRUE;
    pPartTools->m_fFocusInTool = TRUE;
    const UINT uCharMsg = RegisterWindowMessageA(kDspCharMessageName);
    struct ROW {
        const char* name;
        DOCWNDINFO* pCurrent;
        DOCWNDINFO* pRestored;
        bool fRecipient;
    };
    const ROW rows[] = {
        {"the part's pane while the plain window is current", pPlain, pPart, false},
        {"the plain pane while the part's window is current", pPart, pPlain, true},
        {"the part's pane while it is current", pPart, pPart, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetFocus(hOther);
        QMCharSetRecipient(nullptr, 0);
        FrmSetCurDocWndInfo(r.pCurrent);
        (void)FrmRestoreDocFocus(r.pRestored->paneWnd, nullptr);
        EXPECT_EQ(GetFocus(), hOther) << "the tool keeps the keyboard";
        EXPECT_EQ(FrmFocusDocPane(), r.pRestored->paneWnd);
        EXPECT_EQ(QMCharRecipient().hWnd, r.fRecipient ? r.pRestored->paneWnd : nullptr);
        EXPECT_EQ(QMCharRecipient().uMsg, r.fRecipient ? uCharMsg : 0u);
    }
    pTools->m_fFocusInTool = FALSE;
    pPartTools->m_fFocusInTool = FALSE;
    pContainer->pPart = nullptr;
    QMCharSetRecipient(nullptr, 0);
    DestroyWindow(hOther);
}

// The embedded part's update runs only on its own timer, restarts the timer when asked and does
// nothing else then, and brings the top part's changed children up to date.
TEST_F(DocFrameActivateTest, TheEmbeddedPartUpdatesOnlyOnItsOwnTick)
{
    const HWND hFrame = OpenFrame();
    ASSERT_NE(hFrame, nullptr);
    OBJPART child{};
    child.pszName = "child";
    child.fChanged = TRUE;
    child.hWndDoc = hFrame;
    OBJPART part{};
    part.pszName = "top";
    part.hWndDoc = hFrame;
    part.wPartNumber = 3;
    part.fTopPart = TRUE;
    part.children.push_back(&child);
    const UINT_PTR uOwnTimer = 257 + 3;

    EngSeamCallsClear();
    FrmUpdateEmbeddedPart(&part, TRUE, uOwnTimer + 1);
    EXPECT_TRUE(Calls({"ObjPartUpdateItems"}).empty()) << "another timer's tick";

    part.fRestartTimer = TRUE;
    FrmUpdateEmbeddedPart(&part, TRUE, uOwnTimer);
    EXPECT_TRUE(Calls({"ObjPartUpdateItems"}).empty()) << "a restart does nothing else";
    EXPECT_FALSE(part.fRestartTimer);
    EXPECT_TRUE(part.fTimerRunning);
    EXPECT_TRUE(child.fChanged);

    FrmUpdateEmbeddedPart(&part, TRUE, uOwnTimer);
    EXPECT_EQ(Calls({"ObjPartUpdateItems"}).size(), 2u) << "the part, then its changed child";
    EXPECT_FALSE(part.fTimerRunning) << "the top part's timer stops";
    EXPECT_FALSE(child.fChanged);
    EXPECT_FALSE(g_frmFrames.fPartUpdating);
    KillTimer(hFrame, uOwnTimer);
}

namespace {

// Keys pressed as the user types, translated into characters and handed out as the program's
// loop does, then the typed characters flushed into the document.
void ActTypeKeys(const char* psz)
{
    for (const char* p = psz; *p != 0; ++p)
        InputKeyPress(static_cast<UINT>(std::toupper(static_cast<unsigned char>(*p))), static_cast<WCHAR>(*p));
    MSG msg;
    for (int i = 0; i < 500 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        TranslateMessage(&msg);
        DispatchMessageA(&msg);
    }
    (void)VwFlushTypedChars();
}

}  // namespace

// A minimised document is not shown, so it takes no typing: minimising the frame takes the
// keyboard from its pane, activating it again while minimised leaves the keyboard with the frame,
// and restoring it gives the pane the keyboard back, where typing lands again.
TEST_F(DocFrameActivateTest, AMinimisedDocumentTakesNoTypingUntilItIsRestored)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hA, nullptr);
    ASSERT_NE(hB, nullptr);
    for (const HWND h : {hA, hB})
        ShowWindow(h, SW_RESTORE);
    SetWindowPos(hA, nullptr, 0, 0, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    SetWindowPos(hB, nullptr, 320, 40, 300, 200, SWP_NOZORDER | SWP_NOACTIVATE);
    Activate(hB);
    const HWND hPaneB = FrmGetDocWndInfo(hB)->paneWnd;
    SetFocus(hPaneB);
    Drain();
    ActTypeKeys("ab");
    ASSERT_EQ(FrmCurDocWnd(), hB);
    const DWORD cTyped = EngTextLength();
    ASSERT_GT(cTyped, 0u) << "typing reaches the shown document";

    struct STEP {
        const char* name;
        void (*run)(HWND hA, HWND hB);
    };
    const STEP steps[] = {
        {"minimised", [](HWND, HWND h) { SendMessageA(h, WM_SYSCOMMAND, SC_MINIMIZE, 0); }},
        {"another window and back", [](HWND hOther, HWND h) { Activate(hOther); Activate(h); }},
    };
    for (const STEP& step : steps) {
        SCOPED_TRACE(step.name);
        step.run(hA, hB);
        Drain();
        ASSERT_TRUE(IsIconic(hB));
        ASSERT_EQ(FrmCurDocWnd(), hB);
        EXPECT_EQ(GetFocus(), hB) << "the minimised frame holds the keyboard";
        ActTypeKeys("cd");
        EXPECT_EQ(EngTextLength(), cTyped) << "nothing typed into the document not shown";
    }

    SendMessageA(hB, WM_SYSCOMMAND, SC_RESTORE, 0);
    Drain();
    ASSERT_FALSE(IsIconic(hB));
    EXPECT_EQ(GetFocus(), hPaneB);
    ActTypeKeys("e");
    EXPECT_GT(EngTextLength(), cTyped) << "the restored document takes the typing again";
}
