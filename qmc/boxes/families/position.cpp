// position.cpp: the position and size family's commands, their validation and the restacking of
// the boxes of a page. A command sets its sub-mask group (the box now sets that group itself)
// even when its value leaves the record as it was, so that a later style change does not undo
// what the user asked for.
#include "boxes/families/position.h"

#include "boxes/boxcheck.h"
#include "boxes/edit/boxroutines.h"
#include "boxes/edit/editcycle.h"
#include "boxes/edit/lookup.h"
#include "cmdnumbers.h"
#include "core/qmexception.h"
#include "core/token.h"
#include "boxes/model/boxstate.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/tokenparam.h"
#include "format/insgeom.h"
#include "graphics/lineseams.h"

#include <algorithm>

namespace {

// Values of BoxAttachTo's parameter.
constexpr LONG kAttachPage = 2;
constexpr LONG kAttachParagraph = 3;
constexpr LONG kAttachChar = 64;
// BoxWidth and BoxHeight: an integer 2 sizes from the content; BoxHeight's 3 is relative.
constexpr LONG kSizeFromContent = 2;
constexpr LONG kSizeRelative = 3;

bool IsMeasureOrNumber(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && (tok.IsParamMeasure(i) || tok.IsParamNumeric(i));
}

// An offset parameter: a measure or number, or a plain integer taken as 1/1200 inch.
bool IsOffset(const CQMToken& tok, UINT i)
{
    return IsMeasureOrNumber(tok, i) || (tok.HasParam(i) && tok.IsParamIntType(i));
}

bool IsReal(const CQMToken& tok, UINT i)
{
    return tok.HasParam(i) && tok.Param(i).dwType == kTpReal;
}

// A measure converted to 1/1200 inch; an integer taken as it is.
WORD Units(const CQMToken& tok, UINT i)
{
    if (tok.IsParamMeasure(i) || tok.IsParamNumeric(i))
        return WORD(tok.GetParamMeasure(i));
    if (IsReal(tok, i))
        return WORD(tok.GetParamFixed(i) >> 16);
    return WORD(tok.ParamValue(i));
}

// The fraction of a 16.16 value as a 16-bit value: 1 or more is the whole line (0xFFFF), a
// negative value the line's start.
WORD Fraction(LONG lFixed)
{
    if (lFixed >= 0x10000)
        return 0xFFFF;
    if (lFixed < 0)
        return 0;
    return WORD(lFixed & 0xFFFF);
}

bool IsBaseOffset(BYTE bVert)
{
    return (bVert & kBoxPosBaseOffsetMask) == kBoxPosBaseOffset;
}

// 0 clears, 1 sets the anchor byte's bit; any other value changes nothing.
void AnchorFlag(BOXPOSITIONATTR* p, const CQMToken& tok, BYTE bBit)
{
    const LONG l = tok.HasParam(0) ? tok.ParamValue(0) : -1;
    if (l == 0)
        p->bAnchor = BYTE(p->bAnchor & ~bBit);
    else if (l == 1)
        p->bAnchor |= bBit;
    p->bAnchorChange |= bBit;
    p->wSubMask |= kBoxPosGroupAnchor;
}

// A page flag that 1 sets and any other value clears (fSetOnOne), or the reverse.
void PageFlag(BOXPOSITIONATTR* p, const CQMToken& tok, BYTE bBit, bool fSetOnOne)
{
    const bool fOne = tok.HasParam(0) && tok.ParamValue(0) == 1;
    if (fOne == fSetOnOne)
        p->bPageFlags |= bBit;
    else
        p->bPageFlags = BYTE(p->bPageFlags & ~bBit);
    p->bPageFlagsChange |= bBit;
    p->wSubMask |= kBoxPosGroupPage;
}

void AttachTo(BOXPOSITIONATTR* p, const CQMToken& tok)
{
    const LONG l = tok.HasParam(0) ? tok.ParamValue(0) : 0;
    const BYTE bKeep = BYTE(p->bAnchor & ~kBoxAnchorBits);
    if (l == kAttachPage)
        p->bAnchor = BYTE(bKeep | kBoxAnchorPage);
    else if (l == kAttachParagraph)
        p->bAnchor = BYTE((bKeep & ~kBoxPosStaysOnPage) | kBoxAnchorParagraph);
    else if (l == kAttachChar)
        p->bAnchor = BYTE((bKeep & ~kBoxPosStaysOnPage) | kBoxAnchorChar);
    p->bAnchorChange |= kBoxAnchorBits;
    p->wSubMask |= kBoxPosGroupAnchor;
}

void HorizontalAlignment(BOXPOSITIONATTR* p, const CQMToken& tok)
{
    const BYTE bKind = p->bAnchor & kBoxAnchorBits;
    // Columns only mean something on a page; a box in the text aligns to the margins.
    const BYTE bTo = tok.HasParam(0) && tok.ParamValue(0) == 2 && bKind == kBoxAnchorPage ? 2 : 1;
    BYTE bPos = 0;
    switch (tok.HasParam(1) ? tok.ParamValue(1) : 0) {
    case 2: bPos = 2; break;   // centre
    case 3: bPos = 1; break;   // right
    case 7:                    // full: the width is the column's, not the content's
        bPos = 3;
        p->bWidthFlags = BYTE(p->bWidthFlags & ~kBoxPosFromContent);
        break;
    default: break;
    }
    p->bHorzFlags = BYTE((p->bHorzFlags & ~(kBoxPosHorzAlignTo | kBoxPosHorzPosition)) | bTo | (bPos << 2));
    if (IsOffset(tok, 2))
        p->wHorzOffset = Units(tok, 2);
    if (tok.HasParam(3))
        p->bLeftColumn = tok.GetParamByte(3);
    if (tok.HasParam(4))
        p->bRightColumn = tok.GetParamByte(4);
    p->wSubMask |= kBoxPosGroupHorz;
}

void VerticalPosition(BOXPOSITIONATTR* p, const CQMToken& tok)
{
    p->wSubMask |= kBoxPosGroupVert;
    if (!tok.HasParam(0))
        return;
    if (IsBaseOffset(p->bVertFlags) && IsReal(tok, 0)) {
        p->wVertOffset = Fraction(tok.GetParamFixed(0));
        p->bVertFlags |= kBoxPosVertAligned;
        return;
    }
    if (tok.ParamIsString(0))
        return;
    p->bVertFlags = BYTE(p->bVertFlags & 0xA0);
    p->wVertOffset = Units(tok, 0);
}

void VerticalAlignment(BOXPOSITIONATTR* p, const CQMToken& tok)
{
    BYTE bAlign = 0;
    BYTE bForced = 0;
    switch (tok.HasParam(0) ? tok.ParamValue(0) : 0) {
    case 2: bAlign = 2; break;
    case 4: bAlign = 1; break;
    case 6:
    case 7: bAlign = 3; break;
    case 8: bAlign = 4; break;
    case 9: bAlign = 3; bForced = kBoxPosVertForced; break;
    case 10: bAlign = 0; bForced = kBoxPosVertForced; break;
    case 11: bAlign = 2; bForced = kBoxPosVertForced; break;
    case 12: bAlign = 1; bForced = kBoxPosVertForced; break;
    default: break;
    }
    p->bVertFlags = BYTE((p->bVertFlags & kBoxPosVertLineHeight) | kBoxPosVertAligned | (bAlign << 2) | bForced);
    if (tok.m_cParams == 2 && IsBaseOffset(p->bVertFlags) && IsReal(tok, 1))
        p->wVertOffset = Fraction(tok.GetParamFixed(1));
    else if (IsOffset(tok, 1))
        p->wVertOffset = Units(tok, 1);
    p->wSubMask |= kBoxPosGroupVert;
}

// The placement at a page point (parameters 1 and 2), applied where the box's code now stands: a
// page box takes the point as its place, a paragraph box the point across and its depth below
// the top of its line (the cursor stands at the code); a character box stands where its code
// does, so the point changes nothing of its record.
void PlaceAtPoint(BOXPOSITIONATTR* p, const CQMToken& tok)
{
    p->wSubMask |= kBoxPosGroupHorz | kBoxPosGroupVert;
    if (tok.m_cParams < 3)
        return;
    const BYTE bKind = p->bAnchor & kBoxAnchorBits;
    if (bKind != kBoxAnchorPage && bKind != kBoxAnchorParagraph)
        return;
    const LONG x = LONG(SHORT(Units(tok, 1)));
    LONG y = LONG(SHORT(Units(tok, 2)));
    if (bKind == kBoxAnchorParagraph)
        y -= FmtCursorLineTop();
    p->bHorzFlags = BYTE(p->bHorzFlags & ~0x1F);
    p->wHorzOffset = WORD(std::clamp<LONG>(x, 0, 0xFFFF));
    p->bVertFlags = BYTE(p->bVertFlags & 0xA0);
    p->wVertOffset = WORD(std::clamp<LONG>(y, 0, 0xFFFF));
}

void Width(BOXPOSITIONATTR* p, const CQMToken& tok)
{
    if (IsMeasureOrNumber(tok, 0)) {
        p->wWidth = Units(tok, 0);
        p->bWidthFlags = BYTE(p->bWidthFlags & ~kBoxPosFromContent);
    } else if (tok.HasParam(0) && tok.IsParamIntType(0) && tok.ParamValue(0) == kSizeFromContent) {
        p->bWidthFlags |= kBoxPosFromContent;
    }
    p->wSubMask |= kBoxPosGroupWidth;
}

void Height(BOXPOSITIONATTR* p, const CQMToken& tok)
{
    p->wSubMask |= kBoxPosGroupHeight;
    if (tok.HasParam(0) && tok.IsParamIntType(0) && tok.ParamValue(0) == kSizeRelative && IsMeasureOrNumber(tok, 1)) {
        p->wHeight = Units(tok, 1);
        p->bHeightFlags |= kBoxPosFromContent;
        p->wSubMask |= kBoxPosGroupRelHeight;
        return;
    }
    p->wSubMask = WORD(p->wSubMask & ~kBoxPosGroupRelHeight);
    if (IsMeasureOrNumber(tok, 0)) {
        p->wHeight = Units(tok, 0);
        p->bHeightFlags = BYTE(p->bHeightFlags & ~kBoxPosFromContent);
    } else if (tok.HasParam(0) && tok.IsParamIntType(0) && tok.ParamValue(0) == kSizeFromContent) {
        p->bHeightFlags |= kBoxPosFromContent;
    }
}

// The per-box check reads a box through the record the stand-in boxes still carry: the anchor
// kind and the vertical flags are all it reads.
BOXRECORD CheckView(const BOXPOSITIONATTR& rec)
{
    BOXRECORD box{};
    box.bAttach = rec.bAnchor;
    box.wPosFlags = rec.bVertFlags;
    return box;
}

}  // namespace

int BoxPositionApply(BOXPOSITIONATTR* pRec, BOXREF* pRef, CQMToken& tok)
{
    switch (tok.m_wNumber) {
    case kCmdBoxStaysOnPage:
        // Inside a sub-document the box cannot be tied to a page of the main text.
        if (g_boxEdit.bContentMode != 0)
            return 0;
        AnchorFlag(pRec, tok, kBoxPosStaysOnPage);
        return 0;
    case kCmdBoxOverlap:
        AnchorFlag(pRec, tok, kBoxPosOverlap);
        return 0;
    case kBoxCmdAnchorFlag:
        AnchorFlag(pRec, tok, kBoxPosAnchorFlag);
        return 0;
    case kCmdBoxAttachTo:
        AttachTo(pRec, tok);
        return 0;
    case kCmdBoxHorizontalPosition:
        pRec->bHorzFlags = BYTE(pRec->bHorzFlags & ~0x1F);
        if (IsOffset(tok, 0))
            pRec->wHorzOffset = Units(tok, 0);
        pRec->wSubMask |= kBoxPosGroupHorz;
        return 0;
    case kCmdBoxHorizontalAlignment:
        HorizontalAlignment(pRec, tok);
        return 0;
    case kCmdBoxVerticalPosition:
        VerticalPosition(pRec, tok);
        return 0;
    case kCmdBoxVerticalAlignment:
        VerticalAlignment(pRec, tok);
        return 0;
    case kCmdBoxChangeLineHeight:
        if (tok.HasParam(0) && tok.ParamValue(0) == 1)
            pRec->bVertFlags = BYTE(pRec->bVertFlags & ~kBoxPosVertLineHeight);
        else
            pRec->bVertFlags |= kBoxPosVertLineHeight;
        pRec->wSubMask |= kBoxPosGroupVert;
        return 0;
    case kCmdBoxWidth:
        Width(pRec, tok);
        return 0;
    case kCmdBoxHeight:
        Height(pRec, tok);
        return 0;
    case kCmdBoxSuppress:
        PageFlag(pRec, tok, kBoxPageSuppressed, true);
        return 0;
    case kCmdBoxSizeNotLimited:
        PageFlag(pRec, tok, kBoxPageNotLimited, true);
        return 0;
    case kBoxCmdLayer:
        PageFlag(pRec, tok, kBoxPageUpperLayer, false);
        // A new box has no place among the page's boxes yet; a listed one is renumbered.
        if (pRef != nullptr && pRef->pBox != nullptr && (pRef->pBox->wFlags & kBoxInstNew) == 0)
            BoxRestackPage(pRec, kBoxStackRenumber);
        return 0;
    case kBoxCmdStackOrder: {
        const WORD w = WORD(tok.HasParam(0) ? tok.ParamValue(0) : kBoxStackNothing);
        if (w == kBoxStackNothing)
            return 0;
        if (w > kBoxStackBackward && w != kBoxStackRenumber) {
            pRec->bPageFlags = BYTE(pRec->bPageFlags & ~kBoxPageOrderSet);
            return 0;
        }
        BoxRestackPage(pRec, w);
        return 0;
    }
    case kBoxCmdPlaceAtPoint:
        PlaceAtPoint(pRec, tok);
        return 0;
    default:
        return 0;
    }
}

int BoxPositionValid(const BOXPOSITIONATTR& rec, const CQMToken& tok)
{
    const int n = BoxCheckCommandForBox(CheckView(rec), tok);
    // The per-box check names the refused parameter; the family answers 2 only for a parameter
    // value its second parameter (or the stacking order's 4) refuses, 1 for the rest.
    if (n == 2 || n == 1)
        return n;
    return n == 0 ? 0 : 1;
}

// ---- Restacking ----

namespace {

// A run of entries that move together: one entry, or a group's entries side by side.
struct STACKBLOCK {
    size_t iFirst;
    size_t cEntries;
    bool fMarked;
};

std::vector<STACKBLOCK> Blocks(const std::vector<BOXSTACKENTRY>& v)
{
    std::vector<STACKBLOCK> blocks;
    for (size_t i = 0; i < v.size();) {
        size_t j = i + 1;
        if (v[i].wGroup != 0) {
            while (j < v.size() && v[j].wGroup == v[i].wGroup)
                ++j;
        }
        bool fMarked = false;
        for (size_t k = i; k < j; ++k)
            fMarked = fMarked || (v[k].bFlags & kBoxStackMarked) != 0;
        blocks.push_back({i, j - i, fMarked});
        i = j;
    }
    return blocks;
}

std::vector<BOXSTACKENTRY> Flatten(const std::vector<BOXSTACKENTRY>& v, const std::vector<STACKBLOCK>& blocks)
{
    std::vector<BOXSTACKENTRY> out;
    out.reserve(v.size());
    for (const STACKBLOCK& b : blocks)
        out.insert(out.end(), v.begin() + long(b.iFirst), v.begin() + long(b.iFirst + b.cEntries));
    return out;
}

}  // namespace

void BoxStackReorder(std::vector<BOXSTACKENTRY>& entries, WORD wHow)
{
    // Groups stay together behind their first member.
    std::vector<BOXSTACKENTRY> grouped;
    std::vector<bool> taken(entries.size(), false);
    for (size_t i = 0; i < entries.size(); ++i) {
        if (taken[i])
            continue;
        grouped.push_back(entries[i]);
        if (entries[i].wGroup == 0)
            continue;
        for (size_t j = i + 1; j < entries.size(); ++j) {
            if (!taken[j] && entries[j].wGroup == entries[i].wGroup) {
                grouped.push_back(entries[j]);
                taken[j] = true;
            }
        }
    }
    entries.swap(grouped);

    // The marked boxes move; a group moves as one block.
    std::vector<STACKBLOCK> blocks = Blocks(entries);
    switch (wHow) {
    case kBoxStackFront:
        std::stable_partition(blocks.begin(), blocks.end(), [](const STACKBLOCK& b) { return !b.fMarked; });
        break;
    case kBoxStackBack:
        std::stable_partition(blocks.begin(), blocks.end(), [](const STACKBLOCK& b) { return b.fMarked; });
        break;
    case kBoxStackForward:
        // Each pair is judged as it stood: after a swap the pair below is passed over, so that
        // no box moves more than one step.
        for (size_t i = blocks.size() - 1; i >= 1 && i < blocks.size();) {
            if (blocks[i - 1].fMarked && !blocks[i].fMarked) {
                std::swap(blocks[i - 1], blocks[i]);
                i = i >= 2 ? i - 2 : 0;
                continue;
            }
            --i;
        }
        break;
    case kBoxStackBackward:
        for (size_t i = 1; i < blocks.size();) {
            if (blocks[i].fMarked && !blocks[i - 1].fMarked) {
                std::swap(blocks[i - 1], blocks[i]);
                i += 2;
                continue;
            }
            ++i;
        }
        break;
    default:
        break;
    }
    entries = Flatten(entries, blocks);

    // A box of the upper layer that text ignores lifts every box above it into the upper layer.
    bool fUpper = false;
    for (BOXSTACKENTRY& e : entries) {
        if (e.bWrapSide == kBoxWrapNone && (e.bFlags & 0x01) != 0) {
            fUpper = true;
            continue;
        }
        e.bFlags = fUpper ? BYTE(e.bFlags | kBoxStackUpperOn) : BYTE(e.bFlags & ~kBoxStackUpperOn);
    }
}

namespace {

BOXNODE* NodeOf(const BOXINST* pBox)
{
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->pBox == pBox)
            return p;
    }
    return nullptr;
}

bool IsSelected(const BOXINST* pBox)
{
    for (const BOXSELNODE* p = BoxLists().pSelection; p != nullptr; p = p->pNext) {
        if (p->pBox == pBox)
            return true;
    }
    return false;
}

// Holds the redisplay and a batch for the length of a restacking, whatever ends it.
class StackHold {
public:
    StackHold()
    {
        ++g_eng.cRefreshHold;
        (void)EngBatchBegin();
    }
    ~StackHold()
    {
        (void)EngBatchEnd();
        EngRefreshHoldRelease();
    }
    StackHold(const StackHold&) = delete;
    StackHold& operator=(const StackHold&) = delete;
};

}  // namespace

void BoxRestackPage(BOXPOSITIONATTR* pRec, WORD wHow)
{
    // 1. The box now has a place of its own in the order.
    pRec->bPageFlags |= kBoxPageOrderSet;
    pRec->bPageFlagsChange |= kBoxPageOrderSet;
    BOXINST* pCurrent = BoxCurrent();
    // Every box code of the text gets a node, so that the page's count holds all its boxes.
    BoxListAllBoxes();
    const BOXNODE* pNode = NodeOf(pCurrent);
    if (pCurrent == nullptr || pNode == nullptr)
        return;
    const WORD wPage = pNode->wPage;
    const WORD wEdited = pNode->wNumber;
    const WORD cOnPage = BoxCountOnPage(wPage);
    if (cOnPage < 2)
        return;
    // 2.
    pRec->wSubMask |= kBoxPosGroupPage;

    // 3. The page's boxes, lower layer first, each layer by its order, equal orders by number.
    std::vector<BOXSTACKENTRY> entries;
    const BYTE hCursor = EngMarkHere();
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (p->wPage != wPage)
            continue;
        BOXINST* pBox = p->pBox != nullptr ? p->pBox : BoxAtNumber(p->wNumber);
        if (pBox == nullptr)
            continue;
        const BOXPOSITIONATTR& pos = pBox == pCurrent ? *pRec : pBox->working.position;
        BYTE bFlags = (pos.bPageFlags & kBoxPageUpperLayer) != 0 ? kBoxStackUpper : 0;
        if ((pos.bPageFlags & kBoxPageOrderSet) == 0)
            bFlags |= kBoxStackNoOrder;
        if (pBox == pCurrent || IsSelected(pBox))
            bFlags |= kBoxStackMarked;
        // A box of a group moves with it: its innermost group's packet names the group.
        const std::vector<BOXGROUPENTRY>& groups = pBox->working.groupList.entries;
        const WORD wGroup = groups.empty() ? 0 : groups.front().wGroupId;
        entries.push_back({pos.wStackOrder, bFlags, BYTE(pBox->working.wrap.bWrap & 0x0F), pBox, wGroup, p->wNumber});
    }
    EngMarkReturn(hCursor);
    std::stable_sort(entries.begin(), entries.end(), [](const BOXSTACKENTRY& a, const BOXSTACKENTRY& b) {
        const bool fUpperA = (a.bFlags & 0x01) != 0;
        const bool fUpperB = (b.bFlags & 0x01) != 0;
        if (fUpperA != fUpperB)
            return !fUpperA;
        if (a.wOrder != b.wOrder)
            return a.wOrder < b.wOrder;
        return a.wNumber < b.wNumber;
    });

    // 4.
    const StackHold hold;
    BoxCommitCurrentEdit(1);

    // 5. to 7.
    BoxStackReorder(entries, wHow);

    // 8. Every box whose place or layer changed is opened, given its place and saved.
    for (size_t i = 0; i < entries.size(); ++i) {
        const BOXSTACKENTRY& e = entries[i];
        if (e.wOrder == i && (e.bFlags & (kBoxStackUpper | kBoxStackNoOrder)) == 0)
            continue;
        // Saving rewrote codes: the list's positions are brought up to date before the search.
        BoxListAllBoxes();
        LONG n = LONG(e.wNumber) + 1;
        BoxEditBegin(&n);
        BOXINST* pBox = BoxCurrent();
        BOXPOSITIONATTR& pos = pBox->working.position;
        pBox->wFlags |= kBoxInstChanged;
        pBox->working.wOverride |= kBoxOvPosition;
        pos.wStackOrder = WORD(i);
        pos.bPageFlags |= kBoxPageOrderSet;
        pos.bPageFlags = (e.bFlags & kBoxStackUpperOn) != 0 ? BYTE(pos.bPageFlags | kBoxPageUpperLayer)
                                                            : BYTE(pos.bPageFlags & ~kBoxPageUpperLayer);
        pos.bPageFlagsChange |= kBoxPageOrderSet | kBoxPageUpperLayer;
        pos.wSubMask |= kBoxPosGroupPage;
        BoxCommitCurrentEdit(1);
    }

    // 9.
    GfxSelectBoxByNumber(wEdited);
}
