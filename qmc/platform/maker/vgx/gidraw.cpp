// gidraw.cpp: the graphics interface's calls by their library names: transforms, colours of the
// attribute slots, line pieces, polylines, B-splines and regions drawn onto the bound DC with
// every point through the transform in force, and the call log of the recording back end.
#include "platform/maker/vgx/gidevice.h"

#include "platform/win/wingdi.h"

#include <algorithm>
#include <cstdio>

namespace {

// A call with its numbers as the log writes it.
std::string GiCall(const char* pszName, std::initializer_list<double> args)
{
    std::string s = pszName;
    s += '(';
    bool fFirst = true;
    for (double d : args) {
        char sz[32];
        std::snprintf(sz, sizeof(sz), "%g", d);
        if (!fFirst)
            s += ", ";
        s += sz;
        fFirst = false;
    }
    s += ')';
    return s;
}

// The points of a uniform cubic B-spline over the control points, eight a segment; fewer than
// four points are a polyline.
std::vector<POINT> GiSplinePoints(const POINT* p, int n)
{
    std::vector<POINT> out;
    if (n < 4) {
        out.assign(p, p + n);
        return out;
    }
    constexpr int kSteps = 8;
    for (int i = 0; i + 3 < n; ++i) {
        for (int k = (i == 0 ? 0 : 1); k <= kSteps; ++k) {
            const double t = static_cast<double>(k) / kSteps;
            const double b0 = (1 - t) * (1 - t) * (1 - t) / 6;
            const double b1 = (3 * t * t * t - 6 * t * t + 4) / 6;
            const double b2 = (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6;
            const double b3 = t * t * t / 6;
            const double x = b0 * p[i].x + b1 * p[i + 1].x + b2 * p[i + 2].x + b3 * p[i + 3].x;
            const double y = b0 * p[i].y + b1 * p[i + 1].y + b2 * p[i + 2].y + b3 * p[i + 3].y;
            out.push_back(POINT{static_cast<LONG>(x + (x < 0 ? -0.5 : 0.5)), static_cast<LONG>(y + (y < 0 ? -0.5 : 0.5))});
        }
    }
    return out;
}

}  // namespace

void CGIBASE::Record(const std::string& strCall)
{
    if (m_fRecord)
        m_log.push_back(strCall);
}

int CGIBASE::TfmPush()
{
    Record("TfmPush()");
    PushTransform();
    return 0;
}

int CGIBASE::TfmPop()
{
    Record("TfmPop()");
    return PopTransform() ? 0 : 1;
}

int CGIBASE::TfmTranslate(double dx, double dy)
{
    Record(GiCall("TfmTranslate", {dx, dy}));
    Translate(dx, dy);
    return 0;
}

int CGIBASE::TfmScale(double sx, double sy)
{
    Record(GiCall("TfmScale", {sx, sy}));
    Scale(sx, sy);
    return 0;
}

int CGIBASE::TfmScaleInt(LONG sx, LONG sy)
{
    Record(GiCall("TfmScaleInt", {static_cast<double>(sx), static_cast<double>(sy)}));
    Scale(static_cast<double>(sx), static_cast<double>(sy));
    return 0;
}

int CGIBASE::TfmScaleInt(LONG nDenX, LONG nNumX, LONG nDenY, LONG nNumY)
{
    Record(GiCall("TfmScaleInt", {double(nDenX), double(nNumX), double(nDenY), double(nNumY)}));
    Scale(double(nNumX) / double(nDenX != 0 ? nDenX : 1), double(nNumY) / double(nDenY != 0 ? nDenY : 1));
    return 0;
}

int CGIBASE::FillMethodSet(int nMethod)
{
    Record(GiCall("FillMethodSet", {double(nMethod)}));
    const int nOld = m_nFillMethod;
    m_nFillMethod = nMethod;
    return nOld;
}

int CGIBASE::TfmRotateAngle(double dDegrees)
{
    Record(GiCall("TfmRotateAngle", {dDegrees}));
    Rotate(dDegrees);
    return 0;
}

int CGIBASE::PointsTransform(POINT* pPoints, int cPoints) const
{
    if (pPoints == nullptr || cPoints < 0)
        return 1;
    for (int i = 0; i < cPoints; ++i)
        pPoints[i] = Apply(pPoints[i].x, pPoints[i].y);
    return 0;
}

int CGIBASE::ColorSetRgbt(BYTE r, BYTE g, BYTE b, BYTE t, int fForeground, int nSlot, int /*nReserved*/)
{
    Record(GiCall("ColorSetRgbt", {double(r), double(g), double(b), double(t), double(fForeground), double(nSlot)}));
    if (nSlot < 0 || nSlot >= kGiSlots)
        return 1;
    if (fForeground != 0) {
        m_aColor[nSlot] = RGB(r, g, b);
        m_aTransparency[nSlot] = t;
    }
    return 0;
}

int CGIBASE::ColorQueryRgbt8(int nSlot, BYTE* pRgbt) const
{
    if (nSlot < 0 || nSlot >= kGiSlots || pRgbt == nullptr)
        return 1;
    pRgbt[0] = GetRValue(m_aColor[nSlot]);
    pRgbt[1] = GetGValue(m_aColor[nSlot]);
    pRgbt[2] = GetBValue(m_aColor[nSlot]);
    pRgbt[3] = m_aTransparency[nSlot];
    return 0;
}

int CGIBASE::LineSetStyle(const LONG* /*pDashes*/, int cDashes, int nSlot)
{
    Record(GiCall("LineSetStyle", {double(cDashes), double(nSlot)}));
    return nSlot >= 0 && nSlot < kGiSlots ? 0 : 1;
}

int CGIBASE::LineRect(LONG x1, LONG y1, LONG x2, LONG y2, int nOrient)
{
    Record(GiCall("LineRect", {double(x1), double(y1), double(x2), double(y2), double(nOrient)}));
    const HDC hdc = DrawDC();
    if (hdc == nullptr)
        return 0;
    // Corners inclusive: the piece covers up to the far unit, x2 + 1 and y2 + 1 exclusive.
    const POINT a = Apply(std::min(x1, x2), std::min(y1, y2));
    const POINT b = Apply(std::max(x1, x2) + 1, std::max(y1, y2) + 1);
    const RECT rc{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    HBRUSH h = CreateSolidBrush(m_aColor[kGiSlotShapeOutline]);
    if (h == nullptr)
        return 1;
    FillRect(hdc, &rc, h);
    DeleteObject(h);
    return 0;
}

void CGIBASE::DrawPolygon(UINT uFlags, const std::vector<POINT>& pts, bool fClosed)
{
    const HDC hdc = DrawDC();
    if (hdc == nullptr || pts.size() < 2)
        return;
    if ((uFlags & kGiShapeFill) != 0 && pts.size() >= 3) {
        HBRUSH hBrush = CreateSolidBrush(m_aColor[kGiSlotShapeFill]);
        const HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
        const HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
        Polygon(hdc, pts.data(), static_cast<int>(pts.size()));
        SelectObject(hdc, hOldPen);
        SelectObject(hdc, hOldBrush);
        DeleteObject(hBrush);
    }
    if ((uFlags & kGiShapeOutline) != 0) {
        HPEN hPen = CreatePen(PS_SOLID, 1, m_aColor[kGiSlotShapeOutline]);
        const HGDIOBJ hOldPen = SelectObject(hdc, hPen);
        std::vector<POINT> line = pts;
        if (fClosed)
            line.push_back(pts.front());
        ::Polyline(hdc, line.data(), static_cast<int>(line.size()));
        SelectObject(hdc, hOldPen);
        DeleteObject(hPen);
    }
}

int CGIBASE::Polyline(UINT uFlags, const POINT* pPoints, int cPoints)
{
    Record(GiCall("Polyline", {double(uFlags), double(cPoints)}));
    if (pPoints == nullptr || cPoints < 1)
        return 1;
    std::vector<POINT> pts(pPoints, pPoints + cPoints);
    (void)PointsTransform(pts.data(), cPoints);
    if (m_fRegionOpen) {
        m_region.insert(m_region.end(), pts.begin(), pts.end());
        return 0;
    }
    DrawPolygon(uFlags, pts, (uFlags & (kGiShapeClosed | kGiShapeFill)) != 0);
    return 0;
}

int CGIBASE::BSpline(UINT uFlags, const POINT* pPoints, int cPoints)
{
    Record(GiCall("BSpline", {double(uFlags), double(cPoints)}));
    if (pPoints == nullptr || cPoints < 1)
        return 1;
    std::vector<POINT> pts = GiSplinePoints(pPoints, cPoints);
    (void)PointsTransform(pts.data(), static_cast<int>(pts.size()));
    if (m_fRegionOpen) {
        m_region.insert(m_region.end(), pts.begin(), pts.end());
        return 0;
    }
    DrawPolygon(uFlags, pts, (uFlags & (kGiShapeClosed | kGiShapeFill)) != 0);
    return 0;
}

int CGIBASE::RgnOpen()
{
    Record("RgnOpen()");
    m_fRegionOpen = true;
    m_region.clear();
    return 0;
}

int CGIBASE::RgnDraw(UINT uFlags)
{
    Record(GiCall("RgnDraw", {double(uFlags)}));
    if (!m_fRegionOpen)
        return 1;
    m_fRegionOpen = false;
    DrawPolygon(uFlags, m_region, true);
    m_region.clear();
    return 0;
}

int CGIBASE::ViewPortQuery(RECT* pRect) const
{
    if (pRect == nullptr)
        return 1;
    *pRect = RECT{0, 0, m_sizeMax.cx, m_sizeMax.cy};
    return 0;
}
