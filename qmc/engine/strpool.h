// strpool.h: the engine's process-wide string pool: names (font names and the like) kept once,
// compared without regard to case, and reached by a two-word handle.
#pragma once

#include "platform/win/wintypes.h"

// A pool entry: the page's index in the pool list and the entry's byte offset in the page.
struct POOLREF {
    WORD wPage;
    WORD wOffset;
};

// A page is 1,024 bytes: kEngPoolPageData bytes of entries, then a 16-bit count of the bytes
// used. An entry is a length byte n (at most kEngPoolMaxData), an unused byte, then n bytes of
// data: 16-bit texts, each with its 16-bit terminator.
inline constexpr DWORD kEngPoolPageBytes = 1024;
inline constexpr DWORD kEngPoolPageData = 1022;
inline constexpr DWORD kEngPoolEntryHead = 2;
inline constexpr UINT kEngPoolMaxData = 252;

// Finds the entry equal to the n bytes at pData (EngStringPoolCompare) and answers 1 with its
// handle. When there is none and fAdd is set, the data is added on the last page visited that
// has room for it, or on a new page when none has, and 1 is answered with the new handle.
// 0 with the handle {0, 0} when n is above kEngPoolMaxData, when the data is missing and fAdd
// is clear (nothing changes), or when a new page cannot be added. pReserved is not used. The
// pool list is made on first use.
[[nodiscard]] int EngStringPoolIntern(void* pReserved, const void* pData, UINT n, POOLREF* pRef, BOOL fAdd);

// 0 when every 16-bit text of the key has the same length as the text at the same place in
// the entry and equals it without regard to case; 1 otherwise. Reads n bytes of each side and
// never more, even when a text lacks its terminator.
[[nodiscard]] int EngStringPoolCompare(const void* pEntry, const void* pKey, UINT n);

// The data of the entry a handle names and its length in *pn, or null (and *pn 0) for a handle
// that names no entry start. The data stays where it is until the pool is freed.
[[nodiscard]] const BYTE* EngStringPoolData(POOLREF ref, UINT* pn);

// Frees the pool (at engine shutdown); handles given out before name nothing afterwards.
void EngStringPoolFree();
