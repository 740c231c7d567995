// editorbar_test.cpp: feature bars while the styles editor is open: dialogs of the dialog manager
// along the bottom of the screen, on one stack for the program.
#include "featbarfixture.h"

#include "codes/seams.h"
#include "frame/featbar/editorbar.h"
#include "platform/maker/dbm/dbm.h"
#include "platform/win/sysinfo.h"

namespace {

// Makes a visible window play the styles editor by putting its handle in g_stySeams. While that
// handle is set, showing a bar makes a dialog at the bottom of the screen instead of filling the
// frame's bar area.
class EditorBarTest : public FeatBarTest {
protected:
    void SetUp() override
    {
        FeatBarTest::SetUp();
        m_hEditor = CreateWindowExA(0, "FeatBarFrame", "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 300, 200, nullptr,
                                    nullptr, nullptr, nullptr);
        g_stySeams.hStylesEditor = m_hEditor;
    }
    void TearDown() override
    {
        // The editor's bars are freed first, while the editor's handle and window still exist;
        // then the handle is cleared, and only then is the window destroyed.
        FrmFreeEditorFeatureBars();
        g_stySeams.hStylesEditor = nullptr;
        DestroyWindow(m_hEditor);
        FeatBarTest::TearDown();
    }
    static void Pump()
    {
        MSG msg;
        // The limit of 200 messages keeps the test from hanging if handling one message keeps
        // posting another.
        for (int i = 0; i < 200 && PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE); ++i)
            DispatchMessageA(&msg);
    }
    HWND m_hEditor = nullptr;
};

TEST_F(EditorBarTest, ABarIsADialogAlongTheBottomOfTheScreenAndTheEditorKeepsTheFocus)
{
    ASSERT_EQ(Show(950, RecordingBarProc<1>, 908), 1);
    EXPECT_EQ(Area(), nullptr) << "no bar area while the styles editor is open";
    const HWND hDlg = FrmEditorBarDialog();
    ASSERT_NE(hDlg, nullptr);
    EXPECT_TRUE(DBMIsDBMDialog(hDlg));
    EXPECT_EQ(TakeLog(), (std::vector<BARHEARD>{{1, WM_INITDIALOG}}));
    EXPECT_EQ(FrmCurrentFeatureBarId(), 950);
    RECT rc{};
    GetWindowRect(hDlg, &rc);
    const int cxMax = GetSystemMetrics(SM_CXMAXIMIZED);
    EXPECT_EQ(rc.left, 0);
    // The right edge is the maximized width less a frame on both sides, or the screen width when
    // the system reports no maximized width. With 1928 and a frame of 4 it is 1928 - 8 = 1920.
    EXPECT_EQ(rc.right, cxMax != 0 ? cxMax - 2 * GetSystemMetrics(SM_CXFRAME) : GetSystemMetrics(SM_CXSCREEN));
    int yBottom = GetSystemMetrics(SM_CYMAXIMIZED) - 2 * GetSystemMetrics(SM_CYFRAME);
    // A bar that would end exactly at the screen's height ends two pixels higher. With a maximized
    // height of 1088, a frame of 4 and a screen of 1080, 1088 - 8 = 1080 becomes 1078.
    if (yBottom == GetSystemMetrics(SM_CYSCREEN))
        yBottom -= 2;
    EXPECT_EQ(rc.bottom, yBottom);
    // The focus is moved into the bar on purpose. The message that sends it back is posted, so
    // nothing changes until Pump dispatches it.
    SetFocus(GetDlgItem(hDlg, 80));
    Pump();
    EXPECT_EQ(GetFocus(), m_hEditor) << "the posted 0x804 puts the focus in the editing window";
}

TEST_F(EditorBarTest, AnotherBarReplacesTheDialogAndClosingBringsThePreviousBack)
{
    ASSERT_EQ(Show(950, RecordingBarProc<1>, 908), 1);
    const HWND hFirst = FrmEditorBarDialog();
    ASSERT_EQ(Show(951, RecordingBarProc<2>, 909), 1);
    EXPECT_FALSE(IsWindow(hFirst));
    EXPECT_EQ(TakeLog(), (std::vector<BARHEARD>{{1, WM_INITDIALOG}, {1, kFrmBarMsgHide}, {2, WM_INITDIALOG}}))
        << "the bar replaced hears 0x900 and no WM_DESTROY";
    EXPECT_EQ(FrmCloseFeatureBar(951), 1);
    // The closed bar hears WM_DESTROY before the older one is reshown. Bar 950 gets a new dialog,
    // since its first was destroyed when 951 replaced it, and control 80 shows that its template
    // was used again.
    EXPECT_EQ(TakeLog(), (std::vector<BARHEARD>{{2, WM_DESTROY}, {1, kFrmBarMsgReshow}}));
    EXPECT_EQ(FrmCurrentFeatureBarId(), 950);
    ASSERT_NE(FrmEditorBarDialog(), nullptr);
    EXPECT_NE(GetDlgItem(FrmEditorBarDialog(), 80), nullptr);
}

TEST_F(EditorBarTest, ABarWhoseDialogCannotBeMadeLeavesThePreviousOne)
{
    ASSERT_EQ(Show(950, RecordingBarProc<1>, 908), 1);
    TakeLog();
    EXPECT_EQ(Show(952, RecordingBarProc<2>, 999), 0);
    EXPECT_EQ(FrmFindFeatureBar(952), nullptr) << "its record is removed";
    EXPECT_EQ(FrmCurrentFeatureBarId(), 950);
    // Bar 950 gives way before the new dialog is tried, so it hears the hide and then the reshow.
    // Procedure 2 is never called.
    EXPECT_EQ(TakeLog(), (std::vector<BARHEARD>{{1, kFrmBarMsgHide}, {1, kFrmBarMsgReshow}}));
    EXPECT_NE(FrmEditorBarDialog(), nullptr);
}

TEST_F(EditorBarTest, AfterTheLastBarDialogGoesTwoAcceptsAndOneCancelAreSwallowed)
{
    ASSERT_EQ(Show(950, RecordingBarProc<1>, 908), 1);
    EXPECT_EQ(FrmCloseFeatureBar(950), 1);
    EXPECT_EQ(FrmEditorBarDialog(), nullptr);
    EXPECT_EQ(FrmCurrentFeatureBarId(), 0);
    // The focus is put outside the editor so that the move made by the swallowed code can be seen.
    SetFocus(m_hPane);
    EXPECT_TRUE(FrmEditorBarSwallowCode(kDBMCodeAccept, IDOK));
    EXPECT_EQ(GetFocus(), m_hEditor) << "a swallowed code sends the focus to the editing window";
    EXPECT_FALSE(FrmEditorBarSwallowCode(kDBMCodeAccept, IDCANCEL)) << "an accept without IDOK";
    // The accept with IDCANCEL did not use up a swallow, so this is the second of the two and the
    // next one passes. Cancels are counted apart from accepts.
    EXPECT_TRUE(FrmEditorBarSwallowCode(kDBMCodeAccept, IDOK));
    EXPECT_FALSE(FrmEditorBarSwallowCode(kDBMCodeAccept, IDOK));
    EXPECT_TRUE(FrmEditorBarSwallowCode(kDBMCodeCancel, 0));
    EXPECT_FALSE(FrmEditorBarSwallowCode(kDBMCodeCancel, 0));
}

}  // namespace
