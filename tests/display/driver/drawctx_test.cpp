// drawctx_test.cpp: the page drawer's input test over injected messages, the visibility of a
// line rectangle against the clip and the collected rectangles, and the pixel conversions.
#include "display/driver/drawctx.h"
#include "display/lines/textrun.h"

#include "display/lines/listcursor.h"
#include "display/driver/picturecache.h"
#include "display/dspstate.h"
#include "display/screen/screenctx.h"
#include "display/lines/listwalk.h"
#include "display/driver/drawformat.h"
#include "print/drawseams.h"
#include "support/dsplistbuilder.h"
#include "display/driver/drawsetup.h"
#include "engine/redrawflags.h"
#include "docwnd/drawseams.h"
#include "display/viewstate.h"
#include "engine/enginetest.h"
#include "support/seamcalls.h"
#include "platform/win/clock.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

#include <memory>
#include <vector>

namespace {

// Messages get the default handling only; the tests look at the queue, not at what the window
// does.
LRESULT CALLBACK DspInputWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// A focused window at (0, 0), 200 by 200, with an empty queue.
class DspInputTest : public EngineTest {
protected:
    // Key messages go to the window with the focus, hence SetFocus. Creating and focusing the
    // window may queue messages of their own, so the queue is drained last, and Waiting later
    // counts only what a test put there.
    void SetUp() override
    {
        EngineTest::SetUp();
        WNDCLASSA wc{};
        wc.lpfnWndProc = DspInputWndProc;
        wc.lpszClassName = "DspInputTest";
        RegisterClassA(&wc);
        hWnd = CreateWindowExA(0, "DspInputTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr, nullptr,
                               nullptr, nullptr);
        SetFocus(hWnd);
        InputResetKeyboard();
        Drain();
        g_vwDrawSeams = VWDRAWSEAMS{};
        // The remembered mouse rectangle covers a corner of the 200 by 200 window, so a move to
        // (120, 120) is outside it and still over the window.
        g_vwDrawSeams.rcMouse = RECT{0, 0, 50, 50};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        DestroyWindow(hWnd);
        Drain();
        InputResetKeyboard();
        g_vwDrawSeams = VWDRAWSEAMS{};
        EngineTest::TearDown();
    }
    // Dispatches without TranslateMessage, so a key press makes no additional character message.
    static void Drain()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    // Counting takes the messages off the queue without dispatching them, so after a call the
    // queue is empty and the next step of a test starts afresh.
    static int Waiting()
    {
        int c = 0;
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            ++c;
        return c;
    }
    HWND hWnd = nullptr;
};

// The same queue is asked repeatedly, since a test for input that removed a message would lose the
// user's key.
TEST_F(DspInputTest, KeysAndTypedCharactersArePendingInputAndStayQueued)
{
    EXPECT_EQ(DspInputPending(), 0) << "an empty queue";
    InputKeyDown('A');
    EXPECT_EQ(DspInputPending(), 1);
    EXPECT_EQ(DspInputPending(), 1) << "only peeked";
    // The key is still queued here, so the 0 comes from the hold and not from an empty queue.
    g_dsp.inputTestHold = 1;
    EXPECT_EQ(DspInputPending(), 0) << "input tests held";
    g_dsp.inputTestHold = 0;
    InputKeyUp('A');
    // The press and the release, 2 messages, after three input tests that took none of them.
    EXPECT_EQ(Waiting(), 2) << "the key's messages are all still there";

    // Registering the same name again gives the same message number, so the test need only share
    // the name with the code that looks for it.
    PostMessageA(hWnd, RegisterWindowMessageA(kDspCharMessageName), 'x', 0);
    EXPECT_EQ(DspInputPending(), 1) << "the registered character message";
    EXPECT_EQ(Waiting(), 1);
    PostMessageA(hWnd, WM_KEYUP, 'A', 0);
    EXPECT_EQ(DspInputPending(), 0) << "a key release is no input";
    Drain();
}

TEST_F(DspInputTest, InterruptibleFormattingStopsAtPendingInput)
{
    VIEWSTATE view{};
    g_dsp.pView = &view;
    InputKeyDown('A');
    EXPECT_EQ(EngFormatToDepth(1000, /*fInterruptible=*/TRUE), 0);
    EXPECT_EQ(EngFormatPagesThrough(0, /*fInterruptible=*/TRUE), 0);
    EXPECT_EQ(g_dsp.pView, &view) << "the view pointer is put back";
    // The key is still waiting, yet the answer is 1: a depth already reached is reported before
    // pending input can stop anything.
    EXPECT_EQ(EngFormatToDepth(0, /*fInterruptible=*/TRUE), 1) << "deep enough already: nothing to format";
    // The view is a local of this test, so the global must not keep its address.
    g_dsp.pView = nullptr;
    Drain();
}

TEST_F(DspInputTest, MouseMovesCountOnlyOutsideTheRectangleUnderBothStateFlags)
{
    struct ROW { const char* name; DWORD state; int x, y; int pending; };
    // A move counts only with 0x400 and 0x040 both set, which the last two rows show by clearing
    // one each at a point that otherwise counts.
    const ROW rows[] = {
        {"inside the remembered rectangle", 0x440, 20, 20, 0},
        {"outside it", 0x440, 120, 120, 1},
        {"outside, one flag only", 0x400, 120, 120, 0},
        {"outside, the other only", 0x040, 120, 120, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.dwStateFlags = r.state;
        InputMouseMove(r.x, r.y);
        EXPECT_EQ(DspInputPending(), r.pending);
        // This also removes the move, so the next row sees only its own.
        EXPECT_EQ(Waiting(), 1) << "the move stays queued";
    }
    g_eng.dwStateFlags = 0;
}

// The caret is toggled as a side effect of testing for input, which answers 0 throughout. The
// clock is driven by the test, so no real waiting is needed.
TEST_F(DspInputTest, ABlinkingCaretIsToggledOnceTheBlinkTimeHasPassed)
{
    PlatClockDrive(10000);
    g_dsp.caretBlinking = 1;
    g_dsp.caretToggleTime = GetTickCount();
    // The starting state is remembered and compared with, so the test holds whether the caret
    // begins shown or hidden.
    const BYTE bShown = g_dspScreen.screenFlags & kDspScrCaretShown;
    EXPECT_EQ(DspInputPending(), 0);
    EXPECT_EQ(g_dspScreen.screenFlags & kDspScrCaretShown, bShown) << "too soon";
    // Exactly one blink time later is already enough; the limit itself counts as passed.
    PlatClockAdvance(GetCaretBlinkTime());
    EXPECT_EQ(DspInputPending(), 0);
    EXPECT_NE(g_dspScreen.screenFlags & kDspScrCaretShown, bShown) << "toggled";
    // No time has passed since the toggle. A second one would bring the bit back to bShown.
    EXPECT_EQ(DspInputPending(), 0);
    EXPECT_NE(g_dspScreen.screenFlags & kDspScrCaretShown, bShown) << "the toggle time was remembered";
    g_dsp.caretBlinking = 0;
    PlatClockRelease();
}

// The clip spans 100 to 500 across and 1000 to 2000 down; the one collected rectangle spans 200 to
// 300 and 1200 to 1300, wholly inside it.
class DspVisibleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ctx = std::make_unique<DRAWCTX>();
        ctx->clipLeft = 100;
        ctx->clipRight = 500;
        ctx->clipTop = 1000;
        ctx->clipBottom = 2000;
        DAMinit(&ctx->rects, sizeof(RECT16), sizeof(RECT16) * kRect16PerBlock);
        const RECT16 r{200, 1200, 300, 1300};
        DAMadd(&ctx->rects, &r);
    }
    // The list header lives inside ctx, so the list is reset while ctx still exists.
    void TearDown() override { DAMreset(&ctx->rects); }
    std::unique_ptr<DRAWCTX> ctx;
};

// Touching edges do not meet: a line at 900 with height 100 ends at 1000, the clip top, and is
// hidden, while height 101 reaches 1001 and shows. In pass 2 a line must meet both the clip and a
// collected rectangle, unless kDrawCollectedOnly drops the clip test.
TEST_F(DspVisibleTest, ALineIsDrawnWhereItMeetsTheClipAndInPassTwoACollectedRectangle)
{
    struct ROW { const char* name; BYTE pass; WORD mode; WORD x, y, cx, cy; int visible; };
    const ROW rows[] = {
        {"inside", 0, 0, 150, 1500, 100, 100, 1},
        {"ends at the clip top", 0, 0, 150, 900, 100, 100, 0},
        {"reaches over the clip top", 0, 0, 150, 900, 100, 101, 1},
        {"starts at the clip bottom", 0, 0, 150, 2000, 100, 100, 0},
        {"left of the clip", 0, 0, 0, 1500, 100, 100, 0},
        {"starts at the clip right", 0, 0, 500, 1500, 100, 100, 0},
        {"a top past 0x7FFF is unsigned, below the clip", 0, 0, 150, 0x9000, 100, 100, 0},
        {"pass 2, in the clip, meets the collected one", 2, 0, 250, 1250, 10, 10, 1},
        {"pass 2, in the clip, misses it", 2, 0, 150, 1500, 10, 10, 0},
        {"pass 2, collected only, outside the clip", 2, kDrawCollectedOnly, 250, 1250, 10, 10, 1},
        {"collected only outside pass 2 tests the clip", 0, kDrawCollectedOnly, 150, 1500, 10, 10, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ctx->pass = r.pass;
        ctx->mode = r.mode;
        // Now the clip ends above the collected rectangle's top of 1200, so a visible line can
        // only be due to the collected list.
        if (r.mode == kDrawCollectedOnly && r.pass == 2)
            ctx->clipBottom = 1100;   // the collected rectangle lies below the clip
        EXPECT_EQ(DspLineVisible(ctx.get(), r.x, r.y, r.cx, r.cy), r.visible);
        // The rows share one context, so the clip is put back for the next.
        ctx->clipBottom = 2000;
    }
}

// With 13 units to a pixel the vertical conversion adds 6, half the divisor rounded down, and
// divides: 7 gives 13 / 13 = 1, while 6 gives 12 / 13 = 0. The remainder is that of the sum, not
// of the distance, so 6 leaves 12 and 19 leaves 25 - 13 = 12.
TEST(DspUnitsTest, VerticalPixelsRoundHalvesUpAndHorizontalSnapsAwayFromZero)
{
    VIEWSTATE view{};
    view.scaleV.wDen = 13;
    view.wScaleDiv = 13;
    view.wScaleMul = 13;
    struct ROW { WORD d; WORD px; WORD rem; };
    for (const ROW& r : {ROW{7, 1, 0}, ROW{6, 0, 12}, ROW{19, 1, 12}, ROW{20, 2, 0}}) {
        SCOPED_TRACE(r.d);
        // Starting from 0xFFFF shows that the remainder is written even when it is 0.
        WORD wRem = 0xFFFF;
        EXPECT_EQ(DspDocToPixelsYDiv(&view, r.d, &wRem), r.px);
        EXPECT_EQ(wRem, r.rem);
        EXPECT_EQ(DspSnapToPixelY(&view, r.d), r.px * 13);
    }
    struct XROW { SHORT d; SHORT snapped; };
    // The horizontal snap rounds the size and keeps the sign, so 7 and -7 land equally far from 0;
    // adding half to a signed value would treat them differently.
    for (const XROW& r : {XROW{7, 13}, XROW{-7, -13}, XROW{6, 0}, XROW{-6, 0}, XROW{20, 26}}) {
        SCOPED_TRACE(r.d);
        EXPECT_EQ(DspSnapToPixelX(&view, r.d), r.snapped);
    }
    // The remainder pointer is left out here, so it is optional.
    view.scaleV.wDen = 0;
    EXPECT_EQ(DspDocToPixelsYDiv(&view, 5), 5) << "a divisor of 0 counts as 1";
}

}  // namespace

namespace {

// The last line is first + count - 1, here 12 + 3 - 1 = 14. Clearing the caller's count is what
// keeps a second flush from handing the run on again.
TEST(DspLineRunTest, APendingRunIsHandedOnceWithItsLastLine)
{
    auto ctx = std::make_unique<DRAWCTX>();
    ctx->runFirst = 12;
    WORD cRun = 3;
    EngFlushLineRun(ctx.get(), &cRun);
    EXPECT_EQ(cRun, 0);
    EXPECT_EQ(ctx->runLast, 14u);
    ctx->runLast = 0;
    EngFlushLineRun(ctx.get(), &cRun);
    EXPECT_EQ(ctx->runLast, 0u) << "nothing pending, nothing handed on";
}

TEST(DspListCursorTest, SteppingBackCrossesBlocksAndStopsAtTheStart)
{
    DspListBuilder b;
    // Each line carries its own index in kindFlags, so the walk can be checked record by record.
    for (DWORD i = 0; i < 70; ++i)
        b.Line(WORD(i), 0);
    DAMLIST* pLines = &b.lists.list[kDspListLines];
    DSPLISTCURSOR cur{};
    ASSERT_NE(DspCursorSet(&cur, pLines, 65), nullptr);
    std::vector<WORD> seen;
    for (BYTE* p = cur.record; p != nullptr; p = EdtListCursorPrev(pLines, &cur))
        seen.push_back(reinterpret_cast<DSPLINE*>(p)->kindFlags);
    ASSERT_EQ(seen.size(), 66u) << "every line from 65 down to 0";
    for (size_t i = 0; i < seen.size(); ++i)
        EXPECT_EQ(seen[i], WORD(65 - i));
    EXPECT_EQ(cur.record, nullptr);
    EXPECT_EQ(EdtListCursorPrev(pLines, &cur), nullptr) << "a cursor without a record stays without";
}

}  // namespace

namespace {

// Lines 0-19 on two pages, a text-state record, and the lists current.
class DspInitContextTest : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        for (DWORD i = 0; i < 20; ++i)
            b.Line(0, i / 10);
        b.Page(0, 10);
        b.Page(10, 10);
        LINEATTRREC attrs{};
        attrs.attributes = 0x1234;
        b.Add(kDspListLineAttrs, attrs);
        view.wViewMode = kVwViewPage;
        g_dsp.pView = &view;
        g_dsp.pDspLists = &b.lists;
        DAMinit(&g_eng.redraw.carryList, sizeof(RECT16), sizeof(RECT16) * kRect16PerBlock);
        ctx = std::make_unique<DRAWCTX>();
        // A marker that shows whether the request's first line state reached the context.
        state.word[0] = 42;
    }
    void TearDown() override
    {
        // The carried list is reset before the struct holding it is overwritten; the other way
        // round its header would be gone and its storage out of reach.
        DAMreset(&g_eng.redraw.carryList);
        g_eng.redraw = DSPREDRAW{};
        g_dsp.pView = nullptr;
        g_dsp.pDspLists = nullptr;
        EngineTest::TearDown();
    }
    // Leaves one rectangle behind as an earlier redraw would, together with the page it belongs
    // to. The tests count rectangles, so its coordinates do not matter.
    void Carry(WORD wPage)
    {
        const RECT16 r{1, 2, 3, 4};
        DAMadd(&g_eng.redraw.carryList, &r);
        g_eng.redraw.redrawStopPage = wPage;
    }
    DspListBuilder b;
    VIEWSTATE view{};
    std::unique_ptr<DRAWCTX> ctx;
    LINESTATE state{};
};

// The same request is set up under different view modes, and each successful setup is paired with
// a release before the next.
TEST_F(DspInitContextTest, AWholeAreaRequestGetsTheDefaults)
{
    DRAWREQ req{};
    req.mode = kDrawWholeArea;
    ASSERT_EQ(DspInitDrawContext(ctx.get(), &req), 1);
    EXPECT_EQ(ctx->unitDivisor, 1);
    EXPECT_EQ(ctx->shadowWidth, 100);
    EXPECT_EQ(ctx->pageEndMark, kDcPageEnd);
    EXPECT_EQ(ctx->slots[kSlotColumn].index, kDspSlotEmpty);
    EXPECT_EQ(ctx->textState.attributes, 0x1234) << "record 0 of list 13";
    EXPECT_EQ(ctx->printSettings, 0) << "the print layer prints nothing of the page's parts";
    DspReleaseDrawContext(ctx.get());
    // 0x37 has bits outside 0x06 as well, so the result 0x06 shows that they are masked off.
    g_prnDrawSeams.bPrintBits = 0x37;
    ASSERT_EQ(DspInitDrawContext(ctx.get(), &req), 1);
    EXPECT_EQ(ctx->printSettings, 0x06) << "bits 0x06 of the first print-settings byte";
    g_prnDrawSeams = PRNDRAWSEAMS{};
    EXPECT_EQ(ctx->flags, kDcFurniture);
    EXPECT_EQ(ctx->lists, &b.lists);
    DspReleaseDrawContext(ctx.get());

    view.wViewMode = kVwViewWeb;
    ASSERT_EQ(DspInitDrawContext(ctx.get(), &req), 1);
    EXPECT_EQ(ctx->shadowWidth, 0);
    EXPECT_EQ(ctx->flags, kDcFurniture);
    DspReleaseDrawContext(ctx.get());
    view.wViewMode = kVwViewDraft;
    ASSERT_EQ(DspInitDrawContext(ctx.get(), &req), 1);
    EXPECT_EQ(ctx->flags, 0) << "no furniture in the draft view";
    DspReleaseDrawContext(ctx.get());
    view.wViewMode = kDspViewModePrint;
    ASSERT_EQ(DspInitDrawContext(ctx.get(), &req), 1);
    // Only this bit is compared, as the other flags of the print view are not the subject here.
    EXPECT_EQ(ctx->flags & kDcNoPlaceholders, kDcNoPlaceholders) << "a printed page draws no box placeholders";
    DspReleaseDrawContext(ctx.get());
    view.wViewMode = kVwViewDraft;

    // Setup copies its text state from record 0 of this list, so an emptied list makes it fail
    // rather than start with a blank state.
    DAMreset(&b.lists.list[kDspListLineAttrs]);
    EXPECT_EQ(DspInitDrawContext(ctx.get(), &req), 0) << "no text-state record";
    req.subDoc = 3;
    EXPECT_EQ(DspInitDrawContext(ctx.get(), &req), 0) << "a sub-document's lists are not reached";
}

// The redraw word is turned into context flags and used up. An open range also drops 0x04 from the
// mode, 0x0C becoming 0x08. With 0x10 in the request, 0x1C becomes 0x8C instead: 0x04 stays, 0x10
// is replaced by 0x80, and kDcRangeOpen is not set.
TEST_F(DspInitContextTest, AReformatRangeTakesTheRedrawBitsAndStartsAtItsLine)
{
    struct ROW { const char* name; WORD word; WORD reqMode; DWORD carryPage; WORD flags; WORD mode; DWORD rects; DWORD carryLeft; };
    const ROW rows[] = {
        {"a range", kRedrawRangeOpen | kRedrawChangedOnly, 0x0C, 9, kDcReformat | kDcChangedOnly | kDcRangeOpen | kDcFurniture, 0x08, 0, 0},
        {"the rest of a page", kRedrawPageRest, 0x0C, 9, kDcReformat | kDcRedrawAfterObjects | kDcRangeOpen | kDcFurniture, 0x08, 0, 0},
        {"carried rectangles of this page", kRedrawCarryRects, 0x0C, 1,
         kDcReformat | kDcRectsCollected | kDcRangeOpen | kDcFurniture, 0x08, 1, 0},
        {"carried rectangles of another page are dropped", kRedrawCarryRects, 0x0C, 0,
         kDcReformat | kDcRectsCollected | kDcRangeOpen | kDcFurniture, 0x08, 0, 0},
        {"requested lines only", kRedrawRangeOpen, 0x1C, 9, kDcReformat | kDcFurniture, 0x8C, 0, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.redraw.flags = r.word;
        // The list is global, so it is cut to nothing first and each row begins with exactly one
        // carried rectangle.
        DAMtrunc(&g_eng.redraw.carryList, 0);
        Carry(WORD(r.carryPage));
        DRAWREQ req{};
        req.mode = r.reqMode;
        req.firstLine = 13;
        req.lastLine = 15;
        req.firstState = &state;
        ASSERT_EQ(DspInitDrawContext(ctx.get(), &req), 1);
        EXPECT_EQ(ctx->flags, r.flags);
        EXPECT_EQ(ctx->mode, r.mode);
        // The other bits are requests for a single redraw; left in the word they would be picked
        // up again by the next setup.
        EXPECT_EQ(g_eng.redraw.flags, r.word & kRedrawChangedOnly) << "the word keeps only 0x10";
        EXPECT_EQ(req.firstPage, 1u) << "the first line's page";
        EXPECT_EQ(ctx->lineIndex, 13u);
        EXPECT_EQ(ctx->state.word[0], 42u);
        EXPECT_EQ(ctx->rects.cRecords, r.rects);
        EXPECT_EQ(g_eng.redraw.carryList.cRecords, r.carryLeft);
        DspReleaseDrawContext(ctx.get());
        // A new context for each row, so that no flag or rectangle of the last one can pass for a
        // result.
        ctx = std::make_unique<DRAWCTX>();
    }
    DRAWREQ req{};
    req.mode = 0x0C;
    // One past the last line, 19, is the smallest index that must be refused.
    req.firstLine = 20;
    EXPECT_EQ(DspInitDrawContext(ctx.get(), &req), 0) << "no such line";
}

}  // namespace
