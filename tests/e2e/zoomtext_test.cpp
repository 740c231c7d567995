// zoomtext_test.cpp: text laid out once and drawn at another zoom: its glyphs take the zoom's
// size, as its positions do.
#include "e2etest.h"

#include <algorithm>

namespace {

using ZoomedText = EndToEnd;

// The rows and columns of the picture that hold ink: its height and width in pixels.
struct INKEXTENT {
    int rows = 0;
    int left = -1;
    int right = -1;
};

INKEXTENT InkExtent(const E2EPagePicture& pic)
{
    const std::vector<uint32_t> px = pic.Pixels();
    const int cx = int(pic.WidthUnits() / E2EPagePicture::kUnitsPerPixel);
    const int cy = int(pic.HeightUnits() / E2EPagePicture::kUnitsPerPixel);
    INKEXTENT e;
    for (int y = 0; y < cy; ++y) {
        bool bInk = false;
        for (int x = 0; x < cx; ++x) {
            if (px[size_t(y) * size_t(cx) + size_t(x)] == E2EPagePicture::kPaper)
                continue;
            bInk = true;
            e.left = e.left < 0 ? x : std::min(e.left, x);
            e.right = std::max(e.right, x);
        }
        e.rows += bInk ? 1 : 0;
    }
    return e;
}

// Laid out at 100 and drawn at 50, the line's glyphs came out at their full size on the half
// size positions, each letter over its neighbours: the font kept the zoom it was laid out with.
TEST_F(ZoomedText, GlyphsShrinkWithThePositionsTheyAreDrawnAt)
{
    ASSERT_EQ(Typed("Hello brave new world of zooms"), 0);
    FormatDocument();

    m_pic->Draw(kVwViewDraft, false, 100);
    const INKEXTENT full = InkExtent(*m_pic);
    m_pic->Draw(kVwViewDraft, false, 50);
    const INKEXTENT half = InkExtent(*m_pic);
    m_pic->Draw(kVwViewDraft, false, 100);
    const INKEXTENT again = InkExtent(*m_pic);

    ASSERT_GT(full.rows, 8);
    ASSERT_GT(full.right - full.left, 100);
    // Half the zoom: about half as high and half as wide (a pixel either way for rounding).
    EXPECT_LE(half.rows, full.rows / 2 + 2);
    EXPECT_GE(half.rows, full.rows / 2 - 2);
    EXPECT_LE(half.right - half.left, (full.right - full.left) / 2 + 4);
    // Back at 100 the font is the full-size one again.
    EXPECT_EQ(again.rows, full.rows);
    EXPECT_EQ(again.right - again.left, full.right - full.left);
}

}  // namespace
