// borderseams.h: the readers of the override records that a border code carries after its
// override mask, until the box attributes define their layout.
#pragma once

#include "platform/win/wintypes.h"

struct BOXBORDERSTYLE;
struct BOXFILL;

// SEAM: apply the override records (cb bytes at p) to a border style and to a fill. The stand-ins
// record their calls with cb and change nothing; the full readers change the record's fields.
void PfxReadBorderOverrides(BOXBORDERSTYLE* pStyle, const BYTE* p, UINT cb);
void PfxReadFillOverrides(BOXFILL* pFill, const BYTE* p, UINT cb);
