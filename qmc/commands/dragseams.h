// dragseams.h: the editing layer's drag-outline colour, as the selection highlighting reads it,
// until the drag modes are built.
#pragma once

#include "platform/win/wingdi.h"

// SEAM: the process-wide colour of the outline a drag draws over the text (black until set);
// the drag modes will keep it with their settings.
extern COLORREF g_edtDragOutlineColor;
