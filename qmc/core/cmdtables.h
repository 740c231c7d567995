// cmdtables.h: the records of the command tables (range table, product commands, the seven
// extended tables, dialog launchers, system-variable queries) and read access to them.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TOKENPARAM;
struct HWND__;

// A command handler: runs the command the token carries and answers a result code (0 done,
// -93 not handled here, -94 refused, -95 bad parameter, -96 failure, or an error code).
using TOKHANDLER = int (*)(CQMToken* pToken);
// A parameter validator: 0 when the token's parameters are acceptable, else the 1-based index
// of the first one that is not. Changes nothing and reports nothing.
using TOKVALIDATOR = int (*)(CQMToken* pToken);
// A dialog launcher, shaped as a dialog procedure (window, message, command number, value).
using DLGLAUNCHER = int (*)(HWND__* hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam);
// The value function of a system-variable query: answers a new counted cell array (or null)
// and writes its cell count through pnCount; the caller frees the array.
using TOKENVFUNC = TOKENPARAM* (*)(WORD wNumber, TOKENPARAM* pArgs, int nArgs, int* pnCount);

// One record of the range table: the numbers up to wLast (from the previous record's last + 1)
// have dispatch type dwType.
struct TOKRANGE {
    WORD wLast;
    WORD wZero;
    DWORD dwType;
};
static_assert(sizeof(TOKRANGE) == 8);

// Product-command flags A: the execution flags the product-command executor reads.
enum : DWORD {
    kCmdAUpdateClass = 0x000F,      // display-update class stored before the handler
    kCmdAQuiet = 0x0020,            // quiet command: painting skips work while it runs
    kCmdAFinishEdit = 0x0040,       // bring the edit state up to date first
    kCmdARefreshAtCursor = 0x0080,  // refresh the formatting at the cursor afterwards
    kCmdATableGroup = 0x0F00,       // table-editing group (0 none)
    kCmdAOutermost = 0x1000,        // runs on the outermost document
    kCmdARepeatUpdate = 0x2000,     // re-run the repeated-update chain afterwards
    kCmdAMayDeferFont = 0x8000,     // may defer the current-font display refresh
    kCmdAKeepsFontDeferral = 0x10000,
};

// Extended-table flags A bits with a fixed meaning outside the availability tests.
enum : DWORD {
    kXCmdANeverRecorded = 0x4,          // the recorder never records the command
    kXCmdAStateTest = 0x80000000,       // availability also asks the per-command state test
};

// The record of one product command (numbers 0x0000-0x047D).
struct CMDENTRY {
    TOKHANDLER pfnHandler;      // null: nothing runs
    DWORD dwFlagsA;             // execution flags (kCmdA*)
    DWORD dwFlagsB;             // availability mask
    TOKVALIDATOR pfnValidator;  // null: every parameter list passes
    DWORD dwOwn;                // this program's own bits (kCmdOwn*), beside the two flag words
};

// Bits of CMDENTRY::dwOwn. Kept apart from flags A, whose low bits are the display-update class.
enum : DWORD {
    kCmdOwnNeverRecorded = 0x1,  // the recorder never records the command
};

// The record of one command of the seven extended tables.
struct XCMDENTRY {
    TOKHANDLER pfnHandler;      // never null
    DWORD dwFlagsA;
    DWORD dwFlagsB;
};

// The record of one dialog command's launcher (index number - 0x8000).
struct DLGLAUNCH {
    WORD wKind;                 // dialog template number; 0 when the dialog has none
    WORD wZero;
    DLGLAUNCHER pfnLauncher;
};

// The record of one system-variable query (index number & 0x3FFF).
struct ENVENTRY {
    TOKENVFUNC pfnValue;        // null: the query answers nothing
    DWORD dwFlagsA;             // bit 0x40 refresh first; the selection-mode group bits
    DWORD dwFlagsB;             // bit 0x1 needs a document; state bits as product flags B
};

// One of the seven extended tables.
struct XCMDTABLE {
    DWORD dwType;               // its dispatch type
    WORD wFirst;                // its first number
    WORD cRecords;
    const XCMDENTRY* pRecords;
};

inline constexpr int kTokRangeCount = 19;
inline constexpr int kCmdEntryCount = 1150;
inline constexpr int kXCmdTableCount = 7;
inline constexpr int kDlgLaunchCount = 192;
inline constexpr int kEnvEntryCount = 600;

// The constant tables. Nothing changes them at run time.
extern const TOKRANGE g_tokRanges[kTokRangeCount];
extern const CMDENTRY g_cmdEntries[kCmdEntryCount];
extern const XCMDTABLE g_xcmdTables[kXCmdTableCount];
extern const DLGLAUNCH g_dlgLaunch[kDlgLaunchCount];
extern const ENVENTRY g_envEntries[kEnvEntryCount];

// The extended table of a dispatch type, or null for a type without one.
[[nodiscard]] const XCMDTABLE* TokExtTableOfType(DWORD dwType);
// The record of a number: null when the number is not in that table's range.
[[nodiscard]] const CMDENTRY* TokProductEntry(WORD wNumber);
[[nodiscard]] const XCMDENTRY* TokExtEntry(WORD wNumber);
// The record of a number in the extended table of the given type: null for a type without a
// table, and for a number outside that table (the lookup never leaves the table).
[[nodiscard]] const XCMDENTRY* TokExtEntryOfType(WORD wNumber, DWORD dwType);
[[nodiscard]] const DLGLAUNCH* TokDialogLaunch(WORD wNumber);
[[nodiscard]] const ENVENTRY* TokEnvEntry(WORD wNumber);
// Whether the recorder leaves the command out (product commands by their own bit, extended
// commands by flags A bit 0x4); 0 for numbers without a record.
[[nodiscard]] BOOL TokIsNeverRecorded(WORD wNumber);
