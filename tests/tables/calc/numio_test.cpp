// numio_test.cpp: typed numbers read under the cell's format and the separators given, numbers
// written with decimals, separators and scientific notation, and date serials.
#include "tables/calc/numio.h"

#include "tables/calc/calcstatus.h"
#include "tables/calc/opcodes.h"
#include "tables/langtables.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <optional>
#include <string>
#include <vector>

namespace {

// The separators and the format flags are globals that the number code reads, so the fixture
// resets them around each test. Read and Write wrap one call each and also check the promises that
// hold for every call.
class NumIo : public ::testing::Test {
protected:
    void SetUp() override { g_calcSep = CALCSEPARATORS{}; }
    void TearDown() override
    {
        g_calcSep = CALCSEPARATORS{};
        g_wCalcFormatFlags = 0;
    }
    // The value read, or nothing (status 27).
    static std::optional<double> Read(std::u16string text, WORD wFormat, WCHAR16 wDecimal, WCHAR16 wThousands,
                                      BOOL fLenient)
    {
        // The text is passed by value because the stream wants a pointer to writable bytes. The
        // copy lives until Read returns, longer than the stream that points into it.
        CELLSTREAM s{};
        // The length is in bytes, two for each UTF-16 unit.
        CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
        std::vector<BYTE> out(400);
        // Clearing first makes sure that a status of 27 found below was set by this call.
        CalcClearStatus();
        const BYTE* pEnd = CalcRecognizeNumber(&s, wFormat, 0, out.data(), out.data() + out.size(), wDecimal,
                                               wThousands, fLenient);
        if (pEnd == nullptr) {
            EXPECT_EQ(g_wCalcStatus, kCalcErrNumber);
            return std::nullopt;
        }
        EXPECT_EQ(out[0], kOpNumber);
        // The token must span exactly the bytes written, or code that walks a token stream would
        // lose its place after a number.
        EXPECT_EQ(CalcTokenSize(out.data(), UINT(pEnd - out.data())), UINT(pEnd - out.data()));
        double d = 0;
        // The number follows the one-byte opcode and so may be unaligned; copying the bytes avoids
        // reading it through a double pointer.
        std::memcpy(&d, out.data() + 1, sizeof d);
        return d;
    }
    // Returns the text written, or the word error for a negative count. cchRoom includes the
    // closing zero, so a room of 4 holds at most three characters.
    static std::u16string Write(int nDecimals, WORD wFlags, int nWidth, double d, UINT cchRoom = 200)
    {
        // One unit more than the room is allocated and filled with a marker value, which shows any
        // write past the end.
        std::vector<WCHAR16> w(cchRoom + 1, 0xEEEE);
        // Set right before the call because the call uses the flags up and leaves 0.
        g_wCalcFormatFlags = wFlags;
        const int n = CalcNumberToText(nDecimals, w.data(), cchRoom, d, nWidth);
        EXPECT_EQ(g_wCalcFormatFlags, 0) << "the flags hold for one call";
        EXPECT_EQ(w[cchRoom], 0xEEEE) << "nothing past the room";
        if (n < 0)
            return u"error";
        EXPECT_EQ(w[size_t(n)], 0);
        return std::u16string(w.begin(), w.begin() + n);
    }
};

// These format words decide what Read accepts: the percent sign needs kPercent or a lenient read,
// and under kText even plain digits are not a number.
constexpr WORD kGeneral = 0x0000;
constexpr WORD kPercent = 0x0300;
constexpr WORD kText = 0x0900;

// A strict read must use up the whole text, apart from spaces around it. A lenient one skips ahead
// to the first number and stops where it ends, so 1.2.3 gives 1.2. Parentheses negate only as a
// pair. A value beyond the range of a double, such as 1e400, is no number at all.
TEST_F(NumIo, TypedNumbersAreReadUnderTheFormatAndSeparators)
{
    const struct {
        const char* name;
        std::u16string text;
        WORD wFormat;
        WCHAR16 wDecimal, wThousands;
        BOOL fLenient;
        std::optional<double> value;
    } rows[] = {
        {"decimal comma, thousands point", u"1.234,5", kGeneral, ',', '.', FALSE, 1234.5},
        {"the other pair does not read it", u"1.234,5", kGeneral, '.', ',', FALSE, std::nullopt},
        {"thousands comma", u"-1,234,567.25", kGeneral, '.', ',', FALSE, -1234567.25},
        {"parentheses are negative", u"(12)", kGeneral, '.', ',', FALSE, -12.0},
        {"an open parenthesis alone is not", u"(12", kGeneral, '.', ',', FALSE, 12.0},
        {"spaces around", u" ( 12 ) ", kGeneral, '.', ',', FALSE, -12.0},
        {"percent in a percent cell", u"50%", kPercent, '.', ',', FALSE, 0.5},
        {"percent in a general cell", u"50%", kGeneral, '.', ',', FALSE, std::nullopt},
        {"percent read leniently", u"50%", kGeneral, '.', ',', TRUE, 0.5},
        {"an exponent", u"1e3", kGeneral, '.', ',', FALSE, 1000.0},
        {"a signed exponent", u"2.5E-2", kGeneral, '.', ',', FALSE, 0.025},
        {"no digit before the exponent", u"e3", kGeneral, '.', ',', FALSE, std::nullopt},
        {"lenient skips to the first digit", u"e3", kGeneral, '.', ',', TRUE, 3.0},
        {"lenient skips a label", u"about -7 units", kGeneral, '.', ',', TRUE, -7.0},
        {"two decimal separators", u"1.2.3", kGeneral, '.', ',', FALSE, std::nullopt},
        {"two decimal separators, lenient", u"1.2.3", kGeneral, '.', ',', TRUE, 1.2},
        {"thousands after the decimals", u"1.5,3", kGeneral, '.', ',', FALSE, std::nullopt},
        {"text after the number", u"12 abc", kGeneral, '.', ',', FALSE, std::nullopt},
        {"a text cell", u"12", kText, '.', ',', FALSE, std::nullopt},
        {"a date cell reads a general number", u"12.5", 0x0800, '.', ',', FALSE, 12.5},
        {"a space as thousands separator", u"1 234 567", kGeneral, ',', ' ', FALSE, 1234567.0},
        {"nothing", u"", kGeneral, '.', ',', FALSE, std::nullopt},
        {"a sign alone", u"-", kGeneral, '.', ',', TRUE, std::nullopt},
        {"too large", u"1e400", kGeneral, '.', ',', FALSE, std::nullopt},
        {"a long text is none", u"1" + std::u16string(5000, u' ') + u"x", kGeneral, '.', ',', TRUE, std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Comparing the optionals checks both whether a number was read and its exact value; an
        // empty one equals only another empty one.
        EXPECT_EQ(Read(r.text, r.wFormat, r.wDecimal, r.wThousands, r.fLenient), r.value);
    }
}

TEST_F(NumIo, SuffixWordsAndCurrencySymbolsAreTaken)
{
    const TBLCURRENCY saved[2] = {g_tblCurrencies[1], g_tblCurrencies[2]};
    // In this entry the text in the last place, two minus signs, marks a negative amount, so 12--
    // reads as -12.
    g_tblCurrencies[1] = TBLCURRENCY{{TBLTEXT(), TBLTEXT{'$'}, TBLTEXT{'+'}, TBLTEXT{'-', '-'}}, 0x82};
    g_tblCurrencies[2] = TBLCURRENCY{{TBLTEXT(), TBLTEXT{'k', ' ', 'r'}, TBLTEXT(), TBLTEXT()}, 0x02};
    // The first word leaves the number positive and the second makes it negative. Case does not
    // matter: CR and dr are both taken.
    CalcSetSuffixWords(u"cr", u"Dr");
    constexpr WORD kSuffix = 0x0080;
    constexpr WORD kMoney = 0x2000;
    const struct {
        const char* name;
        std::u16string text;
        WORD wFormat;
        BYTE bCurrency;
        std::optional<double> value;
    } rows[] = {
        {"the first word", u"12 CR", kSuffix, 0, 12.0},
        {"the second word is negative", u"12 dr", kSuffix, 0, -12.0},
        {"words only when the format asks", u"12 DR", kGeneral, 0, std::nullopt},
        {"an unknown word", u"12 XX", kSuffix, 0, std::nullopt},
        {"the currency's second text", u"12--", kSuffix | kMoney, 1, -12.0},
        {"a symbol before", u"$12.5", kMoney, 1, 12.5},
        {"a minus before the symbol", u"-$12", kMoney, 1, -12.0},
        {"a minus after the symbol", u"$ -12", kMoney, 1, -12.0},
        {"a symbol after, spaces inside ignored", u"12 kr", kMoney, 2, 12.0},
        {"the symbol needs the format", u"$12", kGeneral, 1, std::nullopt},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        std::u16string text = r.text;
        CELLSTREAM s{};
        CalcStreamInit(&s, kCsMemoryWide, reinterpret_cast<BYTE*>(text.data()), DWORD(text.size() * 2));
        std::vector<BYTE> out(64);
        // Called directly because Read passes currency 0, while these rows need entry 1 or 2.
        const BYTE* pEnd = CalcRecognizeNumber(&s, r.wFormat, r.bCurrency, out.data(), out.data() + out.size(), '.',
                                               ',', FALSE);
        ASSERT_EQ(pEnd != nullptr, r.value.has_value());
        if (pEnd != nullptr) {
            double d = 0;
            std::memcpy(&d, out.data() + 1, sizeof d);
            EXPECT_EQ(d, *r.value);
        }
    }
    // The words are set globally too, so they are emptied before the next test.
    CalcSetSuffixWords(u"", u"");
    g_tblCurrencies[1] = saved[0];
    g_tblCurrencies[2] = saved[1];
}

// With automatic decimals the width sets the limit. At width 6, 3.14159265 becomes 3.1416, and the
// negative value loses one decimal to its minus and becomes -3.142. When the integer digits alone
// do not fit, as with 123456789 in 8 places, scientific notation takes over: 1.23e+08 is exactly 8
// characters.
TEST_F(NumIo, NumbersAreWrittenWithTheirDecimalsSeparatorsAndNotation)
{
    // Rounding comes before the sign and the digit count are settled: -0.0001 with two decimals is
    // 0.00 without a minus, and 9.96 with one decimal grows to 10.0. DBL_MAX is refused although
    // it is finite, while 1e300 is still written.
    const struct {
        const char* name;
        int nDecimals;
        WORD wFlags;
        int nWidth;
        double d;
        std::u16string text;
    } rows[] = {
        {"automatic decimals", -1, kCalcFmtAuto, -1, 0.1 + 0.2, u"0.3"},
        {"automatic decimals from the flags", 4, kCalcFmtAuto, -1, 2.5, u"2.5"},
        {"thousands separators", -1, kCalcFmtAuto | kCalcFmtThousands, -1, 1234567.0, u"1,234,567"},
        {"no minus before zeros", 2, 0, -1, -0.0001, u"0.00"},
        {"given decimals", 2, 0, -1, 2.5, u"2.50"},
        {"half up", 2, 0, -1, 0.125, u"0.13"},
        {"half up, negative", 0, 0, -1, -2.5, u"-3"},
        {"a carry into a new digit", 1, 0, -1, 9.96, u"10.0"},
        {"zero", 0, 0, -1, 0.0, u"0"},
        {"zero with decimals", 3, 0, -1, 0.0, u"0.000"},
        {"zero in scientific notation", 2, kCalcFmtScientific, -1, 0.0, u"0e+00"},
        {"scientific notation", 2, kCalcFmtScientific, -1, 12345.0, u"1.23e+04"},
        {"scientific, negative exponent", 1, kCalcFmtScientific, -1, -0.00042, u"-4.2e-04"},
        {"trailing zeros cut", 4, kCalcFmtAuto | kCalcFmtScientific, -1, 1.5, u"1.5"},
        {"a small value, automatic", -1, kCalcFmtAuto, -1, 0.00001, u"0.00001"},
        {"about 12 significant digits", -1, kCalcFmtAuto, -1, 2.0 / 3.0, u"0.666666666667"},
        {"a large value in a narrow width", -1, kCalcFmtAuto, 15, 1e300, u"1e+300"},
        {"the width decides the decimals", -1, kCalcFmtAuto, 6, 3.14159265, u"3.1416"},
        {"integer digits that do not fit", -1, kCalcFmtAuto, 8, 123456789.0, u"1.23e+08"},
        {"a width of one", -1, kCalcFmtAuto, 1, 7.6, u"8"},
        {"a minus takes a place", -1, kCalcFmtAuto, 6, -3.14159265, u"-3.142"},
        {"a minus with no room", -1, kCalcFmtAuto, 0, -1.0, u""},
        {"too many digits for fixed notation", 2, 0, -1, 1e300, u"1.00e+300"},
        {"the largest value is too large", 2, 0, -1, DBL_MAX, u"error"},
        {"so is the smallest", 2, 0, -1, -DBL_MAX, u"error"},
        {"and what is not a number", 2, 0, -1, std::nan(""), u"error"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(Write(r.nDecimals, r.wFlags, r.nWidth, r.d), r.text);
    }
    g_wCalcFormatFlags = 0;
    std::vector<WCHAR16> w(8);
    // Called without the wrapper to see the bare -1 and the status, which tells the positive
    // overflow from the negative one.
    EXPECT_EQ(CalcNumberToText(2, w.data(), 8, DBL_MAX, -1), -1);
    EXPECT_EQ(g_wCalcStatus, kCalcErrTooLarge);
    EXPECT_EQ(CalcNumberToText(2, w.data(), 8, -DBL_MAX, -1), -1);
    EXPECT_EQ(g_wCalcStatus, kCalcErrTooLargeNegative);
}

TEST_F(NumIo, WritingUsesTheCurrentSeparatorsAndStopsAtTheRoom)
{
    g_calcSep.wCurDecimal = ',';
    g_calcSep.wCurThousands = '.';
    EXPECT_EQ(Write(2, kCalcFmtThousands, -1, 1234.5), u"1.234,50");
    EXPECT_EQ(Write(-1, kCalcFmtAuto, -1, 0.25), u"0,25");
    // A text that is too long is cut, not refused: a room of 4 leaves 123 and the closing zero.
    EXPECT_EQ(Write(0, 0, -1, 12345.0, 4), u"123");
    // The cut can fall inside the exponent, and the caller gets no error for it.
    EXPECT_EQ(Write(2, 0, -1, 1e300, 6), u"1,00e");
}

// A negative digit count rounds to the left of the point: 1234 with -2 gives 1200. With -400 the
// rounding unit is far beyond the range of a double, and the result must be 0, not NaN.
TEST_F(NumIo, ValuesRoundHalfAwayFromZero)
{
    const struct {
        double d;
        int n;
        double expect;
    } rows[] = {{2.5, 0, 3.0}, {-2.5, 0, -3.0}, {1.005, 1, 1.0}, {1234.5678, 2, 1234.57}, {1234.0, -2, 1200.0},
                {5.0, -400, 0.0}};
    for (const auto& r : rows)
        EXPECT_DOUBLE_EQ(CalcRoundValue(r.d, r.n), r.expect) << r.d << " to " << r.n;
}

// The return value is the number of characters used. An exponent mark without digits is not taken,
// so 12e uses 2. Overflow gives a signed infinity and underflow 0, and both still use the whole
// text: 100e-330 is 1e-328, below the smallest double.
TEST_F(NumIo, AsciiNumbersConvertAsFarAsTheyRead)
{
    const struct {
        const char* psz;
        UINT cUsed;
        double d;
    } rows[] = {{"1.5", 3, 1.5}, {"-0.25e1", 7, -2.5}, {"12e", 2, 12.0}, {".5x", 2, 0.5}, {"x", 0, 0.0}, {"1e400", 5, HUGE_VAL}, {"-1e400", 6, -HUGE_VAL}, {"1e-400", 6, 0.0},
                {"0.0000e-400", 11, 0.0}, {"100e-330", 8, 0.0}};
    for (const auto& r : rows) {
        double d = 0;
        EXPECT_EQ(CalcAsciiToDouble(r.psz, UINT(std::strlen(r.psz)), &d), r.cUsed) << r.psz;
        // When nothing was read there is no number to compare.
        if (r.cUsed != 0) {
            EXPECT_EQ(d, r.d) << r.psz;
        }
    }
}

// An impossible date gives -1. February 28, 1900 is 59 and March 1 is 60, as 1900 has no leap day.
// 400 years have 146097 days, so February 29, 2400 is 36584 + 146097 = 182681. Day 0 stands for
// the last day of the month before, but month 0 is refused.
TEST_F(NumIo, DateSerialsCountDaysFrom1900)
{
    const struct {
        int y, m, d;
        double serial;
    } rows[] = {
        {1900, 1, 1, 1},        {1900, 2, 28, 59},   {1900, 3, 1, 60},   {2000, 2, 29, 36584},
        {2000, 1, 1, 36525},    {1900, 2, 29, -1},   {2100, 2, 29, -1},  {2400, 2, 29, 182681},
        {3200, 2, 29, -1},      {2000, 4, 31, -1},   {2000, 3, 0, 36584}, {1899, 12, 31, -1},
        {2000, 0, 1, -1},
    };
    for (const auto& r : rows)
        EXPECT_EQ(CalcDateSerial(r.y, r.m, r.d), r.serial) << r.y << "-" << r.m << "-" << r.d;
    // Month 13 is accepted as January of the next year.
    EXPECT_EQ(CalcDateSerial(1999, 13, 1), CalcDateSerial(2000, 1, 1));
    EXPECT_EQ(CalcIsLeapYear(2000), 1);
    EXPECT_EQ(CalcIsLeapYear(1900), 0);
    // The multiples of 3200 tested here, 3200 and 6400, have no leap day, although both divide by
    // 400.
    EXPECT_EQ(CalcIsLeapYear(6400), 0);
}

}  // namespace
