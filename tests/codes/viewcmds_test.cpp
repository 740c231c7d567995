// viewcmds_test.cpp: DisplayMode: the view mode each parameter gives, the formatter's view flag
// and the redraw request it leaves.
#include "engine/texttest.h"

#include "cmdnumbers.h"
#include "codes/viewcmds.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "display/dspstate.h"

namespace view_mode_test {

// Checks how DisplayMode turns its one parameter into a view mode and what it leaves behind. The
// mapping is tested alone through StyDisplayModeView first. The fixture then puts its own
// VIEWSTATE in g_dsp.pView, runs the command from a token, and reads back the view's mode, the low
// bit of g_fmt.bViewFlags and the redraw flags. TearDown restores the view pointer and clears both
// sets of flags.
TEST(DisplayModeView, ParametersGiveTheirViewModes)
{
    const struct {
        LONG lParam;
        WORD wMode;
    } rows[] = {
        {1, kVwViewDraft}, {2, kVwViewDraft}, {3, kVwViewPage}, {4, kVwViewWeb},
        {5, kVwViewPage},  {0, kVwViewDraft}, {6, kVwViewDraft},
    };
    for (const auto& row : rows)
        EXPECT_EQ(StyDisplayModeView(row.lParam), row.wMode) << "DisplayMode " << row.lParam;
}

class DisplayModeTest : public TextTest {
protected:
    void SetUp() override
    {
        TextTest::SetUp();
        MakeTextWith(Ch("ab"), 1);
        m_view.wViewMode = kVwViewDraft;
        m_pSavedView = g_dsp.pView;
        g_dsp.pView = &m_view;
    }
    void TearDown() override
    {
        g_dsp.pView = m_pSavedView;
        g_fmt.bViewFlags = 0;
        g_eng.redraw.flags = 0;
        TextTest::TearDown();
    }
    // A failed ASSERT here leaves only Send, not the test that called it, so that test still goes
    // on to its own checks.
    static void Send(LONG lMode)
    {
        CQMToken tok(kCmdDisplayMode);
        ASSERT_NE(tok.SetParamCount(1), 0);
        (void)tok.SetParamInteger(0, lMode);
        EXPECT_EQ(DisplayMode(&tok), 0);
    }
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSavedView = nullptr;
};

TEST_F(DisplayModeTest, TheViewTakesItsModeAndTheFlagFollows)
{
    // The rows share one view and their order matters: web, page, web, draft makes the flag go on,
    // off, on and off again.
    const struct {
        const char* name;
        LONG lParam;
        WORD wMode;
        BYTE bFlag;
    } rows[] = {
        {"WebPage", 4, kVwViewWeb, 0x01},
        {"FullPage", 3, kVwViewPage, 0},
        {"WebPage again", 4, kVwViewWeb, 0x01},
        {"Text", 1, kVwViewDraft, 0},
        {"Graphics, as Text", 2, kVwViewDraft, 0},
        {"5, as FullPage", 5, kVwViewPage, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // A request is already pending when the command runs, so the exact comparison with 0x84
        // also covers what becomes of it.
        g_eng.redraw.flags = kRedrawOneLine;
        Send(row.lParam);
        EXPECT_EQ(m_view.wViewMode, row.wMode);
        EXPECT_EQ(g_fmt.bViewFlags & 0x01, row.bFlag);
        EXPECT_EQ(g_eng.redraw.flags, 0x84) << "the whole window, the insertion point brought into view";
        EXPECT_EQ(g_eng.cRefreshHold, 0) << "the hold is released";
    }
}

TEST_F(DisplayModeTest, WithoutAViewOnlyTheFlagAndTheRedrawChange)
{
    g_dsp.pView = nullptr;
    Send(4);
    EXPECT_EQ(g_fmt.bViewFlags & 0x01, 0x01);
    EXPECT_EQ(g_eng.redraw.flags, 0x84);
    // m_view is no longer linked in and must keep the draft mode from SetUp, although parameter 4
    // asks for web.
    EXPECT_EQ(m_view.wViewMode, kVwViewDraft);
}

}  // namespace view_mode_test
