// subdocarea_test.cpp: a sub-document's area drawn through the page drawer: the view's draw
// state around it, the area's document current while it is drawn and the caller's afterwards,
// the request's mode, and an area whose document cannot be reached.
#include "commands/selection.h"
#include "display/driver/areas.h"
#include "display/driver/drawctx.h"
#include "display/lines/dsppage.h"
#include "display/lines/listwalk.h"
#include "display/driver/drawnlines.h"
#include "display/driver/drawsetup.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "engine/doctest.h"
#include "engine/pfxcache.h"
#include "engine/textpackets.h"
#include "format/fmtstate.h"
#include "display/driver/shortpage.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <string>
#include <utility>
#include <vector>

namespace {

constexpr WORD kAreaToolBlocks = 0x4000;   // the selection kind of a tool's marked blocks

// A document with one sub-document; display lists of one page with two lines 100 high, drawn
// through a recording view.
class DspSubDocAreaTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        RecVopReset();
        hMain = Create();
        ASSERT_NE(hMain, nullptr);
        hSub = MakeSubDoc(40, 0);
        ASSERT_NE(hSub, nullptr);
        DspBuildShortPage(b, 2);
        view.ops = RecVopTable();
        view.wViewMode = kVwViewDraft;
        g_dsp.pView = &view;
        g_dsp.pDspLists = &b.lists;
        req.mode = kDrawFromFirstLine | kDrawNoFurniture;
        req.width = 1000;
        req.height = 20000;
        req.lastPage = 0;      // the position to format through
        req.subDoc = 40;
        req.areaTop = 3000;
        req.areaKind = kDrawAreaHeaderFooter;
    }
    void TearDown() override
    {
        if (g_eng.hDocCurrent != hMain)
            EngSelectDocument(hMain);
        for (const LENT& l : lent)
            SwapLists(l.hDoc, *l.pLists);
        g_dsp.pView = nullptr;
        g_dsp.pDspLists = nullptr;
        RecVopReset();
        DocTest::TearDown();
    }
    static size_t ToolBlockCalls()
    {
        size_t n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == "ToolInvertMarkedBlocks" ? 1 : 0;
        EngSeamCallsClear();
        return n;
    }

    // A sub-document's own lists hold the layout its area draws: the builder's lists become
    // the document's until the test ends.
    static void SwapLists(DOCSTATE* hDoc, DspListBuilder& lists)
    {
        for (size_t i = 0; i < kDspListCount; ++i)
            std::swap(hDoc->aLists[i], lists.lists.list[i]);
    }
    // The lists stand for a layout formatted already: the formatter, asked to format through
    // the request's position, has nothing left to lay out over them.
    void LendLists(DOCSTATE* hDoc, DspListBuilder& lists)
    {
        SwapLists(hDoc, lists);
        lent.push_back({hDoc, &lists});
        g_fmt.cLines = hDoc->aLists[kDspListLines].cRecords;
    }
    struct LENT { DOCSTATE* hDoc; DspListBuilder* pLists; };
    std::vector<LENT> lent;

    DOCSTATE* hMain = nullptr;
    DOCSTATE* hSub = nullptr;
    DspListBuilder b;
    VIEWSTATE view{};
    DRAWREQ req{};
};

TEST_F(DspSubDocAreaTest, TheAreasDocumentIsDrawnAtTheAreaInsideTheViewsDrawState)
{
    // The sub-document's own selection is what the drawer highlights: it shows which document
    // was current while the area was drawn.
    hSub->wSelection = kAreaToolBlocks;
    ASSERT_EQ(g_eng.doc.wSelection, 0);
    DspListBuilder subLists;
    DspBuildShortPage(subLists, 2);
    LendLists(hSub, subLists);
    req.document = hSub;
    EngSeamCallsClear();
    EXPECT_EQ(DspDrawSubDocArea(&req), 1);

    const std::vector<std::string> log = RecVopLog();
    ASSERT_GE(log.size(), 2u);
    EXPECT_EQ(log.front(), "PushDrawState()");
    EXPECT_EQ(log.back(), "PopDrawState()");
    EXPECT_EQ(RecVopLogOf({"SetPenPosition"}),
              (std::vector<std::string>{"SetPenPosition(0, 3000)", "SetPenPosition(0, 3100)"}))
        << "the area's lines from its top";
    EXPECT_EQ(ToolBlockCalls(), 2u) << "the area document's highlight, before and after the lines";

    EXPECT_EQ(g_eng.hDocCurrent, hMain) << "the caller's document is current again";
    EXPECT_EQ(g_dsp.pView, &view);
    EXPECT_EQ(g_dsp.pDspLists, &b.lists);
    EXPECT_EQ(req.subDoc, 0) << "drawn as the current text";
    EXPECT_EQ(req.mode, kDrawNoFurniture | kDrawWholeArea | kDrawSingleArea);
}

TEST_F(DspSubDocAreaTest, WithoutADocumentTheSubDocumentsListsAreNotReached)
{
    EXPECT_EQ(DspDrawSubDocArea(&req), 0);
    EXPECT_EQ(RecVopLog(), (std::vector<std::string>{"PushDrawState()", "PopDrawState()"}));
    EXPECT_EQ(req.subDoc, 40);
    EXPECT_EQ(g_eng.hDocCurrent, hMain);

    g_dsp.pView = nullptr;
    RecVopReset();
    EXPECT_EQ(DspDrawSubDocArea(&req), 0) << "no view";
    EXPECT_TRUE(RecVopLog().empty());
}

// A sub-document that is not open draws from the lists parked in its text packet's cache
// entry; they are the engine's current lists while they are drawn, and the caller's after.
TEST_F(DspSubDocAreaTest, AClosedSubDocumentDrawsFromTheListsParkedWithItsPacket)
{
    const WORD wText = TextPacket("closed");
    PFXCACHEENTRY* pEntry = PfxCacheGet(wText);
    ASSERT_NE(pEntry, nullptr);
    ASSERT_EQ(pEntry->pParked, nullptr);
    EXPECT_EQ(DspSubDocLists(wText), nullptr) << "nothing parked";
    EXPECT_EQ(DspSubDocLists(0), nullptr);

    ENGPARKEDTEXT parked{};
    DspListBuilder area;
    DspBuildShortPage(area, 2);
    for (size_t i = 0; i < kDspListCount; ++i)
        std::swap(parked.aLists[i], area.lists.list[i]);
    pEntry->pParked = &parked;
    ASSERT_EQ(DspSubDocLists(wText), reinterpret_cast<DSPLISTS*>(parked.aLists));

    // The drawer sees the parked lists as the current ones: its text-state copy comes from them.
    DRAWCTX ctx{};
    DRAWREQ probe = req;
    probe.subDoc = wText;
    probe.mode = kDrawWholeArea | kDrawSingleArea;
    ASSERT_EQ(DspInitDrawContext(&ctx, &probe), 1);
    EXPECT_EQ(ctx.lists, reinterpret_cast<DSPLISTS*>(parked.aLists));
    EXPECT_EQ(g_dsp.pDspLists, ctx.lists);
    DspReleaseDrawContext(&ctx);
    EXPECT_EQ(g_dsp.pDspLists, &b.lists);

    req.subDoc = wText;
    EXPECT_EQ(DspDrawSubDocArea(&req), 1);
    EXPECT_EQ(RecVopLogOf({"SetPenPosition"}),
              (std::vector<std::string>{"SetPenPosition(0, 3000)", "SetPenPosition(0, 3100)"}));
    EXPECT_EQ(g_dsp.pDspLists, &b.lists);
    EXPECT_EQ(g_eng.hDocCurrent, hMain);

    pEntry->pParked = nullptr;
    for (size_t i = 0; i < kDspListCount; ++i)
        std::swap(parked.aLists[i], area.lists.list[i]);
}

// The screen view's draw callback draws a rectangle of its document through the page drawer:
// the document and the view are the engine's for the time, the caller's again after.
TEST_F(DspSubDocAreaTest, TheDrawCallbackDrawsTheRectangleOfItsDocumentInItsView)
{
    VIEWSTATE other{};
    other.ops = RecVopTable();
    other.wViewMode = kVwViewDraft;
    RecVopReset();
    VwDrawDocument(&other, hMain, 0, 150, 1000, 500);
    EXPECT_EQ(DspDrawnLines(), std::vector<LONG>{1}) << "the current document's line below 150";
    EXPECT_EQ(g_dsp.pView, &view);

    // Another document is made current for the drawing, its own lists drawn.
    DspListBuilder subLists;
    DspBuildShortPage(subLists, 3);
    LendLists(hSub, subLists);
    RecVopReset();
    VwDrawDocument(&other, hSub, 0, 0, 1000, 20000);
    EXPECT_EQ(DspDrawnLines(), (std::vector<LONG>{0, 1, 2}));
    EXPECT_EQ(g_eng.hDocCurrent, hMain);
    EXPECT_EQ(g_dsp.pView, &view);
    EXPECT_EQ(g_dsp.pDspLists, &b.lists);

    RecVopReset();
    VwDrawDocument(&other, nullptr, 0, 0, 1000, 20000);
    VwDrawDocument(nullptr, hMain, 0, 0, 1000, 20000);
    EXPECT_TRUE(DspDrawnLines().empty()) << "no document or no view: nothing";
}

TEST_F(DspSubDocAreaTest, AnAreaWhoseDocumentCannotBeMadeCurrentIsNotDrawnAndTheCallerStaysCurrent)
{
    struct ROW {
        const char* name;
        void (*breakIt)(DOCSTATE*);
        void (*mendIt)(DOCSTATE*);
    };
    static DOCPFXSTATE* s_pPfx;
    static VIEWSTATE* s_pPrinter;
    const ROW rows[] = {
        {"no prefix block", [](DOCSTATE* h) { s_pPfx = h->pPfxHome; h->pPfxHome = nullptr; },
         [](DOCSTATE* h) { h->pPfxHome = s_pPfx; }},
        {"no fonts: the document would stay current", [](DOCSTATE* h) { s_pPrinter = h->pPrinterView; h->pPrinterView = nullptr; },
         [](DOCSTATE* h) { h->pPrinterView = s_pPrinter; }},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        r.breakIt(hSub);
        RecVopReset();
        DRAWREQ area = req;
        area.document = hSub;
        EXPECT_EQ(DspDrawSubDocArea(&area), 0);
        r.mendIt(hSub);
        EXPECT_EQ(RecVopLog(), (std::vector<std::string>{"PushDrawState()", "PopDrawState()"}));
        EXPECT_EQ(g_eng.hDocCurrent, hMain);
        EXPECT_EQ(g_dsp.pView, &view);
        EXPECT_EQ(area.subDoc, 40) << "not drawn as the current text";
    }
}

TEST_F(DspSubDocAreaTest, HeaderAreasDrawTheirOwnDocumentsTopToBottomAtTheirPlaces)
{
    // Two header areas on the page: sub-document 40 at 800 and 41 at 300 (above it). Each
    // sub-document's selection names it: 40's reaches the tool's block painter, 41's the
    // tabular columns, once before and once after its lines.
    DOCSTATE* hSub41 = MakeSubDoc(41, 0);
    ASSERT_NE(hSub41, nullptr);
    hSub->wSelection = kAreaToolBlocks;
    hSub41->wSelection = kSelTabular;
    DspListBuilder lists40, lists41;
    DspBuildShortPage(lists40, 2);
    DspBuildShortPage(lists41, 2);
    LendLists(hSub, lists40);
    LendLists(hSub41, lists41);
    DSPPAGE& page = *b.At<DSPPAGE>(kDspListPages, 0);
    for (WORD& w : page.areaIds)
        w = kDpAreaNone;
    page.areaIds[0] = WORD(b.Add(kDspListAreas, DSPAREAREC{40, 300, 0, 800}));
    page.areaIds[1] = WORD(b.Add(kDspListAreas, DSPAREAREC{41, 500, 0, 300}));
    page.pageWidth = 1000;
    page.topAreaHeight = 300;
    page.bodyOffset = 1500;
    DRAWCTX ctx{};
    ctx.lists = &b.lists;
    ctx.pageRec = &page;
    ctx.unitDivisor = 1;
    ctx.clipRight = 20000;
    ctx.clipBottom = 20000;
    ctx.bodyTop = 1500;
    ctx.mode = kDrawWholeArea;
    for (DSPLISTSLOT& slot : ctx.slots)
        slot.index = kDspSlotEmpty;
    EngSeamCallsClear();
    DspDrawTopAreas(&ctx);

    EXPECT_EQ(RecVopLogOf({"SetPenPosition"}), (std::vector<std::string>{"SetPenPosition(0, 300)", "SetPenPosition(0, 400)",
                                                                        "SetPenPosition(0, 800)", "SetPenPosition(0, 900)"}));
    std::vector<std::string> painters;
    for (const SEAMCALL& c : EngSeamCalls())
        if (std::string(c.pszName) == "ToolInvertMarkedBlocks" || std::string(c.pszName) == "DspHighlightTabularColumns")
            painters.emplace_back(c.pszName);
    EXPECT_EQ(painters, (std::vector<std::string>{"DspHighlightTabularColumns", "DspHighlightTabularColumns",
                                                  "ToolInvertMarkedBlocks", "ToolInvertMarkedBlocks"}))
        << "41 at 300 first, then 40";
    EXPECT_EQ(g_eng.hDocCurrent, hMain);
}

}  // namespace
