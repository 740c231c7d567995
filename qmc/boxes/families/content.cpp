// content.cpp: the content family of a box's attributes: its generic part (sub-mask, flag bytes,
// content type, option byte), its stored forms, and the dispatch of the content-type record by
// type: text and linked text to the box text attributes, an image and an equation to their
// records, the other types kept as their stored sections.
#include "boxes/families/families.h"

#include "boxes/content/equation/eqncontent.h"
#include "boxes/content/image/imagecontent.h"

#include "boxes/seams.h"
#include "codes/boxtextattr.h"
#include "core/qmexception.h"
#include "engine/engstate.h"
#include "format/boxtextseams.h"
#include "platform/maker/wds/wds.h"

#include <utility>

// ---- The record's copies: the text record is owned and copied deeply ----

BOXCONTENTATTR::BOXCONTENTATTR(const BOXCONTENTATTR& src)
    : wSubMask(src.wSubMask), bChangeA(src.bChangeA), bChangeB(src.bChangeB), bFlagsA(src.bFlagsA),
      bType(src.bType), bOption(src.bOption), pText(src.pText != nullptr ? new BOXRECORD(*src.pText) : nullptr),
      pImage(src.pImage != nullptr ? new IMAGECONTENT(*src.pImage) : nullptr),
      pEqn(src.pEqn != nullptr ? new EQNCONTENT(*src.pEqn) : nullptr),
      typeOver(src.typeOver), typeOverIds(src.typeOverIds), typeFull(src.typeFull), typeFullIds(src.typeFullIds)
{
}

BOXCONTENTATTR& BOXCONTENTATTR::operator=(const BOXCONTENTATTR& src)
{
    if (this == &src)
        return *this;
    BOXCONTENTATTR copy(src);
    std::swap(wSubMask, copy.wSubMask);
    std::swap(bChangeA, copy.bChangeA);
    std::swap(bChangeB, copy.bChangeB);
    std::swap(bFlagsA, copy.bFlagsA);
    std::swap(bType, copy.bType);
    std::swap(bOption, copy.bOption);
    std::swap(pText, copy.pText);
    std::swap(pImage, copy.pImage);
    std::swap(pEqn, copy.pEqn);
    std::swap(typeOver, copy.typeOver);
    std::swap(typeOverIds, copy.typeOverIds);
    std::swap(typeFull, copy.typeFull);
    std::swap(typeFullIds, copy.typeFullIds);
    return *this;
}

BOXCONTENTATTR::~BOXCONTENTATTR()
{
    delete pText;
    delete pImage;
    delete pEqn;
}

namespace {

// The bits of the text record's change byte that the override section writes (group 0x8000:
// the text stream 0x01 and the text file 0x04; the default font travels in the full form).
constexpr BYTE kTextOverrideBits = kBoxMaskText | kBoxMaskFile;

bool IsTextType(BYTE bType)
{
    return bType == kBoxCtText || bType == kBoxCtLinkedText;
}


// Drops the content-type record of whatever type the record holds.
void FreeTypeRecord(BOXCONTENTATTR* pRec)
{
    delete pRec->pText;
    pRec->pText = nullptr;
    delete pRec->pImage;
    pRec->pImage = nullptr;
    delete pRec->pEqn;
    pRec->pEqn = nullptr;
    pRec->typeOver.clear();
    pRec->typeOverIds.clear();
    pRec->typeFull.clear();
    pRec->typeFullIds.clear();
}

BOXRECORD& TextRecord(BOXCONTENTATTR* pRec)
{
    if (pRec->pText == nullptr)
        pRec->pText = new BOXRECORD{};
    return *pRec->pText;
}

IMAGECONTENT& ImageRecord(BOXCONTENTATTR* pRec)
{
    if (pRec->pImage == nullptr)
        pRec->pImage = new IMAGECONTENT{};
    return *pRec->pImage;
}

EQNCONTENT& EqnRecord(BOXCONTENTATTR* pRec)
{
    if (pRec->pEqn == nullptr)
        pRec->pEqn = new EQNCONTENT{};
    return *pRec->pEqn;
}

// The style's predefined type; a missing style is a figure box's.
BYTE StyleType(const BOXSTYLEREF* pStyle)
{
    return pStyle == nullptr ? BYTE(kBoxTypeFigure) : BoxStyleType(*pStyle);
}

// The text content section: u16 length, u16 sub-mask (the record's group mask), then group
// 0x8000: the change byte and the present byte masked with 0x05, with the text stream's id and
// then the text file's when both bytes have their bit; group 0x4000: the angle set bits and the
// flags. A single u16 0 when neither group is set.
void WriteTextSection(const BOXRECORD& t, BOXWRITER& w)
{
    const WORD wMask = WORD(WORD(t.bChanged) << 8) & (kBoxTextGroupPackets | kBoxTextGroupFlags);
    if (wMask == 0) {
        w.Word(0);
        return;
    }
    const size_t iSlot = w.SizeSlot();
    w.Word(wMask);
    if ((wMask & kBoxTextGroupPackets) != 0) {
        const BYTE bSet = t.abChangeMask[0];
        const BYTE bPresent = BYTE(t.abChangeMask[1] & kTextOverrideBits);
        w.Byte(bSet);
        w.Byte(bPresent);
        if ((bSet & bPresent & kBoxMaskText) != 0)
            w.Id(t.wTextId);
        if ((bSet & bPresent & kBoxMaskFile) != 0)
            w.Id(t.wContentFile);
    }
    if ((wMask & kBoxTextGroupFlags) != 0) {
        w.Byte(t.bAngleSet);
        w.Byte(t.bRotation);
    }
    w.PatchSize(iSlot);
}

// The type's override section for group 0x2000.
void WriteTypeSection(const BOXCONTENTATTR& rec, BOXWRITER& w)
{
    if (rec.bType == kBoxCtEmpty)
        return;
    if (IsTextType(rec.bType)) {
        if (rec.pText == nullptr) {
            w.Word(0);
            return;
        }
        WriteTextSection(*rec.pText, w);
        return;
    }
    if (rec.bType == kBoxCtImage) {
        if (rec.pImage == nullptr) {
            w.Word(0);
            return;
        }
        ImageContentWriteOverride(*rec.pImage, w);
        return;
    }
    if (rec.bType == kBoxCtEquation) {
        if (rec.pEqn == nullptr) {
            w.Word(0);
            return;
        }
        EqnContentWriteOverride(*rec.pEqn, w);
        return;
    }
    if (!rec.typeOver.empty()) {
        w.Word(WORD(rec.typeOver.size()));
        w.Raw(rec.typeOver);
        for (WORD wId : rec.typeOverIds)
            w.Id(wId);
        return;
    }
    // Presentation, video, macro, external and unknown types: an empty section of their own.
    w.Word(2);
    w.Word(0);
}

// Reads the type's override section inside the family's section s.
void ReadTypeSection(BOXCONTENTATTR* pRec, BOXREADER& s, BOXIDLIST& ids)
{
    if (pRec->bType == kBoxCtEmpty)
        return;
    if (IsTextType(pRec->bType)) {
        const BYTE* pAfter = BoxTextReadChanges(&TextRecord(pRec), s.p, s.pEnd, &ids);
        s.p = pAfter;
        return;
    }
    if (pRec->bType == kBoxCtImage) {
        ImageContentReadOverride(&ImageRecord(pRec), s, ids);
        return;
    }
    if (pRec->bType == kBoxCtEquation) {
        EqnContentReadOverride(&EqnRecord(pRec), s, ids);
        return;
    }
    // Other types: a size and that many bytes, checked against the section before they are
    // taken; they name no packets.
    const WORD cb = s.Word();
    pRec->typeOver = s.Raw(cb);
    pRec->typeOverIds.clear();
}

}  // namespace

int BoxContentResetRecord(BOXCONTENTATTR* pRec, const BOXSTYLEREF* pStyle)
{
    FreeTypeRecord(pRec);
    switch (pRec->bType) {
    case kBoxCtText: {
        const int nKind = pStyle != nullptr && pStyle->cbName <= 0 ? pStyle->cbName : kBoxTextNoKind;
        BoxTextInit(&TextRecord(pRec), nKind);
        return 0;
    }
    case kBoxCtLinkedText:
        (void)TextRecord(pRec);
        return 0;
    case kBoxCtImage:
        ImageContentReset(&ImageRecord(pRec), StyleType(pStyle) == kBoxTypeWatermark ? TRUE : FALSE);
        return 0;
    case kBoxCtEquation:
        EqnContentReset(&EqnRecord(pRec));
        return 0;
    default:
        return int(pRec->bType) - 4;
    }
}

void BoxContentReset(BOXCONTENTATTR* pRec, const BOXSTYLEREF* pStyle)
{
    FreeTypeRecord(pRec);
    pRec->wSubMask = 0;
    pRec->bChangeA = pRec->bChangeB = pRec->bFlagsA = 0;
    pRec->bOption = kBoxOptionDefault;
    switch (StyleType(pStyle)) {
    case kBoxTypeEquation:
    case kBoxTypeInlineEquation:
        pRec->bType = kBoxCtEquation;
        break;
    case kBoxTypeWatermark:
        pRec->bType = kBoxCtImage;
        break;
    case kBoxTypeText:
        pRec->bType = kBoxCtText;
        pRec->bOption = kBoxOptionTextDefault;
        break;
    case kBoxTypeTable:
        pRec->bType = kBoxCtEmpty;
        pRec->bOption = kBoxOptionTextDefault;
        break;
    default:
        pRec->bType = kBoxCtEmpty;
        break;
    }
    (void)BoxContentResetRecord(pRec, pStyle);
}

void BoxContentResetRender(BOXCONTENTATTR* pRec)
{
    if (pRec->bType == kBoxCtText && pRec->pText != nullptr)
        BoxTextReset(pRec->pText);
    if (pRec->bType == kBoxCtImage && pRec->pImage != nullptr)
        ImageContentResetRender(pRec->pImage);
    if (pRec->bType == kBoxCtEquation && pRec->pEqn != nullptr)
        EqnContentResetFromStyle(pRec->pEqn);
}

void BoxContentCopyRender(BOXCONTENTATTR* pDst, const BOXCONTENTATTR& src)
{
    pDst->wSubMask = WORD((pDst->wSubMask & kBoxContentGroupRecord) | src.wSubMask);
    pDst->bChangeA = src.bChangeA;
    pDst->bChangeB = src.bChangeB;
    pDst->bFlagsA = src.bFlagsA;
    pDst->bOption = src.bOption;
    // An image keeps its own picture and an equation its own text and display form, taking the
    // source's rendering; the other types are copied.
    IMAGECONTENT* pKeptImage = nullptr;
    if (pDst->bType == kBoxCtImage && src.bType == kBoxCtImage && pDst->pImage != nullptr && src.pImage != nullptr) {
        pKeptImage = pDst->pImage;
        pDst->pImage = nullptr;
        ImageContentCopyRender(pKeptImage, *src.pImage);
    }
    EQNCONTENT* pKeptEqn = nullptr;
    if (pDst->bType == kBoxCtEquation && src.bType == kBoxCtEquation && pDst->pEqn != nullptr && src.pEqn != nullptr) {
        pKeptEqn = pDst->pEqn;
        pDst->pEqn = nullptr;
        EqnContentApplyStyle(pKeptEqn, *src.pEqn);
    }
    pDst->bType = src.bType;
    FreeTypeRecord(pDst);
    if (pKeptImage != nullptr)
        pDst->pImage = pKeptImage;
    else if (src.pImage != nullptr)
        pDst->pImage = new IMAGECONTENT(*src.pImage);
    if (pKeptEqn != nullptr)
        pDst->pEqn = pKeptEqn;
    else if (src.pEqn != nullptr)
        pDst->pEqn = new EQNCONTENT(*src.pEqn);
    if (src.pText != nullptr) {
        BOXRECORD& t = TextRecord(pDst);
        t = *src.pText;
        BoxTextCopy(&t, *src.pText);
    }
    pDst->typeOver = src.typeOver;
    pDst->typeOverIds = src.typeOverIds;
    pDst->typeFull = src.typeFull;
    pDst->typeFullIds = src.typeFullIds;
}

void BoxContentWriteOverride(const BOXCONTENTATTR& rec, BOXWRITER& w)
{
    const WORD wSub = WORD(rec.wSubMask & (kBoxContentGroupFlags | kBoxContentGroupType | kBoxContentGroupRecord
                                           | kBoxContentGroupOption));
    if (wSub == 0) {
        w.Word(0);
        return;
    }
    const size_t iSlot = w.SizeSlot();
    w.Word(wSub);
    if ((wSub & kBoxContentGroupFlags) != 0) {
        w.Byte(rec.bChangeA);
        w.Byte(rec.bFlagsA);
    }
    if ((wSub & kBoxContentGroupType) != 0)
        w.Byte(rec.bType);
    if ((wSub & kBoxContentGroupRecord) != 0)
        WriteTypeSection(rec, w);
    if ((wSub & kBoxContentGroupOption) != 0) {
        w.Byte(rec.bChangeB);
        w.Byte(rec.bOption);
    }
    w.PatchSize(iSlot);
}

size_t BoxContentOverrideSize(const BOXCONTENTATTR& rec, size_t* pcIds)
{
    BOXWRITER w;
    BoxContentWriteOverride(rec, w);
    *pcIds += w.ids.size();
    return w.bytes.size();
}

bool BoxContentReadOverride(BOXCONTENTATTR* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return true;
    const WORD wStored = s.Word();
    pRec->wSubMask = wStored;
    if ((wStored & kBoxContentGroupFlags) != 0) {
        pRec->bChangeA = s.Byte();
        pRec->bFlagsA = BoxMergeMasked(pRec->bFlagsA, pRec->bChangeA, s.Byte());
    }
    if ((wStored & kBoxContentGroupType) != 0) {
        const BYTE bType = s.Byte();
        if (bType != pRec->bType) {
            // Another type than the style's: that type's record from its defaults, as a type
            // change makes it; its section is read below only when the stored sub-mask names it.
            pRec->wSubMask |= kBoxContentGroupRecord;
            FreeTypeRecord(pRec);
            pRec->bType = bType;
            (void)BoxContentResetRecord(pRec, nullptr);
        }
    }
    if ((wStored & kBoxContentGroupRecord) != 0) {
        const size_t iIdsBefore = ids.iNext;
        try {
            ReadTypeSection(pRec, s, ids);
        } catch (const CQuillmarkException&) {
            ids.iNext = iIdsBefore;
            throw;
        }
    }
    if ((wStored & kBoxContentGroupOption) != 0) {
        pRec->bChangeB = s.Byte();
        pRec->bOption = BoxMergeMasked(pRec->bOption, pRec->bChangeB, s.Byte());
    }
    return true;
}

void BoxContentWriteFull(const BOXCONTENTATTR& rec, BOXWRITER& w)
{
    const size_t iSlot = w.SizeSlot();
    w.Byte(rec.bFlagsA);
    w.Byte(rec.bType);
    w.Byte(rec.bOption);
    if (IsTextType(rec.bType)) {
        BOXRECORD none{};
        const BOXRECORD& t = rec.pText != nullptr ? *rec.pText : none;
        BYTE cNamed = 0;
        BYTE abPacked[kBoxTextPackedBytes] = {};
        (void)BoxTextPackedSize(t, &cNamed);
        WORD awIds[1] = {};
        WORD* pList = awIds;
        (void)BoxTextWritePacked(t, abPacked, &pList);
        for (BYTE b : abPacked)
            w.Byte(b);
        for (WORD* p = awIds; p != pList; ++p)
            w.Id(*p);
    } else if (rec.bType == kBoxCtImage) {
        const IMAGECONTENT none{};
        ImageContentWriteFull(rec.pImage != nullptr ? *rec.pImage : none, w);
    } else if (rec.bType == kBoxCtEquation) {
        const EQNCONTENT none{};
        EqnContentWriteFull(rec.pEqn != nullptr ? *rec.pEqn : none, w);
    } else {
        w.Word(0);
    }
    w.PatchSize(iSlot);
}

void BoxContentReadFull(BOXCONTENTATTR* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s = BoxReadFullSection(r);
    FreeTypeRecord(pRec);
    pRec->wSubMask = 0;
    pRec->bChangeA = pRec->bChangeB = 0;
    if (s.Left() == 0) {
        // An empty section (an older packet): an empty box with the default option byte.
        pRec->bFlagsA = 0;
        pRec->bType = kBoxCtEmpty;
        pRec->bOption = kBoxOptionDefault;
        return;
    }
    pRec->bFlagsA = s.Byte();
    pRec->bType = s.Byte();
    pRec->bOption = s.Byte();
    if (IsTextType(pRec->bType)) {
        // The packed text form: u16 length, the present bits (0x02 the default font, whose id
        // comes from the list), the flags.
        BOXRECORD& t = TextRecord(pRec);
        const WORD cb = s.Word();
        BOXREADER packed = s.Sub(cb);
        if (cb >= 2) {
            const BYTE bPresent = BYTE(packed.Byte() & kBoxMaskStyle);
            t.bRotation = packed.Byte();
            t.abChangeMask[1] = bPresent;
            if (bPresent != 0)
                (void)ids.Take(&t.wStyleFont);   // a missing id reads as none
        }
        return;
    }
    if (pRec->bType == kBoxCtImage) {
        ImageContentReadFull(&ImageRecord(pRec), s, ids);
        return;
    }
    if (pRec->bType == kBoxCtEquation) {
        EqnContentReset(&EqnRecord(pRec));
        EqnContentReadFull(&EqnRecord(pRec), s, ids);
        return;
    }
}

void BoxContentOverlay(BOXCONTENTATTR* pDst, const BOXCONTENTATTR& src)
{
    const WORD wSub = src.wSubMask;
    if ((wSub & kBoxContentGroupOption) != 0) {
        pDst->bChangeB = src.bChangeB;
        pDst->bOption = src.bOption;
    }
    if ((wSub & kBoxContentGroupType) != 0 && src.bType != pDst->bType) {
        FreeTypeRecord(pDst);
        pDst->bType = src.bType;
        (void)BoxContentResetRecord(pDst, nullptr);
    }
    if ((wSub & kBoxContentGroupRecord) != 0 && src.bType == pDst->bType) {
        if (src.pText != nullptr) {
            BOXRECORD& t = TextRecord(pDst);
            BoxTextMerge(&t, *src.pText);
        }
        if (src.pImage != nullptr)
            ImageContentOverlay(&ImageRecord(pDst), *src.pImage);
        if (src.pEqn != nullptr)
            EqnContentOverlay(&EqnRecord(pDst), *src.pEqn);
        if (!src.typeOver.empty() || !src.typeFull.empty()) {
            pDst->typeOver = src.typeOver;
            pDst->typeOverIds = src.typeOverIds;
            pDst->typeFull = src.typeFull;
            pDst->typeFullIds = src.typeFullIds;
        }
    }
    if ((wSub & kBoxContentGroupFlags) != 0) {
        pDst->bChangeA = src.bChangeA;
        pDst->bFlagsA = BoxMergeMasked(pDst->bFlagsA, src.bChangeA, src.bFlagsA);
    }
    pDst->wSubMask = wSub;
}

int BoxContentAdjustCounts(const BOXCONTENTATTR& rec, BOOL fRaise, BOOL fHeldOnly)
{
    int cChanged = 0;
    auto one = [&](WORD wId) { cChanged += BoxCountPacketUse(wId, fRaise); };
    if (rec.pText != nullptr && IsTextType(rec.bType)) {
        const BOXRECORD& t = *rec.pText;
        const bool fGroup = (t.bChanged & (kBoxTextGroupPackets >> 8)) != 0;
        const BYTE bHeld = fGroup ? BYTE(t.abChangeMask[0] & t.abChangeMask[1]) : 0;
        const BYTE bBits = fHeldOnly ? bHeld : t.abChangeMask[1];
        if ((bBits & kBoxMaskText) != 0)
            one(t.wTextId);
        if ((bBits & kBoxMaskFile) != 0)
            one(t.wContentFile);
        if (!fHeldOnly && (bBits & kBoxMaskStyle) != 0)
            one(t.wStyleFont);
        return cChanged;
    }
    if (rec.bType == kBoxCtImage)
        return rec.pImage != nullptr ? ImageContentAdjustCount(*rec.pImage, fRaise, fHeldOnly) : 0;
    if (rec.bType == kBoxCtEquation)
        return rec.pEqn != nullptr ? EqnContentAdjustCounts(*rec.pEqn, fRaise, fHeldOnly) : 0;
    if (!fHeldOnly || (rec.wSubMask & kBoxContentGroupRecord) != 0) {
        for (WORD wId : rec.typeOverIds)
            one(wId);
    }
    if (!fHeldOnly && rec.typeOverIds.empty()) {
        for (WORD wId : rec.typeFullIds)
            one(wId);
    }
    return cChanged;
}

int BoxContentReferencesPacket(const BOXCONTENTATTR& rec, WORD wId)
{
    if (wId == 0)
        return 0;
    if (rec.pText != nullptr && IsTextType(rec.bType))
        return BoxTextUsesPacket(*rec.pText, wId);
    if (rec.bType == kBoxCtImage)
        return rec.pImage != nullptr && ImageContentHasPacket(*rec.pImage) && rec.pImage->wImageId == wId ? 1 : 0;
    if (rec.bType == kBoxCtEquation)
        return rec.pEqn != nullptr ? EqnContentReferencesPacket(*rec.pEqn, wId) : 0;
    for (WORD w : rec.typeOverIds)
        if (w == wId)
            return 1;
    for (WORD w : rec.typeFullIds)
        if (w == wId)
            return 1;
    return 0;
}

int BoxContentHasImage(const BOXCONTENTATTR& rec)
{
    return rec.bType == kBoxCtImage ? 1 : 0;
}

int BoxContentHasEquation(const BOXCONTENTATTR& rec)
{
    return rec.bType == kBoxCtEquation && rec.pEqn != nullptr && EqnContentHasEquation(*rec.pEqn) ? 1 : 0;
}

int BoxHasTextContent(const BOXCONTENTATTR& rec)
{
    return rec.bType == kBoxCtText && rec.pText != nullptr && BoxTextHasStream(*rec.pText) != 0 ? 1 : 0;
}

void BoxContentCopyForRestyle(BOXCONTENTATTR* pDst, const BOXCONTENTATTR& src, const BOXSTYLEREF* pSrcStyle,
                              BOOL fReleaseHeld)
{
    if (fReleaseHeld)
        (void)BoxContentAdjustCounts(*pDst, /*fRaise=*/FALSE, /*fHeldOnly=*/TRUE);
    // The uses a reset takes (a text box's text style) are those a new style's packet keeps for
    // its ids; the box's are counted by its style's packet, and nothing would give them back, the
    // box's code not listing them: given back at once.
    BoxContentReset(pDst, pSrcStyle);
    (void)BoxContentAdjustCounts(*pDst, /*fRaise=*/FALSE, /*fHeldOnly=*/FALSE);
    pDst->wSubMask = src.wSubMask;
    pDst->bFlagsA = src.bFlagsA;
    const BYTE bType = src.bType == kBoxCtImage ? BYTE(kBoxCtEmpty) : src.bType;
    if (bType != pDst->bType) {
        pDst->bType = bType;
        (void)BoxContentResetRecord(pDst, pSrcStyle);
        (void)BoxContentAdjustCounts(*pDst, /*fRaise=*/FALSE, /*fHeldOnly=*/FALSE);
    }
    if (StyleType(pSrcStyle) == kBoxTypeText && pDst->pText != nullptr) {
        pDst->pText->wTextId = 0;
        pDst->pText->abChangeMask[0] = BYTE(pDst->pText->abChangeMask[0] & ~kBoxMaskText);
        pDst->pText->abChangeMask[1] = BYTE(pDst->pText->abChangeMask[1] & ~kBoxMaskText);
    }
}

void BoxContentSetPacket(BOXCONTENTATTR* pRec, DWORD dwId)
{
    pRec->wSubMask |= kBoxContentGroupType | kBoxContentGroupRecord;
    if (pRec->bType == kBoxCtText)
        (void)BoxTextSetStream(&TextRecord(pRec), dwId);
    else if (pRec->bType == kBoxCtImage)
        ImageContentSetPacket(&ImageRecord(pRec), WORD(dwId));
    else if (pRec->bType == kBoxCtEquation)
        EqnContentSetTextPacket(&EqnRecord(pRec), WORD(dwId));
}

DOCSTATE* BoxContentOpenText(const BOXCONTENTATTR& rec)
{
    // Linked text (type 2) is the linked file's, not the box's own: it is not opened here.
    if (rec.bType != kBoxCtText || rec.pText == nullptr || BoxTextHasStream(*rec.pText) == 0)
        return nullptr;
    return FmtTextContentOpen(rec.pText->wTextId);
}
