// The swatch button's paint: its edge by the state word, the focus rectangle and the kind's
// content only while enabled, read back from the window's pixels.
#include "bars/paintwnd.h"
#include "bars/swatch.h"
#include "support/seamcalls.h"
#include "platform/win/win32.h"

namespace {

// The tests fill a BARSWATCH record, call BarSwatchPaint on the fixture's window and compare
// single pixels with system colours or the record's colour. The paint finds the record through the
// window's GWLP_USERDATA, so both tests change m_swatch between paints and keep the same window.
// The recorded seam calls are a second sign, beside the pixels, of whether the kind's content was
// drawn.
constexpr int kSide = 24;
constexpr COLORREF kRed = 0x0000FF;

class SwatchTest : public BarPaintWindowTest {
protected:
    SwatchTest() : BarPaintWindowTest(kSide, kSide) {}
    void SetUp() override
    {
        BarPaintWindowTest::SetUp();
        // The window keeps a plain pointer to the member, so a later assignment to m_swatch needs
        // no further call.
        SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_swatch));
    }
    BARSWATCH m_swatch{};
};

TEST_F(SwatchTest, TheEdgeFollowsTheStateWord)
{
    struct ROW {
        const char* name;
        WORD wState;
        int nCorner;        // system colour of the top-left pixel
        int nInner;         // system colour of the pixel at (1, 1)
    };
    static const ROW kRows[] = {
        {"flat", 0, COLOR_BTNFACE, COLOR_BTNFACE},
        {"pressed: sunken outer edge", kSwatchPressed, COLOR_BTNSHADOW, COLOR_BTNFACE},
        {"raised", kSwatchRaised, COLOR_3DLIGHT, COLOR_BTNHIGHLIGHT},
        {"pressed wins over raised", kSwatchPressed | kSwatchRaised, COLOR_BTNSHADOW, COLOR_BTNFACE},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        // Kind 0 draws no content, which leaves the edge alone to be judged.
        m_swatch = BARSWATCH{row.wState, 0, 0};
        ASSERT_EQ(BarSwatchPaint(m_hWnd), 1);
        EXPECT_EQ(Pixel(0, 0), Sys(row.nCorner));
        EXPECT_EQ(Pixel(1, 1), Sys(row.nInner));
    }
    m_swatch = BARSWATCH{kSwatchFocus, 0, 0};
    ASSERT_EQ(BarSwatchPaint(m_hWnd), 1);
    EXPECT_NE(Pixel(1, 1), Sys(COLOR_BTNFACE)) << "the focus rectangle's corner";
}

TEST_F(SwatchTest, TheKindsContentIsDrawnOnlyWhileEnabled)
{
    struct ROW {
        const char* name;
        WORD wKind;
        BOOL fEnabled;
        bool bContent;
    };
    static constexpr ROW kRows[] = {
        {"a colour kind", 5, TRUE, true},
        {"the last kind", 35, TRUE, true},
        {"disabled", 5, FALSE, false},
        {"no kind", 0, TRUE, false},
        {"a kind past the last", 36, TRUE, false},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        m_swatch = BARSWATCH{kSwatchRaised, row.wKind, kRed};
        EnableWindow(m_hWnd, row.fEnabled);
        // Clearing before each paint makes the count below that of this row alone: 1 with content,
        // 0 without.
        EngSeamCallsClear();
        ASSERT_EQ(BarSwatchPaint(m_hWnd), 1);
        EXPECT_EQ(Pixel(kSide / 2, kSide / 2), row.bContent ? kRed : Sys(COLOR_BTNFACE));
        EXPECT_EQ(EngSeamCalls().size(), row.bContent ? 1u : 0u);
    }
    // With the pointer gone the paint returns 0 instead of 1.
    SetWindowLongPtrA(m_hWnd, GWLP_USERDATA, 0);
    EXPECT_EQ(BarSwatchPaint(m_hWnd), 0) << "no record";
}

}  // namespace
