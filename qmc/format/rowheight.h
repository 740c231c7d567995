// rowheight.h: the least height a table row may be given.
#pragma once

#include "platform/win/wintypes.h"

// The height a row takes without a fixed height of its own: one line of the default size.
inline constexpr LONG kFmtDefaultRowHeight = 200;

// The minimum height of the current table row: its fixed height when it has one, else the larger
// of the line height plus leading and the default row height.
[[nodiscard]] LONG FmtMinRowHeight();
