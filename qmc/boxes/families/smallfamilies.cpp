// smallfamilies.cpp: the style reference, counter, position forms, text flow and hyperlink
// families of a box's attributes: their defaults per predefined box type, commands, queries and
// stored sections.
#include "boxes/families/families.h"

#include "boxes/families/boxlinks.h"
#include "boxes/model/boxcode.h"
#include "boxes/boxcheck.h"
#include "boxes/commands/executor.h"
#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "commands/answers.h"
#include "commands/counters.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"

#include <cstring>

namespace {

// The style's predefined type; a missing style is a figure box's.
BYTE BoxFamStyleType(const BOXSTYLEREF* pStyle)
{
    return pStyle == nullptr ? kBoxTypeFigure : BoxStyleType(*pStyle);
}

// Gives back one use of a packet, the counterpart of BoxFamHoldId. Id 0 means no packet, and
// without a prefix area there is nothing to count; both are passed over.
void BoxFamReleaseId(WORD wId)
{
    if (wId != 0 && g_eng.pfx.pArea != nullptr)
        (void)deletePrefix(g_eng.pfx.pArea, wId);
}

void BoxFamHoldId(WORD wId)
{
    if (wId != 0 && g_eng.pfx.pArea != nullptr)
        (void)incrementPrefixCount(g_eng.pfx.pArea, wId);
}

// Writes the override section whose groups pfnGroups writes: u16 size, u16 sub-mask and the
// groups, or the single word 0 when no group bytes were written.
template <class F>
void BoxFamWriteSection(BOXWRITER& w, WORD wSubMask, F groups)
{
    // The size word is reserved first and the lengths of both lists are noted, so that a section
    // that turns out empty can be taken back.
    const size_t iSlot = w.SizeSlot();
    w.Word(wSubMask);
    const size_t cbBefore = w.bytes.size();
    const size_t cIdsBefore = w.ids.size();
    groups();
    // A sub-mask may name a group that writes nothing, such as a page group whose flags and change
    // mask are both 0. The sub-mask word is then cut off again, leaving only the reserved size
    // word, and the id list goes back to its old length so that later families do not take a stray
    // id.
    if (w.bytes.size() == cbBefore) {
        w.bytes.resize(iSlot + 2);
        w.ids.resize(cIdsBefore);
        return;
    }
    w.PatchSize(iSlot);
}

}  // namespace

// Cuts the next override section off r. False means the section was empty and the family keeps the
// values it has; on true the section starts at its sub-mask, which the caller reads.
bool BoxReadOverrideSection(BOXREADER& r, BOXREADER* pSection)
{
    const WORD cb = r.Word();
    // A sub-mask needs two bytes, so a size of 0 or 1 holds none. The stray byte is still skipped
    // to keep r at the next section.
    if (cb <= 1) {
        r.Skip(cb);
        return false;
    }
    *pSection = r.Sub(cb);
    return true;
}

// The size word does not count itself. Since r moves past the whole section, bytes a family does
// not read cannot shift the section after it.
BOXREADER BoxReadFullSection(BOXREADER& r)
{
    const WORD cb = r.Word();
    return r.Sub(cb);
}

// ---- Style reference ----

void BoxStyleRefReset(BOXSTYLEREF* pRec, const BOXSTYLEREF* pStyle)
{
    pRec->bFlags = 0;
    if (pStyle == nullptr) {
        BoxStyleSetName(pRec, 0, nullptr);
        return;
    }
    // Setting a name from the record's own buffer would replace the text while it is being read.
    if (pStyle == pRec)
        return;
    BoxStyleSetName(pRec, pStyle->cbName, pStyle->pwzName);
}

// The name length doubles as the type: above 0 it counts the bytes of the name, otherwise it is
// the predefined type negated and no name follows. A name of five characters has cbName 10 and
// section size 14; type 3 has cbName -3 and size 4.
void BoxStyleRefWriteFull(const BOXSTYLEREF& rec, BOXWRITER& w)
{
    const WORD cbName = rec.cbName > 0 ? WORD(rec.cbName) : 0;
    w.Word(WORD(4 + cbName));
    w.Byte(rec.bFlags);
    w.Byte(rec.bPredefined);
    // The negative length survives as its 16-bit pattern, -3 becoming 0xFFFD; the reader casts it
    // back to SHORT.
    w.Word(WORD(rec.cbName));
    const BYTE* pb = reinterpret_cast<const BYTE*>(rec.pwzName);
    for (WORD i = 0; i < cbName; ++i)
        w.Byte(pb[i]);
}

void BoxStyleRefReadFull(BOXSTYLEREF* pRec, BOXREADER& section)
{
    const BYTE bFlags = section.Byte();
    section.Byte();   // the predefined byte follows from the length
    const SHORT cbName = SHORT(section.Word());
    std::vector<BYTE> name;
    if (cbName > 0)
        name = section.Raw(size_t(cbName));
    // The first call gives the record a buffer of its own with the right length, and the stored
    // bytes are then copied into it unchanged. The local vector is gone after the return, so the
    // record must not point into it.
    BoxStyleSetName(pRec, cbName, reinterpret_cast<const WCHAR16*>(name.data()));
    if (cbName > 0)
        std::memcpy(pRec->pwzName, name.data(), name.size());
    pRec->bFlags = bFlags;
}

// Takes either a name or a predefined type number. Answers 0 when the record was set, and 1 with
// the record unchanged for a missing parameter, a null string or a number out of range.
int BoxStyleRefApply(BOXSTYLEREF* pRec, const CQMToken& tok)
{
    if (tok.HasParam(0) && tok.ParamIsString(0) && tok.ParamPointer(0) != nullptr) {
        const auto* pwz = static_cast<LPCWSTR16>(tok.ParamPointer(0));
        size_t cch = 0;
        // The limit keeps the byte length within a SHORT: 0x3FFF characters are 32766 bytes, and
        // one more would turn the length negative, which means a predefined type.
        while (pwz[cch] != 0 && cch < 0x3FFF)
            ++cch;
        BoxStyleSetName(pRec, SHORT(cch * 2), pwz);
        return 0;
    }
    if (tok.HasParam(0) && tok.IsParamIntType(0)) {
        const LONG lType = tok.ParamValue(0);
        if (lType >= 0 && lType <= kBoxTypeInlineEquation) {
            // Type 2 is stored as cbName -2 without a name.
            BoxStyleSetName(pRec, SHORT(-lType), nullptr);
            return 0;
        }
    }
    return 1;
}

// Answers with one cell, the type number or the style's name, the same two forms BoxStyleRefApply
// accepts. The caller owns the array; running out of memory is thrown.
TOKENPARAM* BoxStyleRefQuery(const BOXSTYLEREF& rec, int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    if (p == nullptr)
        throw CQuillmarkException(1);
    *pnCount = 1;
    if (rec.cbName <= 0) {
        (void)p[0].SetInteger(-rec.cbName, 0);
        return p;
    }
    // The stored length does not include a terminator, so the text is copied into a zeroed buffer
    // one character longer. A cbName of 10 gives six cells, the last one 0.
    std::vector<WCHAR16> wz(size_t(rec.cbName) / 2 + 1, 0);
    std::memcpy(wz.data(), rec.pwzName, size_t(rec.cbName / 2) * 2);
    if (p[0].SetString(wz.data(), 0) == 0) {
        // The array is not yet the caller's, so it has to be released before the throw.
        EngParamArrayFree(p);
        throw CQuillmarkException(1);
    }
    return p;
}

// ---- Counter ----

void BoxCounterReset(BOXCOUNTERATTR* pRec, const BOXSTYLEREF* pStyle)
{
    *pRec = BOXCOUNTERATTR{};
    const BYTE bType = BoxFamStyleType(pStyle);
    // Figure 1, table 2, text 3, user 4, both equation kinds 5; buttons, watermarks and named
    // styles are not numbered.
    BYTE bCounter = 0;
    switch (bType) {
    case kBoxTypeFigure: bCounter = 1; break;
    case kBoxTypeTable: bCounter = 2; break;
    case kBoxTypeText: bCounter = 3; break;
    case kBoxTypeUser: bCounter = 4; break;
    case kBoxTypeEquation:
    case kBoxTypeInlineEquation: bCounter = 5; break;
    default: return;
    }
    // The program's counters have one-character names, built by adding the number to a base
    // character; a table box looks up the base plus 2.
    const WCHAR16 wzName[2] = {WCHAR16(kEdtCounterProgramChar + bCounter), 0};
    COUNTERDEF def{};
    // The counter is created on first use. If that fails too, the record stays cleared and the box
    // is not numbered.
    WORD wId = EdtFindCounterByName(&def, wzName);
    if (wId == 0)
        wId = EdtCreateCounter(&def, wzName);
    if (wId == 0)
        return;
    pRec->wCounterId = wId;
    pRec->bPresence = kBoxCounterPresent;
    pRec->bChange = kBoxCounterPresent;
    // The record now holds a use of the counter. The sub-mask stays 0, so BoxCounterWriteOverride
    // writes none of this default, and BoxCounterAdjustCounts skips it when asked for held uses
    // only.
    BoxFamHoldId(wId);
}

void BoxCounterWriteOverride(const BOXCOUNTERATTR& rec, BOXWRITER& w)
{
    // The id is written only if the counter is both changed and present. Changed but not present
    // means the box wants no counter in spite of its style, and that needs no id.
    BoxFamWriteSection(w, rec.wSubMask, [&] {
        if ((rec.wSubMask & kBoxCounterGroupRef) == 0)
            return;
        w.Byte(rec.bChange);
        w.Byte(rec.bPresence);
        if ((rec.bChange & rec.bPresence & kBoxCounterPresent) != 0)
            w.Id(rec.wCounterId);
    });
}

// False means only that an id was due and the list had run out; the caller then drops the family's
// bit. A section that is empty or needs no id answers true.
bool BoxCounterReadOverride(BOXCOUNTERATTR* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return true;
    pRec->wSubMask = s.Word();
    if ((pRec->wSubMask & kBoxCounterGroupRef) == 0)
        return true;
    const BYTE bChange = s.Byte();
    const BYTE bPresence = s.Byte();
    pRec->bChange = bChange;
    // Only the bits in the change mask are taken from the section; the others keep the style's
    // value, which is why the style must be in the record beforehand.
    pRec->bPresence = BoxMergeMasked(pRec->bPresence, bChange, bPresence);
    if ((bChange & kBoxCounterPresent) == 0)
        return true;
    // The box switched its style's counter off, so the inherited id must not remain.
    if ((pRec->bPresence & kBoxCounterPresent) == 0) {
        pRec->wCounterId = 0;
        return true;
    }
    return ids.Take(&pRec->wCounterId);
}

// The section's size is 1 because the id goes to the packet's id list and not among the bytes.
void BoxCounterWriteFull(const BOXCOUNTERATTR& rec, BOXWRITER& w)
{
    w.Word(1);
    w.Byte(rec.bPresence);
    if ((rec.bPresence & kBoxCounterPresent) != 0)
        w.Id(rec.wCounterId);
}

void BoxCounterReadFull(BOXCOUNTERATTR* pRec, BOXREADER& section, BOXIDLIST& ids)
{
    *pRec = BOXCOUNTERATTR{};
    pRec->bPresence = section.Byte();
    // Without an id the presence bit is cleared, so a record never claims a counter that was not
    // delivered.
    if ((pRec->bPresence & kBoxCounterPresent) != 0 && !ids.Take(&pRec->wCounterId))
        pRec->bPresence = BYTE(pRec->bPresence & ~kBoxCounterPresent);
}

void BoxCounterOverlay(BOXCOUNTERATTR* pDst, const BOXCOUNTERATTR& src)
{
    if ((src.wSubMask & kBoxCounterGroupRef) != 0) {
        pDst->bChange = src.bChange;
        pDst->bPresence = BoxMergeMasked(pDst->bPresence, src.bChange, src.bPresence);
        // The change bit alone decides, so a counter the box switched off replaces the style's id
        // as well.
        if ((src.bChange & kBoxCounterPresent) != 0)
            pDst->wCounterId = src.wCounterId;
    }
    pDst->wSubMask = src.wSubMask;
}

// Gives the box the counter the token names and marks it as the box's own value. Uses are moved
// only when the counter really changes, the old one given back before the new one is held.
int BoxCounterApply(BOXCOUNTERATTR* pRec, const CQMToken& tok, BOOL fOpenedFromCode)
{
    const WORD wId = EdtFindOrCreateCounter(&tok);
    if (wId != pRec->wCounterId) {
        // A record opened from a code holds a use only for a counter the box set itself. If the id
        // came from the style, the use is the style's and giving it back here would take it from
        // the style.
        const bool fHeld = (pRec->wSubMask & kBoxCounterGroupRef) != 0 &&
                           (pRec->bChange & pRec->bPresence & kBoxCounterPresent) != 0;
        if (!fOpenedFromCode || fHeld)
            BoxFamReleaseId(pRec->wCounterId);
        pRec->wCounterId = wId;
        BoxFamHoldId(wId);
    }
    pRec->bPresence |= kBoxCounterPresent;
    pRec->bChange |= kBoxCounterPresent;
    pRec->wSubMask |= kBoxCounterGroupRef;
    return 0;
}

// Raises or lowers the use of the record's counter in one of two ways. With fHeldOnly it must be
// the box's own value, so sub-mask, change and presence bits all have to be set; otherwise
// presence is enough. A counter inherited from the style is thus counted only in the second way.
int BoxCounterAdjustCounts(const BOXCOUNTERATTR& rec, BOOL fRaise, BOOL fHeldOnly)
{
    const BYTE bBits = fHeldOnly ? BYTE(rec.bChange & rec.bPresence) : rec.bPresence;
    const bool fHeld = !fHeldOnly || (rec.wSubMask & kBoxCounterGroupRef) != 0;
    if (!fHeld || (bBits & kBoxCounterPresent) == 0)
        return 0;
    return BoxCountPacketUse(rec.wCounterId, fRaise);
}

TOKENPARAM* BoxCounterQuery(const BOXCOUNTERATTR& rec, int* pnCount)
{
    *pnCount = 0;
    if ((rec.bPresence & kBoxCounterPresent) != 0 && rec.wCounterId != 0) {
        // If no name can be had for the counter, the query falls through to the integer 0, the
        // same answer as for a box without one.
        TOKENPARAM* p = EdtCounterNameCell(rec.wCounterId);
        if (p != nullptr) {
            *pnCount = 1;
            return p;
        }
    }
    TOKENPARAM* p = EngParamArrayAlloc(1);
    if (p == nullptr)
        throw CQuillmarkException(1);
    (void)p[0].SetInteger(0, 0);
    *pnCount = 1;
    return p;
}

// ---- Position ----

void BoxPositionReset(BOXPOSITIONATTR* pRec, const BOXSTYLEREF* pStyle)
{
    *pRec = BOXPOSITIONATTR{};
    // These values hold for figure, text, user and named styles; the cases below change only what
    // differs. The flag bytes combine fields from position.h: 5 is align-to 1 plus position 1 in
    // bits 2 and 3.
    pRec->bAnchor = kBoxAnchorParagraph;
    pRec->bHorzFlags = 5;      // margins, right
    pRec->bLeftColumn = 1;
    pRec->bRightColumn = 2;
    pRec->bVertFlags = 1;      // aligned, top
    pRec->bWidthFlags = 0;
    pRec->wWidth = 3900;
    pRec->bHeightFlags = 1;    // from the content
    pRec->wHeight = 3900;
    switch (BoxFamStyleType(pStyle)) {
    case kBoxTypeTable:
        pRec->bAnchor = kBoxAnchorPage;
        break;
    case kBoxTypeEquation:
        pRec->bHorzFlags = 13;   // margins, full
        break;
    case kBoxTypeButton:
        pRec->bAnchor = kBoxAnchorChar;
        // 13 is bit 0 (aligned) plus alignment 3 in the bits from 2 up: 1 + 3 * 4.
        pRec->bVertFlags = 13;
        pRec->wWidth = 1200;
        pRec->wHeight = 600;
        break;
    case kBoxTypeWatermark:
        pRec->bAnchor = kBoxAnchorPage;
        pRec->bHorzFlags = 13;
        pRec->bVertFlags = 13;
        break;
    case kBoxTypeInlineEquation:
        pRec->bAnchor = kBoxAnchorChar;
        pRec->bHorzFlags = 9;    // margins, centre
        pRec->bVertFlags = 13;
        // The width comes from the content here, as the height already does by default, so an
        // inline equation takes the size of its formula.
        pRec->bWidthFlags = 1;
        pRec->wWidth = 1200;
        pRec->wHeight = 300;
        break;
    default:
        break;
    }
}

void BoxPositionWriteOverride(const BOXPOSITIONATTR& rec, BOXWRITER& w)
{
    const WORD m = rec.wSubMask;
    // The groups follow one another without markers, and the reader finds them by the sub-mask
    // alone, so order and sizes are fixed. A box that sets only its width writes size 5: two bytes
    // of sub-mask, the flags and the width word.
    BoxFamWriteSection(w, m, [&] {
        if ((m & kBoxPosGroupLead) != 0) {
            w.Byte(rec.bLeadChange);
            w.Byte(rec.bLead);
        }
        if ((m & kBoxPosGroupAnchor) != 0) {
            w.Byte(rec.bAnchorChange);
            w.Byte(rec.bAnchor);
        }
        if ((m & kBoxPosGroupHorz) != 0) {
            w.Byte(rec.bHorzFlags);
            w.Word(rec.wHorzOffset);
            w.Byte(rec.bLeftColumn);
            w.Byte(rec.bRightColumn);
        }
        if ((m & kBoxPosGroupVert) != 0) {
            w.Byte(rec.bVertFlags);
            w.Word(rec.wVertOffset);
        }
        if ((m & kBoxPosGroupWidth) != 0) {
            w.Byte(rec.bWidthFlags);
            w.Word(rec.wWidth);
        }
        if ((m & kBoxPosGroupHeight) != 0) {
            w.Byte(rec.bHeightFlags);
            w.Word(rec.wHeight);
        }
        // The page group is left out when there is nothing in it, though its bit stays in the
        // sub-mask. That works only because it is the last group: the reader notices that the
        // section has ended.
        if ((m & kBoxPosGroupPage) != 0 && (rec.bPageFlags != 0 || rec.bPageFlagsChange != 0)) {
            w.Byte(rec.bPageFlags);
            w.Word(rec.wStackOrder);
            w.Byte(rec.bPageFlagsChange);
        }
    });
}

void BoxPositionReadOverride(BOXPOSITIONATTR* pRec, BOXREADER& r)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return;
    const WORD m = s.Word();
    pRec->wSubMask = m;
    if ((m & kBoxPosGroupLead) != 0) {
        // The change mask is stored in a statement of its own. Reading both bytes as arguments of
        // one call would leave open which of them is read first.
        pRec->bLeadChange = s.Byte();
        pRec->bLead = BoxMergeMasked(pRec->bLead, pRec->bLeadChange, s.Byte());
    }
    if ((m & kBoxPosGroupAnchor) != 0) {
        pRec->bAnchorChange = s.Byte();
        pRec->bAnchor = BoxMergeMasked(pRec->bAnchor, pRec->bAnchorChange, s.Byte());
    }
    if ((m & kBoxPosGroupHorz) != 0) {
        // This group and those for vertical place, width and height have no change mask, so they
        // replace the style's values as a whole.
        pRec->bHorzFlags = s.Byte();
        pRec->wHorzOffset = s.Word();
        pRec->bLeftColumn = s.Byte();
        pRec->bRightColumn = s.Byte();
    }
    if ((m & kBoxPosGroupVert) != 0) {
        pRec->bVertFlags = s.Byte();
        pRec->wVertOffset = s.Word();
    }
    if ((m & kBoxPosGroupWidth) != 0) {
        pRec->bWidthFlags = s.Byte();
        pRec->wWidth = s.Word();
    }
    if ((m & kBoxPosGroupHeight) != 0) {
        pRec->bHeightFlags = s.Byte();
        pRec->wHeight = s.Word();
    }
    if ((m & kBoxPosGroupPage) == 0)
        return;
    // The page group is written only when it holds something; a section that ends before it
    // does not set it. Its first byte is both the flags and their change mask unless a fourth
    // byte follows with the mask.
    if (s.Left() < 3) {
        pRec->wSubMask = WORD(pRec->wSubMask & ~kBoxPosGroupPage);
        return;
    }
    const BYTE bFlags = s.Byte();
    pRec->wStackOrder = s.Word();
    // In the three-byte form the flags serve as their own mask, so it can switch flags on but not
    // off. Flags 0x02 alone change only bit 0x02; with a mask byte 0x03 after the order, bit 0x01
    // is cleared as well.
    BYTE bChange = bFlags;
    if (s.Left() >= 1)
        bChange = s.Byte();
    pRec->bPageFlagsChange = bChange;
    pRec->bPageFlags = BoxMergeMasked(pRec->bPageFlags, bChange, bFlags);
}

void BoxPositionWriteFull(const BOXPOSITIONATTR& rec, BOXWRITER& w)
{
    // The constant has to match the bytes written below, 18 in all, since the reader steps over
    // the section by this size. The change masks of lead and anchor and the stacking order are not
    // part of the full form.
    w.Word(kBoxPositionFullBytes);
    w.Byte(rec.bLead);
    w.Byte(rec.bAnchor);
    w.Byte(rec.bHorzFlags);
    w.Word(rec.wHorzOffset);
    w.Byte(rec.bLeftColumn);
    w.Byte(rec.bRightColumn);
    w.Byte(rec.bVertFlags);
    w.Word(rec.wVertOffset);
    w.Byte(rec.bWidthFlags);
    w.Word(rec.wWidth);
    w.Byte(rec.bHeightFlags);
    w.Word(rec.wHeight);
    // The mask comes before the flags here, while the override form has the flags first and the
    // mask last.
    w.Byte(rec.bPageFlagsChange);
    w.Byte(rec.bPageFlags);
}

void BoxPositionReadFull(BOXPOSITIONATTR* pRec, BOXREADER& section)
{
    // Measured before the first read, because each read shortens what is left.
    const bool fOld = section.Left() <= kBoxPositionOldFullBytes;
    pRec->bLead = section.Byte();
    pRec->bAnchor = section.Byte();
    pRec->bHorzFlags = section.Byte();
    pRec->wHorzOffset = section.Word();
    pRec->bLeftColumn = section.Byte();
    pRec->bRightColumn = section.Byte();
    pRec->bVertFlags = section.Byte();
    pRec->wVertOffset = section.Word();
    pRec->bWidthFlags = section.Byte();
    pRec->wWidth = section.Word();
    pRec->bHeightFlags = section.Byte();
    pRec->wHeight = section.Word();
    if (fOld) {
        // Older data ends before the page flags: nothing of it counts as set by the box.
        pRec->wSubMask = 0;
        pRec->bLeadChange = 0;
        pRec->bAnchorChange = 0;
        return;
    }
    pRec->bPageFlagsChange = section.Byte();
    pRec->bPageFlags = section.Byte();
}

// Lead, anchor and page flags are merged bit by bit through their change masks; the other groups
// are copied whole. A group missing from the source's sub-mask keeps the style's values.
void BoxPositionOverlay(BOXPOSITIONATTR* pDst, const BOXPOSITIONATTR& src)
{
    const WORD m = src.wSubMask;
    if ((m & kBoxPosGroupLead) != 0) {
        pDst->bLeadChange = src.bLeadChange;
        pDst->bLead = BoxMergeMasked(pDst->bLead, src.bLeadChange, src.bLead);
    }
    if ((m & kBoxPosGroupAnchor) != 0) {
        pDst->bAnchorChange = src.bAnchorChange;
        pDst->bAnchor = BoxMergeMasked(pDst->bAnchor, src.bAnchorChange, src.bAnchor);
    }
    if ((m & kBoxPosGroupHorz) != 0) {
        pDst->bHorzFlags = src.bHorzFlags;
        pDst->wHorzOffset = src.wHorzOffset;
        pDst->bLeftColumn = src.bLeftColumn;
        pDst->bRightColumn = src.bRightColumn;
    }
    if ((m & kBoxPosGroupVert) != 0) {
        pDst->bVertFlags = src.bVertFlags;
        pDst->wVertOffset = src.wVertOffset;
    }
    if ((m & kBoxPosGroupWidth) != 0) {
        pDst->bWidthFlags = src.bWidthFlags;
        pDst->wWidth = src.wWidth;
    }
    if ((m & kBoxPosGroupHeight) != 0) {
        pDst->bHeightFlags = src.bHeightFlags;
        pDst->wHeight = src.wHeight;
    }
    if ((m & kBoxPosGroupPage) != 0) {
        pDst->bPageFlagsChange = src.bPageFlagsChange;
        pDst->bPageFlags = BoxMergeMasked(pDst->bPageFlags, src.bPageFlagsChange, src.bPageFlags);
        pDst->wStackOrder = src.wStackOrder;
    }
    // The sub-mask is replaced even if it is 0, so it describes the source's overrides alone.
    pDst->wSubMask = m;
}

// ---- Text flow ----

void BoxWrapReset(BOXWRAPATTR* pRec, const BOXSTYLEREF* pStyle)
{
    *pRec = BOXWRAPATTR{};
    // Only tables and watermarks get a wrap of their own; the other types keep the zeroed record.
    const BYTE bType = BoxFamStyleType(pStyle);
    if (bType == kBoxTypeTable)
        pRec->bWrap = kBoxWrapBoth;
    else if (bType == kBoxTypeWatermark)
        pRec->bWrap = kBoxWrapNone;
}

void BoxWrapWriteOverride(const BOXWRAPATTR& rec, BOXWRITER& w)
{
    // Each group is a pair of bytes, change mask first, so a box can override the side of the wrap
    // and leave its style's shape alone.
    BoxFamWriteSection(w, rec.wSubMask, [&] {
        if ((rec.wSubMask & kBoxWrapGroupA) != 0) {
            w.Byte(rec.bChangeA);
            w.Byte(rec.bValuesA);
        }
        if ((rec.wSubMask & kBoxWrapGroupWrap) != 0) {
            w.Byte(rec.bChangeB);
            w.Byte(rec.bWrap);
        }
    });
}

void BoxWrapReadOverride(BOXWRAPATTR* pRec, BOXREADER& r)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return;
    pRec->wSubMask = s.Word();
    if ((pRec->wSubMask & kBoxWrapGroupA) != 0) {
        pRec->bChangeA = s.Byte();
        // Bits outside the change mask keep what the style put there.
        pRec->bValuesA = BoxMergeMasked(pRec->bValuesA, pRec->bChangeA, s.Byte());
    }
    if ((pRec->wSubMask & kBoxWrapGroupWrap) != 0) {
        pRec->bChangeB = s.Byte();
        pRec->bWrap = BoxMergeMasked(pRec->bWrap, pRec->bChangeB, s.Byte());
    }
}

void BoxWrapWriteFull(const BOXWRAPATTR& rec, BOXWRITER& w)
{
    // The full form carries values only. The change masks and the sub-mask are cleared again by
    // the reader, as a style overrides nothing.
    w.Word(2);
    w.Byte(rec.bValuesA);
    w.Byte(rec.bWrap);
}

void BoxWrapReadFull(BOXWRAPATTR* pRec, BOXREADER& section)
{
    *pRec = BOXWRAPATTR{};
    pRec->bValuesA = section.Byte();
    pRec->bWrap = section.Byte();
}

void BoxWrapOverlay(BOXWRAPATTR* pDst, const BOXWRAPATTR& src)
{
    if ((src.wSubMask & kBoxWrapGroupA) != 0) {
        pDst->bChangeA = src.bChangeA;
        pDst->bValuesA = BoxMergeMasked(pDst->bValuesA, src.bChangeA, src.bValuesA);
    }
    if ((src.wSubMask & kBoxWrapGroupWrap) != 0) {
        pDst->bChangeB = src.bChangeB;
        pDst->bWrap = BoxMergeMasked(pDst->bWrap, src.bChangeB, src.bWrap);
    }
    pDst->wSubMask = src.wSubMask;
}

// Turns a command's value into the low nibble of the wrap byte. Values not listed give no
// wrapping; that includes 14 and 15, whose layer BoxWrapApply sets separately, and the -1 it
// passes for a missing parameter.
BYTE BoxTextFlowSide(LONG lWrap)
{
    switch (lWrap) {
    case 0: return kBoxWrapLargest;
    case 1: return kBoxWrapLeft;
    case 2: return kBoxWrapRight;
    case 3: return kBoxWrapNeither;
    case 8: return kBoxWrapBoth;
    case 9: return kBoxWrapColumnar;
    default: return kBoxWrapNone;
    }
}


// The wrap byte has two halves set by different commands: the low nibble says where text flows,
// the high one whether it follows a square or the contour. Each command changes its own half and
// marks only that half as changed. Values are not checked here; BoxWrapValid does that.
int BoxWrapApply(BOXWRAPATTR* pRec, const CQMToken& tok)
{
    switch (tok.m_wNumber) {
    case kCmdBoxTextFlow: {
        const LONG lWrap = tok.HasParam(0) ? tok.ParamValue(0) : -1;
        pRec->bChangeB |= 0x0F;
        pRec->wSubMask |= kBoxWrapGroupWrap;
        pRec->bWrap = BYTE((pRec->bWrap & 0xF0) | BoxTextFlowSide(lWrap));
        if (lWrap == 14 || lWrap == 15) {
            // Values 14 and 15 mean no wrapping plus a layer, and the layer belongs to the
            // position family. A second command is therefore run, with 0 for behind the text (14)
            // and 1 for in front of it (15).
            CQMToken layer(kBoxCmd03F1);
            if (layer.SetParamCount(1) != 0 && layer.SetParamInteger(0, lWrap == 14 ? 0 : 1) != 0)
                (void)BoxExecuteCommand(&layer);
        }
        return 0;
    }
    case kCmdBoxTextFlowSquare:
    case kCmdBoxTextFlowContour:
        pRec->bChangeB |= 0xF0;
        pRec->wSubMask |= kBoxWrapGroupWrap;
        // A wrap byte of 0x02 becomes 0x12 for the contour and goes back to 0x02 for square.
        pRec->bWrap = BYTE((pRec->bWrap & 0x0F) | (tok.m_wNumber == kCmdBoxTextFlowContour ? 0x10 : 0));
        return 0;
    default:
        return 0;
    }
}

// Answers 0 for a valid command and 1 for a refused one. Text flow needs a parameter out of 0 to
// 3, 8, 9, 14 and 15; the two shape commands take any form.
int BoxWrapValid(const CQMToken& tok)
{
    switch (tok.m_wNumber) {
    case kCmdBoxTextFlow: {
        if (!tok.HasParam(0))
            return 1;
        const LONG l = tok.ParamValue(0);
        return (l >= 0 && l <= 3) || l == 8 || l == 9 || l == 14 || l == 15 ? 0 : 1;
    }
    case kCmdBoxTextFlowSquare:
    case kCmdBoxTextFlowContour:
        return 0;
    default:
        return 1;
    }
}

TOKENPARAM* BoxWrapQuery(const BOXWRAPATTR& rec, WORD wNumber, int* pnCount)
{
    *pnCount = 0;
    LONG lAnswer = 0;
    if (wNumber == kCmdEnvBoxWrappingType) {
        // The high nibble alone decides: 4 stands for square and 5 for contour.
        lAnswer = (rec.bWrap & 0xF0) == 0 ? 4 : 5;
    } else if (wNumber == kCmdEnvBoxWrapping) {
        switch (rec.bWrap & 0x0F) {
        case kBoxWrapLargest:
        case kBoxWrapLeft:
        case kBoxWrapRight:
        case kBoxWrapNeither: lAnswer = rec.bWrap & 0x0F; break;
        case kBoxWrapColumnar: lAnswer = 9; break;
        case kBoxWrapBoth: lAnswer = 8; break;
        default: {
            // No wrapping: in front of the text (15) or behind it (14), as the layer command
            // that Wrap 14 and 15 run left the box.
            lAnswer = 15;
            int nLayer = 0;
            // The layer is asked for through the position query, whose array has to be freed here.
            // If it gives no cells the answer stays 15.
            if (TOKENPARAM* pLayer = EdtBoxPositionQuery(kEdtQryBoxNotUpperLayer, nullptr, 0, &nLayer); pLayer != nullptr) {
                if (nLayer > 0 && pLayer[0].GetValue() == 0)
                    lAnswer = 14;
                EngParamArrayFree(pLayer);
            }
            break;
        }
        }
    } else {
        // A query number of another family gets null and a count of 0, not an exception.
        return nullptr;
    }
    TOKENPARAM* p = EngParamCellInt(lAnswer, pnCount);
    if (p == nullptr)
        throw CQuillmarkException(1);
    return p;
}

// ---- Hyperlink ----

void BoxHyperlinkReset(BOXHYPERLINKATTR* pRec)
{
    *pRec = BOXHYPERLINKATTR{};
}

void BoxHyperlinkWriteOverride(const BOXHYPERLINKATTR& rec, BOXWRITER& w)
{
    // The targets' ids follow in bit order, each only if changed and present. With change 7 and
    // presence 5 the list gets targets 0 and 2, and target 1 is recorded as removed. The action
    // byte is a group of its own without a mask.
    BoxFamWriteSection(w, rec.wSubMask, [&] {
        if ((rec.wSubMask & kBoxLinkGroupTargets) != 0) {
            w.Byte(rec.bChange);
            w.Byte(rec.bPresence);
            for (int i = 0; i < 3; ++i) {
                if ((rec.bChange & rec.bPresence & (1u << i)) != 0)
                    w.Id(rec.awTargets[i]);
            }
        }
        if ((rec.wSubMask & kBoxLinkGroupAction) != 0)
            w.Byte(rec.bAction);
    });
}

// A missing id does not end the read: the remaining targets and the action byte are still read,
// and false at the end makes the caller drop the family's bit.
bool BoxHyperlinkReadOverride(BOXHYPERLINKATTR* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return true;
    bool fAll = true;
    pRec->wSubMask = s.Word();
    if ((pRec->wSubMask & kBoxLinkGroupTargets) != 0) {
        pRec->bChange = s.Byte();
        pRec->bPresence = BoxMergeMasked(pRec->bPresence, pRec->bChange, s.Byte());
        for (int i = 0; i < 3; ++i) {
            pRec->awTargets[i] = 0;
            if ((pRec->bChange & pRec->bPresence & (1u << i)) != 0 && !ids.Take(&pRec->awTargets[i]))
                fAll = false;
        }
    }
    if ((pRec->wSubMask & kBoxLinkGroupAction) != 0)
        pRec->bAction = s.Byte();
    return fAll;
}

void BoxHyperlinkWriteFull(const BOXHYPERLINKATTR& rec, BOXWRITER& w)
{
    // The size covers the two bytes only, as the ids go to the separate list.
    w.Word(2);
    w.Byte(rec.bPresence);
    w.Byte(rec.bAction);
    for (int i = 0; i < 3; ++i) {
        if ((rec.bPresence & (1u << i)) != 0)
            w.Id(rec.awTargets[i]);
    }
}

void BoxHyperlinkReadFull(BOXHYPERLINKATTR* pRec, BOXREADER& section, BOXIDLIST& ids)
{
    *pRec = BOXHYPERLINKATTR{};
    pRec->bPresence = section.Byte();
    pRec->bAction = section.Byte();
    for (int i = 0; i < 3; ++i) {
        // A target whose id is missing loses its presence bit. Presence 7 with only two ids left
        // ends as 3.
        if ((pRec->bPresence & (1u << i)) != 0 && !ids.Take(&pRec->awTargets[i]))
            pRec->bPresence = BYTE(pRec->bPresence & ~(1u << i));
    }
}

void BoxHyperlinkOverlay(BOXHYPERLINKATTR* pDst, const BOXHYPERLINKATTR& src)
{
    if ((src.wSubMask & kBoxLinkGroupTargets) != 0) {
        pDst->bChange = src.bChange;
        pDst->bPresence = BoxMergeMasked(pDst->bPresence, src.bChange, src.bPresence);
        for (int i = 0; i < 3; ++i) {
            // The change bit decides and not the presence bit, so a target the box removed also
            // overwrites the style's id.
            if ((src.bChange & (1u << i)) != 0)
                pDst->awTargets[i] = src.awTargets[i];
        }
    }
    if ((src.wSubMask & kBoxLinkGroupAction) != 0)
        pDst->bAction = src.bAction;
    pDst->wSubMask = src.wSubMask;
}

// Stores a link as the box's own. The old targets' uses are given back here, but none is raised
// for the new ids, so the caller must hand them over with their uses already counted.
void BoxHyperlinkSet(BOXHYPERLINKATTR* pRec, const BOXHYPLINK& link)
{
    pRec->bAction = link.bAction;
    // This order fixes which bit of the masks belongs to which target: file 0, bookmark 1, extra
    // 2. BoxHyperlinkGet unpacks them the same way.
    const WORD awNew[3] = {link.wFile, link.wBookmark, link.wExtra};
    for (int i = 0; i < 3; ++i) {
        const BYTE bBit = BYTE(1u << i);
        // An unchanged id keeps its use; giving it back could remove the packet the record goes on
        // naming.
        if (pRec->awTargets[i] != 0 && pRec->awTargets[i] != awNew[i])
            BoxFamReleaseId(pRec->awTargets[i]);
        pRec->awTargets[i] = awNew[i];
        if (awNew[i] != 0) {
            pRec->bPresence |= bBit;
            pRec->bChange |= bBit;
        } else {
            pRec->bPresence = BYTE(pRec->bPresence & ~bBit);
            pRec->bChange = BYTE(pRec->bChange & ~bBit);
        }
    }
    pRec->wSubMask |= kBoxLinkGroupTargets | kBoxLinkGroupAction;
}

WORD BoxHyperlinkGet(const BOXHYPERLINKATTR& rec, BOXHYPLINK* pLink)
{
    pLink->bAction = rec.bAction;
    WORD aw[3] = {};
    // A target whose presence bit is clear is reported as 0, whatever id is still in the record.
    for (int i = 0; i < 3; ++i)
        aw[i] = (rec.bPresence & (1u << i)) != 0 ? rec.awTargets[i] : 0;
    pLink->wFile = aw[0];
    pLink->wBookmark = aw[1];
    pLink->wExtra = aw[2];
    return aw[2];
}

// An action of 0 means no link, even if targets are stored. Otherwise one target that is present
// with an id other than 0 is enough.
BOOL BoxHyperlinkHasTarget(const BOXHYPERLINKATTR& rec)
{
    if (rec.bAction == 0)
        return FALSE;
    for (int i = 0; i < 3; ++i) {
        if ((rec.bPresence & (1u << i)) != 0 && rec.awTargets[i] != 0)
            return TRUE;
    }
    return FALSE;
}

// The return value says only whether there is a current box; whether it has a link is in *pbLink,
// which is FALSE when there is no box.
BOOL BoxEditedGraphicsLink(BOOL* pbLink)
{
    const BOXINST* pBox = BoxCurrentInstance();
    *pbLink = FALSE;
    if (pBox == nullptr)
        return FALSE;
    *pbLink = BoxHyperlinkHasTarget(pBox->working.hyperlink);
    return TRUE;
}

BOOL BoxCodeHasLinkTarget(WORD wCode)
{
    // The low byte of the code is its group and the high byte its kind; kinds above kBoxAnchorChar
    // are not looked at, so no attributes are loaded for them.
    if (BYTE(wCode) != kBoxCodeGroup || (wCode >> 8) > kBoxAnchorChar)
        return FALSE;
    BOXATTRS attrs{};
    // The link is looked at only if loading answered 0. The result is kept in fLink because the
    // attributes are freed before the return, on success and failure alike.
    const BOOL fLink = BoxLoadAttrsAtCursor(&attrs) == 0 && BoxHyperlinkHasTarget(attrs.hyperlink);
    BoxFreeAttrs(&attrs);
    return fLink;
}
