// heap.h: private heaps (HeapCreate and kin) over the C allocator, the process heap, and the
// test hook that makes a chosen allocation fail.
#pragma once

#include "platform/win/wintypes.h"

#define HEAP_NO_SERIALIZE 0x00000001
#define HEAP_GROWABLE 0x00000002
#define HEAP_GENERATE_EXCEPTIONS 0x00000004
#define HEAP_ZERO_MEMORY 0x00000008
#define HEAP_REALLOC_IN_PLACE_ONLY 0x00000010

// A new heap, or null (ERROR_NOT_ENOUGH_MEMORY) when no more heaps can be made. A non-zero
// dwMaximumSize caps the bytes the heap may hand out at once; 0 lets it grow without limit.
// HEAP_GENERATE_EXCEPTIONS is accepted but failures always answer null.
HANDLE WINAPI HeapCreate(DWORD flOptions, SIZE_T dwInitialSize, SIZE_T dwMaximumSize);
// Frees every block still held and the heap itself. FALSE with ERROR_INVALID_HANDLE for an
// unknown heap, ERROR_INVALID_PARAMETER for the process heap, which is never destroyed.
BOOL WINAPI HeapDestroy(HANDLE hHeap);
// The heap that lives as long as the process.
HANDLE WINAPI GetProcessHeap();

// A block of at least dwBytes (0 allowed), 16-byte aligned; zero-filled with HEAP_ZERO_MEMORY.
// Null with ERROR_INVALID_HANDLE for an unknown heap, ERROR_NOT_ENOUGH_MEMORY when memory (or
// the heap's maximum) runs out or the failure hook fires.
LPVOID WINAPI HeapAlloc(HANDLE hHeap, DWORD dwFlags, SIZE_T dwBytes);
// Resizes a block of this heap. With HEAP_REALLOC_IN_PLACE_ONLY the block never moves and the
// answer is null when it cannot grow where it stands; with HEAP_ZERO_MEMORY the grown part is
// zero-filled. On failure the old block is untouched and still owned by the caller.
LPVOID WINAPI HeapReAlloc(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem, SIZE_T dwBytes);
// Frees a block of this heap; a null block is accepted. FALSE with ERROR_INVALID_PARAMETER for
// a block that this heap did not hand out. Freeing a block twice is the caller's bug, caught
// only while the freed memory has not been reused.
BOOL WINAPI HeapFree(HANDLE hHeap, DWORD dwFlags, LPVOID lpMem);
// The size asked for when the block was made or last resized; (SIZE_T)-1 for a foreign block.
SIZE_T WINAPI HeapSize(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem);
// TRUE when the heap (lpMem null) or the one block is well formed.
BOOL WINAPI HeapValidate(HANDLE hHeap, DWORD dwFlags, LPCVOID lpMem);
// Nothing to give back to the system here: answers the largest block the heap would hand out
// (0 for no limit, as with a growable heap).
SIZE_T WINAPI HeapCompact(HANDLE hHeap, DWORD dwFlags);

// Test hook: the nth allocation call from now (1 = the next one) fails as if memory ran out.
// hHeap null counts calls on every heap, else only calls on that heap. HeapAlloc, HeapReAlloc
// and GlobalAlloc/GlobalReAlloc (which draw on the process heap) each count once. The hook
// fires once and is then spent; calling it again rearms it.
void PlatHeapFailAt(HANDLE hHeap, unsigned nth);
// Disarms the hook.
void PlatHeapFailReset();
// For allocators built on the heaps (global memory): counts one allocation call on hHeap and
// answers true when the hook makes this one fail.
bool PlatHeapFailHookFires(HANDLE hHeap);
// The number of blocks a heap still holds (0 for an unknown heap), for tests that check leaks.
size_t PlatHeapBlockCount(HANDLE hHeap);
