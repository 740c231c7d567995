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
// SEAM: writes a method code at the cursor (the cursor stays before it) that sets level iLevel's
// numbering method; the stand-in writes the marked code kFmtLevelMethodStandIn with the level and
// the method as its two data bytes, so that the text shows where each method code stands.
inline constexpr WORD kFmtLevelMethodStandIn = 0x7EDA;
void FmtSetLevelMethod(UINT iLevel, UINT uMethod);
// SEAM: brings the display code at the cursor up to date in the formatter's code interpreter,
// with a length word (0, or 2 for the displays of the current record and page numbers); the
// stand-in records the call with the length word.
void FmtCodeContentStep(WORD wLength);
