// pagedraw.cpp: a box's layers, the margin guide, the page gap and the off-screen blit.
#include "engine/pagedraw.h"

#include "display/driver/drawctx.h"
#include "display/lines/dsppage.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/reclists.h"
#include "format/lineseams.h"
#include "frame/exitseams.h"
#include "frame/seams.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/win/codepage.h"
#include "platform/win/mdi.h"
#include "platform/win/winuser.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"

#include <algorithm>

namespace {

constexpr UINT kGuideSideLeft = 0x01;
constexpr DWORD kGuideColour = 0;

// Holds a coordinate to 0..65535 instead of letting the cast wrap: -5 gives 0, where a plain cast
// would give 65531, and 70000 gives 65535.
WORD PdWord(LONG l)
{
    return static_cast<WORD>(std::clamp<LONG>(l, 0, 0xFFFF));
}

}  // namespace

int BoxRenderLayers(BOXRECORD* pBox, const VIEWOPS* pOps, DRAWCTX* pCtx, BOOL fSkipContent, WORD wSecondFlags,
                    WORD wContentFlags)
{
    const SHORT nSavedPass = pBox->nDrawPass;
    pBox->nDrawPass = kBoxPassLayers;
    // The layers run in a lambda so that every early return inside it still reaches the line that
    // restores the drawing pass.
    const auto layers = [&]() -> int {
        int r = 0;
        // Only bit 0x01 of an answer counts. An answer of 0x03 is returned whole and ends the
        // drawing, while 0x02 is dropped and the next layer is drawn.
        if (!fSkipContent && ((r = BoxRenderContent(pBox, pOps, pCtx, wContentFlags)) & kBoxLayerStop) != 0)
            return r;
        if (((r = BoxRenderBorder(pBox, pOps, pCtx)) & kBoxLayerStop) != 0)
            return r;
        if (wSecondFlags != 0 && ((r = BoxRenderContent(pBox, pOps, pCtx, wSecondFlags)) & kBoxLayerStop) != 0)
            return r;
        if (((r = BoxRenderCaption(pBox, pOps, pCtx)) & kBoxLayerStop) != 0)
            return r;
        // The state is read after the layers, so a drawn bit set while they run keeps the
        // rectangle out. The context may be null here, and then nothing is collected.
        if (pBox->bKind == kBoxKindCollected && (pBox->bState & kBoxStateDrawn) == 0 && pCtx != nullptr) {
            pCtx->flags |= kDcRectsCollected;
            (void)EngRectListAdd(&pCtx->rects, PdWord(pBox->lLeft), PdWord(pBox->lTop), PdWord(pBox->lRight),
                                 PdWord(pBox->lBottom));
        }
        return 0;
    };
    const int r = layers();
    pBox->nDrawPass = nSavedPass;
    return r;
}

void DspDrawMarginGuide(DRAWCTX* pCtx)
{
    const VIEWSTATE* pView = g_eng.pView;
    if (pCtx == nullptr || pCtx->pageRec == nullptr || pView == nullptr || pView->ops == nullptr)
        return;
    // A hook that is not installed counts as the guide being off.
    const bool bGuideOn = g_engHooks.pfnMarginGuideOn != nullptr && g_engHooks.pfnMarginGuideOn();
    if (pView->wKind == kVwKindPrinter || (pCtx->pageRec->pageFlags & kDpTypingTest) == 0 || !bGuideOn ||
        (EngDisplayOptions() & kVwDisplayNarrowMargin) != 0)
        return;
    LONG lFirst = 0;
    LONG lSecond = 0;
    FmtPageEdges(*pCtx->pageRec, &lFirst, &lSecond);
    // The two edges may come in either order, so the smaller one is taken.
    const LONG lEdge = std::min(lFirst, lSecond);
    const LONG lTwoUnits = 2 * pView->lDisplayUnit;
    const LONG lLeft = pCtx->clipLeft;
    // The stroke stands two display units left of the edge but never left of the clip. With a unit
    // of 10 and an edge at 100, a clip starting at 0 gives 80; one starting at 90 leaves only 10,
    // less than 20, and gives 90.
    const LONG x = lEdge - lLeft < lTwoUnits ? lLeft : lEdge - lTwoUnits;
    if (pView->ops->DrawGuideLine != nullptr)
        (void)pView->ops->DrawGuideLine(kGuideSideLeft, x, pCtx->clipTop, 1, pCtx->clipBottom - pCtx->clipTop,
                                        kGuideColour);
}

void DspDrawPageGap(const VIEWSTATE* pView, HDC hdc, const RECT* prcBand)
{
    // Only the low two bits of the view mode select the kind of view; the others are ignored.
    if (pView == nullptr || hdc == nullptr || prcBand == nullptr || (pView->wViewMode & 0x03) != kVwViewPage)
        return;
    // The system colour brush and the stock pen belong to the system, so neither is deleted here.
    FillRect(hdc, prcBand, GetSysColorBrush(COLOR_BTNSHADOW));
    const HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(BLACK_PEN));
    MoveToEx(hdc, prcBand->left, prcBand->top, nullptr);
    LineTo(hdc, prcBand->right, prcBand->top);
    // A rectangle's bottom lies just outside it: a band from 100 to 110 gets its lines at 100 and
    // 109.
    MoveToEx(hdc, prcBand->left, prcBand->bottom - 1, nullptr);
    LineTo(hdc, prcBand->right, prcBand->bottom - 1);
    SelectObject(hdc, hOldPen);
}

BOOL DspBlitOffscreen(const VIEWSTATE* pView, HDC hdc, const RECT* prc)
{
    if (pView == nullptr || pView->hbmOffscreen == nullptr || hdc == nullptr || prc == nullptr)
        return FALSE;
    HDC hdcMem = CreateCompatibleDC(hdc);
    if (hdcMem == nullptr)
        return FALSE;
    // A bitmap can be selected into only one device context at a time, so the view's must not be
    // selected elsewhere during this call.
    const HGDIOBJ hOld = SelectObject(hdcMem, pView->hbmOffscreen);
    // Source and target share the same coordinates, so the bitmap has to be laid out like the
    // surface of hdc.
    const BOOL fCopied = BitBlt(hdc, prc->left, prc->top, prc->right - prc->left, prc->bottom - prc->top, hdcMem,
                                prc->left, prc->top, SRCCOPY);
    // The bitmap is taken out before the context is deleted, which leaves it free for the view to
    // select or delete later.
    SelectObject(hdcMem, hOld);
    DeleteDC(hdcMem);
    return fCopied;
}

namespace {

// The MDI child that holds hWnd: the window whose parent is an MDI client; null when none.
HWND PdDocumentWindowOf(HWND hWnd)
{
    // The walk starts with hWnd itself, so a window that is already an MDI child is its own
    // answer.
    for (HWND h = hWnd; h != nullptr; h = GetParent(h)) {
        const HWND hParent = GetParent(h);
        char szClass[32] = {};
        if (hParent != nullptr && GetClassNameA(hParent, szClass, sizeof szClass) > 0 &&
            lstrcmpiA(szClass, kMdiClientClass) == 0)
            return h;
    }
    return nullptr;
}

}  // namespace

void VwReleaseViewWindow(VIEWSTATE* pView)
{
    if (pView == nullptr)
        return;
    // This comes before the window checks, so a view without a window also lets go of its font,
    // which could not be deleted safely while selected.
    if (pView->hdc != nullptr)
        SelectObject(pView->hdc, GetStockObject(SYSTEM_FONT));
    const HWND hWnd = pView->hWnd;
    if (hWnd == nullptr || hWnd == kVwReducedWindow)
        return;
    const CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && pMain->m_hWnd == hWnd) {
        FrmRefreshLanguageBox();
        return;
    }
    const HWND hDocWnd = PdDocumentWindowOf(hWnd);
    // The MDI client has to destroy its children itself to keep its own records right. The message
    // is sent, not posted, so the destruction runs before this returns, and pView is not touched
    // afterwards.
    if (hDocWnd != nullptr)
        SendMessageA(GetParent(hDocWnd), WM_MDIDESTROY, reinterpret_cast<WPARAM>(hDocWnd), 0);
}

BOOL CALLBACK FrmEnumChildProc(HWND hWnd, LPARAM lParam)
{
    // lParam is cast unchecked, so whoever starts the enumeration must pass a CFrmWindowEnumerator
    // pointer that stays valid until it ends.
    auto* pEnumerator = reinterpret_cast<CFrmWindowEnumerator*>(lParam);
    return pEnumerator != nullptr ? pEnumerator->Visit(hWnd) : FALSE;
}
