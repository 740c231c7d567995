// revealkeys_test.cpp: the reveal-codes pane of the started program follows the cursor keys at
// once: after Ctrl+Home and Shift+End its rows show the cursor at the line's end and the
// selection's marker at its start before any idle work runs (the pane showed the marker with the
// cursor still at the top until the idle pause was over).
#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "core/token.h"
#include "frame/docwndinfo.h"
#include "frame/startedapp.h"
#include "platform/win/input.h"
#include "platform/win/msgbox.h"
#include "platform/win/winuser.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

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

class RevealKeysTest : public CStartedAppTest {
protected:
    void TearDown() override
    {
        m_app.reset();
        InputResetKeyboard();
        StartedAppForgetRevealCodes();
        CStartedAppTest::TearDown();
    }
    // A fresh start with the codes shown under its blank document.
    void Start()
    {
        StartedAppForgetRevealCodes();
        InputResetKeyboard();
        m_app = std::make_unique<CStartedApp>("");
        ASSERT_TRUE(m_app->Started());
        StartedAppPumpKeys();
        const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
        ASSERT_NE(pInfo, nullptr);
        ShowWindow(g_hWndMain, SW_SHOW);
        ShowWindow(pInfo->frameWnd, SW_SHOW);
        SetFocus(pInfo->paneWnd);
        StartedAppPumpKeys();
        CQMToken tok(kCmdRevealCodes);
        ASSERT_EQ(tok.Send(), 0);
        StartedAppPumpKeys();
        const RCWSTATE* pRec = RvcPaneRecord(pInfo->frameWnd);
        ASSERT_NE(pRec, nullptr);
        ASSERT_GE(pRec->rowsVisible, 1);
    }
    static void Press(UINT uVk, UINT uHeld = 0)
    {
        if (uHeld != 0)
            InputKeyDown(uHeld);
        InputKeyPress(uVk);
        if (uHeld != 0)
            InputKeyUp(uHeld);
        StartedAppPumpKeys();
    }
    std::unique_ptr<CStartedApp> m_app;
};

TEST_F(RevealKeysTest, ThePaneShowsTheCursorWhereTheKeysPutItBeforeAnyIdleWork)
{
    Start();
    InputTypeText("The quick fox.");
    StartedAppPumpKeys();
    RvcRefreshPane();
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
        Press(row.uVk, row.uHeld);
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

}  // namespace
