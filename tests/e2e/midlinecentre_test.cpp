// midlinecentre_test.cpp: a letter typed after a centre code given in the middle of a line is
// drawn where the code puts it: centred between the paragraph's limits while the text before the
// code leaves room for that, and right after that text when it already reaches past the middle.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"

#include <string>

namespace midlinecentre {

// The side bearings of a letter and the rounding of widths to whole pixels (document units).
constexpr LONG kSlack = 150;

struct MidLineCase {
    const char* name;
    const char* pszBefore;   // the text before the centre code
    bool bPastMiddle;        // that text reaches past the line's middle
};

class MidLineCentre : public EndToEnd, public ::testing::WithParamInterface<MidLineCase> {};

// Each key lays the line out again, as typing does; the page is drawn after the whole document
// was laid out again. Before, a letter after a code reached past by the text before it was put
// back to the middle, under that text, where no one could see it.
TEST_P(MidLineCentre, TheLetterAfterTheCodeStandsClearOfTheTextBeforeIt)
{
    const MidLineCase& c = GetParam();
    ASSERT_EQ(Typed(c.pszBefore), 0);
    FormatDocument();
    const LONG lTextEnd = CaretNow().x;
    ASSERT_EQ(Command("Center"), 0);
    FormatDocument();
    ASSERT_EQ(Typed("K"), 0);
    FormatDocument();
    ASSERT_EQ(Typed("|Next"), 0);
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const LONG lMiddle = (LONG(line.innerLeft) + LONG(line.innerRight)) / 2;
    ASSERT_EQ(lTextEnd > lMiddle, c.bPastMiddle) << "the case's text ends " << lTextEnd << ", the middle " << lMiddle;

    m_pic->Draw(kVwViewPage);
    const E2ERUN* pK = E2EFirstRunWith("K", true);
    ASSERT_NE(pK, nullptr) << "the letter is drawn: " << m_pic->Text();
    const E2ERUN* pBefore = E2EFirstRunWith(c.pszBefore, true);
    ASSERT_NE(pBefore, nullptr) << m_pic->Text();
    EXPECT_EQ(pK->y, pBefore->y) << "on the code's line";
    EXPECT_GE(pK->x, lTextEnd - kSlack / 10) << "not over the text before the code";
    if (c.bPastMiddle)
        EXPECT_NEAR(pK->x, lTextEnd, kSlack) << "right after the text before the code";
    else
        EXPECT_NEAR(pK->x, lMiddle - kSlack / 2, kSlack / 2) << "centred about the line's middle";
}

INSTANTIATE_TEST_SUITE_P(
    , MidLineCentre,
    ::testing::Values(MidLineCase{"ShortText", "one two three four five", false},
                      MidLineCase{"TextPastTheMiddle",
                                  "The quick brown fox jumps over the lazy dog and keeps running five", true}),
    [](const ::testing::TestParamInfo<MidLineCase>& i) { return std::string(i.param.name); });

}  // namespace midlinecentre

