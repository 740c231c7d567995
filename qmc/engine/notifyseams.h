// notifyseams.h: the engine's notice that the current document window's document changed, and
// its refresh of the document's view, until the engine's window glue builds them.
#pragma once

// SEAM: records the call and answers 0 (no document record); the engine will raise the flags
// that ask for a full update for the current document window and run its refresh.
int EngNotifyDocumentChanged();

// SEAM: records the force flag; the engine will run the document's view refresh under its lock
// (redrawing when fForce), keeping the engine state byte it touches.
void EngRefreshView(int fForce, int nValue);
