// boxrow.cpp: the operations on the application bar's row of boxes.
#include "frame/appbar/boxrow.h"

#include "core/hints.h"
#include "core/idleseams.h"
#include "core/settingreaders.h"
#include "core/settings.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "platform/maker/qstr/qstrtypes.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/clock.h"
#include "platform/win/cursor.h"
#include "platform/win/input.h"
#include "platform/win/rect.h"
#include "platform/win/winuser.h"

#include <algorithm>
#include <string>

namespace {

// Frame-style bits of a pressed box: pressed, and the pointer outside it.
constexpr WORD kBoxRowPressed = 0x20;
constexpr WORD kBoxRowOutside = 0x40;
// The hint's placement over a box.
constexpr WORD kBoxRowHintPlacement = 2;

// The list the bar shows when the user has none of his own: the lock keys as pictures, then the
// printer, the position, the date and the time as texts.
constexpr STATUSBOXSETTING kBoxRowDefaultList[] = {
    {kStatusBoxCapsLock, 0, -1}, {kStatusBoxNumLock, 0, -1}, {kStatusBoxScrollLock, 0, -1},
    {kStatusBoxPrinter, 1, -1},  {kStatusBoxPosition, 1, -1}, {kStatusBoxDate, 1, -1},
    {kStatusBoxTime, 1, -1},
};

// How long after a minute starts its one-shot tick comes, so that the poll sees the new minute.
constexpr UINT kBoxRowClockMarginMs = 200;

// SetTimer() timers repeat, so the tick first kills its own to stay one-shot. The next
// FrmAppBarPollClock() sets it again while the row still has a date or time box.
void CALLBACK BoxRowClockTick(HWND hWnd, UINT /*uMsg*/, UINT_PTR uId, DWORD /*dwTime*/)
{
    (void)KillTimer(hWnd, uId);
    (void)PostMessageA(hWnd, WM_NULL, 0, 0);
}

STATUSAREA* BoxRowArea()
{
    return g_frmAppBar.pStatusArea;
}

// The high bit of GetKeyState() says the key is down, the low bit only its toggle state, hence the
// mask.
BOOL BoxRowAltDown()
{
    return (GetKeyState(VK_MENU) & 0x8000) != 0;
}

RECT BoxRowRect(CStatusBox* pBox)
{
    RECT rc{};
    pBox->GetRect(&rc, POINT{});
    return rc;
}

BOOL BoxRowBarVisible()
{
    return g_frmAppBar.hWnd != nullptr && IsWindowVisible(g_frmAppBar.hWnd);
}

// FrmAppBarDragBox() uses this both as the distance a move must exceed and as the widening of its
// hit test, so a drop in the gap beside a box can still find that box.
int BoxRowMaxGap(const STATUSAREA& area)
{
    return std::max({area.cxIconGap, area.cxTextGap, area.cxMixedGap});
}

// Shows the tip of the box under the pointer: a picture's own text (other than the shadow
// cursor's), else the hint string of its kind.
void BoxRowShowTip(STATUSAREA& area, CStatusBox* pBox)
{
    // With tips off, pTipBox is left alone, so it does not name a box whose tip was not shown.
    if (!g_appEnvSettings.fDisplayQuicktips)
        return;
    area.pTipBox = pBox;
    const RECT rc = BoxRowRect(pBox);
    if (pBox->m_nMode == kStatusBoxIconMode && pBox->Kind() != kStatusBoxCasper) {
        BOOL fWide = FALSE;
        const auto* pText = static_cast<const char*>(pBox->GetText(&fWide));
        // A 16-bit text is empty only when both bytes of its first unit are zero: U+0100 is stored
        // as 00 01, and testing the first byte alone would take it for an empty string.
        if (pText != nullptr && (pText[0] != '\0' || (fWide && pText[1] != '\0'))) {
            std::string strTip;
            if (fWide) {
                const auto* pw = reinterpret_cast<const WCHAR16*>(pText);
                // The hint takes a narrow string, so units from 0x80 up become '?', one for each
                // 16-bit unit.
                for (; *pw != 0; ++pw)
                    strTip += *pw < 0x80 ? static_cast<char>(*pw) : '?';
            } else {
                strTip = pText;
            }
            AppShowHint(area.hWnd, -1, strTip.c_str(), kBoxRowHintPlacement, 0, &rc, 0);
            return;
        }
    }
    AppShowHint(area.hWnd, static_cast<int>(FrmStatusBoxHintId(pBox->Kind())), nullptr, kBoxRowHintPlacement, 0,
                &rc, 0);
}

}  // namespace

// The saved list counts only when the default flag is off and it has at least one entry; otherwise
// the built-in list is returned. The count is capped at kAppBarBoxesMax, so a larger stored count
// cannot read past the array.
std::vector<STATUSBOXSETTING> FrmAppBarSettingsBoxes()
{
    const APPBARSETTINGS& s = g_appBarSettings;
    if (s.fUseDefault == 0 && s.cBoxes > 0)
        return std::vector<STATUSBOXSETTING>(s.aBoxes, s.aBoxes + std::min(s.cBoxes, kAppBarBoxesMax));
    return std::vector<STATUSBOXSETTING>(std::begin(kBoxRowDefaultList), std::end(kBoxRowDefaultList));
}

// CreateBoxes() deletes the old boxes, so CStatusBox pointers kept from before this call are dead
// afterwards. The row's present font size is handed back in, because CreateBoxes() stores whatever
// size it gets.
void FrmAppBarLoadBoxes(const STATUSBOXSETTING* pSettings, int cSettings)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr)
        return;
    pArea->CreateBoxes(pSettings, cSettings, pArea->wFontSize);
    DspRefreshStatusBox(kStatusBoxKinds);
    FrmAppBarRelayout();
}

// The list is emptied before the area is looked up, so without an area the caller gets an empty
// list and not its old contents.
void FrmAppBarSaveBoxes(std::vector<STATUSBOXSETTING>& list)
{
    list.clear();
    const STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr)
        return;
    for (CStatusBox* pBox : pArea->boxes)
        list.push_back(STATUSBOXSETTING{pBox->Kind(), pBox->m_nMode == kStatusBoxTextMode ? 1 : 0, pBox->GetFixedWidth()});
}

CStatusBox* FrmAppBarFindBox(int nKind)
{
    const STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr)
        return nullptr;
    for (CStatusBox* pBox : pArea->boxes) {
        if (pBox->Kind() == nKind)
            return pBox;
    }
    return nullptr;
}

// Looks for an existing box first, so a second request for a kind returns the same box and adds
// nothing. Null comes back without an area, for the tag box while SGML is off, when no device
// context can be had and when the box cannot be created. The row owns the returned box.
CStatusBox* FrmAppBarAddBox(int nKind)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr)
        return nullptr;
    if (CStatusBox* pOld = FrmAppBarFindBox(nKind); pOld != nullptr)
        return pOld;
    if (nKind == kStatusBoxCurrentTag && !g_fAppSgmlEnabled)
        return nullptr;
    const HDC hdc = pArea->AcquireDC();
    if (hdc == nullptr)
        return nullptr;
    CStatusBox* pBox = FrmCreateStatusBox(nKind);
    if (pBox == nullptr) {
        pArea->ReleaseDC(hdc);
        return nullptr;
    }
    // Sums widths and gaps from the left border to find the row's end. GapAfter() gives 0 for the
    // last box, so the sum ends at that box's right edge.
    int xRight = pArea->x + pArea->cxBorder;
    for (size_t i = 0; i < pArea->boxes.size(); ++i)
        xRight += pArea->boxes[i]->Width() + pArea->GapAfter(i);
    pBox->Place(xRight, pArea->y + pArea->cyBorder, kStatusBoxAutoWidth, pArea->cy - 2 * pArea->cyBorder, hdc);
    pArea->boxes.push_back(pBox);
    // Called without painting, so the new box gets its content and format first;
    // FrmAppBarRelayout() invalidates the whole bar afterwards.
    pArea->RefreshAll(FALSE);
    pArea->xLayout = xRight + pBox->Width();
    pArea->TotalWidth(hdc);
    pArea->ReleaseDC(hdc);
    FrmAppBarRelayout();
    return pBox;
}

// Takes the box out of the row, clears the area's pointers to it, and only then deletes it. The
// caller's own pointer to the box is dead once this returns.
void FrmAppBarRemoveBox(int nKind)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr)
        return;
    if (nKind == kStatusBoxCurrentTag && !g_fAppSgmlEnabled)
        return;
    CStatusBox* pBox = FrmAppBarFindBox(nKind);
    if (pBox == nullptr)
        return;
    pArea->boxes.erase(pArea->boxes.begin() + pArea->IndexOf(pBox));
    // Each of these four may still name the box. One left standing would be used after the delete,
    // for instance by UpdateHover(), which reads the frame style through pHoverBox.
    for (CStatusBox** pp : {&pArea->pHoverBox, &pArea->pPressedBox, &pArea->pTipBox, &pArea->pHotBox}) {
        if (*pp == pBox)
            *pp = nullptr;
    }
    if (pArea->pHoverBox == nullptr)
        pArea->fHoverShown = FALSE;
    delete pBox;
    pArea->TotalWidth(nullptr);
    FrmAppBarRelayout();
}

// Does nothing when the two are the same box or either is not in the row. Ownership does not
// change; only the pointer's place in the vector does.
void FrmAppBarMoveBox(CStatusBox* pBox, CStatusBox* pTarget)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr || pBox == pTarget)
        return;
    const int iBox = pArea->IndexOf(pBox);
    const int iTarget = pArea->IndexOf(pTarget);
    if (iBox < 0 || iTarget < 0)
        return;
    pArea->boxes.erase(pArea->boxes.begin() + iBox);
    // The target stood to the left: the box goes before it; to the right: after it.
    const int iNewTarget = pArea->IndexOf(pTarget);
    // Removing the box shifts the boxes to its right, so the target's index is looked up again. In
    // A B C D, moving A to C gives B C D with C at 1, and A goes in at 2: B C A D. Moving D to B
    // finds B still at 1 and inserts there: A D B C.
    const int iInsert = iTarget < iBox ? iNewTarget : iNewTarget + 1;
    pArea->boxes.insert(pArea->boxes.begin() + iInsert, pBox);
    pArea->TotalWidth(nullptr);
    FrmAppBarRelayout();
}

// The point must lie in the area itself before any box is tried, so widening does not reach beyond
// the area. Widened rectangles can overlap a neighbour; the leftmost match wins.
CStatusBox* FrmAppBarHitBox(POINT pt, int cxExtend)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr)
        return nullptr;
    RECT rcArea{};
    pArea->GetRect(&rcArea);
    if (!PtInRect(&rcArea, pt))
        return nullptr;
    for (CStatusBox* pBox : pArea->boxes) {
        RECT rc = BoxRowRect(pBox);
        // A negative cxExtend moves the left edge further left: -6 turns 100..140 into 94..140,
        // while +6 gives 100..146.
        if (cxExtend < 0)
            rc.left += cxExtend;
        else
            rc.right += cxExtend;
        if (PtInRect(&rc, pt))
            return pBox;
    }
    return nullptr;
}

// The relayout message is sent, not posted, so the bar's handler has returned before the bar is
// invalidated and before callers such as FrmAppBarToggleBoxKind() read box positions again.
void FrmAppBarRelayout()
{
    const HWND hWnd = g_frmAppBar.hWnd;
    if (hWnd == nullptr)
        return;
    RECT rc{};
    GetClientRect(hWnd, &rc);
    SendMessageA(hWnd, kAppBarMsgRelayout, 0, MAKELPARAM(rc.right - rc.left, rc.bottom - rc.top));
    InvalidateRect(hWnd, nullptr, FALSE);
}

// IndexOf() compares addresses without reading through pBox, so a box that is not in the row is
// ignored. A hidden bar is skipped as well.
void FrmAppBarRepaintBox(CStatusBox* pBox)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr || pArea->IndexOf(pBox) < 0 || !BoxRowBarVisible())
        return;
    const HDC hdc = pArea->AcquireDC();
    if (hdc == nullptr)
        return;
    pArea->PaintBox(hdc, static_cast<size_t>(pArea->IndexOf(pBox)));
    pArea->ReleaseDC(hdc);
}

// Only date and time boxes are refreshed, so no document is needed here, unlike in
// STATUSAREA::RefreshAll().
int FrmAppBarPollClock()
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr)
        return 0;
    int nChanged = 0;
    bool bClock = false;
    for (CStatusBox* pBox : pArea->boxes) {
        const int nKind = pBox->Kind();
        if (nKind != kStatusBoxDate && nKind != kStatusBoxTime)
            continue;
        bClock = true;
        const int nBox = pBox->Refresh();
        nChanged |= nBox;
        // Refresh() reports a changed value and Format() whether the shown result changed; a text
        // box is repainted only when both do.
        if (pBox->m_nMode == kStatusBoxTextMode && nBox != 0 && pBox->Format() != 0)
            FrmAppBarRepaintBox(pBox);
    }
    if (bClock && g_frmAppBar.hWnd != nullptr) {
        // The poll runs only between messages, and a timer's tick does not start an idle round:
        // a program left alone would show the same minute for ever. A one-shot tick just after
        // the next minute starts posts an empty message, whose idle round polls again.
        const auto llNow = LONGLONG(PlatWallClockNow());
        // Time left in the current minute plus the margin: 45 seconds into it gives 15 * 1000 +
        // 200 = 15200 ms, and exactly on the minute gives 60200 ms. Setting the same window and
        // timer id again replaces the pending timer, so repeated polls do not pile up ticks.
        const UINT uDelay = UINT(60 - llNow % 60) * 1000 + kBoxRowClockMarginMs;
        (void)SetTimer(g_frmAppBar.hWnd, kFrmAppBarClockTimer, uDelay, BoxRowClockTick);
    }
    return nChanged;
}

// Returns 1 when the pass ran, whether or not a box changed, and 0 when it was skipped or put off
// to the idle job.
int FrmAppBarRefreshAll(BOOL fTwice)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr || g_frmAppBar.pfnPaintCallback != nullptr)
        return 0;
    const HDC hdc = BoxRowBarVisible() ? pArea->AcquireDC() : nullptr;
    // Reached for a hidden bar as well as for a failed context; the work is handed to the idle job
    // instead of being dropped.
    if (hdc == nullptr) {
        AppRequestIdleAppBarBoxes();
        return 0;
    }
    for (size_t i = 0; i < pArea->boxes.size(); ++i) {
        CStatusBox* pBox = pArea->boxes[i];
        if (pBox->m_nMode != kStatusBoxTextMode)
            continue;
        pBox->Format();
        pArea->PaintBox(hdc, i);
        // A box may ask for formatting again once it has been painted. The second Format() then
        // runs whatever fTwice is, as it stands before fTwice in the condition; fTwice decides
        // only whether its result is painted at once.
        if (pBox->m_nMode == kStatusBoxTextMode && pBox->m_bNeedsFormat && pBox->Format() != 0 && fTwice)
            pArea->PaintBox(hdc, i);
    }
    pArea->ReleaseDC(hdc);
    return 1;
}

void FrmUpdateStatusBoxes()
{
    if (STATUSAREA* pArea = BoxRowArea(); pArea != nullptr)
        pArea->UpdateEnabled();
}

// A box starts a press and captures the mouse; null goes on with the press already under way. A
// disabled box starts nothing, and null without a press is ignored.
void FrmStatusAreaPressBox(CStatusBox* pBox)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr)
        return;
    const BOOL fStart = pBox != nullptr;
    if (fStart) {
        if (!pBox->m_bEnabled)
            return;
        pArea->pPressedBox = pBox;
        SetCapture(pArea->hWnd);
    }
    CStatusBox* pPressed = pArea->pPressedBox;
    if (pPressed == nullptr)
        return;
    POINT pt{};
    // The pointer is read afresh because no point is passed in. It has to be in client coordinates
    // to be compared with the box's rectangle.
    GetCursorPos(&pt);
    ScreenToClient(pArea->hWnd, &pt);
    const RECT rc = BoxRowRect(pPressed);
    const BOOL fOutside = !PtInRect(&rc, pt);
    const WORD wOld = pPressed->m_wFrameStyle;
    // The other style bits are kept: a style of 0x01 becomes 0x21 when pressed with the pointer on
    // the box, and 0x61 once the pointer has left it.
    WORD wNew = static_cast<WORD>(wOld | kBoxRowPressed);
    wNew = fOutside ? static_cast<WORD>(wNew | kBoxRowOutside) : static_cast<WORD>(wNew & ~kBoxRowOutside);
    pPressed->SetFrameStyle(wNew);
    // Repaints at the start and when the pointer crosses the box's edge, so moves that stay on one
    // side cause no flicker.
    if (fStart || (wOld & kBoxRowOutside) != (wNew & kBoxRowOutside))
        FrmAppBarRepaintBox(pPressed);
}

BOOL FrmAppBarMouseMove(POINT pt)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr)
        return FALSE;
    // While a press lasts, moves only update the pressed look; hover, hot box and tips stay as
    // they are, and the move counts as handled even off the box.
    if (pArea->pPressedBox != nullptr) {
        FrmStatusAreaPressBox(nullptr);
        return TRUE;
    }
    CStatusBox* pBox = FrmAppBarHitBox(pt, 0);
    // A disabled box gets a hover frame only with Alt held, the key that also enables edge
    // resizing and the text/picture switch.
    if (pBox != nullptr && (pBox->m_bEnabled || BoxRowAltDown()))
        pArea->UpdateHover(pBox);
    else
        pArea->UpdateHover(nullptr);
    pArea->pHotBox = pBox;
    if (pBox == nullptr)
        return FALSE;
    // pTipBox remembers whose tip was shown last, so moving about within one box does not show it
    // again on every move.
    if (pArea->pTipBox != pBox)
        BoxRowShowTip(*pArea, pBox);
    return TRUE;
}

// Ends the press completely before running the action: the style bits, the pressed pointer and the
// capture are cleared and the box is repainted. Click() therefore starts with no press pending,
// even if it opens a window or rebuilds the row.
void FrmAppBarButtonUp(POINT pt)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr || pArea->pPressedBox == nullptr)
        return;
    CStatusBox* pBox = pArea->pPressedBox;
    pBox->SetFrameStyle(static_cast<WORD>(pBox->m_wFrameStyle & ~(kBoxRowPressed | kBoxRowOutside)));
    // Cleared before ReleaseCapture(), which notifies the window at once, so code that runs on
    // that notice finds no press in progress.
    pArea->pPressedBox = nullptr;
    ReleaseCapture();
    FrmAppBarRepaintBox(pBox);
    const RECT rc = BoxRowRect(pBox);
    if (!PtInRect(&rc, pt) || !pBox->m_bEnabled)
        return;
    pBox->Click(0);
    // The action may have rebuilt the row: the box is used only while it is still there.
    if (pArea->IndexOf(pBox) < 0)
        return;
    // The action may have changed what the box shows, so its value and format are brought up to
    // date before the repaint.
    pBox->Refresh();
    pBox->Format();
    FrmAppBarRepaintBox(pBox);
}

int FrmAppBarEdgeAt(POINT pt, BOOL fForce)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr || (!fForce && !BoxRowAltDown()))
        return 0;
    CStatusBox* pBox = FrmAppBarHitBox(pt, 0);
    if (pBox == nullptr || pBox->m_nMode != kStatusBoxTextMode)
        return 0;
    const RECT rc = BoxRowRect(pBox);
    // The grip is as wide as the mixed gap. With a gap of 6, a box at 100..140 answers 1 for x 100
    // to 105 and 2 for x 134 to 139. The left edge is tested first and wins in a box too narrow
    // for both.
    const int cxEdge = pArea->cxMixedGap;
    if (pt.x < rc.left + cxEdge)
        return 1;
    if (pt.x >= rc.right - cxEdge)
        return 2;
    return 0;
}

// Needs Alt or fForce, a box under the point and a device context; without one of them nothing
// changes and FALSE is returned.
BOOL FrmAppBarToggleBoxKind(POINT pt, BOOL fForce)
{
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr || (!fForce && !BoxRowAltDown()))
        return FALSE;
    CStatusBox* pBox = FrmAppBarHitBox(pt, 0);
    if (pBox == nullptr)
        return FALSE;
    const HDC hdc = pArea->AcquireDC();
    if (hdc == nullptr)
        return FALSE;
    pBox->SetMode(pBox->m_nMode == kStatusBoxTextMode ? kStatusBoxIconMode : kStatusBoxTextMode);
    pBox->m_bNeedsFormat = TRUE;
    // The box is measured again with automatic width, since a width chosen for text does not suit
    // a picture, nor the other way round. The mode must be set before this call.
    pBox->Place(pBox->m_x, pArea->y + pArea->cyBorder, kStatusBoxAutoWidth, pArea->cy - 2 * pArea->cyBorder, hdc);
    pBox->Format();
    pArea->TotalWidth(hdc);
    pArea->ReleaseDC(hdc);
    FrmAppBarRelayout();
    // The new width may have moved the box from under the pointer. The pointer is then put at the
    // box's middle, at the same height, so that a further switch at that spot meets the same box.
    if (FrmAppBarHitBox(pt, 0) != pBox) {
        const RECT rc = BoxRowRect(pBox);
        POINT ptMiddle{(rc.left + rc.right) / 2, pt.y};
        ClientToScreen(pArea->hWnd, &ptMiddle);
        SetCursorPos(ptMiddle.x, ptMiddle.y);
    }
    return TRUE;
}

// A return of 0 means the box has been deleted, so the caller must drop pBox. A null box, or one
// not in the row, returns 1 with nothing changed.
int FrmAppBarDragBox(POINT pt, const RECT* prcDrag, CStatusBox* pBox, int nMode, BOOL* pfChanged)
{
    *pfChanged = FALSE;
    STATUSAREA* pArea = BoxRowArea();
    if (pArea == nullptr || pBox == nullptr || pArea->IndexOf(pBox) < 0)
        return 1;
    RECT rcAllowed{};
    // A resize may reach across the whole bar, while a move must end inside the area, since a drop
    // outside it removes the box.
    if (nMode != 0)
        GetClientRect(pArea->hWnd, &rcAllowed);
    else
        pArea->GetRect(&rcAllowed);
    rcAllowed.left += pArea->cxBorder;
    rcAllowed.right -= pArea->cxBorder;
    const RECT rcBox = BoxRowRect(pBox);
    if (nMode == 1 || nMode == 2) {
        // The upper bound is raised to at least the left one, because std::clamp() is undefined
        // when its bounds are reversed, as they would be in a very narrow window.
        const int x = std::clamp(static_cast<int>(pt.x), static_cast<int>(rcAllowed.left),
                                 static_cast<int>(std::max(rcAllowed.left, rcAllowed.right)));
        // Mode 1 measures from the pointer to the right edge, mode 2 from the left edge to the
        // pointer. For a box at 100..160, mode 1 with x at 90 gives 70; with x at 150 it gives 10,
        // which is raised to kStatusBoxMinWidth, 20.
        int cx = nMode == 1 ? rcBox.right - x : x - rcBox.left;
        cx = std::max(cx, kStatusBoxMinWidth);
        if (cx != pBox->Width()) {
            pBox->SetFixedWidth(cx);
            *pfChanged = TRUE;
            pArea->TotalWidth(nullptr);
            FrmAppBarRelayout();
        }
        return 1;
    }
    if (!PtInRect(&rcAllowed, pt)) {
        FrmAppBarRemoveBox(pBox->Kind());
        *pfChanged = TRUE;
        return 0;
    }
    // Where the press started: the pointer less the distance the focus rectangle moved.
    const int xStart = prcDrag != nullptr ? pt.x - (prcDrag->left - rcBox.left) : rcBox.left;
    const int cxGap = BoxRowMaxGap(*pArea);
    // With a focus rectangle this is the distance it moved: a box at 100 whose rectangle ends at
    // 130, dropped at x 200, gives xStart 170 and dx 30. Without one it is the pointer's offset
    // from the box's left edge.
    const int dx = pt.x - xStart;
    if (dx > cxGap || dx < -cxGap) {
        // The hit test is widened along the direction of the drag, so a pointer in the gap just
        // past a box's edge still picks a target.
        CStatusBox* pTarget = FrmAppBarHitBox(pt, dx < 0 ? -cxGap : cxGap);
        if (pTarget != nullptr && pTarget != pBox) {
            FrmAppBarMoveBox(pBox, pTarget);
            *pfChanged = TRUE;
        }
    }
    return 1;
}
