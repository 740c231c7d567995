// cellsegment.cpp: whether the table-cell guides are shown.
#include "docwnd/cellsegment.h"

#include "engine/engstate.h"

BYTE VwTableCellGuidesBit(const DRAWCTX* /*pCtx*/)
{
    return (g_eng.bTableGuides & kEngTableGuidesOn) != 0 ? kVwTableCellGuidesBit : 0;
}
