// borderarea.cpp: one bordered area in its fixed order (drop shadow, fill, the rings of border
// lines from the innermost outwards, the pending fill, the square shadow), the joins of table
// cells, the fill set-up and the styled rule.
#include "boxes/draw/borderdraw.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/lines/linestyle.h"
#include "boxes/lines/pen.h"
#include "boxes/styles/fillstyle.h"
#include "boxes/styles/records.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "engine/linestyles.h"
#include "platform/maker/vgx/gidevice.h"
#include "display/dspstate.h"

#include <algorithm>
#include <cmath>

namespace {

inline constexpr BYTE kTransparent = 0xFF;   // transparency byte of a colour shaded to nothing
inline constexpr BYTE kShadingNoLines = 255; // border colour shading: fill only

// A colour ready for ColorSetRgbt.
struct RGBT {
    BYTE r, g, b, t;
};

bool BdaPrintView()
{
    return g_dsp.pView != nullptr && g_dsp.pView->wViewMode == kBdaPrintView;
}

// Red, green, blue shaded by a shading byte; shading 0 makes it transparent.
RGBT BdaShaded(const BYTE* pRgbs)
{
    SHORT r = pRgbs[0], g = pRgbs[1], b = pRgbs[2];
    BoxShadeColor(&r, &g, &b, pRgbs[3]);
    if (r < 0)
        return RGBT{0, 0, 0, kTransparent};
    return RGBT{BYTE(r), BYTE(g), BYTE(b), 0};
}

// A pen colour: pure black turns white on a black window, except in the print view.
RGBT PenColour(RGBT c)
{
    if (c.t == 0 && BoxBlackPenShowsWhite(c.r, c.g, c.b))
        return RGBT{255, 255, 255, 0};
    return c;
}

void SetPen(CGIBASE* pGi, RGBT c)
{
    c = PenColour(c);
    (void)pGi->ColorSetRgbt(c.r, c.g, c.b, c.t, 1, kGiSlotShapeOutline, 0);
}
void SetFill1(CGIBASE* pGi, RGBT c)
{
    (void)pGi->ColorSetRgbt(c.r, c.g, c.b, c.t, 1, kGiSlotShapeFill, 0);
}
void SetFill2(CGIBASE* pGi, RGBT c)
{
    (void)pGi->ColorSetRgbt(c.r, c.g, c.b, c.t, 0, kGiSlotShapeFill, 0);
}
void GradientOff(CGIBASE* pGi)
{
    (void)pGi->ColorSetGradient(kGiSlotShapeFill, nullptr);
}

bool UseColour(const BORDERDATA* pBorder)
{
    return pBorder != nullptr && (pBorder->bFlags & kBdUseColour) != 0;
}

// min(r, min(width + 1, height + 1) div 2), width and height as 16-bit values.
LONG Radius(LONG r, POINT tl, POINT br)
{
    const SHORT w = SHORT(br.x - tl.x), h = SHORT(br.y - tl.y);
    return std::min<LONG>(r, std::min<LONG>(w + 1, h + 1) / 2);
}

// The fill colours, pattern or gradient of the area on the device.
void FillSetup(CGIBASE* pGi, const BOXDRAWAREA& area, UINT uFlags)
{
    const FILLSTYLE& f = *area.pFill;
    const RGBT fore = BdaShaded(f.abFore), back = BdaShaded(f.abBack);
    if (area.bFillKind == kBdaFillPattern) {
        GradientOff(pGi);
        SetFill1(pGi, fore);
        SetFill2(pGi, back);
        (void)pGi->QMG2PatternSet(BYTE(f.wIndexOrSteps & 0xFF), kGiSlotShapeFill);
        return;
    }
    if (area.bFillKind != kBdaFillGradient)
        return;
    (void)pGi->PatternSet(kGiSlotShapeFill, nullptr);
    if ((uFlags & kBdaGradientOnScreen) != 0 || BdaPrintView()) {
        const BYTE bType = BYTE(f.bSetOrType & 0x0F);
        // The interface takes 16 bits a channel.
        const auto w16 = [](BYTE b) { return WORD(b * 257); };
        const WORD awColours[8] = {w16(fore.r), w16(fore.g), w16(fore.b), w16(fore.t),
                                   w16(back.r), w16(back.g), w16(back.b), w16(back.t)};
        const WORD awPositions[1] = {1000};   // the second colour at the far end
        GIGRADIENT g;
        g.bKind = bType == 1 ? 3 : bType == 2 ? 2 : 1;
        g.cStops = 2;
        g.pColours = awColours;
        g.pPositions = awPositions;
        g.fAngle = float(double(f.lAngle) / 65536.0);
        g.wCentreX = WORD((long long)(f.lX) * 100 / 65536);
        g.wCentreY = WORD((long long)(f.lY) * 100 / 65536);
        g.wSteps = f.wIndexOrSteps;
        if (g.wSteps == 0) {
            g.wSteps = 1;
            g.bFlags |= kGiGradientOneStep;
        }
        if ((uFlags & kBdaGradientBox) != 0) {
            g.bFlags |= kGiGradientRect;
            g.rcBounds = RECT{area.awGradientBox[0], area.awGradientBox[1], area.awGradientBox[2],
                              area.awGradientBox[3]};
        }
        (void)pGi->ColorSetGradient(kGiSlotShapeFill, &g);
        return;
    }
    // On the screen a gradient shows as the mean of its two colours.
    GradientOff(pGi);
    const RGBT mean{BYTE((fore.r + back.r) / 2), BYTE((fore.g + back.g) / 2), BYTE((fore.b + back.b) / 2),
                    BYTE(fore.t & back.t)};
    SetFill2(pGi, mean);
    SetFill1(pGi, mean);
}

// The shadow's offsets on the grid: at least one unit each.
void ShadowOffsets(const BORDERDATA& bd, LONG* pdx, LONG* pdy)
{
    const WORD wVert = (bd.bFlags & kBdOwnShadowHeight) != 0 ? bd.wShadowHeight : bd.wShadowSize;
    *pdx = BoxSnapThickness(bd.wShadowSize, g_boxDraw.ux, 1);
    *pdy = BoxSnapThickness(wVert, g_boxDraw.uy, 1);
}

bool ShadowLeft(BYTE loc) { return loc == kBdShadowUpperLeft || loc == kBdShadowLowerLeft; }
bool ShadowUp(BYTE loc) { return loc == kBdShadowUpperLeft || loc == kBdShadowUpperRight; }

void SquareShadow(CGIBASE* pGi, BOXDRAWAREA* pArea, UINT uSides, POINT tl, POINT br)
{
    const BORDERDATA& bd = *pArea->pBorder;
    const BYTE loc = bd.bShadowLocation;
    if (loc == kBdShadowNone || loc > kBdShadowUpperRight)
        return;
    BoxSetDeviceGrid();
    g_boxDraw.bZigzag = 0;
    (void)pGi->LineSetStyle(nullptr, 0, kGiSlotShapeOutline);
    const RGBT c = BdaShaded(bd.abShadowColour);
    SetPen(pGi, c);
    SetFill1(pGi, c);
    // A continued piece is open along its top or bottom: no bar there.
    if ((bd.bFlags & kBdaOpenBottom) != 0)
        uSides &= ~UINT(kBdaBottom);
    if ((bd.bFlags & kBdaOpenTop) != 0)
        uSides &= ~UINT(kBdaTop);
    LONG dx = 0, dy = 0;
    ShadowOffsets(bd, &dx, &dy);
    const LONG sx = ShadowLeft(loc) ? -dx : dx;
    const LONG sy = ShadowUp(loc) ? -dy : dy;
    if ((uSides & kBdaLeft) != 0)
        tl.x += sx;
    if ((uSides & kBdaRight) != 0)
        br.x += sx;
    if ((uSides & kBdaTop) != 0)
        tl.y += sy;
    if ((uSides & kBdaBottom) != 0)
        br.y += sy;
    if (ShadowLeft(loc) && (uSides & kBdaLeft) != 0)
        BoxDrawVerticalLine(tl, br, WORD(dx), pArea);
    else if (!ShadowLeft(loc) && (uSides & kBdaRight) != 0)
        BoxDrawLeftLine(tl, br, WORD(dx), pArea);
    if (ShadowUp(loc) && (uSides & kBdaTop) != 0)
        BoxDrawHorizontalLine(tl, br, WORD(dy), pArea);
    else if (!ShadowUp(loc) && (uSides & kBdaBottom) != 0)
        BoxDrawTopLine(tl, br, WORD(dy), pArea);
}

bool OneStyle(const BOXDRAWAREA& area)
{
    const LINESTYLEREC* p = area.apSides[kBdaSlotLeft];
    return p != nullptr && area.apSides[kBdaSlotRight] == p && area.apSides[kBdaSlotTop] == p &&
           area.apSides[kBdaSlotBottom] == p;
}

// The rounded drop shadow; false when the area does not qualify.
bool RoundedShadow(CGIBASE* pGi, const BOXDRAWAREA& area, UINT uSides, POINT tl, POINT br)
{
    const BORDERDATA& bd = *area.pBorder;
    const BYTE loc = bd.bShadowLocation;
    if ((uSides & kBdaAllSides) != kBdaAllSides || bd.abShadowColour[3] == kShadingNoLines || !OneStyle(area) ||
        loc == kBdShadowNone || loc > kBdShadowUpperRight)
        return false;
    BoxSetDeviceGrid();
    const LONG w = area.apSides[kBdaSlotLeft]->wTotal;
    tl.x -= w + bd.awInside[kBdLeft];
    tl.y -= w + bd.awInside[kBdTop];
    br.x += w + bd.awInside[kBdRight];
    br.y += w + bd.awInside[kBdBottom];
    const RGBT c = BdaShaded(bd.abShadowColour);
    GradientOff(pGi);
    SetFill1(pGi, c);
    (void)pGi->PatternSet(kGiSlotShapeFill, nullptr);
    const LONG r = Radius(bd.wCornerRadius, tl, br);
    LONG dx = 0, dy = 0;
    ShadowOffsets(bd, &dx, &dy);
    const LONG sx = ShadowLeft(loc) ? -dx : dx, sy = ShadowUp(loc) ? -dy : dy;
    tl.x += sx;
    br.x += sx;
    tl.y += sy;
    br.y += sy;
    BoxSnapRect(&tl, &br);
    (void)pGi->RectRnd(kGiShapeFill, tl.x, tl.y, br.x, br.y, r, r);
    SetFill1(pGi, RGBT{255, 255, 255, 0});
    return true;
}

bool UniformSides(const BOXLINEDEF* pDefs)
{
    const LINESEGMENT* a = pDefs[0].pLine;
    if (a == nullptr || (a->bFlags & kLineSegUserDashes) != 0)
        return false;
    for (int i = 1; i < 4; ++i) {
        const LINESEGMENT* b = pDefs[i].pLine;
        if (b == nullptr || b->wWidth != a->wWidth || pDefs[i].wGap != pDefs[0].wGap || b->bFlags != a->bFlags ||
            b->bPattern != a->bPattern || b->bRed != a->bRed || b->bGreen != a->bGreen || b->bBlue != a->bBlue ||
            b->bShading != a->bShading)
            return false;
    }
    return true;
}

// Sides in ring order: left, right, top, bottom.
enum : int { kL = 0, kR = 1, kT = 2, kB = 3 };
constexpr UINT kSideBit[4] = {kBdaLeft, kBdaRight, kBdaTop, kBdaBottom};

// What one ring is drawn with.
struct RINGARGS {
    BOXDRAWAREA* pArea;
    BOXLINEDEF defs[4];        // left, right, top, bottom
    bool fFillPending;
    BOXJOINS* pJoins;          // on the joins ring only
    LONG lRadius;              // rounded rings: this ring's radius
    UINT uSnap;                // sides whose thickness is snapped
    RGBT colour;
    bool fLines;
    UINT uEnds;                // sides whose style ends with this ring
    const LONG* plRemaining;   // left, right, top, bottom
};

// A thickness taken to whole device pixels and back.
LONG WholePixelsX(LONG t)
{
    return BoxDeviceUnitsX(g_dsp.pView, (t + g_boxDraw.ux / 2) / g_boxDraw.ux);
}
LONG WholePixelsY(LONG t)
{
    return BoxDocUnitsY(g_dsp.pView, BoxDeviceUnitsY(g_dsp.pView, t));
}

// The rounded ring: the pen-centre rectangle of the four uniform lines with rounded corners.
void DrawRoundedRing(CGIBASE* pGi, const RINGARGS& a, POINT* pTl, POINT* pBr)
{
    const LINESEGMENT& line = *a.defs[kL].pLine;
    const LONG t = line.wWidth;
    POINT penTl{}, penBr{};
    // Left and top: an edge nearer the origin than the width moves to 0 and the width shrinks.
    LONG w = WholePixelsX(t);
    if (pTl->x < w) {
        w = pTl->x;
        pTl->x = 0;
    } else {
        pTl->x -= w;
    }
    penTl.x = w <= g_boxDraw.ux ? pTl->x : pTl->x + w / 2;
    LONG h = WholePixelsY(t);
    if (pTl->y < h) {
        h = pTl->y;
        pTl->y = 0;
    } else {
        pTl->y -= h;
    }
    penTl.y = h <= g_boxDraw.uy ? pTl->y : pTl->y + h / 2;
    w = WholePixelsX(t);
    pBr->x += w;
    penBr.x = w <= g_boxDraw.ux ? pBr->x : pBr->x - w / 2;
    h = WholePixelsY(t);
    pBr->y += h;
    penBr.y = h <= g_boxDraw.uy ? pBr->y : pBr->y - h / 2;
    if (UseColour(a.pArea->pBorder))
        SetPen(pGi, a.colour);
    BOXPENOUT out{};
    BoxApplyLineToPen(pGi, a.pArea->pBorder, &out, line, WORD(t));
    g_boxDraw.bZigzag = out.bZigzag;
    const LONG r = Radius(a.lRadius, penTl, penBr);
    BoxRectToDevice(&penTl, &penBr);
    (void)pGi->RectRnd(a.fFillPending ? (kGiShapeOutline | kGiShapeFill) : kGiShapeOutline, penTl.x, penTl.y, penBr.x,
                       penBr.y, r, r);
}

// The fill under ring 0, from its moved edges.
void DrawRingFill(CGIBASE* pGi, const RINGARGS& a, POINT tl, POINT br)
{
    BOXDRAWAREA* pArea = a.pArea;
    if (pArea->bSkew != 0) {
        if (a.defs[kL].pLine != nullptr)
            tl.x += a.defs[kL].pLine->wWidth / 2;
        if (a.defs[kT].pLine != nullptr)
            tl.y += a.defs[kT].pLine->wWidth / 2;
        if (a.defs[kR].pLine != nullptr)
            br.x -= a.defs[kR].pLine->wWidth / 2;
        if (a.defs[kB].pLine != nullptr)
            br.y -= a.defs[kB].pLine->wWidth / 2;
        BoxSnapRect(&tl, &br);
        pArea->bSkew &= BYTE(~(kBdaSkewOnLeft | kBdaSkewOnRight));
        BoxDrawSkewedArea(tl, br, kGiShapeFill, pArea);
        return;
    }
    BoxSnapRect(&tl, &br);
    if (g_boxDraw.fBandFill)
        BoxBandFill(pGi, kGiShapeFill, tl, br);
    else
        (void)pGi->RectSqr(kGiShapeFill, tl.x, tl.y, br.x, br.y);
}

void DrawSidePiece(int side, POINT tl, POINT br, WORD wThick, BOXDRAWAREA* pArea)
{
    switch (side) {
    case kL: BoxDrawVerticalLine(tl, br, wThick, pArea); break;
    case kR: BoxDrawLeftLine(tl, br, wThick, pArea); break;
    case kT: BoxDrawHorizontalLine(tl, br, wThick, pArea); break;
    default: BoxDrawTopLine(tl, br, wThick, pArea); break;
    }
}

WORD* InsetsOf(BOXJOINS& j, int side)
{
    switch (side) {
    case kL: return j.awLeft;
    case kR: return j.awRight;
    case kT: return j.awTop;
    default: return j.awBottom;
    }
}

// The corner pieces of one side on the joins ring.
void DrawCornerPieces(const RINGARGS& a, int side, WORD wThick, POINT tl, POINT br)
{
    const BOXJOINS& j = *a.pJoins;
    const bool fVertical = side == kL || side == kR;
    // A corner length along the side: 0 is the side's thickness; snapped on the perpendicular
    // side's grid when that side is in the snap mask.
    const auto length = [&](int iLen, UINT uPerpBit) {
        WORD len = j.awCorner[iLen] != 0 ? j.awCorner[iLen] : wThick;
        const LONG g = fVertical ? g_boxDraw.uy : g_boxDraw.ux;
        if (len < g)
            return WORD(0);
        return (a.uSnap & uPerpBit) != 0 ? BoxSnapThickness(len, g, 0) : len;
    };
    struct CORNER {
        BYTE bMask;
        bool fFar;         // at the bottom (vertical sides) or the right (horizontal ones)
    };
    const CORNER corners[2] = {{BYTE(side == kL ? 0x05 : side == kR ? 0x12 : side == kT ? 0x05 : 0x48), false},
                               {BYTE(side == kL ? 0x48 : side == kR ? 0xA0 : side == kT ? 0x12 : 0xA0), true}};
    for (const CORNER& c : corners) {
        if ((j.bCorners & c.bMask) == 0)
            continue;
        if (fVertical) {
            const WORD h = length(c.fFar ? 1 : 0, c.fFar ? kBdaBottom : kBdaTop);
            const LONG x = side == kL ? tl.x : br.x - (wThick > 1 ? wThick - 1 : wThick);
            const LONG y = c.fFar ? br.y - (h > 1 ? h - 1 : h) : tl.y;
            BoxDrawLineRect(POINT{x, y}, wThick, h, 0, a.pArea);
        } else {
            const WORD w = length(c.fFar ? 1 : 0, c.fFar ? kBdaRight : kBdaLeft);
            const LONG y = side == kT ? tl.y : br.y - (wThick > 1 ? wThick - 1 : wThick);
            const LONG x = c.fFar ? br.x - (w > 1 ? w - 1 : w) : tl.x;
            BoxDrawLineRect(POINT{x, y}, w, wThick, 1, a.pArea);
        }
    }
}

void DrawRing(CGIBASE* pGi, RINGARGS& a, POINT* pTl, POINT* pBr)
{
    BOXDRAWAREA* pArea = a.pArea;
    const BORDERDATA* pBorder = pArea->pBorder;
    // 1. A rounded ring is drawn whole.
    if (a.lRadius > 0 && a.pJoins == nullptr && UniformSides(a.defs)) {
        DrawRoundedRing(pGi, a, pTl, pBr);
        return;
    }
    // 2. Each edge with a line moves out by the line's thickness.
    if (a.defs[kL].pLine != nullptr)
        pTl->x -= a.defs[kL].pLine->wWidth;
    if (a.defs[kT].pLine != nullptr)
        pTl->y -= a.defs[kT].pLine->wWidth;
    if (a.defs[kR].pLine != nullptr)
        pBr->x += a.defs[kR].pLine->wWidth;
    if (a.defs[kB].pLine != nullptr)
        pBr->y += a.defs[kB].pLine->wWidth;
    const bool fBorderColour = UseColour(pBorder) && a.fLines;
    if (fBorderColour)
        SetPen(pGi, a.colour);
    // 3. The fill under the ring.
    if (a.fFillPending)
        DrawRingFill(pGi, a, *pTl, *pBr);
    // 4. The lines.
    if (!a.fLines)
        return;
    if (pArea->bSkew != 0) {
        GradientOff(pGi);
        (void)pGi->QMG2PatternSet(0, kGiSlotShapeFill);
        if (UseColour(pBorder)) {
            SetPen(pGi, a.colour);
            SetFill1(pGi, a.colour);
        }
    }
    const POINT tl = *pTl, br = *pBr;
    for (int side = kL; side <= kB; ++side) {
        const LINESEGMENT* pLine = a.defs[side].pLine;
        if (pLine == nullptr)
            continue;
        const bool fVertical = side == kL || side == kR;
        const LONG g = fVertical ? g_boxDraw.ux : g_boxDraw.uy;
        const bool fZigzag = pLine->bFlags >= kBoxZigzagFirst;
        WORD wThick = pLine->wWidth;
        if (!fZigzag) {
            if (wThick < g)
                wThick = 0;
            else if ((a.uSnap & kSideBit[side]) != 0)
                wThick = BoxSnapThickness(wThick, g, 0);
        }
        BOXPENOUT out{};
        BoxApplyLineToPen(pGi, pBorder, &out, *pLine, wThick);
        g_boxDraw.bZigzag = out.bZigzag;
        if (pArea->bSkew != 0 && !UseColour(pBorder) && out.asColour[0] >= 0)
            SetFill1(pGi, RGBT{BYTE(out.asColour[0]), BYTE(out.asColour[1]), BYTE(out.asColour[2]), 0});
        POINT s = tl, e = br;
        WORD* pInsets = a.pJoins != nullptr ? InsetsOf(*a.pJoins, side) : nullptr;
        if (pInsets != nullptr && fZigzag)
            pInsets[0] = pInsets[1] = 0;
        if (pInsets != nullptr && (pInsets[0] != 0 || pInsets[1] != 0)) {
            // The joins ring: the line is shortened by its insets and its corners patched.
            if (fVertical) {
                s.y += pInsets[0];
                e.y -= pInsets[1];
            } else {
                s.x += pInsets[0];
                e.x -= pInsets[1];
            }
            DrawSidePiece(side, s, e, wThick, pArea);
            DrawCornerPieces(a, side, wThick, tl, br);
            continue;
        }
        if ((a.uEnds & kSideBit[side]) != 0) {
            // The style ends here: reach over the neighbours' lines still to come.
            const BYTE bExt = a.pJoins != nullptr ? a.pJoins->bExtend : 0xFF;
            const BYTE abBits[4][2] = {{0x04, 0x08}, {0x10, 0x20}, {0x01, 0x02}, {0x40, 0x80}};
            if (fVertical) {
                if ((bExt & abBits[side][0]) != 0)
                    s.y -= a.plRemaining[kT];
                if ((bExt & abBits[side][1]) != 0)
                    e.y += a.plRemaining[kB];
            } else {
                if ((bExt & abBits[side][0]) != 0)
                    s.x -= a.plRemaining[kL];
                if ((bExt & abBits[side][1]) != 0)
                    e.x += a.plRemaining[kR];
            }
        }
        DrawSidePiece(side, s, e, wThick, pArea);
    }
}

const LINESTYLEREC* StyleOf(const BOXDRAWAREA& area, int side)
{
    switch (side) {
    case kL: return area.apSides[kBdaSlotLeft];
    case kR: return area.apSides[kBdaSlotRight];
    case kT: return area.apSides[kBdaSlotTop];
    default: return area.apSides[kBdaSlotBottom];
    }
}

void DrawRings(CGIBASE* pGi, UINT n, UINT uSides, bool fFillPending, BOXDRAWAREA* pArea, POINT* pTl, POINT* pBr,
               RGBT colour, bool fLines)
{
    const BORDERDATA* pBorder = pArea->pBorder;
    LONG remaining[4] = {};
    for (int side = kL; side <= kB; ++side) {
        const LINESTYLEREC* p = StyleOf(*pArea, side);
        remaining[side] = p != nullptr && (uSides & kSideBit[side]) != 0 ? p->wTotal : 0;
    }
    BOXJOINS joins{};
    if (pArea->pJoins != nullptr)
        joins = *pArea->pJoins;
    const bool fRounded = pBorder != nullptr && pBorder->wCornerRadius != 0 && OneStyle(*pArea);
    LONG lRadius = fRounded ? LONG(pBorder->wCornerRadius) - pArea->apSides[kBdaSlotLeft]->wTotal : 0;
    // The rings' pen (the outline set) draws with round ends; the fill set keeps its own.
    if (fLines || fRounded)
        (void)pGi->LineSetEnds(kGiSlotShapeOutline, kGiEndRound, kGiEndRound);
    WORD prevGap[4] = {};
    for (UINT i = 0; i < n; ++i) {
        RINGARGS a{};
        a.pArea = pArea;
        for (int side = kL; side <= kB; ++side)
            a.defs[side] = BoxLineOfRing(uSides, kSideBit[side], StyleOf(*pArea, side), i, &a.uEnds);
        pTl->x -= prevGap[kL];
        pTl->y -= prevGap[kT];
        pBr->x += prevGap[kR];
        pBr->y += prevGap[kB];
        for (int side = kL; side <= kB; ++side) {
            const LONG t = a.defs[side].pLine != nullptr ? a.defs[side].pLine->wWidth : 0;
            remaining[side] = std::max<LONG>(0, remaining[side] - t - prevGap[side]);
        }
        pTl->x = std::max<LONG>(pTl->x, 0);
        pTl->y = std::max<LONG>(pTl->y, 0);
        if (fRounded) {
            const LONG t = a.defs[kL].pLine != nullptr ? a.defs[kL].pLine->wWidth : 0;
            lRadius = SHORT(lRadius + t + prevGap[kL]);
            if (lRadius < 0)
                lRadius = 0;
        }
        a.fFillPending = fFillPending && i == 0;
        a.pJoins = BoxRingTakesJoins(n - 1 - i, n, pArea->pJoins) ? &joins : nullptr;
        a.lRadius = fRounded ? lRadius : 0;
        a.uSnap = 0xFF;
        if (i != 0) {
            a.uSnap = 0;
            for (int side = kL; side <= kB; ++side)
                if (prevGap[side] != 0)
                    a.uSnap |= kSideBit[side];
        }
        a.colour = colour;
        a.fLines = fLines;
        a.plRemaining = remaining;
        DrawRing(pGi, a, pTl, pBr);
        for (int side = kL; side <= kB; ++side)
            prevGap[side] = a.defs[side].pLine != nullptr ? a.defs[side].wGap : 0;
    }
}

}  // namespace

UINT BoxRingCount(UINT uSides, const BOXDRAWAREA& area)
{
    UINT n = 0;
    for (int side = kL; side <= kB; ++side) {
        const LINESTYLEREC* p = StyleOf(area, side);
        if (p != nullptr && (uSides & kSideBit[side]) != 0)
            n = std::max<UINT>(n, UINT(p->segments.size()));
    }
    return n;
}

BOXLINEDEF BoxLineOfRing(UINT uSides, UINT uSide, const LINESTYLEREC* pStyle, UINT iRing, UINT* puEnds)
{
    if ((uSides & uSide) == 0 || pStyle == nullptr || iRing >= pStyle->segments.size())
        return BOXLINEDEF{nullptr, 0};
    // The style's lines lie outermost first, each followed by its spacing to the next one inwards:
    // ring i is line c - 1 - i, and its gap outwards is the spacing after the line outside it.
    const size_t c = pStyle->segments.size();
    const size_t k = c - 1 - iRing;
    if (k == 0)
        *puEnds |= uSide;
    return BOXLINEDEF{&pStyle->segments[k], k > 0 ? pStyle->segments[k - 1].wSpacing : WORD(0)};
}

int BoxRingTakesJoins(UINT uCountdown, UINT cRings, const BOXJOINS* pJoins)
{
    if (pJoins == nullptr || cRings == 0)
        return 0;
    if (pJoins->bRingSelector != 0)
        return uCountdown == cRings - 1 ? 1 : 0;
    return uCountdown == 0 ? 1 : 0;
}

void BoxDrawBorderArea(UINT uSides, BOXDRAWAREA* pArea, POINT tl, POINT br)
{
    CGIBASE* pGi = BoxDrawDevice();
    const UINT n = BoxRingCount(uSides, *pArea);
    const BORDERDATA* pBorder = pArea->pBorder;
    const bool fFill = pArea->pFill != nullptr && pArea->bFillKind <= kBdaFillGradient;
    if (pGi == nullptr || (n == 0 && pBorder == nullptr && !fFill))
        return;
    BoxSetDeviceGrid();
    if (BdaPrintView())
        g_boxDraw.fBandFill = BoxSimplePath(*pArea);
    // The border colour, and whether lines and shadow are drawn at all.
    bool fLines = true;
    RGBT colour{0, 0, 0, 0};
    if (UseColour(pBorder)) {
        if (pBorder->abColour[3] == kShadingNoLines) {
            colour = RGBT{255, 255, 255, kTransparent};
            fLines = false;
        } else {
            colour = BdaShaded(pBorder->abColour);
        }
    }
    bool fPending = false;
    bool fRoundShadow = false;
    if (pBorder != nullptr && pBorder->bShadowLocation != 0 && pBorder->wCornerRadius != 0 && fLines) {
        fRoundShadow = RoundedShadow(pGi, *pArea, uSides, tl, br);
        fPending = fRoundShadow;
    }
    if (pBorder != nullptr) {
        if ((uSides & kBdaLeft) != 0)
            tl.x -= pBorder->awInside[kBdLeft];
        if ((uSides & kBdaRight) != 0)
            br.x += pBorder->awInside[kBdRight];
        if ((uSides & kBdaTop) != 0)
            tl.y -= pBorder->awInside[kBdTop];
        if ((uSides & kBdaBottom) != 0)
            br.y += pBorder->awInside[kBdBottom];
    }
    if (fFill) {
        FillSetup(pGi, *pArea, uSides);
        fPending = true;
    }
    POINT outTl = tl, outBr = br;
    if (n != 0) {
        DrawRings(pGi, n, uSides, fPending, pArea, &outTl, &outBr, colour, fLines);
        fPending = false;
    }
    if (fPending) {
        BoxSnapRect(&tl, &br);
        if ((uSides & kBdaAllSides) == kBdaAllSides && pBorder != nullptr && pBorder->wCornerRadius != 0) {
            const LONG r = Radius(pBorder->wCornerRadius, tl, br);
            (void)pGi->RectRnd(kGiShapeFill, tl.x, tl.y, br.x, br.y, r, r);
        } else if (pArea->bSkew != 0) {
            pArea->bSkew &= BYTE(~(kBdaSkewOnLeft | kBdaSkewOnRight));
            BoxDrawSkewedArea(tl, br, kGiShapeFill, pArea);
        } else if (g_boxDraw.fBandFill) {
            BoxBandFill(pGi, kGiShapeFill, tl, br);
        } else {
            (void)pGi->RectSqr(kGiShapeFill, tl.x, tl.y, br.x, br.y);
        }
    }
    if (pBorder != nullptr && pBorder->bShadowLocation != 0 && !fRoundShadow && fLines)
        SquareShadow(pGi, pArea, uSides, n != 0 ? outTl : tl, n != 0 ? outBr : br);
    g_boxDraw.fBandFill = false;
}

void BoxDrawSolidFill(const BYTE* pColour, POINT tl, POINT br)
{
    FILLSTYLE fill{};
    std::copy_n(pColour, 4, fill.abFore);
    std::copy_n(pColour, 4, fill.abBack);
    fill.bKind = kFillKindPattern;
    BOXDRAWAREA area{};
    area.pFill = &fill;
    area.bFillKind = kBdaFillPattern;
    BoxDrawBorderArea(0, &area, tl, br);
}

bool BoxDrawFillRecordSolid(const void* pFill, POINT tl, POINT br)
{
    const auto* pRecord = static_cast<const BOXFILL*>(pFill);
    if (pRecord == nullptr || pRecord->wPattern == 0 || pRecord->pStyle == nullptr)
        return false;
    BoxDrawSolidFill(pRecord->pStyle->abFore, tl, br);
    return true;
}

void BoxDrawStyledRule(WORD wStyleId, POINT start, POINT end)
{
    CGIBASE* pGi = BoxDrawDevice();
    if (wStyleId == 0 || pGi == nullptr)
        return;
    LINESTYLEREC* pStyle = BoxLoadLineStyle(wStyleId);
    if (pStyle == nullptr)
        return;
    BoxSetDeviceGrid();
    BoxRectToDevice(&start, &end);
    const bool fVertical = start.x == end.x;
    LONG at = fVertical ? start.x : start.y;
    for (const LINESEGMENT& line : pStyle->segments) {
        const WORD w = BoxSnapThickness(line.wWidth, fVertical ? g_boxDraw.ux : g_boxDraw.uy, 1);
        BOXPENOUT out{};
        BoxApplyLineToPen(pGi, nullptr, &out, line, w);
        g_boxDraw.bZigzag = out.bZigzag;
        if (fVertical)
            BoxDrawVerticalLine(POINT{at, start.y}, POINT{at, end.y}, w, nullptr);
        else
            BoxDrawHorizontalLine(POINT{start.x, at}, POINT{end.x, at}, w, nullptr);
        at += line.wWidth + line.wSpacing;
    }
    BoxFreeLineStyle(pStyle);
}

std::vector<BOXLINECALL>& BoxDrawnLines()
{
    static std::vector<BOXLINECALL> s_calls;
    return s_calls;
}

void BoxDrawStyledLine(const void* pStyle, LONG x1, LONG y1, LONG x2, LONG y2, const BYTE* pColour, bool fGridDown)
{
    const auto* pRec = static_cast<const LINESTYLEREC*>(pStyle);
    BOXLINECALL call{pStyle, x1, y1, x2, y2, pColour != nullptr, {}, WORD(pRec != nullptr ? pRec->wTotal : 0)};
    if (pColour != nullptr)
        std::copy(pColour, pColour + 4, call.colour);
    // The log keeps the latest drawings only: the running program draws lines on every paint and
    // nobody reads them, so an unbounded log would grow for as long as it runs.
    std::vector<BOXLINECALL>& log = BoxDrawnLines();
    if (log.size() >= kBoxDrawnLinesKept)
        log.erase(log.begin(), log.begin() + kBoxDrawnLinesKept / 2);
    log.push_back(call);
    CGIBASE* pGi = BoxDrawDevice();
    if (pRec == nullptr || pGi == nullptr || pRec->segments.empty())
        return;
    BoxSetDeviceGrid();
    const bool fVertical = x1 == x2;
    const bool fHorizontal = y1 == y2;
    // The lines lie across the path from one side of the style's width to the other.
    const double dLen = std::hypot(double(x2 - x1), double(y2 - y1));
    if (dLen == 0)
        return;
    // The print view sends a plain style's straight pieces as rectangle commands, as it sends a
    // border area's (a table's cell lines print as the paragraph borders do).
    BOXDRAWAREA plain{};
    plain.apSides[kBdaSlotLeft] = pRec;
    const bool fBandKept = g_boxDraw.fBandFill;
    g_boxDraw.fBandFill = BdaPrintView() && BoxSimplePath(plain);
    const double nx = -(y2 - y1) / dLen, ny = (x2 - x1) / dLen;   // the unit normal
    LONG at = -LONG(pRec->wTotal) / 2;
    const LONG lGrid = fVertical ? g_boxDraw.ux : g_boxDraw.uy;
    if ((fVertical || fHorizontal) && !fGridDown && LONG(pRec->wTotal) < 2 * lGrid) {
        // Centred on a coordinate, a straight line starts on the device grid above it (the pieces
        // round down): a line thinner than two pixels has its start taken up to the grid line
        // instead, so it stands on the pixel that holds the coordinate (a table's top line on the
        // row's first pixel, not on the pixel before the table, off the page at a document's top).
        const LONG lStart = (fVertical ? x1 : y1) + at;
        const LONG lPast = lGrid > 1 ? ((lStart % lGrid) + lGrid) % lGrid : 0;
        if (lPast != 0)
            at += lGrid - lPast;
    }
    for (const LINESEGMENT& line : pRec->segments) {
        const WORD w = BoxSnapThickness(line.wWidth, fVertical ? g_boxDraw.ux : g_boxDraw.uy, 1);
        BOXPENOUT out{};
        BoxApplyLineToPen(pGi, nullptr, &out, line, fVertical || fHorizontal ? w : line.wWidth);
        g_boxDraw.bZigzag = out.bZigzag;
        if (pColour != nullptr)
            SetPen(pGi, BdaShaded(pColour));
        if (fVertical) {
            BoxDrawVerticalLine(POINT{x1 + at, std::min(y1, y2)}, POINT{x1 + at, std::max(y1, y2)}, w, nullptr);
        } else if (fHorizontal) {
            BoxDrawHorizontalLine(POINT{std::min(x1, x2), y1 + at}, POINT{std::max(x1, x2), y1 + at}, w, nullptr);
        } else {
            // A slanting line: its centre line, outlined with the pen of its width.
            const double d = at + line.wWidth / 2.0;
            POINT pts[2] = {{LONG(std::lround(x1 + nx * d)), LONG(std::lround(y1 + ny * d))},
                            {LONG(std::lround(x2 + nx * d)), LONG(std::lround(y2 + ny * d))}};
            (void)pGi->Polyline(kGiShapeOutline, pts, 2);
        }
        at += line.wWidth + line.wSpacing;
    }
    g_boxDraw.bZigzag = 0;
    g_boxDraw.fBandFill = fBandKept;
}
