// The application bar's button hover moving between buttons, read back from the bar window's
// pixels.
#include "bars/buttonlist.h"
#include "bars/paintwnd.h"
#include "platform/win/win32.h"

namespace {

// Moves the hover over three buttons in a real window and reads the top left corner of their
// frames back as pixels. The fixture paints the window black first, so a pixel that is still black
// was not drawn, while a removed frame leaves the button face colour.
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
};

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

    // Wipes the frame of button 2, so that a second drawing of it would show.
    Clear();
    BarButtonListHover(list, 2);
    EXPECT_EQ(Pixel(60, 0), kBack) << "the same button again draws nothing";

    // Index 7 is past the three buttons: it is stored as -1, and button 2 loses its frame as in a
    // move to another button.
    BarButtonListHover(list, 7);
    EXPECT_EQ(list.iHover, -1) << "outside the list is none";
    EXPECT_FALSE(list.fTimer);
    EXPECT_EQ(Pixel(60, 0), Sys(COLOR_BTNFACE));
}

}  // namespace
