// boxitemseams.h: what editing a box's embedded object needs of the object layer, until its
// work lands: activating the box's object item and making one from the box's drawing.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-ins answer; tests set it.
struct OBJBOXITEMSEAMS {
    int nActivate;             // ObjActivateBoxItem's answer: non-zero when the item was activated
    int nCreate;               // ObjCreateBoxItemFromDrawing's answer: 1 when an item was made
};
extern OBJBOXITEMSEAMS g_objBoxItemSeams;

// SEAM: activates the embedded-object item of a box (ObjFindBoxObject's) with the verb and the
// flags; non-zero when it was activated for editing. Records the verb; answers
// g_objBoxItemSeams.nActivate. The object layer will run the item's verb in its container.
[[nodiscard]] int ObjActivateBoxItem(void* pItem, int nVerb, int nFlags);
// SEAM: makes the embedded-object item of box lBoxNumber of the window's document from the box's
// drawing (a box whose content is a drawing packet and that has no object packet); 1 when the
// item was made, after which ObjFindBoxObject(0) finds it. Records the box number; answers
// g_objBoxItemSeams.nCreate. The object layer will create the drawing program's object from the
// packet.
[[nodiscard]] int ObjCreateBoxItemFromDrawing(HWND hWnd, LONG lBoxNumber);
