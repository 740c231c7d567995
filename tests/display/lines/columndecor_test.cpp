// columndecor_test.cpp: the decorations below the columns of a column set on a page: each
// column's remainder, cleared in slices or filled with the borders, printing's column borders,
// a column that ended on an earlier page, and the notes at a column's bottom.
#include "display/lines/columndecor.h"

#include "boxes/seams.h"
#include "display/driver/pagetest.h"
#include "display/lines/columnborder.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dspline.h"
#include "display/lines/dspnoteentry.h"
#include "display/lines/dsppage.h"
#include "reference/borderdraw.h"
#include "display/dspstate.h"

namespace {

using Log = std::vector<std::string>;

// A set of two columns 3000 wide from 1000 on, from 1000 to 4500 (page view) on page 0, whose
// text ends at 2000 and 2500; the line closing it is line 0. Slices are 1000 high.
class DspColumnDecorTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        view.wViewMode = kVwViewPage;
        g_dsp.offscreenBand = 1000;
        g_appDisplaySettings.dwGuidelineFlags = 0;
        RefBorderFrameCalls().clear();
        RefBorderBoxCalls().clear();
        set.topPage = 1000;
        set.endPage = 4500;
        set.columnCount = 2;
        set.borderRef = kDspNoBorderRef;
        set.borderInset = 50;
        iSet = b.Add(kDspListColSets, set);
        for (int k = 0; k < 2; ++k) {
            DSPCOLUMN c{};
            c.left = WORD(1000 + 3000 * k);
            c.width = 3000;
            c.number = BYTE(k + 1);
            b.Add(kDspListColumns, c);
            DSPCOLGAP g{};
            g.bottomPage = WORD(2000 + 500 * k);
            b.Add(kDspListColGaps, g);
        }
        DSPLINE l{};
        l.kindFlags = kDlColumnSegmentLast | kDlTextAreaLast | kDlColSetLast;
        l.extraFlags = kDxColSetDecorated;
        b.Add(kDspListLines, l);
        ctx->state.word[kLsColSet] = iSet + 1;   // the state has passed the set's last line
        ctx->bodyTop = 500;
    }
    void TearDown() override
    {
        RefBorderFrameCalls().clear();
        RefBorderBoxCalls().clear();
        DspPageTest::TearDown();
    }
    DSPLINE& line() { return *b.At<DSPLINE>(kDspListLines, 0); }
    void Decorate()
    {
        RecVopReset();
        DspDrawColumnDecor(ctx.get(), &line());
    }
    static Log Lines() { return RecVopTakeOf({"BeginDisplayLine", "EndDisplayLine"}); }
    DSPCOLSET set{};
    DWORD iSet = 0;
};

TEST_F(DspColumnDecorTest, WithoutBordersTheRemaindersAreClearedInWholeSlicesFirst)
{
    Decorate();
    // Column 1 from the page's left edge, 2000 to 4500: 1000, 1000, 500; column 2 to the page's
    // width, 2500 to 4500: two whole slices.
    EXPECT_EQ(Lines(), (Log{"BeginDisplayLine(ctx, 0, 2000, 4000, 1000, 0, 0)", "EndDisplayLine(ctx)",
                            "BeginDisplayLine(ctx, 0, 3000, 4000, 1000, 0, 0)", "EndDisplayLine(ctx)",
                            "BeginDisplayLine(ctx, 0, 4000, 4000, 500, 0, 0)", "EndDisplayLine(ctx)",
                            "BeginDisplayLine(ctx, 4000, 2500, 6000, 1000, 0, 0)", "EndDisplayLine(ctx)",
                            "BeginDisplayLine(ctx, 4000, 3500, 6000, 1000, 0, 0)", "EndDisplayLine(ctx)"}));
    EXPECT_EQ(ctx->state.word[kLsColSet], iSet + 1) << "the state's words are put back";

    // Without an off-screen line the remainder is one piece.
    g_dsp.offscreenBand = 0xFFFF;
    Decorate();
    EXPECT_EQ(Lines().size(), 4u);
}

TEST_F(DspColumnDecorTest, WithThePageBorderTheRestOfTheSliceDivisionComesFirst)
{
    page().borderRef = b.Add(kDspListBorderRefs, DSPBORDERREF{});
    set.endPage = 5000;
    *b.At<DSPCOLSET>(kDspListColSets, iSet) = set;
    Decorate();
    // Column 1: 2000 to 5000 is three whole slices; column 2: 2500 to 5000 is 500, 1000, 1000.
    std::vector<LONG> tops;
    for (const REFBORDERBOXCALL& c : RefBorderBoxCalls())
        tops.push_back(c.topLeft.y);
    EXPECT_EQ(tops, (std::vector<LONG>{2000, 3000, 4000, 2500, 3000, 4000}));
    EXPECT_EQ(RefBorderBoxCalls()[3].bottomRight.y, 2999) << "the half slice first";
    EXPECT_EQ(Lines().size(), 12u) << "each slice begun and ended";
    EXPECT_TRUE(RefBorderFrameCalls().empty()) << "the set has no border";

    // A valid box picture that drew the page border's fill itself keeps its bit: no fill then.
    g_dspPictures.box.valid = 1;
    RefBorderBoxCalls().clear();
    RecVopReset();
    DspDrawColumnDecor(ctx.get(), &line());
    EXPECT_EQ(g_dspPictures.box.repaint, 0) << "the bits are cleared after each slice";
    EXPECT_TRUE(RefBorderBoxCalls().empty()) << "the picture kept the fill";
}

TEST_F(DspColumnDecorTest, TheSetsBorderIsRecordedInTheBoxPictureAndDrawnWithEachSlice)
{
    set.borderRef = b.Add(kDspListBorderRefs, DSPBORDERREF{});
    *b.At<DSPCOLSET>(kDspListColSets, iSet) = set;
    g_dsp.offscreenBand = 0xFFFF;
    Decorate();
    ASSERT_EQ(RefBorderFrameCalls().size(), 2u);
    // Column 1's border from its text's bottom, less the inset at the set's last line; the left
    // side and the gap side, the bottom for the last slice.
    EXPECT_EQ(RefBorderFrameCalls()[0].topLeft.y, 2000);
    EXPECT_EQ(RefBorderFrameCalls()[0].bottomRight.y, 4449);
    EXPECT_EQ(RefBorderFrameCalls()[0].sides, UINT(kCbdSideLeft | kCbdSideBottom | kCbdGap));
    EXPECT_EQ(RefBorderFrameCalls()[1].sides, UINT(kCbdSideLeft | kCbdSideRight | kCbdSideBottom)) << "the last column";

    g_dspPictures.box.valid = 1;
    RefBorderFrameCalls().clear();
    DspDrawColumnDecor(ctx.get(), &line());
    EXPECT_EQ(g_dspPictures.box.columnBorder[1], 2500) << "the last column border kept in the picture";
    EXPECT_EQ(g_dspPictures.box.columnBorderFlags[1], kCbdBottom);
    EXPECT_TRUE(RefBorderFrameCalls().empty()) << "the picture kept bit 0x04: it drew the border itself";
}

TEST_F(DspColumnDecorTest, PrintingDrawsTheColumnBordersOverTheWholeExtentOnly)
{
    view.wViewMode = 6;
    Decorate();
    EXPECT_TRUE(RefBorderFrameCalls().empty()) << "no border: nothing when printing";

    set.borderRef = b.Add(kDspListBorderRefs, DSPBORDERREF{});
    *b.At<DSPCOLSET>(kDspListColSets, iSet) = set;
    Decorate();
    ASSERT_EQ(RefBorderFrameCalls().size(), 2u);
    for (const REFBORDERFRAMECALL& c : RefBorderFrameCalls()) {
        EXPECT_EQ(c.topLeft.y, 1000) << "from the set's top";
        EXPECT_EQ(c.bottomRight.y, 4448) << "its end through the printing transform, one unit lower";
        EXPECT_EQ(c.sides & UINT(kCbdSideTop | kCbdSideBottom), UINT(kCbdSideTop | kCbdSideBottom));
    }
    EXPECT_TRUE(Lines().empty()) << "nothing is cleared when printing";
}

TEST_F(DspColumnDecorTest, AColumnThatEndedOnAnEarlierPageFillsTheWholeExtent)
{
    // The set began on page 0; this is page 1, where only column 2 goes on (its gap records for
    // pages 0 and 1 follow column 1's one).
    DSPCOLGAP g{};
    g.bottomPage = 1500;
    b.Add(kDspListColGaps, g);
    b.At<DSPCOLUMN>(kDspListColumns, 1)->lastPage = 1;
    line().page = 1;
    line().kindFlags = kDlColumnSegmentLast;
    ctx->state.word[kLsColSet] = iSet;
    g_dsp.offscreenBand = 0xFFFF;
    // Not the set's last line: the extent runs from bodyTop to extentHeight plus bodyTop.
    page().extentHeight = 4000;
    Decorate();
    EXPECT_EQ(Lines(), (Log{"BeginDisplayLine(ctx, 0, 500, 4000, 4000, 0, 0)", "EndDisplayLine(ctx)",
                            "BeginDisplayLine(ctx, 4000, 1500, 6000, 3000, 0, 0)", "EndDisplayLine(ctx)"}));
}

TEST_F(DspColumnDecorTest, NotesAtTheColumnBottomStandAboveTheExtentsEnd)
{
    page().pageFlags = kDpNotesAtBottom;
    DSPNOTEENTRY n{};
    n.height = 200;
    n.offset = 0;
    n.spaceAbove = 40;
    n.noteNumber = 3;
    b.Add(kDspListNotes, n);
    DSPCOLUMN& col = *b.At<DSPCOLUMN>(kDspListColumns, 0);
    col.noteCount = 1;
    col.noteDepth = 300;
    g_dsp.offscreenBand = 0xFFFF;
    ctx->state.word[kLsTextArea] = 0;
    ctx->state.word[kLsColSet] = iSet;
    RecVopReset();
    EngSeamCallsClear();
    const LONG top = DspDrawColumnNotes(ctx.get(), 0, 2000, 4000, 2500, 4500, 1100, 3900);
    EXPECT_EQ(top, 4500) << "the remainder is taken up to the extent's end";
    // The space above the notes (2000 to 4200) and above the note (4200, 40) are erased; the
    // separator is drawn into the note's space above; the note as a sub-document area.
    EXPECT_EQ(RecVopTakeOf({"FillBackground"}),
              (Log{"FillBackground(ctx, 0, 2000, 4000, 2200)", "FillBackground(ctx, 0, 4200, 4000, 40)"}));
    EXPECT_EQ(Seams("DspDrawTextItem"), (std::vector<LONG>{4200}));
    EXPECT_EQ(ctx->mode & kDrawColumnNotes, 0) << "the notes' mode is cleared again";

    // Notes at the column's text: from the given top, the answer below their depth.
    page().pageFlags = 0;
    EXPECT_EQ(DspDrawColumnNotes(ctx.get(), 0, 2000, 4000, 2500, 4500, 1100, 3900), 2300);
    col.noteCount = 0;
    EXPECT_EQ(DspDrawColumnNotes(ctx.get(), 0, 2000, 4000, 2500, 4500, 1100, 3900), 2000) << "no notes";
}

}  // namespace
