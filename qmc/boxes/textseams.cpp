// textseams.cpp: the box engine's entries into a box's text and caption: whether a box holds
// text, entering it, and entering its caption.
#include "boxes/textseams.h"

#include "boxes/captions/captiontext.h"
#include "boxes/model/boxcode.h"
#include "boxes/seams.h"
#include "codes/boxtextattr.h"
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

int BoxEnterCaption(const BOXRECORD* /*pBox*/)
{
    BOXATTRS attrs{};
    if (BoxLoadAttrsAtCursor(&attrs) != 0)
        return 0;
    const DOCSTATE* hText = BoxCaptionOpenText(attrs.caption, /*fNew=*/FALSE);
    BoxFreeAttrs(&attrs);
    return hText != nullptr ? 1 : 0;
}
