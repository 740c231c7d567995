// Tests of a page's graphics boxes over hand-built lists and the recorded box-engine stand-ins:
// what preparing asks of the box engine, the drawing order by level and layer, which boxes are
// left out, input between boxes, new and removed boxes and a box that cannot be loaded.
#include "display/driver/pageboxes.h"

#include "boxes/display/displayopts.h"
#include "boxes/model/boxlist.h"
#include "boxes/pageseams.h"
#include "boxes/select/overlaps.h"
#include "core/qmexception.h"
#include "display/driver/drawctx.h"
#include "display/driver/drawreq.h"
#include "display/driver/picturecache.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsppage.h"
#include "docwnd/displayrecseams.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "platform/win/ids.h"
#include "platform/win/winuser.h"
#include "print/drawseams.h"
#include "support/dsplistbuilder.h"
#include "support/recordedboxdraw.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

class PageBoxesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_boxPageSeams = BOXPAGESEAMS{};
        g_prnDrawSeams = PRNDRAWSEAMS{};
        m_savedOpts = g_boxDisplayOpts;
        g_dspPictures.box = DSPBOXPICTURE{};
        g_vwDrawModeSeam = kVwDrawModeColour;
        m_savedView = g_dsp.pView;
        m_view.wViewMode = kVwViewDraft;
        g_dsp.pView = &m_view;
        m_page.pageId = 7;
        m_ctx = std::make_unique<DRAWCTX>();
        m_ctx->lists = &b.lists;
        m_ctx->pageRec = &m_page;
        m_ctx->clipTop = 0;
        m_ctx->clipBottom = kDcClipUnlimited;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        BoxListsFree();
        Drain();
        g_dsp.pView = m_savedView;
        g_boxPageSeams = BOXPAGESEAMS{};
        g_prnDrawSeams = PRNDRAWSEAMS{};
        g_boxDisplayOpts = m_savedOpts;
        g_dspPictures.box = DSPBOXPICTURE{};
        g_vwDrawModeSeam = kVwDrawModeColour;
    }
    static void Drain()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
    }
    // Adds a box of the page (pageId 7) at y 100, 100 high; the page's range and seen count grow.
    DSPBOX& Box(WORD level, BYTE flags = 0)
    {
        DSPBOX box{};
        box.pageId = 7;
        box.y = 100;
        box.width = 100;
        box.height = 100;
        box.level = level;
        box.flags = flags;
        box.contentLink = &m_work;
        const DWORD i = b.Add(kDspListBoxes, box);
        ++m_page.boxCount;
        m_page.boxesSeen = m_page.boxCount;
        return *b.At<DSPBOX>(kDspListBoxes, i);
    }
    // The values the named stand-in recorded, in call order (the content drawer records the box's
    // x, the box-engine stand-ins the list-16 index).
    static std::vector<LONG> Values(const char* pszName)
    {
        std::vector<LONG> v;
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == pszName)
                v.push_back(c.lValue);
        return v;
    }
    // Gives box i a working record of its own, whose display word starts as wDisplay.
    BOXWORKREC* OwnWork(DWORD i, WORD wDisplay = 0)
    {
        m_aOwn[i] = RecordedBoxWork();
        m_aOwn[i].wDisplay = wDisplay;
        b.At<DSPBOX>(kDspListBoxes, i)->contentLink = &m_aOwn[i];
        return &m_aOwn[i];
    }
    // The box list takes up a box for each of the first n numbers: the box engine links a page
    // entry to the box of its number.
    static void TakeUpBoxes(WORD n)
    {
        for (WORD i = 0; i < n; ++i)
            (void)BoxListNode(0, i, BOXPOS{kBoxPosDetached, 0}, BoxInstNew());
    }
    static constexpr WORD kOverlapBits = kBoxDisplayOverlappedAbove | kBoxDisplayOverlapsBelow;
    DspListBuilder b;
    BOXWORKREC m_work = RecordedBoxWork();
    BOXWORKREC m_aOwn[8]{};
    DSPPAGE m_page{};
    VIEWSTATE m_view{};
    std::unique_ptr<DRAWCTX> m_ctx;
    VIEWSTATE* m_savedView = nullptr;
    BOXDISPLAYOPTS m_savedOpts{};
};

TEST_F(PageBoxesTest, PrepareLinksMarksPlacesAndPreparesThePagesBoxes)
{
    Box(1).contentRef = -1;       // 0: not linked yet
    Box(1);                       // 1
    Box(1).pageId = 8;            // 2: another page's
    Box(1).contentRef = -1;       // 3: reported as another context's
    g_boxPageSeams.iOtherContext = 3;
    for (DWORD i = 0; i < 4; ++i)
        OwnWork(i, i == 2 ? kBoxDisplayOverlapsBelow | 0x0001 : kOverlapBits);
    TakeUpBoxes(4);
    DspPreparePageBoxes(m_ctx.get());
    // The two entries not linked yet are linked to their boxes' working records, whatever page
    // or context they belong to; the linked ones are left as they are.
    const SHORT aLinked[4] = {0, 0, 0, 3};
    for (DWORD i = 0; i < 4; ++i) {
        EXPECT_EQ(b.At<DSPBOX>(kDspListBoxes, i)->contentRef, aLinked[i]) << i;
        EXPECT_EQ(b.At<DSPBOX>(kDspListBoxes, i)->contentLink, &m_aOwn[i]) << i;
    }
    EXPECT_EQ(Values("BoxMarkOnPage"), (std::vector<LONG>{0, 1, -3}));
    // The per-box steps run for every box of this page, whatever context marked it: the four
    // boxes lie on one another, so each box of the page gets its overlap bits (the lower index
    // lies lower at an equal level, and a box found under another gets both); the other page's
    // box keeps its stale bits.
    EXPECT_EQ(m_aOwn[0].wDisplay & kOverlapBits, kOverlapBits);
    EXPECT_EQ(m_aOwn[1].wDisplay & kOverlapBits, kOverlapBits);
    EXPECT_EQ(m_aOwn[2].wDisplay, kBoxDisplayOverlapsBelow | 0x0001) << "another page's box";
    EXPECT_EQ(m_aOwn[3].wDisplay & kOverlapBits, kBoxDisplayOverlapsBelow);
    EXPECT_TRUE(Values("BoxPrepare").empty()) << "no box asks";

    // A box the box list lacks is not linked; boxes asking are prepared unless the picture is
    // valid.
    EngSeamCallsClear();
    BoxListsFree();
    g_boxPageSeams.fWantsPrepare = TRUE;
    b.At<DSPBOX>(kDspListBoxes, 0)->contentRef = -1;
    DspPreparePageBoxes(m_ctx.get());
    EXPECT_EQ(b.At<DSPBOX>(kDspListBoxes, 0)->contentRef, -1) << "not linked";
    EXPECT_EQ(Values("BoxPrepare"), (std::vector<LONG>{0, 1, 2, 3}));
    EngSeamCallsClear();
    g_dspPictures.box.valid = 1;
    DspPreparePageBoxes(m_ctx.get());
    EXPECT_TRUE(Values("BoxPrepare").empty());
}

TEST_F(PageBoxesTest, UpdateSetsTheOverlapBitsOfEachBoxOfTheRange)
{
    Box(1);                       // 0
    Box(1).pageId = 8;            // 1: another page's, left alone
    Box(1);                       // 2
    Box(1);                       // 3: past the range
    Box(1).x = 500;               // 4: past the range, beside the others
    m_page.boxCount = 3;
    for (DWORD i = 0; i < 5; ++i)
        OwnWork(i, kOverlapBits);
    DspUpdatePageBoxes(m_ctx.get());
    EXPECT_EQ(m_aOwn[0].wDisplay, kOverlapBits) << "box 2 lies above it";
    EXPECT_EQ(m_aOwn[1].wDisplay, kOverlapBits) << "another page's";
    EXPECT_EQ(m_aOwn[2].wDisplay, kBoxDisplayOverlapsBelow) << "box 3 is outside the range";
    EXPECT_EQ(m_aOwn[3].wDisplay, kOverlapBits);

    // A range that runs past the list's records: the records that cannot be locked are skipped.
    m_page.boxCount = 9;
    DspUpdatePageBoxes(m_ctx.get());
    EXPECT_EQ(m_aOwn[0].wDisplay, kOverlapBits);
    EXPECT_EQ(m_aOwn[2].wDisplay, kOverlapBits);
    EXPECT_EQ(m_aOwn[3].wDisplay, kBoxDisplayOverlapsBelow);
    EXPECT_EQ(m_aOwn[4].wDisplay, 0) << "it overlaps none: its bits are cleared";
}

TEST_F(PageBoxesTest, BoxesAreDrawnByLevelThenIndexInTheirLayer)
{
    Box(2).x = 0;
    Box(1).x = 10;
    Box(1).x = 20;
    Box(1, kDbInFront).x = 30;
    Box(3, kDbInFront).x = 40;
    EXPECT_EQ(DspDrawPageBoxes(m_ctx.get()), 2 << kDspBoxesLevelShift);
    EXPECT_EQ(Values("BoxDrawContent"), (std::vector<LONG>{10, 20, 0}));
    EXPECT_EQ(Values("BoxLoadContent"), (std::vector<LONG>{1, 2, 0}));
    EngSeamCallsClear();
    m_ctx->flags = kDcFrontLayer;
    EXPECT_EQ(DspDrawPageBoxes(m_ctx.get()), 3 << kDspBoxesLevelShift);
    EXPECT_EQ(Values("BoxDrawContent"), (std::vector<LONG>{30, 40}));
}

TEST_F(PageBoxesTest, BoxesOutsideTheWalkAreLeftOut)
{
    struct ROW {
        const char* name;
        void (*setUp)(DSPBOX& box, DRAWCTX& c);
        bool fDrawn;
    };
    const ROW rows[] = {
        {"a box of the page", [](DSPBOX&, DRAWCTX&) {}, true},
        {"another page's box", [](DSPBOX& box, DRAWCTX&) { box.pageId = 8; }, false},
        {"the skipped kind", [](DSPBOX& box, DRAWCTX&) { box.kind = kDbSkipKind; }, false},
        {"outside the box range", [](DSPBOX&, DRAWCTX& c) { c.mode = kDrawBoxRange; c.boxRange[0] = 1; c.boxRange[1] = 3; }, false},
        {"inside the box range", [](DSPBOX&, DRAWCTX& c) { c.mode = kDrawBoxRange; c.boxRange[0] = 0; c.boxRange[1] = 0; }, true},
        {"below the drawn area", [](DSPBOX&, DRAWCTX& c) { c.clipTop = 0; c.clipBottom = 100; }, false},
        {"above the drawn area", [](DSPBOX&, DRAWCTX& c) { c.clipTop = 200; c.clipBottom = 500; }, false},
        {"the whole area", [](DSPBOX&, DRAWCTX& c) { c.clipBottom = 100; c.mode = kDrawWholeArea; }, true},
        {"area kind 5", [](DSPBOX&, DRAWCTX& c) { c.clipBottom = 100; c.areaKind = 5; }, true},
        {"the overlap pass without a collected rectangle there", [](DSPBOX&, DRAWCTX& c) { c.pass = 2; }, false},
        {"the overlap pass of a single area", [](DSPBOX&, DRAWCTX& c) { c.pass = 2; c.mode = kDrawSingleArea; }, true},
        {"held by the box picture", [](DSPBOX&, DRAWCTX&) { g_dspPictures.box.valid = 1; g_dspPictures.box.lastLevel = 1; g_dspPictures.box.lastBox = 0; }, false},
        {"beyond the box picture's last box", [](DSPBOX&, DRAWCTX&) { g_dspPictures.box.valid = 1; g_dspPictures.box.lastLevel = 0; g_dspPictures.box.lastBox = 5; }, true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        b.Reset();
        m_page.boxCount = 0;
        m_ctx = std::make_unique<DRAWCTX>();
        m_ctx->lists = &b.lists;
        m_ctx->pageRec = &m_page;
        m_ctx->clipBottom = kDcClipUnlimited;
        g_dspPictures.box = DSPBOXPICTURE{};
        DSPBOX& box = Box(1);
        r.setUp(box, *m_ctx);
        EngSeamCallsClear();
        (void)DspDrawPageBoxes(m_ctx.get());
        EXPECT_EQ(Values("BoxDrawContent").size(), r.fDrawn ? 1u : 0u);
    }
    // A collected rectangle over the box lets it be drawn in the overlap pass.
    DAMinit(&m_ctx->rects, sizeof(RECT16), 16 * sizeof(RECT16));
    const RECT16 rc{50, 150, 60, 160};
    DAMadd(&m_ctx->rects, &rc);
    m_ctx->pass = 2;
    g_dspPictures.box = DSPBOXPICTURE{};
    EngSeamCallsClear();
    (void)DspDrawPageBoxes(m_ctx.get());
    EXPECT_EQ(Values("BoxDrawContent").size(), 1u);
    DAMreset(&m_ctx->rects);
}

TEST_F(PageBoxesTest, PendingInputStopsBeforeTheNextBox)
{
    Box(1);
    Box(2);
    PostThreadMessageA(GetCurrentThreadId(), WM_KEYDOWN, 'A', 0);
    EXPECT_EQ(DspDrawPageBoxes(m_ctx.get()), (1 << kDspBoxesLevelShift) | kDspBoxesInterrupted);
    EXPECT_TRUE(Values("BoxDrawContent").empty());
    // A drawing mode without input tests draws on.
    g_vwDrawModeSeam = kVwDrawModeNoInput;
    EXPECT_EQ(DspDrawPageBoxes(m_ctx.get()), 2 << kDspBoxesLevelShift);
    EXPECT_EQ(Values("BoxDrawContent").size(), 2u);
    // So does printing, where a marked box is left out while the print layer excludes them.
    g_vwDrawModeSeam = kVwDrawModeColour;
    m_view.wViewMode = 6;
    b.At<DSPBOX>(kDspListBoxes, 0)->printFlags = kDbNotPrinted;
    g_boxDisplayOpts.bSuppressed = kBoxSuppressNoPrint;   // suppressed boxes are not printed
    EngSeamCallsClear();
    EXPECT_EQ(DspDrawPageBoxes(m_ctx.get()), 2 << kDspBoxesLevelShift);
    EXPECT_EQ(Values("BoxDrawContent").size(), 1u);
    EXPECT_EQ(m_ctx->curBox, b.At<DSPBOX>(kDspListBoxes, 1));
    // Set to print suppressed boxes, the print layer excludes none: both are printed.
    g_boxDisplayOpts.bSuppressed = 0;
    EngSeamCallsClear();
    EXPECT_EQ(DspDrawPageBoxes(m_ctx.get()), 2 << kDspBoxesLevelShift);
    EXPECT_EQ(Values("BoxDrawContent").size(), 2u);
}

TEST_F(PageBoxesTest, NewBoxesAreRegisteredAndRemovedOnesAskForTheText)
{
    EXPECT_EQ(DspDrawPageBoxes(m_ctx.get()), 0) << "a page without boxes";
    Box(1);
    Box(1);
    m_page.boxesSeen = 1;
    (void)DspDrawPageBoxes(m_ctx.get());
    EXPECT_EQ(Values("BoxRegisterNew"), std::vector<LONG>{1});
    EXPECT_EQ(m_page.boxesSeen, 2);

    // Removed boxes: the text is asked for again at once only when text flowed around one.
    m_page.boxCount = 1;
    EngSeamCallsClear();
    g_boxPageSeams.fRemovedFlowBox = TRUE;
    EXPECT_EQ(DspDrawPageBoxes(m_ctx.get()), kDspBoxesRemoved);
    EXPECT_EQ(m_page.boxesSeen, 1);
    EXPECT_TRUE(Values("BoxDrawContent").empty());
    m_page.boxesSeen = 2;
    g_boxPageSeams.fRemovedFlowBox = FALSE;
    EngSeamCallsClear();
    EXPECT_EQ(DspDrawPageBoxes(m_ctx.get()), 1 << kDspBoxesLevelShift);
    EXPECT_EQ(Values("BoxDrawContent").size(), 1u);

    // A box whose content cannot be loaded raises the engine exception 0x1B.
    g_boxPageSeams.iLoadFails = 0;
    try {
        (void)DspDrawPageBoxes(m_ctx.get());
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 0x1B);
    }
}

// Without the box engine's page steps (their slots of the engine's hooks record empty) the page
// drawer asks nothing of it and draws the page's boxes all the same: an empty load slot answers
// loaded, so a box is not taken for one that cannot be loaded.
TEST_F(PageBoxesTest, WithTheBoxEnginesPageStepsEmptyTheBoxesAreDrawnWithoutThem)
{
    Box(1).contentRef = -1;
    Box(2).x = 10;
    OwnWork(0, kOverlapBits);
    TakeUpBoxes(2);
    g_boxPageSeams.iLoadFails = 0;
    g_boxPageSeams.fWantsPrepare = TRUE;
    const ENGHOOKS saved = g_engHooks;
    g_engHooks.pfnBoxInTable = nullptr;
    g_engHooks.pfnBoxLinkContent = nullptr;
    g_engHooks.pfnBoxOfOtherContext = nullptr;
    g_engHooks.pfnBoxMarkOnPage = nullptr;
    g_engHooks.pfnBoxWantsPrepare = nullptr;
    g_engHooks.pfnBoxPrepare = nullptr;
    g_engHooks.pfnBoxRegisterNew = nullptr;
    g_engHooks.pfnBoxRemovedFlowBox = nullptr;
    g_engHooks.pfnBoxLoadContent = nullptr;
    g_engHooks.pfnBoxDrawPlaceholder = nullptr;
    g_engHooks.pfnBoxClearOverlapMarks = nullptr;
    g_engHooks.pfnBoxMarkOverlaps = nullptr;
    m_page.boxesSeen = 1;
    int nDrawn = -1;
    try {
        DspPreparePageBoxes(m_ctx.get());
        nDrawn = DspDrawPageBoxes(m_ctx.get());
    } catch (const CQuillmarkException& e) {
        ADD_FAILURE() << "exception " << e.GetCode();
    }
    g_engHooks = saved;
    EXPECT_EQ(nDrawn, 2 << kDspBoxesLevelShift);
    EXPECT_EQ(Values("BoxDrawContent"), (std::vector<LONG>{0, 10})) << "both boxes drawn, by level";
    for (const char* pszStep : {"BoxMarkOnPage", "BoxPrepare", "BoxRegisterNew", "BoxLoadContent", "BoxDrawPlaceholder"})
        EXPECT_TRUE(Values(pszStep).empty()) << pszStep;
    EXPECT_EQ(b.At<DSPBOX>(kDspListBoxes, 0)->contentRef, -1) << "not linked";
    EXPECT_EQ(m_aOwn[0].wDisplay, kOverlapBits) << "no overlap marks changed";
    EXPECT_EQ(m_page.boxesSeen, 2);
}

// ---- Placeholder drawing ------------------------------------------------------------------

TEST_F(PageBoxesTest, APlaceholderIsWantedForOrdinaryBoxesOfTheMainText)
{
    const struct {
        const char* name;
        BYTE bFlags;
        BYTE bWrap;
        BYTE bDrawFlags;
        WORD wCtxFlags;
        int nWanted;
    } rows[] = {
        {"an ordinary box of the main text", 0, kDbWrapRange, 0, 0, 1},
        {"a box text wraps before", 0, kDbWrapBefore, 0, 0, 1},
        {"a box text flows through", kDbFlowThrough, kDbWrapLine, 0, 0, 1},
        {"a box text does not wrap around", 0, kDbWrapNone, 0, 0, 0},
        {"a box in front of the text", kDbInFront, kDbWrapRange, 0, 0, 0},
        {"a box marked for none", 0, kDbWrapRange, kDbNoPlaceholder, 0, 0},
        {"a printed page", 0, kDbWrapRange, 0, kDcNoPlaceholders, 0},
        {"a box text does not wrap around, printed", 0, kDbWrapNone, 0, kDcNoPlaceholders, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DSPBOX box{};
        box.flags = r.bFlags;
        box.wrapKind = r.bWrap;
        box.drawFlags = r.bDrawFlags;
        m_ctx->flags = r.wCtxFlags;
        m_ctx->subDoc = 0;
        EXPECT_EQ(DspBoxWantsPlaceholder(box, *m_ctx), r.nWanted);
    }
}

TEST_F(PageBoxesTest, TheBoxPassDrawsThePlaceholderInsideAClipBeforeTheBox)
{
    RecVopReset();
    m_view.ops = RecVopTable();
    Box(1).x = 10;                                 // 0: wanted
    Box(1).wrapKind = kDbWrapNone;                 // 1: not wanted
    Box(1).x = 30;                                 // 2: overlapped by a higher box
    OwnWork(2, kBoxDisplayOverlappedAbove);
    Box(2).x = 40;                                 // 3: wanted
    (void)DspDrawPageBoxes(m_ctx.get());
    EXPECT_EQ(Values("BoxDrawPlaceholder"), (std::vector<LONG>{0, 3}));
    // Each placeholder stands in its own clip, and the box itself is drawn after it.
    std::vector<std::string> order;
    for (const SEAMCALL& c : EngSeamCalls()) {
        const std::string name = c.pszName;
        if (name == "BoxDrawPlaceholder" || name == "BoxDrawContent")
            order.push_back(name + " " + std::to_string(c.lValue));
    }
    EXPECT_EQ(order, (std::vector<std::string>{"BoxDrawPlaceholder 0", "BoxDrawContent 10", "BoxDrawContent 0",
                                               "BoxDrawContent 30", "BoxDrawPlaceholder 3", "BoxDrawContent 40"}));
    EXPECT_EQ(RecVopLogOf({"PushClip", "PopClip"}),
              (std::vector<std::string>{"PushClip()", "PopClip()", "PushClip()", "PopClip()"}));
    m_view.ops = nullptr;
    RecVopReset();
}

TEST_F(PageBoxesTest, ABoxDrawnOverAValidBoxPictureGetsNoPlaceholder)
{
    // The box picture holds the level-1 boxes up to box 0; box 1 is drawn over it.
    const struct {
        const char* name;
        WORD wSuspended;
        bool fPlaceholder;
    } rows[] = {
        {"a valid box picture", 0, false},
        {"a suspended box picture", 1, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        b.Reset();
        m_page.boxCount = 0;
        Box(1).x = 10;
        Box(1).x = 20;
        g_dspPictures.box = DSPBOXPICTURE{};
        g_dspPictures.box.valid = 1;
        g_dspPictures.box.suspended = r.wSuspended;
        g_dspPictures.box.lastLevel = 1;
        g_dspPictures.box.lastBox = 0;
        EngSeamCallsClear();
        (void)DspDrawPageBoxes(m_ctx.get());
        EXPECT_EQ(Values("BoxDrawContent"), (std::vector<LONG>{20})) << "the box beyond the picture is drawn";
        EXPECT_EQ(Values("BoxDrawPlaceholder"), r.fPlaceholder ? std::vector<LONG>{1} : std::vector<LONG>{});
    }
}

}  // namespace
