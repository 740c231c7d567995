// dlgseams.cpp: stand-ins of the dialog framework's modal depth and message box builders.
#include "dialogs/21/dlgseams.h"

#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

// SEAM: the modal runner will raise and lower it.
int g_nDlgModalDepth = 0;

// SEAM: fills the record; the builder will also lay out the box's own buttons and help.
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
