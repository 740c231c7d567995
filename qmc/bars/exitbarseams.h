// exitbarseams.h: what the toolbar library releases at the program's exit and rebuilds when the
// system colours change, until its own work is built.
#pragma once

// SEAM: deletes the toolbars' GDI objects and unregisters the pop-out button and pop-out
// window classes with their brush. Records its call.
void BarDeleteGdiObjects();
// SEAM: deletes the toolbars' drawing device context and its drawing object. Records its call.
void BarDeleteDrawDC();
