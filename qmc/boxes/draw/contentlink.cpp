// contentlink.cpp: linking a page entry of a box to its working record, made from the box's
// attributes, and the record's release (see boxwork.h).
#include "boxes/draw/boxwork.h"

#include "boxes/draw/boxdraw.h"

#include "boxes/model/boxlist.h"
#include "boxes/families/families.h"
#include "boxes/model/boxlistops.h"
#include "boxes/model/boxstate.h"
#include "boxes/seams.h"
#include "core/qmexception.h"
#include "display/lines/dspbox.h"
#include "display/screen/boxcache.h"
#include "engine/pfxcontext.h"
#include "engine/readers.h"

#include <new>

namespace {

constexpr LONG kBoxScaleOne = 0x10000;   // 16.16

// The content record's placement nibbles from the content option byte: across 1 left, 2 centre,
// 3 right; down 0x10 top, 0x20 centre, 0x30 bottom.
BYTE PlacementOf(BYTE bOption)
{
    static constexpr BYTE kAcross[4] = {1, 3, 2, 2};
    static constexpr BYTE kDown[4] = {0x10, 0x30, 0x20, 0x20};
    return BYTE(kAcross[bOption & kBoxOptionHorzBits] | kDown[(bOption & kBoxOptionVertBits) >> 2]);
}

// The caption record from the box's caption as laid out: its text (a named packet when the
// packet is a text), its turn, and where it stands from the box's corner with the room it takes
// outside the frame. No caption without text or without room.
void TakeCaption(BOXWORKREC* pWork, const BOXATTRS& a)
{
    BOXCONTENTREC& c = pWork->caption;
    c = BOXCONTENTREC{};
    pWork->rcCaptionAt = BOXDRAWRECT{};
    for (SHORT& n : pWork->anCaptionOutside)
        n = 0;
    const BOXCAPTIONATTR& cap = a.caption;
    const SHORT* r = a.asCaptionLaidOut;
    if ((cap.bPresence & kBoxCaptionHasText) == 0 || cap.wTextId == 0 || r[2] <= 0 || r[3] <= 0)
        return;
    pWork->rcCaptionAt = BOXDRAWRECT{r[0], r[1], WORD(r[2]), WORD(r[3])};
    for (int i = 0; i < 4; ++i)
        pWork->anCaptionOutside[i] = a.asCaptionOutside[i];
    c.bType = kBoxCtText;
    c.wTextPacket = cap.wTextId;
    if (PfxBoundArea() != nullptr && (getPrefixFlags(PfxBoundArea(), cap.wTextId) & kPfxFlagText) != 0)
        c.bTextFlags |= kBoxTextNamed;
    c.bRotation = BYTE(cap.bFormat & kBoxTextTurnBits);
}

// What the record is drawn from, from the box's working attributes.
void FillFromAttrs(BOXWORKREC* pWork, const BOXATTRS& a)
{
    BoxWorkSetBorder(pWork, BoxBorderDataOf(a), a.fill.edit.pStyle);
    BOXCONTENTREC& c = pWork->content;
    c = BOXCONTENTREC{};
    c.bType = a.content.bType;
    c.bPlacement = PlacementOf(a.content.bOption);
    c.alScale[0] = c.alScale[1] = kBoxScaleOne;
    c.fFreeAspect = (a.content.bOption & kBoxOptionFreeAspect) != 0 ? TRUE : FALSE;
    c.pImage = a.content.pImage;
    c.pEqn = a.content.pEqn;
    BoxWorkTakeText(pWork, a);
    TakeCaption(pWork, a);
    pWork->bWrap = a.wrap.bWrap;
    pWork->bLayer = (a.position.bPageFlags & 0x01) != 0 ? kBoxWorkUpperLayer : 0;
}

// The instance a box of that number is drawn from: while the box is open for editing its
// current instance (shown numbers count from 1), whose working attributes hold what the user
// changed (its text's packet among them), else the one its list node holds; null for none.
BOXINST* ShownInstance(WORD wBox)
{
    if (BoxLists().wCurrentBox != 0 && BoxLists().wCurrentBox == WORD(wBox + 1))
        if (BOXINST* pCurrent = BoxCurrentInstance(); pCurrent != nullptr)
            return pCurrent;
    BOXINST** ppBox = BoxFindByNumber(wBox);
    return ppBox != nullptr ? *ppBox : nullptr;
}

}  // namespace

void BoxWorkTakeText(BOXWORKREC* pWork, const BOXATTRS& a)
{
    BOXCONTENTREC& c = pWork->content;
    c.wTextPacket = 0;
    c.bTextFlags = BYTE(c.bTextFlags & ~kBoxTextNamed);
    if (a.content.pText == nullptr)
        return;
    c.wTextPacket = a.content.pText->wTextId;
    if (c.wTextPacket != 0 && PfxBoundArea() != nullptr
        && (getPrefixFlags(PfxBoundArea(), c.wTextPacket) & kPfxFlagText) != 0)
        c.bTextFlags |= kBoxTextNamed;
    c.bRotation = BYTE(a.content.pText->bRotation & kBoxTextTurnBits);
}

void BoxWorkRefreshText(DSPBOX* pBox)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    if (pWork == nullptr || pBox->contentRef < 0)
        return;
    const BOXINST* pInst = ShownInstance(WORD(pBox->contentRef));
    if (pInst != nullptr && BoxTextIsContent(pWork->content))
        BoxWorkTakeText(pWork, pInst->working);
}

void BoxLinkContent(DSPBOX* pBox, DWORD iBox)
{
    BOXINST* pInst = iBox < 0xFFFF ? ShownInstance(WORD(iBox)) : nullptr;
    if (pInst == nullptr)
        return;
    BOXATTRS& a = pInst->working;
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    if (pWork == nullptr) {
        pWork = new (std::nothrow) BOXWORKREC{};
        if (pWork == nullptr)
            throw CQuillmarkException(1);
        pWork->wScope = kBoxScopeBorder | kBoxScopeCaption;
        pWork->bKeep = 1;
        // Drawn straight onto the page, not through the display's cached rendering: on the
        // screen a captured box comes out at the page's corner (see the README).
        pWork->nCacheHandle = kBoxNoCacheHandle;
        pBox->contentLink = pWork;
    } else if ((a.wDisplay & kBoxDisplayValid) == 0 || pWork->border.rc.cx != pBox->width
               || pWork->border.rc.cy != pBox->height) {
        // A changed box or a new size: the rendering kept of the old one is no longer it.
        DspBoxReleaseCache(pBox);
    }
    FillFromAttrs(pWork, a);
    a.wDisplay |= kBoxDisplayValid;
    pBox->contentRef = SHORT(iBox);
}

BOOL BoxInTable(const DSPBOX* /*pBox*/, DWORD iBox)
{
    return iBox < 0xFFFF && BoxFindByNumber(WORD(iBox)) != nullptr ? TRUE : FALSE;
}

void BoxUnlinkContent(DSPBOX* pBox)
{
    BOXWORKREC* pWork = BoxWorkRecord(pBox);
    if (pWork == nullptr)
        return;
    DspBoxReleaseCache(pBox);
    BoxWorkFreeBorder(pWork);
    delete pWork;
    pBox->contentLink = nullptr;
    pBox->contentRef = -1;
}
