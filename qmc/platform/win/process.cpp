// process.cpp: the running program's own facts, from /proc, the password database and the
// environment.
#include "platform/win/process.h"

#include "platform/win/library.h"
#include "platform/win/winerror.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cerrno>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>
#include <mutex>
#include <pwd.h>
#include <set>
#include <string>
#include <unistd.h>

namespace {

// getenv and setenv are not safe against each other; every use here goes through this lock.
std::mutex& EnvLock()
{
    // The mutex is created on first use and never deleted, so it still works for code that runs
    // while the program is exiting, when ordinary statics may already be destroyed.
    static std::mutex* s_pLock = new std::mutex;
    return *s_pLock;
}

// Remembers which dlopen handles were given out for named libraries. Each handle in the set holds
// exactly one dlopen reference, and the set may be read or changed only with the lock held.
struct MODULES {
    std::mutex lock;
    std::set<void*> handles;          // handles GetModuleHandleA gave for named libraries
};

MODULES& Modules()
{
    static MODULES* s_pModules = new MODULES;
    return *s_pModules;
}

// Opening a null name gives the handle of the main program. It is taken once and kept, because
// GetModuleFileNameA recognises the program by comparing against this same value.
HMODULE ProgramModule()
{
    static const HMODULE s_h = static_cast<HMODULE>(dlopen(nullptr, RTLD_LAZY));
    return s_h;
}

// The path a test put in place of the program's own (null: none).
std::unique_ptr<std::string>& ProgramPathForTest()
{
    static auto* s_ppPath = new std::unique_ptr<std::string>;
    return *s_ppPath;
}

// Answers the test path when one is set, even an empty one, else the target of /proc/self/exe. An
// empty answer means the link could not be read.
std::string ProgramPath()
{
    if (ProgramPathForTest() != nullptr)
        return *ProgramPathForTest();
    std::string s(256, '\0');
    for (;;) {
        const ssize_t cb = readlink("/proc/self/exe", s.data(), s.size());
        if (cb < 0)
            return std::string();
        // readlink adds no terminator and cuts without an error, so only a count below the buffer
        // size proves the path is whole. A path of 300 characters first answers 256 of 256, the
        // buffer grows to 512, and the second call answers 300.
        if (static_cast<size_t>(cb) < s.size()) {
            s.resize(static_cast<size_t>(cb));
            return s;
        }
        s.resize(s.size() * 2);                          // readlink may have cut it: try larger
    }
}

// The path of a shared library opened by GetModuleHandleA, or empty; its link map names it.
std::string LibraryPath(void* h)
{
    // The caller must pass a handle that dlopen gave; GetModuleFileNameA makes sure of this by
    // looking in the set first.
    link_map* pMap = nullptr;
    if (dlinfo(h, RTLD_DI_LINKMAP, &pMap) != 0 || pMap == nullptr || pMap->l_name == nullptr)
        return std::string();
    return pMap->l_name;
}

// Copies s into a buffer of nSize with Win32's rule for module names: cut and terminated when
// too long, answering nSize and ERROR_INSUFFICIENT_BUFFER.
DWORD CopyCut(const std::string& s, LPSTR lpBuffer, DWORD nSize)
{
    if (nSize == 0 || lpBuffer == nullptr) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    // The comparison is strict because the terminator needs a place too. A path of 5 characters
    // fits nSize 6 and answers 5; with nSize 5 it is cut to 4 characters plus the terminator and
    // answers 5, so the last error tells the two cases apart.
    if (s.size() < nSize) {
        std::memcpy(lpBuffer, s.c_str(), s.size() + 1);
        SetLastError(ERROR_SUCCESS);
        return static_cast<DWORD>(s.size());
    }
    std::memcpy(lpBuffer, s.data(), nSize - 1);
    lpBuffer[nSize - 1] = '\0';
    SetLastError(ERROR_INSUFFICIENT_BUFFER);
    return nSize;
}

// Asks the password database for the effective user first and falls back on the environment only
// when that has no name. Empty when neither source has one.
std::string LoginName()
{
    const passwd* pw = getpwuid(geteuid());
    if (pw != nullptr && pw->pw_name != nullptr && *pw->pw_name)
        return pw->pw_name;
    std::lock_guard<std::mutex> guard(EnvLock());
    for (const char* pszVar : {"USER", "LOGNAME"}) {
        const char* psz = std::getenv(pszVar);
        // The value is copied into the returned string before the guard releases the lock, so a
        // later setenv cannot change it under the caller.
        if (psz != nullptr && *psz)
            return psz;
    }
    return std::string();
}

}  // namespace

void PlatSetProgramPathForTest(LPCSTR pszPath)
{
    // The text is copied, so the caller's buffer need not outlive the call. Null empties the
    // holder, which is different from holding an empty string.
    ProgramPathForTest() = pszPath == nullptr ? nullptr : std::make_unique<std::string>(pszPath);
}

HANDLE WINAPI GetCurrentProcess()
{
    // A constant, not an opened handle, so there is nothing to release.
    return reinterpret_cast<HANDLE>(static_cast<LONG_PTR>(-1));
}

HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName)
{
    if (lpModuleName == nullptr)
        return ProgramModule();
    // Loaded components are asked first, so a component wins over a shared library that answers to
    // the same name.
    if (const HMODULE hComponent = PlatLibraryFind(lpModuleName); hComponent != nullptr)
        return hComponent;                               // a component loaded by LoadLibraryA
    // RTLD_NOLOAD finds a library only if it is already in the process, but a successful call
    // still adds a reference, which the set below has to balance.
    void* h = dlopen(lpModuleName, RTLD_LAZY | RTLD_NOLOAD);
    if (h == nullptr) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    MODULES& m = Modules();
    std::lock_guard<std::mutex> guard(m.lock);
    if (!m.handles.insert(h).second)
        dlclose(h);                                      // already counted once: keep one reference
    return static_cast<HMODULE>(h);
}

DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize)
{
    if (hModule == nullptr || hModule == ProgramModule())
        return CopyCut(ProgramPath(), lpFilename, nSize);
    // The set is checked before the handle reaches dlinfo, so a handle from elsewhere is never
    // passed to it. The lock is released before the component table is asked.
    std::string strPath;
    {
        MODULES& m = Modules();
        std::lock_guard<std::mutex> guard(m.lock);
        if (m.handles.count(hModule) != 0)
            strPath = LibraryPath(hModule);
    }
    // A component answers the path it was loaded by.
    if (strPath.empty() && !PlatLibraryPath(hModule, &strPath)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return 0;
    }
    return CopyCut(strPath, lpFilename, nSize);
}

BOOL WINAPI GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer)
{
    if (pcbBuffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    const std::string strName = LoginName();
    if (strName.empty()) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return FALSE;
    }
    // The size counts the terminator both on success and on failure, unlike GetComputerNameA: a
    // name of 5 letters gives 6 either way.
    const DWORD cbNeeded = static_cast<DWORD>(strName.size() + 1);
    if (lpBuffer == nullptr || *pcbBuffer < cbNeeded) {
        *pcbBuffer = cbNeeded;
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return FALSE;
    }
    std::memcpy(lpBuffer, strName.c_str(), cbNeeded);
    *pcbBuffer = cbNeeded;
    return TRUE;
}

BOOL WINAPI GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize)
{
    if (nSize == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // One byte is held back from gethostname, so the zeroed last byte ends the text even when a
    // long name is cut without a terminator.
    char szHost[256] = {};
    if (gethostname(szHost, sizeof szHost - 1) != 0 || szHost[0] == '\0')
        std::strcpy(szHost, "LOCALHOST");
    // Cut at the dot first, then to the length limit, then raised to capitals: "build-07.example"
    // becomes "BUILD-07".
    std::string strName(szHost, std::strcspn(szHost, "."));
    if (strName.size() > MAX_COMPUTERNAME_LENGTH)
        strName.resize(MAX_COMPUTERNAME_LENGTH);
    // toupper takes only unsigned char values or EOF, so a byte above 127 must be cast before the
    // call.
    for (char& ch : strName)
        ch = static_cast<char>(std::toupper(static_cast<unsigned char>(ch)));
    // The size asked for includes the terminator but the size reported on success does not:
    // "BUILD-07" needs 9 and then answers 8.
    if (lpBuffer == nullptr || *nSize < strName.size() + 1) {
        *nSize = static_cast<DWORD>(strName.size() + 1);
        SetLastError(ERROR_BUFFER_OVERFLOW);
        return FALSE;
    }
    std::memcpy(lpBuffer, strName.c_str(), strName.size() + 1);
    *nSize = static_cast<DWORD>(strName.size());
    return TRUE;
}

DWORD WINAPI GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize)
{
    if (lpName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // The value is copied while the lock is held, because the pointer from getenv may stop being
    // valid once another thread calls setenv.
    std::string strValue;
    {
        std::lock_guard<std::mutex> guard(EnvLock());
        const char* psz = std::getenv(lpName);
        if (psz == nullptr) {
            SetLastError(ERROR_ENVVAR_NOT_FOUND);
            return 0;
        }
        strValue = psz;
    }
    // An answer below nSize means the value was copied; an answer above it is the size to
    // allocate. For "abc", nSize 3 answers 4 and copies nothing, while nSize 4 answers 3.
    if (lpBuffer == nullptr || nSize < strValue.size() + 1)
        return static_cast<DWORD>(strValue.size() + 1);
    std::memcpy(lpBuffer, strValue.c_str(), strValue.size() + 1);
    SetLastError(ERROR_SUCCESS);                         // an empty value answers 0 too
    return static_cast<DWORD>(strValue.size());
}

BOOL WINAPI SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue)
{
    // A name with '=' could not be told from its value in the environment's "name=value" form, so
    // it is refused, as an empty name is.
    if (lpName == nullptr || *lpName == '\0' || std::strchr(lpName, '=') != nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    std::lock_guard<std::mutex> guard(EnvLock());
    // The final 1 makes setenv replace an existing value. Removing a variable that is not set
    // counts as success.
    const int nResult = lpValue == nullptr ? unsetenv(lpName) : setenv(lpName, lpValue, 1);
    if (nResult != 0) {
        PlatSetLastErrorFromErrno(errno);
        return FALSE;
    }
    return TRUE;
}

void WINAPI ExitProcess(UINT uExitCode)
{
    std::exit(static_cast<int>(uExitCode));
}

// ---- Starting other programs ----


extern char** environ;

namespace {
std::vector<std::string> s_lastArgv;
}

BOOL PlatCreateProcessArgv(LPCSTR pszProgram, const std::vector<std::string>& args, LPPROCESS_INFORMATION pInfo)
{
    if (pszProgram == nullptr || *pszProgram == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    // Recorded before the start is tried, so a failed start is remembered too. These strings also
    // own the text that argv points to.
    s_lastArgv.assign(1, pszProgram);
    s_lastArgv.insert(s_lastArgv.end(), args.begin(), args.end());
    // The pointers are gathered only after the list is complete, since adding strings could move
    // them and leave earlier pointers dangling.
    std::vector<char*> argv;
    for (std::string& s : s_lastArgv)
        argv.push_back(s.data());
    // The null pointer marks the end of the argument list for posix_spawnp.
    argv.push_back(nullptr);
    pid_t pid = 0;
    // posix_spawnp reports a program it cannot run as its answer, before the child runs.
    const int nErr = posix_spawnp(&pid, pszProgram, nullptr, nullptr, argv.data(), environ);
    if (nErr != 0) {
        // posix_spawnp returns the error number itself, so errno is not consulted. Errors without
        // a case of their own answer ERROR_FILE_NOT_FOUND.
        SetLastError(nErr == ENOENT || nErr == ENOTDIR ? ERROR_FILE_NOT_FOUND
                     : nErr == EACCES || nErr == EPERM ? ERROR_ACCESS_DENIED
                     : nErr == ENOMEM                  ? ERROR_NOT_ENOUGH_MEMORY
                                                       : ERROR_FILE_NOT_FOUND);
        return FALSE;
    }
    // Nobody waits for the child here: a thread of its own collects its end.
    std::thread([pid] {
        // The pid is captured by value because the detached thread outlives this call. A wait
        // broken by a signal is repeated; otherwise the ended child would stay as a zombie.
        int nStatus = 0;
        while (waitpid(pid, &nStatus, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    // The caller gets only the id. The collecting thread is already running, so a child that ends
    // quickly may be gone before the caller looks at it.
    if (pInfo != nullptr)
        *pInfo = PROCESS_INFORMATION{nullptr, nullptr, DWORD(pid), 0};
    return TRUE;
}

const std::vector<std::string>& PlatLastProcessArgvForTest()
{
    // This is the live list, not a copy, so the next start changes what the reference shows.
    return s_lastArgv;
}

void WINAPI OutputDebugStringA(LPCSTR pszText)
{
#ifndef NDEBUG
    // The text goes out as given; fputs adds no line end.
    if (pszText != nullptr)
        std::fputs(pszText, stderr);
#else
    (void)pszText;
#endif
}
