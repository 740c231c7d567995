// dragseams.h: the editing layer's state that drag and drop and the two-page view read, until
// the clipboard commands and the sub-document editing state land: the transfer word of a text
// drag, the view's two drag fields, the substructure flag and kind being edited, and the marker
// of the graphics box being edited.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the state itself; the editing layer will keep it with its drag and sub-document work.
struct EDTDRAGSEAMS {
    WORD wTransfer;            // the transfer word: 21 (DragAndDrop) while a drag runs
    BOOL fTransferFlag;        // set after a text drag ends (ObjSetTransferFlag)
    LONG alDragField[2];       // the view's two drag fields
    BYTE bSubstructFlags;      // 0x02: a substructure with its own page is edited
    BYTE hEditedBoxMark;       // the anchor marker of the graphics box being edited (64 none)
};
extern EDTDRAGSEAMS g_edtDragSeams;
inline constexpr BYTE kEdtSubstructOwnPage = 0x02;
