// ids.h: numbers that name the running process and thread.
#pragma once

#include "platform/win/wintypes.h"

// A small number unique to the calling thread for the life of the process; never 0.
DWORD WINAPI GetCurrentThreadId();
// The process id of the running program.
DWORD WINAPI GetCurrentProcessId();
