// tipseams.h: the display's tip window near the pointer, until the tool tip is built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: a tip window showing the text near the pointer over the document window, or null; the
// stand-in makes a plain pop-up window titled with the text (null for an empty text) and
// records the call.
HWND DspTipWindow(HWND hDocWnd, HWND hFrame, LPCSTR pszText);
