// shellapi_test.cpp: a window's dropped-file switch, the desktop's drops (drop handles and
// their queries) and the volume events sent to every top-level window.
#include "platform/win/clock.h"
#include "platform/win/ipc.h"
#include "platform/win/process.h"
#include "platform/win/shell/shell.h"
#include "platform/win/shellapi.h"
#include "platform/win/waitable.h"
#include "platform/win/winuser.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <csignal>
#include <string>
#include <vector>

namespace {

// Drives the shell entry points through real windows and child processes. The drop and volume
// tests get their windows from MakePopup, and the window procedure passed in decides how each one
// answers: DefWindowProcA for the drops, VolumeProc for the broadcasts. A drop handle lives from
// PlatDropFiles to DragFinish, so the queries that expect data fall between the two. The process
// tests read back the last recorded argument vector, or wait on a driven clock that has to be
// released afterwards.
TEST(DragAcceptFiles, SetsAndClearsOnlyTheStyleBit)
{
    // WS_EX_TOOLWINDOW puts another bit in the extended style, so comparing whole values below
    // also shows that the switch leaves other bits alone.
    const HWND hWnd = CreateWindowExA(WS_EX_TOOLWINDOW, "STATIC", "drop", WS_OVERLAPPED, 0, 0, 100, 100, nullptr,
                                      nullptr, nullptr, nullptr);
    ASSERT_NE(hWnd, nullptr);
    const LONG lBefore = GetWindowLongA(hWnd, GWL_EXSTYLE);
    EXPECT_EQ(lBefore & WS_EX_ACCEPTFILES, 0);
    DragAcceptFiles(hWnd, TRUE);
    EXPECT_EQ(GetWindowLongA(hWnd, GWL_EXSTYLE), lBefore | WS_EX_ACCEPTFILES);
    // Accepting twice must leave the bit set; a toggle would clear it here.
    DragAcceptFiles(hWnd, TRUE);
    EXPECT_EQ(GetWindowLongA(hWnd, GWL_EXSTYLE), lBefore | WS_EX_ACCEPTFILES);
    DragAcceptFiles(hWnd, FALSE);
    EXPECT_EQ(GetWindowLongA(hWnd, GWL_EXSTYLE), lBefore);
    DestroyWindow(hWnd);
    DragAcceptFiles(hWnd, TRUE);                         // a destroyed window: nothing happens
}

// A small pop-up of a class of that procedure.
HWND MakePopup(const char* pszClass, WNDPROC pfnProc)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = pfnProc;
    wc.lpszClassName = pszClass;
    // The result is ignored because a second popup of the same class finds the name already
    // registered; it then shares the procedure given first.
    RegisterClassA(&wc);
    return CreateWindowExA(0, pszClass, "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
}

TEST(DropHandles, QueryAnswersCountLengthAndCutNamesAndNothingAfterFinish)
{
    HWND h = MakePopup("DropHandleWindow", DefWindowProcA);
    EXPECT_EQ(PlatDropFiles(h, {"/a"}, POINT{}), nullptr) << "a window that takes no files gets none";
    DragAcceptFiles(h, TRUE);
    EXPECT_EQ(PlatDropFiles(h, {}, POINT{}), nullptr) << "an empty drop is none";
    const HDROP hDrop = PlatDropFiles(h, {"/d/long-name.qmd", "/e"}, POINT{3, 4});
    ASSERT_NE(hDrop, nullptr);
    EXPECT_EQ(DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0), 2u);
    // A null buffer asks for the length without the terminator: "/d/long-name.qmd" has 16
    // characters.
    EXPECT_EQ(DragQueryFileA(hDrop, 0, nullptr, 0), 16u);
    char sz[6] = {};
    // Six bytes hold five characters and the terminator, and the answer is the 5 copied, not the
    // full 16.
    EXPECT_EQ(DragQueryFileA(hDrop, 0, sz, sizeof sz), 5u);
    EXPECT_STREQ(sz, "/d/lo");
    EXPECT_EQ(DragQueryFileA(hDrop, 2, sz, sizeof sz), 0u);
    POINT pt{};
    EXPECT_TRUE(DragQueryPoint(hDrop, &pt));
    EXPECT_EQ(pt.x, 3);
    EXPECT_EQ(pt.y, 4);
    DragFinish(hDrop);
    EXPECT_EQ(DragQueryFileA(hDrop, 0xFFFFFFFF, nullptr, 0), 0u);
    EXPECT_FALSE(DragQueryPoint(hDrop, &pt));
    DestroyWindow(h);
    MSG msg;
    // Empties the thread's queue so that messages left over from the drop do not reach a later
    // test.
    while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
    }
}

// Each top-level window gets the event; one refusal refuses the query.
LRESULT CALLBACK VolumeProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // Creation messages arrive here too and need the default answer: WM_NCCREATE must return
    // nonzero or the window is not made.
    if (uMsg != WM_DEVICECHANGE)
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const std::vector<std::string> mounts = PlatVolumeMounts(reinterpret_cast<const void*>(lParam));
    EXPECT_EQ(mounts, (std::vector<std::string>{"/media/a", "/media/b"}));
    // The answer sits in the window's own slot, so one procedure can play both the consenting and
    // the refusing window.
    return GetWindowLongPtrA(hWnd, GWLP_USERDATA);
}

TEST(VolumeEvents, EveryWindowHearsTheEventAndOneRefusalRefusesTheQuery)
{
    HWND hYes = MakePopup("VolumeEventWindow", VolumeProc);
    HWND hNo = MakePopup("VolumeEventWindow", VolumeProc);
    SetWindowLongPtrA(hYes, GWLP_USERDATA, TRUE);
    SetWindowLongPtrA(hNo, GWLP_USERDATA, BROADCAST_QUERY_DENY);
    const std::vector<std::string> mounts = {"/media/a", "/media/b"};
    EXPECT_EQ(PlatBroadcastVolumeEvent(DBT_DEVICEQUERYREMOVE, mounts), BROADCAST_QUERY_DENY);
    // hNo still holds its refusal, yet the result is TRUE: a completed removal is a notice, not a
    // question.
    EXPECT_EQ(PlatBroadcastVolumeEvent(DBT_DEVICEREMOVECOMPLETE, mounts), TRUE);
    SetWindowLongPtrA(hNo, GWLP_USERDATA, TRUE);
    EXPECT_EQ(PlatBroadcastVolumeEvent(DBT_DEVICEQUERYREMOVE, mounts), TRUE);
    DestroyWindow(hYes);
    DestroyWindow(hNo);
}

TEST(VolumeEvents, ARecordOfAnotherKindOrTooShortNamesNoMounts)
{
    const DEV_BROADCAST_HDR other{sizeof(DEV_BROADCAST_HDR), 5, 0};
    EXPECT_TRUE(PlatVolumeMounts(&other).empty());
    // The kind is right, but the stated size covers just the header, so the reader must stop
    // before the volume fields.
    const DEV_BROADCAST_HDR shortVolume{sizeof(DEV_BROADCAST_HDR), DBT_DEVTYP_VOLUME, 0};
    EXPECT_TRUE(PlatVolumeMounts(&shortVolume).empty());
    EXPECT_TRUE(PlatVolumeMounts(nullptr).empty());
}

TEST(ShellExecute, OpensProgramsWithTheParametersAsArguments)
{
    const struct {
        const char* name;
        const char* pszVerb;
        const char* pszFile;
        const char* pszParameters;
        ULONG_PTR uResult;                      // 33 for "more than 32"
        std::vector<std::string> argv;          // the start attempted, when one was
    } rows[] = {
        {"a program on the paths", "open", "true", " /a  /b ", 33, {"true", "/a", "/b"}},
        {"a null verb means open", nullptr, "true", nullptr, 33, {"true"}},
        {"no such program", "open", "qm-no-such-program", " /L /x", SE_ERR_FNF, {"qm-no-such-program", "/L", "/x"}},
        {"another verb has no handler", "print", "true", nullptr, SE_ERR_NOASSOC, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const auto hInst = ShellExecuteA(nullptr, row.pszVerb, row.pszFile, row.pszParameters, nullptr, SW_SHOWNORMAL);
        const ULONG_PTR u = reinterpret_cast<ULONG_PTR>(hInst);
        // Success may be any value above 32, so those collapse to 33; error codes are compared as
        // they are.
        EXPECT_EQ(u > 32 ? 33 : u, row.uResult);
        // With no start attempted, the recorder may still hold an earlier row's vector. A program
        // that is not found is still recorded, so that row is compared.
        if (!row.argv.empty()) {
            EXPECT_EQ(PlatLastProcessArgvForTest(), row.argv);
        }
    }
}

TEST(SpecialFolderPath, TheDataFolderIsTheUsersDataFolder)
{
    char sz[MAX_PATH] = "x";
    ASSERT_TRUE(SHGetSpecialFolderPathA(nullptr, sz, CSIDL_APPDATA, FALSE));
    EXPECT_EQ(std::string(sz), TestHome() + "/data");
    // The buffer holds the data folder's path at this point, so the empty string below shows that
    // a failing call clears it.
    EXPECT_FALSE(SHGetSpecialFolderPathA(nullptr, sz, CSIDL_PERSONAL, FALSE));
    EXPECT_STREQ(sz, "");
}

TEST(WaitForInputIdle, AProgramWithoutAWindowTimesOutOnThePlatformClockAndNoProgramFails)
{
    EXPECT_EQ(PlatWaitForInputIdle(0, 1000), DWORD(WAIT_FAILED));
    PROCESS_INFORMATION pi{};
    ASSERT_TRUE(PlatCreateProcessArgv("sleep", {"30"}, &pi));
    // Driven time starts at 100000 ms, so a wait of 61000 ms ends at 161000 or later without a
    // real minute passing.
    PlatClockDrive(100000);
    EXPECT_EQ(PlatWaitForInputIdle(pi.dwProcessId, 61000), DWORD(WAIT_TIMEOUT));
    EXPECT_GE(GetTickCount64(), 161000u);
    PlatClockRelease();
    // The timed-out wait leaves the child running; without this it could outlive the test by most
    // of its 30 seconds.
    kill(static_cast<pid_t>(pi.dwProcessId), SIGKILL);
}

} // namespace
