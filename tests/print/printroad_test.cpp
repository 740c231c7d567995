// printroad_test.cpp: the whole road of a print. A document built here is printed by the
// whole-document command to the built-in printer: the run formats it against the print view,
// draws its pages into a job, and the real spool program, started by the program's client,
// turns the job into a PDF file with one page for each page of the document.
#include "prntest.h"

#include "engine/codelayer.h"
#include "engine/enginetest.h"

#include "buildpaths.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "engine/doccreate.h"
#include "engine/engstate.h"
#include "engine/liststep.h"
#include "engine/textstore.h"
#include "format/docfonts.h"
#include "format/docsetup.h"
#include "platform/win/ipc.h"
#include "print/jobclient.h"
#include "print/printcmds.h"
#include "print/printrun.h"
#include "print/printsettings.h"
#include "print/spoolserver.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

namespace {

constexpr auto kRoadBound = std::chrono::seconds(60);   // reached only when the code is broken

class PrintRoad : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        g_fntSeams = {};
        g_fmtDocSeams = {};
        PrnJobNumberResetForTest();
        m_hDoc = EngCreateDocument(0);
        ASSERT_NE(m_hDoc, nullptr);
        ASSERT_NE(g_eng.doc.pPrinterView, nullptr);
        m_pSavedClient = g_pAppPrintClient;
    }
    void TearDown() override
    {
        g_pAppPrintClient = m_pSavedClient;
        (void)m_client.Shutdown();
        const HWND hWnd = FindWindowA(nullptr, kPrnServerWindow);
        const DWORD dwPid = hWnd != nullptr ? IpcRemoteProcessId(hWnd) : 0;
        if (dwPid != 0)
            kill(pid_t(dwPid), SIGKILL);
        PrnCloseStatusQueues();
        if (m_hDoc != nullptr)
            EngReleaseDocument(m_hDoc);
        PrnReleaseProgramSettings();
        std::error_code ec;
        std::filesystem::remove_all(TestHome() + "/out", ec);
        g_fntSeams = {};
        g_fmtDocSeams = {};
        EngineTest::TearDown();
    }

    DOCSTATE* m_hDoc = nullptr;
    CPrintJobClient m_client;
    CPrintJobClient* m_pSavedClient = nullptr;
};

TEST_F(PrintRoad, TheWholeDocumentCommandPrintsEveryPageIntoAPdf)
{
    // Three pages of text, cut by hard page breaks.
    const std::vector<std::string> pages = {"First page of the report", "Second page", "Third and last page"};
    std::vector<BYTE> text;
    for (size_t i = 0; i < pages.size(); ++i) {
        text.insert(text.end(), pages[i].begin(), pages[i].end());
        if (i + 1 < pages.size())
            text.push_back(kEngHardPage);
    }
    EngInsertBytes(text.data(), DWORD(text.size()), 0);

    // The built-in printer, printing to a file of the test's home.
    const std::string strPdf = TestHome() + "/out/report.pdf";
    std::filesystem::create_directories(TestHome() + "/out");
    ASSERT_FALSE(std::filesystem::exists(strPdf)) << "no PDF from before the print";
    CQMToken dest(0);
    ASSERT_NE(dest.SetParamCount(1), 0);
    ASSERT_NE(dest.SetParamAnsiString(0, strPdf.c_str()), 0);
    ASSERT_EQ(PrintDestination(&dest), 0);

    // The program's client, with the spool program started from the build folder (the test
    // program does not live beside it, as the word processor does).
    ASSERT_EQ(m_client.Initialize(kPrnClientId, "Quillmark", TRUE), 1);
    ASSERT_EQ(m_client.EnsureServer(QM_BINARY_DIR, "EN"), 1);
    g_pAppPrintClient = &m_client;

    CQMToken print(kPrnProductWholeDocument);
    EXPECT_EQ(PrnPrintWholeDocument(&print), 0);
    ASSERT_TRUE(PrnTestWaitUntil([&] { return std::filesystem::exists(strPdf); }, kRoadBound))
        << "the PDF appears";
    EXPECT_EQ(EngListLaidOut(&g_eng.doc.aLists[kDspListPages]), pages.size());
    const std::vector<BYTE> bytes = PrnTestFileBytes(strPdf);
    const PRNPDFPAGES pdf = PrnTestPdfPages(bytes);
    EXPECT_EQ(pdf.nPages, int(pages.size()));
    EXPECT_EQ(pdf.boxes, std::vector<std::string>(pages.size(), "612 x 792"));
    // The pages are vector drawing: the text went in as text, with its font embedded.
    const std::string strBytes(bytes.begin(), bytes.end());
    EXPECT_NE(strBytes.find("/FontFile"), std::string::npos);
}

}  // namespace
