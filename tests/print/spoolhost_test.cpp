// spoolhost_test.cpp: the built spool program, started by the program's client exactly as a
// print job starts it, in this test's own QUILLMARK_HOME: it answers the connection, takes the
// jobs, refuses a second copy of itself and ends by itself once the client has gone.
#include "prntest.h"

#include "print/cups.h"
#include "print/printsettings.h"
#include "print/spoolserver.h"

#include "buildpaths.h"
#include "platform/userdirs.h"
#include "platform/win/ipc.h"
#include "platform/win/process.h"
#include "support/testhome.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

constexpr auto kHostBound = std::chrono::seconds(60);   // reached only when the code is broken

DWORD RecordWord(PRNQUEUE& q, DWORD dwJob, size_t off)
{
    struct FIND {
        DWORD dwJob;
        size_t off;
        DWORD dwValue = ~DWORD(0);
    } find{dwJob, off};
    PrnQueueForEach(
        q,
        [](BYTE* pSlot, PRNLIST*, DWORD, void* pv, void*) -> int {
            auto& f = *static_cast<FIND*>(pv);
            if (PrnTestGet32(pSlot + 4 + kPrnRecJob) != f.dwJob)
                return kPrnVisitNext;
            f.dwValue = PrnTestGet32(pSlot + 4 + f.off);
            return kPrnVisitStop3;
        },
        &find, nullptr);
    return find.dwValue;
}

// Runs the spool program directly and answers its exit code.
int RunSpoolProgram()
{
    std::string strProgram = std::string(QM_BINARY_DIR) + "/" + kPrnServerProgram;
    std::string strLanguage = "/LEN";
    std::string strSelf = "/selfdestruct";
    char* argv[] = {strProgram.data(), strLanguage.data(), strSelf.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, strProgram.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int nStatus = 0;
    if (waitpid(pid, &nStatus, 0) != pid)
        return -1;
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// The client reconciles itself (status tracking off), so each step is the test's to take.
struct SpoolHostTest : ::testing::Test {
    void SetUp() override
    {
        PrnJobNumberResetForTest();
        RegDeleteKeyA(HKEY_CURRENT_USER, kPrnStatusKey);
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kPrnStatusKey, &hKey), ERROR_SUCCESS);
        const BYTE abZero[4] = {};
        RegSetValueExA(hKey, kPrnStatusEnabled, 0, REG_DWORD, abZero, sizeof abZero);
        RegCloseKey(hKey);
    }
    void TearDown() override
    {
        // A server the test could not see end is not left behind.
        const HWND hWnd = FindWindowA(nullptr, kPrnServerWindow);
        const DWORD dwPid = hWnd != nullptr ? IpcRemoteProcessId(hWnd) : 0;
        if (dwPid != 0)
            kill(pid_t(dwPid), SIGKILL);
        PrnCloseStatusQueues();
    }
};

TEST_F(SpoolHostTest, TheClientStartsTheProgramWhichTakesJobsAndEndsWhenTheClientHasGone)
{
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kPrnClientId, "Quillmark", TRUE), 1);
    ASSERT_EQ(client.StatusDisabled(), 1);
    ASSERT_EQ(client.EnsureServer(QM_BINARY_DIR, "EN"), 1) << "started and connected";
    const HWND hWnd = FindWindowA(nullptr, kPrnServerWindow);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_NE(IpcRemoteProcessId(hWnd), 0u) << "the window is another process's";
    EXPECT_EQ(PlatLastProcessArgvForTest(),
              (std::vector<std::string>{std::string(QM_BINARY_DIR) + "/" + kPrnServerProgram, "/LEN",
                                        "/selfdestruct"}));
    EXPECT_EQ(RunSpoolProgram(), kSpoolAlreadyRunning) << "one spool process per user";

    // A job file that is no job: the job fails, and takes the road to the client's history.
    const std::string strJob = PlatTempDir() + "/damaged.qcg";
    std::ofstream(strJob, std::ios::binary) << std::string(300, '\x5A');
    DWORD dwJob = 0;
    PrnNewJobNumber(&dwJob);
    ASSERT_EQ(client.SendPrintRequest(kPrnBuiltInPrinter, "FILE:", u"Broken", strJob.c_str(), "EN", dwJob, nullptr),
              1);
    PRNCHANNEL& ch = PrnChannel();
    ASSERT_TRUE(PrnTestWaitUntil(
        [&] { return RecordWord(ch.queues[kPrnPrinting], dwJob, kPrnRecJob) == dwJob; }, kHostBound));
    EXPECT_EQ(RecordWord(ch.queues[kPrnPrinting], dwJob, kPrnRecStatus), kCupsJobError);
    EXPECT_EQ(PrnQueueCount(ch.queues[kPrnQueued]), 0u);
    EXPECT_EQ(PrnQueueCount(ch.queues[kPrnCurrent]), 0u);
    EXPECT_FALSE(std::filesystem::exists(strJob)) << "the failed job's file is removed";
    PrnReconcileJobs();      // takes the history
    PrnReconcileJobs();
    EXPECT_EQ(RecordWord(ch.queues[kPrnComplete], dwJob, kPrnRecStatus), kCupsJobError);
    EXPECT_EQ(PrnQueueCount(ch.queues[kPrnPrinting]), 0u);

    ASSERT_EQ(client.Shutdown(), 1);     // unregisters: the server is left with nothing to do
    EXPECT_TRUE(PrnTestWaitUntil([] { return FindWindowA(nullptr, kPrnServerWindow) == nullptr; }, kHostBound))
        << "with /selfdestruct the server ends once idle";
}

}  // namespace
