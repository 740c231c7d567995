// appobjseams.cpp: stand-ins for the object model's application object at exit.
// SEAM: no automation server is published, so the object never has a container; the object
// layer keeps its own record and asks its real container once it is built.
#include "objects/appobjseams.h"

#include "engine/seamlog.h"
#include "platform/win/winuser.h"

#include <cstring>

OBJAPPSEAMS g_objAppSeams{};

BOOL ObjAppObjectExists() { return g_objAppSeams.fExists; }
BOOL ObjAppHasContainer() { return g_objAppSeams.fExists && g_objAppSeams.fHasContainer; }

BOOL ObjAppContainerAllowsClose()
{
    EngSeamRecord("ObjAppContainerAllowsClose");
    return !ObjAppHasContainer() || g_objAppSeams.fContainerAllows;
}

void ObjAppSetClosing(BOOL fClosing)
{
    EngSeamRecord("ObjAppSetClosing", fClosing);
    g_objAppSeams.fClosing = fClosing;
}

void ObjAppTellContainerDocType(LPCSTR pszDocType)
{
    EngSeamRecord("ObjAppTellContainerDocType");
    std::strncpy(g_objAppSeams.szToldDocType, pszDocType, sizeof g_objAppSeams.szToldDocType - 1);
    g_objAppSeams.szToldDocType[sizeof g_objAppSeams.szToldDocType - 1] = '\0';
}

// SEAM: the object model also tells the window's automation object of its new caption.
void AppSetWindowTitle(HWND hWnd, LPCSTR pszTitle)
{
    EngSeamRecord("AppSetWindowTitle");
    SetWindowTextA(hWnd, pszTitle);
}
