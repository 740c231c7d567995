// fontselect.h: making an actual font the formatter's current font: its orientation, set and
// attribute variants, its width records locked as both width sources, and its spacing values.
#pragma once

#include "platform/win/wintypes.h"

struct FONTCACHE;
struct FONTLISTS;

// Selects font wBase for the attributes of wMask (one bit each) and orientation code
// nOrientation: the orientation variant (FntApplyOrientAndSetVariants, class 255: no set variant), then
// the attribute variants (FntApplyAttributeVariants, asking the library); the chosen font's
// width records are built when it has none (a variant's from its base) and its width record
// becomes both width sources of the formatter (g_fmt.widthRec and widthRec2, locked, with their
// fixed-pitch bytes); the substitute-width cache is dropped and the spacing values are derived
// (FmtFontMetricsStep). *pwCurrent receives the chosen font. Throws CQuillmarkException(1) when
// the cache has no record of wBase or of the chosen font. A font whose width records cannot be
// built leaves both width sources null (every character then measures fixedWidth + charSpacing).
void EngSelectFont(WORD wBase, WORD wMask, int nOrientation, WORD* pwCurrent, FONTCACHE* pCache);
// EngSelectFont for the font in effect (g_eng.curFont.wFontId), the attributes in force
// (g_fmt.wAttrMask) and the page orientation (g_fmt.bPageOrient), into g_fmt.currentFont, over
// the font lists given (the current document's, g_eng.pfx.fonts, but for a set-up of new
// lists). Nothing when no font is in effect.
void EngSelectCurrentFont(FONTLISTS* pLists);
