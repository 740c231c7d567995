// viewcmds.h: making a document current for display and reformatting a view after its window
// was resized.
#pragma once

#include "platform/win/wintypes.h"

struct DOCSTATE;
struct VIEWSTATE;

// True when the current document holds no text and nothing marks it as in use: FALSE at once
// without a current text, in a special editing state (DOCSTATE::wEditState), with text selected
// (wSelection) or once changed (bModified); otherwise the engine's question whether the text
// holds only codes (EngDocIsBlank) decides.
[[nodiscard]] BOOL DspIsDocumentBlank();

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
// The format code a window goes back to from the web view when it keeps no internet settings.
inline constexpr WORD kDspPlainFileFormat = 6;
// Switches the web-page view of the current document window on or off, the wait cursor shown
// meanwhile. The cursor goes to the top and a full reformat is flagged. On: the window's
// internet settings (made when missing) keep its view mode, the document's web bit is set, the
// window's format code becomes kFileFormatWebView and its view mode 0. Off: the web bit is
// cleared, the format code and view mode come back from the settings (kDspPlainFileFormat and
// the default view without them) and the window's web state is reset. Then the style windows are
// told, the prefix list refreshed, the text committed, the page defaults reset, the boxes'
// caches released, the cursor returns and the window is laid out again. Nothing without a
// current document window.
void DspSetWebView(BOOL fOn);
