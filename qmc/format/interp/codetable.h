// codetable.h: the formatter's code table: the length of the saved area that each setting code
// carries for the values it replaced.
#pragma once

#include "platform/win/wintypes.h"

// No entry: the code keeps no saved area, or its handler sizes its own.
inline constexpr int kFmtNoSavedArea = -1;
// The saved-area length of code (group, subgroup), or kFmtNoSavedArea.
[[nodiscard]] int FmtCodeTableSavedLength(BYTE bGroup, BYTE bSubgroup);
