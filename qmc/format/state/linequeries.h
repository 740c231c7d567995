// linequeries.h: the line measures and limits that other subsystems ask of the running state:
// the current line's height, the current font's extents, and the return to the base limits.
#pragma once

#include "platform/win/wintypes.h"

// The current line's height: the fixed line height when one is set (settings.wLineHeight),
// else the larger of the line's ascent plus descent and its least height (minHeight).
[[nodiscard]] LONG FmtCurrentLineHeight();

// The current font record's extents for n characters: *plWidth n times the font's space width,
// *plHeight its ascent plus descent, *plExtra its spacing (document units). Without a current
// font record the width is n fixed widths and the height and spacing come from the line's font
// values (fontAscent, fontDescent), spacing 0. A null pointer is not filled.
void FmtQueryFontExtent(LONG n, LONG* plWidth, LONG* plHeight, LONG* plExtra);

// Returns the line limits to the base limits (the page margins wColLeft and wColRight, which
// the companions take too): the limits mode (marginChangeKind) becomes 0, the shift of the left
// limit is kept (FmtLeftLimitShift), then FmtUpdateLineLimits.
void FmtRestoreBaseLimits();
// How far the last FmtRestoreBaseLimits moved the left limit: the old left limit less the base.
[[nodiscard]] LONG FmtLeftLimitShift();

// Measures the first line of the current text and formats the text to its end; the cursor comes
// back where it was. From the top (marked dirty there) the text is formatted over its first line
// end, stepped back before it and the first line measured again from its start; then the four
// results, each clamped to 0..0xFFFF (document units):
//   *pwA  the first line's width: the larger of its running width (from where the line starts
//         to where its text ends) and the width of n characters of the font in force there
//         (FmtQueryFontExtent);
//   *pwB  how far the first line reaches below the page top: the larger of its bottom (its top
//         plus FmtCurrentLineHeight) and the font's height;
//   *pwC  the first line's own height: its bottom less its top. The top is the line record's
//         (lineRec.topPage), the page body's top when the record holds none (0);
//   *pwD  half the page body's top: half the room above the text's first line.
// A null pointer is not filled.
void FmtMeasureFirstLine(LONG n, WORD* pwA, WORD* pwB, WORD* pwC, WORD* pwD);
