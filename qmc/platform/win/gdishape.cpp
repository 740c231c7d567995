// gdishape.cpp: lines and shapes, rasterised without anti-aliasing into spans of whole
// pixels: cosmetic lines with Bresenham's steps (the last pixel left out, styles counted
// along the whole figure), wide lines as filled outlines, polygons by scanning pixel centres
// with the alternate or winding rule, ellipses and rounded rectangles row by row, and arcs,
// pies, chords and Bezier curves through polylines of their outline; wide pens join their
// segments with discs, bevels or mitres (up to the DC's miter limit).
#include "platform/win/gdiint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double kPi = 3.14159265358979323846;

// ---- Spans of filled figures ----

// Row spans of a rectangle with elliptic corners of w by h (an ellipse when they are the
// rectangle's size): a pixel is in when its centre is.
SPANS RoundSpans(double l, double t, double r, double b, double w, double h)
{
    SPANS spans;
    if (r <= l || b <= t)
        return spans;
    const double a = std::min(w, r - l) / 2;
    const double bb = std::min(h, b - t) / 2;
    const double lim = kGdiCoordLimit;
    for (int y = static_cast<int>(std::max(std::floor(t), -lim)); y < static_cast<int>(std::min(std::ceil(b), lim)); ++y) {
        const double yc = y + 0.5;
        if (yc < t || yc >= b)
            continue;
        double inset = 0;
        double dy = 0;
        if (yc < t + bb)
            dy = t + bb - yc;
        else if (yc > b - bb)
            dy = yc - (b - bb);
        if (dy > 0 && bb > 0) {
            const double q = dy / bb;
            if (q >= 1)
                continue;
            inset = a * (1 - std::sqrt(1 - q * q));
        }
        const int x0 = static_cast<int>(std::clamp(std::ceil(l + inset - 0.5), -lim, lim));
        const int x1 = static_cast<int>(std::clamp(std::ceil(r - inset - 0.5), -lim, lim));
        if (x1 > x0)
            spans.push_back(SPAN{y, x0, x1});
    }
    return spans;
}

struct FPOINT {
    double x, y;
};

SPANS PolySpansF(const std::vector<std::vector<FPOINT>>& polys, int nFillMode)
{
    SPANS spans;
    double yMin = 1e18, yMax = -1e18;
    for (const auto& poly : polys)
        for (const FPOINT& p : poly) {
            yMin = std::min(yMin, p.y);
            yMax = std::max(yMax, p.y);
        }
    if (yMin > yMax)
        return spans;
    struct CROSS {
        double x;
        int dir;
    };
    std::vector<CROSS> xs;
    const double lim = kGdiCoordLimit;
    yMin = std::max(yMin, -lim);
    yMax = std::min(yMax, lim);
    for (int y = static_cast<int>(std::floor(yMin)); y <= static_cast<int>(std::ceil(yMax)); ++y) {
        const double yc = y + 0.5;
        xs.clear();
        for (const auto& poly : polys) {
            const size_t n = poly.size();
            for (size_t i = 0; i < n && n > 1; ++i) {
                const FPOINT& a = poly[i];
                const FPOINT& b = poly[(i + 1) % n];
                if (a.y == b.y)
                    continue;
                const bool bDown = a.y < b.y;
                const double y0 = bDown ? a.y : b.y;
                const double y1 = bDown ? b.y : a.y;
                if (yc < y0 || yc >= y1)
                    continue;
                xs.push_back(CROSS{a.x + (yc - a.y) * (b.x - a.x) / (b.y - a.y), bDown ? 1 : -1});
            }
        }
        std::sort(xs.begin(), xs.end(), [](const CROSS& p, const CROSS& q) { return p.x < q.x; });
        int wind = 0;
        for (size_t i = 0; i + 1 < xs.size(); ++i) {
            wind += xs[i].dir;
            const bool bIn = nFillMode == WINDING ? wind != 0 : (i % 2) == 0;
            if (!bIn)
                continue;
            const int x0 = static_cast<int>(std::clamp(std::ceil(xs[i].x - 0.5), -lim, lim));
            const int x1 = static_cast<int>(std::clamp(std::ceil(xs[i + 1].x - 0.5), -lim, lim));
            if (x1 > x0)
                spans.push_back(SPAN{y, x0, x1});
        }
    }
    GdiNormalizeSpans(spans);
    return spans;
}

// ---- Lines ----

// The on and off lengths of the cosmetic styles, in pixels.
std::vector<int> StylePattern(const PENOBJ& pen)
{
    switch (pen.dwStyle & PS_STYLE_MASK) {
    case PS_DASH: return {18, 6};
    case PS_DOT: return {3, 3};
    case PS_DASHDOT: return {9, 6, 3, 6};
    case PS_DASHDOTDOT: return {9, 3, 3, 3, 3, 3};
    case PS_ALTERNATE: return {1, 1};
    case PS_USERSTYLE: {
        std::vector<int> v;
        for (DWORD d : pen.userStyle)
            v.push_back(std::max<int>(1, static_cast<int>(d)));
        return v;
    }
    default: return {};
    }
}

// Where a styled line is in its pattern; it carries on from one segment to the next.
struct STYLEPOS {
    std::vector<int> pattern;
    size_t i = 0;
    int left = 0;
    bool On()
    {
        if (pattern.empty())
            return true;
        if (left == 0)
            left = pattern[i];
        return (i % 2) == 0;
    }
    void Step()
    {
        if (pattern.empty())
            return;
        if (--left == 0)
            i = (i + 1) % pattern.size();
    }
};

// The pixels of a one-pixel line from a to b, without b.
void BresenhamSpans(POINT a, POINT b, STYLEPOS& style, SPANS& on, SPANS& off)
{
    int x = a.x, y = a.y;
    const int dx = std::abs(b.x - a.x), dy = -std::abs(b.y - a.y);
    const int sx = a.x < b.x ? 1 : -1, sy = a.y < b.y ? 1 : -1;
    int err = dx + dy;
    for (int guard = 0; (x != b.x || y != b.y) && guard <= dx - dy + 1; ++guard) {
        (style.On() ? on : off).push_back(SPAN{y, x, x + 1});
        style.Step();
        const int e2 = 2 * err;
        if (e2 >= dy) {
            err += dy;
            x += sx;
        }
        if (e2 <= dx) {
            err += dx;
            y += sy;
        }
    }
}

// The piece a mitre or bevel join adds at vertex p, between the segment arriving in direction
// u1 and the one leaving in direction u2 (unit vectors), for half width hw. Each segment's
// quadrilateral already covers the inner side of the turn; what is missing is the wedge on the
// outer side between the two segments' outer corners. A bevel fills the triangle of p and those
// corners; a mitre carries both outer edges on to where they meet, unless the mitre (from the
// inner to the outer intersection of the edges) is longer than fMiterLimit times the width.
std::vector<FPOINT> JoinPiece(FPOINT p, FPOINT u1, FPOINT u2, double hw, DWORD join, double fMiterLimit)
{
    const double cross = u1.x * u2.y - u1.y * u2.x;
    const double dot = u1.x * u2.x + u1.y * u2.y;
    // Straight on or folded straight back: the segments' own ends already meet.
    if (std::abs(cross) < 1e-9)
        return {};
    // Normals as the segments use them; the outer side is the one the line turns away from.
    const double side = cross > 0 ? -1 : 1;
    const FPOINT n1{-u1.y * hw * side, u1.x * hw * side};
    const FPOINT n2{-u2.y * hw * side, u2.x * hw * side};
    const FPOINT c1{p.x + n1.x, p.y + n1.y}, c2{p.x + n2.x, p.y + n2.y};
    if (join == PS_JOIN_MITER) {
        // The angle between the normals is the turn; the outer edges meet at the end of
        // (n1 + n2) / (1 + cos turn), whose length is hw / cos(turn / 2). The mitre from the
        // inner to the outer meeting point is twice that, so its ratio to the width is
        // 1 / cos(turn / 2).
        // A point further out than a cairo surface can be wide (32767 pixels) would only cost
        // rows of spans that no surface holds, so such a mitre is bevelled whatever the limit.
        const double cosHalf = std::sqrt(std::max(0.0, (1 + dot) / 2));
        if (cosHalf > 0 && 1 / cosHalf <= fMiterLimit && hw / cosHalf <= 32767) {
            const FPOINT m{p.x + (n1.x + n2.x) / (1 + dot), p.y + (n1.y + n2.y) / (1 + dot)};
            return {p, c1, m, c2};
        }
    }
    return {p, c1, c2};
}

// A wide line as the outline its pen sweeps: a quadrilateral per segment, with round caps
// (discs at every vertex, which also make round joins), square caps (the segment lengthened
// by half the width) or flat caps, and mitre or bevel pieces at the joins. A figure that ends
// where it starts (a polygon's outline) has a join there and no caps.
void WideSpans(const std::vector<POINT>& pts, int width, DWORD dwStyle, double fMiterLimit, SPANS& out)
{
    const double hw = width / 2.0;
    const DWORD join = dwStyle & PS_JOIN_MASK;
    const bool bClosed = pts.size() > 3 && pts.front().x == pts.back().x && pts.front().y == pts.back().y;
    const DWORD cap = bClosed ? PS_ENDCAP_FLAT : dwStyle & PS_ENDCAP_MASK;
    std::vector<std::vector<FPOINT>> polys;
    // Unit directions of the segments that have a length, and the vertex each one starts at.
    std::vector<FPOINT> dirs;
    std::vector<size_t> from;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const double ax = pts[i].x + 0.5, ay = pts[i].y + 0.5;
        const double bx = pts[i + 1].x + 0.5, by = pts[i + 1].y + 0.5;
        const double len = std::hypot(bx - ax, by - ay);
        if (len == 0)
            continue;
        const double ux = (bx - ax) / len, uy = (by - ay) / len;
        const double nx = -uy * hw, ny = ux * hw;
        const bool bFirst = i == 0, bLast = i + 2 == pts.size();
        const double ea = cap == PS_ENDCAP_SQUARE && bFirst ? hw : 0;
        const double eb = cap == PS_ENDCAP_SQUARE && bLast ? hw : 0;
        const FPOINT a{ax - ux * ea, ay - uy * ea}, b{bx + ux * eb, by + uy * eb};
        polys.push_back({{a.x + nx, a.y + ny}, {b.x + nx, b.y + ny}, {b.x - nx, b.y - ny}, {a.x - nx, a.y - ny}});
        dirs.push_back(FPOINT{ux, uy});
        from.push_back(i);
    }
    if (join != PS_JOIN_ROUND) {
        // Each pair of consecutive segments meets at the second one's start; a closed figure
        // also joins its last segment to its first.
        const size_t nJoins = bClosed ? dirs.size() : (dirs.empty() ? 0 : dirs.size() - 1);
        for (size_t k = 0; k < nJoins; ++k) {
            const size_t next = (k + 1) % dirs.size();
            const POINT v = pts[from[next]];
            std::vector<FPOINT> piece =
                JoinPiece(FPOINT{v.x + 0.5, v.y + 0.5}, dirs[k], dirs[next], hw, join, fMiterLimit);
            if (!piece.empty())
                polys.push_back(std::move(piece));
        }
    }
    for (const auto& q : polys) {
        SPANS s = PolySpansF({q}, WINDING);
        out.insert(out.end(), s.begin(), s.end());
    }
    for (size_t i = 0; i < pts.size(); ++i) {
        const bool bEnd = !bClosed && (i == 0 || i + 1 == pts.size());
        const bool bDisc = bEnd ? cap == PS_ENDCAP_ROUND : join == PS_JOIN_ROUND;
        if (!bDisc)
            continue;
        const double cx = pts[i].x + 0.5, cy = pts[i].y + 0.5;
        SPANS s = RoundSpans(cx - hw, cy - hw, cx + hw, cy + hw, width, width);
        out.insert(out.end(), s.begin(), s.end());
    }
}

// The dashes of a styled wide line: the pieces of the polyline its pattern (lengths in device
// pixels, on first) leaves on.
std::vector<std::vector<POINT>> DashPieces(const std::vector<POINT>& pts, const std::vector<double>& pattern)
{
    std::vector<std::vector<POINT>> pieces;
    if (pattern.empty())
        return {pts};
    size_t iPat = 0;
    double left = pattern[0];
    std::vector<POINT> cur{pts.front()};
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        const double ax = pts[i].x, ay = pts[i].y;
        const double dx = pts[i + 1].x - ax, dy = pts[i + 1].y - ay;
        const double len = std::hypot(dx, dy);
        double at = 0;
        while (len > 0 && len - at > left) {
            at += left;
            const POINT p{static_cast<LONG>(std::lround(ax + dx * at / len)), static_cast<LONG>(std::lround(ay + dy * at / len))};
            if (iPat % 2 == 0) {
                cur.push_back(p);
                pieces.push_back(cur);
            }
            cur = {p};
            iPat = (iPat + 1) % pattern.size();
            left = pattern[iPat];
        }
        left -= len - at;
        if (iPat % 2 == 0)
            cur.push_back(pts[i + 1]);
        else
            cur = {pts[i + 1]};
    }
    if (iPat % 2 == 0 && cur.size() > 1)
        pieces.push_back(cur);
    return pieces;
}

// Cuts a polyline at the reach of surfaces (with room for the pen's width) into the
// runs inside it; false, leaving runs alone, when every point is inside already.
bool ClipToReach(const std::vector<POINT>& pts, int width, std::vector<std::vector<POINT>>* pRuns)
{
    // Half the reach plus the pen's width keeps every pixel a wide pen paints on any surface.
    const double lim = kGdiCoordLimit / 2.0 + std::min(width, kGdiCoordLimit / 4) + 2;
    auto inside = [&](const POINT& p) { return std::abs(p.x) <= lim && std::abs(p.y) <= lim; };
    if (std::all_of(pts.begin(), pts.end(), inside))
        return false;
    std::vector<POINT> cur;
    for (size_t i = 0; i + 1 < pts.size(); ++i) {
        // Liang and Barsky: the part of the segment a + t (b - a), 0 <= t <= 1, in the square.
        const double ax = pts[i].x, ay = pts[i].y;
        const double dx = pts[i + 1].x - ax, dy = pts[i + 1].y - ay;
        double t0 = 0, t1 = 1;
        bool bIn = true;
        for (const auto& [p, q] : {std::pair{-dx, ax + lim}, std::pair{dx, lim - ax}, std::pair{-dy, ay + lim},
                                   std::pair{dy, lim - ay}}) {
            if (p == 0) {
                bIn = bIn && q >= 0;
                continue;
            }
            const double t = q / p;
            if (p < 0)
                t0 = std::max(t0, t);
            else
                t1 = std::min(t1, t);
        }
        if (!bIn || t0 > t1) {
            if (cur.size() > 1)
                pRuns->push_back(cur);
            cur.clear();
            continue;
        }
        const POINT a{static_cast<LONG>(std::lround(ax + t0 * dx)), static_cast<LONG>(std::lround(ay + t0 * dy))};
        const POINT b{static_cast<LONG>(std::lround(ax + t1 * dx)), static_cast<LONG>(std::lround(ay + t1 * dy))};
        if (cur.empty() || cur.back().x != a.x || cur.back().y != a.y) {
            if (cur.size() > 1)
                pRuns->push_back(cur);
            cur = {a};
        }
        cur.push_back(b);
    }
    if (cur.size() > 1)
        pRuns->push_back(cur);
    return true;
}

// Draws a polyline (device points) with the DC's pen through its binary raster operation.
struct PENDRAW {
    DCOBJ& dc;
    GDISURF& s;
    const PENOBJ* pen;
    int width = 1;       // device pixels
    STYLEPOS style;
    PENDRAW(DCOBJ& d, GDISURF& surf) : dc(d), s(surf), pen(GdiPen(d.st.hPen))
    {
        if (pen == nullptr)
            return;
        width = std::max(1, GdiLenToDevX(dc, pen->nWidth));
        if ((pen->dwStyle & PS_TYPE_MASK) == PS_COSMETIC || pen->nWidth <= 1)
            style.pattern = StylePattern(*pen);
    }
    bool Null() const { return pen == nullptr || (pen->dwStyle & PS_STYLE_MASK) == PS_NULL; }
    void Draw(const std::vector<POINT>& pts, RECT* pBounds)
    {
        if (Null() || pts.size() < 2)
            return;
        // Far-off points are cut to the reach of any surface first, so that a line across
        // billions of pixels costs no more than one across the surface.
        std::vector<std::vector<POINT>> runs;
        if (ClipToReach(pts, width, &runs)) {
            for (const std::vector<POINT>& run : runs)
                Draw(run, pBounds);
            return;
        }
        SPANS on, off;
        if (width <= 1) {
            for (size_t i = 0; i + 1 < pts.size(); ++i)
                BresenhamSpans(pts[i], pts[i + 1], style, on, off);
        } else {
            // A styled geometric pen draws dashes measured in pen widths.
            std::vector<double> dashes;
            const double w = width;
            switch (pen->dwStyle & PS_STYLE_MASK) {
            case PS_DASH: dashes = {3 * w, w}; break;
            case PS_DOT: dashes = {w, w}; break;
            case PS_DASHDOT: dashes = {3 * w, w, w, w}; break;
            case PS_DASHDOTDOT: dashes = {3 * w, w, w, w, w, w}; break;
            case PS_USERSTYLE:
                for (DWORD d : pen->userStyle)
                    dashes.push_back(std::max(1, GdiLenToDevX(dc, static_cast<int>(d))));
                break;
            default: break;
            }
            for (const std::vector<POINT>& piece : DashPieces(pts, dashes))
                WideSpans(piece, width, pen->dwStyle, dc.st.fMiterLimit, on);
        }
        GdiNormalizeSpans(on);
        GdiPaintSpans(s, on, GdiPenSource(dc, s, pen), dc.st.nRop2);
        // The gaps of a styled line take the background colour when the mode is OPAQUE.
        if (!off.empty() && dc.st.nBkMode == OPAQUE) {
            GdiNormalizeSpans(off);
            PAINTSRC bk;
            bk.kind = PAINTSRC::Solid;
            bk.fg = GdiPixelFromColor(dc, s, dc.st.crBk);
            GdiPaintSpans(s, off, bk, dc.st.nRop2);
        }
        for (const POINT& p : pts) {
            pBounds->left = std::min<LONG>(pBounds->left, p.x - width);
            pBounds->top = std::min<LONG>(pBounds->top, p.y - width);
            pBounds->right = std::max<LONG>(pBounds->right, p.x + width + 1);
            pBounds->bottom = std::max<LONG>(pBounds->bottom, p.y + width + 1);
        }
    }
};

RECT EmptyBounds() { return RECT{INT32_MAX / 2, INT32_MAX / 2, INT32_MIN / 2, INT32_MIN / 2}; }

void SpanBounds(const SPANS& spans, RECT* pb)
{
    for (const SPAN& sp : spans) {
        pb->left = std::min<LONG>(pb->left, sp.x0);
        pb->right = std::max<LONG>(pb->right, sp.x1);
        pb->top = std::min<LONG>(pb->top, sp.y);
        pb->bottom = std::max<LONG>(pb->bottom, sp.y + 1);
    }
}

void EndDraw(GDISURF& s, RECT b)
{
    if (b.right < b.left) {
        GdiSurfEnd(s, RECT{0, 0, 0, 0});
        return;
    }
    GdiSurfEnd(s, RECT{b.left + s.org.x, b.top + s.org.y, b.right + s.org.x, b.bottom + s.org.y});
}

// Runs a drawing on a DC: resolves it, prepares the surface and finishes it.
template <class F>
BOOL Draw(HDC hdc, F f)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    GDISURF s;
    if (!GdiSurfBegin(*pDc, s))
        return FALSE;
    RECT b = EmptyBounds();
    const BOOL bOk = f(*pDc, s, b);
    EndDraw(s, b);
    return bOk;
}

std::vector<POINT> ToDevice(const DCOBJ& dc, const POINT* apt, size_t n)
{
    std::vector<POINT> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = GdiLpToDp(dc, apt[i]);
    return v;
}

// Fills spans with the DC's brush, then the outline with its pen.
void FillAndFrame(DCOBJ& dc, GDISURF& s, const SPANS& fill, const std::vector<std::vector<POINT>>& outlines,
                  RECT& b)
{
    GdiPaintSpans(s, fill, GdiBrushSource(dc, s, dc.st.hBrush), dc.st.nRop2);
    SpanBounds(fill, &b);
    PENDRAW pd(dc, s);
    for (const auto& o : outlines)
        pd.Draw(o, &b);
}

int PenWidthDev(DCOBJ& dc)
{
    const PENOBJ* pen = GdiPen(dc.st.hPen);
    if (pen == nullptr || (pen->dwStyle & PS_STYLE_MASK) == PS_NULL)
        return 0;
    return std::max(1, GdiLenToDevX(dc, pen->nWidth));
}

// A closed figure inside a bounding box: the brush fills what the pen's band leaves inside,
// the pen paints the band along the edge; a null pen leaves the box a pixel smaller on the
// right and bottom, as Win32 does.
void BoxFigure(DCOBJ& dc, GDISURF& s, RECT rc, double cw, double ch, bool bStyledOutline, RECT& b)
{
    const int pw = PenWidthDev(dc);
    if (pw == 0) {
        SPANS fill = RoundSpans(rc.left, rc.top, rc.right - 1, rc.bottom - 1, cw, ch);
        GdiPaintSpans(s, fill, GdiBrushSource(dc, s, dc.st.hBrush), dc.st.nRop2);
        SpanBounds(fill, &b);
        return;
    }
    // A wide pen's band is centred on the figure's edge, except for PS_INSIDEFRAME pens, which
    // keep it inside the box.
    const PENOBJ* pen = GdiPen(dc.st.hPen);
    if (pw > 1 && (pen->dwStyle & PS_STYLE_MASK) != PS_INSIDEFRAME) {
        const int d = (pw - 1) / 2;
        rc = RECT{rc.left - d, rc.top - d, rc.right + d, rc.bottom + d};
        if (cw > 0)
            cw += 2 * d;
        if (ch > 0)
            ch += 2 * d;
    }
    SPANS outer = RoundSpans(rc.left, rc.top, rc.right, rc.bottom, cw, ch);
    SPANS inner = RoundSpans(rc.left + pw, rc.top + pw, rc.right - pw, rc.bottom - pw, std::max(0.0, cw - 2 * pw),
                             std::max(0.0, ch - 2 * pw));
    GdiPaintSpans(s, inner, GdiBrushSource(dc, s, dc.st.hBrush), dc.st.nRop2);
    SpanBounds(outer, &b);
    if (bStyledOutline && pw == 1 && !StylePattern(*pen).empty()) {
        // A styled pen walks the outline so that its dashes follow it.
        PENDRAW pd(dc, s);
        pd.Draw({POINT{rc.left, rc.top}, POINT{rc.right - 1, rc.top}, POINT{rc.right - 1, rc.bottom - 1},
                 POINT{rc.left, rc.bottom - 1}, POINT{rc.left, rc.top}},
                &b);
        return;
    }
    const REGION band = RgnCombine(GdiRegionFromSpans(outer), GdiRegionFromSpans(inner), RGNOP::Diff);
    SPANS bandSpans;
    for (const RECT& r : band.rects)
        for (LONG y = r.top; y < r.bottom; ++y)
            bandSpans.push_back(SPAN{static_cast<int>(y), static_cast<int>(r.left), static_cast<int>(r.right)});
    GdiNormalizeSpans(bandSpans);
    GdiPaintSpans(s, bandSpans, GdiPenSource(dc, s, pen), dc.st.nRop2);
}

RECT OrderedDev(const DCOBJ& dc, int l, int t, int r, int bt)
{
    return GdiLrToDr(dc, RECT{l, t, r, bt});
}

// The points of an elliptic arc in the box, from the start radial to the end radial in the
// DC's arc direction. Angles are measured counter-clockwise as seen on the screen.
std::vector<POINT> ArcPoints(const DCOBJ& dc, RECT box, POINT ps, POINT pe)
{
    // In double: the sums and differences of far-flung corners overflow 32 bits.
    const double cx = (double(box.left) + box.right - 1) / 2.0;
    const double cy = (double(box.top) + box.bottom - 1) / 2.0;
    const double a = (double(box.right) - box.left - 1) / 2.0;
    const double b = (double(box.bottom) - box.top - 1) / 2.0;
    double t0 = std::atan2(-(ps.y - cy), ps.x - cx);
    double t1 = std::atan2(-(pe.y - cy), pe.x - cx);
    if (dc.st.nArcDir == AD_CLOCKWISE)
        std::swap(t0, t1);
    double sweep = std::fmod(t1 - t0 + 4 * kPi, 2 * kPi);
    if (sweep <= 1e-9)
        sweep = 2 * kPi;  // the same radial twice is the whole ellipse
    const int n = static_cast<int>(std::clamp(sweep * std::max(a, b), 8.0, 2048.0));
    std::vector<POINT> pts;
    for (int i = 0; i <= n; ++i) {
        const double t = t0 + sweep * i / n;
        const POINT p{static_cast<LONG>(std::lround(cx + a * std::cos(t))),
                      static_cast<LONG>(std::lround(cy - b * std::sin(t)))};
        if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y)
            pts.push_back(p);
    }
    if (dc.st.nArcDir == AD_CLOCKWISE)
        std::reverse(pts.begin(), pts.end());
    return pts;
}

std::vector<FPOINT> ToF(const std::vector<POINT>& pts)
{
    std::vector<FPOINT> v;
    for (const POINT& p : pts)
        v.push_back(FPOINT{p.x + 0.5, p.y + 0.5});
    return v;
}

// Runs f on the DC when it has an open path (the figure goes there); true when it did.
template <class F>
bool IntoPath(HDC hdc, F f)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr || !GdiPathOpen(*pDc))
        return false;
    f(*pDc);
    return true;
}

// The outline of a box with elliptic corners rx by ry (a rectangle when they are 0, an
// ellipse when they are half the box), given in logical units, as device points: the way a
// box is drawn when the world transform turns it, and the way it enters a path.
std::vector<POINT> RoundOutlineDev(const DCOBJ& dc, double l, double t, double r, double b, double rx, double ry)
{
    if (l > r)
        std::swap(l, r);
    if (t > b)
        std::swap(t, b);
    rx = std::min(std::abs(rx), (r - l) / 2);
    ry = std::min(std::abs(ry), (b - t) / 2);
    // Enough steps per quarter that no chord strays a device pixel from the curve.
    double x0, y0, x1, y1;
    GdiLpToDpF(dc, 0, 0, &x0, &y0);
    GdiLpToDpF(dc, rx, ry, &x1, &y1);
    const int nQuarter = rx > 0 && ry > 0 ? static_cast<int>(std::clamp(std::hypot(x1 - x0, y1 - y0), 2.0, 256.0)) : 0;
    // Corner centres from the top right corner going counter-clockwise as seen.
    const double cx[4] = {r - rx, l + rx, l + rx, r - rx};
    const double cy[4] = {t + ry, t + ry, b - ry, b - ry};
    std::vector<POINT> pts;
    for (int q = 0; q < 4; ++q) {
        for (int k = 0; k <= nQuarter; ++k) {
            const double a = (q + static_cast<double>(k) / std::max(1, nQuarter)) * kPi / 2;
            double x, y;
            GdiLpToDpF(dc, cx[q] + rx * std::cos(a), cy[q] - ry * std::sin(a), &x, &y);
            const POINT p{static_cast<LONG>(std::floor(x + 0.5)), static_cast<LONG>(std::floor(y + 0.5))};
            if (pts.empty() || pts.back().x != p.x || pts.back().y != p.y)
                pts.push_back(p);
        }
    }
    return pts;
}

// A closed figure the transform has turned: its outline filled with the brush and framed
// with the pen.
void TurnedFigure(DCOBJ& dc, GDISURF& s, std::vector<POINT> outline, RECT& b)
{
    const SPANS fill = GdiPolygonSpans({outline}, ALTERNATE);
    outline.push_back(outline.front());
    FillAndFrame(dc, s, fill, {outline}, b);
}

// Strokes and fills the DC's finished path, which is used up.
BOOL DrawPath(HDC hdc, bool bStroke, bool bFill)
{
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) -> BOOL {
        if (dc.path.state != PATHSTATE::Closed) {
            SetLastError(ERROR_CAN_NOT_COMPLETE);
            return FALSE;
        }
        const std::vector<PATHFIG> figs = std::move(dc.path.figs);
        dc.path = PATHREC{};
        if (bFill) {
            // Filling closes every figure.
            std::vector<std::vector<POINT>> polys;
            for (const PATHFIG& f : figs)
                if (f.pts.size() > 2)
                    polys.push_back(f.pts);
            const SPANS fill = GdiPolygonSpans(polys, dc.st.nPolyFill);
            GdiPaintSpans(s, fill, GdiBrushSource(dc, s, dc.st.hBrush), dc.st.nRop2);
            SpanBounds(fill, &b);
        }
        if (!bStroke)
            return TRUE;
        PENDRAW pd(dc, s);
        for (const PATHFIG& f : figs) {
            std::vector<POINT> pts = f.pts;
            if (f.bClosed || bFill)
                pts.push_back(pts.front());
            pd.Draw(pts, &b);
        }
        return TRUE;
    });
}

enum class ARCKIND { Arc, Pie, Chord };

// The arc's points when the transform turns it or a path takes it: found in logical units,
// then each taken to the device.
std::vector<POINT> ArcPointsThroughTransform(const DCOBJ& dc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    const RECT box{std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
    std::vector<POINT> pts = ArcPoints(dc, box, POINT{x3, y3}, POINT{x4, y4});
    for (POINT& p : pts)
        p = GdiLpToDp(dc, p);
    return pts;
}

BOOL ArcFigure(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4, ARCKIND kind)
{
    const WORD op = kind == ARCKIND::Arc ? kMfArc : kind == ARCKIND::Pie ? kMfPie : kMfChord;
    if (GdiMetaCall(hdc, op, {x1, y1, x2, y2, x3, y3, x4, y4}))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) {
            std::vector<POINT> arc = ArcPointsThroughTransform(dc, x1, y1, x2, y2, x3, y3, x4, y4);
            if (kind == ARCKIND::Pie)
                arc.push_back(GdiLpToDp(dc, POINT{(x1 + x2) / 2, (y1 + y2) / 2}));
            GdiPathAddFigure(dc, arc, kind != ARCKIND::Arc);
        }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        const RECT box = OrderedDev(dc, x1, y1, x2, y2);
        if (!GdiXfTurns(dc) && (box.right - box.left < 2 || box.bottom - box.top < 2))
            return TRUE;
        std::vector<POINT> arc = GdiXfTurns(dc)
                                     ? ArcPointsThroughTransform(dc, x1, y1, x2, y2, x3, y3, x4, y4)
                                     : ArcPoints(dc, box, GdiLpToDp(dc, POINT{x3, y3}), GdiLpToDp(dc, POINT{x4, y4}));
        if (arc.empty())
            return TRUE;
        if (kind == ARCKIND::Arc) {
            PENDRAW(dc, s).Draw(arc, &b);
            return TRUE;
        }
        std::vector<POINT> outline = arc;
        if (kind == ARCKIND::Pie)
            outline.push_back(GdiXfTurns(dc) ? GdiLpToDp(dc, POINT{(x1 + x2) / 2, (y1 + y2) / 2})
                                              : POINT{(box.left + box.right - 1) / 2, (box.top + box.bottom - 1) / 2});
        outline.push_back(arc.front());
        const SPANS fill = PolySpansF({ToF(outline)}, ALTERNATE);
        FillAndFrame(dc, s, fill, {outline}, b);
        return TRUE;
    });
}

std::vector<POINT> Bezier(const POINT* p, DWORD cpt)
{
    std::vector<POINT> out;
    if (cpt < 1)
        return out;
    out.push_back(p[0]);
    for (DWORD i = 0; i + 3 < cpt; i += 3) {
        const POINT& a = p[i];
        const POINT& c1 = p[i + 1];
        const POINT& c2 = p[i + 2];
        const POINT& d = p[i + 3];
        // In double: points far apart would overflow a 32-bit difference.
        const auto dist = [](const POINT& from, const POINT& to) {
            return std::hypot(double(to.x) - double(from.x), double(to.y) - double(from.y));
        };
        const double len = dist(a, c1) + dist(c1, c2) + dist(c2, d);
        const int n = static_cast<int>(std::clamp(len / 3, 2.0, 256.0));
        for (int k = 1; k <= n; ++k) {
            const double t = static_cast<double>(k) / n, u = 1 - t;
            const double x = u * u * u * a.x + 3 * u * u * t * c1.x + 3 * u * t * t * c2.x + t * t * t * d.x;
            const double y = u * u * u * a.y + 3 * u * u * t * c1.y + 3 * u * t * t * c2.y + t * t * t * d.y;
            const POINT q{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))};
            if (out.back().x != q.x || out.back().y != q.y)
                out.push_back(q);
        }
    }
    return out;
}

}  // namespace

// ---- Shared with regions ----

SPANS GdiPolygonSpans(const std::vector<std::vector<POINT>>& polys, int nFillMode)
{
    std::vector<std::vector<FPOINT>> f;
    for (const auto& poly : polys) {
        std::vector<FPOINT> v;
        for (const POINT& p : poly)
            v.push_back(FPOINT{static_cast<double>(p.x), static_cast<double>(p.y)});
        f.push_back(std::move(v));
    }
    return PolySpansF(f, nFillMode);
}

SPANS GdiEllipseSpans(int left, int top, int right, int bottom)
{
    return RoundSpans(left, top, right, bottom, right - left, bottom - top);
}

SPANS GdiRoundRectSpans(int left, int top, int right, int bottom, int w, int h)
{
    return RoundSpans(left, top, right, bottom, std::abs(w), std::abs(h));
}

// ---- Lines ----

BOOL WINAPI MoveToEx(HDC hdc, int x, int y, LPPOINT lppt)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (GdiMetaCall(hdc, kMfMoveTo, {x, y}))
        return TRUE;
    if (lppt != nullptr)
        *lppt = pDc->st.ptCur;
    pDc->st.ptCur = POINT{x, y};
    if (GdiPathOpen(*pDc))
        GdiPathMoveTo(*pDc, GdiLpToDp(*pDc, POINT{x, y}));
    return TRUE;
}

BOOL WINAPI LineTo(HDC hdc, int x, int y)
{
    if (GdiMetaCall(hdc, kMfLineTo, {x, y}))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) {
            GdiPathLineTo(dc, GdiLpToDp(dc, dc.st.ptCur), {GdiLpToDp(dc, POINT{x, y})});
            dc.st.ptCur = POINT{x, y};
        }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        PENDRAW(dc, s).Draw({GdiLpToDp(dc, dc.st.ptCur), GdiLpToDp(dc, POINT{x, y})}, &b);
        dc.st.ptCur = POINT{x, y};
        return TRUE;
    });
}

BOOL WINAPI Polyline(HDC hdc, const POINT* apt, int cpt)
{
    if (apt == nullptr || cpt < 2) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (GdiMetaCall(hdc, kMfPolyline, {cpt}, apt, sizeof(POINT) * static_cast<size_t>(cpt)))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) { GdiPathAddFigure(dc, ToDevice(dc, apt, static_cast<size_t>(cpt)), false); }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        PENDRAW(dc, s).Draw(ToDevice(dc, apt, static_cast<size_t>(cpt)), &b);
        return TRUE;
    });
}

BOOL WINAPI PolylineTo(HDC hdc, const POINT* apt, DWORD cpt)
{
    if (apt == nullptr || cpt < 1) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (GdiMetaCall(hdc, kMfPolylineTo, {static_cast<LONG>(cpt)}, apt, sizeof(POINT) * cpt))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) {
            GdiPathLineTo(dc, GdiLpToDp(dc, dc.st.ptCur), ToDevice(dc, apt, cpt));
            dc.st.ptCur = apt[cpt - 1];
        }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        std::vector<POINT> pts{GdiLpToDp(dc, dc.st.ptCur)};
        for (DWORD i = 0; i < cpt; ++i)
            pts.push_back(GdiLpToDp(dc, apt[i]));
        PENDRAW(dc, s).Draw(pts, &b);
        dc.st.ptCur = apt[cpt - 1];
        return TRUE;
    });
}

BOOL WINAPI PolyPolyline(HDC hdc, const POINT* apt, const DWORD* asz, DWORD csz)
{
    if (apt == nullptr || asz == nullptr || csz == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (DWORD i = 0; i < csz; ++i)
        if (asz[i] < 2) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    if (GdiMetaPolyCall(hdc, kMfPolyPolyline, apt, asz, csz))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) {
            const POINT* p = apt;
            for (DWORD i = 0; i < csz; ++i) {
                GdiPathAddFigure(dc, ToDevice(dc, p, asz[i]), false);
                p += asz[i];
            }
        }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        const POINT* p = apt;
        for (DWORD i = 0; i < csz; ++i) {
            PENDRAW(dc, s).Draw(ToDevice(dc, p, asz[i]), &b);
            p += asz[i];
        }
        return TRUE;
    });
}

BOOL WINAPI PolyPolygon(HDC hdc, const POINT* apt, const INT* asz, int csz)
{
    if (apt == nullptr || asz == nullptr || csz <= 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    for (int i = 0; i < csz; ++i)
        if (asz[i] < 2) {
            SetLastError(ERROR_INVALID_PARAMETER);
            return FALSE;
        }
    if (GdiMetaPolyCall(hdc, kMfPolyPolygon, apt, reinterpret_cast<const DWORD*>(asz), static_cast<DWORD>(csz)))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) {
            const POINT* p = apt;
            for (int i = 0; i < csz; ++i) {
                GdiPathAddFigure(dc, ToDevice(dc, p, static_cast<size_t>(asz[i])), true);
                p += asz[i];
            }
        }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        std::vector<std::vector<POINT>> polys;
        const POINT* p = apt;
        for (int i = 0; i < csz; ++i) {
            polys.push_back(ToDevice(dc, p, static_cast<size_t>(asz[i])));
            p += asz[i];
        }
        std::vector<std::vector<FPOINT>> f;
        for (const auto& poly : polys)
            f.push_back(ToF(poly));
        const SPANS fill = PolySpansF(f, dc.st.nPolyFill);
        for (auto& poly : polys)
            poly.push_back(poly.front());  // outlines are closed
        FillAndFrame(dc, s, fill, polys, b);
        return TRUE;
    });
}

BOOL WINAPI Polygon(HDC hdc, const POINT* apt, int cpt)
{
    return PolyPolygon(hdc, apt, &cpt, 1);
}

BOOL WINAPI PolyBezier(HDC hdc, const POINT* apt, DWORD cpt)
{
    if (apt == nullptr || cpt < 4 || (cpt - 1) % 3 != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (GdiMetaCall(hdc, kMfPolyBezier, {static_cast<LONG>(cpt)}, apt, sizeof(POINT) * cpt))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) {
            const std::vector<POINT> dev = ToDevice(dc, apt, cpt);
            GdiPathAddFigure(dc, Bezier(dev.data(), cpt), false);
        }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        const std::vector<POINT> dev = ToDevice(dc, apt, cpt);
        PENDRAW(dc, s).Draw(Bezier(dev.data(), cpt), &b);
        return TRUE;
    });
}

BOOL WINAPI PolyBezierTo(HDC hdc, const POINT* apt, DWORD cpt)
{
    if (apt == nullptr || cpt < 3 || cpt % 3 != 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (GdiMetaCall(hdc, kMfPolyBezierTo, {static_cast<LONG>(cpt)}, apt, sizeof(POINT) * cpt))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) {
            std::vector<POINT> dev{GdiLpToDp(dc, dc.st.ptCur)};
            for (DWORD i = 0; i < cpt; ++i)
                dev.push_back(GdiLpToDp(dc, apt[i]));
            const std::vector<POINT> flat = Bezier(dev.data(), cpt + 1);
            GdiPathLineTo(dc, flat.front(), std::vector<POINT>(flat.begin() + 1, flat.end()));
            dc.st.ptCur = apt[cpt - 1];
        }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        std::vector<POINT> dev{GdiLpToDp(dc, dc.st.ptCur)};
        for (DWORD i = 0; i < cpt; ++i)
            dev.push_back(GdiLpToDp(dc, apt[i]));
        PENDRAW(dc, s).Draw(Bezier(dev.data(), cpt + 1), &b);
        dc.st.ptCur = apt[cpt - 1];
        return TRUE;
    });
}

// ---- Closed figures ----

BOOL WINAPI Rectangle(HDC hdc, int left, int top, int right, int bottom)
{
    if (GdiMetaCall(hdc, kMfRectangle, {left, top, right, bottom}))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) { GdiPathAddFigure(dc, RoundOutlineDev(dc, left, top, right, bottom, 0, 0), true); }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        if (GdiXfTurns(dc)) {
            TurnedFigure(dc, s, RoundOutlineDev(dc, left, top, right, bottom, 0, 0), b);
            return TRUE;
        }
        BoxFigure(dc, s, OrderedDev(dc, left, top, right, bottom), 0, 0, true, b);
        return TRUE;
    });
}

BOOL WINAPI RoundRect(HDC hdc, int left, int top, int right, int bottom, int width, int height)
{
    if (GdiMetaCall(hdc, kMfRoundRect, {left, top, right, bottom, width, height}))
        return TRUE;
    if (IntoPath(hdc, [&](DCOBJ& dc) {
            GdiPathAddFigure(dc, RoundOutlineDev(dc, left, top, right, bottom, width / 2.0, height / 2.0), true);
        }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        if (GdiXfTurns(dc)) {
            TurnedFigure(dc, s, RoundOutlineDev(dc, left, top, right, bottom, width / 2.0, height / 2.0), b);
            return TRUE;
        }
        BoxFigure(dc, s, OrderedDev(dc, left, top, right, bottom), GdiLenToDevX(dc, std::abs(width)),
                  GdiLenToDevY(dc, std::abs(height)), false, b);
        return TRUE;
    });
}

BOOL WINAPI Ellipse(HDC hdc, int left, int top, int right, int bottom)
{
    if (GdiMetaCall(hdc, kMfEllipse, {left, top, right, bottom}))
        return TRUE;
    const double rx = std::abs(right - left) / 2.0, ry = std::abs(bottom - top) / 2.0;
    if (IntoPath(hdc, [&](DCOBJ& dc) { GdiPathAddFigure(dc, RoundOutlineDev(dc, left, top, right, bottom, rx, ry), true); }))
        return TRUE;
    return Draw(hdc, [&](DCOBJ& dc, GDISURF& s, RECT& b) {
        if (GdiXfTurns(dc)) {
            TurnedFigure(dc, s, RoundOutlineDev(dc, left, top, right, bottom, rx, ry), b);
            return TRUE;
        }
        const RECT rc = OrderedDev(dc, left, top, right, bottom);
        BoxFigure(dc, s, rc, rc.right - rc.left, rc.bottom - rc.top, false, b);
        return TRUE;
    });
}

BOOL WINAPI Arc(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcFigure(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ARCKIND::Arc);
}

BOOL WINAPI Pie(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcFigure(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ARCKIND::Pie);
}

BOOL WINAPI Chord(HDC hdc, int x1, int y1, int x2, int y2, int x3, int y3, int x4, int y4)
{
    return ArcFigure(hdc, x1, y1, x2, y2, x3, y3, x4, y4, ARCKIND::Chord);
}

// ---- Joins of wide pens ----

// The limit is a ratio of the mitre's length to the pen's width, so it is never below 1 (a
// mitre is at least as long as the line is wide); NaN is refused along with it.
BOOL WINAPI SetMiterLimit(HDC hdc, FLOAT limit, FLOAT* old)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (!(limit >= 1.0f)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    if (old != nullptr)
        *old = pDc->st.fMiterLimit;
    pDc->st.fMiterLimit = limit;
    return TRUE;
}

BOOL WINAPI GetMiterLimit(HDC hdc, FLOAT* plimit)
{
    GDI_LOCK;
    DCOBJ* pDc = GdiDc(hdc);
    if (pDc == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return FALSE;
    }
    if (plimit == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return FALSE;
    }
    *plimit = pDc->st.fMiterLimit;
    return TRUE;
}

// ---- Drawing paths ----

BOOL WINAPI StrokePath(HDC hdc)
{
    if (GdiMetaCall(hdc, kMfStrokePath, {}))
        return TRUE;
    return DrawPath(hdc, /*bStroke=*/true, /*bFill=*/false);
}

BOOL WINAPI FillPath(HDC hdc)
{
    if (GdiMetaCall(hdc, kMfFillPath, {}))
        return TRUE;
    return DrawPath(hdc, /*bStroke=*/false, /*bFill=*/true);
}

BOOL WINAPI StrokeAndFillPath(HDC hdc)
{
    if (GdiMetaCall(hdc, kMfStrokeAndFillPath, {}))
        return TRUE;
    return DrawPath(hdc, /*bStroke=*/true, /*bFill=*/true);
}
