// gdixform.cpp: world transforms. In GM_ADVANCED a DC maps world space to page space through
// an XFORM before its map mode takes page space to the device; every point, length and text
// angle of the drawing calls passes through it (gdidc.cpp's mapping routines apply it).
#include "platform/win/gdiint.h"

#include <cmath>
#include <cstring>

namespace {

bool IsIdentity(const XFORM& m)
{
    return m.eM11 == 1 && m.eM12 == 0 && m.eM21 == 0 && m.eM22 == 1 && m.eDx == 0 && m.eDy == 0;
}

// The transform must be invertible: device points are taken back to world space (DPtoLP,
// the current position after text), which a flat transform cannot do.
bool Invertible(const XFORM& m)
{
    const double det = static_cast<double>(m.eM11) * m.eM22 - static_cast<double>(m.eM12) * m.eM21;
    return std::isfinite(det) && det != 0 && std::isfinite(m.eDx) && std::isfinite(m.eDy);
}

// a then b: a point goes through a first.
XFORM Combine(const XFORM& a, const XFORM& b)
{
    XFORM r;
    r.eM11 = a.eM11 * b.eM11 + a.eM12 * b.eM21;
    r.eM12 = a.eM11 * b.eM12 + a.eM12 * b.eM22;
    r.eM21 = a.eM21 * b.eM11 + a.eM22 * b.eM21;
    r.eM22 = a.eM21 * b.eM12 + a.eM22 * b.eM22;
    r.eDx = a.eDx * b.eM11 + a.eDy * b.eM21 + b.eDx;
    r.eDy = a.eDx * b.eM12 + a.eDy * b.eM22 + b.eDy;
    return r;
}

// The float bits of a transform, as a metafile keeps them.
LONG FloatBits(FLOAT f)
{
    LONG n;
    static_assert(sizeof(n) == sizeof(f));
    std::memcpy(&n, &f, sizeof(n));
    return n;
}

}  // namespace

bool GdiXfActive(const DCOBJ& dc) { return dc.st.nGraphicsMode == GM_ADVANCED && !IsIdentity(dc.st.xf); }

bool GdiXfTurns(const DCOBJ& dc) { return GdiXfActive(dc) && (dc.st.xf.eM12 != 0 || dc.st.xf.eM21 != 0); }

double GdiXfAngle(const DCOBJ& dc)
{
    if (!GdiXfActive(dc))
        return 0;
    // The x axis goes to (eM11, eM12) with y growing downwards on the device, so the angle
    // as seen (counter-clockwise) has the opposite sign of y.
    return std::atan2(-static_cast<double>(dc.st.xf.eM12), static_cast<double>(dc.st.xf.eM11));
}

double GdiXfScaleX(const DCOBJ& dc)
{
    return GdiXfActive(dc) ? std::hypot(static_cast<double>(dc.st.xf.eM11), static_cast<double>(dc.st.xf.eM12)) : 1.0;
}

double GdiXfScaleY(const DCOBJ& dc)
{
    return GdiXfActive(dc) ? std::hypot(static_cast<double>(dc.st.xf.eM21), static_cast<double>(dc.st.xf.eM22)) : 1.0;
}

int WINAPI SetGraphicsMode(HDC hdc, int iMode)
{
    if (iMode != GM_COMPATIBLE && iMode != GM_ADVANCED) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    return GdiWithDc(hdc, 0, [&](DCOBJ& dc) {
        // Leaving the advanced mode needs the identity first, so that nothing drawn later
        // silently loses a transform the caller set.
        if (iMode == GM_COMPATIBLE && !IsIdentity(dc.st.xf)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return 0;
        }
        if (MFRECORDER* pMf = GdiMetaRecorder(hdc))
            GdiMetaRecord(*pMf, kMfSetGraphicsMode, {iMode});
        const int nOld = dc.st.nGraphicsMode;
        dc.st.nGraphicsMode = iMode;
        return nOld;
    });
}

int WINAPI GetGraphicsMode(HDC hdc)
{
    return GdiWithDc(hdc, 0, [](DCOBJ& dc) { return dc.st.nGraphicsMode; });
}

BOOL WINAPI SetWorldTransform(HDC hdc, const XFORM* lpxf)
{
    return GdiWithDc(hdc, FALSE, [&](DCOBJ& dc) -> BOOL {
        if (lpxf == nullptr || dc.st.nGraphicsMode != GM_ADVANCED || !Invertible(*lpxf)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        if (MFRECORDER* pMf = GdiMetaRecorder(hdc))
            GdiMetaRecord(*pMf, kMfSetWorldTransform,
                          {FloatBits(lpxf->eM11), FloatBits(lpxf->eM12), FloatBits(lpxf->eM21),
                           FloatBits(lpxf->eM22), FloatBits(lpxf->eDx), FloatBits(lpxf->eDy)});
        dc.st.xf = *lpxf;
        return TRUE;
    });
}

BOOL WINAPI GetWorldTransform(HDC hdc, XFORM* lpxf)
{
    return GdiWithDc(hdc, FALSE, [&](DCOBJ& dc) -> BOOL {
        if (lpxf == nullptr) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        *lpxf = dc.st.xf;
        return TRUE;
    });
}

BOOL WINAPI ModifyWorldTransform(HDC hdc, const XFORM* lpxf, DWORD mode)
{
    return GdiWithDc(hdc, FALSE, [&](DCOBJ& dc) -> BOOL {
        if (dc.st.nGraphicsMode != GM_ADVANCED) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        XFORM next;
        switch (mode) {
        case MWT_IDENTITY: next = XFORM{1, 0, 0, 1, 0, 0}; break;
        // Left: the given transform acts first, in the world space of the one in force.
        case MWT_LEFTMULTIPLY:
            if (lpxf == nullptr) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            next = Combine(*lpxf, dc.st.xf);
            break;
        case MWT_RIGHTMULTIPLY:
            if (lpxf == nullptr) {
                SetLastError(ERROR_INVALID_PARAMETER);
                return FALSE;
            }
            next = Combine(dc.st.xf, *lpxf);
            break;
        default: SetLastError(ERROR_INVALID_PARAMETER); return FALSE;
        }
        if (!Invertible(next)) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        if (MFRECORDER* pMf = GdiMetaRecorder(hdc)) {
            const XFORM x = lpxf != nullptr ? *lpxf : XFORM{1, 0, 0, 1, 0, 0};
            GdiMetaRecord(*pMf, kMfModifyWorldTransform,
                          {FloatBits(x.eM11), FloatBits(x.eM12), FloatBits(x.eM21), FloatBits(x.eM22),
                           FloatBits(x.eDx), FloatBits(x.eDy), static_cast<LONG>(mode)});
        }
        dc.st.xf = next;
        return TRUE;
    });
}

BOOL WINAPI CombineTransform(XFORM* lpxfOut, const XFORM* lpxf1, const XFORM* lpxf2)
{
    if (lpxfOut == nullptr || lpxf1 == nullptr || lpxf2 == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *lpxfOut = Combine(*lpxf1, *lpxf2);
    return TRUE;
}
