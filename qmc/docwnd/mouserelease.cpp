// mouserelease.cpp: the left-button release of the document window: it ends what the press and
// the moves started (a formula copy over table cells, a text or outline drag, a guideline drag,
// a table tool, QuickFormat, the plain end of a selection), then releases the capture, clears
// the armed drags and refreshes the cursor.
#include "cmdnumbers.h"
#include "docwnd/docchange.h"
#include "docwnd/mouse.h"
#include "docwnd/quickformat.h"

#include "core/token.h"
#include "docwnd/clickandtype.h"
#include "docwnd/cursors.h"
#include "docwnd/docclientwnd.h"
#include "docwnd/dragdrop.h"
#include "docwnd/hittest.h"
#include "docwnd/lineseams.h"
#include "docwnd/mouseseams.h"
#include "docwnd/outlinedrag.h"
#include "docwnd/screen.h"
#include "docwnd/selection.h"
#include "docwnd/uphooks.h"
#include "display/dspstate.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "docwnd/wndstate.h"
#include "engine/docroutines.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "frame/selmodes.h"
#include "graphics/selrec.h"
#include "platform/win/winuser.h"
#include "tables/cellrange.h"

#include <algorithm>

namespace {

constexpr WORD kSelectionReset = 0x8000;
// Drag text actions.
constexpr LONG kDropCopy = 0;
constexpr LONG kDropMove = 1;
constexpr LONG kDropCancel = 2;
constexpr LONG kDropPasteClip = 6;
constexpr LONG kDropMenuPlain = 0x80;
// Formula copy directions.
constexpr LONG kCopyDown = 0;
constexpr LONG kCopyUp = 1;
constexpr LONG kCopyLeft = 2;
constexpr LONG kCopyRight = 3;
// The refresh bits of a table cell drag.
constexpr WORD kRefreshCellDrag = 0x41;
constexpr WORD kSelectionKindBits = 0x0700;

HWND ReleaseActiveWindow()
{
    return g_vwWnd.hCurWnd;
}

int SendFormulaCopy(LONG lDirection, LONG lCount, bool fThroughHandler)
{
    CQMToken tok(kCmdTableCopyFormula);
    if (tok.SetParamCount(2) == 0 || tok.SetParamInteger(0, lDirection) == 0 || tok.SetParamU16(1, lCount) == 0)
        return -96;
    return fThroughHandler ? VwSendToHandler(tok) : tok.Send();
}

// Sends DragTextEnd with the one action "cancel" through its handler.
void CancelTextDrag()
{
    CQMToken tok(kCmdDragTextEnd);
    if (tok.SetParamCount(1) != 0 && tok.SetParamEnum(0, kDropCancel) != 0)
        (void)VwSendToHandler(tok);
}

}  // namespace

// The formula of the drag's start cell copied over the selected range: along a single row or
// column, or along the row first and then down (or up) the columns.
void VwReleaseFormulaCopy()
{
    VWMOUSESTATE& m = g_vwMouse;
    TBLCELLRANGE r{};
    if (!EngCallHook(g_wndUpHooks.pfnTblGetSelectedCellRange, FALSE, &r)) {
        m.cellDragArmed = false;
        return;
    }
    const LONG row = m.cellDragRow;
    const LONG col = m.cellDragColumn;
    (void)EngCallHook(g_engHooks.pfnTableGotoCell, 1, m.cellDragRow, m.cellDragColumn);
    if (EngCallHook(g_wndUpHooks.pfnTblFormulaFlags, FALSE)) {
        EngCallHook(g_wndUpHooks.pfnEndSelection);
        const LONG cRows = LONG(r.iLastRow) - r.iFirstRow;
        const LONG cColumns = LONG(r.iLastCol) - r.iFirstCol;
        if (cRows != 0 || cColumns != 0) {
            if (cRows == 0 && r.iFirstCol < col) {
                (void)SendFormulaCopy(kCopyLeft, cColumns, false);
            } else if (cColumns == 0 && r.iFirstRow < row) {
                (void)SendFormulaCopy(kCopyUp, cRows, false);
            } else if (cRows == 0 && r.iLastCol > col) {
                (void)SendFormulaCopy(kCopyRight, cColumns, false);
            } else if (cColumns == 0 && r.iLastRow > row) {
                (void)SendFormulaCopy(kCopyDown, cRows, false);
            } else {
                const bool fRight = r.iLastCol > col;
                (void)SendFormulaCopy(fRight ? kCopyRight : kCopyLeft, cColumns, false);
                (void)EngCallHook(g_engHooks.pfnTableGotoCell, 1, m.cellDragRow, m.cellDragColumn);
                CQMToken sel(kCmdTableSelectOn);
                if (sel.SetParamCount(1) != 0 && sel.SetParamInteger(0, kFrmSelTableCell) != 0)
                    (void)VwSendToHandler(sel);
                (void)EngCallHook(g_engHooks.pfnTableGotoCell, 1, m.cellDragRow, WORD(fRight ? r.iLastCol : r.iFirstCol));
                (void)SendFormulaCopy(r.iLastRow <= row ? kCopyUp : kCopyDown, cRows, true);
                EngCallHook(g_wndUpHooks.pfnEndSelection);
                (void)EngCallHook(g_engHooks.pfnTableGotoCell, 1, m.cellDragRow, m.cellDragColumn);
            }
            (void)TokSendIntegers(kCmdTableFormat, {});
        }
    }
    m.cellDragArmed = false;
    m.cellDragRow = m.cellDragColumn = 0;
}

void VwCommitBoxDrag()
{
    VWMOUSESTATE& m = g_vwMouse;
    if ((m.buttonFlags & kVwBtnBoxDrag) != 0) {
        RECT rcOld{};
        RECT rcNew{};
        BOOL fResize = FALSE;
        if (EngCallHook(g_wndUpHooks.pfnGfxBoxDragOutlines, FALSE, &rcOld, &rcNew, &fResize)) {
            // One engine batch: the boxes change as one undo step, the boxes after the first
            // within the step the first one's change opened.
            (void)EngBatchBegin();
            const WORD wGroup = g_eng.wChangeGroup;
            const int cBoxes = EngCallHook(g_wndUpHooks.pfnGfxSelectedBoxCount, 0);
            for (int i = 0; i < cBoxes; ++i) {
                EngCallHook(g_wndUpHooks.pfnGfxCommitBoxRect, i, VwBoxDragRect(EngCallHook(g_wndUpHooks.pfnGfxSelectedBoxRect, RECT{}, i), rcOld, rcNew, fResize != FALSE));
                g_eng.wChangeGroup |= kEngChangeGroupKeep;
            }
            g_eng.wChangeGroup = wGroup;
            (void)EngBatchEnd();
        }
        m.buttonFlags &= WORD(~kVwBtnBoxDrag);
    }
    // The press on the selected box ends (a click leaves the box selected); its handles follow
    // the box once its page is laid out again.
    if (EngCallHook(g_wndUpHooks.pfnGfxBoxPressArmed, FALSE))
        EngCallHook(g_wndUpHooks.pfnGfxEndBoxPress);
}

RECT VwBoxDragRect(const RECT& box, const RECT& rcOld, const RECT& rcNew, bool fResize)
{
    if (!fResize) {
        const LONG dx = rcNew.left - rcOld.left;
        const LONG dy = rcNew.top - rcOld.top;
        return RECT{WORD(box.left + dx), WORD(box.top + dy), WORD(box.right + dx), WORD(box.bottom + dy)};
    }
    // The ratios old / new as unsigned 16.16 fractions; an empty extent keeps the scale at 1.
    const auto Ratio = [](LONG lOld, LONG lNew) -> DWORD {
        if (lOld == 0 || lNew == 0)
            return 0x10000;
        return DWORD((ULONGLONG(DWORD(lOld)) << 16) / DWORD(lNew));
    };
    const DWORD rW = Ratio(rcOld.right - rcOld.left, rcNew.right - rcNew.left);
    const DWORD rH = Ratio(rcOld.bottom - rcOld.top, rcNew.bottom - rcNew.top);
    const auto Scale = [](LONG lValue, DWORD dwRatio) -> LONG {
        return LONG((LONGLONG(lValue) << 16) / LONGLONG(dwRatio));
    };
    const LONG left = Scale(box.left - rcOld.left, rW) + rcNew.left;
    const LONG top = Scale(box.top - rcOld.top, rH) + rcNew.top;
    const LONG width = Scale(box.right - box.left, rW);
    const LONG height = Scale(box.bottom - box.top, rH);
    return RECT{WORD(left), WORD(top), WORD(left + width), WORD(top + height)};
}

namespace {
// The document x of the window's pixel 0 counted from the page's left edge, in document units:
// the scroll position less, in page view, the page's offset. The page offset the screen drawing
// set already holds the half of the spare width that centres a narrow page (the view's left
// origin), so the origin is not taken off a second time.
LONG GuideLeftOrigin(const VIEWSTATE* pView)
{
    return pView->wViewMode == kVwViewPage ? pView->draw.pageLeft - pView->lLeftPos : VwGetLeftOrigin(pView);
}
}  // namespace

void VwPointToGuidePos(DWORD dwPacked, LONG* plX, LONG* plY)
{
    *plX = *plY = 0;
    const VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr)
        return;
    const LONG rH = pView->scaleH.wDen != 0 ? pView->scaleH.wDen : 1;
    const LONG rV = pView->scaleV.wDen != 0 ? pView->scaleV.wDen : 1;
    *plX = std::max<LONG>(0, (VwPointX(dwPacked) * rH - GuideLeftOrigin(pView)) / rH);
    *plY = (VwPointY(dwPacked) * rV + pView->lTopPos) / rV;
    if (pView->lTopPos < 0)
        *plY = std::max<LONG>(0, *plY);
}

bool VwGuideDragNeedsScroll(HWND hWnd, LONG lGuideX, LONG lGuideY)
{
    const VIEWSTATE* pView = g_dsp.pView;
    const WORD wKind = WORD(g_vwMouse.dragKind & 0x07FF);
    RECT rc{};
    if (pView == nullptr || wKind == 0 || !GetClientRect(hWnd, &rc))
        return false;
    // The guideline point back in window pixels (VwPointToGuidePos turned around).
    const LONG rH = pView->scaleH.wDen != 0 ? pView->scaleH.wDen : 1;
    const LONG rV = pView->scaleV.wDen != 0 ? pView->scaleV.wDen : 1;
    const LONG x = (lGuideX * rH + GuideLeftOrigin(pView)) / rH;
    const LONG y = (lGuideY * rV - pView->lTopPos) / rV;
    if ((wKind & kVwDragAcrossKinds) != 0)
        return x < 0 || x >= rc.right;
    return y < 0 || y >= rc.bottom;
}

bool VwGuideDragOutside(HWND hWnd, DWORD dwPacked)
{
    if ((g_vwMouse.dragKind & kVwDragKeyTyped) != 0)
        return true;
    const LONG x = VwPointX(dwPacked);
    const LONG y = VwPointY(dwPacked);
    RECT rc{};
    if (x < 0 || y < 0 || !GetClientRect(hWnd, &rc) || x >= rc.right || y >= rc.bottom)
        return true;
    return g_vwHit.fOutsidePage;
}

// The sub-document kinds of a box's text and caption while they are edited.
constexpr WORD kSubdocBoxText = 10;
constexpr WORD kSubdocBoxCaption = 11;

// The release of a text drag: the drop, or its cancel. False when the release ends there.
static bool ReleaseTextDrag(HWND hWnd, UINT uKeys, DWORD dwPacked)
{
    VWMOUSESTATE& m = g_vwMouse;
    m.buttonFlags &= WORD(~kVwBtnTextDrag);
    // Into a box's text or caption being edited the drop goes as it is; elsewhere the header,
    // footer or note under the point is entered first and the drop lands in it.
    const WORD wKind = g_eng.hDocCurrent != nullptr ? g_eng.hDocCurrent->wContextKind : 0;
    const bool fInBoxText = wKind == kSubdocBoxText || wKind == kSubdocBoxCaption;
    const bool fPlace = fInBoxText || VwEnterSubstructureAt(dwPacked);
    const CVwHitList hits(dwPacked);
    if (!fPlace || hits.Has(kHitInSelection)) {
        // No place under the point, or the drop lands on the dragged text itself.
        CancelTextDrag();
        m.selectionDragArmed = false;
        m.buttonFlags &= WORD(~(kVwBtnTextDrag | kVwBtnCaptured | kVwBtnOutlineDrag));
        ReleaseCapture();
        VwSetMouseCursor(48);
        return false;
    }
    // The action: a move inside this window or a pane of its frame, a copy with Ctrl alone or
    // across sub-documents, the drop menu's choice when it ran; a paste in any other window.
    const HWND hSource = g_vwDrag.hSource != nullptr ? g_vwDrag.hSource : hWnd;
    const WORD wSubdoc = g_eng.hDocCurrent != nullptr ? g_eng.hDocCurrent->wContextKind : 0;
    const bool fSubdocDiffers = wSubdoc != g_vwMouseSeams.wDragStartSubdoc;
    const int nChoice = g_vwMouseSeams.nDropMenuChoice;
    LONG lAction = 0;
    if (hSource == hWnd || GetParent(hSource) == GetParent(hWnd)) {
        if (nChoice >= 0)
            lAction = fSubdocDiffers ? LONG(nChoice & ~kDropMove) : nChoice;
        else
            lAction = (uKeys == MK_CONTROL || fSubdocDiffers) ? kDropCopy : kDropMove;
    } else {
        lAction = kDropPasteClip | (nChoice == kDropMenuPlain || nChoice == (kDropMenuPlain | 1) ? kDropMenuPlain : 0);
        VwSetSelectionKind(m.savedSelectionKind != 0 ? m.savedSelectionKind : VwSelectionKind());
    }
    int iText = -1;
    for (int i = 0; i < hits.Count() && iText < 0; ++i)
        if (hits.Key(i) == kHitText)
            iText = i;
    CQMToken tok(kCmdDragTextEnd);
    const UINT cCells = iText >= 0 ? 5 : 3;
    if (tok.SetParamCount(cCells) != 0) {
        (void)tok.SetParamEnum(0, lAction);
        (void)tok.SetParamInteger(1, hits.x);
        (void)tok.SetParamInteger(2, hits.y);
        if (iText >= 0) {
            (void)tok.SetParamInteger(3, hits.First(iText));
            (void)tok.SetParamInteger(4, hits.Second(iText));
        }
        (void)VwSendToHandler(tok);
    }
    EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hWnd);
    EngCallHook(g_wndUpHooks.pfnDocMapRefresh);
    VwSetMouseCursor(1);
    return true;
}

// The release of an outline family drag: the family moves to the drop point, or the drag is
// cancelled inside the selection.
static void ReleaseOutlineDrag(DWORD dwPacked)
{
    VWMOUSESTATE& m = g_vwMouse;
    m.buttonFlags &= WORD(~kVwBtnOutlineDrag);
    const CVwHitList hits(dwPacked);
    CQMToken tok(0);
    if (hits.Has(kHitInSelection)) {
        if (tok.SetParamCount(1) != 0 && tok.SetParamInteger(0, kDropCancel) != 0)
            VwOutlineDragEnd(&tok);
        m.outlineDragArmed = false;
        EngReleaseMouseCapture();
        VwSetMouseCursor(48);
        return;
    }
    int iText = -1;
    for (int i = 0; i < hits.Count() && iText < 0; ++i)
        if (hits.Key(i) == kHitText)
            iText = i;
    if (tok.SetParamCount(iText >= 0 ? 6 : 4) != 0) {
        (void)tok.SetParamInteger(0, 1);
        (void)tok.SetParamInteger(1, 7);
        (void)tok.SetParamInteger(2, hits.x);
        (void)tok.SetParamInteger(3, hits.y);
        if (iText >= 0) {
            (void)tok.SetParamInteger(4, hits.First(iText));
            (void)tok.SetParamInteger(5, hits.Second(iText));
        }
        VwOutlineDragEnd(&tok);
    }
    EngCallHook(g_wndUpHooks.pfnDocMapRefresh);
    VwSetMouseCursor(1);
}

// The release of a guideline drag: applied at the point, or undone when it ended outside the
// page, after a key was typed, or for a right margin guideline in a mirrored layout.
static void ReleaseGuideDrag(HWND hWnd, DWORD dwPacked)
{
    VWMOUSESTATE& m = g_vwMouse;
    const WORD wKind = WORD(m.dragKind & 0x07FF);
    if (wKind == kVwDragColumnBorder || wKind == kVwDragRowBorder)
        VwRefreshWordSet(kVwRefreshTable, true);
    m.buttonFlags &= WORD(~kVwBtnGuideDrag);
    m.guideDragArmed = false;
    EngReleaseMouseCapture();
    const bool fMirrored = wKind == kVwDragRightMargin && g_vwMouseSeams.fMirroredLayout;
    if (VwGuideDragOutside(hWnd, dwPacked) || fMirrored) {
        if (EDTUNDOSTEP* pMark = EngCallHook(g_wndUpHooks.pfnCancelPreviewDrag, nullptr); pMark != nullptr)
            (void)EngCallHook(g_wndUpHooks.pfnUndoBackTo, 0, pMark, FALSE);
    } else {
        LONG x = 0;
        LONG y = 0;
        VwPointToGuidePos(dwPacked, &x, &y);
        EngCallHook(g_wndUpHooks.pfnGuideApply, wKind, x, y);
        // A row's new height moves every row below it, and the display update redraws only the
        // lines it laid out again (a cell whose text did not change keeps its old borders on the
        // screen): the window is painted again whole.
        if (wKind == kVwDragRowBorder)
            InvalidateRect(hWnd, nullptr, FALSE);
    }
    EngCallHook(g_wndUpHooks.pfnGuideFeedbackClose);
    EngCallHook(g_wndUpHooks.pfnDragTipHide);
    m.dragKind = 0;
    VwShowCaret(0);
    (void)EngCallHook(g_engHooks.pfnFrmEndDeferredUpdate, 0, TRUE);
    VwRefreshWordSet(kVwRefreshTable, false);
    EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hWnd);
}

LRESULT CDocClientWnd::OnLButtonUp(WPARAM wParam, LPARAM lParam)
{
    VWMOUSESTATE& m = g_vwMouse;
    const UINT uKeys = UINT(wParam);
    const DWORD dwPacked = VwPackPoint(SHORT(LOWORD(lParam)), SHORT(HIWORD(lParam)));
    if (m.leftButtonIgnored)
        return 0;
    // 2. A table cell drag copies the start cell's formula.
    if ((g_eng.wRefreshWord & kRefreshCellDrag) != 0 && VwSelectionKind() != 0 && m.cellDragArmed &&
        EngCallHook(g_wndUpHooks.pfnTblFormulaFeature, FALSE))
        VwReleaseFormulaCopy();
    // 3.
    if ((EngCallHook(g_wndUpHooks.pfnAppMode, DWORD(0)) & kVwMacroPlaying) != 0) {
        m.buttonFlags &= WORD(~kVwBtnLeft);
        return 0;
    }
    if (ReleaseActiveWindow() != m_hWnd) {
        VwSetMouseCursor(1);
        return 0;
    }
    m.buttonFlags &= WORD(~kVwBtnLeft);
    if ((m.buttonFlags & kVwBtnObjectWindow) != 0)
        return 0;
    // 4. A text or outline drag that may not drop here.
    if ((m.buttonFlags & (kVwBtnTextDrag | kVwBtnOutlineDrag)) != 0) {
        const CVwHitList hits(dwPacked);
        if (!VwDropAllowedAt(hits)) {
            EngReleaseMouseCapture();
            const bool fText = (m.buttonFlags & kVwBtnTextDrag) != 0;
            m.buttonFlags &= WORD(~(kVwBtnTextDrag | kVwBtnOutlineDrag));
            if (fText) {
                CancelTextDrag();
                return 0;
            }
        }
    }
    // 6. A box drag commits every selected box's new rectangle.
    VwCommitBoxDrag();
    // 8. By what ran.
    const WORD wTools = EngCallHook(g_wndUpHooks.pfnTblSelectedTools, WORD(0)) & kVwToolsAll;
    if ((m.buttonFlags & kVwBtnTextDrag) != 0) {
        if (!ReleaseTextDrag(m_hWnd, uKeys, dwPacked))
            return 0;
    } else if ((m.buttonFlags & kVwBtnOutlineDrag) != 0) {
        ReleaseOutlineDrag(dwPacked);
    } else if (m.selectionDragArmed || (m.buttonFlags & kVwBtnLeftSubdoc) != 0) {
        VwMoveToPoint(dwPacked, true);
        m.buttonFlags &= WORD(~kVwBtnLeftSubdoc);
        EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, m_hWnd);
    } else if ((m.buttonFlags & kVwBtnGuideDrag) != 0) {
        ReleaseGuideDrag(m_hWnd, dwPacked);
    } else if (wTools != 0) {
        if ((wTools & kVwToolJoin) != 0) {
            VwRefreshWordSet(kVwRefreshTable, false);
            (void)TokSendIntegers(kCmdTableCellsJoin, {});
        } else {
            // The split applies to the cell under the release point.
            VwMoveToPoint(dwPacked, false);
            POINT ptEnd{};
            VwPointToGuidePos(dwPacked, &ptEnd.x, &ptEnd.y);
            // Between the drag's start, when one was taken, and the release point.
            EngCallHook(g_wndUpHooks.pfnTblSplitBetween, m.toolStartKept ? m.toolStart : ptEnd, ptEnd);
            EngCallHook(g_wndUpHooks.pfnTblToolFeedbackErase);
        }
        (void)EngCallHook(g_wndUpHooks.pfnTblUpdatePropertyBarState, 0, 2);
        EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, m_hWnd);
    } else if (const BYTE bQf = VwQuickFormatMode(); bQf != 0) {
        if (bQf == 6 && g_gfxSel.bState == 0)
            (void)TokSendIntegers(kCmdQuickFormat, {0});
        else if (VwSelectionKind() != 0)
            VwQuickFormatApply();
    } else {
        const WORD wKind = VwSelectionKind();
        if ((wKind & ~kSelectionKindBits) != 0 && VwGetSelectionLength() == 0)
            EngCallHook(g_wndUpHooks.pfnEndSelection);
        // With the highlighter on, the text the drag selected is highlighted as it is let go.
        if (VwSelectionKind() != 0 && VwGetSelectionLength() != 0)
            EngCallHook(g_wndUpHooks.pfnHighlightAfterMouseSelect);
        // A press that a box took (its selection, or the press on the selected box) fills no
        // white space: the placement the pointer found beside the text under the box goes,
        // else the release filled the line beside the box up to the press, moved the insertion
        // point there and drew over the box's handles.
        DWORD& dwCt = g_vwCursor.dwClickTypeState;
        if ((dwCt & 0x1000) != 0 && g_gfxSel.bState != 0) {
            (void)VwClickAndTypeDrop();
            dwCt &= ~DWORD(0x1000);
        } else if ((dwCt & 0x1000) != 0) {
            VwClickAndType(1);
        }
        const WORD wNow = VwSelectionKind();
        if (wNow != 0 && (wNow & kSelectionReset) == 0 && EngCallHook(g_wndUpHooks.pfnPrfFindInSelectionAsked, FALSE))
            (void)TokSendIntegers(kCmdSearchInSelection, {1});
    }
    // 9. The common end.
    m.savedSelectionKind = 0;
    m.toolStartKept = false;
    m.selectionDragArmed = false;
    m.outlineDragArmed = false;
    m.guideDragArmed = false;
    EngReleaseMouseCapture();
    g_vwCursor.dwClickTypeState &= ~DWORD(0x10);
    VwRefreshWordSet(kVwRefreshTable, false);
    VwSetMouseCursor(48);
    return 0;
}

void EngReleaseMouseCapture()
{
    if ((g_vwMouse.buttonFlags & kVwBtnCaptured) == 0)
        return;
    ReleaseCapture();
    g_vwMouse.buttonFlags &= WORD(~kVwBtnCaptured);
}
