// functions_test.cpp: the function library: each group's functions with their results and
// errors, the financial solvers, dates and times, lookups over cells, text matching and the
// random numbers.
#include "evaltest.h"

#include "platform/win/clock.h"
#include "core/errreport.h"
#include "core/fptrap.h"
#include "reference/intlsvc.h"
#include "tables/calc/datetime.h"
#include "tables/calc/match.h"
#include "tables/calc/random.h"
#include "support/celldate.h"
#include "tables/langtables.h"

#include <cmath>
#include <ctime>
#include <optional>
#include <string>

namespace evaltest {

// Results such as atan(1)*4 and radians(180) are compared with this within a tolerance, so their
// last bits need not agree.
constexpr double kPi = 3.141592653589793;

// One formula with its expected outcome. A nonzero wError makes it a failure row, and dValue is
// then not looked at.
struct NUMCASE {
    const char16_t* pszFormula;
    double dValue;   // the number (when wError is 0)
    WORD wError;
};

// Runs each row through the evaluator. The tolerance is absolute, not relative to the size of the
// number. A row that gives something other than a number ends this function through ASSERT_EQ, so
// the rows after it are not tried, but the calling test goes on with its next check.
void CheckNumbers(const NUMCASE* pRows, size_t n, double dTolerance = 1e-9)
{
    for (size_t i = 0; i < n; ++i) {
        const NUMCASE& r = pRows[i];
        SCOPED_TRACE(Narrow(r.pszFormula));
        const EVALOUT e = CalcEval::Eval(r.pszFormula);
        // A failure row must fail with exactly its own code. An error of another kind counts as a
        // mismatch.
        if (r.wError != 0) {
            EXPECT_EQ(e.nResult, kCalcEvalFailed);
            EXPECT_EQ(e.wError, r.wError);
            continue;
        }
        ASSERT_EQ(e.nResult, kCalcEvalNumber) << "error " << e.wError;
        EXPECT_NEAR(e.value.d, r.dValue, dTolerance);
    }
}

// The rows fix conventions that are easy to change by accident. mod takes the sign of the
// dividend: -7 is -2*3 - 1, so the result is -1. int cuts towards zero, and round takes halves
// away from zero. atan2 takes x before y, so atan2(0,-1) points straight down and gives -pi/2.
TEST_F(CalcEval, ArithmeticAndRoundingFunctions)
{
    // Overflow has one code for each direction: 2 for positive, 3 for negative. exp(1000)
    // overflows before the minus is applied, so -exp(1000) still gives 2. neg(exp(709)) is about
    // -8.2e307 and still fits; only the multiplication by 10 passes the range, on the negative
    // side, and gives 3.
    const NUMCASE rows[] = {
        {u"power(0,0)", 0, 5},
        {u"power(-8,1/3)", 0, 5},
        {u"power(-8,3)", -512, 0},
        {u"power(2,0.5)", std::sqrt(2.0), 0},
        {u"mod(7,0)", 0, 1},
        {u"mod(-7,3)", -1, 0},
        {u"mod(7.5,2)", 1.5, 0},
        {u"ln(0)", 0, 5},
        {u"ln(exp(2))", 2, 0},
        {u"log(1000)", 3, 0},
        {u"log(8,2)", 3, 0},
        {u"log(8,1)", 0, 1},
        {u"log(8,-2)", 0, 5},
        {u"sqrt(-1)", 0, 37},
        {u"sqrt(16)", 4, 0},
        {u"pi()", kPi, 0},
        {u"sin(pi())", 0, 0},
        {u"cos(pi()/2)", 0, 0},
        {u"tan(pi()/2)", 0, 37},
        {u"tan(pi())", 0, 0},
        {u"asin(2)", 0, 5},
        {u"acos(1)", 0, 0},
        {u"atan(1)*4", kPi, 0},
        {u"atan2(0,0)", 0, 5},
        {u"atan2(0,-1)", -kPi / 2, 0},
        {u"atan2(-1,0)", kPi, 0},
        {u"radians(180)", kPi, 0},
        {u"degrees(pi())", 180, 0},
        {u"round(2.345,2)", 2.35, 0},
        {u"round(-2.5,0)", -3, 0},
        {u"round(1234,-2)", 1200, 0},
        {u"round(1,16)", 0, 20},
        {u"round(1,-309)", 0, 2},
        {u"int(-2.7)", -2, 0},
        {u"sign(-3)", -1, 0},
        {u"abs(-3)", 3, 0},
        {u"neg(4)", -4, 0},
        {u"iszero(0)", 1, 0},
        {u"true()+false()", 1, 0},
        {u"fact(5)", 120, 0},
        {u"fact(171)", 0, 2},
        {u"row()", kRow + 1, 0},
        {u"column()", kColumn + 1, 0},
        {u"exp(1000)", 0, 2},
        {u"-exp(1000)", 0, 2},
        {u"neg(exp(709))*10", 0, 3},
        {u"reserved1(1)", 0, 10},
        {u"reserved2()", 0, 10},
        {u"reserved3(1,2)", 0, 10},
        {u"na()", 0, 0},
        {u"identity(3)*2", 6, 0},
        {u"identity(3,4)", 0, 10},
        {u"sqrt(1,2)", 0, 8},
        {u"sqrt(\"a\")", 0, 6},
    };
    CheckNumbers(rows, std::size(rows));
}

// An empty list gives 0 for sum, and, average and product. choose counts from 1, and from the end
// for a negative index, so choose(-1,4,5,6) is 6; index 0 or one past the list fails with 35.
TEST_F(CalcEval, ListFunctions)
{
    // For var(1,2,3,4) the mean is 2.5 and the squared deviations add up to 5: var divides by n -
    // 1 for 5/3, varp by n for 1.25. npv takes its rate last and discounts even the first value by
    // one period, so npv(100,100,0.1) is 100/1.1 + 100/1.21. A rate of -1 makes the divisor 0,
    // which gives error 1.
    const NUMCASE rows[] = {
        {u"sum()", 0, 0},
        {u"sum(1,2,3)", 6, 0},
        {u"and(1,2)", 1, 0},
        {u"and(1,0)", 0, 0},
        {u"and()", 0, 0},
        {u"or(0,0)", 0, 0},
        {u"or(0,3)", 1, 0},
        {u"average(2,4)", 3, 0},
        {u"average()", 0, 0},
        {u"count(1,2,3)", 3, 0},
        {u"min(3,1,2)", 1, 0},
        {u"max(3,1,2)", 3, 0},
        {u"isblank()", 1, 0},
        {u"isblank(0)", 0, 0},
        {u"subtract(10,1,2)", 7, 0},
        {u"product(2,3,4)", 24, 0},
        {u"product()", 0, 0},
        {u"divide(8,2,2)", 2, 0},
        {u"divide(8,0)", 0, 1},
        {u"isnumber(1,2)", 1, 0},
        {u"isnumber(1,\"a\")", 0, 0},
        {u"istext(\"a\")", 1, 0},
        {u"choose(-1,4,5,6)", 6, 0},
        {u"choose(2,4,5,6)", 5, 0},
        {u"choose(0,4)", 0, 35},
        {u"choose(3,4)", 0, 35},
        {u"var(1,2,3,4)", 5.0 / 3, 0},
        {u"varp(1,2,3,4)", 1.25, 0},
        {u"stdevp(1,2,3,4)", std::sqrt(1.25), 0},
        {u"stdev(2,4,4,4,5,5,7,9)", std::sqrt(32.0 / 7), 0},
        // Equal values: rounding leaves the sum of squares a hair short; the deviation is 0.
        {u"stdev(0.1,0.1,0.1)", 0, 0},
        {u"stdevp(0.1,0.1,0.1)", 0, 0},
        {u"npv(100,100,0.1)", 100 / 1.1 + 100 / 1.21, 0},
        {u"npv(100,-1)", 0, 1},
        {u"npv(1)", 0, 8},
    };
    CheckNumbers(rows, std::size(rows));
    // No value: the empty result, not 0.
    for (const char16_t* psz : {u"min()", u"max()", u"min(A20:B25)", u"max(A20:B25,\"t\")", u"var(1)", u"stdevp()",
                                u"blank()", u"choose(1)"}) {
        // Nothing is put into A20:B25 here, and the text "t" does not count as a value for max.
        // var(1) has one value, but its divisor n - 1 would be 0.
        SCOPED_TRACE(Narrow(psz));
        const EVALOUT e = Eval(psz);
        EXPECT_EQ(e.nResult, kCalcEvalOther);
        // With the result code and the kind both checked, neither the number 0 nor an empty text
        // can pass as the empty result.
        EXPECT_EQ(e.value.Kind(), kCalcValEmpty);
    }
}

// pv and pmt take the amount and the payment with the same sign, while fv and nper want money paid
// and money received with opposite signs. A last argument of 1 puts payments at the start of the
// period: fv(0.1,0,-100,2,1) is 100*1.21 + 100*1.1 = 231.
TEST_F(CalcEval, FinancialFunctions)
{
    // The rate that doubles an amount in 10 periods, about 0.0718, from 1000*(1 + r)^10 = 2000.
    // Both the long and the three-argument form of rate must find it.
    const double dRate = std::pow(2.0, 0.1) - 1;
    // irr takes its guess last. For -100, 60, 60, with x = 1 + r, the equation is 100x² - 60x - 60
    // = 0, whose positive root is about 1.1307. In the row with guess -0.5, the flows -1, 1.5, 0
    // compounded to the last period give -0.25 + 0.75 = 0.5, the same as -1 + 1.5 at rate 0, so a
    // line through the two points has no slope to follow. ddb(1000,500,5,2) would take 240 from
    // 600, but stops at the salvage value and gives 100.
    const NUMCASE rows[] = {
        {u"rate(-1000,0,10,2000)", dRate, 0},
        {u"rate(2000,1000,10)", dRate, 0},
        {u"rate(1000,100,10,2000)", 0, 10},    // all positive: no solution
        {u"rate(1000,0,0,2000)", 0, 1},
        {u"rate(1000,100,10,1000)", 0, 1},
        // The search and refinement find the rate at which the annuity comes out at its value.
        {u"fv(rate(-1000,-100,10,3000),-1000,-100,10,0)", 3000, 0},
        {u"fv(rate(1000,-150,10,0),1000,-150,10,0)", 0, 0},
        {u"fv(0,0,-100,10)", 1000, 0},
        {u"fv(0.1,-1000,0,1,0)", 1100, 0},
        {u"fv(0.1,0,-100,2,1)", 231, 0},
        {u"pv(0,100,10,0)", 1000, 0},
        {u"pv(0.1,100,0,0)", 0, 1},
        {u"pv(0.1,0,1,-110,0)", 100, 0},
        {u"pmt(0,1000,10,0)", 100, 0},
        {u"pmt(0.1,1000,1,0)", 1100, 0},
        {u"pmt(0,1000,0,0)", 0, 1},
        {u"nper(0,100,-10,0)", 10, 0},
        {u"nper(0,100,0,0)", 0, 35},
        {u"nper(-1,100,-10,0)", 0, 5},
        {u"nper(0.1,-1000,0,1100,0)", 1, 0},
        {u"fv(1,2,3)", 0, 8},
        {u"fv(\"a\",1,2,3)", 0, 6},
        {u"irr(-100,60,60,0.1)", (60 + std::sqrt(3600.0 + 24000)) / 200 - 1, 0},
        {u"irr(0,10,0.1)", 0, 10},
        {u"irr(-1,1.5,0,-0.5)", 0, 10},       // equal values at the guess and at 0: no solution
        {u"rate(0,-1,10000,1E308)", 0, 10},   // the trial values overflow: the search ends
        {u"irr(-100,110,0)", 0.1, 0},
        {u"irr(5)", 0, 8},
        {u"sln(1000,100,9)", 100, 0},
        {u"sln(1,1,0)", 0, 1},
        {u"syd(1000,100,9,1)", 180, 0},
        {u"ddb(1000,100,5,1)", 400, 0},
        {u"ddb(1000,100,5,2)", 240, 0},
        {u"ddb(1000,100,5,0)", 0, 0},
        {u"ddb(1000,500,5,2)", 100, 0},    // the book value falls below the salvage in period 2
        {u"ddb(1000,500,5,3)", 0, 0},
        {u"ddb(1000,100,0,1)", 0, 1},
    };
    // The tolerance is wider because rate and irr search for their result, and fv over 10 periods
    // enlarges any small difference left in the rate.
    CheckNumbers(rows, std::size(rows), 1e-7);
}

// Serial 1 is January 1, 1900, and 1900, 2100 and 3200 have no February 29. Two-digit years split
// at 30: 29 means 2029 and 30 means 1930. Month 13 rolls into the next January, but 14 is refused,
// and in the same way time accepts hour 24 as 0 and refuses 25.
TEST_F(CalcEval, DatesAndTimes)
{
    // A time is a fraction of a day: time(1,2,3) is 3600 + 120 + 3 = 3723 seconds out of 86400.
    // The rows near 1E300 check that values far outside the integer range end in an error or a
    // fixed result.
    const NUMCASE rows[] = {
        {u"date(2,29,1900)", 0, 23},
        {u"date(2,29,2000)", 36584, 0},
        {u"date(13,1,1999)-date(1,1,2000)", 0, 0},
        {u"date(1,1,1900)", 1, 0},
        {u"date(1,1,29)-date(1,1,2029)", 0, 0},
        {u"date(1,1,30)-date(1,1,1930)", 0, 0},
        {u"date(1,1,101)", 0, 23},
        {u"date(14,1,2000)", 0, 23},
        {u"date(4,31,2000)", 0, 23},
        {u"date(3,0,2000)", 36584, 0},       // day 0: the last day of the month before
        {u"date(3,1,2100)-date(2,28,2100)", 1, 0},
        {u"date(3,1,3200)-date(2,28,3200)", 1, 0},
        {u"year(36584)", 2000, 0},
        {u"month(36584)", 2, 0},
        {u"day(36584)", 29, 0},
        {u"day(36584.999999)", 1, 0},       // a fraction above 0.99999 is the next day
        {u"year(date(12,31,9999))", 9999, 0},
        {u"year(0)", 1900, 0},
        {u"month(23227140)", 1, 0},
        {u"hour(0.5)", 12, 0},
        {u"minute(0.5)", 0, 0},
        {u"second(0.5)", 0, 0},
        {u"hour(-1)", 0, 0},
        {u"second(time(1,2,3))", 3, 0},
        {u"minute(time(1,2,3))", 2, 0},
        {u"hour(1.75)", 18, 0},
        {u"time(24,0)", 0, 0},
        {u"time(12)", 0.5, 0},
        {u"time(1,2,3)", 3723.0 / 86400, 0},
        {u"time(25,0)", 0, 24},
        {u"time(1,61)", 0, 24},
        {u"date(1E300,1,2000)", 0, 23},
        {u"date(1,1,-1E300)", 0, 23},
        {u"hour(1E306)", 0, 0},
        {u"year(-1E306)", 1900, 0},
    };
    CheckNumbers(rows, std::size(rows));
    // Every day of a stretch of years converts back into the parts it was made of.
    for (int y : {1900, 1901, 1999, 2000, 2024, 2100, 3199, 3200, 3201}) {
        // The first of a month lies just past the end of the month before, so a month length or
        // leap day counted differently in the two directions would show up as a shifted day or
        // month.
        for (int m = 1; m <= 12; ++m) {
            double d = 0;
            // The return value is an error code with 0 for success. A failure ends the test here,
            // since there would be no serial to convert back.
            ASSERT_EQ(CalcDateFromParts(DWORD(m), 1, DWORD(y), &d), 0);
            CALCDATETIME dt;
            CalcSerialToDate(d, &dt);
            EXPECT_EQ(dt.nYear, y);
            EXPECT_EQ(dt.nMonth, m);
            EXPECT_EQ(dt.nDay, 1);
        }
    }
    // The parts for other table code: date and time together; a serial that is no number gives
    // January 1, 1900, 00:00:00 and its error.
    CALCDATETIME dt;
    // The fraction 0.75 is 18 hours, and the whole part gives the date.
    EXPECT_EQ(CalcSerialToDateTime(36584.75, &dt), 0);
    EXPECT_EQ(dt.nYear, 2000);
    EXPECT_EQ(dt.nMonth, 2);
    EXPECT_EQ(dt.nDay, 29);
    // Weekdays count from Sunday as 0. Serial 1 was a Monday, so the weekday is the serial modulo
    // 7: 36584 = 7*5226 + 2.
    EXPECT_EQ(dt.nWeekday, 2);   // a Tuesday
    EXPECT_EQ(dt.nHour, 18);
    EXPECT_EQ(dt.nMinute, 0);
    // The call fails with 27 but still fills in the parts, so a caller that ignores the error
    // reads a valid date and not leftovers of the call before.
    EXPECT_EQ(CalcSerialToDateTime(std::nan(""), &dt), 27);
    EXPECT_EQ(dt.nYear, 1900);
    EXPECT_EQ(dt.nMonth, 1);
    EXPECT_EQ(dt.nDay, 1);
    EXPECT_EQ(dt.nHour, 0);
    // No floating-point trap may stay installed once the conversions, the one with NaN among them,
    // have returned.
    EXPECT_FALSE(AppFpTrapInstalled());
    // The date order byte: year first (bit 0), day before month (bits 1 and 2 clear).
    double ad[3] = {2000, 2, 29}, m = 0, d = 0, yr = 0;
    // The value 3 sets bits 0 and 1, so the numbers are read as year, month, day.
    CalcOrderDateArgs(3, ad, &m, &d, &yr);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(d, 29);
    EXPECT_EQ(yr, 2000);
    const double ad2[3] = {29, 2, 2000};
    // With no bit set the order is day, month, year. The outputs still hold 2 and 29 from the call
    // before, so these checks catch a swap but not a call that writes nothing.
    CalcOrderDateArgs(0, ad2, &m, &d, &yr);
    EXPECT_EQ(m, 2);
    EXPECT_EQ(d, 29);
}

// find returns a position counted from 1, or 0 when nothing matches, and ignores case. In a
// pattern ? stands for one character and * for a run, ^ takes the next character literally, and an
// apostrophe ties the pattern to the start or end of the text.
TEST_F(CalcEval, TextFunctionsAndMatching)
{
    const NUMCASE rows[] = {
        {u"len(\"abc\")", 3, 0},
        {u"len(5)", 0, 7},
        {u"find(\"A?C\",\"ABC\")", 1, 0},
        {u"find(\"A?C\",\"xxabc\")", 3, 0},
        {u"find(\"^*\",\"a*b\")", 2, 0},
        {u"find(\"^*\",\"ab\")", 0, 0},
        {u"find(\"b*d\",\"abxxd\")", 2, 0},
        {u"find(\"'b\",\"ab\")", 0, 0},           // anchored at the start
        {u"find(\"b'\",\"abc\")", 0, 0},          // anchored at the end
        {u"find(\"c'\",\"abc\")", 3, 0},
        {u"code(\"A\")", 65, 0},
        {u"code(\"\")", 0, 0},
        {u"value(\"12.5\")", 12.5, 0},
        {u"mid(\"abc\",0,1)", 0, 5},
    };
    CheckNumbers(rows, std::size(rows));
    // Formulas that give text need a table of their own, as CheckNumbers accepts only numbers. A
    // negative count leaves characters off: left with -2 drops the last two, right with -2 the
    // first two, and mid(\"abcdef\",2,-1) drops the last one. A negative start in mid counts from
    // the end, and a length past the end is cut.
    const struct {
        const char16_t* pszFormula;
        const char16_t* pszText;
    } texts[] = {
        {u"concat(\"ab\",\"cd\",\"e\")", u"abcde"},
        {u"mid(\"abcdef\",2,3)", u"bcd"},
        {u"mid(\"abcdef\",-2,5)", u"ef"},
        {u"mid(\"abcdef\",2,-1)", u"bcde"},
        {u"mid(\"abcdef\",2,0)", u""},
        {u"left(\"abcdef\",2)", u"ab"},
        {u"left(\"abcdef\",-2)", u"abcd"},
        {u"right(\"abcdef\",2)", u"ef"},
        {u"right(\"abcdef\",-2)", u"cdef"},
        {u"upper(\"abC\")", u"ABC"},
        {u"lower(\"AbC\")", u"abc"},
        {u"trim(\"  a   b  \")", u"a b"},
        {u"rept(\"ab\",3)", u"ababab"},
        {u"rept(\"ab\",-1)", u""},
        {u"replace(\"abcdef\",2,3,\"X\")", u"aXef"},
        {u"fixed(2.345,2)", u"2.35"},
        {u"fixed(2.5)", u"3"},
        {u"char(65)", u"A"},
    };
    for (const auto& r : texts) {
        SCOPED_TRACE(Narrow(r.pszFormula));
        const EVALOUT e = Eval(r.pszFormula);
        ASSERT_EQ(e.nResult, kCalcEvalText) << "error " << e.wError;
        EXPECT_EQ(e.text, r.pszText);
    }
    // A number where text is wanted gives 7, as in len(5). The opposite case, text where a number
    // is wanted, gives 6.
    EXPECT_EQ(Eval(u"concat(1,\"a\")").wError, 7);
    EXPECT_EQ(Eval(u"fixed(1,16)").wError, 20);
    // Matching as comparisons use it: both ends anchored, case-insensitive, spaces as one.
    const struct {
        const char16_t* pszPattern;
        const char16_t* pszText;
        // The order of the pattern relative to the text: 0 for a match, -1 when the pattern sorts
        // first, 1 when it sorts after. In a?c against ac the ? takes the c, which leaves pattern
        // over at the end of the text, so the result is 1. The escaped ^? against x compares a
        // plain question mark, which sorts before x.
        int nOrder;
    } cmp[] = {
        {u"abc", u"ABC", 0}, {u"a*", u"abc", 0}, {u"*", u"", 0}, {u"?", u"x", 0}, {u"a?c", u"ac", 1},
        {u"abc", u"abd", -1}, {u"ab", u"abc", -1}, {u"abc", u"ab", 1}, {u"^?", u"?", 0}, {u"^?", u"x", -1},
        {u"a b", u"a\u00a0b", 0},
        {u"*b*c", u"abxbyc", 0}, {u"*b?c", u"abxbyc", 0}, {u"a*c", u"abcd", -1}, {u"**", u"", 0},
    };
    for (const auto& c : cmp) {
        SCOPED_TRACE(Narrow(c.pszPattern) + " / " + Narrow(c.pszText));
        EXPECT_EQ(CalcMatchCompare(c.pszPattern, c.pszText), c.nOrder);
    }
    // Many stars against a long text that never matches: one pass per start, not a search tree.
    const std::u16string stars = u"*a*a*a*a*a*a*a*a*a*a*a*a*b";
    // The text has no b, so the match must fail. Trying each way of sharing 4000 letters among the
    // stars would practically never end, and the test would hang instead of reporting a wrong
    // value.
    EXPECT_NE(CalcMatchCompare(stars, std::u16string(4000, u'a')), 0);
    // The only b is at the very end, yet the position reported is 1, the leftmost start from which
    // the pattern can reach it.
    EXPECT_EQ(CalcMatchFind(u"a*a*b", std::u16string(300, u'a') + u"b"), 1);
}

TEST_F(CalcEval, LookupsOverCells)
{
    // A1:B4 a vertical table: 10 one, 20 two, 30 three, 40 four (as numbers 1 to 4 beside).
    for (WORD r = 0; r < 4; ++r) {
        // Put takes row and column from 0, so row 0, column 0 is A1. The text is built from one
        // digit and a zero: for r = 2 it is 30.
        Put(r, 0, std::u16string(1, char16_t(u'1' + r)) + u"0");
        Put(r, 1, std::u16string(1, char16_t(u'1' + r)));
    }
    // D1:G2 a horizontal table: 5 6 7 8 over 50 60 70 80.
    for (WORD c = 0; c < 4; ++c) {
        Put(0, WORD(3 + c), std::u16string(1, char16_t(u'5' + c)));
        Put(1, WORD(3 + c), std::u16string(1, char16_t(u'5' + c)) + u"0");
    }
    // The offset in lookup counts from the searched line: 0 returns the value found, 1 its
    // neighbour. index, cell and range take the column before the row, so cell(2,1) is B1, which
    // holds 1, and not A2, which holds 20. In tablelookup(D1:G2,7.5,5), 7.5 falls back to the
    // column headed 7 and 5 picks the first row, which gives 7.
    const NUMCASE rows[] = {
        {u"lookup(A1:B4,20,1)", 2, 0},
        {u"lookup(A1:B4,25,1)", 2, 0},       // the row before the first greater one
        {u"lookup(A1:B4,25>,1)", 3, 0},      // with the marker, the greater one
        {u"lookup(A1:B4,99,1)", 4, 0},       // past the end: the last row
        {u"lookup(A1:B4,30,0)", 30, 0},
        {u"lookup(30,A1:B4)", 3, 0},         // two arguments: the last column
        {u"lookup(A1:B4,30)", 3, 0},
        {u"lookup(A1:B4,30,-5)", 0, 18},
        {u"lookup(D1:G2,7,1)", 70, 0},       // wider than tall: along the first row
        {u"match(A1:B4,30,1)", 3, 0},
        {u"index(A1:B4,2,-1)", 4, 0},        // row -1: the last row
        {u"index(A1:B4,-1,1)", 1, 0},
        {u"index(A1:B4,3,1)", 0, 19},
        {u"index(5,1,1)", 0, 14},
        {u"tablematch(A1:B4,1,30)", 3, 0},
        {u"tablelookup(D1:G2,7,55)", 70, 0},    // past the end of the first column: its last row
        {u"tablelookup(D1:G2,7.5,5)", 7, 0},
        {u"sum(range(1,1,2,2))", 10 + 1 + 20 + 2, 0},
        {u"sum(range(\"A1:A2\"))", 30, 0},
        {u"cell(2,1)", 1, 0},
        {u"cell(\"B2\")*2", 4, 0},
        {u"cell(0,1)", 0, 18},
        {u"iserror(A1)", 0, 0},
        {u"iserror(5)", 0, 35},
    };
    CheckNumbers(rows, std::size(rows));
    // A lookup without a hit is no error: 5 lies before the first key, nothing is greater than 99,
    // and match does not settle for the 20 before 25 as lookup does.
    for (const char16_t* psz : {u"lookup(A1:B4,5,1)", u"lookup(A1:B4,99>,1)", u"match(A1:B4,25,1)",
                                u"tablematch(A1:B4,2,35)"}) {
        SCOPED_TRACE(Narrow(psz));
        EXPECT_EQ(Eval(psz).value.Kind(), kCalcValEmpty);
    }
    // Error results: 79 any, 80 only those not caused by another cell.
    Put(5, 0, u"=1/0");
    // A7 fails only because A6 does, which is the case that iserror reports and iserr does not.
    Put(6, 0, u"=A6+1");
    // Reading a failed cell gives 25, not the code 1 that 1/0 has by itself, and one failed cell
    // is enough to make the sum over a range fail.
    const NUMCASE errs[] = {
        {u"iserror(A6)", 1, 0},
        {u"iserr(A6)", 1, 0},
        {u"iserror(A7)", 1, 0},
        {u"iserr(A7)", 0, 0},
        {u"A6", 0, 25},
        {u"sum(A5:A7)", 0, 25},
    };
    CheckNumbers(errs, std::size(errs));
}

TEST_F(CalcEval, RandomNumbersFollowTheStateAndTheClock)
{
    const WORD wSaved = g_wCalcRandom;
    // The check below needs this starting state to be 46461, which comes out as about 0.7089.
    g_wCalcRandom = kCalcRandomSeed;
    // 0 repeats the state.
    EXPECT_DOUBLE_EQ(CalcRandom(0), 46461 / 65536.0);
    // At 01:02:03: t = 3*100 + 2*6000 + 1*360000 = 372300 = 0x0005AE4C.
    std::tm tm{};
    tm.tm_year = 120;
    tm.tm_mon = 0;
    tm.tm_mday = 2;
    tm.tm_hour = 1;
    tm.tm_min = 2;
    tm.tm_sec = 3;
    // A value of -1 leaves it to mktime to find out whether daylight saving time applies, so the
    // hour stays the local hour asked for.
    tm.tm_isdst = -1;
    PlatWallClockSet(std::mktime(&tm));
    // The mix is worked out here independently of the code under test. The low byte is 0x4C ^ 0x05
    // = 0x49, the high byte 0xAE ^ 0x49 = 0xE7, so w is 0xE749.
    const WORD wLow = 0x4C ^ 0x05;
    const WORD wHigh = 0xAE ^ 0 ^ wLow;
    const WORD w = WORD(wLow | (wHigh << 8));
    const WORD x = WORD(46461 ^ w);
    // One step is an exclusive or with w, a rotation left by one bit and an addition that wraps at
    // 16 bits. Here 46461 ^ 0xE749 is 0x5234, rotated 0xA468, and adding w leaves 0x8BB1, about
    // 0.5457.
    const WORD wNext = WORD(w + WORD((x << 1) | (x >> 15)));
    EXPECT_DOUBLE_EQ(CalcRandom(1), wNext / 65536.0);
    // The step stored its result as the new state, so asking for a repeat returns the same number.
    EXPECT_DOUBLE_EQ(CalcRandom(0), wNext / 65536.0);
    // A negative argument is added to the state first.
    g_wCalcRandom = 100;
    // The state becomes 95 before the clock is mixed in. This time the top bit of x2 is set, so
    // the rotation really carries a bit round to the bottom.
    const WORD x2 = WORD((100 - 5) ^ w);
    EXPECT_DOUBLE_EQ(CalcRandom(-5), WORD(w + WORD((x2 << 1) | (x2 >> 15))) / 65536.0);
    const EVALOUT e = Eval(u"rand()");
    ASSERT_EQ(e.nResult, kCalcEvalNumber);
    EXPECT_GE(e.value.d, 0);
    // A 16-bit state divided by 65536 stays below 1.
    EXPECT_LT(e.value.d, 1);
    PlatWallClockSet(0);
    g_wCalcRandom = wSaved;
}

TEST_F(CalcEval, DatesTimesAndMoneyAsText)
{
    // The default date format and the currency table are globals. They are copied here and
    // restored at the end so that other tests see their own settings.
    const TBLTEXT savedDate = g_strTblDefaultDate;
    const TBLCURRENCY savedMoney = g_tblCurrencies[0];
    RefIntlSetCannotMake(false);
    // The expected texts show how the codes come out: two-digit month, two-digit day and
    // four-digit year, with slashes between.
    g_strTblDefaultDate = {WCHAR16(0xFA01), '/', WCHAR16(0xFA02), '/', WCHAR16(0xFA00)};
    g_tblCurrencies[0].astrTexts[1] = {'$'};
    g_tblCurrencies[0].bFormat = 0x82;   // two decimals, the symbol first
    // The currency symbol goes before the minus sign, and the amount gets two decimals but no
    // thousands separators.
    const struct {
        const char16_t* pszFormula;
        const char16_t* pszText;
    } rows[] = {
        {u"datetext(36584)", u"02/29/2000"},
        {u"datetext(date(1,2,2003))", u"01/02/2003"},
        {u"timetext(0.75)", u"18:00:00"},
        {u"timetext(time(1,2,3))", u"01:02:03"},
        {u"dollar(2.5)", u"$2.50"},
        {u"dollar(-1234.567)", u"$-1234.57"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(Narrow(r.pszFormula));
        const EVALOUT e = Eval(r.pszFormula);
        ASSERT_EQ(e.nResult, kCalcEvalText) << "error " << e.wError;
        EXPECT_EQ(e.text, r.pszText);
    }
    g_tblCurrencies[0].bFormat = 0x02;   // the symbol after the number
    EXPECT_EQ(Eval(u"dollar(3)").text, u"3.00$");
    // The current moment: the default format, with the time of day for the one that asks for it;
    // a cell's own format (a picture) first.
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 2;
    tm.tm_mday = 9;
    tm.tm_hour = 17;
    tm.tm_min = 5;
    tm.tm_sec = 42;
    tm.tm_isdst = -1;
    PlatWallClockSet(std::mktime(&tm));
    WCHAR16 (*pSavedRows)[kTblDateRowChars] = g_pTblDateRows;
    // The date rows are taken away for the checks that follow, whose texts then follow the default
    // format or the cell's picture.
    g_pTblDateRows = nullptr;
    EXPECT_EQ(Eval(u"today()").text, u"03/09/2024");
    EXPECT_EQ(Eval(u"now()").text, u"03/09/2024 17:05:42");
    std::optional<TestCellDate> cell;
    cell.emplace(u"d.M.yyyy", /*fInTable=*/true);
    // Single letters in the picture still give two digits: the 9th of March is 09.03.
    EXPECT_EQ(Eval(u"today()").text, u"09.03.2024");
    EXPECT_EQ(Eval(u"datetext(36584)").text, u"29.02.2000");
    EXPECT_EQ(Eval(u"now()").text, u"03/09/2024 17:05:42") << "the cell's format has no time of day";
    cell.reset();
    cell.emplace(u"d.M. H:mm", /*fInTable=*/true);
    EXPECT_EQ(Eval(u"now()").text, u"09.03. 17:05");
    // The serial 0.5 has no day of its own, so the date part shows January 1, as year(0) gives
    // 1900.
    EXPECT_EQ(Eval(u"timetext(0.5)").text, u"01.01. 12:00") << "the cell's own format";
    cell.reset();
    g_pTblDateRows = pSavedRows;
    PlatWallClockSet(0);
    // No date service: the numbers in month, day, year order.
    RefIntlSetCannotMake(true);
    // Unlike the default format, this text has no leading zero in the month.
    EXPECT_EQ(Eval(u"datetext(36584)").text, u"2/29/2000");
    RefIntlSetCannotMake(false);
    // A fatal error recorded while the service was switched off must not carry over into later
    // tests.
    AppErrorClearFatal();
    g_strTblDefaultDate = savedDate;
    g_tblCurrencies[0] = savedMoney;
}

TEST_F(CalcEval, TheCurrentMomentComesFromTheClockOrItsFallback)
{
    // 2024-03-09 17:05:42 local time.
    std::tm tm{};
    tm.tm_year = 124;
    tm.tm_mon = 2;
    tm.tm_mday = 9;
    tm.tm_hour = 17;
    tm.tm_min = 5;
    tm.tm_sec = 42;
    tm.tm_isdst = -1;
    RefIntlSetCannotMake(false);
    PlatWallClockSet(std::mktime(&tm));
    double dToday = 0;
    ASSERT_EQ(CalcDateFromParts(3, 9, 2024, &dToday), 0);
    // 17:05:42 is 61542 seconds, about 0.7123 of a day.
    const double dNow = dToday + (17 * 3600 + 5 * 60 + 42) / 86400.0;
    // With no arguments these functions read the clock. 2024 is a leap year, so March 9 is day 69
    // and December 25 is day 360, 291 days later.
    const NUMCASE rows[] = {
        {u"date()", dToday, 0},
        {u"date(12,25)", dToday + 291, 0},   // the current year
        {u"year()", 2024, 0},
        {u"month()", 3, 0},
        {u"day()", 9, 0},
        {u"hour()", 17, 0},
        {u"minute()", 5, 0},
        {u"second()", 42, 0},
        {u"time()", dNow - dToday, 0},
    };
    // The tolerance of 1e-6 days is less than a tenth of a second, so a result one second off
    // still fails.
    CheckNumbers(rows, std::size(rows), 1e-6);
    // No date service: July 15, 1960, 03:14:00.
    RefIntlSetCannotMake(true);
    double d1960 = 0;
    ASSERT_EQ(CalcDateFromParts(7, 15, 1960, &d1960), 0);
    const NUMCASE fallback[] = {
        {u"date()", d1960, 0},
        {u"hour()", 3, 0},
        {u"minute()", 14, 0},
        {u"second()", 0, 0},
    };
    CheckNumbers(fallback, std::size(fallback), 1e-6);
    RefIntlSetCannotMake(false);
    AppErrorClearFatal();
    PlatWallClockSet(0);
}

}  // namespace evaltest
