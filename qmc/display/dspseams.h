// dspseams.h: display services the command frame calls, built by the display work: the
// display update driver (driver/update.h), which serves the redraw request kept in
// ENGSTATE::redraw, and the page drawer it calls. The
// pending-error stack (driver/errstack.h) and the mode-flag routines (lines/typingpage.h) come
// in with it for the frame's callers.
#pragma once

#include "display/driver/drawpages.h"
#include "display/driver/errstack.h"
#include "display/driver/update.h"
#include "display/lines/scrollcursor.h"
#include "display/lines/typingpage.h"
#include "engine/engstate.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

#include <cstddef>

// The scroll hold: non-zero from the start of a scroll until it ends.
extern WORD g_wDspScrollHold;

// SEAM: resets the page defaults of the current document for a new layout with the option;
// records it.
void DspResetPageDefaults(int nOption);
// SEAM: takes a display record's data (kind 1 of EngDispatchByKind); records its length and
// answers 0. The display's work will store the data in its record lists.
int DspTakeRecordData(const BYTE* pData, DWORD cbData);


// SEAM: restores the display's state of the sub-document just left (its saved view position),
// unless the settings forbid it or the display keeps none. Records its call.
void DspSubDocStateRestore();
