// filedelete_test.cpp: deleting a file by its path, and an open file's date, time and name.
#include "platform/filetest.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wio/wiostamp.h"

#include <gtest/gtest.h>

#include <utime.h>

#include <ctime>
#include <filesystem>
#include <string>

namespace {

TEST(WioFileDelete, DeletesAFileByItsPath)
{
    const std::string strDir = TestFolder();
    const std::string strPath = PathJoin(strDir, "a.txt");
    TestWriteFile(strPath, "x");
    EXPECT_EQ(WioFileDelete(strPath.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(strPath));
    EXPECT_EQ(WioFileDelete(strPath.c_str()), -1) << "gone already";
    EXPECT_EQ(WioFileDelete(strDir.c_str()), -1) << "a folder is no file";
    EXPECT_EQ(WioFileDelete(nullptr), -1);
}

}  // namespace

namespace {

// Gives the file a known modification time, then reads it back through the open record as packed
// date and time words.
TEST(WioFileStamp, TheDateAndTimeWordsAndTheNameOfAnOpenFile)
{
    const std::string strPath = PathJoin(TestFolder(), "stamp.txt");
    TestWriteFile(strPath, "x");
    // 14 March 2001, 13:45:32 local time.
    struct tm when {};
    // tm_year counts from 1900 and tm_mon from 0, so 101 and 2 mean March 2001.
    when.tm_year = 101;
    when.tm_mon = 2;
    when.tm_mday = 14;
    when.tm_hour = 13;
    when.tm_min = 45;
    when.tm_sec = 32;
    // A negative value makes mktime work out daylight saving itself, so the local hour stays 13 in
    // any time zone.
    when.tm_isdst = -1;
    const struct utimbuf times{mktime(&when), mktime(&when)};
    ASSERT_EQ(utime(strPath.c_str(), &times), 0);
    WFILE* pFile = WioFileOpen(strPath.c_str(), kWioRead);
    ASSERT_NE(pFile, nullptr);
    WORD wDate = 0;
    WORD wTime = 0;
    EXPECT_EQ(WioFileGetTime(pFile, &wDate, &wTime), 0);
    // The year is counted from 1980: 2001 gives 21, above 4 bits of month and 5 bits of day.
    EXPECT_EQ(wDate, WORD((21 << 9) | (3 << 5) | 14));
    // Seconds are kept in steps of two, so 32 is stored as 16; an odd second could not be compared
    // exactly.
    EXPECT_EQ(wTime, WORD((13 << 11) | (45 << 5) | 16));
    char szName[300] = {};
    EXPECT_EQ(WioFileName(pFile, szName, int(sizeof szName)), int(strPath.size()));
    EXPECT_EQ(std::string(szName), strPath);
    char szShort[4] = "abc";
    EXPECT_EQ(WioFileName(pFile, szShort, int(sizeof szShort)), 0) << "a name that does not fit is not cut";
    EXPECT_STREQ(szShort, "");
    EXPECT_EQ(wclose(pFile), 0);
    // A value other than zero, so that the check below proves the failing call clears the word.
    wDate = 7;
    EXPECT_EQ(WioFileGetTime(nullptr, &wDate, &wTime), -1);
    EXPECT_EQ(wDate, 0);
    EXPECT_EQ(WioFileName(nullptr, szName, int(sizeof szName)), 0);
}

}  // namespace
