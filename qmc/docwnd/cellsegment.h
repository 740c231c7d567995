// cellsegment.h: the window layer's part in drawing table cells: whether the table-cell guides
// are shown, which decides between guides and borders and which fills count as backgrounds.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

inline constexpr BYTE kVwTableCellGuidesBit = 0x20;

// kVwTableCellGuidesBit while the table-cell guides are shown (bit 0x01 of the engine's
// table-guides setting), else 0. The line context is not read.
[[nodiscard]] BYTE VwTableCellGuidesBit(const DRAWCTX* pCtx);
