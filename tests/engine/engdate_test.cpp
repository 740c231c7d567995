// engdate_test.cpp: date and time texts through the international services object.
#include "engine/engdate.h"

#include "core/errreport.h"
#include "platform/win/clock.h"
#include "reference/intlsvc.h"

#include <gtest/gtest.h>

#include <ctime>
#include <string>

namespace {

// Checks date and time texts against a wall clock pinned to one known moment, so the expected
// strings are constants. Each test passes either a date record of its own or null, which stands
// for the current moment, and reads the output back as a UTF-16 string. The clock, the switch that
// makes the services object unavailable and the last fatal error are global, so the fixture resets
// them after each test.
std::u16string Text(LPCWSTR16 pwz)
{
    std::u16string s;
    for (; *pwz != 0; ++pwz)
        s += static_cast<char16_t>(*pwz);
    return s;
}

// A format string mixes plain characters with field codes; the mark bits tell a field from a
// literal such as '-'.
constexpr WCHAR16 F(BYTE bField)
{
    return static_cast<WCHAR16>(kIntlFieldMark | bField);
}

class EngDate : public ::testing::Test {
protected:
    void SetUp() override
    {
        RefIntlSetCannotMake(false);
        // 2024-03-09 (a Saturday) 17:05:42 local time.
        std::tm tm {};
        // The C library counts years from 1900 and months from 0, so 124 and 2 mean March 2024.
        tm.tm_year = 124;
        tm.tm_mon = 2;
        tm.tm_mday = 9;
        tm.tm_hour = 17;
        tm.tm_min = 5;
        tm.tm_sec = 42;
        // A negative value lets mktime work out whether daylight saving applies in the zone of the
        // machine.
        tm.tm_isdst = -1;
        PlatWallClockSet(std::mktime(&tm));
    }
    void TearDown() override
    {
        PlatWallClockSet(0);
        RefIntlSetCannotMake(false);
        AppErrorClearFatal();
    }
};

TEST_F(EngDate, CurrentDateStoresTheMonthFromZero)
{
    DATEREC d {};
    EngGetCurrentDate(&d);
    EXPECT_EQ(d.wYear, 2024);
    EXPECT_EQ(d.bMonth, 2);
    EXPECT_EQ(d.bDay, 9);
    EXPECT_EQ(d.bWeekday, 6);
    EXPECT_EQ(d.bHour, 17);
    EXPECT_EQ(d.bMinute, 5);
    EXPECT_EQ(d.bSecond, 42);
    EXPECT_EQ(d.bSpare, 0);
}

TEST_F(EngDate, WithoutTheServicesObjectTheDateIsFixed)
{
    RefIntlSetCannotMake(true);
    DATEREC d {};
    EngGetCurrentDate(&d);
    // The fallback is a consistent date: month 6 counted from zero is July, and 15 July 1960 was a
    // Friday, weekday 5.
    EXPECT_EQ(d.wYear, 1960);
    EXPECT_EQ(d.bMonth, 6);
    EXPECT_EQ(d.bDay, 15);
    EXPECT_EQ(d.bWeekday, 5);
    EXPECT_EQ(d.bHour, 3);
    EXPECT_EQ(d.bMinute, 14);
    EXPECT_EQ(d.bSecond, 0);
    EXPECT_EQ(AppErrorLastFatal(), 1);

    WCHAR16 out[32] = {'?', 0};
    const WCHAR16 format[] = {F(kIntlFieldYear), 0};
    // Failure shows differently in the two calls: the formatter answers 0 characters, the selector
    // answers 1, where 0 is its success.
    EXPECT_EQ(EngFormatDateTime(format, nullptr, out, 32, 0), 0u);
    EXPECT_EQ(EngFormatDateSelector(out, nullptr, kIntlFieldYear, nullptr), 1);
}

TEST_F(EngDate, ARecordIsHandedOverWithMonthFromOneAndWeekdayModuloSeven)
{
    struct ROW { const char* name; DATEREC d; int month; int weekday; std::u16string text; };
    // Month 13 wraps to 13 mod 12 = 1 and becomes 2 when counted from one; weekday 9 becomes 9 mod
    // 7 = 2.
    const ROW rows[] = {
        {"plain", {1999, 11, 31, 5, 23, 59, 58, 0}, 12, 5, u"1999-12-31 5 23:59:58"},
        {"month and weekday out of range", {2001, 13, 2, 9, 0, 0, 7, 0}, 2, 2, u"2001-02-02 2 00:00:07"},
    };
    const WCHAR16 format[] = {F(kIntlFieldYear), '-', F(kIntlFieldMonth), '-', F(kIntlFieldDay), ' ',
                              F(kIntlFieldWeekday), ' ', F(kIntlFieldHour), ':', F(kIntlFieldMinute), ':',
                              F(kIntlFieldSecond), 0};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        WCHAR16 out[64];
        EXPECT_EQ(EngFormatDateTime(format, &r.d, out, 64, 0), r.text.size());
        EXPECT_EQ(Text(out), r.text);
        ASSERT_NE(RefIntlServices(), nullptr);
        EXPECT_EQ(RefIntlServices()->GetMonth(), r.month);
        EXPECT_EQ(RefIntlServices()->GetWeekday(), r.weekday);
    }
}

TEST_F(EngDate, NowAndSelectorsFormatTheCurrentMoment)
{
    const WCHAR16 format[] = {F(kIntlFieldDay), '.', F(kIntlFieldMonth), 0};
    WCHAR16 out[8];
    EXPECT_EQ(EngFormatDateTime(format, nullptr, out, 8, 0), 5u);
    EXPECT_EQ(Text(out), u"09.03");
    // Room for 3 characters leaves 2 for text, as the terminator takes one; the answer counts only
    // the text.
    EXPECT_EQ(EngFormatDateTime(format, nullptr, out, 3, 0), 2u);   // cut to the output
    EXPECT_EQ(Text(out), u"09");

    WCHAR16 sel[kEngDateSelectorChars];
    UINT cch = 0;
    EXPECT_EQ(EngFormatDateSelector(sel, nullptr, kIntlFieldHour, &cch), 0);
    EXPECT_EQ(Text(sel), u"17");
    EXPECT_EQ(cch, 2u);
}

}  // namespace
