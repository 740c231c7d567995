// cellranges.cpp: cell-range copy and fill over the formula engine's cell records, the table
// keys, and the split of shared table packets.
#include "commands/cellranges.h"

#include "engine/codeat.h"
#include "engine/codes.h"
#include "engine/deletion.h"
#include "engine/docselect.h"
#include "engine/engstate.h"
#include "engine/indexedit.h"
#include "engine/markers.h"
#include "engine/reformat.h"
#include "engine/subdocopen.h"
#include "engine/subdoctexts.h"
#include "engine/textstore.h"
#include "platform/maker/wds/wds.h"
#include "tables/recalc.h"
#include "tables/tblnav.h"

#include <algorithm>
#include <array>
#include <set>
#include <utility>
#include <vector>

namespace {

inline constexpr WORD kCellTableKeyBase = 512;
// A filled record is marked as changed in text, result and formula, so the table recalculates it.
inline constexpr WORD kCellFilledFlags = kCalcTextChanged | kCalcResultChanged | kCalcFormulaChanged;
inline constexpr BYTE kCellFlagTable = 0x01;      // the table flags: in a table
inline constexpr BYTE kCellFlagFloating = 0x40;   // in a floating cell
inline constexpr BYTE kCellCodeGroup = 0xD4;

// The size of a range, component by component: an "all" component is one place that stays as
// it is. Zero sizes when the range is empty or an end lies before its start.
struct CELLRANGESIZE {
    std::array<DWORD, 4> adw{};
    DWORD cCells = 0;
};

CELLRANGESIZE CellRangeSize(const CELLADDR& first, const CELLADDR& last)
{
    CELLRANGESIZE s;
    if (CellAddrIsEmpty(first) || CellAddrIsEmpty(last))
        return s;
    unsigned long long cCells = 1;
    for (int c = 0; c < 4; ++c) {
        const WORD a = first.awPart[c];
        const WORD b = last.awPart[c];
        if (a == kCellAddrAll || b == kCellAddrAll) {
            s.adw[c] = 1;
            continue;
        }
        if (b < a)
            return CELLRANGESIZE{};
        s.adw[c] = DWORD(b - a) + 1;
        cCells *= s.adw[c];
    }
    if (cCells > kEdtCellRangeMax)
        return CELLRANGESIZE{};
    s.cCells = DWORD(cCells);
    return s;
}

// The address at offset o (component by component) from base; "all" components stay.
CELLADDR CellAt(const CELLADDR& base, const std::array<DWORD, 4>& o)
{
    CELLADDR a = base;
    for (int c = 0; c < 4; ++c) {
        if (a.awPart[c] != kCellAddrAll)
            a.awPart[c] = WORD(a.awPart[c] + o[c]);
    }
    return a;
}

// The offsets of every cell of a range of that size, in component order.
std::vector<std::array<DWORD, 4>> CellOffsets(const CELLRANGESIZE& s)
{
    std::vector<std::array<DWORD, 4>> v;
    v.reserve(s.cCells);
    std::array<DWORD, 4> o{};
    for (DWORD i = 0; i < s.cCells; ++i) {
        v.push_back(o);
        for (int c = 3; c >= 0; --c) {
            if (++o[c] < s.adw[c])
                break;
            o[c] = 0;
        }
    }
    return v;
}

bool CellInside(const CELLADDR& a, const CELLADDR& base, const CELLRANGESIZE& s)
{
    for (int c = 0; c < 4; ++c) {
        if (base.awPart[c] == kCellAddrAll)
            continue;
        if (a.awPart[c] < base.awPart[c] || DWORD(a.awPart[c] - base.awPart[c]) >= s.adw[c])
            return false;
    }
    return true;
}

void CellDropReference(const CELLADDR& a)
{
    TblDropCellReference(a.awPart[0], a.awPart[1], a.awPart[2], a.awPart[3]);
}

CALCKEY CellTableKey(WORD wKind, WORD wId)
{
    return CALCKEY{WORD(TblCurrentTableNumber() + kCellTableKeyBase), 0, wKind, wId};
}

// The key kind of a table (flag 0x01: 1) or a floating cell (flag 0x40: 2); 0 for neither.
WORD CellTableKeyKind(BYTE bFlags)
{
    if ((bFlags & kCellFlagTable) != 0)
        return 1;
    if ((bFlags & kCellFlagFloating) != 0)
        return 2;
    return 0;
}

// A new packet of the area with the type, flags and data of dwId; a child list's ids gain one
// use each, as the copy names them too. 0 (nothing left behind) when it cannot be made.
DWORD CellCopyPacket(PFXAREA* pArea, DWORD dwId)
{
    const LONG lSize = getPrefixSize(pArea, dwId);
    if (lSize < 0)
        return 0;
    std::vector<BYTE> data(static_cast<size_t>(lSize));
    if (lSize > 0 && readPrefixData(pArea, dwId, 0, data.data(), lSize) != lSize)
        return 0;
    const int nFlags = getPrefixFlags(pArea, dwId);
    const DWORD dwCopy = newPrefix(pArea, BYTE(getPrefixType(pArea, dwId)), BYTE(nFlags), lSize);
    if (dwCopy == 0)
        return 0;
    if (lSize > 0 && writePrefixData(pArea, dwCopy, 0, data.data(), lSize) != lSize) {
        (void)deletePrefix(pArea, dwCopy);
        return 0;
    }
    if ((nFlags & kPfxFlagChildList) != 0 && lSize >= 2) {
        const size_t cChildren = std::min<size_t>(WdsGetU16(data.data()), (data.size() - 2) / 2);
        for (size_t i = 0; i < cChildren; ++i) {
            const WORD wChild = WdsGetU16(data.data() + 2 + 2 * i);
            if (wChild != 0)
                (void)incrementPrefixCount(pArea, wChild);
        }
    }
    return dwCopy;
}

// One table or floating-cell code after the cursor: its kind and the list places of its two
// packets.
struct CELLTABLECODE {
    BYTE bSubgroup;
    BYTE bPacketType;
    BYTE bFlags;       // the table flag it stands for
    UINT iSecond;      // the list index of its second packet
};
constexpr CELLTABLECODE kCellTableCodes[] = {
    {0x2A, kEngPfxTable, kCellFlagTable, 3},        // table definition: table packet, name record
    {0x44, kEngPfxFormula, kCellFlagFloating, 1},   // floating-cell begin: cell packet, name record
};

} // namespace

BOOL EdtCopyCellRange(const CELLADDR& from, const CELLADDR& to, const CELLADDR& dest, BOOL fKeepSource, BOOL fWithText)
{
    const CELLRANGESIZE s = CellRangeSize(from, to);
    if (s.cCells == 0 || CellAddrIsEmpty(dest))
        return FALSE;
    const std::vector<std::array<DWORD, 4>> offsets = CellOffsets(s);
    std::vector<std::pair<bool, CALCCELL>> source(offsets.size());
    // The long texts are taken up with their records: dropping the destination may take them.
    std::vector<std::pair<bool, std::vector<BYTE>>> texts(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i) {
        source[i].first = CalcReadCell(CellAt(from, offsets[i]), &source[i].second);
        if (fWithText && source[i].first && (source[i].second.wFlags & kCalcCellHasText) != 0)
            texts[i].first = CalcReadCellText(CellAt(from, offsets[i]), &texts[i].second);
    }
    for (const auto& o : offsets)
        CalcDropCell(CellAt(dest, o));
    for (DWORD dwColumn = 0; dwColumn < s.adw[1]; ++dwColumn) {
        const CELLADDR destColumn = CellAt(dest, {0, dwColumn, 0, 0});
        CalcMarkColumnKey(destColumn.awPart[0], destColumn.awPart[1]);
        if (fKeepSource)
            continue;
        const CELLADDR fromColumn = CellAt(from, {0, dwColumn, 0, 0});
        CalcMarkColumnKey(fromColumn.awPart[0], fromColumn.awPart[1]);
    }
    for (size_t i = 0; i < offsets.size(); ++i) {
        if (!source[i].first)
            continue;
        const CELLADDR a = CellAt(dest, offsets[i]);
        CalcWriteCell(a, source[i].second);
        if (texts[i].first)
            CalcWriteCellText(a, texts[i].second);
    }
    if (fKeepSource)
        return TRUE;
    for (const auto& o : offsets) {
        const CELLADDR a = CellAt(from, o);
        if (!CellInside(a, dest, s))
            CalcDropCell(a);
    }
    return TRUE;
}

BOOL EdtFillCellRange(const CELLADDR& from, const CELLADDR& to, const CELLADDR& dest, const CELLADDR& destEnd,
                      BOOL fKeepSource)
{
    const CELLRANGESIZE src = CellRangeSize(from, to);
    if (src.cCells == 0 || CellAddrIsEmpty(dest))
        return FALSE;
    const CELLRANGESIZE dst = CellAddrIsEmpty(destEnd) ? src : CellRangeSize(dest, destEnd);
    if (dst.cCells == 0)
        return FALSE;
    for (const auto& o : CellOffsets(dst)) {
        std::array<DWORD, 4> oSource{};
        for (int c = 0; c < 4; ++c)
            oSource[c] = o[c] % src.adw[c];
        const CELLADDR a = CellAt(dest, o);
        CALCCELL cell{};
        if (!CalcReadCell(CellAt(from, oSource), &cell) || cell.data.empty()) {
            CellDropReference(a);
            continue;
        }
        cell.wFlags |= kCellFilledFlags;
        CalcWriteCell(a, cell);
    }
    if (fKeepSource)
        return TRUE;
    for (const auto& o : CellOffsets(src)) {
        const CELLADDR a = CellAt(from, o);
        if (!CellInside(a, dest, dst))
            CalcDropCell(a);
    }
    return TRUE;
}

void EdtRegisterTableKey(char chLetter, WORD wId)
{
    if (chLetter < 'f' || chLetter > 'h')
        return;
    const WORD wKind = WORD(chLetter - 'f' + 1);
    CalcWriteKey(CellTableKey(wKind, CalcTableValue(wId)), 0, kCalcKeyWriteMode);
}

void EdtRefreshTableKey(WORD wId, BYTE bFlags)
{
    const WORD wKind = CellTableKeyKind(bFlags);
    if (wKind == 0)
        return;
    const CALCKEY key = CellTableKey(wKind, wId);
    DWORD dwFlags = 0;
    if (CalcSeekKey(key, &dwFlags))
        CalcRefreshEntry(wId);
    CalcWriteKey(key, dwFlags, kCalcKeyWriteMode);
}

void EdtCheckTableKey(WORD wId)
{
    const CALCKEY key = CellTableKey(1, wId);
    DWORD dwFlags = 0;
    if (!CalcSeekKey(key, &dwFlags))
        return;
    EdtRefreshTableKey(wId, TblCurrentTableFlags());
    if ((dwFlags & kCalcKeyRecalc) == 0)
        return;
    CalcWriteKey(key, dwFlags & ~kCalcKeyRecalc, kCalcKeyWriteMode);
    CalcRecalcEntry(wId);
}

int EdtSplitSharedTablePackets()
{
    PFXAREA* pArea = g_eng.pfx.pArea;
    if (pArea == nullptr || (getPrefix(pArea, kEngPfxTable, 0) == 0 && getPrefix(pArea, kEngPfxFormula, 0) == 0))
        return 0;
    // The walk runs over the main text; the sub-documents left stay open.
    DOCSTATE* const hInnermost = EngCurrentParent() != nullptr ? g_eng.hDocCurrent : nullptr;
    if (hInnermost != nullptr)
        EngLeaveAllSubDocs();
    const BYTE hMark = EngMarkSave();
    (void)EngGotoTop();
    std::set<WORD> named;                               // slot-1 packets met so far
    std::vector<std::pair<WORD, BYTE>> registered;      // the copies' ids and table flags
    for (WORD wCode = EngCodePeek(); wCode != 0; wCode = EngCodePeek()) {
        const CELLTABLECODE* pKind = nullptr;
        for (const CELLTABLECODE& k : kCellTableCodes) {
            if (wCode == WORD(kCellCodeGroup | (k.bSubgroup << 8)))
                pKind = &k;
        }
        VARCODEVIEW v{};
        if (pKind != nullptr && EngVarCodeAtCursor(&v) && v.nIds != 0) {
            const WORD wFirst = WdsGetU16(v.pIds);
            const bool bOwn = wFirst != 0 && getPrefixType(pArea, wFirst) == pKind->bPacketType;
            if (bOwn && !named.insert(wFirst).second) {
                const WORD wSecond = pKind->iSecond < v.nIds ? WdsGetU16(v.pIds + 2 * pKind->iSecond) : 0;
                const DWORD dwFirstCopy = CellCopyPacket(pArea, wFirst);
                const DWORD dwSecondCopy = wSecond != 0 && dwFirstCopy != 0 ? CellCopyPacket(pArea, wSecond) : 0;
                if (dwFirstCopy != 0 && (wSecond == 0 || dwSecondCopy != 0)) {
                    // The code lies whole after the gap: its ids change where they stand.
                    auto* pIds = const_cast<BYTE*>(v.pIds);
                    WdsPutU16(pIds, WORD(dwFirstCopy));
                    if (wSecond != 0)
                        WdsPutU16(pIds + 2 * pKind->iSecond, WORD(dwSecondCopy));
                    (void)deletePrefix(pArea, wFirst);
                    if (wSecond != 0)
                        (void)deletePrefix(pArea, wSecond);
                    (void)EngMarkDirtyHere();
                    // The copy's key takes the flag word of the shared packet's key.
                    const WORD wKind = CellTableKeyKind(pKind->bFlags);
                    DWORD dwKeyFlags = 0;
                    (void)CalcSeekKey(CellTableKey(wKind, wFirst), &dwKeyFlags);
                    CalcWriteKey(CellTableKey(wKind, WORD(dwFirstCopy)), dwKeyFlags, kCalcKeyWriteMode);
                    registered.emplace_back(WORD(dwFirstCopy), pKind->bFlags);
                } else if (dwFirstCopy != 0) {
                    (void)deleteChildren(pArea, dwFirstCopy);   // the uses its list took
                    (void)deletePrefix(pArea, dwFirstCopy);
                }
            }
        }
        if (EngTextSkipCode() == 0)
            break;
    }
    for (const auto& [wId, bFlags] : registered)
        EdtRefreshTableKey(wId, bFlags);
    EngMarkReturn(hMark);
    if (hInnermost != nullptr)
        (void)EngSelectDocument(hInnermost);
    return int(registered.size());
}
