// subdocseams.h: stand-ins for the formatter's part in the texts of sub-documents.
#pragma once

#include "format/fmtstate.h"
#include "platform/win/wintypes.h"

// SEAM: locks the formatter's page definition record: the stand-in's g_fmt.pageDef, null while
// g_fmt.fHasPageDef is 0. The full routine locks the current page's definition.
FMTPAGEDEF* FmtLockPageDefinition();
// SEAM: the formatter's text-height measure of the open header or footer text after it was
// formatted: g_fmt.lTextHeightMeasure.
LONG FmtTextHeightMeasure();
// SEAM: the formatter's spacing adjustment of a measured header height; the full routine adds
// the spacing the header's last line leaves. The stand-in records v and answers it unchanged.
LONG FmtAdjustHeaderSpacing(LONG v);
// SEAM: loads the text of packet wPacketId into the current document, a sub-document just
// listed for it. Records its call with the id; the full routine reads the packet's text.
void FmtLoadSubDocText(WORD wPacketId);
// SEAM: locks record wIndex of the formatter's header list: null for 0xFFFF or a record the
// list does not hold. The stand-in reads g_fmt.headers; the full routine locks the block-memory
// list and relocks it at its current index afterwards.
const FMTHEADERREC* FmtLockHeaderRecord(WORD wIndex);
// SEAM: makes the initial font current from the family's initial-font record (its font packet id
// and size word; 0 and 0 without one). The full routine selects the font record. Records the id
// and raises the new text's line extremes from the font in force, so that its first line takes
// that font's height.
void FmtSetInitialFont(WORD wFontId, WORD wSizeWord);
// SEAM: ends the editing of the packet of a note just left, with its parent current again. The
// full routine re-anchors the packet's layout. Records its call.
void FmtEndPacketEdit();
// SEAM: the record of the formatter's header list that it currently points to
// (g_fmt.headers[g_fmt.iHeaderCurrent]); null when the list holds no such record.
FMTHEADERREC* FmtCurrentHeaderRecord();
// SEAM: the formatter's and views' hooks after a document file was loaded. The loaded text is
// formatted through from the top (FmtFinishLoad) and the cursor put back, unless the load has no
// display or the text no display lists; the full routine also refreshes the other views of the
// document. Records its call.
void FmtDocumentLoaded();
// SEAM: finishes placing a note laid out from lStart and answers its vertical start; the full
// routine places the note's first line in its column. The stand-in records lStart and answers it.
LONG FmtNoteLayoutFinish(LONG lStart);
