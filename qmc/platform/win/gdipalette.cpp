// gdipalette.cpp: logical palettes. The display has 32 bits per pixel, so a palette only
// names colours: PALETTEINDEX colours resolve through the DC's palette, realising maps
// nothing, and the nearest colour of any colour is itself.
#include "platform/win/gdiint.h"

#include <algorithm>

HPALETTE WINAPI CreatePalette(const LOGPALETTE* plpal)
{
    if (plpal == nullptr || plpal->palVersion != 0x300 || plpal->palNumEntries == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    auto p = std::make_unique<PALOBJ>();
    p->entries.assign(plpal->palPalEntry, plpal->palPalEntry + plpal->palNumEntries);
    return static_cast<HPALETTE>(GdiInsert(std::move(p)));
}

HPALETTE WINAPI SelectPalette(HDC hdc, HPALETTE hPal, BOOL bForceBkgd)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    PALOBJ* pPal = GdiPal(hPal);
    if (pDc == nullptr || pPal == nullptr || pPal->bDeletePending) {
        SetLastError(ERROR_INVALID_HANDLE);
        return nullptr;
    }
    HPALETTE hOld = pDc->st.hPal;
    pDc->st.hPal = hPal;
    GdiReleasePending(hOld);
    return hOld;
}

UINT WINAPI RealizePalette(HDC hdc)
{
    GDI_LOCK;
    if (GdiDc(hdc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return GDI_ERROR;
    }
    return 0;  // no system palette entries change on a true-colour display
}

UINT WINAPI GetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries)
{
    GDI_LOCK;
    PALOBJ* p = GdiPal(hpal);
    if (p == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    if (pPalEntries == nullptr)
        return static_cast<UINT>(p->entries.size());  // the number of entries
    UINT n = 0;
    for (; n < cEntries && iStart + n < p->entries.size(); ++n)
        pPalEntries[n] = p->entries[iStart + n];
    return n;
}

UINT WINAPI SetPaletteEntries(HPALETTE hpal, UINT iStart, UINT cEntries, const PALETTEENTRY* pPalEntries)
{
    GDI_LOCK;
    PALOBJ* p = GdiPal(hpal);
    if (p == nullptr || pPalEntries == nullptr || p->bStock) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    UINT n = 0;
    for (; n < cEntries && iStart + n < p->entries.size(); ++n)
        p->entries[iStart + n] = pPalEntries[n];
    return n;
}

UINT WINAPI GetNearestPaletteIndex(HPALETTE h, COLORREF color)
{
    GDI_LOCK;
    PALOBJ* p = GdiPal(h);
    if (p == nullptr || p->entries.empty()) {
        SetLastError(ERROR_INVALID_HANDLE);
        return CLR_INVALID;
    }
    UINT best = 0;
    long bestD = -1;
    for (UINT i = 0; i < p->entries.size(); ++i) {
        const PALETTEENTRY& e = p->entries[i];
        const long dr = long(e.peRed) - long(GetRValue(color));
        const long dg = long(e.peGreen) - long(GetGValue(color));
        const long db = long(e.peBlue) - long(GetBValue(color));
        const long d = dr * dr + dg * dg + db * db;
        if (bestD < 0 || d < bestD) {
            bestD = d;
            best = i;
        }
    }
    return best;
}

COLORREF WINAPI GetNearestColor(HDC hdc, COLORREF color)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return CLR_INVALID;
    }
    GDISURF s;
    if (!GdiSurfBegin(*pDc, s))
        return GdiResolveColor(*pDc, color);
    // A monochrome bitmap has only black and white; every other device shows any colour.
    return GdiPixelToRgb(GdiPixelFromColor(*pDc, s, color));
}

BOOL WINAPI UpdateColors(HDC hdc)
{
    GDI_LOCK;
    if (GdiDc(hdc) == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    return TRUE;
}

UINT WINAPI GetSystemPaletteEntries(HDC hdc, UINT iStart, UINT cEntries, LPPALETTEENTRY pPalEntries)
{
    return 0;  // a true-colour display has no system palette
}
