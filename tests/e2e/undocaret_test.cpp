// undocaret_test.cpp: after Undo in a table, typed in the started program, the caret stands where
// the insertion point is: a table of three columns and two rows made through the menu, its
// cells typed with Tab between them, a row inserted before the second row through the insert
// dialog, a word typed in it, and Ctrl+Z twice. The caret (and the status bar's position, which
// reads the same place) was drawn at the start or the end of the first row's last cell, while the
// insertion point stood after the second row's start code: a typed character went into another
// place than the one the caret showed.
#include "e2e/startedpane.h"

#include "cmdnumbers.h"
#include "dialogs/23/tblcreatedlg.h"
#include "dialogs/23/tbldeldlg.h"
#include "engine/engstate.h"
#include "platform/win/caret.h"
#include "platform/win/input.h"
#include "support/dlgsupport.h"
#include "tables/tblnav.h"
#include "tables/tblstruct.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct CARETAT {
    POINT pt{};
    WORD wRow = 0;
    WORD wColumn = 0;
};

class UndoCaret : public StartedPane {
protected:
    void IdleAll()
    {
        StartedAppPumpKeys();
        for (LONG n = 0; n < 40 && m_app->App().OnIdle(n); ++n)
            StartedAppPumpKeys();
    }
    void Type(const char* psz)
    {
        for (const char* p = psz; *p != '\0'; ++p) {
            const char sz[2] = {*p, '\0'};
            InputTypeText(sz);
            IdleAll();
        }
    }
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        IdleAll();
    }
    // Where the caret is drawn, and the cell the insertion point is in.
    CARETAT Here()
    {
        IdleAll();
        UpdateWindow(Pane());
        CARETAT at;
        GetCaretPos(&at.pt);
        at.wRow = TblCurrentRow();
        at.wColumn = TblCurrentColumn();
        return at;
    }
    // The text of each cell, row by row ("|" between cells, "/" between rows), read from
    // the table's cells; the insertion point comes back.
    static std::string Cells()
    {
        std::string s;
        for (WORD r = 0; r < 3; ++r) {
            for (WORD c = 0; c < 3; ++c) {
                if (TblGotoCell(r, c) != 0 || TblCurrentRow() != r || TblCurrentColumn() != c)
                    return s;
                if (r != 0 || c != 0)
                    s += c == 0 ? "/" : "|";
                for (const char16_t ch : TblReadCellText(50))
                    s += ch < 0x80 ? char(ch) : '?';
            }
        }
        return s;
    }
    // Table > Create with three columns and two rows.
    void CreateTable()
    {
        DlgTestScript script;
        script.Set({[](HWND h) {
            DlgTestScript::SetText(h, kTcdIdRows, "2");
            DlgTestScript::Press(h, IDOK);
        }});
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdTableCreateDlg, 0);
        IdleAll();
        ASSERT_EQ(script.StepsRun(), 1u) << "the create dialog ran";
    }
    // Table > Insert: one row, before or after the insertion point's row.
    void InsertRow(bool fAfter)
    {
        DlgTestScript script;
        script.Set({[fAfter](HWND h) {
            if (fAfter)
                (void)SendDlgItemMessageA(h, kTinIdAfter, BM_CLICK, 0, 0);
            DlgTestScript::Press(h, IDOK);
        }});
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdTableInsertDlg, 0);
        IdleAll();
        ASSERT_EQ(script.StepsRun(), 1u) << "the insert dialog ran";
    }
};

// Before and after the second row, with the insertion point at the end of "b2": after the
// two Undos the table has its two rows back, the caret is drawn where the caret of that place
// is drawn when the keys brought the insertion point there, and the next character goes in there,
// with the caret after it on the same line.
TEST_F(UndoCaret, AfterUndoInATableTheCaretStandsWhereTheNextCharacterGoes)
{
    for (const bool fAfter : {false, true}) {
        SCOPED_TRACE(fAfter ? "row inserted after" : "row inserted before");
        ASSERT_NE(Pane(), nullptr);
        ASSERT_NO_FATAL_FAILURE(CreateTable());
        Type("a1");
        Press(VK_TAB);
        Type("b1");
        Press(VK_TAB);
        Type("c1");
        const CARETAT c1End = Here();
        ASSERT_EQ(c1End.wRow, 0);
        ASSERT_EQ(c1End.wColumn, 2);
        Press(VK_TAB);
        const CARETAT a2Start = Here();
        ASSERT_EQ(a2Start.wRow, 1);
        ASSERT_EQ(a2Start.wColumn, 0);
        Type("a2");
        Press(VK_TAB);
        Press(VK_TAB);
        const CARETAT c2Start = Here();
        ASSERT_EQ(c2Start.wRow, 1);
        ASSERT_EQ(c2Start.wColumn, 2);
        InputKeyDown(VK_SHIFT);
        InputKeyPress(VK_TAB);
        InputKeyUp(VK_SHIFT);
        IdleAll();
        Press(VK_END);
        Type("b2");
        const CARETAT b2End = Here();
        ASSERT_EQ(b2End.wRow, 1);
        ASSERT_EQ(b2End.wColumn, 1);
        ASSERT_NO_FATAL_FAILURE(InsertRow(fAfter));
        Type("new");
        StartedAppCtrlPress('Z');
        IdleAll();
        StartedAppCtrlPress('Z');
        const CARETAT undone = Here();
        // The caret of the cell the insertion point is in, at the place the keys showed it.
        const CARETAT* pWant = nullptr;
        for (const CARETAT* p : {&c1End, &a2Start, &b2End, &c2Start})
            if (p->wRow == undone.wRow && p->wColumn == undone.wColumn)
                pWant = p;
        ASSERT_NE(pWant, nullptr) << "the insertion point is in cell " << undone.wRow << "," << undone.wColumn;
        EXPECT_EQ(undone.pt.x, pWant->pt.x) << "caret x in cell " << undone.wRow << "," << undone.wColumn;
        EXPECT_EQ(undone.pt.y, pWant->pt.y) << "caret y in cell " << undone.wRow << "," << undone.wColumn;
        Type("X");
        const CARETAT typed = Here();
        EXPECT_EQ(typed.wRow, undone.wRow) << "X went into the cell the caret showed";
        EXPECT_EQ(typed.wColumn, undone.wColumn) << "X went into the cell the caret showed";
        EXPECT_EQ(typed.pt.y, undone.pt.y) << "the caret stays on the line after X";
        EXPECT_GT(typed.pt.x, undone.pt.x) << "the caret moves on after X";
        // The row is gone, and X is at the place the caret showed.
        std::string want = "a1|b1|c1/a2|b2|";
        const size_t iCell = pWant == &c1End ? 8 : pWant == &a2Start ? 9 : pWant == &b2End ? 14 : 15;
        want.insert(iCell, "X");
        EXPECT_EQ(Cells(), want);
        TearDown();
        SetUp();
    }
}

}  // namespace
