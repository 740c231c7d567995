// numberseams.h: the engine's number records as the formatter's numbering codes read and set
// them, until the engine keeps numbering definitions of its own.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the number record of numbering kind uKind (2 and up: page, secondary page, chapter,
// volume, paragraph and the other counters): a level array, its first word the count and the
// values after it, in *ppwRecord. 0, or 3 for a kind without a record. Backed by the built-in
// counters of engine/numbering.h; the full routine also serves the document's own counters.
// Records the kind.
[[nodiscard]] int EngNumberRecord(UINT uKind, WORD** ppwRecord);
// SEAM: sets level iLevel of a number record to nValue (nothing at or past its count); the
// full routine also marks the numbering changed for the display. Records the level.
void EngSetNumberLevel(WORD* pwRecord, UINT iLevel, WORD nValue);
