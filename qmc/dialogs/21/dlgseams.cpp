// dlgseams.cpp: stand-ins of the dialog framework's modal depth and message box builders.
#include "dialogs/21/dlgseams.h"

#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

#include <cstring>
#include <string>

// SEAM: the modal runner will raise and lower it.
int g_nDlgModalDepth = 0;

// The record takes the texts by pointer: they must outlive the box, as the callers' literals and
// report buffers do.
void DlgMsgBoxInitTextCaption(DLGMSGBOX* pBox, const char* pszText, const char* pszCaption, UINT uStyle,
                              HWND hWndOwner)
{
    *pBox = DLGMSGBOX{pszText, pszCaption, uStyle, hWndOwner};
}

// SEAM: shows the box through the window layer's message box; the builder's own box comes
// with the dialog framework.
int DlgMsgBoxShow(DLGMSGBOX* pBox)
{
    EngSeamRecord("DlgMsgBoxShow", long(pBox->uStyle));
    return MessageBoxA(pBox->hWndOwner, pBox->pszText, pBox->pszCaption, pBox->uStyle);
}

// SEAM: the dialog framework puts the help file in the language's folder and picks the suffix
// of the running language; here the suffix is "en" and the file lies in the program's folder.
BOOL SysBuildHelpFilePath(const char* pszPattern, char* pszBuffer, int cchBuffer)
{
    EngSeamRecord("SysBuildHelpFilePath");
    std::string strPath = pszPattern;
    if (const size_t iAt = strPath.find("%s"); iAt != std::string::npos)
        strPath.replace(iAt, 2, "en");
    if (cchBuffer <= 0 || strPath.size() + 1 > static_cast<size_t>(cchBuffer))
        return FALSE;
    std::memcpy(pszBuffer, strPath.c_str(), strPath.size() + 1);
    return TRUE;
}
