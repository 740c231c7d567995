// highlight_test.cpp: the selection highlight the page drawer takes away before drawing and puts
// back after: which painter each selection kind reaches, the band and pages it is given, and when
// nothing is inverted.
#include "commands/selection.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawpages.h"
#include "display/driver/drawsetup.h"
#include "engine/redrawflags.h"
#include "display/dspstate.h"
#include "display/viewstate.h"
#include "engine/steptest.h"
#include "support/seamcalls.h"
#include "display/driver/shortpage.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr WORD kToolBlocks = 0x4000;

// One page of three lines 100 high and 1,000 wide, in the draft view; a character selection
// from x 200 on line 0 to x 500 on line 1 (the highlight cache).
class DspHighlightTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        RecVopReset();
        Make({Ch("ab")}, 0);
        EngSeamCallsClear();
        DspBuildShortPage(b, 3);
        view.ops = RecVopTable();
        view.wViewMode = kVwViewDraft;
        view.lVisibleWidth = 1000;
        view.lVisibleHeight = 1000;
        g_dsp.pView = &view;
        g_dsp.pDspLists = &b.lists;
        DOCSTATE& d = g_eng.doc;
        d.wSelection = kSelChar;
        d.selAnchor.x = 200;
        d.selAnchor.iLine = 0;
        d.xHighlight = 500;
        d.iHighlightLine = 1;
        ctx = std::make_unique<DRAWCTX>();
        req.mode = kDrawWholeArea;
        req.width = 1000;
        req.top = 0;
        req.height = 1000;
        req.lastPage = kDrawAllPages;
    }
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        g_dsp.pDspLists = nullptr;
        RecVopReset();
        EngSeamCallsClear();
        StepTest::TearDown();
    }
    static std::vector<std::string> Inverted() { return RecVopLogOf({"InvertRect"}); }
    static size_t SeamCount(const char* pszName)
    {
        size_t n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == pszName ? 1 : 0;
        return n;
    }

public:
    DspListBuilder b;
    VIEWSTATE view{};
    std::unique_ptr<DRAWCTX> ctx;
    DRAWREQ req{};
};

TEST_F(DspHighlightTest, EachSelectionKindReachesItsPainterWithinTheDrawnBand)
{
    // Line 0 from x 200 to its end, line 1 up to x 500; a rectangle clips both lines to 200..500
    // and the two merge into one.
    const std::vector<std::string> kRange = {"InvertRect(200, 0, 800, 100, 0, 8)", "InvertRect(0, 100, 500, 100, 0, 6)"};
    const std::vector<std::string> kBlock = {"InvertRect(200, 0, 300, 200, 32, 6)"};
    struct ROW {
        const char* name;
        void (*prepare)(DspHighlightTest&);
        std::vector<std::string> inverted;
        const char* seam;   // the painter seam expected to be reached once, or null
    };
    const ROW rows[] = {
        {"a character selection", [](DspHighlightTest&) {}, kRange, nullptr},
        {"a rectangle is a block", [](DspHighlightTest&) { g_eng.doc.wSelection = kSelRectangle; }, kBlock, nullptr},
        {"a band below the lines", [](DspHighlightTest& t) { t.req.top = 300; t.req.height = 500; }, {}, nullptr},
        {"a tabular selection inverts its columns", [](DspHighlightTest&) { g_eng.doc.wSelection = kSelTabular; }, {},
         "DspHighlightTabularColumns"},
        {"a tool's marked blocks", [](DspHighlightTest&) { g_eng.doc.wSelection = kToolBlocks; }, {},
         "ToolInvertMarkedBlocks"},
        {"no selection", [](DspHighlightTest&) { g_eng.doc.wSelection = 0; }, {}, nullptr},
        {"a selection just reset", [](DspHighlightTest&) { g_eng.doc.wSelection = kSelReset; }, {}, nullptr},
        {"the highlight switched off", [](DspHighlightTest&) { g_eng.doc.fHighlightOff = 1; }, {}, nullptr},
        {"a sub-document", [](DspHighlightTest& t) { t.ctx->subDoc = 3; }, {}, nullptr},
        {"printing", [](DspHighlightTest& t) { t.view.wViewMode = 6; }, {}, nullptr},
        {"only the requested lines", [](DspHighlightTest& t) { t.ctx->mode = kDrawRequestedOnly; }, {}, nullptr},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        *ctx = DRAWCTX{};
        ctx->mode = kDrawWholeArea;
        req.top = 0;
        req.height = 1000;
        view.wViewMode = kVwViewDraft;
        g_eng.doc.wSelection = kSelChar;
        g_eng.doc.fHighlightOff = 0;
        r.prepare(*this);
        RecVopReset();
        EngSeamCallsClear();
        DspHighlightSelection(ctx.get(), &req);
        EXPECT_EQ(Inverted(), r.inverted);
        EXPECT_EQ(SeamCount("DspHighlightTabularColumns") + SeamCount("ToolInvertMarkedBlocks"), r.seam != nullptr ? 1u : 0u);
        if (r.seam != nullptr) {
            EXPECT_EQ(SeamCount(r.seam), 1u);
        }
    }
}

TEST_F(DspHighlightTest, ATableSelectionIsLeftToTheTableRows)
{
    // The rows invert the selected cells as they draw them: the pass over the drawn area inverts
    // nothing, asks for no redraw and formats nothing, held updates or not.
    g_eng.doc.wSelection = kSelCell;
    ctx->mode = kDrawWholeArea;
    for (BYTE bHold : {BYTE(1), BYTE(0)}) {
        SCOPED_TRACE(int(bHold));
        g_dsp.drawHoldCount = bHold;
        g_eng.redraw.flags = kRedrawReposition;
        DspHighlightSelection(ctx.get(), &req);
        EXPECT_EQ(g_eng.redraw.flags, kRedrawReposition);
        EXPECT_TRUE(Inverted().empty());
    }
    g_dsp.drawHoldCount = 0;
    g_eng.redraw.flags = 0;
}

TEST_F(DspHighlightTest, TheContextTakesTheHighlightAwayUnlessTheWholeAreaIsDrawn)
{
    // The tool's block painter records every call, whatever the band: it shows when the context
    // set-up called the highlight.
    g_eng.doc.wSelection = kToolBlocks;
    struct ROW {
        const char* name;
        WORD mode;
        BYTE areaKind;
        size_t calls;
    };
    const ROW rows[] = {
        {"the whole area is drawn afresh", kDrawWholeArea, 0, 0},
        {"a range of lines", kDrawFromFirstLine | 0x04, 0, 1},
        {"a single area", kDrawSingleArea, 0, 1},
        {"a single area over the whole area", kDrawWholeArea | kDrawSingleArea, 3, 1},
        {"... of kind 10 keeps it", kDrawWholeArea | kDrawSingleArea, 10, 0},
        {"... of kind 11 keeps it", kDrawWholeArea | kDrawSingleArea, 11, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        *ctx = DRAWCTX{};
        req.mode = r.mode;
        req.areaKind = r.areaKind;
        req.firstLine = 1;
        EngSeamCallsClear();
        ASSERT_EQ(DspInitDrawContext(ctx.get(), &req), 1);
        DspReleaseDrawContext(ctx.get());
        EXPECT_EQ(SeamCount("ToolInvertMarkedBlocks"), r.calls);
    }
}

TEST_F(DspHighlightTest, APassOverTheLinesLeavesTheHighlightOnTheScreen)
{
    // A whole-area pass draws the lines and inverts the selection once over them; a range pass
    // takes it away first and puts it back after, so both inversions are there.
    DspDrawPages(&req);
    const std::vector<std::string> whole = Inverted();
    EXPECT_EQ(whole.size(), 2u);
    const std::vector<std::string> log = RecVopLog();
    ASSERT_FALSE(log.empty());
    size_t iFirstInvert = 0;
    while (iFirstInvert < log.size() && log[iFirstInvert].rfind("InvertRect", 0) != 0)
        ++iFirstInvert;
    size_t iLastLine = 0;
    for (size_t i = 0; i < log.size(); ++i)
        if (log[i].rfind("BeginDisplayLine", 0) == 0)
            iLastLine = i;
    ASSERT_GT(iLastLine, 0u) << "the lines were drawn";
    EXPECT_GT(iFirstInvert, iLastLine) << "inverted over what was drawn";

    RecVopReset();
    req.mode = kDrawFromFirstLine | 0x04;
    req.firstLine = 0;
    req.lastLine = 2;
    DspDrawPages(&req);
    const std::vector<std::string> range = Inverted();
    ASSERT_EQ(range.size(), 4u);
    EXPECT_EQ(std::vector<std::string>(range.begin(), range.begin() + 2), whole) << "taken away";
    EXPECT_EQ(std::vector<std::string>(range.begin() + 2, range.end()), whole) << "and put back";
}

}  // namespace
