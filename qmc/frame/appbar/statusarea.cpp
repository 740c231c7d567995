// statusarea.cpp: the status-box area of the application bar: layout, the shared device
// context, painting with separators, the hover frame and the refreshes.
#include "frame/appbar/statusarea.h"

#include "core/cleanstate.h"
#include "core/idleseams.h"
#include "core/settings.h"
#include "core/wndhelpers.h"
#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "frame/appbar/boxrow.h"
#include "frame/appbar/statusbox.h"
#include "frame/docwndinfo.h"
#include "frame/draw3d.h"
#include "frame/seams.h"
#include "platform/maker/wtim/wtim.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <algorithm>

namespace {

// Flags added to a box's frame style to draw and to remove its hover frame.
constexpr WORD kFrm3DHoverDraw = 0x1000;
constexpr WORD kFrm3DHoverErase = 0x2000;
// The view mode of a document window in page view.
constexpr WORD kStatusAreaPageView = 1;

// Left and top edges count as inside, right and bottom do not, as with PtInRect(). Boxes that
// touch, which a picture gap of 0 allows, therefore do not both claim the shared column.
BOOL StatusAreaPointIn(const RECT& rc, POINT pt)
{
    return pt.x >= rc.left && pt.x < rc.right && pt.y >= rc.top && pt.y < rc.bottom;
}

BOOL StatusAreaSameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

// Asks the idle job for a refresh of the bar and marks the application as not clean.
void StatusAreaRequestRefresh()
{
    AppRequestIdleAppBarBoxes();
    g_fAppStateClean = FALSE;
}

}  // namespace

// Resets every member first, which drops the box pointers without deleting the boxes, so a used
// area must go through Destroy() before this. The spacing follows the bar's base unit: a unit of 8
// gives a border of 4, text and mixed gaps of 6 and no gap between pictures.
void STATUSAREA::Init(HWND hWndBar, HFONT hFontBar, int yTop, int cyBar)
{
    *this = STATUSAREA{};
    hWnd = hWndBar;
    hFont = hFontBar;
    y = yTop;
    cy = cyBar;
    const int cxUnit = FrmAppBarBaseUnitX();
    cxBorder = cxUnit / 2;
    cxTextGap = cxUnit * 3 / 4;
    cxMixedGap = cxUnit * 3 / 4;
    cxIconGap = 0;
    cy = AppBarHeightForFont(hFontBar, &cyLine, &cyBorder);
}

// Deletes the old boxes and clears the pointers to them before asking for the device context, so a
// failure there returns 0 and leaves an empty row. Settings whose box cannot be created, and the
// tag box while SGML is off, are skipped, so the row may be shorter than the list.
int STATUSAREA::CreateBoxes(const STATUSBOXSETTING* pSettings, int cSettings, WORD wSize)
{
    wFontSize = wSize;
    for (CStatusBox* pBox : boxes)
        delete pBox;
    boxes.clear();
    pHoverBox = pPressedBox = pTipBox = pHotBox = nullptr;
    fHoverShown = FALSE;
    // Held for the whole loop, so each box is measured with the bar's font selected.
    const HDC hdcArea = AcquireDC();
    if (hdcArea == nullptr)
        return 0;
    xLayout = x + cxBorder;
    for (int i = 0; i < cSettings; ++i) {
        const STATUSBOXSETTING& setting = pSettings[i];
        if (setting.nKind == kStatusBoxCurrentTag && !g_fAppSgmlEnabled)
            continue;
        CStatusBox* pBox = FrmCreateStatusBox(setting.nKind);
        if (pBox == nullptr)
            continue;
        pBox->SetMode(setting.fText != 0 ? kStatusBoxTextMode : kStatusBoxIconMode);
        pBox->Place(xLayout, y + cyBorder, setting.cxFixed, cy - 2 * cyBorder, hdcArea);
        boxes.push_back(pBox);
        // A gap depends on the modes of both neighbours, so the one after the previous box can be
        // told only when the new box is in the vector; hence the index size - 2.
        if (boxes.size() >= 2)
            xLayout += GapAfter(boxes.size() - 2);
        xLayout += pBox->Width();
    }
    TotalWidth(hdcArea);
    ReleaseDC(hdcArea);
    return 1;
}

// Must run after a change to the boxes, their order, modes or widths, because GetRect(), and
// through it the hit tests, relies on cxTotal. With a border of 4, text boxes of 40 and 30 and a
// text gap of 6, the result is 8 + 40 + 6 + 30 = 84.
int STATUSAREA::TotalWidth(HDC /*hdcGiven*/)
{
    int cx = 2 * cxBorder;
    for (size_t i = 0; i < boxes.size(); ++i)
        cx += boxes[i]->Width() + GapAfter(i);
    cxTotal = cx;
    return cxTotal;
}

// A fixed width of -1 means none is set, and the measured total is used.
int STATUSAREA::Width() const
{
    return cxFixed != -1 ? cxFixed : cxTotal;
}

// Two texts get the text gap, two pictures the icon gap and a mixed pair the mixed gap. The last
// box has none after it, so sums over the row need no special case for its end.
int STATUSAREA::GapAfter(size_t i) const
{
    if (i + 1 >= boxes.size())
        return 0;
    const int nThis = boxes[i]->m_nMode;
    const int nNext = boxes[i + 1]->m_nMode;
    if (nThis != nNext)
        return cxMixedGap;
    return nThis == kStatusBoxTextMode ? cxTextGap : cxIconGap;
}

// Places the boxes from left to right at their present widths, without measuring them again.
// cxTotal takes the given width and holds it until the next TotalWidth(). The result is the last
// box's width, or 0 for an empty row.
int STATUSAREA::Layout(int xArea, int yArea, int cxArea, int cyArea)
{
    // The area starts one scroll bar's width to the left of the given position: with a scroll bar
    // of 17, 300 becomes 283.
    x = xArea - GetSystemMetrics(SM_CXVSCROLL);
    xLayout = x + cxBorder;
    y = yArea;
    cxTotal = cxArea;
    cy = cyArea;
    int cxLast = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        CStatusBox* pBox = boxes[i];
        pBox->m_x = xLayout;
        cxLast = pBox->Width();
        xLayout += cxLast + GapAfter(i);
    }
    return cxLast;
}

void STATUSAREA::GetRect(RECT* prc) const
{
    prc->left = x;
    prc->top = y;
    prc->right = x + Width();
    prc->bottom = y + cy;
}

int STATUSAREA::IndexOf(const CStatusBox* pBox) const
{
    const auto it = std::find(boxes.begin(), boxes.end(), pBox);
    return it == boxes.end() ? -1 : static_cast<int>(it - boxes.begin());
}

// Hands out one shared, counted context: the first call gets and prepares it, nested calls only
// raise the count. Each successful call needs one ReleaseDC(); a null result did not raise the
// count and must not be released.
HDC STATUSAREA::AcquireDC()
{
    if (hdc == nullptr) {
        const HDC hdcNew = GetDC(hWnd);
        if (hdcNew == nullptr)
            return nullptr;
        // The face brush stays selected, so the PATCOPY fills in FillBorder() and PaintBox() lay
        // down the bar's background.
        if (g_frmAppBar.hbrFace != nullptr) {
            UnrealizeObject(g_frmAppBar.hbrFace);
            SelectObject(hdcNew, g_frmAppBar.hbrFace);
        }
        hFontSaved = static_cast<HFONT>(SelectObject(hdcNew, hFont));
        SetTextAlign(hdcNew, TA_LEFT);
        SetBkMode(hdcNew, TRANSPARENT);
        SetTextColor(hdcNew, RGB(0, 0, 0));
        SetBkColor(hdcNew, GetSysColor(COLOR_BTNFACE));
        // A context from GetDC() may start with default settings, so the pen position saved by the
        // last ReleaseDC() is put back.
        MoveToEx(hdcNew, xPen, yPen, nullptr);
        hdc = hdcNew;
    }
    ++cAcquired;
    return hdc;
}

// Only the call that matches the first AcquireDC() really gives the context back. Until then the
// font and the pen position stay in force for the outer users.
void STATUSAREA::ReleaseDC(HDC /*hdcGiven*/)
{
    if (hdc == nullptr)
        return;
    if (--cAcquired > 0)
        return;
    cAcquired = 0;
    POINT pt{};
    // MoveToEx() returns the old position through its last argument; the move to 0, 0 serves only
    // to read it.
    MoveToEx(hdc, 0, 0, &pt);
    xPen = pt.x;
    yPen = pt.y;
    if (hFontSaved != nullptr)
        SelectObject(hdc, hFontSaved);
    hFontSaved = nullptr;
    ::ReleaseDC(hWnd, hdc);
    hdc = nullptr;
}

// With a rectangle, fills it including its right and bottom edges, so 10..20 is 11 pixels wide.
// With null, fills four strips round the boxes: for an area 200 by 24 with borders of 4 and 3, two
// strips of 200 by 3 at top and bottom and two of 4 by 18 at the sides.
void STATUSAREA::FillBorder(HDC hdcGiven, const RECT* prc)
{
    if (prc != nullptr) {
        PatBlt(hdcGiven, prc->left, prc->top, prc->right - prc->left + 1, prc->bottom - prc->top + 1, PATCOPY);
        return;
    }
    RECT rc;
    GetRect(&rc);
    const int cx = rc.right - rc.left;
    PatBlt(hdcGiven, rc.left, rc.top, cx, cyBorder, PATCOPY);
    PatBlt(hdcGiven, rc.left, rc.bottom - cyBorder, cx, cyBorder, PATCOPY);
    const int cyMiddle = cy - 2 * cyBorder;
    PatBlt(hdcGiven, rc.left, rc.top + cyBorder, cxBorder, cyMiddle, PATCOPY);
    PatBlt(hdcGiven, rc.right - cxBorder, rc.top + cyBorder, cxBorder, cyMiddle, PATCOPY);
}

void STATUSAREA::Paint(HDC hdcGiven)
{
    // The fills below wipe out the hover frame, so it is marked as gone; PaintBox() draws it again
    // through UpdateHover() if the pointer is on a box.
    fHoverShown = FALSE;
    const HDC hdcArea = hdcGiven != nullptr ? hdcGiven : AcquireDC();
    if (hdcArea == nullptr)
        return;
    // A context handed in (WM_PAINT's) is shared by the boxes' hover frames too.
    const HDC hdcHeld = hdc;
    const int cHeld = cAcquired;
    // The caller's context stands in as the shared one with a count of 1. UpdateHover() then takes
    // the count to 2 and back to 1, so ReleaseDC() does not give back a context that the caller
    // owns.
    if (hdcGiven != nullptr && hdc == nullptr) {
        hdc = hdcGiven;
        cAcquired = 1;
    }
    FillBorder(hdcArea, nullptr);
    for (size_t i = 0; i < boxes.size(); ++i)
        PaintBox(hdcArea, i);
    if (hdcGiven != nullptr) {
        // Puts back what was held before, so the area keeps no handle to the caller's context
        // after the paint.
        hdc = hdcHeld;
        cAcquired = cHeld;
    } else {
        ReleaseDC(hdcArea);
    }
}

// Clears the box's column over the area's full height, together with the gap to its right, then
// draws the hover frame, the box and, between two text boxes, a separator. The order matters,
// since the fill would erase whatever was drawn earlier.
void STATUSAREA::PaintBox(HDC hdcGiven, size_t i)
{
    if (i >= boxes.size() || hdcGiven == nullptr)
        return;
    CStatusBox* pBox = boxes[i];
    const int cxGap = GapAfter(i);
    const BOOL fSeparator = i + 1 < boxes.size() && pBox->m_nMode == kStatusBoxTextMode &&
                            boxes[i + 1]->m_nMode == kStatusBoxTextMode;
    RECT rcBox;
    pBox->GetRect(&rcBox, POINT{});
    RECT rcColumn{rcBox.left, y, rcBox.right + cxGap, y + cy};
    PatBlt(hdcGiven, rcColumn.left, rcColumn.top, rcColumn.right - rcColumn.left, rcColumn.bottom - rcColumn.top,
           PATCOPY);
    UpdateHover(pBox);
    pBox->Paint(hdcGiven, &rcBox);
    if (!fSeparator)
        return;
    // The separator is a dark line with a light one to its right, in the middle of the gap: for a
    // box ending at 100 and a gap of 6, they stand at 102 and 103.
    const int xSep = rcBox.right + cxGap / 2;
    const int ySep = y + cyBorder / 2;
    // The part below the bar window is clipped by the window's own context.
    const int cySep = cy + cyBorder;
    const HGDIOBJ hbrOld = SelectObject(hdcGiven, GetSysColorBrush(COLOR_BTNSHADOW));
    PatBlt(hdcGiven, xSep - 1, ySep, 1, cySep, PATCOPY);
    SelectObject(hdcGiven, GetSysColorBrush(COLOR_BTNHIGHLIGHT));
    PatBlt(hdcGiven, xSep, ySep, 1, cySep, PATCOPY);
    SelectObject(hdcGiven, hbrOld);
}

// Draws the frame when the pointer is on pBox and removes one that no longer applies; null only
// removes. The pointer is read here, so callers may pass a box merely because they are painting
// it.
void STATUSAREA::UpdateHover(CStatusBox* pBox)
{
    BOOL fInside = FALSE;
    BOOL fSameRect = FALSE;
    RECT rcBox{};
    if (pBox != nullptr) {
        pBox->GetRect(&rcBox, POINT{});
        POINT pt{};
        GetCursorPos(&pt);
        ScreenToClient(hWnd, &pt);
        fInside = StatusAreaPointIn(rcBox, pt);
        // The pointer is still on the box that has the frame and another box is being painted, so
        // the frame stays.
        if (!fInside && fHoverShown && StatusAreaPointIn(rcHover, pt))
            return;
        fSameRect = fHoverShown && StatusAreaSameRect(rcHover, rcBox);
    }
    const BOOL fWasShown = fHoverShown;
    const HDC hdcArea = AcquireDC();
    if (hdcArea == nullptr)
        return;
    // The frame is erased at the rectangle where it was drawn, with the style of the box that
    // owned it. When the same rectangle is to be framed again, it is simply drawn over, without a
    // flicker.
    if (fHoverShown && !fSameRect) {
        const WORD wStyle = pHoverBox != nullptr ? pHoverBox->m_wFrameStyle : 1;
        FrmDrawFrame3D(hdcArea, static_cast<WORD>(wStyle | kFrm3DHoverErase), rcHover.left, rcHover.top,
                       rcHover.right - rcHover.left, rcHover.bottom - rcHover.top);
        fHoverShown = FALSE;
    }
    if (fInside) {
        FrmDrawFrame3D(hdcArea, static_cast<WORD>(pBox->m_wFrameStyle | kFrm3DHoverDraw), rcBox.left, rcBox.top,
                       rcBox.right - rcBox.left, rcBox.bottom - rcBox.top);
        fHoverShown = TRUE;
        pHoverBox = pBox;
        rcHover = rcBox;
    } else {
        // Forgetting the tip's box lets the tip appear again when the pointer comes back.
        pTipBox = nullptr;
    }
    ReleaseDC(hdcArea);
    // The timer runs while a frame is shown, because a pointer that leaves the window sends it no
    // more moves; FrmStatusAreaTimer() then notices and removes the frame. The id is stored only
    // if the timer was really set, so a failed attempt can be repeated.
    if (fHoverShown && !fWasShown && uHoverTimer == 0)
        uHoverTimer = WtimSetTimer(hWnd, kStatusAreaHoverTimer, kStatusAreaHoverMs) != 0 ? kStatusAreaHoverTimer : 0;
    else if (!fHoverShown && fWasShown && uHoverTimer != 0) {
        WtimKillTimer(hWnd, uHoverTimer);
        uHoverTimer = 0;
    }
}

// Refreshes the boxes' values and formats those that changed, painting them only with fPaint.
// Returns 1 if any changed, and 0 also when it cannot run: with a paint callback installed,
// without a document or context, or when painting into a hidden bar.
int STATUSAREA::RefreshAll(BOOL fPaint)
{
    if (g_frmAppBar.pfnPaintCallback != nullptr)
        return 0;
    if (fPaint && (hWnd == nullptr || !IsWindowVisible(hWnd)))
        return 0;
    if (g_eng.hDocCurrent == nullptr)
        return 0;
    const HDC hdcArea = AcquireDC();
    if (hdcArea == nullptr)
        return 0;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    LONG lX = 0;
    LONG lY = 0;
    // The position is brought up to date before the snapshot below, and the snapshot before the
    // loop, since a Refresh() run earlier would read the old state.
    FrmGetInsertionPosition(&lX, &lY, pInfo != nullptr && pInfo->viewMode == kStatusAreaPageView);
    FmtGotoSavedMark();
    // The boxes read the insertion point's page and cell from the cursor-state record.
    EngSnapshotCursorState(0);
    int nChanged = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        if (boxes[i]->Refresh() == 0)
            continue;
        nChanged = 1;
        boxes[i]->Format();
        if (fPaint)
            PaintBox(hdcArea, i);
    }
    ReleaseDC(hdcArea);
    return nChanged;
}

// Lock keys do not depend on a document, so this works without one, where RefreshAll() gives up.
// The lock boxes are painted even when unchanged.
int STATUSAREA::RefreshLockBoxes()
{
    const HDC hdcArea = AcquireDC();
    if (hdcArea == nullptr)
        return 0;
    int nChanged = 0;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const int nKind = boxes[i]->Kind();
        if (nKind != kStatusBoxCapsLock && nKind != kStatusBoxNumLock && nKind != kStatusBoxScrollLock)
            continue;
        nChanged |= boxes[i]->Refresh();
        boxes[i]->Format();
        PaintBox(hdcArea, i);
    }
    ReleaseDC(hdcArea);
    return nChanged;
}

// Every box is asked for its state, even after painting has proved impossible; only the painting
// is then left to the idle job. The context is taken at the first change, so a pass without
// changes costs none.
void STATUSAREA::UpdateEnabled()
{
    HDC hdcArea = nullptr;
    BOOL fPending = FALSE;
    for (size_t i = 0; i < boxes.size(); ++i) {
        const BOOL fWas = boxes[i]->m_bEnabled;
        boxes[i]->UpdateEnabled(0);
        // Both sides are reduced to yes or no first, since two different nonzero BOOL values mean
        // the same state.
        if ((boxes[i]->m_bEnabled != 0) == (fWas != 0) || fPending)
            continue;
        if (hdcArea == nullptr) {
            if (hWnd != nullptr && IsWindowVisible(hWnd))
                hdcArea = AcquireDC();
            if (hdcArea == nullptr) {
                StatusAreaRequestRefresh();
                // One request covers the whole bar, so later changes in this pass neither ask
                // again nor try for a context.
                fPending = TRUE;
                continue;
            }
        }
        PaintBox(hdcArea, i);
    }
    if (hdcArea != nullptr)
        ReleaseDC(hdcArea);
}

// Stops the timer while the window handle is still at hand, then deletes the boxes, which the area
// owns, and clears the pointers to them. A second call finds no timer and no boxes.
void STATUSAREA::Destroy()
{
    if (uHoverTimer != 0 && hWnd != nullptr)
        WtimKillTimer(hWnd, uHoverTimer);
    uHoverTimer = 0;
    for (CStatusBox* pBox : boxes)
        delete pBox;
    boxes.clear();
    boxes.shrink_to_fit();
    pHoverBox = pPressedBox = pTipBox = pHotBox = nullptr;
    FrmFreeStatusBoxStrips(FALSE);
}

// kStatusBoxKinds stands for all boxes: they are marked and refreshed at once, provided the bar is
// visible, and the result tells whether any changed. A single kind is only marked and left to the
// idle job, and the result tells whether such a box exists.
int DspRefreshStatusBox(int nKind)
{
    STATUSAREA* pArea = g_frmAppBar.pStatusArea;
    if (pArea == nullptr)
        return 0;
    if (nKind == kStatusBoxKinds) {
        if (g_frmAppBar.hWnd == nullptr || !IsWindowVisible(g_frmAppBar.hWnd))
            return 0;
        for (CStatusBox* pBox : pArea->boxes)
            pBox->m_bNeedsFormat = TRUE;
        return pArea->RefreshAll(TRUE);
    }
    int nMatched = 0;
    for (CStatusBox* pBox : pArea->boxes) {
        if (pBox->Kind() != nKind)
            continue;
        pBox->m_bNeedsFormat = TRUE;
        StatusAreaRequestRefresh();
        nMatched = 1;
    }
    return nMatched;
}

// Returns TRUE for a hover tick it has dealt with and otherwise hands fDragging back unchanged.
// Ticks during a press or a drag are left alone, so the frame does not change under them.
BOOL FrmStatusAreaTimer(UINT_PTR uTimer, BOOL fDragging)
{
    STATUSAREA* pArea = g_frmAppBar.pStatusArea;
    if (pArea == nullptr || pArea->pPressedBox != nullptr || fDragging || uTimer != kStatusAreaHoverTimer)
        return fDragging;
    POINT pt{};
    GetCursorPos(&pt);
    ScreenToClient(pArea->hWnd, &pt);
    // UpdateHover(nullptr) erases the frame and stops the timer itself. The other branch stops a
    // timer whose frame went away without it, as when Paint() or CreateBoxes() clears fHoverShown.
    if (pArea->fHoverShown && !StatusAreaPointIn(pArea->rcHover, pt))
        pArea->UpdateHover(nullptr);
    else if (pArea->uHoverTimer != 0 && !pArea->fHoverShown) {
        WtimKillTimer(pArea->hWnd, pArea->uHoverTimer);
        pArea->uHoverTimer = 0;
    }
    return TRUE;
}

int FrmRefreshLockKeys()
{
    STATUSAREA* pArea = g_frmAppBar.pStatusArea;
    return pArea != nullptr ? pArea->RefreshLockBoxes() : 0;
}
