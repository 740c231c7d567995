// gimatrix.h: the graphics library's transformation matrix as callers pass and receive it.
#pragma once

#include "platform/win/wintypes.h"

// x' = eM11 x + eM21 y + eDx, y' = eM12 x + eM22 y + eDy.
struct CTFMMATRIX {
    DWORD dwFlags;             // kTfm* bits: which entries are trivial
    double eM11, eM12;         // x scale, y shear
    double eM21, eM22;         // x shear, y scale
    double eDx, eDy;           // translation

    // This matrix followed by m: a point goes through this matrix first, then through m. The
    // flags are worked out anew from the entries.
    void Concat(const CTFMMATRIX& m);
    // The inverse in place: 0, or 1 (nothing changed) for a matrix that maps the plane onto a
    // line or a point.
    int Invert();
    // The flags that the entries give.
    [[nodiscard]] DWORD FlagsFromEntries() const;
};
// The trivial parts of a matrix: no translation, unit scales, no shear.
inline constexpr DWORD kTfmNoTranslate = 0x01;
inline constexpr DWORD kTfmUnitScale = 0x02;
inline constexpr DWORD kTfmNoShear = 0x04;
inline constexpr DWORD kTfmIdentityFlags = kTfmNoTranslate | kTfmUnitScale | kTfmNoShear;
