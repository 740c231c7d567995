// docchange.h: the document-changed notification that the engine flushes before it stamps an
// edit with the current undo step.
#pragma once

#include "platform/win/wintypes.h"

// What the stand-in answers; tests set it.
struct VWCHANGESEAMS {
    int iFlushAnswer;          // VwFlushDocumentChanged's answer
};
extern VWCHANGESEAMS g_vwChangeSeams;

// SEAM: sends the document-changed notification when it is pending and opens the next undo
// step; 1 when a new change group was opened, else 0. The full routine reads the
// document-changed flag, the update-suspension word and the change-group bit. The stand-in
// records its call and answers g_vwChangeSeams.iFlushAnswer.
int VwFlushDocumentChanged();
