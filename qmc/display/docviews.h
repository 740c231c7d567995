// docviews.h: what the page display keeps for a document number and gives back when the
// document goes.
#pragma once

#include "platform/win/wintypes.h"

// Frees the off-screen page picture and the box picture when they were made for the document of
// this number (the engine's release of a document calls it); nothing otherwise. The document's
// views go with their own release (DlgFreePreviewContext).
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
