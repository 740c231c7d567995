// appobjseams.cpp: stand-ins for the object model's application object at exit.
// SEAM: no automation server is published, so the object never has a container; the object
// layer keeps its own record and asks its real container once it is built.
#include "objects/appobjseams.h"

#include "engine/seamlog.h"
#include "platform/win/clipboard.h"
#include "platform/win/winuser.h"

#include <cstring>

OBJAPPSEAMS g_objAppSeams{};

OBJAPPRECORD* g_pObjAppRecord = nullptr;

BOOL ObjAppObjectExists()
{
    return g_objAppSeams.fExists || (g_pObjAppRecord != nullptr && g_pObjAppRecord->fHasObject);
}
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

BOOL ObjAppRecordInit(OBJAPPRECORD* pRecord, LPCSTR pszTitle)
{
    static const char* const kFormats[kObjAppFormats] = {"Link", "Embed Source", "Object Descriptor",
                                                         "Link Source Descriptor"};
    static const char* const kMessages[kObjAppMessages] = {"QMWin61_AN", "QMWin61_BCN", "QMWin61_DSN",
                                                           "QMWin61_NPN"};
    std::strncpy(pRecord->szTitle, pszTitle != nullptr ? pszTitle : "", kObjAppTitleMax);
    pRecord->szTitle[kObjAppTitleMax] = '\0';
    pRecord->rcInPlace = RECT{};
    pRecord->rcClip = RECT{};
    pRecord->pDocuments = nullptr;
    pRecord->pLinks = nullptr;
    for (int i = 0; i < kObjAppFormats; ++i) {
        pRecord->acfFormats[i] = RegisterClipboardFormatA(kFormats[i]);
        if (pRecord->acfFormats[i] == 0)
            return FALSE;
    }
    for (int i = 0; i < kObjAppMessages; ++i) {
        pRecord->auMessages[i] = RegisterWindowMessageA(kMessages[i]);
        if (pRecord->auMessages[i] == 0)
            return FALSE;
    }
    return TRUE;
}

// SEAM: the object layer will make its automation object on the record; the stand-in marks the
// record and takes its usability from g_objAppSeams.
BOOL ObjAppCreateObject(OBJAPPRECORD* pRecord)
{
    EngSeamRecord("ObjAppCreateObject");
    pRecord->fHasObject = TRUE;
    if (g_objAppSeams.fObjectUnusable)
        pRecord->dwState &= ~kObjAppStateUsable;
    else
        pRecord->dwState |= kObjAppStateUsable;
    return TRUE;
}

void ObjAppDeleteObject(OBJAPPRECORD* pRecord)
{
    EngSeamRecord("ObjAppDeleteObject");
    pRecord->fHasObject = FALSE;
    pRecord->dwState &= ~kObjAppStateUsable;
}
