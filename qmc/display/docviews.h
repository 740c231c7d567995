// docviews.h: what the page display keeps for a document number and gives back when the
// document goes.
#pragma once

#include "platform/win/wintypes.h"

// Frees the off-screen drawing context and the display's view record when they belong to the
// document of this number; nothing otherwise.
void DspReleaseDocumentViews(BYTE bNumber);
