// shadowcursor.h: the shadow cursor, a ghost insertion point drawn (by XOR) where a click would
// put the insertion point, following the mouse over the document window; it fades one second
// after it was last drawn (timer 7). Its commands ShadowCursorShow and ShadowCursorOptions.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Requests of VwShadowCursor.
inline constexpr int kVwShadowStart = 0;
inline constexpr int kVwShadowStop = 1;
inline constexpr int kVwShadowMove = 2;
inline constexpr int kVwShadowArm = 3;
inline constexpr int kVwShadowErase = 4;
inline constexpr int kVwShadowHide = 5;      // before a paint
inline constexpr int kVwShadowShow = 6;      // after a paint
inline constexpr int kVwShadowSuspend = 7;   // a drawing begins: the shadow is erased

// VWSHADOWSTATE::dwState.
inline constexpr DWORD kVwShadowWhere = 0x03;        // 0x01 works in text, 0x02 in white space
inline constexpr DWORD kVwShadowActive = 0x04;       // the mode runs (the mouse hook is in)
inline constexpr DWORD kVwShadowMayShow = 0x08;
inline constexpr DWORD kVwShadowSuppressed = 0x10;   // the mouse cursor's shape does not go with it
inline constexpr DWORD kVwShadowPaintHidden = 0x20;  // erased for a paint
inline constexpr DWORD kVwShadowOnSubdoc = 0x40;     // the pointer lies on a sub-document
inline constexpr DWORD kVwShadowBlink = 0x80;        // timer 7 fired

// The registry key and value of the on/off state.
inline constexpr char kVwShadowKey[] = "HKEY_CURRENT_USER\\Software\\Tavix\\Quillmark\\10\\Shadow Cursor";
inline constexpr char kVwShadowValue[] = "Shadow Cursor State";

struct VWSHADOWSTATE {
    DWORD dwState;             // kVwShadow* bits
    HWND hWnd;                 // the shadow window while the mode runs
    HHOOK hHook;               // the thread mouse hook, or null
    BYTE bDrawn;               // the shape bits drawn, 0 nothing drawn
    LONG xDrawn, yDrawn, cyDrawn;
    LONG xLast, yLast, cyLast; // the last position asked for
    LONG xCaret, yCaret;       // the insertion point noted at the start
    int cSuspend;
    DWORD dwOn;                // the on/off setting
    BOOL fSettingsChanged;     // the settings are to be saved
};
extern VWSHADOWSTATE g_vwShadow;

// A request for the window at (x, line top, height), pixels in the window.
void VwShadowCursor(HWND hWnd, LONG x, LONG y, LONG cy, int nRequest);
// A request at the last position asked for (the paint and drawing requests).
void VwShadowCursorRequest(int nRequest);
// Whether the mode runs.
[[nodiscard]] BOOL VwShadowCursorMode();
// Whether the insertion point is where it was when the mode started.
[[nodiscard]] BOOL VwShadowColumnUnchanged();
// Ends the mode, erasing what it drew.
void VwShadowCursorStop();
// Timer 7: the shadow fades.
void VwShadowCursorTimer();
// Takes the shadow cursor off for a while (ends the mode at the first) and puts it back.
void VwShadowCursorSuspend();
void VwShadowCursorResume();
// Raises the shadow cursor's hide count (VwShadowCursorSuspend), erasing it at the first hide
// when it shows; answers whether it was erased.
BOOL EdtShadowCursorHide();
// The mouse cursor's shape notice: flag 0x04 lets the shadow show beside the shape.
void VwShadowCursorShape(DWORD dwFlags);
// Puts the state back to its start (tests).
void VwShadowCursorReset();

// ShadowCursorShow (0x8536) and ShadowCursorOptions (0x854C).
int VwShadowCursorShowCommand(CQMToken* pToken);
int VwShadowCursorOptionsCommand(CQMToken* pToken);
