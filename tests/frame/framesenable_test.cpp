// framesenable_test.cpp: the pass that leaves only the application bar's settings dialog and the
// bar alive, over real document frames: every frame is disabled and enabled again, each frame's
// button on the bar follows its frame, and the focus comes back to the active document window.
#include "frame/docframefixture.h"

#include "bars/appbarcmds.h"
#include "bars/docbuttons.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "frame/appbar/appbar.h"
#include "frame/mainservices.h"
#include "platform/afx/view.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

namespace {

class FramesEnablePass : public DocFrameFixture {
protected:
    void TearDown() override
    {
        if (GetCapture() != nullptr)
            ReleaseCapture();
        BarEnableFrames(TRUE);
        DocFrameFixture::TearDown();
    }
    // The middle of button i, in the bar's coordinates.
    static POINT Middle(int i)
    {
        RECT rc{};
        BarDocButtonRect(i, &rc);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    // A press and release on button i: TRUE when the press took it.
    static BOOL Click(int i)
    {
        APPBARPANE* pPane = g_frmAppBar.pPane;
        const BOOL fPressed = BarPaneMouseDown(pPane, Middle(i));
        (void)BarPaneMouseUp(pPane, Middle(i));
        Drain();
        return fPressed;
    }
};

TEST_F(FramesEnablePass, DisabledFramesTakeTheirButtonsAlongAndTheFocusComesBackToTheActiveDocument)
{
    const HWND hFirst = OpenFrame();
    ASSERT_NE(hFirst, nullptr);
    const HWND hSecond = OpenFrame();
    ASSERT_NE(hSecond, nullptr);
    Activate(hSecond);
    Drain();
    ASSERT_NE(g_frmAppBar.pPane, nullptr);
    BARDOCBUTTONS* pList = BarDocButtons();
    ASSERT_NE(pList, nullptr);
    const int iFirst = BarFindItemIndex(pList, hFirst);
    const int iSecond = BarFindItemIndex(pList, hSecond);
    ASSERT_GE(iFirst, 0);
    ASSERT_GE(iSecond, 0);

    ASSERT_NE(g_dsp.pView, nullptr);
    const WORD wHidden = g_dsp.pView->wCaretHide;
    BarEnableFrames(FALSE);
    EXPECT_EQ(g_dsp.pView->wCaretHide, wHidden + 1) << "the caret is hidden while the frames are disabled";
    for (const HWND h : {hFirst, hSecond}) {
        SCOPED_TRACE(h == hFirst ? "first frame" : "second frame");
        EXPECT_FALSE(IsWindowEnabled(h));
        EXPECT_FALSE(pList->items[size_t(BarFindItemIndex(pList, h))]->fEnabled);
    }
    EXPECT_FALSE(Click(iFirst)) << "a disabled frame is not brought forward from its button";
    EXPECT_EQ(FrmCurDocWndInfo()->frameWnd, hSecond);

    SetFocus(nullptr);
    BarEnableFrames(TRUE);
    EXPECT_EQ(g_dsp.pView->wCaretHide, wHidden) << "and shown again";
    for (const HWND h : {hFirst, hSecond}) {
        SCOPED_TRACE(h == hFirst ? "first frame" : "second frame");
        EXPECT_TRUE(IsWindowEnabled(h));
        EXPECT_TRUE(pList->items[size_t(BarFindItemIndex(pList, h))]->fEnabled);
    }
    const CView* pView = FrmActiveView();
    ASSERT_NE(pView, nullptr);
    // The view hands the focus on to its document window inside it.
    const HWND hFocus = GetFocus();
    EXPECT_TRUE(hFocus == pView->m_hWnd || IsChild(pView->m_hWnd, hFocus))
        << "the focus goes back to the active document window";
    EXPECT_TRUE(Click(iFirst)) << "enabled again, the button takes the press";
}

}  // namespace
