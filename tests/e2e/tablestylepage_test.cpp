// tablestylepage_test.cpp: a predefined table style applied to a table, as the page shows it: the
// rows laid out after it take the style's fill in their cells.
#include "e2etest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsptables.h"
#include "tables/altfill.h"
#include "tables/tablerecord.h"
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
    // The colour in the middle of every cell the page's cell list holds, row by row.
    std::vector<uint32_t> CellColours(E2EPagePicture& pic)
    {
        std::vector<uint32_t> colours;
        const DWORD cRows = std::min<DWORD>(g_eng.doc.aLists[kDspListRows].cRecords, 3);
        for (DWORD iRow = 0; iRow < cRows; ++iRow) {
            const auto row = E2ERecord<DSPROW>(kDspListRows, iRow);
            for (DWORD i = row.firstCell; i < row.firstCell + row.cellCount; ++i) {
                const auto cell = E2ERecord<DSPCELL>(kDspListCells, i);
                colours.push_back(
                    pic.ColourAt(LONG(cell.left) + cell.width / 2, LONG(row.topNormal) + row.heightNormal / 2));
            }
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

namespace {

// A table laid out on the page before its style is applied: every row it had is laid out again
// with the style, so all its cells show the style's fill, and the style stays the table's through
// every later layout; no style applied takes the style data off the table again.
TEST_F(TableStylePage, RowsLaidOutBeforeTheStyleTakeIt)
{
    ASSERT_EQ(Command("TableCreate", {3, 3}), 0);
    bool fStyleData = false;   // the laid-out table carries its style's data for the cells
    auto drawn = [this, &fStyleData]() {
        const BYTE hHere = EngMarkSave();   // the formatting leaves the cursor at the text's end
        FormatDocument();
        fStyleData = E2ERecord<DSPTABLE>(kDspListTables, 0).styleData != nullptr;
        E2EPagePicture pic(1100, 600);
        pic.Draw(kVwViewDraft);
        EngMarkReturn(hHere);
        return CellColours(pic);
    };
    const struct {
        const char* name;
        LONG nStyle;       // -1: no style applied yet
        uint32_t want;     // every cell's colour; 0: not looked at
    } steps[] = {
        {"laid out without a style", -1, E2EPagePicture::kPaper},
        {"style 33 applied", 33, 0x80FFFFu},
        {"style 33 applied again", 33, 0x80FFFFu},
        {"no style", 127, 0},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        if (step.nStyle >= 0) {
            ASSERT_EQ(Command("TableApplyStyle", {step.nStyle}), 0);
        }
        const std::vector<uint32_t> colours = drawn();
        EXPECT_EQ(fStyleData, step.nStyle == 33) << "the table's style kept through its layouts";
        EXPECT_EQ(g_tblLayout.stylePacket != 0, step.nStyle == 33);
        ASSERT_EQ(colours.size(), 9u);
        for (size_t i = 0; i < colours.size() && step.want != 0; ++i)
            EXPECT_EQ(colours[i], step.want) << "cell " << i;
    }
}

}  // namespace
