// statusdialog_test.cpp: the editing commands' status dialog and the display option that keeps
// it from polling for a cancel.
#include "commands/statusdialog.h"

#include "docwnd/statusbox.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"

#include <gtest/gtest.h>

namespace {

class StatusDialog : public ::testing::Test {
protected:
    void TearDown() override
    {
        g_vwStatusBox = VWSTATUSBOX{};
        g_vwWnd.fCancel = FALSE;
        g_vwWnd.fStatusCancel = FALSE;
        g_eng.bDisplayOptions = 0;
    }
    // An operation under way (its box already made) whose user asked to cancel.
    static void CancelledOperation()
    {
        g_vwStatusBox = VWSTATUSBOX{};
        g_vwStatusBox.fStarted = TRUE;
        g_vwWnd.fStatusCancel = TRUE;
    }
};

TEST_F(StatusDialog, APollAnswersTheCancelUnlessTheDisplayOptionsForbidIt)
{
    CancelledOperation();
    EXPECT_EQ(CmdStatusDialog(kCmdStatusPoll, 0, 0), 1) << "the user cancelled";
    EXPECT_FALSE(g_vwWnd.fStatusCancel) << "the cancel is taken";

    CancelledOperation();
    g_eng.bDisplayOptions = kEngDisplayNoStatusPoll;
    EXPECT_EQ(CmdStatusDialog(kCmdStatusPoll, 0, 0), 0) << "no poll: the call opens or ends the handling";
    EXPECT_TRUE(g_vwWnd.fStatusCancel) << "the cancel waits";
    EXPECT_FALSE(g_vwStatusBox.fStarted);
}

}  // namespace
