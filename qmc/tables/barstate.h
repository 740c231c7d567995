// barstate.h: the upkeep of the bars' table state as the insertion point moves: the bar controls
// and the table formula bar are refreshed only when the table context of the insertion point
// changed (another table, cell, selection, or entering or leaving a table or floating cell).
#pragma once

#include "platform/win/wintypes.h"

// What the upkeep asks of the frame, filled at start-up (AppConnectSubsystems); an empty slot
// answers null, 0 or FALSE and does nothing. The current document window comes from the
// engine's slot (g_engHooks.pfnCurDocWnd).
struct TBLBARHOOKS {
    WORD (*pfnFirstFeatureBar)(HWND hWnd);  // the window's shown feature bar's id, 0 none
    // The formula bar's identity in the current window (its record; a new one when the bar
    // was built again), null when the window has none.
    const void* (*pfnFormulaBar)();
    void (*pfnRefreshStatusBox)(int nKind);     // DspRefreshStatusBox
    // The formula bar's window shows what its controller keeps (tables/ui/formulabar.h); nHow
    // is the refresh's mode (1: the edit's text was left as it was).
    void (*pfnShowFormulaBar)(int nHow);
};
extern TBLBARHOOKS g_tblBarHooks;

// The feature bar of the table formula bar.
inline constexpr WORD kTblFormulaBarId = 290;
// Flags given to the bar controls' update: the insertion point entered or left a table; always.
inline constexpr int kTblBarTableChanged = 0x04;
inline constexpr int kTblBarAlways = 0x08;
// Bits of the bar-state word.
inline constexpr BYTE kTblBarSkipFormula = 0x02;    // skip the next formula-bar refresh
inline constexpr BYTE kTblBarFormulaMoved = 0x10;   // the formula bar's window changed

// The table context as last seen, and the bar-state word.
struct TBLBARSTATE {
    BYTE bTableBits;        // in a table (0x01) and in a floating cell (0x40)
    BYTE bTextColumn;       // the current text column
    WORD wTable;            // the table packet
    WORD wRow, wColumn;
    WORD wSelection;        // the selection state word
    const void* pFormulaBar;
    BYTE bState;            // kTblBar* bits
};
extern TBLBARSTATE g_tblBarState;

// Whether the current document window shows the formula bar.
[[nodiscard]] BOOL TblFormulaBarShown();
// Refreshes the formula bar while it is the window's shown bar (unless the table tools' bar is
// open; a set kTblBarSkipFormula is cleared instead and the call ends there), then, when the
// table context changed since the last call, the document window and the bar controls (flag
// 0x04 when a table was entered or left, with 0x08). nHow goes to the formula bar's text
// refresh; 1 skips it. 0 without a current document window, else 1.
int TblUpdatePropertyBarState(int nHow);
