// screenseams.cpp: stand-ins of screen slots that later display work builds.
#include "display/screen/screenseams.h"

#include "display/screen/screenctx.h"
#include "docwnd/viewpos.h"
#include "docwnd/viewstate.h"
#include "docwnd/viewturn.h"
#include "engine/seamlog.h"

// SEAM: see screenseams.h.
int DspScreenDrawPageFrame(LONG /*width*/, LONG /*height*/, LONG shadow, UINT /*pageKind*/)
{
    EngSeamRecord("DrawPageFrame", shadow);
    return 0;
}
