// border.cpp: the border family of a box's attributes. The family keeps its stored sections as
// bytes (BOXOPAQUEFAMILY): the box's own form is its override word (0x8000 the box names its own
// border style, 0x4000 it has border overrides), for 0x8000 the touched and value bytes, for 0x4000
// a border override block; a box style's form is the value byte and the override block. The ids
// list holds the style id (when named) and then the line styles of the block's present sides.
// Commands, checks, queries and the drawing work on a BORDEREDIT loaded from those bytes.
#include "boxes/families/families.h"

#include "boxes/attrs/bordercmds.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/lines/extents.h"
#include "boxes/lines/linestyle.h"
#include "boxes/styles/borderstyle.h"
#include "boxes/styles/textborder.h"
#include "boxes/support/support.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/borderspacing.h"
#include "engine/engstate.h"
#include "engine/tokenparam.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr BYTE kOwnStyleHi = 0x80;        // high byte of override bit 0x8000
constexpr BYTE kOwnValuesHi = 0x40;       // high byte of override bit 0x4000
constexpr BYTE kHasStyle = 0x01;          // touched and value bytes: the style id is set / present

// Where a section's override block starts, and whether it has one: the box's form after its word
// and, with 0x8000, its two bytes; the style's form after its value byte.
bool BlockAt(const std::vector<BYTE>& b, bool fFull, size_t* pAt)
{
    if (fFull) {
        *pAt = 1;
        return b.size() >= 1 + 4;
    }
    if (b.size() < 2 || (b[1] & kOwnValuesHi) == 0)
        return false;
    *pAt = (b[1] & kOwnStyleHi) != 0 ? 4 : 2;
    return b.size() >= *pAt + 4;
}

// The number of line ids a border override block names: one for each touched side that has a line.
size_t BlockLineIds(const BYTE* p, size_t cb)
{
    if (cb < 4 || (WdsGetU16(p + 2) & kBdChangeLines) == 0 || cb < 6)
        return 0;
    size_t n = 0;
    for (UINT s = 0; s < kBdSides; ++s)
        if ((p[4] & p[5] & (1u << s)) != 0)
            ++n;
    return n;
}

// Whether the section names a style id, which then leads its ids list.
bool NamesStyle(const std::vector<BYTE>& b, bool fFull)
{
    if (fFull)
        return !b.empty() && (b[0] & kHasStyle) != 0;
    return b.size() >= 4 && (b[1] & kOwnStyleHi) != 0 && (b[2] & b[3] & kHasStyle) != 0;
}

bool OwnStyle(const BOXOPAQUEFAMILY& f)
{
    return f.fHasOverride && f.over.size() >= 2 && (f.over[1] & kOwnStyleHi) != 0;
}

// Applies the override block of a section (its line ids from ids, after the style id) to the edit.
bool ApplyBlock(BORDEREDIT* pEdit, const std::vector<BYTE>& b, const std::vector<WORD>& ids, bool fFull)
{
    size_t at = 0;
    if (!BlockAt(b, fFull, &at))
        return true;
    const size_t iFirst = NamesStyle(b, fFull) ? 1 : 0;
    std::vector<BYTE> lineIds;
    for (size_t i = iFirst; i < ids.size(); ++i) {
        lineIds.push_back(BYTE(ids[i]));
        lineIds.push_back(BYTE(ids[i] >> 8));
    }
    if (pEdit->pData == nullptr && (pEdit->pData = BoxNewBorderData()) == nullptr)
        return false;
    return BoxApplyBorderOverrides(pEdit, b.data() + at, UINT(b.size() - at), lineIds.data(),
                                   UINT(lineIds.size() / 2));
}

// The ids an edit's override block names: its touched sides that have a line, in side order.
std::vector<WORD> EditLineIds(const BORDEREDIT& e)
{
    std::vector<WORD> v;
    if (e.pData == nullptr || (e.wChange & kBdChangeLines) == 0)
        return v;
    for (UINT s = 0; s < kBdSides; ++s)
        if ((e.wTouchedLines & e.wPresentLines & (1u << s)) != 0)
            v.push_back(e.pData->awLines[s]);
    return v;
}

// The side a line command sets (as the border record's sides); kBdSides for another command.
UINT LineSide(WORD wNumber)
{
    switch (wNumber) {
    case kCmdBorderLeftLine: return kBdLeft;
    case kCmdBorderRightLine: return kBdRight;
    case kCmdBorderTopLine: return kBdTop;
    case kCmdBorderBottomLine: return kBdBottom;
    default: return kBdSides;
    }
}

void ClearMasks(BORDEREDIT* pEdit)
{
    pEdit->wChange = 0;
    pEdit->wTouchedLines = pEdit->wPresentLines = 0;
    pEdit->wTouchedSwitches = pEdit->wSwitchValues = 0;
}

// Writes the box's own form: the style group as it stands, the edit's overrides when it has any.
void StoreOverride(BOXOPAQUEFAMILY* pRec, const BORDEREDIT& e)
{
    std::vector<BYTE> head;
    std::vector<WORD> ids;
    WORD wOv = 0;
    if (OwnStyle(*pRec) && pRec->over.size() >= 4) {
        wOv |= 0x8000;
        head = {pRec->over[2], pRec->over[3]};
        if (NamesStyle(pRec->over, false) && !pRec->overIds.empty())
            ids.push_back(pRec->overIds.front());
    }
    std::vector<BYTE> block;
    if (e.wChange != 0) {
        wOv |= 0x4000;
        block = BoxBorderOverrideBlock(e);
        for (WORD w : EditLineIds(e))
            ids.push_back(w);
    }
    pRec->over = {BYTE(wOv), BYTE(wOv >> 8)};
    pRec->over.insert(pRec->over.end(), head.begin(), head.end());
    pRec->over.insert(pRec->over.end(), block.begin(), block.end());
    pRec->overIds = ids;
    pRec->fHasOverride = 1;
    pRec->wState |= kBoxStateHeld;
}

}  // namespace

size_t BoxBorderIdCount(const std::vector<BYTE>& b, bool fFull)
{
    size_t n = NamesStyle(b, fFull) ? 1 : 0;
    size_t at = 0;
    if (BlockAt(b, fFull, &at))
        n += BlockLineIds(b.data() + at, b.size() - at);
    return n;
}

std::vector<WORD> BoxBorderRefs(const BOXOPAQUEFAMILY& f, bool fHeldOnly)
{
    std::vector<WORD> v;
    if (!fHeldOnly && !OwnStyle(f))
        v = f.fullIds;
    if (f.fHasOverride)
        v.insert(v.end(), f.overIds.begin(), f.overIds.end());
    return v;
}

WORD BoxBorderFamilyStyle(const BOXOPAQUEFAMILY& f)
{
    if (OwnStyle(f))
        return NamesStyle(f.over, false) && !f.overIds.empty() ? f.overIds.front() : 0;
    return NamesStyle(f.full, true) && !f.fullIds.empty() ? f.fullIds.front() : 0;
}

bool BoxBorderFamilyEdit(const BOXOPAQUEFAMILY& f, BORDEREDIT* pEdit, bool fMergeMasks)
{
    *pEdit = BORDEREDIT{};
    const WORD wStyle = BoxBorderFamilyStyle(f);
    if (BoxLoadBorderData(pEdit, wStyle) != 0)
        return false;
    // The style's own overrides count unless the box names a style of its own.
    if (!OwnStyle(f) && !ApplyBlock(pEdit, f.full, f.fullIds, true)) {
        BoxFreeBorderData(pEdit->pData);
        *pEdit = BORDEREDIT{};
        return false;
    }
    const BORDEREDIT styleMasks = *pEdit;
    if (!fMergeMasks)
        ClearMasks(pEdit);
    if (f.fHasOverride && !ApplyBlock(pEdit, f.over, f.overIds, false)) {
        BoxFreeBorderData(pEdit->pData);
        *pEdit = BORDEREDIT{};
        return false;
    }
    if (fMergeMasks && !OwnStyle(f)) {
        // The box's groups over the style's: the style's sides the box did not touch stay listed.
        const WORD wTouched = pEdit->wTouchedLines;
        pEdit->wPresentLines = WORD((styleMasks.wPresentLines & ~wTouched) | (pEdit->wPresentLines & wTouched));
        pEdit->wTouchedLines = WORD(styleMasks.wTouchedLines | wTouched);
        pEdit->wChange |= styleMasks.wChange;
        const WORD wSw = pEdit->wTouchedSwitches;
        pEdit->wSwitchValues = WORD((styleMasks.wSwitchValues & ~wSw) | (pEdit->wSwitchValues & wSw));
        pEdit->wTouchedSwitches = WORD(styleMasks.wTouchedSwitches | wSw);
    }
    if (pEdit->pData != nullptr)
        BoxBorderExtents(pEdit);
    return true;
}

BORDERDATA* BoxBorderDataOf(const BOXATTRS& attrs)
{
    BORDEREDIT e{};
    if (!BoxBorderFamilyEdit(attrs.border, &e, false))
        return nullptr;
    BORDERDATA* p = e.pData;
    if (p == nullptr)
        return nullptr;
    // Automatic spacing by the content, then room inside for a rounded corner's curve: contents
    // other than none and a picture keep off the arc's diagonal point.
    BYTE bType = attrs.content.bType;
    BoxBorderSideExtents(&e, EngAutoBorderSpacing, &bType);
    if (bType != kBoxCtEmpty && bType != kBoxCtImage) {
        const WORD wLeft = (p->bLineMask & kBdLineLeft) != 0 ? BoxLineStylePacketWidth(p->awLines[kBdLeft]) : WORD(0);
        const LONG lInset = BoxCornerInset(p, wLeft);
        for (WORD& w : p->awInside)
            if (lInset > LONG(w))
                w = WORD(std::min<LONG>(lInset, 0xFFFF));
    }
    return p;
}

int BoxBorderApply(BOXOPAQUEFAMILY* pRec, const CQMToken& tok, BOOL fOpenedFromCode)
{
    if (tok.m_wNumber == kCmdBoxBorder) {
        ENGCOUNTEDTEXT name{};
        EngParamToCounted(&tok.Param(0), 0, &name);
        const bool fNone = name.nLength == kBorderStyleNone;
        const WORD wNew = fNone ? 0 : BoxResolveBorderStyle(name.nLength, name.pwzText, TRUE);
        EngHeapFree(name.pwzText);
        // A style that can be neither found nor made changes nothing.
        if (wNew == 0 && !fNone)
            return 1;
        const WORD wOld = BoxBorderFamilyStyle(*pRec);
        if (wNew != wOld) {
            const bool fHeld = OwnStyle(*pRec) && NamesStyle(pRec->over, false);
            if (!fOpenedFromCode || fHeld)
                (void)BoxCountPacketUse(wOld, FALSE);
            (void)BoxCountPacketUse(wNew, TRUE);
        }
        // The box's own overrides go with the style they were made over, and their line uses.
        if (pRec->fHasOverride)
            for (size_t i = NamesStyle(pRec->over, false) ? 1 : 0; i < pRec->overIds.size(); ++i)
                (void)BoxCountPacketUse(pRec->overIds[i], FALSE);
        pRec->over = {0x00, kOwnStyleHi, kHasStyle, wNew != 0 ? kHasStyle : BYTE(0)};
        pRec->overIds.clear();
        if (wNew != 0)
            pRec->overIds.push_back(wNew);
        pRec->fHasOverride = 1;
        pRec->wState |= kBoxStateHeld;
        return 0;
    }
    BORDEREDIT e{};
    if (!BoxBorderFamilyEdit(*pRec, &e, false))
        return 1;
    // A line command's uses are the box's own: the new line takes one, and the old one gives its
    // back only when it was the box's (a line of the border style keeps the style's use).
    const UINT s = LineSide(tok.m_wNumber);
    const bool fHeld = s < kBdSides && e.pData != nullptr && (e.wTouchedLines & e.wPresentLines & (1u << s)) != 0;
    const WORD wOld = fHeld ? e.pData->awLines[s] : WORD(0);
    const int r = BoxApplyBorderCommand(&e, tok, FALSE);
    if (r == 0) {
        if (s < kBdSides && (e.wPresentLines & (1u << s)) != 0)
            (void)BoxCountPacketUse(e.pData->awLines[s], TRUE);
        (void)BoxCountPacketUse(wOld, FALSE);
        StoreOverride(pRec, e);
    }
    BoxFreeBorderData(e.pData);
    return r;
}

int BoxBorderValid(const CQMToken& tok)
{
    const WORD n = tok.m_wNumber;
    switch (n) {
    case kCmdBoxBorder:
        return BoxBorderStyleParamOk(tok, 0) ? 0 : 1;
    case kCmdBorderCornerRadius:
    case kCmdBorderInsideSpacing:
    case kCmdBorderOutsideSpacing:
        return 0;
    case kCmdBorderSetSpacing:
    case kCmdBorderUseBorderColor: {
        if (!tok.HasParam(0) || !tok.IsParamIntType(0))
            return 1;
        const LONG l = tok.ParamValue(0);
        return l == 0 || l == 1 ? 0 : 1;
    }
    case kCmdBorderDropShadow:
    case kCmdBorderColor:
    case kCmdBorderLeftLine:
    case kCmdBorderRightLine:
    case kCmdBorderTopLine:
    case kCmdBorderBottomLine:
        return BoxBorderCommandParamState(tok) == 0 ? 0 : 1;
    default:
        return 1;
    }
}

TOKENPARAM* BoxBorderFamilyQuery(const BOXOPAQUEFAMILY& f, WORD wNumber, int* pnCount)
{
    *pnCount = 0;
    BORDEREDIT e{};
    if (!BoxIsBorderQuery(wNumber) || !BoxBorderFamilyEdit(f, &e, true))
        return nullptr;
    e.wStyleId = BoxBorderFamilyStyle(f);
    TOKENPARAM* p = BoxBorderQuery(&e, wNumber, pnCount);
    BoxFreeBorderData(e.pData);
    return p;
}

bool BoxBorderToStyleForm(BOXOPAQUEFAMILY* pRec)
{
    if (!pRec->fHasOverride)
        return true;
    BORDEREDIT e{};
    if (!BoxBorderFamilyEdit(*pRec, &e, true))
        return false;
    const WORD wStyle = BoxBorderFamilyStyle(*pRec);
    BOXOPAQUEFAMILY s{};
    s.fHasFull = 1;
    s.full = {wStyle != 0 ? kHasStyle : BYTE(0)};
    if (wStyle != 0)
        s.fullIds.push_back(wStyle);
    if (e.wChange != 0) {
        const std::vector<BYTE> block = BoxBorderOverrideBlock(e);
        s.full.insert(s.full.end(), block.begin(), block.end());
        for (WORD id : EditLineIds(e))
            s.fullIds.push_back(id);
    }
    BoxFreeBorderData(e.pData);
    *pRec = std::move(s);
    return true;
}

void BoxBorderMoveToStyleForm(BOXOPAQUEFAMILY* pRec)
{
    const std::vector<WORD> before = BoxBorderRefs(*pRec, false);
    if (!BoxBorderToStyleForm(pRec))
        return;
    // The new ids' uses first, so a packet both name never loses its last use in between.
    for (WORD w : BoxBorderRefs(*pRec, false))
        (void)BoxCountPacketUse(w, TRUE);
    for (WORD w : before)
        (void)BoxCountPacketUse(w, FALSE);
}

void BoxBorderWriteFull(const BOXOPAQUEFAMILY& f, BOXWRITER& w)
{
    // A box's look saved as a style, or a style edited: the style form of the merged record.
    BOXOPAQUEFAMILY s = f;
    if (!BoxBorderToStyleForm(&s))
        s = f;
    BoxOpaqueWriteFull(s, w);
}
