// cellreturn_test.cpp: a hard return typed in a cell of a table just made in the started program
// (Table > Create, OK: one row of three cells) makes the row two lines high, Backspace at the
// second line's start makes it one line again and Ctrl+Z two lines again. After each key the
// window shows, as the key's own display update left it, what a repaint of the whole window
// shows: no line of the row's old bottom border stays drawn across the cell between its lines,
// and none of the taller row's border below the shorter one; the margins beside the row are
// painted by a whole repaint too. A switch to the draft view and back shows the row as the text
// lays it out, as a whole repaint shows it. The table is made through the menu's command, as
// the program makes it: in an empty document its end code is the last thing of the text.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "cmdnumbers.h"
#include "core/token.h"
#include "dialogs/23/tblcreatedlg.h"
#include "display/driver/drivers.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsprow.h"
#include "engine/engstate.h"
#include "engine/markers.h"
#include "format/markgoto.h"
#include "platform/maker/dam/dam.h"
#include "platform/win/caret.h"
#include "platform/win/input.h"
#include "platform/win/wingdi.h"
#include "support/dlgsupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {


class CellReturn : public StartedPane {
protected:
    // What the message loop does while no key comes: the queue emptied, then every idle call
    // (the first ones too, which run the periodic jobs) until the application has no more idle
    // work, at most 40.
    void Idle()
    {
        StartedAppPumpKeys();
        for (LONG n = 0; n < 40 && m_app->App().OnIdle(n); ++n)
            StartedAppPumpKeys();
    }
    // Table > Create as the menu sends it, OK pressed on the dialog's opening values. The menu's
    // command runs the dialog inside an update batch: the table's codes go in as they stand and
    // the text ends with the table's end code (the dialog's own command, sent alone, bracketed the
    // new table for undo, and the closing bracket stood after that code).
    void CreateTable()
    {
        DlgTestScript script;
        script.Set({[](HWND h) { DlgTestScript::Press(h, IDOK); }});
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdTableCreateDlg, 0);
        Idle();
        ASSERT_EQ(script.StepsRun(), 1u) << "the dialog ran";
    }
    // Whether the text's last code is the table's end code (the group 0xD0 of kind 0x11, its
    // length in its last bytes), nothing after it but the closing bracket of the creation's undo
    // step (0xF1, kind, step, 0xF1).
    static bool TextEndsWithTableEnd()
    {
        constexpr BYTE kGroup = 0xD0;
        constexpr BYTE kTableEnd = 0x11;
        constexpr BYTE kBracket = 0xF1;
        constexpr size_t kBracketSize = 5;
        std::vector<BYTE> raw = StartedAppRawText();
        while (raw.size() >= kBracketSize && raw.back() == kBracket && raw[raw.size() - kBracketSize] == kBracket)
            raw.resize(raw.size() - kBracketSize);
        if (raw.size() < 4 || raw.back() != kGroup)
            return false;
        const size_t cb = size_t(raw[raw.size() - 3] | (raw[raw.size() - 2] << 8));
        return cb >= 4 && cb <= raw.size() && raw[raw.size() - cb] == kGroup && raw[raw.size() - cb + 1] == kTableEnd;
    }
    // Keys as the keyboard sends them, the program idle after each as it is between a user's keys.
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
    // A font size chosen at the insertion point, as the property bar's size box sends it.
    void ChooseSize(int nPoints)
    {
        CQMToken size(kCmdFontSize);
        ASSERT_NE(size.SetParamCount(1), 0);
        ASSERT_NE(size.SetParamMeasure(0, LONG(nPoints) * 1200 / 72), 0);
        (void)size.Send();
        Idle();
    }
    void Command(WORD wCmd)
    {
        SendMessageA(g_hWndMain, WM_COMMAND, wCmd, 0);
        Idle();
    }
    // The pane as the last command's own display update and the idle jobs left it, the window's
    // pending paints done as the message loop does them.
    std::vector<COLORREF> AsLeft()
    {
        Idle();
        UpdateWindow(Pane());
        return E2EPanePixels(Pane());
    }
    // The pane painted whole afresh (the document laid out anew first when asked).
    std::vector<COLORREF> Repainted(bool fLayOutFirst) { return E2EPaneRepainted(Pane(), fLayOutFirst); }
    // The table's row's height on the page, as laid out.
    static WORD RowHeight()
    {
        DSPROW row{};
        return DAMcopy(&g_eng.doc.aLists[kDspListRows], 0, &row) != 0 ? row.heightPage : 0;
    }
    // Stray lines across the pane, every 16 rows, in a colour no drawing uses.
    void MarkPane()
    {
        RECT rc{};
        GetClientRect(Pane(), &rc);
        HDC hdc = GetDC(Pane());
        HBRUSH hbr = CreateSolidBrush(RGB(0xFF, 0x00, 0xFF));
        for (int y = 0; y < rc.bottom; y += 16) {
            const RECT line{0, y, rc.right, y + 1};
            (void)FillRect(hdc, &line, hbr);
        }
        DeleteObject(hbr);
        ReleaseDC(Pane(), hdc);
    }
    // The screen as the step left it is the one a whole repaint shows, and the one the document
    // laid out anew shows; where they differ, for the failure's message.
    void ExpectAsAWholeRepaint(const char* pszAfter)
    {
        SCOPED_TRACE(pszAfter);
        const std::vector<COLORREF> shown = AsLeft();
        const E2EUNLIKE whole = E2EPaneUnlike(shown, Repainted(false), PaneWidth());
        EXPECT_EQ(whole.c, 0u) << "pixels unlike a whole repaint, in rows " << whole.yFirst << " to " << whole.yLast;
        const E2EUNLIKE anew = E2EPaneUnlike(shown, Repainted(true), PaneWidth());
        EXPECT_EQ(anew.c, 0u) << "pixels unlike the document laid out anew, in rows " << anew.yFirst << " to "
                              << anew.yLast;
    }
};

// "abc", Enter, "def" in the first cell; Backspace at the start of "def" and Ctrl+Z. The row's
// height changes with each of the three keys.
TEST_F(CellReturn, EachKeysUpdateShowsWhatAWholeRepaintShows)
{
    ASSERT_NE(Pane(), nullptr);
    ASSERT_NO_FATAL_FAILURE(CreateTable());
    ASSERT_TRUE(TextEndsWithTableEnd()) << "a table made in an empty document is the text's last thing";
    ExpectAsAWholeRepaint("the table made");
    Type("abc");
    ExpectAsAWholeRepaint("abc typed");
    const WORD wOneLine = RowHeight();
    Press(VK_RETURN);
    ExpectAsAWholeRepaint("Enter: the row grows to two lines");
    const WORD wTwoLines = RowHeight();
    EXPECT_GT(wTwoLines, wOneLine);
    Type("def");
    ExpectAsAWholeRepaint("def typed on the second line");
    Press(VK_HOME);
    Press(VK_BACK);
    ExpectAsAWholeRepaint("Backspace joins the lines: the row shrinks");
    EXPECT_EQ(RowHeight(), wOneLine);
    StartedAppCtrlPress('Z');
    Idle();
    ExpectAsAWholeRepaint("Ctrl+Z: the row grows again");
    EXPECT_EQ(RowHeight(), wTwoLines);
}

// What the window showed before a switch to the draft view and back, even a mark no drawing
// made, is gone after it (the cell's text on two lines, and joined again), and the page shows
// the lines laid out for the view: the switch lays the text out only to the insertion point, and
// the page view drew the rest of the page from the earlier layout's records (the cell's first
// line without its text, the row one line high).
TEST_F(CellReturn, ASwitchToDraftAndBackShowsWhatAWholeRepaintShows)
{
    ASSERT_NE(Pane(), nullptr);
    ASSERT_NO_FATAL_FAILURE(CreateTable());
    Type("abc");
    Press(VK_RETURN);
    Type("def");
    const auto switchViews = [this](const char* pszText) {
        SCOPED_TRACE(pszText);
        for (const WORD wView : {kCmdViewDraft, kCmdViewPage}) {
            SCOPED_TRACE(wView == kCmdViewDraft ? "to the draft view" : "back to the page view");
            (void)AsLeft();
            MarkPane();
            Command(wView);
            ExpectAsAWholeRepaint("the view switched");
        }
    };
    switchViews("the cell's two lines");
    // Joined, the row is one line high again and the text ends one line higher.
    Press(VK_HOME);
    Press(VK_BACK);
    switchViews("the lines joined by Backspace");
}

// Text typed in a cell is drawn in the size in effect there, as it is laid out: a 28-point size
// chosen before the table is made holds in its cells, and the keys' own updates drew the typed
// characters in the document's first size inside a row laid out 28 points high.
TEST_F(CellReturn, TextTypedInACellIsDrawnInTheSizeInEffect)
{
    ASSERT_NE(Pane(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseSize(28));
    ASSERT_NO_FATAL_FAILURE(CreateTable());
    Type("a1");
    ExpectAsAWholeRepaint("a1 typed in the first cell");
    Press(VK_TAB);
    Type("b1");
    ExpectAsAWholeRepaint("b1 typed in the second cell");
}

// A new document's first line is drawn in the new document's initial font, whatever font the
// document before ended in: the line's start attributes were taken before the new document's
// fonts were set up, and its first line was drawn in the other document's 28-point font number.
TEST_F(CellReturn, ANewDocumentsFirstLineIsDrawnInItsOwnFont)
{
    ASSERT_NE(Pane(), nullptr);
    ASSERT_NO_FATAL_FAILURE(ChooseSize(28));
    Type("Big");
    Command(kCmdFileNew);
    ASSERT_NE(Pane(), nullptr);
    Type("abc def");
    ExpectAsAWholeRepaint("a line typed in the new document");
}

}  // namespace
