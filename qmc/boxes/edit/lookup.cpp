// lookup.cpp: the box count at the cursor, the walk to a box code by its number, the box at a
// position, the line end after a line-anchored box file comparison and short text packets.
#include "boxes/edit/lookup.h"

#include "boxes/delseams.h"
#include "boxes/seams.h"

#include "boxes/edit/editcycle.h"
#include "boxes/model/boxcode.h"
#include "engine/brackets.h"
#include "engine/codeat.h"
#include "engine/docroutines.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/breaks/linemeasure.h"
#include "format/codefind.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/maker/wio/wio.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace {

// The code word of a box code of any subgroup, for the backward search.
constexpr WORD kBoxLookupAnySubgroup = 0xFF00 | kBoxCodeGroup;

// The box code after the cursor: true with its subgroup.
bool BoxLookupCodeAfterCursor(BYTE* pbSubgroup)
{
    ENGCODEAT c{};
    if (!EngCodeAtCursor(&c) || c.bLead != kBoxCodeGroup)
        return false;
    *pbSubgroup = c.bSubgroup;
    return true;
}

// A code inside a run kept hidden for the undo history (a deleted box code, or the old code a
// Save handed to the history) is no box of the document: the walks count those runs as they
// meet their brackets (EngTrackKeptRunAfter).

// Walks raw from the top to the cursor: the box codes before it that the document shows, and
// whether the cursor lies inside a hidden run.
WORD BoxWalkToCursor(bool* pfHidden)
{
    const DWORD dwCursor = EngTextCursorOffset();
    EngTextMoveRawTo(0);
    WORD n = 0;
    int iHidden = 0;
    while (EngTextCursorOffset() < dwCursor) {
        ENGCODEAT c{};
        if (!EngCodeAtCursor(&c) || c.cbSize == 0)
            break;
        (void)EngTrackKeptRunAfter(&iHidden);
        if (iHidden == 0 && c.bLead == kBoxCodeGroup && c.bSubgroup != kBoxCodeHiddenSubgroup)
            ++n;
        (void)EngTextMoveForward(c.cbSize);
    }
    EngTextMoveRawTo(dwCursor);
    if (pfHidden != nullptr)
        *pfHidden = iHidden > 0;
    return n;
}

}  // namespace

WORD BoxCountAtCursor()
{
    return BoxWalkToCursor(nullptr);
}

void BoxListAllBoxes()
{
    const DWORD dwCursor = EngTextCursorOffset();
    EngTextMoveRawTo(0);
    WORD n = 0;
    int iHidden = 0;
    for (;;) {
        ENGCODEAT c{};
        if (!EngCodeAtCursor(&c) || c.cbSize == 0)
            break;
        (void)EngTrackKeptRunAfter(&iHidden);
        if (iHidden == 0 && c.bLead == kBoxCodeGroup && c.bSubgroup != kBoxCodeHiddenSubgroup) {
            const BOXPOS pos = BoxPosAtCursor();
            bool fListed = false;
            for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
                if (p->wNumber == n) {
                    p->pos = pos;
                    fListed = true;
                }
            }
            VARCODEVIEW view{};
            if (!fListed && EngVarCodeAtCursor(&view) && view.nIds > 0)
                (void)BoxListNode(WdsGetU16(view.pIds), n, pos, nullptr);
            ++n;
        }
        (void)EngTextMoveForward(c.cbSize);
    }
    EngTextMoveRawTo(dwCursor);
}

int BoxSeekCode(WORD wNumber)
{
    const bool fBack = wNumber < BoxCountAtCursor();
    for (;;) {
        if (fBack) {
            // The backward search leaves the cursor before the code it finds.
            if (EngFindCodeBack(kBoxLookupAnySubgroup) != 0)
                return 1;
        } else {
            // The forward search leaves the cursor after the code: step back before it.
            if (EngFindCodeForwardAny(kBoxCodeGroup) != 0)
                return 1;
            (void)FmtCodeRetreat();
        }
        BYTE bSubgroup = 0;
        bool fHidden = false;
        if (BoxLookupCodeAfterCursor(&bSubgroup) && bSubgroup != kBoxCodeHiddenSubgroup
            && BoxWalkToCursor(&fHidden) == wNumber && !fHidden) {
            g_fmt.bState |= kFmtStateBoxFound;
            return 0;
        }
        if (!fBack)
            (void)FmtCodeAdvance();
    }
}

BOXINST* BoxAtPosition(const BOXPOS& pos)
{
    BOXINST** ppBox = BoxFindNodeByPosition(pos);
    // While a Save's copy of an old code stands shown on its way to the undo history, the codes
    // counted before a place are one too many: no node is moved or made.
    if (ppBox == nullptr && g_boxEdit.fUndoCopy != 0)
        return nullptr;
    BYTE bSubgroup = 0;
    if (ppBox == nullptr && pos.bSide == 0 && BoxLookupCodeAfterCursor(&bSubgroup) && bSubgroup != kBoxCodeHiddenSubgroup) {
        // A node keeps the place its code had when the node last met it: text changed before the
        // code since then (another box's code rewritten, the copy a Save hands to the undo
        // history) leaves that place stale. The code's number still names its node, which takes
        // the code's place; listing the code again would give the number a second node. A code
        // kept hidden for the undo history has no number.
        bool fHidden = false;
        const WORD wNumber = BoxWalkToCursor(&fHidden);
        for (BOXNODE* p = BoxLists().pHead; p != nullptr && ppBox == nullptr && !fHidden; p = p->pNext) {
            if (p->wNumber == wNumber) {
                p->pos = pos;
                p->wPage = FmtPageIndex();
                ppBox = &p->pBox;
            }
        }
    }
    if (ppBox != nullptr && *ppBox != nullptr)
        return *ppBox;
    BOXINST* pBox = BoxReadFromCode(pos);
    if (pBox == nullptr)
        return nullptr;
    if (ppBox != nullptr) {
        *ppBox = pBox;
        pBox->working.layout.wFlags = WORD(pBox->working.layout.wFlags & ~kBoxLayoutValid);
    } else {
        (void)BoxListNode(pBox->working.wPacketId, BoxCountAtCursor(), pos, pBox);
    }
    return pBox;
}

BOXINST* BoxAtNumber(WORD wNumber)
{
    if (BoxSeekCode(wNumber) != 0)
        return nullptr;
    return BoxAtPosition(BoxPosAtCursor());
}

BOOL BoxCurrentRecordFlags(BYTE* pbFlags)
{
    const BOXINST* pBox = BoxCurrentInstance();
    *pbFlags = pBox != nullptr ? BYTE(pBox->wFlags) : 0;
    return pBox != nullptr ? TRUE : FALSE;
}

BOOL BoxStateAllowsUnregister()
{
    return BoxLists().pCurrent == nullptr && BoxUnderEdit() == nullptr ? TRUE : FALSE;
}

void BoxUnregisterAtCursor()
{
    const BOXPOS pos = BoxPosAtCursor();
    BOXINST** ppBox = BoxFindNodeByPosition(pos);
    // The opening bracket of a deletion kept for undo goes in just before the code: the node
    // still holds the place the code had before the bracket.
    if (ppBox == nullptr && pos.lOffset >= LONG(kEngBracketSize)) {
        BYTE ab[kEngBracketSize] = {};
        DWORD c = kEngBracketSize;
        EngTextCopyBefore(ab, DWORD(pos.lOffset) - kEngBracketSize, &c);
        if (c == kEngBracketSize && ab[0] == kEngBracketLead && ab[1] == kEngBrOpen && ab[4] == kEngBracketLead)
            ppBox = BoxFindNodeByPosition(BOXPOS{pos.lOffset - LONG(kEngBracketSize), pos.bSide});
    }
    if (ppBox == nullptr)
        return;
    for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext) {
        if (&p->pBox == ppBox) {
            BoxRemoveNumber(p->wNumber);
            return;
        }
    }
}

void BoxRegisterAtCursor()
{
    const BOXPOS pos = BoxPosAtCursor();
    if (BoxFindNodeByPosition(pos) != nullptr)
        return;
    // Redoing a step unhides every code its run holds, also the codes that later steps put in
    // there and their undoing hid again: a code still inside a hidden run is no box of the
    // document and takes no number.
    bool fHidden = false;
    const WORD wCount = BoxWalkToCursor(&fHidden);
    if (fHidden)
        return;
    VARCODEVIEW view{};
    const WORD wPacket = EngVarCodeAtCursor(&view) && view.nIds != 0 ? WdsGetU16(view.pIds) : 0;
    (void)BoxInsertNode(wPacket, wCount, pos, nullptr);
}

void BoxInsertLineEnd(BYTE hAnchor)
{
    constexpr BYTE kSoftLineEnd = 0xBC;
    constexpr BYTE kFmtStateReformat = 0x08;
    (void)EngMarkClearBefore(hAnchor);
    EngInsertByte(kSoftLineEnd);
    (void)EngMarkSetGravity(hAnchor);
    g_fmt.bState |= kFmtStateReformat;
}

int BoxFilesDiffer(WFILE* pA, WFILE* pB)
{
    if (pA == nullptr || pB == nullptr)
        return 1;
    const LONG cbA = wfsize(pA);
    if (cbA < 0 || cbA != wfsize(pB))
        return 1;
    std::array<BYTE, 512> abA{};
    std::array<BYTE, 512> abB{};
    for (;;) {
        const LONG nA = wread(pA, abA.data(), DWORD(abA.size()));
        const LONG nB = wread(pB, abB.data(), DWORD(abB.size()));
        if (nA < 0 || nB < 0 || nA != nB)
            return 1;
        if (nA == 0)
            return 0;
        if (!std::equal(abA.begin(), abA.begin() + nA, abB.begin()))
            return 1;
    }
}

UINT BoxReadShortTextPacket(WORD wPacket, BYTE* pOut, UINT cbOut)
{
    constexpr UINT kDefaultBytes = 2;
    if (pOut == nullptr || cbOut < kDefaultBytes)
        return 0;
    pOut[0] = BYTE(kBoxShortTextDefault);
    pOut[1] = BYTE(kBoxShortTextDefault >> 8);
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (wPacket == 0 || pArea == nullptr)
        return kDefaultBytes;
    const LONG cbPacket = getPrefixSize(pArea, wPacket);
    if (cbPacket <= 0)
        return kDefaultBytes;
    const UINT cb = std::min({UINT(cbPacket), kBoxShortTextMax, cbOut});
    // Read aside first, so that a short read leaves the default in the caller's buffer.
    std::array<BYTE, kBoxShortTextMax> ab{};
    if (readPrefixData(pArea, wPacket, 0, ab.data(), LONG(cb)) != LONG(cb))
        return kDefaultBytes;
    std::memcpy(pOut, ab.data(), cb);
    return cb;
}
