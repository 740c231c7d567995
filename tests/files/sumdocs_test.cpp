// sumdocs_test.cpp: the summary document saved and read back as text, appended to a file or
// replacing it, and printed on its own.
#include "engine/doctest.h"
#include "files/loadfixture.h"
#include "print/fakesettings.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "engine/enghooks.h"
#include "engine/textstore.h"
#include "files/apphooks.h"
#include "format/breaks/linemeasure.h"
#include "format/fmtstate.h"
#include "files/docname.h"
#include "files/filesave.h"
#include "files/openstate.h"
#include "files/summary.h"
#include "files/sumdocs.h"
#include "commands/tabs.h"
#include "files/textexport.h"
#include "platform/afx/printsetup.h"
#include "platform/maker/wcvt/wcvt.h"
#include "platform/path.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "print/jobclient.h"
#include "print/printrun.h"
#include "print/prnobject.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace {

struct SUMDOCASKED {
    UINT uText;
    UINT uStyle;
};
std::vector<SUMDOCASKED> s_sumDocAsked;
std::string s_sumDocWindowPath;
void (*s_pfnSumDocRemeasure)() = nullptr;

class SumDocTest : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        m_strDir = TestFolder();
        m_savedHooks = g_filAppHooks;
        s_sumDocAsked.clear();
        s_sumDocWindowPath = "/docs/window.qmd";
        g_filAppHooks.pfnAskMessage = [](UINT uText, const char*, UINT uStyle) {
            s_sumDocAsked.push_back({uText, uStyle});
            return IDOK;
        };
        g_filAppHooks.pfnSaveWindowInfo = [](FILSAVEWINDOW* p) -> BOOL {
            std::snprintf(p->szPath, sizeof p->szPath, "%s", s_sumDocWindowPath.c_str());
            p->wFileFormat = 4;
            p->wDocumentNumber = 1;
            return TRUE;
        };
        g_filAppHooks.pfnSetWindowPath = [](LPCSTR psz) { s_sumDocWindowPath = psz; };
        g_filAppHooks.pfnWindowFile = [] { return static_cast<WFILE*>(nullptr); };
        g_filAppHooks.pfnSetWindowFile = nullptr;
        g_filAppHooks.pfnWindowKeptFile = nullptr;
        g_filAppHooks.pfnSetWindowKeptFile = nullptr;
        m_pfnReader = WcvtSetNativeTextReader(FilReadNativeText);
        g_filOpenState = FILOPENSTATE{};
        g_filSaveState = FILSAVESTATE{};
        m_settings.values.initResult = S_OK;
        m_pSavedSettings = PrnCurrentSettings();
        PrnSetCurrentSettings(&m_settings);
        m_pSavedClient = g_pAppPrintClient;
        g_pAppPrintClient = nullptr;   // the runs open no job
        g_fAfxSeamDefaultPrinter = TRUE;
        // The fixture lays out no page: the paragraph keeps the limits set here, and the line's
        // re-measure before each typed text gives the formatter the summary's tab stop, as laying
        // out the tab-set code would. No line ends are laid out either, so the running x grows
        // over the lines: the stop repeats every 3000 across the line.
        m_savedFmt = g_fmt;
        g_fmt.fmtMode |= kFmtModeKeepParaLimits;
        g_fmt.wParaLeft = g_fmt.wLimitLeft = 0;
        g_fmt.wParaRight = g_fmt.wLimitRight = 9600;
        s_pfnSumDocRemeasure = g_engHooks.pfnRemeasureLine;
        g_engHooks.pfnRemeasureLine = [] {
            if (s_pfnSumDocRemeasure != nullptr)
                s_pfnSumDocRemeasure();
            g_fmt.tabRelative = 1;
            g_fmt.tabStops.fill(-1);
            g_fmt.tabKinds.fill(0);
            for (size_t i = 0; i < 3; ++i)
                g_fmt.tabStops[i] = SHORT(kSumDocTabStop * LONG(i + 1));
        };
        m_hDoc = Create();
        ASSERT_NE(m_hDoc, nullptr);
        EngInsertBytes(reinterpret_cast<const BYTE*>("body"), 4, 0);
    }
    void TearDown() override
    {
        g_fAfxSeamDefaultPrinter = TRUE;
        g_pAppPrintClient = m_pSavedClient;
        PrnSetCurrentSettings(m_pSavedSettings);
        wfreeQMFNAME(g_filOpenState.pCurrentName);
        g_filOpenState = FILOPENSTATE{};
        g_filSaveState = FILSAVESTATE{};
        (void)WcvtSetNativeTextReader(m_pfnReader);
        g_filAppHooks = m_savedHooks;
        g_engHooks.pfnRemeasureLine = s_pfnSumDocRemeasure;
        g_fmt = m_savedFmt;
        DocTest::TearDown();
    }

    // Sets a summary field through the summary's own command: value, type, description.
    static void Field(WORD wField, const std::u16string& value, LONG lType = -1, const std::u16string& desc = u"")
    {
        CQMToken tok(wField);
        ASSERT_EQ(tok.SetParamCount(desc.empty() ? (lType < 0 ? 1 : 2) : 3), 1);
        ASSERT_EQ(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(value.c_str())), 1);
        if (lType >= 0) {
            ASSERT_EQ(tok.SetParamInteger(1, lType), 1);
        }
        if (!desc.empty()) {
            ASSERT_EQ(tok.SetParamString(2, reinterpret_cast<LPCWSTR16>(desc.c_str())), 1);
        }
        ASSERT_EQ(FilSumSetField(&tok), 0);
    }
    // DocSummarySaveAs with a 16-bit file name, the format and AppendReplace.
    static int SaveAs(const std::string& strPath, LONG lAppendReplace)
    {
        const std::u16string wide(strPath.begin(), strPath.end());
        CQMToken tok(kCmdDocSummarySaveAs);
        EXPECT_EQ(tok.SetParamCount(3), 1);
        EXPECT_EQ(tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(wide.c_str())), 1);
        EXPECT_EQ(tok.SetParamInteger(1, 4), 1);
        EXPECT_EQ(tok.SetParamInteger(2, lAppendReplace), 1);
        return DocSummarySaveAs(&tok);
    }
    static std::string FileText(const std::string& strPath) { return LfNativeText(strPath); }
    static std::string CurrentText()
    {
        const std::vector<BYTE> v = AllText();
        return std::string(v.begin(), v.end());
    }

    std::string m_strDir;
    FILAPPHOOKS m_savedHooks{};
    WCVTNATIVETEXTREADER m_pfnReader = nullptr;
    CPrnFakeSettings m_settings;
    IPrintJobSettings* m_pSavedSettings = nullptr;
    CPrintJobClient* m_pSavedClient = nullptr;
    DOCSTATE* m_hDoc = nullptr;
    FMTSTATE m_savedFmt{};
};

// The summary as it reads back: each name, ": ", the indent (a tab), the value and two hard
// returns; a multi-line value goes on after an indent; two more hard returns at the end. A
// user field goes under its description, a date as the date text and the time text.
TEST_F(SumDocTest, TheSummaryDocumentListsEveryFieldAsNameAndValue)
{
    Field(46, u"Budget");
    Field(1, u"first line\xF90Asecond line");
    Field(60, u"Pines", -1, u"Cost centre");
    Field(14, u"2026,3,4,13,5,6", 4);
    const std::string strPath = PathJoin(m_strDir, "summary.qmd");
    ASSERT_EQ(SaveAs(strPath, 1), 0);
    EXPECT_EQ(FileText(strPath),
              "Subject: \tBudget\r\n\r\n"
              "Abstract: \tfirst line\r\n\tsecond line\r\n\r\n"
              "Cost centre: \tPines\r\n\r\n"
              "CreationDate: \t3/4/2026 1:05:06 PM\r\n\r\n"
              "\r\n\r\n");
}

TEST_F(SumDocTest, SaveAsReplacesOrAppendsAndLeavesTheWindowsDocumentAlone)
{
    Field(46, u"Budget");
    const std::string strSummary = "Subject: \tBudget\r\n\r\n\r\n\r\n";
    const std::string strPath = PathJoin(m_strDir, "out.qmd");
    ASSERT_EQ(SaveAs(strPath, 1), 0);
    EXPECT_EQ(FileText(strPath), strSummary) << "replace: the summary alone";
    // Append: the file as the load brings it in, then a page break (no text), then the summary.
    // Appending without a summary gives the loaded file and the break alone.
    const std::string strCopy = PathJoin(m_strDir, "copy.qmd");
    std::filesystem::copy_file(strPath, strCopy);
    ASSERT_TRUE(FilSumDeletePacket());
    ASSERT_EQ(SaveAs(strCopy, 0), 0);
    const std::string strLoaded = FileText(strCopy);
    EXPECT_EQ(strLoaded.rfind("Subject: \tBudget\r\n", 0), 0u) << strLoaded;
    Field(46, u"Budget");
    ASSERT_EQ(SaveAs(strPath, 0), 0);
    EXPECT_EQ(FileText(strPath), strLoaded + strSummary);
    // The window's document is current again, unchanged, without the file's name, and the window
    // keeps its own path.
    EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
    EXPECT_EQ(CurrentText(), "body");
    std::u16string strName;
    EXPECT_FALSE(FilDocumentName(false, &strName)) << "the document took no name";
    EXPECT_EQ(s_sumDocWindowPath, "/docs/window.qmd");
    EXPECT_EQ(g_filSaveState.fSummarySave, FALSE) << "the side-save mode ends with the save";
    EXPECT_EQ(g_filOpenState.fSummaryWork, 0);
}

TEST_F(SumDocTest, AnAppendWhoseLoadFailsAnswersFailureAndWritesNothing)
{
    Field(46, u"Budget");
    const std::string strPath = PathJoin(m_strDir, "missing.qmd");
    while (EngPopNotice(nullptr, nullptr, 0, FALSE) != 0) {
    }
    EXPECT_EQ(SaveAs(strPath, 0), kTokFailed);
    EXPECT_FALSE(std::filesystem::exists(strPath));
    EXPECT_EQ(g_eng.hDocCurrent, m_hDoc);
    EXPECT_EQ(CurrentText(), "body");
    while (EngPopNotice(nullptr, nullptr, 0, FALSE) != 0) {
    }
    CQMToken noName(kCmdDocSummarySaveAs);
    EXPECT_EQ(DocSummarySaveAs(&noName), kTokBadParam);
}

TEST_F(SumDocTest, WithoutASummaryTheSavedDocumentIsEmpty)
{
    const std::string strPath = PathJoin(m_strDir, "empty.qmd");
    ASSERT_EQ(SaveAs(strPath, 1), 0);
    EXPECT_EQ(FileText(strPath), "");
    ASSERT_EQ(SaveAs(strPath, 0), 0);
    EXPECT_EQ(FileText(strPath), "") << "the unchanged file and a page break";
}

TEST_F(SumDocTest, PrintSendsTheWholeDocumentPrintOnlyWithASummary)
{
    struct ROW {
        const char* name;
        bool fSummary;
        BOOL fDefaultPrinter;
        DWORD dwSheets;                  // 77 untouched: nothing printed
        std::vector<UINT> asked;         // messages shown
    } rows[] = {
        {"no summary: nothing printed", false, TRUE, 77, {}},
        {"a summary and a default printer", true, TRUE, 0, {}},
        {"no default printer: told, printed all the same", true, FALSE, 0, {278}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        if (row.fSummary)
            Field(46, u"Budget");
        else
            (void)FilSumDeletePacket();
        g_fAfxSeamDefaultPrinter = row.fDefaultPrinter;
        s_sumDocAsked.clear();
        EngSeamCallsClear();
        g_dwPrnSheets = 77;
        g_prnRelease.fPrintingTempDoc = 1;   // a print of a file from disk is running
        CQMToken tok(kCmdDocSummaryPrint);
        EXPECT_EQ(DocSummaryPrint(&tok), 0);
        EXPECT_EQ(g_dwPrnSheets, row.dwSheets);
        std::vector<UINT> asked;
        for (const SUMDOCASKED& a : s_sumDocAsked) {
            asked.push_back(a.uText);
            EXPECT_EQ(a.uStyle & MB_ICONINFORMATION, UINT(MB_ICONINFORMATION));
        }
        EXPECT_EQ(asked, row.asked);
        EXPECT_EQ(EngSeamLastValue("AfxPrintSetupDefault"), row.fSummary ? 0x14000C : -1);
        EXPECT_EQ(g_eng.hDocCurrent, m_hDoc) << "the previous document is current again";
        EXPECT_EQ(CurrentText(), "body");
        EXPECT_EQ(g_prnRelease.fPrintingTempDoc, 1) << "the running print's flag is left as it was";
        g_prnRelease.fPrintingTempDoc = 0;
    }
}

} // namespace
