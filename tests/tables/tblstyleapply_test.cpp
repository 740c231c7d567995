// tblstyleapply_test.cpp: a table's alternating fills set by their commands and given to the cells
// by the per-row pass, a style captured from a table of cells, and a style applied to a table,
// each read back from the cells' codes and the table's layout.
#include "tabletest.h"

#include "../support/seamcalls.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/support/formatblock.h"
#include "boxes/support/support.h"
#include "core/token.h"
#include "platform/maker/wds/wds.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "format/breaks/tblstate.h"
#include "format/handlers/codeattrs.h"
#include "format/breaks/rowhooks.h"
#include "display/lines/dsptables.h"
#include "boxes/styles/records.h"
#include "support/linestylepackets.h"
#include "tables/altfill.h"
#include "tables/fmtcmds.h"
#include "tables/numtype.h"
#include "tables/stylecapture.h"
#include "tables/styleapply.h"
#include "tables/tablemodel.h"
#include "tables/tablerecord.h"
#include "tables/tblcreate.h"
#include "tables/tblinsdel.h"
#include "tables/tbllines.h"
#include "tables/tblrows.h"
#include "tables/tblstruct.h"
#include "tables/tblstyles.h"

#include <optional>
#include <tuple>
#include <string>
#include <vector>

namespace {

constexpr BYTE kNoFill = 0x10;

class TableStyleCells : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        m_packets.emplace();
        g_eng.pfx.pArea = PfxBoundArea();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_tblLayout.bSettings = g_tblLayout.bChange = 0;
        g_tblLayout.altBands = {0, 0};
        g_tblLayout.stylePacket = 0;
        TblTableFillsClear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        TblTableFillsClear();
        while (TblStyleEditClose(g_tblStyleEdits.bKind) != 0) {
        }
        g_eng.pfx.pArea = nullptr;
        m_packets.reset();
        TableTextTest::TearDown();
    }
    // "ab", a hard return, a table of cColumns x cRows cells holding "x", then "z"; the insertion
    // point in cell (0, 0).
    // With fJoinedTitle row 0 is one cell across the table.
    void Table(int cColumns, int cRows, bool fJoinedTitle = false)
    {
        std::vector<BYTES> parts = {Ch("ab"), B(0xCC), Head(cColumns)};
        for (int r = 0; r < cRows; ++r) {
            // A joined row start: the long row-start code with its span item.
            if (fJoinedTitle && r == 0)
                parts.push_back(V(0xD0, 0x0B, 0, {0, 0, 0x85, BYTE(cColumns), 1, 0x85}));
            else
                parts.push_back(B(0xC5));
            parts.push_back(Ch("x"));
            for (int c = 1; c < cColumns && !(fJoinedTitle && r == 0); ++c) {
                parts.push_back(B(0xC6));
                parts.push_back(Ch("x"));
            }
        }
        parts.push_back(B(0xBF));
        parts.push_back(Ch("z"));
        BYTES all;
        for (const BYTES& p : parts)
            all.insert(all.end(), p.begin(), p.end());
        Begin({all});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    static TBLCELL Cell(int iRow, int iColumn)
    {
        EXPECT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
        TBLCELL c;
        EXPECT_TRUE(TblReadCellRecord(&c));
        return c;
    }
    static void Write(int iRow, int iColumn, const TBLCELL& c)
    {
        ASSERT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
        ASSERT_EQ(TblWriteCellItems(c, kTblItemsAll, 0, 0, 0, nullptr), 0);
    }
    // The cell's own fill: its fill id, or -1 when it is explicitly none.
    static int FillOf(int iRow, int iColumn)
    {
        const TBLCELL c = Cell(iRow, iColumn);
        return (c.lineFlags & kNoFill) != 0 ? -1 : int(c.ids[4]);
    }
    static void SetFill(int iRow, int iColumn, WORD wFill)
    {
        TBLCELL c = Cell(iRow, iColumn);
        c.ids[4] = wFill;
        Write(iRow, iColumn, c);
    }
    static void SetBold(int iRow, int iColumn)
    {
        TBLCELL c = Cell(iRow, iColumn);
        c.attr = 0x1000;
        c.flags |= 0x01;
        Write(iRow, iColumn, c);
    }
    static void Header(int iRow)
    {
        ASSERT_EQ(TblGotoCell(WORD(iRow), 0), 0);
        CQMToken tok(0);
        (void)tok.SetParamCount(1);
        (void)tok.SetParamInteger(0, 1);
        ASSERT_EQ(TableHeader(&tok), 0);
        TblApplyPendingRowAttrs();
    }
    static int Run(int (*pfn)(CQMToken*), std::initializer_list<LONG> params)
    {
        CQMToken tok(0);
        if (params.size() != 0)
            (void)tok.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (LONG l : params)
            (void)tok.SetParamInteger(i++, l);
        return pfn(&tok);
    }
    static WORD Fill(int n) { return BoxResolveFillStyle(SHORT(-n), nullptr, FALSE); }
    // TableSecondFillColors with the foreground 10, 20, 30 at shade 40 and the background 50, 60,
    // 70 at shade 80 (each colour group an empty name and its four numbers).
    static int SecondFillColours()
    {
        CQMToken tok(0);
        (void)tok.SetParamCount(10);
        const LONG al[] = {0, 10, 20, 30, 40, 0, 50, 60, 70, 80};
        for (UINT i = 0; i < 10; ++i)
            if (i != 0 && i != 5)
                (void)tok.SetParamInteger(i, al[i]);
        (void)tok.SetParamString(0, reinterpret_cast<LPCWSTR16>(u""));
        (void)tok.SetParamString(5, reinterpret_cast<LPCWSTR16>(u""));
        return TableSecondFillColors(&tok);
    }
    static TBLSTYLE Captured()
    {
        TBLSTYLE s;
        TblStyleInitDefaults(&s, 8, reinterpret_cast<LPCWSTR16>(u"Mine"));
        EXPECT_EQ(TblStyleCapture(&s, nullptr, 0), 1);
        return s;
    }
    std::optional<LineStylePackets> m_packets;
};

}  // namespace

// ---- The alternation commands ----

TEST_F(TableStyleCells, AlternateFillSetMapsTheStateAndKeepsOrSetsTheBands)
{
    const struct ROW {
        const char* name;
        std::vector<LONG> params;
        BYTE kind;
        std::array<WORD, 2> bands;
        bool changed;
    } rows[] = {
        {"rows one by one", {2, 0, 0}, 1, {1, 1}, true},
        {"checkerboard keeps the bands", {1}, 3, {2, 3}, true},
        {"columns with bands", {3, 4, 2}, 2, {4, 2}, true},
        {"off", {0}, 0, {2, 3}, true},
        {"a state that names none changes nothing", {5, 7, 7}, 1, {2, 3}, false},
        {"no parameters", {}, 1, {2, 3}, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_tblLayout.bSettings = 0x80 | 0x40 | 0x01;   // rows from the style, default line too
        g_tblLayout.bChange = 0;
        g_tblLayout.altBands = {2, 3};
        CQMToken tok(0);
        if (!r.params.empty())
            (void)tok.SetParamCount(UINT(r.params.size()));
        for (UINT i = 0; i < r.params.size(); ++i)
            (void)tok.SetParamInteger(i, r.params[i]);
        ASSERT_EQ(TableAlternateFillSet(&tok), 0);
        EXPECT_EQ(g_tblLayout.bSettings & 0x03, r.kind);
        EXPECT_EQ(g_tblLayout.altBands, r.bands);
        EXPECT_EQ((g_tblLayout.bChange & kTblChangedAlternation) != 0, r.changed);
        EXPECT_EQ((g_tblLayout.bSettings & 0x80) == 0, r.changed) << "no longer the style's";
        EXPECT_EQ(g_tblLayout.bSettings & 0x40, 0x40) << "the other settings stay";
    }
    // The stored kind and the state convert both ways.
    for (LONG l = 0; l <= 3; ++l)
        EXPECT_EQ(TblAltStateOfKind(BYTE(TblAltKindOfState(l))), l);
    EXPECT_EQ(TblAltKindOfState(4), -1);
}

TEST_F(TableStyleCells, TheSecondFillAndItsColours)
{
    Table(3, 2);
    EXPECT_EQ(Run(TableSecondFillColors, {0, 1, 2, 3, 50}), 0);
    EXPECT_EQ(g_tblLayout.bChange, 0) << "no second fill: nothing changes";
    EXPECT_FALSE(TblSecondFillOpen());
    g_tblLayout.bSettings = kTblFollowSecondFill;
    ASSERT_EQ(Run(TableSecondFill, {4}), 0);
    TBLFILLVALUE f;
    ASSERT_TRUE(TblSecondFill(&f));
    EXPECT_EQ(f.id, Fill(4));
    EXPECT_EQ(g_tblLayout.bChange, kTblChangedSecondFill);
    EXPECT_EQ(g_tblLayout.bSettings, 0);
    EXPECT_TRUE(TblSecondFillOpen());
    ASSERT_EQ(SecondFillColours(), 0);
    ASSERT_TRUE(TblSecondFill(&f));
    EXPECT_EQ(f.fore, (std::array<BYTE, 4>{10, 20, 30, 40}));
    EXPECT_EQ(f.back, (std::array<BYTE, 4>{50, 60, 70, 80}));
}

// ---- The per-row pass ----

TEST_F(TableStyleCells, ThePassChoosesTheFillByRowColumnOrCheckerboard)
{
    const struct ROW {
        const char* name;
        LONG state, band, altBand;
        // Expected per cell of a 3 x 3 table: 1 the first fill, 2 the second.
        int want[3][3];
    } rows[] = {
        {"checkerboard 2/1", 1, 2, 1, {{1, 1, 2}, {1, 1, 2}, {2, 2, 1}}},
        {"rows 1/1", 2, 1, 1, {{1, 1, 1}, {2, 2, 2}, {1, 1, 1}}},
        {"columns 1/2", 3, 1, 2, {{1, 2, 2}, {1, 2, 2}, {1, 2, 2}}},
        {"off: the first fill", 0, 1, 1, {{1, 1, 1}, {1, 1, 1}, {1, 1, 1}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Table(3, 3);
        TblTableFillTake(false, Fill(1), nullptr, nullptr);
        ASSERT_EQ(Run(TableSecondFill, {2}), 0);
        ASSERT_EQ(Run(TableAlternateFillSet, {r.state, r.band, r.altBand}), 0);
        for (WORD w = 0; w < 3; ++w)
            ASSERT_EQ(TblApplyStyleToRow(w, 2, false, true, 0), 0);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(FillOf(i, j), int(Fill(r.want[i][j] == 1 ? 1 : 2))) << i << "," << j;
    }
}

TEST_F(TableStyleCells, OwnFillsStayAndAMissingFillIsExplicitlyNone)
{
    Table(3, 2);
    SetFill(0, 1, Fill(5));
    TBLCELL none = Cell(1, 2);
    none.lineFlags |= kNoFill;
    Write(1, 2, none);
    TblTableFillTake(false, Fill(1), nullptr, nullptr);   // no second fill
    ASSERT_EQ(Run(TableAlternateFillSet, {2, 1, 1}), 0);
    for (WORD w = 0; w < 2; ++w)
        ASSERT_EQ(TblApplyStyleToRow(w, 1, false, true, 0), 0);
    EXPECT_EQ(FillOf(0, 0), Fill(1));
    EXPECT_EQ(FillOf(0, 1), Fill(5)) << "its own fill";
    EXPECT_EQ(FillOf(1, 0), -1) << "the second fill is missing";
    EXPECT_EQ(FillOf(1, 2), -1);
}

TEST_F(TableStyleCells, WithoutFillsThePassLeavesEveryCell)
{
    Table(3, 2);
    SetBold(0, 0);
    ASSERT_EQ(Run(TableAlternateFillSet, {1, 1, 1}), 0);
    std::vector<TBLCELL> before;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j)
            before.push_back(Cell(i, j));
    for (WORD w = 0; w < 2; ++w)
        ASSERT_EQ(TblApplyStyleToRow(w, 1, false, true, 0), 0);
    size_t k = 0;
    for (int i = 0; i < 2; ++i)
        for (int j = 0; j < 3; ++j, ++k) {
            const TBLCELL c = Cell(i, j);
            EXPECT_EQ(c.ids, before[k].ids);
            EXPECT_EQ(c.lineFlags, before[k].lineFlags);
            EXPECT_EQ(c.attr, before[k].attr);
        }
}

// Bands of 0 from a style or a document count as 1 where the pass divides.
TEST_F(TableStyleCells, BandsOfZeroCountAsOne)
{
    Table(2, 3);
    TblTableFillTake(false, Fill(1), nullptr, nullptr);
    TblTableFillTake(true, Fill(2), nullptr, nullptr);
    g_tblLayout.bSettings = kTblAltRows;
    g_tblLayout.altBands = {0, 0};
    for (WORD w = 0; w < 3; ++w)
        ASSERT_EQ(TblApplyStyleToRow(w, 2, false, true, 0), 0);
    EXPECT_EQ(FillOf(0, 0), Fill(1));
    EXPECT_EQ(FillOf(1, 0), Fill(2));
    EXPECT_EQ(FillOf(2, 1), Fill(1));
    EXPECT_EQ(g_tblLayout.altBands, (std::array<WORD, 2>{0, 0})) << "the stored bands stay";
    EXPECT_TRUE(TblAltFirstFill(kTblAltChecker, 0, 0, 3, 1));
    EXPECT_FALSE(TblAltFirstFill(kTblAltColumns, 0, 7, 0, 1));
}

// ---- Capturing a style ----

TEST_F(TableStyleCells, HeaderRowsGiveOneEntryEachAndPlainTablesNone)
{
    Table(4, 4);
    Header(0);
    Header(1);
    SetBold(0, 0);
    SetBold(0, 1);
    SetBold(0, 2);
    SetBold(0, 3);
    TBLSTYLE s = Captured();
    EXPECT_EQ(s.rowCount, 2);
    EXPECT_EQ(s.firstRow, 0);
    ASSERT_EQ(s.rows.size(), 2u);
    EXPECT_EQ(s.rows[0].flags & kTblEntryAttrs, kTblEntryAttrs);
    EXPECT_EQ(s.rows[0].attrs.attr, 0x1000);
    EXPECT_EQ(s.rows[1].flags, 0) << "row 1 is like the body";

    // Without header rows, a row 0 like the body gives no entry.
    Table(4, 4);
    s = Captured();
    EXPECT_EQ(s.rowCount, 0);
    EXPECT_TRUE(s.rows.empty());

    // Two columns: no entries, no last row and no body even with header rows.
    Table(2, 4);
    Header(0);
    SetBold(0, 0);
    SetBold(0, 1);
    SetFill(3, 0, Fill(3));
    SetFill(3, 1, Fill(3));
    s = Captured();
    EXPECT_EQ(s.rowCount, 0);
    EXPECT_EQ(s.flagsA & (kTblStyleALastRowLines | kTblStyleALastRowFill | kTblStyleABodyLines), 0);
    EXPECT_EQ(s.flagsB & (kTblStyleBLastRowAttrs | kTblStyleBBodyAttrs), 0);
}

TEST_F(TableStyleCells, InnerRowsInBandsGiveTheAlternation)
{
    const struct ROW {
        const char* name;
        int cHeaders;
        std::vector<int> fills;   // per row after the header rows: 1 fill A, 2 fill B
    } rows[] = {
        {"bands start on an odd row: exchanged", 1, {2, 1, 1, 2, 1, 1, 2}},
        {"bands start on an even row", 2, {1, 1, 2, 1, 1, 2, 1}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const int cRows = r.cHeaders + int(r.fills.size());
        Table(4, cRows);
        for (int h = 0; h < r.cHeaders; ++h)
            Header(h);
        for (size_t i = 0; i < r.fills.size(); ++i)
            for (int c = 0; c < 4; ++c)
                SetFill(r.cHeaders + int(i), c, Fill(r.fills[i] == 1 ? 6 : 7));
        const TBLSTYLE s = Captured();
        EXPECT_EQ(s.altMode, kTblAltRows);
        EXPECT_EQ(s.altSpan, 2);
        EXPECT_EQ(s.altSpan2, 1);
        EXPECT_EQ(s.fillId, Fill(6));
        EXPECT_EQ(s.secondFillId, Fill(7));
        EXPECT_EQ(s.flagsA & (kTblStyleAFill | kTblStyleASecondFill), kTblStyleAFill | kTblStyleASecondFill);
    }
    // A table with a fill of its own is never searched for bands.
    Table(4, 8);
    Header(0);
    for (int row = 1; row < 8; ++row)
        for (int c = 0; c < 4; ++c)
            SetFill(row, c, Fill(row % 3 == 0 ? 7 : 6));
    TblTableFillTake(false, Fill(3), nullptr, nullptr);
    const TBLSTYLE s = Captured();
    EXPECT_EQ(s.altMode, 0);
    EXPECT_EQ(s.fillId, Fill(3));
    EXPECT_EQ(s.flagsA & kTblStyleASecondFill, 0);
}

// ---- Applying a style ----

// The look a style gives: the cells' fills read back after the style is applied.
TEST_F(TableStyleCells, AnAppliedStyleFillsTheCellsByItsAlternation)
{
    const struct ROW {
        int style;
        int want[3][3];   // 1 fill 0 of the style, -1 explicitly none
    } rows[] = {
        {26, {{1, 1, 1}, {-1, -1, -1}, {1, 1, 1}}},
        {21, {{1, -1, 1}, {1, -1, 1}, {1, -1, 1}}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.style);
        Table(3, 3);
        ASSERT_EQ(Run(TableApplyStyle, {r.style}), 0);
        EXPECT_NE(g_tblLayout.stylePacket, 0);
        EXPECT_EQ(g_tblLayout.bSettings & 0x03, r.style == 26 ? kTblAltRows : kTblAltColumns);
        for (int i = 0; i < 3; ++i)
            for (int j = 0; j < 3; ++j)
                EXPECT_EQ(FillOf(i, j), r.want[i][j] == 1 ? int(Fill(0)) : -1) << i << "," << j;
    }
}

TEST_F(TableStyleCells, ResetRemovesTheTablesOwnSettingsAndShowMakesTheStylesItsOwn)
{
    Table(3, 2);
    g_fmtTbl.packetIds[1] = BoxResolveBorderStyle(-2);
    g_fmtTbl.tableFlags |= kTblOptionOwnLineColor;
    g_tblLayout.bChange = kTblChangedBorder;
    ASSERT_EQ(Run(TableApplyStyle, {6, 1, 0}), 0);
    EXPECT_EQ(g_fmtTbl.packetIds[1], 0) << "the own border went";
    EXPECT_EQ(g_fmtTbl.tableFlags & kTblOptionOwnLineColor, 0) << "the own line colour went";
    EXPECT_EQ(g_tblLayout.bSettings & (kTblFollowBorder | kTblFollowDefaultLine), kTblFollowBorder | kTblFollowDefaultLine);

    ASSERT_EQ(Run(TableApplyStyle, {7, 0, 1}), 0);
    EXPECT_EQ(g_fmtTbl.packetIds[1], BoxResolveBorderStyle(-2)) << "style 7's border";
    EXPECT_EQ(g_fmtTbl.packetIds[2], WORD(PfxGetTypeBPacket(0, nullptr, FALSE)));
    EXPECT_EQ(g_tblLayout.bChange & (kTblChangedBorder | kTblChangedDefaultLine), kTblChangedBorder | kTblChangedDefaultLine);
    EXPECT_EQ(g_tblLayout.bSettings & ~0x03, 0) << "nothing follows the style any more";
}

// The column span of the cell at row 0, column 0 (0 when the table cannot be read).
int FirstCellColumns()
{
    for (const TBLGRIDCELL& c : TblScanGrid()) {
        if (c.wRow == 0 && c.wColumn == 0)
            return c.bColSpan;
    }
    return 0;
}

TEST_F(TableStyleCells, AStyleWithATitleRowJoinsRowZero)
{
    Table(3, 2);
    ASSERT_EQ(Run(TableApplyStyle, {8}), 0);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(FirstCellColumns(), 3) << "row 0 across columns 0 to 2";
}

TEST_F(TableStyleCells, AStyleWithoutATitleRowAsksForNoJoin)
{
    Table(3, 2);
    ASSERT_EQ(Run(TableApplyStyle, {6}), 0);
    ASSERT_TRUE(TblInTable());
    EXPECT_EQ(FirstCellColumns(), 1);
}

TEST_F(TableStyleCells, AJoinedRowZeroStaysJoinedUnderATitleRowStyle)
{
    Table(3, 2, true);
    ASSERT_EQ(g_fmt.tblCellSpan & 0x7F, 3);
    const std::vector<TBLGRIDCELL> before = TblScanGrid();
    ASSERT_EQ(Run(TableApplyStyle, {8}), 0);
    ASSERT_TRUE(TblInTable());
    const std::vector<TBLGRIDCELL> after = TblScanGrid();
    ASSERT_EQ(after.size(), before.size()) << "no second join";
    EXPECT_EQ(FirstCellColumns(), 3);
}

namespace {

// Row iRow's fixed height from its start code's row item; 0 when the row has none.
int FixedHeight(int iRow)
{
    EXPECT_EQ(TblGotoCell(WORD(iRow), 0), 0);
    FMTCODEATTRS a{};
    EXPECT_TRUE(FmtReadCodeAttrs(&a));
    const FMTCODEITEM* p = FmtFindCodeAttr(a, 0x80);
    if (p == nullptr || p->bytes.size() < 5 || (p->bytes[1] & 0x02) == 0)
        return 0;
    return p->bytes[2] | p->bytes[3] << 8;
}

}  // namespace

// Only a skew whose corners join ties the first row's height to the skewed column: style 42
// (row and column -45 degrees, corners joined) fixes row 0's height at the column's corner, its
// width times the tangent, negated: the first column's 2000 here. A column leaning on its own
// (style 41) and a row skew without joined corners (style 40) fix no height: the first row keeps
// its text's height, not one as high as the column is wide.
TEST_F(TableStyleCells, OnlyJoinedCornersFixTheFirstRowsHeight)
{
    const struct ROW {
        LONG style;
        SHORT columnAngle;
        int height;
    } rows[] = {{40, 0, 0}, {41, -45, 0}, {42, -45, 2000}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(testing::Message() << "style " << r.style);
        Table(3, 2);
        ASSERT_EQ(Run(TableApplyStyle, {r.style}), 0);
        ASSERT_TRUE(TblInTable());
        EXPECT_EQ(SHORT(g_tblLayout.skewAngles[1]), r.columnAngle);
        EXPECT_EQ(FixedHeight(0), r.height);
        EXPECT_EQ(FixedHeight(1), 0) << "never a later row";
        TearDown();
        SetUp();
    }
}

// The page display gets the table's alternation: its kind, its bands (a band of 0 counts as 1)
// and the records of the fills the table has, the same record each time it is asked.
TEST_F(TableStyleCells, TheDisplayGetsTheAlternationAndTheFills)
{
    Table(3, 2);
    TblTableFillTake(false, Fill(0), nullptr, nullptr);
    ASSERT_EQ(Run(TableAlternateFillSet, {2, 0, 3}), 0);   // by rows, bands 1 and 3
    DSPALTFILL a{};
    ASSERT_TRUE(TblCurrentAltFill(&a));
    EXPECT_EQ(a.kind, kDafRows);
    EXPECT_EQ(a.firstCount, 1);
    EXPECT_EQ(a.secondCount, 3);
    ASSERT_NE(a.first, nullptr);
    EXPECT_NE(static_cast<const BOXFILL*>(a.first)->wPattern, 0) << "a fill that paints";
    EXPECT_EQ(a.second, nullptr) << "the table has no second fill";
    DSPALTFILL b{};
    ASSERT_TRUE(TblCurrentAltFill(&b));
    EXPECT_EQ(b.first, a.first) << "the record is kept";

    g_tblLayout.altBands = {0, 0};   // bands of 0, as a document may hold them
    ASSERT_TRUE(TblCurrentAltFill(&b));
    EXPECT_EQ(b.firstCount, 1);
    EXPECT_EQ(b.secondCount, 1);
    EXPECT_EQ(g_fmtRowHooks.pfnTableAltFill, &TblCurrentAltFill) << "the formatter asks for it";
}

// ---- The fills in the definition's format block ----

namespace {

// The definition code in force in the text (the last one: a definition replaced stays in front
// of the new one, kept for undo).
bool DefinitionInForce(const BYTES& text, VARCODEVIEW* pView)
{
    bool fFound = false;
    for (size_t i = 0; i + 1 < text.size(); ++i) {
        VARCODEVIEW v{};
        if (text[i] == 0xD4 && text[i + 1] == 0x2A && EngVarCodeParse(text.data() + i, text.size() - i, &v) &&
            v.bGroup == 0xD4 && v.bSubgroup == 0x2A) {
            *pView = v;
            fFound = true;
        }
    }
    return fFound;
}

bool SameFill(const TBLFILLVALUE& a, const TBLFILLVALUE& b)
{
    return a.id == b.id && a.fore == b.fore && a.back == b.back;
}

}  // namespace

// The table's fill and second fill set by their commands are written into the definition's format
// block at once: presence 0x4000 and 0x2000, each part its fill style's id and, for colours of
// its own, the colour group; the second fill's style also in the slot after the border's line
// styles. Read back by the formatter as it passes the definition, the table has the same fills;
// a fill that follows the table's style is not written.
TEST_F(TableStyleCells, TheFormatBlockKeepsTheTablesFillsThroughTheDefinition)
{
    struct ROW {
        const char* name;
        bool fFill, fSecond, fColours, fFollowFill;
        WORD wPresence;
        size_t cbBlock;
    };
    const ROW rows[] = {
        {"the fill", true, false, false, false, 0x4000, 2 + 4},
        {"a second fill with colours of its own", false, true, true, false, 0x2000, 2 + 4 + 8},
        {"both", true, true, false, false, 0x6000, 2 + 4 + 4},
        {"a fill that follows the style", true, false, false, true, 0x0000, 2},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Table(3, 2);
        if (r.fFill) {
            ASSERT_EQ(Run(TableFill, {3}), 0);
        }
        if (r.fSecond) {
            ASSERT_EQ(Run(TableSecondFill, {4}), 0);
        }
        if (r.fColours) {
            ASSERT_EQ(SecondFillColours(), 0);
        }
        if (r.fFollowFill) {
            g_tblLayout.bSettings |= kTblFollowFill;
            ASSERT_EQ(TblRewriteTableCode(), 0);
        }
        TBLFILLVALUE first, second;
        const bool bFirst = TblFirstFill(&first);
        const bool bSecond = TblSecondFill(&second);
        ASSERT_EQ(bFirst, r.fFill);
        ASSERT_EQ(bSecond, r.fSecond);

        // The code as it stands in the text.
        const BYTES text = Text();
        VARCODEVIEW v{};
        ASSERT_TRUE(DefinitionInForce(text, &v));
        ASSERT_GE(v.cbData, 10u);
        const UINT cbBlock = WdsGetU16(v.pData + 8);
        ASSERT_EQ(cbBlock, r.cbBlock);
        ASSERT_EQ(v.cbData, cbBlock + 23) << "settings, length, block and trailer";
        const BYTE* pBlock = v.pData + 10;
        EXPECT_EQ(WdsGetU16(pBlock), r.wPresence);
        const BYTE* pPart = pBlock + 2;
        if ((r.wPresence & 0x4000) != 0) {
            EXPECT_EQ(WdsGetU16(pPart), 2) << "the style id alone: the style's own colours";
            EXPECT_EQ(WdsGetU16(pPart + 2), Fill(3));
            pPart += 4;
        }
        if ((r.wPresence & 0x2000) != 0) {
            EXPECT_EQ(WdsGetU16(pPart + 2), Fill(4));
            ASSERT_EQ(WdsGetU16(pPart), r.fColours ? 10 : 2);
            if (r.fColours) {
                EXPECT_EQ(BYTES(pPart + 4, pPart + 12), (BYTES{10, 20, 30, 40, 50, 60, 70, 80}));
            }
            // No border part: the second fill's style is slot 6.
            ASSERT_GE(v.nIds, 6u);
            EXPECT_EQ(WdsGetU16(v.pIds + 2 * 5), Fill(4));
        }

        // Read back as the formatter passes the definition, the fills known nowhere else.
        TblForgetTableFills();
        Begin({text});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
        ASSERT_TRUE(TblTableFillsKnown());
        TBLFILLVALUE again;
        EXPECT_EQ(TblFirstFill(&again), bFirst && !r.fFollowFill);
        if (bFirst && !r.fFollowFill) {
            EXPECT_TRUE(SameFill(again, first));
        }
        EXPECT_EQ(TblSecondFill(&again), bSecond);
        if (bSecond) {
            EXPECT_TRUE(SameFill(again, second));
        }
        TearDown();
        SetUp();
    }
}

// A block whose fill part runs past its end gives no fill, and no second fill after it.
TEST_F(TableStyleCells, AFillPartPastTheBlocksEndIsNoFill)
{
    Table(3, 2);
    const WORD wFill = Fill(3);
    const std::vector<BYTE> whole = {0x00, 0x60, 0x02, 0x00, BYTE(wFill), BYTE(wFill >> 8),
                                     0x02, 0x00, BYTE(wFill), BYTE(wFill >> 8)};
    std::vector<BYTE> past = whole;
    past[2] = 0x30;
    TBLFILLVALUE f;
    TblReadFormatBlock(whole.data(), UINT(whole.size()), nullptr, 0, 0);
    ASSERT_TRUE(TblFirstFill(&f));
    EXPECT_EQ(f.id, wFill);
    ASSERT_TRUE(TblSecondFill(&f));
    TblReadFormatBlock(past.data(), UINT(past.size()), nullptr, 0, 0);
    EXPECT_FALSE(TblFirstFill(&f));
    EXPECT_FALSE(TblSecondFill(&f));
    EXPECT_TRUE(TblTableFillsKnown()) << "known: none";
}

// A table whose fills are not known when its definition is written again (the insertion point
// came into it other than by passing the definition) keeps the fills its code holds.
TEST_F(TableStyleCells, ARewriteWithTheFillsUnknownKeepsThoseOfTheCode)
{
    Table(3, 2);
    ASSERT_EQ(Run(TableFill, {3}), 0);
    TblForgetTableFills();
    ASSERT_FALSE(TblTableFillsKnown());
    ASSERT_EQ(Run(TableAlternateFillSet, {2, 1, 1}), 0);   // writes the definition again
    VARCODEVIEW v{};
    const BYTES text = Text();
    ASSERT_TRUE(DefinitionInForce(text, &v));
    EXPECT_EQ(WdsGetU16(v.pData + 10), 0x4000) << "the fill part is still there";
    EXPECT_EQ(WdsGetU16(v.pData + 14), Fill(3));
    TBLFILLVALUE f;
    ASSERT_TRUE(TblFirstFill(&f));
    EXPECT_EQ(f.id, Fill(3));
}

// A cell without a number type of its own shows its numbers in the type its table's style gives
// it: the word and the extra byte each from the first part that has it (the row's entry, the
// first column's part, the whole table's), over its column's; its own type stays its own.
TEST_F(TableStyleCells, TheStylesNumberTypeIsTheCellsUnlessItHasItsOwn)
{
    Table(3, 3);
    const auto typeAt = [](int iRow, int iColumn) {
        EXPECT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
        WORD wType = 0xFFFF;
        BYTE bExtra = 0xFF;
        BOOL fOwn = TRUE;
        EXPECT_TRUE(TblCurrentCellNumberType(&wType, &bExtra, nullptr, &fOwn));
        return std::tuple<int, int, bool>{wType, bExtra, fOwn != FALSE};
    };
    EXPECT_EQ(typeAt(1, 1), std::make_tuple(0, 0, false)) << "no style: the column's";
    ASSERT_EQ(Run(TableApplyStyle, {6}), 0);
    ASSERT_NE(g_tblLayout.stylePacket, 0);
    TBLSTYLEEDIT e{};
    TblStyleLoad(&e, g_tblLayout.stylePacket);
    ASSERT_NE(e.pStyle, nullptr);
    TBLSTYLE& s = *e.pStyle;
    TBLSTYLEROW entry;
    entry.flags = kTblEntryAttrs;
    entry.attrs = {0x02, 0, 0, 0x0301, 0, 0};            // the word alone
    s.rows = {entry};
    s.rowCount = 1;
    s.firstRow = 0;
    s.firstCol.attrs = {0x02, 0, 0, 0x0402, 0, 0};
    s.bodyAttrs = {0x06, 0, 0, 0x0210, 3, 0};           // the word and the extra byte
    s.flagsB |= kTblStyleBFirstColAttrs | kTblStyleBBodyAttrs;
    TblStyleWritePacket(&e);
    delete e.pStyle;
    const struct ROW {
        int row, column, type, extra;
    } rows[] = {
        {0, 1, 0x0301, 3},   // the entry's word, the whole table's extra byte
        {0, 0, 0x0301, 3},   // the row's entry before the first column's part
        {1, 0, 0x0402, 3},   // the first column's
        {1, 1, 0x0210, 3},   // the whole table's
        {2, 2, 0x0210, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(testing::Message() << r.row << "," << r.column);
        EXPECT_EQ(typeAt(r.row, r.column), std::make_tuple(r.type, r.extra, false));
    }
    TBLCELL own = Cell(1, 1);
    own.numType = 0x0500;
    own.explicitNumType = 1;
    Write(1, 1, own);
    EXPECT_EQ(typeAt(1, 1), std::make_tuple(0x0500, 0, true)) << "the cell's own type";
}
