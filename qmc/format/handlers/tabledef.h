// tabledef.h: the table definition code 0xD4/0x2A forward and back, the length of its saved area
// and the line geometry that area ends with, and the table's column code 0xD4/0x2B.
#pragma once

#include "platform/win/wintypes.h"

// The saved area of a definition whose previous table had cColumns columns: 19 bytes per column
// (each in its saved form, TblColumnWrite) and 45 more. 0 for more than 64 columns, which no
// table has: the 16-bit length never wraps.
[[nodiscard]] WORD FmtTableDefSavedSize(UINT cColumns);
// Writes paraLeft, paraRight, limitLeft and limitRight (16-bit, low byte first) at p and answers
// the byte after them.
BYTE* FmtSaveLineGeometry(BYTE* p);
// The table's column code 0xD4/0x2B: with no table open (the table bit clear, or no columns) the
// answer is 2 (the code is deleted with its contents); else the current table record's left offset becomes FmtTableOffset
// of the table's alignment and position, and the answer is 0.
[[nodiscard]] int FmtApplyTableColumns(int replay, BYTE* pFlags, BYTE* pData);
// The table definition code 0xD4/0x2A. Inside an open table the inner table is dissolved into
// plain text (its table codes go, its first row break goes and later ones become hard returns,
// its cell breaks become 0xE0/0x18): 5 when its end code went, 0 at the end of the text.
// Otherwise the previous table values go into the code's saved area (replay 0; a definition whose
// column block holds more than 64 columns is ignored, 3), the code's values become current, the table engine's
// record is prepared from the code and the column state is switched on: 0.
[[nodiscard]] int FmtApplyTableDefinition(int replay, BYTE* pFlags, BYTE* pData);
// Stepping back over the definition: the previous table's values it saved, its column count and
// columns included, become current again.
int FmtTableDefinitionBack(BYTE* pData);
