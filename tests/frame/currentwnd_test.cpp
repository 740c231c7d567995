// currentwnd_test.cpp: the current document window as the running program keeps it: the frame
// the user activated, which every reader of "the current window" finds (the task callbacks, the
// docking list's key step, the window's record), and which passes on when that frame closes.
#include "docframefixture.h"

#include "cmdnumbers.h"
#include "core/predispatch.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/windowglue.h"
#include "frame/docwndrecord.h"
#include "frame/seams.h"
#include "core/startdocs.h"
#include "platform/maker/qmid/menugroups.h"
#include "platform/maker/qmid/qmidmenu.h"

#include <vector>

namespace {

// The windows that were current when the task saw a command.
std::vector<HWND> g_seenIn;

int NoteCurrentWindow(CQMToken* /*pToken*/)
{
    g_seenIn.push_back(FrmCurDocWnd());
    return kTokNotHandledHere;
}

class CurrentDocWndTest : public DocFrameFixture {};

TEST_F(CurrentDocWndTest, TheActivatedFrameIsTheWindowEveryReaderOfTheCurrentWindowFinds)
{
    const HWND hFirst = OpenFrame();
    ASSERT_NE(hFirst, nullptr);
    const HWND hSecond = OpenFrame();
    ASSERT_NE(hSecond, nullptr);
    ASSERT_NE(hFirst, hSecond);
    for (const HWND hFrame : {hFirst, hSecond, hFirst}) {
        Activate(hFrame);
        EXPECT_EQ(FrmCurDocWnd(), hFrame);
        EXPECT_EQ(FrmCurDocWndInfo(), FrmGetDocWndInfo(hFrame));
        EXPECT_EQ(reinterpret_cast<HWND>(SendMessageA(g_hWndMDIClient, WM_MDIGETACTIVE, 0, 0)), hFrame)
            << "the MDI client's active child";
        // The key step offers keys to the docking list of the window the user works in.
        EXPECT_EQ(EngGetDftList(FrmCurDocWnd(), FALSE), FrmGetDocWndInfo(hFrame)->dockingList);
    }

    // A task registered in the first window sees the commands sent while that window is current.
    TASKCALLBACK* pTask = AppRegisterTaskCallback(NoteCurrentWindow, 0, nullptr);
    ASSERT_NE(pTask, nullptr);
    EXPECT_EQ(pTask->hWnd, hFirst);
    g_seenIn.clear();
    for (const HWND hFrame : {hSecond, hFirst}) {
        Activate(hFrame);
        CQMToken token(kCmdTabKey);
        (void)TokPreDispatch(&token);
    }
    EXPECT_EQ(g_seenIn, std::vector<HWND>{hFirst});
    AppUnregisterTaskCallback(pTask);

    // Closing the current window makes the other one current.
    Activate(hFirst);
    SendMessageA(hFirst, WM_CLOSE, 0, 0);
    ASSERT_FALSE(IsWindow(hFirst));
    EXPECT_EQ(FrmCurDocWnd(), hSecond);
    EXPECT_EQ(FrmCurDocWndInfo(), FrmGetDocWndInfo(hSecond));
}

// Every document frame the program makes offers the document commands in its system menu, the
// second and later ones too (the menus' own build ties only the frame active at that moment).
TEST_F(CurrentDocWndTest, EveryNewFramesSystemMenuStandsForTheDocumentCommands)
{
    ASSERT_NE(g_hQmidAppMenu, nullptr) << "the program's menu";
    const HWND hFirst = OpenFrame();
    const HWND hSecond = OpenFrame();
    ASSERT_NE(hSecond, nullptr);
    ASSERT_NE(hFirst, hSecond);
    struct ROW {
        const char* name;
        UINT uSysCommand;
        WORD wCommand;
    };
    const ROW rows[] = {
        {"close", SC_CLOSE, kCmdClose},
        {"next", SC_NEXTWINDOW, kCmdDocNext},
        {"maximise", SC_MAXIMIZE, kCmdDocMaximize},
        {"restore", SC_RESTORE, kCmdDocRestore},
    };
    for (const HWND hFrame : {hFirst, hSecond}) {
        const HMENU hSys = GetSystemMenu(hFrame, FALSE);
        ASSERT_NE(hSys, nullptr);
        for (const ROW& row : rows) {
            SCOPED_TRACE(row.name);
            EXPECT_EQ(QmidMenuSystemCommand(g_hQmidAppMenu, hSys, row.uSysCommand), row.wCommand);
        }
    }
}

// A window reopened from the saved workspace takes the place it was saved in (the normal
// rectangle and the minimised position), and is not maximised for want of a current window.
TEST_F(CurrentDocWndTest, AWindowReopenedFromTheWorkspaceTakesItsSavedPlace)
{
    WINDOWPLACEMENT saved{};
    saved.length = sizeof saved;
    saved.showCmd = SW_SHOWNORMAL;
    saved.ptMinPosition = POINT{3, 250};
    saved.rcNormalPosition = RECT{20, 10, 260, 190};
    g_appNextDocPlacement = saved;
    g_fAppNextDocPlacement = TRUE;
    const HWND hFrame = OpenFrame();
    g_fAppNextDocPlacement = FALSE;
    ASSERT_NE(hFrame, nullptr);
    WINDOWPLACEMENT wp{};
    wp.length = sizeof wp;
    ASSERT_TRUE(GetWindowPlacement(hFrame, &wp));
    EXPECT_FALSE(IsZoomed(hFrame));
    EXPECT_EQ(wp.rcNormalPosition.left, 20);
    EXPECT_EQ(wp.rcNormalPosition.top, 10);
    EXPECT_EQ(wp.rcNormalPosition.right, 260);
    EXPECT_EQ(wp.rcNormalPosition.bottom, 190);
    EXPECT_EQ(wp.ptMinPosition.x, 3);
    EXPECT_EQ(wp.ptMinPosition.y, 250);

    // Without a saved place waiting the next window opens where the system puts it.
    const HWND hNext = OpenFrame();
    ASSERT_NE(hNext, nullptr);
    ASSERT_TRUE(GetWindowPlacement(hNext, &wp));
    EXPECT_FALSE(wp.rcNormalPosition.left == 20 && wp.rcNormalPosition.right == 260 &&
                 wp.rcNormalPosition.top == 10 && wp.rcNormalPosition.bottom == 190);
}

}  // namespace

// A new document's window is maximised like the window the user works in: after the user
// restored the windows, the next one opens restored beside them rather than maximising them all.
TEST_F(CurrentDocWndTest, ANewWindowIsMaximisedOnlyWhenTheWindowInUseIs)
{
    const HWND hFirst = OpenFrame();
    ASSERT_NE(hFirst, nullptr);
    ASSERT_TRUE(IsZoomed(hFirst)) << "the first window of the run is maximised";
    const HWND hSecond = OpenFrame();
    ASSERT_NE(hSecond, nullptr);
    EXPECT_TRUE(IsZoomed(hSecond)) << "like the maximised window in use";

    SendMessageA(hSecond, WM_SYSCOMMAND, SC_RESTORE, 0);
    Drain();
    ASSERT_FALSE(IsZoomed(hSecond));
    ASSERT_FALSE(IsZoomed(hFirst));
    const HWND hThird = OpenFrame();
    ASSERT_NE(hThird, nullptr);
    Drain();
    EXPECT_FALSE(IsZoomed(hThird)) << "like the restored window in use";
    EXPECT_FALSE(IsZoomed(hSecond));
    EXPECT_EQ(FrmCurDocWnd(), hThird);
    RECT rc{};
    GetWindowRect(hThird, &rc);
    EXPECT_FALSE(IsRectEmpty(&rc));
}
