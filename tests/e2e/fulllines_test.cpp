// fulllines_test.cpp: a fully justified paragraph between margins of an inch: a wrapped line the
// justification allowance let run past the right margin is drawn narrower, so that its ink and
// the caret at its end stand at the margin, not past it; a line with room keeps reaching it.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "commands/celltest.h"
#include "format/state/refresh.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

constexpr LONG kInch = 1200;

// A line's letters reach a pixel or two past their last advance (the side bearing of its last
// letter) and a wrapped line's trailing space is not drawn.
constexpr LONG kPastEdge = 2 * E2EPagePicture::kUnitsPerPixel;
constexpr LONG kInkSlack = 120;

struct FullCase {
    const char* name;
    const char* psz;
    DWORD iOverLine;   // the wrapped line that runs into the allowance
};

// Between margins of an inch, the second line of either text ends inside the allowance past the
// right margin (it is laid out wider than the margins by a few letters).
const FullCase kFullLineCases[] = {
    {"FewSpaces",
     "Internationalization characteristically overcomplicates straightforward responsibilities "
     "notwithstanding extraordinarily incomprehensible counterproductive misunderstandings "
     "surrounding uncharacteristically disproportionate institutionalization and nothing more at all.",
     1},
    {"ManySpaces",
     "So it is and so it was and so it will be as we go on and on and on to the end of all of this "
     "text, a line of short words and many spaces, a lot of it to be set on the page of the document here.",
     0},
};

class FullLines : public EndToEnd, public ::testing::WithParamInterface<FullCase> {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        SideMargins(kInch);
    }
    // The first and last ink of a line across the page, document units from the page's left.
    bool LineInk(const DSPLINE& line, LONG x, LONG y, LONG lPageWidth, LONG* plLeft, LONG* plRight)
    {
        return m_pic->LineInkSpan(line, x, y, lPageWidth, /*fSkipGuides=*/true, plLeft, plRight);
    }
};

TEST_P(FullLines, WrappedLinesEndAtTheRightMarginWithTheCaret)
{
    const FullCase& c = GetParam();
    ASSERT_NE(g_dsp.pView, nullptr);
    g_dsp.pView->scaleH = {1, WORD(kUnitsPerPixel), 1};
    ASSERT_EQ(Command("Justification", {1}), 0);
    ASSERT_EQ(Typed(c.psz), 0);
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_GT(page.lineCount, c.iOverLine + 1);
    const auto over = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + c.iOverLine);
    ASSERT_GT(LONG(over.innerRight) - LONG(over.innerLeft), 6 * kInch) << "the margins are in";

    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    m_pic->Save(std::string("fulllines-") + c.name);

    for (DWORD i = 0; i < page.lineCount; ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + i);
        LONG lLeft = 0, lRight = 0;
        ASSERT_TRUE(LineInk(line, x, y, page.pageWidth, &lLeft, &lRight));
        EXPECT_NEAR(lLeft, line.innerLeft, kInkSlack) << "from the left margin";
        EXPECT_LE(lRight, LONG(line.innerRight) + kPastEdge) << "not past the right margin";
        if (i + 1 < page.lineCount) {
            EXPECT_GE(lRight, LONG(line.innerRight) - kInkSlack) << "a wrapped line reaches the right margin";
        }
    }

    // The caret at the over-long line's end, after its last word, stands where its ink ends.
    LONG lLeft = 0, lRight = 0;
    ASSERT_TRUE(LineInk(over, x, y, page.pageWidth, &lLeft, &lRight));
    const LONG lCaretX = CaretXAtLineEnd(c.iOverLine);
    EXPECT_LE(lCaretX, LONG(over.innerRight)) << "the caret is not past the margin";
    EXPECT_NEAR(lCaretX, lRight, kPastEdge + kUnitsPerPixel) << "the caret meets the last letter's ink";
}

INSTANTIATE_TEST_SUITE_P(Texts, FullLines, ::testing::ValuesIn(kFullLineCases),
                         [](const ::testing::TestParamInfo<FullCase>& i) { return std::string(i.param.name); });

}  // namespace

namespace {

using FullThenLeft = FullLines;

// A click on the full paragraph's first line, after a left paragraph was typed below it: each
// paragraph keeps its own alignment, the full one spread to the margin, the left one not.
TEST_F(FullThenLeft, AClickKeepsEachParagraphsAlignment)
{
    ASSERT_NE(g_dsp.pView, nullptr);
    g_dsp.pView->scaleH = {1, WORD(kUnitsPerPixel), 1};
    ASSERT_EQ(Command("Justification", {1}), 0);
    ASSERT_EQ(Typed(kFullLineCases[0].psz), 0);
    ASSERT_EQ(Typed("|"), 0);
    ASSERT_EQ(Command("Justification", {0}), 0);
    ASSERT_EQ(Typed("The quick brown fox jumps over the lazy dog while the farmer watches from the barn door and "
                    "wonders whether the dog will ever wake up."),
              0);
    FormatDocument();
    const DSPPAGE page = *PageRecord(0);
    const auto first = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    CQMToken t(0x0180);
    (void)t.SetParamCount(2);
    (void)t.SetParamInteger(0, LONG(first.innerLeft) + 3000);
    (void)t.SetParamInteger(1, LONG(first.topPage) + 50);
    ASSERT_EQ(TokExecProductCommand(&t), 0);
    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    const DSPPAGE after = *PageRecord(0);
    ASSERT_GE(after.lineCount, 5u);
    for (DWORD i = 0; i < after.lineCount; ++i) {
        SCOPED_TRACE(testing::Message() << "line " << i);
        const auto line = E2ERecord<DSPLINE>(kDspListLines, after.firstLine + i);
        LONG lLeft = 0, lRight = 0;
        ASSERT_TRUE(LineInk(line, x, y, after.pageWidth, &lLeft, &lRight));
        EXPECT_LE(lRight, LONG(line.innerRight) + kPastEdge) << "not past the right margin";
        if (i < 2)
            EXPECT_GE(lRight, LONG(line.innerRight) - kInkSlack) << "the full paragraph's line is spread";
        else
            EXPECT_LT(lRight, LONG(line.innerRight) - kInkSlack) << "a last or left line keeps its spacing";
    }
}

}  // namespace
