// colornames.h: the named colours of the colour commands, whose names are language resource
// texts 6411 to 6452.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

inline constexpr UINT kBarColorFirstText = 6411;
inline constexpr UINT kBarColorCount = 42;

// Compares the name, ignoring case, with the colour names in order: the first match writes its
// red, green and blue and answers 1; no match (or a null name) writes 0, 0, 255 and answers 0.
int BarColorByName(LPCWSTR16 pwzName, BYTE abRgb[3]);
