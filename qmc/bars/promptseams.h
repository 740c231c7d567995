// promptseams.h: the bars' step in completing a command's prompt text, until the bars' menus are
// built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: completes the prompt of command uId in pszText (cchText bytes) as the bars' menus do;
// the full step will add the state the bars know (a toggle's current setting). Leaves the text
// as it is.
void BarMenuPromptStep(UINT uId, char* pszText, int cchText);
