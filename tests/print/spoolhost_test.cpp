// spoolhost_test.cpp: the built spool program, started by the program's client exactly as a
// print job starts it, in this test's own QUILLMARK_HOME: it answers the connection, takes the
// jobs, refuses a second copy of itself and ends by itself once the client has gone.
#include "prntest.h"

#include "print/cups.h"
#include "print/jobformat.h"
#include "print/paper.h"
#include "print/printsettings.h"
#include "print/spoolserver.h"

#include "buildpaths.h"
#include "core/folders.h"
#include "platform/userdirs.h"
#include "platform/win/ipc.h"
#include "platform/win/wingdi.h"
#include "platform/win/process.h"
#include "support/testhome.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <spawn.h>
#include <sys/wait.h>
#include <thread>

extern char** environ;

namespace {

constexpr auto kHostBound = std::chrono::seconds(60);   // reached only when the code is broken

DWORD RecordWord(PRNQUEUE& q, DWORD dwJob, size_t off)
{
    struct FIND {
        DWORD dwJob;
        size_t off;
        DWORD dwValue = ~DWORD(0);
    } find{dwJob, off};
    PrnQueueForEach(
        q,
        [](BYTE* pSlot, PRNLIST*, DWORD, void* pv, void*) -> int {
            auto& f = *static_cast<FIND*>(pv);
            if (PrnTestGet32(pSlot + 4 + kPrnRecJob) != f.dwJob)
                return kPrnVisitNext;
            f.dwValue = PrnTestGet32(pSlot + 4 + f.off);
            return kPrnVisitStop3;
        },
        &find, nullptr);
    return find.dwValue;
}

// Whether the server has handed the job on: the record is in Printing and has left Current. The
// server puts it into Printing before it takes it out of Current, so a look at Printing alone can
// come in between.
bool JobHandedOn(PRNCHANNEL& ch, DWORD dwJob)
{
    return RecordWord(ch.queues[kPrnPrinting], dwJob, kPrnRecJob) == dwJob &&
           RecordWord(ch.queues[kPrnCurrent], dwJob, kPrnRecJob) != dwJob;
}

// Runs the spool program directly and answers its exit code; -1 when it cannot start or has not
// ended within kHostBound (then it is killed).
int RunSpoolProgram()
{
    std::string strProgram = std::string(QM_BINARY_DIR) + "/" + kPrnServerProgram;
    std::string strLanguage = "/LEN";
    std::string strSelf = "/selfdestruct";
    char* argv[] = {strProgram.data(), strLanguage.data(), strSelf.data(), nullptr};
    pid_t pid = -1;
    if (posix_spawn(&pid, strProgram.c_str(), nullptr, nullptr, argv, environ) != 0)
        return -1;
    int nStatus = 0;
    const auto tEnd = std::chrono::steady_clock::now() + kHostBound;
    pid_t got = 0;
    while ((got = waitpid(pid, &nStatus, WNOHANG)) == 0 && std::chrono::steady_clock::now() < tEnd)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    if (got == 0) {
        kill(pid, SIGKILL);
        (void)waitpid(pid, &nStatus, 0);
        return -1;
    }
    if (got != pid)
        return -1;
    return WIFEXITED(nStatus) ? WEXITSTATUS(nStatus) : -1;
}

// The client reconciles itself (status tracking off), so each step is the test's to take.
struct SpoolHostTest : ::testing::Test {
    void SetUp() override
    {
        PrnJobNumberResetForTest();
        RegDeleteKeyA(HKEY_CURRENT_USER, kPrnStatusKey);
        HKEY hKey = nullptr;
        ASSERT_EQ(RegCreateKeyA(HKEY_CURRENT_USER, kPrnStatusKey, &hKey), ERROR_SUCCESS);
        const BYTE abZero[4] = {};
        RegSetValueExA(hKey, kPrnStatusEnabled, 0, REG_DWORD, abZero, sizeof abZero);
        RegCloseKey(hKey);
    }
    void TearDown() override
    {
        // A server the test could not see end is not left behind.
        const HWND hWnd = FindWindowA(nullptr, kPrnServerWindow);
        const DWORD dwPid = hWnd != nullptr ? IpcRemoteProcessId(hWnd) : 0;
        if (dwPid != 0)
            kill(pid_t(dwPid), SIGKILL);
        PrnCloseStatusQueues();
        // The PDFs the jobs became are not left for a later test to take as its own.
        std::error_code ec;
        std::filesystem::remove_all(TestHome() + "/out", ec);
        SYSFOLDERCACHE folders;
        SysFolderCacheBuild(folders);
        for (const char* pszName : {"/Two pages.pdf", "/Two pages (2).pdf"})
            std::filesystem::remove(folders.strPersonal + pszName, ec);
    }
};

TEST_F(SpoolHostTest, TheClientStartsTheProgramWhichTakesJobsAndEndsWhenTheClientHasGone)
{
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kPrnClientId, "Quillmark", TRUE), 1);
    ASSERT_EQ(client.StatusDisabled(), 1);
    ASSERT_EQ(client.EnsureServer(QM_BINARY_DIR, "EN"), 1) << "started and connected";
    const HWND hWnd = FindWindowA(nullptr, kPrnServerWindow);
    ASSERT_NE(hWnd, nullptr);
    EXPECT_NE(IpcRemoteProcessId(hWnd), 0u) << "the window is another process's";
    EXPECT_EQ(PlatLastProcessArgvForTest(),
              (std::vector<std::string>{std::string(QM_BINARY_DIR) + "/" + kPrnServerProgram, "/LEN",
                                        "/selfdestruct"}));
    EXPECT_EQ(RunSpoolProgram(), kSpoolAlreadyRunning) << "one spool process per user";

    // A job file that is no job: the job fails, and takes the road to the client's history.
    const std::string strJob = PlatTempDir() + "/damaged.qcg";
    std::ofstream(strJob, std::ios::binary) << std::string(300, '\x5A');
    DWORD dwJob = 0;
    PrnNewJobNumber(&dwJob);
    ASSERT_EQ(client.SendPrintRequest(kPrnBuiltInPrinter, "FILE:", u"Broken", strJob.c_str(), "EN", dwJob, nullptr),
              1);
    PRNCHANNEL& ch = PrnChannel();
    ASSERT_TRUE(PrnTestWaitUntil([&] { return JobHandedOn(ch, dwJob); }, kHostBound));
    EXPECT_EQ(RecordWord(ch.queues[kPrnPrinting], dwJob, kPrnRecStatus), kCupsJobError);
    EXPECT_EQ(PrnQueueCount(ch.queues[kPrnQueued]), 0u);
    EXPECT_EQ(PrnQueueCount(ch.queues[kPrnCurrent]), 0u);
    EXPECT_FALSE(std::filesystem::exists(strJob)) << "the failed job's file is removed";
    PrnReconcileJobs();      // takes the history
    PrnReconcileJobs();
    EXPECT_EQ(RecordWord(ch.queues[kPrnComplete], dwJob, kPrnRecStatus), kCupsJobError);
    EXPECT_EQ(PrnQueueCount(ch.queues[kPrnPrinting]), 0u);

    ASSERT_EQ(client.Shutdown(), 1);     // unregisters: the server is left with nothing to do
    EXPECT_TRUE(PrnTestWaitUntil([] { return FindWindowA(nullptr, kPrnServerWindow) == nullptr; }, kHostBound))
        << "with /selfdestruct the server ends once idle";
}

// Writes a job through the job writers as the print view drives them: a Letter page with text
// in two fonts, then a landscape page. The job file's path; its number and summary where asked.
std::string WriteTwoPageJob(CPrintJobClient& client, DWORD* pdwJob, BYTE* pSummary)
{
    const std::string strFolder = PlatTempDir();
    EXPECT_EQ(client.OpenJobFile(kPrnBuiltInPrinter, kPrnBuiltInPrinter, "FILE:", kPrnBuiltInPrinter, nullptr, 0,
                                 strFolder.c_str()),
              1);
    EXPECT_EQ(client.PutTwoLongRecord(kPrnRecResolution, 600, 600), 1);
    PRNPAPERBLOCK paper{};
    paper.alFirst[1] = 10200;
    paper.alFirst[2] = 13200;
    paper.alSecond[4] = LONG(kPrnOrientPortrait);
    const std::u16string strPaper = u"Letter";
    std::copy(strPaper.begin(), strPaper.end(), paper.szName);
    EXPECT_EQ(client.PutPaperBlock(paper), 1);
    const std::pair<DWORD, const char*> fonts[] = {{1, "Arial"}, {2, "Courier New"}};
    for (const auto& [dwFont, pszFace] : fonts) {
        LOGFONTA lf{};
        lf.lfHeight = -240;
        lf.lfWeight = 400;
        std::strncpy(lf.lfFaceName, pszFace, LF_FACESIZE - 1);
        const std::string strFace = pszFace;
        const std::u16string strFace16(strFace.begin(), strFace.end());
        EXPECT_EQ(client.DefineFontDirect(dwFont, PRNFONTVALUES{}, reinterpret_cast<LPCWSTR>(strFace16.c_str()), lf),
                  1);
        EXPECT_EQ(client.SelectFont(dwFont), 1);
        EXPECT_EQ(client.PutOp78(600, LONG(1200 * dwFont)), 1);
        EXPECT_EQ(client.PutOp169(reinterpret_cast<LPCWSTR>(u"Hello"), 5), 1);
    }
    EXPECT_EQ(client.EndPage(), 1);
    EXPECT_EQ(PrnTestPutPaper(client, 10200, 13200, kPrnLandscape), 1);
    EXPECT_EQ(client.PutOp78(600, 1200), 1);
    EXPECT_EQ(client.PutOp169(reinterpret_cast<LPCWSTR>(u"Wide"), 4), 1);
    EXPECT_EQ(client.EndPage(), 1);
    char szPath[MAX_PATH] = {};
    EXPECT_EQ(client.CloseJobFile(FALSE, szPath, pdwJob, pSummary), 1);
    return szPath;
}

TEST_F(SpoolHostTest, AJobFromTheJobWritersBecomesAPdfOfItsPagesWhereTheUserAsked)
{
    SYSFOLDERCACHE folders;
    SysFolderCacheBuild(folders);
    const std::string strDocuments = folders.strPersonal;
    ASSERT_FALSE(strDocuments.empty());
    CPrintJobClient client;
    ASSERT_EQ(client.Initialize(kPrnClientId, "Quillmark", TRUE), 1);
    ASSERT_EQ(client.EnsureServer(QM_BINARY_DIR, "EN"), 1);
    std::filesystem::create_directories(TestHome() + "/out");
    struct ROW {
        const char* pszName;
        std::string strPort;
        std::string strPdf;
    } const rows[] = {
        {"a print-to-file job", TestHome() + "/out/report.pdf", TestHome() + "/out/report.pdf"},
        {"no file name", "FILE:", strDocuments + "/Two pages.pdf"},
        {"no file name, the name taken", "FILE:", strDocuments + "/Two pages (2).pdf"},
    };
    PRNCHANNEL& ch = PrnChannel();
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        DWORD dwJob = 0;
        BYTE abSummary[kPrnPacketSummaryCopied] = {};
        const std::string strJob = WriteTwoPageJob(client, &dwJob, abSummary);
        ASSERT_EQ(client.SendPrintRequest(kPrnBuiltInPrinter, row.strPort.c_str(),
                                          reinterpret_cast<LPCWSTR>(u"Two pages"), strJob.c_str(), "EN", dwJob,
                                          abSummary),
                  1);
        ASSERT_TRUE(PrnTestWaitUntil([&] { return JobHandedOn(ch, dwJob); }, kHostBound));
        EXPECT_EQ(RecordWord(ch.queues[kPrnPrinting], dwJob, kPrnRecStatus), 0u);
        EXPECT_EQ(RecordWord(ch.queues[kPrnPrinting], dwJob, kPrnRecPages), 2u);
        EXPECT_FALSE(std::filesystem::exists(strJob)) << "the job file is removed once handed on";
        const PRNPDFPAGES pages = PrnTestPdfPages(PrnTestFileBytes(row.strPdf));
        EXPECT_EQ(pages.nPages, 2);
        EXPECT_EQ(pages.boxes, (std::vector<std::string>{"612 x 792", "792 x 612"}));
    }
    for (const auto& entry : std::filesystem::directory_iterator(strDocuments))
        EXPECT_NE(entry.path().filename().string().rfind(".spool-", 0), 0u) << "nothing left beside: " << entry.path();
    PrnReconcileJobs();
    PrnReconcileJobs();
    EXPECT_EQ(PrnQueueCount(ch.queues[kPrnComplete]), 3u) << "the built-in printer's jobs are done at the next pass";
    ASSERT_EQ(client.Shutdown(), 1);
    EXPECT_TRUE(PrnTestWaitUntil([] { return FindWindowA(nullptr, kPrnServerWindow) == nullptr; }, kHostBound));
}

}  // namespace
