// breaktests.h: the table layer's tests of the break codes that end a cell, a row or a table.
#pragma once

#include "platform/win/wintypes.h"

// The table bits of a break's flags (EngBreakFlags): a row end is also a cell end, a table end
// also a row end.
inline constexpr BYTE kTblBreakCell = 0x10;
inline constexpr BYTE kTblBreakRow = 0x20;
inline constexpr BYTE kTblBreakTableEnd = 0x40;

// 0 when wCode is a break whose flags mark a cell end (0x10 of the break tables), 1 otherwise.
[[nodiscard]] int TblIsNotCellBreak(WORD wCode);
// 0 when wCode is a break whose flags mark a row end (0x20), 1 otherwise.
[[nodiscard]] int TblIsNotRowBreak(WORD wCode);
// 0 when wCode is a break whose flags mark the end of a table (0x40), 1 otherwise.
[[nodiscard]] int TblIsNotTableEnd(WORD wCode);
