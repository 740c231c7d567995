// docviews.h: what the page display keeps for a document number and gives back when the
// document goes.
#pragma once

#include "platform/win/wintypes.h"

// Frees the off-screen drawing context and the display's view record when they belong to the
// document of this number; nothing otherwise.
void DspReleaseDocumentViews(BYTE bNumber);

// The drag state the range deletion looks at: a drag is pending and its off-screen drawing is
// held. Tests set it.
struct DSPDRAGSTATE {
    BOOL fDragPending;
    BOOL fOffscreenHeld;
};
extern DSPDRAGSTATE g_dspDrag;
// DspReleaseOffscreenDC, which frees the off-screen picture a drag holds, is in
// display/screen/pagepicture.h.
