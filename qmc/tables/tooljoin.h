// tooljoin.h: the join tool's value among the table tools (TblActiveTool, tables/toolkeyseams.h).
#pragma once

#include "platform/win/wintypes.h"

// The join tool.
inline constexpr WORD kTblToolJoin = 2;
