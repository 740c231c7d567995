// viewdefaults.h: the box engine's default bodies of the view operations, which the template
// table holds: the transform push and pop, the caret counters, the origin, pen and colour stores,
// turning, and the defaults that forward to another slot of the current view.
#pragma once

struct VIEWOPS;

// Writes the box engine's template bodies into their slots (0, 1, 7, 8, 14 to 16, 18 to 20, 22
// to 24, 30, 35, 41, 44, 59, 63, 66, 68, 76, 77); the other slots are left as they are.
void BoxFillTemplateOps(VIEWOPS* pOps);
