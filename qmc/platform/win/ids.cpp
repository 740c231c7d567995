// ids.cpp: thread and process ids.
#include "platform/win/ids.h"

#include <atomic>
#include <unistd.h>

DWORD WINAPI GetCurrentThreadId()
{
    // Numbers are handed out on first use per thread and never reused, so a stale id kept by a
    // window or a queue cannot name a newer thread.
    static std::atomic<DWORD> s_dwNext{1};
    thread_local const DWORD t_dwId = s_dwNext.fetch_add(1);
    return t_dwId;
}

DWORD WINAPI GetCurrentProcessId()
{
    return static_cast<DWORD>(getpid());
}
