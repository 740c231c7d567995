// caption.cpp: the caption family of a box's attributes: where the caption stands, how wide and
// how turned it is, the two paragraph styles a new caption text starts with and the id of its
// text; its defaults per box type, commands, checks, queries and stored forms.
#include "boxes/families/families.h"

#include "boxes/queries/boxqueries.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/engstate.h"
#include "engine/pfxcache.h"
#include "engine/tokenparam.h"
#include "files/namedstyles.h"
#include "platform/maker/wds/wds.h"


namespace {

// Predefined paragraph styles of captions.
constexpr LONG kStyleCaptionInitial = 35;
constexpr LONG kStyleCaptionFigure = 18;
constexpr LONG kStyleCaptionTable = 19;
constexpr LONG kStyleCaptionText = 20;
constexpr LONG kStyleCaptionUser = 21;
constexpr LONG kStyleCaptionEquation = 22;

// Defaults of the position byte: bottom, outside, start, percentage offset; a table box's sits on
// top; an equation's on the right, inside, centred.
constexpr BYTE kPositionDefault = 0x43;
constexpr BYTE kPositionTable = 0x42;
constexpr BYTE kPositionEquation = 0x65;
// Percent widths are fractions of 65536, so a full 100 % would need 65536 and is held as 0xFFFF,
// the largest WORD.
constexpr WORD kWidthWhole = 0xFFFF;
// One third of the range: 21845 x 100 read as 16.16 is about 33.3 %. BoxCaptionReset pairs it with
// kWidthAuto, so a query answers automatic until the width kind changes.
constexpr WORD kWidthEquation = 21845;
constexpr BYTE kWidthAuto = 2;
constexpr BYTE kWidthPercent = 1;
constexpr BYTE kWidthFixed = 0;

// 100 % and -100 % as 16.16 values.
constexpr LONG kPercent100 = 100L << 16;

// The caption's full section: presence, position, format, width, offset.
constexpr WORD kCaptionFullBytes = 7;

// This and HoldId drop the count that BoxCountPacketUse returns; BoxCaptionAdjustCounts, which
// needs the sum, calls it directly. ApplyStyle passes 0 through both as well, when there was no
// style before or none is set now.
void ReleaseId(WORD wId) { (void)BoxCountPacketUse(wId, FALSE); }

void HoldId(WORD wId) { (void)BoxCountPacketUse(wId, TRUE); }

// The number style of a predefined box type; 0 for buttons, watermarks and named styles.
LONG NumberStyleOf(BYTE bType)
{
    switch (bType) {
    case kBoxTypeFigure: return kStyleCaptionFigure;
    case kBoxTypeTable: return kStyleCaptionTable;
    case kBoxTypeText: return kStyleCaptionText;
    case kBoxTypeUser: return kStyleCaptionUser;
    case kBoxTypeEquation:
    case kBoxTypeInlineEquation: return kStyleCaptionEquation;
    default: return 0;
    }
}

bool IsPercentParam(const CQMToken& tok, UINT i)
{
    return tok.IsParamTypeF(i) || tok.CheckParam(i, kTpReal, TRUE);
}

bool IsMeasureParam(const CQMToken& tok, UINT i)
{
    return tok.IsParamMeasure(i) || tok.CheckParam(i, kTpTypeG, TRUE) || tok.CheckParam(i, kTpTypeH, TRUE);
}

// A percentage cell as 16.16: an 'F' cell holds it, a real cell converts.
LONG PercentFixed(const CQMToken& tok, UINT i)
{
    return tok.IsParamTypeF(i) ? tok.ParamValue(i) : tok.GetParamFixed(i);
}

// The stored offset of a percentage: -100 % is 0x8000, 100 % 0x7FFF, others percent x 327.68.
SHORT OffsetFromPercent(LONG lFixed)
{
    // The ends are clamped before the division because 100 % is 6553600, and 6553600 / 200 = 32768
    // does not fit a SHORT. Inside the range 50 % is 3276800 and gives 16384, which
    // BoxCaptionQuery turns back with x 200.
    if (lFixed <= -kPercent100)
        return SHORT(-0x8000);
    if (lFixed >= kPercent100)
        return 0x7FFF;
    return SHORT(lFixed / 200);
}

TOKENPARAM* AnswerMeasure(LONG lValue, int* pnCount)
{
    TOKENPARAM* p = EngParamCells(1, pnCount);
    if (p == nullptr)
        throw CQuillmarkException(1);
    (void)p[0].SetTypeH(lValue, 0);
    return p;
}

// BoxCaptionInitialStyle and BoxCaptionNumberStyle: bBit is kBoxCaptionHasInitial or
// kBoxCaptionHasNumber, pwId the field it names.
int ApplyStyle(BOXCAPTIONATTR* pRec, const CQMToken& tok, BYTE bBit, WORD* pwId, BOOL fOpenedFromCode)
{
    // 0 stands for no style and stays when the parameter is missing or 0, which removes the
    // reference. A name or number that finds no style returns 1 before the record or a use count
    // has been touched.
    WORD wNew = 0;
    if (tok.ParamIsString(0)) {
        wNew = BoxCaptionStyleId(0, static_cast<LPCWSTR16>(tok.ParamPointer(0)));
        if (wNew == 0)
            return 1;
    } else if (tok.HasParam(0) && tok.ParamValue(0) != 0) {
        wNew = BoxCaptionStyleId(tok.ParamValue(0), nullptr);
        if (wNew == 0)
            return 1;
    }
    const WORD wOld = *pwId;
    if (wNew != wOld) {
        // Tells whether the record's own changes already hold the old id. It has to be worked out
        // before bChange, bPresence and wSubMask are updated below, or the new style's marks would
        // be taken for the old one's.
        const bool fHeld = (pRec->wSubMask & kBoxCaptionGroupText) != 0 && (pRec->bChange & pRec->bPresence & bBit) != 0;
        // With fOpenedFromCode an old id that the record did not set itself is counted elsewhere,
        // so only a held one is given back; without it the old use is given back in every case.
        if (!fOpenedFromCode || fHeld)
            ReleaseId(wOld);
        HoldId(wNew);
        *pwId = wNew;
    }
    // The change bit is set for a removal too, so that BoxCaptionOverlay can carry "no style" over
    // to another record instead of leaving that record's style in place.
    pRec->bChange |= bBit;
    if (wNew != 0)
        pRec->bPresence |= bBit;
    else
        pRec->bPresence = BYTE(pRec->bPresence & ~bBit);
    pRec->wSubMask |= kBoxCaptionGroupText;
    return 0;
}

void ApplyPosition(BOXCAPTIONATTR* pRec, const CQMToken& tok)
{
    const UINT cParams = tok.m_cParams;
    BYTE b = 0;
    // The command's side numbers differ from the stored ones: 0, 1, 3, 4 for left, top, right,
    // bottom become 0, 2, 1, 3. In the stored form a value of 2 or more means above or below,
    // which the alignment query relies on. A missing side counts as bottom.
    switch (tok.HasParam(0) ? tok.ParamValue(0) : 4) {
    case 0: b = 0; break;   // left
    case 1: b = 2; break;   // top
    case 3: b = 1; break;   // right
    default: b = 3; break;  // bottom
    }
    switch (tok.HasParam(1) ? tok.ParamValue(1) : 0) {
    case 1: b |= 0x04; break;
    case 2: b |= 0x08; break;
    default: break;
    }
    // Centred (2) is stored as 0x20 and the far end (3 or 4) as 0x10; 0 and 1 leave both bits
    // clear. The pairs fold together because the side already tells which direction is meant.
    // Without this parameter the old alignment stays.
    if (cParams >= 3 && tok.HasParam(2)) {
        const LONG lAlign = tok.ParamValue(2);
        if (lAlign == 2)
            b |= 0x20;
        else if (lAlign == 3 || lAlign == 4)
            b |= 0x10;
    } else {
        b |= BYTE(pRec->bPosition & kBoxCapAlignBits);
    }
    if (cParams >= 4 && tok.HasParam(3)) {
        // The kinds are tried in this order: percentage, measure, plain integer. Only the
        // percentage sets kBoxCapOffsetPercent; since b is built from 0, the other two turn a
        // former percentage into a length, and nOffset and the bit must change together.
        if (IsPercentParam(tok, 3)) {
            b |= kBoxCapOffsetPercent;
            pRec->nOffset = OffsetFromPercent(PercentFixed(tok, 3));
        } else if (IsMeasureParam(tok, 3)) {
            pRec->nOffset = SHORT(tok.GetParamMeasureLong(3));
        } else {
            pRec->nOffset = SHORT(tok.ParamValue(3));
        }
    } else {
        // The offset is kept, and so is what it measures: a kept percentage stays a percentage.
        b |= BYTE(pRec->bPosition & kBoxCapOffsetPercent);
    }
    pRec->bPosition = b;
    pRec->bPositionSet = kBoxCapPositionSet;
    pRec->wSubMask |= kBoxCaptionGroupPosition;
}

void ApplyFormatting(BOXCAPTIONATTR* pRec, const CQMToken& tok)
{
    // The group is marked before the parameter is looked at, so a command without one still counts
    // as a format change while width and kind stay as they were.
    pRec->wSubMask |= kBoxCaptionGroupFormat;
    if (!tok.HasParam(0))
        return;
    // 0xFF means that no width kind was recognised, in which case bFormat is left alone.
    BYTE bKind = 0xFF;
    if (IsPercentParam(tok, 0)) {
        // The width is the 16.16 value divided by 100: 50 % is 3276800 and gives 32768. At 100 %
        // the result would be 65536, one more than a WORD holds, hence the clamp to kWidthWhole.
        const LONG lFixed = PercentFixed(tok, 0);
        bKind = kWidthPercent;
        if (lFixed <= 0)
            pRec->wWidth = 0;
        else if (lFixed >= kPercent100)
            pRec->wWidth = kWidthWhole;
        else
            pRec->wWidth = WORD(lFixed / 100);
    } else if (IsMeasureParam(tok, 0)) {
        const LONG lWidth = tok.GetParamMeasureLong(0);
        // A measure of zero stands for automatic width only in a replayed token; from another
        // origin it is a fixed width of zero. Automatic width leaves wWidth untouched.
        if (lWidth == 0 && tok.m_dwOrigin == kTokOriginReplayed) {
            bKind = kWidthAuto;
        } else {
            bKind = kWidthFixed;
            pRec->wWidth = WORD(lWidth);
        }
    } else if (tok.IsParamIntType(0) && tok.ParamValue(0) == 0) {
        bKind = kWidthAuto;
    }
    if (bKind != 0xFF)
        pRec->bFormat = BYTE((pRec->bFormat & ~kBoxCapWidthBits) | bKind);
}

}  // namespace

// Finds the style's packet id by name when pwzName is given, otherwise by number; 0 means none.
// The lookup's first argument tells the two apart: a positive byte length for a name, the negated
// number for a predefined style, so 35 is passed as -35.
WORD BoxCaptionStyleId(LONG lNumber, LPCWSTR16 pwzName)
{
    if (pwzName != nullptr) {
        SHORT cb = 0;
        // cb counts bytes, two to a character, so a name of six characters gives 12. The limit of
        // 0x7FFE keeps cb from running past the range of SHORT.
        while (pwzName[cb / 2] != 0 && cb < 0x7FFE)
            cb = SHORT(cb + 2);
        if (cb == 0)
            return 0;
        return FilLookupNamedPacket(cb, pwzName, kPfxTypeStyle, kFilNamedFromDocument);
    }
    // The range keeps the negated number within a SHORT and below zero, so that it can't be read
    // as a name length.
    if (lNumber <= 0 || lNumber > 0x7FFF)
        return 0;
    return FilLookupNamedPacket(SHORT(-lNumber), nullptr, kPfxTypeStyle, kFilNamedFromDocument);
}

// Overwrites the whole record with the defaults of the box type and takes a use for each style id
// it stores. Ids the record held before are dropped without giving back their uses, so that has to
// happen before the call.
void BoxCaptionReset(BOXCAPTIONATTR* pRec, const BOXSTYLEREF* pStyle)
{
    *pRec = BOXCAPTIONATTR{};
    pRec->wWidth = kWidthWhole;
    pRec->bFormat = kWidthAuto;
    pRec->bPosition = kPositionDefault;
    pRec->bPositionSet = kBoxCapPositionSet;
    // Without a style the defaults are those of a figure box.
    const BYTE bType = pStyle == nullptr ? BYTE(kBoxTypeFigure) : BoxStyleType(*pStyle);
    if (bType == kBoxTypeTable)
        pRec->bPosition = kPositionTable;
    if (bType == kBoxTypeEquation || bType == kBoxTypeInlineEquation) {
        pRec->bPosition = kPositionEquation;
        pRec->wWidth = kWidthEquation;
    }
    // The styles are those of the document the block is made in; a style that cannot be had
    // leaves its reference absent.
    if (g_eng.pfx.pArea == nullptr)
        return;
    pRec->wInitialStyle = BoxCaptionStyleId(kStyleCaptionInitial, nullptr);
    // The presence bit and the use go together: BoxCaptionAdjustCounts later gives back exactly
    // the ids whose presence bit is set.
    if (pRec->wInitialStyle != 0) {
        pRec->bPresence |= kBoxCaptionHasInitial;
        HoldId(pRec->wInitialStyle);
    }
    const LONG lNumberStyle = NumberStyleOf(bType);
    if (lNumberStyle != 0)
        pRec->wNumberStyle = BoxCaptionStyleId(lNumberStyle, nullptr);
    if (pRec->wNumberStyle != 0) {
        pRec->bPresence |= kBoxCaptionHasNumber;
        HoldId(pRec->wNumberStyle);
    }
}

// Writes the changed groups in the order text, position, format, which BoxCaptionReadOverride
// repeats. The text group carries only the text bit and id; changed initial and number styles are
// not written here but travel in the full form.
void BoxCaptionWriteOverride(const BOXCAPTIONATTR& rec, BOXWRITER& w)
{
    const WORD wSub = WORD(rec.wSubMask & (kBoxCaptionGroupText | kBoxCaptionGroupPosition | kBoxCaptionGroupFormat));
    if (wSub == 0) {
        w.Word(0);
        return;
    }
    const size_t iSlot = w.SizeSlot();
    w.Word(wSub);
    if ((wSub & kBoxCaptionGroupText) != 0) {
        const BYTE bChange = BYTE(rec.bChange & kBoxCaptionHasText);
        const BYTE bPresence = BYTE(rec.bPresence & kBoxCaptionHasText);
        w.Byte(bChange);
        w.Byte(bPresence);
        // The id is written only when the text is both changed and present. The reader takes an id
        // under the same condition; if the two differed, the ids that follow in the list would go
        // to the wrong fields.
        if ((bChange & bPresence) != 0)
            w.Id(rec.wTextId);
    }
    if ((wSub & kBoxCaptionGroupPosition) != 0) {
        w.Byte(rec.bPosition);
        w.Word(WORD(rec.nOffset));
    }
    if ((wSub & kBoxCaptionGroupFormat) != 0) {
        w.Byte(rec.bFormat);
        w.Word(rec.wWidth);
    }
    w.PatchSize(iSlot);
}

// Lays a stored override over the values already in the record, so the base attributes must be
// there first. False means that a text id was due but the id list had none; the remaining groups
// are still read.
bool BoxCaptionReadOverride(BOXCAPTIONATTR* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s{};
    if (!BoxReadOverrideSection(r, &s))
        return true;
    bool fAll = true;
    const WORD wSub = s.Word();
    pRec->wSubMask = wSub;
    if ((wSub & kBoxCaptionGroupText) != 0) {
        const BYTE bChange = s.Byte();
        const BYTE bValue = s.Byte();
        // Only the text bit is taken from the stored bytes here and in the merge below, so the
        // record's bits for the initial and number styles survive.
        pRec->bChange = BYTE((pRec->bChange & ~kBoxCaptionHasText) | (bChange & kBoxCaptionHasText));
        const BYTE bMerged = BoxMergeMasked(pRec->bPresence, BYTE(bChange & kBoxCaptionHasText), bValue);
        pRec->bPresence = BYTE((pRec->bPresence & ~kBoxCaptionHasText) | (bMerged & kBoxCaptionHasText));
        if ((bChange & bValue & kBoxCaptionHasText) != 0) {
            if (!ids.Take(&pRec->wTextId)) {
                pRec->wTextId = 0;
                fAll = false;
            }
        } else if ((pRec->bPresence & kBoxCaptionHasText) == 0) {
            pRec->wTextId = 0;
        }
    }
    if ((wSub & kBoxCaptionGroupPosition) != 0) {
        pRec->bPosition = s.Byte();
        pRec->nOffset = SHORT(s.Word());
        pRec->bPositionSet |= kBoxCapPositionSet;
    }
    if ((wSub & kBoxCaptionGroupFormat) != 0) {
        pRec->bFormat = s.Byte();
        pRec->wWidth = s.Word();
    }
    return fAll;
}

void BoxCaptionWriteFull(const BOXCAPTIONATTR& rec, BOXWRITER& w)
{
    // Counts the bytes after this word: 1 + 1 + 1 for presence, position and format and 2 + 2 for
    // width and offset. The ids are not part of it, and the caption's text id is not stored in
    // this form.
    w.Word(kCaptionFullBytes);
    const BYTE bPresence = BYTE(rec.bPresence & (kBoxCaptionHasInitial | kBoxCaptionHasNumber));
    w.Byte(bPresence);
    w.Byte(rec.bPosition);
    w.Byte(rec.bFormat);
    w.Word(rec.wWidth);
    w.Word(WORD(rec.nOffset));
    if ((bPresence & kBoxCaptionHasInitial) != 0)
        w.Id(rec.wInitialStyle);
    if ((bPresence & kBoxCaptionHasNumber) != 0)
        w.Id(rec.wNumberStyle);
}

void BoxCaptionReadFull(BOXCAPTIONATTR* pRec, BOXREADER& r, BOXIDLIST& ids)
{
    BOXREADER s = BoxReadFullSection(r);
    *pRec = BOXCAPTIONATTR{};
    pRec->wWidth = kWidthWhole;
    pRec->bFormat = kWidthAuto;
    pRec->bPosition = kPositionDefault;
    pRec->bPositionSet = kBoxCapPositionSet;
    if (s.Left() == 0)
        return;   // an empty section: the defaults without styles
    pRec->bPresence = BYTE(s.Byte() & (kBoxCaptionHasInitial | kBoxCaptionHasNumber));
    pRec->bPosition = s.Byte();
    pRec->bFormat = s.Byte();
    pRec->wWidth = s.Word();
    pRec->nOffset = SHORT(s.Word());
    // A missing id reads as none.
    if ((pRec->bPresence & kBoxCaptionHasInitial) != 0 && !ids.Take(&pRec->wInitialStyle))
        pRec->bPresence = BYTE(pRec->bPresence & ~kBoxCaptionHasInitial);
    // The number style's id has to be taken after the initial style's, the order in which
    // BoxCaptionWriteFull lists them.
    if ((pRec->bPresence & kBoxCaptionHasNumber) != 0 && !ids.Take(&pRec->wNumberStyle))
        pRec->bPresence = BYTE(pRec->bPresence & ~kBoxCaptionHasNumber);
}

// Copies the groups that src marks as changed. Ids are copied without touching their use counts,
// which is left to BoxCaptionAdjustCounts.
void BoxCaptionOverlay(BOXCAPTIONATTR* pDst, const BOXCAPTIONATTR& src)
{
    const WORD wSub = src.wSubMask;
    if ((wSub & kBoxCaptionGroupText) != 0) {
        pDst->bChange = src.bChange;
        pDst->bPresence = BoxMergeMasked(pDst->bPresence, src.bChange, src.bPresence);
        // An id follows its change bit, not its presence bit, so a removed style also overwrites
        // the old id.
        if ((src.bChange & kBoxCaptionHasText) != 0)
            pDst->wTextId = src.wTextId;
        if ((src.bChange & kBoxCaptionHasInitial) != 0)
            pDst->wInitialStyle = src.wInitialStyle;
        if ((src.bChange & kBoxCaptionHasNumber) != 0)
            pDst->wNumberStyle = src.wNumberStyle;
    }
    if ((wSub & kBoxCaptionGroupPosition) != 0) {
        pDst->bPosition = src.bPosition;
        pDst->nOffset = src.nOffset;
        pDst->bPositionSet = src.bPositionSet;
    }
    if ((wSub & kBoxCaptionGroupFormat) != 0) {
        pDst->bFormat = src.bFormat;
        pDst->wWidth = src.wWidth;
    }
    // The mask is replaced, not combined: afterwards it names only the groups that src changed.
    pDst->wSubMask = wSub;
}

// Raises or lowers the uses of the record's ids and returns the sum of what BoxCountPacketUse
// reports. With fHeldOnly it covers just the text id, and only if the record itself changed it,
// the same id that BoxCaptionWriteOverride writes; otherwise it covers each id marked present.
int BoxCaptionAdjustCounts(const BOXCAPTIONATTR& rec, BOOL fRaise, BOOL fHeldOnly)
{
    int cChanged = 0;
    auto one = [&](WORD wId) { cChanged += BoxCountPacketUse(wId, fRaise); };
    if (fHeldOnly) {
        if ((rec.wSubMask & kBoxCaptionGroupText) != 0 && (rec.bChange & rec.bPresence & kBoxCaptionHasText) != 0)
            one(rec.wTextId);
        return cChanged;
    }
    if ((rec.bPresence & kBoxCaptionHasText) != 0)
        one(rec.wTextId);
    if ((rec.bPresence & kBoxCaptionHasInitial) != 0)
        one(rec.wInitialStyle);
    if ((rec.bPresence & kBoxCaptionHasNumber) != 0)
        one(rec.wNumberStyle);
    return cChanged;
}

// Returns 0 when the command was applied and 1 when it was not. Ranges are not refused here:
// values outside them fall back to a default, so BoxCaptionValid is where they are reported.
int BoxCaptionApply(BOXCAPTIONATTR* pRec, const CQMToken& tok, BOOL fOpenedFromCode)
{
    switch (tok.m_wNumber) {
    case kCmdBoxCaptionPosition:
        ApplyPosition(pRec, tok);
        return 0;
    case kCmdBoxCaptionFormatting:
        ApplyFormatting(pRec, tok);
        return 0;
    case kCmdBoxCaptionRotation: {
        const LONG l = tok.HasParam(0) ? tok.ParamValue(0) : 0;
        // The turn, 0 to 3, sits in the two bits above the width kind, so 3 is stored as 0x0C;
        // other values become 0. The mask keeps the width kind, which shares the byte.
        const BYTE bTurn = l >= 0 && l <= 3 ? BYTE(l << 2) : 0;
        pRec->bFormat = BYTE((pRec->bFormat & ~kBoxCapRotationBits) | bTurn);
        pRec->wSubMask |= kBoxCaptionGroupFormat;
        return 0;
    }
    case kCmdBoxCaptionInitialStyle:
        return ApplyStyle(pRec, tok, kBoxCaptionHasInitial, &pRec->wInitialStyle, fOpenedFromCode);
    case kCmdBoxCaptionNumberStyle:
        return ApplyStyle(pRec, tok, kBoxCaptionHasNumber, &pRec->wNumberStyle, fOpenedFromCode);
    default:
        return 1;
    }
}

// Returns 0 for a valid command, otherwise a number that for the position command is the 1-based
// place of the bad parameter. A missing side or border reads as -1 and fails, though ApplyPosition
// would have a default for it.
int BoxCaptionValid(const CQMToken& tok, BOOL fOpenedFromCode)
{
    switch (tok.m_wNumber) {
    case kCmdBoxCaptionPosition: {
        const LONG lSide = tok.HasParam(0) ? tok.ParamValue(0) : -1;
        if (lSide != 0 && lSide != 1 && lSide != 3 && lSide != 4)
            return 1;
        const LONG lBorder = tok.HasParam(1) ? tok.ParamValue(1) : -1;
        if (lBorder < 0 || lBorder > 2)
            return 2;
        // Alignment and offset may be left out, in which case ApplyPosition keeps the present
        // ones.
        if (tok.m_cParams >= 3 && tok.HasParam(2)) {
            const LONG lAlign = tok.ParamValue(2);
            if (lAlign < 0 || lAlign > 4)
                return 3;
        }
        if (tok.m_cParams >= 4 && tok.HasParam(3) && !IsPercentParam(tok, 3) && !IsMeasureParam(tok, 3)
            && !tok.IsParamIntType(3))
            return 4;
        return 0;
    }
    case kCmdBoxCaptionFormatting:
        if (!tok.HasParam(0))
            return 1;
        if (IsPercentParam(tok, 0) || IsMeasureParam(tok, 0))
            return 0;
        return tok.IsParamIntType(0) && tok.ParamValue(0) == 0 ? 0 : 1;
    case kCmdBoxCaptionRotation: {
        const LONG l = tok.HasParam(0) ? tok.ParamValue(0) : -1;
        return l >= 0 && l <= 3 ? 0 : 1;
    }
    case kCmdBoxCaptionInitialStyle:
    case kCmdBoxCaptionNumberStyle:
        // The style commands are refused when opened from code. Otherwise they pass unseen, and an
        // unknown style only shows when ApplyStyle returns 1.
        return fOpenedFromCode ? 1 : 0;
    default:
        return 1;
    }
}

TOKENPARAM* BoxCaptionQuery(const BOXCAPTIONATTR& rec, WORD wNumber, int* pnCount)
{
    *pnCount = 0;
    const BYTE bSide = BYTE(rec.bPosition & kBoxCapSideBits);
    switch (wNumber) {
    case kCmdEnvBoxCaptionPositionSide: {
        // Turns the stored side back into the command's number, the inverse of the switch in
        // ApplyPosition.
        static constexpr LONG kSide[4] = {0, 3, 1, 4};   // left, right, top, bottom
        return BoxAnswerInteger(kSide[bSide], pnCount);
    }
    case kCmdEnvBoxCaptionPositionBorder:
        // Two bits can hold 3, which ApplyPosition never stores but a byte read from a packet may
        // contain; it is answered as 2.
        return BoxAnswerInteger((rec.bPosition & kBoxCapBorderBits) >> 2 > 2 ? 2 : (rec.bPosition & kBoxCapBorderBits) >> 2,
                                pnCount);
    case kCmdEnvBoxCaptionPositionAlignment: {
        const BYTE bAlign = BYTE(rec.bPosition & kBoxCapAlignBits);
        const bool fAcross = bSide >= 2;   // a caption above or below runs left to right
        if ((bAlign & 0x20) != 0)
            return BoxAnswerInteger(2, pnCount);
        // 3 and 4 share one stored value, so the answer follows the side and not the number once
        // given: a caption on the left set with 3 is answered as 4.
        if (bAlign == 0x10)
            return BoxAnswerInteger(fAcross ? 3 : 4, pnCount);
        return BoxAnswerInteger(fAcross ? 0 : 1, pnCount);
    }
    case kCmdEnvBoxCaptionPositionOffset:
        // Undoes OffsetFromPercent: 16384 x 200 is 3276800, or 50 %. The clamped 0x7FFF comes back
        // as 6553400, slightly under 100 %, while -0x8000 gives exactly -100 %.
        if ((rec.bPosition & kBoxCapOffsetPercent) != 0)
            return BoxAnswerFixed(LONG(rec.nOffset) * 200, pnCount);
        return AnswerMeasure(rec.nOffset, pnCount);
    case kCmdEnvBoxCaptionFormatting:
        switch (rec.bFormat & kBoxCapWidthBits) {
        case kWidthFixed: return AnswerMeasure(rec.wWidth, pnCount);
        case kWidthPercent: return BoxAnswerFixed(LONG(rec.wWidth) * 100, pnCount);
        default: return BoxAnswerInteger(0, pnCount);
        }
    case kCmdEnvBoxCaptionRotation:
        return BoxAnswerInteger((rec.bFormat & kBoxCapRotationBits) >> 2, pnCount);
    case kCmdEnvBoxCaptionDefaultInitialStyle:
        // A style that is not present gives a null answer with the count left at 0, as an unknown
        // query number does.
        return (rec.bPresence & kBoxCaptionHasInitial) != 0 ? BoxAnswerStyle(rec.wInitialStyle, pnCount) : nullptr;
    case kCmdEnvBoxCaptionDefaultNumberStyle:
        return (rec.bPresence & kBoxCaptionHasNumber) != 0 ? BoxAnswerStyle(rec.wNumberStyle, pnCount) : nullptr;
    default:
        return nullptr;
    }
}
