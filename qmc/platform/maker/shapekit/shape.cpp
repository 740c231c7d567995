// shape.cpp: the shape object: its types, properties, bounds, shape data, point list and the
// primitives (a polyline, rectangle or ellipse) it is drawn with.
#include "platform/maker/shapekit/shape.h"

#include "platform/maker/shapekit/internal.h"
#include "platform/maker/vgx/gidevice.h"

#include <algorithm>
#include <cstdlib>

namespace {

// Identities are handed out by the constructor, starting at 1. A copied shape keeps the number of
// its source, because the copy constructor is the defaulted one.
DWORD s_dwNextIdentity = 1;

// Bounds may be stored mirrored, with right below left or bottom below top. This puts the edges in
// order for code that needs a plain rectangle: {300, 50, 100, 90} becomes {100, 50, 300, 90}.
RECT Normalised(const RECT& rc)
{
    return RECT{std::min(rc.left, rc.right), std::min(rc.top, rc.bottom), std::max(rc.left, rc.right),
                std::max(rc.top, rc.bottom)};
}

// v taken from the span [a0, a1] onto [b0, b1]; a degenerate source span maps onto b0.
LONG MapCoord(LONG v, LONG a0, LONG a1, LONG b0, LONG b1)
{
    // A source span of zero length would divide by zero below; this happens when left equals right
    // or top equals bottom.
    if (a1 == a0)
        return b0;
    // The product is taken in 64 bits, since two spans of 100000 already give 10^10. A reversed
    // target span mirrors the value: 120 on [100, 200] mapped onto [1000, 0] is 1000 + 20 * -1000
    // / 100 = 800.
    return LONG(b0 + (LONGLONG(v) - a0) * (LONGLONG(b1) - b0) / (LONGLONG(a1) - a0));
}

}  // namespace

// Both CreateShape and SkReadEntityBody refuse a type that fails here, so a new type must be added
// to this list before it can be made or read back.
bool SkKnownType(SHAPETYPE type)
{
    switch (type) {
    case kSkTypePolyline:
    case kSkTypeRectangle:
    case kSkTypeAdjustable:
    case kSkTypeEllipse:
    case kSkTypeRoundRect:
    case kSkTypeLine:
        return true;
    default:
        return type >= kSkTypeCalloutFirst && type <= kSkTypeCalloutLast;
    }
}

// The groups are reset from the member initialisers in shape.h, so a change to those defaults
// reaches new shapes through here.
void CShapeProperties::SetQmg2Defaults(int /*nMode*/)
{
    m_fLine = TRUE;
    m_fFill = TRUE;
    m_fShadow = FALSE;
    m_fAuxiliary = FALSE;
    m_line = SKLINEPROPS{};
    m_fill = SKFILLPROPS{};
    m_shadow = SKSHADOWPROPS{};
}

DWORD CShapeProperties::GetQmg2CharFlags() const
{
    DWORD dw = 0;
    if (m_fLine)
        dw |= kSkCharLine;
    if (m_fFill)
        dw |= kSkCharFill;
    if (m_fShadow)
        dw |= kSkCharShadow;
    // The arrow bit follows the head and tail styles alone, so it can be set while the line switch
    // is off.
    if (m_line.bHead != 0 || m_line.bTail != 0)
        dw |= kSkCharArrows;
    return dw;
}

CShape::CShape(SHAPETYPE type, const RECT& rcBounds) : m_type(type), m_dwIdentity(s_dwNextIdentity++), m_rcBounds(rcBounds)
{
    m_props.SetQmg2Defaults(0);
}

// Both edges move by the same amount, which keeps the size and any mirroring. The stored points
// stay as they are, because GetPointList maps them onto the moved bounds.
void CShape::Translate(LONG dx, LONG dy)
{
    m_rcBounds.left += dx;
    m_rcBounds.right += dx;
    m_rcBounds.top += dy;
    m_rcBounds.bottom += dy;
    m_matrix.eDx += dx;
    m_matrix.eDy += dy;
    m_matrix.dwFlags = m_matrix.FlagsFromEntries();
}

bool CShape::IsAdjustable() const
{
    return m_type == kSkTypeAdjustable || (m_type >= kSkTypeCalloutFirst && m_type <= kSkTypeCalloutLast);
}

int CShape::ClosedForm() const
{
    if (m_type == kSkTypeLine)
        return 0;
    // The size test comes first, so front and back are not called on an empty list. Two equal
    // points stay open; (0,0), (10,0), (0,0) counts as closed.
    if (m_type == kSkTypePolyline)
        return m_points.size() > 2 && m_points.front().x == m_points.back().x && m_points.front().y == m_points.back().y
                   ? 1
                   : 0;
    return 1;
}

int CShape::GetShapeData(CShapeData* pData) const
{
    // A shape with no data to give leaves the caller's structure untouched.
    if (m_type != kSkTypePolyline && !IsAdjustable())
        return 0;
    *pData = CShapeData{};
    pData->dwIdentity = m_dwIdentity;
    pData->dwCharFlags = m_props.GetQmg2CharFlags();
    pData->wKind = m_type;
    if (m_type == kSkTypePolyline) {
        pData->alSlot[0] = LONG(m_points.size());
        // The points go out as they were given, not mapped onto the present bounds as GetPointList
        // returns them.
        pData->points = m_points;
    } else {
        std::copy(std::begin(m_alSlot), std::end(m_alSlot), std::begin(pData->alSlot));
    }
    return 1;
}

int CShape::SetShapeData(const CShapeData& data)
{
    if (m_type == kSkTypePolyline) {
        // The count is checked before anything changes, so a refused block leaves the shape as it
        // was. The count may be lower than the points supplied: 3 with five points keeps the first
        // three.
        if (data.alSlot[0] < 0 || size_t(data.alSlot[0]) > data.points.size())
            return 1;
        m_points.assign(data.points.begin(), data.points.begin() + data.alSlot[0]);
        m_rcPoints = GiPointsBounds(m_points);
        // The bounds are replaced by the points' own rectangle, so the mapping in GetPointList
        // starts out as one to one. Only a later SetBounds or Translate makes the two rectangles
        // differ.
        m_rcBounds = m_rcPoints;
        return 0;
    }
    if (!IsAdjustable())
        return 1;
    std::copy(std::begin(data.alSlot), std::end(data.alSlot), std::begin(m_alSlot));
    return 0;
}

int CShape::GetPointList(std::vector<POINT>* pPoints) const
{
    pPoints->clear();
    if (m_type != kSkTypePolyline)
        return 0;
    pPoints->reserve(m_points.size());
    // Each point is carried from the rectangle it was given in to the bounds: with points spanning
    // 0 to 100 and bounds 200 to 400, x = 25 becomes 250.
    for (const POINT& p : m_points)
        pPoints->push_back(POINT{MapCoord(p.x, m_rcPoints.left, m_rcPoints.right, m_rcBounds.left, m_rcBounds.right),
                                 MapCoord(p.y, m_rcPoints.top, m_rcPoints.bottom, m_rcBounds.top, m_rcBounds.bottom)});
    return 1;
}

RECT CShape::TextFrame() const
{
    const RECT n = Normalised(m_rcBounds);
    if (m_type < kSkTypeCalloutFirst || m_type > kSkTypeCalloutLast)
        return n;
    // With bounds {0, 0, 1000, 800}, insets of 100 left, 50 top, 200 right and 80 bottom give
    // {100, 50, 800, 720}. The array index is one below the slot number.
    RECT rc{n.left + m_alSlot[4], n.top + m_alSlot[5], n.right - m_alSlot[1], n.bottom - m_alSlot[2]};
    // Insets that cross each other would give an inverted frame, so the whole bounds are used
    // instead.
    if (rc.right < rc.left || rc.bottom < rc.top)
        return n;
    return rc;
}

// Draw and DrawingRecords both take their geometry from here, so the preview and the written
// records agree. The result holds one primitive, or none for an empty point list.
std::vector<SKPRIMITIVE> SkPrimitives(const CShape& shape)
{
    std::vector<SKPRIMITIVE> out;
    RECT rc;
    shape.GetBounds(&rc);
    const RECT n = Normalised(rc);
    SKPRIMITIVE p;
    switch (shape.Type()) {
    case kSkTypePolyline:
        p.nKind = kSkPrimPoly;
        (void)shape.GetPointList(&p.points);
        p.fClosed = shape.ClosedForm() != 0;
        if (p.points.empty())
            return out;
        break;
    case kSkTypeLine:
        p.nKind = kSkPrimPoly;
        // The line uses the bounds as set, not the normalised ones; ordering the edges would turn
        // a line that rises to the right into one that falls.
        p.points = {POINT{rc.left, rc.top}, POINT{rc.right, rc.bottom}};
        p.fClosed = false;
        break;
    case kSkTypeEllipse:
        p.nKind = kSkPrimEllipse;
        p.rc = n;
        p.fClosed = true;
        break;
    case kSkTypeRoundRect: {
        p.nKind = kSkPrimRect;
        p.rc = n;
        // Corners rounded by an eighth of the shorter side.
        const LONG r = std::min(n.right - n.left, n.bottom - n.top) / 8;
        // A shape of 400 by 240 gives 240 / 8 = 30 both ways; a shorter side under 8 gives 0.
        p.rx = r;
        p.ry = r;
        p.fClosed = true;
        break;
    }
    default:   // rectangles, adjustable shapes and callouts
        p.nKind = kSkPrimRect;
        p.rc = n;
        p.fClosed = true;
        break;
    }
    out.push_back(std::move(p));
    return out;
}

// The colours and pen size are set whatever the switches say; the flags passed with each primitive
// decide whether outline and fill are drawn.
int CShape::Draw(CGIBASE* pGi) const
{
    if (pGi == nullptr)
        return 1;
    const CShapeProperties& pr = m_props;
    // Splits a colour as SkRgb packs it: red in the low byte, then green, then blue. The fourth
    // byte is dropped.
    auto rgb = [](DWORD c, BYTE* r, BYTE* g, BYTE* b) {
        *r = BYTE(c);
        *g = BYTE(c >> 8);
        *b = BYTE(c >> 16);
    };
    BYTE r, g, b;
    rgb(pr.m_line.dwColor, &r, &g, &b);
    pGi->ColorSetRgbt(r, g, b, 0, 1, kGiSlotShapeOutline, 0);
    pGi->PenSetSize(kGiSlotShapeOutline, pr.m_line.wWidth, pr.m_line.wWidth);
    rgb(pr.m_fill.dwFore, &r, &g, &b);
    pGi->ColorSetRgbt(r, g, b, 0, 1, kGiSlotShapeFill, 0);
    int res = 0;
    for (const SKPRIMITIVE& p : SkPrimitives(*this)) {
        UINT u = 0;
        if (pr.m_fLine)
            u |= kGiShapeOutline;
        // Fill is asked for only on closed primitives, so a line or an open point list stays
        // unfilled even with the fill switch on.
        if (p.fClosed) {
            u |= kGiShapeClosed;
            if (pr.m_fFill)
                u |= kGiShapeFill;
        }
        switch (p.nKind) {
        case kSkPrimPoly:
            res = pGi->Polyline(u | 1, p.points.data(), int(p.points.size()));
            break;
        case kSkPrimRect:
            res = pGi->RectRnd(WORD(u), p.rc.left, p.rc.top, p.rc.right, p.rc.bottom, p.rx, p.ry);
            break;
        default:
            // The ellipse is passed as a centre and half extents; integer halving drops the odd
            // unit of an odd width or height.
            res = pGi->Arc(WORD(u), (p.rc.left + p.rc.right) / 2, (p.rc.top + p.rc.bottom) / 2,
                           DWORD((p.rc.right - p.rc.left) / 2), DWORD((p.rc.bottom - p.rc.top) / 2), 180.0f, 360.0f,
                           0.0f, 0);
            break;
        }
    }
    return res;
}

// The caller owns the returned shape and must delete it.
CShape* CreateShape(SHAPETYPE type, const CRect* pRect, IDrawToolUndo* /*pUndo*/, CTFMMATRIX* pMatrix,
                    IShapeProperties* pProps, CShapeData* pData)
{
    if (pRect == nullptr || !SkKnownType(type))
        return nullptr;
    auto* pShape = new CShape(type, *pRect);
    if (pMatrix != nullptr)
        pShape->SetTransform(*pMatrix);
    if (pProps != nullptr)
        pShape->Properties() = *pProps;
    // Data goes in last. For a point list it replaces the bounds taken from pRect; data that does
    // not fit is dropped and the shape is still returned.
    if (pData != nullptr)
        (void)pShape->SetShapeData(*pData);
    return pShape;
}
