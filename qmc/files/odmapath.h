// odmapath.h: telling a document-management name from a file-system path.
#pragma once

#include "platform/win/wintypes.h"

// Whether the text names a document of a document-management system: it holds "::ODMA"
// anywhere (a UTF-8 text, whose bytes of other characters never look like ASCII ones).
[[nodiscard]] BOOL FmtIsOdmaPath(LPCSTR pszPath);
