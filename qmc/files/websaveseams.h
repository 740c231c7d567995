// websaveseams.h: what the save pipeline asks of HTML publishing (the HTML writer), until
// publishing lands.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// SEAM: writes the native document pSource as HTML into pTarget (lOption, the name pszName in
// and out). The stand-in records the call and answers 0 (failure): no HTML writer exists yet,
// so an HTML save fails with the conversion error.
int WebSaveAsHTML(WFILE* pSource, WFILE* pTarget, LONG lOption, LPSTR pszName);
