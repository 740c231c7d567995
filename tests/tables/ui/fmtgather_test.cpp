// fmtgather_test.cpp: what the table format sheet reads of a real table: the first selected cell's
// settings and the ones that differ, the rows' settings, the run of header rows, and the skew read
// as one record and sent back as the skew commands.
#include "tables/tabletest.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "tables/fmtcmds.h"
#include "tables/tblrows.h"
#include "tables/tblskew.h"
#include "tables/ui/fmtgather.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Calls the given handler directly with a token built from the list, without going through
// dispatch, so the real handler runs whatever hooks are set. Returns the handler's result; the
// tests take 0 as success.
int FgSend(int (*pfn)(CQMToken*), WORD wNumber, std::initializer_list<LONG> values)
{
    CQMToken t(wNumber);
    (void)t.SetParamCount(UINT(values.size()));
    UINT i = 0;
    for (LONG v : values)
        (void)t.SetParamInteger(i++, v);
    return pfn(&t);
}

std::vector<std::string> g_fgSent;

// Takes the place of a command's handler and notes the token as one string: the number in decimal,
// then each parameter after a space, so a column skew of 2 and -30 ends in " 2 -30".
int FgRecord(CQMToken* p)
{
    std::string s = std::to_string(p->m_wNumber);
    for (DWORD i = 0; i < p->m_cParams; ++i)
        s += " " + std::to_string(p->ParamValue(i));
    g_fgSent.push_back(s);
    return 0;
}

class FormatReadings : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_fgSent.clear();
    }
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        m_hooks.clear();
        TableTextTest::TearDown();
    }
    // A later call in the same test starts over with a new table, so header rows of one case do
    // not reach the next. m_fMade stays set through this, as TearDown does not clear it.
    void Table(int cRows, int cColumns)
    {
        if (m_fMade) {
            FormatReadings::TearDown();
            FormatReadings::SetUp();
        }
        m_fMade = true;
        BeginSmallTable(cRows, cColumns);
    }
    // Row iRow becomes a header row with the given height (0: automatic) and top margin.
    static void FormatRow(WORD wRow, bool fHeader, LONG lHeight, LONG lTop)
    {
        // An ASSERT that fails in here ends this helper only; the calling test goes on.
        ASSERT_EQ(TblGotoCell(wRow, 0), 0);
        if (fHeader) {
            ASSERT_EQ(FgSend(TableHeader, kCmdTableHeader, {1}), 0);
        }
        if (lHeight != 0) {
            ASSERT_EQ(FgSend(TableRowHeight, kCmdTableRowHeight, {1, lHeight}), 0);
        }
        // With 0 the command is not sent and the row keeps its default, so this helper cannot ask
        // for a margin of 0.
        if (lTop != 0) {
            ASSERT_EQ(FgSend(TableRowMarginTop, kCmdTableRowMarginTop, {lTop}), 0);
        }
        TblApplyPendingRowAttrs();
    }
    std::vector<std::unique_ptr<CTokTestHandler>> m_hooks;
    bool m_fMade = false;
};

}  // namespace

TEST_F(FormatReadings, TheFirstCellAndWhatDiffersAmongTheSelectedCells)
{
    Table(2, 3);
    // Cell (0, 1) centred, locked, aligned to the bottom; the others plain.
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    ASSERT_EQ(FgSend(TableCellJustification, kCmdTableCellJustification, {2}), 0);
    ASSERT_EQ(FgSend(TableCellLock, kCmdTableCellLock, {1}), 0);
    // The 4 sent here is read back as bVAlign 1: the record numbers the alignments differently
    // from the command, while the justification is 2 in both.
    ASSERT_EQ(FgSend(TableCellVerticalAlignment, kCmdTableCellVerticalAlignment, {4}), 0);
    ASSERT_TRUE(TblCommitCellFormat());

    TBLCELLFMT f;
    // The members are first and last column, first and last row, then the table's column and row
    // counts: here cell (0, 1) of 3 columns by 2 rows.
    TBLCELLRANGE one{1, 1, 0, 0, 3, 2};
    EXPECT_EQ(TblGatherCellMixed(one, &f), 0) << "one cell differs from nothing";
    EXPECT_EQ(f.bJust, 2);
    EXPECT_EQ(f.bFlags & (kTblCellOwnJust | kTblCellLocked), kTblCellOwnJust | kTblCellLocked);
    EXPECT_EQ(f.bVAlign, 1) << "bottom";
    EXPECT_EQ(f.bRotation, 0) << "a cell without a cell box";

    TBLCELLRANGE row{0, 2, 0, 0, 3, 2};
    // The record describes the first cell, (0, 0), while the mask compares columns 0 to 2. The one
    // justification command on (0, 1) accounts for two bits, the value and the flag for having its
    // own.
    const BYTE bMixed = TblGatherCellMixed(row, &f);
    EXPECT_EQ(f.bFlags & kTblCellOwnJust, 0) << "the first cell of the range follows its column";
    EXPECT_EQ(bMixed, kTblMixCellJust | kTblMixCellOwnJust | kTblMixCellVAlign | kTblMixCellLock);

    TBLCELLRANGE plain{0, 0, 0, 1, 3, 2};
    EXPECT_EQ(TblGatherCellMixed(plain, &f), 0) << "a column of plain cells";
    EXPECT_EQ(TblCurrentRow(), 0) << "the insertion point comes back";
    EXPECT_EQ(TblCurrentColumn(), 1);
}

TEST_F(FormatReadings, RowsAndTheirHeaderRun)
{
    // 0xFFFF in both places stands for no header row. With headers 0 and 2 the run ends at row 0,
    // because row 1 is not a header.
    const struct {
        const char* name;
        std::vector<WORD> headers;
        WORD wFirst, wLast;
    } rows[] = {
        {"no header rows", {}, 0xFFFF, 0xFFFF},
        {"the first two rows", {0, 1}, 0, 1},
        {"a run below the top", {1, 2}, 1, 2},
        {"two runs: the first counts", {0, 2}, 0, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(4, 2);
        for (WORD w : r.headers)
            FormatRow(w, true, 0, 0);
        ASSERT_EQ(TblGotoCell(3, 1), 0);
        WORD wFirst = 0, wLast = 0;
        TblFindHeaderRows(&wFirst, &wLast);
        EXPECT_EQ(wFirst, r.wFirst);
        EXPECT_EQ(wLast, r.wLast);
        EXPECT_EQ(TblCurrentRow(), 3);
    }

    Table(3, 2);
    FormatRow(1, false, 720, 50);
    TBLROWFMT f;
    EXPECT_EQ(TblGatherRowMixed(1, 1, &f), 0);
    EXPECT_EQ(f.bFlags & kTblRowFixedHeight, kTblRowFixedHeight);
    EXPECT_EQ(f.wHeight, 720);
    EXPECT_EQ(f.wTopMargin, 50);
    EXPECT_EQ(f.wBottomMargin, kTblDefaultBottomMargin) << "no margin item: the default";
    // Rows 0 and 2 are plain, so row 1 makes the differences; its one height command sets two
    // bits, the height and its kind.
    EXPECT_EQ(TblGatherRowMixed(0, 2, &f), kTblMixRowHeight | kTblMixRowTop | kTblMixRowHeightKind);
    EXPECT_EQ(f.wTopMargin, kTblDefaultTopMargin) << "the first row is plain";
}

TEST_F(FormatReadings, TheSkewIsReadAsOneRecordAndSentBackAsCommands)
{
    Table(3, 3);
    // Built by hand, because the angle is set with SetParamTypeT and FgSend sets integers only.
    CQMToken column(kCmdTableSkewColumn);
    ASSERT_NE(column.SetParamCount(2), 0);
    (void)column.SetParamInteger(0, 2);
    (void)column.SetParamTypeT(1, -30);
    ASSERT_EQ(TableSkew(&column), 0);
    // The same handler serves this command, so the token's number has to tell it which of the two
    // is meant.
    ASSERT_EQ(FgSend(TableSkew, kCmdTableSkewColumnText, {1}), 0);
    const TBLSKEWSETTINGS s = TblGetSkewSettings();
    EXPECT_EQ(s.nColumnAngle, -30);
    EXPECT_EQ(s.bColumn, 2) << "the last column";
    EXPECT_EQ(s.fColumnText, 1);
    EXPECT_EQ(s.nRowAngle, 0);

    // The hooks come only now: the skew above had to be set by the real handler, while from here
    // on the commands are to be recorded and not carried out.
    for (WORD w : {kCmdTableSkewColumn, kCmdTableSkewColumnText, kCmdTableSkewRow, kCmdTableSkewRowText,
                   kCmdTableSquareSkewedRow, kCmdTableSkewJoinCorners, kCmdTableFormat, kCmdTableCellRotateContents})
        m_hooks.push_back(std::make_unique<CTokTestHandler>(w, CMDENTRY{FgRecord, 0, 0, nullptr, 0}));
    ASSERT_TRUE(TblApplySkewSettings(s));
    auto n = [](WORD w) { return std::to_string(w); };
    EXPECT_EQ(g_fgSent, (std::vector<std::string>{n(kCmdTableSkewColumn) + " 2 -30", n(kCmdTableSkewColumnText) + " 1",
                                                  n(kCmdTableSkewRow) + " 0", n(kCmdTableSkewJoinCorners) + " 0",
                                                  n(kCmdTableFormat)}))
        << "no skewed row: no row text or square ends";
    g_fgSent.clear();
    ASSERT_TRUE(TblApplySkewPreset(8));
    EXPECT_EQ(g_fgSent.size(), 8u) << "a row and a column: every command";
    EXPECT_EQ(g_fgSent[0], n(kCmdTableSkewColumn) + " 2 -45");
    EXPECT_EQ(g_fgSent[6], n(kCmdTableSkewJoinCorners) + " 1");
    EXPECT_FALSE(TblApplySkewPreset(9));
}
