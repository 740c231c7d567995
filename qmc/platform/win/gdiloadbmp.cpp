// gdiloadbmp.cpp: LoadBitmapA, a bitmap resource read after checking its header against the
// resource's size.
#include "platform/win/dcwindow.h"
#include "platform/win/resource.h"
#include "platform/win/wingdi.h"
#include "platform/win/winerror.h"

#include <cstring>
#include <vector>

// Checks every size the resource's header claims before it reads the colour table or the pixels,
// then has CreateDIBitmap make a bitmap for the screen DC from them. A resource too short for what
// its header claims gives null with ERROR_RESOURCE_DATA_NOT_FOUND. The caller owns the bitmap
// returned.
HBITMAP WINAPI LoadBitmapA(HINSTANCE hInstance, LPCSTR lpBitmapName)
{
    const HRSRC hRes = FindResourceA(hInstance, lpBitmapName, RT_BITMAP);
    if (hRes == nullptr)
        return nullptr;
    const DWORD cb = SizeofResource(hInstance, hRes);
    const auto* p = static_cast<const BYTE*>(LockResource(LoadResource(hInstance, hRes)));
    BITMAPINFOHEADER h{};
    if (p == nullptr || cb < sizeof(h)) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    std::memcpy(&h, p, sizeof(h));
    const bool fDepthOk = h.biBitCount == 1 || h.biBitCount == 4 || h.biBitCount == 8 ||
                          h.biBitCount == 24 || h.biBitCount == 32;
    const LONG cy = h.biHeight < 0 ? -h.biHeight : h.biHeight;
    if (h.biSize < sizeof(h) || h.biSize > cb || !fDepthOk || h.biCompression != BI_RGB ||
        h.biWidth <= 0 || h.biWidth > 0x7FFF || cy == 0 || cy > 0x7FFF) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // A zero biClrUsed means the full table for the depth: 16 entries at 4 bits, none at 24.
    const DWORD cColours = h.biClrUsed != 0 ? h.biClrUsed : (h.biBitCount <= 8 ? 1u << h.biBitCount : 0u);
    // Rows are padded to 4 bytes: 10 pixels at 24 bits are 240 bits, so 32 bytes. The 64-bit
    // arithmetic keeps large claims from wrapping.
    const unsigned long long cbStride = ((static_cast<unsigned long long>(h.biWidth) * h.biBitCount + 31) / 32) * 4;
    const unsigned long long cbNeeded = static_cast<unsigned long long>(h.biSize) +
                                        static_cast<unsigned long long>(cColours) * sizeof(RGBQUAD) +
                                        cbStride * static_cast<unsigned long long>(cy);
    if (cColours > 256 || cbNeeded > cb) {
        SetLastError(ERROR_RESOURCE_DATA_NOT_FOUND);
        return nullptr;
    }
    // The header and colour table as a BITMAPINFO of its own, aligned, with our header size.
    const DWORD cbHeader = h.biSize;
    std::vector<DWORD> info((sizeof(BITMAPINFOHEADER) + cColours * sizeof(RGBQUAD)) / sizeof(DWORD) + 1);
    // The resource's header may be longer than 40 bytes; the copy is cut to 40, so its colour
    // table must follow directly, while the source offsets still use cbHeader.
    h.biSize = sizeof(BITMAPINFOHEADER);
    std::memcpy(info.data(), &h, sizeof(h));
    std::memcpy(reinterpret_cast<BYTE*>(info.data()) + sizeof(h), p + cbHeader, cColours * sizeof(RGBQUAD));
    const BYTE* pBits = p + cbHeader + cColours * sizeof(RGBQUAD);
    const HDC hdc = GetDC(nullptr);
    const HBITMAP hbm = CreateDIBitmap(hdc, &h, CBM_INIT, pBits, reinterpret_cast<const BITMAPINFO*>(info.data()),
                                      DIB_RGB_COLORS);
    ReleaseDC(nullptr, hdc);
    return hbm;
}
