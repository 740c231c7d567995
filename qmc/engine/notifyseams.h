// notifyseams.h: the engine's notice that the current document window's document changed, until
// the engine's window glue builds it.
#pragma once

// SEAM: records the call and answers 0 (no document record); the engine will raise the flags
// that ask for a full update for the current document window and run its refresh.
int EngNotifyDocumentChanged();
