// websaveseams.h: what the save pipeline asks of HTML publishing (the HTML writer and the
// publish log), until publishing lands.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// SEAM: writes the native document pSource as HTML into pTarget (lOption, the name pszName in
// and out). The stand-in records the call and answers 0 (failure): no HTML writer exists yet,
// so an HTML save fails with the conversion error.
int WebSaveAsHTML(WFILE* pSource, WFILE* pTarget, LONG lOption, LPSTR pszName);
// SEAM: appends the text to the open publish log and answers what the write answered, else 0.
// The stand-in records the text's length and answers 0: no log is open.
int WebLogWrite(LPCSTR pszText);
