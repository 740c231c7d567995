// tblinsdel_test.cpp: rows and columns inserted and deleted in a table's codes, joins kept
// consistent, cell contents cleared, a table sized to given counts; and the formulas of the
// cells following the moved cells.
#include "tabletest.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "engine/docflags.h"
#include "engine/notices.h"
#include "format/handlers/codeattrs.h"
#include "tables/tablemodel.h"
#include "tables/tblinsdel.h"
#include "tables/tblstruct.h"

#include <string>
#include <vector>

namespace {

BYTES Cat(std::initializer_list<BYTES> parts)
{
    BYTES all;
    for (const BYTES& b : parts)
        all.insert(all.end(), b.begin(), b.end());
    return all;
}

// A long cell or row start with no break data and the items given.
BYTES LongCell(const BYTES& items)
{
    BYTES d{0, 0};
    d.insert(d.end(), items.begin(), items.end());
    return V(0xD0, 0x0A, 0, d);
}

class TableInsDel : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        DropNotices();
    }
    void TearDown() override
    {
        DropNotices();
        TableTextTest::TearDown();
    }
    static void DropNotices()
    {
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0) {
        }
    }
    static std::vector<WORD> Notices()
    {
        std::vector<WORD> v;
        WORD w = 0;
        while (EngPopNotice(&w, nullptr, 0, FALSE) != 0)
            v.push_back(w);
        return v;
    }
    // A table of rows x columns whose cells hold their names ("a0", "b0", ... by column letter
    // and row), after "ab" and a hard return, followed by "z".
    void Grid(int cRows, int cColumns, WORD wWidth = 2000)
    {
        BYTES body;
        for (int r = 0; r < cRows; ++r) {
            for (int c = 0; c < cColumns; ++c) {
                body.push_back(c == 0 ? 0xC5 : 0xC6);
                const BYTES t = Ch(std::string(1, char('a' + c)) + std::to_string(r));
                body.insert(body.end(), t.begin(), t.end());
            }
        }
        Table(body, cColumns, wWidth);
    }
    void Table(const BYTES& body, int cColumns, WORD wWidth = 2000)
    {
        // Each table of a test's cases starts from a fresh fixture.
        if (m_fMade) {
            TableInsDel::TearDown();
            TableInsDel::SetUp();
        }
        m_fMade = true;
        Begin({Ch("ab"), B(0xCC), Head(cColumns, wWidth), body, B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    // The table's cells as text: "/" before each row, "," between cells, "^" for a row start
    // with a page break; the codes of the definition left out.
    std::string Cells() const
    {
        const BYTES t = Text();
        std::string s;
        bool fIn = false;
        for (size_t i = 3; i < t.size();) {
            const BYTE b = t[i];
            if (b >= 0xD0 && b <= 0xEF) {
                VARCODEVIEW v{};
                if (!EngVarCodeParse(t.data() + i, t.size() - i, &v))
                    break;
                if (v.bGroup == 0xD0 && (v.bSubgroup == 0x0B || v.bSubgroup == 0x10)) {
                    s += v.bSubgroup == 0x10 ? "^" : "/";
                    fIn = true;
                } else if (v.bGroup == 0xD0 && v.bSubgroup == 0x0A) {
                    s += ",";
                } else if (v.bGroup == 0xD0 && v.bSubgroup == 0x11) {
                    break;
                }
                i += v.cbTotal;
                continue;
            }
            if (b == 0xC5 || b == 0xC0) {
                s += b == 0xC0 ? "^" : "/";
                fIn = true;
            } else if (b == 0xC6) {
                s += ",";
            } else if (b == 0xBF) {
                break;
            } else if (fIn && b >= 0x20 && b < 0x7F) {
                s += char(b);
            }
            ++i;
        }
        return s;
    }
    bool m_fMade = false;
    static FMTCODEATTRS CellItems(int iRow, int iColumn)
    {
        EXPECT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
        FMTCODEATTRS a{};
        EXPECT_TRUE(FmtReadCodeAttrs(&a));
        return a;
    }
    static std::vector<BYTE> Item(const FMTCODEATTRS& a, BYTE bTag)
    {
        const FMTCODEITEM* p = FmtFindCodeAttr(a, bTag);
        return p != nullptr ? p->bytes : std::vector<BYTE>{};
    }
    static int Send(WORD wCommand, std::initializer_list<LONG> params)
    {
        CQMToken t(wCommand);
        (void)t.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (const LONG l : params)
            t.SetParamInteger(i++, l);
        return t.Send();
    }
};

// ---- Rows -------------------------------------------------------------------------------------

TEST_F(TableInsDel, RowsGoBeforeOrAfterTheCurrentRow)
{
    const struct {
        const char* what;
        WORD wRow;
        LONG lCount, lPos;
        const char* want;
        WORD wRowAfter;   // the row the insertion point is in afterwards
    } cases[] = {
        {"one before", 1, 1, 0, "/a0,b0/,/a1,b1/a2,b2", 2},
        {"one after", 1, 1, 1, "/a0,b0/a1,b1/,/a2,b2", 1},
        {"two before the first", 0, 2, 0, "/,/,/a0,b0/a1,b1/a2,b2", 2},
        {"two after the last", 2, 2, 1, "/a0,b0/a1,b1/a2,b2/,/,", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(3, 2);
        ASSERT_EQ(TblGotoCell(c.wRow, 1), 0);
        EXPECT_EQ(Send(kCmdTableInsertRow, {c.lCount, c.lPos}), 0);
        EXPECT_EQ(Cells(), c.want);
        EXPECT_EQ(TblCurrentRow(), c.wRowAfter) << "the insertion point stays in its cell";
        EXPECT_EQ(TblCurrentColumn(), 1);
    }
}

TEST_F(TableInsDel, ACountOfZeroChangesNothing)
{
    // The handlers themselves (the dispatcher's validators refuse a count of 0 before them).
    const struct {
        const char* what;
        int (*pfn)(CQMToken*);
        WORD wNotice;
    } cases[] = {
        {"row insertion", TableInsertRow, kTblNoticeZeroCount},
        {"column insertion", TableInsertColumn, kTblNoticeTooManyColumns},
        {"row deletion", TblDeleteRowsCommand, kTblNoticeZeroCount},
        {"column deletion", TableDeleteColumn, kTblNoticeZeroCount},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(2, 2);
        const BYTES before = Text();
        CQMToken t(0);
        (void)t.SetParamCount(2);
        t.SetParamInteger(0, 0);
        t.SetParamInteger(1, 0);
        EXPECT_EQ(c.pfn(&t), 0);
        EXPECT_EQ(Text(), before);
        EXPECT_EQ(Notices(), std::vector<WORD>{c.wNotice});
    }
}

TEST_F(TableInsDel, SelectedRowsEachGetTheirCount)
{
    Grid(6, 1);
    // Rows 3 and 4, two rows each, after: four rows after row 4.
    EXPECT_EQ(TblInsertRows(3, 4, TRUE, 2, FALSE), 0);
    EXPECT_EQ(Cells(), "/a0/a1/a2/a3/a4/////a5");
}

TEST_F(TableInsDel, NewRowsTakeTheTemplatesFormatsButNotItsContent)
{
    // Row 1's cells: a fill colour and a format; the second cell holds a value item.
    const BYTES fill{0x86, 1, 2, 3, 40, 0, 0, 0, 0xFF, 0x86};
    Table(Cat({B(0xC5), Ch("a"), B(0xC6), Ch("b"), V(0xD0, 0x0B, 0, Cat({{0, 0}, fill})), Ch("c"),
               LongCell(Cat({fill, {0x89, 0, 0, 0, 0, 0, 0, 0x14, 0x40, 0, 0x89}})), Ch("d")}),
          2);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(Send(kCmdTableInsertRow, {1, 0}), 0);
    EXPECT_EQ(Cells(), "/a,b/,/c,d");
    for (int c = 0; c < 2; ++c) {
        SCOPED_TRACE(c);
        EXPECT_EQ(Item(CellItems(1, c), 0x86), fill) << "the fill is copied";
    }
    EXPECT_TRUE(Item(CellItems(1, 1), 0x89).empty()) << "the value is not";
    EXPECT_FALSE(Item(CellItems(2, 1), 0x89).empty()) << "the template keeps its own";
}

TEST_F(TableInsDel, APageBreakMovesToTheFirstNewRow)
{
    Table(Cat({B(0xC5), Ch("a"), B(0xC0), Ch("b"), B(0xC5), Ch("c")}), 1);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(TblInsertRows(1, 1, FALSE, 2, FALSE), 0);
    EXPECT_EQ(Cells(), "/a^//b/c");
}

TEST_F(TableInsDel, RowsInsideAVerticalJoinStretchIt)
{
    // Column 1 of rows 0 to 2 is one cell: the owner spans three rows, the two below are covered.
    const BYTES owner{0x85, 1, 3, 0x85};
    const BYTES covered{0x85, 0x81, 1, 0x85};
    Table(Cat({B(0xC5), Ch("a"), LongCell(owner), Ch("j"), B(0xC5), Ch("b"), LongCell(covered), B(0xC5), Ch("c"),
               LongCell(covered), B(0xC5), Ch("d"), B(0xC6), Ch("e")}),
          2);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_EQ(TblInsertRows(1, 1, TRUE, 2, FALSE), 0);
    EXPECT_EQ(Item(CellItems(0, 1), 0x85), (std::vector<BYTE>{0x85, 1, 5, 0x85})) << "the block covers five rows";
    for (int r = 2; r <= 3; ++r) {
        SCOPED_TRACE(r);
        EXPECT_EQ(Item(CellItems(r, 1), 0x85), covered) << "the new rows' positions are covered";
    }
}

TEST_F(TableInsDel, DeletingRows)
{
    const struct {
        const char* what;
        WORD wFirst, wCount;
        const char* want;
        std::vector<WORD> notices;
    } cases[] = {
        {"the middle one", 1, 1, "/a0/a2/a3", {}},
        {"two from the first", 0, 2, "/a2/a3", {}},
        {"past the end stops at the last row", 2, 9, "/a0/a1", {}},
        {"all but one", 1, 3, "/a0", {}},
        {"every row is refused", 0, 4, "/a0/a1/a2/a3", {kTblNoticeAllRows}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(4, 1);
        DropNotices();
        TblDeleteRows(c.wFirst, c.wCount, 0x02A3);
        EXPECT_EQ(Cells(), c.want);
        EXPECT_EQ(Notices(), c.notices);
        EXPECT_TRUE(TblInTable());
    }
}

TEST_F(TableInsDel, ADocumentOffTheScreenOnlyHasItsCellsCleared)
{
    const struct {
        const char* what;
        bool fRecord;       // a current document record
        bool fOnScreen;     // its flag bit 0
        const char* want;
    } cases[] = {
        {"no document record", false, false, "/a0,b0/a2,b2"},
        {"a document on the screen", true, true, "/a0,b0/a2,b2"},
        {"a document off the screen: the current cell cleared", true, false, "/a0,b0/,b1/a2,b2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(3, 2);
        g_eng.pDocCur = c.fRecord ? &g_eng.doc : nullptr;
        g_eng.doc.bDocFlags = c.fOnScreen ? BYTE(g_eng.doc.bDocFlags | kEngDocFlagCreated)
                                          : BYTE(g_eng.doc.bDocFlags & ~kEngDocFlagCreated);
        ASSERT_EQ(TblGotoCell(1, 0), 0);
        TblDeleteRows(1, 1, 0x02A3);
        EXPECT_EQ(Cells(), c.want);
        g_eng.pDocCur = nullptr;
    }
}

TEST_F(TableInsDel, DeletingRowsInsideAJoinShrinksIt)
{
    const BYTES owner{0x85, 1, 3, 0x85};
    const BYTES covered{0x85, 0x81, 1, 0x85};
    Table(Cat({B(0xC5), Ch("a"), LongCell(owner), Ch("j"), B(0xC5), Ch("b"), LongCell(covered), B(0xC5), Ch("c"),
               LongCell(covered), B(0xC5), Ch("d"), B(0xC6), Ch("e")}),
          2);
    TblDeleteRows(1, 1, 0x02A3);
    EXPECT_EQ(Cells(), "/a,j/c,/d,e");
    EXPECT_EQ(Item(CellItems(0, 1), 0x85), (std::vector<BYTE>{0x85, 1, 2, 0x85}));
}

// ---- Columns ----------------------------------------------------------------------------------

TEST_F(TableInsDel, ColumnsGoBeforeOrAfterTheCurrentColumn)
{
    const struct {
        const char* what;
        WORD wColumn;
        LONG lCount, lPos;
        const char* want;
        WORD wColumnAfter;
    } cases[] = {
        {"one before", 1, 1, 0, "/a0,,b0/a1,,b1", 2},
        {"one after", 1, 1, 1, "/a0,b0,/a1,b1,", 1},
        {"two before the first", 0, 2, 0, "/,,a0,b0/,,a1,b1", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(2, 2, 1000);
        ASSERT_EQ(TblGotoCell(1, c.wColumn), 0);
        EXPECT_EQ(Send(kCmdTableInsertColumn, {c.lCount, c.lPos}), 0);
        EXPECT_EQ(Cells(), c.want);
        EXPECT_EQ(g_fmt.cTableColumns, 2 + c.lCount);
        EXPECT_EQ(TblCurrentRow(), 1);
        EXPECT_EQ(TblCurrentColumn(), c.wColumnAfter);
    }
}

TEST_F(TableInsDel, JoinsAcrossColumnsGrowAndAreCut)
{
    // Row 0: one cell over columns 0 and 1, then c0; row 1: three cells.
    const BYTES joined{0x85, 2, 1, 0x85};
    const auto make = [&]() {
        Table(Cat({V(0xD0, 0x0B, 0, Cat({{0, 0}, joined})), Ch("j"), B(0xC6), Ch("c0"), B(0xC5), Ch("a1"), B(0xC6),
                   Ch("b1"), B(0xC6), Ch("c1")}),
              3, 1000);
    };
    make();
    // A column after column 0 falls inside the join: the join grows, row 1 gets a new cell.
    EXPECT_EQ(TblInsertColumns(0, 0, 1, kTblInsColAfter, nullptr, TRUE), 0);
    EXPECT_EQ(Cells(), "/j,c0/a1,,b1,c1");
    EXPECT_EQ(Item(CellItems(0, 0), 0x85), (std::vector<BYTE>{0x85, 3, 1, 0x85}));

    make();
    // Column 1 goes: the join loses the column it covered there.
    TblDeleteColumns(1, 1, kCmdTableDeleteColumn);
    EXPECT_EQ(Cells(), "/j,c0/a1,c1");
    EXPECT_TRUE(Item(CellItems(0, 0), 0x85).empty()) << "one column wide again";
}

TEST_F(TableInsDel, SixtyFourColumnsTakeNoMore)
{
    Grid(1, 64, 50);
    ASSERT_EQ(g_fmt.cTableColumns, 64);
    const BYTES before = Text();
    CQMToken t(kCmdTableInsertColumn);
    (void)t.SetParamCount(2);
    t.SetParamInteger(0, 1);
    t.SetParamInteger(1, 0);
    EXPECT_EQ(TableInsertColumn(&t), 0);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeTooManyColumns});
}

TEST_F(TableInsDel, AColumnIntoAFullTableHalvesItsTemplate)
{
    // Two columns that fill the text width between them: no room is left.
    const WORD wHalf = WORD((g_fmt.pageBodyRight - g_fmt.pageBodyLeft) / 2);
    Grid(1, 2, wHalf);
    const WORD wWidth = g_fmtTbl.columnDefs[1].width;
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_EQ(Send(kCmdTableInsertColumn, {1, 1}), 0);
    ASSERT_EQ(g_fmt.cTableColumns, 3);
    EXPECT_EQ(g_fmtTbl.columnDefs[1].width + g_fmtTbl.columnDefs[2].width, wWidth) << "template and copy share it";
    EXPECT_EQ(g_fmtTbl.columnDefs[2].width, wWidth / 2);
}

// With widths preserved the template column keeps its width in a table that fills the page.
TEST_F(TableInsDel, PreservedWidthsKeepTheTemplateWhole)
{
    const WORD wHalf = WORD((g_fmt.pageBodyRight - g_fmt.pageBodyLeft) / 2);
    Grid(1, 2, wHalf);
    const WORD wWidth = g_fmtTbl.columnDefs[1].width;
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_EQ(Send(kCmdTableInsertColumn, {1, 1, 1}), 0);
    ASSERT_EQ(g_fmt.cTableColumns, 3);
    EXPECT_EQ(g_fmtTbl.columnDefs[1].width, wWidth) << "the template is not halved";
}

// Columns inserted with saved records (a pasted column) take the saved settings; a saved width
// beyond the room the table has is had from the room and the columns to the right, so the table
// still fits the page; a saved width within it is taken as it stands.
TEST_F(TableInsDel, SavedColumnsTakeTheirRecordsWithinThePage)
{
    Grid(1, 2);
    const WORD wText = WORD(g_fmt.pageBodyRight - g_fmt.pageBodyLeft);
    ASSERT_GT(wText, 6000);
    const struct {
        const char* what;
        WORD wFirstWidth;   // the table's two columns, each this wide
        WORD wSaved;        // the saved column's width
        WORD wWant;         // the new column's width
    } cases[] = {
        {"room enough", 2000, 1500, 1500},
        {"a full table gives from the right", WORD(wText / 2), 3000, 3000},
        {"no more than the columns can give", WORD(wText / 2), 0xF000, WORD(2 * (wText / 2) - 2)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(1, 2, c.wFirstWidth);
        TBLCOLUMN saved = g_fmtTbl.columnDefs[0];
        saved.width = saved.storedWidth = c.wSaved;
        saved.alignFlags = 0x02;   // centred
        saved.gapLeft = 77;
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_EQ(TblInsertColumns(0, 0, 1, 0, &saved, FALSE), 0);
        ASSERT_EQ(g_fmt.cTableColumns, 3);
        const TBLCOLUMN& got = g_fmtTbl.columnDefs[0];
        EXPECT_EQ(got.width, c.wWant);
        EXPECT_EQ(got.storedWidth, c.wWant);
        EXPECT_EQ(got.alignFlags, 0x02);
        EXPECT_EQ(got.gapLeft, 77);
        LONG lTable = 0;
        for (int i = 0; i < 3; ++i) {
            lTable += g_fmtTbl.columnDefs[size_t(i)].width;
            EXPECT_GE(g_fmtTbl.columnDefs[size_t(i)].width, 1) << "column " << i;
        }
        EXPECT_LE(lTable, LONG(wText)) << "the table fits the page";
    }
}

TEST_F(TableInsDel, DeletingColumns)
{
    const struct {
        const char* what;
        WORD wColumn;
        LONG lCount;
        const char* want;
        std::vector<WORD> notices;
    } cases[] = {
        {"the middle one", 1, 1, "/a0,c0/a1,c1", {}},
        {"the first", 0, 1, "/b0,c0/b1,c1", {}},
        {"two from the first", 0, 2, "/c0/c1", {}},
        {"the last", 2, 1, "/a0,b0/a1,b1", {}},
        {"more than there are: all but one", 0, 9, "/c0/c1", {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Grid(2, 3);
        ASSERT_EQ(TblGotoCell(0, c.wColumn), 0);
        DropNotices();
        EXPECT_EQ(Send(kCmdTableDeleteColumn, {c.lCount}), 0);
        EXPECT_EQ(Cells(), c.want);
        EXPECT_EQ(Notices(), c.notices);
    }
    Grid(2, 3);
    DropNotices();
    TblDeleteColumns(0, 3, kCmdTableDeleteColumn);
    EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeAllColumns});
    EXPECT_EQ(Cells(), "/a0,b0,c0/a1,b1,c1");
}

TEST_F(TableInsDel, TheFirstColumnsItemsGoWithIt)
{
    // Column 1 has a fill: deleting column 0 gives the row start that fill.
    const BYTES fill{0x86, 1, 2, 3, 40, 0, 0, 0, 0xFF, 0x86};
    Table(Cat({B(0xC5), Ch("a"), LongCell(fill), Ch("b")}), 2);
    TblDeleteColumns(0, 1, kCmdTableDeleteColumn);
    EXPECT_EQ(Cells(), "/b");
    EXPECT_EQ(Item(CellItems(0, 0), 0x86), fill);
}

// ---- Cell contents and size --------------------------------------------------------------------

TEST_F(TableInsDel, ClearingABlockLeavesLockedCellsWhole)
{
    // Cell b0 is locked (format item flag 0x80).
    const BYTES locked{0x84, 0x80, 0, 0, 0, 0, 0, 0, 0x84};
    Table(Cat({B(0xC5), Ch("a0"), LongCell(locked), Ch("b0"), B(0xC5), Ch("a1"), B(0xC6), Ch("b1")}), 2);
    g_fmtTbl.tableFlags &= BYTE(~0x02);
    EXPECT_EQ(TokSendIntegers(kCmdTableSelectOn, {5}), 0);
    EXPECT_EQ(TableDeleteBlock(nullptr), 0);
    EXPECT_EQ(Cells(), "/,b0/,");
    EXPECT_EQ(Notices(), std::vector<WORD>{kTblNoticeLockedCell}) << "once";
    EXPECT_EQ(Item(CellItems(0, 1), 0x84), locked);
}

// A cell that starts in the selected block and is joined past its right edge is cleared with it;
// one that starts left of the block and reaches into it is not.
TEST_F(TableInsDel, ClearingABlockTakesTheJoinedCellsThatStartInIt)
{
    const BYTES joined{0x85, 2, 1, 0x85};
    const struct {
        const char* what;
        BYTES body;
        WORD wFirstColumn, wLastColumn;   // the block, over rows 0 and 1
        std::string want;
    } cases[] = {
        {"a cell joined past the block's right edge",
         Cat({B(0xC5), Ch("a0"), LongCell(joined), Ch("b0"), B(0xC5), Ch("a1"), B(0xC6), Ch("b1"), B(0xC6), Ch("c1")}), 0, 1,
         "/,/,,c1"},
        {"a cell joined into the block from its left",
         Cat({V(0xD0, 0x0B, 0, Cat({{0, 0}, joined})), Ch("j"), B(0xC6), Ch("c0"), B(0xC5), Ch("a1"), B(0xC6), Ch("b1"),
              B(0xC6), Ch("c1")}),
         1, 2, "/j,/a1,,"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Table(c.body, 3);
        ASSERT_EQ(TblGotoCell(1, c.wLastColumn), 0);
        g_fmt.iAnchorRow = 0;
        g_fmt.iAnchorColumn = c.wFirstColumn;
        g_eng.doc.wSelection = kEngSelCellKind & 0x0100;
        EXPECT_EQ(TableDeleteBlock(nullptr), 0);
        EXPECT_EQ(Cells(), c.want);
    }
}

TEST_F(TableInsDel, SizingATable)
{
    Grid(4, 4, 500);
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    EXPECT_EQ(Send(kCmdTableSize, {2, 2}), 0);
    EXPECT_EQ(Cells(), "/a0,b0/a1,b1");
    EXPECT_EQ(g_fmt.cTableColumns, 2);

    Grid(4, 62, 50);
    EXPECT_EQ(Send(kCmdTableSize, {6, 70}), 0);
    EXPECT_EQ(g_fmt.cTableColumns, 64) << "stops at 64 columns";
    ASSERT_EQ(TblGotoCell(5, 63), 0);
    EXPECT_EQ(TblCurrentRow(), 5) << "two rows more";
    EXPECT_EQ(TblCurrentColumn(), 63);
}

}  // namespace
