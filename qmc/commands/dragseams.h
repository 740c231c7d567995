// dragseams.h: the editing layer's drag state that the selection highlighting, drag and drop and
// the two-page view read, until the drag modes, the clipboard commands and the sub-document
// editing state land: the drag-outline colour, the transfer word of a text drag, the view's two
// drag fields, the substructure flag and the marker of the graphics box being edited.
#pragma once

#include "platform/win/wingdi.h"
#include "platform/win/wintypes.h"

// SEAM: the process-wide colour of the outline a drag draws over the text (black until set);
// the drag modes will keep it with their settings.
extern COLORREF g_edtDragOutlineColor;
// The colour of that outline (g_edtDragOutlineColor).
[[nodiscard]] COLORREF EdtDragOutlineColor();

// SEAM: the state itself; the editing layer will keep it with its drag and sub-document work.
struct EDTDRAGSEAMS {
    WORD wTransfer;            // the transfer word: 21 (DragAndDrop) while a drag runs
    LONG alDragField[2];       // the view's two drag fields
    BYTE bSubstructFlags;      // 0x02: a substructure with its own page is edited
    BYTE hEditedBoxMark;       // the anchor marker of the graphics box being edited (64 none)
};
extern EDTDRAGSEAMS g_edtDragSeams;
inline constexpr BYTE kEdtSubstructOwnPage = 0x02;
