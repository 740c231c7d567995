// jobfile_test.cpp: the print job file: its header and size field, its names, the buffered
// writer and its failures, the scratch buffer, opening and closing.
#include "jobtest.h"

#include "platform/win/filedirs.h"

#include <filesystem>
#include <fstream>

namespace {

using namespace std::string_literals;
using PrnJobFileTest = PrnJobTest;

// 15 March 2026, 10:20:30 (the fixture's date): month 3, year digit 6, day 15.
constexpr DWORD kTestDate = 3 * 100000000u + 6 * 10000000u + 14 * 86400u + 10 * 3600u + 20 * 60u + 30u;

uintmax_t SizeOnDisk(const std::string& strPath) { return std::filesystem::file_size(strPath); }

TEST_F(PrnJobFileTest, HeaderNamesRecordAndSizeFieldHoldTheWholeFile)
{
    ASSERT_EQ(m_client.OpenJobFile("Laser 5", "laserdrv", "LPT1:", "Laser device", "extra", 0, m_strFolder.c_str()), 1);
    EXPECT_TRUE(m_client.IsJobOpen());
    ASSERT_EQ(m_client.PutLongRecord(kPrnRecOp170, 0xA1B2C3D4), 1);
    char szPath[MAX_PATH] = {};
    DWORD dwJob = 0;
    BYTE abSummary[24];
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
    const BYTE abHeader[28] = {0xFF, 'Q', 'M', 'C', 68, 0, 0, 0, 1, 28, 1, 0, 0, 0, 28, 0, 5, 0, 0, 0};
    EXPECT_EQ(std::memcmp(job.header.data(), abHeader, 20), 0);
    EXPECT_EQ(job.HeaderWord(20), job.file.size()) << "the size field counts the summary too";
    EXPECT_EQ(job.HeaderWord(24), 0u);
    EXPECT_TRUE(std::all_of(job.header.begin() + 28, job.header.end(), [](BYTE b) { return b == 0; }));
    ASSERT_EQ(job.Types(), (std::vector<WORD>{135, 170, 71, 140}));
    EXPECT_EQ(job.records[0].offset, 68u);
    const std::string strNames = "Laser 5\0laserdrv\0LPT1:\0Laser device\0extra\0"s;
    EXPECT_EQ(job.records[0].payload, std::vector<BYTE>(strNames.begin(), strNames.end()));
    EXPECT_EQ(job.SummaryWord(0), 1u);
    EXPECT_EQ(job.file.size(), 68u + (6 + strNames.size()) + 10 + 6 + 8 + 24);
}

TEST_F(PrnJobFileTest, NullExtraTextIsOneZeroByteAndEveryNameIsRequired)
{
    OpenJob();
    const PRNJOBREAD job = CloseAndRead();
    ASSERT_EQ(job.records.size(), 1u);
    const std::string strNames = "Laser 5\0laserdrv\0LPT1:\0Laser device\0\0"s;
    EXPECT_EQ(job.records[0].payload, std::vector<BYTE>(strNames.begin(), strNames.end()));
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
    EXPECT_EQ(m_client.PopAttributes(), kPrnJobNothingSaved);
    const PRNJOBREAD job = CloseAndRead();
    EXPECT_EQ(job.SummaryWord(0), 0u) << "the page of the job before is not counted";
}

TEST_F(PrnJobFileTest, NamesFollowTheJobNumber)
{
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
    for (DWORD dw : {kTestDate, kTestDate + 1})
        std::ofstream(m_strFolder + "/" + CPrintJobClient::MakeJobFileName(dw)) << "taken";
    ASSERT_EQ(m_client.CreateJobFile(m_strFolder.c_str()), 1);
    EXPECT_EQ(m_client.JobNumber(), kTestDate + 2);
    EXPECT_EQ(std::string(m_client.JobFilePath()), m_strFolder + "/" + CPrintJobClient::MakeJobFileName(kTestDate + 2));
    std::ifstream in(m_strFolder + "/" + CPrintJobClient::MakeJobFileName(kTestDate));
    std::string strKept;
    in >> strKept;
    EXPECT_EQ(strKept, "taken") << "an existing file is left alone";
}

TEST_F(PrnJobFileTest, ALongFolderIsReplacedByTheTemporaryFolder)
{
    char szTemp[MAX_PATH] = {};
    ASSERT_GT(GetTempPathA(sizeof szTemp, szTemp), 0u);
    const std::string strTemp = szTemp;
    // A folder of 246 characters is used, one of 247 is not.
    std::string strShort = m_strFolder + "/";
    strShort += std::string(246 - strShort.size(), 'f');
    std::filesystem::create_directories(strShort);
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
        ASSERT_EQ(m_client.CreateJobFile(row.strFolder.empty() ? nullptr : row.strFolder.c_str()), 1);
        const std::string strPath = m_client.JobFilePath();
        EXPECT_EQ(strPath, row.strExpected + CPrintJobClient::MakeJobFileName(m_client.JobNumber()));
        EXPECT_TRUE(std::filesystem::exists(strPath));
        (void)m_client.CloseJobFile(TRUE, nullptr, nullptr, nullptr);
        EXPECT_FALSE(std::filesystem::exists(strPath));
    }
    EXPECT_EQ(m_client.CreateJobFile((m_strFolder + "/missing").c_str()), kPrnJobCannotCreate);
}

TEST_F(PrnJobFileTest, TheWriterWritesWholeBuffersAndExactlyThePendingBytes)
{
    OpenJob();
    const std::string strPath = m_client.JobFilePath();
    const DWORD cbStart = DWORD(68 + 6 + std::string("Laser 5\0laserdrv\0LPT1:\0Laser device\0\0"s).size());
    std::vector<BYTE> bytes(10000);
    for (size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = BYTE(i * 7);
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
    EXPECT_EQ(SizeOnDisk(strPath), cbTotal) << "a flush writes exactly what is pending";
    ASSERT_EQ(m_client.Flush(), 1);
    EXPECT_EQ(SizeOnDisk(strPath), cbTotal) << "and nothing when nothing is";
    ASSERT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), 1);
    std::ifstream in(strPath, std::ios::binary);
    std::vector<BYTE> file((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_EQ(file.size(), cbTotal + 24u);
    EXPECT_TRUE(std::equal(expected.begin(), expected.end(), file.begin() + cbStart));
}

TEST_F(PrnJobFileTest, AFailedWriteFailsEveryLaterOneAndTheFileIsDeletedAtClose)
{
    OpenJob();
    const std::string strPath = m_client.JobFilePath();
    std::vector<BYTE> bytes(4000, 0x5A);
    {
        PRNFILELIMIT limit(1000);   // the first buffer (2,944 bytes) no longer fits
        EXPECT_EQ(m_client.Write(bytes.data(), DWORD(bytes.size())), kPrnJobWriteFailed);
    }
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
    ASSERT_EQ(m_client.Write(bytes.data(), DWORD(bytes.size())), 1);
    PRNFILELIMIT limit(100);
    EXPECT_EQ(m_client.CloseJobFile(FALSE, nullptr, nullptr, nullptr), kPrnJobWriteFailed);
    EXPECT_FALSE(std::filesystem::exists(strPath));
}

TEST_F(PrnJobFileTest, ScratchGrowsBelowTwelveThousandAndGivesSeparateBlocksFromThere)
{
    OpenJob();
    BYTE* pScratch = nullptr;
    ASSERT_EQ(m_client.GetScratch(&pScratch, 2999), 1);
    BYTE* p = nullptr;
    ASSERT_EQ(m_client.GetScratch(&p, 10), 1);
    EXPECT_EQ(p, pScratch) << "the same buffer below its size";

    ASSERT_EQ(m_client.GetScratch(&p, 3000), 1);
    EXPECT_NE(p, pScratch) << "a size equal to the buffer's replaces it";
    pScratch = p;
    p[3000] = 0xAB;   // size + 1 bytes
    ASSERT_EQ(m_client.GetScratch(&p, 11999), 1);
    EXPECT_NE(p, pScratch);
    pScratch = p;
    ASSERT_EQ(m_client.GetScratch(&p, 11998), 1);
    EXPECT_EQ(p, pScratch);

    BYTE* pBlock = nullptr;
    ASSERT_EQ(m_client.GetScratch(&pBlock, 12000), 1);
    EXPECT_NE(pBlock, pScratch) << "a block of its own";
    pBlock[11999] = 1;
    m_client.ReleaseScratch(pBlock);
    m_client.ReleaseScratch(pScratch);   // the scratch buffer itself stays
    ASSERT_EQ(m_client.GetScratch(&p, 100), 1);
    EXPECT_EQ(p, pScratch);

    // A record of 12,000 bytes or more goes through its own block and reaches the file whole.
    std::vector<BYTE> big(20000);
    for (size_t i = 0; i < big.size(); ++i)
        big[i] = BYTE(i % 251);
    ASSERT_EQ(m_client.PutOp73(big.data(), DWORD(big.size())), 1);
    const PRNJOBREAD job = CloseAndRead();
    ASSERT_EQ(job.Types(), (std::vector<WORD>{135, 73}));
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
    EXPECT_EQ(m_client.CloseJobFile(TRUE, nullptr, nullptr, nullptr), 1);
    EXPECT_FALSE(std::filesystem::exists(strPath));
    EXPECT_FALSE(m_client.IsJobOpen());

    OpenJob();
    strPath = m_client.JobFilePath();
    OpenJob();
    EXPECT_FALSE(std::filesystem::exists(strPath)) << "the unended job's file is deleted";
    EXPECT_EQ(FilesInFolder(), 1u);
    strPath = m_client.JobFilePath();
    {
        CPrintJobClient* pClient = new CPrintJobClient;
        ASSERT_EQ(pClient->OpenJobFile("a", "b", "c", "d", nullptr, 0, m_strFolder.c_str()), 1);
        const std::string strOther = pClient->JobFilePath();
        delete pClient;
        EXPECT_FALSE(std::filesystem::exists(strOther)) << "a client that goes takes its open job with it";
    }
    EXPECT_TRUE(std::filesystem::exists(strPath));
}

}  // namespace
