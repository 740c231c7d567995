// markgoto.h: moving the formatted cursor to a position marker, marking a marker for
// re-selection, and the switch to the text a marker lies in.
#pragma once

#include "engine/engstate.h"
#include "engine/markers.h"
#include "platform/win/wintypes.h"

// Moves the cursor code by code to marker h, switching to the marker's text first when it is
// not current (or, with flag 0x08, re-selecting it) and giving up when that fails. A second
// end or top met on the way stops the move there and sets the marker to the place reached; a
// marker inside a code is set to the nearer edge of that code, where the cursor stops. Nothing
// for a handle that is not in use.
void EngMarkGoto(BYTE h);
// Sets flag 0x08 of marker h and answers its slot; null (nothing set) when h is not in use.
ENGMARK* EngMarkSetFlag8(BYTE h);
// The document of the current family whose text has id wTextId: the family's own document for
// 0, else a sub-document listed under the id in the list of the current document or of one of
// its parents; null when none is.
DOCSTATE* FmtFamilyDocumentOf(WORD wTextId);
// Makes the text with id wDocument current (0: the main text); keepLevel re-selects it even
// when it is current. Callers check g_eng.doc.wTextId afterwards.
void FmtSwitchToDocument(WORD wDocument, int keepLevel);
