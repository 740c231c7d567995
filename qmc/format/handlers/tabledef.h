// tabledef.h: the pieces of the table definition code (0xD4/0x2A) that its handler builds on: the
// length of the definition's saved area and the line geometry it ends with.
#pragma once

#include "platform/win/wintypes.h"

// The saved area of a definition of cColumns columns: 19 bytes per column and 45 more. 0 for a
// table of more than 64 columns, which the table engine never makes: the handler ignores such a
// definition rather than let the 16-bit length wrap.
[[nodiscard]] WORD FmtTableDefSavedSize(UINT cColumns);
// Writes paraLeft, paraRight, limitLeft and limitRight (16-bit, low byte first) at p and answers
// the byte after them.
BYTE* FmtSaveLineGeometry(BYTE* p);
// The table's column code 0xD4/0x2B: with no table open (no columns) the answer is 2 (the code is
// deleted with its contents); else the current table record's left offset becomes FmtTableOffset
// of the table's alignment and position, and the answer is 0.
[[nodiscard]] int FmtApplyTableColumns(int replay, BYTE* pFlags, BYTE* pData);
