// formulabar_test.cpp: the formula bar's controller over tables made by TableCreate: the cell
// name it shows, point mode switched by the edit's focus and accept, references inserted at the
// caret (another table's with its name), a locked cell refused, and the formula sent on accept.
#include "tables/tabletest.h"

#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/notices.h"
#include "platform/maker/wds/wds.h"
#include "tables/tblcreate.h"
#include "tables/fmtcmds.h"
#include "tables/barstate.h"
#include "tables/ui/formulabar.h"
#include "tables/ui/xcmds.h"

#include <string>
#include <vector>

namespace {

std::vector<std::string> g_fbSent;

int FbRecord(CQMToken* p)
{
    std::string s = p->m_wNumber == kCmdTablePointMode ? "TablePointMode"
                    : p->m_wNumber == kCmdTableFormula ? "TableFormula"
                                                       : "TableFormat";
    for (DWORD i = 0; i < p->m_cParams; ++i) {
        if (p->ParamIsString(i)) {
            s += " ";
            for (const auto* pw = static_cast<const WCHAR16*>(p->ParamPointer(i)); pw != nullptr && *pw != 0; ++pw)
                s += char(*pw);
        } else {
            s += " " + std::to_string(p->ParamValue(i));
        }
    }
    g_fbSent.push_back(s);
    return 0;
}

std::string FbNarrow(const std::u16string& s)
{
    return std::string(s.begin(), s.end());
}

class FormulaBar : public TableTextTest {
protected:
    void SetUp() override
    {
        TableTextTest::SetUp();
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_fmtTbl.packetIds = {};
        g_eng.pDocCur = nullptr;
        g_eng.doc.wSelection = 0;
        g_bTblTools = 0;
        g_tblFormulaBar = TBLFORMULABAR{};
        g_fbSent.clear();
        EngDropNoticesTo(0);
    }
    void TearDown() override
    {
        g_tblFormulaBar = TBLFORMULABAR{};
        g_bTblTools = 0;
        g_eng.doc.wSelection = 0;
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        EngDropNoticesTo(0);
        TableTextTest::TearDown();
    }
    // Two tables of 2 x 2 made as TableCreate makes them, "ab" before, between them and after; the
    // insertion point in the first table's first cell.
    void TwoTables()
    {
        Begin({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef")});
        FormatTo(3);
        ASSERT_EQ(Create(), 0);
        // On to the text between the tables ("cd"), then the second table.
        while (TblInTable() && FmtCodeAdvance() != 0) {
        }
        FormatTo(EngTextCursorOffset() + 3);
        ASSERT_FALSE(TblInTable());
        ASSERT_EQ(Create(), 0);
        m_wSecond = TblCurrentTableNumber();
        ASSERT_NE(m_wSecond, 0);
    }
    static int Create()
    {
        CQMToken t(kCmdTableCreate);
        (void)t.SetParamCount(2);
        (void)t.SetParamInteger(0, 2);
        (void)t.SetParamInteger(1, 2);
        return TableCreate(&t);
    }
    PFXAREA* m_pArea = nullptr;
    WORD m_wSecond = 0;
    CTokTestHandler m_point{kCmdTablePointMode, CMDENTRY{FbRecord, 0, 0, nullptr, 0}};
    CTokTestHandler m_formula{kCmdTableFormula, CMDENTRY{FbRecord, 0, 0, nullptr, 0}};
    CTokTestHandler m_format{kCmdTableFormat, CMDENTRY{FbRecord, 0, 0, nullptr, 0}};
};

TEST_F(FormulaBar, ACellOfAnotherTableIsInsertedWithItsTablesName)
{
    TwoTables();
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    const std::string strSecond = FbNarrow(TblFormulaCellName());
    ASSERT_GT(strSecond.size(), 3u);
    EXPECT_EQ(strSecond.substr(strSecond.size() - 3), ".B2") << strSecond;
    ASSERT_FALSE(strSecond.substr(0, strSecond.size() - 3).empty());

    // Editing a cell of the second table: point mode goes on.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    g_tblFormulaBar.strEdit = u"+";
    g_tblFormulaBar.iSelStart = g_tblFormulaBar.iSelEnd = 1;
    EXPECT_TRUE(TblFormulaEditFocus());
    EXPECT_EQ(g_bTblTools, kTblToolPointMode);
    EXPECT_TRUE(g_tblFormulaBar.fPointIndicator);
    EXPECT_EQ(g_fbSent, std::vector<std::string>{"TablePointMode 1"});

    // A cell of the same table: its address alone, selected.
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    TblFormulaInsertReference();
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strEdit), "+A2");
    EXPECT_EQ(g_tblFormulaBar.iSelStart, 1u);
    EXPECT_EQ(g_tblFormulaBar.iSelEnd, 3u);

    // A cell of the first table: its table's name and "." first, in place of the selection.
    g_tblFormulaBar.iSelStart = g_tblFormulaBar.iSelEnd = 3;
    g_tblFormulaBar.strEdit += u"+";
    g_tblFormulaBar.iSelStart = g_tblFormulaBar.iSelEnd = 4;
    EngTextMoveBackLong(LONG(EngTextCursorOffset()));
    g_eng.doc.bTableState = 0;
    FmtTableStateReset();
    FormatTo(4);
    ASSERT_TRUE(TblInTable());
    ASSERT_NE(TblCurrentTableNumber(), m_wSecond);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    const std::string strFirst = FbNarrow(TblFormulaCellName());
    const std::string strFirstTable = strFirst.substr(0, strFirst.size() - 3);
    ASSERT_FALSE(strFirstTable.empty()) << "the table's automatic name";
    TblFormulaInsertReference();
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strEdit), "+A2+" + strFirstTable + ".B1");
    // After a "." typed by the user the name is not repeated.
    g_tblFormulaBar.strEdit = u"+X.";
    g_tblFormulaBar.iSelStart = g_tblFormulaBar.iSelEnd = 3;
    TblFormulaInsertReference();
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strEdit), "+X.B1");
}

TEST_F(FormulaBar, AcceptEndsPointModeAndSendsAChangedFormula)
{
    TwoTables();
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    g_tblFormulaBar.strEdit.clear();
    EXPECT_TRUE(TblFormulaEditFocus());
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    TblFormulaInsertReference();
    g_fbSent.clear();
    EXPECT_EQ(TblFormulaAccept(), 0);
    EXPECT_EQ(g_bTblTools, 0);
    EXPECT_EQ(g_fbSent, (std::vector<std::string>{"TablePointMode 0", "TableFormula B2", "TableFormat"}));
    EXPECT_EQ(TblCurrentRow(), 0) << "the formula goes into the cell where editing began";
    EXPECT_EQ(TblCurrentColumn(), 0);
    // Nothing changed: nothing sent.
    g_fbSent.clear();
    EXPECT_EQ(TblFormulaAccept(), 0);
    EXPECT_TRUE(g_fbSent.empty());
}

TEST_F(FormulaBar, ALockedCellIsNotEditedAndTheRefreshFollowsTheCell)
{
    TwoTables();
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    (void)TokSendIntegers(kCmdTableCellLock, {1});
    TblCloseEditGroup(0x200);
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    EXPECT_FALSE(TblFormulaEditFocus());
    EXPECT_EQ(g_bTblTools, 0);
    WORD wNotice = 0;
    ASSERT_NE(EngPopNotice(&wNotice, nullptr, 0, FALSE), 0);
    EXPECT_EQ(wNotice, kFbNoticeLocked);

    // The refresh shows the cell's name, and outside tables nothing.
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    TblFormulaBarRefresh(0, false);
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strCellName).substr(FbNarrow(g_tblFormulaBar.strCellName).size() - 3), ".A2");
    g_eng.doc.bTableState = 0;
    TblFormulaBarRefresh(0, false);
    EXPECT_TRUE(g_tblFormulaBar.strCellName.empty());
}

// The bar's refresh in point mode: each cell the insertion point is moved to takes the place of
// the reference pointed at before; an operator typed keeps the reference and the next cell
// comes after it; the window is told every time; Accept sends the whole formula from the cell
// where editing began.
TEST_F(FormulaBar, PointingAtCellsBuildsTheFormulaInTheEdit)
{
    static int s_cShown;
    s_cShown = 0;
    const TBLBARHOOKS saved = g_tblBarHooks;
    g_tblBarHooks.pfnShowFormulaBar = [](int) { ++s_cShown; };
    TwoTables();
    ASSERT_EQ(TblGotoCell(1, 1), 0);
    TblFormulaBarRefreshShown();
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strCellName).substr(FbNarrow(g_tblFormulaBar.strCellName).size() - 3), ".B2");
    EXPECT_EQ(s_cShown, 1);
    g_tblFormulaBar.strEdit = u"+";
    g_tblFormulaBar.iSelStart = g_tblFormulaBar.iSelEnd = 1;
    ASSERT_TRUE(TblFormulaEditFocus());

    // Standing still inserts nothing; each move replaces the reference pointed at.
    TblUpdateFormulaBar(0);
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strEdit), "+");
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    TblUpdateFormulaBar(0);
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strEdit), "+A1");
    ASSERT_EQ(TblGotoCell(0, 1), 0);
    TblUpdateFormulaBar(0);
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strEdit), "+B1") << "the pointed reference is replaced";
    EXPECT_EQ(g_tblFormulaBar.iSelStart, 1u);
    EXPECT_EQ(g_tblFormulaBar.iSelEnd, 3u);
    EXPECT_TRUE(g_tblFormulaBar.fPointIndicator);
    EXPECT_FALSE(g_tblFormulaBar.fCalcIndicator) << "the calculation indicator gives way to point mode";

    // A letter is no operator; "*" is: the caret goes behind the reference, which stays.
    EXPECT_FALSE(TblFormulaTypedChar(u'x', u'.'));
    EXPECT_TRUE(TblFormulaTypedChar(u'*', u'.'));
    EXPECT_EQ(g_tblFormulaBar.iSelStart, 3u);
    EXPECT_EQ(g_tblFormulaBar.iSelEnd, 3u);
    EXPECT_FALSE(TblFormulaTypedChar(u'*', u'.')) << "only the first operator after a reference";
    TblFormulaTextChanged(u"+B1*", 4, 4);
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    TblUpdateFormulaBar(0);
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strEdit), "+B1*A2");
    EXPECT_GE(s_cShown, 5);

    g_fbSent.clear();
    (void)TblFormulaAccept();
    EXPECT_EQ(g_fbSent, (std::vector<std::string>{"TablePointMode 0", "TableFormula +B1*A2", "TableFormat"}));
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 1) << "back in the cell being edited";
    // Out of point mode the refresh follows the cell again.
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    TblUpdateFormulaBar(0);
    EXPECT_EQ(FbNarrow(g_tblFormulaBar.strCellName).substr(FbNarrow(g_tblFormulaBar.strCellName).size() - 3), ".A1");
    g_tblBarHooks = saved;
}

// Typing in the edit after the focus went to another window turns point mode on again while
// the cell being edited is remembered; closing the bar ends point mode and goes back to it.
TEST_F(FormulaBar, TypingResumesPointModeAndClosingReturnsToTheEditedCell)
{
    TwoTables();
    ASSERT_EQ(TblGotoCell(1, 0), 0);
    ASSERT_TRUE(TblFormulaEditFocus());
    TblFormulaFocusLeft();
    EXPECT_EQ(g_bTblTools, 0);
    EXPECT_FALSE(g_tblFormulaBar.fPointIndicator);
    g_fbSent.clear();
    TblFormulaTextChanged(u"=2", 2, 2);
    EXPECT_EQ(g_bTblTools, kTblToolPointMode);
    EXPECT_EQ(g_fbSent, std::vector<std::string>{"TablePointMode 1"});
    EXPECT_NE(g_tblFormulaBar.wState & kFbTextChanged, 0);

    ASSERT_EQ(TblGotoCell(0, 1), 0);
    g_fbSent.clear();
    TblFormulaBarClosing();
    EXPECT_EQ(g_bTblTools, 0);
    EXPECT_EQ(g_fbSent, std::vector<std::string>{"TablePointMode 0"});
    EXPECT_EQ(TblCurrentRow(), 1);
    EXPECT_EQ(TblCurrentColumn(), 0);
    EXPECT_EQ(g_tblFormulaBar.wState & (kFbEditRemembered | kFbTextChanged), 0);
    // Nothing is remembered now: typing does not switch point mode on.
    TblFormulaTextChanged(u"=3", 2, 2);
    EXPECT_EQ(g_bTblTools, 0);
}

// The controls the selection enables: data fill only for a selection reaching beyond the
// current cell, copy formula only in a table without a selection, the indicators as the window
// allows.
TEST_F(FormulaBar, DataFillAndCopyFormulaFollowTheSelection)
{
    TwoTables();
    ASSERT_EQ(TblGotoCell(0, 0), 0);
    TblFormulaBarEnable(true);
    EXPECT_FALSE(g_tblFormulaBar.fDataFill);
    EXPECT_TRUE(g_tblFormulaBar.fCopyFormula);
    EXPECT_TRUE(g_tblFormulaBar.fSum);
    EXPECT_TRUE(g_tblFormulaBar.fIndicators);
    SelectCells(0, 0, 1, 0);
    ASSERT_NE(g_eng.doc.wSelection & kEngSelCellKind, 0) << "a cell selection over two rows";
    g_tblFormulaBar.fCopyFormula = false;
    TblFormulaBarEnable(false);
    EXPECT_TRUE(g_tblFormulaBar.fDataFill);
    EXPECT_FALSE(g_tblFormulaBar.fCopyFormula) << "kept as it was with a selection";
    EXPECT_FALSE(g_tblFormulaBar.fIndicators);
    g_eng.doc.wSelection = 0;
    g_eng.doc.bTableState = 0;
    TblFormulaBarEnable(true);
    EXPECT_FALSE(g_tblFormulaBar.fDataFill);
    EXPECT_FALSE(g_tblFormulaBar.fCopyFormula) << "outside tables";
    EXPECT_FALSE(g_tblFormulaBar.fSum);
    g_eng.doc.bTableState = kEngTableFloatingCell;
    TblFormulaBarEnable(true);
    EXPECT_FALSE(g_tblFormulaBar.fSum) << "a floating cell sums nothing";
    EXPECT_FALSE(g_tblFormulaBar.fCopyFormula);
    g_eng.doc.bTableState = 0;
}

}  // namespace
