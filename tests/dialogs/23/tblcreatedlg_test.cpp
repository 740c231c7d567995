// tblcreatedlg_test.cpp: the create-table dialog driven headless: the commands its OK and Cancel
// send for a table, a dragged table, a floating cell and drag mode; the starting sizes; the range
// validators refusing a value (message, clamped value, one OK ignored); the launcher through the
// dispatcher; the drag-to-create setting's handler.
#include "dialogs/23/tblcreatedlg.h"

#include "engine/doctest.h"
#include "support/dlgsupport.h"
#include "support/seamcalls.h"

#include "cmdnumbers.h"
#include "commands/settingsave.h"
#include "core/dispatch.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "format/fmtstate.h"
#include "graphics/dragseams.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The commands the dialog sent, each as its name and its integer parameters. A new table's
// defaults close with their own TableFormat before the dialog's closing one.
std::vector<std::string> g_tcdSent;

// Joins the name and the parameters with spaces, in the order of the parameters: a TableCreate
// with 5 and 12 becomes "TableCreate 5 12". A command without parameters is its name alone.
std::string TcdDescribe(const char* pszName, CQMToken* pToken)
{
    std::string s = pszName;
    for (DWORD i = 0; i < pToken->m_cParams; ++i)
        s += " " + std::to_string(pToken->ParamValue(i));
    return s;
}

// A handler receives only the token, so each command gets a function of its own that carries the
// command's name as text. It returns 0 and does nothing else, so no table is made and the list
// holds just what was sent, in order.
#define TCD_RECORDER(name)                                                                                          \
    int TcdRecord##name(CQMToken* pToken)                                                                           \
    {                                                                                                               \
        g_tcdSent.push_back(TcdDescribe(#name, pToken));                                                            \
        return 0;                                                                                                   \
    }
TCD_RECORDER(TableCreate)
TCD_RECORDER(TableTextBoxCreate)
TCD_RECORDER(FloatingCellCreate)
TCD_RECORDER(TableFormulaCBar)
TCD_RECORDER(TableFormat)
TCD_RECORDER(BeforeTables)
TCD_RECORDER(AfterTables)
#undef TCD_RECORDER

// The edit's text, as the dialog shows it.
std::string TcdText(HWND hDlg, int nId)
{
    char sz[64] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

class CreateTableDialog : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        ASSERT_TRUE(DlgTestUseProgramTemplates());
        ASSERT_NE(Create(), nullptr);
        // Cleared after the document is made, because the handlers below are members and are in
        // place before SetUp runs. Commands sent while the document was being created would
        // otherwise stay in the list.
        g_tcdSent.clear();
        g_appTableSettings.fDragToCreate = 0;
        g_gfxDragSeams = {};
        // Row -1 with no columns means that the insertion point is outside any table, from which
        // the dialog starts with 3 columns and 1 row.
        g_fmt.iCellRow = -1;
        g_fmt.cTableColumns = 0;
    }
    void TearDown() override
    {
        // The setting and the drag seams are globals, so they are put back for the tests that run
        // after this one.
        g_appTableSettings.fDragToCreate = 0;
        g_gfxDragSeams = {};
        DocTest::TearDown();
        WresReset();
    }

    // Runs the dialog with the script's steps.
    static void Run(DlgTestScript& script)
    {
        // Returns only when a step has closed the dialog. The result is not used, as the tests
        // judge the dialog by the commands it sent.
        CTableCreateNewDlg dlg(CWnd::FromHandle(script.Owner()));
        (void)dlg.DoModal();
    }

    CTokTestHandler m_create{kCmdTableCreate, TcdRecordTableCreate};
    CTokTestHandler m_box{kCmdTableTextBoxCreate, TcdRecordTableTextBoxCreate};
    CTokTestHandler m_cell{kCmdFloatingCellCreate, TcdRecordFloatingCellCreate};
    CTokTestHandler m_bar{kCmdTableFormulaCBar, TcdRecordTableFormulaCBar};
    CTokTestHandler m_format{kCmdTableFormat, TcdRecordTableFormat};
    CTokTestHandler m_before{kTcdCmdBeforeTables, TcdRecordBeforeTables};
    CTokTestHandler m_after{kTcdCmdAfterTables, TcdRecordAfterTables};
};

TEST_F(CreateTableDialog, OkAndCancelSendTheChosenCommands)
{
    using Step = DlgTestScript::Step;
    // The two drag flags are the state before the dialog opens; sent and fDragAfter are what it
    // must leave behind. Every run starts with BeforeTables, and AfterTables ends those in which
    // the user has no rectangle to drag.
    const struct {
        const char* name;
        BOOL fDragSetting;
        BOOL fTableDrag;
        Step step;
        std::vector<std::string> sent;
        DWORD fDragAfter;
    } rows[] = {
        {"a table of the typed size", FALSE, FALSE,
         [](HWND h) {
             DlgTestScript::SetText(h, kTcdIdColumns, "5");
             DlgTestScript::SetText(h, kTcdIdRows, "12");
             DlgTestScript::Press(h, IDOK);
         },
         {"BeforeTables", "TableCreate 5 12", "TableFormat", "TableFormat", "AfterTables"}, 0},
        {"the starting size", FALSE, FALSE, [](HWND h) { DlgTestScript::Press(h, IDOK); },
         {"BeforeTables", "TableCreate 3 1", "TableFormat", "TableFormat", "AfterTables"}, 0},
        {"the largest table", FALSE, FALSE,
         [](HWND h) {
             // The upper limits themselves, 64 columns and 32767 rows, are accepted without a
             // message.
             DlgTestScript::SetText(h, kTcdIdColumns, "64");
             DlgTestScript::SetText(h, kTcdIdRows, "32767");
             DlgTestScript::Press(h, IDOK);
         },
         {"BeforeTables", "TableCreate 64 32767", "TableFormat", "TableFormat", "AfterTables"}, 0},
        {"drag to create: the user drags out the table's box", FALSE, FALSE,
         [](HWND h) {
             CheckDlgButton(h, kTcdIdDragToCreate, BST_CHECKED);
             // CheckDlgButton only sets the mark, so the click is reported to the dialog by hand.
             SendMessageA(h, WM_COMMAND, MAKEWPARAM(kTcdIdDragToCreate, BN_CLICKED), 0);
             DlgTestScript::SetText(h, kTcdIdColumns, "4");
             DlgTestScript::SetText(h, kTcdIdRows, "2");
             // With the box checked, OK sends TableTextBoxCreate in place of TableCreate, with the
             // same order of columns before rows. No TableFormat or AfterTables follows in this
             // run.
             DlgTestScript::Press(h, IDOK);
         },
         {"BeforeTables", "TableTextBoxCreate 4 2"}, 1},
        {"the drag setting unchecked by the user", TRUE, FALSE,
         [](HWND h) {
             CheckDlgButton(h, kTcdIdDragToCreate, BST_UNCHECKED);
             SendMessageA(h, WM_COMMAND, MAKEWPARAM(kTcdIdDragToCreate, BN_CLICKED), 0);
             DlgTestScript::Press(h, IDOK);
         },
         {"BeforeTables", "TableCreate 3 1", "TableFormat", "TableFormat", "AfterTables"}, 0},
        {"a drag-to-create rectangle only gets its size", TRUE, TRUE,
         [](HWND h) {
             DlgTestScript::SetText(h, kTcdIdColumns, "6");
             DlgTestScript::SetText(h, kTcdIdRows, "7");
             // Here the rectangle exists already, so OK sends no create command at all. The size
             // goes through GfxSetDragTableSize, which is checked at the end of the loop.
             DlgTestScript::Press(h, IDOK);
         },
         {"BeforeTables"}, 1},
        {"a floating cell opens the formula bar", FALSE, FALSE,
         [](HWND h) {
             CheckRadioButton(h, kTcdIdTableRadio, kTcdIdCellRadio, kTcdIdCellRadio);
             SendMessageA(h, WM_COMMAND, MAKEWPARAM(kTcdIdCellRadio, BN_CLICKED), 0);
             DlgTestScript::Press(h, IDOK);
         },
         {"BeforeTables", "FloatingCellCreate", "TableFormulaCBar", "AfterTables"}, 0},
        {"cancel keeps a change of the drag box", FALSE, FALSE,
         [](HWND h) {
             CheckDlgButton(h, kTcdIdDragToCreate, BST_CHECKED);
             SendMessageA(h, WM_COMMAND, MAKEWPARAM(kTcdIdDragToCreate, BN_CLICKED), 0);
             // The changed box is stored although the dialog is cancelled: the setting goes from 0
             // to 1 and no table is made.
             DlgTestScript::Press(h, IDCANCEL);
         },
         {"BeforeTables", "AfterTables"}, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The list, the seam calls and the settings outlive a run, so each row sets them anew. The
        // two drag flags must be in place before the dialog opens.
        g_tcdSent.clear();
        EngSeamCallsClear();
        g_appTableSettings.fDragToCreate = r.fDragSetting;
        g_gfxDragSeams.fTableDrag = r.fTableDrag;
        DlgTestScript script;
        script.Set({r.step});
        Run(script);
        EXPECT_EQ(script.StepsRun(), 1u);
        EXPECT_EQ(g_tcdSent, r.sent);
        // TableDragToCreate ran with the box's state and kept it in the setting.
        EXPECT_EQ(g_appTableSettings.fDragToCreate, r.fDragAfter);
        // The value carries both sizes in one number: 7 rows and 6 columns give 7 * 1000 + 6 =
        // 7006. In the rows without a dragged rectangle -1 is expected, as no size is passed on.
        EXPECT_EQ(EngSeamLastValue("GfxSetDragTableSize"), r.fTableDrag ? 7006 : -1);
    }
}

TEST_F(CreateTableDialog, ItsSectionHeadingIsASeparatorLabel)
{
    DlgTestScript script;
    script.Set({[](HWND h) {
        DlgTestExpectSeparatorHeadings(h, {kTcdIdHeading});
        DlgTestScript::Press(h, IDCANCEL);
    }});
    Run(script);
    EXPECT_EQ(script.StepsRun(), 1u);
}

TEST_F(CreateTableDialog, StartingSizesComeFromTheCurrentTable)
{
    // Each size is judged by itself, and one out of range falls back to its default instead of
    // being clamped. With 65 columns the dialog shows 3 but keeps row 32767; with row 40000 it
    // shows 1 row but keeps the 1 column.
    const struct {
        int iRow;
        int cColumns;
        const char* rows;
        const char* columns;
    } rows[] = {
        {-1, 0, "1", "3"},        // outside any table
        {4, 5, "4", "5"},
        {0, 64, "1", "64"},
        {32767, 65, "32767", "3"},
        {40000, 1, "1", "1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.iRow);
        g_fmt.iCellRow = r.iRow;
        g_fmt.cTableColumns = r.cColumns;
        std::string strRows, strColumns;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            // The texts are read while the dialog is open, since its controls are gone once it has
            // closed.
            strRows = TcdText(h, kTcdIdRows);
            strColumns = TcdText(h, kTcdIdColumns);
            DlgTestScript::Press(h, IDCANCEL);
        }});
        Run(script);
        EXPECT_EQ(strRows, r.rows);
        EXPECT_EQ(strColumns, r.columns);
    }
}

TEST_F(CreateTableDialog, OutOfRangeValuesAreRefusedClampedAndTheOkIgnoredOnce)
{
    // Every row lies one step outside a limit. The value is moved to that limit, and the size that
    // was not typed keeps its starting value: 65 columns become 64, and the table created is 64 by
    // 1.
    const struct {
        int nId;
        const char* typed;
        const char* clamped;
        const char* message;
        const char* created;
    } rows[] = {
        {kTcdIdColumns, "0", "1", "The value of Columns must lie between 1 and 64.", "TableCreate 1 1"},
        {kTcdIdColumns, "65", "64", "The value of Columns must lie between 1 and 64.", "TableCreate 64 1"},
        {kTcdIdRows, "0", "1", "The value of Rows must lie between 1 and 32767.", "TableCreate 3 1"},
        {kTcdIdRows, "32768", "32767", "The value of Rows must lie between 1 and 32767.", "TableCreate 3 32767"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(std::to_string(r.nId) + " " + r.typed);
        g_tcdSent.clear();
        PlatMsgBoxReset();
        std::string strAfter;
        bool fOpenAfterFirstOk = false;
        HWND hDialog = nullptr;
        DlgTestScript script;
        // The first OK is used up by the refusal, so a second step is needed to press OK again on
        // the corrected value.
        script.Set({
            [&](HWND h) {
                hDialog = h;
                SetFocus(GetDlgItem(h, r.nId));
                DlgTestScript::SetText(h, r.nId, r.typed);
                DlgTestScript::Press(h, IDOK);
            },
            // The refused value was clamped and that OK made nothing.
            [&](HWND h) {
                // Only BeforeTables has been sent at this point. A table made by the first OK
                // would have added TableCreate, and a closed dialog AfterTables.
                fOpenAfterFirstOk = g_tcdSent == std::vector<std::string>{"BeforeTables"};
                strAfter = TcdText(h, r.nId);
                DlgTestScript::Press(h, IDOK);
            },
        });
        Run(script);
        EXPECT_EQ(script.StepsRun(), 2u);
        EXPECT_EQ(script.Overruns(), 0);
        const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(10);
        // Exactly one message: the second OK, pressed on the clamped value, must not raise
        // another.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].strText, r.message);
        // The dialog is gone by now; its handle, kept from the first step, is only compared.
        EXPECT_EQ(boxes[0].hWndOwner, hDialog);
        EXPECT_TRUE(fOpenAfterFirstOk);
        EXPECT_EQ(strAfter, r.clamped);
        EXPECT_EQ(g_tcdSent,
                  (std::vector<std::string>{"BeforeTables", r.created, "TableFormat", "TableFormat", "AfterTables"}));
    }
    // The fixture's TearDown above has no such call, so the records of the last row are dropped
    // here.
    PlatMsgBoxReset();
}

TEST_F(CreateTableDialog, AnUnknownDefaultStyleSettingIsForgotten)
{
    const struct {
        const char* setting;
        const char* kept;
    } rows[] = {
        {"", ""},
        {"<none>", "<none>"},        // the no-style name, in any case
        {"Fancy Grid", ""},          // names no known style
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.setting);
        const std::string strSetting = r.setting;
        size_t i = 0;
        // Copies the name character by character and leaves i at its end, where the terminator
        // goes. The loop checks no bound, so a name added to the rows must fit the setting
        // together with its terminator.
        for (; i < strSetting.size(); ++i)
            g_cmdSavedSettings.awTableStyle[i] = WCHAR16(strSetting[i]);
        g_cmdSavedSettings.awTableStyle[i] = 0;
        std::string strShown;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            strShown = TcdText(h, kTcdIdStyleName);
            DlgTestScript::Press(h, IDCANCEL);
        }});
        Run(script);
        std::string strAfter;
        for (i = 0; g_cmdSavedSettings.awTableStyle[i] != 0; ++i)
            strAfter.push_back(char(g_cmdSavedSettings.awTableStyle[i]));
        EXPECT_EQ(strAfter, r.kept);
        EXPECT_EQ(strShown, *r.kept != 0 ? r.kept : "<None>");
    }
    // Left empty, so that later tests start without a default style.
    g_cmdSavedSettings.awTableStyle[0] = 0;
}

TEST_F(CreateTableDialog, TheFloatingCellRadioDisablesTheTableControls)
{
    std::vector<bool> enabledAsCell, enabledAsTable;
    const int ids[] = {kTcdIdColumns, kTcdIdRows, kTcdIdDragToCreate, kTcdIdStyles, kTcdIdStyleName};
    DlgTestScript script;
    script.Set({[&](HWND h) {
        // Only the notification is sent and the radio marks are not touched, so the controls must
        // follow from the click itself. The second half goes back to the table to show that they
        // are enabled again.
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(kTcdIdCellRadio, BN_CLICKED), 0);
        for (int nId : ids)
            enabledAsCell.push_back(IsWindowEnabled(GetDlgItem(h, nId)) != FALSE);
        SendMessageA(h, WM_COMMAND, MAKEWPARAM(kTcdIdTableRadio, BN_CLICKED), 0);
        for (int nId : ids)
            enabledAsTable.push_back(IsWindowEnabled(GetDlgItem(h, nId)) != FALSE);
        DlgTestScript::Press(h, IDCANCEL);
    }});
    Run(script);
    // The 5 is the number of controls in ids and has to change with that list.
    EXPECT_EQ(enabledAsCell, std::vector<bool>(5, false));
    EXPECT_EQ(enabledAsTable, std::vector<bool>(5, true));
}

TEST_F(CreateTableDialog, TheMenuCommandRunsTheDialog)
{
    DlgTestScript script;
    script.Set({[](HWND h) {
        DlgTestScript::SetText(h, kTcdIdColumns, "2");
        DlgTestScript::SetText(h, kTcdIdRows, "3");
        DlgTestScript::Press(h, IDOK);
    }});
    // The command offers no way to pass an owner, so the script's window is made the active one
    // before the dialog is launched.
    SetActiveWindow(script.Owner());
    CQMToken tok(kCmdTableCreateNewDlg);
    // Send returns after the dialog has closed, so the captions and the commands can be checked
    // right away.
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(script.Captions(), std::vector<std::string>{"Create Table"});
    EXPECT_EQ(g_tcdSent, (std::vector<std::string>{"BeforeTables", "TableCreate 2 3", "TableFormat", "TableFormat", "AfterTables"}));
}

TEST(TableDragToCreateCommand, StoresTheSetting)
{
    // A value other than 0 is stored as 1, as the row with 5 shows. Without a parameter the
    // command returns -1 and leaves the setting alone.
    const struct {
        std::vector<LONG> params;
        int result;
        DWORD setting;
    } rows[] = {{{1}, 0, 1}, {{0}, 0, 0}, {{5}, 0, 1}, {{}, -1, 7}};
    for (const auto& r : rows) {
        // 7 is a value the command does not store in any row, so finding it afterwards proves that
        // the setting was not written.
        g_appTableSettings.fDragToCreate = 7;
        CQMToken tok(kCmdTableDragToCreate);
        if (!r.params.empty()) {
            ASSERT_NE(tok.SetParamCount(UINT(r.params.size())), 0);
        }
        for (size_t i = 0; i < r.params.size(); ++i)
            (void)tok.SetParamEnum(UINT(i), r.params[i]);
        // The handler is called directly and not through the dispatcher, so the result compared is
        // its own.
        EXPECT_EQ(TableDragToCreate(&tok), r.result);
        EXPECT_EQ(g_appTableSettings.fDragToCreate, r.setting);
    }
    g_appTableSettings.fDragToCreate = 0;
}

}  // namespace
