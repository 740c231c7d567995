// dlgsupport_test.cpp: the selected cells' lines and fills merged into the lines page's slots
// over a real table's cells (edges, inside line, outline, per-side mode, colours).
#include "tables/tabletest.h"

#include "engine/engstate.h"
#include "tables/ui/dlgsupport.h"

#include <map>
#include <utility>

namespace {

// What each cell gives, by (row, column); cells not listed follow every default.
std::map<std::pair<int, int>, TBLCELLLINES> g_dsCells;

// Stands in for the reader of one cell. TblReadSelectionLines has to put the insertion point in a
// cell before the call, since the lookup goes by the current row and column. A cell without an
// entry leaves *pCell as the caller filled it.
bool DsRead(TBLCELLLINES* pCell)
{
    const auto it = g_dsCells.find({TblCurrentRow(), TblCurrentColumn()});
    if (it != g_dsCells.end())
        *pCell = it->second;
    return true;
}

// In the arguments for the sides, 1 is a side that follows the default and a higher number is a
// line of the cell's own.
TBLCELLLINES DsCell(int nLeft, int nRight, int nTop, int nBottom, int nFill = kTblListDefault, DWORD dwFore = 0)
{
    TBLCELLLINES c;
    c.aSides[kTblPageLeft] = nLeft;
    c.aSides[kTblPageRight] = nRight;
    c.aSides[kTblPageTop] = nTop;
    c.aSides[kTblPageBottom] = nBottom;
    c.nFill = nFill;
    c.dwFore = dwFore;
    return c;
}

class SelectionLines : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_dsCells.clear();
    }
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        g_dsCells.clear();
        TableTextTest::TearDown();
    }
    // GoogleTest runs SetUp and TearDown once per test body, so a loop over cases gets its fresh
    // table here, from the second call on. That also empties g_dsCells and the selection: select
    // and list cells after this call.
    void Table(int cRows, int cColumns)
    {
        if (m_fMade) {
            SelectionLines::TearDown();
            SelectionLines::SetUp();
        }
        m_fMade = true;
        BeginSmallTable(cRows, cColumns);
    }
    bool m_fMade = false;
};

TEST_F(SelectionLines, TwoCellsOfAColumnGiveTheirOuterSidesAndTheInsideLine)
{
    Table(3, 2);
    SelectCells(0, 0, 1, 0);
    // The first cell has its own top line (list index 3, position 5); the rest follow the default.
    g_dsCells[{0, 0}] = DsCell(1, 1, 5, 1);
    // The 7 and 9 come back unchanged in slots 8 and 9, whatever the cells hold.
    const TBLSELLINES l = TblReadSelectionLines(false, 7, 9, DsRead);
    EXPECT_EQ(l.aSlots[kTblPageTop], 5) << "only the first cell's top is on the edge";
    EXPECT_EQ(l.aSlots[kTblPageBottom], 1);
    EXPECT_EQ(l.aSlots[kTblPageLeft], 1);
    EXPECT_EQ(l.aSlots[kTblPageRight], 1);
    EXPECT_EQ(l.aSlots[4], 1) << "the sides between the cells follow the default";
    EXPECT_EQ(l.nOutline, 0) << "one outer side differs";
    EXPECT_EQ(l.aSlots[8], 7);
    EXPECT_EQ(l.aSlots[9], 9);
    EXPECT_EQ(TblCurrentRow(), 1) << "the insertion point comes back";

    // With every side on its own slot, the second cell's top meets the first's.
    const TBLSELLINES p = TblReadSelectionLines(true, 7, 9, DsRead);
    // Per-side mode merges the tops of both cells, 5 and 1, and unlike values give 0. The call
    // above took the first cell's top alone.
    EXPECT_EQ(p.aSlots[kTblPageTop], 0);
    EXPECT_EQ(p.aSlots[4], 1);
}

TEST_F(SelectionLines, TheOutlineIsTheCommonOuterLine)
{
    const struct {
        const char* name;
        int nOddSide;   // a side of cell (1, 1) given another line, -1 none
        int nOutline;
    } rows[] = {{"all outer sides alike", -1, 6}, {"the right side differs", kTblPageRight, 0},
                {"the bottom side differs", kTblPageBottom, 0}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 2);
        SelectCells(0, 0, 1, 1);
        g_dsCells[{0, 0}] = DsCell(6, 1, 6, 1);
        g_dsCells[{0, 1}] = DsCell(1, 6, 6, 1);
        g_dsCells[{1, 0}] = DsCell(6, 1, 1, 6);
        TBLCELLLINES last = DsCell(1, 6, 1, 6);
        if (r.nOddSide >= 0)
            last.aSides[r.nOddSide] = 8;
        g_dsCells[{1, 1}] = last;
        const TBLSELLINES l = TblReadSelectionLines(false, 0, 0, DsRead);
        EXPECT_EQ(l.nOutline, r.nOutline);
        EXPECT_EQ(l.aSlots[4], 1);
    }
}

TEST_F(SelectionLines, InsideSidesThatDifferMakeTheInsideLineBlankButDefaultsAfterwardsPass)
{
    // The result depends on which cell has the default: 1 above 4 gives 4, but 4 above 1 gives 0,
    // so the two values of a case cannot be swapped.
    const struct {
        const char* name;
        int nFirstBottom, nSecondTop;
        int nInside;
    } rows[] = {
        {"top 1 then a bottom of its own", 3, 1, 0},
        {"both their own and alike", 4, 4, 4},
        {"a top of its own, the bottom following the default", 1, 4, 4},
        {"a bottom of its own only", 4, 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 1);
        SelectCells(0, 0, 1, 0);
        g_dsCells[{0, 0}] = DsCell(1, 1, 1, r.nFirstBottom, 2, 0x0000FF);
        g_dsCells[{1, 0}] = DsCell(1, 1, r.nSecondTop, 1, 2, 0x00FF00);
        const TBLSELLINES l = TblReadSelectionLines(false, 0, 0, DsRead);
        EXPECT_EQ(l.aSlots[4], r.nInside);
        EXPECT_EQ(l.aSlots[5], 2) << "both cells have fill 2";
        // This slot is a flag, with 1 for a difference, while in the line slots a difference is 0.
        EXPECT_EQ(l.aSlots[6], 1) << "their foreground colours differ";
        EXPECT_EQ(l.aSlots[7], 0);
    }
}

TEST_F(SelectionLines, ColumnSettingsThatDifferAmongTheSelectedColumnsAreMarked)
{
    Table(3, 3);
    EXPECT_EQ(TblQueryIndexPlusOne(), 3);
    // Starts as junk, so the 0 expected below shows that the scan writes the flags even when
    // nothing differs.
    BYTE bWidthFlags = 0xEE;
    EXPECT_EQ(TblScanColumnFormats(kTblRoomWholeTable, &bWidthFlags), 0) << "columns made alike";
    EXPECT_EQ(bWidthFlags, 0);
    g_fmtTbl.columnDefs[2].width = 900;
    g_fmtTbl.columnDefs[2].gapLeft = 7;
    g_fmtTbl.columnDefs[2].widthFlags ^= 0x01;
    g_fmtTbl.columnDefs[1].alignFlags = BYTE((g_fmtTbl.columnDefs[1].alignFlags & ~0x07) | 0x03);
    EXPECT_EQ(TblScanColumnFormats(kTblRoomWholeTable, &bWidthFlags), 0x01 | 0x04 | 0x10);
    EXPECT_EQ(bWidthFlags, 0x01);
    // Only the first two columns selected: the third's differences do not count.
    SelectCells(0, 0, 1, 1);
    // Alignment is the one thing set apart between columns 0 and 1, so 0x01 is its bit; 0x04 and
    // 0x10 came from column 2.
    EXPECT_EQ(TblScanColumnFormats(kTblRoomSelection, &bWidthFlags), 0x01);
    EXPECT_EQ(bWidthFlags, 0);
}

}  // namespace
