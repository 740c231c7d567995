// linkhelpreq.h: the help assistant's request to the link window and to a document window
// (the registered message, its codes and the record lParam points to), laid out as the
// libraries pass it (in-process, native pointers).
#pragma once

#include "platform/win/wintypes.h"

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
