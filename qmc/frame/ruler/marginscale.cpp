// marginscale.cpp: the margin scale: its marker list and its change check, its painting (white
// text bands, markers, ticks and numbers), the marker under the pointer with its tip, and the
// guide lines a drag draws through the document window.
#include "frame/ruler/marginscale.h"

#include "bars/featprev/featprev.h"
#include "core/unitsetting.h"
#include "core/wndhelpers.h"
#include "dialogs/21/dlgseams.h"
#include "display/viewstate.h"
#include "docwnd/cursors.h"
#include "docwnd/seams.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/tblstate.h"
#include "format/breaks/columns.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/tablerows.h"
#include "format/fmtstate.h"
#include "format/fonts/screenfonts.h"
#include "frame/docwndinfo.h"
#include "frame/dragtip.h"
#include "frame/paneseams.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulerframe.h"
#include "frame/ruler/rulermouse.h"
#include "frame/ruler/rulerres.h"
#include "frame/ruler/tabrow.h"
#include "frame/seams.h"
#include "platform/maker/wutl/linkwnd.h"
#include "platform/afx/winapp.h"
#include "platform/win/commctrl.h"
#include "platform/win/cursor.h"
#include "platform/win/heap.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

FRMSCALEMETRICS g_frmScaleMetrics;

namespace {

FRMMARGINSCALE s_scaleEmpty;
RULERMARKER* s_pScaleGuidelines = nullptr;
// The kind whose tip was shown last; -1 none.
int s_nScaleLastTipKind = -1;
// The guide hover mask of the document window: which column guides the ruler's band test takes.
WORD s_wScaleHoverMask = kRulerHoverNone;

// The table column selection bits of the document's table state.
constexpr BYTE kScaleTableColumnSel = 0x18;
// Column marker bits of the hover mask.
constexpr WORD kScaleHoverLeftColumn = 0x20;
constexpr WORD kScaleHoverRightColumn = 0x40;
// The two inches' worth of eighths between numbers.
constexpr LONG kScaleEighth = 150;
constexpr LONG kScaleInch = 1200;

bool ScaleEngineRuns()
{
    return g_eng.pDocCur != nullptr;
}

bool ScaleInTable()
{
    return g_eng.pDocCur != nullptr && (g_eng.pDocCur->bTableState & kEngTableIn) != 0;
}

// The current window's margin scale; null without a ruler.
HWND ScaleCurrent()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->rulerFrame == nullptr)
        return nullptr;
    return FrmRulerFrameInfo(pInfo->rulerFrame)->hScale;
}

// A document window without a ruler keeps the markers its vertical guideline drags move (the
// margins and indents at the insertion point, made for each drag) in a list of its own, and the
// state of those drags' guide lines in a record of its own.
RULERMARKER* s_pNoRulerMarkers = nullptr;
// The engine heap those markers came from. The list outlives the heap when the program ends and
// starts again in one process: markers whose heap was destroyed went with it, and are forgotten,
// never freed into the new heap.
HANDLE s_hNoRulerHeap = nullptr;
FRMRULERFRAME s_noRulerGuides{nullptr, nullptr, nullptr, nullptr, 0, kRulerNoGuide, kRulerNoGuide, 0, 0, 0};

// The marker list of a margin scale; null (no scale) is the list of a window without a ruler.
RULERMARKER** ScaleListHead(HWND hScale)
{
    if (hScale == nullptr)
        return &s_pNoRulerMarkers;
    FRMMARGINSCALE* pRec = FrmRulerScaleInfo(hScale);
    return pRec == &s_scaleEmpty ? nullptr : &pRec->pMarkers;
}

void ScaleFreeList(RULERMARKER*& pHead)
{
    while (pHead != nullptr) {
        RULERMARKER* pNext = pHead->pNext;
        HeapFree(EngHeap(), 0, pHead);
        pHead = pNext;
    }
}

// The page width in document units of the current view; for a box's text typed in place the
// width of the box's text room (the view keeps its page's extent).
LONG ScalePageWidth()
{
    if (EngInPlaceParent() != nullptr && g_engInPlace.lRoomWidth > 0)
        return g_engInPlace.lRoomWidth;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && pInfo->view != nullptr && pInfo->view->lDocWidth > 0)
        return pInfo->view->lDocWidth;
    return LONG(g_fmt.pageBodyRight) + FrmRulerRightMarginWidth();
}

// Text columns are in force at the insertion point: the formatter's column cursor is not 0
// (it is outside columns) and the definition has two columns or more.
bool ScaleColumnsInForce()
{
    return g_fmt.iColumn != 0 && g_fmtPg.colCount >= 2;
}

// The edges of the current table: its left edge, each boundary and its right edge.
int ScaleTableEdges(LONG* pEdges, int cMax)
{
    const int cColumns = std::clamp(g_fmt.cTableColumns, 0, static_cast<int>(kFmtTableMaxColumns));
    LONG x = FmtTableLeftEdge();
    int n = 0;
    pEdges[n++] = x;
    for (int i = 0; i < cColumns && n < cMax; ++i) {
        x += g_fmtTbl.columnDefs[static_cast<size_t>(i)].width;
        pEdges[n++] = x;
    }
    return n;
}

// The indent markers of a paragraph between two edges: the paragraph's limits against them, in
// a table the current cell's gaps (and no first-line indent there).
// Between the page's margins the indents are the paragraph's limits measured from the page body
// the formatter laid them out against (both set together by the line limits): the markers stand
// at the same distance from the insertion point's own margins, also while that state is another
// document's (one made after the one on the screen). The margin settings are not that body: a
// loaded document's lines are laid out between its margins while the running settings may hold
// the defaults again.
template <class F>
bool ScaleForEachIndent(LONG lLeft, LONG lRight, F&& pfn)
{
    const bool bTable = ScaleInTable();
    LONG lLeftIndent = LONG(g_fmt.wParaLeft) - lLeft;
    LONG lRightIndent = lRight - LONG(g_fmt.wParaRight);
    if (lLeft == FrmRulerLeftMargin() && lRight == FrmRulerRightMargin()) {
        lLeftIndent = LONG(g_fmt.wParaLeft) - LONG(g_fmt.pageBodyLeft);
        lRightIndent = LONG(g_fmt.pageBodyRight) - LONG(g_fmt.wParaRight);
    }
    if (bTable) {
        const int i = std::clamp(g_fmt.iCellColumn, 0, static_cast<int>(kFmtTableMaxColumns) - 1);
        lLeftIndent = g_fmtTbl.columnDefs[static_cast<size_t>(i)].gapLeft;
        lRightIndent = g_fmtTbl.columnDefs[static_cast<size_t>(i)].gapRight;
    }
    return pfn(kRulerKindLeftIndent, lLeft + lLeftIndent, WORD(0)) &&
           pfn(kRulerKindRightIndent, lRight - lRightIndent, WORD(0)) &&
           (bTable || pfn(kRulerKindFirstIndent, lLeft + lLeftIndent + g_fmt.settings.sFirstIndent, WORD(0)));
}

// The markers the document state asks for, in the order FrmRedrawRuler inserts them; pfn takes
// each (kind, position, flags) and answers false to stop.
template <class F>
bool ScaleForEachExpected(F&& pfn)
{
    const auto indents = [&](LONG lLeft, LONG lRight) { return ScaleForEachIndent(lLeft, lRight, pfn); };
    const auto table = [&]() {
        LONG alEdges[kFmtTableMaxColumns + 1];
        const int cEdges = ScaleTableEdges(alEdges, static_cast<int>(std::size(alEdges)));
        const int cColumns = cEdges - 1;
        const int iCur = g_fmt.iCellColumn;
        const bool bSel = g_eng.pDocCur != nullptr && (g_eng.pDocCur->bTableState & kScaleTableColumnSel) != 0;
        const int iAnchor = bSel ? g_fmt.iAnchorColumn : -1;
        // The anchor cell's column span; one column until the table engine reports spans here.
        const int nSpan = 1;
        WORD w = kRulerMarkTableEdge | (iCur == 0 ? kRulerMarkCurrentLeft : 0) |
                 (iAnchor == 0 ? kRulerMarkAnchorLeft : 0);
        if (!pfn(kRulerKindLeftEdge, alEdges[0], w))
            return false;
        for (int i = 0; i + 1 < cColumns; ++i) {
            w = 0;
            if (iCur == i)
                w |= kRulerMarkCurrentRight;
            if (iCur == i + 1)
                w |= kRulerMarkCurrentLeft;
            if (iAnchor >= 0 && iAnchor == i + 1)
                w |= kRulerMarkAnchorLeft;
            else if (iAnchor >= 0 && i == iAnchor + nSpan - 1)
                w |= kRulerMarkAnchorRight;
            if ((g_fmtTbl.columnDefs[static_cast<size_t>(i + 1)].attr & 0x0001) != 0)
                w |= kRulerMarkFixedWidth;
            if (!pfn(kRulerKindColumnBoundary, alEdges[i + 1], w))
                return false;
        }
        w = kRulerMarkTableEdge | (iCur == cColumns - 1 ? kRulerMarkCurrentRight : 0) |
            (bSel && iAnchor + nSpan - 1 >= cColumns - 1 ? kRulerMarkAnchorRight : 0);
        if (!pfn(kRulerKindRightEdge, alEdges[cEdges - 1], w))
            return false;
        const int iCell = std::clamp(iCur, 0, std::max(0, cColumns - 1));
        return indents(alEdges[iCell], alEdges[std::min(iCell + 1, cEdges - 1)]);
    };
    LONG alColumns[2 * kRulerMaxColumns];
    const int cColumns = FrmListColumns(alColumns, static_cast<int>(std::size(alColumns) / 2));
    if (cColumns == 0) {
        if (ScaleInTable())
            return table();
        const LONG lLeft = FrmRulerLeftMargin();
        const LONG lRight = FrmRulerRightMargin();
        return pfn(kRulerKindLeftEdge, lLeft, WORD(kRulerMarkCurrentLeft)) &&
               pfn(kRulerKindRightEdge, lRight, WORD(kRulerMarkCurrentRight)) && indents(lLeft, lRight);
    }
    for (int i = 0; i < cColumns; ++i) {
        const bool bCurrent = g_fmt.iColumn == i + 1;
        if (bCurrent && ScaleInTable()) {
            if (!table())
                return false;
            continue;
        }
        const LONG lLeft = alColumns[2 * i];
        const LONG lRight = alColumns[2 * i + 1];
        if (!pfn(kRulerKindLeftEdge, lLeft, WORD(kRulerMarkColumnEdge | (bCurrent ? kRulerMarkCurrentLeft : 0))))
            return false;
        if (!pfn(kRulerKindRightEdge, lRight, WORD(kRulerMarkColumnEdge | (bCurrent ? kRulerMarkCurrentRight : 0))))
            return false;
        if (bCurrent && !indents(lLeft, lRight))
            return false;
    }
    return true;
}

// Inserts a node into the list at ppHead: behind every node at or left of its position, but a
// kind other than the two edges in front of a right edge at its own position.
bool ScaleInsert(RULERMARKER** ppHead, int nKind, LONG lPos, WORD wFlags)
{
    auto* pNode = static_cast<RULERMARKER*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(RULERMARKER)));
    if (pNode == nullptr)
        return false;
    pNode->nKind = nKind;
    pNode->lPos = lPos;
    pNode->hImage = FrmRulerMarkerBitmap(nKind);
    pNode->wFlags = wFlags;
    const bool bEdge = nKind == kRulerKindLeftEdge || nKind == kRulerKindRightEdge;
    RULERMARKER** pp = ppHead;
    while (*pp != nullptr && (*pp)->lPos <= lPos) {
        if (!bEdge && (*pp)->lPos == lPos && (*pp)->nKind == kRulerKindRightEdge)
            break;
        pp = &(*pp)->pNext;
    }
    pNode->pNext = *pp;
    *pp = pNode;
    return true;
}

// The margin scale's client x of a document position.
int ScalePixels(LONG lPos)
{
    return FrmUnitsToPixelsX(lPos);
}

// The hover tip of the margin scale: its text replaced only when the kind changes.
void ScaleHoverTip(HWND hScale, const RULERMARKER* pNode)
{
    char szTip[80] = {};
    FrmRulerMarkerTip(pNode != nullptr ? szTip : nullptr, pNode);
    FrmRulerShowTip(hScale, GetParent(hScale), szTip, pNode != nullptr && pNode->nKind != s_nScaleLastTipKind);
    s_nScaleLastTipKind = pNode != nullptr ? pNode->nKind : -1;
}

// During a drag, a pointer outside the ruler's visible part (or at the scale's right end) scrolls
// the document window a line that way: SB_LINEUP at the left, SB_LINEDOWN at the right. Answers
// whether it scrolled.
bool ScaleDragAutoScroll(HWND hScale, int x)
{
    const HWND hRuler = GetParent(hScale);
    RECT rcRuler{}, rcClient{};
    GetWindowRect(hRuler, &rcRuler);
    GetClientRect(hScale, &rcClient);
    POINT pt{x, 0};
    ClientToScreen(hScale, &pt);
    if (pt.x >= rcRuler.left && pt.x < rcRuler.right && x < rcClient.right - 1)
        return false;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->hBar == nullptr)
        return false;
    SendMessageA(pInfo->hBar, WM_HSCROLL, pt.x < rcRuler.left ? SB_LINEUP : SB_LINEDOWN, 0);
    return true;
}

// A move of a drag under way. The live preview applies the drag once the pointer rests, so each
// move starts its pause again. Above the document window the drag would be cancelled at the
// release: its guide lines come off and the scale shows the markers where they were; back below,
// the feedback is drawn again and the drag follows the pointer, the view scrolled when the pointer
// leaves the ruler sideways.
void ScaleDragMove(HWND hScale, int x, int y)
{
    if (g_pFeaturePreview != nullptr)
        g_pFeaturePreview->RestartTimer();
    FRMSCALEMOUSE& m = g_frmScaleMouse;
    if (FrmPointerAboveWindow(hScale)) {
        if (!m.fPointerAbove) {
            m.fPointerAbove = TRUE;
            FrmEraseGuideLines(hScale, /*fRulerSide=*/TRUE);
            RedrawWindow(hScale, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
        }
        return;
    }
    if (m.fPointerAbove) {
        m.fPointerAbove = FALSE;
        const HDC hdc = GetDC(hScale);
        FrmDrawDragFeedback(hScale, hdc, /*fFirst=*/FALSE, /*fFromDoc=*/FALSE);
        if (hdc != nullptr)
            ReleaseDC(hScale, hdc);
    }
    (void)ScaleDragAutoScroll(hScale, x);
    // A gap drag holds the gap by its right edge, as the press and the release do.
    FrmDragOnMouseMove(hScale, g_frmRulerDrag.fGapDrag ? x - g_frmRulerDrag.xGapOffset : x, y, FALSE);
    if (FrmDragTipHandle() != nullptr)
        (void)FrmPlaceDragTip(TRUE, nullptr);
}

void ScaleOnMouseMove(HWND hScale, int x, int y)
{
    HWND hFrame = GetParent(GetParent(hScale));
    if (!FrmRulerCanDrag(hFrame, kRulerKindLeftEdge)) {
        VwSetMouseCursor(2);
        return;
    }
    // A drag under way takes the move, with the drag tip following the pointer; else a hover.
    if (FrmScaleButtonIsDown() && FrmRulerDragActive()) {
        ScaleDragMove(hScale, x, y);
        return;
    }
    ScaleHoverTip(hScale, FrmRulerHitTest(x, y, FALSE));
}

void ScaleOnSetCursor(HWND hScale)
{
    const DWORD dwPos = GetMessagePos();
    POINT pt{static_cast<SHORT>(LOWORD(dwPos)), static_cast<SHORT>(HIWORD(dwPos))};
    ScreenToClient(hScale, &pt);
    const RULERMARKER* pNode = FrmRulerHitTest(pt.x, pt.y, FALSE);
    if (pNode == nullptr)
        SetCursor(LoadCursorA(nullptr, IDC_ARROW));
    else if (pNode->nKind == kRulerKindLeftEdge || pNode->nKind == kRulerKindRightEdge)
        SetCursor(LoadCursorA(nullptr, IDC_SIZEWE));
    else
        VwSetMouseCursor(6);
}

// Draws one guide line over the target's height from top to bottom in the inverting mode.
void ScaleInvertLine(HWND hTarget, LONG x, LONG yTop, LONG yBottom)
{
    HDC hdc = GetDC(hTarget);
    if (hdc == nullptr)
        return;
    const int nOldRop = SetROP2(hdc, R2_NOTXORPEN);
    const HGDIOBJ hOldPen = SelectObject(hdc, g_frmRulerRes.hpenGuide != nullptr
                                                  ? static_cast<HGDIOBJ>(g_frmRulerRes.hpenGuide)
                                                  : GetStockObject(BLACK_PEN));
    MoveToEx(hdc, x, yTop, nullptr);
    LineTo(hdc, x, yBottom);
    SelectObject(hdc, hOldPen);
    SetROP2(hdc, nOldRop);
    ReleaseDC(hTarget, hdc);
}

// The window a guide line runs in off the ruler side: the floating tab row's parent, else the
// document pane.
HWND ScaleGuideTarget(HWND hFrame)
{
    if (HWND hFloating = FrmFloatingTabRow(); hFloating != nullptr)
        return GetParent(hFloating);
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    return pInfo != nullptr ? pInfo->paneWnd : nullptr;
}

// The rows each of the two guide lines was drawn over (top, bottom), so that its erase inverts
// the same pixels even when the drag's stored extent changed in between.
struct SCALEGUIDESPAN {
    LONG yTop = 0, yBottom = 0;
};
SCALEGUIDESPAN s_guideSpan[2];

// The rows a guide line is drawn over in the target: a drag from the document window that
// measured its paragraph (FrmGuideLineExtent) keeps to it, any other the target's height.
SCALEGUIDESPAN ScaleGuideSpan(const RECT& rcTarget)
{
    const FRMRULERDRAG& d = g_frmRulerDrag;
    if (d.fFromDoc && d.pRecords != nullptr && d.yGuideBottom > d.yGuideTop)
        return {d.yGuideTop, d.yGuideBottom};
    return {rcTarget.top, rcTarget.bottom};
}

// The rows a shown line was drawn over: its own, or for a line shown before any span was kept
// the rows a line drawn now would take.
SCALEGUIDESPAN ScaleShownSpan(const SCALEGUIDESPAN& span, const RECT& rcTarget)
{
    return span.yBottom > span.yTop ? span : ScaleGuideSpan(rcTarget);
}

// Guide lines taken off by FrmRulerFeedbackErase, to be drawn again by FrmRulerFeedbackRedraw.
struct SCALEPENDINGGUIDES {
    const FRMRULERFRAME* pRec = nullptr;   // the guide record the erase was for
    BYTE fMargin = 0, fTab = 0;
};
SCALEPENDINGGUIDES s_scalePending;

// The record that keeps a window's guide lines: its ruler frame's, or without a ruler the one
// of the window without a ruler.
FRMRULERFRAME* ScaleGuideRecord(const DOCWNDINFO* pInfo)
{
    return pInfo->rulerFrame != nullptr ? FrmRulerFrameInfo(pInfo->rulerFrame) : &s_noRulerGuides;
}

}  // namespace

int FrmListColumns(LONG* pEdges, int cMax)
{
    if (!ScaleColumnsInForce())
        return 0;
    const int n = std::min<int>({g_fmtPg.colCount, cMax, kRulerMaxColumns});
    for (int i = 0; i < n; ++i) {
        WORD wLeft = 0, wRight = 0;
        FmtColumnLimits(UINT(i + 1), &wLeft, &wRight);
        pEdges[2 * i] = wLeft;
        pEdges[2 * i + 1] = wRight;
    }
    return n;
}

FRMMARGINSCALE* FrmRulerScaleInfo(HWND hWnd)
{
    if (FrmRulerIsScale(hWnd)) {
        if (auto* p = reinterpret_cast<FRMMARGINSCALE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA)))
            return p;
    }
    s_scaleEmpty = FRMMARGINSCALE{};
    return &s_scaleEmpty;
}

int FrmMarginScaleMetrics(HWND /*hScale*/)
{
    FRMSCALEMETRICS& m = g_frmScaleMetrics;
    if (!m.fStale)
        return m.yMarker;
    const SIZE szMargin = FrmBitmapSize(FrmRulerBitmap(kBmpRightMargin));
    const SIZE szColumn = FrmBitmapSize(FrmRulerBitmap(kBmpColumnEdge));
    const SIZE szIndent = FrmBitmapSize(FrmRulerBitmap(kBmpRightIndent));
    const SIZE szTable = FrmBitmapSize(FrmRulerBitmap(kBmpTableRightIndent));
    m.cxMargin = szMargin.cx;
    m.cyMargin = szMargin.cy;
    m.cxColumn = szColumn.cx;
    m.cxColumnHalf = szColumn.cx / 2;
    m.cxIndent = szIndent.cx;
    m.cyIndent = szIndent.cy;
    m.cxTableIndent = szTable.cx;
    m.cyTableIndent = szTable.cy;
    m.yMarker = 0;
    m.fStale = g_frmRulerRes.fMade ? FALSE : TRUE;
    return m.yMarker;
}

RULERMARKER* FrmGuidelineMarkers()
{
    return s_pScaleGuidelines;
}

void FrmFreeGuidelineMarkers()
{
    ScaleFreeList(s_pScaleGuidelines);
}

RULERMARKER* FrmCurrentRulerMarkers()
{
    RULERMARKER** ppHead = ScaleListHead(ScaleCurrent());
    return ppHead != nullptr ? *ppHead : nullptr;
}

BOOL FrmInsertRulerMarker(int nKind, LONG lPos, WORD wFlags)
{
    RULERMARKER** ppHead = (wFlags & kRulerMarkGuideline) != 0 ? &s_pScaleGuidelines : ScaleListHead(ScaleCurrent());
    if (ppHead == &s_pNoRulerMarkers) {
        if (s_hNoRulerHeap != EngHeap())
            s_pNoRulerMarkers = nullptr;
        s_hNoRulerHeap = EngHeap();
    }
    return ppHead != nullptr && ScaleInsert(ppHead, nKind, lPos, wFlags);
}

void FrmSetMarkerListHead(BOOL fGuidelines, RULERMARKER* pHead)
{
    RULERMARKER** ppHead = fGuidelines ? &s_pScaleGuidelines : ScaleListHead(ScaleCurrent());
    if (ppHead != nullptr)
        *ppHead = pHead;
}

void FrmFreeRulerMarkers(HWND hScale)
{
    RULERMARKER** ppHead = ScaleListHead(hScale != nullptr ? hScale : ScaleCurrent());
    if (ppHead == &s_pNoRulerMarkers && s_hNoRulerHeap != EngHeap())
        s_pNoRulerMarkers = nullptr;
    if (ppHead != nullptr)
        ScaleFreeList(*ppHead);
}

HBITMAP FrmRulerMarkerBitmap(int nKind)
{
    const bool bTable = ScaleInTable();
    switch (nKind) {
    case kRulerKindLeftEdge: return FrmRulerBitmap(kBmpLeftMargin);
    case kRulerKindRightEdge: return FrmRulerBitmap(kBmpRightMargin);
    case kRulerKindFirstIndent: return FrmRulerBitmap(kBmpFirstLine);
    case kRulerKindLeftIndent: return FrmRulerBitmap(bTable ? kBmpTableLeftIndent : kBmpLeftIndent);
    case kRulerKindRightIndent: return FrmRulerBitmap(bTable ? kBmpTableRightIndent : kBmpRightIndent);
    case kRulerKindColumnBoundary: return FrmRulerBitmap(kBmpColumnEdge);
    default: return nullptr;
    }
}

LONG FrmRulerRightMargin()
{
    return ScalePageWidth() - FrmRulerRightMarginWidth();
}

LONG FrmRulerLeftMargin()
{
    WORD wLeft = 0, wRight = 0;
    FmtMarginsAtCursor(&wLeft, &wRight);
    return wLeft;
}

LONG FrmRulerRightMarginWidth()
{
    WORD wLeft = 0, wRight = 0;
    FmtMarginsAtCursor(&wLeft, &wRight);
    return wRight;
}

void FrmInsertIndentMarkers(LONG lLeft, LONG lRight)
{
    ScaleForEachIndent(lLeft, lRight, [](int nKind, LONG lPos, WORD wFlags) {
        (void)FrmInsertRulerMarker(nKind, lPos, wFlags);
        return true;
    });
}

void FrmInsertTableMarkers()
{
    // The whole row is the expected list's table part when the cursor is in a table.
    int nLeft = 0;
    ScaleForEachExpected([&nLeft](int nKind, LONG lPos, WORD wFlags) {
        if (nKind == kRulerKindLeftEdge && (wFlags & kRulerMarkTableEdge) != 0)
            nLeft = 1;
        if (nLeft != 0)
            FrmInsertRulerMarker(nKind, lPos, wFlags);
        return true;
    });
}

int FrmRedrawRuler(HWND hFrame)
{
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr || pInfo->rulerFrame == nullptr)
        return 0;
    HWND hScale = FrmRulerFrameInfo(pInfo->rulerFrame)->hScale;
    FRMMARGINSCALE* pRec = FrmRulerScaleInfo(hScale);
    pRec->nUnit = FrmRulerWindowUnit(hScale);
    pRec->wDivisor = g_eng.wZoomH;
    g_engCursorShown.dwMask &= ~static_cast<DWORD>(kRulerUpdChanges);
    if (!ScaleEngineRuns())
        return 1;
    // No rebuild while a drag holds markers: the document window's guideline drag, or the ruler's
    // own, whose records point into the list (its commit refreshes the ruler before it frees them,
    // and a tentative apply keeps them); the update bits the commit raises rebuild it afterwards.
    if (g_vwGuideDrag.cEntries == 0 && g_frmRulerDrag.pRecords == nullptr) {
        ScaleFreeList(pRec->pMarkers);
        // The markers go into the list of the window being built, which is the current one.
        // A node that cannot be made is left out; the next change check finds it missing.
        ScaleForEachExpected([pRec](int nKind, LONG lPos, WORD wFlags) {
            (void)ScaleInsert(&pRec->pMarkers, nKind, lPos, wFlags);
            return true;
        });
    }
    RedrawWindow(hScale, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_INVALIDATE);
    return 1;
}

BOOL FrmSetMarkersMatched(BOOL fSet)
{
    for (RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        p->wFlags = fSet ? (p->wFlags | kRulerMarkMatched) : (p->wFlags & ~kRulerMarkMatched);
    return TRUE;
}

RULERMARKER* FrmMarkColumnEdge(int nKind, LONG lPos)
{
    for (RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr; p = p->pNext)
        if (p->nKind == nKind && p->lPos == lPos && (p->wFlags & kRulerMarkMatched) == 0) {
            p->wFlags |= kRulerMarkMatched;
            return p;
        }
    return nullptr;
}

int FrmRulerMarkerState(HWND hFrame)
{
    const DWORD dwMask = g_engCursorShown.dwMask;
    if ((dwMask & kRulerUpdDragFinish) != 0 || !ScaleEngineRuns())
        return kRulerStateSame;
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr || pInfo->rulerFrame == nullptr || (dwMask & kRulerUpdAll) != 0)
        return kRulerStateRebuild;
    if ((dwMask & kRulerUpdChanges) == 0)
        return kRulerStateSame;
    if (g_eng.pDocCur->bFmtFlags != 0)
        FmtGotoSavedMark();
    FrmSetMarkersMatched(FALSE);
    bool bChanged = !ScaleForEachExpected(
        [](int nKind, LONG lPos, WORD) { return FrmMarkColumnEdge(nKind, lPos) != nullptr; });
    for (const RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr && !bChanged; p = p->pNext)
        bChanged = (p->wFlags & kRulerMarkMatched) == 0;
    FRMMARGINSCALE* pRec = FrmRulerScaleInfo(FrmRulerFrameInfo(pInfo->rulerFrame)->hScale);
    int nBits = 0;
    if (pRec->wDivisor != g_eng.wZoomH) {
        nBits |= kRulerUpdDivisor;
        pRec->wDivisor = g_eng.wZoomH;
    }
    const int nUnit = FrmRulerWindowUnit(nullptr);
    if (pRec->nUnit != nUnit) {
        nBits |= kRulerUpdUnit;
        pRec->nUnit = nUnit;
    }
    // The snapshot is the last ruler drawn, of whichever document: a ruler laid out while its
    // document was in the background keeps an origin of its own, checked against the view too.
    const LONG lPageLeft = pInfo->view != nullptr ? pInfo->view->draw.pageLeft : 0;
    if (lPageLeft != g_dlgRulerSnapshot.lPageLeft ||
        FrmRulerOrigin(hFrame, -1, FALSE) != FrmRulerFrameInfo(pInfo->rulerFrame)->lOrigin)
        nBits |= kRulerUpdPageLeft;
    return bChanged ? kRulerStateRebuild : nBits;
}

// ---- Painting ----

void FrmPaintMarginScale(HWND hScale, HDC hdcGiven)
{
    FRMRULERBUFFER buf;
    HDC hdc = FrmRulerBeginBuffer(hScale, hdcGiven, buf);
    if (hdc == nullptr)
        return;
    const RECT rc = buf.rc;
    const bool bPreview = g_pFeaturePreview != nullptr &&
                          (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing) != 0;
    const BOOL fDragAware = !FrmPointerAboveWindow(hScale) && !bPreview;
    RULERSPAN aBands[kRulerMaxBands + 1] = {};
    RULERMARKER** ppHead = ScaleListHead(hScale);
    RULERMARKER* pList = ppHead != nullptr ? *ppHead : nullptr;
    if (pList != nullptr) {
        for (RULERMARKER* p = pList; p != nullptr; p = p->pNext)
            p->wFlags &= ~kRulerMarkMatched;
        FrmDrawColumnBands(hdc, rc.bottom, TRUE, aBands);
        // In a table the boundaries first, the rest over them.
        if (ScaleInTable())
            for (RULERMARKER* p = pList; p != nullptr; p = p->pNext)
                if (p->nKind == kRulerKindColumnBoundary && (p->wFlags & kRulerMarkDragged) == 0)
                    FrmDrawRulerMarker(hdc, p, fDragAware);
        for (RULERMARKER* p = pList; p != nullptr; p = p->pNext) {
            if ((p->wFlags & kRulerMarkDragged) != 0)
                continue;
            if (ScaleInTable() && p->nKind == kRulerKindColumnBoundary)
                continue;
            FrmDrawRulerMarker(hdc, p, fDragAware);
        }
    }
    const int nOldBk = SetBkMode(hdc, TRANSPARENT);
    const COLORREF crOld = SetTextColor(hdc, GetSysColor(COLOR_BTNTEXT));
    const HGDIOBJ hOldFont = SelectObject(hdc, g_dspRuler.hFont != nullptr ? static_cast<HGDIOBJ>(g_dspRuler.hFont)
                                                                         : GetStockObject(ANSI_VAR_FONT));
    const HGDIOBJ hOldBrush = SelectObject(hdc, GetSysColorBrush(COLOR_BTNTEXT));
    const int nUnit = FrmRulerScaleInfo(hScale)->nUnit;
    if (FrmRulerUnitIsMetric(nUnit)) {
        // The scale's client x 0 is document position 0.
        const int cyFont = g_dspRuler.nTextHeight != 0 ? g_dspRuler.nTextHeight : g_frmRulerRes.nTextHeight;
        FrmDrawMetricScaleOn(hdc, RULERMETRICSCALE{rc, 0, nUnit, cyFont}, aBands);
    }
    else
        FrmDrawRulerTicks(hScale, hdc, aBands);
    SelectObject(hdc, hOldBrush);
    SelectObject(hdc, hOldFont);
    SetTextColor(hdc, crOld);
    SetBkMode(hdc, nOldBk);
    FrmRulerEndBuffer(buf);
    // The tab row below shows the same bands.
    if (HWND hRow = FrmRulerFrameInfo(GetParent(hScale))->hTabRow; hRow != nullptr)
        InvalidateRect(hRow, nullptr, FALSE);
}

int FrmDrawColumnBands(HDC hdc, int cyHeight, BOOL fGapSign, RULERSPAN* pBands)
{
    const RULERMARKER* pList = FrmCurrentRulerMarkers();
    if (pBands != nullptr)
        pBands[0] = RULERSPAN{0, 0};
    if (pList == nullptr)
        return 0;
    FrmMarginScaleMetrics(nullptr);
    HBRUSH hbrWindow = GetSysColorBrush(COLOR_WINDOW);
    HBRUSH hbrLine = GetSysColorBrush(COLOR_BTNSHADOW);
    const SIZE szGap = FrmBitmapSize(FrmRulerBitmap(kBmpGapSign));
    // The dragged edges come from the document window's drag list.
    LONG lDragLeft = -1, lDragRight = -1;
    for (int i = 0; i < g_vwGuideDrag.cEntries; ++i) {
        if (g_vwGuideDrag.entries[i].nKind == kRulerKindLeftEdge)
            lDragLeft = g_vwGuideDrag.entries[i].lPos;
        else if (g_vwGuideDrag.entries[i].nKind == kRulerKindRightEdge)
            lDragRight = g_vwGuideDrag.entries[i].lPos;
    }
    int cBands = 0;
    int xStart = 0, xPrevEnd = 0;
    bool bOpen = false;
    for (const RULERMARKER* p = pList; p != nullptr; p = p->pNext) {
        const bool bDragged = (p->wFlags & kRulerMarkDragged) != 0;
        if (p->nKind == kRulerKindLeftEdge) {
            xStart = ScalePixels(bDragged && lDragLeft >= 0 ? lDragLeft : p->lPos);
            const int cxGap = xStart - xPrevEnd;
            if (fGapSign && xPrevEnd > 0 && xStart > 0 && cxGap >= szGap.cx + 2 * g_frmScaleMetrics.cxMargin + 20)
                FrmDrawMaskedBitmap(hdc, FrmRulerBitmap(kBmpGapSign), xPrevEnd + (cxGap - szGap.cx) / 2,
                                    (cyHeight - szGap.cy) / 2, COLOR_BTNSHADOW);
            bOpen = true;
        } else if (p->nKind == kRulerKindRightEdge && bOpen) {
            const int xEnd = ScalePixels(bDragged && lDragRight >= 0 ? lDragRight : p->lPos);
            RECT rcBand{xStart, 0, xEnd, cyHeight};
            FillRect(hdc, &rcBand, hbrWindow);
            if (fGapSign) {
                RECT rcBottom{xStart, cyHeight - 1, xEnd, cyHeight};
                FillRect(hdc, &rcBottom, hbrLine);
            }
            RECT rcLeft{xStart, 0, xStart + 1, cyHeight};
            RECT rcRight{xEnd - 1, 0, xEnd, cyHeight};
            FillRect(hdc, &rcLeft, hbrLine);
            FillRect(hdc, &rcRight, hbrLine);
            if (pBands != nullptr && cBands < kRulerMaxBands) {
                pBands[cBands++] = RULERSPAN{xStart, xEnd};
                pBands[cBands] = RULERSPAN{0, 0};
            }
            xPrevEnd = xEnd;
            bOpen = false;
        }
    }
    return cBands;
}

RULERMARKER* FrmDrawRulerMarker(HDC hdc, RULERMARKER* pNode, BOOL fDragAware)
{
    const int x = FrmRulerMarkerOffset(pNode->nKind, pNode->lPos, FALSE);
    // A dragged marker is drawn by the drag's feedback (FrmDrawDragFeedback) at the drag's
    // place; here it is left out.
    if ((pNode->wFlags & kRulerMarkDragged) == 0 || !fDragAware)
        FrmDrawMaskedBitmap(hdc, pNode->hImage, x, g_frmScaleMetrics.yMarker, FrmRulerMarkerColour(pNode->nKind));
    return pNode->pNext;
}

int FrmRulerMarkerColour(int nKind)
{
    switch (nKind) {
    case kRulerKindLeftEdge:
    case kRulerKindRightEdge:
    case kRulerKindLeftIndent:
    case kRulerKindRightIndent:
        return COLOR_BTNSHADOW;
    case kRulerKindFirstIndent:
        return COLOR_3DDKSHADOW;
    case kRulerKindColumnBoundary:
        return COLOR_3DLIGHT;
    default:
        return 0;
    }
}

int FrmRulerMarkerOffset(int nKind, LONG lPos, BOOL fBandTest)
{
    FrmMarginScaleMetrics(nullptr);
    const FRMSCALEMETRICS& m = g_frmScaleMetrics;
    const int x = ScalePixels(lPos);
    switch (nKind) {
    case kRulerKindLeftEdge: return fBandTest ? x : x - m.cxMargin;
    case kRulerKindRightIndent: return x + 1 - (ScaleInTable() ? m.cxTableIndent : m.cxIndent);
    case kRulerKindColumnBoundary: return x - m.cxColumnHalf;
    default: return x;
    }
}

SIZE FrmRulerMarkerMaxSize()
{
    SIZE szMax{0, 0};
    for (const int nKind : {kRulerKindLeftEdge, kRulerKindRightEdge, kRulerKindColumnBoundary, kRulerKindLeftIndent,
                            kRulerKindRightIndent, kRulerKindFirstIndent}) {
        SIZE sz = FrmBitmapSize(FrmRulerMarkerBitmap(nKind));
        // The table indent pictures stand their own height lower.
        if ((nKind == kRulerKindLeftIndent || nKind == kRulerKindRightIndent) && ScaleInTable())
            sz.cy *= 2;
        szMax.cx = std::max(szMax.cx, sz.cx);
        szMax.cy = std::max(szMax.cy, sz.cy);
    }
    return szMax;
}

FRMTICKHEIGHTS FrmRulerTickHeights(HWND hScale)
{
    RECT rc{};
    GetClientRect(hScale, &rc);
    // The numbers' row stands between the markers and the ticks: the base is what is left below.
    const int nRow = std::max(g_frmRulerRes.nRowHeight, g_frmRulerRes.nTextHeight);
    const int b = std::max<int>(0, rc.bottom - FrmRulerMarkerMaxSize().cy - nRow);
    return FRMTICKHEIGHTS{3 * b / 2 + 1, 3 * b * 3 / 4 + 1, 3 * b / 2 + 1, b};
}

void FrmDrawRulerTicks(HWND hScale, HDC hdc, const RULERSPAN* pBands)
{
    RECT rc{};
    GetClientRect(hScale, &rc);
    const FRMTICKHEIGHTS t = FrmRulerTickHeights(hScale);
    const int nUnit = FrmRulerScaleInfo(hScale)->nUnit;
    const int cyFont = g_dspRuler.nTextHeight != 0 ? g_dspRuler.nTextHeight : g_frmRulerRes.nTextHeight;
    HBRUSH hbrTick = static_cast<HBRUSH>(GetCurrentObject(hdc, OBJ_BRUSH));
    const auto inBand = [pBands](int xLeft, int xRight) {
        for (const RULERSPAN* p = pBands; p != nullptr && (p->xStart != 0 || p->xEnd != 0); ++p)
            if (p->xStart <= xRight && p->xEnd >= xLeft)
                return true;
        return false;
    };
    const auto tick = [&](int x, int cy) {
        RECT rcTick{x, rc.bottom - cy, x + 1, rc.bottom};
        FillRect(hdc, &rcTick, hbrTick);
    };
    int nStep = 0;
    if (nUnit == kRulerUnitInchMark || nUnit == kRulerUnitInchLetter)
        nStep = 1;
    else if (nUnit == kRulerUnitPoint)
        nStep = 72;
    else if (nUnit == kRulerUnitDocument)
        nStep = 1200;
    int nNumber = 0;
    for (LONG lPos = 0;; lPos += kScaleEighth) {
        const int x = ScalePixels(lPos);
        if (nNumber != 0) {
            char sz[16];
            const int n = std::snprintf(sz, sizeof sz, "%d", nNumber);
            SIZE szText{};
            GetTextExtentPoint32A(hdc, sz, n, &szText);
            const int xText = x - szText.cx / 2;
            if (inBand(xText, xText + 5)) {
                tick(x, t.cyNumber);
                TextOutA(hdc, xText, rc.bottom - cyFont - t.cyNumber + 2, sz, n);
            }
        }
        for (int i = 1; i <= 7; ++i) {
            lPos += kScaleEighth;
            const int xTick = ScalePixels(lPos);
            if (xTick >= rc.right)
                return;
            const int cy = i == 4 ? t.cyHalf : (i == 2 || i == 6) ? t.cyQuarter : t.cyEighth;
            if (inBand(xTick, xTick))
                tick(xTick, cy);
        }
        nNumber += nStep;
        if (ScalePixels(lPos + kScaleEighth) >= rc.right)
            return;
    }
}

// ---- Hit test and tips ----

RULERMARKER* FmtPrevRulerMarker(RULERMARKER* pNode)
{
    RULERMARKER* pPrev = nullptr;
    for (RULERMARKER* p = FrmCurrentRulerMarkers(); p != nullptr && p != pNode; p = p->pNext)
        pPrev = p;
    return pNode != nullptr && FrmCurrentRulerMarkers() != pNode ? pPrev : nullptr;
}

RULERMARKER* FrmLastRulerMarker(RULERMARKER* pNode)
{
    while (pNode != nullptr && pNode->pNext != nullptr)
        pNode = pNode->pNext;
    return pNode;
}

RULERMARKER* FrmRulerHitTest(int x, int y, BOOL fBandTest)
{
    FrmMarginScaleMetrics(nullptr);
    const FRMSCALEMETRICS& m = g_frmScaleMetrics;
    RULERMARKER* pHeld = nullptr;
    const int w = std::max(3, static_cast<int>(ScalePixels(60)));
    for (RULERMARKER* p = FrmLastRulerMarker(FrmCurrentRulerMarkers()); p != nullptr; p = FmtPrevRulerMarker(p)) {
        const int xm = FrmRulerMarkerOffset(p->nKind, p->lPos, fBandTest);
        RECT rc{xm, 0, xm, m.cyMargin};
        const int cxIndent = ScaleInTable() ? m.cxTableIndent : m.cxIndent;
        const int cyIndent = ScaleInTable() ? 2 * m.cyTableIndent : m.cyIndent;
        if (fBandTest) {
            switch (p->nKind) {
            case kRulerKindLeftEdge: rc.left = xm - w; rc.right = xm + 1; break;
            case kRulerKindRightEdge: rc.left = xm - 2; rc.right = xm + w; break;
            case kRulerKindColumnBoundary: rc.right = xm + 2 * m.cxColumnHalf + 1; break;
            case kRulerKindColumnSplit: rc.right = xm + 2 * m.cxColumnHalf; break;
            default: continue;
            }
            if (x < rc.left || x >= rc.right)
                continue;
            if ((p->wFlags & kRulerMarkColumnEdge) == 0)
                return p;
            if (p->nKind == kRulerKindLeftEdge && (s_wScaleHoverMask & kScaleHoverLeftColumn) != 0)
                return p;
            if (p->nKind == kRulerKindRightEdge && (s_wScaleHoverMask & kScaleHoverRightColumn) != 0)
                return p;
            continue;
        }
        switch (p->nKind) {
        case kRulerKindLeftEdge: rc.left = xm - 10; rc.right = xm + m.cxMargin + 2; break;
        case kRulerKindRightEdge: rc.right = xm + m.cxMargin + 10; break;
        case kRulerKindFirstIndent: rc.right = xm + cxIndent; rc.bottom = cyIndent / 2 + 1; break;
        case kRulerKindLeftIndent:
        case kRulerKindRightIndent: rc.right = xm + cxIndent; rc.bottom = cyIndent; break;
        case kRulerKindColumnBoundary: rc.right = xm + 2 * m.cxColumnHalf + 1; break;
        case kRulerKindColumnSplit: rc.right = xm + 2 * m.cxColumnHalf; break;
        default: continue;
        }
        if (x < rc.left || x >= rc.right || y < rc.top || y >= rc.bottom)
            continue;
        if (p->nKind != kRulerKindLeftEdge)
            return p;
        pHeld = p;
    }
    return pHeld;
}

BOOL FrmRulerCanDrag(HWND /*hWnd*/, int nKind)
{
    if (!ScaleEngineRuns())
        return FALSE;
    const WORD wState = static_cast<WORD>(g_eng.pDocCur->wSelection);
    if (nKind == kRulerKindLeftEdge)
        return !ScaleColumnsInForce() || wState == 0;
    if (nKind == kRulerKindRightEdge)
        return wState == 0;
    return TRUE;
}

LPSTR FrmRulerMarkerTip(LPSTR pszOut, const RULERMARKER* pNode)
{
    s_wScaleHoverMask = pNode != nullptr ? kRulerHoverMarker : kRulerHoverNone;
    if (pszOut == nullptr)
        return nullptr;
    UINT uId = kRulerTipNone;
    if (pNode != nullptr) {
        const bool bEdge = (pNode->wFlags & kRulerMarkColumnEdge) != 0 || ScaleInTable();
        switch (pNode->nKind) {
        case kRulerKindLeftEdge: uId = bEdge ? kRulerTipNone : kRulerTipLeftMargin; break;
        case kRulerKindRightEdge: uId = bEdge ? kRulerTipNone : kRulerTipLeftMargin + 1; break;
        case kRulerKindFirstIndent: uId = kRulerTipLeftMargin + 2; break;
        case kRulerKindLeftIndent: uId = kRulerTipLeftMargin + 3; break;
        case kRulerKindRightIndent: uId = kRulerTipLeftMargin + 4; break;
        default: break;
        }
    }
    pszOut[0] = '\0';
    FrmRulerLoadText(uId, pszOut, 80);
    return pszOut;
}

WORD FrmRulerHoverMask()
{
    return s_wScaleHoverMask;
}

void FrmSetRulerHoverMask(WORD wMask)
{
    s_wScaleHoverMask = wMask;
}

BOOL FrmPointerAboveWindow(HWND hWnd)
{
    HWND hParent = hWnd != nullptr ? GetParent(hWnd) : nullptr;
    if (hParent == nullptr)
        return FALSE;
    RECT rc{};
    GetWindowRect(hParent, &rc);
    POINT pt{};
    GetCursorPos(&pt);
    return pt.y < rc.top;
}

// ---- Guide lines ----

BOOL FrmDrawGuideLine(HWND hWnd, int nKind, LONG x, BOOL fShow, BOOL fRulerSide)
{
    if (hWnd == nullptr)
        return FALSE;
    HWND hFrame = FrmCurDocWnd();
    const DOCWNDINFO* pInfo = hFrame != nullptr ? FrmGetDocWndInfo(hFrame) : nullptr;
    if (pInfo == nullptr)
        return FALSE;
    FRMRULERFRAME* pRec = ScaleGuideRecord(pInfo);
    BYTE& fShown = nKind == kRulerGuideMargin ? pRec->fMarginGuide : pRec->fTabGuide;
    LONG& xShown = nKind == kRulerGuideMargin ? pRec->xMarginGuide : pRec->xTabGuide;
    HWND hTarget = ScaleGuideTarget(hFrame);
    if (hTarget == nullptr)
        return FALSE;
    RECT rcTarget{};
    GetClientRect(hTarget, &rcTarget);
    SCALEGUIDESPAN& span = s_guideSpan[nKind == kRulerGuideMargin ? 0 : 1];
    span = ScaleShownSpan(span, rcTarget);
    const auto draw = [&](LONG xTarget) { ScaleInvertLine(hTarget, xTarget, span.yTop, span.yBottom); };
    if (!fRulerSide || !fShow) {
        // Only erasing: the line drawn once more at its place goes away.
        if (fShown != 0)
            draw(xShown);
        fShown = 0;
        return TRUE;
    }
    if (fShown != 0)
        draw(xShown);
    span = ScaleGuideSpan(rcTarget);
    // x is in hWnd: the same screen column in the target.
    POINT pt{x, 0};
    MapWindowPoints(hWnd, hTarget, &pt, 1);
    draw(pt.x);
    fShown = 1;
    xShown = pt.x;
    return TRUE;
}

void FrmDrawMarginGuide(HWND hWnd, LONG x, BOOL fShow, BOOL fRulerSide)
{
    FrmDrawGuideLine(hWnd, kRulerGuideMargin, x, fShow, fRulerSide);
}

BOOL FrmEraseGuideLines(HWND hWnd, BOOL fRulerSide)
{
    (void)FrmHideDragTipOverGuide(FALSE, 0);
    FrmDrawGuideLine(hWnd, kRulerGuideMargin, 0, FALSE, fRulerSide);
    FrmDrawGuideLine(hWnd, kRulerGuideTab, 0, FALSE, fRulerSide);
    for (int i = 0; i < g_vwGuideDrag.cEntries; ++i) {
        g_vwGuideDrag.entries[i].fMarginShown = 0;
        g_vwGuideDrag.entries[i].fTabShown = 0;
    }
    return TRUE;
}

BOOL FrmHideDragTipOverGuide(BOOL fForce, LONG x)
{
    const HWND hTip = FrmDragTipHandle();
    if (hTip == nullptr || !IsWindowVisible(hTip))
        return FALSE;
    // The guide's screen column: x of the current ruler's frame, else its margin guide's place.
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    const HWND hRuler = pInfo != nullptr ? pInfo->rulerFrame : nullptr;
    const FRMRULERFRAME* pRec = FrmRulerFrameInfo(hRuler);
    bool fHide = fForce != FALSE;
    if (!fHide && hRuler != nullptr && (x != 0 || pRec->fMarginGuide != 0)) {
        POINT pt{x != 0 ? x : pRec->xMarginGuide, 0};
        MapWindowPoints(hRuler, nullptr, &pt, 1);
        RECT rcTip{};
        GetWindowRect(hTip, &rcTip);
        // A tip drawn over the guide would spoil the inverted line it covers.
        fHide = pt.x >= rcTip.left && pt.x < rcTip.right;
    }
    if (!fHide)
        return FALSE;
    EnableWindow(hTip, FALSE);
    ShowWindow(hTip, SW_HIDE);
    if (pRec->hScale != nullptr)
        UpdateWindow(pRec->hScale);
    return TRUE;
}

BOOL FrmRulerFeedbackActive()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return FALSE;
    const FRMRULERFRAME* pRec = ScaleGuideRecord(pInfo);
    return pRec->fMarginGuide != 0 || pRec->fTabGuide != 0 || s_scalePending.pRec == pRec;
}

void FrmRulerFeedbackErase()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return;
    FRMRULERFRAME* pRec = ScaleGuideRecord(pInfo);
    s_scalePending = SCALEPENDINGGUIDES{pRec, pRec->fMarginGuide, pRec->fTabGuide};
    // The stored positions are in the target: each shown line drawn once more goes away.
    HWND hTarget = ScaleGuideTarget(pInfo->frameWnd);
    if (hTarget == nullptr)
        return;
    RECT rc{};
    GetClientRect(hTarget, &rc);
    for (int i = 0; i < 2; ++i)
        s_guideSpan[i] = ScaleShownSpan(s_guideSpan[i], rc);
    if (pRec->fMarginGuide != 0)
        ScaleInvertLine(hTarget, pRec->xMarginGuide, s_guideSpan[0].yTop, s_guideSpan[0].yBottom);
    if (pRec->fTabGuide != 0)
        ScaleInvertLine(hTarget, pRec->xTabGuide, s_guideSpan[1].yTop, s_guideSpan[1].yBottom);
    pRec->fMarginGuide = 0;
    pRec->fTabGuide = 0;
}

void FrmRulerFeedbackRedraw()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr)
        return;
    FRMRULERFRAME* pRec = ScaleGuideRecord(pInfo);
    BYTE fMargin = pRec->fMarginGuide;
    BYTE fTab = pRec->fTabGuide;
    if (s_scalePending.pRec == pRec) {
        fMargin |= s_scalePending.fMargin;
        fTab |= s_scalePending.fTab;
    }
    s_scalePending = SCALEPENDINGGUIDES{};
    // The stored positions are in the target already: draw them straight, without mapping.
    HWND hTarget = ScaleGuideTarget(pInfo->frameWnd);
    if (hTarget == nullptr)
        return;
    RECT rc{};
    GetClientRect(hTarget, &rc);
    // A line shown again takes the drag's rows as they are now; one still shown keeps its own.
    const auto redraw = [&](BYTE fWanted, BYTE& fShown, LONG x, SCALEGUIDESPAN& span) {
        if (fWanted != 0 && fShown == 0 && x != kRulerNoGuide) {
            span = ScaleGuideSpan(rc);
            ScaleInvertLine(hTarget, x, span.yTop, span.yBottom);
            fShown = 1;
        } else if (fShown != 0) {
            span = ScaleShownSpan(span, rc);
            ScaleInvertLine(hTarget, x, span.yTop, span.yBottom);
        }
    };
    redraw(fMargin, pRec->fMarginGuide, pRec->xMarginGuide, s_guideSpan[0]);
    redraw(fTab, pRec->fTabGuide, pRec->xTabGuide, s_guideSpan[1]);
}

LRESULT CALLBACK FrmMarginScaleProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    // The help assistant's context request: the margin scale's own topic.
    if (const UINT uHelp = WutlLinkHelpMessage(); uHelp != 0 && uMsg == uHelp) {
        const LRESULT lr = PaneHelpContext(wParam, lParam, kFrmMarginScaleHelpContext);
        return lr != 0 ? lr : FrmRulerChildProc(hWnd, uMsg, wParam, lParam);
    }
    switch (uMsg) {
    case WM_CREATE: {
        auto* pRec = new (std::nothrow) FRMMARGINSCALE{};
        if (pRec == nullptr)
            return -1;
        pRec->nUnit = FrmRulerWindowUnit(hWnd);
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(pRec));
        FrmMarginScaleMetrics(hWnd);
        return 0;
    }
    case WM_DESTROY: {
        auto* pRec = reinterpret_cast<FRMMARGINSCALE*>(GetWindowLongPtrA(hWnd, GWLP_USERDATA));
        if (pRec != nullptr) {
            ScaleFreeList(pRec->pMarkers);
            delete pRec;
        }
        SetWindowLongPtrA(hWnd, GWLP_USERDATA, 0);
        return 0;
    }
    case WM_PAINT:
        FrmPaintMarginScale(hWnd, nullptr);
        return 0;
    case WM_ERASEBKGND:
        return 1;
    case WM_SETCURSOR:
        ScaleOnSetCursor(hWnd);
        return 1;
    case WM_MOUSEMOVE:
        ScaleOnMouseMove(hWnd, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)));
        return DefWindowProcA(hWnd, uMsg, wParam, lParam);
    // The buttons, keys and timers of the scale's mouse protocol (rulermouse.cpp).
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
        FrmScaleOnLButtonDown(hWnd, uMsg == WM_LBUTTONDBLCLK ? TRUE : FALSE, static_cast<SHORT>(LOWORD(lParam)),
                              static_cast<SHORT>(HIWORD(lParam)), static_cast<UINT>(wParam));
        return 0;
    case WM_LBUTTONUP:
        FrmScaleOnLButtonUp(hWnd, static_cast<SHORT>(LOWORD(lParam)), static_cast<SHORT>(HIWORD(lParam)),
                            static_cast<UINT>(wParam));
        return 0;
    case WM_CHAR:
        FrmScaleOnChar(hWnd, static_cast<UINT>(wParam), lParam);
        return 0;
    case WM_TIMER:
        FrmScaleOnTimer(hWnd, static_cast<UINT_PTR>(wParam));
        return 0;
    default:
        return FrmRulerChildProc(hWnd, uMsg, wParam, lParam);
    }
}
