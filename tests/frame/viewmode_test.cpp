// The view-mode query of the current document window: its code from the view's mode and, in the
// page view, from whether the window's frame is split into panes.
#include "core/exec.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "frame/viewmode.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

namespace {

// The current document window: a record with its view and a frame handle the pane stand-ins
// know.
class ViewModeQueryTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_info.view = &m_view;
        m_info.frameWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x5151));
        FrmSetCurDocWndInfo(&m_info);
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
        g_dsp.pView = nullptr;
    }

    VIEWSTATE m_view{};
    DOCWNDINFO m_info{};
};

TEST_F(ViewModeQueryTest, TheCodeFollowsTheViewModeAndThePageViewsPanes)
{
    FRMWNDEXTRA* pExtra = FrmWndExtra(m_info.frameWnd);
    ASSERT_NE(pExtra, nullptr);
    const struct {
        const char* name;
        WORD mode;
        int paneLayout;
        LONG expected;
    } rows[] = {
        {"web", 0, 0, 4}, {"draft", 1, 0, 2}, {"page, unsplit", 2, 0, 3},
        {"page, split into panes", 2, 1, 5}, {"other", 7, 1, 2},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.wViewMode = r.mode;
        pExtra->nPaneLayout = r.paneLayout;
        EXPECT_EQ(EngQueryEnvValue(0x4104, 0), r.expected);
    }
}

TEST_F(ViewModeQueryTest, AWindowWithoutItsViewAnswersByItsRecordsMode)
{
    const struct {
        const char* name;
        WORD mode;
        LONG expected;
    } rows[] = {{"web", 0, 4}, {"draft", 1, 2}, {"page, unsplit", 2, 3}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_info.viewMode = r.mode;
        EXPECT_EQ(DspViewModeCode(&m_info, nullptr), r.expected);
    }
    EXPECT_EQ(DspViewModeCode(nullptr, nullptr), 2) << "neither: the draft view's code";
}

}  // namespace
