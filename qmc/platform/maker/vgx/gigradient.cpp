// gigradient.cpp: filling a shape with the gradient its attribute set keeps. The gradient is
// painted as bands of one colour each (the steps asked for, or one band a device pixel up to 256
// bands for a smooth one), clipped to the shape by a clip path so that a metafile records the
// clip with the bands. The bands of one fill tile the box without overlapping, so a clear colour
// leaves what lies under its band.
#include "platform/maker/vgx/internal.h"

#include "platform/win/wingdix.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

constexpr double kPi = std::numbers::pi;
// How far the outermost band reaches past the box (device pixels), so that the box's own edge
// pixels are covered whatever the rounding.
constexpr double kReach = 2.0;
// A transparency at or above this (16 bits a channel) is clear.
constexpr WORD kGradientClearFrom = 0xFF00;

struct BANDS {
    int n;           // bands
    bool fStepped;   // each band's colour is a step's (else the colour at the band's middle)
};

BANDS GradientBands(const GIATTRSET& set, double dExtent)
{
    const bool fSmooth = set.wGradientSteps == 0 || (set.bGradientFlags & kGiGradientOneStep) != 0;
    if (!fSmooth)
        return BANDS{int(std::min<WORD>(set.wGradientSteps, 256)), true};
    return BANDS{std::clamp(int(std::ceil(dExtent)), 1, 256), false};
}

// The position (0 to 1) of band k's colour.
double BandColourAt(const BANDS& b, int k)
{
    if (b.fStepped)
        return b.n > 1 ? double(k) / double(b.n - 1) : 0.5;
    return (double(k) + 0.5) / double(b.n);
}

POINT Pt(double x, double y)
{
    return POINT{LONG(std::lround(x)), LONG(std::lround(y))};
}

// A circle of radius r around (cx, cy) as a polygon; the point count depends on r alone, so two
// bands that meet at one radius share their points.
void AddCircle(std::vector<POINT>* pPts, double cx, double cy, double r)
{
    const int n = std::clamp(int(2 * kPi * r / 4), 16, 256);
    for (int i = 0; i < n; ++i) {
        const double a = 2 * kPi * i / n;
        pPts->push_back(Pt(cx + r * std::cos(a), cy + r * std::sin(a)));
    }
}

void AddRect(std::vector<POINT>* pPts, double cx, double cy, double hx, double hy)
{
    pPts->push_back(Pt(cx - hx, cy - hy));
    pPts->push_back(Pt(cx + hx, cy - hy));
    pPts->push_back(Pt(cx + hx, cy + hy));
    pPts->push_back(Pt(cx - hx, cy + hy));
}

// Paints one band: the figures of pts (counts in counts) in colour t of the gradient.
void PaintBand(HDC hdc, const GIATTRSET& set, double t, const std::vector<POINT>& pts, const std::vector<INT>& counts)
{
    bool fClear = false;
    const COLORREF cr = GiGradientColourAt(set, t, &fClear);
    if (fClear || pts.empty())
        return;
    HBRUSH hBrush = CreateSolidBrush(cr);
    const HGDIOBJ hOld = SelectObject(hdc, hBrush);
    PolyPolygon(hdc, pts.data(), counts.data(), int(counts.size()));
    SelectObject(hdc, hOld);
    DeleteObject(hBrush);
}

}  // namespace

COLORREF GiGradientColourAt(const GIATTRSET& set, double t, bool* pfClear)
{
    const int n = std::max<int>(1, std::min<int>(set.cGradientStops, kGiGradientStops));
    t = std::clamp(t, 0.0, 1.0);
    // The stops' places: the spans between them relative to their sum (evenly spread when the
    // spans give nothing).
    double adAt[kGiGradientStops] = {};
    double dSum = 0;
    for (int i = 0; i + 1 < n; ++i)
        dSum += set.awGradientSpans[i];
    for (int i = 1; i < n; ++i)
        adAt[i] = adAt[i - 1] + (dSum > 0 ? set.awGradientSpans[i - 1] / dSum : 1.0 / (n - 1));
    int i = 0;
    while (i + 2 < n && t > adAt[i + 1])
        ++i;
    const WORD* a = set.awGradientColours + 4 * i;
    const WORD* b = n > 1 ? a + 4 : a;
    const double dSpan = n > 1 ? adAt[i + 1] - adAt[i] : 0;
    const double f = dSpan > 0 ? std::clamp((t - adAt[i]) / dSpan, 0.0, 1.0) : 0.0;
    WORD c[4];
    for (int k = 0; k < 4; ++k)
        c[k] = WORD(std::lround(a[k] + (double(b[k]) - double(a[k])) * f));
    if (pfClear != nullptr)
        *pfClear = c[3] >= kGradientClearFrom;
    return RGB(c[0] >> 8, c[1] >> 8, c[2] >> 8);
}

void GiFillGradient(HDC hdc, const std::vector<POINT>& pts, const GIATTRSET& set, const RECT& rcBox)
{
    if (pts.size() < 3)
        return;
    const int nStops = std::max<int>(1, std::min<int>(set.cGradientStops, kGiGradientStops));
    bool fAnyColour = false;
    for (int i = 0; i < nStops; ++i)
        fAnyColour = fAnyColour || set.awGradientColours[4 * i + 3] < kGradientClearFrom;
    if (!fAnyColour)
        return;
    const int nSaved = GiClipToPolygon(hdc, pts);
    SetPolyFillMode(hdc, ALTERNATE);
    SelectObject(hdc, GetStockObject(NULL_PEN));

    const double left = std::min(rcBox.left, rcBox.right), right = std::max(rcBox.left, rcBox.right);
    const double top = std::min(rcBox.top, rcBox.bottom), bottom = std::max(rcBox.top, rcBox.bottom);
    const double w = right - left + 1, h = bottom - top + 1;
    // The centre of the radial, rectangular and conical kinds, in hundredths of the box.
    const double cx = left + w * set.wGradientCentreX / 100.0, cy = top + h * set.wGradientCentreY / 100.0;
    const double rFar = std::max({std::hypot(cx - left, cy - top), std::hypot(right + 1 - cx, cy - top),
                                  std::hypot(cx - left, bottom + 1 - cy), std::hypot(right + 1 - cx, bottom + 1 - cy)});
    std::vector<POINT> band;
    std::vector<INT> counts;
    switch (set.bGradientKind) {
    case 2: {   // radial: rings around the centre out to the farthest corner
        const BANDS b = GradientBands(set, rFar);
        for (int k = 0; k < b.n; ++k) {
            band.clear();
            counts.clear();
            const double r1 = rFar * (k + 1) / b.n + (k + 1 == b.n ? kReach : 0);
            AddCircle(&band, cx, cy, r1);
            counts.push_back(INT(band.size()));
            if (k > 0) {
                AddCircle(&band, cx, cy, rFar * k / b.n);
                counts.push_back(INT(band.size()) - counts[0]);
            }
            PaintBand(hdc, set, BandColourAt(b, k), band, counts);
        }
        break;
    }
    case 3: {   // rectangular: frames around the centre out to the box's farther edges
        const double hx = std::max(cx - left, right + 1 - cx), hy = std::max(cy - top, bottom + 1 - cy);
        const BANDS b = GradientBands(set, std::max(hx, hy));
        for (int k = 0; k < b.n; ++k) {
            band.clear();
            counts.clear();
            const double dOut = k + 1 == b.n ? kReach : 0;
            AddRect(&band, cx, cy, hx * (k + 1) / b.n + dOut, hy * (k + 1) / b.n + dOut);
            counts.push_back(4);
            if (k > 0) {
                AddRect(&band, cx, cy, hx * k / b.n, hy * k / b.n);
                counts.push_back(4);
            }
            PaintBand(hdc, set, BandColourAt(b, k), band, counts);
        }
        break;
    }
    case 4: {   // conical: wedges around the centre, counter-clockwise from the angle
        const BANDS b = GradientBands(set, 2 * kPi * rFar / 4);
        const double r = rFar + kReach;
        const double a0 = set.fGradientAngle * kPi / 180;
        for (int k = 0; k < b.n; ++k) {
            band.clear();
            counts.clear();
            band.push_back(Pt(cx, cy));
            const double from = a0 + 2 * kPi * k / b.n, to = a0 + 2 * kPi * (k + 1) / b.n;
            const int nArc = std::max(1, int(std::ceil((to - from) / (kPi / 36))));
            for (int i = 0; i <= nArc; ++i) {
                const double a = from + (to - from) * i / nArc;
                band.push_back(Pt(cx + r * std::cos(a), cy - r * std::sin(a)));   // y grows downwards
            }
            counts.push_back(INT(band.size()));
            PaintBand(hdc, set, BandColourAt(b, k), band, counts);
        }
        break;
    }
    default: {   // linear: strips across the angle's direction, the first colour at the start
        const double a = set.fGradientAngle * kPi / 180;
        const double dx = std::cos(a), dy = -std::sin(a);   // y grows downwards
        const double ex = -dy, ey = dx;
        const double len = std::abs(w * dx) + std::abs(h * dy);
        const double half = std::hypot(w, h) / 2 + kReach;
        const double mx = left + w / 2, my = top + h / 2;
        const BANDS b = GradientBands(set, len);
        for (int k = 0; k < b.n; ++k) {
            band.clear();
            counts.clear();
            const double s0 = -len / 2 + len * k / b.n - (k == 0 ? kReach : 0);
            const double s1 = -len / 2 + len * (k + 1) / b.n + (k + 1 == b.n ? kReach : 0);
            band.push_back(Pt(mx + dx * s0 - ex * half, my + dy * s0 - ey * half));
            band.push_back(Pt(mx + dx * s0 + ex * half, my + dy * s0 + ey * half));
            band.push_back(Pt(mx + dx * s1 + ex * half, my + dy * s1 + ey * half));
            band.push_back(Pt(mx + dx * s1 - ex * half, my + dy * s1 - ey * half));
            counts.push_back(4);
            PaintBand(hdc, set, BandColourAt(b, k), band, counts);
        }
        break;
    }
    }
    RestoreDC(hdc, nSaved);
}
