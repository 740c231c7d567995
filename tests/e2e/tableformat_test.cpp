// tableformat_test.cpp: the table format commands as the program runs them: a run of cell
// commands changes the cells' codes once, when a command of another kind comes; a column command
// changes the column's definition; a floating cell is made in text but not in a table.
#include "e2etest.h"

#include "commands/selqueries.h"
#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/brackets.h"
#include "engine/deletion.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "format/handlers/codeattrs.h"
#include "format/markgoto.h"
#include "engine/textstore.h"
#include "tables/floatcell.h"
#include "tables/fmtcmds.h"
#include "tables/tblnav.h"

#include <vector>

namespace {

class TableFormat : public EndToEnd {
protected:
    void TearDown() override
    {
        if (m_hTable != 0)
            EngMarkFree(m_hTable);
        EndToEnd::TearDown();
    }
    void CreateTable(LONG nColumns, LONG nRows)
    {
        ASSERT_EQ(Typed("Figures:|"), 0);
        ASSERT_EQ(Command("TableCreate", {nColumns, nRows}), 0);
        ASSERT_TRUE(TblInTable());
        m_hTable = EngMarkHere();
    }
    // The format item (0x84) of cell (row, column) of the table, empty without one.
    std::vector<BYTE> FormatItem(WORD wRow, WORD wColumn)
    {
        const BYTE hHere = EngMarkHere();
        EngMarkGoto(m_hTable);
        std::vector<BYTE> item{0xEE};
        if (TblInTable() && TblGotoCell(wRow, wColumn) == 0 && TblCurrentRow() == wRow &&
            TblCurrentColumn() == wColumn) {
            FMTCODEATTRS a{};
            item.clear();
            if (FmtReadCodeAttrs(&a))
                if (const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x84); p != nullptr)
                    item = p->bytes;
        }
        EngMarkReturn(hHere);
        return item;
    }
    // The characters the current floating cell shows up to its end code (text kept hidden for
    // undo passed); the insertion point ends in the cell.
    static std::u16string FloatingText()
    {
        std::u16string text;
        if (Command("FloatingCellBegin") != 0)
            return text;
        (void)EngTextSkipCode();
        int iKept = 0;
        for (WORD ch = EngCodePeek(); ch != kTblFloatEnd && !EngTextCursorAtEnd(); ch = EngCodePeek()) {
            const bool fBracket = EngTrackKeptRunAfter(&iKept) != FALSE;
            if (!fBracket && iKept == 0 && ch >= 0x20 && ch < 0x7F)
                text.push_back(char16_t(ch));
            if (EngTextSkipCode() == 0)
                break;
        }
        return text;
    }
    // The first floating cell before the insertion point (entered) holds the value and a formula
    // and shows the text.
    static void ExpectFloatingResult(double dValue, const std::u16string& shown)
    {
        ASSERT_EQ(Command("FloatingCellEdit"), 0);
        ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
        TBLFLOATCONTENT c;
        ASSERT_TRUE(TblFloatingCellContent(&c));
        EXPECT_TRUE(c.fValue);
        EXPECT_EQ(c.dValue, dValue);
        EXPECT_FALSE(c.formula.empty());
        EXPECT_EQ(FloatingText(), shown);
    }
    BYTE m_hTable = 0;
};

TEST_F(TableFormat, ARunOfCellCommandsIsWrittenWhenAnotherKindOfCommandComes)
{
    CreateTable(2, 2);
    ASSERT_EQ(Command("TableCellAttributeOn", {12}), 0);
    ASSERT_EQ(Command("TableCellJustification", {2}), 0);
    EXPECT_EQ(FormatItem(0, 0), std::vector<BYTE>{}) << "staged, not yet written";
    ASSERT_EQ(Command("TabKey"), 0);
    const std::vector<BYTE> want{0x84, 0x03, 2, 0, 0x00, 0x10, 0, 0, 0x84};
    EXPECT_EQ(FormatItem(0, 0), want) << "bold and centred";
    EXPECT_EQ(FormatItem(0, 1), std::vector<BYTE>{});
    EXPECT_EQ(g_tblFmtStage.wChanges, 0);
}

TEST_F(TableFormat, ATableWideAttributeReachesEveryColumn)
{
    CreateTable(3, 1);
    ASSERT_EQ(Command("TableAttributeOn", {8}), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("PosDocTop"), 0);
    EngMarkGoto(m_hTable);
    ASSERT_TRUE(TblInTable());
    for (int c = 0; c < 3; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(g_fmtTbl.columnDefs[size_t(c)].attr, 0x0100);
    }
}

TEST_F(TableFormat, TheBoldKeyOverSelectedCellsTurnsTheirBoldOnAndThenOffAgain)
{
    CreateTable(2, 1);
    ASSERT_EQ(Command("TableSelectOn", {4}), 0);
    ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0) << "a cell selection";
    EXPECT_EQ(EdtGetSelectionAttrs() & 0x1000, 0u);
    ASSERT_EQ(Command("BoldKey"), 0);
    const std::vector<BYTE> bold{0x84, 0x01, 0, 0, 0x00, 0x10, 0, 0, 0x84};
    EXPECT_EQ(FormatItem(0, 0), bold);
    EXPECT_EQ(FormatItem(0, 1), std::vector<BYTE>{}) << "only the selected cell";
    EXPECT_EQ(EdtGetSelectionAttrs() & 0x1000, 0x1000u) << "the bar shows the selected cell bold";
    // The key toggles by the cell's own word: pressed again it takes the bold away.
    ASSERT_EQ(Command("BoldKey"), 0);
    const std::vector<BYTE> plain{0x84, 0x01, 0, 0, 0x00, 0x00, 0, 0, 0x84};
    EXPECT_EQ(FormatItem(0, 0), plain);
    EXPECT_EQ(EdtGetSelectionAttrs() & 0x1000, 0u);
}

TEST_F(TableFormat, AFloatingCellIsMadeInTextButNotInATable)
{
    ASSERT_EQ(Typed("Total: "), 0);
    const DWORD cbBefore = EngTextLength();
    ASSERT_EQ(Command("FloatingCellCreate"), 0);
    EXPECT_EQ(EngCodePeek(), kTblFloatBegin) << "the insertion point before the new floating cell";
    EXPECT_GT(EngTextLength(), cbBefore);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Typed("|"), 0);
    ASSERT_EQ(Command("TableCreate", {2, 1}), 0);
    const DWORD cb = EngTextLength();
    ASSERT_EQ(Command("FloatingCellCreate"), 0);
    EXPECT_EQ(EngTextLength(), cb) << "nothing inserted in a table";
}

TEST_F(TableFormat, AFloatingCellGivenAFormulaShowsItsResultAndHoldsIt)
{
    ASSERT_EQ(Typed("Total: "), 0);
    ASSERT_EQ(Command("FloatingCellCreate"), 0);
    ASSERT_EQ(Command("FloatingCellEdit"), 0);
    ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0) << "in the floating cell";
    const std::u16string formula = u"=6*7";
    std::vector<WCHAR16> w(formula.begin(), formula.end());
    w.push_back(0);
    CQMToken t(kCmdFloatingCellFormula);
    ASSERT_NE(t.SetParamCount(1), 0);
    ASSERT_NE(t.SetParamString(0, w.data()), 0);
    ASSERT_EQ(t.Send(), 0);
    EXPECT_EQ(g_eng.doc.bTableState & kEngTableFloatingCell, 0) << "after the floating cell";
    // Back in the cell: its text is the result, its begin code holds the value and the formula.
    ExpectFloatingResult(42.0, u"42");
    // Undo takes the formula, its value and its result away in one step.
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("Undo"), 0);
    ASSERT_EQ(Command("FloatingCellEdit"), 0);
    TBLFLOATCONTENT u;
    ASSERT_TRUE(TblFloatingCellContent(&u));
    EXPECT_FALSE(u.fValue);
    EXPECT_TRUE(u.formula.empty());
    ASSERT_EQ(Command("FloatingCellEdit"), 0);
    EXPECT_EQ(FloatingText(), u"");
}

// A formula typed into a floating cell is taken when the insertion point leaves the cell: the
// cell shows its result and holds it; typed over, the result comes back from the formula.
TEST_F(TableFormat, AFormulaTypedIntoAFloatingCellShowsItsResultOnceTheCellIsLeft)
{
    ASSERT_EQ(Typed("Total: "), 0);
    ASSERT_EQ(Command("FloatingCellCreate"), 0);
    ASSERT_EQ(Command("FloatingCellEdit"), 0);
    ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
    ASSERT_EQ(Typed("=6*7"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ExpectFloatingResult(42.0, u"42");
    // Typed over, the formula stays and shows its result again.
    ASSERT_EQ(Command("FloatingCellEnd"), 0);
    ASSERT_EQ(Command("PosCharPrevious"), 0);
    ASSERT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
    ASSERT_EQ(Typed("5"), 0);
    ASSERT_EQ(Command("PosDocBottom"), 0);
    ASSERT_EQ(Command("FloatingCellEdit"), 0);
    EXPECT_EQ(FloatingText(), u"42");
}

}  // namespace
