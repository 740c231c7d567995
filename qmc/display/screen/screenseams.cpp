// screenseams.cpp: stand-ins of screen slots that later display work builds.
#include "display/screen/screenseams.h"

#include "display/screen/screenctx.h"
#include "docwnd/viewpos.h"
#include "docwnd/viewstate.h"
#include "docwnd/viewturn.h"
#include "engine/seamlog.h"

// SEAM: see screenseams.h.
int DspScreenInvertRect(LONG x, LONG y, LONG width, LONG height, UINT /*flags*/, UINT /*kind*/)
{
    EngSeamRecord("InvertRect", width);
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr || g_dspScreen.curDC == nullptr)
        return 0;
    const RECT rc = VwRotateRect(x, y, width, height);
    if ((v->draw.drawFlags & kVwDrawMemoryDC) != 0) {
        g_dspScreen.pendingInvert = DSPRECT16{static_cast<SHORT>(rc.left), static_cast<SHORT>(rc.top),
                                              static_cast<SHORT>(rc.right - rc.left), static_cast<SHORT>(rc.bottom - rc.top)};
        return 0;
    }
    DspHideCaretOver(x, y, width, height);
    PatBlt(g_dspScreen.curDC, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, DSTINVERT);
    return 0;
}

// SEAM: see screenseams.h.
int DspScreenInvertQuad(const POINT* corners)
{
    EngSeamRecord("InvertQuad");
    const VIEWSTATE* v = DspScreenView();
    if (v == nullptr || corners == nullptr || g_dspScreen.curDC == nullptr)
        return 0;
    POINT pts[4];
    for (int i = 0; i < 4; ++i) {
        const RECT rc = VwRotateRect(corners[i].x, corners[i].y, 0, 0);
        pts[i] = POINT{rc.left, rc.top};
    }
    HRGN h = CreatePolygonRgn(pts, 4, ALTERNATE);
    if (h == nullptr)
        return 0;
    InvertRgn(g_dspScreen.curDC, h);
    DeleteObject(h);
    return 0;
}

// SEAM: see screenseams.h.
int DspScreenDrawPageFrame(LONG /*width*/, LONG /*height*/, LONG shadow, UINT /*pageKind*/)
{
    EngSeamRecord("DrawPageFrame", shadow);
    return 0;
}
