// clickedit.cpp: what a single left press and a double click in a document window do, from the
// hit list of the press: the insertion point, Shift extension, the drags a press arms, table
// selection arrows, the left margin zone, hyperlinks, outline family icons, the table tools, and
// the strip of stacked object icons.
#include "cmdnumbers.h"
#include "docwnd/mouse.h"
#include "docwnd/quickformat.h"

#include "core/errclasses.h"
#include "core/token.h"
#include "display/dspstate.h"
#include "display/dspseams.h"
#include "docwnd/clickandtype.h"
#include "docwnd/cursors.h"
#include "docwnd/guidestate.h"
#include "docwnd/hittest.h"
#include "docwnd/lineseams.h"
#include "docwnd/linkhooks.h"
#include "docwnd/comments.h"
#include "docwnd/mouseseams.h"
#include "docwnd/screen.h"
#include "docwnd/uphooks.h"
#include "docwnd/wndstate.h"
#include "engine/docroutines.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/inplacetext.h"
#include "display/viewstate.h"
#include "frame/selmodes.h"
#include "graphics/lineeditrec.h"
#include "graphics/selrec.h"
#include "platform/afx/winapp.h"
#include "platform/win/cursor.h"
#include "platform/win/heap.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

namespace {

constexpr int kErrTableNotEditable = 0x502F;
constexpr int kErrClassMouse = 4;
// The outline family states of an icon's second value.
constexpr LONG kFamilyNone = 8;
constexpr LONG kFamilyStateBits = 0xF0;
constexpr LONG kFamilyCollapsed = 0x10;
// A box record's flag: it carries a hyperlink.
constexpr LONG kBoxHyperlink = 0x02;
// The icon strip's windows: square icons side by side under the press.
constexpr int kStripIcon = 24;
constexpr char kStripClass[] = "STATIC";

WORD ToolCommand(WORD wTools)
{
    if ((wTools & kVwToolJoin) != 0)
        return 0x8596;
    if ((wTools & kVwToolSplitRow) != 0)
        return 0x8597;
    if ((wTools & kVwToolSplitColumn) != 0)
        return 0x8598;
    return 0x86B7;
}

// PositionMove with the point's cells, and the text position's two when the list gave one.
int SendClickMove(const CVwHitList& hits, LONG x, int iText)
{
    if (iText < 0)
        return VwSendPositionMove(x, hits.y);
    return TokSendIntegers(kCmdPositionMove, {std::max<LONG>(0, x), std::max<LONG>(0, hits.y), hits.First(iText),
                                              hits.Second(iText)});
}

}  // namespace

void VwTakeRowBlock()
{
    // A hit list that came from elsewhere than the hit test (none recorded) leaves the state.
    if (g_vwHit.lRowHeight <= 0)
        return;
    g_vwGuideState.lRowBottom = g_vwHit.lRowBottom;
    g_vwGuideState.lRowHeight = g_vwHit.lRowHeight;
    g_vwGuideState.iRowFirst = g_vwHit.iRowFirst;
}

void VwTakePageGuides(WORD wKind)
{
    if (g_vwHit.lPageHeight <= 0)
        return;
    VWGUIDESTATE& g = g_vwGuideState;
    g.lPageTop = g_vwHit.lPageTop;
    g.lPageHeight = g_vwHit.lPageHeight;
    g.lGuideBound = 0;
    if (wKind == kVwDragHeader || wKind == kVwDragFooter) {
        g.lGuide1 = g_vwHit.lGuideGap;
        g.lGuide2 = g_vwHit.lPageTop + g_vwHit.lGuidePos;
        g.lHeaderHeight = 0;
        g.lGuideBound = g_vwHit.lPageTop + g_vwHit.lGuideLimit;
    }
}

WORD VwDragKindOfHit(WORD wKey, LONG lSecond)
{
    switch (wKey) {
    case kHitCellEdge:
        if ((lSecond & 0x10) != 0)
            return kVwDragColumnBorder;
        return (lSecond & 0x40) != 0 ? kVwDragRowBorder : 0;
    case kHitLeftMargin: return lSecond != 0 ? kVwDragLeftMargin : 0;
    case kHitRightMargin: return lSecond == 1 ? kVwDragRightMargin : 0;
    case kHitAboveMargin: return lSecond == 1 ? kVwDragTopMargin : 0;
    case kHitBelowMargin: return lSecond == 1 ? kVwDragBottomMargin : 0;
    case kHitColumnGuide: return lSecond == 0 ? kVwDragColumnLeft : lSecond == 1 ? kVwDragColumnRight : kVwDragGutter;
    case kHitHeaderGuide: return kVwDragHeader;
    case kHitFooterGuide: return kVwDragFooter;
    default: return 0;
    }
}

// ---- The single press ----

namespace {

// What the hit scan of a press found.
struct CLICKSCAN {
    bool fConsumed = false;        // a record did the whole work of the press
    bool fMargin = false;          // the left margin selection zone
    bool fIgnoreMargin = false;    // a table border with mask 0x80 was seen
    LONG lArrowMask = 0;           // a table selection arrow (bits 0x05)
    bool fNotEditable = false;     // a table that cannot be edited
    int iText = -1;                // the text position record
    int cIcons = 0;
    int iFirstIcon = -1;
};

// A box record of the press: a box with a hyperlink follows the link while no box is selected.
// With Shift held the box joins the boxes selected already.
bool PressOnBox(const CVwHitList& hits, int i, LONG* pnClickCount, bool fAdd)
{
    if ((hits.Second(i) & kBoxHyperlink) != 0 && EngCallHook(g_engHooks.pfnActivateHypertext, 0) != 0 &&
        g_gfxSel.bState == 0) {
        *pnClickCount = 0;
        g_vwMouse.buttonFlags &= WORD(~kVwBtnLeft);
        (void)VwHypertextExecute();
        return true;
    }
    VwSetMouseCursor(kVwCursorStock, IDC_WAIT);
    if (fAdd)
        EngCallHook(g_wndUpHooks.pfnGfxAddBoxToSelection, WORD(hits.First(i)), hits.x, hits.y);
    else
        EngCallHook(g_wndUpHooks.pfnGfxSelectBoxAt, WORD(hits.First(i)), hits.x, hits.y);
    return true;
}

void PressOnOutlineIcon(const CVwHitList& hits, int i, DWORD dwPacked)
{
    EngCallHook(g_wndUpHooks.pfnEndSelection);
    (void)VwSendPositionMove(hits.x, hits.y);
    const LONG lState = hits.Second(i);
    const bool fParagraph = lState == kFamilyNone || (lState & kFamilyStateBits) == 0;
    (void)TokSendIntegers(fParagraph ? kCmdOutlineParagraphSelect : kCmdOutlineFamilySelect, {});
    g_vwMouse.outlineDragArmed = true;
    g_vwMouse.outlineClickX = SHORT(VwPointX(dwPacked));
    g_vwMouse.outlineClickY = SHORT(VwPointY(dwPacked));
}

CLICKSCAN ScanPress(HWND, UINT uKeys, const CVwHitList& hits, DWORD dwPacked, LONG* pnClickCount)
{
    VWMOUSESTATE& m = g_vwMouse;
    CLICKSCAN s;
    const bool fGuideKeeps = m.pressGuideKind == 2 || m.pressGuideKind == 4;
    for (int i = 0; i < hits.Count(); ++i) {
        const WORD wKey = hits.Key(i);
        const LONG lSecond = hits.Second(i);
        if (VwIsObjectIconKey(wKey)) {
            if (s.cIcons++ == 0)
                s.iFirstIcon = i;
            if (wKey == 0x31D4) {
                s.fMargin = false;
                m.buttonFlags &= WORD(~kVwBtnLeft);
            }
            continue;
        }
        if (VwIsSubdocKey(wKey))
            return s;
        switch (wKey) {
        case kHitText:
            s.iText = i;
            break;
        case kHitStartHandle:
        case kHitEndHandle:
            // The selection's handles: the style selection is grabbed again by the editing layer.
            if (fGuideKeeps)
                m.dragKind = kVwDragKeepSelection;
            else
                VwSetMouseCursor(kVwCursorOrdinary);
            return s;
        case kHitLeftMargin:
            if (s.fIgnoreMargin)
                break;
            if (lSecond == 0) {
                s.fMargin = true;
                break;
            }
            m.dragKind = kVwDragLeftMargin;
            m.guidePos = hits.First(i);
            break;
        case kHitRightMargin: case kHitAboveMargin: case kHitBelowMargin: case kHitColumnGuide:
        case kHitHeaderGuide: case kHitFooterGuide:
            if (const WORD wKind = VwDragKindOfHit(wKey, lSecond); wKind != 0) {
                m.dragKind = wKind;
                VwTakePageGuides(wKind);
            }
            break;
        case 0x00DF: case 0x01DF: case 0x02DF:
            // A box inside a selected cell block is part of the selection: the press goes to it.
            if (VwHitFollowedBy(hits, i, /*fTable=*/true))
                break;
            s.fConsumed = PressOnBox(hits, i, pnClickCount, (uKeys & MK_SHIFT) != 0);
            return s;
        case kHitOutlineIcon:
            PressOnOutlineIcon(hits, i, dwPacked);
            s.fConsumed = true;
            return s;
        case kHitCellEdge:
            if (VwQuickFormatMode() != 0 || (EngCallHook(g_wndUpHooks.pfnTblSelectedTools, 0) & kVwToolsAll) != 0)
                break;
            if ((lSecond & 0x05) != 0)
                s.lArrowMask = lSecond & 0x05;
            if ((lSecond & 0x80) != 0)
                s.fIgnoreMargin = true;
            if ((lSecond & 0x50) != 0) {
                m.dragKind = VwDragKindOfHit(wKey, lSecond);
                if (m.dragKind == kVwDragRowBorder) {
                    VwTakeRowBlock();
                    VwTakePageGuides(m.dragKind);
                }
                return s;
            }
            break;
        case kHitInSelection:
            if (fGuideKeeps)
                m.dragKind = kVwDragKeepSelection;
            else if ((uKeys & MK_SHIFT) == 0)
                m.selectionDragArmed = true;
            return s;
        case kHitTable:
            if (hits.First(i) == -1)
                s.fNotEditable = true;
            break;
        default:
            break;
        }
    }
    return s;
}

// After the scan: the table tools, the formula pointing mode and the guideline drags. True when
// the press is consumed.
bool AfterScan(HWND hWnd, const CLICKSCAN& s, DWORD dwPacked)
{
    VWMOUSESTATE& m = g_vwMouse;
    if (s.cIcons != 0)
        m.dragKind = 0;
    if (m.outlineDragArmed)
        m.dragKind = 0;
    const WORD wTools = EngCallHook(g_wndUpHooks.pfnTblSelectedTools, 0) & kVwToolsAll;
    if (wTools != 0) {
        if (m.hoverColumn == -1) {
            (void)TokSendIntegers(ToolCommand(wTools), {});
            return true;
        }
        if ((wTools & kVwToolJoin) != 0) {
            VwRefreshWordSet(kVwRefreshTable, true);
        } else {
            m.buttonFlags = kVwBtnLeft;
            m.dragKind = kVwDragColumnBorder;
            if (!EngCallHook(g_wndUpHooks.pfnTblToolFeedbackExists, FALSE)) {
                m.tableToolArmed = true;
                SendMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, LPARAM(dwPacked));
            }
            return true;
        }
    }
    if (EngCallHook(g_wndUpHooks.pfnTblFormulaPointing, FALSE)) {
        m.cellDragArmed = true;
        m.cellDragRow = WORD(m.hoverRow);
        m.cellDragColumn = WORD(m.hoverColumn);
        VwSetMouseCursor(6);
        return false;
    }
    const WORD wKind = WORD(m.dragKind & 0x07FF);
    if (wKind == 0 || (wTools & kVwToolsSplit) != 0 || (m.buttonFlags & kVwBtnCaptured) != 0 || m.nestedClick)
        return false;
    // A guideline or table border drag: armed here, started by the first move.
    if (wKind == kVwDragColumnBorder || wKind == kVwDragRowBorder)
        VwRefreshWordSet(kVwRefreshTable, true);
    EngBumpCounter();
    VwMoveToPoint(dwPacked, false);
    m.buttonFlags = kVwBtnLeft;
    m.guideDragArmed = true;
    SendMessageA(hWnd, WM_MOUSEMOVE, MK_LBUTTON, LPARAM(dwPacked));
    return true;
}

// The plain click: icons, selection arrows, the margin zone, or the insertion point.
void PlainClick(HWND hWnd, UINT uKeys, const CVwHitList& hits, const CLICKSCAN& s, LONG* pnClickCount)
{
    VWMOUSESTATE& m = g_vwMouse;
    const DWORD dwPacked = hits.point;
    // A click beside the selected box leaves it.
    EngCallHook(g_wndUpHooks.pfnGfxEndImageEditMode);
    if (s.cIcons == 1) {
        if (VwOpenObjectBalloon(hWnd, hits.Cells(s.iFirstIcon)))
            m.buttonFlags |= kVwBtnObjectWindow;
        return;
    }
    if (s.cIcons > 1) {
        VwIconStripShow(hWnd, hits);
        return;
    }
    if ((m.buttonFlags & kVwBtnIconStrip) != 0)
        VwIconStripClose();
    if (s.lArrowMask != 0 && (uKeys & MK_SHIFT) == 0) {
        VwRefreshWordSet(kVwRefreshTable, true);
        VwMoveToPoint(dwPacked, true);
        EngBumpCounter();
        (void)EngCallHook(g_wndUpHooks.pfnSelectAt, 0, kFrmSelTableCell, kFrmNoPoint, TRUE);
        (void)EngCallHook(g_engHooks.pfnFrmEndDeferredUpdate, 0, TRUE);
        VwRefreshWordSet(kVwRefreshTable, false);
        return;
    }
    if (s.fMargin) {
        if (VwSelectionKind() != 0)
            EngCallHook(g_wndUpHooks.pfnEndSelection);
        (void)SendClickMove(hits, 0, -1);
        (void)EngCallHook(g_wndUpHooks.pfnSelectAt, 0, kFrmSelSentence, kFrmNoPoint, FALSE);
        return;
    }
    // A press inside the selection keeps it for the drag it armed.
    if (m.selectionDragArmed || m.dragKind == kVwDragKeepSelection)
        return;
    const bool fShift = (uKeys & MK_SHIFT) != 0;
    if (!fShift)
        EngCallHook(g_wndUpHooks.pfnEndSelection);
    else if (VwSelectionKind() == 0)
        (void)EngCallHook(g_wndUpHooks.pfnSelectAt, 0, kFrmSelChar, dwPacked, FALSE);
    if (fShift)
        VwRefreshWordSet(kVwRefreshTable, true);
    (void)SendClickMove(hits, hits.x, s.iText);
    // A press that put the insertion point after a link's last character (before its end code)
    // does not follow the link: the insertion point goes past the end code, out of the link.
    if (hits.Has(0x34D4) && EngCallHook(g_engHooks.pfnActivateHypertext, 0) != 0 &&
        (g_vwLinkHooks.pfnClickInLink == nullptr || g_vwLinkHooks.pfnClickInLink(TRUE) != 0)) {
        *pnClickCount = 0;
        if (g_vwCursor.dwClickTypeState == 0) {
            m.buttonFlags &= WORD(~kVwBtnLeft);
            (void)VwHypertextExecute();
        }
    }
    if (s.fNotEditable) {
        (void)EngCallHook(g_wndUpHooks.pfnAppErrorSet, 0, kErrClassMouse, kErrTableNotEditable, 0);
        m.buttonFlags &= WORD(~kVwBtnLeft);
    }
    // Click and type fills white space up to a plain click's point.
    DWORD& dwCt = g_vwCursor.dwClickTypeState;
    if ((m.buttonFlags & kVwBtnLeft) != 0 && (dwCt & 0x2000) == 0 &&
        (uKeys & (MK_SHIFT | MK_CONTROL)) == 0 && GetKeyState(VK_MENU) >= 0) {
        if (dwCt == 0)
            VwClickAndType(1);
        else
            dwCt |= 0x1000;
    }
    dwCt &= ~DWORD(0x2800);
    if (fShift)
        VwRefreshWordSet(kVwRefreshTable, false);
    EngCallHook(g_wndUpHooks.pfnTblUpdatePropertyBarState, 0, 2);
    EngCallHook(g_wndUpHooks.pfnRefreshDocWindow, hWnd);
}

}  // namespace

bool VwInPlaceTextPress(LONG x, LONG y)
{
    const VIEWSTATE* pView = g_dsp.pView;
    if (EngInPlaceParent() == nullptr || pView == nullptr)
        return false;
    ENGINPLACERECT rc{};
    LONG ox = 0, oy = 0;
    if (EngInPlaceBoxRect(&rc, pView->wViewMode) && EngInPlaceOrigin(&ox, &oy, pView->wViewMode) && x >= rc.left
        && x < rc.left + rc.width && y >= rc.top && y < rc.top + rc.height) {
        // The box takes the press: the point in the text's own measure.
        EngCallHook(g_wndUpHooks.pfnEndSelection);
        (void)TokSendIntegers(kCmdPositionMove, {std::max<LONG>(0, x - ox), std::max<LONG>(0, y - oy)});
        return true;
    }
    (void)EngCallHook(g_wndUpHooks.pfnGfxEndBoxEditing, 0);
    return false;
}

void VwClickEdit(HWND hWnd, UINT uKeys, DWORD dwPacked, LONG* pnClickCount)
{
    VWMOUSESTATE& m = g_vwMouse;
    m.dragKind = 0;
    m.nestedClick = false;
    // 1. A click after a comment or object window opened shows the caret again and ends there.
    if ((m.buttonFlags & kVwBtnObjectWindow) != 0) {
        VwShowCaret(0);
        m.buttonFlags &= WORD(~kVwBtnObjectWindow);
        return;
    }
    // 2. A press on the icon strip opens that icon's object.
    if ((m.buttonFlags & kVwBtnIconStrip) != 0 && VwIconStripHit(dwPacked)) {
        if (VwIconStripOpen(hWnd, dwPacked))
            m.buttonFlags |= kVwBtnObjectWindow;
        return;
    }
    // A box's text typed in place takes a press inside its box; a press outside leaves it.
    if (LONG x = 0, y = 0; EngInPlaceParent() != nullptr && VwPointCells(dwPacked, &x, &y) && VwInPlaceTextPress(x, y))
        return;
    // 3. The click's bracket: the cursor put back and the nesting count lowered on every way out.
    const HCURSOR hCursor = g_vwCursor.hCurrent;
    ++m.clickNesting;
    const CVwHitList hits(dwPacked);
    const CLICKSCAN s = ScanPress(hWnd, uKeys, hits, dwPacked, pnClickCount);
    if (!s.fConsumed && !AfterScan(hWnd, s, dwPacked))
        PlainClick(hWnd, uKeys, hits, s, pnClickCount);
    VwSetMouseCursor(kVwCursorHandle, reinterpret_cast<ULONG_PTR>(hCursor));
    m.nestedClick = false;
    --m.clickNesting;
}

// ---- The double click ----

void VwDoubleClick(HWND hWnd, UINT, DWORD dwPacked, LONG*)
{
    VWMOUSESTATE& m = g_vwMouse;
    // 1. During a caption switch the double click edits the comment.
    if (m.captionSwitch) {
        m.buttonFlags &= WORD(~kVwBtnLeft);
        (void)TokSendIntegers(kCmdEditComment, {});
        m.buttonFlags &= WORD(~kVwBtnObjectWindow);
        return;
    }
    // 2. The formula bar opens in the formula pointing mode (a shown bar stays).
    if (EngCallHook(g_wndUpHooks.pfnTblFormulaPointing, FALSE) && (g_eng.wRefreshWord & 0x29) != 0 &&
        !EngCallHook(g_wndUpHooks.pfnTblFormulaBarShown, FALSE)) {
        (void)TokSendIntegers(kCmdTableFormulaCBar, {});
        m.cellDragArmed = false;
    }
    // 3. The scan, unless a comment or object window is up; the double click ends that state.
    const bool fObjectWindowUp = (m.buttonFlags & kVwBtnObjectWindow) != 0;
    m.buttonFlags &= WORD(~kVwBtnObjectWindow);
    if (fObjectWindowUp)
        return;
    const CVwHitList hits(dwPacked);
    bool fMargin = false;
    LONG lArrowMask = 0;
    int cIcons = 0;
    int iFirstIcon = -1;
    bool fMarked = false;
    for (int i = 0; i < hits.Count(); ++i) {
        const WORD wKey = hits.Key(i);
        const LONG lSecond = hits.Second(i);
        if (VwIsObjectIconKey(wKey) && wKey != 0x04D3) {
            if (cIcons++ == 0)
                iFirstIcon = i;
            continue;
        }
        if (wKey == kHitLeftMargin && lSecond == 0) {
            fMargin = true;
        } else if (wKey == kHitOutlineIcon && lSecond != kFamilyNone && (lSecond & kFamilyStateBits) != 0) {
            ++m.clickNesting;
            if ((lSecond & kFamilyCollapsed) == 0)
                (void)TokSendIntegers(kCmdOutlineFamilyHide, {1});
            else
                (void)TokSendIntegers(kCmdOutlineFamilyShow, {0});
            --m.clickNesting;
            VwMoveToPoint(dwPacked, true);
            DspUpdateDisplay();
            (void)TokSendIntegers(kCmdOutlineFamilySelect, {});
            m.buttonFlags &= WORD(~kVwBtnLeft);
            fMarked = true;
        } else if (wKey == kHitCellEdge && VwQuickFormatMode() == 0 &&
                   (EngCallHook(g_wndUpHooks.pfnTblSelectedTools, 0) & kVwToolsAll) == 0) {
            lArrowMask = lSecond & 0x05;
        } else if (wKey == kHitDropCap) {
            m.buttonFlags |= kVwBtnDoubleObject;
            fMarked = true;
        }
    }
    // 4. The word, or the paragraph from the margin zone; one object icon opens its window.
    if (cIcons == 0 && !fMarked && lArrowMask == 0) {
        VwMoveToPoint(dwPacked, true);
        (void)EngCallHook(g_wndUpHooks.pfnSelectAt, 0, fMargin ? kFrmSelParagraph : kFrmSelWord, dwPacked, FALSE);
    } else if (cIcons == 1) {
        m.buttonFlags &= WORD(~kVwBtnLeft);
        VwEditObjectByKind(hWnd, hits.Cells(iFirstIcon));
    }
    // 6. The graphics line being edited opens its dialog while the button is still held.
    if (EngCallHook(g_engHooks.pfnGraphicEditMode, 0) == 1 && (m.buttonFlags & kVwBtnLeft) != 0) {
        m.buttonFlags &= WORD(~kVwBtnLeft);
        EngCallHook(g_wndUpHooks.pfnGfxRunBoxDialog, kCmdLineEditDlg);
    }
    // 7. A table selection arrow selects the row or the column.
    if (lArrowMask != 0) {
        VwRefreshWordSet(kVwRefreshTable, true);
        VwMoveToPoint(dwPacked, true);
        (void)EngCallHook(g_wndUpHooks.pfnSelectAt, 0, (lArrowMask & 0x01) != 0 ? kFrmSelTableRow : kFrmSelTableColumn,
                          kFrmNoPoint, TRUE);
        VwRefreshWordSet(kVwRefreshTable, false);
    }
}

// ---- The icon strip ----

WORD VwIconBitmapOf(WORD wKey)
{
    switch (wKey) {
    case 0x14D3: return 7358;
    case 0x04D3: return 7447;
    case 0x09D4: return 7350;
    case 0x0ED4: return 7351;
    case 0x0FD4: return 7352;
    default: return 0;
    }
}

void VwIconStripShow(HWND hWnd, const CVwHitList& hits)
{
    VWMOUSESTATE& m = g_vwMouse;
    VwIconStripClose();
    const int cRecords = hits.Count();
    if (cRecords == 0)
        return;
    m.pStrip = static_cast<VWICONENTRY*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(VWICONENTRY) * cRecords));
    m.pStripWindows = static_cast<HWND*>(HeapAlloc(EngHeap(), HEAP_ZERO_MEMORY, sizeof(HWND) * cRecords));
    if (m.pStrip == nullptr || m.pStripWindows == nullptr) {
        VwIconStripClose();
        return;
    }
    POINT pt{VwPointX(hits.point), VwPointY(hits.point)};
    ClientToScreen(hWnd, &pt);
    for (int i = 0; i < cRecords; ++i) {
        if (!VwIsObjectIconKey(hits.Key(i)))
            continue;
        VWICONENTRY& e = m.pStrip[m.cStrip];
        for (int c = 0; c < 3; ++c) {
            e.cells[c].Init();
            (void)e.cells[c].Assign(hits.Cells(i)[c], 0);
        }
        const int xIcon = pt.x + m.cStrip * kStripIcon;
        e.hWnd = CreateWindowExA(0, kStripClass, "", WS_POPUP | WS_VISIBLE | SS_BITMAP, xIcon, pt.y + kStripIcon,
                                 kStripIcon, kStripIcon, hWnd, nullptr, nullptr, nullptr);
        if (const WORD wBitmap = VwIconBitmapOf(hits.Key(i)); wBitmap != 0 && e.hWnd != nullptr)
            SendMessageA(e.hWnd, STM_SETIMAGE, IMAGE_BITMAP,
                         reinterpret_cast<LPARAM>(LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(wBitmap))));
        m.pStripWindows[m.cStrip] = e.hWnd;
        ++m.cStrip;
    }
    EngCallHook(g_wndUpHooks.pfnGfxHideSelectionHandles);
    m.buttonFlags |= kVwBtnIconStrip;
}

void VwIconStripClose()
{
    VWMOUSESTATE& m = g_vwMouse;
    const bool fWasShown = m.pStrip != nullptr;
    for (WORD i = 0; fWasShown && i < m.cStrip; ++i) {
        VWICONENTRY& e = m.pStrip[i];
        if (e.hWnd != nullptr) {
            const HBITMAP hbm = reinterpret_cast<HBITMAP>(SendMessageA(e.hWnd, STM_GETIMAGE, IMAGE_BITMAP, 0));
            DestroyWindow(e.hWnd);
            if (hbm != nullptr)
                DeleteObject(hbm);
        }
        for (TOKENPARAM& c : e.cells)
            c.Release();
    }
    EngHeapFree(m.pStrip);
    EngHeapFree(m.pStripWindows);
    m.pStrip = nullptr;
    m.pStripWindows = nullptr;
    m.cStrip = 0;
    m.buttonFlags &= WORD(~kVwBtnIconStrip);
    if (!fWasShown)
        return;
    VwShowCaret(0);
    if (VIEWSTATE* pView = g_dsp.pView; pView != nullptr && pView->wCaretHide != 0)
        --pView->wCaretHide;
}

void VwIconStripPaint()
{
    const VWMOUSESTATE& m = g_vwMouse;
    for (WORD i = 0; m.pStripWindows != nullptr && i < m.cStrip; ++i)
        if (m.pStripWindows[i] != nullptr)
            (void)RedrawWindow(m.pStripWindows[i], nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW);
}

WORD VwIconStripFind(DWORD dwPacked)
{
    const VWMOUSESTATE& m = g_vwMouse;
    POINT pt{VwPointX(dwPacked), VwPointY(dwPacked)};
    const HWND hOwner = m.cStrip != 0 && m.pStripWindows[0] != nullptr ? GetWindow(m.pStripWindows[0], GW_OWNER)
                                                                      : nullptr;
    if (hOwner != nullptr)
        ClientToScreen(hOwner, &pt);
    for (WORD i = 0; i < m.cStrip; ++i) {
        RECT rc{};
        if (m.pStripWindows[i] != nullptr && GetWindowRect(m.pStripWindows[i], &rc) && PtInRect(&rc, pt))
            return i;
    }
    return m.cStrip;
}

WORD VwIconStripCount() { return g_vwMouse.cStrip; }
bool VwIconStripHit(DWORD dwPacked) { return VwIconStripFind(dwPacked) < g_vwMouse.cStrip; }
WORD VwIconStripChosen() { return g_vwMouse.iStripChosen; }
const VWICONENTRY* VwIconStripArray() { return g_vwMouse.pStrip; }

bool VwIconStripHitForMenu(DWORD dwPacked)
{
    const WORD i = VwIconStripFind(dwPacked);
    g_vwMouse.iStripChosen = i;
    return i < g_vwMouse.cStrip;
}

bool VwIconStripOpen(HWND hWnd, DWORD dwPacked)
{
    const WORD i = VwIconStripFind(dwPacked);
    if (i >= g_vwMouse.cStrip)
        return false;
    TOKENPARAM cells[3];
    for (int c = 0; c < 3; ++c) {
        cells[c].Init();
        (void)cells[c].Assign(g_vwMouse.pStrip[i].cells[c], 0);
    }
    VwIconStripClose();
    const bool fOpened = VwOpenObjectBalloon(hWnd, cells) != FALSE;
    for (TOKENPARAM& c : cells)
        c.Release();
    return fOpened;
}
