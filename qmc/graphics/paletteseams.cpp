// paletteseams.cpp: stand-in of the palette button's face refresh.
#include "graphics/paletteseams.h"

#include "engine/seamlog.h"
#include "platform/maker/qmid/barwnd/barwnd.h"

// SEAM: see paletteseams.h.
WORD GfxRefreshPaletteFace(BARINFO* /*pBar*/, int /*iControl*/, const BARCTLINFO* pInfo)
{
    EngSeamRecord("GfxRefreshPaletteFace", pInfo->wCommand);
    return pInfo->wCommand;
}
