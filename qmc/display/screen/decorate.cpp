// decorate.cpp: underlines and strike-outs of screen text, their patterned and wave forms, and
// the widths of a run with its spacing.
#include "display/screen/decorate.h"

#include "display/screen/screenctx.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "display/wndservices.h"
#include "format/fonts/placechars.h"
#include "frame/panelayout.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/sysinfo.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <vector>

namespace {

constexpr UINT kDecoViewModePrint = 6;

// The colour of the view's decoration lines.
COLORREF DecoColor(const VIEWSTATE* pView)
{
    const WORD tf = pView->draw.textFlags;
    const WORD lf = pView->draw.lineFlags;
    if ((tf & kDspTfRedline) != 0 && !g_dspScreenSettings.fKeepRedlineColor)
        return RGB(255, 0, 0);
    if ((lf & kDspLfOwnUnderlineColour) != 0 && (lf & kDspLfReviewer) == 0) {
        const DWORD c = pView->draw.fillColor2;
        return RGB(c & 0xFF, (c >> 8) & 0xFF, (c >> 16) & 0xFF);
    }
    return DspTextColor();
}

// A bar of the given thickness along a horizontal or vertical piece, in the DC's brush: below a
// horizontal piece, right of a vertical one, the far end excluded.
void DecoBar(HDC hdc, LONG x0, LONG y0, LONG x1, LONG y1, LONG width)
{
    RECT rc;
    if (y0 == y1)
        rc = RECT{std::min(x0, x1), y0, std::max(x0, x1), y0 + width};
    else
        rc = RECT{x0, std::min(y0, y1), x0 + width, std::max(y0, y1)};
    if (rc.right <= rc.left || rc.bottom <= rc.top)
        return;
    PatBlt(hdc, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, PATCOPY);
}

// One line of a decoration: patterned, wave, turned with the text, or straight.
void DecoOneLine(HDC hdc, const VIEWSTATE* pView, LONG x0, LONG y0, LONG x1, LONG y1, LONG dx, LONG dy,
                 LONG width, WORD wStyle)
{
    switch (wStyle) {
    case kDspStyleDotted: DspDrawPatternLine(hdc, x0, y0, x1, y1, width, kDspPatternDotted); return;
    case kDspStyleDashed: DspDrawPatternLine(hdc, x0, y0, x1, y1, width, kDspPatternDashed); return;
    case kDspStyleDashDot: DspDrawPatternLine(hdc, x0, y0, x1, y1, width, kDspPatternDashDot); return;
    case kDspStyleDashDotDot: DspDrawPatternLine(hdc, x0, y0, x1, y1, width, kDspPatternDashDotDot); return;
    case kDspStyleWave: DspDrawWaveLine(hdc, x0, y0, x1, y1, dx, dy, width); return;
    default: break;
    }
    const SHORT nAngle = pView->draw.textAngle;
    if (nAngle == 0) {
        DecoBar(hdc, x0, y0, x1, y1, width);
        return;
    }
    // Text turned by its own angle: the line runs along the turned baseline.
    const double a = nAngle * std::numbers::pi / 1800.0;
    const double l = static_cast<double>(x1 - x0);
    MoveToEx(hdc, x0, y0, nullptr);
    LineTo(hdc, x0 + static_cast<LONG>(std::lround(std::cos(a) * l)), y1 - static_cast<LONG>(std::lround(std::sin(a) * l)));
}

// A dash of a patterned line from a to b along its running coordinate.
void PatternDash(HDC hdc, bool fVertical, LONG lFixed, LONG a, LONG b, LONG width)
{
    if (b <= a)
        return;
    if (fVertical)
        DecoBar(hdc, lFixed, a, lFixed, b, width);
    else
        DecoBar(hdc, a, lFixed, b, lFixed, width);
}

}  // namespace

void DspDrawPatternLine(HDC hdc, LONG x0, LONG y0, LONG x1, LONG y1, LONG width, DWORD dwPattern)
{
    width = std::max<LONG>(1, width);
    const bool fVertical = x0 == x1;
    const LONG lo = fVertical ? std::min(y0, y1) : std::min(x0, x1);
    const LONG hi = fVertical ? std::max(y0, y1) : std::max(x0, x1);
    const LONG lFixed = fVertical ? x0 : y0;
    const LONG cell = 2 * width;
    const LONG cCells = (hi - lo) / cell;
    auto bit = [dwPattern](LONG i) { return ((dwPattern >> (23 - (i % 24))) & 1) != 0; };
    LONG lDash = -1;   // where the open dash began, -1 none
    for (LONG i = 0; i < cCells; ++i) {
        const LONG lCell = lo + i * cell;
        if (!bit(i)) {
            if (lDash < 0)
                lDash = lCell;
            continue;
        }
        if (lDash >= 0)
            PatternDash(hdc, fVertical, lFixed, lDash, lCell - width / 2, width);
        lDash = -1;
    }
    const LONG lEnd = lo + cCells * cell;
    if (!bit(cCells)) {
        PatternDash(hdc, fVertical, lFixed, lDash >= 0 ? lDash : lEnd, hi, width);
        return;
    }
    if (lDash >= 0)
        PatternDash(hdc, fVertical, lFixed, lDash, lEnd - width / 2, width);
}

void DspDrawWaveLine(HDC hdc, LONG x0, LONG y0, LONG x1, LONG y1, LONG dx, LONG dy, LONG width)
{
    width = std::max<LONG>(1, width);
    const bool fVertical = x0 == x1;
    const LONG lOffset = fVertical ? dx : dy;
    const LONG a = std::max<LONG>(1, std::labs(lOffset));
    LONG lFlatHigh = (width + 1) / 2;
    LONG lFlatLow = ((width + 1) / 2 + 1) / 2;
    if (lOffset < 0)
        std::swap(lFlatHigh, lFlatLow);
    const LONG lo = fVertical ? std::min(y0, y1) : std::min(x0, x1);
    const LONG hi = fVertical ? std::max(y0, y1) : std::max(x0, x1);
    const LONG lBase = fVertical ? x0 : y0;
    const LONG lTop = lBase + (lOffset < 0 ? -a : a);
    const LONG lPeriod = 2 * a + lFlatHigh + lFlatLow;
    const LONG cPeriods = (hi - lo) / lPeriod;
    std::vector<POINT> pts;
    auto add = [&](LONG run, LONG across) {
        pts.push_back(fVertical ? POINT{across, run} : POINT{run, across});
    };
    // Half of what is left after the whole periods goes one pixel at a time onto the flats of
    // the last periods, the last flat first.
    const LONG cExtra = std::min<LONG>((hi - lo - cPeriods * lPeriod) / 2, 2 * cPeriods);
    auto extraOn = [&](LONG iPeriod, int iFlat) {
        const LONG k = 2 * (cPeriods - 1 - iPeriod) + (1 - iFlat);   // 0 for the last flat
        return k < cExtra ? 1 : 0;
    };
    LONG r = lo;
    add(r, lBase);
    for (LONG i = 0; i < cPeriods; ++i) {
        add(r += a, lTop);
        add(r += lFlatHigh + extraOn(i, 0), lTop);
        add(r += a, lBase);
        add(r += lFlatLow + extraOn(i, 1), lBase);
    }
    add(hi, lBase);
    HPEN hPen = CreatePen(PS_SOLID, width, GetTextColor(hdc));
    HGDIOBJ hOld = hPen != nullptr ? SelectObject(hdc, hPen) : nullptr;
    Polyline(hdc, pts.data(), static_cast<int>(pts.size()));
    if (hPen != nullptr) {
        SelectObject(hdc, hOld);
        DeleteObject(hPen);
    }
}

BOOL DspDrawTextLine(LONG x0, LONG y0, LONG x1, LONG y1, LONG dx, LONG dy, UINT flags)
{
    VIEWSTATE* pView = DspScreenView();
    const HDC hdc = DspTextDC();
    if (pView == nullptr || hdc == nullptr)
        return FALSE;
    const bool fStrike = (flags & kDspTfStrikeout) != 0;
    // Step 1: the offsets follow the zoom, but never a strike-out's.
    if (!fStrike && pView->wViewMode != kDecoViewModePrint && pView->wZoom != 100 && pView->wZoom != 0) {
        dx = dx * pView->wZoom / 100;
        dy = dy * pView->wZoom / 100;
    }
    // Step 2: the caret in the way of the line.
    const LONG lUnitX = VwPixelsToDocX(pView, 1);
    const LONG lUnitY = VwPixelsToDocY(pView, 1);
    DspHideCaretOver(std::min(x0, x1) * lUnitX - g_dspScreen.originX, (std::min(y0, y1) - 2) * lUnitY - g_dspScreen.originY,
                     (std::labs(x1 - x0) + 1) * lUnitX, (std::labs(y1 - y0) + 5) * lUnitY);
    // Step 3: the end is cut at the decoration limit along the page's direction.
    const int q = DspQuarterTurns(pView->draw.pageAngle);
    if (pView->decoLimit != kVwNoDecoLimit) {
        const LONG lx = FrmScaleX(pView, pView->decoLimit);
        const LONG ly = FrmScaleY(pView, pView->decoLimit);
        switch (q) {
        case 0: x1 = std::min(x1, lx); break;
        case 1: y1 = std::min(y1, ly); break;
        case 2: x1 = std::max(x1, lx); break;
        default: y1 = std::max(y1, ly); break;
        }
    }
    // Step 4: the pen's thickness and style.
    const bool fVertical = x0 == x1 && y0 != y1;
    const LONG t = fVertical ? std::labs(dx) : std::labs(dy);
    LONG width = t > 2 ? t / 2 : 1;
    WORD wStyle = 0;
    bool fDouble = false;
    if (fStrike) {
        width = 1;
    } else {
        wStyle = pView->draw.lineFlags & kDspLfStyleMask;
        fDouble = (flags & kDspTfDoubleUnderline) != 0;
        if (wStyle == kDspStyleThick) {
            width *= 2;
            wStyle = 0;
        }
        if (wStyle != 0)
            fDouble = false;   // a styled double underline is drawn single
    }
    const bool fMode4 = (pView->draw.drawFlags & kVwDrawMemoryDC) != 0;
    COLORREF cr = fMode4 ? RGB(0, 0, 0) : DecoColor(pView);
    DWORD dwPenStyle = PS_GEOMETRIC | PS_SOLID | PS_ENDCAP_FLAT;
    const BYTE bKind = pView->draw.hiliteKind;
    if (VwCompositionShown() && bKind != kVwNoHilite) {
        // Text being composed: a thin line in the highlight colour, solid for kind 2, dotted
        // otherwise; on a highlighted background the highlight-text colour shows.
        cr = GetSysColor(COLOR_HIGHLIGHT);
        if (bKind != 0 && bKind != 2 && GetBkColor(hdc) == cr)
            cr = GetSysColor(COLOR_HIGHLIGHTTEXT);
        width = 1;
        fDouble = false;
        wStyle = bKind == 2 ? 0 : kDspStyleDotted;
        dwPenStyle = PS_COSMETIC | (bKind == 2 ? PS_SOLID : PS_DOT);
    }
    HBRUSH hBrush = CreateSolidBrush(cr);
    LOGBRUSH lb{BS_SOLID, cr, 0};
    HPEN hPen = ExtCreatePen(dwPenStyle, static_cast<DWORD>(width), &lb, 0, nullptr);
    HGDIOBJ hOldBrush = hBrush != nullptr ? SelectObject(hdc, hBrush) : nullptr;
    HGDIOBJ hOldPen = hPen != nullptr ? SelectObject(hdc, hPen) : nullptr;
    const COLORREF crOldText = SetTextColor(hdc, cr);
    // Step 5: where the first line stands.
    LONG ox = fStrike ? dx : dx / 2;
    LONG oy = fStrike ? dy : dy / 2;
    if (!fStrike && q == 0 && pView->draw.lineSpacing.wBelow != 0) {
        LONG lMax = DspSnapToPixelYSigned(pView, pView->draw.lineSpacing.wBelow) - width;
        if (fDouble || wStyle == kDspStyleWave)
            lMax -= std::labs(dy) + 2 * width;
        oy = std::min(oy, std::max<LONG>(0, lMax));
    }
    // Steps 6 and 7: the line, and the second of a double underline (dx, dy) further.
    DecoOneLine(hdc, pView, x0 + ox, y0 + oy, x1 + ox, y1 + oy, dx, dy, width, wStyle);
    if (fDouble)
        DecoOneLine(hdc, pView, x0 + ox + dx, y0 + oy + dy, x1 + ox + dx, y1 + oy + dy, dx, dy, width, wStyle);
    // Step 8: everything made here goes again.
    SetTextColor(hdc, crOldText);
    if (hOldPen != nullptr)
        SelectObject(hdc, hOldPen);
    if (hOldBrush != nullptr)
        SelectObject(hdc, hOldBrush);
    if (hPen != nullptr)
        DeleteObject(hPen);
    if (hBrush != nullptr)
        DeleteObject(hBrush);
    return MoveToEx(hdc, x1, y1, nullptr);
}

void DspGetCharWidths(const BYTE* pb, UINT cb, CActualFont* pFont, int* pnWidths)
{
    if (pb == nullptr || pnWidths == nullptr)
        return;
    std::vector<int> table(kOftMaxWidths, 0);
    if (pFont != nullptr && pFont->Document() != nullptr)
        (void)pFont->Document()->GetFontWidths(pFont, table.data(), kOftMaxWidths);
    for (UINT i = 0; i < cb; ++i)
        pnWidths[i] = table[pb[i]];
}

void DspAddCharSpacing(const BYTE* pb, void* pWidths, UINT cb, int nSpaceExtra, int nCharExtra, int nWideExtra,
                       BYTE bCharSet, int nFraction, BOOL f16)
{
    if (pb == nullptr || pWidths == nullptr)
        return;
    VIEWSTATE* pView = DspScreenView();
    const bool fOnSpaces = pView == nullptr || pView->spacingTarget == 0;
    for (UINT i = 0; i < cb; ++i) {
        const bool fWide = i + 1 < cb && DspIsLeadByteOfSet(bCharSet, pb[i]);
        const bool fSpace = !fWide && pb[i] == 0x20;
        int nExtra = fWide ? nWideExtra : (fSpace ? nSpaceExtra : nCharExtra);
        // The fraction gathers in the view's carry; its whole part goes onto this character.
        if (nFraction != 0 && pView != nullptr && fSpace == fOnSpaces) {
            pView->spacingCarry += nFraction;
            nExtra += pView->spacingCarry / 256;
            pView->spacingCarry %= 256;
        }
        if (f16)
            static_cast<WORD*>(pWidths)[i] = static_cast<WORD>(static_cast<WORD*>(pWidths)[i] + nExtra);
        else
            static_cast<int*>(pWidths)[i] += nExtra;
        if (fWide)
            ++i;
    }
}
