// pagetext.h: page texts (0x15D1): a 17-byte code (flags 0x80, one id: a text packet; data u16
// checksum, u16 page distance from the page counter) that stands for a piece of text kept in a
// packet. The routines merge the page texts met by an insertion into per-page buffers and flush
// them back as one 0x15D1 code per buffer.
#pragma once

#include "engine/codeinsert.h"

// The 16-bit checksum of a text: add each byte, then rotate left by one. 0 for an empty text.
WORD EngTextChecksum(const BYTE* pData, UINT cb);

int EngPageTextInsert(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngInsPageText(CODEINSERT* pRec, PFNINSHOOK pfnHook, void* pArg);
int EngMatchPageText(CODEINSERT* pRec, WORD wCode);
void EngPageTextWalk(CODEINSERT* pRec);
int EngPagePositionCheck(WORD wCode, WORD wRecordCode);
// Merges the 0x15D1 code after the cursor into the buffer of wPage. 0 merged, 1 not.
int EngMergePageText(CODEINSERT* pRec, WORD wPage);
// The insertion walk's step at the 0x15D1 code after the cursor: merged (EngMergePageText) into
// the buffer of its page, its stored distance plus the formatter's page counter, when that page
// is not past the record's upper bound (wPageHigh). 0 merged, 1 not (also for no such code).
int EngMergePageTextInBound(CODEINSERT* pRec);
// Writes one 0x15D1 per buffer and frees the chain. 0, or 1 when a packet could not be made.
int EngFlushAttachedPackets(CODEINSERT* pRec);
// Frees the chain of page-text buffers.
void EngPageTextFree(CODEINSERT* pRec);
