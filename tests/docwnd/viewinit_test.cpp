// View records: making and setting them up, the three operation tables, the template bodies,
// the conversions and the packing of window points.
#include "boxes/viewdefaults.h"
#include "core/settingreaders.h"
#include "display/viewops.h"
#include "display/viewpos.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/viewturn.h"
#include "display/vwmodule.h"
#include "docwnd/viewtables.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "frame/seams.h"
#include "platform/maker/vgx/gidevice.h"
#include "platform/win/win32.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "support/dlgsupport.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <fstream>
#include <iterator>

#include <set>

namespace {

// Makes view records of several kinds and checks the fields, windows, operation tables and
// conversions they end up with. The views depend on shared state: the display settings, the screen
// resolution, the current view, the current document window record and the tables the module makes
// once. SetUp brings all of that to a known start and TearDown puts it back, after freeing the
// views the test handed to Make or Keep. Screen resolution matters throughout, because 96 dpi
// gives the 13 document units a pixel that most expected numbers are built on. TemplateOpsTest
// builds on this fixture to call the template table's bodies directly.
class ViewInitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Dropping the tables first means each test sees them being made, whatever ran before it.
        VwModuleShutdown();
        GdiSetLogPixels(96, 96);
        m_savedDisplay = g_appDisplaySettings;
        m_pSavedView = g_dsp.pView;
        m_pSavedInfo = FrmCurDocWndInfo();
        // Setting up a view reads and writes the current document window record, so a leftover one
        // would change the results.
        FrmSetCurDocWndInfo(nullptr);
        EngSeamCallsClear();
        RecVopReset();
    }
    void TearDown() override
    {
        // The windows go with no current record: one a test body named is its own and gone.
        FrmSetCurDocWndInfo(nullptr);
        for (VIEWSTATE* p : m_views) {
            // A reduced view holds the marker kVwReducedWindow in place of a real window, and that
            // must not reach DestroyWindow.
            if (p->hWnd != nullptr && p->hWnd != kVwReducedWindow)
                DestroyWindow(p->hWnd);
            DlgFreePreviewContext(p);
        }
        PlatHeapFailReset();
        // The tables go only after the views, whose ops pointers refer to them.
        VwModuleShutdown();
        GdiSetLogPixels(96, 96);
        g_appDisplaySettings = m_savedDisplay;
        g_dsp.pView = m_pSavedView;
        FrmSetCurDocWndInfo(m_pSavedInfo);
        EngSeamCallsClear();
        RecVopReset();
    }
    // A view made by VwCreateView, freed at the end of the test.
    VIEWSTATE* Make(WORD wKind, LONG lWidth = 10200, LONG lHeight = 13200, VIEWSTATE* pParent = nullptr)
    {
        // The default size is 8.5 by 11 inches at 1200 units an inch: 10200 / 1200 and 13200 /
        // 1200. Draft view is always asked for here, so a test that finds another mode knows it
        // came from the preference.
        VIEWSTATE* p = VwCreateView(nullptr, kVwViewDraft, lWidth, lHeight, pParent, wKind);
        if (p != nullptr)
            m_views.push_back(p);
        return p;
    }
    // Takes over a view made by another maker than VwCreateView, so that TearDown frees it too;
    // null passes through without being recorded.
    VIEWSTATE* Keep(VIEWSTATE* p)
    {
        if (p != nullptr)
            m_views.push_back(p);
        return p;
    }
    // The part of the screen width that a full-size window cannot show the document in: both side
    // borders and the vertical scroll bar.
    static int FrameMarginX()
    {
        return GetSystemMetrics(SM_CXFRAME) * 2 + GetSystemMetrics(SM_CXVSCROLL);
    }
    // The same for the height, where the caption counts as well.
    static int FrameMarginY()
    {
        return GetSystemMetrics(SM_CYFRAME) * 2 + GetSystemMetrics(SM_CYCAPTION) +
               GetSystemMetrics(SM_CYHSCROLL);
    }
    static bool SeamCalled(const char* pszName)
    {
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::string(c.pszName) == pszName)
                return true;
        return false;
    }

    // Holds no null pointers, since Make and Keep filter them; TearDown relies on that. A view
    // freed by the test body must not be in here, or it would be freed twice.
    std::vector<VIEWSTATE*> m_views;
    APPDISPLAYSETTINGS m_savedDisplay;
    VIEWSTATE* m_pSavedView = nullptr;
    DOCWNDINFO* m_pSavedInfo = nullptr;
    DOCWNDINFO m_info{};   // a document window's record a test names current, alive to the end
};

TEST_F(ViewInitTest, CreateViewFillsTheRecordAndMakesItsWindow)
{
    // Preference 1 has to win over the draft mode that Make passes.
    g_appDisplaySettings.wDefaultView = 1;
    g_appDisplaySettings.wZoomPercent = 100;
    VIEWSTATE* v = Make(kVwKindPlain);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->ops, VwScreenOps());
    EXPECT_NE(v->pObjCallbacks, nullptr);
    ASSERT_NE(v->pDevice, nullptr);
    EXPECT_EQ(v->pDevice->DisplayKind(), kGiDisplayWindow);
    EXPECT_EQ(v->pDevice->MaxExtent().cx, 0xFFFF);
    EXPECT_EQ(v->pDevice->MaxExtent().cy, 0xFFFF);
    EXPECT_EQ(v->wViewMode, kVwViewPage) << "the page preference gives page view";
    EXPECT_EQ(v->wZoom, 100);
    EXPECT_EQ(v->wCaretHide, 1);
    EXPECT_EQ(v->wMarkerWidth, 120) << "without bitmap 7349 the marker stays 120 x 120";
    EXPECT_EQ(v->wMarkerHeight, 120);
    EXPECT_EQ(v->wFixed, 50);
    EXPECT_EQ(v->bFlags, kVwFlagSetUp);
    EXPECT_EQ(v->lDocWidth, 10200);
    EXPECT_EQ(v->lDocHeight, 13200);
    EXPECT_EQ(v->lLeftPos, 0);
    EXPECT_EQ(v->lTopPos, 0);
    // 1200 units an inch over 96 pixels an inch is 12.5, kept as 13.
    EXPECT_EQ(v->baseScaleH.wDen, 13);
    EXPECT_EQ(v->scaleV.wDen, 13);
    const LONG lWindow = (GetSystemMetrics(SM_CXSCREEN) - FrameMarginX()) * 13;
    EXPECT_EQ(v->lVisibleWidth, lWindow);
    EXPECT_EQ(v->lVisibleHeight, (GetSystemMetrics(SM_CYSCREEN) - FrameMarginY()) * 13);
    // The centring below holds only when the window is wider than the document, so a screen too
    // small for it stops the test here.
    ASSERT_GT(lWindow, 10200);
    EXPECT_EQ(v->draw.pageLeft, (lWindow - 10200) / 2) << "a narrow document stands in the middle";
    EXPECT_EQ(v->drawStack.cbRecord, sizeof(VWDRAWSTATE));
    EXPECT_EQ(v->drawStack.cPerBlock, 96u) << "96 drawing states a block";
    ASSERT_NE(v->hWnd, nullptr);
    EXPECT_TRUE(IsWindow(v->hWnd));
    // The device must draw into the very window the view made, not merely into some window.
    EXPECT_EQ(static_cast<CGIWINDISPLAY*>(v->pDevice)->Window(), v->hWnd);

    // A document wider than the window starts at the left edge; the draft preference gives
    // draft view.
    g_appDisplaySettings.wDefaultView = 0;
    // 100 units more than the window shows leaves no spare width to share out, so the page offset
    // stays 0.
    VIEWSTATE* w = Make(kVwKindPlain, lWindow + 100);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->draw.pageLeft, 0);
    EXPECT_EQ(w->wViewMode, kVwViewDraft);
    EXPECT_EQ(w->ops, v->ops) << "every screen view shares the screen table";
}

// The records come from a zeroed heap block: the fields whose start value is not 0 must still
// hold it. A decoration limit left at 0 cut every underline back to the page's left edge, so a
// word typed after plain text drew its underline under the text before it.
TEST_F(ViewInitTest, ANewRecordStartsWithTheFieldsThatAreNotZeroAtTheirStartValues)
{
    g_appDisplaySettings.wZoomPercent = 100;
    VIEWSTATE* v = Make(kVwKindPlain);
    ASSERT_NE(v, nullptr);
    VIEWSTATE* s = VwCreateScreenView(96, 96);
    ASSERT_NE(s, nullptr);
    // The two views come from different makers, and both must fill in these fields.
    for (const VIEWSTATE* p : {v, s}) {
        EXPECT_EQ(p->decoLimit, kVwNoDecoLimit);
        EXPECT_EQ(p->wScrollMin, 1);
    }
    // This view was not handed to Keep, so it is freed here.
    DlgFreePreviewContext(s);
}

TEST_F(ViewInitTest, TheMarkerTakesTheSizeOfBitmap7349)
{
    // The program's bitmaps as the resource file in use.
    std::ifstream in(QM_SOURCE_DIR "/res/en/bitmaps.txt", std::ios::binary);
    const std::string strSource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    RESMODULE bitmaps{0x102, {}};
    std::string strErrors;
    ASSERT_TRUE(ResParseSource(strSource, "bitmaps.txt", bitmaps.texts, strErrors)) << strErrors;
    // From here on the parsed module is where LoadBitmapA finds its bitmaps, both for this test
    // and for the view made below.
    ASSERT_TRUE(WresTestUseModules({bitmaps}, "bitmaps.qrs"));
    const HBITMAP hbm = LoadBitmapA(nullptr, MAKEINTRESOURCEA(7349));
    ASSERT_NE(hbm, nullptr);
    BITMAP bm{};
    ASSERT_NE(GetObjectA(hbm, sizeof(bm), &bm), 0);
    // The size has been copied into bm, so the handle is no longer needed; the view loads the
    // bitmap for itself.
    DeleteObject(hbm);
    VIEWSTATE* v = Make(kVwKindPlain);
    ASSERT_NE(v, nullptr);
    // The marker is kept in document units, hence the bitmap's pixels times 13.
    EXPECT_EQ(v->wMarkerWidth, bm.bmWidth * 13);
    EXPECT_EQ(v->wMarkerHeight, bm.bmHeight * 13);

    // Damaged bitmaps are refused before a row is read.
    const std::string strHeader8x12 = "28 00 00 00 08 00 00 00 0C 00 00 00 01 00 01 00 00 00 00 00 30 00 00 00 "
                                      "00 00 00 00 00 00 00 00 02 00 00 00 00 00 00 00 ";
    const RESMODULE damaged{0x102, {{1, strHeader8x12 + "00 00 00 00 FF FF FF 00 18 00 00 00"},   // rows cut
                                    {2, "28 00 00 00 08 00"},                                     // header cut
                                    {3, "28 00 00 00 08 00 00 00 0C 00 00 00 01 00 07 00 00 00 00 00 "
                                        "30 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00 00"}}};   // 7 bits
    ASSERT_TRUE(WresTestUseModules({damaged}, "damaged.qrs"));
    for (int n : {1, 2, 3}) {
        SCOPED_TRACE(n);
        // Clearing the last error first proves that the code checked below was set by this call.
        SetLastError(0);
        EXPECT_EQ(LoadBitmapA(nullptr, MAKEINTRESOURCEA(n)), nullptr);
        EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_RESOURCE_DATA_NOT_FOUND));
    }
    // Takes the damaged module out of use again, so that later tests do not load from it.
    WresReset();
}

TEST_F(ViewInitTest, BaseScalesFollowTheScreenResolutionOrTheParent)
{
    struct ROW {
        const char* name;
        int nDpiX, nDpiY;
        WORD wScaleH, wScaleV;
    };
    // The expected scale is 1200 / dpi to the nearest whole number and at least 1: 1200 / 96 =
    // 12.5 gives 13, 1200 / 120 gives 10, and 1200 / 2400 = 0.5 gives 1. A scale of 0 would make
    // every conversion divide by zero.
    const ROW rows[] = {
        {"96 dpi", 96, 96, 13, 13},
        {"120 dpi", 120, 120, 10, 10},
        {"1200 dpi", 1200, 1200, 1, 1},
        {"2400 dpi is still 1", 2400, 2400, 1, 1},
        {"each axis by itself", 96, 120, 13, 10},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        GdiSetLogPixels(row.nDpiX, row.nDpiY);
        // The reduced kind makes no window, so the rows test the scales alone.
        VIEWSTATE* v = Make(kVwKindReduced);
        ASSERT_NE(v, nullptr);
        EXPECT_EQ(v->baseScaleH.wDen, row.wScaleH);
        EXPECT_EQ(v->baseScaleV.wDen, row.wScaleV);
        EXPECT_EQ(v->scaleH.wDen, row.wScaleH);
        EXPECT_EQ(v->scaleV.wDen, row.wScaleV);
        EXPECT_EQ(v->baseScaleH.wNum, 1);
        EXPECT_EQ(v->baseScaleH.nFactor, 1);
        EXPECT_EQ(v->scaleV.wNum, 1);
    }
    // A child view copies its parent's measures, whatever the screen says now.
    GdiSetLogPixels(96, 96);
    VIEWSTATE* pParent = Make(kVwKindReduced);
    ASSERT_NE(pParent, nullptr);
    // A scale of 7 differs from the base of 13, so the child shows that it takes each from the
    // matching field of the parent.
    pParent->scaleH = VWSCALE{1, 7, 1};
    pParent->wZoom = 185;
    // A child that measured the screen itself would now get 1 instead of 13.
    GdiSetLogPixels(1200, 1200);
    VIEWSTATE* pChild = Make(kVwKindReduced, 100, 100, pParent);
    ASSERT_NE(pChild, nullptr);
    EXPECT_EQ(pChild->baseScaleH.wDen, 13);
    EXPECT_EQ(pChild->scaleH.wDen, 7);
    EXPECT_EQ(pChild->wZoom, 185);
}

TEST_F(ViewInitTest, TheZoomAtSetUpGoesToTheEngineOrThroughTheZoomSlot)
{
    g_appDisplaySettings.wDefaultView = 0;
    g_appDisplaySettings.wZoomPercent = 200;
    VIEWSTATE* v = Make(kVwKindPlain);
    ASSERT_NE(v, nullptr);
    // 13 units a pixel at 200 percent would be 6.5; adding half the divisor before dividing rounds
    // it to 7.
    EXPECT_EQ(v->scaleH.wDen, 7) << "(1300 + 100) / 200";
    // Going back from the rounded scale gives 1300 / 7 = 185, not the 200 asked for, because a
    // whole number of units a pixel cannot express 200 percent exactly.
    EXPECT_EQ(v->wZoom, 185) << "the kept zoom follows the rounded scale";
    EXPECT_EQ(v->lVisibleWidth, (GetSystemMetrics(SM_CXSCREEN) - FrameMarginX()) * 7);

    // The two-page preference keeps the record's own zoom.
    EngSeamCallsClear();
    // The preference zoom is still 200 here, so the 100 expected below shows that it was not
    // applied.
    g_appDisplaySettings.wDefaultView = 2;
    // Starting from 0 makes any value found afterwards the work of this set-up.
    g_eng.wZoomH = 0;
    VIEWSTATE* w = Make(kVwKindPlain);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->wZoom, 100);
    EXPECT_EQ(w->scaleH.wDen, 13);
    EXPECT_NE(g_eng.wZoomH, 0) << "the engine's scale was set";
}

TEST_F(ViewInitTest, TheFramesZoomWordIsWrittenBackWhenAWindowWasMade)
{
    g_appDisplaySettings.wDefaultView = 0;
    g_appDisplaySettings.wZoomPercent = 100;
    DOCWNDINFO& info = m_info;
    // 77 differs from the preference of 100, so the test can tell a written word from an untouched
    // one.
    info.zoomPercent = 77;
    info.showCodes = 1;
    FrmSetCurDocWndInfo(&info);
    VIEWSTATE* v = Make(kVwKindPlain);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(info.zoomPercent, 100) << "a document window writes the preference zoom";
    EXPECT_EQ(v->bShowCodes, 1) << "the frame's show-codes state is copied";

    // The first view has overwritten the word with 100, so it needs a distinct value again before
    // the second kind is tried.
    info.zoomPercent = 77;
    VIEWSTATE* w = Make(kVwKindScreen);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(info.zoomPercent, 77) << "another kind gives the frame its own word back";
}

TEST_F(ViewInitTest, AReducedViewHasNoWindowAndItsOwnTable)
{
    VIEWSTATE* v = Make(kVwKindReduced, 5000, 6000);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->hWnd, kVwReducedWindow);
    EXPECT_EQ(v->ops, VwReducedOps());
    EXPECT_NE(VwReducedOps(), VwScreenOps());
    // The visible size is simply the document size passed in, which also leaves no spare width for
    // a page offset.
    EXPECT_EQ(v->lVisibleWidth, 5000) << "no window measuring";
    EXPECT_EQ(v->lVisibleHeight, 6000);
    EXPECT_EQ(v->draw.pageLeft, 0);
    VIEWSTATE* w = Make(kVwKindReduced);
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->ops, v->ops) << "made once";
}

TEST_F(ViewInitTest, SpecialViewsFailCleanlyUntilTheirEditorsMakeThem)
{
    for (WORD wKind : {kVwKindNoButtons, kVwKindStyles, kVwKindEquDisplay}) {
        SCOPED_TRACE(wKind);
        // Counted anew for each kind, so that blocks kept from the round before are not charged to
        // this one.
        const size_t cBlocks = PlatHeapBlockCount(EngHeap());
        EXPECT_EQ(Make(wKind), nullptr);
        // The tables and callbacks made on the way stay; the record itself is gone.
        EXPECT_LE(PlatHeapBlockCount(EngHeap()), cBlocks + 2);
    }
    EXPECT_NE(VwScreenOps(), nullptr);
}

// The contract's columns: which slots the screen table replaces, and which the kind-20 table
// changes from the screen table.
std::set<UINT> ScreenSlots()
{
    std::set<UINT> s = {2, 3, 4, 5, 7, 8, 9, 10, 46, 0, 1, 6};
    for (UINT i = 11; i <= 20; ++i)
        s.insert(i);
    for (UINT i : {22u, 23u, 24u})
        s.insert(i);
    for (UINT i = 29; i <= 44; ++i)
        s.insert(i);
    for (UINT i = 50; i <= 57; ++i)
        s.insert(i);
    for (UINT i : {62u, 63u, 68u, 69u, 72u, 76u, 77u})
        s.insert(i);
    return s;
}

TEST_F(ViewInitTest, EachTableHoldsTheContractsBodies)
{
    // Making a reduced view creates both the screen table and the kind-20 table; after the
    // shutdown in SetUp neither exists yet.
    ASSERT_NE(Make(kVwKindReduced), nullptr);
    // Each table is read as a plain array of pointers so that slots can be compared by number.
    // This holds only while VIEWOPS consists of function pointers and nothing else.
    const auto* t = reinterpret_cast<void* const*>((&VwViewOpsTemplate()));
    const auto* s = reinterpret_cast<void* const*>(VwScreenOps());
    const auto* k = reinterpret_cast<void* const*>(VwReducedOps());
    const std::set<UINT> screen = ScreenSlots();
    // The groups in ScreenSlots add up to 12 + 10 + 3 + 16 + 8 + 7 = 56. A slot entered twice
    // would collapse in the set and show up here as a smaller count.
    ASSERT_EQ(screen.size(), 56u);
    // All nine are also screen slots, as they must be: going back to the template's body differs
    // from the screen table only where the screen table had replaced it.
    const std::set<UINT> reduced = {2, 5, 6, 7, 8, 46, 56, 57, 63};
    // The box engine's template bodies are the template's in their slots.
    VIEWOPS box{};
    BoxFillTemplateOps(&box);
    const auto* b = reinterpret_cast<void* const*>(&box);
    for (UINT i = 0; i < kViewOpCount; ++i) {
        SCOPED_TRACE(kViewOpNames[i]);
        // This slot is empty in all three tables, so it has to leave the loop before the checks
        // that want a body.
        if (i == kVopDrawLeader) {
            EXPECT_EQ(t[i], nullptr);
            EXPECT_EQ(s[i], nullptr);
            EXPECT_EQ(k[i], nullptr);
            continue;
        }
        EXPECT_NE(t[i], nullptr);
        EXPECT_NE(s[i], nullptr);
        EXPECT_NE(k[i], nullptr);
        // The comparison works both ways: a listed slot must differ from the template, and an
        // unlisted one must share its body. Replacing a slot in the screen table therefore means
        // changing ScreenSlots as well.
        EXPECT_EQ(s[i] != t[i], screen.count(i) == 1) << "screen table against the template";
        EXPECT_EQ(k[i] != s[i], reduced.count(i) == 1) << "kind-20 table against the screen table";
        // Its nine differ from the screen by going back to the template's body or no-op.
        if (reduced.count(i) == 1) {
            EXPECT_EQ(k[i], t[i]) << "the kind-20 table takes the template's body";
        }
        if (b[i] != nullptr) {
            EXPECT_EQ(t[i], b[i]) << "the box engine's default";
        }
    }
    // The do-nothing slots of the kind-20 table answer 0 and change nothing.
    VIEWSTATE v{};
    // Starting at 3 tells counting up, which gives 4, from setting a fixed value or doing nothing.
    v.wCaretHide = 3;
    EXPECT_EQ(VwReducedOps()->PlaceCaret(&v, 10, 20, 0x1234), 0);
    EXPECT_EQ(v.lCaretX, 0);
    EXPECT_EQ(VwReducedOps()->ShowsCodeAsSymbol(0xD4, 1), 0);
    VwReducedOps()->HideCaret(&v);
    EXPECT_EQ(v.wCaretHide, 4) << "the template's counter";
}

TEST_F(ViewInitTest, AHeapFailureWhileATableIsFirstMadeKeepsNoHalfMadeTable)
{
    // The caller's record: the allocations are then the screen table, the kind-20 table and the
    // callback pair, in that order.
    for (unsigned nth = 1; nth <= 3; ++nth) {
        SCOPED_TRACE(nth);
        // The tables made in the round before must go, or the allocation numbers would no longer
        // match the order given above.
        VwModuleShutdown();
        VIEWSTATE rec{};
        PlatHeapFailAt(EngHeap(), nth);
        EXPECT_EQ(VwCreateView(&rec, kVwViewDraft, 100, 100, nullptr, kVwKindReduced), nullptr);
        PlatHeapFailReset();
        // Failing the first allocation leaves no table, the second leaves only the screen table,
        // and the third leaves both tables with the callback pair missing. What was completed
        // before the failure is kept.
        EXPECT_EQ(VwScreenOps() != nullptr, nth > 1);
        EXPECT_EQ(VwReducedOps() != nullptr, nth > 2);
        EXPECT_EQ(rec.pDevice, nullptr) << "the device made is freed";
        // A later set-up makes what is missing.
        ASSERT_EQ(VwCreateView(&rec, kVwViewDraft, 100, 100, nullptr, kVwKindReduced), &rec);
        EXPECT_NE(VwScreenOps(), nullptr);
        EXPECT_NE(VwReducedOps(), nullptr);
        EXPECT_NE(rec.pObjCallbacks, nullptr);
        // The record lives on the stack, so its draw stack and device are released one by one;
        // DlgFreePreviewContext would free the record's memory too.
        DAMreset(&rec.drawStack);
        delete rec.pDevice;
    }
}

// A windowless view drawing with the template table, with the engine's current view recording
// what the forwarding defaults hand on.
class TemplateOpsTest : public ViewInitTest {
protected:
    void SetUp() override
    {
        // The base set-up must come first, as it saves the current view that is replaced below.
        ViewInitTest::SetUp();
        m_pView = Keep(VwCreateScreenView(96, 96));
        ASSERT_NE(m_pView, nullptr);
        m_pView->pDevice = giWinDisplayCreate();
        m_recording.ops = RecVopTable();
        // The current view is deliberately not the view being drawn. Slots that act themselves
        // change m_pView, while slots that forward leave a line in the recording log.
        g_dsp.pView = &m_recording;
        t = (&VwViewOpsTemplate());
        // Most slots take no view argument; they work on the view named here, so nothing may be
        // drawn before this call.
        t->BeginDraw(m_pView);
    }
    void TearDown() override
    {
        // Drawing has to end before the base class frees the view being drawn.
        t->EndDraw();
        ViewInitTest::TearDown();
    }
    VIEWSTATE* m_pView = nullptr;
    // Has an operation table and otherwise only zeros. It is a member of the fixture, so it is not
    // put in m_views and not freed.
    VIEWSTATE m_recording{};
    const VIEWOPS* t = nullptr;
};

TEST_F(TemplateOpsTest, TheTransformIsPushedOnceWhileNothingChanges)
{
    CGIBASE& dev = *m_pView->pDevice;
    t->PushTransform(0, 0, 100, 100, 0, 0, 0, 0);
    t->PopTransform();
    t->PushTransform(0, 0, 100, 100, 0, 0, 0, 0);
    t->PopTransform();
    // The depth is still 1 after the pop because the transform is kept for the next push with the
    // same values.
    EXPECT_EQ(dev.TransformDepth(), 1u);
    t->PushTransform(0, 0, 100, 100, 0, 0, 0, 0);
    EXPECT_EQ(dev.TransformDepth(), 1u) << "twice without a change between: one push";

    // A moved origin pops the old transform and pushes the new one.
    const POINT before = dev.Apply(0, 0);
    t->MoveOrigin(1300, 0);
    t->PushTransform(0, 0, 100, 100, 0, 0, 0, 0);
    EXPECT_EQ(dev.TransformDepth(), 1u);
    EXPECT_EQ(dev.Apply(0, 0).x, before.x + 100) << "1300 units at 13 units a pixel";

    // Without the kept transform every begin pushes and every end pops.
    m_pView->bFlags |= kVwFlagNoTransformKey;
    // The transform kept from before is still on the device, so this pop takes the depth from 1 to
    // 0.
    t->PopTransform();
    EXPECT_EQ(dev.TransformDepth(), 0u);
    t->PushTransform(0, 0, 100, 100, 0, 0, 0, 0);
    EXPECT_EQ(dev.TransformDepth(), 1u);
    t->PopTransform();
    EXPECT_EQ(dev.TransformDepth(), 0u);
}

TEST_F(TemplateOpsTest, TurningWrapsAndGoesToQuarterTurns)
{
    struct ROW {
        const char* name;
        LONG lFrom, lBy, lWant;
    };
    // The sum is brought into 0 to 359 and then to the nearest quarter turn: 350 + 20 = 370
    // becomes 10 and goes to 0, while 0 - 90 becomes 270.
    const ROW rows[] = {
        {"40 from 0 stays 0", 0, 40, 0},
        {"50 from 0 gives 90", 0, 50, 90},
        {"20 from 350 wraps to 0", 350, 20, 0},
        {"90 from 270 wraps to 0", 270, 90, 0},
        {"-90 from 0 gives 270", 0, -90, 270},
        {"180 from 90 gives 270", 90, 180, 270},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Angles hold whole degrees in the high word, so both the start and the turn are shifted
        // by 16.
        m_pView->draw.pageAngle = row.lFrom << 16;
        t->Rotate(row.lBy << 16);
        EXPECT_EQ(m_pView->draw.pageAngle, row.lWant << 16);
    }
    // At 90 degrees a move across goes down.
    m_pView->draw.pageAngle = kVwAngle90;
    m_pView->draw.pageX = 0;
    m_pView->draw.pageY = 0;
    t->MoveOrigin(10, 0);
    EXPECT_EQ(m_pView->draw.pageX, 0);
    EXPECT_EQ(m_pView->draw.pageY, 10);
    t->SetPenPosition(3, 4);
    // At 90 degrees a point (x, y) lands at (-y, x), so (3, 4) becomes (-4, 3).
    EXPECT_EQ(m_pView->draw.penX, -4);
    EXPECT_EQ(m_pView->draw.penY, 3);
}

TEST_F(TemplateOpsTest, TheDrawingStateIsPushedAndPoppedWhole)
{
    m_pView->draw.penX = 5;
    m_pView->draw.textRgb = 0x11223344;
    // 0xB4 is 180, so this is 180 degrees in the high word; the 0x5A0000 turned by below is 90.
    m_pView->draw.pageAngle = 0xB40000;
    t->PushDrawState();
    t->SetTextColor(1, 2, 3, 100);
    t->MovePen(10, 0);
    t->Rotate(0x5A0000);
    // The bytes from high to low are the shade 100 (0x64), then blue 3, green 2 and red 1.
    EXPECT_EQ(m_pView->draw.textRgb, 0x64030201u);
    t->PopDrawState();
    EXPECT_EQ(m_pView->draw.penX, 5);
    EXPECT_EQ(m_pView->draw.textRgb, 0x11223344u);
    EXPECT_EQ(m_pView->draw.pageAngle, 0xB40000);
    EXPECT_EQ(m_pView->drawStack.cRecords, 0u);
    t->PopDrawState();
    EXPECT_EQ(m_pView->draw.penX, 5) << "a pop with nothing saved changes nothing";

    LONG x = 7;
    LONG y = 8;
    // With the pen at 99, the zeros below show that the slot does not report the pen's place; x
    // and y start non-zero to prove that it writes them.
    m_pView->draw.penX = 99;
    t->GetPenOffset(&x, &y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(t->Unused65(), 0);
    EXPECT_EQ(t->ShowsCodeAsSymbol(0xD4, 0), 0);
}

TEST_F(TemplateOpsTest, TheForwardingDefaultsCallTheCurrentViewsSlots)
{
    static constexpr BYTE kAb[] = {'a', 'b'};
    // The icon is drawn between a push and a pop of the drawing state, so the caller's pen does
    // not move. Its pen position is 7 + 100 = 107 down.
    t->DrawCodeIcon(5, 7, 100, 40, 0x1234);
    t->PenAdvance(30);
    t->TextOutWidths(2, kAb, nullptr, 1);
    // Corners become a size on the way: 50 - 10 = 40 wide and 80 - 20 = 60 high.
    t->FillRect(10, 20, 50, 80, 0xFF);
    // The background is filled only below the first 40 units of the line: it starts at 2 + 40 = 42
    // and is 50 - 40 = 10 high.
    t->BeginDisplayLine(nullptr, 1, 2, 300, 50, 40, 0);
    // Here a size becomes corners: 1 + 3 = 4 and 2 + 4 = 6.
    t->DrawButtonFrame(1, 2, 3, 4, nullptr);
    t->EndGraphic(0, 0, 10, 10, 25);
    const std::vector<std::string> want = {
        "PushDrawState()", "SetPenPosition(5, 107)", "TextOut(1, \"*\")", "PopDrawState()",
        "MovePen(30, 0)", "TextOut(2, \"ab\")", "FillBackground(null, 10, 20, 40, 60)",
        "FillBackground(null, 1, 42, 300, 10)", "FillRect(1, 2, 4, 6, 0x00000000)", "MovePen(25, 0)",
    };
    // Comparing the whole log also proves the order of the calls and that no others were made.
    EXPECT_EQ(RecVopLog(), want);
}

TEST_F(TemplateOpsTest, TheStoresKeepTheirValues)
{
    t->SetPageOrigin(100, 200);
    // A second call with other values is needed to tell setting from adding, which would give 110
    // and 220.
    t->SetPageOrigin(10, 20);
    EXPECT_EQ(m_pView->draw.pageLeft, 10) << "the page offset is set, not added";
    EXPECT_EQ(m_pView->draw.pageTop, 20);
    t->SetAttributes(0x4800, 0x0002);
    EXPECT_EQ(m_pView->draw.textFlags, 0x4800);
    EXPECT_EQ(m_pView->draw.lineFlags, 0x0002);
    t->SetTextRotation(-450);
    EXPECT_EQ(m_pView->draw.textAngle, -450);
    t->SetBaselineShift(-30);
    EXPECT_EQ(m_pView->draw.textRaise, -30);
    t->SegmentMove(1, 2, 3, 4);
    EXPECT_EQ(m_pView->draw.segment.wWidth, 2);
    EXPECT_EQ(m_pView->draw.segment.bLeader, 4);
    // The negative position is stored as given: this body does not hold the scroll at the top of
    // the document.
    t->ScrollView(m_pView, 13, -26);
    EXPECT_EQ(m_pView->lLeftPos, 13);
    EXPECT_EQ(m_pView->lTopPos, -26);
    // Set beforehand, so that the mode change can be seen to clear it.
    m_pView->bFlags |= kVwFlagModeSet;
    t->SetViewMode(m_pView, kVwViewPage);
    EXPECT_EQ(m_pView->wViewMode, kVwViewPage);
    EXPECT_EQ(m_pView->bFlags & kVwFlagModeSet, 0);
    t->HideCaret(m_pView);
    t->ShowCaret(m_pView);
    t->ShowCaret(m_pView);
    EXPECT_EQ(m_pView->wCaretHide, 0) << "the count stops at 0";
}

TEST_F(ViewInitTest, ADocumentsOwnViewsAreWindowlessAndFreedWhole)
{
    // Taken before the first view is made, so it must be reached again once both are freed.
    const size_t cBlocks = PlatHeapBlockCount(EngHeap());
    VIEWSTATE* v = VwCreateScreenView(120, 120);
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->wKind, kVwKindScreen);
    EXPECT_EQ(v->bFlags, kVwFlagWindowless);
    EXPECT_EQ(v->ops, (&VwViewOpsTemplate()));
    EXPECT_EQ(v->hWnd, nullptr);
    EXPECT_EQ(v->scaleH.wDen, 10);
    EXPECT_EQ(v->wZoom, 100);
    EXPECT_EQ(v->pfnDraw, &VwDrawDocument);
    VIEWSTATE* p = VwCreatePrinterView(v);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->pParent, v);
    // The printer view is given no resolution of its own; the 10 comes from the parent's 120 dpi.
    EXPECT_EQ(p->scaleH.wDen, 10);
    // A saved drawing state and a device go with the view.
    v->pDevice = giWinDisplayCreate();
    (&VwViewOpsTemplate())->BeginDraw(v);
    (&VwViewOpsTemplate())->PushDrawState();
    (&VwViewOpsTemplate())->EndDraw();
    // The printer view goes first because it points to the other as its parent. The drawing state
    // pushed above was never popped, so freeing the view has to release the stack's block as well.
    DlgFreePreviewContext(p);
    DlgFreePreviewContext(v);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), cBlocks);
}

TEST_F(ViewInitTest, ConversionsAndOriginsReadTheRecordsFields)
{
    VIEWSTATE* v = Make(kVwKindReduced, 10200, 13200);
    ASSERT_NE(v, nullptr);
    // Conversion to pixels rounds to the nearest: 6 units are less than half of 13 and give 0,
    // while 7 give 1. Below, 71 units are 5.46 pixels and give 5.
    EXPECT_EQ(VwDocToPixelsX(v, 6), 0u);
    EXPECT_EQ(VwDocToPixelsX(v, 7), 1u);
    EXPECT_EQ(VwDocToPixelsY(v, 13 * 5 + 6), 5u);
    EXPECT_EQ(VwPixelsToDocX(v, 10), 130);
    v->wViewMode = kVwViewPage;
    v->lVisibleWidth = 12000;
    v->lLeftPos = 400;
    // The spare width is halved, (12000 - 10200) / 2 = 900, and the scroll position of 400 plays
    // no part.
    EXPECT_EQ(VwGetLeftOrigin(v), 900);
    v->wViewMode = kVwViewDraft;
    EXPECT_EQ(VwGetLeftOrigin(v), -400) << "outside page view the scroll position";
    v->wViewMode = kVwViewPage;
    // Now narrower than the document's 10200, so there is nothing to centre and page view falls
    // back to the scroll position.
    v->lVisibleWidth = 10000;
    EXPECT_EQ(VwGetLeftOrigin(v), -400) << "a document as wide as the window";
}

TEST_F(ViewInitTest, AWindowPointBecomesTwoPositionCells)
{
    VIEWSTATE* v = Make(kVwKindReduced, 20000, 13200);
    ASSERT_NE(v, nullptr);
    v->wViewMode = kVwViewDraft;
    v->lLeftPos = 260;
    v->lTopPos = 1300;
    // The packing functions take no view argument; they read the scale and scroll position from
    // the current view.
    g_dsp.pView = v;
    struct ROW {
        const char* name;
        SHORT x, y;
        LONG lWantX, lWantY;
    };
    // Each result is the pixel times 13 plus the scroll position: 10 * 13 + 260 = 390 across and
    // 20 * 13 + 1300 = 1560 down. At -200 the sum is 1300 - 2600 = -1300, which is raised to 0.
    const ROW rows[] = {
        {"inside the window", 10, 20, 130 + 260, 1300 + 260},
        {"above the window", 0, -50, 260, 1300 - 650},
        {"far above the window floors at 0", 0, -200, 260, 0},
        {"left of the window", -2, 0, -26 + 260, 1300},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        TOKENPARAM cells[2];
        // The casts keep the sign bits, so -50 travels as 0xFFCE. The halves must be read back as
        // signed, or a point above the window would land far below it.
        const DWORD dwPacked = MAKELONG(static_cast<WORD>(row.x), static_cast<WORD>(row.y));
        ASSERT_TRUE(VwPositionToParams(cells, dwPacked));
        EXPECT_EQ(cells[0].GetValue(), row.lWantX);
        EXPECT_EQ(cells[1].GetValue(), row.lWantY);
        cells[0].Clear();
        cells[1].Clear();
        // The same point handed over as a point.
        const POINT pt = VwViewToDoc(POINT{row.x, row.y});
        EXPECT_EQ(pt.x, row.lWantX);
        EXPECT_EQ(pt.y, row.lWantY);
    }
    g_dsp.pView = nullptr;
    TOKENPARAM cells[2];
    // Without a current view there is no scale to convert with, so the packing reports failure
    // instead of filling the cells.
    EXPECT_FALSE(VwPositionToParams(cells, 0));
    const POINT pt = VwViewToDoc(POINT{7, -3});
    EXPECT_EQ(pt.x, 7) << "without a view the point stays as it is";
    EXPECT_EQ(pt.y, -3);
}

}  // namespace
