// dib.cpp: CDIB, the program's own device-independent bitmap: creation on a DC or from a
// header, pixel access, fills, colour conversion and copies between bitmaps.
#include "display/screen/dib.h"

#include "engine/enghooks.h"
#include "platform/afx/winapp.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/afx/wnd.h"
#include "platform/win/winuser.h"
#include "platform/win/process.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

namespace {

// The standard 16-colour table (red, green, blue) of 4-bit bitmaps.
constexpr BYTE kStd16[16][3] = {
    {0, 0, 0},     {128, 0, 0},   {0, 128, 0},   {128, 128, 0}, {0, 0, 128},   {128, 0, 128},
    {0, 128, 128}, {192, 192, 192}, {128, 128, 128}, {255, 0, 0}, {0, 255, 0}, {255, 255, 0},
    {0, 0, 255},   {255, 0, 255}, {0, 255, 255}, {255, 255, 255},
};
// FillDefault writes this index and BltTo looks for it when given an RGB key at 4 bits, so both
// must keep using the same constant. At 8 bits the next constant plays the same part.
constexpr DWORD kFill4Default = 6;       // the 4-bit index fills and transparency fall back to
constexpr DWORD kFill8Default = 127;     // the 8-bit index FillDefault writes
constexpr DWORD kFill8Fallback = 255;    // what Fill writes at 8 bits for a non-index value
constexpr WORD kFill16Default = 0xFBBC;  // the raw 16-bit pixel FillDefault writes

// The client DC of the main window (the screen's when there is none), released on destruction.
class MainClientDC {
public:
    // The window handle is kept because ReleaseDC needs the same one GetDC was given. A null
    // handle is valid for both and means the whole screen.
    MainClientDC()
    {
        CWnd* pMain = AfxGetMainWnd();
        m_hWnd = pMain != nullptr ? pMain->GetSafeHwnd() : nullptr;
        m_hdc = GetDC(m_hWnd);
    }
    ~MainClientDC()
    {
        if (m_hdc != nullptr)
            ReleaseDC(m_hWnd, m_hdc);
    }
    // A copy would release the same DC a second time.
    MainClientDC(const MainClientDC&) = delete;
    MainClientDC& operator=(const MainClientDC&) = delete;
    [[nodiscard]] HDC Get() const { return m_hdc; }

private:
    HWND m_hWnd = nullptr;
    HDC m_hdc = nullptr;
};

// A memory DC compatible with hdc holding hbm for the scope; Ok() false when either failed.
class SelectedDC {
public:
    // A null hdc gives a memory DC compatible with the screen, which SetColorTable relies on.
    // SelectObject returns null on failure, so m_hOld serves both as the object to put back and as
    // the success flag.
    SelectedDC(HDC hdc, HBITMAP hbm) : m_hdc(CreateCompatibleDC(hdc))
    {
        if (m_hdc != nullptr && hbm != nullptr)
            m_hOld = SelectObject(m_hdc, hbm);
    }
    // The bitmap is selected out before the DC goes. GDI will not delete a bitmap that is still
    // selected, so an object of this class must end before the CDIB whose bitmap it holds.
    ~SelectedDC()
    {
        if (m_hOld != nullptr)
            SelectObject(m_hdc, m_hOld);
        if (m_hdc != nullptr)
            DeleteDC(m_hdc);
    }
    SelectedDC(const SelectedDC&) = delete;
    SelectedDC& operator=(const SelectedDC&) = delete;
    [[nodiscard]] bool Ok() const { return m_hOld != nullptr; }
    [[nodiscard]] HDC Get() const { return m_hdc; }

private:
    HDC m_hdc;
    HGDIOBJ m_hOld = nullptr;
};

// Cuts the top byte, which carries this program's index and raw tags but which GDI reads in a
// COLORREF as its own palette flags. 0x02FCFDFE becomes 0x00FCFDFE.
COLORREF RgbOf(DWORD v)
{
    return COLORREF(v & 0x00FFFFFF);
}

}  // namespace

// The member initialisers have zeroed the rest of the header, so depth, size and pixel pointer are
// 0 until one of the Create functions succeeds.
CDIB::CDIB()
{
    m_info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    m_info.bmiHeader.biPlanes = 1;
}

CDIB::~CDIB()
{
    Destroy();
}

// The pixels belong to the section, so deleting the bitmap frees them and m_pBits must be cleared
// with it. Depth, compression, colour table entries and the replacement settings stay, so
// emptiness is to be tested by the null pointers or the zero size, not by GetDepth.
void CDIB::Destroy()
{
    if (m_hBitmap != nullptr)
        DeleteObject(m_hBitmap);
    m_hBitmap = nullptr;
    m_pBits = nullptr;
    m_info.bmiHeader.biWidth = 0;
    m_info.bmiHeader.biHeight = 0;
    m_info.bmiHeader.biSizeImage = 0;
    m_cColors = 0;
    m_cbStride = 0;
}

void CDIB::GetSize(RECT* prc) const
{
    *prc = RECT{0, 0, GetWidth(), GetHeight()};
}

bool CDIB::CheckWhiteBackground(HDC hdc)
{
    if (GetBkColor(hdc) == RGB(0, 0, 0)) {
        SetReplacement(RGB(0, 0, 0), RGB(255, 255, 255));
        return true;
    }
    m_bReplaceOn = 0;
    m_dwReplaceFrom = 0;
    m_dwReplaceTo = 0;
    return false;
}

// The colours are kept as given and turned into raw pixels only in BltTo. That is why Create can
// set them through CheckWhiteBackground before the depth is known.
void CDIB::SetReplacement(DWORD dwFrom, DWORD dwTo)
{
    m_dwReplaceFrom = dwFrom;
    m_dwReplaceTo = dwTo;
    m_bReplaceOn = 1;
}

// Makes the section from m_info; the fields are cleared when it cannot be made.
int CDIB::MakeSection(HDC hdc, UINT uUsage)
{
    // Needs width, height, depth, compression and colour table or masks already in m_info. The
    // height must be positive: both creating functions refuse anything below 1, and the row
    // arithmetic of the class counts on the bottom-up storage this gives. A 24-bit row of 5 pixels
    // is 15 bytes and gets a stride of 16.
    BITMAPINFOHEADER& h = m_info.bmiHeader;
    m_cbStride = DibStride(h.biBitCount, h.biWidth);
    h.biSizeImage = m_cbStride * DWORD(h.biHeight);
    void* pBits = nullptr;
    m_hBitmap = CreateDIBSection(hdc, reinterpret_cast<const BITMAPINFO*>(&m_info), uUsage, &pBits, nullptr, 0);
    // Destroy also resets the size and stride written above, so a failed bitmap does not report a
    // width without having pixels.
    if (m_hBitmap == nullptr || pBits == nullptr) {
        Destroy();
        return 0;
    }
    m_pBits = static_cast<BYTE*>(pBits);
    return 1;
}

// Puts a colour table into the header and into the section, so that GDI's copies see it.
void CDIB::SetColorTable(const RGBQUAD* pColors, DWORD cColors)
{
    // Two copies of the table are kept in step: m_info's is handed to SetDIBitsToDevice and
    // StretchDIBits, the section's own is what BitBlt uses. The section must exist first, since
    // SetDIBColorTable works on the bitmap selected into the DC. cColors may be at most 256, the
    // room in bmiColors.
    std::memcpy(m_info.bmiColors, pColors, cColors * sizeof(RGBQUAD));
    m_cColors = cColors;
    m_info.bmiHeader.biClrUsed = cColors;
    SelectedDC dc(nullptr, m_hBitmap);
    if (dc.Ok())
        SetDIBColorTable(dc.Get(), 0, cColors, pColors);
}

int CDIB::Create(int cx, int cy, HDC hdc)
{
    // The old bitmap goes before the arguments are checked, so a refused call also leaves this
    // object empty.
    Destroy();
    if (hdc == nullptr || cx < 1 || cy < 1)
        return 0;
    (void)CheckWhiteBackground(hdc);
    const int nBits = GetDeviceCaps(hdc, BITSPIXEL) * GetDeviceCaps(hdc, PLANES);
    BITMAPINFOHEADER& h = m_info.bmiHeader;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biWidth = cx;
    h.biHeight = cy;
    h.biPlanes = 1;
    h.biBitCount = WORD(nBits);
    h.biCompression = BI_RGB;
    h.biClrUsed = 0;
    std::memset(m_info.bmiColors, 0, sizeof(m_info.bmiColors));
    // With DIB_PAL_COLORS the table is read as 16-bit indexes into the DC's palette instead of
    // RGBQUADs, hence the list of indexes written further down for the depths that keep this
    // usage.
    UINT uUsage = DIB_PAL_COLORS;
    if (nBits > 8 && nBits < 24) {
        // The display's own 16-bit layout, read from a compatible bitmap.
        uUsage = DIB_RGB_COLORS;
        HBITMAP hProbe = CreateCompatibleBitmap(hdc, 2, 1);
        DIBINFOBLOCK probe{};
        // With biBitCount left at 0 and no pixel buffer, GetDIBits describes the bitmap instead of
        // copying its pixels.
        probe.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        if (hProbe != nullptr) {
            (void)GetDIBits(hdc, hProbe, 0, 1, nullptr, reinterpret_cast<BITMAPINFO*>(&probe), DIB_RGB_COLORS);
            DeleteObject(hProbe);
        }
        // If the probe failed or reports no bit fields, the header stays BI_RGB, which at 16 bits
        // means 5-5-5.
        if (probe.bmiHeader.biCompression == BI_BITFIELDS) {
            h.biCompression = BI_BITFIELDS;
            std::memcpy(m_info.bmiColors, probe.bmiColors, 3 * sizeof(DWORD));
        }
    } else {
        // The identity list 0 to 255: 256 WORDs take half of bmiColors. It only serves the call
        // that makes the section and is overwritten or cleared afterwards where the depth has a
        // table to set or needs none.
        auto* pIdx = reinterpret_cast<WORD*>(m_info.bmiColors);
        for (WORD i = 0; i < 256; ++i)
            pIdx[i] = i;
    }
    if (MakeSection(hdc, uUsage) == 0)
        return 0;
    RGBQUAD table[256]{};
    if (nBits == 1) {
        table[1] = RGBQUAD{255, 255, 255, 0};
        SetColorTable(table, 2);
    } else if (nBits == 4) {
        // kStd16 is ordered red, green, blue while RGBQUAD starts with blue, so the subscripts run
        // backwards: entry 1, {128, 0, 0}, becomes {0, 0, 128, 0}, still dark red.
        for (int i = 0; i < 16; ++i)
            table[i] = RGBQUAD{kStd16[i][2], kStd16[i][1], kStd16[i][0], 0};
        SetColorTable(table, 16);
    } else if (nBits == 8) {
        PALETTEENTRY pal[256]{};
        const int cPal = GetDeviceCaps(hdc, SIZEPALETTE);
        if ((GetDeviceCaps(hdc, RASTERCAPS) & RC_PALETTE) == 0 || cPal <= 0) {
            OutputDebugStringA("NO SYSTEM PALETTE ON 8-BPP DEVICE\n");
        } else {
            // A larger palette is only reported; the count is then cut to 256, the size of both
            // local arrays.
            if (cPal > 256)
                OutputDebugStringA("Paletted System With > 256-color palette\n");
            const UINT n = GetSystemPaletteEntries(hdc, 0, UINT(std::min(cPal, 256)), pal);
            for (UINT i = 0; i < n; ++i)
                table[i] = RGBQUAD{pal[i].peBlue, pal[i].peGreen, pal[i].peRed, 0};
            SetColorTable(table, n);
        }
    } else if (h.biCompression != BI_BITFIELDS) {
        // Above 8 bits without masks the index list means nothing, and it would otherwise travel
        // along whenever m_info is copied to make another bitmap. With BI_BITFIELDS the same space
        // holds the masks and must be left alone.
        std::memset(m_info.bmiColors, 0, sizeof(m_info.bmiColors));
    }
    return 1;
}

int CDIB::CreateFromBitmapInfo(const BITMAPINFO* pbmi, const void* pBits, size_t cbBits, HDC hdc)
{
    // This clears m_info's size, so pbmi must not point at this bitmap's own header. ConvertTo,
    // CreatePart and BltTo pass a local copy.
    Destroy();
    if (pbmi == nullptr || pbmi->bmiHeader.biSize < sizeof(BITMAPINFOHEADER))
        return 0;   // a core header (or anything shorter than the full one) is refused
    const BITMAPINFOHEADER& src = pbmi->bmiHeader;
    const int nBits = src.biBitCount;
    if (nBits != 1 && nBits != 4 && nBits != 8 && nBits != 16 && nBits != 24 && nBits != 32)
        return 0;
    // A negative height, which marks a top-down image, is refused here as well, so pixel row 0 is
    // the last stored row in each bitmap of this class.
    if (src.biWidth < 1 || src.biHeight < 1)
        return 0;
    // Sizes from an image are checked in 64 bits; pixels must cover every row before anything is
    // made.
    const uint64_t cbImage = DibStride64(nBits, src.biWidth) * uint64_t(src.biHeight);
    // The limit also keeps the stride and image size that MakeSection computes again in 32 bits
    // from wrapping.
    if (cbImage > kDibMaxImageBytes)
        return 0;
    if (pBits != nullptr && uint64_t(cbBits) < cbImage)
        return 0;
    BITMAPINFOHEADER& h = m_info.bmiHeader;
    h = src;
    h.biSize = sizeof(BITMAPINFOHEADER);
    h.biPlanes = 1;
    std::memset(m_info.bmiColors, 0, sizeof(m_info.bmiColors));
    // The table is found through the source's own biSize, because a header longer than
    // BITMAPINFOHEADER pushes it further back. Only the common leading part of the header is kept.
    const BYTE* pTable = reinterpret_cast<const BYTE*>(pbmi) + src.biSize;
    DWORD cColors = 0;
    if (src.biCompression == BI_BITFIELDS) {
        std::memcpy(m_info.bmiColors, pTable, 3 * sizeof(DWORD));
    } else if (nBits <= 8) {
        // At 4 bits cMax is 16: a biClrUsed of 0 stands for all 16, 10 stays 10, and 200 is cut to
        // 16. The cut keeps the copy below inside bmiColors.
        const DWORD cMax = DWORD(1) << nBits;
        cColors = src.biClrUsed != 0 ? src.biClrUsed : cMax;
        if (cColors > cMax) {
            OutputDebugStringA("Invalid color count\n");
            cColors = cMax;
        }
        std::memcpy(m_info.bmiColors, pTable, cColors * sizeof(RGBQUAD));
    }
    // Above 8 bits this is 0, so an optional palette attached to such an image is dropped and the
    // header agrees with m_cColors.
    h.biClrUsed = cColors;
    MainClientDC mainDC;
    if (MakeSection(hdc != nullptr ? hdc : mainDC.Get(), DIB_RGB_COLORS) == 0)
        return 0;
    // Set only after success, since a failing MakeSection resets it through Destroy. SetColorTable
    // is not needed here: CreateDIBSection has already taken the RGB table from m_info.
    m_cColors = cColors;
    if (pBits != nullptr)
        std::memcpy(m_pBits, pBits, size_t(m_cbStride) * size_t(h.biHeight));
    return 1;
}

int CDIB::CreatePart(int cx, int cy, CDIB* pSource, int xSrc, int ySrc, HDC hdc)
{
    // Without a source only an empty bitmap of the DC's format is made; xSrc and ySrc are not
    // used.
    if (pSource == nullptr) {
        if (hdc != nullptr)
            return Create(cx, cy, hdc);
        MainClientDC mainDC;
        return Create(cx, cy, mainDC.Get());
    }
    // A local copy, so that the source's header stays as it is while the size is changed. The new
    // bitmap gets the source's depth and table, so BltTo needs no conversion and moves raw pixels.
    // Where the part reaches beyond the source, BltTo clips and leaves those pixels of the new
    // bitmap unwritten.
    DIBINFOBLOCK info = pSource->m_info;
    info.bmiHeader.biWidth = cx;
    info.bmiHeader.biHeight = cy;
    info.bmiHeader.biClrUsed = pSource->m_cColors;
    if (CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&info), nullptr, 0, hdc) == 0)
        return 0;
    return pSource->BltTo(this, 0, 0, cx, cy, xSrc, ySrc, kDibNoColor);
}

BYTE* CDIB::PixelAddress(int x, int y) const
{
    // GetPixel and SetPixelRaw use the null answer as their range check.
    if (m_pBits == nullptr || x < 0 || y < 0 || x >= GetWidth() || y >= GetHeight()) {
        OutputDebugStringA("Attempt to get out of range pixel address\n");
        return nullptr;
    }
    // In a 24-bit bitmap of 10 by 4 the stride is 32. Pixel (2, 1) lies in stored row 4 - 1 - 1 =
    // 2, at byte 64, plus 2 * 24 / 8 = 6, so at offset 70. At 4 bits x = 3 gives byte 1, shared
    // with pixel 2.
    BYTE* pRow = m_pBits + size_t(GetHeight() - 1 - y) * m_cbStride;
    return pRow + (size_t(x) * size_t(GetDepth())) / 8;
}

// The raw pixel of the bitmap's depth at (x, y), inside the bitmap.
DWORD CDIB::RawAt(int x, int y) const
{
    // No range check here: callers test with PixelAddress or clip first. The leftmost pixel is the
    // highest bit or nibble of its byte, so at 1 bit x = 10 is byte 1 shifted right by 5. At 32
    // bits the fourth byte is left out, so it cannot upset a comparison with a key.
    const BYTE* p = m_pBits + size_t(GetHeight() - 1 - y) * m_cbStride;
    switch (GetDepth()) {
    case 1: return (p[x / 8] >> (7 - x % 8)) & 1;
    case 4: return (x % 2 == 0) ? (p[x / 2] >> 4) : (p[x / 2] & 0x0F);
    case 8: return p[x];
    case 16: return DWORD(p[2 * x]) | DWORD(p[2 * x + 1]) << 8;
    case 24: p += 3 * size_t(x); return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16;
    default: p += 4 * size_t(x); return DWORD(p[0]) | DWORD(p[1]) << 8 | DWORD(p[2]) << 16;
    }
}

// Stores a raw pixel (24 and 32 bits: blue in the low byte, as stored) inside the bitmap.
void CDIB::SetRaw(int x, int y, DWORD dwRaw)
{
    // The inverse of RawAt, with the same lack of a range check. At 1 and 4 bits the byte is read,
    // changed and written back, since it also holds neighbouring pixels. A tag in the top byte of
    // dwRaw is cut off at every depth.
    BYTE* p = m_pBits + size_t(GetHeight() - 1 - y) * m_cbStride;
    switch (GetDepth()) {
    case 1: {
        const BYTE bit = BYTE(0x80 >> (x % 8));
        p[x / 8] = BYTE((dwRaw & 1) != 0 ? (p[x / 8] | bit) : (p[x / 8] & ~bit));
        break;
    }
    case 4:
        p[x / 2] = BYTE(x % 2 == 0 ? ((p[x / 2] & 0x0F) | (dwRaw & 0x0F) << 4) : ((p[x / 2] & 0xF0) | (dwRaw & 0x0F)));
        break;
    case 8: p[x] = BYTE(dwRaw); break;
    case 16:
        p[2 * x] = BYTE(dwRaw);
        p[2 * x + 1] = BYTE(dwRaw >> 8);
        break;
    case 24:
        p += 3 * size_t(x);
        p[0] = BYTE(dwRaw);
        p[1] = BYTE(dwRaw >> 8);
        p[2] = BYTE(dwRaw >> 16);
        break;
    default:
        p += 4 * size_t(x);
        p[0] = BYTE(dwRaw);
        p[1] = BYTE(dwRaw >> 8);
        p[2] = BYTE(dwRaw >> 16);
        // Any fourth byte the pixel had is lost, in copies made pixel by pixel too.
        p[3] = 0;
        break;
    }
}

DWORD CDIB::GetPixel(int x, int y) const
{
    if (PixelAddress(x, y) == nullptr)
        return kDibNoColor;
    // The tag lets the answer go back into Fill or BltTo as exactly this pixel: index 5 at 8 bits
    // comes out as 0x01000005. At 24 and 32 bits the bytes are swapped instead, so raw 0x00112233
    // (red 0x11) becomes the colour 0x00332211.
    const DWORD raw = RawAt(x, y);
    switch (GetDepth()) {
    case 1:
    case 4:
    case 8: return kDibIndex + raw;
    case 16: return kDibRaw16 + raw;
    default: return RGB(BYTE(raw >> 16), BYTE(raw >> 8), BYTE(raw));
    }
}

// Does not take GetPixel's answer at 24 and 32 bits as it stands: red and blue are in opposite
// places there. Outside the bitmap nothing is written.
void CDIB::SetPixelRaw(int x, int y, DWORD dwRaw)
{
    if (PixelAddress(x, y) != nullptr)
        SetRaw(x, y, dwRaw);
}

void CDIB::Fill(DWORD dwColor)
{
    if (m_pBits == nullptr)
        return;
    // Covers the row padding as well, which is harmless to the pixels and allows one memset over
    // the contiguous rows.
    const size_t cbImage = size_t(m_cbStride) * size_t(GetHeight());
    switch (GetDepth()) {
    // Only the index value 1 sets the bits; an RGB value, white included, clears them.
    case 1: std::memset(m_pBits, (DibIsIndex(dwColor) && (dwColor & 0xFF) == 1) ? 0xFF : 0x00, cbImage); break;
    case 4: {
        // An RGB value or an index above 15 is not matched to the table but becomes index 6, and
        // the byte written is then 0x66, two pixels at once.
        const DWORD i = (DibIsIndex(dwColor) && (dwColor & 0x00FFFFFF) <= 15) ? (dwColor & 0x0F) : kFill4Default;
        std::memset(m_pBits, int(i << 4 | i), cbImage);
        break;
    }
    case 8: {
        const DWORD i = (DibIsIndex(dwColor) && (dwColor & 0x00FFFFFF) <= 255) ? (dwColor & 0xFF) : kFill8Fallback;
        std::memset(m_pBits, int(i), cbImage);
        break;
    }
    case 16: {
        const WORD w = ToPixel16(dwColor);
        // memset repeats a single byte, so it only fits a pixel whose two bytes are equal, such as
        // 0x7B7B. FillDefault's 0xFBBC takes the slower loop.
        if (BYTE(w) == BYTE(w >> 8)) {
            std::memset(m_pBits, BYTE(w), cbImage);
        } else {
            for (int y = 0; y < GetHeight(); ++y)
                for (int x = 0; x < GetWidth(); ++x)
                    SetRaw(x, y, w);
        }
        break;
    }
    default: {
        // Stored blue, green, red; the row padding of 24-bit rows stays 0.
        const DWORD raw = DWORD(GetBValue(dwColor)) | DWORD(GetGValue(dwColor)) << 8 | DWORD(GetRValue(dwColor)) << 16;
        std::memset(m_pBits, 0, cbImage);
        for (int y = 0; y < GetHeight(); ++y)
            for (int x = 0; x < GetWidth(); ++x)
                SetRaw(x, y, raw);
        break;
    }
    }
}

void CDIB::FillDefault()
{
    // The values are tagged so that Fill takes them as exact pixels without any matching. At 1
    // bit, and before a bitmap exists, nothing is written.
    switch (GetDepth()) {
    case 4: Fill(kDibIndex + kFill4Default); break;
    case 8: Fill(kDibIndex + kFill8Default); break;
    case 16: Fill(kDibRaw16 + kFill16Default); break;
    case 24:
    case 32: Fill(kDibDefaultKey); break;
    default: break;
    }
}

WORD CDIB::ToPixel16(DWORD dwColor) const
{
    if (DibIsRaw16(dwColor))
        return WORD(dwColor);
    // For RGB(255, 128, 0) the packing below gives 31, 16 and 0, that is 0x7E00. This value is
    // also the answer whenever one of the GDI steps after it fails.
    const COLORREF cr = RgbOf(dwColor);
    // The 5-5-5 packing first; a colour other than black is then written into a one-pixel
    // bitmap of this bitmap's 16-bit format and read back, so the pixel is the one GDI makes.
    WORD w = WORD((GetRValue(cr) >> 3) << 10 | (GetGValue(cr) >> 3) << 5 | (GetBValue(cr) >> 3));
    // Black is 0 in this packing and needs no trip through GDI.
    if (cr == 0)
        return w;
    DIBINFOBLOCK info{};
    info.bmiHeader = m_info.bmiHeader;
    info.bmiHeader.biWidth = 1;
    info.bmiHeader.biHeight = 1;
    info.bmiHeader.biBitCount = 16;
    // The masks are only meaningful if this bitmap is itself 16-bit with bit fields. Otherwise the
    // compression copied with the header is reset, so that the probe is plain 5-5-5.
    if (GetDepth() == 16 && m_info.bmiHeader.biCompression == BI_BITFIELDS) {
        std::memcpy(info.bmiColors, m_info.bmiColors, 3 * sizeof(DWORD));
    } else {
        info.bmiHeader.biCompression = BI_RGB;
    }
    CDIB probe;
    // Declared before dc on purpose: destruction runs backwards, so the probe's bitmap is selected
    // out before the probe deletes it.
    MainClientDC mainDC;
    if (probe.CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&info), nullptr, 0, mainDC.Get()) == 0)
        return w;
    SelectedDC dc(mainDC.Get(), probe.m_hBitmap);
    if (!dc.Ok())
        return w;
    (void)SetPixel(dc.Get(), 0, 0, cr);
    // GDI may batch the SetPixel; without the flush the direct read of the section's memory could
    // come too early.
    GdiFlush();
    w = WORD(probe.RawAt(0, 0));
    return w;
}

HPALETTE CDIB::MakePalette() const
{
    // Bitmaps above 8 bits have no colours in use and end here.
    if (m_cColors == 0)
        return nullptr;
    std::vector<BYTE> buf(sizeof(LOGPALETTE) + 256 * sizeof(PALETTEENTRY));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(buf.data());
    pLog->palVersion = 0x300;
    pLog->palNumEntries = WORD(m_cColors);
    for (DWORD i = 0; i < m_cColors; ++i) {
        const RGBQUAD& q = m_info.bmiColors[i];
        pLog->palPalEntry[i] = PALETTEENTRY{q.rgbRed, q.rgbGreen, q.rgbBlue, 0};
    }
    // The caller owns the palette and must delete it, as NearestPixel does.
    return CreatePalette(pLog);
}

DWORD CDIB::NearestPixel(DWORD dwColor, int nDepth, const CDIB* pBitmap)
{
    switch (nDepth) {
    case 1:
    case 4:
    case 8: {
        if (DibIsIndex(dwColor))
            return dwColor & 0xFF;
        // A palette is built and deleted on each call, so BltTo resolves its colours once before
        // its pixel loop. Without a colour table the answer is index 0.
        HPALETTE hPal = pBitmap != nullptr ? pBitmap->MakePalette() : nullptr;
        if (hPal == nullptr)
            return 0;
        const UINT i = GetNearestPaletteIndex(hPal, RgbOf(dwColor));
        DeleteObject(hPal);
        return i == CLR_INVALID ? 0 : i;
    }
    case 16: return pBitmap != nullptr ? pBitmap->ToPixel16(dwColor) : WORD(dwColor);
    // The value keeps red in the low byte; a caller that stores or compares raw pixels has to swap
    // red and blue itself, as BltTo does.
    case 24:
    case 32: return dwColor;
    default: return 0xFFFF;
    }
}

int CDIB::CopyFromDC(HDC hdc, int xSrc, int ySrc, int cx, int cy, int xDst, int yDst)
{
    if (m_hBitmap == nullptr || hdc == nullptr)
        return 0;
    // The bitmap is selected into a temporary DC as the destination, so GDI does the clipping and
    // the conversion to this bitmap's format.
    SelectedDC dc(hdc, m_hBitmap);
    if (!dc.Ok())
        return 0;
    return BitBlt(dc.Get(), xDst, yDst, cx, cy, hdc, xSrc, ySrc, SRCCOPY) ? 1 : 0;
}

void CDIB::Draw(HDC hdc, int x, int y)
{
    if (m_pBits == nullptr || hdc == nullptr)
        return;
    // At 8 bits the colours come from the table in m_info; at the other depths BitBlt goes by the
    // section itself.
    if (GetDepth() == 8) {
        (void)SetDIBitsToDevice(hdc, x, y, DWORD(GetWidth()), DWORD(GetHeight()), 0, 0, 0, UINT(GetHeight()), m_pBits,
                                reinterpret_cast<const BITMAPINFO*>(&m_info), DIB_RGB_COLORS);
        return;
    }
    SelectedDC dc(hdc, m_hBitmap);
    if (dc.Ok())
        (void)BitBlt(hdc, x, y, GetWidth(), GetHeight(), dc.Get(), 0, 0, SRCCOPY);
}

void CDIB::DrawPart(HDC hdc, int x, int y, int cx, int cy, int xSrc, int ySrc, DWORD dwTransparent)
{
    if (m_pBits == nullptr || hdc == nullptr || xSrc < 0 || ySrc < 0)
        return;
    // Only the right and bottom edges need cutting, as negative origins were refused above: with a
    // width of 100, xSrc 80 and cx 50, 20 columns remain.
    cx = std::min(cx, GetWidth() - xSrc);
    cy = std::min(cy, GetHeight() - ySrc);
    if (cx <= 0 || cy <= 0)
        return;
    if (dwTransparent != kDibNoColor) {
        // What the DC shows under the part, with this bitmap's pixels laid over it.
        CDIB under;
        // The composition happens off screen and hdc is touched only by the final Draw, so a
        // failure in any of the three steps leaves it unchanged for the plain copy below.
        if (under.Create(cx, cy, hdc) != 0 && under.CopyFromDC(hdc, x, y, cx, cy, 0, 0) != 0
            && BltTo(&under, 0, 0, cx, cy, xSrc, ySrc, dwTransparent) != 0) {
            under.Draw(hdc, x, y);
            return;
        }
    }
    SelectedDC dc(hdc, m_hBitmap);
    if (dc.Ok())
        (void)BitBlt(hdc, x, y, cx, cy, dc.Get(), xSrc, ySrc, SRCCOPY);
}

// This bitmap re-made in format's depth and layout (its colour table or masks) at this size.
bool CDIB::ConvertTo(const CDIB& format, CDIB* pOut) const
{
    // Depth, masks and table come from format, while the size is this bitmap's own, so the
    // StretchDIBits call below maps pixels one to one and only converts colours.
    DIBINFOBLOCK info = format.m_info;
    info.bmiHeader.biWidth = GetWidth();
    info.bmiHeader.biHeight = GetHeight();
    info.bmiHeader.biClrUsed = format.m_cColors;
    MainClientDC mainDC;
    if (pOut->CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&info), nullptr, 0, mainDC.Get()) == 0)
        return false;
    SelectedDC dc(mainDC.Get(), pOut->m_hBitmap);
    if (!dc.Ok())
        return false;
    const int n = StretchDIBits(dc.Get(), 0, 0, GetWidth(), GetHeight(), 0, 0, GetWidth(), GetHeight(), m_pBits,
                                reinterpret_cast<const BITMAPINFO*>(&m_info), DIB_RGB_COLORS, SRCCOPY);
    // BltTo reads the converted pixels straight from memory, so the batched drawing has to be
    // finished first.
    GdiFlush();
    return n != 0;
}

int CDIB::BltTo(CDIB* pTarget, int xDst, int yDst, int cx, int cy, int xSrc, int ySrc, DWORD dwTransparent)
{
    if (m_pBits == nullptr || pTarget == nullptr || pTarget->m_pBits == nullptr)
        return 0;
    // Step 1: a source of another depth is first converted to the target's; the transparent
    // colour goes through a one-pixel copy the same way.
    if (GetDepth() != pTarget->GetDepth()) {
        // The converted copy has the target's depth, so the call on it at the end of this block
        // skips step 1 and the recursion goes one level deep.
        CDIB converted;
        if (!ConvertTo(*pTarget, &converted))
            return 0;
        // The replacement belongs to the source bitmap and would be lost with the temporary copy,
        // whose own is off.
        if (m_bReplaceOn != 0)
            converted.SetReplacement(m_dwReplaceFrom, m_dwReplaceTo);
        DWORD dwKey = dwTransparent;
        if (dwTransparent != kDibNoColor) {
            DIBINFOBLOCK one = m_info;
            one.bmiHeader.biWidth = 1;
            one.bmiHeader.biHeight = 1;
            one.bmiHeader.biClrUsed = m_cColors;
            CDIB pixel;
            CDIB pixelConverted;
            MainClientDC mainDC;
            if (pixel.CreateFromBitmapInfo(reinterpret_cast<const BITMAPINFO*>(&one), nullptr, 0, mainDC.Get()) == 0)
                return 0;
            // The key becomes a real pixel of this bitmap first and then takes the same conversion
            // as the image, so rounding, for instance from 24 to 16 bits, changes both alike and
            // they still match.
            const DWORD raw = NearestPixel(dwTransparent, GetDepth(), this);
            pixel.SetRaw(0, 0, GetDepth() >= 24 ? DWORD(GetBValue(raw)) | DWORD(GetGValue(raw)) << 8 | DWORD(GetRValue(raw)) << 16 : raw);
            if (!pixel.ConvertTo(*pTarget, &pixelConverted))
                return 0;
            // GetPixel tags the result as an index or raw pixel where the target's depth has one,
            // so the nested call compares exactly this pixel and does not fall back to the default
            // index.
            dwKey = pixelConverted.GetPixel(0, 0);
        }
        return converted.BltTo(pTarget, xDst, yDst, cx, cy, xSrc, ySrc, dwKey);
    }
    // Step 2: clipping against both bitmaps.
    if (xSrc < 0) {
        xDst -= xSrc;
        cx += xSrc;
        xSrc = 0;
    }
    if (ySrc < 0) {
        yDst -= ySrc;
        cy += ySrc;
        ySrc = 0;
    }
    if (xDst < 0) {
        xSrc -= xDst;
        cx += xDst;
        xDst = 0;
    }
    if (yDst < 0) {
        ySrc -= yDst;
        cy += yDst;
        yDst = 0;
    }
    cx = std::min({cx, GetWidth() - xSrc, pTarget->GetWidth() - xDst});
    cy = std::min({cy, GetHeight() - ySrc, pTarget->GetHeight() - yDst});
    // Nothing left to copy counts as success.
    if (cx <= 0 || cy <= 0)
        return 1;
    // From here both depths are equal and raw pixels are moved without looking at either colour
    // table or mask set, so colours stay the same only if both bitmaps share them.
    const int nBits = GetDepth();
    // Step 3: a plain copy, row by row (one block when both bitmaps are exactly as wide).
    if (dwTransparent == kDibNoColor) {
        if (nBits >= 8) {
            const size_t cbPixel = size_t(nBits) / 8;
            // Equal width and stride make the copied rows one contiguous block. In bitmaps 10
            // high, rows 0 to 2 are stored rows 9 to 7, so the block begins at row 2. The memcpy
            // calls here and below require that source and target memory do not overlap.
            if (xSrc == 0 && xDst == 0 && cx == GetWidth() && cx == pTarget->GetWidth() && m_cbStride == pTarget->m_cbStride) {
                // Rows are stored bottom-up: the copied block starts at the last copied row.
                std::memcpy(pTarget->PixelAddress(0, yDst + cy - 1), PixelAddress(0, ySrc + cy - 1), size_t(m_cbStride) * size_t(cy));
                return 1;
            }
            for (int r = 0; r < cy; ++r)
                std::memcpy(pTarget->PixelAddress(xDst, yDst + r), PixelAddress(xSrc, ySrc + r), size_t(cx) * cbPixel);
            return 1;
        }
        // 1 and 4 bits: pixel by pixel, so that the nibbles (bits) move when the two x differ in
        // parity and the part bytes at both ends keep the target's other half.
        for (int r = 0; r < cy; ++r)
            for (int c = 0; c < cx; ++c)
                pTarget->SetRaw(xDst + c, yDst + r, RawAt(xSrc + c, ySrc + r));
        return 1;
    }
    // Step 4: pixel by pixel, leaving the transparent pixel out and replacing replaceFrom.
    auto rawOf = [nBits](DWORD v, const CDIB* pOwner) -> DWORD {
        if (nBits <= 8)
            return NearestPixel(v, nBits, pOwner);
        if (nBits == 16)
            return pOwner->ToPixel16(v);
        // A tagged value names no 24- or 32-bit pixel. kDibNoColor as key or replaced colour then
        // matches nothing, because RawAt answers at most 0x00FFFFFF.
        if (DibIsIndex(v) || DibIsRaw16(v))
            return kDibNoColor;
        return DWORD(GetBValue(v)) | DWORD(GetGValue(v)) << 8 | DWORD(GetRValue(v)) << 16;
    };
    DWORD dwKey = kDibNoColor;
    if (dwTransparent != kDibNoColor) {
        if (nBits <= 8 && !DibIsIndex(dwTransparent))
            dwKey = nBits == 4 ? kFill4Default : kFill8Default;   // the index FillDefault writes
        else
            dwKey = rawOf(dwTransparent, this);
    }
    const bool fReplace = m_bReplaceOn != 0;
    // The colour to look for is resolved in this bitmap's table and the one to write in the
    // target's, since the same index can mean different colours in the two.
    const DWORD dwFrom = fReplace ? rawOf(m_dwReplaceFrom, this) : kDibNoColor;
    const DWORD dwTo = fReplace ? rawOf(m_dwReplaceTo, pTarget) : 0;
    for (int r = 0; r < cy; ++r)
        for (int c = 0; c < cx; ++c) {
            DWORD v = RawAt(xSrc + c, ySrc + r);
            // The key is tested before the replacement, so a pixel of the key colour is left out
            // even when it is also the colour to be replaced.
            if (v == dwKey)
                continue;
            if (fReplace && v == dwFrom)
                v = dwTo;
            pTarget->SetRaw(xDst + c, yDst + r, v);
        }
    return 1;
}

void DspInitGraphicsDisplay(CGIWINDISPLAY* pDisplay)
{
    pDisplay->SetPageUnits(1);
    pDisplay->SetOrientation(0);
    HWND hDesktop = GetDesktopWindow();
    HDC hdc = GetDC(hDesktop);
    pDisplay->Initialize(hdc, EngCallHook(g_engHooks.pfnAppHasPalette, FALSE));
    (void)pDisplay->DCSet(nullptr);
    // The release comes last, after DCSet(nullptr) has replaced the DC that Initialize was given.
    if (hdc != nullptr)
        ReleaseDC(hDesktop, hdc);
}
