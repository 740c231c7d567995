// filelog_test.cpp: the file activity log's lines and failures, and the check of a saved
// file's size whose result the log's lines report.
#include "files/filelog.h"
#include "files/filepaths.h"

#include "core/startup.h"
#include "platform/path.h"
#include "platform/win/clock.h"
#include "support/testhome.h"
#include "reportcheck.h"

#include <gtest/gtest.h>

#include <cstring>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The log on, into a fresh file under the test's home, with the wall clock fixed at
// 5 March 2026, 14:07:09 local time.
class FileLogTest : public ReportTest {
protected:
    void SetUp() override
    {
        ReportTest::SetUp();
        m_fSavedOn = g_fAppActivityLog;
        std::memcpy(m_szSavedFile, g_szAppActivityLogFile, sizeof m_szSavedFile);
        m_strDir = PathJoin(TestHome(), "filelog");
        std::filesystem::remove_all(m_strDir);
        std::filesystem::create_directories(m_strDir);
        UseLog(At("activity.log"));
        std::tm tm{};
        tm.tm_year = 126;
        tm.tm_mon = 2;
        tm.tm_mday = 5;
        tm.tm_hour = 14;
        tm.tm_min = 7;
        tm.tm_sec = 9;
        tm.tm_isdst = -1;
        PlatWallClockSet(std::mktime(&tm));
        g_lFilSavedSize = 0;
    }
    void TearDown() override
    {
        PlatWallClockSet(0);
        g_fAppActivityLog = m_fSavedOn;
        std::memcpy(g_szAppActivityLogFile, m_szSavedFile, sizeof m_szSavedFile);
        g_lFilSavedSize = 0;
        ReportTest::TearDown();
    }
    static void UseLog(const std::string& strPath)
    {
        g_fAppActivityLog = TRUE;
        std::strncpy(g_szAppActivityLogFile, strPath.c_str(), sizeof g_szAppActivityLogFile - 1);
    }
    std::string At(const char* pszName) const { return PathJoin(m_strDir, pszName); }
    static std::string Contents(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        std::ostringstream out;
        out << in.rdbuf();
        return out.str();
    }

    std::string m_strDir;

private:
    BOOL m_fSavedOn = FALSE;
    char m_szSavedFile[kAppActivityLogNameMax] = {};
};

TEST_F(FileLogTest, EachActionAppendsOneLine)
{
    std::ofstream(At("activity.log"), std::ios::binary) << "earlier\r\n";
    g_lFilSavedSize = 1024;
    FilLogActivity(kFilLogStart, "");
    FilWriteLog(kFilLogOpen, "/d/a.qmd", FALSE);
    FilWriteLog(kFilLogSaveAs, "/d/b.qmd", TRUE);
    FilWriteLog(kFilLogNew, nullptr, TRUE);
    EXPECT_EQ(Contents(At("activity.log")),
              "earlier\r\n"
              "03/05/26\t14:07:09\tQMWin Start\r\n"
              "03/05/26\t14:07:09\tFile open\t/d/a.qmd\r\n"
              "03/05/26\t14:07:09\tFile save as\t/d/b.qmd\t1024\r\n"
              "03/05/26\t14:07:09\tFile new\t1024\r\n");
    EXPECT_EQ(TakePending().dwCode, 0u);
}

TEST_F(FileLogTest, NothingIsWrittenWhileTheLogIsOff)
{
    g_fAppActivityLog = FALSE;
    FilWriteLog(kFilLogSave, "/d/a.qmd", TRUE);
    EXPECT_FALSE(std::filesystem::exists(At("activity.log")));
}

TEST_F(FileLogTest, ALogThatCannotBeOpenedIsReportedOnceAndTurnedOff)
{
    const std::string strLog = At("missing/activity.log");
    UseLog(strLog);
    FilWriteLog(kFilLogOpen, "/d/a.qmd", FALSE);
    const PENDINGERROR e = TakePending();
    EXPECT_EQ(e.dwCode, DWORD(kFilMsgLogOpen));
    EXPECT_EQ(e.dwClass, DWORD(kFilLogErrClass));
    EXPECT_EQ(e.dwStyle, kFilLogErrStyle);
    EXPECT_EQ(e.strArg, strLog);
    EXPECT_FALSE(g_fAppActivityLog);
    FilWriteLog(kFilLogSave, "/d/a.qmd", FALSE);
    EXPECT_EQ(TakePending().dwCode, 0u) << "no further line is attempted";
}

TEST_F(FileLogTest, AShortWriteIsReportedAndTurnsTheLogOff)
{
    UseLog("/dev/full");   // opens, takes no byte
    FilWriteLog(kFilLogOpen, "/d/a.qmd", FALSE);
    const PENDINGERROR e = TakePending();
    EXPECT_EQ(e.dwCode, DWORD(kFilMsgLogWrite));
    EXPECT_EQ(e.strArg, "/dev/full");
    EXPECT_FALSE(g_fAppActivityLog);
}

// A file of cbLength bytes whose native header records dwStored at byte 20; a protected one
// also has its protection word (12) set and its protected area starting at 512 (14).
void MakeNative(const std::string& strPath, DWORD dwStored, size_t cbLength, bool fProtected = false)
{
    std::string strBytes(cbLength, '\0');
    strBytes.replace(0, 4, "\xFFQMC");
    for (int i = 0; i < 4 && 20 + i < int(cbLength); ++i)
        strBytes[20 + i] = char(dwStored >> (8 * i));
    if (fProtected && cbLength > 16) {
        strBytes[12] = 1;
        strBytes[14] = char(512 & 0xFF);
        strBytes[15] = char(512 >> 8);
    }
    std::ofstream(strPath, std::ios::binary) << strBytes;
}

TEST_F(FileLogTest, SavedSizeOfANativeFileMatchesItsHeader)
{
    struct ROW { const char* name; DWORD dwStored; size_t cbLength; int nMessage; LONG lSize; bool fProtected; };
    const ROW rows[] = {
        {"the recorded size", 1000, 1000, 0, 1000, false},
        {"rounded up to 512", 1000, 1024, 0, 1024, false},
        {"a whole block", 1024, 1024, 0, 1024, false},
        {"a block more", 1000, 1536, kFilMsgSizeDiffers, 0, false},
        {"shorter than recorded", 1000, 600, kFilMsgSizeDiffers, 0, false},
        {"a header too short to hold the size", 1000, 22, kFilMsgSizeRead, 0, false},
        // Protected: the 128-byte password record at 512, then the data from 512 in 512-byte units.
        {"protected: record and one unit", 1000, 512 + 128 + 512, 0, 512 + 128 + 512, true},
        {"protected: data that ends before the area", 300, 512 + 128, 0, 512 + 128, true},
        {"protected: the plain rounding does not fit", 1000, 1024, kFilMsgSizeDiffers, 0, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strPath = At("saved.qmd");
        MakeNative(strPath, row.dwStored, row.cbLength, row.fProtected);
        g_lFilSavedSize = 77;
        EXPECT_EQ(FilCheckSavedSize(strPath.c_str(), TRUE), row.nMessage);
        EXPECT_EQ(g_lFilSavedSize, row.lSize);
        const PENDINGERROR e = TakePending();
        EXPECT_EQ(e.dwCode, DWORD(row.nMessage));
        if (row.nMessage != 0)
            EXPECT_EQ(e.strArg, strPath);
    }
}

TEST_F(FileLogTest, SavedSizeOfOtherFilesAndPaths)
{
    std::ofstream(At("page.html"), std::ios::binary) << std::string(777, 'h');
    EXPECT_EQ(FilCheckSavedSize(At("page.html").c_str(), FALSE), 0);
    EXPECT_EQ(g_lFilSavedSize, 777) << "the size the file layer finds";
    EXPECT_EQ(FilCheckSavedSize(At("gone.html").c_str(), FALSE), kFilMsgSizeNotFound);
    EXPECT_EQ(TakePending().dwCode, DWORD(kFilMsgSizeNotFound));
    EXPECT_EQ(FilCheckSavedSize(At("gone.qmd").c_str(), TRUE), kFilMsgSizeOpen);
    EXPECT_EQ(TakePending().dwCode, DWORD(kFilMsgSizeOpen));
    g_lFilSavedSize = 5;
    EXPECT_EQ(FilCheckSavedSize("::ODMA\\sys\\7", TRUE), 0);
    EXPECT_EQ(g_lFilSavedSize, 0) << "a document-management file has no size here";
    EXPECT_EQ(TakePending().dwCode, 0u);
}

}  // namespace
