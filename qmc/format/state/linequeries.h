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
