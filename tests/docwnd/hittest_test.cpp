// hittest_test.cpp: the hit list of a window point over display lists built directly: text,
// boxes and graphics lines, page areas, the clamped x, the line search and its lower-part mark,
// the line margins, the 25-record limit and the rotated-cell mapping.
#include "core/appstate.h"
#include "core/exec.h"
#include "core/qmexception.h"
#include "commands/seams.h"
#include "commands/subdocstate.h"
#include "engine/subdocopen.h"
#include "display/hitareas.h"
#include "display/lines/dsplists.h"
#include "boxes/seams.h"
#include "docwnd/boxhit.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/hittest.h"
#include "docwnd/mouse.h"
#include "frame/partwindow.h"
#include "frame/docwndinfo.h"
#include "format/pageseams.h"
#include "frame/seams.h"
#include "platform/win/win32.h"
#include "docwnd/quickformat.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "graphics/seams.h"
#include "support/dsplistbuilder.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using HITREC = std::array<LONG, 3>;
using HITS = std::vector<HITREC>;

// One page 10,000 x 13,000 units with its body from 1,000 to 12,000 and ten lines of 200 units
// from 1,000 down, each across the whole width with margins at 1,000 and 9,000; paragraphs begin
// at lines 0, 3 and 6; line 9 ends the text area. One pixel is 10 units both ways.
class HitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (UINT i = 0; i < kDspListCount; ++i) {
            const DWORD cb = std::max<DWORD>(1, DspListRecordSize(i));
            ASSERT_TRUE(DAMinit(&m_lists.list[i], cb, cb * kDspListTable[i].perBlock));
        }
        m_view.wViewMode = kVwViewPage;
        m_view.wUnitFactor = 10;
        g_dsp.pView = &m_view;
        g_dsp.pDspLists = &m_lists;
        g_eng.cRefreshHold = 0;
        m_view.scaleH.wDen = 10;
        g_gfxSel = GFXSELBOX{};
        g_fAppQm9Selection = FALSE;
        g_vwHit = VWHITSTATE{};
        m_page.pageWidth = 10000;
        m_page.pageHeightNormal = m_page.pageHeightPage = 13000;
        m_page.bodyOffset = 1000;
        m_page.bodyBottom = 12000;
        // Margins of 1000 and no header or footer zones: the margin lines are the body's edges.
        m_page.topAreaHeight = 1000;
        m_page.bottomAreaHeight = 1000;
        for (WORD& w : m_page.areaIds)
            w = kDpAreaNone;
        m_page.pageId = 1;
        for (int i = 0; i < 10; ++i) {
            DSPLINE line{};
            line.page = 0;
            line.topNormal = line.topPage = SHORT(1000 + 200 * i);
            line.heightNormal = line.heightPage = 200;
            line.width = 10000;
            line.marginLeft = 1000;
            line.marginRight = 9000;
            line.extraFlags = (i % 3 == 0 && i < 9) ? kDxParagraphStart : 0;
            line.kindFlags = i == 9 ? kDlTextAreaLast : 0;
            m_lines.push_back(line);
        }
    }
    void TearDown() override
    {
        for (DAMLIST& l : m_lists.list)
            DAMreset(&l);
        g_dsp.pView = nullptr;
        g_dsp.pDspLists = nullptr;
        g_eng.cRefreshHold = 0;
        g_gfxSel = GFXSELBOX{};
    }
    // A box (or, keyed 0x03DF, a graphics line) numbered n on the fixture's page.
    void AddBox(WORD wKey, SHORT n, WORD x, WORD y, WORD cx, WORD cy, BYTE bWrap = 0, BYTE bFlags = 0)
    {
        DSPBOX box{};
        box.kind = wKey;
        box.contentRef = n;
        box.pageId = 1;
        box.x = x, box.y = y, box.width = cx, box.height = cy;
        box.wrapKind = bWrap;
        box.flags = bFlags;
        m_boxes.push_back(box);
    }
    // Writes the page, its lines and boxes into the lists.
    void Build()
    {
        m_page.firstLine = 0;
        m_page.lineCount = DWORD(m_lines.size());
        m_page.firstBox = 0;
        m_page.boxCount = WORD(m_boxes.size());
        ASSERT_NE(DAMadd(&m_lists.list[kDspListPages], &m_page), nullptr);
        DspListBuilder::StandOnPage(&m_lists.list[kDspListPages], 0);
        for (const DSPLINE& l : m_lines)
            ASSERT_NE(DAMadd(&m_lists.list[kDspListLines], &l), nullptr);
        for (const DSPBOX& b : m_boxes)
            ASSERT_NE(DAMadd(&m_lists.list[kDspListBoxes], &b), nullptr);
    }
    // The hit list of (x, y) as records; the first cell's value afterwards in *pxAfter.
    HITS Hit(LONG x, LONG y, LONG* pxAfter = nullptr)
    {
        TOKENPARAM cells[2];
        cells[0].SetTypeF(x, 0);
        cells[1].SetTypeF(y, 0);
        int cOut = -1;
        TOKENPARAM* p = VwHitTest(0x4105, cells, 2, &cOut);
        HITS hits;
        if (pxAfter != nullptr)
            *pxAfter = cells[0].GetValue();
        if (p == nullptr) {
            EXPECT_EQ(cOut, 0);
            return hits;
        }
        EXPECT_EQ(size_t(cOut), EngParamArrayCount(p));
        for (int i = 0; i + 2 < cOut; i += 3) {
            EXPECT_TRUE(p[i].IsTypeF() && p[i + 1].IsTypeF() && p[i + 2].IsTypeF());
            hits.push_back({p[i].GetValue(), p[i + 1].GetValue(), p[i + 2].GetValue()});
        }
        EngParamArrayFree(p);
        return hits;
    }

    DSPLISTS m_lists{};
    VIEWSTATE m_view{};
    DSPPAGE m_page{};
    std::vector<DSPLINE> m_lines;
    std::vector<DSPBOX> m_boxes;
};

TEST_F(HitTest, TextAndWhereThereIsNoAnswer)
{
    Build();
    EXPECT_EQ(Hit(5000, 1100), (HITS{{0x0000, 0, -1}}));
    EXPECT_EQ(Hit(5000, 2950), (HITS{{0x0000, 9, -1}}));
    // The refresh hold answers none and a count of 0.
    g_eng.cRefreshHold = 1;
    EXPECT_EQ(Hit(5000, 1100), HITS{});
    g_eng.cRefreshHold = 0;
    // The same list through query 0x4105.
    TOKENPARAM cells[2];
    cells[0].SetTypeF(5000, 0);
    cells[1].SetTypeF(1300, 0);
    int cOut = 0;
    TOKENPARAM* p = TokRunEnvQuery(0x4105, cells, 2, &cOut);
    ASSERT_NE(p, nullptr);
    ASSERT_EQ(cOut, 3);
    EXPECT_EQ(p[1].GetValue(), 1);
    EngParamArrayFree(p);
}

TEST_F(HitTest, TheBoxListGivesTheObjectsPage)
{
    // A graphics line numbered 6 on page 1, then box 6 on page 7 and box 4 on page 1.
    AddBox(0x03DF, 6, 100, 100, 10, 10);
    AddBox(0x00DF, 6, 100, 100, 10, 10);
    m_boxes.back().pageId = 7;
    AddBox(0x00DF, 4, 100, 100, 10, 10);
    Build();
    const struct {
        const char* name;
        WORD wObject;
        WORD wPage;
    } rows[] = {
        {"box 4 (hit value 5)", 5, 1},
        {"box 6: the graphics line of that number is passed over", 7, 7},
        {"no box of that number", 50, kVwNoPage},
        {"0: the current page", 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(VwObjectPageOf(r.wObject), r.wPage);
    }
    // The current page is the one the list stands on.
    DSPPAGE second = m_page;
    second.pageId = 9;
    ASSERT_NE(DAMadd(&m_lists.list[kDspListPages], &second), nullptr);
    DspListBuilder::StandOnPage(&m_lists.list[kDspListPages], 1);
    EXPECT_EQ(VwObjectPageOf(0), 9);
    g_dsp.pDspLists = nullptr;
    EXPECT_EQ(VwObjectPageOf(5), kVwNoPage) << "no display lists";
}

TEST_F(HitTest, NoPageAnswersNone)
{
    TOKENPARAM cells[2];
    cells[0].SetTypeF(10, 0);
    cells[1].SetTypeF(10, 0);
    int cOut = 77;
    EXPECT_EQ(VwHitTest(0x4105, cells, 2, &cOut), nullptr);
    EXPECT_EQ(cOut, 0);
}

TEST_F(HitTest, LineSearchAndTheLowerPart)
{
    m_view.wViewMode = kVwViewDraft;   // no areas: the line search alone
    Build();
    struct ROW {
        const char* name;
        BOOL fQm9;
        LONG y;
        LONG lLine;
        bool bLower;
    };
    const ROW rows[] = {
        {"above the first line: the first line", FALSE, 500, 0, false},
        {"upper part of a line", FALSE, 1250, 1, false},
        {"lower part in mid-paragraph", FALSE, 1370, 1, false},
        {"lower part of a paragraph's last line", FALSE, 1570, 2, true},
        {"below the lines: the text area's last line", FALSE, 3500, 9, true},
        {"older selection keeps the 60 % test", TRUE, 1370, 1, true},
        {"older selection below the lines", TRUE, 3500, 9, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_fAppQm9Selection = row.fQm9;
        g_vwHit.fInLowerPart = false;
        EXPECT_EQ(Hit(5000, row.y), (HITS{{0x0000, row.lLine, -1}}));
        EXPECT_EQ(g_vwHit.fInLowerPart, row.bLower);
    }
}

TEST_F(HitTest, MarginsAndTheClampedX)
{
    Build();
    EXPECT_EQ(Hit(870, 1100), (HITS{{0x00D2, 0, 0}, {0x0000, 0, -1}}));
    EXPECT_EQ(Hit(890, 1100), (HITS{{0x0000, 0, -1}}));   // within the 120-unit zone
    EXPECT_EQ(Hit(9130, 1100), (HITS{{0x01D2, 0, 0}, {0x0000, 0, -1}}));
    // Page view: beside the page the x is clamped, written back and marked outside.
    LONG xAfter = 0;
    Hit(12000, 1100, &xAfter);
    EXPECT_EQ(xAfter, 10000);
    EXPECT_TRUE(g_vwHit.fOutsidePage);
    Hit(5000, 1100, &xAfter);
    EXPECT_EQ(xAfter, 5000);
    EXPECT_FALSE(g_vwHit.fOutsidePage);
}

TEST_F(HitTest, AreasOfThePage)
{
    m_page.areaIds[kDpAreaHeaderA] = 3;
    m_page.areaIds[kDpAreaFooterB] = 5;
    Build();
    EXPECT_EQ(Hit(5000, 900), (HITS{{0x00D6, 3, 0}}));
    EXPECT_EQ(Hit(5000, 12500), (HITS{{0x03D6, 5, 0}}));
    // Draft view has no areas.
    m_view.wViewMode = kVwViewDraft;
    EXPECT_EQ(Hit(5000, 900), (HITS{{0x0000, 0, -1}}));
}

TEST_F(HitTest, AnOpenSubDocumentTakesThePlaceOfThePageAreas)
{
    m_page.areaIds[kDpAreaHeaderA] = 3;
    Build();
    // A header being edited takes the page context of its anchor's page: its text area there.
    g_eng.doc.wContextKind = kEngKindHeaderFirst;
    g_fmt.pageDef.lTextTop = 1200;
    g_fmt.pageDef.lTextBottom = 2000;
    EXPECT_EQ(Hit(5000, 900), (HITS{{0x00D6, 3, 0}})) << "no page context yet: the page's own areas";
    g_edtSubstruct.bFlags |= kEdtSubstructContextSet;
    EXPECT_EQ(Hit(5000, 900), (HITS{{0x00D1, 0, 0}}));    // above it, not the header
    EXPECT_EQ(Hit(5000, 2100), (HITS{{0x01D1, 0, 0}}));
    EXPECT_EQ(Hit(5000, 1500), (HITS{{0x0000, 2, -1}}));  // inside it: the text
    // Box text compares x with the page's width.
    g_eng.doc.wContextKind = 10;
    EXPECT_EQ(Hit(-10, 2100).front(), (HITREC{0x00D1, 0, 0}));
    EXPECT_EQ(Hit(5000, 2100), (HITS{{0x0000, 5, -1}}));
    g_eng.doc.wContextKind = 0;
    EXPECT_EQ(Hit(5000, 900), (HITS{{0x00D6, 3, 0}})) << "back in the main text";
    g_edtSubstruct.bFlags = 0;
    g_fmt.pageDef = FMTPAGEDEF{};
}

TEST_F(HitTest, AboveAndBelowTheBodyAndTheFootnotes)
{
    DSPNOTEENTRY notes[3]{};
    for (WORD i = 0; i < 3; ++i) {
        notes[i].areaTop = WORD(12100 + 200 * i);
        notes[i].height = 150;
        notes[i].spaceBelow = 50;
        notes[i].areaLeft = 1000;
        notes[i].areaWidth = 8000;
        ASSERT_NE(DAMadd(&m_lists.list[kDspListNotes], &notes[i]), nullptr);
    }
    m_page.firstFootnote = 1;   // the page's notes are records 1 and 2
    m_page.footnoteCount = 2;
    Build();
    EXPECT_EQ(Hit(5000, 12350), (HITS{{0x00D7, 1, 0}}));
    EXPECT_EQ(Hit(5000, 12599), (HITS{{0x00D7, 2, 0}}));
    EXPECT_EQ(Hit(9500, 12350), (HITS{{0x01D1, 0, 0}}));   // beside the notes
    EXPECT_EQ(Hit(5000, 12150), (HITS{{0x01D1, 0, 0}}));   // record 0 is another page's
    EXPECT_EQ(Hit(5000, 900), (HITS{{0x00D1, 0, 0}}));
    EXPECT_EQ(Hit(5000, 12900), (HITS{{0x01D1, 0, 0}}));
}

TEST_F(HitTest, BoxesAndGraphicsLines)
{
    AddBox(0x00DF, 6, 2000, 1000, 1000, 500);             // box 6 over lines 0 to 2
    AddBox(0x03DF, 4, 5000, 2000, 1000, 1);               // a thin graphics line at 2000
    AddBox(0x03DF, 8, 7000, 10, 1000, 1);                 // one at 10 reaches up to 0
    AddBox(0x01DF, 2, 8000, 1000, 500, 500, kDbWrapNone); // no body of its own
    AddBox(0x00DF, 9, 2000, 2400, 1000, 200);             // over line 7, which has no object flag
    for (int i = 0; i <= 5; ++i)
        m_lines[size_t(i)].markerState |= kDmStyleMarker;   // the lines' object flag
    Build();
    EXPECT_EQ(Hit(2500, 2450), (HITS{{0x00DF, 10, 0x01}, {0x0000, 7, -1}}));
    EXPECT_EQ(Hit(2500, 1200), (HITS{{0x00DF, 7, 0x01}}));
    EXPECT_EQ(Hit(3000, 1200), (HITS{{0x0000, 1, -1}}));   // right edge excluded
    // The band of a 1-unit line at 10 units a pixel: 30 units from 15 above its top.
    EXPECT_EQ(Hit(5500, 1985), (HITS{{0x03DF, 5, 0}}));
    EXPECT_EQ(Hit(5500, 2014), (HITS{{0x03DF, 5, 0}}));
    EXPECT_EQ(Hit(5500, 2015), (HITS{{0x0000, 5, -1}}));
    EXPECT_EQ(Hit(7500, 0).front(), (HITREC{0x03DF, 9, 0}));
    EXPECT_EQ(Hit(8200, 1200), (HITS{{0x01DF, 3, 0}}));
    // A box selected for editing: every box grows by 8 pixels.
    EXPECT_EQ(Hit(1930, 1200), (HITS{{0x0000, 1, -1}}));
    g_gfxSel.bState = 1;
    EXPECT_EQ(Hit(1930, 1200), (HITS{{0x00DF, 7, 0x01}}));
}

TEST_F(HitTest, TwentyFiveRecordsAtMost)
{
    for (SHORT n = 0; n < 30; ++n)
        AddBox(0x00DF, n, 2000, 1000, 1000, 500);
    Build();
    const HITS hits = Hit(2500, 1200);
    ASSERT_EQ(hits.size(), 25u);
    EXPECT_EQ(hits.front()[1], 30);   // last to first
    EXPECT_EQ(hits.back()[1], 6);
}

TEST(HitRotation, QuarterTurnsMapToFiniteValues)
{
    struct ROW {
        const char* name;
        int nAngle;
        LONG x, y;   // expected mapping of (130, 220) in a segment at 100, 200 of 50 x 40
    };
    const ROW rows[] = {
        {"45 degrees", 450, 128, 210},
        {"a quarter turn: sin 1, no tangent", 900, 120, 230},
        {"a half turn: no quotient by sin 0", 1800, 100, 220},
        {"three quarters: sin -1, no tangent", 2700, 120, 220},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LONG x = 0, y = 0;
        VwMapRotatedPoint(row.nAngle, 100, 50, 200, 40, 130, 220, &x, &y);
        EXPECT_EQ(x, row.x);
        EXPECT_EQ(y, row.y);
    }
}

}  // namespace

namespace {

TEST_F(HitTest, SelectionHandles)
{
    Build();
    // Start square x 3000..3059, y 1450..1509; end square x 2981..3040, y 1441..1500.
    m_view.selStart = {1, 2, 3000, 50};
    m_view.selEnd = {1, 2, 3040, -100};
    EXPECT_EQ(Hit(3010, 1460), (HITS{{0x0061, 2, 1}, {0x0000, 2, -1}}));
    EXPECT_EQ(Hit(3050, 1505), (HITS{{0x0060, 2, 1}, {0x0000, 2, -1}}));
    EXPECT_EQ(Hit(3070, 1505), (HITS{{0x0000, 2, -1}}));
    // A handle whose line is not one of the page's adds nothing.
    m_view.selStart.iLine = 50;
    m_view.selEnd.fShown = 0;
    EXPECT_EQ(Hit(3050, 1505), (HITS{{0x0000, 2, -1}}));
}

TEST_F(HitTest, MarginGuidelinesTakeTheAreaRecordsOut)
{
    m_lines[1].kindFlags |= kDlColumnSegmentLast;
    Build();
    m_view.bGuides = kVwGuideMargins;
    struct ROW {
        const char* name;
        POINT pt;
        HITS hits;
    };
    const ROW rows[] = {
        {"top margin guideline, not the area above", {5000, 980}, {{0x00D1, 0, 1}}},
        {"left margin guideline", {950, 1100}, {{0x00D2, 0, 1}, {0x0000, 0, -1}}},
        {"right margin guideline", {9030, 1100}, {{0x01D2, 0, 1}, {0x0000, 0, -1}}},
        {"not on a line that ends a column segment", {9030, 1300}, {{0x0000, 1, -1}}},
        {"bottom margin guideline", {5000, 12030}, {{0x01D1, 9, 1}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Hit(row.pt.x, row.pt.y), row.hits);
    }
    // In a note the top and bottom guidelines are the main text's; the side ones stay.
    g_eng.doc.wContextKind = 1;
    EXPECT_EQ(Hit(5000, 980), (HITS{{0x00D1, 0, 0}}));
    EXPECT_EQ(Hit(950, 1100), (HITS{{0x00D2, 0, 1}, {0x0000, 0, -1}}));
    // A comment or an equation shows no margin guidelines.
    g_eng.doc.wContextKind = 13;
    EXPECT_EQ(Hit(950, 1100), (HITS{{0x0000, 0, -1}}));
    g_eng.doc.wContextKind = 12;
    EXPECT_EQ(Hit(950, 1100), (HITS{{0x0000, 0, -1}}));
    g_eng.doc.wContextKind = 0;
}

TEST_F(HitTest, HeaderGuideline)
{
    m_page.areaIds[kDpAreaHeaderA] = 3;
    Build();
    m_view.bGuides = kVwGuideHeaders;
    EXPECT_EQ(Hit(5000, 1005), (HITS{{0x1AD1, 0, 1}, {0x0000, 0, -1}}));
    EXPECT_EQ(g_vwHit.lGuidePos, 1000);
    EXPECT_EQ(Hit(5000, 995), (HITS{{0x1AD1, 0, 1}}));
    // No footers: no footer guideline.
    EXPECT_EQ(Hit(5000, 11995).front()[0], 0x0000);
}

// With a header and a footer the body's edges carry their guidelines, and the margin lines lie
// outside the two zones where the page draws them (top margin 600, bottom margin 500): each
// line is its own hit, whichever kinds of guidelines show.
TEST_F(HitTest, WithAHeaderAndAFooterTheMarginLinesLieOutsideTheirZones)
{
    m_page.areaIds[kDpAreaHeaderA] = 3;
    m_page.areaIds[kDpAreaFooterB] = 5;
    m_page.topAreaHeight = 600;
    m_page.bottomAreaHeight = 500;
    Build();
    m_view.bGuides = kVwGuideMargins | kVwGuideHeaders;
    const struct {
        const char* name;
        LONG y;
        WORD wKey;
    } rows[] = {
        {"the top margin's line", 600, 0x00D1},
        {"the header's line, the body's top", 1005, 0x1AD1},
        {"the footer's line, the body's bottom", 12000, 0x1BD1},
        {"the bottom margin's line", 12500, 0x01D1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const HITS hits = Hit(5000, row.y);
        ASSERT_FALSE(hits.empty());
        EXPECT_EQ(hits.front()[0], row.wKey);
    }
}

TEST_F(HitTest, ColumnGuidelines)
{
    // Two columns: 1000..4800 and 5200..9000, a gutter of 200 + 200 between them.
    DSPCOLSET set{};
    set.topNormal = set.topPage = 1000;
    set.endNormal = set.endPage = 3000;
    set.columnCount = 2;
    DSPCOLUMN cols[2]{};
    cols[0].left = 1000, cols[0].width = 4000, cols[0].offRight = 200;
    cols[1].left = 5000, cols[1].width = 4000, cols[1].offLeft = 200;
    ASSERT_NE(DAMadd(&m_lists.list[kDspListColSets], &set), nullptr);
    for (const DSPCOLUMN& c : cols)
        ASSERT_NE(DAMadd(&m_lists.list[kDspListColumns], &c), nullptr);
    Build();
    m_view.bGuides = kVwGuideColumns;
    struct ROW {
        const char* name;
        LONG x;
        HITREC first;
    };
    const ROW rows[] = {
        {"left edge of the first column", 1000, {0x02D2, 0, 0}},
        {"right edge of the first", 4790, {0x02D2, 0, 1}},
        {"the gutter before the second", 4900, {0x02D2, 1, 2}},
        {"left edge of the second", 5195, {0x02D2, 1, 0}},
        {"inside a column", 3000, {0x0000, 0, -1}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Hit(row.x, 1100).front(), row.first);
    }
    // Below the block nothing.
    m_lines[0].columnSet = 7;
    EXPECT_EQ(Hit(3100, 3100).front()[0], 0x0000);
}

// Page view lays a centred page's contents lower by the page's centring offset: the line tops,
// the footnotes and the column blocks are met that much further down.
TEST_F(HitTest, ThePageViewCentringMovesEveryTopDown)
{
    DSPNOTEENTRY note{};
    note.areaTop = 12300;
    note.height = 150;
    note.spaceBelow = 50;
    note.areaLeft = 1000;
    note.areaWidth = 8000;
    ASSERT_NE(DAMadd(&m_lists.list[kDspListNotes], &note), nullptr);
    m_page.firstFootnote = 0;
    m_page.footnoteCount = 1;
    DSPCOLSET set{};
    set.topNormal = set.topPage = 1000;
    set.endNormal = set.endPage = 3000;
    set.columnCount = 1;
    DSPCOLUMN col{};
    col.left = 1000, col.width = 8000;
    ASSERT_NE(DAMadd(&m_lists.list[kDspListColSets], &set), nullptr);
    ASSERT_NE(DAMadd(&m_lists.list[kDspListColumns], &col), nullptr);
    // A centred page whose ten lines (1000 to 3000) leave 600 of its body free: 300 above them.
    m_page.pageFlags2 |= kDp2Centred;
    m_page.bodyBottom = 3600;
    Build();
    auto* pPage = static_cast<DSPPAGE*>(DAMlock(&m_lists.list[kDspListPages], 0));
    ASSERT_NE(pPage, nullptr);
    ASSERT_EQ(FmtCenterOffset(*pPage), 300);
    const auto hasKey = [](const HITS& hits, LONG key) {
        return std::any_of(hits.begin(), hits.end(), [key](const HITREC& h) { return h[0] == key; });
    };
    struct ROW {
        const char* name;
        WORD wViewMode;
        LONG y;
        HITREC first;
    };
    const ROW rows[] = {
        {"page view: line 1 lies at 1500 to 1700", kVwViewPage, 1550, {0x0000, 1, -1}},
        {"page view: above the moved first line", kVwViewPage, 1250, {0x0000, 0, -1}},
        {"page view: the note at 12600 to 12800", kVwViewPage, 12650, {0x00D7, 0, 0}},
        {"page view: above the moved note", kVwViewPage, 12400, {0x01D1, 0, 0}},
        {"draft view moves nothing", kVwViewDraft, 1250, {0x0000, 1, -1}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_view.wViewMode = row.wViewMode;
        EXPECT_EQ(Hit(5000, row.y).front(), row.first);
    }
    // The column block, 1000 to 3000 on the page, stands at 1300 to 3300.
    m_view.wViewMode = kVwViewPage;
    m_view.bGuides = kVwGuideColumns;
    EXPECT_TRUE(hasKey(Hit(1000, 3250), 0x02D2));
    EXPECT_FALSE(hasKey(Hit(1000, 1200), 0x02D2));
    pPage->pageFlags2 &= BYTE(~kDp2Centred);
    EXPECT_TRUE(hasKey(Hit(1000, 1200), 0x02D2)) << "a page not centred";
}

TEST_F(HitTest, OutlineFamilyIcon)
{
    m_lines[0].firstX = 1000;
    m_lines[0].extraFlags |= kDxOutlineA | 3;
    m_lines[0].markerState |= 0x20;
    Build();
    m_view.wOutlineIconWidth = 200;   // 2w < L - E: the zone is 600..799
    EXPECT_EQ(Hit(700, 1100), (HITS{{0x00D2, 0, 0}, {0x04DD, 0, 0x23}, {0x0000, 0, -1}}));
    EXPECT_EQ(Hit(800, 1100), (HITS{{0x00D2, 0, 0}, {0x0000, 0, -1}}));
    EXPECT_EQ(Hit(700, 1300), (HITS{{0x00D2, 0, 0}, {0x0000, 1, -1}}));
}

}  // namespace

namespace {

TEST_F(HitTest, ObjectAPressWouldTake)
{
    AddBox(0x00DF, 6, 2000, 1000, 1000, 500);   // box 6 alone over lines that carry objects
    AddBox(0x00DF, 9, 2000, 2400, 1000, 200);   // box 9 over line 7, which has none
    AddBox(0x03DF, 4, 5000, 2000, 1000, 1);
    for (int i = 0; i <= 5; ++i)
        m_lines[size_t(i)].markerState |= kDmStyleMarker;
    Build();
    const auto at = [](LONG x, LONG y, LONG* pKey) {
        TOKENPARAM cells[2];
        cells[0].SetTypeF(x, 0);
        cells[1].SetTypeF(y, 0);
        TOKENPARAM rec[3];
        const LONG l = VwHitObjectAt(cells, rec);
        *pKey = rec[0].GetValue();
        return l;
    };
    LONG key = 0;
    EXPECT_EQ(at(2500, 1200, &key), (3 << 16) | 2);   // the only record
    EXPECT_EQ(key, 0x00DF);
    EXPECT_EQ(at(2500, 2450, &key), (6 << 16) | 1);   // among the text record
    EXPECT_EQ(at(5500, 2000, &key), (3 << 16) | 2);   // a graphics line
    EXPECT_EQ(key, 0x03DF);
    EXPECT_EQ(at(5000, 1300, &key) & 0xFFFF, 0);      // text only
    // The selected box is passed over.
    g_gfxSel.lSelectedNumber = 7;
    EXPECT_EQ(at(2500, 1200, &key) & 0xFFFF, 0);
}

}  // namespace

namespace {

// The box hit test over the fixture's page: the box stands over lines 0 to 4.
class BoxHitTest : public HitTest {
protected:
    void SetUp() override
    {
        HitTest::SetUp();
        m_box.lLeft = 2000, m_box.lTop = 1000, m_box.lRight = 4000, m_box.lBottom = 2000;
        g_vwMouse.nestedClick = false;
        g_vwQf.dwMode = 0;
        VwResetCursors();
        SetCursor(nullptr);
    }
    WORD Test(LONG x, LONG y)
    {
        TOKENPARAM cells[2];
        cells[0].SetTypeF(x, 0);
        cells[1].SetTypeF(y, 0);
        return VwBoxHitTest(cells, m_box, 0);
    }
    static HCURSOR Stock(int n) { return LoadCursorA(nullptr, MAKEINTRESOURCEA(n)); }
    BOXRECORD m_box{};
};

TEST_F(BoxHitTest, StatesAndCursors)
{
    Build();
    // Another box: the ordinary cursor, or the QuickFormat one over its content in mode 6.
    EXPECT_EQ(Test(3000, 1500), kVwBoxContent);
    EXPECT_EQ(GetCursor(), g_vwCursor.table[kVwCursorOrdinary].hCursor);
    g_vwQf.dwMode = 6;
    EXPECT_EQ(Test(3000, 1500), kVwBoxContent);
    EXPECT_EQ(GetCursor(), g_vwCursor.table[kVwCursorQuickFormatAlt].hCursor);
    // Outside leaves the cursor alone.
    SetCursor(nullptr);
    EXPECT_EQ(Test(5000, 1500), kVwBoxOutside);
    EXPECT_EQ(GetCursor(), nullptr);
    // The selected box on its anchor line: the system cursors of the state.
    g_gfxSel.pSelected = &m_box;
    g_gfxSel.dwSelectedLine = 0;   // the box's top stands in line 0
    g_gfxSel.hSelectedDoc = g_eng.hDocCurrent;
    EXPECT_EQ(Test(3000, 1500), kVwBoxContent);
    EXPECT_EQ(GetCursor(), Stock(32646));
    EXPECT_EQ(Test(1900, 900), 3);
    EXPECT_EQ(GetCursor(), Stock(32642));
    EXPECT_EQ(g_gfxSel.wBoxState, 3);
    // Anchored on another line than the one the editor keeps: outside.
    g_gfxSel.dwSelectedLine = 2;
    EXPECT_EQ(Test(3000, 1500), kVwBoxOutside);
    g_gfxSel.dwSelectedLine = 0;
    // A nested click answers content without a cursor.
    SetCursor(nullptr);
    g_vwMouse.nestedClick = true;
    EXPECT_EQ(Test(3000, 1500), kVwBoxContent);
    EXPECT_EQ(GetCursor(), nullptr);
    // A special frame answers 8.
    const CPartWindowScope part;
    EXPECT_EQ(Test(3000, 1500), kVwBoxOutside);
}

TEST_F(BoxHitTest, RotationModeAndNoLine)
{
    Build();
    g_gfxSel.pSelected = g_gfxSel.pEdited = &m_box;
    g_gfxSel.bEditorFlags = kGfxEditRotation;
    // In rotation mode a sizing handle is no answer.
    EXPECT_EQ(Test(1900, 900), kVwBoxOutside);
    EXPECT_EQ(Test(3000, 1500), kVwBoxContent);
    // No page under the point: no anchor line.
    for (DAMLIST& l : m_lists.list)
        DAMreset(&l);
    EXPECT_EQ(Test(3000, 1500), kVwBoxOutside);
}

}  // namespace

namespace {

TEST_F(HitTest, InsideTheSelection)
{
    Build();
    DOCSTATE doc{};
    g_eng.hDocCurrent = &doc;
    // From x 6000 on line 2 to x 3000 on line 4 (given end first: the ends are ordered).
    m_view.selStart = {0, 4, 3000, 0};
    m_view.selEnd = {0, 2, 6000, 0};
    g_eng.doc.wSelection = 0x0001;
    struct ROW {
        const char* name;
        LONG x, y;
        bool bIn;
    };
    const ROW rows[] = {
        {"first line before the start", 5000, 1450, false},
        {"first line at the start", 6000, 1450, true},
        {"a line between", 2000, 1650, true},
        {"last line before the end", 2999, 1850, true},
        {"last line at the end", 3000, 1850, false},
        {"after the last line", 2000, 2050, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const HITS hits = Hit(row.x, row.y);
        EXPECT_EQ(hits.size() == 2 && hits[0] == (HITREC{0x17D4, 0, 1}), row.bIn);
    }
    // A rectangle: strictly between the two x on every line of the range.
    g_eng.doc.wSelection = 0x0040;
    EXPECT_EQ(Hit(4000, 1650).front(), (HITREC{0x17D4, 0, 0x40}));
    EXPECT_EQ(Hit(6000, 1650).front()[0], 0x0000);
    // A table-cell selection adds no such record; nor does a running selection drag.
    g_eng.doc.wSelection = 0x0101;
    EXPECT_EQ(Hit(2000, 1650).front()[0], 0x0000);
    g_eng.doc.wSelection = 0x0001;
    g_eng.bDragSelect = 0x01;
    EXPECT_EQ(Hit(2000, 1650).front()[0], 0x0000);
    g_eng.bDragSelect = 0;
    g_eng.doc.wSelection = 0;
    g_eng.hDocCurrent = nullptr;
}

}  // namespace

namespace {

// Table 3 below the text: two rows (4000..4600, 4600..5200) of two cells (1000..4999,
// 5000..9000), each cell with one line (lines 10 to 13) and its own segment (0 to 3).
class TableHitTest : public HitTest {
protected:
    void SetUp() override
    {
        HitTest::SetUp();
        g_frmSeams.fTableCorner = FALSE;
        DSPTABLE table{};
        table.number = 3;
        table.columnCount = 2;
        ASSERT_NE(DAMadd(&m_lists.list[kDspListTables], &table), nullptr);
        for (int i = 0; i < 4; ++i) {
            DSPCELL cell{};
            const SHORT top = SHORT(4000 + 600 * (i / 2));
            cell.column = WORD(i % 2);
            cell.left = SHORT(i % 2 == 0 ? 1000 : 5000);
            cell.right = SHORT(i % 2 == 0 ? 4999 : 9000);
            cell.topNormal = cell.topPage = top;
            cell.bottomNormal = cell.bottomPage = SHORT(top + 600);
            cell.firstLine = DWORD(10 + i);
            cell.lineCount = 1;
            cell.segment = DWORD(i);
            m_cells[i] = cell;
            DSPLINE line{};
            line.topNormal = line.topPage = SHORT(top + 100);
            line.heightNormal = line.heightPage = 400;
            line.left = WORD(cell.left);
            line.width = WORD(cell.right - cell.left);
            line.marginLeft = WORD(cell.left);
            line.marginRight = WORD(cell.right);
            line.kindFlags = kDlTableLine;
            m_lines.push_back(line);
        }
    }
    void BuildTable()
    {
        for (const DSPCELL& c : m_cells)
            ASSERT_NE(DAMadd(&m_lists.list[kDspListCells], &c), nullptr);
        Build();
    }
    DSPCELL m_cells[4]{};
};

TEST_F(TableHitTest, BorderMasksAndTheCell)
{
    BuildTable();
    struct ROW {
        const char* name;
        POINT pt;
        LONG lMask;
    };
    const ROW rows[] = {
        {"10 inside the left border", {1010, 4300}, 0x11},
        {"50 inside the left border", {1050, 4300}, 0x01},
        {"inside", {3000, 4300}, 0x00},
        {"very near the bottom", {3000, 4590}, 0x48},
        {"near the bottom", {3000, 4545}, 0x08},
        {"near the top", {3000, 4080}, 0x04},
        {"very near the right", {4990, 4300}, 0x12},
        {"near the right", {4950, 4300}, 0x02},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const HITS hits = Hit(row.pt.x, row.pt.y);
        ASSERT_GE(hits.size(), 4u);
        EXPECT_EQ(hits[0], (HITREC{0x2AD4, 3, 0}));
        EXPECT_EQ(hits[1], (HITREC{0x0AD0, 0, row.lMask}));
        EXPECT_EQ(hits[2], (HITREC{0x0BD0, 0, 0}));
        EXPECT_EQ(hits[3], (HITREC{0x0000, 10, 0}));
    }
    // The last cell, found by the search: its index in the table and its column.
    EXPECT_EQ(Hit(6000, 4900), (HITS{{0x2AD4, 3, 0}, {0x0AD0, 3, 0}, {0x0BD0, 3, 1}, {0x0000, 13, 3}}));
}

// The cell's skew flags change its border mask.
TEST_F(TableHitTest, SkewFlagsShapeTheBorderMask)
{
    struct ROW {
        const char* name;
        BYTE skew;
        POINT pt;
        LONG lMask;
    };
    const ROW rows[] = {
        {"text side", kDceTextSide, {3000, 4300}, 0x20},
        {"skewed borders drop 0x10", kDceSkewed, {1010, 4300}, 0x01},
        {"skewed row drops 0x40", 0x10, {3000, 4590}, 0x08},
        {"turned text inside", kDceRotated, {3000, 4300}, 0x80},
        {"skewed column inside", kDceSkewColumn, {3000, 4300}, 0x100},
        {"skewed row inside", 0x08, {3000, 4300}, 0x200},
        {"inside flags only when nothing else is set", kDceRotated, {3000, 4545}, 0x08},
    };
    BuildTable();
    DSPCELL* pCell = static_cast<DSPCELL*>(DAMlock(&m_lists.list[kDspListCells], 0));
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        pCell->skewFlags = row.skew;
        const HITS hits = Hit(row.pt.x, row.pt.y);
        ASSERT_GE(hits.size(), 2u);
        EXPECT_EQ(hits[1], (HITREC{0x0AD0, 0, row.lMask}));
    }
}

TEST_F(TableHitTest, CornerTriangleAndClosedTable)
{
    BuildTable();
    Hit(4950, 4550);   // 49 + 50 > 90
    EXPECT_FALSE(g_frmSeams.fTableCorner);
    Hit(4969, 4569);   // 31 + 31 <= 90
    EXPECT_TRUE(g_frmSeams.fTableCorner);
    DSPTABLE* pTable = static_cast<DSPTABLE*>(DAMlock(&m_lists.list[kDspListTables], 0));
    pTable->flags = kDtbClosed;
    EXPECT_EQ(Hit(3000, 4300), (HITS{{0x2AD4, -1, -1}, {0x0000, 10, 0}}));
}

TEST_F(TableHitTest, BesideTheTableOnlyTheOuterColumnsWithinAPixel)
{
    // The lines of the first row reach 100 units beyond the table on either side.
    m_lines[10].left = 900;
    m_lines[10].width = 4099;
    m_lines[11].width = 4100;
    BuildTable();
    EXPECT_EQ(Hit(950, 4300), (HITS{{0x2AD4, 3, 0}, {0x0AD0, 0, 0x11}, {0x0BD0, 0, 0}, {0x0000, 10, 0}}));
    EXPECT_EQ(Hit(930, 4300), (HITS{{0x0000, 10, 0}}));   // 70 units beside it
    EXPECT_EQ(Hit(9050, 4300), (HITS{{0x2AD4, 3, 0}, {0x0AD0, 1, 0x12}, {0x0BD0, 1, 1}, {0x0000, 11, 1}}));
}

TEST_F(TableHitTest, CellsOfATableCellSelection)
{
    BuildTable();
    DOCSTATE doc{};
    g_eng.hDocCurrent = &doc;
    g_eng.doc.wSelection = 0x0100;
    // The block as the selection hands it over: table record 0, the first column of both rows.
    auto* const pfnWas = g_engHooks.pfnTableSelectionRange;
    g_engHooks.pfnTableSelectionRange = [](EDTCELLRANGE* pRange) -> BOOL {
        *pRange = EDTCELLRANGE{0, 0, 0, 0, 2};
        return TRUE;
    };
    EXPECT_EQ(Hit(3000, 4900), (HITS{{0x2AD4, 3, 0}, {0x0AD0, 2, 0}, {0x0BD0, 2, 0}, {0x17D4, 0, 0x0100}, {0x0000, 12, 2}}));
    EXPECT_EQ(Hit(6000, 4900).size(), 4u);   // the second column is not selected
    g_eng.doc.wSelection = 0;
    g_eng.hDocCurrent = nullptr;
    g_engHooks.pfnTableSelectionRange = pfnWas;
}

TEST_F(TableHitTest, UnderAnObjectOnlyBordersCount)
{
    AddBox(0x00DF, 1, 1000, 4600, 4000, 600);   // over the first cell of the second row
    m_lines[12].markerState |= kDmStyleMarker;
    BuildTable();
    EXPECT_EQ(Hit(3000, 4900), (HITS{{0x00DF, 2, 0x01}}));
    EXPECT_EQ(Hit(1010, 4900), (HITS{{0x00DF, 2, 0x01}, {0x2AD4, 3, 0}, {0x0AD0, 2, 0x11}, {0x0BD0, 2, 0}}));
}

// The side between the two cells of a leaning first row slants: the first cell's right side and
// the second's left lean by the row's lean (DspCellSkewOffsets: the height above the row's foot
// over the table's vertical factor, 400 at the top here, none at the foot), their outer sides
// kept upright. The cell under a point is the one on its side of the slant, through the cell
// search and in the hit list's cell record.
TEST_F(TableHitTest, ASkewedSidePutsThePointInTheCellOnItsSide)
{
    struct ROW {
        const char* name;
        double dFactor;   // the table's vertical skew factor: the lean at the top is 600 / it
        POINT pt;
        DWORD iCell;
    };
    const ROW rows[] = {
        {"right of a side leaning left, near the top: the right cell", -1.5, {4800, 4010}, 1},
        {"left of a side leaning right, near the top: the left cell", 1.5, {5200, 4010}, 0},
        {"near the foot the side stands where the cells meet", -1.5, {4800, 4590}, 0},
        {"right of the slant at mid-height", 1.5, {5300, 4300}, 1},
        {"left of the slant at mid-height", 1.5, {5100, 4300}, 0},
    };
    m_cells[0].skewFlags = 0x08 | kDceTextSide;        // its left side upright
    m_cells[1].skewFlags = 0x08 | kDceTextSideRight;   // its right side upright
    BuildTable();
    DSPTABLE* pTable = static_cast<DSPTABLE*>(DAMlock(&m_lists.list[kDspListTables], 0));
    pTable->rowSkew = 34;
    const DSPPAGE page = *static_cast<const DSPPAGE*>(DAMlock(&m_lists.list[kDspListPages], 0));
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        pTable->verticalSkewFactor = row.dFactor;
        DWORD iCell = 99;
        ASSERT_TRUE(VwFindCellAtPoint(page, 0, row.pt.x, row.pt.y, &iCell));
        EXPECT_EQ(iCell, row.iCell);
        const HITS hits = Hit(row.pt.x, row.pt.y);
        const auto it = std::find_if(hits.begin(), hits.end(), [](const HITREC& h) { return h[0] == 0x0BD0; });
        ASSERT_NE(it, hits.end());
        EXPECT_EQ(*it, (HITREC{0x0BD0, LONG(row.iCell), LONG(row.iCell)}));
    }
    // Above the row no cell holds the point, and beside the upright outer side none either.
    DWORD iCell = 99;
    EXPECT_FALSE(VwFindCellAtPoint(page, 0, 4800, 3990, &iCell));
    pTable->verticalSkewFactor = 1.5;
    EXPECT_FALSE(VwFindCellAtPoint(page, 0, 9100, 4010, &iCell)) << "the last cell's right side stands upright";
}

TEST_F(TableHitTest, RotatedCellTextMovesX)
{
    m_cells[1].skewFlags = kDceRotated;
    m_cells[1].rotationAngle = 900;
    BuildTable();
    // A quarter turn: x' = 5000 + (4000 + 600 - 4300) = 5300, written back into the first cell.
    LONG xAfter = 0;
    const HITS hits = Hit(6000, 4300, &xAfter);
    EXPECT_EQ(xAfter, 5300);
    EXPECT_EQ(hits.back(), (HITREC{0x0000, 11, 1}));
}

}  // namespace

namespace {

TEST_F(HitTest, FacingPagesWalkRight)
{
    Build();
    // A second page beside the first, its one line numbered 10.
    DSPPAGE right = m_page;
    right.firstLine = 10;
    right.lineCount = 1;
    ASSERT_NE(DAMadd(&m_lists.list[kDspListPages], &right), nullptr);
    DspListBuilder::StandOnPage(&m_lists.list[kDspListPages], 1);
    DSPLINE line = m_lines[0];
    line.page = 1;
    ASSERT_NE(DAMadd(&m_lists.list[kDspListLines], &line), nullptr);
    EXPECT_EQ(Hit(15000, 1100).back(), (HITREC{0x0000, 0, -1}));   // without facing pages: clamped
    DOCWNDINFO info{};
    info.facingPages = reinterpret_cast<FACINGSTATE*>(&info);       // any non-null: facing pages on
    FrmSetCurDocWndInfo(&info);
    EXPECT_EQ(Hit(15000, 1100), (HITS{{0x0000, 10, -1}}));
    FrmSetCurDocWndInfo(nullptr);
}

TEST_F(HitTest, DropCapSpansItsLines)
{
    // Line 3 begins a paragraph with a drop cap left of 2000; lines 4 and 5 stand beside it.
    m_lines[3].markerState |= kDmDropCap;
    m_lines[3].firstX = 2000;
    m_lines[4].extraFlags2 |= kDx2BesideDropCap;
    m_lines[5].extraFlags2 |= kDx2BesideDropCap;
    Build();
    EXPECT_EQ(Hit(1500, 2100), (HITS{{0x17D3, 3, 0}, {0x0000, 3, -1}}));   // beside line 5
    EXPECT_EQ(Hit(2500, 2100), (HITS{{0x0000, 5, -1}}));                    // right of the cap
    EXPECT_EQ(Hit(1500, 2300), (HITS{{0x0000, 6, -1}}));                    // below it
}

}  // namespace

namespace {

TEST_F(HitTest, ARecordThatCannotBeReachedThrows)
{
    Build();
    // The page claims more lines than the list holds: the search reaches past its end.
    static_cast<DSPPAGE*>(DAMlock(&m_lists.list[kDspListPages], 0))->lineCount = 15;
    TOKENPARAM cells[2];
    cells[0].SetTypeF(5000, 0);
    cells[1].SetTypeF(5000, 0);
    int cOut = -1;
    try {
        (void)VwHitTest(0x4105, cells, 2, &cOut);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    EXPECT_EQ(cOut, 0);
}

}  // namespace

namespace {

TEST_F(HitTest, SegmentsCountedFromThePageState)
{
    m_page.startState.word[kLsSegment] = 7;
    for (int i = 0; i < 3; ++i) {
        m_lines[size_t(i)].kindFlags |= kDlHasSegments;
        m_lines[size_t(i)].segmentCount = 2;
    }
    Build();
    EXPECT_EQ(Hit(5000, 1100), (HITS{{0x0000, 0, 7}}));
    EXPECT_EQ(Hit(5000, 1500), (HITS{{0x0000, 2, 11}}));
    EXPECT_EQ(Hit(5000, 1700), (HITS{{0x0000, 3, -1}}));
}

TEST(HitLineIter, ContinuedLinesCountBack)
{
    DSPLINE line{};
    line.kindFlags = kDlHasSegments;
    line.segmentCount = 3;
    VWLINEITER it{10, 20};
    VwLineIterNext(&it, line, 0);
    EXPECT_EQ(it.iLine, 11u);
    EXPECT_EQ(it.iSegment, 23u);
    // Continued from an earlier page: the line counter goes back, the segment counter too when
    // the line ends its column set.
    line.kindFlags = 0x300A | kDlColSetLast;
    line.segmentCount = 0;
    line.page = 1;
    VwLineIterNext(&it, line, 2);
    EXPECT_EQ(it.iLine, 11u);
    EXPECT_EQ(it.iSegment, 22u);
    VwLineIterNext(&it, line, 1);   // on its own page it counts
    EXPECT_EQ(it.iLine, 12u);
}

}  // namespace

// The help context of a window point: what the hit list under it settles.
TEST_F(HitTest, HelpContextOfAPoint)
{
    AddBox(0x00DF, 6, 2000, 1000, 1000, 500);   // box 6 over lines 0 to 2
    AddBox(0x03DF, 4, 5000, 2000, 1000, 1);     // a thin graphics line at 2000
    Build();
    EngSeamCallsClear();
    EXPECT_EQ(VwHelpContextAtPoint(POINT{5000, 1100}), 514u) << "plain text settles nothing";
    EXPECT_EQ(VwHelpContextAtPoint(POINT{5500, 2000}), 567u) << "a graphics line";
    EXPECT_EQ(VwHelpContextAtPoint(POINT{5000, 900}), 537u) << "the top margin, nothing after it";
    // A box by its content kind, asked of the box the hit names: a box the box list has not
    // taken up answers no kind, which gives 564.
    EXPECT_EQ(VwHelpContextAtPoint(POINT{2500, 1200}), 564u);
    // No page, or the refresh hold taken: no list, no context.
    g_dsp.pDspLists = nullptr;
    EXPECT_EQ(VwHelpContextAtPoint(POINT{5500, 2000}), 514u);
    g_dsp.pDspLists = &m_lists;
    g_eng.cRefreshHold = 1;
    EXPECT_EQ(VwHelpContextAtPoint(POINT{5500, 2000}), 514u);
    g_eng.cRefreshHold = 0;
}

TEST(HelpContextOfHits, TheWalkKeepsAndStops)
{
    struct ROW {
        const char* name;
        std::vector<LONG> cells;
        DWORD dwContext;
    };
    const ROW rows[] = {
        {"empty list", {}, 514},
        {"text only", {0x0000, 3, -1}, 514},
        {"margin that stops", {209, 1, 0, 215, 0, 0}, 544},
        {"margin goes on to a footnote", {210, 0, 0, 215, 0, 0}, 549},
        {"margin kept over text", {466, 0, 0, 0x0000, 2, -1}, 537},
        {"text before a header", {0x0000, 2, -1, 1238, 0, 0}, 536},
        {"drop cap stops at once", {6099, 4, 0, 215, 0, 0}, 550},
        {"margin then drop cap", {465, 0, 0, 6099, 4, 0}, 550},
        {"table key", {12756, 1, 0}, 542},
        {"last row cut short", {0x0000, 1, -1, 215, 0}, 514},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<TOKENPARAM> cells(row.cells.size());
        for (size_t i = 0; i < cells.size(); ++i) {
            cells[i].Init();
            (void)cells[i].SetTypeF(row.cells[i], 0);
        }
        EXPECT_EQ(VwHelpContextOfHits(cells.empty() ? nullptr : cells.data(), int(cells.size())), row.dwContext);
    }
}
