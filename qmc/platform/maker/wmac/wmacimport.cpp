// wmacimport.cpp: the macro file import (stand-in until the macro system exists).
#include "platform/maker/wmac/wmacimport.h"

#include <cstring>

WMACIMPORTSEAM g_wmacImportSeam;

// SEAM: see wmacimport.h.
WORD WmacMacroImport(WORD wStore, const char* pszPath, UINT uFlags, QMIDTHETAITEM* /*pItem*/)
{
    ++g_wmacImportSeam.cCalls;
    g_wmacImportSeam.wLastStore = wStore;
    g_wmacImportSeam.uLastFlags = uFlags;
    std::strncpy(g_wmacImportSeam.szLastPath, pszPath != nullptr ? pszPath : "", sizeof g_wmacImportSeam.szLastPath - 1);
    return kWmacImportFailed;
}
