// screenseams.cpp: stand-ins of screen slots that later display work builds.
#include "display/screen/screenseams.h"

#include "display/screen/screenctx.h"
#include "docwnd/viewpos.h"
#include "docwnd/viewstate.h"
#include "docwnd/viewturn.h"
#include "engine/seamlog.h"

// SEAM: see screenseams.h.
int DspScreenFillBackground(DRAWCTX* /*ctx*/, LONG x, LONG y, LONG width, LONG height)
{
    EngSeamRecord("FillBackground", height);
    if (DspScreenView() == nullptr || g_dspScreen.curDC == nullptr)
        return 0;
    const RECT rc = VwRotateRect(x, y, width, height);
    FillRect(g_dspScreen.curDC, &rc, DspGetPaperBrush());
    return 0;
}

// SEAM: see screenseams.h.
int DspScreenDrawPageFrame(LONG /*width*/, LONG /*height*/, LONG shadow, UINT /*pageKind*/)
{
    EngSeamRecord("DrawPageFrame", shadow);
    return 0;
}
