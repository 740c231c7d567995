// outlinefamilyshow_test.cpp: the Outline bar's Hide Family and Show Family on a list typed into
// the started program, its second-level items made by Tab: Hide Family on the first item hides
// both its children, Show Family brings both back (the first child's text, restored with the
// codes its Tab kept for undo, does not end the walk), and after each the window shows what a
// repaint of the whole pane shows. Ctrl+Z takes a Hide Family back alone.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "cmdnumbers.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "platform/win/input.h"
#include "support/liststate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class OutlineFamilyShow : public StartedPane {
protected:
    void SetUp() override
    {
        StartedPane::SetUp();
        m_bAutoFlags2 = g_eng.bAutoFlags2;
        g_eng.bAutoFlags2 |= kEngAuto2QuickBullets;
        TestResetListState();
    }
    void TearDown() override
    {
        g_eng.bAutoFlags2 = m_bAutoFlags2;
        TestResetListState();
        StartedPane::TearDown();
    }
    // Keys as the keyboard sends them, the program idle after each: '\t' Tab, '\b' Shift+Tab,
    // '\n' Enter, '^' Up.
    void Type(const char* psz)
    {
        for (const char* p = psz; *p != '\0'; ++p) {
            if (*p == '\b')
                InputKeyDown(VK_SHIFT);
            if (*p == '\t' || *p == '\b')
                InputKeyPress(VK_TAB);
            else if (*p == '\n')
                InputKeyPress(VK_RETURN);
            else if (*p == '^')
                InputKeyPress(VK_UP);
            else
                InputTypeText(std::string(1, *p).c_str());
            if (*p == '\b')
                InputKeyUp(VK_SHIFT);
            Idle();
        }
    }
    // A button of the Outline bar pressed: its command sent to the main window.
    void Press(WORD wCommand)
    {
        SendMessageA(g_hWndMain, WM_COMMAND, wCommand, 0);
        Idle();
    }
    static bool Holds(const char* psz) { return StartedAppLetters().find(psz) != std::string::npos; }

private:
    BYTE m_bAutoFlags2 = 0;
};

TEST_F(OutlineFamilyShow, HideAndShowFamilyTakeEveryChildAndTheWindowFollows)
{
    Type("1.\tFirst\n\tSecond\nSub\n\bThird^^^");
    ASSERT_TRUE(Holds("First") && Holds("Second") && Holds("Sub") && Holds("Third"));
    const HWND hPane = FrmCurDocWndInfo()->paneWnd;
    RECT rc{};
    GetClientRect(hPane, &rc);
    struct STEP {
        const char* name;
        WORD wCommand;
        bool fChildrenShown;
    } steps[] = {{"Hide Family", kCmdPropOutlHideFam, false}, {"Show Family", kCmdPropOutlShowFam, true}};
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.name);
        Press(s.wCommand);
        EXPECT_EQ(Holds("Second"), s.fChildrenShown);
        EXPECT_EQ(Holds("Sub"), s.fChildrenShown);
        EXPECT_TRUE(Holds("First") && Holds("Third"));
        const std::vector<COLORREF> shown = E2EPanePixels(hPane);
        const std::vector<COLORREF> repainted = E2EPaneRepainted(hPane, false);
        const E2EUNLIKE u = E2EPaneUnlike(shown, repainted, rc.right);
        EXPECT_EQ(u.c, 0u) << "rows " << u.yFirst << " to " << u.yLast << " unlike a repaint";
    }
}

// Hide Family is an undo step of its own: Ctrl+Z after it brings the children back and leaves the
// letters typed before it, a second Ctrl+Z takes those back; Ctrl+Y does both again in order.
// Before, the hide opened no step, and the first Ctrl+Z took back the typing while the children
// stayed hidden.
TEST_F(OutlineFamilyShow, UndoTakesBackTheHideAloneAndRedoHidesAgain)
{
    Type("1.\tFirst\n\tSecond\nSub\n\bThird^^^");
    InputKeyPress(VK_END);
    Type(" more");
    ASSERT_TRUE(Holds("Firstmore") && Holds("Second") && Holds("Sub"));
    Press(kCmdPropOutlHideFam);
    ASSERT_FALSE(Holds("Second") || Holds("Sub")) << "Hide Family hid the children";
    const HWND hPane = FrmCurDocWndInfo()->paneWnd;
    RECT rc{};
    GetClientRect(hPane, &rc);
    struct STEP {
        const char* name;
        UINT uKey;
        bool fTyped;            // " more" stands after the first item
        bool fChildrenShown;
    } steps[] = {{"Ctrl+Z of the hide", 'Z', true, true},
                 {"Ctrl+Z of the typing", 'Z', false, true},
                 {"Ctrl+Y of the typing", 'Y', true, true},
                 {"Ctrl+Y of the hide", 'Y', true, false}};
    for (const STEP& s : steps) {
        SCOPED_TRACE(s.name);
        StartedAppCtrlPress(s.uKey);
        Idle();
        EXPECT_EQ(Holds("Firstmore"), s.fTyped);
        EXPECT_TRUE(Holds("First") && Holds("Third"));
        EXPECT_EQ(Holds("Second"), s.fChildrenShown);
        EXPECT_EQ(Holds("Sub"), s.fChildrenShown);
        const std::vector<COLORREF> shown = E2EPanePixels(hPane);
        const std::vector<COLORREF> repainted = E2EPaneRepainted(hPane, false);
        const E2EUNLIKE u = E2EPaneUnlike(shown, repainted, rc.right);
        EXPECT_EQ(u.c, 0u) << "rows " << u.yFirst << " to " << u.yLast << " unlike a repaint";
    }
    // Shown again from the first item after all that, the family is whole.
    StartedAppCtrlPress(VK_HOME);
    Idle();
    Press(kCmdPropOutlShowFam);
    EXPECT_TRUE(Holds("Firstmore") && Holds("Second") && Holds("Sub") && Holds("Third"));
}

}  // namespace
