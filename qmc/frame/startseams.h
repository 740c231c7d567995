// startseams.h: the frame piece that the end of start-up calls and whose own work is not built
// yet: the feature-bar stack's lookup.
#pragma once

#include "platform/win/wintypes.h"

// Whether the feature bar of that id is open in the document window.
[[nodiscard]] BOOL FrmFindFeatureBar(HWND hWnd, int nBarId);
