// seams.h: stand-ins for the file layer's state whose own work is not built yet.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// Whether the text names a document of a document-management system: it holds "::ODMA"
// anywhere (a UTF-8 text, whose bytes of other characters never look like ASCII ones).
[[nodiscard]] BOOL FmtIsOdmaPath(LPCSTR pszPath);
