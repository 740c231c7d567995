// varseams.cpp: stand-in for the document tree's "Tree Visible" setting.
#include "sgml/varseams.h"

DWORD g_dwSgmTreeVisible = 1;

// SEAM: see varseams.h.
DWORD SgmTreeVisibleSetting() { return g_dwSgmTreeVisible; }
