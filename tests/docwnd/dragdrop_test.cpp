// dragdrop_test.cpp: drag and drop onto the document view on real headless windows: text drags
// between panes of one document and into another document's window, driven by injected mouse
// input through the drag loop; drags from outside the program; cancelling; the end of a drag;
// rendering for a target; drag scrolling on the driven clock; the windows under the pointer.
// Every command token is recorded with its cells.
#include "commands/dragseams.h"
#include "core/appstate.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/dragdrop.h"
#include "docwnd/clipfile.h"
#include "docwnd/hittest.h"
#include "docwnd/mouse.h"
#include "docwnd/mouseseams.h"
#include "docwnd/scriptedhits.h"
#include "docwnd/tokentext.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/viewtables.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "frame/attachedframe.h"
#include "frame/docwndinfo.h"
#include "frame/dragseams.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "graphics/dragseams.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wio/wio.h"
#include "platform/win/clock.h"
#include "platform/win/globalmem.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "platform/win/win32.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

using DRAGHIT = SCRIPTEDHIT;
// The token handlers below are plain functions that cannot reach the fixture, so the scripted
// answers and the logs are globals. SetUp clears them, which keeps one test's tokens out of the
// next.
std::vector<DRAGHIT> g_dragHits;          // what the position query answers
std::vector<std::string> g_dragTokens;    // every recorded token but PositionMove: "0xNNNN c0 c1 ..."
std::vector<std::string> g_dragMoves;     // the cells of every PositionMove
// TearDown closes this clip when it is not null. A test in which the end of the drag closes the
// clip must set this to null itself, or it would be closed twice.
WFILE* g_pDragTestClip = nullptr;         // the clip "written" by DragTextEnd with action 3

// Ignores what the query asks and answers with the current content of g_dragHits, so a test
// changes the answer by assigning that list between two injected inputs.
TOKENPARAM* DragScriptedHits(WORD, TOKENPARAM*, int, int* pnCount)
{
    return DocTestScriptedHits(g_dragHits, pnCount);
}

// Stands in for the recorded commands and returns 0 without doing their work. PositionMove goes to
// a log of its own, so the exact token counts in the tests do not depend on how many moves a drag
// produces.
int DragRecordToken(CQMToken* pToken)
{
    if (pToken->m_wNumber == 0x0180) {
        // A PositionMove with any other number of parameters is swallowed without an entry in
        // either log.
        if (pToken->m_cParams == 2)
            g_dragMoves.push_back(std::to_string(pToken->ParamValue(0)) + " " + std::to_string(pToken->ParamValue(1)));
        return 0;
    }
    g_dragTokens.push_back(DocTestTokenText(pToken));
    // Writing the selection for another document gives the drag its clip.
    if (pToken->m_wNumber == 0x0016 && pToken->m_cParams > 0 && pToken->ParamValue(0) == 3 &&
        g_pDragTestClip != nullptr)
        g_vwClip.pCurrentClip = g_pDragTestClip;
    return 0;
}

// SetUp installs a handler for each of these. A token that is not listed here and comes up during
// a drag never reaches the logs, so an expected token must be added here first.
constexpr WORD kDragRecorded[] = {0x0004, 0x0015, 0x0016, 0x0180, 0x8107, 0x8126};
constexpr char kDragFrameClass[] = "DragTestFrame";
constexpr char kDragBarClass[] = "DragTestBar";
std::vector<std::string> g_barLog;

// Logs a scroll message as the bar's letter and the whole wParam, then lets the default handling
// run. SB_LINEDOWN is 1, so a line down on the vertical bar gives "V1", and SB_LINELEFT is 0, so
// it gives "H0".
LRESULT CALLBACK DragBarProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_VSCROLL || uMsg == WM_HSCROLL)
        g_barLog.push_back(std::string(uMsg == WM_VSCROLL ? "V" : "H") + std::to_string(wParam));
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Two document frames side by side on the screen: frame 1 at (0, 0) holds panes A and A2 of one
// group view (the same parent), frame 2 at (700, 0) holds window C of another group view.
class DragTest : public ::testing::Test {
protected:
    // Resets the module state before anything is built, then makes frame 2 ahead of frame 1 so
    // that frame 1 and its pane A are current when a test begins. The logs, seams and token
    // handlers come last, when the windows already exist.
    void SetUp() override
    {
        VwModuleShutdown();
        VwWndStateReset();
        VwMouseReset();
        VwDragReset();
        FrmWndExtraReset();
        InputResetKeyboard();
        // Time moves only when a test says: the drag loop's resting timer fires on request.
        PlatClockDrive(50000);
        // These three globals are saved before the fixture points them at its own members, which
        // die with the test. TearDown puts them back.
        m_pSavedInfo = FrmCurDocWndInfo();
        m_savedView = g_dsp.pView;
        m_savedDoc = g_eng.hDocCurrent;
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kDragFrameClass;
        // The result is not checked: the classes are not unregistered in TearDown, so from the
        // second test on the name may already be taken and the earlier registration serves.
        RegisterClassA(&wc);
        wc.lpfnWndProc = DragBarProc;
        wc.lpszClassName = kDragBarClass;
        RegisterClassA(&wc);
        MakeFrame(m_info1, 0);
        MakeFrame(m_info2, 700);
        // VwCreateView is given no window here, so the current window info is switched before each
        // of the two calls: frame 2 for C, then frame 1 for A.
        FrmSetCurDocWndInfo(&m_info2);
        m_pView2 = VwCreateView(nullptr, kVwViewDraft, 20000, 30000, nullptr, kVwKindPlain);
        ASSERT_NE(m_pView2, nullptr);
        // One document unit is one pixel in both views, which lets the tests work out positions
        // directly from client coordinates.
        m_pView2->scaleH = m_pView2->scaleV = VWSCALE{1, 1, 1};
        // C and A show the same DOCSTATE but have different parents. A test that needs C to show a
        // different document changes this pointer itself.
        m_pView2->hDoc = &m_doc;
        m_info2.view = m_pView2;
        m_hC = m_pView2->hWnd;
        MoveWindow(m_hC, 0, 0, 300, 500, TRUE);
        FrmSetCurDocWndInfo(&m_info1);
        m_pView = VwCreateView(nullptr, kVwViewDraft, 20000, 30000, nullptr, kVwKindPlain);
        ASSERT_NE(m_pView, nullptr);
        m_pView->scaleH = m_pView->scaleV = VWSCALE{1, 1, 1};
        m_pView->hDoc = &m_doc;
        m_info1.view = m_pView;
        m_hA = m_pView->hWnd;
        MoveWindow(m_hA, 0, 0, 300, 500, TRUE);
        // The second pane is made directly as a client window, with the next control id and
        // without a view of its own. Sharing A's parent is what makes it a pane of the same group
        // view.
        auto* pA2 = new CDocClientWnd;
        ASSERT_TRUE(pA2->CreateClient(m_info1.groupView, kVwDocClientId + 1));
        m_hA2 = pA2->m_hWnd;
        MoveWindow(m_hA2, 300, 0, 300, 500, TRUE);
        Pump();
        SetFocus(m_hA);
        // Written after the pending messages and the focus change, so that every test starts with
        // A, its view and its document current, whatever those messages did to the globals.
        g_vwWnd.hCurWnd = m_hA;
        g_dsp.pView = m_pView;
        g_eng.hDocCurrent = &m_doc;
        g_eng.doc.wSelection = 1;
        g_eng.cRefreshHold = 0;
        g_dwAppMode = 0;
        g_dragHits.clear();
        g_dragTokens.clear();
        g_dragMoves.clear();
        g_barLog.clear();
        g_pDragTestClip = nullptr;
        g_vwMouseSeams = VWMOUSESEAMS{-1, 0, FALSE};
        g_frmDragSeams = FRMDRAGSEAMS{};
        g_gfxDragSeams = GFXDRAGSEAMS{};
        g_edtDragSeams = EDTDRAGSEAMS{0, {0, 0}, 0, 64};
        m_hitHandler = std::make_unique<CTokTestHandler>(WORD(0x4105), ENVENTRY{DragScriptedHits, 0, 0});
        // Tokens below 0x4000 are installed through a command entry and the others with the bare
        // function. Here 0x0004 to 0x0180 go the first way, 0x8107 and 0x8126 the second.
        for (WORD w : kDragRecorded) {
            if (w < 0x4000)
                m_handlers.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{DragRecordToken, 0, 0, nullptr, 0}));
            else
                m_handlers.push_back(std::make_unique<CTokTestHandler>(w, DragRecordToken));
        }
        // Cleared last, so that calls made while the windows and views were being built do not
        // count for the test.
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        // The hook refers to a step queue that is local to the code that set it. It is taken off
        // first, before the messages of the destruction below can run anything.
        OleSetDragIdleHook(nullptr);
        m_handlers.clear();
        m_hitHandler.reset();
        if (PlatClockIsDriven())
            PlatClockRelease();
        ReleaseCapture();
        InputResetKeyboard();
        VwMouseReset();
        VwDragReset();
        // The module must not keep a pointer to the clip that is closed next. When there is no
        // clip, both sides may be null and the assignment changes nothing.
        if (g_vwClip.pCurrentClip == g_pDragTestClip)
            g_vwClip.pCurrentClip = nullptr;
        if (g_pDragTestClip != nullptr)
            (void)wclose(g_pDragTestClip);
        g_pDragTestClip = nullptr;
        // The infos let go of their views and the attached frames are dropped before the windows
        // are destroyed, so that nothing running during the destruction finds a view through them.
        m_info1.view = nullptr;
        m_info2.view = nullptr;
        m_attached.clear();
        // Destroying a frame also destroys its children: the group view with its panes, and the
        // two bars.
        DestroyWindow(m_info1.frameWnd);
        DestroyWindow(m_info2.frameWnd);
        g_dsp.pView = m_savedView;
        g_eng.hDocCurrent = m_savedDoc;
        g_eng.doc.wSelection = 0;
        FrmSetCurDocWndInfo(m_pSavedInfo);
        g_frmDragSeams = FRMDRAGSEAMS{};
        g_gfxDragSeams = GFXDRAGSEAMS{};
        g_edtDragSeams = EDTDRAGSEAMS{0, {0, 0}, 0, 64};
        FrmWndExtraReset();
        VwWndStateReset();
        VwModuleShutdown();
        EngSeamCallsClear();
        // Empties the queue of what the destruction posted, since the next test uses the same
        // thread and the same queue.
        Pump();
    }
    // Builds a frame whose group view fills the upper 500 pixels, with two small bars below it,
    // where they cover no pane. The info is passed on by address, so it has to outlive its entry
    // in m_attached.
    void MakeFrame(DOCWNDINFO& info, int x)
    {
        info.frameWnd = CreateWindowExA(0, kDragFrameClass, "", WS_POPUP | WS_VISIBLE, x, 0, 600, 600, nullptr, nullptr,
                                        nullptr, nullptr);
        info.groupView = CreateWindowExA(0, kDragFrameClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 500, info.frameWnd,
                                         nullptr, nullptr, nullptr);
        info.vBar = CreateWindowExA(0, kDragBarClass, "", WS_CHILD | WS_VISIBLE, 0, 500, 20, 20, info.frameWnd,
                                    nullptr, nullptr, nullptr);
        info.hBar = CreateWindowExA(0, kDragBarClass, "", WS_CHILD | WS_VISIBLE, 30, 500, 20, 20, info.frameWnd,
                                    nullptr, nullptr, nullptr);
        m_attached.push_back(std::make_unique<CAttachedDocFrame>(info.frameWnd, &info));
    }
    // Handles what is queued and returns without waiting. Injected input has no effect on the
    // windows until this or the drag loop takes it from the queue.
    static void Pump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    static POINT Screen(HWND hWnd, int x, int y)
    {
        POINT pt{x, y};
        ClientToScreen(hWnd, &pt);
        return pt;
    }
    using STEP = std::function<void()>;
    static STEP MoveTo(HWND hWnd, int x, int y)
    {
        // The screen point is worked out when the step runs, not when the script is built, because
        // the input functions take screen coordinates.
        return [hWnd, x, y]() {
            const POINT pt = Screen(hWnd, x, y);
            InputMouseMove(pt.x, pt.y);
        };
    }
    static STEP Release() { return []() { InputMouseButton(VK_LBUTTON, false); }; }
    // Feeds the steps to the drag loop one at a time whenever its queue runs dry.
    static void Script(std::deque<STEP>& steps)
    {
        // The queue is captured by reference, so the caller must keep it alive until the hook is
        // taken off. An empty queue answers false, which tells the drag loop that no more input
        // will come.
        OleSetDragIdleHook([&steps]() {
            if (steps.empty())
                return false;
            steps.front()();
            steps.pop_front();
            return true;
        });
    }
    // Presses on the selection in A and drags it: the first move out of the press starts the
    // drag loop, which then takes the steps.
    void DragSelection(std::deque<STEP> steps)
    {
        // The press must find the selection for a text drag to start. Afterwards the answer is
        // plain text at 5 to 6, and that pair is the "5 6" at the end of the drop tokens the tests
        // expect.
        g_dragHits = {{kHitInSelection, 0, 1}, {kHitText, 5, 6}};
        const POINT pt = Screen(m_hA, 20, 20);
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, true);
        // The press has to be handled while the list still answers with the selection, so the
        // queue is emptied before the list is replaced.
        Pump();
        g_dragHits = {{kHitText, 5, 6}};
        // The script must be in place before the next move is handled: that move enters the drag
        // loop inside Pump, which comes back when the drag is over.
        Script(steps);
        const POINT ptMove = Screen(m_hA, 40, 40);
        InputMouseMove(ptMove.x, ptMove.y);
        Pump();
        // The steps are this function's own parameter and end with it, so the hook must not stay
        // on.
        OleSetDragIdleHook(nullptr);
    }
    // Hands over the recorded tokens and empties the log, so a second call in the same test shows
    // just what was sent since the first.
    static std::vector<std::string> Tokens()
    {
        std::vector<std::string> v = g_dragTokens;
        g_dragTokens.clear();
        return v;
    }
    // The position cells of a client point, as the current view converts them.
    static std::string Cells(int x, int y) { return DocTestPointCells(x, y); }
    // The button bits that have to be clear once a drag is over, however it ended. During a drag a
    // test looks at single bits instead.
    static constexpr WORD kDragBits = kVwBtnLeft | kVwBtnTextDrag | kVwBtnCaptured | kVwBtnBoxDrag | kVwBtnOleDrop;

    DOCSTATE m_doc{};
    DOCWNDINFO m_info1{};
    DOCWNDINFO m_info2{};
    std::vector<std::unique_ptr<CAttachedDocFrame>> m_attached;   // the two windows count as document frames
    DOCWNDINFO* m_pSavedInfo = nullptr;
    VIEWSTATE* m_savedView = nullptr;
    DOCSTATE* m_savedDoc = nullptr;
    VIEWSTATE* m_pView = nullptr;
    VIEWSTATE* m_pView2 = nullptr;
    HWND m_hA = nullptr;
    HWND m_hA2 = nullptr;
    HWND m_hC = nullptr;
    std::unique_ptr<CTokTestHandler> m_hitHandler;
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

TEST_F(DragTest, TextDraggedToAnotherPaneOfTheSameDocumentMovesWithOneEnd)
{
    // A2 has the same parent as A, so crossing into it sends no token. That leaves two: the start
    // in A and the end at the drop.
    DragSelection({MoveTo(m_hA2, 50, 60), Release()});
    const std::vector<std::string> tokens = Tokens();
    ASSERT_EQ(tokens.size(), 2u) << (tokens.empty() ? "" : tokens.back());
    EXPECT_EQ(tokens[0].substr(0, 6), "0x0015") << "the drag starts in A";
    EXPECT_EQ(tokens[1], "0x0016 1 " + Cells(50, 60) + " 5 6") << "one move at the drop, no cancel";
    // Within one document the pane that took the drop stays current, unlike a drop into another
    // document, which goes back to the source.
    EXPECT_EQ(g_vwWnd.hCurWnd, m_hA2);
    EXPECT_EQ(g_vwMouse.buttonFlags & kDragBits, 0);
    EXPECT_EQ(g_vwDrag.hSource, nullptr);
    EXPECT_EQ(g_edtDragSeams.wTransfer, 0);
}

TEST_F(DragTest, TextDraggedIntoAnotherDocumentCancelsInTheSourceAndRestartsThere)
{
    // Two distinct values show which of them travels where: both return in the token that writes
    // the clip, 0x0016 3 11 12, and the first alone in 0x0015 3 11.
    g_edtDragSeams.alDragField[0] = 11;
    g_edtDragSeams.alDragField[1] = 12;
    // The first move enters C and restarts the drag there at (50, 60). The second sends no further
    // token, but the drop uses its position, (52, 61), and not that of the entry.
    DragSelection({MoveTo(m_hC, 50, 60), MoveTo(m_hC, 52, 61), Release()});
    const std::vector<std::string> tokens = Tokens();
    ASSERT_EQ(tokens.size(), 6u);
    EXPECT_EQ(tokens[1], "0x0016 2") << "cancelled in the source";
    EXPECT_EQ(tokens[2], "0x0015 " + Cells(50, 60)) << "restarted in C";
    EXPECT_EQ(tokens[3], "0x0016 3 11 12") << "the drop asks for the content: written to the clip";
    EXPECT_EQ(tokens[4], "0x0015 3 11");
    EXPECT_EQ(tokens[5], "0x0016 6 " + Cells(52, 61) + " 5 6") << "pasted in C";
    EXPECT_EQ(g_vwWnd.hCurWnd, m_hA) << "the end of the drag activates the source again";
    EXPECT_EQ(g_vwMouse.buttonFlags & kDragBits, 0);
}

TEST_F(DragTest, EscapeCancelsTheDragInTheSource)
{
    DragSelection({MoveTo(m_hA, 60, 60), []() { InputKeyPress(VK_ESCAPE); }, Release()});
    const std::vector<std::string> tokens = Tokens();
    // The start and one cancel. The release scripted after the Escape must not add an end of its
    // own.
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[1], "0x0016 2");
    EXPECT_EQ(g_vwMouse.buttonFlags & kDragBits, 0);
    EXPECT_EQ(g_vwDrag.hSource, nullptr);
    EXPECT_TRUE(g_vwDrag.fDropPending);
    EXPECT_EQ(g_edtDragSeams.wTransfer, 0);
    EXPECT_FALSE(g_vwCursor.fOleDragFromDoc);
}

TEST_F(DragTest, DragsFromOutsideStartATextOrABoxDrag)
{
    const UINT uFormat = RegisterClipboardFormatA("DragTestFormat");
    const HWND hOutside = CreateWindowExA(0, kDragFrameClass, "", WS_POPUP | WS_VISIBLE, 0, 700, 100, 100, nullptr,
                                          nullptr, nullptr, nullptr);
    const struct {
        const char* name;
        UINT uBoxFormat;
        WORD wBitsAfterEnter;
        size_t cTokensAtEnter;
    } rows[] = {
        {"a format the box editor does not take", 0, kVwBtnLeft | kVwBtnTextDrag, 1},
        {"a format the box editor takes", 0, kVwBtnLeft | kVwBtnBoxDrag, 0},
    };
    // The same foreign format is offered in both rounds. The second one registers it as the box
    // editor's format, and that alone turns the drag from a text drag into a box drag.
    for (size_t iRow = 0; iRow < 2; ++iRow) {
        const auto& row = rows[iRow];
        SCOPED_TRACE(row.name);
        g_gfxDragSeams.uBoxFormat = iRow == 1 ? uFormat : 0;
        g_dragHits = {{kHitText, 5, 6}};
        COleDataSource source;
        source.DelayRenderData(uFormat);
        const POINT pt = Screen(hOutside, 10, 10);
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, true);
        Pump();
        WORD wBits = 0;
        // The bits are sampled while the pointer is over A, because moving back out clears them
        // before DoDragDrop returns. The release then falls on a window without a drop target,
        // hence DROPEFFECT_NONE.
        std::deque<STEP> steps{MoveTo(m_hA, 30, 30), [&wBits]() { wBits = g_vwMouse.buttonFlags; },
                               MoveTo(hOutside, 10, 10), Release()};
        Script(steps);
        EXPECT_EQ(source.DoDragDrop(), DROPEFFECT_NONE);
        OleSetDragIdleHook(nullptr);
        EXPECT_EQ(wBits & (kVwBtnLeft | kVwBtnTextDrag | kVwBtnBoxDrag), row.wBitsAfterEnter);
        const std::vector<std::string> tokens = Tokens();
        // Counted after the whole drag, so this also shows that leaving the window sends no token:
        // the text drag has its single start and the box drag has nothing.
        ASSERT_EQ(tokens.size(), row.cTokensAtEnter);
        if (row.cTokensAtEnter != 0) {
            EXPECT_EQ(tokens[0], "0x0015 " + Cells(30, 30));
        }
        EXPECT_EQ(g_vwMouse.buttonFlags & (kVwBtnLeft | kVwBtnTextDrag | kVwBtnCaptured | kVwBtnBoxDrag), 0)
            << "leaving clears the bits";
        EXPECT_EQ(g_vwDrag.hTarget, nullptr);
        VwDragReset();
    }
    DestroyWindow(hOutside);
}

TEST_F(DragTest, TextDroppedFromOutsideEndsTheDragInTheWindow)
{
    const HWND hOutside = CreateWindowExA(0, kDragFrameClass, "", WS_POPUP | WS_VISIBLE, 0, 700, 100, 100, nullptr,
                                          nullptr, nullptr, nullptr);
    g_dragHits = {{kHitText, 5, 6}};
    COleDataSource source;
    source.DelayRenderData(RegisterClipboardFormatA("DragTestText"));
    const POINT pt = Screen(hOutside, 10, 10);
    InputMouseMove(pt.x, pt.y);
    InputMouseButton(VK_LBUTTON, true);
    Pump();
    std::deque<STEP> steps{MoveTo(m_hA, 30, 30), Release()};
    Script(steps);
    // The source renders no content at any point. The effect comes from the window that accepted
    // the drop, and it is what an outside program would act on.
    EXPECT_EQ(source.DoDragDrop(), DROPEFFECT_MOVE);
    OleSetDragIdleHook(nullptr);
    const std::vector<std::string> tokens = Tokens();
    ASSERT_EQ(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], "0x0015 " + Cells(30, 30));
    EXPECT_EQ(tokens[1].substr(0, 8), "0x0016 1") << "the release ends the text drag";
    EXPECT_EQ(g_vwMouse.buttonFlags & kDragBits, 0) << "the drag ended here";
    EXPECT_TRUE(g_vwDrag.fDropPending);
    DestroyWindow(hOutside);
}

TEST_F(DragTest, GraphicOutlineIsOneAndAHalfInchWide)
{
    // The fixture's view maps one document unit to one pixel.
    const struct {
        const char* name;
        LONG cx, cy;
        SIZE outline;
    } rows[] = {
        {"twice as wide as high", 2400, 1200, {1800, 900}},
        {"square", 300, 300, {1800, 1800}},
        {"a width of 0 counts as 1", 0, 2, {1800, 3600}},
    };
    // The width is always 1800 and the height follows the proportions, 1800 * cy / cx. So 2400 by
    // 1200 gives 900, and 0 by 2 is taken as 1 by 2 and gives 3600 instead of a division by zero.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const SIZE sz = VwGraphicOutlineSize(row.cx, row.cy);
        EXPECT_EQ(sz.cx, row.outline.cx);
        EXPECT_EQ(sz.cy, row.outline.cy);
    }
}

TEST_F(DragTest, RenderingWritesTheClipOnlyForAnotherDocument)
{
    // Starts as TRUE so that the check below proves the flag is written even when nothing is
    // rendered.
    BOOL fFile = TRUE;
    EXPECT_EQ(VwRenderDragData(VwDocumentFormat(), nullptr, TRUE, &fFile), nullptr) << "no drag source";
    EXPECT_FALSE(fFile);
    // The drag state is set by hand and no drag loop runs. Rendering decides by the window under
    // the pointer, so each case below is chosen by moving the mouse.
    g_vwDrag.hSource = m_hA;
    g_vwDrag.wKind = kVwBtnTextDrag;
    g_edtDragSeams.alDragField[0] = 7;
    g_edtDragSeams.alDragField[1] = 8;
    // Over the other pane of the same document: nothing is written, there is no clip.
    const POINT ptA2 = Screen(m_hA2, 10, 10);
    InputMouseMove(ptA2.x, ptA2.y);
    EXPECT_EQ(VwRenderDragData(VwDocumentFormat(), m_hA, TRUE, &fFile), nullptr);
    EXPECT_TRUE(Tokens().empty());
    // Over another document without a clip coming of it: written, but none.
    const POINT ptC = Screen(m_hC, 10, 10);
    InputMouseMove(ptC.x, ptC.y);
    // The two tokens go out, but g_pDragTestClip is still null, so the recorder leaves no clip
    // behind and there is nothing to hand over.
    EXPECT_EQ(VwRenderDragData(VwDocumentFormat(), m_hA, TRUE, &fFile), nullptr);
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"0x0016 3 7 8", "0x0015 3 7"}));
    // With the clip: a document window gets ten zero bytes.
    g_pDragTestClip = wtopen(kWioRead | kWioWrite);
    ASSERT_NE(g_pDragTestClip, nullptr);
    // Eight bytes without a terminator, which is the exact size the file rendering must have
    // further down. The ten bytes for a document window are unrelated to this content.
    ASSERT_EQ(wwrite(g_pDragTestClip, "CLIPDATA", 8), 8);
    HGLOBAL h = VwRenderDragData(VwDocumentFormat(), m_hA, TRUE, &fFile);
    ASSERT_NE(h, nullptr);
    ASSERT_EQ(GlobalSize(h), 10u);
    const auto* pb = static_cast<const BYTE*>(GlobalLock(h));
    EXPECT_EQ(std::count(pb, pb + 10, BYTE(0)), 10);
    GlobalUnlock(h);
    GlobalFree(h);
    EXPECT_FALSE(fFile);
    EXPECT_EQ(VwRenderDragData(VwDocumentFormat(), m_hA, FALSE, &fFile), nullptr) << "no global asked for";
    // Any other target gets the clip as a file.
    const HWND hOther = CreateWindowExA(0, kDragFrameClass, "", WS_POPUP | WS_VISIBLE, 0, 700, 100, 100, nullptr,
                                        nullptr, nullptr, nullptr);
    const POINT ptOther = Screen(hOther, 10, 10);
    InputMouseMove(ptOther.x, ptOther.y);
    h = VwRenderDragData(VwDocumentFormat(), m_hA, TRUE, &fFile);
    ASSERT_NE(h, nullptr);
    // The flag is how the caller tells the two kinds of memory apart: FALSE came with the zero
    // bytes for a document window, TRUE comes with the real content.
    EXPECT_TRUE(fFile);
    ASSERT_EQ(GlobalSize(h), 8u);
    EXPECT_EQ(std::memcmp(GlobalLock(h), "CLIPDATA", 8), 0);
    GlobalUnlock(h);
    GlobalFree(h);
    DestroyWindow(hOther);
    // The end of the drag closes its clip.
    VwEndDrag(DROPEFFECT_COPY);
    EXPECT_EQ(g_vwDrag.pDragClip, nullptr);
    // The clip was closed by the end of the drag, so TearDown must not find it here and close it
    // again.
    g_pDragTestClip = nullptr;
}

TEST_F(DragTest, ScrollDirectionAndSpeedFollowThePointersDepthInTheEdgeZone)
{
    // A's client area is 298 by 498 (it has a border).
    const struct {
        const char* name;
        int x, y;
        WORD wDirection;
    } rows[] = {
        {"middle", 150, 250, 0},
        {"top zone", 150, 10, kVwScrollUp},
        {"bottom zone", 150, 487, kVwScrollDown},
        {"left zone", 5, 250, kVwScrollLeft},
        {"right zone", 290, 250, kVwScrollRight},
        {"top left corner", 0, 0, kVwScrollUp | kVwScrollLeft},
    };
    // The rows near the far edges count back from the client size: 487 is 11 pixels from the
    // bottom (498 - 487), and 290 is 8 from the right (298 - 290). In a corner both directions are
    // combined.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const POINT pt = Screen(m_hA, row.x, row.y);
        InputMouseMove(pt.x, pt.y);
        EXPECT_EQ(VwDragScrollDirection(m_hA), row.wDirection);
    }
    // The values at 0, 2 and 4 pixels follow 11 less the depth: 11, 9 and 7. At 5 the speed falls
    // straight to 1 and not to 6, and beyond the edge it stays at 11 instead of growing.
    EXPECT_EQ(VwDragScrollSpeed(2), 9) << "2 pixels inside";
    EXPECT_EQ(VwDragScrollSpeed(8), 1) << "8 pixels inside";
    EXPECT_EQ(VwDragScrollSpeed(4), 7);
    EXPECT_EQ(VwDragScrollSpeed(5), 1);
    EXPECT_EQ(VwDragScrollSpeed(0), 11) << "on the edge";
    EXPECT_EQ(VwDragScrollSpeed(-3), 11) << "beyond it";
}

TEST_F(DragTest, BottomEdgeWaitsBeforeScrollingAndTopScrollsAtOnce)
{
    POINT pt = Screen(m_hA, 150, 495);
    InputMouseMove(pt.x, pt.y);
    VwDragScroll(m_hA, kVwScrollDown);
    // The first call only starts the wait. It lasts 592 ms, so 591 is still one short; the call at
    // 592 uses up the wait, and the one after it scrolls without the clock moving.
    PlatClockAdvance(591);
    VwDragScroll(m_hA, kVwScrollDown);
    EXPECT_TRUE(g_barLog.empty()) << "waiting";
    PlatClockAdvance(1);
    VwDragScroll(m_hA, kVwScrollDown);
    EXPECT_TRUE(g_barLog.empty()) << "the wait ends without a scroll";
    VwDragScroll(m_hA, kVwScrollDown);
    EXPECT_EQ(g_barLog, std::vector<std::string>{"V1"}) << "SB_LINEDOWN";
    // Steps are 16 ms apart.
    PlatClockAdvance(15);
    VwDragScroll(m_hA, kVwScrollDown);
    EXPECT_EQ(g_barLog.size(), 1u);
    PlatClockAdvance(1);
    VwDragScroll(m_hA, kVwScrollDown);
    EXPECT_EQ(g_barLog.size(), 2u);
    // A fresh drag at the top edge scrolls at once, left and right go to the other bar.
    g_barLog.clear();
    // The clock has not moved since the last step, so without this reset the next call would still
    // fall inside the 16 ms between steps.
    VwDragReset();
    pt = Screen(m_hA, 150, 2);
    InputMouseMove(pt.x, pt.y);
    // The directions come from the argument: the pointer at (150, 2) is nowhere near the left
    // edge, yet the horizontal bar scrolls too. The vertical bar goes first.
    VwDragScroll(m_hA, kVwScrollUp | kVwScrollLeft);
    EXPECT_EQ(g_barLog, (std::vector<std::string>{"V0", "H0"})) << "SB_LINEUP, SB_LINELEFT";
    g_barLog.clear();
    PlatClockAdvance(16);
    VwDragScroll(m_hA, kVwScrollRight);
    EXPECT_EQ(g_barLog, std::vector<std::string>{"H1"}) << "SB_LINERIGHT";
    // The view's line step is the speed times its unit for the call only.
    m_pView->lLineSize = 40;
    m_pView->lDisplayUnit = 3;
    POINT ptOut{};
    VwDragScrollStep(m_hA, kVwScrollDown, 9, 0, &ptOut);
    // During the call the line step would be 9 * 3 = 27. The check is that the view has its own 40
    // back afterwards.
    EXPECT_EQ(m_pView->lLineSize, 40);
}

TEST_F(DragTest, WindowsUnderThePointerAreDocumentWindowsOfTheActiveClass)
{
    EXPECT_EQ(VwIsDocumentWindow(m_hC), 1);
    EXPECT_EQ(VwIsDocumentWindow(m_info2.groupView), 0);
    EXPECT_EQ(VwIsDocumentWindow(nullptr), 0);
    POINT ptOut{};
    const POINT ptC = Screen(m_hC, 25, 35);
    // Without a window the packed point is a screen point: the window is looked up and the point
    // converted to its client area. With a window, as below, the point is already a client point
    // and the window is returned.
    EXPECT_EQ(VwWindowAtScreenPoint(nullptr, VwPackPoint(ptC.x, ptC.y), &ptOut), m_hC);
    EXPECT_EQ(ptOut.x, 25);
    EXPECT_EQ(ptOut.y, 35);
    EXPECT_EQ(VwWindowAtScreenPoint(m_hA2, VwPackPoint(10, 20), &ptOut), m_hA2) << "a client point of a window";
    const POINT ptBar = Screen(m_info1.vBar, 5, 5);
    // There is a window at this point, but it is a scroll bar of the frame and not a document
    // window, so the answer is null.
    EXPECT_EQ(VwWindowAtScreenPoint(nullptr, VwPackPoint(ptBar.x, ptBar.y), &ptOut), nullptr);
    // The primary button is the right one when the buttons are swapped.
    InputMouseButton(VK_RBUTTON, true);
    EXPECT_EQ(VwPrimaryButtonDown(), 0);
    PlatSetSystemMetric(SM_SWAPBUTTON, 1);
    EXPECT_EQ(VwPrimaryButtonDown(), 1);
    // The metric belongs to the platform layer and TearDown does not reset it, so the swap has to
    // be undone here.
    PlatSetSystemMetric(SM_SWAPBUTTON, 0);
    InputMouseButton(VK_RBUTTON, false);
    Pump();
}

TEST_F(DragTest, FocusMovingDuringATextDragCancelsInTheSourceAndRestartsInTheTarget)
{
    g_vwDrag.hSource = m_hA;
    g_vwDrag.wKind = kVwBtnTextDrag;
    // The active window shares its parent with the source: no cancel.
    g_vwWnd.hCurWnd = m_hA2;
    VwCancelDragInSource();
    EXPECT_TRUE(Tokens().empty());
    g_vwWnd.hCurWnd = m_hC;
    // C has another parent than the source, so the drag is cancelled in A with the same token that
    // Escape sends.
    VwCancelDragInSource();
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x0016 2"});
    // The target restarts at the pointer; not when it is the source.
    g_vwDrag.hTarget = m_hC;
    const POINT pt = Screen(m_hC, 30, 40);
    InputMouseMove(pt.x, pt.y);
    VwRestartDragInTarget();
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x0015 " + Cells(30, 40)});
    g_vwDrag.hTarget = m_hA;
    // The source itself is the target now, so its drag was never cancelled and must not be started
    // a second time.
    VwRestartDragInTarget();
    EXPECT_TRUE(Tokens().empty());
    // Without a text drag neither acts.
    g_vwDrag.wKind = 0;
    g_vwDrag.hTarget = m_hC;
    VwCancelDragInSource();
    VwRestartDragInTarget();
    EXPECT_TRUE(Tokens().empty());
}

// The application bar's drop-hover step runs between these two while a text drag runs: before
// it a drag over another window than the current one ends in the source; after it, when the step
// made another window current, the drag starts again there at the pointer.
TEST_F(DragTest, TheBarsDropHoverStepEndsTheDragInTheSourceAndRestartsItInTheWindowItBrings)
{
    g_vwDrag.hSource = m_hA;
    g_vwDrag.wKind = kVwBtnTextDrag;
    g_vwWnd.hCurWnd = m_hA;
    // Over the current window's button: nothing ends, and no window came to the front.
    VwDragOverBegin(m_hA);
    VwDragOverEnd(m_hA);
    EXPECT_TRUE(Tokens().empty());
    // Over another document's button, which the step brings to the front.
    VwDragOverBegin(m_hC);
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x0016 2"});
    // The test plays the part of the bar's step by making C current between the two calls.
    // VwDragOverEnd restarts the drag because of this change.
    g_vwWnd.hCurWnd = m_hC;
    const POINT pt = Screen(m_hC, 30, 40);
    InputMouseMove(pt.x, pt.y);
    VwDragOverEnd(m_hC);
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x0015 " + Cells(30, 40)});
    // Without a text drag neither sends anything.
    g_vwDrag.wKind = 0;
    // The windows change exactly as in the case before, so the missing text drag is the one thing
    // that can keep the tokens away.
    g_vwWnd.hCurWnd = m_hA;
    VwDragOverBegin(m_hC);
    g_vwWnd.hCurWnd = m_hC;
    VwDragOverEnd(m_hC);
    EXPECT_TRUE(Tokens().empty());
}

TEST_F(DragTest, EveryDocumentWindowRegistersItsDropTarget)
{
    // Covers both ways the fixture makes panes: A and C through VwCreateView, A2 directly through
    // CreateClient. The group view around them takes no drops.
    EXPECT_NE(COleDropTarget::FromHandle(m_hA), nullptr);
    EXPECT_NE(COleDropTarget::FromHandle(m_hA2), nullptr);
    EXPECT_NE(COleDropTarget::FromHandle(m_hC), nullptr);
    EXPECT_EQ(COleDropTarget::FromHandle(m_info1.groupView), nullptr);
}

TEST_F(DragTest, ABoxLandsAtItsOutlineInItsOwnDocumentElseUnderThePointer)
{
    const struct {
        const char* name;
        HWND hSource;
        WORD wViewMode;
        POINT ptSnap;
        std::string cells;
        int nResult;
    } rows[] = {
        {"own document: the outline's corner", m_hA, kVwViewDraft, {5, 5}, "100 120", 1},
        {"own document in page view: snapped", m_hA, kVwViewPage, {5, 5}, "105 125", 1},
        {"another document: the pointer less the grab", m_hC, kVwViewDraft, {5, 5}, "30 40", 1},
        {"from outside: the pointer less the grab, ended here", nullptr, kVwViewDraft, {5, 5}, "30 40", 0},
    };
    DOCSTATE docOther{};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        VwDragReset();
        g_dragMoves.clear();
        m_pView->wViewMode = row.wViewMode;
        m_pView2->hDoc = row.hSource == m_hC ? &docOther : &m_doc;   // C shows another document
        // The shift is (5, 5) in all rows but shows just in page view, where the outline's corner
        // (100, 120) becomes (105, 125). The rows landing under the pointer give (40, 50) less the
        // grab (10, 10), which is (30, 40).
        g_gfxDragSeams.ptSnapShift = row.ptSnap;
        g_vwDrag.hSource = row.hSource;
        g_vwDrag.wKind = kVwBtnBoxDrag;
        g_vwDrag.rcOutline = RECT{100, 120, 150, 170};
        g_vwDrag.ptGrab = POINT{10, 10};
        g_vwDrag.hTarget = m_hA2;
        g_vwMouse.buttonFlags = kVwBtnLeft | kVwBtnBoxDrag;
        // None of these numbers occurs in the expected cells, so a box placed by this rectangle
        // would fail the check.
        const RECT rcDrop{7, 8, 9, 10};
        EXPECT_EQ(VwDrop(m_hA2, POINT{40, 50}, 0, &rcDrop), row.nResult);
        const std::vector<std::string> tokens = Tokens();
        ASSERT_FALSE(tokens.empty());
        EXPECT_EQ(tokens[0], "0x0004") << "the selection ends first";
        ASSERT_FALSE(g_dragMoves.empty());
        EXPECT_EQ(g_dragMoves[0], row.cells) << "the fixture's view maps a pixel to a unit";
        // A result of 1 leaves the drag state standing, with the drop marked as running. For a box
        // from outside the drop itself ends the drag and clears the state.
        if (row.nResult == 1) {
            EXPECT_NE(g_vwMouse.buttonFlags & kVwBtnOleDrop, 0) << "the drop onto the window runs";
            EXPECT_FALSE(g_vwDrag.fDropPending) << "it landed in a document window";
        } else {
            EXPECT_EQ(g_vwMouse.buttonFlags & kDragBits, 0) << "the drag ended here";
            EXPECT_EQ(g_vwDrag.hSource, nullptr);
        }
    }
    m_pView->wViewMode = kVwViewDraft;
    // docOther is local to this test, so C's view must not keep pointing at it when TearDown
    // destroys the window.
    m_pView2->hDoc = &m_doc;
}

// A window of another program's kind whose target takes the effect it is given.
class CForeignTarget : public COleDropTarget {
public:
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject*, DWORD, CPoint) override { return m_dwAnswer; }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject*, DWORD, CPoint) override { return m_dwAnswer; }
    BOOL OnDrop(CWnd*, COleDataObject*, DROPEFFECT, CPoint) override { return TRUE; }
    // Can be changed while the target is registered, which lets one target serve both rows of the
    // test below.
    DROPEFFECT m_dwAnswer = DROPEFFECT_MOVE;
};

TEST_F(DragTest, TextLeavingTheProgramEndsInTheSourceByItsEffect)
{
    const HWND hForeign = CreateWindowExA(0, kDragFrameClass, "", WS_POPUP | WS_VISIBLE, 0, 700, 100, 100, nullptr,
                                          nullptr, nullptr, nullptr);
    CWnd wnd;
    wnd.Attach(hForeign);
    CForeignTarget target;
    ASSERT_TRUE(target.Register(&wnd));
    const struct {
        const char* name;
        WORD wSubdoc;
        DROPEFFECT dwAnswer;
        std::string last;
    } rows[] = {
        {"moved out of a sub-document: the editing layer deletes the source", 3, DROPEFFECT_MOVE, "0x0016 5"},
        {"copied out: the drag is cancelled in the source", 0, DROPEFFECT_COPY, "0x0016 2"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Set on frame 1, the frame of the source window. Together with the effect it decides the
        // closing token: 5 for the move out of the sub-document, 2 for the copy.
        m_info1.subdocKind = row.wSubdoc;
        target.m_dwAnswer = row.dwAnswer;
        DragSelection({MoveTo(hForeign, 10, 10), Release()});
        const std::vector<std::string> tokens = Tokens();
        // The start and the closing token. Crossing the border of the program sends nothing,
        // because the outcome is known only when the drop reports its effect.
        ASSERT_EQ(tokens.size(), 2u);
        EXPECT_EQ(tokens[1], row.last);
        EXPECT_EQ(g_vwMouse.buttonFlags & kDragBits, 0);
        EXPECT_EQ(g_edtDragSeams.wTransfer, 0);
        // The next row presses the button again, so the keyboard, the queue and the mouse state
        // must be as they were before the first press.
        InputResetKeyboard();
        Pump();
        VwMouseReset();
    }
    m_info1.subdocKind = 0;
    // The target is revoked and the window detached while both still exist. A CWnd that still
    // holds the handle would try to destroy the window itself at the end of the test.
    target.Revoke();
    wnd.Detach();
    DestroyWindow(hForeign);
}

}  // namespace
