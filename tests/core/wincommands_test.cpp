// The window layer's command handlers: shipping macros, the repeat value, the dialog launchers,
// ColumnsOn, select-by, the SGML layer switch and the interface watchdog.
#include "core/wincommands.h"

#include "frame/appbar/barfixture.h"

#include "core/app.h"
#include "core/appstate.h"
#include "core/cmdspace.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/shelltest.h"
#include "dialogs/21/runseams.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "engine/numbering.h"
#include "engine/stepping.h"
#include "engine/steptest.h"
#include "format/codestep.h"
#include "support/seamcalls.h"
#include "objects/ifaceseams.h"
#include "platform/win/clock.h"
#include "platform/win/win32.h"
#include "sgml/layerseams.h"
#include "support/statusrecord.h"

#include <string>
#include <vector>

namespace {

// The seam calls and recorded commands in one list, in the order they happened (a command is
// logged as "=XXXX"), without the dispatcher's own steps.
class WinCmdTest : public ::testing::Test {
protected:
    StatusRecorder m_status;   // notes the busy notifications in the seam log
    // The seams and command state are globals, so each test starts from their defaults and an
    // empty log. The document's column flag is saved as well, because the ColumnsOn test changes
    // it.
    void SetUp() override
    {
        EngSeamCallsClear();
        g_dlgRunSeams = DLGRUNSEAMS{};
        g_sgcLayerSeams = SGCLAYERSEAMS{};
        g_objIfaceSeams = OBJIFACESEAMS{};
        g_vwCmd = VWCMDSTATE{};
        m_bSavedColumns = g_eng.doc.bColumns;
        g_eng.doc.bColumns = 0;
        AppErrorClearFatal();
    }
    void TearDown() override
    {
        g_eng.doc.bColumns = m_bSavedColumns;
        g_vwCmd = VWCMDSTATE{};
    }
    // Returns the log as text and empties it, so each call shows only what happened since the last
    // one. A command 0x8133 becomes "=8133"; a seam call with value 192 becomes
    // "CRepeatValueDlg(192)".
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls()) {
            const std::string strName = c.pszName;
            if (strName == "FmtChangeModeFlags" || strName == "EngNoteCommandForCodes" || strName == "DlgRegisterDialogClasses")
                continue;   // the dispatcher's own steps
            if (strName == "=") {
                char sz[8];
                std::snprintf(sz, sizeof sz, "=%04X", unsigned(c.lValue));
                v.push_back(sz);
            } else {
                v.push_back(std::string(c.pszName) + "(" + std::to_string(c.lValue) + ")");
            }
        }
        EngSeamCallsClear();
        return v;
    }
    // Records the commands in the seam log too.
    static void Interleave(CShellCommandLog& log)
    {
        // Writes each caught command into the seam log under the name "=", which Calls() turns
        // into hex. Without this the log would hold only the seam calls, and their order against
        // the commands could not be checked.
        log.OnCommand([](CQMToken* pToken) { EngSeamRecord("=", pToken->m_wNumber); });
    }
    // Sends the token instead of calling the handler, so the command is found by its number as in
    // normal use. Tests that need to get round the command's record call the handler directly.
    static int Run(WORD wNumber, DWORD dwOrigin = kTokOriginProgram)
    {
        CQMToken tok(wNumber);
        tok.SetInternal(dwOrigin);
        return tok.Send();
    }
    BYTE m_bSavedColumns = 0;
};

TEST_F(WinCmdTest, EveryShippingMacroPlaysItsFileOrOpensItsDialog)
{
    CShellCommandLog log({0x8133, 0x801D, 0x85D3});
    Interleave(log);
    // Three different answers show that a macro command returns the answer of the command it sent:
    // 7 for a played file, 5 and 6 for the two dialogs.
    log.Answer(0x8133, 7);
    log.Answer(0x801D, 5);
    log.Answer(0x85D3, 6);
    struct Row {
        WORD wNumber;
        const char* pszSent;   // the logged command, or null for nothing
        int nResult;
    };
    // Nine numbers play a file through 0x8133, 0x84A3 and 0x84A6 each send a dialog command, and
    // 0x84C6 sends nothing and answers 0.
    const Row rows[] = {
        {0x84A1, "8133 o0: Vlinenum.qxm", 7},  {0x84A2, "8133 o0: Vallfonts.qxm", 7},
        {0x84A4, "8133 o0: Vdropcap.qxm", 7},  {0x84B9, "8133 o0: Vpleading.qxm", 7},
        {0x84C5, "8133 o0: Vmcvtwin.qxm", 7},  {0x84CE, "8133 o0: Vfontup1.qxm", 7},
        {0x84CF, "8133 o0: Vfontdn1.qxm", 7},  {0x8545, "8133 o0: Vcheckbox.qxm", 7},
        {0x8548, "8133 o0: Vsavetoa.qxm", 7},  {0x84A3, "801D o1:", 5},
        {0x84A6, "85D3 o1:", 6},               {0x84C6, nullptr, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.wNumber);
        EXPECT_EQ(Run(r.wNumber, kTokOriginUser), r.nResult);
        const std::vector<std::string> lines = log.Take();
        if (r.pszSent == nullptr) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        // Fatal, because the next line reads the first entry.
        ASSERT_EQ(lines.size(), 1u);
        EXPECT_EQ(lines[0], r.pszSent);
        // Read for every row that sends something, even where it is not compared, so that one
        // row's calls do not show up in the next row's.
        const std::vector<std::string> calls = Calls();
        // Only the rows that send 0x8133 are compared: the play command must lie between the two
        // status notifications.
        if (r.pszSent[0] == '8' && r.pszSent[1] == '1') {
            EXPECT_EQ(calls, (std::vector<std::string>{"EngStatusNotifyA(0)", "=8133", "EngStatusNotifyB(0)"}));
        }
    }
    // Looks up the file name without playing it, so a number missing from the rows above is
    // covered too.
    EXPECT_EQ(VwShippingMacroFile(0x84B0), std::string("abbrev.qxm"));
    // Given straight to the handler to reach its own answer for a number it has no entry for.
    CQMToken other(0x84BA);
    EXPECT_EQ(VwShippingMacro(&other), 0) << "a number outside the table";
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(WinCmdTest, RepeatSetWritesTwoBytesAndSetsTheDefaultCount)
{
    // The default count is a global that outlives the test, so it is put back at the end.
    const WORD wSaved = g_wAppRepeatDefault;
    // The same token is refused twice: first with no cell, then with one integer cell. A right
    // count with a wrong cell type is not enough.
    CQMToken bad(0x81ED);
    EXPECT_EQ(VwRepeatSet(&bad), -96) << "no parameter";
    ASSERT_NE(bad.SetParamCount(1), 0);
    (void)bad.SetParamInteger(0, 8);
    EXPECT_EQ(VwRepeatSet(&bad), -96) << "not a 'U' cell";
    CQMToken two(0x81ED);
    ASSERT_NE(two.SetParamCount(2), 0);
    (void)two.SetParamU16(0, 8);
    (void)two.SetParamU16(1, 8);
    EXPECT_EQ(VwRepeatSet(&two), -96) << "two parameters";

    // The accepted form is a single 16-bit cell, and this time it goes through Send.
    CQMToken tok(0x81ED);
    ASSERT_NE(tok.SetParamCount(1), 0);
    (void)tok.SetParamU16(0, 8);
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(g_wAppRepeatDefault, 8);
    HKEY hKey = nullptr;
    ASSERT_EQ(RegOpenKeyExA(HKEY_CURRENT_USER, "Software\\Tavix\\Quillmark\\10\\Repeat Value", 0, KEY_READ, &hKey),
              ERROR_SUCCESS);
    // The buffer is larger than the value and filled with 0xFF. The returned size of 2 and the
    // bytes 08 00 then show a 16-bit value stored low byte first, with neither byte left over from
    // the filling.
    BYTE ab[4] = {0xFF, 0xFF, 0xFF, 0xFF};
    DWORD cb = sizeof ab;
    EXPECT_EQ(RegQueryValueExA(hKey, "Default Repeat Value", nullptr, nullptr, ab, &cb), ERROR_SUCCESS);
    EXPECT_EQ(cb, 2u);
    EXPECT_EQ(ab[0], 0x08);
    EXPECT_EQ(ab[1], 0x00);
    RegCloseKey(hKey);
    g_wAppRepeatDefault = wSaved;
}

TEST_F(WinCmdTest, DialogLaunchersRunTheirDialogsAndAnswerOne)
{
    // The dialogs answer 2, yet each command must answer 1: the launchers do not pass the dialog's
    // result on.
    g_dlgRunSeams.nResult = 2;
    EXPECT_EQ(Run(0x8005), 1);
    EXPECT_EQ(Run(0x8013), 1);
    EXPECT_EQ(Run(0x8019), 1);
    EXPECT_EQ(Run(0x8057), 1);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"CRepeatValueDlg(192)", "CSortOptionsDialog(202)", "CColumnsDlg(32)",
                                                 "CBarCodeDlg(0)"}));
}

// Query 0x402C answered by the test: n integer cells 10, 11, ...
struct ColumnQuery {
    static inline int s_nCells = 0;
    // Answers a null array with a count of 0 when there are no cells. Otherwise the cells differ,
    // so a lost or swapped one shows in the recorded line.
    static TOKENPARAM* Answer(WORD, TOKENPARAM*, int, int* pnCount)
    {
        *pnCount = s_nCells;
        if (s_nCells == 0)
            return nullptr;
        TOKENPARAM* p = EngParamArrayAlloc(size_t(s_nCells));
        for (int i = 0; i < s_nCells; ++i)
            (void)p[i].SetInteger(10 + i, 0);
        return p;
    }
};

// ColumnsDefinition recorded without its parameter check.
struct ColumnsDefinitionLog {
    static inline std::vector<std::string> s_lines;
    // Writes the cells on one line: three integer cells give "009B: I10, I11, I12", and no cells
    // give just "009B:".
    static int Record(CQMToken* pToken)
    {
        std::string str = "009B:";
        for (UINT i = 0; i < pToken->m_cParams; ++i)
            str += (i == 0 ? " " : ", ") + ShellCellText(pToken->Param(i));
        s_lines.push_back(str);
        return 0;
    }
    // Swapping hands over the lines and leaves the list empty, so the next check sees only new
    // ones.
    static std::vector<std::string> Take()
    {
        std::vector<std::string> v;
        v.swap(s_lines);
        return v;
    }
};

TEST_F(WinCmdTest, ColumnsOnResendsTheColumnDefinition)
{
    // This record has no validator, so the definition is recorded even with cells the real command
    // might refuse, or with none.
    CTokTestHandler columns(0x009B, CMDENTRY{&ColumnsDefinitionLog::Record, 0, 0, nullptr, 0});
        CTokTestHandler query(0x402C, ENVENTRY{&ColumnQuery::Answer, 0, 0});
    ColumnQuery::s_nCells = 3;
    CQMToken tok(0x84C1);
    EXPECT_EQ(VwColumnsOn(&tok), 0);
    EXPECT_EQ(ColumnsDefinitionLog::Take(), (std::vector<std::string>{"009B: I10, I11, I12"}));
    ColumnQuery::s_nCells = 0;
    EXPECT_EQ(VwColumnsOn(&tok), 0);
    EXPECT_EQ(ColumnsDefinitionLog::Take(), (std::vector<std::string>{"009B:"})) << "no columns: no cells";
    // With the column flag set, the command answers 0 and sends nothing, although the query would
    // again answer three cells. SetUp clears the flag, so the two runs above start outside
    // columns.
    g_eng.doc.bColumns = 1;
    ColumnQuery::s_nCells = 3;
    EXPECT_EQ(VwColumnsOn(&tok), 0);
    EXPECT_TRUE(ColumnsDefinitionLog::Take().empty()) << "already in columns";
}

TEST_F(WinCmdTest, SelectByMovesSelectsAndSendsPosPage)
{
    CShellCommandLog log({0x0042, 0x8138, 0x0003});
    // PosPage's own record wants a current document, which this window test has none of: the log
    // takes it with a record that asks for nothing.
    CTokTestHandler posPage(0x0042, CMDENTRY{TokHandlerOf(0x0042, kTokTypeProduct), 0, 0, nullptr, 0});
    Interleave(log);
    struct Row {
        const char* pszName;
        int nResult, nKind, nUnit;
        LONG lFirst, lSecond;
        std::vector<std::string> calls;
        std::vector<std::string> sent;
    };
    // The unit picks the one cell of 0x0042 that gets the number: unit 3 the first, 2 the second,
    // 0 the third, 1 the fourth. Volume range 1 to 2 sends I1 in the first cell, then 0x0003, then
    // I2 in the first cell, so the selecting command falls between the two positions. Kind 3 needs
    // only 0x8138, and a dialog result of 2 or kind 0 sends nothing.
    const std::vector<Row> rows = {
        {"page", 1, 1, 0, 4, 0,
         {"CSelectDlg(51)", "=0042", "=0003"},
         {"0042 o1: I0, I0, I4, I0", "0003 o1: I1"}},
        {"second page form", 1, 1, 1, 5, 0,
         {"CSelectDlg(51)", "=0042", "=0003"},
         {"0042 o1: I0, I0, I0, I5", "0003 o1: I1"}},
        {"chapter", 1, 1, 2, 3, 0,
         {"CSelectDlg(51)", "=0042", "=0003"},
         {"0042 o1: I0, I3, I0, I0", "0003 o1: I1"}},
        {"volume range", 1, 2, 3, 1, 2,
         {"CSelectDlg(51)", "=0042", "=0003", "=0042"},
         {"0042 o1: I1, I0, I0, I0", "0003 o1: I1", "0042 o1: I2, I0, I0, I0"}},
        {"everything", 1, 3, 0, 0, 0, {"CSelectDlg(51)", "=8138"}, {"8138 o1:"}},
        {"cancelled", 2, 1, 0, 4, 0, {"CSelectDlg(51)"}, {}},
        {"kind 0", 1, 0, 0, 4, 0, {"CSelectDlg(51)"}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        // The dialog is not shown; the seam supplies its result and choices. The command answers 0
        // in every row, the cancelled one included.
        g_dlgRunSeams = DLGRUNSEAMS{r.nResult, r.nKind, r.nUnit, r.lFirst, r.lSecond};
        EXPECT_EQ(Run(0x85EF), 0);
        EXPECT_EQ(Calls(), r.calls);
        EXPECT_EQ(log.Take(), r.sent);
    }
}

TEST_F(WinCmdTest, SgmlLayerOnEntersSgmlModeOnce)
{
    CShellCommandLog log({0x8595});
    Interleave(log);
    // The order matters here: the layer is started first, then the document is put in SGML mode,
    // and only then is 0x8595 sent, between the two status notifications.
    EXPECT_EQ(Run(0x851F), 0);
    EXPECT_EQ(Calls(), (std::vector<std::string>{"SgcLayerStart(0)", "SgcSetDocSgmlMode(1)", "EngStatusNotifyA(0)",
                                                 "=8595", "EngStatusNotifyB(0)"}));
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"8595 o1: I2"}));
    EXPECT_EQ(g_vwCmd.cSgmlDocs, 1);
    EXPECT_EQ(Run(0x851F), 0);
    EXPECT_TRUE(Calls().empty()) << "loaded and in SGML mode: nothing";
    // The count drops from 1 to 0 in one step, which also shows that the second 0x851F did not
    // count the document again.
    EXPECT_EQ(Run(0x8520), 0);
    EXPECT_FALSE(g_sgcLayerSeams.fDocSgmlMode);
    EXPECT_EQ(g_vwCmd.cSgmlDocs, 0);
    // A second switch-off must not take the count below 0.
    EXPECT_EQ(Run(0x8520), 0);
    EXPECT_EQ(g_vwCmd.cSgmlDocs, 0) << "not in SGML mode: the count stays";
}

TEST_F(WinCmdTest, ALayerThatCannotStartTurnsSgmlModeOff)
{
    struct Row {
        const char* pszName;
        DWORD dwError;
        int nFatal;
    };
    // Only the out-of-memory error is expected to leave a fatal error, 9; the other start error
    // leaves -1, the same as after AppErrorClearFatal.
    const Row rows[] = {{"no memory", ERROR_NOT_ENOUGH_MEMORY, 9}, {"other failure", ERROR_FILE_NOT_FOUND, -1}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        AppErrorClearFatal();
        // The document starts in SGML mode and is one of two counted, so a failed start has
        // something to undo: the mode goes off and the count falls from 2 to 1. The layer's
        // availability word is 0, so the 1 that VwSgmlStyleState answers below comes from the
        // failed start and not from the layer.
        g_sgcLayerSeams = SGCLAYERSEAMS{r.dwError, TRUE, 0};
        g_vwCmd.cSgmlDocs = 2;
        EXPECT_EQ(Run(0x851F), -96);
        EXPECT_FALSE(g_sgcLayerSeams.fDocSgmlMode);
        EXPECT_EQ(g_vwCmd.cSgmlDocs, 1);
        EXPECT_EQ(AppErrorLastFatal(), r.nFatal);
        EXPECT_EQ(VwSgmlStyleState(0x00DE), 1);
        EXPECT_EQ(AppErrorLastFatal(), r.nFatal) << "each attempt reports again";
        EXPECT_EQ(VwSgmlStyleState(0x00E1), 0) << "not a style command";
        // The failed start has already turned the mode off, and switching it off again still
        // answers 0.
        EXPECT_EQ(Run(0x8520), 0);
    }
    // The refresh marks the application bar's compiled-logic name box.
    STATUSAREA area;
    BarTestBox lgcName(kStatusBoxLgcName, 1, 40);
    BarTestBox printer(kStatusBoxPrinter, 1, 40);
    // Both marks start down, and the printer box stands first in the list, so the refresh has to
    // find its box by identity, not by position.
    lgcName.m_bNeedsFormat = printer.m_bNeedsFormat = FALSE;
    area.boxes = {&printer, &lgcName};
    g_frmAppBar.pStatusArea = &area;
    VwSgmlBarRefresh();
    // The area and its boxes are locals, so the global pointer to them is dropped before they go
    // out of scope.
    g_frmAppBar.pStatusArea = nullptr;
    area.boxes.clear();
    EXPECT_TRUE(lgcName.m_bNeedsFormat);
    EXPECT_FALSE(printer.m_bNeedsFormat);
    // SetUp does not reset these two globals, so the test sets them back itself after the refresh.
    g_appIdleRequests.fAppBarBoxes = FALSE;
    g_fAppStateClean = TRUE;
    // With a layer that starts, the four style commands get its availability word back unchanged,
    // here even with the document outside SGML mode.
    g_sgcLayerSeams = SGCLAYERSEAMS{0, FALSE, 0x1234};
    for (WORD w : {0x00DE, 0x00DF, 0x00E0, 0x00E3})
        EXPECT_EQ(VwSgmlStyleState(w), 0x1234);
}

// The style commands' state functions: their own parameter check, then, while the document is
// edited as SGML, the layer's say.
TEST_F(WinCmdTest, InSgmlEditingTheLayerDecidesTheStyleCommands)
{
    // lGood is a value the command's own check accepts, lBad one it refuses.
    const struct {
        const char* name;
        WORD wNumber;
        LONG lGood, lBad;
    } rows[] = {
        {"StyleType", 0x00DE, 1, 9},
        {"StyleEnterKeySetting", 0x00DF, 4, 5},
        {"StyleLinkTo", 0x00E0, 16, 200},
        {"StyleEditEnd", 0x00E3, 1, 7},
    };
    // Runs the validator from the command's product record on one integer cell. It answers -1 when
    // there is no validator, a value that fails the checks for 0 and for 1.
    const auto State = [](WORD wNumber, LONG lValue) {
        const CMDENTRY* pEntry = TokProductEntryForRun(wNumber);
        EXPECT_NE(pEntry, nullptr);
        if (pEntry == nullptr || pEntry->pfnValidator == nullptr)
            return -1;
        CQMToken tok(wNumber);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, lValue);
        return pEntry->pfnValidator(&tok);
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwCmd = VWCMDSTATE{};
        // The layer is set to refuse from the start. While the mode is off, the good value must
        // still give 0, so a 1 here would mean that the layer was asked too early.
        g_sgcLayerSeams = SGCLAYERSEAMS{0, FALSE, 0x0001};
        EXPECT_EQ(State(row.wNumber, row.lGood), 0) << "an ordinary document: the layer is not asked";
        EXPECT_NE(State(row.wNumber, row.lBad), 0);
        g_sgcLayerSeams.fDocSgmlMode = TRUE;
        EXPECT_EQ(State(row.wNumber, row.lGood), 1) << "the layer refuses";
        g_sgcLayerSeams.wAvailability = 0;
        EXPECT_EQ(State(row.wNumber, row.lGood), 0) << "the layer allows";
        // The layer now allows everything, so this refusal can only come from the command's own
        // check.
        EXPECT_NE(State(row.wNumber, row.lBad), 0) << "the parameters are checked first";
    }
    g_sgcLayerSeams = SGCLAYERSEAMS{};
}

// A main frame whose own procedure logs the messages that reach it.
class WatchdogTest : public WinCmdTest {
protected:
    static inline std::vector<UINT> s_messages;
    // Logs only timer messages and those from WM_USER upwards. Windows sends many others to a
    // frame, and leaving them out lets the tests compare the list exactly.
    static LRESULT CALLBACK FrameProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
    {
        if (uMsg >= WM_USER || uMsg == WM_TIMER)
            s_messages.push_back(uMsg);
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    }
    void SetUp() override
    {
        WinCmdTest::SetUp();
        // The class stays registered after the first test, so later registrations fail; the result
        // is ignored because the window can still be created from the existing class.
        WNDCLASSA wc{};
        wc.lpfnWndProc = FrameProc;
        wc.lpszClassName = "WatchdogTestFrame";
        (void)RegisterClassA(&wc);
        m_hFrame = CreateWindowExA(0, "WatchdogTestFrame", "", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr,
                                   nullptr, nullptr);
        m_hSavedMain = g_hWndMain;
        g_hWndMain = m_hFrame;
        // Emptied after the window is created, so nothing logged during creation counts.
        s_messages.clear();
    }
    void TearDown() override
    {
        // The global goes back to the saved window before the frame is destroyed, so it never
        // holds a dead handle.
        g_hWndMain = m_hSavedMain;
        DestroyWindow(m_hFrame);
        WinCmdTest::TearDown();
    }
    // Reads the procedure now in force, which is how the tests see the watchdog being installed
    // and removed.
    WNDPROC Proc() const { return reinterpret_cast<WNDPROC>(GetWindowLongPtrA(m_hFrame, GWLP_WNDPROC)); }
    HWND m_hFrame = nullptr;
    HWND m_hSavedMain = nullptr;
};

TEST_F(WatchdogTest, InstallsOnlyWhenTheClientAsks)
{
    VwWatchdogArm();
    EXPECT_EQ(Proc(), &FrameProc) << "no interface mode";
    // Both flags are needed: the interface mode alone does not install the watchdog, nor does its
    // absence above.
    g_objIfaceSeams = OBJIFACESEAMS{TRUE, FALSE};
    VwWatchdogArm();
    EXPECT_EQ(Proc(), &FrameProc) << "the client does not ask";
    g_objIfaceSeams = OBJIFACESEAMS{TRUE, TRUE};
    VwWatchdogArm();
    // The watchdog replaces the frame's procedure, and the message sent next has to pass through
    // it to reach FrameProc.
    EXPECT_EQ(Proc(), &VwWatchdogProc);
    (void)SendMessageA(m_hFrame, WM_USER + 1, 0, 0);
    EXPECT_EQ(s_messages, std::vector<UINT>{WM_USER + 1}) << "other messages reach the frame";
}

TEST_F(WatchdogTest, TheTimerEndsTheInterfaceModeAndTheEndRemovesTheWatchdog)
{
    CShellCommandLog log({0x811D});
    g_objIfaceSeams = OBJIFACESEAMS{TRUE, TRUE};
    VwWatchdogArm();
    // The timer message is sent by hand below, so the test has no need to wait for it.
    VwWatchdogStart();
    (void)SendMessageA(m_hFrame, WM_TIMER, kVwWatchdogTimer, 0);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"811D o1:"}));
    EXPECT_TRUE(s_messages.empty()) << "the watchdog's timer stays with the watchdog";
    (void)SendMessageA(m_hFrame, WM_TIMER, 7, 0);
    // Timer 7 is not the watchdog's, so it is handed on to the frame.
    EXPECT_EQ(s_messages, std::vector<UINT>{WM_TIMER});
    s_messages.clear();

    // Ending the mode removes nothing by itself. The next message to arrive is passed on, and the
    // watchdog then takes itself off the frame.
    g_objIfaceSeams.fInterfaceMode = FALSE;
    (void)SendMessageA(m_hFrame, WM_USER + 2, 0, 0);
    EXPECT_EQ(s_messages, std::vector<UINT>{WM_USER + 2}) << "passed on after the mode ended";
    EXPECT_EQ(Proc(), &FrameProc) << "the frame's own procedure is back";
    EXPECT_EQ(g_vwCmd.hWndWatchdog, nullptr);
    EXPECT_TRUE(log.Take().empty());
}

// The timer fires after 5000 ms of the driven clock; arming again while installed kills it.
TEST_F(WatchdogTest, TheTimerRunsFiveSecondsAndArmingAgainStopsIt)
{
    CShellCommandLog log({0x811D});
    g_objIfaceSeams = OBJIFACESEAMS{TRUE, TRUE};
    // The clock is driven by the test from here until PlatClockRelease, so five seconds pass
    // without waiting and the limit can be checked to the millisecond.
    PlatClockDrive(1000);
    // Dispatches the timer messages now due for the frame and returns how many there were; the
    // filter leaves other messages in the queue.
    auto Pump = [this] {
        MSG msg{};
        int n = 0;
        while (PeekMessageA(&msg, m_hFrame, WM_TIMER, WM_TIMER, PM_REMOVE)) {
            (void)DispatchMessageA(&msg);
            ++n;
        }
        return n;
    };
    VwWatchdogArm();
    VwWatchdogStart();
    // At 4999 ms nothing is due; one more millisecond makes 5000 and the timer fires.
    PlatClockAdvance(4999);
    EXPECT_EQ(Pump(), 0);
    PlatClockAdvance(1);
    EXPECT_EQ(Pump(), 1);
    EXPECT_EQ(log.Take(), (std::vector<std::string>{"811D o1:"}));
    PlatClockAdvance(10000);
    EXPECT_EQ(Pump(), 0) << "the timer was killed when it fired";

    // The watchdog is still installed from the first part, so this arming meets a running timer
    // and has to stop it.
    VwWatchdogStart();
    VwWatchdogArm();
    PlatClockAdvance(10000);
    EXPECT_EQ(Pump(), 0) << "arming while installed kills the timer";
    EXPECT_TRUE(log.Take().empty());
    PlatClockRelease();
}

// Select-by moves the insertion point to the edges of the unit that holds it. Chapters and
// volumes end where a number code sets their counter to another value; the formatter sets the
// counters as it steps over the codes from the top. (Stepping back over a number code gives the
// counter its old value only once the formatter's backward restore of number codes is built, so
// the walks back to a unit's start are not tested here.)
class UnitEdges : public StepTest {
protected:
    // The counters are global, so they are reset on both sides of each test; otherwise a chapter
    // number left by one text could hide a change in the next.
    void SetUp() override
    {
        StepTest::SetUp();
        EngNumStateReset();
    }
    void TearDown() override
    {
        EngNumStateReset();
        StepTest::TearDown();
    }
    // A number-set code of a chapter (subgroup 4) or volume (5) with one level value.
    static BYTES NumberSet(BYTE bSub, WORD wValue) { return V(0xD8, bSub, 0, {1, 1, BYTE(wValue), BYTE(wValue >> 8)}); }
    // Formats from the top of the text until the cursor reaches dwOffset.
    void FormatTo(DWORD dwOffset)
    {
        // Each turn tries a run of characters first and, when that answers non-zero, steps over a
        // code. The loop also ends at the end of the text, so an offset that is too large fails
        // the check below instead of looping for ever.
        while (Cursor() < dwOffset) {
            if (FmtAdvanceCharRun() == 0)
                continue;
            if (FmtCodeAdvance() == 0 && g_eng.bAtEnd != 0)
                break;
        }
        ASSERT_EQ(Cursor(), dwOffset) << "the fixture reaches its starting point";
    }
};

TEST_F(UnitEdges, APageRunsFromItsFirstLineToItsPageBreak)
{
    // "ab" HRt "cd" HPg "ef" HRt "gh": the second page starts at offset 6.
    const std::initializer_list<BYTES> text = {Ch("ab"), B(0xCC), Ch("cd"), B(0xC7), Ch("ef"), B(0xCC), Ch("gh")};
    // Each character and each code here takes one byte: "ab" is 0 and 1, the HRt 2, "cd" 3 and 4,
    // the HPg 5, "ef" 6 and 7, the HRt 8, "gh" 9 and 10, the end 11. Going back stops at 6, after
    // the page break rather than on it.
    struct ROW {
        const char* pszName;
        DWORD dwStart;
        bool bEnd;
        DWORD dwExpected;
    } rows[] = {
        {"the first page's second line back to the top", 3, false, 0},
        {"the second page's second line back to the page break", 9, false, 6},
        {"the last page forward to the end of the text", 9, true, 11},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Each row builds the text afresh, because the move before it left the cursor elsewhere.
        Make(text, 0);
        FormatTo(r.dwStart);
        g_eng.doc.hSavedInsertMark = EngMarkSave();
        // Unit 0 is the page, as in the select-by dialog's rows; the tests below use 2 for the
        // chapter and 3 for the volume.
        VwMoveToUnitEdge(0, r.bEnd);
        EXPECT_EQ(Cursor(), r.dwExpected);
        EXPECT_EQ(EngMarkCompare(g_eng.doc.hSavedInsertMark), 2) << "the refresh takes the insertion marker along";
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        // The field is set to no mark once the mark is freed, so nothing can use the old handle
        // when the next text is made.
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
    }
}

TEST_F(UnitEdges, AChapterEndsAtTheNumberCodesAroundIt)
{
    const BYTES chapter3 = NumberSet(4, 3);
    const DWORD L = DWORD(chapter3.size());
    // "ab" [chapter 3] "c" soft-space "d" [chapter 4] "ef"
    const std::initializer_list<BYTES> text = {Ch("ab"), chapter3, Ch("c"), B(0x80), Ch("d"), NumberSet(4, 4), Ch("ef")};
    // With codes L bytes long, the chapter 3 code starts at 2, "c" is at 2 + L, the soft space at
    // 3 + L, "d" at 4 + L, the chapter 4 code at 5 + L and "ef" at 5 + 2L, so the text ends at 7 +
    // 2L. The third row starts right at the first code and must not move at all.
    struct ROW {
        const char* pszName;
        DWORD dwStart;
        bool bEnd;
        DWORD dwExpected;
    } rows[] = {
        {"inside chapter 3 forward to just before the next number code", 4 + L, true, 5 + L},
        {"before any number code back to the top", 2, false, 0},
        {"before any number code forward to the first number code", 2, true, 2},
        {"the last chapter forward to the end of the text", 5 + 2 * L, true, 7 + 2 * L},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        // Every row formats from the top again, so the counters must not still hold the chapter
        // reached by the row before.
        EngNumStateReset();
        Make(text, 0);
        FormatTo(r.dwStart);
        g_eng.doc.hSavedInsertMark = EngMarkSave();
        VwMoveToUnitEdge(2, r.bEnd);
        EXPECT_EQ(Cursor(), r.dwExpected);
        EXPECT_EQ(EngMarkCompare(g_eng.doc.hSavedInsertMark), 2) << "the refresh takes the insertion marker along";
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
    }
}

TEST_F(UnitEdges, AVolumeRunsOverTheChapterCodesInside)
{
    const BYTES volume2 = NumberSet(5, 2);
    const BYTES chapter3 = NumberSet(4, 3);
    const DWORD V2 = DWORD(volume2.size());
    const DWORD C = DWORD(chapter3.size());
    // [volume 2] "a" [chapter 3] "b" [volume 3] "c"
    const std::initializer_list<BYTES> text = {volume2, Ch("a"), chapter3, Ch("b"), NumberSet(5, 3), Ch("c")};
    const DWORD dwInside = V2 + 1 + C;   // just after the chapter code
    // Only "b", one byte, lies between the start and the volume 3 code, so the forward edge is
    // dwInside + 1.
    struct ROW {
        const char* pszName;
        bool bEnd;
        DWORD dwExpected;
    } rows[] = {
        {"forward to just before the next volume's number code", true, dwInside + 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pszName);
        EngNumStateReset();
        Make(text, 0);
        FormatTo(dwInside);
        g_eng.doc.hSavedInsertMark = EngMarkSave();
        VwMoveToUnitEdge(3, r.bEnd);
        EXPECT_EQ(Cursor(), r.dwExpected);
        EXPECT_EQ(EngMarkCompare(g_eng.doc.hSavedInsertMark), 2) << "the refresh takes the insertion marker along";
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSavedInsertMark = kEngMarkNone;
    }
}

}  // namespace
