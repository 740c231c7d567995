// textseams.cpp: the box engine's entries into a box's text and caption: whether a box holds
// text, and stand-ins for entering it (SEAM: see textseams.h; the box engine will open the box's
// sub-documents).
#include "boxes/textseams.h"

#include "codes/boxtextattr.h"

#include "engine/seamlog.h"

BOOL BoxHasTextContent(const BOXRECORD* pBox)
{
    return pBox != nullptr && BoxTextHasStream(*pBox) != 0 ? TRUE : FALSE;
}

int BoxEnterTextContent(const BOXRECORD* /*pBox*/)
{
    EngSeamRecord("BoxEnterTextContent", 0);
    return 0;
}

int BoxEnterCaption(const BOXRECORD* /*pBox*/)
{
    EngSeamRecord("BoxEnterCaption", 0);
    return 0;
}
