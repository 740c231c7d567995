// refadjust.cpp: formula and name reference adjustment (see refadjust.h).
#include "tables/calc/refadjust.h"

#include "core/keyblock.h"
#include "engine/keyindex.h"
#include "engine/namedentries.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/opcodes.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

constexpr WORD kRaFormulaChanged = 0x0400;
constexpr WORD kRaNameWalked = 0x0200;
constexpr BYTE kRaNameBlock = 1;
constexpr BYTE kRaNameRow = 2;
constexpr BYTE kRaNameColumn = 3;
constexpr BYTE kRaNameCell = 4;

// One coordinate of a reference token: where its value stands and its absolute bit in the opcode.
struct RACOORD {
    UINT off;
    BYTE bAbsBit;
};

// A reference's corners on one axis: the offsets of the first and (for a range) second value.
struct RAAXIS {
    RACOORD first;
    RACOORD second;
    bool fRange;
};

bool RaAxisOf(BYTE op, bool fColumns, RAAXIS* pAxis)
{
    if (op >= kOpRange && op < kOpCell) {
        *pAxis = fColumns ? RAAXIS{{3, kOpRangeCol1Abs}, {7, kOpRangeCol2Abs}, true}
                          : RAAXIS{{1, kOpRangeRow1Abs}, {5, kOpRangeRow2Abs}, true};
        return true;
    }
    if (op >= kOpCell && op < kOpQuoted) {
        *pAxis = fColumns ? RAAXIS{{3, kOpCellColAbs}, {}, false} : RAAXIS{{1, kOpCellRowAbs}, {}, false};
        return true;
    }
    return false;
}

WORD RaTarget(WORD wCell, WORD wStored, bool fAbs)
{
    return fAbs ? wStored : WORD(wCell + wStored);
}

// Points a coordinate at the dead place: absolute, past the end of the axis.
void RaKill(BYTE* pTok, const RACOORD& c)
{
    pTok[0] |= c.bAbsBit;
    CalcPutWord(pTok + c.off, kCalcDeadCoord);
}

// Adjusts one axis of one token; true when it changed.
bool RaAdjustToken(BYTE* pTok, WORD wCell, bool fColumns, const CALCZONES& z)
{
    RAAXIS ax{};
    if (!RaAxisOf(pTok[0], fColumns, &ax))
        return false;
    const BYTE op = pTok[0];
    const WORD v1 = CalcGetWord(pTok + ax.first.off);
    const bool fAbs1 = (op & ax.first.bAbsBit) != 0;
    bool fDead1 = false;
    WORD n1 = CalcAdjustCoord(wCell, v1, fAbs1, z, &fDead1);
    if (!ax.fRange) {
        if (fDead1) {
            RaKill(pTok, ax.first);
            return true;
        }
        CalcPutWord(pTok + ax.first.off, n1);
        return n1 != v1;
    }
    const WORD v2 = CalcGetWord(pTok + ax.second.off);
    const bool fAbs2 = (op & ax.second.bAbsBit) != 0;
    bool fDead2 = false;
    WORD n2 = CalcAdjustCoord(wCell, v2, fAbs2, z, &fDead2);
    if (fDead1 && fDead2) {
        RaKill(pTok, ax.first);
        RaKill(pTok, ax.second);
        return true;
    }
    if (fDead1 || fDead2) {
        // One corner in the deleted block: the range keeps its part outside the block. The corner
        // inside moves to the block's edge on the side of the other corner, then shifts as any
        // coordinate there does.
        const WORD tIn = fDead1 ? RaTarget(wCell, v1, fAbs1) : RaTarget(wCell, v2, fAbs2);
        const WORD tOut = fDead1 ? RaTarget(wCell, v2, fAbs2) : RaTarget(wCell, v1, fAbs1);
        const WORD tNew = tIn > tOut ? WORD(z.s1 - 1) : z.s2;
        const bool fAbs = fDead1 ? fAbs1 : fAbs2;
        const WORD vNew = fAbs ? tNew : WORD(tNew - wCell);
        bool fDead = false;
        const WORD nNew = CalcAdjustCoord(wCell, vNew, fAbs, z, &fDead);
        (fDead1 ? n1 : n2) = nNew;
    }
    CalcPutWord(pTok + ax.first.off, n1);
    CalcPutWord(pTok + ax.second.off, n2);
    return n1 != v1 || n2 != v2;
}

WORD RaClamp(WORD wCell, WORD wStored, WORD wLast)
{
    WORD t = WORD(wCell + wStored);
    if ((t & 0x8000) != 0)
        t = 0;
    else if (t > wLast)
        t = wLast;
    return WORD(t - wCell);
}

bool RaClampToken(BYTE* pTok, WORD wRow, WORD wColumn, WORD wLastRow, WORD wLastColumn)
{
    bool fChanged = false;
    for (const bool fColumns : {false, true}) {
        RAAXIS ax{};
        if (!RaAxisOf(pTok[0], fColumns, &ax))
            return false;
        const WORD wCell = fColumns ? wColumn : wRow;
        const WORD wLast = fColumns ? wLastColumn : wLastRow;
        for (const RACOORD& c : {ax.first, ax.second}) {
            if (c.off == 0 || (pTok[0] & c.bAbsBit) != 0)
                continue;
            const WORD v = CalcGetWord(pTok + c.off);
            const WORD n = RaClamp(wCell, v, wLast);
            if (n != v) {
                CalcPutWord(pTok + c.off, n);
                fChanged = true;
            }
        }
    }
    return fChanged;
}

// Walks the tokens of a compiled formula, calling f on every cell or range reference token.
template <typename F>
bool RaWalk(BYTE* p, UINT cb, F f)
{
    bool fChanged = false;
    for (UINT pos = 0; pos < cb;) {
        const UINT n = CalcTokenSize(p + pos, cb - pos);
        if (n == 0)
            break;
        if (p[pos] >= kOpRange && p[pos] < kOpQuoted && n >= 5)
            fChanged |= f(p + pos);
        pos += n;
    }
    return fChanged;
}

// The keys of the entries of a box, taken up before any entry is rewritten.
std::vector<std::array<WORD, kKeyWords>> RaKeys(const WORD* pawLow, const WORD* pawHigh)
{
    std::vector<std::array<WORD, kKeyWords>> keys;
    KEYRANGE r{};
    std::memcpy(r.awLow, pawLow, sizeof r.awLow);
    std::memcpy(r.awHigh, pawHigh, sizeof r.awHigh);
    std::memcpy(r.awCur, pawLow, sizeof r.awCur);
    for (KEYRESULT k{}; EngKeyIndexNext(&r, &k) == kKeyNextFound; k = KEYRESULT{})
        keys.push_back({k.awKey[0], k.awKey[1], k.awKey[2], k.awKey[3]});
    return keys;
}

// Rewrites the formula of every record of the box through f (bytes, row, column); a record whose
// formula changed is written back with flag 0x0400.
template <typename F>
void RaForEachFormula(const WORD* pawLow, const WORD* pawHigh, F f)
{
    std::vector<BYTE> rec(kCalcWorkSize);
    for (const auto& key : RaKeys(pawLow, pawHigh)) {
        if (CalcReadRecord(key.data(), rec.data()) == 0)
            continue;
        BYTE* pSub = CalcFindSubEntry(rec.data(), kCalcSubFormula);
        if (pSub == nullptr)
            continue;
        const WORD cb = KeyGetWord(pSub + 1);
        if (!f(pSub + kCalcSubHead, UINT(cb), key[2], key[3]))
            continue;
        CalcRecSetFlags(rec.data(), WORD(CalcRecFlags(rec.data()) | kRaFormulaChanged));
        (void)CalcWriteRecord(rec.data());
    }
}

// Adjusts the reference words of a table's named entries (class 0x01, owner the table). Every
// entry walked gets flag 0x200.
void RaAdjustNames(WORD wDocWord, WORD wTable, bool fColumns, const CALCZONES& z)
{
    const WORD awLow[kKeyWords] = {WORD((wDocWord & 0xFF) | kEngNamedKeyBit), wTable, 0, 0};
    const WORD awHigh[kKeyWords] = {WORD((wDocWord & 0xFF) | kEngNamedKeyBit), wTable, 0xFFFF, 0xFFFF};
    for (const auto& key : RaKeys(awLow, awHigh)) {
        KEYRESULT k{{key[0], key[1], key[2], key[3]}, nullptr, 0, 0};
        if (EngKeyIndexSeek(&k) != 0 || k.bStatus != kKeyFound || k.pBlock == nullptr)
            continue;
        BYTE* pEntry = k.pBlock + k.offEntry;
        const UINT cbEntry = KeyGetWord(pEntry + kKeyEntryLengthAt);
        UINT pos = kEngNamedNameAt;
        while (pos + 1 < cbEntry && KeyGetWord(pEntry + pos) != 0)
            pos += 2;
        pos += 2;
        if (pos >= cbEntry)
            continue;
        const BYTE bKind = pEntry[pos];
        BYTE* pRef = pEntry + pos + 1;
        const UINT cbRef = cbEntry - pos - 1;
        const UINT cWords = std::min<UINT>(cbRef / 2, 4);
        std::array<WORD, 4> ref{};
        for (UINT i = 0; i < cWords; ++i)
            ref[i] = KeyGetWord(pRef + 2 * i);
        if (CalcAdjustNameRef(bKind, ref.data(), cWords, fColumns, z)) {
            for (UINT i = 0; i < cWords; ++i)
                KeyPutWord(pRef + 2 * i, ref[i]);
        }
        KeyPutWord(pEntry + kKeyEntryFlagsAt, WORD(KeyGetWord(pEntry + kKeyEntryFlagsAt) | kRaNameWalked));
    }
}

}  // namespace

bool CalcAdjustNameRef(BYTE bKind, WORD* pawRef, UINT cWords, bool fColumns, const CALCZONES& z)
{
    // The places of the words on the adjusted axis: a block's two corners, a cell's one, a row's
    // or a column's word.
    std::vector<UINT> at;
    if (bKind == kRaNameBlock && cWords >= 4)
        at = fColumns ? std::vector<UINT>{1, 3} : std::vector<UINT>{0, 2};
    else if (bKind == kRaNameCell && cWords >= 2)
        at = {fColumns ? 1u : 0u};
    else if (bKind == (fColumns ? kRaNameColumn : kRaNameRow) && cWords >= 1)
        at = {0};
    std::vector<WORD> n;
    std::vector<bool> dead;
    for (const UINT a : at) {
        bool fDead = false;
        n.push_back(CalcAdjustCoord(0, pawRef[a], true, z, &fDead));
        dead.push_back(fDead);
    }
    if (at.size() == 2 && dead[0] != dead[1]) {
        // One corner in the deleted block: the block keeps its part outside it.
        const size_t iIn = dead[0] ? 0 : 1;
        const WORD tNew = pawRef[at[iIn]] > pawRef[at[1 - iIn]] ? WORD(z.s1 - 1) : z.s2;
        bool fDead = false;
        n[iIn] = CalcAdjustCoord(0, tNew, true, z, &fDead);
        dead[iIn] = false;
    }
    bool fChanged = false;
    for (size_t i = 0; i < at.size(); ++i) {
        const WORD w = dead[i] ? kCalcDeadCoord : n[i];
        fChanged |= w != pawRef[at[i]];
        pawRef[at[i]] = w;
    }
    return fChanged;
}

int CalcZoneOf(WORD x, const CALCZONES& z)
{
    if (x < z.s1)
        return 1;
    if (x < z.s2)
        return 2;
    if (x < z.s3)
        return 4;
    return 8;
}

WORD CalcAdjustCoord(WORD wCell, WORD wStored, bool fAbs, const CALCZONES& z, bool* pfDead)
{
    *pfDead = false;
    const WORD t = RaTarget(wCell, wStored, fAbs);
    const int zt = CalcZoneOf(t, z);
    const int zc = CalcZoneOf(wCell, z);
    if (z.nOp == kCalcAdjustInsert) {
        const WORD n = WORD(z.s3 - z.s2);
        if (fAbs)
            return zt == 2 ? WORD(wStored + n) : wStored;
        if (zc == zt)
            return wStored;
        return zc == 2 ? WORD(wStored - n) : WORD(wStored + n);
    }
    if (z.nOp == kCalcAdjustDelete) {
        const WORD m = WORD(z.s2 - z.s1);
        // Every comparison is on the full 16-bit values; a target inside the deleted block names
        // no cell any more.
        if (zt == 2 && (fAbs || zc != 2)) {
            *pfDead = true;
            return wStored;
        }
        if (fAbs)
            return zt == 4 ? WORD(wStored - m) : wStored;
        if (zc == zt)
            return wStored;
        return zc == 1 ? WORD(wStored - m) : WORD(wStored + m);
    }
    return wStored;
}

bool CalcAdjustFormulaRefs(BYTE* p, UINT cb, WORD wRow, WORD wColumn, bool fColumns, const CALCZONES& z)
{
    const WORD wCell = fColumns ? wColumn : wRow;
    return RaWalk(p, cb, [&](BYTE* pTok) { return RaAdjustToken(pTok, wCell, fColumns, z); });
}

bool CalcClampFormulaRefs(BYTE* p, UINT cb, WORD wRow, WORD wColumn, WORD wLastRow, WORD wLastColumn)
{
    return RaWalk(p, cb, [&](BYTE* pTok) { return RaClampToken(pTok, wRow, wColumn, wLastRow, wLastColumn); });
}

void CalcAdjustTableRefs(WORD wDocWord, WORD wTable, BOOL fColumns, WORD wZone1, WORD wZone2, WORD wZone3, int nOp)
{
    if (nOp == kCalcAdjustClamp) {
        CalcClampTableRefs(wDocWord, wTable, wZone1, 0, wZone2, kCalcLast, wZone2, wZone3);
        return;
    }
    if (nOp != kCalcAdjustInsert && nOp != kCalcAdjustDelete)
        return;
    const CALCZONES z{wZone1, wZone2, wZone3, nOp};
    const WORD awLow[kKeyWords] = {wDocWord, wTable, 0, 0};
    const WORD awHigh[kKeyWords] = {wDocWord, wTable, kCalcLast, kCalcLast};
    const bool fCols = fColumns != FALSE;
    RaForEachFormula(awLow, awHigh, [&](BYTE* p, UINT cb, WORD wRow, WORD wColumn) {
        return CalcAdjustFormulaRefs(p, cb, wRow, wColumn, fCols, z);
    });
    RaAdjustNames(wDocWord, wTable, fCols, z);
}

void CalcClampTableRefs(WORD wDocWord, WORD wTable, WORD wFirstRow, WORD wFirstColumn, WORD wLastRow, WORD wLastColumn,
                        WORD wLimitRow, WORD wLimitColumn)
{
    const WORD awLow[kKeyWords] = {wDocWord, wTable, wFirstRow, wFirstColumn};
    const WORD awHigh[kKeyWords] = {wDocWord, wTable, wLastRow, wLastColumn};
    RaForEachFormula(awLow, awHigh, [&](BYTE* p, UINT cb, WORD wRow, WORD wColumn) {
        return CalcClampFormulaRefs(p, cb, wRow, wColumn, wLimitRow, wLimitColumn);
    });
}
