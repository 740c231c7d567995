// wrap.h: the formatter's wrap computation: the limits that a rectangle of a flow-around list
// imposes on the current line.
#pragma once

#include "engine/reclists.h"

// SEAM: the full computation weighs the rectangle against the line's area and the wrap
// settings of its box; until the formatter is built the limits are the rectangle as it is.
void FmtWrapLimits(const ENGRECT& rcFlow, const ENGRECT& rcArea, ENGRECT* pLimits);
