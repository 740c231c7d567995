// boxselect_test.cpp: the selection handles of a selected box: which of the eight a frame
// shows and where each stands.
#include "graphics/boxselect.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(SelectionHandles, MiddleHandlesOnlyOnSidesLongerThanThirtyPixels)
{
    const struct {
        const char* name;
        RECT frame;
        int cHandles;
    } rows[] = {
        {"30 by 30: the corners", {100, 200, 130, 230}, 4},
        {"31 wide: the top and bottom middles too", {100, 200, 131, 230}, 6},
        {"31 high: the left and right middles too", {100, 200, 130, 231}, 6},
        {"31 by 31: all eight", {100, 200, 131, 231}, 8},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RECT rc[8];
        EXPECT_EQ(GfxSelectionHandleRects(row.frame, rc), row.cHandles);
        for (int i = 0; i < row.cHandles; ++i) {
            EXPECT_EQ(rc[i].right - rc[i].left, kGfxHandleSize);
            EXPECT_EQ(rc[i].bottom - rc[i].top, kGfxHandleSize);
            EXPECT_GE(rc[i].left, row.frame.left + 1) << "inside the frame";
            EXPECT_LE(rc[i].right, row.frame.right);
            EXPECT_GE(rc[i].top, row.frame.top + 1);
            EXPECT_LE(rc[i].bottom, row.frame.bottom);
        }
    }
}

TEST(SelectionHandles, CornersStartOnePixelInAndMiddlesAreCentred)
{
    const RECT frame{100, 200, 161, 301};
    RECT rc[8];
    ASSERT_EQ(GfxSelectionHandleRects(frame, rc), 8);
    // The drawing order: top-left, top-middle, top-right, right-middle, bottom-right,
    // bottom-middle, bottom-left, left-middle.
    const std::vector<POINT> want = {
        {101, 201},
        {(161 - 101 + 1) / 2 + 101 - 4, 201},
        {161 - 8, 201},
        {161 - 8, (301 - 201 + 1) / 2 + 201 - 4},
        {161 - 8, 301 - 8},
        {(161 - 101 + 1) / 2 + 101 - 4, 301 - 8},
        {101, 301 - 8},
        {101, (301 - 201 + 1) / 2 + 201 - 4},
    };
    for (size_t i = 0; i < want.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(rc[i].left, want[i].x);
        EXPECT_EQ(rc[i].top, want[i].y);
    }
}

}  // namespace
