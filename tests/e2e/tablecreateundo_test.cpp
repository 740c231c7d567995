// tablecreateundo_test.cpp: Table > Create (OK on the dialog) is one undo step in the started
// program. The table is made on the empty line between two lines of text; one Ctrl+Z takes it
// away whole: the text reads as it did before, and the pane shows what it showed before, which
// is also what a whole repaint shows (the lines after the table are drawn). Redo brings the
// table back whole. The next Ctrl+Z undoes the typing before the table, not a part of it.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "cmdnumbers.h"
#include "frame/startedapp.h"
#include "platform/win/input.h"
#include "platform/win/wingdi.h"
#include "support/dlgsupport.h"
#include "support/namedcommands.h"
#include "support/visiblebytes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class TableCreateUndo : public StartedPane {
protected:
    // The queue emptied, then every idle call until the application has no more idle work.
    void Idle()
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
            Idle();
        }
    }
    void Press(UINT uVk)
    {
        InputKeyPress(uVk);
        Idle();
    }
    void Undo()
    {
        StartedAppCtrlPress('Z');
        Idle();
    }
    // Table > Create as the menu sends it, OK pressed on the dialog's opening values.
    void CreateTable()
    {
        DlgTestScript script;
        script.Set({[](HWND h) { DlgTestScript::Press(h, IDOK); }});
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdTableCreateDlg, 0);
        Idle();
        ASSERT_EQ(script.StepsRun(), 1u) << "the dialog ran";
    }
    // The pane as the last key's own display update left it, pending paints done.
    std::vector<COLORREF> AsLeft()
    {
        Idle();
        UpdateWindow(Pane());
        return E2EPanePixels(Pane());
    }
    // The pane as the step left it is what a whole repaint shows, and what the document laid out
    // anew shows.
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
    // Whether the text holds a table's definition or end code (group 0xD0, kinds 0x0B and 0x11).
    static bool HasTableCodes(const std::vector<BYTE>& text)
    {
        for (size_t i = 0; i + 1 < text.size(); ++i)
            if (text[i] == 0xD0 && (text[i + 1] == 0x0B || text[i + 1] == 0x11))
                return true;
        return false;
    }
};

TEST_F(TableCreateUndo, OneCtrlZTakesTheTableAwayAndTheScreenShowsTheTextAsBefore)
{
    ASSERT_NE(Pane(), nullptr);
    Type("above");
    Press(VK_RETURN);
    Press(VK_RETURN);
    Type("below");
    Press(VK_UP);
    const std::vector<BYTE> before = TestVisibleBytes(StartedAppRawText());
    const std::vector<COLORREF> shownBefore = AsLeft();

    ASSERT_NO_FATAL_FAILURE(CreateTable());
    const std::vector<BYTE> made = TestVisibleBytes(StartedAppRawText());
    ASSERT_NE(made, before) << "the table went into the text";
    ASSERT_TRUE(HasTableCodes(made));

    Undo();
    EXPECT_EQ(TestVisibleBytes(StartedAppRawText()), before) << "one Ctrl+Z gives the text as it was";
    EXPECT_FALSE(HasTableCodes(TestVisibleBytes(StartedAppRawText())));
    const std::vector<COLORREF> shown = AsLeft();
    const E2EUNLIKE asBefore = E2EPaneUnlike(shown, shownBefore, PaneWidth());
    EXPECT_EQ(asBefore.c, 0u) << "pixels unlike the pane before the table, in rows " << asBefore.yFirst << " to "
                              << asBefore.yLast;
    ExpectAsAWholeRepaint("the table undone");

    // Redo brings the whole table back, and Undo takes it away again.
    ASSERT_EQ(TestSendCommandNumber(kCmdRedo), 0);
    Idle();
    // The table comes back as it was made, the ids of its packets renumbered.
    const std::vector<BYTE> redone = TestVisibleBytes(StartedAppRawText());
    EXPECT_TRUE(HasTableCodes(redone)) << "Redo gives the table back";
    EXPECT_EQ(redone.size(), made.size());
    ExpectAsAWholeRepaint("the table redone");
    Undo();
    EXPECT_EQ(TestVisibleBytes(StartedAppRawText()), before) << "Undo after Redo";
    ExpectAsAWholeRepaint("the table undone again");

    // The next step back is the typing's: the table left nothing of its own behind.
    Undo();
    EXPECT_NE(StartedAppLetters(), "abovebelow") << "the next Ctrl+Z undid typing";
    EXPECT_FALSE(HasTableCodes(TestVisibleBytes(StartedAppRawText())));
}

}  // namespace
