// coderecord.cpp: the formatter's record of the box code at the cursor (see coderecord.h).
#include "boxes/layout/coderecord.h"

#include "boxes/drawobj/drawobj.h"
#include "boxes/edit/lookup.h"
#include "boxes/layout/placement.h"
#include "boxes/layout/placerule.h"
#include "boxes/model/boxlist.h"
#include "boxes/seams.h"
#include "boxes/select/selection.h"
#include "core/qmexception.h"
#include "display/lines/dspbox.h"
#include "format/breaks/boxwork.h"
#include "format/breaks/flowranges.h"
#include "format/fmtstate.h"

#include <algorithm>
#include <new>

namespace {

constexpr BYTE kFromContent = 0x01;   // bit 0 of the width and height flags

// The box's rectangle at the formatter's line by its layout: x, y, width and height; a
// character box's line figures into *pFigures.
void LayOutAtLine(BOXATTRS* pAttrs, BYTE bAnchor, DWORD iNumber, LONG al[4], BOXLINEFIGURES* pFigures)
{
    BOXPOSITIONATTR& pos = pAttrs->position;
    const BYTE bKind = bAnchor == kBoxAnchorTableChar ? kBoxAnchorChar : bAnchor;
    // A paragraph box is asked for at its line's top, its offset below it.
    // A line moved below the boxes beside it leaves its own paragraph's box where the line stood.
    const SHORT reqY = bKind == kBoxAnchorParagraph ? SHORT(FmtLineTopBeforeBoxes() + SHORT(pos.wVertOffset))
                                                    : SHORT(pos.wVertOffset);
    // An empty box has nothing to be sized from: it is laid out at its stored size, its sizing
    // flags given back afterwards.
    const BYTE abFlags[2] = {pos.bWidthFlags, pos.bHeightFlags};
    if (pAttrs->content.bType == kBoxCtEmpty) {
        pos.bWidthFlags = BYTE(pos.bWidthFlags & ~kFromContent);
        pos.bHeightFlags = BYTE(pos.bHeightFlags & ~kFromContent);
    }
    BOXLAYOUTWORK w{};
    FmtBoxWorkSetup(&w, bKind, SHORT(pos.wHorzOffset), reqY, pos.wWidth, pos.wHeight,
                    BYTE(pos.bWidthFlags & kFromContent), BYTE(pos.bHeightFlags & kFromContent));
    // The box's own entry on the page, from a pass before, is no other box to make room beside.
    BoxSkipOwnEntry(&w, iNumber);
    *pFigures = BOXLINEFIGURES{};
    if (bKind == kBoxAnchorChar)
        w.pLine = pFigures;
    SHORT aCaption[4];
    BoxLayoutBox(pAttrs, &w, aCaption);
    pos.bWidthFlags = abFlags[0];
    pos.bHeightFlags = abFlags[1];
    // The layout leaves a paragraph box at its requested place; across, it goes by its flags as
    // a page box does.
    if (bKind == kBoxAnchorParagraph)
        w.x = BoxAcrossAt(pos.bHorzFlags, w);
    al[0] = w.x;
    al[1] = w.y;
    al[2] = w.width;
    al[3] = w.height;
}

}  // namespace

BOXRECORD* BoxGetRefAtCursor()
{
    if (g_boxSeams.pCodeBox != nullptr)
        return g_boxSeams.pCodeBox;
    BOXREF ref{};
    if (BoxGetRefAtCursor(&ref) == 0 || ref.pBox == nullptr)
        return nullptr;
    BOXINST* pInst = ref.pBox;
    BOXATTRS& a = pInst->working;
    auto* p = new (std::nothrow) BOXRECORD{};
    if (p == nullptr)
        throw CQuillmarkException(1);
    p->pInst = pInst;
    // The number of the box's node, which the page entries follow as codes come and go; a box
    // the list does not hold takes the count of the codes before it.
    BOXPOS pos{};
    p->iBoxNumber = BoxFindNodeByBox(pInst, &pos) != 0 ? BoxGetNumber(pInst) : BoxCountAtCursor();
    p->bAttach = BYTE(a.position.bAnchor & kBoxAnchorBits);
    p->wPosFlags = MAKEWORD(a.position.bVertFlags, a.position.bHorzFlags);
    p->bWrap = a.wrap.bWrap;
    p->bWrapMode = BYTE(a.wrap.bWrap & 0x0F);
    const bool fText = a.content.bType == kBoxCtText || a.content.bType == kBoxCtLinkedText;
    const bool fShape = (a.wOverride & kBoxOvDrawingMask) != 0 && a.content.bType == kBoxCtImage;
    p->bContentKind = fText ? kBoxContentText : fShape ? kBoxContentShape : 0;
    // A drawing box whose picture is missing is drawn again from its drawing object.
    p->fShapeStale = fShape && DrawObjPictureMissing(a) ? 1 : 0;
    p->wPacketId = a.wPacketId;
    // A text box's text record is a record of the same kind: its text and style packets.
    if (fText && a.content.pText != nullptr) {
        p->wTextId = a.content.pText->wTextId;
        p->wTextStyle = a.content.pText->wTextStyle;
        p->bRotation = a.content.pText->bRotation;
    }
    p->abSizeRule[0] = (a.position.bWidthFlags & kFromContent) != 0 ? kBoxSizeContent : kBoxSizeSet;
    p->abSizeRule[1] = (a.position.bHeightFlags & kFromContent) != 0 ? kBoxSizeContent : kBoxSizeSet;
    p->alSize[0] = a.position.wWidth;
    p->alSize[1] = a.position.wHeight;
    LONG al[4] = {};
    LayOutAtLine(&a, p->bAttach, p->iBoxNumber, al, &p->lineFigures);
    p->lLeft = al[0];
    p->lTop = al[1];
    p->lRight = al[0] + std::max<LONG>(al[2], 1) - 1;
    p->lBottom = al[1] + std::max<LONG>(al[3], 1) - 1;
    return p;
}

void BoxRecordFree(BOXRECORD* pBox)
{
    if (pBox == nullptr || pBox == g_boxSeams.pCodeBox)
        return;
    if (pBox->pInst != nullptr) {
        LONG* al = pBox->pInst->working.alLaidOut;
        al[0] = pBox->lLeft;
        al[1] = pBox->lTop;
        al[2] = pBox->lRight - pBox->lLeft + 1;
        al[3] = pBox->lBottom - pBox->lTop + 1;
    }
    delete pBox;
}

namespace {

// The position family's page flags: the box lies in the upper layer, its stacking order is set.
constexpr BYTE kBoxPageUpper = 0x01;
constexpr BYTE kBoxPageStackSet = 0x02;
constexpr BYTE kBoxPageSuppressedFlag = 0x08;   // the box is set not to print (BoxSuppress)
// The overlap bit and the top bit of the position family's anchor byte.
constexpr BYTE kBoxAnchorMayOverlap = 0x10;
constexpr BYTE kBoxAnchorTopBit = 0x80;

}  // namespace

void BoxFillPlacementAttrs(const BOXRECORD& box, BOXPLACEENTRY* pEntry)
{
    if (box.pInst == nullptr)
        return;
    const BOXATTRS& a = box.pInst->working;
    pEntry->awPos[0] = a.position.wHorzOffset;
    pEntry->awPos[1] = a.position.wVertOffset;
    if ((a.caption.bPresence & kBoxCaptionHasText) != 0)
        pEntry->abFlags[0] |= kBoxPlaceWrapsContents;
    if ((a.position.bAnchor & kBoxAnchorMayOverlap) != 0)
        pEntry->abFlags[1] |= kBoxPlaceOverlap;
    if ((a.position.bAnchor & kBoxAnchorTopBit) != 0)
        pEntry->abFlags[1] |= kBoxPlaceAnchorTop;
}

void BoxFillPageRecordAttrs(const BOXRECORD& box, DSPBOX* pRecord)
{
    if (box.pInst == nullptr)
        return;
    const BOXPOSITIONATTR& pos = box.pInst->working.position;
    if ((pos.bPageFlags & kBoxPageUpper) != 0)
        pRecord->flags |= kDbInFront;
    if ((pos.bPageFlags & kBoxPageStackSet) != 0)
        pRecord->level = pos.wStackOrder;
    // The page drawer leaves such a box off the paper while the print layer excludes them.
    if ((pos.bPageFlags & kBoxPageSuppressedFlag) != 0)
        pRecord->printFlags |= kDbNotPrinted;
}
