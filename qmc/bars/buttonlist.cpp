// buttonlist.cpp: the application bar's button frames and their hover.
#include "bars/buttonlist.h"

#include "docwnd/winroutines.h"
#include "platform/win/win32.h"

namespace {

// One filled rectangle with the selected brush and the null pen (the far edges excluded).
void BarFill(HDC hdc, HBRUSH hBrush, int left, int top, int right, int bottom)
{
    if (right <= left || bottom <= top)
        return;
    const RECT rc{left, top, right, bottom};
    FillRect(hdc, &rc, hBrush);
}

}  // namespace

void BarDrawButtonFrame(HDC hdc, WORD wFlags, int x, int y, int cx, int cy)
{
    if (hdc == nullptr || cx <= 0 || cy <= 0)
        return;
    // The pushed look draws edges over the face and is sunken unless the pointer left it.
    WORD wEdges = 0;
    WORD wFill = 0;
    WORD wStyle = 0;
    if ((wFlags & kBarBtnPushed) != 0) {
        wEdges = kBarBtnEdgesFilled;
        wStyle = WORD(wFlags & 0x7FFF);
        if ((wFlags & kBarBtnOutside) == 0)
            wStyle |= kBarBtnSunken;
    } else {
        wEdges = WORD(wFlags & (kBarBtnEdgesFilled | kBarBtnHover | kBarBtnUnhover));
        wFill = WORD(wFlags & (kBarBtnHover | kBarBtnUnhover));
        wStyle = WORD(wFlags & 0x7FFF);
        if (wFill != 0 && (wStyle & kBarBtnLatched) != 0)
            return;
    }
    if (wStyle == 0)
        wStyle = 1;
    const bool bDithered = (wStyle & kBarBtnSolid) == 0 && (wStyle & (kBarBtnLatched | kBarBtnChecked)) != 0;
    const bool bSunken = (wStyle & (kBarBtnSunken | kBarBtnLatched)) != 0;
    const COLORREF rgbFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF rgbHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF rgbShadow = GetSysColor(COLOR_BTNSHADOW);
    const int right = x + cx;
    const int bottom = y + cy;
    // The halftone face mixes the highlight (text colour) with the face (background colour).
    if (wFill == 0) {
        if (bDithered) {
            const COLORREF rgbOldText = SetTextColor(hdc, rgbHighlight);
            const COLORREF rgbOldBack = SetBkColor(hdc, rgbFace);
            POINT ptOld{};
            SetBrushOrgEx(hdc, 0, 0, &ptOld);
            BarFill(hdc, VwPatternBrush(), x, y, right, bottom);
            SetBrushOrgEx(hdc, ptOld.x, ptOld.y, nullptr);
            SetTextColor(hdc, rgbOldText);
            SetBkColor(hdc, rgbOldBack);
        } else {
            HBRUSH hFace = CreateSolidBrush(rgbFace);
            BarFill(hdc, hFace, x, y, right, bottom);
            DeleteObject(hFace);
        }
    }
    if (wEdges == 0 && !bSunken)
        return;
    // A removed hover frame takes the face colour on every side; a latched one keeps its top
    // and left.
    const bool bErase = (wFill & kBarBtnUnhover) != 0 && (wStyle & kBarBtnLatched) == 0;
    HBRUSH hFar = CreateSolidBrush(bErase ? rgbFace : (bSunken ? rgbHighlight : rgbShadow));
    BarFill(hdc, hFar, x + 1, bottom - 1, right, bottom);
    BarFill(hdc, hFar, right - 1, y + 1, right, bottom);
    DeleteObject(hFar);
    HBRUSH hNear = CreateSolidBrush(bErase ? rgbFace : (bSunken ? rgbShadow : rgbHighlight));
    BarFill(hdc, hNear, x, y, x + 1, bottom - 1);
    BarFill(hdc, hNear, x, y, right - 1, y + 1);
    DeleteObject(hNear);
}

void BarButtonListHover(BARBUTTONLIST& list, int iButton)
{
    const int cButtons = static_cast<int>(list.buttons.size());
    if (iButton < 0 || iButton >= cButtons)
        iButton = -1;
    if (iButton == list.iHover)
        return;
    const int iPrevious = list.iHover;
    list.iHover = iButton;
    if (HDC hdc = list.hBar != nullptr ? GetDC(list.hBar) : nullptr; hdc != nullptr) {
        if (iPrevious >= 0 && iPrevious < cButtons) {
            const BARBUTTON& b = list.buttons[size_t(iPrevious)];
            BarDrawButtonFrame(hdc, WORD(b.wFlags | kBarBtnUnhover), b.rc.left, b.rc.top,
                               b.rc.right - b.rc.left, b.rc.bottom - b.rc.top);
        }
        if (iButton >= 0) {
            const BARBUTTON& b = list.buttons[size_t(iButton)];
            BarDrawButtonFrame(hdc, WORD(b.wFlags | kBarBtnHover), b.rc.left, b.rc.top,
                               b.rc.right - b.rc.left, b.rc.bottom - b.rc.top);
        }
        ReleaseDC(list.hBar, hdc);
    }
    // The timer notices a pointer that left the bar without a move over it.
    if (iButton >= 0 && !list.fTimer && list.hBar != nullptr)
        list.fTimer = SetTimer(list.hBar, kBarHoverTimer, kBarHoverMs, nullptr) != 0;
    if (iButton < 0 && list.fTimer) {
        KillTimer(list.hBar, kBarHoverTimer);
        list.fTimer = FALSE;
    }
}
