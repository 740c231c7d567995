// runseams.cpp: the scripted answers of the window layer's modal dialogs, and the stand-in of
// the column definition dialog.
// SEAM: records its call and answers what the test scripted; the dialog class will run its
// template modally through the dialog framework.
#include "dialogs/21/runseams.h"

#include "engine/seamlog.h"

#include <cstring>

DLGRUNSEAMS g_dlgRunSeams{};

INT_PTR CColumnsDlg::DoModal()
{
    EngSeamRecord("CColumnsDlg", 32);
    return g_dlgRunSeams.nResult;
}

INT_PTR CMacroCharacterInputDlg::DoModal()
{
    EngSeamRecord("CMacroCharacterInputDlg", LONG(std::strlen(m_pszPrompt)));
    if (g_dlgRunSeams.nResult == 1)
        m_wKey = g_dlgRunSeams.wCharKey;
    return g_dlgRunSeams.nResult;
}
