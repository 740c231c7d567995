// fontlistseams.h: the font layer's part in the document's font lists: the record sizes of its
// three lists, making the current font current and the Asian font set-up. The lists'
// bookkeeping and the font built for a size entry are in format/fonts/actualfont.h.
#pragma once

#include "platform/win/wintypes.h"

// The record size of font list iList (0 to 3) of FONTLISTS: list 0 holds FONTENTRY records.
[[nodiscard]] DWORD FntListRecordSize(int iList);
// Makes the engine's current font record current for the formatter.
void FmtApplyCurrentFont();
// The Asian font set-up of the current document, run while the Asian-text mode is set.
void FmtSgmlFontSetup();
