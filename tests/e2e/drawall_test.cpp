// drawall_test.cpp: typed paragraphs drawn with the drawing driver that draws everything.
#include "e2etest.h"

#include "display/lines/dspline.h"

namespace {

using DrawAll = EndToEnd;

// Everything drawn is what a range over the whole page picture draws: the typed lines' text,
// nothing below them.
TEST_F(DrawAll, DrawingEverythingDrawsTheTypedLines)
{
    ASSERT_EQ(Typed("The first paragraph of words.|The second paragraph."), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_GE(pPage->lineCount, 2u);
    const auto first = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    const auto second = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + 1);
    ASSERT_GT(first.heightNormal, 0);
    ASSERT_EQ(second.topNormal, first.topNormal + first.heightNormal) << "one paragraph's line under the other";

    m_pic->Draw(kVwViewDraft, /*bRange=*/true);
    const std::vector<uint32_t> range = m_pic->Pixels();
    m_pic->Draw(kVwViewDraft);
    EXPECT_TRUE(m_pic->Pixels() == range) << "the same picture as a range over all of it";

    // Each paragraph's line has its text's ink in its band; below the page's lines the paper
    // stays clear.
    const LONG lWidth = pPage->pageWidth;
    EXPECT_GT(m_pic->Ink(0, first.topNormal, lWidth, first.topNormal + first.heightNormal), 0);
    EXPECT_GT(m_pic->Ink(0, second.topNormal, lWidth, second.topNormal + second.heightNormal), 0);
    LONG lBottom = 0;
    for (DWORD i = 0; i < pPage->lineCount; ++i) {
        const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine + i);
        lBottom = std::max<LONG>(lBottom, LONG(line.topNormal) + line.heightNormal);
    }
    EXPECT_EQ(m_pic->Ink(0, lBottom + kUnitsPerPixel, lWidth, m_pic->HeightUnits()), 0);
}

}  // namespace
