// viewunits.h: unit arithmetic on a view's scale fields: document units to view units and back,
// with the 16-bit results the formatter and display expect.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// A scale field of 0 in a view record counts as 1, so that no routine here divides by zero.
inline constexpr WORD kEngScaleZeroAs = 1;

// n times the view's unit factor u, cut to 16 bits (the product modulo 65,536).
[[nodiscard]] WORD EngMulDocUnit(const VIEWSTATE* pView, WORD n);
// v / f rounded to the nearest whole number, halves upwards: (v + f / 2) / f with v taken as
// unsigned 16 bits and f the view's divisor.
[[nodiscard]] WORD EngDivDocUnitRound(const VIEWSTATE* pView, WORD v);
// (v + u / 2) / u with the unit factor u; the sum is cut to its low 16 bits before dividing.
[[nodiscard]] WORD EngDivDocUnitRoundH(const VIEWSTATE* pView, WORD v);
// v / f rounded to the nearest whole number with halves away from zero, times the view's
// multiplier m: ((f / d + v) / f) * m, d being 2 for v >= 0 and -2 for v < 0, every division
// signed and truncating towards zero. The result is cut to 16 bits.
[[nodiscard]] SHORT EngScaleByView(const VIEWSTATE* pView, SHORT v);
// Moves the pen of the view's drawing context to (x, y) less the view's origin. Nothing without
// a view or a drawing context.
void EngMoveToViewPoint(const VIEWSTATE* pView, int x, int y);
