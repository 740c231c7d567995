// underlineface_test.cpp: the underline button on the selection's bar pressed by the mouse, in the
// started program, over two words made bold and italic from the keyboard: the press is one undo
// step of its own, as Ctrl+U is, and Ctrl+Y after Ctrl+Z brings it back as it looked.
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "cmdnumbers.h"
#include "engine/engstate.h"
#include "platform/win/input.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class UnderlineFace : public StartedPane {
protected:
    // The third and fourth words of the line selected from the keyboard.
    void SelectTwoWords()
    {
        InputKeyPress(VK_HOME);
        Idle();
        StartedAppCtrlPress(VK_RIGHT);
        StartedAppCtrlPress(VK_RIGHT);
        Idle();
        SelectWord();
        SelectWord();
        ASSERT_NE(g_eng.doc.wSelection, 0) << "two words selected";
    }
    std::vector<COLORREF> Shown()
    {
        Idle();
        UpdateWindow(Pane());
        return E2EPanePixels(Pane());
    }
    // The underline button's face (its left part, not its drop-down arrow) on the bar shown.
    static bool UnderlineFacePoint(POINT* pPt)
    {
        for (int iSlot = 0; iSlot < kBarRecords; ++iSlot) {
            const BARINFO& bar = BarTable().aBars[iSlot];
            IBarWindow* p = bar.fCreated != 0 && bar.hWnd != nullptr ? BarWindowObject(&bar) : nullptr;
            int i = -1;
            BARCTLINFO info{};
            if (p == nullptr || !IsWindowVisible(bar.hWnd) || p->FindControl(kCmdFontUnderlineToggle, &i) != S_OK ||
                p->GetControlInfo(i, &info) != S_OK)
                continue;
            POINT ptFace{info.rc.left + 5, (info.rc.top + info.rc.bottom) / 2};
            ClientToScreen(bar.hWnd, &ptFace);
            *pPt = ptFace;
            return true;
        }
        return false;
    }
    void ExpectLike(const std::vector<COLORREF>& shown, const std::vector<COLORREF>& expected, const char* psz)
    {
        const E2EUNLIKE d = E2EPaneUnlike(shown, expected, PaneWidth());
        EXPECT_EQ(d.c, 0u) << psz << ": unlike in rows " << d.yFirst << " to " << d.yLast << ", columns "
                           << d.xFirst << " to " << d.xLast;
    }
};

// Over words made bold and italic just before, the underline's codes standing beside the italic
// step's brackets: the press is an undo step of its own, and Undo and Redo take it alone.
TEST_F(UnderlineFace, ThePressIsOneUndoStepOfItsOwn)
{
    ASSERT_NE(Pane(), nullptr);
    InputTypeText("The quick brown fox jumps over the dog.");
    Idle();
    ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
    StartedAppCtrlPress('B');
    StartedAppCtrlPress('I');
    Idle();
    const WORD cBefore = g_eng.doc.cUndoSteps;
    const std::vector<COLORREF> before = Shown();
    POINT pt{};
    ASSERT_TRUE(UnderlineFacePoint(&pt)) << "the selection's bar shows the underline button";
    InputMouseClick(pt.x, pt.y);
    Idle();
    InputMouseMove(pt.x, pt.y + 300);   // the pointer leaves the bar
    Idle();
    EXPECT_EQ(g_eng.doc.cUndoSteps, cBefore + 1) << "the press opens a step of its own";
    ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
    const std::vector<COLORREF> pressed = Shown();
    ASSERT_NE(E2EPaneUnlike(pressed, before, PaneWidth()).c, 0u) << "the press underlines the words";
    StartedAppCtrlPress('Z');
    EXPECT_EQ(g_eng.doc.cRedoSteps, 1) << "one step undone";
    StartedAppCtrlPress('Y');
    EXPECT_EQ(g_eng.doc.cRedoSteps, 0);
    ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
    ExpectLike(Shown(), pressed, "one Redo after one Undo");
}

// Over plain words, and over words made bold and italic just before: Undo of the press takes
// the whole underline back, its beginning and its end, and the words show as before it. Inside
// the typing's brackets the press's codes joined the typing's step (one Undo took the words
// typed too); beside the italic's brackets its beginning stayed in the typing's text, and one
// row of the line under the words stayed on the screen.
class UnderlineFaceUndo : public UnderlineFace, public ::testing::WithParamInterface<bool> {};

TEST_P(UnderlineFaceUndo, TakesTheWholeUnderlineBack)
{
    ASSERT_NE(Pane(), nullptr);
    InputTypeText("The quick brown fox jumps over the dog.");
    Idle();
    ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
    if (GetParam()) {
        StartedAppCtrlPress('B');
        StartedAppCtrlPress('I');
        Idle();
    }
    const std::vector<BYTE> textBefore = TestVisibleBytes(StartedAppRawText());
    const std::vector<COLORREF> before = Shown();
    POINT pt{};
    ASSERT_TRUE(UnderlineFacePoint(&pt)) << "the selection's bar shows the underline button";
    InputMouseClick(pt.x, pt.y);
    Idle();
    InputMouseMove(pt.x, pt.y + 300);   // the pointer leaves the bar
    Idle();
    ASSERT_NE(TestVisibleBytes(StartedAppRawText()), textBefore) << "the press underlines the words";
    StartedAppCtrlPress('Z');
    Idle();
    EXPECT_EQ(TestVisibleBytes(StartedAppRawText()), textBefore) << "Undo takes both underline codes back";
    ASSERT_NO_FATAL_FAILURE(SelectTwoWords());
    ExpectLike(Shown(), before, "Undo of the press");
}

INSTANTIATE_TEST_SUITE_P(Words, UnderlineFaceUndo, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& i) { return i.param ? "BoldItalic" : "Plain"; });

}  // namespace
