// bulletredraw_test.cpp: a bullet list put in from the property bar's bullet palette for a
// paragraph that has others after it, in the started program: the pane that the preview's own
// display update leaves, and the one the choice after it leaves, show what a whole repaint shows
// (the paragraph's text after its bullet, at the list's indent).
#include "e2e/startedpane.h"
#include "e2e/panepixels.h"

#include "bars/featprev/featprev.h"
#include "bars/propbar/outlinepal.h"
#include "bars/propbar/palchoice.h"
#include "cmdnumbers.h"
#include "engine/engstate.h"
#include "engine/textstore.h"
#include "platform/maker/qmid/barwnd/palette.h"
#include "platform/win/cursor.h"
#include "platform/win/input.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class BulletRedraw : public StartedPane, public ::testing::WithParamInterface<UINT> {
protected:
    void SetUp() override
    {
        StartedPane::SetUp();
        // The preview runs as the user's setting has it on.
        m_bWasSetting = g_eng.fStateOneFlag;
        g_eng.fStateOneFlag = 1;
    }
    void TearDown() override
    {
        if (m_hPalette != nullptr) {
            (void)BarEndFeaturePreview();
            DestroyWindow(m_hPalette);
            BarFreeOutlineSamples();
        }
        g_eng.fStateOneFlag = m_bWasSetting;
        StartedPane::TearDown();
    }
    LRESULT Event(UINT uCode, LONG lValue)
    {
        PALETTENOTIFY n;
        n.hdr = NMHDR{m_hPalette, kCmdPowerBulletMru, uCode};
        n.lValue = lValue;
        const LRESULT lr = BarPaletteEvent(&n);
        Idle();
        return lr;
    }
    // The pointer resting on the palette's entry i.
    void PointAt(int i)
    {
        RECT rc{};
        ASSERT_TRUE(QmidPaletteCellRect(m_hPalette, i, &rc));
        POINT pt{rc.left + 2, rc.top + 2};
        ClientToScreen(m_hPalette, &pt);
        SetCursorPos(pt.x, pt.y);
    }
    // Two paragraphs, the insertion point at the start or the end of the text.
    void TypeTwoParagraphs()
    {
        InputTypeText("Item one more");
        Idle();
        InputKeyPress(VK_RETURN);
        InputTypeText("Item two");
        Idle();
        InputKeyDown(VK_CONTROL);
        InputKeyPress(GetParam());
        InputKeyUp(VK_CONTROL);
        Idle();
    }
    // What the last update left on the pane against the pane once the text is laid out and drawn
    // afresh, as a change of view to draft and back to page does.
    std::string UnlikeARepaint()
    {
        UpdateWindow(Pane());
        const std::vector<COLORREF> shown = E2EPanePixels(Pane());
        for (const WORD wView : {WORD(kCmdViewDraft), WORD(kCmdViewPage)}) {
            SendMessageA(g_hWndMain, WM_COMMAND, wView, 0);
            Idle();
        }
        const E2EUNLIKE whole = E2EPaneUnlike(shown, E2EPaneRepainted(Pane(), false), PaneWidth());
        if (whole.c == 0)
            return "";
        return std::to_string(whole.c) + " pixels in rows " + std::to_string(whole.yFirst) + " to " +
               std::to_string(whole.yLast) + ", columns " + std::to_string(whole.xFirst) + " to " +
               std::to_string(whole.xLast);
    }
    HWND m_hPalette = nullptr;
    BYTE m_bWasSetting = 0;
};

// Before, the preview of a list drew the paragraph's text ending at the left margin, left of its
// bullet, and the choice after it did too; a repaint drew them right.
TEST_P(BulletRedraw, ThePreviewAndTheChoiceDrawTheListedParagraphAsARepaintDoes)
{
    ASSERT_NE(Pane(), nullptr);
    TypeTwoParagraphs();
    const DWORD cText = EngTextLength();
    m_hPalette = QmidPaletteCreate(nullptr, kCmdPowerBulletMru);
    ASSERT_NE(m_hPalette, nullptr);
    (void)Event(kPalEvOpening, 0);
    ASSERT_GT(SendMessageA(m_hPalette, kPalMsgCount, 0, 0), 1) << "the bullet lists are offered";
    ASSERT_NE(g_pFeaturePreview, nullptr);
    ASSERT_NE(g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing, 0u) << "the opening opened a preview";
    ASSERT_NO_FATAL_FAILURE(PointAt(1));
    (void)Event(kPalEvTimer, LONG(CFeaturePreview::kTimerId));
    ASSERT_GT(EngTextLength(), cText) << "resting on the entry put the list in";
    EXPECT_EQ(UnlikeARepaint(), "") << "the preview";
    (void)Event(kPalEvChoose, 1);
    ASSERT_GT(EngTextLength(), cText) << "the choice put the list in";
    EXPECT_EQ(UnlikeARepaint(), "") << "the choice";
}

// The face of the bullet button pressed after the list chosen from the palette was undone: each
// press draws the paragraph as a repaint does. Before, the press that put the list in again drew
// the paragraph's text ending at the left margin, left of its bullet.
TEST_P(BulletRedraw, TheFacePressedAfterAnUndoneChoiceDrawsTheParagraphAsARepaintDoes)
{
    ASSERT_NE(Pane(), nullptr);
    TypeTwoParagraphs();
    const DWORD cText = EngTextLength();
    m_hPalette = QmidPaletteCreate(nullptr, kCmdPowerBulletMru);
    ASSERT_NE(m_hPalette, nullptr);
    (void)Event(kPalEvOpening, 0);
    ASSERT_GT(SendMessageA(m_hPalette, kPalMsgCount, 0, 0), 1);
    (void)Event(kPalEvChoose, 1);
    ASSERT_GT(EngTextLength(), cText);
    SendMessageA(g_hWndMain, WM_COMMAND, kCmdUndo, 0);
    Idle();
    UpdateWindow(Pane());
    const std::vector<COLORREF> undone = E2EPanePixels(Pane());
    // Between them the two presses put the list in again (the first finds the undone list's
    // definition still in effect).
    for (const UINT uPress : {UINT(kPalEvFaceIn), UINT(kPalEvFaceOut)}) {
        (void)Event(uPress, 0);
        EXPECT_EQ(UnlikeARepaint(), "") << "press " << uPress;
    }
    EXPECT_GT(E2EPaneUnlike(undone, E2EPanePixels(Pane()), PaneWidth()).c, 0u) << "the presses put the list in";
}

INSTANTIATE_TEST_SUITE_P(, BulletRedraw, ::testing::Values(UINT(VK_HOME), UINT(VK_END)),
                         [](const ::testing::TestParamInfo<UINT>& i) {
                             return i.param == VK_HOME ? "AtTheTextsStart" : "AtTheTextsEnd";
                         });

}  // namespace
