// enumerators_test.cpp: the walks over the document frames of the MDI client: which windows
// count, frames active in place, the question to close every window that stops at the first
// refusal, and the dispatch of one message number's waiting messages.
#include "frame/docframefixture.h"
#include "boxes/model/boxlist.h"
#include "cmdnumbers.h"
#include "core/endedits.h"
#include "core/errreport.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "frame/docframe.h"
#include "frame/docwndinfo.h"
#include "frame/docwndrecord.h"
#include "frame/enumerators.h"
#include "frame/seams.h"
#include "objects/inplaceseams.h"
#include "platform/win/winuser.h"
#include "support/tokhook.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

namespace {

class EnumeratorsTest : public DocFrameFixture {};

// Counts the frames it is handed, in order.
class CEnumCountingWalk : public CDocFrameEnumerator {
public:
    BOOL OnDocFrame(CDocFrame* pFrame) override
    {
        m_frames.push_back(pFrame->GetSafeHwnd());
        return TRUE;
    }
    std::vector<HWND> m_frames;
};

// Each frame's answer to WM_QUERYENDSESSION, and the frames asked, in order.
std::map<HWND, LRESULT> s_enumAnswers;
std::map<HWND, WNDPROC> s_enumPrev;
std::vector<HWND> s_enumAsked;

LRESULT CALLBACK EnumAnsweringProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_QUERYENDSESSION) {
        s_enumAsked.push_back(hWnd);
        return s_enumAnswers[hWnd];
    }
    return CallWindowProcA(s_enumPrev[hWnd], hWnd, uMsg, wParam, lParam);
}

// Counts the dispatches of the test's message numbers.
int s_cEnumFirst = 0;
int s_cEnumSecond = 0;
constexpr UINT kEnumFirstMsg = WM_APP + 21;
constexpr UINT kEnumSecondMsg = WM_APP + 22;

LRESULT CALLBACK EnumCountingProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == kEnumFirstMsg)
        ++s_cEnumFirst;
    if (uMsg == kEnumSecondMsg)
        ++s_cEnumSecond;
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

}  // namespace

// With no document window the walk calls nothing and every window may close.
TEST_F(EnumeratorsTest, WithoutDocumentWindowsNothingIsVisitedAndAllMayClose)
{
    CEnumCountingWalk walk;
    walk.EnumerateAll();
    EXPECT_TRUE(walk.m_frames.empty());
    EXPECT_EQ(FrmQueryCloseAll(), 1);
}

// Only the document frames count, not the panes, bars and views inside them; a frame active in
// place counts only when asked for.
TEST_F(EnumeratorsTest, OnlyDocumentFramesCountAndInPlaceOnesOnlyWhenAskedFor)
{
    const HWND hA = OpenFrame();
    const HWND hB = OpenFrame();
    ASSERT_NE(hB, nullptr);
    CEnumCountingWalk all;
    all.EnumerateAll();
    ASSERT_EQ(all.m_frames.size(), 2u) << "the children inside the frames are passed over";
    EXPECT_NE(std::find(all.m_frames.begin(), all.m_frames.end(), hA), all.m_frames.end());

    FrmGetDocWndInfo(hB)->inPlace = 1;
    CEnumCountingWalk plain;
    plain.EnumerateAll();
    EXPECT_EQ(plain.m_frames, (std::vector<HWND>{hA}));
    CEnumCountingWalk withInPlace;
    withInPlace.m_fIncludeInPlace = 1;
    withInPlace.EnumerateAll();
    EXPECT_EQ(withInPlace.m_frames.size(), 2u);
    FrmGetDocWndInfo(hB)->inPlace = 0;
}

// Three frames, the second of which refuses: the third is not asked and the answer is 0; a
// frame in place is asked too.
// A window is a document frame by its framework object alone: the frames' children, other
// windows, a null and a destroyed window are not; a frame active in place is.
TEST_F(EnumeratorsTest, AWindowIsADocumentFrameByItsFrameworkObject)
{
    const HWND hA = OpenFrame();
    ASSERT_NE(hA, nullptr);
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hA);
    ASSERT_NE(pInfo, nullptr);
    EXPECT_TRUE(FrmIsDocFrame(hA));
    EXPECT_FALSE(FrmIsDocFrame(pInfo->paneWnd)) << "the document pane inside it";
    EXPECT_FALSE(FrmIsDocFrame(pInfo->vBar));
    EXPECT_FALSE(FrmIsDocFrame(g_hWndMDIClient));
    EXPECT_FALSE(FrmIsDocFrame(g_hWndMain));
    EXPECT_FALSE(FrmIsDocFrame(nullptr));
    FrmGetDocWndInfo(hA)->inPlace = 1;
    EXPECT_TRUE(FrmIsDocFrame(hA)) << "active in place";
    FrmGetDocWndInfo(hA)->inPlace = 0;
    SendMessageA(g_hWndMDIClient, WM_MDIDESTROY, reinterpret_cast<WPARAM>(hA), 0);
    EXPECT_FALSE(FrmIsDocFrame(hA)) << "gone";
}

TEST_F(EnumeratorsTest, TheQuestionStopsAtTheFirstFrameThatRefuses)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(OpenFrame(), nullptr);
    CEnumCountingWalk order;
    order.m_fIncludeInPlace = 1;
    order.EnumerateAll();
    ASSERT_EQ(order.m_frames.size(), 3u);
    const std::vector<HWND> frames = order.m_frames;
    FrmGetDocWndInfo(frames[0])->inPlace = 1;
    s_enumAnswers = {{frames[0], 1}, {frames[1], 0}, {frames[2], 1}};
    s_enumAsked.clear();
    for (HWND h : frames)
        s_enumPrev[h] = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EnumAnsweringProc)));

    EXPECT_EQ(FrmQueryCloseAll(), 0);
    EXPECT_EQ(s_enumAsked, (std::vector<HWND>{frames[0], frames[1]}));

    s_enumAnswers[frames[1]] = 1;
    s_enumAsked.clear();
    EXPECT_EQ(FrmQueryCloseAll(), 1);
    EXPECT_EQ(s_enumAsked, frames);
    for (HWND h : frames)
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_enumPrev[h]));
    FrmGetDocWndInfo(frames[0])->inPlace = 0;
}

namespace {

// The commands the graphics edits' end sends, as "number value".
std::vector<std::string> s_enumEndCommands;
int EnumRecordEndCommand(CQMToken* pToken)
{
    std::string s = std::to_string(pToken->m_wNumber);
    for (UINT i = 0; i < pToken->m_cParams; ++i)
        s += " " + std::to_string(pToken->m_pParams[i].GetValue());
    s_enumEndCommands.push_back(s);
    return 0;
}

}  // namespace

// After a window's yes the open graphics edits end before the next window is asked: an open
// attribute edit gets its end command with Cancel; a box whose in-place object refuses to
// close refuses the exit (reported) and no further window is asked. Without the step the refusing
// box lets every window be asked and the exit go on with the box open.
TEST_F(EnumeratorsTest, AYesEndsTheOpenGraphicsEditsAndABoxThatRefusesStopsTheQuestion)
{
    for (int i = 0; i < 3; ++i)
        ASSERT_NE(OpenFrame(), nullptr);
    CEnumCountingWalk order;
    order.EnumerateAll();
    ASSERT_EQ(order.m_frames.size(), 3u);
    const std::vector<HWND> frames = order.m_frames;
    s_enumAnswers = {{frames[0], 1}, {frames[1], 1}, {frames[2], 1}};
    for (HWND h : frames)
        s_enumPrev[h] = reinterpret_cast<WNDPROC>(SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&EnumAnsweringProc)));
    ERRORREPORT report{};
    ERRORREPORT* const pSavedReport = g_pAppErrorReport;
    g_pAppErrorReport = &report;

    // A box edited in place whose object will not close.
    BOXINST* pBox = BoxInstNew();
    BoxLists().pCurrent = pBox;
    g_objInPlaceSeams.fRefusesClose = TRUE;
    s_enumAsked.clear();
    EXPECT_EQ(FrmQueryCloseAll(), 0);
    EXPECT_EQ(s_enumAsked, (std::vector<HWND>{frames[0]})) << "the refusal ends the walk after the first yes";
    EXPECT_EQ(report.dwClass, DWORD(kGfxEndEditsErrClass));
    EXPECT_EQ(report.dwCode, DWORD(kGfxEndEditsErrCode));
    EXPECT_EQ(BoxLists().pCurrent, pBox) << "the box stays open";
    g_objInPlaceSeams = OBJINPLACESEAMS{};
    BoxLists().pCurrent = nullptr;
    BoxInstFree(pBox);

    // An open fill edit ends with Cancel after the first yes; every window is asked.
    alignas(16) static unsigned char s_abFill[256];
    g_eng.pFillEdit = reinterpret_cast<FILLEDIT*>(s_abFill);
    s_enumEndCommands.clear();
    TestSetTokenHook(EnumRecordEndCommand);
    s_enumAsked.clear();
    const int nAll = FrmQueryCloseAll();
    TestSetTokenHook(nullptr);
    g_eng.pFillEdit = nullptr;
    EXPECT_EQ(nAll, 1);
    EXPECT_EQ(s_enumAsked, frames);
    ASSERT_FALSE(s_enumEndCommands.empty());
    EXPECT_EQ(s_enumEndCommands.front(), std::to_string(kCmdFillStyleEnd) + " 0");

    g_pAppErrorReport = pSavedReport;
    for (HWND h : frames)
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(s_enumPrev[h]));
}

// Every waiting message of the one number is dispatched, none of another.
TEST_F(EnumeratorsTest, PendingMessagesOfOneNumberAreAllDispatched)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = &EnumCountingProc;
    wc.lpszClassName = "EnumCountingWnd";
    RegisterClassA(&wc);
    const HWND hWnd = CreateWindowExA(0, "EnumCountingWnd", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    s_cEnumFirst = s_cEnumSecond = 0;
    PostMessageA(hWnd, kEnumFirstMsg, 0, 0);
    PostMessageA(hWnd, kEnumSecondMsg, 0, 0);
    PostMessageA(hWnd, kEnumFirstMsg, 0, 0);
    EXPECT_EQ(FrmDispatchPendingMessages(kEnumFirstMsg), 0);
    EXPECT_EQ(s_cEnumFirst, 2);
    EXPECT_EQ(s_cEnumSecond, 0);
    MSG msg;
    EXPECT_TRUE(PeekMessageA(&msg, hWnd, kEnumSecondMsg, kEnumSecondMsg, PM_REMOVE));
    DestroyWindow(hWnd);
}
