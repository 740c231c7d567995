// globalmem.h: global and local memory blocks (GlobalAlloc and kin), fixed or moveable with a
// lock count, drawn from the process heap. Local memory is the same thing under other names.
#pragma once

#include "platform/win/winerror.h"

#include "platform/win/wintypes.h"

#define GMEM_FIXED 0x0000
#define GMEM_MOVEABLE 0x0002
#define GMEM_NOCOMPACT 0x0010
#define GMEM_NODISCARD 0x0020
#define GMEM_ZEROINIT 0x0040
#define GMEM_MODIFY 0x0080
#define GMEM_DISCARDABLE 0x0100
#define GMEM_NOT_BANKED 0x1000
#define GMEM_SHARE 0x2000
#define GMEM_DDESHARE 0x2000
#define GMEM_LOCKCOUNT 0x00FF
#define GMEM_DISCARDED 0x4000
#define GMEM_INVALID_HANDLE 0x8000
#define GHND (GMEM_MOVEABLE | GMEM_ZEROINIT)
#define GPTR (GMEM_FIXED | GMEM_ZEROINIT)

#define LMEM_FIXED 0x0000
#define LMEM_MOVEABLE 0x0002
#define LMEM_ZEROINIT 0x0040
#define LMEM_MODIFY 0x0080
#define LMEM_DISCARDABLE 0x0F00
#define LMEM_LOCKCOUNT 0x00FF
#define LMEM_DISCARDED 0x4000
#define LMEM_INVALID_HANDLE 0x8000
#define LHND (LMEM_MOVEABLE | LMEM_ZEROINIT)
#define LPTR (LMEM_FIXED | LMEM_ZEROINIT)


// A fixed block answers its own address as its handle; a moveable block answers a handle that
// GlobalLock turns into an address. A moveable block of 0 bytes starts discarded (GlobalLock
// answers null). Null with ERROR_NOT_ENOUGH_MEMORY on failure.
HGLOBAL WINAPI GlobalAlloc(UINT uFlags, SIZE_T dwBytes);
// A moveable block's address, its lock count raised (up to 255, where it stays); a fixed block's
// own address. Null with ERROR_DISCARDED for a discarded block, ERROR_INVALID_HANDLE for a bad one.
LPVOID WINAPI GlobalLock(HGLOBAL hMem);
// Lowers a moveable block's lock count: TRUE while it stays locked; FALSE with NO_ERROR when it
// reaches 0, with ERROR_NOT_LOCKED when it was not locked. Fixed blocks have no lock count.
BOOL WINAPI GlobalUnlock(HGLOBAL hMem);
// The block's size in bytes, 0 for a discarded or bad handle.
SIZE_T WINAPI GlobalSize(HGLOBAL hMem);
// Resizes (or with GMEM_MODIFY only re-flags) a block. A fixed block moves only when
// GMEM_MOVEABLE is given; a locked moveable block likewise. dwBytes 0 discards an unlocked
// moveable block. GMEM_ZEROINIT zero-fills the grown part. Null on failure, the block unchanged.
HGLOBAL WINAPI GlobalReAlloc(HGLOBAL hMem, SIZE_T dwBytes, UINT uFlags);
// Null on success; the handle itself (ERROR_INVALID_HANDLE) when it is not a live block.
HGLOBAL WINAPI GlobalFree(HGLOBAL hMem);
// The lock count in the low byte, GMEM_DISCARDED for a discarded block; GMEM_INVALID_HANDLE
// for a bad handle.
UINT WINAPI GlobalFlags(HGLOBAL hMem);
// The handle of the block at an address that GlobalLock gave (or a fixed block's address).
HGLOBAL WINAPI GlobalHandle(LPCVOID pMem);

HLOCAL WINAPI LocalAlloc(UINT uFlags, SIZE_T uBytes);
LPVOID WINAPI LocalLock(HLOCAL hMem);
BOOL WINAPI LocalUnlock(HLOCAL hMem);
SIZE_T WINAPI LocalSize(HLOCAL hMem);
HLOCAL WINAPI LocalReAlloc(HLOCAL hMem, SIZE_T uBytes, UINT uFlags);
HLOCAL WINAPI LocalFree(HLOCAL hMem);
UINT WINAPI LocalFlags(HLOCAL hMem);
