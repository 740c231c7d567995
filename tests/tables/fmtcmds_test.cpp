// fmtcmds_test.cpp: the cell, column and table-wide format commands staging their values, the
// two writers putting a run of them into the cell items and the column definitions at once, and
// the cell attributes the attribute commands read and write through the cell writer.
#include "tabletest.h"

#include "commands/selqueries.h"
#include "core/token.h"
#include "engine/markers.h"
#include "engine/selkinds.h"
#include "format/handlers/codeattrs.h"
#include "platform/maker/wds/wds.h"
#include "tables/cellattrs.h"
#include "tables/fmtcmds.h"
#include "tables/tablemodel.h"

#include <string>

namespace {


// A long cell start with no break data and the items given.
BYTES FcLongCell(const BYTES& items)
{
    BYTES d{0, 0};
    d.insert(d.end(), items.begin(), items.end());
    return V(0xD0, 0x0A, 0, d);
}

// A column code's 17 data bytes, in the order of the column records' fields.
struct FCCOLDATA {
    BYTE widthFlags;
    WORD width, left, right, attr;
    BYTE align;
    WORD distance;
};

class FormatCommands : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        TblResetFormatStage();
    }
    // "ab", a hard return, a table of two rows whose cells hold "rRcC" (the cell (0, 1) given by
    // cell01 when not empty), then "z"; the insertion point in the first cell.
    void Table(int cColumns = 2, WORD wWidth = 2000, const BYTES& cell01 = {})
    {
        // Each table of a test's cases starts from a fresh fixture: a column change lays the
        // table's rows out again, into the line list the next text would otherwise inherit.
        if (m_fMade) {
            FormatCommands::TearDown();
            FormatCommands::SetUp();
        }
        m_fMade = true;
        std::vector<BYTES> parts{Ch("ab"), B(0xCC), Head(cColumns, wWidth)};
        for (int r = 0; r < 2; ++r) {
            for (int c = 0; c < cColumns; ++c) {
                if (c == 0)
                    parts.push_back(B(0xC5));
                else if (r == 0 && c == 1 && !cell01.empty())
                    parts.push_back(cell01);
                else
                    parts.push_back(B(0xC6));
                parts.push_back(Ch("r" + std::to_string(r) + "c" + std::to_string(c)));
            }
        }
        parts.push_back(B(0xBF));
        parts.push_back(Ch("z"));
        BYTES all;
        for (const BYTES& b : parts)
            all.insert(all.end(), b.begin(), b.end());
        Begin({all});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    bool m_fMade = false;
    static int Send(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> values)
    {
        CQMToken t(wNumber);
        (void)t.SetParamCount(UINT(values.size()));
        UINT i = 0;
        for (LONG v : values)
            (void)t.SetParamInteger(i++, v);
        return pfn(&t);
    }
    // The item of the cell's start code (both tags included), empty when it has none; the
    // insertion point goes back to the first cell.
    static BYTES CellItem(int iRow, int iColumn, BYTE bTag)
    {
        EXPECT_EQ(TblGotoCell(WORD(iRow), WORD(iColumn)), 0);
        FMTCODEATTRS a{};
        const bool fRead = FmtReadCodeAttrs(&a);
        const FMTCODEITEM* p = fRead ? FmtFindCodeAttr(a, bTag) : nullptr;
        BYTES b = p == nullptr ? BYTES{} : p->bytes;
        (void)TblGotoCell(0, 0);
        return b;
    }
    // The column codes of the text, in order.
    std::vector<FCCOLDATA> Columns() const
    {
        std::vector<FCCOLDATA> v;
        const BYTES t = Text();
        for (size_t i = 0; i < t.size();) {
            VARCODEVIEW c{};
            if (t[i] >= 0xD0 && t[i] <= 0xEF && EngVarCodeParse(t.data() + i, t.size() - i, &c)) {
                if (c.bGroup == 0xD4 && c.bSubgroup == 0x2C) {
                    const BYTE* d = c.pData;
                    v.push_back(FCCOLDATA{d[0], WdsGetU16(d + 1), WdsGetU16(d + 3), WdsGetU16(d + 5), WdsGetU16(d + 7),
                                        d[11], WdsGetU16(d + 12)});
                }
                i += c.cbTotal;
            } else {
                ++i;
            }
        }
        return v;
    }
    // Selects the cells from (iRow, iColumn) to the current cell.
    static void SelectFrom(int iRow, int iColumn)
    {
        g_eng.doc.wSelection = 0x0100;
        g_fmt.iAnchorRow = iRow;
        g_fmt.iAnchorColumn = iColumn;
    }
};

// The 0x84 item: flags, justification, vertical alignment, attributes, second attributes.
BYTES FcFormat(BYTE bFlags, BYTE bJust, BYTE bVAlign, WORD wAttr)
{
    return {0x84, bFlags, bJust, bVAlign, BYTE(wAttr), BYTE(wAttr >> 8), 0, 0, 0x84};
}

// ---- Cells --------------------------------------------------------------------------------

TEST_F(FormatCommands, ARunOfCellCommandsIsWrittenOnceIntoEverySelectedCell)
{
    Table(3);
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    SelectFrom(0, 0);
    const BYTES before = Text();
    ASSERT_EQ(Send(TableCellAttributeOn, 0x02B4, {12}), 0);
    ASSERT_EQ(Send(TableCellJustification, 0x02B5, {2}), 0);
    EXPECT_EQ(Text(), before) << "the commands only stage";
    TblCloseEditGroup(0x200);
    g_eng.doc.wSelection = 0;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            SCOPED_TRACE(std::to_string(r) + "," + std::to_string(c));
            const BYTES want = c < 2 ? FcFormat(0x03, 2, 0, 0x1000) : BYTES{};
            EXPECT_EQ(CellItem(r, c, 0x84), want);
        }
    }
    // The stage is empty again: writing once more changes nothing.
    const BYTES after = Text();
    TblCommitCellFormat();
    EXPECT_EQ(Text(), after);
    EXPECT_EQ(g_tblFmtStage.wChanges, 0);
    EXPECT_EQ(g_tblFmtStage.wAttrKeep, 0xFFFF);
    EXPECT_EQ(g_tblFmtStage.bFlagsKeep, 0xFF);
}

TEST_F(FormatCommands, AttributeListsStageAllOrNothing)
{
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        WORD wNumber;
        std::vector<LONG> values;
        BYTES want;   // cell (0, 1)'s format item afterwards; it starts bold and italic
    } rows[] = {
        {"on adds to the kept bits", TableCellAttributeOn, 0x02B4, {14}, FcFormat(0x01, 0, 0, 0x5100)},
        {"an out-of-range value cancels the list", TableCellAttributeOn, 0x02B4, {14, 16}, FcFormat(0x01, 0, 0, 0x1100)},
        {"off clears one bit", TableCellAttributeOff, 0x02B3, {8}, FcFormat(0x01, 0, 0, 0x1000)},
        {"off 16 clears all and ignores the rest", TableCellAttributeOff, 0x02B3, {16, 99}, FcFormat(0x01, 0, 0, 0)},
        {"off 17 cancels", TableCellAttributeOff, 0x02B3, {12, 17}, FcFormat(0x01, 0, 0, 0x1100)},
        {"a negative value cancels", TableCellAttributeOn, 0x02B4, {-1}, FcFormat(0x01, 0, 0, 0x1100)},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, 2000, FcLongCell(FcFormat(0x01, 0, 0, 0x1100)));
        ASSERT_EQ(TblGotoCell(0, 1), 0);
        CQMToken t(r.wNumber);
        (void)t.SetParamCount(UINT(r.values.size()));
        for (UINT i = 0; i < r.values.size(); ++i)
            (void)t.SetParamInteger(i, r.values[i]);
        ASSERT_EQ(r.pfn(&t), 0);
        TblCommitCellFormat();
        EXPECT_EQ(CellItem(0, 1, 0x84), r.want);
        EXPECT_EQ(CellItem(0, 0, 0x84), BYTES{}) << "only the current cell";
    }
}

TEST_F(FormatCommands, FollowingTheColumnAgainDropsTheCellsOwnSettings)
{
    Table();
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(Send(TableCellAttributeOn, 0x02B4, {12}), 0);
    ASSERT_EQ(Send(TableCellUseColumnAttribute, 0x02B6, {1}), 0);
    TblCommitCellFormat();
    EXPECT_EQ(CellItem(0, 1, 0x84), BYTES{}) << "the cell follows its column: no format item";
    // The column is right-justified; a cell that stops following it takes that justification.
    Table();
    g_fmtTbl.columnDefs[1].alignFlags = 0x23;
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(Send(TableCellUseColumnJust, 0x02B7, {0}), 0);
    TblCommitCellFormat();
    EXPECT_EQ(CellItem(0, 1, 0x84), FcFormat(0x02, 3, 0, 0));
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(Send(TableCellUseColumnJust, 0x02B7, {1}), 0);
    TblCommitCellFormat();
    EXPECT_EQ(CellItem(0, 1, 0x84), BYTES{});
}

TEST_F(FormatCommands, CellJustificationAlignmentAndFlags)
{
    struct ROW {
        const char* name;
        int (*pfn)(CQMToken*);
        WORD wNumber;
        LONG lValue;
        BYTES want;
    } rows[] = {
        {"justification right", TableCellJustification, 0x02B5, 3, FcFormat(0x02, 3, 0, 0)},
        {"a mode above 5 is left", TableCellJustification, 0x02B5, 9, FcFormat(0x02, 0, 0, 0)},
        {"vertical 2 is stored 2", TableCellVerticalAlignment, 0x02B8, 2, FcFormat(0, 0, 2, 0)},
        {"vertical 4 is stored 1", TableCellVerticalAlignment, 0x02B8, 4, FcFormat(0, 0, 1, 0)},
        {"vertical 6 is stored 3", TableCellVerticalAlignment, 0x02B8, 6, FcFormat(0, 0, 3, 0)},
        {"vertical 1 is the default", TableCellVerticalAlignment, 0x02B8, 1, {}},
        {"vertical 3 stages nothing", TableCellVerticalAlignment, 0x02B8, 3, {}},
        {"locked", TableCellLock, 0x02B9, 1, FcFormat(0x80, 0, 0, 0)},
        {"lock state 2 is unlocked", TableCellLock, 0x02B9, 2, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Table();
        ASSERT_EQ(Send(r.pfn, r.wNumber, {r.lValue}), 0);
        TblCommitCellFormat();
        EXPECT_EQ(CellItem(0, 0, 0x84), r.want);
    }
}

TEST_F(FormatCommands, AnUnlockKeepsTheCellsOtherFlagsAndAttributes)
{
    Table(2, 2000, FcLongCell(FcFormat(0x83, 2, 1, 0x1000)));
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(Send(TableCellLock, 0x02B9, {0}), 0);
    TblCommitCellFormat();
    EXPECT_EQ(CellItem(0, 1, 0x84), FcFormat(0x03, 2, 1, 0x1000));
}

TEST_F(FormatCommands, ACellCoveredByAJoinIsPassedOver)
{
    // Row 0's first cell spans both columns; its second position is covered.
    Table(2, 2000, FcLongCell({0x85, 0x81, 1, 0x85}));
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    SelectFrom(0, 0);
    ASSERT_EQ(Send(TableCellLock, 0x02B9, {1}), 0);
    TblCommitCellFormat();
    g_eng.doc.wSelection = 0;
    EXPECT_EQ(CellItem(1, 0, 0x84), FcFormat(0x80, 0, 0, 0));
    EXPECT_EQ(CellItem(1, 1, 0x84), FcFormat(0x80, 0, 0, 0));
    EXPECT_EQ(CellItem(0, 1, 0x84), BYTES{}) << "the covered position keeps its code as it was";
    EXPECT_EQ(CellItem(0, 1, 0x85), (BYTES{0x85, 0x81, 1, 0x85}));
}

TEST_F(FormatCommands, OutsideATableTheStageIsDroppedAndNothingWritten)
{
    Begin({Ch("abc")});
    FormatTo(1);
    ASSERT_FALSE(TblInTable());
    const BYTES before = Text();
    ASSERT_EQ(Send(TableCellAttributeOn, 0x02B4, {12}), 0);
    EXPECT_EQ(g_tblFmtStage.wChanges, kTblFsAttrs) << "staged all the same";
    TblCommitCellFormat();
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(g_tblFmtStage.wChanges, 0);
}

// ---- Columns and the table ----------------------------------------------------------------

// Each case on a text of its own: the column commit lays the table out again, which leaves the
// layout lists on the table's lines.
struct TwinCase {
    const char* name;
    WORD wNumber;
    std::vector<WORD> want;
};
void PrintTo(const TwinCase& c, std::ostream* os)
{
    *os << c.name;
}
class ColumnTwin : public FormatCommands, public ::testing::WithParamInterface<TwinCase> {};

TEST_P(ColumnTwin, TheTableWideTwinReachesEveryColumn)
{
    const TwinCase& r = GetParam();
    Table(3);
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    ASSERT_EQ(Send(TableColumnAttributeOn, r.wNumber, {12}), 0);
    TblCloseEditGroup(r.wNumber == 0x02E4 ? 0x700 : 0x300);
    std::vector<WORD> got;
    for (const FCCOLDATA& c : Columns())
        got.push_back(c.attr);
    EXPECT_EQ(got, r.want);
    EXPECT_EQ(g_tblFmtStage.wChanges, 0);
}

INSTANTIATE_TEST_SUITE_P(Commands, ColumnTwin,
                         ::testing::Values(TwinCase{"ColumnCommandTheCurrentColumn", 0x02BC, {0, 0x1000, 0}},
                                           TwinCase{"TableWideEveryColumn", 0x02E4, {0x1000, 0x1000, 0x1000}}));

TEST_F(FormatCommands, DecimalDigitsAndDistanceTheLaterWins)
{
    struct ROW {
        const char* name;
        bool fDigitsFirst;
        BYTE bAlign;
        WORD wDistance;
    } rows[] = {
        {"digits then distance: only the distance", true, 0x28, 300},
        {"distance then digits: only the digits", false, 0x40, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Table();
        if (r.fDigitsFirst) {
            ASSERT_EQ(Send(TableColumnDecimalAlignDigits, 0x02C2, {4}), 0);
            ASSERT_EQ(Send(TableColumnDecimalAlignDist, 0x02C3, {300}), 0);
        } else {
            ASSERT_EQ(Send(TableColumnDecimalAlignDist, 0x02C3, {300}), 0);
            ASSERT_EQ(Send(TableColumnDecimalAlignDigits, 0x02C2, {4}), 0);
        }
        TblCommitColumnFormat();
        const std::vector<FCCOLDATA> cols = Columns();
        ASSERT_EQ(cols.size(), 2u);
        EXPECT_EQ(cols[0].align, r.bAlign);
        EXPECT_EQ(cols[0].distance, r.wDistance);
        EXPECT_EQ(cols[1].align, 0x20) << "the other column is untouched";
    }
    // Digits above 15 are ignored.
    Table();
    ASSERT_EQ(Send(TableColumnDecimalAlignDigits, 0x02C2, {16}), 0);
    EXPECT_EQ(g_tblFmtStage.wChanges, 0);
}

TEST_F(FormatCommands, JustificationAndMarginsOfAColumn)
{
    Table();
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(Send(TableColumnJustification, 0x02BD, {5}), 0);
    ASSERT_EQ(Send(TableColumnMarginLeft, 0x02C4, {240}), 0);
    ASSERT_EQ(Send(TableColumnMarginRight, 0x02C5, {60}), 0);
    TblCommitColumnFormat();
    std::vector<FCCOLDATA> cols = Columns();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[1].align, 0x25) << "justification in bits 0-2, the digits kept";
    EXPECT_EQ(cols[1].left, 240);
    EXPECT_EQ(cols[1].right, 60);
    EXPECT_EQ(cols[0].left, 100);
    // A table-wide justification above 5 is left.
    ASSERT_EQ(Send(TableColumnJustification, 0x02E5, {7}), 0);
    TblCommitColumnFormat();
    cols = Columns();
    EXPECT_EQ(cols[0].align, 0x20);
    EXPECT_EQ(cols[1].align, 0x20);
}

TEST_F(FormatCommands, AWiderColumnTakesFreeRoomThenNonFixedColumnsToItsRight)
{
    struct ROW {
        const char* name;
        WORD wTextWidth;
        LONG lWidth;              // the width asked for column 0
        BYTE bFixed1;             // column 1's width flags
        std::vector<WORD> want;
    } rows[] = {
        // Three columns of 2000; half an inch (600) more for the first.
        {"all from the free room", 6600, 2600, 0, {2600, 2000, 2000}},
        {"200 free, 400 from the right", 6200, 2600, 0, {2600, 1800, 1800}},
        {"a fixed column gives nothing", 6200, 2600, 1, {2600, 2000, 1600}},
        {"narrower gives to no one", 6000, 1400, 0, {1400, 2000, 2000}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Table(3);
        g_fmt.pageBodyLeft = 1200;
        g_fmt.pageBodyRight = WORD(1200 + r.wTextWidth);
        for (int i = 0; i < 3; ++i)
            g_fmtTbl.columnDefs[size_t(i)].width = 2000;
        g_fmtTbl.columnDefs[1].widthFlags = r.bFixed1;
        ASSERT_EQ(Send(TableColumnWidth, 0x02BE, {r.lWidth}), 0);
        TblCommitColumnFormat();
        std::vector<WORD> got;
        for (const FCCOLDATA& c : Columns())
            got.push_back(c.width);
        EXPECT_EQ(got, r.want);
    }
}

TEST_F(FormatCommands, AColumnCommandAfterACellCommandFlushesTheCellsFirst)
{
    Table();
    ASSERT_EQ(Send(TableCellLock, 0x02B9, {1}), 0);
    TblCloseEditGroup(0x200);
    ASSERT_EQ(Send(TableColumnFixedWidth, 0x02C1, {1}), 0);
    EXPECT_EQ(g_tblFmtStage.wChanges, kTblFsFixed) << "the cell's values are not carried into the column's";
    EXPECT_EQ(g_tblFmtStage.bFlags, 0x01);
    TblCloseEditGroup(0x300);
    const std::vector<FCCOLDATA> cols = Columns();
    ASSERT_EQ(cols.size(), 2u);
    EXPECT_EQ(cols[0].widthFlags, 0x01);
    EXPECT_EQ(cols[1].widthFlags, 0x00);
    EXPECT_EQ(CellItem(0, 0, 0x84), FcFormat(0x80, 0, 0, 0));
}

// ---- The attribute commands' view of cells ------------------------------------------------
constexpr WORD kCatItalic = 0x0100;
constexpr WORD kCatBold = 0x1000;

// The attribute commands' view of a cell: the fixture's table has an italic first column and a
// cell (0, 1) bold by its own word.
class CellAttrs : public FormatCommands {
protected:
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        FormatCommands::TearDown();
    }
    // "ab", a hard return, a table of two rows of two cells "rRcC" whose first column is italic
    // and whose cell (0, 1) is bold by its own word, then "z"; the insertion point in (0, 0).
    void AttrTable()
    {
        Table(2, 2000, FcLongCell(FcFormat(0x01, 0, 0, kCatBold)));
        CQMToken italic(0x02BC);
        (void)italic.SetParamCount(1);
        (void)italic.SetParamInteger(0, 8);
        ASSERT_EQ(TableColumnAttributeOn(&italic), 0);
        TblCloseEditGroup(0x300);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
        ASSERT_TRUE(TblInTable());
    }
    static BYTES Item(int iRow, int iColumn) { return CellItem(iRow, iColumn, 0x84); }
    // The offset of the first occurrence of the characters s in the text.
    DWORD Find(const std::string& s) const
    {
        const BYTES t = Text();
        const BYTES want = Ch(s);
        for (size_t i = 0; i + want.size() <= t.size(); ++i)
            if (std::equal(want.begin(), want.end(), t.begin() + long(i)))
                return DWORD(i);
        ADD_FAILURE() << s << " not in the text";
        return 0;
    }
    // A character selection from dwFrom to dwTo, the insertion point at dwTo.
    void Select(DWORD dwFrom, DWORD dwTo)
    {
        EngTextMoveRawTo(dwFrom);
        g_eng.doc.hSelAnchor = EngMarkSave();
        EngTextMoveRawTo(dwTo);
        g_eng.doc.hSavedInsertMark = EngMarkSave();
        g_eng.doc.wSelection = kSelChar;
    }
    void Unselect()
    {
        EngMarkFree(g_eng.doc.hSelAnchor);
        EngMarkFree(g_eng.doc.hSavedInsertMark);
        g_eng.doc.hSelAnchor = g_eng.doc.hSavedInsertMark = 0;
        g_eng.doc.wSelection = 0;
    }
};

TEST_F(CellAttrs, TheCursorsCellAnswersTheWordInEffectAndWhetherItFollowsItsColumn)
{
    AttrTable();
    struct ROW {
        const char* name;
        int iRow, iColumn;
        WORD wMask, wFlags;
    } rows[] = {
        {"a cell of the italic column follows it", 0, 0, kCatItalic, kTblCellInheritAttrs},
        {"a cell with its own bold word", 0, 1, kCatBold, 0},
        {"a plain cell of a plain column", 1, 1, 0, kTblCellInheritAttrs},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(WORD(r.iRow), WORD(r.iColumn)), 0);
        WORD wMask = 0xFFFF, wFlags = 0xFFFF;
        EXPECT_TRUE(TblCursorCellAttrs(&wMask, &wFlags));
        EXPECT_EQ(wMask, r.wMask);
        EXPECT_EQ(wFlags, r.wFlags);
    }
    // Outside the table: no cell.
    TblLeaveTable();
    EngTextMoveRawTo(1);
    WORD wMask = 1, wFlags = 1;
    EXPECT_FALSE(TblCursorCellAttrs(&wMask, &wFlags));
    EXPECT_EQ(wMask, 0);
    EXPECT_EQ(wFlags, 0);
}

TEST_F(CellAttrs, AWrittenBackWordBecomesTheCellsOwnAndFollowingTheColumnDropsIt)
{
    AttrTable();
    // Italic switched off in a cell that follows the italic column: the cell keeps a plain word
    // of its own, so it no longer shows the column's italic.
    TblWriteCursorCellAttrs(0, 0);
    EXPECT_EQ(Item(0, 0), FcFormat(0x01, 0, 0, 0));
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    WORD wMask = 0xFFFF, wFlags = 0xFFFF;
    ASSERT_TRUE(TblCursorCellAttrs(&wMask, &wFlags));
    EXPECT_EQ(wMask, 0);
    EXPECT_EQ(wFlags, 0);
    EXPECT_EQ(g_tblFmtStage.wChanges, 0) << "the stage is empty after the write";
    // Following the column again: the cell's item goes and the column's italic is in effect.
    TblWriteCursorCellAttrs(kCatBold, kTblCellInheritAttrs);
    EXPECT_EQ(Item(0, 0), BYTES{});
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    ASSERT_TRUE(TblCursorCellAttrs(&wMask, &wFlags));
    EXPECT_EQ(wMask, kCatItalic);
    EXPECT_EQ(wFlags, kTblCellInheritAttrs);
    // Bold dropped from the bold cell keeps the rest of its word; the other cells are untouched.
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TblWriteCursorCellAttrs(kCatItalic, 0);
    EXPECT_EQ(Item(0, 1), FcFormat(0x01, 0, 0, kCatItalic));
    EXPECT_EQ(Item(1, 1), BYTES{});
    EXPECT_EQ(Item(1, 0), BYTES{});
}

TEST_F(CellAttrs, ASelectionIsACellsTextOnlyWhenBothEndsTouchTheCellsBounds)
{
    AttrTable();
    const DWORD dwCell = Find("r1c0");
    struct ROW {
        const char* name;
        DWORD dwFrom, dwTo;
        BOOL fWant;
    } rows[] = {
        {"the whole text of the cell", dwCell, dwCell + 4, TRUE},
        {"one character short at the end", dwCell, dwCell + 3, FALSE},
        {"starting one character in", dwCell + 1, dwCell + 4, FALSE},
        {"the last cell's text, ended by the table's end", Find("r1c1"), Find("r1c1") + 4, TRUE},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(1, 0), 0);
        Select(r.dwFrom, r.dwTo);
        const DWORD dwHere = EngTextCursorOffset();
        EXPECT_EQ(TblSelectionIsCellText(), r.fWant);
        EXPECT_EQ(EngTextCursorOffset(), dwHere) << "the insertion point stays";
        Unselect();
    }
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    EXPECT_FALSE(TblSelectionIsCellText()) << "no selection";
}

TEST_F(CellAttrs, ATableSelectionAnswersTheUnionOfItsCellsAttributes)
{
    AttrTable();
    struct ROW {
        const char* name;
        int iAnchorRow, iAnchorColumn, iRow, iColumn;
        DWORD dwWant;
    } rows[] = {
        {"all four cells", 0, 0, 1, 1, DWORD(kCatItalic | kCatBold)},
        {"the second column", 0, 1, 1, 1, DWORD(kCatBold)},
        {"the second row", 1, 0, 1, 1, DWORD(kCatItalic)},
        {"the plain cell alone", 1, 1, 1, 1, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(TblGotoCell(WORD(r.iRow), WORD(r.iColumn)), 0);
        g_eng.doc.wSelection = kSelCell;
        g_fmt.iAnchorRow = r.iAnchorRow;
        g_fmt.iAnchorColumn = r.iAnchorColumn;
        const DWORD dwHere = EngTextCursorOffset();
        EXPECT_EQ(TblSelectionAttrs(), r.dwWant);
        EXPECT_EQ(EdtGetSelectionAttrs(), r.dwWant) << "the selection query asks the cells";
        EXPECT_EQ(EngTextCursorOffset(), dwHere) << "the insertion point stays";
        EXPECT_EQ(TblCurrentRow(), WORD(r.iRow));
        EXPECT_EQ(TblCurrentColumn(), WORD(r.iColumn));
        g_eng.doc.wSelection = 0;
    }
}

}  // namespace
