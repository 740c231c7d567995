// varseams.cpp: stand-ins for the macro pause key and the document-management file name.
#include "objects/varseams.h"

MACPAUSEKEY g_macPauseKey{};

// SEAM: see varseams.h.
MACPAUSEKEY MacPauseKey() { return g_macPauseKey; }

OBJMGMTNAMESEAMS g_objMgmtNameSeams{};

// SEAM: see varseams.h.
BOOL ObjDocManagementFileName(const DOCWNDINFO* pInfo, std::vector<WCHAR16>* pName)
{
    g_objMgmtNameSeams.asked.push_back(pInfo);
    if (!g_objMgmtNameSeams.fKept)
        return FALSE;
    *pName = g_objMgmtNameSeams.name;
    pName->push_back(0);
    return TRUE;
}
