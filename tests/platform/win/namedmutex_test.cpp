// namedmutex_test.cpp: a named mutex shared by two processes. The parent starts this test
// program again, running only the child test below, which takes the mutex and then does what
// the parent writes to it.
#include "platform/win/sync.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"
#include "support/testhome.h"

#include "waithelp.h"

#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <poll.h>
#include <spawn.h>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kEnvName = "QM_TEST_MUTEX_CHILD";
constexpr const char* kEnvHome = "QM_TEST_MUTEX_HOME";
constexpr int kStatusFd = 3;                 // the child reports on this descriptor
constexpr DWORD kBoundMs = 20000;            // real-clock bound, reached only on failure

// Reads one line from fd, waiting at most the test bound; empty on time-out or end of file.
std::string ReadLine(int fd)
{
    std::string s;
    const auto tEnd = std::chrono::steady_clock::now() + kTestBound;
    while (std::chrono::steady_clock::now() < tEnd) {
        pollfd p{fd, POLLIN, 0};
        if (poll(&p, 1, 100) <= 0)
            continue;
        char ch;
        if (read(fd, &ch, 1) != 1)
            return s;
        if (ch == '\n')
            return s;
        s += ch;
    }
    return s;
}

// The child: takes the named mutex, says so, then releases it or waits to be killed.
TEST(NamedMutexChild, TakesTheMutexForItsParent)
{
    const char* pszName = std::getenv(kEnvName);
    if (pszName == nullptr)
        GTEST_SKIP() << "runs only as the child of NamedMutexAcrossProcesses";
    // Share the parent's runtime folder, where the lock files live. This process's own fresh
    // folder goes at once, since the parent may kill this process before its main cleans up.
    setenv("QUILLMARK_HOME", std::getenv(kEnvHome), 1);
    std::error_code ec;
    std::filesystem::remove_all(TestHome(), ec);
    const HANDLE hMutex = CreateMutexA(nullptr, FALSE, pszName);
    ASSERT_NE(hMutex, nullptr);
    ASSERT_EQ(WaitForSingleObject(hMutex, kBoundMs), DWORD(WAIT_OBJECT_0));
    ASSERT_EQ(write(kStatusFd, "held\n", 5), 5);
    const std::string strCommand = ReadLine(STDIN_FILENO);
    if (strCommand == "release") {
        EXPECT_TRUE(ReleaseMutex(hMutex));
        ASSERT_EQ(write(kStatusFd, "released\n", 9), 9);
    }
    // On "wait" the parent kills this process while it holds the mutex.
    ReadLine(STDIN_FILENO);
    CloseHandle(hMutex);
}

struct CHILD {
    pid_t pid = -1;
    int fdCommand = -1;
    int fdStatus = -1;
};

CHILD StartChild(const std::string& strName)
{
    CHILD c;
    int cmd[2], status[2];
    if (pipe2(cmd, O_CLOEXEC) != 0 || pipe2(status, O_CLOEXEC) != 0)
        return c;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, cmd[0], STDIN_FILENO);
    posix_spawn_file_actions_adddup2(&fa, status[1], kStatusFd);
    posix_spawn_file_actions_addopen(&fa, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);

    std::vector<std::string> env;
    for (char** p = environ; *p != nullptr; ++p)
        env.emplace_back(*p);
    env.push_back(std::string(kEnvName) + "=" + strName);
    env.push_back(std::string(kEnvHome) + "=" + TestHome());
    std::vector<char*> envp;
    for (auto& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string strProgram = TestProgramPath();
    std::string strFilter = "--gtest_filter=NamedMutexChild.*";
    char* argv[] = {strProgram.data(), strFilter.data(), nullptr};
    const int nErr = posix_spawn(&c.pid, strProgram.c_str(), &fa, nullptr, argv, envp.data());
    posix_spawn_file_actions_destroy(&fa);
    close(cmd[0]);
    close(status[1]);
    if (nErr != 0) {
        c.pid = -1;
        close(cmd[1]);
        close(status[0]);
        return c;
    }
    c.fdCommand = cmd[1];
    c.fdStatus = status[0];
    return c;
}

void EndChild(CHILD& c)
{
    if (c.pid > 0) {
        kill(c.pid, SIGKILL);
        waitpid(c.pid, nullptr, 0);
    }
    close(c.fdCommand);
    close(c.fdStatus);
}

TEST(NamedMutexAcrossProcesses, HolderBlocksTheOtherProcessUntilItReleasesOrDies)
{
    PlatClockRelease();                          // the other process does not drive our clock
    const struct {
        const char* name;
        bool bKill;
        DWORD dwExpected;
    } rows[] = {
        {"holder releases", false, WAIT_OBJECT_0},
        {"holder dies holding it", true, WAIT_ABANDONED},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strName = std::string("qm-test-shared-") + (row.bKill ? "kill" : "release");
        CHILD child = StartChild(strName);
        ASSERT_GT(child.pid, 0);
        ASSERT_EQ(ReadLine(child.fdStatus), "held");

        const HANDLE hMutex = CreateMutexA(nullptr, FALSE, strName.c_str());
        ASSERT_NE(hMutex, nullptr);
        EXPECT_EQ(GetLastError(), DWORD(ERROR_ALREADY_EXISTS)) << "the child has it open";
        const HANDLE hOpened = OpenMutexA(MUTEX_ALL_ACCESS, FALSE, strName.c_str());
        EXPECT_NE(hOpened, nullptr);
        CloseHandle(hOpened);
        EXPECT_EQ(WaitForSingleObject(hMutex, 0), DWORD(WAIT_TIMEOUT)) << "held by the other process";

        std::atomic<DWORD> result{0xDEAD};
        std::thread waiter([&] {
            result = WaitForSingleObject(hMutex, kBoundMs);
            ReleaseMutex(hMutex);
        });
        ASSERT_TRUE(WaitForSleepers(1));
        EXPECT_EQ(result, 0xDEADu);
        if (row.bKill) {
            kill(child.pid, SIGKILL);
            waitpid(child.pid, nullptr, 0);
            child.pid = -1;
        } else {
            ASSERT_EQ(write(child.fdCommand, "release\n", 8), 8);
            EXPECT_EQ(ReadLine(child.fdStatus), "released");
        }
        waiter.join();
        EXPECT_EQ(result, row.dwExpected);
        EXPECT_EQ(WaitForSingleObject(hMutex, 0), DWORD(WAIT_OBJECT_0)) << "free again once the waiter let go";
        ReleaseMutex(hMutex);
        CloseHandle(hMutex);
        EndChild(child);
    }
}

TEST(NamedMutexAcrossProcesses, MutexNobodyHasOpenIsNewEvenAfterADeadOwner)
{
    // A lock file left by a process that died holding the mutex describes an object that is
    // gone: the next creator gets a new mutex, neither "already exists" nor abandoned.
    const std::string strName = "qm-test-stale";
    CHILD child = StartChild(strName);
    ASSERT_GT(child.pid, 0);
    ASSERT_EQ(ReadLine(child.fdStatus), "held");
    kill(child.pid, SIGKILL);
    waitpid(child.pid, nullptr, 0);
    child.pid = -1;
    EndChild(child);

    EXPECT_EQ(OpenMutexA(MUTEX_ALL_ACCESS, FALSE, strName.c_str()), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_FILE_NOT_FOUND));
    const HANDLE hMutex = CreateMutexA(nullptr, FALSE, strName.c_str());
    ASSERT_NE(hMutex, nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_SUCCESS));
    EXPECT_EQ(WaitForSingleObject(hMutex, 0), DWORD(WAIT_OBJECT_0));
    ReleaseMutex(hMutex);
    CloseHandle(hMutex);
}

}  // namespace
