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

#include "graphics/boxdrag.h"

namespace {

void ExpectRect(const RECT& r, const RECT& want)
{
    EXPECT_EQ(r.left, want.left);
    EXPECT_EQ(r.top, want.top);
    EXPECT_EQ(r.right, want.right);
    EXPECT_EQ(r.bottom, want.bottom);
}

// The outline of a drag from a box 1000 by 500: a side handle moves its edge alone, a corner
// keeps the proportions unless Shift is held (the side that grew more leads, the opposite
// corner stays), a move shifts all four edges, and no side gets shorter than the smallest size.
TEST(BoxDragOutline, HandlesMoveTheirEdgesAndCornersKeepTheProportions)
{
    const RECT start{0, 0, 1000, 500};
    const struct {
        const char* name;
        WORD wKind;
        LONG dx, dy;
        BOOL fFree;
        RECT want;
    } rows[] = {
        {"right side", 5, 200, 70, FALSE, {0, 0, 1200, 500}},
        {"left side", 4, -100, 0, FALSE, {-100, 0, 1000, 500}},
        {"top side", 7, 0, 50, FALSE, {0, 50, 1000, 500}},
        {"bottom side", 6, 30, 100, FALSE, {0, 0, 1000, 600}},
        {"bottom-right corner, width leads", 1, 200, 0, FALSE, {0, 0, 1200, 600}},
        {"top-left corner, height leads", 3, 0, -100, FALSE, {-200, -100, 1000, 500}},
        {"bottom-left corner with Shift", 0, -50, 80, TRUE, {-50, 0, 1000, 580}},
        {"top-right corner with Shift", 2, 40, 30, TRUE, {0, 30, 1040, 500}},
        {"a move from the body", 9, 120, -40, FALSE, {120, -40, 1120, 460}},
        {"a move from the border", 12, -10, 10, FALSE, {-10, 10, 990, 510}},
        {"right side past the left", 5, -5000, 0, FALSE, {0, 0, kGfxBoxMinSize, 500}},
        {"top side past the bottom", 7, 0, 5000, FALSE, {0, 500 - kGfxBoxMinSize, 1000, 500}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectRect(GfxBoxDragRect(row.wKind, start, row.dx, row.dy, row.fFree), row.want);
    }
}

// An outline kept inside the area 1000..9000 across, 1200..12000 down: a move past an edge is
// shifted back whole (one larger than the area keeps to its left and top), a handle's edges stop
// at the area's edges while the others stay, and an empty axis limits nothing.
TEST(BoxDragOutline, TheOutlineStaysInsideItsPagesArea)
{
    const RECT area{1000, 1200, 9000, 12000};
    const struct {
        const char* name;
        WORD wKind;
        RECT r;
        RECT area;
        RECT want;
    } rows[] = {
        {"a move inside", 9, {2000, 2000, 3000, 2500}, area, {2000, 2000, 3000, 2500}},
        {"a move past the right edge", 9, {8500, 2000, 9500, 2500}, area, {8000, 2000, 9000, 2500}},
        {"a move past the left and top", 12, {400, 900, 1400, 1400}, area, {1000, 1200, 2000, 1700}},
        {"a move past the bottom", 9, {2000, 11800, 3000, 12300}, area, {2000, 11500, 3000, 12000}},
        {"a move wider than the area", 9, {3000, 2000, 12000, 2500}, area, {1000, 2000, 10000, 2500}},
        {"a move taller than the area", 9, {2000, 0, 3000, 13000}, area, {2000, 1200, 3000, 14200}},
        {"the right handle past the right edge", 5, {2000, 2000, 9400, 2500}, area, {2000, 2000, 9000, 2500}},
        {"the top-left corner past both edges", 3, {700, 1000, 3000, 2500}, area, {1000, 1200, 3000, 2500}},
        {"the bottom handle past the bottom", 6, {2000, 2000, 3000, 12600}, area, {2000, 2000, 3000, 12000}},
        {"the left handle leaves the right edge alone", 4, {2000, 2000, 9400, 2500}, area, {2000, 2000, 9400, 2500}},
        {"an empty area limits nothing", 9, {-500, -300, 500, 200}, RECT{}, {-500, -300, 500, 200}},
        {"an empty vertical extent limits only across", 9, {-500, -300, 500, 200}, RECT{0, 0, 10200, 0},
         {0, -300, 1000, 200}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        ExpectRect(GfxKeepOutlineInArea(row.wKind, row.r, row.area), row.want);
    }
}

}  // namespace

// The rectangle round a multiple selection: the selected box and the others on its page; none
// for a single box, for a box of the group on another page, or with nothing selected.
TEST(SelectionGroupRect, BoundsTheBoxesOfOnePageOnly)
{
    const GFXBOXSELECT wasSelect = g_gfxBoxSelect;
    const GFXSELBOX wasSel = g_gfxSel;
    g_gfxSel.bState = 1;
    g_gfxBoxSelect.rcDoc = RECT{2000, 3000, 2999, 3499};
    g_gfxBoxSelect.wPageId = 4;
    g_gfxBoxSelect.cOthers = 0;
    RECT r{};
    EXPECT_FALSE(GfxSelectionGroupRect(&r)) << "a single box";
    g_gfxBoxSelect.cOthers = 2;
    g_gfxBoxSelect.aOthers[0] = GFXSELOTHER{};
    g_gfxBoxSelect.aOthers[0].rcDoc = RECT{1000, 3200, 1499, 3999};
    g_gfxBoxSelect.aOthers[0].page.wPageId = 4;
    g_gfxBoxSelect.aOthers[1] = GFXSELOTHER{};
    g_gfxBoxSelect.aOthers[1].rcDoc = RECT{2500, 2500, 3999, 2999};
    g_gfxBoxSelect.aOthers[1].page.wPageId = 4;
    ASSERT_TRUE(GfxSelectionGroupRect(&r));
    EXPECT_EQ(r.left, 1000);
    EXPECT_EQ(r.top, 2500);
    EXPECT_EQ(r.right, 3999);
    EXPECT_EQ(r.bottom, 3999);
    g_gfxBoxSelect.aOthers[1].page.wPageId = 5;
    EXPECT_FALSE(GfxSelectionGroupRect(&r)) << "one box on another page";
    g_gfxBoxSelect.aOthers[1].page.wPageId = 4;
    g_gfxSel.bState = 0;
    EXPECT_FALSE(GfxSelectionGroupRect(&r)) << "nothing selected";
    g_gfxBoxSelect = wasSelect;
    g_gfxSel = wasSel;
}
