// marker.cpp: the small screen marker of a table cell's formula indicator, a filled triangle
// drawn straight on the window's DC.
#include "boxes/draw/marker.h"

#include "boxes/draw/devgrid.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "display/dspstate.h"

BOXMARKER g_boxMarker;

namespace {

// How far an edge of the table's border moves the marker off it, document units.
inline constexpr LONG kMarkerShift = 10;
// The widest item the marker is drawn on, document units.
inline constexpr LONG kMarkerNarrow = 15;
// The triangle's legs, window pixels.
inline constexpr LONG kMarkerLeg = 7;

void FillTriangle(HDC hdc, POINT corner, COLORREF crColour)
{
    const POINT pts[3] = {{corner.x - kMarkerLeg, corner.y}, corner, {corner.x, corner.y - kMarkerLeg}};
    HPEN hPen = CreatePen(PS_NULL, 0, 0);
    HBRUSH hBrush = CreateSolidBrush(crColour);
    if (hPen != nullptr && hBrush != nullptr) {
        const HGDIOBJ hOldPen = SelectObject(hdc, hPen);
        const HGDIOBJ hOldBrush = SelectObject(hdc, hBrush);
        (void)Polygon(hdc, pts, 3);
        SelectObject(hdc, hOldBrush);
        SelectObject(hdc, hOldPen);
    }
    if (hBrush != nullptr)
        DeleteObject(hBrush);
    if (hPen != nullptr)
        DeleteObject(hPen);
}

}  // namespace

void BoxMarkerTriangle(HDC hdc, int nMode, LONG a, LONG b, COLORREF crColour)
{
    BOXMARKER& m = g_boxMarker;
    switch (nMode) {
    case kBoxMarkerClear: m = BOXMARKER{}; break;
    case kBoxMarkerPlace:
        m.pos = POINT{a, b};
        m.fPresent = true;
        break;
    case kBoxMarkerExtent:
        if (b - a <= kMarkerNarrow)
            m.fNarrow = true;
        break;
    case kBoxMarkerShift:
        if (a != 0)
            m.fUp = true;
        if (b != 0)
            m.fLeft = true;
        break;
    case kBoxMarkerDraw: {
        if (!m.fPresent || !m.fNarrow)
            break;
        POINT pos = m.pos;
        if (m.fUp)
            pos.y -= kMarkerShift;
        if (m.fLeft)
            pos.x -= kMarkerShift;
        const CGIBASE* pDev = BoxDrawDevice();
        if (hdc != nullptr && pDev != nullptr)
            FillTriangle(hdc, pDev->Apply(pos.x, pos.y), crColour);
        m = BOXMARKER{};
        break;
    }
    default: break;
    }
}

void DspDrawIndicator(UINT uKind, LONG x, LONG y, UINT uEdge)
{
    // A screen marker: the print view draws none.
    if (g_dsp.pView == nullptr || g_dsp.pView->wViewMode == kBdaPrintView)
        return;
    const CGIBASE* pDev = BoxDrawDevice();
    const HDC hdc = pDev != nullptr ? pDev->DrawDC() : nullptr;
    if (uKind == kBoxIndicatorEdge) {
        // The bottom edge moves the marker up, the right edge moves it left.
        BoxMarkerTriangle(hdc, kBoxMarkerShift, (uEdge & kBdaBottom) != 0, (uEdge & kBdaRight) != 0, 0);
        return;
    }
    if (uKind != kBoxIndicatorMark)
        return;
    // A cell's indicator stands at its corner, an item without extent of its own.
    BoxMarkerTriangle(hdc, kBoxMarkerPlace, x, y, 0);
    BoxMarkerTriangle(hdc, kBoxMarkerExtent, 0, 0, 0);
    BoxMarkerTriangle(hdc, kBoxMarkerDraw, 0, 0, GetSysColor(COLOR_HIGHLIGHT));
}
