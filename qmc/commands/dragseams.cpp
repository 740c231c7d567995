// dragseams.cpp: stand-in of the drag-outline colour.
#include "commands/dragseams.h"

// SEAM: see dragseams.h.
COLORREF g_edtDragOutlineColor = RGB(0, 0, 0);
