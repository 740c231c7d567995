// stylerefreshedit.h: the editing layer's three steps of re-evaluating a style's text inside its
// sub-document: the text read for it, the first style it names that is not up to date, and the
// result written back into the style record and the engine's work buffer.
#pragma once

#include "platform/win/wintypes.h"

struct STYRECORD;

// Reads the four sections of style wId's text (sizes from pRec, read by PfxReadEntryDescriptor)
// one after another into the engine's work buffer. 0; 1 without a bound area or work buffer,
// when the sections together exceed the buffer or the packet holds less than they say.
int EdtStyleRefreshPrepare(WORD wId, const STYRECORD* pRec);
// The first style packet named by a code of the current text (the style's text in its
// sub-document, the record's sections long from the top) whose cache entry is not marked up to
// date (kPfxWorkStyleFresh), in *pwId; 0 when there is none. Answers 0.
int EdtStyleFirstStale(const STYRECORD* pRec, WORD* pwId);
// Writes the evaluated text back: the current text goes into the work buffer whole, section 4
// is what lies after the three sections the record holds, and the record's flag bit 0x20 takes
// that of bFlags. 0; 1, with the record unchanged, when the text is larger than the work buffer,
// shorter than its first three sections or cannot be copied, or there is no work buffer.
int EdtStyleRefreshWrite(STYRECORD* pRec, BYTE bFlags);
