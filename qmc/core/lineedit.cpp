// lineedit.cpp: graphic-line editing in the document window, the clicks on objects in the
// text, and the caret-show routine that both use after they hid the caret.
#include "core/lineedit.h"

#include "boxes/seams.h"
#include "cmdnumbers.h"
#include "docwnd/windowlock.h"
#include "commands/history.h"
#include "commands/subdocstate.h"
#include "commands/seams.h"
#include "core/exec.h"
#include "core/token.h"
#include "core/tokdispatch.h"
#include "docwnd/boxhit.h"
#include "docwnd/dragdrop.h"
#include "docwnd/lineseams.h"
#include "display/viewpos.h"
#include "docwnd/screen.h"
#include "display/viewstate.h"
#include "docwnd/winroutines.h"
#include "engine/engstate.h"
#include "display/viewunits.h"
#include "engine/reformat.h"
#include "engine/statetest.h"
#include "frame/featbar/tablebar.h"
#include "frame/dftlist.h"
#include "frame/seams.h"
#include "frame/viewhooks.h"
#include "graphics/gfxseams.h"
#include "graphics/lineseams.h"
#include "platform/afx/winapp.h"
#include "platform/afx/wnd.h"
#include "platform/win/caret.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <algorithm>
#include <initializer_list>

BOOL g_fAppCaretFlag = TRUE;
BOOL g_fAppCaretHold = FALSE;

namespace {

enum : WORD {
    kCmdBoxLineCreate = 0x0161,
    kCmdBoxLineDelete = 0x0162,
    kCmdBoxLineEdit = 0x0163,
    kCmdBoxLineEditNext = 0x0164,
    kCmdBoxLineEditPrevious = 0x0165,
    kCmdBoxLineEnd = 0x0167,
    kCmdLineMoveTo = 0x0171,
    kQueryObjectsAtPoint = 0x4105,
};
// The graphics editing modes of AppGraphicEditMode.
constexpr int kModeNone = kGfxEditNone;
constexpr int kModeLine = kGfxEditLine;
// An alignment that places a line at an absolute position.
inline constexpr LONG kLineAlignSet = 8;
// The tolerance around a line, in pixels.
inline constexpr LONG kLineTolerance = 11;
// Mouse cursors by zone: corner handles, side handles, and the edited line itself.
enum : int {
    kCursorSizeNWSE = 32642,
    kCursorSizeNESW = 32643,
    kCursorSizeWE = 32644,
    kCursorSizeNS = 32645,
    kCursorSizeAll = 32646,
};
// What AppObjectClick reads of an object's kind.
inline constexpr BYTE kGroupSubdoc = 0xD6;
inline constexpr BYTE kGroupNote = 0xD7;
inline constexpr BYTE kGroupBox = 0xDF;
inline constexpr BYTE kSubLine = 0x03;
// What the cursor history records before an object is opened.
inline constexpr int kHistoryObjectOpen = 255;

// A token of the number with n of the source's cells from the first; answers its result.
int SendCopy(WORD wNumber, const CQMToken& source, UINT n)
{
    CQMToken tok(wNumber);
    n = std::min<UINT>(n, source.m_cParams);
    if (n != 0 && (tok.SetParamCount(n) == 0 || tok.CopyParams(0, source, 0, n, 0) == 0))
        return kTokFailed;
    return tok.Send();
}

// Ends the box or line editing that runs before something else is opened.
void EndGraphicEditing()
{
    if (AppGraphicEditMode() == kModeLine) {
        AppEndLineEdit();
        return;
    }
    if (AppGraphicEditMode() != kModeNone) {
        GfxEndBoxEditing();
        GfxRefreshBoxDialog();
    }
}

int CursorOfZone(int nZone)
{
    switch (nZone) {
    case 0:
    case 2: return kCursorSizeNESW;
    case 1:
    case 3: return kCursorSizeNWSE;
    case 4:
    case 5: return kCursorSizeWE;
    case 6:
    case 7: return kCursorSizeNS;
    case kLineZoneOn: return kCursorSizeAll;
    default: return 0;
    }
}

// After the end or deletion of a line: the caret comes back when the command succeeded.
int AfterLineGone(int nResult)
{
    if (nResult == 0) {
        g_fAppCaretFlag = TRUE;
        (void)AppCaretShow();
    }
    VwSetMouseCursor(kVwCursorReset);
    g_lineEdit.wLineNum = 0;
    return nResult;
}

// The EditObject token for an object's three cells; answers its result.
int SendEditObject(const APPCLICKOBJ& obj)
{
    return TokSendIntegers(kCmdEditObject, {obj.wKind, obj.wNumber, obj.bFlags});
}

// The objects at the point, front to back.
std::vector<APPCLICKOBJ> ObjectsAtPoint(POINT pt)
{
    const POINT ptDoc = VwViewToDoc(pt);
    TOKENPARAM args[2];
    args[0].Init();
    args[1].Init();
    (void)args[0].SetTypeH(ptDoc.x, 0);
    (void)args[1].SetTypeH(ptDoc.y, 0);
    int cCells = 0;
    TOKENPARAM* pCells = TokRunEnvQuery(kQueryObjectsAtPoint, args, 2, &cCells);
    std::vector<APPCLICKOBJ> objs;
    for (int i = 0; pCells != nullptr && i + 2 < cCells; i += 3)
        objs.push_back({WORD(pCells[i].GetValue()), WORD(pCells[i + 1].GetValue()), pCells[i + 2].GetByte()});
    (void)EngParamArrayFree(pCells);
    args[0].Release();
    args[1].Release();
    return objs;
}

bool OnEditedLine(POINT pt)
{
    return g_lineEdit.pLine != nullptr && AppLineZone(pt.x, pt.y, g_lineEdit.pLine) != kLineZoneOutside;
}

}  // namespace

// ---- The mode --------------------------------------------------------------------------------

BOOL AppSelectLine(WORD wNumber)
{
    GFXLINEREC* pLine = GfxFindLine(wNumber);
    if (pLine == nullptr)
        return FALSE;
    g_lineEdit.pLine = pLine;
    g_lineEdit.wLineNum = wNumber;
    g_lineEdit.dwCodePos = pLine->dwCode;
    g_lineEdit.dwBlockPos = pLine->dwBlock;
    g_lineEdit.hOwner = FrmCurDocWnd();
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
        pInfo->lineEditing = 1;
    GfxDrawLineHandles(pLine);
    return TRUE;
}

void AppEndLineEdit()
{
    if (g_lineEdit.pLine == nullptr)
        return;
    (void)FrmUpdatePaneState();
    // The after-edit step walks the current text; without one there is nothing to settle.
    if (g_eng.pText != nullptr)
        EngFinishEdit();
    g_lineEdit.pLine = nullptr;
    g_lineEdit.wLineNum = 0;
    g_lineEdit.dwCodePos = 0;
    g_lineEdit.dwBlockPos = 0;
    g_lineEdit.hOwner = nullptr;
    if (DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
        pInfo->lineEditing = 0;
    // In a box's own document with boxes selected, the edited box is selected again.
    const WORD wKind = g_eng.doc.wContextKind;
    if ((wKind == 10 || wKind == 11) && g_eng.bBoxSelection != 0 && g_eng.pEditedBox != nullptr)
        GfxSelectBoxByNumber(EdtGetCurrentBoxNumber());
}

WORD AppLineQuery(WORD wQuery)
{
    if (g_lineEdit.pLine == nullptr)
        return 0;
    return WORD(EngQueryEnvValue(wQuery, 0));
}

DWORD FrmUpdatePaneState()
{
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    if (pInfo == nullptr || pInfo->lineEditing == 0 || g_lineEdit.pLine == nullptr)
        return 0;
    g_lineEdit.dwCodePos = g_lineEdit.pLine->dwCode;
    if (g_eng.cRefreshHold < 1 && (g_lineEdit.bChange & kLineHandles) != 0) {
        GfxDrawLineHandles(g_lineEdit.pLine);
        g_lineEdit.bChange &= BYTE(~kLineHandles);
    }
    return g_lineEdit.dwCodePos;
}

// ---- Commands --------------------------------------------------------------------------------

namespace {

// After the engine opened a line (made or taken up): the line is the one edited in the window,
// so that the mode is on until GraphicsLineEnd, and the caret hides while it is.
void SelectOpenedLine()
{
    (void)AppSelectLine(WORD(EngQueryEnvValue(kCmdEnvGraphicsLineNum, 0)));
    (void)VwHideCaret(g_dsp.pView);
    g_fAppCaretFlag = FALSE;
}

}  // namespace

int AppGraphicsLineCreate(CQMToken* pToken)
{
    if (AppGraphicEditMode() != kModeNone)
        return kTokFailed;
    const int nResult = SendCopy(kCmdBoxLineCreate, *pToken, pToken->m_cParams);
    if (nResult == 0)
        SelectOpenedLine();
    return nResult;
}

int AppGraphicsLineEdit(CQMToken* pToken)
{
    if (AppGraphicEditMode() != kModeNone)
        return kTokFailed;
    const WORD wSend = pToken->m_wNumber == kCmdGraphicsLineEditNext       ? kCmdBoxLineEditNext
                       : pToken->m_wNumber == kCmdGraphicsLineEditPrevious ? kCmdBoxLineEditPrevious
                                                                           : kCmdBoxLineEdit;
    // Without a line number the command finds the line itself.
    const UINT n = pToken->HasParam(0) ? pToken->m_cParams : 0;
    // The line taken up is selected as a new one is: the setting commands that follow change it
    // and GraphicsLineEnd, which runs only while a line is edited, ends it.
    const int nResult = SendCopy(wSend, *pToken, n);
    if (nResult == 0)
        SelectOpenedLine();
    return nResult;
}

int AppGraphicsLineEnd(CQMToken* pToken)
{
    if (AppGraphicEditMode() != kModeLine)
        return kTokFailed;
    ++g_eng.dwObjectEdits;
    AppEndLineEdit();
    const int nResult = SendCopy(kCmdBoxLineEnd, *pToken, pToken->m_cParams);
    // The line's command drew what it changed: the deferred steps do not run here.
    (void)FrmEndDeferredUpdate(FALSE);
    return AfterLineGone(nResult);
}

int AppGraphicsLineDelete(CQMToken* pToken)
{
    if (AppGraphicEditMode() != kModeNone)
        return kTokFailed;
    AppEndLineEdit();
    return AfterLineGone(SendCopy(kCmdBoxLineDelete, *pToken, 1));
}

// ---- Zones, cursors and drags ----------------------------------------------------------------

int AppLineZone(LONG x, LONG y, const GFXLINEREC* pLine)
{
    if (x == 0 && y == 0)
        return kLineZoneOn;
    if (pLine == nullptr)
        return kLineZoneOutside;
    LONG left = pLine->rc.left;
    LONG top = pLine->rc.top;
    LONG right = left + pLine->rc.right - 1;
    LONG bottom = top + pLine->rc.bottom - 1;
    const LONG tolX = VwMulViewUnit(kLineTolerance);
    // Vertical units at the current view's scale; without a view, one unit each.
    const LONG tolY = g_dsp.pView != nullptr ? LONG(EngMulDocUnit(g_dsp.pView, WORD(kLineTolerance))) : kLineTolerance;
    if (x < left - tolX || x > right + tolX || y < top - tolY || y > bottom + tolY)
        return kLineZoneOutside;
    // A thin line gets a body three units across, so that it can be grabbed.
    if (right - left < 2) {
        --left;
        ++right;
    }
    if (bottom - top <= 1) {
        --top;
        ++bottom;
    }
    if (x >= left && x <= right && y >= top && y <= bottom)
        return kLineZoneOn;
    if (pLine != g_lineEdit.pLine)
        return kLineZoneOutside;
    // The handles lie on the rectangle widened by the tolerance.
    const int nZone = VwHandleAtPoint(x, y, pLine->rc.left - tolX, pLine->rc.top - tolY,
                                      pLine->rc.left + pLine->rc.right - 1 + tolX,
                                      pLine->rc.top + pLine->rc.bottom - 1 + tolY);
    return nZone == kLineZoneOutside ? kLineZoneOn : nZone;
}

void AppLineSetCursor(POINT pt, WORD wObjectNumber)
{
    if (g_lineEdit.pLine == nullptr || wObjectNumber != g_lineEdit.wLineNum) {
        VwSetMouseCursor(kVwCursorOrdinary);
        return;
    }
    VWDOCPOS pos{};
    if (!VwDocPosAtPoint(pt, &pos) || pos.dwCode != g_lineEdit.dwCodePos) {
        g_lineEdit.bZone = kLineZoneOutside;
        return;
    }
    const int nZone = AppLineZone(pt.x, pt.y, g_lineEdit.pLine);
    g_lineEdit.bZone = BYTE(nZone);
    if (const int nCursor = CursorOfZone(nZone); nCursor != 0)
        VwSetMouseCursor(kVwCursorStock, nCursor);
}

void AppApplyLineDrag()
{
    if (g_lineEdit.pLine == nullptr)
        return;
    const POINT ptTopLeft{std::min(g_lineEdit.sLeft, g_lineEdit.sRight), std::min(g_lineEdit.sTop, g_lineEdit.sBottom)};
    const POINT ptBottomRight{std::max(g_lineEdit.sLeft, g_lineEdit.sRight),
                              std::max(g_lineEdit.sTop, g_lineEdit.sBottom)};
    POINT ptDoc = VwViewToDoc(ptTopLeft);
    ptDoc.x = std::max<LONG>(ptDoc.x, 0);
    ptDoc.y = std::max<LONG>(ptDoc.y, 0);
    const POINT ptDocEnd = VwViewToDoc(ptBottomRight);
    VWDOCPOS pos{};
    (void)VwDocPosAtPoint(ptTopLeft, &pos);
    const bool bVertical = g_lineEdit.pLine->fVertical != FALSE;
    const BYTE bChange = g_lineEdit.bChange;
    const int nZone = g_lineEdit.bZone;

    // A line placed by alignment is given an absolute position first.
    if ((bChange & kLineSized) != 0) {
        if (!bVertical && EngQueryEnvValue(kCmdEnvGraphicsLineHorizontalAlign, 0) != kLineAlignSet)
            (void)TokSendIntegers(kCmdGraphicsLineHorizontalPosition, {kLineAlignSet, ptDoc.x});
        if (bVertical && EngQueryEnvValue(kCmdEnvGraphicsLineVerticalAlign, 0) != kLineAlignSet)
            (void)TokSendIntegers(kCmdGraphicsLineVerticalPosition, {kLineAlignSet, ptDoc.y});
    }
    if ((bChange & (kLineMoved | kLineSized)) != 0)
        (void)TokSendIntegers(kCmdLineMoveTo, {LONG(pos.dwCode - g_lineEdit.dwBlockPos), ptDoc.x, ptDoc.y});
    // A side handle stretches a line along its length, a top or bottom one across it.
    if ((bChange & kLineSized) != 0) {
        const LONG lWidth = ptDocEnd.x - ptDoc.x + 1;
        const LONG lHeight = ptDocEnd.y - ptDoc.y + 1;
        const bool bSideHandle = nZone == 4 || nZone == 5;
        const bool bEndHandle = nZone == 6 || nZone == 7;
        if (!bVertical) {
            if (!bEndHandle)
                (void)TokSendIntegers(kCmdGraphicsLineLength, {lWidth});
            if (!bSideHandle)
                (void)TokSendIntegers(kCmdGraphicsLineThickness, {lHeight});
        } else {
            if (!bSideHandle)
                (void)TokSendIntegers(kCmdGraphicsLineLength, {lHeight});
            if (!bEndHandle)
                (void)TokSendIntegers(kCmdGraphicsLineThickness, {lWidth});
        }
    }
    if ((bChange & kLineRedraw) != 0) {
        (void)TokSendIntegers(kCmdGraphicsLineUpdateDisplay, {});
        // The commands may have moved the line's code: find it again by its number.
        const WORD wNumber = WORD(EngQueryEnvValue(kCmdEnvGraphicsLineNum, 0));
        if (GFXLINEREC* pLine = GfxFindLine(wNumber != 0 ? wNumber : g_lineEdit.wLineNum); pLine != nullptr) {
            g_lineEdit.pLine = pLine;
            g_lineEdit.wLineNum = pLine->wNumber;
            g_lineEdit.dwCodePos = pLine->dwCode;
            g_lineEdit.dwBlockPos = pLine->dwBlock;
        }
        g_lineEdit.bChange &= kLineHandles;
        GfxDrawLineHandles(g_lineEdit.pLine);
    }
}

// ---- Object clicks ---------------------------------------------------------------------------

std::vector<APPCLICKOBJ> AppObjectClick(POINT pt, int* pcOpened, int nDepth)
{
    std::vector<APPCLICKOBJ> acted;
    for (const APPCLICKOBJ& obj : ObjectsAtPoint(pt)) {
        const BYTE bGroup = BYTE(obj.wKind & 0xFF);
        const BYTE bSub = BYTE(obj.wKind >> 8);
        const bool bSubdoc = bGroup == kGroupSubdoc && bSub <= 3;
        const bool bNote = bGroup == kGroupNote && (bSub == 0 || bSub == 2);
        if (bSubdoc || bNote) {
            if (*pcOpened == 0)
                EdtRecordCursorHistory(kHistoryObjectOpen);
            ++*pcOpened;
            CmdBeginWaitCursor();
            EndGraphicEditing();
            ++g_eng.dwObjectEdits;
            const int nResult = SendEditObject(obj);
            (void)FrmEndDeferredUpdate(TRUE);
            if (nResult == 0) {
                if (bSubdoc)
                    CmdSetSubdocTitle(/*wCode=*/0);   // 0: the sub-document just opened
                else
                    CmdOpenNoteEditing();
            }
            CmdEndWaitCursor();
            acted.push_back(obj);
            // What was opened may hold objects at the same point: act on them as well.
            std::vector<APPCLICKOBJ> inner = AppObjectClick(pt, pcOpened, nDepth + 1);
            return inner.empty() ? acted : inner;
        }
        if (bGroup == kGroupBox && bSub <= 2) {
            if (GfxPassOverBox(obj.bFlags))
                continue;
            FrmEndSelection();
            ++*pcOpened;
            if (OnEditedLine(pt))
                return acted;
            AppEndLineEdit();
            bool bHandled = false;
            CmdBeginWaitCursor();
            if (AppGraphicEditMode() != kModeNone) {
                if (const WORD wOther = GfxOtherBoxAtPoint(pt); wOther != 0) {
                    GfxSelectBoxByNumber(wOther);
                    bHandled = true;
                } else if (GetKeyState(VK_SHIFT) < 0) {
                    GfxExtendBoxSelection(obj.wNumber);
                    bHandled = true;
                }
            } else {
                bHandled = SendEditObject(obj) == 0;
            }
            CmdEndWaitCursor();
            if (!bHandled) {
                GfxSelectBoxByNumber(obj.wNumber);
                FrmUpdateBarControls(0);
            }
            acted.push_back(obj);
            return acted;
        }
        if (bGroup == kGroupBox && bSub == kSubLine) {
            FrmEndSelection();
            if (OnEditedLine(pt) && obj.wNumber != g_lineEdit.wLineNum)
                return acted;
            if (g_eng.bBoxSelection != 0) {
                const int nHandle = GfxBoxHandleHit(pt);
                if (nHandle == 9 || nHandle == 10)
                    return acted;
            }
            if (AppGraphicEditMode() != kModeNone && AppGraphicEditMode() != kModeLine) {
                GfxEndBoxEditing();
                GfxRefreshBoxDialog();
            }
            ++*pcOpened;
            if (g_lineEdit.pLine != nullptr) {
                if (obj.wNumber != g_lineEdit.wLineNum)
                    AppEndLineEdit();
            } else {
                CmdBeginWaitCursor();
                if (SendEditObject(obj) == 0)
                    (void)AppSelectLine(obj.wNumber);
                CmdEndWaitCursor();
            }
            acted.push_back(obj);
            return acted;
        }
    }
    return acted;
}

// ---- The caret -------------------------------------------------------------------------------

int AppCaretShow()
{
    VIEWSTATE* pView = g_dsp.pView;
    if (pView == nullptr || g_fAppCaretHold || EngStateTest(nullptr, 1) || g_vwLineSeams.fDragForbidsCaret)
        return 0;
    if (pView->wCaretHide > 0)
        --pView->wCaretHide;
    if (pView->wCaretHide != 0)
        return 0;
    VwNotifyPaneCaret();
    const bool fFocus = pView->hWnd != nullptr && GetFocus() == pView->hWnd;
    // The window a drag is over shows its caret as the drop mark even without the focus.
    if (!fFocus && (pView->hWnd == nullptr || g_vwDrag.hTarget != pView->hWnd))
        return 0;
    if (!g_fAppCaretFlag)
        return 0;
    ShowCaret(pView->hWnd);
    return 1;
}

void AppAfterCommandCaret()
{
    if (AppGraphicEditMode() != kModeNone && AppGraphicEditMode() != kModeLine)
        GfxDrawBoxHandles();
    else if (g_dsp.pView != nullptr && g_dsp.pView->wCaretHide > 0)
        (void)AppCaretShow();
    if (g_lineEdit.pLine != nullptr) {
        (void)AppSelectLine(g_lineEdit.wLineNum);
        (void)VwHideCaret(g_dsp.pView);
    }
}

void AppRefreshEditHandles()
{
    if (AppGraphicEditMode() != kModeNone && AppGraphicEditMode() != kModeLine)
        GfxDrawBoxHandles();
    else if (g_lineEdit.pLine != nullptr)
        GfxDrawLineHandles(g_lineEdit.pLine);
}

void AppEndGraphicsTools()
{
    CmdCloseGraphicsToolWindow();
    if (g_dsp.pView == nullptr) {
        g_fAppCaretFlag = TRUE;
        return;
    }
    // Bit 7 of the mouse-input byte holds display updates: the caret stays as it is.
    if ((g_eng.bMouseInput & 0x80) != 0)
        return;
    if (!g_fAppCaretFlag) {
        (void)AppCaretShow();
        (void)AppCaretShow();
    }
    g_fAppCaretFlag = TRUE;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain != nullptr && IsWindowVisible(pMain->m_hWnd)) {
        GfxEndImageEditMode();
        AppEndLineEditMode();
    }
}
