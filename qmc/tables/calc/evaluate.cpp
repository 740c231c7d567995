// evaluate.cpp: the formula evaluator: value and operator stacks, precedence, references to
// cells, ranges and names, subtotals, and the explicit checks that turn floating-point faults
// into error codes.
#include "tables/calc/evaluate.h"

#include "core/fptrap.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/match.h"
#include "tables/calc/numio.h"
#include "tables/calc/opcodes.h"

#include <cerrno>
#include <cfenv>
#include <cfloat>
#include <cmath>
#include <algorithm>
#include <array>
#include <cstring>

// Set together with g_evFWaits when a cell that still waits for its calculation is met; it names
// the cell to calculate before this formula can be evaluated again. It has a meaning only after
// kCalcEvalWaits.
CALCREF g_calcWaiting{};
CALCFMTCTX g_calcFormat{};
// Read as in CalcOrderDateArgs, 2 is month, day, year. A kOpDateOrder token changes it and
// CalcEvaluate does not put it back, so the setting outlasts the formula.
BYTE g_bCalcDateOrder = 2;
CALCRANGEMODE g_calcRangeMode{};

namespace {

// ---- The global state of the one evaluation ----

BYTE g_evAbValues[kCalcValueArea];
// The count byte shares its place with the first byte of the next value. With 16-byte cells, a
// push moves the top from 1 to 17 and writes count 1 at byte 17; the pop goes back to 1 and writes
// 0 there.
UINT g_evUValueTop = 1;   // the free cell; its first byte counts the values since the last mark

// bKind decides how the other two fields are read. For a call wOp is the function number within
// the group in bPrec; for a conditional bPrec is 1 while the condition is evaluated, 3 in the
// branch taken when it holds and 4 in the other branch.
struct EVOPENTRY {
    WORD wOp;
    BYTE bKind;   // 0 bottom, 1 operator or parenthesis, 3 open function call, 4 open conditional
    BYTE bPrec;   // precedence; a call's group; a conditional's phase
};
// Entry 0 is the bottom entry written by CvReset, so the entry at g_evCOps can be read even when
// no operator waits.
EVOPENTRY g_evAOps[kCalcOperatorEntries];
UINT g_evCOps = 0;   // entries above the bottom one

// The formula's own cell as it stood at the start. kOpRestoreCell and the end of CalcEvaluate copy
// it back into g_calcCell, the base of relative references.
CALCCELLCTX g_evCellCopy{};
bool g_evFRunning = false;
bool g_evFWaits = false;
// Text values hold only an offset and a length into this store. CvReset leaves it alone, so a text
// result can still be read after the evaluation; CalcClearTextStore makes all earlier text values
// stale.
std::vector<WCHAR16> g_evTextStore;

constexpr BYTE kEvEntryBottom = 0;
constexpr BYTE kEvEntryOperator = 1;
constexpr BYTE kEvEntryCall = 3;
constexpr BYTE kEvEntryIf = 4;
// An open parenthesis is stored as an operator entry with this number, and EvReduce stops at it by
// the number, not by its precedence.
constexpr WORD kEvOpNumParen = 23;
constexpr WORD kEvOpNumIf = 20;
// Operators of this precedence group from the right: 2^3^2 is 2^9 = 512. As negation has it too,
// -2^2 raises first and gives -4, and 2^-1 is accepted.
constexpr BYTE kEvPrecRightAssoc = 16;
// This function of group 2 gets no mark and takes no separator; its argument is left on the stack
// as its result.
constexpr BYTE kEvFunc2Value = 62;

// ---- Value cells ----

// A value cell: 15 bytes of value and the kind byte.
void CvEncode(const CALCVALUE& v, BYTE* p)
{
    // Clears the bytes that the kind does not use, so no remains of an earlier value stay in the
    // cell.
    std::memset(p, 0, kCalcValueCell);
    switch (v.Kind()) {
    case kCalcValNumber: std::memcpy(p, &v.d, sizeof v.d); break;
    case kCalcValText:
        std::memcpy(p, &v.dwText, 4);
        std::memcpy(p + 4, &v.cchText, 2);
        break;
    case kCalcValCell:
    case kCalcValRange: {
        const WORD aw[5] = {v.ref.wTable, v.ref.wRow1, v.ref.wColumn1, v.ref.wRow2, v.ref.wColumn2};
        std::memcpy(p, aw, sizeof aw);
        break;
    }
    default: break;
    }
    // The whole kind byte is stored, so a kCalcValMarked bit set on it survives push and pop.
    p[kCalcValueCell - 1] = v.bKind;
}

// Copies with memcpy because the cells start at odd offsets, where a double or WORD could not be
// read in place.
CALCVALUE CvDecode(const BYTE* p)
{
    CALCVALUE v;
    v.bKind = p[kCalcValueCell - 1];
    switch (v.Kind()) {
    case kCalcValNumber: std::memcpy(&v.d, p, sizeof v.d); break;
    case kCalcValText:
        std::memcpy(&v.dwText, p, 4);
        std::memcpy(&v.cchText, p + 4, 2);
        break;
    case kCalcValCell:
    case kCalcValRange: {
        WORD aw[5];
        std::memcpy(aw, p, sizeof aw);
        v.ref = CALCREF{aw[0], aw[1], aw[2], aw[3], aw[4]};
        break;
    }
    default: break;
    }
    return v;
}

void CvReset()
{
    std::memset(g_evAbValues, 0, sizeof g_evAbValues);
    g_evUValueTop = 1;
    g_evAbValues[g_evUValueTop] = 0;
    g_evCOps = 0;
    g_evAOps[0] = EVOPENTRY{0, kEvEntryBottom, 0};
}

BYTE CvCount() { return g_evAbValues[g_evUValueTop]; }

// A push writes the value into the free cell and the old count plus 1 into the next one; the
// next cell's count byte must lie inside the area.
WORD CvPush(const CALCVALUE& v)
{
    // The comparison is against the new top, not the end of the value, because the count byte
    // written there must fit as well.
    if (g_evUValueTop + kCalcValueCell >= kCalcValueArea)
        return kCalcErrStack;
    // The count has to be read first: CvEncode overwrites the byte that holds it.
    const BYTE c = CvCount();
    CvEncode(v, g_evAbValues + g_evUValueTop);
    g_evUValueTop += kCalcValueCell;
    g_evAbValues[g_evUValueTop] = BYTE(c + 1);
    return 0;
}

// Pops the top value; error 8 when none stands since the last mark.
WORD CvPop(CALCVALUE* pOut)
{
    const BYTE c = CvCount();
    if (c == 0)
        return kCalcErrOperandKind;
    g_evUValueTop -= kCalcValueCell;
    *pOut = CvDecode(g_evAbValues + g_evUValueTop);
    // Written only after the value is decoded, since this byte is also the value's first.
    g_evAbValues[g_evUValueTop] = BYTE(c - 1);
    return 0;
}

WORD CvPushMark()
{
    // A mark moves the top up by one byte and starts a new count of 0, leaving the outer count in
    // the byte below. The values of a call or conditional are thereby counted apart from operands
    // that wait outside it.
    if (g_evUValueTop + 1 >= kCalcValueArea)
        return kCalcErrStack;
    ++g_evUValueTop;
    g_evAbValues[g_evUValueTop] = 0;
    return 0;
}

void CvDropMark()
{
    // Precondition: the values above the mark have been popped. Only then is the byte below the
    // top the outer count that becomes current again.
    if (g_evUValueTop > 1)
        --g_evUValueTop;
}

WORD EvOpPush(WORD wOp, BYTE bKind, BYTE bPrec)
{
    if (g_evCOps + 1 >= kCalcOperatorEntries)
        return kCalcErrStack;
    g_evAOps[++g_evCOps] = EVOPENTRY{wOp, bKind, bPrec};
    return 0;
}

// ---- Numbers ----

WORD EvPushNumber(double d)
{
    // The check also looks at errno and the floating-point flags, so it must follow the
    // calculation directly, before anything else clears or sets them.
    const WORD w = CalcCheckNumber(d);
    if (w != 0)
        return w;
    return CvPush(CalcMakeNumber(d));
}

WORD EvPopNumber(double* pd)
{
    CALCVALUE v;
    // A single cell on the stack is read here, when its number is wanted; *pd is left unset on an
    // error.
    WORD w = CvPop(&v);
    if (w == 0)
        w = CalcValueAsNumber(v, pd);
    return w;
}

// ---- References ----

bool EvInRangeMode(WORD wTable, WORD wRow, WORD wColumn)
{
    // Both ends of the range are inclusive, in the key order document, table, row, column.
    const WORD aw[4] = {g_calcCell.wDoc, wTable, wRow, wColumn};
    for (int i = 0; i < 4; ++i)
        if (aw[i] < g_calcRangeMode.awLow[i] || aw[i] > g_calcRangeMode.awHigh[i])
            return false;
    return true;
}

// The check of the formula cells a reference covers: a cell under calculation is error 22, a
// waiting one stops the evaluation (g_evFWaits). In a range recalculation only cells inside the
// range count; outside it the stored values are taken.
WORD EvCheckReference(const CALCREF& r)
{
    KEYRANGE box{};
    box.awLow[0] = box.awHigh[0] = g_calcCell.wDoc;
    box.awLow[1] = box.awHigh[1] = r.wTable;
    box.awLow[2] = r.wRow1;
    box.awHigh[2] = r.wRow2;
    box.awLow[3] = r.wColumn1;
    box.awHigh[3] = r.wColumn2;
    std::memcpy(box.awCur, box.awLow, sizeof box.awCur);
    // Restricts the walk to records with a formula; plain values need no check because they are
    // not calculated.
    box.wMask = kCalcHasFormula;
    KEYRESULT res{};
    while (EngKeyIndexNext(&box, &res) == kKeyNextFound) {
        const BYTE* pEntry = res.pBlock + res.offEntry;
        const WORD wFlags = CalcRecFlags(pEntry);
        // Tested before the flags, so a cell outside the range neither counts as circular nor
        // makes the evaluation wait.
        if (g_calcRangeMode.fOn && !EvInRangeMode(res.awKey[1], res.awKey[2], res.awKey[3]))
            continue;
        if ((wFlags & kCalcUnderWay) != 0)
            return kCalcErrCircular;
        if ((wFlags & kCalcWaiting) != 0) {
            // The first waiting cell ends the walk. The return is 0, not an error, so callers
            // learn of the wait only through g_evFWaits, which ends the loop in EvRun.
            g_calcWaiting = CALCREF{res.awKey[1], res.awKey[2], res.awKey[3], res.awKey[2], res.awKey[3]};
            g_evFWaits = true;
            return 0;
        }
    }
    return 0;
}

WORD EvPushReference(const CALCREF& r)
{
    CALCVALUE v;
    // A range whose corners coincide becomes a single cell, which can serve as a number or text
    // operand; a real range cannot.
    v.bKind = (r.wRow1 == r.wRow2 && r.wColumn1 == r.wColumn2) ? kCalcValCell : kCalcValRange;
    v.ref = r;
    const WORD w = CvPush(v);
    return w != 0 ? w : EvCheckReference(r);
}

// A relative coordinate is an offset added in 16 bits, so 65535 means one back: base 5 gives 4.
WORD EvCoord(WORD wStored, bool fAbs, WORD wBase) { return fAbs ? wStored : WORD(wBase + wStored); }
// A coordinate at or past the end of a table's axis (where a reference into deleted rows or
// columns is sent) names no cell: error 18.
bool EvPastAxis(WORD w) { return w >= kCalcLast; }

// ---- Operators ----

WORD EvCompareValues(const CALCVALUE& a, const CALCVALUE& b, int* pnOrder)
{
    // Numbers are tried first, and an empty cell counts as 0 there. Only when a side turns out to
    // be text does the comparison go over to texts; other errors, such as an error in a referenced
    // cell, are returned.
    double x = 0, y = 0;
    WORD w = CalcValueAsNumber(a, &x);
    if (w == 0)
        w = CalcValueAsNumber(b, &y);
    if (w == 0) {
        const double d = x - y;
        *pnOrder = d < 0 ? -1 : (d > 0 ? 1 : 0);
        return 0;
    }
    if (w != kCalcErrNeedNumber && w != kCalcErrNeedText)
        return w;
    // One of them is text: both compare as texts, the left one the pattern.
    CalcClearStatus();
    std::u16string s1, s2;
    CALCVALUE ra, rb;
    // The operands may still be cell references, so they are resolved again before their texts are
    // taken. An empty cell becomes the empty text here, not 0.
    w = CalcResolveValue(a, &ra);
    if (w == 0)
        w = CalcResolveValue(b, &rb);
    if (w != 0)
        return w;
    s1 = ra.Kind() == kCalcValNumber ? CalcNumberText(ra.d) : CalcValueText(ra);
    s2 = rb.Kind() == kCalcValNumber ? CalcNumberText(rb.d) : CalcValueText(rb);
    *pnOrder = CalcMatchCompare(s1, s2);
    return 0;
}

WORD EvApply(WORD wOp)
{
    CALCVALUE a, b;
    double x = 0, y = 0;
    WORD w = 0;
    // Discards earlier floating-point reports, so that the check in EvPushNumber does not blame
    // this operator for them.
    CalcClearFpReports();
    switch (wOp) {
    case 5:
    // Negation and logical not take one operand; the remaining operators take two.
    case 16:
        if ((w = EvPopNumber(&x)) != 0)
            return w;
        return EvPushNumber(wOp == 5 ? -x : (x == 0 ? 1.0 : 0.0));
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12: {
        // The right operand lies on top and comes off first. The values are popped as they are,
        // not as numbers, because comparisons also accept text.
        if ((w = CvPop(&b)) != 0 || (w = CvPop(&a)) != 0)
            return w;
        int n = 0;
        if ((w = EvCompareValues(a, b, &n)) != 0)
            return w;
        bool f = false;
        switch (wOp) {
        case 7: f = n == 0; break;
        case 8: f = n != 0; break;
        case 9: f = n > 0; break;
        case 10: f = n >= 0; break;
        case 11: f = n < 0; break;
        default: f = n <= 0; break;
        }
        return EvPushNumber(f ? 1.0 : 0.0);
    }
    default: break;
    }
    if ((w = EvPopNumber(&y)) != 0 || (w = EvPopNumber(&x)) != 0)
        return w;
    double r = 0;
    switch (wOp) {
    case 1: r = x + y; break;
    case 2: r = x - y; break;
    case 3: r = x * y; break;
    case 4:
        // Tested before dividing, so the division itself raises no fault and the error has its own
        // code.
        if (y == 0)
            return kCalcErrDivZero;
        r = x / y;
        break;
    case 15:
        if (y == 0)
            return kCalcErrDivZero;
        // The remainder takes the sign of the left operand: -7 modulo 3 is -1.
        r = std::fmod(x, y);
        break;
    // Impossible or huge powers are not caught here but by EvPushNumber: -8 to the power 0.5 gives
    // NaN and so kCalcErrFpInvalid.
    case 6: r = std::pow(x, y); break;
    case 17: r = (x != 0 && y != 0) ? 1 : 0; break;
    case 18: r = (x != 0 || y != 0) ? 1 : 0; break;
    case 19: r = ((x != 0) != (y != 0)) ? 1 : 0; break;
    default: return kCalcErrSyntax;
    }
    return EvPushNumber(r);
}

// Carries out the waiting operators down to the nearest entry that is no operator or is a
// parenthesis; with nPrec >= 0 only those that bind tighter than an arriving operator of that
// precedence (or as tight, left to right, except for precedence 16).
WORD EvReduce(int nPrec)
{
    while (g_evCOps > 0) {
        const EVOPENTRY& e = g_evAOps[g_evCOps];
        // Calls, conditionals, the bottom entry and an open parenthesis are barriers: operators
        // below them wait until the inner expression is complete.
        if (e.bKind != kEvEntryOperator || e.wOp == kEvOpNumParen)
            return 0;
        // In 1+2*3 the arriving 14 leaves the waiting 13 in place, so the product is formed first.
        // In 10-4-3 the precedences are equal and 10-4 is carried out at once, which gives 3.
        if (nPrec >= 0 && !(e.bPrec > nPrec || (e.bPrec == nPrec && nPrec != kEvPrecRightAssoc)))
            return 0;
        // Copied because the next line gives up the entry that e refers to.
        const WORD wOp = e.wOp;
        --g_evCOps;
        const WORD w = EvApply(wOp);
        if (w != 0)
            return w;
    }
    return 0;
}

// The operator number and precedence of an operator token.
bool EvOperatorOf(const BYTE* p, WORD* pwOp, BYTE* pbPrec)
{
    // Indexed by the token's second byte, 1 to 6: equal, not equal, greater, greater or equal,
    // less, less or equal. Equality binds one step looser than the four order comparisons.
    static constexpr BYTE kCmpOp[7] = {0, 7, 8, 9, 10, 11, 12};
    static constexpr BYTE kCmpPrec[7] = {0, 10, 10, 11, 11, 11, 11};
    switch (p[0]) {
    case kOpAdd: *pwOp = 1; *pbPrec = 13; return true;
    case kOpSub: *pwOp = 2; *pbPrec = 13; return true;
    case kOpMul:
    case 45: *pwOp = 3; *pbPrec = 14; return true;
    case kOpDiv: *pwOp = 4; *pbPrec = 14; return true;
    case kOpModulo: *pwOp = 15; *pbPrec = 14; return true;
    case kOpNeg: *pwOp = 5; *pbPrec = 16; return true;
    case kOpPower: *pwOp = 6; *pbPrec = 16; return true;
    case kOpNot: *pwOp = 16; *pbPrec = 16; return true;
    case kOpAnd: *pwOp = 17; *pbPrec = 9; return true;
    case kOpXor: *pwOp = 19; *pbPrec = 8; return true;
    case kOpOr: *pwOp = 18; *pbPrec = 7; return true;
    case kOpNotEqual: *pwOp = 8; *pbPrec = 10; return true;
    case kOpCompare:
        if (p[1] < 1 || p[1] > 6)
            return false;
        *pwOp = kCmpOp[p[1]];
        *pbPrec = kCmpPrec[p[1]];
        return true;
    default: return false;
    }
}

// Skips tokens from pos: with fToSeparator to the separator at depth 0 (stepping past it),
// else past the closing parenthesis at depth 0. Answers false when the formula ends first or,
// looking for a separator, the closing parenthesis comes first.
bool EvSkip(const BYTE* f, UINT cb, UINT* pPos, bool fToSeparator)
{
    int nDepth = 0;
    UINT pos = *pPos;
    while (pos < cb) {
        // Moves by whole tokens, so that a data byte equal to a parenthesis or separator code is
        // not mistaken for one. *pPos changes only on success.
        const UINT cbTok = CalcTokenSize(f + pos, cb - pos);
        if (cbTok == 0)
            return false;
        const BYTE op = f[pos];
        pos += cbTok;
        // Tokens that open a list, as the layout table marks them, are closed by a kOpClose of
        // their own; separators and parentheses inside belong to them and not to the conditional
        // being skipped.
        if ((g_abCalcOpLayout[op] & kOpLayoutOpensList) != 0) {
            ++nDepth;
        } else if (op == kOpClose) {
            if (nDepth == 0) {
                if (fToSeparator)
                    return false;
                *pPos = pos;
                return true;
            }
            --nDepth;
        } else if (op == kOpListSep && nDepth == 0 && fToSeparator) {
            *pPos = pos;
            return true;
        }
    }
    return false;
}

// Ends an open conditional: its one value stays as the value of the conditional.
WORD EvEndConditional()
{
    CALCVALUE v;
    // The value is taken off before the mark is dropped and pushed again after it, which moves it
    // from the conditional's own count to that of the surrounding expression.
    WORD w = CvPop(&v);
    if (w != 0)
        return w;
    if (CvCount() != 0)
        return kCalcErrOperandKind;
    CvDropMark();
    return CvPush(v);
}

WORD EvSeparator(const BYTE* f, UINT cb, UINT* pPos)
{
    // Completes the argument or branch that ends here before its value is looked at.
    WORD w = EvReduce(-1);
    if (w != 0)
        return w;
    EVOPENTRY& e = g_evAOps[g_evCOps];
    // The finished argument simply stays on the value stack; CalcDispatchFunction collects all of
    // them at the closing parenthesis.
    if (e.bKind == kEvEntryCall)
        return (e.bPrec == 2 && e.wOp == kEvFunc2Value) ? kCalcErrSyntax : 0;
    if (e.bKind != kEvEntryIf)
        return kCalcErrSyntax;
    // With condition 0 and branches 10 and 20, the 10 and its separator are skipped and 20 is
    // evaluated up to the closing parenthesis. Tokens of a skipped branch are not carried out, so
    // a circular or waiting reference there has no effect.
    if (e.bPrec == 1) {
        if (CvCount() != 1)
            return kCalcErrOperandKind;
        double x = 0;
        if ((w = EvPopNumber(&x)) != 0)
            return w;
        if (x != 0) {
            e.bPrec = 3;
            return 0;
        }
        e.bPrec = 4;
        // A false condition needs a second branch; when the closing parenthesis comes first, the
        // formula is a syntax error.
        return EvSkip(f, cb, pPos, true) ? 0 : kCalcErrSyntax;
    }
    if (e.bPrec == 3) {
        // The true branch is complete. The entry is removed here because EvSkip also passes the
        // closing parenthesis, so EvCloseParen will not be called for this conditional.
        --g_evCOps;
        if ((w = EvEndConditional()) != 0)
            return w;
        return EvSkip(f, cb, pPos, false) ? 0 : kCalcErrSyntax;
    }
    return kCalcErrSyntax;
}

WORD EvCloseParen()
{
    WORD w = EvReduce(-1);
    if (w != 0)
        return w;
    // A copy, since each case gives up the entry or, for a call, lets CalcDispatchFunction take it
    // off.
    const EVOPENTRY e = g_evAOps[g_evCOps];
    switch (e.bKind) {
    // After EvReduce(-1) an operator entry on top can only be the open parenthesis; the value
    // inside it stays where it is.
    case kEvEntryOperator: --g_evCOps; return 0;
    case kEvEntryIf:
        --g_evCOps;
        // In phase 1 only a condition was given. Phases 3 and 4 both end normally, so a true
        // condition may do without a second branch.
        return e.bPrec == 1 ? kCalcErrSyntax : EvEndConditional();
    case kEvEntryCall: return CalcDispatchFunction();
    default: return kCalcErrSyntax;
    }
}

WORD EvFactorial()
{
    if (CvCount() != 1)
        return kCalcErrOperandKind;
    double x = 0;
    WORD w = EvPopNumber(&x);
    if (w != 0)
        return w;
    // The fraction is cut off: 4.7 gives 24, and -0.5 becomes zero and gives 1.
    const double n = std::trunc(x);
    if (n < 0)
        return kCalcErrFactorial;
    // 170! is the largest factorial that a double holds.
    if (n >= 171)
        return kCalcErrTooLarge;
    double r = 1;
    for (int i = 2; i <= int(n); ++i)
        r *= i;
    return EvPushNumber(r);
}

// Reads the value sub-entry of a record, rounded where its format asks.
bool EvRecordValue(BYTE* pRec, double* pd)
{
    const BYTE* pSub = CalcFindSubEntry(pRec, kCalcSubValue);
    if (pSub == nullptr || KeyGetWord(pSub + 1) < sizeof(double))
        return false;
    std::memcpy(pd, pSub + kCalcSubHead, sizeof(double));
    // Where the cell's format asks for rounding, formulas calculate with the rounded number
    // instead of the stored one.
    if (const BYTE* pFmt = CalcFindSubEntry(pRec, kCalcSubFormat); pFmt != nullptr && KeyGetWord(pFmt + 1) >= 2) {
        const WORD wFormat = CalcGetWord(pFmt + kCalcSubHead);
        if ((wFormat & kCalcFmtRound) != 0)
            *pd = CalcRoundValue(*pd, wFormat & kCalcFmtDecimalsMask);
    }
    return true;
}

bool EvIsSubtotalFormula(BYTE* pRec, BYTE* pbKind)
{
    const BYTE* pSub = CalcFindSubEntry(pRec, kCalcSubFormula);
    // Only the first token is looked at: a formula counts as a subtotal when it begins with one.
    if (pSub == nullptr || KeyGetWord(pSub + 1) < 2 || pSub[kCalcSubHead] != kOpSubtotal)
        return false;
    *pbKind = pSub[kCalcSubHead + 1];
    return true;
}

// Subtotal (kind 1), total (2) and grand total (3) over the cells above the token's address.
WORD EvSubtotal(const BYTE* p)
{
    const BYTE bKind = p[1];
    const BYTE bCellOp = p[4];
    const WORD wRow = EvCoord(CalcGetWord(p + 5), (bCellOp & kOpCellRowAbs) != 0, g_calcCell.wRow);
    const WORD wColumn = EvCoord(CalcGetWord(p + 7), (bCellOp & kOpCellColAbs) != 0, g_calcCell.wColumn);
    // No cells lie above row 0. The addressed row itself is not summed either; the box below ends
    // at wRow - 1.
    if (wRow == 0)
        return EvPushNumber(0);
    // The records of the column above, nearest first.
    KEYRANGE box{};
    const WORD awLow[4] = {g_calcCell.wDoc, g_calcCell.wTable, 0, wColumn};
    const WORD awHigh[4] = {g_calcCell.wDoc, g_calcCell.wTable, WORD(wRow - 1), wColumn};
    std::memcpy(box.awLow, awLow, sizeof awLow);
    std::memcpy(box.awHigh, awHigh, sizeof awHigh);
    std::memcpy(box.awCur, awLow, sizeof awLow);
    std::vector<WORD> rows;
    KEYRESULT res{};
    // The index is walked upwards, so the rows are collected first and then visited from the end;
    // the sum must start at the nearest cell to know where to stop.
    while (EngKeyIndexNext(&box, &res) == kKeyNextFound)
        rows.push_back(res.awKey[2]);
    double dSum = 0;
    std::vector<BYTE> rec(kCalcWorkSize);
    for (auto it = rows.rbegin(); it != rows.rend(); ++it) {
        const WORD awKey[4] = {g_calcCell.wDoc, g_calcCell.wTable, *it, wColumn};
        if (CalcReadRecord(awKey, rec.data()) == 0)
            continue;
        const WORD wFlags = CalcRecFlags(rec.data());
        BYTE bSubKind = 0;
        const bool fSub = EvIsSubtotalFormula(rec.data(), &bSubKind);
        double d = 0;
        // A subtotal adds plain numbers up to the nearest subtotal formula of whichever kind.
        // Below 5, 7, a subtotal and 3, a new subtotal gives 3.
        if (bKind <= 1) {
            if ((wFlags & (kCalcHasValue | kCalcHasError)) == 0 && !fSub)
                continue;
            if ((wFlags & kCalcUnderWay) != 0)
                return kCalcErrCircular;
            if (fSub)
                break;
            if ((wFlags & kCalcHasValue) == 0)
                continue;   // an error alone is passed by
            if (!EvRecordValue(rec.data(), &d))
                return kCalcErrSyntax;
            dSum += d;
            continue;
        }
        if ((wFlags & kCalcHasFormula) == 0)
            continue;
        // In a range recalculation, cells outside the range take part with their stored values
        // whatever their state.
        const bool fChecked = !g_calcRangeMode.fOn || EvInRangeMode(g_calcCell.wTable, *it, wColumn);
        if (fChecked && (wFlags & kCalcUnderWay) != 0)
            return kCalcErrCircular;
        if (fChecked && (wFlags & kCalcWaiting) != 0) {
            g_calcWaiting = CALCREF{g_calcCell.wTable, *it, wColumn, *it, wColumn};
            g_evFWaits = true;
            // Nothing is pushed; EvRun abandons the evaluation because of the flag, so the missing
            // value does no harm.
            return 0;
        }
        if (!fSub)
            continue;
        // A total (2) adds the subtotals (1) back to the previous total or grand total; a grand
        // total (3) adds totals, passes over subtotals and stops at another grand total. Subtotals
        // of 12 and 3 since the last total give 15.
        if (bSubKind >= bKind)
            break;
        if (bSubKind != bKind - 1)
            continue;
        if (!EvRecordValue(rec.data(), &d))
            return kCalcErrSyntax;
        dSum += d;
    }
    return EvPushNumber(dSum);
}

// Carries out one token at pos; may move pos itself (the skips of a conditional).
WORD EvStep(const BYTE* f, UINT cb, UINT* pPos, bool* pfStop)
{
    const BYTE* p = f + *pPos;
    const UINT cbTok = CalcTokenSize(p, cb - *pPos);
    if (cbTok == 0)
        return kCalcErrSyntax;
    *pPos += cbTok;
    const BYTE op = p[0];
    WORD wOp = 0;
    BYTE bPrec = 0;
    if (EvOperatorOf(p, &wOp, &bPrec)) {
        // Waiting operators that bind tighter are carried out before the new one is stacked; its
        // right operand is still to come.
        const WORD w = EvReduce(bPrec);
        return w != 0 ? w : EvOpPush(wOp, kEvEntryOperator, bPrec);
    }
    if (op >= kOpRange && op < kOpCell) {
        // The low four bits of the code tell for each of the four coordinates whether it is
        // absolute.
        const BYTE fl = BYTE(op & 0x0F);
        const WORD r1 = EvCoord(CalcGetWord(p + 1), (fl & kOpRangeRow1Abs) != 0, g_calcCell.wRow);
        const WORD c1 = EvCoord(CalcGetWord(p + 3), (fl & kOpRangeCol1Abs) != 0, g_calcCell.wColumn);
        const WORD r2 = EvCoord(CalcGetWord(p + 5), (fl & kOpRangeRow2Abs) != 0, g_calcCell.wRow);
        const WORD c2 = EvCoord(CalcGetWord(p + 7), (fl & kOpRangeCol2Abs) != 0, g_calcCell.wColumn);
        if (EvPastAxis(r1) || EvPastAxis(c1) || EvPastAxis(r2) || EvPastAxis(c2))
            return kCalcErrOutside;
        // Relative and absolute corners can change places when the formula stands in another cell,
        // so they are sorted to keep the low corner first.
        return EvPushReference(CALCREF{g_calcCell.wTable, std::min(r1, r2), std::min(c1, c2), std::max(r1, r2),
                                     std::max(c1, c2)});
    }
    if (op >= kOpCell && op < kOpQuoted) {
        const WORD r = EvCoord(CalcGetWord(p + 1), (op & kOpCellRowAbs) != 0, g_calcCell.wRow);
        const WORD c = EvCoord(CalcGetWord(p + 3), (op & kOpCellColAbs) != 0, g_calcCell.wColumn);
        if (EvPastAxis(r) || EvPastAxis(c))
            return kCalcErrOutside;
        return EvPushReference(CALCREF{g_calcCell.wTable, r, c, r, c});
    }
    switch (op) {
    case kOpOpen: return EvOpPush(kEvOpNumParen, kEvEntryOperator, 4);
    case kOpClose: return EvCloseParen();
    case kOpSum:
    case kOpFunc1:
    case kOpFunc2: {
        const BYTE bGroup = op == kOpSum ? 0 : (op == kOpFunc1 ? 1 : 2);
        const BYTE bNumber = op == kOpSum ? 1 : p[1];
        // A function gets a mark so that its arguments can be counted; kEvFunc2Value leaves its
        // argument among the surrounding values.
        if (!(bGroup == 2 && bNumber == kEvFunc2Value)) {
            const WORD w = CvPushMark();
            if (w != 0)
                return w;
        }
        return EvOpPush(bNumber, kEvEntryCall, bGroup);
    }
    case kOpIf: {
        const WORD w = CvPushMark();
        return w != 0 ? w : EvOpPush(kEvOpNumIf, kEvEntryIf, 1);
    }
    case kOpListSep: return EvSeparator(f, cb, pPos);
    case kOpNumber: {
        double d = 0;
        std::memcpy(&d, p + 1, sizeof d);
        return EvPushNumber(d);
    }
    case kOpZero: return EvPushNumber(0);
    case kOpNumberText: {
        const WORD n = CalcGetWord(p + 1);
        double d = 0;
        // The conversion must use up all n characters; a number followed by anything else is a
        // syntax error.
        if (n == 0 || CalcAsciiToDouble(reinterpret_cast<const char*>(p + 3), n, &d) != n)
            return kCalcErrSyntax;
        return EvPushNumber(d);
    }
    case kOpText:
    case kOpQuoted: {
        const WORD n = CalcGetWord(p + 1);
        std::u16string s;
        // n counts bytes, two to a character; a single byte left over at the end is ignored.
        for (UINT i = 0; i + 1 < n; i += 2)
            s.push_back(char16_t(CalcGetWord(p + 3 + i)));
        return CvPush(CalcMakeText(s));
    }
    case kOpName: {
        const WORD n = CalcGetWord(p + 1);
        std::u16string s;
        for (UINT i = 0; i + 1 < n; i += 2)
            s.push_back(char16_t(CalcGetWord(p + 3 + i)));
        CALCREF r{};
        const WORD w = CalcResolveName(s, &r);
        return w != 0 ? w : EvPushReference(r);
    }
    case kOpSubtotal: return EvSubtotal(p);
    // Acts at once on the top value, ahead of the operators that wait: 200+10% is 200 + 0.1.
    case kOpPercent: {
        if (CvCount() == 0)
            return kCalcErrOperandKind;
        double x = 0;
        const WORD w = EvPopNumber(&x);
        return w != 0 ? w : EvPushNumber(x / 100);
    }
    case kOpFactorial: return EvFactorial();
    case kOpRestoreCell: g_calcCell = g_evCellCopy; return 0;
    case kOpGreaterAlone:
        if (CvCount() == 0)
            return kCalcErrOperandKind;
        // The byte just below the top is the kind byte of the last value pushed, so the value is
        // marked in place. With a count of 0 it would belong to something else, hence the test
        // above.
        g_evAbValues[g_evUValueTop - 1] |= kCalcValMarked;
        return 0;
    case kOpDateOrder: g_bCalcDateOrder = p[1]; return 0;
    // These tokens have no effect on the value; they are only stepped over.
    case 25:
    case 36:
    case kOpLessAlone:
    case 41:
    case 42:
    case 43:
    case 44:
    case 47:
    case 69: return 0;
    // These tokens end the evaluation without an error and without a value: EvRun answers
    // kCalcEvalOther with an empty result.
    case 32:
    case 33:
    case 34: *pfStop = true; return 0;
    default: return kCalcErrSyntax;
    }
}

// The evaluation proper, between the trap's installation and removal.
int EvRun(const BYTE* f, UINT cb, CALCVALUE* pResult)
{
    UINT pos = 0;
    bool fStop = false;
    WORD w = 0;
    while (pos < cb && w == 0 && !fStop && !g_evFWaits) {
        if (f[pos] > kOpLast) {
            w = kCalcErrSyntax;
            break;
        }
        w = EvStep(f, cb, &pos, &fStop);
    }
    // An error found before the wait takes precedence; otherwise the stacks are left as they are,
    // since the next evaluation resets them.
    if (w == 0 && g_evFWaits)
        return kCalcEvalWaits;
    if (w == 0 && fStop) {
        *pResult = CALCVALUE{};
        return kCalcEvalOther;
    }
    if (w == 0)
        w = EvReduce(-1);
    if (w == 0 && g_evCOps != 0)
        w = kCalcErrSyntax;   // a parenthesis, call or conditional still open
    if (w == 0 && g_evFWaits)
        return kCalcEvalWaits;
    CALCVALUE v;
    // The count alone is not enough: the top must also stand exactly one cell above its start,
    // which shows that no mark is left over.
    if (w == 0 && (CvCount() != 1 || g_evUValueTop != 1 + kCalcValueCell))
        w = kCalcErrNotOneValue;
    if (w == 0)
        w = CvPop(&v);
    // A formula that is only a cell reference yields that cell's value. A range passes through
    // unchanged and is answered as kCalcEvalOther.
    if (w == 0)
        w = CalcResolveValue(v, pResult);
    if (w != 0) {
        CalcSetError(w);
        return kCalcEvalFailed;
    }
    switch (pResult->Kind()) {
    case kCalcValNumber: return kCalcEvalNumber;
    case kCalcValText: return kCalcEvalText;
    default: return kCalcEvalOther;
    }
}

}  // namespace

// ---- The text store ----

void CalcClearTextStore() { g_evTextStore.clear(); }

std::u16string CalcValueText(const CALCVALUE& v)
{
    // A value that is not text, or whose place lies beyond the present store, gives the empty
    // text.
    if (v.Kind() != kCalcValText || size_t(v.dwText) + v.cchText > g_evTextStore.size())
        return {};
    return std::u16string(g_evTextStore.begin() + v.dwText, g_evTextStore.begin() + v.dwText + v.cchText);
}

CALCVALUE CalcMakeText(const std::u16string& text)
{
    CALCVALUE v;
    v.bKind = kCalcValText;
    v.dwText = DWORD(g_evTextStore.size());
    // The length field has 16 bits, so longer texts are cut to 65535 characters.
    v.cchText = WORD(std::min<size_t>(text.size(), 0xFFFF));
    for (size_t i = 0; i < v.cchText; ++i) {
        const WCHAR16 ch = text[i];
        // The three space codes are stored as one, so that texts differing only in the kind of
        // space compare alike.
        g_evTextStore.push_back(ch == 32 || ch == 160 || ch == 3232 ? kCsSpace : ch);
    }
    return v;
}

CALCVALUE CalcMakeNumber(double d)
{
    CALCVALUE v;
    v.bKind = kCalcValNumber;
    v.d = d;
    return v;
}

std::u16string CalcNumberText(double d, int nDecimals)
{
    WCHAR16 buf[400] = {};
    const int n = CalcNumberToText(nDecimals, buf, 400, d, -1);
    if (n <= 0)
        return {};
    return std::u16string(buf, buf + n);
}

// ---- Reading values ----

WORD CalcReadCellValue(WORD wTable, WORD wRow, WORD wColumn, CALCVALUE* pOut)
{
    *pOut = CALCVALUE{};
    const WORD awKey[4] = {g_calcCell.wDoc, wTable, wRow, wColumn};
    std::vector<BYTE> rec(kCalcWorkSize);
    // A cell without a record is no error; it stays the empty value.
    if (CalcReadRecord(awKey, rec.data()) == 0)
        return 0;
    BYTE* pRec = rec.data();
    // Comes before the flags, so that a cell excluded from calculation does not pass on its error
    // either.
    if (const BYTE* pFmt = CalcFindSubEntry(pRec, kCalcSubFormat); pFmt != nullptr && KeyGetWord(pFmt + 1) >= 4) {
        if ((pFmt[kCalcSubHead + 3] & 0x40) != 0)
            return 0;   // the cell is ignored when calculating
    }
    const WORD wFlags = CalcRecFlags(pRec);
    // An error outranks a stored value, and a value outranks a text.
    if ((wFlags & kCalcHasError) != 0)
        return kCalcErrCellError;
    if ((wFlags & kCalcHasValue) != 0) {
        double d = 0;
        if (!EvRecordValue(pRec, &d))
            return kCalcErrOutside;
        *pOut = CalcMakeNumber(d);
        return 0;
    }
    if ((wFlags & kCalcHasText) != 0) {
        CELLSTREAM s{};
        if (CalcOpenSubEntry(pRec, kCalcSubText, &s) == 0)
            return 0;
        std::u16string text;
        for (WORD ch = CalcStreamTake(&s); ch != 0 && text.size() < 0xFFFF; ch = CalcStreamTake(&s))
            text.push_back(ch);
        (void)CalcStreamRelease(&s);
        *pOut = CalcMakeText(text);
    }
    return 0;
}

WORD CalcResolveValue(const CALCVALUE& v, CALCVALUE* pOut)
{
    // Only a single cell is read; a range is handed on as it is, and CalcValueAsNumber and
    // CalcValueAsText refuse it with kCalcErrOperandKind.
    if (v.Kind() == kCalcValCell)
        return CalcReadCellValue(v.ref.wTable, v.ref.wRow1, v.ref.wColumn1, pOut);
    if (v.Kind() == kCalcValReserved)
        return kCalcErrOperandKind;
    *pOut = v;
    return 0;
}

WORD CalcValueAsNumber(const CALCVALUE& v, double* pd)
{
    CALCVALUE r;
    const WORD w = CalcResolveValue(v, &r);
    if (w != 0)
        return w;
    switch (r.Kind()) {
    case kCalcValNumber: *pd = r.d; return 0;
    // Empty counts as 0 here, whereas CalcValueAsText has a separate error for it.
    case kCalcValEmpty: *pd = 0; return 0;
    case kCalcValText: return kCalcErrNeedNumber;
    default: return kCalcErrOperandKind;
    }
}

WORD CalcValueAsText(const CALCVALUE& v, std::u16string* pText)
{
    CALCVALUE r;
    const WORD w = CalcResolveValue(v, &r);
    if (w != 0)
        return w;
    switch (r.Kind()) {
    case kCalcValText: *pText = CalcValueText(r); return 0;
    case kCalcValNumber: return kCalcErrNeedText;
    case kCalcValEmpty: return kCalcErrEmptyText;
    default: return kCalcErrOperandKind;
    }
}

WORD CalcListValues(const std::vector<CALCVALUE>& args, std::vector<CALCVALUE>* pOut)
{
    // Values are appended to *pOut, which is not cleared. Empty cells are left out, so the result
    // can be shorter than the ranges; on an error the values found so far remain in it.
    for (const CALCVALUE& a : args) {
        if (a.Kind() != kCalcValRange) {
            CALCVALUE r;
            const WORD w = CalcResolveValue(a, &r);
            if (w != 0)
                return w;
            if (r.Kind() == kCalcValNumber || r.Kind() == kCalcValText)
                pOut->push_back(r);
            continue;
        }
        // The records of the rectangle in key order: row by row, column by column.
        KEYRANGE box{};
        const WORD awLow[4] = {g_calcCell.wDoc, a.ref.wTable, a.ref.wRow1, a.ref.wColumn1};
        const WORD awHigh[4] = {g_calcCell.wDoc, a.ref.wTable, a.ref.wRow2, a.ref.wColumn2};
        std::memcpy(box.awLow, awLow, sizeof awLow);
        std::memcpy(box.awHigh, awHigh, sizeof awHigh);
        std::memcpy(box.awCur, awLow, sizeof awLow);
        KEYRESULT res{};
        // The keys are gathered first, so the index walk is finished before records are read.
        std::vector<std::array<WORD, 2>> cells;
        while (EngKeyIndexNext(&box, &res) == kKeyNextFound)
            cells.push_back({res.awKey[2], res.awKey[3]});
        for (const auto& c : cells) {
            CALCVALUE r;
            const WORD w = CalcReadCellValue(a.ref.wTable, c[0], c[1], &r);
            if (w != 0)
                return w;
            if (r.Kind() == kCalcValNumber || r.Kind() == kCalcValText)
                pOut->push_back(r);
        }
    }
    return 0;
}

// ---- Floating-point checks ----

void CalcClearFpReports()
{
    errno = 0;
    (void)std::feclearexcept(FE_ALL_EXCEPT);
}

WORD CalcCheckNumber(double d)
{
    // Both reports are saved before the clearing, which leaves a clean state for the next
    // calculation whatever the outcome.
    const int nErr = errno;
    const bool fInvalid = std::fetestexcept(FE_INVALID) != 0;
    CalcClearFpReports();
    if (std::isnan(d))
        return kCalcErrFpInvalid;
    // Infinity lands here too. As the value is tested before errno, an overflowing power is
    // reported as too large and not as kCalcErrRange.
    if (d >= DBL_MAX)
        return kCalcErrTooLarge;
    if (d <= -DBL_MAX)
        return kCalcErrTooLargeNegative;
    if (nErr == EDOM)
        return kCalcErrDomain;
    // A result that only underflowed towards 0 keeps its value.
    if (nErr == ERANGE && std::fabs(d) >= DBL_MIN)
        return kCalcErrRange;
    if (fInvalid)
        return kCalcErrFpInvalid;
    return 0;
}

// ---- Functions ----

WORD CalcDispatchFunction()
{
    // A copy, because the entry is given up before the function runs.
    const EVOPENTRY e = g_evAOps[g_evCOps];
    --g_evCOps;
    if (e.bPrec == 2 && e.wOp == kEvFunc2Value)
        return CvCount() == 0 ? kCalcErrOperandKind : 0;   // its argument stands for its result
    // The count since the call's mark is the number of arguments. They come off last first, so the
    // list is filled from its end to keep the written order.
    std::vector<CALCVALUE> args(CvCount());
    for (size_t i = args.size(); i-- > 0;)
        (void)CvPop(&args[i]);
    // Possible only now that the arguments are popped; the result below is then counted with the
    // surrounding expression.
    CvDropMark();
    CALCVALUE r;
    CalcClearFpReports();
    WORD w = CalcRunFunction(e.bPrec, BYTE(e.wOp), args, &r);
    if (w == 0 && r.Kind() == kCalcValNumber)
        w = CalcCheckNumber(r.d);
    CalcClearFpReports();
    if (w != 0)
        return w;
    // A function may answer with a reference, which gets the same check for circular and waiting
    // cells as one written in the formula.
    if (r.Kind() == kCalcValCell || r.Kind() == kCalcValRange) {
        const WORD wPush = CvPush(r);
        return wPush != 0 ? wPush : EvCheckReference(r.ref);
    }
    return CvPush(r);
}

// ---- The evaluation ----

int CalcEvaluate(const BYTE* pFormula, UINT cb, CALCVALUE* pResult)
{
    *pResult = CALCVALUE{};
    // A nested call is refused before anything is reset, so the running evaluation keeps its
    // stacks.
    if (g_evFRunning) {
        // One evaluation at a time: the stacks belong to the one that runs.
        g_wCalcStatus = kCalcErrStack;
        return kCalcEvalFailed;
    }
    g_evFRunning = true;
    CvReset();
    g_evCellCopy = g_calcCell;
    // Must be cleared here: left set by an earlier evaluation, it would keep the loop in EvRun
    // from starting.
    g_evFWaits = false;
    AppResetFpu();
    CalcClearStatus();
    int nResult = kCalcEvalFailed;
    if (AppInstallFpTrap() != 0) {
        CalcSetError(kCalcErrNoTrap);
    } else {
        CalcClearFpReports();
        nResult = EvRun(pFormula, cb, pResult);
        CalcClearFpReports();
        AppRemoveFpTrap();
    }
    // Undoes changes made to g_calcCell during the run, on failure and waiting as well as on
    // success.
    g_calcCell = g_evCellCopy;
    g_evFRunning = false;
    return nResult;
}
