// numio.cpp: reading typed numbers and dates, writing numbers.
#include "tables/calc/numio.h"

#include "engine/engdate.h"
#include "engine/engstate.h"
#include "tables/calc/calcstatus.h"
#include "tables/calc/datetext.h"
#include "tables/calc/opcodes.h"
#include "tables/numtype.h"
#include "tables/langtables.h"
#include "tables/seams.h"

#include <array>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstring>
#include <string>

// Converts between typed text and the number constants of compiled formulas, and writes values as
// text. CalcRecognizeNumber and CalcRecognizeDate read a cell stream, work out the value and store
// it together with its characters through NioPutConstant; CalcNumberConstant does the same for a
// computed value, whose digits come from CalcNumberToText. The separators in g_calcSep are shared
// state: reading and writing use the current pair, which CalcUseSeparators copies from the
// program's or the document's. Failures are reported through CalcSetError along with a null, zero
// or negative result.
CALCSEPARATORS g_calcSep{};
// Holds good for one call: CalcNumberToText takes the flags and clears them, so they must be set
// again before each number that needs them.
WORD g_wCalcFormatFlags = 0;
CALCINTLTEXTPROC g_pfnCalcIntlText = nullptr;

namespace {
std::u16string g_astrNioSuffixWords[2];
bool g_fNioSuffixWordsSet = false;
}  // namespace

// The current pair is a copy, so a later change to the program's or document's separators does not
// show until this is called again.
void CalcUseSeparators(BOOL fDocument)
{
    g_calcSep.wCurDecimal = fDocument ? g_calcSep.wDocDecimal : g_calcSep.wDecimal;
    g_calcSep.wCurThousands = fDocument ? g_calcSep.wDocThousands : g_calcSep.wThousands;
}

namespace {

bool NioIsSpaceChar(WCHAR16 ch)
{
    return ch == 32 || ch == kCsSpace || ch == 160 || ch == 3232;
}

bool NioIsDigit(WCHAR16 ch)
{
    return ch >= '0' && ch <= '9';
}

// Folds only a to z; other letters, accented ones too, stay as they are and must match exactly.
WCHAR16 NioUpper(WCHAR16 ch)
{
    return ch >= 'a' && ch <= 'z' ? WCHAR16(ch - 32) : ch;
}

// The stream's characters up to its end or a 0, at most cchMax; *pfMore (when given) says that
// more followed.
std::u16string NioReadAll(CELLSTREAM* s, size_t cchMax, bool* pfMore = nullptr)
{
    std::u16string str;
    for (;;) {
        const WORD ch = CalcStreamTake(s);
        if (ch == 0)
            break;
        // Tested after a character has been taken, so a text of exactly cchMax characters does not
        // count as longer. *pfMore is only ever set to true here; the caller must start it as
        // false.
        if (str.size() == cchMax) {
            if (pfMore != nullptr)
                *pfMore = true;
            break;
        }
        str.push_back(char16_t(ch));
    }
    return str;
}

// A number constant: opcode 30, the value, the count and the ASCII characters (the point as the
// low byte of the decimal separator). Null when it does not fit before pEnd.
BYTE* NioPutConstant(BYTE* pOut, BYTE* pEnd, double d, const std::string& chars, WCHAR16 wDecimal)
{
    // One byte of opcode, eight of value, two of count, then the characters: 12.5 has four
    // characters and takes 15 bytes. The room is checked before the first write, so a constant
    // that does not fit leaves the output untouched.
    const size_t cb = 1 + sizeof(double) + 2 + chars.size();
    if (pOut == nullptr || pEnd < pOut || size_t(pEnd - pOut) < cb || chars.size() > 0xFFFF)
        return nullptr;
    pOut[0] = kOpNumber;
    std::memcpy(pOut + 1, &d, sizeof d);
    CalcPutWord(pOut + 9, WORD(chars.size()));
    for (size_t i = 0; i < chars.size(); ++i)
        pOut[11 + i] = chars[i] == '.' ? BYTE(wDecimal) : BYTE(chars[i]);
    return pOut + cb;
}

std::u16string NioUpperText(const TBLTEXT& t)
{
    std::u16string str;
    for (WCHAR16 ch : t)
        str.push_back(char16_t(NioUpper(ch)));
    return str;
}

}  // namespace

// A separator of 0 keeps the one in force. The program's pair becomes the current one in each
// case, even if the document's was in use before.
void CalcSetProgramSeparators(WCHAR16 wDecimal, WCHAR16 wThousands, WCHAR16 wList)
{
    if (wDecimal != 0)
        g_calcSep.wDecimal = wDecimal;
    if (wThousands != 0)
        g_calcSep.wThousands = wThousands;
    if (wList != 0)
        g_calcSep.wList = wList;
    CalcUseSeparators(FALSE);
}

// The words are stored upper-cased because CalcRecognizeNumber compares them with upper-cased
// input. The flag is set even for empty words and keeps them from being replaced by the ones
// fetched through g_pfnCalcIntlText.
void CalcSetSuffixWords(const std::u16string& strFirst, const std::u16string& strSecond)
{
    g_astrNioSuffixWords[0] = strFirst;
    g_astrNioSuffixWords[1] = strSecond;
    for (std::u16string& w : g_astrNioSuffixWords)
        for (char16_t& ch : w)
            ch = char16_t(NioUpper(WCHAR16(ch)));
    g_fNioSuffixWordsSet = true;
}

// Sets the document's separators without touching the current pair; they take effect with the next
// CalcUseSeparators(TRUE). The third symbol goes into the one list separator, which the program's
// settings share, and works at once.
void TblSetNumberSymbols(WCHAR16 wDecimal, WCHAR16 wThousands, WCHAR16 wThird)
{
    if (wDecimal != 0)
        g_calcSep.wDocDecimal = wDecimal;
    if (wThousands != 0)
        g_calcSep.wDocThousands = wThousands;
    if (wThird != 0)
        g_calcSep.wList = wThird;
}

int CalcListSepIsSpace()
{
    return NioIsSpaceChar(g_calcSep.wList) ? 1 : 0;
}

// Returns how many characters were used, or 0 with *pd left alone when no number starts at psz.
// The conversion does not depend on the locale: the point must be a period, and leading spaces or
// a plus sign are not accepted.
UINT CalcAsciiToDouble(const char* psz, UINT cch, double* pd)
{
    double d = 0.0;
    const auto r = std::from_chars(psz, psz + cch, d, std::chars_format::general);
    if (r.ptr == psz)
        return 0;
    if (r.ec == std::errc::result_out_of_range) {
        // Too large in size reads as infinity, too small as zero, as the runtime's conversion
        // does: the power of ten of the first significant digit decides.
        const char* p = psz;
        const bool fNeg = *p == '-';
        if (fNeg)
            ++p;
        // lPower becomes the power of ten of the first nonzero digit: 123.4 gives 2 and 0.001
        // gives -3. With the exponent added, 0.001e-400 comes to -403 and reads as zero, while
        // 1e400 comes to 400 and reads as infinity.
        long lPower = 0;
        bool fSeen = false;
        bool fPoint = false;
        for (; p < r.ptr && *p != 'e' && *p != 'E'; ++p) {
            if (*p == '.') {
                fPoint = true;
            } else if (!fSeen && *p != '0') {
                fSeen = true;
                if (fPoint)
                    --lPower;
            } else if (fSeen && !fPoint) {
                ++lPower;
            } else if (!fSeen && fPoint) {
                --lPower;
            }
        }
        long lExp = 0;
        if (p < r.ptr) {
            ++p;
            const bool fExpNeg = *p == '-';
            if (*p == '-' || *p == '+')
                ++p;
            // Stopping once the exponent has reached 100000 keeps lExp from overflowing on a long
            // run of digits; the sign of the sum is all that matters here.
            for (; p < r.ptr && lExp < 100000; ++p)
                lExp = lExp * 10 + (*p - '0');
            if (fExpNeg)
                lExp = -lExp;
        }
        d = lPower + lExp < 0 ? 0.0 : HUGE_VAL;
        if (fNeg)
            d = -d;
    }
    *pd = d;
    return UINT(r.ptr - psz);
}

// Rounds halves away from zero: 2.5 to no decimals gives 3, and -2.5 gives -3. A negative count
// rounds before the point: 1234 with -2 becomes 12.34, then 12, then 1200.
double CalcRoundValue(double d, int nDecimals)
{
    const double p = std::pow(10.0, nDecimals);
    // A strongly negative nDecimals makes the power underflow to zero, and the division below
    // would then give no number.
    if (p == 0.0)
        return 0.0;
    const double x = d * p + (d < 0 ? -0.5 : 0.5);
    return std::trunc(x) / p;
}

// Reads in a fixed order: sign or parenthesis, leading currency symbol, digits, percent sign,
// closing parenthesis, suffix word, trailing currency symbol. Strict reading fails if anything is
// left over; lenient reading skips text before the number and ignores what follows it. Returns the
// end of the stored constant, or null with the error set.
BYTE* CalcRecognizeNumber(CELLSTREAM* s, WORD wFormat, BYTE bCurrency, BYTE* pOut, BYTE* pOutEnd, WCHAR16 wDecimal,
                          WCHAR16 wThousands, BOOL fLenient)
{
    const int nType = CalcFmtNumberType(wFormat);
    auto fail = [] {
        CalcSetError(kCalcErrNumber);
        return static_cast<BYTE*>(nullptr);
    };
    if (nType == kCalcTypeText)
        return fail();
    // In a date cell the text is read as a plain number, without currency or the cell's other
    // format bits.
    if (nType == kCalcTypeDate) {
        wFormat = 0;
        bCurrency = 0;
    }
    // A typed number is short: a text longer than this is none.
    bool fMore = false;
    const std::u16string t = NioReadAll(s, 4096, &fMore);
    if (fMore)
        return fail();
    size_t i = 0;
    const size_t n = t.size();
    // Reading past the end gives 0, which matches no digit, sign or space, so the look-ahead to i
    // + 1 and i + 2 needs no length test.
    auto at = [&](size_t k) -> WCHAR16 { return k < n ? WCHAR16(t[k]) : WCHAR16(0); };
    const bool fThousandsSpace = NioIsSpaceChar(wThousands);
    auto isThousands = [&](WCHAR16 ch) {
        return fThousandsSpace ? (ch == kCsSpace || ch == 129 || ch == 3232 || ch == 32 || ch == 160) : ch == wThousands;
    };
    auto skipSpaces = [&] {
        while (NioIsSpaceChar(at(i)))
            ++i;
    };
    if (fLenient) {
        // Skips to the first digit, or to a minus, parenthesis or decimal character directly
        // before a digit, so the hyphen in "a-b 5" is passed over and reading starts at the 5.
        for (; i < n; ++i) {
            const WCHAR16 ch = at(i);
            if (NioIsDigit(ch))
                break;
            if ((ch == '-' || ch == '(' || ch == wDecimal) && NioIsDigit(at(i + 1)))
                break;
        }
        if (i >= n)
            return fail();
    }
    bool fNegative = false;
    bool fParen = false;
    // Called again after a leading currency symbol if nothing was found before it, so the minus
    // may stand on either side of the symbol.
    auto signs = [&] {
        skipSpaces();
        if (at(i) == '-') {
            fNegative = true;
            ++i;
        }
        if (at(i) == '(') {
            fParen = true;
            ++i;
            skipSpaces();
        }
    };
    signs();
    // A currency number over 49 falls back to entry 0; the top bit of bCurrency is not part of the
    // number.
    const TBLCURRENCY& cur = g_tblCurrencies[(bCurrency & 0x7F) > 49 ? 0 : (bCurrency & 0x7F)];
    const bool fCurrency = (wFormat & kCalcFmtCurrency) != 0;
    // The top bit of bFormat puts the symbol in front of the number; without it the symbol is
    // looked for at the end. The symbol may be missing altogether, as a mismatch only ends the
    // comparison.
    if (fCurrency && (cur.bFormat & 0x80) != 0) {
        for (WCHAR16 ch : cur.astrTexts[1]) {
            if (NioUpper(at(i)) != NioUpper(ch))
                break;
            ++i;
        }
        if (!fNegative && !fParen)
            signs();
        else
            skipSpaces();
    }
    std::string digits;
    int cDigits = 0;
    int cDecimals = 0;
    bool fExponent = false;
    // The digits are gathered in the form CalcAsciiToDouble reads, with a period for the decimal
    // character and no thousands separators. The length limit ends the loop early, and strict
    // reading then fails on the rest.
    while (i < n && digits.size() < 255) {
        const WCHAR16 ch = at(i);
        if (NioIsDigit(ch)) {
            digits.push_back(char(ch));
            ++cDigits;
            ++i;
        } else if (!fExponent && cDecimals == 0 && cDigits > 0 && isThousands(ch) && ch != wDecimal) {
            ++i;
        } else if (!fExponent && ch == wDecimal) {
            // cDecimals counts decimal characters, not digits after them. A second one ends a
            // lenient number and makes a strict one fail.
            if (cDecimals == 1) {
                if (fLenient)
                    break;
                return fail();
            }
            ++cDecimals;
            digits.push_back('.');
            ++i;
        } else if (!fExponent && cDigits > 0 && (ch == 'e' || ch == 'E') &&
                   (NioIsDigit(at(i + 1)) || ((at(i + 1) == '+' || at(i + 1) == '-') && NioIsDigit(at(i + 2))))) {
            fExponent = true;
            digits.push_back('e');
            ++i;
            if (at(i) == '+' || at(i) == '-')
                digits.push_back(char(at(i++)));
        } else {
            break;
        }
    }
    if (cDigits == 0)
        return fail();
    bool fPercent = false;
    skipSpaces();
    if (at(i) == '%' && (fLenient || nType == kCalcTypePercent)) {
        fPercent = true;
        ++i;
    }
    // The sign turns at the closing parenthesis: (5) becomes -5, and -(5) becomes 5.
    if (fParen && at(i) == ')') {
        fNegative = !fNegative;
        ++i;
    }
    skipSpaces();
    if (i < n && (wFormat & kCalcFmtSuffixMask) == kCalcFmtSuffixOn) {
        std::u16string rest;
        for (size_t k = i; k < n && rest.size() < 19; ++k)
            rest.push_back(char16_t(NioUpper(at(k))));
        // The suffix words are fetched only when a format first needs them, and only if
        // CalcSetSuffixWords has not been called before.
        if (!g_fNioSuffixWordsSet && g_pfnCalcIntlText != nullptr)
            CalcSetSuffixWords(g_pfnCalcIntlText(77), g_pfnCalcIntlText(78));
        const std::u16string words[4] = {g_astrNioSuffixWords[0], g_astrNioSuffixWords[1], NioUpperText(cur.astrTexts[2]),
                                         NioUpperText(cur.astrTexts[3])};
        // The first word that the rest begins with is used up, and the others are not tried. The
        // second word of each pair, at index 1 or 3, turns the sign.
        for (int w = 0; w < 4; ++w) {
            if (words[w].empty() || rest.compare(0, words[w].size(), words[w]) != 0)
                continue;
            i += words[w].size();
            if (w == 1 || w == 3)
                fNegative = !fNegative;
            break;
        }
        skipSpaces();
        // The percent sign may also stand behind the suffix word; here it sets the same flag, so
        // the value is still divided only once.
        if (at(i) == '%' && (fLenient || nType == kCalcTypePercent)) {
            fPercent = true;
            ++i;
        }
    }
    if (fCurrency && (cur.bFormat & 0x80) == 0 && i < n) {
        skipSpaces();
        // Spaces are skipped both in the symbol and in the text, so a symbol stored with a space
        // before it matches with or without one.
        for (WCHAR16 ch : cur.astrTexts[1]) {
            if (NioIsSpaceChar(ch))
                continue;
            skipSpaces();
            if (NioUpper(at(i)) != NioUpper(ch))
                break;
            ++i;
        }
        skipSpaces();
    }
    if (i < n && !fLenient)
        return fail();
    std::string chars = fNegative ? "-" + digits : digits;
    double d = 0.0;
    const UINT cUsed = CalcAsciiToDouble(chars.c_str(), UINT(chars.size()), &d);
    // A number too large comes back as infinity and is refused, while one too small has become
    // zero and is accepted.
    if (cUsed == 0 || !std::isfinite(d))
        return fail();
    chars.resize(cUsed);
    // Only the value is divided. The stored characters stay as typed, so 12% is kept as the value
    // 0.12 with the characters 12.
    if (fPercent)
        d /= 100.0;
    // The stored point takes the current decimal separator, whichever wDecimal the text was read
    // with.
    BYTE* pEnd = NioPutConstant(pOut, pOutEnd, d, chars, g_calcSep.wCurDecimal);
    return pEnd != nullptr ? pEnd : fail();
}

// ---- Dates ----

int CalcIsLeapYear(int nYear)
{
    return (nYear % 4 == 0 && (nYear % 100 != 0 || nYear % 400 == 0) && nYear % 3200 != 0) ? 1 : 0;
}

// Counts days with 1 January 1900 as 1; 1 January 2000 gives 36525. 1900 has no 29 February, so 1
// March 1900 is day 60. Day 0 is accepted and means the day before the month's first. An
// impossible date gives -1.
double CalcDateSerial(int nYear, int nMonth, int nDay)
{
    static constexpr int kBefore[12] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334};
    static constexpr int kLength[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (nMonth < 1 || nDay < 0)
        return -1;
    // Months above 12 carry into the year: month 14 of 1999 becomes February 2000. The year is
    // tested after this carry.
    nYear += (nMonth - 1) / 12;
    nMonth = (nMonth - 1) % 12 + 1;
    if (nYear < 1900 || nYear > 65535)
        return -1;
    const int fLeap = CalcIsLeapYear(nYear);
    if (nDay > kLength[nMonth - 1] + (nMonth == 2 ? fLeap : 0))
        return -1;
    // The 460 is the same leap count taken for 1900, 475 + 4 - 19, so that the sum starts at zero
    // there.
    const long lLeapDays = nYear / 4 + nYear / 400 - nYear / 3200 - nYear / 100 - 460;
    long l = long(nYear - 1900) * 365 + lLeapDays + kBefore[nMonth - 1] + nDay;
    // The leap count already includes the current year's 29 February, which has not come yet in
    // January and February.
    if (fLeap && nMonth <= 2)
        --l;
    return double(l);
}

namespace {

// A read date's value: without date fields the date is 0 and without time fields the time is 0;
// a day or month of 0 becomes 1, a missing year is the current one, a year below 1900 is a
// two-digit year (0 to 29 in 2000, 30 to 100 in 1900).
bool NioDateValue(const TBLDATE& dt, UINT uFields, double* pd)
{
    double dDate = 0.0;
    if ((uFields & kTblDateDateFields) != 0) {
        int nYear = dt.an[0];
        // A year typed as 29 becomes 2029, 30 becomes 1930 and 100 becomes 2000; 101 to 1899 are
        // refused.
        if ((uFields & kTblDateHasYear) == 0) {
            DATEREC now{};
            EngGetCurrentDate(&now);
            nYear = now.wYear;
        } else if (nYear < 1900) {
            if (nYear > 100)
                return false;
            nYear += nYear < 30 ? 2000 : 1900;
        }
        // Tested here because CalcDateSerial would carry a month of 13 into the next year instead
        // of refusing it.
        if (dt.an[1] > 12)
            return false;
        dDate = CalcDateSerial(nYear, dt.an[1] == 0 ? 1 : dt.an[1], dt.an[2] == 0 ? 1 : dt.an[2]);
        if (dDate < 0)
            return false;
    }
    // An hour of 24 is allowed and counts as 0 of the same date. The time is added as a fraction
    // of a day, so 18:00 adds 0.75.
    if (dt.an[3] > 24 || dt.an[4] > 59 || dt.an[5] > 59)
        return false;
    *pd = dDate + double((dt.an[3] % 24) * 3600 + dt.an[4] * 60 + dt.an[5]) / 86400.0;
    return true;
}

// The formats in turn: the cell's own, the language's table, its default; then a lenient read.
int NioParseWith(LPCWSTR16 pwz, double* pd)
{
    // The different space characters all become a plain space, so the date formats have to deal
    // with only one.
    std::u16string text;
    for (LPCWSTR16 p = pwz; *p != 0; ++p)
        text.push_back(NioIsSpaceChar(*p) ? u' ' : char16_t(*p));
    TBLDATE dt{};
    UINT uFields = 0;
    // A format counts only if the text fits it and the fields make a valid date, so a month of 13
    // under one format still lets the next be tried. For a text that fits several formats the
    // order of the attempts decides.
    auto tryFormat = [&](const char16_t* pFormat) {
        return pFormat != nullptr && *pFormat != 0 && TblParseDate(text.c_str(), pFormat, &dt, &uFields) &&
               NioDateValue(dt, uFields, pd);
    };
    if (tryFormat(TblCellDateFormat()))
        return 1;
    for (const std::u16string& f : TblDateFormats())
        if (tryFormat(f.c_str()))
            return 1;
    if (tryFormat(TblDefaultDateFormat()))
        return 1;
    return TblParseDateLenient(text.c_str(), &dt, &uFields) && NioDateValue(dt, uFields, pd) ? 1 : 0;
}

}  // namespace

int CalcParseDateText(LPCWSTR16 pwz, WORD /*wFormat*/, double* pd)
{
    if (NioParseWith(pwz, pd) != 0)
        return 1;
    CalcSetError(kCalcErrDate);
    return 0;
}

// Reads just like CalcParseDateText, so a text with a date in it is accepted here too; only the
// error set on failure differs.
int CalcParseTimeText(LPCWSTR16 pwz, WORD /*wFormat*/, double* pd)
{
    if (NioParseWith(pwz, pd) != 0)
        return 1;
    CalcSetError(kCalcErrTime);
    return 0;
}

BYTE* CalcRecognizeDate(CELLSTREAM* s, WORD wFormat, BYTE* pOut, BYTE* pOutEnd)
{
    // The first 40 characters are read; a longer text is no date (its tail would be lost).
    bool fMore = false;
    const std::u16string t = NioReadAll(s, 40, &fMore);
    if (fMore) {
        CalcSetError(kCalcErrDate);
        return nullptr;
    }
    std::basic_string<WCHAR16> w;
    std::string chars;
    for (char16_t ch : t) {
        const WCHAR16 c = NioIsSpaceChar(ch) ? WCHAR16(32) : WCHAR16(ch);
        w.push_back(c);
        // The stored characters are kept at one byte each, so their count equals that of the text;
        // characters outside ASCII keep only their low seven bits.
        chars.push_back(c == g_calcSep.wCurDecimal ? '.' : char(c & 0x7F));
    }
    double d = 0.0;
    if (w.empty()) {
        CalcSetError(kCalcErrDate);
        return nullptr;
    }
    // The error has already been set by CalcParseDateText at this point.
    if (CalcParseDateText(w.c_str(), wFormat, &d) == 0)
        return nullptr;
    BYTE* pEnd = NioPutConstant(pOut, pOutEnd, d, chars, '.');
    if (pEnd == nullptr)
        CalcSetError(kCalcErrDate);
    return pEnd;
}

// ---- Writing numbers ----

namespace {

// The exact decimal expansion of m (not negative) rounded half up to nDec decimals: the
// integer digits, a point and the decimals (no point when nDec is 0).
std::string NioFixedDigits(double m, int nDec)
{
    // A double has at most 1074 decimals and 309 integer digits, so 1100 decimals show its exact
    // value and 1600 characters hold it.
    std::array<char, 1600> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), m, std::chars_format::fixed, 1100);
    std::string s(buf.data(), r.ptr);
    const size_t dot = s.find('.');
    std::string intPart = s.substr(0, dot);
    std::string frac = dot == std::string::npos ? std::string() : s.substr(dot + 1);
    // Padded so that the digit after the last kept one exists even when the expansion is shorter.
    frac.resize(std::max<size_t>(frac.size(), size_t(nDec) + 1), '0');
    // This one digit is enough because the expansion is exact: 0.125 to two decimals gives 0.13,
    // while 1.005, stored slightly below that, gives 1.00.
    const bool fUp = frac[size_t(nDec)] >= '5';
    std::string digits = intPart + frac.substr(0, size_t(nDec));
    if (fUp) {
        // The carry runs leftwards through the nines. For 9.99 to one decimal, 99 turns into 00, a
        // 1 goes in front, and 100 is split again into 10.0.
        int k = int(digits.size()) - 1;
        for (; k >= 0; --k) {
            if (digits[size_t(k)] == '9') {
                digits[size_t(k)] = '0';
            } else {
                ++digits[size_t(k)];
                break;
            }
        }
        if (k < 0)
            digits.insert(digits.begin(), '1');
    }
    const size_t cInt = digits.size() - size_t(nDec);
    std::string out = digits.substr(0, cInt);
    if (nDec > 0)
        out += "." + digits.substr(cInt);
    return out;
}

std::string NioScientific(double m, int nDec)
{
    std::array<char, 64> buf{};
    const auto r = std::to_chars(buf.data(), buf.data() + buf.size(), m, std::chars_format::scientific, nDec);
    return std::string(buf.data(), r.ptr);
}

// The power of ten of the leading digit of m (greater than 0), exact at the boundaries.
int NioMagnitude(double m)
{
    // Taken from the printed exponent instead of a logarithm, which may come out just beside a
    // whole number at a power of ten. 0.05 prints with e-02 and gives -2.
    const std::string s = NioScientific(m, 16);
    return std::stoi(s.substr(s.find('e') + 1));
}

// The end is where the mantissa stops, at the e or at the end of the string: 1.500e+05 becomes
// 1.5e+05. With no decimals left the point goes too, so 2.000 becomes 2.
void NioTrimFraction(std::string* ps, size_t end)
{
    const size_t dot = ps->find('.');
    if (dot == std::string::npos || dot > end)
        return;
    size_t k = end;
    while (k > dot + 1 && (*ps)[k - 1] == '0')
        --k;
    if (k == dot + 1)
        --k;
    ps->erase(k, end - k);
}

}  // namespace

// Returns the number of characters written, without the closing 0. cchRoom includes that 0, and a
// text that is too long is cut. A value too large or not a number gives -1, an empty text and an
// error.
int CalcNumberToText(int nDecimals, LPWSTR16 pOut, UINT cchRoom, double d, int nWidth)
{
    const WORD wFlags = g_wCalcFormatFlags;
    g_wCalcFormatFlags = 0;
    if (cchRoom > 0)
        pOut[0] = 0;
    if (std::isnan(d) || d >= DBL_MAX) {
        CalcSetError(kCalcErrTooLarge);
        return -1;
    }
    if (d <= -DBL_MAX) {
        CalcSetError(kCalcErrTooLargeNegative);
        return -1;
    }
    // The scientific and automatic flags work alone; set together they mean fixed notation with
    // the decimals asked for and trailing zeros removed. A negative nDecimals, or one with the
    // 0x80 bit, also selects automatic decimals.
    const bool fSciMode = (wFlags & kCalcFmtScientific) != 0 && (wFlags & kCalcFmtAuto) == 0;
    const bool fAuto = ((wFlags & kCalcFmtAuto) != 0 && (wFlags & kCalcFmtScientific) == 0) || nDecimals < 0 ||
                       (nDecimals & 0x80) != 0;
    const bool fTrim = fAuto || ((wFlags & kCalcFmtAuto) != 0 && (wFlags & kCalcFmtScientific) != 0);
    const bool fThousands = (wFlags & kCalcFmtThousands) != 0;
    int nDec = fAuto ? -1 : std::min(nDecimals, 78);
    std::string s;
    bool fSci = fSciMode;
    // Zero is handled apart because NioMagnitude needs a value above 0. Negative zero comes here
    // as well and is written without a sign.
    if (d == 0.0) {
        s = "0";
        if (fSciMode)
            s += "e+00";
        else if (nDec > 0)
            s += "." + std::string(size_t(nDec), '0');
    } else {
        const bool fNeg = d < 0;
        const double m = std::fabs(d);
        int w = nWidth;
        // The minus sign takes one character of the width. A negative value with a width of 0
        // gives an empty text and a result of 0.
        if (fNeg && w >= 0) {
            if (w == 0) {
                return 0;
            }
            --w;
        }
        const int L = NioMagnitude(m);
        if (fAuto && !fSciMode) {
            // Without a width, up to 12 significant digits are asked for: 3.14159 has L = 0 and
            // gets 11 decimals, 0.05 has L = -2 and gets 13. Trailing zeros are removed later.
            if (w <= 0) {
                nDec = std::max(0, 11 - L);
            } else if (w == 1) {
                nDec = 0;
            } else {
                // Leaves out one character for the point and one for each thousands separator, two
                // of them for L = 6.
                const int a = w - 1 - (fThousands ? std::max(L, 0) / 3 : 0);
                if (a >= L) {
                    // With a width of 8, 123.456789 has L = 2 and a = 7, which gives 4 decimals
                    // and the 8 characters 123.4568.
                    nDec = std::max(0, std::min(a - 1, 11) - L);
                } else {
                    // The integer digits do not fit, so the exponent form is tried. 123456789 in a
                    // width of 8 has a = 7, which gives 2 decimals and 1.23e+08. An L over 100
                    // takes off one decimal more.
                    int d2 = std::min(L > 100 ? a - 6 : a - 5, 11);
                    // Without decimals the point is not written either, which frees the one
                    // character that was short: a width of 5 still holds 1e+08.
                    if (d2 == -1)
                        d2 = 0;
                    // Even the shortest exponent form is too wide here, so the number stays in
                    // fixed notation and comes out longer than the width.
                    if (d2 < -1) {
                        nDec = 0;
                    } else {
                        nDec = d2;
                        fSci = true;
                    }
                }
            }
            nDec = std::min(nDec, 78);
        }
        // Scientific mode with automatic decimals arrives here still at -1.
        if (nDec < 0)
            nDec = 0;
        // Fixed notation holds at most 80 digits; a value whose integer part would pass that is
        // written in scientific notation with the decimals asked for.
        if (!fSci && std::max(L, 0) + 1 + nDec > 80)
            fSci = true;
        if (fSci) {
            s = NioScientific(m, std::min(nDec, 17));
            const size_t e = s.find('e');
            if (fTrim)
                NioTrimFraction(&s, e);
            const size_t e2 = s.find('e');
            if (e2 > 0 && s[e2 - 1] == '.')
                s.erase(e2 - 1, 1);
        } else {
            s = NioFixedDigits(m, nDec);
            if (fTrim)
                NioTrimFraction(&s, s.size());
            if (fThousands) {
                const size_t dot = s.find('.');
                const size_t cInt = dot == std::string::npos ? s.size() : dot;
                // Goes from right to left so that the positions still to come do not shift:
                // 1234567 becomes 1234,567 and then 1,234,567.
                if (cInt >= 4)
                    for (size_t k = cInt; k > 3; k -= 3)
                        s.insert(k - 3, ",");
            }
        }
        const size_t e = s.find('e');
        const std::string mant = s.substr(0, e);
        // A value that rounds to nothing loses its sign: -0.004 with two decimals is written 0.00.
        // Only the mantissa is searched, since an exponent may hold nonzero digits of its own.
        if (fNeg && mant.find_first_of("123456789") != std::string::npos)
            s.insert(s.begin(), '-');
    }
    UINT c = 0;
    for (char ch : s) {
        if (c + 1 >= cchRoom)
            break;
        // Up to here the period and comma are only placeholders; replacing them in this single
        // pass keeps them apart even if the current separators are the same two characters
        // exchanged.
        WCHAR16 w16 = WCHAR16(BYTE(ch));
        if (ch == '.')
            w16 = g_calcSep.wCurDecimal;
        else if (ch == ',')
            w16 = g_calcSep.wCurThousands;
        pOut[c++] = w16;
    }
    if (cchRoom > 0)
        pOut[c] = 0;
    return int(c);
}

UINT CalcNumberConstant(double d, BYTE* pOut, UINT cbOut)
{
    // Zero has an opcode of its own and takes a single byte, with no value or characters.
    if (d == 0.0) {
        if (cbOut < 1)
            return 0;
        pOut[0] = kOpZero;
        return 1;
    }
    WCHAR16 wz[96] = {};
    // Automatic decimals and no width. The constant holds d in full, while its characters may be
    // rounded. A value that cannot be written gives -1 here and 0 bytes below.
    const int cch = CalcNumberToText(-1, wz, 96, d, -1);
    if (cch <= 0)
        return 0;
    // The digits are kept as the program writes them: a point, never the document's separator.
    std::string chars;
    for (int i = 0; i < cch; ++i) {
        const WCHAR16 ch = wz[i];
        // CalcNumberToText has put in the current decimal separator; a character that is not a
        // digit, sign or exponent letter is turned back into a point.
        const bool fKept = (ch >= '0' && ch <= '9') || ch == '-' || ch == '+' || ch == 'e' || ch == 'E';
        chars.push_back(fKept ? char(ch) : '.');
    }
    BYTE* pEnd = NioPutConstant(pOut, pOut + cbOut, d, chars, '.');
    return pEnd == nullptr ? 0 : UINT(pEnd - pOut);
}
