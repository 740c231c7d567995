// areabuild.cpp: a drawing area from a border record and a fill.
#include "boxes/draw/areabuild.h"

#include "boxes/lines/linestyle.h"
#include "boxes/styles/fillstyle.h"
#include "engine/linestyles.h"

namespace {

// The border's sides left, right, top, bottom, separator into the area's slots.
constexpr UINT kSlot[kBdSides] = {kBdaSlotLeft, kBdaSlotRight, kBdaSlotTop, kBdaSlotBottom, kBdaSlotSeparator};

}  // namespace

BOXAREABUILD::BOXAREABUILD(const BORDERDATA* pData, const FILLSTYLE* pFill, bool fSeparator)
{
    if (pData != nullptr) {
        m_border = *pData;
        // The area points at the member copy, so changes made through Border() reach the drawing.
        // This inner pointer is also why the object must not be copied.
        m_area.pBorder = &m_border;
        const auto number = [&](UINT s) { return (pData->bLineMask & (1u << s)) != 0 ? pData->awLines[s] : WORD(0); };
        // The context's order: left, bottom, right, top.
        const WORD aw[4] = {number(kBdLeft), number(kBdBottom), number(kBdRight), number(kBdTop)};
        BoxLoadBorderStyles(&m_ctx, aw);
        if (fSeparator && number(kBdSeparator) != 0)
            m_ctx.pExtraStyle = BoxLoadLineStyle(number(kBdSeparator));
        m_area.apSides[kSlot[kBdLeft]] = m_ctx.pLeftStyle;
        m_area.apSides[kSlot[kBdRight]] = m_ctx.pRightStyle;
        m_area.apSides[kSlot[kBdTop]] = m_ctx.pTopStyle;
        m_area.apSides[kSlot[kBdBottom]] = m_ctx.pBottomStyle;
        m_area.apSides[kSlot[kBdSeparator]] = m_ctx.pExtraStyle;
    }
    m_area.bFillKind = kBdaFillNone;
    if (pFill != nullptr) {
        // Unlike the border, the fill is not copied, so the caller must keep it alive while the
        // area is used.
        m_area.pFill = pFill;
        m_area.bFillKind = pFill->bKind;
    }
}

BOXAREABUILD::~BOXAREABUILD()
{
    // Frees the styles the area's sides point to, so Area() must not be used beyond this object's
    // life.
    BoxFreeBorderContext(&m_ctx);
}

LONG BOXAREABUILD::Inset(UINT s, bool bToLines) const
{
    if (m_area.pBorder == nullptr)
        return 0;
    const BORDERDATA& b = m_border;
    LONG l = b.awOutside[s];
    if (!bToLines) {
        l += b.awInside[s];
        if (m_area.apSides[kSlot[s]] != nullptr)
            l += m_area.apSides[kSlot[s]]->wTotal;
    }
    const BYTE loc = b.bShadowLocation;
    const WORD wVert = (b.bFlags & kBdOwnShadowHeight) != 0 ? b.wShadowHeight : b.wShadowSize;
    const bool fLeft = loc == kBdShadowUpperLeft || loc == kBdShadowLowerLeft;
    const bool fUp = loc == kBdShadowUpperLeft || loc == kBdShadowUpperRight;
    // Without this range test a border with no shadow would count as right and lower, since fLeft
    // and fUp are both false then.
    if (loc >= kBdShadowUpperLeft && loc <= kBdShadowUpperRight) {
        if ((s == kBdLeft && fLeft) || (s == kBdRight && !fLeft))
            l += b.wShadowSize;
        if ((s == kBdTop && fUp) || (s == kBdBottom && !fUp))
            l += wVert;
    }
    return l;
}
