// rulerunits_test.cpp: the ruler's conversions between document units and pixels, grid snapping,
// the measurement texts and the metric scale's ticks and numbers.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "core/settingreaders.h"
#include "core/unitsetting.h"
#include "dialogs/21/measuretext.h"
#include "engine/engstate.h"
#include "frame/ruler/rulercommon.h"
#include "platform/win/input.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "support/pixels.h"

namespace {

// Keeps the engine's scales, the snap setting and the unit as they were, and the keyboard clear.
class RulerUnitsTest : public ::testing::Test {
protected:
    // The old values go into members so that TearDown can put them back after a failed check too.
    // The zooms, the snap setting and the unit are globals the conversions read, so a value left
    // behind would change the results of later tests.
    void SetUp() override
    {
        m_wZoomH = g_eng.wZoomH;
        m_wZoomV = g_eng.wZoomV;
        m_fSnap = g_appEnvSettings.fTabsSnapToGrid;
        m_nUnit = g_nAppUnitOfMeasure;
        InputResetKeyboard();
    }
    void TearDown() override
    {
        // Only tests that called SetShift have this window; the others leave the handle null.
        if (m_hKeyWnd != nullptr)
            DestroyWindow(m_hKeyWnd);
        g_eng.wZoomH = m_wZoomH;
        g_eng.wZoomV = m_wZoomV;
        g_appEnvSettings.fTabsSnapToGrid = m_fSnap;
        g_nAppUnitOfMeasure = m_nUnit;
        InputResetKeyboard();
    }
    // Shift goes down or up as the user presses it: through a window with the focus, whose
    // messages carry the key state GetKeyState reads.
    void SetShift(bool fDown)
    {
        // The window is made on the first call and kept for the rest of the test, so a table of
        // rows can call this again and again without registering the class twice.
        if (m_hKeyWnd == nullptr) {
            WNDCLASSA wc{};
            wc.lpfnWndProc = DefWindowProcA;
            wc.lpszClassName = "RulerUnitsKeyWnd";
            RegisterClassA(&wc);
            m_hKeyWnd = CreateWindowExA(0, "RulerUnitsKeyWnd", "", WS_POPUP | WS_VISIBLE, 0, 0, 10, 10, nullptr,
                                        nullptr, nullptr, nullptr);
            // Keyboard input goes to the window with the focus, so without this the Shift messages
            // would not reach this thread's queue.
            SetFocus(m_hKeyWnd);
        }
        if (fDown)
            InputKeyDown(VK_SHIFT);
        else
            InputKeyUp(VK_SHIFT);
        MSG msg{};
        // GetKeyState changes only as the thread takes key messages off its queue, so the queue
        // must be emptied before a caller tests Shift. The null window handle takes the messages
        // of all this thread's windows.
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    WORD m_wZoomH = 0, m_wZoomV = 0;
    DWORD m_fSnap = 0;
    int m_nUnit = 0;
    HWND m_hKeyWnd = nullptr;
};

TEST_F(RulerUnitsTest, UnitsBecomePixelsRoundedHalfUpWithEachAxisOwnScale)
{
    // The scale is the number of document units per pixel, so a larger one gives fewer pixels.
    // Half the scale is added before the division: at 13, 6 units give 12 / 13 = 0, 7 give 13 / 13
    // = 1, and 1200 give 1206 / 13 = 92. At 26 the same 1200 units give 1213 / 26 = 46.
    const struct {
        const char* name;
        WORD wScaleH, wScaleV;
        LONG lUnits;
        LONG lPixelsX, lPixelsY;
    } rows[] = {
        {"zero", 13, 13, 0, 0, 0},
        {"below half a pixel", 13, 13, 6, 0, 0},
        {"half a pixel rounds up", 13, 13, 7, 1, 1},
        {"one inch at 100 per cent", 13, 13, 1200, 92, 92},
        {"the axes keep their own scale", 13, 26, 1200, 92, 46},
        {"zoomed to 2000 per cent", 1, 1, 1200, 1200, 1200},
        {"no scale set yet counts as 1", 0, 0, 1200, 1200, 1200},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.wZoomH = row.wScaleH;
        g_eng.wZoomV = row.wScaleV;
        EXPECT_EQ(FrmUnitsToPixelsX(row.lUnits), row.lPixelsX);
        EXPECT_EQ(FrmUnitsToPixelsY(row.lUnits), row.lPixelsY);
    }
}

TEST_F(RulerUnitsTest, PixelsBecomeUnitsAndMetricUnitsTakeWholeMillimetresOnlyOnTheSamePixel)
{
    // A millimetre is about 47.24 units, and the whole millimetre is taken only if it converts
    // back to the pixel asked for. Pixel 10 is 130 units, nearest to 3 mm or 141 units, but 141
    // lies on pixel 11, so 130 stays. Pixel 11 is 143 units, also nearest to 3 mm, and 141 does
    // lie on pixel 11, so 141 is the answer.
    const struct {
        const char* name;
        WORD wScale;
        LONG lPixels;
        int nUnit;
        LONG lUnits;
    } rows[] = {
        {"inches: pixels times the scale", 13, 10, kRulerUnitInchMark, 130},
        {"points: pixels times the scale", 13, 10, kRulerUnitPoint, 130},
        {"millimetres: 3 mm lands on another pixel, so the pixel's value", 13, 10, kRulerUnitMillimetre, 130},
        {"millimetres: 3 mm lands on this pixel", 13, 11, kRulerUnitMillimetre, 141},
        {"centimetres follow the millimetre grid", 13, 11, kRulerUnitCentimetre, 141},
        {"a negative pixel keeps its sign", 13, -11, kRulerUnitMillimetre, -141},
        {"no scale set yet counts as 1", 0, 100, kRulerUnitInchMark, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.wZoomH = row.wScale;
        EXPECT_EQ(FrmRulerPixelsToUnits(row.lPixels, row.nUnit), row.lUnits);
    }
}

TEST_F(RulerUnitsTest, GridSnapsToSixteenthsOfAnInchOrWholeMillimetresKeepingTheSign)
{
    // At 1200 units to the inch a sixteenth is 75 units, so 100 goes down to 75, and the turning
    // point lies between 37 and 38. In metric units 100 is nearest to 2 mm, which is 94.488 units
    // and is cut to 94. Points and document units share the inch grid. No zoom is set here, as the
    // grid lies in document units.
    const struct {
        const char* name;
        LONG lUnits;
        int nUnit;
        LONG lSnapped;
    } rows[] = {
        {"100 units in inches", 100, kRulerUnitInchMark, 75},
        {"100 units in inches with the letter", 100, kRulerUnitInchLetter, 75},
        {"100 units in points", 100, kRulerUnitPoint, 75},
        {"100 units in document units", 100, kRulerUnitDocument, 75},
        {"just under half a sixteenth", 37, kRulerUnitInchMark, 0},
        {"half a sixteenth rounds up", 38, kRulerUnitInchMark, 75},
        {"100 units in millimetres: 2 mm truncated", 100, kRulerUnitMillimetre, 94},
        {"100 units in centimetres", 100, kRulerUnitCentimetre, 94},
        {"negative in inches", -100, kRulerUnitInchMark, -75},
        {"negative in millimetres", -100, kRulerUnitMillimetre, -94},
        {"an unknown unit leaves the value", 100, kAppUnitUnknown, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(FrmRulerSnapToGrid(row.lUnits, row.nUnit), row.lSnapped);
    }
}

TEST_F(RulerUnitsTest, SnappingFollowsTheSettingAndShiftReversesItWhenTheCallerAsks)
{
    g_eng.wZoomH = 1;   // one unit per pixel, so a pixel value is its unit value
    // One expected value serves units and pixels alike only because the scale is 1. The last row
    // differs from FrmRulerSnapToGrid, which leaves a value alone for an unknown unit: here the
    // unknown setting is taken as inches before the snap, so 100 becomes 75.
    const struct {
        const char* name;
        DWORD fSetting;
        bool fShiftHeld;
        BOOL fShiftAware;
        int nUnit;
        LONG lSnappedUnits;   // FrmRulerSnapUnits(100) and FrmRulerPixelsToSnappedUnits(100)
    } rows[] = {
        {"on, inches", 1, false, TRUE, kRulerUnitInchMark, 75},
        {"on, millimetres", 1, false, TRUE, kRulerUnitMillimetre, 94},
        {"off", 0, false, TRUE, kRulerUnitInchMark, 100},
        {"on with Shift held: off for the drag", 1, true, TRUE, kRulerUnitInchMark, 100},
        {"off with Shift held: on", 0, true, TRUE, kRulerUnitInchMark, 75},
        {"Shift counts only when the caller asks", 1, true, FALSE, kRulerUnitInchMark, 75},
        {"an unknown unit setting shows and snaps as inches", 1, false, TRUE, kAppUnitUnknown, 75},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // Shift is set for each row, up as well as down, so that a row with Shift held does not
        // carry over into the next.
        SetShift(row.fShiftHeld);
        g_appEnvSettings.fTabsSnapToGrid = row.fSetting;
        g_nAppUnitOfMeasure = row.nUnit;
        EXPECT_EQ(FrmRulerSnapUnits(nullptr, 100, row.fShiftAware), row.lSnappedUnits);
        EXPECT_EQ(FrmRulerPixelsToSnappedUnits(nullptr, 100, row.fShiftAware), row.lSnappedUnits);
        // A position left of zero must snap as the mirror image of the one to its right, so -100
        // gives -75 and not -150.
        EXPECT_EQ(FrmRulerPixelsToSnappedUnits(nullptr, -100, row.fShiftAware), -row.lSnappedUnits);
        EXPECT_EQ(FrmRulerSnapPixels(nullptr, 100, row.fShiftAware), row.lSnappedUnits);
    }
}

TEST_F(RulerUnitsTest, SnappedPixelsComeBackAsPixelsOfTheGridValue)
{
    // Unlike the test above, a pixel is 13 units here, so the way from pixels to units and back
    // shows its rounding: 150 units give (150 + 6) / 13 = 12.
    g_eng.wZoomH = 13;
    g_appEnvSettings.fTabsSnapToGrid = 1;
    g_nAppUnitOfMeasure = kRulerUnitInchMark;
    // 10 pixels are 130 units, whose nearest sixteenth is 150 units: 12 pixels.
    EXPECT_EQ(FrmRulerSnapPixels(nullptr, 10, FALSE), 12);
    // 130 units lie on pixel 10 as well.
    EXPECT_EQ(FrmRulerSnapUnits(nullptr, 130, FALSE), 150);
    g_appEnvSettings.fTabsSnapToGrid = 0;
    EXPECT_EQ(FrmRulerSnapPixels(nullptr, 10, FALSE), 10);
    // 131 lies on pixel 10, whose own value is 130. Getting 131 back shows that with snapping off
    // the units are not rounded through a pixel.
    EXPECT_EQ(FrmRulerSnapUnits(nullptr, 131, FALSE), 131);
}

// The unit is passed in with each call and no global is changed, so these tests need no fixture to
// restore settings.
TEST(RulerMeasureText, MeasuresEndWithTheUnitLettersAndReadoutsWithTheRulerSuffix)
{
    // Both texts show the same rounded number and differ in the ending: the readout sets a space
    // before the unit and writes points as pts. For example 100 units are 100 / 1200 = 0.0833
    // inch, shown as 0.083, or 0.2117 cm, shown as 0.21. One unit is 0.06 point and rounds up to
    // 0.1, while -1 unit is about -0.02 mm and must not come out as -0.
    const struct {
        const char* name;
        LONG lUnits;
        int nUnit;
        const char* pszMeasure;   // DlgFormatMeasure
        const char* pszReadout;   // FrmFormatRulerMeasure
    } rows[] = {
        {"an inch with the inch mark", 1200, kRulerUnitInchMark, "1\"", "1 \""},
        {"an inch and a half with the letter", 1800, kRulerUnitInchLetter, "1.5i", "1.5 i"},
        {"an inch in centimetres", 1200, kRulerUnitCentimetre, "2.54cm", "2.54 cm"},
        {"an inch in millimetres", 1200, kRulerUnitMillimetre, "25.4mm", "25.4 mm"},
        {"an inch in points", 1200, kRulerUnitPoint, "72p", "72 pts"},
        {"document units", 1234, kRulerUnitDocument, "1234w", "1234 w"},
        {"three decimals, rounded", 100, kRulerUnitInchMark, "0.083\"", "0.083 \""},
        {"two decimals for centimetres", 100, kRulerUnitCentimetre, "0.21cm", "0.21 cm"},
        {"rounded to one decimal", 1, kRulerUnitPoint, "0.1p", "0.1 pts"},
        {"negative", -600, kRulerUnitInchMark, "-0.5\"", "-0.5 \""},
        {"zero", 0, kRulerUnitMillimetre, "0mm", "0 mm"},
        {"too small to show is zero without a sign", -1, kRulerUnitMillimetre, "0mm", "0 mm"},
        {"an unknown unit counts as inches", 1200, 9, "1\"", "1 \""},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        char szMeasure[kRulerMeasureMax];
        DlgFormatMeasure(row.lUnits, szMeasure, sizeof szMeasure, row.nUnit);
        EXPECT_STREQ(szMeasure, row.pszMeasure);
        char szReadout[kRulerMeasureMax];
        FrmFormatRulerMeasure(row.lUnits, szReadout, sizeof szReadout, row.nUnit);
        EXPECT_STREQ(szReadout, row.pszReadout);
    }
}

TEST(RulerMeasureText, ATextThatDoesNotFitIsCutAndNothingIsWrittenPastTheBuffer)
{
    char sz[8];
    // The filler makes a write past the given size visible, since the real array is larger than
    // the size passed in.
    std::memset(sz, 'x', sizeof sz);
    // Size 5 leaves four characters and the terminating zero, so "2.54 cm" is cut to "2.54" in
    // bytes 0 to 4. Byte 5 is the first that must stay untouched.
    FrmFormatRulerMeasure(1200, sz, 5, kRulerUnitCentimetre);
    EXPECT_STREQ(sz, "2.54");
    EXPECT_EQ(sz[5], 'x');
    std::memset(sz, 'x', sizeof sz);
    DlgFormatMeasure(1200, sz, 3, kRulerUnitCentimetre);
    EXPECT_STREQ(sz, "2.");
    EXPECT_EQ(sz[3], 'x');
    FrmFormatRulerMeasure(1200, sz, 0, kRulerUnitCentimetre);   // no room: nothing written
    // The buffer still holds "2." from the call before; a terminator written despite the size of 0
    // would have replaced the 2.
    EXPECT_EQ(sz[0], '2');
}

TEST(RulerMeasureText, ReadoutTemplatesAndSuffixesByUnit)
{
    // The unit number is the index, so the order here must match the values of the unit constants.
    // A new unit needs an entry here as well, or the loop up to kRulerUnitCount reads past the
    // array.
    const char* const apszSuffix[] = {" \"", " i", " cm", " mm", " pts", " w"};
    for (int nUnit = 0; nUnit < kRulerUnitCount; ++nUnit) {
        SCOPED_TRACE(nUnit);
        EXPECT_STREQ(FrmRulerUnitSuffix(nUnit), apszSuffix[nUnit]);
        EXPECT_STREQ(FrmRulerReadoutTemplate(nUnit), FrmRulerUnitIsMetric(nUnit) ? "000.000" : "00.000");
    }
    // 6 is one past the last suffix listed above; a number out of range gives an empty text, not a
    // null pointer.
    EXPECT_STREQ(FrmRulerUnitSuffix(6), "");
}

// ---- The metric scale ----

constexpr uint32_t kMetricWhite = 0x00FFFFFF;

// The height of the dark run that rises from the bottom row in column x.
int MetricTickHeight(DibDc& dc, int x)
{
    // Counting stops at the first white pixel, so a number standing above a tick adds nothing to
    // its height as long as a white row lies between them.
    int n = 0;
    for (int y = dc.cy - 1; y >= 0 && dc.At(x, y) != kMetricWhite; --y)
        ++n;
    return n;
}

bool MetricInkIn(DibDc& dc, const RECT& rc)
{
    // Pixels outside the bitmap are skipped, so a caller may pass a rectangle around a tick that
    // reaches over the edge.
    for (int y = rc.top; y < rc.bottom; ++y)
        for (int x = rc.left; x < rc.right; ++x)
            if (x >= 0 && x < dc.cx && y >= 0 && y < dc.cy && dc.At(x, y) != kMetricWhite)
                return true;
    return false;
}

// Deriving from RulerUnitsTest puts back the horizontal zoom that Draw changes.
class RulerMetricScaleTest : public RulerUnitsTest {
protected:
    static constexpr int kWidth = 200;
    static constexpr int kHeight = 30;
    static constexpr int kLabel = 20;   // h = 10: plain ticks 11, middle ticks 23 high

    // The x of millimetre k at 13 document units per pixel (96 pixels per inch, 100 per cent).
    static int MetricX(int k) { return static_cast<int>((LONG(k) * 47244 / 1000 + 6) / 13); }

    void Draw(DibDc& dc, int nUnit, const RULERSPAN* pSpans)
    {
        // This must be the same 13 that MetricX divides by, or the tests would look for the ticks
        // in the wrong columns.
        g_eng.wZoomH = 13;
        // Wiping the surface lets a test draw twice on one bitmap; otherwise ink from the first
        // drawing would still be found after the second.
        dc.Fill(kMetricWhite);
        HFONT hFont = CreateFontA(-10, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, 0, 0, 0, 0, "DejaVu Sans");
        HGDIOBJ hOldFont = SelectObject(dc.hdc, hFont);
        HGDIOBJ hOldBrush = SelectObject(dc.hdc, GetStockObject(BLACK_BRUSH));
        SetTextColor(dc.hdc, RGB(0, 0, 0));
        const RULERMETRICSCALE scale{RECT{0, 0, kWidth, kHeight}, 0, nUnit, kLabel};
        FrmDrawMetricScaleOn(dc.hdc, scale, pSpans);
        // The old objects go back in before the font is deleted, because GDI must not delete a
        // font that is still selected into a device context. The stock brush needs no deletion.
        SelectObject(dc.hdc, hOldBrush);
        SelectObject(dc.hdc, hOldFont);
        DeleteObject(hFont);
    }
};

TEST_F(RulerMetricScaleTest, TickHeightsFollowTheClientLessTheLabelFont)
{
    // The client height less the label font's is h, here 30 - 20 = 10. With the font taller than
    // the client h is held at 0 and not -10, and both ticks keep a height of 1.
    EXPECT_EQ(FrmMetricTickHeights(30, 20).cyPlain, 11);
    EXPECT_EQ(FrmMetricTickHeights(30, 20).cyMiddle, 23);
    EXPECT_EQ(FrmMetricTickHeights(10, 20).cyPlain, 1);   // a font taller than the client: h is 0
    EXPECT_EQ(FrmMetricTickHeights(10, 20).cyMiddle, 1);
}

TEST_F(RulerMetricScaleTest, EveryMillimetreHasATickAndTheFifthOfTenTheTallOne)
{
    DibDc dc(kWidth, kHeight);
    // The span list is passed without a count; the empty span {0, 0} marks its end and must stay
    // last.
    const RULERSPAN spans[] = {{0, kWidth}, {0, 0}};
    Draw(dc, kRulerUnitMillimetre, spans);
    for (int k = 1; k < 4; ++k) {
        SCOPED_TRACE(k);
        // Millimetres 1, 2 and 3 fall on columns 4, 7 and 11, so the column right after each tick
        // is free and can prove the tick one pixel wide.
        const int x = MetricX(k);
        EXPECT_EQ(MetricTickHeight(dc, x), 11);
        EXPECT_EQ(MetricTickHeight(dc, x + 1), 0) << "one pixel wide";
    }
    EXPECT_EQ(MetricTickHeight(dc, MetricX(5)), 23);
    EXPECT_EQ(MetricTickHeight(dc, MetricX(15)), 23);
    // Ticks 5 and 6 stand on columns 18 and 22, so column 20 lies clear of both.
    EXPECT_EQ(MetricTickHeight(dc, MetricX(6) - 2), 0) << "nothing between ticks";
}

TEST_F(RulerMetricScaleTest, BlockNumbersStandAboveEveryTenthTickButTheFirstAndOnlyInsideSpans)
{
    DibDc dc(kWidth, kHeight);
    const int x10 = MetricX(10);   // block 1: "10" in millimetres
    const int x20 = MetricX(20);   // block 2, outside the second span list below
    // The rectangles end above the plain ticks, which fill the lowest 11 rows, so ink found in
    // them comes from a number. They also keep clear of the 23 pixel middle ticks: the one around
    // column 36 spans 28 to 43, while those ticks stand on 18 and 54.
    const RECT rcAbove10{x10 - 8, 0, x10 + 8, kHeight - 11};
    const RECT rcAbove20{x20 - 8, 0, x20 + 8, kHeight - 11};
    const RECT rcAbove0{0, 0, 6, kHeight - 11};
    const RULERSPAN whole[] = {{0, kWidth}, {0, 0}};
    Draw(dc, kRulerUnitMillimetre, whole);
    EXPECT_TRUE(MetricInkIn(dc, rcAbove10));
    EXPECT_TRUE(MetricInkIn(dc, rcAbove20));
    EXPECT_FALSE(MetricInkIn(dc, rcAbove0)) << "position 0 has no number";
    EXPECT_EQ(MetricTickHeight(dc, x10), 11);

    // A span that ends before the second block: neither its number nor its tick is drawn.
    const RULERSPAN left[] = {{0, x20 - 12}, {0, 0}};
    // The span now ends at column 61, short of the second block's tick on 73 and of the area
    // searched for its number, which starts at 65.
    Draw(dc, kRulerUnitMillimetre, left);
    EXPECT_TRUE(MetricInkIn(dc, rcAbove10));
    EXPECT_FALSE(MetricInkIn(dc, rcAbove20));
    EXPECT_EQ(MetricTickHeight(dc, x20), 0);
    // The middle tick on column 18 lies inside the shorter span, so it shows that the span limits
    // the drawing and does not suppress it.
    EXPECT_EQ(MetricTickHeight(dc, MetricX(5)), 23);
}

TEST_F(RulerMetricScaleTest, CentimetresNumberTheBlocksOneTwoAndMillimetresTenTwenty)
{
    // The numbers differ in width: "1" is narrower than "10", so the ink above the tick spans
    // fewer columns.
    auto inkColumns = [](DibDc& dc, int x) {
        int n = 0;
        // These 21 columns, 26 to 46 around the tick at 36, hold the whole number but neither of
        // the tall middle ticks, which would count as ink too.
        for (int xi = x - 10; xi <= x + 10; ++xi)
            if (MetricInkIn(dc, RECT{xi, 0, xi + 1, kHeight - 11}))
                ++n;
        return n;
    };
    const RULERSPAN whole[] = {{0, kWidth}, {0, 0}};
    DibDc cm(kWidth, kHeight);
    Draw(cm, kRulerUnitCentimetre, whole);
    DibDc mm(kWidth, kHeight);
    Draw(mm, kRulerUnitMillimetre, whole);
    // A missing number would have zero ink columns and pass the comparison below, so the
    // centimetre number must first be shown to exist.
    EXPECT_GT(inkColumns(cm, MetricX(10)), 0);
    EXPECT_LT(inkColumns(cm, MetricX(10)), inkColumns(mm, MetricX(10)));
}

}  // namespace
