// boxattrs.cpp: the whole-block housekeeping of a box's attribute block: the style name, freeing
// and deep copying, the cached layout record, and the use counts of the packets it refers to.
#include "boxes/model/boxattrs.h"

#include "boxes/families/families.h"
#include "engine/engstate.h"
#include "platform/maker/wds/wds.h"

#include <cstring>

// Manages a box attribute block as a whole: its style reference, its heap parts, and the packets
// its families refer to. Plain assignment of the block copies the style name and layout buffer as
// bare pointers, so BoxCopyAttrs must replace both with buffers of its own. Copying makes no
// use-count calls here; BoxAdjustPacketCounts is the separate step that walks the families and
// raises or releases counts.
BYTE BoxStyleType(const BOXSTYLEREF& style)
{
    if (style.cbName > 0)
        return kBoxTypeNone;
    // The negation is done in int, so even -32768 is handled: -4 gives type 4, while -9 lies past
    // the last type and gives kBoxTypeNone.
    const int nType = -style.cbName;
    return nType <= kBoxTypeInlineEquation ? BYTE(nType) : kBoxTypeNone;
}

void BoxStyleSetName(BOXSTYLEREF* pStyle, SHORT cbName, const WCHAR16* pwzName)
{
    // The old text is freed before the new name is read, so pwzName must not point into this
    // style's own text.
    delete[] pStyle->pwzName;
    pStyle->pwzName = nullptr;
    pStyle->cbName = cbName;
    pStyle->bPredefined = cbName <= 0 ? 1 : 0;
    if (cbName <= 0)
        return;
    // The length counts bytes of 16-bit characters; an odd count keeps its last byte's character.
    const size_t cch = (size_t(cbName) + 1) / 2;
    // The buffer is zeroed because an odd length fills only half of the last character: 5 bytes
    // get 3 characters, and the sixth byte stays 0.
    pStyle->pwzName = new WCHAR16[cch]();
    if (pwzName != nullptr)
        std::memcpy(pStyle->pwzName, pwzName, size_t(cbName));
}

void BoxLayoutCacheEmpty(BOXLAYOUTCACHE* pCache)
{
    delete[] pCache->pBuffer;
    pCache->pBuffer = nullptr;
    pCache->cb = 0;
    // Only the valid bit is cleared; other flag bits survive.
    pCache->wFlags = WORD(pCache->wFlags & ~kBoxLayoutValid);
}

void BoxFreeAttrs(BOXATTRS* pAttrs)
{
    // The name and layout buffer are raw pointers that the assignment below would merely
    // overwrite, so they are freed first. pRenderCache is dropped without freeing, since the
    // display owns it.
    delete[] pAttrs->style.pwzName;
    delete[] pAttrs->layout.pBuffer;
    *pAttrs = BOXATTRS{};
}

void BoxCopyAttrs(BOXATTRS* pDst, const BOXATTRS& src)
{
    // Copying a block onto itself would free the source before it was read.
    if (pDst == &src)
        return;
    const WORD wDisplay = pDst->wDisplay;
    BoxFreeAttrs(pDst);
    *pDst = src;   // every family whose parts are containers is copied deeply here
    pDst->wDisplay = wDisplay;
    // After the assignment this pointer still names the source's text, which BoxStyleSetName would
    // delete if it were not cleared first.
    pDst->style.pwzName = nullptr;
    BoxStyleSetName(&pDst->style, src.style.cbName, src.style.pwzName);
    pDst->style.bFlags = src.style.bFlags;
    // BoxStyleSetName derived this from the length; the source's stored value replaces it.
    pDst->style.bPredefined = src.style.bPredefined;
    pDst->layout.pBuffer = nullptr;
    if (src.layout.pBuffer != nullptr && src.layout.cb != 0) {
        pDst->layout.pBuffer = new BYTE[src.layout.cb];
        std::memcpy(pDst->layout.pBuffer, src.layout.pBuffer, src.layout.cb);
    } else {
        pDst->layout.cb = 0;
    }
    // The rendering cache belongs to the block that made it.
    pDst->pRenderCache = nullptr;
}

namespace {

// The ids an opaque family refers to: its own override ids when the box stored the family,
// else those of the style's full section.
const std::vector<WORD>& BoxOpaqueRefs(const BOXOPAQUEFAMILY& f)
{
    return f.fHasOverride ? f.overIds : f.fullIds;
}

struct BOXCOUNTWALK {
    BOOL fRaise;
    int cChanged;

    void One(WORD wId) { cChanged += BoxCountPacketUse(wId, fRaise); }
    void Opaque(const BOXOPAQUEFAMILY& f, int nMode)
    {
        // In held mode a family without an override section contributes nothing, rather than
        // falling back to the style's full ids.
        if (nMode == kBoxCountHeld && !f.fHasOverride)
            return;
        for (WORD w : BoxOpaqueRefs(f))
            One(w);
    }
};

}  // namespace

int BoxCountPacketUse(WORD wId, BOOL fRaise)
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (wId == 0 || pArea == nullptr)
        return 0;
    // Both prefix calls answer 0 on success, which is turned into a count of 1 here.
    return (fRaise ? incrementPrefixCount(pArea, wId) : deletePrefix(pArea, wId)) == 0 ? 1 : 0;
}

int BoxAdjustPacketCounts(const BOXATTRS& attrs, BOOL fRaise, int nMode)
{
    BOXCOUNTWALK walk{fRaise, 0};
    const bool fHeldOnly = nMode == kBoxCountHeld;
    if (nMode != kBoxCountNotOwn) {
        walk.One(attrs.wPacketId);
        walk.cChanged += BoxCounterAdjustCounts(attrs.counter, fRaise, fHeldOnly ? TRUE : FALSE);
    }
    walk.cChanged += BoxContentAdjustCounts(attrs.content, fRaise, fHeldOnly ? TRUE : FALSE);
    walk.cChanged += BoxCaptionAdjustCounts(attrs.caption, fRaise, fHeldOnly ? TRUE : FALSE);
    for (WORD w : BoxBorderRefs(attrs.border, fHeldOnly))
        walk.One(w);
    walk.cChanged += BoxFillAdjustCounts(attrs.fill, fRaise, fHeldOnly ? TRUE : FALSE);
    const BOXHYPERLINKATTR& h = attrs.hyperlink;
    if (!fHeldOnly || (h.wSubMask & kBoxStateHeld) != 0) {
        // Held mode takes only targets that are both set by the box and present: bChange 0x05 with
        // bPresence 0x03 leaves 0x01, the first target, where the other modes count the first two.
        const BYTE bBits = fHeldOnly ? BYTE(h.bChange & h.bPresence) : h.bPresence;
        for (int i = 0; i < 3; ++i) {
            if ((bBits & (1u << i)) != 0)
                walk.One(h.awTargets[i]);
        }
    }
    if ((attrs.wOverride & kBoxOvGroupList) != 0 && (!fHeldOnly || (attrs.groupList.wSubMask & kBoxGroupSubEntries) != 0)) {
        for (const BOXGROUPENTRY& e : attrs.groupList.entries)
            walk.One(e.wGroupId);
    }
    // This packet and the two references after it depend on their override bits alone, so every
    // mode counts them.
    if ((attrs.wOverride & kBoxOvHtmlPacket) != 0)
        walk.One(attrs.wHtmlPacket);
    if ((attrs.wOverride & kBoxOvPacketRef2) != 0)
        walk.One(attrs.wPacketRef2);
    if ((attrs.wOverride & kBoxOvPacketRef3) != 0)
        walk.One(attrs.wPacketRef3);
    if ((attrs.wOverride & kBoxOvActiveX) != 0)
        walk.Opaque(attrs.activeX, nMode);
    return walk.cChanged;
}

int BoxAttrsReferencesPacket(const BOXATTRS& attrs, WORD wId)
{
    // Id 0 marks an empty reference and would otherwise match unused fields.
    if (wId == 0)
        return 0;
    // Searches both id lists, unlike BoxOpaqueRefs, which picks one, so a style id hidden behind
    // an override still counts as a reference.
    auto inList = [wId](const BOXOPAQUEFAMILY& f) {
        for (WORD w : f.fullIds)
            if (w == wId)
                return true;
        for (WORD w : f.overIds)
            if (w == wId)
                return true;
        return false;
    };
    if (attrs.wPacketId == wId || attrs.counter.wCounterId == wId)
        return 1;
    // Targets are compared without looking at the presence bits, so an id left in an absent slot
    // also matches.
    for (WORD w : attrs.hyperlink.awTargets)
        if (w == wId)
            return 1;
    if (BoxContentReferencesPacket(attrs.content, wId) != 0)
        return 1;
    const BOXCAPTIONATTR& c = attrs.caption;
    if (wId == c.wTextId || wId == c.wInitialStyle || wId == c.wNumberStyle)
        return 1;
    if (inList(attrs.border) || attrs.fill.wStyleId == wId)
        return 1;
    for (const BOXGROUPENTRY& e : attrs.groupList.entries)
        if (e.wGroupId == wId)
            return 1;
    return inList(attrs.activeX) ? 1 : 0;
}
