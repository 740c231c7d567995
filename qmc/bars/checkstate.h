// checkstate.h: the check and radio states of the commands that switch something: whether a
// command has such a state and what it is now, as menus and bar buttons show it.
#pragma once

#include "platform/win/wintypes.h"

#include <set>
#include <string>

class CQMToken;

// The answer's values. Readers test kBarCheckOn for on; kBarCheckHasState marks a command that
// has a state and kBarCheckRadio a radio item.
inline constexpr DWORD kBarCheckOn = 0x10000000;
inline constexpr DWORD kBarCheckHasState = 0x01000000;
inline constexpr DWORD kBarCheckRadio = 0x00100000;
inline constexpr DWORD kBarCheckOff = kBarCheckHasState;
inline constexpr DWORD kBarCheckRadioOn = kBarCheckOn | kBarCheckHasState | kBarCheckRadio;
inline constexpr DWORD kBarCheckRadioOff = kBarCheckHasState | kBarCheckRadio;
inline constexpr DWORD kBarCheckAvailableOnly = 0x00020000;   // HighlightRemove without a state
inline constexpr DWORD kBarCheckNoRule = 0xFFFFFFFF;          // listed, but no rule answers

// The program state the rules read, gathered once per question (BarReadCheckState) so that a
// test can put any state in front of the rules.
struct BARCHECKSTATE {
    BYTE bViewMode = 0;             // the active view's mode: 1 draft, 2 page
    BYTE bViewFlags = 0;            // the engine's view-flags byte (bit 0 tested)
    BOOL fTwoPagePanes = FALSE;     // the active window shows two pages side by side
    WORD wFullPageZoom = 0;         // non-zero while the active window is zoomed to the full page
    int nJustification = -1;        // 0 left, 1 full, 2 centre, 3 right, 4 all; -1 unknown
    WORD wAttributes = 0;           // the attributes at the cursor (with a selection: shared by all of it)
    WORD wUnderline = 0;            // the underline word (0x4800 tested)
    BOOL fAnyToolbarShown = FALSE;  // any of bar slots 0 to 9 has a window and is shown
    BOOL fPropertyBarShown = FALSE; // bar slot 10
    BOOL fAppBarVisible = FALSE;
    BOOL fToolTips = FALSE;
    BOOL fRulerShown = FALSE;       // documents are open and the active window's ruler is shown
    BOOL fRevealCodes = FALSE;
    int nProofMode = -1;            // the as-you-go proofing mode: 0 off, 1 spelling, 2 grammar
    BOOL fPrintPreview = FALSE;
    BYTE bTableTools = 0;           // the table tool flag bits (0x02 join, 0x04 split row, ...)
    BOOL fSelection = FALSE;
    BOOL fHighlightMode = FALSE;
    BOOL fHiddenTextShown = FALSE;  // the document shows its hidden text (the display byte's 0x02)
    BOOL fInTable = FALSE;          // the insertion point is in a table cell
    BOOL fAltTabMode = FALSE;       // the alternate tab mode: BackTab releases no margin
    HWND hActiveDocFrame = nullptr; // for the window-list commands: its title against the item
    int nDocumentKind = 0;          // the active window's document kind (1 a template, 2 a macro)
    std::set<WORD> on;              // the commands whose one named program state is set
};

// The state the rules read now, from the engine, the bar table and the active document window.
[[nodiscard]] BARCHECKSTATE BarReadCheckState();

// Whether wCommand is in the list of commands with a check state. The first question sorts the
// list (once); every question searches it.
[[nodiscard]] BOOL BarIsCheckableCommand(WORD wCommand);
// How many times the list was sorted (once at most).
[[nodiscard]] int BarCheckListSorts();
// The answer for wCommand over the state: 0 for a command outside the list, else its rule's.
[[nodiscard]] DWORD BarCommandCheckOf(WORD wCommand, const BARCHECKSTATE& state);
// The answer for the token's command over the program's state now.
[[nodiscard]] DWORD BarQueryCommandCheck(const CQMToken* pToken);
// The attribute bit of a font toggle command at the cursor (underline's own bit 0x4000); 0 for a
// command that is no font toggle.
[[nodiscard]] WORD BarFontToggleBit(WORD wCommand);
// The same for a command number.
[[nodiscard]] DWORD BarQueryCommandCheckNumber(WORD wCommand);
// The title that window-list item wCommand (0xFF00 and up) of the menu in force names: its text
// in the Window pop-up without the "&n " number before it. FALSE when there is no such item.
BOOL BarWindowListItemTitle(WORD wCommand, std::string* pstrTitle);
