// The Help menu's commands through the dispatcher, the main frame's answer to the help layer's
// topic request (context numbers and the walk over the tool windows under the mouse), and the
// scanner commands.
#include "cmdnumbers.h"
#include "core/app.h"
#include "core/linkwnd.h"
#include "core/optlibs.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "frame/dftool.h"
#include "frame/help.h"
#include "frame/seams.h"
#include "graphics/seams.h"
#include "platform/maker/whlp/whlp.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wres/resnames.h"
#include "platform/maker/wres/wres.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/win/filedirs.h"
#include "platform/win/library.h"
#include "platform/win/process.h"
#include "platform/win/winhelp.h"
#include "platform/win/winuser.h"
#include "support/dlgsupport.h"
#include "support/seamcalls.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Checks the ways into help and the scanner commands. Menu commands are sent as tokens, and the
// calls they make to the help layer and to WinHelp are recorded and compared with a table. Topic
// requests go straight to FrmAnswerHelpRequest, which writes its findings into the record it is
// given; real windows at known screen positions let its walk pick one by point. The recorders,
// seams and window classes are shared by the whole process, so the fixtures clear or restore them
// around each test.
int HelpTestFeatureQuery(int /*nMode*/, int nFeature, int /*nValue1*/, int /*nValue2*/)
{
    return nFeature == kSysFeatureHelp ? kSysFeaturePresent : 0;
}

// Makes the feature library answer "present" for the help files (fPresent) or be the product's,
// which has none.
class HelpTestFeature {
public:
    explicit HelpTestFeature(bool fPresent)
    {
        // The counter gives each instance a folder of its own, helpprog1, helpprog2 and so on, so
        // one row never meets another's files.
        static int s_nFolder = 0;
        m_strFolder = TestHome() + "/helpprog" + std::to_string(++s_nFolder) + "/";
        std::filesystem::create_directories(m_strFolder);
        // The file holds only a line of text; the entry point comes from the component registered
        // below.
        std::ofstream(m_strFolder + "amfeatEN.dll") << "marker\n";
        // Saved before the directory changes, because the destructor has to return there.
        m_strStart = std::filesystem::current_path().string();
        PlatSetProgramPathForTest((m_strFolder + "quillmark").c_str());
        EXPECT_EQ(_chdir(m_strFolder.c_str()), 0);
        // The library is unloaded before the component behind it is swapped, so that a later query
        // goes to the newly registered one.
        SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
        // The callback is stored as a generic FARPROC, so whoever calls it must use the exact
        // signature of HelpTestFeatureQuery, four ints in and an int out; the compiler can't check
        // this.
        if (fPresent)
            EXPECT_TRUE(PlatRegisterComponent("amfeatEN.dll", {{kSysFeatureCallbackEntry,
                                                                 reinterpret_cast<FARPROC>(reinterpret_cast<void (*)()>(
                                                                     &HelpTestFeatureQuery))}}));
        else
            SysRegisterFeatureComponent();
    }
    // Unloads before registering the product's component again, in the same order as the
    // constructor, then puts back the directory and the program path.
    ~HelpTestFeature()
    {
        SysLoadFeatureLibrary(kSysFeatureModeUnload, 0, 0, 0);
        SysRegisterFeatureComponent();
        (void)_chdir(m_strStart.c_str());
        PlatSetProgramPathForTest(nullptr);
    }
    // A copy would run the destructor's unloading and restoring a second time, so copying is ruled
    // out.
    HelpTestFeature(const HelpTestFeature&) = delete;
    HelpTestFeature& operator=(const HelpTestFeature&) = delete;

private:
    std::string m_strFolder;
    std::string m_strStart;
};

class HelpCommandTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_savedSeams = g_frmSeams;
        m_pSavedCurInfo = FrmCurDocWndInfo();
        // The commands run with no current document; TearDown puts the saved one back.
        FrmSetCurDocWndInfo(nullptr);
        WhlpTestClear();
        WinHelpTestClear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        g_frmSeams = m_savedSeams;
        FrmSetCurDocWndInfo(m_pSavedCurInfo);
        WhlpTestClear();
        WinHelpTestClear();
        // The scanner is closed before the log is cleared, so calls logged by closing it don't
        // show up in the next test.
        FrmCloseScanner();
        EngSeamCallsClear();
    }
    FRMSEAMS m_savedSeams{};
    DOCWNDINFO* m_pSavedCurInfo = nullptr;
};

TEST_F(HelpCommandTest, EachHelpCommandOpensItsHelpOrAnswersItsFailure)
{
    struct ROW {
        const char* name;
        WORD wCommand;
        bool fFeature;              // the help files are installed
        int nAnswer;
        std::vector<WHLPCALL> whlp; // the help layer's calls (window checked apart)
        std::vector<WINHELPCALL> winHelp;
    };
    const std::string strFile = "zaro10en.hlp";
    // A command whose outcome depends on the help files appears twice. Without them neither the
    // macro manual nor the help topics make a call, yet both still answer 0, while the word topics
    // answer kTokFailed. The null windows are placeholders, and DWORD(-3) is 0xFFFFFFFD.
    const ROW rows[] = {
        {"contents", kCmdHelpContents, false, 0, {{nullptr, 0x40000, DWORD(-3)}}, {}},
        {"context sensitive", kCmdHelpContextSensitive, false, 0, {{nullptr, 0x80001000, 0}}, {}},
        {"how do I", kCmdHelpHowDoI, false, 0, {{nullptr, 64, 0}}, {}},
        {"keystrokes", kCmdHelpKeystrokes, false, 0, {{nullptr, 32, 0}}, {}},
        {"search", kCmdHelpSearchForHelpOn, false, 0, {{nullptr, 1024, 0}}, {}},
        {"how to use help", kCmdHelpHowToUseHelp, false, 0, {{nullptr, 256, 0}}, {}},
        {"what is, no panes", kCmdHelpWhatIs, false, 0, {{nullptr, 0x4000, 0}}, {}},
        {"macro manual without the help files", kCmdHelpMacroManual, false, 0, {}, {}},
        {"macro manual", kCmdHelpMacroManual, true, 0, {{nullptr, 512, 0}}, {}},
        {"help topics without the help files", kCmdHelpHelpTopics, false, 0, {}, {}},
        {"help topics", kCmdHelpHelpTopics, true, 0, {{nullptr, 2048, 0}}, {}},
        // No help viewer: WinHelp fails, so the commands that use it answer their failure.
        {"show me", kCmdHelpShowMe, false, kTokFailed, {}, {{nullptr, strFile, 15, 0}}},
        {"tutorial", kCmdHelpTutorial, false, kTokFailed, {}, {{nullptr, strFile, 15, 0}}},
        {"coach", kCmdHelpCoachDlg, false, kTokFailed, {}, {{nullptr, strFile, 15, 0}}},
        {"word topics without the help files", kCmdWordHelpTopics, false, kTokFailed, {}, {}},
        {"word topics", kCmdWordHelpTopics, true, kTokFailed, {}, {{nullptr, strFile, HELP_CONTEXT, 0x4E02444C}}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Built anew for each row and destroyed at the end of the pass, so the next row starts
        // from the product's component.
        HelpTestFeature feature(row.fFeature);
        // Cleared after the feature is set up, so the lists hold only what Send causes.
        WhlpTestClear();
        WinHelpTestClear();
        CQMToken tok(row.wCommand);
        EXPECT_EQ(tok.Send(), row.nAnswer);
        const std::vector<WHLPCALL>& whlp = WhlpTestCalls();
        // A fatal check, because the loop below indexes the expected list by the size of the
        // recorded one.
        ASSERT_EQ(whlp.size(), row.whlp.size());
        for (size_t i = 0; i < whlp.size(); ++i) {
            // The help layer must be given the main window, which is known only at run time and so
            // can't stand in the table.
            EXPECT_EQ(whlp[i].hWnd, g_hWndMain);
            EXPECT_EQ(whlp[i].dwCommand, row.whlp[i].dwCommand);
            EXPECT_EQ(whlp[i].dwData, row.whlp[i].dwData);
        }
        const std::vector<WINHELPCALL>& winHelp = WinHelpTestCalls();
        ASSERT_EQ(winHelp.size(), row.winHelp.size());
        for (size_t i = 0; i < winHelp.size(); ++i) {
            EXPECT_EQ(winHelp[i].strFile, row.winHelp[i].strFile);
            EXPECT_EQ(winHelp[i].uCommand, row.winHelp[i].uCommand);
            EXPECT_EQ(winHelp[i].dwData, row.winHelp[i].dwData);
        }
    }
}

TEST_F(HelpCommandTest, TheScannerOpensOnceAndAnAcquisitionLeavesNoFileBehind)
{
    char szFolder[300] = {};
    ASSERT_GT(WioGetTempFilesPath(szFolder, int(sizeof szFolder)), 0);
    const std::string strUntitled = std::string(szFolder) + "/untitled.bmp";
    std::ofstream(strUntitled) << "the user's own picture";
    const GFXSEAMS savedGfx = g_gfxSeams;
    g_gfxSeams.fScannerLoaded = TRUE;   // the scanner commands are offered
    // Counts entries without emptying the log, so several names can be counted over the same
    // calls.
    const auto CountOf = [](const char* pszName) {
        int n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::strcmp(c.pszName, pszName) == 0 ? 1 : 0;
        return n;
    };

    CQMToken select(kCmdTwainSelectSourceDlg);
    EXPECT_EQ(select.Send(), 0);
    CQMToken acquire(kCmdTwainAcquire);
    EXPECT_EQ(acquire.Send(), 0);
    CQMToken again(kCmdTwainAcquire);
    EXPECT_EQ(again.Send(), 0);
    // One selection and two acquisitions were sent, and each reaches the scanner layer even though
    // no connection opens; together they account for the three attempts to open counted below.
    EXPECT_EQ(CountOf("GfxScanSelectSource"), 1);
    EXPECT_EQ(CountOf("GfxScanAcquire"), 2);
    // No source here: every command tries to open the connection, none finds it open.
    EXPECT_EQ(CountOf("GfxScanOpen"), 3);
    EXPECT_FALSE(FrmScannerOpen());
    EXPECT_EQ(FrmLastScan().nResult, -1);
    EXPECT_TRUE(FrmLastScan().strFile.empty()) << "a failed acquisition keeps no file for the import";
    // The acquisition never writes over a file of the user's.
    std::ifstream in(strUntitled);
    std::string strText;
    std::getline(in, strText);
    EXPECT_EQ(strText, "the user's own picture");
    // Nothing of the acquisitions is left in the temporary folder.
    int cScanFiles = 0;
    // rfind with position 0 tests for a prefix: "scn1.bmp" would count, "myscn.bmp" would not.
    for (const auto& e : std::filesystem::directory_iterator(szFolder))
        cScanFiles += e.path().filename().string().rfind("scn", 0) == 0 ? 1 : 0;
    EXPECT_EQ(cScanFiles, 0);
    std::filesystem::remove(strUntitled);
    g_gfxSeams = savedGfx;
}

// ---- The help topic request ----

UINT g_uHelpTestDialog = 0;

// Stands in for a tool window's own procedure: asked for its dialog number, it answers with the
// global that the current row has set, and it leaves other messages to the default handling.
LRESULT CALLBACK HelpTestToolProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The message number comes from a function call, so it can't be a case label.
    if (uMsg == WutlLinkHelpMessage() && wParam == kFrmLinkDialogId)
        return LRESULT(g_uHelpTestDialog);
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

class HelpRequestTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The template serves only for looking up names; the tests make their own STATIC windows,
        // and just the ids have to match, 1001 for the list box and IDOK for the button.
        ASSERT_TRUE(DlgTestUseResources("DIALOG 7001 0 0 100 60\n"
                                        "STYLE WS_CHILD\n"
                                        "LISTBOX 1001 7 7 50 30\n"
                                        "DEFPUSHBUTTON \"OK\" IDOK 7 40 40 14\n"
                                        "END\n"));
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = "HelpTestTop";
        // RegisterClassA returns 0 when the class already exists, so the flag records whether this
        // fixture owns the class and may unregister it.
        m_fTopClass = RegisterClassA(&wc) != 0;
        wc.lpszClassName = kDfToolWndClass;    // may already be the docking tools' class
        m_fToolClass = RegisterClassA(&wc) != 0;
        // A popup without a border has its client area at the window's own corner, so a child at
        // (x, y) stands at (100 + x, 100 + y) on the screen.
        m_hTop = CreateWindowExA(0, "HelpTestTop", "top", WS_POPUP | WS_VISIBLE, 100, 100, 400, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        ASSERT_NE(m_hTop, nullptr);
        g_uHelpTestDialog = 7001;
    }
    void TearDown() override
    {
        // The windows must go before their classes, since a class can't be unregistered while a
        // window of it exists; destroying the top window takes its children along.
        if (IsWindow(m_hTop))
            DestroyWindow(m_hTop);
        // A tool class left registered here would take the docking tools' own in later tests.
        if (m_fToolClass)
            UnregisterClassA(kDfToolWndClass, nullptr);
        if (m_fTopClass)
            UnregisterClassA("HelpTestTop", nullptr);
        WresReset();
    }
    // A tool window at (x, y) of the top window's client area, 200 by 150, with a title.
    HWND Tool(const char* pszTitle, int x, int y)
    {
        HWND h = CreateWindowExA(0, kDfToolWndClass, pszTitle, WS_CHILD | WS_VISIBLE, x, y, 200, 150, m_hTop,
                                 nullptr, nullptr, nullptr);
        EXPECT_NE(h, nullptr);
        // Replaced on the window rather than set in the class, because the class may be the
        // docking tools' own, with another procedure.
        SetWindowLongPtrA(h, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HelpTestToolProc));
        return h;
    }
    static HWND Control(HWND hParent, int nId, int x, int y, bool fVisible)
    {
        // For a child window the menu argument carries the control id.
        return CreateWindowExA(0, "STATIC", "", WS_CHILD | (fVisible ? WS_VISIBLE : 0), x, y, 50, 40, hParent,
                               reinterpret_cast<HMENU>(INT_PTR(nId)), nullptr, nullptr);
    }
    static LINKHELPREQ Request(DWORD dwFlags, DWORD dwRecordContext, POINT pt)
    {
        // Zeroed first, so any field a test doesn't set, such as the kind, the help file or the
        // topic, starts empty.
        LINKHELPREQ req{};
        req.cbSize = sizeof req;
        req.dwRequestFlags = dwFlags;
        req.dwRecordContext = dwRecordContext;
        req.ptScreen = pt;
        return req;
    }

    HWND m_hTop = nullptr;
    bool m_fTopClass = false;
    bool m_fToolClass = false;
};

TEST_F(HelpRequestTest, ContextNumbersUpTo767AreAnsweredAtOnce)
{
    // Nothing under the point: a request that is not answered at once answers 0.
    const POINT ptNowhere{5, 5};
    struct ROW {
        const char* name;
        DWORD dwFlags;
        DWORD dwRecordContext;
        LRESULT lrAnswer;
        DWORD dwContext;
    } rows[] = {
        {"a context request", kFrmHelpReqContext, 12, 32, 12},
        {"the highest number", kFrmHelpReqContext, 767, 32, 767},
        {"past the numbers", kFrmHelpReqContext, 768, 0, 0},
        {"number 0", kFrmHelpReqContext, 0, 0, 0},
        {"not to be answered with the number", kFrmHelpReqContext | kFrmHelpReqNoNumber, 12, 0, 0},
        {"not a context request", 0x8000, 12, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A new record for each row, because the answer writes dwContext into it.
        LINKHELPREQ req = Request(row.dwFlags, row.dwRecordContext, ptNowhere);
        // 767 is answered with 32 and comes back as the context; 768 is left to the window walk,
        // which finds nothing at (5, 5) and answers 0.
        EXPECT_EQ(FrmAnswerHelpRequest(&req), row.lrAnswer);
        EXPECT_EQ(req.dwContext, row.dwContext);
    }
    EXPECT_EQ(FrmAnswerHelpRequest(nullptr), 0);
}

TEST_F(HelpRequestTest, SystemKindsTakeTheSystemHelpFileAndShortRecordsAreReadOnlyWithinTheirSize)
{
    // 3 has the bits of both 1 and 2 and still keeps its own help file, so the kind is compared as
    // a whole number and not as flags.
    for (const DWORD dwKind : {1u, 2u, 8u, 3u}) {
        SCOPED_TRACE(dwKind);
        LINKHELPREQ req = Request(0, 0, POINT{5, 5});
        req.dwKind = dwKind;
        std::strcpy(req.szHelpFile, "zaro10en.hlp");
        EXPECT_EQ(FrmAnswerHelpRequest(&req), 0);
        EXPECT_STREQ(req.szHelpFile, dwKind == 3 ? "zaro10en.hlp" : "Windows.hlp");
    }
    // A record that ends before the flags is not a context request, whatever lies beyond it.
    LINKHELPREQ req = Request(kFrmHelpReqContext, 12, POINT{5, 5});
    // The flags and the number 12 are still in memory, and with the full size they would be
    // answered with 32; the smaller size alone hides them.
    req.cbSize = offsetof(LINKHELPREQ, dwRequestFlags);
    EXPECT_EQ(FrmAnswerHelpRequest(&req), 0);
    EXPECT_EQ(req.dwContext, 0u);
    // One that ends before the topic gets no topic written.
    Tool("Styles", 0, 0);
    // The point lies inside the tool window, which covers (100, 100) to (300, 250), and 768 is
    // past the direct numbers, so with a full record the walk would answer 1 and write a topic.
    req = Request(kFrmHelpReqContext, 768, POINT{150, 150});
    req.cbSize = offsetof(LINKHELPREQ, szTopic);
    std::strcpy(req.szTopic, "untouched");
    EXPECT_EQ(FrmAnswerHelpRequest(&req), 0);
    EXPECT_STREQ(req.szTopic, "untouched");
}

TEST_F(HelpRequestTest, TheWindowWalkFindsTheToolWindowUnderTheMouse)
{
    // The top window's client area starts at (100, 100) on the screen.
    HWND hProof = Tool("Proofwell.2.32", 210, 0);
    // Covers (100, 100) to (300, 250) on the screen; the proofing tool begins at x 310, so the two
    // never overlap.
    HWND hStyles = Tool("Styles", 0, 0);
    Control(hStyles, 1001, 10, 10, true);
    // Id 1 is IDOK. The control covers (180, 110) to (230, 150), which holds the row's point (185,
    // 115).
    Control(hStyles, 1, 80, 10, true);
    Control(hStyles, 1002, 10, 80, true);       // not in the template
    Control(hStyles, 1001, 80, 80, false);      // hidden
    // Covers (240, 200) to (290, 240). It is neither a tool window nor a control of the template,
    // so the walk has to go on to its parent, and the topic is the dialog alone.
    HWND hInner = CreateWindowExA(0, "HelpTestTop", "", WS_CHILD | WS_VISIBLE, 140, 100, 50, 40, hStyles, nullptr,
                                  nullptr, nullptr);
    ASSERT_NE(hInner, nullptr);
    ASSERT_NE(hProof, nullptr);
    // Answer 32 comes with a context number, 1 with a topic of the dialog name and perhaps a
    // control name, and 0 with neither. Both tool windows report the same dialog, yet only the
    // proofing one gets 558 and no topic: its title sets it apart.
    struct ROW {
        const char* name;
        POINT pt;
        UINT uDialog;
        LRESULT lrAnswer;
        DWORD dwContext;
        const char* pszTopic;
    } rows[] = {
        {"the proofing tool", {350, 150}, 7001, 32, 558, ""},
        {"a visible control", {115, 115}, 7001, 1, 0, "7001 1001"},
        {"the OK button", {185, 115}, 7001, 1, 0, "7001 IDOK"},
        {"a control the template lacks", {115, 185}, 7001, 1, 0, "7001"},
        {"a hidden control", {185, 185}, 7001, 1, 0, "7001"},
        {"the tool window itself", {170, 240}, 7001, 1, 0, "7001"},
        {"a window inside the tool window", {250, 210}, 7001, 1, 0, "7001"},
        {"a tool window without a template", {115, 115}, 7002, 0, 0, ""},
        {"outside any tool window", {110, 380}, 7001, 0, 0, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Set before the request, because the tool window's procedure reads it while the walk is
        // asking.
        g_uHelpTestDialog = row.uDialog;
        POINT ptScreen = row.pt;
        // 768 is one past the numbers answered directly, so each row has to go through the walk.
        LINKHELPREQ req = Request(kFrmHelpReqContext, 768, ptScreen);
        EXPECT_EQ(FrmAnswerHelpRequest(&req), row.lrAnswer);
        EXPECT_EQ(req.dwContext, row.dwContext);
        EXPECT_STREQ(req.szTopic, row.pszTopic);
    }
}

TEST_F(HelpRequestTest, DialogAndControlNamesComeFromTheTemplates)
{
    struct ROW {
        const char* name;
        UINT uDialog;
        int nControl;   // -1: the dialog's own name
        const char* pszName;
    } rows[] = {
        {"a dialog", 7001, -1, "7001"},
        {"an unknown dialog", 7002, -1, ""},
        {"a numbered control", 7001, 1001, "1001"},
        {"a standard control", 7001, 1, "IDOK"},
        {"a control the template lacks", 7001, 2, ""},
        {"a control of an unknown dialog", 7002, 1001, ""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        char sz[kWresNameMax + 1] = {};
        // A negative control number selects the lookup of the dialog's own name.
        const int cch = row.nControl < 0 ? WresGetDialogName(row.uDialog, sz, int(sizeof sz))
                                         : WresGetControlName(row.uDialog, UINT(row.nControl), sz, int(sizeof sz));
        // The result is the length without the terminator; an unknown dialog or control gives 0
        // and leaves an empty string.
        EXPECT_EQ(cch, int(std::strlen(row.pszName)));
        EXPECT_STREQ(sz, row.pszName);
    }
    // A short buffer takes what fits and its terminator.
    char szShort[3] = {'x', 'x', 'x'};
    // Three bytes hold "70" and the terminator, and the result is the 2 characters copied, not the
    // 4 of the full name "7001". The buffer starts full of x, so the terminator must have been
    // written by the call.
    EXPECT_EQ(WresGetDialogName(7001, szShort, int(sizeof szShort)), 2);
    EXPECT_STREQ(szShort, "70");
}

} // namespace
