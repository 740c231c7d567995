// stylerefresh.h: the refresh that re-evaluates a style after the styles it names, depth first,
// with a guard against styles that name each other.
#pragma once

#include "platform/win/wintypes.h"

// Re-evaluates style wId and, first, every style its re-evaluation names that is not yet up to
// date: each style is marked busy (kPfxWorkBusy) while it is on the walk, re-evaluated
// (PfxStyleRefreshOne) and written back (PfxStyleWrite); one that names no stale style is marked
// done (kPfxWorkStyleFresh, busy cleared) and the walk goes back to the style that named it.
// Answers 0 when the walk ended, or the id of a busy style that a re-evaluation named: a cycle
// (styles that name each other, or a style naming itself); the walk stops there and the busy
// marks it set are cleared. A style without a cache entry, or one that cannot be re-evaluated or
// written, ends the walk too (0), with the busy marks cleared and nothing more marked done.
WORD PfxStyleRefresh(WORD wId);
