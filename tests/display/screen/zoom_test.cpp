// zoom_test.cpp: the zoom of a view (scales, effective zoom, window and scroll kept in whole
// pixels), the best zoom search, the zoom command with its state function and fitted modes, the
// zoom and view-mode queries and the display pitch, over a view of a 13-units-per-pixel screen.
#include "display/screen/zoom.h"
#include "support/recordedboxdraw.h"
#include "tables/fmtcmds.h"

#include "core/cmdtables.h"
#include "core/exec.h"
#include "core/token.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/steptest.h"
#include "engine/tokenparam.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "engine/liststep.h"
#include "platform/maker/dam/dam.h"
#include "frame/docwndinfo.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

std::vector<UINT> g_zoomRequests;   // what slot 43 was asked for

// Takes the place of the SetZoom operation. The request is noted first and then the real
// DspSetZoomScale runs, so code that asks for a zoom and reads back the effective one still sees
// true results while the list shows every request and its order.
int CountingSetZoom(VIEWSTATE* pView, UINT uPercent)
{
    g_zoomRequests.push_back(uPercent);
    DspSetZoomScale(pView, uPercent);
    return 0;
}

// A 600 x 400 pixel window of a 13-units-per-pixel screen at 100 % over a long document; the
// current document window's view, drawn windowless so the update driver leaves the redraw word.
class ZoomTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("ab")}, 0);
        g_zoomRequests.clear();
        // The operations are copied so that the counting entry goes into the fixture's own table
        // and the template stays as it is.
        m_ops = VwViewOpsTemplate();
        m_ops.SetZoom = CountingSetZoom;
        m_view.ops = &m_ops;
        SetBase(13);
        m_view.bFlags = kVwFlagWindowless;
        m_view.wViewMode = kVwViewDraft;
        m_view.lDocWidth = 20000;
        m_view.lDocHeight = 200000;
        m_info.view = &m_view;
        m_info.frameWnd = reinterpret_cast<HWND>(static_cast<UINT_PTR>(0x5150));
        FrmSetCurDocWndInfo(&m_info);
        g_dsp.pView = &m_view;
        // The page list's header is put aside by a plain copy and an empty one takes its place, so
        // a test's pages get memory of their own. TearDown must reset the test's list before
        // copying the saved header back; in the other order the reset would hit the saved list.
        m_savedPages = g_eng.doc.aLists[kDspListPages];
        g_eng.doc.aLists[kDspListPages] = DAMLIST{};
        g_dspDisplay = DSPDISPLAYSETTINGS{};
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        FrmSetCurDocWndInfo(nullptr);
        FrmWndExtraReset();
        g_dsp.pView = nullptr;
        g_eng.redraw.flags = 0;
        DAMreset(&g_eng.doc.aLists[kDspListPages]);
        g_eng.doc.aLists[kDspListPages] = m_savedPages;
        g_dspDisplay = DSPDISPLAYSETTINGS{};
        StepTest::TearDown();
    }
    // Sets the base and the current scales alike and sizes the window as 600 x 400 pixels in
    // document units: 13 gives 7800 x 5200, 1 gives 600 x 400. The scroll position is not touched,
    // so a test that depends on it sets it afterwards.
    void SetBase(WORD wDen)
    {
        m_view.baseScaleH = m_view.baseScaleV = m_view.scaleH = m_view.scaleV = VWSCALE{1, wDen, 1};
        m_view.wZoom = 100;
        m_view.lVisibleWidth = 600 * wDen;
        m_view.lVisibleHeight = 400 * wDen;
    }
    // One more page in the document's page list, of the given width and height in both measures
    // with one-inch side margins; it becomes the current page.
    static void OnePage(WORD cx, WORD cy, DWORD yTop = 0)
    {
        DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
        // A record size of 0 marks a list that is not set up yet, as SetUp leaves it; a second
        // page then joins the first. A failed ASSERT_TRUE returns from this helper alone, not from
        // the test that called it.
        if (pPages->cbRecord == 0) {
            ASSERT_TRUE(DAMinit(pPages, sizeof(DSPPAGE), 4 * sizeof(DSPPAGE)));
        }
        auto* p = static_cast<DSPPAGE*>(EngListNext(pPages));
        p->absTopNormal = p->absTopPage = yTop;
        p->pageHeightNormal = p->pageHeightPage = cy;
        p->pageWidth = cx;
        p->pageMarginLeft = p->pageMarginRight = 1200;
    }
    static void NoPages() { DAMreset(&g_eng.doc.aLists[kDspListPages]); }
    // Calls the command's handler directly, without its state function, so a limit seen through
    // this helper, such as 20 becoming 25, is kept by the handler itself.
    static int Zoom(LONG lParam)
    {
        CQMToken t(0x017F);
        (void)t.SetParamCount(1);
        (void)t.SetParamInteger(0, lParam);
        return DspZoomCommand(&t);
    }

    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    DOCWNDINFO m_info{};
    DAMLIST m_savedPages{};
};

TEST_F(ZoomTest, TheZoomSetsTheScalesTheEffectiveZoomAndTheWindowInWholePixels)
{
    // The expected denominator is 1300 / percent rounded to the nearest whole number, and the
    // effective zoom is 1300 / denominator cut down. For 200 %: (1300 + 100) / 200 = 7, then 1300
    // / 7 = 185. For 800 %: (1300 + 400) / 800 = 2, then 1300 / 2 = 650.
    const struct {
        const char* name;
        UINT percent;
        WORD den;
        WORD zoom;
    } rows[] = {
        {"33 % rounds 1300 / 33 to 39", 33, 39, 33},
        {"200 % rounds to 7, effective 185", 200, 7, 185},
        {"800 % rounds to 2", 800, 2, 650},
        {"1 % is 1300", 1, 1300, 1},
        {"100 % is the base", 100, 13, 100},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // The rows follow each other without a new SetBase, which shows that a zoom is worked out
        // from the base scales and not from the last zoom: 200 % after 33 % gives 7, where
        // starting from 39 would give about 20.
        DspSetZoomScale(&m_view, r.percent);
        EXPECT_EQ(m_view.scaleH.wDen, r.den);
        EXPECT_EQ(m_view.scaleV.wDen, r.den);
        EXPECT_EQ(m_view.scaleH.wNum, 1);
        EXPECT_EQ(m_view.wZoom, r.zoom);
        EXPECT_EQ(m_view.lVisibleWidth, 600 * r.den) << "the window keeps its 600 pixels";
        EXPECT_EQ(m_view.lVisibleHeight, 400 * r.den);
    }
    // 100 puts the base triples back exactly, factor included.
    m_view.baseScaleH = VWSCALE{2, 26, 3};
    DspSetZoomScale(&m_view, 50);
    EXPECT_EQ(m_view.scaleH.wDen, 26) << "(2600 + 50) / 100";
    DspSetZoomScale(&m_view, 100);
    // The denominator is 26 at 50 % as well as in the base, so it alone would not tell a restored
    // triple from a computed one; the numerator 2 and the factor 3 do.
    EXPECT_EQ(m_view.scaleH.wNum, 2);
    EXPECT_EQ(m_view.scaleH.wDen, 26);
    EXPECT_EQ(m_view.scaleH.nFactor, 3);
}

TEST_F(ZoomTest, OnePixelAcrossInDocumentUnitsFollowsTheZoom)
{
    const struct {
        const char* name;
        UINT percent;
        LONG pixel;
    } rows[] = {
        {"100 %: the screen's 13 units", 100, 13},
        {"200 %: 1300 / 200 rounds to 7", 200, 7},
        {"33 %: 39", 33, 39},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DspSetZoomScale(&m_view, r.percent);
        EXPECT_EQ(VwMulViewUnit(&m_view, 1), r.pixel);
        // The pixel is rounded once and then multiplied: at 200 % eleven pixels are 11 x 7 = 77
        // units, not 11 x 6.5 = 71.5 rounded.
        EXPECT_EQ(VwMulViewUnit(&m_view, 11), 11 * r.pixel) << "a tolerance of 11 pixels";
        EXPECT_EQ(VwMulViewUnit(11), 11 * r.pixel) << "the current view's";
    }
    // Only the horizontal scale counts.
    m_view.scaleV.wDen = 50;
    // The last row left the horizontal denominator at 39, so two pixels are 78 units; reading the
    // vertical 50 would give 100.
    EXPECT_EQ(VwMulViewUnit(2), 2 * 39);
    g_dsp.pView = nullptr;
    EXPECT_EQ(VwMulViewUnit(11), 11) << "without a view a unit is a pixel";
}

TEST_F(ZoomTest, TheScrollStaysInsideTheDocumentOnWholePixels)
{
    // In the second row the last allowed top is 200000 - 15600 = 184400, which lies inside a
    // pixel; cut down to a multiple of 39 it is 4728 x 39 = 184392. In the third, 1000 becomes 25
    // x 39 = 975.
    const struct {
        const char* name;
        LONG left, top;
        LONG expectLeft, expectTop;
    } rows[] = {
        // At 33 % the window is 600 x 39 = 23400 wide (more than the document) and 15600 high.
        {"a window wider than the document goes to 0", 19000, 0, 0, 0},
        {"past the end comes back to document less window, snapped", 0, 199000, 0, (200000 - 15600) / 39 * 39},
        {"inside stays, snapped down to a pixel", 0, 1000, 0, 1000 / 39 * 39},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Brings back the 100 % scales and window, so that each row zooms from the same state with
        // just its own scroll position.
        SetBase(13);
        m_view.lLeftPos = r.left;
        m_view.lTopPos = r.top;
        DspSetZoomScale(&m_view, 33);
        EXPECT_EQ(m_view.lLeftPos, r.expectLeft);
        EXPECT_EQ(m_view.lTopPos, r.expectTop);
    }
}

TEST_F(ZoomTest, TheBestZoomStepsDownUntilTheEffectiveZoomIsNotAbove)
{
    // One unit a pixel: 70 % to 67 % round to one unit (100 % effective), 66 % to two (50 %).
    SetBase(1);
    // With one unit a pixel the denominator is 100 / percent rounded: 67 gives (100 + 33) / 67 =
    // 1, still 100 % and above the request, while 66 gives 133 / 66 = 2, which is 50 % and ends
    // the search.
    EXPECT_EQ(DspZoomToBest(70), 50u);
    EXPECT_EQ(g_zoomRequests, (std::vector<UINT>{70, 69, 68, 67, 66, 50})) << "then once more with the result";
    EXPECT_EQ(m_view.wZoom, 50);

    g_zoomRequests.clear();
    SetBase(13);
    EXPECT_EQ(DspZoomToBest(33), 33u);
    EXPECT_EQ(g_zoomRequests, (std::vector<UINT>{33, 33}));
    g_zoomRequests.clear();
    // SetBase is left out here on purpose of the check: the view still stands at 33 % from the
    // call before, so the search ends with the zoom it began with and the closing request falls
    // away.
    EXPECT_EQ(DspZoomToBest(33), 33u);
    EXPECT_EQ(g_zoomRequests, (std::vector<UINT>{33})) << "no second call when the zoom did not change";
}

TEST_F(ZoomTest, TheStateFunctionTakesOnePercentageOrAFittedMode)
{
    // An expected 0 accepts the token and 1 refuses it. The fitted modes are read as signed 16-bit
    // values, so 0xFFFF and 0xFFFD, which are 65535 and 65533 in a LONG, pass as -1 and -3.
    const struct {
        const char* name;
        std::vector<LONG> params;
        int expected;
    } rows[] = {
        {"1", {1}, 0},          {"800", {800}, 0},     {"-1 page width", {0xFFFF}, 0},
        {"-2 page", {-2}, 0},   {"-3 text", {0xFFFD}, 0}, {"801", {801}, 1},
        {"0", {0}, 1},          {"-4", {-4}, 1},       {"no parameter", {}, 1},
        {"two parameters", {100, 100}, 1},
    };
    const CMDENTRY* pEntry = TokProductEntry(0x017F);
    ASSERT_NE(pEntry, nullptr);
    EXPECT_EQ(pEntry->pfnValidator, &DspZoomCommandState);
    EXPECT_EQ(pEntry->pfnHandler, &DspZoomCommand);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        CQMToken t(0x017F);
        (void)t.SetParamCount(UINT(r.params.size()));
        for (size_t i = 0; i < r.params.size(); ++i)
            (void)t.SetParamInteger(UINT(i), r.params[i]);
        EXPECT_EQ(DspZoomCommandState(&t), r.expected);
    }
}

TEST_F(ZoomTest, TheCommandSetsPlainAndFittedZooms)
{
    // A Letter page 10200 x 13200; the window is 7800 x 5200 units at 100 %.
    const struct {
        const char* name;
        WORD viewMode;
        WORD pageWidth;
        LONG param;
        // The first percentage handed to SetZoom; later requests may be lower, as the best zoom
        // search steps down. Whole page takes the smaller fit: 5200 / 13200 is 39 % against 76 %
        // for the width. In page view two pages need 20400 units, and 7800 / 20400 = 38 % is
        // smaller still. The text width is 10200 less two margins of 1200.
        UINT firstRequest;
    } rows[] = {
        {"20 becomes 25", kVwViewDraft, 10200, 20, 25},
        {"800 stays", kVwViewDraft, 10200, 800, 800},
        {"page width: 7800 / 10200", kVwViewDraft, 10200, -1, 76},
        {"text width: 7800 / 7800", kVwViewDraft, 10200, -3, 100},
        {"whole page: the height decides", kVwViewDraft, 10200, -2, 39},
        {"whole page in page view: two pages across", kVwViewPage, 10200, -2, 38},
        {"a tiny page is held to 800", kVwViewDraft, 100, -1, 800},
        {"a huge page is held to 25", kVwViewDraft, 65000, -1, 25},
    };
    // A box of the document with a cached rendering.
    BOXWORKREC work{};
    const ScopedDocumentBox docBox(&work);
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        SetBase(13);
        m_view.wViewMode = r.viewMode;
        NoPages();
        OnePage(r.pageWidth, 13200);
        g_zoomRequests.clear();
        EngSeamCallsClear();
        // The valid flag, the held table change and the stage are set again for each row because
        // the command is expected to clear all three; left over from the row before, the checks
        // below would pass without proving anything.
        work.cache.flags = kDbcValid;
        g_eng.wPendingTableGroup = 0x200;   // a cell format change held
        g_tblFmtStage.wChanges = kTblFsLock;
        EXPECT_EQ(Zoom(r.param), 0);
        EXPECT_EQ(g_eng.wPendingTableGroup, 0) << "the held change was written";
        ASSERT_FALSE(g_zoomRequests.empty());
        EXPECT_EQ(g_zoomRequests.front(), r.firstRequest);
        // The effective zoom may fall below the request but not rise above it: 800 ends as 650,
        // since the denominator can be no finer than 2 there.
        EXPECT_LE(m_view.wZoom, std::max<UINT>(r.firstRequest, 25));
        const std::vector<std::string> calls = Calls();
        ASSERT_GE(calls.size(), 3u);
        EXPECT_EQ(g_tblFmtStage.wChanges, 0) << "the cells' writer emptied the stage";
        EXPECT_EQ(work.cache.flags & kDbcValid, 0) << "the box's rendering is made again at the new zoom";
        EXPECT_NE(std::find(calls.begin(), calls.end(), "VwRecalcLayout"), calls.end());
        EXPECT_NE(std::find(calls.begin(), calls.end(), "MrgAdjustCaret"), calls.end())
            << "the refresh at the cursor placed the caret afterwards";
        // The page fit leaves bit 0x80 clear, while the other zooms set it along with 0x04.
        EXPECT_EQ(g_eng.redraw.flags, r.param == -2 ? 0x04 : 0x84);
    }
}

TEST_F(ZoomTest, AVisibleCaretLineStaysInTheWindowAndThePageFitShowsThePageTop)
{
    // The caret line near the window's bottom: zooming in leaves it below the smaller window.
    m_view.lTopPos = 13000;
    m_view.lCaretY = 13000 + 5000;
    m_view.dwCaretPlacement = 150;
    // At 200 % the window is 400 x 7 = 2800 units high, so from 12999 it would end at 15799, above
    // the caret line's end at 18150. The top has to reach 15350 at least, which rounds up to the
    // whole pixel 15351.
    EXPECT_EQ(Zoom(200), 0);
    const LONG lBottom = m_view.lTopPos + m_view.lVisibleHeight;
    EXPECT_GE(lBottom, m_view.lCaretY + 150) << "scrolled down to show the line";
    EXPECT_LT(lBottom - (m_view.lCaretY + 150), m_view.scaleV.wDen) << "by whole pixels only";
    EXPECT_EQ(m_view.lTopPos % m_view.scaleV.wDen, 0);

    // A caret that did not show does not pull the view.
    SetBase(13);
    m_view.lTopPos = 13000;
    m_view.lCaretY = 100;
    EXPECT_EQ(Zoom(200), 0);
    // Caret y 100 lies above the window's top of 13000, so the position is merely snapped, to
    // 12999.
    EXPECT_EQ(m_view.lTopPos, 13000 / 7 * 7);

    // The page fit scrolls to the top of the page at the window's top.
    SetBase(13);
    OnePage(10200, 13200, 0);
    OnePage(10200, 13200, 13200);
    m_view.lTopPos = 20000;
    EXPECT_EQ(Zoom(-2), 0);
    // Position 20000 lies on the second page, which begins at 13200. That top is 400 whole pixels
    // at the fitted scale of 33 units, so snapping does not move it.
    EXPECT_EQ(m_view.lTopPos, 13200);

    // While the caret shows, the fit takes the document's current page (the second) instead.
    SetBase(13);
    m_view.lTopPos = 0;
    m_view.lCaretY = 100;
    // The page at the window's top is now the first one, with top 0, so a result of 13200 can come
    // only from the current page, the last one that OnePage added.
    EXPECT_EQ(Zoom(-2), 0);
    EXPECT_EQ(m_view.lTopPos, 13200);
}

TEST_F(ZoomTest, TheQueryAnswersTheCurrentWindowsZoom)
{
    DspSetZoomScale(&m_view, 200);
    EXPECT_EQ(EngQueryEnvValue(0x40F1, 0), 185);
    // The current window's view, not the engine's current one.
    VIEWSTATE other{};
    other.wZoom = 50;
    g_dsp.pView = &other;
    EXPECT_EQ(EngQueryEnvValue(0x40F1, 0), 185);
    FrmSetCurDocWndInfo(nullptr);
    EXPECT_EQ(EngQueryEnvValue(0x40F1, 0), 50) << "no window: the engine's current view";
}

TEST_F(ZoomTest, TheDisplayPitchModeSwitchesTheManualBitThatTheQueryReports)
{
    g_dspDisplay.wPitch = 0xC350;
    const CMDENTRY* pEntry = TokProductEntry(0x01C4);
    ASSERT_NE(pEntry, nullptr);
    ASSERT_NE(pEntry->pfnValidator, nullptr);
    // Mode 1 comes before 0, so the bit is seen both set and cleared again; mode 2 stops at the
    // validator and its handler is not run.
    for (LONG lMode : {1L, 0L, 2L}) {
        SCOPED_TRACE(lMode);
        CQMToken t(0x01C4);
        (void)t.SetParamCount(2);
        (void)t.SetParamInteger(0, lMode);
        (void)t.SetParamInteger(1, 99);
        if (lMode == 2) {
            EXPECT_NE(pEntry->pfnValidator(&t), 0) << "the validator refuses other modes";
            continue;
        }
        EXPECT_EQ(pEntry->pfnValidator(&t), 0);
        EXPECT_EQ(pEntry->pfnHandler(&t), 0);
        int n = 0;
        TOKENPARAM* p = TokRunEnvQuery(0x418F, nullptr, 0, &n);
        ASSERT_NE(p, nullptr);
        ASSERT_EQ(n, 2);
        EXPECT_EQ(p[0].dwType, DWORD(kTpInteger));
        EXPECT_EQ(p[0].GetValue(), lMode);
        EXPECT_EQ(p[1].dwType, DWORD(kTpTypeX));
        EXPECT_EQ(p[1].GetValue(), 0xC350) << "the setting's pitch, not the Value parameter";
        // The query hands its parameter array over to the caller, who has to free it.
        EngParamArrayFree(p);
    }
}

}  // namespace
