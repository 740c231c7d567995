// textseams.cpp: the box engine's entries into a box's text and caption: whether a box holds
// text, entering it, and the stand-in for entering its caption (SEAM: see textseams.h).
#include "boxes/textseams.h"

#include "boxes/seams.h"
#include "codes/boxtextattr.h"
#include "engine/seamlog.h"
#include "format/boxtextseams.h"

BOOL BoxHasTextContent(const BOXRECORD* pBox)
{
    return pBox != nullptr && BoxTextHasStream(*pBox) != 0 ? TRUE : FALSE;
}

int BoxEnterTextContent(const BOXRECORD* pBox)
{
    if (BoxHasTextContent(pBox) == FALSE)
        return 0;
    return FmtTextContentOpen(pBox->wTextId) != nullptr ? 1 : 0;
}

// SEAM: see textseams.h.
int BoxEnterCaption(const BOXRECORD* /*pBox*/)
{
    EngSeamRecord("BoxEnterCaption", 0);
    return 0;
}
