// exitgdi.cpp: the display's cached drawing objects released at exit.
#include "display/screen/exitgdi.h"

#include "display/screen/fills.h"
#include "display/screen/screenctx.h"
#include "engine/seamlog.h"

// SEAM: the display's full set (four cached pens and brushes, the two pattern objects) comes
// with the display's drawing-object cache; what is cached today is released here.
void DspFreeCachedGdiObjects()
{
    EngSeamRecord("DspFreeCachedGdiObjects");
    DspScreenReset();
    g_dspFillBrush = nullptr;
}
