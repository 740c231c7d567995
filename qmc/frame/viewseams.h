// viewseams.h: the modified byte of the engine document behind a framework document or a
// document window, which the close of a window reads to decide whether to ask about changes.
#pragma once

#include "platform/win/wintypes.h"

class CDocument;

// The modified byte (DOCSTATE::bModified) of the engine document shown by the document's first
// view; 0 when the document has no view or the view shows no engine document.
[[nodiscard]] BYTE DspDocModifiedBits(CDocument* pDoc);
// The close flags of the document shown in document window hWnd (its frame or any window that
// leads to the frame's record): the engine document's modified byte, read from the current state
// when the document is the current one and from its home record otherwise. 0 for a window without
// a record or a view.
[[nodiscard]] BYTE DspDocCloseFlags(HWND hWnd);
