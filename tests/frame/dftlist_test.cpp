// dftlist_test.cpp: the docking list: adding, removing and moving tools, relaying state codes
// and messages, handing tools to another window's list, freeing a list, and the selection end
// and start that tell the current window's list.
#include "frame/attachedframe.h"
#include "frame/dftlist.h"

#include "cmdnumbers.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/windowglue.h"
#include "frame/dftesttool.h"
#include "frame/dftool.h"
#include "frame/dftpane.h"
#include "frame/docwndinfo.h"
#include "frame/docwndseams.h"
#include "frame/seams.h"
#include "frame/selectat.h"
#include "platform/win/winuser.h"
#include "engine/tokenparam.h"
#include "frame/paneseams.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

constexpr int kListBar = 5;   // the splitter bar's default thickness

// The tools of a chain, innermost first.
std::vector<SimpleDfTool*> ListChain(DftNodeBase* pFirst, DftNodeBase* DftNodeBase::*outward)
{
    std::vector<SimpleDfTool*> v;
    for (DftNodeBase* p = pFirst; p != nullptr; p = p->*outward)
        v.push_back(static_cast<DftNode*>(p)->m_pTool);
    return v;
}

std::vector<SimpleDfTool*> ListFloating(const DftList& list)
{
    std::vector<SimpleDfTool*> v;
    for (DftPane* p = list.m_pFloating; p != nullptr; p = p->next)
        v.push_back(p->tool);
    return v;
}

// The screen point where a floating tool's pane has its client area.
POINT ListPaneOrigin(DftList& list, SimpleDfTool* pTool)
{
    POINT pt{-1, -1};
    DftPane* pPane = list.FindPane(pTool);
    if (pPane != nullptr) {
        pt = POINT{0, 0};
        ClientToScreen(pPane->window, &pt);
    }
    return pt;
}

TEST(DockingList, ANewListIsEmptyWithTheHostsClientSize)
{
    DftTestHost host(320, 240);
    DftList list(host.hWnd, nullptr, FALSE);
    EXPECT_EQ(list.m_pUp, nullptr);
    EXPECT_EQ(list.m_pDown, nullptr);
    EXPECT_EQ(list.m_pLeft, nullptr);
    EXPECT_EQ(list.m_pRight, nullptr);
    EXPECT_EQ(list.m_pFloating, nullptr);
    EXPECT_EQ(list.m_cTools, 0);
    EXPECT_FALSE(list.m_fFocusInTool);
    EXPECT_TRUE(list.m_fPanesShown);
    EXPECT_EQ(list.m_nAreaHeight, 240);
    EXPECT_EQ(list.m_nAreaWidth, 320);
}

// A float-only list (an in-place frame's) floats a tool that asks for the top; the window of a
// document active in place gets such a list from EngGetDftList.
TEST(DockingList, AFloatOnlyListFloatsATopTool)
{
    DftTestHost host(320, 240);
    DOCWNDINFO info{};
    info.frameWnd = host.hWnd;
    info.inPlace = 1;
    const CAttachedDocFrame frame(host.hWnd, &info);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    EXPECT_TRUE(pList->m_fFloatOnly);
    auto* pTool = new DftTestTool(kDftFloatable, host.hWnd, kDftSideTop, 80, 30);
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideTop, nullptr));
    EXPECT_EQ(pList->m_pUp, nullptr);
    EXPECT_EQ(ListFloating(*pList), std::vector<SimpleDfTool*>{pTool});
    EXPECT_EQ(pTool->GetSide(), kDftSideFloat);
    EXPECT_EQ(GetParent(pTool->GetWindow()), pList->FindPane(pTool)->window) << "the tool window fills its pane";
    EXPECT_EQ(pList->m_cTools, 1);
}

// Adding docks a node on its side after shrinking it to what the host can spare there (the
// document area and every tool above its minimum), never below its own minimum.
TEST(DockingList, AddingShrinksANodeToTheSlack)
{
    struct ROW {
        const char* name;
        int side;
        int existingTop;        // node height of a top tool already there (0: none), minimum 20
        int node, min;          // the new node's height and minimum, bar included
        int expected;
    };
    const ROW rows[] = {
        {"a tool that fits keeps its height", kDftSideTop, 0, 50, 10, 50},
        {"a tool taller than the host shrinks to the host", kDftSideTop, 0, 150, 40, 100},
        {"but not below its minimum", kDftSideTop, 0, 150, 120, 120},
        {"the other chain's room above its minimum counts", kDftSideBottom, 60, 150, 10, 140},
        {"the side's own tools above their minimum count", kDftSideTop, 60, 180, 10, 140},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DftTestHost host(200, 100);
        DftList* pList = EngGetDftList(host.hWnd, TRUE);
        ASSERT_NE(pList, nullptr);
        if (row.existingTop != 0) {
            auto* pTop = new DftTestTool(kDftResizable, host.hWnd, kDftSideTop, 50, row.existingTop - kListBar, 0,
                                         20 - kListBar);
            ASSERT_TRUE(pList->AddTool(pTop, kDftSideTop, nullptr));
        }
        auto* pTool = new DftTestTool(kDftResizable, host.hWnd, row.side, 50, row.node - kListBar, 0,
                                      row.min - kListBar);
        ASSERT_TRUE(pList->AddTool(pTool, row.side, nullptr));
        EXPECT_EQ(pTool->GetHeight() + kListBar, row.expected);
        const std::vector<SimpleDfTool*> chain =
            ListChain(row.side == kDftSideTop ? pList->m_pUp : pList->m_pDown,
                      row.side == kDftSideTop ? &DftNodeBase::m_pUp : &DftNodeBase::m_pDown);
        ASSERT_FALSE(chain.empty());
        EXPECT_EQ(chain.back(), pTool) << "appended at the outer end";
        EXPECT_EQ(pList->m_cTools, row.existingTop != 0 ? 2 : 1);
    }
}

// A tool that says it holds the focus takes it when added, and the list remembers that a tool
// has it; removing such a tool forgets it again.
TEST(DockingList, AToolHoldingTheFocusIsRemembered)
{
    DftTestHost host(200, 100, WS_POPUP | WS_VISIBLE);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pTool = new DftTestTool(0, host.hWnd, kDftSideBottom, 50, 20);
    pTool->m_answers[kDftStateAskFocus] = kDftAnsFocus;
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideBottom, nullptr));
    EXPECT_TRUE(pList->m_fFocusInTool);
    EXPECT_EQ(GetFocus(), pTool->GetWindow());
    EXPECT_TRUE(pList->RemoveTool(pTool));
    EXPECT_FALSE(pList->m_fFocusInTool);
    EXPECT_EQ(pList->m_cTools, 0);
    EXPECT_EQ(pList->m_pDown, nullptr);
    delete pTool;
}

// The document pane taking the focus tells the current window's list: the tools hear that the
// view took the focus back only while one of them held it, then that the document has it.
TEST(DockingList, TheDocumentPanesFocusReachesTheCurrentWindowsTools)
{
    DftTestHost host(200, 100, WS_POPUP | WS_VISIBLE);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pTool = new DftTestTool(0, host.hWnd, kDftSideBottom, 50, 20);
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideBottom, nullptr));
    DOCWNDINFO info{};
    info.dockingList = pList;
    DOCWNDINFO* pSaved = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&info);
    struct ROW {
        const char* name;
        BOOL fToolHadFocus;
        std::vector<int> codes;
    };
    const ROW rows[] = {
        {"a tool held the focus", TRUE, {kDftStateViewFocus, kDftStateDocFocus}},
        {"the document had it", FALSE, {kDftStateDocFocus}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        pList->m_fFocusInTool = row.fToolHadFocus;
        pTool->m_codes.clear();
        FrmDockedBarsFocus();
        EXPECT_EQ(pTool->m_codes, row.codes);
        EXPECT_FALSE(pList->m_fFocusInTool);
    }
    info.dockingList = nullptr;
    pTool->m_codes.clear();
    FrmDockedBarsFocus();
    EXPECT_TRUE(pTool->m_codes.empty()) << "a window without a list tells nobody";
    FrmSetCurDocWndInfo(pSaved);
    EXPECT_TRUE(pList->RemoveTool(pTool));
    delete pTool;
}

// Removing a tool that is not there, or from an empty list, changes nothing; moving a tool to
// its own side answers 1 and changes nothing either.
TEST(DockingList, RemovingAStrangerAndMovingInPlaceChangeNothing)
{
    DftTestHost host(200, 100);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    DftTestTool stranger(0, host.hWnd, kDftSideTop, 50, 20);
    EXPECT_FALSE(pList->RemoveTool(&stranger)) << "toolCount 0";
    auto* pTool = new DftTestTool(0, host.hWnd, kDftSideTop, 50, 20);
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideTop, nullptr));
    ShowWindow(stranger.GetWindow(), SW_SHOWNA);
    EXPECT_FALSE(pList->RemoveTool(&stranger));
    EXPECT_FALSE(pList->RemoveTool(nullptr));
    EXPECT_EQ(pList->m_cTools, 1);
    EXPECT_NE(GetWindowLongA(stranger.GetWindow(), GWL_STYLE) & WS_VISIBLE, 0) << "a stranger is not even hidden";
    DftNodeBase* pNode = pList->m_pUp;
    EXPECT_TRUE(pList->MoveTool(pTool, kDftSideTop, nullptr));
    EXPECT_EQ(pList->m_pUp, pNode) << "the same node, not a new one";
    EXPECT_EQ(pList->m_cTools, 1);
}

// Moved to side 0 a tool is prepared for floating and floats at the position with its float
// size: a top tool at its minimum width and its current height. Moved back it docks again.
TEST(DockingList, MovingATopToolToFloatAndBack)
{
    DftTestHost host(400, 300);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    struct FLOATTOOL : DftTestTool {
        using DftTestTool::DftTestTool;
        void PrepareFloat() override { ++cPrepared; }
        int cPrepared = 0;
    };
    auto* pTool = new FLOATTOOL(kDftFloatable | kDftAllowTop, host.hWnd, kDftSideTop, 200, 40, 80, 10);
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideTop, nullptr));
    const POINT pt{300, 200};
    EXPECT_TRUE(pList->MoveTool(pTool, kDftSideFloat, &pt));
    EXPECT_EQ(pTool->cPrepared, 1);
    EXPECT_EQ(pTool->GetSide(), kDftSideFloat);
    EXPECT_EQ(pList->m_pUp, nullptr);
    EXPECT_EQ(ListFloating(*pList), std::vector<SimpleDfTool*>{pTool});
    EXPECT_EQ(pTool->GetWidth(), 80) << "the float size of a top tool has its minimum width";
    EXPECT_EQ(pTool->GetHeight(), 40);
    const POINT ptOrigin = ListPaneOrigin(*pList, pTool);
    EXPECT_EQ(ptOrigin.x, 300);
    EXPECT_EQ(ptOrigin.y, 200);
    EXPECT_EQ(pList->m_cTools, 1);

    const POINT ptElsewhere{100, 50};
    pList->MoveFloating(pTool, &ptElsewhere);
    EXPECT_EQ(ListPaneOrigin(*pList, pTool).x, 100);
    EXPECT_EQ(ListPaneOrigin(*pList, pTool).y, 50);

    EXPECT_TRUE(pList->MoveTool(pTool, kDftSideBottom, nullptr));
    EXPECT_EQ(pList->m_pFloating, nullptr) << "the pane went";
    EXPECT_EQ(ListChain(pList->m_pDown, &DftNodeBase::m_pDown), std::vector<SimpleDfTool*>{pTool});
    EXPECT_EQ(GetParent(pTool->GetWindow()), host.hWnd);
    EXPECT_EQ(pList->m_cTools, 1);
}

// State codes: the list's own part first, then every top, bottom and floating tool is told, in
// that order. The first 1 ends the walk; a 2 deletes that tool and the walk goes on; a 3 gives
// the tool the focus, except a floating tool's answer to code 9, which is told code 1 instead.
TEST(DockingList, ApplyStateTellsTheToolsInOrder)
{
    enum : int { kT1, kT2, kB1, kF1, kTools };
    struct ROW {
        const char* name;
        int code;
        int answerer;            // which tool answers (-1: none)
        int answer;
        BOOL focusBefore;
        int result;
        BOOL focusAfter;
        std::vector<int> asked;  // tools told the code
        int deleted;             // the tool deleted (-1: none)
        std::vector<int> f1Codes;
    };
    const std::vector<ROW> rows = {
        {"code 1 clears the focus flag", kDftStateDocFocus, -1, 0, TRUE, 0, FALSE, {kT1, kT2, kB1, kF1}, -1, {1}},
        {"code 8 sets it", kDftStateToolFocus, -1, 0, FALSE, 0, TRUE, {kT1, kT2, kB1, kF1}, -1, {8}},
        {"code 6 leaves it", kDftStateSelStarted, -1, 0, TRUE, 0, TRUE, {kT1, kT2, kB1, kF1}, -1, {6}},
        {"the first 1 ends the walk", kDftStateLeave, kT2, kDftAnsStop, FALSE, 1, FALSE, {kT1, kT2}, -1, {}},
        {"a floating tool's 1 too", kDftStateLeave, kF1, kDftAnsStop, FALSE, 1, FALSE, {kT1, kT2, kB1, kF1}, -1, {0}},
        {"a docked tool answering 2 goes and the walk goes on", kDftStateLeave, kT1, kDftAnsRemove, FALSE, 0, FALSE,
         {kT1, kT2, kB1, kF1}, kT1, {0}},
        {"a floating tool answering 2 goes with its pane", kDftStateLeave, kF1, kDftAnsRemove, FALSE, 0, FALSE,
         {kT1, kT2, kB1, kF1}, kF1, {0}},
        {"a docked tool answering 3 takes the focus", kDftStateViewFocus, kB1, kDftAnsFocus, FALSE, 3, TRUE,
         {kT1, kT2, kB1, kF1}, -1, {9}},
        {"a floating tool answering 3 to code 9 is told 1", kDftStateViewFocus, kF1, kDftAnsFocus, TRUE, 0, FALSE,
         {kT1, kT2, kB1, kF1}, -1, {9, 1}},
        {"a floating tool answering 3 to another code takes the focus", kDftStateSelEnded, kF1, kDftAnsFocus, FALSE,
         3, TRUE, {kT1, kT2, kB1, kF1}, -1, {7}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        DftTestHost host(400, 300, WS_POPUP | WS_VISIBLE);
        DftList* pList = EngGetDftList(host.hWnd, TRUE);
        ASSERT_NE(pList, nullptr);
        DftTestTool* tools[kTools] = {
            new DftTestTool(0, host.hWnd, kDftSideTop, 50, 20),
            new DftTestTool(0, host.hWnd, kDftSideTop, 50, 20),
            new DftTestTool(0, host.hWnd, kDftSideBottom, 50, 20),
            new DftTestTool(kDftFloatable, host.hWnd, kDftSideFloat, 50, 20),
        };
        bool deleted[kTools] = {};
        const POINT pt{10, 10};
        for (int i = 0; i < kTools; ++i) {
            tools[i]->m_pDeleted = &deleted[i];
            ASSERT_TRUE(pList->AddTool(tools[i], tools[i]->GetSide(), i == kF1 ? &pt : nullptr));
            tools[i]->m_codes.clear();
        }
        if (row.answerer >= 0)
            tools[row.answerer]->m_answers[row.code] = row.answer;
        pList->m_fFocusInTool = row.focusBefore;
        EXPECT_EQ(pList->ApplyState(row.code), row.result);
        EXPECT_EQ(pList->m_fFocusInTool, row.focusAfter);
        std::vector<int> asked;
        for (int i = 0; i < kTools; ++i) {
            if (deleted[i]) {
                asked.push_back(i);   // only the code's answer could have deleted it
                continue;
            }
            if (!tools[i]->m_codes.empty() && tools[i]->m_codes.front() == row.code)
                asked.push_back(i);
        }
        EXPECT_EQ(asked, row.asked);
        for (int i = 0; i < kTools; ++i)
            EXPECT_EQ(deleted[i], i == row.deleted) << "tool " << i;
        if (row.deleted == kT1) {
            EXPECT_EQ(ListChain(pList->m_pUp, &DftNodeBase::m_pUp), std::vector<SimpleDfTool*>{tools[kT2]});
        }
        if (row.deleted == kF1) {
            EXPECT_EQ(pList->m_pFloating, nullptr);
        } else {
            EXPECT_EQ(tools[kF1]->m_codes, row.f1Codes);
        }
        EXPECT_EQ(pList->m_cTools, row.deleted >= 0 ? kTools - 1 : kTools);
        if (row.result == 3 && row.answerer >= 0) {
            EXPECT_EQ(GetFocus(), tools[row.answerer]->GetWindow());
        }
    }
}

// Codes 3 and 2 hide and show the floating panes and their tools.
TEST(DockingList, HidingAndShowingThePanes)
{
    DftTestHost host(400, 300, WS_POPUP | WS_VISIBLE);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pTool = new DftTestTool(kDftFloatable, host.hWnd, kDftSideFloat, 60, 30);
    const POINT pt{20, 20};
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideFloat, &pt));
    const HWND hPane = pList->FindPane(pTool)->window;
    EXPECT_TRUE(IsWindowVisible(hPane)) << "the owner is visible, so is the pane";
    EXPECT_TRUE(IsWindowVisible(pTool->GetWindow()));
    pList->ApplyState(kDftStateHide);
    EXPECT_FALSE(pList->m_fPanesShown);
    EXPECT_FALSE(IsWindowVisible(hPane));
    EXPECT_EQ(GetWindowLongA(pTool->GetWindow(), GWL_STYLE) & WS_VISIBLE, 0);
    pList->ApplyState(kDftStateShow);
    EXPECT_TRUE(pList->m_fPanesShown);
    EXPECT_TRUE(IsWindowVisible(hPane));
    EXPECT_TRUE(IsWindowVisible(pTool->GetWindow()));
}

// Handing over moves the top, bottom and floating tools whose flags meet the mask to the other
// window's list (made for it), a floating one where its pane was; left and right tools stay.
TEST(DockingList, HandOverMovesTheToolsOfTheMask)
{
    DftTestHost from(400, 300, WS_POPUP | WS_VISIBLE);
    DftTestHost to(400, 300, WS_POPUP | WS_VISIBLE);
    DftList* pList = EngGetDftList(from.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pReview = new DftTestTool(kDftFollowSameDoc, from.hWnd, kDftSideTop, 50, 20);
    auto* pOther = new DftTestTool(kDftFollowOtherDoc, from.hWnd, kDftSideBottom, 50, 20);
    auto* pFloat = new DftTestTool(kDftFollowSameDoc | kDftFloatable, from.hWnd, kDftSideFloat, 50, 20);
    DftTestTool left(kDftFollowSameDoc | kDftResizable, from.hWnd, kDftSideLeft, 40, 20);
    const POINT pt{150, 120};
    ASSERT_TRUE(pList->AddTool(pReview, kDftSideTop, nullptr));
    ASSERT_TRUE(pList->AddTool(pOther, kDftSideBottom, nullptr));
    ASSERT_TRUE(pList->AddTool(pFloat, kDftSideFloat, &pt));
    ASSERT_TRUE(pList->AddTool(&left, kDftSideLeft, nullptr));
    for (DftTestTool* p : {pReview, pOther, pFloat, &left})
        p->m_codes.clear();

    EXPECT_FALSE(pList->HandOverTools(to.hWnd, 0x10000)) << "only the mask's low 16 bits count";
    EXPECT_EQ(EngGetDftList(to.hWnd, FALSE), nullptr) << "nothing to move, no list made";

    EXPECT_TRUE(pList->HandOverTools(to.hWnd, kDftFollowSameDoc));
    DftList* pTo = EngGetDftList(to.hWnd, FALSE);
    ASSERT_NE(pTo, nullptr);
    EXPECT_EQ(ListChain(pTo->m_pUp, &DftNodeBase::m_pUp), std::vector<SimpleDfTool*>{pReview});
    EXPECT_EQ(ListFloating(*pTo), std::vector<SimpleDfTool*>{pFloat});
    const POINT ptMoved = ListPaneOrigin(*pTo, pFloat);
    EXPECT_EQ(ptMoved.x, 150) << "the floating tool keeps its place";
    EXPECT_EQ(ptMoved.y, 120);
    EXPECT_EQ(pList->m_pUp, nullptr);
    EXPECT_EQ(pList->m_pFloating, nullptr);
    EXPECT_EQ(ListChain(pList->m_pDown, &DftNodeBase::m_pDown), std::vector<SimpleDfTool*>{pOther});
    EXPECT_EQ(ListChain(pList->m_pLeft, &DftNodeBase::m_pLeft), std::vector<SimpleDfTool*>{&left})
        << "left and right tools never move";
    EXPECT_EQ(pReview->m_codes.back(), kDftStateHandedOver);
    EXPECT_EQ(pFloat->m_codes.back(), kDftStateHandedOver);
    EXPECT_TRUE(pOther->m_codes.empty());
    EXPECT_EQ(pList->m_cTools, 2);
    EXPECT_EQ(pTo->m_cTools, 2);
    EXPECT_EQ(pReview->GetOwner(), to.hWnd) << "the tool's host is the other window now";
    EXPECT_EQ(GetParent(pReview->GetWindow()), to.hWnd);

    EXPECT_TRUE(pList->HandOverTools(to.hWnd, kDftFollowOtherDoc));
    EXPECT_EQ(ListChain(pTo->m_pDown, &DftNodeBase::m_pDown), std::vector<SimpleDfTool*>{pOther});

    // Deleting a handed-over tool takes it out of its new list.
    delete pReview;
    EXPECT_EQ(pTo->m_pUp, nullptr);
    EXPECT_EQ(pTo->m_cTools, 2);
    FrmFreeDftList(from.hWnd);
}

// A window that keeps no list gets none: nothing is handed over and nothing is lost.
TEST(DockingList, HandOverToAWindowWithoutAListMovesNothing)
{
    DftTestHost from(400, 300);
    HWND hPlain = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 30, 20, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hPlain, nullptr);
    DftList* pList = EngGetDftList(from.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pTool = new DftTestTool(kDftFollowSameDoc, from.hWnd, kDftSideTop, 50, 20);
    ASSERT_TRUE(pList->AddTool(pTool, kDftSideTop, nullptr));
    EXPECT_EQ(EngGetDftList(hPlain, TRUE), nullptr);
    EXPECT_FALSE(pList->HandOverTools(hPlain, kDftFollowSameDoc));
    EXPECT_EQ(ListChain(pList->m_pUp, &DftNodeBase::m_pUp), std::vector<SimpleDfTool*>{pTool});
    DestroyWindow(hPlain);
}

// Messages go to the top, then bottom, then floating tools until one consumes it.
TEST(DockingList, PreTranslateStopsAtTheFirstTaker)
{
    DftTestHost host(400, 300);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    auto* pTop = new DftTestTool(kDftResizable, host.hWnd, kDftSideTop, 50, 20);
    auto* pBottom = new DftTestTool(0, host.hWnd, kDftSideBottom, 50, 20);
    auto* pFloat = new DftTestTool(kDftFloatable, host.hWnd, kDftSideFloat, 50, 20);
    const POINT pt{0, 0};
    pList->AddTool(pFloat, kDftSideFloat, &pt);
    pList->AddTool(pBottom, kDftSideBottom, nullptr);
    pList->AddTool(pTop, kDftSideTop, nullptr);
    MSG msg{};
    msg.message = WM_KEYDOWN;
    EXPECT_FALSE(pList->PreTranslate(nullptr));
    EXPECT_EQ(pTop->m_cOffered, 0) << "a null message is offered to nobody";
    EXPECT_FALSE(pList->PreTranslate(&msg));
    EXPECT_EQ(pFloat->m_cOffered, 1) << "nobody took it: all were asked";
    pBottom->m_fTakes = TRUE;
    EXPECT_TRUE(pList->PreTranslate(&msg));
    EXPECT_EQ(pTop->m_cOffered, 2);
    EXPECT_EQ(pBottom->m_cOffered, 2);
    EXPECT_EQ(pFloat->m_cOffered, 1) << "the floating tool comes after the taker";
    EXPECT_TRUE(EngDftPreTranslate(host.hWnd, &msg)) << "the message filter reaches the same list";

    EXPECT_EQ(pList->GetSplitterThickness(pTop->GetWindow()), kListBar);
    EXPECT_EQ(pList->GetSplitterThickness(pBottom->GetWindow()), 0) << "no bar";
    EXPECT_EQ(pList->GetSplitterThickness(pFloat->GetWindow()), 0) << "not docked";
    EXPECT_EQ(pList->GetSplitterThickness(host.hWnd), 0);
}

// Freeing a list deletes its top, bottom and floating tools after the host forgot it, so their
// destructors find no list; left and right tools stay with their creators.
TEST(DockingList, FreeingAListLetsTheHostForgetItFirst)
{
    DftTestHost host(400, 300);
    DftList* pList = EngGetDftList(host.hWnd, TRUE);
    ASSERT_NE(pList, nullptr);
    bool deleted[3] = {};
    auto* pTop = new DftTestTool(0, host.hWnd, kDftSideTop, 50, 20);
    auto* pBottom = new DftTestTool(0, host.hWnd, kDftSideBottom, 50, 20);
    auto* pFloat = new DftTestTool(kDftFloatable, host.hWnd, kDftSideFloat, 50, 20);
    pTop->m_pDeleted = &deleted[0];
    pBottom->m_pDeleted = &deleted[1];
    pFloat->m_pDeleted = &deleted[2];
    auto* pLeft = new DftTestTool(kDftResizable, host.hWnd, kDftSideLeft, 50, 20);
    const POINT pt{0, 0};
    pList->AddTool(pTop, kDftSideTop, nullptr);
    pList->AddTool(pBottom, kDftSideBottom, nullptr);
    pList->AddTool(pFloat, kDftSideFloat, &pt);
    pList->AddTool(pLeft, kDftSideLeft, nullptr);
    // A tool that looks its list up while it is deleted sees what the host answers then.
    struct SPY : DftTestTool {
        using DftTestTool::DftTestTool;
        ~SPY() override { *pSeen = EngGetDftList(GetOwner(), FALSE); }
        DftList** pSeen = nullptr;
    };
    DftList* pSeen = reinterpret_cast<DftList*>(1);
    auto* pSpy = new SPY(0, host.hWnd, kDftSideTop, 50, 20);
    pSpy->pSeen = &pSeen;
    pList->AddTool(pSpy, kDftSideTop, nullptr);

    FrmFreeDftList(host.hWnd);
    EXPECT_EQ(pSeen, nullptr) << "the host had forgotten the list when its tools went";
    EXPECT_TRUE(deleted[0] && deleted[1] && deleted[2]);
    EXPECT_EQ(EngGetDftList(host.hWnd, FALSE), nullptr);
    EXPECT_TRUE(IsWindow(pLeft->GetWindow())) << "a left tool belongs to its creator";
    delete pLeft;
    FrmFreeDftList(host.hWnd);   // nothing left to free: no harm
}

// ---- The selection's end and start tell the current document window's list ----

class DockingSelection : public ::testing::Test {
protected:
    void SetUp() override
    {
        EngStateShutdown();
        s_sent.clear();
        TestSetTokenHook(Record);
        m_info.frameWnd = m_host.hWnd;
        FrmSetCurDocWndInfo(&m_info);
        m_pList = EngGetDftList(m_host.hWnd, TRUE);
        ASSERT_NE(m_pList, nullptr);
        m_pTool = new DftTestTool(0, m_host.hWnd, kDftSideBottom, 50, 20);
        ASSERT_TRUE(m_pList->AddTool(m_pTool, kDftSideBottom, nullptr));
        m_pTool->m_codes.clear();
    }
    void TearDown() override
    {
        TestSetTokenHook(nullptr);
        FrmSetCurDocWndInfo(nullptr);
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_eng.selBracket.fEndPending = 0;
        g_appIdleRequests = APPIDLEREQUESTS{};
        EngStateShutdown();
    }
    // Every command sent, as its number and integer cells.
    static int Record(CQMToken* pToken)
    {
        std::string s = std::to_string(pToken->m_wNumber);
        for (UINT i = 0; i < pToken->m_cParams; ++i)
            s += " " + std::to_string(pToken->m_pParams[i].GetValue());
        s_sent.push_back(s);
        return 0;
    }
    static void Select()
    {
        g_eng.pDocCur = &g_eng.doc;
        g_eng.doc.wSelection = 1;
    }

    static inline std::vector<std::string> s_sent;
    DftTestHost m_host{300, 200};
    DOCWNDINFO m_info{};
    DftList* m_pList = nullptr;
    DftTestTool* m_pTool = nullptr;
};

TEST_F(DockingSelection, EndingAnActiveSelection)
{
    struct ROW {
        const char* name;
        bool selected;
        std::vector<std::string> sent;
        std::vector<int> codes;
        BOOL refresh;
    };
    const ROW rows[] = {
        {"an active selection is ended and the list told", true, {std::to_string(kCmdSelectOff)}, {kDftStateSelEnded}, TRUE},
        {"without one nothing is sent", false, {}, {}, FALSE},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        s_sent.clear();
        m_pTool->m_codes.clear();
        g_appIdleRequests = APPIDLEREQUESTS{};
        g_appIdleRequests.fUiRefreshSuppressed = TRUE;
        if (row.selected)
            Select();
        g_eng.selBracket.fEndPending = 1;
        FrmEndSelection();
        EXPECT_EQ(s_sent, row.sent);
        EXPECT_EQ(m_pTool->m_codes, row.codes);
        EXPECT_EQ(g_appIdleRequests.fCommandStates, row.refresh) << "an idle refresh of the command states";
        EXPECT_EQ(g_appIdleRequests.fUiRefreshSuppressed, !row.refresh);
        EXPECT_EQ(g_eng.selBracket.fEndPending, 0) << "the pending mark is cleared in every case";
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
    }
}

TEST_F(DockingSelection, SelectingFromTheMouse)
{
    struct ROW {
        const char* name;
        bool selected;
        int mode;
        BOOL table;
        std::vector<std::string> sent;
        std::vector<int> codes;
    };
    const std::string off = std::to_string(kCmdSelectOff);
    const ROW rows[] = {
        {"a word without a point", false, kFrmSelWord, FALSE, {std::to_string(kCmdSelectOn) + " 2"}, {kDftStateSelStarted}},
        {"a table cell", false, kFrmSelTableCell, TRUE, {std::to_string(kCmdTableSelectOn) + " 4"}, {kDftStateSelStarted}},
        {"an old selection ends first", true, kFrmSelChar, FALSE, {off, std::to_string(kCmdSelectOn) + " 1"},
         {kDftStateSelEnded, kDftStateSelStarted}},
    };
    for (const ROW& row : rows) {
        for (const BOOL fSuppressed : {FALSE, TRUE}) {
            SCOPED_TRACE(std::string(row.name) + (fSuppressed ? ", refresh suppressed" : ""));
            s_sent.clear();
            m_pTool->m_codes.clear();
            g_appIdleRequests.fUiRefreshSuppressed = fSuppressed;
            if (row.selected)
                Select();
            (void)FrmSelectAt(row.mode, kFrmNoPoint, row.table);
            EXPECT_EQ(s_sent, row.sent);
            EXPECT_EQ(m_pTool->m_codes, row.codes);
            EXPECT_EQ(g_appIdleRequests.fUiRefreshSuppressed, fSuppressed) << "the suppression is as it was";
            g_eng.pDocCur = nullptr;
            g_eng.doc.wSelection = 0;
        }
    }
}

}  // namespace
