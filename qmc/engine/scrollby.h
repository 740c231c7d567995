// scrollby.h: scrolling a view within its document.
#pragma once

#include "platform/win/wintypes.h"

struct VIEWSTATE;

// Scrolls pView by dx and dy document units through its scroll operation (slot 3), cut so that
// the view stays between the document's start and its end (a window larger than the document
// stays at 0). Answers TRUE when the view moved; FALSE for a null view or a step cut to
// nothing.
BOOL EngScrollViewBy(VIEWSTATE* pView, LONG dx, LONG dy);
// Cuts *pdx and *pdy so that the view scrolled by them stays between the document's start and
// its end, as EngScrollViewBy does.
void EngScrollClamp(const VIEWSTATE& view, LONG* pdx, LONG* pdy);
