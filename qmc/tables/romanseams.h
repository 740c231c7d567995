// romanseams.h: the formula engine's roman-number reader as the typing rules ask it, until the
// formula engine lands.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// SEAM: reads cch characters of roman digits (i, v, x in either case) as a number into
// *plValue; 1 when they form a roman number, else 0. The stand-in adds the digits' values,
// subtracting one that stands before a larger one, and refuses a digit repeated four times; it
// records cch. The formula engine's reader will take every roman digit and its full rules.
[[nodiscard]] int CalcReadRoman(LPCWSTR16 pwz, int cch, LONG* plValue);
