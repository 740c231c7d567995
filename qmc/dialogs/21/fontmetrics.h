// fontmetrics.h: the metrics step of the formatting font: its line values and the spacing
// values the stepping measures with.
#pragma once

#include "platform/win/wintypes.h"

struct FONTCACHE;

// Runs for actual font wFont of the cache when it becomes current: the line extremes are
// brought up to date (FmtUpdateLineExtremes); the font's ascent and descent from the actual and
// the screen list go to the main pair of g_fmt.awFontLines, or the second pair when the
// installation's country is nonzero, and raise the extremes floors; then fixedWidth, spaceWidth
// and charSpacing are derived from the font and the two words of code 0xD4/0x23
// (g_fmt.settings.wSpacingChar and wSpacingSpace, see the file) and copied to the secondary width source. Nothing when
// the cache has no record of wFont.
void FmtFontMetricsStep(WORD wFont, FONTCACHE* pCache);

// The spacing values of a font for the two spacing words: p (CharacterWidth) and q
// (SpaceWidth); see the file.
struct FMTFONTSPACING {
    WORD fixedWidth;
    LONG charSpacing;
    WORD spaceWidth;
};
[[nodiscard]] FMTFONTSPACING FmtSpacingOf(WORD wAvgWidth, WORD wSpaceWidth, BOOL fFixedPitch, WORD p, WORD q);
