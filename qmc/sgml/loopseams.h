// loopseams.h: the SGML element list, as idle job 7 calls it, until the SGML work lands.
#pragma once

#include "platform/win/wintypes.h"

// Tests set it: the element list is open.
extern BOOL g_fSgcElementListOpen;

void SgcRefreshElementList();
