// prtrcmddlg_test.cpp: the printer command dialog driven headless: the commands its OK sends for
// a command string, a file and the pause; an edited code shown with its escape characters written
// "<27>" and sent back as shown; the launcher of PrinterCommandDlg running it.
#include "dialogs/25/prtrcmddlg.h"

#include "engine/doctest.h"
#include "support/dlgsupport.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/tokenparam.h"
#include "platform/win/winuser.h"
#include "print/printcmds.h"
#include "print/printdlgcmds.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The commands the dialog sent: "PrinterCommand flag text" or "PrinterPause".
std::vector<std::string> g_prtrSent;

// Stands in for the real handler and flattens the token into one comparable string. Parameter 0 is
// the flag and parameter 1 the text, so flag 1 with "<27>E" is recorded as "PrinterCommand 1
// <27>E".
int PrtrRecordCommand(CQMToken* pToken)
{
    std::string s;
    (void)CmdTextParam(*pToken, 1, &s);
    g_prtrSent.push_back("PrinterCommand " + std::to_string(pToken->ParamValue(0)) + " " + s);
    return 0;
}

int PrtrRecordPause(CQMToken* /*pToken*/)
{
    g_prtrSent.emplace_back("PrinterPause");
    return 0;
}

// What the printer-command query answers for the code being edited.
LONG g_lPrtrKind = 1;
// Holds the raw bytes, a real escape character rather than "<27>". It is passed on through
// c_str(), so a zero byte would end the code early.
std::string g_strPrtrData;
// The answer is two cells, the kind first and the code second. When no cells can be had, the null
// goes back to the caller unfilled.
TOKENPARAM* PrtrQuery(WORD /*wNumber*/, TOKENPARAM* /*pArgs*/, int /*nArgs*/, int* pnCount)
{
    TOKENPARAM* p = EngParamCells(2, pnCount);
    if (p != nullptr) {
        (void)p[0].SetEnum(g_lPrtrKind, 0);
        (void)p[1].SetAnsiString(g_strPrtrData.c_str(), 0);
    }
    return p;
}

// The two recorders are members, so they are in place before SetUp runs and stay until after
// TearDown. What a dialog sends lands in g_prtrSent.
class PrinterCommandDialog : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(DlgTestUseProgramTemplates());
        ASSERT_NE(Create(), nullptr);
        // The list is global and outlives each test. Clearing it last also drops whatever creating
        // the document may have recorded.
        g_prtrSent.clear();
    }
    void TearDown() override
    {
        DocTest::TearDown();
        WresReset();
    }

    CTokTestHandler m_command{kCmdPrinterCommand, PrtrRecordCommand};
    CTokTestHandler m_pause{kCmdPrinterPause, PrtrRecordPause};
};

void PrtrCheck(HWND hDlg, int nId)
{
    CheckDlgButton(hDlg, nId, BST_CHECKED);
}

TEST_F(PrinterCommandDialog, OkSendsTheChosenCommandAndThePause)
{
    using Step = DlgTestScript::Step;
    // Each row is one run of the dialog: the step fills it in and closes it, and sent lists the
    // expected commands in order, the pause after the command.
    const struct {
        const char* name;
        Step step;
        std::vector<std::string> sent;
    } rows[] = {
        {"a command string, as typed",
         [](HWND h) {
             DlgTestScript::SetText(h, kPrtrIdText, "<27>E");
             DlgTestScript::Press(h, IDOK);
         },
         {"PrinterCommand 1 <27>E"}},
        {"a file",
         [](HWND h) {
             // A sent WM_COMMAND tells the dialog of the choice but does not move the check marks
             // as a real click would. CheckDlgButton changes one button only, so the other radio
             // is unchecked by hand.
             SendMessageA(h, WM_COMMAND, kPrtrIdFileRadio, 0);
             PrtrCheck(h, kPrtrIdFileRadio);
             CheckDlgButton(h, kPrtrIdTextRadio, BST_UNCHECKED);
             DlgTestScript::SetText(h, kPrtrIdFile, "/tmp/setup.prn");
             DlgTestScript::Press(h, IDOK);
         },
         {"PrinterCommand 0 /tmp/setup.prn"}},
        {"an empty command with a pause inserts only the pause",
         [](HWND h) {
             // The text edit is left empty here, which is why no PrinterCommand is expected before
             // the pause.
             PrtrCheck(h, kPrtrIdPause);
             DlgTestScript::Press(h, IDOK);
         },
         {"PrinterPause"}},
        {"a command and a pause",
         [](HWND h) {
             DlgTestScript::SetText(h, kPrtrIdText, "RESET");
             PrtrCheck(h, kPrtrIdPause);
             DlgTestScript::Press(h, IDOK);
         },
         {"PrinterCommand 1 RESET", "PrinterPause"}},
        {"cancelled",
         [](HWND h) {
             DlgTestScript::SetText(h, kPrtrIdText, "RESET");
             DlgTestScript::Press(h, IDCANCEL);
         },
         {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_prtrSent.clear();
        DlgTestScript script;
        // The step has to be set before DoModal, which does not return until the dialog closes.
        // The button press ending the step closes it.
        script.Set({r.step});
        CPrtrCommandDlg dlg(FALSE, CWnd::FromHandle(script.Owner()));
        (void)dlg.DoModal();
        // Without this check the cancelled row would also pass if the dialog never opened, since
        // its expected list is empty.
        EXPECT_EQ(script.StepsRun(), 1u);
        EXPECT_EQ(g_prtrSent, r.sent);
    }
}

TEST_F(PrinterCommandDialog, TheRadiosEnableTheirEdit)
{
    DlgTestScript script;
    // Each flag starts as the opposite of what is expected below, so a step that never ran fails
    // the test.
    bool bCommandFirst = false, bFileFirst = true, bCommandAfter = true, bFileAfter = false;
    script.Set({[&](HWND h) {
        bCommandFirst = IsWindowEnabled(GetDlgItem(h, kPrtrIdText)) != FALSE;
        bFileFirst = IsWindowEnabled(GetDlgItem(h, kPrtrIdFile)) != FALSE;
        // No check mark is set this time: the message alone has to switch the two edits.
        SendMessageA(h, WM_COMMAND, kPrtrIdFileRadio, 0);
        bCommandAfter = IsWindowEnabled(GetDlgItem(h, kPrtrIdText)) != FALSE;
        bFileAfter = IsWindowEnabled(GetDlgItem(h, kPrtrIdFile)) != FALSE;
        DlgTestScript::Press(h, IDCANCEL);
    }});
    CPrtrCommandDlg dlg(FALSE, CWnd::FromHandle(script.Owner()));
    (void)dlg.DoModal();
    EXPECT_TRUE(bCommandFirst);
    EXPECT_FALSE(bFileFirst);
    EXPECT_FALSE(bCommandAfter);
    EXPECT_TRUE(bFileAfter);
}

TEST_F(PrinterCommandDialog, ItsSectionHeadingIsASeparatorLabel)
{
    DlgTestScript script;
    script.Set({[](HWND h) {
        DlgTestExpectSeparatorHeadings(h, {kPrtrIdHeading});
        DlgTestScript::Press(h, IDCANCEL);
    }});
    CPrtrCommandDlg dlg(FALSE, CWnd::FromHandle(script.Owner()));
    (void)dlg.DoModal();
    // The heading is checked inside the step, so this proves that the check took place.
    EXPECT_EQ(script.StepsRun(), 1u);
}

TEST_F(PrinterCommandDialog, AnEditedCommandShowsItsEscapesAndIsSentBackAsShown)
{
    // The handler answers the query for this test only and goes away with the scope.
    CTokTestHandler query(0x4029, ENVENTRY{PrtrQuery, 0, 0});
    g_lPrtrKind = 1;
    // The literal is split because a hex escape takes in every hex digit after it: "\x1bE" would
    // be read as the single value 0x1BE. The second escape needs no split, as "(" is not a hex
    // digit.
    g_strPrtrData = "\x1b" "E\x1b(s1P";
    std::string strShown;
    DlgTestScript script;
    script.Set({[&](HWND h) {
        char sz[256] = {};
        // The text is read before OK is pressed, while the edit still exists.
        GetDlgItemTextA(h, kPrtrIdText, sz, sizeof sz);
        strShown = sz;
        DlgTestScript::Press(h, IDOK);
    }});
    CPrtrCommandDlg dlg(TRUE, CWnd::FromHandle(script.Owner()));
    (void)dlg.DoModal();
    EXPECT_EQ(strShown, "<27>E<27>(s1P");
    // The command carries the four characters "<27>", not the byte 0x1b that the query supplied.
    EXPECT_EQ(g_prtrSent, std::vector<std::string>{"PrinterCommand 1 <27>E<27>(s1P"});
    EXPECT_EQ(PrtrEscapesShown("a\x1b" "b"), "a<27>b");
}

TEST_F(PrinterCommandDialog, TheLauncherRunsTheDialog)
{
    DlgTestScript script;
    script.Set({[](HWND h) {
        DlgTestScript::SetText(h, kPrtrIdText, "X");
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(PrnRunPrinterCommandDialog(nullptr, 0, kCmdPrinterCommandDlg, 0), 1);
    EXPECT_EQ(script.Captions(), std::vector<std::string>{"Printer Command"});
    EXPECT_EQ(g_prtrSent, std::vector<std::string>{"PrinterCommand 1 X"});

    // Through the dispatcher, the command's row names the launcher.
    g_prtrSent.clear();
    // The first step has been used up, so the script gets a new one. The different text, "Y",
    // tells this run from the direct call.
    script.Set({[](HWND h) {
        DlgTestScript::SetText(h, kPrtrIdText, "Y");
        DlgTestScript::Press(h, IDOK);
    }});
    SetActiveWindow(script.Owner());
    CQMToken tok(kCmdPrinterCommandDlg);
    // Send reports 0 for the handled command, although the launcher called directly returned 1.
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(g_prtrSent, std::vector<std::string>{"PrinterCommand 1 Y"});
}

}  // namespace
