// textstate.cpp: sending the line drawer's text state to the view.
#include "display/lines/linedraw.h"

#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/lines/textrun.h"
#include "display/viewops.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "display/dspstate.h"

#include <cstdlib>

WORD DspSelectFonts(WORD wFont, WORD wAttributes)
{
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    if (cache.actualList == nullptr)
        return wFont;
    WORD wMask = wAttributes;
    (void)FntApplyAttributeVariants(&wFont, &wMask, /*fAsk=*/TRUE, &cache);
    return wFont;
}

void DspApplyTextState(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    DspRunFlush(pCtx, 0);
    const VIEWOPS* ops = g_dsp.pView != nullptr ? g_dsp.pView->ops : nullptr;
    if (ops == nullptr)
        return;
    WORD wAttr = WORD(c.attributes | c.forcedAttributes);
    WORD wFontAttr = wAttr;
    // Shaded text that the print settings draw themselves: noted, not a font of its own, and not
    // sent to the printer.
    if ((wAttr & kDspAttrShaded) != 0 && (c.printSettings & kDcPrintSettingsMask) != 0) {
        c.printSettings |= kDcNotedShadedText;
        wFontAttr &= WORD(~kDspAttrShaded);
        if (DspCurrentViewMode() == kDspViewModePrint)
            wAttr &= WORD(~kDspAttrShaded);
    }
    const WORD wSlot = DspSelectFonts(c.fontId, wFontAttr);
    const AFONTSCREEN* pFont = DspFontSlotRecord(wSlot);
    const WORD wSize = pFont != nullptr ? pFont->size : 0;
    if (wSlot != c.sentFontSlot || wAttr != c.sentAttributes || wSize != c.sentSize ||
        c.displayFlags != c.sentDisplayFlags) {
        DspSelectFontSlot(pCtx, wSlot);
        ops->SetAttributes(wAttr, c.displayFlags);
        c.sentAttributes = wAttr;
        c.sentSize = wSize;
        c.sentDisplayFlags = c.displayFlags;
    }
    // Super- and subscript: the baseline moves by what their font's ascent or descent differs
    // from the font of the same attributes without them.
    LONG lShift = 0;
    if ((wFontAttr & (kDspAttrSuperscript | kDspAttrSubscript)) != 0 && pFont != nullptr) {
        const WORD wPlain = DspSelectFonts(c.fontId, WORD(wFontAttr & ~(kDspAttrSuperscript | kDspAttrSubscript)));
        if (const AFONTSCREEN* pPlain = DspFontSlotRecord(wPlain)) {
            // Superscript goes up and subscript down, whether the variant's metrics hold the
            // shift (a taller ascent, a deeper descent) or only a smaller size (a lower ascent,
            // a shallower descent): a smaller superscript moved by its signed difference stood
            // below the baseline.
            if ((wFontAttr & kDspAttrSuperscript) != 0)
                lShift = std::abs(LONG(pFont->ascent) - pPlain->ascent);
            else
                lShift = -std::abs(LONG(pPlain->descent) - pFont->descent);
        }
    }
    ops->SetBaselineShift(lShift);
    if (pFont != nullptr)
        ops->SetLineSpacing(pFont->ascent, pFont->descent, 0);
}
