// The application bar's button frames by their state flags, and the hover moving between
// buttons, read back from the bar window's pixels.
#include "bars/buttonlist.h"
#include "bars/paintwnd.h"
#include "platform/win/win32.h"

namespace {

constexpr COLORREF kBack = 0x000000;   // what lies under a frame before it is drawn

class ButtonFrameTest : public BarPaintWindowTest {
protected:
    ButtonFrameTest() : BarPaintWindowTest(100, 30) {}
    void SetUp() override
    {
        BarPaintWindowTest::SetUp();
        Clear();
    }
    void Clear()
    {
        HDC hdc = GetDC(m_hWnd);
        RECT rc{0, 0, m_cx, m_cy};
        FillRect(hdc, &rc, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH)));
        ReleaseDC(m_hWnd, hdc);
    }
    void Draw(WORD wFlags)
    {
        HDC hdc = GetDC(m_hWnd);
        BarDrawButtonFrame(hdc, wFlags, 10, 5, 20, 16);
        ReleaseDC(m_hWnd, hdc);
    }
};

TEST_F(ButtonFrameTest, TheFrameFollowsTheStateFlags)
{
    struct ROW {
        const char* name;
        WORD wFlags;
        COLORREF rgbTopLeft;     // pixel (10, 5)
        COLORREF rgbBottomRight; // pixel (29, 20)
        COLORREF rgbInside;      // pixel (20, 12)
    };
    const ROW kRows[] = {
        {"plain: the face alone", 0, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE)},
        {"hover frame: raised edges, no face", kBarBtnHover, Sys(COLOR_BTNHIGHLIGHT), Sys(COLOR_BTNSHADOW), kBack},
        {"hover frame removed: edges in the face colour", kBarBtnUnhover, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE), kBack},
        {"pushed: sunken over the face", kBarBtnPushed, Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNHIGHLIGHT),
         Sys(COLOR_BTNFACE)},
        {"pushed, pointer outside: raised", kBarBtnPushed | kBarBtnOutside, Sys(COLOR_BTNHIGHLIGHT),
         Sys(COLOR_BTNSHADOW), Sys(COLOR_BTNFACE)},
        {"checked but solid: the face alone", kBarBtnChecked | kBarBtnSolid, Sys(COLOR_BTNFACE), Sys(COLOR_BTNFACE),
         Sys(COLOR_BTNFACE)},
        {"latched: no hover frame at all", kBarBtnLatched | kBarBtnHover, kBack, kBack, kBack},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        Clear();
        Draw(row.wFlags);
        EXPECT_EQ(Pixel(10, 5), row.rgbTopLeft);
        EXPECT_EQ(Pixel(29, 20), row.rgbBottomRight);
        EXPECT_EQ(Pixel(20, 12), row.rgbInside);
    }
}

// A latched button's face is the halftone of highlight and face: neighbours differ.
TEST_F(ButtonFrameTest, ALatchedFaceIsAHalftone)
{
    Draw(kBarBtnLatched);
    EXPECT_EQ(Pixel(10, 5), Sys(COLOR_BTNSHADOW)) << "sunken";
    const COLORREF a = Pixel(20, 12);
    const COLORREF b = Pixel(21, 12);
    EXPECT_NE(a, b);
    for (COLORREF rgb : {a, b})
        EXPECT_TRUE(rgb == Sys(COLOR_BTNHIGHLIGHT) || rgb == Sys(COLOR_BTNFACE)) << std::hex << rgb;
}

TEST_F(ButtonFrameTest, TheHoverRedrawsBothButtonsAndRunsTheTimerWhileOnAButton)
{
    BARBUTTONLIST list;
    list.hBar = m_hWnd;
    list.buttons = {{RECT{0, 0, 20, 20}, 0}, {RECT{30, 0, 50, 20}, 0}, {RECT{60, 0, 80, 20}, 0}};
    BarButtonListHover(list, 1);
    EXPECT_EQ(list.iHover, 1);
    EXPECT_TRUE(list.fTimer);
    EXPECT_EQ(Pixel(30, 0), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_EQ(Pixel(0, 0), kBack) << "the others are not drawn";

    BarButtonListHover(list, 2);
    EXPECT_EQ(Pixel(30, 0), Sys(COLOR_BTNFACE)) << "the previous frame removed";
    EXPECT_EQ(Pixel(60, 0), Sys(COLOR_BTNHIGHLIGHT));
    EXPECT_TRUE(list.fTimer);

    Clear();
    BarButtonListHover(list, 2);
    EXPECT_EQ(Pixel(60, 0), kBack) << "the same button again draws nothing";

    BarButtonListHover(list, 7);
    EXPECT_EQ(list.iHover, -1) << "outside the list is none";
    EXPECT_FALSE(list.fTimer);
    EXPECT_EQ(Pixel(60, 0), Sys(COLOR_BTNFACE));
}

}  // namespace
