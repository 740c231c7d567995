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
        m_area.pBorder = &m_border;
        for (UINT s = 0; s < kBdSides; ++s) {
            if (s == kBdSeparator && !fSeparator)
                continue;
            const WORD wId = (pData->bLineMask & (1u << s)) != 0 ? pData->awLines[s] : 0;
            if (wId == 0)
                continue;
            LINESTYLEREC* pStyle = nullptr;
            for (UINT e = 0; e < s; ++e)
                if (m_awIds[e] == wId)
                    pStyle = m_apLoaded[e];
            if (pStyle == nullptr) {
                pStyle = BoxLoadLineStyle(wId);
                m_awIds[s] = wId;
                m_apLoaded[s] = pStyle;
            }
            m_area.apSides[kSlot[s]] = pStyle;
        }
    }
    m_area.bFillKind = kBdaFillNone;
    if (pFill != nullptr) {
        m_area.pFill = pFill;
        m_area.bFillKind = pFill->bKind;
    }
}

BOXAREABUILD::~BOXAREABUILD()
{
    for (LINESTYLEREC* p : m_apLoaded)
        BoxFreeLineStyle(p);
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
    if (loc >= kBdShadowUpperLeft && loc <= kBdShadowUpperRight) {
        if ((s == kBdLeft && fLeft) || (s == kBdRight && !fLeft))
            l += b.wShadowSize;
        if ((s == kBdTop && fUp) || (s == kBdBottom && !fUp))
            l += wVert;
    }
    return l;
}
