// subdocseams.h: stand-ins for the formatter's part in the texts of sub-documents.
#pragma once

#include "format/fmtstate.h"
#include "platform/win/wintypes.h"

// SEAM: formats the current text to its end, so that its line and page lists are complete
// before the text is saved or measured. The full routine runs the formatter's main loop to the
// end of the text. Records its call.
void FmtRunToEnd();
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
