// wrap.h: the formatter's wrap computation: the limits that a rectangle of a flow-around list
// imposes on the current line.
#pragma once

#include "engine/reclists.h"

// The part of the line's area rcArea that the flow-around rectangle rcFlow takes (the two are
// expected to overlap; EngRectListClip hands only those over): the larger left and top and the
// smaller right and bottom of the two.
void FmtWrapLimits(const ENGRECT& rcFlow, const ENGRECT& rcArea, ENGRECT* pLimits);
