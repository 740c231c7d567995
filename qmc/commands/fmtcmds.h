// fmtcmds.h: the formatter's shared command handlers and state functions: the availability of
// Undo and Redo and command 0x00C4's code.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

inline constexpr WORD kCmdInsertCode1E = 0x00C4;

// State function of Undo and Redo: 1 (not available) while the undo lock is set or nothing has
// happened in the document (no sub-document kind, no editing state, no selection, no change);
// otherwise 0 when at least as many steps exist as parameter 0 asks (1 without it) - undo steps
// for Undo, redo steps for any other command - and no record that blocks undo is open, else 1.
[[nodiscard]] int FmtUndoState(CQMToken* pToken);
// Handler of command 0x00C4: inserts code 0xD4/0x1E whose data is parameter 0's two bytes (low
// first) and parameter 1's byte. kTokBadParam when either parameter is missing; else the
// insertion's answer.
int FmtInsertCode1E(CQMToken* pToken);
// The code buffer that codes are moved into.
inline constexpr UINT kFmtCodeBufferSize = 6144;
extern BYTE g_abFmtCodeBuffer[kFmtCodeBufferSize];
inline constexpr BYTE kFmtMovedStyleCode = 0x20;   // *pbFlags: a style code (group 0xDD) was moved
// Moves whole codes from after the cursor to the end of the code buffer (*pcbLength bytes in use
// on entry, the new length on return), deleting each from the text, until the next code would
// not fit, a skip code or code 0x3CD4 follows, or the text ends. Sets kFmtMovedStyleCode in
// *pbFlags for a style code. Answers the codes moved.
int FmtMoveCodesToBuffer(UINT* pcbLength, BYTE* pbFlags);

// The tab-set dialog's controls.
enum : int {
    kTabDlgRelative = 29,      // radio: positions from the left margin
    kTabDlgAbsolute = 30,      // radio: positions from the page's edge
    kTabDlgPosition = 31,      // edit: the first tab's position, document units
    kTabDlgRepeat = 32,        // edit: the repeat distance, document units
    kTabDlgType = 33,          // combo box: the tab's kind
};
inline constexpr LONG kTabDlgRepeatDefault = 600;
// What the tab-set dialog starts from.
struct FMTTABSETDATA {
    BOOL fRelative;            // positions from the margin (radio 29), else from the edge (30)
    LONG lPosition;            // document units
    LONG lRepeat;              // document units; 0 for the default of 600
    BYTE bType;                // the tab kind selected, one of kFmtTabTypes
};
// The tab kinds in the order the combo box lists them, and the texts that name them.
inline constexpr BYTE kFmtTabTypes[8] = {135, 133, 136, 134, 139, 137, 140, 138};
inline constexpr UINT kFmtTabTypeTexts[8] = {5381, 5383, 5382, 4617, 4620, 4618, 4621, 4619};
// Fills the tab-set dialog: the radio of the positions' origin, the position and repeat measures
// (the repeat 600 when none is given), and the combo box's eight kinds, each with its kind as its
// item data, the given one selected. Answers 1; 0 when a kind's text cannot be loaded.
int FmtTabSetDialogInit(HWND hDlg, const FMTTABSETDATA& data);
