// Tests of the display's screen slots through a screen table: fill colours with shading, pen and
// origin moves at every page angle, the text-state reset, the page transform and its key, lines
// composed off screen, the clip stack, and the zoom and view-mode slots.
#include "display/screen/screenctx.h"

#include "display/screen/screenops.h"
#include "display/viewopseams.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/wndstate.h"
#include "support/seamcalls.h"
#include "frame/panelayout.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/sysinfo.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

namespace {

// Runs the screen routines through a VIEWOPS table and checks what they share: the view's drawing
// state in m_view.draw, the context g_dspScreen and the pixels of memory DCs. SetUp fills the
// table, binds the view and a DC to the context and makes one unit one pixel, so a test changes
// just the scale, angle or flags it is about. Several routines come in pairs, such as push and pop
// or the begin and end of a line, and the second has to put back what the first changed. The tests
// follow such pairs through and then look for anything left over.
constexpr uint32_t kOpsWhite = 0xFFFFFF;

class ScreenOpsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        DspResetScreenSettings();
        DspScreenReset();
        PlatSysInfoReset();
        EngSeamCallsClear();
        // The table is a copy of the template, so the screen routines put into it stay within this
        // fixture. The template has to come first, or it would overwrite them.
        m_ops = VwViewOpsTemplate();
        DspFillScreenOps(&m_ops);
        m_view.ops = &m_ops;
        m_view.scaleH = {1, 1, 1};
        m_view.scaleV = {1, 1, 1};
        m_view.wZoom = 100;
        m_view.lVisibleWidth = 64;
        m_view.lVisibleHeight = 48;
        m_view.pDevice = &m_device;
        m_dc.Fill(kOpsWhite);
        // Bound last, when the view has its table, scale and device.
        DspScreenBind(&m_view, m_dc.hdc);
    }
    void TearDown() override
    {
        DspScreenReset();
        DspResetScreenSettings();
        // One test points this at a view on its own stack, which is gone by now.
        g_vw.pDrawView = nullptr;
    }
    POINT CurrentPos() const
    {
        POINT pt{};
        GetCurrentPositionEx(m_dc.hdc, &pt);
        return pt;
    }
    // The top byte of a 32-bit pixel is no part of the colour, so it is masked off.
    uint32_t Px(int x, int y) const { return m_dc.bits[y * m_dc.cx + x] & 0xFFFFFF; }

    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    CGIWINDISPLAY m_device;
    DibDc m_dc{64, 48};
};

TEST_F(ScreenOpsTest, TheContextFollowsTheDrawingViewAndItsDC)
{
    // A pass begins: the drawing view and the DC the window took; slot 39 binds the context.
    DspScreenReset();
    VIEWSTATE other{};
    other.ops = &m_ops;
    DibDc second(8, 8);
    g_vw.pDrawView = &other;
    g_vwWnd.hdcCurrent = second.hdc;
    // The binding made by SetUp was dropped above, so the view and DC found afterwards have to
    // come from g_vw and g_vwWnd.
    m_ops.MarkPartialDraw();
    EXPECT_EQ(g_dspScreen.curView, &other);
    EXPECT_EQ(g_dspScreen.curDC, second.hdc);
    EXPECT_EQ(other.draw.drawFlags & kVwDrawIntoWindow, kVwDrawIntoWindow);
    // The next pass of the same view into another DC moves the context with it...
    g_vwWnd.hdcCurrent = m_dc.hdc;
    // The arguments do not matter. The call is made to let the context pick up the window's new
    // DC.
    m_ops.SetAttributes(0, 0);
    EXPECT_EQ(g_dspScreen.curDC, m_dc.hdc);
    // ...but not while a line is composed off screen.
    other.draw.drawFlags |= kVwDrawLineOffscreen;
    g_vwWnd.hdcCurrent = second.hdc;
    m_ops.SetAttributes(0, 0);
    EXPECT_EQ(g_dspScreen.curDC, m_dc.hdc);
    m_ops.ClearPartialDraw();
    EXPECT_EQ(other.draw.drawFlags & kVwDrawIntoWindow, 0);
    // second ends with this test, so the global has to let go of its DC.
    g_vwWnd.hdcCurrent = nullptr;
}

TEST_F(ScreenOpsTest, FillColoursAreLightenedByTheirShade)
{
    const struct {
        const char* name;
        UINT shade;
        // The values work out as (part * shade + 255 * (100 - shade)) / 100 with the fraction
        // dropped. At shade 50 red 0 gives 127, green 128 gives 191 and blue 255 stays: 0x7F, 0xBF
        // and 0xFF under the shade 0x32.
        DWORD expected;   // red lowest, the shade in the top byte
    } rows[] = {
        {"shade 50", 50, 0x32FFBF7F},
        {"shade 100 keeps the colour", 100, 0x64FF8000},
        {"shade 0 gives white", 0, 0x00FFFFFF},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_ops.SetHighlightColor(0, 128, 255, r.shade);
        EXPECT_EQ(m_view.draw.fillColor1, r.expected);
        m_ops.SetUnderlineColor(0, 128, 255, r.shade);
        EXPECT_EQ(m_view.draw.fillColor2, r.expected);
    }
}

TEST_F(ScreenOpsTest, TheTextColourIsLightenedAndSetOnTheDC)
{
    m_ops.SetTextColor(0, 128, 255, 50);
    EXPECT_EQ(m_view.draw.textRgb, 0x32FFBF7Fu);
    // The shade stays in the view's value; the DC is given the bare colour without the top byte.
    EXPECT_EQ(GetTextColor(m_dc.hdc), RGB(127, 191, 255));
    // Black under system colours is the window-text colour.
    g_dspScreenSettings.fSystemColors = TRUE;
    PlatSetSysColor(COLOR_WINDOWTEXT, RGB(3, 3, 3));
    m_ops.SetTextColor(0, 0, 0, 100);
    EXPECT_EQ(GetTextColor(m_dc.hdc), RGB(3, 3, 3));
}

TEST_F(ScreenOpsTest, ThePageOriginSnapsAndCentresANarrowPage)
{
    m_view.scaleH = {1, 4, 1};
    m_view.scaleV = {1, 4, 1};
    // At four units a pixel, 9/4 = 2.25 becomes 2 pixels or 8 units, and 14/4 = 3.5 becomes 4
    // pixels or 16 units.
    m_ops.SetPageOrigin(9, 14);
    EXPECT_EQ(m_view.draw.pageLeft, 8) << "whole pixels";
    EXPECT_EQ(m_view.draw.pageTop, 16);
    m_view.wViewMode = kVwViewPage;
    // A page of 40 in a window of 64 leaves 24. Half of that, 12, is three whole pixels, so
    // snapping does not alter it.
    m_view.lDocWidth = 40;
    m_view.lVisibleWidth = 64;
    m_ops.SetPageOrigin(0, 0);
    EXPECT_EQ(m_view.draw.pageLeft, 12) << "half the spare 24";
    EXPECT_EQ(g_dspScreen.originX, 12) << "the origin follows";
}

TEST_F(ScreenOpsTest, PenMovesTurnWithThePageAndComeBackThroughSlot72)
{
    const struct {
        const char* name;
        LONG angle;
        // The page's x axis turns with the page: at 90 degrees it runs down, so 10 along it is
        // added to y; at 180 it runs left and at 270 up.
        LONG mx, my;    // slot 14 (10, 0) moves the origin by this
        LONG px, py;    // slot 22 with 7 sets this coordinate of the pen (origin 100, 50)
        // Tells which pen coordinate to compare: x while the page's x axis lies level, y while it
        // stands upright.
        bool fPenX;
    } rows[] = {
        {"0 degrees", 0, 10, 0, 107, 0, true},
        {"90 degrees", kDspAngle90, 0, 10, 0, 57, false},
        {"180 degrees", kDspAngle180, -10, 0, 93, 0, true},
        {"270 degrees", kDspAngle270, 0, -10, 0, 43, false},
        {"360 degrees acts as 0", kDspAngle360, 10, 0, 107, 0, true},
        {"45 degrees acts as 0", 0x2D0000, 10, 0, 107, 0, true},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.draw.pageAngle = r.angle;
        m_view.draw.pageX = m_view.draw.pageY = 0;
        m_ops.MoveOrigin(10, 0);
        EXPECT_EQ(m_view.draw.pageX, r.mx);
        EXPECT_EQ(m_view.draw.pageY, r.my);
        // Set by hand, so that the expected pen does not depend on what MoveOrigin did: 100 + 7 =
        // 107 at 0 degrees, 50 - 7 = 43 at 270.
        g_dspScreen.originX = 100;
        g_dspScreen.originY = 50;
        m_view.draw.penX = m_view.draw.penY = 0;
        m_ops.PenToX(7);
        EXPECT_EQ(r.fPenX ? m_view.draw.penX : m_view.draw.penY, r.fPenX ? r.px : r.py);
        // The DC's own current position has to follow the pen, because text drawn with TA_UPDATECP
        // starts there and ignores the point passed to it.
        EXPECT_EQ(CurrentPos().x, FrmScaleX(&m_view, m_view.draw.penX));
        EXPECT_EQ(CurrentPos().y, FrmScaleY(&m_view, m_view.draw.penY));
        // Slot 19 then slot 72 gives the point back.
        m_ops.SetPenPosition(13, -4);
        LONG x = 0;
        LONG y = 0;
        // The answer is in the page's own directions, so the turn made when the pen was set is
        // undone and all angles expect the same numbers.
        m_ops.GetPenOffset(&x, &y);
        EXPECT_EQ(x, 13);
        EXPECT_EQ(y, -4);
        m_ops.MovePen(3, 2);
        m_ops.GetPenOffset(&x, &y);
        EXPECT_EQ(x, 16);
        EXPECT_EQ(y, -2);
    }
}

TEST_F(ScreenOpsTest, PrepareDCStartsTheTextStateOver)
{
    m_view.wViewMode = kVwViewPage;
    m_view.draw.penX = 5;
    m_view.draw.pageX = 9;
    m_view.draw.textRgb = 0x123456;
    m_view.draw.fillColor1 = m_view.draw.fillColor2 = 7;
    m_view.draw.textFlags = m_view.draw.lineFlags = 3;
    m_view.draw.hiliteKind = 1;
    m_view.draw.pendingLine = {1, 2, 3, 4, 0};
    // Several bits are set beforehand, so the check below shows that kVwDrawIntoWindow alone
    // remains.
    m_view.draw.drawFlags = 0x0F;
    m_view.spacingCarry = 99;
    m_ops.PrepareDC();
    EXPECT_EQ(m_view.draw.penX, 0);
    EXPECT_EQ(m_view.draw.pageX, 0);
    EXPECT_EQ(m_view.draw.textRgb, 0u) << "black outside view mode 0";
    EXPECT_EQ(m_view.draw.fillColor1 | m_view.draw.fillColor2, 0u);
    EXPECT_EQ(m_view.draw.textFlags | m_view.draw.lineFlags, 0);
    EXPECT_EQ(m_view.draw.hiliteKind, kVwNoHilite);
    EXPECT_EQ(m_view.draw.pendingLine.cx | m_view.draw.pendingLine.cy, 0);
    EXPECT_EQ(m_view.draw.pendingLine.x, 1) << "only the size is cleared";
    EXPECT_EQ(m_view.draw.drawFlags, kVwDrawIntoWindow);
    EXPECT_EQ(m_view.spacingCarry, 0);
    EXPECT_EQ(GetTextAlign(m_dc.hdc), static_cast<UINT>(TA_BASELINE | TA_UPDATECP));
    EXPECT_EQ(GetBkMode(m_dc.hdc), TRANSPARENT);

    // View mode 0 takes the configured text colour.
    m_view.wViewMode = kVwViewWeb;
    g_dspScreenSettings.abTextMode0[0] = 0x10;
    g_dspScreenSettings.abTextMode0[2] = 0x30;
    m_ops.PrepareDC();
    // Red is the lowest byte, so 0x10 for red and 0x30 for blue give 0x300010, with green at 0.
    EXPECT_EQ(m_view.draw.textRgb, 0x300010u);
    EXPECT_EQ(GetTextColor(m_dc.hdc), RGB(0x10, 0, 0x30));
}

TEST_F(ScreenOpsTest, PushAndPopDrawStateSaveTheDCsAndRegisterTheFontUse)
{
    DibDc line(8, 8);
    g_dspScreen.lineDC = line.hdc;
    // m_view starts zero-filled, so the stack has to learn its record size before the first push.
    DAMinit(&m_view.drawStack, sizeof(VWDRAWSTATE), sizeof(VWDRAWSTATE));
    m_view.fontUse = 7;
    m_view.draw.penX = 11;
    // The two DCs get different colours, so a state restored into the wrong one shows.
    SetTextColor(m_dc.hdc, RGB(1, 2, 3));
    SetTextColor(line.hdc, RGB(4, 5, 6));
    m_ops.PushDrawState();
    EXPECT_EQ(m_view.fontUses.cRecords, 1u);
    EXPECT_EQ(m_view.drawStack.cRecords, 1u) << "the template's drawing-state block too";
    SetTextColor(m_dc.hdc, RGB(9, 9, 9));
    SetTextColor(line.hdc, RGB(9, 9, 9));
    m_view.draw.penX = 99;
    // Filled here so that the null after the pop has to come from the pop. The DC's text colour
    // has just changed back, so the context can no longer count on the colour it set last.
    g_dspScreen.textDC = m_dc.hdc;
    m_ops.PopDrawState();
    EXPECT_EQ(GetTextColor(m_dc.hdc), RGB(1, 2, 3));
    EXPECT_EQ(GetTextColor(line.hdc), RGB(4, 5, 6));
    EXPECT_EQ(m_view.draw.penX, 11);
    EXPECT_EQ(g_dspScreen.textDC, nullptr) << "the next text colour is set again";
    DAMreset(&m_view.fontUses);
    DAMreset(&m_view.drawStack);
}

TEST_F(ScreenOpsTest, TheTransformIsPushedOnceWhileItsKeyHolds)
{
    m_view.scaleH = {1, 4, 1};
    m_view.scaleV = {1, 2, 1};
    m_view.draw.pageX = 40;
    m_view.draw.pageLeft = 8;
    m_view.lLeftPos = 4;
    m_view.draw.pageY = 10;
    // The caret 12 high at x 5 (1 in the window scrolled by 4) is shown and lies in the
    // rectangle: it is hidden first.
    m_view.lCaretX = 5;
    m_view.dwCaretPlacement = 12;
    g_dspScreen.screenFlags = kDspScrCaretShown;
    m_ops.PushTransform(0, 0, 10, 10, 0, 0, 0, 0);
    EXPECT_EQ(g_dspScreen.screenFlags, kDspScrTransformKept);
    EXPECT_EQ(m_device.TransformDepth(), 1u);
    EXPECT_EQ(m_device.DC(), m_dc.hdc) << "the device draws into the drawing DC";
    // The page point (4, 6) at a quarter and a half of a pixel per unit, moved by the origin.
    const POINT pt = m_device.Apply(4, 6);
    // Across, 40 + 8 - 4 + 4 = 48 units at a quarter make 12 pixels; down, 10 + 6 = 16 units at a
    // half make 8.
    EXPECT_EQ(pt.x, (40 + 8 - 4 + 4) / 4);
    EXPECT_EQ(pt.y, (10 + 6) / 2);
    // With the key in use this pop leaves the transform on the device for the next push, which is
    // why the depth below is still 1.
    m_ops.PopTransform();
    m_ops.PushTransform(0, 0, 10, 10, 0, 0, 0, 0);
    EXPECT_EQ(m_device.TransformDepth(), 1u) << "an unchanged key pushes nothing";
    m_ops.PopTransform();
    // The page position belongs to the key, so this change makes the kept transform stale. It has
    // to go before the new one is pushed, or the depth would grow to 2.
    m_view.draw.pageX = 80;
    m_ops.PushTransform(0, 0, 10, 10, 0, 0, 0, 0);
    EXPECT_EQ(m_device.TransformDepth(), 1u) << "a changed key pops the old one first";
    EXPECT_EQ(m_device.Apply(0, 0).x, (80 + 8 - 4) / 4);
    m_ops.PopTransform();

    // Without transform caching every slot 1 pops, and the background is the paper's.
    m_view.bFlags |= kVwFlagNoTransformKey;
    // The transform kept by the keyed pushes may still be on the device, so the depth is compared
    // with this count and not with 0.
    const size_t cBefore = m_device.TransformDepth();
    m_ops.PushTransform(0, 0, 10, 10, 0, 0, 0, 0);
    EXPECT_EQ(m_device.TransformDepth(), cBefore + 1);
    // Set to the opposite, so that the TRANSPARENT found below has to come from PopTransform.
    SetBkMode(m_dc.hdc, OPAQUE);
    m_ops.PopTransform();
    EXPECT_EQ(m_device.TransformDepth(), cBefore);
    EXPECT_EQ(GetBkMode(m_dc.hdc), TRANSPARENT);
    EXPECT_EQ(g_dspScreen.textDC, nullptr);
}

TEST_F(ScreenOpsTest, LinesComposedOffScreenReachTheWindowInOneStep)
{
    DibDc line(64, 20);
    line.Fill(kOpsWhite);
    g_dspScreen.lineDC = line.hdc;
    // The height limits which lines are composed off screen: 12 fits within 20, 24 does not and is
    // drawn straight into the window.
    g_dspScreen.lineDCHeight = 20;
    m_view.draw.drawFlags = kVwDrawIntoWindow;
    m_dc.Fill(0x0000FF);   // the window before: blue
    const struct {
        const char* name;
        LONG height;
        LONG angle;
        BYTE drawFlags;
        bool fOffscreen;
    } rows[] = {
        {"a line that fits", 12, 0, kVwDrawIntoWindow, true},
        {"a line too tall", 24, 0, kVwDrawIntoWindow, false},
        {"a turned page", 12, kDspAngle90, kVwDrawIntoWindow, false},
        {"drawing flag 0x01 clear", 12, 0, 0, false},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.draw.pageAngle = r.angle;
        m_view.draw.drawFlags = r.drawFlags;
        // Both DCs go back to blue, since the white counted below has to come from this row's
        // erasing.
        line.Fill(0x0000FF);
        m_dc.Fill(0x0000FF);
        m_ops.BeginDisplayLine(nullptr, 4, 10, 30, r.height, 2, 0);
        EXPECT_EQ((m_view.draw.drawFlags & kVwDrawLineOffscreen) != 0, r.fOffscreen);
        EXPECT_EQ(g_dspScreen.curDC == line.hdc, r.fOffscreen);
        // Slot 31 erases the line to the paper; off screen the baseline offset counts as 0.
        if (r.angle == 0) {
            // The erased pixels lie in whichever DC the line is drawn into. In the window the
            // erasing leaves out 2 rows for the baseline offset, so 22 of 24 or 10 of 12 are
            // white; off screen all 12 are.
            DibDc& target = r.fOffscreen ? line : m_dc;
            int cWhite = 0;
            for (int y = 0; y < target.cy; ++y)
                cWhite += (target.At(10, y) & 0xFFFFFF) == (kOpsWhite & 0xFFFFFF) ? 1 : 0;
            EXPECT_EQ(cWhite, r.fOffscreen ? r.height : r.height - 2);
        }
        m_ops.EndDisplayLine(nullptr);
        EXPECT_EQ(g_dspScreen.curDC, m_dc.hdc) << "swapped back";
        EXPECT_EQ(m_view.draw.pendingLine.cx | m_view.draw.pendingLine.cy, 0);
        EXPECT_EQ(m_view.draw.drawFlags & kVwDrawLineOffscreen, 0);
    }
    // The line that fits was erased white off screen and copied over the blue window.
    m_dc.Fill(0x0000FF);
    m_view.draw.pageAngle = 0;
    // The last row of the table left the flags at 0, with which nothing would be composed off
    // screen.
    m_view.draw.drawFlags = kVwDrawIntoWindow;
    m_ops.BeginDisplayLine(nullptr, 4, 10, 30, 12, 2, 0);
    m_ops.EndDisplayLine(nullptr);
    GdiFlush();
    EXPECT_EQ(Px(4, 10), kOpsWhite);
    // The last pixel of the line: 4 + 30 - 1 = 33 across and 10 + 12 - 1 = 21 down.
    EXPECT_EQ(Px(33, 21), kOpsWhite);
    EXPECT_EQ(Px(3, 10), 0x0000FFu) << "left of the line";
    EXPECT_EQ(Px(4, 22), 0x0000FFu) << "below the line";
    // Mode 4 composes in the alternate DC outside view mode 0; in view mode 0 it is the line DC.
    DibDc alt(64, 20);
    g_dspScreen.altDC = alt.hdc;
    g_dspScreen.altDCHeight = 20;
    const struct {
        const char* name;
        WORD viewMode;
        HDC expected;
        BYTE flags;
    } modes[] = {
        {"mode 4 in page view", kVwViewPage, alt.hdc, kVwDrawLineOffscreen | kVwDrawMemoryDC},
        {"mode 4 in view mode 0 counts as 0", kVwViewWeb, line.hdc, kVwDrawLineOffscreen},
    };
    for (const auto& r : modes) {
        SCOPED_TRACE(r.name);
        m_view.wViewMode = r.viewMode;
        m_view.draw.drawFlags = kVwDrawIntoWindow;
        m_ops.BeginDisplayLine(nullptr, 4, 10, 30, 12, 2, 4);
        EXPECT_EQ(g_dspScreen.curDC, r.expected);
        EXPECT_EQ(m_view.draw.drawFlags & (kVwDrawLineOffscreen | kVwDrawMemoryDC), r.flags);
        m_ops.EndDisplayLine(nullptr);
        EXPECT_EQ(g_dspScreen.curDC, m_dc.hdc);
        // Both fields have to name their own DCs again, or a later line would be composed in the
        // wrong one.
        EXPECT_EQ(g_dspScreen.altDC, alt.hdc);
        EXPECT_EQ(g_dspScreen.lineDC, line.hdc);
    }
    // An inversion while the line is in the alternate DC waits for the copy, then inverts the
    // window.
    m_view.wViewMode = kVwViewPage;
    m_view.draw.drawFlags = kVwDrawIntoWindow;
    m_dc.Fill(0x0000FF);
    alt.Fill(kOpsWhite);
    m_ops.BeginDisplayLine(nullptr, 4, 10, 30, 12, 2, 4);
    // This rectangle, x 40 to 43 and y 2 to 5, lies outside the line, which covers x 4 to 33 and y
    // 10 to 21. A change there therefore comes from the inversion and not from the copy.
    m_ops.InvertRect(40, 2, 4, 4, 0, 0);
    EXPECT_EQ(g_dspScreen.pendingInvert.cx, 4);
    GdiFlush();
    EXPECT_EQ(Px(41, 3), 0x0000FFu) << "not yet";
    m_ops.EndDisplayLine(nullptr);
    GdiFlush();
    // The window's blue 0x0000FF with all its colour bits turned is 0xFFFF00.
    EXPECT_EQ(Px(41, 3), 0xFFFF00u) << "inverted after the copy";
    EXPECT_EQ(g_dspScreen.pendingInvert.cx, 0);
    m_view.wViewMode = kVwViewWeb;
    // Slot 42 alone copies nothing.
    m_dc.Fill(0x0000FF);
    // The size of the last line was cleared when it ended, so this call has no rectangle to copy.
    m_ops.EndDisplayLine(nullptr);
    GdiFlush();
    EXPECT_EQ(Px(4, 10), 0x0000FFu);
}

TEST_F(ScreenOpsTest, TheClipStackKeepsExcludedRectanglesClean)
{
    // The clip is changed at level 1 from here on, and PopClip gives the DC its former clip back.
    m_ops.PushClip();
    EXPECT_EQ(g_dspScreen.clipDepth, 1);
    ASSERT_NE(g_dspScreen.baseClipRgn, nullptr);
    m_ops.SetClipRect(0, 0, 40, 40);
    // The far edges are inclusive, unlike in a GDI rectangle: 10 to 19 is left out and 20 is
    // painted again.
    m_ops.ExcludeClipRect(10, 10, 19, 19);
    // The fill that follows is a plain GDI call that knows nothing of the context, so the clip has
    // to be on the DC itself by now.
    m_ops.ApplyClip();
    HBRUSH h = CreateSolidBrush(RGB(0, 0, 0));
    const RECT all{0, 0, 64, 48};
    FillRect(m_dc.hdc, &all, h);
    m_ops.PopClip();
    // GDI batches its drawing and Px reads the bitmap's memory directly, so the batch is flushed
    // first.
    GdiFlush();
    EXPECT_EQ(Px(5, 5), 0u) << "inside the clip";
    EXPECT_EQ(Px(10, 10), kOpsWhite) << "the excluded rectangle";
    EXPECT_EQ(Px(19, 19), kOpsWhite) << "its far edges count too";
    EXPECT_EQ(Px(20, 20), 0u);
    EXPECT_EQ(Px(45, 5), kOpsWhite) << "outside the clip";
    EXPECT_EQ(g_dspScreen.clipDepth, 0);
    EXPECT_EQ(g_dspScreen.baseClipRgn, nullptr) << "the outermost level deletes both regions";
    EXPECT_EQ(g_dspScreen.workClipRgn, nullptr);
    // The DC is back: everything can be drawn again, and the next slot 50 makes a new region.
    FillRect(m_dc.hdc, &all, h);
    GdiFlush();
    EXPECT_EQ(Px(45, 5), 0u);
    // No PushClip comes before this call, and both regions are gone, so SetClipRect has to make
    // its own.
    m_ops.SetClipRect(0, 0, 8, 8);
    EXPECT_NE(g_dspScreen.baseClipRgn, nullptr);
    // No PopClip follows, so the clip is taken off the DC by hand.
    SelectClipRgn(m_dc.hdc, nullptr);
    DeleteObject(h);
}

}  // namespace
