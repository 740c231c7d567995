// previewstep.h: opening a feature preview on the preview object.
#pragma once

#include "platform/win/wintypes.h"

struct EDTUNDOSTEP;

// Opens a feature preview with hOwner as the window that hears its pause timer and the opener's
// option bits (0x20 the property bar's lists and palettes, 0x120 its colour buttons, 0 the
// document window and the ruler). Null with nothing done without a current document or with the
// enabling display setting off. Otherwise: the opening status notice, the flags cleared to the
// options with 0x02 (0x80 too with a current graphics box, which keeps the preview from
// reverting anything), no applied choice, the caret and the box handles hidden, the selection
// word's low 12 bits kept, the newest undo step as the undo mark, the document marked changed
// (outside a box context) so that the first previewed edit opens its own undo step, and the pause
// timer started. Answers the preview's undo mark, which EngUndoBackTo takes the document back to.
EDTUNDOSTEP* EngUndoBegin(HWND hOwner, DWORD dwOptions);
// The preview object's undo mark: what the font lists and their mouse hook take the document
// back to.
[[nodiscard]] EDTUNDOSTEP* EngPreviewUndoMark();
