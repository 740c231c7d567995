// ipc.h: windows of this user's other programs: finding their top-level windows by class
// and title, and sending them WM_COPYDATA.
//
// Each process that has top-level windows listens on a local socket in the runtime folder
// and lists its top-level windows (class, title, process, handle) in a small registry beside
// it. FindWindowA looks there after its own windows; the handle it answers for another
// process's window carries QM_REMOTE_HWND_TAG. SendMessageA(hRemote, WM_COPYDATA, hFrom,
// &cds) sends the bytes over the socket; the owning process hands them to the window on the
// window's own thread (as a message sent from another thread, taken in its message loop)
// and the answer comes back. Other messages to a remote window fail with ERROR_ACCESS_DENIED.
#pragma once

#include "platform/win/winuser.h"

// The largest WM_COPYDATA payload that crosses processes.
constexpr DWORD kIpcMaxCopyData = 64u * 1024u * 1024u;

// The process id of a remote window's owner, 0 for a handle that is not remote.
DWORD IpcRemoteProcessId(HWND hWnd);

// Waits until the program with this process id has a top-level window listed (it has come up
// and waits for input), looking every 50 ms on the platform clock. Processes have no handles
// here, since a started program is reaped by the layer, so the program is named by its id.
// 0 when the window is there, WAIT_TIMEOUT when the time passed first, WAIT_FAILED when the
// process has ended (or the id is 0).
DWORD PlatWaitForInputIdle(DWORD dwProcessId, DWORD dwMilliseconds);
