// Tests of the cached rendering of graphics boxes on a memory DC with the recording view table and
// the recorded box-engine stand-ins: when a cache is refused, what opening and closing it change,
// the fill and its key, when a box needs drawing again, copies from the cache without the content
// drawer, and the conversions for output devices.
#include "display/screen/boxcache.h"

#include "boxes/pageseams.h"
#include "support/recordedboxdraw.h"
#include "display/driver/drawctx.h"
#include "display/lines/dspbox.h"
#include "display/screen/dib.h"
#include "display/screen/screentest.h"
#include "docwnd/displayrecseams.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "print/drawseams.h"
#include "print/printsettings.h"
#include "support/recordingviewops.h"

#include "platform/win/winuser.h"

#include <memory>
#include <string>

namespace {

// Counts the recorded calls of this name since the log was last cleared. Names are compared by
// content, not by pointer.
long Count(const char* pszName)
{
    long n = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        n += std::string(c.pszName) == pszName ? 1 : 0;
    return n;
}

// Gives each test a 64 by 64 view and one 8 by 6 box at (10, 20), linked to a work record that
// holds its cache. The tests then drive the cache routines through that box.
class BoxCacheTest : public EngineViewTest {
protected:
    BoxCacheTest() : EngineViewTest(64, 64) {}
    void SetUp() override
    {
        EngineViewTest::SetUp();
        m_view.wViewMode = kVwViewDraft;
        m_view.lVisibleWidth = 64;
        m_view.lVisibleHeight = 64;
        m_box.x = 10;
        m_box.y = 20;
        m_box.width = 8;
        m_box.height = 6;
        // The box reaches its work record, and with it the cache, through this link, so changes to
        // m_work are what the cache routines see.
        m_box.contentLink = &m_work;
        m_work = RecordedBoxWork();
        // An unusual window colour, different from white and from the paper, so a fill with the
        // system colour can be told from the others.
        PlatSetSysColor(COLOR_WINDOW, RGB(1, 2, 3));
    }
    void TearDown() override
    {
        // The cache is released first, while the work record and the drawing state it belongs to
        // still exist.
        DspBoxReleaseCache(&m_box);
        // The settings must drop the image before it is deleted, or they would keep a dead handle.
        g_dspScreenSettings.hPageBackground = nullptr;
        if (m_hImage != nullptr)
            DeleteObject(m_hImage);
        m_hImage = nullptr;
        g_fDspBoxCacheBackgroundMode = FALSE;
        PrnReleaseProgramSettings();
        EngineViewTest::TearDown();
    }
    // Right and bottom are exclusive: the box covers x 10 to 17 and y 20 to 25, and the rectangle
    // is (10, 20, 18, 26).
    RECT BoxRect() const { return RECT{m_box.x, m_box.y, m_box.x + m_box.width, m_box.y + m_box.height}; }
    DSPBOX m_box{};
    HBITMAP m_hImage = nullptr;   // the page's background image, for rows that show one
    BOXWORKREC m_work{};
};

TEST_F(BoxCacheTest, NoCacheForAChangedBoxOneThatMayNotBeCachedOrATurnedPage)
{
    // The angles hold whole degrees in the upper 16 bits: 0x5A is 90 and 0x168 is 360. A full turn
    // counts as no turn, so a cache is still made.
    const struct {
        const char* name;
        BOOL fChange, fNoCache;
        LONG angle;
        int answer;
    } rows[] = {
        {"a pending change", TRUE, FALSE, 0, 0},
        {"may not be cached", FALSE, TRUE, 0, 0},
        {"turned by 90 degrees", FALSE, FALSE, 0x5A0000, 0},
        {"a full turn is upright", FALSE, FALSE, 0x1680000, 1},
        {"upright", FALSE, FALSE, 0, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_work.fChangePending = r.fChange;
        m_work.fNoCache = r.fNoCache;
        m_view.draw.pageAngle = r.angle;
        EXPECT_EQ(DspBoxCacheBegin(&m_box, BoxRect()), r.answer);
        EXPECT_EQ(m_work.cache.dib != nullptr, r.answer == 1);
        (void)DspBoxCacheEnd(&m_box);
        BYTE bFlags = 0xFF;
        // Asked after the cache was closed: closing ends the rendering but keeps the image, so a
        // cache that was opened is still there.
        EXPECT_EQ(DspBoxHasCache(&m_box, &bFlags), r.answer == 1);
        DspBoxReleaseCache(&m_box);
    }
}

TEST_F(BoxCacheTest, OpeningRedirectsDrawingIntoTheCacheAndClosingPutsItBack)
{
    // 8 / 3 is 2.67, which has to round up to 3 pixels, or the right edge of the box would be
    // lost. The height is not scaled and stays 6.
    m_view.scaleH = {1, 3, 1};   // three units a pixel across: 8 units need 3 pixels
    // Offsets that are not zero, so that both their clearing on opening and their return on
    // closing can be seen.
    m_view.lLeftPos = 5;
    m_view.lTopPos = 7;
    m_view.draw.pageLeft = 11;
    const HDC hdcWindow = g_dspScreen.curDC;
    // The box engine hears that drawing into the cache starts: an outermost drawing clears the
    // release flag, and a box that asks for it stores its background colour.
    m_work.abFlags[0] = kBoxWorkStoreBackground;
    m_work.crBackground = RGB(9, 9, 9);
    // A nesting depth of 0 makes the next drawing the outermost one, and the release flag starts
    // set so that its clearing shows.
    g_boxDrawNest = BOXDRAWNEST{0, true};
    ASSERT_EQ(DspBoxCacheBegin(&m_box, BoxRect()), 1);
    ASSERT_NE(m_work.cache.dib, nullptr);
    EXPECT_EQ(m_work.cache.dib->GetWidth(), 3) << "rounded up";
    EXPECT_EQ(m_work.cache.dib->GetHeight(), 6);
    EXPECT_EQ(g_dspScreen.curDC, m_work.cache.memDC);
    EXPECT_EQ(m_view.lLeftPos, 0);
    EXPECT_EQ(m_view.lTopPos, 0);
    EXPECT_EQ(m_view.draw.pageLeft, 0);
    EXPECT_EQ(m_work.cache.flags & kDbcRendering, kDbcRendering);
    // The state is pushed before the origin moves, so what is saved is the unshifted state. Moving
    // by (-10, -20) brings the box's corner to (0, 0) of the cache.
    EXPECT_EQ(RecVopLogOf({"PushDrawState", "MoveOrigin"}),
              (std::vector<std::string>{"PushDrawState()", "MoveOrigin(-10, -20)"}));
    EXPECT_EQ(m_work.crBackground, RGB(255, 255, 255));
    EXPECT_FALSE(g_boxDrawNest.fRelease);
    // The stored colour is spoiled on purpose: if the second opening told the box engine again, it
    // would be overwritten with white.
    m_work.crBackground = RGB(9, 9, 9);
    EXPECT_EQ(DspBoxCacheBegin(&m_box, BoxRect()), 1) << "already rendering";
    EXPECT_EQ(m_work.crBackground, RGB(9, 9, 9)) << "told once";
    g_boxDrawNest = BOXDRAWNEST{};

    // The answer of the closing call follows this setting.
    g_dspScreenSettings.fPageBackground = TRUE;
    EXPECT_TRUE(DspBoxCacheEnd(&m_box)) << "the page background is shown";
    EXPECT_EQ(RecVopLogOf({"PopDrawState"}), std::vector<std::string>{"PopDrawState()"});
    EXPECT_EQ(g_dspScreen.curDC, hdcWindow);
    EXPECT_EQ(m_view.lLeftPos, 5);
    EXPECT_EQ(m_view.lTopPos, 7);
    EXPECT_EQ(m_view.draw.pageLeft, 11);
    EXPECT_EQ(m_work.cache.flags & kDbcRendering, 0);
    EXPECT_EQ(m_work.cache.memDC, nullptr);
    // The log is emptied so that any call made by the second closing would show up.
    RecVopReset();
    (void)DspBoxCacheEnd(&m_box);
    EXPECT_TRUE(RecVopLog().empty()) << "closing twice does nothing";
}

TEST_F(BoxCacheTest, TheFillAndItsKeyFollowTheWindow)
{
    // The rows show the order of precedence: background caching wins over an image, an image over
    // system colours, and system colours over the view mode. Only when none of the three applies
    // does the view decide between white and the paper.
    const struct {
        const char* name;
        BOOL fBackgroundMode, fImage, fSystem;
        WORD wViewMode;
        DWORD key;
    } rows[] = {
        {"background caching: the paper", TRUE, TRUE, FALSE, kVwViewWeb, RGB(250, 240, 230)},
        {"a background image: the transparent key", FALSE, TRUE, TRUE, kVwViewDraft, kDibDefaultKey & 0xFFFFFF},
        {"system colours: the window colour", FALSE, FALSE, TRUE, kVwViewDraft, RGB(1, 2, 3)},
        {"draft view: white", FALSE, FALSE, FALSE, kVwViewDraft, RGB(255, 255, 255)},
        {"view mode 0: the paper", FALSE, FALSE, FALSE, kVwViewWeb, RGB(250, 240, 230)},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_dspScreenSettings.abPaper[0] = 250;
        g_dspScreenSettings.abPaper[1] = 240;
        g_dspScreenSettings.abPaper[2] = 230;
        g_dspScreen.fPaperSet = FALSE;
        g_fDspBoxCacheBackgroundMode = r.fBackgroundMode;
        // Made once, by the first row that needs it, and deleted in TearDown.
        if (r.fImage && m_hImage == nullptr)
            m_hImage = CreateBitmap(1, 1, 1, 32, nullptr);
        g_dspScreenSettings.hPageBackground = r.fImage ? m_hImage : nullptr;
        g_dspScreenSettings.fSystemColors = r.fSystem;
        m_view.wViewMode = r.wViewMode;
        ASSERT_EQ(DspBoxCacheBegin(&m_box, BoxRect()), 1);
        EXPECT_EQ(m_work.cache.backgroundKey, r.key);
        // (7, 5) is the last pixel of the 8 by 6 cache, so the fill must have covered all of it.
        EXPECT_EQ(m_work.cache.dib->GetPixel(7, 5), r.key);
        (void)DspBoxCacheEnd(&m_box);
        DspBoxReleaseCache(&m_box);
    }
}

// With the page background shown, the part of it under the box is tiled into the cache before
// the box is drawn, lined up as on the page: the box at (10, 20) starts inside a 4 x 4 tile at
// (2, 0). Not in background-caching mode, nor on an output device of another state.
TEST_F(BoxCacheTest, ThePageBackgroundUnderTheBoxIsTiledIntoTheCacheFirst)
{
    HDC hdcTile = CreateCompatibleDC(g_dspScreen.curDC);
    HBITMAP hTile = CreateCompatibleBitmap(g_dspScreen.curDC, 4, 4);
    const HGDIOBJ hOld = SelectObject(hdcTile, hTile);
    // Each pixel's colour tells its place in the tile: red gives the column and green the row.
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x)
            SetPixel(hdcTile, x, y, RGB(10 * x + 1, 10 * y + 1, 5));
    // A bitmap can be selected into only one DC at a time, so it must leave this one before the
    // cache code can use it.
    SelectObject(hdcTile, hOld);
    DeleteDC(hdcTile);
    g_dspScreenSettings.hPageBackground = hTile;
    struct ROW { const char* name; BOOL shown; BOOL backgroundMode; BYTE device; bool tiled; };
    const ROW rows[] = {
        {"shown on the screen", TRUE, FALSE, 0, true},
        {"on output device state 14", TRUE, FALSE, 14, true},
        {"not shown", FALSE, FALSE, 0, false},
        {"background caching", TRUE, TRUE, 0, false},
        {"another device state", TRUE, FALSE, 3, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_dspScreenSettings.fPageBackground = r.shown;
        g_fDspBoxCacheBackgroundMode = r.backgroundMode;
        g_prnDrawSeams.bDeviceState = r.device;
        ASSERT_EQ(DspBoxCacheBegin(&m_box, BoxRect()), 1);
        EXPECT_EQ((m_work.cache.flags & kDbcPageBackground) != 0, r.tiled);
        if (r.tiled) {
            // 10 mod 4 is 2 and 20 mod 4 is 0, so the cache starts at tile column 2, which is red
            // 21. Cache pixel (2, 3) is page (12, 23), tile column 0 and row 3, hence RGB(1, 31,
            // 5).
            EXPECT_EQ(m_work.cache.dib->GetPixel(0, 0), RGB(21, 1, 5));
            EXPECT_EQ(m_work.cache.dib->GetPixel(1, 0), RGB(31, 1, 5));
            EXPECT_EQ(m_work.cache.dib->GetPixel(2, 3), RGB(1, 31, 5)) << "the next tile across";
        } else {
            EXPECT_NE(m_work.cache.dib->GetPixel(0, 0), RGB(21, 1, 5));
        }
        (void)DspBoxCacheEnd(&m_box);
        DspBoxReleaseCache(&m_box);
    }
    // The shared settings let go of the tile before it is deleted below; TearDown does not delete
    // it.
    g_prnDrawSeams = PRNDRAWSEAMS{};
    g_dspScreenSettings.hPageBackground = nullptr;
    g_dspScreenSettings.fPageBackground = FALSE;
    DeleteObject(hTile);
}

TEST_F(BoxCacheTest, AnUnchangedBoxIsCopiedFromItsCacheWithoutItsContentDrawer)
{
    g_dspScreenSettings.fSystemColors = TRUE;   // the cache is filled with RGB(1, 2, 3)
    LONG lLeft = 0;
    LONG lRight = 0;
    DspBoxDrawCached(nullptr, &m_box, &lLeft, &lRight);
    EXPECT_EQ(lLeft, 10);
    EXPECT_EQ(lRight, 18);
    EXPECT_EQ(Count("BoxDrawContent"), 1);
    // GDI may batch its drawing, so it is flushed before the pixels are read.
    GdiFlush();
    // The pixels read here have red in the high byte, unlike a COLORREF, so RGB(1, 2, 3) appears
    // as 0x010203. (17, 25) is the box's last pixel and (18, 20) the first one outside it.
    EXPECT_EQ(m_dc.At(10, 20) & 0xFFFFFF, 0x010203u) << "the image arrives at the box";
    EXPECT_EQ(m_dc.At(17, 25) & 0xFFFFFF, 0x010203u);
    EXPECT_EQ(m_dc.At(18, 20) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_EQ(m_work.cache.flags & kDbcValid, kDbcValid);

    // Unchanged: copied again without the content drawer.
    m_dc.Fill(0xFFFFFF);
    EngSeamCallsClear();
    DspBoxDrawCached(nullptr, &m_box, &lLeft, &lRight);
    EXPECT_EQ(Count("BoxDrawContent"), 0);
    GdiFlush();
    EXPECT_EQ(m_dc.At(10, 20) & 0xFFFFFF, 0x010203u);

    // Another zoom, a move or a resize: drawn again.
    const struct {
        const char* name;
        void (*change)(VIEWSTATE& v, DSPBOX& b);
    } rows[] = {
        {"zoom", [](VIEWSTATE& v, DSPBOX&) { v.wZoom = 150; }},
        {"moved", [](VIEWSTATE&, DSPBOX& b) { b.x = 12; }},
        {"resized", [](VIEWSTATE&, DSPBOX& b) { b.height = 7; }},
        {"scrolled", [](VIEWSTATE& v, DSPBOX&) { v.lTopPos = 3; }},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The changes add up from row to row. Each is tested against the state remembered by the
        // drawing at the end of the row before.
        r.change(m_view, m_box);
        // The query itself clears the valid flag when it finds a difference, before anything is
        // drawn again.
        EXPECT_EQ(DspBoxNeedsRedraw(&m_box, nullptr), 1);
        EXPECT_EQ(m_work.cache.flags & kDbcValid, 0);
        EngSeamCallsClear();
        DspBoxDrawCached(nullptr, &m_box, &lLeft, &lRight);
        EXPECT_EQ(Count("BoxDrawContent"), 1);
        EXPECT_EQ(DspBoxNeedsRedraw(&m_box, nullptr), 0) << "remembered again";
    }

    // A drawer that fails leaves no valid image.
    m_box.x = 30;
    RecordedBoxDrawResult() = 0;
    DspBoxDrawCached(nullptr, &m_box, &lLeft, &lRight);
    EXPECT_EQ(m_work.cache.dib, nullptr);
    EXPECT_EQ(m_work.cache.flags & kDbcValid, 0);
}

TEST_F(BoxCacheTest, PrintingAndTurnedPagesDrawDirectly)
{
    LONG lLeft = 0;
    LONG lRight = 0;
    m_view.draw.pageAngle = 0x5A0000;
    DspBoxDrawCached(nullptr, &m_box, &lLeft, &lRight);
    EXPECT_EQ(Count("BoxDrawContent"), 1);
    // A turned page gets no cache image, yet the valid flag is set: here it records that the box
    // was drawn in its present state, not that there is an image to copy.
    EXPECT_EQ(m_work.cache.dib, nullptr);
    EXPECT_EQ(m_work.cache.flags & kDbcValid, kDbcValid) << "drawn, and remembered";

    m_view.draw.pageAngle = 0;
    // The flag left by the turned drawing is removed by hand, so that finding it unset later shows
    // that printing does not set it.
    m_work.cache.flags = 0;
    m_view.wViewMode = 6;
    EngSeamCallsClear();
    DspBoxDrawCached(nullptr, &m_box, &lLeft, &lRight);
    EXPECT_EQ(Count("BoxDrawContent"), 1);
    EXPECT_EQ(m_work.cache.flags & kDbcValid, 0) << "nothing remembered while printing";
    // An active shape is not printed.
    m_work.bShape = 1;
    m_work.fShapeActive = TRUE;
    EngSeamCallsClear();
    DspBoxDrawCached(nullptr, &m_box, &lLeft, &lRight);
    EXPECT_EQ(Count("BoxDrawContent"), 0);
}

TEST_F(BoxCacheTest, AControlBoxMovesItsWindowAndAnswersWhetherItIsPainted)
{
    WNDCLASSA wc{};
    wc.lpfnWndProc = DefWindowProcA;
    wc.lpszClassName = "BoxCacheTestWnd";
    RegisterClassA(&wc);
    HWND hParent = CreateWindowExA(0, "BoxCacheTestWnd", "", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
    // The control starts at (0, 0) with size 5 by 5, so the rectangle checked later can only come
    // from the redraw query moving it.
    HWND hControl = CreateWindowExA(0, "BoxCacheTestWnd", "", WS_CHILD, 0, 0, 5, 5, hParent, nullptr, nullptr, nullptr);
    m_work.bContentKind = kBoxContentControl;
    m_work.bControlFlags = kBoxWorkControl;
    m_work.hwndControl = hControl;
    ASSERT_TRUE(DspBoxIsControl(&m_box));
    auto pCtx = std::make_unique<DRAWCTX>();
    pCtx->clipTop = 0;
    pCtx->clipBottom = 100;
    // For a control box the query also does work: it moves the window to the box's place. It
    // answers 1 because y 20 to 26 lies inside the clip range 0 to 100.
    EXPECT_EQ(DspBoxNeedsRedraw(&m_box, pCtx.get()), 1);
    RECT rc{};
    GetWindowRect(hControl, &rc);
    // GetWindowRect answers in screen coordinates. The rectangle is mapped as two points into the
    // parent's, in which the box's place is given.
    MapWindowPoints(nullptr, hParent, reinterpret_cast<POINT*>(&rc), 2);
    EXPECT_EQ(rc.left, 10);
    EXPECT_EQ(rc.top, 20);
    EXPECT_EQ(rc.right, 18);
    EXPECT_EQ(rc.bottom, 26);
    // The box ends at 26, above the new clip top of 30, so there is nothing to paint.
    pCtx->clipTop = 30;
    EXPECT_EQ(DspBoxNeedsRedraw(&m_box, pCtx.get()), 0) << "outside the area painted";
    // The content kind still says control; clearing the flag byte alone is enough to end it.
    m_work.bControlFlags = 0;
    EXPECT_FALSE(DspBoxIsControl(&m_box));
    DestroyWindow(hControl);
    DestroyWindow(hParent);
}

TEST_F(BoxCacheTest, OutputDevicesConvertAtThePrintersResolution)
{
    m_view.scaleH = {1, 4, 1};
    m_view.scaleV = {1, 5, 1};
    // With the view's scale, 40 / 4 is 10 pixels across and 3 * 5 is 15 units down.
    EXPECT_EQ(DspBoxToPixelX(&m_view, 40), 10);
    EXPECT_EQ(DspBoxToDocY(&m_view, 3), 15);
    g_dspScreenSettings.fOutputDevice = TRUE;
    // A custom resolution of the print settings is the output device's.
    PrnReleaseProgramSettings();
    ASSERT_EQ(PrnProgramSettings()->SetDpiX(300), S_OK);
    ASSERT_EQ(PrnProgramSettings()->SetDpiY(300), S_OK);
    EXPECT_EQ(DspBoxToPixelX(&m_view, 1200), 300);
    // At 300 dots an inch and 1200 units an inch, 300 pixels are 1200 units. The view's own
    // vertical scale would have given 300 * 5 = 1500, so this shows that the printer's resolution
    // is used.
    EXPECT_EQ(DspBoxToDocY(&m_view, 300), 1200);
}

}  // namespace
