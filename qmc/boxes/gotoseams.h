// gotoseams.h: the box engine's part in the go-to commands that step through the boxes, until
// the box engine keeps its records and its editing state.
#pragma once

#include "platform/win/wintypes.h"

#include <string>

// What the stand-ins answer; tests set it as they step through boxes.
struct BOXGOTOSEAMS {
    BOOL fEquation;            // the edited box's embedded object has its equation flag
    std::string className;     // the class name of that object; empty when it has none
};
extern BOXGOTOSEAMS g_boxGotoSeams;

// SEAM: hides the selection handles of the box being edited; records the call.
void BoxHideSelectionHandles();
// SEAM: the edited box's embedded object: its equation flag and class name (g_boxGotoSeams).
void BoxEditedObject(BOOL* pfEquation, std::string* pClassName);
// The walk's own services (the shown number, opening a box by it, ending the edit) are the edit
// cycle's: boxes/edit/boxroutines.h.
