// webimportseams.h: the HTML importer as the conversion open calls it, until publishing lands.
#pragma once

#include "platform/win/wintypes.h"

struct WFILE;

// SEAM: converts the HTML file pSource into the native file pDest (pszName the source's name, at
// most 256 bytes used); non-zero on success. The full importer runs the HTML converter with its
// log and progress window; without it nothing converts, so the stand-in answers 0 and records
// its call.
[[nodiscard]] int WebImportHTML(WFILE* pSource, WFILE* pDest, LPCSTR pszName);
