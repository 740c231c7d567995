// comalloc.h: the task allocator, the memory that components and their callers hand to each
// other (CoTaskMemAlloc and kin), and the 16-bit wide strings of the component layer (BSTR).
#pragma once

#include "platform/com/comtypes.h"

using OLECHAR = WCHAR;
using LPOLESTR = OLECHAR*;
using LPCOLESTR = const OLECHAR*;
using BSTR = OLECHAR*;

// A block of cb bytes (0 allowed) from the task heap, or null when memory runs out (the heap's
// failure hook reaches it: PlatHeapFailAt on ComTaskHeap() or on every heap).
LPVOID CoTaskMemAlloc(SIZE_T cb);
// Resizes a task block (null acts as CoTaskMemAlloc); null and the old block untouched on failure.
LPVOID CoTaskMemRealloc(LPVOID pv, SIZE_T cb);
// Frees a task block; null is accepted.
void CoTaskMemFree(LPVOID pv);
// The heap task memory comes from, for tests that count its blocks or make it fail.
HANDLE ComTaskHeap();

// A copy of the text in task memory, or null (text null or memory out).
LPOLESTR ComTaskStrDup(LPCOLESTR pwsz);
// The length of a 16-bit text in characters (0 for null).
size_t ComWideLen(LPCOLESTR pwsz);

// A BSTR holds its byte length in the 4 bytes before the text and ends with a 16-bit 0.
BSTR SysAllocString(LPCOLESTR psz);
BSTR SysAllocStringLen(LPCOLESTR pch, UINT cch);
void SysFreeString(BSTR bstr);
UINT SysStringLen(BSTR bstr);
