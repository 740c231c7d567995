// counterref.h: the formatter's part in counters: the level array a counter reference names,
// the bringing up to date of the built-in counters and the method codes of numbering formats.
#pragma once

#include "platform/win/wintypes.h"

// The error of a counter reference that names no counter.
inline constexpr int kFmtCounterNoArray = 2;

// The level array of the document counter wRef names (a packet number), made from its
// definition packet in g_eng.counters on first use: *ppwLevels points at its count word. 0, or
// kFmtCounterNoArray with *ppwLevels null when the packet is missing or retired, its flags are
// not 8 (no counter definition), or the table cannot grow.
int FmtCounterArrayByRef(WORD wRef, WORD** ppwLevels);
// SEAM: brings the built-in counters up to date before a code sets one of them; the stand-in
// records the call.
void FmtBuiltInCountersUpdate();
// Writes at the cursor (which stays before it) the numbering method code of the paragraph
// numbers (group 0xD9, the paragraph counter's kind 6, flags 0) that sets level iLevel's (1 to 9)
// numbering method to uMethod; its data are the level 0-based and the method. The formatter's
// method handler sets the level's method in the paragraph counter when it passes the code.
inline constexpr WORD kFmtLevelMethodCode = 0x06D9;
void FmtSetLevelMethod(UINT iLevel, UINT uMethod);
// SEAM: brings the display code at the cursor up to date in the formatter's code interpreter,
// with a length word (0, or 2 for the displays of the current record and page numbers); the
// stand-in records the call with the length word.
void FmtCodeContentStep(WORD wLength);
