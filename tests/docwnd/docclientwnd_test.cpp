// The document window on real headless windows: paint, size, focus, timers, the caret and
// scrolling slots, the wheel, the box frame, prompts and balloons.
#include "boxes/drawobj/drawobj.h"
#include "support/drawboxes.h"
#include "core/wndhelpers.h"
#include "bars/featprev/featprev.h"
#include "core/charrecipient.h"

#include "frame/hostdlgstage.h"
#include "frame/appbar/barfixture.h"
#include "core/cmdtables.h"
#include "core/dispatch.h"
#include "core/linkwnd.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "display/dspseams.h"
#include "docwnd/tokentext.h"
#include "docwnd/balloons.h"
#include "docwnd/contextmenu.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/invalidate.h"
#include "frame/childwnds.h"
#include "objects/ddeseams.h"
#include "docwnd/quickformat.h"
#include "docwnd/keyboard.h"
#include "docwnd/uphooks.h"
#include "docwnd/mouse.h"
#include "docwnd/ime.h"
#include "graphics/keyseams.h"
#include "tables/toolkeyseams.h"
#include "tools/delseams.h"
#include "platform/win/library.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/cursors.h"
#include "core/settingreaders.h"
#include "bars/fakebar.h"
#include "core/app.h"
#include "core/senders.h"
#include "core/settings.h"
#include "dialogs/24/seams.h"
#include "frame/frmseams.h"
#include "frame/keyseams.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/tabbar.h"
#include "platform/win/input.h"
#include "docwnd/inputseams.h"
#include "docwnd/screen.h"
#include "display/viewops.h"
#include "display/viewmake.h"
#include "display/screen/screenctx.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/viewtables.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "display/scrollby.h"
#include "frame/docwndseams.h"
#include "frame/panelayout.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "objects/shellseams.h"
#include "platform/win/shellapi.h"
#include "platform/maker/wmt/wmt.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/maker/wtim/wtim.h"
#include "platform/win/caret.h"
#include "platform/win/clock.h"
#include "platform/win/dcwindow.h"
#include "platform/win/win32.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "format/fonts/fontadd.h"
#include "platform/maker/dam/dam.h"
#include "platform/maker/oft/oft.h"
#include "platform/maker/qstr/convert.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "sgml/elemlistseams.h"
#include "support/dlgsupport.h"
#include "support/dsplistbuilder.h"
#include "support/statusrecord.h"
#include "support/tokhook.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

struct DRAWCALL {
    LONG x, y, cx, cy;
};
std::vector<DRAWCALL> g_draws;

void RecordDraw(VIEWSTATE*, DOCSTATE*, LONG x, LONG y, LONG cx, LONG cy)
{
    g_draws.push_back(DRAWCALL{x, y, cx, cy});
}

constexpr char kFrameClass[] = "DocClientTestFrame";
constexpr int kClientWidth = 400;
constexpr int kClientHeight = 1000;

// A frame (a top-level window holding two scroll-bar windows and a group window) with its
// record, and the document window made for its view, drawn one document unit a pixel.
class DocClientTest : public ::testing::Test {
protected:
    CHostDlgStage m_hostDlg;   // the record every window outside a frame finds
    StatusRecorder m_status;   // notes the busy notifications in the seam log
    void SetUp() override
    {
        VwModuleShutdown();
        VwWndStateReset();
        FrmWndExtraReset();
        GdiSetLogPixels(96, 96);
        m_savedEng = SAVEDENG{g_dsp.pView, g_eng.hDocCurrent, g_eng.cRefreshHold, g_dsp.cPaintSuppress};
        m_pSavedInfo = FrmCurDocWndInfo();
        g_eng.redraw.flags = 0;
        g_frmDocWndSeams = FRMDOCWNDSEAMS{};
        g_vwInputSeams = VWINPUTSEAMS{};
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kFrameClass;
        wc.cbWndExtra = sizeof(LONG_PTR);
        RegisterClassA(&wc);
        m_hFrame = CreateWindowExA(0, kFrameClass, "", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 0, 0, 800, 1200,
                                   nullptr, nullptr, nullptr, nullptr);
        m_hGroup = CreateWindowExA(0, kFrameClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 600, 1100, m_hFrame,
                                   nullptr, nullptr, nullptr);
        m_hHBar = MakeBar(SBS_HORZ);
        m_hVBar = MakeBar(SBS_VERT);
        m_info.frameWnd = m_hFrame;
        m_info.groupView = m_hGroup;
        m_info.hBar = m_hHBar;
        m_info.vBar = m_hVBar;
        m_hostDlg.Show(&m_info);
        FrmSetCurDocWndInfo(&m_info);
        m_pView = VwCreateView(nullptr, kVwViewDraft, 20000, 30000, nullptr, kVwKindPlain);
        ASSERT_NE(m_pView, nullptr);
        ASSERT_NE(m_pView->hWnd, nullptr);
        m_pView->scaleH = m_pView->scaleV = VWSCALE{1, 1, 1};
        m_pView->hDoc = kDoc();
        m_pView->pfnDraw = RecordDraw;
        m_info.view = m_pView;
        m_hWnd = m_pView->hWnd;
        // The border takes a pixel each side.
        MoveWindow(m_hWnd, 0, 0, kClientWidth + 2, kClientHeight + 2, TRUE);
        Pump();
        g_eng.hDocCurrent = kDoc();
        g_dsp.pView = m_pView;
        g_eng.cRefreshHold = 0;
        g_dsp.cPaintSuppress = 0;
        g_draws.clear();
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        WmtDestroyPrompt(nullptr);
        VwRemoveBalloons();
        if (PlatClockIsDriven())
            PlatClockRelease();
        m_info.view = nullptr;
        DestroyWindow(m_hFrame);
        DlgFreePreviewContext(m_pView);
        g_dsp.pView = m_savedEng.pView;
        g_eng.hDocCurrent = m_savedEng.hDoc;
        g_eng.cRefreshHold = m_savedEng.cHold;
        g_dsp.cPaintSuppress = m_savedEng.cSuppress;
        FrmSetCurDocWndInfo(m_pSavedInfo);
        g_eng.redraw.flags = 0;
        FrmWndExtraReset();
        VwWndStateReset();
        VwModuleShutdown();
        EngSeamCallsClear();
    }
    // A document record the window shows; the paint only compares it.
    static DOCSTATE* kDoc()
    {
        static DOCSTATE s_doc{};
        return &s_doc;
    }
    HWND MakeBar(DWORD dwStyle)
    {
        const HWND hBarWnd = CreateWindowExA(0, kFrameClass, "", WS_CHILD, 0, 0, 100, 20, m_hFrame, nullptr,
                                             nullptr, nullptr);
        const HWND hBar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | dwStyle, 0, 0, 100, 20, hBarWnd,
                                          nullptr, nullptr, nullptr);
        // As the frame keeps them: the vertical bar's control in word 0 of its pane record, the
        // horizontal bar's as its user data.
        if ((dwStyle & SBS_VERT) != 0) {
            m_vBarRec.aw[kFrmPaneWordScrollBar] = reinterpret_cast<LONG_PTR>(hBar);
            SetWindowLongPtrA(hBarWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&m_vBarRec));
        } else {
            SetWindowLongPtrA(hBarWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(hBar));
        }
        return hBarWnd;
    }
    static void Pump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    static std::vector<std::string> Calls()
    {
        std::vector<std::string> v;
        for (const SEAMCALL& c : EngSeamCalls())
            v.push_back(std::string(c.pszName) + " " + std::to_string(c.lValue));
        EngSeamCallsClear();
        return v;
    }
    static bool Called(const char* pszName)
    {
        for (const SEAMCALL& c : EngSeamCalls())
            if (std::strcmp(c.pszName, pszName) == 0)
                return true;
        return false;
    }
    // Paints the rectangle now and answers the redraw word it leaves for the update driver (which
    // draws nothing in this window's view).
    LONG Paint(const RECT* prc)
    {
        ValidateRect(m_hWnd, nullptr);
        InvalidateRect(m_hWnd, prc, FALSE);
        EngSeamCallsClear();
        UpdateWindow(m_hWnd);
        return g_eng.redraw.flags;
    }
    int QueuedDeferredSizes()
    {
        int c = 0;
        MSG msg{};
        while (PeekMessageA(&msg, m_hWnd, kVwMsgDeferredSize, kVwMsgDeferredSize, PM_REMOVE))
            ++c;
        return c;
    }

public:
    struct SAVEDENG {
        VIEWSTATE* pView;
        DOCSTATE* hDoc;
        WORD cHold;
        WORD cSuppress;
    } m_savedEng{};
    DOCWNDINFO* m_pSavedInfo = nullptr;
    DOCWNDINFO m_info{};
    VIEWSTATE* m_pView = nullptr;
    HWND m_hFrame = nullptr;
    HWND m_hGroup = nullptr;
    HWND m_hHBar = nullptr;
    HWND m_hVBar = nullptr;
    FRMPANEREC m_vBarRec{};
    HWND m_hWnd = nullptr;
};

TEST_F(DocClientTest, TheGroupViewsDocumentWindowIsAClientOfTheFrame)
{
    EXPECT_EQ(GetParent(m_hWnd), m_hGroup);
    EXPECT_EQ(GetDlgCtrlID(m_hWnd), static_cast<int>(kVwDocClientId));
    EXPECT_NE(GetWindowLongA(m_hWnd, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    WNDCLASSA wc{};
    ASSERT_TRUE(GetClassInfoA(nullptr, kVwDocClientClass, &wc));
    EXPECT_EQ(wc.style, static_cast<UINT>(CS_BYTEALIGNCLIENT | CS_CLASSDC));
    EXPECT_EQ(g_vwWnd.cWindows, 1);
    EXPECT_EQ(g_vwWnd.hCurWnd, m_hWnd);
    EXPECT_EQ(g_vwWnd.hCurFrame, m_hFrame);
    EXPECT_EQ(m_pView->lVisibleWidth, kClientWidth) << "the size is kept in document units";
    EXPECT_EQ(m_pView->lVisibleHeight, kClientHeight);
}

TEST_F(DocClientTest, FilesDroppedFromTheDesktopAreTakenAndTheDropEnded)
{
    // A file of no registered class is inserted into the document under the mouse.
    g_objShellSeams = OBJSHELLSEAMS{};
    g_objShellSeams.fInsertSucceeds = TRUE;
    const size_t cOpen = PlatOpenDropCount();
    ASSERT_NE(PlatDropFiles(m_hWnd, {"/d/picture.nokind"}, POINT{20, 20}), nullptr);
    EngSeamCallsClear();
    MSG msg{};
    while (PeekMessageA(&msg, m_hWnd, WM_DROPFILES, WM_DROPFILES, PM_REMOVE))
        DispatchMessageA(&msg);
    EXPECT_TRUE(std::any_of(EngSeamCalls().begin(), EngSeamCalls().end(), [](const SEAMCALL& c) {
        return std::strcmp(c.pszName, "ObjInsertDroppedFile") == 0;
    })) << "the window hands the drop on to be taken";
    EXPECT_EQ(PlatOpenDropCount(), cOpen) << "the drop is ended";
    g_objShellSeams = OBJSHELLSEAMS{};
}

TEST_F(DocClientTest, ThePaintRuleChoosesBetweenDrawingAtOnceAndTheUpdateDriver)
{
    struct ROW {
        const char* name;
        WORD wWord;
        RECT rc;
        bool fActive;
        bool fDrawn;
        LONG wordAfter;           // the redraw word the paint leaves
    };
    const ROW rows[] = {
        {"small, nothing pending", 0, {10, 300, 60, 340}, true, true, 0},
        {"pending, at the top: the whole window", 0x91, {10, 0, 60, 40}, true, false, 0x84},
        {"pending, exactly a third: small", 0x11, {0, 300, 50, 300 + kClientHeight / 3}, true, true, 0x01},
        {"pending, more than a third: large", 0x11, {0, 300, 50, 301 + kClientHeight / 3}, true, false, 0x04},
        {"the whole window asked for", 0x04, {0, 300, 50, 340}, true, false, 0x04},
        {"pending but not the active view", 0x11, {10, 0, 60, 40}, false, true, 0x11},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_draws.clear();
        g_eng.redraw.flags = row.wWord;
        g_dsp.pView = row.fActive ? m_pView : nullptr;
        EXPECT_EQ(Paint(&row.rc), row.wordAfter);
        ASSERT_EQ(g_draws.size(), row.fDrawn ? 1u : 0u);
        if (row.fDrawn) {
            EXPECT_EQ(g_draws[0].x, row.rc.left);
            EXPECT_EQ(g_draws[0].y, row.rc.top);
            EXPECT_EQ(g_draws[0].cx, row.rc.right - row.rc.left);
            EXPECT_EQ(g_draws[0].cy, row.rc.bottom - row.rc.top);
        }
        EXPECT_EQ(g_vw.pDrawView, nullptr) << "the current view record is put back";
        RECT rcLeft{};
        EXPECT_FALSE(GetUpdateRect(m_hWnd, &rcLeft, FALSE)) << "the window is validated";
    }
}

TEST_F(DocClientTest, TheDrawnRectangleFollowsTheScrollAndTheCentredPage)
{
    m_pView->lTopPos = 500;
    m_pView->lLeftPos = 30;
    const RECT rc{40, 10, 90, 20};
    Paint(&rc);
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].x, 40 + 30) << "the left origin (minus the scroll) is taken off";
    EXPECT_EQ(g_draws[0].y, 510) << "the pane's origin is added";

    // A page narrower than the window stands 100 units in: a rectangle from 40 starts at 0,
    // 60 units narrower.
    g_draws.clear();
    m_pView->lTopPos = 0;
    m_pView->lLeftPos = 0;
    m_pView->wViewMode = kVwViewPage;
    m_pView->lDocWidth = kClientWidth - 200;
    const RECT rcWide{40, 10, 190, 20};
    Paint(&rcWide);
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].x, 0);
    EXPECT_EQ(g_draws[0].cx, 150 - 60);
}

TEST_F(DocClientTest, APaintWithoutWhatItNeedsOnlyValidates)
{
    struct ROW {
        const char* name;
        void (*set)(DocClientTest*);
    };
    const ROW rows[] = {
        {"draw-off", [](DocClientTest*) { g_vwWnd.fDrawOff = TRUE; }},
        {"no draw callback", [](DocClientTest* t) { t->m_pView->pfnDraw = nullptr; }},
        {"no record", [](DocClientTest* t) { t->m_info.view = nullptr; }},
        {"a DDE request waiting", [](DocClientTest*) { g_objDde.fRequestWaiting = TRUE; }},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        row.set(this);
        const RECT rc{0, 300, 10, 310};
        EXPECT_EQ(Paint(&rc), 0);
        EXPECT_TRUE(g_draws.empty());
        RECT rcLeft{};
        EXPECT_FALSE(GetUpdateRect(m_hWnd, &rcLeft, FALSE));
        g_vwWnd.fDrawOff = FALSE;
        g_objDde.fRequestWaiting = FALSE;
        m_pView->pfnDraw = RecordDraw;
        m_info.view = m_pView;
    }
    // With everything there and no request waiting the same paint draws.
    const RECT rc{0, 300, 10, 310};
    Paint(&rc);
    EXPECT_EQ(g_draws.size(), 1u);
}

TEST_F(DocClientTest, APaintDuringTheViewsOwnDrawingIsRepaintedWhenTheDrawingEnds)
{
    m_pView->ops->BeginDraw(m_pView);
    const RECT rc{5, 300, 25, 320};
    Paint(&rc);
    EXPECT_TRUE(g_draws.empty()) << "the running drawing is not interrupted";
    EXPECT_EQ(g_vw.pDrawView, m_pView) << "the drawing's view stays current";
    RECT rcLeft{};
    EXPECT_FALSE(GetUpdateRect(m_hWnd, &rcLeft, FALSE));
    m_pView->ops->EndDraw();
    ASSERT_TRUE(GetUpdateRect(m_hWnd, &rcLeft, FALSE)) << "the area is invalid again at the end";
    EXPECT_TRUE(EqualRect(&rcLeft, &rc));
    UpdateWindow(m_hWnd);
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].y, 300);
}

// A drawing's begin brings the engine's pane document up to date only for a view drawn with panes
// in a frame that tracks them, while the engine shows a pane document it names, and not on the
// first pass over the sub-document being edited; the current document stays current.
TEST_F(DocClientTest, ADrawingsBeginSynchronisesThePaneDocumentOnlyWhenAllAskForIt)
{
    static DOCSTATE s_other{};
    DOCSTATE* const hSavedActive = g_eng.hDocActive;
    struct ROW {
        const char* name;
        void (*set)(DocClientTest*);
        bool fSynced;
    };
    const ROW rows[] = {
        {"the pane document shown and named", [](DocClientTest*) {}, true},
        {"a frame that tracks no panes", [](DocClientTest* t) { t->m_info.paneTracking = 0; }, false},
        {"the pane document not shown", [](DocClientTest*) { g_eng.wPaneDisplayFlags = 0; }, false},
        {"no pane document named", [](DocClientTest*) { g_eng.hPaneDoc = nullptr; }, false},
        {"the pane document is the sub-document edited", [](DocClientTest*) { g_eng.hDocActive = &s_other; }, false},
        {"the equation editor's display", [](DocClientTest* t) { t->m_pView->wKind = kVwKindEquDisplay; }, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        m_info.paneTracking = 1;
        g_eng.hPaneDoc = kDoc();
        g_eng.hDocActive = kDoc();
        g_eng.wPaneDisplayFlags = kEngPaneDocShown;
        g_eng.fPaneUpdated = 0;
        m_pView->wKind = kVwKindPlain;
        row.set(this);
        m_pView->ops->BeginDraw(m_pView);
        EXPECT_EQ((g_eng.wPaneDisplayFlags & kEngPaneDocSynced) != 0, row.fSynced);
        EXPECT_EQ(g_eng.fPaneUpdated != 0, row.fSynced);
        EXPECT_EQ(g_vw.pDrawView, m_pView);
        m_pView->ops->EndDraw();
        EXPECT_EQ(g_eng.hDocCurrent, kDoc());
    }
    m_pView->wKind = kVwKindPlain;
    m_info.paneTracking = 0;
    g_eng.hPaneDoc = nullptr;
    g_eng.wPaneDisplayFlags = 0;
    g_eng.fPaneUpdated = 0;
    g_eng.hDocActive = hSavedActive;
}

// A reduced view (kind 20) draws into the DC its owner gives it: saved for the drawing, the clip
// stack started afresh from it and the pending clip region selected into it and deleted; the end
// restores the DC. A pending region no drawing took goes with the drawing that ends.
TEST_F(DocClientTest, AReducedViewDrawsIntoItsOwnersDCClippedToThePendingRegion)
{
    VIEWSTATE* v = VwCreateView(nullptr, kVwViewDraft, 2000, 2000, nullptr, kVwKindReduced);
    ASSERT_NE(v, nullptr);
    ASSERT_EQ(v->hWnd, kVwReducedWindow);
    HDC hdcScreen = GetDC(nullptr);
    HDC hdc = CreateCompatibleDC(hdcScreen);
    HBITMAP hbm = CreateCompatibleBitmap(hdcScreen, 40, 40);
    ReleaseDC(nullptr, hdcScreen);
    HGDIOBJ hOld = SelectObject(hdc, hbm);
    HRGN hProbe = CreateRectRgn(0, 0, 1, 1);
    v->hdc = hdc;
    g_vwWnd.hPendingClip = CreateRectRgn(5, 6, 15, 16);
    g_dspScreen.clipDepth = 2;
    v->ops->BeginDraw(v);
    EXPECT_EQ(g_vwWnd.hdcCurrent, hdc) << "the owner's DC is drawn into";
    EXPECT_EQ(g_vwWnd.hPendingClip, nullptr) << "the region was taken";
    EXPECT_EQ(g_dspScreen.clipDepth, 0) << "the clip stack starts afresh";
    ASSERT_EQ(GetClipRgn(hdc, hProbe), 1);
    RECT rc{};
    GetRgnBox(hProbe, &rc);
    EXPECT_EQ(rc.left, 5);
    EXPECT_EQ(rc.top, 6);
    EXPECT_EQ(rc.right, 15);
    EXPECT_EQ(rc.bottom, 16);
    v->ops->EndDraw();
    EXPECT_EQ(GetClipRgn(hdc, hProbe), 0) << "the saved DC, without a clip, is back";
    EXPECT_EQ(g_vw.pDrawView, nullptr);

    // A window's drawing does not take the region; its end frees it.
    g_vwWnd.hPendingClip = CreateRectRgn(0, 0, 4, 4);
    m_pView->ops->BeginDraw(m_pView);
    EXPECT_NE(g_vwWnd.hPendingClip, nullptr);
    m_pView->ops->EndDraw();
    EXPECT_EQ(g_vwWnd.hPendingClip, nullptr);

    DeleteObject(hProbe);
    SelectObject(hdc, hOld);
    DeleteObject(hbm);
    DeleteDC(hdc);
    DlgFreePreviewContext(v);
}

TEST_F(DocClientTest, EraseFillsOnlyWhileTheDisplayIsHeld)
{
    HDC hdc = GetDC(m_hWnd);
    EXPECT_EQ(SendMessageA(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0), 0);
    g_eng.cRefreshHold = 1;
    EXPECT_EQ(SendMessageA(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0), 1);
    g_dsp.cPaintSuppress = 1;
    EXPECT_EQ(SendMessageA(m_hWnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(hdc), 0), 0);
    ReleaseDC(m_hWnd, hdc);
}

TEST_F(DocClientTest, TwoSizesLeaveOneDeferredSizeAndTheScrollBarsFollow)
{
    (void)QueuedDeferredSizes();
    m_pView->lLeftPos = 19900;
    SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 500));
    SendMessageA(m_hWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 600));
    EXPECT_EQ(QueuedDeferredSizes(), 1);
    EXPECT_EQ(m_pView->lVisibleWidth, 300);
    EXPECT_EQ(m_pView->lVisibleHeight, 600);
    EXPECT_EQ(m_pView->lLeftPos, 20000 - 300) << "a scroll past the document's end is pulled back";
    SCROLLINFO si{sizeof si, SIF_ALL};
    const HWND hV = FrmPaneScrollBar(m_hVBar);
    ASSERT_TRUE(GetScrollInfo(hV, SB_CTL, &si));
    EXPECT_EQ(si.nMax, 30000);
    EXPECT_EQ(si.nPage, 600u);
    EXPECT_NE(g_vwWnd.wBoxRedraw & kVwBoxRelayout, 0);
}

TEST_F(DocClientTest, TheDeferredSizeRunsTheFitZoomStraightToItsHandler)
{
    static std::vector<std::pair<LONG, LONG>> s_runs;
    s_runs.clear();
    const TOKHANDLER pfn = [](CQMToken* p) {
        s_runs.emplace_back(p->m_wNumber, p->m_cParams == 1 ? p->m_pParams[0].GetValue() : -1);
        return 0;
    };
    const CTokTestHandler page(0x8136, pfn);
    m_info.fitZoom = kFitPageWidth;
    EXPECT_EQ(SendMessageA(m_hWnd, kVwMsgDeferredSize, 0, 0), 0);
    EXPECT_EQ(s_runs, (std::vector<std::pair<LONG, LONG>>{{0x8136, 1}}));
    const std::vector<std::string> calls = Calls();
    ASSERT_FALSE(calls.empty());
    EXPECT_EQ(calls.front(), "EngStatusNotifyA 0");
    EXPECT_EQ(calls.back(), "EngStatusNotifyB 0");

    s_runs.clear();
    g_vwWnd.nSizeDepth = kVwSizeDepthMax;
    SendMessageA(m_hWnd, kVwMsgDeferredSize, 0, 0);
    EXPECT_TRUE(s_runs.empty()) << "the 31st nesting does nothing";
    g_vwWnd.nSizeDepth = kVwSizeDepthMax - 1;
    SendMessageA(m_hWnd, kVwMsgDeferredSize, 0, 0);
    EXPECT_EQ(s_runs.size(), 1u);
    EXPECT_EQ(g_vwWnd.nSizeDepth, kVwSizeDepthMax - 1);
    s_runs.clear();
    m_info.facingPages = reinterpret_cast<FACINGSTATE*>(&m_info);
    SendMessageA(m_hWnd, kVwMsgDeferredSize, 0, 0);
    m_info.facingPages = nullptr;
    EXPECT_TRUE(s_runs.empty()) << "no fit zoom with facing pages";
}

TEST_F(DocClientTest, TheFitZoomFollowsASubDocumentOnlyWhereItIsEditedOnItsPage)
{
    static std::vector<WORD> s_runs;
    static BOOL s_fOnPage = FALSE;
    const TOKHANDLER pfn = [](CQMToken* p) {
        s_runs.push_back(p->m_wNumber);
        return 0;
    };
    const CTokTestHandler page(0x8136, pfn);
    auto* const pfnWas = g_engHooks.pfnSubDocPageExtent;
    g_engHooks.pfnSubDocPageExtent = [](LONG* plTop, LONG* plBottom) -> BOOL {
        *plTop = 1440;
        *plBottom = 12000;
        return s_fOnPage;
    };
    m_info.fitZoom = kFitPageWidth;
    struct ROW {
        const char* name;
        WORD wSubdoc;
        BOOL fOnPage;
        size_t cRuns;
    };
    const ROW rows[] = {
        {"the main text", 0, FALSE, 1},
        {"a note edited on its page", 10, TRUE, 1},
        {"a note edited without its page", 10, FALSE, 0},
        {"a header edited on its page", 3, TRUE, 1},
    };
    for (const ROW& r : rows) {
        s_runs.clear();
        s_fOnPage = r.fOnPage;
        m_info.subdocKind = r.wSubdoc;
        SendMessageA(m_hWnd, kVwMsgDeferredSize, 0, 0);
        EXPECT_EQ(s_runs.size(), r.cRuns) << r.name;
    }
    m_info.subdocKind = 0;
    g_engHooks.pfnSubDocPageExtent = pfnWas;
}

TEST_F(DocClientTest, FocusPlacesAndShowsTheCaretAndLosingItHidesIt)
{
    m_pView->dwCaretPlacement = 30;
    m_pView->lCaretX = 50;
    m_pView->lCaretY = 70;
    SetFocus(m_hWnd);
    EXPECT_EQ(g_vwWnd.hCurWnd, m_hWnd);
    EXPECT_EQ(m_pView->wCaretHide, 0);
    EXPECT_EQ(PlatCaretHideCount(), 0);
    POINT pt{};
    GetCaretPos(&pt);
    EXPECT_EQ(pt.x, 50);
    EXPECT_EQ(pt.y, 70);
    EXPECT_EQ(QMCharRecipient().hWnd, m_hWnd);
    EXPECT_EQ(QMCharRecipient().uMsg, RegisterWindowMessageA("QM_CHAR"));

    g_vwCursor.dwClickTypeState = 0xFFFFF;
    VwQuickFormatReset();
    g_vwQf.dwMode = kVwQfStyles;
    SetFocus(m_hFrame);
    EXPECT_EQ(g_vwCursor.dwClickTypeState, kVwClickTypeKeep);
    EXPECT_EQ(m_pView->wCaretHide, 1);
    EXPECT_EQ(PlatCaretHideCount(), 1);
    // QuickFormat ends with the focus and comes back with it.
    EXPECT_EQ(VwQuickFormatMode(), 0);
    SetFocus(m_hWnd);
    EXPECT_EQ(VwQuickFormatMode(), kVwQfStyles);
    VwQuickFormatReset();
    g_vwCursor.dwClickTypeState = 0;
}

TEST_F(DocClientTest, TheCaretSlotsCountHidesAndTheResetLeavesOneHide)
{
    SetFocus(m_hWnd);
    const VIEWOPS* ops = m_pView->ops;
    ops->PlaceCaret(m_pView, 10, 20, 40);
    EXPECT_EQ(PlatCaretHideCount(), 0) << "a new caret shows at once with the count below 1";
    ops->HideCaret(m_pView);
    ops->HideCaret(m_pView);
    EXPECT_EQ(m_pView->wCaretHide, 2);
    EXPECT_EQ(PlatCaretHideCount(), 1) << "only the first hide hides";
    ops->ShowCaret(m_pView);
    EXPECT_EQ(PlatCaretHideCount(), 1);
    ops->ShowCaret(m_pView);
    EXPECT_EQ(PlatCaretHideCount(), 0);
    ops->ShowCaret(m_pView);
    EXPECT_EQ(m_pView->wCaretHide, 0) << "never below 0";

    // A slanted caret: a bitmap; the answer is the placement.
    const DWORD dwSlant = (75u << 16) | 40;
    EXPECT_EQ(static_cast<DWORD>(ops->PlaceCaret(m_pView, 10, 20, dwSlant)), dwSlant);
    EXPECT_NE(g_vwWnd.hbmCaret, nullptr);
    ops->PlaceCaret(m_pView, 10, 20, 40);
    EXPECT_EQ(g_vwWnd.hbmCaret, nullptr);

    g_vwWnd.fNoCaret = TRUE;
    ops->PlaceCaret(m_pView, 99, 99, 40);
    EXPECT_EQ(m_pView->lCaretX, 10) << "nothing while the no-caret flag is set";
    g_vwWnd.fNoCaret = FALSE;

    ShowCaret(m_hWnd);
    ShowCaret(m_hWnd);
    AppCaretShowHide(m_pView);
    EXPECT_EQ(PlatCaretHideCount(), 1);
    EXPECT_EQ(m_pView->wCaretHide, 1);
}

TEST_F(DocClientTest, DrawingTakesTheWindowDCAndHidesTheCaretUntilItEnds)
{
    SetFocus(m_hWnd);
    ASSERT_EQ(PlatCaretHideCount(), 0);
    m_pView->ops->BeginDraw(m_pView);
    EXPECT_NE(g_vwWnd.hdcCurrent, nullptr);
    EXPECT_EQ(g_vw.pDrawView, m_pView);
    EXPECT_EQ(g_vwWnd.bDrawCaret, kVwDrawCaretHidden);
    EXPECT_EQ(PlatCaretHideCount(), 1) << "hidden for the drawing";
    m_pView->ops->EndDraw();
    EXPECT_EQ(PlatCaretHideCount(), 0) << "shown again";
    EXPECT_EQ(g_vwWnd.bDrawCaret, 0);
    EXPECT_EQ(g_vwWnd.hdcCurrent, nullptr);
    EXPECT_EQ(g_vw.pDrawView, nullptr);

    // Shown by the blink at the end: not shown a second time.
    m_pView->ops->BeginDraw(m_pView);
    g_vwWnd.bDrawCaret |= kVwDrawCaretBlinkOn;
    ShowCaret(m_hWnd);
    m_pView->ops->EndDraw();
    EXPECT_EQ(PlatCaretHideCount(), 0);
}

TEST_F(DocClientTest, ScrollingMovesThePixelsOrRepaintsTheWindow)
{
    const VIEWOPS* ops = m_pView->ops;
    UpdateWindow(m_hWnd);
    g_draws.clear();
    ops->ScrollView(m_pView, 0, 100);
    EXPECT_EQ(m_pView->lTopPos, 100);
    ASSERT_EQ(g_draws.size(), 1u) << "the window is updated at once";
    EXPECT_EQ(g_draws[0].y, kClientHeight) << "only the uncovered strip is drawn";
    EXPECT_EQ(g_draws[0].cy, 100);

    g_draws.clear();
    ops->ScrollView(m_pView, 0, kClientHeight);
    ASSERT_EQ(g_draws.size(), 1u);
    EXPECT_EQ(g_draws[0].y, 100 + kClientHeight) << "a step as large as the window draws it all";
    EXPECT_EQ(g_draws[0].cy, kClientHeight);
    RECT rc{};

    ops->ScrollView(m_pView, 0, -5000);
    EXPECT_EQ(m_pView->lTopPos, 0) << "never above the document";

    g_vwWnd.fLogicalScroll = TRUE;
    ValidateRect(m_hWnd, nullptr);
    ops->ScrollView(m_pView, 40, 60);
    EXPECT_EQ(m_pView->lLeftPos, 40);
    EXPECT_EQ(m_pView->lTopPos, 60);
    EXPECT_FALSE(GetUpdateRect(m_hWnd, &rc, FALSE)) << "the logical scroll draws nothing";
    g_vwWnd.fLogicalScroll = FALSE;

    ops->RedrawArea(m_pView, 100, 160, 50, 20);
    ASSERT_TRUE(GetUpdateRect(m_hWnd, &rc, FALSE));
    EXPECT_EQ(rc.left, 60);
    EXPECT_EQ(rc.top, 100);
    EXPECT_EQ(rc.right, 110);
    EXPECT_EQ(rc.bottom, 120);
}

TEST_F(DocClientTest, ADocumentRectangleIsInvalidatedSignedWholeOrOnlyMarkedWhileLocked)
{
    m_pView->lLeftPos = 40;
    m_pView->lTopPos = 60;
    m_pView->scaleH = m_pView->scaleV = VWSCALE{1, 2, 1};   // two document units a pixel
    struct ROW {
        const char* name;
        LONG x, y, cx, cy;
        RECT rcExpected;
    } rows[] = {
        {"a rectangle inside the view", 140, 160, 50, 20, {50, 50, 75, 60}},
        {"zero width: the whole window", 140, 160, 0, 20, {0, 0, kClientWidth, kClientHeight}},
        {"zero height: the whole window", 140, 160, 50, 0, {0, 0, kClientWidth, kClientHeight}},
        {"one that begins above and left of the view", 0, 20, 100, 60, {0, 0, 30, 10}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        ValidateRect(m_hWnd, nullptr);
        VwInvalidateDocRect(m_pView, row.x, row.y, row.cx, row.cy);
        RECT rc{};
        ASSERT_TRUE(GetUpdateRect(m_hWnd, &rc, FALSE));
        EXPECT_EQ(rc.left, row.rcExpected.left);
        EXPECT_EQ(rc.top, row.rcExpected.top);
        EXPECT_EQ(rc.right, row.rcExpected.right);
        EXPECT_EQ(rc.bottom, row.rcExpected.bottom);
    }

    // Locked windows: the frozen window is only marked for the repaint that the unlock makes.
    const APPCHILDWNDS saved = g_appChildWnds;
    const int i = g_appChildWnds.cEntries;
    ASSERT_LT(i, kAppChildWnds);
    g_appChildWnds.aEntries[i] = APPCHILDWND{m_hWnd, nullptr, FALSE};
    g_appChildWnds.cEntries = i + 1;
    g_vwWnd.cWindowLock = 1;
    ValidateRect(m_hWnd, nullptr);
    VwInvalidateDocRect(m_pView, 140, 160, 50, 20);
    RECT rc{};
    EXPECT_FALSE(GetUpdateRect(m_hWnd, &rc, FALSE)) << "nothing invalidated while locked";
    EXPECT_TRUE(g_appChildWnds.aEntries[i].fNeedsRepaint);
    g_vwWnd.cWindowLock = 0;
    g_appChildWnds = saved;
}

TEST_F(DocClientTest, EngScrollViewByStaysWithinTheDocument)
{
    EXPECT_TRUE(EngScrollViewBy(m_pView, 0, 500));
    EXPECT_EQ(m_pView->lTopPos, 500);
    EXPECT_TRUE(EngScrollViewBy(m_pView, 0, 100000));
    EXPECT_EQ(m_pView->lTopPos, 30000 - kClientHeight);
    EXPECT_FALSE(EngScrollViewBy(m_pView, 0, 10)) << "already at the end";
    EXPECT_TRUE(EngScrollViewBy(m_pView, 0, -100000));
    EXPECT_EQ(m_pView->lTopPos, 0);
    EXPECT_FALSE(EngScrollViewBy(nullptr, 0, 10));
}

TEST_F(DocClientTest, TheWheelScrollsByWholeNotchesAndZoomsWithControl)
{
    SetFocus(m_hWnd);
    const auto wheel = [this](SHORT nDelta, WORD wKeys) {
        SendMessageA(m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(wKeys, static_cast<WORD>(nDelta)), 0);
    };
    wheel(-60, 0);
    EXPECT_EQ(m_pView->lTopPos, 0) << "half a notch scrolls nothing";
    wheel(-60, 0);
    EXPECT_EQ(m_pView->lTopPos, 600) << "three lines of 200 units";
    EXPECT_EQ(g_vwWnd.nWheel, 0);

    struct ROW {
        const char* name;
        LONG lHeight;
        LONG lDistance;
    };
    for (const ROW& row : {ROW{"600 high", 600, 400}, ROW{"400 high", 400, 200}, ROW{"300 high", 300, 200}}) {
        SCOPED_TRACE(row.name);
        m_pView->lTopPos = 0;
        m_pView->lVisibleHeight = row.lHeight;
        wheel(-120, 0);
        EXPECT_EQ(m_pView->lTopPos, row.lDistance);
    }

    static std::vector<LONG> s_zooms;
    s_zooms.clear();
    const CTokTestHandler zoom(0x8207, [](CQMToken* p) {
        s_zooms.push_back(p->m_pParams[0].GetValue());
        return 0;
    });
    m_info.zoomPercent = 400;
    wheel(120, MK_CONTROL);
    EXPECT_TRUE(s_zooms.empty()) << "at 400 nothing happens";
    m_info.zoomPercent = 395;
    wheel(120, MK_CONTROL);
    EXPECT_EQ(s_zooms, std::vector<LONG>{400});
    s_zooms.clear();
    m_info.zoomPercent = 100;
    wheel(-120, MK_CONTROL);
    EXPECT_EQ(s_zooms.size(), 30u) << "a zoom that leaves the scale is stepped again, 30 times at most";
    EXPECT_EQ(g_vwWnd.nWheel, 0);
}

TEST_F(DocClientTest, TheWheelWaitsWhileAMouseModeOwnsThePointer)
{
    SetFocus(m_hWnd);
    const struct {
        const char* name;
        WORD wButtons;
        bool fAutoscroll;
        bool fScrolls;
    } rows[] = {
        {"no mode", 0, false, true},
        {"the right button held alone", kVwBtnRight, false, true},
        {"a text drag", kVwBtnTextDrag, false, false},
        {"a captured selection drag", kVwBtnLeft | kVwBtnCaptured, false, false},
        {"a guideline drag", kVwBtnGuideDrag, false, false},
        {"a box drag", kVwBtnBoxDrag, false, false},
        {"a drop onto the window", kVwBtnOleDrop, false, false},
        {"middle-button scrolling", 0, true, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_pView->lTopPos = 0;
        g_vwWnd.nWheel = 0;
        g_vwMouse.buttonFlags = row.wButtons;
        g_vwMouse.autoscrollRunning = row.fAutoscroll;
        SendMessageA(m_hWnd, WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(-120)), 0);
        EXPECT_EQ(m_pView->lTopPos != 0, row.fScrolls);
    }
    g_vwMouse = VWMOUSESTATE{};
    g_vwWnd.nWheel = 0;
}

TEST_F(DocClientTest, TheBoxFrameShowsAtTheLastShowOrWaitsForThePaint)
{
    VwHideBoxFrame();
    VwHideBoxFrame();
    EXPECT_EQ(VwShowBoxFrame(), 0);
    EXPECT_FALSE(Called("GfxRedrawBoxFrame"));
    EXPECT_EQ(VwShowBoxFrame(), 1);
    EXPECT_TRUE(Called("GfxRedrawBoxFrame"));

    g_vwWnd.hBoxWnd = m_hWnd;
    g_vwWnd.rcBox = RECT{100, 100, 200, 200};
    g_vwWnd.wBoxRedraw = kVwBoxErasePending | kVwBoxRedrawOnPaint;
    ValidateRect(m_hWnd, nullptr);
    InvalidateRect(m_hWnd, &g_vwWnd.rcBox, FALSE);
    ValidateRect(m_hWnd, &g_vwWnd.rcBox);
    const RECT rcFar{0, 900, 5, 905};
    InvalidateRect(m_hWnd, &rcFar, FALSE);
    EngSeamCallsClear();
    EXPECT_EQ(VwShowBoxFrame(), 1);
    EXPECT_EQ(g_vwWnd.wBoxRedraw, kVwBoxRedrawOnPaint) << "the erase is done, the paint redraws";
    EXPECT_FALSE(Called("GfxDrawBoxHandles"));
    RECT rc{};
    ASSERT_TRUE(GetUpdateRect(m_hWnd, &rc, FALSE));
    EXPECT_EQ(rc.top, 100) << "the strip along the frame's top edge";
    EXPECT_EQ(rc.bottom, 905);

    ValidateRect(m_hWnd, nullptr);
    g_vwWnd.wBoxRedraw = kVwBoxErasePending;
    EXPECT_EQ(VwShowBoxFrame(), 1);
    EXPECT_TRUE(Called("GfxDrawBoxHandles")) << "no paint waits: the handles are drawn at once";
}

TEST_F(DocClientTest, TheTimersStopThemselves)
{
    PlatClockDrive(1000);
    g_vwCtx.hLastMenu = CreatePopupMenu();
    const HMENU hMenu = g_vwCtx.hLastMenu;
    ASSERT_TRUE(VwSetTimer(m_hWnd, kVwTimerMenuClean, 500));
    EXPECT_NE(g_vwWnd.auTimer[VwTimerIndex(kVwTimerMenuClean)], 0u);
    PlatClockAdvance(500);
    Pump();
    EXPECT_EQ(g_vwCtx.hLastMenu, nullptr) << "the last context menu is destroyed";
    EXPECT_FALSE(IsMenu(hMenu));
    EXPECT_EQ(g_vwWnd.auTimer[VwTimerIndex(kVwTimerMenuClean)], 0u);
    g_vwCtx.hLastMenu = CreatePopupMenu();
    PlatClockAdvance(1000);
    Pump();
    EXPECT_NE(g_vwCtx.hLastMenu, nullptr) << "it fired once";
    VwDestroyLastContextMenus();

    g_featurePreview.m_dwState = CFeaturePreview::kStateShowing;
    g_vwWnd.dwFlags |= kVwWndLivePreview;
    g_eng.redraw.flags = 0x91;
    ASSERT_TRUE(VwSetTimer(m_hWnd, kVwTimerPreview, 222));
    PlatClockAdvance(222);
    Pump();
    EXPECT_EQ(g_eng.redraw.flags, 0x84) << "the preview's redraw goes to the update driver";
    EXPECT_EQ(g_vwWnd.auTimer[VwTimerIndex(kVwTimerPreview)], 0u);
    g_featurePreview.m_dwState = 0;
    g_vwWnd.dwFlags &= ~kVwWndLivePreview;
}

TEST_F(DocClientTest, PromptsShowAtOnceOrAfterTheDelayAndAreRemoved)
{
    PlatClockDrive(1000);
    VWPROMPT prompt{0, RECT{10, 10, 30, 30}, "Bold", 0, 0};
    EXPECT_EQ(VwShowPrompt(m_hWnd, &prompt, 0, 0), 1);
    EXPECT_STREQ(WmtPromptText(), "Bold");
    EXPECT_TRUE(IsWindowVisible(WmtPromptWindow()));

    // An empty request shows nothing but still removes the shown prompt.
    VWPROMPT empty{0, RECT{}, "", 0, 0};
    VwShowPrompt(m_hWnd, &empty, 0, 0);
    EXPECT_FALSE(WmtIsPromptDisplayed(nullptr));

    const WCHAR16 awText[] = {'I', 't', 0};
    VWPROMPT wide{0, RECT{10, 10, 30, 30}, reinterpret_cast<LPCSTR>(awText), 300, 0};
    VwShowPrompt(m_hWnd, &wide, 0, kVwPromptWide | kVwPromptDelayed);
    ASSERT_TRUE(WmtIsPromptDisplayed(m_hWnd));
    EXPECT_FALSE(IsWindowVisible(WmtPromptWindow())) << "waiting for the delay";
    PlatClockAdvance(300);
    Pump();
    EXPECT_TRUE(IsWindowVisible(WmtPromptWindow()));
    EXPECT_STREQ(WmtPromptText(), "It");
    VwShowPrompt(m_hWnd, nullptr, kVwPromptRemove, 0);
    EXPECT_FALSE(WmtIsPromptDisplayed(nullptr));

    g_fVwPromptsOff = TRUE;
    VwShowPrompt(m_hWnd, &prompt, 0, 0);
    g_fVwPromptsOff = FALSE;
    EXPECT_FALSE(WmtIsPromptDisplayed(nullptr)) << "prompts switched off";

    // The left button held while the click's object window is up keeps prompts away; with the
    // icon strip up it does not.
    for (const WORD wFlags : {WORD(kVwBtnLeft | kVwBtnObjectWindow), WORD(kVwBtnLeft | kVwBtnObjectWindow | kVwBtnIconStrip)}) {
        SCOPED_TRACE(wFlags);
        g_vwMouse.buttonFlags = wFlags;
        VwShowPrompt(m_hWnd, &prompt, 0, 0);
        EXPECT_EQ(WmtIsPromptDisplayed(nullptr) != FALSE, (wFlags & kVwBtnIconStrip) != 0);
        VwShowPrompt(m_hWnd, nullptr, kVwPromptRemove, 0);
    }
    g_vwMouse.buttonFlags = 0;
}

TEST_F(DocClientTest, BalloonsAvoidEachOtherAndAreRemovedBeforeTheCaretReturns)
{
    const WCHAR16 awText[] = {'N', 'o', 't', 'e', 0};
    BALLOON* pFirst = VwCreateBalloon(m_hWnd, 200, 300, 80, 30, 0, awText, nullptr, nullptr);
    ASSERT_NE(pFirst, nullptr);
    RECT rc{};
    ASSERT_EQ(VwBalloonRect(pFirst, &rc), 1);
    EXPECT_EQ(rc.bottom, 300 - 10) << "above the point when there is room";
    EXPECT_TRUE(VwPointInBalloon(pFirst, 200, 295)) << "the pointer reaches toward the point";
    EXPECT_FALSE(VwPointInBalloon(pFirst, 260, 295));
    EXPECT_EQ(pFirst->abBack[0], 224);

    std::vector<BALLOON*> avoid{pFirst};
    BALLOON* pSecond = VwCreateBalloon(m_hWnd, 200, 300, 80, 30, 0, awText, nullptr, &avoid);
    ASSERT_NE(pSecond, nullptr);
    RECT rc2{};
    VwBalloonRect(pSecond, &rc2);
    RECT rcMeet{};
    EXPECT_FALSE(IntersectRect(&rcMeet, &rc, &rc2)) << "the listed balloon is avoided";

    // A list that covers the whole window still gets its balloon.
    BALLOON cover{};
    cover.rcBox = RECT{0, 0, kClientWidth, kClientHeight};
    std::vector<BALLOON*> all{&cover};
    BALLOON* pThird = VwCreateBalloon(m_hWnd, 200, 300, 80, 30, 0, awText, nullptr, &all);
    EXPECT_NE(pThird, nullptr);
    EXPECT_EQ(VwDestroyBalloon(pThird), nullptr);

    EXPECT_EQ(VwDrawBalloon(pFirst), 1);
    EXPECT_EQ(VwDrawBalloon(nullptr), 0);
    EXPECT_EQ(VwBalloonRect(nullptr, &rc), 0);
    EXPECT_TRUE(IsRectEmpty(&rc));
    EXPECT_EQ(VwPointInBalloon(nullptr, 1, 1), 0);
    EXPECT_EQ(VwDestroyBalloon(nullptr), nullptr);

    VwAddBalloon(pFirst);
    VwAddBalloon(pSecond);
    SetFocus(m_hWnd);
    m_pView->wCaretHide = 1;
    VwShowCaret(0);
    EXPECT_TRUE(VwBalloons().empty());
    EXPECT_EQ(g_vwWnd.dwFlags & kVwWndBalloons, 0u);
    EXPECT_EQ(m_pView->wCaretHide, 0);
}

TEST_F(DocClientTest, LinkRequestsTypeAndHoldTheMouseBack)
{
    const UINT uLink = RegisterWindowMessageA(kLinkHelpMessageName);
    static std::vector<std::string> s_sent;
    s_sent.clear();
    const CTokTestHandler enter(0x8199, [](CQMToken*) {
        s_sent.push_back("EnterKey");
        return 0;
    });
    const WCHAR16 awText[] = {'h', 'i', 0};
    g_eng.hDocCurrent = nullptr;
    EXPECT_EQ(SendMessageA(m_hWnd, uLink, kVwLinkTypeText, reinterpret_cast<LPARAM>(awText)), 0);
    EXPECT_EQ(s_sent, std::vector<std::string>{"EnterKey"});
    EngSeamCallsClear();

    SendMessageA(m_hWnd, uLink, kVwLinkSuspendMouse, 0);
    EXPECT_TRUE(g_vwMouse.suspended);
    SendMessageA(m_hWnd, uLink, kVwLinkResumeMouse, 0);
    EXPECT_FALSE(g_vwMouse.suspended);
    // A typed character goes out at once when no key waits: the link's alone, QM_CHAR's offered
    // to the bars first.
    SendMessageA(m_hWnd, uLink, kVwLinkTypeChar, 'x');
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EdtEchoTypedText 120"}));
    EXPECT_EQ(SendMessageA(m_hWnd, uLink, 0x1999, 0), 0);

    SendMessageA(m_hWnd, RegisterWindowMessageA("QM_CHAR"), kVwKeyRegistered, 'q');
    EXPECT_FALSE(g_vwWnd.fImmediateFlush) << "cleared by the flush";
    EXPECT_EQ(Calls(), (std::vector<std::string>{"EdtEchoTypedText 113"}));
    EXPECT_EQ(g_vwWnd.cTypeAhead, 0);
}

// The help assistant asks what lies under a screen point: the record's own context when it has
// one, else the context of the window's hit list there; a record too short for what is read,
// or not such a query, answers 0 and is left alone.
// A character that comes by the registered character message (chosen in a characters palette
// or dialog) goes to the bars' recent characters; a key typed on the keyboard does not.
std::vector<WORD> g_barCharsAdded;
void RecordBarCharacter(WORD wChar)
{
    g_barCharsAdded.push_back(wChar);
}

TEST_F(DocClientTest, ACharacterChosenByTheCharacterMessageBecomesTheBarsRecentOne)
{
    auto* const pfnWas = g_wndUpHooks.pfnBarAddTypedCharacter;
    g_wndUpHooks.pfnBarAddTypedCharacter = RecordBarCharacter;
    g_barCharsAdded.clear();
    SendMessageA(m_hWnd, RegisterWindowMessageA("QM_CHAR"), kVwKeyRegistered, 'q');
    SendMessageA(m_hWnd, WM_CHAR, 'k', 0);
    EXPECT_EQ(g_barCharsAdded, std::vector<WORD>{'q'});
    g_wndUpHooks.pfnBarAddTypedCharacter = pfnWas;
}

TEST_F(DocClientTest, LinkHelpContextOfAPoint)
{
    const UINT uLink = RegisterWindowMessageA(kLinkHelpMessageName);
    // One page whose top 200 units are a text line and whose margin lies above unit 100.
    DSPLISTS lists{};
    for (UINT i = 0; i < kDspListCount; ++i) {
        const DWORD cb = std::max<DWORD>(1, DspListRecordSize(i));
        ASSERT_TRUE(DAMinit(&lists.list[i], cb, cb * kDspListTable[i].perBlock));
    }
    DSPPAGE page{};
    page.pageWidth = 400;
    page.pageHeightNormal = page.pageHeightPage = 300;
    page.bodyOffset = 100;
    page.bodyBottom = 300;
    for (WORD& w : page.areaIds)
        w = kDpAreaNone;
    page.lineCount = 1;
    DSPLINE line{};
    line.topNormal = line.topPage = 100;
    line.heightNormal = line.heightPage = 200;
    line.width = 400;
    line.marginLeft = 0;
    line.marginRight = 400;
    line.kindFlags = kDlTextAreaLast;
    ASSERT_NE(DAMadd(&lists.list[kDspListPages], &page), nullptr);
    DspListBuilder::StandOnPage(&lists.list[kDspListPages], 0);
    ASSERT_NE(DAMadd(&lists.list[kDspListLines], &line), nullptr);
    DSPLISTS* pSavedLists = g_dsp.pDspLists;
    g_dsp.pDspLists = &lists;
    POINT ptText{50, 150};
    ClientToScreen(m_hWnd, &ptText);
    POINT ptNothing{50, 800};
    ClientToScreen(m_hWnd, &ptNothing);

    constexpr DWORD kQuery = 0x100000;
    constexpr DWORD kLook = 0x8000;
    constexpr DWORD kFull = sizeof(LINKHELPREQ);
    constexpr auto kNoPoint = DWORD(offsetof(LINKHELPREQ, ptScreen));
    constexpr auto kNoRecordContext = DWORD(offsetof(LINKHELPREQ, dwRecordContext));
    struct ROW {
        const char* name;
        DWORD cbSize;
        DWORD dwFlags;
        DWORD dwRecordContext;
        POINT pt;
        LRESULT lResult;
        DWORD dwContext;   // 99 stands for the answer left alone
    };
    const ROW rows[] = {
        {"not a point query", kFull, kLook, 0, ptText, 0, 99},
        {"the record's context", kFull, kQuery, 600, ptText, 32, 600},
        {"the record's context too large", kFull, kQuery, 768, ptText, 0, 99},
        {"the point over the margin", kFull, kQuery | kLook, 600, POINT{ptText.x, ptText.y - 100}, 32, 537},
        {"the point over text", kFull, kQuery, 0, ptText, 32, 514},
        {"the point over nothing", kFull, kQuery | kLook, 0, ptNothing, 32, 514},
        {"cut before the point", kNoPoint, kQuery | kLook, 0, ptText, 0, 99},
        {"cut before the record's context", kNoRecordContext, kQuery, 600, ptText, 0, 99},
        {"no size at all", 0, kQuery, 600, ptText, 0, 99},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        LINKHELPREQ req{};
        req.cbSize = row.cbSize;
        req.dwRequestFlags = row.dwFlags;
        req.dwRecordContext = row.dwRecordContext;
        req.ptScreen = row.pt;
        req.dwContext = 99;
        EXPECT_EQ(SendMessageA(m_hWnd, uLink, kVwLinkHelpContext, reinterpret_cast<LPARAM>(&req)), row.lResult);
        EXPECT_EQ(req.dwContext, row.dwContext);
    }
    EXPECT_EQ(SendMessageA(m_hWnd, uLink, kVwLinkHelpContext, 0), 0);
    // A window that does not hold the active view has no list to walk.
    FrmSetCurDocWndInfo(nullptr);
    LINKHELPREQ req{};
    req.cbSize = kFull;
    req.dwRequestFlags = kQuery | kLook;
    req.ptScreen = POINT{ptText.x, ptText.y - 100};
    EXPECT_EQ(SendMessageA(m_hWnd, uLink, kVwLinkHelpContext, reinterpret_cast<LPARAM>(&req)), 32);
    EXPECT_EQ(req.dwContext, 514u);
    g_dsp.pDspLists = pSavedLists;
    for (DAMLIST& l : lists.list)
        DAMreset(&l);
}

TEST_F(DocClientTest, PrivateMessagesAndTheLastWindowsEnd)
{
    static std::vector<LONG> s_sent;
    s_sent.clear();
    const TOKHANDLER pfn = [](CQMToken* p) {
        s_sent.push_back(p->m_wNumber);
        return 0;
    };
    const CTokTestHandler merge(0x817D, pfn);
    const CTokTestHandler copy(12, CMDENTRY{pfn, 0, 0, nullptr, 0});
    SendMessageA(m_hWnd, WM_COPY, 0, 0);
    SendMessageA(m_hWnd, kVwMsgMergeContinue, 0, 0);
    for (UINT u : {kVwMsgIgnored0, kVwMsgIgnored2, kVwMsgIgnored3})
        EXPECT_EQ(SendMessageA(m_hWnd, u, 0, 0), 0);
    EXPECT_EQ(s_sent, (std::vector<LONG>{12, 0x817D}));
    EXPECT_EQ(SendMessageA(m_hWnd, WM_GETDLGCODE, 0, 0), 0) << "only while the styles editor hosts the view";
    SendMessageA(m_hWnd, kVwMsgFocus, 0, 0);
    EXPECT_EQ(GetFocus(), m_hWnd);

    // Closing the last document window forgets the current window and frame and leaves the
    // stock font in the class DC.
    HDC hdc = GetDC(m_hWnd);
    HFONT hFont = CreateFontA(20, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    SelectObject(hdc, hFont);
    ReleaseDC(m_hWnd, hdc);
    DestroyWindow(m_hWnd);
    EXPECT_EQ(g_vwWnd.cWindows, 0);
    EXPECT_EQ(g_vwWnd.hCurWnd, nullptr);
    EXPECT_EQ(g_vwWnd.hCurFrame, nullptr);
    EXPECT_NE(GetCurrentObject(hdc, OBJ_FONT), hFont);
    DeleteObject(hFont);
    m_pView->hWnd = nullptr;
}

TEST_F(DocClientTest, SgmlElementItemsShowFixedTextsAndElementNames)
{
    RESMODULE language{kWresModuleLanguage, {}};
    std::ifstream in(std::string(QM_SOURCE_DIR "/res/en/strings.txt"), std::ios::binary);
    const std::string strSource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string strErrors;
    ASSERT_TRUE(ResParseSource(strSource, "strings.txt", language.texts, strErrors)) << strErrors;
    ASSERT_TRUE(WresTestUseModules({language}, "docclient-strings.qrs"));
    static const WCHAR16 awPara[] = {'p', 'a', 'r', 'a', 0};
    static const WCHAR16 awNote[] = {'n', 'o', 't', 'e', 0};
    g_sgcElemListSeams.fElementList = TRUE;
    g_sgcElemListSeams.docNames = {awPara};
    g_sgcElemListSeams.sharedNames = {awNote};
    const auto text = [](ULONG_PTR u) {
        std::string str;
        for (WCHAR16 w : VwElementItemText(kDoc(), u))
            if (w != 0)
                str.push_back(static_cast<char>(w));
        return str;
    };
    struct ROW {
        const char* name;
        ULONG_PTR uData;
        std::string strText;
    };
    for (const ROW& row : {ROW{"the document's table", 0, "para"}, ROW{"then the shared one", 1, "note"},
                           ROW{"an end tag", 0x8001, "</> note"}, ROW{"past both", 2, ""},
                           ROW{"0x7FFD", 0x7FFD, "More elements..."}, ROW{"0x7FFF", 0x7FFF, "Text only"}}) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(text(row.uData), row.strText);
    }

    MEASUREITEMSTRUCT mis{ODT_MENU, 0, 32211, 0, 0, 0x8001};
    EXPECT_EQ(SendMessageA(m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&mis)), TRUE);
    EXPECT_GT(mis.itemWidth, 0u);
    EXPECT_GT(mis.itemHeight, 0u);
    MEASUREITEMSTRUCT misOther{ODT_MENU, 0, 32223, 0, 0, 0};
    SendMessageA(m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&misOther));
    EXPECT_EQ(misOther.itemWidth, 0u) << "only items 32211 to 32222";
    g_sgcElemListSeams.fElementList = FALSE;
    MEASUREITEMSTRUCT misPlain{ODT_MENU, 0, 32211, 0, 0, 0};
    SendMessageA(m_hWnd, WM_MEASUREITEM, 0, reinterpret_cast<LPARAM>(&misPlain));
    EXPECT_EQ(misPlain.itemWidth, 0u) << "only for documents with an element list";
    g_sgcElemListSeams = SGCELEMLISTSEAMS{};
}

TEST(BalloonColours, TheTextTurnsWhiteOnADarkBackground)
{
    EXPECT_EQ(VwLuminance(255, 255, 255, 256), (256 * ((77 + 152 + 28) * 255 >> 8)) >> 8);
    struct ROW {
        const char* name;
        BYTE r, g, b;
        BYTE bText;
    };
    for (const ROW& row : {ROW{"grey", 224, 224, 224, 0}, ROW{"navy", 0, 0, 128, 255}, ROW{"mid", 128, 128, 128, 0},
                           ROW{"dark green", 0, 100, 0, 255}}) {
        SCOPED_TRACE(row.name);
        BYTE ab[6] = {row.r, row.g, row.b, 9, 9, 9};
        VwBalloonTextColour(ab);
        EXPECT_EQ(ab[3], row.bText);
        EXPECT_EQ(ab[5], row.bText);
    }
}

TEST(PaneLayout, PixelsRoundHalvesAwayFromZeroBeforeTheMultiplier)
{
    VIEWSTATE v{};
    v.scaleH = v.scaleV = VWSCALE{1, 10, 1};
    v.lTopPos = 250;
    EXPECT_EQ(FrmGetPaneLayout(&v), 250);
    EXPECT_EQ(FrmGetPaneLayout(nullptr), 0);
    struct ROW {
        const char* name;
        VWSCALE scale;
        LONG lUnits;
        LONG lPixels;
    };
    const ROW kRows[] = {
        {"a half rounds up", {1, 10, 1}, 15, 2},
        {"below a half rounds down", {1, 10, 1}, 14, 1},
        {"a negative half rounds away from zero", {1, 10, 1}, -15, -2},
        {"a negative below a half toward zero", {1, 10, 1}, -14, -1},
        {"zero", {1, 10, 1}, 0, 0},
        {"rounded, then times the multiplier", {1, 13, 2}, 19, 2},
        {"a negative distance times the multiplier", {1, 13, 2}, -20, -4},
        {"a zero divisor and multiplier count as 1", {0, 0, 0}, -7, -7},
    };
    for (const ROW& row : kRows) {
        SCOPED_TRACE(row.name);
        v.scaleH = v.scaleV = row.scale;
        EXPECT_EQ(FrmScaleX(&v, row.lUnits), row.lPixels);
        EXPECT_EQ(FrmScaleY(&v, row.lUnits), row.lPixels);
    }
}

TEST(WindowTimers, SettingAnIdAgainRestartsIt)
{
    PlatClockDrive(5000);
    const HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(WtimSetTimer(nullptr, 1, 100), 0u);
    ASSERT_NE(WtimSetTimer(hWnd, 1, 100), 0u);
    PlatClockAdvance(60);
    ASSERT_NE(WtimSetTimer(hWnd, 1, 100), 0u);
    PlatClockAdvance(60);
    MSG msg{};
    EXPECT_FALSE(PeekMessageA(&msg, hWnd, WM_TIMER, WM_TIMER, PM_REMOVE)) << "restarted at 60";
    PlatClockAdvance(40);
    EXPECT_TRUE(PeekMessageA(&msg, hWnd, WM_TIMER, WM_TIMER, PM_REMOVE));
    EXPECT_TRUE(WtimKillTimer(hWnd, 1));
    EXPECT_FALSE(WtimKillTimer(hWnd, 1));
    DestroyWindow(hWnd);
    PlatClockRelease();
}

}  // namespace

namespace {


// The document window with its KeyType commands recorded and the main frame a window that
// records the commands it gets.
class KeyboardTest : public DocClientTest {
protected:
    void SetUp() override
    {
        DocClientTest::SetUp();
        g_docTestKeyTyped.clear();
        s_mainCommands.clear();
        TestSetTokenHook(DocTestRecordKeyTyped);
        WNDCLASSA wc{};
        wc.lpfnWndProc = [](HWND h, UINT u, WPARAM w, LPARAM l) -> LRESULT {
            if (u == WM_COMMAND)
                s_mainCommands.push_back(LOWORD(w));
            return DefWindowProcA(h, u, w, l);
        };
        wc.lpszClassName = "KeyboardTestMain";
        RegisterClassA(&wc);
        m_hMain = CreateWindowExA(0, "KeyboardTestMain", "", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
        m_savedMain = g_hWndMain;
        g_hWndMain = m_hMain;
        m_iSavedRow = g_iAppKeyboardCharset;
        g_dlgRefSeams.fStylesEditor = FALSE;
        g_frmKeySeams = FRMKEYSEAMS{};
    }
    void TearDown() override
    {
        TestSetTokenHook(nullptr);
        g_hWndMain = m_savedMain;
        DestroyWindow(m_hMain);
        UnregisterClassA("KeyboardTestMain", nullptr);
        g_iAppKeyboardCharset = m_iSavedRow;
        g_dlgRefSeams.fStylesEditor = FALSE;
        g_frmKeySeams = FRMKEYSEAMS{};
        DocClientTest::TearDown();
    }
    static int RowOf(WORD wCodePage)
    {
        for (int i = 0; i < kAppCharsetRows; ++i)
            if (g_appCharsetRows[i].wCodePage == wCodePage)
                return i;
        return -1;
    }
    static void PumpKeys()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    static inline std::vector<WORD> s_mainCommands;
    HWND m_hMain = nullptr;
    HWND m_savedMain = nullptr;
    int m_iSavedRow = 0;
};

TEST_F(KeyboardTest, ABurstGoesOutTenCharactersACommandAndALoneKeyAtOnce)
{
    g_iAppKeyboardCharset = RowOf(1252);
    const DWORD cStats = g_eng.cTypedStats;
    // Nothing waits in the queue: the character goes out alone.
    SendMessageA(m_hWnd, WM_CHAR, 'a', 0);
    EXPECT_EQ(g_docTestKeyTyped, std::vector<std::u16string>{u"a"});
    EXPECT_EQ(g_eng.cTypedStats - cStats, 1u);

    // Twelve keys queued at once: ten go when the buffer is full, the rest when the keys stop.
    g_docTestKeyTyped.clear();
    SetFocus(m_hWnd);
    InputTypeText("bcdefghijklm");
    PumpKeys();
    VwFlushTypedChars();   // as the idle round does
    EXPECT_EQ(g_docTestKeyTyped, (std::vector<std::u16string>{u"bcdefghijk", u"lm"}));
    EXPECT_EQ(g_eng.cTypedStats - cStats, 13u);
    EXPECT_EQ(g_vwWnd.cTypeAhead, 0);
}

TEST_F(KeyboardTest, CharactersTypedBeforeEnterGoFirst)
{
    g_iAppKeyboardCharset = RowOf(1252);
    static std::vector<std::string> s_order;
    s_order.clear();
    TestSetTokenHook([](CQMToken* pToken) {
        if (pToken->m_wNumber == 2)
            s_order.push_back("KeyType");
        return DocTestRecordKeyTyped(pToken);
    });
    SetWindowLongPtrA(m_hMain, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(+[](HWND h, UINT u, WPARAM w, LPARAM l) -> LRESULT {
        if (u == WM_COMMAND && LOWORD(w) == 0x8199)
            s_order.push_back("EnterKey");
        return DefWindowProcA(h, u, w, l);
    }));
    SetFocus(m_hWnd);
    InputTypeText("ab\r");
    PumpKeys();
    EXPECT_EQ(g_docTestKeyTyped, std::vector<std::u16string>{u"ab"});
    EXPECT_EQ(s_order, (std::vector<std::string>{"KeyType", "EnterKey"}));
}

TEST_F(KeyboardTest, KeysConvertByTheKeyboardsRecord)
{
    const struct {
        const char* name;
        int iRow;
        UINT uKey;
        std::u16string typed;   // empty: nothing typed
        bool fEnter;
    } rows[] = {
        {"no record: the key itself", -1, 0x5C, u"\x5C", false},
        {"932: the yen sign", RowOf(932), 0x5C, u"\x040C", false},
        {"949: the won sign", RowOf(949), 0x5C, u"\x0456", false},
        {"1252: a letter", RowOf(1252), 'a', u"a", false},
        {"1252: an accented letter through the table", RowOf(1252), 0xE9, u"\x0128", false},
        {"Enter: the EnterKey command, never buffered", RowOf(1252), 13, u"", true},
        {"no place in the table: dropped", RowOf(1252), 0x0378, u"", false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_docTestKeyTyped.clear();
        s_mainCommands.clear();
        g_iAppKeyboardCharset = row.iRow;
        SendMessageA(m_hWnd, WM_CHAR, row.uKey, 0);
        EXPECT_EQ(g_docTestKeyTyped, row.typed.empty() ? std::vector<std::u16string>{} : std::vector<std::u16string>{row.typed});
        EXPECT_EQ(s_mainCommands, row.fEnter ? std::vector<WORD>{0x8199} : std::vector<WORD>{});
        EXPECT_EQ(g_vwWnd.cTypeAhead, 0);
    }
}

// The keyboard over a document's font lists whose actual fonts come from fixed-metric test
// faces: "KbdSymbol" is a symbol font, "KbdPlain" a Western one.
class KeyboardFontTest : public KeyboardTest {
protected:
    void SetUp() override
    {
        KeyboardTest::SetUp();
        OFTTESTFACE sym{};
        sym.strName = "KbdSymbol";
        sym.bSymbol = true;
        OftRegisterTestFace(sym);
        OFTTESTFACE plain{};
        plain.strName = "KbdPlain";
        OftRegisterTestFace(plain);
        for (DAMLIST* p : {&m_actual, &m_actual2})
            ASSERT_TRUE(DAMinit(p, sizeof(AFONTREC), 4 * sizeof(AFONTREC)));
        for (DAMLIST* p : {&m_screen, &m_screen2})
            ASSERT_TRUE(DAMinit(p, sizeof(AFONTSCREEN), 4 * sizeof(AFONTSCREEN)));
        ASSERT_TRUE(DAMinit(&m_width, sizeof(WIDTHREC), 4 * sizeof(WIDTHREC)));
        m_savedFonts = g_eng.pfx.fonts;
        m_savedCur = g_eng.curFont;
        m_savedDoc = g_eng.fontSel.curFontDoc;
        g_eng.fontSel.curFontDoc = &m_doc;
        g_iAppKeyboardCharset = RowOf(1252);
    }
    void TearDown() override
    {
        g_eng.pfx.fonts = m_savedFonts;
        g_eng.curFont = m_savedCur;
        g_eng.fontSel.curFontDoc = m_savedDoc;
        for (DAMLIST* p : {&m_actual, &m_actual2, &m_screen, &m_screen2, &m_width})
            DAMreset(p);
        OftClearTestFaces();
        g_vwWnd.fKeyFontSeen = FALSE;
        KeyboardTest::TearDown();
    }
    // Adds the face's actual font to a document's lists; its number.
    WORD Add(const char* pszFace, DAMLIST* pActual, DAMLIST* pScreen)
    {
        FONTCACHE cache{pActual, &m_width, pScreen, m_maps};
        return FntTestAddFont(m_doc, pszFace, &cache);
    }
    // Makes a document's lists current with font wFont in effect.
    void UseFont(DAMLIST* pActual, DAMLIST* pScreen, WORD wFont)
    {
        g_eng.pfx.fonts.apLists[1] = pActual;
        g_eng.pfx.fonts.apLists[2] = &m_width;
        g_eng.pfx.fonts.apLists[3] = pScreen;
        g_eng.curFont.iEntry = 0;
        g_eng.curFont.wFontId = wFont;
    }
    std::u16string Type(UINT uKey)
    {
        g_docTestKeyTyped.clear();
        SendMessageA(m_hWnd, WM_CHAR, uKey, 0);
        return g_docTestKeyTyped.empty() ? std::u16string() : g_docTestKeyTyped.front();
    }

    COFTDocument m_doc{nullptr, nullptr};
    DAMLIST m_actual{}, m_actual2{}, m_screen{}, m_screen2{}, m_width{};
    FNTMAPCACHEENTRY m_maps[kFntMapCacheSize]{};
    FONTLISTS m_savedFonts{};
    ENGCURFONT m_savedCur{};
    COFTDocument* m_savedDoc = nullptr;
};

TEST_F(KeyboardFontTest, ASymbolFontTypesItsOwnUpperBytes)
{
    const WORD wSym = Add("KbdSymbol", &m_actual, &m_screen);
    const WORD wPlain = Add("KbdPlain", &m_actual, &m_screen);
    const struct {
        const char* name;
        WORD wFont;
        int iRow;
        UINT uKey;
        std::u16string typed;
    } rows[] = {
        {"symbol font: an upper key types its byte", wSym, RowOf(1252), 0xE9, u"\x0CE9"},
        {"symbol font: the last byte", wSym, RowOf(1252), 0xFF, u"\x0CFF"},
        {"symbol font: a lower key through the table", wSym, RowOf(1252), 'a', u"a"},
        {"plain font: an upper key through the table", wPlain, RowOf(1252), 0xE9, u"\x0128"},
        {"no font in effect: through the table", 0xFFFF, RowOf(1252), 0xE9, u"\x0128"},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        UseFont(&m_actual, &m_screen, row.wFont);
        if (row.wFont == 0xFFFF)
            g_eng.curFont.iEntry = 0xFFFF;
        g_iAppKeyboardCharset = row.iRow;
        EXPECT_EQ(Type(row.uKey), row.typed);
    }
    // A double-byte record converts as it does under any font.
    g_iAppKeyboardCharset = RowOf(932);
    UseFont(&m_actual, &m_screen, wSym);
    const std::u16string underSymbol = Type(0xE9);
    UseFont(&m_actual, &m_screen, wPlain);
    EXPECT_EQ(underSymbol, Type(0xE9));
    EXPECT_NE(underSymbol, u"\x0CE9");
}

TEST_F(KeyboardFontTest, TheFocusComingReadsTheFontAgain)
{
    // Font 0 is the symbol font in one document and the plain font in another.
    ASSERT_EQ(Add("KbdSymbol", &m_actual, &m_screen), 0);
    ASSERT_EQ(Add("KbdPlain", &m_actual2, &m_screen2), 0);
    UseFont(&m_actual, &m_screen, 0);
    EXPECT_EQ(Type(0xE9), u"\x0CE9");
    // The same font number in the other document: the font seen is kept until the focus comes.
    UseFont(&m_actual2, &m_screen2, 0);
    EXPECT_EQ(Type(0xE9), u"\x0CE9");
    SetFocus(m_hMain);
    SetFocus(m_hWnd);
    EXPECT_EQ(Type(0xE9), u"\x0128");
    UseFont(&m_actual, &m_screen, 0);
    SetFocus(m_hMain);
    SetFocus(m_hWnd);
    EXPECT_EQ(Type(0xE9), u"\x0CE9");
}

TEST_F(KeyboardTest, EscEndsDragsAndKeysWaitForCapturesAndTheStylesEditor)
{
    g_iAppKeyboardCharset = RowOf(1252);
    static HWND s_hEscTabBar;   // the window that stands for a tab bar whose drag runs
    s_hEscTabBar = m_hWnd;
    const struct {
        const char* name;
        UINT uKey;
        void (*setUp)();
        bool fTyped;
        const char* pszSeam;   // a stand-in call the key makes, or null
    } rows[] = {
        {"Esc in a live preview cancels it", 27, [] { g_vwWnd.dwFlags |= kVwWndLivePreview; }, false, nullptr},
        {"Esc in a tab bar drag ends it", 27,
         [] {
             g_frmTabDrag.hBar = s_hEscTabBar;
             g_frmTabDrag.fActive = TRUE;
         },
         false, nullptr},
        {"a key during a capture", 'a', [] { g_vwWnd.dwFlags |= kVwWndCapture; }, false, nullptr},
        {"a key during a drag", 'a', [] { g_vwWnd.dwFlags |= kVwWndDrag; }, false, nullptr},
        {"Tab in the styles editor", 9, [] { g_dlgRefSeams.fStylesEditor = TRUE; }, false, nullptr},
        {"a letter in the styles editor", 'a', [] { g_dlgRefSeams.fStylesEditor = TRUE; }, true, nullptr},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_docTestKeyTyped.clear();
        g_vwWnd.dwFlags = 0;
        g_frmKeySeams = FRMKEYSEAMS{};
        g_dlgRefSeams.fStylesEditor = FALSE;
        g_eng.redraw.flags = 0x81;
        row.setUp();
        EngSeamCallsClear();
        SendMessageA(m_hWnd, WM_CHAR, row.uKey, 0);
        EXPECT_EQ(!g_docTestKeyTyped.empty(), row.fTyped);
        if (row.pszSeam != nullptr) {
            EXPECT_TRUE(Called(row.pszSeam));
        }
    }
    EXPECT_FALSE(FrmTabBarBusy()) << "Esc ended the tab bar's drag";
    g_vwWnd.dwFlags = 0;
}

TEST_F(KeyboardTest, APickedCharacterInTheStylesEditorIsFollowedByItsNotice)
{
    static int s_cNotices;
    s_cNotices = 0;
    const CTokTestHandler notice(0x8272, [](CQMToken*) {
        ++s_cNotices;
        return 0;
    });
    g_dlgRefSeams.fStylesEditor = TRUE;
    SendMessageA(m_hWnd, RegisterWindowMessageA("QM_CHAR"), kVwKeyRegistered, 13);
    EXPECT_EQ(g_docTestKeyTyped, std::vector<std::u16string>{u"\r"}) << "a picked 13 is a document character, typed";
    EXPECT_EQ(s_cNotices, 1);
    SendMessageA(m_hWnd, WM_CHAR, 'q', 0);
    EXPECT_EQ(s_cNotices, 1) << "not for a typed key";
}

TEST_F(KeyboardTest, ALivePreviewEscRedrawsTheLinesKeepingTheStopBit)
{
    g_vwWnd.dwFlags |= kVwWndLivePreview;
    g_eng.redraw.flags = 0x83;
    SendMessageA(m_hWnd, WM_CHAR, 27, 0);
    EXPECT_TRUE(g_docTestKeyTyped.empty());
    EXPECT_EQ(g_eng.redraw.flags & ~0x84, 0) << "the word became (word & 0x80) | 0x04";
    g_vwWnd.dwFlags = 0;
}

TEST_F(KeyboardTest, TheInputLanguagePicksTheRecordOfItsCharacterSet)
{
    g_iAppKeyboardCharset = -1;
    g_vwWnd.wKeyLanguage = 0;
    // The record of the character set of the language's code page (record 0 when none has it).
    int iExpected = 0;
    for (int i = 0; i < kAppCharsetRows; ++i)
        if (g_appCharsetRows[i].wCharset == AppCharsetForLocale(0x0411))
            iExpected = i;
    EXPECT_EQ(SendMessageA(m_hWnd, WM_INPUTLANGCHANGE, 128, 0x0411), 0);
    EXPECT_EQ(g_iAppKeyboardCharset, iExpected);
    EXPECT_EQ(g_vwWnd.wKeyLanguage, 0x0411);
    // The same language again changes nothing.
    g_iAppKeyboardCharset = -1;
    SendMessageA(m_hWnd, WM_INPUTLANGCHANGE, 128, 0x0411);
    EXPECT_EQ(g_iAppKeyboardCharset, -1);
}

TEST_F(KeyboardTest, KeyDownRemovesThePromptAndRefreshesTheLockKeysOnce)
{
    const struct {
        const char* name;
        UINT uKey;
        LPARAM lFlags;
        bool fRefresh;
    } rows[] = {
        {"Caps Lock", VK_CAPITAL, 0, true},
        {"Num Lock", VK_NUMLOCK, 0, true},
        {"Scroll Lock auto-repeated", VK_SCROLL, 0x40000000, false},
        {"a letter", 'A', 0, false},
    };
    // The application bar's Caps Lock box counts the refreshes.
    STATUSAREA area;
    BarTestBox capsLock(kStatusBoxCapsLock, 0, 20);
    area.boxes = {&capsLock};
    g_frmAppBar.pStatusArea = &area;
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        capsLock.m_cRefresh = 0;
        SendMessageA(m_hWnd, WM_KEYDOWN, row.uKey, row.lFlags);
        EXPECT_EQ(capsLock.m_cRefresh, row.fRefresh ? 1 : 0);
    }
    g_frmAppBar.pStatusArea = nullptr;
    area.boxes.clear();
}

TEST_F(KeyboardTest, KeyUpAsksProofingToCheckAgainUntilItHas)
{
    g_fPrfRecheckAsked = FALSE;
    EngSeamCallsClear();
    SendMessageA(m_hWnd, WM_KEYUP, 'A', 0);
    SendMessageA(m_hWnd, WM_KEYUP, 'B', 0);
    int cAsked = 0;
    for (const std::string& c : Calls())
        cAsked += c == "PrfInvalidateAllProofing 0" ? 1 : 0;
    EXPECT_EQ(cAsked, 1) << "once until the proofing side clears the flag";
    g_fPrfRecheckAsked = FALSE;
    SendMessageA(m_hWnd, WM_KEYUP, 'C', 0);
    EXPECT_EQ(Calls(), std::vector<std::string>{"PrfInvalidateAllProofing 0"});
    g_fPrfRecheckAsked = FALSE;
}

TEST_F(KeyboardTest, ShiftMakesATableToolsCursorFollow)
{
    const struct {
        const char* name;
        UINT uMsg;
        WORD wActive, wSelected;
        DWORD dwFlags;
        bool fMove;
    } rows[] = {
        {"Shift down with a split tool", WM_KEYDOWN, 0x04, 0x1C, 0, true},
        {"Shift down with the join tool", WM_KEYDOWN, 0x02, 0x02, 0, false},
        {"Shift down during a drag", WM_KEYDOWN, 0x04, 0x1C, kVwWndDrag, false},
        {"Shift down without tools", WM_KEYDOWN, 0, 0, 0, false},
        {"Shift up back from the join tool", WM_KEYUP, 0x04, 0x02, 0, true},
        {"Shift up with the join tool still active", WM_KEYUP, 0x02, 0x02, 0, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_tblToolKeySeams = TBLTOOLKEYSEAMS{row.wActive};
        g_bTblTools = BYTE(row.wSelected);
        g_vwWnd.dwFlags = row.dwFlags;
        // The re-sent move runs the hover rules, which show the tools' cursor (kind 1 with no
        // table under the pointer): a cursor that was hidden shows again only after a move.
        VwSetMouseCursor(kVwCursorHide);
        g_vwCursor.hCurrent = nullptr;
        SendMessageA(m_hWnd, row.uMsg, VK_SHIFT, 0);
        EXPECT_EQ(g_vwCursor.hCurrent != nullptr, row.fMove);
    }
    g_tblToolKeySeams = TBLTOOLKEYSEAMS{};
    g_bTblTools = 0;
    g_vwWnd.dwFlags = 0;
}

TEST_F(KeyboardTest, ShiftOverABoxFrameThatAsksForItRepostsTheMouseMove)
{
    const auto MovePosted = [] {
        MSG msg{};
        bool fPosted = false;
        while (PeekMessageA(&msg, nullptr, WM_MOUSEMOVE, WM_MOUSEMOVE, PM_REMOVE))
            fPosted = true;
        return fPosted;
    };
    const struct {
        const char* name;
        UINT uMsg;
        WPARAM wKey;
        WORD wEditState;
        bool fPosted;
    } rows[] = {
        {"Shift down, frame bit 0x04", WM_KEYDOWN, VK_SHIFT, 0x0004, true},
        {"Shift up, frame bit 0x04", WM_KEYUP, VK_SHIFT, 0x0004, true},
        {"Shift down without the bit", WM_KEYDOWN, VK_SHIFT, 0x0003, false},
        {"another key with the bit", WM_KEYDOWN, 'A', 0x0004, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        (void)MovePosted();
        g_gfxKeySeams.wEditState = row.wEditState;
        SendMessageA(m_hWnd, row.uMsg, row.wKey, 0);
        EXPECT_EQ(MovePosted(), row.fPosted);
    }
    g_gfxKeySeams = GFXKEYSEAMS{};
}

TEST_F(KeyboardTest, AltCharactersGoToTheBarsLastFirstAsDigits)
{
    FakeSlot taker(3, true);
    FakeSlot later(7, true);
    taker.bar.fTakesMnemonic = TRUE;
    EXPECT_EQ(SendMessageA(m_hWnd, WM_SYSCHAR, '5', 0), 0);
    EXPECT_EQ(later.bar.offers, std::vector<WCHAR16>{'5'}) << "the later slot is asked first";
    EXPECT_EQ(taker.bar.offers, std::vector<WCHAR16>{'5'});
}

}  // namespace

namespace {

class ShadowCursorTest : public DocClientTest {
protected:
    void SetUp() override
    {
        DocClientTest::SetUp();
        VwShadowCursorReset();
        m_savedDisplay = g_appDisplaySettings;
        g_appDisplaySettings.bShadowMode = 0x01;   // works in text
        g_appDisplaySettings.bShadowShape = 0;
        g_appDisplaySettings.dwShadowColor = 0xFFFFFF;
        m_pView->lCaretX = 5;
        m_pView->lCaretY = 5;
        SetFocus(m_hWnd);
    }
    void TearDown() override
    {
        VwShadowCursorReset();
        g_appDisplaySettings = m_savedDisplay;
        DocClientTest::TearDown();
    }
    COLORREF PixelAt(int x, int y) const
    {
        const HDC hdc = GetDC(m_hWnd);
        const COLORREF cr = GetPixel(hdc, x, y);
        ReleaseDC(m_hWnd, hdc);
        return cr;
    }
    APPDISPLAYSETTINGS m_savedDisplay{};
};

TEST_F(ShadowCursorTest, AShadowDrawnAtANewPlaceFadesWithTimerSevenAndComesBackOnTheNextMove)
{
    const COLORREF crBefore = PixelAt(50, 20);
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    EXPECT_TRUE(VwShadowCursorMode());
    EXPECT_NE(g_vwShadow.hHook, nullptr);
    EXPECT_EQ(g_vwShadow.bDrawn, 0) << "the start draws nothing";
    VwShadowCursor(m_hWnd, 50, 10, 20, kVwShadowMove);
    EXPECT_EQ(g_vwShadow.bDrawn, 0) << "not armed yet";
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowArm);
    VwShadowCursor(m_hWnd, 50, 10, 20, kVwShadowMove);
    EXPECT_NE(g_vwShadow.bDrawn & 0x01, 0);
    EXPECT_NE(PixelAt(50, 20), crBefore) << "drawn by XOR";
    EXPECT_NE(g_vwWnd.auTimer[VwTimerIndex(kVwTimerShadow)], 0u) << "timer 7 runs";

    // Timer 7 fires: the shadow is erased and the timer stops.
    SendMessageA(m_hWnd, WM_TIMER, kVwTimerShadow, 0);
    EXPECT_EQ(g_vwShadow.bDrawn, 0);
    EXPECT_EQ(PixelAt(50, 20), crBefore);
    EXPECT_EQ(g_vwWnd.auTimer[VwTimerIndex(kVwTimerShadow)], 0u);
    // The next move draws it again; at the insertion point nothing is drawn.
    VwShadowCursor(m_hWnd, 60, 10, 20, kVwShadowMove);
    EXPECT_NE(g_vwShadow.bDrawn, 0);
    VwShadowCursor(m_hWnd, 5, 5, 20, kVwShadowMove);
    EXPECT_EQ(g_vwShadow.bDrawn, 0);
    EXPECT_EQ(PixelAt(60, 20), crBefore) << "the old place was erased";

    // Stop removes the hook and forgets the window.
    VwShadowCursorStop();
    EXPECT_FALSE(VwShadowCursorMode());
    EXPECT_EQ(g_vwShadow.hHook, nullptr);
    EXPECT_EQ(g_vwShadow.hWnd, nullptr);
}

TEST_F(ShadowCursorTest, APaintHidesTheShadowAndShowsItAgainAfter)
{
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowArm);
    VwShadowCursor(m_hWnd, 40, 10, 20, kVwShadowMove);
    ASSERT_NE(g_vwShadow.bDrawn, 0);
    VwShadowCursorRequest(kVwShadowHide);
    EXPECT_EQ(g_vwShadow.bDrawn, 0);
    EXPECT_NE(g_vwShadow.dwState & kVwShadowPaintHidden, 0u);
    VwShadowCursorRequest(kVwShadowShow);
    EXPECT_NE(g_vwShadow.bDrawn, 0);
    EXPECT_EQ(g_vwShadow.xDrawn, 40);
    EXPECT_EQ(g_vwShadow.dwState & kVwShadowPaintHidden, 0u);
}

TEST_F(ShadowCursorTest, RequestsNeedTheFocusAndAViewAndSuspendEndsTheMode)
{
    SetFocus(nullptr);
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    EXPECT_FALSE(VwShadowCursorMode()) << "the window has no focus";
    SetFocus(m_hWnd);
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    EXPECT_TRUE(VwShadowCursorMode());
    g_vwCursor.dwClickTypeState = 0xFFFFFFFF;
    VwShadowCursorSuspend();
    EXPECT_FALSE(VwShadowCursorMode());
    EXPECT_EQ(g_vwCursor.dwClickTypeState, kVwClickTypeKeep);
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    EXPECT_FALSE(VwShadowCursorMode()) << "not while suspended";
    VwShadowCursorResume();
    VwShadowCursorResume();
    EXPECT_EQ(g_vwShadow.cSuspend, 0) << "never below 0";
    g_vwCursor.dwClickTypeState = 0;
}

TEST_F(ShadowCursorTest, AMouseMoveOverAnotherWindowEndsTheMode)
{
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    ASSERT_TRUE(VwShadowCursorMode());
    POINT pt{10, 10};
    ClientToScreen(m_hWnd, &pt);
    InputMouseMove(pt.x, pt.y);   // inside the document window: the mode stays
    Pump();
    EXPECT_TRUE(VwShadowCursorMode());
    POINT ptGroup{500, 50};   // beside the document window, over its group view
    ClientToScreen(m_hGroup, &ptGroup);
    InputMouseMove(ptGroup.x, ptGroup.y);
    Pump();
    EXPECT_FALSE(VwShadowCursorMode());
}

}  // namespace

namespace {

// The document window with the input-method object of a Japanese installation that composes in
// the input method's own window.
class ImeTest : public DocClientTest {
protected:
    void SetUp() override
    {
        DocClientTest::SetUp();
        m_savedCountry = g_bAppCountryId;
        g_bAppCountryId = 1;
        // The input method's own window: the inline run has tests of its own (imerun_test.cpp).
        g_vwWnd.fImeForceWindow = TRUE;
        g_pAppIme = new CIME32;
        g_docTestKeyTyped.clear();
        TestSetTokenHook(DocTestRecordKeyTyped);
        SetFocus(m_hWnd);
    }
    void TearDown() override
    {
        TestSetTokenHook(nullptr);
        delete g_pAppIme;
        g_pAppIme = nullptr;
        g_bAppCountryId = m_savedCountry;
        DocClientTest::TearDown();
    }
    static void PumpAll()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE)) {
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    BYTE m_savedCountry = 0;
};

TEST_F(ImeTest, TheCompositionShowsInTheInputMethodsWindowAndTheResultIsOneKeyType)
{
    InputImeCompose(u"ab", 2);
    PumpAll();
    EXPECT_NE(g_vwWnd.dwImeState & kVwImeOwnWindow, 0u) << "the program shows the input method's window";
    EXPECT_EQ(g_pAppIme->CompositionDepth(), 1);
    EXPECT_TRUE(g_docTestKeyTyped.empty()) << "nothing is typed while composing";
    InputImeCommit(u"ab\\");
    PumpAll();
    EXPECT_EQ(g_docTestKeyTyped, std::vector<std::u16string>{u"ab\x040C"}) << "one KeyType; 0x5C is the yen sign";
    EXPECT_EQ(g_vwWnd.dwImeState & kVwImeOwnWindow, 0u);
    EXPECT_EQ(g_pAppIme->CompositionDepth(), 0);
}

TEST_F(ImeTest, TheCompositionWindowFollowsTheCaretWhenTheViewMoves)
{
    InputImeCompose(u"ab", 2);
    PumpAll();
    ASSERT_NE(g_vwWnd.dwImeState & kVwImeOwnWindow, 0u);
    POINT ptStart{};
    ASSERT_TRUE(ImmCompositionPoint(m_hWnd, &ptStart)) << "placed at the caret";
    // The view moved under the caret (a zoom or a scroll): the window follows, in its style.
    // The view's caret record is one document unit a pixel here.
    const auto MoveCaret = [this](LONG dx, LONG dy) {
        m_pView->lCaretX += dx;
        m_pView->lCaretY += dy;
    };
    MoveCaret(40, 25);
    VwRepositionImeWindows();
    POINT pt{};
    ASSERT_TRUE(ImmCompositionPoint(m_hWnd, &pt));
    EXPECT_EQ(pt.x, ptStart.x + 40);
    EXPECT_EQ(pt.y, ptStart.y + 25);
    // The scroll bars' slot moves it after a scroll.
    MoveCaret(-30, -20);
    m_pView->ops->UpdateScrollBars(m_pView);
    ASSERT_TRUE(ImmCompositionPoint(m_hWnd, &pt));
    EXPECT_EQ(pt.x, ptStart.x + 10);
    EXPECT_EQ(pt.y, ptStart.y + 5);
    MoveCaret(30, 20);
    VwRepositionImeWindows();
    // Once the input method's window is gone nothing is moved.
    InputImeCommit(u"ab");
    PumpAll();
    MoveCaret(-35, -35);
    VwRepositionImeWindows();
    ASSERT_TRUE(ImmCompositionPoint(m_hWnd, &pt));
    EXPECT_EQ(pt.x, ptStart.x + 40) << "left where it was";
    // Two pages side by side: the input method places its window itself.
    InputImeCompose(u"cd", 2);
    PumpAll();
    ASSERT_TRUE(ImmCompositionPoint(m_hWnd, &pt));
    m_info.facingPages = reinterpret_cast<FACINGSTATE*>(&m_info);   // any non-null: facing pages on
    VwRepositionImeWindows();
    EXPECT_FALSE(ImmCompositionPoint(m_hWnd, &pt)) << "the default placement";
    m_info.facingPages = nullptr;
    InputImeCommit(u"cd");
    PumpAll();
    // Without the input-method object there is nothing to move.
    delete g_pAppIme;
    g_pAppIme = nullptr;
    VwRepositionImeWindows();
}

TEST_F(ImeTest, TheCandidateListStateAndAnImeCharacter)
{
    SendMessageA(m_hWnd, WM_IME_NOTIFY, 5, 0);
    EXPECT_NE(g_vwWnd.dwImeState & kVwImeCandidates, 0u);
    SendMessageA(m_hWnd, WM_IME_NOTIFY, 4, 0);
    EXPECT_EQ(g_vwWnd.dwImeState & kVwImeCandidates, 0u);
    const BYTE cHold = g_eng.cRefreshHold;
    SendMessageA(m_hWnd, WM_IME_CHAR, 'z', 0);
    EXPECT_EQ(g_docTestKeyTyped, std::vector<std::u16string>{u"z"});
    EXPECT_EQ(g_eng.cRefreshHold, cHold) << "the hold is lowered after the send";
}

TEST(ImmLibrary, WithoutTheLibraryEveryWrapperAnswersNothing)
{
    ASSERT_TRUE(PlatUnregisterComponent("IMM32.DLL"));
    {
        CIMM32 imm;
        EXPECT_EQ(imm.CreateContext(), nullptr);
        EXPECT_EQ(imm.GetContext(nullptr), nullptr);
        EXPECT_FALSE(imm.GetOpenStatus(nullptr));
        EXPECT_EQ(imm.GetCompositionString(nullptr, GCS_RESULTSTR, nullptr, 0), 0);
        EXPECT_FALSE(imm.Loaded());
        ImmRegisterComponent();
        EXPECT_EQ(imm.CreateContext(), nullptr) << "the load is tried once only";
    }
    CIMM32 imm;
    const HIMC hImc = imm.CreateContext();
    EXPECT_NE(hImc, nullptr);
    EXPECT_TRUE(imm.Loaded());
    EXPECT_TRUE(imm.DestroyContext(hImc));
}

}  // namespace

namespace {

TEST_F(KeyboardTest, ABoxInEditHoldsTheKeysAndNothingIsTyped)
{
    g_iAppKeyboardCharset = RowOf(1252);
    const struct {
        const char* name;
        WORD wState;
        int nKeyAnswer;
        std::vector<std::string> calls;
        WORD wStateAfter;
    } rows[] = {
        {"the editor accepts the key", 0x2400, 1,
         {"GfxBoxEditorKey 97", "GfxDrawSelectionHandles 0"}, 0x2400},
        {"the editor refuses it: the edit ends", 0x2400, 0,
         {"GfxBoxEditorKey 97", "GfxBoxEditorEndEdit 0", "GfxDrawSelectionHandles 0"}, 0},
        {"no key bit: the tracking is cancelled", 0x0400, 1,
         {"GfxBoxEditorCancelTracking 0", "GfxDrawSelectionHandles 0"}, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_docTestKeyTyped.clear();
        g_gfxKeySeams = GFXKEYSEAMS{row.wState, TRUE, row.nKeyAnswer};
        EngSeamCallsClear();
        SendMessageA(m_hWnd, WM_CHAR, 'a', 0);
        std::vector<std::string> calls;
        for (const std::string& c : Calls())
            if (c.rfind("Gfx", 0) == 0 || c.rfind("Box", 0) == 0)
                calls.push_back(c);
        EXPECT_EQ(calls, row.calls);
        EXPECT_TRUE(g_docTestKeyTyped.empty());
        EXPECT_EQ(g_gfxKeySeams.wEditState, row.wStateAfter);
    }
    g_gfxKeySeams = GFXKEYSEAMS{0x03FF, TRUE, 1};
    SendMessageA(m_hWnd, WM_CHAR, 'a', 0);
    EXPECT_EQ(g_docTestKeyTyped, std::vector<std::u16string>{u"a"}) << "below 0x400 the key is typed";
    g_gfxKeySeams = GFXKEYSEAMS{};
}

// The key that ends a box edit regenerates the picture of the drawing box being edited: its
// record takes the mirroring its shape's bounds show.
TEST_F(KeyboardTest, AKeyThatEndsABoxEditRegeneratesTheDrawingBox)
{
    CShape shape(kSkTypeRectangle, RECT{500, 0, 100, 300});
    TestDrawBoxes boxes;
    boxes.SetCurrent(&shape);
    const DRAWOBJATTR& rec = BoxLists().pCurrent->working.drawObject;
    ASSERT_EQ(rec.wShapeFlags & kDrawObjFlagMirrorX, 0);
    g_gfxKeySeams = GFXKEYSEAMS{0x2400, TRUE, 1};
    SendMessageA(m_hWnd, WM_CHAR, 'a', 0);
    EXPECT_EQ(rec.wShapeFlags & kDrawObjFlagMirrorX, kDrawObjFlagMirrorX);
    EXPECT_EQ(rec.wMask & kDrawObjGroupShapeFlags, kDrawObjGroupShapeFlags);
    g_gfxKeySeams = GFXKEYSEAMS{};
}

}  // namespace

TEST_F(ShadowCursorTest, HidingCountsAndErasesOnlyAShadowOnScreenAtTheFirstHide)
{
    const COLORREF crBefore = PixelAt(40, 20);
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowArm);
    VwShadowCursor(m_hWnd, 40, 10, 20, kVwShadowMove);
    ASSERT_NE(g_vwShadow.bDrawn, 0);
    EXPECT_TRUE(EdtShadowCursorHide()) << "the first hide erased what showed";
    EXPECT_EQ(g_vwShadow.cSuspend, 1);
    EXPECT_EQ(g_vwShadow.bDrawn, 0);
    EXPECT_EQ(PixelAt(40, 20), crBefore);
    EXPECT_FALSE(VwShadowCursorMode());
    EXPECT_FALSE(EdtShadowCursorHide()) << "a second hide finds nothing to erase";
    EXPECT_EQ(g_vwShadow.cSuspend, 2);
    VwShadowCursorResume();
    VwShadowCursorResume();
    EXPECT_EQ(g_vwShadow.cSuspend, 0);
    // Nothing on screen: the count rises, nothing is erased.
    EXPECT_FALSE(EdtShadowCursorHide());
    EXPECT_EQ(g_vwShadow.cSuspend, 1);
}

TEST_F(ShadowCursorTest, TheCaretStaysPutWhileTheShadowCursorKeepsItAway)
{
    VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    ASSERT_TRUE(VwShadowCursorMode());
    const struct {
        const char* name;
        DWORD dwWndFlags;
        DWORD dwClickType;
        bool fCaretMoves;
    } rows[] = {
        {"the window keeps the caret from the shadow", 0, 0, false},
        {"the caret may show beside the shadow", kVwWndShadowCaret, 0, true},
        {"but not over white space", kVwWndShadowCaret, 0x02, false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        g_vwWnd.dwFlags = row.dwWndFlags;
        g_vwCursor.dwClickTypeState = row.dwClickType;
        m_pView->lCaretX = 0;
        m_pView->wCaretHide = 0;
        (void)m_pView->ops->PlaceCaret(m_pView, 123, 45, 20);
        EXPECT_EQ(m_pView->lCaretX, row.fCaretMoves ? 123 : 0);
        (void)m_pView->ops->HideCaret(m_pView);
        EXPECT_EQ(m_pView->wCaretHide, row.fCaretMoves ? 1 : 0) << "the hide count moves with it";
    }
    g_vwWnd.dwFlags = 0;
    g_vwCursor.dwClickTypeState = 0;
    VwShadowCursorStop();
    // Without the mode the caret moves as ever.
    m_pView->wCaretHide = 0;
    (void)m_pView->ops->PlaceCaret(m_pView, 77, 45, 20);
    EXPECT_EQ(m_pView->lCaretX, 77);
}
