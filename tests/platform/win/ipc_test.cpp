// ipc_test.cpp: finding another process's window and sending it WM_COPYDATA; damaged
// packets on the socket.
#include "wndseq.h"

#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/ipc.h"
#include "platform/win/process.h"
#include "support/testhome.h"

#include <spawn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

constexpr const char* kIpcClass = "QuillmarkIpcTestClass";
constexpr const char* kChildHomeVar = "QM_IPC_TEST_PARENT_HOME";
constexpr ULONG_PTR kCopyWord = 0xC0FFEE;

// The bytes the helper process sends: every byte value, so nothing is lost on the way.
std::vector<unsigned char> IpcPayload()
{
    std::vector<unsigned char> v;
    for (int i = 0; i < 600; ++i)
        v.push_back(static_cast<unsigned char>(i * 7));
    return v;
}

std::vector<unsigned char> s_received;
ULONG_PTR s_dwReceivedWord = 0;
DWORD s_dwHandledOn = 0;

LRESULT CALLBACK IpcProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    if (uMsg == WM_COPYDATA) {
        const auto* pcds = reinterpret_cast<const COPYDATASTRUCT*>(lParam);
        const auto* p = static_cast<const unsigned char*>(pcds->lpData);
        s_received.assign(p, p + pcds->cbData);
        s_dwReceivedWord = pcds->dwData;
        s_dwHandledOn = GetCurrentThreadId();
        return 4321;
    }
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

// Where a process's window server listens (the folder the test home gives both processes).
std::string IpcTestSocketPath(DWORD dwPid)
{
    return PathJoin(PlatRuntimeDir(), "ipc-" + std::to_string(dwPid) + ".sock");
}

void IpcRegisterClass()
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = IpcProc;
    wc.lpszClassName = kIpcClass;
    RegisterClassA(&wc);
}

TEST(IpcTest, SecondProcessFindsWindowAndItsCopyDataArrives)
{
    IpcRegisterClass();
    HWND h = CreateWindowExA(0, kIpcClass, "Quillmark main", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr,
                             nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    s_received.clear();

    std::vector<std::string> env;
    for (char** p = environ; *p != nullptr; ++p)
        env.emplace_back(*p);
    env.push_back(std::string(kChildHomeVar) + "=" + TestHome());
    std::vector<char*> envp;
    for (std::string& s : env)
        envp.push_back(s.data());
    envp.push_back(nullptr);
    std::string strProgram = TestProgramPath();
    std::string strFilter = "--gtest_filter=IpcChild.FindsAndSends";
    char* argv[] = {strProgram.data(), strFilter.data(), nullptr};
    pid_t pid = 0;
    ASSERT_EQ(posix_spawn(&pid, strProgram.c_str(), nullptr, nullptr, argv, envp.data()), 0);

    // A watcher tells this thread's queue when the helper ends; until then the loop below
    // takes the WM_COPYDATA that arrives as a message sent from another thread.
    const DWORD dwMain = GetCurrentThreadId();
    std::thread watcher([pid, dwMain] {
        int nStatus = 0;
        waitpid(pid, &nStatus, 0);
        PostThreadMessageA(dwMain, WM_APP, WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : 255, 0);
    });
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0) {
        if (msg.message == WM_APP && msg.hwnd == nullptr)
            break;
        DispatchMessageA(&msg);
    }
    watcher.join();
    EXPECT_EQ(msg.message, static_cast<UINT>(WM_APP));
    EXPECT_EQ(msg.wParam, 0u) << "the helper process failed";
    // The helper served windows of its own: its socket went with it.
    EXPECT_NE(access(IpcTestSocketPath(static_cast<DWORD>(pid)).c_str(), F_OK), 0);
    EXPECT_EQ(s_received, IpcPayload());
    EXPECT_EQ(s_dwReceivedWord, kCopyWord);
    EXPECT_EQ(s_dwHandledOn, dwMain);
    DestroyWindow(h);
}

// The helper process of the test above: it runs only when that test starts it.
TEST(IpcChild, FindsAndSends)
{
    const char* pszHome = std::getenv(kChildHomeVar);
    if (pszHome == nullptr)
        GTEST_SKIP() << "runs as the second process of IpcTest.SecondProcessFindsWindowAndItsCopyDataArrives";
    setenv("QUILLMARK_HOME", pszHome, 1);
    HWND h = FindWindowA(kIpcClass, nullptr);
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(IpcRemoteProcessId(h), static_cast<DWORD>(getppid()));
    EXPECT_TRUE(IsWindow(h));
    DWORD dwPid = 0;
    EXPECT_NE(GetWindowThreadProcessId(h, &dwPid), 0u);
    EXPECT_EQ(dwPid, static_cast<DWORD>(getppid()));
    EXPECT_EQ(FindWindowA(kIpcClass, "Quillmark main"), h);
    EXPECT_EQ(FindWindowA(kIpcClass, "Another title"), nullptr);
    // Only WM_COPYDATA crosses.
    EXPECT_FALSE(PostMessageA(h, WM_USER, 0, 0));
    EXPECT_EQ(SendMessageA(h, WM_USER, 0, 0), 0);

    std::vector<unsigned char> v = IpcPayload();
    COPYDATASTRUCT cds{kCopyWord, static_cast<DWORD>(v.size()), v.data()};
    DWORD_PTR dwResult = 0;
    ASSERT_NE(SendMessageTimeoutA(h, WM_COPYDATA, 0, reinterpret_cast<LPARAM>(&cds), SMTO_NORMAL, 20000, &dwResult), 0);
    EXPECT_EQ(dwResult, 4321u);

    // A window of its own makes it a server too, with a socket of its own until it ends.
    IpcRegisterClass();
    HWND hOwn = CreateWindowExA(0, kIpcClass, "Helper", WS_OVERLAPPEDWINDOW, 0, 0, 100, 100, nullptr, nullptr,
                                nullptr, nullptr);
    ASSERT_NE(hOwn, nullptr);
    EXPECT_EQ(access(IpcTestSocketPath(static_cast<DWORD>(getpid())).c_str(), F_OK), 0);
}

// Sends raw bytes to this process's own socket and reads the 16-byte answer (empty when the
// server closed without answering).
std::string IpcRawExchange(const std::string& strPacket)
{
    const std::string strPath = PathJoin(PlatRuntimeDir(), "ipc-" + std::to_string(getpid()) + ".sock");
    sockaddr_un sa{};
    sa.sun_family = AF_UNIX;
    std::strncpy(sa.sun_path, strPath.c_str(), sizeof sa.sun_path - 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM, 0);
    if (fd < 0 || connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        if (fd >= 0)
            close(fd);
        return "no connection";
    }
    send(fd, strPacket.data(), strPacket.size(), MSG_NOSIGNAL);
    shutdown(fd, SHUT_WR);
    std::string strReply;
    char buf[64];
    ssize_t n = 0;
    while ((n = recv(fd, buf, sizeof buf, 0)) > 0)
        strReply.append(buf, static_cast<size_t>(n));
    close(fd);
    return strReply;
}

std::string Le(uint64_t v, int cb)
{
    std::string s;
    for (int i = 0; i < cb; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
    return s;
}

TEST(IpcTest, DamagedPacketsAreRefused)
{
    IpcRegisterClass();
    HWND h = CreateWindowExA(0, kIpcClass, "t", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200, nullptr, nullptr, nullptr, nullptr);
    ASSERT_NE(h, nullptr);
    const auto header = [h](uint32_t uMagic, uint64_t uWnd, uint32_t cbData) {
        return Le(uMagic, 4) + Le(1, 2) + Le(1, 2) + Le(uWnd, 8) + Le(0, 8) + Le(1, 4) + Le(0, 8) + Le(cbData, 4);
    };
    const uint64_t uWnd = reinterpret_cast<ULONG_PTR>(h);
    const std::string strBadStatus = Le(0x52494D51, 4) + Le(2, 4) + Le(0, 8);
    const std::string strNoWindow = Le(0x52494D51, 4) + Le(1, 4) + Le(0, 8);
    struct ROW {
        const char* name;
        std::string strPacket;
        std::string strReply;
    };
    const ROW rows[] = {
        {"wrong magic", header(0x12345678, uWnd, 0), strBadStatus},
        {"claims more than the limit", header(0x50494D51, uWnd, kIpcMaxCopyData + 1), strBadStatus},
        {"short header", std::string("QMIP"), ""},
        {"data shorter than claimed", header(0x50494D51, uWnd, 100) + "abc", ""},
        {"no such window", header(0x50494D51, 0x7FFFFFF0, 0), strNoWindow},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(IpcRawExchange(row.strPacket), row.strReply);
    }
    // The server is still there and still answers a good request, sent from another thread
    // while this one takes the message.
    std::string strGood;
    const DWORD dwMain = GetCurrentThreadId();
    std::thread t([&] {
        strGood = IpcRawExchange(header(0x50494D51, uWnd, 3) + "xyz");
        PostThreadMessageA(dwMain, WM_APP, 0, 0);
    });
    MSG msg{};
    while (GetMessageA(&msg, nullptr, 0, 0) > 0 && !(msg.message == WM_APP && msg.hwnd == nullptr))
        DispatchMessageA(&msg);
    t.join();
    EXPECT_EQ(strGood, Le(0x52494D51, 4) + Le(0, 4) + Le(4321, 8));
    EXPECT_EQ(s_received, (std::vector<unsigned char>{'x', 'y', 'z'}));
    DestroyWindow(h);
}

}  // namespace
