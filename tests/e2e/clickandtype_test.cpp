// clickandtype_test.cpp: a click in the white space below the text fills it with hard returns,
// and the text typed there stands on the clicked line at once, where a full layout of the
// document puts it too.
#include "e2etest.h"

#include "commands/undo.h"
#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "docwnd/clickandtype.h"
#include "docwnd/cursors.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/wndstate.h"
#include "engine/textstore.h"
#include "format/insgeom.h"

#include <string>

namespace clickandtype {

// A 6.5-inch line from 1200 to 9000, 200 units high at the top of the page.
VWCTGEOM LineAtTop()
{
    VWCTGEOM g{};
    g.lLeftMargin = 1200;
    g.lRightMargin = 9000;
    g.lHeight = 200;
    g.lPageBottom = 12000;
    g.lLineEnd = 1200;
    g.lSpaceWidth = 120;
    g.lMinWidth = 1;
    return g;
}

class ClickAndTypeLines : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        VwClickAndTypeReset();
        g_vwShadow = VWSHADOWSTATE{};
        g_vwShadow.dwState = 0x02;
        g_vwCursor.dwClickTypeState = 0;
    }
    void TearDown() override
    {
        g_vwCursor.dwClickTypeState = 0;
        g_vwShadow = VWSHADOWSTATE{};
        VwClickAndTypeReset();
        EndToEnd::TearDown();
    }
    static LONG CursorLineTop()
    {
        FMTINSERTGEOM geom{};
        FmtInsertionGeometry(&geom);
        return geom.lY;
    }
};

// Rows: text typed before the click ('|' ends a paragraph), and how many lines below the text's
// last line the click lands: as many hard returns fill the gap.
struct ClickRow {
    const char* name;
    const char* pszBefore;
    DWORD cReturns;
};

class ClickBelowTheText : public ClickAndTypeLines, public ::testing::WithParamInterface<ClickRow> {};

// The text typed after the click stands where the same returns typed from the keyboard put it.
// (The first return of the click's undo step is written inside the step's brackets; carried over
// them raw, the formatter's running state missed that line end, and every line below stood one
// line too high until the document was laid out again from the top.)
TEST_P(ClickBelowTheText, TheTypedTextStandsOnTheClickedLine)
{
    const ClickRow& r = GetParam();
    const std::string strKeyed = std::string(r.pszBefore) + std::string(r.cReturns, '|') + "Hello";
    ASSERT_EQ(Typed(strKeyed.c_str()), 0);
    const LONG lKeyed = CursorLineTop();
    ASSERT_GT(lKeyed, 0);

    ASSERT_NE(Create(), nullptr);
    if (*r.pszBefore != 0) {
        ASSERT_EQ(Typed(r.pszBefore), 0);
    }
    FormatDocument();
    (void)VwClickAndTypeCompute(LineAtTop(), 1300, LONG(200 * r.cReturns + 100), 0);
    ASSERT_EQ(g_vwCt.cReturns, r.cReturns);
    // The click runs as a command of its own: its undo step opens, and the first code the filling
    // writes is bracketed into that step.
    EdtOpenUndoStep();
    VwClickAndType(1);
    ASSERT_EQ(Typed("Hello"), 0);
    EXPECT_EQ(CursorLineTop(), lKeyed);
}

INSTANTIATE_TEST_SUITE_P(, ClickBelowTheText,
                         ::testing::Values(ClickRow{"BelowAParagraph", "Top", 2},
                                           ClickRow{"BelowTwoParagraphs", "One|Two", 4}),
                         [](const auto& info) { return std::string(info.param.name); });

// Rows: where right of a line's text the click lands (document units from the page's left), and
// where the letter typed there is drawn: its right end at the right margin, or its middle at the
// line's middle.
struct BesideRow {
    const char* name;
    LONG x;
    bool bFlushRight;
};

class ClickRightOfTheText : public ClickAndTypeLines, public ::testing::WithParamInterface<BesideRow> {};

// Before, the flush-right code the click wrote came with an area of zeros, which the drawing took
// for its target: the letter typed after it was drawn at the page's left edge, in the margin.
TEST_P(ClickRightOfTheText, TheLetterTypedThereIsDrawnWhereTheCodePutsIt)
{
    const BesideRow& r = GetParam();
    ASSERT_EQ(Typed("The quick brown fox"), 0);
    FormatDocument();
    VWCTGEOM g = LineAtTop();
    g.lLineEnd = 3000;
    (void)VwClickAndTypeCompute(g, r.x, 100, 0);
    ASSERT_NE(g_vwCursor.dwClickTypeState & (r.bFlushRight ? kVwCtRight : kVwCtCentre), 0u);
    EdtOpenUndoStep();
    VwClickAndType(1);
    ASSERT_EQ(Typed("R"), 0);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    const E2ERUN* pR = E2EFirstRunWith("R", true);
    ASSERT_NE(pR, nullptr) << m_pic->Text();
    const E2ERUN* pText = E2EFirstRunWith("The quick brown fox", true);
    ASSERT_NE(pText, nullptr) << m_pic->Text();
    EXPECT_EQ(pR->y, pText->y) << "on the clicked line";
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const LONG lRight = line.innerRight;
    const LONG lMiddle = (LONG(line.innerLeft) + lRight) / 2;
    // The letter is narrower than this; its pen stands that far left of where it ends.
    constexpr LONG kLetter = 200;
    if (r.bFlushRight) {
        EXPECT_LT(pR->x, lRight);
        EXPECT_GT(pR->x, lRight - kLetter) << "it ends at the right margin";
    } else {
        EXPECT_LT(pR->x, lMiddle);
        EXPECT_GT(pR->x, lMiddle - kLetter / 2) << "its middle at the line's middle";
    }
}

INSTANTIATE_TEST_SUITE_P(, ClickRightOfTheText,
                         ::testing::Values(BesideRow{"NearTheRightMargin", 8900, true},
                                           BesideRow{"InTheMiddle", 5100, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace clickandtype
