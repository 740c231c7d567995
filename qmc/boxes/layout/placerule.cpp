// placerule.cpp: a box record's placement by its anchor kind and the pending placement.
#include "boxes/layout/placerule.h"

#include "boxes/layout/boxsize.h"
#include "boxes/layout/captiongeom.h"
#include "boxes/layout/placement.h"
#include "boxes/model/boxstate.h"
#include "boxes/seams.h"
#include "boxes/support/upkeep.h"
#include "format/breaks/boxwork.h"

void BoxLayoutBox(BOXATTRS* pAttrs, BOXLAYOUTWORK* pWork, SHORT aCaption[4])
{
    BOXLAYOUTWORK& w = *pWork;
    aCaption[0] = aCaption[1] = aCaption[2] = aCaption[3] = 0;
    if (w.line.fSimplePosition != 0 && BoxSimplifyPosition(pAttrs, w) != 0) {
        BoxDropAttrsRendering(pAttrs);
        w.bAnchor = pAttrs->position.bAnchor & kBoxAnchorBits;
    }
    switch (w.bAnchor) {
    case kBoxAnchorPage: BoxRangesPageAnchored(pAttrs, pWork); break;
    case kBoxAnchorParagraph: BoxLayoutFit(pAttrs, pWork); break;
    default: BoxRangesCharAnchored(pAttrs, pWork); break;
    }
    const bool fCaption = (pAttrs->caption.bPresence & kBoxCaptionHasText) != 0;
    if (fCaption) {
        BoxSizeCaption(pAttrs, pWork);
        BoxAddCaptionExtents(*pAttrs, pWork);
    }
    switch (w.bAnchor) {
    case kBoxAnchorPage:
        BoxPlacePageAnchored(&pAttrs->position, pWork);
        break;
    case kBoxAnchorParagraph:
        // The formatter places a paragraph box at its requested place once the layout has made
        // room for it.
        w.x = w.reqX;
        w.y = w.reqY;
        break;
    default:
        BoxPlaceCharAnchored(pAttrs, pWork);
        break;
    }
    pAttrs->alLaidOut[0] = w.x;
    pAttrs->alLaidOut[1] = w.y;
    pAttrs->alLaidOut[2] = w.width;
    pAttrs->alLaidOut[3] = w.height;
    if (fCaption)
        BoxPlaceCaption(pAttrs, w, aCaption);
    for (int i = 0; i < 4; ++i) {
        pAttrs->asCaptionLaidOut[i] = aCaption[i];
        pAttrs->asCaptionOutside[i] = fCaption ? SHORT(w.aCapOutside[i]) : 0;
    }
    if (w.bAnchor == kBoxAnchorChar)
        BoxCharLineFigures(*pAttrs, pWork);
}

void BoxSkipOwnEntry(BOXLAYOUTWORK* pWork, DWORD iBox)
{
    if (iBox == kBoxNoNumber)
        return;
    pWork->line.iCurrentBox = iBox;
    pWork->aSkip[0] = LONG(iBox);
    pWork->aSkip[1] = LONG(iBox) + 1;
}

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
    // An aligned page box's rectangle is where it stood, not an offset from its alignment; a
    // character box stands on the line where the formatter put its left.
    if (bAnchor == kBoxAnchorPage && (pos.bVertFlags & kBoxAlignToBits) != 0)
        w.reqY = 0;
    w.line.hPos = SHORT(pBox->lLeft);
    BoxSkipOwnEntry(&w, pBox->iBoxNumber);
    SHORT aCaption[4];
    BoxLayoutBox(&attrs, &w, aCaption);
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

void BoxHandLineFigures(const BOXRECORD& box, BOXLINEAPPLY* pLine)
{
    BoxApplyLineFigures(box.lineFigures, pLine);
}
