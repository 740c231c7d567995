// docpasses.h: passes over the whole document and what prepares it for them: the reformat to the
// end of the document with its status dialog (and command 0x002B around it), the wrapper of the
// save commands, the leave-substructure dispatcher and the page orientation.
#pragma once

#include "format/interp/papercode.h"
#include "platform/win/wintypes.h"

class CQMToken;

// The offsets in the formatter's page definition (the data of the paper code in force) of the
// paper type and of the landscape byte.
inline constexpr UINT kEdtPageDefPaperType = kFmtPaperType;
inline constexpr UINT kEdtPageDefLandscape = kFmtPaperLandscape;

// Formats forward from the insertion point to the end of the document: the status dialog is
// opened and the insertion point recorded in the cursor history first; at every page break met
// (break flags 0x04 or 0x08) the dialog is polled, and a cancel stops the pass there. At the end
// of the text the last step completes the document. DOCSTATE::bFmtPassRunning is 1 while the pass
// runs. With envelope paper in force the insertion point then steps back over a 0xD4/0x25 code
// before it. Last the find engine's wrap start is reset and the deferred idle work runs.
// Answers 1 when the user cancelled, else 0.
int EdtReformatDocument();

// Command 0x002B: marks the whole document for re-proofing, reformats it (EdtReformatDocument)
// and ends the edit (EngFinishEdit). 0.
int EdtReformatCommand(CQMToken* pToken);

// The save commands 0x00EF, 0x00F0 and 0x03D3: leaves every open sub-document (the innermost
// kept open and remembered), restores a shown table cell selection, hands the token to the
// document save routine (FilSaveDocument); then, when the document holds a date packet (type
// 101), reformats from the top with a whole-window redraw, the insertion point kept by a marker
// and the formatting refreshed there; last, when a sub-document was left, updates the display
// and makes that sub-document current again. Answers the save routine's answer.
int EdtSaveCommand(CQMToken* pToken);

// Leaves the substructure editing state of kind wKind: the notes (1, 2, 14) through the note
// leave, headers and footers (3 to 6) through their leave, box and table texts (10, 11) through
// the box leave, each with nFlags; then bit 0x20 of the engine's edit state (the reformat bit)
// is cleared and 0 answered. Any other kind is left alone and answered unchanged.
WORD EdtLeaveSubstructure(WORD wKind, int nFlags);

// Brings the page to orientation bLandscape (non-zero landscape): when it differs from the
// landscape byte of the page definition in force the font document takes it first; the page is
// then measured again (FmtResetPageDefaults with the page bits).
void EdtApplyPageOrientation(BYTE bLandscape);
