// ipc.cpp: the registry of published top-level windows, the local socket each process
// listens on, and WM_COPYDATA between processes.
#include "platform/win/ipc.h"

#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/clock.h"
#include "platform/win/ids.h"
#include "platform/win/msgqueue.h"
#include "platform/win/thread.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <string>
#include <strings.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>
#include <unistd.h>

namespace {

// Lets processes of the same program family find each other's top-level windows and send them
// WM_COPYDATA, using files and Unix sockets in the runtime folder. Publishing a window starts this
// process's socket server once, then writes a small entry file; a search reads the other
// processes' entries and turns a match into a remote handle that packs process id and local handle
// together. Sending unpacks that handle, connects to the owner's socket, writes a header and the
// data, and waits for a reply. On the owner's side a detached thread accepts the request, delivers
// it with SendMessageA and returns the result. IPCSTATE, under its lock, records whether the
// server was tried and is up.
constexpr uint32_t kEntryMagic = 0x4E574D51;    // "QMWN": one published window
constexpr uint32_t kPacketMagic = 0x50494D51;   // "QMIP": a request between processes
constexpr uint32_t kReplyMagic = 0x52494D51;    // "QMIR": its answer
constexpr uint16_t kVersion = 1;
constexpr uint16_t kTypeCopyData = 1;
constexpr uint32_t kMaxName = 4096;             // class names and titles in the registry
// The fields sit at offsets 0 magic, 4 version, 6 type, 8 target window, 16 sender window, 24
// sender process, 28 dwData and 36 data length, 40 bytes in all. IpcSendCopyData writes them in
// this order and IpcServe reads them at these offsets, so both must change together.
constexpr size_t kRequestHeader = 4 + 2 + 2 + 8 + 8 + 4 + 8 + 4;
// Magic at 0, status at 4, result at 8: 16 bytes.
constexpr size_t kReplySize = 4 + 4 + 8;
constexpr int kReceiveTimeoutSec = 10;          // a peer that stops talking is cut off

enum : uint32_t { kReplyOk = 0, kReplyNoWindow = 1, kReplyBadPacket = 2 };

// bServerTried is set on the first attempt whatever its outcome, so a failed start is not repeated
// and later calls just return bServerUp.
struct IPCSTATE {
    std::mutex lock;
    bool bServerTried = false;
    bool bServerUp = false;
    int fdListen = -1;
};

// The state is allocated once and never freed, so it stays valid for threads and handlers still
// running while the process exits.
IPCSTATE& Ipc()
{
    static auto* s_p = new IPCSTATE;
    return *s_p;
}

void Put16(std::string& s, uint16_t v)
{
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}

// Lowest byte first, whatever the machine's own order: 0x4E574D51 is written as 51 4D 57 4E, which
// reads "QMWN" in the file.
void Put32(std::string& s, uint32_t v)
{
    for (int i = 0; i < 4; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

void Put64(std::string& s, uint64_t v)
{
    for (int i = 0; i < 8; ++i)
        s += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// Walks from the last byte to the first, so the byte at p[0] ends up lowest; it undoes Put16,
// Put32 and Put64. The caller must have checked that cb bytes are there, and cb may be at most 8.
uint64_t GetLE(const unsigned char* p, int cb)
{
    uint64_t v = 0;
    for (int i = cb - 1; i >= 0; --i)
        v = (v << 8) | p[i];
    return v;
}

std::string IpcDir()
{
    const std::string strDir = PathJoin(PlatRuntimeDir(), "windows");
    PathEnsureDir(strDir);
    return strDir;
}

std::string IpcSocketPath(DWORD dwPid)
{
    return PathJoin(PlatRuntimeDir(), "ipc-" + std::to_string(dwPid) + ".sock");
}

// Process 1234 with window 0x1f gives "1234-1f". The name depends on nothing else, so publishing a
// window again replaces its entry, and IpcRemoteListed can find the file from a handle alone.
std::string IpcEntryName(DWORD dwPid, ULONG_PTR uLocal)
{
    char sz[64];
    std::snprintf(sz, sizeof sz, "%u-%lx", dwPid, static_cast<unsigned long>(uLocal));
    return sz;
}

// Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but
// belongs to someone else. Zero is ruled out first because kill would take it as the caller's own
// process group.
bool IpcProcessAlive(DWORD dwPid)
{
    return dwPid != 0 && (kill(static_cast<pid_t>(dwPid), 0) == 0 || errno == EPERM);
}

bool SockAddr(const std::string& strPath, sockaddr_un& sa)
{
    std::memset(&sa, 0, sizeof sa);
    sa.sun_family = AF_UNIX;
    // The path must leave room for its terminating zero; a path as long as sun_path is refused
    // rather than cut, since a cut path would name another socket.
    if (strPath.size() >= sizeof sa.sun_path)
        return false;
    std::memcpy(sa.sun_path, strPath.c_str(), strPath.size() + 1);
    return true;
}

bool WriteAll(int fd, const void* pv, size_t cb)
{
    const char* p = static_cast<const char*>(pv);
    while (cb > 0) {
        // MSG_NOSIGNAL turns a closed peer into an error return; otherwise SIGPIPE would by
        // default end the process.
        const ssize_t n = send(fd, p, cb, MSG_NOSIGNAL);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        cb -= static_cast<size_t>(n);
    }
    return true;
}

// Succeeds only with all cb bytes. A peer that closes early (0) and a receive timeout (-1) both
// give false, and what was read so far is of no use to the caller.
bool ReadAll(int fd, void* pv, size_t cb)
{
    char* p = static_cast<char*>(pv);
    while (cb > 0) {
        const ssize_t n = recv(fd, p, cb, 0);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        cb -= static_cast<size_t>(n);
    }
    return true;
}

void SetTimeouts(int fd, int nSec)
{
    timeval tv{nSec, 0};
    setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
    setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
}

// Process 0x1234 and local window 0x10 give 0x0000123400000010 with the tag bits added. The
// process id gets 30 bits from bit 32 up and the local handle the low 32, which is how
// IpcRemoteProcessId and IpcSendCopyData take it apart again.
HWND IpcMakeRemote(DWORD dwPid, uint64_t uLocal)
{
    return reinterpret_cast<HWND>(QM_REMOTE_HWND_TAG | (static_cast<ULONG_PTR>(dwPid & 0x3FFFFFFF) << 32) |
                                  (uLocal & 0xFFFFFFFF));
}

// Answers one request from another process. Every length is checked before it is used.
void IpcServe(int fd)
{
    SetTimeouts(fd, kReceiveTimeoutSec);
    unsigned char h[kRequestHeader];
    std::string strReply;
    const auto reply = [&](uint32_t uStatus, int64_t lResult) {
        strReply.clear();
        Put32(strReply, kReplyMagic);
        Put32(strReply, uStatus);
        Put64(strReply, static_cast<uint64_t>(lResult));
        WriteAll(fd, strReply.data(), strReply.size());
    };
    // With an incomplete header there is nothing to answer, so the connection is just dropped.
    if (!ReadAll(fd, h, sizeof h))
        return;
    const uint32_t uMagic = static_cast<uint32_t>(GetLE(h, 4));
    const uint16_t uVer = static_cast<uint16_t>(GetLE(h + 4, 2));
    const uint16_t uType = static_cast<uint16_t>(GetLE(h + 6, 2));
    const uint64_t uWnd = GetLE(h + 8, 8);
    const uint64_t uFrom = GetLE(h + 16, 8);
    const uint32_t uFromPid = static_cast<uint32_t>(GetLE(h + 24, 4));
    const uint64_t uData = GetLE(h + 28, 8);
    const uint32_t cbData = static_cast<uint32_t>(GetLE(h + 36, 4));
    // The length is checked before the vector is sized, so a request cannot make this process
    // allocate more than kIpcMaxCopyData.
    if (uMagic != kPacketMagic || uVer != kVersion || uType != kTypeCopyData || cbData > kIpcMaxCopyData) {
        reply(kReplyBadPacket, 0);
        return;
    }
    // The data is taken in before the window is checked, so the sender can finish writing and then
    // read the kReplyNoWindow answer.
    std::vector<unsigned char> data(cbData);
    if (cbData > 0 && !ReadAll(fd, data.data(), cbData))
        return;
    HWND hWnd = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(uWnd));
    // Only plain local handles are accepted; anything above 32 bits, a tagged remote handle
    // included, is answered as no window.
    if (uWnd > 0xFFFFFFFF || !IsWindow(hWnd)) {
        reply(kReplyNoWindow, 0);
        return;
    }
    // lpData points into the local vector, so the receiving window may use it only while it
    // handles the message.
    COPYDATASTRUCT cds{static_cast<ULONG_PTR>(uData), cbData, cbData > 0 ? data.data() : nullptr};
    // The sender's handle means nothing in this process, so it is made remote with the sender's
    // process id; the receiver can then send back to it.
    const HWND hFrom = uFrom != 0 ? IpcMakeRemote(uFromPid, uFrom) : nullptr;
    // Sent from this thread, the message runs on the window's thread in its message loop.
    const LRESULT lr = SendMessageA(hWnd, WM_COPYDATA, reinterpret_cast<WPARAM>(hFrom), reinterpret_cast<LPARAM>(&cds));
    reply(kReplyOk, lr);
}

void IpcServerLoop(int fdListen)
{
    // Requests are served one after another on this thread. While a window procedure is still
    // working on one, later senders wait in the listen queue.
    for (;;) {
        const int fd = accept(fdListen, nullptr, nullptr);
        if (fd < 0) {
            if (errno == EINTR || errno == ECONNABORTED)
                continue;
            return;
        }
        IpcServe(fd);
        close(fd);
    }
}

// The listening socket's file goes with the process that made it. A child forked from it runs
// the same exit handlers, so the handler checks that it is the owner.
char s_szSocketPath[sizeof(sockaddr_un::sun_path)];
pid_t s_pidSocketOwner = 0;

void IpcRemoveSocketAtExit()
{
    if (s_pidSocketOwner == getpid() && s_szSocketPath[0] != '\0')
        unlink(s_szSocketPath);
}

// Creates the listening socket on the first call and answers from the stored flags afterwards. The
// lock is held throughout, so two threads publishing at once cannot both start a server.
bool IpcEnsureServer()
{
    IPCSTATE& s = Ipc();
    std::lock_guard<std::mutex> guard(s.lock);
    if (s.bServerTried)
        return s.bServerUp;
    s.bServerTried = true;
    const std::string strPath = IpcSocketPath(GetCurrentProcessId());
    sockaddr_un sa{};
    if (!SockAddr(strPath, sa))
        return false;
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    // A socket file left by an ended process that had the same id would make bind fail.
    unlink(strPath.c_str());
    if (bind(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0 || listen(fd, 16) != 0) {
        close(fd);
        return false;
    }
    // Only the owning user may connect.
    chmod(strPath.c_str(), 0600);
    if (strPath.size() < sizeof s_szSocketPath) {
        std::memcpy(s_szSocketPath, strPath.c_str(), strPath.size() + 1);
        // The owner is still zero the first time only, which keeps the exit handler from being
        // registered twice.
        if (s_pidSocketOwner == 0)
            std::atexit(IpcRemoveSocketAtExit);
        s_pidSocketOwner = getpid();
    }
    s.fdListen = fd;
    s.bServerUp = true;
    std::thread(IpcServerLoop, fd).detach();
    return true;
}

struct IPCENTRY {
    DWORD dwPid = 0;
    uint64_t uLocal = 0;
    std::string strClass;
    std::string strTitle;
};

// Reads one registry entry; false for anything damaged or too large.
bool IpcReadEntry(const std::string& strPath, IPCENTRY& e)
{
    FILE* f = std::fopen(strPath.c_str(), "rb");
    if (f == nullptr)
        return false;
    std::string s;
    char buf[4096];
    size_t n = 0;
    // A valid entry is at most 16 + 2 * (4 + 4096) = 8216 bytes, which fits under the 8256 limit.
    // Reading stops soon after that, so an oversized file cannot fill memory.
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0 && s.size() <= 2 * kMaxName + 64)
        s.append(buf, n);
    std::fclose(f);
    const auto* p = reinterpret_cast<const unsigned char*>(s.data());
    size_t off = 0;
    const auto need = [&](size_t cb) { return off + cb <= s.size(); };
    // Twenty bytes are the fixed 16 plus the class name's length; the title's length is checked in
    // the loop, where its offset is known.
    if (!need(4 + 4 + 8 + 4) || GetLE(p, 4) != kEntryMagic)
        return false;
    e.dwPid = static_cast<DWORD>(GetLE(p + 4, 4));
    e.uLocal = GetLE(p + 8, 8);
    off = 16;
    for (std::string* pStr : {&e.strClass, &e.strTitle}) {
        if (!need(4))
            return false;
        const uint32_t cb = static_cast<uint32_t>(GetLE(p + off, 4));
        off += 4;
        if (cb > kMaxName || !need(cb))
            return false;
        pStr->assign(s.data() + off, cb);
        off += cb;
    }
    return true;
}

// Reads the registry afresh on each call, leaving out this process's own windows. Damaged entries
// are skipped but stay on disk.
std::vector<IPCENTRY> IpcListOthers()
{
    std::vector<IPCENTRY> v;
    const std::string strDir = IpcDir();
    DIR* d = opendir(strDir.c_str());
    if (d == nullptr)
        return v;
    const DWORD dwSelf = GetCurrentProcessId();
    while (dirent* de = readdir(d)) {
        // Besides "." and "..", this passes over the temporary files of IpcPublishWindow, whose
        // names start with a dot for this reason.
        if (de->d_name[0] == '.')
            continue;
        const std::string strPath = PathJoin(strDir, de->d_name);
        IPCENTRY e;
        if (!IpcReadEntry(strPath, e))
            continue;
        if (e.dwPid == dwSelf)
            continue;
        // Entries of programs that ended without tidying up are dropped as they are found.
        if (!IpcProcessAlive(e.dwPid)) {
            unlink(strPath.c_str());
            continue;
        }
        v.push_back(std::move(e));
    }
    closedir(d);
    return v;
}

}  // namespace

// The sign test rules out special negative handles such as -1, which have every bit set and would
// otherwise seem to carry the tag.
bool IpcIsRemote(HWND hWnd)
{
    return (reinterpret_cast<ULONG_PTR>(hWnd) & QM_REMOTE_HWND_TAG) != 0 &&
           reinterpret_cast<LONG_PTR>(hWnd) > 0;
}

DWORD IpcRemoteProcessId(HWND hWnd)
{
    if (!IpcIsRemote(hWnd))
        return 0;
    return static_cast<DWORD>((reinterpret_cast<ULONG_PTR>(hWnd) >> 32) & 0x3FFFFFFF);
}

// Called again for the same window, it rewrites the entry with the current title.
void IpcPublishWindow(HWND hWnd)
{
    std::string strClass;
    std::string strTitle;
    {
        // The texts are copied under the window lock, which is released before the server start
        // and the file work. They are cut to kMaxName because IpcReadEntry rejects anything
        // longer.
        std::lock_guard<std::mutex> guard(Wm().lock);
        const WNDOBJ* p = WndFromHandleLocked(hWnd);
        if (p == nullptr || p->pClass == nullptr)
            return;
        strClass = p->pClass->strName.substr(0, kMaxName);
        strTitle = p->strText.substr(0, kMaxName);
    }
    // The server comes first, so a window is listed only once its process can be reached.
    if (!IpcEnsureServer())
        return;
    const DWORD dwPid = GetCurrentProcessId();
    const ULONG_PTR uLocal = reinterpret_cast<ULONG_PTR>(hWnd);
    std::string s;
    Put32(s, kEntryMagic);
    Put32(s, dwPid);
    Put64(s, uLocal);
    Put32(s, static_cast<uint32_t>(strClass.size()));
    s += strClass;
    Put32(s, static_cast<uint32_t>(strTitle.size()));
    s += strTitle;
    // Written aside and renamed into place, so a reader never sees half an entry.
    const std::string strDir = IpcDir();
    const std::string strFinal = PathJoin(strDir, IpcEntryName(dwPid, uLocal));
    const std::string strTemp = PathJoin(strDir, "." + IpcEntryName(dwPid, uLocal) + ".tmp");
    FILE* f = std::fopen(strTemp.c_str(), "wb");
    if (f == nullptr)
        return;
    const bool bOk = std::fwrite(s.data(), 1, s.size(), f) == s.size();
    // fclose flushes the last bytes and can fail where fwrite did not, so both results count
    // before the file is renamed.
    if (std::fclose(f) != 0 || !bOk) {
        unlink(strTemp.c_str());
        return;
    }
    if (std::rename(strTemp.c_str(), strFinal.c_str()) != 0)
        unlink(strTemp.c_str());
}

void IpcUnpublishWindow(HWND hWnd)
{
    {
        std::lock_guard<std::mutex> guard(Ipc().lock);
        // Nothing is published without a running server, so there is no file to remove.
        if (!Ipc().bServerUp)
            return;
    }
    const std::string strPath = PathJoin(IpcDir(), IpcEntryName(GetCurrentProcessId(), reinterpret_cast<ULONG_PTR>(hWnd)));
    unlink(strPath.c_str());
}

// A null class or title matches anything; the class is compared without case, the title exactly.
// With several matches the first in directory order wins, which is no fixed order.
HWND IpcFindWindow(LPCSTR lpszClass, LPCSTR lpszWindow)
{
    for (const IPCENTRY& e : IpcListOthers()) {
        if (lpszClass != nullptr && strcasecmp(e.strClass.c_str(), lpszClass) != 0)
            continue;
        if (lpszWindow != nullptr && e.strTitle != lpszWindow)
            continue;
        return IpcMakeRemote(e.dwPid, e.uLocal);
    }
    return nullptr;
}

namespace {

// Rebuilds the file name from the handle and compares the contents with it, so a remote handle
// counts as valid only while its process lives and its entry is still in place.
bool IpcRemoteListed(HWND hWnd)
{
    const DWORD dwPid = IpcRemoteProcessId(hWnd);
    const ULONG_PTR uLocal = reinterpret_cast<ULONG_PTR>(hWnd) & 0xFFFFFFFF;
    IPCENTRY e;
    return IpcProcessAlive(dwPid) && IpcReadEntry(PathJoin(IpcDir(), IpcEntryName(dwPid, uLocal)), e) &&
           e.dwPid == dwPid && e.uLocal == uLocal;
}

}  // namespace

DWORD WINAPI GetWindowThreadProcessId(HWND hWnd, LPDWORD lpdwProcessId)
{
    if (IpcIsRemote(hWnd)) {
        if (!IpcRemoteListed(hWnd)) {
            SetLastError(ERROR_INVALID_WINDOW_HANDLE);
            return 0;
        }
        if (lpdwProcessId != nullptr)
            *lpdwProcessId = IpcRemoteProcessId(hWnd);
        // Threads of other processes have no number here; any non-zero answer means "alive".
        return 1;
    }
    std::lock_guard<std::mutex> guard(Wm().lock);
    // The pointer may be used only while the lock is held, hence the read of dwThreadId before
    // returning.
    const WNDOBJ* p = WndFromHandleLocked(hWnd);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    if (lpdwProcessId != nullptr)
        *lpdwProcessId = GetCurrentProcessId();
    return p->dwThreadId;
}

// The window's own answer may be 0, so *pbOk alone tells success from failure; on failure the
// reason is in the last error. The call blocks until the remote window procedure has returned or a
// socket wait runs out.
LRESULT IpcSendCopyData(HWND hRemote, HWND hFrom, const COPYDATASTRUCT* pcds, DWORD dwTimeoutMs, bool* pbOk)
{
    *pbOk = false;
    if (pcds == nullptr || pcds->cbData > kIpcMaxCopyData || (pcds->cbData > 0 && pcds->lpData == nullptr)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const DWORD dwPid = IpcRemoteProcessId(hRemote);
    sockaddr_un sa{};
    if (!IpcProcessAlive(dwPid) || !SockAddr(IpcSocketPath(dwPid), sa)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        PlatSetLastErrorFromErrno(errno);
        return 0;
    }
    if (dwTimeoutMs != INFINITE) {
        // 1500 ms becomes 1 s and 500000 us. The limit applies to each wait on the socket, not to
        // the whole exchange.
        timeval tv{static_cast<time_t>(dwTimeoutMs / 1000), static_cast<suseconds_t>((dwTimeoutMs % 1000) * 1000)};
        // A zero timeval would mean waiting without limit, so a timeout of 0 becomes 1 ms.
        if (dwTimeoutMs == 0)
            tv.tv_usec = 1000;
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &tv, sizeof tv);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &tv, sizeof tv);
    }
    if (connect(fd, reinterpret_cast<sockaddr*>(&sa), sizeof sa) != 0) {
        close(fd);
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    std::string s;
    Put32(s, kPacketMagic);
    Put16(s, kVersion);
    Put16(s, kTypeCopyData);
    Put64(s, reinterpret_cast<ULONG_PTR>(hRemote) & 0xFFFFFFFF);
    // The receiver joins this handle to the process id sent next, so a handle from another process
    // would name the wrong window; it is sent as 0, which arrives as no sender.
    Put64(s, IpcIsRemote(hFrom) ? 0 : reinterpret_cast<ULONG_PTR>(hFrom));
    Put32(s, GetCurrentProcessId());
    Put64(s, pcds->dwData);
    Put32(s, pcds->cbData);
    unsigned char r[kReplySize];
    const bool bSent = WriteAll(fd, s.data(), s.size()) &&
                       (pcds->cbData == 0 || WriteAll(fd, pcds->lpData, pcds->cbData));
    const bool bGot = bSent && ReadAll(fd, r, sizeof r);
    close(fd);
    if (!bGot) {
        // Any broken exchange ends here, whether the time ran out or the peer closed without
        // replying.
        SetLastError(ERROR_TIMEOUT);
        return 0;
    }
    if (GetLE(r, 4) != kReplyMagic) {
        SetLastError(ERROR_INVALID_DATA);
        return 0;
    }
    const uint32_t uStatus = static_cast<uint32_t>(GetLE(r + 4, 4));
    if (uStatus != kReplyOk) {
        SetLastError(uStatus == kReplyNoWindow ? ERROR_INVALID_WINDOW_HANDLE : ERROR_INVALID_DATA);
        return 0;
    }
    *pbOk = true;
    return static_cast<LRESULT>(GetLE(r + 8, 8));
}

// Takes a process as ready once it has published a window, which it looks for every 50 ms. With a
// limit of 120 ms it looks at about 0, 50, 100 and 150 ms and then times out; a limit of 0 still
// gets one look.
DWORD PlatWaitForInputIdle(DWORD dwProcessId, DWORD dwMilliseconds)
{
    constexpr DWORD kLookMs = 50;
    if (dwProcessId == 0)
        return WAIT_FAILED;
    const ULONGLONG ullStart = GetTickCount64();
    for (;;) {
        for (const IPCENTRY& e : IpcListOthers()) {
            if (e.dwPid == dwProcessId)
                return 0;
        }
        // Checked after the listing, so a process that ended gives WAIT_FAILED at once instead of
        // using up the time.
        if (!IpcProcessAlive(dwProcessId))
            return WAIT_FAILED;
        if (dwMilliseconds != INFINITE && GetTickCount64() - ullStart >= dwMilliseconds)
            return WAIT_TIMEOUT;
        Sleep(kLookMs);
    }
}
