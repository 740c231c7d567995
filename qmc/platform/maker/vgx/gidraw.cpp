// gidraw.cpp: the graphics interface's drawing calls by their library names: transforms, colours
// of the attribute slots, lines, line pieces, polylines, curves, rectangles and regions drawn
// onto the bound DC with every point through the transform in force, or collected into an open
// text path or region; and the call log of the recording back end.
#include "platform/maker/vgx/internal.h"

#include "platform/win/wingdi.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

// Takes shapes given in the caller's units to device points and paints them with GDI. A typical
// shape call logs itself, builds its points, runs them through m_xf and offers them to Collect; if
// no text path or region takes them, DrawPolygon fills with the fill set and strokes with the
// outline set. The current point stays in the caller's units, while collected points are device
// points fixed by the transform of their moment. A region runs from RgnOpen to RgnDraw; a text
// path starts at TextPathOpen and can be measured until TextPathEnd or TextPathDiscard empties it.
std::string GiCall(const char* pszName, std::initializer_list<double> args)
{
    std::string s = pszName;
    s += '(';
    bool fFirst = true;
    for (double d : args) {
        char sz[32];
        // %g keeps six significant digits, so 1.5 is logged as 1.5 but 1234567 as 1.23457e+06;
        // comparisons of log text must allow for that.
        std::snprintf(sz, sizeof(sz), "%g", d);
        if (!fFirst)
            s += ", ";
        s += sz;
        fFirst = false;
    }
    s += ')';
    return s;
}

// The right and bottom edges are the largest coordinates themselves, not one past them: (3, 7) and
// (1, 9) give {1, 7, 3, 9}. The gradient filler adds the missing one to get the width and height.
// No points give a zero rectangle.
RECT GiPointsBounds(const std::vector<POINT>& pts)
{
    if (pts.empty())
        return RECT{};
    RECT rc{pts[0].x, pts[0].y, pts[0].x, pts[0].y};
    for (const POINT& p : pts) {
        rc.left = std::min(rc.left, p.x);
        rc.top = std::min(rc.top, p.y);
        rc.right = std::max(rc.right, p.x);
        rc.bottom = std::max(rc.bottom, p.y);
    }
    return rc;
}

namespace {

// Device points of an arc of the ellipse round (x, y) with radii rx, ry turned by fTilt degrees,
// from fStart through fSweep degrees, counter-clockwise on the page with y down; one point every
// few degrees and at least two. A sweep past a whole turn is one turn.
std::vector<POINT> GiArcPoints(const CGIBASE& dev, LONG x, LONG y, DWORD rx, DWORD ry, double fStart, double fSweep,
                               double fTilt)
{
    constexpr double kPi = 3.14159265358979323846;
    const double dSweep = std::clamp(fSweep, -360.0, 360.0);
    // One step per five degrees: a sweep of 90 takes 18 steps and gives 19 points, both ends
    // included. Clamping the sweep first bounds this at 72 steps. Callers must pass finite angles,
    // since the ceiling is cast to int.
    const int cSteps = std::max(2, static_cast<int>(std::ceil(std::fabs(dSweep) / 5.0)));
    const double t = fTilt * kPi / 180.0;
    std::vector<POINT> pts;
    pts.reserve(static_cast<size_t>(cSteps) + 2);
    for (int i = 0; i <= cSteps; ++i) {
        const double a = (fStart + dSweep * i / cSteps) * kPi / 180.0;
        const double ex = static_cast<double>(rx) * std::cos(a);
        const double ey = -static_cast<double>(ry) * std::sin(a);
        // Turns the offset by the tilt before adding the centre. With a tilt of 90 the point (rx,
        // 0) lands at (x, y - rx), straight above the centre, since y grows downwards.
        pts.push_back(dev.Apply(x + ex * std::cos(t) + ey * std::sin(t), y - ex * std::sin(t) + ey * std::cos(t)));
    }
    return pts;
}

// Device points of a rectangle whose corners are quarter ellipses of radii rx, ry (no larger than
// half the sides).
std::vector<POINT> GiRoundRectPoints(const CGIBASE& dev, LONG x1, LONG y1, LONG x2, LONG y2, LONG rx, LONG ry)
{
    const LONG l = std::min(x1, x2), r = std::max(x1, x2), t = std::min(y1, y2), b = std::max(y1, y2);
    // The side is worked out in 64 bits because the difference of two far apart LONGs can
    // overflow. A side from 0 to 10 cuts a radius of 8 down to 5, so that opposite corners meet
    // and do not cross.
    rx = LONG(std::min<long long>(rx, (static_cast<long long>(r) - l) / 2));
    ry = LONG(std::min<long long>(ry, (static_cast<long long>(b) - t) / 2));
    if (rx <= 0 || ry <= 0)
        return {dev.Apply(l, t), dev.Apply(r, t), dev.Apply(r, b), dev.Apply(l, b)};
    std::vector<POINT> pts;
    const struct {
        LONG cx, cy;
        // The corners run top right, top left, bottom left, bottom right, each quarter starting
        // where the one before ended its turn. This order makes the joined arcs one outline
        // without crossings; the straight sides are the edges between one arc's last point and the
        // next one's first.
        double start;
    } corners[] = {{r - rx, t + ry, 0}, {l + rx, t + ry, 90}, {l + rx, b - ry, 180}, {r - rx, b - ry, 270}};
    for (const auto& c : corners) {
        const std::vector<POINT> arc = GiArcPoints(dev, c.cx, c.cy, DWORD(rx), DWORD(ry), c.start, 90.0, 0.0);
        pts.insert(pts.end(), arc.begin(), arc.end());
    }
    return pts;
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
        // The end of one segment is the start of the next, so later segments skip k = 0 to avoid
        // doubled points. Five control points make two segments and 9 + 8 = 17 points.
        for (int k = (i == 0 ? 0 : 1); k <= kSteps; ++k) {
            const double t = static_cast<double>(k) / kSteps;
            // The four weights add up to 1 for each t. At t = 0 they are 1/6, 4/6, 1/6 and 0, so
            // the curve passes near its control points and in general not through them.
            const double b0 = (1 - t) * (1 - t) * (1 - t) / 6;
            const double b1 = (3 * t * t * t - 6 * t * t + 4) / 6;
            const double b2 = (-3 * t * t * t + 3 * t * t + 3 * t + 1) / 6;
            const double b3 = t * t * t / 6;
            const double x = b0 * p[i].x + b1 * p[i + 1].x + b2 * p[i + 2].x + b3 * p[i + 3].x;
            const double y = b0 * p[i].y + b1 * p[i + 1].y + b2 * p[i + 2].y + b3 * p[i + 3].y;
            // Casting to LONG cuts towards zero, so half a unit is added away from zero first: 2.5
            // becomes 3 and -2.5 becomes -3.
            out.push_back(POINT{static_cast<LONG>(x + (x < 0 ? -0.5 : 0.5)), static_cast<LONG>(y + (y < 0 ? -0.5 : 0.5))});
        }
    }
    return out;
}

// The points of cubic Bezier pieces (the first point, then three a piece), eight a piece; a
// trailing part of fewer than three points is joined by straight lines.
std::vector<POINT> GiBezierPoints(const POINT* p, LONG n)
{
    std::vector<POINT> out;
    if (n < 1)
        return out;
    out.push_back(p[0]);
    LONG i = 0;
    constexpr int kSteps = 8;
    // Each piece starts at the last point of the one before, so i moves by three and k starts at
    // 1. Four points give one piece and 1 + 8 = 9 points.
    for (; i + 3 < n; i += 3) {
        for (int k = 1; k <= kSteps; ++k) {
            const double t = static_cast<double>(k) / kSteps;
            const double u = 1 - t;
            const double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
            const double x = b0 * p[i].x + b1 * p[i + 1].x + b2 * p[i + 2].x + b3 * p[i + 3].x;
            const double y = b0 * p[i].y + b1 * p[i + 1].y + b2 * p[i + 2].y + b3 * p[i + 3].y;
            out.push_back(POINT{static_cast<LONG>(std::lround(x)), static_cast<LONG>(std::lround(y))});
        }
    }
    // p[i] is already in the output, as the first point or the end of the last piece, so the
    // leftovers start one later. With six points the piece uses 0 to 3, and 4 and 5 are added as
    // they are.
    for (++i; i < n; ++i)
        out.push_back(p[i]);
    return out;
}

}  // namespace

// Callers build the text before they get here, so the switch saves only the storing, not the
// formatting.
void CGIBASE::Record(const std::string& strCall)
{
    if (m_fRecord)
        m_log.push_back(strCall);
}

int CGIBASE::TfmPush()
{
    QM_GI_HOOK(TfmPush);
    Record("TfmPush()");
    PushTransform();
    return 0;
}

// The result is turned round for the library's convention: 0 when a transform was popped, 1 when
// PopTransform reports failure.
int CGIBASE::TfmPop()
{
    QM_GI_HOOK(TfmPop);
    Record("TfmPop()");
    return PopTransform() ? 0 : 1;
}

// Only the offsets are logged; bOrder reaches ApplyTransform, which does the combining, and bFlags
// goes no further than the hook.
int CGIBASE::TfmTranslate(BYTE bOrder, BYTE bFlags, double dx, double dy)
{
    QM_GI_HOOK(TfmTranslate, bOrder, bFlags, dx, dy);
    Record(GiCall("TfmTranslate", {dx, dy}));
    GITRANSFORM t;
    t.dx = dx;
    t.dy = dy;
    return ApplyTransform(t, bOrder);
}

int CGIBASE::TfmScale(BYTE bOrder, BYTE bFlags, double sx, double sy)
{
    QM_GI_HOOK(TfmScale, bOrder, bFlags, sx, sy);
    Record(GiCall("TfmScale", {sx, sy}));
    GITRANSFORM t;
    t.m11 = sx;
    t.m22 = sy;
    return ApplyTransform(t, bOrder);
}

int CGIBASE::TfmRotate(BYTE bOrder, BYTE bFlags, double dCos, double dSin)
{
    QM_GI_HOOK(TfmRotate, bOrder, bFlags, dCos, dSin);
    Record(GiCall("TfmRotate", {dCos, dSin}));
    const double dLen = std::hypot(dCos, dSin);
    // A zero vector has no direction and would divide by zero below; it is refused before the
    // transform in force is touched.
    if (dLen == 0)
        return kGiErrArgument;
    // As Rotate: counter-clockwise on the page with y down takes (1, 0) to (cos, -sin).
    GITRANSFORM t;
    // Dividing by the length leaves a pure turn without scaling, so any vector in the right
    // direction will do: (3, 4) has length 5 and gives 0.6 and 0.8, hence m11 = 0.6 and m12 =
    // -0.8.
    t.m11 = dCos / dLen;
    t.m12 = -dSin / dLen;
    t.m21 = dSin / dLen;
    t.m22 = dCos / dLen;
    return ApplyTransform(t, bOrder);
}

// ptX is where the unit step along x goes and ptY where the unit step along y goes; neither is
// normalised. With ptX = (1, 0) and ptY = (0.5, 1) the point (2, 4) goes to (2 + 0.5 * 4, 4) = (4,
// 4).
int CGIBASE::TfmSkew(BYTE bOrder, BYTE bFlags, GIFPOINT ptX, GIFPOINT ptY)
{
    QM_GI_HOOK(TfmSkew, bOrder, bFlags, ptX, ptY);
    Record(GiCall("TfmSkew", {ptX.x, ptX.y, ptY.x, ptY.y}));
    GITRANSFORM t;
    t.m11 = ptX.x;
    t.m12 = ptX.y;
    t.m21 = ptY.x;
    t.m22 = ptY.y;
    return ApplyTransform(t, bOrder);
}

// Takes the six numeric elements as they are, without testing for an inverse. Both refusals come
// before the assignment, so a failed call leaves the old transform in force.
int CGIBASE::TfmSet(BYTE bOrder, BYTE bFlags, const CTFMMATRIX* pMatrix)
{
    QM_GI_HOOK(TfmSet, bOrder, bFlags, pMatrix);
    Record("TfmSet()");
    if (pMatrix == nullptr)
        return kGiErrArgument;
    // Setting replaces the transform in force; the order only says which side a later
    // operation of the caller's own would take, so both orders set the same matrix.
    if (bOrder > 1)
        return kGiErrArgument;
    m_xf = GITRANSFORM{pMatrix->eM11, pMatrix->eM12, pMatrix->eM21, pMatrix->eM22, pMatrix->eDx, pMatrix->eDy};
    return kGiOk;
}

// Only stores the page rectangle and orientation; m_xf does not change, so points drawn afterwards
// land where they did before.
int CGIBASE::TfmSetPage(LONG x1, LONG y1, LONG x2, LONG y2, BYTE bOrient)
{
    QM_GI_HOOK(TfmSetPage, x1, y1, x2, y2, bOrient);
    Record(GiCall("TfmSetPage", {double(x1), double(y1), double(x2), double(y2), double(bOrient)}));
    m_rcPage = RECT{x1, y1, x2, y2};
    m_bPageOrient = bOrient;
    return kGiOk;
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
    // Must be read before the byte overload stores the new method. That overload does the hook and
    // the logging, and it gets only the low byte of nMethod.
    const int nOld = m_attrs.nFillMethod;
    (void)FillMethodSet(BYTE(0), static_cast<BYTE>(nMethod));
    return nOld;
}

int CGIBASE::FillMethodSet(BYTE bSet, BYTE bMethod)
{
    QM_GI_HOOK(FillMethodSet, bSet, bMethod);
    Record(GiCall("FillMethodSet", {double(bMethod)}));
    m_attrs.nFillMethod = bMethod;
    return kGiOk;
}

int CGIBASE::TfmRotateAngle(double dDegrees)
{
    Record(GiCall("TfmRotateAngle", {dDegrees}));
    Rotate(dDegrees);
    return 0;
}

// Works in place, so callers with const input pass a copy. The drawing methods here ignore the
// result because they have already checked the pointer and count themselves.
int CGIBASE::PointsTransform(POINT* pPoints, int cPoints) const
{
    if (pPoints == nullptr || cPoints < 0)
        return 1;
    for (int i = 0; i < cPoints; ++i)
        pPoints[i] = Apply(pPoints[i].x, pPoints[i].y);
    return 0;
}

int CGIBASE::PointsInvTransform(POINT* pPoints, int cPoints) const
{
    if (pPoints == nullptr || cPoints < 0)
        return 1;
    CTFMMATRIX m{0, m_xf.m11, m_xf.m12, m_xf.m21, m_xf.m22, m_xf.dx, m_xf.dy};
    // A transform that cannot be inverted, such as a scale by 0, returns 1 with the points
    // unchanged.
    if (m.Invert() != 0)
        return 1;
    for (int i = 0; i < cPoints; ++i) {
        const double x = pPoints[i].x, y = pPoints[i].y;
        // Results are rounded to whole units, so a trip through both directions need not be exact:
        // under a scale of 2 the device coordinate 7 comes back as 3.5 and is stored as 4.
        pPoints[i] = POINT{LONG(std::lround(m.eM11 * x + m.eM21 * y + m.eDx)),
                           LONG(std::lround(m.eM12 * x + m.eM22 * y + m.eDy))};
    }
    return 0;
}

// One call sets either the foreground or the background pair of colour and transparency and leaves
// the other pair alone. An unusable slot returns 1, though the call has been logged by then.
int CGIBASE::ColorSetRgbt(BYTE r, BYTE g, BYTE b, BYTE t, int fForeground, int nSlot, int nReserved)
{
    QM_GI_HOOK(ColorSetRgbt, r, g, b, t, fForeground, nSlot, nReserved);
    Record(GiCall("ColorSetRgbt", {double(r), double(g), double(b), double(t), double(fForeground), double(nSlot)}));
    GIATTRSET* pSet = Set(nSlot);
    if (pSet == nullptr)
        return 1;
    if (fForeground != 0) {
        pSet->crColor = RGB(r, g, b);
        pSet->bTransparency = t;
    } else {
        pSet->crBack = RGB(r, g, b);
        pSet->bBackTransparency = t;
    }
    return 0;
}

// Reports the foreground pair only, as red, green, blue and transparency in that order; pRgbt must
// have room for four bytes.
int CGIBASE::ColorQueryRgbt8(int nSlot, BYTE* pRgbt) const
{
    if (nSlot < 0 || nSlot >= kGiSlots || pRgbt == nullptr)
        return 1;
    const GIATTRSET& set = m_attrs.aSet[nSlot];
    pRgbt[0] = GetRValue(set.crColor);
    pRgbt[1] = GetGValue(set.crColor);
    pRgbt[2] = GetBValue(set.crColor);
    pRgbt[3] = set.bTransparency;
    return 0;
}

int CGIBASE::LineSetStyle(const LONG* pDashes, int cDashes, int nSlot, BYTE bUnits, BYTE bPhase)
{
    QM_GI_HOOK(LineSetStyle, pDashes, cDashes, nSlot, bUnits, bPhase);
    Record(GiCall("LineSetStyle", {double(cDashes), double(nSlot)}));
    GIATTRSET* pSet = Set(nSlot);
    if (pSet == nullptr || cDashes < 0 || (cDashes > 0 && pDashes == nullptr))
        return 1;
    pSet->cDashes = cDashes;
    // Own dashes and a preset style exclude each other: setting dashes here clears the preset, and
    // QMG2LineSetStyle zeroes the dash count. A change to either setter has to keep this up.
    pSet->bDashStyle = 0;
    for (int i = 0; i < cDashes && i < int(std::size(pSet->alDashes)); ++i)
        pSet->alDashes[i] = pDashes[i];
    return 0;
}

int CGIBASE::QMG2LineSetStyle(BYTE bStyle, BYTE bSet)
{
    Record(GiCall("QMG2LineSetStyle", {double(bStyle), double(bSet)}));
    GIATTRSET* pSet = Set(bSet);
    if (pSet == nullptr || bStyle >= kGiDashStyles)
        return 1;
    pSet->bDashStyle = bStyle;
    pSet->cDashes = 0;
    return 0;
}

// Expects device points. True means the points were taken and the caller must not draw them; with
// both a text path and a region open, the text path gets them.
bool CGIBASE::Collect(const std::vector<POINT>& pts)
{
    if (m_fTextPathOpen) {
        m_textPath.insert(m_textPath.end(), pts.begin(), pts.end());
        return true;
    }
    if (m_fRegionOpen) {
        m_region.insert(m_region.end(), pts.begin(), pts.end());
        return true;
    }
    return false;
}

int CGIBASE::MoveTo(LONG x, LONG y)
{
    QM_GI_HOOK(MoveTo, x, y);
    Record(GiCall("MoveTo", {double(x), double(y)}));
    m_ptCur = POINT{x, y};
    // Only the text path needs the start point now. For a region, LineTo adds its own start, so a
    // move alone leaves no point there.
    if (m_fTextPathOpen)
        m_textPath.push_back(Apply(x, y));
    return kGiOk;
}

int CGIBASE::LineTo(LONG x, LONG y)
{
    QM_GI_HOOK(LineTo, x, y);
    Record(GiCall("LineTo", {double(x), double(y)}));
    // The start goes through the transform in force now, not the one at the time of MoveTo, so a
    // change of transform between the two calls moves both ends.
    const std::vector<POINT> pts{Apply(m_ptCur.x, m_ptCur.y), Apply(x, y)};
    m_ptCur = POINT{x, y};
    if (m_fTextPathOpen) {
        // The path normally holds the start already from MoveTo or the last line, so only the end
        // is added; adding both would double every joint.
        m_textPath.push_back(pts[1]);
        return kGiOk;
    }
    if (m_fRegionOpen) {
        // Both ends go in, since MoveTo adds nothing to a region. Lines (0, 0) to (10, 0) to (10,
        // 10) store (10, 0) twice, which is only an edge of no length in the polygon.
        m_region.insert(m_region.end(), pts.begin(), pts.end());
        return kGiOk;
    }
    DrawPolygon(kGiShapeOutline, pts, false);
    return kGiOk;
}

int CGIBASE::Points(WORD wSel, const POINT* pPoints, LONG cPoints)
{
    QM_GI_HOOK(Points, wSel, pPoints, cPoints);
    Record(GiCall("Points", {double(wSel), double(cPoints)}));
    if (pPoints == nullptr || cPoints < 1)
        return kGiErrArgument;
    std::vector<POINT> pts(pPoints, pPoints + cPoints);
    (void)PointsTransform(pts.data(), static_cast<int>(cPoints));
    if (Collect(pts))
        return kGiOk;
    // A dot is a square of the outline pen's size centred on its point.
    const HDC hdc = DrawDC();
    // Having no DC is not an error: the call has been logged and there is simply nothing to paint
    // on.
    if (hdc == nullptr)
        return kGiOk;
    const GIATTRSET& outline = OutlineSet();
    const LONG cx = std::max<LONG>(1, outline.wPenCx), cy = std::max<LONG>(1, outline.wPenCy);
    // Device points far out are held where the square round them stays in range.
    const auto held = [](LONG v) { return std::clamp<LONG>(v, -(1L << 29), 1L << 29); };
    HBRUSH h = CreateSolidBrush(outline.crColor);
    if (h == nullptr)
        return kGiErrNoMemory;
    for (const POINT& pt : pts) {
        // FillRect leaves out the right and bottom edges, so a 3 pixel dot at x = 10 runs from 9
        // to 12 and covers 9, 10 and 11. An even size leans left: 4 pixels cover 8 to 11.
        const LONG x = held(pt.x) - cx / 2, y = held(pt.y) - cy / 2;
        const RECT rc{x, y, x + cx, y + cy};
        FillRect(hdc, &rc, h);
    }
    DeleteObject(h);
    return kGiOk;
}

int CGIBASE::LineRect(LONG x1, LONG y1, LONG x2, LONG y2, int nOrient)
{
    QM_GI_HOOK(LineRect, x1, y1, x2, y2, nOrient);
    Record(GiCall("LineRect", {double(x1), double(y1), double(x2), double(y2), double(nOrient)}));
    // Corners inclusive: the piece covers up to the far unit, x2 + 1 and y2 + 1 exclusive.
    const POINT a = Apply(std::min(x1, x2), std::min(y1, y2));
    // The extra unit is added before the transform so that it scales with the piece.
    const POINT b = Apply(std::max(x1, x2) + 1.0, std::max(y1, y2) + 1.0);
    if (m_fTextPathOpen) {
        m_textPath.insert(m_textPath.end(), {a, POINT{b.x, a.y}, b, POINT{a.x, b.y}});
        return 0;
    }
    const HDC hdc = DrawDC();
    if (hdc == nullptr)
        return 0;
    // Where a unit is smaller than a pixel the corners are inclusive in device pixels too: the
    // piece covers the pixels of both its corners, so that pieces snapped to the device grid
    // (a piece n pixels wide is n - 1 pixels of units plus one unit) keep their width.
    const POINT c0 = Apply(std::min(x1, x2), std::min(y1, y2));
    const POINT c1 = Apply(std::max(x1, x2), std::max(y1, y2));
    RECT rc{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    rc.left = std::min({rc.left, c0.x, c1.x});
    rc.top = std::min({rc.top, c0.y, c1.y});
    // Takes the wider of the two readings. At a scale of 0.1 without offset, x from 0 to 90 ends
    // at 91 * 0.1, device 9 exclusive, which is nine pixels; the corner pixel 9 plus 1 gives 10
    // and keeps the tenth.
    rc.right = std::max({rc.right, c0.x + 1, c1.x + 1});
    rc.bottom = std::max({rc.bottom, c0.y + 1, c1.y + 1});
    if (OutlineSet().bTransparency == kGiClear || GiSetTransparent(OutlineSet()))
        return 0;
    HBRUSH h = CreateSolidBrush(OutlineSet().crColor);
    if (h == nullptr)
        return 1;
    // A dashed piece: its dashes run along it.
    const bool fAlongX = nOrient != 0;
    // Dash lengths scale with the axis they run along, which matters when the transform stretches
    // x and y differently.
    const std::vector<LONG> dashes =
        GiDashPattern(OutlineSet(), fAlongX ? std::hypot(m_xf.m11, m_xf.m12) : std::hypot(m_xf.m21, m_xf.m22));
    if (dashes.empty()) {
        FillRect(hdc, &rc, h);
    } else {
        const LONG lEnd = fAlongX ? rc.right : rc.bottom;
        LONG pos = fAlongX ? rc.left : rc.top;
        // Even entries are painted and odd ones are gaps. With {4, 2} from 10 to 20, it paints 10
        // to 14, skips to 16 and paints 16 to 20. The loop relies on the entries to move pos
        // forward; a pattern of zeros would never reach lEnd.
        for (size_t i = 0; pos < lEnd; i = (i + 1) % dashes.size()) {
            const LONG next = std::min(lEnd, pos + dashes[i]);
            if (i % 2 == 0) {
                const RECT dash = fAlongX ? RECT{pos, rc.top, next, rc.bottom} : RECT{rc.left, pos, rc.right, next};
                FillRect(hdc, &dash, h);
            }
            pos = next;
        }
    }
    DeleteObject(h);
    return 0;
}

RECT CGIBASE::GradientBox(const GIATTRSET& set, const std::vector<POINT>& pts) const
{
    if ((set.bGradientFlags & kGiGradientRect) != 0) {
        // The gradient's own bounds, in the shapes' units: their corners through the transform.
        const RECT& rc = set.rcGradient;
        // All four corners are needed because a turned rectangle's extremes may lie at any of
        // them; two opposite ones would give too small a box.
        POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
        (void)PointsTransform(corners, 4);
        return GiPointsBounds(std::vector<POINT>(std::begin(corners), std::end(corners)));
    }
    return GiPointsBounds(pts);
}

// Values other than square and flat count as round. DrawPolygon relies on round for both ends and
// joins to choose the simple pen.
DWORD GiPenEnds(const GIATTRSET& set)
{
    switch (set.bStartEnd) {
    case kGiEndSquare:
        return PS_ENDCAP_SQUARE;
    case kGiEndFlat:
        return PS_ENDCAP_FLAT;
    default:
        return PS_ENDCAP_ROUND;
    }
}

DWORD GiPenJoin(const GIATTRSET& set)
{
    switch (set.bJoin) {
    case kGiJoinBevel:
        return PS_JOIN_BEVEL;
    case kGiJoinMiter:
        return PS_JOIN_MITER;
    default:
        return PS_JOIN_ROUND;
    }
}

// Takes device points. The first fill source that applies wins, in the order texture, gradient,
// numbered pattern, pattern record, plain colour; the outline is then drawn over it. Filling needs
// three points and stroking two.
void CGIBASE::DrawPolygon(UINT uFlags, const std::vector<POINT>& pts, bool fClosed)
{
    const HDC hdc = DrawDC();
    if (hdc == nullptr || pts.size() < 2)
        return;
    // A colour of full transparency (255) paints nothing.
    const GIATTRSET& fill = FillSet();
    // Dropping the flag here switches off all five kinds of fill at once, textures and gradients
    // included.
    if (GiSetTransparent(fill))
        uFlags &= ~UINT(kGiShapeFill);
    const BYTE* pPattern = GiQmg2Pattern(fill.bPatternIndex);
    if ((uFlags & kGiShapeFill) != 0 && pts.size() >= 3 && fill.pTexture != nullptr)
        GiFillTexture(hdc, pts, *fill.pTexture);
    else if ((uFlags & kGiShapeFill) != 0 && pts.size() >= 3 && fill.bGradientKind != 0)
        GiFillGradient(hdc, pts, fill, GradientBox(fill, pts));
    else if ((uFlags & kGiShapeFill) != 0 && pts.size() >= 3 && pPattern != nullptr)
        GiFillPatterned(hdc, pts, fill, pPattern);
    else if ((uFlags & kGiShapeFill) != 0 && pts.size() >= 3 && fill.fPattern && fill.pPatternBits != nullptr)
        GiFillPatternRecord(hdc, pts, fill);
    else if ((uFlags & kGiShapeFill) != 0 && pts.size() >= 3 && fill.bTransparency != kGiClear) {
        HBRUSH hBrush = CreateSolidBrush(fill.crColor);
        const HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
        // Without the null pen, Polygon would also stroke the edge with whatever pen the DC holds;
        // the outline has its own step below.
        const HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));
        Polygon(hdc, pts.data(), static_cast<int>(pts.size()));
        // The old objects go back first, because a brush still selected into a DC must not be
        // deleted.
        SelectObject(hdc, hOldPen);
        SelectObject(hdc, hOldBrush);
        DeleteObject(hBrush);
    }
    if ((uFlags & kGiShapeOutline) != 0 && OutlineSet().bTransparency != kGiClear && !GiSetTransparent(OutlineSet())) {
        // The outline set's pen size is in the units the shapes are given in: it goes through the
        // transform's scale as the points do (at least one device pixel).
        const GIATTRSET& outline = OutlineSet();
        // The length of the transformed x unit: a pure rotation gives 1 and leaves the width
        // alone, while a scale of 0.5 turns a pen of 5 into 2.5, rounded to 3.
        const double dScale = std::hypot(m_xf.m11, m_xf.m12);
        const int nWidth = std::max<int>(1, int(std::lround(outline.wPenCx * dScale)));
        const std::vector<LONG> dashes = GiDashPattern(outline, dScale);
        HPEN hPen = nullptr;
        const LOGBRUSH lb{BS_SOLID, outline.crColor, 0};
        const DWORD dwJoin = GiPenJoin(outline);
        if (!dashes.empty()) {
            const std::vector<DWORD> style(dashes.begin(), dashes.end());
            // Flat caps keep the gaps open, since round or square ones would stretch each dash
            // into them. The set's own end style is therefore used for solid lines only.
            hPen = ExtCreatePen(PS_GEOMETRIC | PS_USERSTYLE | PS_ENDCAP_FLAT | dwJoin, DWORD(nWidth), &lb,
                                DWORD(style.size()), style.data());
        } else if (const DWORD dwEnds = GiPenEnds(outline); dwEnds != PS_ENDCAP_ROUND || dwJoin != PS_JOIN_ROUND) {
            hPen = ExtCreatePen(PS_GEOMETRIC | PS_SOLID | dwEnds | dwJoin, DWORD(nWidth), &lb, 0, nullptr);
        } else {
            hPen = CreatePen(PS_SOLID, nWidth, outline.crColor);   // round ends and joins
        }
        const HGDIOBJ hOldPen = SelectObject(hdc, hPen);
        // GDI's Polyline does not close a figure, so a copy gets the first point again at its end:
        // a triangle is stroked with four points. The call needs the leading :: because the member
        // of the same name hides it.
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
    QM_GI_HOOK(Polyline, uFlags, pPoints, cPoints);
    Record(GiCall("Polyline", {double(uFlags), double(cPoints)}));
    if (pPoints == nullptr || cPoints < 1)
        return 1;
    std::vector<POINT> pts(pPoints, pPoints + cPoints);
    (void)PointsTransform(pts.data(), cPoints);
    if (Collect(pts))
        return 0;
    // Asking for a fill also closes the outline, even without the closed flag, so that the stroke
    // follows the whole filled edge.
    DrawPolygon(uFlags, pts, (uFlags & (kGiShapeClosed | kGiShapeFill)) != 0);
    return 0;
}

int CGIBASE::BSpline(UINT uFlags, const POINT* pPoints, int cPoints)
{
    QM_GI_HOOK(BSpline, uFlags, pPoints, cPoints);
    Record(GiCall("BSpline", {double(uFlags), double(cPoints)}));
    if (pPoints == nullptr || cPoints < 1)
        return 1;
    // The curve is worked out and rounded in the caller's units and only then transformed, so its
    // points sit on whole units of the page, not of the device.
    std::vector<POINT> pts = GiSplinePoints(pPoints, cPoints);
    (void)PointsTransform(pts.data(), static_cast<int>(pts.size()));
    if (Collect(pts))
        return 0;
    DrawPolygon(uFlags, pts, (uFlags & (kGiShapeClosed | kGiShapeFill)) != 0);
    return 0;
}

int CGIBASE::Curve(WORD wSel, const POINT* pPoints, LONG cPoints)
{
    QM_GI_HOOK(Curve, wSel, pPoints, cPoints);
    Record(GiCall("Curve", {double(wSel), double(cPoints)}));
    if (pPoints == nullptr || cPoints < 1)
        return kGiErrArgument;
    std::vector<POINT> pts = GiBezierPoints(pPoints, cPoints);
    (void)PointsTransform(pts.data(), static_cast<int>(pts.size()));
    if (Collect(pts))
        return kGiOk;
    DrawPolygon(wSel, pts, (wSel & (kGiShapeClosed | kGiShapeFill)) != 0);
    return kGiOk;
}

int CGIBASE::RectSqr(WORD wSel, LONG x1, LONG y1, LONG x2, LONG y2)
{
    QM_GI_HOOK(RectSqr, wSel, x1, y1, x2, y2);
    Record(GiCall("RectSqr", {double(wSel), double(x1), double(y1), double(x2), double(y2)}));
    // Each corner is transformed by itself, so a rotated rectangle stays a true one. The far
    // corner is taken as given, without the extra unit LineRect adds.
    const std::vector<POINT> pts{Apply(x1, y1), Apply(x2, y1), Apply(x2, y2), Apply(x1, y2)};
    if (Collect(pts))
        return kGiOk;
    DrawPolygon(wSel, pts, true);
    return kGiOk;
}

// Negative radii are refused, while a zero radius gives square corners and one too large is cut to
// half the side.
int CGIBASE::RectRnd(WORD wSel, LONG x1, LONG y1, LONG x2, LONG y2, LONG rx, LONG ry)
{
    QM_GI_HOOK(RectRnd, wSel, x1, y1, x2, y2, rx, ry);
    Record(GiCall("RectRnd", {double(wSel), double(x1), double(y1), double(x2), double(y2), double(rx), double(ry)}));
    if (rx < 0 || ry < 0)
        return kGiErrArgument;
    const std::vector<POINT> pts = GiRoundRectPoints(*this, x1, y1, x2, y2, rx, ry);
    if (Collect(pts))
        return kGiOk;
    DrawPolygon(wSel, pts, true);
    return kGiOk;
}

int CGIBASE::Arc(WORD wSel, LONG x, LONG y, DWORD rx, DWORD ry, float fStart, float fSweep, float fTilt, WORD wClose)
{
    QM_GI_HOOK(Arc, wSel, x, y, rx, ry, fStart, fSweep, fTilt, wClose);
    Record(GiCall("Arc", {double(wSel), double(x), double(y), double(rx), double(ry), fStart, fSweep, fTilt, double(wClose)}));
    // wClose is 0 for an open arc, 1 for a chord and 2 for a pie. Infinite or NaN angles are
    // stopped here, before the step count is computed from them.
    if (wClose > 2 || !std::isfinite(fStart) || !std::isfinite(fSweep) || !std::isfinite(fTilt))
        return kGiErrArgument;
    std::vector<POINT> pts = GiArcPoints(*this, x, y, rx, ry, fStart, fSweep, fTilt);
    // The current point becomes the centre, not the arc's end, so a following LineTo starts from
    // the centre. This holds for collected arcs too.
    m_ptCur = POINT{x, y};
    if (wClose == 2)
        pts.push_back(Apply(x, y));   // a pie runs to the centre and back
    if (Collect(pts))
        return kGiOk;
    // An open arc is only an outline; a chord or a pie closes and may be filled.
    DrawPolygon(wClose == 0 ? WORD(wSel & ~kGiShapeFill) : wSel, pts, wClose != 0);
    return kGiOk;
}

// Opening again while a region is open starts afresh and drops what was collected.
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
    // The collected points form a single closed polygon. They were fixed in device units when
    // collected, so a later change of transform does not move them, though the pen width follows
    // the transform in force now.
    DrawPolygon(uFlags, m_region, true);
    m_region.clear();
    return 0;
}

int CGIBASE::TextPathOpen(const CTFMMATRIX* pMatrix)
{
    QM_GI_HOOK(TextPathOpen, pMatrix);
    Record("TextPathOpen()");
    // A null matrix stands for the identity. The matrix is only kept here; the points are
    // collected through m_xf as usual.
    m_tpMatrix = pMatrix != nullptr ? *pMatrix : CTFMMATRIX{kTfmIdentityFlags, 1, 0, 0, 1, 0, 0};
    m_fTextPathOpen = true;
    m_fTextPathClosed = false;
    m_textPath.clear();
    return kGiOk;
}

int CGIBASE::TextPathClose()
{
    QM_GI_HOOK(TextPathClose);
    Record("TextPathClose()");
    if (!m_fTextPathOpen)
        return kGiErrArgument;
    // Closing ends the collecting but keeps the points, so the path can still be measured or
    // filled. A second close fails because the path is no longer open.
    m_fTextPathOpen = false;
    m_fTextPathClosed = true;
    return kGiOk;
}

int CGIBASE::TextPathEnd()
{
    QM_GI_HOOK(TextPathEnd);
    Record("TextPathEnd()");
    // A path still open is closed here, so TextPathClose is optional before this call. With no
    // path at all nothing is painted and the result is still kGiOk.
    if (m_fTextPathOpen) {
        m_fTextPathOpen = false;
        m_fTextPathClosed = true;
    }
    if (m_fTextPathClosed)
        DrawPolygon(kGiShapeFill, m_textPath, true);
    m_fTextPathClosed = false;
    m_textPath.clear();
    return kGiOk;
}

// Empties the path in whatever state it is, without painting, unlike TextPathEnd.
void CGIBASE::TextPathDiscard()
{
    Record("TextPathDiscard()");
    m_fTextPathOpen = false;
    m_fTextPathClosed = false;
    m_textPath.clear();
}

namespace {

// The text path's points in the units of the transform in force; empty when it has no inverse.
std::vector<std::pair<double, double>> GiUserPath(const GITRANSFORM& t, const std::vector<POINT>& path)
{
    std::vector<std::pair<double, double>> out;
    const double det = t.m11 * t.m22 - t.m12 * t.m21;
    if (det == 0 || !std::isfinite(det))
        return out;
    out.reserve(path.size());
    for (const POINT& p : path) {
        const double x = p.x - t.dx, y = p.y - t.dy;
        // This is the inverse of the 2 by 2 part after the offset is taken off. With a scale of 2
        // and dx = 10, device x 16 gives 6, then 2 * 6 / 4 = 3. The result stays a double so that
        // lengths and angles do not suffer a second rounding.
        out.emplace_back((t.m22 * x - t.m21 * y) / det, (t.m11 * y - t.m12 * x) / det);
    }
    return out;
}

}  // namespace

// Measures in the units of the transform in force now: device points (0, 0) and (6, 8) are 5 apart
// under a scale of 2. Fewer than two points, or a transform without inverse, give 0.
double CGIBASE::TextPathLength() const
{
    const auto pts = GiUserPath(m_xf, m_textPath);
    double d = 0;
    for (size_t i = 1; i < pts.size(); ++i)
        d += std::hypot(pts[i].first - pts[i - 1].first, pts[i].second - pts[i - 1].second);
    return d;
}

int CGIBASE::TextPathChar(LONG lWidth, double dPos, BYTE bFlags, BYTE bReserved, POINT* pPoint, double* pdAngle) const
{
    (void)lWidth;
    (void)bFlags;
    (void)bReserved;
    auto pts = GiUserPath(m_xf, m_textPath);
    // Repeated points make no piece.
    pts.erase(std::unique(pts.begin(), pts.end()), pts.end());
    if (pts.size() < 2 || pPoint == nullptr || pdAngle == nullptr)
        return 1;
    size_t i = 1;
    double at = 0;
    // Stops at the last piece at the latest, so a position past the end runs on along that piece,
    // and a negative one runs back from the first. On (0, 0), (10, 0), (10, 10) position 15 lies
    // on the second piece with at = 10 and f = 0.5, giving the point (10, 5).
    for (; i + 1 < pts.size(); ++i) {
        const double len = std::hypot(pts[i].first - pts[i - 1].first, pts[i].second - pts[i - 1].second);
        if (dPos < at + len)
            break;
        at += len;
    }
    const double dx = pts[i].first - pts[i - 1].first, dy = pts[i].second - pts[i - 1].second;
    const double len = std::hypot(dx, dy);
    const double f = (dPos - at) / len;
    pPoint->x = LONG(std::lround(pts[i - 1].first + dx * f));
    pPoint->y = LONG(std::lround(pts[i - 1].second + dy * f));
    // dy is negated so that angles count counter-clockwise with y down: a piece running straight
    // down gives -90, then 270. Adding 0.0 turns a negative zero into a plain one.
    double a = std::atan2(-dy, dx) * 180.0 / 3.14159265358979323846 + 0.0;
    if (a < 0)
        a += 360.0;
    *pdAngle = a == 0 ? 0.0 : a;
    return 0;
}

// Leaves the entry TextPathDiscard() in the log, as it has none of its own.
int CGIBASE::TextPathDelete()
{
    TextPathDiscard();
    return kGiOk;
}

// Until a view port is set, the answer is the whole area from the origin to m_sizeMax.
int CGIBASE::ViewPortQuery(RECT* pRect) const
{
    if (pRect == nullptr)
        return 1;
    *pRect = m_fViewPort ? m_rcViewPort : RECT{0, 0, m_sizeMax.cx, m_sizeMax.cy};
    return 0;
}
