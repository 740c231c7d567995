// opaque.cpp: the families whose own records come later (content, caption, border, fill, group
// list, drawing object, ActiveX object), kept byte for byte: each stored section is taken whole
// with the child ids its leading bytes name, so that packets and codes keep them until the
// family's own reader replaces this one.
#include "boxes/families/families.h"

#include "codes/boxtextattr.h"
#include "core/token.h"
#include "engine/seamlog.h"

namespace {

// Child ids of a content override section: the sub-mask, then group 0x8000 (2 bytes), 0x4000 (the
// content type, 1 byte) and 0x2000 (the type's own section). Text and linked text (types 1 and 2)
// name their ids in the text change form.
size_t BoxOpaqueContentIds(const std::vector<BYTE>& b)
{
    if (b.size() < 2)
        return 0;
    const WORD wMask = WORD(b[0] | (b[1] << 8));
    // FIXME: a section without the type group belongs to the record's current type, which the
    // opaque family does not know; it takes no ids until the content family is built.
    if ((wMask & 0x4000) == 0 || (wMask & 0x2000) == 0)
        return 0;
    const size_t iType = (wMask & 0x8000) != 0 ? 4 : 2;
    if (iType >= b.size())
        return 0;
    const BYTE bType = b[iType];
    if (bType != 1 && bType != 2)
        return 0;
    return BoxTextChangeIdCount(b.data() + iType + 1, b.data() + b.size());
}

// Child ids named by a leading presence-style pair {change, presence}: one id when both have
// bit 0x01 (caption text, border style, fill style in the override form).
size_t BoxOpaquePairIds(const std::vector<BYTE>& b)
{
    if (b.size() < 4 || (b[1] & 0x80) == 0)
        return 0;
    return (b[2] & b[3] & 0x01) != 0 ? 1 : 0;
}

}  // namespace

size_t BoxOpaqueIdCount(BOXOPAQUEKIND kind, const std::vector<BYTE>& b, bool fFull)
{
    if (!fFull) {
        switch (kind) {
        case kBoxOpaqueCaption:
        case kBoxOpaqueBorder:
        case kBoxOpaqueFill:
            return BoxOpaquePairIds(b);
        case kBoxOpaqueContent:
            return BoxOpaqueContentIds(b);
        default:
            // FIXME: the group-list, drawing-object and ActiveX override sections name their ids
            // in groups whose layout comes with their families.
            return 0;
        }
    }
    if (b.empty())
        return 0;
    switch (kind) {
    case kBoxOpaqueContent:
        // Flags, type, option, then for text and linked text a nested {u16 length, flags
        // (0x02: the text packet's id), byte}.
        if (b.size() >= 6 && (b[1] == 1 || b[1] == 2) && (b[5] & 0x02) != 0)
            return 1;
        return 0;
    case kBoxOpaqueCaption:
        return ((b[0] & 0x02) != 0 ? 1 : 0) + ((b[0] & 0x04) != 0 ? 1 : 0);
    case kBoxOpaqueBorder:
    case kBoxOpaqueFill:
        return (b[0] & 0x01) != 0 ? 1 : 0;
    default:
        return 0;
    }
}

void BoxOpaqueReset(BOXOPAQUEFAMILY* pRec)
{
    *pRec = BOXOPAQUEFAMILY{};
}

void BoxOpaqueWriteOverride(const BOXOPAQUEFAMILY& rec, BOXWRITER& w)
{
    if (!rec.fHasOverride || rec.over.size() < 2) {
        w.Word(0);
        return;
    }
    w.Word(WORD(rec.over.size()));
    w.Raw(rec.over);
    for (WORD wId : rec.overIds)
        w.Id(wId);
}

bool BoxOpaqueReadOverride(BOXOPAQUEKIND kind, BOXOPAQUEFAMILY* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return true;
    pRec->over = s.Raw(s.Left());
    pRec->fHasOverride = 1;
    pRec->wState |= kBoxStateHeld;
    pRec->overIds.clear();
    const size_t cIds = BoxOpaqueIdCount(kind, pRec->over, false);
    for (size_t i = 0; i < cIds; ++i) {
        WORD wId = 0;
        if (!ids.Take(&wId))
            return false;
        pRec->overIds.push_back(wId);
    }
    return true;
}

void BoxOpaqueWriteFull(const BOXOPAQUEFAMILY& rec, BOXWRITER& w)
{
    w.Word(WORD(rec.full.size()));
    w.Raw(rec.full);
    for (WORD wId : rec.fullIds)
        w.Id(wId);
}

void BoxOpaqueReadFull(BOXOPAQUEKIND kind, BOXOPAQUEFAMILY* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s = BoxReadFullSection(r);
    pRec->full = s.Raw(s.Left());
    pRec->fHasFull = 1;
    pRec->fullIds.clear();
    const size_t cIds = BoxOpaqueIdCount(kind, pRec->full, true);
    for (size_t i = 0; i < cIds; ++i) {
        WORD wId = 0;
        (void)ids.Take(&wId);   // a missing id reads as none
        pRec->fullIds.push_back(wId);
    }
}

void BoxOpaqueOverlay(BOXOPAQUEFAMILY* pDst, const BOXOPAQUEFAMILY& src)
{
    if (!src.fHasOverride)
        return;
    pDst->over = src.over;
    pDst->overIds = src.overIds;
    pDst->fHasOverride = 1;
    pDst->wState = src.wState;
}

// SEAM: see families.h.
void BoxOpaqueApply(BOXOPAQUEKIND kind, BOXOPAQUEFAMILY* /*pRec*/, const CQMToken& tok)
{
    EngSeamRecord("BoxOpaqueApply", LONG(kind) << 16 | tok.m_wNumber);
}
