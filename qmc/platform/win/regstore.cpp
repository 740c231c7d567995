// regstore.cpp: the registry's keys and values behind HKEY handles, and how each root reaches
// its file: read when first used and again when another process changed it, written whole
// after every change under a lock that all the user's processes share.
#include "buildpaths.h"
#include "platform/win/registry.h"

#include "platform/path.h"
#include "platform/userdirs.h"
#include "platform/win/regfile.h"
#include "platform/win/regtree.h"
#include "platform/win/winerror.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <optional>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

namespace {

enum : int {
    kClassesRoot,
    kCurrentUser,
    kLocalMachine,
    kUsers,
    kPerformanceData,
    kCurrentConfig,
    kDynData,
    kRootCount,
};

// The rights a predefined root grants.
constexpr DWORD kFullAccess = KEY_ALL_ACCESS;

// What identifies one version of a file: a write replaces the file by another one (a new inode)
// and changes its times, so a stamp that differs means another process wrote it.
struct FILESTAMP {
    bool bExists = false;
    dev_t dev = 0;
    ino_t ino = 0;
    off_t cb = 0;
    long long nMtime = 0;           // nanoseconds
    long long nCtime = 0;
    bool operator==(const FILESTAMP&) const = default;
};

FILESTAMP StampFromStat(const struct stat& st)
{
    FILESTAMP s;
    s.bExists = true;
    s.dev = st.st_dev;
    s.ino = st.st_ino;
    s.cb = st.st_size;
    s.nMtime = st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec;
    s.nCtime = st.st_ctim.tv_sec * 1000000000LL + st.st_ctim.tv_nsec;
    return s;
}

FILESTAMP StampOfPath(const std::string& strPath)
{
    struct stat st {};
    if (stat(strPath.c_str(), &st) != 0)
        return FILESTAMP{};
    return StampFromStat(st);
}

struct REGROOT {
    const char* pszName;            // "HKEY_CURRENT_USER"
    const char* pszFile;            // its file in the configuration folder; null when not kept
    std::shared_ptr<REGKEY> pTree;  // null until first used
    FILESTAMP stamp;                // the file as last read or written here
    std::string strDir;             // the folder the file was read from
    bool bTempsChecked = false;     // stale temporary files were looked for
};

// An open key. Keys are found again by path after the root was read afresh, so a handle
// survives another process's change; a key deleted meanwhile answers ERROR_KEY_DELETED.
struct REGHANDLE {
    int iRoot = 0;
    std::vector<std::string> path;  // names from the root down
    std::shared_ptr<REGKEY> pKey;
    DWORD dwAccess = 0;
};

struct REGSTORE {
    std::mutex lock;                // one lock over everything below
    REGROOT roots[kRootCount] = {
        {"HKEY_CLASSES_ROOT", "registry-classes-root.txt"},
        {"HKEY_CURRENT_USER", "registry-current-user.txt"},
        {"HKEY_LOCAL_MACHINE", "registry-local-machine.txt"},
        {"HKEY_USERS", "registry-users.txt"},
        {"HKEY_PERFORMANCE_DATA", nullptr},
        {"HKEY_CURRENT_CONFIG", "registry-current-config.txt"},
        {"HKEY_DYN_DATA", nullptr},
    };
    std::unordered_map<uintptr_t, REGHANDLE> handles;
    // Handle values grow and are never reused, so a closed handle never names a newer key.
    uintptr_t nNextHandle = 0x10000;
    // The lock file shared with the user's other processes, and how deep this one holds it.
    int fdLock = -1;
    pid_t pidLock = 0;              // a child made by fork must open its own
    int nLockDepth = 0;
};

REGSTORE& Store()
{
    static REGSTORE* s_pStore = new REGSTORE;    // outlives every static destructor
    return *s_pStore;
}

int RootIndex(HKEY hKey)
{
    static const HKEY s_roots[kRootCount] = {
        HKEY_CLASSES_ROOT, HKEY_CURRENT_USER, HKEY_LOCAL_MACHINE, HKEY_USERS,
        HKEY_PERFORMANCE_DATA, HKEY_CURRENT_CONFIG, HKEY_DYN_DATA,
    };
    for (int i = 0; i < kRootCount; ++i) {
        if (s_roots[i] == hKey)
            return i;
    }
    return -1;
}

// The performance and dynamic-data roots exist as names only: nothing lies below them and
// nothing can be made there.
bool RootIsAbsent(int iRoot)
{
    return iRoot == kPerformanceData || iRoot == kDynData;
}

// Holds the lock that orders the changes of all the user's processes to the registry files.
// When the lock file cannot be opened the change goes on alone; its write reports any failure.
class FILELOCK {
public:
    explicit FILELOCK(REGSTORE& st) : m_st(st)
    {
        if (m_st.nLockDepth++ > 0)
            return;
        if (m_st.fdLock >= 0 && m_st.pidLock != getpid()) {
            close(m_st.fdLock);                 // inherited: its lock would be the parent's
            m_st.fdLock = -1;
        }
        if (m_st.fdLock < 0) {
            const std::string strPath = PathJoin(PlatUserConfigDir(), "registry.lock");
            m_st.fdLock = open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
            m_st.pidLock = getpid();
        }
        while (m_st.fdLock >= 0 && flock(m_st.fdLock, LOCK_EX) != 0 && errno == EINTR) {
        }
    }
    ~FILELOCK()
    {
        if (--m_st.nLockDepth == 0 && m_st.fdLock >= 0)
            flock(m_st.fdLock, LOCK_UN);
    }
    FILELOCK(const FILELOCK&) = delete;
    FILELOCK& operator=(const FILELOCK&) = delete;

private:
    REGSTORE& m_st;
};

// Reads a whole file of at most kRegFileMaxBytes: 0, or an errno value (EFBIG when too large).
int ReadWholeFile(const std::string& strPath, std::string& text, FILESTAMP& stamp)
{
    const int fd = open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    struct stat st {};
    if (fstat(fd, &st) != 0) {
        const int nErr = errno;
        close(fd);
        return nErr;
    }
    if (!S_ISREG(st.st_mode)) {
        close(fd);
        return EISDIR;
    }
    if (size_t(st.st_size) > kRegFileMaxBytes) {
        close(fd);
        return EFBIG;
    }
    text.resize(size_t(st.st_size));
    size_t cbDone = 0;
    while (cbDone < text.size()) {
        const ssize_t n = read(fd, text.data() + cbDone, text.size() - cbDone);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;                               // shorter than it said: the parser decides
        cbDone += size_t(n);
    }
    text.resize(cbDone);
    stamp = StampFromStat(st);
    close(fd);
    return 0;
}

// Moves a file that cannot be read as a registry out of the way, under a name that says so.
void SetAside(const std::string& strDir, const std::string& strName, const std::string& strWhy,
              const char* pszRoot)
{
    const std::string strPath = PathJoin(strDir, strName);
    std::string strAside;
    for (int n = 1; n < 1000; ++n) {
        strAside = PathJoin(strDir, strName + ".damaged" + (n == 1 ? std::string() : "-" + std::to_string(n)));
        struct stat st {};
        if (stat(strAside.c_str(), &st) != 0)
            break;
    }
    const bool bMoved = rename(strPath.c_str(), strAside.c_str()) == 0;
    std::fprintf(stderr, "quillmark: registry file %s is damaged (%s); %s%s; %s starts %s\n", strPath.c_str(),
                 strWhy.c_str(), bMoved ? "set aside as " : "could not be set aside",
                 bMoved ? strAside.c_str() : "", pszRoot,
                 std::strcmp(pszRoot, "HKEY_LOCAL_MACHINE") == 0 || std::strcmp(pszRoot, "HKEY_CLASSES_ROOT") == 0
                     ? "from the installation defaults"
                     : "empty");
}

// The installation defaults of a root that has them (HKEY_LOCAL_MACHINE and HKEY_CLASSES_ROOT).
void LoadRootDefaults(REGKEY& tree, bool bClasses)
{
    const std::string strPath = bClasses ? RegClassesDefaultsPath() : RegMachineDefaultsPath();
    std::string text;
    FILESTAMP stamp;
    const int nErr = ReadWholeFile(strPath, text, stamp);
    if (nErr == ENOENT)
        return;
    std::string strError;
    if (nErr != 0)
        strError = std::strerror(nErr);
    else if (RegFileParse(text, tree, &strError))
        return;
    std::fprintf(stderr, "quillmark: registry defaults %s cannot be used (%s); %s starts empty\n", strPath.c_str(),
                 strError.c_str(), bClasses ? "HKEY_CLASSES_ROOT" : "HKEY_LOCAL_MACHINE");
}

// Reads a root from its file, or makes it empty (HKEY_LOCAL_MACHINE: the installation
// defaults) when there is none. Keys of the tree it replaces are detached. Called under FILELOCK.
void RootLoad(REGSTORE& st, int iRoot)
{
    REGROOT& r = st.roots[iRoot];
    if (r.pTree)
        RegDetachTree(*r.pTree);
    r.pTree = std::make_shared<REGKEY>();
    r.stamp = FILESTAMP{};
    if (r.pszFile == nullptr)
        return;
    r.strDir = PlatUserConfigDir();
    if (!r.bTempsChecked) {
        RegFileRemoveStaleTemps(r.strDir, r.pszFile);
        r.bTempsChecked = true;
    }
    std::string text;
    FILESTAMP stamp;
    const int nErr = ReadWholeFile(PathJoin(r.strDir, r.pszFile), text, stamp);
    if (nErr == ENOENT) {
        if (iRoot == kLocalMachine || iRoot == kClassesRoot)
            LoadRootDefaults(*r.pTree, iRoot == kClassesRoot);
        return;
    }
    std::string strError;
    if (nErr == 0 && RegFileParse(text, *r.pTree, &strError)) {
        r.stamp = stamp;
        return;
    }
    if (nErr != 0)
        strError = nErr == EFBIG ? "larger than 64 MB" : std::strerror(nErr);
    SetAside(r.strDir, r.pszFile, strError, r.pszName);
    if (iRoot == kLocalMachine || iRoot == kClassesRoot)
        LoadRootDefaults(*r.pTree, iRoot == kClassesRoot);
}

// Makes sure a root is in memory (without looking at its file again).
void RootEnsure(REGSTORE& st, int iRoot)
{
    if (st.roots[iRoot].pTree)
        return;
    FILELOCK guard(st);
    RootLoad(st, iRoot);
}

// Brings a root up to its file: read when not in memory or when the file changed since it was
// last read or written here.
void RootSync(REGSTORE& st, int iRoot)
{
    REGROOT& r = st.roots[iRoot];
    if (r.pTree && (r.pszFile == nullptr || StampOfPath(PathJoin(r.strDir, r.pszFile)) == r.stamp))
        return;
    FILELOCK guard(st);
    RootLoad(st, iRoot);
}

// Writes a root after a change. When the write fails, or the text would be larger than a reader
// accepts, the file still holds the state before the change, so the root is read from it again
// and memory agrees with the disk.
LSTATUS RootSave(REGSTORE& st, int iRoot)
{
    REGROOT& r = st.roots[iRoot];
    if (r.pszFile == nullptr)
        return ERROR_SUCCESS;
    const std::string strPath = PathJoin(r.strDir, r.pszFile);
    auto undo = [&st, iRoot](LSTATUS ls) {
        FILELOCK guard(st);
        RootLoad(st, iRoot);
        return ls;
    };
    const std::string text = RegFileFormat(*r.pTree, r.pszName);
    if (text.size() > kRegFileMaxBytes) {
        // Written, such a file would be set aside at the next start with every setting in it.
        std::fprintf(stderr, "quillmark: registry file %s would grow to %zu bytes, past the 64 MB a reader "
                     "accepts; the change is undone\n", strPath.c_str(), text.size());
        return undo(ERROR_CANTWRITE);
    }
    if (PathEnsureDir(r.strDir) && RegFileWriteAtomic(r.strDir, r.pszFile, text)) {
        r.stamp = StampOfPath(strPath);
        return ERROR_SUCCESS;
    }
    const int nErr = errno;
    std::fprintf(stderr, "quillmark: registry file %s cannot be written (%s); the change is undone\n",
                 strPath.c_str(), std::strerror(nErr));
    const DWORD dwErr = PlatErrorFromErrno(nErr);
    return undo(LSTATUS(dwErr != ERROR_SUCCESS ? dwErr : DWORD(ERROR_CANTWRITE)));
}

// The rights an access mask grants on a key: the generic rights stand for their key rights.
DWORD MapAccess(REGSAM sam)
{
    DWORD dw = sam & (KEY_ALL_ACCESS | KEY_WOW64_64KEY | KEY_WOW64_32KEY);
    if ((sam & (MAXIMUM_ALLOWED | GENERIC_ALL)) != 0)
        dw |= kFullAccess;
    if ((sam & GENERIC_READ) != 0)
        dw |= KEY_READ;
    if ((sam & GENERIC_WRITE) != 0)
        dw |= KEY_WRITE;
    if ((sam & GENERIC_EXECUTE) != 0)
        dw |= KEY_EXECUTE;
    return dw;
}

// Splits a sub-key text into names. Null or empty gives none; a trailing '\' is allowed; a
// leading '\' or an empty level gives ERROR_BAD_PATHNAME, a name over 255 bytes or more than
// 512 levels ERROR_INVALID_PARAMETER.
LSTATUS SplitSubKey(LPCSTR pszSubKey, std::vector<std::string>& names)
{
    names.clear();
    if (pszSubKey == nullptr || *pszSubKey == '\0')
        return ERROR_SUCCESS;
    std::string_view s(pszSubKey);
    if (s.front() == '\\')
        return ERROR_BAD_PATHNAME;
    if (s.back() == '\\')
        s.remove_suffix(1);
    for (;;) {
        const size_t iSep = s.find('\\');
        const std::string_view name = s.substr(0, iSep);
        if (name.empty())
            return ERROR_BAD_PATHNAME;
        if (name.size() > kRegMaxKeyName)
            return ERROR_INVALID_PARAMETER;
        if (names.size() == kRegMaxDepth)
            return ERROR_INVALID_PARAMETER;
        names.emplace_back(name);
        if (iSep == std::string_view::npos)
            return ERROR_SUCCESS;
        s.remove_prefix(iSep + 1);
    }
}

std::shared_ptr<REGKEY> WalkPath(std::shared_ptr<REGKEY> pKey, const std::vector<std::string>& path)
{
    for (const std::string& strName : path) {
        auto it = pKey->subkeys.find(strName);
        if (it == pKey->subkeys.end())
            return nullptr;
        pKey = it->second;
    }
    return pKey;
}

// What a handle stands for, checked on every call.
struct KEYREF {
    int iRoot = -1;
    REGHANDLE* pHandle = nullptr;   // null for a predefined root
    DWORD dwAccess = 0;
};

LSTATUS RefOfHandle(REGSTORE& st, HKEY hKey, KEYREF& ref)
{
    const int iRoot = RootIndex(hKey);
    if (iRoot >= 0) {
        ref = KEYREF{iRoot, nullptr, kFullAccess};
        return ERROR_SUCCESS;
    }
    auto it = st.handles.find(reinterpret_cast<uintptr_t>(hKey));
    if (it == st.handles.end())
        return ERROR_INVALID_HANDLE;
    ref = KEYREF{it->second.iRoot, &it->second, it->second.dwAccess};
    return ERROR_SUCCESS;
}

// The key behind a handle as the root stands now (the root must be in memory).
LSTATUS KeyOfRef(REGSTORE& st, const KEYREF& ref, std::shared_ptr<REGKEY>& pKey)
{
    const std::shared_ptr<REGKEY>& pTree = st.roots[ref.iRoot].pTree;
    if (ref.pHandle == nullptr) {
        pKey = pTree;
        return ERROR_SUCCESS;
    }
    REGHANDLE& h = *ref.pHandle;
    if (h.pKey->bDeleted)
        return ERROR_KEY_DELETED;
    if (h.pKey->bDetached) {
        std::shared_ptr<REGKEY> pNow = WalkPath(pTree, h.path);
        if (!pNow)
            return ERROR_KEY_DELETED;            // another process deleted it
        h.pKey = std::move(pNow);
    }
    pKey = h.pKey;
    return ERROR_SUCCESS;
}

// Resolves a handle that must grant every right of dwNeed (ERROR_ACCESS_DENIED otherwise).
LSTATUS RefWithRights(REGSTORE& st, HKEY hKey, DWORD dwNeed, KEYREF& ref)
{
    const LSTATUS ls = RefOfHandle(st, hKey, ref);
    if (ls != ERROR_SUCCESS)
        return ls;
    if ((ref.dwAccess & dwNeed) != dwNeed)
        return ERROR_ACCESS_DENIED;
    return ERROR_SUCCESS;
}

// Resolves a handle for reading: the handle, the right it must grant, and its key.
LSTATUS KeyForRead(REGSTORE& st, HKEY hKey, DWORD dwNeed, std::shared_ptr<REGKEY>& pKey)
{
    KEYREF ref;
    const LSTATUS ls = RefWithRights(st, hKey, dwNeed, ref);
    if (ls != ERROR_SUCCESS)
        return ls;
    RootEnsure(st, ref.iRoot);
    return KeyOfRef(st, ref, pKey);
}

HKEY InsertHandle(REGSTORE& st, int iRoot, std::vector<std::string> path, std::shared_ptr<REGKEY> pKey,
                  DWORD dwAccess)
{
    const uintptr_t v = st.nNextHandle;
    st.nNextHandle += 4;
    st.handles.emplace(v, REGHANDLE{iRoot, std::move(path), std::move(pKey), dwAccess});
    return reinterpret_cast<HKEY>(v);
}

std::vector<std::string> JoinPath(const KEYREF& ref, const std::vector<std::string>& names)
{
    std::vector<std::string> path;
    if (ref.pHandle != nullptr)
        path = ref.pHandle->path;
    path.insert(path.end(), names.begin(), names.end());
    return path;
}

// The prologue of the calls that open or change a key: under the store's lock, resolves the
// handle; refuses it with ERROR_ACCESS_DENIED when it lacks a right of dwNeed, and with
// lsAbsentRoot on a root that exists as a name only (ERROR_SUCCESS goes on there too); brings
// the root up to its file and finds the key, then answers f(st, ref, pKey). A change (bChange)
// holds the lock shared with the user's other processes from before the root is read until f
// has written it.
template <class F>
LSTATUS WithKey(HKEY hKey, bool bChange, DWORD dwNeed, LSTATUS lsAbsentRoot, F f)
{
    REGSTORE& st = Store();
    std::lock_guard<std::mutex> guard(st.lock);
    KEYREF ref;
    LSTATUS ls = RefWithRights(st, hKey, dwNeed, ref);
    if (ls != ERROR_SUCCESS)
        return ls;
    if (RootIsAbsent(ref.iRoot) && lsAbsentRoot != ERROR_SUCCESS)
        return lsAbsentRoot;
    std::optional<FILELOCK> fileLock;
    if (bChange)
        fileLock.emplace(st);
    RootSync(st, ref.iRoot);
    std::shared_ptr<REGKEY> pKey;
    ls = KeyOfRef(st, ref, pKey);
    if (ls != ERROR_SUCCESS)
        return ls;
    return f(st, ref, pKey);
}

// Copies a name with its terminator into a buffer of *pcch characters: ERROR_MORE_DATA when it
// does not fit (the buffer and *pcch are then left alone), else *pcch = its length.
LSTATUS CopyName(const std::string& strName, LPSTR pszOut, LPDWORD pcch)
{
    if (*pcch <= strName.size())
        return ERROR_MORE_DATA;
    std::memcpy(pszOut, strName.c_str(), strName.size() + 1);
    *pcch = DWORD(strName.size());
    return ERROR_SUCCESS;
}

// Reports a value's data as RegQueryValueExA and RegEnumValueA do: only the size when there is
// no buffer, ERROR_MORE_DATA with the size needed when the buffer is too small.
LSTATUS CopyData(const REGVALUE& v, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpType != nullptr)
        *lpType = v.dwType;
    if (lpcbData == nullptr)
        return ERROR_SUCCESS;
    const DWORD cb = DWORD(v.data.size());
    if (lpData != nullptr && *lpcbData < cb) {
        *lpcbData = cb;
        return ERROR_MORE_DATA;
    }
    if (lpData != nullptr && cb != 0)
        std::memcpy(lpData, v.data.data(), cb);
    *lpcbData = cb;
    return ERROR_SUCCESS;
}

}  // namespace

LSTATUS WINAPI RegCreateKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD Reserved, LPSTR lpClass, DWORD dwOptions,
                               REGSAM samDesired, const SECURITY_ATTRIBUTES* lpSecurityAttributes,
                               PHKEY phkResult, LPDWORD lpdwDisposition)
{
    if (phkResult == nullptr || lpSubKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> names;
    LSTATUS ls = SplitSubKey(lpSubKey, names);
    if (ls != ERROR_SUCCESS)
        return ls;
    return WithKey(hKey, /*bChange=*/true, /*dwNeed=*/0, /*lsAbsentRoot=*/ERROR_ACCESS_DENIED,
                   [&](REGSTORE& st, const KEYREF& ref, std::shared_ptr<REGKEY> pKey) -> LSTATUS {
        if (ref.pHandle != nullptr && ref.pHandle->path.size() + names.size() > kRegMaxDepth)
            return ERROR_INVALID_PARAMETER;
        // Walk down as far as the keys exist; the rest is created, which the parent must allow.
        size_t iLevel = 0;
        for (; iLevel < names.size(); ++iLevel) {
            auto it = pKey->subkeys.find(names[iLevel]);
            if (it == pKey->subkeys.end())
                break;
            pKey = it->second;
        }
        const bool bCreate = iLevel < names.size();
        if (bCreate && (ref.dwAccess & KEY_CREATE_SUB_KEY) == 0)
            return ERROR_ACCESS_DENIED;
        for (; iLevel < names.size(); ++iLevel) {
            auto pNew = std::make_shared<REGKEY>();
            pNew->strName = names[iLevel];
            pKey->subkeys.emplace(names[iLevel], pNew);
            pKey = std::move(pNew);
        }
        if (bCreate) {
            const LSTATUS lsSave = RootSave(st, ref.iRoot);
            if (lsSave != ERROR_SUCCESS)
                return lsSave;
        }
        *phkResult = InsertHandle(st, ref.iRoot, JoinPath(ref, names), pKey, MapAccess(samDesired));
        if (lpdwDisposition != nullptr)
            *lpdwDisposition = bCreate ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
        return ERROR_SUCCESS;
    });
}

LSTATUS WINAPI RegCreateKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return RegCreateKeyExA(hKey, lpSubKey != nullptr ? lpSubKey : "", 0, nullptr, REG_OPTION_NON_VOLATILE,
                           MAXIMUM_ALLOWED, nullptr, phkResult, nullptr);
}

LSTATUS WINAPI RegOpenKeyExA(HKEY hKey, LPCSTR lpSubKey, DWORD ulOptions, REGSAM samDesired, PHKEY phkResult)
{
    if (phkResult == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> names;
    LSTATUS ls = SplitSubKey(lpSubKey, names);
    if (ls != ERROR_SUCCESS)
        return ls;
    return WithKey(hKey, /*bChange=*/false, /*dwNeed=*/0, /*lsAbsentRoot=*/ERROR_FILE_NOT_FOUND,
                   [&](REGSTORE& st, const KEYREF& ref, std::shared_ptr<REGKEY> pKey) -> LSTATUS {
        pKey = WalkPath(pKey, names);
        if (!pKey)
            return ERROR_FILE_NOT_FOUND;
        *phkResult = InsertHandle(st, ref.iRoot, JoinPath(ref, names), pKey, MapAccess(samDesired));
        return ERROR_SUCCESS;
    });
}

LSTATUS WINAPI RegOpenKeyA(HKEY hKey, LPCSTR lpSubKey, PHKEY phkResult)
{
    return RegOpenKeyExA(hKey, lpSubKey, 0, MAXIMUM_ALLOWED, phkResult);
}

LSTATUS WINAPI RegCloseKey(HKEY hKey)
{
    if (RootIndex(hKey) >= 0)
        return ERROR_SUCCESS;                     // the predefined roots are never closed
    REGSTORE& st = Store();
    std::lock_guard<std::mutex> guard(st.lock);
    return st.handles.erase(reinterpret_cast<uintptr_t>(hKey)) != 0 ? ERROR_SUCCESS : ERROR_INVALID_HANDLE;
}

LSTATUS WINAPI RegFlushKey(HKEY hKey)
{
    REGSTORE& st = Store();
    std::lock_guard<std::mutex> guard(st.lock);
    KEYREF ref;
    return RefOfHandle(st, hKey, ref);
}

LSTATUS WINAPI RegQueryValueExA(HKEY hKey, LPCSTR lpValueName, LPDWORD lpReserved, LPDWORD lpType,
                                LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpData != nullptr && lpcbData == nullptr)
        return ERROR_INVALID_PARAMETER;
    REGSTORE& st = Store();
    std::lock_guard<std::mutex> guard(st.lock);
    std::shared_ptr<REGKEY> pKey;
    const LSTATUS ls = KeyForRead(st, hKey, KEY_QUERY_VALUE, pKey);
    if (ls != ERROR_SUCCESS)
        return ls;
    const REGVALUE* pValue = RegFindValue(*pKey, lpValueName != nullptr ? lpValueName : "");
    if (pValue == nullptr)
        return ERROR_FILE_NOT_FOUND;
    return CopyData(*pValue, lpType, lpData, lpcbData);
}

LSTATUS WINAPI RegSetValueExA(HKEY hKey, LPCSTR lpValueName, DWORD Reserved, DWORD dwType,
                              const BYTE* lpData, DWORD cbData)
{
    if (lpData == nullptr && cbData != 0)
        return ERROR_NOACCESS;
    return WithKey(hKey, /*bChange=*/true, /*dwNeed=*/KEY_SET_VALUE, /*lsAbsentRoot=*/ERROR_ACCESS_DENIED,
                   [&](REGSTORE& st, const KEYREF& ref, std::shared_ptr<REGKEY> pKey) -> LSTATUS {
        const std::string strName = lpValueName != nullptr ? lpValueName : "";
        REGVALUE* pValue = RegFindValue(*pKey, strName);
        if (pValue == nullptr) {
            pKey->values.push_back(REGVALUE{strName, 0, {}});
            pValue = &pKey->values.back();
        }
        pValue->dwType = dwType;
        pValue->data.assign(lpData, lpData + cbData);
        return RootSave(st, ref.iRoot);
    });
}

LSTATUS WINAPI RegDeleteValueA(HKEY hKey, LPCSTR lpValueName)
{
    return WithKey(hKey, /*bChange=*/true, /*dwNeed=*/KEY_SET_VALUE, /*lsAbsentRoot=*/ERROR_SUCCESS,
                   [&](REGSTORE& st, const KEYREF& ref, std::shared_ptr<REGKEY> pKey) -> LSTATUS {
        const std::string_view name = lpValueName != nullptr ? lpValueName : "";
        for (auto it = pKey->values.begin(); it != pKey->values.end(); ++it) {
            if (RegNameEqual(it->strName, name)) {
                pKey->values.erase(it);
                return RootSave(st, ref.iRoot);
            }
        }
        return ERROR_FILE_NOT_FOUND;
    });
}

LSTATUS WINAPI RegDeleteKeyA(HKEY hKey, LPCSTR lpSubKey)
{
    if (lpSubKey == nullptr)
        return ERROR_INVALID_PARAMETER;
    std::vector<std::string> names;
    LSTATUS ls = SplitSubKey(lpSubKey, names);
    if (ls != ERROR_SUCCESS)
        return ls;
    // The key itself is only checked to exist (KeyOfRef answers for a deleted one).
    return WithKey(hKey, /*bChange=*/true, /*dwNeed=*/0, /*lsAbsentRoot=*/ERROR_FILE_NOT_FOUND,
                   [&](REGSTORE& st, const KEYREF& ref, const std::shared_ptr<REGKEY>&) -> LSTATUS {
        // The key to delete is named from the root, so that an empty sub-key deletes hKey's own key.
        std::vector<std::string> path = JoinPath(ref, names);
        if (path.empty())
            return ERROR_ACCESS_DENIED;               // a root is never deleted
        const std::string strLeaf = path.back();
        path.pop_back();
        std::shared_ptr<REGKEY> pParent = WalkPath(st.roots[ref.iRoot].pTree, path);
        if (!pParent)
            return ERROR_FILE_NOT_FOUND;
        auto it = pParent->subkeys.find(strLeaf);
        if (it == pParent->subkeys.end())
            return ERROR_FILE_NOT_FOUND;
        if (!it->second->subkeys.empty())
            return ERROR_ACCESS_DENIED;               // only a leaf; its sub-keys go first
        it->second->bDeleted = true;
        pParent->subkeys.erase(it);
        return RootSave(st, ref.iRoot);
    });
}

LSTATUS WINAPI RegEnumKeyExA(HKEY hKey, DWORD dwIndex, LPSTR lpName, LPDWORD lpcchName, LPDWORD lpReserved,
                             LPSTR lpClass, LPDWORD lpcchClass, FILETIME* lpftLastWriteTime)
{
    if (lpName == nullptr || lpcchName == nullptr)
        return ERROR_INVALID_PARAMETER;
    REGSTORE& st = Store();
    std::lock_guard<std::mutex> guard(st.lock);
    std::shared_ptr<REGKEY> pKey;
    LSTATUS ls = KeyForRead(st, hKey, KEY_ENUMERATE_SUB_KEYS, pKey);
    if (ls != ERROR_SUCCESS)
        return ls;
    if (dwIndex >= pKey->subkeys.size())
        return ERROR_NO_MORE_ITEMS;
    auto it = pKey->subkeys.begin();
    std::advance(it, dwIndex);
    ls = CopyName(it->second->strName, lpName, lpcchName);
    if (ls != ERROR_SUCCESS)
        return ls;
    if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0) {
        *lpClass = '\0';
        *lpcchClass = 0;
    }
    if (lpftLastWriteTime != nullptr)
        *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegEnumKeyA(HKEY hKey, DWORD dwIndex, LPSTR lpName, DWORD cchName)
{
    DWORD cch = cchName;
    return RegEnumKeyExA(hKey, dwIndex, lpName, &cch, nullptr, nullptr, nullptr, nullptr);
}

LSTATUS WINAPI RegEnumValueA(HKEY hKey, DWORD dwIndex, LPSTR lpValueName, LPDWORD lpcchValueName,
                             LPDWORD lpReserved, LPDWORD lpType, LPBYTE lpData, LPDWORD lpcbData)
{
    if (lpValueName == nullptr || lpcchValueName == nullptr || (lpData != nullptr && lpcbData == nullptr))
        return ERROR_INVALID_PARAMETER;
    REGSTORE& st = Store();
    std::lock_guard<std::mutex> guard(st.lock);
    std::shared_ptr<REGKEY> pKey;
    LSTATUS ls = KeyForRead(st, hKey, KEY_QUERY_VALUE, pKey);
    if (ls != ERROR_SUCCESS)
        return ls;
    if (dwIndex >= pKey->values.size())
        return ERROR_NO_MORE_ITEMS;
    const REGVALUE& v = pKey->values[dwIndex];
    ls = CopyName(v.strName, lpValueName, lpcchValueName);
    if (ls != ERROR_SUCCESS)
        return ls;
    return CopyData(v, lpType, lpData, lpcbData);
}

LSTATUS WINAPI RegQueryInfoKeyA(HKEY hKey, LPSTR lpClass, LPDWORD lpcchClass, LPDWORD lpReserved,
                                LPDWORD lpcSubKeys, LPDWORD lpcbMaxSubKeyLen, LPDWORD lpcbMaxClassLen,
                                LPDWORD lpcValues, LPDWORD lpcbMaxValueNameLen, LPDWORD lpcbMaxValueLen,
                                LPDWORD lpcbSecurityDescriptor, FILETIME* lpftLastWriteTime)
{
    REGSTORE& st = Store();
    std::lock_guard<std::mutex> guard(st.lock);
    std::shared_ptr<REGKEY> pKey;
    const LSTATUS ls = KeyForRead(st, hKey, KEY_QUERY_VALUE, pKey);
    if (ls != ERROR_SUCCESS)
        return ls;
    DWORD cchMaxKey = 0, cchMaxValueName = 0, cbMaxData = 0;
    for (const auto& [strName, pSub] : pKey->subkeys)
        cchMaxKey = std::max(cchMaxKey, DWORD(pSub->strName.size()));
    for (const REGVALUE& v : pKey->values) {
        cchMaxValueName = std::max(cchMaxValueName, DWORD(v.strName.size()));
        cbMaxData = std::max(cbMaxData, DWORD(v.data.size()));
    }
    if (lpClass != nullptr && lpcchClass != nullptr && *lpcchClass > 0)
        *lpClass = '\0';
    if (lpcchClass != nullptr)
        *lpcchClass = 0;
    if (lpcSubKeys != nullptr)
        *lpcSubKeys = DWORD(pKey->subkeys.size());
    if (lpcbMaxSubKeyLen != nullptr)
        *lpcbMaxSubKeyLen = cchMaxKey;
    if (lpcbMaxClassLen != nullptr)
        *lpcbMaxClassLen = 0;
    if (lpcValues != nullptr)
        *lpcValues = DWORD(pKey->values.size());
    if (lpcbMaxValueNameLen != nullptr)
        *lpcbMaxValueNameLen = cchMaxValueName;
    if (lpcbMaxValueLen != nullptr)
        *lpcbMaxValueLen = cbMaxData;
    if (lpcbSecurityDescriptor != nullptr)
        *lpcbSecurityDescriptor = 0;
    if (lpftLastWriteTime != nullptr)
        *lpftLastWriteTime = FILETIME{0, 0};
    return ERROR_SUCCESS;
}

LSTATUS WINAPI RegQueryValueA(HKEY hKey, LPCSTR lpSubKey, LPSTR lpData, PLONG lpcbData)
{
    if (lpData != nullptr && lpcbData == nullptr)
        return ERROR_INVALID_PARAMETER;
    HKEY hSub = nullptr;
    LSTATUS ls = RegOpenKeyExA(hKey, lpSubKey, 0, KEY_QUERY_VALUE, &hSub);
    if (ls != ERROR_SUCCESS)
        return ls;
    DWORD dwType = 0, cb = 0;
    ls = RegQueryValueExA(hSub, nullptr, nullptr, &dwType, nullptr, &cb);
    if (ls == ERROR_FILE_NOT_FOUND) {
        // A key without a default value reads as an empty text.
        RegCloseKey(hSub);
        if (lpcbData == nullptr)
            return ERROR_SUCCESS;
        const bool bFits = lpData == nullptr || *lpcbData >= 1;
        if (lpData != nullptr && bFits)
            *lpData = '\0';
        *lpcbData = 1;
        return bFits ? ERROR_SUCCESS : ERROR_MORE_DATA;
    }
    if (ls == ERROR_SUCCESS && dwType != REG_SZ)
        ls = ERROR_INVALID_DATA;
    if (ls == ERROR_SUCCESS && lpcbData != nullptr) {
        DWORD cbBuf = lpData != nullptr ? DWORD(std::max<LONG>(*lpcbData, 0)) : 0;
        ls = RegQueryValueExA(hSub, nullptr, nullptr, nullptr, reinterpret_cast<LPBYTE>(lpData), &cbBuf);
        *lpcbData = LONG(cbBuf);
    }
    RegCloseKey(hSub);
    return ls;
}

LSTATUS WINAPI RegSetValueA(HKEY hKey, LPCSTR lpSubKey, DWORD dwType, LPCSTR lpData, DWORD cbData)
{
    if (dwType != REG_SZ || lpData == nullptr)
        return ERROR_INVALID_PARAMETER;
    HKEY hSub = nullptr;
    LSTATUS ls = RegCreateKeyExA(hKey, lpSubKey != nullptr ? lpSubKey : "", 0, nullptr, REG_OPTION_NON_VOLATILE,
                                 KEY_SET_VALUE, nullptr, &hSub, nullptr);
    if (ls != ERROR_SUCCESS)
        return ls;
    // The size given is not used: the text is stored with its terminator.
    ls = RegSetValueExA(hSub, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(lpData),
                        DWORD(std::strlen(lpData) + 1));
    RegCloseKey(hSub);
    return ls;
}

std::string RegRootFilePath(HKEY hRoot)
{
    const int iRoot = RootIndex(hRoot);
    if (iRoot < 0 || Store().roots[iRoot].pszFile == nullptr)
        return std::string();
    return PathJoin(PlatUserConfigDir(), Store().roots[iRoot].pszFile);
}

std::string RegMachineDefaultsPath()
{
    const char* psz = std::getenv("QUILLMARK_DEFAULTS");
    if (psz != nullptr && *psz != '\0')
        return psz;
    return PathJoin(PathJoin(PathJoin(QM_SOURCE_DIR, "res"), "registry"), "hklm-defaults.txt");
}

std::string RegClassesDefaultsPath()
{
    // Beside the machine's defaults, so that a test or an installation that moves one moves both.
    const std::string strMachine = RegMachineDefaultsPath();
    const size_t nSlash = strMachine.find_last_of('/');
    const std::string strDir = nSlash == std::string::npos ? std::string(".") : strMachine.substr(0, nSlash);
    return PathJoin(strDir, "hkcr-defaults.txt");
}

void RegStoreDropForTest()
{
    REGSTORE& st = Store();
    std::lock_guard<std::mutex> guard(st.lock);
    for (REGROOT& r : st.roots) {
        if (r.pTree)
            RegDetachTree(*r.pTree);
        r.pTree.reset();
        r.stamp = FILESTAMP{};
        r.bTempsChecked = false;
    }
    st.handles.clear();
    if (st.fdLock >= 0)
        close(st.fdLock);
    st.fdLock = -1;
}

void RegSetWriteHookForTest(REGWRITEHOOK pfnHook)
{
    RegFileSetWriteHook(pfnHook);
}
