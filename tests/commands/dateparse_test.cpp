// dateparse_test.cpp: the date service's readers: dates by format, times, and the weekday and
// month names of the document's language.
#include "commands/dateparse.h"
#include "commands/dates.h"
#include "core/locale.h"
#include "engine/engstate.h"
#include "platform/maker/qstr/wstr.h"
#include "reference/intlsvc.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

namespace {

// Runs the date readers over tables of texts: whole dates by a format, clock times, and single
// words that name a weekday, month or year. The fixture sets the global document language to US
// and puts the old one back. Names are fetched from the international items of that language
// instead of being spelled out, then built into the input texts, which W turns into the 16-bit
// form the readers take. Rows that must be refused also check that the caller's record keeps its
// values.
class DateParse : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_wLanguage = g_eng.wDocLanguage;
        // The language is two letters in one word, the first in the low byte: 'U' is 0x55 and 'S'
        // is 0x53, giving 0x5355.
        g_eng.wDocLanguage = WORD('U' | ('S' << 8));
    }
    void TearDown() override
    {
        // Undone here and not in the test that sets it, so it is also undone when that test stops
        // early.
        RefIntlSetCannotMake(false);
        g_eng.wDocLanguage = m_wLanguage;
    }
    // A 16-bit text of an 8-bit one; field letters Y M D W h m s in the format form become the
    // international object's field marks.
    static std::vector<WCHAR16> W(const std::string& s, bool fFormat = false)
    {
        std::vector<WCHAR16> v;
        for (char c : s) {
            // A letter's place is its field number and case matters: M is 1, the month, and m is
            // 5, the minute. "D/M/Y" becomes mark 2, slash, mark 1, slash, mark 0.
            const std::string kFields = "YMDWhms";
            const size_t i = fFormat ? kFields.find(c) : std::string::npos;
            // Going through BYTE keeps a character above 0x7F from being sign-extended into a
            // different 16-bit value.
            v.push_back(i != std::string::npos ? WCHAR16(kIntlFieldMark | i) : WCHAR16(BYTE(c)));
        }
        v.push_back(0);
        return v;
    }
    // The name the language gives an international item, as 8-bit text.
    static std::string Name(int nItem)
    {
        std::string s;
        LPWSTR16 pwz = SysGetIntlString(nItem, EdtDateLanguage().sz);
        for (UINT i = 0; pwz != nullptr && pwz[i] != 0; ++i)
            s.push_back(char(pwz[i]));
        // The string belongs to the caller, so it is released once its characters are copied; a
        // null answer gives an empty name.
        EngHeapFree(pwz);
        return s;
    }
    static std::string Lower(std::string s)
    {
        // The cast is needed because std::tolower is undefined for negative values other than EOF.
        for (char& c : s)
            c = char(std::tolower(static_cast<unsigned char>(c)));
        return s;
    }
    WORD m_wLanguage = 0;
};

TEST_F(DateParse, ADateIsReadByItsFormat)
{
    // Month items count from 235, so the third is 235 + 2; the short names count from 248, so the
    // third is 250.
    const std::string march = Name(237);       // the third month's name
    const std::string marchShort = Name(250);
    ASSERT_FALSE(march.empty());
    // Months count from 0 and weekdays from Sunday as 0: 25/12/1999 is month 11, weekday 6.
    // Two-digit years turn between 29, read as 2029, and 30, read as 1930. A format without a year
    // accepts 29 February and leaves year and weekday 0.
    const struct ROW {
        const char* pszName;
        std::string format, text;
        int nResult;
        WORD wYear;
        BYTE bMonth, bDay, bWeekday, bHour, bMinute, bSecond;
    } rows[] = {
        {"day first with slashes", "D/M/Y", "25/12/1999", 0, 1999, 11, 25, 6, 0, 0, 0},
        {"spaces around the parts", "D/M/Y", "  7 / 3 / 2021 ", 0, 2021, 2, 7, 0, 0, 0, 0},
        {"two-digit year 29", "M-D-Y", "1-2-29", 0, 2029, 0, 2, 2, 0, 0, 0},
        {"two-digit year 30", "M-D-Y", "1-2-30", 0, 1930, 0, 2, 4, 0, 0, 0},
        {"month name, case aside", "D M Y", "15 " + Lower(march) + " 2050", 0, 2050, 2, 15, 2, 0, 0, 0},
        {"abbreviated month name", "M D, Y", marchShort + " 1, 2000", 0, 2000, 2, 1, 3, 0, 0, 0},
        {"with a time", "Y-M-D h:m:s", "2026-07-15 09:05:07", 0, 2026, 6, 15, 3, 9, 5, 7},
        {"29 February of a leap year", "D/M/Y", "29/2/2000", 0, 2000, 1, 29, 2, 0, 0, 0},
        {"29 February without a year", "D/M", "29/2", 0, 0, 1, 29, 0, 0, 0, 0},
        {"29 February of 1900", "D/M/Y", "29/2/1900", 1, 0, 0, 0, 0, 0, 0, 0},
        {"31 April", "D/M/Y", "31/4/2021", 1, 0, 0, 0, 0, 0, 0, 0},
        {"month 13", "D/M/Y", "1/13/2021", 1, 0, 0, 0, 0, 0, 0, 0},
        {"other separator", "D/M/Y", "1.3.2021", 1, 0, 0, 0, 0, 0, 0, 0},
        {"text left over", "D/M/Y", "1/3/2021 x", 1, 0, 0, 0, 0, 0, 0, 0},
        {"a part missing", "D/M/Y", "1/3", 1, 0, 0, 0, 0, 0, 0, 0},
        {"a weekday name in the month's place", "D M Y", "1 " + Name(211) + " 2021", 1, 0, 0, 0, 0, 0, 0, 0},
        {"minute 60", "h:m", "10:60", 1, 0, 0, 0, 0, 0, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // The sevens serve both outcomes: a refused text must leave them, and an accepted one must
        // replace them even for fields its format lacks, such as the hour under D/M/Y.
        DATEREC date{7, 7, 7, 7, 7, 7, 7, 7};
        const DATEREC before = date;
        const std::vector<WCHAR16> format = W(row.format, true);
        // The vector made by W lives until the call has returned, so its data can be passed
        // directly.
        ASSERT_EQ(EdtParseDate(W(row.text).data(), &date, format.data()), row.nResult);
        if (row.nResult != 0) {
            EXPECT_EQ(date.wYear, before.wYear) << "nothing changed";
            EXPECT_EQ(date.bDay, before.bDay);
            // The zeros in a refused row are fillers and must not be compared.
            continue;
        }
        EXPECT_EQ(date.wYear, row.wYear);
        EXPECT_EQ(date.bMonth, row.bMonth);
        EXPECT_EQ(date.bDay, row.bDay);
        EXPECT_EQ(date.bWeekday, row.bWeekday);
        EXPECT_EQ(date.bHour, row.bHour);
        EXPECT_EQ(date.bMinute, row.bMinute);
        EXPECT_EQ(date.bSecond, row.bSecond);
    }
}

TEST_F(DateParse, ATimeIsHoursMinutesSecondsWithADesignator)
{
    const std::string am = Name(263), pm = Name(264);
    ASSERT_FALSE(pm.empty());
    // With a designator the hour runs to 12: 3 in the afternoon is 3 + 12 = 15, 12 in the morning
    // is 0, and 13 is refused. The count covers blanks around a whole text, so " 23:59 " reads 7,
    // but a start-only read of "10:20 x" stops at 5, before the blank.
    const struct ROW {
        const char* pszName;
        std::string text;
        BOOL fLeadingOnly;
        int nResult;
        BYTE bHour, bMinute, bSecond;
        UINT cchRead;
    } rows[] = {
        {"hours only", "7", FALSE, 0, 7, 0, 0, 1},
        {"hours and minutes", " 23:59 ", FALSE, 0, 23, 59, 0, 7},
        {"with seconds", "9:05:07", FALSE, 0, 9, 5, 7, 7},
        {"afternoon", "3:30 " + pm, FALSE, 0, 15, 30, 0, UINT(5 + pm.size())},
        {"twelve in the morning", "12:15" + am, FALSE, 0, 0, 15, 0, UINT(5 + am.size())},
        {"twelve in the afternoon", "12 " + pm, FALSE, 0, 12, 0, 0, UINT(3 + pm.size())},
        {"thirteen with a designator", "13 " + pm, FALSE, 1, 0, 0, 0, 0},
        {"hour 24", "24:00", FALSE, 1, 0, 0, 0, 0},
        {"minutes cut", "10:", FALSE, 1, 0, 0, 0, 0},
        {"text after", "10:20 x", FALSE, 1, 0, 0, 0, 0},
        {"text after, start only", "10:20 x", TRUE, 0, 10, 20, 0, 5},
        {"no digits", "x", TRUE, 1, 0, 0, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // The old time is 1:02:03, so "7" must also clear the minute and second to 0.
        DATEREC date{2001, 4, 5, 6, 1, 2, 3, 0};
        UINT cch = 99;
        ASSERT_EQ(EdtParseTime(W(row.text).data(), &date, row.fLeadingOnly, &cch), row.nResult);
        EXPECT_EQ(date.wYear, 2001) << "the date part stays";
        // A refusal leaves both the hour and the count as they were.
        if (row.nResult != 0) {
            EXPECT_EQ(date.bHour, 1);
            EXPECT_EQ(cch, 99u);
            continue;
        }
        EXPECT_EQ(date.bHour, row.bHour);
        EXPECT_EQ(date.bMinute, row.bMinute);
        EXPECT_EQ(date.bSecond, row.bSecond);
        EXPECT_EQ(cch, row.cchRead);
    }
}

TEST_F(DateParse, AWordIsAWeekdayMonthOrYear)
{
    std::string sunday = Name(217);
    for (char& c : sunday)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    // Weekday items run from Monday, 211, to Sunday, 217, while bWeekday starts at Sunday: item
    // 211 gives 1 and 217 gives 0. The short names follow the same order, so 223 is Saturday, 6.
    // December is 246 - 235 = 11.
    const struct ROW {
        const char* pszName;
        std::string word;
        int nResult, nKind;
        WORD wYear;
        BYTE bMonth, bWeekday;
    } rows[] = {
        {"Monday", Name(211), 0, kEdtDatePartWeekday, 0, 0, 1},
        {"Sunday in capitals", sunday, 0, kEdtDatePartWeekday, 0, 0, 0},
        {"short Saturday", Name(223), 0, kEdtDatePartWeekdayShort, 0, 0, 6},
        {"December", Name(246), 0, kEdtDatePartMonth, 0, 11, 0},
        {"short January", Name(248), 0, kEdtDatePartMonthShort, 0, 0, 0},
        {"a four-digit year", "1850", 0, kEdtDatePartYear, 1850, 0, 0},
        {"a two-digit year", "07", 0, kEdtDatePartYear, 2007, 0, 0},
        {"five digits", "12345", 1, kEdtDatePartNone, 0, 0, 0},
        {"a name and more", Name(211) + "x", 1, kEdtDatePartNone, 0, 0, 0},
        {"empty", "", 1, kEdtDatePartNone, 0, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        DATEREC date{};
        // The kind is written on a refusal too, as -1 must turn into kEdtDatePartNone. It is also
        // what tells Sunday from a short January, since both leave a record of zeros.
        int nKind = -1;
        ASSERT_EQ(EdtParseDatePart(W(row.word).data(), &date, &nKind), row.nResult);
        EXPECT_EQ(nKind, row.nKind);
        EXPECT_EQ(date.wYear, row.wYear);
        EXPECT_EQ(date.bMonth, row.bMonth);
        EXPECT_EQ(date.bWeekday, row.bWeekday);
    }
}

TEST_F(DateParse, WithoutTheDateObjectNothingIsRead)
{
    // The three texts below are well formed, so their refusal comes from the missing object alone.
    RefIntlSetCannotMake(true);
    DATEREC date{};
    int nKind = 0;
    const std::vector<WCHAR16> format = W("D/M/Y", true);
    EXPECT_EQ(EdtParseDate(W("1/2/2003").data(), &date, format.data()), 1);
    EXPECT_EQ(EdtParseTime(W("10:20").data(), &date, FALSE, nullptr), 1);
    EXPECT_EQ(EdtParseDatePart(W("2003").data(), &date, &nKind), 1);
    EXPECT_EQ(date.wYear, 0);
    EXPECT_EQ(date.bHour, 0);
}

}  // namespace
