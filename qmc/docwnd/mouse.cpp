// mouse.cpp: the document window's mouse state, the double-click rule, the hit list of a point,
// the insertion-point move, the left press, the mouse move with its hover cursor, the middle
// button and the cursor message.
#include "docwnd/mouse.h"
#include "cmdnumbers.h"
#include "docwnd/quickformat.h"

#include "core/appmodebits.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "display/bordertip.h"
#include "display/dspseams.h"
#include "docwnd/clickandtype.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/hittest.h"
#include "docwnd/boxhit.h"
#include "docwnd/balloons.h"
#include "docwnd/ime.h"
#include "docwnd/lineseams.h"
#include "docwnd/linkhooks.h"
#include "docwnd/dragdrop.h"
#include "docwnd/mouseseams.h"
#include "docwnd/outlinedrag.h"
#include "docwnd/screen.h"
#include "docwnd/comments.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/uphooks.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "engine/docroutines.h"
#include "docwnd/gotoposition.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "frame/docwndinfo.h"
#include "frame/selmodes.h"
#include "graphics/lineeditrec.h"
#include "graphics/selrec.h"
#include "platform/win/cursor.h"
#include "docwnd/inputseams.h"
#include "platform/win/cursor.h"
#include "platform/win/input.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cstdlib>

VWMOUSESTATE g_vwMouse{};
VWLINKHOOKS g_vwLinkHooks{};

namespace {
// A box record's flag: the box carries a link; the document's flag of active links.
constexpr LONG kVwHitBoxHasLink = 0x02;
constexpr BYTE kVwLinksActive = 0x01;

// The line of the hit list's text record, -1 when it has none.
LONG TextLineOf(const CVwHitList& hits)
{
    for (int i = 0; i < hits.Count(); ++i)
        if (hits.Key(i) == kHitText)
            return hits.First(i);
    return -1;
}
}  // namespace

namespace {

constexpr WORD kQueryPosition = 0x4105;
// The vertical cell of a move may lie this far beyond the visible area (document units).
constexpr LONG kMoveClampMargin = 200;
// A drag starts once the pointer is more than this far from the press (pixels).
constexpr LONG kDragSlopX = 4;
constexpr LONG kDragSlopY = 6;
constexpr LONG kOutlineDragSlop = 2;
// Resource strings of the guideline drag tip.
constexpr UINT kStrGuideTipA = 7176;
constexpr UINT kStrGuideTipB = 2711;
// The table property bar's refresh while the left button drags.
constexpr int kVwTablePropertyBarDrag = 1;

}  // namespace

bool VwIsSubdocKey(WORD wKey)
{
    switch (wKey) {
    case 0x00D6: case 0x00D7: case 0x01D6: case 0x02D6: case 0x02D7: case 0x03D6:
        return true;
    default:
        return false;
    }
}

bool VwIsObjectIconKey(WORD wKey)
{
    switch (wKey) {
    case 0x04D3: case 0x09D4: case 0x0ED4: case 0x0FD4: case 0x14D3:
    case 0x1DD4: case 0x31D4: case 0x3AD4: case 0x3BD4:
        return true;
    default:
        return false;
    }
}

namespace {

bool IsBoxKey(WORD wKey)
{
    return wKey == 0x00DF || wKey == 0x01DF || wKey == 0x02DF || wKey == 0x03DF;
}

HWND ActiveDocWindow()
{
    return g_vwWnd.hCurWnd;
}

bool FrameReadingMode()
{
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    return pInfo != nullptr && pInfo->readingMode != 0;
}

void Capture(HWND hWnd)
{
    SetCapture(hWnd);
    g_vwMouse.buttonFlags |= kVwBtnCaptured;
}

// Cursor kind of the QuickFormat modes while a drag selects: 1 and 7 pick up a paragraph format.
// While a macro plays the mouse does nothing but show the refusal (kind 2) or, while the macro
// is busy, the wait cursor; true then.
bool MacroHoldsMouse()
{
    if ((EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0)) & kVwMacroPlaying) != 0) {
        VwSetMouseCursor(2);
        return true;
    }
    if ((EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0)) & kVwMacroBusy) != 0) {
        VwSetMouseCursor(kVwCursorStock, IDC_WAIT);
        return true;
    }
    return false;
}

int QuickFormatCursor(BYTE bMode)
{
    if (bMode == 0)
        return 0;
    return bMode == 1 || bMode == 7 ? 18 : 17;
}

// The window point the shadow cursor's last placement was computed for (none: kNoShadowPoint).
constexpr DWORD kNoShadowPoint = 0xFFFFFFFF;
DWORD s_dwShadowPlacedAt = kNoShadowPoint;

}  // namespace

void VwMouseReset()
{
    VwIconStripClose();
    g_vwMouse = VWMOUSESTATE{};
    s_dwShadowPlacedAt = kNoShadowPoint;
}

void VwCancelMouseMode(int /*nMode*/)
{
    g_eng.bMouseInput &= BYTE(~kVwMouseModeBits);
}

BOOL VwDragging()
{
    constexpr WORD kDragBits =
        kVwBtnCaptured | kVwBtnTextDrag | kVwBtnOutlineDrag | kVwBtnBoxDrag | kVwBtnGuideDrag | kVwBtnOleDrop;
    return (g_vwMouse.buttonFlags & kDragBits) != 0 ? TRUE : FALSE;
}

BYTE VwMouseButtonFlags()
{
    return BYTE(g_vwMouse.buttonFlags & 0xFF);
}

BOOL VwNestedBoxClick()
{
    return g_vwMouse.nestedClick ? TRUE : FALSE;
}

bool VwIsDoubleClick(HWND hWnd, LONG x, LONG y, DWORD dwTime)
{
    VWMOUSESTATE& m = g_vwMouse;
    const LONG cx = GetSystemMetrics(SM_CXDOUBLECLK);
    const LONG cy = GetSystemMetrics(SM_CYDOUBLECLK);
    // The full metric on each side; the right and bottom edges lie outside.
    const bool fRepeat = hWnd == m.lastClickWindow && dwTime - m.lastClickTime <= GetDoubleClickTime() &&
                         x >= m.lastClickX - cx && x < m.lastClickX + cx && y >= m.lastClickY - cy &&
                         y < m.lastClickY + cy;
    m.lastClickWindow = hWnd;
    m.lastClickX = x;
    m.lastClickY = y;
    m.lastClickTime = dwTime;
    return fRepeat;
}

void VwPointToViewOffsets(const VIEWSTATE* pView, DWORD* pdwPacked, LONG* plX, LONG* plY)
{
    LONG px = VwPointX(*pdwPacked), py = VwPointY(*pdwPacked);
    const LONG rH = pView->scaleH.wDen != 0 ? pView->scaleH.wDen : 1;
    const LONG rV = pView->scaleV.wDen != 0 ? pView->scaleV.wDen : 1;
    LONG x = px * rH, y = py * rV;
    if (x < -pView->lLeftPos) {
        x = -pView->lLeftPos;
        px = x / rH;
    }
    if (y < -pView->lTopPos) {
        y = -pView->lTopPos;
        py = y / rV;
    }
    *pdwPacked = VwPackPoint(px, py);
    *plX = x;
    *plY = y;
}

BOOL VwPointCells(DWORD dwPacked, LONG* plX, LONG* plY)
{
    TOKENPARAM cells[2];
    cells[0].Init();
    cells[1].Init();
    const BOOL fOk = VwPositionToParams(cells, dwPacked);
    if (fOk) {
        *plX = cells[0].GetValue();
        *plY = cells[1].GetValue();
    }
    cells[0].Release();
    cells[1].Release();
    return fOk;
}

CVwHitList::CVwHitList(DWORD dwPacked) : point(dwPacked)
{
    if (g_eng.hDocCurrent == nullptr || !VwPointCells(dwPacked, &x, &y))
        return;
    fPosition = true;
    TOKENPARAM args[2];
    args[0].Init();
    args[1].Init();
    (void)args[0].SetInteger(x, 0);
    (void)args[1].SetInteger(y, 0);
    m_pCells = EngCallHook(g_engHooks.pfnTokEnvQuery, nullptr, kQueryPosition, args, 2, &m_cCells);
    // The hit test may clamp x and writes it back into its first cell.
    x = args[0].GetValue();
    args[0].Release();
    args[1].Release();
    if (m_pCells == nullptr)
        m_cCells = 0;
}

CVwHitList::~CVwHitList()
{
    (void)EngParamArrayFree(m_pCells);
}

bool CVwHitList::Has(WORD wKey) const
{
    for (int i = 0; i < Count(); ++i)
        if (Key(i) == wKey)
            return true;
    return false;
}

bool VwHitHasKind(DWORD dwPacked, WORD wKey)
{
    const CVwHitList hits(dwPacked);
    return hits.Has(wKey);
}

bool VwHitMarginArea(DWORD dwPacked)
{
    const CVwHitList hits(dwPacked);
    for (int i = 0; i < hits.Count(); ++i)
        if (hits.Key(i) == kHitLeftMargin && hits.Second(i) == 0)
            return true;
    return false;
}

bool VwHitTableBorder(const CVwHitList& hits, LONG* plMask)
{
    *plMask = 0;
    // QuickFormat paints over cells: its pointer shows, never a border's.
    if (VwQuickFormatMode() != 0)
        return false;
    VWMOUSESTATE& m = g_vwMouse;
    for (int i = 0; i < hits.Count(); ++i) {
        switch (hits.Key(i)) {
        case kHitCellEdge:
            *plMask = hits.Second(i);
            return *plMask != 0;
        case kHitCell:
            m.hoverRow = SHORT(hits.First(i));
            m.hoverColumn = SHORT(hits.Second(i));
            break;
        case kHitTable: m.hoverTable = SHORT(hits.First(i)); break;
        default: break;
        }
    }
    return false;
}

bool VwHitFollowedBy(const CVwHitList& hits, int i, bool fTable)
{
    if ((VwSelectionKind() & kEngSelCellKind) == 0)
        return false;
    const WORD wWanted = fTable ? kHitCellEdge : kHitInSelection;
    for (int j = i + 1; j < hits.Count(); ++j)
        if (hits.Key(j) == wWanted)
            return true;
    return false;
}

bool VwEnterSubstructureAt(DWORD dwPacked)
{
    // Entering a header may show a note's area under the same point, so a few entries may follow
    // one another; each one leaves the point on another text, never the same record again.
    constexpr int kMaxEntries = 4;
    VWMOUSESTATE& m = g_vwMouse;
    for (int nEntered = 0;; ++nEntered) {
        const CVwHitList hits(dwPacked);
        if (hits.Count() == 0)
            return false;
        const bool fSubdocEdited = g_eng.bSubstructEdit != 0;
        int iSubdoc = -1;
        for (int i = 0; i < hits.Count() && iSubdoc < 0; ++i) {
            const WORD wKey = hits.Key(i);
            const bool fMargin = wKey == kHitAboveMargin || wKey == kHitBelowMargin;
            if (fMargin && !fSubdocEdited)
                return true;
            if (fMargin || VwIsSubdocKey(wKey)) {
                iSubdoc = i;
            } else if (wKey == kHitCell) {
                m.hoverRow = SHORT(hits.First(i));
                m.hoverColumn = SHORT(hits.Second(i));
            } else if (wKey == kHitTable) {
                m.hoverTable = SHORT(hits.First(i));
            }
        }
        if (iSubdoc < 0)
            return true;
        if (VwShadowCursorMode()) {
            g_vwShadow.dwState |= kVwShadowOnSubdoc;
            return true;
        }
        // An entry that leaves the same text current (the area is open already) ends the scan.
        const DOCSTATE* hBefore = g_eng.hDocCurrent;
        if (nEntered + 1 >= kMaxEntries || VwSendEditObject(hits.Cells(iSubdoc)) != 0 || g_eng.hDocCurrent == hBefore)
            return true;
    }
}

bool VwOutlineDragMoved(DWORD dwPacked)
{
    const VWMOUSESTATE& m = g_vwMouse;
    return std::abs(VwPointX(dwPacked) - m.outlineClickX) > kOutlineDragSlop ||
           std::abs(VwPointY(dwPacked) - m.outlineClickY) > kOutlineDragSlop;
}

int VwSendPositionMove(LONG x, LONG y)
{
    if (const VIEWSTATE* pView = g_dsp.pView; pView != nullptr) {
        const LONG lTop = pView->lTopPos - kMoveClampMargin;
        const LONG lBottom = pView->lTopPos + pView->lVisibleHeight + kMoveClampMargin;
        y = std::clamp(y, lTop, std::max(lTop, lBottom));
    }
    return TokSendIntegers(kCmdPositionMove, {std::max<LONG>(0, x), std::max<LONG>(0, y)});
}

void VwMoveToPoint(DWORD dwPacked, bool fEnd)
{
    EngBumpCounter();
    if (fEnd)
        EngCallHook(g_wndUpHooks.pfnEndSelection);
    LONG x = 0;
    LONG y = 0;
    if ((EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0)) & kVwMacroPlaying) == 0 && VwPointCells(dwPacked, &x, &y))
        (void)VwSendPositionMove(x, y);
    (void)EngCallHook(g_engHooks.pfnFrmEndDeferredUpdate, 0, TRUE);
    (void)EngCallHook(g_wndUpHooks.pfnTblUpdatePropertyBarState, 0, 0);
}

void VwAfterClickSelect(HWND hWnd, int nMode, DWORD dwPacked, bool fTable)
{
    VwShowCaret(0);
    VwMoveToPoint(dwPacked, true);
    (void)EngCallHook(g_wndUpHooks.pfnSelectAt, 0, nMode, kFrmNoPoint, fTable ? TRUE : FALSE);
    VwRefreshWordSet(kVwRefreshTable, false);
    (void)EngCallHook(g_wndUpHooks.pfnTblUpdatePropertyBarState, 0, 1);
    EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hWnd);
}

int VwSendToHandler(CQMToken& tok)
{
    const TOKHANDLER pfn = EngCallHook(g_wndUpHooks.pfnHandlerOf, TOKHANDLER{}, tok.m_wNumber, tok.m_dwType);
    if (pfn == nullptr)
        return kTokNotHandledHere;
    tok.m_lResult = pfn(&tok);
    return tok.m_lResult;
}

int VwHypertextExecute()
{
    CQMToken tok(kCmdHypertextExecute);
    const int nResult = tok.ForwardToHandler();
    if (nResult != kTokNotHandledHere)
        return nResult;
    CQMToken direct(kCmdHypertextExecute);
    return VwSendToHandler(direct);
}

// The current document's fields live in the engine's working copy (g_eng.doc) while it is
// current; its home record (hDocCurrent) is brought up to date only when another is selected.
WORD VwSelectionKind()
{
    return g_eng.hDocCurrent != nullptr ? g_eng.doc.wSelection : 0;
}

void VwSetSelectionKind(WORD wKind)
{
    if (g_eng.hDocCurrent != nullptr)
        g_eng.doc.wSelection = wKind;
}

void VwRefreshWordSet(WORD wBits, bool fOn)
{
    if (fOn)
        g_eng.wRefreshWord |= wBits;
    else
        g_eng.wRefreshWord &= WORD(~wBits);
}

// ---- Middle button ----

bool VwCanAutoscroll(HWND hWnd)
{
    if (GetFocus() != hWnd || ActiveDocWindow() != hWnd)
        return false;
    if ((g_vwMouse.buttonFlags & (kVwBtnTextDrag | kVwBtnOutlineDrag)) != 0)
        return false;
    if ((EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0)) & (kVwMacroPlaying | kVwMacroAcceptsInput)) != 0)
        return false;
    if (g_vwCursor.fOleDragFromDoc || g_vwInputSeams.fModal)
        return false;
    if (EngCallHook(g_wndUpHooks.pfnFrmDocWndIsSpecial, FALSE))
        return false;
    const DOCWNDINFO* pInfo = EngCallHook(g_wndUpHooks.pfnCurDocWndInfo, nullptr);
    return pInfo == nullptr || pInfo->facingPages == nullptr;
}

void VwAutoscroll(HWND hWnd, int nMode)
{
    VWMOUSESTATE& m = g_vwMouse;
    if (m.autoscrollRunning) {
        // Mode 2 ends a running scroll; a hold or a click while one runs ends it too.
        m.autoscrollRunning = false;
        m.autoscrollClickMode = false;
        EngCallHook(g_wndUpHooks.pfnAutoscrollEnd, hWnd);
        return;
    }
    if (nMode == 2)
        return;
    m.autoscrollRunning = true;
    m.autoscrollClickMode = nMode == 1;
    EngCallHook(g_wndUpHooks.pfnAutoscrollStart, hWnd, nMode);
}

int AutoscrollOn(CQMToken*)
{
    const HWND hWnd = ActiveDocWindow();
    if (hWnd == nullptr)
        return 0;
    if (g_vwMouse.autoscrollRunning || VwCanAutoscroll(hWnd))
        VwAutoscroll(hWnd, 0);
    return 0;
}

// Timer 9 fired: the middle button is still held, so scrolling follows the pointer (hold mode).
void VwMiddleButtonTimer(HWND hWnd)
{
    VwAutoscroll(hWnd, 0);
}

LRESULT CDocClientWnd::OnMButtonDown(WPARAM, LPARAM)
{
    if (VwCanAutoscroll(m_hWnd) && g_vwWnd.auTimer[VwTimerIndex(kVwTimerMiddle)] == 0)
        (void)VwSetTimer(m_hWnd, kVwTimerMiddle, GetDoubleClickTime());
    return 0;
}

LRESULT CDocClientWnd::OnMButtonUp(WPARAM, LPARAM)
{
    int nMode = 2;
    if (g_vwWnd.auTimer[VwTimerIndex(kVwTimerMiddle)] != 0) {
        VwKillTimer(m_hWnd, kVwTimerMiddle);
        nMode = 1;
    }
    if (VwCanAutoscroll(m_hWnd) || g_vwMouse.autoscrollRunning)
        VwAutoscroll(m_hWnd, nMode);
    return 0;
}

LRESULT CDocClientWnd::OnSetCursor(WPARAM, LPARAM)
{
    if ((EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0)) & kVwMacroPlaying) != 0 && (EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0)) & kVwMacroAcceptsInput) == 0) {
        VwSetMouseCursor(2);
        return TRUE;
    }
    if ((EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0)) & kVwMacroBusy) != 0) {
        VwSetMouseCursor(kVwCursorStock, IDC_WAIT);
        return TRUE;
    }
    return FALSE;
}

// ---- Left press ----

static void ShadowCursorAtPress(DWORD dwPacked);

LRESULT CDocClientWnd::OnLButtonDown(WPARAM wParam, LPARAM lParam)
{
    VWMOUSESTATE& m = g_vwMouse;
    const UINT uKeys = UINT(wParam);
    const LONG x = SHORT(LOWORD(lParam));
    const LONG y = SHORT(HIWORD(lParam));
    const DWORD dwPacked = VwPackPoint(x, y);
    // 1-2. A left press during a right-button gesture ends that gesture and nothing else.
    (void)VwFlushPendingRedraw();
    if ((m.buttonFlags & (kVwBtnRight | kVwBtnLeft)) == kVwBtnRight) {
        SendMessageA(m_hWnd, WM_RBUTTONUP, wParam, lParam);
        return 0;
    }
    if (m.leftButtonIgnored)
        return 0;
    // A press answers a prompt shown for the window (the ruler's help among them): it goes.
    (void)VwShowPrompt(m_hWnd, nullptr, kVwPromptRemove, 0);
    // Pointing at cells for the formula bar, the keyboard stays in the bar's edit so that the
    // formula is typed on there.
    const bool fPointing = EngCallHook(g_wndUpHooks.pfnTblFormulaPointing, FALSE) && ActiveDocWindow() == m_hWnd;
    if ((::GetFocus() != m_hWnd || ActiveDocWindow() != m_hWnd) && !fPointing)
        ::SetFocus(m_hWnd);
    if (VwWindowView(m_hWnd) == nullptr)
        return 0;
    // The assistant panel keeps the text of a text box clicked while it is edited.
    if (EngCallHook(g_wndUpHooks.pfnAssistantReady, FALSE))
        EngCallHook(g_wndUpHooks.pfnAssistantCaptureBoxText, POINT{x, y});
    if (EngCallHook(g_wndUpHooks.pfnFrmDocWndIsSpecial, FALSE)) {
        (void)TokSendIntegers(kCmdOLEDeactivate, {});
        DspUpdateDisplay();
        return 0;
    }
    // 7. Macro play.
    if (MacroHoldsMouse())
        return 0;
    if ((EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0)) & kAppModeReportMask) == kAppModeNoReport)
        return 0;
    // 8-9. The press, and a drag whose release was lost is cancelled first.
    m.buttonFlags |= kVwBtnLeft;
    if ((m.buttonFlags & kVwBtnTextDrag) != 0) {
        CQMToken tok(kCmdDragTextEnd);
        if (tok.SetParamCount(1) != 0 && tok.SetParamEnum(0, 2) != 0)
            (void)VwSendToHandler(tok);
    }
    if ((m.buttonFlags & kVwBtnOutlineDrag) != 0) {
        CQMToken tok(0);
        if (tok.SetParamCount(1) != 0 && tok.SetParamInteger(0, 2) != 0)
            VwOutlineDragEnd(&tok);
    }
    m.buttonFlags &= WORD(~(kVwBtnTextDrag | kVwBtnOutlineDrag));
    // 10. The click count.
    m.pressX = x;
    m.pressY = y;
    m.clickCount = VwIsDoubleClick(m_hWnd, x, y, DWORD(GetMessageTime())) ? m.clickCount + 1 : 1;
    // 11. The hover tip goes. A single press takes its click-and-type placement at its point.
    DspTableBorderTip(m_hWnd, &m.hoverTip, POINT{x, y}, FALSE);
    if (m.clickCount == 1)
        ShadowCursorAtPress(dwPacked);
    // 12. By the click count.
    const WORD cBoxHide = g_vwWnd.cBoxHide;
    switch (m.clickCount) {
    case 1: {
        // A press on the selected box's handles, border or content holds it for a drag.
        if (LONG cx = 0, cy = 0; (uKeys & (MK_SHIFT | MK_CONTROL)) == 0 && VwPointCells(dwPacked, &cx, &cy) &&
                                 EngCallHook(g_wndUpHooks.pfnGfxBeginBoxPress, FALSE, m_hWnd, cx, cy)) {
            Capture(m_hWnd);
            break;
        }
        VwClickEdit(m_hWnd, uKeys, dwPacked, &m.clickCount);
        const BYTE bMode = VwQuickFormatMode();
        if (bMode == 2 || bMode == 3) {
            m.clickCount = 4;
            while (g_vwWnd.cBoxHide > cBoxHide)
                VwShowBoxFrame();
            VwAfterClickSelect(m_hWnd, kFrmSelParagraph, dwPacked, false);
        } else if (bMode == 4 || bMode == 5) {
            VwRefreshWordSet(kVwRefreshTable, true);
            m.clickCount = 1;
            VwAfterClickSelect(m_hWnd, bMode == 4 ? kFrmSelTableCell : kFrmSelTable, dwPacked, true);
        } else {
            g_vwWnd.cBoxHide = cBoxHide;
        }
        break;
    }
    case 2:
        VwDoubleClick(m_hWnd, uKeys, dwPacked, &m.clickCount);
        (void)EngCallHook(g_wndUpHooks.pfnTblUpdatePropertyBarState, 0, 1);
        EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, m_hWnd);
        break;
    case 3:
        if (!EngCallHook(g_engHooks.pfnQm9Selection, FALSE) && VwHitMarginArea(dwPacked)) {
            (void)TokSendIntegers(kCmdSelectAll, {});
        } else if (VwSetMouseCursor(45) != 0) {
            VwRefreshWordSet(kVwRefreshTable, true);
            VwAfterClickSelect(m_hWnd, kFrmSelTable, dwPacked, true);
        } else {
            VwAfterClickSelect(m_hWnd, kFrmSelSentence, dwPacked, false);
        }
        break;
    case 4:
        VwAfterClickSelect(m_hWnd, kFrmSelParagraph, dwPacked, false);
        break;
    default:
        break;
    }
    return 0;
}

// ---- Moves ----

POINT VwPushPastScreenEdge(POINT pt, LONG lRatio)
{
    const RECT rcScreen = InputScreenRect();
    const LONG r = lRatio == 0 ? 1 : lRatio;
    if (pt.y == rcScreen.bottom - 1)
        pt.y += 10;
    else if (pt.y == rcScreen.top)
        pt.y -= 10;
    if (pt.x <= 1)
        pt.x -= 200 / r;
    else if (pt.x == rcScreen.right - 1)
        pt.x += 200 / r;
    return pt;
}

// The kind of pending position a hovered hit is kept as.
constexpr int kVwPendingHover = 2;

// What a hover scan noted of a hit list.
struct VWHOVERNOTES {
    bool fHandle = false, fIcon = false, fOutlineIcon = false, fMargin = false;
    bool fLink = false, fInSelection = false, fInTable = false, fBox = false;
    WORD wGuide = 0;               // guideline notes
    LONG lBorder = 0;              // the first cell border's mask
};

static VWHOVERNOTES ScanHover(const CVwHitList& hits)
{
    VWHOVERNOTES n;
    (void)VwHitTableBorder(hits, &n.lBorder);
    for (int i = 0; i < hits.Count(); ++i) {
        const WORD wKey = hits.Key(i);
        const LONG lSecond = hits.Second(i);
        if (VwIsObjectIconKey(wKey)) {
            n.fIcon = true;
            n.wGuide = 0;
            continue;
        }
        // A box inside the selected cell block belongs to the selection, not to the boxes.
        if (IsBoxKey(wKey)) {
            if (!VwHitFollowedBy(hits, i, /*fTable=*/true))
                n.fBox = true;
            continue;
        }
        switch (wKey) {
        case kHitStartHandle: case kHitEndHandle: n.fHandle = true; break;
        case kHitOutlineIcon: n.fOutlineIcon = true; break;
        case kHitHeaderGuide: n.wGuide |= 0x100; break;
        case kHitFooterGuide: n.wGuide |= 0x200; break;
        case kHitAboveMargin: case kHitBelowMargin: if (lSecond == 1) n.wGuide |= 0x08; break;
        case kHitLeftMargin:
            if (lSecond == 0)
                n.fMargin = true;
            else if (lSecond == 1)
                n.wGuide |= 0x02;
            break;
        case kHitRightMargin: if (lSecond == 1) n.wGuide |= 0x02; break;
        case kHitColumnGuide: n.wGuide |= lSecond == 0 ? 0x20 : lSecond == 1 ? 0x40 : 0x80; break;
        case 0x34D4: n.fLink = true; break;
        case kHitInSelection: n.fInSelection = true; break;
        case kHitCell: n.fInTable = true; break;
        default: break;
        }
    }
    return n;
}

WORD VwToolUnderKeys(WORD wTools, UINT uKeys)
{
    wTools &= kVwToolsAll;
    if (wTools == 0)
        return 0;
    if ((uKeys & MK_SHIFT) != 0)
        return kVwToolJoin;
    if (GetKeyState(VK_MENU) < 0 && (wTools & (kVwToolSplitRow | kVwToolSplitColumn)) != 0)
        return WORD(wTools ^ (kVwToolSplitRow | kVwToolSplitColumn));
    return wTools;
}

int VwHoverCursorKind(const CVwHitList& hits, UINT uKeys)
{
    const VWHOVERNOTES n = ScanHover(hits);
    const WORD wTools = VwToolUnderKeys(EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)), uKeys);
    if (wTools != 0) {
        if (!n.fInTable)
            return 1;
        if ((wTools & kVwToolJoin) != 0)
            return 23;
        if ((wTools & kVwToolSplitRow) != 0)
            return 24;
        return (wTools & kVwToolSplitColumn) != 0 ? 25 : 26;
    }
    int nKind = 0;
    const BYTE bQf = VwQuickFormatMode();
    if (n.fHandle)
        nKind = 5;
    else if (((g_vwMouse.buttonFlags & kVwBtnIconStrip) != 0 && VwIconStripHit(hits.point)) || n.fIcon)
        nKind = 1;
    else if (n.fOutlineIcon)
        nKind = 3;
    else if ((n.lBorder & 0x50) != 0)
        nKind = (n.lBorder & 0x10) != 0 ? 16 : 7;
    else if ((n.wGuide & 0x66) != 0)
        nKind = 16;
    else if ((n.wGuide & 0x80) != 0)
        nKind = 8;
    else if ((n.wGuide & 0x318) != 0)
        nKind = 7;
    else if ((n.lBorder & 0xA5) != 0)
        nKind = (n.lBorder & 0x80) != 0 ? 0 : (n.lBorder & 0x01) != 0 ? 4 : (n.lBorder & 0x04) != 0 ? 14 : 2;
    else if (n.fMargin)
        nKind = 5;
    else if (FrameReadingMode())
        nKind = 21;
    else if (bQf == 0)
        nKind = n.fLink ? 22 : n.fInSelection ? 1 : g_vwCursor.fOleDragFromDoc ? 36 : 0;
    else if (((bQf == 4 || bQf == 5) && !n.fInTable) || (bQf == 6 && !n.fBox))
        nKind = 0;
    else
        nKind = QuickFormatCursor(bQf);
    if (EngCallHook(g_wndUpHooks.pfnTblFormulaPointing, FALSE))
        return 6;
    if (nKind == 0 && g_vwHit.fOutsidePage)
        return 1;
    return nKind;
}

bool VwDropAllowedAt(const CVwHitList& hits)
{
    for (int i = 0; i < hits.Count(); ++i) {
        const WORD wKey = hits.Key(i);
        if (wKey != 0x00DF && wKey != 0x01DF && wKey != 0x02DF)
            continue;
        // A selected box takes no text unless a drag handle record follows it.
        const bool fHandleFollows = i + 1 < hits.Count() &&
                                    (hits.Key(i + 1) == kHitStartHandle || hits.Key(i + 1) == kHitEndHandle);
        if (g_gfxSel.bState != 0 && !fHandleFollows)
            return false;
    }
    return true;
}

void VwAltSelection(HWND hWnd)
{
    VWMOUSESTATE& m = g_vwMouse;
    if (g_eng.hDocCurrent == nullptr)
        return;
    DOCSTATE* d = &g_eng.doc;   // the current document's working copy
    if (d->wSelection == 0)
        return;
    const bool fAlt = GetKeyState(VK_MENU) < 0;
    if (fAlt && m.savedSelectionKind == 0 && d->fAutoWordSelect != 0) {
        m.savedSelectionKind = d->wSelection;
        d->wSelection = 1;
        (void)VwShowPrompt(hWnd, nullptr, kVwPromptRemove, 0);
    } else if (!fAlt && m.savedSelectionKind != 0) {
        d->wSelection = m.savedSelectionKind;
        m.savedSelectionKind = 0;
    }
}

// What the shadow cursor's placement at a point came to.
enum class VWSHADOWPLACE { NoHits, Placed, NoCells };

// The shadow cursor's placement at a point: nothing is computed when the point gives no hit list
// (VwEnterSubstructureAt) or no position cells. A point on a sub-document
// (or on a horizontal margin guideline while a sub-document is edited) keeps only the
// click-and-type state's kept bits; elsewhere the engine places the shadow cursor (0x032B with
// the point's cells) inside an update deferral whose updates are dropped.
static VWSHADOWPLACE ShadowCursorPlace(DWORD dwPacked)
{
    VWSHADOWSTATE& sh = g_vwShadow;
    sh.dwState &= ~kVwShadowOnSubdoc;
    if (!VwEnterSubstructureAt(dwPacked))
        return VWSHADOWPLACE::NoHits;
    DWORD& dwCt = g_vwCursor.dwClickTypeState;
    if ((sh.dwState & kVwShadowOnSubdoc) != 0) {
        dwCt &= kVwClickTypeKeep;
        return VWSHADOWPLACE::Placed;
    }
    LONG cx = 0;
    LONG cy = 0;
    if (!VwPointCells(dwPacked, &cx, &cy))
        return VWSHADOWPLACE::NoCells;
    ++g_eng.cUpdateDefer;
    dwCt |= kVwClickTypePlacing;
    s_dwShadowPlacedAt = dwPacked;
    (void)TokSendIntegers(kCmdGotoPositionParams, {cx, cy});
    dwCt &= ~kVwClickTypePlacing;
    // Placing the shadow cursor changes nothing that the deferred steps would bring up to date.
    (void)EngCallHook(g_engHooks.pfnFrmEndDeferredUpdate, 0, FALSE);
    return VWSHADOWPLACE::Placed;
}

// Whether the shadow cursor's step lets the move go on: false while input waits or when the
// point gives no hit list; otherwise the placement at the point (ShadowCursorPlace).
static bool ShadowCursorFollows(DWORD dwPacked)
{
    if (HIWORD(GetQueueStatus(QS_INPUT)) != 0) {
        g_vwShadow.dwState &= ~kVwShadowOnSubdoc;
        return false;
    }
    return ShadowCursorPlace(dwPacked) != VWSHADOWPLACE::NoHits;
}

// A press judges click and type at its own point. The placement the last move computed belongs
// to the point the pointer rested on then: a press that lands elsewhere with no move seen
// between (a click on text right after the pointer rested over white space) must not fill that
// white space at the insertion point. A press at that very point keeps the placement; elsewhere
// it goes, and while the shadow cursor runs it is computed again at the press point.
static void ShadowCursorAtPress(DWORD dwPacked)
{
    if (dwPacked == s_dwShadowPlacedAt)
        return;
    (void)VwClickAndTypeDrop();
    s_dwShadowPlacedAt = kNoShadowPoint;
    if (VwShadowCursorMode() && (g_vwMouse.buttonFlags & kVwBtnTextDrag) == 0)
        (void)ShadowCursorPlace(dwPacked);
}

// The hover over graphics while no button is held: the selected box's zones, the edited line's
// zones and a box or line that a press would take set their own cursors; true when one of them
// did and the move ends there.
static bool HoverOverGraphics(DWORD dwPacked)
{
    TOKENPARAM cells[2];
    LONG cx = 0;
    LONG cy = 0;
    if (!VwPointCells(dwPacked, &cx, &cy))
        return false;
    (void)cells[0].SetInteger(cx, 0);
    (void)cells[1].SetInteger(cy, 0);
    // The selected box, unless its content is open in its content handler.
    WORD wState = kVwBoxOutside;
    if (g_gfxSel.pSelected != nullptr && g_eng.bSubstructEdit != kVwSubstructBoxContent) {
        const WORD wNumber = WORD(std::max<LONG>(g_gfxSel.lSelectedNumber - 1, 0));
        wState = VwBoxHitTest(cells, *g_gfxSel.pSelected, wNumber);
        if (g_gfxSel.fBoxTextEdited) {
            if (wState == kVwBoxOutside) {
                VwSetMouseCursor(1);
                // A split tool's feedback belongs to the cell it was drawn in.
                if ((EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)) & kVwToolsSplit) != 0 && g_vwMouse.hoverColumn != g_vwMouse.drawnColumn &&
                    EngCallHook(g_wndUpHooks.pfnTblToolFeedbackExists, FALSE))
                    EngCallHook(g_wndUpHooks.pfnTblToolFeedbackErase);
                return true;
            }
            if (wState != kVwBoxContent && wState != kVwBoxCaption && wState != kVwBoxNewShape)
                return true;
        } else if (wState != kVwBoxOutside && wState != kVwBoxNewShape) {
            return true;
        }
    }
    // The line being edited sets its own cursor over and around it.
    const POINT pt{VwPointX(dwPacked), VwPointY(dwPacked)};
    if (g_lineEdit.pLine != nullptr) {
        EngCallHook(g_wndUpHooks.pfnLineSetCursor, pt, g_lineEdit.wLineNum);
        if (g_lineEdit.bZone != kLineZoneOutside)
            return true;
    }
    // A graphics line or another box that a press would take.
    TOKENPARAM record[3];
    if ((VwHitObjectAt(cells, record) & 0xFFFF) == 2) {
        const WORD wNumber = WORD(std::max<LONG>(record[1].GetValue() - 1, 0));
        if (record[0].GetValue() == kHitGraphicsLine) {
            EngCallHook(g_wndUpHooks.pfnLineSetCursor, pt, wNumber);
            return true;
        }
        // The hit list puts the point on that box, inside its content: the box's hover cursor.
        VwSetMouseCursor(VwQuickFormatMode() == 6 ? kVwCursorQuickFormatAlt : kVwCursorOrdinary);
        return true;
    }
    // Shift over the selected box outside it while a box is edited: a new shape would be drawn.
    if (wState == kVwBoxNewShape && (g_vwMouse.buttonFlags & kVwBtnBoxDrag) == 0) {
        VwSetMouseCursor(9);
        return true;
    }
    return false;
}

// The drag auto-scroll toward a window point, measured by its offsets in the visible area.
static void AutoScrollToward(HWND hWnd, const VIEWSTATE* pView, UINT uKeys, DWORD dwPacked)
{
    LONG ox = 0, oy = 0;
    VwPointToViewOffsets(pView, &dwPacked, &ox, &oy);
    (void)EngCallHook(g_wndUpHooks.pfnDragAutoScroll, FALSE, hWnd, uKeys, dwPacked, ox, oy);
}

// The first move of an armed guideline drag: capture, the drag tip and the feedback.
static void StartGuideDrag(HWND hWnd)
{
    VWMOUSESTATE& m = g_vwMouse;
    Capture(hWnd);
    m.buttonFlags |= kVwBtnGuideDrag;
    m.guideDragArmed = false;
    const WORD wKind = WORD(m.dragKind & 0x07FF);
    if (wKind == kVwDragColumnLeft)
        EngCallHook(g_wndUpHooks.pfnDragTipShow, hWnd, kStrGuideTipA, kStrGuideTipB);
    else if (wKind == kVwDragColumnRight)
        EngCallHook(g_wndUpHooks.pfnDragTipShow, hWnd, kStrGuideTipB, kStrGuideTipA);
    else if (wKind == kVwDragGutter)
        EngCallHook(g_wndUpHooks.pfnDragTipShow, hWnd, kStrGuideTipB, kStrGuideTipB);
    else if (wKind == kVwDragRowBorder)
        EngCallHook(g_wndUpHooks.pfnDragTipShow, hWnd, 0, 0);   // the row's height alone, as the row strip's border shows it
    constexpr WORD kHorizontalKinds = kVwDragTopMargin | kVwDragBottomMargin | kVwDragHeader | kVwDragFooter |
                                      kVwDragRowBorder;
    // A vertical guideline's line runs over the lines that keep the margin it moves.
    EngCallHook(g_wndUpHooks.pfnGuideLineExtent, hWnd, nullptr, 0);
    if (EngCallHook(g_wndUpHooks.pfnGuideFeedbackStart, FALSE, hWnd, wKind, (wKind & kHorizontalKinds) != 0 ? TRUE : FALSE)) {
        // Header and footer guidelines have no live preview.
        if (wKind != kVwDragHeader && wKind != kVwDragFooter)
            EngCallHook(g_wndUpHooks.pfnPreviewRestartTimer);
        return;
    }
    // The guideline could not be found: the drag ends again.
    m.buttonFlags &= WORD(~kVwBtnGuideDrag);
    EngCallHook(g_wndUpHooks.pfnGuideFeedbackClose);
    EngCallHook(g_wndUpHooks.pfnDragTipHide);
    EngReleaseMouseCapture();
}

LRESULT CDocClientWnd::OnMouseMove(WPARAM wParam, LPARAM lParam)
{
    VWMOUSESTATE& m = g_vwMouse;
    const UINT uKeys = UINT(wParam);
    LONG x = SHORT(LOWORD(lParam));
    LONG y = SHORT(HIWORD(lParam));
    // 1-2.
    if (EngCallHook(g_wndUpHooks.pfnFrmDocWndIsSpecial, FALSE)) {
        VwSetMouseCursor(1);
        return 0;
    }
    if (g_eng.hDocCurrent == nullptr || m.suspended)
        return 0;
    // 4. The hover scan keeps the table memory and the border tip; while the assistant panel is
    // connected each hit is kept as its pending position.
    const CVwHitList hits(VwPackPoint(x, y));
    bool fTipKept = false;
    bool fTableOrLinkOrBox = false;
    bool fOverLink = false;
    const bool fPanelConnected = EngCallHook(g_wndUpHooks.pfnAssistantReady, FALSE) != FALSE;
    for (int i = 0; i < hits.Count(); ++i) {
        const WORD wKey = hits.Key(i);
        if (fPanelConnected)
            EngCallHook(g_wndUpHooks.pfnSetPendingPosition, int(kVwPendingHover), int(wKey), int(hits.Second(i)));
        if (wKey == kHitCellEdge) {
            DspTableBorderTip(m_hWnd, &m.hoverTip, POINT{x, y}, TRUE);
            fTipKept = true;
        } else if (wKey == kHitCell) {
            fTableOrLinkOrBox = true;
            m.hoverRow = SHORT(hits.First(i));
            m.hoverColumn = SHORT(hits.Second(i));
        } else if (wKey == kHitTable) {
            m.hoverTable = SHORT(hits.First(i));
        } else if (wKey == 0x34D4 || IsBoxKey(wKey)) {
            fTableOrLinkOrBox = true;
            // The first link under the pointer describes itself in a tip, once while it stays: a
            // text link, or a box carrying one while the document's links are active.
            const bool fBoxLink = IsBoxKey(wKey) && (hits.Second(i) & kVwHitBoxHasLink) != 0 &&
                                  (g_eng.doc.bViewFlags & kVwLinksActive) != 0;
            if (!fOverLink && wKey == 0x34D4 && g_vwLinkHooks.pfnTextLinkTip != nullptr)
                (void)g_vwLinkHooks.pfnTextLinkTip(m_hWnd, int(x), int(y), hits.Cells(i), TextLineOf(hits));
            else if (!fOverLink && fBoxLink && g_vwLinkHooks.pfnBoxLinkTip != nullptr)
                (void)g_vwLinkHooks.pfnBoxLinkTip(m_hWnd, int(x), int(y), WORD(hits.First(i)));
            fOverLink = fOverLink || wKey == 0x34D4 || fBoxLink;
        }
    }
    if (!fOverLink && g_vwLinkHooks.pfnLinkTipGone != nullptr)
        g_vwLinkHooks.pfnLinkTipGone();
    if (!fTipKept)
        DspTableBorderTip(m_hWnd, &m.hoverTip, POINT{x, y}, FALSE);
    if (!fTableOrLinkOrBox)
        m.hoverColumn = -1;
    // 5. At the screen's edge a drag keeps scrolling: the point is pushed past the window.
    if ((m.buttonFlags & (kVwBtnCaptured | kVwBtnTextDrag | kVwBtnOutlineDrag)) != 0) {
        POINT pt{x, y};
        ::ClientToScreen(m_hWnd, &pt);
        const VIEWSTATE* pView = VwWindowView(m_hWnd);
        const LONG lRatio = pView != nullptr ? LONG(pView->scaleH.wDen) : 1;
        const POINT ptPushed = VwPushPastScreenEdge(pt, lRatio);
        x += ptPushed.x - pt.x;
        y += ptPushed.y - pt.y;
    }
    const DWORD dwPacked = VwPackPoint(x, y);
    // 6.
    if (MacroHoldsMouse())
        return 0;
    if (ActiveDocWindow() != m_hWnd) {
        VwSetMouseCursor(1);
        return 0;
    }
    if ((m.buttonFlags & kVwBtnObjectWindow) != 0)
        return 0;
    // 7. The shadow cursor goes where a click would put the insertion point. With the setting on,
    // its mode starts as the pointer comes into the window (it ends when the pointer moves over
    // another window, a key or a focus change flushes it).
    if (!VwShadowCursorMode() && g_vwShadow.dwOn != 0)
        VwShadowCursor(m_hWnd, 0, 0, 0, kVwShadowStart);
    if (VwShadowCursorMode() && (m.buttonFlags & kVwBtnTextDrag) == 0 && !ShadowCursorFollows(dwPacked))
        return 0;
    // 8. The no-drop cursor of a text or outline drag.
    if ((m.buttonFlags & (kVwBtnTextDrag | kVwBtnOutlineDrag)) != 0) {
        if (VwDropAllowedAt(hits)) {
            VwSetMouseCursor(39);
        } else {
            VwSetMouseCursor(38);
            if ((m.buttonFlags & kVwBtnTextDrag) == 0)
                return 0;
        }
    }
    // 9. A running guideline drag.
    if ((m.buttonFlags & kVwBtnGuideDrag) != 0) {
        POINT ptGuide{};
        VwPointToGuidePos(dwPacked, &ptGuide.x, &ptGuide.y);
        // Past the window across the guideline the view scrolls toward the pointer.
        if (VwGuideDragNeedsScroll(m_hWnd, ptGuide.x, ptGuide.y)) {
            EngCallHook(g_wndUpHooks.pfnGuideFeedbackHide);
            if (const VIEWSTATE* pView = VwWindowView(m_hWnd); pView != nullptr)
                AutoScrollToward(m_hWnd, pView, uKeys, dwPacked);
        }
        if (VwGuideDragOutside(m_hWnd, dwPacked)) {
            EngCallHook(g_wndUpHooks.pfnGuideFeedbackHide);
            // The preview is restarted once as the pointer leaves the page, not on every move out.
            if ((m.dragKind & kVwDragOutside) == 0)
                EngCallHook(g_wndUpHooks.pfnPreviewRestartTimer);
            m.dragKind |= kVwDragOutside;
            return 0;
        }
        if ((m.dragKind & kVwDragOutside) != 0) {
            m.dragKind &= WORD(~kVwDragOutside);
            const WORD wKind = WORD(m.dragKind & 0x07FF);
            if (wKind == kVwDragColumnLeft || wKind == kVwDragColumnRight || wKind == kVwDragGutter)
                EngCallHook(g_wndUpHooks.pfnDragTipShow, m_hWnd, wKind == kVwDragColumnRight ? kStrGuideTipB : kStrGuideTipA,
                               wKind == kVwDragColumnLeft ? kStrGuideTipB : kStrGuideTipA);
        }
        EngCallHook(g_wndUpHooks.pfnGuideFeedbackDraw, ptGuide.x, ptGuide.y);
        EngCallHook(g_wndUpHooks.pfnPreviewRestartTimer);
        return 0;
    }
    // 10. The table tools' feedback follows a drag: the split lines at the pointer, or the start
    // of a rows-and-columns split, taken once.
    if ((m.buttonFlags & kVwBtnLeft) != 0 && EngCallHook(g_wndUpHooks.pfnTblToolFeedbackExists, FALSE)) {
        const WORD wTools = EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)) & kVwToolsAll;
        if ((wTools & (kVwToolSplitRow | kVwToolSplitColumn)) != 0) {
            POINT pt{};
            VwPointToGuidePos(dwPacked, &pt.x, &pt.y);
            EngCallHook(g_wndUpHooks.pfnTblToolFeedbackDraw, pt);
            m.drawnTable = m.hoverTable;
            m.drawnRow = m.hoverRow;
            m.drawnColumn = m.hoverColumn;
        } else if ((wTools & kVwToolSplitBoth) != 0 && !m.toolStartKept) {
            VwPointToGuidePos(VwPackPoint(m.pressX, m.pressY), &m.toolStart.x, &m.toolStart.y);
            m.toolAnchorRow = m.hoverRow;
            m.toolAnchorColumn = m.hoverColumn;
            m.toolStartKept = true;
        }
    }
    // 11. A small move of a right press on the selection becomes a left-button drag of it.
    if ((m.buttonFlags & (kVwBtnRight | kVwBtnLeft)) == kVwBtnRight && (uKeys & (MK_SHIFT | MK_CONTROL)) == 0 &&
        m.rightPressOnSelection) {
        if (VwSelectionKind() != 0 && std::abs(x - m.pressX) <= kDragSlopX && std::abs(y - m.pressY) <= kDragSlopY &&
            !m.ignoreNextRightMove) {
            m.buttonFlags ^= kVwBtnRight | kVwBtnLeft;
            m.selectionDragArmed = true;
        }
        m.ignoreNextRightMove = false;
    }
    // 12. The left button is held. The cells come from the point as pushed past the screen's edge,
    // so that the selection and the auto-scroll go on beyond the window.
    if ((m.buttonFlags & kVwBtnLeft) != 0) {
        // A press held on the selected box: its outline follows the pointer, under the cursor
        // of the handle or the move taken at the press.
        if (LONG cx = 0, cy = 0; VwPointCells(dwPacked, &cx, &cy) &&
                                 EngCallHook(g_wndUpHooks.pfnGfxDragStep, FALSE, cx, cy, (uKeys & MK_SHIFT) != 0 ? TRUE : FALSE)) {
            if (EngCallHook(g_wndUpHooks.pfnGfxBoxDragRuns, FALSE)) {
                m.buttonFlags |= kVwBtnBoxDrag;
                // Past the window's edge the view scrolls toward the pointer, with the outline
                // taken down for the scroll and drawn again in the scrolled window; the move the
                // scroll posts carries it on.
                if (const VIEWSTATE* pView = VwWindowView(m_hWnd); pView != nullptr) {
                    DWORD dwAt = dwPacked;
                    LONG ox = 0, oy = 0;
                    VwPointToViewOffsets(pView, &dwAt, &ox, &oy);
                    if (ox < 0 || oy < 0 || ox > pView->lVisibleWidth || oy > pView->lVisibleHeight) {
                        EngCallHook(g_wndUpHooks.pfnGfxShowBoxDragOutline, FALSE);
                        (void)EngCallHook(g_wndUpHooks.pfnDragAutoScroll, FALSE, m_hWnd, uKeys, dwAt, ox, oy);
                        EngCallHook(g_wndUpHooks.pfnGfxShowBoxDragOutline, TRUE);
                    }
                }
            }
            const WORD wCursor = VwBoxStateCursor(EngCallHook(g_wndUpHooks.pfnGfxBoxDragKind, WORD(0)), 0);
            VwSetMouseCursor(kVwCursorStock, MAKEINTRESOURCEA(wCursor != 0 ? wCursor : 32646));
            return 0;
        }
        VwAltSelection(m_hWnd);
        if (!m.selectionDragArmed)
            (void)EngCallHook(g_wndUpHooks.pfnTblUpdatePropertyBarState, 0, kVwTablePropertyBarDrag);
        // A table-cell selection being dragged: the cell-drag or the cell-selection cursor.
        if ((VwSelectionKind() & kEngSelCellKind) != 0) {
            VwSetMouseCursor(m.cellDragArmed ? 6 : 4);
            if (!m.cellDragArmed)
                VwRefreshWordSet(kVwRefreshTable, true);
        }
        LONG cx = 0;
        LONG cy = 0;
        const bool fCells = VwPointCells(dwPacked, &cx, &cy) != FALSE;
        const bool fMoved = std::abs(x - m.pressX) > kDragSlopX || std::abs(y - m.pressY) > kDragSlopY;
        if (VwSelectionKind() != 0 || !fMoved) {
            if (m.selectionDragArmed) {
                m.buttonFlags |= kVwBtnTextDrag;
                m.selectionDragArmed = false;
                CQMToken tok(kCmdDragAndDrop);
                if (fCells && tok.SetParamCount(2) != 0 && tok.SetParamInteger(0, cx) != 0 &&
                    tok.SetParamInteger(1, cy) != 0)
                    (void)VwSendToHandler(tok);
                VwShowCaret(0);
                (void)VwDragSelectionOut(m_hWnd);
                return 0;
            }
            if (m.outlineDragArmed) {
                if (VwOutlineDragMoved(DWORD(MAKELONG(WORD(x), WORD(y))))) {
                    m.buttonFlags |= kVwBtnOutlineDrag;
                    m.outlineDragArmed = false;
                    VwOutlineDragStart();
                    VwSetMouseCursor(3);
                    Capture(m_hWnd);
                }
                return 0;
            }
            if (m.guideDragArmed) {
                StartGuideDrag(m_hWnd);
                return 0;
            }
            if (m.tableToolArmed) {
                m.tableToolArmed = false;
                if ((EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)) & 0x10) != 0)
                    m.dragKind = kVwDragColumnBorder;
                Capture(m_hWnd);
                return 0;
            }
        } else {
            // The first real drag move: a selection starts at the press point.
            const DWORD dwPress = VwPackPoint(m.pressX, m.pressY);
            if (m.dragKind != kVwDragColumnBorder && (EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)) & kVwToolsSplit) == 0 && !m.cellDragArmed) {
                VwMoveToPoint(dwPress, false);
                (void)EngCallHook(g_wndUpHooks.pfnSelectAt, 0, kFrmSelChar, dwPress, FALSE);
                if (GetKeyState(VK_MENU) < 0 && m.savedSelectionKind == 0) {
                    m.savedSelectionKind = VwSelectionKind();
                    VwSetSelectionKind(1);
                }
            }
            Capture(m_hWnd);
        }
        // The selection follows the pointer.
        const WORD wSelection = VwSelectionKind();
        if (wSelection != 0 && (m.buttonFlags & kVwBtnCaptured) == 0)
            Capture(m_hWnd);
        if (wSelection != 0 && fCells)
            (void)VwSendPositionMove(cx, cy);
        if (const VIEWSTATE* pView = VwWindowView(m_hWnd); pView != nullptr && fCells)
            AutoScrollToward(m_hWnd, pView, uKeys, dwPacked);
        if (FrameReadingMode())
            VwSetMouseCursor(21);
        else if (EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)) == 0 && !(VwQuickFormatMode() == 0 && (wSelection & kEngSelCellKind) != 0))
            VwSetMouseCursor(QuickFormatCursor(VwQuickFormatMode()));
        return 0;
    }
    // 13. No left button. A rectangle selection dragged with the right button and Shift or Ctrl
    // follows the pointer.
    if ((m.buttonFlags & (kVwBtnRight | kVwBtnRightDrag2)) == (kVwBtnRight | kVwBtnRightDrag2) &&
        (uKeys & (MK_SHIFT | MK_CONTROL)) != 0) {
        LONG cx = 0;
        LONG cy = 0;
        if (VwPointCells(dwPacked, &cx, &cy)) {
            (void)VwSendPositionMove(cx, cy);
            if (const VIEWSTATE* pView = VwWindowView(m_hWnd); pView != nullptr)
                AutoScrollToward(m_hWnd, pView, uKeys, dwPacked);
        }
        const BYTE bQf = VwQuickFormatMode();
        VwSetMouseCursor(bQf == 6 ? 0 : QuickFormatCursor(bQf));
        return 0;
    }
    if (HoverOverGraphics(dwPacked))
        return 0;
    // A table tool that Shift or Alt changes wipes the feedback drawn for the tool before.
    const WORD wTool = VwToolUnderKeys(EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)), uKeys);
    if (wTool != m.shownTool) {
        if (m.shownTool != 0 && wTool != 0 && EngCallHook(g_wndUpHooks.pfnTblToolFeedbackExists, FALSE))
            EngCallHook(g_wndUpHooks.pfnTblToolFeedbackErase);
        m.shownTool = wTool;
    }
    // The hover cursor.
    const int nKind = VwHoverCursorKind(hits, uKeys);
    if (nKind != 36)
        VwSetMouseCursor(nKind);
    return 0;
}
