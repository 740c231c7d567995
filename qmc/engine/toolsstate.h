// toolsstate.h: reading the writing-tools state code 0x5FD4 next to the cursor.
#pragma once

#include "engine/codewriter.h"
#include "platform/win/wintypes.h"

inline constexpr WORD kWordToolsState = 0x5FD4;
inline constexpr BYTE kToolsStateNone = 255;

// When the code after the cursor is a whole 0x5FD4 code with its 6 data bytes, fills *pState
// {kind, value, first serial, second serial} and answers 1; else 0 with *pState untouched.
int EngReadCode5FD4After(TOOLSSTATECODE* pState);
// The kind of the state code after (before) the cursor, masked with 15 when fExact, else with
// 14; 255 when there is none. The cursor stays where it was.
[[nodiscard]] BYTE EngCode5FD4KindAfter(BOOL fExact);
[[nodiscard]] BYTE EngCode5FD4KindBefore(BOOL fExact);
