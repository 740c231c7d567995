// docchange.h: the services of the current document that the editing commands call on every
// path: the change flush that starts a new undo step after a command has marked the document
// changed, and the size of the code at the cursor (the engine's, engine/codeat.h).
#pragma once

#include "engine/codeat.h"
#include "engine/engstate.h"
#include "platform/win/wintypes.h"

// Bits of ENGSTATE::bChangeUpdate that a flush sets when it opens a step.
inline constexpr BYTE kEngChangeUpdateFlushed = 0x03;

// Sets the pending-update bit. When no update is suspended, the document-changed flag is set
// and the change-group bit 0x10 is clear: sets bits 0x01 and 0x02 of the flush's update word,
// opens the next undo step (EdtOpenUndoStep), clears the flag and answers 1; else 0, the flag
// left as it was.
int VwFlushDocumentChanged();
