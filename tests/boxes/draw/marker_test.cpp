// marker_test.cpp: the formula indicator's marker triangle on a window DC: where it stands, the
// moves off the table's edges, when it is drawn at all, and that the print view draws none.
#include "engine/enginetest.h"

#include "boxes/draw/borderdraw.h"
#include "display/viewstate.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/sysinfo.h"
#include "support/pixels.h"
#include "display/dspstate.h"

#include <functional>

namespace {

inline constexpr uint32_t kMarkWhite = 0xFFFFFF;

class MarkerTriangle : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_dc.Fill(kMarkWhite);
        m_view.wViewMode = kVwViewPage;
        m_view.pDevice = &m_dev;
        g_dsp.pView = &m_view;
        g_boxMarker = BOXMARKER{};
        (void)m_dev.DCSet(m_dc.hdc);
    }
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        g_boxMarker = BOXMARKER{};
        EngineTest::TearDown();
    }
    // The smallest rectangle of the pixels that are not white; right -1 when there is none.
    RECT Painted() { return m_dc.PaintedBounds(kMarkWhite); }
public:
    void Mode(int nMode, LONG a, LONG b) { BoxMarkerTriangle(m_dc.hdc, nMode, a, b, RGB(0, 0, 255)); }

    VIEWSTATE m_view{};
    CGIWINDISPLAY m_dev;
    DibDc m_dc{80, 80};
};

TEST_F(MarkerTriangle, ModesPlaceMoveAndDrawTheTriangle)
{
    struct Row {
        const char* name;
        std::function<void(MarkerTriangle&)> run;
        bool drawn;
        LONG right, bottom;    // the corner's pixel column and row (the triangle lies above-left)
    };
    const Row rows[] = {
        {"placed, narrow, drawn at its corner",
         [](MarkerTriangle& t) { t.Mode(1, 50, 60), t.Mode(2, 0, 15), t.Mode(3, 0, 0); }, true, 49, 59},
        {"moved up by 10 units",
         [](MarkerTriangle& t) { t.Mode(1, 50, 60), t.Mode(4, 1, 0), t.Mode(2, 5, 5), t.Mode(3, 0, 0); }, true, 49, 49},
        {"moved up and left",
         [](MarkerTriangle& t) { t.Mode(4, 1, 1), t.Mode(1, 50, 60), t.Mode(2, 9, 3), t.Mode(3, 0, 0); }, true, 39, 49},
        {"an extent of 16 is not narrow: nothing",
         [](MarkerTriangle& t) { t.Mode(1, 50, 60), t.Mode(2, 0, 16), t.Mode(3, 0, 0); }, false, 0, 0},
        {"no position: nothing", [](MarkerTriangle& t) { t.Mode(2, 0, 0), t.Mode(3, 0, 0); }, false, 0, 0},
        {"cleared before drawing: nothing",
         [](MarkerTriangle& t) { t.Mode(1, 50, 60), t.Mode(2, 0, 0), t.Mode(0, 0, 0), t.Mode(3, 0, 0); }, false, 0, 0},
        {"another mode does nothing",
         [](MarkerTriangle& t) { t.Mode(1, 50, 60), t.Mode(2, 0, 0), t.Mode(5, 0, 0), t.Mode(7, 0, 0); }, false, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        m_dc.Fill(kMarkWhite);
        g_boxMarker = BOXMARKER{};
        r.run(*this);
        const RECT rc = Painted();
        ASSERT_EQ(rc.right >= 0, r.drawn);
        if (!r.drawn)
            continue;
        // A right triangle of legs 7 standing on its corner: its bounds reach 6 or 7 pixels
        // to the left and up, and the pixel by the corner is filled, the far one of the
        // bounding square (beyond the slanting side) is not.
        EXPECT_EQ(rc.right, r.right);
        EXPECT_EQ(rc.bottom, r.bottom);
        EXPECT_GE(r.right - rc.left, 5);
        EXPECT_LE(r.right - rc.left, 7);
        EXPECT_EQ(m_dc.At(r.right, r.bottom) & 0xFFFFFF, 0x0000FFu);
        EXPECT_EQ(m_dc.At(rc.left, rc.top) & 0xFFFFFF, kMarkWhite);
    }
}

TEST_F(MarkerTriangle, ADrawingClearsTheStateSoTheNextNeedsItsPositionAgain)
{
    Mode(4, 1, 1);
    Mode(1, 50, 60);
    Mode(2, 0, 0);
    Mode(3, 0, 0);
    EXPECT_FALSE(g_boxMarker.fPresent);
    EXPECT_FALSE(g_boxMarker.fUp);
    m_dc.Fill(kMarkWhite);
    Mode(3, 0, 0);
    EXPECT_LT(Painted().right, 0);
}

TEST_F(MarkerTriangle, TheIndicatorStandsThroughTheViewsTransformAndNotInPrint)
{
    // Ten document units a pixel: the corner (500, 600) is the pixel corner (50, 60), and an edge
    // moves it by one pixel.
    (void)m_dev.TfmScale(0.1, 0.1);
    DspDrawIndicator(kBoxIndicatorMark, 500, 600, 0);
    RECT rc = Painted();
    EXPECT_EQ(rc.right, 49);
    EXPECT_EQ(rc.bottom, 59);
    const COLORREF cr = GetSysColor(COLOR_HIGHLIGHT);
    EXPECT_EQ(m_dc.At(49, 59) & 0xFFFFFF, uint32_t(GetRValue(cr)) << 16 | uint32_t(GetGValue(cr)) << 8 | GetBValue(cr));

    m_dc.Fill(kMarkWhite);
    DspDrawIndicator(kBoxIndicatorEdge, 500, 600, kBdaBottom);
    DspDrawIndicator(kBoxIndicatorEdge, 500, 600, kBdaRight);
    DspDrawIndicator(kBoxIndicatorMark, 500, 600, 0);
    rc = Painted();
    EXPECT_EQ(rc.right, 48);
    EXPECT_EQ(rc.bottom, 58);

    m_dc.Fill(kMarkWhite);
    m_view.wViewMode = kBdaPrintView;
    DspDrawIndicator(kBoxIndicatorMark, 500, 600, 0);
    EXPECT_LT(Painted().right, 0) << "a screen marker only";
}

}  // namespace
