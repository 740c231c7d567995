// gimatrix.h: the graphics library's transformation matrix as callers pass and receive it.
#pragma once

#include "platform/win/wintypes.h"

// x' = eM11 x + eM21 y + eDx, y' = eM12 x + eM22 y + eDy.
struct CTFMMATRIX {
    DWORD dwFlags;             // kTfm* bits: which entries are trivial
    double eM11, eM12;         // x scale, y shear
    double eM21, eM22;         // x shear, y scale
    double eDx, eDy;           // translation
};
// The trivial parts of a matrix: no translation, unit scales, no shear.
inline constexpr DWORD kTfmNoTranslate = 0x01;
inline constexpr DWORD kTfmUnitScale = 0x02;
inline constexpr DWORD kTfmNoShear = 0x04;
inline constexpr DWORD kTfmIdentityFlags = kTfmNoTranslate | kTfmUnitScale | kTfmNoShear;
