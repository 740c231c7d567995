// cmdseams.h: engine routines that the command frame calls and that later engine work builds:
// typing, view-update requests, the reveal-codes notices, sub-documents,
// document selection, the pending edit, update batches and the refresh hold.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;

// Tells the reveal-codes pane that a command ran.
void EngNoteCommandForCodes(WORD wNumber);
