// Tests of DspInvertTextRange over display lists built by hand: the rectangles and kinds that view
// operation 32 receives, merging, pages, the band, blocks and turned cell text.
#include "display/screen/invert.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsptables.h"
#include "engine/linestaterec.h"
#include "format/handlers/justify.h"
#include "format/pageseams.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Two pages: page 0 at 0 holds lines 0 to 2 (tops 100, 300, 500), page 1 at 20000 holds lines 3
// and 4 (tops 100, 300); every line is 200 high, from x 1000 and 5000 wide. In page view the tops
// are 10 lower and the pages 30000 apart.
class InvertRangeTest : public RecordingViewOpsTest {
protected:
    void SetUp() override
    {
        RecordingViewOpsTest::SetUp();
        EngSeamCallsClear();
        for (UINT i : {kDspListLines, kDspListPages, kDspListCells, kDspListSegments})
            ASSERT_TRUE(DAMinit(&m_lists.list[i], DspListRecordSize(i), DspListRecordSize(i) * 16));
        AddPage(0, 0, 3);
        AddPage(20000, 3, 2);
        const SHORT tops[] = {100, 300, 500, 100, 300};
        for (DWORD i = 0; i < 5; ++i)
            AddLine(i < 3 ? 0 : 1, tops[i]);
        m_view.ops = RecVopTable();
        m_view.wViewMode = kVwViewDraft;
        m_pOldView = g_dsp.pView;
        m_pOldLists = g_dsp.pDspLists;
        g_dsp.pView = &m_view;
        g_dsp.pDspLists = &m_lists;
    }
    void TearDown() override
    {
        g_dsp.pView = m_pOldView;
        g_dsp.pDspLists = m_pOldLists;
        g_dsp.fHighlightSuppress = 0;
        for (DAMLIST& l : m_lists.list)
            DAMreset(&l);
        EngSeamCallsClear();
        RecordingViewOpsTest::TearDown();
    }
    void AddPage(DWORD absTop, DWORD firstLine, DWORD count)
    {
        DSPPAGE p{};
        p.absTopNormal = absTop;
        p.absTopPage = absTop * 3 / 2;
        p.firstLine = firstLine;
        p.lineCount = count;
        ASSERT_NE(DAMadd(&m_lists.list[kDspListPages], &p), nullptr);
    }
    void AddLine(DWORD page, SHORT top, WORD kindFlags = 0)
    {
        DSPLINE l{};
        l.page = page;
        l.topNormal = top;
        l.topPage = static_cast<SHORT>(top + 10);
        l.heightNormal = 200;
        l.heightPage = 200;
        l.left = 1000;
        l.width = 5000;
        l.kindFlags = kindFlags;
        ASSERT_NE(DAMadd(&m_lists.list[kDspListLines], &l), nullptr);
    }
    DSPLINE* Line(DWORD i) { return static_cast<DSPLINE*>(DAMlock(&m_lists.list[kDspListLines], i)); }

    DSPLISTS m_lists{};
    VIEWSTATE m_view{};
    VIEWSTATE* m_pOldView = nullptr;
    DSPLISTS* m_pOldLists = nullptr;
};

using LOG = std::vector<std::string>;

TEST_F(InvertRangeTest, RectanglesMergeAndCarryTheirKinds)
{
    const struct {
        const char* name;
        LONG x1;
        DWORD line1;
        LONG x2;
        DWORD line2;
        BOOL fBlock;
        LOG log;
    } rows[] = {
        {"inside one line", 2000, 1, 3000, 1, FALSE,
         {"SetPageOrigin(0, 0)", "InvertRect(2000, 300, 1000, 200, 4, 7)"}},
        {"inside one line, ends given backwards", 3000, 1, 2000, 1, FALSE,
         {"SetPageOrigin(0, 0)", "InvertRect(2000, 300, 1000, 200, 4, 7)"}},
        {"three full lines are one rectangle", 0, 0, 99999, 2, FALSE,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 100, 5000, 600, 4, 6)"}},
        {"the end line given first", 99999, 2, 0, 0, FALSE,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 100, 5000, 600, 4, 6)"}},
        {"a start inside its line is flushed when the next line differs", 2000, 0, 99999, 2, FALSE,
         {"SetPageOrigin(0, 0)", "InvertRect(2000, 100, 4000, 200, 4, 8)", "InvertRect(1000, 300, 5000, 400, 4, 6)"}},
        {"an end inside its line", 0, 0, 4000, 2, FALSE,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 100, 5000, 400, 4, 8)", "InvertRect(1000, 500, 3000, 200, 4, 6)"}},
        {"a block clips every line and still merges", 3000, 0, 2000, 2, TRUE,
         {"SetPageOrigin(0, 0)", "InvertRect(2000, 100, 1000, 600, 4, 6)"}},
        {"a new page flushes with kind 9 and sets its origin", 0, 1, 99999, 4, FALSE,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 300, 5000, 400, 0, 9)", "SetPageOrigin(0, 20000)",
          "InvertRect(1000, 100, 5000, 400, 4, 6)"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecVopReset();
        DspInvertTextRange(r.x1, r.line1, r.x2, r.line2, r.fBlock, 0, 100000, 0, 10, FALSE, 4);
        EXPECT_EQ(RecVopLog(), r.log);
    }
}

// A body line spans the page from its left edge; its text starts at the left margin. The lines
// after the start are inverted from there, not over the margin, and an end standing at a line's
// text start inverts nothing of that line.
TEST_F(InvertRangeTest, LinesAreInvertedFromWhereTheirTextStarts)
{
    for (DWORD i = 0; i < 3; ++i) {
        Line(i)->left = 0;
        Line(i)->width = 6000;
        Line(i)->firstX = 1000;
    }
    Line(1)->firstX = 1500;   // an indented line
    const struct {
        const char* name;
        LONG x1, x2;
        LOG log;
    } rows[] = {
        {"from inside the first line to the text start of the third", 2000, 1000,
         {"SetPageOrigin(0, 0)", "InvertRect(2000, 100, 4000, 200, 4, 8)",
          "InvertRect(1500, 300, 4500, 200, 4, 6)"}},
        {"to inside the third line", 2000, 3000,
         {"SetPageOrigin(0, 0)", "InvertRect(2000, 100, 4000, 200, 4, 8)",
          "InvertRect(1500, 300, 4500, 200, 4, 8)", "InvertRect(1000, 500, 2000, 200, 4, 6)"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecVopReset();
        DspInvertTextRange(r.x1, 0, r.x2, 2, FALSE, 0, 100000, 0, 10, FALSE, 4);
        EXPECT_EQ(RecVopLog(), r.log);
    }
}

// A body line's record runs to the page's right edge; its text stops at the right margin (the
// right edge of its own text). A line's band ends there, and a centred line's band starts where
// its centred text does.
TEST_F(InvertRangeTest, LinesAreInvertedUpToTheRightOfTheirText)
{
    for (DWORD i = 0; i < 3; ++i) {
        Line(i)->left = 0;
        Line(i)->width = 6000;
        Line(i)->firstX = 1000;
        Line(i)->innerRight = 5000;
    }
    Line(1)->firstX = 2500;   // a centred line
    const struct {
        const char* name;
        LONG x1;
        DWORD line1;
        LONG x2;
        DWORD line2;
        LOG log;
    } rows[] = {
        {"three lines from the first one's start", 1000, 0, 99999, 2,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 100, 4000, 200, 4, 8)",
          "InvertRect(2500, 300, 2500, 200, 4, 8)", "InvertRect(1000, 500, 4000, 200, 4, 6)"}},
        {"the centred line from its text start to inside the next", 2500, 1, 3000, 2,
         {"SetPageOrigin(0, 0)", "InvertRect(2500, 300, 2500, 200, 4, 8)",
          "InvertRect(1000, 500, 2000, 200, 4, 6)"}},
        {"an end past the text's right edge stops at it", 1000, 2, 5800, 2,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 500, 4000, 200, 4, 7)"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecVopReset();
        DspInvertTextRange(r.x1, r.line1, r.x2, r.line2, FALSE, 0, 100000, 0, 10, FALSE, 4);
        EXPECT_EQ(RecVopLog(), r.log);
    }
}

// A centred line keeps its first x at the margin; its text stands right of it by the offset of
// its first segment record, found by counting the segments of the page's lines before it from the
// page's running count. The band starts where the text stands.
TEST_F(InvertRangeTest, AnAlignedLineIsInvertedFromItsTextsOffset)
{
    const struct {
        BYTE justification;
        WORD endExtra;
    } segs[] = {{kFmtJustLeft, 0}, {kFmtJustLeft, 0}, {kFmtJustLeft, 900}, {kFmtJustCenter, 1500}};
    for (const auto& g : segs) {
        DSPSEGMENT seg{};
        seg.justification = g.justification;
        seg.endExtra = g.endExtra;
        ASSERT_NE(DAMadd(&m_lists.list[kDspListSegments], &seg), nullptr);
    }
    static_cast<DSPPAGE*>(DAMlock(&m_lists.list[kDspListPages], 0))->startState.word[kLsSegment] = 1;
    for (DWORD i = 0; i < 3; ++i) {
        Line(i)->left = 0;
        Line(i)->width = 6000;
        Line(i)->firstX = 1000;
        Line(i)->innerRight = 5000;
        Line(i)->kindFlags |= kDlHasSegments;
        Line(i)->segmentCount = 1;
    }
    Line(0)->segmentCount = 2;   // line 1's segment is the page's fourth: the centred one
    const struct {
        const char* name;
        LONG x1, x2;
        LOG log;
    } rows[] = {
        {"the centred line between two left-aligned ones", 1000, 99999,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 100, 4000, 200, 4, 8)",
          "InvertRect(2500, 300, 2500, 200, 4, 8)", "InvertRect(1000, 500, 4000, 200, 4, 6)"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecVopReset();
        DspInvertTextRange(r.x1, 0, r.x2, 2, FALSE, 0, 100000, 0, 10, FALSE, 4);
        EXPECT_EQ(RecVopLog(), r.log);
    }
    // A left-aligned segment with room at its end does not move the line's text.
    Line(0)->segmentCount = 1;
    RecVopReset();
    DspInvertTextRange(1000, 1, 99999, 1, FALSE, 0, 100000, 0, 10, FALSE, 4);
    EXPECT_EQ(RecVopLog(), (LOG{"SetPageOrigin(0, 0)", "InvertRect(1000, 300, 4000, 200, 4, 7)"}));
}

TEST_F(InvertRangeTest, TheBandDecidesWhatIsInvertedAndWhereTheWalkEnds)
{
    const struct {
        const char* name;
        LONG top, height;
        DWORD iPageLimit;
        LOG log;
    } rows[] = {
        {"a page below the band beyond the page limit ends the walk", 0, 10000, 0,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 300, 5000, 400, 0, 9)"}},
        {"within the page limit the page is walked but its lines lie outside the band", 0, 10000, 1,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 300, 5000, 400, 0, 9)", "SetPageOrigin(0, 20000)"}},
        {"lines above the band are walked but not inverted", 520, 100000, 10,
         {"SetPageOrigin(0, 0)", "InvertRect(1000, 500, 5000, 200, 0, 9)", "SetPageOrigin(0, 20000)",
          "InvertRect(1000, 100, 5000, 400, 4, 6)"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecVopReset();
        DspInvertTextRange(0, 1, 99999, 4, FALSE, r.top, r.height, 0, r.iPageLimit, FALSE, 4);
        EXPECT_EQ(RecVopLog(), r.log);
    }
}

TEST_F(InvertRangeTest, AWalkThatStopsEarlyFlushesWithKindZero)
{
    // The end line lies past the list: the walk stops after line 4.
    DspInvertTextRange(0, 3, 99999, 9, FALSE, 0, 100000, 0, 10, FALSE, 4);
    EXPECT_EQ(RecVopLog(), (LOG{"SetPageOrigin(0, 20000)", "InvertRect(1000, 100, 5000, 400, 4, 0)"}));
}

TEST_F(InvertRangeTest, SkippedPagesOriginAndSuppression)
{
    DspInvertTextRange(0, 0, 99999, 4, FALSE, 0, 100000, 1, 10, FALSE, 4);
    EXPECT_EQ(RecVopLog(), (LOG{"SetPageOrigin(0, 20000)", "InvertRect(1000, 100, 5000, 400, 4, 6)"}))
        << "the lines of page 0 come before the first page";
    RecVopReset();
    DspInvertTextRange(0, 3, 99999, 4, FALSE, 0, 100000, 0, 10, TRUE, 4);
    EXPECT_EQ(RecVopLog(), (LOG{"InvertRect(1000, 100, 5000, 400, 4, 6)"})) << "skip origin";
    RecVopReset();
    g_dsp.fHighlightSuppress = 1;
    DspInvertTextRange(0, 0, 99999, 4, FALSE, 0, 100000, 0, 10, FALSE, 4);
    g_dsp.fHighlightSuppress = 0;
    DspInvertTextRange(2000, 1, 2000, 1, FALSE, 0, 100000, 0, 10, FALSE, 4);
    EXPECT_TRUE(RecVopLog().empty()) << "suppressed, then both ends in one place";
}

TEST_F(InvertRangeTest, PageViewUsesItsMeasuresAndTheCentringOffset)
{
    m_view.wViewMode = kVwViewPage;
    // The first page, centred: its lines reach 710 below its top, its body 810.
    auto* pPage = static_cast<DSPPAGE*>(DAMlock(&m_lists.list[kDspListPages], 0));
    ASSERT_NE(pPage, nullptr);
    pPage->pageFlags2 |= kDp2Centred;
    pPage->bodyBottom = 810;
    ASSERT_EQ(FmtCenterOffset(*pPage), 50);
    DspInvertTextRange(0, 0, 99999, 1, FALSE, 0, 100000, 0, 10, FALSE, 4);
    EXPECT_EQ(RecVopLog(), (LOG{"SetPageOrigin(0, 0)", "InvertRect(1000, 160, 5000, 400, 4, 6)"}));
    RecVopReset();
    g_eng.doc.wContextKind = kDspInvertNoteState;
    DspInvertTextRange(0, 0, 99999, 1, FALSE, 0, 100000, 0, 10, FALSE, 4);
    g_eng.doc.wContextKind = 0;
    EXPECT_EQ(RecVopLog(), (LOG{"SetPageOrigin(0, 0)", "InvertRect(1000, 110, 5000, 400, 4, 6)"}))
        << "no centring while a note is edited";
}

TEST_F(InvertRangeTest, TurnedCellWidthFollowsTheAngle)
{
    const struct {
        const char* name;
        int nAngle;
        LONG lIndent;
        LONG cx;
    } rows[] = {
        {"30 degrees: width over the cosine", 300, 0, 1154},
        {"30 degrees less the indent", 300, 100, 1054},
        {"60 degrees: height over the sine", 600, 0, 2309},
        {"330 degrees works as 30", 3300, 0, 1154},
        {"180 degrees: the divisor is 0, the line keeps its width", 1800, 0, 777},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DspTurnedLineWidth(1000, 2000, r.nAngle, r.lIndent, 777), r.cx);
    }
}

TEST_F(InvertRangeTest, ALineInATurnedCellGoesToTheCellsInversion)
{
    Line(1)->kindFlags = kDlTableLine;
    DSPCELL cell{};
    cell.left = 1000;
    cell.right = 2000;
    cell.topNormal = 300;
    cell.bottomNormal = 2300;
    cell.firstLine = 1;
    cell.lineCount = 1;
    cell.skewFlags = kDceRotated;
    cell.rotationAngle = 1800;
    ASSERT_NE(DAMadd(&m_lists.list[kDspListCells], &cell), nullptr);
    DspInvertTextRange(0, 0, 99999, 2, FALSE, 0, 100000, 0, 10, FALSE, 4);
    // Turned by 180 degrees the line keeps its own width and runs leftwards from the cell's far corner.
    EXPECT_EQ(RecVopLog(), (LOG{"SetPageOrigin(0, 0)", "InvertRect(1000, 100, 5000, 200, 4, 8)",
                                "InvertQuad([(2000, 500), (-3000, 500), (-3000, 300), (2000, 300)])",
                                "InvertRect(1000, 500, 5000, 200, 4, 6)"}));
}

}  // namespace
