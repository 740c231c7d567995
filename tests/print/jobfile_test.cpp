// jobfile_test.cpp: the print job file: its header and size field, its names, the buffered
// writer and its failures, the scratch buffer, opening and closing.
#include "fakesettings.h"
#include "jobtest.h"

#include "platform/win/filedirs.h"
#include "platform/win/msgbox.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace std::string_literals;
using PrnJobFileTest = PrnJobTest;

// 15 March 2026, 10:20:30 (the fixture's date): month 3, year digit 6, day 15.
constexpr DWORD kTestDate = 3 * 100000000u + 6 * 10000000u + 14 * 86400u + 10 * 3600u + 20 * 60u + 30u;

// Sees only what has reached the file. Bytes still waiting in the client's buffer are not in this
// number, which lets the writer tests tell buffered data from written data.
uintmax_t SizeOnDisk(const std::string& strPath) { return std::filesystem::file_size(strPath); }

TEST_F(PrnJobFileTest, HeaderNamesRecordAndSizeFieldHoldTheWholeFile)
{
    ASSERT_EQ(m_client.OpenJobFile("Laser 5", "laserdrv", "LPT1:", "Laser device", "extra", 0, m_strFolder.c_str()), 1);
    EXPECT_TRUE(m_client.IsJobOpen());
    ASSERT_EQ(m_client.PutLongRecord(kPrnRecOp170, 0xA1B2C3D4), 1);
    char szPath[MAX_PATH] = {};
    DWORD dwJob = 0;
    BYTE abSummary[24];
    // The fill shows which bytes CloseJobFile leaves alone: byte 16 must still be 0xEE afterwards,
    // although the summary in the file is 24 bytes long.
    std::memset(abSummary, 0xEE, sizeof abSummary);
    ASSERT_EQ(m_client.EndPage(), 1);
    ASSERT_EQ(m_client.CloseJobFile(FALSE, szPath, &dwJob, abSummary), 1);
    EXPECT_FALSE(m_client.IsJobOpen());
    EXPECT_EQ(dwJob, kTestDate);
    EXPECT_EQ(std::string(szPath), m_strFolder + "/" + CPrintJobClient::MakeJobFileName(kTestDate));
    EXPECT_EQ(PrnTestGet32(abSummary), 1u) << "one page";
    EXPECT_EQ(abSummary[16], 0xEE) << "only the first 16 bytes are copied out";

    const PRNJOBREAD job = PrnReadJob(szPath);
    ASSERT_TRUE(job.ok) << job.error;
    // Just 20 of the 28 bytes are compared, because the size field at offset 20 depends on the
    // names and gets its own check. The 68 at offset 4 is also the offset of the first record.
    const BYTE abHeader[28] = {0xFF, 'Q', 'M', 'C', 68, 0, 0, 0, 1, 28, 1, 0, 0, 0, 28, 0, 5, 0, 0, 0};
    EXPECT_EQ(std::memcmp(job.header.data(), abHeader, 20), 0);
    EXPECT_EQ(job.HeaderWord(20), job.file.size()) << "the size field counts the summary too";
    EXPECT_EQ(job.HeaderWord(24), 0u);
    EXPECT_TRUE(std::all_of(job.header.begin() + 28, job.header.end(), [](BYTE b) { return b == 0; }));
    ASSERT_EQ(job.Types(), (std::vector<WORD>{135, 170, 71, 140}));
    EXPECT_EQ(job.records[0].offset, 68u);
    // The s suffix keeps the zeros inside the literal. Converted from a plain char pointer, the
    // text would end after "Laser 5" and the payload comparison would fail.
    const std::string strNames = "Laser 5\0laserdrv\0LPT1:\0Laser device\0extra\0"s;
    EXPECT_EQ(job.records[0].payload, std::vector<BYTE>(strNames.begin(), strNames.end()));
    EXPECT_EQ(job.SummaryWord(0), 1u);
    // Each record costs 6 bytes before its payload. Here that is 68 for the header, 6 + 42 for the
    // names, 6 + 4 for record 170, 6 for the empty record 71, 6 + 2 for record 140 and 24 for the
    // summary: 164 bytes.
    EXPECT_EQ(job.file.size(), 68u + (6 + strNames.size()) + 10 + 6 + 8 + 24);
}

TEST_F(PrnJobFileTest, NullExtraTextIsOneZeroByteAndEveryNameIsRequired)
{
    OpenJob();
    const PRNJOBREAD job = CloseAndRead();
    ASSERT_EQ(job.records.size(), 1u);
    const std::string strNames = "Laser 5\0laserdrv\0LPT1:\0Laser device\0\0"s;
    EXPECT_EQ(job.records[0].payload, std::vector<BYTE>(strNames.begin(), strNames.end()));
    // Empties the folder, so that the zero file count in the loop speaks for the refused opens
    // alone and not for the job just closed.
    std::filesystem::remove_all(m_strFolder);
    std::filesystem::create_directories(m_strFolder);

    const struct {
        const char* name;
        LPCSTR psz[4];
    } rows[] = {
        {"no printer", {nullptr, "d", "p", "v"}},
        {"no second name", {"n", nullptr, "p", "v"}},
        {"no port", {"n", "d", nullptr, "v"}},
        {"no third name", {"n", "d", "p", nullptr}},
    };
    // Each row leaves out one of the four names while the extra text is given. The refusal must
    // come before a file is created, so the answer is 0, no job is open and the folder stays
    // empty.
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(m_client.OpenJobFile(row.psz[0], row.psz[1], row.psz[2], row.psz[3], "x", 0, m_strFolder.c_str()), 0);
        EXPECT_FALSE(m_client.IsJobOpen());
        EXPECT_EQ(FilesInFolder(), 0u);
    }
}

TEST_F(PrnJobFileTest, OpeningResetsAttributesAndSummaryOfTheJobBefore)
{
    OpenJob();
    // These three calls leave state behind on purpose: a counted page, a value for 87 and a pushed
    // attribute block. The same client object is then reused, so whatever OpenJobFile does not
    // reset would show in the second job.
    ASSERT_EQ(m_client.EndPage(), 1);
    ASSERT_EQ(m_client.PutOp87(0x77), 1);
    ASSERT_EQ(m_client.PushAttributes(), 1);
    ASSERT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), 1);

    OpenJob();
    ASSERT_NE(m_client.Attributes(), nullptr);
    EXPECT_EQ(m_client.Attributes()->dwFont, kPrnNoFont);
    EXPECT_EQ(m_client.Attributes()->bMode, kPrnAttrModeReset);
    EXPECT_EQ(m_client.Attributes()->dwLast87, 0u);
    EXPECT_EQ(m_client.Attributes()->pSaved, nullptr) << "the last job's pushed block is gone";
    // Popping with nothing pushed has a result code of its own, so a leftover block from the first
    // job would be noticed here as a successful pop.
    EXPECT_EQ(m_client.PopAttributes(), kPrnJobNothingSaved);
    const PRNJOBREAD job = CloseAndRead();
    EXPECT_EQ(job.SummaryWord(0), 0u) << "the page of the job before is not counted";
}

TEST_F(PrnJobFileTest, NamesFollowTheJobNumber)
{
    // The number is month * 100,000,000 + year digit * 10,000,000 + seconds into the month; the
    // name is the year digit, the month as one upper-case hex digit, then the seconds as six
    // lower-case hex digits. 161002605 splits into 1, 6 and 1002605 (0x0f4c6d), giving 610f4c6d.
    // The longest month has 2,678,400 seconds, so the seconds cannot spill into the year digit.
    const struct {
        DWORD dwJob;
        const char* pszName;
    } rows[] = {
        {161002605, "610f4c6d.qcg"},   // January, year digit 6, 1,002,605 seconds into the month
        {1262678399, "6C28de7f.qcg"},  // December, the last second of day 31
        {1000000000, "0A000000.qcg"},  // October, year digit 0, the first second
        {960000001, "69000001.qcg"},   // September: a nine-digit number's month is its first digit
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.dwJob);
        EXPECT_EQ(CPrintJobClient::MakeJobFileName(row.dwJob), row.pszName);
    }
}

TEST_F(PrnJobFileTest, ANameThatExistsTakesTheNextNumber)
{
    // Two names in a row are taken, so a single retry is not enough: the search has to step from
    // kTestDate past kTestDate + 1. The job number must move along with the name, since the name
    // can be computed from it.
    for (DWORD dw : {kTestDate, kTestDate + 1})
        std::ofstream(m_strFolder + "/" + CPrintJobClient::MakeJobFileName(dw)) << "taken";
    ASSERT_EQ(m_client.CreateJobFile(m_strFolder.c_str()), 1);
    EXPECT_EQ(m_client.JobNumber(), kTestDate + 2);
    EXPECT_EQ(std::string(m_client.JobFilePath()), m_strFolder + "/" + CPrintJobClient::MakeJobFileName(kTestDate + 2));
    // Reads back the first occupied file, because creating a job with a mode that truncates would
    // destroy another job's data without any error.
    std::ifstream in(m_strFolder + "/" + CPrintJobClient::MakeJobFileName(kTestDate));
    std::string strKept;
    in >> strKept;
    EXPECT_EQ(strKept, "taken") << "an existing file is left alone";
}

TEST_F(PrnJobFileTest, ALongFolderIsReplacedByTheTemporaryFolder)
{
    char szTemp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathA(sizeof szTemp, szTemp), 0u);
    // GetTempPathA returns the folder with its separator at the end, so the expected paths below
    // add a "/" after strShort but not after strTemp.
    const std::string strTemp = szTemp;
    // A folder of 246 characters is used, one of 247 is not.
    std::string strShort = m_strFolder + "/";
    // Pads the path to exactly 246 characters. With the separator, the 12 characters of a name
    // such as 610f4c6d.qcg and the closing zero, that makes 260, which is MAX_PATH; one character
    // more no longer fits. The fixture's folder must be shorter than 246, or the unsigned
    // subtraction wraps.
    strShort += std::string(246 - strShort.size(), 'f');
    std::filesystem::create_directories(strShort);
    // This folder is not created. Its length alone must send the job to the temporary folder.
    std::string strLong = strShort + "g";
    const struct {
        const char* name;
        std::string strFolder;
        std::string strExpected;
    } rows[] = {
        {"246 characters", strShort, strShort + "/"},
        {"247 characters", strLong, strTemp},
        {"none", "", strTemp},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The empty string in the table stands for a null folder, which is also answered with the
        // temporary folder.
        ASSERT_EQ(m_client.CreateJobFile(row.strFolder.empty() ? nullptr : row.strFolder.c_str()), 1);
        const std::string strPath = m_client.JobFilePath();
        EXPECT_EQ(strPath, row.strExpected + CPrintJobClient::MakeJobFileName(m_client.JobNumber()));
        EXPECT_TRUE(std::filesystem::exists(strPath));
        (void)m_client.CloseJobFile(TRUE, nullptr, nullptr, nullptr);
        EXPECT_FALSE(std::filesystem::exists(strPath));
    }
    // A folder of usable length that does not exist is an error and is not replaced by the
    // temporary folder. The fallback covers a null or too long folder, not a failed create.
    EXPECT_EQ(m_client.CreateJobFile((m_strFolder + "/missing").c_str()), kPrnJobCannotCreate);
}

TEST_F(PrnJobFileTest, TheWriterWritesWholeBuffersAndExactlyThePendingBytes)
{
    OpenJob();
    const std::string strPath = m_client.JobFilePath();
    // The header (68), the record's 6 bytes and the 37 bytes of names are already pending when the
    // job is open: 111 bytes in all. The first row therefore writes 2,944 - 111 = 2,833 bytes to
    // fill the buffer to the brim.
    const DWORD cbStart = DWORD(68 + 6 + std::string("Laser 5\0laserdrv\0LPT1:\0Laser device\0\0"s).size());
    std::vector<BYTE> bytes(10000);
    // The pattern repeats every 256 bytes and 2,944 is not a multiple of that, so neighbouring
    // buffers of one large write differ and a swapped or repeated one would be found by the final
    // comparison.
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = BYTE(i * 7);
    // A full buffer is written when the next byte arrives, not when it fills. Row by row the
    // pending bytes are 2,944, then 1 after the first buffer goes out, then 11 (1 + 5,898 less two
    // buffers), then 111. The file holds 0, 2,944, 8,832 and 8,832 bytes meanwhile.
    const struct {
        const char* name;
        DWORD cbWrite;
        uintmax_t cbOnDisk;
    } rows[] = {
        {"what the header left fills the buffer exactly", 2944 - cbStart, 0},
        {"one more byte writes the full buffer", 1, 2944},
        {"three buffers' worth writes two more", 2 * 2944 + 10, 3 * 2944},
        {"a small write stays in the buffer", 100, 3 * 2944},
    };
    DWORD cbTotal = cbStart;
    std::vector<BYTE> expected;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(m_client.Write(bytes.data(), row.cbWrite), 1);
        expected.insert(expected.end(), bytes.begin(), bytes.begin() + row.cbWrite);
        cbTotal += row.cbWrite;
        EXPECT_EQ(SizeOnDisk(strPath), row.cbOnDisk);
    }
    ASSERT_EQ(m_client.Flush(), 1);
    // The total is 8,832 bytes on disk plus the 111 pending, 8,943. A flush that wrote the whole
    // buffer instead of its used part would give a larger file.
    EXPECT_EQ(SizeOnDisk(strPath), cbTotal) << "a flush writes exactly what is pending";
    ASSERT_EQ(m_client.Flush(), 1);
    EXPECT_EQ(SizeOnDisk(strPath), cbTotal) << "and nothing when nothing is";
    ASSERT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), 1);
    std::ifstream in(strPath, std::ios::binary);
    std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Closing after a flush adds just the 24 bytes of the summary. The header's size field is
    // filled in place, before cbStart, so it does not disturb the comparison that follows.
    ASSERT_EQ(file.size(), cbTotal + 24u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + cbStart));
}

TEST_F(PrnJobFileTest, AFailedWriteFailsEveryLaterOneAndTheFileIsDeletedAtClose)
{
    OpenJob();
    const std::string strPath = m_client.JobFilePath();
    std::vector<BYTE> bytes(4000, 0x5A);
    {
        // The limit applies inside this block only. The calls after it could write to the disk
        // again, so their failures come from the error the client remembers and not from the
        // limit.
        PRNFILELIMIT limit(1000);   // the first buffer (2,944 bytes) no longer fits
        EXPECT_EQ(m_client.Write(bytes.data(), DWORD(bytes.size())), kPrnJobWriteFailed);
    }
    // Ten bytes would fit in the buffer without touching the disk. They are refused all the same,
    // because a file with a gap in it could not be read record by record.
    EXPECT_EQ(m_client.Write(bytes.data(), 10), kPrnJobWriteFailed) << "bytes after a lost piece are not kept";
    EXPECT_EQ(m_client.PutOp170(1), kPrnJobWriteFailed);
    EXPECT_EQ(m_client.Flush(), kPrnJobWriteFailed);
    EXPECT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), kPrnJobWriteFailed);
    EXPECT_FALSE(std::filesystem::exists(strPath));
    EXPECT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), kPrnJobWriteFailed) << "no job is open";
    EXPECT_EQ(m_client.PutOp170(1), kPrnJobWriteFailed) << "no record without a job file";
}

TEST_F(PrnJobFileTest, AFailureWhileClosingDeletesTheFile)
{
    OpenJob();
    const std::string strPath = m_client.JobFilePath();
    std::vector<BYTE> bytes(2000, 1);
    // 111 + 2,000 bytes stay below the 2,944 of the buffer, so this write succeeds and nothing is
    // on disk yet. The first real write happens inside CloseJobFile, which must then report the
    // failure and remove the file itself.
    ASSERT_EQ(m_client.Write(bytes.data(), DWORD(bytes.size())), 1);
    PRNFILELIMIT limit(100);
    EXPECT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), kPrnJobWriteFailed);
    EXPECT_FALSE(std::filesystem::exists(strPath));
}

TEST_F(PrnJobFileTest, ScratchGrowsBelowTwelveThousandAndGivesSeparateBlocksFromThere)
{
    OpenJob();
    BYTE* pScratch = nullptr;
    // The first buffer serves sizes below 3,000. A request is met from it only when strictly
    // smaller than its size, so 2,999 and 10 share it and 3,000 does not.
    ASSERT_EQ(m_client.GetScratch(&pScratch, 2999), 1);
    BYTE* p = nullptr;
    ASSERT_EQ(m_client.GetScratch(&p, 10), 1);
    EXPECT_EQ(p, pScratch) << "the same buffer below its size";

    ASSERT_EQ(m_client.GetScratch(&p, 3000), 1);
    EXPECT_NE(p, pScratch) << "a size equal to the buffer's replaces it";
    pScratch = p;
    p[3000] = 0xAB;   // size + 1 bytes
    // Growing replaces the buffer, so a pointer from an earlier GetScratch must not be used after
    // a larger request. The next line but one takes over the new pointer for that reason.
    ASSERT_EQ(m_client.GetScratch(&p, 11999), 1);
    EXPECT_NE(p, pScratch);
    pScratch = p;
    ASSERT_EQ(m_client.GetScratch(&p, 11998), 1);
    EXPECT_EQ(p, pScratch);

    BYTE* pBlock = nullptr;
    // From 12,000 bytes on the caller gets a block that is separate from the scratch buffer and
    // has to be handed back with ReleaseScratch.
    ASSERT_EQ(m_client.GetScratch(&pBlock, 12000), 1);
    EXPECT_NE(pBlock, pScratch) << "a block of its own";
    pBlock[11999] = 1;
    m_client.ReleaseScratch(pBlock);
    // ReleaseScratch tells the two cases apart, so a caller can release whatever GetScratch gave
    // it without checking the size. The request for 100 bytes below proves that the shared buffer
    // survived.
    m_client.ReleaseScratch(pScratch);   // the scratch buffer itself stays
    ASSERT_EQ(m_client.GetScratch(&p, 100), 1);
    EXPECT_EQ(p, pScratch);

    // A record of 12,000 bytes or more goes through its own block and reaches the file whole.
    std::vector<BYTE> big(20000);
    // 251 does not divide the writer's 2,944-byte buffer, so data from a wrong buffer would not
    // match by chance.
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = BYTE(i % 251);
    ASSERT_EQ(m_client.PutOp73(big.data(), DWORD(big.size())), 1);
    const PRNJOBREAD job = CloseAndRead();
    ASSERT_EQ(job.Types(), (std::vector<WORD>{135, 73}));
    // Record 73 carries its own 32-bit byte count in front of the data, so the payload is 4 +
    // 20,000 bytes long.
    PRNPAYLOAD pl(job.records[1].payload);
    EXPECT_EQ(pl.U32(), 20000u);
    EXPECT_EQ(pl.Bytes(20000), big);
    EXPECT_TRUE(pl.AtEnd());
}

TEST_F(PrnJobFileTest, AnAbortedJobLeavesNoFileAndANewJobGivesUpAnUnendedOne)
{
    OpenJob();
    std::string strPath = m_client.JobFilePath();
    ASSERT_EQ(m_client.PutOp170(1), 1);
    // Abandoning a job on purpose counts as success: the result is 1 although the file is deleted.
    EXPECT_EQ(m_client.CloseJobFile(TRUE, nullptr, nullptr, nullptr), 1);
    EXPECT_FALSE(std::filesystem::exists(strPath));
    EXPECT_FALSE(m_client.IsJobOpen());

    OpenJob();
    strPath = m_client.JobFilePath();
    OpenJob();
    // This also shows that the new job took another name. Had it reused the path of the unended
    // job, a file would exist here.
    EXPECT_FALSE(std::filesystem::exists(strPath)) << "the unended job's file is deleted";
    EXPECT_EQ(FilesInFolder(), 1u);
    strPath = m_client.JobFilePath();
    {
        // Made with new so that the destructor runs at a chosen point, while the fixture's own job
        // is still open in the same folder. The last check makes sure that only the other client's
        // file went.
        CPrintJobClient* pClient = new CPrintJobClient;
        ASSERT_EQ(pClient->OpenJobFile("a", "b", "c", "d", nullptr, 0, m_strFolder.c_str()), 1);
        const std::string strOther = pClient->JobFilePath();
        delete pClient;
        EXPECT_FALSE(std::filesystem::exists(strOther)) << "a client that goes takes its open job with it";
    }
    EXPECT_TRUE(std::filesystem::exists(strPath));
}

// --- Starting and ending jobs ----------------------------------------------------------------

// A job started from fake settings against a server that runs (its window is there).
struct PrnSubmitTest : PrnJobTest {
    void SetUp() override
    {
        PrnJobTest::SetUp();
        // The queues must be open before a job is submitted, because the tests read the commands
        // for the server from them.
        ASSERT_TRUE(PrnOpenStatusQueues());
        PlatMsgBoxReset();
    }
    void TearDown() override
    {
        PlatMsgBoxReset();
        PrnJobTest::TearDown();
    }
    // The commands queued for the server since the last look.
    static std::vector<std::string> Commands()
    {
        std::vector<std::string> v;
        // Taking the packets empties the queue. A test that needs a packet's contents and not just
        // its command calls PrnTestTakePackets itself, since nothing is left after this.
        for (const PRNPACKET& p : PrnTestTakePackets())
            v.push_back(PrnTestCommand(p.data()));
        return v;
    }
    static std::string TempFolder()
    {
        char sz[MAX_PATH] = {};
        GetTempPathA(sizeof sz, sz);
        return sz;
    }
    // Other programs and earlier runs may have left files in the temporary folder, so tests
    // compare this count before and after instead of expecting a fixed number.
    static size_t JobFilesInTemp()
    {
        size_t n = 0;
        for (const auto& e : std::filesystem::directory_iterator(TempFolder()))
            n += e.path().extension() == ".qcg";
        return n;
    }
    // Starts a job and reads its file back after closing it (no PRINT is queued).
    PRNJOBREAD SubmitAndRead(CPrnFakeSettings& settings)
    {
        EXPECT_EQ(m_client.SubmitJob(&settings, "/shared", 0), 1);
        return CloseAndRead();
    }
    PRNSERVERWINDOW m_server;
    CPrnFakeSettings m_settings;
};

std::vector<BYTE> PaperDescription(const std::string& strName, LONG lOrientation)
{
    std::vector<BYTE> d(kPrnPaperDescription, 0);
    // Many of the values echo the digits of their own offset (0x320 at 320, 0x340 at 340), so a
    // field copied from the wrong place can be recognised in a failed comparison.
    const auto put = [&](size_t off, DWORD dw) { PrnTestPut32(d.data() + off, dw); };
    put(4, 0x04040404);
    put(8, 0x08080808);
    put(12, 0x0C0C0C0C);
    put(16, 0x10101010);
    // At most 120 bytes are copied. The block starts out as zeros and the next field set is at
    // 304, so the name is followed by a zero even when it is cut.
    std::memcpy(d.data() + 44, strName.data(), std::min<size_t>(strName.size(), 120));
    put(304, 14030);   // height, document units
    put(308, 9921);    // width
    put(312, 240);
    put(316, 250);
    put(320, 0x320);
    put(324, 0x324);
    d[328] = 0x28;
    put(332, DWORD(lOrientation));
    put(340, 0x340);
    d[344] = 0x44;
    // These two bytes come out in record 75 as one little-endian word, 0x0344.
    d[345] = 0x03;
    return d;
}

TEST_F(PrnSubmitTest, WithoutSettingsOrServerNoJobStarts)
{
    EXPECT_EQ(m_client.SubmitJob(nullptr, "/shared", 0), 0);
    EXPECT_EQ(PlatMsgBoxCount(), 0u);
    // Without its window the server counts as not running. The job must then fail with one warning
    // box, before any file is made in the temporary folder.
    DestroyWindow(m_server.hWnd);
    m_server.hWnd = nullptr;
    const size_t cFiles = JobFilesInTemp();
    EXPECT_EQ(m_client.SubmitJob(&m_settings, "/nowhere", 0), 0);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(1);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "Can not run Spoolhost100.exe");
    EXPECT_EQ(boxes[0].uType & MB_ICONMASK, UINT(MB_ICONWARNING));
    EXPECT_EQ(JobFilesInTemp(), cFiles) << "no file is created";
    EXPECT_FALSE(m_client.IsJobOpen());
}

TEST_F(PrnSubmitTest, AScriptedJobIsWrittenWholeAndSentToTheServer)
{
    PRNFAKESETTINGSVALUES& v = m_settings.values;
    v.toFile = 1;                   // with no output file: the port is "FILE:"
    v.deviceSettings = {0xD1, 0xD2, 0xD3, 0xD4, 0xD5};
    // Extended settings add record 176 and set the word at offset 264 of the job record to 2.
    // Without them the record is missing and the word is 0, as the flags test checks.
    v.extended = std::vector<BYTE>{0xE1, 0xE2, 0xE3};
    v.dpiX = 600;
    v.dpiY = 300;
    v.copies = 3;
    v.inColor = 1;
    v.graphically = 1;
    v.twoSided = 5;
    v.sortOrder = 1;
    v.rawPrinter = 1;
    v.passthrough = 0x24;
    v.statusOption = 0x47;
    v.sourceFirst = 7;
    v.sourceRest = 8;
    v.paperKind = 1;
    v.countX = 2;
    v.countY = 3;
    v.paperOption[0] = 1;           // 56
    // Record 99 holds this option as one byte, 0x34, while the job record keeps the full 0x1234 at
    // offset 2279.
    v.paperOption[1] = 0x1234;      // 57: its low byte
    v.paperOption[2] = 0x05;        // 58
    // The replacement by 1 happens in record 99 alone; the job record still holds the 0 at offset
    // 2287.
    v.paperOption[3] = 0;           // 59: 0 gives the byte 1
    v.paperOption[4] = 0x60;
    v.paperOption[5] = 0x61;
    v.finishing66 = 0x66;
    v.finishingText = "staple";
    v.finishing68 = 0x68;
    // The literal is split after \x9c and \x9f because "b" and "e" are hex digits too and would
    // otherwise be read as part of the escape.
    const std::string strPaper = "A4 \xc3\x9c" "bergr\xc3\xb6\xc3\x9f" "e";   // "A4 Übergröße", UTF-8
    v.paperDescription = PaperDescription(strPaper, 2);
    ASSERT_EQ(Commands(), std::vector<std::string>{});

    ASSERT_EQ(m_client.SubmitJob(&m_settings, "/shared", 0), 1);
    EXPECT_TRUE(m_client.IsJobOpen());
    EXPECT_EQ(m_settings.References(), 1u) << "the extended interface was released";
    const std::string strPath = m_client.JobFilePath();
    // rfind with position 0 can only match at the start, so a result of 0 means that the path
    // begins with the temporary folder.
    EXPECT_EQ(strPath.rfind(TempFolder(), 0), 0u) << "jobs are made in the temporary folder";
    ASSERT_EQ(m_client.SetJobTitle(u"Report"), 1);
    ASSERT_EQ(m_client.PutOp128(1), 1);
    ASSERT_EQ(m_client.EndPage(), 1);
    ASSERT_EQ(m_client.ResetAttributes(), 1);
    m_client.EndJob(&m_settings, FALSE, nullptr);
    EXPECT_FALSE(m_client.IsJobOpen());

    const PRNJOBREAD job = PrnReadJob(strPath);
    ASSERT_TRUE(job.ok) << job.error;
    EXPECT_EQ(job.HeaderWord(20), job.file.size());
    EXPECT_EQ(job.Types(), (std::vector<WORD>{135, 176, 174, 158, 130, 137, 157, 156, 159, 99, 75, 100, 75, 64, 140,
                                               128, 71, 140, 69}));
    // The name arrives as UTF-8 and is written as UTF-16. Its length field counts bytes: 12
    // characters give 24, where the UTF-8 form has 15.
    const std::u16string strPaper16 = u"A4 \u00dcbergr\u00f6\u00dfe";
    // Record 75 does not follow the order of the description: the width (offset 308) comes before
    // the height (304), and the 250 from 316 before the 240 from 312.
    const std::vector<BYTE> paper = PRNBYTES()
                                        .u32(0x340).u32(9921).u32(14030).u32(0x320).u32(0x324).u32(0)
                                        .u16(0x0344)
                                        .u8(0x28).u8(0).u8(0).u8(0)
                                        .u16(0)
                                        .u32(0).u32(250).u32(240).u32(0).u32(kPrnOrientLandscape)
                                        .u16(WORD(2 * strPaper16.size())).text16(strPaper16)
                                        .u8(1);
    const struct {
        size_t iRecord;
        std::vector<BYTE> payload;
    } rows[] = {
        {0, PRNBYTES().text8("Laser 5").text8("laserdrv").text8("FILE:").text8("Laser device").u8(0)},
        {1, {0xE1, 0xE2, 0xE3}},
        {3, PRNBYTES().u32(7).u32(8)},
        {4, {0xD1, 0xD2, 0xD3, 0xD4, 0xD5}},
        {5, PRNBYTES().u32(600).u32(300)},
        {6, PRNBYTES().u32(0x8 | 0x300 | 0x80000 | 0x10000000 | 0x20).u16(3)},
        {7, PRNBYTES().u32(64)},
        {8, {2}},
        {9, PRNBYTES().u32(2).u32(3).u32(0x04040404).u32(0x0C0C0C0C).u32(0x08080808).u32(0x10101010)
                .u8(1).u8(0x34).u8(0x05).u8(1)},
        {10, paper},
        {11, PRNBYTES().u32(0)},
        {12, paper},
        {13, PRNBYTES().text16(u"Report").u16(0).u8(1)},
        {14, PRNBYTES().u16(0)},
        {15, {1}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.iRecord);
        ASSERT_LT(row.iRecord, job.records.size());
        EXPECT_EQ(job.records[row.iRecord].payload, row.payload);
    }
    // The summary: a page and the paper turned (landscape), written last.
    EXPECT_EQ(job.SummaryWord(0), 1u);
    EXPECT_EQ(job.SummaryWord(4), 14030u);
    EXPECT_EQ(job.SummaryWord(5), 9921u);

    // The job record.
    const std::vector<BYTE>& r = job.records[2].payload;
    // The record has fixed offsets: texts take 260 bytes each, the language 3, which leaves the
    // words after 1828 unaligned, and the last word at 2567 ends the record at 2,571. The copied
    // paper description starts at 1891.
    ASSERT_EQ(r.size(), 2571u);
    const auto text = [&](size_t off) { return std::string(reinterpret_cast<const char*>(r.data() + off)); };
    EXPECT_EQ(text(0), "Quillmark");
    EXPECT_EQ(text(268), "/shared");
    EXPECT_EQ(text(528), "");
    EXPECT_EQ(text(788), "Laser 5");
    EXPECT_EQ(text(1048), "laserdrv");
    EXPECT_EQ(text(1308), "Laser device");
    EXPECT_EQ(text(1568), "LPT1:") << "the port getter's answer, not the file port";
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(r.data() + 1828), 3), std::string("EN\0", 3));
    EXPECT_EQ(text(2303), "staple");
    const struct {
        size_t off;
        DWORD dw;
    } words[] = {
        {260, kTestClient}, {264, 2}, {1831, 1}, {1835, 1}, {1839, 1}, {1843, 600}, {1847, 300}, {1851, 1},
        {1855, 3}, {1859, 1}, {1863, 0x24}, {1867, 7}, {1871, 8}, {1875, 5}, {1879, 1}, {1883, 2},
        {1887, 3}, {1891 + 4, 0x04040404}, {1891 + 340, 0x340}, {2275, 1}, {2279, 0x1234}, {2283, 5},
        {2287, 0}, {2291, 0x60}, {2295, 0x61}, {2299, 0x66}, {2563, 0x68}, {2567, 0x47},
    };
    for (const auto& w : words) {
        SCOPED_TRACE(w.off);
        EXPECT_EQ(PrnTestGet32(r.data() + w.off), w.dw);
    }

    // The server is registered for the job and then asked to print it.
    std::vector<PRNPACKET> packets = PrnTestTakePackets();
    // REGCLNT is queued when the job is submitted and PRINT when it ends without failure, so the
    // order here is fixed.
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(PrnTestCommand(packets[0].data()), "REGCLNT");
    const PRNPACKET& print = packets[1];
    EXPECT_EQ(PrnTestCommand(print.data()), "PRINT");
    EXPECT_STREQ(reinterpret_cast<const char*>(print.data() + kPrnPacketJobFile), strPath.c_str());
    EXPECT_STREQ(reinterpret_cast<const char*>(print.data() + kPrnPacketPrinter), "Laser 5");
    EXPECT_STREQ(reinterpret_cast<const char*>(print.data() + kPrnPacketPort), "LPT1:");
    EXPECT_STREQ(reinterpret_cast<const char*>(print.data() + kPrnPacketLanguage), "EN");
    EXPECT_EQ(PrnTestGet32(print.data() + kPrnPacketJob), m_client.JobNumber());
    EXPECT_EQ(print[kPrnPacketTitle], 'R') << "without a title of its own the job's title goes";
    // The request carries the same first 16 bytes of the summary that CloseJobFile hands out, not
    // the 24 stored in the file.
    EXPECT_EQ(std::memcmp(print.data() + kPrnPacketSummary, job.summary, 16), 0);
}

TEST_F(PrnSubmitTest, StartFlagsFollowTheSettings)
{
    const struct {
        const char* name;
        LONG toFile, twoSided, sortOrder, inColor, graphically, raw;
        const char* pszOutput;
        DWORD dwFlags;
        DWORD dwRaw;
        BYTE bColor;
        const char* pszPort;
    } rows[] = {
        {"plain", 0, 0, 0, 0, 0, 0, "", 0x40000, 0, 1, "LPT1:"},
        {"to a named file", 1, 0, 0, 0, 0, 0, "/out/job.prn", 0x8 | 0x40000, 0, 1, "/out/job.prn"},
        {"long edge", 0, 4, 1, 0, 0, 0, "", 0x100 | 0x80000, 0, 1, "LPT1:"},
        {"short edge", 0, 5, 0, 0, 0, 0, "", 0x300 | 0x40000, 0, 1, "LPT1:"},
        {"odd pages only adds nothing", 0, 2, 0, 0, 0, 0, "", 0x40000, 0, 1, "LPT1:"},
        {"colour, graphically, raw", 0, 0, 0, 1, 1, 1, "", 0x10000000 | 0x20 | 0x40000, 64, 2, "LPT1:"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // The settings object is shared by the rows, so each row sets every value it varies; one
        // left out would carry over from the row before.
        PRNFAKESETTINGSVALUES& v = m_settings.values;
        v.toFile = row.toFile;
        v.twoSided = row.twoSided;
        v.sortOrder = row.sortOrder;
        v.inColor = row.inColor;
        v.graphically = row.graphically;
        v.rawPrinter = row.raw;
        v.outputFile = row.pszOutput;
        v.copies = 2;
        const PRNJOBREAD job = SubmitAndRead(m_settings);
        ASSERT_EQ(job.Types(), (std::vector<WORD>{135, 174, 158, 130, 137, 157, 156, 159}));
        // Without record 176 the indexes are one lower than in the scripted job: record 157 with
        // the flags is at 5. In these rows sort order 0 gives 0x40000 and 1 gives 0x80000, while
        // two-sided 4 adds 0x100 and 5 adds 0x300.
        EXPECT_EQ(job.records[5].payload, std::vector<BYTE>(PRNBYTES().u32(row.dwFlags).u16(2)));
        EXPECT_EQ(job.records[6].payload, std::vector<BYTE>(PRNBYTES().u32(row.dwRaw)));
        EXPECT_EQ(job.records[7].payload, std::vector<BYTE>{row.bColor});
        PRNPAYLOAD names(job.records[0].payload);
        // Skips "Laser 5" and "laserdrv", each with its closing zero, to reach the port, the third
        // name of record 135.
        names.Text8(8);
        names.Text8(9);
        EXPECT_EQ(names.Text8(std::strlen(row.pszPort) + 1), std::string(row.pszPort) + '\0');
        EXPECT_EQ(PrnTestGet32(job.records[1].payload.data() + 264), 0u) << "no extended settings";
    }
}

TEST_F(PrnSubmitTest, PaperKindsOneToThreeCarryTheirPaper)
{
    m_settings.values.paperDescription = PaperDescription("Letter", 1);
    // Kind 1 writes the paper twice, once after record 99 and once after record 100. Kinds 2 and 3
    // write it once, and the values on either side, 0 and 4, write none.
    const struct {
        LONG lKind;
        std::vector<WORD> paperRecords;
    } rows[] = {
        {0, {}}, {1, {99, 75, 100, 75}}, {2, {99, 75}}, {3, {99, 75}}, {4, {}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.lKind);
        m_settings.values.paperKind = row.lKind;
        const PRNJOBREAD job = SubmitAndRead(m_settings);
        std::vector<WORD> expected{135, 174, 158, 130, 137, 157, 156, 159};
        expected.insert(expected.end(), row.paperRecords.begin(), row.paperRecords.end());
        EXPECT_EQ(job.Types(), expected);
        if (!row.paperRecords.empty()) {
            // The eight start records take indexes 0 to 7 and record 99 takes 8, so the first
            // record 75 is at 9. The 48 bytes skipped next are the fields in front of the
            // orientation.
            PRNPAYLOAD p(job.records[9].payload);
            p.Bytes(4 * 6 + 2 + 4 + 2 + 4 * 4);
            EXPECT_EQ(p.U32(), kPrnOrientPortrait);
            EXPECT_EQ(p.U16(), 12u);
            EXPECT_EQ(p.Text16(6), u"Letter");
            EXPECT_EQ(p.U8(), kPrnTextUtf16);
            EXPECT_TRUE(p.AtEnd());
            EXPECT_EQ(job.SummaryWord(4), 9921u) << "portrait: the width first";
            EXPECT_EQ(job.SummaryWord(5), 14030u);
        }
    }
}

TEST_F(PrnSubmitTest, ALargeDeviceBlockIsWrittenWholeInOneRecord)
{
    std::vector<BYTE>& block = m_settings.values.deviceSettings;
    // 70,000 bytes is more than a 16-bit length can hold and many times the writer's buffer, so a
    // length cut to a word or a block split into several records would fail here.
    block.resize(70000);
    for (size_t i = 0; i < block.size(); ++i)
        block[i] = BYTE(i * 13);
    const PRNJOBREAD job = SubmitAndRead(m_settings);
    const PRNREADRECORD* p = job.Find(kPrnRecDeviceSettings);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->payload, block);
}

TEST_F(PrnSubmitTest, AFailedHeaderWriteDeletesTheFileAndReleasesTheServer)
{
    // The second row needs its long name. About 2,785 bytes come before the first record 75, and
    // the 80 characters take 160 bytes in UTF-16, which carries that record past 2,944. With a
    // short name all the start records would fit in the buffer and SubmitJob would not notice the
    // limit.
    const struct {
        const char* name;
        size_t cbDevice;
        LONG lPaperKind;
        std::string strPaper;
    } rows[] = {
        // Nothing reaches the disk before the first full buffer: a large record 130 fills it.
        {"record 130", 5000, 0, ""},
        {"the paper records", 0, 1, std::string(80, 'p')},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_settings.values.deviceSettings.assign(row.cbDevice, 0x42);
        m_settings.values.paperKind = row.lPaperKind;
        m_settings.values.paperDescription = PaperDescription(row.strPaper, 1);
        const size_t cFiles = JobFilesInTemp();
        int nResult = 0;
        {
            PRNFILELIMIT limit(0);
            nResult = m_client.SubmitJob(&m_settings, "/shared", 0);
        }
        EXPECT_EQ(nResult, kPrnJobWriteFailed);
        EXPECT_FALSE(m_client.IsJobOpen());
        EXPECT_EQ(JobFilesInTemp(), cFiles) << "the file is deleted";
        // The registration is made before the records are written, so a failed start has to take
        // it back with UREGCLNT.
        EXPECT_EQ(Commands(), (std::vector<std::string>{"REGCLNT", "UREGCLNT"}));
    }
}

TEST_F(PrnSubmitTest, AJobThatFailsOrIsAbortedIsNeverSent)
{
    const struct {
        const char* name;
        BOOL bAbort;
        bool bFailWrite;
    } rows[] = {
        {"aborted", TRUE, false},
        {"the last write fails", FALSE, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ASSERT_EQ(m_client.SubmitJob(&m_settings, "/shared", 0), 1);
        const std::string strPath = m_client.JobFilePath();
        ASSERT_EQ(m_client.EndPage(), 1);
        {
            // RLIM_INFINITY lets the aborted row run through the same code without a limit. In the
            // other row the whole job is still in the buffer, so the first disk write happens in
            // EndJob and fails there.
            PRNFILELIMIT limit(row.bFailWrite ? 0 : RLIM_INFINITY);
            m_client.EndJob(&m_settings, row.bAbort, u"Title");
        }
        EXPECT_FALSE(std::filesystem::exists(strPath));
        EXPECT_EQ(Commands(), std::vector<std::string>{"REGCLNT"}) << "no PRINT";
    }
    // The same client starts a further job after an abort and a failed write, which shows that
    // neither outcome sticks to the next job. It registers again, hence two packets.
    ASSERT_EQ(m_client.SubmitJob(&m_settings, "/shared", 0), 1);
    m_client.EndJob(&m_settings, FALSE, u"Given title");
    std::vector<PRNPACKET> packets = PrnTestTakePackets();
    ASSERT_EQ(packets.size(), 2u);
    EXPECT_EQ(packets[1][kPrnPacketTitle], 'G') << "a title given to the end goes with the request";
}

TEST_F(PrnSubmitTest, TheSecondEntryPointStartsTheSameJob)
{
    EXPECT_EQ(m_client.SubmitPrintJob(nullptr, "/shared", 0), 0);
    // The last argument is 1 here and 0 in the other tests; the records written are the same.
    ASSERT_EQ(m_client.SubmitPrintJob(&m_settings, "/shared", 1), 1);
    const PRNJOBREAD job = CloseAndRead();
    EXPECT_EQ(job.Types(), (std::vector<WORD>{135, 174, 158, 130, 137, 157, 156, 159}));
}

}  // namespace
