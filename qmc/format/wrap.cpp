// wrap.cpp: the formatter's wrap computation: what a rectangle of a flow-around list takes from
// the current line.
#include "format/wrap.h"

#include <algorithm>

void FmtWrapLimits(const ENGRECT& rcFlow, const ENGRECT& rcArea, ENGRECT* pLimits)
{
    // The rectangle takes its own range from the line, as a box that text flows around on both
    // sides does: the part of it that lies inside the line's area.
    pLimits->left = std::max(rcFlow.left, rcArea.left);
    pLimits->top = std::max(rcFlow.top, rcArea.top);
    pLimits->right = std::min(rcFlow.right, rcArea.right);
    pLimits->bottom = std::min(rcFlow.bottom, rcArea.bottom);
}
