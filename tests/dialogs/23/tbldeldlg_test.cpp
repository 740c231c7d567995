// tbldeldlg_test.cpp: the table cut/copy, delete-range, delete-table and table-to-text dialogs
// run headless over a real table's codes: what each offers for the insertion point and the
// selection, and the table commands its OK sends; the launchers through the dispatcher and the
// pre-dispatch switch.
#include "dialogs/23/tblcutcopydlg.h"
#include "dialogs/23/tbldeldlg.h"
#include "dialogs/23/tblsplitdlg.h"

#include "tabledlgtest.h"
#include "tables/ui/formulabar.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/predispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "platform/win/cursor.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// The commands the dialogs sent, each as its name and its parameters (a text as itself).
std::vector<std::string> g_tdSent;

// Ties a command number to the spelling the expected lists use for it, so that a failed comparison
// shows names instead of numbers.
struct TDNAME {
    WORD wNumber;
    const char* pszName;
};
// Serves two readers: SetUp hooks each number listed here to TdRecord, and TdRecord looks the name
// up here. A test can expect a further command once it has a row in this table.
constexpr TDNAME kTdCommands[] = {
    {kCmdTableMove, "TableMove"},
    {kCmdTableCopy, "TableCopy"},
    {kCmdTableCellCopy, "TableCellCopy"},
    {kTdrCmdDeleteRows, "DeleteRows"},
    {kCmdTableDeleteColumn, "TableDeleteColumn"},
    {kCmdTableDeleteBlock, "TableDeleteBlock"},
    {kCmdTableDeleteCellFormula, "TableDeleteCellFormula"},
    {kCmdTableDeleteTable, "TableDeleteTable"},
    {kCmdTableFormat, "TableFormat"},
    {kCmdMergeFileType, "MergeFileType"},
    {kCmdTableSelectOn, "TableSelectOn"},
    {kCmdTableCopyFormula, "TableCopyFormula"},
    {kCmdTableInsertRow, "TableInsertRow"},
    {kCmdTableInsertColumn, "TableInsertColumn"},
};

// Handler the fixture puts behind the listed commands. It carries nothing out and appends one line
// to g_tdSent: the name, then the parameters in order, each after a space. TableDeleteTable with
// the value 2 and the text of a comma becomes TableDeleteTable 2 ",".
int TdRecord(CQMToken* p)
{
    // Stays a question mark when the number has no row in kTdCommands, so an unknown command still
    // leaves an entry that fails the comparison.
    std::string s = "?";
    for (const TDNAME& n : kTdCommands)
        if (n.wNumber == p->m_wNumber)
            s = n.pszName;
    for (DWORD i = 0; i < p->m_cParams; ++i) {
        // Text goes in quotes and values stand bare, so a text "2" and a value 2 give different
        // lines.
        if (p->ParamIsString(i)) {
            s += " \"";
            // A null text pointer yields an empty pair of quotes. Line feed and tab are spelled as
            // escapes to keep the entry on one readable line, and other characters are narrowed to
            // one byte, so expected texts should stay within plain ASCII.
            for (const auto* pw = static_cast<const WCHAR16*>(p->ParamPointer(i)); pw != nullptr && *pw != 0; ++pw)
                s += *pw == 0x0A ? std::string("\\n") : *pw == 0x09 ? std::string("\\t") : std::string(1, char(*pw));
            s += "\"";
        } else {
            s += " " + std::to_string(p->ParamValue(i));
        }
    }
    g_tdSent.push_back(s);
    // Zero is the result the dispatcher tests below take for a command that succeeded.
    return 0;
}

std::string TdText(HWND hDlg, int nId)
{
    // Zeroed first, so a control that does not exist reads as an empty string. Text beyond 63
    // characters is cut, which is ample for the counts and cell names read here.
    char sz[64] = {};
    GetDlgItemTextA(hDlg, nId, sz, sizeof sz);
    return sz;
}

bool TdEnabled(HWND hDlg, int nId)
{
    // A missing control gives a null window, for which IsWindowEnabled returns FALSE, so it reads
    // as not offered.
    return IsWindowEnabled(GetDlgItem(hDlg, nId)) != FALSE;
}

bool TdChecked(HWND hDlg, int nId)
{
    // The comparison with BST_CHECKED makes an indeterminate box count as unchecked.
    return IsDlgButtonChecked(hDlg, nId) == BST_CHECKED;
}

// Chooses a radio button as a click does.
void TdClick(HWND hDlg, int nId)
{
    // SendMessage returns after the dialog has handled the click notification, so the next line of
    // a step already sees the controls as the click left them. CheckDlgButton, by contrast, sets
    // the state without notifying the dialog.
    SendMessageA(GetDlgItem(hDlg, nId), BM_CLICK, 0, 0);
}

// Fixture that turns what a dialog does into a list of strings. A test builds a table, sets a
// script of steps, calls Run and then compares g_tdSent; the script has to be set before Run,
// because Run returns after the modal dialog has ended.
class TableDialogs : public TableDialogTest {
protected:
    void SetUp() override
    {
        // The base class is set up first, and the hooks are then added to the m_hooks list
        // inherited from it.
        TableDialogTest::SetUp();
        for (const TDNAME& n : kTdCommands)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(n.wNumber, CMDENTRY{TdRecord, 0, 0, nullptr, 0}));
        // The list is a global and outlives a test, so entries of the test before are dropped
        // here. Tests that open several dialogs clear it again between them.
        g_tdSent.clear();
    }
    // Constructs a dialog of type D, runs it modally and discards its result, since the tests
    // judge a dialog by the commands it sent and by what the steps observed.
    template <class D, class... A>
    static void Run(DlgTestScript& script, A... args)
    {
        // The script's window is added as the last constructor argument, after the dialog's own
        // ones: Run with FALSE on the cut and copy dialog passes FALSE and then the owner.
        D dlg(args..., CWnd::FromHandle(script.Owner()));
        (void)dlg.DoModal();
    }
};

using Step = DlgTestScript::Step;

// ---- Cut and copy ---------------------------------------------------------------------------------

TEST_F(TableDialogs, CutAndCopyOfSelectedCellsOfferTheBlockRowAndColumnOnly)
{
    // The cut flag picks the command, TableMove for a cut and TableCopy for a copy, and the choice
    // picks its parameter: 1 for the block, 2 for the row, 3 for the column.
    const struct {
        const char* name;
        BOOL fCut;
        int nChoice;
        const char* sent;
    } rows[] = {
        {"copy the block", FALSE, kTccIdSelection, "TableCopy 1"},
        {"copy the row", FALSE, kTccIdRow, "TableCopy 2"},
        {"cut the column", TRUE, kTccIdColumn, "TableMove 3"},
        {"cut the block", TRUE, kTccIdSelection, "TableMove 1"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(3, 3);
        SelectCells(0, 0, 1, 1);
        // Cleared after the table is built and the cells selected, so that the comparison covers
        // the dialog's commands alone.
        g_tdSent.clear();
        // Each flag starts at the value the checks reject, so a step that never ran fails the test
        // instead of passing unnoticed.
        bool fCellOffered = true, fCopiesOffered = true, fBlockFirst = false;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            // The state is read before the click below, which moves the check mark to another
            // button.
            fBlockFirst = TdChecked(h, kTccIdSelection);
            fCellOffered = TdEnabled(h, kTccIdCell);
            // Joined with or, so a single control left enabled is enough to fail the check.
            fCopiesOffered = TdEnabled(h, kTccIdOnce) || TdEnabled(h, kTccIdDown) || TdEnabled(h, kTccIdDownCount);
            TdClick(h, r.nChoice);
            DlgTestScript::Press(h, IDOK);
        }});
        Run<CTableCutCopyNewDlg>(script, r.fCut);
        EXPECT_TRUE(fBlockFirst);
        EXPECT_FALSE(fCellOffered) << "several cells are selected";
        EXPECT_FALSE(fCopiesOffered);
        EXPECT_EQ(g_tdSent, std::vector<std::string>{r.sent});
    }
}

TEST_F(TableDialogs, CopyingTheCurrentCellOnceDownOrRightWithItsCountChecked)
{
    // The first parameter of TableCellCopy names the kind of copy: 4 for once, 0 for down, 3 for
    // right. The two directions add the number of copies, while the single copy has no second
    // parameter.
    const struct {
        const char* name;
        WORD iRow, iColumn;
        Step step;
        std::vector<std::string> sent;
        size_t cSteps;
    } rows[] = {
        {"the cell once", 1, 0, [](HWND h) { DlgTestScript::Press(h, IDOK); }, {"TableCellCopy 4"}, 1},
        {"down twice", 0, 0,
         [](HWND h) {
             // From row 0 of three rows two more follow, so a count of 2 is the largest that fits.
             TdClick(h, kTccIdDown);
             DlgTestScript::SetText(h, kTccIdDownCount, "2");
             DlgTestScript::Press(h, IDOK);
         },
         {"TableCellCopy 0 2"}, 1},
        {"right once", 1, 1,
         [](HWND h) {
             // No count is entered here, so the expected 1 also shows what the count field starts
             // with.
             TdClick(h, kTccIdRight);
             DlgTestScript::Press(h, IDOK);
         },
         {"TableCellCopy 3 1"}, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Rows and columns count from 0: row 1, column 0 is the second cell of the first column.
        Table(3, 3, r.iRow, r.iColumn);
        g_tdSent.clear();
        DlgTestScript script;
        script.Set({r.step});
        Run<CTableCutCopyNewDlg>(script, FALSE);
        EXPECT_EQ(script.StepsRun(), r.cSteps);
        EXPECT_EQ(g_tdSent, r.sent);
    }
}

TEST_F(TableDialogs, ACopyCountBeyondTheTableIsRefusedAndTheLastRowCannotCopyDown)
{
    // In column 0 of three columns, two columns lie to the right, so the count for Right may run
    // from 1 to 2.
    Table(3, 3, 1, 0);
    std::string strClamped;
    DlgTestScript script;
    script.Set({
        [](HWND h) {
            TdClick(h, kTccIdRight);
            DlgTestScript::SetText(h, kTccIdRightCount, "5");
            DlgTestScript::Press(h, IDOK);
        },
        [&](HWND h) {
            // This step runs in the same dialog, which the refused OK left open. The 5 has been
            // replaced by the limit 2, and a plain OK now accepts it.
            strClamped = TdText(h, kTccIdRightCount);
            DlgTestScript::Press(h, IDOK);
        },
    });
    Run<CTableCutCopyNewDlg>(script, FALSE);
    EXPECT_EQ(script.StepsRun(), 2u);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(10);
    // A fatal check, because the next line reads the first record and must not do so on an empty
    // list.
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "The value of Right must lie between 1 and 2.");
    EXPECT_EQ(strClamped, "2");
    EXPECT_EQ(g_tdSent, std::vector<std::string>{"TableCellCopy 3 2"});

    // In the last row and the last column there is no room for a copy.
    Table(3, 3, 2, 2);
    // The values start opposite to what is expected, so the checks after the run also prove that
    // the step took place.
    bool fDown = true, fRight = true, fOnce = false;
    DlgTestScript last;
    last.Set({[&](HWND h) {
        fDown = TdEnabled(h, kTccIdDown);
        fRight = TdEnabled(h, kTccIdRight);
        fOnce = TdChecked(h, kTccIdOnce);
        DlgTestScript::Press(h, IDCANCEL);
    }});
    // The first half of the test left its TableCellCopy in the list, which would hide whether
    // Cancel sent something.
    g_tdSent.clear();
    Run<CTableCutCopyNewDlg>(last, FALSE);
    EXPECT_FALSE(fDown);
    EXPECT_FALSE(fRight);
    EXPECT_TRUE(fOnce);
    EXPECT_TRUE(g_tdSent.empty()) << "Cancel sends nothing";
}

TEST_F(TableDialogs, CutOverSelectedCellsReachesTheDialogThroughTheSwitch)
{
    Table(3, 3);
    // The selection runs from column 0 to column 2 of the first row, that is, over the whole row.
    SelectCells(0, 0, 0, 2);
    // The current document is swapped for the length of the call and put back before the remaining
    // checks. Do not place a fatal check between the two, as it would leave the test without
    // restoring the pointer for later tests.
    DOCSTATE* const hSaved = g_eng.hDocCurrent;
    g_eng.hDocCurrent = &g_eng.doc;
    DlgTestScript script;
    std::string strCaption;
    script.Set({[&](HWND h) {
        char sz[64] = {};
        GetWindowTextA(h, sz, sizeof sz);
        strCaption = sz;
        TdClick(h, kTccIdRow);
        DlgTestScript::Press(h, IDOK);
    }});
    // This is the general edit command, not a table command. With cells selected, the switch
    // answers it with the Move/Copy dialog and returns 0.
    CQMToken cut(kCmdEditCut);
    EXPECT_EQ(TokPreDispatchSwitch(&cut), 0);
    g_eng.hDocCurrent = hSaved;
    EXPECT_EQ(strCaption, "Move/Copy");
    EXPECT_EQ(g_tdSent, std::vector<std::string>{"TableMove 2"});
}

// ---- Delete range ---------------------------------------------------------------------------------

TEST_F(TableDialogs, TheDeleteRangeLimitsRunFromTheCurrentRowButNeverTakeTheWholeTable)
{
    // The limit is what remains from the current position, but at most one less than the total. In
    // a 5x3 table at row 2, column 1 it is 5 - 2 = 3 rows and 3 - 1 = 2 columns; at row 0 the 5
    // remaining rows are held to 4. A table of one row allows 0 rows.
    const struct {
        int cRows, cColumns, iRow, iColumn;
        int nRowsMax, nColumnsMax;
    } rows[] = {
        {5, 3, 0, 0, 4, 2}, {5, 3, 2, 1, 3, 2}, {5, 3, 4, 2, 1, 1}, {1, 1, 0, 0, 0, 0}, {1, 4, 0, 3, 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cRows << "x" << r.cColumns << " at " << r.iRow << "," << r.iColumn);
        const TDRLIMITS l = DlgDeleteRangeLimits(r.cRows, r.cColumns, r.iRow, r.iColumn);
        EXPECT_EQ(l.nRowsMax, r.nRowsMax);
        EXPECT_EQ(l.nColumnsMax, r.nColumnsMax);
    }
}

TEST_F(TableDialogs, DeleteRangeSendsTheChosenDeletionThenTheFormat)
{
    // In these cases the deletion comes first and TableFormat follows it; comparing the whole list
    // checks that order as well as the commands.
    const struct {
        const char* name;
        WORD iRow, iColumn;
        Step step;
        std::vector<std::string> sent;
    } rows[] = {
        {"one row by default", 0, 0, [](HWND h) { DlgTestScript::Press(h, IDOK); }, {"DeleteRows 1", "TableFormat"}},
        {"three rows from row 2", 2, 0,
         [](HWND h) {
             // Row 2 counts from 0, so rows 2, 3 and 4 remain in the table of five, and 3 is
             // exactly the limit.
             DlgTestScript::SetText(h, kTdrIdRows, "3");
             DlgTestScript::Press(h, IDOK);
         },
         {"DeleteRows 3", "TableFormat"}},
        {"two columns", 0, 1,
         [](HWND h) {
             // Rows are the default, as the first case shows, so columns have to be chosen before
             // their count takes effect.
             TdClick(h, kTdrIdColumnsRadio);
             DlgTestScript::SetText(h, kTdrIdColumns, "2");
             DlgTestScript::Press(h, IDOK);
         },
         {"TableDeleteColumn 2", "TableFormat"}},
        {"the contents", 1, 1,
         [](HWND h) {
             TdClick(h, kTdrIdContents);
             DlgTestScript::Press(h, IDOK);
         },
         {"TableDeleteBlock", "TableFormat"}},
        {"the formulas", 1, 1,
         [](HWND h) {
             TdClick(h, kTdrIdFormulas);
             DlgTestScript::Press(h, IDOK);
         },
         {"TableDeleteCellFormula", "TableFormat"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(5, 3, r.iRow, r.iColumn);
        g_tdSent.clear();
        std::string strRows, strColumns;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            // The sizes are read before the case's own step, since that step ends by pressing OK.
            strRows = TdText(h, kTdrIdRowCount);
            strColumns = TdText(h, kTdrIdColumnCount);
            r.step(h);
        }});
        Run<CTableDelRangeNewDlg>(script);
        EXPECT_EQ(strRows, "5");
        EXPECT_EQ(strColumns, "3");
        EXPECT_EQ(g_tdSent, r.sent);
    }
}

TEST_F(TableDialogs, DeleteRangeRefusesMoreRowsThanFollowTheCurrentOne)
{
    // At row 2 of five only three rows remain, so 4 is the smallest count that must be refused.
    Table(5, 3, 2, 0);
    DlgTestScript script;
    script.Set({
        [](HWND h) {
            DlgTestScript::SetText(h, kTdrIdRows, "4");
            DlgTestScript::Press(h, IDOK);
        },
        [](HWND h) { DlgTestScript::Press(h, IDCANCEL); },
    });
    Run<CTableDelRangeNewDlg>(script);
    // The second step ran, which shows that the refusal kept the dialog open; its Cancel then ends
    // the modal loop.
    EXPECT_EQ(script.StepsRun(), 2u);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(10);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "The value of Rows must lie between 1 and 3.");
    EXPECT_TRUE(g_tdSent.empty());
}

TEST_F(TableDialogs, ASelectionGivesTheDeleteRangeItsCountsAndChoices)
{
    // The anchor and the current cell are opposite corners, counted from 0, in a table of 4x3.
    // From (1,0) to (2,2) covers both rows in full, leaving the rows radio; from (0,1) to (3,2)
    // covers two full columns. The whole table leaves neither radio, and a block inside offers
    // both but starts on the contents.
    const struct {
        const char* name;
        int iAnchorRow, iAnchorColumn;
        WORD iRow, iColumn;
        bool fColumns, fRows;   // the radios offered
        // The button expected to be checked when the dialog opens. The step presses OK without
        // choosing, so the commands sent follow from this default.
        int nChecked;
        std::vector<std::string> sent;
    } rows[] = {
        {"two whole rows", 1, 0, 2, 2, false, true, kTdrIdRowsRadio, {"DeleteRows 2", "TableFormat"}},
        {"two whole columns", 0, 1, 3, 2, true, false, kTdrIdColumnsRadio, {"TableDeleteColumn 2", "TableFormat"}},
        {"the whole table", 0, 0, 3, 2, false, false, kTdrIdContents, {"TableDeleteBlock", "TableFormat"}},
        {"a block inside", 1, 0, 2, 1, true, true, kTdrIdContents, {"TableDeleteBlock", "TableFormat"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(4, 3);
        SelectCells(r.iAnchorRow, r.iAnchorColumn, r.iRow, r.iColumn);
        g_tdSent.clear();
        bool fColumns = false, fRows = false, fChecked = false, fCountsShown = true;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            fColumns = TdEnabled(h, kTdrIdColumnsRadio);
            fRows = TdEnabled(h, kTdrIdRowsRadio);
            fChecked = TdChecked(h, r.nChecked);
            // Either count field still showing fails the check.
            fCountsShown = IsWindowVisible(GetDlgItem(h, kTdrIdRows)) || IsWindowVisible(GetDlgItem(h, kTdrIdColumns));
            DlgTestScript::Press(h, IDOK);
        }});
        Run<CTableDelRangeNewDlg>(script);
        EXPECT_EQ(fColumns, r.fColumns);
        EXPECT_EQ(fRows, r.fRows);
        EXPECT_TRUE(fChecked);
        EXPECT_FALSE(fCountsShown) << "the counts come from the selection";
        EXPECT_EQ(g_tdSent, r.sent);
    }
}

// ---- Delete table and table to text ---------------------------------------------------------------

TEST_F(TableDialogs, DeleteTableSendsTheChoiceOrRunsTheConversion)
{
    // A case has one step for each dialog it meets. The conversions have two: the first chooses
    // Convert in the delete dialog, the second runs in the table-to-text dialog that this opens.
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> sent;
    } rows[] = {
        {"the table with its contents", {[](HWND h) { DlgTestScript::Press(h, IDOK); }},
         {"TableDeleteTable 0", "TableFormat"}},
        {"the structure only",
         {[](HWND h) {
             TdClick(h, kTdtIdStructure);
             DlgTestScript::Press(h, IDOK);
         }},
         {"TableDeleteTable 1", "TableFormat"}},
        {"the formulas only: the whole table is selected first",
         {[](HWND h) {
             // The formula deletion is preceded by a selection command here, and unlike the two
             // table deletions it is not followed by TableFormat.
             TdClick(h, kTdtIdFormulas);
             DlgTestScript::Press(h, IDOK);
         }},
         {"TableSelectOn 5", "TableDeleteCellFormula"}},
        {"converted to comma-separated text",
         {[](HWND h) {
              // The second step of this case presses OK untouched, so the comma in the expected
              // command is the conversion's default delimiter.
              TdClick(h, kTdtIdConvert);
              DlgTestScript::Press(h, IDOK);
          },
          [](HWND h) { DlgTestScript::Press(h, IDOK); }},
         {"TableDeleteTable 2 \",\""}},
        {"converted with line ends",
         {[](HWND h) {
              TdClick(h, kTdtIdConvert);
              DlgTestScript::Press(h, IDOK);
          },
          [](HWND h) {
              TdClick(h, kTttIdLineEnd);
              DlgTestScript::Press(h, IDOK);
          }},
         {"TableDeleteTable 2 \"\\n\""}},
        {"converted with a semicolon of the user's",
         {[](HWND h) {
              TdClick(h, kTdtIdConvert);
              DlgTestScript::Press(h, IDOK);
          },
          [](HWND h) {
              // The user's choice is made first and its character is then typed; an empty field
              // would be refused, as a later test shows.
              TdClick(h, kTttIdUser);
              DlgTestScript::SetText(h, kTttIdUserChar, ";");
              DlgTestScript::Press(h, IDOK);
          }},
         {"TableDeleteTable 2 \";\""}},
        {"converted to a merge data file with field names",
         {[](HWND h) {
              TdClick(h, kTdtIdConvert);
              DlgTestScript::Press(h, IDOK);
          },
          [](HWND h) {
              // The click comes first because the field names box is disabled until the merge
              // choice is made. This conversion passes no delimiter and sends a second command for
              // the file type.
              TdClick(h, kTttIdMerge);
              CheckDlgButton(h, kTttIdFieldNames, BST_CHECKED);
              DlgTestScript::Press(h, IDOK);
          }},
         {"TableDeleteTable 4", "MergeFileType 4"}},
        {"cancelled", {[](HWND h) { DlgTestScript::Press(h, IDCANCEL); }}, {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 2);
        g_tdSent.clear();
        DlgTestScript script;
        script.Set(r.steps);
        Run<CTableDelTableNewDlg>(script);
        // Fewer steps than scripted would mean that an expected dialog did not open; the overrun
        // check below covers a dialog the script has no step for.
        EXPECT_EQ(script.StepsRun(), r.steps.size());
        EXPECT_EQ(script.Overruns(), 0);
        EXPECT_EQ(g_tdSent, r.sent);
    }
}

TEST_F(TableDialogs, AtTheTablesCodeTheDialogTakesTheTableAfterIt)
{
    // The Delete key at a table's definition code: the insertion point just before the table.
    for (const int nButton : {IDOK, IDCANCEL}) {
        // Names the button in a failure message, since both passes run the same code up to the
        // checks.
        SCOPED_TRACE(nButton);
        Table(2, 2);
        (void)EngGotoTop();
        // The table state is cleared before formatting forward from the top, so that no state left
        // by building the table makes the position count as inside it.
        g_eng.doc.bTableState = 0;
        FmtTableStateReset();
        FormatTo(3);
        // The case rests on starting outside the table, so the test stops here if that does not
        // hold.
        ASSERT_FALSE(TblInTable());
        // Kept for the Cancel pass, which must bring the insertion point back to this very offset.
        const DWORD dwBefore = EngTextCursorOffset();
        g_tdSent.clear();
        DlgTestScript script;
        script.Set({[nButton](HWND h) { DlgTestScript::Press(h, nButton); }});
        Run<CTableDelTableNewDlg>(script);
        EXPECT_EQ(script.StepsRun(), 1u) << "the dialog did not close itself";
        if (nButton == IDOK) {
            EXPECT_EQ(g_tdSent, (std::vector<std::string>{"TableDeleteTable 0", "TableFormat"}));
            // TdRecord only noted the deletion and removed nothing, so the table is still there
            // and the insertion point can be found inside it.
            EXPECT_TRUE(TblInTable()) << "the table was entered for its deletion";
        } else {
            EXPECT_TRUE(g_tdSent.empty());
            EXPECT_EQ(EngTextCursorOffset(), dwBefore) << "Cancel goes back";
        }
    }
}

TEST_F(TableDialogs, AnEmptyUserDelimiterBeepsAndKeepsTheConversionOpen)
{
    Table(2, 2);
    // Beeps accumulate, so the test compares the growth of the list instead of its absolute
    // length.
    const size_t cBeeps = PlatBeeps().size();
    bool fMergeBoxOffered = true;
    DlgTestScript script;
    script.Set({
        [&](HWND h) {
            // Read before the click, while the dialog still shows the state it opened with.
            fMergeBoxOffered = TdEnabled(h, kTttIdFieldNames);
            TdClick(h, kTttIdUser);
            DlgTestScript::Press(h, IDOK);
        },
        [](HWND h) { DlgTestScript::Press(h, IDCANCEL); },
    });
    Run<CTableToTextNewDlg>(script);
    EXPECT_EQ(script.StepsRun(), 2u);
    EXPECT_FALSE(fMergeBoxOffered) << "field names belong to a merge data file";
    const std::vector<UINT> beeps = PlatBeeps();
    // Exactly one beep was added; the check is fatal because the next line reads the last entry.
    ASSERT_EQ(beeps.size(), cBeeps + 1);
    // The constant is a signed long, and the cast gives both sides of the comparison the same
    // unsigned type.
    EXPECT_EQ(beeps.back(), UINT(MB_ICONWARNING));
    EXPECT_TRUE(g_tdSent.empty());
}

TEST_F(TableDialogs, ConvertInATableTurnsItToTextAndOutsideRunsNothingYet)
{
    Table(2, 2);
    DlgTestScript script;
    script.Set({[](HWND h) {
        TdClick(h, kTttIdTab);
        DlgTestScript::Press(h, IDOK);
    }});
    // Sent as a command instead of opening the dialog class directly, so the launcher's choice by
    // table state is tested too.
    CQMToken tok(kCmdTableConvertDlg);
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_EQ(g_tdSent, std::vector<std::string>{"TableDeleteTable 2 \"\\t\""});
    // Outside a table the text-to-table dialog would run: the command says it did not.
    g_tdSent.clear();
    // Clearing the state is enough to make the position count as outside a table; the text itself
    // stays as it was.
    g_eng.doc.bTableState = 0;
    DlgTestScript none;
    // An empty script has no step to give, so a dialog that opened would show up as an overrun.
    none.Set({});
    CQMToken outside(kCmdTableConvertDlg);
    EXPECT_NE(outside.Send(), 0);
    EXPECT_EQ(none.Overruns(), 0) << "no dialog opened";
    EXPECT_TRUE(g_tdSent.empty());
}

TEST_F(TableDialogs, TheDeleteTableCommandRunsItsDialogThroughTheDispatcher)
{
    Table(2, 2);
    DlgTestScript script;
    script.Set({[](HWND h) {
        TdClick(h, kTdtIdStructure);
        DlgTestScript::Press(h, IDOK);
    }});
    // This command opens the dialog, while the similarly named kCmdTableDeleteTable is what the
    // dialog sends. The second is hooked for recording and the first is not, so the launcher
    // itself runs.
    CQMToken tok(kCmdTableDeleteTableDlg);
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_EQ(g_tdSent, (std::vector<std::string>{"TableDeleteTable 1", "TableFormat"}));
}

// ---- Insert ---------------------------------------------------------------------------------------

TEST_F(TableDialogs, TheInsertLimitsShareTheTablesRoomAmongTheSelectedRowsAndColumns)
{
    // The room left is 32767 rows or 64 columns less the table's own, divided by the selected
    // number and rounded down. Without a selection, 10 rows and 3 columns leave 32757 and 61; with
    // two rows selected, 32757 / 2 gives 16378. A full table gives 0.
    const struct {
        bool fSelection;
        int cSelRows, cSelColumns, cRows, cColumns;
        int nRowsMax, nColumnsMax;
    } rows[] = {
        {false, 1, 1, 10, 3, 32757, 61},
        {true, 3, 1, 10, 3, 10919, 61},   // (32767 - 10) / 3
        {true, 2, 2, 10, 64, 16378, 0},   // a table of 64 columns has room for none
        {false, 1, 1, 32767, 1, 0, 63},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.cRows << "x" << r.cColumns);
        const TINLIMITS l = DlgInsertLimits(r.fSelection, r.cSelRows, r.cSelColumns, r.cRows, r.cColumns);
        EXPECT_EQ(l.nRowsMax, r.nRowsMax);
        EXPECT_EQ(l.nColumnsMax, r.nColumnsMax);
    }
}

TEST_F(TableDialogs, InsertSendsRowsOrColumnsBeforeOrAfterTheCurrentOne)
{
    // The parameters are the count, then 0 for before or 1 for after; the column command adds a
    // third, 1 here for keeping the widths.
    const struct {
        const char* name;
        Step step;
        std::vector<std::string> sent;
    } rows[] = {
        {"one row before", [](HWND h) { DlgTestScript::Press(h, IDOK); }, {"TableInsertRow 1 0"}},
        {"three rows after",
         [](HWND h) {
             DlgTestScript::SetText(h, kTinIdRows, "3");
             TdClick(h, kTinIdAfter);
             DlgTestScript::Press(h, IDOK);
         },
         {"TableInsertRow 3 1"}},
        {"two columns keeping the widths",
         [](HWND h) {
             // Choosing columns comes first, as the widths box is not offered while rows are
             // chosen.
             TdClick(h, kTinIdColumnsRadio);
             DlgTestScript::SetText(h, kTinIdColumns, "2");
             CheckDlgButton(h, kTinIdKeepWidths, BST_CHECKED);
             DlgTestScript::Press(h, IDOK);
         },
         {"TableInsertColumn 2 0 1"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(4, 3, 1, 1);
        g_tdSent.clear();
        std::string strRows;
        bool fKeepOffered = true;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            strRows = TdText(h, kTinIdRowCount);
            // Read while the default, rows, is still chosen; the case's step may go on to choose
            // columns.
            fKeepOffered = TdEnabled(h, kTinIdKeepWidths);
            r.step(h);
        }});
        Run<CTableInsertNewDlg>(script);
        EXPECT_EQ(strRows, "4");
        EXPECT_FALSE(fKeepOffered) << "the widths box belongs to columns";
        EXPECT_EQ(g_tdSent, r.sent);
    }
    // Too many columns for the table: refused, the dialog stays open.
    Table(4, 3, 1, 1);
    g_tdSent.clear();
    // Message box records are dropped so that the single box expected below can come only from
    // this dialog.
    PlatMsgBoxReset();
    DlgTestScript script;
    script.Set({[](HWND h) {
                    TdClick(h, kTinIdColumnsRadio);
                    // Three columns of a possible 64 leave room for 61, so 62 is the first count
                    // refused.
                    DlgTestScript::SetText(h, kTinIdColumns, "62");
                    DlgTestScript::Press(h, IDOK);
                },
                [](HWND h) { DlgTestScript::Press(h, IDCANCEL); }});
    Run<CTableInsertNewDlg>(script);
    EXPECT_EQ(script.StepsRun(), 2u);
    const std::vector<MSGBOXRECORD> boxes = PlatMsgBoxRecords(10);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, "The value of Columns must lie between 1 and 61.");
    EXPECT_TRUE(g_tdSent.empty());
}

// ---- Copy formula ---------------------------------------------------------------------------------

TEST_F(TableDialogs, TheCopyFormulaRoomRunsToTheTablesEdgeInTheDirection)
{
    // The room is the number of cells between the current one and the edge. In the 5x3 table, up
    // from row 3 gives 3 and down gives 5 - 1 - 3 = 1; left from column 2 gives 2 and right gives
    // 0. A number that is no direction gives 0.
    const struct {
        UINT uDirection;
        int iRow, iColumn;
        int nRoom;
    } rows[] = {
        {kIdsTcfUp, 0, 0, 0},    {kIdsTcfUp, 3, 1, 3},   {kIdsTcfDown, 3, 1, 1},   {kIdsTcfDown, 4, 1, 0},
        {kIdsTcfLeft, 2, 2, 2},  {kIdsTcfRight, 2, 2, 0}, {kIdsTcfRight, 0, 0, 2}, {9999, 0, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.uDirection << " at " << r.iRow << "," << r.iColumn);
        EXPECT_EQ(DlgCopyFormulaRoom(r.uDirection, r.iRow, r.iColumn, 5, 3), r.nRoom);
    }
}

TEST_F(TableDialogs, CopyFormulaSendsTheTargetOrTheDirectionAndRefusesACellOutsideTheTable)
{
    const struct {
        const char* name;
        std::vector<Step> steps;
        std::vector<std::string> sent;
    } rows[] = {
        {"to a cell", {[](HWND h) {
             // Column C is the third and row 4 the fourth, which lies inside the 5x3 table. The
             // command then carries 4 and the cell name in place of a direction and a count.
             DlgTestScript::SetText(h, kTcfIdTarget, "C4");
             DlgTestScript::Press(h, IDOK);
         }},
         {"TableCopyFormula 4 \"C4\"", "TableFormat"}},
        {"down twice",
         {[](HWND h) {
             // No direction is chosen, so the 0 in the expected command, which stands for down, is
             // the default.
             TdClick(h, kTcfIdTimes);
             DlgTestScript::SetText(h, kTcfIdCount, "2");
             DlgTestScript::Press(h, IDOK);
         }},
         {"TableCopyFormula 0 2", "TableFormat"}},
        {"a column past the last is refused with a beep",
         {[](HWND h) {
              // A table of three columns ends at C, so D1 is refused although its row exists.
              DlgTestScript::SetText(h, kTcfIdTarget, "D1");
              DlgTestScript::Press(h, IDOK);
          },
          [](HWND h) { DlgTestScript::Press(h, IDCANCEL); }},
         {}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(5, 3, 1, 0);
        g_tdSent.clear();
        // Cleared so that a sending flag seen by the step was set by this dialog and not left by
        // an earlier case.
        g_tblFormulaBar.wState = 0;
        WORD wStateOpen = 0;
        std::string strSource;
        std::vector<Step> steps = r.steps;
        // The original first step is copied out and captured by value, because its place in the
        // list is about to be taken by the wrapper. Calling it through the list would make the
        // wrapper call itself without end.
        const Step first = steps[0];
        steps[0] = [&, first](HWND h) {
            // The flag can be observed only while the dialog is open, hence the read inside the
            // step and the second look after Run.
            wStateOpen = g_tblFormulaBar.wState;
            strSource = TdText(h, kTcfIdSource);
            first(h);
        };
        const size_t cBeeps = PlatBeeps().size();
        DlgTestScript script;
        script.Set(steps);
        Run<CTableCopyFormulaNewDlg>(script);
        EXPECT_EQ(script.StepsRun(), r.steps.size());
        // Row 1, column 0, counted from 0, is the cell written A2.
        EXPECT_EQ(strSource, "A2");
        EXPECT_NE(wStateOpen & kFbSending, 0) << "the bar knows a dialog sends";
        EXPECT_EQ(g_tblFormulaBar.wState & kFbSending, 0) << "and is told it ended";
        EXPECT_EQ(g_tdSent, r.sent);
        // An empty expected list marks the refused case, which must add one beep; the accepted
        // ones must add none.
        EXPECT_EQ(PlatBeeps().size(), cBeeps + (r.sent.empty() ? 1 : 0));
    }
}

// ---- Section headings -----------------------------------------------------------------------------

TEST_F(TableDialogs, TheSectionHeadingsAreDrawnAsSeparatorLabels)
{
    const struct {
        const char* name;
        std::vector<int> ids;
        // The dialog type is a template argument and cannot be stored as data, so each case holds
        // a small function that calls Run with its type. The lambdas capture nothing and therefore
        // convert to plain function pointers.
        void (*run)(DlgTestScript&);
    } rows[] = {
        {"move or copy", {kTccIdHeading}, [](DlgTestScript& s) { Run<CTableCutCopyNewDlg>(s, FALSE); }},
        {"insert", {kTinIdHeading, kTinIdPlaceHeading, kTinIdSizeHeading},
         [](DlgTestScript& s) { Run<CTableInsertNewDlg>(s); }},
        {"delete", {kTdrIdHeading, kTdrIdSizeHeading}, [](DlgTestScript& s) { Run<CTableDelRangeNewDlg>(s); }},
        {"delete table", {kTdtIdHeading}, [](DlgTestScript& s) { Run<CTableDelTableNewDlg>(s); }},
        {"split cell", {kTsdIdHeading}, [](DlgTestScript& s) { Run<CTableSplitCellNewDlg>(s); }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(3, 3);
        DlgTestScript script;
        const std::vector<int> ids = r.ids;
        script.Set({[ids](HWND h) {
            // Checked inside the step, as the heading controls exist only while the dialog is
            // open.
            ExpectHeadings(h, ids);
            DlgTestScript::Press(h, IDCANCEL);
        }});
        r.run(script);
        EXPECT_EQ(script.StepsRun(), 1u);
    }
}

// The heading of a dialog is made a separator label once: a second call leaves the first
// replaced procedure (the static control's) in place, so the label never calls itself.
TEST_F(TableDialogs, ASeparatorLabelIsSubclassedOnlyOnce)
{
    Table(3, 3);
    LONG_PTR pfnKept = 0;
    // Starts as TRUE, so the check for FALSE after the run fails if the second call was never
    // made.
    BOOL fAgain = TRUE;
    DlgTestScript script;
    script.Set({[&](HWND h) {
        // The label keeps the procedure it replaced in its user data, so this value must not
        // change when the call below is made again.
        pfnKept = GetWindowLongPtrA(GetDlgItem(h, kTdtIdHeading), GWLP_USERDATA);
        fAgain = FrmSubclassSeparatorLabel(h, kTdtIdHeading);
        EXPECT_EQ(GetWindowLongPtrA(GetDlgItem(h, kTdtIdHeading), GWLP_USERDATA), pfnKept);
        EXPECT_FALSE(FrmSubclassSeparatorLabel(h, 4711)) << "no such control";
        DlgTestScript::Press(h, IDCANCEL);
    }});
    Run<CTableDelTableNewDlg>(script);
    EXPECT_EQ(script.StepsRun(), 1u);
    EXPECT_FALSE(fAgain);
    EXPECT_NE(pfnKept, reinterpret_cast<LONG_PTR>(&FrmSeparatorLabelProc));
}

}  // namespace
