// positionclick_test.cpp: a click placed through VwMoveToPoint reaches PositionMove, which moves
// the insertion point to the character under the point of the scrolled view.
#include "../codes/posmovetest.h"

#include "docwnd/mouse.h"
#include "display/viewstate.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

namespace {

class PositionClick : public PositionMoveTest {
protected:
    void SetUp() override
    {
        PositionMoveTest::SetUp();
        m_savedView = g_dsp.pView;
        m_view.scaleH = m_view.scaleV = VWSCALE{1, 1, 1};   // a pixel is a document unit
        m_view.lVisibleWidth = 12000;
        m_view.lVisibleHeight = 12000;
        g_dsp.pView = &m_view;
    }
    void TearDown() override
    {
        g_dsp.pView = m_savedView;
        PositionMoveTest::TearDown();
    }
    VIEWSTATE m_view{};
    VIEWSTATE* m_savedView = nullptr;
};

TEST_F(PositionClick, AClickMovesTheInsertionPointToTheCharacterUnderIt)
{
    // The view scrolled to the top of page 2; the click is on its second line ("gggg"), inside
    // its third character.
    const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(List(kDspListPages), 1));
    m_view.lTopPos = DspPageTop(*pPage);
    const LONG y = YOnLine(1, 2) - m_view.lTopPos;
    VwMoveToPoint(VwPackPoint(XAt(6, 2) + 1, y), false);
    EXPECT_EQ(EngTextCursorOffset(), At(6, 2)) << "before the third g";
    EXPECT_EQ(FmtPageNumber(), 2u);
    EXPECT_EQ(FmtPageLineNumber(), 2u);
}

}  // namespace
