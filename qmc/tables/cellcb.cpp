// cellcb.cpp: the cell callback and the upkeep of cell records from the held cell content.
#include "tables/cellcb.h"

#include "engine/engstate.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/compile.h"
#include "tables/cellindexseams.h"
#include "tables/numtype.h"
#include "tables/recalc.h"
#include "platform/win/heap.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

TBLHELDCELL g_tblHeldCell{};

namespace {

// Where the callback found the cell: 0 a cell of its own, 1 missing, 2 covered by a join.
enum : int { kCellOwn = 0, kCellMissing = 1, kCellCovered = 2 };

int GoToCell(const WORD* pawKey)
{
    const WORD wTable = pawKey[1];
    if (wTable == 0)
        return kCellOwn;   // a floating cell is its own cell
    if (!TblInTable() || TblCurrentTableNumber() != wTable)
        TblGotoTable(wTable);
    if (!TblInTable() || TblCurrentTableNumber() != wTable)
        return kCellMissing;
    (void)TblGotoCell(pawKey[2], pawKey[3]);
    if (!TblInTable())
        return kCellMissing;
    if (TblCurrentRow() != pawKey[2] || TblCurrentColumn() != pawKey[3])
        return kCellCovered;
    return kCellOwn;
}

// The longest cell text a text stream copies.
constexpr size_t kTblCellTextMax = 0x7FFF;

int PutBytes(const WORD* pawKey, BYTE bType, const BYTE* p, DWORD cb)
{
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryBytes, const_cast<BYTE*>(p), cb);
    return CalcWriteSubEntryAt(pawKey, bType, cb, &s);
}

// A stream over the text of the cell at the insertion point (its start): a copy of the text, 16-bit
// characters in a buffer of the engine heap that the stream frees on its release, opened. 0 when
// the buffer cannot be had (the stream then has no source).
int OpenCellText(CELLSTREAM* s)
{
    const std::u16string text = TblReadCellText(kTblCellTextMax);
    const DWORD cb = DWORD(text.size() * sizeof(WCHAR16));
    auto* p = static_cast<BYTE*>(HeapAlloc(EngHeap(), 0, std::max<DWORD>(cb, 2)));
    if (p == nullptr) {
        CalcStreamInitNone(s);
        return 0;
    }
    for (size_t i = 0; i < text.size(); ++i) {
        p[2 * i] = BYTE(text[i]);
        p[2 * i + 1] = BYTE(text[i] >> 8);
    }
    CalcStreamInit(s, WORD(kCsKindHeap | kCsWide), p, cb);
    (void)CalcStreamOpen(s);
    return 1;
}

// Whether the insertion point is in the table cell of the key (where the callback put it).
bool AtCellOfKey(const WORD* pawKey)
{
    return TblInTable() && TblCurrentTableNumber() == pawKey[1] && TblCurrentRow() == pawKey[2] &&
           TblCurrentColumn() == pawKey[3];
}

// A cell with neither a held value nor a formula: its text, when it has one, is the formula
// engine's to classify as text (a number in it becomes the cell's value); a cell whose text gives
// no content has its text read from the document.
void TakeCellText(const WORD* pawKey)
{
    std::u16string text = TblReadCellText(kTblCellTextMax);
    if (text.empty())
        return;
    CalcMarkColumnKey(pawKey[0], pawKey[1]);
    std::vector<BYTE> wide(text.size() * 2);
    for (size_t i = 0; i < text.size(); ++i) {
        wide[2 * i] = BYTE(text[i]);
        wide[2 * i + 1] = BYTE(text[i] >> 8);
    }
    CELLSTREAM s{};
    CalcStreamInit(&s, kCsMemoryWide, wide.data(), DWORD(wide.size()));
    if (CalcSetCellContent(pawKey, &s, kCalcEntryAsText | kCalcEntryKeyCell) == kCalcStateNone)
        TblMarkRecordTextInDocument(pawKey);
    (void)CalcStreamClose(&s);
}

}  // namespace

int TblCellCallback(const WORD* pawKey, DWORD /*dwUnused*/, UINT uRequest, void* pOut)
{
    if ((uRequest & (kCalcAskFormat | kCalcAskText | kCalcAskRecord)) == 0)
        return 0;
    int nState = GoToCell(pawKey);
    // A text asked for is the cell's as the formula engine last calculated it: its pending result
    // goes into the document first, then the cell is reached again (the write-back moves).
    if ((uRequest & kCalcAskText) != 0 && nState == kCellOwn && pawKey[1] != 0) {
        TblWriteBackResults(pawKey, pawKey, kCalcResultChanged);
        nState = GoToCell(pawKey);
    }
    if ((uRequest & kCalcAskFormat) != 0) {
        // The cell's number type, when the cell was reached; else none.
        if (nState == kCellOwn && pawKey[1] != 0) {
            TblPrepareCellNumberState();
        } else {
            g_tblHeldCell.wNumType = 0;
            g_tblHeldCell.bNumExtra = 0;
            g_tblHeldCell.bCellFlags = 0;
        }
        auto* pb = static_cast<BYTE*>(pOut);
        const TBLHELDCELL& h = g_tblHeldCell;
        pb[0] = BYTE(h.wNumType);
        pb[1] = BYTE(h.wNumType >> 8);
        pb[2] = h.bNumExtra;
        pb[3] = h.bCellFlags;
        return 4;
    }
    if ((uRequest & kCalcAskText) != 0)
        return nState == kCellOwn && pawKey[1] != 0 && pOut != nullptr ? OpenCellText(static_cast<CELLSTREAM*>(pOut)) : 0;
    if (nState == kCellMissing)
        return 0;
    if (nState == kCellOwn)
        TblStoreCellRecord(pawKey);
    return 1;
}

int TblSeekCellRecord(KEYRESULT* pSeek)
{
    int n = EngKeyIndexSeek(pSeek);
    if (n == 0 && pSeek->bStatus == kKeyFound)
        return n;
    CALCCELLCALLBACK pfn = CalcCellCallback();
    if (pfn != nullptr && pfn(pSeek->awKey, 0, kCalcAskRecord, nullptr) != 0) {
        n = EngKeyIndexSeek(pSeek);
        if (n == 0 && pSeek->bStatus == kKeyFound)
            return n;
    }
    pSeek->bStatus = kTblSeekNotBuilt;
    return n;
}

int TblGetCellRecord(KEYRESULT* pSeek, BYTE* pBuffer)
{
    const int n = EngKeyIndexSeek(pSeek);
    if (n == 0 && pSeek->bStatus == kKeyFound && pSeek->pBlock != nullptr) {
        const BYTE* pEntry = pSeek->pBlock + pSeek->offEntry;
        std::memcpy(pBuffer, pEntry, std::min<UINT>(KeyEntryLength(pEntry), kCalcWorkSize));
    }
    pSeek->pBlock = nullptr;
    pSeek->offEntry = 0;
    return n == 1 ? 1 : 0;
}

void TblInitCellRecord(const WORD* pawKey, BYTE* pEntry)
{
    CalcInitRecord(pEntry, pawKey);
}

void TblMarkRecordTextInDocument(const WORD* pawKey)
{
    std::array<BYTE, kCalcWorkSize> rec{};
    (void)CalcReadRecord(pawKey, rec.data());
    if ((CalcRecFlags(rec.data()) & kCalcHasText) != 0)
        CalcDeleteSubEntries(rec.data(), kCalcHasText);
    CalcRecSetFlags(rec.data(), WORD(CalcRecFlags(rec.data()) | kCalcHasText));
    (void)CalcWriteRecord(rec.data());
}

void TblStoreCellRecord(const WORD* pawKey)
{
    const TBLHELDCELL& h = g_tblHeldCell;
    bool fValue = false;
    bool fFormula = false;
    if ((h.bContent & kTblHeldValue) != 0) {
        fValue = PutBytes(pawKey, kCalcSubValue, reinterpret_cast<const BYTE*>(&h.value), sizeof h.value) == 0;
    }
    if (!h.formula.empty()) {
        const bool fPlain = h.formula[0] == kTblPlainNumber && h.formula.size() == 1 + sizeof(double);
        if (fPlain) {
            fValue = PutBytes(pawKey, kCalcSubValue, h.formula.data() + 1, sizeof(double)) == 0 || fValue;
        } else if (h.formula.size() == 1 && h.formula[0] == kTblZeroFormula) {
            const double d = 0.0;
            fValue = PutBytes(pawKey, kCalcSubValue, reinterpret_cast<const BYTE*>(&d), sizeof d) == 0 || fValue;
        } else {
            fFormula = PutBytes(pawKey, kCalcSubFormula, h.formula.data(), DWORD(h.formula.size())) == 0;
        }
    }
    if ((fValue || fFormula) && ((h.bCellFlags & kTblCellIgnore) != 0 || h.wNumType != 0 || h.bNumExtra != 0)) {
        const BYTE ab[4] = {BYTE(h.wNumType), BYTE(h.wNumType >> 8), h.bNumExtra, h.bCellFlags};
        (void)PutBytes(pawKey, kCalcSubFormat, ab, sizeof ab);
    }
    if (!fValue && !fFormula && pawKey[1] != 0) {
        if (AtCellOfKey(pawKey))
            TakeCellText(pawKey);
        else if (!h.fEmpty)
            TblMarkRecordTextInDocument(pawKey);
    }
    std::array<BYTE, kCalcWorkSize> rec{};
    if (CalcReadRecord(pawKey, rec.data()) != 0) {
        WORD w = CalcRecFlags(rec.data());
        if (fValue)
            w &= WORD(~kCalcResultChanged);
        if (fFormula)
            w &= WORD(~kCalcFormulaChanged);
        w &= WORD(~kCalcTextChanged);
        CalcRecSetFlags(rec.data(), w);
        (void)CalcWriteRecord(rec.data());
    } else {
        TblMarkRecordTextInDocument(pawKey);
        std::array<BYTE, kCalcWorkSize> made{};
        if (CalcReadRecord(pawKey, made.data()) != 0) {
            CalcRecSetFlags(made.data(), 0);
            (void)CalcWriteRecord(made.data());
        }
    }
}

void TblUpdateCellKey(const WORD* pawKey)
{
    TblStoreCellRecord(pawKey);
}
