// wmacimport.h: the macro library's import of a macro file into a data store, for the menu and
// bar items that play a macro.
#pragma once

#include "platform/win/wintypes.h"

struct QMIDTHETAITEM;

// The answer of an import that could not be made.
inline constexpr WORD kWmacImportFailed = 0xFFFF;
// The import flags the item commands pass.
inline constexpr UINT kWmacImportForItem = 768;

// SEAM: imports the macro file at pszPath (8-bit) into store wStore for the user item pItem and
// answers the macro's number there; the macro system is not built, so nothing is imported and
// every call answers kWmacImportFailed ("not available"). Records the call in g_wmacImportSeam.
[[nodiscard]] WORD WmacMacroImport(WORD wStore, const char* pszPath, UINT uFlags, QMIDTHETAITEM* pItem);

struct WMACIMPORTSEAM {
    int cCalls = 0;
    WORD wLastStore = 0;
    char szLastPath[260] = {};
    UINT uLastFlags = 0;
};
extern WMACIMPORTSEAM g_wmacImportSeam;
