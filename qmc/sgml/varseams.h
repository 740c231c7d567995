// varseams.h: stand-in for the document tree's "Tree Visible" setting (key SGML\Tree).
#pragma once

#include "platform/win/wintypes.h"

// SEAM: the "Tree Visible" setting of the document tree (default 1); answers
// g_dwSgmTreeVisible. The SGML work will read it from its settings.
[[nodiscard]] DWORD SgmTreeVisibleSetting();
extern DWORD g_dwSgmTreeVisible;
