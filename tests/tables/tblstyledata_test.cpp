// tblstyledata_test.cpp: predefined table styles as the formatter gives them to each cell: the
// style's data built from its packet and applied at cell starts of a table laid out with it.
#include "engine/enginetest.h"

#include "display/lines/dsplists.h"
#include "display/lines/dsptables.h"
#include "engine/linestyles.h"
#include "format/breaks/rowhooks.h"
#include "format/breaks/tablestyle.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "support/linestylepackets.h"
#include "boxes/styles/fillstyle.h"
#include "tables/tablerecord.h"
#include "tables/tblstyledata.h"
#include "tables/tblstyles.h"

#include <optional>
#include <vector>

namespace {

class StyleData : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_packets.emplace();
        m_pSavedTable = g_eng.doc.aLists[kDspListTables].pCurrent;
        m_lSavedPos = g_fmt.lTablePos;
        g_fmt.lTablePos = 0;
        g_eng.doc.aLists[kDspListTables].pCurrent = reinterpret_cast<BYTE*>(&m_table);
    }
    void TearDown() override
    {
        g_eng.doc.aLists[kDspListTables].pCurrent = m_pSavedTable;
        g_fmt.lTablePos = m_lSavedPos;
        g_tblLayout.stylePacket = 0;
        FmtTableStateReset();
        m_packets.reset();
        EngineTest::TearDown();
    }
    // Predefined style n laid out as a table's style: its packet made and read, its data built.
    void UseStyle(int n, WORD wLastRow = 0)
    {
        g_tblLayout.stylePacket = TblStyleResolve(SHORT(-n), nullptr, FALSE);
        ASSERT_NE(g_tblLayout.stylePacket, 0);
        const BYTE* p = nullptr;
        DWORD cb = 0;
        ASSERT_TRUE(TblCurrentStyleData(&p, &cb));
        m_table.styleData = p;
        m_table.styleSize = cb;
        m_table.rowNumber = wLastRow;
    }
    // A style record laid out as the table's style.
    void UseRecord(const TBLSTYLE& style, WORD wLastRow = 0)
    {
        m_data = TblStyleFormatterData(style);
        m_table.styleData = m_data.data();
        m_table.styleSize = DWORD(m_data.size());
        m_table.rowNumber = wLastRow;
    }
    // The cell (iRow, iCell) of a table of cColumns columns as the style leaves it.
    static const FMTTABLESTATE& Cell(int iRow, int iCell, int cColumns = 4)
    {
        FmtTableStateReset();
        g_fmt.cTableColumns = cColumns;
        g_fmt.tblCellSpan = 1;
        g_fmt.tblLayoutFlags = 0;
        g_fmt.justifyKind = kUntouched;
        FmtApplyTableStyle(iRow, iCell);
        return g_fmtTbl;
    }
    static constexpr BYTE kSetJust = 0x02;   // FMTTABLESTATE::cellSetFlags
    static constexpr BYTE kTop = 0x04;
    static constexpr BYTE kUntouched = 7;   // a justification no style gives   // CELLBORDERS::marginFlags sides
    DSPTABLE m_table{};
    std::vector<BYTE> m_data;
    BYTE* m_pSavedTable = nullptr;
    LONG m_lSavedPos = 0;
    std::optional<LineStylePackets> m_packets;
};

// Style 27: its row entry makes row 0 bold and centred, the first column left and the last
// column right; the body takes neither.
TEST_F(StyleData, APredefinedStylesAttributesReachTheirCells)
{
    UseStyle(27);
    struct CASE {
        const char* name;
        int iRow, iCell;
        WORD wAttr;
        BYTE bJust;
        bool bJustSet;
    };
    const CASE cases[] = {
        {"row 0 inside: bold, centred", 0, 1, 0x1000, 2, true},
        {"row 0, first column: the entry's attributes", 0, 0, 0x1000, 2, true},
        {"a body cell", 2, 1, 0, 0, false},
        {"the first column: left", 2, 0, 0, 0, true},
        {"the last column: right", 2, 3, 0, 3, true},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.name);
        const FMTTABLESTATE& t = Cell(c.iRow, c.iCell);
        EXPECT_EQ(t.cellWord, c.wAttr);
        EXPECT_EQ(t.cellJust, c.bJust);
        EXPECT_EQ((t.cellSetFlags & kSetJust) != 0, c.bJustSet);
        EXPECT_EQ(g_fmt.justifyKind, c.bJustSet ? c.bJust : kUntouched) << "the lines' justification";
    }
}

// A row entry that joins its row (style 8's title row) keeps every other part's line set off
// the row: the first column's and the body's lines reach only the other rows.
TEST_F(StyleData, ARowItsEntryJoinsTakesNoOtherLineSet)
{
    TBLSTYLE s{};
    s.flagsA = kTblStyleABodyLines | kTblStyleAFirstColLines;
    s.body = TBLLINESET{kTblSideTop, {0, 0, 12, 0, 0}};
    s.firstCol.lines = TBLLINESET{kTblSideLeft, {41, 0, 0, 0, 0}};
    s.rowCount = 1;
    TBLSTYLEROW e{};
    e.flags = kTblEntryAttrs;
    e.attrs = TBLCELLATTRS{0x10 | 0x01, 0x1000, 0, 0, 0, 0};
    s.rows.push_back(e);
    UseRecord(s);
    const FMTTABLESTATE& title = Cell(0, 0);
    EXPECT_EQ(title.cellWord, 0x1000);
    EXPECT_EQ(title.cell.margins[1], 0) << "no first-column line";
    EXPECT_EQ(title.cell.margins[0], 0) << "no body line";
    EXPECT_EQ(Cell(1, 0).cell.margins[1], 41);
    EXPECT_EQ(Cell(1, 1).cell.margins[0], 12);
}

// Line sets: a side with a line gives the cell its id, a side with none marks it explicitly
// without one, and the inside side is never a cell's. The row entry's set comes first; the
// body's goes only where no other set applied; the body's line colour and attributes come last.
TEST_F(StyleData, LineSetsGiveTheirOuterSidesInTheirOrder)
{
    TBLSTYLE s{};
    s.flagsA = kTblStyleABodyLines | kTblStyleAFirstColLines;
    s.flagsB = kTblStyleBCellLineColor | kTblStyleBBodyAttrs;
    s.body = TBLLINESET{kTblSideLeft | kTblSideTop | kTblSideInside, {11, 0, 12, 0, 13}};
    s.firstCol.lines = TBLLINESET{kTblSideRight, {0, 0, 0, 0, 0}};
    s.cellLineColor = TBLLINECOLOR{15, {1, 2, 3, 100}};
    s.bodyAttrs = TBLCELLATTRS{0x01, 0x0100, 0, 0, 0, 0};
    s.rowCount = 1;
    s.firstRow = 1;
    TBLSTYLEROW e{};
    e.flags = kTblEntryLines;
    e.lines = TBLLINESET{kTblSideBottom, {0, 0, 0, 21, 0}};
    s.rows.push_back(e);
    UseRecord(s);

    const FMTTABLESTATE& body = Cell(2, 1);
    EXPECT_EQ(body.cell.margins[0], 12) << "top";
    EXPECT_EQ(body.cell.margins[1], 11) << "left";
    EXPECT_EQ(body.cell.margins[2], 0);
    EXPECT_EQ(body.cell.margins[3], 0);
    EXPECT_EQ(body.cell.marginFlags, 0) << "no side marked without a line";
    EXPECT_EQ(body.cell.groups[2][3], 100) << "the body's line colour";
    EXPECT_EQ(body.cellWord, 0x0100) << "the body's attributes";

    const FMTTABLESTATE& first = Cell(2, 0);
    EXPECT_EQ(first.cell.margins[1], 0) << "the first column's set, not the body's";
    EXPECT_EQ(first.cell.marginFlags, 0x02) << "its right side has no line";

    const FMTTABLESTATE& entry = Cell(1, 0);
    EXPECT_EQ(entry.cell.margins[2], 21) << "the row entry's bottom";
    EXPECT_EQ(entry.cell.marginFlags, 0) << "the first column's set gives way to the entry's";
}

// Style 4's last row has a top line: it falls on the table's last row once the table's end has
// given the row total, and on no row before.
TEST_F(StyleData, TheLastRowsPartFallsOnTheLastRowOnly)
{
    TBLSTYLE s{};
    s.flagsA = kTblStyleALastRowLines;
    s.flagsB = kTblStyleBLastRowAttrs;
    s.lastRow.lines = TBLLINESET{kTblSideTop, {0, 0, 31, 0, 0}};
    s.lastRow.attrs = TBLCELLATTRS{0x08, 0, 0, 0, 0, 3};
    UseRecord(s, 3);
    EXPECT_EQ(Cell(3, 1).cell.margins[0], 31) << "the last row's top line";
    EXPECT_EQ(Cell(3, 1).cellJust, 3);
    EXPECT_EQ(Cell(2, 1).cell.margins[0], 0);
    EXPECT_EQ(Cell(2, 1).cellJust, 0);
    UseRecord(s, 0);
    EXPECT_EQ(Cell(3, 1).cell.margins[0], 0) << "the row total is not known yet";
    EXPECT_EQ(Cell(0, 1).cell.margins[0], 0);

    // Style 4's last row has a line on its top side.
    UseStyle(4, 3);
    const FMTTABLESTATE& t = Cell(3, 1);
    EXPECT_TRUE(t.cell.margins[0] != 0 || (t.cell.marginFlags & kTop) != 0);
    EXPECT_EQ(Cell(2, 1).cell.marginFlags & kTop, 0);
}

// Style 33's row entry has its own fill colours (0 255 128, shade 100): the cell takes them as
// its fill colours unless it has its own.
TEST_F(StyleData, FillColoursGoWhereTheCellHasNone)
{
    UseStyle(33);
    const BYTE kEntry[4] = {0, 255, 128, 100};
    const FMTTABLESTATE& t = Cell(0, 1);
    EXPECT_TRUE(std::equal(kEntry, kEntry + 4, t.cell.groups[0]));
    EXPECT_TRUE(std::equal(kEntry, kEntry + 4, t.cell.groups[1]));
    EXPECT_EQ(t.cell.groups[2][3], 0xFF) << "no line colour";

    FmtTableStateReset();
    g_fmt.cTableColumns = 4;
    g_fmtTbl.cell.groups[0][0] = 9;
    g_fmtTbl.cell.groups[0][3] = 50;          // the cell's own first fill colour
    FmtApplyTableStyle(0, 1);
    EXPECT_EQ(g_fmtTbl.cell.groups[0][0], 9);
    EXPECT_EQ(g_fmtTbl.cell.groups[0][3], 50);
}

// A part's fill goes into a cell without one, in its style's colours when the part gives none
// (style 17's title row: F0); a fill of none marks the cell explicitly without one (style 24's
// title row); a cell's own fill stays.
TEST_F(StyleData, APartsFillReachesCellsWithoutOne)
{
    UseStyle(17);
    const WORD wF0 = BoxResolveFillStyle(0, nullptr, FALSE);
    ASSERT_NE(wF0, 0);
    FILLEDIT e{};
    ASSERT_EQ(BoxLoadFillStyle(&e, wF0), 0);
    ASSERT_NE(e.pStyle, nullptr);
    const std::array<BYTE, 4> fore{e.pStyle->abFore[0], e.pStyle->abFore[1], e.pStyle->abFore[2], e.pStyle->abFore[3]};
    BoxFreeFillStyle(e.pStyle);
    const FMTTABLESTATE& t = Cell(0, 1);
    EXPECT_EQ(t.cell.margins[4], wF0);
    EXPECT_TRUE(std::equal(fore.begin(), fore.end(), t.cell.groups[0])) << "the style's colour";
    EXPECT_EQ(Cell(1, 1).cell.margins[4], 0) << "no fill below the title row";

    FmtTableStateReset();
    g_fmt.cTableColumns = 4;
    g_fmtTbl.cell.margins[4] = 77;            // the cell's own fill
    FmtApplyTableStyle(0, 1);
    EXPECT_EQ(g_fmtTbl.cell.margins[4], 77);

    UseStyle(24);
    EXPECT_EQ(Cell(0, 1).cell.margins[4], 0);
    EXPECT_EQ(Cell(0, 1).cell.marginFlags & 0x10, 0x10) << "explicitly without a fill";
}

// The data of a packet is built once for each content: a table laid out again gets the bytes it
// had; a table without a style or with a packet that cannot be read gets none.
TEST_F(StyleData, TheCurrentTablesDataIsKeptForItsPacket)
{
    UseStyle(27);
    const BYTE* pFirst = m_table.styleData;
    const BYTE* p = nullptr;
    DWORD cb = 0;
    ASSERT_TRUE(TblCurrentStyleData(&p, &cb));
    EXPECT_EQ(p, pFirst);
    g_tblLayout.stylePacket = 0;
    EXPECT_FALSE(TblCurrentStyleData(&p, &cb));
    EXPECT_EQ(p, nullptr);
    EXPECT_EQ(cb, 0u);
    EXPECT_EQ(g_fmtRowHooks.pfnTableStyleData, &TblCurrentStyleData) << "the formatter asks for it";
}

// Only a style with a last row's part asks the table's end to lay its rows out again when the
// row total changes.
TEST_F(StyleData, OnlyALastRowsPartGoesByTheRowTotal)
{
    const struct {
        int n;
        bool bByTotal;
    } cases[] = {{4, true}, {9, true}, {27, false}, {41, false}, {6, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.n);
        UseStyle(c.n);
        EXPECT_EQ(FmtStyleGoesByLastRow(m_table), c.bByTotal);
    }
}

// A style without row entries or parts for cells gives data that sets nothing.
TEST_F(StyleData, AStyleWithoutCellPartsSetsNothing)
{
    UseStyle(6);
    const FMTTABLESTATE& t = Cell(0, 0);
    EXPECT_EQ(t.cellWord, 0);
    EXPECT_EQ(t.cellSetFlags, 0);
    EXPECT_EQ(t.cell.marginFlags, 0);
    for (WORD w : t.cell.margins)
        EXPECT_EQ(w, 0);
}

}  // namespace
