// datetext_test.cpp: the shared date record and its texts: the picture reader, the user's date
// and time texts, the file-system wrappers and a file's last-write time as local time.
#include "platform/maker/wdate/wdate.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/maker/wtim/wtime.h"

#include "platform/path.h"
#include "support/filetime.h"
#include "support/testhome.h"
#include "support/userlocale.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <fstream>
#include <string>

namespace {

// Formats two fixed dates through pictures and through the user's settings, then checks the stored
// byte form and a real file's write time. Tests that depend on names, markers or default formats
// first hold a CScopedUserLocale, so the machine's own settings cannot change the expected text.
// The two dates are chosen to differ: one has single-digit parts and a morning hour, the other
// two-digit parts, an evening hour and zero seconds.
const QMDATE kMorning{2001, 5, 17, 9, 3, 7, {}};
const QMDATE kEvening{1999, 12, 31, 23, 59, 0, {}};

TEST(DateText, PicturesAreReadLetterByLetter)
{
    const CScopedUserLocale locale(nullptr);   // the built-in English names and markers
    struct ROW {
        const char* pszPicture;
        QMDATE date;
        const char* pszExpected;
    };
    // Doubled letters pad to two digits and single ones do not: month 5 is "5" under M and "05"
    // under MM. Hour 23 gives "11" under hh but "23" under HH, and a single t keeps just the first
    // letter of the marker.
    const ROW rows[] = {
        {"M/d/yyyy", kMorning, "5/17/2001"},
        {"MM/dd/yy", kMorning, "05/17/01"},
        {"d.M.yyyy", kEvening, "31.12.1999"},
        {"dddd, MMMM d, yyyy", kMorning, "Thursday, May 17, 2001"},
        {"ddd MMM", kEvening, "Fri Dec"},
        {"h:mm:ss tt", kMorning, "9:03:07 AM"},
        {"hh:mm t", kEvening, "11:59 P"},
        {"HH:mm:ss", kMorning, "09:03:07"},
        {"H'h'mm", kEvening, "23h59"},
        {"yyyy-MM-dd", QMDATE{2026, 1, 2, 0, 0, 0, {}}, "2026-01-02"},
        {"h tt", QMDATE{2026, 1, 2, 0, 0, 0, {}}, "12 AM"},   // midnight is 12 on the 12-hour clock
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszPicture);
        EXPECT_EQ(WdateFormatPicture(r.pszPicture, r.date), r.pszExpected);
    }
}

TEST(DateText, TheUsersDateAndTimeFormatsAndTheBuffer)
{
    const CScopedUserLocale locale(nullptr);   // short date "M/d/yyyy", time "h:mm:ss tt"
    char sz[64] = {};
    EXPECT_EQ(WdateQmdateToStr(&kEvening, sz, sizeof sz), 10);
    EXPECT_STREQ(sz, "12/31/1999");
    EXPECT_EQ(WtimeQmtimeToStr(&kEvening, sz, sizeof sz), 11);
    EXPECT_STREQ(sz, "11:59:00 PM");
    EXPECT_EQ(WfsDateToText(&kMorning, sz, sizeof sz), 9);
    EXPECT_STREQ(sz, "5/17/2001");
    EXPECT_EQ(WfsTimeToText(&kMorning, sz, sizeof sz), 10);
    EXPECT_STREQ(sz, "9:03:07 AM");
    char small[5] = {};
    // Five bytes leave room for four characters and the terminator, so "12/31/1999" becomes "12/3"
    // and the answer is the count actually written, not the full length.
    EXPECT_EQ(WdateQmdateToStr(&kEvening, small, sizeof small), 4) << "cut to the buffer";
    EXPECT_STREQ(small, "12/3");
    EXPECT_EQ(WdateQmdateToStr(nullptr, sz, sizeof sz), 0);
    EXPECT_EQ(WtimeQmtimeToStr(&kEvening, nullptr, 8), 0);
}

TEST(DateText, AClockOnTheMinuteLeavesTheSecondsOutOfThePicture)
{
    // A separator goes together with the seconds: the one before them when they come last, the one
    // after them when they come first, as in "ss:HH:mm". Text after the seconds, such as " tt",
    // keeps its space.
    struct ROW {
        const char* pszPicture;
        const char* pszExpected;
    } rows[] = {
        {"h:mm:ss tt", "h:mm tt"},
        {"HH:mm:ss", "HH:mm"},
        {"HH.mm.s", "HH.mm"},
        {"ss:HH:mm", "HH:mm"},
        {"HH:mm:ss 'hours'", "HH:mm 'hours'"},   // the s of quoted text is no field
        {"HH:mm", "HH:mm"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszPicture);
        EXPECT_EQ(WtimePictureWithoutSeconds(r.pszPicture), r.pszExpected);
    }
    const CScopedUserLocale locale(nullptr);   // time "h:mm:ss tt"
    char sz[64] = {};
    // The record holds 7 seconds, so it is the flag that removes them here, not a zero value.
    EXPECT_EQ(WfsTimeToText(&kMorning, sz, sizeof sz, kWtimeNoSeconds), 7);
    EXPECT_STREQ(sz, "9:03 AM");
}

TEST(DateText, TheRecordIsStoredFieldByField)
{
    BYTE ab[kQmdateBytes];
    // The 0xEE filling makes a byte that the store skips fail the comparison below, including the
    // trailing zero bytes.
    std::memset(ab, 0xEE, sizeof ab);
    WdateQmdateStore(kEvening, ab);
    // 1999 is 0x07CF and is stored low byte first, as CF 07. Five single bytes follow for month to
    // second, then three zero bytes fill the ten.
    const BYTE expected[kQmdateBytes] = {0xCF, 0x07, 12, 31, 23, 59, 0, 0, 0, 0};
    EXPECT_EQ(std::memcmp(ab, expected, sizeof ab), 0);
    const QMDATE back = WdateQmdateLoad(ab);
    EXPECT_EQ(back.wYear, 1999);
    EXPECT_EQ(back.bMonth, 12);
    EXPECT_EQ(back.bDay, 31);
    EXPECT_EQ(back.bHour, 23);
    EXPECT_EQ(back.bMinute, 59);
    EXPECT_EQ(back.bSecond, 0);
}

TEST(DateText, AFilesWriteTimeIsLocalTime)
{
    const std::string strPath = PathJoin(TestHome(), "dated.txt");
    // The temporary stream closes at the end of this statement, so the write is finished before
    // the time is set and cannot replace it afterwards.
    std::ofstream(strPath) << "x";
    ASSERT_TRUE(TestSetFileLocalTime(strPath, 2010, 7, 4, 13, 2, 50));
    QMDATE date{};
    ASSERT_TRUE(WfsGetFileWriteTime(strPath.c_str(), &date));
    EXPECT_EQ(date.wYear, 2010);
    EXPECT_EQ(date.bMonth, 7);
    EXPECT_EQ(date.bDay, 4);
    EXPECT_EQ(date.bHour, 13);
    EXPECT_EQ(date.bMinute, 2);
    EXPECT_EQ(date.bSecond, 50);
    // Recognisable values show that a failed call leaves the year as it was.
    QMDATE untouched{1, 2, 3, 4, 5, 6, {}};
    EXPECT_FALSE(WfsGetFileWriteTime(PathJoin(TestHome(), "missing.txt").c_str(), &untouched));
    EXPECT_EQ(untouched.wYear, 1);
    EXPECT_FALSE(WfsGetFileWriteTime("", &untouched));
}

} // namespace
