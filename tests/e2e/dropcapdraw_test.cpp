// dropcapdraw_test.cpp: a drop cap put on a typed paragraph with the feature bar's quick style
// is drawn on the page: its first letter large, over the three lines the style gives it, and
// the text of those lines moved right of it; the line below the cap starts at the margin again.
#include "e2etest.h"

#include "bars/propbar/dropcap.h"

#include <iostream>
#include <sstream>
#include <string>
#include <vector>

namespace dropcapdraw_e2e {

// Four or five lines of words between the margins; its first letter is the only 'Q' in it.
constexpr const char* kParagraph =
    "Quite a long paragraph of plain words runs on here, line after line, so that the drop cap "
    "at its start has lines enough to stand beside: the first three of them wrap to its right, "
    "and the fourth and later lines go back to the left margin, where the text of a paragraph "
    "without a drop cap would start as well, as every reader expects to see it on the page. One "
    "more sentence of words is there to make sure that the paragraph is long enough for five lines.";

// The quick style that sets the cap three lines high at the margin, as the feature bar sends it.
constexpr int kQuickStyleThreeLines = 3;

class DropCapDraw : public EndToEnd {
protected:
    // The runs of the last drawing with their pen positions and font sizes, for a failure.
    static std::string RunsShown()
    {
        std::ostringstream os;
        for (const E2ERUN& run : E2ETextLog().runs)
            os << "(" << run.x << "," << run.y << " size " << run.sizeQmu << ") '" << run.text << "'\n";
        return os.str();
    }
};

TEST_F(DropCapDraw, TheQuickStyleDrawsTheFirstLetterLargeWithTheLinesBesideIt)
{
    ASSERT_EQ(Typed(kParagraph), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    VwDropCapApplyStyle(kQuickStyleThreeLines);
    FormatDocument();
    m_pic->Draw(kVwViewPage);
    SCOPED_TRACE(RunsShown());
    {
        std::ostringstream os;
        for (BYTE b : Visible(g_eng.hDocCurrent)) os << std::hex << int(b) << ' ';
        std::cerr << os.str() << std::endl;
        for (DWORD i = 0; i < g_eng.doc.aLists[kDspListLines].cRecords; ++i) {
            const DSPLINE l = E2ERecord<DSPLINE>(kDspListLines, i);
            std::cerr << "line " << i << " top " << l.topPage << " h " << l.heightPage << " firstX " << l.firstX << std::endl;
        }
        std::cerr << "list21 " << g_eng.doc.aLists[kDspListTextStates].cRecords << " idx " << g_fmt.dropCapIndex << std::endl;
        for (const auto& r : g_fmt.dropCaps)
            std::cerr << "cap h " << r.capHeight << " right " << r.capRight << " size " << r.capFontSize << " lines " << r.sizeLines << " startw " << r.startWidth << " opt " << int(r.options) << " gap " << r.capGap << std::endl;
    }

    // The cap: a run holding the first letter alone, in a font about three lines high.
    const E2ERUN* pCap = E2EFirstRunWith("Q", /*bWhole=*/true);
    ASSERT_NE(pCap, nullptr);
    const E2ERUN* pText = E2EFirstRunWith("paragraph");
    ASSERT_NE(pText, nullptr);
    ASSERT_GT(pText->sizeQmu, 0.0);
    EXPECT_GT(pCap->sizeQmu, 2.0 * pText->sizeQmu);

    // The baselines of the paragraph's lines, in order, and where each line's text starts.
    std::vector<LONG> baselines;
    std::vector<LONG> starts;
    for (const E2ERUN& run : E2ETextLog().runs) {
        if (&run == pCap || run.text.find_first_not_of(' ') == std::string::npos)
            continue;
        if (baselines.empty() || run.y != baselines.back()) {
            baselines.push_back(run.y);
            starts.push_back(run.x);
        }
    }
    ASSERT_GE(baselines.size(), 4u);
    // The lines beside the cap start right of its letter; the fourth is back at the margin,
    // left of the cap's right edge.
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE("line " + std::to_string(i + 1));
        EXPECT_GT(starts[i], pCap->x + LONG(pCap->sizeQmu / 3));
    }
    EXPECT_LT(starts[3], starts[1]);
    EXPECT_LE(starts[3], pCap->x + 20);
    // The cap stands over the three lines: its baseline at or below the second's.
    EXPECT_GT(pCap->y, baselines[1]);
}

}  // namespace dropcapdraw_e2e
