// hyplinkseams.cpp: the stand-in link records of button boxes.
#include "boxes/hyplinkseams.h"

#include "engine/seamlog.h"

BOXHYPSEAMS g_boxHypSeams;

// SEAM: see hyplinkseams.h.
BOOL BoxSelectedHypLink(BOXHYPLINK* pLink)
{
    if (!g_boxHypSeams.fSelected)
        return FALSE;
    *pLink = g_boxHypSeams.selected;
    return TRUE;
}

// SEAM: see hyplinkseams.h.
void BoxSetSelectedHypLink(const BOXHYPLINK& link)
{
    g_boxHypSeams.selected = link;
    ++g_boxHypSeams.cChanged;
    EngSeamRecord("BoxSetSelectedHypLink", link.bEnable);
}

// SEAM: see hyplinkseams.h.
BOOL BoxHypLinkAtCursor(BOXHYPLINK* pLink)
{
    *pLink = g_boxHypSeams.atCursor;
    return TRUE;
}

// SEAM: see hyplinkseams.h.
BOOL BoxHypLinkOfBox(WORD wBox, BOXHYPLINK* pLink)
{
    if (wBox == 0 || wBox != g_boxHypSeams.wNumbered)
        return FALSE;
    *pLink = g_boxHypSeams.numbered;
    return TRUE;
}

// SEAM: see hyplinkseams.h.
void BoxSetHypLinkAtCursor(const BOXHYPLINK& link)
{
    g_boxHypSeams.atCursor = link;
    ++g_boxHypSeams.cChanged;
    EngSeamRecord("BoxSetHypLinkAtCursor", link.bEnable);
}

// SEAM: see hyplinkseams.h.
WORD BoxHypTextPacket()
{
    return g_boxHypSeams.wTextPacket;
}

// SEAM: see hyplinkseams.h.
void BoxHypInsertTextStream(WORD wPacket)
{
    EngSeamRecord("BoxHypInsertTextStream", wPacket);
}
