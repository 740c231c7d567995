// revealeach_test.cpp: with the reveal-codes pane shown in two document windows side by side,
// each pane shows its own document's codes when it is painted, the other window current.
#include "e2e/startedpane.h"

#include "cmdnumbers.h"
#include "codes/revealpane.h"
#include "frame/docwndinfo.h"
#include "platform/win/input.h"

#include <gtest/gtest.h>

#include <string>

namespace {

class RevealEach : public StartedPane {
protected:
    // Whether the reveal pane of the frame, as last drawn, holds the text.
    static bool Shows(HWND hFrame, const std::string& s)
    {
        const RCWSTATE* p = RvcPaneRecord(hFrame);
        return p != nullptr && p->pList != nullptr &&
               std::string(reinterpret_cast<const char*>(p->pList), p->cbList).find(s) != std::string::npos;
    }
    static void Repaint(HWND hFrame)
    {
        const HWND hPane = RvcPaneWindow(hFrame);
        ASSERT_NE(hPane, nullptr);
        InvalidateRect(hPane, nullptr, TRUE);
        UpdateWindow(hPane);
    }
};

// Before, a pane painted while another window was current showed the current window's codes:
// tiled, every window's pane listed the one document's text.
TEST_F(RevealEach, EachWindowsPaneShowsItsOwnDocument)
{
    ASSERT_NE(Pane(), nullptr);
    InputTypeText("Firstdoc words");
    Idle();
    ASSERT_NO_FATAL_FAILURE(ShowCodes());
    const HWND hFirst = m_hFrame;
    DOCSTATE* const hFirstDoc = g_eng.hDocCurrent;
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdFileNew, 0);   // File > New
    Idle();
    ASSERT_NE(g_eng.hDocCurrent, hFirstDoc);
    const DOCWNDINFO* pSecond = FrmCurDocWndInfo();
    ASSERT_NE(pSecond, nullptr);
    const HWND hSecond = pSecond->frameWnd;
    ASSERT_NE(hSecond, hFirst);
    InputTypeText("Seconddoc text");
    Idle();
    if (RvcPaneWindow(hSecond) == nullptr || !IsWindowVisible(RvcPaneWindow(hSecond))) {
        m_hFrame = hSecond;
        ASSERT_NO_FATAL_FAILURE(ShowCodes());
        m_hFrame = hFirst;
    }
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdWindowTile, 0);   // Window > Tile
    Idle();
    ASSERT_NO_FATAL_FAILURE(Repaint(hFirst));
    ASSERT_NO_FATAL_FAILURE(Repaint(hSecond));
    EXPECT_TRUE(Shows(hFirst, "Firstdoc")) << "the first window's pane lists its own text";
    EXPECT_FALSE(Shows(hFirst, "Seconddoc")) << "and not the current window's";
    EXPECT_TRUE(Shows(hSecond, "Seconddoc"));
    EXPECT_EQ(FrmCurDocWndInfo(), pSecond) << "the current window stays current";
    EXPECT_NE(g_eng.hDocCurrent, hFirstDoc) << "and its document current";
}

}  // namespace
