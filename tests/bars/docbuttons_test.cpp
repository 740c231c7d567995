// docbuttons_test.cpp: the application bar's document buttons: hit-testing against the visible
// width, pressing, the current button as buttons go, the enabled flags, and the drop target's
// half-second wait over a button and its refused drop.
#include "frame/appbar/barfixture.h"

#include "bars/docbuttons.h"
#include "buildpaths.h"
#include "core/senders.h"
#include "core/wndhelpers.h"
#include "docwnd/dragdrop.h"
#include "platform/afx/oledrop.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/msgbox.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

namespace {

// Exercises the application bar's document buttons, with the mouse through the pane functions and
// with drags through the pane's drop target. SetUp creates three titled windows and adds a button
// for each, so button i belongs to m_frames[i] until a test removes one. Middle gives a point in
// bar coordinates, as the mouse functions take it; Screen converts it for the drop target, and
// Over sends one DragOver and returns the effect it answered. TearDown takes the buttons away
// before it destroys their windows, and both before the base class cleans up.
class DocButtons : public BarTest {
protected:
    void SetUp() override
    {
        BarTest::SetUp();
        // Message box records outlive a test, so they are cleared here and again in TearDown; the
        // drop test expects exactly one.
        PlatMsgBoxReset();
        m_pPane = g_frmAppBar.pPane;
        ASSERT_NE(m_pPane, nullptr);
        ASSERT_NE(m_pPane->pDropTarget, nullptr);
        for (int i = 0; i < 3; ++i) {
            const char szTitle[] = {'D', 'o', 'c', static_cast<char>('A' + i), '\0'};
            m_frames.push_back(CreateWindowExA(0, "STATIC", szTitle, WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 100,
                                               80, nullptr, nullptr, nullptr, nullptr));
            ASSERT_TRUE(BarDocButtonAdd(m_frames.back()));
        }
        m_pList = BarDocButtons();
        ASSERT_NE(m_pList, nullptr);
        ASSERT_EQ(m_pList->items.size(), 3u);
    }
    void TearDown() override
    {
        // An ASSERT that fails between a press and its release would leave the bar holding the
        // capture for the next test.
        if (GetCapture() != nullptr)
            ReleaseCapture();
        for (HWND h : m_frames) {
            // Also runs for a frame whose button a test has already removed, as the removal test
            // does with m_frames[0].
            BarDocButtonRemoveWindow(h);
            DestroyWindow(h);
        }
        PlatMsgBoxReset();
        BarTest::TearDown();
    }
    // The middle of button i, in bar coordinates.
    static POINT Middle(int i)
    {
        RECT rc{};
        BarDocButtonRect(i, &rc);
        return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
    }
    POINTL Screen(POINT pt) const
    {
        ClientToScreen(m_hBar, &pt);
        return POINTL{pt.x, pt.y};
    }
    DWORD Over(POINT pt)
    {
        // Both effects go in as allowed, and the target overwrites the variable with its answer.
        DWORD dwEffect = DROPEFFECT_COPY | DROPEFFECT_MOVE;
        EXPECT_EQ(m_pPane->pDropTarget->DragOver(0, Screen(pt), &dwEffect), S_OK);
        return dwEffect;
    }
    APPBARPANE* m_pPane = nullptr;
    BARDOCBUTTONS* m_pList = nullptr;
    std::vector<HWND> m_frames;
};

TEST_F(DocButtons, EachFrameHasItsTitledButtonAndOnlyWhollyVisibleOnesAreHit)
{
    EXPECT_STREQ(m_pList->items[1]->szText, "DocB");
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(BarDocButtonHitTest(Middle(i)), i);
    EXPECT_EQ(BarDocButtonHitTest(POINT{0, 0}), -1);
    EXPECT_EQ(BarFindItemIndex(m_pList, m_frames[2]), 2);
    EXPECT_EQ(BarFindItemIndex(m_pList, m_hBar), -1);

    // The pane narrows so that the last button's right edge is one pixel beyond it.
    RECT rc{};
    BarDocButtonRect(2, &rc);
    // The pane's right edge is left + cxTotal, which this makes rc.right - 1. With a left of 10
    // and a button ending at 310, cxTotal becomes 299 and the pane ends at 309. The button's
    // middle is still visible, so only the whole-button rule can refuse it.
    g_barAppGeometry.cxTotal = rc.right - g_barAppGeometry.left - 1;
    EXPECT_EQ(BarDocButtonHitTest(Middle(2)), -1);
    EXPECT_FALSE(BarPaneMouseDown(m_pPane, Middle(2))) << "a button partly hidden does not react";
    EXPECT_EQ(BarDocButtonHitTest(Middle(1)), 1);
}

// A press is refused on the current document's button and on a disabled one, and a refused press
// must not take the capture. An accepted press holds both iPressed and the capture until the
// release, wherever the pointer goes meanwhile.
TEST_F(DocButtons, OnlyAnotherEnabledDocumentsButtonIsPressed)
{
    BarStripSelectWindow(m_pList, m_frames[1]);
    ASSERT_EQ(m_pList->iCurrent, 1);
    EXPECT_FALSE(BarPaneMouseDown(m_pPane, Middle(1))) << "the current document's button";
    EXPECT_TRUE(BarPaneIsCurrentButton(m_pPane, Middle(1)));
    BarDocButtonsSetEnabledByWindow(m_frames[0], FALSE);
    EXPECT_FALSE(BarPaneMouseDown(m_pPane, Middle(0))) << "a disabled button";
    EXPECT_EQ(GetCapture(), nullptr);
    BarDocButtonsSetAllEnabled(TRUE);

    ASSERT_TRUE(BarPaneMouseDown(m_pPane, Middle(2)));
    EXPECT_EQ(m_pList->iPressed, 2);
    EXPECT_EQ(GetCapture(), m_hBar);
    // Leaving the held button changes only its look; iPressed stays 2, which is why coming back
    // shows it pressed again.
    BarPaneMouseMove(m_pPane, Middle(0));
    EXPECT_FALSE(m_pList->fPressedLook) << "off the held button it is drawn raised";
    BarPaneMouseMove(m_pPane, Middle(2));
    EXPECT_TRUE(m_pList->fPressedLook);
    // The result tells that a press was ended, not that a document was activated, so it is TRUE
    // here and FALSE for the second release, which finds iPressed at -1.
    EXPECT_TRUE(BarPaneMouseUp(m_pPane, Middle(0))) << "released elsewhere: nothing activated";
    EXPECT_EQ(m_pList->iPressed, -1);
    EXPECT_EQ(GetCapture(), nullptr);
    EXPECT_FALSE(BarPaneMouseUp(m_pPane, Middle(0))) << "no press to end";

    // A minimised document comes back when its button is released over it.
    ShowWindow(m_frames[2], SW_MINIMIZE);
    // Minimising makes the activation visible to the test: the window can stop being iconic only
    // if the release restored it.
    ASSERT_TRUE(IsIconic(m_frames[2]));
    ASSERT_TRUE(BarPaneMouseDown(m_pPane, Middle(2)));
    EXPECT_TRUE(BarPaneMouseUp(m_pPane, Middle(2)));
    EXPECT_FALSE(IsIconic(m_frames[2]));
}

// A disabled document's button shows its name in the grey text colour, an enabled one in black.
TEST_F(DocButtons, ADisabledButtonShowsItsNameGreyed)
{
    // Drawn once whole; after that each change of the flag repaints the strip itself.
    InvalidateRect(m_hBar, nullptr, TRUE);
    // The third pass checks the way back: if enabling did not repaint the strip, the greyed name
    // would remain and no dark pixel would be found.
    for (const BOOL fEnabled : {TRUE, FALSE, TRUE}) {
        SCOPED_TRACE(fEnabled ? "enabled" : "disabled");
        BarDocButtonsSetEnabledByWindow(m_frames[0], fEnabled);
        UpdateWindow(m_hBar);
        cairo_surface_t* pSurface = WndGetSurface(m_hParent);
        ASSERT_NE(pSurface, nullptr);
        RECT rcButton{};
        BarDocButtonRect(0, &rcButton);
        RECT rcBar{};
        GetWindowRect(m_hBar, &rcBar);
        RECT rcParent{};
        GetWindowRect(m_hParent, &rcParent);
        // The button's inside (its frame left out), in the parent's image.
        OffsetRect(&rcButton, rcBar.left - rcParent.left, rcBar.top - rcParent.top);
        // Three pixels go from each side, since dark frame lines would otherwise count as text.
        InflateRect(&rcButton, -3, -3);
        // The text is smoothed: its darkest pixels tell its colour.
        const COLORREF crGrey = GetSysColor(COLOR_GRAYTEXT);
        const auto dark = [](COLORREF cr) { return GetRValue(cr) < 0x40 && GetGValue(cr) < 0x40 && GetBValue(cr) < 0x40; };
        const auto grey = [crGrey](COLORREF cr) {
            // Each channel may differ by at most 0x1F, so a grey of 0x80 accepts 0x61 to 0x9F and
            // leaves room for smoothing.
            return std::abs(int(GetRValue(cr)) - int(GetRValue(crGrey))) < 0x20 &&
                   std::abs(int(GetGValue(cr)) - int(GetGValue(crGrey))) < 0x20 &&
                   std::abs(int(GetBValue(cr)) - int(GetBValue(crGrey))) < 0x20;
        };
        // One check serves both states: an enabled name needs at least one dark pixel, a disabled
        // one must have none.
        EXPECT_EQ(PixCountIf(pSurface, rcButton, dark) > 0, fEnabled != FALSE);
        if (!fEnabled) {
            EXPECT_GT(PixCountIf(pSurface, rcButton, grey), 0);
        }
    }
}

TEST_F(DocButtons, TheHoverLightsTheButtonUnderThePointerButNotDuringADocumentsOwnDrag)
{
    BarPaneMouseMove(m_pPane, Middle(1));
    EXPECT_EQ(m_pList->iHot, 1);
    BarPaneMouseMove(m_pPane, POINT{0, 0});
    EXPECT_EQ(m_pList->iHot, -1) << "over no button";
    g_vwDrag.hSource = m_frames[0];
    BarPaneMouseMove(m_pPane, Middle(2));
    EXPECT_EQ(m_pList->iHot, -1) << "a drag out of a document window lights nothing";
    VwDragReset();
    // The same point as during the drag, so the cleared drag source is the only difference between
    // the two results.
    BarPaneMouseMove(m_pPane, Middle(2));
    EXPECT_EQ(m_pList->iHot, 2);
}

TEST_F(DocButtons, RemovingButtonsKeepsTheSameButtonCurrent)
{
    struct ROW {
        const char* name;
        int iCurrent;
        int iRemoved;
        int iAfter;
    } rows[] = {
        {"the current one goes", 1, 1, -1},
        {"one before it goes", 2, 0, 1},
        {"one after it goes", 0, 2, 0},
        {"none was current", -1, 0, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The strip holds only the addresses of these locals, so pCurrent can still be compared
        // after an entry has left the vector.
        BARDOCITEM a{m_frames[0], "A"};
        BARDOCITEM b{m_frames[1], "B"};
        BARDOCITEM c{m_frames[2], "C"};
        BARDOCBUTTONS strip{};
        // Zero initialisation would name button 0 as pressed and hot; -1 stands for none.
        strip.iPressed = -1;
        strip.iHot = -1;
        strip.items = {&a, &b, &c};
        strip.iCurrent = r.iCurrent;
        // The item is remembered by pointer because its index may move: with 2 current and 0
        // removed, C goes from index 2 to 1 and must still be the current one.
        BARDOCITEM* pCurrent = r.iCurrent >= 0 ? strip.items[size_t(r.iCurrent)] : nullptr;
        BarDocButtonsRemoveEntry(&strip, r.iRemoved);
        EXPECT_EQ(strip.items.size(), 2u);
        EXPECT_EQ(strip.iCurrent, r.iAfter);
        if (r.iAfter >= 0) {
            EXPECT_EQ(strip.items[size_t(r.iAfter)], pCurrent);
        }
    }

    // A frame that goes takes its button with it.
    BarStripSelectWindow(m_pList, m_frames[2]);
    BarDocButtonRemoveWindow(m_frames[0]);
    ASSERT_EQ(m_pList->items.size(), 2u);
    EXPECT_EQ(m_pList->iCurrent, 1);
    EXPECT_EQ(m_pList->items[1]->hDocWnd, m_frames[2]);
}

TEST_F(DocButtons, ADragWaitingOverAnotherButtonStartsTheWaitAndItsTimerBringsTheDocumentForward)
{
    CQMTBDropTarget& target = *m_pPane->pDropTarget;
    // Makes the first document current, so buttons 1 and 2 can start a wait and button 0 cannot.
    BarStripSelectWindow(m_pList, m_frames[0]);
    DWORD dwEffect = 0;
    ASSERT_EQ(target.DragEnter(nullptr, 0, Screen(Middle(1)), &dwEffect), S_OK);
    EXPECT_EQ(dwEffect, DROPEFFECT_MOVE);
    EXPECT_TRUE(BarPaneDropHoverActive(m_pPane));
    EXPECT_EQ(BarPaneDropHoverWindow(m_pPane), m_frames[1]);
    const UINT_PTR uFirst = target.m_uHoverTimer;
    EXPECT_EQ(Over(Middle(1)), DROPEFFECT_MOVE);
    EXPECT_EQ(target.m_uHoverTimer, uFirst) << "the wait goes on over the same button";

    EXPECT_EQ(Over(Middle(2)), DROPEFFECT_MOVE) << "a third button restarts the wait";
    EXPECT_EQ(BarPaneDropHoverWindow(m_pPane), m_frames[2]);
    // The effect is still a move, but the wait ends, as this document is already in front.
    EXPECT_EQ(Over(Middle(0)), DROPEFFECT_MOVE) << "the current document's button";
    EXPECT_FALSE(BarPaneDropHoverActive(m_pPane));
    EXPECT_EQ(Over(POINT{0, 0}), DROPEFFECT_NONE);

    // Timer 8 fires once: the document comes forward and the timer stops.
    ShowWindow(m_frames[2], SW_MINIMIZE);
    EXPECT_EQ(Over(Middle(2)), DROPEFFECT_MOVE);
    // The timer handler is called directly, so the test does not sit through the half second. The
    // wrong id comes first, while the window is still minimised, to show that it has no effect.
    BarPaneDropTimer(m_pPane, m_hBar, kBarDropHoverTimer + 1);
    EXPECT_TRUE(IsIconic(m_frames[2])) << "another timer is not the wait's";
    BarPaneDropTimer(m_pPane, m_hBar, kBarDropHoverTimer);
    EXPECT_FALSE(IsIconic(m_frames[2]));
    EXPECT_FALSE(BarPaneDropHoverActive(m_pPane));
    EXPECT_EQ(target.m_iHover, -1);

    EXPECT_EQ(Over(Middle(1)), DROPEFFECT_MOVE);
    EXPECT_EQ(target.DragLeave(), S_OK);
    EXPECT_FALSE(BarPaneDropHoverActive(m_pPane));
}

TEST_F(DocButtons, ADropTakesNothingAndSaysSo)
{
    ASSERT_TRUE(WresUseFile(QM_BINARY_DIR "/quillmark.qrs"));
    CQMTBDropTarget& target = *m_pPane->pDropTarget;
    // Starts a wait, so that the check after the drop can show it was ended.
    EXPECT_EQ(Over(Middle(1)), DROPEFFECT_MOVE);
    DWORD dwEffect = DROPEFFECT_MOVE;
    EXPECT_EQ(target.Drop(nullptr, 0, Screen(Middle(1)), &dwEffect), S_OK);
    // The source reads this effect after the drop; a move reported here could make it delete data
    // that nobody took.
    EXPECT_EQ(dwEffect, DROPEFFECT_NONE);
    EXPECT_FALSE(BarPaneDropHoverActive(m_pPane));
    ASSERT_EQ(PlatMsgBoxCount(), 1u);
    const MSGBOXRECORD box = PlatMsgBoxRecords(1).front();
    EXPECT_EQ(box.uType, 0x40u);
    EXPECT_EQ(box.strText, WresLoadText(kWresModuleLanguage, 2423));
    EXPECT_EQ(box.strCaption, WresLoadText(kWresModuleLanguage, 5477));
    // If the strings failed to load, the two comparisons above could pass with empty text on both
    // sides.
    EXPECT_FALSE(box.strText.empty());
    WresReset();
    EXPECT_TRUE(BarInDragDropList(m_hBar)) << "the bar's window is a drop target of the bars";
    EXPECT_FALSE(BarInDragDropList(m_frames[0]));
}

}  // namespace
