// critsec.h: critical sections, the recursive locks a thread takes around shared state. The
// caller owns the CRITICAL_SECTION record; it holds a pointer to the lock made at
// initialisation, which DeleteCriticalSection frees.
#pragma once

#include "platform/win/wintypes.h"

struct CRITICAL_SECTION {
    PVOID DebugInfo;          // our lock record (CRITSECOBJ), made by InitializeCriticalSection
    LONG LockCount;
    LONG RecursionCount;      // takes by the owner, for a reader in a debugger
    HANDLE OwningThread;      // the owner's thread id, or null
    HANDLE LockSemaphore;
    ULONG_PTR SpinCount;
};
using LPCRITICAL_SECTION = CRITICAL_SECTION*;
using PCRITICAL_SECTION = CRITICAL_SECTION*;

void WINAPI InitializeCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// The spin count is recorded only: waits here block at once. Always TRUE.
BOOL WINAPI InitializeCriticalSectionAndSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
DWORD WINAPI SetCriticalSectionSpinCount(LPCRITICAL_SECTION lpCriticalSection, DWORD dwSpinCount);
// Takes the section, waiting while another thread owns it; the owner may take it again.
void WINAPI EnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Takes the section when that needs no wait: TRUE when taken (or taken again by its owner).
BOOL WINAPI TryEnterCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Undoes one take by the owner; the section is free when every take is undone.
void WINAPI LeaveCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
// Frees the lock record. The section must not be owned or waited on.
void WINAPI DeleteCriticalSection(LPCRITICAL_SECTION lpCriticalSection);
