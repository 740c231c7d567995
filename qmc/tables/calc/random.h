// random.h: the formulas' pseudo-random numbers: one 16-bit state for the whole run of the
// program, stirred with the time of day.
#pragma once

#include "platform/win/wintypes.h"

inline constexpr WORD kCalcRandomSeed = 46461;
extern WORD g_wCalcRandom;

// The next number from 0 up to but not including 1. An argument of 0 repeats the current state;
// a negative one is first added (as an integer) to the state.
[[nodiscard]] double CalcRandom(double dArg);
