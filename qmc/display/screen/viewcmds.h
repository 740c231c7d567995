// viewcmds.h: making a document current for display and reformatting a view after its window
// was resized.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct DOCSTATE;
struct QMFNAME;
struct VIEWSTATE;
struct WFILE;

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

// The load flag that makes a loaded file the document's own text.
inline constexpr DWORD kDspLoadOwnText = 0x200000;
// Loads the open file into the current document for display: the blank-document query is asked
// afresh (FmtQueryBlankDocument with 0), the file is loaded with kDspLoadOwnText and formatted
// (FmtLoadFileIntoDocument: 1 when it failed), and the redraw word asks for the whole window with the insertion point
// brought into view (0x84). Answers the load's result.
int DspOpenForDisplay(WFILE* pFile);
// As DspOpenForDisplay into a new engine document: the document is created and made current
// (with its fonts) and given a window of its own (g_pfnVwOpenDocumentWindow), then pName becomes its file name in its holder (the holder's previous name is
// freed). The routine owns pName: when no document can be created it frees pName, changes
// nothing else and answers 1 (notice 1 or 0x5000 queued by the creation).
int DspOpenNewForDisplay(WFILE* pFile, QMFNAME* pName);
// Command 0x00F1, sent after a document window's engine state was released: while a
// sub-structure is edited (ENGSTATE::bSubstructEdit) it sends SubstructureExit with this
// token's own cells and answers its result; otherwise the current engine document is released
// (none is current afterwards) and the proofing state forgets the document (PrfClearAdapterMade,
// PrfClearWordSkipped); answers 0.
int DspLeaveSubstructure(CQMToken* pToken);
