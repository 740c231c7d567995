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

}  // namespace
