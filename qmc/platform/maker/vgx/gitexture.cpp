// gitexture.cpp: textures of the attribute sets: checking and keeping a texture bitmap as
// colours (GiTextureCheck, GiTextureMake) and filling a device polygon with one, tiled from the
// device's pixel origin or stretched over the polygon, through its mask (GiFillTexture).
#include "platform/maker/vgx/internal.h"

#include "platform/maker/vgx/gibitmap.h"

#include "platform/win/wingdi.h"
#include "platform/win/wingdix.h"

#include <algorithm>
#include <new>

int GiClipToPolygon(HDC hdc, const std::vector<POINT>& pts)
{
    const int nSaved = SaveDC(hdc);
    BeginPath(hdc);
    Polygon(hdc, pts.data(), int(pts.size()));
    EndPath(hdc);
    SelectClipPath(hdc, RGN_AND);
    return nSaved;
}

int GiTextureCheck(const GIBITMAP* pBitmap, bool fMasked)
{
    if (pBitmap == nullptr || (pBitmap->cx == 0 && pBitmap->cy >= 0) || (pBitmap->cy == 0 && pBitmap->cx >= 0))
        return kGiOk;
    const GIBITMAP& b = *pBitmap;
    if (b.cx < 0 || b.cy < 0 || b.pBits == nullptr || giBitmapQueryByteSize(b.cx, b.cy, b.bBitsPerPixel) == 0)
        return kGiErrArgument;
    if (b.cx > kGiTextureMaxPixels / b.cy)
        return kGiErrArgument;
    if (b.bCompression != kGiCompressNone && b.bCompression != kGiCompressPackBits)
        return kGiErrArgument;
    if (b.cPalette > 0 && b.pPalette == nullptr)
        return kGiErrArgument;
    if (fMasked && b.pMask == nullptr)
        return kGiErrArgument;
    return kGiOk;
}

std::shared_ptr<const GITEXTURE> GiTextureMake(const GIBITMAP& bmp, bool fMasked, bool fFit)
{
    try {
        auto p = std::make_shared<GITEXTURE>();
        p->cx = bmp.cx;
        p->cy = bmp.cy;
        p->fFit = fFit;
        const BYTE bpp = bmp.bBitsPerPixel;
        DWORD aColours[256] = {};
        if (bpp <= 8)
            for (DWORD i = 0; i < (1u << bpp); ++i)
                aColours[i] = GbPaletteColour(bmp, i);
        const size_t cbRow = giBitmapQueryByteWidth(bmp.cx, bpp);
        const size_t cbMaskRow = giBitmapQueryByteWidth(bmp.cx, 1);
        p->pixels.resize(size_t(bmp.cx) * size_t(bmp.cy));
        if (fMasked)
            p->painted.resize(p->pixels.size());
        for (LONG y = 0; y < bmp.cy; ++y) {
            const BYTE* pRow = bmp.pBits + size_t(y) * cbRow;
            const BYTE* pMaskRow = fMasked ? bmp.pMask + size_t(y) * cbMaskRow : nullptr;
            for (LONG x = 0; x < bmp.cx; ++x) {
                const size_t i = size_t(y) * size_t(bmp.cx) + size_t(x);
                const DWORD v = GbPixel(pRow, x, bpp);
                p->pixels[i] = bpp <= 8 ? aColours[v & 0xFF] : (v & 0xFFFFFF);
                if (pMaskRow != nullptr)
                    p->painted[i] = BYTE((pMaskRow[x / 8] >> (7 - x % 8)) & 1);
            }
        }
        return p;
    } catch (const std::bad_alloc&) {
        return nullptr;
    }
}

namespace {

// A top-down 32-bit DIB header of cx x cy pixels.
BITMAPINFO TextureDibInfo(LONG cx, LONG cy)
{
    BITMAPINFO bi{};
    bi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bi.bmiHeader.biWidth = cx;
    bi.bmiHeader.biHeight = -cy;
    bi.bmiHeader.biPlanes = 1;
    bi.bmiHeader.biBitCount = 32;
    bi.bmiHeader.biCompression = BI_RGB;
    return bi;
}

// The texture index along one axis of device position v: tiled from the device's origin, or
// for a stretched texture the pixel under v's centre within [lo, lo + n).
LONG TextureIndex(const GITEXTURE& tex, LONG v, LONG lo, LONG n, LONG cTex)
{
    if (!tex.fFit)
        return ((v % cTex) + cTex) % cTex;
    const long long i = ((long long)(v - lo) * 2 + 1) * cTex / (2LL * n);
    return LONG(std::clamp<long long>(i, 0, cTex - 1));
}

// The most pixels one band of the fill holds.
constexpr LONG kBandPixels = 1L << 20;

}  // namespace

void GiFillTexture(HDC hdc, const std::vector<POINT>& pts, const GITEXTURE& tex)
{
    if (hdc == nullptr || pts.size() < 3 || tex.cx <= 0 || tex.cy <= 0 || tex.pixels.empty())
        return;
    // The shape's pixels, corners inclusive; a stretched texture spans them.
    const RECT rcShape = GiPointsBounds(pts);
    const LONG cxShape = rcShape.right - rcShape.left + 1, cyShape = rcShape.bottom - rcShape.top + 1;
    const int nSaved = GiClipToPolygon(hdc, pts);
    // Only what the clip lets through is worked out; a metafile being recorded has no clip of
    // pixels and takes the whole shape.
    RECT rc{rcShape.left, rcShape.top, rcShape.right + 1, rcShape.bottom + 1};
    RECT rcClip{};
    const int nClip = GetObjectType(hdc) == OBJ_METADC ? ERROR : GetClipBox(hdc, &rcClip);
    if (nClip == SIMPLEREGION || nClip == COMPLEXREGION)
        rc = RECT{std::max(rc.left, rcClip.left), std::max(rc.top, rcClip.top), std::min(rc.right, rcClip.right),
                  std::min(rc.bottom, rcClip.bottom)};
    const LONG w = rc.right - rc.left, h = rc.bottom - rc.top;
    if (w <= 0 || h <= 0 || nClip == NULLREGION) {
        RestoreDC(hdc, nSaved);
        return;
    }
    const bool fMasked = !tex.painted.empty();
    const LONG cBandRows = std::clamp<LONG>(kBandPixels / w, 1, h);
    std::vector<DWORD> band;
    std::vector<BYTE> painted;
    try {
        band.resize(size_t(w) * size_t(cBandRows));
        if (fMasked)
            painted.resize(band.size());
    } catch (const std::bad_alloc&) {
        RestoreDC(hdc, nSaved);
        return;
    }
    std::vector<LONG> xIndex(static_cast<size_t>(w));
    for (LONG i = 0; i < w; ++i)
        xIndex[size_t(i)] = TextureIndex(tex, rc.left + i, rcShape.left, cxShape, tex.cx);
    for (LONG y0 = rc.top; y0 < rc.bottom; y0 += cBandRows) {
        const LONG cRows = std::min<LONG>(cBandRows, rc.bottom - y0);
        for (LONG j = 0; j < cRows; ++j) {
            const size_t src = size_t(TextureIndex(tex, y0 + j, rcShape.top, cyShape, tex.cy)) * size_t(tex.cx);
            DWORD* pOut = band.data() + size_t(j) * size_t(w);
            for (LONG i = 0; i < w; ++i)
                pOut[i] = tex.pixels[src + size_t(xIndex[size_t(i)])];
            if (fMasked)
                for (LONG i = 0; i < w; ++i)
                    painted[size_t(j) * size_t(w) + size_t(i)] = tex.painted[src + size_t(xIndex[size_t(i)])];
        }
        if (!fMasked) {
            const BITMAPINFO bi = TextureDibInfo(w, cRows);
            StretchDIBits(hdc, rc.left, y0, w, cRows, 0, 0, w, cRows, band.data(), &bi, DIB_RGB_COLORS, SRCCOPY);
            continue;
        }
        // Through the mask: each row's runs of painted pixels, the rest left as they are.
        for (LONG j = 0; j < cRows; ++j) {
            const BYTE* pPaint = painted.data() + size_t(j) * size_t(w);
            for (LONG i = 0; i < w;) {
                if (pPaint[i] == 0) {
                    ++i;
                    continue;
                }
                LONG iEnd = i + 1;
                while (iEnd < w && pPaint[iEnd] != 0)
                    ++iEnd;
                const BITMAPINFO bi = TextureDibInfo(iEnd - i, 1);
                StretchDIBits(hdc, rc.left + i, y0 + j, iEnd - i, 1, 0, 0, iEnd - i, 1,
                              band.data() + size_t(j) * size_t(w) + size_t(i), &bi, DIB_RGB_COLORS, SRCCOPY);
                i = iEnd;
            }
        }
    }
    RestoreDC(hdc, nSaved);
}
