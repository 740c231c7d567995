// filelog_test.cpp: the file activity log's lines and failures, the check of a saved file's
// size whose result the log's lines report, and the proofing data flushed before an open.
#include "files/filelog.h"
#include "files/filepaths.h"

#include "engine/doctest.h"
#include "engine/engstate.h"
#include "files/fileopen.h"
#include "files/proofdata.h"
#include "platform/maker/wds/wds.h"
#include "tools/checkerseams.h"
#include "tools/prfdocdata.h"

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
        // The switch and the path are saved before UseLog overwrites both; TearDown puts them
        // back, so a test may change either without affecting later ones.
        m_fSavedOn = g_fAppActivityLog;
        std::memcpy(m_szSavedFile, g_szAppActivityLogFile, sizeof m_szSavedFile);
        m_strDir = PathJoin(TestHome(), "filelog");
        // A log left by an earlier run would be appended to and break the exact comparison of
        // contents, so the folder starts out empty.
        std::filesystem::remove_all(m_strDir);
        std::filesystem::create_directories(m_strDir);
        UseLog(At("activity.log"));
        std::tm tm{};
        // The year counts from 1900 and the month from 0, so 126 and 2 give the "03/05/26" that
        // the expected lines begin with.
        tm.tm_year = 126;
        tm.tm_mon = 2;
        tm.tm_mday = 5;
        tm.tm_hour = 14;
        tm.tm_min = 7;
        tm.tm_sec = 9;
        // With -1, mktime works out itself whether daylight saving applies, so the local hour
        // stays 14 in whatever time zone the test runs.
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
        // strncpy fills the rest of the range with zeros, so a short path leaves nothing behind of
        // a longer one set before it.
        std::strncpy(g_szAppActivityLogFile, strPath.c_str(), sizeof g_szAppActivityLogFile - 1);
    }
    std::string At(const char* pszName) const { return PathJoin(m_strDir, pszName); }
    // Binary mode keeps the "\r\n" line ends as they were written. A file that does not exist
    // gives an empty string, not a failure.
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
    // Must be as large as g_szAppActivityLogFile, because the memcpy calls in both directions take
    // their length from this array.
    char m_szSavedFile[kAppActivityLogNameMax] = {};
};

TEST_F(FileLogTest, EachActionAppendsOneLine)
{
    // The existing line proves that the log is appended to; a log opened for rewriting would lose
    // it.
    std::ofstream(At("activity.log"), std::ios::binary) << "earlier\r\n";
    // The size should show up just in the lines whose last argument is TRUE. The "File open" line
    // passes FALSE and ends after the path, and the null path of "File new" drops its field
    // together with the tab.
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
    // The folder "missing" is never created, so opening the log for writing cannot create the file
    // either.
    const std::string strLog = At("missing/activity.log");
    UseLog(strLog);
    FilWriteLog(kFilLogOpen, "/d/a.qmd", FALSE);
    const PENDINGERROR e = TakePending();
    EXPECT_EQ(e.dwCode, DWORD(kFilMsgLogOpen));
    EXPECT_EQ(e.dwClass, DWORD(kFilLogErrClass));
    EXPECT_EQ(e.dwStyle, kFilLogErrStyle);
    EXPECT_EQ(e.strArg, strLog);
    EXPECT_FALSE(g_fAppActivityLog);
    // The first failure has already been taken by TakePending, so a second attempt at the same
    // path would show up here as a new pending error.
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
    // The size is stored low byte first: 1000 is 0x03E8, so byte 20 gets E8 and byte 21 gets 03.
    // The length test cuts the loop short for a 22-byte file, which holds just those two bytes of
    // the four.
    for (int i = 0; i < 4 && 20 + i < int(cbLength); ++i)
        strBytes[20 + i] = char(dwStored >> (8 * i));
    // More than 16 bytes are needed so that the writes up to byte 15 stay inside the string. The
    // offset is low byte first as well: 512 is 0x0200, giving 00 and 02.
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
    // A plain file may have the recorded length or that length rounded up to 512: 1000 allows 1000
    // and 1024, but not 1536. For a protected file the part past 512 is rounded on its own: 1000 -
    // 512 = 488 becomes 512, so 512 + 128 + 512 = 1152 is expected and 1024 fails. A recorded 300
    // ends before the area, so no unit is added and 640 fits.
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
        // 77 is the expected size of no row, so a failing row that ends with 0 shows that the
        // check cleared the old value.
        g_lFilSavedSize = 77;
        EXPECT_EQ(FilCheckSavedSize(strPath.c_str(), TRUE), row.nMessage);
        EXPECT_EQ(g_lFilSavedSize, row.lSize);
        const PENDINGERROR e = TakePending();
        EXPECT_EQ(e.dwCode, DWORD(row.nMessage));
        if (row.nMessage != 0) {
            EXPECT_EQ(e.strArg, strPath);
        }
    }
}

TEST_F(FileLogTest, SavedSizeOfOtherFilesAndPaths)
{
    std::ofstream(At("page.html"), std::ios::binary) << std::string(777, 'h');
    // With FALSE no header is compared, so a length of 777, which is no multiple of 512, is
    // accepted as it stands.
    EXPECT_EQ(FilCheckSavedSize(At("page.html").c_str(), FALSE), 0);
    EXPECT_EQ(g_lFilSavedSize, 777) << "the size the file layer finds";
    EXPECT_EQ(FilCheckSavedSize(At("gone.html").c_str(), FALSE), kFilMsgSizeNotFound);
    EXPECT_EQ(TakePending().dwCode, DWORD(kFilMsgSizeNotFound));
    // A missing file gives a different message when it is checked as native: here opening it to
    // read the header fails, where the check above reports it as not found.
    EXPECT_EQ(FilCheckSavedSize(At("gone.qmd").c_str(), TRUE), kFilMsgSizeOpen);
    EXPECT_EQ(TakePending().dwCode, DWORD(kFilMsgSizeOpen));
    g_lFilSavedSize = 5;
    EXPECT_EQ(FilCheckSavedSize("::ODMA\\sys\\7", TRUE), 0);
    EXPECT_EQ(g_lFilSavedSize, 0) << "a document-management file has no size here";
    EXPECT_EQ(TakePending().dwCode, 0u);
}

}  // namespace

// The proofing tools' document data: the packet that holds the data of one id, written whole
// or appended, and the flush of the as-you-type checker's changed data into the document
// before another file opens.
namespace {

class ProofData : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // Area() reads the prefix area of the current document, so one has to exist before a test
        // calls any helper here.
        ASSERT_NE(Create(), nullptr);
        g_prfAsYouType = PRFASYOUTYPE{};
    }
    void TearDown() override
    {
        g_prfAsYouType = PRFASYOUTYPE{};
        DocTest::TearDown();
    }
    static PFXAREA* Area() { return g_eng.pfx.pArea; }
    // The data of the id as the document holds them: the bytes after the id, "-" when none.
    static std::string DataOf(WORD w1, WORD w2)
    {
        const DWORD id = PrfFindDocumentData(Area(), w1, w2);
        if (id == 0)
            return "-";
        EXPECT_EQ(getPrefixType(Area(), id), kPrfDocDataPacket);
        EXPECT_EQ(getPrefixFlags(Area(), id), kPrfDocDataFlags);
        const LONG cb = getPrefixSize(Area(), id);
        // The packet size includes the id in front of the data, which is taken off here. A packet
        // with nothing after the id gives an empty string, distinct from the "-" for no packet.
        std::string s(size_t(cb > kPrfDocDataIdBytes ? cb - kPrfDocDataIdBytes : 0), '\0');
        if (!s.empty()) {
            EXPECT_EQ(readPrefixData(Area(), id, kPrfDocDataIdBytes, s.data(), LONG(s.size())), LONG(s.size()));
        }
        return s;
    }
    static int Count()
    {
        int n = 0;
        // Each search starts one past the id just found; starting at the same id would find that
        // packet again and the loop would not end.
        for (DWORD id = getPrefix(Area(), kPrfDocDataPacket, 1); id != 0; id = getPrefix(Area(), kPrfDocDataPacket, id + 1))
            ++n;
        return n;
    }
    static void Pending(const std::string& str)
    {
        // The flush writes nothing unless these three flags are set together; the table in the
        // flush test clears them one at a time.
        g_prfAsYouType.fChecker = TRUE;
        g_prfAsYouType.fLoaded = TRUE;
        g_prfAsYouType.fChanged = TRUE;
        g_prfAsYouType.data.assign(str.begin(), str.end());
    }
};

TEST_F(ProofData, OnePacketPerIdWrittenWholeOrAppended)
{
    EXPECT_EQ(PrfWriteDocumentData(Area(), 1, 9, "abcdef", 6, FALSE), 0);
    EXPECT_EQ(PrfWriteDocumentData(Area(), 1, 7, "other", 5, FALSE), 0);
    EXPECT_EQ(DataOf(1, 9), "abcdef");
    // Two bytes over six: without the cut the packet would read "xycdef".
    EXPECT_EQ(PrfWriteDocumentData(Area(), 1, 9, "xy", 2, FALSE), 0);
    EXPECT_EQ(DataOf(1, 9), "xy") << "replaced, the packet cut to the new data";
    EXPECT_EQ(PrfWriteDocumentData(Area(), 1, 9, "z", 1, TRUE), 0);
    EXPECT_EQ(DataOf(1, 9), "xyz") << "appended";
    EXPECT_EQ(DataOf(1, 7), "other") << "another id keeps its packet";
    // Four successful writes leave two packets, so replacing and appending reuse the packet of
    // their id instead of adding one.
    EXPECT_EQ(Count(), 2);
    EXPECT_EQ(DataOf(2, 9), "-");
    EXPECT_EQ(PrfWriteDocumentData(nullptr, 1, 9, "a", 1, FALSE), 2);
    EXPECT_EQ(PrfWriteDocumentData(Area(), 1, 9, nullptr, 3, FALSE), 2);
}

TEST_F(ProofData, TheCheckersChangedDataAreFlushedOnceAndKeptPendingWhenUnread)
{
    // The rows share one document and depend on their order. The first four expect "-", so they
    // must come before any row that stores data, and the last needs "words" in place: without the
    // cut, "new" would leave "newds".
    struct ROW {
        const char* name;
        BOOL fChecker, fLoaded, fChanged, fReadFails;
        const char* pszData;
        std::string stored;    // the document's data of (1, 9) afterwards
        bool bStillPending;
    } rows[] = {
        {"no checker", FALSE, TRUE, TRUE, FALSE, "a", "-", true},
        {"nothing loaded", TRUE, FALSE, TRUE, FALSE, "a", "-", false},
        {"loaded, unchanged", TRUE, TRUE, FALSE, FALSE, "a", "-", false},
        {"the checker's data cannot be read", TRUE, TRUE, TRUE, TRUE, "a", "-", true},
        {"changed data", TRUE, TRUE, TRUE, FALSE, "words", "words", false},
        {"changed again, shorter", TRUE, TRUE, TRUE, FALSE, "new", "new", false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_prfAsYouType = PRFASYOUTYPE{r.fChecker, r.fLoaded, r.fChanged, r.fReadFails, {}};
        g_prfAsYouType.data.assign(r.pszData, r.pszData + std::strlen(r.pszData));
        // The flush changes the flags in place, so the state before it is copied for the
        // comparisons below.
        const PRFASYOUTYPE before = g_prfAsYouType;
        FilFlushProofingDocument(&g_prfAsYouType);
        EXPECT_EQ(DataOf(1, 9), r.stored);
        // A flush counts as done when both flags were set before and are clear after. With nothing
        // loaded, or nothing changed, the flags beforehand already make this false.
        const bool bFlushed = before.fLoaded && before.fChanged && !g_prfAsYouType.fLoaded && !g_prfAsYouType.fChanged;
        EXPECT_EQ(bFlushed, r.stored != "-");
        if (r.bStillPending) {
            EXPECT_EQ(g_prfAsYouType.fLoaded, before.fLoaded);
        }
    }
    EXPECT_EQ(Count(), 1) << "one packet for the id";
    // A null state must be accepted without a crash; there is no result to compare.
    FilFlushProofingDocument(nullptr);
}

TEST_F(ProofData, TheOpenCommandFlushesFirst)
{
    // The result of FileOpen is ignored because it gets no parameters; what matters is that the
    // pending data reach the document even so.
    Pending("before open");
    (void)FileOpen(nullptr);
    EXPECT_EQ(DataOf(1, 9), "before open");
    EXPECT_FALSE(g_prfAsYouType.fLoaded);
}

}  // namespace
