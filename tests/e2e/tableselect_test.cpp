// tableselect_test.cpp: a cell selection in a table made with the create command: it is anchored
// at the cell where it began, and the selection keeps the insertion point's own cell.
#include "e2etest.h"

#include "commands/caseconv.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "tables/tblnav.h"

#include <array>
#include <string>

namespace tableselect_e2e {

using TableSelect = EndToEnd;

// Cell selection on in cell (row 1, column 1) of a 3x2 table: its anchor is that cell, so the
// selected range is that one cell (the anchor was never taken: the range reached from wherever
// the last anchor stood), and the insertion point is still in that cell after the highlight is
// drawn (the highlight's formatting left the table state where it ended, no cell at all); the
// selection's start keeps the cell it began in.
TEST_F(TableSelect, ACellSelectionIsAnchoredAtTheCellItBeganIn)
{
    ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
    for (int i = 0; i < 4; ++i)
        ASSERT_EQ(Command("TabKey"), 0);
    ASSERT_EQ(TblCurrentRow(), 1);
    ASSERT_EQ(TblCurrentColumn(), 1);
    g_fmt.iAnchorRow = g_fmt.iAnchorColumn = -1;
    ASSERT_EQ(Command("TableSelectOn", {4}), 0);
    EXPECT_EQ(g_eng.doc.wSelection & kEngSelCellKind, g_eng.doc.wSelection) << "a cell selection";
    EXPECT_EQ(g_fmt.iAnchorRow, 1);
    EXPECT_EQ(g_fmt.iAnchorColumn, 1);
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 1);
    TBLCELLRANGE range{};
    ASSERT_TRUE(TblGetSelectedCellRange(&range));
    EXPECT_EQ((std::array<int, 4>{range.iFirstCol, range.iLastCol, range.iFirstRow, range.iLastRow}),
              (std::array<int, 4>{1, 1, 1, 1}));
    EXPECT_EQ(g_eng.doc.selAnchor.fInTable, 1);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellColumn, 1);
    EXPECT_EQ(g_eng.doc.selAnchor.nCellRow, 1);
    EXPECT_EQ(g_eng.doc.selAnchor.wCellId, TblCurrentTableNumber());
}

// A 3x2 table typed a1 b1 c1 / a2 b2 c2; Draw() gives the drawn text, a line for each row.
class TableCellText : public EndToEnd {
protected:
    void SetUp() override
    {
        EndToEnd::SetUp();
        ASSERT_EQ(TypedTable3x2(), 0);
    }
    std::string Drawn()
    {
        const BYTE hHere = EngMarkSave();   // the drawing's formatting leaves the cursor elsewhere
        FormatDocument();
        m_pic->Draw(kVwViewDraft);
        EngMarkReturn(hHere);
        return E2EPagePicture::Text();
    }
    // The drawn text without its line ends, against the rows' cells without theirs.
    ::testing::AssertionResult Shows(std::string strRows)
    {
        std::string s = Drawn();
        std::erase(s, '\n');
        std::erase(strRows, '\n');
        if (s.find(strRows) != std::string::npos)
            return ::testing::AssertionSuccess();
        return ::testing::AssertionFailure() << "drawn " << s << ", expected " << strRows;
    }
};

// Each cell's text selected and put in upper case: exactly that cell changes (the selection
// neither stops short of the cell's end nor runs over its break into the next cell). A column
// or row the table does not have selects nothing.
TEST_F(TableCellText, SelectingACellTakesExactlyItsText)
{
    struct Case { int iColumn, iRow; BOOL fCell; const char* pszRows; };
    const Case cases[] = {
        {0, 0, TRUE, "A1b1c1\na2b2c2"},
        {1, 0, TRUE, "A1B1c1\na2b2c2"},
        {2, 0, TRUE, "A1B1C1\na2b2c2"},
        {0, 1, TRUE, "A1B1C1\nA2b2c2"},
        {2, 1, TRUE, "A1B1C1\nA2b2C2"},
        {3, 0, FALSE, "A1B1C1\nA2b2C2"},
        {1, 1, TRUE, "A1B1C1\nA2B2C2"},
        {0, 2, FALSE, "A1B1C1\nA2B2C2"},   // past the last row: leaves the table
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("column " + std::to_string(c.iColumn) + " row " + std::to_string(c.iRow));
        EXPECT_EQ(TblSelectCellText(c.iColumn, c.iRow), c.fCell);
        if (c.fCell) {
            // The selection ends in the cell, before its break.
            EXPECT_EQ(TblCurrentRow(), c.iRow);
            EXPECT_EQ(TblCurrentColumn(), c.iColumn);
            CQMToken upper(0x0019);
            ASSERT_EQ(EdtCaseUpper(&upper), 0);
            ASSERT_EQ(Command("SelectOff"), 0);
        }
        EXPECT_TRUE(Shows(c.pszRows));
    }
}

// A case command over a cell selection of columns 1-2 of both rows runs in each of those cells
// and in no other; the cell selection comes back afterwards.
TEST_F(TableCellText, ACaseCommandOverSelectedCellsChangesEachOfThem)
{
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(Command("TableSelectOn", {4}), 0);
    ASSERT_EQ(TblGotoCell(1, 2), 0);
    const WORD wKind = g_eng.doc.wSelection;
    ASSERT_NE(wKind & kEngSelCellKind, 0);
    CQMToken upper(0x0019);
    EXPECT_EQ(EdtCaseUpper(&upper), 0);
    EXPECT_EQ(g_eng.doc.wSelection, wKind) << "the cell selection comes back";
    ASSERT_EQ(Command("SelectOff"), 0);
    EXPECT_TRUE(Shows("a1B1C1a2B2C2"));
}

}  // namespace tableselect_e2e
