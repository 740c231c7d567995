// macrofindseams.cpp: stand-in of the macro-file finder (see macrofindseams.h).
#include "objects/macrofindseams.h"

#include "engine/seamlog.h"

#include <cstring>

BOOL g_fMacSeamFileFound = FALSE;

BOOL MacFindMacroFile(const char* pszName)
{
    EngSeamRecord("MacFindMacroFile", pszName != nullptr ? LONG(std::strlen(pszName)) : -1);
    return g_fMacSeamFileFound;
}
