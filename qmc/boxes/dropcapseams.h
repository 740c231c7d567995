// dropcapseams.h: the redraw kind the window layer's drop-cap commands give the box being edited,
// until the box engine keeps redraw kinds with its edited boxes.
#pragma once

// SEAM: gives the box being edited the redraw kind; records the kind. The box engine will keep
// the kind with the edited box and redraw it by that kind.
void BoxSetEditedRedrawKind(int nKind);
