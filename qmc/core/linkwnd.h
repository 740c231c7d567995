// linkwnd.h: the link window's procedure: busy states, errors, prefix packets, file operations
// run as recordable commands, macro requests and the help assistant's questions from the
// shared libraries. The records the libraries pass in lParam are laid out below and, for the
// help assistant, in core/linkhelpreq.h (in-process, native pointers).
#pragma once

#include "core/linkhelpreq.h"
#include "platform/win/wintypes.h"

// The libraries' messages.
enum : UINT {
    kLinkBusy = 0x402,
    kLinkError = 0x403,
    kLinkPacketAdded = 0x408,
    kLinkPacketRemoved = 0x409,
    kLinkFileRequest = 0x40A,
    kLinkMacroRequest = 0x40B,
    kLinkMacroLayer = 0x40C,
    kLinkPlayMacro = 0x410,
    kLinkMacroQuery = 0x414,
    kLinkPromptText = 0x415,
    kLinkAlloc = 0x419,
    kLinkFree = 0x41A,
    kLinkMacroQuery2 = 0x41B,
    kLinkMacroAnswer = 0x41D,   // posted to the asker of 0x414 and 0x41B with the result
    kLinkResetKeyboard = 0x101A,
    kLinkMacroWindow = 0x1037,
};

// 0x402: a busy notice.
enum : WORD {
    kLinkBusyGlobal = 0x01,
    kLinkBusyWait = 0x02,
    kLinkBusyBegin = 0x04,
    kLinkBusyEnd = 0x08,
};
struct LINKBUSY {
    WORD wFlags;
};

// 0x403: an error of a library. Numbers from 0x8000 are the libraries' texts (module 0xFFFB).
struct LINKERROR {
    DWORD dwNumber;
    DWORD dwFlags;          // flags & 0x0F not 0: not the program's to report
    const LPCSTR* ppszArgs; // texts for "%1" and on, or null
    int cArgs;
    int nClass;             // the error kind, the report's class
    BOOL fShowNow;          // shown at once
    WORD wResult;           // cleared when taken
};
inline constexpr DWORD kLinkErrorFirst = 0x8000;
inline constexpr DWORD kLinkErrorFlagsMask = 0x0F;
inline constexpr int kIdsLibraryMessage = 2805;

// 0x40A: a file request (wParam its kind). For 16 lParam is the format itself.
struct LINKFILEREQ {
    LPCSTR pszText;         // the file (or source) name
    LPCSTR pszText2;        // the target of a copy or move
    WORD wValue;            // the request's value; the attribute bits for kind 5
};
enum : WPARAM {
    kFileReqDelete = 1,
    kFileReqCopy = 2,
    kFileReqMove = 3,
    kFileReqPrint = 4,
    kFileReqAttributes = 5,
    kFileReqMakeDir = 6,
    kFileReqRemoveDir = 7,
    kFileReqChangeDir = 8,
    kFileReqDefaultFormat = 16,
};

// 0x40B: an external macro request and where its result block goes (a private-heap copy the
// requester frees), or null.
struct LINKMACROREQ {
    const void* pRequest;
    BYTE** ppResult;
    DWORD* pcbResult;
};

// The link window's procedure. While start-up or the exit runs, only the help message is
// looked at; anything not handled goes to the class's own procedure.
LRESULT CALLBACK AppLinkWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// A file command tells the library's request what it did.
void AppSetFileRequestResult(WORD wResult);
// Whether the application is modal: one of its modal dialogs runs (the dialogs' modal depth) or
// the link window holds a busy notice of the libraries (kLinkBusyGlobal begun and not ended).
[[nodiscard]] BOOL AppModalFlag();
// Whether the link window holds a wait notice of the libraries (kLinkBusyWait begun and not
// ended).
[[nodiscard]] BOOL AppLinkHoldFlag();
// Frees every block of 0x419 still out, and forgets the link window's state (tests, exit).
void AppResetLinkWindow();
