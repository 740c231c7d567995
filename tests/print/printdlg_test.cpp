// printdlg_test.cpp: the print dialog commands: the settings recorded as one ordered list of
// print-setting commands for dialog outcomes driven through the real print dialog, the answers by
// the dialog's result, the action a selection or a page token sets for the dialog and puts back,
// what the settings learn about the document, the resolution's recording and print quality, the
// printer chosen in the dialog selected, the PDF dialog leaving the program's settings as they
// were, and the print-jobs and two-sided codes commands.
#include "bars/barrefresh.h"
#include "engine/doctest.h"
#include "print/fakesettings.h"
#include "print/prntest.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "frame/hostdlgstage.h"
#include "frame/activedocstage.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "objects/macseams.h"
#include "platform/afx/doc.h"
#include "platform/com/comclass.h"
#include "platform/win/winuser.h"
#include "print/enginedlgs.h"
#include "print/pagesetup.h"
#include "print/printcmds.h"
#include "print/printdlgcmds.h"
#include "print/printsettings.h"
#include "print/prnclasses.h"
#include "print/prnqueues.h"
#include "support/dlgsupport.h"

#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr char kPdlPdf[] = "Quillmark PDF";
constexpr char kPdlOther[] = "Dialog 300";   // a printer the tests add to the list

// What the commands under test did, in order: "Name=value" for a recorded token, "QMPrint" for
// the print sent, "Select:name" for a printer selected by name.
std::vector<std::string> g_pdlLog;
// What PdlQMPrint answers. PrintDlg hands it on as its own answer, so a 7 set here must come back
// as 7.
int g_nPdlPrintAnswer = 0;
int g_cPdlExecuted = 0;   // recorded commands that ran (none should)
// The settings current at the moment of the print. The pointer is not owned and may outlive its
// object, so tests only compare it and must not call through it.
IPrintJobSettings* g_pPdlAtPrint = nullptr;

// A number missing from the table comes out as "#" and its decimal value, so an unexpected command
// shows up readably in a failed log comparison instead of vanishing.
std::string PdlName(WORD w)
{
    static const std::map<WORD, std::string> kNames = {
        {kCmdPrintRangeFrom, "PrintRangeFrom"}, {kCmdPrintRangeTo, "PrintRangeTo"},
        {kCmdPrintResolution, "PrintResolution"}, {kCmdPrintResolutionDpiX, "PrintResolutionDpiX"},
        {kCmdPrintResolutionDpiY, "PrintResolutionDpiY"}, {kCmdPrintInColor, "PrintInColor"},
        {kCmdPrintGraphics, "PrintGraphics"}, {kCmdPrintWithDocumentSummary, "PrintWithDocumentSummary"},
        {kCmdPrintCopies, "PrintCopies"}, {kCmdPrintSortOrder, "PrintSortOrder"},
        {kCmdPrintDestination, "PrintDestination"}, {kCmdPrintGraphically, "PrintGraphically"},
        {kCmdPrintTwoSided, "PrintTwoSided"}, {kCmdPrintInReverseOrder, "PrintInReverseOrder"},
        {kCmdPrintBooklet, "PrintBooklet"}, {kCmdPrintUseTwoSidedDocCodes, "PrintUseTwoSidedDocCodes"},
        {kCmdPrintAction, "PrintAction"}};
    const auto it = kNames.find(w);
    return it != kNames.end() ? it->second : "#" + std::to_string(w);
}

// Set as the macro recorder's watch, so it sees tokens as they are recorded, not as they run. Text
// wins over the number in parameter 0: a named output file logs "PrintDestination=/tmp/out.pdf",
// an unnamed one "PrintDestination=1".
void PdlWatch(const CQMToken* pToken)
{
    std::string s;
    const std::string strValue = CmdTextParam(*pToken, 0, &s) ? s : std::to_string(pToken->ParamValue(0));
    g_pdlLog.push_back(PdlName(pToken->m_wNumber) + "=" + strValue);
}

// Takes the place of the real print. It logs to the same list as the recorder's watch, which is
// what lets the tests check that the print comes after the last recorded setting.
int PdlQMPrint(CQMToken* /*pToken*/)
{
    g_pdlLog.emplace_back("QMPrint");
    g_pPdlAtPrint = PrnCurrentSettings();
    return g_nPdlPrintAnswer;
}

// Logs to the same list too, so a test can tell whether the printer was selected before the
// recording or, for the PDF dialog, again after the print.
int PdlSelectByName(CQMToken* pToken)
{
    std::string s;
    (void)CmdTextParam(*pToken, 0, &s);
    g_pdlLog.push_back("Select:" + s);
    return 0;
}

// The fixture puts this behind PrintCopies and PrintAction only. Those two are in every recording
// of the outcome test, so a count above zero means recorded tokens were dispatched as well.
int PdlExecuted(CQMToken* /*pToken*/)
{
    ++g_cPdlExecuted;
    return 0;
}

// FALSE plays the user cancelling the file question. PdlAskFile writes the path either way, so the
// command has to go by the answer and not by the string.
BOOL g_fPdlFileChosen = TRUE;
std::string g_strPdlFile;
BOOL PdlAskFile(const std::string& /*strStart*/, std::string* pstrPath)
{
    *pstrPath = g_strPdlFile;
    return g_fPdlFileChosen;
}

// The settings a command finds current, answering the dialog's result the test sets and keeping
// what they are told.
class CPdlSettings : public CPrnFakeSettings {
public:
    // Handed out by RunPrintDialog as the dialog's result, while the call itself succeeds. A
    // failing outcome therefore comes from this number and not from an HRESULT.
    LONG lDialogResult = 0;
    HRESULT hrJobs = S_OK;
    LONG lAction = 1;
    // The action as it stood while the dialog ran. -1 means the dialog did not run.
    LONG lActionInDialog = -1;
    // -1 marks a value the command did not report, which keeps it apart from a reported 0.
    LONG fSelection = -1, fSummary = -1, fEmpty = -1, lPages = -1;
    std::string strTitle, strFolder;

    HRESULT RunPrintDialog(LONG* pn) override
    {
        // The action is put back once the dialog is done, so it has to be copied here, during the
        // call. Afterwards lAction shows only the restored value.
        lActionInDialog = lAction;
        *pn = lDialogResult;
        return S_OK;
    }
    HRESULT ShowPrintJobs() override { return hrJobs; }
    HRESULT GetPrintAction(LONG* pn) override
    {
        *pn = lAction;
        return S_OK;
    }
    HRESULT SetPrintAction(LONG n) override
    {
        lAction = n;
        return S_OK;
    }
    HRESULT SetSelectionPresent(LONG f) override { return Keep(&fSelection, f); }
    HRESULT SetHasSummary(LONG f) override { return Keep(&fSummary, f); }
    HRESULT SetDocumentEmpty(LONG f) override { return Keep(&fEmpty, f); }
    HRESULT SetTotalPages(LONG n) override { return Keep(&lPages, n); }
    HRESULT SetDocumentTitle(LPCSTR psz) override
    {
        strTitle = psz;
        return S_OK;
    }
    HRESULT SetDocumentFolder(LPCSTR psz) override
    {
        strFolder = psz;
        return S_OK;
    }
    HRESULT SetDisplayUnit(LONG) override { return S_OK; }
    HRESULT SetUnitText(LPCSTR) override { return S_OK; }

private:
    static HRESULT Keep(LONG* pl, LONG l)
    {
        *pl = l;
        return S_OK;
    }
};

// A current document on the program's own settings (fresh for each test), the dialogs' templates
// in use, the recorder's tokens and the print caught.
class PrintDialogs : public DocTest {
protected:
    // The log and the answers are reset only after the document exists, so nothing its creation
    // does ends up in a test's log. The printer is added after the old program settings are
    // released, so settings made later find it in the list.
    void SetUp() override
    {
        DocTest::SetUp();
        PrnReleaseProgramSettings();
        PRNPRINTERSPEC spec;
        spec.strName = kPdlOther;
        spec.alDpi[0] = spec.alDpi[1] = spec.alDpi[2] = spec.alDpi[3] = 300;
        (void)PrnAddPrinter(spec);   // kept for the run; a later test finds it in the list
        // Opened in binary so that the resource text reaches the parser with its line ends
        // unchanged.
        std::ifstream in(QM_SOURCE_DIR "/res/en/dialogs.txt", std::ios::binary);
        const std::string strDialogs((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_TRUE(DlgTestUseResources(strDialogs));
        // A message an earlier test left (a quit among them) would end the dialogs at once.
        MSG msg;
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
        }
        ASSERT_NE(Create(), nullptr);
        g_pdlLog.clear();
        g_nPdlPrintAnswer = 0;
        g_cPdlExecuted = 0;
        g_pPdlAtPrint = nullptr;
        g_pfnMacRecordWatch = PdlWatch;
        // The whole set of hooks is saved, not just the one replaced next, so a test may clear or
        // change any of them and TearDown still puts them back.
        m_hooks = g_prnEngineHooks;
        g_prnEngineHooks.pfnAskPdfFile = PdlAskFile;
        g_fPdlFileChosen = TRUE;
        g_strPdlFile.clear();
        // Makes the applied printer equal to the current one. A recording starts with a printer
        // selection when the two differ, and the expected logs that begin with "PrintRangeFrom=0"
        // rely on there being none.
        PrnAppliedPrinterName() = g_eng.fontSel.curPrinterName;
    }
    void TearDown() override
    {
        // Comes first, so that nothing the rest of the teardown does can reach the log.
        g_pfnMacRecordWatch = nullptr;
        g_prnEngineHooks = m_hooks;
        g_eng.doc.wSelection = 0;
        FrmSetCurDocWndInfo(nullptr);
        DocTest::TearDown();
        // The current pointer is cleared before the program settings are released, so it does not
        // go on naming an object that is gone.
        PrnSetCurrentSettings(nullptr);
        PrnReleaseProgramSettings();
        WresReset();
    }

    // The members below are built before SetUp and destroyed after TearDown, so the test handlers
    // are there for the fixture's own steps as well as for the test body.
    PRNENGINEHOOKS m_hooks{};
    CTokTestHandler m_print{kCmdQMPrint, PdlQMPrint};
    CTokTestHandler m_select{kCmdPrinterSelectByName, PdlSelectByName};
    CTokTestHandler m_copies{kCmdPrintCopies, PdlExecuted};
    CTokTestHandler m_action{kCmdPrintAction, PdlExecuted};
};

// On Windows, CB_SETCURSEL sends the dialog no CBN_SELCHANGE, so a choice made here counts only
// when the dialog reads the box itself, for example on closing.
void PdlCombo(HWND hDlg, int nId, int i)
{
    SendDlgItemMessageA(hDlg, nId, CB_SETCURSEL, WPARAM(i), 0);
}

// Like PdlCombo this changes the control's state without a click notice to the dialog.
void PdlCheck(HWND hDlg, int nId, bool f)
{
    CheckDlgButton(hDlg, nId, f ? BST_CHECKED : BST_UNCHECKED);
}

// Each row drives the real dialog once with a single scripted step, then compares the whole log.
// That fixes the order of the commands and shows that entries such as PrintResolution appear only
// when they apply.
TEST_F(PrintDialogs, TheDialogsOutcomeIsRecordedInOrderAndNotRun)
{
    using Step = DlgTestScript::Step;
    const struct {
        const char* name;
        Step step;
        int nAnswer;
        std::vector<std::string> log;
        // Both hex digits follow the resolution recorded, and the upper one drops to 0 without
        // graphics. From 0x33, low gives 0x11, and medium without graphics gives 0x02.
        BYTE bQuality;   // the print quality byte afterwards
        BYTE bInk;
    } rows[] = {
        {"printed as the settings stand",
         [](HWND h) { DlgTestScript::Press(h, IDOK); }, 0,
         {"PrintRangeFrom=0", "PrintRangeTo=0", "PrintInColor=1", "PrintGraphics=0", "PrintWithDocumentSummary=0",
          "PrintCopies=1", "PrintSortOrder=0", "PrintDestination=0", "PrintGraphically=0", "PrintTwoSided=0",
          "PrintInReverseOrder=0", "PrintBooklet=0", "PrintAction=1", "QMPrint"},
         0x33, 1},
        {"low resolution, three collated copies on the long edge to an unnamed file, kept",
         [](HWND h) {
             // Entry 1 of the box is low: it is recorded as PrintResolution=1 and turns the
             // quality byte from 0x33 into 0x11.
             PdlCombo(h, kPrnDlgResolution, 1);
             DlgTestScript::SetText(h, kPrnDlgCopies, "3");
             PdlCheck(h, kPrnDlgCollate, true);
             // The box index is not the recorded value: entry 4, the long edge, is recorded as
             // PrintTwoSided=1.
             PdlCombo(h, kPrnDlgTwoSided, 4);
             // With no file name given the destination is recorded as the number 1. Printing to
             // the printer records 0, and a named file records its path.
             PdlCheck(h, kPrnDlgToFile, true);
             // Keep records the same settings as printing does, PrintAction included, but the log
             // ends there without a QMPrint.
             DlgTestScript::Press(h, kPrnDlgKeep);
         },
         0,
         {"PrintRangeFrom=0", "PrintRangeTo=0", "PrintResolution=1", "PrintInColor=1", "PrintGraphics=0",
          "PrintWithDocumentSummary=0", "PrintCopies=3", "PrintSortOrder=1", "PrintDestination=1",
          "PrintGraphically=0", "PrintTwoSided=1", "PrintInReverseOrder=0", "PrintBooklet=0", "PrintAction=1"},
         0x11, 1},
        {"the document's two-sided codes, a named file, booklet, reverse, black, no graphics, medium",
         [](HWND h) {
             // Entry 1 leaves the two-sided mode at 0 and adds PrintUseTwoSidedDocCodes=1 after
             // the booklet entry. The other rows have no such entry at all.
             PdlCombo(h, kPrnDlgTwoSided, 1);
             PdlCombo(h, kPrnDlgResolution, 2);
             PdlCheck(h, kPrnDlgToFile, true);
             DlgTestScript::SetText(h, kPrnDlgFileName, "/tmp/out.pdf");
             PdlCheck(h, kPrnDlgBooklet, true);
             PdlCheck(h, kPrnDlgReverse, true);
             PdlCheck(h, kPrnDlgColour, false);
             // The recorded flag is the reverse of the check box: unchecked gives PrintGraphics=1,
             // checked gives 0.
             PdlCheck(h, kPrnDlgGraphics, false);
             DlgTestScript::Press(h, IDOK);
         },
         0,
         {"PrintRangeFrom=0", "PrintRangeTo=0", "PrintResolution=2", "PrintInColor=0", "PrintGraphics=1",
          "PrintWithDocumentSummary=0", "PrintCopies=1", "PrintSortOrder=0", "PrintDestination=/tmp/out.pdf",
          "PrintGraphically=0", "PrintTwoSided=0", "PrintInReverseOrder=1", "PrintBooklet=1",
          "PrintUseTwoSidedDocCodes=1", "PrintAction=1", "QMPrint"},
         0x02, 0},
        {"cancelled", [](HWND h) { DlgTestScript::Press(h, IDCANCEL); }, kTokFailed, {}, 0x33, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row needs fresh settings. Otherwise the three copies and the file kept by the
        // second row would still stand when the third one opens the dialog.
        PrnSetCurrentSettings(nullptr);
        PrnReleaseProgramSettings();
        g_pdlLog.clear();
        g_eng.bPrintQuality = 0x33;
        g_eng.bInkColour = 1;
        DlgTestScript script;
        script.Set({r.step});
        CQMToken tok(kCmdPrintDlg);
        EXPECT_EQ(PrintDlg(&tok), r.nAnswer);
        // Shows that the dialog did open, so the empty log of the cancelled row comes from the
        // cancel and not from a dialog that failed to appear.
        EXPECT_EQ(script.StepsRun(), 1u);
        EXPECT_EQ(script.Overruns(), 0);
        EXPECT_EQ(g_pdlLog, r.log);
        EXPECT_EQ(g_eng.bPrintQuality, r.bQuality);
        EXPECT_EQ(g_eng.bInkColour, r.bInk);
        // The count is reset only in SetUp, so this covers the rows run so far.
        EXPECT_EQ(g_cPdlExecuted, 0);
    }
}

TEST_F(PrintDialogs, TheAnswerFollowsTheDialogsResult)
{
    // Result 1 records and prints, and the print's answer becomes the command's. 2, 8 and 12321
    // record without printing and answer 0. 0 and 3 record nothing and fail.
    const struct {
        LONG lResult;
        int nPrintAnswer;
        int nAnswer;
        bool bRecorded;
        bool bPrinted;
    } rows[] = {
        {1, 0, 0, true, true},          {1, 7, 7, true, true},          {2, 0, 0, true, false},
        {8, 0, 0, true, false},         {12321, 0, 0, true, false},     {0, 0, kTokFailed, false, false},
        {3, 0, kTokFailed, false, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.lResult);
        CPdlSettings s;
        // The recording compares this name with the applied printer. A different one would put a
        // "Select:" entry first, and the check below for "PrintRangeFrom=0" at the front would
        // miss the recording.
        s.values.printer = kPdlPdf;
        s.lDialogResult = r.lResult;
        PrnSetCurrentSettings(&s);
        g_pdlLog.clear();
        g_nPdlPrintAnswer = r.nPrintAnswer;
        CQMToken tok(kCmdPrintDlg);
        EXPECT_EQ(PrintDlg(&tok), r.nAnswer);
        const bool bRecorded = !g_pdlLog.empty() && g_pdlLog.front() == "PrintRangeFrom=0";
        EXPECT_EQ(bRecorded, r.bRecorded);
        EXPECT_EQ(!g_pdlLog.empty() && g_pdlLog.back() == "QMPrint", r.bPrinted);
        if (r.bPrinted) {
            // The index two lines down is unsigned, so a log of one entry would wrap around
            // without this guard.
            ASSERT_GE(g_pdlLog.size(), 2u);
            EXPECT_EQ(g_pdlLog[g_pdlLog.size() - 2], "PrintAction=1");
        }
        // The settings object lives on this row's stack, so it must stop being current before the
        // row ends.
        PrnSetCurrentSettings(nullptr);
    }
}

TEST_F(PrintDialogs, ASelectionOrAPageTokenSetsTheActionForTheDialogOnly)
{
    const struct {
        const char* name;
        WORD wSelection;
        bool bPageToken;
        // The action seen while the dialog runs: 3 is the one set before and stays without a
        // selection or token, 4 is the selection, 2 the current page.
        LONG lInDialog;
        LONG fSelection;
    } rows[] = {
        {"no selection", 0, false, 3, 0},
        {"a selection prints the selected text", 1, false, 4, 1},
        {"a token with byte value 2 prints the current page", 0, true, 2, 0},
        {"a page token wins over a selection", 1, true, 2, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CPdlSettings s;
        s.values.printer = kPdlPdf;
        // A starting value that neither the selection (4) nor the page token (2) uses, so the
        // check that it is back cannot pass by accident.
        s.lAction = 3;
        // Result 0 makes the command fail, so the test also shows that the action is put back when
        // nothing is printed.
        s.lDialogResult = 0;
        PrnSetCurrentSettings(&s);
        g_eng.doc.wSelection = r.wSelection;
        CQMToken tok(kCmdPrintDlg);
        if (r.bPageToken) {
            ASSERT_NE(tok.SetParamCount(1), 0);
            // 0x102 is 258, whose low byte is 2. Code that compared the whole integer with 2 would
            // miss the page token.
            ASSERT_NE(tok.SetParamInteger(0, 0x102), 0);   // only the byte value counts
        }
        EXPECT_EQ(PrintDlg(&tok), kTokFailed);
        EXPECT_EQ(s.lActionInDialog, r.lInDialog);
        // The selection is reported even when the page token decides the action: the last row
        // expects action 2 together with a selection flag of 1.
        EXPECT_EQ(s.fSelection, r.fSelection);
        EXPECT_EQ(s.lAction, 3) << "the action set before is back";
        // The field starts at -1, so 0 proves that the settings were told there is no summary.
        EXPECT_EQ(s.fSummary, 0);
        EXPECT_GE(s.lPages, 1);
        PrnSetCurrentSettings(nullptr);
    }
}

TEST_F(PrintDialogs, TheSettingsLearnTheDocumentsTitleAndFolder)
{
    // The document and its record are declared outside the loop because the frame code is given
    // their addresses. The record is unhooked again at the end of the test, before it goes out of
    // scope.
    CDocument doc;
    DOCWNDINFO info{};
    // A file path is split after its last separator: "/data/letters/Memo.qmd" gives the title
    // "Memo.qmd" and the folder "/data/letters/". Without a file name, "Report3 - unmodified"
    // gives "Report3", and without a window the title is "Document".
    const struct {
        const char* name;
        bool bActive;
        const char* pszFile;
        const char* pszTitle;
        const char* pszFolder;   // null: the documents folder ending in a separator
    } rows[] = {
        {"a saved document", true, "/data/letters/Memo.qmd", "Memo.qmd", "/data/letters/"},
        {"an untitled document takes the frame title's first word", true, "", "Report3", nullptr},
        {"no document window", false, "", "Document", nullptr},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The document is the active view's (or there is no document window at all).
        CActiveDocStage stage(r.bActive ? &doc : nullptr);
        ASSERT_TRUE(stage.Ok());
        if (stage.m_hChild != nullptr)
            SetWindowTextA(stage.m_hChild, "Report3 - unmodified");
        info.frameWnd = stage.m_hChild;
        info.fileName = r.pszFile;
        FrmSetCurDocWndInfo(r.bActive ? &info : nullptr);
        // The active child is no document frame: its record is the one the host dialog keeps.
        const CHostDlgStage hostDlg(r.bActive ? &info : nullptr);
        CPdlSettings s;
        PrnDescribeDocument(&s);
        EXPECT_EQ(s.strTitle, r.pszTitle);
        if (r.pszFolder != nullptr) {
            EXPECT_EQ(s.strFolder, r.pszFolder);
        } else {
            // back() on an empty string is undefined, so this has to stop the test rather than
            // just note a failure.
            ASSERT_FALSE(s.strFolder.empty());
            EXPECT_EQ(s.strFolder.back(), '/');
        }
    }
    FrmSetCurDocWndInfo(nullptr);
}

TEST_F(PrintDialogs, AChangedResolutionIsRecordedAndSetsThePrintQuality)
{
    const struct {
        const char* name;
        // The codes do not map to the recorded values by sign or order: -2 is recorded as 1, -3 as
        // 2 and -1 as 3.
        LONG lCode;      // set after the dialog opened; 0 for none
        // Only the horizontal value is set below, yet 600 is recorded for both X and Y, after a
        // PrintResolution=3.
        LONG lDpi;       // a custom resolution set after the dialog opened; 0 for none
        LONG fNoGraphics;
        std::vector<std::string> recorded;   // between PrintRangeTo and PrintInColor
        BYTE bQuality;
    } rows[] = {
        {"unchanged", 0, 0, 0, {}, 0x33},
        {"low", -2, 0, 0, {"PrintResolution=1"}, 0x11},
        {"medium", -3, 0, 0, {"PrintResolution=2"}, 0x22},
        {"draft records high", -1, 0, 0, {"PrintResolution=3"}, 0x33},
        {"low without graphics", -2, 0, 1, {"PrintResolution=1"}, 0x01},
        {"a custom resolution", 0, 600, 0,
         {"PrintResolution=3", "PrintResolutionDpiX=600", "PrintResolutionDpiY=600"}, 0x33},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        PrnSetCurrentSettings(nullptr);
        PrnReleaseProgramSettings();
        IPrintJobSettings* p = PrnProgramSettings();
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(p->SetGraphicsFlag(r.fNoGraphics), S_OK);
        g_eng.bPrintQuality = 0x33;
        // Keeps the resolution as the state to compare with, as when the dialog opens. It must
        // come before the changes below: saved after them, the new resolution would count as
        // unchanged and nothing would be recorded.
        PrnSaveResolution(p);
        if (r.lCode != 0) {
            ASSERT_EQ(p->SetResolution(r.lCode), S_OK);
        }
        if (r.lDpi != 0) {
            ASSERT_EQ(p->SetDpiX(r.lDpi), S_OK);
        }
        g_pdlLog.clear();
        EXPECT_EQ(PrnRecordPrintSettings(p), 0);
        ASSERT_GE(g_pdlLog.size(), 3u);
        EXPECT_EQ(g_pdlLog[1], "PrintRangeTo=0");
        // The resolution entries vary from none to three, so their end is found by the
        // PrintInColor entry that follows them. If that is missing, the range runs to the end of
        // the log and the comparison fails.
        const auto itColour = std::find_if(g_pdlLog.begin(), g_pdlLog.end(),
                                           [](const std::string& s) { return s.rfind("PrintInColor=", 0) == 0; });
        EXPECT_EQ(std::vector<std::string>(g_pdlLog.begin() + 2, itColour), r.recorded);
        EXPECT_EQ(g_eng.bPrintQuality, r.bQuality);
    }
    EXPECT_EQ(PrnRecordPrintSettings(nullptr), kTokFailed);
}

TEST_F(PrintDialogs, APrinterChosenInTheDialogIsSelected)
{
    DlgTestScript script;
    script.Set({[](HWND h) {
        // A start index of -1 searches the whole list. The match is on the full name, and if there
        // is none the result, also -1, would clear the box instead of choosing a printer.
        const LRESULT i = SendDlgItemMessageA(h, kPrnDlgPrinter, CB_FINDSTRINGEXACT, WPARAM(-1), LPARAM(kPdlOther));
        PdlCombo(h, kPrnDlgPrinter, int(i));
        DlgTestScript::Press(h, kPrnDlgKeep);
    }});
    CQMToken tok(kCmdPrintDlg);
    EXPECT_EQ(PrintDlg(&tok), 0);
    ASSERT_FALSE(g_pdlLog.empty());
    // The selection has to come ahead of the settings recorded for the new printer.
    EXPECT_EQ(g_pdlLog.front(), std::string("Select:") + kPdlOther);

    // The same printer by another case is not selected again.
    PrnSetCurrentSettings(nullptr);
    PrnReleaseProgramSettings();
    // Differs from kPdlPdf in letter case only. It is set after SetUp copied the earlier name, so
    // the applied name is still the old one until the recording below replaces it.
    std::snprintf(g_eng.fontSel.curPrinterName, sizeof g_eng.fontSel.curPrinterName, "%s", "QUILLMARK pdf");
    g_pdlLog.clear();
    EXPECT_EQ(PrnRecordPrintSettings(PrnProgramSettings()), 0);
    ASSERT_FALSE(g_pdlLog.empty());
    EXPECT_EQ(g_pdlLog.front(), "PrintRangeFrom=0");
    EXPECT_EQ(PrnAppliedPrinterName(), "QUILLMARK pdf") << "the current name becomes the applied one";
}

// The PDF dialog runs on a PDF settings object made for it: the class is published for the test.
class PdfDialog : public PrintDialogs {
protected:
    // COM has to be initialised before the classes can be published, and it is closed again before
    // the base fixture takes the document and settings down.
    void SetUp() override
    {
        PrintDialogs::SetUp();
        ASSERT_TRUE(SUCCEEDED(CoInitialize(nullptr)));
        ASSERT_TRUE(SUCCEEDED(PrnPublishClasses()));
    }
    void TearDown() override
    {
        CoUninitialize();
        PrintDialogs::TearDown();
    }
};

TEST_F(PdfDialog, ConfirmedPrintsThroughThePdfObjectAndLeavesTheSettingsAlone)
{
    IPrintJobSettings* pKept = PrnProgramSettings();
    ASSERT_NE(pKept, nullptr);
    // The printer, copies and two-sided mode all move off their defaults, so a PDF dialog that
    // wrote into these settings, or reset them, would show in the checks at the end.
    ASSERT_EQ(pKept->SelectPrinter(kPdlOther), S_OK);
    ASSERT_EQ(pKept->SetCopies(2), S_OK);
    ASSERT_EQ(pKept->SetTwoSidedMode(1), S_OK);
    g_strPdlFile = "/tmp/letter.pdf";
    // Drops the calls made during setup, so the last value read at the end belongs to this run of
    // the dialog.
    EngSeamCallsClear();
    CQMToken tok(kCmdPdfDlg);
    EXPECT_EQ(PdfDlg(&tok), 0);
    // The two copies come over from the kept settings, but there is no PrintTwoSided entry
    // although their mode is 1. The last entry selects the earlier printer again after the print.
    const std::vector<std::string> expected = {
        "PrintRangeFrom=0", "PrintRangeTo=0", "PrintInColor=1", "PrintGraphics=0", "PrintWithDocumentSummary=0",
        "PrintCopies=2", "PrintSortOrder=0", "PrintDestination=/tmp/letter.pdf", "PrintGraphically=0",
        "PrintInReverseOrder=0", "PrintBooklet=0", "PrintAction=1", "QMPrint", std::string("Select:") + kPdlOther};
    // The PDF printer is selected before the recording when the current printer is another.
    std::vector<std::string> log = g_pdlLog;
    if (!log.empty() && log.front() == std::string("Select:") + kPdlPdf)
        log.erase(log.begin());
    EXPECT_EQ(log, expected);
    ASSERT_NE(g_pPdlAtPrint, nullptr);
    EXPECT_NE(g_pPdlAtPrint, pKept) << "the print ran on the PDF object";
    // The kept settings are current again once the command is done, although another object was
    // current during the print.
    EXPECT_EQ(PrnCurrentSettings(), pKept);
    char sz[kPrnSettingsText] = {};
    ASSERT_EQ(pKept->GetPrinterName(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, kPdlOther);
    LONG l = 0;
    EXPECT_EQ(pKept->GetCopies(&l), S_OK);
    EXPECT_EQ(l, 2);
    // The file chosen for the PDF must not stay behind: the kept settings still print to the
    // printer and still have no output file name.
    EXPECT_EQ(pKept->GetPrintToFile(&l), S_OK);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(pKept->GetTwoSidedMode(&l), S_OK);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(pKept->GetOutputFileName(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "");
    // The last change to the modal depth is the one that lowers it, so the dialog does not leave
    // the count raised.
    EXPECT_EQ(EngSeamLastValue("DlgModalDepthAdjust"), -1);
}

TEST_F(PdfDialog, CancelledOrFailedLeavesNothingBehind)
{
    IPrintJobSettings* pKept = PrnProgramSettings();
    ASSERT_NE(pKept, nullptr);
    g_fPdlFileChosen = FALSE;
    CQMToken tok(kCmdPdfDlg);
    // Cancelling the file question counts as a normal end and answers 0. Only a dialog that cannot
    // be shown answers kPrnLauncherFailed.
    EXPECT_EQ(PdfDlg(&tok), 0);
    // An empty log also rules out "Select:" entries, so the current printer was not switched and
    // switched back either.
    EXPECT_TRUE(g_pdlLog.empty());
    EXPECT_EQ(PrnCurrentSettings(), pKept);

    g_prnEngineHooks.pfnAskPdfFile = nullptr;   // the dialog cannot be shown
    EXPECT_EQ(PdfDlg(&tok), kPrnLauncherFailed);
    EXPECT_TRUE(g_pdlLog.empty());
    EXPECT_EQ(PrnCurrentSettings(), pKept);
}

// Depends on the plain fixture, which neither initialises COM nor publishes the classes. Under
// PdfDialog the object could be made and this failure would not occur.
TEST_F(PrintDialogs, APdfObjectThatCannotBeMadeFails)
{
    // Without the component library the PDF class cannot be made.
    IPrintJobSettings* pKept = PrnProgramSettings();
    CQMToken tok(kCmdPdfDlg);
    EXPECT_EQ(PdfDlg(&tok), kPrnLauncherFailed);
    EXPECT_EQ(PrnCurrentSettings(), pKept);
    EXPECT_TRUE(g_pdlLog.empty());
}

TEST_F(PrintDialogs, ThePdfObjectIsFixedToThePdfPrinterAndCopiesTheOtherSettings)
{
    IPrintJobSettings* pKept = PrnProgramSettings();
    ASSERT_EQ(pKept->SelectPrinter(kPdlOther), S_OK);
    ASSERT_EQ(pKept->SetCopies(5), S_OK);
    ASSERT_EQ(pKept->SetPageRangeText("2-4"), S_OK);
    IPdfJobSettings* pPdf = nullptr;
    // Calls the creating function directly instead of going through COM, so it works in this
    // fixture too. The reference it returns is given back by the Release at the end.
    ASSERT_EQ(PrnPdfSettingsCreate(IID_IPdfJobSettings, reinterpret_cast<void**>(&pPdf)), S_OK);
    std::vector<BYTE> block(kPrnSettingsCopyBlock);
    ASSERT_EQ(pKept->GetSettingsBlock(block.data(), DWORD(block.size())), S_OK);
    EXPECT_EQ(pPdf->CopySettings(block.data(), DWORD(block.size())), S_OK);
    char sz[kPrnSettingsText] = {};
    ASSERT_EQ(pPdf->GetPrinterName(sz, sizeof sz), S_OK);
    // The copied block came from settings on the "Dialog 300" printer, yet the object keeps its
    // own printer while taking the copies and the page range.
    EXPECT_STREQ(sz, kPdlPdf);
    LONG l = 0;
    EXPECT_EQ(pPdf->GetCopies(&l), S_OK);
    EXPECT_EQ(l, 5);
    ASSERT_EQ(pPdf->GetPageRangeText(sz, sizeof sz), S_OK);
    EXPECT_STREQ(sz, "2-4");
    EXPECT_NE(pPdf->SelectPrinter(kPdlOther), S_OK);
    // Only the first 40 bytes of a block: a cut-off copy must be refused, not read past its end.
    std::vector<BYTE> damaged(block.begin(), block.begin() + 40);
    EXPECT_NE(pPdf->CopySettings(damaged.data(), DWORD(damaged.size())), S_OK);
    pPdf->Release();
}

TEST_F(PrintDialogs, PrintJobsAndTwoSidedCodesCommands)
{
    const struct {
        HRESULT hr;
        int nAnswer;
    } rows[] = {{S_OK, 0}, {E_FAIL, kPrnLauncherFailed}};
    for (const auto& r : rows) {
        CPdlSettings s;
        s.hrJobs = r.hr;
        PrnSetCurrentSettings(&s);
        CQMToken tok(kCmdPrinterControlDlg);
        EXPECT_EQ(PrinterControlDlg(&tok), r.nAnswer);
        PrnSetCurrentSettings(nullptr);
    }
    // The real window, closed by the user.
    DlgTestScript script;
    script.Set({[](HWND h) {
        EXPECT_EQ(SendDlgItemMessageA(h, kPrnJobsList, LB_GETCOUNT, 0, 0), LRESULT(PrnPrintJobRows().size()));
        DlgTestScript::Press(h, IDCANCEL);
    }});
    CQMToken history(kCmdPrintHistoryDlg);
    // The history command runs through the same function as the printer control command. No
    // settings are current here, so the window is the program's own and not the fake's
    // ShowPrintJobs.
    EXPECT_EQ(PrinterControlDlg(&history), 0);
    EXPECT_EQ(script.Captions(), std::vector<std::string>{"Print Jobs"});

    // The two-sided codes command is the page setup run with the bars' refresh held: a settings
    // object whose page-setup dialog cannot run makes it answer as the page setup does.
    CPdlSettings pageSettings;
    PrnSetCurrentSettings(&pageSettings);
    EngSeamCallsClear();
    CQMToken codes(kCmdPrintTwoSidedDocCodesDlg);
    EXPECT_EQ(PrintTwoSidedDocCodesDlg(&codes), kTokFailed);
    PrnSetCurrentSettings(nullptr);
    // Both holds (the command's and the page setup's) are let go again, the failure path too.
    EXPECT_EQ(BarCustomizationHoldDepth(), 0);
}

// The print-jobs window's rows: each queue's records in the window's order of queues.
using PrintJobRows = PrnTest;

TEST_F(PrintJobRows, RowsNameTheQueueTheJobThePrinterAndThePages)
{
    EXPECT_TRUE(PrnPrintJobRows().empty()) << "no rows while the queues are closed";
    ASSERT_TRUE(PrnOpenStatusQueues());
    // An ASSERT inside the lambda leaves only the lambda, so a failed append does not end the test
    // by itself. The row count checked below catches it.
    const auto add = [](int iQueue, DWORD dwJob, const char* pszPrinter, DWORD cPages) {
        std::vector<BYTE> rec(kPrnRecordSize, 0);
        PrnPut32(rec.data() + kPrnRecJob, dwJob);
        PrnPut32(rec.data() + kPrnRecPages, cPages);
        PrnPutText(rec.data() + kPrnRecPrinter, kPrnRecPrinterSize, pszPrinter);
        ASSERT_TRUE(PrnQueueAppend(PrnChannel().queues[iQueue], rec.data()));
    };
    // Added out of order on purpose of the check: Complete goes in first but is listed last.
    // Within one queue the rows keep the order of adding, so job 7 comes before job 8.
    add(kPrnComplete, 3, "Quillmark PDF", 12);
    add(kPrnQueued, 7, "Laser", 2);
    // Ten characters longer than the field. The row shows kPrnRecPrinterSize - 1 of them, because
    // the last byte is kept for the terminator.
    add(kPrnQueued, 8, std::string(kPrnRecPrinterSize + 10, 'x').c_str(), 1);
    add(kPrnPrinting, 5, "Laser", 4);
    const std::vector<std::string> rows = PrnPrintJobRows();
    // The rows are indexed below, so a wrong count has to stop the test here.
    ASSERT_EQ(rows.size(), 4u);
    EXPECT_EQ(rows[0], "Queued\tJob 7\tLaser\t2 pages");
    EXPECT_EQ(rows[1], "Queued\tJob 8\t" + std::string(kPrnRecPrinterSize - 1, 'x') + "\t1 pages")
        << "a printer name fills its field at most";
    EXPECT_EQ(rows[2], "Printing\tJob 5\tLaser\t4 pages");
    EXPECT_EQ(rows[3], "Complete\tJob 3\tQuillmark PDF\t12 pages");
}

}  // namespace
