// viewmeasure_test.cpp: two distances compared as the current view's screen shows them: both in
// pixels, or the first by the view's unit divisor.
#include "docwnd/viewmeasure.h"

#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

namespace {

class VwSameMeasureTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_dsp.pView;
        m_view.scaleV = VWSCALE{1, 10, 1};   // ten units a pixel down
        m_view.wScaleDiv = 4;                // the unit divisor
        g_dsp.pView = &m_view;
    }
    void TearDown() override { g_dsp.pView = m_saved; }
    VIEWSTATE m_view{};
    VIEWSTATE* m_saved = nullptr;
};

TEST_F(VwSameMeasureTest, BothInPixelsOrTheFirstByTheUnit)
{
    const struct {
        const char* name;
        WORD a, b;
        BOOL fPixels;
        int same;
    } rows[] = {
        {"the same pixel", 104, 96, TRUE, 1},            // (104 + 5) / 10 = 10, (96 + 5) / 10 = 10
        {"neighbouring pixels", 104, 106, TRUE, 0},      // 10 and 11
        {"by the unit: 40 / 4 is 10 pixels of 100", 40, 100, FALSE, 1},
        {"by the unit, rounded: 42 / 4 is 11", 42, 100, FALSE, 0},
        {"by the unit, halves up: 38 / 4 is 10", 38, 100, FALSE, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(VwSameMeasure(r.a, r.b, r.fPixels), r.same);
    }
    g_dsp.pView = nullptr;
    EXPECT_EQ(VwSameMeasure(5, 5, TRUE), 1) << "without a view the two are compared as they are";
    EXPECT_EQ(VwSameMeasure(5, 6, TRUE), 0);
}

}  // namespace
