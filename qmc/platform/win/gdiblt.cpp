// gdiblt.cpp: block transfers with ternary raster operations (PatBlt, BitBlt, StretchBlt,
// MaskBlt, SetDIBitsToDevice, StretchDIBits), the colour and monochrome conversions between
// source and destination, and single pixels.
#include "platform/win/gdiint.h"

#include <algorithm>
#include <cstring>

namespace {

// A source image for one transfer, already read out of its bitmap or DIB (so a DC may copy
// onto itself), with what the conversion to the destination's format needs.
struct BLTSRC {
    std::vector<uint32_t> px;   // top-down, 0x00RRGGBB
    std::vector<bool> rowValid; // rows a DIB transfer did not give are left alone
    int cx = 0, cy = 0;
    bool bMono = false;         // a 1-bit bitmap: 0 is black, 1 white
    bool bHasBk = false;        // a DC source: its background colour decides colour-to-mono
    uint32_t bkPixel = 0;
    uint32_t At(int x, int y) const { return px[static_cast<size_t>(y) * cx + x]; }
};

bool UsesSource(BYTE code) { return ((code >> 2) & 0x33) != (code & 0x33); }
bool UsesPattern(BYTE code) { return ((code >> 4) & 0x0F) != (code & 0x0F); }

// Converts a source pixel to the destination's format: monochrome to colour takes the
// destination DC's text colour for 0 and its background colour for 1; colour to monochrome
// makes pixels of the source DC's background colour 1 (white) and all others 0.
uint32_t ConvertSource(const BLTSRC& src, uint32_t p, bool bDstMono, uint32_t dstText, uint32_t dstBk)
{
    if (src.bMono && !bDstMono)
        return p != 0 ? dstBk : dstText;
    if (!src.bMono && bDstMono) {
        if (src.bHasBk)
            return p == src.bkPixel ? 0xFFFFFF : 0;
        return GdiMonoPixel(p);
    }
    return p;
}

// Reads a rectangle of a DC's surface (device coordinates) into a source image; pixels
// outside the surface read as black.
bool ReadDcSource(DCOBJ& dc, int x, int y, int cx, int cy, BLTSRC* pSrc)
{
    GDISURF s;
    // A vector page has no pixels to read back.
    if (!GdiSurfBegin(dc, s) || s.vec != nullptr)
        return false;
    pSrc->cx = cx;
    pSrc->cy = cy;
    pSrc->bMono = s.bMono;
    pSrc->bHasBk = true;
    pSrc->bkPixel = GdiPixelFromColor(dc, s, dc.st.crBk);
    pSrc->px.assign(static_cast<size_t>(cx) * cy, 0);
    pSrc->rowValid.assign(static_cast<size_t>(cy), true);
    for (int j = 0; j < cy; ++j) {
        const int sy = y + j + s.org.y;
        if (sy < 0 || sy >= s.cy)
            continue;
        for (int i = 0; i < cx; ++i) {
            const int sx = x + i + s.org.x;
            if (sx >= 0 && sx < s.cx)
                pSrc->px[static_cast<size_t>(j) * cx + i] = s.At(sx, sy) & 0xFFFFFF;
        }
    }
    return true;
}

// One destination rectangle (device units; a negative size mirrors) filled from a source
// rectangle (source pixels; a negative size mirrors) through a raster operation. With a
// mask, pixels whose mask bit is 0 use the background code (MaskBlt).
struct BLTJOB {
    int xDst = 0, yDst = 0, wDst = 0, hDst = 0;
    const BLTSRC* pSrc = nullptr;
    int xSrc = 0, ySrc = 0, wSrc = 0, hSrc = 0;
    DWORD rop = 0;
    const BLTSRC* pMask = nullptr;  // same size and origin as the source rectangle
    int xMask = 0, yMask = 0;
};

// The source pixels that land on destination column/row i: nearest for enlarging, and for
// shrinking the run of source pixels that fold into it.
void SourceRun(int i, int nDst, int nSrc, int* pFirst, int* pCount)
{
    const long long a = static_cast<long long>(i) * nSrc / nDst;
    const long long b = static_cast<long long>(i + 1) * nSrc / nDst;
    *pFirst = static_cast<int>(a);
    *pCount = std::max<int>(1, static_cast<int>(b - a));
}

// Copies source pixels from ptSrc onto the device rectangle rcDst through the clip.
void CopyPlain(GDISURF& s, const BLTSRC& src, const RECT& rcDst, POINT ptSrc)
{
    for (const RECT& rc : s.clip.rects) {
        const int ya = std::max<int>(rc.top, rcDst.top + s.org.y);
        const int yb = std::min<int>(rc.bottom, rcDst.bottom + s.org.y);
        const int xa = std::max<int>(rc.left, rcDst.left + s.org.x);
        const int xb = std::min<int>(rc.right, rcDst.right + s.org.x);
        for (int y = ya; y < yb; ++y) {
            const int sy = ptSrc.y + (y - s.org.y - rcDst.top);
            if (sy < 0 || sy >= src.cy || !src.rowValid[static_cast<size_t>(sy)])
                continue;
            for (int x = xa; x < xb; ++x) {
                const int sx = ptSrc.x + (x - s.org.x - rcDst.left);
                s.At(x, y) = (sx >= 0 && sx < src.cx ? src.At(sx, sy) : 0) | s.alpha;
            }
        }
    }
}

BOOL RunBltOn(DCOBJ& dc, GDISURF& s, const BLTJOB& job)
{
    const BYTE foreCode = static_cast<BYTE>(job.rop >> 16);
    const BYTE backCode = static_cast<BYTE>(job.rop >> 24);
    const bool bNeedSrc = UsesSource(foreCode) || (job.pMask != nullptr && UsesSource(backCode));
    const bool bNeedPat = UsesPattern(foreCode) || (job.pMask != nullptr && UsesPattern(backCode));
    PAINTSRC pat = bNeedPat ? GdiBrushSource(dc, s, dc.st.hBrush) : PAINTSRC{};
    pat.bTransparentBg = false;  // a transfer paints a hatch's background too
    const uint32_t dstText = GdiPixelFromColor(dc, s, dc.st.crText);
    const uint32_t dstBk = GdiPixelFromColor(dc, s, dc.st.crBk);
    const int stretchMode = dc.st.nStretch;

    const int x0 = std::min(job.xDst, job.xDst + job.wDst);
    const int y0 = std::min(job.yDst, job.yDst + job.hDst);
    const int w = std::abs(job.wDst);
    const int h = std::abs(job.hDst);
    const bool bFlipX = (job.wDst < 0) != (job.wSrc < 0);
    const bool bFlipY = (job.hDst < 0) != (job.hSrc < 0);
    const int sx0 = std::min(job.xSrc, job.xSrc + job.wSrc);
    const int sy0 = std::min(job.ySrc, job.ySrc + job.hSrc);
    const int sw = std::max(1, std::abs(job.wSrc));
    const int sh = std::max(1, std::abs(job.hSrc));

    // Folds the source pixels of one destination pixel, as the stretch mode says.
    auto sample = [&](int i, int j, bool* pValid) -> uint32_t {
        const BLTSRC& src = *job.pSrc;
        int fx, nx, fy, ny;
        SourceRun(bFlipX ? w - 1 - i : i, w, sw, &fx, &nx);
        SourceRun(bFlipY ? h - 1 - j : j, h, sh, &fy, &ny);
        if (stretchMode != BLACKONWHITE && stretchMode != WHITEONBLACK) {
            nx = 1;  // COLORONCOLOR and HALFTONE drop the folded pixels
            ny = 1;
        }
        uint32_t acc = stretchMode == BLACKONWHITE ? 0xFFFFFF : 0;
        *pValid = false;
        auto fold = [&](uint32_t p) {
            if (!*pValid) {
                acc = p;
                *pValid = true;
                return;
            }
            acc = stretchMode == BLACKONWHITE ? (acc & p) : (acc | p);
        };
        // Only the part of the run inside the source is walked, so that a source rectangle
        // far larger than its bitmap costs no more than the bitmap: rows outside count for
        // nothing, and columns outside fold in one black pixel (the same for AND and OR as
        // folding each of them).
        const long long xBase = static_cast<long long>(sx0) + fx, yBase = static_cast<long long>(sy0) + fy;
        const long long uLo = std::clamp<long long>(-xBase, 0, nx), uHi = std::clamp<long long>(src.cx - xBase, 0, nx);
        const long long vLo = std::clamp<long long>(-yBase, 0, ny), vHi = std::clamp<long long>(src.cy - yBase, 0, ny);
        const bool bOutX = uLo > 0 || uHi < nx;
        for (long long v = vLo; v < vHi; ++v) {
            const int yy = static_cast<int>(yBase + v);
            if (!src.rowValid[static_cast<size_t>(yy)])
                continue;
            if (bOutX)
                fold(0);
            for (long long u = uLo; u < uHi; ++u)
                fold(src.At(static_cast<int>(xBase + u), yy));
        }
        return ConvertSource(src, acc, s.bMono, dstText, dstBk);
    };

    // A plain copy at the same size between bitmaps of one kind needs no per-pixel work.
    if (foreCode == 0xCC && job.pMask == nullptr && job.pSrc != nullptr && !bFlipX && !bFlipY && w == sw && h == sh
        && job.pSrc->bMono == s.bMono) {
        CopyPlain(s, *job.pSrc, RECT{x0, y0, x0 + w, y0 + h}, POINT{sx0, sy0});
        GdiSurfEnd(s, RECT{x0 + s.org.x, y0 + s.org.y, x0 + w + s.org.x, y0 + h + s.org.y});
        return TRUE;
    }
    // A transfer without a source or a mask, with a solid pattern or none, whose operation gives
    // the same for every destination pixel, writes one value everywhere: each row is filled at
    // once (the display erases its lines this way).
    if (job.pMask == nullptr && !bNeedSrc && (!bNeedPat || pat.kind == PAINTSRC::Solid)) {
        const uint32_t P = bNeedPat ? pat.fg : 0;
        const uint32_t uValue = GdiRop3(foreCode, P, 0, 0) & 0xFFFFFF;
        if (uValue == (GdiRop3(foreCode, P, 0, 0xFFFFFF) & 0xFFFFFF)) {
            for (const RECT& rc : s.clip.rects) {
                const int ya = std::max<int>(rc.top, y0 + s.org.y);
                const int yb = std::min<int>(rc.bottom, y0 + h + s.org.y);
                const int xa = std::max<int>(rc.left, x0 + s.org.x);
                const int xb = std::min<int>(rc.right, x0 + w + s.org.x);
                for (int y = ya; y < yb && xb > xa; ++y)
                    std::fill_n(&s.At(xa, y), xb - xa, uValue | s.alpha);
            }
            GdiSurfEnd(s, RECT{x0 + s.org.x, y0 + s.org.y, x0 + w + s.org.x, y0 + h + s.org.y});
            return TRUE;
        }
    }
    for (const RECT& rc : s.clip.rects) {
        const int ya = std::max<int>(rc.top, y0 + s.org.y);
        const int yb = std::min<int>(rc.bottom, y0 + h + s.org.y);
        const int xa = std::max<int>(rc.left, x0 + s.org.x);
        const int xb = std::min<int>(rc.right, x0 + w + s.org.x);
        for (int y = ya; y < yb; ++y) {
            const int j = y - s.org.y - y0;
            for (int x = xa; x < xb; ++x) {
                const int i = x - s.org.x - x0;
                BYTE code = foreCode;
                if (job.pMask != nullptr) {
                    int fx, nx, fy, ny;
                    SourceRun(bFlipX ? w - 1 - i : i, w, sw, &fx, &nx);
                    SourceRun(bFlipY ? h - 1 - j : j, h, sh, &fy, &ny);
                    const int mx = job.xMask + fx;
                    const int my = job.yMask + fy;
                    const bool bFore = mx >= 0 && my >= 0 && mx < job.pMask->cx && my < job.pMask->cy
                                       && job.pMask->At(mx, my) != 0;
                    code = bFore ? foreCode : backCode;
                }
                uint32_t S = 0;
                if (bNeedSrc && job.pSrc != nullptr) {
                    bool bValid;
                    S = sample(i, j, &bValid);
                    if (!bValid)
                        continue;
                }
                uint32_t P = 0;
                if (bNeedPat && !pat.At(x - s.org.x, y - s.org.y, &P))
                    P = dstBk;
                uint32_t& D = s.At(x, y);
                D = (GdiRop3(code, P, S, D) & 0xFFFFFF) | s.alpha;
            }
        }
    }
    GdiSurfEnd(s, RECT{x0 + s.org.x, y0 + s.org.y, x0 + w + s.org.x, y0 + h + s.org.y});
    return TRUE;
}

BOOL RunBlt(DCOBJ& dc, const BLTJOB& job)
{
    GDISURF s;
    if (!GdiSurfBegin(dc, s))
        return FALSE;
    if (s.vec == nullptr)
        return RunBltOn(dc, s, job);
    // A vector page takes the transfer as an image of the destination rectangle.
    const int x0 = std::min(job.xDst, job.xDst + job.wDst) + s.org.x;
    const int y0 = std::min(job.yDst, job.yDst + job.hDst) + s.org.y;
    const RECT rc{x0, y0, x0 + std::abs(job.wDst), y0 + std::abs(job.hDst)};
    GdiVectorTile(s, rc, [&](GDISURF& t) { (void)RunBltOn(dc, t, job); });
    return TRUE;
}

// Device rectangle of a logical one, keeping the direction of negative sizes.
void LogicalToDevice(const DCOBJ& dc, int x, int y, int w, int h, int* pxD, int* pyD, int* pwD, int* phD)
{
    const POINT a = GdiLpToDp(dc, POINT{x, y});
    const POINT b = GdiLpToDp(dc, POINT{x + w, y + h});
    *pxD = a.x;
    *pyD = a.y;
    *pwD = b.x - a.x;
    *phD = b.y - a.y;
}

BLTSRC MonoMask(BITMAPOBJ& bmp)
{
    BLTSRC m;
    GdiDibPull(bmp);
    cairo_surface_flush(bmp.surf);
    m.cx = bmp.cx;
    m.cy = bmp.cy;
    m.bMono = true;
    m.px.resize(static_cast<size_t>(bmp.cx) * bmp.cy);
    m.rowValid.assign(static_cast<size_t>(bmp.cy), true);
    const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(bmp.surf));
    const int stride = cairo_image_surface_get_stride(bmp.surf) / 4;
    for (int y = 0; y < bmp.cy; ++y)
        for (int x = 0; x < bmp.cx; ++x)
            m.px[static_cast<size_t>(y) * bmp.cx + x] = GdiMonoPixel(data[static_cast<size_t>(y) * stride + x]);
    return m;
}

BOOL StretchImpl(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc, int ySrc,
                 int wSrc, int hSrc, DWORD rop, HBITMAP hbmMask, int xMask, int yMask)
{
    GDI_LOCK;
    DCOBJ* pDst = GdiDc(hdcDest);
    if (pDst == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    BLTJOB job;
    job.rop = rop;
    LogicalToDevice(*pDst, xDest, yDest, wDest, hDest, &job.xDst, &job.yDst, &job.wDst, &job.hDst);
    if (job.wDst == 0 || job.hDst == 0)
        return TRUE;
    const BYTE code = static_cast<BYTE>(rop >> 16);
    const bool bNeedSrc = UsesSource(code) || (hbmMask != nullptr && UsesSource(static_cast<BYTE>(rop >> 24)));
    BLTSRC src;
    if (bNeedSrc) {
        DCOBJ* pSrcDc = GdiDc(hdcSrc);
        if (pSrcDc == nullptr) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        int sx, sy, sw, sh;
        LogicalToDevice(*pSrcDc, xSrc, ySrc, wSrc, hSrc, &sx, &sy, &sw, &sh);
        const int sx0 = std::min(sx, sx + sw);
        const int sy0 = std::min(sy, sy + sh);
        if (!ReadDcSource(*pSrcDc, sx0, sy0, std::max(1, std::abs(sw)), std::max(1, std::abs(sh)), &src))
            return FALSE;
        job.pSrc = &src;
        job.xSrc = sw < 0 ? std::abs(sw) : 0;
        job.ySrc = sh < 0 ? std::abs(sh) : 0;
        job.wSrc = sw;
        job.hSrc = sh;
    } else {
        job.wSrc = job.wDst;
        job.hSrc = job.hDst;
    }
    BLTSRC mask;
    if (hbmMask != nullptr) {
        BITMAPOBJ* pMask = GdiBitmap(hbmMask);
        if (pMask == nullptr || pMask->bpp != 1) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
        mask = MonoMask(*pMask);
        job.pMask = &mask;
        job.xMask = xMask;
        job.yMask = yMask;
    }
    return RunBlt(*pDst, job);
}

}  // namespace

BOOL WINAPI PatBlt(HDC hdc, int x, int y, int w, int h, DWORD rop)
{
    if (UsesSource(static_cast<BYTE>(rop >> 16))) {
        SetLastError(ERROR_INVALID_PARAMETER);  // PatBlt has no source
        return FALSE;
    }
    if (GdiMetaCall(hdc, kMfPatBlt, {x, y, w, h, static_cast<LONG>(rop)}))
        return TRUE;
    return StretchImpl(hdc, x, y, w, h, nullptr, 0, 0, w, h, rop, nullptr, 0, 0);
}

BOOL WINAPI BitBlt(HDC hdc, int x, int y, int cx, int cy, HDC hdcSrc, int x1, int y1, DWORD rop)
{
    return StretchImpl(hdc, x, y, cx, cy, hdcSrc, x1, y1, cx, cy, rop, nullptr, 0, 0);
}

BOOL WINAPI StretchBlt(HDC hdcDest, int xDest, int yDest, int wDest, int hDest, HDC hdcSrc, int xSrc,
                       int ySrc, int wSrc, int hSrc, DWORD rop)
{
    return StretchImpl(hdcDest, xDest, yDest, wDest, hDest, hdcSrc, xSrc, ySrc, wSrc, hSrc, rop, nullptr, 0, 0);
}

BOOL WINAPI MaskBlt(HDC hdcDest, int xDest, int yDest, int width, int height, HDC hdcSrc, int xSrc, int ySrc,
                    HBITMAP hbmMask, int xMask, int yMask, DWORD rop)
{
    // Without a mask only the foreground code applies.
    const DWORD ropUsed = hbmMask == nullptr ? (rop & 0x00FFFFFF) : rop;
    return StretchImpl(hdcDest, xDest, yDest, width, height, hdcSrc, xSrc, ySrc, width, height, ropUsed, hbmMask,
                       xMask, yMask);
}

namespace {

// Draws a rectangle of a caller's DIB; ySrcDib counts from the DIB's first row in display order
// for top-down DIBs and from the bottom row for bottom-up ones.
int DibToDevice(HDC hdc, int xDest, int yDest, int wDest, int hDest, int xSrc, int ySrcDib, int wSrc, int hSrc,
                UINT start, UINT cLines, const void* lpBits, const BITMAPINFO* lpbmi, UINT usage, DWORD rop,
                bool bAnswerLines)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    BLTSRC src;
    bool bTopDown = false;
    if (!GdiDibToPixels(pDc, lpbmi, usage, lpBits, start, cLines, &src.px, &src.rowValid, &src.cx, &src.cy,
                        &bTopDown)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    // A bottom-up DIB counts its source y from the bottom row.
    const int yTop = bTopDown ? ySrcDib : src.cy - ySrcDib - hSrc;
    BLTJOB job;
    job.rop = rop;
    LogicalToDevice(*pDc, xDest, yDest, wDest, hDest, &job.xDst, &job.yDst, &job.wDst, &job.hDst);
    job.pSrc = &src;
    job.xSrc = xSrc;
    job.ySrc = yTop;
    job.wSrc = wSrc;
    job.hSrc = hSrc;
    if (job.wDst == 0 || job.hDst == 0 || wSrc == 0 || hSrc == 0)
        return 0;
    if (!RunBlt(*pDc, job))
        return 0;
    if (bAnswerLines)
        return static_cast<int>(std::min<UINT>(cLines, static_cast<UINT>(src.cy) > start ? src.cy - start : 0));
    return std::abs(hSrc);
}

}  // namespace

int WINAPI SetDIBitsToDevice(HDC hdc, int xDest, int yDest, DWORD w, DWORD h, int xSrc, int ySrc, UINT StartScan,
                             UINT cLines, const void* lpvBits, const BITMAPINFO* lpbmi, UINT ColorUse)
{
    if (w > 0x7FFFFFFF || h > 0x7FFFFFFF)
        return 0;
    return DibToDevice(hdc, xDest, yDest, static_cast<int>(w), static_cast<int>(h), xSrc, ySrc, static_cast<int>(w),
                       static_cast<int>(h), StartScan, cLines, lpvBits, lpbmi, ColorUse, SRCCOPY, true);
}

int WINAPI StretchDIBits(HDC hdc, int xDest, int yDest, int DestWidth, int DestHeight, int xSrc, int ySrc,
                         int SrcWidth, int SrcHeight, const void* lpBits, const BITMAPINFO* lpbmi, UINT iUsage,
                         DWORD rop)
{
    if (lpbmi == nullptr)
        return 0;
    const LONG cy = lpbmi->bmiHeader.biHeight < 0 ? -lpbmi->bmiHeader.biHeight : lpbmi->bmiHeader.biHeight;
    {
        GDI_LOCK;
        if (MFRECORDER* pMf = GdiMetaRecorder(hdc))
            return GdiMetaRecordDib(*pMf, {xDest, yDest, DestWidth, DestHeight, xSrc, ySrc, SrcWidth, SrcHeight,
                                           static_cast<LONG>(iUsage), static_cast<LONG>(rop)},
                                    lpbmi, lpBits)
                       ? cy
                       : 0;
    }
    return DibToDevice(hdc, xDest, yDest, DestWidth, DestHeight, xSrc, ySrc, SrcWidth, SrcHeight, 0,
                       static_cast<UINT>(cy), lpBits, lpbmi, iUsage, rop, false);
}

// ---- Single pixels ----

COLORREF WINAPI SetPixel(HDC hdc, int x, int y, COLORREF color)
{
    if (GdiMetaCall(hdc, kMfSetPixel, {x, y, static_cast<LONG>(color)}))
        return color;
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return CLR_INVALID;
    }
    GDISURF s;
    if (!GdiSurfBegin(*pDc, s))
        return CLR_INVALID;
    const POINT d = GdiLpToDp(*pDc, POINT{x, y});
    const POINT p{d.x + s.org.x, d.y + s.org.y};
    if (!s.clip.Contains(p))
        return CLR_INVALID;
    const uint32_t px = GdiPixelFromColor(*pDc, s, color);
    if (s.vec != nullptr) {
        PAINTSRC src;
        src.kind = PAINTSRC::Solid;
        src.fg = px;
        GdiPaintSpans(s, SPANS{SPAN{static_cast<int>(d.y), static_cast<int>(d.x), static_cast<int>(d.x) + 1}}, src,
                      R2_COPYPEN);
        return GdiPixelToRgb(px);
    }
    s.At(p.x, p.y) = px | s.alpha;
    GdiSurfEnd(s, RECT{p.x, p.y, p.x + 1, p.y + 1});
    return GdiPixelToRgb(px);
}

BOOL WINAPI SetPixelV(HDC hdc, int x, int y, COLORREF color)
{
    return SetPixel(hdc, x, y, color) != CLR_INVALID ? TRUE : FALSE;
}

COLORREF WINAPI GetPixel(HDC hdc, int x, int y)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return CLR_INVALID;
    }
    GDISURF s;
    if (!GdiSurfBegin(*pDc, s) || s.vec != nullptr)
        return CLR_INVALID;   // nothing to draw on, or a vector page, which keeps no pixels
    const POINT d = GdiLpToDp(*pDc, POINT{x, y});
    const POINT p{d.x + s.org.x, d.y + s.org.y};
    if (!s.clip.Contains(p))
        return CLR_INVALID;  // outside the clip region
    return GdiPixelToRgb(s.At(p.x, p.y));
}
