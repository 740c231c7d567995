// msgqueue.h: the per-thread message queue records shared by the message, window, input and
// IPC files of this directory, and the internal calls between them.
#pragma once

#include "platform/win/wndobj.h"

#include <deque>
#include <functional>

// A message sent to a window of another thread, waiting in that thread's queue for its turn.
struct SENTMSG {
    HWND hWnd = nullptr;
    UINT uMsg = 0;
    WPARAM wParam = 0;
    LPARAM lParam = 0;
    DWORD dwFromThread = 0;
    LRESULT lResult = 0;
    bool bReplied = false;
    bool bNoReply = false;           // SendNotifyMessage: nobody waits for the answer
};

// One piece of injected input as it waits in the queue. The window, hit test and message it
// becomes are worked out when it is first looked at (as Win32 does), and kept from then on.
enum class INPUTKIND { Key, Mouse };
struct INPUTEVT {
    INPUTKIND kind = INPUTKIND::Key;
    UINT uMsg = 0;                   // keys: WM_KEYDOWN/UP; mouse: the client message it would be
    WPARAM wParam = 0;               // keys: virtual key; wheel: delta in the high word
    LPARAM lParam = 0;               // keys: repeat, scan code and flag bits
    POINT pt{};                      // screen position
    DWORD dwTime = 0;
    WCHAR ch = 0;                    // keys: the character the key makes, when the injector knew it
    HWND hTarget = nullptr;          // mouse: capture or window under the pointer at injection
    bool bCooked = false;
    bool bCooking = false;           // its cooking is sending messages (activation, cursor) now
    MSG cooked{};
    int nHit = HTCLIENT;
};

struct TIMEROBJ {
    HWND hWnd = nullptr;
    UINT_PTR uId = 0;
    UINT uElapse = 0;
    TIMERPROC pfn = nullptr;
    ULONGLONG ullDue = 0;
};

struct HOOKOBJ {
    HHOOK hHook = nullptr;
    int idHook = 0;
    HOOKPROC pfn = nullptr;
    DWORD dwThreadId = 0;
    bool bRemoved = false;
};

struct LASTCLICK {
    UINT uMsg = 0;                   // the client down message of the last button press
    HWND hWnd = nullptr;
    DWORD dwTime = 0;
    POINT pt{};
};

struct MSGQUEUE {
    DWORD dwThreadId = 0;
    std::deque<MSG> posted;
    std::deque<INPUTEVT> input;
    std::deque<std::shared_ptr<SENTMSG>> sent;
    std::vector<std::shared_ptr<SENTMSG>> receiving;   // sends from other threads being handled now
    bool bQuit = false;
    int nQuitCode = 0;
    std::vector<TIMEROBJ> timers;
    std::vector<std::shared_ptr<HOOKOBJ>> hooks;       // the newest first
    UINT wAddedBits = 0;             // QS_* bits added since the last look
    UINT wSeenBits = 0;              // QS_* bits present at the last look
    DWORD dwLastTime = 0;            // GetMessageTime / GetMessagePos of the last message taken
    POINT ptLast{};
    // The last key-down taken from the queue with the character it makes, for TranslateMessage.
    UINT uLastKeyVk = 0;
    WCHAR chLastKey = 0;
    LASTCLICK lastClick;
    int nNextTimerId = 1;
    HWND hLastMouseWnd = nullptr;
};

// The calling thread's queue, made on first use.
MSGQUEUE& MsgCurrentQueue();
// A thread's queue, or null when that thread never used the window layer.
std::shared_ptr<MSGQUEUE> MsgQueueForThreadLocked(DWORD dwThreadId);
// The QS_* bits that describe what the queue holds now.
UINT MsgQueueBitsLocked(MSGQUEUE& q);
void MsgAddBitsLocked(MSGQUEUE& q, UINT wBits);

// Runs the hook chain of one kind on the calling thread; answers the first hook's result, or
// 0 when the chain is empty.
LRESULT MsgCallHooks(int idHook, int nCode, WPARAM wParam, LPARAM lParam);
bool MsgHasHooks(int idHook);

// Timers.
bool MsgMakeTimerLocked(MSGQUEUE& q, HWND hFilter, UINT uMin, UINT uMax, bool bRemove, MSG* pMsg);
ULONGLONG MsgNextTimerDueLocked(MSGQUEUE& q);
// The earliest due time later than ullNow (ULLONG_MAX for none): what a waiter sleeps until.
ULONGLONG MsgNextTimerAfterLocked(MSGQUEUE& q, ULONGLONG ullNow);
bool MsgTimerProcValidLocked(MSGQUEUE& q, HWND hWnd, UINT_PTR uId, LPARAM lProc);

// Input, taken in queue order: cooks the first waiting event and answers its message when it
// matches the filter. Sends WM_NCHITTEST, WM_MOUSEACTIVATE and WM_SETCURSOR on the way.
bool InputTake(MSGQUEUE& q, HWND hFilter, UINT uMin, UINT uMax, bool bRemove, MSG* pMsg);
// The keyboard state follows the input messages as they are taken.
void InputNoteTakenLocked(const MSG& msg);

// The presenter's pump (wndpump.cpp): runs it on the presenter's thread when one was asked
// for; answers whether one is waiting for this thread. Call without the lock.
void WndRunPresenterPump();
bool WndPresenterPumpAsked();
// The waits' round of the pump: what the desktop's events bring (and what the handlers they
// run post or invalidate) is news to the waiting caller, who looked at the queue before them,
// even when one of those handlers looked meanwhile (a look marks what it saw as seen).
void MsgRunPumpForWait(MSGQUEUE& q);
// A presenter shows the windows on a real screen.
bool WndHasPresenter();

// Filter helpers.
bool MsgMatchesFilterLocked(HWND hMsgWnd, UINT uMsg, HWND hFilter, UINT uMin, UINT uMax);

// Posts to a queue (no checks); wakes its thread.
void MsgPostLocked(MSGQUEUE& q, const MSG& msg);

// Remote windows: a WM_COPYDATA (the only message that crosses processes) to another process.
LRESULT IpcSendCopyData(HWND hRemote, HWND hFrom, const COPYDATASTRUCT* pcds, DWORD dwTimeoutMs, bool* pbOk);

// The keyboard layout (a US keyboard): the character a key makes with the given modifiers,
// 0 for none.
WCHAR InputCharForKey(UINT uVk, bool bShift, bool bCaps, bool bCtrl, bool bNumLock);
