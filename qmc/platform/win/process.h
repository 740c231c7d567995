// process.h: what the running program knows about itself: its module and file name, the user
// and computer names, its environment, how it ends, and the start of other programs.
#pragma once

#include "platform/win/winerror.h"

#include "platform/win/wintypes.h"

#include <string>
#include <vector>

#define MAX_COMPUTERNAME_LENGTH 15
#define UNLEN 256

// The pseudo handle that means "this process" wherever a process handle is taken.
HANDLE WINAPI GetCurrentProcess();

// The module handle of the running program for a null name; for a name, a shared library of
// that name already loaded into the process, else null with ERROR_MOD_NOT_FOUND.
HMODULE WINAPI GetModuleHandleA(LPCSTR lpModuleName);
// The full path of a module (null: the running program). Answers the length copied without the
// terminator; when the buffer is too small, the path cut to nSize - 1 characters and
// terminated, the answer nSize and ERROR_INSUFFICIENT_BUFFER. A loaded component answers the
// path it was loaded by. 0 with ERROR_MOD_NOT_FOUND for a handle that names no module.
DWORD WINAPI GetModuleFileNameA(HMODULE hModule, LPSTR lpFilename, DWORD nSize);

// Makes GetModuleFileNameA(null) answer this path in place of the program's, so a test can give
// the program a folder of its own (an empty path makes it unreadable); null restores the real
// path. Not for use by the program.
void PlatSetProgramPathForTest(LPCSTR pszPath);

// The login name of the user running the program. *pcbBuffer gets the length with the
// terminator; when it was too small, FALSE with ERROR_INSUFFICIENT_BUFFER and the size needed.
BOOL WINAPI GetUserNameA(LPSTR lpBuffer, LPDWORD pcbBuffer);
// The computer's short name: the host name up to its first dot, in capitals, at most
// MAX_COMPUTERNAME_LENGTH characters. *nSize gets the length without the terminator; when the
// buffer is too small, FALSE with ERROR_BUFFER_OVERFLOW and the size needed with it.
BOOL WINAPI GetComputerNameA(LPSTR lpBuffer, LPDWORD nSize);

// The length of the value without its terminator; when nSize is too small, the size needed
// with the terminator (nothing copied); 0 with ERROR_ENVVAR_NOT_FOUND when not set.
DWORD WINAPI GetEnvironmentVariableA(LPCSTR lpName, LPSTR lpBuffer, DWORD nSize);
// Sets a variable of this process's environment, or removes it when lpValue is null.
BOOL WINAPI SetEnvironmentVariableA(LPCSTR lpName, LPCSTR lpValue);

// Ends the process with this exit code, running the C library's exit handlers.
[[noreturn]] void WINAPI ExitProcess(UINT uExitCode);

// ---- Starting other programs ----


// What a program start gives back.
struct PROCESS_INFORMATION {
    HANDLE hProcess;           // null: the child is reaped by the layer itself
    HANDLE hThread;
    DWORD dwProcessId;
    DWORD dwThreadId;
};
using LPPROCESS_INFORMATION = PROCESS_INFORMATION*;

// Starts the program with the arguments (argv[1] on), never through a shell: a name without
// '/' is looked up in PATH. The child is reaped when it ends. TRUE with its id in *pInfo (when
// given); FALSE with the last error: ERROR_FILE_NOT_FOUND when there is no such program,
// ERROR_ACCESS_DENIED when it may not be run, ERROR_NOT_ENOUGH_MEMORY, ERROR_INVALID_PARAMETER
// for an empty name.
BOOL PlatCreateProcessArgv(LPCSTR pszProgram, const std::vector<std::string>& args, LPPROCESS_INFORMATION pInfo);
// The program and arguments of the last start that PlatCreateProcessArgv attempted. For tests.
const std::vector<std::string>& PlatLastProcessArgvForTest();

// Writes the text to standard error in debug builds (the debugger's output here); does nothing
// in a build with NDEBUG. A null text writes nothing.
void WINAPI OutputDebugStringA(LPCSTR pszText);
