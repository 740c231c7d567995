// revealnotice_test.cpp: the reveal-codes pane's notice of a command: the change notices it
// gathers, its flags, and the redraw after the commands that move through the codes.
#include "cmdnumbers.h"
#include "core/revealnotice.h"

#include "codes/revealpane.h"
#include "codes/revealwnd.h"
#include "core/dispatch.h"
#include "engine/enginetest.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "platform/win/winuser.h"

namespace {

// A document frame with a reveal pane whose window carries a state record.
class RevealNotice : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        m_hFrame = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
        m_hPane = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr, nullptr);
        ASSERT_NE(m_hPane, nullptr);
        SetWindowLongPtrA(m_hPane, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_rec));
        FrmWndExtra(m_hFrame)->hRevealPane = m_hPane;
        m_info.frameWnd = m_hFrame;
        m_info.showCodes = 1;
        FrmSetCurDocWndInfo(&m_info);
        g_hRvcLastUpdated = nullptr;
        g_tokDispatch.wExecuting = 0;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        g_hRvcLastUpdated = nullptr;
        g_tokDispatch.wExecuting = 0;
        FrmWndExtra(m_hFrame)->hRevealPane = nullptr;
        DestroyWindow(m_hFrame);
        EngineTest::TearDown();
    }
    HWND m_hFrame = nullptr;
    HWND m_hPane = nullptr;
    RCWSTATE m_rec{};
    DOCWNDINFO m_info{};
};

TEST_F(RevealNotice, WithoutShownCodesTheFlagIsCleared)
{
    g_eng.fRevealNotice = 1;
    m_info.showCodes = 0;
    g_eng.wUndoChange = 0x0500;
    EngNoteCommandForCodes();
    EXPECT_EQ(g_eng.fRevealNotice, 0);
    EXPECT_EQ(m_rec.bChanges, 0) << "the pane's record is not touched";

    g_eng.fRevealNotice = 1;
    FrmSetCurDocWndInfo(nullptr);
    EngNoteCommandForCodes();
    EXPECT_EQ(g_eng.fRevealNotice, 0) << "no active window";
}

TEST_F(RevealNotice, CommandsSetTheFlagsAndRedrawThePane)
{
    struct ROW {
        const char* name;
        WORD wExecuting;
        bool fLastUpdatedIsThis;
        BYTE bFlagsAfter;
        bool fRedrawn;
    };
    const ROW rows[] = {
        {"no command executing", 0, false, kRcwFlagUpToDate, false},
        {"another command", 100, false, 0, false},
        {"command 243 redraws", kCmdUndo, false, kRcwFlagUpToDate, true},
        // Redo right after Undo brought the pane up to date: the text changed since, so it redraws.
        {"command 890 in the window last updated", kCmdRedo, true, kRcwFlagUpToDate, true},
        {"command 50 redraws", 50, false, kRcwFlagUpToDate, true},
        {"command 53 redraws", 53, false, kRcwFlagUpToDate, true},
        {"command 54 does not", 54, false, 0, false},
        {"command 52 in the window last updated", 52, true, kRcwFlagUpToDate, true},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_rec.bChanges = 0x01;
        m_rec.bFlags = kRcwFlagUpToDate;
        g_eng.wUndoChange = 0x8403;
        g_eng.fRevealNotice = 0;
        g_tokDispatch.wExecuting = row.wExecuting;
        g_hRvcLastUpdated = row.fLastUpdatedIsThis ? m_hFrame : nullptr;
        m_rec.skipRefresh = 1;   // as the last redraw left it
        EngNoteCommandForCodes();
        EXPECT_EQ(m_rec.skipRefresh, row.wExecuting != 0 ? 0 : 1) << "a command ran since the skip was asked";
        EXPECT_EQ(g_eng.fRevealNotice, 1);
        EXPECT_EQ(m_rec.bChanges, 0x85) << "the pending notices are gathered";
        EXPECT_EQ(m_rec.bFlags, row.bFlagsAfter);
        // A pane brought up to date at once becomes the one last updated.
        EXPECT_EQ(g_hRvcLastUpdated, row.fRedrawn || row.fLastUpdatedIsThis ? m_hFrame : nullptr);
        EXPECT_EQ(g_tokDispatch.wExecuting, row.fRedrawn ? 0 : row.wExecuting);
        EngSeamCallsClear();
    }
}

}  // namespace
