// boxmove.cpp: the cursor to the text under a point of a given page.
#include "commands/boxmove.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "display/viewcaret.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/pagefind.h"
#include "platform/maker/dam/dam.h"
#include "display/dspstate.h"

#include <algorithm>

// Formats up to the requested page, copies its record from the page list, and shifts the
// page-relative point by that page's offsets to place the cursor.
int EdtGotoPagePoint(LONG lPage, LONG x, LONG y)
{
    if (lPage <= 0)
        return 1;
    // Clamping keeps the WORD cast from wrapping: page 70000 would otherwise become 4464.
    DSPPAGE page{};
    (void)FmtFormatToPage(WORD(std::min<LONG>(lPage, 0xFFFF)), 0);
    // The list counts from 0, so page 1 is entry 0.
    if (g_dsp.pDspLists == nullptr || DAMcopy(&g_eng.doc.aLists[kDspListPages], DWORD(lPage - 1), &page) == 0)
        return 1;
    DspGotoPagePoint(x + (EngPageViewCurrent() ? LONG(page.leftOffset) : 0), y + EngPageTopInView(page));
    return 0;
}
