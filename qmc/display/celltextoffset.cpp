// celltextoffset.cpp: the vertical offset of a table cell's drawn text.
#include "display/celltextoffset.h"

#include "display/driver/services.h"
#include "display/lines/dsptables.h"
#include "display/viewstate.h"

LONG DspCellTextOffset(const DSPCELL& cell, DWORD /*iCell*/, DWORD /*iLine*/)
{
    // The row drawing moves a cell's text by its alignment offset only in page view, and never
    // the piece of a cell that continues from an earlier page (it is drawn from the page's top).
    if (DspCurrentViewMode() < kVwViewPage)
        return 0;
    if ((cell.cellFlags & kDceContinued) != 0)
        return 0;
    return LONG(cell.appliedOffset);
}
