// menugroups.cpp: the program's menu handle and the stand-in of the menu-bar list.
#include "platform/maker/qmid/menugroups.h"

HQMIDMENU g_hQmidAppMenu = nullptr;
std::vector<QMIDSEAMMENUBAR> g_qmidSeamMenuBars;

BOOL QmidMenuBarEntry(UINT iBar, std::string* pstrName, BOOL* pfOfDocument)
{
    if (iBar >= g_qmidSeamMenuBars.size())
        return FALSE;
    *pstrName = g_qmidSeamMenuBars[iBar].strName;
    *pfOfDocument = g_qmidSeamMenuBars[iBar].fOfDocument;
    return TRUE;
}
