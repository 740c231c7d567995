// webprogressdlg_test.cpp: the progress window from its real templates: it attaches its bar,
// name and caption to the progress state, takes its title by the run's kind, Cancel sets the
// cancelled flag without closing, and the run closes it.
#include "dialogs/25/webprogressdlg.h"

#include "files/webprogress.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/commctrl.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <string>

namespace {

// WebProgress() hands every test the same object, so TearDown closes a run that a failed assertion
// may have left open.
class WebProgressDlgTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string strDialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(DlgTestUseResources(strDialogs));
        DlgConnectWebProgress();
    }
    void TearDown() override
    {
        (void)WebProgress().Close();
        // The hooks go only after Close, so a window still open is closed while they are
        // connected.
        WebSetProgressDialogHooks(nullptr);
        WresReset();
    }
    // Serves the dialog and its controls alike. The buffer starts zeroed, so a failed read gives
    // an empty string, and a text over 127 characters is cut.
    static std::string Title(HWND hWnd)
    {
        char sz[128] = {};
        (void)GetWindowTextA(hWnd, sz, int(sizeof sz));
        return sz;
    }
};

TEST_F(WebProgressDlgTest, TheWindowShowsTheRunAndItsTitleByKind)
{
    const struct {
        int nMode;
        const char* pszTitle;
    } rows[] = {{kWebProgressModePublish, "Publishing to HTML"}, {kWebProgressModeView, "Viewing in Web Browser"}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.pszTitle);
        CWebProgress& progress = WebProgress();
        ASSERT_EQ(progress.OpenForConversion(row.nMode, 4), 1);
        HWND hDlg = progress.Window();
        ASSERT_NE(hDlg, nullptr);
        EXPECT_EQ(Title(hDlg), row.pszTitle);
        EXPECT_EQ(Title(GetDlgItem(hDlg, kWebProgressCaptionId)), "File 1 of 4");
        EXPECT_FALSE(IsWindowVisible(GetDlgItem(hDlg, kWebProgressNameId)));
        // The caption counts from one, so Advance(2) moves it from "File 1 of 4" to "File 3 of 4",
        // while the bar's position reads 1.
        progress.Advance(2);
        EXPECT_EQ(SendMessageA(GetDlgItem(hDlg, kWebProgressBarId), PBM_GETPOS, 0, 0), 1);
        EXPECT_EQ(Title(GetDlgItem(hDlg, kWebProgressCaptionId)), "File 3 of 4");
        EXPECT_NE(progress.Close(), 0);
        // The window has to be gone before the next row opens its own run on the same object.
        EXPECT_FALSE(IsWindow(hDlg));
    }
}

TEST_F(WebProgressDlgTest, CancelLeavesTheWindowToTheRun)
{
    CWebProgress& progress = WebProgress();
    ASSERT_EQ(progress.OpenForConversion(kWebProgressModePublish, 2), 1);
    // The handle is kept from before the cancel, so the same window can be tested after the cancel
    // and again after Close.
    HWND hDlg = progress.Window();
    ASSERT_NE(hDlg, nullptr);
    (void)SendMessageA(hDlg, WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(hDlg, IDCANCEL)));
    // Cancel only raises the flag. The window stands until the run calls Close, so code that is
    // still advancing keeps its controls.
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_TRUE(IsWindow(hDlg)) << "the run closes it at its next step";
    EXPECT_NE(progress.Close(), 0);
    EXPECT_FALSE(IsWindow(hDlg));
}

}  // namespace
