// tablecellfont_test.cpp: a cell's attribute word as the page shows it: a table style's bold
// header and the cell attribute command draw the cell's text in the bold font, the other cells in
// the plain one.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "format/fmtstate.h"
#include "tables/altfill.h"
#include "tables/tblnav.h"

#include <vector>

namespace {

constexpr WORD kBoldBit = 0x1000;

class TableCellFont : public EndToEnd {
protected:
    void TearDown() override
    {
        TblTableFillsClear();
        EndToEnd::TearDown();
    }
    // A table of three columns and two rows, every cell holding the same text.
    void SameTextTable()
    {
        ASSERT_EQ(Command("TableCreate", {3, 2}), 0);
        for (int i = 0; i < 6; ++i) {
            if (i > 0)
                ASSERT_EQ(Command("TabKey"), 0);
            ASSERT_EQ(Typed("mmmm"), 0);
        }
    }
    // The page drawn: the ink of each cell, row by row (the cell's area inside its frame).
    std::vector<long> CellInk()
    {
        const BYTE hHere = EngMarkSave();
        FormatDocument();
        EngMarkReturn(hHere);
        E2EPagePicture pic(1100, 700);
        pic.Draw(kVwViewDraft);
        std::vector<long> ink;
        const DWORD cRows = std::min<DWORD>(g_eng.doc.aLists[kDspListRows].cRecords, 2);
        for (DWORD iRow = 0; iRow < cRows; ++iRow) {
            const auto row = E2ERecord<DSPROW>(kDspListRows, iRow);
            for (DWORD i = row.firstCell; i < row.firstCell + row.cellCount; ++i) {
                const auto cell = E2ERecord<DSPCELL>(kDspListCells, i);
                constexpr LONG kIn = 3 * kUnitsPerPixel;   // inside the cell's frame lines
                ink.push_back(pic.Ink(cell.left + kIn, row.topNormal + kIn, cell.left + cell.width - kIn,
                                      row.topNormal + row.heightNormal - kIn));
            }
        }
        return ink;
    }
    // The attribute word in force in cell (row, column), where the insertion point goes.
    static WORD AttrsInCell(WORD wRow, WORD wColumn)
    {
        if (TblGotoCell(wRow, wColumn) != 0)
            return 0xFFFF;
        return g_fmt.wAttrMask;
    }
};

// Bold text is drawn with wider strokes: the same text takes clearly more ink.
bool Bolder(long lBold, long lPlain)
{
    return lBold * 100 > lPlain * 115;
}
bool AboutTheSame(long a, long b)
{
    return a * 100 < b * 108 && b * 100 < a * 108;
}

// Style 13 gives its first row bold, centred cells; the rest of the table is plain. Without a
// style every cell is drawn alike.
struct StyleCase {
    const char* name;
    LONG nStyle;
    bool fBoldHeader;
};
void PrintTo(const StyleCase& c, std::ostream* os)
{
    *os << c.name;
}
class TableStyleFont : public TableCellFont, public ::testing::WithParamInterface<StyleCase> {};

TEST_P(TableStyleFont, AStylesBoldHeaderIsDrawnInTheBoldFont)
{
    const StyleCase& c = GetParam();
    SameTextTable();
    ASSERT_EQ(Command("TableApplyStyle", {c.nStyle}), 0);
    const std::vector<long> ink = CellInk();
    ASSERT_EQ(ink.size(), 6u);
    for (size_t i = 0; i < 6; ++i)
        ASSERT_GT(ink[i], 0) << "cell " << i << " shows its text";
    for (size_t i = 0; i < 3; ++i) {
        if (c.fBoldHeader)
            EXPECT_TRUE(Bolder(ink[i], ink[i + 3])) << "column " << i << ": " << ink[i] << " against " << ink[i + 3];
        else
            EXPECT_TRUE(AboutTheSame(ink[i], ink[i + 3])) << "column " << i << ": " << ink[i] << " against " << ink[i + 3];
    }
    EXPECT_EQ((AttrsInCell(0, 1) & kBoldBit) != 0, c.fBoldHeader) << "the header's attributes at the insertion point";
    EXPECT_EQ(AttrsInCell(1, 1) & kBoldBit, 0) << "a body cell's";
}

INSTANTIATE_TEST_SUITE_P(Styles, TableStyleFont,
                         ::testing::Values(StyleCase{"NoStyle", 127, false}, StyleCase{"Style13", 13, true}));

// The cell attribute command: the cell it was given in is drawn bold, its neighbours plain; a
// cell after it starts plain again.
TEST_F(TableCellFont, TheCellAttributeCommandDrawsItsCellBold)
{
    SameTextTable();
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    ASSERT_EQ(Command("TableCellAttributeOn", {12}), 0);
    ASSERT_EQ(Command("TabKey"), 0);   // another kind of command writes the cell
    const std::vector<long> ink = CellInk();
    ASSERT_EQ(ink.size(), 6u);
    EXPECT_TRUE(Bolder(ink[4], ink[1])) << ink[4] << " against " << ink[1];
    EXPECT_TRUE(Bolder(ink[4], ink[5])) << ink[4] << " against " << ink[5];
    EXPECT_TRUE(AboutTheSame(ink[3], ink[5])) << ink[3] << " against " << ink[5];
    EXPECT_NE(AttrsInCell(1, 1) & kBoldBit, 0);
    EXPECT_EQ(AttrsInCell(1, 2) & kBoldBit, 0) << "the next cell starts without the attribute";
    EXPECT_EQ(AttrsInCell(1, 0) & kBoldBit, 0);
}

}  // namespace
