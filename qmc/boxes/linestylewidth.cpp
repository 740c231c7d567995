// linestylewidth.cpp: the drawn width of a loaded line style.
#include "boxes/linestylewidth.h"

#include "engine/linestyles.h"

#include <algorithm>

WORD BoxLineStyleWidth(const void* pStyle, WORD* pwWidth, WORD* pwOffset)
{
    *pwWidth = 0;
    *pwOffset = 0;
    const auto* pRec = static_cast<const LINESTYLEREC*>(pStyle);
    if (pRec == nullptr || pRec->segments.size() < 2)
        return 0;
    // The lines lie outermost first, each followed by its spacing, so the last line starts after
    // every earlier line and its spacing.
    DWORD dwOffset = 0;
    for (size_t i = 0; i + 1 < pRec->segments.size(); ++i)
        dwOffset += DWORD(pRec->segments[i].wWidth) + pRec->segments[i].wSpacing;
    const WORD wLast = pRec->segments.back().wWidth;
    *pwWidth = WORD(std::min<DWORD>(dwOffset + wLast, 0xFFFF));
    *pwOffset = wLast;
    return *pwWidth;
}
