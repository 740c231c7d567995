// gibitmap.cpp: row sizes, PackBits expansion and nearest-pixel scaling of the graphics
// interface's bitmaps, and the bitmap operations of its devices.
#include "platform/maker/vgx/gibitmap.h"

#include "platform/maker/vgx/internal.h"

#include "platform/win/wingdi.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

namespace {

constexpr DWORD kGbMaxBytes = 0x7FFFFFFF;

bool GbKnownDepth(BYTE bpp)
{
    return bpp == 1 || bpp == 4 || bpp == 8 || bpp == 24 || bpp == 32;
}

// Pixel x of a row at a depth below 8: the most significant bits are the leftmost pixel.
DWORD GbGetSmall(const BYTE* pRow, LONG x, BYTE bpp)
{
    const size_t bit = static_cast<size_t>(x) * bpp;
    const int shift = 8 - bpp - static_cast<int>(bit % 8);
    return (pRow[bit / 8] >> shift) & ((1u << bpp) - 1);
}

void GbSetSmall(BYTE* pRow, LONG x, BYTE bpp, DWORD v)
{
    const size_t bit = static_cast<size_t>(x) * bpp;
    const int shift = 8 - bpp - static_cast<int>(bit % 8);
    const BYTE mask = static_cast<BYTE>(((1u << bpp) - 1) << shift);
    pRow[bit / 8] = static_cast<BYTE>((pRow[bit / 8] & ~mask) | ((v << shift) & mask));
}

}  // namespace

DWORD giBitmapQueryByteWidth(LONG cx, BYTE bBitsPerPixel)
{
    if (cx < 0 || !GbKnownDepth(bBitsPerPixel))
        return 0;
    const unsigned long long bits = static_cast<unsigned long long>(cx) * bBitsPerPixel;
    const unsigned long long cb = (bits + 31) / 32 * 4;
    return cb > kGbMaxBytes ? 0 : static_cast<DWORD>(cb);
}

DWORD giBitmapQueryByteSize(LONG cx, LONG cy, BYTE bBitsPerPixel)
{
    if (cy < 0)
        return 0;
    const unsigned long long cb = static_cast<unsigned long long>(giBitmapQueryByteWidth(cx, bBitsPerPixel)) * static_cast<unsigned long long>(cy);
    return cb > kGbMaxBytes ? 0 : static_cast<DWORD>(cb);
}

BYTE giBitmapDepthBits(BYTE bDepthCode)
{
    switch (bDepthCode) {
    case 1:
        return 1;
    case 3:
        return 4;
    case 4:
        return 8;
    case 6:
        return 24;
    case 7:
        return 32;
    default:
        return 0;   // 2 (four colours) and 5 (16 bits) have no row form here
    }
}

int giBitmapDecompress(const GIBITMAP* pBitmap, BYTE** ppBits, DWORD* pcbBits)
{
    if (pBitmap == nullptr || ppBits == nullptr || pcbBits == nullptr)
        return kGiErrArgument;
    if (pBitmap->bCompression != kGiCompressPackBits || (pBitmap->cbBits > 0 && pBitmap->pBits == nullptr))
        return kGiErrArgument;
    const DWORD cbOut = giBitmapQueryByteSize(pBitmap->cx, pBitmap->cy, pBitmap->bBitsPerPixel);
    if (cbOut == 0)
        return kGiErrArgument;
    auto* pOut = static_cast<BYTE*>(std::malloc(cbOut));
    if (pOut == nullptr)
        return kGiErrNoMemory;
    const BYTE* p = pBitmap->pBits;
    const BYTE* const pEnd = p + pBitmap->cbBits;
    DWORD cb = 0;
    // Each run is a count byte and its data; every read is checked against the input's end and
    // every write against the rows' size.
    while (cb < cbOut) {
        if (p >= pEnd)
            break;
        const int n = static_cast<signed char>(*p++);
        if (n == -128)
            continue;
        if (n >= 0) {
            const DWORD cRun = static_cast<DWORD>(n) + 1;
            if (static_cast<DWORD>(pEnd - p) < cRun || cbOut - cb < cRun)
                break;
            std::memcpy(pOut + cb, p, cRun);
            p += cRun;
            cb += cRun;
            continue;
        }
        const DWORD cRun = static_cast<DWORD>(1 - n);
        if (p >= pEnd || cbOut - cb < cRun)
            break;
        std::memset(pOut + cb, *p++, cRun);
        cb += cRun;
    }
    if (cb != cbOut) {
        std::free(pOut);
        return kGiErrBadData;
    }
    *ppBits = pOut;
    *pcbBits = cbOut;
    return kGiOk;
}

int giBitmapScale(const BYTE* pBits, LONG cx, LONG cy, BYTE bBitsPerPixel, LONG cxNew, LONG cyNew, BYTE** ppBits)
{
    if (pBits == nullptr || ppBits == nullptr || cx < 1 || cy < 1 || cxNew < 1 || cyNew < 1)
        return kGiErrArgument;
    const DWORD cbRow = giBitmapQueryByteWidth(cx, bBitsPerPixel);
    const DWORD cbNewRow = giBitmapQueryByteWidth(cxNew, bBitsPerPixel);
    const DWORD cbNew = giBitmapQueryByteSize(cxNew, cyNew, bBitsPerPixel);
    if (cbRow == 0 || cbNewRow == 0 || cbNew == 0)
        return kGiErrArgument;
    auto* pOut = static_cast<BYTE*>(std::calloc(cbNew, 1));
    if (pOut == nullptr)
        return kGiErrNoMemory;
    const int cbPixel = bBitsPerPixel / 8;
    for (LONG y = 0; y < cyNew; ++y) {
        // The source pixel under the centre of the new one: (2y + 1) cy / (2 cyNew).
        const LONG ySrc = static_cast<LONG>((2LL * y + 1) * cy / (2LL * cyNew));
        const BYTE* pSrc = pBits + static_cast<size_t>(ySrc) * cbRow;
        BYTE* pDst = pOut + static_cast<size_t>(y) * cbNewRow;
        for (LONG x = 0; x < cxNew; ++x) {
            const LONG xSrc = static_cast<LONG>((2LL * x + 1) * cx / (2LL * cxNew));
            if (cbPixel == 0)
                GbSetSmall(pDst, x, bBitsPerPixel, GbGetSmall(pSrc, xSrc, bBitsPerPixel));
            else
                std::memcpy(pDst + static_cast<size_t>(x) * cbPixel, pSrc + static_cast<size_t>(xSrc) * cbPixel, cbPixel);
        }
    }
    *ppBits = pOut;
    return kGiOk;
}

void giBitmapFree(BYTE* pBits)
{
    std::free(pBits);
}

DWORD GbPaletteColour(const GIBITMAP& bmp, DWORD i)
{
    if (bmp.pPalette != nullptr && i < bmp.cPalette)
        return (DWORD(bmp.pPalette[3 * i]) << 16) | (DWORD(bmp.pPalette[3 * i + 1]) << 8) | bmp.pPalette[3 * i + 2];
    const DWORD cColours = 1u << std::min<BYTE>(bmp.bBitsPerPixel, 8);
    const DWORD v = cColours > 1 ? std::min<DWORD>(i, cColours - 1) * 255 / (cColours - 1) : 0;
    return (v << 16) | (v << 8) | v;
}

namespace {

// A bitmap the operations can read: a known depth, a size, and pixels (uncompressed here).
bool GbUsable(const GIBITMAP* p)
{
    return p != nullptr && p->cx > 0 && p->cy > 0 && GbKnownDepth(p->bBitsPerPixel) && p->pBits != nullptr;
}

// Draws rows [0, cRows) of a bitmap stretched into the device box rcDev. Rows are top first;
// 24- and 32-bit pixels are blue, green, red as DIB rows are; an 8-bit bitmap takes its palette
// (three bytes an entry) when it has one, and every other depth below 24 a grey ramp.
// Palette depths below 8 take the palette too when one is given.
void GbStretch(HDC hdc, const RECT& rcDev, const GIBITMAP& bmp, LONG cRows)
{
    if (hdc == nullptr || rcDev.right <= rcDev.left || rcDev.bottom <= rcDev.top)
        return;
    std::vector<BYTE> info(sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD), 0);
    auto* pbih = reinterpret_cast<BITMAPINFOHEADER*>(info.data());
    pbih->biSize = sizeof(BITMAPINFOHEADER);
    pbih->biWidth = bmp.cx;
    pbih->biHeight = -cRows;
    pbih->biPlanes = 1;
    pbih->biBitCount = bmp.bBitsPerPixel;
    pbih->biCompression = BI_RGB;
    if (bmp.bBitsPerPixel <= 8) {
        const DWORD cColours = 1u << bmp.bBitsPerPixel;
        auto* pColours = reinterpret_cast<RGBQUAD*>(info.data() + sizeof(BITMAPINFOHEADER));
        for (DWORD i = 0; i < cColours; ++i) {
            const DWORD c = GbPaletteColour(bmp, i);
            pColours[i] = RGBQUAD{BYTE(c), BYTE(c >> 8), BYTE(c >> 16), 0};
        }
        pbih->biClrUsed = cColours;
    }
    // A box wider than a coordinate can say is no box a page shows.
    if (static_cast<long long>(rcDev.right) - rcDev.left > 0x7FFFFFFF ||
        static_cast<long long>(rcDev.bottom) - rcDev.top > 0x7FFFFFFF)
        return;
    StretchDIBits(hdc, rcDev.left, rcDev.top, rcDev.right - rcDev.left, rcDev.bottom - rcDev.top, 0, 0, bmp.cx, cRows,
                  bmp.pBits, reinterpret_cast<const BITMAPINFO*>(info.data()), DIB_RGB_COLORS, SRCCOPY);
}

// The device box between two corners of a rectangle through the transform in force (a turned
// rectangle takes the box round it).
RECT GbDeviceBox(const CGIBASE& dev, double x1, double y1, double x2, double y2)
{
    const POINT a = dev.Apply(x1, y1), b = dev.Apply(x2, y2), c = dev.Apply(x2, y1), d = dev.Apply(x1, y2);
    return RECT{std::min({a.x, b.x, c.x, d.x}), std::min({a.y, b.y, c.y, d.y}), std::max({a.x, b.x, c.x, d.x}),
                std::max({a.y, b.y, c.y, d.y})};
}

// Rows [0, cRows) of the bitmap stretched into the device box rcDev; with a mask only the pixels
// whose mask bit is set (as a masked texture stretched over the box), which a bitmap of more
// than kGiTextureMaxPixels cannot have: it is drawn whole.
void GbPaint(HDC hdc, const RECT& rcDev, const GIBITMAP& bmp, LONG cRows)
{
    if (bmp.pMask != nullptr && hdc != nullptr && rcDev.right > rcDev.left && rcDev.bottom > rcDev.top) {
        GIBITMAP rows = bmp;
        rows.cy = cRows;
        if (GiTextureCheck(&rows, /*fMasked=*/true) == kGiOk) {
            if (const auto pTexture = GiTextureMake(rows, /*fMasked=*/true, /*fFit=*/true)) {
                const std::vector<POINT> box{{rcDev.left, rcDev.top}, {rcDev.right - 1, rcDev.top},
                                             {rcDev.right - 1, rcDev.bottom - 1}, {rcDev.left, rcDev.bottom - 1}};
                GiFillTexture(hdc, box, *pTexture);
                return;
            }
        }
    }
    GbStretch(hdc, rcDev, bmp, cRows);
}

// Rows [0, cRows) of the bitmap into the part of the destination they cover.
void GbDrawInto(const CGIBASE& dev, const RECT& rcDest, const GIBITMAP& bmp, LONG cRows)
{
    const double yEnd = rcDest.top + (double(rcDest.bottom) - rcDest.top) * cRows / bmp.cy;
    GbPaint(dev.DrawDC(), GbDeviceBox(dev, rcDest.left, rcDest.top, rcDest.right, yEnd), bmp, cRows);
}

}  // namespace

int CGIBASE::BitmapDraw(const RECT* prcDest, const GIBITMAP* pBitmap, LONG cRows, DWORD dwMode)
{
    QM_GI_HOOK(BitmapDraw, prcDest, pBitmap, cRows, dwMode);
    Record(GiCall("BitmapDraw", {double(cRows), double(dwMode)}));
    if (prcDest == nullptr || !GbUsable(pBitmap) || pBitmap->bCompression != kGiCompressNone || cRows < 1 ||
        cRows > pBitmap->cy)
        return kGiErrArgument;
    GbDrawInto(*this, *prcDest, *pBitmap, cRows);
    return kGiOk;
}

int CGIBASE::BitmapDrawCompressed(const RECT* prcDest, const GIBITMAP* pBitmap, LONG cRows, DWORD dwMode)
{
    QM_GI_HOOK(BitmapDrawCompressed, prcDest, pBitmap, cRows, dwMode);
    Record(GiCall("BitmapDrawCompressed", {double(cRows), double(dwMode)}));
    if (prcDest == nullptr || pBitmap == nullptr || cRows < 1 || cRows > pBitmap->cy)
        return kGiErrArgument;
    BYTE* pBits = nullptr;
    DWORD cbBits = 0;
    const int nErr = giBitmapDecompress(pBitmap, &pBits, &cbBits);
    if (nErr != kGiOk)
        return nErr;
    GIBITMAP expanded = *pBitmap;
    expanded.bCompression = kGiCompressNone;
    expanded.pBits = pBits;
    expanded.cbBits = cbBits;
    GbDrawInto(*this, *prcDest, expanded, cRows);
    giBitmapFree(pBits);
    return kGiOk;
}

int CGIBASE::BitmapPut(const GIBITMAP* pBitmap)
{
    QM_GI_HOOK(BitmapPut, pBitmap);
    Record("BitmapPut()");
    if (!GbUsable(pBitmap) || pBitmap->bCompression != kGiCompressNone)
        return kGiErrArgument;
    // One bitmap pixel a device pixel, its top left corner at the current point.
    const POINT pt = Apply(m_ptCur.x, m_ptCur.y);
    const auto held = [](LONG v) { return std::clamp<LONG>(v, -(1L << 29), 1L << 29); };
    const RECT rc{held(pt.x), held(pt.y), held(pt.x) + std::min<LONG>(pBitmap->cx, 1L << 29),
                  held(pt.y) + std::min<LONG>(pBitmap->cy, 1L << 29)};
    GbPaint(DrawDC(), rc, *pBitmap, pBitmap->cy);
    return kGiOk;
}

// ---- Bitmaps made for drawing (BitmapCreate) -----------------------------------------------

struct GIBITMAPOBJ {
    RECT rcDest{};
    GIBITMAP bmp;
    std::vector<BYTE> palette;     // three bytes an entry, from the picture palette
    std::vector<BYTE> mask;        // without the transparent colour: 1 bit a pixel, set painted
};

int GbMake(const GIATTRS& attrs, LONG cx, LONG cy, BYTE bpp, const BYTE* pBits, GIBITMAP* pBmp,
           std::vector<BYTE>* pPalette)
{
    if (cx < 1 || cy < 1 || pBits == nullptr || giBitmapQueryByteSize(cx, cy, bpp) == 0)
        return kGiErrArgument;
    pBmp->cx = cx;
    pBmp->cy = cy;
    pBmp->bBitsPerPixel = bpp;
    pBmp->pBits = pBits;
    if (bpp <= 8 && attrs.cPicturePalette > 0) {
        pPalette->resize(size_t(attrs.cPicturePalette) * 3);
        for (WORD i = 0; i < attrs.cPicturePalette; ++i)
            std::memcpy(pPalette->data() + 3 * i, attrs.abPicturePalette + 4 * i, 3);
        pBmp->pPalette = pPalette->data();
        pBmp->cPalette = attrs.cPicturePalette;
    }
    return kGiOk;
}


namespace {

// The mask (1 bit a pixel, rows padded as a bitmap's, a set bit painted) of a bitmap without its
// transparent colour pRgbt (red, green, blue, transparency): at palette depths the indices whose
// picture palette entry is that colour, deeper the pixels of its red, green and blue.
bool GbTransparentMask(const GIATTRS& attrs, const GIBITMAP& bmp, const BYTE* pRgbt, std::vector<BYTE>* pMask)
{
    const DWORD cbRow = giBitmapQueryByteWidth(bmp.cx, bmp.bBitsPerPixel);
    const DWORD cbMaskRow = giBitmapQueryByteWidth(bmp.cx, 1);
    bool afClear[256] = {};
    if (bmp.bBitsPerPixel <= 8)
        for (WORD i = 0; i < attrs.cPicturePalette; ++i)
            afClear[i] = std::memcmp(attrs.abPicturePalette + 4 * size_t(i), pRgbt, 4) == 0;
    const DWORD crClear = (DWORD(pRgbt[0]) << 16) | (DWORD(pRgbt[1]) << 8) | pRgbt[2];
    try {
        pMask->assign(size_t(cbMaskRow) * size_t(bmp.cy), 0);
    } catch (const std::bad_alloc&) {
        return false;
    }
    for (LONG y = 0; y < bmp.cy; ++y) {
        const BYTE* pRow = bmp.pBits + size_t(y) * cbRow;
        BYTE* pOut = pMask->data() + size_t(y) * cbMaskRow;
        for (LONG x = 0; x < bmp.cx; ++x) {
            const DWORD v = GbPixel(pRow, x, bmp.bBitsPerPixel);
            const bool fClear = bmp.bBitsPerPixel <= 8 ? afClear[v & 0xFF] : (v & 0xFFFFFF) == crClear;
            if (!fClear)
                pOut[x / 8] = BYTE(pOut[x / 8] | (0x80 >> (x % 8)));
        }
    }
    return true;
}

}  // namespace

int CGIBASE::BitmapCreate(LONG x1, LONG y1, LONG x2, LONG y2, LONG cx, LONG cy, BYTE bBitsPerPixel, DWORD dwFlags,
                          const BYTE* pBits, const BYTE* pTransparent, GIBITMAPOBJ** ppBitmap)
{
    Record(GiCall("BitmapCreate", {double(x1), double(y1), double(x2), double(y2), double(cx), double(cy),
                                   double(bBitsPerPixel), double(dwFlags), double(pTransparent != nullptr)}));
    if (ppBitmap == nullptr)
        return kGiErrArgument;
    *ppBitmap = nullptr;
    if (AppQueryAbortCall() != 0)
        return kGiErrStop;
    const DWORD cb = giBitmapQueryByteSize(cx, cy, bBitsPerPixel);
    if (cb == 0 || pBits == nullptr)
        return kGiErrArgument;
    if (cb > kGiBitmapMaxOnce)
        return kGiErrChunks;
    auto* p = new (std::nothrow) GIBITMAPOBJ;
    if (p == nullptr)
        return kGiErrNoMemory;
    p->rcDest = RECT{x1, y1, x2, y2};
    if (GbMake(m_attrs, cx, cy, bBitsPerPixel, pBits, &p->bmp, &p->palette) != kGiOk) {
        delete p;
        return kGiErrArgument;
    }
    // The transparent colour is left out of the painting through a mask of the other pixels.
    if (pTransparent != nullptr) {
        if (!GbTransparentMask(m_attrs, p->bmp, pTransparent, &p->mask)) {
            delete p;
            return kGiErrNoMemory;
        }
        p->bmp.pMask = p->mask.data();
    }
    *ppBitmap = p;
    return kGiOk;
}

int CGIBASE::BitmapPut(GIBITMAPOBJ* pBitmap)
{
    Record("BitmapPut(bitmap)");
    if (pBitmap == nullptr)
        return kGiErrArgument;
    // Drawn as BitmapDraw draws, so that a device with a hook for it (a print job) takes it.
    QM_GI_HOOK(BitmapDraw, &pBitmap->rcDest, &pBitmap->bmp, pBitmap->bmp.cy, 0);
    GbDrawInto(*this, pBitmap->rcDest, pBitmap->bmp, pBitmap->bmp.cy);
    return kGiOk;
}

void CGIBASE::BitmapDelete(GIBITMAPOBJ* pBitmap)
{
    Record("BitmapDelete()");
    delete pBitmap;
}

int CGIBASE::BitmapCreateChunk(LONG x1, LONG y1, LONG x2, LONG y2, LONG cx, LONG cy, LONG cRowsChunk,
                               BYTE bBitsPerPixel, DWORD dwFlags, const BYTE* pBits, const BYTE* pTransparent)
{
    Record(GiCall("BitmapCreateChunk", {double(cx), double(cy), double(cRowsChunk), double(bBitsPerPixel),
                                        double(dwFlags), double(pTransparent != nullptr)}));
    GIBITMAP bmp;
    std::vector<BYTE> palette;
    if (cRowsChunk < 1 || GbMake(m_attrs, cx, cy, bBitsPerPixel, pBits, &bmp, &palette) != kGiOk)
        return kGiErrArgument;
    const DWORD cbRow = giBitmapQueryByteWidth(cx, bBitsPerPixel);
    std::vector<BYTE> mask;
    if (pTransparent != nullptr && !GbTransparentMask(m_attrs, bmp, pTransparent, &mask))
        return kGiErrNoMemory;
    const DWORD cbMaskRow = giBitmapQueryByteWidth(cx, 1);
    // Strips small enough to take at once (through a mask, to paint as a masked texture), each
    // into its share of the rectangle; a device with a hook for BitmapDraw takes each.
    LONG cRowsMax = std::max<LONG>(1, LONG(kGiBitmapMaxOnce / cbRow));
    if (!mask.empty())
        cRowsMax = std::min<LONG>(cRowsMax, std::max<LONG>(1, kGiTextureMaxPixels / cx));
    const LONG cStrip = std::min(cRowsChunk, cRowsMax);
    const auto pfnHook = InHook<kGiInBitmapDraw>();
    for (LONG row = 0; row < cy; row += cStrip) {
        const LONG n = std::min(cStrip, cy - row);
        GIBITMAP strip = bmp;
        strip.cy = n;
        strip.pBits = pBits + size_t(row) * cbRow;
        strip.pMask = mask.empty() ? nullptr : mask.data() + size_t(row) * cbMaskRow;
        const double h = double(y2) - y1;
        const RECT rc{x1, LONG(y1 + h * row / cy), x2, LONG(y1 + h * (row + n) / cy)};
        if (pfnHook == nullptr) {
            GbDrawInto(*this, rc, strip, n);
        } else if (const int nErr = pfnHook(Handle(), &rc, &strip, n, 0); nErr != kGiOk) {
            return nErr;
        }
    }
    return kGiOk;
}

// ---- Bitmap operations of the picture renderer ---------------------------------------------

DWORD GbPixel(const BYTE* pRow, LONG x, BYTE bpp)
{
    if (bpp < 8)
        return GbGetSmall(pRow, x, bpp);
    const BYTE* p = pRow + size_t(x) * (bpp / 8);
    switch (bpp) {
    case 8:
        return p[0];
    case 16:
        return DWORD(p[0]) | (DWORD(p[1]) << 8);
    default:
        return DWORD(p[0]) | (DWORD(p[1]) << 8) | (DWORD(p[2]) << 16);
    }
}


int giBitmapThreshold(const BYTE* pBits, DWORD cbBits, BYTE bBitsPerPixel, BYTE bThreshold, LONG cx, BYTE** ppOut)
{
    if (pBits == nullptr || ppOut == nullptr || cx < 1 || (bBitsPerPixel != 24 && bBitsPerPixel != 32))
        return kGiErrArgument;
    const DWORD cbRow = giBitmapQueryByteWidth(cx, bBitsPerPixel);
    if (cbRow == 0 || cbBits < cbRow)
        return kGiErrArgument;
    const LONG cy = LONG(cbBits / cbRow);
    const DWORD cbOutRow = giBitmapQueryByteWidth(cx, 1);
    auto* pOut = static_cast<BYTE*>(std::calloc(size_t(cbOutRow) * cy, 1));
    if (pOut == nullptr)
        return kGiErrNoMemory;
    for (LONG y = 0; y < cy; ++y) {
        const BYTE* pRow = pBits + size_t(y) * cbRow;
        for (LONG x = 0; x < cx; ++x) {
            // Pixels are blue, green, red; bit 1 (white) above the threshold.
            const BYTE* p = pRow + size_t(x) * (bBitsPerPixel / 8);
            const int lum = (p[2] * 77 + p[1] * 152 + p[0] * 28) >> 8;
            GbSetSmall(pOut + size_t(y) * cbOutRow, x, 1, lum > bThreshold ? 1 : 0);
        }
    }
    *ppOut = pOut;
    return kGiOk;
}

int giBitmapCrop(const BYTE* pBits, LONG cx, LONG cy, BYTE bBitsPerPixel, LONG x, LONG y, LONG cxNew, LONG cyNew,
                 BYTE** ppOut)
{
    if (pBits == nullptr || ppOut == nullptr || cxNew < 1 || cyNew < 1 || x < 0 || y < 0 || x > cx - cxNew ||
        y > cy - cyNew)
        return kGiErrArgument;
    const DWORD cbRow = giBitmapQueryByteWidth(cx, bBitsPerPixel);
    const DWORD cbNewRow = giBitmapQueryByteWidth(cxNew, bBitsPerPixel);
    if (cbRow == 0 || cbNewRow == 0)
        return kGiErrArgument;
    auto* pOut = static_cast<BYTE*>(std::calloc(size_t(cbNewRow) * cyNew, 1));
    if (pOut == nullptr)
        return kGiErrNoMemory;
    for (LONG r = 0; r < cyNew; ++r) {
        const BYTE* pSrc = pBits + size_t(y + r) * cbRow;
        BYTE* pDst = pOut + size_t(r) * cbNewRow;
        if (bBitsPerPixel >= 8)
            std::memcpy(pDst, pSrc + size_t(x) * (bBitsPerPixel / 8), size_t(cxNew) * (bBitsPerPixel / 8));
        else
            for (LONG c = 0; c < cxNew; ++c)
                GbSetSmall(pDst, c, bBitsPerPixel, GbGetSmall(pSrc, x + c, bBitsPerPixel));
    }
    *ppOut = pOut;
    return kGiOk;
}

int giBitmapResample(const BYTE* pBits, LONG cx, LONG cy, BYTE bBitsPerPixel, LONG cxNew, LONG cyNew, BYTE** ppOut)
{
    if (pBits == nullptr || ppOut == nullptr || cx < 1 || cy < 1 || cxNew < 1 || cyNew < 1 || bBitsPerPixel > 8)
        return kGiErrArgument;
    const DWORD cbRow = giBitmapQueryByteWidth(cx, bBitsPerPixel);
    const DWORD cbNewRow = giBitmapQueryByteWidth(cxNew, 8);
    const DWORD cbNew = giBitmapQueryByteSize(cxNew, cyNew, 8);
    if (cbRow == 0 || cbNew == 0)
        return kGiErrArgument;
    auto* pOut = static_cast<BYTE*>(std::calloc(cbNew, 1));
    if (pOut == nullptr)
        return kGiErrNoMemory;
    for (LONG y = 0; y < cyNew; ++y) {
        const LONG ySrc = LONG((2LL * y + 1) * cy / (2LL * cyNew));
        const BYTE* pSrc = pBits + size_t(ySrc) * cbRow;
        for (LONG x = 0; x < cxNew; ++x) {
            const LONG xSrc = LONG((2LL * x + 1) * cx / (2LL * cxNew));
            pOut[size_t(y) * cbNewRow + x] = BYTE(GbPixel(pSrc, xSrc, bBitsPerPixel));
        }
    }
    *ppOut = pOut;
    return kGiOk;
}

int giBitmapResampleWithTransparency(const BYTE* pBits, LONG cx, LONG cy, BYTE bBitsPerPixel, LONG cxNew, LONG cyNew,
                                     BYTE bTransparentIndex, BYTE** ppOut)
{
    // Taking the pixel under each new pixel's centre never blends, so the transparent index
    // stays exactly where it stood and the same resampling serves.
    (void)bTransparentIndex;
    return giBitmapResample(pBits, cx, cy, bBitsPerPixel, cxNew, cyNew, ppOut);
}

double giPointsToAngle(LONG cx, LONG cy, LONG x, LONG y, LONG rx, LONG ry)
{
    const double dx = double(x) - cx, dy = double(y) - cy;
    const double sx = rx == 0 ? 1.0 : std::fabs(double(rx)), sy = ry == 0 ? 1.0 : std::fabs(double(ry));
    if (dx == 0 && dy == 0)
        return 0;
    double a = std::atan2(-dy / sy, dx / sx) * 180.0 / 3.14159265358979323846;
    if (a < 0)
        a += 360.0;
    return a >= 360.0 || a == 0 ? 0.0 : a;
}
