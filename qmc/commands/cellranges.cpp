// cellranges.cpp: cell-range copy and fill over the formula engine's cell records, and the
// table keys.
#include "commands/cellranges.h"

#include "tables/delseams.h"

#include <array>
#include <utility>
#include <vector>

namespace {

inline constexpr WORD kCellTableKeyBase = 512;
inline constexpr WORD kCellFilledFlags = 0x07;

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

} // namespace

BOOL EdtCopyCellRange(const CELLADDR& from, const CELLADDR& to, const CELLADDR& dest, BOOL fKeepSource, BOOL fWithText)
{
    const CELLRANGESIZE s = CellRangeSize(from, to);
    if (s.cCells == 0 || CellAddrIsEmpty(dest))
        return FALSE;
    const std::vector<std::array<DWORD, 4>> offsets = CellOffsets(s);
    std::vector<std::pair<bool, CALCCELL>> source(offsets.size());
    for (size_t i = 0; i < offsets.size(); ++i)
        source[i].first = CalcReadCell(CellAt(from, offsets[i]), &source[i].second);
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
        if (fWithText && (source[i].second.wFlags & kCalcCellHasText) != 0)
            CalcCopyCellText(CellAt(from, offsets[i]), a);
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
    WORD wKind = 0;
    if ((bFlags & 0x01) != 0)
        wKind = 1;
    else if ((bFlags & 0x40) != 0)
        wKind = 2;
    else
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
