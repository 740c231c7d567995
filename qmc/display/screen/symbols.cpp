// symbols.cpp: the symbol strips and the symbol glyphs of hidden codes.
#include "display/screen/symbols.h"

#include "display/screen/decorate.h"
#include "display/screen/screenctx.h"
#include "display/viewstate.h"
#include "frame/panelayout.h"
#include "platform/afx/winapp.h"
#include "platform/maker/oft/oft.h"
#include "platform/win/sysinfo.h"
#include "platform/win/winuser.h"

namespace {

// One cached strip per quarter turn, null until that turn is first asked for. The bitmaps, the DC
// and the saved handle below belong together and are kept until DspFreeSymbolStrips resets them
// all.
HBITMAP s_ahStrips[4];
HDC s_hdcStrip;
HGDIOBJ s_hStripPrev;
int s_cyStrip;

}  // namespace

HDC DspSelectSymbolStrip(int q, int* pcy)
{
    if (q < 0 || q > 3)
        q = 0;
    if (s_hdcStrip == nullptr)
        s_hdcStrip = CreateCompatibleDC(nullptr);
    if (s_hdcStrip == nullptr)
        return nullptr;
    // A failed load leaves the entry null, so the next call for this turn tries again.
    if (s_ahStrips[q] == nullptr) {
        s_ahStrips[q] = LoadBitmapA(AfxGetResourceHandle(), MAKEINTRESOURCEA(kDspSymbolStrips[q]));
        if (s_ahStrips[q] == nullptr)
            return nullptr;
        BITMAP bm{};
        if (GetObjectA(s_ahStrips[q], sizeof(bm), &bm) != 0)
            s_cyStrip = bm.bmHeight;
    }
    const HGDIOBJ hPrev = SelectObject(s_hdcStrip, s_ahStrips[q]);
    // Only the first selection hands back the bitmap the DC was created with; later ones return a
    // strip, which must not overwrite it.
    if (s_hStripPrev == nullptr)
        s_hStripPrev = hPrev;
    if (pcy != nullptr)
        *pcy = s_cyStrip;
    return s_hdcStrip;
}

DWORD DspSymbolRop(HDC hdc)
{
    // ANDing onto black leaves black, so a glyph would vanish on a black window; inverting still
    // shows it.
    if (GetSysColor(COLOR_WINDOW) == RGB(0, 0, 0))
        return SRCINVERT;
    return GetDeviceCaps(hdc, NUMCOLORS) == 2 ? SRCCOPY : SRCAND;
}

void DspFreeSymbolStrips()
{
    // The DC's own bitmap goes back first, because GDI does not delete a bitmap that is still
    // selected into a DC.
    if (s_hdcStrip != nullptr) {
        if (s_hStripPrev != nullptr)
            SelectObject(s_hdcStrip, s_hStripPrev);
        DeleteDC(s_hdcStrip);
    }
    for (HBITMAP& h : s_ahStrips) {
        if (h != nullptr)
            DeleteObject(h);
        h = nullptr;
    }
    s_hdcStrip = nullptr;
    s_hStripPrev = nullptr;
    s_cyStrip = 0;
}

// Offsets are pixels across the strip in steps of one 10-pixel cell, so 70 is the eighth cell.
// Only the low byte of dwCode counts, and uSubgroup matters just for 0xD0, 0xD4, 0xD1 and 0xE0.
int DspSymbolCellOffset(DWORD dwCode, UINT uSubgroup)
{
    const BYTE bCode = static_cast<BYTE>(dwCode);
    switch (bCode) {
    case 0x20: return 70;
    case 0xCF: return 90;
    case 0xCC: return 0;
    case 0x82:
    case 0x83: return 60;
    case 0xD0: return uSubgroup == 1 ? 90 : (uSubgroup == 4 ? 0 : -1);
    case 0xD4: return uSubgroup == 4 || uSubgroup == 5 ? 50 : -1;
    case 0xD1: return uSubgroup == 4 || uSubgroup == 5 ? 80 : -1;
    case 0xE0: break;
    default: return -1;
    }
    // The mask drops the low three bits, so subgroup 0x33 falls under 0x30 and gives 30, while
    // 0x58 matches nothing and gives -1.
    switch (uSubgroup & 0xF8) {
    case 0x00:
    case 0x10:
    case 0x18:
    case 0x50:
    case 0x90:
    case 0xD0: return 10;
    case 0x80: return 20;
    case 0x30:
    case 0x38: return 30;
    case 0x40:
    case 0x48: return 40;
    default: return -1;
    }
}

// Answers 0 whether or not a glyph was drawn, so callers cannot tell from the result.
int DspScreenDrawSymbol(DWORD dwCode, UINT uSubgroup)
{
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr || !g_dspScreenSettings.fShowSymbols || g_dspScreenSettings.fOutputDevice)
        return 0;
    const int nCell = DspSymbolCellOffset(dwCode, uSubgroup);
    if (nCell < 0)
        return 0;
    const int q = DspQuarterTurns(v->draw.pageAngle);
    int cyStrip = 0;
    const HDC hdcStrip = DspSelectSymbolStrip(q, &cyStrip);
    const HDC hdc = DspTextDC();
    if (hdcStrip == nullptr || hdc == nullptr)
        return 0;
    // The glyph is one pixel less than the font's ascent square, standing on the baseline.
    OFTMETRICS m{};
    QMFM qm{};
    CActualFont* pFont = v->draw.curFont;
    if (pFont == nullptr || pFont->Document() == nullptr || !pFont->Document()->GetFontMetrics(pFont, &m, &qm, 0))
        return 0;
    const LONG f = m.nAscent;
    // With an ascent of 1 or less the square of f - 1 pixels would be empty.
    if (f <= 1)
        return 0;
    // These pick the sides of the pen the square extends to, by quarter turn. With f = 13 the side
    // is 12: at turn 0 the top is 12 pixels above the pen and the left edge on it; at turn 2 the
    // square lies left of the pen and below it.
    static constexpr int kDx[4] = {0, 0, 1, 1};
    static constexpr int kDy[4] = {1, 0, 0, 1};
    const LONG x = FrmScaleX(v, v->draw.penX) + kDx[q] * (1 - f);
    const LONG y = FrmScaleY(v, v->draw.penY) + kDy[q] * (1 - f);
    StretchBlt(hdc, x, y, f - 1, f - 1, hdcStrip, nCell, 0, kDspSymbolCell, cyStrip, DspSymbolRop(hdc));
    if ((v->bFlags & kVwFlagNoTransformKey) != 0) {
        const LONG yMid = y + (f - 1) / 2;
        (void)DspDrawTextLine(x, yMid, x + f - 1, yMid, 0, 0, kDspTfStrikeout);
    }
    return 0;
}

// Tests the view's own show-codes byte, not the fShowSymbols setting that DspScreenDrawSymbol
// checks, so 1 here does not promise that a glyph gets drawn.
int DspScreenShowsCodeAsSymbol(DWORD dwCode, UINT uSubgroup)
{
    const VIEWSTATE* v = DspScreenView();
    if (v == nullptr || v->bShowCodes == 0)
        return 0;
    return DspSymbolCellOffset(dwCode, uSubgroup) >= 0 ? 1 : 0;
}
