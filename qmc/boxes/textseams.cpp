// textseams.cpp: the box engine's entries into a box's text and caption: whether a box holds
// text, entering it, and entering its caption.
#include "boxes/textseams.h"

#include "boxes/captions/captiontext.h"
#include "boxes/families/families.h"
#include "boxes/model/boxcode.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"

namespace {

// The content family of the box the record was made for; null for a record of no box.
const BOXCONTENTATTR* ContentOf(const BOXRECORD* pBox)
{
    return pBox != nullptr && pBox->pInst != nullptr ? &pBox->pInst->working.content : nullptr;
}

}  // namespace

BOOL BoxHasTextContent(const BOXRECORD* pBox)
{
    const BOXCONTENTATTR* pContent = ContentOf(pBox);
    return pContent != nullptr && BoxHasTextContent(*pContent) != 0 ? TRUE : FALSE;
}

int BoxEnterTextContent(const BOXRECORD* pBox)
{
    const BOXCONTENTATTR* pContent = ContentOf(pBox);
    return pContent != nullptr && BoxContentOpenText(*pContent) != nullptr ? 1 : 0;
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
