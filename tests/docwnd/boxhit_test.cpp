// boxhit_test.cpp: the handles of a rectangle, the hit states of one and of several selected
// boxes, the cursors of the states and the edited box's rectangle.
#include "boxes/seams.h"
#include "docwnd/boxhit.h"
#include "docwnd/mouse.h"
#include "docwnd/hittest.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "graphics/seams.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

namespace {

// One pixel is 10 document units both ways; no box is selected.
class BoxHit : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_view.wUnitFactor = 10;
        g_dsp.pView = &m_view;
        m_view.scaleH.wDen = 10;
        g_vwMouse.buttonFlags = 0;
        g_gfxSel = GFXSELBOX{};
        g_vwHit = VWHITSTATE{};
    }
    void TearDown() override
    {
        g_dsp.pView = nullptr;
        g_gfxSel = GFXSELBOX{};
    }
    // A box at (left, top) of the given size; the frame is its position, size less one.
    static BOXRECORD Box(LONG left, LONG top, LONG cx, LONG cy)
    {
        BOXRECORD box{};
        box.lLeft = left;
        box.lTop = top;
        box.lRight = left + cx;
        box.lBottom = top + cy;
        return box;
    }
    VIEWSTATE m_view{};
};

TEST_F(BoxHit, HandlesOfALargeAndOfAShortRectangle)
{
    struct ROW {
        const char* name;
        RECT rc;        // left, top, right, bottom in document units
        POINT pt;
        int nHandle;
    };
    // 1000 x 1000 units is 100 x 100 pixels: middles at m = 0 + 101 / 2 - 4 = 46, so 47..53.
    constexpr RECT kBig{0, 0, 1000, 1000};
    // 400 x 200 units: 40 x 20 pixels, a short side: the whole left and right sides are middles.
    constexpr RECT kFlat{0, 0, 400, 200};
    const ROW rows[] = {
        {"outside", kBig, {1010, 500}, 8},
        {"top-left", kBig, {20, 20}, 3},
        {"bottom-left", kBig, {20, 990}, 0},
        {"top-right", kBig, {990, 20}, 2},
        {"bottom-right", kBig, {990, 990}, 1},
        {"left middle", kBig, {20, 500}, 4},
        {"left, off the middle", kBig, {20, 300}, 8},
        {"middle pixel 46 is not in", kBig, {20, 460}, 8},
        {"right middle", kBig, {990, 500}, 5},
        {"top middle", kBig, {500, 20}, 7},
        {"bottom middle", kBig, {500, 990}, 6},
        {"top, off the middle", kBig, {300, 20}, 8},
        {"inside", kBig, {500, 500}, 8},
        {"short side: all of it the left middle", kFlat, {20, 100}, 4},
        {"short side: all of it the right middle", kFlat, {390, 100}, 5},
        {"wide enough: top needs the middle", kFlat, {100, 20}, 8},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VwHandleAtPoint(row.pt.x, row.pt.y, row.rc.left, row.rc.top, row.rc.right, row.rc.bottom),
                  row.nHandle);
    }
    // A box at most 30 pixels wide is middle all along its top between the corner bands.
    EXPECT_EQ(VwHandleAtPoint(150, 20, 0, 0, 300, 1000), 7);
    // Signed 16-bit: a point past 32767 is negative and lies outside.
    EXPECT_EQ(VwHandleAtPoint(40000, 20, 0, 0, 1000, 1000), 8);
}

TEST_F(BoxHit, OneSelectedBox)
{
    BOXRECORD box = Box(1000, 1000, 2000, 1000);   // frame 1000..2999 x 1000..1999
    box.alBorder[0] = box.alBorder[1] = box.alBorder[2] = box.alBorder[3] = 150;
    box.lContentInset = 50;                        // zones of 100 units
    box.bCaptionSide = kBoxCaptionBottom;
    box.fCaptionOutside = 1;
    box.lCaptionSize = 300;                        // caption 2000..2299 below the box
    g_gfxSel.pSelected = &box;
    struct ROW {
        const char* name;
        POINT pt;
        WORD wState;
    };
    const ROW rows[] = {
        {"the point 0, 0", {0, 0}, 9},
        {"content", {2000, 1500}, 9},
        {"left zone", {1050, 1500}, 11},
        {"right zone", {2950, 1500}, 13},
        {"top zone", {2000, 1050}, 12},
        {"on the caption below the box", {2000, 2100}, 10},
        {"top-left handle, 100 units outside", {900, 900}, 3},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VwBoxHitState(row.pt.x, row.pt.y, box), row.wState);
    }
    // The handles reach 11 view units (110 document units) beyond the frame.
    EXPECT_EQ(VwBoxHitState(2000, 880, box), kVwBoxOutside);
    // With the caption inside the frame its strip answers 10.
    box.fCaptionOutside = 0;
    EXPECT_EQ(VwBoxHitState(2000, 1850, box), kVwBoxCaption);
    box.bCaptionSide = 0;
    EXPECT_EQ(VwBoxHitState(2000, 1950, box), kVwBoxBorderBottom);
    // A comment window up: no zones, the content answers.
    g_vwMouse.buttonFlags = 0x08;
    EXPECT_EQ(VwBoxHitState(1050, 1500, box), kVwBoxContent);
}

TEST_F(BoxHit, NarrowBoxShrinksItsZones)
{
    // 240 units wide (24 pixels), zones of 100 each: 100 + 100 + 80 - 240 = 40 too many, so each
    // loses 20 and the left zone ends at 80.
    BOXRECORD box = Box(0, 0, 240, 2000);
    box.alBorder[0] = box.alBorder[2] = 100;
    EXPECT_EQ(VwBoxHitState(79, 1000, box), kVwBoxBorderLeft);
    EXPECT_EQ(VwBoxHitState(81, 1000, box), kVwBoxContent);
}

TEST_F(BoxHit, AnotherBoxAndTwoSelectedBoxes)
{
    BOXRECORD a = Box(1000, 1000, 1000, 1000);
    BOXRECORD b = Box(4000, 1000, 1000, 1000);
    // Not the selected box: only its content counts.
    EXPECT_EQ(VwBoxHitState(900, 1500, a), kVwBoxOutside);
    EXPECT_EQ(VwBoxHitState(1500, 1500, a), kVwBoxContent);
    g_gfxSel.cSelected = 2;
    g_gfxSel.apSelected[0] = &a;
    g_gfxSel.apSelected[1] = &b;
    struct ROW {
        const char* name;
        POINT pt;
        WORD wState;
    };
    const ROW rows[] = {
        {"between them", {3000, 1500}, 8},
        {"left of both", {500, 1500}, 11},
        {"right of both", {5500, 1500}, 13},
        {"above", {3000, 500}, 12},
        {"inside the second", {4500, 1500}, 9},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VwBoxHitState(row.pt.x, row.pt.y, a), row.wState);
    }
    // A group that shows its frame (its boxes stand on one page) answers the grown common
    // rectangle's handles though none of its boxes is edited; a box's own body still moves it.
    g_gfxSel.fGroupFrame = TRUE;
    const ROW framed[] = {
        {"the frame's bottom-right handle", {5100, 2100}, 1},
        {"its top-left handle", {900, 900}, 3},
        {"its top middle, between the boxes", {3000, 900}, 7},
        {"beside the grown frame", {500, 1500}, kVwBoxOutside},
        {"inside the first", {1500, 1500}, kVwBoxContent},
    };
    for (const ROW& row : framed) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VwBoxHitState(row.pt.x, row.pt.y, a), row.wState);
    }
    g_gfxSel.fGroupFrame = FALSE;
    // With the edited box among them the grown common rectangle's handles answer.
    g_gfxSel.pEdited = &b;
    EXPECT_EQ(VwBoxHitState(5100, 2100, a), 1);
    EXPECT_EQ(VwBoxHitState(500, 1500, a), kVwBoxOutside);
    // While box text is edited a content hit on another box answers 12.
    g_gfxSel.fBoxTextEdited = TRUE;
    EXPECT_EQ(VwBoxHitState(1500, 1500, a), kVwBoxBorderTop);
}

TEST(BoxCursor, StatesAndOrientations)
{
    struct ROW {
        const char* name;
        WORD wState;
        BYTE bContent;
        WORD wCursor;
    };
    const ROW rows[] = {
        {"0 plain", 0, 0, 32643},        {"0 turned 0x4000", 0x4000, 0, 32642},
        {"0 turned 0x0800", 0x0800, 0, 32643}, {"1 plain", 1, 0, 32642},
        {"3 turned 0x4000", 0x4003, 0, 32643}, {"4 plain", 4, 0, 32644},
        {"5 turned 0x0800", 0x0805, 0, 32645}, {"5 turned 0x1000", 0x1005, 0, 32644},
        {"6 plain", 6, 0, 32645},        {"7 turned 0x4000", 0x4007, 0, 32644},
        {"content", 9, 0, 32646},        {"text content", 9, kBoxContentText, 32512},
        {"caption", 10, 0, 32512},       {"a border zone", 13, 0, 32646},
        {"a node handle", 0x0402, 0, 32515}, {"outside", 8, 0, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VwBoxStateCursor(row.wState, row.bContent), row.wCursor);
    }
}

TEST(BoxEditRect, NoneValuesAndAnchorOffset)
{
    BOXRECORD box{};
    box.lRight = 300;
    box.lBottom = 200;
    VwEditRectOf(100, 50, &box);
    EXPECT_EQ(g_vwEditRect.right, 400);
    EXPECT_EQ(g_vwEditRect.bottom, 250);
    VwEditRectOf(100, 50, nullptr);
    EXPECT_EQ(g_vwEditRect.left, 0x7FFFFFF);
    EXPECT_EQ(g_vwEditRect.bottom, 0x8000000);
    EXPECT_EQ(g_vwEditRect.pxTop, 32766);
    EXPECT_EQ(WORD(g_vwEditRect.pxRight), 32769);
    EXPECT_EQ(VwDragAnchorOffset(1, 300), 0);
    EXPECT_EQ(VwDragAnchorOffset(2, 300), 150);
    EXPECT_EQ(VwDragAnchorOffset(3, 300), 300);
}

}  // namespace

namespace {

TEST_F(BoxHit, ShapeEditorHandles)
{
    BOXRECORD box = Box(1000, 1000, 2000, 1000);
    g_gfxSel.pSelected = &box;
    g_gfxSel.shape.pBox = &box;
    g_gfxSel.shape.rcShape = RECT{1000, 1000, 3000, 2000};
    struct ROW {
        const char* name;
        GFXSHAPEHIT hit;
        BYTE bOrientation;
        BOOL fMirrorX;
        BYTE bEditorFlags;
        POINT pt;
        WORD wState;
    };
    const ROW rows[] = {
        {"a node handle", {kGfxShapeNode, 3}, 0, FALSE, 0, {1500, 1500}, 0x0403},
        {"another handle kind", {kGfxShapeOther, 1}, 0, FALSE, 0, {1500, 1500}, 0x8001},
        {"rotation handle in rotation mode", {kGfxShapeRotation, 0}, 0, FALSE, kGfxEditRotation, {1500, 1500}, 0x2000},
        {"rotation handle otherwise: inside", {kGfxShapeRotation, 0}, 0, FALSE, 0, {1500, 1500}, 9},
        {"sizing handle", {kGfxShapeSizing, 1}, 0, FALSE, 0, {1500, 1500}, 1},
        {"mirrored one way: 1 is 2", {kGfxShapeSizing, 1}, 0, TRUE, 0, {1500, 1500}, 2},
        {"turned, kind 3", {kGfxShapeSizing, 4}, 3, FALSE, 0, {1500, 1500}, 0x4004},
        {"on the shape's edge: outside", {kGfxShapeNone, 0}, 0, FALSE, 0, {1000, 1500}, 8},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_gfxSel.shape.hit = row.hit;
        g_gfxSel.shape.bOrientation = row.bOrientation;
        g_gfxSel.shape.fMirrorX = row.fMirrorX;
        g_gfxSel.bEditorFlags = row.bEditorFlags;
        EXPECT_EQ(VwBoxHitState(row.pt.x, row.pt.y, box), row.wState);
    }
}

}  // namespace

namespace {

TEST(BoxGeometry, DocumentToWindow)
{
    VIEWSTATE view{};
    view.wViewMode = kVwViewDraft;
    view.scaleH.wDen = 8;    // 8 units a pixel across
    view.scaleV.wDen = 10;   // 10 down
    view.lLeftPos = 400;     // scrolled: the left origin is -400
    view.lTopPos = 1000;
    LONG x = 0, y = 0;
    VwDocToWindow(&view, 2000, 3005, &x, &y);
    EXPECT_EQ(x, 200);       // (2000 - 400) / 8
    EXPECT_EQ(y, 200);       // (3005 - 1000) / 10, truncated
}

}  // namespace

namespace {

// A screen's view leaves the unit factor at 1 and gives a pixel's size by its scales: the
// selected box's handles are found 11 of those pixels outside it, below it as beside it.
TEST_F(BoxHit, AScreenViewsHandlesStandElevenOfItsPixelsOutsideTheBox)
{
    m_view.wUnitFactor = 1;
    m_view.scaleH.wDen = 12;
    m_view.scaleV.wDen = 12;
    EXPECT_EQ(VwPixelH(), 12);
    EXPECT_EQ(VwPixelV(), 12);
    BOXRECORD box{};
    box.lLeft = 1200;
    box.lTop = 1200;
    box.lRight = 4800;
    box.lBottom = 1500;
    g_gfxSel.pSelected = &box;
    // 6 pixels below the bottom-right corner: the bottom-right handle; 6 below the bottom's
    // middle: the bottom middle; 13 below: outside.
    EXPECT_EQ(VwBoxHitState(4800 + 6 * 12, 1500 + 6 * 12, box), 1);
    EXPECT_EQ(VwBoxHitState(3000, 1500 + 6 * 12, box), 6);
    EXPECT_EQ(VwBoxHitState(3000, 1500 + 13 * 12, box), kVwBoxOutside);
    g_gfxSel.pSelected = nullptr;
}

}  // namespace
