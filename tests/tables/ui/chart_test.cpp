// chart_test.cpp: a chart's data block and link record written field by field from a real
// table's cells, the type words of the number types, and the chart command's refusals.
#include "tables/tabletest.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "objects/chartseams.h"
#include "support/seamcalls.h"
#include "tables/ui/chart.h"
#include "tables/ui/xcmds.h"

#include <cstring>
#include <utility>
#include <string>
#include <vector>

namespace {

// A little-endian reader over a block.
class CReader {
public:
    explicit CReader(std::vector<BYTE> b) : m_b(std::move(b)) {}
    BYTE Byte() { return m_i < m_b.size() ? m_b[m_i++] : BYTE(0xEE); }
    WORD Word()
    {
        const BYTE lo = Byte();
        return WORD(lo | Byte() << 8);
    }
    DWORD Dword()
    {
        const WORD lo = Word();
        return DWORD(lo | DWORD(Word()) << 16);
    }
    double Double()
    {
        BYTE ab[8];
        for (BYTE& b : ab)
            b = Byte();
        double d = 0;
        std::memcpy(&d, ab, sizeof d);
        return d;
    }
    std::string Text()
    {
        std::string s;
        for (WORD n = Word(); n > 0; --n)
            s += char(Word());
        return s;
    }
    [[nodiscard]] size_t Left() const { return m_b.size() - m_i; }

private:
    std::vector<BYTE> m_b;
    size_t m_i = 0;
};

int g_nTcFeature = 2;
int TcFeature(int nFeature)
{
    return nFeature == kTblChartFeature ? g_nTcFeature : 0;
}

class TableChart : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_objChartSeams = OBJCHARTSEAMS{};
        g_tblChartHooks.pfnFeatureState = TcFeature;
        g_nTcFeature = 2;
        g_bTblTools = 0;
    }
    void TearDown() override
    {
        g_tblChartHooks = TBLCHARTHOOKS{};
        g_objChartSeams = OBJCHARTSEAMS{};
        g_eng.doc.wSelection = 0;
        TableTextTest::TearDown();
    }
    // A table of the cells' texts, row by row ("" an empty cell); the insertion point in (0, 0).
    void Table(const std::vector<std::vector<std::string>>& rows)
    {
        BYTES body;
        for (const auto& row : rows) {
            for (size_t c = 0; c < row.size(); ++c) {
                body.push_back(c == 0 ? 0xC5 : 0xC6);
                const BYTES t = Ch(row[c]);
                body.insert(body.end(), t.begin(), t.end());
            }
        }
        Begin({Ch("ab"), B(0xCC), Head(int(rows[0].size())), body, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
};

TEST_F(TableChart, TypeWordsFollowTheNumberType)
{
    const struct {
        bool fText;
        WORD wNumType;
        WORD wType;
    } rows[] = {
        {true, 0x0305, 0x4000},    // a text whatever its number type
        {false, 0x0005, 0x2005},   // the low four bits
        {false, 0x0800, 0x2040},   // a date
        {false, 0x8002, 0x2012},   // high byte 0x80
        {false, 0x4000, 0x2030},   // high byte 0x40: both additions
        {false, 0x2000, 0x2100},   // high byte 0x20
        {false, 0x0010, 0x2200},   // low byte 0x10
        {false, 0x0040, 0x2800},   // low byte 0x40
        {false, 0x0300, 0x2400},   // high byte's low bits 3
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << std::hex << r.wNumType);
        TBLCHARTCELL c;
        c.fText = r.fText;
        c.fNumber = !r.fText;
        c.wNumType = r.wNumType;
        EXPECT_EQ(TblChartTypeWord(c), r.wType);
    }
}

TEST_F(TableChart, AnEmptyCornerCellStartsTheRecordsAtTheFirstRowsSecondCell)
{
    Table({{"", "Q1", "Q2"}, {"East", "10", "20.5"}, {"West", "", "x"}});
    const std::vector<BYTE> block = TblChartDataBlock(TblChartReadCells(0, 0, 2, 2));
    CReader r(block);
    EXPECT_EQ(r.Dword(), block.size() - 4) << "the size counts the bytes after it";
    EXPECT_EQ(r.Word(), 6);
    EXPECT_EQ(r.Word(), 0);
    // (0, 1) "Q1": text, with its place and type.
    EXPECT_EQ(r.Byte(), kTblChartText);
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.Word(), 1);
    EXPECT_EQ(r.Word(), 0x4000);
    EXPECT_EQ(r.Text(), "Q1");
    // (0, 2) "Q2" follows it in the row with the same type.
    EXPECT_EQ(r.Byte(), kTblChartText | kTblChartFollows | kTblChartSameType);
    EXPECT_EQ(r.Text(), "Q2");
    // (1, 0) "East", a label: a new row.
    EXPECT_EQ(r.Byte(), kTblChartText | kTblChartSameType);
    EXPECT_EQ(r.Word(), 1);
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.Text(), "East");
    // (1, 1) 10: a number, its type changes.
    EXPECT_EQ(r.Byte(), kTblChartNumber | kTblChartFollows);
    EXPECT_EQ(r.Word(), 0x2000);
    EXPECT_EQ(r.Double(), 10.0);
    EXPECT_EQ(r.Byte(), kTblChartNumber | kTblChartFollows | kTblChartSameType);
    EXPECT_EQ(r.Double(), 20.5);
    // (2, 0) "West"; (2, 1) is empty, so (2, 2) gives its place again.
    EXPECT_EQ(r.Byte(), kTblChartText);
    EXPECT_EQ(r.Word(), 2);
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.Word(), 0x4000);
    EXPECT_EQ(r.Text(), "West");
    EXPECT_EQ(r.Byte(), kTblChartText | kTblChartSameType);
    EXPECT_EQ(r.Word(), 2);
    EXPECT_EQ(r.Word(), 2);
    EXPECT_EQ(r.Text(), "x");
    // The terminator closes the block.
    EXPECT_EQ(r.Byte(), 0);
    EXPECT_EQ(r.Word(), 0xFFFF);
    EXPECT_EQ(r.Word(), 0xFFFF);
    EXPECT_EQ(r.Left(), 0u);
}

TEST_F(TableChart, ARecordWithoutAValueKeepsThePreviousType)
{
    std::vector<TBLCHARTCELL> cells(2);
    cells[0].wColumn = 1;                 // no value: the first record's type is 0
    cells[1].wColumn = 2;
    cells[1].fNumber = true;
    cells[1].dValue = 3.0;
    CReader r(TblChartRecords(cells));
    EXPECT_EQ(r.Byte(), kTblChartSameType);
    EXPECT_EQ(r.Word(), 0);
    EXPECT_EQ(r.Word(), 1);
    EXPECT_EQ(r.Byte(), kTblChartNumber | kTblChartFollows);
    EXPECT_EQ(r.Word(), 0x2000);
    EXPECT_EQ(r.Double(), 3.0);
    EXPECT_EQ(r.Byte(), 0);
}

TEST_F(TableChart, TheLinkRecordCountsFromOneAndMarksTheWholeTable)
{
    CReader part(TblChartLink(1, 0, 2, 3, false, u"Sales"));
    EXPECT_EQ(part.Word(), 2);
    EXPECT_EQ(part.Word(), 1);
    EXPECT_EQ(part.Word(), 3);
    EXPECT_EQ(part.Word(), 4);
    std::string s;
    for (WORD w = part.Word(); w != 0; w = part.Word())
        s += char(w);
    EXPECT_EQ(s, "Sales");
    EXPECT_EQ(part.Left(), 0u);
    CReader whole(TblChartLink(0, 0, 5, 2, true, u"T"));
    EXPECT_EQ(whole.Word(), 1);
    EXPECT_EQ(whole.Word(), 1);
    EXPECT_EQ(whole.Word(), kTblChartWholeTable);
    EXPECT_EQ(whole.Word(), kTblChartWholeTable);
}

TEST_F(TableChart, TheCommandMakesAChartOfTheTableOnlyWithTheChartFeature)
{
    Table({{"", "A"}, {"x", "1"}});
    g_bTblTools = kTblToolPointMode;
    CQMToken tok(kCmdGraphicCreateChart);
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(g_bTblTools, 0) << "point mode ends";
    ASSERT_EQ(g_objChartSeams.link.size(), 10u);
    CReader link(g_objChartSeams.link);
    EXPECT_EQ(link.Word(), 1);
    EXPECT_EQ(link.Word(), 1);
    EXPECT_EQ(link.Word(), kTblChartWholeTable) << "no selection: the whole table";
    EXPECT_EQ(link.Word(), kTblChartWholeTable);
    EXPECT_EQ(g_objChartSeams.data, TblChartDataBlock(TblChartReadCells(0, 0, 1, 1)));

    // Without the feature nothing is made.
    g_objChartSeams = OBJCHARTSEAMS{};
    g_nTcFeature = 19;
    CQMToken again(kCmdGraphicCreateChart);
    EXPECT_EQ(again.Send(), -96);
    EXPECT_TRUE(g_objChartSeams.data.empty());
}

}  // namespace
