// dragseams.cpp: stand-in of the clipboard layer's rendering of a clip in a foreign format.
#include "objects/dragseams.h"

#include "engine/seamlog.h"

// SEAM: see dragseams.h; renders nothing.
HGLOBAL ObjRenderClipAs(WFILE*, UINT uFormat)
{
    EngSeamRecord("ObjRenderClipAs", LONG(uFormat));
    return nullptr;
}
