// boxtextattr.cpp: the text attributes of a text box over the text part of the box record.
#include "codes/boxtextattr.h"

#include "boxes/refreshseams.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "engine/namedpackets.h"
#include "engine/packchar.h"
#include "format/state/linequeries.h"
#include "platform/maker/wds/wds.h"

namespace {

// Keeps the text part of a box record: the ids of its text, default font and text file, its flags,
// and the masks saying which of them are given and present. BoxTextReadChanges decodes a change
// from bytes and BoxTextMerge applies one held in another record. Both follow one rule, that a bit
// takes its new value where the change's set bits name it and otherwise stays as it was.
// BoxTextInit and BoxTextSetStream also deal with the use counts of the packets in the prefix
// area, which the read, copy and merge routines leave alone.
constexpr BYTE kMaskPacketsHigh = BYTE(kBoxTextGroupPackets >> 8);
constexpr BYTE kMaskFlagsHigh = BYTE(kBoxTextGroupFlags >> 8);
// The bits of the change byte after which the edited box is refreshed.
constexpr BYTE kRefreshChangeBits = 0x06;

BYTE& SetBits(BOXRECORD* p) { return p->abChangeMask[0]; }
BYTE& PresentBits(BOXRECORD* p) { return p->abChangeMask[1]; }

// The record holds packet bit b as a use: mask 0x8000, set bit and present bit.
bool HoldsUse(const BOXRECORD& rec, BYTE b)
{
    // All three marks are needed. A present bit on its own, as BoxTextInit sets for the default
    // font, does not count as a held use here.
    return (rec.bChanged & kMaskPacketsHigh) != 0 && (rec.abChangeMask[0] & b) != 0 &&
           (rec.abChangeMask[1] & b) != 0;
}

WORD ReadWord(const BYTE* p) { return WORD(p[0] | (p[1] << 8)); }

void WriteWord(BYTE* p, WORD w)
{
    p[0] = BYTE(w);
    p[1] = BYTE(w >> 8);
}

}  // namespace

int BoxTextPackedSize(const BOXRECORD& rec, BYTE* pcNamed)
{
    // Tests the same bit as BoxTextWritePacked, so the count matches the ids that routine puts in
    // the list.
    if ((rec.abChangeMask[1] & kBoxMaskStyle) != 0)
        ++*pcNamed;
    return kBoxTextPackedBytes;
}

BYTE* BoxTextWritePacked(const BOXRECORD& rec, BYTE* pOut, WORD** ppList)
{
    const BYTE bPresent = BYTE(rec.abChangeMask[1] & kBoxMaskStyle);
    if (bPresent != 0) {
        **ppList = rec.wStyleFont;
        ++*ppList;
    }
    // The length word counts the two bytes after it, not itself; BoxTextReadChanges measures its
    // records the same way.
    WriteWord(pOut, 2);
    pOut[2] = bPresent;
    pOut[3] = rec.bRotation;
    return pOut + kBoxTextPackedBytes;
}

const BYTE* BoxTextReadChanges(BOXRECORD* pRec, const BYTE* pIn, const BYTE* pEnd, BOXIDLIST* pIds)
{
    if (pEnd - pIn < 2)
        throw CQuillmarkException(3);
    const WORD cbLength = ReadWord(pIn);
    // Compared with what is left after the length word, before pAfter is formed, so that pointer
    // cannot pass pEnd.
    if (pEnd - pIn - 2 < LONG(cbLength))
        throw CQuillmarkException(3);
    const BYTE* const pAfter = pIn + 2 + cbLength;
    // A length of 0 or 1 has no room for the group mask, so the record is skipped without any
    // change.
    if (cbLength < 2)
        return pAfter;

    // Everything is read into a copy first, so a damaged record changes nothing.
    BOXRECORD rec = *pRec;
    BOXIDLIST ids = *pIds;
    const BYTE* p = pIn + 2;
    auto take = [&](int cb) {
        // The limit is this record's end, not pEnd, so a short record cannot read into the next
        // one. With a length of 3 the mask takes 2 bytes, and a packet group then finds 1 and
        // throws.
        if (pAfter - p < cb)
            throw CQuillmarkException(3);
        const BYTE* q = p;
        p += cb;
        return q;
    };
    const WORD wMask = ReadWord(take(2));
    rec.bChanged = BYTE(wMask >> 8);
    if ((wMask & kBoxTextGroupPackets) != 0) {
        const BYTE* q = take(2);
        const BYTE bSet = q[0];
        const BYTE bValue = q[1];
        SetBits(&rec) = bSet;
        // Bits outside S keep their old value. With present bits 0x05, S 0x03 and V 0x02 the
        // result is 0x04 | 0x02 = 0x06.
        PresentBits(&rec) = BYTE((rec.abChangeMask[1] & ~bSet) | (bValue & bSet));
        // A bit not named leaves its id alone, one turned off zeroes it, and one turned on takes
        // the next id from the list.
        auto nextId = [&](BYTE bBit, WORD* pwId) {
            if ((bSet & bBit) == 0)
                return;
            if ((rec.abChangeMask[1] & bBit) == 0) {
                *pwId = 0;
                return;
            }
            if (!ids.Take(pwId))
                throw CQuillmarkException(3);
        };
        // The list holds ids without labels, so this order decides which packet each one becomes.
        nextId(kBoxMaskText, &rec.wTextId);
        nextId(kBoxMaskFile, &rec.wContentFile);
    }
    if ((wMask & kBoxTextGroupFlags) != 0) {
        const BYTE* q = take(2);
        rec.bAngleSet = q[0];
        rec.bRotation = BYTE((rec.bRotation & ~q[0]) | (q[1] & q[0]));
    }
    *pRec = rec;
    *pIds = ids;
    return pAfter;
}

size_t BoxTextChangeIdCount(const BYTE* pIn, const BYTE* pEnd)
{
    if (pEnd - pIn < 2)
        return 0;
    const WORD cbLength = ReadWord(pIn);
    // The mask and the packet group need 2 bytes each, so a shorter record cannot turn a packet
    // on.
    if (cbLength < 4 || pEnd - pIn - 2 < LONG(cbLength))
        return 0;
    if ((ReadWord(pIn + 2) & kBoxTextGroupPackets) == 0)
        return 0;
    // A bit in S takes its id when its value in V turns it on.
    const BYTE bOn = BYTE(pIn[4] & pIn[5]);
    return ((bOn & kBoxMaskText) != 0 ? 1 : 0) + ((bOn & kBoxMaskFile) != 0 ? 1 : 0);
}

void BoxTextCopy(BOXRECORD* pDst, const BOXRECORD& src)
{
    // Keeps the destination's 0x80 bit because its packet fields stay as well: 0xC0 with a source
    // mask of 0x00 gives 0x80.
    pDst->bChanged = BYTE((pDst->bChanged & kMaskPacketsHigh) | src.bChanged);
    pDst->bAngleSet = src.bAngleSet;
    pDst->bRotation = src.bRotation;
}

void BoxTextMerge(BOXRECORD* pDst, const BOXRECORD& change)
{
    pDst->bChanged = change.bChanged;
    if ((change.bChanged & kMaskFlagsHigh) != 0) {
        const BYTE bSet = change.bAngleSet;
        pDst->bAngleSet = bSet;
        pDst->bRotation = BYTE((pDst->bRotation & ~bSet) | (change.bRotation & bSet));
    }
    if ((change.bChanged & kMaskPacketsHigh) != 0) {
        const BYTE bSet = change.abChangeMask[0];
        SetBits(pDst) = bSet;
        PresentBits(pDst) = BYTE((pDst->abChangeMask[1] & ~bSet) | (change.abChangeMask[1] & bSet));
        // Ids are copied just for packets that the change names and that are now present. One
        // turned off loses its present bit, while its id field is not touched.
        const BYTE bTake = BYTE(bSet & pDst->abChangeMask[1]);
        if ((bTake & kBoxMaskText) != 0)
            pDst->wTextId = change.wTextId;
        if ((bTake & kBoxMaskFile) != 0)
            pDst->wContentFile = change.wContentFile;
        if ((bTake & kBoxMaskStyle) != 0)
            pDst->wStyleFont = change.wStyleFont;
    }
}

void BoxTextInit(BOXRECORD* pRec, int nKind)
{
    pRec->bChanged = 0;
    pRec->abChangeMask[0] = 0;
    pRec->abChangeMask[1] = 0;
    pRec->bAngleSet = 0;
    pRec->bRotation = 0;
    pRec->wTextId = 0;
    pRec->wStyleFont = 0;
    pRec->fOwnsStyleFont = 0;
    pRec->wContentFile = 0;

    // The font of text style 34, by its packed name (one character and a terminator).
    BYTE abName[4] = {};
    (void)EngPackCharCode(kBoxTextDefaultStyleNumber, abName);
    WCHAR16 awzName[2] = {WCHAR16(abName[0] | (abName[1] << 8)), WCHAR16(abName[2] | (abName[3] << 8))};
    WORD wId = 0;
    BYTE bKind = 0;
    // Any answer but 0 is a failure; id 0 then stands for no font, and no use is counted below.
    if (PfxFontGetOrAdd(awzName, &wId, &bKind) != 0)
        wId = 0;
    pRec->wStyleFont = wId;
    // Other kinds note the font's id without counting a use or marking it present.
    if (wId != 0 && nKind == kBoxTextKindTextBox) {
        (void)incrementPrefixCount(g_eng.pfx.pArea, wId);
        pRec->abChangeMask[1] |= kBoxMaskStyle;
    }
}

void BoxTextReset(BOXRECORD* pRec)
{
    pRec->bChanged &= kMaskPacketsHigh;
    pRec->bAngleSet = 0;
    pRec->bRotation = 0;
}

int BoxTextHasStream(const BOXRECORD& rec)
{
    return rec.wTextId != 0 ? 1 : 0;
}

int BoxTextUsesPacket(const BOXRECORD& rec, DWORD dwId)
{
    const WORD wId = WORD(dwId);
    // Empty id fields hold 0, so without this test id 0 would match each of them. The test follows
    // the cut to 16 bits, so 0x10000 also answers 0.
    if (wId == 0)
        return 0;
    return (wId == rec.wTextId || wId == rec.wStyleFont || wId == rec.wContentFile) ? 1 : 0;
}

DWORD BoxTextSetStream(BOXRECORD* pRec, DWORD dwId)
{
    const WORD wOld = pRec->wTextId;
    // This must come before the marks below are set, since after them HoldsUse would be true for
    // any record. Setting the same id again must not delete the packet that stays in use.
    if (wOld != 0 && wOld != WORD(dwId) && HoldsUse(*pRec, kBoxMaskText))
        (void)deletePrefix(g_eng.pfx.pArea, wOld);
    pRec->abChangeMask[0] |= kBoxMaskText;
    pRec->abChangeMask[1] |= kBoxMaskText;
    pRec->bChanged |= kMaskPacketsHigh;
    pRec->wTextId = WORD(dwId);
    return dwId;
}

void BoxTextMeasure(BOXRECORD* pRec)
{
    WORD* w = pRec->awMeasure;
    FmtMeasureFirstLine(0, &w[0], &w[1], &w[2], &w[3]);
    const DOCSTATE* pDoc = g_eng.hDocCurrent;
    // Tested after the measuring, because formatting the text can itself set these bits.
    if (pDoc != nullptr && (pDoc->bPfxChange & kRefreshChangeBits) != 0 && g_eng.pEditedBox != nullptr)
        BoxRefreshEditedBox();
}

int BoxTextCheckCommand(const BOXRECORD& /*rec*/, const CQMToken& tok)
{
    switch (tok.m_wNumber) {
    case kCmdBoxTextAngle: {
        if (!tok.HasParam(0))
            return 1;
        const LONG lAngle = tok.ParamValue(0);
        // The angle is a count of quarter turns, so 4 or -1 answers 1, as a missing parameter
        // does.
        return (lAngle >= 0 && lAngle <= 3) ? 0 : 1;
    }
    case kCmdBoxTextDefaultStyle:
        return EngCurrentObjectFlag() == 0 ? 0 : 1;
    case kCmdBoxTextFilename:
        return EngCurrentObjectFlag() != 0 ? 0 : 1;
    default:
        return 1;
    }
}
