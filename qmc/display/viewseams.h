// viewseams.h: what the display keeps of the engine document behind a framework document's
// view, until the display work lands.
#pragma once

#include "platform/win/wintypes.h"

class CDocument;

// SEAM: the display reads the modified byte of the engine document that the document's first view
// shows; until it lands the byte is the test's, for every document.
extern BYTE g_bDspSeamDocModified;
// The modified byte of the engine document behind the document's view; 0 without one.
BYTE DspDocModifiedBits(const CDocument* pDoc);
