// tablerepaint_test.cpp: a table of the started program used from around it: text typed after a
// click in the white space below the table, and the first row's cell reached with Down from the
// line above it and typed in. After each key the window shows, as the key's own display update
// left it, what a repaint of the whole window shows, and what the document laid out anew shows:
// every line of the table drawn, none half.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "cmdnumbers.h"
#include "engine/engstate.h"
#include "platform/win/input.h"
#include "support/celltext.h"
#include "support/dlgsupport.h"
#include "tables/tblnav.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// "Above", Enter, then a table made by Table > Create with OK (three cells in a row), "a1" and
// "b1" typed in its first two cells.
class TableRepaint : public StartedPane {
protected:
    // Whether a line stands above the table (else the table is the document's first thing).
    virtual bool LineAbove() const { return true; }
    void SetUp() override
    {
        StartedPane::SetUp();
        ASSERT_NE(Pane(), nullptr);
        if (LineAbove()) {
            Type("Above");
            Press(VK_RETURN);
        }
        DlgTestScript script;
        script.Set({[](HWND h) { DlgTestScript::Press(h, IDOK); }});
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdTableCreateDlg, 0);
        Idle();
        ASSERT_EQ(script.StepsRun(), 1u) << "the dialog ran";
        ASSERT_TRUE(TblInTable());
        Type("a1");
        Press(VK_TAB);
        Type("b1");
        ExpectAsAWholeRepaint("the table typed in");
    }
    void CheckClickAndTypeBelow()
    {
        RECT rc{};
        GetClientRect(Pane(), &rc);
        POINT pt{rc.right / 3, rc.bottom * 2 / 3};
        ClientToScreen(Pane(), &pt);
        InputMouseClick(pt.x, pt.y);
        Idle();
        ASSERT_FALSE(TblInTable()) << "the click is below the table";
        ExpectAsAWholeRepaint("the click below the table");
        Type("below");
        ExpectAsAWholeRepaint("text typed where the click was");
    }
    void Type(const char* psz)
    {
        for (const char* p = psz; *p != '\0'; ++p) {
            const char sz[2] = {*p, '\0'};
            InputTypeText(sz);
            Idle();
        }
    }
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        Idle();
    }
    std::vector<COLORREF> AsLeft()
    {
        Idle();
        UpdateWindow(Pane());
        return E2EPanePixels(Pane());
    }
    void ExpectAsAWholeRepaint(const char* pszAfter)
    {
        SCOPED_TRACE(pszAfter);
        const std::vector<COLORREF> shown = AsLeft();
        const E2EUNLIKE whole = E2EPaneUnlike(shown, E2EPaneRepainted(Pane(), false), PaneWidth());
        EXPECT_EQ(whole.c, 0u) << "pixels unlike a whole repaint, in rows " << whole.yFirst << " to " << whole.yLast;
        const E2EUNLIKE anew = E2EPaneUnlike(shown, E2EPaneRepainted(Pane(), true), PaneWidth());
        EXPECT_EQ(anew.c, 0u) << "pixels unlike the document laid out anew, in rows " << anew.yFirst << " to "
                              << anew.yLast;
    }
};

// Ctrl+Home, End, Down: the insertion point goes from "Above" into the first cell, and what is
// typed there goes into it.
TEST_F(TableRepaint, TypingInTheFirstRowFromTheLineAboveShowsTheWholeTable)
{
    StartedAppCtrlPress(VK_HOME);
    Idle();
    Press(VK_END);
    ASSERT_FALSE(TblInTable());
    Press(VK_DOWN);
    ASSERT_TRUE(TblInTable()) << "Down from the line above goes into the table";
    EXPECT_EQ(TblCurrentRow(), 0);
    ExpectAsAWholeRepaint("Down into the first row");
    Type("x");
    ExpectAsAWholeRepaint("x typed in the first row");
    Type("yz");
    ExpectAsAWholeRepaint("yz typed after it");
    EXPECT_NE(TestCellText(0, TblCurrentColumn()).find("xyz"), std::string::npos) << "the cell holds what was typed";
}

// A click well below the table in the white space, then text typed: the click fills the space
// with hard returns and the text stands where the click was; the table above stays whole. Below
// a line of text and as the document's first thing (its end code then the text's last code).
TEST_F(TableRepaint, ClickAndTypeBelowTheTableShowsTheWholeTable)
{
    CheckClickAndTypeBelow();
}

class TableFirstRepaint : public TableRepaint {
protected:
    bool LineAbove() const override { return false; }
};

TEST_F(TableFirstRepaint, ClickAndTypeBelowTheTableShowsTheWholeTable)
{
    CheckClickAndTypeBelow();
}

}  // namespace
