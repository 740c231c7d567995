// sync.cpp: events, mutexes and semaphores over the wait core.
#include "platform/win/sync.h"

#include "platform/win/ids.h"
#include "platform/win/namedlock.h"
#include "platform/win/objname.h"
#include "platform/win/waitable.h"
#include "platform/win/winerror.h"

#include <atomic>
#include <cerrno>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/mman.h>
#include <unistd.h>
#include <vector>

namespace {

// The signalled word of a named auto-reset event, shared with the user's other processes: a
// 4-byte file in the runtime folder mapped into each process, set and taken atomically.
struct SHAREDEVENTWORD {
    std::atomic<uint32_t>* pWord = nullptr;
    std::unique_ptr<NAMEDLOCK> pPresence;      // tells whether other processes have it open
    ~SHAREDEVENTWORD()
    {
        if (pWord != nullptr)
            munmap(pWord, sizeof(uint32_t));
    }
};

std::unique_ptr<SHAREDEVENTWORD> OpenSharedEventWord(LPCSTR lpName, bool bInitialState)
{
    bool bOthers = false;
    const std::string strPresence = std::string("event:") + lpName;
    auto pShared = std::make_unique<SHAREDEVENTWORD>();
    pShared->pPresence = NAMEDLOCK::Open(strPresence, &bOthers);
    if (pShared->pPresence == nullptr)
        return nullptr;
    std::string strPath = pShared->pPresence->Path();
    strPath.replace(strPath.size() - 5, 5, ".evt");     // beside the presence file, ".lock" cut
    const int fd = open(strPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0) {
        PlatSetLastErrorFromErrno(errno);
        return nullptr;
    }
    if (ftruncate(fd, sizeof(uint32_t)) != 0) {
        PlatSetLastErrorFromErrno(errno);
        close(fd);
        return nullptr;
    }
    void* pv = mmap(nullptr, sizeof(uint32_t), PROT_READ | PROT_WRITE, MAP_SHARED, fd, 0);
    close(fd);
    if (pv == MAP_FAILED) {
        PlatSetLastErrorFromErrno(errno);
        return nullptr;
    }
    pShared->pWord = static_cast<std::atomic<uint32_t>*>(pv);
    // Nobody else has the event: it is new, whatever a process that died left in the word.
    if (!bOthers)
        pShared->pWord->store(bInitialState ? 1u : 0u);
    return pShared;
}

struct KEVENT : KWAITABLE {
    bool bManual = false;
    bool bSignalled = false;
    std::multiset<DWORD> sleepers;     // threads asleep on the event now
    std::multiset<DWORD> pulsed;       // sleepers a PulseEvent released that have not woken yet
    std::unique_ptr<SHAREDEVENTWORD> pShared;   // named auto-reset events: the state lives there
    bool bReserved = false;            // KwIsSignalled took the shared word for a waiter

    KOBJKIND Kind() const override { return KOBJKIND::Event; }
    bool KwIsSignalled(DWORD tid) override
    {
        if (pulsed.count(tid) != 0)
            return true;
        if (pShared == nullptr)
            return bSignalled;
        // Taking the word reserves the signal against the other processes' waiters.
        uint32_t uExpected = 1;
        bReserved = pShared->pWord->compare_exchange_strong(uExpected, 0u);
        return bReserved;
    }
    void KwSatisfy(DWORD tid) override
    {
        auto it = pulsed.find(tid);
        if (it != pulsed.end()) {
            pulsed.erase(it);
            return;
        }
        bReserved = false;
        if (!bManual)
            bSignalled = false;
    }
    void KwUnreserve(DWORD) override
    {
        if (bReserved)
            pShared->pWord->store(1u);
        bReserved = false;
    }
    bool KwNeedsPolling() const override { return pShared != nullptr; }
    void SetSignalled(bool bOn)
    {
        bSignalled = bOn;
        if (pShared != nullptr)
            pShared->pWord->store(bOn ? 1u : 0u);
    }
    void KwWaitBegin(DWORD tid) override { sleepers.insert(tid); }
    void KwWaitEnd(DWORD tid) override
    {
        auto it = sleepers.find(tid);
        if (it != sleepers.end())
            sleepers.erase(it);
        it = pulsed.find(tid);                          // a pulse not taken is lost, as it should be
        if (it != pulsed.end())
            pulsed.erase(it);
    }
};

struct KMUTEX;

// The mutexes each thread owns, so that a thread's end can abandon them. Under KwaitLock.
std::map<DWORD, std::vector<std::weak_ptr<KMUTEX>>>& OwnedMutexes()
{
    static auto* s_pOwned = new std::map<DWORD, std::vector<std::weak_ptr<KMUTEX>>>;
    return *s_pOwned;
}

// Abandons the thread's mutexes when a thread that ever owned one ends, whoever started it.
struct THREADEXITHOOK {
    DWORD tid = 0;
    ~THREADEXITHOOK()
    {
        if (tid != 0)
            KmutexAbandonThread(tid);
    }
};
thread_local THREADEXITHOOK t_exitHook;

struct KMUTEX : KWAITABLE, std::enable_shared_from_this<KMUTEX> {
    DWORD dwOwner = 0;
    DWORD nRecursion = 0;
    bool bAbandoned = false;              // the last owner thread ended without releasing
    std::unique_ptr<NAMEDLOCK> pFile;     // named mutexes only
    bool bFileHeld = false;               // this process holds the file's owner lock
    bool bFileAbandoned = false;          // taking the file lock found a dead owner's mark

    KOBJKIND Kind() const override { return KOBJKIND::Mutex; }
    bool KwIsSignalled(DWORD tid) override
    {
        if (dwOwner == tid)
            return true;                  // recursion
        if (dwOwner != 0)
            return false;
        if (pFile == nullptr || bFileHeld)
            return true;
        bool bMark = false;
        if (!pFile->TryTake(&bMark))
            return false;                 // another process owns it
        bFileHeld = true;
        bFileAbandoned = bMark;
        return true;
    }
    bool KwIsAbandoned() const override { return dwOwner == 0 && (bAbandoned || bFileAbandoned); }
    void KwSatisfy(DWORD tid) override
    {
        if (dwOwner == tid) {
            ++nRecursion;
            return;
        }
        dwOwner = tid;
        nRecursion = 1;
        bAbandoned = bFileAbandoned = false;
        if (pFile != nullptr)
            pFile->MarkOwner();
        OwnedMutexes()[tid].push_back(weak_from_this());
        t_exitHook.tid = tid;             // satisfied waits run on the waiting thread itself
    }
    void KwUnreserve(DWORD tid) override
    {
        if (dwOwner == 0 && bFileHeld) {
            pFile->Give(/*bClearMark=*/false);      // a dead owner's mark stays for the next taker
            bFileHeld = false;
        }
    }
    bool KwNeedsPolling() const override { return pFile != nullptr; }

    // Gives the mutex up entirely; bAbandon when its owner thread is gone.
    void Free(bool bAbandon)
    {
        dwOwner = 0;
        nRecursion = 0;
        bAbandoned = bAbandon;
        if (pFile != nullptr && bFileHeld) {
            pFile->Give(/*bClearMark=*/!bAbandon);
            bFileHeld = false;
        }
    }
};

struct KSEMAPHORE : KWAITABLE {
    LONG lCount = 0;
    LONG lMax = 0;

    KOBJKIND Kind() const override { return KOBJKIND::Semaphore; }
    bool KwIsSignalled(DWORD) override { return lCount > 0; }
    void KwSatisfy(DWORD) override { --lCount; }
};

// Enters an object in the handle table, or answers null with the last error as it stands.
HANDLE InsertOrNull(std::shared_ptr<KOBJ> p)
{
    if (p == nullptr)
        return nullptr;
    return KobjInsert(std::move(p));
}

// Creates or finds a named object: sets ERROR_ALREADY_EXISTS or clears the last error, or
// answers null with ERROR_INVALID_HANDLE when the name belongs to another kind of object.
std::shared_ptr<KOBJ> CreateNamed(LPCSTR lpName, KOBJKIND kind, const std::function<std::shared_ptr<KOBJ>()>& fnMake,
                                  bool* pbExisted)
{
    *pbExisted = false;
    if (lpName == nullptr || *lpName == '\0') {
        SetLastError(ERROR_SUCCESS);
        return fnMake();
    }
    KNAMERESULT r = KnameFindOrMake(lpName, kind, fnMake);
    if (r.pObj == nullptr) {
        if (r.bExisted)
            SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    *pbExisted = r.bExisted;
    return r.pObj;
}

HANDLE OpenNamed(LPCSTR lpName, KOBJKIND kind)
{
    if (lpName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    std::shared_ptr<KOBJ> p = KnameFind(lpName, kind);
    if (p == nullptr) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return KobjInsert(std::move(p));
}

// Runs fn on the object under the wait lock, then wakes waiters; FALSE with
// ERROR_INVALID_HANDLE for a handle that is not a T.
template <class T, class FN>
BOOL ChangeState(HANDLE h, FN fn)
{
    std::shared_ptr<T> p = KobjFromHandleAs<T>(h);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    BOOL bOk;
    {
        std::lock_guard<std::mutex> guard(KwaitLock());
        bOk = fn(*p);
    }
    if (bOk)
        KwaitWakeAll();
    return bOk;
}

std::shared_ptr<KMUTEX> MakeMutex(LPCSTR lpName, bool* pbOthers)
{
    auto p = std::make_shared<KMUTEX>();
    *pbOthers = false;
    if (lpName == nullptr || *lpName == '\0')
        return p;
    p->pFile = NAMEDLOCK::Open(lpName, pbOthers);
    if (p->pFile == nullptr)
        return nullptr;
    return p;
}

}  // namespace

HANDLE WINAPI CreateEventA(LPSECURITY_ATTRIBUTES, BOOL bManualReset, BOOL bInitialState, LPCSTR lpName)
{
    bool bExisted = false;
    std::shared_ptr<KOBJ> p = CreateNamed(lpName, KOBJKIND::Event, [&]() -> std::shared_ptr<KOBJ> {
        auto pEvent = std::make_shared<KEVENT>();
        pEvent->bManual = bManualReset != FALSE;
        pEvent->bSignalled = bInitialState != FALSE;
        if (lpName != nullptr && *lpName != '\0' && !bManualReset) {
            pEvent->pShared = OpenSharedEventWord(lpName, bInitialState != FALSE);
            if (pEvent->pShared == nullptr)
                return nullptr;
        }
        return pEvent;
    }, &bExisted);
    const HANDLE h = InsertOrNull(std::move(p));
    if (h != nullptr)
        SetLastError(bExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

HANDLE WINAPI OpenEventA(DWORD, BOOL, LPCSTR lpName)
{
    if (lpName == nullptr || *lpName == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // An event this process does not have may be another process's auto-reset event: it is
    // joined only when a live process has it open, never made.
    KNAMERESULT r = KnameFindOrMake(lpName, KOBJKIND::Event, [&]() -> std::shared_ptr<KOBJ> {
        std::unique_ptr<SHAREDEVENTWORD> pShared;
        {
            bool bOthers = false;
            std::unique_ptr<NAMEDLOCK> pProbe = NAMEDLOCK::Open(std::string("event:") + lpName, &bOthers);
            if (pProbe == nullptr || !bOthers)
                return nullptr;
        }
        pShared = OpenSharedEventWord(lpName, /*bInitialState=*/false);
        if (pShared == nullptr)
            return nullptr;
        auto pEvent = std::make_shared<KEVENT>();
        pEvent->pShared = std::move(pShared);
        return pEvent;
    });
    if (r.pObj == nullptr) {
        SetLastError(r.bExisted ? ERROR_INVALID_HANDLE : ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return KobjInsert(std::move(r.pObj));
}

BOOL WINAPI SetEvent(HANDLE hEvent)
{
    return ChangeState<KEVENT>(hEvent, [](KEVENT& e) {
        e.SetSignalled(true);
        return TRUE;
    });
}

BOOL WINAPI ResetEvent(HANDLE hEvent)
{
    return ChangeState<KEVENT>(hEvent, [](KEVENT& e) {
        e.SetSignalled(false);
        e.pulsed.clear();
        return TRUE;
    });
}

BOOL WINAPI PulseEvent(HANDLE hEvent)
{
    return ChangeState<KEVENT>(hEvent, [](KEVENT& e) {
        e.SetSignalled(false);
        e.pulsed.clear();
        if (e.sleepers.empty())
            return TRUE;
        if (e.bManual)
            e.pulsed = e.sleepers;
        else
            e.pulsed.insert(*e.sleepers.begin());
        return TRUE;
    });
}

HANDLE WINAPI CreateMutexA(LPSECURITY_ATTRIBUTES, BOOL bInitialOwner, LPCSTR lpName)
{
    bool bExisted = false;
    bool bOthers = false;
    std::shared_ptr<KOBJ> p = CreateNamed(lpName, KOBJKIND::Mutex, [&]() -> std::shared_ptr<KOBJ> {
        return MakeMutex(lpName, &bOthers);
    }, &bExisted);
    if (p == nullptr)
        return nullptr;
    bExisted = bExisted || bOthers;
    if (bInitialOwner && !bExisted) {
        auto pMutex = std::static_pointer_cast<KMUTEX>(p);
        const DWORD tid = GetCurrentThreadId();
        std::lock_guard<std::mutex> guard(KwaitLock());
        if (pMutex->KwIsSignalled(tid))
            pMutex->KwSatisfy(tid);
    }
    const HANDLE h = KobjInsert(std::move(p));
    SetLastError(bExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

HANDLE WINAPI OpenMutexA(DWORD, BOOL, LPCSTR lpName)
{
    if (lpName == nullptr || *lpName == '\0') {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // Opening must not make a mutex that nobody has: one is made here only when another
    // process holds the name, and then it joins that process's mutex through the lock file.
    bool bOthers = false;
    KNAMERESULT r = KnameFindOrMake(lpName, KOBJKIND::Mutex, [&]() -> std::shared_ptr<KOBJ> {
        std::shared_ptr<KMUTEX> p = MakeMutex(lpName, &bOthers);
        if (p != nullptr && !bOthers) {
            SetLastError(ERROR_FILE_NOT_FOUND);
            return nullptr;
        }
        return p;
    });
    if (r.pObj == nullptr) {
        if (r.bExisted)
            SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    return KobjInsert(std::move(r.pObj));
}

BOOL WINAPI ReleaseMutex(HANDLE hMutex)
{
    const DWORD tid = GetCurrentThreadId();
    return ChangeState<KMUTEX>(hMutex, [tid](KMUTEX& m) {
        if (m.dwOwner != tid) {
            SetLastError(ERROR_NOT_OWNER);
            return FALSE;
        }
        if (--m.nRecursion != 0)
            return TRUE;
        m.Free(/*bAbandon=*/false);
        auto& owned = OwnedMutexes()[tid];
        std::erase_if(owned, [&m](const std::weak_ptr<KMUTEX>& w) {
            auto p = w.lock();
            return p == nullptr || p.get() == &m;
        });
        return TRUE;
    });
}

void KmutexAbandonThread(DWORD tid)
{
    std::vector<std::shared_ptr<KMUTEX>> held;         // destroyed after the lock is let go
    {
        std::lock_guard<std::mutex> guard(KwaitLock());
        auto& owned = OwnedMutexes();
        auto it = owned.find(tid);
        if (it == owned.end())
            return;
        for (auto& w : it->second) {
            std::shared_ptr<KMUTEX> p = w.lock();
            if (p == nullptr || p->dwOwner != tid)
                continue;
            p->Free(/*bAbandon=*/true);
            held.push_back(std::move(p));
        }
        owned.erase(it);
    }
    if (!held.empty())
        KwaitWakeAll();
}

HANDLE WINAPI CreateSemaphoreA(LPSECURITY_ATTRIBUTES, LONG lInitialCount, LONG lMaximumCount, LPCSTR lpName)
{
    if (lMaximumCount <= 0 || lInitialCount < 0 || lInitialCount > lMaximumCount) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    bool bExisted = false;
    std::shared_ptr<KOBJ> p = CreateNamed(lpName, KOBJKIND::Semaphore, [&]() -> std::shared_ptr<KOBJ> {
        auto pSem = std::make_shared<KSEMAPHORE>();
        pSem->lCount = lInitialCount;
        pSem->lMax = lMaximumCount;
        return pSem;
    }, &bExisted);
    const HANDLE h = InsertOrNull(std::move(p));
    if (h != nullptr)
        SetLastError(bExisted ? ERROR_ALREADY_EXISTS : ERROR_SUCCESS);
    return h;
}

HANDLE WINAPI OpenSemaphoreA(DWORD, BOOL, LPCSTR lpName)
{
    return OpenNamed(lpName, KOBJKIND::Semaphore);
}

BOOL WINAPI ReleaseSemaphore(HANDLE hSemaphore, LONG lReleaseCount, LPLONG lpPreviousCount)
{
    return ChangeState<KSEMAPHORE>(hSemaphore, [&](KSEMAPHORE& s) {
        if (lReleaseCount <= 0 || lReleaseCount > s.lMax - s.lCount) {
            SetLastError(lReleaseCount <= 0 ? ERROR_INVALID_PARAMETER : ERROR_TOO_MANY_POSTS);
            return FALSE;
        }
        if (lpPreviousCount != nullptr)
            *lpPreviousCount = s.lCount;
        s.lCount += lReleaseCount;
        return TRUE;
    });
}

DWORD WINAPI SignalObjectAndWait(HANDLE hObjectToSignal, HANDLE hObjectToWaitOn, DWORD dwMilliseconds, BOOL bAlertable)
{
    std::shared_ptr<KOBJ> p = KobjFromHandle(hObjectToSignal);
    BOOL bOk = FALSE;
    if (p == nullptr)
        SetLastError(ERROR_INVALID_HANDLE);
    else if (p->Kind() == KOBJKIND::Event)
        bOk = SetEvent(hObjectToSignal);
    else if (p->Kind() == KOBJKIND::Mutex)
        bOk = ReleaseMutex(hObjectToSignal);
    else if (p->Kind() == KOBJKIND::Semaphore)
        bOk = ReleaseSemaphore(hObjectToSignal, 1, nullptr);
    else
        SetLastError(ERROR_INVALID_HANDLE);
    if (!bOk)
        return WAIT_FAILED;
    return WaitForSingleObject(hObjectToWaitOn, dwMilliseconds);
}
