// textborder_test.cpp: a paragraph's border around a line: its sides by the line's flags, its
// reference, and the fill extent over the bordered stretch of lines.
#include "display/lines/textborder.h"

#include "boxes/seams.h"
#include "display/driver/pagetest.h"
#include "display/lines/dspborder.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplinedefs.h"
#include "reference/borderdraw.h"

namespace {

// Draws one paragraph border over a five-line page and checks the frame call it produces. The
// fixture builds the border reference, the border object and the lines, then Draw sends a fixed
// rectangle through the drawer and returns the single recorded call. The line flags choose the
// frame's sides, while the extra flags, also stored in the line list, mark where the bordered
// stretch opens and closes for the fill. The recorded calls and the mode flags are global, so both
// are cleared around each test.
class DspTextBorderTest : public DspPageTest {
protected:
    void SetUp() override
    {
        DspPageTest::SetUp();
        RefBorderFrameCalls().clear();
        view.wViewMode = kVwViewPage;
        b.Add(kDspListBorderRefs, DSPBORDERREF{});
        // The record points at the fixture's own fill, so a test that changes fill.bExtent changes
        // what the next draw sees.
        iRef = b.Add(kDspListBorderRefs, DSPBORDERREF{nullptr, &fill, 0});
        DSPLINEOBJ border{};
        border.borderRef = iRef;
        // The fill runs from 500 to 4500, apart from the 600 to 3599 of the drawn rectangle, so
        // the two cannot be mistaken for each other.
        border.left = 500;
        border.right = 4500;
        border.spaceAbove = 30;
        border.spaceBelow = 40;
        iBorder = b.Add(kDspListLineObjs, border);
        // Lines 0 to 4, 100 high from 1000 on (page view): the stretch opens at line 1 and
        // closes at line 3.
        const WORD flags[] = {0, kDxBorderFirst, 0, kDxBorderLast, 0};
        for (int i = 0; i < 5; ++i) {
            DSPLINE l{};
            l.extraFlags = flags[i];
            l.topPage = SHORT(1000 + 100 * i);
            l.heightPage = 100;
            // The normal tops lie 8000 below the page-view ones, so a fill measured from the wrong
            // field shows at once.
            l.topNormal = SHORT(9000 + 100 * i);
            b.Add(kDspListLines, l);
        }
        // The origin enters the fill's rows only; the frame's y of 1200 is passed on unchanged.
        ctx->pageOriginY = 5;
        ctx->boxLeft = 300;
        ctx->boxWidth = 5000;
    }
    void TearDown() override
    {
        RefBorderFrameCalls().clear();
        g_eng.dwModeFlags = 0;
        DspPageTest::TearDown();
    }
    REFBORDERFRAMECALL Draw(WORD lineFlags, WORD extraFlags)
    {
        RefBorderFrameCalls().clear();
        DspDrawTextBorder(ctx.get(), iBorder, 600, 1200, 3000, 100, lineFlags, extraFlags);
        EXPECT_EQ(RefBorderFrameCalls().size(), 1u);
        // EXPECT_EQ does not stop the test, so an empty list must not be indexed.
        return RefBorderFrameCalls().empty() ? REFBORDERFRAMECALL{} : RefBorderFrameCalls()[0];
    }
    BOXFILL fill{1, {0, 0, 0, 0}, 0};
    DWORD iRef = 0, iBorder = 0;
};

TEST_F(DspTextBorderTest, SidesAndEdgesFollowTheLinesFlags)
{
    struct ROW {
        const char* name;
        WORD lineFlags, extraFlags;
        DWORD modeFlags;
        UINT sides;
        LONG left, right;
    };
    // The sides add up from left 0x01, right 0x02, top 0x04, bottom 0x08 and continuation 0x10, so
    // a broken middle line gives 0x13. Edges are inclusive: 600 + 3000 - 1 is 3599, and the box's
    // right is 300 + 5000 - 1, or 5299.
    const ROW rows[] = {
        {"a middle line: left and right", 0, 0, 0, 0x03, 600, 3599},
        {"the first line: the top", kDxBorderFirst, 0, 0, 0x07, 600, 3599},
        {"the last line: the bottom", kDxBorderLast, 0, 0, 0x0B, 600, 3599},
        {"one line: the whole frame", kDxBorderFirst | kDxBorderLast, 0, 0, 0x0F, 600, 3599},
        {"broken by a page end: the continuation mark", kDxBorderBroken, 0, 0, 0x13, 600, 3599},
        {"the extra flags give no top or bottom", 0, kDxBorderFirst | kDxBorderLast, 0, 0x03, 600, 3599},
        {"no left by the line flags: the box's left", 0x4000, 0, 0, 0x02, 300, 3599},
        {"... or by the test mode", 0, 0, 0x40, 0x02, 300, 3599},
        {"no right: the box's right", 0, 0x0008, 0, 0x01, 600, 5299},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.dwModeFlags = r.modeFlags;
        const REFBORDERFRAMECALL call = Draw(r.lineFlags, r.extraFlags);
        EXPECT_EQ(call.sides, r.sides);
        EXPECT_EQ(call.mode1, 3u);
        EXPECT_EQ(call.mode2, 0u);
        EXPECT_EQ(call.topLeft.x, r.left);
        EXPECT_EQ(call.bottomRight.x, r.right);
        EXPECT_EQ(call.topLeft.y, 1200);
        EXPECT_EQ(call.bottomRight.y, 1299);
        EXPECT_EQ(call.ref, b.At<DSPBORDERREF>(kDspListBorderRefs, iRef));
        EXPECT_FALSE(call.hasFill) << "a fill that does not span the stretch";
    }
    ctx->flags = kDcBordersDrawn;
    RefBorderFrameCalls().clear();
    DspDrawTextBorder(ctx.get(), iBorder, 0, 0, 10, 10, 0, 0);
    EXPECT_TRUE(RefBorderFrameCalls().empty()) << "the page's borders are done";
    // Cleared so that the next draw can be stopped only by the absent border record.
    ctx->flags = 0;
    DspDrawTextBorder(ctx.get(), iBorder + 1, 0, 0, 10, 10, 0, 0);
    EXPECT_TRUE(RefBorderFrameCalls().empty()) << "no border record";
}

TEST_F(DspTextBorderTest, AFillOverTheStretchReachesFromItsFirstLineToItsLast)
{
    fill.bExtent = kBoxFillWholeStretch;
    struct ROW {
        const char* name;
        DWORD line;
        WORD lineExtra;     // the current line's extra flags, set for the row
        LONG top, bottom;
    };
    const ROW rows[] = {
        // Line 1 opens (top 1100 + 30 + 5), line 3 closes (1300 + 100 - 40 + 5).
        {"a middle line finds both ends", 2, 0, 1135, 1365},
        {"the opening line itself", 1, kDxBorderFirst, 1135, 1365},
        {"the closing line itself", 3, kDxBorderLast, 1135, 1365},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ctx->lineIndex = r.line;
        // The rectangle stays at y 1200 for every row, so the fill's rows must come from the line
        // list through lineIndex.
        const REFBORDERFRAMECALL call = Draw(0, r.lineExtra);
        ASSERT_TRUE(call.hasFill);
        EXPECT_EQ(call.fillTopLeft.x, 500);
        EXPECT_EQ(call.fillBottomRight.x, 4500);
        EXPECT_EQ(call.fillTopLeft.y, r.top);
        EXPECT_EQ(call.fillBottomRight.y, r.bottom);
    }
    // A page-end break closes the stretch at that line, with no space taken off.
    b.At<DSPLINE>(kDspListLines, 2)->extraFlags = kDxBorderBroken;
    ctx->lineIndex = 1;
    REFBORDERFRAMECALL call = Draw(0, kDxBorderFirst);
    EXPECT_EQ(call.fillBottomRight.y, 1305) << "line 2's bottom 1300 plus the origin";
    // ... and a line after the break starts a new stretch at the broken line.
    ctx->lineIndex = 3;
    call = Draw(0, kDxBorderLast);
    EXPECT_EQ(call.fillTopLeft.y, 1205) << "line 2's top, nothing added";

    // The fill still asks for the whole stretch; only the view mode differs from the draw before.
    view.wViewMode = 6;
    call = Draw(0, 0);
    EXPECT_FALSE(call.hasFill) << "no fill extent when printing";
}

}  // namespace
