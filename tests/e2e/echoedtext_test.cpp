// echoedtext_test.cpp: text typed key by key onto a drawn page (each key echoed at the insertion
// point, then its line redrawn) shows as a fresh drawing of the document shows it, and deleted
// again with Backspace leaves nothing behind: no ink of a descender or an ascender that reached
// beyond its line stays on the page.
#include "e2etest.h"

#include "commands/celltest.h"

#include <string>

namespace {

struct EchoCase {
    const char* name;
    LONG lLineHeight;   // a fixed line height (document units), 0 for the font's own
};

constexpr const char* kText = "ypsy gypsy";

// The fixed line height a case sets stays in the formatter's running state: the suite gives the
// state back, so the tests after it lay their lines out at the font's own height.
class EchoedText : public EndToEndOwnFormatter, public ::testing::WithParamInterface<EchoCase> {
protected:
    // Sets the line height of the case, draws the page and types the text onto it key by key:
    // with the page on the screen every key takes the program's road, the echo at the insertion
    // point and the one-line redraw, into this same picture. The band of the typed line, with
    // room for ink well above and below it, in document units.
    void TypeOntoTheDrawnPage(LONG* plTop, LONG* plBottom)
    {
        const EchoCase& c = GetParam();
        if (c.lLineHeight != 0) {
            CQMToken height(TestCommandNumber("LineHeight"));
            FillTokenCells(height, {{'m', c.lLineHeight}});
            ASSERT_EQ(height.Send(), 0);
        }
        FormatDocument();
        m_pic->Draw(kVwViewPage);
        const std::vector<uint32_t> empty = m_pic->Pixels();
        for (const char* p = kText; *p != '\0'; ++p) {
            const char key[2] = {*p, '\0'};
            ASSERT_EQ(Typed(key), 0);
        }
        const auto line = E2ERecord<DSPLINE>(kDspListLines, 0);
        ASSERT_GT(line.heightPage, 0);
        *plTop = std::max<LONG>(0, line.topPage - 40 * kUnitsPerPixel);
        *plBottom = line.topPage + line.heightPage + 40 * kUnitsPerPixel;
        ASSERT_GE(FirstDifferentRow(empty, m_pic->Pixels(), *plTop, *plBottom), 0) << "the typed text was not drawn";
    }
    // The first row of the picture where two pictures differ in the band of rows [top, bottom)
    // (document units), or -1.
    int FirstDifferentRow(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b, LONG lTop, LONG lBottom) const
    {
        const size_t cx = size_t(m_pic->WidthUnits() / kUnitsPerPixel);
        for (LONG y = lTop / kUnitsPerPixel; y < lBottom / kUnitsPerPixel; ++y)
            for (size_t x = 0; x < cx; ++x)
                if (a[size_t(y) * cx + x] != b[size_t(y) * cx + x])
                    return int(y);
        return -1;
    }
    // The pixels of a fresh drawing of the document as it stands, in page view. It unbinds the
    // screen from the picture the keys draw into: the last step of a test.
    static std::vector<uint32_t> FreshPicture()
    {
        E2EPagePicture fresh;
        fresh.Draw(kVwViewPage);
        return fresh.Pixels();
    }
};

TEST_P(EchoedText, TypedTextShowsAsAFreshDrawingShowsIt)
{
    LONG lTop = 0, lBottom = 0;
    ASSERT_NO_FATAL_FAILURE(TypeOntoTheDrawnPage(&lTop, &lBottom));
    const std::vector<uint32_t> typed = m_pic->Pixels();
    EXPECT_EQ(FirstDifferentRow(typed, FreshPicture(), lTop, lBottom), -1);
}

TEST_P(EchoedText, BackspacedAwayLeavesNoInkBehind)
{
    LONG lTop = 0, lBottom = 0;
    ASSERT_NO_FATAL_FAILURE(TypeOntoTheDrawnPage(&lTop, &lBottom));
    // Backspace, as its key sends it, once for each character typed.
    for (const char* p = kText; *p != '\0'; ++p) {
        ASSERT_EQ(Command("DeleteCharPrevious"), 0);
    }
    const std::vector<uint32_t> deleted = m_pic->Pixels();
    EXPECT_EQ(FirstDifferentRow(deleted, FreshPicture(), lTop, lBottom), -1)
        << "ink of the deleted text is left in the line's band";
}

INSTANTIATE_TEST_SUITE_P(
    LineHeights, EchoedText,
    ::testing::Values(EchoCase{"TheFontsOwn", 0},
                      // Lines lower than the font: its descenders (and then its ascenders) reach
                      // out of the line.
                      EchoCase{"DescendersBelowTheLine", 120}, EchoCase{"AscendersAndDescendersOutside", 80}),
    [](const ::testing::TestParamInfo<EchoCase>& info) { return std::string(info.param.name); });

}  // namespace
