// gotoseams.cpp: stand-ins for the box engine's part in the go-to commands (see gotoseams.h).
#include "boxes/gotoseams.h"

#include "boxes/seams.h"
#include "engine/seamlog.h"

BOXGOTOSEAMS g_boxGotoSeams;

// SEAM: see gotoseams.h.
void BoxHideSelectionHandles()
{
    EngSeamRecord("BoxHideSelectionHandles");
}

// SEAM: see gotoseams.h.
void BoxEditedObject(BOOL* pfEquation, std::string* pClassName)
{
    *pfEquation = g_boxGotoSeams.fEquation;
    *pClassName = g_boxGotoSeams.className;
}
