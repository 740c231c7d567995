// viewcmds.h: making a document current for display and reformatting a view after its window
// was resized.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;
struct VIEWSTATE;

// Makes the document current for display: when one of the open context entries holds it that
// entry is switched to first, then the document becomes the engine's current one with its font
// document (VwSetCurrentDocument, which queues notice 0x5000 when the fonts cannot be
// selected). Answers the document, or null when it cannot be made current.
DOCSTATE* DspMakeDocumentCurrent(DOCSTATE* hDoc);
// After the view's window changed size: with the view's document current and refreshes held,
// the page defaults are reset from the top of the document, a full reformat is flagged, the
// cursor returns to where it was and the formatter's line state is reset; the redraw word asks
// for the whole window (keeping its reposition bit), the hold is released, the window is
// invalidated without erasing and the previous document is current again. Nothing when the
// view's document cannot be made current.
void DspReformatAfterResize(VIEWSTATE* pView);
