// substfont.h: the substitute fonts that measure the 16-bit characters the current font lacks.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

struct FONTCACHE;

// No font: what FmtNextSubstituteFont answers when the chain has none.
inline constexpr WORD kFmtNoSubstitute = 0xFFFF;

// Makes actual font wFont of the cache the substitute. With fFollowLink, a font that shows its
// lowercase through a paired font (pair flag 0x02) stands for that font. 1 when the font is the
// current one (measure with the current sources); else 0, after its width record was built when
// needed and locked for both sources with its fixed-pitch byte and fixed width (unless it is the
// font locked last), and the line-height note ran. A font number the cache does not hold raises
// CQuillmarkException with code 1; a width record that cannot be had leaves substRec null.
int FmtUseSubstFont(WORD wFont, BOOL fFollowLink, FONTCACHE* pCache);
// The width of 16-bit character ch that the current font lacks, from the primary (fSecond 0) or
// the secondary source: up to 16 rounds of the font library's substitute chain, starting from
// the font cached for the character's set key (the current font's chain when none is), then the
// first font of the document that has the character. 1 with *pWidth when one measured it; 0
// without a current font, a font document or the document's font lists, or when none did.
int FmtSubstWidth(WCHAR16 ch, BOOL fSecond, WORD* pWidth);
// The next font after actual font wFrom in the font library's substitute chain for character ch:
// a font of another family whose face has ch, added to the cache's fonts when it is new. The
// formatter measures with it and the line drawer draws with it, so a character the current font
// lacks shows where the layout measured it. kFmtNoSubstitute without a font document or when
// the chain has no such font; a font number the cache does not hold raises CQuillmarkException
// with code 1.
WORD FmtNextSubstituteFont(WORD wFrom, WCHAR16 ch, FONTCACHE* pCache);
