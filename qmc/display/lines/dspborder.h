// dspborder.h: the border reference record of list 17: the border style and fill of one border
// or fill code met in a formatting pass, which the page, column and paragraph borders are drawn
// with.
#pragma once

#include "platform/win/wintypes.h"

struct BOXBORDERSTYLE;
struct BOXFILL;

// One record per border code that names a style or a fill (the formatter's borderSerial numbers
// them). The record owns both objects until its slot is reused or the list is released; the
// pointers take the native width, so the record lives in memory only and is never written out.
#pragma pack(push, 1)
struct DSPBORDERREF {
    BOXBORDERSTYLE* style;     // the border style; null when the code names none
    BOXFILL* fill;             // the fill; null when the code names none
    BYTE flags;                // kDspBorderStyleOk
};
#pragma pack(pop)
static_assert(sizeof(DSPBORDERREF) == 2 * sizeof(void*) + 1);

// DSPBORDERREF::flags: the border-style test accepted the style.
inline constexpr BYTE kDspBorderStyleOk = 0x01;
