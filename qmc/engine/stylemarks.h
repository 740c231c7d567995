// stylemarks.h: the marks with which the style refresh knows which styles it has brought up to
// date, and the refresh of one style.
#pragma once

#include "platform/win/wintypes.h"

// Kinds of styles whose texts the refresh never rewrites, and the packet flag that makes a style
// one whose text follows its definition.
inline constexpr BYTE kEngStyleKindFixedA = 4;
inline constexpr BYTE kEngStyleKindFixedB = 5;
inline constexpr BYTE kEngStyleFlagRefreshed = 0x20;

// Resets the working flags of the named entries of the bound area (PfxNamedNewest): styles of
// kinds 4 and 5, outline definitions and styles without flag 0x20 count as done
// (kPfxWorkStyleFresh set); every other style is marked for refresh (the bit cleared). The other
// working bits stay. 1 when some style is marked for refresh, 0 when nothing is pending.
int EngResetStyleMarks();
