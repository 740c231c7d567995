// typedcolumns_test.cpp: two newspaper columns defined with the column command, their text typed
// after it and split by a column break: the two columns' text stands side by side on the page.
#include "e2e/e2etest.h"

#include "core/token.h"
#include "display/lines/dspcolumns.h"
#include "display/lines/dspline.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "format/fmtstate.h"
#include "support/namedcommands.h"

namespace {

constexpr LONG kTypedColumnsWidth = 3600;     // each column, proportional
constexpr LONG kTypedColumnsGutter = 600;

// The column command as a macro sends it: type, spacing, then a width and its kind per entry
// (columns proportional, kind 0; the gutter absolute, kind 1), the widths as measures.
int TypedColumnsDefine()
{
    CQMToken tok(TestCommandNumber("ColumnsDefinition"));
    (void)tok.SetParamCount(8);
    (void)tok.SetParamInteger(0, 0);
    (void)tok.SetParamInteger(1, 0);
    (void)tok.SetParamMeasure(2, kTypedColumnsWidth);
    (void)tok.SetParamInteger(3, 0);
    (void)tok.SetParamMeasure(4, kTypedColumnsGutter);
    (void)tok.SetParamInteger(5, 1);
    (void)tok.SetParamMeasure(6, kTypedColumnsWidth);
    (void)tok.SetParamInteger(7, 0);
    return tok.Send();
}

using TypedColumns = EndToEnd;

// Typed after the definition, the left text is in the first column and the text after the column
// break in the second, both from the set's top; drawn, each column's band has its text's ink.
TEST_F(TypedColumns, BothColumnsTextStandsSideBySide)
{
    ASSERT_EQ(TypedColumnsDefine(), 0);
    ASSERT_EQ(Typed("Left words."), 0);
    ASSERT_EQ(Command("HardColumnBreak"), 0);
    ASSERT_EQ(Typed("Right words."), 0);
    FormatDocument();

    // The set's second column and the first column just before it.
    const DWORD cColumns = g_eng.doc.aLists[kDspListColumns].cRecords;
    DWORD iSecond = 1;
    while (iSecond < cColumns && E2ERecord<DSPCOLUMN>(kDspListColumns, iSecond).number != 2)
        ++iSecond;
    ASSERT_LT(iSecond, cColumns) << "a second column";
    const auto col1 = E2ERecord<DSPCOLUMN>(kDspListColumns, iSecond - 1);
    const auto col2 = E2ERecord<DSPCOLUMN>(kDspListColumns, iSecond);
    ASSERT_EQ(col1.number, 1);
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_GE(pPage->lineCount, 2u);
    const auto left = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const auto right = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + 1);
    EXPECT_EQ(left.topPage, right.topPage) << "the columns' first lines side by side";
    const LONG lCol1Right = LONG(col1.left) + col1.width - col1.offRight;
    const LONG lCol2Left = LONG(col2.left) + col2.offLeft;
    EXPECT_LE(LONG(left.left) + left.width, lCol1Right) << "the typed text starts in the first column";
    EXPECT_GE(LONG(right.left), lCol2Left) << "the text after the break in the second";
    EXPECT_EQ(lCol2Left - lCol1Right, kTypedColumnsGutter);

    const LONG y = pPage->absTopPage;
    const LONG lTop = y + left.topPage, lBottom = y + left.topPage + left.heightPage;
    m_pic->Draw(kVwViewPage);
    const LONG x = m_pic->View().draw.pageX + m_pic->View().draw.pageLeft;
    EXPECT_GT(m_pic->Ink(x + kUnitsPerPixel, lTop, x + lCol1Right, lBottom), 0) << "the left column's text";
    EXPECT_GT(m_pic->Ink(x + lCol2Left, lTop, x + lCol2Left + (lCol2Left - lCol1Right) * 3, lBottom), 0)
        << "the right column's text";
}

// A paragraph typed in the first column wraps at the column's right limit: each full line
// holds many words and keeps inside the column, whose width is what the gutter leaves of the
// text area, halved (the shares divide the width the gutter leaves).
TEST_F(TypedColumns, AParagraphInTheFirstColumnWrapsAtTheColumnsWidth)
{
    ASSERT_EQ(TypedColumnsDefine(), 0);
    ASSERT_EQ(Typed("Alpha beta gamma delta epsilon zeta eta theta iota kappa lambda mu nu xi omicron pi "
                    "rho sigma tau upsilon phi chi psi omega."),
              0);
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const LONG lColumnWidth = (LONG(pPage->bodyRight) - pPage->bodyLeft - kTypedColumnsGutter) / 2;
    // Twenty-four words in a column about four inches wide: two full lines and the rest, not a
    // line a word.
    ASSERT_GE(pPage->lineCount, 2u);
    EXPECT_LE(pPage->lineCount, 5u) << "the paragraph wraps a line a word";
    const auto first = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const auto second = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + 1);
    EXPECT_GT(second.textStart - first.textStart, 30u) << "the first line holds many words";
    for (const DSPLINE& l : {first, second}) {
        EXPECT_EQ(LONG(l.areaLeft), LONG(pPage->bodyLeft)) << "the line is set in the first column";
        EXPECT_EQ(LONG(l.areaRight), LONG(pPage->bodyLeft) + lColumnWidth) << "the first column's right limit";
    }
    EXPECT_GT(second.topPage, first.topPage) << "the second line stands below the first, in the same column";
    // Every line of the paragraph, the last one too, is set from the first column's left edge.
    for (DWORD i = 0; i < pPage->lineCount; ++i) {
        SCOPED_TRACE(i);
        const auto l = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + i);
        EXPECT_EQ(LONG(l.left), 0) << "the line is drawn in the first column";
        EXPECT_LE(LONG(l.left) + l.width, lColumnWidth);
    }
}

}  // namespace
