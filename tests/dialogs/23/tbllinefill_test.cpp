// tbllinefill_test.cpp: the table lines and fill sheet run headless over a real table's codes:
// what each page offers for the insertion point and the selection, and the commands its Apply
// sends for what the user changed (recorded, not run).
#include "dialogs/23/tbllinefill.h"

#include "tabledlgtest.h"

#include "dialogs/23/tbllinepages.h"

#include "support/dlgsupport.h"
#include "tables/tabletest.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "platform/afx/propsheet.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

namespace {

// Commands in the order the sheet sent them, each as its name and parameters. TlRecord fills it
// and the tests compare it with whole lists, so an extra or misplaced command fails as well.
std::vector<std::string> g_tlSent;

struct TLNAME {
    WORD wNumber;
    const char* pszName;
};
// Gives TlRecord its names and tells SetUp which commands to hook. A command left out would be
// neither hooked nor logged.
constexpr TLNAME kTlCommands[] = {
    {kCmdTableCellLine, "TableCellLine"},
    {kCmdTableCellFillStyle, "TableCellFillStyle"},
    {kCmdTableFormat, "TableFormat"},
    {kCmdTableBorderEditBegin, "TableBorderEditBegin"},
    {kCmdTableBorderEditEnd, "TableBorderEditEnd"},
    {kCmdTableBorder, "TableBorder"},
    {kCmdTableFill, "TableFill"},
    {kCmdTableSecondFill, "TableSecondFill"},
    {kCmdTableAlternateFillSet, "TableAlternateFillSet"},
    {kCmdTableDefaultLine, "TableDefaultLine"},
};

// Logs the token and returns 0, so the table stays as the test built it. An unknown number is
// logged as "?".
int TlRecord(CQMToken* p)
{
    std::string s = "?";
    for (const TLNAME& n : kTlCommands)
        if (n.wNumber == p->m_wNumber)
            s = n.pszName;
    // A parameter of type U gets a "u" before its value, so "TableAlternateFillSet 2 u1 u1" checks
    // the types of the two spans along with their numbers.
    for (DWORD i = 0; i < p->m_cParams; ++i)
        s += (p->IsParamTypeU(i) ? " u" : " ") + std::to_string(p->ParamValue(i));
    g_tlSent.push_back(s);
    return 0;
}

HWND TlPage(HWND hSheet)
{
    return reinterpret_cast<HWND>(SendMessageA(hSheet, PSM_GETCURRENTPAGEHWND, 0, 0));
}

// Chooses entry i of a page's list, as a pick does.
void TlChoose(HWND hPage, int nCombo, int i)
{
    // CB_SETCURSEL does not notify the parent, so CBN_SELCHANGE is sent by hand; without it the
    // page would not take the choice as a change.
    const HWND h = GetDlgItem(hPage, nCombo);
    (void)SendMessageA(h, CB_SETCURSEL, WPARAM(i), 0);
    (void)SendMessageA(hPage, WM_COMMAND, MAKEWPARAM(nCombo, CBN_SELCHANGE), reinterpret_cast<LPARAM>(h));
}

// Chooses the style of that number.
void TlChooseStyle(HWND hPage, int nCombo, LONG lStyle)
{
    // Two fixed entries head the lists of styles, so a style's number is not its position and has
    // to be looked up.
    const int i = DlgTlfEntryOfStyle(GetDlgItem(hPage, nCombo), lStyle, 0);
    // A failed ASSERT leaves this helper only; the step goes on and can still close the sheet.
    ASSERT_GE(i, 0) << "style " << lStyle << " in list " << nCombo;
    TlChoose(hPage, nCombo, i);
}

int TlSelection(HWND hPage, int nCombo)
{
    return int(SendDlgItemMessageA(hPage, nCombo, CB_GETCURSEL, 0, 0));
}

// Asks for both visible and enabled, as either one missing keeps the user from the control. A
// visible window also needs visible parents, so this fits controls of the page now shown.
bool TlShown(HWND hPage, int nId)
{
    return IsWindowVisible(GetDlgItem(hPage, nId)) != FALSE && IsWindowEnabled(GetDlgItem(hPage, nId)) != FALSE;
}

// A grid of cRows x cColumns cells holding their names.
class TableLineFillSheet : public TableDialogTest {
protected:
    // The commands are hooked from the start, unlike in the format sheet's fixture, since these
    // tests need no formatting commands to prepare their table.
    void SetUp() override
    {
        TableDialogTest::SetUp();
        for (const TLNAME& n : kTlCommands)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(n.wNumber, CMDENTRY{TlRecord, 0, 0, nullptr, 0}));
        g_tlSent.clear();
        // Clears the global state, above all the running flag, which would stop the sheet from
        // opening.
        g_tblLineFillState = TBLLINEFILLSTATE{};
    }
    // Runs the sheet through its command; the captions of the dialogs the steps ran on.
    static std::vector<std::string> Run(std::vector<DlgTestScript::Step> steps)
    {
        DlgTestScript script;
        script.Set(std::move(steps));
        // The command gets no window from its caller, so the script's owner is made active first.
        SetActiveWindow(script.Owner());
        // A null token is accepted and opens the sheet on the cell page. The answer is 0 whether a
        // sheet opened or not; the captions tell the two apart.
        EXPECT_EQ(TableLineFillDlg(nullptr), 0);
        return script.Captions();
    }
};

using Step = DlgTestScript::Step;

// ---- The cell page ----------------------------------------------------------------------------

TEST_F(TableLineFillSheet, OneCellOpensOnTheTablesDefaultsWithoutTheSelectionChoices)
{
    Table(2, 2);
    std::vector<int> shown;
    // Set to the opposite of what is expected, so that a step that did not run is noticed.
    bool fModes = true, fInside = true, fOutside = false;
    std::string strFirst, strSecond;
    const auto captions = Run({[&](HWND h) {
        const HWND p = TlPage(h);
        for (int nCombo : {kTlcIdLeft, kTlcIdRight, kTlcIdTop, kTlcIdBottom, kTlcIdInside, kTlcIdFill})
            shown.push_back(TlSelection(p, nCombo));
        // True if either choice is shown, so the check for false below covers both at once.
        fModes = TlShown(p, kTlcIdEveryCell) || TlShown(p, kTlcIdOutline);
        fInside = TlShown(p, kTlcIdInside);
        fOutside = TlShown(p, kTlcIdOutside);
        // Entries 0 and 2 are read: the first fixed entry and the first real style. The default
        // lies between them.
        char sz[64] = "";
        (void)SendDlgItemMessageA(p, kTlcIdLeft, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(sz));
        strFirst = sz;
        (void)SendDlgItemMessageA(p, kTlcIdLeft, CB_GETLBTEXT, 2, reinterpret_cast<LPARAM>(sz));
        strSecond = sz;
        DlgTestScript::Press(h, IDCANCEL);
    }});
    ASSERT_EQ(captions, std::vector<std::string>{"Table Lines/Fill"});
    EXPECT_EQ(shown, std::vector<int>(6, kTlfEntryDefault)) << "every item follows the table";
    EXPECT_FALSE(fModes);
    EXPECT_FALSE(fInside) << "no lines between cells in one cell";
    EXPECT_TRUE(fOutside);
    EXPECT_EQ(strFirst, "Cells Differ") << "the entry for cells that differ heads the list";
    EXPECT_EQ(strSecond, "<None>") << "the styles follow the two fixed entries";
    EXPECT_TRUE(g_tlSent.empty()) << "Cancel sends nothing";
    // Cancel has to release the state too, or the sheet could not be opened again.
    EXPECT_EQ(g_tblLineFillState.fRunning, 0);
    EXPECT_EQ(g_tblLineFillState.nOwnerKind, 0);
}

// Only items the user picked are sent, in a fixed order: with the bottom picked before the top,
// the top (7) still goes before the bottom (9). TableFormat closes the batch even when nothing was
// picked.
TEST_F(TableLineFillSheet, ApplySendsOneCommandPerChangedItemThenTheFormat)
{
    const struct {
        const char* name;
        // The numbers in the expected strings name the place: 6 left, 7 top, 8 right, 9 bottom, 5
        // outside. Outside picked last replaces an earlier side with one command; a side picked
        // after outside splits it, so top takes 2 and the other three keep 5.
        std::vector<std::pair<int, LONG>> picks;   // list, style (-1: the differing entry)
        std::vector<std::string> sent;
    } rows[] = {
        {"nothing changed", {}, {"TableFormat"}},
        {"a side on every cell", {{kTlcIdLeft, 4}}, {"TableCellLine 6 4", "TableFormat"}},
        {"top and bottom", {{kTlcIdBottom, 1}, {kTlcIdTop, 127}}, {"TableCellLine 7 127", "TableCellLine 9 1", "TableFormat"}},
        {"the differing entry takes the default", {{kTlcIdRight, -1}}, {"TableCellLine 8 126", "TableFormat"}},
        {"outside after a side: only outside", {{kTlcIdLeft, 3}, {kTlcIdOutside, 5}}, {"TableCellLine 5 5", "TableFormat"}},
        {"a side after outside: the sides", {{kTlcIdOutside, 5}, {kTlcIdTop, 2}},
         {"TableCellLine 6 5", "TableCellLine 8 5", "TableCellLine 7 2", "TableCellLine 9 5", "TableFormat"}},
        {"the fill", {{kTlcIdFill, 4}}, {"TableCellFillStyle 4", "TableFormat"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 2);
        (void)Run({[&](HWND h) {
            const HWND p = TlPage(h);
            for (const auto& [nCombo, lStyle] : r.picks) {
                // -1 is no style, so it cannot be looked up; the entry is chosen by its fixed
                // position.
                if (lStyle < 0)
                    TlChoose(p, nCombo, kTlfEntryMixed);
                else
                    TlChooseStyle(p, nCombo, lStyle);
            }
            DlgTestScript::Press(h, IDOK);
        }});
        EXPECT_EQ(g_tlSent, r.sent);
    }
}

// "Cells Differ" describes a state and cannot be applied, so the page moves the choice on to the
// default. That still counts as a pick: style 126 is sent although the list stood on the default
// before.
TEST_F(TableLineFillSheet, ChoosingTheDifferingEntrySelectsTheDefault)
{
    Table(2, 2);
    int iAfter = -1;
    (void)Run({[&](HWND h) {
        TlChoose(TlPage(h), kTlcIdFill, kTlfEntryMixed);
        // Read straight after the pick, before OK, because the list itself must change at once.
        iAfter = TlSelection(TlPage(h), kTlcIdFill);
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(iAfter, kTlfEntryDefault);
    EXPECT_EQ(g_tlSent, (std::vector<std::string>{"TableCellFillStyle 126", "TableFormat"}));
}

// With several cells selected the page offers every cell or the outline; the outline hides the
// inside and outside lists and sends the sides as the selection's edges.
TEST_F(TableLineFillSheet, SeveralCellsOfferTheOutlineWhichSendsTheEdges)
{
    Table(3, 3);
    // Four cells of nine, so the selection has both lines between its cells and an outline.
    SelectCells(0, 0, 1, 1);
    bool fModes = false, fInsideBefore = false, fInsideAfter = true, fOutsideAfter = true;
    (void)Run({[&](HWND h) {
        const HWND p = TlPage(h);
        fModes = TlShown(p, kTlcIdEveryCell) && TlShown(p, kTlcIdOutline);
        fInsideBefore = TlShown(p, kTlcIdInside);
        // A click and not a set state, since the page has to hear of it to hide the two lists.
        SendMessageA(GetDlgItem(p, kTlcIdOutline), BM_CLICK, 0, 0);
        fInsideAfter = TlShown(p, kTlcIdInside);
        fOutsideAfter = TlShown(p, kTlcIdOutside);
        // The same lists now mean the edges of the selection: left and bottom are sent with places
        // 0 and 4 in place of the 6 and 9 used for every cell.
        TlChooseStyle(p, kTlcIdLeft, 4);
        TlChooseStyle(p, kTlcIdBottom, 4);
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_TRUE(fModes);
    EXPECT_TRUE(fInsideBefore);
    EXPECT_FALSE(fInsideAfter);
    EXPECT_FALSE(fOutsideAfter);
    EXPECT_EQ(g_tlSent, (std::vector<std::string>{"TableCellLine 0 4", "TableCellLine 4 4", "TableFormat"}));
}

// Inside lines are sent as place 2 and need more than one selected cell; for a single cell the
// list is not offered.
TEST_F(TableLineFillSheet, InsideLinesGoBetweenTheSelectedCells)
{
    Table(3, 3);
    SelectCells(0, 0, 1, 1);
    (void)Run({[&](HWND h) {
        TlChooseStyle(TlPage(h), kTlcIdInside, 3);
        DlgTestScript::Press(h, IDOK);
    }});
    EXPECT_EQ(g_tlSent, (std::vector<std::string>{"TableCellLine 2 3", "TableFormat"}));
}

// ---- The table page ---------------------------------------------------------------------------

TEST_F(TableLineFillSheet, TheTablePageSendsItsChangesInsideTheBorderEdit)
{
    const struct {
        const char* name;
        // Picks are made in this order but sent in the page's own: the case with the fill picked
        // first still expects the border first. Switching the alternating fill on and off again
        // leaves one command with kind 0 and no spans.
        std::vector<std::pair<int, LONG>> picks;   // list, style; kTltIdAltKind: the kind's string
        std::vector<std::string> sent;
    } rows[] = {
        {"nothing changed", {}, {"TableBorderEditBegin", "TableBorderEditEnd 1", "TableFormat"}},
        {"border and fill", {{kTltIdFill, 2}, {kTltIdBorder, 5}},
         {"TableBorderEditBegin", "TableBorder 5", "TableFill 2", "TableBorderEditEnd 1", "TableFormat"}},
        {"the default line", {{kTltIdDefaultLine, 1}},
         {"TableBorderEditBegin", "TableBorderEditEnd 1", "TableDefaultLine 1", "TableFormat"}},
        {"rows with a second fill", {{kTltIdAltKind, kIdsTltAltRows}, {kTltIdSecondFill, 3}},
         {"TableBorderEditBegin", "TableAlternateFillSet 2 u1 u1", "TableSecondFill 3", "TableBorderEditEnd 1",
          "TableFormat"}},
        {"checkerboard", {{kTltIdAltKind, kIdsTltAltChecker}},
         {"TableBorderEditBegin", "TableAlternateFillSet 1 u1 u1", "TableBorderEditEnd 1", "TableFormat"}},
        {"off again: one cell", {{kTltIdAltKind, kIdsTltAltColumns}, {kTltIdAltKind, kIdsTltAltOff}},
         {"TableBorderEditBegin", "TableAlternateFillSet 0", "TableBorderEditEnd 1", "TableFormat"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 2);
        (void)Run({[&](HWND h) {
            (void)SendMessageA(h, PSM_SETCURSEL, 1, 0);
            // Taken after the switch to page 1, as the current page before it was the cell page.
            const HWND p = TlPage(h);
            for (const auto& [nCombo, lStyle] : r.picks)
                TlChooseStyle(p, nCombo, lStyle);
            DlgTestScript::Press(h, IDOK);
        }});
        // The cell page was shown first and applies too: its TableFormat comes first.
        std::vector<std::string> want = r.sent;
        want.insert(want.begin(), "TableFormat");
        EXPECT_EQ(g_tlSent, want);
    }
}

// The command's optional page: 2 or more opens the sheet on the table page (the property bar's
// table border, fill and default line palettes), else on the cell page.
TEST_F(TableLineFillSheet, APageOfTwoOpensTheSheetOnTheTablePage)
{
    for (const auto& [lPage, fTablePage] : {std::pair<LONG, bool>{2, true}, {0, false}}) {
        SCOPED_TRACE(lPage);
        Table(2, 2);
        bool fSawTable = false, fSawCell = false;
        DlgTestScript script;
        script.Set({[&](HWND h) {
            const HWND p = TlPage(h);
            // The page is known by a control that it alone has, so exactly one of the two lookups
            // should find a window.
            fSawTable = GetDlgItem(p, kTltIdBorder) != nullptr;
            fSawCell = GetDlgItem(p, kTlcIdLeft) != nullptr;
            DlgTestScript::Press(h, IDCANCEL);
        }});
        SetActiveWindow(script.Owner());
        CQMToken tok(kCmdTableLineFillDlg);
        ASSERT_EQ(tok.SetParamCount(1), 1);
        (void)tok.SetParamInteger(0, lPage);
        EXPECT_EQ(TableLineFillDlg(&tok), 0);
        EXPECT_EQ(fSawTable, fTablePage) << "the table page's border list";
        EXPECT_EQ(fSawCell, !fTablePage) << "the cell page's left line list";
    }
}

// A span above 64 must not get through: 65 brings one message, the box is set to 64 and the sheet
// stays open. The second step then works on the same sheet and completes the OK.
TEST_F(TableLineFillSheet, TheSpansAreSentAndASpanOutOfRangeKeepsThePage)
{
    Table(2, 2);
    bool fEnabledOff = true, fEnabledOn = false;
    (void)Run({[&](HWND h) {
                  (void)SendMessageA(h, PSM_SETCURSEL, 1, 0);
                  const HWND p = TlPage(h);
                  // Read before a kind is chosen, while the alternating fill is off.
                  fEnabledOff = IsWindowEnabled(GetDlgItem(p, kTltIdSecondFill)) != FALSE;
                  TlChooseStyle(p, kTltIdAltKind, kIdsTltAltColumns);
                  fEnabledOn = IsWindowEnabled(GetDlgItem(p, kTltIdPrimarySpan)) != FALSE;
                  DlgTestScript::SetText(p, kTltIdPrimarySpan, "65");
                  DlgTestScript::Press(h, IDOK);
              },
              [&](HWND h) {
                  // Refused and clamped to 64: the sheet is still open.
                  const HWND p = TlPage(h);
                  DlgTestScript::SetText(p, kTltIdSecondarySpan, "3");
                  DlgTestScript::Press(h, IDOK);
              }});
    EXPECT_FALSE(fEnabledOff) << "the alternating fill's controls wait for a kind";
    EXPECT_TRUE(fEnabledOn);
    // One message for two presses of OK, so the second one found both spans in range.
    ASSERT_EQ(PlatMsgBoxCount(), 1u) << "the range message";
    // The cell page's TableFormat appears once although OK was pressed twice, and nothing of the
    // refused attempt is left in the log. The spans arrive as u64 and u3.
    EXPECT_EQ(g_tlSent, (std::vector<std::string>{"TableFormat", "TableBorderEditBegin", "TableAlternateFillSet 3 u64 u3",
                                                  "TableBorderEditEnd 1", "TableFormat"}));
}

// ---- The command ------------------------------------------------------------------------------

TEST_F(TableLineFillSheet, TheCommandDoesNothingWhileTheSheetIsOpen)
{
    Table(2, 2);
    // -1 is not what the command returns, so 0 proves that the inner call was made and came back.
    int nSecond = -1;
    // Set up here and not through Run, which gives back captions but not the number of steps.
    DlgTestScript script;
    script.Set({[&](HWND h) {
        nSecond = TableLineFillDlg(nullptr);   // a second sheet would take the script's next step
        DlgTestScript::Press(h, IDCANCEL);
    }});
    SetActiveWindow(script.Owner());
    EXPECT_EQ(TableLineFillDlg(nullptr), 0);
    EXPECT_EQ(nSecond, 0);
    EXPECT_EQ(script.StepsRun(), 1u) << "no second sheet";
    EXPECT_EQ(g_tblLineFillState.fRunning, 0);
}

// The command can be reached with the insertion point in plain text, where there is no table to
// format. It must end with 0, open no dialog and send nothing.
TEST_F(TableLineFillSheet, OutsideATableTheSheetEndsAtOnceAndSendsNothing)
{
    Begin({Ch("plain text")});
    FormatTo(2);
    // The test means nothing inside a table, so it stops here if the insertion point is in one.
    ASSERT_FALSE(TblInTable());
    const auto captions = Run({[&](HWND h) { DlgTestScript::Press(h, IDOK); }});
    // No captions means no dialog came up for the step, whose press of OK was therefore never
    // made.
    EXPECT_TRUE(captions.empty());
    EXPECT_TRUE(g_tlSent.empty());
    // This early way out has to leave the flag clear as well, or the next call would take a sheet
    // to be open.
    EXPECT_EQ(g_tblLineFillState.fRunning, 0);
}

}  // namespace
