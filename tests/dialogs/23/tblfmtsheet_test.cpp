// tblfmtsheet_test.cpp: the table format sheet run headless over a real table: the page it opens
// on for the selection, what each page shows of the table, and the table format commands its OK
// and Apply send, in their order, closed by TableFormat; Cancel sends nothing.
#include "dialogs/23/tblfmtsheet.h"

#include "tabledlgtest.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "tables/fmtcmds.h"
#include "tables/tblrows.h"
#include "tables/tblskew.h"

#include <algorithm>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Commands the sheet sent, one string each in the order they arrived: name, then parameters, such
// as "Position 4 600". TfRecord appends to it; SetUp and Record empty it, and a test that runs the
// sheet a second time empties it itself in between.
std::vector<std::string> g_tfSent;

// Pairs a command number with the short name the expected strings use.
struct TFNAME {
    WORD wNumber;
    const char* pszName;
};
// Serves two ends: TfRecord takes names from it and Record hooks each number in it. A command
// added to the sheet needs a row here too, since without one it is not hooked and leaves no trace
// in g_tfSent.
constexpr TFNAME kTfCommands[] = {
    {kCmdTableFormat, "TableFormat"},
    {kCmdTableCellDiagonalLine, "Diagonal"},
    {kCmdTableCellRotateContents, "Rotate"},
    {kCmdTableCellUseColumnJust, "UseColumnJust"},
    {kCmdTableCellJustification, "CellJust"},
    {kCmdTableCellVerticalAlignment, "VAlign"},
    {kCmdTableCellIgnoreCalculation, "Ignore"},
    {kCmdTableCellLock, "Lock"},
    {kCmdTablePosition, "Position"},
    {kCmdTableColumnDecimalAlignDigits, "ColDigits"},
    {kCmdTableDecimalAlignmentDigits, "Digits"},
    {kCmdTableColumnDecimalAlignDist, "ColDist"},
    {kCmdTableDecimalAlignmentDistance, "Dist"},
    {kCmdTableColumnJustification, "ColJust"},
    {kCmdTableFormatJustification, "Just"},
    {kCmdTableColumnWidth, "ColWidth"},
    {kCmdTableFormatWidths, "Widths"},
    {kCmdTableColumnFixedWidth, "ColFixed"},
    {kCmdTableColumnsFixedWidth, "Fixed"},
    {kCmdTableDisableCellLocks, "LocksOff"},
    {kCmdTableInsertAutoRow, "AutoRow"},
    {kCmdTableColumnMarginLeft, "ColLeft"},
    {kCmdTableMarginLeft, "Left"},
    {kCmdTableColumnMarginRight, "ColRight"},
    {kCmdTableMarginRight, "Right"},
    {kCmdTableSize, "Size"},
    {kCmdTableRowNumberOfLines, "Lines"},
    {kCmdTableRowHeight, "RowHeight"},
    {kCmdTableRowMarginTop, "Top"},
    {kCmdTableRowMarginBottom, "Bottom"},
    {kCmdTableHeader, "Header"},
    {kCmdTableRowCanSpanPages, "Span"},
    {kCmdTableSkewColumn, "SkewColumn"},
    {kCmdTableSkewColumnText, "SkewColumnText"},
    {kCmdTableSkewRow, "SkewRow"},
    {kCmdTableSkewRowText, "SkewRowText"},
    {kCmdTableSquareSkewedRow, "Square"},
    {kCmdTableSkewJoinCorners, "Join"},
};

// Stands in for the real handlers once Record has hooked them: it turns the token into text,
// appends it and returns 0 without touching the table.
int TfRecord(CQMToken* p)
{
    // Stays "?" if the number has no row in kTfCommands, so a missing name shows up in a failed
    // comparison.
    std::string s = "?";
    for (const TFNAME& n : kTfCommands)
        if (n.wNumber == p->m_wNumber)
            s = n.pszName;
    // A parameter that was counted but not set prints as "-", which keeps it apart from a real 0.
    for (DWORD i = 0; i < p->m_cParams; ++i)
        s += p->HasParam(i) ? " " + std::to_string(p->ParamValue(i)) : std::string(" -");
    g_tfSent.push_back(s);
    return 0;
}

// Asks the sheet for the page it shows now. The handle belongs to that one page, so a step has to
// ask again after it changes pages.
HWND TfPage(HWND hSheet)
{
    return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Shows page i of the sheet and answers its window.
HWND TfShow(HWND hSheet, int i)
{
    (void)SendMessageA(hSheet, PSM_SETCURSEL, WPARAM(i), 0);
    // Asked after the switch, because before it the answer would still be the page being left.
    return TfPage(hSheet);
}

// The text of the combo box's chosen entry, and its item data.
std::string TfChosen(HWND hPage, int nId, UINT* puData = nullptr)
{
    const HWND h = GetDlgItem(hPage, nId);
    const LRESULT i = SendMessageA(h, CB_GETCURSEL, 0, 0);
    if (puData != nullptr)
        *puData = i < 0 ? 0 : UINT(SendMessageA(h, CB_GETITEMDATA, WPARAM(i), 0));
    char sz[64] = "";
    if (i >= 0)
        (void)SendMessageA(h, CB_GETLBTEXT, WPARAM(i), reinterpret_cast<LPARAM>(sz));
    return i < 0 ? "<none>" : sz;
}

// BM_CLICK acts as a user's click does: it changes an automatic check box or radio button and
// notifies the page, which setting the check state directly would not do.
void TfClick(HWND hPage, int nId)
{
    SendMessageA(GetDlgItem(hPage, nId), BM_CLICK, 0, 0);
}

std::string TfText(HWND hPage, int nId)
{
    // Starts empty, so a control that cannot be read gives "" and not stray bytes.
    char sz[64] = "";
    GetDlgItemTextA(hPage, nId, sz, sizeof sz);
    return sz;
}

// Calls a command's handler directly with integer parameters, past the dispatcher. The tests use
// it to give the table real formats, since a hooked command would be logged and not run.
int TfSendTo(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> values)
{
    CQMToken t(wNumber);
    (void)t.SetParamCount(UINT(values.size()));
    UINT i = 0;
    for (LONG v : values)
        (void)t.SetParamInteger(i++, v);
    return pfn(&t);
}

// Fixture for the sheet over a real table. A test builds the table, formats it with the real
// handlers, calls Record, then calls Run with the steps that act on the dialogs, and compares
// g_tfSent afterwards.
class TableFormatSheet : public TableDialogTest {
protected:
    void SetUp() override
    {
        TableDialogTest::SetUp();
        g_tfSent.clear();
        // The sheet's state is global, so it is put back to its defaults here. A running flag left
        // set would make the next sheet refuse to open.
        g_tblFmtState = TBLFMTSTATE{};
    }
    // From here on the sheet's commands are recorded, not run.
    void Record()
    {
        // One handler object per command number, all leading to TfRecord. They are owned by
        // m_hooks and so outlast this call.
        for (const TFNAME& n : kTfCommands)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(n.wNumber, CMDENTRY{TfRecord, 0, 0, nullptr, 0}));
        // Drops whatever was logged before, so that a test looping over several cases compares
        // each one with its own commands.
        g_tfSent.clear();
    }
    // Runs the sheet as its command does, with the start request when given.
    std::vector<std::string> Run(std::vector<DlgTestScript::Step> steps, LONG lRequest = -1)
    {
        // The steps run in order while the command is inside its modal loop, so by the time Run
        // returns the sheet has closed and the captured values can be checked.
        DlgTestScript script;
        script.Set(std::move(steps));
        m_pScript = &script;
        // TableFormatDlg is given a token and no window, so the script's owner is made the active
        // window before the call.
        SetActiveWindow(script.Owner());
        CQMToken tok(kCmdTableFormatDlg);
        // The default of -1 leaves the token without parameters, as when the command comes with no
        // request; 0 or more is passed as its single parameter.
        if (lRequest >= 0) {
            (void)tok.SetParamCount(1);
            (void)tok.SetParamInteger(0, lRequest);
        }
        // The command answers 0 also when it declines to open a sheet, so a test learns that from
        // the captions or from m_cSteps.
        EXPECT_EQ(TableFormatDlg(&tok), 0);
        // Copied out because the script is a local and ends with this call.
        m_cSteps = script.StepsRun();
        m_pScript = nullptr;
        return script.Captions();
    }
    // Set while Run is working, for a step that must reach the script itself, as the skew edit
    // test does with Watch. It points to a local of Run, hence the reset to null.
    DlgTestScript* m_pScript = nullptr;
    // How many steps the last Run carried out. A test compares it with the number it passed to be
    // sure that its steps really ran.
    size_t m_cSteps = 0;
};

}  // namespace

// Checks the choice of page as a plain function, with no window or table. Every case is put to a
// table of 3 rows and 4 columns, so the last row is 2 and the last column 3.
TEST(TableFormatStartPage, TheSelectionChoosesThePage)
{
    const struct {
        const char* name;
        // 0 stands for no request; the cases with a request have no selection.
        BYTE bRequest;
        bool fSelection;
        // Zero-based and inclusive. Rows 0 to 2 with column 1 take in all 3 rows but one of 4
        // columns, which makes whole columns; row 1 with columns 0 to 3 makes a whole row; both
        // full ranges make the table.
        int iFirstRow, iLastRow, iFirstColumn, iLastColumn;
        // When set, a request for the skew page is answered with the table page.
        bool fNoSkew;
        int nPage;
    } rows[] = {
        {"no selection", 0, false, 1, 1, 1, 1, false, kTfsPageCell},
        {"no selection in a one-cell table", 0, false, 0, 0, 0, 0, false, kTfsPageCell},
        {"a block inside", 0, true, 0, 1, 0, 1, false, kTfsPageCell},
        {"whole columns", 0, true, 0, 2, 1, 1, false, kTfsPageColumn},
        {"whole rows", 0, true, 1, 1, 0, 3, false, kTfsPageRow},
        {"every cell", 0, true, 0, 2, 0, 3, false, kTfsPageTable},
        {"a request for the table", kTfsRequestTable, false, 1, 1, 1, 1, false, kTfsPageTable},
        {"a request for the skew", kTfsRequestSkew, false, 1, 1, 1, 1, false, kTfsPageSkew},
        {"a skew request while a style is edited", kTfsRequestSkew, false, 1, 1, 1, 1, true, kTfsPageTable},
    };
    for (const auto& r : rows) {
        // Names the case in a failure message, since all cases share one check.
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DlgTableFormatStartPage(r.bRequest, r.fSelection, r.iFirstRow, r.iLastRow, r.iFirstColumn,
                                          r.iLastColumn, 3, 4, r.fNoSkew),
                  r.nPage);
    }
}

// The page must first show what the cell holds, then send just the three items the step changes.
// The justification is shown as centred but left alone, so no CellJust may appear.
TEST_F(TableFormatSheet, TheCellPageShowsTheCellAndSendsOnlyWhatChanged)
{
    Table(2, 2);
    // The first cell centred with its own justification and locked.
    ASSERT_EQ(TfSendTo(TableCellJustification, kCmdTableCellJustification, {2}), 0);
    ASSERT_EQ(TfSendTo(TableCellLock, kCmdTableCellLock, {1}), 0);
    // Commits the two cell formats set above before the insertion point is placed, so that the
    // sheet reads them from the table.
    ASSERT_TRUE(TblCommitCellFormat());
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    Record();
    std::string strJust, strVAlign;
    // 99 is no check state, so a step that never ran cannot pass for a right answer.
    UINT uStart = 99, uLock = 99, uUseColumn = 99;
    // The step reads into locals and the checks follow after Run, when the sheet is closed.
    const std::vector<std::string> captions = Run({[&](HWND h) {
        const HWND p = TfPage(h);
        uStart = UINT(SendMessageA(h, PSM_GETCURRENTPAGEHWND, 0, 0) != 0 ? 0 : 1);
        strJust = TfChosen(p, kTfcIdJust);
        strVAlign = TfChosen(p, kTfcIdVAlign);
        uLock = IsDlgButtonChecked(p, kTfcIdLock);
        uUseColumn = IsDlgButtonChecked(p, kTfcIdUseColumn);
        // List position and command value are different numbers: the entry at offset 1 is sent as
        // "VAlign 4".
        DlgTestComboChoose(p, kTfcIdVAlign, kIdsTfcVAlignFirst + 1);   // bottom
        // Sent as "Diagonal 3", the value for both diagonals.
        TfClick(p, kTfcIdDiagBoth);
        // The box starts checked because the cell is locked, so one click clears it and "Lock 0"
        // goes out.
        TfClick(p, kTfcIdLock);                              // unlocked
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(captions, std::vector<std::string>{"Table Format"});
    EXPECT_EQ(uStart, 0u);
    EXPECT_EQ(strJust, "Center");
    EXPECT_EQ(strVAlign, "Top");
    EXPECT_EQ(uLock, UINT(BST_CHECKED));
    EXPECT_EQ(uUseColumn, UINT(BST_UNCHECKED)) << "the cell has its own justification";
    // Fixed order: diagonals, (rotation, column justification, justification untouched), the
    // alignment, (calculation untouched), the lock; then TableFormat.
    EXPECT_EQ(g_tfSent, (std::vector<std::string>{"Diagonal 3", "VAlign 4", "Lock 0", "TableFormat"}));
}

// Covers two ways a control can be silent or not: a blank entry sends nothing while nobody picks
// another, whereas a check box that was touched sends its state even when it ends where it began.
TEST_F(TableFormatSheet, DifferingCellsShowTheBlankEntryAndSendNothingUntilAValueIsChosen)
{
    Table(2, 3);
    ASSERT_EQ(TfSendTo(TableCellJustification, kCmdTableCellJustification, {3}), 0);
    ASSERT_TRUE(TblCommitCellFormat());
    // Selects two cells, one with its own justification of 3 and one without, which is what makes
    // the page show differing values.
    SelectCells(0, 0, 0, 1);
    Record();
    std::string strJust;
    UINT uMixedData = 0, uUseColumn = 0;
    Run({[&](HWND h) {
        const HWND p = TfPage(h);
        strJust = TfChosen(p, kTfcIdJust, &uMixedData);
        uUseColumn = IsDlgButtonChecked(p, kTfcIdUseColumn);
        // Two clicks bring the box back to unchecked, yet "Lock 0" is expected: the sheet goes by
        // whether the box was touched, not by whether its state differs.
        TfClick(p, kTfcIdLock);                                  // a box the user touches...
        TfClick(p, kTfcIdLock);                                  // ...and leaves as it was
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(strJust, "");
    EXPECT_EQ(uMixedData, kIdsTfcJustFirst + 6) << "the entry of differing values";
    // One cell follows its column and the other does not, so the box can be neither checked nor
    // clear.
    EXPECT_EQ(uUseColumn, UINT(BST_INDETERMINATE));
    EXPECT_EQ(g_tfSent, (std::vector<std::string>{"Lock 0", "TableFormat"})) << "no justification for the blank entry";

    // A justification chosen goes alone, with no following of the column.
    SelectCells(0, 0, 0, 1);
    // The commands are still hooked, so emptying the log is enough before the second run. The
    // table is unchanged as well, because the first run's commands were recorded and not carried
    // out.
    g_tfSent.clear();
    Run({[&](HWND h) {
        // The entry at offset 1 goes out as "CellJust 3", the same value the test used above to
        // set up the first cell.
        DlgTestComboChoose(TfPage(h), kTfcIdJust, kIdsTfcJustFirst + 1);   // right
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(g_tfSent, (std::vector<std::string>{"CellJust 3", "TableFormat"}));
}

// The two settings exclude each other and the last one wins: the centring picked first is dropped,
// and "UseColumnJust 1" is sent in its place.
TEST_F(TableFormatSheet, FollowingTheColumnAfterAJustificationSendsOnlyTheFollowing)
{
    Table(2, 2);
    Record();
    Run({[&](HWND h) {
        const HWND p = TfPage(h);
        DlgTestComboChoose(p, kTfcIdJust, kIdsTfcJustFirst + 2);   // centre
        TfClick(p, kTfcIdUseColumn);                     // and back to the column's
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(g_tfSent, (std::vector<std::string>{"UseColumnJust 1", "TableFormat"}));
}

// Each case edits one page other than the one the sheet opens on. The cell page comes up first and
// closes its own batch, so every expected list starts with a TableFormat that has no changes
// before it.
TEST_F(TableFormatSheet, TheColumnAndTablePagesSendTheirOwnCommands)
{
    const struct {
        const char* name;
        int nPage;
        // Gets the window of the page named by nPage, already shown, and not the sheet.
        DlgTestScript::Step step;
        std::vector<std::string> sent;
    } rows[] = {
        {"column width", kTfsPageColumn,
         [](HWND p) { DlgTestScript::SetText(p, kTfkIdWidth, "1500"); },
         {"TableFormat", "ColWidth 1500", "TableFormat"}},
        {"digits to distance sends the distance only", kTfsPageColumn,
         [](HWND p) {
             // Goes to digits and back to distance, then sets a distance. The mode in force at OK
             // decides, so ColDist 240 is sent and no ColDigits.
             TfClick(p, kTfkIdDigitsMode);
             TfClick(p, kTfkIdDistanceMode);
             DlgTestScript::SetText(p, kTfkIdDistance, "240");
         },
         {"TableFormat", "ColDist 240", "TableFormat"}},
        {"column justification and margins", kTfsPageColumn,
         [](HWND p) {
             // Here offset and command value agree: the entry at offset 5 is sent as "ColJust 5".
             DlgTestComboChoose(p, kTfkIdJust, kIdsTfkJustFirst + 5);   // decimal
             DlgTestScript::SetText(p, kTfkIdMarginRight, "60");
         },
         {"TableFormat", "ColJust 5", "ColRight 60", "TableFormat"}},
        {"table position from the left edge", kTfsPageTable,
         [](HWND p) {
             // The position measured from the left edge takes the offset along as a second
             // parameter, "Position 4 600"; the centred one in the next case is sent as "Position
             // 2" alone.
             DlgTestComboChoose(p, kTftIdPosition, kIdsTftPositionFirst + 4);
             DlgTestScript::SetText(p, kTftIdOffset, "600");
         },
         {"TableFormat", "Position 4 600", "TableFormat"}},
        {"table position centred", kTfsPageTable,
         [](HWND p) { DlgTestComboChoose(p, kTftIdPosition, kIdsTftPositionFirst + 2); },
         {"TableFormat", "Position 2", "TableFormat"}},
        {"table size, one count changed", kTfsPageTable,
         [](HWND p) { DlgTestScript::SetText(p, kTftIdRows, "5"); },
         {"TableFormat", "Size 5 3", "TableFormat"}},
        {"every column's width, locks and rows", kTfsPageTable,
         [](HWND p) {
             // The table page uses the same control id for its width as the column page. That is
             // why the loop below can read kTfkIdWidth on either page.
             DlgTestScript::SetText(p, kTfkIdWidth, "1200");
             TfClick(p, kTftIdLocksOff);
             // The box for automatic rows starts checked, so the click turns it off and gives
             // "AutoRow 0"; the one for the locks starts clear and gives "LocksOff 1".
             TfClick(p, kTftIdAutoRows);
         },
         {"TableFormat", "Widths 1200", "LocksOff 1", "AutoRow 0", "TableFormat"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // A new table of 2 rows and 3 columns for each case. The size case relies on it: only the
        // rows are edited, to 5, but the command carries both counts and must add the unchanged 3.
        Table(2, 3);
        Record();
        std::string strWidth, strRows, strColumns;
        Run({[&](HWND h) {
            const HWND p = TfShow(h, r.nPage);
            // Read before the case's step edits them, so these are the values the page took from
            // the table.
            strWidth = TfText(p, kTfkIdWidth);
            strRows = TfText(p, kTftIdRows);
            strColumns = TfText(p, kTftIdColumns);
            r.step(p);
            DlgTestScript::Press(h, IDOK);
        }});
        EXPECT_EQ(strWidth, "2000") << "the column's width";
        // The row and column counts are checked for the table page alone; for the column cases the
        // two strings are not looked at.
        if (r.nPage == kTfsPageTable) {
            EXPECT_EQ(strRows, "2");
            EXPECT_EQ(strColumns, "3");
        }
        EXPECT_EQ(g_tfSent, r.sent);
    }
}

// A width shared by no two columns has no number to show, so the box is blank, and a blank box
// must not reach the table as a width.
TEST_F(TableFormatSheet, ColumnsOfDifferentWidthsShowABlankWidthThatSendsNothing)
{
    Table(2, 2);
    ASSERT_EQ(TfSendTo(TableColumnWidth, kCmdTableColumnWidth, {1500}), 0);
    // Commits the 1500 just set, which leaves one column at a width different from the other.
    TblCommitColumnFormat();
    SelectCells(0, 0, 1, 1);
    Record();
    // Starts as "?" so that the empty text checked below must have come from the page.
    std::string strWidth = "?";
    const std::vector<std::string> captions = Run({[&](HWND h) {
        strWidth = TfText(TfPage(h), kTfkIdWidth);
        DlgTestScript::Press(h, IDOK);
    }});
    ASSERT_EQ(captions.size(), 1u);
    EXPECT_EQ(strWidth, "") << "every cell selected opens the table page, whose columns differ";
    // One TableFormat and not two: the selection opens the sheet straight on the table page, so
    // the cell page was never shown and has no batch.
    EXPECT_EQ(g_tfSent, std::vector<std::string>{"TableFormat"});
}

// Three of the row page's items are changed and the bottom margin is only read, so no Bottom
// command may follow Top.
TEST_F(TableFormatSheet, TheRowPageSendsHeightMarginsAndHeader)
{
    Table(3, 2, 1, 0);
    Record();
    std::string strTop, strBottom;
    UINT uAuto = 0;
    Run({[&](HWND h) {
        const HWND p = TfShow(h, kTfsPageRow);
        strTop = TfText(p, kTfrIdTop);
        strBottom = TfText(p, kTfrIdBottom);
        uAuto = IsDlgButtonChecked(p, kTfrIdAuto);
        // Choosing the fixed height comes before typing it; the two go out as one command,
        // "RowHeight 1 720".
        TfClick(p, kTfrIdFixed);
        DlgTestScript::SetText(p, kTfrIdHeight, "720");
        DlgTestScript::SetText(p, kTfrIdTop, "50");
        TfClick(p, kTfrIdHeader);
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(strTop, "100");
    EXPECT_EQ(strBottom, "48");
    EXPECT_EQ(uAuto, UINT(BST_CHECKED));
    EXPECT_EQ(g_tfSent, (std::vector<std::string>{"TableFormat", "RowHeight 1 720", "Top 50", "Header 1", "TableFormat"}))
        << "the cell page, shown first, closes its own batch";
}

// Header rows are expected to form one run from the top. With row 0 as the run, row 1 joins it
// without a question, while row 3 would leave rows 1 and 2 between, so the user is asked first.
TEST_F(TableFormatSheet, AHeaderRowApartFromTheHeaderRunIsAskedFirst)
{
    const struct {
        const char* name;
        WORD wRow;
        // The answer waiting for the message box. In the last case no box may appear, and it goes
        // unused.
        int nAnswer;
        // A refusal does not remove the command: the click was made, so the header state is still
        // sent, as 0.
        std::string sentHeader;
        size_t cAsked;
    } rows[] = {
        {"below the run, cancelled", 3, IDCANCEL, "Header 0", 1},
        {"below the run, confirmed", 3, IDOK, "Header 1", 1},
        {"next to the run", 1, IDOK, "Header 1", 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(4, 2);
        // Row 0 is the header run.
        ASSERT_EQ(TfSendTo(TableHeader, kCmdTableHeader, {1}), 0);
        // The header setting is applied to row 0 before the insertion point moves on; the sheet
        // has to find the run there to judge the other row.
        TblApplyPendingRowAttrs();
        ASSERT_EQ(TblGotoCell(r.wRow, 0), 0);
        Record();
        // Forgets the boxes of the case before, so that the count below is this case's own.
        PlatMsgBoxReset();
        PlatMsgBoxQueueAnswer(r.nAnswer);
        Run({[&](HWND h) {
            const HWND p = TfShow(h, kTfsPageRow);
            TfClick(p, kTfrIdHeader);
            DlgTestScript::Press(h, IDOK);
        }});
        EXPECT_EQ(PlatMsgBoxRecords(10).size(), r.cAsked);
        EXPECT_EQ(g_tfSent, (std::vector<std::string>{"TableFormat", r.sentHeader, "TableFormat"}));
    }
}

// Entry 0 of the list is the skew the table already has, the other entries are ready-made ones.
// Any of them is sent as a full set of skew commands, even when it changes nothing.
TEST_F(TableFormatSheet, TheSkewPageSendsTheChosenSkewAndEntryZeroTheTablesOwn)
{
    Table(3, 3);
    Record();
    std::vector<std::string> captions = Run(
        {[&](HWND h) {
            const HWND p = TfPage(h);
            // LB_SETCURSEL does not notify the parent, so after choosing entry 8 the step sends
            // LBN_SELCHANGE itself; without it the page would not hear of the choice.
            const HWND hList = GetDlgItem(p, kTfsIdList);
            EXPECT_EQ(SendMessageA(hList, LB_GETCOUNT, 0, 0), 10);
            EXPECT_EQ(SendMessageA(hList, LB_GETCURSEL, 0, 0), 0);
            (void)SendMessageA(hList, LB_SETCURSEL, 8, 0);   // top row and first column
            (void)SendMessageA(p, WM_COMMAND, MAKEWPARAM(kTfsIdList, LBN_SELCHANGE), reinterpret_cast<LPARAM>(hList));
            DlgTestScript::Press(h, IDOK);
        }},
        kTfsRequestSkew);
    ASSERT_EQ(captions.size(), 1u);
    // Entry 8 skews both ways: the first column and the top row at -45 with their text, then
    // squaring switched off for row and column ("Square 1 0", "Square 2 0"), then the corners
    // joined.
    EXPECT_EQ(g_tfSent, (std::vector<std::string>{"SkewColumn 1 -45", "SkewColumnText 1", "SkewRow -45", "SkewRowText 1",
                                                  "Square 1 0", "Square 2 0", "Join 1", "TableFormat"}));
    g_tfSent.clear();
    // The table is still unskewed, as the first run's commands were only recorded. Entry 0
    // therefore stands for angles of 0, and neither text nor squaring commands go with them.
    Run({[&](HWND h) { DlgTestScript::Press(h, IDOK); }}, kTfsRequestSkew);
    EXPECT_EQ(g_tfSent, (std::vector<std::string>{"SkewColumn 1 0", "SkewRow 0", "Join 0", "TableFormat"}))
        << "the unskewed table's own skew goes back unchanged";
}

// Edits on two pages are thrown away together by Cancel. The second half checks the guard that
// keeps a second sheet from opening while one runs.
TEST_F(TableFormatSheet, CancelSendsNothingAndASecondSheetDoesNotOpen)
{
    Table(2, 2);
    Record();
    Run({[&](HWND h) {
        const HWND p = TfPage(h);
        DlgTestComboChoose(p, kTfcIdJust, kIdsTfcJustFirst + 1);
        TfClick(p, kTfcIdLock);
        const HWND r = TfShow(h, kTfsPageRow);
        DlgTestScript::SetText(r, kTfrIdTop, "10");
        DlgTestScript::Press(h, IDCANCEL);
    }});
    // Shows that the step did run, since an empty log alone would also fit a sheet that never
    // opened.
    EXPECT_EQ(m_cSteps, 1u);
    EXPECT_TRUE(g_tfSent.empty());
    EXPECT_FALSE(g_tblFmtState.fRunning);

    // Set by hand to look like an open sheet. The command must then return 0 without a dialog, so
    // the step is never used and there are no captions.
    g_tblFmtState.fRunning = TRUE;
    const std::vector<std::string> captions = Run({[&](HWND h) { DlgTestScript::Press(h, IDOK); }});
    EXPECT_TRUE(captions.empty()) << "a sheet already runs";
    // Put back because the flag is global and no sheet will clear it here.
    g_tblFmtState.fRunning = FALSE;
}

// The row page is edited before the cell page, yet the cell page's batch goes first: the order
// follows the pages in the sheet, not the user's path through them.
TEST_F(TableFormatSheet, OkAfterTwoPagesSendsTwoBatchesInPageOrder)
{
    Table(2, 2);
    Record();
    Run({[&](HWND h) {
        const HWND r = TfShow(h, kTfsPageRow);
        TfClick(r, kTfrIdSingle);
        const HWND c = TfShow(h, kTfsPageCell);
        TfClick(c, kTfcIdIgnore);
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(g_tfSent, (std::vector<std::string>{"Ignore 1", "TableFormat", "Lines 1", "TableFormat"}));
}

// Corners can join in two cases: row and column angle both negative at the first column, or a
// positive row angle with a negative column angle at the last one. A row of 0 or a positive column
// angle never joins in the cases here.
TEST(TableSkewJoin, TheJoinedAngleFollowsTheOther)
{
    const struct {
        int nRow, nColumn;
        bool fLast, fCan;
    } joins[] = {
        {-45, -45, false, true}, {45, -45, true, true}, {45, -45, false, false},
        {-45, -45, true, false}, {-45, 45, false, false}, {0, -45, false, false},
    };
    for (const auto& j : joins) {
        SCOPED_TRACE(std::to_string(j.nRow) + " " + std::to_string(j.nColumn) + (j.fLast ? " last" : " first"));
        EXPECT_EQ(DlgSkewCanJoin(j.nRow, j.nColumn, j.fLast), j.fCan);
    }
    // The two angles add up to 90 in size: a row of 30 gives a column of -60, and 45 stays 45. A
    // row of 10 would need -80, which is held to -70.
    EXPECT_EQ(DlgSkewJoinedColumnAngle(30), -60);
    EXPECT_EQ(DlgSkewJoinedColumnAngle(-45), -45);
    EXPECT_EQ(DlgSkewJoinedColumnAngle(10), -70) << "held to the least angle";
    // The column angle is the same, the end of the table decides the sign: 90 - 60 gives 30 at the
    // last column and -30 at the first. Likewise -10 would need -80 and stops at -70.
    EXPECT_EQ(DlgSkewJoinedRowAngle(-60, true), 30);
    EXPECT_EQ(DlgSkewJoinedRowAngle(-60, false), -30);
    EXPECT_EQ(DlgSkewJoinedRowAngle(-10, false), -70);
}

// Drives the edit dialog on its own, without the sheet. It works on its own values and writes to
// the caller's settings on OK alone, so the cancelled case must find the column angle and the join
// flag as they were.
TEST_F(TableFormatSheet, TheSkewEditDialogJoinsTheCornersAndOnlyOkKeepsTheEdit)
{
    const struct {
        const char* name;
        SHORT nRow;
        int nOk;
        // The column angle expected in the settings afterwards, which after Cancel is the starting
        // -45.
        SHORT nWantColumn;
        BYTE fWantJoin;
    } rows[] = {
        {"row 30 joined", 30, IDOK, -60, 1},
        {"row 10 joined, held", 10, IDOK, -70, 1},
        {"cancelled", 30, IDCANCEL, -45, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 2);
        // Filled before the dialog is made, which gets its address. A row angle above 0 with a
        // column angle of -45 at the last column is one of the pairs that can be joined.
        TBLSKEWSETTINGS skew;
        skew.nRowAngle = r.nRow;
        skew.fRowText = 1;
        skew.nColumnAngle = -45;
        skew.bColumn = 2;
        std::string strColumn;
        bool fJoinable = false;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            // Read before the click, because it asks whether the starting angles allow a join.
            fJoinable = IsWindowEnabled(GetDlgItem(h, kTesIdJoin)) != FALSE;
            TfClick(h, kTesIdJoin);
            // Joining moves the column angle in its box at once, so it is read while the dialog is
            // still open.
            strColumn = TfText(h, kTesIdColumnAngle);
            DlgTestScript::Press(h, r.nOk);
        }});
        CTableFormatEditSkewNewDlg dlg(&skew, CWnd::FromHandle(script.Owner()));
        EXPECT_EQ(dlg.DoModal(), r.nOk);
        EXPECT_TRUE(fJoinable) << "a row leaning forward over the last column";
        // The cancelled case also joined a row of 30, so its box showed -60 although the settings
        // keep -45; that is why -45 is turned into -60 here.
        EXPECT_EQ(strColumn, std::to_string(r.nWantColumn == -45 ? -60 : r.nWantColumn));
        EXPECT_EQ(skew.nColumnAngle, r.nWantColumn);
        EXPECT_EQ(skew.fJoinCorners, r.fWantJoin);
        // Joining adjusts the column to the row, so the row angle and the column choice stay as
        // given.
        EXPECT_EQ(skew.nRowAngle, r.nRow);
        EXPECT_EQ(skew.bColumn, 2);
    }
}

// Three steps take turns: the first starts the edit dialog from the sheet's page, the second fills
// it in and presses OK, the third finds the sheet again and presses OK there.
TEST_F(TableFormatSheet, TheSkewPagesEditButtonSendsTheEditedSkew)
{
    Table(3, 3);
    Record();
    // The click is posted, not sent. Sending it would hold the first step inside the edit dialog's
    // modal loop, and the script could not move on to the second step.
    Run({[&](HWND h) {
        // The edit dialog belongs to the sheet's page: the script watches both.
        const HWND p = TfPage(h);
        m_pScript->Watch(h);
        m_pScript->Watch(p);
        PostMessageA(p, WM_COMMAND, MAKEWPARAM(kTfsIdEdit, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(p, kTfsIdEdit)));
    },
         [&](HWND h) {
             // The edit dialog over the unskewed table: the first column leaning back.
             DlgTestComboChoose(h, kTesIdColumn, kIdsTesFirstColumn);
             // Gives "SkewColumn 1 -30" in the end. The row was not edited, so its angle still
             // goes out as 0 without a text command, and the corners as not joined.
             DlgTestScript::SetText(h, kTesIdColumnAngle, "-30");
             TfClick(h, kTesIdColumnText);
             DlgTestScript::Press(h, IDOK);
         },
         [&](HWND h) { DlgTestScript::Press(h, IDOK); }},
        kTfsRequestSkew);
    // Sheet, edit dialog, sheet: a smaller count would mean the edit dialog never opened or the
    // sheet was not reached again.
    EXPECT_EQ(m_cSteps, 3u);
    EXPECT_EQ(g_tfSent, (std::vector<std::string>{"SkewColumn 1 -30", "SkewColumnText 1", "SkewRow 0", "Join 0", "TableFormat"}));
}

// A table with a skewed row limits two pages: the cell page turns its rotation off, and the row
// page turns off automatic height and shows the fixed one, with the height box still open to the
// user.
TEST_F(TableFormatSheet, ASkewedTableHasFixedRowsAndNoRotation)
{
    Table(3, 3);
    // Built by hand and not through TfSendTo, since the angle is set here with SetParamTypeT and
    // not as an integer.
    CQMToken row(kCmdTableSkewRow);
    ASSERT_NE(row.SetParamCount(1), 0);
    (void)row.SetParamTypeT(0, 45);
    ASSERT_EQ(TableSkew(&row), 0);
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    // Makes sure the table really is skewed; otherwise the disabled controls below would be
    // checked against the wrong table.
    ASSERT_EQ(TblGetSkewSettings().nRowAngle, 45);
    Record();
    // Each starts as the opposite of what is expected, so the checks fail if the step does not
    // run.
    bool fAutoEnabled = true, fRotationEnabled = true, fHeightEnabled = false;
    UINT uFixed = 0;
    Run({[&](HWND h) {
        fRotationEnabled = IsWindowEnabled(GetDlgItem(TfPage(h), kTfcIdRotation)) != FALSE;
        const HWND r = TfShow(h, kTfsPageRow);
        fAutoEnabled = IsWindowEnabled(GetDlgItem(r, kTfrIdAuto)) != FALSE;
        fHeightEnabled = IsWindowEnabled(GetDlgItem(r, kTfrIdHeight)) != FALSE;
        uFixed = IsDlgButtonChecked(r, kTfrIdFixed);
        DlgTestScript::Press(h, IDCANCEL);
    }});
    EXPECT_FALSE(fRotationEnabled);
    EXPECT_FALSE(fAutoEnabled);
    EXPECT_TRUE(fHeightEnabled);
    EXPECT_EQ(uFixed, UINT(BST_CHECKED));
    EXPECT_TRUE(g_tfSent.empty());
}

// Runs the shared heading check over the control ids listed for each page, then over the skew edit
// dialog, which is no page of the sheet and is opened directly.
TEST_F(TableFormatSheet, EachPagesSectionHeadingsAreSeparatorLabels)
{
    const struct {
        const char* name;
        int nPage;
        std::vector<int> ids;
    } rows[] = {
        {"cell", kTfsPageCell, {225, 226, 227}},
        {"column", kTfsPageColumn, {418, 419, 420, 421}},
        {"row", kTfsPageRow, {121, 122, 123, 124}},
        {"table", kTfsPageTable, {518, 519, 520, 521, 522, 523}},
        {"skew", kTfsPageSkew, {115}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 3);
        Record();
        // Copied so that the step holds its own list and page number.
        const std::vector<int> ids = r.ids;
        const int nPage = r.nPage;
        Run({[ids, nPage](HWND h) {
            ExpectHeadings(TfShow(h, nPage), ids);
            DlgTestScript::Press(h, IDCANCEL);
        }});
        // The heading checks sit inside the step. If it never ran they would be skipped without a
        // failure, and this count catches that.
        EXPECT_EQ(m_cSteps, 1u);
    }
    // The skew edit dialog's row and column headings.
    Table(2, 2);
    // Default settings are enough, because the dialog is cancelled and just its headings matter.
    TBLSKEWSETTINGS skew;
    DlgTestScript script;
    script.Set({[](HWND h) {
        ExpectHeadings(h, {113, 114});
        DlgTestScript::Press(h, IDCANCEL);
    }});
    CTableFormatEditSkewNewDlg dlg(&skew, CWnd::FromHandle(script.Owner()));
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    EXPECT_EQ(script.StepsRun(), 1u);
}
