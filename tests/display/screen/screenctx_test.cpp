// Tests of the screen drawing context's routines: the pixel rounding, highlight kinds, the paper
// colour and brush, the caret flags, and the width routines of the text output.
#include "display/screen/screenctx.h"

#include "display/screen/decorate.h"
#include "display/viewstate.h"
#include "format/fonts/placechars.h"
#include "frame/panelayout.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/sysinfo.h"
#include "display/screen/screentest.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Calls the screen context's helpers directly and reads the outcome from the return value, the
// memory DC or the context's flags. Much of their input is shared state: the view, g_dspScreen,
// the screen settings and the system colours. Settings therefore stay on from one step of a test
// to the next, and the order of the steps matters. The spacing routine also keeps a remainder in
// the view from call to call. TearDown takes back the forced brush failure and the registered test
// font, which would otherwise reach later tests.
class ScreenCtxTest : public ScreenViewTest {
protected:
    ScreenCtxTest() : ScreenViewTest(8, 8) {}
    void TearDown() override
    {
        g_dspFailBrushes = FALSE;
        OftClearTestFaces();
        ScreenViewTest::TearDown();
    }
};

TEST_F(ScreenCtxTest, SignedSnappingRoundsHalvesAwayFromZeroAndAgreesWithFrmScaleY)
{
    // Five units make a pixel and the nearest pixel wins on both sides of zero: 7/5 = 1.4 gives 1,
    // 8/5 = 1.6 gives 2, and -8 gives -2.
    m_view.scaleV = {1, 5, 1};
    const struct {
        LONG d;
        LONG px;
    } rows[] = {{-2, 0}, {-3, -1}, {3, 1}, {2, 0}, {0, 0}, {7, 1}, {8, 2}, {-8, -2}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.d);
        EXPECT_EQ(DspSnapToPixelYSigned(&m_view, r.d), r.px);
    }
    // ASSERT stops at the first distance where the two routines differ, instead of reporting up to
    // 401 of them.
    for (LONG d = -200; d <= 200; ++d)
        ASSERT_EQ(DspSnapToPixelYSigned(&m_view, d), FrmScaleY(&m_view, d)) << d;
    // The factor is applied after the rounding: 8/5 gives 2, and 2 times 3 is 6. Multiplied first,
    // 24/5 would round to 5.
    m_view.scaleV = {1, 5, 3};
    EXPECT_EQ(DspSnapToPixelYSigned(&m_view, 8), 6) << "times the factor";
}

TEST_F(ScreenCtxTest, HighlightKindsSetTheirColours)
{
    PlatSetSysColor(COLOR_HIGHLIGHT, RGB(0, 0, 128));
    PlatSetSysColor(COLOR_HIGHLIGHTTEXT, RGB(255, 255, 254));
    PlatSetSysColor(COLOR_INACTIVECAPTION, RGB(10, 20, 30));
    PlatSetSysColor(COLOR_INACTIVECAPTIONTEXT, RGB(40, 50, 60));
    m_view.draw.textRgb = 0x00336699;   // red 0x99, green 0x66, blue 0x33
    const COLORREF crText = RGB(0x99, 0x66, 0x33);
    const struct {
        const char* name;
        BYTE kind;
        int bkMode;
        COLORREF bk, text;
        // The expected bit 0x40 of g_dspTextAttrByte: set for kinds 0, 2 and 3, clear for 1, 4 and
        // 7.
        BYTE attr;
    } rows[] = {
        {"kind 1: highlight", 1, OPAQUE, RGB(0, 0, 128), RGB(255, 255, 254), 0},
        {"kind 3: the reverse", 3, OPAQUE, RGB(255, 255, 254), RGB(0, 0, 128), 0x40},
        {"kind 4: inactive caption", 4, OPAQUE, RGB(10, 20, 30), RGB(40, 50, 60), 0},
        {"kind 0: normal colours", 0, TRANSPARENT, RGB(255, 255, 255), crText, 0x40},
        {"kind 2: normal colours", 2, TRANSPARENT, RGB(255, 255, 255), crText, 0x40},
        {"another kind: normal colours", 7, TRANSPARENT, RGB(255, 255, 255), crText, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_dspTextAttrByte = 0;
        // Starting from no highlight makes every row a change of kind. Setting kVwNoHilite when it
        // is already set does nothing, as the check after the loop shows.
        m_view.draw.hiliteKind = kVwNoHilite;
        // The DC starts with the opposite mode and a background colour that no row expects, so a
        // value the call leaves alone fails the check.
        SetBkMode(m_dc.hdc, r.bkMode == OPAQUE ? TRANSPARENT : OPAQUE);
        SetBkColor(m_dc.hdc, RGB(1, 2, 3));
        DspSetHighlightKind(r.kind);
        EXPECT_EQ(m_view.draw.hiliteKind, r.kind);
        EXPECT_EQ(GetBkMode(m_dc.hdc), r.bkMode);
        EXPECT_EQ(GetBkColor(m_dc.hdc), r.bk);
        EXPECT_EQ(GetTextColor(m_dc.hdc), r.text);
        EXPECT_EQ(g_dspTextAttrByte & 0x40, r.attr);
    }
    // No highlight twice changes nothing, once after a kind restores the normal colours.
    DspSetHighlightKind(kVwNoHilite);
    SetBkColor(m_dc.hdc, RGB(1, 2, 3));
    DspSetHighlightKind(kVwNoHilite);
    EXPECT_EQ(GetBkColor(m_dc.hdc), RGB(1, 2, 3));
    // A highlight colour equal to the paper's changes places with the text colour.
    PlatSetSysColor(COLOR_HIGHLIGHT, RGB(255, 255, 255));
    DspSetHighlightKind(1);
    EXPECT_EQ(GetBkColor(m_dc.hdc), RGB(255, 255, 254));
    EXPECT_EQ(GetTextColor(m_dc.hdc), RGB(255, 255, 255));
    // Black text under system colours is the window-text colour.
    g_dspScreenSettings.fSystemColors = TRUE;
    PlatSetSysColor(COLOR_WINDOWTEXT, RGB(7, 8, 9));
    m_view.draw.textRgb = 0;
    // Kind 9 is not one of the special kinds, so it leads to the normal text colour, which textRgb
    // has just made black.
    DspSetHighlightKind(9);
    EXPECT_EQ(GetTextColor(m_dc.hdc), RGB(7, 8, 9));
}

TEST_F(ScreenCtxTest, ThePaperColourAndItsBrush)
{
    g_dspScreenSettings.abPaper[0] = 200;
    g_dspScreenSettings.abPaper[1] = 100;
    g_dspScreenSettings.abPaper[2] = 50;
    m_view.wViewMode = kVwViewWeb;
    EXPECT_EQ(DspGetPaperColor(), RGB(200, 100, 50)) << "the configured colour before slot 11 kept it";
    m_view.wViewMode = kVwViewPage;
    EXPECT_EQ(DspGetPaperColor(), RGB(255, 255, 255)) << "white outside view mode 0";
    // The settings stay on from here and each outranks the one before: system colours replace the
    // white, then the override replaces the system colours.
    g_dspScreenSettings.fSystemColors = TRUE;
    PlatSetSysColor(COLOR_WINDOW, RGB(1, 1, 1));
    EXPECT_EQ(DspGetPaperColor(), RGB(1, 1, 1));
    g_dspScreenSettings.fPaperOverride = TRUE;
    g_dspScreenSettings.crPaperOverride = RGB(9, 9, 9);
    EXPECT_EQ(DspGetPaperColor(), RGB(9, 9, 9));

    m_view.wViewMode = kVwViewWeb;
    // In view mode 0 the kept paperColor decides the brush, although the override and the system
    // colours are still on.
    g_dspScreen.paperColor = RGB(10, 20, 30);
    g_dspScreen.fPaperSet = TRUE;
    const HBRUSH h1 = DspGetPaperBrush();
    // The routine keeps the brush and hands out the same handle again, so a caller must not delete
    // it.
    EXPECT_EQ(DspGetPaperBrush(), h1) << "made again only when the colour changed";
    LOGBRUSH lb{};
    ASSERT_NE(GetObjectA(h1, sizeof(lb), &lb), 0);
    EXPECT_EQ(lb.lbColor, RGB(10, 20, 30));
    g_dspScreen.paperColor = RGB(40, 50, 60);
    // The colour has changed, so the kept brush no longer fits. It is deleted even though no new
    // one can be made, and a stock brush is returned in its place.
    g_dspFailBrushes = TRUE;
    EXPECT_EQ(DspGetPaperBrush(), GetStockObject(LTGRAY_BRUSH)) << "the stock brush when none can be made";
    EXPECT_EQ(GetObjectType(h1), 0u) << "the old brush was deleted";
    m_view.wViewMode = kVwViewPage;
    EXPECT_EQ(DspGetPaperBrush(), GetStockObject(WHITE_BRUSH));
}

TEST_F(ScreenCtxTest, CaretFlags)
{
    g_dspScreen.screenFlags = kDspScrCaretShown | kDspScrTransformDirty;
    DspHideCaretForDrawing();
    // The whole flag word is compared: hiding the caret leaves just kDspScrTransformKept, and
    // marking the change leaves just kDspScrTransformDirty.
    EXPECT_EQ(g_dspScreen.screenFlags, kDspScrTransformKept);
    DspMarkTransformChanged();
    EXPECT_EQ(g_dspScreen.screenFlags, kDspScrTransformDirty);
    DspToggleCaret();
    EXPECT_EQ(g_dspScreen.screenFlags, kDspScrTransformDirty | kDspScrCaretShown);
    DspToggleCaret();
    EXPECT_EQ(g_dspScreen.screenFlags, kDspScrTransformDirty);

    // The caret at x 100, 2 units wide, from y 40 for 12 units; the origin moves the rectangle.
    m_view.lCaretX = 100;
    m_view.lCaretY = 40;
    m_view.dwCaretPlacement = 12;
    // With the origin at 50 the rectangle at 45 covers 95 to 105 and meets the caret at 100. The
    // one at 40 ends at 100, and the end does not count. Downwards the caret takes rows 40 to 51,
    // so 51 hits and 52 misses.
    g_dspScreen.originX = 50;
    const struct {
        const char* name;
        LONG x, y, cx, cy;
        BOOL hit;
    } rows[] = {
        {"over it", 45, 45, 10, 2, TRUE},
        {"just left of it", 40, 45, 10, 2, FALSE},
        {"just below it", 45, 52, 10, 2, FALSE},
        {"touching its last row", 45, 51, 10, 2, TRUE},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(DspRectHitsCaret(r.x, r.y, r.cx, r.cy), r.hit);
        // Shown again for each row, because a hit clears the flag.
        g_dspScreen.screenFlags = kDspScrCaretShown;
        DspHideCaretOver(r.x, r.y, r.cx, r.cy);
        EXPECT_EQ((g_dspScreen.screenFlags & kDspScrCaretShown) == 0, r.hit == TRUE);
    }
    // Two pixels of the drawing view: at 13 units a pixel the caret reaches x 126.
    EXPECT_FALSE(DspRectHitsCaret(74, 45, 10, 2));
    // Two pixels of 13 units are 26, so the caret now covers 100 to 126. The rectangle at 74
    // starts at 124 and hits; the one at 76 starts at 126 and misses.
    m_view.scaleH.wDen = 13;
    EXPECT_TRUE(DspRectHitsCaret(74, 45, 10, 2));
    EXPECT_FALSE(DspRectHitsCaret(76, 45, 10, 2));
    m_view.draw.drawFlags = kVwDrawLineOffscreen;
    g_dspScreen.screenFlags = kDspScrCaretShown;
    // This rectangle does hit the caret, so it is the off-screen flag that keeps the caret shown.
    DspHideCaretOver(45, 45, 10, 2);
    EXPECT_EQ(g_dspScreen.screenFlags, kDspScrCaretShown) << "not while the line is off screen";
}

TEST_F(ScreenCtxTest, LeadBytesGoByTheFontsCharacterSet)
{
    // The same byte is judged differently by set: 0xA1 is a lead byte in 129 and 136 but not in
    // 128, and 0x81 is one in 128 but not in 0.
    const struct {
        BYTE set, b;
        BOOL lead;
    } rows[] = {
        {128, 0x81, TRUE}, {128, 0xA1, FALSE}, {129, 0xA1, TRUE}, {129, 0x81, TRUE},
        {134, 0x81, TRUE}, {136, 0xA1, TRUE}, {136, 0x7F, FALSE}, {0, 0x81, FALSE}, {2, 0xA1, FALSE},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(testing::Message() << int(r.set) << " " << int(r.b));
        EXPECT_EQ(DspIsLeadByteOfSet(r.set, r.b), r.lead);
    }
}

TEST_F(ScreenCtxTest, WidthsAndSpacing)
{
    OFTTESTFACE f;
    f.strName = "QM Screen Widths";
    f.sets = {0};
    f.nAdvance = 500;
    f.advances = {{'i', 250}};
    OftRegisterTestFace(f);
    COFTDocument doc{nullptr, nullptr};
    doc.AssociateResolution(96, 96);
    // Zero-filled, so the face name copied in below stays terminated.
    OFTFontDescriptor d{};
    for (size_t i = 0; i < f.strName.size(); ++i)
        d.szFace[i] = static_cast<WCHAR16>(f.strName[i]);
    d.fSize = 200;   // 16 pixels: a em of 1000 units is 16, "i" 8
    d.nSizeUnits = kOftSizeUnitsQMU;
    CActualFont* pFont = doc.GetActualFont(d, 0);
    ASSERT_NE(pFont, nullptr);
    const BYTE text[] = {'a', 'i', ' '};
    // A width the call failed to write would still read -1.
    int w[3] = {-1, -1, -1};
    DspGetCharWidths(text, 3, pFont, w);
    // An advance of 500 in 1000 units at 16 pixels is 8, and the 250 of "i" is 4.
    EXPECT_EQ(w[0], 8);
    EXPECT_EQ(w[1], 4);
    EXPECT_EQ(w[2], 8);
    // The array still holds 8, 4, 8 from the call before, so the 0 has to be written and is not
    // left over.
    DspGetCharWidths(text, 3, nullptr, w);
    EXPECT_EQ(w[0], 0) << "no font: no widths";

    const struct {
        const char* name;
        std::vector<BYTE> text;
        BYTE set;
        // Counted in 256ths of a unit and summed in spacingCarry. With 128, the first space brings
        // the sum to 128 and gets 13, the second brings it to 256 and gets one more, 14. In these
        // rows target 0 applies it to spaces and 1 to the other characters.
        int fraction;
        BYTE target;
        BOOL f16;
        std::vector<int> widths;   // from 10 each: space extra 3, char extra 1, wide extra 5
    } rows[] = {
        {"spaces and other characters", {'a', ' ', 'b'}, 0, 0, 0, FALSE, {11, 13, 11}},
        {"the same in 16-bit entries", {'a', ' ', 'b'}, 0, 0, 0, TRUE, {11, 13, 11}},
        {"a lead byte takes the wide extra over two entries", {0x81, 0x40, ' '}, 128, 0, 0, FALSE, {15, 10, 13}},
        {"0x81 is no lead byte in a Western font", {0x81, 0x40, ' '}, 0, 0, 0, FALSE, {11, 11, 13}},
        {"half a unit on each space carries", {' ', ' ', 'a', ' '}, 0, 128, 0, FALSE, {13, 14, 11, 13}},
        {"the fraction on other characters", {'a', 'b', ' ', 'c'}, 0, 128, 1, FALSE, {11, 12, 13, 11}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The carry outlives a call: the fifth row ends with 128 left, and without this the sixth
        // would begin with 12 instead of 11.
        m_view.spacingCarry = 0;
        m_view.spacingTarget = r.target;
        std::vector<int> got;
        // The last argument has to match the array passed: TRUE for WORD entries, FALSE for int.
        if (r.f16) {
            std::vector<WORD> w16(r.text.size(), 10);
            DspAddCharSpacing(r.text.data(), w16.data(), static_cast<UINT>(r.text.size()), 3, 1, 5, r.set, r.fraction, TRUE);
            got.assign(w16.begin(), w16.end());
        } else {
            got.assign(r.text.size(), 10);
            DspAddCharSpacing(r.text.data(), got.data(), static_cast<UINT>(r.text.size()), 3, 1, 5, r.set, r.fraction, FALSE);
        }
        EXPECT_EQ(got, r.widths);
    }
}

}  // namespace
