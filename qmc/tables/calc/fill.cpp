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
#include <array>
#include <cmath>
#include <cstring>
#include <string>
#include <string_view>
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

// The date and time texts of kind 2.
enum : int { kFlSubName = 0, kFlSubDate = 1, kFlSubTime = 5 };

// A date or time text of numbers alone ("1/15/2026", "09:30"): the characters around and between
// its numbers and each number's digit count, so that the fill writes its series in the same form.
struct FLSHAPE {
    std::vector<std::u16string> between;   // one more than the numbers
    std::vector<size_t> digits;
    std::vector<size_t> width;   // the digits a number is written with at least: its own count when
                                 // it began with a zero ("09"), else 1
};

// What a cell's record holds, as the fill reads it.
struct FLCONTENT {
    int nKind = kCalcFillNothing;
    double d = 0;   // a number; a date's serial; a time's fraction of the day
    std::u16string text;
    int nSub = kFlSubName;                // kind 2: a weekday or month name, a date or a time
    int nNameClass = 0, nNameIndex = 0;   // a name
    std::u16string reader;                // a date or time text: the form it was read in
    FLSHAPE shape;                        // ... of numbers alone
    std::u16string format;                // ... else the date format that read it
    UINT uFields = 0;                     // the date fields that format holds
    bool fValue = false;                  // ... typed: the record holds its value, the cell its text
};

FLSHAPE FlShapeOf(const std::u16string& text, std::vector<int>* pNumbers)
{
    FLSHAPE shape;
    shape.between.emplace_back();
    for (size_t i = 0; i < text.size();) {
        const char16_t ch = text[i];
        if (ch < u'0' || ch > u'9') {
            shape.between.back().push_back(ch == char16_t(kCsSpace) ? u' ' : ch);
            ++i;
            continue;
        }
        const bool fZero = ch == u'0';
        int n = 0;
        size_t c = 0;
        for (; i < text.size() && text[i] >= u'0' && text[i] <= u'9' && c < 6; ++i, ++c)
            n = n * 10 + (text[i] - u'0');
        pNumbers->push_back(n);
        shape.digits.push_back(c);
        shape.width.push_back(fZero ? c : 1);
        shape.between.emplace_back();
    }
    return shape;
}

std::u16string FlShapeText(const FLSHAPE& shape, const std::vector<int>& numbers)
{
    std::u16string t = shape.between[0];
    for (size_t k = 0; k < numbers.size() && k < shape.digits.size(); ++k) {
        std::u16string n;
        int v = numbers[k];
        do {
            n.insert(n.begin(), char16_t(u'0' + v % 10));
            v /= 10;
        } while (v > 0);
        while (n.size() < shape.width[k])
            n.insert(n.begin(), u'0');
        t += n + shape.between[k + 1];
    }
    return t;
}

// The form of a numbers-alone text, for telling whether two texts are read alike: the characters
// between the numbers.
std::u16string FlShapeReader(const FLSHAPE& shape)
{
    std::u16string r = u"#";
    for (const std::u16string& b : shape.between)
        r += b + u'#';
    return r;
}

// A time of numbers alone: hours and minutes, and seconds, divided by colons.
bool FlReadTimeText(FLCONTENT* pc)
{
    std::vector<int> n;
    FLSHAPE shape = FlShapeOf(pc->text, &n);
    if (n.size() < 2 || n.size() > 3 || !shape.between.front().empty() || !shape.between.back().empty())
        return false;
    for (size_t k = 1; k + 1 < shape.between.size(); ++k)
        if (shape.between[k] != u":")
            return false;
    if (n[0] > 23 || n[1] > 59 || (n.size() == 3 && n[2] > 59) || shape.digits[0] > 2 || shape.digits[1] != 2 ||
        (n.size() == 3 && shape.digits[2] != 2))
        return false;
    for (size_t k = 1; k < n.size(); ++k)
        shape.width[k] = 2;   // minutes and seconds have two digits
    pc->d = double(n[0] * 3600 + n[1] * 60 + (n.size() == 3 ? n[2] : 0)) / kFlSecondsPerDay;
    pc->nSub = kFlSubTime;
    pc->reader = u"t" + FlShapeReader(shape);
    pc->shape = std::move(shape);
    return true;
}

// A date of three numbers alone ("1/15/2026"), in the order of the language's date format.
bool FlReadNumericDate(FLCONTENT* pc)
{
    std::vector<int> n;
    FLSHAPE shape = FlShapeOf(pc->text, &n);
    TBLDATE dt{};
    UINT uFields = 0;
    if (n.size() != 3 || !TblParseDateLenient(pc->text.c_str(), &dt, &uFields) || uFields != kTblDateDateFields)
        return false;
    // One separator, the same twice ("/", "-" or "."), and whole numbers of one or two digits
    // for the month and day: a number with thousands separators is no date.
    if (!shape.between.front().empty() || !shape.between.back().empty() || shape.between[1] != shape.between[2] ||
        shape.between[1].size() != 1 || std::u16string_view(u"/-.").find(shape.between[1][0]) == std::u16string_view::npos)
        return false;
    const std::array<int, 3> order = TblDefaultDateOrder();
    for (size_t k = 0; k < 3; ++k) {
        if (shape.digits[k] > (order[k] == 0 ? 4u : 2u) || (order[k] == 0 && shape.digits[k] == 3))
            return false;
        if (order[k] == 0)
            shape.width[k] = shape.digits[k];   // a year keeps its digits
    }
    double d = 0;
    if (dt.an[1] < 1 || dt.an[1] > 12 || dt.an[2] < 1 || dt.an[2] > 31 ||
        CalcDateFromParts(DWORD(dt.an[1]), DWORD(dt.an[2]), DWORD(dt.an[0]), &d) != 0)
        return false;
    CALCDATETIME t{};
    CalcSerialToDate(d, &t);
    if (t.nDay != dt.an[2])
        return false;   // no such day in that month
    pc->d = d;
    pc->nSub = kFlSubDate;
    pc->uFields = kTblDateDateFields;
    pc->reader = u"d" + FlShapeReader(shape);
    pc->shape = std::move(shape);
    return true;
}

// A text compared as the date service writes it: case and runs of spaces aside.
std::u16string FlFolded(const std::u16string& t)
{
    std::u16string out;
    for (const char16_t ch : TblUpperText(t)) {
        const bool fSpace = ch == u' ' || ch == char16_t(kCsSpace);
        if (!fSpace || (!out.empty() && out.back() != u' '))
            out.push_back(fSpace ? u' ' : ch);
    }
    while (!out.empty() && out.back() == u' ')
        out.pop_back();
    return out;
}

// A date in one of the language's date formats ("January 15, 2026"), its year, month and day.
// The series is written through the date service in that format: a text that the service does
// not write back as it stands (a month name where it writes the month's number) is read as a date
// (*pfUnwritable set, false answered) but is not continued.
bool FlReadFormattedDate(FLCONTENT* pc, bool* pfUnwritable)
{
    std::vector<std::u16string> formats{TblDefaultDateFormat()};
    for (const std::u16string& f : TblDateFormats())
        formats.push_back(f);
    for (size_t i = 0; i < formats.size(); ++i) {
        TBLDATE dt{};
        UINT uFields = 0;
        double d = 0;
        if (formats[i].empty() || !TblParseDate(pc->text.c_str(), formats[i].c_str(), &dt, &uFields) ||
            uFields != kTblDateDateFields || CalcDateFromParts(DWORD(dt.an[1]), DWORD(dt.an[2]), DWORD(dt.an[0]), &d) != 0)
            continue;
        if (FlFolded(CalcMomentText(d, formats[i])) != FlFolded(pc->text)) {
            *pfUnwritable = true;
            return false;
        }
        pc->d = d;
        pc->nSub = kFlSubDate;
        pc->uFields = uFields;
        pc->format = formats[i];
        pc->reader = u"f" + formats[i];
        return true;
    }
    return false;
}

// A text that is a weekday or month name alone, or a date or a time the date service reads, is
// of kind 2. *pfDate, when given, is set for a date the fill cannot write in its form (it stays a
// text).
FLCONTENT FlDateText(FLCONTENT c, bool* pfDate = nullptr)
{
    if (c.nKind != kCalcFillTexts)
        return c;
    bool fUnwritable = false;
    if (TblReadDateName(c.text, &c.nNameClass, &c.nNameIndex)) {
        c.nSub = kFlSubName;
        c.reader = u"n" + std::u16string(1, char16_t(u'0' + c.nNameClass));
        c.nKind = kCalcFillDateTexts;
    } else if (FlReadNumericDate(&c) || FlReadTimeText(&c) || FlReadFormattedDate(&c, &fUnwritable)) {
        c.nKind = kCalcFillDateTexts;
    }
    if (pfDate != nullptr)
        *pfDate = fUnwritable;
    return c;
}

// A date or time text of kind 2 written for the serial (a date) or fraction of the day (a time),
// upper-case when the first text was.
std::u16string FlDateTextFor(const FLCONTENT& first, double d)
{
    std::u16string t;
    if (first.nSub == kFlSubTime) {
        const int s = int(std::lround(d * kFlSecondsPerDay)) % 86400;
        std::vector<int> n{s / 3600, s / 60 % 60};
        if (first.shape.digits.size() == 3)
            n.push_back(s % 60);
        t = FlShapeText(first.shape, n);
    } else if (!first.format.empty()) {
        t = CalcMomentText(d, first.format);
    } else {
        CALCDATETIME dt{};
        CalcSerialToDate(d, &dt);
        const std::array<int, 3> order = TblDefaultDateOrder();
        std::vector<int> n;
        for (size_t k = 0; k < 3; ++k) {
            const int nField = order[k];
            int v = nField == 0 ? dt.nYear : nField == 1 ? dt.nMonth : dt.nDay;
            if (nField == 0 && first.shape.digits[k] <= 2)
                v %= 100;   // a two-digit year stays two digits ("05" after "04", not "5")
            n.push_back(v);
        }
        t = FlShapeText(first.shape, n);
    }
    return TblIsUpperText(first.text) ? TblUpperText(t) : t;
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
    // A number outside a date column may be a date or a time typed in its own form: the typing
    // keeps "1/15/2026" as the cell's text and its serial as the value. The cell's text decides.
    const bool fTypedNumber = out.nKind == kCalcFillNumbers;
    if (out.nKind != kCalcFillNothing && !(out.nKind == kCalcFillTexts && out.text.empty()) && !fTypedNumber)
        return FlDateText(std::move(out));
    if (TblGotoCell(c.wRow, c.wColumn) != 0 || !TblInTable())
        return out;
    std::u16string t = TblReadCellText(0xFFFF);
    if (fTypedNumber) {
        // A date the fill cannot write in its own form is repeated as the text it is, not
        // continued as the number of its serial.
        FLCONTENT typed = out;
        typed.nKind = kCalcFillTexts;
        typed.text = std::move(t);
        bool fDate = false;
        typed = FlDateText(std::move(typed), &fDate);
        typed.fValue = true;
        return (typed.nKind == kCalcFillDateTexts && typed.nSub != kFlSubName) || fDate ? typed : out;
    }
    if (!t.empty()) {
        out.nKind = kCalcFillTexts;
        out.text = std::move(t);
    }
    return FlDateText(std::move(out));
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
        // Spaces are stored as themselves, as the stream writes them into wide text.
        std::u16string t = *pText;
        CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(t.data()), DWORD(t.size() * 2));
        if (CalcPutSubEntry(rec.data(), kCalcSubText, DWORD(t.size()), &s) != 0)
            return;
    }
    CalcRecSetFlags(rec.data(), WORD(CalcRecFlags(rec.data()) | kFlFilledFlags));
    (void)CalcWriteRecord(rec.data());
}

// Writes a date or time as its typing leaves it: the value in the record (a formula reckons with
// it), the text in the cell, which the record says is the cell's own (the write-back keeps it).
void FlWriteTyped(WORD wDoc, WORD wTable, const FLCELL& c, double d, const std::u16string& text)
{
    FlWrite(wDoc, wTable, c, &d, nullptr);
    const WORD awKey[4] = {wDoc, wTable, c.wRow, c.wColumn};
    std::vector<BYTE> rec(kCalcWorkSize);
    if (CalcReadRecord(awKey, rec.data()) != 0) {
        CalcRecSetFlags(rec.data(), WORD(CalcRecFlags(rec.data()) | kCalcValueFromText));
        (void)CalcWriteRecord(rec.data());
    }
    if (TblGotoCell(c.wRow, c.wColumn) == 0 && TblInTable() && TblCurrentRow() == c.wRow && TblCurrentColumn() == c.wColumn)
        TblReplaceCellText(text);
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

// The value of fill cell j (1 on) of a series of numbers, dates or times of day (nKind): step k of
// a pass is the offset of pattern cell k + 1 from the first, and each full pass moves the base on
// by the last step's offset. A single date steps by a day, a single time by an hour.
double FlSeriesValue(int nKind, const std::vector<FLCONTENT>& run, size_t j)
{
    const size_t cSteps = run.size() - 1;
    const size_t cPass = std::max<size_t>(cSteps, 1);
    const size_t iPass = (j - 1) / cPass, k = (j - 1) % cPass;
    if (nKind == kCalcFillNumbers) {
        const double dLast = run[cSteps].d - run[0].d;
        return run[0].d + double(iPass) * dLast + (run[k + 1].d - run[0].d);
    }
    if (nKind == kCalcFillTimes) {
        const double dStep = cSteps == 0 ? 3600.0 : 0.0;
        const auto secs = [](double v) { return std::round(v * kFlSecondsPerDay); };
        const double dLast = cSteps == 0 ? dStep : secs(run[cSteps].d) - secs(run[0].d);
        const double dOff = cSteps == 0 ? dStep : secs(run[k + 1].d) - secs(run[0].d);
        double sec = std::fmod(secs(run[0].d) + double(iPass) * dLast + dOff, kFlSecondsPerDay);
        if (sec < 0)
            sec += kFlSecondsPerDay;
        return sec / kFlSecondsPerDay;
    }
    const FLDATESTEP last = cSteps == 0 ? FLDATESTEP{0, 0, 1} : FlDateStep(run[0].d, run[cSteps].d);
    const FLDATESTEP step = cSteps == 0 ? last : FlDateStep(run[0].d, run[k + 1].d);
    return FlAddDate(run[0].d, int(iPass) * last.nYears + step.nYears, int(iPass) * last.nMonths + step.nMonths,
                     int(iPass) * last.nDays + step.nDays);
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
        // Names, dates and times continue only under the same reader: weekdays with weekdays of
        // the same form, dates with dates written alike.
        if (c.nKind != nKind || c.reader != first.reader)
            break;
        run.push_back(std::move(c));
    }
    const CELLADDR from{{wDoc, wTable, cells[0].wRow, cells[0].wColumn}};
    const size_t cSteps = run.size() - 1;
    if (cSteps == 0 && (nKind == kCalcFillNumbers || nKind == kCalcFillFormulas)) {
        // One number or formula: copied into every cell; a formula's relative references then
        // point at the same relative cells from each copy.
        // The first cell itself stays as it was (its text as typed, not rewritten from its value).
        const CELLADDR dest{{wDoc, wTable, wFirstRow, wFirstColumn}};
        const CELLADDR destEnd{{wDoc, wTable, wLastRow, wLastColumn}};
        std::vector<BYTE> firstRec(kCalcWorkSize);
        const bool fFirst = CalcReadRecord(from.awPart, firstRec.data()) != 0;
        (void)EdtFillCellRange(from, from, dest, destEnd, TRUE);
        if (fFirst)
            (void)CalcWriteRecord(firstRec.data());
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
                if (first.nSub != kFlSubName) {
                    // Dates and times step as their values do and are written in the first
                    // text's form.
                    const double d = FlSeriesValue(first.nSub == kFlSubDate ? kCalcFillDates : kCalcFillTimes, run, j);
                    const std::u16string t = FlDateTextFor(first, d);
                    if (first.fValue)
                        FlWriteTyped(wDoc, wTable, c, d, t);
                    else
                        FlWrite(wDoc, wTable, c, nullptr, &t);
                    break;
                }
                // Names step as numbers, taken modulo the week or the year (one when only one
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
                const double d = FlSeriesValue(nKind, run, j);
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
