// protocol.cpp: the whole-block operations of the family protocol: the full form of a box style
// packet, the override form of a box code, initialising a block from its style and overlaying a
// box's own values on its style's.
#include "boxes/controls/axcontrol.h"
#include "boxes/drawobj/drawobj.h"
#include "boxes/families/families.h"
#include "boxes/groups/groups.h"

#include "core/qmexception.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"

namespace {

// Writes one id of a packet reference bit.
void BoxProtoRefId(BOXWRITER& w, WORD wId)
{
    w.Id(wId);
}

// Only forgets the rendering. The pointer is cleared without releasing anything here, and the
// valid bit goes with it so that the flag never vouches for a rendering the block no longer points
// to.
void BoxProtoResetRender(BOXATTRS* pAttrs)
{
    pAttrs->pRenderCache = nullptr;
    pAttrs->wDisplay = WORD(pAttrs->wDisplay & ~kBoxDisplayValid);
}

}  // namespace

// Puts every family back to the defaults of one style. The style is described by a temporary
// reference which each reset reads; a positive cbName is a length in bytes, and zero or below is a
// predefined type negated, as in BoxStyleRefApply.
void BoxAttrsInit(BOXATTRS* pAttrs, WORD wPacketId, SHORT cbName, const WCHAR16* pwzName)
{
    // The old contents go first, because resets such as BoxCounterReset overwrite their record
    // whole and would lose what it pointed to.
    BoxFreeAttrs(pAttrs);
    pAttrs->wPacketId = wPacketId;
    BOXSTYLEREF name{};
    BoxStyleSetName(&name, cbName, pwzName);
    BoxStyleRefReset(&pAttrs->style, &name);
    BoxCounterReset(&pAttrs->counter, &name);
    BoxPositionReset(&pAttrs->position, &name);
    BoxContentReset(&pAttrs->content, &name);
    BoxCaptionReset(&pAttrs->caption, &name);
    BoxBorderReset(&pAttrs->border, &name);
    BoxFillReset(&pAttrs->fill, &name);
    BoxWrapReset(&pAttrs->wrap, &name);
    BoxHyperlinkReset(&pAttrs->hyperlink);
    BoxGroupListReset(&pAttrs->groupList);
    DrawObjReset(&pAttrs->drawObject);
    BoxOpaqueReset(&pAttrs->activeX);
    BoxProtoResetRender(pAttrs);
    BoxLayoutCacheEmpty(&pAttrs->layout);
    pAttrs->wHtmlPacket = 0;
    pAttrs->wPacketRef3 = 0;
    // The temporary's name buffer belongs to this function, so it is released here, after the last
    // reset that reads it.
    delete[] name.pwzName;
}

// Writes nine sections in a fixed order with no tags between them; BoxAttrsReadFull relies on the
// same order, so a change here needs the same change there. The override mask, packet references,
// group list, drawing object and ActiveX record have no place in this form.
void BoxAttrsWriteFull(const BOXATTRS& attrs, BOXWRITER& w)
{
    // The size word is reserved now and filled in at the end, when the length of the sections is
    // known.
    const size_t iTotal = w.SizeSlot();
    BoxStyleRefWriteFull(attrs.style, w);
    BoxCounterWriteFull(attrs.counter, w);
    BoxPositionWriteFull(attrs.position, w);
    BoxContentWriteFull(attrs.content, w);
    BoxCaptionWriteFull(attrs.caption, w);
    BoxBorderWriteFull(attrs.border, w);
    BoxFillWriteFull(attrs.fill, w);
    BoxWrapWriteFull(attrs.wrap, w);
    BoxHyperlinkWriteFull(attrs.hyperlink, w);
    w.PatchSize(iTotal);
}

// Measures by writing into a throwaway writer, so the size cannot drift from what
// BoxAttrsWriteFull produces. The id count is added to *pcIds, not stored, so the caller must
// start it at a set value. The answer leaves out the ids themselves and their count word.
size_t BoxAttrsFullSize(const BOXATTRS& attrs, size_t* pcIds)
{
    BOXWRITER w;
    BoxAttrsWriteFull(attrs, w);
    *pcIds += w.ids.size();
    return w.bytes.size();
}

// The ids are matched to families by position alone: each family takes the next one from the list,
// so the reading order must be the writing order even where two sections look independent.
void BoxAttrsReadFull(BOXATTRS* pAttrs, BOXREADER& r, BOXIDLIST& ids)
{
    const WORD cbTotal = r.Word();
    // Bounds the families to the block's stated size and moves r past the whole block, whatever
    // the families leave unread.
    BOXREADER body = r.Sub(cbTotal);
    // The style, counter, position, text flow and hyperlink sections are cut out here before they
    // are read; content, caption, border and fill get the body itself and take their own part from
    // it.
    BOXREADER s = BoxReadFullSection(body);
    BoxStyleRefReadFull(&pAttrs->style, s);
    s = BoxReadFullSection(body);
    BoxCounterReadFull(&pAttrs->counter, s, ids);
    s = BoxReadFullSection(body);
    BoxPositionReadFull(&pAttrs->position, s);
    BoxContentReadFull(&pAttrs->content, body, ids);
    BoxCaptionReadFull(&pAttrs->caption, body, ids);
    BoxOpaqueReadFull(kBoxOpaqueBorder, &pAttrs->border, body, ids);
    BoxFillReadFull(&pAttrs->fill, body, ids);
    s = BoxReadFullSection(body);
    BoxWrapReadFull(&pAttrs->wrap, s);
    s = BoxReadFullSection(body);
    BoxHyperlinkReadFull(&pAttrs->hyperlink, s, ids);
    BoxProtoResetRender(pAttrs);
}

// Writes a size word, the family mask and then one section for each family set in it, in a fixed
// order. Example: a box that sets only its counter gives size 8, two bytes of mask and a counter
// section of six (size 4, sub-mask, change byte, presence byte); the counter's id goes to the id
// list.
void BoxAttrsWriteOverrides(const BOXATTRS& attrs, BOXWRITER& w)
{
    const WORD wOv = attrs.wOverride;
    if (wOv == 0) {
        // A box without overrides is the single word 0, which BoxAttrsReadOverrides takes as a
        // part too short to hold a mask.
        w.Word(0);
        return;
    }
    const size_t iSlot = w.SizeSlot();
    w.Word(wOv);
    if ((wOv & kBoxOvCounter) != 0)
        BoxCounterWriteOverride(attrs.counter, w);
    if ((wOv & kBoxOvPosition) != 0)
        BoxPositionWriteOverride(attrs.position, w);
    if ((wOv & kBoxOvContent) != 0)
        BoxContentWriteOverride(attrs.content, w);
    if ((wOv & kBoxOvCaption) != 0)
        BoxCaptionWriteOverride(attrs.caption, w);
    if ((wOv & kBoxOvBorder) != 0)
        BoxOpaqueWriteOverride(attrs.border, w);
    if ((wOv & kBoxOvFill) != 0)
        BoxFillWriteOverride(attrs.fill, w);
    if ((wOv & kBoxOvWrap) != 0)
        BoxWrapWriteOverride(attrs.wrap, w);
    if ((wOv & kBoxOvHyperlink) != 0)
        BoxHyperlinkWriteOverride(attrs.hyperlink, w);
    if ((wOv & kBoxOvHtmlPacket) != 0)
        BoxProtoRefId(w, attrs.wHtmlPacket);
    if ((wOv & kBoxOvGroupList) != 0)
        BoxGroupListWriteOverride(attrs.groupList, w);
    if ((wOv & kBoxOvDrawObject) != 0)
        DrawObjWriteOverrides(attrs.drawObject, w);
    if ((wOv & kBoxOvPacketRef2) != 0)
        BoxProtoRefId(w, attrs.wPacketRef2);
    if ((wOv & kBoxOvPacketRef3) != 0)
        BoxProtoRefId(w, attrs.wPacketRef3);
    if ((wOv & kBoxOvActiveX) != 0)
        BoxOpaqueWriteOverride(attrs.activeX, w);
    w.PatchSize(iSlot);
}

// Reads the box's own values over a block that already holds its style's, since masked values are
// merged with what is there. A family whose ids run out loses its bit in the mask, so wOverride
// ends up naming just the families that were read in full.
void BoxAttrsReadOverrides(BOXATTRS* pAttrs, BOXREADER& r, BOXIDLIST& ids)
{
    const WORD cb = r.Word();
    BOXREADER s = r.Sub(cb);   // every family reads inside the part: an overrun is damage
    // Fewer than two bytes cannot hold the mask. Nothing is overridden, and wOverride keeps the
    // value it had before the call.
    if (cb < 2) {
        BoxProtoResetRender(pAttrs);
        return;
    }
    WORD wOv = s.Word();
    // Bits are dropped from the local copy; the block gets the mask once, after the last family.
    auto drop = [&wOv](WORD wBit) { wOv = WORD(wOv & ~wBit); };
    // A reference of 0 and an exhausted id list are treated alike: the field becomes 0 and its bit
    // is dropped.
    auto takeRef = [&](WORD wBit, WORD* pwId) {
        if (!ids.Take(pwId) || *pwId == 0) {
            *pwId = 0;
            drop(wBit);
        }
    };
    // BoxCounterReadOverride cuts its section off s before it asks for an id, so a failure there
    // still leaves s at the start of the next family's section.
    if ((wOv & kBoxOvCounter) != 0 && !BoxCounterReadOverride(&pAttrs->counter, s, ids))
        drop(kBoxOvCounter);
    // The position section holds no ids, so its reader has no failure to report and the bit stays.
    if ((wOv & kBoxOvPosition) != 0)
        BoxPositionReadOverride(&pAttrs->position, s);
    if ((wOv & kBoxOvContent) != 0 && !BoxContentReadOverride(&pAttrs->content, s, ids))
        drop(kBoxOvContent);
    if ((wOv & kBoxOvCaption) != 0 && !BoxCaptionReadOverride(&pAttrs->caption, s, ids))
        drop(kBoxOvCaption);
    if ((wOv & kBoxOvBorder) != 0 && !BoxOpaqueReadOverride(kBoxOpaqueBorder, &pAttrs->border, s, ids))
        drop(kBoxOvBorder);
    if ((wOv & kBoxOvFill) != 0 && !BoxFillReadOverride(&pAttrs->fill, s, ids))
        drop(kBoxOvFill);
    if ((wOv & kBoxOvWrap) != 0)
        BoxWrapReadOverride(&pAttrs->wrap, s);
    if ((wOv & kBoxOvHyperlink) != 0 && !BoxHyperlinkReadOverride(&pAttrs->hyperlink, s, ids))
        drop(kBoxOvHyperlink);
    if ((wOv & kBoxOvHtmlPacket) != 0)
        takeRef(kBoxOvHtmlPacket, &pAttrs->wHtmlPacket);
    if ((wOv & kBoxOvGroupList) != 0) {
        // The group list is read only while ids and data remain.
        if (ids.Exhausted() || s.Left() == 0 || !BoxGroupListReadOverride(&pAttrs->groupList, s, ids))
            drop(kBoxOvGroupList);
    }
    if ((wOv & kBoxOvDrawObject) != 0) {
        if (s.Left() == 0)
            drop(kBoxOvDrawObject);
        else
            DrawObjReadOverrides(&pAttrs->drawObject, s);
    }
    if ((wOv & kBoxOvPacketRef2) != 0)
        takeRef(kBoxOvPacketRef2, &pAttrs->wPacketRef2);
    if ((wOv & kBoxOvPacketRef3) != 0)
        takeRef(kBoxOvPacketRef3, &pAttrs->wPacketRef3);
    if ((wOv & kBoxOvActiveX) != 0) {
        // The tests run left to right, so the record is read only when both ids and data remain,
        // and it is attached only after a complete read.
        if (ids.Exhausted() || s.Left() == 0 || !BoxOpaqueReadOverride(kBoxOpaqueActiveX, &pAttrs->activeX, s, ids))
            drop(kBoxOvActiveX);
        else
            BoxAxAttachFromFamily(pAttrs->activeX);
    }
    drop(kBoxOvNoFamily);   // no family stands behind it
    pAttrs->wOverride = wOv;
    BoxProtoResetRender(pAttrs);
}

// Reads the packet form, in which a further size word encloses the overrides and whatever follows
// them. Taking the enclosed part at once moves r past all of it, also on the early returns.
void BoxAttrsReadOverridePacket(BOXATTRS* pAttrs, BOXREADER& r, BOXIDLIST& ids)
{
    const WORD cb = r.Word();
    BOXREADER s = r.Sub(cb);
    // An empty packet changes nothing in the block, not even its rendering.
    if (cb == 0)
        return;
    BoxAttrsReadOverrides(pAttrs, s, ids);
    if (s.Left() == 0)
        return;
    // One further sized chunk follows the overrides (the code's closing word is an empty one):
    // it is passed over, and the cached layout no longer matches.
    const WORD cbChunk = s.Word();
    // For the empty closing word cbChunk is 0 and nothing is skipped, but the cached layout is
    // still dropped.
    s.Skip(cbChunk);
    BoxLayoutCacheEmpty(&pAttrs->layout);
}

// Lays src's own values over pDst, which holds the style's. Two masks decide what is taken:
// wOverride picks the family, and the family's sub-mask then picks the groups inside it. The style
// reference of pDst is not touched.
void BoxAttrsOverlay(BOXATTRS* pDst, const BOXATTRS& src)
{
    const WORD wOv = src.wOverride;
    if ((wOv & kBoxOvCounter) != 0)
        BoxCounterOverlay(&pDst->counter, src.counter);
    if ((wOv & kBoxOvPosition) != 0)
        BoxPositionOverlay(&pDst->position, src.position);
    if ((wOv & kBoxOvContent) != 0)
        BoxContentOverlay(&pDst->content, src.content);
    if ((wOv & kBoxOvCaption) != 0)
        BoxCaptionOverlay(&pDst->caption, src.caption);
    if ((wOv & kBoxOvBorder) != 0)
        BoxOpaqueOverlay(&pDst->border, src.border);
    if ((wOv & kBoxOvFill) != 0)
        BoxFillOverlay(&pDst->fill, src.fill);
    if ((wOv & kBoxOvWrap) != 0)
        BoxWrapOverlay(&pDst->wrap, src.wrap);
    if ((wOv & kBoxOvHyperlink) != 0)
        BoxHyperlinkOverlay(&pDst->hyperlink, src.hyperlink);
    if ((wOv & kBoxOvHtmlPacket) != 0)
        pDst->wHtmlPacket = src.wHtmlPacket;
    if ((wOv & kBoxOvGroupList) != 0)
        BoxGroupListOverlay(&pDst->groupList, src.groupList);
    if ((wOv & kBoxOvDrawObject) != 0)
        DrawObjOverlay(&pDst->drawObject, src.drawObject);
    if ((wOv & kBoxOvPacketRef2) != 0)
        pDst->wPacketRef2 = src.wPacketRef2;
    if ((wOv & kBoxOvPacketRef3) != 0)
        pDst->wPacketRef3 = src.wPacketRef3;
    if ((wOv & kBoxOvActiveX) != 0)
        BoxOpaqueOverlay(&pDst->activeX, src.activeX);
    // Layout results are not overrides and have no mask bit, so they are copied whatever wOverride
    // says.
    for (int i = 0; i < 4; ++i) {
        pDst->alLaidOut[i] = src.alLaidOut[i];
        pDst->asCaptionLaidOut[i] = src.asCaptionLaidOut[i];
        pDst->asCaptionOutside[i] = src.asCaptionOutside[i];
    }
    // Emptied before the copy because pBuffer is about to be replaced; the flags are set after it
    // so that emptying cannot undo them.
    BoxLayoutCacheEmpty(&pDst->layout);
    pDst->layout.wFlags = src.layout.wFlags;
    if (src.layout.pBuffer != nullptr && src.layout.cb != 0) {
        // The bytes are copied into a buffer of pDst's own. Sharing the pointer would leave two
        // blocks releasing the same memory.
        pDst->layout.pBuffer = new BYTE[src.layout.cb];
        std::copy(src.layout.pBuffer, src.layout.pBuffer + src.layout.cb, pDst->layout.pBuffer);
        pDst->layout.cb = src.layout.cb;
    }
    pDst->wPacketId = src.wPacketId;
    // The source's mask replaces the old one and is not added to it, so the result says what this
    // box overrides and nothing about earlier overlays.
    pDst->wOverride = wOv;
}

namespace {

// The caption's initial and number styles the box set itself hold a use of their own (no code
// lists them): the bits of those it holds.
BYTE BoxCaptionHeldStyles(const BOXCAPTIONATTR& c)
{
    if ((c.wSubMask & kBoxCaptionGroupText) == 0)
        return 0;
    // A style counts as held only when its bit is in both masks. If the box changed both styles
    // but only the number style is present, just the number bit comes back.
    return BYTE(c.bChange & c.bPresence & (kBoxCaptionHasInitial | kBoxCaptionHasNumber));
}

// The uses the block's families hold for themselves and give up with their values on a change
// of style: counter, caption text, border, fill, hyperlink, group list, the packet references
// and the ActiveX record (the content gives back its own in BoxContentCopyForRestyle).
void BoxRestyleReleaseHeld(const BOXATTRS& a)
{
    (void)BoxCounterAdjustCounts(a.counter, FALSE, TRUE);
    (void)BoxCaptionAdjustCounts(a.caption, FALSE, TRUE);
    for (WORD w : BoxBorderRefs(a.border, true))
        (void)BoxCountPacketUse(w, FALSE);
    (void)BoxFillAdjustCounts(a.fill, FALSE, TRUE);
    const BOXHYPERLINKATTR& h = a.hyperlink;
    if ((h.wSubMask & kBoxStateHeld) != 0) {
        for (int i = 0; i < 3; ++i) {
            // An id is held only if the box changed this target and the target is present; one
            // inherited from the style is the style's use and must not be given back here.
            if ((h.bChange & h.bPresence & (1u << i)) != 0)
                (void)BoxCountPacketUse(h.awTargets[i], FALSE);
        }
    }
    // The list's entries count only when the family is overridden and its sub-entries group is
    // set; otherwise the box holds no use for them.
    if ((a.wOverride & kBoxOvGroupList) != 0 && (a.groupList.wSubMask & kBoxGroupSubEntries) != 0) {
        for (const BOXGROUPENTRY& e : a.groupList.entries)
            (void)BoxCountPacketUse(e.wGroupId, FALSE);
    }
    if ((a.wOverride & kBoxOvHtmlPacket) != 0)
        (void)BoxCountPacketUse(a.wHtmlPacket, FALSE);
    if ((a.wOverride & kBoxOvPacketRef2) != 0)
        (void)BoxCountPacketUse(a.wPacketRef2, FALSE);
    if ((a.wOverride & kBoxOvPacketRef3) != 0)
        (void)BoxCountPacketUse(a.wPacketRef3, FALSE);
    if ((a.wOverride & kBoxOvActiveX) != 0 && a.activeX.fHasOverride) {
        for (WORD w : a.activeX.overIds)
            (void)BoxCountPacketUse(w, FALSE);
    }
}

}  // namespace

// Gives pDst the values of a new style. Old uses are given back first, then the values are copied.
// No use is raised here for the counter, border, fill and hyperlink ids taken over. The style
// reference and packet id of pDst stay as they were, so setting them is left to the caller.
void BoxAttrsCopyForRestyle(BOXATTRS* pDst, const BOXATTRS& src, BOOL fReleaseHeld)
{
    // Copying a block onto itself would give back uses it still needs and reset families it should
    // keep.
    if (pDst == &src)
        return;
    // This must run before the assignments below, which overwrite the masks and ids it goes by.
    if (fReleaseHeld)
        BoxRestyleReleaseHeld(*pDst);
    // The caption's own styles go whoever took the box up.
    const BYTE bHeldStyles = BoxCaptionHeldStyles(pDst->caption);
    if ((bHeldStyles & kBoxCaptionHasInitial) != 0)
        (void)BoxCountPacketUse(pDst->caption.wInitialStyle, FALSE);
    if ((bHeldStyles & kBoxCaptionHasNumber) != 0)
        (void)BoxCountPacketUse(pDst->caption.wNumberStyle, FALSE);

    pDst->wOverride = src.wOverride;
    pDst->wHtmlPacket = src.wHtmlPacket;
    pDst->wPacketRef2 = src.wPacketRef2;
    pDst->wPacketRef3 = src.wPacketRef3;
    pDst->counter = src.counter;
    pDst->position = src.position;
    BoxContentCopyForRestyle(&pDst->content, src.content, &src.style, fReleaseHeld);

    // The caption starts afresh for the source's style; its styles are the ones the style packet
    // counts, so the uses the reset took are given back at once: nothing would give them back
    // later, the box's code not listing them.
    BoxCaptionReset(&pDst->caption, &src.style);
    (void)BoxCaptionAdjustCounts(pDst->caption, FALSE, FALSE);
    // The reset chose the number style for the source's style name. If it found none but the
    // source has one, the source's is taken over, again without raising a use.
    if ((pDst->caption.bPresence & kBoxCaptionHasNumber) == 0 && (src.caption.bPresence & kBoxCaptionHasNumber) != 0
        && src.caption.wNumberStyle != 0) {
        pDst->caption.wNumberStyle = src.caption.wNumberStyle;
        pDst->caption.bPresence |= kBoxCaptionHasNumber;
    }

    pDst->border = src.border;
    pDst->fill = src.fill;
    pDst->wrap = src.wrap;
    pDst->hyperlink = src.hyperlink;

    BoxLayoutCacheEmpty(&pDst->layout);
    // A rendering belongs to the block that made it (BoxCopyAttrs): the box draws its own anew.
    BoxProtoResetRender(pDst);

    // These three are the box's own and do not come from a style, so they start empty.
    BoxGroupListReset(&pDst->groupList);
    DrawObjReset(&pDst->drawObject);
    BoxOpaqueReset(&pDst->activeX);
}

// ---- Box style packets ----

std::vector<BYTE> BoxAttrsPacketData(const BOXATTRS& attrs, BYTE* pbFlags)
{
    // A packet is the full form, preceded by a count word and the ids if there are any. The flags
    // tell the two layouts apart, so data and *pbFlags must be stored together.
    BOXWRITER w;
    BoxAttrsWriteFull(attrs, w);
    std::vector<BYTE> out;
    *pbFlags = kBoxAttrPacketFlags;
    if (!w.ids.empty()) {
        *pbFlags = kBoxAttrPacketFlagsIds;
        // With three ids this makes 8 bytes: the count at 0 and the ids at 2, 4 and 6. The full
        // form follows at 8.
        out.resize(2 + 2 * w.ids.size());
        WdsPutU16(out.data(), WORD(w.ids.size()));
        for (size_t i = 0; i < w.ids.size(); ++i)
            WdsPutU16(out.data() + 2 + 2 * i, w.ids[i]);
    }
    out.insert(out.end(), w.bytes.begin(), w.bytes.end());
    return out;
}

// Replaces a packet's data in place: size, bytes, then flags. Answers 0 when all three succeed,
// otherwise 1. Steps already done are not undone, so BoxAttrsWritePacket deletes its new packet
// after a failure.
int BoxAttrsRewritePacket(PFXAREA* pArea, WORD wId, const BOXATTRS& attrs)
{
    BYTE bFlags = 0;
    const std::vector<BYTE> data = BoxAttrsPacketData(attrs, &bFlags);
    if (pArea == nullptr || setPrefixSize(pArea, wId, LONG(data.size())) != 0)
        return 1;
    if (writePrefixData(pArea, wId, 0, data.data(), LONG(data.size())) != LONG(data.size()))
        return 1;
    // The flags are set from the data just written, because the same packet may have gained or
    // lost its id list since the last time.
    return setPrefixFlags(pArea, wId, bFlags) == 0 ? 0 : 1;
}

WORD BoxAttrsWritePacket(PFXAREA* pArea, const BOXATTRS& attrs)
{
    if (pArea == nullptr)
        return 0;
    const DWORD dwId = newPrefix(pArea, kBoxAttrPacketType, kBoxAttrPacketFlags, 0);
    // Box records keep packet ids in 16 bits, so an id above 0xFFFF counts as a failure, just like
    // 0.
    if (dwId == 0 || dwId > 0xFFFF)
        return 0;
    if (BoxAttrsRewritePacket(pArea, WORD(dwId), attrs) != 0) {
        (void)deletePrefix(pArea, dwId);
        return 0;
    }
    return WORD(dwId);
}

// Reads a packet already in memory; fIds says whether an id list comes first. On an exception the
// half-filled block is freed and the exception passed on, so the caller never sees a partly read
// block.
void BoxAttrsReadPacketBytes(BOXATTRS* pAttrs, WORD wId, const BYTE* p, size_t cb, BOOL fIds)
{
    BoxFreeAttrs(pAttrs);
    BOXREADER r{p, p + cb};
    std::vector<WORD> ids;
    try {
        if (fIds) {
            const WORD n = r.Word();
            for (WORD i = 0; i < n; ++i)
                ids.push_back(r.Word());
        }
        // The list points into the vector, which therefore has to stay alive and unchanged until
        // the read is over.
        BOXIDLIST list{ids.data(), ids.size(), 0};
        BoxAttrsReadFull(pAttrs, r, list);
    } catch (...) {
        BoxFreeAttrs(pAttrs);
        throw;
    }
    pAttrs->wPacketId = wId;
    // What a style packet holds are the style's values, so none of them counts as overridden by a
    // box.
    pAttrs->wOverride = 0;
}

// Answers 1 if the packet cannot be fetched or is of another type, with the block already emptied.
// Damage inside the data is not answered but thrown by BoxAttrsReadPacketBytes.
int BoxAttrsReadPacket(PFXAREA* pArea, WORD wId, BOXATTRS* pAttrs)
{
    BoxFreeAttrs(pAttrs);
    if (pArea == nullptr || wId == 0 || getPrefixType(pArea, wId) != kBoxAttrPacketType)
        return 1;
    const LONG cb = getPrefixSize(pArea, wId);
    if (cb < 0)
        return 1;
    // One byte more than needed, so that a packet of size 0 still has a buffer to point to; only
    // cb bytes are read and parsed.
    std::vector<BYTE> data(size_t(cb) + 1);
    if (readPrefixData(pArea, wId, 0, data.data(), cb) != cb)
        return 1;
    BoxAttrsReadPacketBytes(pAttrs, wId, data.data(), size_t(cb),
                            (getPrefixFlags(pArea, wId) & kPfxFlagChildList) != 0 ? TRUE : FALSE);
    return 0;
}

// Reads the packet into a temporary block just to find out whether it parses. A Quillmark
// exception becomes a queued notice, so one damaged style does not stop the caller; an answer of 1
// is passed over.
void BoxRegisterAttrPacket(DWORD dwId)
{
    BOXATTRS attrs{};
    try {
        (void)BoxAttrsReadPacket(PfxBoundArea(), WORD(dwId), &attrs);
    } catch (const CQuillmarkException&) {
        (void)EngQueueNoticeCode(kBoxErrDamaged);
    }
    // Reached after success and after a caught exception alike, so the temporary block is released
    // on both paths.
    BoxFreeAttrs(&attrs);
}
