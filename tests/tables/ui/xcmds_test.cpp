// xcmds_test.cpp: the table's extended commands run through the dispatcher over a real table's
// codes: the product commands each sends, in order and with their values; the tool byte the tool
// commands switch; the rotation step and the header questions as tables of cases.
#include "tables/tabletest.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/idleseams.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "format/breaks/tblstate.h"
#include "format/fmtstate.h"
#include "frame/seams.h"
#include "tables/rotate.h"
#include "tables/ui/dlgsupport.h"
#include "tables/ui/xcmds.h"
#include "support/curdochome.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

std::vector<std::string> g_xcSent;

struct XCNAME {
    WORD wNumber;
    const char* pszName;
};
constexpr XCNAME kXcProducts[] = {
    {kCmdTableColumnWidth, "TableColumnWidth"},
    {kCmdTableFormat, "TableFormat"},
    {kCmdTableCellRotateContents, "TableCellRotateContents"},
    {kCmdTableCellsJoin, "TableCellsJoin"},
    {kCmdTableSplitColumn, "TableSplitColumn"},
    {kCmdTableSplitRow, "TableSplitRow"},
    {kCmdTableInsertRow, "TableInsertRow"},
    {0x02A3, "DeleteRows"},
    {kCmdTableCellLock, "TableCellLock"},
    {kCmdTableDisableCellLocks, "TableDisableCellLocks"},
    {kCmdTableHeader, "TableHeader"},
    {kCmdTableGuides, "TableGuides"},
    {kCmdSortType, "SortType"},
    {kCmdSortAction, "SortAction"},
    {kCmdSortKeys, "SortKeys"},
    {kCmdSort, "Sort"},
    {0x02A6, "QuickSum"},
};
constexpr XCNAME kXcDialogs[] = {
    {kCmdTableDeleteTableDlg, "TableDeleteTableDlg"},
    {0x8031, "DeleteRangeDlg"},
};

std::string XcName(WORD w)
{
    for (const XCNAME& n : kXcProducts)
        if (n.wNumber == w)
            return n.pszName;
    for (const XCNAME& n : kXcDialogs)
        if (n.wNumber == w)
            return n.pszName;
    return "?";
}

int XcRecord(CQMToken* p)
{
    std::string s = XcName(p->m_wNumber);
    for (DWORD i = 0; i < p->m_cParams; ++i)
        s += p->HasParam(i) ? " " + std::to_string(p->ParamValue(i)) : std::string(" -");
    g_xcSent.push_back(s);
    return 0;
}

class TableCommands : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        for (const XCNAME& n : kXcProducts)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(n.wNumber, CMDENTRY{XcRecord, 0, 0, nullptr, 0}));
        for (const XCNAME& n : kXcDialogs)
            m_hooks.push_back(std::make_unique<CTokTestHandler>(n.wNumber, XcRecord));
        g_xcSent.clear();
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_bTblTools = 0;
        EngDropNoticesTo(0);
        // The commands on the current table need a current document.
        m_doc.emplace();
    }
    void TearDown() override
    {
        m_doc.reset();
        g_eng.doc.wSelection = 0;
        g_bTblTools = 0;
        m_hooks.clear();
        EngDropNoticesTo(0);
        TableTextTest::TearDown();
    }
    // "ab", a hard return, a table of cRows rows whose columns have the widths given, "z"; every
    // cell holds text unless fEmpty. The insertion point in (iRow, iColumn).
    void Table(int cRows, std::vector<WORD> widths, WORD iRow = 0, WORD iColumn = 0, bool fEmpty = false)
    {
        if (m_fMade) {
            TableCommands::TearDown();
            TableCommands::SetUp();
        }
        m_fMade = true;
        BYTES head = Definition();
        for (WORD w : widths) {
            const BYTES c = W(0x2CD4, 0, ColumnDef(w));
            head.insert(head.end(), c.begin(), c.end());
        }
        const BYTES e = W(0x2BD4, 3);
        head.insert(head.end(), e.begin(), e.end());
        BYTES body;
        for (int r = 0; r < cRows; ++r) {
            for (size_t c = 0; c < widths.size(); ++c) {
                body.push_back(c == 0 ? 0xC5 : 0xC6);
                if (!fEmpty) {
                    body.push_back(BYTE('a' + c));
                    body.push_back(BYTE('0' + r));
                }
            }
        }
        Begin({Ch("ab"), B(0xCC), head, body, B(0xBF), Ch("z")});
        FormatTo(4);
        g_eng.doc.wSelection = 0;
        ASSERT_EQ(TblGotoCell(iRow, iColumn), 0);
        ASSERT_TRUE(TblInTable());
        // The command that put the insertion point there ends with the cursor refreshed.
        (void)FmtRefreshAtCursor(0);
    }
    static int Send(WORD wNumber)
    {
        g_xcSent.clear();
        CQMToken tok(wNumber);
        return tok.Send();
    }
    std::vector<std::unique_ptr<CTokTestHandler>> m_hooks;
    bool m_fMade = false;
    std::optional<TestCurrentDocHome> m_doc;
};

using SENT = std::vector<std::string>;

TEST_F(TableCommands, ColumnWidthCommandsSendOneWidthAndTheFormat)
{
    const struct {
        const char* name;
        WORD wCommand;
        std::vector<WORD> widths;
        WORD iColumn;
        bool fSelectAll;
        SENT sent;
    } rows[] = {
        {"equalize 1200, 1200, 1201", kCmdTableColumnWidthEqualize, {1200, 1200, 1201}, 0, true,
         {"TableColumnWidth 1200", "TableFormat"}},
        {"equalize 1000, 3001, 500", kCmdTableColumnWidthEqualize, {1000, 3001, 500}, 0, true,
         {"TableColumnWidth 1500", "TableFormat"}},
        {"shrink by a step", kCmdTableColumnWidthShrink, {1000, 1000}, 1, false, {"TableColumnWidth 880", "TableFormat"}},
        {"shrink below two steps stops at one", kCmdTableColumnWidthShrink, {200, 1000}, 0, false,
         {"TableColumnWidth 120", "TableFormat"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(2, r.widths, 0, r.iColumn);
        if (r.fSelectAll)
            SelectCells(0, 0, 1, WORD(r.widths.size() - 1));
        EXPECT_EQ(Send(r.wCommand), 0);
        EXPECT_EQ(g_xcSent, r.sent);
    }
}

TEST_F(TableCommands, AColumnGrowsNoFurtherThanItsRoom)
{
    Table(1, {2000, 2000, 2000}, 0, 1);
    // A text area of 5000 from the table's left: the column after it keeps one step.
    g_fmt.colLimitLeft = 1000;
    g_fmt.colLimitRight = 6000;
    EXPECT_EQ(TblColumnWidthRoom(kTblRoomSelection), 5000 - 2000 - 120);
    EXPECT_EQ(TblColumnWidthRoom(kTblRoomWholeTable), 5000 / 3);
    SelectCells(0, 1, 0, 2);
    EXPECT_EQ(TblColumnWidthRoom(kTblRoomSelection), (5000 - 2000) / 2) << "two selected columns share the rest";
    // Absolutely placed 500 in, the room starts there.
    g_eng.doc.wSelection = 0;
    g_fmtTbl.tableAlign = 4;
    g_fmtTbl.tablePos = 500;
    EXPECT_EQ(TblColumnWidthRoom(kTblRoomWholeTable), 4500 / 3);
    g_fmtTbl.tableAlign = 0;
    g_fmtTbl.tablePos = 0;

    // A step wider while there is room; the room where there is less.
    const struct {
        WORD wRight;
        const char* sent;
    } grows[] = {{6000, "TableColumnWidth 2120"}, {5200, "TableColumnWidth 2080"}};
    for (const auto& g : grows) {
        SCOPED_TRACE(g.wRight);
        (void)TblGotoCell(0, 1);
        g_fmt.colLimitLeft = 1000;
        g_fmt.colLimitRight = g.wRight;
        EXPECT_EQ(Send(kCmdTableColumnWidthGrow), 0);
        EXPECT_EQ(g_xcSent, (SENT{g.sent, "TableFormat"}));
    }
}

TEST_F(TableCommands, TheRotationStepsBackwardsAndMixedCellsTakeTheFirst)
{
    constexpr BYTE N = kTblRotationNoCell;
    const struct {
        std::vector<BYTE> rotations;
        BYTE bNext;
    } rows[] = {
        {{0}, 3}, {{3}, 2}, {{2}, 1}, {{1}, 0}, {{0, 0, 0}, 3},
        {{2, 1, 3}, 2},         // mixed: the first rotated cell's
        {{N, 1, 2}, 1},         // the first rotated one, not the first cell
        {{N, 2, N, 2}, 1},      // unrotated cells among cells of one rotation do not count
        {{N, N}, N}, {{}, N},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(r.rotations.begin(), r.rotations.end())));
        EXPECT_EQ(TblNextRotation(r.rotations.data(), r.rotations.size()), r.bNext);
    }

    // Text cells stand unrotated (0): the whole selection turns to 3, the insertion point stays.
    Table(2, {1500, 1500}, 1, 1);
    SelectCells(0, 0, 1, 1);
    EXPECT_EQ(Send(kCmdTableRotateCell), 0);
    EXPECT_EQ(g_xcSent, SENT{"TableCellRotateContents 3"});
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 1);
    // Empty cells have no rotation: a notice and nothing sent.
    Table(2, {1500, 1500}, 0, 0, true);
    g_xcSent.clear();
    CQMToken rotate(kCmdTableRotateCell);
    EXPECT_EQ(TableRotateCell(&rotate), 0);
    EXPECT_TRUE(g_xcSent.empty());
    WORD wNotice = 0;
    ASSERT_NE(EngPopNotice(&wNotice, nullptr, 0, FALSE), 0);
    EXPECT_EQ(wNotice, kTblMsgNoRotation);
}

TEST_F(TableCommands, TheToolCommandsSwitchOneToolAtATimeOrActOnTheSelection)
{
    Table(2, {1500, 1500, 1500});
    g_bTblTools = kTblToolPointMode;
    EXPECT_EQ(Send(kCmdTableJoinCellTool), 0);
    EXPECT_EQ(g_bTblTools, kTblToolJoinCells) << "switching a tool on replaces the byte, ending point mode";
    EXPECT_EQ(TblSelectedTools(), kTblToolJoinCells);
    EXPECT_EQ(Send(kCmdTableSplitColumnTool), 0);
    EXPECT_EQ(g_bTblTools, kTblToolSplitColumn);
    EXPECT_EQ(Send(kCmdTableSplitColumnTool), 0);
    EXPECT_EQ(g_bTblTools, 0);
    EXPECT_EQ(Send(kCmdTableSplitColumnsAndRowsTool), 0);
    EXPECT_EQ(g_bTblTools, kTblToolSplitBoth);
    EXPECT_EQ(Send(kCmdTableSplitColumnsAndRowsTool), 0);
    EXPECT_EQ(g_bTblTools, 0);
    EXPECT_TRUE(g_xcSent.empty());
    // The point mode command (as a macro replays it) replaces the byte too, and clears its bit.
    g_bTblTools = kTblToolSplitRow;
    EXPECT_EQ(TokSendIntegers(kCmdTablePointMode, {1}), 0);
    EXPECT_EQ(g_bTblTools, kTblToolPointMode);
    EXPECT_EQ(TokSendIntegers(kCmdTablePointMode, {0}), 0);
    EXPECT_EQ(g_bTblTools, 0);

    // Over a selection the tools act at once.
    SelectCells(0, 0, 1, 1);
    EXPECT_EQ(Send(kCmdTableSplitRowTool), 0);
    EXPECT_EQ(g_xcSent, SENT{"TableSplitRow 2"});
    EXPECT_EQ(Send(kCmdTableJoinCellTool), 0);
    EXPECT_EQ(g_xcSent, SENT{"TableCellsJoin"});
    EXPECT_EQ(g_bTblTools, 0);
    // A selection inside one cell has nothing to join, and the tool stays off.
    SelectCells(1, 2, 1, 2);
    EXPECT_EQ(Send(kCmdTableJoinCellTool), 0);
    EXPECT_TRUE(g_xcSent.empty());
    EXPECT_EQ(g_bTblTools, 0);
}

TEST_F(TableCommands, HeaderQuestionsAskOnlyAwayFromTheHeaderBlock)
{
    const struct {
        bool fMake;
        int iFirst, iLast, iHeadFirst, iHeadLast;
        UINT uAsk;
    } rows[] = {
        {true, 5, 5, -1, -1, 0},                  // no header block
        {true, 3, 4, 0, 1, kIdsTblHeaderBelow},    // starts more than one row below
        {true, 2, 4, 0, 1, 0},                     // touches the block's edge
        {true, 0, 1, 4, 5, kIdsTblHeaderAbove},    // ends more than one row above
        {true, 0, 3, 4, 5, 0},
        {false, 2, 3, 1, 4, kIdsTblHeaderInside},  // strictly inside
        {false, 1, 3, 1, 4, 0},                    // on the block's first row
        {false, 2, 4, 1, 4, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << r.fMake << " " << r.iFirst << "-" << r.iLast << " in " << r.iHeadFirst
                                        << "-" << r.iHeadLast);
        EXPECT_EQ(TblHeaderToggleQuestion(r.fMake, r.iFirst, r.iLast, r.iHeadFirst, r.iHeadLast), r.uAsk);
    }
    // A table without header rows: the current row becomes one without a question.
    Table(3, {1500, 1500}, 1, 0);
    EXPECT_EQ(Send(kCmdTableHeaderRowToggle), 0);
    EXPECT_EQ(g_xcSent, (SENT{"TableHeader 1", "TableFormat"}));
}

TEST_F(TableCommands, RowAndLockCommandsSendTheirProductCommands)
{
    const struct {
        const char* name;
        int cRows;
        WORD wCommand;
        SENT sent;
    } rows[] = {
        {"insert one row before", 2, kCmdTableInsertOneRow, {"TableInsertRow 1 0"}},
        {"append one row after", 2, kCmdTableAppendRow, {"TableInsertRow 1 1"}},
        {"delete the row", 3, kCmdTableDeleteRow, {"DeleteRows 1"}},
        {"the only row stays", 1, kCmdTableDeleteRow, {}},
        {"lock the unlocked cell", 2, kCmdTableCellLockToggle, {"TableCellLock 1", "TableFormat"}},
        {"disable the locks", 2, kCmdTableDisableLocksToggle, {"TableDisableCellLocks 1", "TableFormat"}},
        {"quick sum", 2, kCmdTableQuickSum, {"QuickSum"}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Table(r.cRows, {1500, 1500});
        EXPECT_EQ(Send(r.wCommand), 0);
        EXPECT_EQ(g_xcSent, r.sent);
    }
    // Locks already disabled for the table are enabled again.
    Table(2, {1500, 1500});
    g_fmtTbl.tableFlags |= 0x02;
    EXPECT_EQ(Send(kCmdTableDisableLocksToggle), 0);
    EXPECT_EQ(g_xcSent, (SENT{"TableDisableCellLocks 0", "TableFormat"}));
}

TEST_F(TableCommands, SortingTheTableSendsTheSortSettingsForTheFirstSelectedColumn)
{
    Table(3, {1500, 1500, 1500}, 0, 2);
    SelectCells(0, 1, 2, 2);
    g_xcSent.clear();
    CQMToken tok(kCmdTableSortTable);
    ASSERT_NE(tok.SetParamCount(2), 0);
    (void)tok.SetParamInteger(0, 1);
    (void)tok.SetParamInteger(1, 2);
    EXPECT_EQ(tok.Send(), 0);
    EXPECT_EQ(g_xcSent, (SENT{"SortType 3", "SortAction 0", "SortKeys 2 1 1 1 2", "Sort - - 1"}));
}

TEST_F(TableCommands, DeleteOpensTheTableOrTheRangeDialogAndGuidesToggle)
{
    Table(2, {1500, 1500});
    SelectCells(0, 0, 1, 1);
    EXPECT_EQ(Send(kCmdTableDeleteDlg), 0);
    EXPECT_EQ(g_xcSent, SENT{"TableDeleteTableDlg"});
    SelectCells(0, 0, 1, 0);
    EXPECT_EQ(Send(kCmdTableDeleteDlg), 0);
    EXPECT_EQ(g_xcSent, SENT{"DeleteRangeDlg"});

    // The guides are shown when hidden and hidden when shown.
    const BYTE bGuides = g_eng.bTableGuides;
    g_eng.bTableGuides = 0;
    EXPECT_EQ(Send(kCmdTableGridLinesToggle), 0);
    EXPECT_EQ(g_xcSent, SENT{"TableGuides 1"});
    g_eng.bTableGuides = kEngTableGuidesOn;
    EXPECT_EQ(Send(kCmdTableGridLinesToggle), 0);
    EXPECT_EQ(g_xcSent, SENT{"TableGuides 0"});
    g_eng.bTableGuides = bGuides;
}

}  // namespace

namespace {

// A table made of a size (the create dialog, the size picker) leaves the insertion point in its
// first cell without a command that asks the bars to follow: the routine asks for the context
// check itself, so that the table's property bar comes up at once.
TEST_F(TableCommands, ATableMadeOfASizeAsksForTheContextCheck)
{
    Table(1, {2000, 2000});
    CTokTestHandler create(kCmdTableCreate, CMDENTRY{XcRecord, 0, 0, nullptr, 0});
    DOCWNDINFO info{};
    DOCWNDINFO* pWas = FrmCurDocWndInfo();
    FrmSetCurDocWndInfo(&info);
    g_appIdleRequests.fContextChanged = FALSE;
    TblCreateTableOfSize(2, 3);
    EXPECT_TRUE(g_appIdleRequests.fContextChanged);
    g_appIdleRequests.fContextChanged = FALSE;
    FrmSetCurDocWndInfo(pWas);
}

}   // namespace
