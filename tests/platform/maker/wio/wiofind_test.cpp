// wiofind_test.cpp: the find record of a file by its name.
#include "platform/maker/wio/wiofind.h"

#include "platform/path.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/time.h>

namespace {

// A local moment as a time stamp.
std::time_t LocalMoment(int nYear, int nMonth, int nDay, int nHour, int nMinute, int nSecond)
{
    std::tm tm{};
    tm.tm_year = nYear - 1900;
    tm.tm_mon = nMonth - 1;
    tm.tm_mday = nDay;
    tm.tm_hour = nHour;
    tm.tm_min = nMinute;
    tm.tm_sec = nSecond;
    // Leaves daylight saving to mktime, so the hour asked for is the local hour on that date.
    tm.tm_isdst = -1;
    return std::mktime(&tm);
}

// Sets the access and modification times alike, to whole seconds. The assertion returns only from
// this helper, so a failure is recorded but the calling test goes on.
void SetModified(const std::string& strPath, std::time_t t)
{
    const timeval times[2] = {{t, 0}, {t, 0}};
    ASSERT_EQ(utimes(strPath.c_str(), times), 0);
}

TEST(WioFindRecord, TimeDateAndSizeOfAFile)
{
    const std::string strDir = PathJoin(TestHome(), "wiofind");
    std::filesystem::create_directories(strDir);
    const std::string strPath = PathJoin(strDir, "report.txt");
    std::ofstream(strPath, std::ios::binary) << std::string(1234, 'r');
    SetModified(strPath, LocalMoment(2024, 3, 5, 14, 7, 37));

    QMFNAME* pName = WioQMFNameAlloc(0, strPath.c_str());
    WIOFINDDATA found{};
    ASSERT_EQ(WioFindFirst(pName, 128, &found), 0);
    // The odd second is rounded down: 37 / 2 gives 18, and reading it back would show 36.
    EXPECT_EQ(found.wTime, (14 << 11) | (7 << 5) | 18) << "seconds in two-second steps";
    // 2024 is stored as 44, with March and the 5th in the lower nine bits.
    EXPECT_EQ(found.wDate, (44 << 9) | (3 << 5) | 5) << "years from 1980";
    EXPECT_EQ(found.dwSize, 1234u);
    EXPECT_STREQ(found.szName, "report.txt");
    EXPECT_EQ(found.bAttributes & kWioFindFolder, 0);
    // The words sit where the record's readers take them.
    const auto* pb = reinterpret_cast<const BYTE*>(&found);
    // These byte offsets are part of the record's contract. The size starts at byte 26, which is
    // not a multiple of four, so the structure must stay packed and its fields must keep their
    // order.
    EXPECT_EQ(pb[22] | pb[23] << 8, found.wTime);
    EXPECT_EQ(pb[24] | pb[25] << 8, found.wDate);
    EXPECT_EQ(DWORD(pb[26] | pb[27] << 8 | pb[28] << 16 | pb[29] << 24), 1234u);

    // A moment before 1980 is shown as its first day.
    SetModified(strPath, LocalMoment(1975, 6, 1, 12, 0, 0));
    ASSERT_EQ(WioFindFirst(pName, 128, &found), 0);
    // Both words are replaced together: the date becomes 1 January 1980 and the time midnight, not
    // the file's own noon.
    EXPECT_EQ(found.wDate, (0 << 9) | (1 << 5) | 1);
    EXPECT_EQ(found.wTime, 0);

    // The landed form still answers the modification time.
    FILETIME ft{};
    EXPECT_EQ(WioFindFirst(pName, &ft), 0);
    wfreeQMFNAME(pName);
}

TEST(WioFindRecord, FoldersOnlyWhenAskedAndMissingFiles)
{
    const std::string strDir = PathJoin(TestHome(), "wiofind2");
    std::filesystem::create_directories(strDir);
    QMFNAME* pFolder = WioQMFNameAlloc(0, strDir.c_str());
    WIOFINDDATA found{};
    // A leftover value, so that the check after the failed search shows the record was cleared and
    // not merely left unfilled.
    found.dwSize = 9;
    EXPECT_EQ(WioFindFirst(pFolder, 128, &found), -1);
    EXPECT_EQ(found.dwSize, 0u) << "the record is zeroed";
    // The folder bit in the search attributes lets folders match; the same bit in the answer tells
    // the caller that a folder was found.
    ASSERT_EQ(WioFindFirst(pFolder, 128 | kWioFindFolder, &found), 0);
    EXPECT_EQ(found.bAttributes & kWioFindFolder, kWioFindFolder);
    wfreeQMFNAME(pFolder);

    QMFNAME* pMissing = WioQMFNameAlloc(0, PathJoin(strDir, "gone.txt").c_str());
    EXPECT_EQ(WioFindFirst(pMissing, 128, &found), -1);
    wfreeQMFNAME(pMissing);
    EXPECT_EQ(WioFindFirst(nullptr, 128, &found), -1);
}

}  // namespace
