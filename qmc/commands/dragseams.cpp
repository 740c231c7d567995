// dragseams.cpp: stand-ins of the editing layer's drag state: the drag-outline colour and the
// record drag and drop reads (see dragseams.h).
#include "commands/dragseams.h"

// SEAM: see dragseams.h.
COLORREF g_edtDragOutlineColor = RGB(0, 0, 0);

// SEAM: see dragseams.h.
EDTDRAGSEAMS g_edtDragSeams{0, {0, 0}, 0, 64};

COLORREF EdtDragOutlineColor()
{
    return g_edtDragOutlineColor;
}
