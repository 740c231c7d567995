// ctseams.h: the editing layer's undo and command-mark services that click and type and
// QuickFormat use, until the editing layer lands. Each records its call.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer and keep; tests set and read it.
struct EDTCTSEAMS {
    LONG lTopStep;             // the number of the last undo step; 0 none
    WORD wCommandMark;         // the command the next undo step records; 0 none
    DWORD cNestClass8;         // the editing nesting counter of class 8
};
extern EDTCTSEAMS g_edtCtSeams;

// SEAM: the number of the last undo step (0 none); the undo list will answer it.
[[nodiscard]] LONG EdtUndoTopStepNumber();
// SEAM: undoes the last undo step; records its number and takes it off.
void EdtUndoTopStep();
// SEAM: marks the command the next undo step records (0 clears it); records the number.
void EdtSetCommandMark(WORD wCommand);
// SEAM: raises and lowers the editing nesting counter of class 8.
void EdtNestClass8Raise();
void EdtNestClass8Lower();
// SEAM: goes to the drop marker of a text drag, and moves it to the cursor; each records.
void EdtGoToDropMarker();
void EdtUpdateDropMarker();
