// ctxbarseams.h: the context bars that the comment commands show, until the bars land.
#pragma once

#include "platform/win/wintypes.h"

// The context bars by number.
inline constexpr int kBarContextComment = 10;
inline constexpr int kBarContextWeb = 19;

// SEAM: shows (nShow 1) the context bar nBar of the current document window; the stand-in
// records the bar's number.
void BarShowContextBar(int nBar, int nShow);

// SEAM: refreshes item nItem of the application bar (54: the reveal-codes split); records it.
void BarRefreshAppBarItem(int nItem);
