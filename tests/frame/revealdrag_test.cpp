// revealdrag_test.cpp: in the started program with the codes shown (View > Reveal Codes), a bold
// code goes with its partner whether it is dragged out of the pane or deleted with the Delete key
// after a click on it, and so does a highlight code put in by Tools > Highlight; Ctrl+Z brings
// the pair back. A heading's code is named as a paragraph style's, the heading's text follows it
// in the pane, and dragged out it leaves the property bar's style box empty. The pane follows the
// cursor keys at once: after Ctrl+Home and Shift+End its rows show the cursor at the line's end
// and the selection's marker at its start before any idle work runs (the pane showed the marker
// with the cursor still at the top until the idle pause was over).
#include "buildpaths.h"
#include "bars/bartable.h"
#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "core/idle.h"
#include "engine/engstate.h"
#include "core/pretranslate.h"
#include "core/token.h"
#include "core/regkey.h"
#include "core/settingreaders.h"
#include "core/senders.h"
#include "format/fonts/screenfonts.h"
#include "frame/docchildren.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/maker/qmid/barwnd/barwnd.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/input.h"
#include "platform/win/menu.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"
#include "support/shownattrs.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// The program's message loop, keys first (StartedAppPumpKeys), and the keys pressed.
void (&Pump)() = StartedAppPumpKeys;

void Press(UINT uVk)
{
    InputKeyPress(uVk);
    Pump();
}

void (&CtrlPress)(UINT) = StartedAppCtrlPress;

class RevealDragTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
        PlatMsgBoxReset();
        InputResetKeyboard();
        m_app = std::make_unique<CStartedApp>("");
        ASSERT_TRUE(m_app->Started());
        Pump();
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        m_hFrame = pInfo->frameWnd;
        m_hDocPane = pInfo->paneWnd;
        // The program shows its windows at the end of its start-up, which no test runs.
        ShowWindow(g_hWndMain, SW_SHOW);
        ShowWindow(m_hFrame, SW_SHOW);
        SetFocus(m_hDocPane);
        TypeTheText();
        Pump();
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdRevealCodes, 0);   // View > Reveal Codes
        Pump();
        m_hReveal = FrmWndExtra(m_hFrame)->hRevealPane;
        ASSERT_NE(m_hReveal, nullptr);
        ASSERT_TRUE(IsWindowVisible(m_hReveal));
        RvcUpdateWindow(m_hFrame);
        ASSERT_EQ(Shown(), ShownBefore());
    }
    // "a", bold on, "bold", bold off, "c", as the keys type them.
    virtual void TypeTheText()
    {
        InputTypeText("a");
        CtrlPress('B');
        InputTypeText("bold");
        CtrlPress('B');
        InputTypeText("c");
    }
    virtual std::string Shown() { return TestShownText(kTestAttrBold); }
    virtual std::string ShownBefore() { return "a[BboldB]c"; }
    void TearDown() override
    {
        m_app.reset();
        StartedAppForgetRevealCodes();
        InputResetKeyboard();
        PlatMsgBoxReset();
        WresReset();
    }

    // The pane's point (screen coordinates) on the middle of the first button of that shape.
    POINT ButtonPoint(BYTE bShape)
    {
        const RCWSTATE* pRec = RvcPaneRecord(m_hFrame);
        EXPECT_NE(pRec, nullptr);
        POINT pt{-1, -1};
        if (pRec == nullptr || pRec->pList == nullptr)
            return pt;
        int iRow = 0;
        for (const RVCROW& row : RvcListRows(pRec->pList, pRec->cbList)) {
            for (size_t i = 0; i < row.cb;) {
                const BYTE k = row.p[i];
                if (k == kRvcListButton && row.p[i + 1] == bShape) {
                    const int left = row.p[i + 2] | (row.p[i + 3] << 8);
                    const int right = row.p[i + 4] | (row.p[i + 5] << 8);
                    pt = POINT{(left + right) / 2, iRow * (g_dspReveal.rcRowHeight + 1) + g_dspReveal.rcRowHeight / 2};
                    ClientToScreen(m_hReveal, &pt);
                    return pt;
                }
                i += k == kRvcListRun ? 6 + (row.p[i + 4] | (row.p[i + 5] << 8)) : k == kRvcListButton || k == kRvcListSelEnd ? 6 : k == kRvcListRowEnd ? 5 : 3;
            }
            ++iRow;
        }
        ADD_FAILURE() << "no button of shape " << int(bShape);
        return pt;
    }
    // The pane's point (screen coordinates) a little into the first text run outside the buttons
    // that starts with the text.
    POINT TextPoint(const std::string& strStart)
    {
        const RCWSTATE* pRec = RvcPaneRecord(m_hFrame);
        POINT pt{-1, -1};
        if (pRec == nullptr || pRec->pList == nullptr)
            return pt;
        int iRow = 0;
        for (const RVCROW& row : RvcListRows(pRec->pList, pRec->cbList)) {
            int nButtonRight = -1;
            for (size_t i = 0; i < row.cb;) {
                const BYTE k = row.p[i];
                if (k == kRvcListRun) {
                    const int x = row.p[i + 2] | (row.p[i + 3] << 8);
                    const size_t n = size_t(row.p[i + 4] | (row.p[i + 5] << 8));
                    const std::string strRun(reinterpret_cast<const char*>(row.p + i + 6), n);
                    if ((nButtonRight < 0 || x >= nButtonRight) && strRun.rfind(strStart, 0) == 0) {
                        pt = POINT{x + 2, iRow * (g_dspReveal.rcRowHeight + 1) + g_dspReveal.rcRowHeight / 2};
                        ClientToScreen(m_hReveal, &pt);
                        return pt;
                    }
                    i += 6 + n;
                    continue;
                }
                if (k == kRvcListButton || k == kRvcListSelEnd)
                    nButtonRight = row.p[i + 4] | (row.p[i + 5] << 8);
                i += k == kRvcListButton || k == kRvcListSelEnd ? 6 : k == kRvcListRowEnd ? 5 : 3;
            }
            ++iRow;
        }
        ADD_FAILURE() << "no text run starting with " << strStart;
        return pt;
    }
    // Clicks n times at pt with the program's own input.
    static void Click(POINT pt, int n)
    {
        InputMouseMove(pt.x, pt.y);
        for (int i = 0; i < n; ++i) {
            InputMouseButton(VK_LBUTTON, true);
            Pump();
            InputMouseButton(VK_LBUTTON, false);
            Pump();
        }
    }
    // Presses the mouse at pt, moves it by (dx, dy) and lets go.
    static void Drag(POINT pt, int dx, int dy)
    {
        InputMouseMove(pt.x, pt.y);
        InputMouseButton(VK_LBUTTON, true);
        Pump();
        InputMouseMove(pt.x + dx / 2, pt.y + dy / 2);
        Pump();
        InputMouseMove(pt.x + dx, pt.y + dy);
        Pump();
        InputMouseButton(VK_LBUTTON, false);
        Pump();
    }

    CBootResources m_boot;
    std::unique_ptr<CStartedApp> m_app;
    HWND m_hFrame = nullptr;
    HWND m_hDocPane = nullptr;
    HWND m_hReveal = nullptr;
};

TEST_F(RevealDragTest, ABoldCodeDraggedOutOfThePaneGoesWithItsPartner)
{
    // Dropped a little above the pane the code stays.
    Drag(ButtonPoint(kRvcShapeStart), 0, -2);
    EXPECT_EQ(RvcMouseState(), 0);
    EXPECT_EQ(TestShownText(kTestAttrBold), "a[BboldB]c") << "dropped where it was: kept";
    EXPECT_EQ(EngTextCursorOffset(), TestOffsetOfAttr(kTestAttrOn, kTestAttrBold)) << "the cursor before it";

    RvcUpdateWindow(m_hFrame);
    Drag(ButtonPoint(kRvcShapeStart), 0, -200);
    EXPECT_EQ(RvcMouseState(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(TestShownText(kTestAttrBold), "aboldc") << "dropped in the document: both codes went";

    SetFocus(m_hDocPane);
    CtrlPress('Z');
    EXPECT_EQ(TestShownText(kTestAttrBold), "a[BboldB]c") << "Ctrl+Z brings the pair back";
}

// With the program's own input: a click on text places the cursor, a double click selects the
// word, a drag over the text selects what it passed.
TEST_F(RevealDragTest, ClicksAndADragOnTextPlaceTheCursorAndSelect)
{
    Click(TextPoint("bold"), 1);
    EXPECT_EQ(GetFocus(), m_hDocPane) << "the keyboard stays in the document window";
    EXPECT_EQ(g_eng.doc.wSelection, 0);
    const DWORD dwAt = EngTextCursorOffset();
    EXPECT_EQ(dwAt, TestOffsetOf([](WORD w) { return w == 'b'; })) << "before the b";

    RvcUpdateWindow(m_hFrame);
    Click(TextPoint("bold"), 2);
    EXPECT_NE(g_eng.doc.wSelection, 0) << "the double click selects the word";
    EXPECT_EQ(RvcMouseState(), 0);

    RvcUpdateWindow(m_hFrame);
    Click(TextPoint("a"), 1);
    EXPECT_EQ(g_eng.doc.wSelection, 0) << "a click without Shift ends the selection";
    RvcUpdateWindow(m_hFrame);
    Drag(TextPoint("a"), 40, 0);
    EXPECT_NE(g_eng.doc.wSelection, 0) << "the drag selects";
    EXPECT_EQ(GetCapture(), nullptr);
}

// With the program's own input: the right button opens the pane's menu, whose Cut is greyed with
// nothing selected and whose Reveal Codes item closes the pane.
UINT s_uRevealMenuChoice = 0;
UINT s_uRevealMenuCutState = 0xFFFF;
TEST_F(RevealDragTest, TheRightButtonOpensThePanesMenuWhoseItemsRunTheirCommands)
{
    PlatMenuTrackReset();
    PlatMenuSetChooser([](HMENU hMenu, HWND) {
        s_uRevealMenuCutState = GetMenuState(hMenu, 100, MF_BYCOMMAND) & MF_GRAYED;
        return s_uRevealMenuChoice;
    });
    const POINT pt = TextPoint("bold");
    InputMouseMove(pt.x, pt.y);
    s_uRevealMenuChoice = 0;   // the menu closed without a choice
    InputMouseButton(VK_RBUTTON, true);
    Pump();
    InputMouseButton(VK_RBUTTON, false);
    Pump();
    EXPECT_EQ(s_uRevealMenuCutState, UINT(MF_GRAYED)) << "nothing selected: nothing to cut";
    EXPECT_TRUE(IsWindowVisible(m_hReveal));
    s_uRevealMenuChoice = 111;   // Reveal Codes
    InputMouseButton(VK_RBUTTON, true);
    Pump();
    InputMouseButton(VK_RBUTTON, false);
    Pump();
    EXPECT_FALSE(IsWindowVisible(m_hReveal)) << "the pane closed";
    PlatMenuSetChooser({});
    PlatMenuTrackReset();
}

TEST_F(RevealDragTest, TheDeleteKeyOnAClickedBoldCodeRemovesThePair)
{
    // The end code this time: its partner lies before it.
    Drag(ButtonPoint(kRvcShapeEnd), 0, 0);
    ASSERT_EQ(EngTextCursorOffset(), TestOffsetOfAttr(kTestAttrOff, kTestAttrBold)) << "the click put the cursor before it";
    EXPECT_EQ(GetFocus(), m_hDocPane) << "the keys stay the document window's";
    Press(VK_DELETE);
    EXPECT_EQ(TestShownText(kTestAttrBold), "aboldc");

    CtrlPress('Z');
    EXPECT_EQ(TestShownText(kTestAttrBold), "a[BboldB]c");
}

// "a", "hl" selected with Shift+Left and highlighted from the menu, "c".
class RevealDragHighlightTest : public RevealDragTest {
protected:
    void TypeTheText() override
    {
        InputTypeText("ahlc");
        Press(VK_LEFT);
        InputKeyDown(VK_SHIFT);
        InputKeyPress(VK_LEFT);
        InputKeyPress(VK_LEFT);
        InputKeyUp(VK_SHIFT);
        Pump();
        SendMessageA(g_hWndMain, WM_COMMAND, kCmdHighlightToggle, 0);   // Tools > Highlight
    }
    std::string Shown() override
    {
        std::string s;
        TestForEachVisibleCode([&](WORD w) {
            const BYTE bLead = BYTE(w & 0xFF);
            s += bLead == kHighlightOn ? "[H" : bLead == kHighlightOff ? "H]" : w > 0x20 && w < 0x7F ? std::string(1, char(w)) : "#";
            return true;
        });
        return s;
    }
    std::string ShownBefore() override { return "a[HhlH]c"; }
    static constexpr BYTE kHighlightOn = 0xFB;
    static constexpr BYTE kHighlightOff = 0xFC;
};

TEST_F(RevealDragHighlightTest, TheOnCodeDraggedOutAndTheOffCodeDeletedEachTakeThePair)
{
    Drag(ButtonPoint(kRvcShapeStart), 0, -200);
    EXPECT_EQ(RvcMouseState(), 0);
    EXPECT_EQ(Shown(), "ahlc") << "dropped in the document: both codes went";
    SetFocus(m_hDocPane);
    CtrlPress('Z');
    ASSERT_EQ(Shown(), "a[HhlH]c") << "Ctrl+Z brings the pair back";

    RvcUpdateWindow(m_hFrame);
    Drag(ButtonPoint(kRvcShapeEnd), 0, 0);
    ASSERT_EQ(EngTextCursorOffset(), TestOffsetOf([](WORD w) { return BYTE(w & 0xFF) == kHighlightOff; }))
        << "the click put the cursor before the off code";
    Press(VK_DELETE);
    EXPECT_EQ(Shown(), "ahlc");
    CtrlPress('Z');
    EXPECT_EQ(Shown(), "a[HhlH]c");
}

// "a", then "head" made Heading 1 by its command, in a program that ran its start-up stages, so
// that its property bar is there.
class RevealDragHeadingTest : public RevealDragTest {
protected:
    void TypeTheText() override
    {
        for (LONG n = 0; !m_app->App().m_bStartupComplete && n <= kAppLastStartupStage; ++n) {
            (void)m_app->App().OnIdle(n);
            Pump();
        }
        InputTypeText("a");
        Press(VK_RETURN);
        InputTypeText("head");
        CQMToken heading(kCmdStyleSystemOn);
        ASSERT_NE(heading.SetParamCount(1), 0);
        (void)heading.SetParamInteger(0, kHeading1);
        ASSERT_EQ(heading.Send(), 0);
        Pump();
    }
    std::string Shown() override
    {
        std::string s;
        TestForEachVisibleCode([&](WORD w) {
            s += w == kStyleOn ? "[S" : w > 0x20 && w < 0x7F ? std::string(1, char(w)) : "#";
            return true;
        });
        return s;
    }
    // The heading's on code, then the bold and very large attributes it brings.
    std::string ShownBefore() override { return "a#[S##head"; }
    // What the program's idle round does after the input: the bars follow the command.
    void Idle()
    {
        for (LONG n = 2; n < 64 && m_app->App().OnIdle(n); ++n) {
        }
        Pump();
    }
    // The text the property bar's style box shows after the idle round.
    std::string StyleBox()
    {
        Idle();
        IBarWindow* pBar = BarWindowObject(&BarTable().aBars[kBarPropertySlot]);
        int iControl = -1;
        BARCTLINFO info{};
        if (pBar == nullptr || pBar->FindControl(kCmdPowerStyle, &iControl) != S_OK
            || pBar->GetControlInfo(iControl, &info) != S_OK || info.hWnd == nullptr)
            return "(no style box)";
        char sz[80] = {};
        GetWindowTextA(info.hWnd, sz, sizeof sz);
        return sz;
    }
    // The pane's rows as drawn: text as it stands, each button as "[label]".
    std::vector<std::string> PaneRows()
    {
        RvcUpdateWindow(m_hFrame);
        const RCWSTATE* pRec = RvcPaneRecord(m_hFrame);
        std::vector<std::string> rows;
        if (pRec == nullptr || pRec->pList == nullptr)
            return rows;
        for (const RVCROW& row : RvcListRows(pRec->pList, pRec->cbList)) {
            std::string s;
            int nButtonRight = -1;   // a run left of it is the label of the button before it
            for (size_t i = 0; i < row.cb;) {
                const BYTE k = row.p[i];
                if (k == kRvcListRun) {
                    const int x = row.p[i + 2] | (row.p[i + 3] << 8);
                    const size_t n = size_t(row.p[i + 4] | (row.p[i + 5] << 8));
                    if (nButtonRight >= 0 && x >= nButtonRight) {
                        s += ']';
                        nButtonRight = -1;
                    }
                    s.append(reinterpret_cast<const char*>(row.p + i + 6), n);
                    i += 6 + n;
                    continue;
                }
                if (nButtonRight >= 0)
                    s += ']';
                nButtonRight = k == kRvcListButton ? row.p[i + 4] | (row.p[i + 5] << 8) : -1;
                if (nButtonRight >= 0)
                    s += '[';
                i += k == kRvcListButton || k == kRvcListSelEnd ? 6 : k == kRvcListRowEnd ? 5 : 3;
            }
            if (nButtonRight >= 0)
                s += ']';
            rows.push_back(s);
        }
        return rows;
    }
    static constexpr LONG kHeading1 = 68;   // the system style Heading 1
    static constexpr WORD kStyleOn = 0x04DD;
};

TEST_F(RevealDragHeadingTest, TheHeadingsCodeIsAParagraphStylesAndItsTextFollowsIt)
{
    const std::vector<std::string> rows = PaneRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1].rfind("[Paragraph Style: (automatic) Heading 1]", 0), 0u) << rows[1];
    EXPECT_EQ(rows[1].substr(rows[1].size() - 4), "head") << "the heading's text is listed after its codes: " << rows[1];
    EXPECT_EQ(StyleBox(), "Heading 1");
}

TEST_F(RevealDragHeadingTest, TheHeadingsCodeDraggedOutLeavesTheStyleBoxEmpty)
{
    ASSERT_EQ(StyleBox(), "Heading 1");
    Drag(ButtonPoint(kRvcShapeStart), 0, -200);
    EXPECT_EQ(Shown(), "a#head") << "the heading's code and codes went";
    EXPECT_EQ(StyleBox(), "") << "the style box follows at once, with no click first";
    const std::vector<std::string> rows = PaneRows();
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(rows[1], "head");

    SetFocus(m_hDocPane);
    CtrlPress('Z');
    EXPECT_EQ(Shown(), ShownBefore()) << "Ctrl+Z brings the heading back";
    EXPECT_EQ(StyleBox(), "Heading 1") << "and the style box names it again at once";
}


// Where the pane last drew its cursor block and its selection-end marker: row and x, -1 for none.
struct RVCKEYSEEN {
    int nCursorRow = -1;
    int xCursor = -1;
    int nMarkRow = -1;
    int xMark = -1;
};

RVCKEYSEEN RevealKeysSeen()
{
    RVCKEYSEEN seen;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const RCWSTATE* pRec = pInfo != nullptr ? RvcPaneRecord(pInfo->frameWnd) : nullptr;
    if (pRec == nullptr || pRec->pList == nullptr)
        return seen;
    const std::vector<RVCROW> rows = RvcListRows(pRec->pList, pRec->cbList);
    for (size_t i = 0; i < rows.size(); ++i) {
        const BYTE* p = rows[i].p;
        for (size_t j = 0; j < rows[i].cb;) {
            const BYTE k = p[j];
            const int x = j + 2 < rows[i].cb ? int(p[j + 1] | (p[j + 2] << 8)) : -1;
            if (k == kRvcListCursor) {
                seen.nCursorRow = int(i);
                seen.xCursor = x;
            } else if (k == kRvcListSelEnd) {
                seen.nMarkRow = int(i);
                seen.xMark = j + 3 < rows[i].cb ? int(p[j + 2] | (p[j + 3] << 8)) : -1;
            }
            j += k == kRvcListRun ? 6 + (p[j + 4] | (p[j + 5] << 8)) : (k == kRvcListButton || k == kRvcListSelEnd) ? 6 : 3;
        }
    }
    return seen;
}

// The text typed is one plain line.
class RevealDragKeysTest : public RevealDragTest {
protected:
    void TypeTheText() override { InputTypeText("The quick fox."); }
    std::string ShownBefore() override { return "The#quick#fox."; }
    static void PressHeld(UINT uVk, UINT uHeld)
    {
        if (uHeld != 0)
            InputKeyDown(uHeld);
        InputKeyPress(uVk);
        if (uHeld != 0)
            InputKeyUp(uHeld);
        Pump();
    }
};

TEST_F(RevealDragKeysTest, ThePaneShowsTheCursorWhereTheKeysPutItBeforeAnyIdleWork)
{
    const RVCKEYSEEN typed = RevealKeysSeen();
    ASSERT_GT(typed.xCursor, 0) << "the cursor after the typed text";

    // Each row presses its keys and looks at the pane at once, no idle round between.
    struct ROW {
        const char* pszName;
        UINT uVk;
        UINT uHeld;
        bool fCursorAtStart;   // the cursor block at the row's start, else after the text
        bool fMarker;          // a selection's marker shown, at the row's start
    };
    const ROW rows[] = {
        {"Ctrl+Home", VK_HOME, VK_CONTROL, true, false},
        {"Shift+End", VK_END, VK_SHIFT, false, true},
        {"Ctrl+Home again", VK_HOME, VK_CONTROL, true, false},
        {"End", VK_END, 0, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        PressHeld(row.uVk, row.uHeld);
        const RVCKEYSEEN seen = RevealKeysSeen();
        ASSERT_EQ(seen.nCursorRow, 0);
        if (row.fCursorAtStart)
            EXPECT_LT(seen.xCursor, typed.xCursor / 4) << "the cursor block at the line's start";
        else
            EXPECT_GE(seen.xCursor, typed.xCursor) << "the cursor block after the text";
        if (row.fMarker) {
            EXPECT_EQ(seen.nMarkRow, 0) << "the selection's marker shown";
            EXPECT_LT(seen.xMark, seen.xCursor) << "the marker at the selection's start";
        } else {
            EXPECT_EQ(seen.nMarkRow, -1) << "no marker without a selection";
        }
    }
}

// A header made with its command, then "body" in the document: a double click on the header's
// code in the pane opens the header for editing, as Insert > Header/Footer > Edit opens it. The
// program's second press comes to the pane as a press (its class asks for no double-click
// messages), and the pane counts it as the second click.
class RevealDragHeaderTest : public RevealDragTest {
protected:
    void TypeTheText() override
    {
        CQMToken header(kCmdHeaderA);
        ASSERT_NE(header.SetParamCount(1), 0);
        (void)header.SetParamInteger(0, 1);   // create
        ASSERT_EQ(header.Send(), 0);
        Pump();
        CQMToken leave(kCmdSubstructureExit);
        ASSERT_EQ(leave.Send(), 0);
        Pump();
        InputTypeText("body");
        Pump();
    }
    std::string Shown() override { return std::to_string(g_eng.doc.wContextKind); }
    std::string ShownBefore() override { return "0"; }
};

TEST_F(RevealDragHeaderTest, ADoubleClickOnTheHeadersCodeOpensTheHeaderForEditing)
{
    const POINT pt = ButtonPoint(kRvcShapePlain);
    InputMouseMove(pt.x, pt.y);
    for (int i = 0; i < 2; ++i) {
        InputMouseButton(VK_LBUTTON, true);
        Pump();
        InputMouseButton(VK_LBUTTON, false);
        Pump();
    }
    EXPECT_EQ(RvcMouseState(), 0);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_EQ(g_eng.doc.wContextKind, 3) << "the first header is open for editing";
}

}  // namespace
