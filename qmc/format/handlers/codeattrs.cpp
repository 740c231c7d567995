// codeattrs.cpp: reading and changing the items behind a break code's break data (see
// codeattrs.h). The formatter rewrites a break's break data at every line end; the items behind
// it are the table engine's and survive that, so the table commands change them here.
#include "format/handlers/codeattrs.h"

#include "engine/afteredit.h"
#include "engine/brackets.h"
#include "engine/breaks.h"
#include "engine/deletion.h"
#include "engine/codeover.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/markers.h"
#include "engine/textdelete.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakdata.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/codestep.h"
#include "format/fmtstate.h"
#include "format/state/refresh.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>

namespace {

// The size of the item at p (cbLeft bytes there), both tag bytes included; 0 when it is damaged.
UINT CaItemSize(const BYTE* p, UINT cbLeft)
{
    if (cbLeft == 0)
        return 0;
    UINT cb = FmtSubcodeSize(p[0]);
    if (cb == kFmtSubSizeStored) {
        if (cbLeft < 3)
            return 0;
        cb = WdsGetU16(p + 1);
        if (cb < 6)
            return 0;
    }
    if (cb == 0 || cb > cbLeft || p[cb - 1] != p[0])
        return 0;
    return cb;
}

// The parts of the break code after the cursor: its break index, ids, break data and items.
struct CABREAK {
    UINT iBreak = kEngNoBreak;
    DWORD cbCode = 0;
    bool fIds = false;
    std::vector<WORD> ids;
    std::vector<BYTE> breakData;
    std::vector<FMTCODEITEM> items;
};

// The parts of the break code at p (cb bytes, its whole size).
bool CaParse(const BYTE* p, DWORD cb, CABREAK* pOut)
{
    pOut->cbCode = cb;
    if (cb == 0)
        return false;
    if (p[0] != kEngBreakGroup) {
        pOut->iBreak = EngBreakIndex(p[0]);
        return pOut->iBreak != kEngNoBreak && cb == 1;
    }
    VARCODEVIEW v{};
    if (!EngVarCodeParse(p, cb, &v) || v.bSubgroup >= kEngBreakCount)
        return false;
    pOut->iBreak = v.bSubgroup;
    pOut->fIds = (v.bFlags & kVarFlagHasIds) != 0;
    for (UINT i = 0; i < v.nIds; ++i)
        pOut->ids.push_back(WdsGetU16(v.pIds + 2 * i));
    if (v.cbData < 2)
        return true;
    const UINT n = WdsGetU16(v.pData);
    if (2 + n > v.cbData)
        return false;
    pOut->breakData.assign(v.pData + 2, v.pData + 2 + n);
    const BYTE* q = v.pData + 2 + n;
    UINT cbLeft = v.cbData - 2 - n;
    while (cbLeft > 0) {
        const UINT cbItem = CaItemSize(q, cbLeft);
        if (cbItem == 0)
            break;
        pOut->items.push_back({q[0], std::vector<BYTE>(q, q + cbItem)});
        q += cbItem;
        cbLeft -= cbItem;
    }
    return true;
}

bool CaReadAfterCursor(CABREAK* pOut)
{
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    if (EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent) != 0)
        return false;
    if (bCode != kEngBreakGroup) {
        pOut->cbCode = cb;
        pOut->iBreak = EngBreakIndex(bCode);
        return pOut->iBreak != kEngNoBreak && cb == 1;
    }
    return CaParse(EngCurText().pGapEnd, cb, pOut);
}

// Steps back over the break code before the cursor and reads it; the cursor then stands before
// it. False (the cursor where it was) when the code before the cursor is no break.
bool CaStepBackOntoBreak(CABREAK* pOut)
{
    if (EngBreakIndex(EngCodePeekBack()) == kEngNoBreak)
        return false;
    const int cbBack = EngTextStepBackRaw();
    if (cbBack == 0)
        return false;
    if (!CaReadAfterCursor(pOut)) {
        EngTextMoveForward(DWORD(cbBack));
        return false;
    }
    return true;
}

// The size of an edit's data at p (cbLeft bytes there) for tag bTag; 0 when cut short or unknown.
UINT CaEditDataSize(BYTE bTag, const BYTE* p, UINT cbLeft)
{
    if (bTag == kFmtAttrIdsTag) {
        if (cbLeft < 1)
            return 0;
        const UINT cb = 1 + 2u * p[0];
        return cb <= cbLeft ? cb : 0;
    }
    const UINT cbItem = FmtSubcodeSize(bTag);
    if (cbItem == kFmtSubSizeStored) {
        if (cbLeft < 2 || WdsGetU16(p) < 6)
            return 0;
        const UINT cb = WdsGetU16(p) - 4u;   // the leading size word and the payload
        return cb <= cbLeft ? cb : 0;
    }
    if (cbItem < 2)
        return 0;
    const UINT cb = cbItem - 2;
    return cb <= cbLeft ? cb : 0;
}

}  // namespace

// A code kept again would come back on Undo: FmtApplyCodeAttrs rewrites it in place.
bool FmtCodeWrittenByThisStep()
{
    BYTE bKind = 0;
    WORD wSerial = 0;
    return EngBracketBefore(&bKind, &wSerial) != FALSE && bKind == kEngBrMarkOpen && EngSerialIsRunningStep(wSerial);
}

bool FmtReadCodeAttrs(FMTCODEATTRS* pAttrs)
{
    CABREAK brk;
    if (!CaStepBackOntoBreak(&brk))
        return false;
    EngTextMoveForward(brk.cbCode);
    pAttrs->iBreak = brk.iBreak;
    pAttrs->fIds = brk.fIds;
    pAttrs->ids = brk.ids;
    pAttrs->items = brk.items;
    return true;
}

bool FmtParseCodeAttrs(const BYTE* p, DWORD cb, FMTCODEATTRS* pAttrs)
{
    CABREAK brk;
    if (!CaParse(p, cb, &brk))
        return false;
    pAttrs->iBreak = brk.iBreak;
    pAttrs->fIds = brk.fIds;
    pAttrs->ids = brk.ids;
    pAttrs->items = brk.items;
    return true;
}

const FMTCODEITEM* FmtFindCodeAttr(const FMTCODEATTRS& attrs, BYTE bTag)
{
    for (const FMTCODEITEM& it : attrs.items) {
        if (it.bTag == bTag)
            return &it;
    }
    return nullptr;
}

bool FmtTableBreakKept()
{
    const UINT k = EngBreakIndex(EngCodePeek());
    if (k == kEngNoBreak || (EngBreakFlags(k) & kFmtBreakCell) == 0)
        return false;
    // A table kept whole for undo (cut, or pasted and undone): its definition opened no table,
    // and its breaks, met in no table inside a kept run as the formatter's pass counts it, start
    // no cell or row and end no line. The count can stand too high where a raw walk crossed a
    // bracket; a table in force is never taken for a kept one by it.
    if (EngKeptDepth() != 0 && (g_eng.doc.bTableState & kEngTableIn) == 0)
        return true;
    BYTE bKind = 0;
    WORD wSerial = 0;
    return EngBracketBefore(&bKind, &wSerial) != FALSE && bKind == kEngBrOpen;
}

bool FmtHardReturnKept()
{
    const WORD w = EngCodePeek();
    const UINT k = EngBreakIndex(w);
    if (k == kEngNoBreak || (EngBreakFlags(k) & kFmtBreakCell) != 0 || EngIsNotHardBreak(w) != 0)
        return false;
    // The text is read back, not the kept-run depth of the steps, which a walk that crosses
    // brackets raw leaves out of step (a live return taken for a kept one would lose its line).
    return FmtKeptRunOpenBefore();
}

bool FmtKeptRunOpenBefore()
{
    constexpr BYTE kBracketLead = 0xF1;
    const DWORD dwHere = EngTextCursorOffset();
    bool fKept = false;
    for (WORD wBack = EngCodePeekBack(); wBack != 0 && EngIsNotHardBreak(wBack) != 0; wBack = EngCodePeekBack()) {
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (BYTE(wBack) == kBracketLead && EngBracketBefore(&bKind, &wSerial) != FALSE &&
            (bKind == kEngBrOpen || bKind == kEngBrClose)) {
            fKept = bKind == kEngBrOpen;
            break;
        }
        if (EngTextStepBackRaw() == 0)
            break;
    }
    EngTextMoveRawTo(dwHere);
    return fKept;
}

bool FmtTableBreakKeptBefore()
{
    const UINT k = EngBreakIndex(EngCodePeekBack());
    if (k == kEngNoBreak || (EngBreakFlags(k) & kFmtBreakCell) == 0)
        return false;
    const int cbBack = EngTextStepBackRaw();
    if (cbBack == 0)
        return false;
    const bool fKept = FmtTableBreakKept();
    EngTextMoveForward(DWORD(cbBack));
    return fKept;
}

int FmtApplyCodeAttrs(int nMode, const BYTE* pList, UINT cbList)
{
    CABREAK brk;
    if (!CaStepBackOntoBreak(&brk))
        return 2;
    int iResult = 0;
    for (UINT pos = 0; pos < cbList && pList[pos] != kFmtAttrListEnd;) {
        if (pos + 2 > cbList) {
            iResult = 1;
            break;
        }
        const bool fSet = pList[pos] != kFmtAttrRemove;
        const BYTE bTag = pList[pos + 1];
        pos += 2;
        auto it = std::find_if(brk.items.begin(), brk.items.end(), [bTag](const FMTCODEITEM& i) { return i.bTag == bTag; });
        if (!fSet) {
            if (bTag == kFmtAttrIdsTag) {
                brk.ids.clear();
                brk.fIds = false;
            } else if (it != brk.items.end()) {
                brk.items.erase(it);
            }
            continue;
        }
        const UINT cbData = CaEditDataSize(bTag, pList + pos, cbList - pos);
        // The data is followed by the tag again.
        if (cbData == 0) {
            iResult = 1;
            break;
        }
        if (pos + cbData + 1 > cbList || pList[pos + cbData] != bTag) {
            iResult = 1;
            break;
        }
        if (bTag == kFmtAttrIdsTag) {
            const UINT n = pList[pos];
            brk.ids.clear();
            for (UINT i = 0; i < n; ++i)
                brk.ids.push_back(WdsGetU16(pList + pos + 1 + 2 * i));
            brk.fIds = true;
        } else {
            FMTCODEITEM item{bTag, {bTag}};
            item.bytes.insert(item.bytes.end(), pList + pos, pList + pos + cbData);
            if (FmtSubcodeSize(bTag) == kFmtSubSizeStored)
                item.bytes.insert(item.bytes.end(), pList + pos, pList + pos + 2);
            item.bytes.push_back(bTag);
            if (it != brk.items.end()) {
                *it = item;
            } else {
                auto at = std::find_if(brk.items.begin(), brk.items.end(), [bTag](const FMTCODEITEM& i) { return i.bTag > bTag; });
                brk.items.insert(at, item);
            }
        }
        pos += cbData + 1;
    }

    std::vector<BYTE> tail;
    for (const FMTCODEITEM& item : brk.items)
        tail.insert(tail.end(), item.bytes.begin(), item.bytes.end());
    const bool fBreakData = !(brk.breakData.empty() || (brk.breakData.size() == 1 && brk.breakData[0] == kFmtSubEnd));
    std::vector<BYTE> code;
    if (!brk.fIds && tail.empty() && !fBreakData) {
        code.push_back(FmtBreakSingleByte(brk.iBreak));
    } else {
        code = FmtBreakGroupMake(brk.iBreak, brk.breakData.data(), UINT(brk.breakData.size()), tail.data(),
                                 UINT(tail.size()), brk.fIds, brk.ids.data(), UINT(brk.ids.size()));
        if (code.empty()) {
            EngTextMoveForward(brk.cbCode);
            return 2;
        }
    }
    if (nMode == kFmtAttrsUndoable && !FmtCodeWrittenByThisStep()) {
        // The new code goes in front of the old one, between the brackets of the running
        // command's step; the old one is then deleted as the command's edit and, kept for undo,
        // stands alone in its kept run behind the new one. The positions right after the old
        // code (the insertion point in its cell) pass that run: they stay in the cell.
        EngBracketEditHere();
        EngInsertBytes(code.data(), DWORD(code.size()), 0);
        EngTextMoveForward(DWORD(code.size()));
        const DWORD dwNew = EngTextCursorOffset();
        BYTE bKind = 0;
        WORD wSerial = 0;
        if (EngBracketAfter(&bKind, &wSerial) != FALSE && bKind == kEngBrMarkClose)
            (void)EngTextSkipCode();
        const DWORD cbText = EngTextLength();
        (void)EngDeleteCode();
        if (EngTextLength() + brk.cbCode != cbText && EngTextStepBackRaw() != 0) {
            if (EngBracketAfter(&bKind, &wSerial) != FALSE && bKind == kEngBrClose)
                EngPassBracket();
        }
        EngTextMoveRawTo(dwNew);
        FmtMarkDocumentChanged();
        g_eng.doc.bFmtFlags |= kEngFmtReformat;
        return iResult;
    }
    // The new code goes in front of the old one, which is then deleted: a position right after
    // the old code stays right after the new one.
    EngInsertBytes(code.data(), DWORD(code.size()), 0);
    EngTextMoveForward(DWORD(code.size()));
    EngDeleteBytes(brk.cbCode);
    FmtMarkDocumentChanged();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    return iResult;
}

// The first row start is not stepped over: behind it stand the definition codes, and a step back
// over it leaves their column state half read (a step forward again wraps the cells' text at no
// width), while reading the definition again takes the table's style and skew afresh. Its row
// takes its items again in place instead.
void FmtLayOutBreakAgain()
{
    if (!FmtCursorInTable())
        return;
    const UINT k = EngBreakIndex(EngCodePeekBack());
    if (k == kEngNoBreak || (EngBreakFlags(k) & kFmtBreakCell) == 0)
        return;
    if (g_fmt.iCellRow <= 0) {
        FmtRetakeRowItems();
        FmtDecideRowLineEnds();
        return;
    }
    const DWORD dwAfter = EngTextCursorDistance();
    const BYTE hAfter = EngMarkSave();
    if (hAfter == kEngMarkNone)
        return;
    (void)FmtCodeRetreat();
    g_eng.doc.bFmtFlags |= kEngFmtReformat;
    FmtDecideLineEndAt(EngTextCursorDistance());
    // Forward over the break; a line end read again (a code put in before it) steps on.
    constexpr int kMaxSteps = 8;
    for (int i = 0; i < kMaxSteps && EngTextCursorDistance() > dwAfter; ++i) {
        const WORD w = FmtCodeAdvance();
        if (w == 0 || w == 0xFFFF)
            break;
    }
    FmtDecideLineEndAt(0);
    if (EngTextCursorDistance() == dwAfter)
        FmtDecideRowLineEnds();
    // Anywhere else, the cursor goes back where it was, its line re-established from there.
    if (EngTextCursorDistance() != dwAfter)
        EngMarkReturn(hAfter);
    else
        EngMarkFree(hAfter);
}
