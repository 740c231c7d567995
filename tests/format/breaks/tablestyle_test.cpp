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

#include "tabletest.h"

#include <vector>

namespace {

// A table's style data built part by part, and the table record pointing at it.
class ApplyTableStyle : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        g_fmt.tblLayoutFlags = 0;
        g_fmt.cTableColumns = 3;
        style.assign(kFmtStyleRowsOffset + 2 * kFmtStyleRowSize, 0);
        style[4] = 0xFF;               // no header row
        Attach();
    }
    void TearDown() override
    {
        pTable->styleData = nullptr;
        TableTest::TearDown();
    }
    void Attach(UINT cb = 0)
    {
        pTable->styleData = style.data();
        pTable->styleSize = cb != 0 ? cb : DWORD(style.size());
    }
    void Flags(WORD w, BYTE b2, BYTE b3)
    {
        style[0] = BYTE(w);
        style[1] = BYTE(w >> 8);
        style[2] = b2;
        style[3] = b3;
    }
    // Part p (0 header, 1 first column, 2 last column, 3 whole table) or, with bRow, row entry p.
    BYTE* Part(UINT p, bool bRow = false)
    {
        return bRow ? &style[kFmtStyleRowsOffset + p * kFmtStyleRowSize + 4]
                    : &style[kFmtStyleHeaderSize + p * kFmtStylePartSize];
    }
    void Rows(BYTE bFirst, BYTE cRows) { style[5] = bFirst; style[6] = cRows; }
    void RowFlags(UINT i, WORD w, WORD w2 = 0)
    {
        BYTE* p = &style[kFmtStyleRowsOffset + i * kFmtStyleRowSize];
        p[0] = BYTE(w); p[1] = BYTE(w >> 8); p[2] = BYTE(w2); p[3] = BYTE(w2 >> 8);
    }
    static void Entry(BYTE* p, const std::array<BYTE, kFmtStyleEntrySize>& e) { std::copy(e.begin(), e.end(), p); }
    static void Group(BYTE* pPart, UINT off, BYTE b) { std::fill(pPart + 2 * kFmtStyleEntrySize + off, pPart + 2 * kFmtStyleEntrySize + off + 4, b); }
    std::vector<BYTE> style;
};

// The row's entry gave margins, so the first column's margins are not taken; the column still
// gives the border group the cell left unset, but not the fill the cell set itself.
TEST_F(ApplyTableStyle, TheRowEntryComesBeforeTheFirstColumn)
{
    Flags(kTsFirstBorder | kTsFirstFill | kTsFirstCell, 0, kTs3FirstMargins);
    Rows(1, 2);
    RowFlags(0, kTsRowMargins | kTsRowCell);
    Entry(Part(0, true), StyleEntry(0x01, {{2, 55}}));
    Entry(Part(0, true) + kFmtStyleEntrySize, StyleEntry(0x01, {{2, 0x1234}}));
    Entry(Part(1), StyleEntry(0x01 | 0x02, {{2, 99}, {4, 66}}));
    Entry(Part(1) + kFmtStyleEntrySize, StyleEntry(0x01 | 0x08, {{2, 0x4321}}, 0, 3));
    Group(Part(1), 0, 0x11);
    Group(Part(1), 4, 0x22);
    g_fmtTbl.cell.groups[2][3] = 0x05;     // the cell's own fill
    FmtApplyTableStyle(1, 0);
    const CELLBORDERS& c = g_fmtTbl.cell;
    EXPECT_EQ(c.margins[1], 55);
    EXPECT_EQ(c.margins[3], 0) << "the column's margins give way to the row's";
    EXPECT_EQ(g_fmtTbl.cellWord, 0x1234);
    EXPECT_EQ(g_fmtTbl.cellJust, 0) << "the column's cell entry gives way to the row's";
    EXPECT_EQ(c.groups[0][0], 0x11);
    EXPECT_EQ(c.groups[2][3], 0x05) << "the cell's own fill stays";
}

TEST_F(ApplyTableStyle, TheHeaderRowAndRowLayoutMode)
{
    struct ROW { const char* name; BYTE layout; WORD margin2; BYTE border; BYTE third; WORD cellWord; };
    const ROW rows[] = {
        {"header row", 0, 70, 0x33, 0x44, 0x0777},
        {"row-layout mode takes only the border group", kFmtLayoutWholeRows, 0, 0x33, 0xFF, 0},
    };
    Flags(kTsHeaderBorder | kTsHeaderCell, kTs2HeaderMargins | kTs2HeaderThird, 0);
    style[4] = 0;                      // row 0 is the header row
    Entry(Part(0), StyleEntry(0x01, {{2, 70}}));
    Entry(Part(0) + kFmtStyleEntrySize, StyleEntry(0x01, {{2, 0x0777}}));
    Group(Part(0), 0, 0x33);
    Group(Part(0), 8, 0x44);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FmtTableStateReset();
        g_fmt.cTableColumns = 3;
        g_fmt.tblLayoutFlags = r.layout;
        FmtApplyTableStyle(0, 1);
        EXPECT_EQ(g_fmtTbl.cell.margins[1], r.margin2);
        EXPECT_EQ(g_fmtTbl.cell.groups[0][0], r.border);
        EXPECT_EQ(g_fmtTbl.cell.groups[1][3], r.third);
        EXPECT_EQ(g_fmtTbl.cellWord, r.cellWord);
    }
    FmtTableStateReset();
    g_fmt.cTableColumns = 3;
    g_fmt.tblLayoutFlags = 0;
    FmtApplyTableStyle(1, 1);
    EXPECT_EQ(g_fmtTbl.cell.groups[0][3], 0xFF) << "another row is no header row";
}

// Without margins from any other source the whole table's apply; the last column gives its cell
// entry. A style shorter than a part leaves that part out.
TEST_F(ApplyTableStyle, TheLastColumnAndTheWholeTable)
{
    Flags(kTsLastCell, kTs2TableMargins, 0);
    Entry(Part(2) + kFmtStyleEntrySize, StyleEntry(0x08, {}, 0, 4));
    Entry(Part(3), StyleEntry(0x02, {{4, 88}}));
    FmtApplyTableStyle(0, 2);
    EXPECT_EQ(g_fmtTbl.cellJust, 4);
    EXPECT_EQ(g_fmtTbl.cell.margins[3], 88);

    FmtTableStateReset();
    g_fmt.cTableColumns = 3;
    Attach(kFmtStyleHeaderSize + 3 * kFmtStylePartSize - 1);
    FmtApplyTableStyle(0, 2);
    EXPECT_EQ(g_fmtTbl.cell.margins[3], 0) << "the whole table's part lies past the data";
    EXPECT_EQ(g_fmtTbl.cellJust, 0) << "so does the last column's";
    pTable->styleData = nullptr;
    FmtApplyTableStyle(0, 2);
    EXPECT_EQ(g_fmtTbl.cellJust, 0);
}

// The last column is the last of the columns the table's column codes gave: its cell, or a
// joined cell that covers it, takes the last column's entry; a cell before it does not.
TEST_F(ApplyTableStyle, TheLastColumnIsTheLastOfTheTablesColumns)
{
    Flags(kTsLastCell, 0, 0);
    Entry(Part(2) + kFmtStyleEntrySize, StyleEntry(0x08, {}, 0, 4));
    const struct {
        const char* name;
        int cColumns, iCell;
        BYTE span;
        BYTE just;
    } rows[] = {
        {"the last of five columns", 5, 4, 1, 4},
        {"the column before it", 5, 3, 1, 0},
        {"a joined cell covering the last column", 5, 3, 2, 4},
        {"a joined cell ending before it", 5, 2, 2, 0},
        {"a one-column table's only cell", 1, 0, 1, 4},
        {"a table whose columns are not read yet", 0, 0, 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        FmtTableStateReset();
        g_fmt.cTableColumns = r.cColumns;
        g_fmt.tblCellSpan = r.span;
        FmtApplyTableStyle(0, r.iCell);
        EXPECT_EQ(g_fmtTbl.cellJust, r.just);
    }
    g_fmt.tblCellSpan = 1;
}

}  // namespace

#include "display/lines/dspline.h"
#include "format/breaks/tablerows.h"

namespace {

// The style's colours reach the block the page display draws the cell with, which the cell's
// first line made before the style was applied; a line that is not the cell's first changes no
// block.
TEST_F(ApplyTableStyle, TheCellsDrawnBlockTakesWhatTheStyleGave)
{
    Flags(kTsFirstBorder, 0, 0);
    Group(Part(1), 0, 0x40);                  // the first column's first fill colour
    pCell->firstLine = g_eng.doc.aLists[kDspListLines].iCurrent;
    pCell->borders = nullptr;
    g_fmt.lineRec.kindFlags = kDlTableLine;
    FmtApplyTableStyle(1, 0);
    // The cell record is packed: its block pointer is read into a local before it is compared.
    const auto borders = [&] { return static_cast<const CELLBORDERS*>(pCell->borders); };
    FmtCellRetakeBlock();
    EXPECT_EQ(borders(), nullptr) << "not the cell's first line";

    g_fmt.lineRec.kindFlags = kDlTableLine | kDlCellFirst;
    FmtCellRetakeBlock();
    ASSERT_NE(borders(), nullptr);
    EXPECT_NE(borders()->sides & kCbsFill, 0);
    EXPECT_EQ(borders()->fillColor[0], 0x40);
    EXPECT_NE(pTable->tableOptions & kDtbOptAttrBlocks, 0);

    // Without anything to draw the block goes.
    FmtTableStateReset();
    FmtCellRetakeBlock();
    EXPECT_EQ(borders(), nullptr);
}

}  // namespace

namespace {

// A row laid out whole (the web layout) takes from the style neither a line colour nor a second
// fill colour, and an attribute word without the bits 0x0080, 0x0800 and 0x8000; laid out cell by
// cell the same entry gives all of them.
TEST_F(ApplyTableStyle, ARowLaidOutWholeTakesLessOfTheStyle)
{
    Rows(0, 1);
    RowFlags(0, kTsRowCell | kTsRowBorder | kTsRowFill | kTsRowThird);
    Entry(Part(0, true) + kFmtStyleEntrySize, StyleEntry(0x01, {{2, 0x88A1}}));
    Group(Part(0, true), 0, 0x11);
    Group(Part(0, true), 4, 0x22);
    Group(Part(0, true), 8, 0x33);
    const struct {
        const char* name;
        BYTE layout;
        WORD cellWord;
        BYTE second, line;
    } rows[] = {
        {"cell by cell", 0, 0x88A1, 0x33, 0x22},
        {"a row laid out whole", kFmtLayoutWholeRows, 0x0021, 0xFF, 0xFF},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        FmtTableStateReset();
        g_fmt.cTableColumns = 3;
        g_fmt.tblLayoutFlags = r.layout;
        FmtApplyTableStyle(0, 1);
        EXPECT_EQ(g_fmtTbl.cellWord, r.cellWord);
        EXPECT_EQ(g_fmtTbl.cell.groups[0][3], 0x11) << "the first fill colour";
        EXPECT_EQ(g_fmtTbl.cell.groups[1][3], r.second);
        EXPECT_EQ(g_fmtTbl.cell.groups[2][3], r.line);
    }
    g_fmt.tblLayoutFlags = 0;
}

}  // namespace
