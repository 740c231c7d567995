// previewstep.h: opening a live-preview step: the undo mark a preview is taken back to.
#pragma once

#include "platform/win/wintypes.h"

struct EDTUNDOSTEP;

// Opens a live-preview step with hOwner as the preview's owner window and the opener's option
// bits: the preview object shows a preview, and the answer is the step's undo mark (the top step
// of the undo list now, kEdtUndoMarkShown set), which EngUndoBackTo takes the document back to.
// Null without a current document; the mark stays valid until the next step is opened.
EDTUNDOSTEP* EngUndoBegin(HWND hOwner, DWORD dwOptions);
// The undo mark of the preview opened last (its flags 0 before any): what the font lists and
// their mouse hook take the document back to.
[[nodiscard]] EDTUNDOSTEP* EngPreviewUndoMark();
