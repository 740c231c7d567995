// handles.h: the process's table of kernel-object handles (files, events, mutexes, threads,
// file mappings). A handle is a weak name for a KOBJ: it resolves through this table on every
// call, so a closed handle answers "invalid" instead of touching freed memory, and an object
// that a wait or a read still holds lives until that holder lets go.
#pragma once

#include "platform/win/wintypes.h"

#include <memory>

// The kinds of kernel object, so that a call can refuse a handle of the wrong kind.
enum class KOBJKIND : int {
    File,
    Event,
    Mutex,
    Semaphore,
    Thread,
    Process,
    FileMapping,
    FindFile,
    Other,
};

struct KOBJ {
    virtual ~KOBJ() = default;
    virtual KOBJKIND Kind() const = 0;
};

// Enters an object into the table and answers its new handle; never INVALID_HANDLE_VALUE or null.
HANDLE KobjInsert(std::shared_ptr<KOBJ> pObj);

// The object behind a handle, or null for a closed, unknown or pseudo handle.
std::shared_ptr<KOBJ> KobjFromHandle(HANDLE h);

// The object behind a handle when it is of type T, else null.
template <class T>
std::shared_ptr<T> KobjFromHandleAs(HANDLE h)
{
    return std::dynamic_pointer_cast<T>(KobjFromHandle(h));
}

// Removes a handle from the table; the object is destroyed when its last holder lets go.
// FALSE with ERROR_INVALID_HANDLE for a handle that is not open.
BOOL WINAPI CloseHandle(HANDLE hObject);

// The number of open handles, for tests that check nothing leaks.
size_t KobjCount();
