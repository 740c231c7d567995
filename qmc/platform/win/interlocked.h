// interlocked.h: atomic operations on 32-bit and pointer-sized words that several threads
// share, with full memory ordering as their Win32 namesakes have.
#pragma once

#include "platform/win/wintypes.h"

// Each answers the new value.
inline LONG InterlockedIncrement(LONG volatile* p) { return __atomic_add_fetch(p, 1, __ATOMIC_SEQ_CST); }
inline LONG InterlockedDecrement(LONG volatile* p) { return __atomic_sub_fetch(p, 1, __ATOMIC_SEQ_CST); }

// Each answers the value before the operation.
inline LONG InterlockedExchange(LONG volatile* p, LONG lValue) { return __atomic_exchange_n(p, lValue, __ATOMIC_SEQ_CST); }
inline LONG InterlockedExchangeAdd(LONG volatile* p, LONG lValue) { return __atomic_fetch_add(p, lValue, __ATOMIC_SEQ_CST); }
// Stores lExchange only when *p equals lComparand.
inline LONG InterlockedCompareExchange(LONG volatile* p, LONG lExchange, LONG lComparand)
{
    __atomic_compare_exchange_n(p, &lComparand, lExchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return lComparand;                      // holds the old value whether or not it matched
}
inline PVOID InterlockedExchangePointer(PVOID volatile* p, PVOID pValue) { return __atomic_exchange_n(p, pValue, __ATOMIC_SEQ_CST); }
inline PVOID InterlockedCompareExchangePointer(PVOID volatile* p, PVOID pExchange, PVOID pComparand)
{
    __atomic_compare_exchange_n(p, &pComparand, pExchange, false, __ATOMIC_SEQ_CST, __ATOMIC_SEQ_CST);
    return pComparand;
}
