// borderseams.h: the readers of the override records that a border code carries after its
// override mask (the box engine's styles define them, boxes/styles/textborder.cpp).
#pragma once

#include "platform/win/wintypes.h"

struct BOXBORDERSTYLE;
struct BOXFILL;

// Applies the border override block at p (cb bytes to the end of the code's data) to a border
// style record, the present lines taking the code's line ids (pLineIds, nLineIds words); a block
// that runs past its end leaves the record partly changed at most.
void PfxReadBorderOverrides(BOXBORDERSTYLE* pStyle, const BYTE* p, UINT cb, const BYTE* pLineIds, UINT nLineIds);
// Applies the fill override form at p (cb bytes) to a fill record; a form of a size that fits no
// override changes nothing.
void PfxReadFillOverrides(BOXFILL* pFill, const BYTE* p, UINT cb);
