// tablestylepage_test.cpp: a predefined table style applied to a table, as the page shows it: the
// rows laid out after it take the style's fill in their cells.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "tables/altfill.h"
#include "tables/tblnav.h"

namespace {

class TableStylePage : public EndToEnd {
protected:
    void TearDown() override
    {
        TblTableFillsClear();
        EndToEnd::TearDown();
    }
    // A table of four columns and two rows with the style applied (127: none), a row put in
    // before row 1, and the page drawn: the colour in the middle of each of the new row's cells.
    std::vector<uint32_t> NewRowColours(LONG nStyle)
    {
        EXPECT_EQ(Command("TableCreate", {4, 2}), 0);
        EXPECT_EQ(Command("TableApplyStyle", {nStyle}), 0);
        EXPECT_EQ(TblGotoCell(1, 0), 0);
        EXPECT_EQ(Command("TableInsertRow", {1, 0}), 0);
        FormatDocument();
        E2EPagePicture pic(1100, 600);
        pic.Draw(kVwViewDraft);
        std::vector<uint32_t> colours;
        const DWORD cCells = g_eng.doc.aLists[kDspListCells].cRecords;
        for (DWORD i = 4; i < 8 && i < cCells; ++i) {
            const auto cell = E2ERecord<DSPCELL>(kDspListCells, i);
            const auto row = E2ERecord<DSPROW>(kDspListRows, 1);
            colours.push_back(pic.ColourAt(LONG(cell.left) + cell.width / 2, LONG(row.topNormal) + row.heightNormal / 2));
        }
        return colours;
    }
};

// Style 33 fills the table with fill style 9 in light cyan (128 255 255): the new row's cells
// are drawn in it; without a style they stay white.
TEST_F(TableStylePage, WithoutAStyleTheCellsStayWhite)
{
    const std::vector<uint32_t> plain = NewRowColours(127);
    ASSERT_EQ(plain.size(), 4u);
    for (uint32_t u : plain)
        EXPECT_EQ(u, E2EPagePicture::kPaper);
}

TEST_F(TableStylePage, APredefinedStylesFillShowsInTheCellsOfItsTable)
{
    const std::vector<uint32_t> styled = NewRowColours(33);
    ASSERT_EQ(styled.size(), 4u);
    for (uint32_t u : styled)
        EXPECT_EQ(u, 0x80FFFFu);
}

}  // namespace
