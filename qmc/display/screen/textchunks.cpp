// textchunks.cpp: the screen's text-with-widths output (slot 30): a run cut into pieces for the
// text output, with the advances of the given widths or of the font, and the view's spacing.
#include "display/screen/textchunks.h"

#include "display/driver/drawsetup.h"
#include "display/screen/decorate.h"
#include "display/screen/screenctx.h"
#include "display/screen/screenops.h"
#include "display/screen/textout.h"
#include "display/viewpos.h"
#include "display/viewstate.h"
#include "format/fonts/placechars.h"
#include "frame/panelayout.h"
#include "platform/maker/oft/oft.h"

#include <vector>

namespace {

constexpr WORD kTwPlainSegment = 0xFFFF;   // slot 25's count of a segment without justification

// The spacing the view's justification adds: to each space and to every other character
// (document units); none for a plain segment.
struct SPACING {
    LONG space;
    LONG chr;
};

SPACING TwViewSpacing(const VIEWSTATE* v)
{
    const VWJUSTIFY& j = v->draw.justify;
    if (j.wCount == kTwPlainSegment || j.bKind == 0)
        return {0, 0};
    return {SHORT(j.wSpacing), SHORT(j.wExtra)};
}

}  // namespace

void DspViewSpacing(const VIEWSTATE* v, LONG* plSpace, LONG* plChar)
{
    const SPACING sp = TwViewSpacing(v);
    *plSpace = sp.space;
    *plChar = sp.chr;
}

bool DspRunUnits(const VIEWSTATE* v, CActualFont* pFont, const BYTE* text, UINT count, LONG* plUnits)
{
    int aWidths[256] = {};
    if (pFont == nullptr || pFont->Document() == nullptr || text == nullptr ||
        pFont->Document()->GetFontWidthsInUnits(pFont, aWidths, 256) != 256)
        return false;
    const SPACING sp = TwViewSpacing(v);
    for (UINT i = 0; i < count; ++i) {
        const int w = aWidths[text[i]];
        plUnits[i] = w + (text[i] == ' ' ? sp.space : (w != 0 ? sp.chr : 0));
    }
    return true;
}

UINT DspTextChunkLength(const BYTE* pb, UINT cbLeft, BYTE bCharSet)
{
    if (cbLeft <= kDspTextChunkMax)
        return cbLeft;
    if (DspDbcsCodePage(bCharSet) == 0)
        return kDspTextChunkMax;
    // Walk whole characters: a lead byte at index 199 has its trail byte past the piece.
    UINT i = 0;
    while (i < kDspTextChunkMax - 1)
        i += DspIsLeadByteOfSet(bCharSet, pb[i]) ? 2 : 1;
    if (i == kDspTextChunkMax - 1 && DspIsLeadByteOfSet(bCharSet, pb[i]))
        return kDspTextChunkMax - 1;
    return kDspTextChunkMax;
}

void DspPlaceByUnits(const VIEWSTATE* v, LONG lPenX, const LONG* plUnits, UINT cb, int* pnAdvances, LONG* plPositions)
{
    LONG lPos = lPenX;
    LONG lPixels = FrmScaleX(v, lPos);
    for (UINT i = 0; i < cb; ++i) {
        lPos += plUnits[i];
        plPositions[i] = lPos;
        const LONG lNext = FrmScaleX(v, lPos);
        pnAdvances[i] = int(lNext - lPixels);
        lPixels = lNext;
    }
}

int DspScreenTextOutWidths(UINT count, const BYTE* text, const WORD* widths, UINT /*final*/)
{
    VIEWSTATE* v = DspScreenView();
    if (v == nullptr || text == nullptr || count == 0)
        return 0;
    const CDspRunFont font;
    CActualFont* pFont = v->draw.curFont;
    OFTMETRICS m{};
    QMFM q{};
    if (pFont != nullptr && pFont->Document() != nullptr)
        (void)pFont->Document()->GetFontMetrics(pFont, &m, &q, 0);
    const SPACING sp = TwViewSpacing(v);
    const LONG lUnitsPerPixel = v->scaleH.wDen != 0 ? v->scaleH.wDen : 1;

    for (UINT iStart = 0; iStart < count;) {
        const UINT cb = DspTextChunkLength(text + iStart, count - iStart, q.bCharSet);
        const BYTE* pb = text + iStart;
        std::vector<int> advances(cb, 0);
        std::vector<LONG> positions(cb, 0);
        const LONG penX = v->draw.penX;
        if (widths != nullptr) {
            // The layout's widths in document units with the spacing added.
            std::vector<LONG> units(cb);
            for (UINT i = 0; i < cb; ++i)
                units[i] = LONG(widths[iStart + i]) + (pb[i] == ' ' ? sp.space : (widths[iStart + i] != 0 ? sp.chr : 0));
            DspPlaceByUnits(v, penX, units.data(), cb, advances.data(), positions.data());
        } else {
            // The font's own widths in pixels, the spacing snapped to whole pixels.
            DspGetCharWidths(pb, cb, pFont, advances.data());
            const int nSpace = int(DspSnapToPixelX(v, SHORT(sp.space)) / lUnitsPerPixel);
            const int nChar = int(DspSnapToPixelX(v, SHORT(sp.chr)) / lUnitsPerPixel);
            DspAddCharSpacing(pb, advances.data(), cb, nSpace, nChar, nChar, q.bCharSet, 0, FALSE);
            LONG lPixels = 0;
            for (UINT i = 0; i < cb; ++i) {
                lPixels += advances[i];
                positions[i] = penX + VwPixelsToDocX(v, lPixels);
            }
        }
        DspTextOut(pb, cb, m.nAscent, m.nDescent, 0, advances.data(), positions.data(), 0);
        iStart += cb;
    }
    return 0;
}
