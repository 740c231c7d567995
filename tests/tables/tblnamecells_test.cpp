// tblnamecells_test.cpp: the name request over a real table: the cells that kinds 7 and 8 name
// from a joined cell, and a series of names read from the texts of the selected cells.
#include "tabletest.h"

#include "engine/keylevels.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblnames.h"
#include "tables/tblstruct.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

namespace {

std::vector<WCHAR16> NcWide(const std::u16string& s)
{
    std::vector<WCHAR16> v(s.begin(), s.end());
    v.push_back(0);
    return v;
}

BYTES NcCat(std::initializer_list<BYTES> parts)
{
    BYTES b;
    for (const BYTES& p : parts)
        b.insert(b.end(), p.begin(), p.end());
    return b;
}

// A long row start whose cell spans bColumns columns and bRows rows.
BYTES NcJoinedRowStart(BYTE bColumns, BYTE bRows)
{
    return V(0xD0, 0x0B, 0, BYTES{0, 0, 0x85, bColumns, bRows, 0x85});
}

class TblNameCellsTest : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.keyIndex = ENGKEYINDEX{};
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        PfxBindCacheReaders(m_pArea);
        g_eng.doc.wSelection = 0;
    }
    void TearDown() override
    {
        EngKeyIndexFreeLevels();
        PfxBindCacheReaders(nullptr);
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        TableTextTest::TearDown();
    }
    // Three columns, five rows: row 0 a cell over columns 0 and 1 ("wide") and "c0"; the first
    // cells of rows 2 to 4 hold "  net total ", nothing and "tax".
    void MakeTable()
    {
        const BYTES rows = NcCat({NcJoinedRowStart(2, 1), Ch("wide"), B(0xC6), Ch("c0"),                //
                                B(0xC5), Ch("a1"), B(0xC6), Ch("b1"), B(0xC6), Ch("c1"),               //
                                B(0xC5), Ch("  net total "), B(0xC6), Ch("b2"), B(0xC6), Ch("c2"),     //
                                B(0xC5), B(0xC6), Ch("b3"), B(0xC6), Ch("c3"),                         //
                                B(0xC5), Ch("tax"), B(0xC6), Ch("b4"), B(0xC6), Ch("c4")});
        Begin({Ch("ab"), B(0xCC), Head(3), rows, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
        m_wTable = WORD(newPrefix(m_pArea, 102, 0, 2));
    }
    std::vector<TBLNAMEENTRY> Entries(WORD wNames) const
    {
        TBLNAMEPACKET packet;
        EXPECT_TRUE(TblReadNamePacket(m_pArea, wNames, &packet));
        return packet.entries;
    }
    PFXAREA* m_pArea = nullptr;
    WORD m_wTable = 0;
};

// Kind 8 from a cell over two columns names the cell two columns to its right; kind 7 the cell
// below it; both are stored as cells. From a cell of one column kind 8 is the next column.
TEST_F(TblNameCellsTest, CellsRightAndDownCountTheCurrentCellsSpans)
{
    MakeTable();
    const struct {
        const char* what;
        WORD wRow, wColumn;
        BYTE bKind;
        std::array<WORD, 4> ref;
    } rows[] = {
        {"right of a cell over two columns", 0, 0, kTblRefCellRight, {0, 2, 0, 0}},
        {"below a cell over two columns", 0, 0, kTblRefCellDown, {1, 0, 0, 0}},
        {"right of a plain cell", 1, 1, kTblRefCellRight, {1, 2, 0, 0}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        ASSERT_EQ(TblGotoCell(r.wRow, r.wColumn), 0);
        WORD wNames = 0;
        ASSERT_EQ(TblNameRequest(r.bKind, NcWide(u"there").data(), kTblNameOne, m_wTable, &wNames), 1);
        const std::vector<TBLNAMEENTRY> e = Entries(wNames);
        ASSERT_EQ(e.size(), 1u);
        EXPECT_EQ(e[0].name, u"THERE");
        EXPECT_EQ(e[0].bKind, kTblRefCell);
        EXPECT_EQ(e[0].ref, r.ref);
        EXPECT_EQ(TblCurrentRow(), r.wRow) << "the request leaves the insertion point in its cell";
        EXPECT_EQ(TblCurrentColumn(), r.wColumn);
    }
}

// Mode 1 over rows 2 to 4 of column 0 names each row by its first cell's text; the empty cell of
// row 3 queues the notice and the series goes on with row 4. The insertion point stays put.
TEST_F(TblNameCellsTest, ASeriesNamesEachRowByItsFirstCellsText)
{
    MakeTable();
    SelectCells(2, 0, 4, 0);
    const DWORD dwAt = EngTextCursorOffset();
    WORD wNames = 0;
    ASSERT_EQ(TblNameRequest(kTblRefRow, nullptr, kTblNameSeries, m_wTable, &wNames), 1);
    const std::vector<TBLNAMEENTRY> e = Entries(wNames);
    ASSERT_EQ(e.size(), 2u);
    EXPECT_EQ(e[0], (TBLNAMEENTRY{u"NET TOTAL", kTblRefRow, {2, 0, 0, 0}}));
    EXPECT_EQ(e[1], (TBLNAMEENTRY{u"TAX", kTblRefRow, {4, 0, 0, 0}}));
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{kTblNoticeBadName}) << "row 3's empty cell";
    EXPECT_EQ(EngTextCursorOffset(), dwAt);
    EXPECT_EQ(TblCurrentRow(), 4);
    EXPECT_EQ(TblCurrentColumn(), 0);
    EXPECT_EQ(getPrefixType(m_pArea, wNames), kTblNamesTable);
}

// A cell's text read from elsewhere in its table: a cell of its own gives its text, a column a
// join covers and a row past the table none; the insertion point comes back each time.
TEST_F(TblNameCellsTest, ACellsTextIsReadWhereverTheInsertionPointStands)
{
    MakeTable();
    ASSERT_EQ(TblGotoCell(3, 2), 0);
    const DWORD dwAt = EngTextCursorOffset();
    const struct {
        const char* what;
        WORD wRow, wColumn;
        size_t cchMax;
        std::u16string text;
    } rows[] = {
        {"a cell before", 0, 0, 40, u"wide"},
        {"a cell after", 4, 0, 40, u"tax"},
        {"cut to the length asked", 4, 0, 2, u"ta"},
        {"covered by a join", 0, 1, 40, u""},
        {"past the last row", 9, 0, 40, u""},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.what);
        EXPECT_EQ(TblCellTextAt(r.wRow, r.wColumn, r.cchMax), r.text);
        EXPECT_EQ(EngTextCursorOffset(), dwAt);
        EXPECT_EQ(TblCurrentRow(), 3);
        EXPECT_EQ(TblCurrentColumn(), 2);
    }
}

}  // namespace
