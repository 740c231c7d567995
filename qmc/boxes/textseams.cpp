// textseams.cpp: stand-ins of the box engine's entries into a box's text and caption.
// SEAM: see textseams.h; the box engine will open the box's sub-documents.
#include "boxes/textseams.h"

#include "engine/seamlog.h"

BOXTEXTSEAMS g_boxTextSeams{};

BOOL BoxHasTextContent(const BOXRECORD* /*pBox*/)
{
    EngSeamRecord("BoxHasTextContent", g_boxTextSeams.fHasText);
    return g_boxTextSeams.fHasText;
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
