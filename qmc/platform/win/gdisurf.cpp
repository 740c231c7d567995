// gdisurf.cpp: where a DC's pixels are for one call (window surface, display image or the
// selected bitmap), what the call may touch there, and painting spans of pixels through the
// clip with a pen or brush and a binary raster operation.
#include "platform/win/gdiint.h"
#include "platform/win/screendc.h"

#include <algorithm>

namespace {

REGION SurfaceBounds(cairo_surface_t* surf)
{
    return RgnFromRect(RECT{0, 0, cairo_image_surface_get_width(surf), cairo_image_surface_get_height(surf)});
}

// The 8 by 8 hatch patterns: true where the hatch line passes through (x, y).
bool HatchBit(int nHatch, int x, int y)
{
    switch (nHatch) {
    case HS_HORIZONTAL: return y == 7;
    case HS_VERTICAL: return x == 7;
    case HS_FDIAGONAL: return x == y;            // "\" going down to the right
    case HS_BDIAGONAL: return x + y == 7;        // "/"
    case HS_CROSS: return x == 7 || y == 7;
    case HS_DIAGCROSS: return x == y || x + y == 7;
    default: return false;
    }
}

// A binary raster operation whose result does not depend on the destination (black, white,
// the pen or its inverse): its truth table has the same bit for both destination values.
bool Rop2IgnoresDst(int rop2)
{
    const unsigned t = static_cast<unsigned>(rop2 - 1) & 0xF;
    return ((t >> 1) & 5) == (t & 5);
}

void VectorSpans(GDISURF& s, const SPANS& spans, const PAINTSRC& src, int rop2);

}  // namespace

COLORREF GdiResolveColor(DCOBJ& dc, COLORREF cr)
{
    // PALETTEINDEX colours name an entry of the DC's palette; PALETTERGB colours are plain
    // colours on a device with more than 8 bits per pixel.
    if ((cr >> 24) == 0x01) {
        PALOBJ* pPal = GdiPal(dc.st.hPal);
        const size_t i = cr & 0xFFFF;
        if (pPal == nullptr || pPal->entries.empty())
            return 0;
        const PALETTEENTRY& e = pPal->entries[i < pPal->entries.size() ? i : 0];
        return RGB(e.peRed, e.peGreen, e.peBlue);
    }
    return cr & 0xFFFFFF;
}

uint32_t GdiPixelFromColor(DCOBJ& dc, const GDISURF& s, COLORREF cr)
{
    const uint32_t p = GdiRgbToPixel(GdiResolveColor(dc, cr));
    return s.bMono ? GdiMonoPixel(p) : p;
}

bool GdiSurfBegin(DCOBJ& dc, GDISURF& s)
{
    s = GDISURF{};
    REGION base;
    switch (dc.dckind) {
    case DCKIND::Window:
        s.surf = dc.surfWindow;
        s.org = dc.ptOrigin;
        if (s.surf == nullptr)
            return false;
        base = dc.rgnVisible;
        // Cutting to the surface is needed only when the visible region reaches outside it.
        if (const RECT b = base.Bounds(); b.left < 0 || b.top < 0 || b.right > cairo_image_surface_get_width(s.surf)
                                          || b.bottom > cairo_image_surface_get_height(s.surf))
            base = RgnCombine(base, SurfaceBounds(s.surf), RGNOP::And);
        break;
    case DCKIND::Display:
        if (!ScreenSurfBegin(dc))
            return false;
        s.surf = dc.surfOwned;
        s.pScreen = dc.pScreen.get();
        base = SurfaceBounds(s.surf);
        break;
    case DCKIND::Info:
    case DCKIND::Metafile:
        return false;   // an information context has nothing to draw on; a metafile records
    case DCKIND::Printer:
        // A printer draws into the image of the page it is on, or as drawing on its PDF page
        // (a vector page), and nowhere between pages.
        if (dc.pJob != nullptr && dc.pJob->vec != nullptr) {
            s.vec = dc.pJob->vec;
            s.cx = dc.pJob->cxCur;
            s.cy = dc.pJob->cyCur;
            base = RgnFromRect(RECT{0, 0, s.cx, s.cy});
            s.clip = dc.st.rgnClip ? RgnCombine(base, *dc.st.rgnClip, RGNOP::And) : std::move(base);
            return true;
        }
        if (dc.pJob == nullptr || dc.pJob->page == nullptr)
            return false;
        s.surf = dc.pJob->page;
        base = SurfaceBounds(s.surf);
        break;
    case DCKIND::Memory: {
        BITMAPOBJ* pBmp = GdiBitmap(dc.st.hBitmap);
        if (pBmp == nullptr || pBmp->surf == nullptr)
            return false;
        GdiDibPull(*pBmp);
        s.surf = pBmp->surf;
        s.pBmp = pBmp;
        s.bMono = pBmp->bpp == 1;
        base = SurfaceBounds(s.surf);
        break;
    }
    }
    if (dc.st.rgnClip) {
        REGION clip = *dc.st.rgnClip;
        clip.Offset(s.org.x, s.org.y);
        s.clip = RgnCombine(base, clip, RGNOP::And);
    } else {
        s.clip = std::move(base);
    }
    cairo_surface_flush(s.surf);
    s.px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(s.surf));
    s.stride = cairo_image_surface_get_stride(s.surf) / 4;
    s.cx = cairo_image_surface_get_width(s.surf);
    s.cy = cairo_image_surface_get_height(s.surf);
    s.alpha = cairo_image_surface_get_format(s.surf) == CAIRO_FORMAT_ARGB32 ? 0xFF000000u : 0u;
    return s.px != nullptr;
}

void GdiSurfEnd(GDISURF& s, const RECT& rcSurf)
{
    if (s.surf == nullptr)
        return;
    const RECT rc{std::max<LONG>(rcSurf.left, 0), std::max<LONG>(rcSurf.top, 0),
                  std::min<LONG>(rcSurf.right, s.cx), std::min<LONG>(rcSurf.bottom, s.cy)};
    if (rc.right > rc.left && rc.bottom > rc.top)
        cairo_surface_mark_dirty_rectangle(s.surf, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
    if (s.pBmp != nullptr)
        GdiDibPush(*s.pBmp, &rc);
    if (s.pScreen != nullptr && rc.right > rc.left && rc.bottom > rc.top)
        ScreenSurfEnd(*s.pScreen, s.surf, rc);
}

// ---- Spans ----

void GdiNormalizeSpans(SPANS& spans)
{
    spans.erase(std::remove_if(spans.begin(), spans.end(), [](const SPAN& sp) { return sp.x1 <= sp.x0; }),
                spans.end());
    std::sort(spans.begin(), spans.end(), [](const SPAN& a, const SPAN& b) {
        return a.y != b.y ? a.y < b.y : a.x0 < b.x0;
    });
    SPANS out;
    out.reserve(spans.size());
    for (const SPAN& sp : spans) {
        if (!out.empty() && out.back().y == sp.y && sp.x0 <= out.back().x1) {
            out.back().x1 = std::max(out.back().x1, sp.x1);
            continue;
        }
        out.push_back(sp);
    }
    spans.swap(out);
}

REGION GdiRegionFromSpans(SPANS spans)
{
    GdiNormalizeSpans(spans);
    // Each row is a band; consecutive rows with the same runs become one band, which keeps
    // the region in the canonical form that REGION promises.
    struct BAND {
        int top, bottom;
        std::vector<std::pair<int, int>> runs;
    };
    std::vector<BAND> bands;
    for (size_t i = 0; i < spans.size();) {
        BAND b{spans[i].y, spans[i].y + 1, {}};
        for (; i < spans.size() && spans[i].y == b.top; ++i)
            b.runs.emplace_back(spans[i].x0, spans[i].x1);
        if (!bands.empty() && bands.back().bottom == b.top && bands.back().runs == b.runs) {
            bands.back().bottom = b.bottom;
            continue;
        }
        bands.push_back(std::move(b));
    }
    REGION r;
    for (const BAND& b : bands)
        for (const auto& [l, rt] : b.runs)
            r.rects.push_back(RECT{l, b.top, rt, b.bottom});
    return r;
}

// ---- Sources ----

bool PAINTSRC::At(int x, int y, uint32_t* p) const
{
    switch (kind) {
    case None: return false;
    case Solid: *p = fg; return true;
    case Hatch:
        if (HatchBit(nHatch, (x - org.x) & 7, (y - org.y) & 7)) {
            *p = fg;
            return true;
        }
        if (bTransparentBg)
            return false;
        *p = bg;
        return true;
    case Pattern: {
        if (pat == nullptr || pat->cx <= 0 || pat->cy <= 0)
            return false;
        int px = (x - org.x) % pat->cx;
        int py = (y - org.y) % pat->cy;
        if (px < 0)
            px += pat->cx;
        if (py < 0)
            py += pat->cy;
        const uint32_t v = pat->px[static_cast<size_t>(py) * pat->cx + px];
        if (pat->bMono) {
            *p = v != 0 ? fgMono1 : fg;
            return true;
        }
        *p = bMonoTarget ? GdiMonoPixel(v) : v;
        return true;
    }
    }
    return false;
}

PAINTSRC GdiPenSource(DCOBJ& dc, const GDISURF& s, const PENOBJ* pen)
{
    PAINTSRC src;
    if (pen == nullptr || (pen->dwStyle & PS_STYLE_MASK) == PS_NULL)
        return src;
    src.kind = PAINTSRC::Solid;
    src.fg = GdiPixelFromColor(dc, s, pen->bDcPen ? dc.st.crDcPen : pen->cr);
    return src;
}

PAINTSRC GdiBrushSource(DCOBJ& dc, const GDISURF& s, HBRUSH hbr)
{
    PAINTSRC src;
    const BRUSHOBJ* pBr = GdiBrush(hbr);
    if (pBr == nullptr || pBr->style == BS_NULL)
        return src;
    src.org = dc.st.ptBrushOrg;
    switch (pBr->style) {
    case BS_SOLID:
        src.kind = PAINTSRC::Solid;
        src.fg = GdiPixelFromColor(dc, s, pBr->bDcBrush ? dc.st.crDcBrush : pBr->cr);
        break;
    case BS_HATCHED:
        src.kind = PAINTSRC::Hatch;
        src.nHatch = pBr->nHatch;
        src.fg = GdiPixelFromColor(dc, s, pBr->cr);
        src.bg = GdiPixelFromColor(dc, s, dc.st.crBk);
        src.bTransparentBg = dc.st.nBkMode == TRANSPARENT;
        break;
    case BS_PATTERN:
        src.kind = PAINTSRC::Pattern;
        src.pat = &pBr->pat;
        if (pBr->pat.bMono) {
            // A monochrome pattern paints its 0 pixels in the text colour, 1 in the background.
            src.fg = GdiPixelFromColor(dc, s, dc.st.crText);
            src.fgMono1 = GdiPixelFromColor(dc, s, dc.st.crBk);
        } else {
            src.bMonoTarget = s.bMono;
        }
        break;
    default:
        break;
    }
    return src;
}

// ---- Raster operations ----

// Bits of rop2 - 1 are the operation's truth table: bit (P << 1 | D) is the result for that
// pen and destination bit. Evaluated on whole words, one term per set bit.
uint32_t GdiRop2(int rop2, uint32_t pen, uint32_t dst)
{
    const unsigned t = static_cast<unsigned>(rop2 - 1) & 0xF;
    uint32_t r = 0;
    if (t & 8) r |= pen & dst;
    if (t & 4) r |= pen & ~dst;
    if (t & 2) r |= ~pen & dst;
    if (t & 1) r |= ~pen & ~dst;
    return r;
}

// Bits 16..23 of a ternary code are its truth table; bit (P << 2 | S << 1 | D) is the result
// for that pattern, source and destination bit.
uint32_t GdiRop3(BYTE code, uint32_t pat, uint32_t src, uint32_t dst)
{
    switch (code) {  // the common codes need no truth table walk
    case 0xCC: return src;
    case 0xF0: return pat;
    case 0xAA: return dst;
    case 0x00: return 0;
    case 0xFF: return 0xFFFFFFFF;
    case 0x55: return ~dst;
    case 0x66: return src ^ dst;
    case 0x88: return src & dst;
    case 0xEE: return src | dst;
    default: break;
    }
    uint32_t r = 0;
    for (unsigned i = 0; i < 8; ++i) {
        if ((code & (1u << i)) == 0)
            continue;
        r |= ((i & 4) ? pat : ~pat) & ((i & 2) ? src : ~src) & ((i & 1) ? dst : ~dst);
    }
    return r;
}

void GdiPaintSpans(GDISURF& s, const SPANS& spans, const PAINTSRC& src, int rop2)
{
    if (src.kind == PAINTSRC::None || rop2 == R2_NOP)
        return;
    if (s.vec != nullptr) {
        VectorSpans(s, spans, src, rop2);
        return;
    }
    // A solid colour under an operation that ignores the destination writes one pixel value
    // everywhere: each piece of a span is filled at once (the page surround and the erases of
    // the display are large fills of this kind).
    const bool bOneValue = src.kind == PAINTSRC::Solid && Rop2IgnoresDst(rop2);
    const uint32_t uValue = bOneValue ? (GdiRop2(rop2, src.fg, 0) & 0xFFFFFF) | s.alpha : 0;
    for (const SPAN& sp : spans) {
        const int y = sp.y + s.org.y;
        const int x0 = sp.x0 + s.org.x;
        const int x1 = sp.x1 + s.org.x;
        for (const RECT& rc : s.clip.rects) {
            if (y < rc.top || y >= rc.bottom)
                continue;
            const int a = std::max<int>(x0, rc.left);
            const int b = std::min<int>(x1, rc.right);
            if (bOneValue) {
                if (b > a)
                    std::fill_n(&s.At(a, y), b - a, uValue);
                continue;
            }
            for (int x = a; x < b; ++x) {
                uint32_t p;
                if (!src.At(x - s.org.x, sp.y, &p))
                    continue;
                uint32_t& d = s.At(x, y);
                d = (GdiRop2(rop2, p, d) & 0xFFFFFF) | s.alpha;
            }
        }
    }
}

// ---- Vector pages ----

namespace {

// A vector page has no pixels to read, so a solid colour under an operation that ignores the
// destination becomes rectangles of one colour: each span cut by the clip, and runs of rows
// with the same ends merged into one rectangle. Everything else is painted through a tile.
void VectorSpans(GDISURF& s, const SPANS& spans, const PAINTSRC& src, int rop2)
{
    if (src.kind != PAINTSRC::Solid || !Rop2IgnoresDst(rop2)) {
        RECT b{INT32_MAX, INT32_MAX, INT32_MIN, INT32_MIN};
        for (const SPAN& sp : spans) {
            b.left = std::min(b.left, static_cast<LONG>(sp.x0 + s.org.x));
            b.right = std::max(b.right, static_cast<LONG>(sp.x1 + s.org.x));
            b.top = std::min(b.top, static_cast<LONG>(sp.y + s.org.y));
            b.bottom = std::max(b.bottom, static_cast<LONG>(sp.y + 1 + s.org.y));
        }
        if (b.right > b.left)
            GdiVectorTile(s, b, [&](GDISURF& t) { GdiPaintSpans(t, spans, src, rop2); });
        return;
    }
    // Every span's pieces inside the clip, one row high; then rows of the same ends, one under
    // the other, become one rectangle.
    std::vector<RECT> rows;
    for (const SPAN& sp : spans) {
        const LONG y = sp.y + s.org.y;
        for (const RECT& rc : s.clip.rects) {
            if (y < rc.top || y >= rc.bottom)
                continue;
            const LONG a = std::max<LONG>(sp.x0 + s.org.x, rc.left);
            const LONG b = std::min<LONG>(sp.x1 + s.org.x, rc.right);
            if (b > a)
                rows.push_back(RECT{a, y, b, y + 1});
        }
    }
    std::sort(rows.begin(), rows.end(), [](const RECT& l, const RECT& r) {
        return l.left != r.left ? l.left < r.left : l.right != r.right ? l.right < r.right : l.top < r.top;
    });
    std::vector<RECT> done;
    for (const RECT& r : rows) {
        if (!done.empty() && done.back().left == r.left && done.back().right == r.right && done.back().bottom >= r.top) {
            done.back().bottom = std::max(done.back().bottom, r.bottom);
            continue;
        }
        done.push_back(r);
    }
    if (done.empty())
        return;
    const uint32_t p = GdiRop2(rop2, src.fg, 0) & 0xFFFFFF;
    cairo_t* cr = s.vec;
    cairo_save(cr);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, ((p >> 16) & 0xFF) / 255.0, ((p >> 8) & 0xFF) / 255.0, (p & 0xFF) / 255.0);
    for (const RECT& r : done)
        cairo_rectangle(cr, r.left, r.top, r.right - r.left, r.bottom - r.top);
    cairo_fill(cr);
    cairo_restore(cr);
}

}  // namespace

void GdiVectorTile(GDISURF& s, const RECT& rcSurf, const std::function<void(GDISURF&)>& draw)
{
    const RECT cb = s.clip.Bounds();
    const RECT b{std::max(rcSurf.left, cb.left), std::max(rcSurf.top, cb.top), std::min(rcSurf.right, cb.right),
                 std::min(rcSurf.bottom, cb.bottom)};
    if (s.vec == nullptr || b.right <= b.left || b.bottom <= b.top)
        return;
    cairo_surface_t* tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, b.right - b.left, b.bottom - b.top);
    if (cairo_surface_status(tile) != CAIRO_STATUS_SUCCESS) {
        cairo_surface_destroy(tile);
        return;
    }
    // A new image surface is cleared: every pixel transparent until the drawing writes it.
    GDISURF t;
    t.surf = tile;
    t.px = reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(tile));
    t.stride = cairo_image_surface_get_stride(tile) / 4;
    t.cx = b.right - b.left;
    t.cy = b.bottom - b.top;
    t.alpha = 0xFF000000u;
    t.org = POINT{s.org.x - b.left, s.org.y - b.top};
    t.clip = s.clip;
    t.clip.Offset(-b.left, -b.top);
    t.clip = RgnCombine(t.clip, RgnFromRect(RECT{0, 0, t.cx, t.cy}), RGNOP::And);
    draw(t);
    cairo_surface_mark_dirty(tile);
    cairo_t* cr = s.vec;
    cairo_save(cr);
    cairo_set_source_surface(cr, tile, b.left, b.top);
    cairo_pattern_set_filter(cairo_get_source(cr), CAIRO_FILTER_NEAREST);
    cairo_paint(cr);
    cairo_restore(cr);
    cairo_surface_destroy(tile);
}
