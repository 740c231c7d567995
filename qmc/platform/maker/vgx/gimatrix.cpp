// gimatrix.cpp: composing and inverting the library's matrix.
#include "platform/maker/vgx/gimatrix.h"

#include <cmath>

DWORD CTFMMATRIX::FlagsFromEntries() const
{
    DWORD dw = 0;
    if (eDx == 0 && eDy == 0)
        dw |= kTfmNoTranslate;
    if (eM11 == 1 && eM22 == 1)
        dw |= kTfmUnitScale;
    if (eM12 == 0 && eM21 == 0)
        dw |= kTfmNoShear;
    return dw;
}

void CTFMMATRIX::Concat(const CTFMMATRIX& m)
{
    // x' = eM11 x + eM21 y + eDx, then x'' = m.eM11 x' + m.eM21 y' + m.eDx (and y likewise).
    const CTFMMATRIX a = *this;
    eM11 = a.eM11 * m.eM11 + a.eM12 * m.eM21;
    eM12 = a.eM11 * m.eM12 + a.eM12 * m.eM22;
    eM21 = a.eM21 * m.eM11 + a.eM22 * m.eM21;
    eM22 = a.eM21 * m.eM12 + a.eM22 * m.eM22;
    eDx = a.eDx * m.eM11 + a.eDy * m.eM21 + m.eDx;
    eDy = a.eDx * m.eM12 + a.eDy * m.eM22 + m.eDy;
    dwFlags = FlagsFromEntries();
}

int CTFMMATRIX::Invert()
{
    const double det = eM11 * eM22 - eM12 * eM21;
    if (det == 0 || !std::isfinite(det))
        return 1;
    const CTFMMATRIX a = *this;
    eM11 = a.eM22 / det;
    eM12 = -a.eM12 / det;
    eM21 = -a.eM21 / det;
    eM22 = a.eM11 / det;
    eDx = -(a.eDx * eM11 + a.eDy * eM21);
    eDy = -(a.eDx * eM12 + a.eDy * eM22);
    dwFlags = FlagsFromEntries();
    return 0;
}
