// ctseams.h: the editing layer's nesting counter of class 8 and the drop marker of a text drag
// that click and type and QuickFormat use, until the editing layer lands. Each records its call.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer and keep; tests set and read it.
struct EDTCTSEAMS {
    DWORD cNestClass8;         // the editing nesting counter of class 8
};
extern EDTCTSEAMS g_edtCtSeams;

// SEAM: raises and lowers the editing nesting counter of class 8.
void EdtNestClass8Raise();
void EdtNestClass8Lower();
// SEAM: goes to the drop marker of a text drag, and moves it to the cursor; each records.
void EdtGoToDropMarker();
void EdtUpdateDropMarker();
