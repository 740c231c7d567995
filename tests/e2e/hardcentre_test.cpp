// hardcentre_test.cpp: a centre or flush-right code given on a left-aligned line, typed into and
// drawn in page view: the text after the code stands centred between the paragraph's limits, or
// ends at the right limit, however often typing laid the line out again from its start; text
// before the code stays at the left, and the next paragraph starts at the left again.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace hardcentre {

enum class AT { kMiddle, kRight };

struct HardCentreCase {
    const char* name;
    const char* pszBefore;   // typed before the command ('|' ends a paragraph above its line)
    const char* pszCommand;  // Center or FlushRight
    const char* pszAfter;    // typed after it: the aligned text
    AT at;                   // where the aligned text's ink stands
    bool bLineAbove;         // a line typed above afterwards: the aligned line is laid out again
                             // from the codes' stored areas
};

// The side bearings of the first and last letters and the rounding of widths to whole pixels, in
// document units (1/1200 inch).
constexpr LONG kInkSlack = 120;
// Ink this far from a limit is plainly not at it.
constexpr LONG kAway = 10 * kInkSlack;
// Paper wider than this between ink separates two runs of text (a space is narrower).
constexpr LONG kWordGap = 300;

class HardCentre : public EndToEnd, public ::testing::WithParamInterface<HardCentreCase> {
protected:
    // The runs of ink across the line's band, [from, to) in document units from the page's left,
    // the guides page view draws along the page's edges left out.
    std::vector<std::pair<LONG, LONG>> InkRuns(const DSPLINE& line, LONG x, LONG y, LONG lPageWidth)
    {
        constexpr LONG kEdge = 2 * kUnitsPerPixel;
        const std::vector<long> cols = m_pic->InkColumns(x + kEdge, y + line.topPage + kUnitsPerPixel,
                                                         x + lPageWidth - kEdge,
                                                         y + line.topPage + line.heightPage - kUnitsPerPixel);
        std::vector<std::pair<LONG, LONG>> runs;
        for (size_t i = 0; i < cols.size(); ++i) {
            if (cols[i] == 0)
                continue;
            const LONG at = kEdge + LONG(i) * kUnitsPerPixel;
            if (!runs.empty() && runs.back().second >= at - kWordGap)
                runs.back().second = at + kUnitsPerPixel;
            else
                runs.push_back({at, at + kUnitsPerPixel});
        }
        return runs;
    }
};

// Each key lays the line out again, as the screen does after every key; then the page is drawn.
// The text before the code is one run at the left limit; the aligned text is the last run.
TEST_P(HardCentre, TheAlignedTextStandsWhereTheCodePutsIt)
{
    const HardCentreCase& c = GetParam();
    ASSERT_EQ(Typed(c.pszBefore), 0);
    FormatDocument();
    ASSERT_EQ(Command(c.pszCommand), 0);
    FormatDocument();
    for (const char* p = c.pszAfter; *p != 0; ++p) {
        const char sz[2] = {*p, 0};
        ASSERT_EQ(Typed(sz), 0);
        FormatDocument();
    }
    ASSERT_EQ(Typed("|Next"), 0);
    FormatDocument();
    const std::string before = c.pszBefore;
    DWORD iLine = DWORD(std::count(before.begin(), before.end(), '|'));
    const std::string onLine = before.substr(before.find_last_of('|') == std::string::npos ? 0 : before.find_last_of('|') + 1);
    if (c.bLineAbove) {
        ASSERT_EQ(Command("PosDocTop"), 0);
        ASSERT_EQ(Typed("Above|"), 0);
        FormatDocument();
        ++iLine;
    }

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_GE(page.lineCount, iLine + 2);
    m_pic->Draw(kVwViewPage);
    m_pic->Save(std::string("hardcentre-") + c.name);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;

    const auto line = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + iLine);
    const LONG lLeft = line.innerLeft, lRight = line.innerRight;
    ASSERT_LT(lLeft + 2 * kAway, lRight);
    const auto runs = InkRuns(line, x, y, page.pageWidth);
    const size_t cBefore = onLine.empty() ? 0 : 1;
    ASSERT_EQ(runs.size(), cBefore + 1) << "the text before the code and the aligned text";
    if (cBefore != 0) {
        EXPECT_NEAR(runs.front().first, lLeft, kInkSlack) << "the text before the code at the left limit";
    }
    const auto [lFrom, lTo] = runs.back();
    EXPECT_GT(lFrom, lLeft + kAway) << "the aligned text moved in from the left";
    switch (c.at) {
    case AT::kMiddle:
        EXPECT_NEAR((lFrom + lTo) / 2, (lLeft + lRight) / 2, kInkSlack) << "its middle at the limits' middle";
        break;
    case AT::kRight:
        EXPECT_NEAR(lTo, lRight, kInkSlack) << "it ends at the right limit";
        break;
    }

    // The next paragraph has no code: its text starts at the left limit again.
    const auto next = E2ERecord<DSPLINE>(kDspListLines, page.firstLine + iLine + 1);
    const auto nextRuns = InkRuns(next, x, y, page.pageWidth);
    ASSERT_EQ(nextRuns.size(), 1u);
    EXPECT_NEAR(nextRuns.front().first, next.innerLeft, kInkSlack) << "the next paragraph at the left limit";
}

INSTANTIATE_TEST_SUITE_P(
    Codes, HardCentre,
    ::testing::Values(HardCentreCase{"CenterAtLineStart", "", "Center", "A centred title", AT::kMiddle, false},
                      HardCentreCase{"CenterAfterText", "Left", "Center", "Middle", AT::kMiddle, false},
                      HardCentreCase{"FlushRightAtLineStart", "", "FlushRight", "At the right", AT::kRight, false},
                      HardCentreCase{"FlushRightAfterText", "Left", "FlushRight", "Right", AT::kRight, false},
                      HardCentreCase{"CenterAfterEmptyLines", "||", "Center", "A centred title", AT::kMiddle, false},
                      HardCentreCase{"CenterWithALineAbove", "", "Center", "A centred title", AT::kMiddle, true},
                      HardCentreCase{"FlushRightWithALineAbove", "Left", "FlushRight", "Right", AT::kRight, true}),
    [](const ::testing::TestParamInfo<HardCentreCase>& i) { return std::string(i.param.name); });

}  // namespace hardcentre
