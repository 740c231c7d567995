// boxrow_test.cpp: the row operations: add, remove, move, resize, drop outside, the saved list,
// pressing a box and the clock poll.
#include "frame/appbar/boxrow.h"

#include "frame/appbar/appbar.h"
#include "frame/appbar/barfixture.h"
#include "frame/appbar/statusarea.h"
#include "platform/win/clock.h"
#include "platform/win/win32.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using BoxRow = BarTest;

// The kinds come back in the area's own order, so one comparison against a list checks both which
// boxes are there and where they stand.
std::vector<int> BoxRowKinds(const STATUSAREA& area)
{
    std::vector<int> kinds;
    for (CStatusBox* p : area.boxes)
        kinds.push_back(p->Kind());
    return kinds;
}

// The zero offset gives a point in the bar's client coordinates; it needs ClientToScreen before it
// can go to SetCursorPos.
POINT BoxRowMiddle(CStatusBox* pBox)
{
    RECT rc{};
    pBox->GetRect(&rc, POINT{});
    return POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
}

TEST_F(BoxRow, AddingAKindAlreadyThereAnswersThatBoxAndChangesNothing)
{
    Row({{kStatusBoxPrinter, 1, 50}, {kStatusBoxTime, 1, 30}});
    // The time box sits at index 1, so the answer must be that same pointer and not a second box
    // of the kind.
    EXPECT_EQ(FrmAppBarAddBox(kStatusBoxTime), m_boxes[1]);
    EXPECT_EQ(BoxRowKinds(*m_pArea), (std::vector<int>{kStatusBoxPrinter, kStatusBoxTime}));
}

TEST_F(BoxRow, TheTagBoxIsNeitherAddedNorRemovedWithoutTheSgmlFeature)
{
    Row({{kStatusBoxCurrentTag, 1, 50}});
    // The removal is refused without any return value, so the unchanged row size is what shows it.
    FrmAppBarRemoveBox(kStatusBoxCurrentTag);
    EXPECT_EQ(m_pArea->boxes.size(), 1u);
    Row({{kStatusBoxPrinter, 1, 50}});
    EXPECT_EQ(FrmAppBarAddBox(kStatusBoxCurrentTag), nullptr);
    EXPECT_EQ(m_pArea->boxes.size(), 1u);
}

TEST_F(BoxRow, AMovedBoxLandsOnTheFarSideOfItsTarget)
{
    // iBox and iTarget are indexes into the starting row 7, 8, 9, and kinds is the row expected
    // after the move. Moving index 0 onto index 1 takes 7 past 8 and gives 8, 7, 9; moving index 2
    // onto index 0 puts 9 in front.
    struct ROW {
        const char* name;
        size_t iBox;
        size_t iTarget;
        std::vector<int> kinds;
    } rows[] = {
        {"target to the left: before it", 2, 0, {9, 7, 8}},
        {"target to the right: after it", 0, 1, {8, 7, 9}},
        {"target the last box: at the end", 0, 2, {8, 9, 7}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A move reorders the area's list, so the row is built afresh for each case.
        Row({{7, 0, 20}, {8, 0, 20}, {9, 0, 20}});
        FrmAppBarMoveBox(m_boxes[row.iBox], m_boxes[row.iTarget]);
        EXPECT_EQ(BoxRowKinds(*m_pArea), row.kinds);
        EXPECT_EQ(m_pArea->boxes[0]->m_x, m_pArea->x + m_pArea->cxBorder) << "laid out again";
        // The three boxes are pictures 20 wide with no gap between them, so the second starts
        // exactly 20 after the first, whichever kinds they now are.
        EXPECT_EQ(m_pArea->boxes[1]->m_x, m_pArea->boxes[0]->m_x + 20);
    }
}

TEST_F(BoxRow, AResizeNeverLeavesABoxNarrowerThanTwentyPixels)
{
    Row({{kStatusBoxPrinter, 1, 60}, {kStatusBoxTime, 1, 40}});
    BOOL fChanged = FALSE;
    RECT rc{};
    m_boxes[0]->GetRect(&rc, POINT{});
    // Edge 2 is the right edge. Dragging it to 3 pixels from the left edge would make the box 3
    // wide, so the minimum width takes over.
    EXPECT_EQ(FrmAppBarDragBox(POINT{rc.left + 3, 5}, &rc, m_boxes[0], 2, &fChanged), 1);
    EXPECT_TRUE(fChanged);
    EXPECT_EQ(m_boxes[0]->Width(), kStatusBoxMinWidth);
    // The width is kept as the box's fixed width too, not just as its present size.
    EXPECT_EQ(m_boxes[0]->GetFixedWidth(), kStatusBoxMinWidth);
    // The box has shrunk, so its rectangle is read again: the second drag goes 30 beyond the new
    // right edge and must widen the box by exactly 30.
    m_boxes[0]->GetRect(&rc, POINT{});
    EXPECT_EQ(FrmAppBarDragBox(POINT{rc.right + 30, 5}, &rc, m_boxes[0], 2, &fChanged), 1);
    EXPECT_EQ(m_boxes[0]->Width(), kStatusBoxMinWidth + 30);
    EXPECT_EQ(m_boxes[1]->m_x, m_boxes[0]->m_x + kStatusBoxMinWidth + 30 + 6) << "the row is laid out again";
}

TEST_F(BoxRow, ABoxDroppedOutsideTheAreaIsRemoved)
{
    Row({{kStatusBoxPrinter, 1, 60}, {kStatusBoxTime, 1, 40}});
    BOOL fChanged = FALSE;
    RECT rc{};
    m_boxes[1]->GetRect(&rc, POINT{});
    // Edge 0 means the box itself is dragged, not one of its edges. The answer is 0 although the
    // row changed, so fChanged is what reports the removal.
    EXPECT_EQ(FrmAppBarDragBox(POINT{10, 5}, &rc, m_boxes[1], 0, &fChanged), 0);
    EXPECT_TRUE(fChanged);
    EXPECT_EQ(BoxRowKinds(*m_pArea), std::vector<int>{kStatusBoxPrinter});
}

TEST_F(BoxRow, TheSavedListFollowsTheRowLeftToRight)
{
    Row({{kStatusBoxCapsLock, 0, -1}, {kStatusBoxPrinter, 1, 60}});
    m_boxes[0]->m_nMeasuredWidth = 20;
    // The list starts with an entry that is not in the row; a size of 2 afterwards shows that
    // saving replaces the old content instead of adding to it.
    std::vector<STATUSBOXSETTING> list{{1, 1, 1}};
    FrmAppBarSaveBoxes(list);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].nKind, kStatusBoxCapsLock);
    EXPECT_EQ(list[0].fText, 0);
    // The automatic width is saved as -1, not as the 20 pixels measured, so the box stays
    // automatic when the list is used again.
    EXPECT_EQ(list[0].cxFixed, -1);
    EXPECT_EQ(list[1].nKind, kStatusBoxPrinter);
    EXPECT_EQ(list[1].fText, 1);
    EXPECT_EQ(list[1].cxFixed, 60);
}

// A release away from the pressed box runs nothing and leaves it drawn unpressed; a release over
// it runs the action, then its refresh and format.
TEST_F(BoxRow, OnlyAReleaseOverThePressedBoxRunsItsAction)
{
    Row({{kStatusBoxPrinter, 1, 60}});
    BarTestBox* pBox = m_boxes[0];
    POINT ptIn = BoxRowMiddle(pBox);
    POINT ptScreen = ptIn;
    ClientToScreen(m_hBar, &ptScreen);
    // The press call takes no point, so the real pointer has to be over the box beforehand.
    SetCursorPos(ptScreen.x, ptScreen.y);
    FrmStatusAreaPressBox(pBox);
    // Bit 0x20 stays set as long as the box is held, and 0x40 joins it while the pointer is
    // elsewhere: 0x20 inside, 0x60 outside, 0 after the release.
    EXPECT_EQ(pBox->m_wFrameStyle & 0x60, 0x20) << "pressed, pointer inside";
    SetCursorPos(0, 0);
    EXPECT_TRUE(FrmAppBarMouseMove(POINT{0, 0}));
    EXPECT_EQ(pBox->m_wFrameStyle & 0x60, 0x60) << "pressed, pointer outside";
    FrmAppBarButtonUp(POINT{0, 0});
    EXPECT_EQ(pBox->m_cClick, 0);
    EXPECT_EQ(pBox->m_wFrameStyle & 0x60, 0);
    EXPECT_EQ(m_pArea->pPressedBox, nullptr);

    SetCursorPos(ptScreen.x, ptScreen.y);
    FrmStatusAreaPressBox(pBox);
    FrmAppBarButtonUp(ptIn);
    EXPECT_EQ(pBox->m_cClick, 1);
    EXPECT_EQ(pBox->m_cRefresh, 1);
    EXPECT_EQ(pBox->m_cFormat, 1);
    EXPECT_EQ(pBox->m_wFrameStyle & 0x60, 0);
}

TEST_F(BoxRow, ADisabledBoxIgnoresPresses)
{
    Row({{kStatusBoxPrinter, 1, 60}});
    m_boxes[0]->m_bEnabled = FALSE;
    FrmStatusAreaPressBox(m_boxes[0]);
    EXPECT_EQ(m_pArea->pPressedBox, nullptr);
    EXPECT_EQ(m_boxes[0]->m_wFrameStyle & 0x20, 0);
}

TEST_F(BoxRow, TheClockPollAsksOnlyTheDateAndTimeBoxes)
{
    Row({{kStatusBoxDate, 1, 60}, {kStatusBoxPrinter, 1, 60}, {kStatusBoxTime, 1, 40}});
    // Just the time box will report a change, so both clock boxes are refreshed but one alone gets
    // its text rebuilt.
    m_boxes[2]->m_nChange = 1;
    EXPECT_EQ(FrmAppBarPollClock(), 1);
    EXPECT_EQ(m_boxes[0]->m_cRefresh, 1);
    EXPECT_EQ(m_boxes[0]->m_cFormat, 0) << "no change, no text rebuild";
    EXPECT_EQ(m_boxes[1]->m_cRefresh, 0);
    EXPECT_EQ(m_boxes[2]->m_cFormat, 1);
}

// The poll runs only in idle rounds, which a timer's tick does not start: with a date or time box
// in the row it leaves a one-shot tick just after the next minute starts, which posts the bar an
// empty message (an idle round then follows, so a program left alone still shows the new minute).
TEST_F(BoxRow, TheClockPollLeavesATickAtTheNextMinuteThatWakesTheIdleRounds)
{
    struct ROW {
        const char* name;
        std::vector<int> kinds;
        bool bTick;
    } rows[] = {
        {"a time box", {kStatusBoxPrinter, kStatusBoxTime}, true},
        {"a date box", {kStatusBoxDate}, true},
        {"neither", {kStatusBoxPrinter}, false},
    };
    PlatClockDrive(1'000'000);
    // The remainder is taken off to reach a whole minute before adding 50. The next minute is then
    // 10 s away: 9,000 ms must bring no tick, and 1,500 ms more passes it.
    PlatWallClockSet(std::time_t(1'800'000'000 - 1'800'000'000 % 60 + 50));   // 50 s into a minute
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        std::vector<BARTESTBOX> boxes;
        for (int nKind : row.kinds)
            boxes.push_back({nKind, 1, 40});
        // m_boxes holds pointers to the area's boxes, so both lists are started over together.
        m_pArea->Destroy();
        m_boxes.clear();
        for (const BARTESTBOX& b : boxes) {
            m_pArea->boxes.push_back(new BarTestBox(b.nKind, b.nMode, b.cx));
            m_boxes.push_back(static_cast<BarTestBox*>(m_pArea->boxes.back()));
        }
        (void)FrmAppBarPollClock();
        MSG msg{};
        PlatClockAdvance(9'000);
        EXPECT_FALSE(PeekMessageA(&msg, m_hBar, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "not within the minute";
        PlatClockAdvance(1'500);
        // The tick is taken out of the queue here, so the last check of the round can see nothing
        // but a second one.
        ASSERT_EQ(PeekMessageA(&msg, m_hBar, WM_TIMER, WM_TIMER, PM_REMOVE) != FALSE, row.bTick);
        if (!row.bTick)
            continue;
        EXPECT_EQ(msg.wParam, kFrmAppBarClockTimer);
        // Dispatching hands the tick to the bar's window procedure, which is what posts the empty
        // message looked for next.
        DispatchMessageA(&msg);
        EXPECT_TRUE(PeekMessageA(&msg, m_hBar, WM_NULL, WM_NULL, PM_REMOVE)) << "the tick wakes the idle rounds";
        PlatClockAdvance(120'000);
        EXPECT_FALSE(PeekMessageA(&msg, m_hBar, WM_TIMER, WM_TIMER, PM_NOREMOVE)) << "one tick, until the next poll";
    }
    // The clock settings are not part of the fixture's row, so they are put back by hand for the
    // tests that follow.
    PlatWallClockSet(0);
    PlatClockRelease();
}

TEST_F(BoxRow, AltEdgesOfATextBoxAreFoundOnlyWhenAsked)
{
    Row({{kStatusBoxPrinter, 1, 60}, {kStatusBoxCapsLock, 0, 20}});
    RECT rc{};
    m_boxes[0]->GetRect(&rc, POINT{});
    const int y = (rc.top + rc.bottom) / 2;
    EXPECT_EQ(FrmAppBarEdgeAt(POINT{rc.left + 1, y}, FALSE), 0) << "without Alt";
    EXPECT_EQ(FrmAppBarEdgeAt(POINT{rc.left + 1, y}, TRUE), 1);
    // The right side of a RECT lies just outside it, so right - 2 is one pixel in from the last
    // column, as left + 1 is from the first.
    EXPECT_EQ(FrmAppBarEdgeAt(POINT{rc.right - 2, y}, TRUE), 2);
    EXPECT_EQ(FrmAppBarEdgeAt(POINT{(rc.left + rc.right) / 2, y}, TRUE), 0);
    const POINT ptPicture = BoxRowMiddle(m_boxes[1]);
    // The picture is 20 wide, so 9 left of its middle is left + 1, the very spot that answers 1 on
    // the text box.
    EXPECT_EQ(FrmAppBarEdgeAt(POINT{ptPicture.x - 9, ptPicture.y}, TRUE), 0) << "pictures are not resized";
}

}  // namespace
