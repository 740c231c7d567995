// tbledit_test.cpp: entering the nearest table or floating cell, the formula modes and their
// queries, and the column and position adjustments the ruler sends while a table's markers are
// dragged, sent as commands on a formatted text.
#include "tabletest.h"

#include "cmdnumbers.h"
#include "core/exec.h"
#include "core/token.h"
#include "engine/docoptions.h"
#include "engine/tokenparam.h"
#include "tables/floatcell.h"
#include "tables/recalc.h"
#include "tables/mouseseams.h"
#include "tables/tbledit.h"
#include "tables/tblpos.h"
#include "tables/ui/xcmds.h"

#include <string>
#include <utility>
#include <vector>

namespace tbledit_test {

// A column definition with the width flags given (0x10 relative, 0x20 percentage).
BYTES ColumnOfKind(BYTE bFlags, WORD wWidth)
{
    BYTES d{bFlags, BYTE(wWidth), BYTE(wWidth >> 8), 100, 0, 100, 0, 0, 0, 0, 0, 0x20, 0, 0, 0, 0, 0};
    return d;
}

class TableEditCommands : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        g_eng.doc.wSelection = 0;
        g_tblPos = TBLPOSSTATE{};
        m_bTools = g_bTblTools;
        m_bFormula = g_bTblFormulaFlags;
    }
    void TearDown() override
    {
        g_bTblTools = m_bTools;
        g_bTblFormulaFlags = m_bFormula;
        TableTextTest::TearDown();
    }
    void Again()
    {
        if (m_fMade) {
            TableEditCommands::TearDown();
            TableEditCommands::SetUp();
        }
        m_fMade = true;
    }
    // The cells of a 2 x 2 grid holding "a0", "b0", "a1", "b1".
    static BYTES Cells(char cFirst = 'a') { return GridCells(2, 2, cFirst); }
    // A 2 x 2 table after "ab" whose columns have the definitions given, then "z".
    void TableOf(const std::vector<BYTES>& columns)
    {
        Again();
        BYTES head = Definition();
        for (const BYTES& c : columns) {
            const BYTES code = W(0x2CD4, 0, c);
            head.insert(head.end(), code.begin(), code.end());
        }
        const BYTES e = W(0x2BD4, 3);
        head.insert(head.end(), e.begin(), e.end());
        Begin({Ch("ab"), B(0xCC), head, Cells(), B(0xBF), Ch("z")});
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
    }
    static int Send(WORD wCommand, std::initializer_list<LONG> params = {})
    {
        return params.size() != 0 ? TokSendIntegers(wCommand, params) : CQMToken(wCommand).Send();
    }
    // A command whose parameters are measures (document units), as the ruler sends them.
    static int SendMeasures(WORD wCommand, std::initializer_list<std::pair<bool, LONG>> params)
    {
        CQMToken t(wCommand);
        (void)t.SetParamCount(UINT(params.size()));
        UINT i = 0;
        for (const auto& [fMeasure, l] : params) {
            if (fMeasure)
                (void)t.SetParamTypeX(i++, l);
            else
                (void)t.SetParamEnum(i++, l);
        }
        return t.Send();
    }
    // The table read again from the top of the text: the definition and column codes as they
    // stand now, the insertion point in cell (0, 0).
    static void ReadAgain()
    {
        for (int i = 0; i < 2000 && FmtCodeRetreat() != 0; ++i) {
        }
        FormatTo(4);
        ASSERT_EQ(TblGotoCell(0, 0), 0);
    }
    BYTE m_bTools = 0, m_bFormula = 0;
    bool m_fMade = false;
};

TEST_F(TableEditCommands, TableEditEntersTheNearestTableAtTheCellItStoodIn)
{
    const struct {
        const char* what;
        const char* from;        // the two characters the insertion point starts before
        const char* want;        // and those it ends before
    } cases[] = {
        {"from the text after a table: its first cell", "mi", "a0"},
        {"from the text before every table: the first table", "ab", "a0"},
        {"from the text after the second table: that table", "z", "p0"},
        {"from a cell: the same cell", "q1", "q1"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        Begin({Ch("ab"), B(0xCC), Head(2), Cells('a'), B(0xBF), Ch("mid"), B(0xCC), Head(2), Cells('p'), B(0xBF), Ch("z")});
        for (int i = 0; i < 600 && Next2().rfind(c.from, 0) != 0; ++i)
            (void)FmtCodeAdvance();
        ASSERT_EQ(Next2().substr(0, std::string(c.from).size()), c.from);
        EXPECT_EQ(Send(kCmdTableEdit), 0);
        EXPECT_TRUE(TblInTable());
        EXPECT_EQ(Next2(), c.want);
        EXPECT_EQ(g_tblPos.wPrevRow, TblCurrentRow()) << "the cell reached is the previous position";
        EXPECT_EQ(g_tblPos.wPrevColumn, TblCurrentColumn());
    }
    // A text without a table: the insertion point stays.
    Again();
    Begin({Ch("abc")});
    FormatTo(1);
    EXPECT_EQ(Send(kCmdTableEdit), 0);
    EXPECT_EQ(EngTextCursorOffset(), 1u);
}

TEST_F(TableEditCommands, FloatingCellEditStandsJustAfterTheNearestBeginCode)
{
    const BYTES begin = W(kTblFloatBegin, 0, {0, 0, 0, 0, 0, 0});
    const struct {
        const char* what;
        std::vector<BYTES> parts;
        DWORD dwFrom;
        const char* want;       // the characters after the insertion point; "" it stays
    } cases[] = {
        {"a floating cell before", {Ch("ab"), begin, Ch("7"), W(kTblFloatEnd, 1), Ch("xyz")}, 0, "7"},
        {"a floating cell after", {Ch("ab"), begin, Ch("8"), W(kTblFloatEnd, 1), Ch("xyz")}, 1, "8"},
        {"none", {Ch("abcdef")}, 3, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Again();
        BYTES all;
        for (const BYTES& b : c.parts)
            all.insert(all.end(), b.begin(), b.end());
        Begin({all});
        const DWORD cb = EngTextLength();
        // From the end of the text, or from an offset into it.
        FormatTo(c.dwFrom == 0 ? cb : c.dwFrom);
        const DWORD dwFrom = EngTextCursorOffset();
        EXPECT_EQ(Send(kCmdFloatingCellEdit), 0);
        if (std::string(c.want).empty()) {
            EXPECT_EQ(EngTextCursorOffset(), dwFrom);
        } else {
            EXPECT_EQ(Next2().substr(0, 1), c.want);
            EXPECT_NE(g_eng.doc.bTableState & kEngTableFloatingCell, 0);
        }
    }
}

TEST_F(TableEditCommands, TheFormulaModesAndTheirQueries)
{
    TableOf({ColumnDef(2000), ColumnDef(2000)});
    const struct {
        const char* what;
        WORD wCommand;
        LONG lState;
        BYTE bToolsBefore;
        BYTE bToolsAfter;
        LONG lPointQuery;
    } cases[] = {
        {"point mode on replaces the tool byte", kCmdTablePointMode, 1, kTblToolJoinCells, kTblToolPointMode, 1},
        {"point mode off keeps the other bits", kCmdTablePointMode, 0, BYTE(kTblToolPointMode | 0x40), 0x40, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_bTblTools = c.bToolsBefore;
        EXPECT_EQ(Send(c.wCommand, {c.lState}), 0);
        EXPECT_EQ(g_bTblTools, c.bToolsAfter);
        EXPECT_EQ(TblFormulaPointing(), c.lPointQuery != 0 ? TRUE : FALSE);
        EXPECT_EQ(QueryValue(0x4189), c.lPointQuery);
    }
    // The formula-entry mode (command 0x0308) and the calculation options' queries.
    g_bTblFormulaFlags = kTblCalcAutomatic;
    EXPECT_EQ(Send(0x0308, {1}), 0);
    EXPECT_EQ(g_bTblFormulaFlags, kTblCalcAutomatic | kTblCalcFormulaEntry);
    EXPECT_EQ(QueryValue(0x418A), 1);
    EXPECT_EQ(Send(0x0308, {0}), 0);
    EXPECT_EQ(g_bTblFormulaFlags, kTblCalcAutomatic);
    EXPECT_EQ(QueryValue(0x418A), 0);
    const struct {
        BYTE bFlags;
        LONG lMode, lNotify;
    } modes[] = {
        {0, 0, 0},
        {kTblCalcWholeDocument, 0, 0},
        {kTblCalcAutomatic, 1, 0},
        {kTblCalcAutomatic | kTblCalcWholeDocument | kTblCalcNotifyObjects, 2, 1},
    };
    for (const auto& m : modes) {
        SCOPED_TRACE(int(m.bFlags));
        g_bTblFormulaFlags = m.bFlags;
        EXPECT_EQ(QueryValue(0x418B), m.lMode);
        EXPECT_EQ(QueryValue(0x41F4), m.lNotify);
    }
}

TEST_F(TableEditCommands, TheRulersColumnAdjustmentIsWrittenAtItsEnd)
{
    const struct {
        const char* what;
        BYTE bKind;               // the first column's width kind
        LONG lColumn;             // the column adjusted
        BYTE bWantKind;
        WORD wWantFirst, wWantSecond;   // 0: the second column takes what is left of the page
    } cases[] = {
        {"a plain column takes the width", 0x00, 0, 0x00, 3000, 2000},
        {"the second column", 0x00, 1, 0x00, 2000, 3000},
        {"a relative column keeps it as its relative width", 0x10, 0, 0x10, 3000, 0},
        {"a percentage column becomes relative", 0x20, 0, 0x10, 3000, 0},
        {"a column beyond the count is ignored", 0x00, 2, 0x00, 2000, 2000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TableOf({ColumnOfKind(c.bKind, c.bKind == 0x20 ? 50 : 2000), ColumnDef(2000)});
        const WORD cHold = g_eng.cRefreshHold;
        EXPECT_EQ(Send(kCmdTableAdjustBegin), 0);
        EXPECT_EQ(g_eng.cRefreshHold, cHold + 1) << "the display is held while the drag is sent";
        EXPECT_EQ(SendMeasures(kCmdTableAdjustColumnWidth, {{false, c.lColumn}, {true, 3000}}), 0);
        EXPECT_EQ(TblAdjustPending(), c.lColumn < 2);
        EXPECT_EQ(Send(kCmdTableAdjustEnd), 0);
        EXPECT_FALSE(TblAdjustPending());
        EXPECT_EQ(g_eng.cRefreshHold, cHold);
        ReadAgain();
        EXPECT_EQ(g_fmtTbl.columnDefs[0].widthFlags & 0xF0, c.bWantKind);
        EXPECT_EQ(g_fmtTbl.columnDefs[0].storedWidth, c.wWantFirst);
        if (c.wWantSecond != 0) {
            EXPECT_EQ(g_fmtTbl.columnDefs[1].storedWidth, c.wWantSecond);
        }
        EXPECT_EQ(Next2(), "a0") << "the cells are where they were";
    }
}

TEST_F(TableEditCommands, TheRulersPositionAdjustmentPlacesTheTableAtOnce)
{
    TableOf({ColumnDef(2000), ColumnDef(2000)});
    EXPECT_EQ(Send(kCmdTableAdjustBegin), 0);
    EXPECT_EQ(SendMeasures(kCmdTableAdjustPosition, {{true, 1500}}), 0);
    EXPECT_EQ(Send(kCmdTableAdjustEnd), 0);
    ReadAgain();
    EXPECT_EQ(g_fmtTbl.tableAlign, 4) << "an absolute position";
    EXPECT_EQ(g_fmtTbl.tablePos, 1500);
    EXPECT_EQ(g_fmt.cTableColumns, 2);
    EXPECT_EQ(g_fmtTbl.columnDefs[0].width, 2000) << "no column changed";
}

}  // namespace tbledit_test
