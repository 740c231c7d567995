// outlinedlgseams.cpp: stand-ins for the outline dialogs.
// SEAM: each records its run and answers what the test scripted; the dialog classes will run
// their templates modally through the dialog framework.
#include "dialogs/21/outlinedlgseams.h"

#include "dialogs/21/runseams.h"
#include "engine/seamlog.h"
#include "platform/win/winuser.h"

#include <cstdint>

INT_PTR COutlineNumberDlg::DoModal()
{
    EngSeamRecord("COutlineNumberDlg", 146);
    return g_dlgRunSeams.nResult;
}

INT_PTR CInsertParagNumDlg::DoModal()
{
    EngSeamRecord("CInsertParagNumDlg", 589);
    return g_dlgRunSeams.nResult;
}

LRESULT CALLBACK DlgTabControlProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(hWnd, uMsg, wParam, lParam);
}

void TpiComposeDialog(HWND hDlg)
{
    EngSeamRecord("TpiComposeDialog", long(reinterpret_cast<intptr_t>(hDlg) != 0));
}
