// ctxchange.h: what follows a change of editing context: the bars switched to the new kind and
// the assistant told the document's class, the kind and the style at the cursor.
#pragma once

#include "platform/win/wintypes.h"

// The SGML command sent when an SGML document is current without the SGML editing.
inline constexpr WORD kCmdSgmlEnter = 0x851F;
// The prefix packet that holds a document's class for the assistant, and the classes.
inline constexpr BYTE kAppPacketDocClass = 86;
enum : int {
    kAppDocClassWeb = 19,
    kAppDocClassLetter = 48,      // the packet's first word 1
    kAppDocClassMemo = 49,        // 2
    kAppDocClassReport = 50,      // 4
    kAppDocClassOther = 52,
    kAppKindFloatingCell = 51,    // kind 2 reported in a floating cell
};
inline constexpr WORD kAppKindNone = 19;   // reported as 0
inline constexpr WORD kAppKindTableText = 2;
inline constexpr int kAppNoticeContext = 5;
inline constexpr int kAppReportStyle = 2;
inline constexpr int kAppReportGraphic = 3;

// The bar kind before any switch: the first context change after start-up switches the bars.
inline constexpr WORD kAppBarKindNone = 0xFFFF;
// What the context change remembers between runs.
struct APPCONTEXTSTATE {
    WORD wBarKind;            // the kind the bars were last switched to (kAppBarKindNone: none)
    DWORD dwSlot;             // the document slot they were switched for
    int nDocClass;            // the class last told to the assistant
    WORD wStyle;              // the style last reported
    HWND hWndReported;        // the window last reported
    DWORD dwContextNumber;    // the context number stored at the end of the last run
    BOOL fForceReport;        // the next kind is reported whatever it is
    BOOL fBarRefreshPending;  // the command bars' states are refreshed at the end
};
extern APPCONTEXTSTATE g_appContext;

// The idle job after a change of editing context (also run by the commands that change it).
void AppContextChanged();
