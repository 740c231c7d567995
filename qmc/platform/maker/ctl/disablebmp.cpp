// disablebmp.cpp: the grey copy of a bitmap that disabled pictures are drawn from.
#include "platform/maker/ctl/disablebmp.h"

#include "platform/win/wingdi.h"

#include <vector>

HBITMAP CtlCreateDisableBitmap(int cx, int cy, HBITMAP hbm, COLORREF crKey, UINT /*uFlags*/)
{
    if (hbm == nullptr || cx <= 0 || cy <= 0)
        return nullptr;
    BITMAP bm{};
    if (GetObjectA(hbm, sizeof bm, &bm) == 0)
        return nullptr;
    if (cx > bm.bmWidth)
        cx = bm.bmWidth;
    if (cy > bm.bmHeight)
        cy = bm.bmHeight;
    // Both bitmaps are read and written as top-down 32-bit rows of the source's width.
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = bm.bmWidth;
    bmi.bmiHeader.biHeight = -cy;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    std::vector<DWORD> pixels(size_t(bm.bmWidth) * size_t(cy));
    if (GetDIBits(nullptr, hbm, 0, UINT(cy), pixels.data(), &bmi, DIB_RGB_COLORS) == 0)
        return nullptr;
    // A DIB pixel is 0x00RRGGBB; a COLORREF is 0x00BBGGRR.
    const DWORD dwKey = (DWORD(GetRValue(crKey)) << 16) | (DWORD(GetGValue(crKey)) << 8) | GetBValue(crKey);
    for (DWORD& px : pixels) {
        if ((px & 0xFFFFFF) == dwKey)
            continue;
        const DWORD r = (px >> 16) & 0xFF, g = (px >> 8) & 0xFF, b = px & 0xFF;
        const DWORD luma = (r * 30 + g * 59 + b * 11) / 100;
        // Halfway between the brightness and white: black lines come out mid grey.
        DWORD grey = 0x80 + luma / 2;
        if (grey == ((dwKey >> 16) & 0xFF) && dwKey == grey * 0x010101)
            --grey;   // never turn a drawn pixel into the transparent colour
        px = grey * 0x010101;
    }
    void* pvBits = nullptr;
    bmi.bmiHeader.biWidth = cx;
    HBITMAP hCopy = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pvBits, nullptr, 0);
    if (hCopy == nullptr || pvBits == nullptr)
        return hCopy;
    auto* pDst = static_cast<DWORD*>(pvBits);
    for (int y = 0; y < cy; ++y)
        for (int x = 0; x < cx; ++x)
            pDst[size_t(y) * size_t(cx) + size_t(x)] = pixels[size_t(y) * size_t(bm.bmWidth) + size_t(x)];
    return hCopy;
}
