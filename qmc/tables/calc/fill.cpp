// fill.cpp: filling a table selection from its first cells (see fill.h).
#include "tables/calc/fill.h"

#include "commands/cellranges.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "tables/calc/calcrec.h"
#include "tables/calc/cellstream.h"
#include "tables/calc/datetext.h"
#include "tables/calc/datetime.h"
#include "tables/calc/refadjust.h"
#include "tables/numtype.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr WORD kFlFilledFlags = kCalcTextChanged | kCalcFormulaChanged;
constexpr double kFlSecondsPerDay = 86400.0;
// A copied formula's relative references are kept within these rows and columns.
constexpr WORD kFlClampRow = 0x7FFF;
constexpr WORD kFlClampColumn = 64;

struct FLCELL {
    WORD wRow, wColumn;
};

// What a cell's record holds, as the fill reads it.
struct FLCONTENT {
    int nKind = kCalcFillNothing;
    double d = 0;
    std::u16string text;
    int nNameClass = 0, nNameIndex = 0;   // a weekday or month name (kind 2)
};

// A text that is a weekday or month name alone is of kind 2.
FLCONTENT FlNamed(FLCONTENT c)
{
    if (c.nKind == kCalcFillTexts && TblReadDateName(c.text, &c.nNameClass, &c.nNameIndex))
        c.nKind = kCalcFillDateTexts;
    return c;
}

FLCONTENT FlRead(WORD wDoc, WORD wTable, const FLCELL& c, bool fDateColumn)
{
    FLCONTENT out;
    const WORD awKey[4] = {wDoc, wTable, c.wRow, c.wColumn};
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(awKey, rec.data()) == 0)
        return out;
    const WORD wFlags = CalcRecFlags(rec.data());
    if ((wFlags & kCalcHasFormula) != 0 && CalcFindSubEntry(rec.data(), kCalcSubFormula) != nullptr) {
        out.nKind = kCalcFillFormulas;
        return out;
    }
    if ((wFlags & (kCalcHasText | kCalcLongText)) != 0) {
        CELLSTREAM s{};
        if (CalcOpenSubEntry(rec.data(), kCalcSubText, &s) != 0) {
            for (WORD ch = CalcStreamTake(&s); ch != 0 && out.text.size() < 0xFFFF; ch = CalcStreamTake(&s))
                out.text.push_back(char16_t(ch == kCsSpace ? 32 : ch));
            (void)CalcStreamRelease(&s);
            out.nKind = kCalcFillTexts;
            return out;
        }
    }
    if (const BYTE* p = CalcFindSubEntry(rec.data(), kCalcSubValue); p != nullptr && KeyGetWord(p + 1) == sizeof(double)) {
        std::memcpy(&out.d, p + kCalcSubHead, sizeof out.d);
        if (!fDateColumn)
            out.nKind = kCalcFillNumbers;
        else
            out.nKind = (out.d >= 0 && out.d < 1) ? kCalcFillTimes : kCalcFillDates;
    }
    return out;
}

// A cell's content: its record's, or a text that is the cell's own in the document (a typed
// text keeps no copy in the record).
FLCONTENT FlContent(WORD wDoc, WORD wTable, const FLCELL& c, bool fDateColumn)
{
    FLCONTENT out = FlRead(wDoc, wTable, c, fDateColumn);
    if (out.nKind != kCalcFillNothing && !(out.nKind == kCalcFillTexts && out.text.empty()))
        return FlNamed(std::move(out));
    if (TblGotoCell(c.wRow, c.wColumn) != 0 || !TblInTable())
        return out;
    std::u16string t = TblReadCellText(0xFFFF);
    if (!t.empty()) {
        out.nKind = kCalcFillTexts;
        out.text = std::move(t);
    }
    return FlNamed(std::move(out));
}

// Writes a value or a text into a cell's record in place of its text, error, value and formula.
void FlWrite(WORD wDoc, WORD wTable, const FLCELL& c, const double* pd, const std::u16string* pText)
{
    const WORD awKey[4] = {wDoc, wTable, c.wRow, c.wColumn};
    std::vector<BYTE> rec(kCalcWorkSize);
    (void)CalcReadRecord(awKey, rec.data());
    CalcDeleteSubEntries(rec.data(), kCalcHasText | kCalcHasError | kCalcHasValue | kCalcHasFormula);
    CELLSTREAM s{};
    if (pd != nullptr) {
        double d = *pd;
        CalcStreamInit(&s, kCsMemoryBytes, reinterpret_cast<BYTE*>(&d), sizeof d);
        if (CalcPutSubEntry(rec.data(), kCalcSubValue, sizeof d, &s) != 0)
            return;
    } else if (pText != nullptr) {
        std::u16string t = *pText;
        for (char16_t& ch : t)
            if (ch == 32)
                ch = char16_t(kCsSpace);
        CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(t.data()), DWORD(t.size() * 2));
        if (CalcPutSubEntry(rec.data(), kCalcSubText, DWORD(t.size()), &s) != 0)
            return;
    }
    CalcRecSetFlags(rec.data(), WORD(CalcRecFlags(rec.data()) | kFlFilledFlags));
    (void)CalcWriteRecord(rec.data());
}

// A date moved by years, months and days: the month carries into the year and the day is cut
// to the length of the month reached; a step of days alone counts on through the months.
double FlAddDate(double dBase, int nYears, int nMonths, int nDays)
{
    if (nYears == 0 && nMonths == 0)
        return dBase + nDays;
    CALCDATETIME t{};
    CalcSerialToDate(dBase, &t);
    int nMonth0 = t.nMonth - 1 + nMonths;
    int nYear = t.nYear + nYears + (nMonth0 >= 0 ? nMonth0 / 12 : -((11 - nMonth0) / 12));
    nMonth0 = ((nMonth0 % 12) + 12) % 12;
    // The last day of the month reached: day 0 of the month after it.
    double dLast = 0;
    const int nNext = nMonth0 + 2;
    if (CalcDateFromParts(DWORD(nNext > 12 ? 1 : nNext), 0, DWORD(nNext > 12 ? nYear + 1 : nYear), &dLast) != 0)
        return dBase;
    CALCDATETIME last{};
    CalcSerialToDate(dLast, &last);
    double d = 0;
    const int nDay = std::min(t.nDay + nDays, last.nDay);
    if (CalcDateFromParts(DWORD(nMonth0 + 1), DWORD(std::max(nDay, 1)), DWORD(nYear), &d) != 0)
        return dBase;
    return d + (dBase - std::floor(dBase));
}

// The step between two dates: the differences of year, month and day; within one month the
// days between them (which then count on through the months).
struct FLDATESTEP {
    int nYears = 0, nMonths = 0, nDays = 0;
};
FLDATESTEP FlDateStep(double dFrom, double dTo)
{
    CALCDATETIME a{}, b{};
    CalcSerialToDate(dFrom, &a);
    CalcSerialToDate(dTo, &b);
    FLDATESTEP s;
    if (a.nYear == b.nYear && a.nMonth == b.nMonth) {
        s.nDays = int(std::floor(dTo) - std::floor(dFrom));
    } else {
        s.nYears = b.nYear - a.nYear;
        s.nMonths = b.nMonth - a.nMonth;
        s.nDays = b.nDay - a.nDay;
    }
    return s;
}

}  // namespace

int CalcFillSelection(WORD wFirstRow, WORD wFirstColumn, WORD wLastRow, WORD wLastColumn)
{
    const WORD wTable = TblCurrentTableNumber();
    if (!TblInTable() || wTable == 0 || wLastRow < wFirstRow || wLastColumn < wFirstColumn)
        return kCalcFillNothing;
    const WORD wDoc = g_eng.doc.bDocNumber;
    const BYTE hBack = EngMarkSave();
    // The cells the insertion point reaches, in key order, and whether the first one's column
    // holds dates.
    std::vector<FLCELL> cells;
    bool fDates = false;
    for (WORD r = wFirstRow; r <= wLastRow; ++r) {
        for (WORD c = wFirstColumn; c <= wLastColumn; ++c) {
            if (TblGotoCell(r, c) != 0 || !TblInTable() || TblCurrentRow() != r || TblCurrentColumn() != c)
                continue;
            if (cells.empty())
                fDates = TblCellDateFormat() != nullptr;
            cells.push_back({r, c});
        }
    }
    if (cells.empty()) {
        EngMarkReturn(hBack);
        return kCalcFillNothing;
    }
    const FLCONTENT first = FlContent(wDoc, wTable, cells[0], fDates);
    const int nKind = first.nKind;
    if (nKind == kCalcFillNothing) {
        EngMarkReturn(hBack);
        return kCalcFillNothing;
    }
    // The pattern: the run of following cells of the same kind.
    std::vector<FLCONTENT> run{first};
    for (size_t i = 1; i < cells.size(); ++i) {
        FLCONTENT c = FlContent(wDoc, wTable, cells[i], fDates);
        // Names continue only under the same reader: weekdays with weekdays of the same form.
        if (c.nKind != nKind || c.nNameClass != first.nNameClass)
            break;
        run.push_back(std::move(c));
    }
    const CELLADDR from{{wDoc, wTable, cells[0].wRow, cells[0].wColumn}};
    const size_t cSteps = run.size() - 1;
    if (cSteps == 0 && (nKind == kCalcFillNumbers || nKind == kCalcFillFormulas)) {
        // One number or formula: copied into every cell; a formula's relative references then
        // point at the same relative cells from each copy.
        const CELLADDR dest{{wDoc, wTable, wFirstRow, wFirstColumn}};
        const CELLADDR destEnd{{wDoc, wTable, wLastRow, wLastColumn}};
        (void)EdtFillCellRange(from, from, dest, destEnd, TRUE);
    } else {
        for (size_t j = 1; j < cells.size(); ++j) {
            const FLCELL& c = cells[j];
            switch (nKind) {
            case kCalcFillFormulas: {
                const CELLADDR to{{wDoc, wTable, c.wRow, c.wColumn}};
                (void)EdtCopyCellRange(from, from, to, TRUE, TRUE);
                break;
            }
            case kCalcFillTexts: {
                const std::u16string& t = run[j % run.size()].text;
                FlWrite(wDoc, wTable, c, nullptr, &t);
                break;
            }
            case kCalcFillDateTexts: {
                // Steps as for numbers, taken modulo the week or the year (one when only one
                // name is given); written in the first name's form, upper-case when it was.
                const int nPeriod = TblDateNamePeriod(first.nNameClass);
                const auto offset = [&](size_t i) { return ((run[i].nNameIndex - first.nNameIndex) % nPeriod + nPeriod) % nPeriod; };
                const size_t cPass = std::max<size_t>(cSteps, 1);
                const size_t iPass = (j - 1) / cPass, k = (j - 1) % cPass;
                const int nLast = cSteps == 0 ? 1 : offset(cSteps);
                const int nStep = cSteps == 0 ? 1 : offset(k + 1);
                const long long nIndex = first.nNameIndex + (long long)(iPass % size_t(nPeriod)) * nLast + nStep;
                const std::u16string t =
                    TblDateNameText(first.nNameClass, int(nIndex % nPeriod), TblIsUpperText(first.text));
                FlWrite(wDoc, wTable, c, nullptr, &t);
                break;
            }
            case kCalcFillNumbers:
            case kCalcFillDates:
            case kCalcFillTimes: {
                // Step k of a pass is the offset of pattern cell k + 1 from the first; each full
                // pass moves the base on by the last step's offset.
                const size_t cPass = std::max<size_t>(cSteps, 1);
                const size_t iPass = (j - 1) / cPass, k = (j - 1) % cPass;
                double d = 0;
                if (nKind == kCalcFillNumbers) {
                    const double dLast = run[cSteps].d - run[0].d;
                    d = run[0].d + double(iPass) * dLast + (run[k + 1].d - run[0].d);
                } else if (nKind == kCalcFillTimes) {
                    const double dStep = cSteps == 0 ? 3600.0 : 0.0;
                    const auto secs = [](double v) { return std::round(v * kFlSecondsPerDay); };
                    const double dLast = cSteps == 0 ? dStep : secs(run[cSteps].d) - secs(run[0].d);
                    const double dOff = cSteps == 0 ? dStep : secs(run[k + 1].d) - secs(run[0].d);
                    double s = std::fmod(secs(run[0].d) + double(iPass) * dLast + dOff, kFlSecondsPerDay);
                    if (s < 0)
                        s += kFlSecondsPerDay;
                    d = s / kFlSecondsPerDay;
                } else {
                    // A single date steps by a day.
                    const FLDATESTEP last = cSteps == 0 ? FLDATESTEP{0, 0, 1} : FlDateStep(run[0].d, run[cSteps].d);
                    const FLDATESTEP step = cSteps == 0 ? last : FlDateStep(run[0].d, run[k + 1].d);
                    d = FlAddDate(run[0].d, int(iPass) * last.nYears + step.nYears,
                                  int(iPass) * last.nMonths + step.nMonths, int(iPass) * last.nDays + step.nDays);
                }
                FlWrite(wDoc, wTable, c, &d, nullptr);
                break;
            }
            default: break;
            }
        }
    }
    if (nKind == kCalcFillFormulas)
        CalcClampTableRefs(wDoc, wTable, wFirstRow, wFirstColumn, wLastRow, wLastColumn, kFlClampRow, kFlClampColumn);
    CalcMarkColumnKey(wDoc, wTable);
    EngMarkReturn(hBack);
    return nKind;
}
