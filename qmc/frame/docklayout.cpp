// docklayout.cpp: the docked toolbars along the four sides of the main frame's client area.
#include "frame/docklayout.h"

#include "platform/win/winuser.h"

#include <array>

namespace {

// Row slots per side: slot 0 stays empty, a bar on row r sits in slot r.
inline constexpr int kDlRowSlots = 12;
inline constexpr int kDlLastRow = kDlRowSlots - 1;
// Neighbouring bars and rows overlap by this much.
inline constexpr LONG kDlOverlap = 2;
inline constexpr UINT kDlMoveFlags = SWP_NOCOPYBITS | SWP_NOACTIVATE | SWP_NOZORDER;

enum DlSide { kDlLeft, kDlTop, kDlRight, kDlBottom, kDlFloating, kDlSides };

int DlSideOf(WORD wLocation)
{
    switch (wLocation) {
    case kBarLocLeft: return kDlLeft;
    case kBarLocTop: return kDlTop;
    case kBarLocRight: return kDlRight;
    case kBarLocBottom: return kDlBottom;
    case kBarLocPalette: return kDlFloating;
    default: return -1;
    }
}

// An answer of the bar clamped to 1 .. its size limit (a limit of 0 sets no bound).
WORD DlClamp(WORD wAnswer, WORD wLimit)
{
    if (wAnswer == 0)
        return 1;
    if (wLimit != 0 && wAnswer >= wLimit)
        return wLimit;
    return wAnswer;
}

using DlRows = std::array<BARINFO*, kDlRowSlots>;

// Files the bar in its row's slot (a later bar of the same row replaces the earlier one); a row
// outside 1 .. 11 takes the first free slot, so a bar never drops out of the layout.
void DlFile(DlRows& rows, BARINFO& bar)
{
    LONG lRow = bar.lDockOrder;
    if (lRow < 1 || lRow > kDlLastRow) {
        lRow = 0;
        for (int r = 1; r <= kDlLastRow && lRow == 0; ++r)
            if (rows[r] == nullptr)
                lRow = r;
        if (lRow == 0)
            lRow = kDlLastRow;
    }
    rows[lRow] = &bar;
}

}  // namespace

HDWP FrmLayoutDockedBars(BARTABLE& table, RECT* prc, HDWP hdwp, IFrmInPlaceBorder* pInPlace)
{
    if (table.cCreated == 0 || prc == nullptr)
        return hdwp;
    const RECT rc = *prc;
    const WORD cxRect = WORD(rc.right - rc.left);
    const WORD cyRect = WORD(rc.bottom - rc.top);

    std::array<DlRows, kDlSides> sides{};
    for (int i = 0; i < kBarSlots; ++i) {
        BARINFO& bar = table.aBars[i];
        const int iSide = DlSideOf(bar.wLocation);
        if (bar.fCreated == 0 || bar.fShown == 0 || bar.pLayout == nullptr || iSide < 0)
            continue;
        // The width the bar needs across the full height, the height across the full width.
        const WORD cxNeeded = DlClamp(bar.pLayout->ExtentForHeight(cyRect), bar.wSizeLimit);
        const WORD cyNeeded = DlClamp(bar.pLayout->ExtentForWidth(cxRect), bar.wSizeLimit);
        bar.pLayout->SetHeightFromExtent(cyNeeded);
        bar.pLayout->SetWidthFromExtent(cxNeeded);
        bar.cxDocked = cxNeeded;
        bar.cyDocked = cyNeeded;
        DlFile(sides[iSide], bar);
    }

    // Each real side: its rows renumbered from 1 while they are filled, and its thickness (the
    // bars that are placed, overlapping by 2, plus the 2 the outermost overlap takes back).
    std::array<LONG, 4> sums{};
    for (int s = kDlLeft; s <= kDlBottom; ++s) {
        DlRows& rows = sides[s];
        bool fAny = false;
        for (int r = 1; r <= kDlLastRow; ++r) {
            if (rows[r] == nullptr)
                continue;
            fAny = true;
            const bool fAcross = s == kDlLeft || s == kDlRight;
            sums[s] += LONG(fAcross ? rows[r]->cxDocked : rows[r]->cyDocked) - kDlOverlap;
        }
        if (!fAny) {
            table.acDocked[s] = 0;
            continue;
        }
        int cRows = 0;
        while (cRows + 1 <= kDlLastRow && rows[cRows + 1] != nullptr) {
            ++cRows;
            rows[cRows]->lDockOrder = cRows;
        }
        table.acDocked[s] = DWORD(cRows);
        sums[s] += kDlOverlap;
    }

    if (pInPlace != nullptr) {
        const RECT rcWidths{sums[kDlLeft], sums[kDlTop], sums[kDlRight], sums[kDlBottom]};
        if (!pInPlace->RequestBorderSpace(rcWidths)) {
            pInPlace->SetBorderSpace(RECT{0, 0, 0, 0});
            return hdwp;
        }
        pInPlace->SetBorderSpace(rcWidths);
    }

    // The inner edges of the top and bottom sides bound the left and right columns.
    const LONG yTopInner = sums[kDlTop] != 0 ? rc.top + sums[kDlTop] - kDlOverlap : rc.top;
    const LONG yBottomInner = sums[kDlBottom] != 0 ? rc.bottom - sums[kDlBottom] + kDlOverlap : rc.bottom;
    const RECT aAreas[4] = {
        {rc.left, yTopInner, rc.left + sums[kDlLeft], yBottomInner},
        {rc.left, rc.top, rc.right, rc.top + sums[kDlTop]},
        {rc.right - sums[kDlRight], yTopInner, rc.right, yBottomInner},
        {rc.left, rc.bottom - sums[kDlBottom], rc.right, rc.bottom},
    };
    auto tellAreas = [&](BARINFO& bar) {
        for (int s = kDlLeft; s <= kDlBottom; ++s)
            bar.pLayout->SetDockArea(kBarMsgDockLeft + UINT(s), aAreas[s]);
    };
    auto place = [&](BARINFO& bar, const RECT& rcBar) {
        tellAreas(bar);
        if (bar.hWnd == nullptr)
            return;
        const int cx = rcBar.right - rcBar.left;
        const int cy = rcBar.bottom - rcBar.top;
        if (hdwp != nullptr)
            hdwp = DeferWindowPos(hdwp, bar.hWnd, nullptr, rcBar.left, rcBar.top, cx, cy, kDlMoveFlags);
        else
            SetWindowPos(bar.hWnd, nullptr, rcBar.left, rcBar.top, cx, cy, kDlMoveFlags);
    };

    LONG x = rc.left;
    for (int r = 1; r <= kDlLastRow; ++r)
        if (BARINFO* pBar = sides[kDlLeft][r]) {
            place(*pBar, RECT{x, yTopInner, x + pBar->cxDocked, yBottomInner});
            x += pBar->cxDocked - kDlOverlap;
        }
    LONG y = rc.top;
    for (int r = 1; r <= kDlLastRow; ++r)
        if (BARINFO* pBar = sides[kDlTop][r]) {
            place(*pBar, RECT{rc.left - 1, y, rc.right + 1, y + pBar->cyDocked});
            y += pBar->cyDocked - kDlOverlap;
        }
    x = rc.right;
    for (int r = 1; r <= kDlLastRow; ++r)
        if (BARINFO* pBar = sides[kDlRight][r]) {
            place(*pBar, RECT{x - pBar->cxDocked, yTopInner, x, yBottomInner});
            x -= pBar->cxDocked - kDlOverlap;
        }
    y = rc.bottom;
    for (int r = 1; r <= kDlLastRow; ++r)
        if (BARINFO* pBar = sides[kDlBottom][r]) {
            place(*pBar, RECT{rc.left - 1, y - pBar->cyDocked, rc.right + 1, y});
            y -= pBar->cyDocked - kDlOverlap;
        }
    for (int r = 1; r <= kDlLastRow; ++r)
        if (BARINFO* pBar = sides[kDlFloating][r])
            tellAreas(*pBar);

    prc->left += sums[kDlLeft];
    prc->top += sums[kDlTop];
    prc->right -= sums[kDlRight];
    prc->bottom -= sums[kDlBottom];
    return hdwp;
}
