// varseams.h: stand-in for the frame state the application variables read.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the id of the feature bar shown in the current document window, 0 when none; answers
// g_wFrmFeatureBarId. The frame will answer it from the window's feature-bar stack.
[[nodiscard]] WORD FrmCurrentFeatureBarId();
extern WORD g_wFrmFeatureBarId;
