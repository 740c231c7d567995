// placerule.cpp: a box record's placement by its anchor kind and the pending placement.
#include "boxes/layout/placerule.h"

#include "boxes/layout/boxsize.h"
#include "boxes/layout/placement.h"
#include "boxes/model/boxstate.h"
#include "boxes/seams.h"
#include "format/breaks/boxwork.h"

void BoxPlaceByRule(const BOXRECORD* pBox, LONG* plLeft, LONG* plTop)
{
    BYTE bAnchor = pBox->bAttach & kBoxAnchorBits;
    if (bAnchor == kBoxAnchorTableChar)
        bAnchor = kBoxAnchorChar;
    BOXATTRS attrs{};
    BOXPOSITIONATTR& pos = attrs.position;
    pos.bAnchor = bAnchor;
    pos.bVertFlags = LOBYTE(pBox->wPosFlags);
    // The record's rectangle holds both its edges.
    pos.wWidth = WORD(pBox->lRight - pBox->lLeft + 1);
    pos.wHeight = WORD(pBox->lBottom - pBox->lTop + 1);
    BOXLAYOUTWORK w{};
    FmtBoxWorkSetup(&w, bAnchor, SHORT(pBox->lLeft), SHORT(pBox->lTop), pos.wWidth, pos.wHeight, 0, 0);
    // An aligned page box's rectangle is where it stood, not an offset from its alignment.
    if (bAnchor == kBoxAnchorPage && (pos.bVertFlags & kBoxAlignToBits) != 0)
        w.reqY = 0;
    switch (bAnchor) {
    case kBoxAnchorPage:
        BoxRangesPageAnchored(&attrs, &w);
        BoxPlacePageAnchored(&pos, &w);
        break;
    case kBoxAnchorParagraph:
        // The formatter places a paragraph box at its requested place once the layout has made
        // room for it.
        BoxLayoutFit(&attrs, &w);
        w.x = w.reqX;
        w.y = w.reqY;
        break;
    default:
        w.line.hPos = SHORT(pBox->lLeft);
        BoxRangesCharAnchored(&attrs, &w);
        BoxPlaceCharAnchored(&attrs, &w);
        break;
    }
    *plLeft = w.x;
    *plTop = w.y;
}

void BoxDeferPlacement(BOXRECORD* /*pBox*/)
{
    g_boxEdit.boxPending = 1;
}

void BoxPlacementDone()
{
    g_boxEdit.boxPending = 0;
}
