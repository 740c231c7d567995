// drawseams.cpp: stand-ins of the box engine for the page display's line drawer.
#include "boxes/drawseams.h"

#include "display/driver/drawctx.h"
#include "engine/seamlog.h"

// SEAM: see drawseams.h.
DWORD BoxGetNumber(const CODEREADER* pReader)
{
    const UINT uData = EngCodeDataOffset(pReader);
    const UINT w = uData != 0 ? EngReaderPeekWordAt(pReader, LONG(uData)) : kReaderWordEnd;
    EngSeamRecord("BoxGetNumber", LONG(w));
    return w == kReaderWordEnd ? kBoxNoNumber : w;
}

// SEAM: see drawseams.h.
int BoxDrawBehindArea(DRAWCTX* pCtx, DOCSTATE* /*pDoc*/, int /*nFlags*/)
{
    EngSeamRecord("BoxDrawBehindArea", pCtx->areaKind);
    return 0;
}

// SEAM: see drawseams.h.
void BoxTransformRectScreen(RECT* pRect)
{
    EngSeamRecord("BoxTransformRectScreen", pRect->top);
}

// SEAM: see drawseams.h.
void BoxTransformRectPrint(RECT* pRect)
{
    EngSeamRecord("BoxTransformRectPrint", pRect->top);
}
