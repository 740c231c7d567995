// tableclip_test.cpp: selected lines of tab-separated text turned into a table as the user drives
// it through the commands, and the table's cells copied and pasted through the table clip.
#include "e2etest.h"

#include "cmdnumbers.h"
#include "commands/clipboard.h"
#include "core/availability.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "support/celltext.h"
#include "tables/editedcell.h"
#include "tables/tblclip.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <string>
#include <vector>

namespace {

class TableClipCommands : public EndToEnd {
protected:
    void TearDown() override
    {
        TblDropEditedCell();
        g_tblClip = TBLCLIPSTATE{};
        EndToEnd::TearDown();
    }
    static void Key(const char* pszName) { ASSERT_EQ(Command(pszName), 0) << pszName; }
    static std::string CellText(WORD wRow, WORD wColumn) { return TestCellText(wRow, wColumn); }
    // "Intro", then the lines of tab-separated fields (each field typed, Tab between them), then
    // "end"; the lines selected and turned into a table, the insertion point in its first cell.
    void Convert(const std::vector<std::vector<std::string>>& lines)
    {
        ASSERT_EQ(Typed("Intro|"), 0);
        for (const std::vector<std::string>& fields : lines) {
            for (size_t i = 0; i < fields.size(); ++i) {
                if (i != 0)
                    Key("TabKey");
                ASSERT_EQ(Typed(fields[i].c_str()), 0);
            }
            ASSERT_EQ(Typed("|"), 0);
        }
        ASSERT_EQ(Typed("end"), 0);
        Key("PosDocTop");
        Key("PosLineDown");
        ASSERT_EQ(Command("SelectOn", {1}), 0);
        for (size_t i = 0; i < lines.size(); ++i)
            Key("PosLineDown");
        ASSERT_NE(g_eng.doc.wSelection, 0);
        ASSERT_EQ(Command("TableConvertFrom", {0}), 0);
        ASSERT_TRUE(TblInTable()) << "the insertion point ends in the first cell";
        EXPECT_EQ(TblCurrentRow(), 0);
        EXPECT_EQ(TblCurrentColumn(), 0);
    }
    // Two lines ("a b c" and "d e") turned into a table, laid out, the insertion point back in it
    // from the top.
    void ConvertedTable()
    {
        Convert({{"a", "b", "c"}, {"d", "e"}});
        FormatDocument();
        Key("PosDocTop");
        Key("PosLineDown");
    }
};

TEST_F(TableClipCommands, SelectedLinesOfTabbedFieldsBecomeATable)
{
    ConvertedTable();
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(g_fmt.cTableColumns, 3);
    EXPECT_EQ(CellText(0, 0), "a");
    EXPECT_EQ(CellText(0, 2), "c");
    EXPECT_EQ(CellText(1, 0), "d");
    EXPECT_EQ(CellText(1, 1), "e") << "the short row's last cell covers the missing column";
    EXPECT_EQ(TblGotoCell(2, 0), 0);
    EXPECT_FALSE(TblInTable()) << "two rows";
}

// The numbers of text turned into a table are numbers to a formula: the cells holding them get
// their calculation records as the table is made.
TEST_F(TableClipCommands, AFormulaReckonsWithTheNumbersOfTextTurnedIntoATable)
{
    Convert({{"1", "2", "x"}});
    ASSERT_EQ(TblGotoCell(0, 2), 0);
    Key("PosLineEnd");
    Key("DeleteCharPrevious");
    ASSERT_EQ(Typed("=A1+B1"), 0);
    Key("ShiftTabKey");
    EXPECT_EQ(CellText(0, 2), "3");
    EXPECT_EQ(CellText(0, 0), "1") << "a number's text stays as it was";
}

TEST_F(TableClipCommands, ACellCopiedDownAndABlockPastedOverCells)
{
    ConvertedTable();
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    // "a" copied into the cell below.
    ASSERT_EQ(Command("TableCellCopy", {0, 1}), 0);
    EXPECT_EQ(CellText(1, 0), "a");
    // The first row copied as a block and pasted from the second row's first cell.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(Command("TableSelectOn", {4}), 0);
    ASSERT_EQ(TblGotoCell(0, 2), 0);
    ASSERT_EQ(Command("TableCopy", {1}), 0);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "the copy ends the selection";
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    ASSERT_EQ(Command("TableRetrieve", {1}), 0);
    EXPECT_EQ(CellText(1, 0), "a");
    EXPECT_EQ(CellText(1, 1), "b");
    // Pasted as a new table after the text.
    Key("PosDocBottom");
    ASSERT_FALSE(TblInTable());
    ASSERT_EQ(Command("TableRetrieve", {1}), 0);
    ASSERT_TRUE(TblInTable()) << "the insertion point ends in the new table";
    EXPECT_NE(TblCurrentTableNumber(), 0);
    EXPECT_EQ(CellText(0, 2), "c");
}

// Cells copied or moved through the table's own commands (as the cut/copy dialog sends them)
// are on the clipboard: Paste is offered after each, and pastes them. The table's columns were
// written again once (a column made wider), as every table the Create dialog makes has them:
// the replaced column codes stay in the list, kept for undo.
TEST_F(TableClipCommands, PasteIsOfferedAfterCellsAreCopiedOrMoved)
{
    const auto pasteOffered = [] {
        CQMToken tok(kCmdEditPaste);
        return TokCheckAvailable(&tok) != 0;
    };
    const struct {
        const char* name;
        const char* pszCommand;
        LONG lKind;
        bool fSelect;   // the first row selected first
    } cases[] = {
        {"TableCopy of a block", "TableCopy", 1, true},
        {"TableCellCopy of the cell alone", "TableCellCopy", 4, false},
        {"TableMove of a block", "TableMove", 1, true},
    };
    ConvertedTable();
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    const WORD wWidth = g_fmtTbl.columnDefs[0].width;
    ASSERT_EQ(Command("TableColumnWidth", {LONG(wWidth) + 600}), 0);
    ASSERT_EQ(Command("TableFormat"), 0);
    ASSERT_NE(g_fmtTbl.columnDefs[0].width, wWidth) << "the columns were written again";
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Nothing on the clipboard first: Paste greyed.
        g_edtClip.bKind = 0;
        ASSERT_FALSE(pasteOffered());
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        if (c.fSelect) {
            ASSERT_EQ(Command("TableSelectOn", {4}), 0);
            ASSERT_EQ(TblGotoCell(0, 1), 0);
        }
        ASSERT_EQ(Command(c.pszCommand, {c.lKind}), 0);
        EXPECT_TRUE(pasteOffered()) << "the cells are on the clipboard";
    }
    // The moved block pastes back where it came from.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_EQ(Command("Paste"), 0);
    EXPECT_EQ(CellText(0, 0), "a");
    EXPECT_EQ(CellText(0, 1), "b");
}

}  // namespace
