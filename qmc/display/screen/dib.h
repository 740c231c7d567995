// dib.h: CDIB, the program's own device-independent bitmap: a DIB section with its header and
// 256-entry colour table, made compatible with a DC, with direct pixel access, fills and copies
// between bitmaps of equal or different depth that may leave one colour out.
#pragma once

#include "platform/win/wingdi.h"

#include <cstddef>
#include <cstdint>

class CGIWINDISPLAY;

// Colour values every pixel operation takes and answers (32 bits): a palette index (4 and 8 bits
// per pixel) is kDibIndex plus the index, a raw 16-bit pixel kDibRaw16 plus the pixel, anything
// else an RGB value with red in the low byte.
inline constexpr DWORD kDibIndex = 0x01000000;
inline constexpr DWORD kDibRaw16 = 0x80000000;
inline constexpr DWORD kDibNoColor = 0xFFFFFFFF;   // no transparent colour; an unreadable pixel
// The almost-white FillDefault writes at 24 and 32 bits: the transparent key of cached images.
inline constexpr DWORD kDibDefaultKey = 0x02FCFDFE;

inline constexpr bool DibIsIndex(DWORD v) { return (v & 0xFF000000) == kDibIndex; }
inline constexpr bool DibIsRaw16(DWORD v) { return (v & 0xFFFF0000) == kDibRaw16; }

// The header and colour table of a CDIB, as one BITMAPINFO with room for 256 entries.
struct DIBINFOBLOCK {
    BITMAPINFOHEADER bmiHeader;
    RGBQUAD bmiColors[256];   // or three DWORD masks when biCompression is BI_BITFIELDS
};

class CDIB {
public:
    CDIB();
    virtual ~CDIB();
    CDIB(const CDIB&) = delete;
    CDIB& operator=(const CDIB&) = delete;

    [[nodiscard]] virtual LONG GetWidth() const { return m_info.bmiHeader.biWidth; }
    [[nodiscard]] virtual LONG GetHeight() const { return m_info.bmiHeader.biHeight; }
    // (0, 0, width, height).
    virtual void GetSize(RECT* prc) const;
    // Copies the part (xSrc, ySrc, cx, cy) of hdc to (xDst, yDst) of the bitmap; 0 without a
    // bitmap or DC.
    virtual int CopyFromDC(HDC hdc, int xSrc, int ySrc, int cx, int cy, int xDst, int yDst);
    // Draws the part (xSrc, ySrc, cx, cy), cut to the bitmap, at (x, y) of hdc; nothing for a
    // negative source origin or an empty part. With a transparent colour (not kDibNoColor) the
    // DC's pixels under that colour stay; a plain copy when that cannot be done.
    virtual void DrawPart(HDC hdc, int x, int y, int cx, int cy, int xSrc, int ySrc, DWORD dwTransparent);
    // Draws the whole bitmap at (x, y): at 8 bits through SetDIBitsToDevice, else a BitBlt.
    virtual void Draw(HDC hdc, int x, int y);
    // Copies (xSrc, ySrc, cx, cy) of this bitmap to (xDst, yDst) of pTarget, leaving out the pixels
    // of dwTransparent unless it is kDibNoColor, and writing replaceFrom as replaceTo when the
    // replacement is on. A source of another depth is converted to the target's first. 0 when
    // either bitmap has no pixels or the conversion fails; 1 otherwise (also when clipping leaves
    // nothing).
    virtual int BltTo(CDIB* pTarget, int xDst, int yDst, int cx, int cy, int xSrc, int ySrc, DWORD dwTransparent);

    // A DIB section of cx by cy compatible with hdc (the depth is the DC's BITSPIXEL x PLANES);
    // the old section goes first. 1, or 0 without a DC, for a size below 1 or a failed section
    // (the bitmap is then empty).
    int Create(int cx, int cy, HDC hdc);
    // A DIB section of the header's size and depth (1, 4, 8, 16, 24 or 32) with its colour table
    // or bit-field masks; pBits (cbBits bytes, or null) are copied in. Without a DC the main
    // window's client DC is used. 0 for another depth, a core-sized header, a size below 1 or
    // pixels shorter than stride x height.
    int CreateFromBitmapInfo(const BITMAPINFO* pbmi, const void* pBits, size_t cbBits, HDC hdc);
    // With a source: a bitmap of the source's format holding its part (xSrc, ySrc, cx, cy); without
    // one, Create on hdc (the main window's client DC when null).
    int CreatePart(int cx, int cy, CDIB* pSource, int xSrc, int ySrc, HDC hdc);
    // Deletes the section and clears the size, pixels and colour count.
    void Destroy();

    // On a DC whose background colour is black, copies make black arrive as white (true);
    // otherwise the replacement is cleared (false).
    bool CheckWhiteBackground(HDC hdc);
    void SetReplacement(DWORD dwFrom, DWORD dwTo);

    // The address of pixel (x, y) (row y is stored at row height - 1 - y), or null with a debug
    // message outside the bitmap. At 1 and 4 bits the byte holding the pixel.
    [[nodiscard]] BYTE* PixelAddress(int x, int y) const;
    // The colour value of pixel (x, y); kDibNoColor outside the bitmap.
    [[nodiscard]] DWORD GetPixel(int x, int y) const;
    // Stores a raw pixel of the bitmap's depth (an index, a 16-bit word, a 0x00RRGGBB-ordered
    // value as stored bytes blue, green, red).
    void SetPixelRaw(int x, int y, DWORD dwRaw);
    void Fill(DWORD dwColor);
    void FillDefault();

    // The 16-bit pixel of a colour in this bitmap's 16-bit format (its masks, 5-5-5 without
    // them); a raw 16-bit value comes back unchanged.
    [[nodiscard]] WORD ToPixel16(DWORD dwColor) const;
    // The pixel value of a colour at a depth: at 1, 4 and 8 bits the nearest index of pBitmap's
    // colour table (an index value as itself), at 16 as ToPixel16 of pBitmap, at 24 and 32 the
    // value itself; 0xFFFF otherwise.
    static DWORD NearestPixel(DWORD dwColor, int nDepth, const CDIB* pBitmap);
    // A palette (LOGPALETTE version 0x300) of the colour table's entries in use, or null.
    [[nodiscard]] HPALETTE MakePalette() const;

    [[nodiscard]] HBITMAP GetBitmap() const { return m_hBitmap; }
    [[nodiscard]] BYTE* Bits() const { return m_pBits; }
    [[nodiscard]] int GetDepth() const { return m_info.bmiHeader.biBitCount; }
    [[nodiscard]] DWORD GetStride() const { return m_cbStride; }
    [[nodiscard]] DWORD GetColorCount() const { return m_cColors; }
    [[nodiscard]] const DIBINFOBLOCK& Info() const { return m_info; }
    [[nodiscard]] bool ReplaceOn() const { return m_bReplaceOn != 0; }
    [[nodiscard]] DWORD ReplaceFrom() const { return m_dwReplaceFrom; }
    [[nodiscard]] DWORD ReplaceTo() const { return m_dwReplaceTo; }

private:
    [[nodiscard]] DWORD RawAt(int x, int y) const;
    void SetRaw(int x, int y, DWORD dwRaw);
    int MakeSection(HDC hdc, UINT uUsage);
    void SetColorTable(const RGBQUAD* pColors, DWORD cColors);
    bool ConvertTo(const CDIB& format, CDIB* pOut) const;

    DIBINFOBLOCK m_info{};
    DWORD m_cColors = 0;
    DWORD m_cbStride = 0;
    HBITMAP m_hBitmap = nullptr;
    BYTE* m_pBits = nullptr;
    BYTE m_bReplaceOn = 0;
    DWORD m_dwReplaceFrom = 0;
    DWORD m_dwReplaceTo = 0;
};

// Bytes a row of cx pixels at nBits per pixel takes, padded to 32 bits (64-bit arithmetic).
[[nodiscard]] inline uint64_t DibStride64(int nBits, int cx)
{
    return ((uint64_t(nBits) * uint64_t(cx) + 31) & ~uint64_t(31)) / 8;
}
[[nodiscard]] inline DWORD DibStride(int nBits, int cx)
{
    return DWORD(DibStride64(nBits, cx));
}
// The largest image CreateFromBitmapInfo makes, bytes.
inline constexpr uint64_t kDibMaxImageBytes = uint64_t(1) << 30;

// Prepares a view's graphics display: page units 1, orientation 0, set up on the desktop's DC
// with whether the application has a palette, and then left without a DC.
void DspInitGraphicsDisplay(CGIWINDISPLAY* pDisplay);
