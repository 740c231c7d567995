// tablestyle_test.cpp: a table style's margins and cell settings against what the cell set.
#include "format/breaks/lineend.h"
#include "format/breaks/tablestyle.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"

#include <gtest/gtest.h>

#include <array>

namespace {

// A style entry with the flag word and the values at their offsets.
std::array<BYTE, kFmtStyleEntrySize> StyleEntry(WORD wFlags, std::initializer_list<std::pair<UINT, WORD>> words,
                                           BYTE bVert = 0, BYTE bJust = 0)
{
    std::array<BYTE, kFmtStyleEntrySize> e{};
    e[0] = BYTE(wFlags);
    e[1] = BYTE(wFlags >> 8);
    e[8] = bVert;
    e[9] = bJust;
    for (const auto& [off, w] : words) {
        e[off] = BYTE(w);
        e[off + 1] = BYTE(w >> 8);
    }
    return e;
}

class TableStyle : public ::testing::Test {
protected:
    void SetUp() override
    {
        FmtTableStateReset();
        g_fmt.tblLayoutFlags = 0;
    }
};

TEST_F(TableStyle, MarginsAreTakenOnlyWhereNothingSetThem)
{
    CELLBORDERS& c = g_fmtTbl.cell;
    c.margins[1] = 77;                          // the cell's own margin 2
    // Margin 1 (bit 0x04, at 6) 0: taken and marked set; margin 2 (0x01, at 2) already 77;
    // margin 4 (0x02, at 4) 40.
    const auto row = StyleEntry(0x04 | 0x01 | 0x02, {{6, 0}, {2, 55}, {4, 40}});
    FmtStyleMargins(row.data(), UINT(row.size()));
    EXPECT_EQ(c.margins[0], 0);
    EXPECT_EQ(c.margins[1], 77);
    EXPECT_EQ(c.margins[3], 40);
    EXPECT_EQ(c.marginFlags, 0x04) << "only the 0 taken marks its margin set";
    EXPECT_EQ(g_fmtTbl.marginChanged, 0x04 | 0x02);

    // A later entry (the first column's) replaces none of them.
    const auto column = StyleEntry(0x04 | 0x02 | 0x08, {{6, 500}, {4, 600}, {8, 700}});
    FmtStyleMargins(column.data(), UINT(column.size()));
    EXPECT_EQ(c.margins[0], 0);
    EXPECT_EQ(c.margins[3], 40);
    EXPECT_EQ(c.margins[2], 700);
}

TEST_F(TableStyle, RowLayoutModeAndShortEntriesTakeNoMargins)
{
    const auto e = StyleEntry(0x0F, {{2, 1}, {4, 2}, {6, 3}, {8, 4}});
    g_fmt.tblLayoutFlags = kFmtLayoutWholeRows;
    FmtStyleMargins(e.data(), UINT(e.size()));
    g_fmt.tblLayoutFlags = 0;
    FmtStyleMargins(e.data(), kFmtStyleEntrySize - 1);
    for (WORD m : g_fmtTbl.cell.margins)
        EXPECT_EQ(m, 0);
}

TEST_F(TableStyle, CellSettingsKeepTheCellsOwnAndTheFirstStyles)
{
    FMTTABLESTATE& t = g_fmtTbl;
    const auto first = StyleEntry(0x01 | 0x08 | 0x02 | 0x04, {{2, 0x1234}, {6, 9}}, 3, 2);
    FmtStyleCellSettings(first.data(), UINT(first.size()));
    EXPECT_EQ(t.cellWord, 0x1234);
    EXPECT_EQ(t.cellJust, 2);
    EXPECT_EQ(t.vertWord, 9);
    EXPECT_EQ(t.vertByte, 3);
    EXPECT_EQ(t.vertSet, 1);
    EXPECT_EQ(t.cellSetFlags, 0x03);
    EXPECT_EQ(t.cellChanged, 0x0F);

    const auto later = StyleEntry(0x01 | 0x08 | 0x02 | 0x04, {{2, 0x5555}, {6, 1}}, 4, 1);
    FmtStyleCellSettings(later.data(), UINT(later.size()));
    EXPECT_EQ(t.cellWord, 0x1234);
    EXPECT_EQ(t.cellJust, 2);
    EXPECT_EQ(t.vertWord, 9) << "a vertical setting stays once its byte is set";
    EXPECT_EQ(t.vertByte, 3);

    // A cell that set its justification itself keeps it even while the value is 0.
    FmtTableStateReset();
    t.cellSetFlags = 0x02;
    FmtStyleCellSettings(first.data(), UINT(first.size()));
    EXPECT_EQ(t.cellJust, 0);
    EXPECT_EQ(t.cellWord, 0x1234);
}

}  // namespace
