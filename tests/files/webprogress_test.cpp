// webprogress_test.cpp: the progress window's state: the count text and the bar after Start and
// Advance, a fixed caption, Finish, an upload without steps, Cancel and its target, the titles
// by mode, and the message pump that serves only the dialog.
#include "files/webprogress.h"

#include "platform/win/commctrl.h"
#include "support/dlgsupport.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Runs the progress object that WebProgress() hands out against windows made of plain controls and
// compares its state with what those windows show. An open calls the create hook, which builds a
// popup with the four control ids, counts it and attaches it to the progress object; the helpers
// then read texts, bar and visibility back through Window(). The hooks must be set before an open
// and stay set until the window is closed, so SetUp installs them first and TearDown removes them
// last. The tests share one progress object, so what a test leaves in it would reach the next.
int g_nWebProgressTestDialogs = 0;

// A window with the dialog's controls, made by the hook as the dialog would be.
HWND WebProgressTestCreate(UINT /*nTemplate*/, HANDLE /*hThread*/, CWebProgressTarget* /*pTarget*/)
{
    // The title lets a test tell a caption that was left alone from one the open has set.
    // WS_VISIBLE is needed because IsWindowVisible answers FALSE for a child of a hidden parent,
    // which would make Visible() useless.
    HWND hDialog = CreateWindowExA(0, "STATIC", "Template title", WS_POPUP | WS_VISIBLE, 0, 0, 400, 200, nullptr, nullptr, nullptr, nullptr);
    const struct {
        const char* pszClass;
        int nId;
    } controls[] = {{"STATIC", kWebProgressCaptionId}, {"STATIC", kWebProgressNameId},
                    {"STATIC", kWebProgressNameLabelId}, {PROGRESS_CLASSA, kWebProgressBarId}};
    // The id travels in the menu argument, as it does for any child window, so GetDlgItem can find
    // the control. The controls start visible: a hidden name after an open is therefore the open's
    // own work.
    for (const auto& c : controls)
        (void)CreateWindowExA(0, c.pszClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 200, 16, hDialog,
                              reinterpret_cast<HMENU>(INT_PTR(c.nId)), nullptr, nullptr);
    ++g_nWebProgressTestDialogs;
    WebProgress().AttachWindow(hDialog);
    return hDialog;
}

INT_PTR WebProgressTestModal(UINT /*nTemplate*/, HANDLE /*hThread*/, CWebProgressTarget* /*pTarget*/)
{
    // Counted as well, so that a count of 0 rules out a modal dialog too.
    ++g_nWebProgressTestDialogs;
    return IDCANCEL;
}

class WebProgressTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Static, because the opens call through this table after SetUp has returned.
        static const WEBPROGRESSDLGHOOKS s_hooks{WebProgressTestCreate, WebProgressTestModal};
        WebSetProgressDialogHooks(&s_hooks);
        g_nWebProgressTestDialogs = 0;
        ASSERT_TRUE(DlgTestUseResources(""));
    }
    void TearDown() override
    {
        (void)WebProgress().Close();
        // The cancel test's target is a local that has already ended here, so its address must not
        // stay for the next test.
        WebProgress().SetTarget(nullptr);
        WebSetProgressDialogHooks(nullptr);
    }
    static std::string Text(int nId)
    {
        char sz[256] = {};
        (void)GetWindowTextA(GetDlgItem(WebProgress().Window(), nId), sz, int(sizeof sz));
        return sz;
    }
    // Asks the control itself, so it shows what is drawn; Position() is the object's own count and
    // runs one ahead of the bar during a run.
    static LRESULT BarPos() { return SendMessageA(GetDlgItem(WebProgress().Window(), kWebProgressBarId), PBM_GETPOS, 0, 0); }
    static bool Visible(int nId) { return IsWindowVisible(GetDlgItem(WebProgress().Window(), nId)) != FALSE; }
};

// The caption names the step in hand and the bar the steps behind it: of 5, one Advance after
// Start gives "File 2 of 5" with the bar at 1. Finish brings both to 5.
TEST_F(WebProgressTest, AdvanceShowsTheBarBeforeTheStepAndTheCountAfterIt)
{
    CWebProgress& progress = WebProgress();
    ASSERT_EQ(progress.OpenForConversion(kWebProgressModePublish, 0), 1);
    ASSERT_NE(progress.Window(), nullptr);
    char szTitle[64] = {};
    (void)GetWindowTextA(progress.Window(), szTitle, int(sizeof szTitle));
    EXPECT_STREQ(szTitle, "Template title") << "a publish keeps the template's title";
    EXPECT_FALSE(Visible(kWebProgressNameId)) << "the name shows only while a file is worked on";
    progress.Start("", 5);
    EXPECT_EQ(progress.Position(), 1);
    EXPECT_EQ(Text(kWebProgressCaptionId), "File 1 of 5");
    EXPECT_TRUE(Visible(kWebProgressCaptionId));
    progress.Advance(1);
    EXPECT_EQ(BarPos(), 1);
    EXPECT_EQ(Text(kWebProgressCaptionId), "File 2 of 5");
    progress.ShowName("/web/site/pic.gif");
    EXPECT_EQ(Text(kWebProgressNameId), "/web/site/pic.gif");
    EXPECT_TRUE(Visible(kWebProgressNameId));
    EXPECT_TRUE(Visible(kWebProgressNameLabelId));
    progress.HideName();
    EXPECT_FALSE(Visible(kWebProgressNameId));
    EXPECT_FALSE(Visible(kWebProgressNameLabelId));
    progress.Finish();
    EXPECT_EQ(progress.Position(), 5);
    EXPECT_EQ(BarPos(), 5);
    EXPECT_EQ(Text(kWebProgressCaptionId), "File 5 of 5");
    EXPECT_NE(progress.Close(), 0);
    EXPECT_EQ(progress.Window(), nullptr);
    EXPECT_EQ(progress.Close(), 0) << "no window: nothing to close";
}

TEST_F(WebProgressTest, AFixedCaptionStaysWithoutACount)
{
    CWebProgress& progress = WebProgress();
    (void)progress.OpenForConversion(kWebProgressModePublish, 3);
    EXPECT_EQ(Text(kWebProgressCaptionId), "File 1 of 3") << "a range opens with the count";
    // A text given to Start replaces the count for the run; the empty text in the test above keeps
    // it. Advance still moves the position and the bar.
    progress.Start("Converting graphics", 5);
    EXPECT_EQ(Text(kWebProgressCaptionId), "Converting graphics");
    progress.Advance(1);
    EXPECT_EQ(BarPos(), 1);
    EXPECT_EQ(progress.Position(), 2);
    EXPECT_EQ(Text(kWebProgressCaptionId), "Converting graphics");
}

TEST_F(WebProgressTest, AnUploadWithoutStepsShowsNoWindow)
{
    CWebProgress& progress = WebProgress();
    // The answer is 1 although nothing is shown, so a caller cannot take a missing window for a
    // failure.
    EXPECT_EQ(progress.OpenForUpload(kWebProgressUploadTemplate, 0, FALSE, nullptr), 1);
    EXPECT_EQ(progress.Window(), nullptr);
    EXPECT_EQ(g_nWebProgressTestDialogs, 0);
    EXPECT_EQ(progress.OpenForUpload(kWebProgressUploadTemplate, 4, FALSE, nullptr), 1);
    EXPECT_NE(progress.Window(), nullptr);
    EXPECT_EQ(progress.Range(), 4);
}

TEST_F(WebProgressTest, CancelStaysSetUntilTheNextOpenAndReachesTheTarget)
{
    struct TARGET : CWebProgressTarget {
        int nCancels = 0;
        void Cancel() override { ++nCancels; }
    } target;
    CWebProgress& progress = WebProgress();
    (void)progress.OpenForConversion(kWebProgressModeView, 5);
    char szTitle[64] = {};
    (void)GetWindowTextA(progress.Window(), szTitle, int(sizeof szTitle));
    EXPECT_STREQ(szTitle, "Viewing in Web Browser") << "a view has its own title";
    progress.SetTarget(&target);
    progress.Cancel();
    EXPECT_TRUE(progress.IsCancelled());
    EXPECT_EQ(target.nCancels, 1);
    // Without the cancel this would move the position to 5.
    progress.Finish();
    EXPECT_EQ(progress.Position(), 1) << "a cancelled run does not fill the bar";
    (void)progress.Close();
    EXPECT_TRUE(progress.IsCancelled()) << "the caller reads it after the run";
    (void)progress.OpenForConversion(kWebProgressModePublish, 0);
    EXPECT_FALSE(progress.IsCancelled());
}

TEST_F(WebProgressTest, ASecondOpenEndsTheWindowTheFirstLeft)
{
    CWebProgress& progress = WebProgress();
    (void)progress.OpenForConversion(kWebProgressModePublish, 2);
    HWND hFirst = progress.Window();
    ASSERT_NE(hFirst, nullptr);
    (void)progress.OpenForConversion(kWebProgressModePublish, 2);
    // The old handle must be dead, not just forgotten, or a stale window would stay on the screen.
    EXPECT_FALSE(IsWindow(hFirst));
    EXPECT_NE(progress.Window(), nullptr);
}

TEST_F(WebProgressTest, WithoutAWindowOnlyTheStateChanges)
{
    WebSetProgressDialogHooks(nullptr);
    CWebProgress& progress = WebProgress();
    EXPECT_EQ(progress.OpenForConversion(kWebProgressModePublish, 5), 1);
    EXPECT_EQ(progress.Window(), nullptr);
    progress.Advance(1);
    progress.ShowName("x");
    EXPECT_EQ(progress.Close(), 0);
}

TEST_F(WebProgressTest, OnlyTheDialogsMessagesAreDispatched)
{
    CWebProgress& progress = WebProgress();
    (void)progress.OpenForConversion(kWebProgressModePublish, 5);
    HWND hOther = CreateWindowExA(0, "STATIC", "other", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    // Posted messages wait in the thread's queue until something pumps it, so both are pending
    // when Advance runs. The two numbers differ to keep the filters below apart.
    ASSERT_TRUE(PostMessageA(hOther, WM_USER + 77, 0, 0));
    ASSERT_TRUE(PostMessageA(progress.Window(), WM_USER + 78, 0, 0));
    progress.Advance(1);
    MSG msg{};
    // Looks without removing: finding nothing means that Advance has already taken the message
    // out.
    EXPECT_FALSE(PeekMessageA(&msg, progress.Window(), WM_USER + 78, WM_USER + 78, PM_NOREMOVE))
        << "the dialog's message was served";
    EXPECT_TRUE(PeekMessageA(&msg, hOther, WM_USER + 77, WM_USER + 77, PM_REMOVE)) << "another window's waits";
    DestroyWindow(hOther);
}

}  // namespace
