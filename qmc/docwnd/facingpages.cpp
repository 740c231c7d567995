// facingpages.cpp: the two-page view: entering and leaving it, the layout of the two page
// windows, their activation and the following of the insertion point, the hidden document
// window's procedure, the command hook, the refresh messages and the draft zoom commands.
#include "docwnd/facingpages.h"

#include "cmdnumbers.h"
#include "commands/dragseams.h"
#include "core/errclasses.h"
#include "core/linkhelpreq.h"
#include "core/token.h"
#include "docwnd/cursors.h"
#include "docwnd/dragdrop.h"
#include "docwnd/docservices.h"
#include "docwnd/uphooks.h"
#include "docwnd/winroutines.h"
#include "display/vwmodule.h"
#include "docwnd/screen.h"
#include "display/viewcaret.h"
#include "display/viewpos.h"
#include "display/viewmake.h"
#include "display/viewstate.h"
#include "docwnd/windowlock.h"
#include "docwnd/wndstate.h"
#include "display/lines/dsplists.h"
#include "display/screen/zoom.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "format/interp/services.h"
#include "engine/markers.h"
#include "engine/pagefind.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"
#include "platform/afx/winapp.h"
#include "platform/win/cursor.h"
#include "platform/win/ids.h"
#include "platform/win/sysinfo.h"
#include "frame/docwndinfo.h"
#include "platform/afx/wnd.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstring>
#include <cmath>
#include <cstddef>
#include <new>

IMPLEMENT_DYNCREATE(CFacingPagesWnd, CDocClientWnd)

namespace {

// Process-wide state of the two-page view.
struct VWFACINGGLOBALS {
    bool fMeasured;            // the screen's measures and cursor 101 were had
    LONG lPerMetreX;           // screen pixels per metre across and down
    LONG lPerMetreY;
    LONG lPerCmX;              // and per centimetre across
    int cFrames;               // frames in two-page view
    bool fWarned;              // the small-zoom message was given
    TASKCALLBACK* pHook;       // the command hook while cFrames > 0
};
VWFACINGGLOBALS g_vwFacing{};

constexpr LONG kFacingDisplayMode = 5;
constexpr WORD kFacingCmdZoom = 0x017F;
constexpr WORD kFacingQueryZoom = 0x40F1;
constexpr LONG kFacingZoomFitMargins = 0xFFFD;
constexpr int kFacingFatalNoMemory = 3;
constexpr int kFacingFatalSetup = 6;
constexpr UINT kFacingPageWindowId = 4297;
constexpr DWORD kFacingPageWindowStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
// Millimetres per document unit (1/1200 inch).
constexpr double kFacingMmPerUnit = 0.021166666667;
constexpr DWORD kFacingLinkFlagContext = 0x10;
constexpr LRESULT kFacingLinkAnswered = 32;
constexpr DWORD kFacingLinkDefaultContext = 525;
constexpr char kFacingRichListClass[] = "GLB100";

void FacingSendZoom(DOCWNDINFO* pInfo, UINT uZoom)
{
    CQMToken tok(kFacingCmdZoom);
    if (tok.SetParamCount(1) != 0 && tok.SetParamInteger(0, LONG(uZoom)) != 0)
        (void)tok.Send();
    if (pInfo != nullptr)
        pInfo->zoomPercent = WORD(uZoom);
}

// The focus moves to a page window only while this thread's window is active, the focus is not
// in the rich list control (it keeps its own focus while it shows) and no feature preview runs.
void FacingTakeFocus(HWND hWnd)
{
    const HWND hActive = ::GetActiveWindow();
    if (hActive == nullptr || ::GetWindowThreadProcessId(hActive, nullptr) != ::GetCurrentThreadId())
        return;
    if (const HWND hFocus = ::GetFocus(); hFocus != nullptr) {
        char szClass[16] = {};
        if (::GetClassNameA(hFocus, szClass, int(sizeof(szClass))) > 0 && std::strcmp(szClass, kFacingRichListClass) == 0)
            return;
    }
    if (EngCallHook(g_wndUpHooks.pfnFrmPreviewActive, FALSE))
        return;
    if (::GetFocus() != hWnd)
        ::SetFocus(hWnd);
}

// Re-layout after a size change is for the active document frame, or for a frame that is not
// maximised (a maximised frame behind the active one is laid out when it comes forward).
bool FacingFrameTakesRelayout(HWND hFrame)
{
    if (!::IsZoomed(hFrame))
        return true;
    const HWND hClient = ::GetParent(hFrame);
    return hClient != nullptr &&
           reinterpret_cast<HWND>(::SendMessageA(hClient, WM_MDIGETACTIVE, 0, 0)) == hFrame;
}

// The screen's measures and cursor 101, once per run.
bool FacingMeasureScreen()
{
    VWFACINGGLOBALS& g = g_vwFacing;
    if (g.fMeasured)
        return true;
    HDC hdc = ::GetDC(nullptr);
    const LONG lDpiX = hdc != nullptr ? ::GetDeviceCaps(hdc, LOGPIXELSX) : 0;
    const LONG lDpiY = hdc != nullptr ? ::GetDeviceCaps(hdc, LOGPIXELSY) : 0;
    if (hdc != nullptr)
        ::ReleaseDC(nullptr, hdc);
    if (lDpiX <= 0 || lDpiY <= 0)
        return false;
    if (::LoadCursorA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kVwFacingCursor)) == nullptr)
        return false;
    g.lPerMetreX = lDpiX * 10000 / 254;
    g.lPerMetreY = lDpiY * 10000 / 254;
    g.lPerCmX = g.lPerMetreX / 100;
    g.fMeasured = true;
    return true;
}

void FacingPaneFromGroup(FACINGSTATE& f)
{
    RECT rc{};
    (void)::GetClientRect(f.hGroup, &rc);
    f.lPaneWidth = (rc.right - rc.left) / 2 - 4;
    f.lPaneHeight = (rc.bottom - rc.top) - 4;
    const VWFACINGGLOBALS& g = g_vwFacing;
    f.lPaneWidthMm = g.lPerMetreX > 0 ? f.lPaneWidth * 1000 / g.lPerMetreX : 0;
    f.lPaneHeightMm = g.lPerMetreY > 0 ? f.lPaneHeight * 1000 / g.lPerMetreY : 0;
}

// The page rectangle of page lPage (x 0), FALSE when the list does not hold it.
bool FacingPageRect(LONG lPage, LONG* plTop, LONG* plWidth, LONG* plHeight)
{
    LONG x = 0;
    return EngPageListLookup(lPage, &x, plTop, plWidth, plHeight) != 0;
}

// The command hook: paper size, undo and redo may move the insertion point to another page.
int FacingCommandHook(CQMToken* pToken)
{
    const WORD w = pToken->m_wNumber;
    if (w != kCmdPaperSizeSelect && w != kCmdUndo && w != kCmdRedo)
        return -93;
    (void)EngCallHook(g_wndUpHooks.pfnRunProductCommand, 0, pToken);
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo != nullptr && pInfo->facingPages != nullptr) {
        pInfo->facingPages->fFollow = 1;
        VwPostFollowMessage();
    }
    return 0;
}

// The hidden document window's procedure while two-page view lasts.
LRESULT CALLBACK FacingHiddenDocWndProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hWnd);
    FACINGSTATE* f = pInfo != nullptr ? pInfo->facingPages : nullptr;
    if (f == nullptr || f->pfnDocWndProc == nullptr)
        return ::DefWindowProcA(hWnd, uMsg, wParam, lParam);
    const LONG lCaretPage = VwFacingCaretPage();
    const HWND hShowing = lCaretPage == f->lLeftPage                       ? f->hLeft
                          : (f->fRightHasPage && lCaretPage == f->lRightPage) ? f->hRight
                                                                          : nullptr;
    switch (uMsg) {
    case WM_SETFOCUS:
        if (hShowing != nullptr)
            ::SetFocus(hShowing);
        return 0;
    case WM_SIZE:
    case WM_ERASEBKGND:
        return 0;
    case WM_PAINT:
        ::ValidateRect(hWnd, nullptr);
        return 0;
    default:
        break;
    }
    const WNDPROC pfnOld = f->pfnDocWndProc;
    VIEWSTATE* pView = pInfo->view;
    if (pView == nullptr || hShowing == nullptr)
        return ::CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
    // The old procedure works on the page window showing the insertion point.
    const HWND hSavedWnd = pView->hWnd;
    const LONG lSavedWidth = pView->lVisibleWidth;
    const LONG lSavedHeight = pView->lVisibleHeight;
    RECT rc{};
    (void)::GetClientRect(hShowing, &rc);
    pView->hWnd = hShowing;
    pView->lVisibleWidth = VwPixelsToDocX(pView, rc.right);
    pView->lVisibleHeight = VwPixelsToDocY(pView, rc.bottom);
    const LRESULT lr = ::CallWindowProcA(pfnOld, hWnd, uMsg, wParam, lParam);
    pView->hWnd = hSavedWnd;
    pView->lVisibleWidth = lSavedWidth;
    pView->lVisibleHeight = lSavedHeight;
    return lr;
}

bool FacingFrameMinimised(const DOCWNDINFO* pInfo)
{
    const HWND hMain = AfxGetMainWnd() != nullptr ? AfxGetMainWnd()->m_hWnd : nullptr;
    return (hMain != nullptr && ::IsIconic(hMain)) || (pInfo != nullptr && ::IsIconic(pInfo->frameWnd));
}

// Makes one page window; null when it cannot be made.
HWND FacingMakePageWindow(FACINGSTATE* f, DOCWNDINFO* pInfo)
{
    // A window that could not be made has already deleted its object (PostNcDestroy).
    auto* pWnd = new CFacingPagesWnd;
    if (!pWnd->CreatePage(f->hGroup, f, pInfo))
        return nullptr;
    return pWnd->m_hWnd;
}

void FacingApplyLayout(FACINGSTATE* f, const VWFACINGLAYOUT& l, BOOL fRepaint)
{
    f->lLeftPage = l.lLeftPage;
    f->lRightPage = l.lRightPage;
    f->fRightHasPage = l.fRightHasPage ? 1 : 0;
    f->lLeftTop = l.lLeftTop;
    f->lRightTop = l.lRightTop;
    f->lLeftBottom = l.lLeftTop + l.lLeftHeight;
    f->lLastBottom = l.fRightHasPage ? l.lRightTop + l.lRightHeight : f->lLeftBottom;
    if (f->hLeft != nullptr)
        ::MoveWindow(f->hLeft, l.rcLeft.left, l.rcLeft.top, l.rcLeft.right - l.rcLeft.left,
                     l.rcLeft.bottom - l.rcLeft.top, fRepaint);
    if (f->hRight != nullptr)
        ::MoveWindow(f->hRight, l.rcRight.left, l.rcRight.top, l.rcRight.right - l.rcRight.left,
                     l.rcRight.bottom - l.rcRight.top, fRepaint);
}

void FacingRepaintPair(const FACINGSTATE* f)
{
    ::InvalidateRect(f->hGroup, nullptr, TRUE);
    if (f->hLeft != nullptr)
        ::InvalidateRect(f->hLeft, nullptr, TRUE);
    if (f->hRight != nullptr)
        ::InvalidateRect(f->hRight, nullptr, TRUE);
}

void FacingShowPair(DOCWNDINFO* pInfo, LONG p, bool fBack);

// With the insertion point on the left page: a right page that the document no longer reaches
// is taken from the right window, and one that has come into being is given to it.
void FacingCheckRightPage(DOCWNDINFO* pInfo, LONG p)
{
    FACINGSTATE* f = pInfo->facingPages;
    if (p != f->lLeftPage)
        return;
    LONG lTop = 0;
    LONG cx = 0;
    LONG cy = 0;
    if (f->fRightHasPage && !FacingPageRect(f->lRightPage, &lTop, &cx, &cy)) {
        f->fRightHasPage = 0;
        ::InvalidateRect(f->hRight, nullptr, TRUE);
    } else if (!f->fRightHasPage && FacingPageRect(f->lLeftPage + 1, &lTop, &cx, &cy)) {
        VwFacingRelayout(pInfo, TRUE);
    }
}

}  // namespace

// ---- Layout ----

UINT VwFacingFitZoom(LONG lPaneWidthMm, LONG lPaneHeightMm, LONG cxDoc, LONG cyDoc)
{
    const double dPageW = std::max(1.0, double(cxDoc) * kFacingMmPerUnit);
    const double dPageH = std::max(1.0, double(cyDoc) * kFacingMmPerUnit);
    const double dRatio = std::min(double(lPaneWidthMm) / dPageW, double(lPaneHeightMm) / dPageH);
    const double dZoom = std::floor(dRatio * 100.0);
    return dZoom < 1.0 ? 1u : UINT(std::min(dZoom, double(kDspZoomMax)));
}

SIZE VwFacingPagePixels(VIEWSTATE* pScratch, UINT uZoom, LONG cxDoc, LONG cyDoc)
{
    DspSetZoomScale(pScratch, uZoom);
    return SIZE{LONG(VwDocToPixelsX(pScratch, DWORD(std::max<LONG>(0, cxDoc)))),
                LONG(VwDocToPixelsY(pScratch, DWORD(std::max<LONG>(0, cyDoc))))};
}

UINT VwFacingShrinkToPane(VIEWSTATE* pScratch, UINT uZoom, LONG cxDoc, LONG cyDoc, LONG cxPane, LONG cyPane)
{
    while (uZoom > 1) {
        const SIZE sz = VwFacingPagePixels(pScratch, uZoom, cxDoc, cyDoc);
        if (sz.cx <= cxPane && sz.cy <= cyPane)
            break;
        --uZoom;
    }
    return uZoom;
}

void VwFacingPlace(const RECT& rcArea, SIZE szLeft, SIZE szRight, LONG lPixelsPerCm, RECT* prcLeft, RECT* prcRight)
{
    const LONG cxArea = rcArea.right - rcArea.left;
    const LONG cyArea = rcArea.bottom - rcArea.top;
    const LONG lSpare = cxArea - szLeft.cx - szRight.cx - 4;
    LONG lGap = std::min(lSpare / 3, lPixelsPerCm);
    const LONG lHalf = (lSpare - lGap) / 2;
    const LONG lMargin = std::max<LONG>(lHalf, 1);
    // Without room for margins the gap gives up what the margins lack.
    if (lHalf <= 0)
        lGap = std::max<LONG>(lGap + 2 * lHalf, 1);
    const LONG xLeft = rcArea.left + lMargin;
    const LONG xRight = xLeft + szLeft.cx + lGap;
    const LONG yLeft = rcArea.top + std::max<LONG>((cyArea - szLeft.cy - 2) / 2, 1);
    const LONG yRight = rcArea.top + std::max<LONG>((cyArea - szRight.cy - 2) / 2, 1);
    *prcLeft = RECT{xLeft, yLeft, xLeft + szLeft.cx, yLeft + szLeft.cy};
    *prcRight = RECT{xRight, yRight, xRight + szRight.cx, yRight + szRight.cy};
}

BOOL VwFacingLayout(const DOCWNDINFO* pInfo, FACINGSTATE* f, LONG lFirst, VWFACINGLAYOUT* pLayout)
{
    // 1. The area.
    RECT rcArea{};
    (void)::GetClientRect(f->hGroup, &rcArea);
    if (pInfo != nullptr && EngCallHook(g_wndUpHooks.pfnFrmRulerShown, FALSE, pInfo->frameWnd))
        rcArea.top += EngCallHook(g_wndUpHooks.pfnFrmRulerBand, 0, pInfo->frameWnd);
    // 2. The pages.
    const LONG lLast = VwFacingLastPage();
    if (lLast <= 0)
        return FALSE;
    LONG n = lFirst;
    if (n < 1 || n > lLast)
        n = lLast;
    VWFACINGLAYOUT l{};
    l.lLeftPage = n;
    l.lRightPage = n + 1;
    LONG cxLeft = 0;
    if (!FacingPageRect(n, &l.lLeftTop, &cxLeft, &l.lLeftHeight))
        return FALSE;
    LONG cxRight = cxLeft;
    l.fRightHasPage = FacingPageRect(n + 1, &l.lRightTop, &cxRight, &l.lRightHeight);
    if (!l.fRightHasPage) {
        l.lRightTop = l.lLeftTop;
        l.lRightHeight = l.lLeftHeight;
        cxRight = cxLeft;
    }
    // 3-4. The zoom that fits both pages, measured on a scratch view in page view.
    HDC hdc = ::GetDC(nullptr);
    const LONG lDpiX = hdc != nullptr ? ::GetDeviceCaps(hdc, LOGPIXELSX) : 96;
    const LONG lDpiY = hdc != nullptr ? ::GetDeviceCaps(hdc, LOGPIXELSY) : 96;
    if (hdc != nullptr)
        ::ReleaseDC(nullptr, hdc);
    VIEWSTATE* pScratch = VwCreateScreenView(lDpiX, lDpiY);
    if (pScratch == nullptr)
        return FALSE;
    pScratch->wViewMode = kVwViewPage;
    UINT uZoom = VwFacingShrinkToPane(pScratch, VwFacingFitZoom(f->lPaneWidthMm, f->lPaneHeightMm, cxLeft, l.lLeftHeight),
                                      cxLeft, l.lLeftHeight, f->lPaneWidth, f->lPaneHeight);
    if (l.fRightHasPage) {
        const UINT uRight =
            VwFacingShrinkToPane(pScratch, VwFacingFitZoom(f->lPaneWidthMm, f->lPaneHeightMm, cxRight, l.lRightHeight),
                                 cxRight, l.lRightHeight, f->lPaneWidth, f->lPaneHeight);
        uZoom = std::min(uZoom, uRight);
    }
    const SIZE szLeft = VwFacingPagePixels(pScratch, uZoom, cxLeft, l.lLeftHeight);
    const SIZE szRight = VwFacingPagePixels(pScratch, uZoom, cxRight, l.lRightHeight);
    DlgFreePreviewContext(pScratch);
    l.uZoom = uZoom;
    // 5. A small zoom is worth a word, once.
    if (uZoom <= kVwFacingSmallZoom && !g_vwFacing.fWarned && !FacingFrameMinimised(pInfo)) {
        g_vwFacing.fWarned = true;
        (void)EngCallHook(g_wndUpHooks.pfnAppErrorSetWithNumber, 0, kErrClassInfo, kMsgFacingSmallZoom, LONG(uZoom));
    }
    // 6. The windows' places.
    VwFacingPlace(rcArea, szLeft, szRight, g_vwFacing.lPerCmX > 0 ? g_vwFacing.lPerCmX : lDpiX * 100 / 254, &l.rcLeft,
                  &l.rcRight);
    *pLayout = l;
    return TRUE;
}

LONG VwFacingCaretPage()
{
    const auto* p = reinterpret_cast<const DSPPAGE*>(g_eng.doc.aLists[kDspListPages].pCurrent);
    return p != nullptr ? LONG(p->numbers[0]) : 0;
}

LONG VwFacingLastPage()
{
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    const DWORD iLast = EngLastPageIndex(pPages);
    if (iLast == kEngNoPage)
        return 0;
    const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, iLast));
    return p != nullptr ? LONG(p->numbers[0]) : 0;
}

// ---- Activation and following ----

LONG VwFacingActiveIndex(const FACINGSTATE* pFacing) { return pFacing != nullptr ? pFacing->iActive : kVwFacingNone; }

bool VwFacingIsLastShown(const FACINGSTATE* pFacing, LONG iWindow)
{
    if (pFacing == nullptr)
        return false;
    return pFacing->fRightHasPage ? iWindow == kVwFacingRight : iWindow == kVwFacingLeft;
}

DOCWNDINFO* VwFacingInfoOf(HWND hPageWnd)
{
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hPageWnd);
    if (pInfo == nullptr || pInfo->facingPages == nullptr)
        return nullptr;
    const FACINGSTATE* f = pInfo->facingPages;
    return hPageWnd == f->hLeft || hPageWnd == f->hRight ? pInfo : nullptr;
}

VIEWSTATE* VwFacingActivate(HWND hPageWnd, BOOL fForce)
{
    DOCWNDINFO* pInfo = VwFacingInfoOf(hPageWnd);
    if (pInfo == nullptr || pInfo->view == nullptr)
        return nullptr;
    if (!fForce && EdtWindowLocked())
        return nullptr;
    FACINGSTATE* f = pInfo->facingPages;
    // While the view is left the record looks at the document window again: a paint or a focus
    // change of a page window that is going must not take it back.
    if (f->fClosing != 0)
        return nullptr;
    VIEWSTATE* pView = pInfo->view;
    const LONG iWindow = hPageWnd == f->hLeft ? kVwFacingLeft : kVwFacingRight;
    const LONG lPage = iWindow == kVwFacingLeft ? f->lLeftPage : f->lRightPage;
    LONG lTop = 0;
    LONG cx = 0;
    LONG cy = 0;
    const bool fPage = FacingPageRect(lPage, &lTop, &cx, &cy);
    // 1. Nothing to do while the record still measures this window's page. A zoom keeps the
    // view's width in pixels, not in document units: at another zoom the record would take the
    // window for wider or narrower than its page and draw the page off its place.
    if (f->iActive == iWindow && f->lActivePage == lPage && pView->hWnd == hPageWnd &&
        (!fPage || pView->lVisibleWidth == cx))
        return pView;
    // 2. The view record looks at this window's page.
    pView->hWnd = hPageWnd;
    pView->lLeftPos = 0;
    if (fPage) {
        pView->lTopPos = lTop;
        // The window is exactly its page: as wide as the page, the view centres nothing in it
        // (page view centres a page narrower than its window), so the page starts at the
        // window's left edge.
        pView->lVisibleWidth = cx;
        pView->lVisibleHeight = cy;
        if (f->fRightHasPage)
            pView->lVisibleHeight = f->lLastBottom - f->lLeftTop;
        if (iWindow == kVwFacingLeft) {
            f->lLeftTop = lTop;
            f->lLeftBottom = lTop + cy;
        } else {
            f->lRightTop = lTop;
        }
    } else if (iWindow == kVwFacingRight && f->fRightHasPage) {
        // The right page is gone: the layout is repainted.
        f->fRightHasPage = 0;
        FacingRepaintPair(f);
    }
    pView->dwCaretHeight = 0;
    // 3.
    if (EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr) == pInfo)
        g_vwWnd.hCurWnd = hPageWnd;
    // 4. A drawing running into a window goes on in this window's own DC.
    if (g_vwWnd.hdcCurrent != nullptr && g_vw.pDrawView == pView && pView->hbmOffscreen == nullptr) {
        HDC hdcOld = g_vwWnd.hdcCurrent;
        HDC hdcNew = ::GetDC(hPageWnd);
        if (hdcNew != nullptr && hdcNew != hdcOld) {
            ::SetTextAlign(hdcNew, ::GetTextAlign(hdcOld));
            ::SetBkMode(hdcNew, ::GetBkMode(hdcOld));
            ::SetBkColor(hdcNew, ::GetBkColor(hdcOld));
            g_vwWnd.hdcCurrent = hdcNew;
            pView->hdc = hdcNew;
        }
    }
    // 5.
    f->iActive = iWindow;
    f->lActivePage = lPage;
    return pView;
}

void VwFacingRelayout(DOCWNDINFO* pInfo, BOOL fRepaint)
{
    if (pInfo == nullptr || pInfo->facingPages == nullptr)
        return;
    FACINGSTATE* f = pInfo->facingPages;
    DOCSTATE* hFormer = g_eng.hDocCurrent;
    if (pInfo->view != nullptr && pInfo->view->hDoc != nullptr)
        (void)VwSetCurrentDocument(pInfo->view->hDoc);
    VWFACINGLAYOUT l{};
    if (VwFacingLayout(pInfo, f, f->lLeftPage, &l)) {
        EngCallHook(g_wndUpHooks.pfnGfxHideSelectionHandles);
        FacingApplyLayout(f, l, FALSE);
        const UINT uBefore = pInfo->view != nullptr ? pInfo->view->wZoom : 0;
        const UINT uKept = DspZoomToBest(l.uZoom);
        if (uKept != uBefore)
            FacingSendZoom(pInfo, l.uZoom);
        const HWND hActive = f->iActive == kVwFacingRight ? f->hRight : f->hLeft;
        f->iActive = kVwFacingNone;
        (void)VwFacingActivate(hActive, TRUE);
        if (fRepaint) {
            if (pInfo->view != nullptr)
                AppCaretShowHide(pInfo->view);
            FacingRepaintPair(f);
            ::UpdateWindow(f->hGroup);
        }
        VwShowBoxFrame();
    }
    if (hFormer != nullptr && hFormer != g_eng.hDocCurrent)
        (void)VwSetCurrentDocument(hFormer);
}

void VwFacingFollow(DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr || pInfo->facingPages == nullptr || pInfo->view == nullptr || pInfo->view->hDoc == nullptr)
        return;
    FACINGSTATE* f = pInfo->facingPages;
    // Unless a drag is over the view, the text cursor goes back to its kept place first: the
    // anchor of the graphics box being edited, else the engine's saved position.
    if (g_vwDrag.hTarget == nullptr) {
        if (g_edtDragSeams.hEditedBoxMark != kEngMarkNone)
            EngMarkGoto(g_edtDragSeams.hEditedBoxMark);
        else
            FmtGotoSavedMark();
    }
    // A header or footer edited in place keeps the pages where they are.
    const WORD wKind = pInfo->subdocKind;
    const bool fHeaderFooter = (wKind >= 3 && wKind <= 6) || wKind == 10 || wKind == 11;
    const LONG p = VwFacingCaretPage();
    if ((g_edtDragSeams.bSubstructFlags & kEdtSubstructOwnPage) != 0 && fHeaderFooter && p != 0)
        return;
    if (p <= 0)
        return;
    const bool fFollowFlag = f->fFollow != 0;
    // 1. The insertion point stays on the active page: only the right page may come or go.
    if (p == f->lActivePage && !fFollowFlag) {
        FacingCheckRightPage(pInfo, p);
        FacingTakeFocus(p == f->lLeftPage ? f->hLeft : f->hRight);
        f->fFollow = 0;
        return;
    }
    // 2. One of the windows shows the page. (A paint may have made the other window active, so
    // the right page's coming or going is checked here too.)
    if (p == f->lLeftPage || (f->fRightHasPage && p == f->lRightPage)) {
        const HWND hShowing = p == f->lLeftPage ? f->hLeft : f->hRight;
        (void)VwFacingActivate(hShowing, TRUE);
        if (p == f->lLeftPage)
            FacingCheckRightPage(pInfo, p);
        if (::GetCapture() == nullptr)
            FacingTakeFocus(hShowing);
        if (fFollowFlag)
            VwFacingRelayout(pInfo, TRUE);
        f->fFollow = 0;
        return;
    }
    // 3. Another pair: (p, p + 1) going back, (p - 1, p) going on.
    FacingShowPair(pInfo, p, p < f->lLeftPage);
    // 4.
    f->fFollow = 0;
}

BOOL VwFacingPagesShown()
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    return pInfo != nullptr && pInfo->facingPages != nullptr;
}

void VwScrollFacingToPage(DWORD iPage)
{
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo == nullptr || pInfo->facingPages == nullptr)
        return;
    FACINGSTATE* f = pInfo->facingPages;
    const LONG p = LONG(iPage) + 1;
    if (p == f->lLeftPage || (f->fRightHasPage && p == f->lRightPage)) {
        (void)VwFacingActivate(p == f->lLeftPage ? f->hLeft : f->hRight, TRUE);
        return;
    }
    FacingShowPair(pInfo, p, p < f->lLeftPage);
}

namespace {

// The page window that shows document position y (the right one from the right page's top on)
// becomes the active one, for the frame's own view while the pair stands.
void FacingActivateAtY(VIEWSTATE* pView, LONG y, bool fSkipFramesSubstructs)
{
    if (pView == nullptr || pView->hWnd == nullptr)
        return;
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, pView->hWnd);
    if (pInfo == nullptr || pInfo->facingPages == nullptr || pInfo->view != pView)
        return;
    if (fSkipFramesSubstructs && (pInfo->subdocKind == 10 || pInfo->subdocKind == 11))
        return;
    const FACINGSTATE* f = pInfo->facingPages;
    if (f->fClosing != 0 || f->fBeingMade != 0 || f->hLeft == nullptr)
        return;
    const bool fRight = f->fRightHasPage != 0 && y >= f->lRightTop;
    (void)VwFacingActivate(fRight ? f->hRight : f->hLeft, TRUE);
}

}  // namespace

void VwSyncPaneRecord(FACINGSTATE* pRecord, VIEWSTATE* pView, BOOL fFollowCaret)
{
    if (pRecord == nullptr || pView == nullptr || !fFollowCaret)
        return;
    const DOCWNDINFO* pInfo = pView->hWnd != nullptr ? EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, pView->hWnd)
                                                     : nullptr;
    if (pInfo == nullptr || pInfo->facingPages != pRecord)
        return;
    FacingActivateAtY(pView, pView->lCaretY, false);
}

void VwFacingCaretMoved(VIEWSTATE* pView, LONG y)
{
    const DOCWNDINFO* pInfo = pView != nullptr && pView->hWnd != nullptr
                                  ? EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, pView->hWnd)
                                  : nullptr;
    if (pInfo == nullptr || pInfo->facingPages == nullptr || pInfo->view != pView || pInfo->subdocKind != 0)
        return;
    const FACINGSTATE* f = pInfo->facingPages;
    if (f->fClosing != 0 || f->fBeingMade != 0 || f->hLeft == nullptr)
        return;
    if (y >= f->lLeftTop && y < f->lLastBottom)
        return;
    MSG msg{};
    if (!::PeekMessageA(&msg, f->hLeft, kVwMsgFacingFollow, kVwMsgFacingFollow, PM_NOREMOVE))
        ::PostMessageA(f->hLeft, kVwMsgFacingFollow, 0, 0);
}

void VwFacingPageOrigin(VIEWSTATE* pView, LONG y)
{
    FacingActivateAtY(pView, y, true);
}

namespace {

// Shows the pair (p, p + 1) with the left window active going back, or (p - 1, p) with the right
// one active going on; the frame is laid out again and the focus follows.
void FacingShowPair(DOCWNDINFO* pInfo, LONG p, bool fBack)
{
    FACINGSTATE* f = pInfo->facingPages;
    f->lLeftPage = fBack ? p : std::max<LONG>(1, p - 1);
    f->lRightPage = f->lLeftPage + 1;
    f->iActive = fBack || p == f->lLeftPage ? kVwFacingLeft : kVwFacingRight;
    VwFacingRelayout(pInfo, FALSE);
    const HWND hActive = f->iActive == kVwFacingLeft ? f->hLeft : f->hRight;
    (void)VwFacingActivate(hActive, TRUE);
    FacingTakeFocus(hActive);
    FacingRepaintPair(f);
}

}  // namespace

void VwPostRefreshMessage()
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo == nullptr || pInfo->facingPages == nullptr)
        return;
    const FACINGSTATE* f = pInfo->facingPages;
    if (f->fBeingMade != 0 || f->hLeft == nullptr)
        return;
    MSG msg{};
    if (::PeekMessageA(&msg, f->hLeft, kVwMsgFacingRelayout, kVwMsgFacingRelayout, PM_NOREMOVE))
        return;
    ::PostMessageA(f->hLeft, kVwMsgFacingRelayout, 0, 0);
}

void VwPostFollowMessage()
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo == nullptr || pInfo->facingPages == nullptr || pInfo->facingPages->hLeft == nullptr)
        return;
    ::PostMessageA(pInfo->facingPages->hLeft, kVwMsgFacingFollow, 0, 0);
}

// ---- Enter and leave ----

int VwFacingPagesEnter(CQMToken*)
{
    // 1.
    if (!FacingMeasureScreen()) {
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFacingFatalSetup);
        return -96;
    }
    // 2.
    DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo != nullptr && pInfo->facingPages != nullptr)
        return 0;
    if (pInfo == nullptr || pInfo->frameWnd == nullptr || !::IsWindow(pInfo->frameWnd))
        return -96;
    // 3.
    auto* f = new (std::nothrow) FACINGSTATE{};
    if (f == nullptr) {
        (void)EngCallHook(g_engHooks.pfnSetFatalError, 0, kFacingFatalNoMemory);
        return -96;
    }
    pInfo->facingPages = f;
    f->fBeingMade = 1;
    f->iActive = kVwFacingNone;
    f->lActivePage = VwFacingCaretPage();
    // 4.
    ++g_eng.cRefreshHold;
    (void)EngStatusNotifyA(kEngStatusSelfSent);
    (void)TokSendIntegers(kCmdDisplayMode, {kFacingDisplayMode});
    (void)EngStatusNotifyB(kEngStatusSelfSent);
    --g_eng.cRefreshHold;
    // 5.
    if (g_vwFacing.cFrames++ == 0)
        g_vwFacing.pHook = EngCallHook(g_wndUpHooks.pfnAppRegisterTaskCallback, nullptr, FacingCommandHook);
    // 6. Make the page windows.
    const WORD wZoomWord = pInfo->zoomPercent;
    f->wZoomBefore = wZoomWord != 0 ? wZoomWord : WORD(VwQueryOrDefault(kFacingQueryZoom, 0));
    f->hGroup = pInfo->groupView;
    f->hDocWnd = pInfo->view != nullptr ? pInfo->view->hWnd : nullptr;
    f->fGroupShow = EngCallHook(g_wndUpHooks.pfnFrmGroupShowFlag, FALSE, f->hGroup) ? 1 : 0;
    f->hReviewPane = EngCallHook(g_wndUpHooks.pfnFrmReviewPane, nullptr, pInfo->frameWnd);
    if (EngCallHook(g_wndUpHooks.pfnFrmIndicatorsShown, FALSE, pInfo->frameWnd)) {
        EngCallHook(g_wndUpHooks.pfnFrmShowIndicators, pInfo->frameWnd, FALSE);
        f->fIndicatorsShown = 1;
    }
    if (EngCallHook(g_wndUpHooks.pfnFrmRulerShown, FALSE, pInfo->frameWnd)) {
        // The frame's layout keeps a band for a ruler marked shown: the mark goes with the
        // ruler, so the band goes to the pages.
        pInfo->rulerShown = 0;
        EngCallHook(g_wndUpHooks.pfnFrmShowRuler, FALSE, pInfo->frameWnd, FALSE);
        f->fRulerShown = 1;
    }
    EngCallHook(g_wndUpHooks.pfnFrmShowScrollBars, FALSE, pInfo->frameWnd, FALSE);
    FacingPaneFromGroup(*f);
    if (f->hDocWnd != nullptr) {
        ::ShowWindow(f->hDocWnd, SW_HIDE);
        ::MoveWindow(f->hDocWnd, 0, 0, 0, 0, FALSE);
    }
    VWFACINGLAYOUT l{};
    const LONG lFirst = f->lActivePage > 0 ? f->lActivePage : 1;
    const BOOL fLaid = VwFacingLayout(pInfo, f, lFirst, &l);
    f->hLeft = FacingMakePageWindow(f, pInfo);
    f->hRight = f->hLeft != nullptr ? FacingMakePageWindow(f, pInfo) : nullptr;
    if (f->hLeft == nullptr || f->hRight == nullptr) {
        // Leaving first: what it runs must not take the message's place in the report.
        (void)VwFacingPagesLeave(pInfo);
        (void)EngCallHook(g_wndUpHooks.pfnAppErrorSet, 0, kErrClassInfo, kMsgFacingWindowFailed, 0);
        return -96;
    }
    if (fLaid)
        FacingApplyLayout(f, l, FALSE);
    // 7. The hidden window's procedure, the object list and the bars.
    if (f->hDocWnd != nullptr)
        f->pfnDocWndProc = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrA(f->hDocWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(FacingHiddenDocWndProc)));
    EngCallHook(g_wndUpHooks.pfnFrmObjectListRegister, pInfo->frameWnd, f->hLeft, TRUE);
    EngCallHook(g_wndUpHooks.pfnFrmObjectListRegister, pInfo->frameWnd, f->hRight, TRUE);
    (void)VwFacingActivate(f->hLeft, TRUE);
    if (fLaid)
        FacingSendZoom(pInfo, l.uZoom);
    ::InvalidateRect(f->hGroup, nullptr, TRUE);
    ::UpdateWindow(f->hLeft);
    ::UpdateWindow(f->hRight);
    ::SetFocus(f->hRight);
    ::SetFocus(f->hLeft);
    f->fBeingMade = 0;
    if (f->fGroupShow != 0)
        VwPostRefreshMessage();
    if (f->hReviewPane != nullptr && ::IsWindowVisible(f->hReviewPane))
        VwPostRefreshMessage();
    else
        EngCallHook(g_wndUpHooks.pfnFrmNotifyDockedBars, pInfo->frameWnd);
    EngCallHook(g_wndUpHooks.pfnFrmPropertyBarRefresh);
    return pInfo->facingPages != nullptr ? 0 : -96;
}

namespace {

// The first steps of leaving two-page view: the view looks at the document window again, the
// window gets its own procedure back, and the page windows' DCs give the program's fonts back.
void FacingUnhook(DOCWNDINFO* pInfo, FACINGSTATE* f)
{
    f->fClosing = 1;
    if (pInfo->view != nullptr && f->hDocWnd != nullptr)
        pInfo->view->hWnd = f->hDocWnd;
    if (f->hDocWnd != nullptr && f->pfnDocWndProc != nullptr) {
        ::SetWindowLongPtrA(f->hDocWnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(f->pfnDocWndProc));
        f->pfnDocWndProc = nullptr;
    }
    for (HWND h : {f->hLeft, f->hRight}) {
        if (h == nullptr)
            continue;
        HDC hdc = ::GetDC(h);
        if (hdc != nullptr) {
            ::SelectObject(hdc, ::GetStockObject(ANSI_VAR_FONT));
            ::ReleaseDC(h, hdc);
        }
    }
}

// The frame's record lets go of the two-page state and the page windows go; the current
// document window becomes the frame's own again when it was a page window.
void FacingDropPages(DOCWNDINFO* pInfo, FACINGSTATE* f)
{
    pInfo->facingPages = nullptr;
    for (HWND h : {f->hLeft, f->hRight}) {
        if (h == nullptr)
            continue;
        if (g_vwWnd.hCurWnd == h)
            g_vwWnd.hCurWnd = f->hDocWnd;
        if (pInfo->view != nullptr && pInfo->view->hWnd == h && f->hDocWnd != nullptr)
            pInfo->view->hWnd = f->hDocWnd;
        EngCallHook(g_wndUpHooks.pfnFrmObjectListRegister, pInfo->frameWnd, h, FALSE);
        ::DestroyWindow(h);
    }
}

// The state is freed; the command hook goes with the last frame in two-page view.
void FacingFree(FACINGSTATE* f)
{
    delete f;
    if (g_vwFacing.cFrames > 0 && --g_vwFacing.cFrames == 0 && g_vwFacing.pHook != nullptr) {
        EngCallHook(g_wndUpHooks.pfnAppUnregisterTaskCallback, g_vwFacing.pHook);
        g_vwFacing.pHook = nullptr;
    }
}

}  // namespace

int VwFacingPagesLeave(DOCWNDINFO* pInfo)
{
    if (pInfo == nullptr)
        pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    if (pInfo == nullptr || pInfo->facingPages == nullptr)
        return 0;
    FACINGSTATE* f = pInfo->facingPages;
    // 1, 2.
    FacingUnhook(pInfo, f);
    // 3.
    if (f->wZoomBefore != 0)
        FacingSendZoom(pInfo, f->wZoomBefore);
    // 4.
    VIEWSTATE* pView = pInfo->view;
    if (pView != nullptr)
        pView->lLeftPos = std::max<LONG>(0, pView->lLeftPos - pView->lVisibleWidth);
    FacingDropPages(pInfo, f);
    // 5.
    if (f->hDocWnd != nullptr) {
        g_vwWnd.hCurWnd = f->hDocWnd;
        EngCallHook(g_wndUpHooks.pfnFrmShowScrollBars, FALSE, pInfo->frameWnd, TRUE);
        if (f->hGroup != nullptr)
            ::SendMessageA(f->hGroup, WM_SIZE, SIZE_RESTORED, 0);
        ::ShowWindow(f->hDocWnd, SW_SHOW);
    }
    if (f->fRulerShown != 0) {
        pInfo->rulerShown = 1;
        EngCallHook(g_wndUpHooks.pfnFrmShowRuler, FALSE, pInfo->frameWnd, TRUE);
    }
    if (f->fIndicatorsShown != 0 && EngCallHook(g_wndUpHooks.pfnFrmIndicatorsBarFirst, FALSE, pInfo->frameWnd))
        (void)TokSendIntegers(kCmdTableRowColIndicators, {});
    else if (f->fIndicatorsShown != 0)
        EngCallHook(g_wndUpHooks.pfnFrmShowIndicators, pInfo->frameWnd, TRUE);
    if (f->hDocWnd != nullptr)
        ::SetFocus(f->hDocWnd);
    // The view stood at the active page's top: the window brings the insertion point back in.
    if (f->hDocWnd != nullptr && g_dsp.pView == pView)
        VwScrollCaretIntoView(TRUE);
    // 6.
    FacingFree(f);
    EngCallHook(g_wndUpHooks.pfnFrmPropertyBarRefresh);
    return 0;
}

void VwReleaseClosingViews(HWND hFrame)
{
    DOCWNDINFO* pInfo = hFrame != nullptr ? EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hFrame) : nullptr;
    if (pInfo == nullptr || pInfo->facingPages == nullptr)
        return;
    // The window goes: nothing is shown again, zoomed or focused, as leaving the view would.
    FACINGSTATE* f = pInfo->facingPages;
    FacingUnhook(pInfo, f);
    FacingDropPages(pInfo, f);
    FacingFree(f);
}

BOOL VwFacingEraseGroup(HWND hGroup, HDC hdc)
{
    const DOCWNDINFO* pInfo = hGroup != nullptr ? EngCallHook(g_wndUpHooks.pfnGetDocWndInfo, nullptr, hGroup) : nullptr;
    const FACINGSTATE* f = pInfo != nullptr ? pInfo->facingPages : nullptr;
    if (f == nullptr || f->hGroup != hGroup || hdc == nullptr)
        return FALSE;
    RECT rc{};
    (void)::GetClientRect(hGroup, &rc);
    // The group view does not clip its children: the page windows (and a pane shown beside
    // them) are left out, as they paint themselves.
    const int nSaved = ::SaveDC(hdc);
    for (HWND h = ::GetWindow(hGroup, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
        if (!::IsWindowVisible(h))
            continue;
        RECT rcChild{};
        (void)::GetWindowRect(h, &rcChild);
        (void)::MapWindowPoints(nullptr, hGroup, reinterpret_cast<POINT*>(&rcChild), 2);
        (void)::ExcludeClipRect(hdc, rcChild.left, rcChild.top, rcChild.right, rcChild.bottom);
    }
    ::FillRect(hdc, &rc, ::GetSysColorBrush(COLOR_BTNSHADOW));
    (void)::RestoreDC(hdc, nSaved);
    return TRUE;
}

void VwFacingResetRunState()
{
    g_vwFacing.fMeasured = false;
    g_vwFacing.fWarned = false;
}

// ---- The draft zoom commands ----

int DraftZoom(CQMToken* pToken)
{
    const WORD w = pToken != nullptr ? pToken->m_wNumber : 0;
    if (w != kCmdDraftZoomMargin && w != kCmdDraftZoom100)
        return -96;
    CQMToken zoom(kCmdDisplayZoom);
    if (zoom.SetParamCount(1) == 0 ||
        zoom.SetParamU16(0, w == kCmdDraftZoomMargin ? kFacingZoomFitMargins : LONG(100)) == 0)
        return -96;
    CmdBeginWaitCursor();
    (void)TokSendIntegers(kCmdViewDraft, {});
    (void)EngStatusNotifyA(kEngStatusSelfSent);
    (void)zoom.Send();
    if (w == kCmdDraftZoomMargin) {
        if (DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr); pInfo != nullptr)
            pInfo->zoomPercent = WORD(VwQueryOrDefault(kFacingQueryZoom, pInfo->zoomPercent));
    }
    (void)EngStatusNotifyB(kEngStatusSelfSent);
    CmdEndWaitCursor();
    return 0;
}

// ---- The page window ----

BOOL CFacingPagesWnd::CreatePage(HWND hGroup, FACINGSTATE* pFacing, DOCWNDINFO* pInfo)
{
    m_pFacing = pFacing;
    m_pView = pInfo != nullptr ? pInfo->view : nullptr;
    const LPCTSTR pszClass = AfxRegisterWndClass(CS_BYTEALIGNCLIENT | CS_OWNDC, nullptr, nullptr, nullptr);
    const UINT cBefore = g_vwWnd.cWindows;
    const BOOL f = CreateEx(0, pszClass, "", kFacingPageWindowStyle, 0, 0, 0, 0, hGroup,
                            reinterpret_cast<HMENU>(UINT_PTR(kFacingPageWindowId)), nullptr);
    // Page windows are not counted as document windows.
    g_vwWnd.cWindows = cBefore;
    return f;
}

BOOL CFacingPagesWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    return CWnd::PreCreateWindow(cs);
}

void CFacingPagesWnd::PostNcDestroy()
{
    delete this;
}

bool CFacingPagesWnd::IsEmptyRight() const
{
    return m_pFacing != nullptr && m_hWnd == m_pFacing->hRight && m_pFacing->fRightHasPage == 0;
}

LRESULT CFacingPagesWnd::PageEraseBkgnd(WPARAM wParam)
{
    const HDC hdc = reinterpret_cast<HDC>(wParam);
    RECT rc{};
    (void)::GetClientRect(m_hWnd, &rc);
    if (IsEmptyRight()) {
        // The pattern is monochrome: its two colours are the DC's text and background colours.
        HBRUSH hbr = VwPatternBrush();
        const COLORREF crText = ::SetTextColor(hdc, ::GetSysColor(COLOR_BTNFACE));
        const COLORREF crBack = ::SetBkColor(hdc, ::GetSysColor(COLOR_BTNHIGHLIGHT));
        ::FillRect(hdc, &rc, hbr != nullptr ? hbr : ::GetSysColorBrush(COLOR_BTNFACE));
        (void)::SetTextColor(hdc, crText);
        (void)::SetBkColor(hdc, crBack);
        return 1;
    }
    ::FillRect(hdc, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    return 1;
}

LRESULT CFacingPagesWnd::PagePaint()
{
    // The guides of a ruler drag are taken off before the paint and drawn again after it.
    if (m_pFacing == nullptr || m_pFacing->fClosing != 0) {
        // The window is going with the view: nothing of it is drawn.
        PAINTSTRUCT ps{};
        (void)::BeginPaint(m_hWnd, &ps);
        ::EndPaint(m_hWnd, &ps);
        return 0;
    }
    const BOOL fRulerDrag = EngCallHook(g_wndUpHooks.pfnFrmRulerFeedbackActive, FALSE);
    if (fRulerDrag)
        EngCallHook(g_wndUpHooks.pfnFrmRulerFeedbackErase);
    (void)VwFacingActivate(m_hWnd, FALSE);
    if (IsEmptyRight()) {
        // Nothing is drawn, but the pending erase is: the window shows its pattern, not the
        // pixels of the view it replaced.
        PAINTSTRUCT ps{};
        (void)::BeginPaint(m_hWnd, &ps);
        ::EndPaint(m_hWnd, &ps);
        if (fRulerDrag)
            EngCallHook(g_wndUpHooks.pfnFrmRulerFeedbackRedraw);
        return 0;
    }
    // The frame's document is current for the paint, the former one again afterwards.
    DOCSTATE* hFormer = g_eng.hDocCurrent;
    DOCSTATE* hFrameDoc = m_pView != nullptr ? m_pView->hDoc : nullptr;
    if (hFrameDoc != nullptr && hFrameDoc != hFormer)
        (void)VwSetCurrentDocument(hFrameDoc);
    const LRESULT lr = CDocClientWnd::WindowProc(WM_PAINT, 0, 0);
    if (hFormer != nullptr && g_eng.hDocCurrent != hFormer)
        (void)VwSetCurrentDocument(hFormer);
    if (fRulerDrag)
        EngCallHook(g_wndUpHooks.pfnFrmRulerFeedbackRedraw);
    return lr;
}

bool CFacingPagesWnd::EventCounts() const
{
    const HWND hFocus = ::GetFocus();
    if (hFocus == m_hWnd)
        return true;
    if ((m_pView != nullptr && m_pView->bGuides != 0) || EngCallHook(g_wndUpHooks.pfnFrmDocWndIsSpecial, FALSE))
        return true;
    // Another window holds the focus: only the frame's review pane keeps the page windows live.
    const HWND hReview = m_pFacing != nullptr ? m_pFacing->hReviewPane : nullptr;
    return hReview != nullptr && hFocus != nullptr && (hFocus == hReview || ::IsChild(hReview, hFocus));
}

LRESULT CFacingPagesWnd::PassChecked(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (!EventCounts())
        return 0;
    return CDocClientWnd::WindowProc(message, wParam, ReleaseCheck(lParam));
}

LPARAM CFacingPagesWnd::ReleaseCheck(LPARAM lParam)
{
    LONG x = SHORT(LOWORD(lParam));
    LONG y = SHORT(HIWORD(lParam));
    if (m_pFacing != nullptr && m_hWnd == m_pFacing->hRight && m_pFacing->fRightHasPage != 0) {
        RECT rc{};
        (void)::GetClientRect(m_hWnd, &rc);
        y = std::min<LONG>(y, rc.bottom - 1);
    }
    y = std::max<LONG>(y, 0);
    (void)VwFacingActivate(m_hWnd, FALSE);
    return MAKELPARAM(x, y);
}

LRESULT CFacingPagesWnd::PagePress(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_pFacing == nullptr)
        return 0;
    m_pFacing->fLeftClicked = m_hWnd == m_pFacing->hLeft ? 1 : 0;
    const LONG lPage = m_hWnd == m_pFacing->hLeft ? m_pFacing->lLeftPage : m_pFacing->lRightPage;
    if (lPage != VwFacingCaretPage()) {
        const DOCWNDINFO* pInfo = VwFacingInfoOf(m_hWnd);
        for (int i = 0; i < 16 && pInfo != nullptr && pInfo->subdocKind != 0; ++i)
            (void)TokSendIntegers(kCmdSubstructureExit, {});
        EngCallHook(g_wndUpHooks.pfnGfxEndBoxEditing, 0);
    }
    if (IsEmptyRight())
        return 0;
    if (::GetFocus() != m_hWnd)
        ::SetFocus(m_hWnd);
    return PassChecked(message, wParam, lParam);
}

LRESULT CFacingPagesWnd::PageMove(WPARAM wParam, LPARAM lParam)
{
    if (m_pFacing == nullptr)
        return 0;
    if (IsEmptyRight()) {
        (void)VwSetMouseCursor(2);
        return 0;
    }
    if (!EventCounts())
        return 0;
    if (m_pFacing->fRightHasPage == 0 && m_hWnd == m_pFacing->hLeft) {
        return PassChecked(WM_MOUSEMOVE, wParam, lParam);
    }
    // A drag whose capture another page window holds moves across to the window under the
    // pointer; otherwise the window under the pointer becomes the active one.
    const HWND hCapture = ::GetCapture();
    const HWND hOther = m_hWnd == m_pFacing->hLeft ? m_pFacing->hRight : m_pFacing->hLeft;
    if (hCapture == hOther) {
        POINT pt{SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam))};
        ::ClientToScreen(hOther, &pt);
        const HWND hUnder = ::WindowFromPoint(pt);
        if (hUnder == m_hWnd) {
            ::ScreenToClient(m_hWnd, &pt);
            ::ReleaseCapture();
            ::SetCapture(m_hWnd);
            return PassChecked(WM_MOUSEMOVE, wParam, MAKELPARAM(pt.x, pt.y));
        }
    } else if (m_pFacing->iActive != (m_hWnd == m_pFacing->hLeft ? kVwFacingLeft : kVwFacingRight)) {
        const bool fHadFocus = ::GetFocus() == hOther;
        (void)VwFacingActivate(m_hWnd, FALSE);
        if (fHadFocus)
            ::SetFocus(m_hWnd);
    }
    return PassChecked(WM_MOUSEMOVE, wParam, lParam);
}

LRESULT CFacingPagesWnd::PageLink(WPARAM wParam, LPARAM lParam)
{
    if (wParam != kVwLinkHelpContext)
        return 0;
    auto* pReq = reinterpret_cast<LINKHELPREQ*>(lParam);
    // The request comes from another module: read and write only what its size covers.
    constexpr DWORD cbNeeded = offsetof(LINKHELPREQ, dwRecordContext) + sizeof(DWORD);
    if (pReq == nullptr || pReq->cbSize < cbNeeded || (pReq->bFlags & kFacingLinkFlagContext) == 0)
        return 0;
    const DWORD dw = pReq->dwRecordContext;
    pReq->dwContext = dw > 256 && dw < 768 ? dw : kFacingLinkDefaultContext;
    return kFacingLinkAnswered;
}

LRESULT CFacingPagesWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == g_vwWnd.uLinkMsg && message != 0)
        return PageLink(wParam, lParam);
    if (message == g_vwWnd.uQmCharMsg && message != 0) {
        if (VwFacingActivate(m_hWnd, FALSE) == nullptr)
            return 0;
        return CDocClientWnd::WindowProc(message, wParam, lParam);
    }
    switch (message) {
    case WM_IME_STARTCOMPOSITION:
    case WM_IME_ENDCOMPOSITION:
    case WM_IME_COMPOSITION:
    case WM_IME_SETCONTEXT:
    case WM_IME_NOTIFY:
    case WM_IME_COMPOSITIONFULL:
    case WM_IME_CHAR:
        if (m_pFacing == nullptr || m_pFacing->fClosing != 0 || VwFacingActivate(m_hWnd, FALSE) == nullptr)
            return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
        return CDocClientWnd::WindowProc(message, wParam, lParam);
    case WM_CHAR:
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_SYSKEYDOWN:
    case WM_SYSKEYUP:
    case WM_INPUTLANGCHANGE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
        if (VwFacingActivate(m_hWnd, FALSE) == nullptr)
            return 0;
        return CDocClientWnd::WindowProc(message, wParam, lParam);
    case WM_SYSCOMMAND:
        (void)VwFacingActivate(m_hWnd, FALSE);
        return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
    case WM_DESTROY: {
        // Page windows are not counted as document windows: the base's count stays as it is.
        const UINT cWindows = g_vwWnd.cWindows;
        ++g_vwWnd.cWindows;
        const LRESULT lr = CDocClientWnd::WindowProc(message, wParam, lParam);
        g_vwWnd.cWindows = cWindows;
        return lr;
    }
    case WM_ERASEBKGND:
        return PageEraseBkgnd(wParam);
    case WM_PAINT:
        return PagePaint();
    case WM_LBUTTONDOWN:
    case WM_MBUTTONDOWN:
    case WM_RBUTTONDOWN:
        return PagePress(message, wParam, lParam);
    case WM_LBUTTONUP:
    case WM_MBUTTONUP:
    case WM_RBUTTONUP:
        if (IsEmptyRight())
            return 0;
        return PassChecked(message, wParam, lParam);
    case WM_MOUSEMOVE:
    case kVwMsgFacingMove:
        return PageMove(wParam, lParam);
    case kVwMsgFacingRelayout: {
        DOCWNDINFO* pInfo = VwFacingInfoOf(m_hWnd);
        if (pInfo == nullptr || !::IsWindow(pInfo->frameWnd) || !FacingFrameTakesRelayout(pInfo->frameWnd))
            return 0;
        FacingPaneFromGroup(*pInfo->facingPages);
        VwFacingRelayout(pInfo, TRUE);
        MSG msg{};
        while (::PeekMessageA(&msg, m_hWnd, kVwMsgFacingRelayout, kVwMsgFacingRelayout, PM_REMOVE)) {
        }
        return 0;
    }
    case kVwMsgFacingFollow:
        if (!EdtWindowLocked())
            VwFacingFollow(VwFacingInfoOf(m_hWnd));
        return 0;
    default:
        return CDocClientWnd::WindowProc(message, wParam, lParam);
    }
}
