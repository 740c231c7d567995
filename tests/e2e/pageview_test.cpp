// pageview_test.cpp: a typed line drawn in page view: the page stands where the view puts it
// (filling a window as wide as itself, centred in a wider one), and its text has the same ink as
// the same line drawn in draft view.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/viewpos.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

struct PageViewWindow {
    const char* name;
    int cx;   // the picture's width in pixels; the letter page is 1020
};

// The ink columns inside a line's box at (x, y), a pixel in from each side: page view frames the
// page and its text area with lines along those edges, which are not the text's ink.
std::vector<long> PageViewInk(E2EPagePicture& pic, LONG x, LONG y, LONG width, LONG height)
{
    constexpr LONG px = E2EPagePicture::kUnitsPerPixel;
    return pic.InkColumns(x + px, y + px, x + width - px, y + height - px);
}

class PageView : public EndToEnd, public ::testing::WithParamInterface<PageViewWindow> {};

TEST_P(PageView, TypedLineStandsOnThePageAsInDraft)
{
    ASSERT_EQ(Typed("Body"), 0);
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    ASSERT_GE(pPage->lineCount, 1u);
    const auto line = E2ERecord<DSPLINE>(kDspListLines, pPage->firstLine);
    ASSERT_GT(line.heightNormal, 0);
    const LONG lPageWidth = pPage->pageWidth;

    m_pic = std::make_unique<E2EPagePicture>(GetParam().cx, 1320);
    m_pic->Draw(kVwViewDraft);
    const LONG lDraftLeft = m_pic->View().draw.pageX + m_pic->View().draw.pageLeft;
    const LONG lDraftTop = m_pic->View().draw.pageY + m_pic->View().draw.pageTop;
    const std::vector<long> draft = PageViewInk(*m_pic, lDraftLeft + line.left, lDraftTop + line.topNormal,
                                                line.width, line.heightNormal);
    long lDraftInk = 0;
    for (long n : draft)
        lDraftInk += n;
    ASSERT_GT(lDraftInk, 0) << "the draft picture shows the word";

    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const LONG lPageLeft = v.draw.pageX + v.draw.pageLeft;
    const LONG lPageTop = v.draw.pageY + v.draw.pageTop;
    // The page stands at the view's left origin: flush left when the window is as wide as the
    // page, in the middle of a wider one, with the desk (not paper) beside it.
    EXPECT_EQ(lPageLeft, VwGetLeftOrigin(&v));
    EXPECT_EQ(lPageLeft, std::max<LONG>(0, (m_pic->WidthUnits() - lPageWidth) / 2));
    const LONG lMiddle = lPageTop + pPage->pageHeightPage / 2;
    EXPECT_EQ(m_pic->ColourAt(lPageLeft + lPageWidth / 2, lMiddle), E2EPagePicture::kPaper);
    if (lPageLeft > 0) {
        EXPECT_NE(m_pic->ColourAt(lPageLeft / 2, lMiddle), E2EPagePicture::kPaper) << "the desk left of the page";
    }

    // The word's ink, column by column, at the same place relative to the page as in draft.
    const std::vector<long> page = PageViewInk(*m_pic, lPageLeft + line.left, lPageTop + line.topPage, line.width,
                                               line.heightPage);
    EXPECT_EQ(page, draft);
}

INSTANTIATE_TEST_SUITE_P(Windows, PageView,
                         ::testing::Values(PageViewWindow{"AsWideAsThePage", 1020},
                                           PageViewWindow{"WiderThanThePage", 1220}),
                         [](const ::testing::TestParamInfo<PageViewWindow>& i) { return std::string(i.param.name); });

}  // namespace
