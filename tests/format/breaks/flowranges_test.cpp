// flowranges_test.cpp: the ranges boxes take from a line, the free ranges around them, and the
// placement steps of a box (its vertical alignment, area of reference, frame offsets and whether
// it lies on the line).
#include "linetest.h"

#include "boxes/seams.h"
#include "format/breaks/boxplace.h"
#include "format/breaks/columns.h"
#include "format/handlers/columndef.h"
#include "format/breaks/flowranges.h"
#include "format/wrap.h"
#include "support/packedvalue.h"

#include <gtest/gtest.h>

namespace {

using FlowSpans = std::vector<std::pair<SHORT, SHORT>>;

FlowSpans FlowSpansOf(const std::vector<FMTFLOWRANGE>& v)
{
    FlowSpans r;
    for (const FMTFLOWRANGE& f : v)
        r.emplace_back(ValueOf(f.left), ValueOf(f.right));
    return r;
}

DSPBOX FlowBox(WORD x, WORD width, WORD y, WORD height, BYTE bWrap)
{
    DSPBOX b{};
    b.x = x;
    b.width = width;
    b.y = y;
    b.height = height;
    b.wrapKind = bWrap;
    return b;
}

class FlowRanges : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        FmtFlowRangeListInit(&m_taken);
    }
    void TearDown() override
    {
        DAMreset(&m_taken);
        LineTest::TearDown();
    }
    // The current page, id 4, whose range of list 16 is wCount entries from wFirst.
    DSPPAGE* PageWithBoxes(WORD wFirst, WORD wCount)
    {
        DSPPAGE* pPage = Page();
        pPage->pageId = 4;
        pPage->firstBox = wFirst;
        pPage->boxCount = wCount;
        return pPage;
    }
    DAMLIST m_taken{};
};

TEST(BoxAlign, TheAlignmentChoosesTheTopAndTheRangeHoldsIt)
{
    struct ROW { const char* name; BYTE bAlign; LONG lTop, lBottom, lSize, lWant; };
    const ROW rows[] = {
        {"centred: top + 500 - 100 + 1", 8, 0, 999, 200, 401},
        {"centred in a range further down", 8, 1000, 1999, 200, 1401},
        {"0 puts it at the bottom", 0, 0, 999, 200, 800},
        {"4 too", 4, 0, 999, 200, 800},
        {"12 too", 12, 0, 999, 200, 800},
        {"other bits than 0x1C are not alignment", 0x23, 0, 999, 200, 800},
        {"taller than the range: the top", 0, 100, 199, 300, 100},
        {"centred and taller: the top", 16, 100, 199, 400, 100},
        {"no height at the bottom: the bottom", 0, 0, 999, 0, 999},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(FmtBoxAlignOffset(r.bAlign, r.lTop, r.lBottom, r.lSize), r.lWant);
        EXPECT_EQ(FmtBoxVerticalAt(r.bAlign, FMTBOXAREA{0, r.lTop, 5000, r.lBottom}, r.lSize), r.lWant);
    }
}

TEST(BoxAlign, ContentSitsInItsFrameByItsAlignment)
{
    struct ROW { BYTE bAlign; LONG lX, lY; };
    const ROW rows[] = {{0x00, 0, 0}, {0x01, 0, 0}, {0x02, 50, 0}, {0x03, 100, 0}, {0x08, 0, 20}, {0x0C, 0, 40}, {0x06, 50, 40}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(int(r.bAlign));
        LONG x = -1;
        LONG y = -1;
        FmtBoxFrameOffsets(r.bAlign, 100, 40, &x, &y);
        EXPECT_EQ(x, r.lX);
        EXPECT_EQ(y, r.lY);
    }
}

TEST_F(FlowRanges, ABoxTakesFromTheFreeRangeByItsWrapKind)
{
    struct ROW { const char* name; DSPBOX box; SHORT left, right; int iEmpty; DWORD cTaken; };
    // The free range runs from 0 to 1000 and 100 to 200 down.
    const ROW rows[] = {
        {"kind 0 takes its own range", FlowBox(300, 200, 50, 100, 0), 0, 1000, 0, 1},
        {"kind 4 too", FlowBox(300, 200, 50, 100, 4), 0, 1000, 0, 1},
        {"kind 5 too", FlowBox(300, 200, 50, 100, 5), 0, 1000, 0, 1},
        {"kind 1 ends the range before it", FlowBox(300, 200, 50, 100, 1), 0, 299, 0, 0},
        {"kind 2 starts it after it", FlowBox(300, 200, 50, 100, 2), 500, 1000, 0, 0},
        {"kind 3 takes the line", FlowBox(300, 200, 50, 100, 3), 0, 0, 1, 0},
        {"kind 6 leaves it", FlowBox(300, 200, 50, 100, 6), 0, 1000, 0, 0},
        {"a box below the range changes nothing", FlowBox(300, 200, 201, 100, 3), 0, 1000, 0, 0},
        {"ending before a box at the left edge empties it", FlowBox(0, 200, 50, 100, 1), 0, 0, 1, 0},
        {"starting after a box at the right edge empties it", FlowBox(900, 101, 50, 100, 2), 1001, 1001, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DAMreset(&m_taken);
        FmtFlowRangeListInit(&m_taken);
        FMTFLOWRANGE free{0, 1000, 100, 200, 0};
        EXPECT_EQ(FmtRangeFromBox(r.box, &free, &m_taken), r.iEmpty);
        EXPECT_EQ(free.left, r.left);
        EXPECT_EQ(free.right, r.right);
        EXPECT_EQ(m_taken.cRecords, r.cTaken);
    }
}

TEST_F(FlowRanges, AFreeRangeIsCutAroundTheEntriesThatSpanIt)
{
    const FMTFLOWRANGE free{0, 1000, 100, 200, 0};
    std::vector<FMTFLOWRANGE> out;
    FmtSplitFreeRange(free, &m_taken, 0, &out);
    EXPECT_EQ(FlowSpansOf(out), (FlowSpans{{0, 1000}})) << "no entries: unchanged";

    ASSERT_EQ(FmtAddRange({700, 799, 0, 300, 0}, 0, &m_taken), 1);
    ASSERT_EQ(FmtAddRange({100, 150, 150, 300, 0}, 0, &m_taken), 1);   // misses the range's top
    ASSERT_EQ(FmtAddRange({300, 499, 100, 200, 0}, 0, &m_taken), 1);
    ASSERT_EQ(FmtAddRange({850, 900, 0, 300, 0}, 1, &m_taken), 1);     // has a kind byte
    ASSERT_EQ(FmtAddRange({1200, 1300, 0, 300, 0}, 0, &m_taken), 1);   // beside the range
    out.clear();
    FmtSplitFreeRange(free, &m_taken, 0, &out);
    EXPECT_EQ(FlowSpansOf(out), (FlowSpans{{0, 299}, {500, 699}, {800, 1000}}));
    for (const FMTFLOWRANGE& f : out) {
        EXPECT_EQ(ValueOf(f.top), 100);
        EXPECT_EQ(ValueOf(f.bottom), 200);
    }
}

TEST_F(FlowRanges, TheLinesFreeRangesComeFromThePagesBoxes)
{
    DSPPAGE* pPage = PageWithBoxes(1, 4);
    DAMLIST* pBoxes = List(kDspListBoxes);
    const DSPBOX boxes[] = {
        FlowBox(500, 100, 0, 1300, 3),       // before the page's range
        FlowBox(2000, 500, 900, 400, 0),     // taken: 2000-2499
        FlowBox(4000, 500, 900, 400, 0),     // in front of the text: no flow around it
        FlowBox(6000, 500, 900, 400, 0),     // on another page
        FlowBox(8000, 500, 900, 400, 1),     // ends the line before it
    };
    for (size_t i = 0; i < std::size(boxes); ++i) {
        DSPBOX b = boxes[i];
        b.pageId = i == 3 ? 5 : 4;
        b.flags = i == 2 ? kDbInFront : 0;
        *static_cast<DSPBOX*>(EngListSeek(pBoxes, DWORD(i))) = b;
    }
    std::vector<FMTFLOWRANGE> out;
    ASSERT_TRUE(FmtFlowRanges(300, 9899, 1000, 1199, &out));
    EXPECT_EQ(FlowSpansOf(out), (FlowSpans{{300, 1999}, {2500, 7999}}));
    ASSERT_TRUE(FmtFlowRanges(300, 9899, 1400, 1599, &out));
    EXPECT_EQ(FlowSpansOf(out), (FlowSpans{{300, 9899}})) << "below every box";
    pPage->firstBox = 0;
    ASSERT_TRUE(FmtFlowRanges(300, 9899, 1000, 1199, &out));
    EXPECT_TRUE(out.empty()) << "a box of kind 3 takes the whole line";
}

TEST_F(FlowRanges, TheAreaOfReferenceFollowsTheSubDocumentKind)
{
    DSPPAGE* pPage = Page();
    pPage->topLimit = 900;
    pPage->bottomLimit = 14000;
    pPage->bodyBottom = 13200;
    g_fmt.noteReserve = 600;
    struct ROW { const char* name; WORD wKind; LONG lTop, lBottom; };
    const ROW rows[] = {
        {"main text", 0, 900, 14000}, {"kind 7", 7, 900, 14000}, {"kind 11", 11, 900, 14000},
        {"footnote: the body less the notes", 1, 1200, 13200 - 600 - 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wContextKind = r.wKind;
        FMTBOXAREA a{};
        ASSERT_TRUE(FmtBoxRefArea(&a));
        EXPECT_EQ(a.left, 300);
        EXPECT_EQ(a.right, 10200 - 300 - 1);
        EXPECT_EQ(a.top, r.lTop);
        EXPECT_EQ(a.bottom, r.lBottom);
    }
    g_eng.doc.wContextKind = 0;
}

TEST_F(FlowRanges, ABoxLiesOnTheLineWhenItOverlapsItsDepth)
{
    struct ROW { const char* name; LONG lBoxTop; bool fFits, fAnchored, fCompleting; int iWant; };
    // The line runs from 1000 to the next line's top at 1200.
    const ROW rows[] = {
        {"below the next line", 1300, true, false, false, 0},
        {"below but not fitting its column", 1300, false, false, false, kFmtBoxOnLine},
        {"on the line", 1100, true, false, false, kFmtBoxOnLine},
        {"reaching above the line", 900, true, false, false, kFmtBoxAboveLine},
        {"on a page with anchored boxes", 1100, true, true, false, kFmtBoxAboveLine},
        {"above, while the page is completed", 900, true, true, true, kFmtBoxOnLine},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Page()->anchoredBoxes = r.fAnchored ? 1 : 0;
        EXPECT_EQ(FmtBoxOnLine(r.lBoxTop, 1000, 1200, r.fFits, r.fCompleting), r.iWant);
    }
    EXPECT_EQ(FmtBoxBeyondColumn(20000), 0) << "no columns and no table: never beyond";
}

TEST_F(FlowRanges, ACharacterBoxBeyondItsColumnHasNoRoomAndStays)
{
    // Two columns of 3000 with a gutter of 600 over the body from 1200: the first one's text
    // ends at 4200.
    g_fmt.pageBodyLeft = 1200;
    g_fmt.pageBodyRight = 9000;
    const BYTES def{0, 0, 0, 1, 0, 2, 1, 0xB8, 0x0B, 1, 0x58, 0x02, 1, 0xB8, 0x0B};
    FmtColumnDefApply(0, def.data(), UINT(def.size()));
    g_fmt.iColumn = 1;
    Page()->topLimit = 500;
    Page()->bottomLimit = 14000;
    g_fmt.vPos = 1000;
    g_fmt.lineRec.heightPage = 200;
    struct ROW { const char* name; BYTE bAnchor; LONG lLeft, lTop; int iWant; LONG lLeftAfter, lTopAfter; bool fChanged; };
    const ROW rows[] = {
        {"a character box beyond the column", kBoxAnchorChar, 5000, 500, kFmtBoxNoRoom, 5000, 500, false},
        // At the top of the line at 1000 (the page view's line top): three quarters of the line's
        // 200 down, below that baseline by its top alignment.
        {"a character box inside it goes onto its line", kBoxAnchorChar, 3000, 300, kFmtBoxOnLine, 3000, 1151, true},
        {"a page box beyond the column stands there", kBoxAnchorPage, 5000, 2000, 0, 5000, 2000, false},
        {"a paragraph box taller than its area", kBoxAnchorParagraph, 3000, 2000, kFmtBoxNoRoom, 3000, 2000, false},
        {"a paragraph box on the line", kBoxAnchorParagraph, 3000, 1100, kFmtBoxOnLine, 3000, 1100, false},
        {"a paragraph box reaching above the line", kBoxAnchorParagraph, 3000, 900, kFmtBoxAboveLine, 3000, 900, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXRECORD box{};
        box.bAttach = r.bAnchor;
        box.lLeft = r.lLeft;
        box.lRight = r.lLeft + 400;
        box.lTop = r.lTop;
        box.lBottom = r.lTop + (r.iWant == kFmtBoxNoRoom && r.bAnchor == kBoxAnchorParagraph ? 14000 : 300);
        bool fChanged = !r.fChanged;
        EXPECT_EQ(FmtPlaceBox(&box, &fChanged), r.iWant);
        EXPECT_EQ(box.lLeft, r.lLeftAfter);
        EXPECT_EQ(box.lTop, r.lTopAfter);
        EXPECT_EQ(fChanged, r.fChanged);
    }
}

TEST_F(FlowRanges, AParagraphBoxGoesBelowThePagesBoxesItWouldOverlap)
{
    DSPPAGE* pPage = Page();
    pPage->pageId = 2;
    pPage->firstBox = 0;
    pPage->boxCount = 5;
    pPage->topLimit = 500;
    pPage->bottomLimit = 14000;
    g_fmt.vPos = 1000;
    g_fmt.lineRec.heightPage = 200;
    BOXRECORD box{};
    box.bAttach = kBoxAnchorParagraph;
    box.lLeft = 2000;
    box.lRight = 3000;
    box.lTop = 2000;
    box.lBottom = 2500;
    struct ENTRY { DSPBOX b; BYTE bFlags; bool fSelf; };
    const ENTRY entries[] = {
        {FlowBox(2500, 1000, 1500, 1000, 0), 0, false},          // overlaps: bottom 2499
        {FlowBox(1000, 1500, 2400, 1000, 2), 0, false},          // overlaps next: bottom 3399
        {FlowBox(2500, 1000, 3000, 2000, 6), 0, false},          // text ignores it
        {FlowBox(2500, 1000, 3000, 2000, 0), kDbInFront, false}, // in front of the text
        {FlowBox(2000, 1000, 3000, 2000, 0), 0, true},           // the box itself
    };
    for (size_t i = 0; i < std::size(entries); ++i) {
        DSPBOX b = entries[i].b;
        b.pageId = 2;
        b.flags = entries[i].bFlags;
        if (entries[i].fSelf)
            box.iBoxNumber = DWORD(i);
        *static_cast<DSPBOX*>(EngListSeek(List(kDspListBoxes), DWORD(i))) = b;
    }
    bool fChanged = false;
    EXPECT_EQ(FmtPlaceBox(&box, &fChanged), 0) << "below the line now";
    EXPECT_TRUE(fChanged);
    EXPECT_EQ(box.lTop, 3400);
    EXPECT_EQ(box.lBottom, 3900);
    // In a table the box stays where it is.
    g_fmt.lTablePos = 0;
    box.lTop = 2000;
    box.lBottom = 2500;
    EXPECT_EQ(FmtBoxTextFit(&box), 0);
    EXPECT_EQ(box.lTop, 2000);
    g_fmt.lTablePos = kFmtTablePosUnset;
}

TEST(WrapLimits, ARectangleTakesItsPartOfTheLinesArea)
{
    ENGRECT rc{};
    FmtWrapLimits(ENGRECT{150, 120, 180, 300}, ENGRECT{100, 100, 200, 200}, &rc);
    EXPECT_EQ(rc.left, 150);
    EXPECT_EQ(rc.top, 120);
    EXPECT_EQ(rc.right, 180);
    EXPECT_EQ(rc.bottom, 200);
    FmtWrapLimits(ENGRECT{50, 50, 250, 150}, ENGRECT{100, 100, 200, 200}, &rc);
    EXPECT_EQ(rc.left, 100);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(rc.right, 200);
    EXPECT_EQ(rc.bottom, 150);
}

}  // namespace

// The page's box entries are walked on the current page only, each mode leaving out what it
// should; a page without a box that text flows around has no flow boxes.
TEST_F(FlowRanges, TheNextFlowBoxStandsOnThePageAndMeetsTheMode)
{
    DSPPAGE* pPage = PageWithBoxes(1, 4);
    DAMLIST* pBoxes = List(kDspListBoxes);
    const struct {
        WORD wPage;
        BYTE bFlags;
        BYTE bWrap;
    } entries[] = {
        {4, 0, 0},                   // 0: before the page's range
        {5, 0, 0},                   // 1: another page
        {4, kDbInFront, 0},          // 2: in front of the text
        {4, 0, kDbWrapNone},         // 3: text ignores it
        {4, kDbFlowThrough, 1},      // 4: flowed through
        {4, 0, 2},                   // 5: past the page's range
    };
    for (size_t i = 0; i < std::size(entries); ++i) {
        DSPBOX b = FlowBox(100, 100, 100, 100, entries[i].bWrap);
        b.pageId = entries[i].wPage;
        b.flags = entries[i].bFlags;
        *static_cast<DSPBOX*>(EngListSeek(pBoxes, DWORD(i))) = b;
    }
    EXPECT_EQ(FmtNextFlowBox(1, 5, kFmtFlowAnyBox), 2u);
    EXPECT_EQ(FmtNextFlowBox(3, 5, kFmtFlowAnyBox), 3u);
    EXPECT_EQ(FmtNextFlowBox(1, 5, kFmtFlowAroundOnly), kFmtNoFlowBox);
    EXPECT_EQ(FmtNextFlowBox(1, 6, kFmtFlowAroundOnly), 5u);
    EXPECT_EQ(FmtNextFlowBox(0, 99, kFmtFlowAroundOnly), 0u) << "the list's end bounds the walk";
    EXPECT_EQ(FmtNextFlowBox(6, 99, kFmtFlowAnyBox), kFmtNoFlowBox);
    EXPECT_EQ(FmtPageHasFlowBoxes(), 0) << "none of the page's four lets text flow around it";
    pPage->boxCount = 5;
    EXPECT_NE(FmtPageHasFlowBoxes(), 0);
    pPage->boxCount = 0;
    EXPECT_EQ(FmtPageHasFlowBoxes(), 0);
}

// The room of a line beside the boxes of its page, one box a row (page 1200 to 9000, the line
// 1000 to 1199 down): which side the line takes by the box's text flow, what counts as beside it,
// and where a line with no room may go on.
TEST_F(FlowRanges, ALineTakesTheRoomItsBoxesLeaveIt)
{
    struct ROW {
        const char* name;
        DSPBOX box;
        BYTE bFlags;
        WORD wKind;
        int iFits;
        LONG lLeft, lRight, lBelow;
    } rows[] = {
        {"larger side: the left", FlowBox(6000, 2000, 900, 400, 0), 0, 0x02DF, 1, 1200, 5999, 0},
        {"larger side: the right", FlowBox(2000, 2000, 900, 400, 0), 0, 0x02DF, 1, 4000, 9000, 0},
        {"before the box", FlowBox(2000, 2000, 900, 400, 1), 0, 0x02DF, 1, 1200, 1999, 0},
        {"after the box", FlowBox(6000, 2000, 900, 400, 2), 0, 0x02DF, 1, 8000, 9000, 0},
        {"both sides: the left one first", FlowBox(2000, 2000, 900, 400, 5), 0, 0x02DF, 1, 1200, 1999, 0},
        {"columnar too", FlowBox(2000, 2000, 900, 400, 4), 0, 0x02DF, 1, 1200, 1999, 0},
        {"neither side: below the box", FlowBox(2000, 2000, 900, 400, 3), 0, 0x02DF, 0, 1200, 9000, 1300},
        {"before a box at the left edge: below it", FlowBox(1000, 2000, 900, 400, 1), 0, 0x02DF, 0, 1200, 9000, 1300},
        {"a side narrower than half an inch is no room", FlowBox(1600, 7000, 900, 400, 1), 0, 0x02DF, 0, 1200, 9000, 1300},
        {"reaching into the line's top", FlowBox(6000, 2000, 500, 501, 1), 0, 0x02DF, 1, 1200, 5999, 0},
        {"reaching into the line's bottom", FlowBox(6000, 2000, 1199, 300, 1), 0, 0x02DF, 1, 1200, 5999, 0},
        {"ending above the line", FlowBox(6000, 2000, 500, 500, 1), 0, 0x02DF, 1, 1200, 9000, 0},
        {"starting below it", FlowBox(6000, 2000, 1200, 300, 1), 0, 0x02DF, 1, 1200, 9000, 0},
        {"no wrap", FlowBox(2000, 2000, 900, 400, 6), 0, 0x02DF, 1, 1200, 9000, 0},
        {"in front of the text", FlowBox(2000, 2000, 900, 400, 3), kDbInFront, 0x02DF, 1, 1200, 9000, 0},
        {"flowed through", FlowBox(2000, 2000, 900, 400, 3), kDbFlowThrough, 0x02DF, 1, 1200, 9000, 0},
        {"a character box stands in its line", FlowBox(2000, 2000, 900, 400, 3), 0, kDbSkipKind, 1, 1200, 9000, 0},
    };
    PageWithBoxes(0, 1);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DSPBOX b = r.box;
        b.pageId = 4;
        b.flags = r.bFlags;
        b.kind = r.wKind;
        *static_cast<DSPBOX*>(EngListSeek(List(kDspListBoxes), 0)) = b;
        LONG lLeft = 0, lRight = 0, lBelow = 0;
        EXPECT_EQ(FmtLineRoomBesideBoxes(1200, 9000, 1000, 200, &lLeft, &lRight, &lBelow), r.iFits);
        if (r.iFits != 0) {
            EXPECT_EQ(lLeft, r.lLeft);
            EXPECT_EQ(lRight, r.lRight);
        } else {
            EXPECT_EQ(lBelow, r.lBelow) << "the line goes on below the box";
        }
    }
}

// Two boxes beside one line: the room is what both leave free; the larger side is the widest of
// the ranges between them; with no room the line goes on below the box that ends first.
TEST_F(FlowRanges, ALineBesideTwoBoxesTakesWhatBothLeaveFree)
{
    PageWithBoxes(0, 2);
    const auto place = [this](const DSPBOX& a, const DSPBOX& b) {
        DSPBOX boxes[] = {a, b};
        for (DWORD i = 0; i < 2; ++i) {
            boxes[i].pageId = 4;
            boxes[i].kind = 0x01DF;
            *static_cast<DSPBOX*>(EngListSeek(List(kDspListBoxes), i)) = boxes[i];
        }
    };
    LONG lLeft = 0, lRight = 0, lBelow = 0;
    // 1200-2999 free, 3000-3999 taken, 4000-6999 free, 7000-7999 taken, 8000-9000 free.
    place(FlowBox(3000, 1000, 800, 600, 0), FlowBox(7000, 1000, 1100, 600, 0));
    ASSERT_EQ(FmtLineRoomBesideBoxes(1200, 9000, 1000, 200, &lLeft, &lRight, &lBelow), 1);
    EXPECT_EQ(lLeft, 4000);
    EXPECT_EQ(lRight, 6999);
    // Both sides of each: the leftmost range.
    place(FlowBox(3000, 1000, 800, 600, 5), FlowBox(7000, 1000, 1100, 600, 5));
    ASSERT_EQ(FmtLineRoomBesideBoxes(1200, 9000, 1000, 200, &lLeft, &lRight, &lBelow), 1);
    EXPECT_EQ(lLeft, 1200);
    EXPECT_EQ(lRight, 2999);
    // Neither side of the first (ending at 1399), before the second (ending at 1699).
    place(FlowBox(3000, 1000, 800, 600, 3), FlowBox(7000, 1000, 1100, 600, 1));
    EXPECT_EQ(FmtLineRoomBesideBoxes(1200, 9000, 1000, 200, &lLeft, &lRight, &lBelow), 0);
    EXPECT_EQ(lBelow, 1400);
}

// A page entry changes the room of the lines beside it when either its old or its new form lets
// text flow around it and they differ where the room comes from.
TEST_F(FlowRanges, AnEntryChangesTheFlowWhenItsPlaceOrWrapChanges)
{
    DSPBOX was = FlowBox(2000, 2000, 900, 400, 0);
    was.kind = 0x02DF;
    const auto with = [&was](auto change) {
        DSPBOX b = was;
        change(b);
        return b;
    };
    EXPECT_TRUE(FmtFlowChangedBy(nullptr, was)) << "a new box";
    EXPECT_FALSE(FmtFlowChangedBy(&was, was)) << "placed again where it stood";
    EXPECT_TRUE(FmtFlowChangedBy(&was, with([](DSPBOX& b) { b.y = 1200; }))) << "moved down";
    EXPECT_TRUE(FmtFlowChangedBy(&was, with([](DSPBOX& b) { b.width = 100; }))) << "sized";
    EXPECT_TRUE(FmtFlowChangedBy(&was, with([](DSPBOX& b) { b.wrapKind = 2; }))) << "another text flow";
    EXPECT_TRUE(FmtFlowChangedBy(&was, with([](DSPBOX& b) { b.wrapKind = kDbWrapNone; }))) << "no wrap now";
    EXPECT_TRUE(FmtFlowChangedBy(&was, with([](DSPBOX& b) { b.flags = kDbInFront; }))) << "in front now";
    DSPBOX none = with([](DSPBOX& b) { b.wrapKind = kDbWrapNone; });
    EXPECT_FALSE(FmtFlowChangedBy(&none, with([](DSPBOX& b) { b.wrapKind = kDbWrapNone; b.y = 5000; })))
        << "a box no text flows around moves nothing";
    EXPECT_FALSE(FmtFlowChangedBy(nullptr, none));
    DSPBOX gap{};
    gap.pageId = 0xFFFF;
    gap.kind = kDbSkipKind;
    EXPECT_TRUE(FmtFlowChangedBy(&gap, was)) << "an entry the list grew by stands on no page";
}

// A box is kept inside its area of reference; one larger than the area keeps to its left and top.
TEST(BoxAlign, ABoxIsKeptInsideItsArea)
{
    const FMTBOXAREA area{1000, 2000, 4999, 8999};
    const struct {
        const char* name;
        LONG lLeft, lTop, lWidth, lHeight;
        LONG lWantLeft, lWantTop;
    } rows[] = {
        {"inside: kept", 1500, 3000, 999, 999, 1500, 3000},
        {"past the right and bottom", 4500, 8500, 999, 999, 4000, 8000},
        {"before the left and top", 0, 0, 999, 999, 1000, 2000},
        {"larger than the area", 3000, 3000, 9999, 9999, 1000, 2000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        LONG lLeft = r.lLeft, lTop = r.lTop;
        FmtBoxClampToArea(area, r.lWidth, r.lHeight, &lLeft, &lTop);
        EXPECT_EQ(lLeft, r.lWantLeft);
        EXPECT_EQ(lTop, r.lWantTop);
    }
}

namespace {

// A paragraph box exactly as tall as its area fits; one unit taller has no room. Both ends of
// the area and of the box lie inside them.
TEST_F(FlowRanges, AParagraphBoxFitsItsAreaToTheLastUnit)
{
    Page()->topLimit = 500;
    Page()->bottomLimit = 14000;
    g_fmt.vPos = 1000;
    g_fmt.lineRec.heightPage = 200;
    for (const LONG lSpan : {13500L, 13501L}) {
        SCOPED_TRACE(lSpan);
        BOXRECORD box{};
        box.bAttach = kBoxAnchorParagraph;
        box.lLeft = 3000;
        box.lRight = 3400;
        box.lTop = 500;
        box.lBottom = 500 + lSpan;
        bool fChanged = false;
        EXPECT_EQ(FmtPlaceBox(&box, &fChanged) & kFmtBoxNoRoom, lSpan == 13500 ? 0 : kFmtBoxNoRoom);
    }
}

}  // namespace
