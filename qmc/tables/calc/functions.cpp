// functions.cpp: the function library: the sum, the group-1 and the group-2 functions, each
// over its argument values in the order written.
#include "tables/calc/evaluate.h"

#include "engine/engdate.h"
#include "engine/wordscan.h"
#include "platform/maker/qstr/charset.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/compile.h"
#include "tables/calc/datetext.h"
#include "tables/calc/datetime.h"
#include "tables/calc/finance.h"
#include "tables/calc/match.h"
#include "tables/calc/numio.h"
#include "tables/calc/random.h"
#include "tables/numtype.h"
#include "tables/langtables.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

using ARGS = std::vector<CALCVALUE>;

// Runs one table function, chosen by group and number, over argument values. CalcRunFunction adds
// up group 0 itself and hands the rest to FnGroup1 or FnGroup2, which passes mathematics, texts,
// annuities and lookups to helpers. The readers at the top turn an argument into a number, an
// integer or a text and answer an error code, so a case chains them and leaves at the first that
// is not 0. Results are numbers, texts, empty values or references to cells. The current cell, its
// number format and the separators come from globals.
constexpr double kFnPi = 3.141592653589793;

// ---- Argument readers ----

WORD FnNum(const ARGS& a, size_t i, double* pd)
{
    // A missing argument is an error here, so a case that reads beyond the list gets a code
    // instead of an access outside it.
    if (i >= a.size())
        return kCalcErrOperandKind;
    return CalcValueAsNumber(a[i], pd);
}

// A number truncated toward zero to a 16-bit integer.
WORD FnInt(const ARGS& a, size_t i, int* pn)
{
    double d = 0;
    const WORD w = FnNum(a, i, &d);
    if (w != 0)
        return w;
    const double t = std::trunc(d);
    // The value is limited before the cast because converting a double outside the integer's range
    // is undefined. Then the low 16 bits are kept and read as signed: 65535 becomes -1 and 70000
    // becomes 4464.
    const long long n = t > 2147483647.0 ? 2147483647LL : (t < -2147483648.0 ? -2147483648LL : (long long)t);
    *pn = int(int16_t(uint16_t(n & 0xFFFF)));
    return 0;
}

WORD FnText(const ARGS& a, size_t i, std::u16string* pText)
{
    if (i >= a.size())
        return kCalcErrOperandKind;
    return CalcValueAsText(a[i], pText);
}

// The numbers of a list (texts skipped).
WORD FnNumbers(const ARGS& a, std::vector<double>* pOut, size_t nFirst = 0, size_t nEnd = SIZE_MAX)
{
    std::vector<CALCVALUE> vals;
    // Both ends are clamped to the list. Callers pass nEnd to leave out a last argument with
    // another meaning, such as a rate or a guess. The numbers are appended to pOut, which is not
    // cleared.
    const ARGS part(a.begin() + std::min(nFirst, a.size()), a.begin() + std::min(nEnd, a.size()));
    const WORD w = CalcListValues(part, &vals);
    if (w != 0)
        return w;
    for (const CALCVALUE& v : vals)
        if (v.Kind() == kCalcValNumber)
            pOut->push_back(v.d);
    return 0;
}

// Answers a code like the readers do, so it can stand first in their chains and stop them before
// any argument is read.
WORD FnCount(const ARGS& a, size_t nMin, size_t nMax)
{
    return (a.size() < nMin || a.size() > nMax) ? kCalcErrOperandKind : 0;
}

// Stores the number and answers 0, which lets a case finish with a single return.
WORD FnResult(double d, CALCVALUE* pOut)
{
    *pOut = CalcMakeNumber(d);
    return 0;
}

WORD FnTextResult(const std::u16string& s, CALCVALUE* pOut)
{
    *pOut = CalcMakeText(s);
    return 0;
}

// ---- Statistics ----

WORD FnVariance(const ARGS& a, bool fSample, bool fRoot, CALCVALUE* pOut)
{
    std::vector<double> x;
    const WORD w = FnNumbers(a, &x);
    if (w != 0)
        return w;
    const double n = double(x.size());
    // A sample needs two values and a population one; with fewer the result is empty, not an
    // error.
    if ((fSample && x.size() <= 1) || x.empty()) {
        *pOut = CALCVALUE{};
        return 0;
    }
    double s = 0, q = 0;
    for (double v : x) {
        s += v;
        q += v * v;
    }
    // The sums of values and of squares are enough, so one pass does. For 1, 2, 3 they are 6 and
    // 14: 14 - 36 / 3 = 2, divided by 2 for a sample or by 3 for a population.
    double var = (q - s * s / n) / (fSample ? n - 1 : n);
    // Rounding can leave equal values a hair below 0: their variance is 0.
    if (var < 0)
        var = 0;
    return FnResult(fRoot ? std::sqrt(var) : var, pOut);
}

// ---- Texts ----

std::u16string FnUpper(std::u16string s)
{
    for (auto& ch : s)
        ch = char16_t(CsToUpper(WCHAR16(ch)));
    return s;
}

std::u16string FnLower(std::u16string s)
{
    for (auto& ch : s)
        ch = char16_t(CsToLower(WCHAR16(ch)));
    return s;
}

// Code 128 is a space in these texts: functions 33, 52 and 69 pass it on as 32, and function 53
// writes its single spaces with it.
bool FnIsSpace(char16_t ch) { return ch == 128 || ch == 32 || ch == 160 || ch == 3232; }

// Characters start .. start + count as the piece function reads them (start from 1, negative
// from the end; a negative count ends that many characters before the end).
WORD FnMid(const std::u16string& s, int nStart, int nCount, std::u16string* pOut)
{
    const int n = int(s.size());
    if (nStart == 0)
        return kCalcErrFactorial;
    // In a text of 6 characters start 2 gives index 1 and start -2 gives index 4. A start further
    // back than the text is long gives a negative index, moved to 0 below.
    int i = nStart > 0 ? nStart - 1 : n + nStart;
    if (i < 0)
        i = 0;
    if (nCount == 0 || i >= n) {
        pOut->clear();
        return 0;
    }
    // With abcdef, start 2 and count -1 the end is 5 and the piece is bcde. A count reaching
    // beyond the text is cut at its end, and an end not after the start gives an empty piece.
    int end = nCount > 0 ? i + nCount : n + nCount;
    end = std::min(end, n);
    *pOut = end > i ? s.substr(size_t(i), size_t(end - i)) : std::u16string();
    return 0;
}

// ---- Dates and times as text ----

// A format as the date service writes it: field items kept, a picture's letters turned into
// field items (a run of one letter is one field), other characters literal.
std::vector<WCHAR16> FnFieldFormat(const std::u16string& format)
{
    std::vector<WCHAR16> out;
    int nLast = -1;
    for (char16_t ch : format) {
        int n = -1;
        // A ready field item passes through unchanged and ends the current run, so a letter after
        // it opens a new field.
        if ((ch & 0xFF00) == 0xFA00) {
            out.push_back(WCHAR16(ch));
            nLast = -1;
            continue;
        }
        switch (ch) {
        case u'y':
        case u'Y': n = 0; break;
        // Case matters for this letter alone: a capital M is the month and a small m the minute.
        case u'M': n = 1; break;
        case u'd':
        case u'D': n = 2; break;
        case u'h':
        case u'H': n = 4; break;
        case u'm': n = 5; break;
        case u's':
        case u'S': n = 6; break;
        default: break;
        }
        if (n < 0) {
            out.push_back(WCHAR16(ch));
            nLast = -1;
        } else if (n != nLast) {
            // MM/dd/yyyy becomes item 1, a slash, item 2, a slash and item 0; the length of a run
            // is not kept.
            out.push_back(WCHAR16(0xFA00 | n));
            nLast = n;
        }
    }
    // The terminator makes the result at least one long, which is why FnMomentText tests for a
    // size above 1.
    out.push_back(0);
    return out;
}

bool FnHasTimeField(const std::u16string& format)
{
    // Items 0 to 2 from the picture letters are date fields, 4 to 6 are hour, minute and second.
    // Going through FnFieldFormat lets pictures and ready items be tested alike.
    for (WCHAR16 w : FnFieldFormat(format))
        if ((w & 0xFF00) == 0xFA00 && (w & 0xFF) >= 4)
            return true;
    return false;
}

const std::u16string kFnTimeFormat = kCalcTimePicture;

// The moment of a serial written in a format through the date service; without the service the
// numbers as month/day/year and hh:mm:ss, as the format holds date or time fields.
std::u16string FnMomentText(double dSerial, const std::u16string& format)
{
    CALCDATETIME dt;
    // The two conversions fill the same structure, one for the time of day and one for the date,
    // and both are needed before the record is built.
    CalcSerialToTime(dSerial, &dt);
    CalcSerialToDate(dSerial, &dt);
    // The record counts months from 0, while CALCDATETIME counts them from 1.
    DATEREC r{WORD(dt.nYear), BYTE(dt.nMonth - 1), BYTE(dt.nDay), BYTE(dt.nWeekday), BYTE(dt.nHour), BYTE(dt.nMinute),
              BYTE(dt.nSecond), 0};
    const std::vector<WCHAR16> f = FnFieldFormat(format);
    WCHAR16 out[256] = {};
    const UINT n = f.size() > 1 ? EngFormatDateTime(f.data(), &r, out, 256, 0) : 0;
    if (n != 0)
        return std::u16string(out, out + n);
    // Writes a number of 0 or more with leading zeros up to the width: 5 in width 2 gives 05. The
    // do loop lets 0 itself give a digit.
    auto num = [](int v, size_t nWidth) {
        std::u16string t;
        do {
            t.insert(t.begin(), char16_t(u'0' + v % 10));
            v /= 10;
        } while (v > 0);
        while (t.size() < nWidth)
            t.insert(t.begin(), u'0');
        return t;
    };
    bool fDate = false;
    for (WCHAR16 w : f)
        fDate = fDate || ((w & 0xFF00) == 0xFA00 && (w & 0xFF) < 4);
    std::u16string s;
    // A format with neither kind of field still writes the date, so the fallback text is not
    // empty.
    if (fDate || !FnHasTimeField(format))
        s = num(dt.nMonth, 1) + u"/" + num(dt.nDay, 1) + u"/" + num(dt.nYear, 4);
    if (FnHasTimeField(format))
        s += (s.empty() ? u"" : u" ") + num(dt.nHour, 2) + u":" + num(dt.nMinute, 2) + u":" + num(dt.nSecond, 2);
    return s;
}

// The cell's own date format, or empty.
std::u16string FnCellFormat()
{
    // A null pointer becomes an empty text, so callers need just one test for a cell without a
    // format.
    const char16_t* p = TblCellDateFormat();
    return p != nullptr ? std::u16string(p) : std::u16string();
}

// The format of the current moment (group 1 numbers 16 and 17): the cell's own format (for 16
// only one with the time of day), else for 16 the first of the time-capable formats of the
// language's table (format 6) unless the default format holds the time, else the default format
// with the time after it.
std::u16string FnNowFormat(bool fWithTime)
{
    const std::u16string cell = FnCellFormat();
    if (!cell.empty() && (!fWithTime || FnHasTimeField(cell)))
        return cell;
    const std::u16string def = TblDefaultDateFormat();
    // The language's table may not be loaded or its row 6 may be blank; the default format with
    // the time appended is then used.
    if (fWithTime && !FnHasTimeField(def) && g_pTblDateRows != nullptr && g_pTblDateRows[6][0] != 0) {
        std::u16string row;
        // The length limit holds even if the row fills its whole width without a terminator.
        for (int i = 0; i < kTblDateRowChars && g_pTblDateRows[6][i] != 0; ++i)
            row.push_back(char16_t(g_pTblDateRows[6][i]));
        return row;
    }
    if (fWithTime && !FnHasTimeField(def))
        return def + u" " + kFnTimeFormat;
    return def;
}

// ---- Lookups ----

// Compares a cell of the table with the search value: <0 the cell is less (or cannot be read).
int FnLookupCompare(WORD wTable, WORD wRow, WORD wColumn, const CALCVALUE& key)
{
    CALCVALUE c;
    // An unreadable cell counts as less, so the walk passes over it and goes on.
    if (CalcReadCellValue(wTable, wRow, wColumn, &c) != 0)
        return -1;
    if (key.Kind() == kCalcValNumber) {
        // For a numeric key an empty cell counts as 0, while a text cell counts as less. A heading
        // above a column of numbers therefore does not stop the search.
        if (c.Kind() == kCalcValEmpty)
            c = CalcMakeNumber(0);
        if (c.Kind() != kCalcValNumber)
            return -1;
        const double d = c.d - key.d;
        return d < 0 ? -1 : (d > 0 ? 1 : 0);
    }
    if (c.Kind() != kCalcValText)
        return -1;
    // Both sides are raised to capitals, so the comparison ignores case; the order is that of the
    // character codes.
    const std::u16string a = FnUpper(CalcValueText(c));
    const std::u16string b = FnUpper(CalcValueText(key));
    return a < b ? -1 : (a > b ? 1 : 0);
}

// The position (0-based index along the walk) the lookup of number 19 (fExact: 75) finds; -1 for
// none.
int FnLookupWalk(const CALCREF& r, bool fHorizontal, const CALCVALUE& key, bool fMarker, bool fExact)
{
    const int n = fHorizontal ? r.wColumn2 - r.wColumn1 + 1 : r.wRow2 - r.wRow1 + 1;
    for (int i = 0; i < n; ++i) {
        const WORD wRow = fHorizontal ? r.wRow1 : WORD(r.wRow1 + i);
        const WORD wColumn = fHorizontal ? WORD(r.wColumn1 + i) : r.wColumn1;
        const int c = FnLookupCompare(r.wTable, wRow, wColumn, key);
        if (c == 0)
            return i;
        // The inexact search relies on ascending values and stops at the first greater one. In 10,
        // 20, 30 the key 25 stops at index 2 and answers 1, or 2 when the key is marked. A key of
        // 5 answers -1, or 0 when marked.
        if (c > 0 && !fExact) {
            if (fMarker)
                return i;
            return i == 0 ? -1 : i - 1;
        }
    }
    if (fExact)
        return -1;
    // No cell was greater: an unmarked key takes the last position, so 40 in 10, 20, 30 gives
    // index 2, while a marked one finds nothing.
    return fMarker ? -1 : n - 1;
}

WORD FnLookup(ARGS& a, bool fExact, CALCVALUE* pOut)
{
    if (a.size() != 2 && a.size() != 3)
        return kCalcErrOperandKind;
    CALCVALUE range, key;
    int nOffset = 0;
    bool fLastColumn = false;
    // Three arguments are range, key and offset. With two, the range may stand first or second and
    // the result comes from its last column or row.
    if (a.size() == 3) {
        range = a[0];
        key = a[1];
        const WORD w = FnInt(a, 2, &nOffset);
        if (w != 0)
            return w;
    } else {
        fLastColumn = true;
        if (a[0].Kind() == kCalcValRange) {
            range = a[0];
            key = a[1];
        } else {
            range = a[1];
            key = a[0];
        }
    }
    if (range.Kind() != kCalcValRange && range.Kind() != kCalcValCell)
        return kCalcErrNeedRange;
    // The mark is read from the argument itself, before the key is resolved into a separate value.
    const bool fMarker = (key.bKind & kCalcValMarked) != 0;
    CALCVALUE k;
    WORD w = CalcResolveValue(key, &k);
    if (w != 0)
        return w;
    // An empty key searches for 0, matching how empty cells compare with a number.
    if (k.Kind() == kCalcValEmpty)
        k = CalcMakeNumber(0);
    if (k.Kind() != kCalcValNumber && k.Kind() != kCalcValText)
        return kCalcErrOperandKind;
    const CALCREF& r = range.ref;
    // A range wider than it is tall is searched along its first row; a square or taller one down
    // its first column.
    const bool fHorizontal = (r.wColumn2 - r.wColumn1) > (r.wRow2 - r.wRow1);
    const int i = FnLookupWalk(r, fHorizontal, k, fMarker, fExact);
    if (i < 0) {
        *pOut = CALCVALUE{};
        return 0;
    }
    // Kept as long so that a negative offset shows as a negative position and is refused below
    // instead of wrapping round in a WORD.
    long nRow = fHorizontal ? r.wRow1 : r.wRow1 + i;
    long nColumn = fHorizontal ? r.wColumn1 + i : r.wColumn1;
    if (fLastColumn) {
        if (fHorizontal)
            nRow = r.wRow2;
        else
            nColumn = r.wColumn2;
    } else if (fHorizontal) {
        // The offset counts from the searched row or column and may lead out of the range: the
        // limits tested below are those of a table. In A1:C5 a match in row 3 with offset 2 reads
        // C3.
        nRow += nOffset;
    } else {
        nColumn += nOffset;
    }
    if (nRow < 0 || nRow > kCalcLastRow || nColumn < 0 || nColumn > kCalcLastColumn)
        return kCalcErrOutside;
    return CalcReadCellValue(r.wTable, WORD(nRow), WORD(nColumn), pOut);
}

// The two-way lookups: exact (76) or with the matching of 19 (77).
WORD FnLookup2(ARGS& a, bool fExact, CALCVALUE* pOut)
{
    if (a.size() != 3)
        return kCalcErrOperandKind;
    if (a[0].Kind() != kCalcValRange && a[0].Kind() != kCalcValCell)
        return kCalcErrNeedRange;
    const CALCREF r = a[0].ref;
    // The second argument is looked for along the first row and gives the column; the third down
    // the first column and gives the row.
    CALCVALUE kc, kr;
    WORD w = CalcResolveValue(a[1], &kc);
    if (w == 0)
        w = CalcResolveValue(a[2], &kr);
    if (w != 0)
        return w;
    const bool fMarkC = (a[1].bKind & kCalcValMarked) != 0;
    const bool fMarkR = (a[2].bKind & kCalcValMarked) != 0;
    // Both strips begin at the corner cell of the range, so the positions found can be added
    // straight to its first row and column.
    const CALCREF column{r.wTable, r.wRow1, r.wColumn1, r.wRow2, r.wColumn1};
    const CALCREF row{r.wTable, r.wRow1, r.wColumn1, r.wRow1, r.wColumn2};
    const int iRow = FnLookupWalk(column, false, kr, fMarkR, fExact);
    const int iColumn = FnLookupWalk(row, true, kc, fMarkC, fExact);
    if (iRow < 0 || iColumn < 0) {
        *pOut = CALCVALUE{};
        return 0;
    }
    const WORD wRow = WORD(r.wRow1 + iRow);
    const WORD wColumn = WORD(r.wColumn1 + iColumn);
    if (wRow > r.wRow2 || wColumn > r.wColumn2) {
        *pOut = CALCVALUE{};
        return 0;
    }
    // The answer is a reference to the crossing cell, not its value, so its content is not read
    // here.
    pOut->bKind = kCalcValCell;
    pOut->ref = CALCREF{r.wTable, wRow, wColumn, wRow, wColumn};
    return 0;
}

// Column and row counted from 1 in the current table; 0 is error 18.
WORD FnCellOfTable(int nColumn, int nRow, WORD* pwRow, WORD* pwColumn)
{
    // Zero and negative positions are refused, so there is no counting from the end as in function
    // 20.
    if (nColumn <= 0 || nRow <= 0 || nColumn - 1 > kCalcLastColumn || nRow - 1 > 32765)
        return kCalcErrOutside;
    *pwRow = WORD(nRow - 1);
    *pwColumn = WORD(nColumn - 1);
    return 0;
}

// The error result a cell holds: 0 none.
WORD FnCellError(const CALCVALUE& v, WORD* pwCode)
{
    // A range or a plain value is refused: the error is looked up in the record of one cell.
    if (v.Kind() != kCalcValCell)
        return kCalcErrNoSolution;
    *pwCode = 0;
    const WORD awKey[4] = {g_calcCell.wDoc, v.ref.wTable, v.ref.wRow1, v.ref.wColumn1};
    std::vector<BYTE> rec(kCalcWorkSize);
    // A cell without a record holds no error.
    if (CalcReadRecord(awKey, rec.data()) == 0)
        return 0;
    const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubError);
    // The code is stored low byte first and is read only if the entry holds at least two bytes.
    // Without such an entry the record's error flag alone gives 0xFFFF, so callers still see a
    // code other than 0.
    if (p != nullptr && KeyGetWord(p + 1) >= 2)
        *pwCode = WORD(p[kCalcSubHead] | (p[kCalcSubHead + 1] << 8));
    else if ((CalcRecFlags(rec.data()) & kCalcHasError) != 0)
        *pwCode = 0xFFFF;
    return 0;
}

// ---- Group 1 ----

WORD FnGroup1(BYTE n, ARGS& a, CALCVALUE* pOut)
{
    double x = 0;
    WORD w = 0;
    switch (n) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 18:
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnNum(a, 0, &x)) != 0)
            return w;
        switch (n) {
        case 1: return FnResult(-x, pOut);
        case 2: return FnResult(std::fabs(x), pOut);
        case 3: return FnResult(std::trunc(x), pOut);
        case 4: return FnResult(x < 0 ? -1 : (x > 0 ? 1 : 0), pOut);
        case 5: return FnResult(x == 0 ? 1 : 0, pOut);
        default: {
            // The factorial of the whole part, so 5.9 gives 120. 170! is the largest that a double
            // can hold, hence the limit at 171.
            const double k = std::trunc(x);
            if (k < 0)
                return kCalcErrFactorial;
            if (k >= 171)
                return kCalcErrTooLarge;
            double r = 1;
            for (int i = 2; i <= int(k); ++i)
                r *= i;
            return FnResult(r, pOut);
        }
        }
    case 6:
    case 7:
        if ((w = FnCount(a, 0, 0)) != 0)
            return w;
        return FnResult(n == 6 ? 1 : 0, pOut);
    case 14:
        if ((w = FnCount(a, 0, 0)) != 0)
            return w;
        *pOut = CALCVALUE{};
        return 0;
    case 19:
    case 20:
        if ((w = FnCount(a, 0, 0)) != 0)
            return w;
        // Rows and columns are kept from 0 and shown from 1.
        return FnResult(double(n == 19 ? g_calcCell.wRow : g_calcCell.wColumn) + 1, pOut);
    case 15: {
        std::vector<CALCVALUE> vals;
        if ((w = CalcListValues(a, &vals)) != 0)
            return w;
        // Answers 1 when the list yields no value at all.
        return FnResult(vals.empty() ? 1 : 0, pOut);
    }
    case 11: {
        std::vector<CALCVALUE> vals;
        if ((w = CalcListValues(a, &vals)) != 0)
            return w;
        // Counts the values the list yields, whatever their kind, unlike the numeric functions
        // below.
        return FnResult(double(vals.size()), pOut);
    }
    case 16:
    case 17:
        if ((w = FnCount(a, 0, 1)) != 0 || (a.size() == 1 && (w = FnNum(a, 0, &x)) != 0))
            return w;
        return FnTextResult(FnMomentText(CalcNowSerial(), FnNowFormat(n == 16)), pOut);
    default: break;
    }
    // The numeric list functions.
    std::vector<double> v;
    // The numbers handled above have returned. The rest work on the numbers of the list, so an
    // argument error comes before the error for an unknown function number.
    if ((w = FnNumbers(a, &v)) != 0)
        return w;
    switch (n) {
    case 8: {
        // Starts as false for an empty list; otherwise it stays true while no number is 0.
        bool f = !v.empty();
        for (double d : v)
            f = f && d != 0;
        return FnResult(f ? 1 : 0, pOut);
    }
    case 9: {
        bool f = false;
        for (double d : v)
            f = f || d != 0;
        return FnResult(f ? 1 : 0, pOut);
    }
    case 10: {
        // The mean of no numbers is 0, whereas the smallest and largest below answer an empty
        // value.
        if (v.empty())
            return FnResult(0, pOut);
        double s = 0;
        for (double d : v)
            s += d;
        return FnResult(s / double(v.size()), pOut);
    }
    case 12:
    case 13: {
        if (v.empty()) {
            *pOut = CALCVALUE{};
            return 0;
        }
        double r = v[0];
        for (double d : v)
            r = n == 12 ? std::min(r, d) : std::max(r, d);
        return FnResult(r, pOut);
    }
    default: return kCalcErrSyntax;
    }
}

// ---- Group 2 ----

WORD FnAnnuity(BYTE n, ARGS& a, CALCVALUE* pOut)
{
    if (a.size() != 4 && a.size() != 5)
        return kCalcErrOperandKind;
    double d[5] = {};
    for (size_t i = 0; i < a.size(); ++i) {
        // Arguments are resolved here and not through FnNum: an empty one is accepted, and any
        // kind other than a number gets the error that a number is needed.
        CALCVALUE r;
        WORD w = CalcResolveValue(a[i], &r);
        if (w != 0)
            return w;
        if (r.Kind() != kCalcValNumber && r.Kind() != kCalcValEmpty)
            return kCalcErrNeedNumber;
        d[i] = r.d;
    }
    // -1 tells the solvers that no type was given, which makes them answer a positive result. Any
    // fifth argument other than 0 means payments at the start.
    const int nType = a.size() == 5 ? (d[4] != 0 ? 1 : 0) : -1;
    double r = 0;
    WORD w = 0;
    // The arguments go on in the order written, but that order differs: pv, payment, fv for 14;
    // payment, periods, fv for 15; pv, periods, fv for 16; pv, payment, periods for 17, each after
    // the rate.
    switch (n) {
    case 14: w = CalcPeriods(d[0], d[1], d[2], d[3], nType, &r); break;
    case 15: w = CalcPresentValue(d[0], d[1], d[2], d[3], nType, &r); break;
    case 16: w = CalcPayment(d[0], d[1], d[2], d[3], nType, &r); break;
    default: w = CalcFutureValue(d[0], d[1], d[2], d[3], nType, &r); break;
    }
    return w != 0 ? w : FnResult(r, pOut);
}

WORD FnGroup2Math(BYTE n, ARGS& a, CALCVALUE* pOut)
{
    double x = 0, y = 0;
    WORD w = 0;
    switch (n) {
    case 1:
        if ((w = FnCount(a, 2, 2)) != 0 || (w = FnNum(a, 0, &x)) != 0 || (w = FnNum(a, 1, &y)) != 0)
            return w;
        // Refuses what has no real result: 0 to a power of 0 or less, and a negative base with a
        // fractional power. -2 to the power 3 passes and gives -8.
        if ((x == 0 && y <= 0) || (x < 0 && y != std::trunc(y)))
            return kCalcErrFactorial;
        return FnResult(std::pow(x, y), pOut);
    case 2:
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnNum(a, 0, &x)) != 0)
            return w;
        if (x <= 0)
            return kCalcErrFactorial;
        return FnResult(std::log(x), pOut);
    case 3:
        if ((w = FnCount(a, 1, 2)) != 0 || (w = FnNum(a, 0, &x)) != 0)
            return w;
        if (a.size() == 2 && (w = FnNum(a, 1, &y)) != 0)
            return w;
        if (x <= 0 || (a.size() == 2 && y <= 0))
            return kCalcErrFactorial;
        // One argument means base 10. With two, 8 and 2 give log 8 / log 2 = 3. Base 1 is refused
        // because its logarithm, the divisor, is 0.
        if (a.size() == 1)
            return FnResult(std::log10(x), pOut);
        if (y == 1)
            return kCalcErrDivZero;
        return FnResult(std::log(x) / std::log(y), pOut);
    case 4:
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnNum(a, 0, &x)) != 0)
            return w;
        if (x < 0)
            return kCalcErrDomain;
        return FnResult(std::sqrt(x), pOut);
    case 5:
        if ((w = FnCount(a, 0, 0)) != 0)
            return w;
        return FnResult(kFnPi, pOut);
    case 6:
    case 7:
    case 8:
    case 9:
    case 11:
    case 12:
    case 13:
    case 41:
    case 63:
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnNum(a, 0, &x)) != 0)
            return w;
        switch (n) {
        case 6: return FnResult(std::exp(x), pOut);
        // The double nearest pi is not pi itself, so sin would leave a tiny remainder. The exact
        // constant is answered with a clean 0; values beside it are computed as usual.
        case 7: return FnResult(std::fabs(x) == kFnPi ? 0 : std::sin(x), pOut);
        case 8: return FnResult(std::fabs(x) == kFnPi / 2 ? 0 : std::cos(x), pOut);
        case 9:
            // Here the tangent has no finite value, though std::tan would answer a very large
            // number for the rounded constant.
            if (std::fabs(x) == kFnPi / 2)
                return kCalcErrDomain;
            return FnResult(std::fabs(x) == kFnPi ? 0 : std::tan(x), pOut);
        case 11:
        case 12:
            if (std::fabs(x) > 1)
                return kCalcErrFactorial;
            return FnResult(n == 11 ? std::asin(x) : std::acos(x), pOut);
        case 13: return FnResult(std::atan(x), pOut);
        case 41: return FnResult(x / 180 * kFnPi, pOut);
        default: return FnResult(x * 180 / kFnPi, pOut);
        }
    case 10:
        if ((w = FnCount(a, 2, 2)) != 0 || (w = FnNum(a, 0, &x)) != 0 || (w = FnNum(a, 1, &y)) != 0)
            return w;
        if (y == 0)
            return kCalcErrDivZero;
        // The remainder takes the sign of the first number: -7 and 3 give -1.
        return FnResult(std::fmod(x, y), pOut);
    case 74:
        if ((w = FnCount(a, 2, 2)) != 0 || (w = FnNum(a, 0, &x)) != 0 || (w = FnNum(a, 1, &y)) != 0)
            return w;
        if (x == 0 && y == 0)
            return kCalcErrFactorial;
        if (x == 0)
            return FnResult(y < 0 ? -kFnPi / 2 : kFnPi / 2, pOut);
        // The arguments are x, then y, the reverse of what atan2 takes. 1 and 1 give a quarter of
        // pi.
        return FnResult(std::atan2(y, x), pOut);
    default: return kCalcErrSyntax;
    }
}

WORD FnGroup2Text(BYTE n, ARGS& a, CALCVALUE* pOut)
{
    std::u16string s, t;
    int i = 0, k = 0;
    double x = 0;
    WORD w = 0;
    switch (n) {
    case 23:
        if (a.empty())
            return kCalcErrOperandKind;
        for (size_t j = 0; j < a.size(); ++j) {
            std::u16string piece;
            // An argument that cannot be read as text ends the joining with its error.
            if ((w = FnText(a, j, &piece)) != 0)
                return w;
            s += piece;
        }
        return FnTextResult(s, pOut);
    case 24:
        if ((w = FnCount(a, 3, 3)) != 0 || (w = FnText(a, 0, &s)) != 0 || (w = FnInt(a, 1, &i)) != 0 ||
            (w = FnInt(a, 2, &k)) != 0)
            return w;
        if ((w = FnMid(s, i, k, &t)) != 0)
            return w;
        return FnTextResult(t, pOut);
    case 25:
    case 52:
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnText(a, 0, &s)) != 0)
            return w;
        if (n == 25)
            return FnResult(double(s.size()), pOut);
        // The code of the first character, 0 for an empty text; the space code 128 is reported as
        // 32.
        return FnResult(s.empty() ? 0 : double(s[0] == 128 ? 32 : s[0]), pOut);
    case 26: {
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnText(a, 0, &s)) != 0)
            return w;
        CELLSTREAM st{};
        // The stream reads the characters of s in place, so s must stay unchanged until the number
        // is recognised.
        CalcStreamInit(&st, kCsMemoryWide, reinterpret_cast<BYTE*>(s.data()), DWORD(s.size() * 2));
        BYTE out[400] = {};
        // The recogniser may change the global status. It is put back, so a text that is no number
        // shows just in the error this function answers.
        const WORD wSaved = g_wCalcStatus;
        BYTE* pEnd = CalcRecognizeNumber(&st, g_calcFormat.wFormat, g_calcFormat.bCurrency, out, out + sizeof out,
                                         g_calcSep.wCurDecimal, g_calcSep.wCurThousands, FALSE);
        g_wCalcStatus = wSaved;
        if (pEnd == nullptr)
            return kCalcErrNeedNumber;
        // A result beginning with 35 is answered as 0 without reading further. In the other
        // results the double starts at the second byte, which need not be aligned, hence the copy.
        if (out[0] == 35)
            return FnResult(0, pOut);
        std::memcpy(&x, out + 1, sizeof x);
        return FnResult(x, pOut);
    }
    case 27:
        if ((w = FnCount(a, 1, 2)) != 0 || (w = FnNum(a, 0, &x)) != 0)
            return w;
        if (a.size() == 2 && (w = FnInt(a, 1, &i)) != 0)
            return w;
        // -1 is allowed as a number of decimals: the value is then rounded to a whole number and
        // -1 itself goes on to CalcNumberText. With one argument the count is 0.
        if (i < -1 || i > 15)
            return kCalcErrInternal;
        return FnTextResult(CalcNumberText(CalcRoundValue(x, i < 0 ? 0 : i), i), pOut);
    case 40: {
        std::u16string r;
        if ((w = FnCount(a, 4, 4)) != 0 || (w = FnText(a, 0, &s)) != 0 || (w = FnInt(a, 1, &i)) != 0 ||
            (w = FnInt(a, 2, &k)) != 0 || (w = FnText(a, 3, &r)) != 0)
            return w;
        if (i == 0)
            return kCalcErrFactorial;
        const int nLen = int(s.size());
        // abcdef with start 2, count 3 and X gives b = 1 and e = 4, so aXef. A start beyond the
        // text appends, and a count of 0 or less inserts without removing anything.
        int b = i > 0 ? i - 1 : nLen + i;
        b = std::clamp(b, 0, nLen);
        const int e = std::clamp(b + std::max(k, 0), b, nLen);
        return FnTextResult(s.substr(0, size_t(b)) + r + s.substr(size_t(e)), pOut);
    }
    case 45:
        if ((w = FnCount(a, 2, 2)) != 0 || (w = FnText(a, 0, &s)) != 0 || (w = FnText(a, 1, &t)) != 0)
            return w;
        return FnResult(CalcMatchFind(s, t), pOut);
    case 46:
    case 47: {
        if ((w = FnCount(a, 2, 2)) != 0 || (w = FnText(a, 0, &s)) != 0 || (w = FnInt(a, 1, &i)) != 0)
            return w;
        const int nLen = int(s.size());
        // A negative count keeps all but that many: for abcdef and -2 four stay, abcd from the
        // left or cdef from the right. Clamping lets a count beyond the length keep the whole
        // text.
        const int nKeep = std::clamp(i >= 0 ? i : nLen + i, 0, nLen);
        return FnTextResult(n == 46 ? s.substr(0, size_t(nKeep)) : s.substr(size_t(nLen - nKeep)), pOut);
    }
    case 48:
    case 49:
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnText(a, 0, &s)) != 0)
            return w;
        return FnTextResult(n == 48 ? FnUpper(s) : FnLower(s), pOut);
    case 50: {
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnText(a, 0, &s)) != 0)
            return w;
        for (size_t j = 0; j < s.size(); ++j) {
            // The first character is raised. A later one is lowered if EngCharCallback gives none
            // of the bits 0x203c for the character before it, and otherwise stays as written.
            if (j == 0) {
                s[j] = char16_t(CsToUpper(WCHAR16(s[j])));
            } else if ((EngCharCallback(WCHAR16(s[j - 1])) & 0x203c) == 0) {
                s[j] = char16_t(CsToLower(WCHAR16(s[j])));
            }
        }
        return FnTextResult(s, pOut);
    }
    case 51: {
        if ((w = FnCount(a, 1, 2)) != 0)
            return w;
        int nSet = 0, nChar = 0;
        // One argument is a character of set 0; two are the set and the character.
        if (a.size() == 2) {
            if ((w = FnInt(a, 0, &nSet)) != 0 || (w = FnInt(a, 1, &nChar)) != 0)
                return w;
        } else if ((w = FnInt(a, 0, &nChar)) != 0) {
            return w;
        }
        if (nSet < 0 || nSet > 255 || nChar < 0 || nChar > 255)
            return kCalcErrNoSolution;
        // The set goes into the high byte: set 1 with character 5 gives 261.
        WCHAR16 ch = WCHAR16(nSet * 256 + nChar);
        if (nSet == 0 && (nChar < 32 || nChar > 127)) {
            // Windows characters outside ASCII go through Unicode to the document's sets.
            static constexpr char16_t k1252[32] = {0x20AC, 0, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
                                                  0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0, 0x017D, 0,
                                                  0, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
                                                  0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0, 0x017E, 0x0178};
            // Codes below 32 have no character and end as an error, as do the 0 entries of the
            // table. 128 to 159 are looked up, and from 160 on the code equals its Unicode value.
            char32_t u = nChar < 32 ? 0 : (nChar < 160 ? k1252[nChar - 128] : char32_t(nChar));
            ch = u == 0 ? 0 : CsFromUnicode(u);
        }
        if (ch == 0)
            return kCalcErrNoSolution;
        return FnTextResult(std::u16string(1, char16_t(ch)), pOut);
    }
    case 53: {
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnText(a, 0, &s)) != 0)
            return w;
        for (char16_t ch : s) {
            // A run of spaces leaves a single 128, and leading spaces leave nothing because t is
            // still empty. At most one trailing space can remain, which is taken off after the
            // loop.
            if (FnIsSpace(ch)) {
                if (!t.empty() && t.back() != 128)
                    t.push_back(128);
            } else {
                t.push_back(ch);
            }
        }
        if (!t.empty() && t.back() == 128)
            t.pop_back();
        return FnTextResult(t, pOut);
    }
    case 54:
        if ((w = FnCount(a, 2, 2)) != 0 || (w = FnText(a, 0, &s)) != 0 || (w = FnInt(a, 1, &i)) != 0)
            return w;
        // The length is tested before each copy, so the result holds whole copies and at most
        // 65535 characters. A count of 0 or less gives an empty text.
        for (int j = 0; j < i && t.size() + s.size() <= 0xFFFF; ++j)
            t += s;
        return FnTextResult(t, pOut);
    default: return kCalcErrSyntax;
    }
}

WORD FnGroup2(BYTE n, ARGS& a, CALCVALUE* pOut)
{
    double x = 0, y = 0, z = 0, u = 0;
    int i = 0, k = 0;
    WORD w = 0;
    std::u16string s;
    switch (n) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 8:
    case 9:
    case 10:
    case 11:
    case 12:
    case 13:
    case 41:
    case 63:
    case 74: return FnGroup2Math(n, a, pOut);
    case 14:
    case 15:
    case 16:
    case 17: return FnAnnuity(n, a, pOut);
    case 23:
    case 24:
    case 25:
    case 26:
    case 27:
    case 40:
    case 45:
    case 46:
    case 47:
    case 48:
    case 49:
    case 50:
    case 51:
    case 52:
    case 53:
    case 54: return FnGroup2Text(n, a, pOut);
    case 18: {
        if (a.size() < 2)
            return kCalcErrOperandKind;
        double dRate = 0;
        // The last argument is the rate; those before it are the flows.
        if ((w = CalcValueAsNumber(a.back(), &dRate)) != 0)
            return w == kCalcErrNeedNumber ? w : w;
        std::vector<double> v;
        if ((w = FnNumbers(a, &v, 0, a.size() - 1)) != 0)
            return w;
        // The first flow is already discounted by one period: 110 and 121 at 0.1 give 110 / 1.1 +
        // 121 / 1.21 = 200. A rate of -1 makes f 0 and is refused before dividing.
        double f = 1, sum = 0;
        for (double d : v) {
            f *= 1 + dRate;
            if (f == 0)
                return kCalcErrDivZero;
            sum += d / f;
        }
        return FnResult(sum, pOut);
    }
    case 19: return FnLookup(a, false, pOut);
    case 75: return FnLookup(a, true, pOut);
    case 76: return FnLookup2(a, true, pOut);
    case 77: return FnLookup2(a, false, pOut);
    case 20: {
        if ((w = FnCount(a, 3, 3)) != 0)
            return w;
        if (a[0].Kind() != kCalcValRange && a[0].Kind() != kCalcValCell)
            return kCalcErrNeedRange;
        if ((w = FnInt(a, 1, &i)) != 0 || (w = FnInt(a, 2, &k)) != 0)
            return w;
        const CALCREF& r = a[0].ref;
        const long nColumns = long(r.wColumn2) - r.wColumn1 + 1;
        const long nRows = long(r.wRow2) - r.wRow1 + 1;
        // Column, then row, from 1 or from the end when negative: in a range of 3 columns, 1 gives
        // offset 0 and -1 gives offset 2. Position 0 and anything outside the range are errors.
        const long c = i > 0 ? i - 1 : nColumns + i;
        const long rr = k > 0 ? k - 1 : nRows + k;
        if (i == 0 || k == 0 || c < 0 || c >= nColumns || rr < 0 || rr >= nRows)
            return kCalcErrEmptyText;
        pOut->bKind = kCalcValCell;
        const WORD wRow = WORD(r.wRow1 + rr), wColumn = WORD(r.wColumn1 + c);
        pOut->ref = CALCREF{r.wTable, wRow, wColumn, wRow, wColumn};
        return 0;
    }
    case 21:
        if ((w = FnCount(a, 2, 2)) != 0 || (w = FnNum(a, 0, &x)) != 0 || (w = FnInt(a, 1, &i)) != 0)
            return w;
        // The decimals accepted run from -308 to 15.
        if (i >= 16)
            return kCalcErrInternal;
        if (i < -308)
            return kCalcErrTooLarge;
        return FnResult(CalcRoundValue(x, i), pOut);
    case 22: return FnVariance(a, true, true, pOut);
    case 34: return FnVariance(a, true, false, pOut);
    case 72: return FnVariance(a, false, false, pOut);
    case 73: return FnVariance(a, false, true, pOut);
    case 28: {
        // No arguments mean today; the date is built from the parts of the clock, without the time
        // of day.
        if (a.size() == 0) {
            CALCDATETIME dt;
            CalcNow(&dt);
            if ((w = CalcDateFromParts(DWORD(dt.nMonth), DWORD(dt.nDay), DWORD(dt.nYear), &x)) != 0)
                return w;
            return FnResult(x, pOut);
        }
        if (a.size() != 2 && a.size() != 3)
            return kCalcErrOperandKind;
        double ad[3] = {};
        for (size_t j = 0; j < a.size(); ++j)
            if ((w = FnNum(a, j, &ad[j])) != 0)
                return w;
        double m = 0, d = 0, yr = 0;
        // Three parts are put in order by the date setting. Two are a month and a day of the
        // current year, swapped when neither bit of 6 is set in that setting.
        if (a.size() == 3) {
            CalcOrderDateArgs(g_bCalcDateOrder, ad, &m, &d, &yr);
        } else {
            CALCDATETIME dt;
            CalcNow(&dt);
            m = ad[0];
            d = ad[1];
            yr = dt.nYear;
            if ((g_bCalcDateOrder & 6) == 0)
                std::swap(m, d);
        }
        // Each part as an unsigned 16-bit value; a part far out of range is invalid as any part.
        auto part = [](double v) {
            // -1 fits the range and becomes 65535, while 70000 does not and becomes 1000.
            const double t = std::trunc(v);
            return (t >= -32768 && t <= 65535) ? DWORD(uint16_t(long(t) & 0xFFFF)) : DWORD(1000);
        };
        if ((w = CalcDateFromParts(part(m), part(d), part(yr), &x)) != 0)
            return w;
        return FnResult(x, pOut);
    }
    case 29:
    case 30:
    case 31:
    case 64:
    case 65:
    case 66: {
        if ((w = FnCount(a, 0, 1)) != 0)
            return w;
        // The current moment is the default; an argument overwrites it.
        x = CalcNowSerial();
        if (a.size() == 1 && (w = FnNum(a, 0, &x)) != 0)
            return w;
        CALCDATETIME dt;
        CalcSerialToTime(x, &dt);
        CalcSerialToDate(x, &dt);
        switch (n) {
        case 29: return FnResult(dt.nMonth, pOut);
        case 30: return FnResult(dt.nDay, pOut);
        case 31: return FnResult(dt.nYear, pOut);
        case 64: return FnResult(dt.nHour, pOut);
        case 65: return FnResult(dt.nMinute, pOut);
        default: return FnResult(dt.nSecond, pOut);
        }
    }
    case 32:
    case 68:
        if ((w = FnCount(a, 0, 1)) != 0)
            return w;
        x = CalcNowSerial();
        if (a.size() == 1 && (w = FnNum(a, 0, &x)) != 0)
            return w;
        if (n == 68) {
            const std::u16string cell = FnCellFormat();
            // The cell's format is used if it shows a time; otherwise the plain time picture
            // stands in.
            return FnTextResult(FnMomentText(x, FnHasTimeField(cell) ? cell : kFnTimeFormat), pOut);
        }
        return FnTextResult(FnMomentText(x, FnCellFormat().empty() ? std::u16string(TblDefaultDateFormat()) : FnCellFormat()),
                            pOut);
    case 33:
    case 69: {
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnText(a, 0, &s)) != 0)
            return w;
        // The parsers get a copy ending in 0, with the space code 128 turned into an ordinary
        // space.
        std::vector<WCHAR16> z16;
        for (char16_t ch : s)
            z16.push_back(ch == 128 ? 32 : WCHAR16(ch));
        z16.push_back(0);
        // Kept and put back around the parsing, as in function 26.
        const WORD wSaved = g_wCalcStatus;
        const int nOk = n == 33 ? CalcParseDateText(z16.data(), g_calcFormat.wFormat, &x)
                                : CalcParseTimeText(z16.data(), g_calcFormat.wFormat, &x);
        g_wCalcStatus = wSaved;
        if (nOk == 0)
            return n == 33 ? kCalcErrDate : kCalcErrTime;
        return FnResult(x, pOut);
    }
    case 35: {
        if ((w = FnCount(a, 0, 1)) != 0)
            return w;
        // Without an argument CalcRandom is given 1.
        x = 1;
        if (a.size() == 1 && (w = FnNum(a, 0, &x)) != 0)
            return w;
        return FnResult(CalcRandom(x), pOut);
    }
    case 36: {
        if ((w = FnCount(a, 1, 1)) != 0 || (w = FnNum(a, 0, &x)) != 0)
            return w;
        // A currency number outside the table falls back to the first entry.
        const TBLCURRENCY& c = g_tblCurrencies[g_calcFormat.bCurrency < kTblCurrencies ? g_calcFormat.bCurrency : 0];
        // The low four bits of the format byte hold the number of decimals, and bit 0x80 puts the
        // symbol before the number instead of after it.
        const int nDecimals = c.bFormat & 0x0F;
        const std::u16string num = CalcNumberText(CalcRoundValue(x, nDecimals), nDecimals);
        const std::u16string sym(c.astrTexts[1].begin(), c.astrTexts[1].end());
        return FnTextResult((c.bFormat & 0x80) != 0 ? sym + num : num + sym, pOut);
    }
    case 37:
        if ((w = FnCount(a, 0, 0)) != 0)
            return w;
        return FnResult(0, pOut);
    case 38:
    case 39: {
        std::vector<CALCVALUE> vals;
        if ((w = CalcListValues(a, &vals)) != 0)
            return w;
        // An empty list answers 0; otherwise one value of another kind is enough for 0.
        bool f = !vals.empty();
        for (const CALCVALUE& v : vals)
            f = f && v.Kind() == (n == 38 ? kCalcValNumber : kCalcValText);
        return FnResult(f ? 1 : 0, pOut);
    }
    case 42:
    case 55: {
        WORD wRow1 = 0, wColumn1 = 0, wRow2 = 0, wColumn2 = 0;
        // A single argument is an address as text: function 42 takes a cell and 55 a range, and
        // the other form is refused. Spaces coded 128 are made ordinary first so that the address
        // can be parsed.
        if (a.size() == 1) {
            if ((w = FnText(a, 0, &s)) != 0)
                return w;
            for (auto& ch : s)
                if (ch == 128)
                    ch = u' ';
            CALCADDR addr;
            if (!CalcParseAddress(s, &addr) || addr.fRange != (n == 55))
                return n == 42 ? kCalcErrOperandKind : kCalcErrNeedRange;
            if (addr.nRow1 < 0 || addr.nColumn1 < 0)
                return kCalcErrOutside;
            wRow1 = WORD(addr.nRow1);
            wColumn1 = WORD(addr.nColumn1);
            wRow2 = n == 55 ? WORD(addr.nRow2) : wRow1;
            wColumn2 = n == 55 ? WORD(addr.nColumn2) : wColumn1;
        } else if ((n == 42 && a.size() == 2) || (n == 55 && a.size() == 4)) {
            int an[4] = {};
            for (size_t j = 0; j < a.size(); ++j)
                if ((w = FnInt(a, j, &an[j])) != 0)
                    return w;
            // Numbers come as column, then row, counted from 1: 2 and 3 mean cell B3, held as row
            // 2 and column 1.
            if ((w = FnCellOfTable(an[0], an[1], &wRow1, &wColumn1)) != 0)
                return w;
            wRow2 = wRow1;
            wColumn2 = wColumn1;
            if (n == 55 && (w = FnCellOfTable(an[2], an[3], &wRow2, &wColumn2)) != 0)
                return w;
        } else {
            return kCalcErrOperandKind;
        }
        pOut->bKind = n == 42 ? kCalcValCell : kCalcValRange;
        // The corners may be given in any order; the reference holds the smaller row and column
        // first, as the lookups expect. The table is that of the current cell.
        pOut->ref = CALCREF{g_calcCell.wTable, std::min(wRow1, wRow2), std::min(wColumn1, wColumn2),
                            std::max(wRow1, wRow2), std::max(wColumn1, wColumn2)};
        // A range of one cell is answered as a cell, so functions that ask for a cell accept it.
        if (pOut->ref.wRow1 == pOut->ref.wRow2 && pOut->ref.wColumn1 == pOut->ref.wColumn2)
            pOut->bKind = kCalcValCell;
        return 0;
    }
    case 43:
    case 70:
    case 71: {
        std::vector<double> v;
        if ((w = FnNumbers(a, &v)) != 0)
            return w;
        if (v.empty())
            return FnResult(0, pOut);
        // Works from left to right, starting from the first number: 10, 3, 2 give 5 by
        // subtraction, and 100, 5, 2 give 10 by division. A divisor of 0 is an error, but a first
        // number of 0 is not.
        double r = v[0];
        for (size_t j = 1; j < v.size(); ++j) {
            if (n == 43)
                r -= v[j];
            else if (n == 70)
                r *= v[j];
            else if (v[j] == 0)
                return kCalcErrDivZero;
            else
                r /= v[j];
        }
        return FnResult(r, pOut);
    }
    case 44: {
        if (a.size() < 2)
            return kCalcErrOperandKind;
        double dGuess = 0;
        CALCVALUE g;
        if ((w = CalcResolveValue(a.back(), &g)) != 0)
            return w;
        // The last argument is the guess and must resolve to a number; unlike in FnAnnuity an
        // empty one is refused. The flows are the numbers of the arguments before it.
        if (g.Kind() != kCalcValNumber)
            return kCalcErrNeedNumber;
        dGuess = g.d;
        std::vector<double> flows;
        if ((w = FnNumbers(a, &flows, 0, a.size() - 1)) != 0)
            return w;
        if ((w = CalcInternalRate(flows, dGuess, &x)) != 0)
            return w;
        return FnResult(x, pOut);
    }
    case 56:
    case 61:
    case 78: return kCalcErrSyntax;
    case 57:
    case 58:
    case 59: {
        const size_t nArgs = n == 58 ? 3 : 4;
        if ((w = FnCount(a, nArgs, nArgs)) != 0 || (w = FnNum(a, 0, &x)) != 0 || (w = FnNum(a, 1, &y)) != 0)
            return w;
        if (n == 57) {
            // Life and period are read as 16-bit integers here, whereas 58 and 59 use them with
            // their fractions.
            if ((w = FnInt(a, 2, &i)) != 0 || (w = FnInt(a, 3, &k)) != 0)
                return w;
            if ((w = CalcDecliningBalance(x, y, i, k, &z)) != 0)
                return w;
            return FnResult(z, pOut);
        }
        if ((w = FnNum(a, 2, &z)) != 0 || (n == 59 && (w = FnNum(a, 3, &u)) != 0))
            return w;
        if (n == 58) {
            if (z == 0)
                return kCalcErrDivZero;
            return FnResult((x - y) / z, pOut);
        }
        // The sum of the years 1 to z. Cost 1000, salvage 100, life 5 and period 1 give 900 * 5 /
        // 15 = 300, and period 5 gives 60.
        const double dDiv = z * (z + 1) / 2;
        if (dDiv == 0)
            return kCalcErrDivZero;
        return FnResult((x - y) * (z - u + 1) / dDiv, pOut);
    }
    case 60: {
        if (a.size() != 3 && a.size() != 4 && a.size() != 5)
            return kCalcErrOperandKind;
        double d[5] = {};
        for (size_t j = 0; j < a.size(); ++j)
            if ((w = FnNum(a, j, &d[j])) != 0)
                return w;
        if (a.size() == 3) {
            // The short form: future value, present value, periods.
            w = CalcRate(d[1], 0, d[2], d[0], -1, true, &x);
        } else {
            // Without a fifth argument the type is 0 here, not -1 as in FnAnnuity.
            w = CalcRate(d[0], d[1], d[2], d[3], a.size() == 5 ? (d[4] != 0 ? 1 : 0) : 0, false, &x);
        }
        return w != 0 ? w : FnResult(x, pOut);
    }
    case 67: {
        if ((w = FnCount(a, 0, 3)) != 0)
            return w;
        if (a.empty()) {
            x = CalcNowSerial();
            // The fraction of the serial is the time of day.
            return FnResult(x - std::floor(x), pOut);
        }
        double p[3] = {};
        for (size_t j = 0; j < a.size(); ++j)
            if ((w = FnNum(a, j, &p[j])) != 0)
                return w;
        if (p[0] > 24 || p[1] > 60 || p[2] > 60)
            return kCalcErrTime;
        // Hour 24 is taken as midnight at the start of the day, and a larger one was refused
        // above.
        if (p[0] == 24)
            p[0] = 0;
        // The result is a part of a day of 86400 seconds: 6, 0, 0 give 21600 / 86400 = 0.25.
        // Arguments left out count as 0.
        const double dSeconds = p[0] * 3600 + p[1] * 60 + p[2];
        return FnResult(dSeconds == 0 ? 0 : dSeconds / 86400, pOut);
    }
    case 79:
    case 80: {
        if ((w = FnCount(a, 1, 1)) != 0)
            return w;
        WORD wCode = 0;
        if ((w = FnCellError(a[0], &wCode)) != 0)
            return w;
        // Function 79 answers 1 for any error code, 80 leaves out kCalcErrCellError.
        return FnResult((wCode != 0 && (n == 79 || wCode != kCalcErrCellError)) ? 1 : 0, pOut);
    }
    case 81: {
        if (a.empty())
            return kCalcErrOperandKind;
        if ((w = FnInt(a, 0, &i)) != 0)
            return w;
        if (a.size() == 1) {
            *pOut = CALCVALUE{};
            return 0;
        }
        std::vector<CALCVALUE> vals;
        const ARGS rest(a.begin() + 1, a.end());
        if ((w = CalcListValues(rest, &vals)) != 0)
            return w;
        // The index counts from 1, or from the end when negative: with three values 1 gives the
        // first and -1 the third. It counts the values the arguments yield, so a range among them
        // can supply several.
        const long nIndex = i > 0 ? i - 1 : long(vals.size()) + i;
        if (i == 0 || nIndex < 0 || nIndex >= long(vals.size()))
            return kCalcErrNoSolution;
        *pOut = vals[size_t(nIndex)];
        return 0;
    }
    default: return kCalcErrSyntax;
    }
}

}  // namespace

WORD CalcRunFunction(BYTE bGroup, BYTE bNumber, std::vector<CALCVALUE>& args, CALCVALUE* pOut)
{
    *pOut = CALCVALUE{};
    // The result is reset before the arguments are read, so pOut must not point into args. Group 0
    // is the sum, which is 0 for a list without numbers; any group other than 0 and 1 runs as
    // group 2.
    if (bGroup == 0) {
        std::vector<double> v;
        const WORD w = FnNumbers(args, &v);
        if (w != 0)
            return w;
        double s = 0;
        for (double d : v)
            s += d;
        return FnResult(s, pOut);
    }
    if (bGroup == 1)
        return FnGroup1(bNumber, args, pOut);
    return FnGroup2(bNumber, args, pOut);
}

std::u16string CalcMomentText(double dSerial, const std::u16string& picture)
{
    // Gives code outside this unit the same text the date functions produce, with the same
    // fallback.
    return FnMomentText(dSerial, picture);
}

bool CalcPictureHasTime(const std::u16string& picture)
{
    // An hour, minute or second counts as time, whether written as a picture letter or as a ready
    // field item.
    return FnHasTimeField(picture);
}
