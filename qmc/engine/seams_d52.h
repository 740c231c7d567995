// seams_d52.h: stand-ins of engine services that the display's typing-page snapshot and its
// code notice call.
#pragma once

#include "platform/win/wintypes.h"

struct DSPPAGE;

// SEAM: the page's vertical centring offset in page view; answers 0 and records its call. The
// page view's centring will add half the free space of a page flagged centred.
[[nodiscard]] LONG FmtCenterOffset(const DSPPAGE& page);

// SEAM: the engine's notice step for a deletion bracket (code 0xF1); records the notice flags
// (ENGSTATE::bNoticeFlags) it runs with. The engine's notices will act on the bracket.
void EngNoticeStep();
