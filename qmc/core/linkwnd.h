// linkwnd.h: the link window's procedure: busy states, errors, prefix packets, file operations
// run as recordable commands, macro requests and the help assistant's questions from the
// shared libraries. The records the libraries pass in lParam are laid out below (in-process,
// native pointers).
#pragma once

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

// The help assistant's request (the registered message, wParam its code).
enum : WPARAM {
    kHelpContext = 0x1002,
    kHelpSpecialWindow = 0x100F,
    kHelpLocate = 0x1014,
    kHelpFileName = 0x1025,
    kHelpCurDocWindow = 0x1040,
};
// cbSize is the requester's size of the record: a reader that checks it reads only the fields
// that lie wholly inside it (the document window's point query does).
struct LINKHELPREQ {
    DWORD cbSize;           // the size the requester filled in, this field included
    DWORD dwKind;           // the request's kind: 1, 2 and 8 are the system's controls
    BYTE bFlags;            // 0x02 macro help; 0x10 set with a context
    BOOL fExtraHelp;        // one of the extra-help kinds
    DWORD dwCommand;        // 0x1002: the command number
    DWORD dwContext;        // 0x1002: the context found (the answer)
    DWORD dwRequestFlags;   // 0x100F: bit 0x4000; 0x1002 to a document window: 0x100000 and 0x8000
    DWORD dwRecordContext;  // 0x1002 to a document window: a context the requester already has
    POINT ptScreen;         // 0x1002 to a document window: the screen point asked about
    UINT uElement;          // 0x1014: the element id
    HWND hWndElement;       // 0x1014: its window
    RECT rcElement;         // 0x1014: its screen rectangle
    char szHelpFile[300];   // 0x1025: the help file and its topic
    char szTopic[100];      // 0x1002 to the main frame: the topic found (at most 99 characters)
};
// The element ids are those of core/elements.h: 410 the main window, 413 the caret position.
inline constexpr UINT kHelpElementCaret = 413;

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
