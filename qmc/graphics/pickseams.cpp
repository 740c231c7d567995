// pickseams.cpp: stand-ins of graphics editing and the box engine for a picked picture. Each
// records its call in the seam log.
#include "graphics/pickseams.h"

#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "platform/maker/wcvt/wcvt.h"

GFXPICKSEAMS g_gfxPickSeams;

// A format the conversion service classes as graphics is placed in a box.
BOOL GfxIsImportFormat(int nFormat)
{
    return WcvtClassifyFile(nFormat) == kWcvtClassGraphics ? TRUE : FALSE;
}

// SEAM: the test's list; the box engine will read the document's box styles.
const std::vector<GFXBOXSTYLE>& GfxBoxStyleList()
{
    return g_gfxPickSeams.styles;
}

// SEAM: the test's values; the box engine will read the current box's record.
BOOL GfxBoxSizeFixed()
{
    return g_gfxPickSeams.fSizeFixed;
}

void GfxBoxImageSize(LONG* plWidth, LONG* plHeight)
{
    *plWidth = g_gfxPickSeams.lImageWidth;
    *plHeight = g_gfxPickSeams.lImageHeight;
}

void GfxBoxSize(LONG* plWidth, LONG* plHeight)
{
    *plWidth = g_gfxPickSeams.lBoxWidth;
    *plHeight = g_gfxPickSeams.lBoxHeight;
}

// SEAM: records the call; graphics editing will draw the frame.
void GfxShowBoxFrame()
{
    EngSeamRecord("GfxShowBoxFrame");
}
