// statusarea_test.cpp: the status-box area: layout and gaps, marking and refreshing, the shared
// device context, the separators on the bar's pixels and the hover timer.
#include "frame/appbar/statusarea.h"

#include "bars/bartable.h"
#include "bars/buttonlist.h"
#include "bars/notifyseams.h"
#include "core/appstate.h"
#include "core/cleanstate.h"
#include "core/idleseams.h"
#include "frame/appbar/appbar.h"
#include "frame/appbar/barfixture.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wndsurface.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using StatusArea = BarTest;

// Each row: the boxes and where they land (the area starts at x 100, its border is 4 wide, the
// gap is 0 between pictures and 6 otherwise, none after the last box).
TEST_F(StatusArea, BoxesAreLaidOutLeftToRightWithTheGapOfTheirModes)
{
    struct ROW {
        const char* name;
        std::initializer_list<BARTESTBOX> boxes;
        std::vector<int> xs;
        int cxTotal;
    };
    const ROW rows[] = {
        {"one box only", {{7, 0, 20}}, {104}, 20 + 2 * 4},
        {"two pictures touch", {{7, 0, 20}, {8, 0, 20}}, {104, 124}, 48},
        {"two texts keep the text gap", {{10, 1, 50}, {12, 1, 30}}, {104, 160}, 4 + 50 + 6 + 30 + 4},
        {"a picture then a text keep the mixed gap", {{7, 0, 20}, {10, 1, 50}}, {104, 130}, 4 + 20 + 6 + 50 + 4},
        {"a text then a picture", {{10, 1, 50}, {7, 0, 20}, {8, 0, 20}}, {104, 160, 180}, 4 + 50 + 6 + 40 + 4},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        Row(row.boxes);
        ASSERT_EQ(m_boxes.size(), row.xs.size());
        for (size_t i = 0; i < m_boxes.size(); ++i)
            EXPECT_EQ(m_boxes[i]->m_x, row.xs[i]) << "box " << i;
        EXPECT_EQ(m_pArea->cxTotal, row.cxTotal);
        EXPECT_EQ(m_pArea->GapAfter(m_boxes.size() - 1), 0) << "no gap after the last box";
    }
}

TEST_F(StatusArea, TheUsersWidthIsAnsweredEvenWhenNarrowerThanTheBoxes)
{
    Row({{10, 1, 50}, {12, 1, 30}});
    EXPECT_EQ(m_pArea->Width(), 94);
    m_pArea->cxFixed = 40;
    EXPECT_EQ(m_pArea->Width(), 40);
    RECT rc{};
    m_pArea->GetRect(&rc);
    EXPECT_EQ(rc.right - rc.left, 40);
}

TEST_F(StatusArea, TheGapsComeFromTheDialogBaseUnit)
{
    STATUSAREA area;
    area.Init(m_hBar, FrmStatusFont(), 0, 20);
    const int cxUnit = std::max(4, static_cast<int>(LOWORD(GetDialogBaseUnits())));
    EXPECT_EQ(area.cxTextGap, cxUnit * 3 / 4);
    EXPECT_EQ(area.cxMixedGap, cxUnit * 3 / 4);
    EXPECT_EQ(area.cxIconGap, 0);
    EXPECT_EQ(area.cxBorder, cxUnit / 2);
    EXPECT_GE(area.cyLine, 17);
    EXPECT_EQ(area.cy, area.cyLine + 2 * area.cyBorder);
}

// Marking one kind flags its boxes even while the bar is hidden and asks the idle job for a
// refresh; a kind with no box changes nothing; "all" on a hidden bar marks nothing.
TEST_F(StatusArea, MarkingAKindFlagsItsBoxesAndAsksForARefresh)
{
    Row({{10, 1, 50}, {12, 1, 30}});
    for (BarTestBox* p : m_boxes)
        p->m_bNeedsFormat = FALSE;
    ShowWindow(m_hBar, SW_HIDE);

    EXPECT_EQ(DspRefreshStatusBox(kStatusBoxFont), 0);
    EXPECT_FALSE(g_appIdleRequests.fAppBarBoxes);
    EXPECT_TRUE(g_fAppStateClean);

    EXPECT_EQ(DspRefreshStatusBox(kStatusBoxKinds), 0);
    EXPECT_FALSE(m_boxes[0]->m_bNeedsFormat);
    EXPECT_FALSE(m_boxes[1]->m_bNeedsFormat);

    EXPECT_EQ(DspRefreshStatusBox(kStatusBoxPosition), 1);
    EXPECT_FALSE(m_boxes[0]->m_bNeedsFormat);
    EXPECT_TRUE(m_boxes[1]->m_bNeedsFormat);
    EXPECT_TRUE(g_appIdleRequests.fAppBarBoxes);
    EXPECT_FALSE(g_fAppStateClean);
    EXPECT_EQ(m_boxes[1]->m_cRefresh, 0) << "marking paints nothing at once";
}

TEST_F(StatusArea, RefreshingAllDoesNothingWhileAnotherPartyPaintsTheBar)
{
    Row({{10, 1, 50}});
    m_boxes[0]->m_nChange = 1;
    const BARPAINTPROC pfnOld = BarSetNotifyCallback(BarDrawBackupMessage, FALSE);
    EXPECT_EQ(m_pArea->RefreshAll(FALSE), 0);
    EXPECT_EQ(m_boxes[0]->m_cRefresh, 0);
    BarSetNotifyCallback(pfnOld, FALSE);
}

TEST_F(StatusArea, NestedAcquisitionsShareOneContextReleasedByTheLast)
{
    const HDC hdc1 = m_pArea->AcquireDC();
    ASSERT_NE(hdc1, nullptr);
    MoveToEx(hdc1, 7, 3, nullptr);
    const HDC hdc2 = m_pArea->AcquireDC();
    EXPECT_EQ(hdc2, hdc1);
    EXPECT_EQ(m_pArea->cAcquired, 2);
    m_pArea->ReleaseDC(hdc2);
    EXPECT_EQ(m_pArea->hdc, hdc1) << "still held by the outer acquisition";
    m_pArea->ReleaseDC(hdc1);
    EXPECT_EQ(m_pArea->hdc, nullptr);
    EXPECT_EQ(m_pArea->cAcquired, 0);
    EXPECT_EQ(m_pArea->xPen, 7);
    EXPECT_EQ(m_pArea->yPen, 3);
    const HDC hdc3 = m_pArea->AcquireDC();
    POINT pt{};
    MoveToEx(hdc3, 0, 0, &pt);
    EXPECT_EQ(pt.x, 7) << "the next acquisition moves the pen back";
    EXPECT_EQ(pt.y, 3);
    m_pArea->ReleaseDC(hdc3);
}

TEST_F(StatusArea, TheLockBoxesAloneAreRefreshedAfterAKey)
{
    Row({{kStatusBoxCapsLock, 0, 20}, {kStatusBoxPrinter, 1, 50}, {kStatusBoxScrollLock, 0, 20}});
    m_boxes[2]->m_nChange = 1;
    EXPECT_EQ(FrmRefreshLockKeys(), 1);
    EXPECT_EQ(m_boxes[0]->m_cRefresh, 1);
    EXPECT_EQ(m_boxes[0]->m_cFormat, 1);
    EXPECT_EQ(m_boxes[1]->m_cRefresh, 0);
    EXPECT_EQ(m_boxes[2]->m_cFormat, 1);
}

TEST_F(StatusArea, AHiddenBarKeepsEnabledChangesForItsNextRefresh)
{
    Row({{10, 1, 50}, {12, 1, 30}});
    m_boxes[1]->m_fEnableNext = FALSE;
    ShowWindow(m_hBar, SW_HIDE);
    m_pArea->UpdateEnabled();
    EXPECT_FALSE(m_boxes[1]->m_bEnabled);
    EXPECT_TRUE(g_appIdleRequests.fAppBarBoxes);
    EXPECT_FALSE(g_fAppStateClean);
}

// The bars' refresh pass after a command asks the boxes first whether they are enabled; while
// the program starts it does nothing.
TEST_F(StatusArea, TheBarsRefreshPassTakesTheBoxesEnabledChanges)
{
    struct {
        const char* name;
        BOOL fStarting;
        bool fEnabledAfter;
    } const rows[] = {
        {"after start-up", FALSE, false},
        {"during start-up", TRUE, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        Row({{10, 1, 50}, {12, 1, 30}});
        ASSERT_TRUE(m_boxes[1]->m_bEnabled);
        m_boxes[1]->m_fEnableNext = FALSE;
        g_fAppStartupUnfinished = r.fStarting;
        BarRefreshAll();
        g_fAppStartupUnfinished = TRUE;
        EXPECT_EQ(m_boxes[1]->m_bEnabled != 0, r.fEnabledAfter);
    }
}

// On the bar's own pixels: a shadow and a highlight column in the middle of the gap between two
// text boxes, nothing between two pictures.
TEST_F(StatusArea, ASeparatorStandsBetweenTwoTextBoxesOnly)
{
    Row({{10, 1, 50}, {12, 1, 30}, {7, 0, 20}, {8, 0, 20}});
    InvalidateRect(m_hBar, nullptr, TRUE);
    UpdateWindow(m_hBar);
    cairo_surface_t* pSurface = WndGetSurface(m_hParent);
    ASSERT_NE(pSurface, nullptr);
    RECT rcBar{};
    GetWindowRect(m_hBar, &rcBar);
    POINT ptOrg{0, 0};
    ClientToScreen(m_hBar, &ptOrg);
    RECT rcParent{};
    GetWindowRect(m_hParent, &rcParent);
    const int dx = ptOrg.x - rcParent.left;
    const int dy = ptOrg.y - rcParent.top;
    const int y = dy + m_pArea->y + m_pArea->cy / 2;
    const int xSep = dx + 104 + 50 + 6 / 2;
    EXPECT_EQ(PixAt(pSurface, xSep - 1, y), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_EQ(PixAt(pSurface, xSep, y), GetSysColor(COLOR_BTNHIGHLIGHT));
    const int xPictures = dx + m_boxes[3]->m_x;   // where the two pictures meet
    EXPECT_NE(PixAt(pSurface, xPictures - 1, dy + m_pArea->y + 1), GetSysColor(COLOR_BTNSHADOW));
    EXPECT_NE(PixAt(pSurface, xPictures, dy + m_pArea->y + 1), GetSysColor(COLOR_BTNHIGHLIGHT));
}

// The area's hover timer is its own: the document buttons' timer 8 is not taken by it.
TEST_F(StatusArea, TheHoverTimerIsTheAreasOwnAndLeavesTheButtonsTimer)
{
    Row({{10, 1, 50}});
    EXPECT_EQ(FrmStatusAreaTimer(kBarHoverTimer, FALSE), FALSE) << "the buttons' tick is not the area's";
    RECT rc{};
    m_boxes[0]->GetRect(&rc, POINT{});
    POINT pt{rc.left + 5, rc.top + 5};
    ClientToScreen(m_hBar, &pt);
    SetCursorPos(pt.x, pt.y);
    m_pArea->UpdateHover(m_boxes[0]);
    EXPECT_TRUE(m_pArea->fHoverShown);
    EXPECT_EQ(m_pArea->uHoverTimer, kStatusAreaHoverTimer);
    EXPECT_NE(kStatusAreaHoverTimer, kBarHoverTimer);
    EXPECT_EQ(FrmStatusAreaTimer(kStatusAreaHoverTimer, FALSE), TRUE);
    EXPECT_TRUE(m_pArea->fHoverShown) << "the pointer is still over the box";
    SetCursorPos(0, 0);
    EXPECT_EQ(FrmStatusAreaTimer(kStatusAreaHoverTimer, FALSE), TRUE);
    EXPECT_FALSE(m_pArea->fHoverShown) << "the tick removes the frame once the pointer left";
    EXPECT_EQ(m_pArea->uHoverTimer, 0u);
}

}  // namespace
