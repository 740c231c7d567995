// hitareas.h: the page display's answers to hit-testing about a line: the block of columns it
// is set in.
#pragma once

#include "platform/win/wintypes.h"

struct DSPLINE;
struct DSPLISTS;
struct DSPCOLSET;

// The column block of the line in pLists (list 4 by the line's column set), or null when the
// line names no block of the list. The record stays valid while the lists are not changed.
[[nodiscard]] const DSPCOLSET* DspColumnBlockOfLine(DSPLISTS* pLists, const DSPLINE& line);
