// rulermouse.cpp: the margin scale's mouse and keys, its double-click dialogs and the end of a
// ruler drag that the document window's Esc asks for.
#include "frame/ruler/rulermouse.h"

#include <cstdlib>

#include "bars/featprev/featprev.h"
#include "bars/featprev/previewstep.h"
#include "cmdnumbers.h"
#include "commands/rulerhelp.h"
#include "core/token.h"
#include "core/undoback.h"
#include "display/driver/update.h"
#include "docwnd/wndstate.h"
#include "engine/engstate.h"
#include "engine/cursorstate.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "frame/dragtip.h"
#include "frame/keyseams.h"
#include "frame/paneseams.h"
#include "frame/ruler/dragcommit.h"
#include "frame/ruler/guidefeedback.h"
#include "frame/ruler/readout.h"
#include "frame/ruler/marginscale.h"
#include "frame/ruler/markerdrag.h"
#include "frame/ruler/rulercommon.h"
#include "frame/ruler/tabbar.h"
#include "frame/ruler/rulerframe.h"
#include "frame/seams.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

FRMSCALEMOUSE g_frmScaleMouse{};
LONG g_lFrmTabDlgPos = -1;
int g_nFrmTabDlgType = 8;

namespace {

// The display settings sheet, which has no name of its own in the command table.
constexpr WORD kRulerCmdDisplaySettings = 34242;
// The room a marker's caption takes.
constexpr size_t kRulerCaptionMax = 80;
// The drag tip shows once the pointer moved this far from the press.
constexpr int kRulerDragTipThreshold = 10;

LPARAM RulerPoint(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

// Gives the keyboard focus back to the document pane of the window the ruler belongs to.
void RulerFocusDocument(HWND hWnd)
{
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo == nullptr)
        pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && pInfo->paneWnd != nullptr)
        SetFocus(pInfo->paneWnd);
}

void RulerReleaseCapture(HWND hWnd)
{
    if (GetCapture() == hWnd)
        ReleaseCapture();
}

void RulerKillClickTimer(HWND hWnd)
{
    if (!g_frmScaleMouse.fClickTimer)
        return;
    KillTimer(hWnd, kRulerClickTimer);
    g_frmScaleMouse.fClickTimer = FALSE;
}

void RulerRedraw(HWND hWnd)
{
    const HWND hRuler = FrmRulerFrameOf(hWnd);
    FrmRedrawRuler(hRuler != nullptr ? GetParent(hRuler) : nullptr);
}

// The dialog a double click on a marker opens, and the marker kind the paragraph dialog takes.
struct RULERDBLCLICK {
    int nDialog;
    int nParam;
};
RULERDBLCLICK RulerDialogOfMarker(const RULERMARKER* pMarker)
{
    if (pMarker == nullptr)
        return {kRulerDlgMargins, 0};
    const int nKind = pMarker->nKind;
    const bool fEdge = nKind == kRulerKindLeftEdge || nKind == kRulerKindRightEdge;
    if (nKind == kRulerKindColumnBoundary || (fEdge && (pMarker->wFlags & kRulerMarkTableEdge) != 0))
        return {kRulerDlgTable, 0};
    if (nKind == kRulerKindFirstIndent)
        return {kRulerDlgParagraph, 0};
    if (nKind == kRulerKindLeftIndent || nKind == kRulerKindRightIndent)
        return {kRulerDlgParagraph, nKind};
    if (fEdge && g_fmt.iColumn != 0)
        return {kRulerDlgColumns, 0};
    return {kRulerDlgMargins, 0};
}

void RulerSend(WORD wCommand, int nParams, LONG lParam0)
{
    CQMToken tok(wCommand);
    if (nParams > 0) {
        tok.SetParamCount(1);
        tok.SetParamInteger(0, lParam0);
    }
    (void)tok.Send();
}

}  // namespace

BOOL FrmRulerAcceptsEdit(HWND hWnd, int /*nReserved*/)
{
    if (g_eng.pDocCur == nullptr)
        return FALSE;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    if (pInfo == nullptr)
        pInfo = FrmCurDocWndInfo();
    if (pInfo != nullptr && (pInfo->switchLock != 0 || pInfo->readingMode != 0))
        return FALSE;
    return TRUE;
}

BOOL FrmRulerInTable()
{
    return g_eng.pDocCur != nullptr && (g_eng.doc.bTableState & kEngTableIn) != 0 ? TRUE : FALSE;
}

BOOL FrmScaleButtonIsDown() { return g_frmScaleMouse.fButtonDown; }

void FrmScaleOnLButtonDown(HWND hWnd, BOOL fDouble, int x, int y, UINT uKeys)
{
    FRMSCALEMOUSE& m = g_frmScaleMouse;
    FrmHideRulerHelp();   // the help balloon the menu showed goes at the next press
    // 1. The second press of a double click opens a dialog.
    if (fDouble) {
        FrmScaleOnDoubleClick(hWnd, x, y, uKeys);
        return;
    }
    // 2. A gap drag holds the gap by its right edge.
    if (g_frmRulerDrag.fGapDrag)
        x -= g_frmRulerDrag.xGapOffset;
    // 3. A ruler that may not change the document only passes the press on.
    if (!FrmRulerAcceptsEdit(hWnd, 0)) {
        FrmRulerChildProc(hWnd, WM_LBUTTONDOWN, uKeys, RulerPoint(x, y));
        return;
    }
    // 4. The scale takes the focus and the mouse.
    m.hScale = hWnd;
    m.fPointerAbove = FALSE;
    m.fButtonDown = TRUE;
    SetFocus(hWnd);
    SetCapture(hWnd);
    // 5. A marker, else the gap between two text columns, else nothing to drag.
    RULERMARKER* pMarker = FrmRulerHitTest(x, y, /*fBandTest=*/FALSE);
    RULERMARKER* pGapEdge = nullptr;
    if (pMarker != nullptr) {
        FrmBeginMarkerDrag(hWnd, pMarker, /*fFromDoc=*/FALSE);
    } else if ((pGapEdge = FrmHitColumnGap(x, y, /*fLoose=*/FALSE)) != nullptr) {
        FrmBeginGapDrag(hWnd, pGapEdge, x, /*fFromDoc=*/FALSE);
    } else {
        m.fPressedEmpty = TRUE;
        FrmRulerChildProc(hWnd, WM_LBUTTONDOWN, uKeys, RulerPoint(x, y));
        return;
    }
    // 6. A live-preview step owned by the scale, with the press as its reference point.
    m.pPreviewMark = EngUndoBegin(hWnd, 0);
    m.ptPreview = POINT{x, y};
    // 7. The drag tip with the marker's caption; a column boundary and a gap drag show it as the
    // second label too, and a gap drag's readout starts at once.
    char szCaption[kRulerCaptionMax] = "";
    FrmRulerMarkerTip(szCaption, pMarker);
    FrmDragTipCaption(szCaption, sizeof szCaption);
    const bool fLabel = pMarker == nullptr || pMarker->nKind == kRulerKindColumnBoundary;
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    const HWND hOwner = pInfo != nullptr ? pInfo->paneWnd : nullptr;
    FrmCreateDragTip(hOwner, kRulerDragTipThreshold, szCaption, fLabel ? szCaption : nullptr);
    if (pMarker == nullptr)
        FrmUpdateGuidelineReadout();
    // 8. The double-click timer; when it cannot start the click test is skipped.
    // The release measures a gap drag's pointer by the gap's right edge: so is the press.
    m.fClickTimer = SetTimer(hWnd, kRulerClickTimer, GetDoubleClickTime(), nullptr) != 0 ? TRUE : FALSE;
    if (m.fClickTimer)
        m.ptPress = POINT{pGapEdge != nullptr ? x - g_frmRulerDrag.xGapOffset : x, y};
}

void FrmScaleOnLButtonUp(HWND hWnd, int x, int y, UINT uKeys)
{
    FRMSCALEMOUSE& m = g_frmScaleMouse;
    // 1. The preview ends; whether one was open decides whether an unchanged drag is sent.
    m.fButtonDown = FALSE;
    const BOOL fPreviewOpen =
        g_pFeaturePreview != nullptr && (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing) != 0;
    BarEndFeaturePreview();
    // 2. A gap drag holds the gap by its right edge.
    if (g_frmRulerDrag.fGapDrag)
        x -= g_frmRulerDrag.xGapOffset;
    // 3. A press that hit nothing.
    if (m.fPressedEmpty) {
        RulerReleaseCapture(hWnd);
        RulerFocusDocument(hWnd);
        m.fPressedEmpty = FALSE;
        FrmRulerChildProc(hWnd, WM_LBUTTONUP, uKeys, RulerPoint(x, y));
        RulerRedraw(hWnd);
        return;
    }
    // 4. A pointer that moved further than a double click allows makes the press a drag.
    const BOOL fAccepts = FrmRulerAcceptsEdit(hWnd, 0);
    if (fAccepts && m.fClickTimer &&
        (std::abs(x - m.ptPress.x) > GetSystemMetrics(SM_CXDOUBLECLK) ||
         std::abs(y - m.ptPress.y) > GetSystemMetrics(SM_CYDOUBLECLK)))
        RulerKillClickTimer(hWnd);
    // 5. A click, or a release above the ruler, cancels the drag; else it ends at the pointer.
    if (FrmRulerDragActive()) {
        m.fPointerAbove = FrmPointerAboveWindow(hWnd);
        if (!fAccepts || m.fClickTimer || m.fPointerAbove) {
            FrmScaleCancelDrag(hWnd, FrmRulerFrameOf(hWnd));
            if (fAccepts) {
                RulerRedraw(hWnd);
                return;
            }
        } else {
            RulerReleaseCapture(hWnd);
            RulerFocusDocument(hWnd);
            DWORD& dwUpdate = g_engCursorShown.dwMask;
            dwUpdate |= kRulerUpdDragFinish;
            FrmEndMarkerDrag(hWnd, x, y, /*fFromDoc=*/FALSE, /*fSendUnchanged=*/fPreviewOpen);
            FrmDestroyDragTip();
            g_frmRulerDrag.fGapDrag = FALSE;
            g_frmRulerDrag.xGapOffset = 0;
            dwUpdate |= kRulerUpdChanges;
            dwUpdate &= ~DWORD{kRulerUpdDragFinish};
            m.pPreviewMark = nullptr;
            RulerRedraw(hWnd);
            return;
        }
    }
    // 6. Nothing to end: the common procedure has the release.
    FrmRulerChildProc(hWnd, WM_LBUTTONUP, uKeys, RulerPoint(x, y));
    if (!fAccepts)
        RulerRedraw(hWnd);
}

void FrmScaleCancelDrag(HWND hWnd, HWND /*hRuler*/)
{
    FRMSCALEMOUSE& m = g_frmScaleMouse;
    m.fButtonDown = FALSE;
    RulerReleaseCapture(hWnd);
    RulerFocusDocument(hWnd);
    FrmEraseDragFeedback(hWnd, /*fFromDoc=*/FALSE);
    // A change the preview applied tentatively while the pointer rested must not outlive the
    // cancelled drag.
    if (m.pPreviewMark != nullptr) {
        (void)EngUndoBackTo(m.pPreviewMark, TRUE);
        m.pPreviewMark = nullptr;
        if (g_pFeaturePreview != nullptr && (g_pFeaturePreview->m_dwState & CFeaturePreview::kStateShowing) != 0)
            BarEndFeaturePreview();
    }
    RulerKillClickTimer(hWnd);
    g_frmRulerDrag.fGapDrag = FALSE;
    g_frmRulerDrag.xGapOffset = 0;
    FrmDestroyDragTip();
}

void FrmScaleOnChar(HWND hWnd, UINT uChar, LPARAM lRepeat)
{
    if (uChar == VK_ESCAPE && g_frmScaleMouse.fButtonDown)
        FrmScaleCancelDrag(hWnd, FrmRulerFrameOf(hWnd));
    FrmRulerChildProc(hWnd, WM_CHAR, uChar, lRepeat);
}

void FrmScaleOnTimer(HWND hWnd, UINT_PTR uId)
{
    FRMSCALEMOUSE& m = g_frmScaleMouse;
    if (uId == kRulerClickTimer) {
        KillTimer(hWnd, kRulerClickTimer);
        m.fClickTimer = FALSE;
        return;
    }
    if (uId != kRulerPreviewTimer)
        return;
    // The pointer rested: the last tentative change goes, and the drag applies again where the
    // pointer is now, unless nothing may apply.
    if (m.pPreviewMark != nullptr)
        (void)EngUndoBackTo(m.pPreviewMark, FALSE);
    POINT pt{};
    if (GetCursorPos(&pt))
        ScreenToClient(hWnd, &pt);
    m.fPointerAbove = FrmPointerAboveWindow(hWnd);
    if (m.fPressedEmpty || m.fClickTimer || !FrmRulerDragActive() || !FrmRulerAcceptsEdit(hWnd, 0) ||
        m.fPointerAbove) {
        FrmEraseGuideLines(hWnd, /*fRulerSide=*/TRUE);
        g_eng.redraw.flags = static_cast<WORD>((g_eng.redraw.flags & kAppRedrawKeep) | kAppRedrawUndone);
        // The whole redraw lays out ahead from the cursor, which is the insertion point: a pause
        // early in the drag (before the double-click time ran out) left it past the lines laid
        // out, in a table its last cell, and what the user typed after the drag went there.
        const BYTE hBack = EngMarkSave();
        DspUpdateDisplay();
        EngMarkReturn(hBack);
    } else {
        FrmEndMarkerDrag(hWnd, pt.x, pt.y, /*fFromDoc=*/FALSE, /*fSendUnchanged=*/FALSE, /*fPreview=*/TRUE);
    }
    const HDC hdc = GetDC(hWnd);
    FrmDrawDragFeedback(hWnd, hdc, /*fFirst=*/FALSE, /*fFromDoc=*/FALSE);
    if (hdc != nullptr)
        ReleaseDC(hWnd, hdc);
    VwKillTimer(hWnd, kRulerPreviewTimer);
}

void FrmScaleOnDoubleClick(HWND hWnd, int x, int y, UINT uKeys)
{
    RulerKillClickTimer(hWnd);
    if (FrmRulerAcceptsEdit(hWnd, 0)) {
        const RULERMARKER* pMarker =
            FrmRulerDragActive() ? g_frmRulerDrag.pMarker : FrmRulerHitTest(x, y, /*fBandTest=*/FALSE);
        const RULERDBLCLICK d = RulerDialogOfMarker(pMarker);
        FrmRulerOpenDialog(hWnd, d.nDialog, d.nParam, nullptr);
    }
    FrmRulerChildProc(hWnd, WM_LBUTTONDBLCLK, uKeys, RulerPoint(x, y));
}

void FrmRulerOpenDialog(HWND /*hOwner*/, int nKind, int nParam, const RULERDLGTAB* pTab)
{
    if (g_eng.pDocCur == nullptr)
        return;
    const bool fInTable = FrmRulerInTable() != FALSE;
    switch (nKind) {
    case kRulerDlgDisplaySettings:
        RulerSend(kRulerCmdDisplaySettings, 0, 0);
        break;
    case kRulerDlgColumns:
        RulerSend(kCmdColumnDefineDlg, 0, 0);
        break;
    case kRulerDlgMargins:
        RulerSend(fInTable ? kCmdTableFormatDlg : g_fmt.iColumn != 0 ? kCmdColumnDefineDlg : kCmdFormatMarginsDlg, 0, 0);
        break;
    case kRulerDlgTabSet:
        g_lFrmTabDlgPos = pTab != nullptr ? pTab->lPos : -1;
        g_nFrmTabDlgType = pTab != nullptr ? pTab->nType : 0;
        RulerSend(kCmdTabSetDlg, 0, 0);
        g_lFrmTabDlgPos = -1;
        g_nFrmTabDlgType = 8;
        break;
    case kRulerDlgTable:
        RulerSend(fInTable ? kCmdTableFormatDlg : kCmdTableCreateDlg, 0, 0);
        break;
    case kRulerDlgParagraph:
        RulerSend(kCmdParagraphFormatDlg, 1,
                  nParam == kRulerKindLeftIndent || nParam == kRulerKindRightIndent ? nParam : 0);
        break;
    default:
        break;
    }
}

EDTUNDOSTEP* FrmCancelPreviewDrag()
{
    FrmReadoutEnd();
    if (FrmGuideFeedbackWindow() != nullptr)
        FrmGuideFeedbackHide();
    else if (FrmRulerDragActive() && g_frmRulerDrag.hWnd != nullptr)
        (void)FrmEraseGuideLines(g_frmRulerDrag.hWnd, g_frmRulerDrag.fFromDoc ? FALSE : TRUE);
    EDTUNDOSTEP* pMark = g_frmScaleMouse.pPreviewMark;
    g_frmScaleMouse.pPreviewMark = nullptr;
    return pMark;
}

BOOL FrmEndRulerDrag()
{
    FRMSCALEMOUSE& m = g_frmScaleMouse;
    if (m.fButtonDown && m.hScale != nullptr && IsWindow(m.hScale)) {
        FrmScaleCancelDrag(m.hScale, FrmRulerFrameOf(m.hScale));
        RulerRedraw(m.hScale);
        return TRUE;
    }
    m.fButtonDown = FALSE;
    return FrmTabBarCancelDrag();
}
