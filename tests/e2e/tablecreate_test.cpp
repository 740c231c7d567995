// tablecreate_test.cpp: a table made with the create command in a typed document: the insertion
// point stands in its first cell, the text typed next stays there, and the formatted document
// keeps the table's rows and cells; one Undo takes the table back alone.
#include "e2etest.h"

#include "engine/markers.h"
#include "display/viewcaret.h"
#include "format/fonts/editcontext.h"
#include "format/fmtstate.h"
#include "tables/tblcreate.h"
#include "tables/tblnav.h"

namespace {

// The editing context at the caret, as the context check reads it: 0 the main text, 2 a table.
constexpr WORD kTableCreateCtxMain = 0;
constexpr WORD kTableCreateCtxTable = 2;
WORD TableCreateContext()
{
    WORD wCode = 0;
    return FmtGetEditContext(&wCode);
}

using TableCreation = EndToEnd;

TEST_F(TableCreation, TheTypedTextGoesIntoTheFirstCell)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    EXPECT_EQ(TableCreateContext(), kTableCreateCtxMain);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_TRUE(TblInTable()) << "the insertion point is in the new table";
    EXPECT_EQ(TableCreateContext(), kTableCreateCtxTable) << "the bars follow the table's context";
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    ASSERT_EQ(Typed("xxxx"), 0);
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    // Cell by cell through the table: three columns in each of two rows, then out of it.
    const std::pair<int, int> want[] = {{0, 1}, {0, 2}, {1, 0}, {1, 1}, {1, 2}};
    for (const auto& [iRow, iColumn] : want) {
        ASSERT_EQ(TblNextCell(), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(TblCurrentRow(), iRow);
        EXPECT_EQ(TblCurrentColumn(), iColumn);
    }
    EXPECT_EQ(TblNextCell(), 0);
    EXPECT_FALSE(TblInTable()) << "after the last cell the table ends";
    EXPECT_EQ(TableCreateContext(), kTableCreateCtxMain);
    // The document with its table formats onto the first page.
    FormatDocument();
    const DSPPAGE* pPage = PageRecord(0);
    ASSERT_NE(pPage, nullptr);
    EXPECT_GE(pPage->lineCount, 2u);
}

// One Undo takes the made table back alone (the text typed before it stays), and Redo brings it
// again; the texts are compared laid out to their end, where the formatter has written the row
// and cell codes out whole.
TEST_F(TableCreation, UndoTakesTheTableBackAlone)
{
    ASSERT_EQ(Typed("Before the table.|"), 0);
    FormatDocument();
    const std::vector<BYTE> before = Visible(g_eng.hDocCurrent);
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    ASSERT_TRUE(TblInTable());
    FormatDocument();
    const std::vector<BYTE> with = Visible(g_eng.hDocCurrent);
    ASSERT_NE(with, before);
    ASSERT_EQ(Command("Undo"), 0);
    FormatDocument();
    EXPECT_EQ(Visible(g_eng.hDocCurrent), before);
    ASSERT_EQ(Command("Redo"), 0);
    FormatDocument();
    EXPECT_EQ(Visible(g_eng.hDocCurrent), with);
}

// The create dialog sends the table, then its settings and the table format as commands of their
// own: the definition rewritten in a later undo step keeps the first one, deleted, for undo,
// right ahead of the live one. Laid out again from the top (as a click's hit test walks to a
// line's start and back), the table is one table: nothing of it is taken apart and the insertion
// point comes back into its first cell.
TEST_F(TableCreation, ARewrittenDefinitionKeptForUndoOpensNoSecondTable)
{
    ASSERT_EQ(Typed("Hello world.|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
    TblApplyNewTableDefaults();
    ASSERT_EQ(Command("TableFormat"), 0);
    ASSERT_TRUE(TblInTable());
    const std::vector<BYTE> before = Visible(g_eng.hDocCurrent);
    const BYTE hHere = EngMarkHere();
    ASSERT_TRUE(EngGotoLineRecordStart(0, 0));
    EngMarkReturn(hHere);
    EngMarkFree(hHere);
    EXPECT_EQ(Visible(g_eng.hDocCurrent), before);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(TblCurrentRow(), 0);
    EXPECT_EQ(TblCurrentColumn(), 0);
    EXPECT_EQ(g_fmt.cTableColumns, 3);
}

}  // namespace

// Text typed at the document's top, above a table the insertion point was in, goes in before
// the table and leaves the table whole: the move to the top jumps there without laying the text
// out, and the formatter, still holding the table it came from as open, took the table's own
// definition for one inside it, turned the table into text and laid it out for ever.
TEST_F(TableCreation, TextTypedAtTheTopAboveATableLeavesTheTable)
{
    // The table's definitions and cell ends in a text.
    const auto tableCodes = [](const std::vector<BYTE>& v) {
        int cDefinitions = 0, cCells = 0;
        for (size_t i = 0; i + 1 < v.size(); ++i) {
            cDefinitions += v[i] == 0xD4 && v[i + 1] == 0x2A ? 1 : 0;
            cCells += v[i] == 0xD0 && v[i + 1] == 0x0A ? 1 : 0;
        }
        return std::pair<int, int>{cDefinitions, cCells};
    };
    ASSERT_EQ(Typed("Table:|"), 0);
    ASSERT_EQ(Command("TableCreate", {3, 1}), 0);
    ASSERT_EQ(Typed("a"), 0);
    ASSERT_EQ(TblNextCell(), 0);
    ASSERT_EQ(Typed("b"), 0);
    ASSERT_TRUE(TblInTable());
    ASSERT_EQ(tableCodes(Visible(g_eng.hDocCurrent)).first, 1);
    ASSERT_EQ(Command("PosDocTop"), 0);
    ASSERT_EQ(Typed("Top"), 0);
    FormatDocument();
    const std::vector<BYTE> text = Visible(g_eng.hDocCurrent);
    const std::string s(text.begin(), text.end());
    EXPECT_EQ(s.rfind("TopTable:", 0), 0u) << "the typed text stands first";
    // Laid out whole, the table of three cells keeps its definition and two cell ends (the last
    // cell ends with the row).
    EXPECT_EQ(tableCodes(text), (std::pair<int, int>{1, 2})) << "the table keeps its definition and cells";
}
