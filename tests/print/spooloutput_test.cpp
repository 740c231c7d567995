// spooloutput_test.cpp: where a spooled job's PDF goes (file names, unique names, whole files),
// what CUPS is handed, and the print-status object over the built-in printer and CUPS.
#include "cupsdouble.h"
#include "jobtest.h"

#include "print/cups.h"
#include "print/jobformat.h"
#include "print/printsettings.h"
#include "print/prnclasses.h"
#include "print/prnstatus.h"
#include "print/spooloutput.h"

#include "platform/userdirs.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

// Follows a spooled job to its output in growing steps: tables for the functions that pick names,
// option pairs and sizes, then real files moved about under TestHome(), then whole jobs sent
// through SpoolOutputJob. CUPS is replaced by a CupsDouble, which becomes what CupsAccess()
// returns once it is constructed, so a test has CUPS only while a double is in place. The last
// tests list jobs through the status object, which is opened, asked for a size, read and closed in
// that order.
std::string SoReadAll(const std::string& strPath)
{
    std::ifstream in(strPath, std::ios::binary);
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Makes the parent folders first, because an output stream does not create them. The stream is a
// temporary, so the file is flushed and closed before the caller gets the path back.
std::string SoMakeFile(const std::string& strPath, const std::string& strText)
{
    std::filesystem::create_directories(std::filesystem::path(strPath).parent_path());
    std::ofstream(strPath, std::ios::binary) << strText;
    return strPath;
}

TEST(SpoolOutput, ThePdfGoesToTheNamedFileOrUnderTheTitleInTheFolder)
{
    // An empty port, "FILE:" and "PDF:" all leave the name to the title. The other ports here are
    // paths: an absolute one is taken as it is, a relative one is joined to the folder and
    // normalised, so "sub/../x.pdf" gives /docs/x.pdf. A saved document's path shrinks to its last
    // part without the extension, while "a/b" keeps both halves as a_b. Where the title yields no
    // name, as with "/data/", the job number supplies one.
    struct ROW {
        const char* pszName;
        std::string strPort;
        std::string strTitle;
        DWORD dwJob;
        std::string strTarget;
        bool bNamed;
    } const rows[] = {
        {"no file name", "FILE:", "Report", 1, "/docs/Report.pdf", false},
        {"the built-in port", "PDF:", "Report", 1, "/docs/Report.pdf", false},
        {"no port", "", "Q3 results", 1, "/docs/Q3 results.pdf", false},
        {"a slash in the title", "FILE:", "a/b", 1, "/docs/a_b.pdf", false},
        {"a hidden name", "FILE:", ".env", 1, "/docs/_env.pdf", false},
        {"no title", "FILE:", "", 123456789, "/docs/Job 123456789.pdf", false},
        {"an untitled document's name", "PDF:", "Document1", 4, "/docs/Document1.pdf", false},
        {"a saved document's extension gives way", "PDF:", "Memo.qmd", 4, "/docs/Memo.pdf", false},
        {"a document printed from disk: its path's last part", "PDF:", "/data/letters/Memo.qmd", 4,
         "/docs/Memo.pdf", false},
        {"a path without a name", "PDF:", "/data/", 4, "/docs/Job 4.pdf", false},
        {"a dot before a number is no extension", "PDF:", "Plan v1.2", 4, "/docs/Plan v1.2.pdf", false},
        {"nor a long word after a dot", "PDF:", "Notes.Thursday", 4, "/docs/Notes.Thursday.pdf", false},
        {"an absolute file", "/out/x.pdf", "Report", 1, "/out/x.pdf", true},
        {"a relative file", "sub/../x.pdf", "Report", 1, "/docs/x.pdf", true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Starts as the opposite of the expected value, so a call that never writes the flag fails
        // the row.
        bool bNamed = !row.bNamed;
        EXPECT_EQ(SpoolPdfTarget(row.strPort, row.strTitle, row.dwJob, "/docs", &bNamed), row.strTarget);
        EXPECT_EQ(bNamed, row.bNamed);
    }
}

TEST(SpoolOutput, ALongTitleIsCutOnACharacterBoundary)
{
    std::string strTitle;
    for (int i = 0; i < 150; ++i)
        strTitle += "\xC3\xA9";     // two bytes each
    strTitle += "\x01";
    // The title is 150 two-byte characters and a control byte, 301 bytes in all. A length of 199
    // or 200 that is also even can only be 200, which is 100 whole characters.
    const std::string strName = SpoolFileNameFromTitle(strTitle);
    EXPECT_LE(strName.size(), 200u);
    EXPECT_GE(strName.size(), 199u);
    EXPECT_EQ(strName.size() % 2, 0u) << "no character is cut in half";
    // The tab and the 0x7F byte each become one underscore.
    EXPECT_EQ(SpoolFileNameFromTitle("tab\there\x7F"), "tab_here_");
}

TEST(SpoolOutput, AFileWithoutANameTakesTheFirstFreeNameAndNeverReplacesOne)
{
    const std::string strFolder = TestHome() + "/placed";
    const std::string strTarget = strFolder + "/Report.pdf";
    // The plain name is taken before the loop starts, so the first round has to move on to "(2)"
    // and the second, finding that taken too, to "(3)".
    SoMakeFile(strTarget, "old");
    std::vector<std::string> placed;
    for (int i = 0; i < 2; ++i) {
        const std::string strTemp = SoMakeFile(strFolder + "/.tmp" + std::to_string(i), "new" + std::to_string(i));
        placed.push_back(SpoolPlaceFile(strTemp, strTarget, /*bNamed=*/false));
        EXPECT_FALSE(std::filesystem::exists(strTemp)) << "nothing is left beside";
    }
    EXPECT_EQ(placed, (std::vector<std::string>{strFolder + "/Report (2).pdf", strFolder + "/Report (3).pdf"}));
    EXPECT_EQ(SoReadAll(strTarget), "old");
    // Reading the second file back shows that it holds its own text and that the two results were
    // not mixed up.
    EXPECT_EQ(SoReadAll(placed[1]), "new1");
}

TEST(SpoolOutput, ANamedFileIsReplacedWholeAndAFailedMoveLeavesNothing)
{
    const std::string strFolder = TestHome() + "/named";
    const std::string strTarget = SoMakeFile(strFolder + "/out.pdf", "old");
    const std::string strTemp = SoMakeFile(strFolder + "/.tmp", "new");
    EXPECT_EQ(SpoolPlaceFile(strTemp, strTarget, /*bNamed=*/true), strTarget);
    EXPECT_EQ(SoReadAll(strTarget), "new");
    // The folder "missing" is never created, so this move has to fail. The empty string reports
    // that, and the temporary file must be gone even though its text reached no target.
    const std::string strTemp2 = SoMakeFile(strFolder + "/.tmp2", "lost");
    EXPECT_EQ(SpoolPlaceFile(strTemp2, strFolder + "/missing/out.pdf", /*bNamed=*/true), "");
    EXPECT_FALSE(std::filesystem::exists(strTemp2));
}

TEST(SpoolOutput, AJobWhoseFileCannotBeReadFailsAndWritesNoPdf)
{
    const std::string strJob = SoMakeFile(TestHome() + "/damaged.qcg", "QMJ\x01 not a job");
    struct ROW {
        const char* pszPrinter;
    } const rows[] = {{kPrnBuiltInPrinter}, {"Office"}};
    CupsDouble cups;
    // The assignment creates the key with an empty queue, so "Office" is a printer the double
    // knows and the damaged file is left as the reason for failing.
    cups.jobs["Office"] = {};
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszPrinter);
        SPOOLREQUEST req;
        req.dwJob = 5;
        req.strJobFile = strJob;
        req.strPrinter = row.pszPrinter;
        req.strPort = "FILE:";
        req.strTitle = "Damaged";
        const SPOOLRESULT r = SpoolOutputJob(req);
        EXPECT_FALSE(r.fOk);
        EXPECT_NE(r.strError.find(strJob), std::string::npos) << r.strError;
        EXPECT_TRUE(r.strOutput.empty());
    }
    EXPECT_TRUE(cups.handed.empty()) << "nothing reaches CUPS";
    // This is the name the title would have produced, so a PDF placed before the failure was
    // noticed would show up here.
    EXPECT_FALSE(std::filesystem::exists(TestHome() + "/Documents/Damaged.pdf"));
}

TEST(SpoolOutput, CupsTakesTheJobsCopiesSidesAndColourAsOptions)
{
    using PAIRS = std::vector<std::pair<std::string, std::string>>;
    // The options are copies, sides, colour and collation, in that order. Sides 2 and 3 are the
    // long and the short edge, and an unknown value such as 7 falls back to one-sided, just as 0
    // copies become 1. Collation is passed on only for more than one copy. The pairs are compared
    // as vectors, so their order counts as well.
    struct ROW {
        CUPSJOBOPTIONS options;
        PAIRS pairs;
    } const rows[] = {
        {{1, 1, true, false}, {{"copies", "1"}, {"sides", "one-sided"}, {"print-color-mode", "color"}}},
        {{3, 2, false, true},
         {{"copies", "3"}, {"sides", "two-sided-long-edge"}, {"print-color-mode", "monochrome"}, {"collate", "true"}}},
        {{2, 3, true, false},
         {{"copies", "2"}, {"sides", "two-sided-short-edge"}, {"print-color-mode", "color"}, {"collate", "false"}}},
        {{0, 7, true, false}, {{"copies", "1"}, {"sides", "one-sided"}, {"print-color-mode", "color"}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.options.nCopies);
        EXPECT_EQ(CupsJobOptionPairs(row.options), row.pairs);
    }
}

TEST(SpoolOutput, CupsSizesBecomeTwelveHundredthsOfAnInch)
{
    // An inch is 2540 hundredths of a millimetre, so the result is n * 1200 / 2540: 21590 gives
    // exactly 10200, and 21000 gives 9921.26, which becomes 9921. A negative size becomes 0.
    const std::pair<int, LONG> rows[] = {{21000, 9921}, {29700, 14031}, {21590, 10200}, {0, 0}, {-40, 0}};
    for (const auto& [nHundredths, lUnits] : rows) {
        SCOPED_TRACE(nHundredths);
        EXPECT_EQ(CupsHundredthsMmToUnits(nHundredths), lUnits);
    }
}

TEST(SpoolOutput, WithoutADoubleTestsReachNoCups)
{
    EXPECT_EQ(CupsAccess(), nullptr);
    CupsDouble cups;
    EXPECT_EQ(CupsAccess(), &cups);
}

// A one-page job as the job writers write it, with its start flags (two-sided mode, collation,
// colour, copies) and colour mode; handed to a CUPS printer of the double.
struct SpoolCupsTest : PrnJobTest {
    // Writes resolution, paper, start flags and colour mode before the page's text, then ends the
    // page and closes the file. The path returned is the one CloseJobFile fills in, ready for
    // Print.
    std::string WriteJob(DWORD dwStart, WORD wCopies, BYTE bColourMode)
    {
        OpenJob();
        EXPECT_EQ(m_client.PutTwoLongRecord(kPrnRecResolution, 600, 600), 1);
        PRNPAPERBLOCK paper{};
        // Letter in twelve-hundredths of an inch: 8.5 * 1200 = 10200 and 11 * 1200 = 13200,
        // independent of the 600 dots per inch set above.
        paper.alFirst[1] = 10200;
        paper.alFirst[2] = 13200;
        paper.alSecond[4] = LONG(kPrnOrientPortrait);
        EXPECT_EQ(m_client.PutPaperBlock(paper), 1);
        BYTE abStart[6];
        // The record is six bytes: four of flags, then the copies with the low byte first, so 3
        // copies are stored as 3, 0.
        PrnTestPut32(abStart, dwStart);
        abStart[4] = BYTE(wCopies);
        abStart[5] = BYTE(wCopies >> 8);
        EXPECT_EQ(m_client.PutRecord(kPrnRecStartFlags, abStart, sizeof abStart), 1);
        EXPECT_EQ(m_client.PutByteRecord(kPrnRecColorMode, bColourMode), 1);
        EXPECT_EQ(m_client.PutOp78(600, 1200), 1);
        EXPECT_EQ(m_client.PutOp169(reinterpret_cast<LPCWSTR>(u"Memo"), 4), 1);
        EXPECT_EQ(m_client.EndPage(), 1);
        char szPath[MAX_PATH] = {};
        EXPECT_EQ(m_client.CloseJobFile(FALSE, szPath, nullptr, nullptr), 1);
        return szPath;
    }
    SPOOLRESULT Print(const std::string& strJob)
    {
        SPOOLREQUEST req;
        req.dwJob = 123456789;
        req.strJobFile = strJob;
        req.strPrinter = "Office";
        req.strTitle = "Memo";
        return SpoolOutputJob(req);
    }
    // As a fixture member the double is in place before each test body runs and outlives it, so
    // its records can still be read after a job has failed.
    CupsDouble m_cups;
};

TEST_F(SpoolCupsTest, TheJobsPdfGoesToCupsTaggedWithItsNumberAndWithItsOptions)
{
    m_cups.jobs["Office"] = {};
    struct ROW {
        const char* pszName;
        DWORD dwStart;
        WORD wCopies;
        BYTE bColourMode;
        CUPSJOBOPTIONS options;
    } const rows[] = {
        {"three collated copies, long edge, black", kPrnStartLongEdge | kPrnStartCollated, 3, kPrnColorModeMono,
         {3, 2, false, true}},
        {"one copy, short edge, colour", kPrnStartShortEdge | kPrnStartColor, 1, kPrnColorModeColor,
         {1, 3, true, false}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        // Drops the previous row's job, so that the count of one below speaks for this row alone.
        m_cups.handed.clear();
        const SPOOLRESULT r = Print(WriteJob(row.dwStart, row.wCopies, row.bColourMode));
        ASSERT_TRUE(r.fOk) << r.strError;
        // The double's counter has already moved on to the next number, so the job just taken has
        // the one before it.
        EXPECT_EQ(r.dwSpoolId, m_cups.dwNextId - 1);
        EXPECT_EQ(r.dwPages, 1u);
        ASSERT_EQ(m_cups.handed.size(), 1u);
        const CupsDouble::HANDED& h = m_cups.handed[0];
        EXPECT_EQ(h.strPrinter, "Office");
        EXPECT_EQ(h.strTitle, "Memo [OFP#123456789]");
        EXPECT_TRUE(h.fFileThere) << "the PDF was there while CUPS took it";
        // Comparing the pairs rather than the structures leaves out what CUPS would not be told,
        // such as the collation of a single copy.
        EXPECT_EQ(CupsJobOptionPairs(h.options), CupsJobOptionPairs(row.options));
    }
    // Searching backwards from position 0 can only match at the start, so this tests for the
    // prefix. A temporary PDF has to be gone once CUPS has taken it.
    for (const auto& entry : std::filesystem::directory_iterator(PlatTempDir()))
        EXPECT_NE(entry.path().filename().string().rfind(".spool-", 0), 0u) << "left behind: " << entry.path();
}

TEST_F(SpoolCupsTest, ARefusedJobOrAPrinterCupsDoesNotKnowFails)
{
    m_cups.jobs["Office"] = {};
    // The double still records a job it refuses, which is why one entry is expected at the end,
    // after the second attempt has added none.
    m_cups.fRefuse = true;
    const SPOOLRESULT refused = Print(WriteJob(0, 1, kPrnColorModeColor));
    EXPECT_FALSE(refused.fOk);
    EXPECT_NE(refused.strError.find("refused"), std::string::npos) << refused.strError;
    CupsSetAccess(nullptr);
    const SPOOLRESULT noCups = Print(WriteJob(0, 1, kPrnColorModeColor));
    EXPECT_FALSE(noCups.fOk);
    EXPECT_EQ(m_cups.handed.size(), 1u) << "without CUPS nothing is handed over";
}

// ---- The print-status object ----

struct StatusObject {
    IPrnStatus* p = nullptr;
    // Uses EXPECT because the ASSERT macros return from the function, which a constructor does not
    // allow.
    StatusObject() { EXPECT_TRUE(SUCCEEDED(PrnStatusObjectCreate(IID_IPrnStatus, reinterpret_cast<void**>(&p)))); }
    ~StatusObject() { p->Release(); }
    // Opens, lists and closes: -1 when the printer does not open, else the jobs listed.
    std::vector<JOB_INFO_1> List(const char* pszPrinter, std::vector<std::string>* pDocs = nullptr)
    {
        HANDLE h = nullptr;
        BOOL bOk = FALSE;
        p->OpenPrinter(pszPrinter, &h, &bOk);
        // An empty list already means a printer without jobs, so failing to open is told apart by
        // a single entry whose JobId has all bits set.
        if (!bOk)
            return {JOB_INFO_1{~DWORD(0)}};
        DWORD cbNeeded = 0;
        DWORD cReturned = 0;
        // The first call passes no buffer and only learns the size needed; its success flag is not
        // looked at.
        p->EnumJobs(h, 0, 1000, 1, nullptr, 0, &cbNeeded, &cReturned, &bOk);
        // Keeps at least one byte, so the second call gets a real pointer even when the queue is
        // empty.
        std::vector<BYTE> buf(std::max<DWORD>(cbNeeded, 1));
        p->EnumJobs(h, 0, 1000, 1, buf.data(), DWORD(buf.size()), &cbNeeded, &cReturned, &bOk);
        std::vector<JOB_INFO_1> jobs(cReturned);
        std::memcpy(jobs.data(), buf.data(), cReturned * sizeof(JOB_INFO_1));
        for (const JOB_INFO_1& j : jobs) {
            // The names are copied into strings while the buffer still exists. It ends with this
            // function, so callers should use these copies and not pDocument of the returned
            // entries.
            if (pDocs != nullptr)
                pDocs->push_back(j.pDocument);
        }
        p->ClosePrinter(h, &bOk);
        EXPECT_TRUE(bOk);
        return jobs;
    }
};

TEST(PrintStatus, TheBuiltInPrinterOpensWithNoJobsAndACupsPrinterWhenCupsKnowsIt)
{
    // Created before any double exists and kept for all rows, so the object has to look for CUPS
    // when a printer is opened, not when it is created.
    StatusObject status;
    struct ROW {
        const char* pszPrinter;
        bool bDouble;
        int cJobs;     // -1: does not open
    } const rows[] = {
        {kPrnBuiltInPrinter, false, 0},
        {"Office", false, -1},
        {kPrnBuiltInPrinter, true, 0},
        {"Office", true, 2},
        {"Elsewhere", true, -1},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(std::string(row.pszPrinter) + (row.bDouble ? " with CUPS" : " without CUPS"));
        // Lives for one row only, so CUPS comes and goes between rows while the status object
        // stays.
        std::unique_ptr<CupsDouble> pCups;
        if (row.bDouble) {
            pCups = std::make_unique<CupsDouble>();
            pCups->jobs["Office"] = {{1, "A"}, {2, "B"}};
        }
        const std::vector<JOB_INFO_1> jobs = status.List(row.pszPrinter);
        const int cJobs = jobs.size() == 1 && jobs[0].JobId == ~DWORD(0) ? -1 : int(jobs.size());
        EXPECT_EQ(cJobs, row.cJobs);
    }
    // Each handle List opened was closed again, and a printer that failed to open must not have
    // been counted.
    EXPECT_EQ(PrnStatusOpenCount(), 0);
}

TEST(PrintStatus, ACupsPrintersJobsComeWithTheirFieldsAndAtMostAHundred)
{
    CupsDouble cups;
    SYSTEMTIME st{};
    st.wYear = 2026;
    st.wMonth = 5;
    for (DWORD i = 0; i < 120; ++i)
        cups.jobs["Office"].push_back({1000 + i, "Doc " + std::to_string(i), i % 3, i + 1, i * 2, st});
    StatusObject status;
    std::vector<std::string> docs;
    const std::vector<JOB_INFO_1> jobs = status.List("Office", &docs);
    // Stops here if the list is short, since the loop below reads up to index 99. List asks for
    // 1000 jobs and 120 are queued, so the limit comes from the code under test.
    ASSERT_EQ(jobs.size(), kCupsMaxJobs);
    for (DWORD i : {0u, 57u, 99u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(jobs[i].JobId, 1000 + i);
        EXPECT_EQ(docs[i], "Doc " + std::to_string(i));
        EXPECT_EQ(jobs[i].Status, i % 3);
        EXPECT_EQ(jobs[i].Position, i + 1);
        EXPECT_EQ(jobs[i].PagesPrinted, i * 2);
        EXPECT_EQ(jobs[i].Submitted.wMonth, 5);
    }
}

}  // namespace
