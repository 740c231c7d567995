// gdi_test.cpp: the drawing wrappers: objects own and hand back their handles, selection
// answers the previous object, and the composite drawing calls put pixels where they belong.
#include "platform/afx/dc.h"
#include "platform/afx/gdiobj.h"

#include <gtest/gtest.h>

namespace {

// Checks drawing by reading pixels back from a small memory bitmap, and checks ownership by asking
// GDI whether a handle still names a live object. The fixture selects its bitmap into the memory
// DC and paints it white, so untouched pixels are recognisable. Tests outside the fixture need no
// DC and work on brushes and regions directly.
constexpr COLORREF kRed = RGB(255, 0, 0);
constexpr COLORREF kBlue = RGB(0, 0, 255);
constexpr COLORREF kWhite = RGB(255, 255, 255);

// A 20x20 memory DC over a screen-compatible bitmap, cleared to white.
class CMemDCTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_screen.Attach(CreateDCA("DISPLAY", nullptr, nullptr, nullptr)));
        ASSERT_TRUE(m_dc.CreateCompatibleDC(&m_screen));
        // Made compatible with the screen, not with m_dc: a new memory DC holds a monochrome
        // bitmap, and one compatible with it would lose the colours.
        ASSERT_TRUE(m_bitmap.CreateCompatibleBitmap(&m_screen, 20, 20));
        m_pOldBitmap = m_dc.SelectObject(&m_bitmap);
        m_dc.FillSolidRect(0, 0, 20, 20, kWhite);
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, m_bitmap before m_dc, and a bitmap still
        // selected into a DC cannot be deleted. This must also precede DeleteTempMap, which frees
        // temporary wrappers such as the one for the old bitmap.
        m_dc.SelectObject(m_pOldBitmap);
        CGdiObject::DeleteTempMap();
    }

    CDC m_screen;
    CDC m_dc;
    CBitmap m_bitmap;
    CBitmap* m_pOldBitmap = nullptr;
};

TEST_F(CMemDCTest, SelectionAnswersThePreviousObject)
{
    CPen red(PS_SOLID, 1, kRed);
    CPen blue(PS_SOLID, 1, kBlue);
    CPen* pOriginal = m_dc.SelectObject(&red);
    ASSERT_NE(pOriginal, nullptr);
    EXPECT_EQ(m_dc.SelectObject(&blue), &red);          // the permanent object itself
    EXPECT_EQ(m_dc.GetCurrentPen(), &blue);
    // Deselects the local pens before they are destroyed at the end of the test.
    EXPECT_EQ(m_dc.SelectObject(pOriginal), &blue);
    EXPECT_EQ(CPen::FromHandle(static_cast<HPEN>(pOriginal->m_hObject)), pOriginal);
}

TEST_F(CMemDCTest, SolidAnd3dRectanglesFillTheirPixels)
{
    // Covers pixels 2 to 5 in each direction, as right and bottom are exclusive. The 3d rectangle
    // likewise has its far edges at 14, not 15.
    m_dc.FillSolidRect(CRect(2, 2, 6, 6), kRed);
    m_dc.Draw3dRect(CRect(10, 10, 15, 15), kBlue, kRed);
    struct ROW { const char* name; int x; int y; COLORREF expected; };
    const ROW rows[] = {
        {"inside the solid rectangle", 2, 2, kRed},
        {"last pixel inside", 5, 5, kRed},
        {"right edge is outside", 6, 5, kWhite},
        {"3d top-left corner", 10, 10, kBlue},
        {"3d top edge", 13, 10, kBlue},
        {"3d left edge", 10, 13, kBlue},
        {"3d bottom edge", 12, 14, kRed},
        {"3d right edge", 14, 12, kRed},
        {"3d inside untouched", 12, 12, kWhite},
        {"3d outside", 15, 15, kWhite},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(m_dc.GetPixel(r.x, r.y), r.expected);
    }
}

TEST_F(CMemDCTest, SavedStateComesBack)
{
    m_dc.SetTextColor(kRed);
    const int nSaved = m_dc.SaveDC();
    m_dc.SetTextColor(kBlue);
    m_dc.SetViewportOrg(5, 7);
    EXPECT_EQ(m_dc.GetViewportOrg(), CPoint(5, 7));
    ASSERT_TRUE(m_dc.RestoreDC(nSaved));
    EXPECT_EQ(m_dc.GetTextColor(), kRed);
    EXPECT_EQ(m_dc.GetViewportOrg(), CPoint(0, 0));
}

TEST(CGdiObjects, OwnTheirHandles)
{
    HBRUSH hBrush = nullptr;
    {
        CBrush brush(kRed);
        hBrush = brush;
        ASSERT_NE(hBrush, nullptr);
        EXPECT_EQ(CBrush::FromHandle(hBrush), &brush);
        LOGBRUSH lb{};
        ASSERT_EQ(brush.GetLogBrush(&lb), int(sizeof lb));
        EXPECT_EQ(lb.lbColor, kRed);
    }
    EXPECT_EQ(GetObjectType(hBrush), 0u);                 // deleted with its object

    CBrush kept(kBlue);
    // Detach gives up ownership, so the destructor of kept will not delete the brush and the test
    // must do so at the end.
    const HGDIOBJ hKept = kept.Detach();
    EXPECT_EQ(kept.m_hObject, nullptr);
    EXPECT_NE(GetObjectType(hKept), 0u);
    CBrush* pTemp = CBrush::FromHandle(static_cast<HBRUSH>(hKept));
    EXPECT_EQ(pTemp->m_hObject, hKept);
    CGdiObject::DeleteTempMap();
    EXPECT_NE(GetObjectType(hKept), 0u);                  // temporaries never delete
    DeleteObject(hKept);
}

TEST(CGdiObjects, RegionArithmetic)
{
    CRgn a, b, both;
    ASSERT_TRUE(a.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(b.CreateRectRgn(5, 5, 15, 15));
    // CombineRgn needs an existing region as its destination, so an empty one is created first.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_AND), SIMPLEREGION);
    CRect box;
    both.GetRgnBox(&box);
    EXPECT_EQ(box, CRect(5, 5, 10, 10));
    // Two overlapping squares do not unite into a rectangle. Point (12, 2) is inside the bounding
    // box but in neither square, so it must be outside the region.
    EXPECT_EQ(both.CombineRgn(&a, &b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(12, 12));
    EXPECT_FALSE(both.PtInRegion(12, 2));
    both.OffsetRgn(100, 0);
    EXPECT_TRUE(both.PtInRegion(112, 12));
    CRgn copy;
    ASSERT_TRUE(copy.CreateRectRgn(0, 0, 0, 0));
    copy.CopyRgn(&both);
    EXPECT_TRUE(copy.EqualRgn(&both));
}

} // namespace

