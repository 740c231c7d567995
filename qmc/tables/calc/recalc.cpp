// recalc.cpp: the recalculation of a key box: mark the formula cells waiting, walk them in key
// order, evaluate the cells a formula waits for first (the suspended cells wait on a stack), and
// store each result in the cell's record.
#include "tables/calc/recalc.h"

#include "tables/calc/calcrec.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/evaluate.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

using RCKEY = std::array<WORD, 4>;

// Compile errors a syntax error of the evaluation does not replace.
bool RcIsCompileError(WORD w) { return w >= 26 && w <= 36; }

// The code stands low byte first in the error entry; a missing entry or one shorter than two bytes
// counts as 0.
WORD RcStoredError(BYTE* pRec)
{
    const BYTE* p = CalcFindSubEntry(pRec, kCalcSubError);
    if (p == nullptr || KeyGetWord(p + 1) < 2)
        return 0;
    return WORD(p[kCalcSubHead] | (p[kCalcSubHead + 1] << 8));
}

bool RcStoredText(BYTE* pRec, std::u16string* pText)
{
    if ((CalcRecFlags(pRec) & kCalcHasText) == 0)
        return false;
    CELLSTREAM s{};
    if (CalcOpenSubEntry(pRec, kCalcSubText, &s) == 0)
        return false;
    for (WORD ch = CalcStreamTake(&s); ch != 0; ch = CalcStreamTake(&s))
        pText->push_back(ch);
    (void)CalcStreamRelease(&s);
    return true;
}

// Stores an evaluation's outcome in the record (the work copy) and writes it back.
int RcStoreResult(BYTE* pRec, int nResult, const CALCVALUE& v)
{
    WORD wFlags = CalcRecFlags(pRec);
    bool fChanged = true;
    if (nResult == kCalcEvalFailed) {
        const WORD wCode = g_wCalcStatus;
        const WORD wOld = RcStoredError(pRec);
        CalcDeleteSubEntries(pRec, kCalcHasText | kCalcHasValue);
        // A repeated error leaves the entry alone and does not count as a change. The same goes
        // for a stored compile error when the evaluation only reports a syntax error: a stored 27
        // stays, as it says more precisely what is wrong.
        if (wOld == wCode || (wCode == kCalcErrSyntax && RcIsCompileError(wOld))) {
            fChanged = false;
        } else {
            const BYTE ab[2] = {BYTE(wCode), BYTE(wCode >> 8)};
            CELLSTREAM s{};
            CalcStreamInit(&s, kCsMemoryBytes, const_cast<BYTE*>(ab), 2);
            if (CalcPutSubEntry(pRec, kCalcSubError, 2, &s) != 0)
                return 1;
        }
    } else if (nResult == kCalcEvalNumber) {
        const BYTE* pOld = CalcFindSubEntry(pRec, kCalcSubValue);
        double dOld = 0;
        if (pOld != nullptr && KeyGetWord(pOld + 1) == sizeof dOld)
            std::memcpy(&dOld, pOld + kCalcSubHead, sizeof dOld);
        // An equal value is left in place and only a stored text is dropped. If the record was
        // flagged with an error, the value is stored anew and the result counts as changed, even
        // when the number is the same.
        if (pOld != nullptr && dOld == v.d && (wFlags & kCalcHasError) == 0) {
            fChanged = false;
            CalcDeleteSubEntries(pRec, kCalcHasText);
        } else {
            CalcDeleteSubEntries(pRec, kCalcHasText | kCalcHasError);
            BYTE ab[sizeof(double)];
            std::memcpy(ab, &v.d, sizeof ab);
            CELLSTREAM s{};
            CalcStreamInit(&s, kCsMemoryBytes, ab, sizeof ab);
            if (CalcPutSubEntry(pRec, kCalcSubValue, sizeof ab, &s) != 0)
                return 1;
        }
    } else if (nResult == kCalcEvalText) {
        CalcDeleteSubEntries(pRec, kCalcHasError | kCalcHasValue);
        std::u16string text = CalcValueText(v);
        std::u16string old;
        if (RcStoredText(pRec, &old) && old == text) {
            fChanged = false;
        } else {
            CELLSTREAM s{};
            CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
            if (CalcPutSubEntry(pRec, kCalcSubText, DWORD(text.size()), &s) != 0)
                return 1;
        }
    } else {
        // The empty result (and a reference that is no value).
        CalcDeleteSubEntries(pRec, kCalcHasText | kCalcHasError | kCalcHasValue);
        CalcRecSetFlags(pRec, WORD(CalcRecFlags(pRec) | kCalcEmptyResult));
    }
    // The flags are read again because the sub-entry calls above may have altered them; writing
    // back the copy taken at the start could undo that. Both marks go here, which is what tells
    // the walk that the cell is done.
    wFlags = WORD(CalcRecFlags(pRec) & ~(kCalcWaiting | kCalcUnderWay));
    if (nResult != kCalcEvalOther)
        wFlags &= WORD(~kCalcEmptyResult);
    if (fChanged)
        wFlags |= kCalcResultChanged;
    CalcRecSetFlags(pRec, wFlags);
    return CalcWriteRecord(pRec);
}

// Sets or clears flag bits of a stored record.
void RcSetFlags(const RCKEY& key, WORD wSet, WORD wClear, std::vector<BYTE>& rec)
{
    // A record that can't be read is skipped. A bit in both wSet and wClear ends up cleared, since
    // the clearing comes last.
    if (CalcReadRecord(key.data(), rec.data()) == 0)
        return;
    CalcRecSetFlags(rec.data(), WORD((CalcRecFlags(rec.data()) | wSet) & ~wClear));
    (void)CalcWriteRecord(rec.data());
}

}  // namespace

// Works in two passes: the first marks the formula cells of the box and collects their keys, the
// second evaluates them. An evaluation that meets a cell still waiting is abandoned, its key goes
// on a stack, and it is run again from the start once that other cell is stored. The range mode
// and current cell are globals, so they are saved here and put back on success and failure alike.
WORD CalcRecalculateRange(const WORD* pawFirst, const WORD* pawLast)
{
    CALCRANGEMODE saved = g_calcRangeMode;
    const CALCCELLCTX savedCell = g_calcCell;
    CalcClearTextStore();
    g_calcRangeMode.fOn = true;
    for (int i = 0; i < 4; ++i) {
        // The two keys may name any opposite corners: rows 9 and 2 give the box 2 to 9, each key
        // word being ordered on its own.
        g_calcRangeMode.awLow[i] = std::min(pawFirst[i], pawLast[i]);
        g_calcRangeMode.awHigh[i] = std::max(pawFirst[i], pawLast[i]);
    }
    // Mark: every formula cell of the box waits, none is under way.
    std::vector<RCKEY> keys;
    {
        KEYRANGE box{};
        std::memcpy(box.awLow, g_calcRangeMode.awLow, sizeof box.awLow);
        std::memcpy(box.awHigh, g_calcRangeMode.awHigh, sizeof box.awHigh);
        std::memcpy(box.awCur, box.awLow, sizeof box.awCur);
        box.wMask = kCalcHasFormula;
        KEYRESULT res{};
        while (EngKeyIndexNext(&box, &res) == kKeyNextFound) {
            BYTE* pEntry = res.pBlock + res.offEntry;
            // Clearing the under-way bit matters as much as setting the waiting one, since a mark
            // left from before would be taken for one of this walk.
            CalcRecSetFlags(pEntry, WORD((CalcRecFlags(pEntry) | kCalcWaiting) & ~kCalcUnderWay));
            keys.push_back({res.awKey[0], res.awKey[1], res.awKey[2], res.awKey[3]});
        }
    }
    std::vector<BYTE> rec(kCalcWorkSize);
    std::vector<RCKEY> suspended;
    WORD wFailure = 0;
    for (const RCKEY& start : keys) {
        RCKEY key = start;
        for (;;) {
            // A cell reached earlier as another's precedent has lost its waiting mark, so its turn
            // in key order does no second evaluation. A suspended cell still has the mark and
            // passes this test when it comes back from the stack.
            if (CalcReadRecord(key.data(), rec.data()) == 0 || (CalcRecFlags(rec.data()) & kCalcWaiting) == 0) {
                // Done already (or gone): no evaluation may stop on it again.
                EngKeyRangeClearFlags(key.data(), key.data(), kCalcWaiting | kCalcUnderWay);
                if (suspended.empty())
                    break;
                key = suspended.back();
                suspended.pop_back();
                continue;
            }
            const BYTE* pFormula = CalcFindSubEntry(rec.data(), kCalcSubFormula);
            // The formula is copied out because pFormula points into the work record, which is
            // changed and written before the evaluation.
            std::vector<BYTE> formula;
            if (pFormula != nullptr)
                formula.assign(pFormula + kCalcSubHead, pFormula + kCalcSubHead + KeyGetWord(pFormula + 1));
            g_calcCell = CALCCELLCTX{WORD(key[0] & 0xFF), key[1], key[2], key[3]};
            g_calcFormat = CALCFMTCTX{};
            // The format entry holds a word, low byte first, and two single bytes. Without one of
            // at least 4 bytes the cell is evaluated with the default format set above, not with
            // that of the previous cell.
            if (const BYTE* pFmt = CalcFindSubEntry(rec.data(), kCalcSubFormat); pFmt != nullptr && KeyGetWord(pFmt + 1) >= 4)
                g_calcFormat = CALCFMTCTX{WORD(pFmt[kCalcSubHead] | (pFmt[kCalcSubHead + 1] << 8)), pFmt[kCalcSubHead + 2],
                                          pFmt[kCalcSubHead + 3]};
            // The mark goes into the stored record before the evaluation, and a cell that gets
            // suspended keeps it while its precedents are calculated.
            CalcRecSetFlags(rec.data(), WORD(CalcRecFlags(rec.data()) | kCalcUnderWay));
            if (CalcWriteRecord(rec.data()) != 0) {
                wFailure = 1;
                break;
            }
            CALCVALUE v;
            int nResult = kCalcEvalFailed;
            if (formula.empty() || formula[0] == 26) {
                CalcSetError(kCalcErrSyntax);   // a formula kept uncompiled
            } else {
                nResult = CalcEvaluate(formula.data(), UINT(formula.size()), &v);
            }
            if (nResult == kCalcEvalWaits) {
                // This cell waits on the stack; the cell it waits for goes first.
                suspended.push_back(key);
                // The precedent is looked up under the same document word. If A needs B and B
                // needs C, the stack grows to A, B; C is stored first, then B is taken off and
                // evaluated again, then A.
                key = RCKEY{key[0], g_calcWaiting.wTable, g_calcWaiting.wRow1, g_calcWaiting.wColumn1};
                continue;
            }
            (void)CalcReadRecord(key.data(), rec.data());
            if (RcStoreResult(rec.data(), nResult, v) != 0) {
                wFailure = 1;
                break;
            }
            // Cleared only after the result is in the record. A suspended cell loses nothing by
            // it, as its evaluation starts over.
            CalcClearTextStore();
            if (suspended.empty())
                break;
            key = suspended.back();
            suspended.pop_back();
        }
        // The inner break leaves only the current chain of cells; this one ends the whole walk.
        if (wFailure != 0)
            break;
    }
    if (wFailure != 0) {
        // The walk ended: no record keeps its marks.
        for (const RCKEY& k : keys)
            RcSetFlags(k, 0, kCalcWaiting | kCalcUnderWay, rec);
    }
    CalcClearTextStore();
    g_calcRangeMode = saved;
    g_calcCell = savedCell;
    return wFailure;
}

// Runs the walk on a box of one cell, then reads the outcome back from the record. A compile error
// that the walk kept is therefore answered too: a stored 27 comes back as 27, not as the syntax
// error of the evaluation.
WORD CalcRecalculateCell(const WORD* pawKey)
{
    const WORD w = CalcRecalculateRange(pawKey, pawKey);
    if (w != 0)
        return w;
    std::vector<BYTE> rec(kCalcWorkSize);
    // A key without a record has no error to report.
    if (CalcReadRecord(pawKey, rec.data()) == 0)
        return 0;
    return RcStoredError(rec.data());
}
