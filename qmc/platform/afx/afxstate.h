// afxstate.h: the framework's per-thread state: the message being handled, the window being
// created, and the maps from window handles to their objects.
#pragma once

#include "platform/win/winuser.h"

#include <memory>
#include <unordered_map>

class CWnd;
class CWinThread;

struct AFX_THREAD_STATE {
    MSG lastSentMsg{};                                   // the message the innermost handler is handling
    CWnd* pWndInit = nullptr;                            // the object whose window CreateEx is making
    HHOOK hHookCbt = nullptr;                            // the creation hook while it is set
    HWND hLockoutNotifyWindow = nullptr;                 // a window whose control notifications are ignored
    CWinThread* pThread = nullptr;                       // this thread's CWinThread, if any
    std::unordered_map<HWND, CWnd*> permanentMap;       // windows and the objects attached to them
    std::unordered_map<HWND, std::unique_ptr<CWnd>> temporaryMap;   // stand-ins made by FromHandle
};

AFX_THREAD_STATE& AfxGetThreadState();
