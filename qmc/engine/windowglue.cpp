// windowglue.cpp: the zoom factors, view-update requests and the table-guides command.
#include "engine/windowglue.h"

#include "core/mainwnd.h"
#include "core/tokdispatchstate.h"
#include "display/viewstate.h"
#include "core/tokdispatch.h"
#include "core/token.h"
#include "engine/redrawflags.h"
#include "engine/changenotice.h"
#include "engine/docselect.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "engine/reformat.h"
#include "engine/statetest.h"
#include "engine/textstore.h"
#include "engine/fmtstaterec.h"
#include "platform/afx/winapp.h"
#include "platform/win/cursor.h"
#include "platform/win/rect.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <new>

HWND EngGetMainWnd()
{
    return g_hWndMain;
}

namespace {

// The first entry of the context stack whose document is hDoc; -1 when none.
int ContextEntryOfDocument(const DOCSTATE* hDoc)
{
    const PFXCONTEXTSTACK& st = g_eng.pfxStack;
    for (int i = 0; i < st.cEntries; ++i) {
        if (st.aEntries[i].hDoc == hDoc)
            return i;
    }
    return -1;
}

// The first entry of the context stack whose area is the current prefix area; -1 when none.
int ContextEntryOfCurrentArea()
{
    const PFXAREA* pArea = PfxBoundArea();
    const PFXCONTEXTSTACK& st = g_eng.pfxStack;
    for (int i = 0; i < st.cEntries; ++i) {
        if (st.aEntries[i].pArea == pArea)
            return i;
    }
    return -1;
}

}  // namespace

HWND EngActivateDocWindow(HWND hWnd, BOOL fFocus)
{
    WORD wZoom = 0;
    DOCSTATE* hDoc = nullptr;
    if (EngCallHook(g_engHooks.pfnWindowDocument, FALSE, hWnd, &wZoom, &hDoc) == FALSE)
        return hWnd;
    if (g_engHooks.pfnWindowActivating != nullptr)
        g_engHooks.pfnWindowActivating(hWnd);
    EngSetZoomScale(wZoom != 0 ? wZoom : kEngZoomDefault);
    if (hDoc == nullptr)
        return hWnd;   // a window without a document has nothing to make current
    const bool bCurrentDoc = hDoc != nullptr && hDoc == g_eng.hDocCurrent;
    const bool bCurrentWnd = EngCallHook(g_engHooks.pfnIsCurrentWindow, FALSE, hWnd) != FALSE;
    if (bCurrentDoc || bCurrentWnd) {
        // The entry that the document pushed opens a pair; while it is the top pair, commands
        // run in its second entry, the top context.
        const int i = ContextEntryOfDocument(hDoc);
        const int cEntries = g_eng.pfxStack.cEntries;
        if (i >= 0)
            EngSwitchDocSlot(i + 2 >= cEntries ? cEntries - 1 : i);
        if (bCurrentWnd)
            return hWnd;
    }
    if (bCurrentDoc) {
        EngCallHook(g_engHooks.pfnSetCurrentWindow, hWnd);
        return hWnd;
    }
    EngCallHook(g_engHooks.pfnSetCurrentWindow, hWnd);
    if (g_engHooks.pfnSelectWindowDocument != nullptr)
        g_engHooks.pfnSelectWindowDocument(hWnd, hDoc);
    if (EngCallHook(g_engHooks.pfnWindowHasPanes, FALSE) != FALSE && fFocus &&
        g_engHooks.pfnPostRefreshMessage != nullptr)
        g_engHooks.pfnPostRefreshMessage();
    const int i = ContextEntryOfCurrentArea();
    if (i >= 0)
        EngSwitchDocSlot(i);
    return hWnd;
}

namespace {

// Document units (1/1200 inch) per pixel at dpi, rounded, scaled by 100 / percent.
WORD ZoomFactor(int nDpi, int nPercent)
{
    if (nDpi <= 0)
        nDpi = 96;
    return WORD(((nDpi / 2 + 1200) / nDpi) * 100 / nPercent);
}

}  // namespace

void EngSetZoomScale(int nPercent)
{
    const int nClamped = std::clamp(nPercent, kEngZoomMin, kEngZoomMax);
    HDC hdc = GetDC(nullptr);
    const int nDpiX = GetDeviceCaps(hdc, LOGPIXELSX);
    const int nDpiY = GetDeviceCaps(hdc, LOGPIXELSY);
    ReleaseDC(nullptr, hdc);
    const WORD wZoomH = ZoomFactor(nDpiX, nClamped);
    const WORD wZoomV = ZoomFactor(nDpiY, nClamped);
    // The scroll range is in pixels: a new scale needs a new range though the text's depth and
    // page count stay. The first scale (none was in force) finds no range to change.
    const bool bScaled = g_eng.wZoomH != 0 || g_eng.wZoomV != 0;
    if (bScaled && (wZoomH != g_eng.wZoomH || wZoomV != g_eng.wZoomV))
        g_eng.fScrollRangeForce = 1;
    g_eng.wZoomH = wZoomH;
    g_eng.wZoomV = wZoomV;
}

void EngRequestViewUpdate(UINT uKind)
{
    if (g_eng.pDocCur == nullptr)
        return;
    const WORD wKind = WORD(uKind);
    if ((g_eng.wViewUpdateKind & wKind) == wKind && (g_eng.bUpdateRequest & kEngUpdatePending) != 0)
        return;
    g_eng.wViewUpdateKind |= wKind;
    g_eng.bUpdateRequest |= kEngUpdatePending;
}

int EngSetTableGuides(CQMToken* pToken)
{
    if (pToken == nullptr || !pToken->HasParam(0) || !pToken->IsParamIntType(0))
        return kTokBadParam;
    const LONG lValue = pToken->ParamValue(0);
    if (lValue != 0 && lValue != 1)
        return kTokBadParam;
    if (lValue == 1)
        g_eng.bTableGuides |= kEngTableGuidesOn;
    else
        g_eng.bTableGuides &= BYTE(~kEngTableGuidesOn);
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}

namespace {

constexpr UINT kTypeRedrawKind = 4;

// 1 when every parameter of the token holds a text.
bool EveryParamIsText(CQMToken* pToken)
{
    if (pToken->m_cParams == 0)
        return false;
    for (UINT i = 0; i < pToken->m_cParams; ++i) {
        if (!pToken->ParamIsString(i) || pToken->ParamPointer(i) == nullptr)
            return false;
    }
    return true;
}

}  // namespace

int EngTypeText(CQMToken* pToken, WORD cRepeat)
{
    if (g_eng.hDocActive != nullptr && g_eng.hDocCurrent != g_eng.hDocActive)
        (void)EngSelectDocument(g_eng.hDocActive);
    // A page break may be pending in a text the formatter has not seen typed into yet.
    if (g_eng.pText != g_eng.pTypedText) {
        g_eng.pTypedText = g_eng.pText;
        if (g_engHooks.pfnPageBreakCheck != nullptr)
            g_engHooks.pfnPageBreakCheck();
    }
    if ((g_eng.redraw.flags & kRedrawOneLine) == 0 && g_engHooks.pfnRemeasureLine != nullptr)
        g_engHooks.pfnRemeasureLine();
    if ((g_eng.bTypeBatch & kEngTypeBatchHold) != 0)
        return kEngTypeDone;
    if (EngCallHook(g_engHooks.pfnReadingMode, FALSE) != FALSE)
        return kEngTypeUnavailable;
    EngRequestViewUpdate(kTypeRedrawKind);
    if (pToken == nullptr || !EveryParamIsText(pToken))
        return kEngTypeBadParams;
    const int cContexts = g_eng.pfxStack.cEntries;
    if (cContexts > 0)
        EngSwitchDocSlot(cContexts - 1);
    // The typing step is the editing layer's, connected at start-up.
    assert(g_engHooks.pfnTypeTexts != nullptr && "the editing commands are not connected to the engine");
    const DWORD dwBefore = g_eng.pText != nullptr ? EngTextCursorOffset() : 0;
    ++g_tokDispatch.wCommandDepth;
    if (g_engHooks.pfnTypeTexts != nullptr)
        g_engHooks.pfnTypeTexts(*pToken, cRepeat);
    --g_tokDispatch.wCommandDepth;
    if (g_eng.pfxStack.cEntries != cContexts) {
        EngSwitchDocSlot(0);
        return kEngTypeContextsChanged;
    }
    // The formatter and the display hear what was typed, still in the context typed into.
    EngNoteChange(kEngChangeText, dwBefore, g_eng.pText != nullptr ? EngTextCursorOffset() : 0);
    EngRunChangeNotice();
    if (g_eng.pfxStack.cEntries > 0)
        EngSwitchDocSlot(0);
    return kEngTypeDone;
}

namespace {

// The idle steps the hover runs, in this order.
constexpr int kHoverIdleSteps[] = {11, 16, 3};
constexpr BYTE kTrackingOn = 3;
constexpr BYTE kTrackingOff = 4;

bool KeyDown(int nKey)
{
    return GetKeyState(nKey) < 0;
}

bool MessageWaits(HWND hWnd, UINT uFirst, UINT uLast)
{
    MSG msg{};
    return PeekMessageA(&msg, hWnd, uFirst, uLast, PM_NOREMOVE) != FALSE;
}

// The first sign of work that the hover must not delay.
bool WorkPending(HWND hWnd)
{
    if (EngCallHook(g_engHooks.pfnBarPopupOpen, FALSE) != FALSE)
        return true;
    if (MessageWaits(nullptr, WM_KEYFIRST, WM_KEYLAST))
        return true;
    if (KeyDown(VK_CONTROL) || KeyDown(VK_SHIFT) || KeyDown(VK_MENU))
        return true;
    if (g_eng.redraw.flags != 0)
        return true;
    if (g_eng.pText == nullptr || g_eng.hDocActive == nullptr)
        return true;
    if (g_eng.bFmtPassRunning != 0)
        return true;
    return MessageWaits(hWnd, WM_PAINT, WM_PAINT) || MessageWaits(hWnd, WM_COMMAND, WM_COMMAND);
}

// Notes (kinds 1, 2 and 14) and comments (13) are edited without hover.
bool EditingNoteOrComment()
{
    const WORD w = g_eng.doc.wContextKind;
    return w == 1 || w == 2 || w == 14 || w == 13;
}

bool CursorOver(HWND hWnd)
{
    POINT pt{};
    RECT rc{};
    if (!GetCursorPos(&pt) || !GetWindowRect(hWnd, &rc))
        return false;
    return PtInRect(&rc, pt) != FALSE;
}

// The view's hover state, through the document window's slot; 0 while it is empty.
BYTE HoverState()
{
    return g_engHooks.pfnHoverState != nullptr ? g_engHooks.pfnHoverState() : 0;
}

}  // namespace

int EngIdleCursorGate(UINT uFlags, HWND hWnd)
{
    if ((uFlags & kEngGateHover) == 0) {
        if (HoverState() != 0 && g_engHooks.pfnFlushPendingRedraw != nullptr)
            (void)g_engHooks.pfnFlushPendingRedraw();
        return 0;
    }
    if ((g_eng.wHover & kEngHoverOn) != kEngHoverOn || g_eng.fHoverHold != 0 || g_eng.fIdleHover == 0)
        return 0;
    const bool bForced = (uFlags & kEngGateForce) != 0;
    if (!bForced && WorkPending(hWnd))
        return 0;
    // A merge in progress or a selection drag keeps the hover display off.
    if (bForced || EngCallHook(g_engHooks.pfnMergeState, WORD(0)) != 0 || (g_eng.bDragSelect & 0x01) != 0 || EditingNoteOrComment())
        g_eng.wHover |= kEngHoverSuppress;
    else
        g_eng.wHover &= WORD(~kEngHoverSuppress);
    const bool bOver = CursorOver(hWnd);
    int nRan = 0;
    if (bOver && HoverState() == 0) {
        for (int nStep : kHoverIdleSteps)
            (void)EngCallHook(g_engHooks.pfnIdleStep, 0, nStep);
        if (g_engHooks.pfnTakeHoverState != nullptr)
            g_engHooks.pfnTakeHoverState();
        ++g_eng.cHovers;
        g_eng.bHoverDoc = g_eng.doc.bDocNumber;
        nRan = 1;
    }
    if ((uFlags & kEngGateTrack) != 0) {
        const BYTE bMode = bOver ? kTrackingOn : kTrackingOff;
        const BYTE bNow = g_engHooks.pfnTracking != nullptr ? g_engHooks.pfnTracking() : 0;
        if (bNow != bMode && g_engHooks.pfnSetTracking != nullptr)
            g_engHooks.pfnSetTracking(bMode);
    }
    return nRan;
}

void EngPlaceScrollBar(HWND hBar)
{
    HWND hMain = EngGetMainWnd();
    RECT rc{};
    if (hMain == nullptr || hBar == nullptr || !GetClientRect(hMain, &rc))
        return;
    const int cx = rc.right - rc.left;
    const int cy = rc.bottom - rc.top;
    g_eng.cxMainClient = cx;
    g_eng.cyMainClient = cy;
    g_eng.cMainClientMin = std::min(cx, cy);
    const int cxBar = GetSystemMetrics(SM_CXVSCROLL);
    MoveWindow(hBar, rc.right - cxBar, rc.top, cxBar, cy, /*bRepaint=*/FALSE);
    RedrawWindow(hBar, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
}

void EngRotatedMoveTo(int x, int y)
{
    const VIEWSTATE* pView = EngCurrentView();
    if (pView == nullptr || pView->hdc == nullptr)
        return;
    int dx = x;
    int dy = y;
    switch (pView->lRotation) {
    case kEngRotate90:
        dx = y;
        dy = -x;
        break;
    case kEngRotate180:
        dx = -x;
        dy = -y;
        break;
    case kEngRotate270:
        dx = -y;
        dy = x;
        break;
    default:
        break;
    }
    MoveToEx(pView->hdc, pView->ptTextOrigin.x + dx, pView->ptTextOrigin.y + dy, nullptr);
}

int EngSelectStart(UINT /*uFlags*/, int nDirection)
{
    if (g_eng.bSelHold != 0)
        return 0;
    if (g_engHooks.pfnSelectionAnchor == nullptr || g_engHooks.pfnSelectionAnchor() == 0)
        return 0;
    // The bracket AppEndModalState closes: it lets the refresh go again when this opened it.
    ENGSTATE::ENGSELBRACKET& br = g_eng.selBracket;
    ++br.cDepth;
    if (g_eng.cRefreshHold == 0) {
        g_eng.cRefreshHold = 1;
        br.fOpenedRefresh = 1;
    }
    // A forward anchor lies after the current column (+2 - 1), a backward one before it (-1).
    if (nDirection != 0)
        g_eng.nAnchorColumn = SHORT(int(g_fmt.iColumn) + (nDirection > 0 ? 2 : 0) - 1);
    if (g_engHooks.pfnSelectForMove != nullptr)
        g_engHooks.pfnSelectForMove();
    // The selection is a temporary one: AppEndModalState ends it when the command is done.
    br.fEndPending = 1;
    g_eng.bSelHold = 1;
    g_eng.bSelHold2 = 1;
    return 1;
}

DftList* EngGetDftList(HWND hWnd, BOOL fCreate)
{
    return EngCallHook(g_engHooks.pfnGetDftList, nullptr, hWnd, fCreate);
}

BOOL EngDftPreTranslate(HWND hWndDoc, MSG* pMsg)
{
    return EngCallHook(g_engHooks.pfnDftPreTranslate, FALSE, hWndDoc, pMsg);
}

int EngDrawDocumentRange(DOCSTATE* hDoc, DWORD dwStart, DWORD cb, LONG lWidth)
{
    const VIEWSTATE* pView = EngCurrentView();
    const bool bPrinterView = pView != nullptr && pView->wKind == kVwKindPrinter;
    if ((g_eng.cUpdateBatch != 0 || g_eng.cRefreshHold != 0) && !bPrinterView) {
        ++g_eng.cDrawWaiting;
        DspRequestWholeRedraw(&g_eng.redraw.flags);
        return 0;
    }
    DOCSTATE* hPrevious = g_eng.hDocCurrent;
    if (EngSelectDocument(hDoc) == nullptr) {
        EngReselectAfterFailure(hPrevious);
        return 1;
    }
    int nAnswer = 0;
    const ENGHOOKS& h = g_engHooks;
    if (h.pfnPrepareDrawRange != nullptr && h.pfnPrepareDrawRange(dwStart + DWORD(lWidth), dwStart) != 0) {
        if (h.pfnScrollAndRepaint != nullptr)
            h.pfnScrollAndRepaint(dwStart, cb, kEngRepaintRangeMode);
        nAnswer = 1;
    } else if (h.pfnDrawLines != nullptr) {
        h.pfnDrawLines(dwStart, dwStart + cb, kEngDrawRangeMode);
    }
    (void)EngSelectDocument(hPrevious);
    return nAnswer;
}

WORD EngScrollRange()
{
    const VIEWSTATE* pView = EngCurrentView();
    if (pView == nullptr)
        return 0;
    if (g_eng.fScrollPending == 0)
        return pView->wKind < std::size(g_eng.awScrollLength) ? g_eng.awScrollLength[pView->wKind] : 0;
    DWORD dwLength = g_eng.pText != nullptr ? EngTextLength() : 0;
    while (dwLength > 0xFFFF)
        dwLength >>= 1;
    return std::max(WORD(dwLength), pView->wScrollMin);
}
