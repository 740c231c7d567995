// fillbackground_test.cpp: slot 31 on a memory DC: the paper, the window's background image, and
// what the box picture asks to be drawn over the erased area.
#include "display/dspstate.h"
#include "display/screen/fillbackground.h"

#include "display/driver/picturecache.h"
#include "display/driver/drawctx.h"
#include "display/docviews.h"
#include "display/driver/drawreq.h"
#include "boxes/drawseams.h"
#include "display/lines/columnborder.h"
#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "engine/linestyles.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dsppage.h"
#include "display/screen/dib.h"
#include "display/screen/pagepicture.h"
#include "reference/borderdraw.h"
#include "support/dsplistbuilder.h"
#include "support/recordingviewops.h"
#include "display/screen/screentest.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "print/drawseams.h"

#include <memory>
#include <string>

namespace {

// Fills a rectangle of a small grey bitmap through DspScreenFillBackground and reads single pixels
// back to see what covered it. The fixture supplies a draw context tied to a page record and
// resets the shared picture, print and pending-rectangle state around each test. The tests go from
// the plain colour to the tiled image and then to the layers drawn over the erased area: borders,
// diagonals, boxes behind an area and the page picture. Pixels show the paper and the pictures,
// while call logs show the borders and diagonals requested.
constexpr uint32_t kFbGrey = 0xAAAAAA;
constexpr uint32_t kFbWhite = 0xFFFFFF;

class ScreenFillBackgroundTest : public ScreenViewTest {
protected:
    ScreenFillBackgroundTest() : ScreenViewTest(48, 40) {}
    void SetUp() override
    {
        ScreenViewTest::SetUp();
        g_dspPictures = DSPPICTURES{};
        g_prnDrawSeams = PRNDRAWSEAMS{};
        EngSeamCallsClear();
        ctx = std::make_unique<DRAWCTX>();
        page.borderRef = 0xFFFFFFFF;
        // The context points at the fixture's own page, so a test that changes page changes what
        // the fill sees.
        ctx->pageRec = &page;
        m_dc.Fill(kFbGrey);
    }
    void TearDown() override
    {
        DspReleaseOffscreenDC();   // a page picture a failed check left behind
        g_dsp.pView = nullptr;
        g_dspPictures = DSPPICTURES{};
        g_prnDrawSeams = PRNDRAWSEAMS{};
        // An empty pending rectangle: with left and top at the largest LONG and right and bottom
        // at 0, widening by minimum and maximum takes the first rectangle over unchanged.
        g_dsp.invalidLeft = g_dsp.invalidTop = 0x7FFFFFFF;
        g_dsp.invalidRight = g_dsp.invalidBottom = 0;
        EngSeamCallsClear();
        ScreenViewTest::TearDown();
    }
    uint32_t Px(int x, int y) const
    {
        // GDI may batch its drawing, so it is flushed before the bitmap's memory is read directly.
        GdiFlush();
        // The mask drops the unused high byte. Pixels read as 0xRRGGBB, the reverse of a COLORREF:
        // RGB(0, 0, 200) comes back as 0x0000C8.
        return m_dc.bits[y * m_dc.cx + x] & 0xFFFFFF;
    }
    static size_t Count(const char* pszName)
    {
        size_t n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == pszName ? 1 : 0;
        return n;
    }
    // The paper configured anew: the context forgets its brush.
    void Paper(BYTE r, BYTE g, BYTE b)
    {
        // The colours are set between the reset and the bind, so the context bound afterwards
        // cannot keep a brush of an earlier colour.
        DspScreenReset();
        g_dspScreenSettings.abPaper[0] = r;
        g_dspScreenSettings.abPaper[1] = g;
        g_dspScreenSettings.abPaper[2] = b;
        DspScreenBind(&m_view, m_dc.hdc);
    }
    std::unique_ptr<DRAWCTX> ctx;
    DSPPAGE page{};
};

TEST_F(ScreenFillBackgroundTest, TheRectangleGetsWhiteOrThePaperColour)
{
    // View mode 0 alone gives the configured colour 0x204060. The windowless flag outweighs it,
    // even with the paper-colour setting on.
    const struct {
        const char* name;
        WORD viewMode;
        BYTE viewFlags;
        BOOL paperColour;
        uint32_t want;
    } rows[] = {
        {"view mode 0: the paper", kVwViewWeb, 0, FALSE, 0x204060},
        {"other modes: white", kVwViewPage, 0, FALSE, kFbWhite},
        {"the paper-colour setting: the paper brush, itself white there", kVwViewPage, 0, TRUE, kFbWhite},
        {"view mode 0 with the setting", kVwViewWeb, 0, TRUE, 0x204060},
        {"a windowless view: white", kVwViewWeb, kVwFlagWindowless, TRUE, kFbWhite},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Paper(0x20, 0x40, 0x60);
        m_view.wViewMode = r.viewMode;
        m_view.bFlags = r.viewFlags;
        g_dspScreenSettings.fPaperColour = r.paperColour;
        m_dc.Fill(kFbGrey);
        // The arguments are left, top, width and height: 4 + 10 = 14 and 5 + 6 = 11 are the first
        // column and row outside, so (13, 10) is the last pixel filled.
        EXPECT_EQ(DspScreenFillBackground(nullptr, 4, 5, 10, 6), 0);
        EXPECT_EQ(Px(4, 5), r.want);
        EXPECT_EQ(Px(13, 10), r.want);
        EXPECT_EQ(Px(14, 10), kFbGrey) << "right of the rectangle";
        EXPECT_EQ(Px(13, 11), kFbGrey) << "below it";
    }
}

TEST_F(ScreenFillBackgroundTest, TheBackgroundImageIsTiledAndWidensThePendingRectangle)
{
    DibDc tile(2, 2);
    tile.Fill(0x123456);
    HBITMAP hTile = tile.hbm;
    // A bitmap can be selected into only one DC at a time, so the tile leaves its own DC before
    // the fill uses it.
    SelectObject(tile.hdc, tile.hOld);
    g_dspScreenSettings.fPageBackground = TRUE;
    g_dspScreenSettings.hPageBackground = hTile;
    EXPECT_EQ(DspScreenFillBackground(ctx.get(), 4, 5, 10, 6), 0);
    EXPECT_EQ(Px(4, 5), 0x123456u);
    EXPECT_EQ(Px(13, 10), 0x123456u);
    EXPECT_EQ(Px(14, 10), kFbGrey);
    EXPECT_EQ(g_dsp.invalidLeft, 4);
    EXPECT_EQ(g_dsp.invalidTop, 5);
    EXPECT_EQ(g_dsp.invalidRight, 14);
    EXPECT_EQ(g_dsp.invalidBottom, 11);

    // Not while the print layer prints, nor on another output device: the paper.
    for (const PRNDRAWSEAMS prn : {PRNDRAWSEAMS{0, FALSE, TRUE, 0}, PRNDRAWSEAMS{3, FALSE, FALSE, 0}}) {
        // The image stays configured, so white instead of 0x123456 shows that it was passed over.
        g_prnDrawSeams = prn;
        m_dc.Fill(kFbGrey);
        (void)DspScreenFillBackground(nullptr, 4, 5, 10, 6);
        EXPECT_EQ(Px(4, 5), kFbWhite);
    }
    // Puts the tile back into its DC, so the helper again holds the bitmap and the displaced
    // object as it did when built.
    tile.hOld = SelectObject(tile.hdc, hTile);
}

TEST_F(ScreenFillBackgroundTest, TheBoxPictureRepaintsWhatLiesOverTheArea)
{
    ctx->boxLeft = 2;
    ctx->boxTop = 6;
    // Differs from boxTop 6 on purpose: the border fill's top of 4 below tells which of the two
    // was used.
    ctx->inkTop = 4;
    ctx->boxWidth = 20;
    ctx->boxHeight = 8;
    page.borderRef = 0;
    // An area drawing with the area's border, in page view.
    m_view.wViewMode = kVwViewPage;
    g_dsp.pView = &m_view;
    ctx->mode = kDrawSingleArea;
    DSPBORDERREF ref{};
    ctx->areaBorder = &ref;
    // A column set with a border, for the column border the box picture keeps.
    DspListBuilder lists;
    DSPCOLSET set{};
    set.columnCount = 1;
    set.borderRef = lists.Add(kDspListBorderRefs, DSPBORDERREF{});
    lists.Add(kDspListColSets, set);
    DSPCOLUMN col{};
    col.number = 1;
    col.width = 30;
    lists.Add(kDspListColumns, col);
    // A cell with a falling diagonal, for the diagonals the box picture asks for.
    LINESTYLEREC diagonalStyle{};
    DSPTABLE table{};
    table.columnCount = 1;
    // The cell's border block names no style of its own, so the diagonal is expected with this
    // one.
    table.defaultStyle = &diagonalStyle;
    // Add returns the record's index. The state words carry the indices of the table, row and
    // cell, which are looked up in ctx->lists.
    ctx->state.word[kLsTable] = lists.Add(kDspListTables, table);
    DSPROW row{};
    row.cellCount = 1;
    row.heightPage = 10;
    ctx->state.word[kLsRow] = lists.Add(kDspListRows, row);
    CELLBORDERS block{};
    block.diagonals = kCbsFalling;
    DSPCELL cell{};
    cell.width = 20;
    cell.height = 0xFFFF;
    cell.rowSpan = 1;
    cell.borders = &block;
    ctx->state.word[kLsCell] = lists.Add(kDspListCells, cell);
    ctx->lists = &lists.lists;
    for (DSPLISTSLOT& s : ctx->slots)
        s.index = kDspSlotEmpty;
    BoxDrawnLines().clear();
    m_view.ops = RecVopTable();   // the diagonals are drawn through the view's operations
    RecVopReset();
    RefBorderFrameCalls().clear();
    DspRecordColumnBorder(&g_dspPictures.box, 1, 2, 20, 9, 0, 0x0200, 0);
    // Cleared after the column border is recorded, so that only calls made by the fill are
    // counted.
    RefBorderBoxCalls().clear();
    // The box picture is still zeroed, hence not valid. All three requests must be dropped without
    // drawing, not kept for a later fill.
    g_dspPictures.box.repaint = kDspRepaintBorder | kDspRepaintColumn | kDspRepaintDiagonals;
    (void)DspScreenFillBackground(ctx.get(), 4, 5, 10, 6);
    EXPECT_TRUE(RefBorderBoxCalls().empty()) << "an invalid box picture loses its bits";
    EXPECT_TRUE(RefBorderFrameCalls().empty());
    EXPECT_TRUE(BoxDrawnLines().empty()) << "no diagonals";
    EXPECT_EQ(g_dspPictures.box.repaint, 0);

    g_dspPictures.box.valid = 1;
    // The first fill cleared the bits, so they are requested again; only the valid mark differs
    // from the round before.
    g_dspPictures.box.repaint = kDspRepaintBorder | kDspRepaintColumn | kDspRepaintDiagonals;
    m_dc.Fill(kFbGrey);
    (void)DspScreenFillBackground(ctx.get(), 4, 5, 10, 6);
    ASSERT_EQ(RefBorderBoxCalls().size(), 1u);
    EXPECT_EQ(RefBorderBoxCalls()[0].topLeft.y, 4) << "the border fill from the line's ink top";
    EXPECT_EQ(RefBorderBoxCalls()[0].ref, &ref);
    RefBorderBoxCalls().clear();
    EXPECT_EQ(Px(4, 5), kFbWhite) << "over the paper";
    ASSERT_EQ(RefBorderFrameCalls().size(), 1u) << "the column border the picture kept";
    // The 2 is the top recorded with the column border, not the fill's top of 5.
    EXPECT_EQ(RefBorderFrameCalls()[0].topLeft.y, 2);
    EXPECT_EQ(RefBorderFrameCalls()[0].bottomRight.y, 10);
    EXPECT_EQ(RefBorderFrameCalls()[0].sides, 0x07u) << "left, right and the top its flags ask for";
    RefBorderFrameCalls().clear();
    ASSERT_EQ(BoxDrawnLines().size(), 1u) << "the cell's diagonal";
    EXPECT_EQ(BoxDrawnLines()[0].style, &diagonalStyle);
    BoxDrawnLines().clear();
    // One push and one pop: the draw state is saved and restored once around the diagonals.
    EXPECT_EQ(RecVopTakeOf({"PushDrawState", "PopDrawState"}), (std::vector<std::string>{"PushDrawState()", "PopDrawState()"}));
    EXPECT_EQ(Count("BoxDrawBehindArea"), 0u) << "the page itself, area kind 0";

    // An area of a page with a valid box picture: the boxes behind it first.
    EngSeamCallsClear();
    ctx->areaKind = kDrawAreaHeaderFooter;
    (void)DspScreenFillBackground(ctx.get(), 4, 5, 10, 6);
    EXPECT_EQ(EngSeamLastValue("BoxDrawBehindArea"), kDrawAreaHeaderFooter);
    EngSeamCallsClear();
    ctx->areaKind = kDrawAreaWatermark;
    (void)DspScreenFillBackground(ctx.get(), 4, 5, 10, 6);
    EXPECT_EQ(Count("BoxDrawBehindArea"), 0u) << "not behind a watermark";

    // A matched page picture is copied over the rectangle, not while it is on hold.
    g_dspPictures.box = DSPBOXPICTURE{};
    page.pageWidth = 48;
    page.pageHeightNormal = 40;
    page.pageHeightPage = 40;
    g_pDspPagePicture = new PAGEPICTURE{};
    g_dsp.pView = &m_view;   // the picture is made for the engine's view
    const int nPrepared = DspPagePicturePrepare(g_pDspPagePicture, ctx.get());
    // The view is taken away before the result is checked, because a failed ASSERT leaves the test
    // at once.
    g_dsp.pView = nullptr;
    ASSERT_EQ(nPrepared, 1);
    g_pDspPagePicture->dib->Fill(RGB(0, 0, 200));
    // Set by hand, so the two fills below differ only in the hold mark.
    g_pDspPagePicture->matched = 1;
    g_pDspPagePicture->hold = 1;
    m_dc.Fill(kFbGrey);
    (void)DspScreenFillBackground(ctx.get(), 4, 5, 10, 6);
    EXPECT_EQ(Px(4, 5), kFbWhite) << "on hold: only the paper";
    // The bitmap is not refilled here: the same pixel goes from white to the picture's blue, and
    // (3, 5) keeps the grey from before.
    g_pDspPagePicture->hold = 0;
    (void)DspScreenFillBackground(ctx.get(), 4, 5, 10, 6);
    EXPECT_EQ(Px(4, 5), 0x0000C8u) << "the picture's pixels";
    EXPECT_EQ(Px(3, 5), kFbGrey) << "outside the rectangle nothing";
    // Releases the picture allocated above and sets the global pointer to null, so the test does
    // not delete it itself.
    DspReleaseOffscreenDC();
    EXPECT_EQ(g_pDspPagePicture, nullptr);
}

}  // namespace
