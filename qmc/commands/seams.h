// seams.h: stand-ins for editing-layer state and routines whose own work is not built yet:
// the table-keys setting, the valid-character test, a running clipboard
// transfer.
#pragma once

#include "engine/selkinds.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// What the stand-ins answer from; tests set it.
struct EDTSEAMS {
    DWORD dwTableKeys;         // the table-keys setting; bit 0x01 cell keys outside tables
    BOOL fTransferRuns;        // a clipboard transfer is in progress
    // Code insertion (commands/insseams.h).
    BOOL fSwitch34D4;          // the switch bit of 0x34D4's state
    BOOL fAttrWriteRefused;    // the attribute writer's check refuses
    // Undo and redo (FmtUndoState).
    BOOL fUndoLocked;          // the engine's undo lock bit
    BOOL fUndoBlocked;         // one of the two records that block undo is open
    WORD wInputMode;           // the engine's input mode (CmdInputMode), 0 none
};
extern EDTSEAMS g_edtSeams;

// SEAM: the editing layer's undo state: the lock bit and whether one of
// the two records that block undo and redo is open (g_edtSeams). The editing layer will keep
// them with its undo levels.
[[nodiscard]] BOOL EdtUndoLocked();
[[nodiscard]] BOOL EdtUndoBlocked();

// SEAM: the switch bit of 0x34D4's state (g_edtSeams); the state of 0x34D4 will keep it.
[[nodiscard]] BOOL EdtCode34D4Switch();

// The two view visibility settings (0 and 1) of a document frame.
[[nodiscard]] BOOL CmdGetVisibilityState(HWND hFrame, int iSetting);
void CmdSetVisibilityState(HWND hFrame, int iSetting, BOOL fOn);

// SEAM: notes a code that the formatter interprets again for the line redraw; records the code
// word. The editing layer will keep it for the line's redraw.
void EdtNoteLineCode(WORD wCode);

// SEAM: the engine's input mode (0 none; 1 to 6 the modes that hold a window open while they
// run); answers g_edtSeams.wInputMode. CmdEndInputMode ends one level (the stand-in clears it)
// and records the call. The editing layer will keep the modes as they begin and end.
[[nodiscard]] WORD CmdInputMode();
void CmdEndInputMode();
