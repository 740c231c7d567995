// formatseams.cpp: stand-in of the caption formatting (see formatseams.h).
#include "boxes/captions/formatseams.h"

#include "engine/seamlog.h"

// SEAM: see formatseams.h.
void BoxCaptionFormat(BOXATTRS* pAttrs, WORD* pwWidth, WORD* pwHeight, WORD* pwDepth)
{
    EngSeamRecord("BoxCaptionFormat", *pwWidth);
    if (pAttrs->caption.wFmtHeight != 0)
        *pwHeight = pAttrs->caption.wFmtHeight;
    *pwDepth = pAttrs->caption.wFmtDepth;
}
