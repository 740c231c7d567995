// seams.cpp: stand-ins of the shapes library's text layout (see seams.h).
#include "platform/maker/shapekit/seams.h"

#include "platform/seamhook.h"

SKTEXTSEAMS g_skTextSeams{};

// SEAM: see seams.h.
SIZE SkLayoutText(const POOLREF& /*face*/, const std::u16string& strText)
{
    EngSeamRecord("SkLayoutText", LONG(strText.size()));
    return SIZE{g_skTextSeams.lCharWidth * LONG(strText.size()), g_skTextSeams.lLineHeight};
}

// SEAM: see seams.h.
void SkDrawText(CGIBASE* /*pDevice*/, const POOLREF& /*face*/, const std::u16string& /*strText*/, LONG x, LONG y)
{
    EngSeamRecord("SkDrawText", x);
    EngSeamRecord("SkDrawTextY", y);
}
