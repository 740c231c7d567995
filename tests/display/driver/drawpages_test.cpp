// drawpages_test.cpp: the page drawer's walk over hand-built pages: which pages and lines are
// drawn by the line drawer, the stop of a range pass at pending input with its restart point, and
// the passes it refuses.
#include "display/driver/drawpages.h"

#include "display/driver/drawctx.h"
#include "display/driver/drawnlines.h"
#include "display/driver/drawreq.h"
#include "engine/redrawflags.h"
#include "boxes/pageseams.h"
#include "display/driver/picturecache.h"
#include "display/dspstate.h"
#include "display/lines/dspbox.h"
#include "display/screen/pagepicture.h"
#include "display/lines/dspareas.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "print/drawseams.h"
#include "reference/borderdraw.h"
#include "docwnd/drawseams.h"
#include "display/viewstate.h"
#include "engine/afteredit.h"
#include "support/seamcalls.h"
#include "engine/steptest.h"
#include "platform/win/input.h"
#include "platform/win/winuser.h"
#include "support/dsplistbuilder.h"
#include "support/recordedboxdraw.h"
#include "support/recordingviewops.h"

#include <algorithm>
#include <string>
#include <vector>

namespace {

LRESULT CALLBACK DspDrawPagesWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Three pages 1000 high from 0, ten lines 100 high on each (lines 10 to 19 on page 1), the
// last page of kind 2; a draft view and a focused window with an empty queue.
class DspDrawPagesTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("ab")}, 0);
        RecVopReset();
        for (DWORD i = 0; i < 3; ++i) {
            DSPPAGE& p = *b.At<DSPPAGE>(kDspListPages, b.Page(10 * i, 10));
            p.absTopNormal = 1000 * i;
            p.pageHeightNormal = 1000;
            if (i == 2)
                p.pageFlags = kDpKindLast;
            for (DWORD k = 0; k < 10; ++k) {
                DSPLINE& l = *b.At<DSPLINE>(kDspListLines, b.Line(0, i));
                l.topNormal = SHORT(100 * k);
                l.heightNormal = 100;
                l.width = 400;
            }
        }
        b.Add(kDspListLineAttrs, LINEATTRREC{});
        view.ops = RecVopTable();
        view.wViewMode = kVwViewDraft;
        g_dsp.pView = &view;
        g_dsp.pDspLists = &b.lists;
        g_eng.redraw.flags = 0;

        WNDCLASSA wc{};
        wc.lpfnWndProc = DspDrawPagesWndProc;
        wc.lpszClassName = "DspDrawPagesTest";
        RegisterClassA(&wc);
        hWnd = CreateWindowExA(0, "DspDrawPagesTest", "", WS_POPUP | WS_VISIBLE, 0, 0, 200, 200, nullptr,
                               nullptr, nullptr, nullptr);
        SetFocus(hWnd);
        InputResetKeyboard();
        Drain();
        g_vwDrawSeams = VWDRAWSEAMS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        DestroyWindow(hWnd);
        Drain();
        InputResetKeyboard();
        g_dsp.pView = nullptr;
        g_dsp.pDspLists = nullptr;
        g_eng.redraw.flags = 0;
        DAMreset(&g_eng.redraw.carryList);
        g_dsp.paintSuppressCount = 0;
        g_dsp.drawHoldCount = 0;
        RecVopReset();
        StepTest::TearDown();
    }
    static void Drain()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    DSPLINE& LineAt(DWORD i) { return *b.At<DSPLINE>(kDspListLines, i); }
    // A whole-area request over [top, top + height).
    static DRAWREQ Area(LONG top, LONG height)
    {
        DRAWREQ r{};
        r.mode = kDrawWholeArea;
        r.top = top;
        r.height = height;
        r.width = 600;
        r.lastPage = kDrawAllPages;
        return r;
    }
    // The update driver's range request from the redraw word, over the area 1000 to 1900.
    DRAWREQ Range(WORD wMode = 12)
    {
        DRAWREQ r = Area(1000, 900);
        r.mode = wMode;
        r.firstLine = g_eng.redraw.redrawFirstLine;
        r.lastLine = g_eng.redraw.redrawLastLine;
        r.firstState = &g_eng.redraw.redrawFirstState;
        return r;
    }
    // The lines the line drawer drew since the last look (drawnlines.h), with the log emptied.
    static std::vector<LONG> Runs()
    {
        const std::vector<LONG> v = DspDrawnLines();
        RecVopReset();
        EngSeamCallsClear();
        return v;
    }
    static std::vector<std::string> Origins() { return RecVopLogOf({"SetPageOrigin"}); }

    DspListBuilder b;
    VIEWSTATE view{};
    HWND hWnd = nullptr;
};

TEST_F(DspDrawPagesTest, OnlyThePagesInTheAreaAreWalkedAndTheirVisibleLinesDrawnInRuns)
{
    struct ROW {
        const char* name;
        LONG top, height;
        std::vector<std::string> origins;
        std::vector<LONG> runs;
    };
    const ROW rows[] = {
        {"the second page alone", 1150, 700, {"SetPageOrigin(0, 1000)"}, {11, 12, 13, 14, 15, 16, 17, 18}},
        {"across two pages", 1500, 1000, {"SetPageOrigin(0, 1000)", "SetPageOrigin(0, 2000)"},
         {15, 16, 17, 18, 19, 20, 21, 22, 23, 24}},
        {"below the last page", 3200, 300, {"SetPageOrigin(0, 2000)"}, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DRAWREQ req = Area(r.top, r.height);
        EXPECT_EQ(DspDrawPages(&req), 1);
        EXPECT_EQ(Origins(), r.origins);
        EXPECT_EQ(Runs(), r.runs);
    }

    // An invisible line in the middle ends the run; the next visible one starts another.
    LineAt(14).left = 700;
    DRAWREQ req = Area(1000, 1000);
    EXPECT_EQ(DspDrawPages(&req), 1);
    EXPECT_EQ(Runs(), (std::vector<LONG>{10, 11, 12, 13, 15, 16, 17, 18, 19}));
}

// A page's watermark areas are drawn after its lines in a view with furniture, each through the
// sub-document area drawer inside the view's draw state, in each pass over the page.
TEST_F(DspDrawPagesTest, TheWatermarkAreasAreDrawnAfterThePagesLinesInEachPass)
{
    for (DWORD i = 0; i < 3; ++i)
        for (WORD& id : b.At<DSPPAGE>(kDspListPages, i)->areaIds)
            id = kDpAreaNone;
    DSPPAGE& page = *b.At<DSPPAGE>(kDspListPages, 1);
    page.areaIds[kDpAreaWatermarkB] = WORD(b.Add(kDspListAreas, DSPAREAREC{0x77, 0, 0, 0}));
    page.areaIds[kDpAreaSeventh] = WORD(b.Add(kDspListAreas, DSPAREAREC{0x78, 0, 0, 0}));
    view.wViewMode = kVwViewWeb;
    struct ROW { const char* name; WORD overhang; size_t areas; };
    const ROW rows[] = {
        {"one pass", 0, 2},
        {"and again in the overlap pass", 10, 4},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        LineAt(12).overhang = r.overhang;
        (void)Runs();
        DRAWREQ req = Area(1000, 900);
        EXPECT_EQ(DspDrawPages(&req), 1);
        const std::vector<std::string> log = RecVopLog();
        std::vector<size_t> pushes;
        size_t iFirstLine = log.size();
        for (size_t i = 0; i < log.size(); ++i) {
            if (log[i] == "PushDrawState()")
                pushes.push_back(i);
            if (iFirstLine == log.size() && log[i].rfind("BeginDisplayLine(ctx, 0, 0, 400, 100", 0) == 0)
                iFirstLine = i;
        }
        ASSERT_EQ(pushes.size(), r.areas);
        EXPECT_GT(pushes.front(), iFirstLine) << "after the page's first line";
        EXPECT_EQ(log[pushes.front() + 1], "PopDrawState()") << "an area whose text cannot be reached draws nothing";
    }
    LineAt(12).overhang = 0;
    view.wViewMode = kVwViewDraft;
}

// Boxes reaching below a page's text: the last boxExtraDepth units of the page's height are
// erased over its width after the lines, in the normal views only (the fixture shows the
// guidelines, so the erase runs as one band from 800 to the page's bottom).
TEST_F(DspDrawPagesTest, TheStripTheBoxesReachBelowTheTextIsErased)
{
    DSPPAGE& page = *b.At<DSPPAGE>(kDspListPages, 1);
    page.boxExtraDepth = 200;
    page.pageWidth = 600;
    struct ROW { const char* name; WORD viewMode; bool erased; };
    const ROW rows[] = {
        {"draft view", kVwViewDraft, true},
        {"page view", kVwViewPage, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.wViewMode = r.viewMode;
        (void)Runs();
        DRAWREQ req = Area(1000, 900);
        EXPECT_EQ(DspDrawPages(&req), 1);
        bool bStrip = false;
        for (const std::string& s : RecVopLog())
            bStrip = bStrip || s == "BeginDisplayLine(ctx, 0, 800, 600, 200, 0, 0)";
        EXPECT_EQ(bStrip, r.erased);
    }
    view.wViewMode = kVwViewDraft;
}

// A run holds the lines of one table row: table lines start a run of their own, and the first
// line after them another. Each run starts its first line's text state (SetBaselineShift).
TEST_F(DspDrawPagesTest, ARunEndsWhereTheTableRowChanges)
{
    auto RunCount = []() { return RecVopLogOf({"SetBaselineShift"}).size(); };
    DRAWREQ req = Area(1000, 1000);
    EXPECT_EQ(DspDrawPages(&req), 1);
    EXPECT_EQ(RunCount(), 1u) << "plain lines: one run";
    (void)Runs();
    LineAt(12).kindFlags = kDlTableLine;
    LineAt(13).kindFlags = kDlTableLine;
    req = Area(1000, 1000);
    EXPECT_EQ(DspDrawPages(&req), 1);
    EXPECT_EQ(RunCount(), 3u) << "10-11, the row's 12-13, 14-19";
    EXPECT_EQ(Runs(), (std::vector<LONG>{10, 11, 12, 13, 14, 15, 16, 17, 18, 19}));
    LineAt(12).kindFlags = 0;
    LineAt(13).kindFlags = 0;
}

TEST_F(DspDrawPagesTest, PendingInputStopsARangePassOnlyAfterItsLinesAndLeavesARestartPoint)
{
    g_eng.redraw.flags = kRedrawRangeOpen;
    g_eng.redraw.redrawFirstLine = 10;
    g_eng.redraw.redrawLastLine = 12;
    InputKeyDown('A');
    DRAWREQ req = Range();
    EXPECT_EQ(DspDrawPages(&req), 1);
    EXPECT_EQ(Runs(), (std::vector<LONG>{10, 11, 12})) << "no input test before the last requested line";
    EXPECT_EQ(g_eng.redraw.flags, kRedrawRangeRestart);
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 12u);
    EXPECT_EQ(g_eng.redraw.redrawLastLine, 12u);
    MSG msg{};
    EXPECT_TRUE(PeekMessageA(&msg, nullptr, WM_KEYDOWN, WM_KEYDOWN, PM_NOREMOVE)) << "only peeked";

    // Once the key is taken the next pass resumes at the line where it stopped.
    Drain();
    req = Range();
    EXPECT_EQ(DspDrawPages(&req), 1);
    EXPECT_EQ(Runs(), (std::vector<LONG>{12, 13, 14, 15, 16, 17, 18}));
    EXPECT_EQ(g_eng.redraw.flags, 0);

    // A changed-lines-only range keeps that in its restart point.
    g_eng.redraw.flags = kRedrawRangeOpen | kRedrawChangedOnly;
    g_eng.redraw.redrawFirstLine = g_eng.redraw.redrawLastLine = 13;
    LineAt(13).extraFlags2 = kDx2Changed;
    PostMessageA(hWnd, RegisterWindowMessageA("QM_CHAR"), 'x', 0);
    req = Range();
    EXPECT_EQ(DspDrawPages(&req), 1);
    EXPECT_EQ(Runs(), std::vector<LONG>{13}) << "only the changed line";
    EXPECT_EQ(g_eng.redraw.flags, kRedrawRangeRestart | kRedrawChangedOnly);
    EXPECT_EQ(g_eng.redraw.redrawFirstLine, 13u);
}

TEST_F(DspDrawPagesTest, ThePageFurnitureSurroundsTheLinesAndPagesAreDrawnAgainInTheirPasses)
{
    // The page-level calls of a pass over page 1 in a view with furniture.
    // (The page's areas, the lines' backgrounds and the surround draw through the view and the
    // sub-document drawer: their own tests are in areas_test.cpp and linebackground_test.cpp.)
    // Page 1 holds two boxes over line 12: one behind the text, one in front of it. Preparing the
    // boxes shows as BoxMarkOnPage, drawing one as BoxDrawContent.
    DSPPAGE& page = *b.At<DSPPAGE>(kDspListPages, 1);
    page.pageId = 1;
    page.firstBox = 0;
    page.boxCount = 2;
    DSPBOX behind{};
    behind.pageId = 1;
    behind.y = 200;
    behind.width = 100;
    behind.height = 100;
    BOXWORKREC work = RecordedBoxWork();
    behind.contentLink = &work;
    DSPBOX front = behind;
    front.flags = kDbInFront;
    front.x = 50;
    b.Add(kDspListBoxes, behind);
    b.Add(kDspListBoxes, front);
    const std::vector<std::string> kNames = {"BoxMarkOnPage", "BoxDrawContent", "BoxRemovedFlowBox"};
    const std::vector<std::string> kPass = {"BoxMarkOnPage", "BoxMarkOnPage", "BoxDrawContent", "BoxDrawContent"};
    auto Join = [](std::initializer_list<std::vector<std::string>> parts) {
        std::vector<std::string> v;
        for (const auto& p : parts)
            v.insert(v.end(), p.begin(), p.end());
        return v;
    };
    // Boxes that text flowed around were removed: the front layer still draws, then pass 1.
    std::vector<std::string> removed(kPass.begin(), kPass.end() - 2);
    removed.insert(removed.end(), {"BoxRemovedFlowBox", "BoxDrawContent"});
    // The overlap pass: no objects but the boxes in front of the text.
    const std::vector<std::string> kOverlap = {"BoxMarkOnPage", "BoxMarkOnPage", "BoxDrawContent"};
    struct ROW {
        const char* name;
        WORD boxesSeen;
        WORD overhang;
        std::vector<std::string> calls;
    };
    const ROW rows[] = {
        {"one pass", 2, 0, kPass},
        {"the boxes ask for the text below them again: pass 1", 3, 0, Join({removed, kPass})},
        {"an overhanging line: the overlap pass", 2, 10, Join({kPass, kOverlap})},
    };
    // Draws the area over line 12 and answers the box calls it made.
    auto DrawBoxCalls = [&kNames]() {
        DRAWREQ req = Area(1150, 700);
        EXPECT_EQ(DspDrawPages(&req), 1);
        std::vector<std::string> calls;
        for (const std::string& n : Calls())
            if (std::find(kNames.begin(), kNames.end(), n) != kNames.end())
                calls.push_back(n);
        return calls;
    };
    view.wViewMode = kVwViewWeb;
    g_boxPageSeams.fRemovedFlowBox = TRUE;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        page.boxesSeen = r.boxesSeen;
        LineAt(12).overhang = r.overhang;
        EXPECT_EQ(DrawBoxCalls(), r.calls);
    }

    // Printed: the page's boxes are prepared first; with the border print bits the boxes behind
    // the text are drawn before the lines and those in front after them; without, the boxes are
    // only prepared.
    view.wViewMode = 6;
    for (DWORD i = 0; i < 3; ++i) {
        b.At<DSPPAGE>(kDspListPages, i)->absTopPage = 1000 * i;
        b.At<DSPPAGE>(kDspListPages, i)->pageHeightPage = 1000;
    }
    for (DWORD i = 0; i < 30; ++i) {
        LineAt(i).topPage = LineAt(i).topNormal;
        LineAt(i).heightPage = LineAt(i).heightNormal;
    }
    page.boxesSeen = 2;
    LineAt(12).overhang = 0;
    struct PRINTROW { const char* name; BYTE bits; std::vector<std::string> calls; };
    const PRINTROW printRows[] = {
        {"the border bits", 0x10, {"BoxMarkOnPage", "BoxMarkOnPage", "BoxDrawContent", "BoxDrawContent"}},
        {"without them", 0x00, {"BoxMarkOnPage", "BoxMarkOnPage"}},
    };
    for (const PRINTROW& r : printRows) {
        SCOPED_TRACE(r.name);
        g_prnDrawSeams.bPrintBits = r.bits;
        (void)Calls();
        EXPECT_EQ(DrawBoxCalls(), r.calls);
    }
    g_prnDrawSeams = PRNDRAWSEAMS{};
    g_boxPageSeams = BOXPAGESEAMS{};
}

TEST_F(DspDrawPagesTest, PrintingWithTheBorderBitsDrawsThePageBorderAndTheBorderLayers)
{
    DSPPAGE& page = *b.At<DSPPAGE>(kDspListPages, 0);
    page.borderRef = b.Add(kDspListBorderRefs, DSPBORDERREF{});
    DSPLINEOBJ border{};
    border.borderRef = page.borderRef;
    border.right = 300;
    const DWORD iBorder = b.Add(kDspListLineObjs, border);
    for (DWORD i = 0; i < 30; ++i)
        LineAt(i).lineObject = 0xFFFFFFFF;
    LineAt(3).lineObject = iBorder;
    LineAt(3).extraFlags = kDxBorderFirst | kDxBorderLast;
    view.wViewMode = 6;
    struct ROW {
        const char* name;
        BYTE printBits;
        size_t boxes, frames;
    };
    const ROW rows[] = {
        {"without the border bits: neither", 0x06, 0, 0},
        {"with them: the page border and the text border", 0x10, 1, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_prnDrawSeams.bPrintBits = r.printBits;
        RefBorderBoxCalls().clear();
        RefBorderFrameCalls().clear();
        DRAWREQ req = Area(0, 900);
        (void)DspDrawPages(&req);
        EXPECT_EQ(RefBorderBoxCalls().size(), r.boxes);
        EXPECT_EQ(RefBorderFrameCalls().size(), r.frames);
    }
    g_prnDrawSeams = PRNDRAWSEAMS{};
    RefBorderBoxCalls().clear();
    RefBorderFrameCalls().clear();
}

// Printing a page: the device's own page offset, the background layer around the watermarks,
// and the page moved up by its header and footer areas' largest extent while its areas and
// lines are printed, moved back after them.
TEST_F(DspDrawPagesTest, PrintingMovesThePageForTheDeviceAndItsAreasAroundTheBackgroundLayer)
{
    DSPPAGE& page = *b.At<DSPPAGE>(kDspListPages, 0);
    for (WORD& id : page.areaIds)
        id = kDpAreaNone;
    page.areaIds[kDpAreaHeaderA] = WORD(b.Add(kDspListAreas, DSPAREAREC{0x71, 300, 0, 0}));
    page.areaIds[kDpAreaFooterB] = WORD(b.Add(kDspListAreas, DSPAREAREC{0x72, 200, 500, 900}));
    view.wViewMode = 6;
    struct ROW { const char* name; BYTE device; BYTE bits; std::vector<std::string> moves; };
    const ROW rows[] = {
        {"the screen's device, no shift", 0, 0, {}},
        {"device 13 moves by its offset", kPrnDeviceOffsetState, 0, {"MoveOrigin(5, 7)"}},
        {"moved up by the largest area", 0, kPrnShiftForAreas, {"MoveOrigin(0, -500)", "MoveOrigin(0, 500)"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_prnDrawSeams.bDeviceState = r.device;
        g_prnDrawSeams.bPrintBits = r.bits;
        g_prnDrawSeams.ptDeviceOffset = POINT{5, 7};
        (void)Runs();
        DRAWREQ req = Area(0, 900);
        req.lastPage = 0;
        EXPECT_EQ(DspDrawPages(&req), 1);
        EXPECT_EQ(RecVopLogOf({"MoveOrigin"}), r.moves);
        const std::vector<std::string> log = RecVopLog();
        const auto itBegin = std::find(log.begin(), log.end(), "BeginBackgroundLayer(0xFFFFFFFF)");
        const auto itEnd = std::find(log.begin(), log.end(), "EndBackgroundLayer()");
        const auto itClip = std::find(log.begin(), log.end(), "PushClip()");
        ASSERT_NE(itBegin, log.end());
        EXPECT_LT(itBegin, itEnd);
        EXPECT_LT(itEnd, itClip) << "the background layer ends before the clip of the lines";
    }
    g_prnDrawSeams = PRNDRAWSEAMS{};
    view.wViewMode = kVwViewDraft;
}

TEST_F(DspDrawPagesTest, AHeldOrSuppressedPassIsCountedAndRefused)
{
    struct ROW {
        const char* name;
        BYTE suppress, hold;
        WORD viewMode;
        int answer;
        DWORD missed;
    };
    const ROW rows[] = {
        {"painting suppressed", 1, 0, kVwViewDraft, 0, 1},
        {"drawing held", 0, 1, kVwViewDraft, 0, 1},
        {"printing draws anyway", 1, 0, 6, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_dsp.paintSuppressCount = r.suppress;
        g_dsp.drawHoldCount = r.hold;
        g_dsp.missedDrawCount = 0;
        view.wViewMode = r.viewMode;
        DRAWREQ req = Area(1150, 700);
        EXPECT_EQ(DspDrawPages(&req), r.answer);
        EXPECT_EQ(g_dsp.missedDrawCount, r.missed);
        if (r.answer == 0) {
            EXPECT_TRUE(Runs().empty());
        }
        (void)Runs();
    }
    g_dsp.paintSuppressCount = 0;
    g_dsp.drawHoldCount = 0;
    view.wViewMode = kVwViewDraft;
    view.bFlags = kVwFlagWindowless;
    DRAWREQ req = Area(1150, 700);
    EXPECT_EQ(DspDrawPages(&req), 0) << "a view without a window";
    EXPECT_TRUE(Runs().empty());
    view.wViewMode = 6;
    req = Area(1150, 700);
    EXPECT_EQ(DspDrawPages(&req), 1) << "printing draws on a view without a window: the print view has none";
    (void)Runs();
    view.wViewMode = kVwViewDraft;
    view.bFlags = 0;
}

}  // namespace

TEST_F(DspDrawPagesTest, ARangePassDuringTheAfterEditUpdateDrawsThePageAgainAfterItsObjects)
{
    // With furniture a range pass over line 12 draws the rest of the page once; while the
    // after-edit update writes its brackets the page is processed again in pass 1, all its lines.
    view.wViewMode = kVwViewWeb;
    struct ROW {
        const char* name;
        BYTE displayBits;
        std::vector<LONG> runs;
    };
    const ROW rows[] = {
        {"an ordinary range pass", 0, {12, 13, 14, 15, 16, 17, 18}},
        {"during the after-edit update", kEngDisplayAfterEdit,
         {12, 13, 14, 15, 16, 17, 18, 10, 11, 12, 13, 14, 15, 16, 17, 18}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.bDisplayBits = r.displayBits;
        g_eng.redraw.flags = kRedrawRangeOpen;
        g_eng.redraw.redrawFirstLine = g_eng.redraw.redrawLastLine = 12;
        DRAWREQ req = Range();
        EXPECT_EQ(DspDrawPages(&req), 1);
        EXPECT_EQ(Runs(), r.runs);
        EXPECT_EQ(g_eng.redraw.flags, 0);
    }
    g_eng.bDisplayBits = 0;
}

TEST_F(DspDrawPagesTest, APassOverTheDocumentTextClearsThePagePicturesRedrawWord)
{
    g_pDspPagePicture = new PAGEPICTURE{};
    g_pDspPagePicture->redraw = 1;
    DRAWREQ req = Area(1150, 700);
    EXPECT_EQ(DspDrawPages(&req), 1);
    ASSERT_NE(g_pDspPagePicture, nullptr) << "kept from page to page";
    EXPECT_EQ(g_pDspPagePicture->redraw, 0);
    EXPECT_EQ(g_dspPictures.box.valid, 0);
    DspReleaseOffscreenDC();
}
