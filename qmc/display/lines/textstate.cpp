// textstate.cpp: sending the line drawer's text state to the view.
#include "display/lines/linedraw.h"

#include "display/driver/drawctx.h"
#include "display/driver/services.h"
#include "display/lines/textrun.h"
#include "docwnd/viewops.h"
#include "docwnd/viewstate.h"
#include "engine/engstate.h"
#include "format/fonts/fontcache.h"

void DspApplyTextState(DRAWCTX* pCtx)
{
    DRAWCTX& c = *pCtx;
    DspRunFlush(pCtx, 0);
    const VIEWOPS* ops = g_eng.pView != nullptr ? g_eng.pView->ops : nullptr;
    if (ops == nullptr)
        return;
    WORD wAttr = WORD(c.attributes | c.forcedAttributes);
    // Shaded text that the print settings draw themselves: noted, and not sent to the printer.
    if ((wAttr & kDspAttrShaded) != 0 && (c.printSettings & kDcPrintSettingsMask) != 0) {
        c.printSettings |= kDcNotedShadedText;
        if (DspCurrentViewMode() == kDspViewModePrint)
            wAttr &= WORD(~kDspAttrShaded);
    }
    // FIXME: the font comes from fontId alone; the attribute variants of the font (bold,
    // italic, super- and subscript sizes) are chosen by the font selection of the formatter.
    const WORD wSlot = c.fontId;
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
    // One font serves the text of every script position, so the baseline does not move.
    ops->SetBaselineShift(0);
    if (pFont != nullptr)
        ops->SetLineSpacing(pFont->ascent, pFont->descent, 0);
}
