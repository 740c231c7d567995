// composeseams.h: what the screen's text decoration asks of the view's input-method state.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: whether an input-method composition is shown in the drawing view; answers
// g_fVwCompositionShown (tests set it). The view will answer from its composition state.
[[nodiscard]] BOOL VwCompositionShown();
extern BOOL g_fVwCompositionShown;
