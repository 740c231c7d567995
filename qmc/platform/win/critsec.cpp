// critsec.cpp: critical sections over a recursive mutex.
#include "platform/win/critsec.h"

#include "platform/win/ids.h"

#include <cassert>
#include <mutex>

namespace {

// The lock lives on the heap behind DebugInfo because a mutex cannot be assigned, while
// initialisation resets the whole caller's record by assignment.
struct CRITSECOBJ {
    std::recursive_mutex lock;
};

CRITSECOBJ& CritsecOf(LPCRITICAL_SECTION p)
{
    assert(p != nullptr && p->DebugInfo != nullptr && "critical section used before initialisation");
    return *static_cast<CRITSECOBJ*>(p->DebugInfo);
}

// Runs only while the caller owns the section, so the plain fields are never raced.
void CritsecNoteTaken(LPCRITICAL_SECTION p)
{
    // The first take, 0 to 1, writes the thread id; a nested take, 1 to 2, leaves it alone.
    if (p->RecursionCount++ == 0)
        p->OwningThread = reinterpret_cast<HANDLE>(static_cast<uintptr_t>(GetCurrentThreadId()));
}

}  // namespace

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    InitializeCriticalSectionAndSpinCount(lpCriticalSection, 0);
}

BOOL WINAPI InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount)
{
    *lpCriticalSection = CRITICAL_SECTION{};
    lpCriticalSection->DebugInfo = new CRITSECOBJ;
    // No function here changes this value again: the mutex alone decides who owns the section.
    lpCriticalSection->LockCount = -1;
    lpCriticalSection->SpinCount = dwSpinCount;
    return TRUE;
}

DWORD WINAPI SetCriticalSectionSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount)
{
    const auto dwOld = static_cast<DWORD>(lpCriticalSection->SpinCount);
    lpCriticalSection->SpinCount = dwSpinCount;
    return dwOld;
}

void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    CritsecOf(lpCriticalSection).lock.lock();
    CritsecNoteTaken(lpCriticalSection);
}

BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    if (!CritsecOf(lpCriticalSection).lock.try_lock())
        return FALSE;
    CritsecNoteTaken(lpCriticalSection);
    return TRUE;
}

void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    assert(lpCriticalSection->RecursionCount > 0 && "leaving a critical section that is not held");
    // Count and owner are updated before the unlock, since another thread may take the mutex at
    // once and write the same fields. After two takes, 2 to 1 keeps the owner and 1 to 0 clears
    // it.
    if (--lpCriticalSection->RecursionCount == 0)
        lpCriticalSection->OwningThread = nullptr;
    CritsecOf(lpCriticalSection).lock.unlock();
}

void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection)
{
    delete static_cast<CRITSECOBJ*>(lpCriticalSection->DebugInfo);
    // A later use then fails CritsecOf's assertion, and a repeated delete acts on null, which does
    // nothing.
    lpCriticalSection->DebugInfo = nullptr;
}
