// tableend_test.cpp: the line end of a table's last cell: the table record takes the row total,
// which the break data carries as sub-code 0x21, and a styled table whose total changed formats
// its rows again.
#include "tabletest.h"

#include "engine/codes.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakdata.h"
#include "format/breaks/lineend.h"
#include "platform/maker/wds/wds.h"

#include <algorithm>
#include <vector>

namespace {

constexpr BYTE kCodeTableEnd = 0xBF;   // hard table end: break index 17, flags 0x70

class TableEnd : public TableTest {
protected:
    void SetUp() override
    {
        TableTest::SetUp();
        FMTSTATE& f = g_fmt;
        f.cTableColumns = 2;
        f.iCellColumn = 1;       // the row's last cell: the table may end here
        f.tblCellSpan = 1;
        f.tblRowSpan = 1;
        f.tblRowFlags = kFmtRowMaySplit;
        f.iCellRow = 3;
        f.vPos = 1200;
        f.lineAscent = 150;
        f.lineDescent = 50;
        Page()->bodyBottom = 14000;
    }
    static int End() { return FmtProcessLineEnd(0, nullptr, nullptr, EngCodePeek()); }
    // The sub-code types of the break data of the code at text offset off, in their order.
    std::vector<BYTE> SubcodeTypes(size_t off, std::vector<BYTE>* pRowTotal) const
    {
        std::vector<BYTE> v;
        VARCODEVIEW code{};
        const BYTES t = TextOf(m_pText);
        if (off >= t.size() || !EngVarCodeParse(t.data() + off, t.size() - off, &code) || code.cbData < 2)
            return v;
        const UINT n = WdsGetU16(code.pData);
        const BYTE* pBreak = code.pData + 2;
        for (UINT pos = 0; pos < n;) {
            const BYTE bType = pBreak[pos];
            UINT cb = FmtSubcodeSize(bType);
            if (cb == kFmtSubSizeStored)
                cb = WdsGetU16(pBreak + pos + 1);
            if (cb == 0 || cb == kFmtSubSizeStored)
                break;
            v.push_back(bType);
            if (bType == 0x21 && pRowTotal != nullptr)
                pRowTotal->assign(pBreak + pos + 1, pBreak + pos + cb - 1);
            pos += cb;
        }
        return v;
    }
};

TEST_F(TableEnd, TheTableTakesTheRowTotalAndTheBreakCarriesIt)
{
    Make({Ch("ab"), B(kCodeTableEnd), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 0);
    pTable->rowNumber = 0;
    ASSERT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(Peek<DSPTABLE>(kDspListTables, 0).rowNumber, 3);
    std::vector<BYTE> total;
    const std::vector<BYTE> types = SubcodeTypes(2, &total);
    ASSERT_FALSE(types.empty()) << "the table end is stored as a group";
    EXPECT_NE(std::find(types.begin(), types.end(), BYTE(0x21)), types.end());
    EXPECT_EQ(total, (std::vector<BYTE>{3, 0}));
    EXPECT_EQ(types.back(), 0x20);
}

// A styled table whose row total changed is formatted again from the first row whose style part
// may differ, and the line end is read again; with the total in place the end is stored.
TEST_F(TableEnd, AStyledTableWhoseTotalChangedFormatsItsRowsAgain)
{
    static const BYTE kStyle[8] = {};
    Make({Ch("ab"), B(kCodeTableEnd), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 0);
    pTable->rowNumber = 5;
    pTable->styleData = kStyle;
    pTable->styleSize = sizeof kStyle;
    ASSERT_EQ(End(), kFmtLeAgain);
    EXPECT_EQ(Peek<DSPTABLE>(kDspListTables, 0).rowNumber, 3);
    EXPECT_EQ(EngTextCursorOffset(), 2u) << "back at the table end";
    EXPECT_EQ(EngCodePeek(), kCodeTableEnd);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the rows are formatted again";
    // Read again, the total stands: the end is stored.
    g_fmt.iCellRow = 3;
    g_fmt.iCellColumn = 1;
    EXPECT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(Peek<DSPTABLE>(kDspListTables, 0).rowNumber, 3);
    pTable = static_cast<DSPTABLE*>(EngListSeek(List(kDspListTables), 0));
    pTable->styleData = nullptr;
}

}  // namespace
