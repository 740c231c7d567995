// mouseseams.h: what the release of a mouse selection asks the find tools, until they are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: whether find-in-selection is enabled and the open find dialog asks for it after a
// selection made with the mouse; answers g_fPrfFindInSelection.
extern BOOL g_fPrfFindInSelection;
[[nodiscard]] BOOL PrfFindInSelectionAsked();
