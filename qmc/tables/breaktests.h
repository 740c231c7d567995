// breaktests.h: the table layer's tests of the break codes that end a cell.
#pragma once

#include "platform/win/wintypes.h"

// 0 when wCode is a break whose flags mark a cell end (0x10 of the break tables), 1 otherwise.
[[nodiscard]] int TblIsNotCellBreak(WORD wCode);
