// suggestseams.h: the name suggested for a document that has none, until the version archive and
// suggested names land.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the window's suggested file name for use nUse (0 to 3) into pszOut (cbOut bytes): the
// stand-in makes string 2825 with the current window's untitled number, and ".qmd" when "Use
// Default Document Extension" is on and nUse is not 0 (the full routine starts from the window's
// path, checks it and names templates apart). Answers the length, 0 when it does not fit.
int FilSuggestFileName(LPSTR pszOut, UINT cbOut, int nUse);
