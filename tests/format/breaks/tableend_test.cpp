// tableend_test.cpp: line ends inside a table: the table's end takes the row total, which the
// break data carries as sub-code 0x21, and a styled table whose total changed formats its rows
// again; a page end in a skewed table starts below the skewed row's room; a row end in row-layout
// mode spaces the next row by the table's borders.
#include "tabletest.h"

#include "engine/codes.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/breakdata.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tablestyle.h"
#include "platform/maker/wds/wds.h"
#include "tables/seams.h"
#include "support/packedvalue.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

constexpr BYTE kCodeTableLineEnd = 0xBF;   // hard table end: break index 17, flags 0x70

class TableLineEnd : public TableTest {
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

TEST_F(TableLineEnd, TheTableTakesTheRowTotalAndTheBreakCarriesIt)
{
    Make({Ch("ab"), B(kCodeTableLineEnd), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 0);
    pTable->rowNumber = 0;
    g_fmt.cTableRows = 9;   // what the definition found before an edit took rows out
    ASSERT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(ValueOf(Peek<DSPTABLE>(kDspListTables, 0).rowNumber), 3);
    EXPECT_EQ(g_fmt.cTableRows, 4) << "the rows passed are the table's count";
    std::vector<BYTE> total;
    const std::vector<BYTE> types = SubcodeTypes(2, &total);
    ASSERT_FALSE(types.empty()) << "the table end is stored as a group";
    EXPECT_NE(std::find(types.begin(), types.end(), BYTE(0x21)), types.end());
    EXPECT_EQ(total, (std::vector<BYTE>{3, 0}));
    EXPECT_EQ(types.back(), 0x20);
}

// A styled table whose row total changed is formatted again from the first row whose style part
// may differ, and the line end is read again; with the total in place the end is stored.
TEST_F(TableLineEnd, AStyledTableWhoseTotalChangedFormatsItsRowsAgain)
{
    static BYTE kStyle[kFmtStyleRowsOffset] = {};
    kStyle[0] = BYTE(kTsHeaderCell);          // the last row's part has a cell entry
    kStyle[7] = kTs7LastRowPart;
    Make({Ch("ab"), B(kCodeTableLineEnd), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 0);
    pTable->rowNumber = 5;
    pTable->styleData = kStyle;
    pTable->styleSize = sizeof kStyle;
    ASSERT_EQ(End(), kFmtLeAgain);
    EXPECT_EQ(ValueOf(Peek<DSPTABLE>(kDspListTables, 0).rowNumber), 3);
    EXPECT_EQ(EngTextCursorOffset(), 2u) << "back at the table end";
    EXPECT_EQ(EngCodePeek(), kCodeTableLineEnd);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0) << "the rows are formatted again";
    // Read again, the total stands: the end is stored.
    g_fmt.iCellRow = 3;
    g_fmt.iCellColumn = 1;
    EXPECT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(ValueOf(Peek<DSPTABLE>(kDspListTables, 0).rowNumber), 3);
    pTable = static_cast<DSPTABLE*>(EngListSeek(List(kDspListTables), 0));
    pTable->styleData = nullptr;
}

// A style whose parts do not go by the row total (here only the first column's) keeps the rows
// as they were laid out: the total is taken and the end stands.
TEST_F(TableLineEnd, AStyleWithoutALastRowPartKeepsTheRows)
{
    static BYTE kNoLastRow[kFmtStyleRowsOffset] = {};
    kNoLastRow[0] = BYTE(kTsFirstCell);
    kNoLastRow[7] = kTs7LastRowPart;
    Make({Ch("ab"), B(kCodeTableLineEnd), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 0);
    pTable->rowNumber = 5;
    pTable->styleData = kNoLastRow;
    pTable->styleSize = sizeof kNoLastRow;
    g_fmt.cTableRows = 9;
    EXPECT_EQ(End(), kFmtLeDone) << "the end stands: no row is formatted again";
    EXPECT_EQ(ValueOf(Peek<DSPTABLE>(kDspListTables, 0).rowNumber), 3);
    EXPECT_EQ(g_fmt.cTableRows, 4);
    pTable = static_cast<DSPTABLE*>(EngListSeek(List(kDspListTables), 0));
    pTable->styleData = nullptr;
}


// A page end inside a table whose rows may split puts the next line at the top of the page body;
// a table whose column skew runs back and whose header rows do not repeat starts it lower by the
// room its skewed row takes.
TEST_F(TableLineEnd, APageEndInASkewedTableStartsBelowTheSkewedRowsRoom)
{
    struct Row {
        const char* name;
        SHORT columnSkew;
        SHORT rowLink;
        WORD wBelowTop;
    };
    const Row rows[] = {
        {"a column skew running back", -30, -1, 200},
        {"header rows repeated here", -30, 0, 0},
        {"a column skew running forward", 30, -1, 0},
        {"no skew", 0, -1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xC7), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_fmt.iCellColumn = 0;
        pTable->columnSkew = r.columnSkew;
        pTable->rowLink = r.rowLink;
        pTable->skewOffset = 200;
        ASSERT_EQ(End(), kFmtLeDone);
        ASSERT_EQ(List(kDspListPages)->iCurrent, 1u) << "the page break began a page";
        const auto* pPage = reinterpret_cast<const DSPPAGE*>(List(kDspListPages)->pCurrent);
        EXPECT_EQ(g_fmt.vPos, pPage->bodyOffset + r.wBelowTop);
    }
}

// A row end while the table engine lays rows out whole spaces the next row by the table's border
// widths in view units: 50 above and 24 below over the cell border, the first row also the
// table border above it; a table without a border spaces by 50 and 24 alone.
TEST_F(TableLineEnd, ARowEndInRowLayoutSpacesTheNextRowByTheBorders)
{
    struct Row {
        const char* name;
        WORD wTableBorder, wCellBorder;
        int iRowBefore;
        WORD wAbove, wBelow;
    };
    const Row rows[] = {
        {"a later row", 20, 10, 3, 60, 34},
        {"the first row", 20, 10, -1, 80, 34},
        {"no table border", 0, 10, 3, 50, 24},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        constexpr BYTE kCodeRowEnd = 0xC5;   // hard row end: break index 11, flags 0x30
        Make({Ch("ab"), B(kCodeRowEnd), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_fmt.tblLayoutFlags = kFmtLayoutWholeRows;
        g_fmt.iCellRow = r.iRowBefore;
        g_fmtTbl.webWords[0] = r.wTableBorder;
        g_fmtTbl.webWords[1] = r.wCellBorder;
        ASSERT_EQ(End(), kFmtLeDone);
        EXPECT_EQ(g_fmt.iCellRow, r.iRowBefore + 1);
        EXPECT_EQ(g_fmt.rowSpaceAbove, r.wAbove);
        EXPECT_EQ(g_fmt.rowSpaceBelow, r.wBelow);
    }
}


// The line a cell end opens is the next cell's first line: it starts below the row's spacing, and
// the line count counts the spacing; a plain line end inside the cell adds nothing.
TEST_F(TableLineEnd, ACellsFirstLineStartsBelowTheRowSpacing)
{
    for (const BYTE bCode : {BYTE(0xC6), BYTE(0xCC)}) {
        const bool fCellEnd = bCode == 0xC6;   // cell end: break index 10, flags 0x10
        SCOPED_TRACE(fCellEnd ? "a cell end" : "a hard return");
        TearDown();
        SetUp();
        Make({Ch("ab"), B(bCode), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_fmt.iCellColumn = 0;
        g_fmt.rowSpaceAbove = 100;
        g_fmt.vCount = 0;
        ASSERT_EQ(End(), kFmtLeDone);
        const DSPLINE& r = g_fmt.lineRec;
        EXPECT_EQ((r.kindFlags & kDlCellFirst) != 0, fCellEnd);
        EXPECT_EQ(g_fmt.vPos, WORD(r.topPage + (fCellEnd ? 100 : 0)));
        // A line end with break flags moves the count by nothing of its own.
        const WORD wCountStep = fCellEnd ? 0 : WORD(FmtLineCountStep(kEngBreakKindHard));
        EXPECT_EQ(g_fmt.vCount, WORD(wCountStep + (fCellEnd ? 1 : 0)));
    }
}

// A cell end in a header row stands right after the hidden group end that closes the cell's
// text; elsewhere the table engine is asked and may refuse it. A cell of a row-skewed table that
// asks for its row's layout has the table engine lay the row out, once per row: a failure has the
// line end read again.
TEST_F(TableLineEnd, HeaderCellsAndSkewedRowsAskTheTableEngine)
{
    struct Row {
        const char* name;
        bool fClosed;    // the cell's text closes with the hidden group end
        std::function<void(DSPTABLE&, DSPROW&, DSPCELL&)> set;
        int iAnswer;     // the engine's answer to the one it is asked
        int result;
        size_t cHeader, cLayout;   // calls of the header check and of the row layout
    };
    const auto header = [](DSPTABLE&, DSPROW&, DSPCELL&) { g_fmtTbl.headerByte = kFmtTblHeaderRow; };
    const auto skewed = [](DSPTABLE& t, DSPROW&, DSPCELL& c) {
        t.rowSkew = 30;
        c.cellFlags = 0x10;
    };
    const Row rows[] = {
        {"a header cell the engine refuses", false, header, 1, kFmtLeRefused, 1, 0},
        {"a header cell the engine allows", false, header, 0, kFmtLeDone, 1, 0},
        {"a header cell closed by the hidden group end", true, header, 1, kFmtLeDone, 0, 0},
        {"a cell of a plain row is not asked", false, [](DSPTABLE&, DSPROW&, DSPCELL&) {}, 1, kFmtLeDone, 0, 0},
        {"a skewed row laid out", false, skewed, 0, kFmtLeDone, 0, 1},
        {"a skewed row the engine fails", false, skewed, 1, kFmtLeAgain, 0, 1},
        {"a skewed row laid out already", false,
         [&](DSPTABLE& t, DSPROW& r, DSPCELL& c) { skewed(t, r, c); r.rowSkewFlags = 0x20; }, 1, kFmtLeDone, 0, 0},
        {"a skewed table's cell that does not ask", false, [](DSPTABLE& t, DSPROW&, DSPCELL&) { t.rowSkew = 30; }, 1,
         kFmtLeDone, 0, 0},
    };
    const BYTES closing = W(0x11D4, 3);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        if (r.fClosed)
            Make({Ch("ab"), closing, B(0xC6), Ch("cd")}, 2 + DWORD(closing.size()));
        else
            Make({Ch("ab"), B(0xC6), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_fmt.iCellColumn = 0;   // cell 0 of 2: its end is no row end
        r.set(*pTable, *pRow, *pCell);
        g_tblSeams.iHeaderCellAnswer = r.iAnswer;
        g_tblSeams.iSkewedRowAnswer = r.iAnswer;
        EngSeamCallsClear();
        const DWORD dwBefore = Cursor();
        EXPECT_EQ(End(), r.result);
        size_t cHeader = 0, cLayout = 0;
        for (const SEAMCALL& c : EngSeamCalls()) {
            cHeader += std::string(c.pszName) == "TblHeaderCellCheck";
            cLayout += std::string(c.pszName) == "TblLayoutSkewedRow";
        }
        EXPECT_EQ(cHeader, r.cHeader);
        EXPECT_EQ(cLayout, r.cLayout);
        if (r.cLayout != 0) {
            EXPECT_NE(Rec<DSPROW>(kDspListRows, 0).rowSkewFlags & 0x20, 0) << "the row is laid out once";
        }
        if (r.result != kFmtLeDone) {
            EXPECT_EQ(Cursor(), dwBefore) << "nothing was stored";
        }
    }
    g_tblSeams = TBLSEAMS{};
}

}  // namespace
