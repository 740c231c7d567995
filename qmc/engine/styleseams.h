// styleseams.h: stand-ins for the style routines that bring style codes up to date: the walk
// that sets the refresh marks, the re-evaluation of one style and the refresh of styles. Each
// records its call in the seam log; answers come from g_engStyleSeams.
#pragma once

#include "platform/win/wintypes.h"


// What the stand-ins answer from; tests set it.
struct ENGSTYLESEAMS {
    WORD awNames[256];                       // PfxStyleRefreshOne: the style each one names
};
extern ENGSTYLESEAMS g_engStyleSeams;

struct STYRECORD;
// SEAM: re-evaluates one style: reads its record, evaluates its text in a sub-document of kind
// 16 under the style-state bits, measures its sections and lets the editing layer write the
// result into the record and the work buffer; answers the first style its codes name that is not
// yet up to date, or 0 (*pnErr non-zero when it cannot). The full routine needs the opening of
// sub-documents. The stand-in records its call, reads the record and the style's text into the
// work buffer unchanged (so that writing it back changes nothing) and answers awNames[low byte of
// the id]; *pnErr is 1 when the packet cannot be read or has no work buffer.
WORD PfxStyleRefreshOne(WORD wId, STYRECORD* pRec, int* pnErr);
