// pageseams.cpp: stand-ins of the box engine's page services (see pageseams.h).
#include "boxes/pageseams.h"

#include "display/lines/dspbox.h"
#include "engine/seamlog.h"

BOXPAGESEAMS g_boxPageSeams{};

// SEAM: see pageseams.h.
BOOL BoxOfOtherContext(const DSPBOX* /*pBox*/, DWORD iBox)
{
    return iBox == g_boxPageSeams.iOtherContext ? TRUE : FALSE;
}

// SEAM: see pageseams.h.
void BoxMarkOnPage(DSPBOX* /*pBox*/, DWORD iBox, BOOL fOnPage)
{
    EngSeamRecord("BoxMarkOnPage", fOnPage ? LONG(iBox) : -LONG(iBox));
}

// SEAM: see pageseams.h.
BOOL BoxWantsPrepare(const DSPBOX* /*pBox*/, DWORD /*iBox*/)
{
    return g_boxPageSeams.fWantsPrepare;
}

// SEAM: see pageseams.h.
void BoxPrepare(DSPBOX* /*pBox*/, DWORD iBox)
{
    EngSeamRecord("BoxPrepare", LONG(iBox));
}

// SEAM: see pageseams.h.
void BoxRegisterNew(DSPBOX* /*pBox*/, DWORD iBox)
{
    EngSeamRecord("BoxRegisterNew", LONG(iBox));
}

// SEAM: see pageseams.h.
BOOL BoxRemovedFlowBox(const DSPPAGE* /*pPage*/, WORD wFrom)
{
    EngSeamRecord("BoxRemovedFlowBox", wFrom);
    return g_boxPageSeams.fRemovedFlowBox;
}

// SEAM: see pageseams.h.
int BoxLoadContent(DSPBOX* /*pBox*/, DWORD iBox)
{
    EngSeamRecord("BoxLoadContent", LONG(iBox));
    return iBox == g_boxPageSeams.iLoadFails ? 0 : 1;
}

void BoxDrawPlaceholder(DRAWCTX* /*pCtx*/, DSPBOX* /*pBox*/, DWORD iBox)
{
    EngSeamRecord("BoxDrawPlaceholder", LONG(iBox));
}

