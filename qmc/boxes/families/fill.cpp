// fill.cpp: the fill family of a box's attributes: the fill style a box names and the colours,
// pattern or gradient it sets over that style's values; its defaults, commands, checks, queries,
// stored forms and overlay.
#include "boxes/families/families.h"

#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"

#include <cstring>

namespace {

// The predefined fill style a new button box starts with (light grey).
constexpr SHORT kButtonFill = -10;

// The parts of a fill override form after its id, told apart by their size: 8 colour bytes, a
// kind byte with its 2 or 11 bytes, or both.
constexpr UINT kColourBytes = 8;
constexpr UINT kPatternBytes = 1 + kFillKindDataPattern;
constexpr UINT kGradientBytes = 1 + kFillKindDataGradient;

// The change bits of the fill edit that an override form's part of cb bytes sets; 0 for a size
// that fits none of them.
BYTE PartsOfSize(UINT cb)
{
    if (cb == kColourBytes)
        return kFillChangeColours;
    if (cb == kPatternBytes || cb == kGradientBytes)
        return kFillChangeKind;
    if (cb == kColourBytes + kPatternBytes || cb == kColourBytes + kGradientBytes)
        return kFillChangeColours | kFillChangeKind;
    return 0;
}

void FreeValues(FILLEDIT* pEdit)
{
    BoxFreeFillStyle(pEdit->pStyle);
    pEdit->pStyle = nullptr;
    pEdit->bChange = 0;
}

// The fill edit's record, made from the defaults when the edit has none. Throws 1 when the heap
// is exhausted.
FILLSTYLE& ValuesOf(FILLEDIT* pEdit)
{
    if (pEdit->pStyle != nullptr)
        return *pEdit->pStyle;
    pEdit->pStyle = BoxNewFillStyle();
    if (pEdit->pStyle == nullptr)
        throw CQuillmarkException(1);
    BoxFillStyleDefaults(pEdit->pStyle, ENGCOUNTEDTEXT{kFillStyleNone, nullptr});
    return *pEdit->pStyle;
}

// Loads the fill style wId into the fill values (the box's own values go); none for id 0.
void LoadValues(BOXFILLATTR* pRec, WORD wId)
{
    FreeValues(&pRec->edit);
    pRec->edit.wStyleId = wId;
    if (wId != 0)
        (void)BoxLoadFillStyle(&pRec->edit, wId);
}

}  // namespace

// Reads a fill override form (u16 size, u16 id, the parts) and lays its parts over the values.
// The id in the bytes is not a reference (the family's child id is): it is passed over. A part
// of a size that fits nothing changes nothing.
void BoxFillReadOverrideForm(FILLEDIT* pEdit, BOXREADER& r)
{
    const WORD cb = r.Word();
    BOXREADER form = r.Sub(cb);
    if (cb < 2)
        return;
    (void)form.Word();
    const std::vector<BYTE> parts = form.Raw(form.Left());
    const BYTE bParts = PartsOfSize(UINT(parts.size()));
    if (bParts == 0)
        return;
    if (!BoxFillApplyOverride(&ValuesOf(pEdit), parts.data(), UINT(parts.size())))
        return;
    pEdit->bChange |= bParts;
}

void BoxFillWriteOverrideForm(const FILLEDIT& edit, WORD wStyleId, BOXWRITER& w)
{
    FILLEDIT one = edit;
    one.wStyleId = wStyleId;
    std::vector<BYTE> form(BoxFillOverrideSize(&one));
    (void)BoxFillOverrideWrite(form.data(), &one);
    w.Raw(form);
}


BOXFILLATTR::BOXFILLATTR(const BOXFILLATTR& src)
    : wSubMask(src.wSubMask), bChange(src.bChange), bPresence(src.bPresence), wStyleId(src.wStyleId), edit(src.edit)
{
    edit.pStyle = nullptr;
    if (src.edit.pStyle == nullptr)
        return;
    edit.pStyle = BoxCopyFillStyle(*src.edit.pStyle);
    if (edit.pStyle == nullptr)
        throw CQuillmarkException(1);
}

BOXFILLATTR& BOXFILLATTR::operator=(const BOXFILLATTR& src)
{
    if (this == &src)
        return *this;
    BOXFILLATTR copy(src);
    std::swap(wSubMask, copy.wSubMask);
    std::swap(bChange, copy.bChange);
    std::swap(bPresence, copy.bPresence);
    std::swap(wStyleId, copy.wStyleId);
    std::swap(edit, copy.edit);
    return *this;
}

BOXFILLATTR::~BOXFILLATTR()
{
    BoxFreeFillStyle(edit.pStyle);
}

void BoxFillReset(BOXFILLATTR* pRec, const BOXSTYLEREF* pStyle)
{
    *pRec = BOXFILLATTR{};
    if (pStyle == nullptr || BoxStyleType(*pStyle) != kBoxTypeButton)
        return;
    const WORD wId = BoxResolveFillStyle(kButtonFill, nullptr, TRUE);
    if (wId == 0)
        return;
    pRec->wStyleId = wId;
    pRec->bPresence = kBoxFillHasStyle;
    LoadValues(pRec, wId);
    (void)BoxCountPacketUse(wId, TRUE);
}

void BoxFillWriteOverride(const BOXFILLATTR& rec, BOXWRITER& w)
{
    const WORD wGroups = WORD(rec.wSubMask & (kBoxFillGroupStyle | kBoxFillGroupValues));
    if (wGroups == 0) {
        w.Word(0);
        return;
    }
    const size_t iSlot = w.SizeSlot();
    w.Word(wGroups);
    if ((wGroups & kBoxFillGroupStyle) != 0) {
        w.Byte(rec.bChange);
        w.Byte(rec.bPresence);
        if ((rec.bChange & rec.bPresence & kBoxFillHasStyle) != 0)
            w.Id(rec.wStyleId);
    }
    if ((wGroups & kBoxFillGroupValues) != 0)
        BoxFillWriteOverrideForm(rec.edit, rec.wStyleId, w);
    w.PatchSize(iSlot);
}

bool BoxFillReadOverride(BOXFILLATTR* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return true;
    const WORD wGroups = s.Word();
    pRec->wSubMask |= WORD(wGroups & (kBoxFillGroupStyle | kBoxFillGroupValues));
    if ((wGroups & kBoxFillGroupStyle) != 0) {
        const BYTE bChange = s.Byte();
        const BYTE bPresence = s.Byte();
        pRec->bPresence = BoxMergeMasked(pRec->bPresence, bChange, bPresence);
        pRec->bChange = bChange;
        if ((bChange & kBoxFillHasStyle) != 0) {
            WORD wId = 0;
            if ((pRec->bPresence & kBoxFillHasStyle) != 0 && !ids.Take(&wId))
                return false;
            pRec->wStyleId = wId;
            LoadValues(pRec, wId);
        }
    }
    if ((wGroups & kBoxFillGroupValues) != 0)
        BoxFillReadOverrideForm(&pRec->edit, s);
    return true;
}

void BoxFillWriteFull(const BOXFILLATTR& rec, BOXWRITER& w)
{
    const size_t iSlot = w.SizeSlot();
    const BYTE bPresence = BYTE(rec.bPresence & kBoxFillHasStyle);
    w.Byte(bPresence);
    BoxFillWriteOverrideForm(rec.edit, rec.wStyleId, w);
    if (bPresence != 0)
        w.Id(rec.wStyleId);
    w.PatchSize(iSlot);
}

void BoxFillReadFull(BOXFILLATTR* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s = BoxReadFullSection(r);
    *pRec = BOXFILLATTR{};
    if (s.Left() == 0)
        return;   // an empty section: no fill style
    pRec->bPresence = BYTE(s.Byte() & kBoxFillHasStyle);
    WORD wId = 0;
    if (pRec->bPresence != 0)
        (void)ids.Take(&wId);   // a missing id reads as none
    if (wId == 0)
        pRec->bPresence = 0;
    pRec->wStyleId = wId;
    LoadValues(pRec, wId);
    BoxFillReadOverrideForm(&pRec->edit, s);
}

void BoxFillOverlay(BOXFILLATTR* pDst, const BOXFILLATTR& src)
{
    pDst->wSubMask = src.wSubMask;
    if ((src.wSubMask & kBoxFillGroupStyle) != 0) {
        pDst->wStyleId = src.wStyleId;
        pDst->bPresence = BoxMergeMasked(pDst->bPresence, src.bChange, src.bPresence);
        pDst->bChange = src.bChange;
        FreeValues(&pDst->edit);
        pDst->edit = src.edit;
        pDst->edit.pStyle = nullptr;
        if (src.edit.pStyle != nullptr) {
            pDst->edit.pStyle = BoxCopyFillStyle(*src.edit.pStyle);
            if (pDst->edit.pStyle == nullptr)
                throw CQuillmarkException(1);
        }
        return;
    }
    if ((src.wSubMask & kBoxFillGroupValues) == 0)
        return;
    FILLSTYLE& d = ValuesOf(&pDst->edit);
    pDst->edit.bChange = src.edit.bChange;
    if (src.edit.pStyle == nullptr)
        return;
    const FILLSTYLE& f = *src.edit.pStyle;
    if ((src.edit.bChange & kFillChangeColours) != 0) {
        std::memcpy(d.abFore, f.abFore, sizeof d.abFore);
        std::memcpy(d.abBack, f.abBack, sizeof d.abBack);
    }
    // The box's own pattern or gradient goes with it as its colours do.
    if ((src.edit.bChange & kFillChangeKind) != 0) {
        d.bKind = f.bKind;
        d.wFillDataLength = f.wFillDataLength;
        d.wKindDataLength = f.wKindDataLength;
        d.bSetOrType = f.bSetOrType;
        d.wIndexOrSteps = f.wIndexOrSteps;
        d.lAngle = f.lAngle;
        d.lX = f.lX;
        d.lY = f.lY;
    }
}

int BoxFillApply(BOXFILLATTR* pRec, const CQMToken& tok, BOOL fOpenedFromCode)
{
    if (tok.m_wNumber != kCmdBoxFill) {
        if (BoxApplyFillCommand(&pRec->edit, tok) != 0)
            return 1;
        pRec->wSubMask |= kBoxFillGroupValues;
        return 0;
    }
    ENGCOUNTEDTEXT name{};
    EngParamToCounted(&tok.Param(0), 0, &name);
    const WORD wNew = BoxResolveFillStyle(name.nLength, name.pwzText, TRUE);
    EngHeapFree(name.pwzText);
    const WORD wOld = pRec->wStyleId;
    if (wNew != wOld) {
        const bool fHeld = (pRec->wSubMask & kBoxFillGroupStyle) != 0
                           && (pRec->bChange & pRec->bPresence & kBoxFillHasStyle) != 0;
        if (!fOpenedFromCode || fHeld)
            (void)BoxCountPacketUse(wOld, FALSE);
        (void)BoxCountPacketUse(wNew, TRUE);
        pRec->wStyleId = wNew;
    }
    // The style's own values replace whatever the box had set over them.
    LoadValues(pRec, wNew);
    pRec->bChange |= kBoxFillHasStyle;
    if (wNew != 0)
        pRec->bPresence |= kBoxFillHasStyle;
    else
        pRec->bPresence = BYTE(pRec->bPresence & ~kBoxFillHasStyle);
    pRec->wSubMask = kBoxFillGroupStyle;
    return 0;
}

int BoxFillValid(const BOXFILLATTR& rec, const CQMToken& tok)
{
    switch (tok.m_wNumber) {
    case kCmdBoxFill: return BoxFillNameParamOk(tok, 0) ? 0 : 1;
    case kCmdFillColors:
    case kCmdFillSetQMG2:
    case kCmdFillSetGradient:
        if (rec.wStyleId == 0)
            return 1;
        return BoxFillCommandParamState(tok);
    default: return 1;
    }
}

TOKENPARAM* BoxFillFamilyQuery(const BOXFILLATTR& rec, WORD wNumber, int* pnCount)
{
    *pnCount = 0;
    if (rec.wStyleId == 0)
        return nullptr;
    return BoxFillQuery(&rec.edit, wNumber, pnCount);
}

int BoxFillAdjustCounts(const BOXFILLATTR& rec, BOOL fRaise, BOOL fHeldOnly)
{
    if (fHeldOnly && (rec.wSubMask & kBoxFillGroupStyle) == 0)
        return 0;
    const BYTE bBits = fHeldOnly ? BYTE(rec.bChange & rec.bPresence) : rec.bPresence;
    if ((bBits & kBoxFillHasStyle) == 0)
        return 0;
    return BoxCountPacketUse(rec.wStyleId, fRaise);
}
