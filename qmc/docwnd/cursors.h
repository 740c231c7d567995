// cursors.h: the mouse cursor service. Every part of the program shows a cursor shape by a
// small kind number through VwSetMouseCursor: kinds 0 to 35 are shapes of a fixed table, 36 to 48
// operations on the current cursor (hide, system cursor, save and restore, drag copy or move,
// class cursor, queries, refresh). The shadow cursor is told which shape shows.
#pragma once

#include "platform/win/wintypes.h"

// Kinds (the shapes 0 to 35 are named where callers use them).
enum : int {
    kVwCursorArrow = 0,
    kVwCursorObjectArrow = 1,
    kVwCursorRefused = 2,
    kVwCursorRowSelect = 4,
    kVwCursorOrdinary = 5,
    kVwCursorColumnSelect = 14,
    kVwCursorQuickFormat = 18,
    kVwCursorQuickFormatAlt = 19,
    kVwCursorTableKinds = 36,     // kinds below this come from the table
    kVwCursorHide = 36,
    kVwCursorStock = 37,          // the system cursor whose identifier is the argument
    kVwCursorSaveNoDrop = 38,
    kVwCursorRestoreSaved = 39,
    kVwCursorShowCurrent = 40,
    kVwCursorDragCopyMove = 41,
    kVwCursorClass = 42,          // the class cursor of the window given
    kVwCursorHandle = 43,         // the cursor handle given
    kVwCursorSavedQuery = 44,
    kVwCursorSelArrowQuery = 45,
    kVwCursorIsKind = 46,
    kVwCursorIsSystem = 47,
    kVwCursorReset = 48,          // re-post a mouse move so the window under it sets its shape
};

// One shape of the table: the handle (0 not loaded yet, kVwSystemCursor loaded by identifier on
// every use), the identifier and the shadow cursor's flags.
struct VWCURSORREC {
    HCURSOR hCursor;
    DWORD dwId;
    DWORD dwFlags;
};
inline const HCURSOR kVwSystemCursor = reinterpret_cast<HCURSOR>(~static_cast<UINT_PTR>(0));
inline constexpr int kVwCursorShapes = 36;

// The cursor module's state, with the shadow cursor's and click-and-type words it reads.
struct VWCURSORSTATE {
    VWCURSORREC table[kVwCursorShapes];
    HCURSOR hCurrent;          // the cursor last set
    HCURSOR hSaved;            // saved by kind 38, 0 when none
    HCURSOR hDragCopy;         // resource 103, cached
    HCURSOR hDragMove;         // resource 102, cached
    VWCURSORREC noDrop;        // resource 101
    BYTE bShadowMode;          // shadow cursor mode bits: 0x01 click and type, 0x02 white space
    BYTE bShadowState;         // shadow cursor state: 0x40 hidden variant
    BOOL fShadowSuspended;
    DWORD dwClickTypeState;    // click-and-type state: 0x1000 no shape notices
    BOOL fOleDragFromDoc;      // an OLE drag started from a document window runs
    BOOL fTextDrag;            // a text drag runs
    DWORD dwShapeFlags;        // the flags of the last shape notice
    UINT cShapeNotices;        // shape notices given
};
extern VWCURSORSTATE g_vwCursor;

// Sets the table and the module state back to their start (every shape not loaded yet).
void VwResetCursors();
// Shows or queries the cursor of a kind (see the kinds above); the argument is a system
// cursor identifier, a window, a cursor handle or a pointer to a key-state word by kind.
// Answers the previous cursor for the shapes and the operations, the saved cursor for kind 44,
// 1 or 0 for the queries, and 0 for kind 48 and unknown kinds.
ULONG_PTR VwSetMouseCursor(int nKind, ULONG_PTR uArg = 0);
// The same with a system cursor name (IDC_*).
inline ULONG_PTR VwSetMouseCursor(int nKind, LPCSTR pszSystemCursor)
{
    return VwSetMouseCursor(nKind, reinterpret_cast<ULONG_PTR>(pszSystemCursor));
}
