// colfit_test.cpp: a cell's widest line measured unwrapped, and columns sized to their cells: the
// margins added, the neighbours giving the room, joined cells left out, through the dispatcher.
#include "tabletest.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "format/state/widewidth.h"
#include "tables/colfit.h"
#include "tables/tablerecord.h"
#include "tables/tblinsdel.h"
#include "tables/tblskew.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

namespace {

BYTES CfCat(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

class ColumnFit : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
    }
    // The table's head with fixed-width columns (flag 0x01), which the width resolution keeps.
    static BYTES FixedHead(int cColumns, WORD wWidth)
    {
        BYTES b = Definition();
        for (int i = 0; i < cColumns; ++i) {
            BYTES d = ColumnDef(wWidth);
            d[0] = 0x01;
            const BYTES c = W(0x2CD4, 0, d);
            b.insert(b.end(), c.begin(), c.end());
        }
        const BYTES e = W(0x2BD4, 3);
        b.insert(b.end(), e.begin(), e.end());
        return b;
    }
    void Table(const BYTES& body, int cColumns, WORD wWidth, bool fFixed = false)
    {
        Begin({Ch("ab"), B(0xCC), fFixed ? FixedHead(cColumns, wWidth) : Head(cColumns, wWidth), body, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    static LONG Width(const std::string& s)
    {
        LONG l = 0;
        for (char ch : s)
            l += ch == ' ' ? g_fmt.spaceWidth : FmtCharWidth(BYTE(ch));
        return l;
    }
    static WORD ColumnWidth(int c) { return g_fmtTbl.columnDefs[size_t(c)].width; }
};

TEST_F(ColumnFit, TheWidestLineIsMeasuredUnwrapped)
{
    // "aaaa bbbb" wrapped after its first word: the space stands as the soft return 0xCF.
    Table(CfCat({B(0xC5), Ch("aaaa"), B(0xCF), Ch("bbbb"), B(0xC6), Ch("x"), B(0xCC), Ch("xyz"), B(0xC5), B(0xC6)}), 2, 400, true);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(TblMeasureCellText(), Width("aaaa bbbb")) << "both words and the space between";
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_EQ(TblMeasureCellText(), Width("xyz")) << "a hard line end starts a new line";
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(TblMeasureCellText(), 0) << "an empty cell";
}

TEST_F(ColumnFit, AColumnTakesItsWidestLineWithItsMarginsFromItsNeighbours)
{
    // Three columns filling the page's width: a wider column takes from the columns to its right.
    const std::string sLong(120, 'w');
    Table(CfCat({B(0xC5), Ch(sLong), B(0xC6), Ch("b"), B(0xC6), Ch("c"), B(0xC5), Ch("d"), B(0xC6), B(0xC6)}), 3, 3400);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    const WORD wWant = WORD(Width(sLong) + 100 + 100);
    ASSERT_GT(wWant, 3400);
    const int nTotal = ColumnWidth(0) + ColumnWidth(1) + ColumnWidth(2);
    EXPECT_EQ(TokSendIntegers(kCmdTableColumnSize2Fit, {}), 0);
    EXPECT_EQ(ColumnWidth(0), wWant);
    EXPECT_EQ(ColumnWidth(0) + ColumnWidth(1) + ColumnWidth(2), nTotal) << "the neighbours absorb the difference";
    EXPECT_LT(ColumnWidth(1), 3400);
    EXPECT_EQ(TblCurrentRow(), 0) << "the insertion point returns";
    EXPECT_EQ(TblCurrentColumn(), 0);
}

TEST_F(ColumnFit, JoinedAndEmptyCellsDoNotCount)
{
    // Row 0: one cell over both columns holding a long text; row 1: "ab" in column 0.
    const BYTES joined = V(0xD0, 0x0B, 0, {0, 0, 0x85, 2, 1, 0x85});
    Table(CfCat({joined, Ch("a very long joined text"), B(0xC5), Ch("ab"), B(0xC6), B(0xC5), B(0xC6)}), 2, 3000);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableColumnSize2Fit, {}), 0);
    EXPECT_EQ(ColumnWidth(0), Width("ab") + 200);
    // A column with nothing in it keeps its width.
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    EXPECT_EQ(TokSendIntegers(kCmdTableColumnSize2Fit, {}), 0);
    EXPECT_EQ(ColumnWidth(1), 3000);
}

// A cell of the skewed first row or of the skewed column needs its widest line times the cosine
// of its part's skew, truncated; the other cells their whole line.
TEST_F(ColumnFit, ASkewedPartsCellNeedsItsLineTimesTheCosineOfItsSkew)
{
    const std::string sLong(120, 'w');
    const struct {
        const char* name;
        SHORT nRow, nColumn;
        BYTE bFlags;
        WORD wRow;
        int iColumn;
        double dFactor;
    } rows[] = {
        {"the skewed first column", 0, -60, 0, 1, 0, 0.5},
        {"the skewed last column", 0, 45, kTblSkewLastColumn, 1, 2, std::cos(std::numbers::pi / 4)},
        {"the skewed first row", 60, 0, 0, 0, 1, 0.5},
        {"a column the skew leaves", 0, -60, 0, 1, 1, 1.0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The definition's optional fields (after the 8 settings bytes and the empty format
        // block) carry the skew: the row and column angles at 6 and 8, the flags at 10.
        BYTES d(8 + 2 + 13, 0);
        d[7] = 100;
        constexpr size_t kOptional = 10;
        d[kOptional + 6] = BYTE(r.nRow);
        d[kOptional + 7] = BYTE(WORD(r.nRow) >> 8);
        d[kOptional + 8] = BYTE(r.nColumn);
        d[kOptional + 9] = BYTE(WORD(r.nColumn) >> 8);
        d[kOptional + 10] = r.bFlags;
        BYTES head = W(0x2AD4, 3, d);
        for (int i = 0; i < 3; ++i)
            head = CfCat({head, W(0x2CD4, 0, ColumnDef(3400))});
        head = CfCat({head, W(0x2BD4, 3)});
        BYTES body;
        for (WORD row = 0; row < 2; ++row) {
            for (int c = 0; c < 3; ++c) {
                body = CfCat({body, B(c == 0 ? 0xC5 : 0xC6)});
                if (row == r.wRow && c == r.iColumn)
                    body = CfCat({body, Ch(sLong)});
            }
        }
        // Each case on a formatter of its own, as a test of its own would have it.
        if (&r != &rows[0]) {
            TearDown();
            SetUp();
        }
        Begin({Ch("ab"), B(0xCC), head, body, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(r.wRow, WORD(r.iColumn)), 0);
        ASSERT_EQ(SHORT(g_tblLayout.skewAngles[1]), r.nColumn) << "the skew is the table's";
        EXPECT_EQ(TokSendIntegers(kCmdTableColumnSize2Fit, {}), 0);
        EXPECT_EQ(ColumnWidth(r.iColumn), WORD(std::trunc(double(Width(sLong)) * r.dFactor)) + 200);
    }
}

}  // namespace
