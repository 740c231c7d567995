// facingpages_test.cpp: the two-page view on real headless windows: the zoom and placement
// rules, the layout of documents of one, two and five pages of chosen sizes in a group view of a
// chosen size, entering and leaving, the empty right page, following the insertion point, the
// page windows' link message, the command hook and the draft zoom commands. Every command token
// is recorded.
#include "bars/featprev/featprev.h"
#include "commands/dragseams.h"
#include "core/dispatch.h"
#include "core/errreport.h"
#include "core/linkwnd.h"
#include "core/predispatch.h"
#include "core/taskcallback.h"
#include "core/token.h"
#include "display/screen/screenops.h"
#include "docwnd/cursors.h"
#include "docwnd/facingpages.h"
#include "docwnd/mouse.h"
#include "docwnd/tokentext.h"
#include "display/viewpos.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "display/vwmodule.h"
#include "docwnd/viewtables.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "engine/pagefind.h"
#include "support/docpages.h"
#include "support/seamcalls.h"
#include "engine/tokenparam.h"
#include "format/interp/services.h"
#include "support/statusrecord.h"
#include "frame/hostdlgstage.h"
#include "frame/docwndrecord.h"
#include "frame/featbar/featbar.h"
#include "frame/doclayout.h"
#include "frame/docwndinfo.h"
#include "frame/docwndseams.h"
#include "frame/dragseams.h"
#include "frame/paneseams.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/maker/wres/resformat.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"
#include "support/dlgsupport.h"
#include "support/pixels.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::vector<std::string> g_facingTokens;
LONG g_lFacingZoomAnswer = 0;   // what query 0x40F1 answers (0: not recorded)

// Each token is noted among the tokens and, by number, in the seam log, where the status
// object's notices (StatusRecorder) show whether they bracket it.
int FacingRecordToken(CQMToken* pToken)
{
    g_facingTokens.push_back(DocTestTokenText(pToken));
    EngSeamRecord("token", pToken->m_wNumber);
    return 0;
}

// The seam log's status notices and tokens in order, as "name value".
std::vector<std::string> StatusAndTokens()
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls()) {
        const std::string_view name(c.pszName);
        if (name == "token" || name == "EngStatusNotifyA" || name == "EngStatusNotifyB")
            v.push_back(std::string(name) + " " + std::to_string(c.lValue));
    }
    return v;
}

TOKENPARAM* FacingZoomQuery(WORD, TOKENPARAM*, int, int* pnCount)
{
    TOKENPARAM* p = EngParamArrayAlloc(1);
    (void)p[0].SetInteger(g_lFacingZoomAnswer, 0);
    *pnCount = 1;
    return p;
}

// Product and extended commands of the two-page view, recorded in place of their handlers.
constexpr WORD kFacingRecorded[] = {0x00F3, 0x0095, 0x0103, 0x017F, 0x01C3, 0x8207, 0x821D, 0x81B4};

constexpr char kFacingFrameClass[] = "FacingTestFrame";
// Letter and Legal pages, document units.
constexpr LONG kLetterW = 10200, kLetterH = 13200, kLegalH = 16800;

class FacingTest : public ::testing::Test {
protected:
    CHostDlgStage m_hostDlg;   // the record every window outside a frame finds
    void SetUp() override
    {
        VwModuleShutdown();
        VwWndStateReset();
        VwMouseReset();
        FrmWndExtraReset();
        VwFacingResetRunState();
        // The program's cursors (101 is loaded at the first entry of a run).
        SetUpCursors();
        m_hSavedRes = AfxGetResourceHandle();
        AfxSetResourceHandle(reinterpret_cast<HINSTANCE>(0x400000));
        m_pSavedInfo = FrmCurDocWndInfo();
        m_savedView = g_dsp.pView;
        m_savedDoc = g_eng.hDocCurrent;
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = kFacingFrameClass;
        RegisterClassA(&wc);
        // The frame's layout gives the group view its whole client (this frame has no bars), so
        // the two are one size.
        m_hFrame = CreateWindowExA(0, kFacingFrameClass, "", WS_POPUP | WS_VISIBLE, 0, 0, 808, 604, nullptr, nullptr,
                                   nullptr, nullptr);
        m_hGroup = CreateWindowExA(0, kFacingFrameClass, "", WS_CHILD | WS_VISIBLE, 0, 0, 808, 604, m_hFrame, nullptr,
                                   nullptr, nullptr);
        m_info.frameWnd = m_hFrame;
        m_info.groupView = m_hGroup;
        m_hostDlg.Show(&m_info);
        FrmSetCurDocWndInfo(&m_info);
        m_pView = VwCreateView(nullptr, kVwViewPage, 20000, 80000, nullptr, kVwKindPlain);
        ASSERT_NE(m_pView, nullptr);
        m_pView->hDoc = &m_doc;
        m_info.view = m_pView;
        m_hDocWnd = m_pView->hWnd;
        g_vwWnd.hCurWnd = m_hDocWnd;
        g_dsp.pView = m_pView;
        g_eng.hDocCurrent = &m_doc;
        g_frmDragSeams = FRMDRAGSEAMS{};
        g_facingTokens.clear();
        g_lFacingZoomAnswer = 0;
        for (WORD w : kFacingRecorded) {
            if (w < 0x4000)
                m_handlers.push_back(
                    std::make_unique<CTokTestHandler>(w, CMDENTRY{FacingRecordToken, 0, 0, nullptr, 0}));
            else
                m_handlers.push_back(std::make_unique<CTokTestHandler>(w, FacingRecordToken));
        }
        m_handlers.push_back(std::make_unique<CTokTestHandler>(WORD(0x40F1), ENVENTRY{FacingZoomQuery, 0, 0}));
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        (void)VwFacingPagesLeave(&m_info);
        m_handlers.clear();
        m_info.view = nullptr;
        DestroyWindow(m_hFrame);
        g_dsp.pView = m_savedView;
        g_eng.hDocCurrent = m_savedDoc;
        FrmSetCurDocWndInfo(m_pSavedInfo);
        g_frmDragSeams = FRMDRAGSEAMS{};
        FrmWndExtraReset();
        VwWndStateReset();
        VwModuleShutdown();
        EngSeamCallsClear();
        Pump();
        AfxSetResourceHandle(m_hSavedRes);
        WresReset();
        VwFacingResetRunState();
    }
    static void Pump()
    {
        MSG msg{};
        while (PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
            DispatchMessageA(&msg);
    }
    // The document's pages, stacked from the top, of the given sizes; the insertion point on
    // page lCaret (1 the first).
    static void SetPages(const std::vector<SIZE>& sizes, LONG lCaret)
    {
        DAMLIST& list = DocPageList::List();
        DAMreset(&list);
        LONG y = 0;
        DSPPAGE* pPage = nullptr;
        for (size_t i = 0; i < sizes.size(); ++i) {
            pPage = static_cast<DSPPAGE*>(EngListNext(&list));
            *pPage = DSPPAGE{};
            pPage->absTopPage = DWORD(y);
            pPage->pageHeightPage = WORD(sizes[i].cy);
            pPage->pageWidth = WORD(sizes[i].cx);
            pPage->numbers[0] = WORD(i + 1);
            y += sizes[i].cy;
        }
        if (pPage != nullptr)
            pPage->pageFlags = kDpKindLast;
        SetCaretPage(lCaret);
    }
    static void SetCaretPage(LONG lPage) { (void)EngListSeek(&DocPageList::List(), DWORD(lPage - 1)); }
    static std::vector<SIZE> Letters(int n) { return std::vector<SIZE>(size_t(n), SIZE{kLetterW, kLetterH}); }
    static std::vector<std::string> Tokens()
    {
        std::vector<std::string> v = g_facingTokens;
        g_facingTokens.clear();
        return v;
    }
    FACINGSTATE* Facing() const { return m_info.facingPages; }
    // Two-page view over nPages Letter pages with the insertion point on page lCaret; null when
    // it could not be entered.
    FACINGSTATE* Enter(int nPages, LONG lCaret)
    {
        SetPages(Letters(nPages), lCaret);
        return VwFacingPagesEnter(nullptr) == 0 ? Facing() : nullptr;
    }
    // A plain visible child of the frame at x, of a class registered here.
    HWND MakeChild(const char* pszClass, int x) const
    {
        WNDCLASSA wc{};
        wc.lpfnWndProc = DefWindowProcA;
        wc.lpszClassName = pszClass;
        RegisterClassA(&wc);
        return CreateWindowExA(0, pszClass, "", WS_CHILD | WS_VISIBLE, x, 0, 50, 50, m_hFrame, nullptr, nullptr,
                               nullptr);
    }
    static void SetUpCursors()
    {
        std::ifstream in(QM_SOURCE_DIR "/res/en/cursors.txt", std::ios::binary);
        const std::string strSource((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        RESMODULE cursors{0x101, {}};
        std::string strErrors;
        ASSERT_TRUE(ResParseSource(strSource, "cursors.txt", cursors.texts, strErrors)) << strErrors;
        ASSERT_TRUE(WresTestUseModules({cursors}, "facing-cursors.qrs"));
    }
    static RECT InParent(HWND hWnd)
    {
        RECT rc{};
        GetWindowRect(hWnd, &rc);
        MapWindowPoints(nullptr, GetParent(hWnd), reinterpret_cast<POINT*>(&rc), 2);
        return rc;
    }

    DOCSTATE m_doc{};
    DOCWNDINFO m_info{};
    HINSTANCE m_hSavedRes = nullptr;
    DOCWNDINFO* m_pSavedInfo = nullptr;
    VIEWSTATE* m_savedView = nullptr;
    DOCSTATE* m_savedDoc = nullptr;
    DocPageList m_pages;   // the document's page list of this test
    VIEWSTATE* m_pView = nullptr;
    HWND m_hFrame = nullptr;
    HWND m_hGroup = nullptr;
    HWND m_hDocWnd = nullptr;
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

TEST(FacingRules, ZoomIsTheSmallerRatioOfPaneToPageTruncatedAtLeastOne)
{
    const struct {
        const char* name;
        LONG wMm, hMm, cx, cy;
        UINT uZoom;
    } rows[] = {
        // Letter is 215.9 by 279.4 mm.
        {"height limits", 200, 100, kLetterW, kLetterH, 35},   // 100 / 279.4
        {"width limits", 100, 200, kLetterW, kLetterH, 46},    // 100 / 215.9
        {"larger than the page", 432, 560, kLetterW, kLetterH, 200},
        {"no pane", 0, 0, kLetterW, kLetterH, 1},
        {"an empty page counts as a millimetre", 10, 10, 0, 0, 800},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(VwFacingFitZoom(row.wMm, row.hMm, row.cx, row.cy), row.uZoom);
    }
}

TEST(FacingRules, PlacementSplitsTheSpareWidthAndCentresEachPage)
{
    const struct {
        const char* name;
        RECT area;
        SIZE left, right;
        RECT rcLeft, rcRight;
    } rows[] = {
        // spare 196: gap min(65, 37) = 37, margins (196 - 37) / 2 = 79; tops (600 - h - 2) / 2.
        {"room to spare", {0, 0, 800, 600}, {300, 400}, {300, 400}, {79, 99, 379, 499}, {416, 99, 716, 499}},
        // spare 46: gap 15 (a third), margins 15.
        {"small gap", {0, 0, 650, 600}, {300, 200}, {300, 400}, {15, 199, 315, 399}, {330, 99, 630, 499}},
        // The area starts below a ruler band.
        {"below the ruler", {0, 30, 800, 630}, {300, 400}, {300, 400}, {79, 129, 379, 529}, {416, 129, 716, 529}},
        // Narrower than the pages: spare -24, gap -8, half -8: margin 1, gap -8 - 16 -> at least 1;
        // taller than the area: top at least 1.
        {"narrow frame", {0, 0, 100, 50}, {60, 60}, {60, 60}, {1, 1, 61, 61}, {62, 1, 122, 61}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        RECT rcL{};
        RECT rcR{};
        VwFacingPlace(row.area, row.left, row.right, 37, &rcL, &rcR);
        EXPECT_TRUE(EqualRect(&rcL, &row.rcLeft)) << rcL.left << "," << rcL.top << "," << rcL.right << "," << rcL.bottom;
        EXPECT_TRUE(EqualRect(&rcR, &row.rcRight)) << rcR.left << "," << rcR.top << "," << rcR.right << "," << rcR.bottom;
    }
}

TEST(FacingRules, PageListLookupFindsPagesByNumberUpToTheLastPage)
{
    DocPageList pages;
    // Three pages of the text, the third its last, and a fourth record left from a longer layout.
    for (WORD w = 1; w <= 4; ++w) {
        DSPPAGE* p = pages.Add();
        p->absTopPage = DWORD((w - 1) * 1000);
        p->absTopNormal = DWORD((w - 1) * 500);
        p->pageHeightPage = WORD(900 + w);
        p->pageHeightNormal = WORD(400 + w);
        p->pageWidth = WORD(700 + w);
        p->numbers[0] = w;
        p->pageFlags = w == 3 ? kDpKindLast : 0;
    }
    // The formatter stands on page 1: the pages after it count all the same.
    (void)EngListSeek(&DocPageList::List(), 0);
    LONG x = -1, top = -1, cx = -1, cy = -1;
    EXPECT_EQ(EngPageListLookup(3, &x, &top, &cx, &cy), 1);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(top, 2000) << "the page view's top";
    EXPECT_EQ(cx, 703);
    EXPECT_EQ(cy, 903);
    EXPECT_EQ(EngPageListLookup(1, &x, &top, &cx, &cy), 1) << "found walking on from the last one";
    EXPECT_EQ(top, 0);
    EXPECT_EQ(EngPageListLookup(4, &x, &top, &cx, &cy), 0) << "a record past the last page is no page";
    EXPECT_EQ(EngPageListLookup(0, &x, &top, &cx, &cy), 0);
    EXPECT_EQ(top, 0) << "outputs untouched";
    EXPECT_EQ(EngLastPageIndex(&DocPageList::List()), 2u);
    // Without a marked page, the pages laid out: those up to the current one.
    pages.At(2)->pageFlags = 0;
    (void)EngListSeek(&DocPageList::List(), 1);
    EXPECT_EQ(EngLastPageIndex(&DocPageList::List()), 1u);
    EXPECT_EQ(EngPageListLookup(3, &x, &top, &cx, &cy), 0);
    // A page marked in an earlier pass that the formatter has gone past counts up to the current.
    pages.At(0)->pageFlags = kDpKindLast;
    EXPECT_EQ(EngLastPageIndex(&DocPageList::List()), 1u);
}

TEST_F(FacingTest, TwoPagesOfDifferentSizesTakeTheSmallerZoomAndFitThePanes)
{
    SetPages({{kLetterW, kLetterH}, {kLetterW, kLegalH}}, 1);
    FACINGSTATE f{};
    f.hGroup = m_hGroup;
    f.lPaneWidth = 808 / 2 - 4;
    f.lPaneHeight = 604 - 4;
    f.lPaneWidthMm = f.lPaneWidth * 254 / 960;   // at 96 per inch
    f.lPaneHeightMm = f.lPaneHeight * 254 / 960;
    VWFACINGLAYOUT l{};
    ASSERT_TRUE(VwFacingLayout(&m_info, &f, 1, &l));
    EXPECT_TRUE(l.fRightHasPage);
    EXPECT_EQ(l.lLeftPage, 1);
    EXPECT_EQ(l.lRightPage, 2);
    const LONG cxL = l.rcLeft.right - l.rcLeft.left, cyL = l.rcLeft.bottom - l.rcLeft.top;
    const LONG cxR = l.rcRight.right - l.rcRight.left, cyR = l.rcRight.bottom - l.rcRight.top;
    EXPECT_EQ(cxL, cxR) << "one zoom, one width";
    EXPECT_LE(cyR, f.lPaneHeight) << "the taller page fits";
    EXPECT_LT(cyL, cyR);
    EXPECT_NEAR(double(cyR) / cyL, double(kLegalH) / kLetterH, 0.02);
    // The Legal page alone decides: one percent more would not fit its height.
    const UINT uLegal = VwFacingFitZoom(f.lPaneWidthMm, f.lPaneHeightMm, kLetterW, kLegalH);
    EXPECT_LE(l.uZoom, uLegal);
    EXPECT_LT(VwFacingFitZoom(f.lPaneWidthMm, f.lPaneHeightMm, kLetterW, kLetterH), uLegal + 20);
    // Each page is centred in the group view's height.
    EXPECT_EQ(l.rcLeft.top, (604 - cyL - 2) / 2);
    EXPECT_EQ(l.rcRight.top, (604 - cyR - 2) / 2);
}

TEST_F(FacingTest, EnteringShowsTheCaretsPairAndLeavingRestoresTheFrame)
{
    SetPages(Letters(5), 3);
    m_info.zoomPercent = 120;
    m_info.rulerShown = 1;
    m_info.indicatorState = kIndicatorsShown;
    // The window shows the formula bar first, so the indicators come back through their command.
    FEATUREBAR formulaBar{};
    formulaBar.wBarId = kFrmBarFormula;
    FEATUREBARLIST bars{};
    bars.hFirstBar = &formulaBar;
    FEATUREBARLIST* pSavedBars = m_info.featureBars;
    m_info.featureBars = &bars;
    const UINT cWindows = g_vwWnd.cWindows;
    {
        const StatusRecorder status;
        EngSeamCallsClear();
        ASSERT_EQ(VwFacingPagesEnter(nullptr), 0);
        const std::vector<std::string> seq = StatusAndTokens();
        ASSERT_GE(seq.size(), 3u);
        EXPECT_EQ(std::vector<std::string>(seq.begin(), seq.begin() + 3),
                  (std::vector<std::string>{"EngStatusNotifyA 1", "token " + std::to_string(0x01C3), "EngStatusNotifyB 1"}))
            << "the display mode is sent with the status object told around it";
    }
    FACINGSTATE* f = Facing();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(g_vwWnd.cWindows, cWindows);
    EXPECT_TRUE(FrmDocWndHasPanes());
    EXPECT_EQ(f->lLeftPage, 3);
    EXPECT_EQ(f->lRightPage, 4);
    EXPECT_TRUE(f->fRightHasPage);
    EXPECT_EQ(f->wZoomBefore, 120);
    EXPECT_EQ(f->lPaneWidth, 400);
    EXPECT_EQ(f->lPaneHeight, 600);
    EXPECT_EQ(GetParent(f->hLeft), m_hGroup);
    EXPECT_EQ(GetParent(f->hRight), m_hGroup);
    EXPECT_TRUE(IsWindowVisible(f->hLeft));
    EXPECT_FALSE(IsWindowVisible(m_hDocWnd)) << "the document window is hidden";
    RECT rcDoc{};
    GetWindowRect(m_hDocWnd, &rcDoc);
    EXPECT_TRUE(IsRectEmpty(&rcDoc)) << "and shrunk to nothing";
    EXPECT_EQ(m_pView->hWnd, f->hLeft) << "the view looks at the active page window";
    EXPECT_EQ(f->iActive, kVwFacingLeft);
    EXPECT_EQ(m_pView->lTopPos, 2 * kLetterH) << "the left page's top";
    EXPECT_EQ(f->fRulerShown, 1) << "the ruler shown at entry is remembered";
    EXPECT_FALSE(FrmIndicatorsShown(m_info.frameWnd));
    const std::vector<std::string> tokens = Tokens();
    ASSERT_GE(tokens.size(), 2u);
    EXPECT_EQ(tokens[0], "0x01C3 5");
    EXPECT_EQ(tokens.back(), "0x017F " + std::to_string(m_info.zoomPercent)) << "the layout's zoom";
    // Both windows are the pages' pixel size at one zoom and side by side.
    const RECT rcL = InParent(f->hLeft);
    const RECT rcR = InParent(f->hRight);
    EXPECT_EQ(rcL.right - rcL.left, rcR.right - rcR.left);
    EXPECT_LT(rcL.right, rcR.left);
    EXPECT_LE(rcR.bottom - rcR.top, 600);
    // Again: nothing.
    EXPECT_EQ(VwFacingPagesEnter(nullptr), 0);
    EXPECT_EQ(Facing(), f);
    EXPECT_TRUE(Tokens().empty());

    const HWND hLeft = f->hLeft;
    EXPECT_EQ(VwFacingPagesLeave(), 0);
    EXPECT_EQ(g_vwWnd.cWindows, cWindows) << "page windows are not counted as document windows";
    EXPECT_EQ(Facing(), nullptr);
    EXPECT_FALSE(IsWindow(hLeft));
    EXPECT_TRUE(IsWindowVisible(m_hDocWnd));
    EXPECT_EQ(m_pView->hWnd, m_hDocWnd);
    EXPECT_EQ(m_info.zoomPercent, 120);
    EXPECT_EQ(Tokens(), (std::vector<std::string>{"0x017F 120", "0x81B4"})) << "zoom, then the indicators";
    EXPECT_EQ(m_info.rulerShown, 1) << "the window keeps its ruler";
    EXPECT_FALSE(FrmDocWndHasPanes());
    m_info.featureBars = pSavedBars;
}

// The group view's background in two-page view: the desk colour wherever no page window (or
// other shown child) stands, the windows' own pixels left alone; nothing before or after.
TEST_F(FacingTest, TheGroupViewErasesToTheDeskOnlyAroundThePageWindows)
{
    DibDc dib(808, 604);
    dib.Fill(0x000000);
    EXPECT_FALSE(VwFacingEraseGroup(m_hGroup, dib.hdc)) << "one page: the document window covers the view";
    EXPECT_EQ(dib.At(2, 2), 0x000000u);

    FACINGSTATE* f = Enter(2, 1);
    ASSERT_NE(f, nullptr);
    const HWND hPane = MakeChild("FacingTestPane", 0);   // a shown child of the frame, not of the view
    EXPECT_FALSE(VwFacingEraseGroup(hPane, dib.hdc)) << "another window of the frame";
    EXPECT_FALSE(VwFacingEraseGroup(m_hGroup, nullptr));
    ASSERT_TRUE(VwFacingEraseGroup(m_hGroup, dib.hdc));
    const COLORREF cr = GetSysColor(COLOR_BTNSHADOW);
    const uint32_t uDesk = uint32_t(GetRValue(cr)) << 16 | uint32_t(GetGValue(cr)) << 8 | uint32_t(GetBValue(cr));
    const RECT rcL = InParent(f->hLeft);
    const RECT rcR = InParent(f->hRight);
    long cDesk = 0, cUnderPages = 0;
    for (int y = 0; y < dib.cy; ++y) {
        for (int x = 0; x < dib.cx; ++x) {
            const POINT pt{x, y};
            const uint32_t u = dib.At(x, y) & 0xFFFFFF;
            if (PtInRect(&rcL, pt) || PtInRect(&rcR, pt))
                cUnderPages += u != 0 ? 1 : 0;
            else
                cDesk += u == uDesk ? 1 : 0;
        }
    }
    const long cAround = long(dib.cx) * dib.cy - (rcL.right - rcL.left) * (rcL.bottom - rcL.top) -
                         (rcR.right - rcR.left) * (rcR.bottom - rcR.top);
    EXPECT_EQ(cDesk, cAround) << "all around the pages";
    EXPECT_EQ(cUnderPages, 0) << "the page windows paint themselves";

    (void)VwFacingPagesLeave();
    EXPECT_FALSE(VwFacingEraseGroup(m_hGroup, dib.hdc));
    DestroyWindow(hPane);
}

// Each page window is its page: the view looking at it is as wide as the page, so page view
// centres nothing and the page starts at the window's left edge.
TEST_F(FacingTest, APageWindowsViewIsAsWideAsItsPage)
{
    SetPages({{kLetterW, kLetterH}, {kLetterW + 2400, kLetterH}}, 1);
    m_pView->lDocWidth = kLetterW + 2400;
    ASSERT_EQ(VwFacingPagesEnter(nullptr), 0);
    FACINGSTATE* f = Facing();
    ASSERT_NE(f, nullptr);
    for (const HWND h : {f->hLeft, f->hRight}) {
        SCOPED_TRACE(h == f->hLeft ? "left" : "right");
        ASSERT_EQ(VwFacingActivate(h, TRUE), m_pView);
        EXPECT_EQ(m_pView->lVisibleWidth, h == f->hLeft ? kLetterW : kLetterW + 2400);
        EXPECT_EQ(VwGetLeftOrigin(m_pView), 0);
    }
}

// While the view is being left nothing takes the view record back to a page window: not an
// activation, not a page window's paint; and after leaving the record looks at the document
// window.
TEST_F(FacingTest, APageWindowThatIsGoingDoesNotTakeTheViewBack)
{
    FACINGSTATE* f = Enter(2, 1);
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(m_pView->hWnd, f->hLeft);
    f->fClosing = 1;
    m_pView->hWnd = m_hDocWnd;
    EXPECT_EQ(VwFacingActivate(f->hRight, TRUE), nullptr);
    InvalidateRect(f->hLeft, nullptr, TRUE);
    UpdateWindow(f->hLeft);
    EXPECT_EQ(m_pView->hWnd, m_hDocWnd);
    RECT rc{};
    EXPECT_FALSE(GetUpdateRect(f->hLeft, &rc, FALSE)) << "the paint was taken";
    f->fClosing = 0;
    m_pView->hWnd = f->hRight;   // as a last paint of the right page would leave it
    (void)VwFacingPagesLeave();
    EXPECT_EQ(m_pView->hWnd, m_hDocWnd);
}

// A ruler shown at entry gives its band to the pages while two pages show and comes back after.
TEST_F(FacingTest, TheRulerBandGoesToThePagesAndComesBack)
{
    SetPages(Letters(2), 1);
    m_info.rulerShown = 1;
    ASSERT_EQ(VwFacingPagesEnter(nullptr), 0);
    ASSERT_NE(Facing(), nullptr);
    EXPECT_EQ(Facing()->fRulerShown, 1);
    EXPECT_FALSE(FrmRulerShown(m_hFrame)) << "no band is kept for a hidden ruler";
    (void)VwFacingPagesLeave();
    EXPECT_TRUE(FrmRulerShown(m_hFrame));

    m_info.rulerShown = 0;
    ASSERT_EQ(VwFacingPagesEnter(nullptr), 0);
    EXPECT_EQ(Facing()->fRulerShown, 0);
    (void)VwFacingPagesLeave();
    EXPECT_FALSE(FrmRulerShown(m_hFrame)) << "a ruler not shown before stays off";
}

TEST_F(FacingTest, EnteringFailsWithoutTheCursorAFrameOrAPageWindow)
{
    SetPages(Letters(2), 1);
    ERRORREPORT* pSaved = g_pAppErrorReport;
    g_pAppErrorReport = AppErrorReportCreate();
    ASSERT_NE(g_pAppErrorReport, nullptr);
    AppErrorReportInit(g_pAppErrorReport);
    // Cursor 101 cannot be loaded: error 6.
    ASSERT_TRUE(WresTestUseModules({RESMODULE{0x102, {}}}, "facing-no-cursors.qrs"));
    EXPECT_EQ(VwFacingPagesEnter(nullptr), -96);
    EXPECT_EQ(AppErrorLastFatal(), 6);
    EXPECT_EQ(m_info.facingPages, nullptr);
    AppErrorClearFatal();
    AppErrorClear(g_pAppErrorReport);
    SetUpCursors();

    DOCWNDINFO noFrame{};
    FrmSetCurDocWndInfo(&noFrame);
    EXPECT_EQ(VwFacingPagesEnter(nullptr), -96);
    EXPECT_EQ(noFrame.facingPages, nullptr);
    FrmSetCurDocWndInfo(&m_info);

    // A group view that is gone: no page window can be made there.
    const HWND hGone = CreateWindowExA(0, kFacingFrameClass, "", WS_CHILD, 0, 0, 10, 10, m_hFrame, nullptr, nullptr,
                                       nullptr);
    DestroyWindow(hGone);
    m_info.groupView = hGone;
    EXPECT_EQ(VwFacingPagesEnter(nullptr), -96);
    EXPECT_EQ(m_info.facingPages, nullptr) << "two-page view is left again";
    EXPECT_EQ(g_pAppErrorReport->dwCode, DWORD(kMsgFacingWindowFailed));
    EXPECT_TRUE(IsWindowVisible(m_hDocWnd));
    AppErrorReportFree(g_pAppErrorReport);
    g_pAppErrorReport = pSaved;
    m_info.groupView = m_hGroup;
}

TEST_F(FacingTest, OnePageLeavesTheRightWindowEmptyUntilTheSecondPageComes)
{
    FACINGSTATE* f = Enter(1, 1);
    ASSERT_NE(f, nullptr);
    EXPECT_FALSE(f->fRightHasPage);
    EXPECT_EQ(f->lLeftPage, 1);
    // The empty window ignores presses and shows the refused-input cursor.
    VwSetMouseCursor(2);
    const HCURSOR hRefused = g_vwCursor.hCurrent;
    VwSetMouseCursor(0);
    (void)Tokens();
    EngSeamCallsClear();
    SendMessageA(f->hRight, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 10));
    SendMessageA(f->hRight, WM_LBUTTONUP, 0, MAKELPARAM(10, 10));
    EXPECT_TRUE(Tokens().empty());
    EXPECT_EQ(g_vwMouse.buttonFlags, 0);
    SendMessageA(f->hRight, WM_MOUSEMOVE, 0, MAKELPARAM(10, 10));
    EXPECT_EQ(g_vwCursor.hCurrent, hRefused);
    // The second page comes into being: the right window gains it.
    SetPages(Letters(2), 1);
    SendMessageA(f->hLeft, kVwMsgFacingFollow, 0, 0);
    EXPECT_TRUE(f->fRightHasPage);
    EXPECT_EQ(f->lRightPage, 2);
    // The document ends above the right page again: it loses it.
    SetPages(Letters(1), 1);
    SendMessageA(f->hLeft, kVwMsgFacingFollow, 0, 0);
    EXPECT_FALSE(f->fRightHasPage);
}

TEST_F(FacingTest, TheInsertionPointIsFollowedAcrossPairs)
{
    FACINGSTATE* f = Enter(5, 1);
    ASSERT_NE(f, nullptr);
    const struct {
        const char* name;
        LONG lCaret;
        LONG lLeft;
        LONG iActive;
    } rows[] = {
        {"onto the right page", 2, 1, kVwFacingRight},
        {"on to the next page shows (p - 1, p)", 3, 2, kVwFacingRight},
        {"on again", 5, 4, kVwFacingRight},
        {"onto the left page", 4, 4, kVwFacingLeft},
        {"back before the left page shows (p, p + 1)", 2, 2, kVwFacingLeft},
        {"back to the first", 1, 1, kVwFacingLeft},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetCaretPage(row.lCaret);
        VwFacingFollow(&m_info);
        EXPECT_EQ(f->lLeftPage, row.lLeft);
        EXPECT_EQ(f->lRightPage, row.lLeft + 1);
        EXPECT_EQ(f->iActive, row.iActive);
        EXPECT_EQ(m_pView->hWnd, row.iActive == kVwFacingLeft ? f->hLeft : f->hRight);
        EXPECT_EQ(f->lActivePage, row.lCaret);
    }
    // A header edited in place with the own-page flag keeps the pair.
    m_info.subdocKind = 3;
    g_edtDragSeams.bSubstructFlags = kEdtSubstructOwnPage;
    SetCaretPage(5);
    VwFacingFollow(&m_info);
    EXPECT_EQ(f->lLeftPage, 1);
    g_edtDragSeams.bSubstructFlags = 0;
    m_info.subdocKind = 0;
}

TEST_F(FacingTest, HiddenDocumentWindowAnswersSizeAndEraseItselfAndRefreshIsPostedOnce)
{
    SetPages(Letters(2), 1);
    ASSERT_EQ(VwFacingPagesEnter(nullptr), 0);
    FACINGSTATE* f = Facing();
    EXPECT_EQ(SendMessageA(m_hDocWnd, WM_SIZE, SIZE_RESTORED, MAKELPARAM(300, 300)), 0);
    EXPECT_EQ(SendMessageA(m_hDocWnd, WM_ERASEBKGND, 0, 0), 0);
    RECT rc{};
    GetWindowRect(m_hDocWnd, &rc);
    EXPECT_TRUE(IsRectEmpty(&rc));
    SetFocus(m_hDocWnd);
    EXPECT_EQ(GetFocus(), f->hLeft) << "the focus goes to the window of the insertion point's page";
    // The refresh message goes to the left window once, however often it is asked for.
    MSG msg{};
    while (PeekMessageA(&msg, f->hLeft, kVwMsgFacingRelayout, kVwMsgFacingRelayout, PM_REMOVE)) {
    }
    VwPostRefreshMessage();
    VwPostRefreshMessage();
    int cPosted = 0;
    while (PeekMessageA(&msg, f->hLeft, kVwMsgFacingRelayout, kVwMsgFacingRelayout, PM_REMOVE))
        ++cPosted;
    EXPECT_EQ(cPosted, 1);
    f->fBeingMade = 1;
    VwPostRefreshMessage();
    EXPECT_FALSE(PeekMessageA(&msg, f->hLeft, kVwMsgFacingRelayout, kVwMsgFacingRelayout, PM_REMOVE));
    f->fBeingMade = 0;
}

TEST_F(FacingTest, LinkMessageAnswersTheRecordsContextWithinItsRange)
{
    SetPages(Letters(2), 1);
    ASSERT_EQ(VwFacingPagesEnter(nullptr), 0);
    const HWND hLeft = Facing()->hLeft;
    const UINT uLink = g_vwWnd.uLinkMsg;
    ASSERT_NE(uLink, 0u);
    const struct {
        const char* name;
        WPARAM wRequest;
        BYTE bFlags;
        DWORD dwRecord;
        LRESULT lResult;
        DWORD dwContext;
    } rows[] = {
        {"inside the range", 0x1002, 0x10, 300, 32, 300},
        {"256 is outside", 0x1002, 0x10, 256, 32, 525},
        {"768 is outside", 0x1002, 0x10, 768, 32, 525},
        {"without flag 0x10", 0x1002, 0x00, 300, 0, 0},
        {"another request", 0x100A, 0x10, 300, 0, 0},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        LINKHELPREQ req{};
        req.cbSize = sizeof req;
        req.bFlags = row.bFlags;
        req.dwRecordContext = row.dwRecord;
        EXPECT_EQ(SendMessageA(hLeft, uLink, row.wRequest, reinterpret_cast<LPARAM>(&req)), row.lResult);
        EXPECT_EQ(req.dwContext, row.dwContext);
    }
    LINKHELPREQ shortReq{};
    shortReq.cbSize = 8;
    shortReq.bFlags = 0x10;
    EXPECT_EQ(SendMessageA(hLeft, uLink, 0x1002, reinterpret_cast<LPARAM>(&shortReq)), 0) << "a short record";
    EXPECT_EQ(shortReq.dwContext, 0u);
}

TEST_F(FacingTest, CommandHookFollowsAfterUndoAndLetsOtherCommandsPass)
{
    SetPages(Letters(3), 1);
    ASSERT_EQ(VwFacingPagesEnter(nullptr), 0);
    FACINGSTATE* f = Facing();
    (void)Tokens();
    CQMToken undo(0x00F3);
    EXPECT_EQ(TokPreDispatch(&undo), 0);
    EXPECT_EQ(Tokens(), std::vector<std::string>{"0x00F3"});
    EXPECT_TRUE(f->fFollow);
    MSG msg{};
    EXPECT_TRUE(PeekMessageA(&msg, f->hLeft, kVwMsgFacingFollow, kVwMsgFacingFollow, PM_NOREMOVE));
    CQMToken other(0x0103);
    EXPECT_EQ(TokPreDispatch(&other), -93);
    EXPECT_TRUE(Tokens().empty());
    // The follow message lays out again and clears the flag.
    Pump();
    EXPECT_FALSE(f->fFollow);
    // Once the last frame leaves, the hook is gone.
    EXPECT_NE(g_pTaskCallbacks, nullptr);
    (void)VwFacingPagesLeave();
    EXPECT_EQ(g_pTaskCallbacks, nullptr);
}

TEST_F(FacingTest, DraftZoomCommandsSendViewDraftThenTheZoom)
{
    g_lFacingZoomAnswer = 77;
    m_info.zoomPercent = 100;
    const struct {
        const char* name;
        WORD wCommand;
        int nResult;
        std::vector<std::string> tokens;
        WORD wZoomAfter;
    } rows[] = {
        {"margin width", 0x8177, 0, {"0x821D", "0x8207 65533"}, 77},
        {"100 percent", 0x8178, 0, {"0x821D", "0x8207 100"}, 100},
        {"any other", 0x8179, -96, {}, 100},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        m_info.zoomPercent = 100;
        CQMToken tok(row.wCommand);
        const StatusRecorder status;
        EngSeamCallsClear();
        EXPECT_EQ(DraftZoom(&tok), row.nResult);
        EXPECT_EQ(Tokens(), row.tokens);
        // The status object is told around the zoom, after the switch to draft view.
        const std::vector<std::string> want =
            row.nResult != 0 ? std::vector<std::string>{}
                             : std::vector<std::string>{"token " + std::to_string(0x821D), "EngStatusNotifyA 1",
                                                        "token " + std::to_string(0x8207), "EngStatusNotifyB 1"};
        EXPECT_EQ(StatusAndTokens(), want);
        EXPECT_EQ(m_info.zoomPercent, row.wZoomAfter);
    }
}

TEST_F(FacingTest, DrawingAndScrollingGoToThePageWindowThatHoldsThePlace)
{
    FACINGSTATE* f = Enter(5, 1);
    ASSERT_NE(f, nullptr);
    // A drawing begins (screen slot 9) with the caret on the right page: the right window draws.
    m_pView->lCaretY = kLetterH + 100;
    VwSyncPaneRecord(f, m_pView, TRUE);
    EXPECT_EQ(m_pView->hWnd, f->hRight);
    EXPECT_EQ(f->iActive, kVwFacingRight);
    VwSyncPaneRecord(f, m_pView, FALSE);
    EXPECT_EQ(m_pView->hWnd, f->hRight) << "without the flag the record stays as it is";
    m_pView->lCaretY = 100;
    VwSyncPaneRecord(nullptr, m_pView, TRUE);
    EXPECT_EQ(m_pView->hWnd, f->hRight) << "only the frame's own record is synchronised";
    VwSyncPaneRecord(f, m_pView, TRUE);
    EXPECT_EQ(m_pView->hWnd, f->hLeft);
    // Scrolling to page index 4 (the fifth page) shows (4, 5) with the right window active.
    VwScrollFacingToPage(4);
    EXPECT_EQ(f->lLeftPage, 4);
    EXPECT_EQ(f->iActive, kVwFacingRight);
    EXPECT_EQ(m_pView->lTopPos, 4 * kLetterH);
    VwScrollFacingToPage(3);
    EXPECT_EQ(f->lLeftPage, 4) << "a page shown only becomes active";
    EXPECT_EQ(f->iActive, kVwFacingLeft);
    EXPECT_TRUE(VwFacingPagesShown());
    // Windows locked: activation is refused unless forced.
    g_vwWnd.cWindowLock = 1;
    EXPECT_EQ(VwFacingActivate(f->hRight, FALSE), nullptr);
    EXPECT_EQ(VwFacingActivate(f->hRight, TRUE), m_pView);
    g_vwWnd.cWindowLock = 0;
}

TEST_F(FacingTest, ADrawingGoesOnInThePageWindowsOwnDcWithItsSettings)
{
    FACINGSTATE* f = Enter(2, 1);
    ASSERT_NE(f, nullptr);
    HDC hdcLeft = GetDC(f->hLeft);
    SetTextAlign(hdcLeft, TA_BASELINE);
    SetBkMode(hdcLeft, TRANSPARENT);
    SetBkColor(hdcLeft, RGB(1, 2, 3));
    g_vwWnd.hdcCurrent = hdcLeft;
    g_vw.pDrawView = m_pView;
    (void)VwFacingActivate(f->hRight, TRUE);
    HDC hdcRight = g_vwWnd.hdcCurrent;
    EXPECT_EQ(hdcRight, GetDC(f->hRight)) << "each page window has its own DC";
    EXPECT_NE(hdcRight, hdcLeft);
    EXPECT_EQ(GetTextAlign(hdcRight), UINT(TA_BASELINE));
    EXPECT_EQ(GetBkMode(hdcRight), TRANSPARENT);
    EXPECT_EQ(GetBkColor(hdcRight), RGB(1, 2, 3));
    g_vwWnd.hdcCurrent = nullptr;
    g_vw.pDrawView = nullptr;
}

TEST_F(FacingTest, ASmallZoomIsWarnedAboutOncePerRun)
{
    ERRORREPORT* pSaved = g_pAppErrorReport;
    g_pAppErrorReport = AppErrorReportCreate();
    ASSERT_NE(g_pAppErrorReport, nullptr);
    AppErrorReportInit(g_pAppErrorReport);
    SetPages(Letters(2), 1);
    // A pane of 96 by 296 pixels (about 25 by 78 mm) fits a Letter page at about 11 %.
    FACINGSTATE f{};
    f.hGroup = m_hGroup;
    f.lPaneWidth = 96;
    f.lPaneHeight = 296;
    f.lPaneWidthMm = 25;
    f.lPaneHeightMm = 78;
    VWFACINGLAYOUT l{};
    // Not while the frame is minimised.
    ShowWindow(m_hFrame, SW_MINIMIZE);
    ASSERT_TRUE(VwFacingLayout(&m_info, &f, 1, &l));
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport));
    ShowWindow(m_hFrame, SW_RESTORE);
    ASSERT_TRUE(VwFacingLayout(&m_info, &f, 1, &l));
    EXPECT_LE(l.uZoom, kVwFacingSmallZoom);
    EXPECT_EQ(g_pAppErrorReport->dwCode, DWORD(kMsgFacingSmallZoom));
    ASSERT_GE(g_pAppErrorReport->cArgs, 1);
    EXPECT_EQ(g_pAppErrorReport->args[0].lValue, LONG(l.uZoom)) << "the percentage";
    AppErrorClear(g_pAppErrorReport);
    ASSERT_TRUE(VwFacingLayout(&m_info, &f, 1, &l));
    EXPECT_FALSE(AppErrorIsPending(g_pAppErrorReport)) << "once per run";
    AppErrorReportFree(g_pAppErrorReport);
    g_pAppErrorReport = pSaved;
}

}  // namespace

namespace {

// The names of the recorded seam calls among the given ones, in order.
std::vector<std::string> FacingSeamCalls(std::initializer_list<const char*> names)
{
    std::vector<std::string> v;
    for (const SEAMCALL& c : EngSeamCalls())
        for (const char* psz : names)
            if (std::strcmp(c.pszName, psz) == 0)
                v.emplace_back(psz);
    return v;
}

}  // namespace

TEST_F(FacingTest, TheFocusFollowsOnlyWhereAPageWindowMayTakeIt)
{
    FACINGSTATE* f = Enter(5, 1);
    ASSERT_NE(f, nullptr);
    const HWND hList = MakeChild("GLB100", 0);
    ASSERT_NE(hList, nullptr);
    SetActiveWindow(m_hFrame);
    const struct {
        const char* name;
        HWND hFocusBefore;
        BOOL fPreview;
        LONG lCaret;
        bool fMoves;
    } rows[] = {
        {"the rich list keeps the focus", hList, FALSE, 3, false},
        {"a feature preview keeps it", m_hGroup, TRUE, 5, false},
        {"otherwise the active page window takes it", m_hGroup, FALSE, 1, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        SetFocus(row.hFocusBefore);
        g_featurePreview.m_dwState = row.fPreview ? CFeaturePreview::kStateShowing : 0;
        SetCaretPage(row.lCaret);
        VwFacingFollow(&m_info);
        EXPECT_EQ(f->lActivePage, row.lCaret) << "the pages follow either way";
        const HWND hActive = f->iActive == kVwFacingLeft ? f->hLeft : f->hRight;
        EXPECT_EQ(GetFocus(), row.fMoves ? hActive : row.hFocusBefore);
    }
    g_featurePreview.m_dwState = 0;
    DestroyWindow(hList);
}

TEST_F(FacingTest, ReLayoutSkipsAMaximisedFrameThatIsNotActiveAndPaintKeepsTheRulerGuides)
{
    FACINGSTATE* f = Enter(3, 1);
    ASSERT_NE(f, nullptr);
    EngSeamCallsClear();
    (void)SendMessageA(f->hLeft, kVwMsgFacingRelayout, 0, 0);
    EXPECT_EQ(FacingSeamCalls({"GfxHideSelectionHandles"}).size(), 1U) << "a frame of ordinary size";
    ShowWindow(m_hFrame, SW_MAXIMIZE);
    ASSERT_TRUE(IsZoomed(m_hFrame));
    EngSeamCallsClear();
    (void)SendMessageA(f->hLeft, kVwMsgFacingRelayout, 0, 0);
    EXPECT_TRUE(FacingSeamCalls({"GfxHideSelectionHandles"}).empty()) << "maximised behind no MDI client";
    ShowWindow(m_hFrame, SW_RESTORE);

    // A paint takes a running ruler drag's guide off first and draws it again after: the guide
    // still shows at its place.
    const HWND hRuler = CreateWindowExA(0, "STATIC", "", WS_CHILD, 0, 0, 10, 10, m_hFrame,
                                        reinterpret_cast<HMENU>(static_cast<INT_PTR>(kRulerFrameId)), nullptr, nullptr);
    FRMRULERFRAME guides{nullptr, nullptr, nullptr, nullptr, 0, 40, kRulerNoGuide, 1, 0, 0};
    SetWindowLongPtrA(hRuler, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(&guides));
    m_info.rulerFrame = hRuler;
    m_info.paneWnd = f->hLeft;
    ASSERT_TRUE(FrmRulerFeedbackActive());
    InvalidateRect(f->hLeft, nullptr, TRUE);
    UpdateWindow(f->hLeft);
    EXPECT_EQ(guides.fMarginGuide, 1) << "drawn again after the paint";
    EXPECT_EQ(guides.xMarginGuide, 40);
    SetWindowLongPtrA(hRuler, GWLP_USERDATA, 0);
    DestroyWindow(hRuler);
    m_info.rulerFrame = nullptr;
    EXPECT_FALSE(FrmRulerFeedbackActive()) << "no ruler, no guides";
}

TEST_F(FacingTest, MovesCountOnlyWithTheFocusTheGuidesOrTheReviewPane)
{
    FACINGSTATE* f = Enter(3, 1);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->fRightHasPage);
    const HWND hReview = MakeChild("FacingReviewPane", 0);
    const HWND hOther = MakeChild("FacingReviewPane", 60);
    f->hReviewPane = hReview;
    const struct {
        const char* name;
        HWND hFocus;
        BYTE bGuides;
        bool fCounts;
    } rows[] = {
        {"another window holds the focus", hOther, 0, false},
        {"the guidelines are shown", hOther, 1, true},
        {"the review pane holds the focus", hReview, 0, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        // (The focus first: a page window losing it becomes active.)
        SetFocus(row.hFocus);
        (void)VwFacingActivate(f->hRight, TRUE);
        ASSERT_EQ(f->iActive, kVwFacingRight);
        m_pView->bGuides = row.bGuides;
        SendMessageA(f->hLeft, WM_MOUSEMOVE, 0, MAKELPARAM(20, 20));
        EXPECT_EQ(f->iActive, row.fCounts ? kVwFacingLeft : kVwFacingRight)
            << "a move that counts makes the window under the pointer the active one";
    }
    m_pView->bGuides = 0;
    f->hReviewPane = nullptr;
    DestroyWindow(hReview);
    DestroyWindow(hOther);
}

TEST_F(FacingTest, EachPageOfADrawingGoesIntoItsOwnPageWindow)
{
    FACINGSTATE* f = Enter(2, 1);
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(f->fRightHasPage);
    // A drawing into the left window; the display places the second page's origin (slot 15).
    HDC hdcLeft = GetDC(f->hLeft);
    g_vwWnd.hdcCurrent = hdcLeft;
    g_vw.pDrawView = m_pView;
    (void)VwFacingActivate(f->hLeft, TRUE);
    (void)DspScreenSetPageOrigin(0, kLetterH);
    EXPECT_EQ(f->iActive, kVwFacingRight);
    EXPECT_EQ(m_pView->hWnd, f->hRight);
    EXPECT_EQ(g_vwWnd.hdcCurrent, GetDC(f->hRight)) << "the page is drawn into its own window";
    (void)DspScreenSetPageOrigin(0, 0);
    EXPECT_EQ(f->iActive, kVwFacingLeft);
    EXPECT_EQ(g_vwWnd.hdcCurrent, hdcLeft);
    // While a caption or box text is edited the pages stay where they are.
    m_info.subdocKind = 10;
    VwFacingPageOrigin(m_pView, kLetterH);
    EXPECT_EQ(f->iActive, kVwFacingLeft);
    m_info.subdocKind = 0;
    // A view without a window of its own is no page window's.
    m_pView->bFlags |= kVwFlagWindowless;
    (void)DspScreenSetPageOrigin(0, kLetterH);
    EXPECT_EQ(f->iActive, kVwFacingLeft);
    m_pView->bFlags &= BYTE(~kVwFlagWindowless);
    g_vwWnd.hdcCurrent = nullptr;
    g_vw.pDrawView = nullptr;
}

// A frame closed in two-page view lets its page windows, its state and, with the last such
// frame, the command hook go, without showing, zooming or focusing anything again; the document
// window is its own again for its destruction.
TEST_F(FacingTest, AFrameClosedInTwoPageViewReleasesItsPageWindowsAndTheHook)
{
    VwReleaseClosingViews(m_hFrame);
    EXPECT_EQ(g_pTaskCallbacks, nullptr) << "no two-page view: nothing";
    m_info.zoomPercent = 120;
    const LONG_PTR ownProc = GetWindowLongPtrA(m_hDocWnd, GWLP_WNDPROC);
    FACINGSTATE* f = Enter(3, 1);
    ASSERT_NE(f, nullptr);
    const HWND hLeft = f->hLeft;
    const HWND hRight = f->hRight;
    g_vwWnd.hCurWnd = hLeft;
    ASSERT_NE(g_pTaskCallbacks, nullptr);
    ASSERT_NE(GetWindowLongPtrA(m_hDocWnd, GWLP_WNDPROC), ownProc) << "the hidden window's procedure is replaced";
    (void)Tokens();
    VwReleaseClosingViews(m_hFrame);
    EXPECT_EQ(Facing(), nullptr);
    EXPECT_FALSE(IsWindow(hLeft));
    EXPECT_FALSE(IsWindow(hRight));
    EXPECT_EQ(g_pTaskCallbacks, nullptr) << "the command hook went with the last frame";
    EXPECT_EQ(m_pView->hWnd, m_hDocWnd) << "the view looks at the document window again";
    EXPECT_EQ(g_vwWnd.hCurWnd, m_hDocWnd) << "the current window is no destroyed page window";
    EXPECT_FALSE(IsWindowVisible(m_hDocWnd)) << "a closing window is not shown again";
    EXPECT_TRUE(Tokens().empty()) << "nor zoomed back";
    EXPECT_EQ(GetWindowLongPtrA(m_hDocWnd, GWLP_WNDPROC), ownProc) << "its own procedure is back";
    // A second release, and entering two-page view again, start from nothing.
    VwReleaseClosingViews(m_hFrame);
    ASSERT_NE(Enter(3, 1), nullptr);
    EXPECT_NE(g_pTaskCallbacks, nullptr) << "the hook is registered again for the new two-page view";
}
