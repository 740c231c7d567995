// centredpage_test.cpp: a page centred top to bottom by the page commands: its typed text drawn in
// the middle of the page's body in page view, and the same text at the body's top without them.
#include "e2etest.h"

#include "display/lines/dspline.h"
#include "display/lines/dsppage.h"
#include "format/pageseams.h"

#include <string>

namespace {

struct CentredPageCase {
    const char* name;
    const char* pszCommand;   // the centring command sent before typing; null for none
    bool bCentred;
};

constexpr LONG kCentredPageBand = 1000;   // the band of the lines' first words, from their left

// The rows of ink in the band of the lines' first words (from lLeft, page units), inside the
// page's body a few pixels in from its top and bottom, clear of the guides page view draws there:
// the first row's top and the last row's bottom, document units below the page's top; false when
// the band holds no ink.
bool CentredPageInkRows(E2EPagePicture& pic, LONG x, LONG y, LONG lLeft, const DSPPAGE& page, LONG* plTop,
                        LONG* plBottom)
{
    constexpr LONG px = E2EPagePicture::kUnitsPerPixel;
    const LONG lRight = x + lLeft + kCentredPageBand;
    lLeft += x + px;
    bool bAny = false;
    for (LONG row = page.bodyOffset + 3 * px; row < LONG(page.bodyBottom) - 3 * px; row += px) {
        if (pic.Ink(lLeft, y + row, lRight, y + row + px) == 0)
            continue;
        if (!bAny)
            *plTop = row;
        *plBottom = row + px;
        bAny = true;
    }
    return bAny;
}

class CentredPage : public EndToEnd, public ::testing::WithParamInterface<CentredPageCase> {};

// Three typed lines: centred, the middle of their ink stands at the middle of the body (within a
// line's height, the ink of a line being narrower than its box); not centred, their ink starts
// in the body's first line.
TEST_P(CentredPage, TypedTextStandsInTheBodysMiddleWhenCentred)
{
    const CentredPageCase& c = GetParam();
    if (c.pszCommand != nullptr) {
        ASSERT_EQ(Command(c.pszCommand, {1}), 0);
    }
    ASSERT_EQ(Typed("First line.|Second line.|Third line."), 0);
    FormatDocument();

    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    const DSPPAGE page = *pPage;
    ASSERT_GE(page.lineCount, 3u);
    const auto first = E2ERecord<DSPLINE>(kDspListLines, page.firstLine);
    EXPECT_EQ((page.pageFlags2 & kDp2Centred) != 0, c.bCentred) << "the page's centring flag";

    m_pic->Draw(kVwViewPage);
    const VIEWSTATE& v = m_pic->View();
    const LONG x = v.draw.pageX + v.draw.pageLeft;
    const LONG y = v.draw.pageY + v.draw.pageTop;
    m_pic->Save(std::string("centredpage-") + c.name);
    LONG lTop = 0, lBottom = 0;
    ASSERT_TRUE(CentredPageInkRows(*m_pic, x, y, first.left, page, &lTop, &lBottom)) << "the typed text is drawn";
    const LONG lBodyMiddle = (LONG(page.bodyOffset) + page.bodyBottom) / 2;
    if (c.bCentred) {
        EXPECT_NEAR((lTop + lBottom) / 2, lBodyMiddle, first.heightPage) << "the text's middle at the body's";
        EXPECT_GT(lTop, LONG(page.bodyOffset) + (LONG(page.bodyBottom) - page.bodyOffset) / 4);
    } else {
        EXPECT_LT(lTop, LONG(page.bodyOffset) + first.heightPage) << "the text from the body's top";
    }
}

INSTANTIATE_TEST_SUITE_P(Centring, CentredPage,
                         ::testing::Values(CentredPageCase{"NotCentred", nullptr, false},
                                           CentredPageCase{"CurrentPage", "CenterCurrentPage", true},
                                           CentredPageCase{"EveryPage", "CenterPages", true}),
                         [](const ::testing::TestParamInfo<CentredPageCase>& i) { return std::string(i.param.name); });

constexpr WORD kCentredPageCmdHardPage = 0x0056;

struct CentredPagesCase {
    const char* name;
    const char* pszCommand;   // the centring command sent on the first page
    const char* pszQuery;     // its setting's query
    bool bSecondCentred;      // the second page centred too
};

class CentredPages : public EndToEnd, public ::testing::WithParamInterface<CentredPagesCase> {
protected:
    // Each of the two pages' centring: its flag, and an offset that moves its text well down.
    static void ExpectCentring(bool bFirst, bool bSecond)
    {
        FormatDocument();
        ASSERT_GE(PageCount(), 2u);
        for (DWORD i = 0; i < 2; ++i) {
            SCOPED_TRACE(i == 0 ? "the first page" : "the second page");
            const DSPPAGE page = *PageRecord(i);
            const bool bCentred = i == 0 ? bFirst : bSecond;
            EXPECT_EQ((page.pageFlags2 & kDp2Centred) != 0, bCentred) << "the page's centring flag";
            const LONG lBody = LONG(page.bodyBottom) - page.bodyOffset;
            EXPECT_EQ(FmtCenterOffset(page) > lBody / 4, bCentred) << "the centring offset";
        }
    }
};

// Two pages, the centring sent on the first: the current page's centring centres that page
// alone and is off on the second (where the page dialog reads it); the centring of every page
// centres both and holds on. A code on the second page that turns the centring of every page off
// leaves that page uncentred either way.
TEST_P(CentredPages, TheCurrentPagesCentringEndsWithItsPage)
{
    const CentredPagesCase& c = GetParam();
    ASSERT_EQ(Command(c.pszCommand, {1}), 0);
    ASSERT_EQ(Typed("First page.|Its second line."), 0);
    ASSERT_EQ(TestSendCommandNumber(kCentredPageCmdHardPage), 0);
    ASSERT_EQ(Typed("Second page.|Its second line."), 0);
    ExpectCentring(true, c.bSecondCentred);
    EXPECT_EQ(TestEnvSetting(c.pszQuery), c.bSecondCentred ? 1 : 0) << "the setting on the second page";
    EXPECT_EQ(TestEnvSetting("envCenterCurrentPage"), 0) << "the second page's own centring";

    ASSERT_EQ(Command("CenterPages", {0}), 0);
    ExpectCentring(true, false);
}

// The first page centred both ways, the second turning the centring of every page off: the
// second stands at its body's top, the first page's own centring having ended with it.
TEST_F(CentredPages, ACentringCodeOnTheNextPageFindsTheCurrentPagesCentringEnded)
{
    ASSERT_EQ(Command("CenterPages", {1}), 0);
    ASSERT_EQ(Command("CenterCurrentPage", {1}), 0);
    ASSERT_EQ(Typed("First page."), 0);
    ASSERT_EQ(TestSendCommandNumber(kCentredPageCmdHardPage), 0);
    ASSERT_EQ(Command("CenterPages", {0}), 0);
    ASSERT_EQ(Typed("Second page."), 0);
    ExpectCentring(true, false);
}

// The current page's centring given on the second page centres that page, not the first.
TEST_F(CentredPages, TheCurrentPagesCentringOnTheSecondPageCentresThatPage)
{
    ASSERT_EQ(Typed("First page."), 0);
    ASSERT_EQ(TestSendCommandNumber(kCentredPageCmdHardPage), 0);
    ASSERT_EQ(Command("CenterCurrentPage", {1}), 0);
    ASSERT_EQ(Typed("Second page."), 0);
    ExpectCentring(false, true);
    EXPECT_EQ(TestEnvSetting("envCenterCurrentPage"), 1) << "on where it was given";
}

INSTANTIATE_TEST_SUITE_P(Centring, CentredPages,
                         ::testing::Values(CentredPagesCase{"CurrentPage", "CenterCurrentPage",
                                                            "envCenterCurrentPage", false},
                                           CentredPagesCase{"EveryPage", "CenterPages", "envCenterPages", true}),
                         [](const ::testing::TestParamInfo<CentredPagesCase>& i) { return std::string(i.param.name); });

}  // namespace
