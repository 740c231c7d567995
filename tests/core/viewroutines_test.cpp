// viewroutines_test.cpp: scrolling a rectangle into view and the case-conversion commands.
#include "core/viewroutines.h"

#include "docwnd/viewstate.h"
#include "engine/seamlog.h"

#include <gtest/gtest.h>

namespace {

struct SCROLLROW {
    const char* name;
    LONG x, y, cx, cy;
    int nMode;
    LONG dx, dy;
};

TEST(VwScrollRectIntoView, DistancesByModeAndPlace)
{
    // The view shows (1000, 2000) to (1000 + 4000, 2000 + 3000).
    VIEWSTATE view{};
    view.lLeftPos = 1000;
    view.lTopPos = 2000;
    view.lVisibleWidth = 4000;
    view.lVisibleHeight = 3000;
    const SCROLLROW rows[] = {
        {"top", 1500, 2500, 100, 100, 1, 0, 500},
        {"bottom", 1500, 4900, 100, 200, 2, 0, 4900 + 200 - 3000 - 2000},
        {"centre", 1500, 2500, 100, 100, 3, 0, 2500 + 50 - 1500 - 2000},
        {"unknown mode", 1500, 9000, 100, 100, 7, 0, 0},
        {"auto: inside stays", 1500, 2500, 100, 100, 0, 0, 0},
        {"auto: below goes to the bottom", 1500, 6000, 100, 100, 0, 0, 6000 + 100 - 3000 - 2000},
        {"auto: shorter above goes to the top", 1500, 1500, 100, 100, 0, 0, -500},
        {"auto: taller above is centred", 1500, 1000, 100, 4000, 0, 0, 1000 + 2000 - 1500 - 2000},
        {"right of the view", 6000, 2500, 500, 100, 0, 6000 + 500 - 4000 - 1000, 0},
        {"left of the view", 200, 2500, 100, 100, 0, -800, 0},
        {"a move up to the document's top", 1500, 10, 100, 100, 1, 0, -1990},
        {"a move up stops at the document's top", 1500, 10, 100, 100, 2, 0, -2000},
    };
    for (const SCROLLROW& row : rows) {
        SCOPED_TRACE(row.name);
        LONG dx = -1, dy = -1;
        VwScrollDelta(view, row.x, row.y, row.cx, row.cy, row.nMode, &dx, &dy);
        EXPECT_EQ(dx, row.dx);
        EXPECT_EQ(dy, row.dy);
    }
}

TEST(VwScrollRectIntoView, ScrollsOnlyWhenSomethingMoves)
{
    VIEWSTATE view{};
    view.lVisibleWidth = 4000;
    view.lVisibleHeight = 3000;
    EngSeamCallsClear();
    VwScrollRectIntoView(&view, 10, 10, 10, 10, kVwScrollAuto);
    EXPECT_TRUE(EngSeamCalls().empty());
    VwScrollRectIntoView(&view, 5000, 10, 10, 10, kVwScrollAuto);
    ASSERT_EQ(EngSeamCalls().size(), 1u);
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "VwSmoothScroll");
    EXPECT_EQ(EngSeamCalls()[0].lValue, 5010 - 4000);
    VwScrollRectIntoView(nullptr, 5000, 10, 10, 10, kVwScrollAuto);
    EXPECT_EQ(EngSeamCalls().size(), 1u);
}

}  // namespace
