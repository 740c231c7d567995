// extents.cpp: the room a border takes on each side, rounded-corner insets and the plain-black
// tests of borders.
#include "boxes/lines/extents.h"

#include "boxes/attrs/borderdata.h"
#include "boxes/lines/linestyle.h"

#include <algorithm>

namespace {

// The callers add in 32 bits, so a total that no longer fits a WORD stops at the limit instead of
// wrapping: 0xFFF0 + 0x20 gives 0xFFFF, not 0x10.
WORD Sum(DWORD dw)
{
    return WORD(std::min<DWORD>(dw, 0xFFFF));
}

// The shadow's share of side s.
DWORD ShadowOn(const BORDERDATA& d, UINT s)
{
    const BYTE bAt = d.bShadowLocation;
    // Only the top and bottom take this height; the left and right use wShadowSize whatever the
    // flag says.
    const DWORD dwHeight = (d.bFlags & kBdOwnShadowHeight) != 0 ? d.wShadowHeight : d.wShadowSize;
    switch (s) {
    case kBdLeft: return bAt == kBdShadowUpperLeft || bAt == kBdShadowLowerLeft ? d.wShadowSize : 0;
    case kBdRight: return bAt == kBdShadowLowerRight || bAt == kBdShadowUpperRight ? d.wShadowSize : 0;
    case kBdTop: return bAt == kBdShadowUpperLeft || bAt == kBdShadowUpperRight ? dwHeight : 0;
    case kBdBottom: return bAt == kBdShadowLowerLeft || bAt == kBdShadowLowerRight ? dwHeight : 0;
    default: return 0;
    }
}

WORD SeparatorExtent(const BORDERDATA& d)
{
    DWORD dw = 2 * DWORD(d.wSeparatorSpacing);
    if ((d.bLineMask & kBdLineSeparator) != 0)
        dw += BoxLineStylePacketWidth(d.awLines[kBdSeparator]);
    return Sum(dw);
}

bool ColourIsPlainBlack(const BYTE ab[4])
{
    // The fourth byte is the shading, so 0, 0, 0 at shading 50 is a grey and fails.
    return ab[0] == 0 && ab[1] == 0 && ab[2] == 0 && ab[3] == 100;
}

// Whether every distinct line style of the first cSides sides is plain black.
bool LinesArePlainBlack(const BORDERDATA& d, UINT cSides)
{
    // Each test reads a style packet, so a style already seen on an earlier side is passed over:
    // styles 7, 7, 9, 7 read only 7 and 9.
    for (UINT s = 0; s < cSides; ++s) {
        const WORD w = d.awLines[s];
        if (std::find(d.awLines, d.awLines + s, w) != d.awLines + s)
            continue;   // tested already
        if (BoxLineStyleIsPlainBlack(w) == 0)
            return false;
    }
    return true;
}

}  // namespace

void BoxBorderExtents(BORDEREDIT* pEdit)
{
    for (WORD& w : pEdit->awExtents)
        w = 0;
    const BORDERDATA* p = pEdit->pData;
    if (p == nullptr)
        return;
    const BORDERDATA& d = *p;
    // Four sides with one style read its width once.
    const bool bShared = d.awLines[kBdLeft] != 0 && d.awLines[kBdLeft] == d.awLines[kBdRight] &&
                         d.awLines[kBdLeft] == d.awLines[kBdTop] && d.awLines[kBdLeft] == d.awLines[kBdBottom];
    // The width call loads and frees a record every time, which is why a shared style is read
    // ahead of the loop. The mask bit is still tested side by side.
    const WORD wShared = bShared ? BoxLineStylePacketWidth(d.awLines[kBdLeft]) : 0;
    for (UINT s = kBdLeft; s <= kBdBottom; ++s) {
        DWORD dw = 0;
        if ((d.bLineMask & (1u << s)) != 0 && d.awLines[s] != 0)
            dw = DWORD(d.awOutside[s]) + d.awInside[s] + (bShared ? wShared : BoxLineStylePacketWidth(d.awLines[s]));
        pEdit->awExtents[s] = Sum(dw + ShadowOn(d, s));
    }
    pEdit->awExtents[kBdSeparator] = SeparatorExtent(d);
}

void BoxBorderSideExtents(BORDEREDIT* pEdit, BOXSPACINGPROC pfnSpacing, void* pUser)
{
    for (WORD& w : pEdit->awExtents)
        w = 0;
    BORDERDATA* p = pEdit->pData;
    if (p == nullptr)
        return;
    // The callback gets pointers into the record itself, so it must run before the sums, and what
    // it changes stays in the record afterwards.
    if (pfnSpacing != nullptr)
        pfnSpacing(p->awInside, p->awOutside, &p->wSeparatorSpacing, (p->bFlags & kBdAutoSpacing) != 0, pUser);
    // The side bits of bLineMask are not consulted here, so a side without a line still reaches as
    // far as its spacings.
    for (UINT s = kBdLeft; s <= kBdBottom; ++s) {
        DWORD dw = DWORD(p->awInside[s]) + p->awOutside[s];
        if (p->awLines[s] != 0)
            dw += BoxLineStylePacketWidth(p->awLines[s]);
        pEdit->awExtents[s] = Sum(dw + ShadowOn(*p, s));
    }
    pEdit->awExtents[kBdSeparator] = SeparatorExtent(*p);
}

void BoxClearAutoSpacing(WORD awInside[4], WORD awOutside[4], WORD* pwSeparator, BOOL fAuto, void* /*pUser*/)
{
    if (!fAuto)
        return;
    for (UINT i = 0; i < 4; ++i)
        awInside[i] = awOutside[i] = 0;
    *pwSeparator = 0;
}

// Adding 32768, half the divisor, rounds each product to the nearest unit. For radius 100 and w 10
// the terms are 29 and 7, so the inset is 29 + 7 - 10 = 26.
LONG BoxCornerInset(const BORDERDATA* pData, WORD w)
{
    const LONG r = pData != nullptr ? pData->wCornerRadius : 0;
    if (r == 0)
        return 0;
    // 19195/65536 is 1 - 1/sqrt 2 and 46341/65536 is 1/sqrt 2 in 16.16 fixed point.
    return (r * 19195 + 32768) / 65536 + (LONG(w) * 46341 + 32768) / 65536 - LONG(w);
}

int BoxBorderIsPlainBlack(const BORDERDATA* pData)
{
    if (pData == nullptr)
        return 1;
    // The border's own colour decides alone; no line style packet is read.
    if ((pData->bFlags & kBdUseColour) != 0)
        return ColourIsPlainBlack(pData->abColour) ? 1 : 0;
    return LinesArePlainBlack(*pData, 4) ? 1 : 0;
}

int BoxBorderPassesBlackTest(const BORDERDATA* pData)
{
    if (pData == nullptr)
        return 1;
    if ((pData->bFlags & kBdUseColour) != 0)
        return ColourIsPlainBlack(pData->abColour) ? 1 : 0;
    // Reached only when the border has no colour of its own, so the shadow's colour plays no part
    // in the answer above.
    if (pData->bShadowLocation != kBdShadowNone && !ColourIsPlainBlack(pData->abShadowColour))
        return 0;
    return LinesArePlainBlack(*pData, kBdSides) ? 1 : 0;
}
