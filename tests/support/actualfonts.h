// actualfonts.h: makes a font of a test's font document the formatter's current actual font.
#pragma once

#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "format/fmtstate.h"
#include "format/fonts/actualfont.h"
#include "format/fonts/fontcache.h"
#include "platform/maker/oft/oft.h"

// Realises the described font in doc, adds it to the document's actual fonts and makes it the
// formatter's and the cursor's current font. Its actual-font index goes to *pwFont; false when
// any step fails (nothing is made current then).
inline bool TestMakeCurrentActualFont(COFTDocument& doc, const OFTFontDescriptor& d, WORD* pwFont)
{
    CActualFont* pFont = doc.GetActualFont(d, 0);
    if (pFont == nullptr)
        return false;
    AFONTREC rec{};
    if (FntFillActualFont(&rec, pFont, TRUE) != 1)
        return false;
    AFONTSCREEN scr{};
    FntMakeScreenRecord(rec, &scr);
    FONTCACHE cache = FntCacheOfLists(&g_eng.pfx.fonts);
    if (FntAddActualFont(&rec, &scr, pwFont, &cache) != 0)
        return false;
    g_fmt.currentFont = *pwFont;
    g_eng.curFont.wFontId = *pwFont;
    return true;
}
