// dib.h: CDIB, the program's own device-independent bitmap over a DIB section.
#pragma once

#include "platform/win/wingdi.h"

// SEAM: the least of the display's device-independent bitmap that the off-screen line DC needs:
// a 32-bit DIB section of a given size and its handle. The full bitmap will add the depth of the
// DC it is made for, its colour table, pixel access, fills and copies between bitmaps.
class CDIB {
public:
    CDIB();
    ~CDIB();
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    // Makes a 32-bit DIB section of width x height compatible with hdc (the old section is
    // deleted first); 1 on success, 0 without a DC, with a size below 1 or when the section
    // cannot be made (or g_fDibSeamFailCreate is set).
    int Create(int nWidth, int nHeight, HDC hdc);
    // Deletes the section and clears the size.
    void Destroy();
    [[nodiscard]] HBITMAP GetBitmap() const { return m_hBitmap; }
    [[nodiscard]] LONG GetWidth() const { return m_bmi.bmiHeader.biWidth; }
    [[nodiscard]] LONG GetHeight() const { return m_bmi.bmiHeader.biHeight; }
    [[nodiscard]] BYTE* Bits() const { return m_pBits; }

private:
    BITMAPINFO m_bmi{};
    HBITMAP m_hBitmap = nullptr;
    BYTE* m_pBits = nullptr;
};

// Test control of the stand-in: Create fails while set.
extern bool g_fDibSeamFailCreate;
