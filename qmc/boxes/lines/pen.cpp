// pen.cpp: setting the graphics device's pen from a line of a line style.
#include "boxes/lines/pen.h"

#include "boxes/attrs/borderdata.h"
#include "display/dspstate.h"
#include "display/viewstate.h"
#include "engine/enghooks.h"
#include "engine/linestyles.h"
#include "platform/maker/vgx/gidevice.h"

#include <vector>

namespace {

// Turns one line of a line style into device pen state: colour first, then width and zigzag kind,
// then dash. BoxApplyLineToPen drives the rest: BoxShadeColor lightens the line's colour,
// BoxBlackPenShowsWhite judges the result, and the outcome goes both to the device and to the
// caller's pOut. Because shading comes before the black test, black at shade 50 is already grey
// 127 and stays grey.
SHORT Shade(SHORT sComponent, BYTE bShade)
{
    const LONG c = sComponent & 0xFF;
    // Integer division truncates: c = 200 at shade 25 gives 200 + 55 * 75 / 100 = 241.
    const LONG l = c + (255 - c) * (100 - LONG(bShade)) / 100;
    return SHORT(l > 255 ? 255 : l);
}

}  // namespace

void BoxShadeColor(SHORT* psRed, SHORT* psGreen, SHORT* psBlue, BYTE bShade)
{
    if (bShade >= 100)
        return;
    if (bShade == 0) {
        *psRed = *psGreen = *psBlue = -1;
        return;
    }
    *psRed = Shade(*psRed, bShade);
    *psGreen = Shade(*psGreen, bShade);
    *psBlue = Shade(*psBlue, bShade);
}

bool BoxBlackPenShowsWhite(SHORT sRed, SHORT sGreen, SHORT sBlue)
{
    if (sRed != 0 || sGreen != 0 || sBlue != 0)
        return false;
    if (g_engHooks.pfnBlackWindowColourFlag == nullptr || !g_engHooks.pfnBlackWindowColourFlag())
        return false;
    return g_dsp.pView == nullptr || g_dsp.pView->wViewMode != kBoxViewKindKeepsBlack;
}

void BoxApplyLineToPen(CGIBASE* pGi, const BORDERDATA* pHolder, BOXPENOUT* pOut, const LINESEGMENT& line,
                       WORD wThickness)
{
    if (pOut != nullptr && (pHolder == nullptr || (pHolder->bFlags & kBdUseColour) == 0)) {
        SHORT r = line.bRed, g = line.bGreen, b = line.bBlue, t = 0;
        BoxShadeColor(&r, &g, &b, line.bShading);
        if (line.bShading == 0)
            t = -1;
        // A transparent colour is -1 in each component, not 0, so it cannot be taken for black
        // here.
        if (BoxBlackPenShowsWhite(r, g, b))
            r = g = b = 255;
        pOut->asColour[0] = r;
        pOut->asColour[1] = g;
        pOut->asColour[2] = b;
        pOut->asColour[3] = t;
        (void)pGi->ColorSetRgbt(BYTE(r), BYTE(g), BYTE(b), BYTE(t), /*fForeground=*/1, kGiSlotShapeOutline, 0);
    }
    WORD wPen = wThickness;
    BYTE bZigzag = 0;
    if (line.bFlags >= kBoxZigzagFirst) {
        bZigzag = BYTE(line.bFlags & kBoxZigzagKindMask);
        // The width bits are masked but not shifted, so widths run 1, 5, 9 up to 61: flags 0x4C
        // give kind 0x40 and width 12 + 1 = 13.
        wPen = WORD((line.bFlags & kBoxZigzagWidthMask) + 1);
    }
    if (pOut != nullptr)
        pOut->bZigzag = bZigzag;
    (void)pGi->PenSetSize(kGiSlotShapeOutline, wPen, wPen);
    if ((line.bFlags & kLineSegUserDashes) == 0) {
        const BYTE bStyle = line.bPattern < kGiDashStyles ? line.bPattern : 0;
        (void)pGi->QMG2LineSetStyle(bStyle, kGiSlotShapeOutline);
        return;
    }
    // The device call takes a LONG array, so the dashes are copied into one that lives until the
    // call returns.
    const std::vector<LONG> dashes(line.dashes.begin(), line.dashes.end());
    (void)pGi->LineSetStyle(dashes.data(), int(dashes.size()), kGiSlotShapeOutline, /*bUnits=*/0, /*bPhase=*/0);
}
