// draw3d.cpp: button-like frames in the button colours, and bitmap cells with a transparent
// colour drawn through the scratch contexts.
#include "frame/draw3d.h"

#include "core/scratchdc.h"
#include "platform/win/win32.h"

#include <utility>

namespace {

// The cells the scratch bitmaps take whole (their size less one).
constexpr int kFrmCellMaxCx = kAppScratchCx - 1;
constexpr int kFrmCellMaxCy = kAppScratchCy - 1;
// Disabled cells on a two-colour display: the grey pattern where the cell is black, the
// destination elsewhere (pattern, source and destination truth table 0x65).
constexpr DWORD kRopGreyWhereBlack = 0x00650606;

}  // namespace

void FrmDrawFrame3D(HDC hdc, WORD wFlags, int x, int y, int cx, int cy)
{
    if (hdc == nullptr)
        return;
    // Press tracking always draws edges over a filled face; otherwise a latched box takes no
    // hover frame, nor its removal.
    WORD wEdges = 0;
    WORD wFill = 0;
    WORD wStyle = WORD(wFlags & 0x7FFF);
    if ((wFlags & kFrm3DPushed) != 0) {
        wEdges = kFrm3DEdgesFilled;
        if ((wFlags & kFrm3DOutside) == 0)
            wStyle |= kFrm3DSunken;
    } else {
        wEdges = WORD(wFlags & (kFrm3DEdgesFilled | kFrm3DHover | kFrm3DUnhover));
        wFill = WORD(wFlags & (kFrm3DHover | kFrm3DUnhover));
        if (wFill != 0 && (wStyle & kFrm3DLatched) != 0)
            return;
    }
    if (wStyle == 0)
        wStyle = 1;
    const bool bDithered = (wStyle & kFrm3DSolid) == 0 && (wStyle & (kFrm3DLatched | kFrm3DChecked)) != 0;
    const bool bSunken = (wStyle & (kFrm3DSunken | kFrm3DLatched)) != 0;
    const COLORREF rgbFace = GetSysColor(COLOR_BTNFACE);
    const COLORREF rgbHighlight = GetSysColor(COLOR_BTNHIGHLIGHT);
    const COLORREF rgbShadow = GetSysColor(COLOR_BTNSHADOW);

    // A monochrome pattern brush takes the text colour for its 0 bits and the background colour
    // for its 1 bits: the checkerboard of highlight and face.
    const COLORREF rgbOldText = SetTextColor(hdc, rgbHighlight);
    const COLORREF rgbOldBack = SetBkColor(hdc, rgbFace);
    HBITMAP hbmPattern = nullptr;
    HBRUSH hBrush = nullptr;
    if (bDithered) {
        // Monochrome rows are word-aligned: one byte of pattern and one of padding each.
        static constexpr WORD kRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};
        hbmPattern = CreateBitmap(8, 8, 1, 1, kRows);
        hBrush = hbmPattern != nullptr ? CreatePatternBrush(hbmPattern) : nullptr;
    } else {
        hBrush = CreateSolidBrush(rgbFace);
    }
    HPEN hPenFace = CreatePen(PS_SOLID, 1, rgbFace);
    HPEN hPenHighlight = CreatePen(PS_SOLID, 1, rgbHighlight);
    HPEN hPenShadow = CreatePen(PS_SOLID, 1, rgbShadow);
    POINT ptOldOrg{};
    SetBrushOrgEx(hdc, 0, 0, &ptOldOrg);
    HGDIOBJ hOldBrush = SelectObject(hdc, hBrush != nullptr ? HGDIOBJ(hBrush) : GetStockObject(NULL_BRUSH));
    HGDIOBJ hOldPen = SelectObject(hdc, GetStockObject(NULL_PEN));

    const int left = WORD(x);
    const int top = WORD(y);
    const int right = left + WORD(cx);
    const int bottom = top + WORD(cy);
    // With the null pen a rectangle is filled one pixel short on the right and bottom: the face
    // covers [left, right) x [top, bottom), and the edges below lie on its outer rows and columns.
    if (wFill == 0)
        Rectangle(hdc, left, top, right + 1, bottom + 1);
    if (wEdges != 0 || bSunken) {
        // Removing a hover frame paints every edge in the face colour.
        const bool bFaceEdges = (wFill & kFrm3DUnhover) != 0 && (wStyle & kFrm3DLatched) == 0;
        SelectObject(hdc, bFaceEdges ? hPenFace : (bSunken ? hPenHighlight : hPenShadow));
        Rectangle(hdc, left + 1, bottom - 1, right, bottom);
        Rectangle(hdc, right - 1, top + 1, right, bottom);
        if (!bFaceEdges)
            SelectObject(hdc, bSunken ? hPenShadow : hPenHighlight);
        Rectangle(hdc, left, top, left + 1, bottom - 1);
        Rectangle(hdc, left, top, right - 1, top + 1);
    }

    SelectObject(hdc, hOldPen);
    SelectObject(hdc, hOldBrush);
    SetBrushOrgEx(hdc, ptOldOrg.x, ptOldOrg.y, nullptr);
    SetTextColor(hdc, rgbOldText);
    SetBkColor(hdc, rgbOldBack);
    for (HGDIOBJ h : {HGDIOBJ(hbmPattern), HGDIOBJ(hBrush), HGDIOBJ(hPenFace), HGDIOBJ(hPenHighlight),
                      HGDIOBJ(hPenShadow)})
        if (h != nullptr)
            DeleteObject(h);
}

namespace {

// Turns the pixels of the cell (in work) that have the colour crMatch into crInto on the
// composed picture (in source): a mask of those pixels, the work context filled with the brush,
// kept only under the mask, the picture cleared under it and the two joined.
void FrmRecolourCellPixels(int cx, int cy, COLORREF crMatch, HBRUSH hbrInto)
{
    const APPSCRATCHDCS& s = g_appScratch;
    const COLORREF crOld = SetBkColor(s.hdcWork, crMatch);
    BitBlt(s.hdcMask, 0, 0, cx, cy, s.hdcWork, 0, 0, SRCCOPY);
    SetBkColor(s.hdcWork, crOld);
    const RECT rc{0, 0, cx, cy};
    FillRect(s.hdcWork, &rc, hbrInto);
    BitBlt(s.hdcWork, 0, 0, cx, cy, s.hdcMask, 0, 0, SRCAND);
    PatBlt(s.hdcMask, 0, 0, cx, cy, DSTINVERT);
    BitBlt(s.hdcSource, 0, 0, cx, cy, s.hdcMask, 0, 0, SRCAND);
    BitBlt(s.hdcSource, 0, 0, cx, cy, s.hdcWork, 0, 0, SRCPAINT);
}

}  // namespace

BOOL FrmDrawBitmapCell(HDC hdc, int x, int y, HBITMAP hbm, int xSrc, int ySrc, int cx, int cy, COLORREF crKey,
                       BOOL fDisabled, BOOL fInvert)
{
    const APPSCRATCHDCS& s = g_appScratch;
    if (hdc == nullptr || hbm == nullptr || s.hdcSource == nullptr)
        return FALSE;
    SelectObject(s.hdcSource, hbm);
    // A cell larger than the scratch bitmaps is copied as it stands.
    if (cx > kFrmCellMaxCx || cy > kFrmCellMaxCy) {
        const BOOL fResult = BitBlt(hdc, x, y, cx, cy, s.hdcSource, xSrc, ySrc, SRCCOPY);
        SelectObject(s.hdcSource, s.hbmSource);
        return fResult;
    }
    // Without colours to mix, the cell is combined with the inverted destination.
    if (g_fAppTwoColourDisplay || (GetSysColor(COLOR_WINDOW) & 0x00FFFFFF) == 0) {
        PatBlt(hdc, x, y, cx, cy, DSTINVERT);
        BOOL fResult = FALSE;
        if (fDisabled) {
            HGDIOBJ hOldBrush = SelectObject(hdc, s.hbrGrey);
            fResult = BitBlt(hdc, x, y, cx, cy, s.hdcSource, xSrc, ySrc, kRopGreyWhereBlack);
            SelectObject(hdc, hOldBrush);
        } else {
            fResult = BitBlt(hdc, x, y, cx, cy, s.hdcSource, xSrc, ySrc, SRCINVERT);
        }
        SelectObject(s.hdcSource, s.hbmSource);
        return fResult;
    }
    // The cell (inverted when asked) goes to work; its background, the destination, to source.
    const DWORD dwCellRop = fInvert ? NOTSRCCOPY : SRCCOPY;
    BitBlt(s.hdcWork, 0, 0, cx, cy, s.hdcSource, xSrc, ySrc, dwCellRop);
    SelectObject(s.hdcSource, s.hbmSource);
    BitBlt(s.hdcSource, 0, 0, cx, cy, hdc, x, y, SRCCOPY);
    // The mask is 1 where the cell has the key colour (colour to monochrome goes by the source
    // context's background colour); monochrome to colour gives white for 1 and black for 0.
    const COLORREF crOld = SetBkColor(s.hdcWork, crKey);
    BitBlt(s.hdcMask, 0, 0, cx, cy, s.hdcWork, 0, 0, SRCCOPY);
    SetBkColor(s.hdcWork, crOld);
    BitBlt(s.hdcSource, 0, 0, cx, cy, s.hdcMask, 0, 0, SRCAND);     // background where transparent
    PatBlt(s.hdcMask, 0, 0, cx, cy, DSTINVERT);
    BitBlt(s.hdcWork, 0, 0, cx, cy, s.hdcMask, 0, 0, SRCAND);       // the cell where opaque
    BitBlt(s.hdcSource, 0, 0, cx, cy, s.hdcWork, 0, 0, SRCPAINT);
    // A disabled cell: its black pixels turn grey, then its white ones light grey. The cell is
    // fetched again as it was drawn above (inverted too), so the grey lands on what shows.
    if (fDisabled) {
        const std::pair<COLORREF, int> kRecolour[] = {{RGB(0, 0, 0), GRAY_BRUSH},
                                                      {RGB(255, 255, 255), LTGRAY_BRUSH}};
        for (const auto& [crMatch, nBrush] : kRecolour) {
            SelectObject(s.hdcSource, hbm);
            BitBlt(s.hdcWork, 0, 0, cx, cy, s.hdcSource, xSrc, ySrc, dwCellRop);
            SelectObject(s.hdcSource, s.hbmSource);
            FrmRecolourCellPixels(cx, cy, crMatch, static_cast<HBRUSH>(GetStockObject(nBrush)));
        }
    }
    return BitBlt(hdc, x, y, cx, cy, s.hdcSource, 0, 0, SRCCOPY);
}
