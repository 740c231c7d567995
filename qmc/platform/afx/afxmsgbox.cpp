// afxmsgbox.cpp: AfxMessageBox over the Win32 message box.
#include "platform/afx/afxmsgbox.h"

#include "platform/afx/afxstr.h"
#include "platform/afx/internal.h"
#include "platform/afx/winapp.h"

namespace {

// The application object names itself here; until there is one the program's name stands in.
CString& AfxAppName()
{
    static CString s_strAppName("Quillmark");
    return s_strAppName;
}

} // namespace

LPCTSTR AfxGetAppName()
{
    return AfxAppName();
}

void AfxSetAppName(LPCTSTR lpszAppName)
{
    AfxAppName() = lpszAppName;
}

int AfxMessageBox(LPCTSTR lpszText, UINT nType, UINT nIDHelp)
{
    // The application object owns the box (its main window is the owner) when there is one.
    if (CWinApp* pApp = AfxGetApp())
        return pApp->DoMessageBox(lpszText, nType, nIDHelp);
    return MessageBoxA(/*hWnd=*/nullptr, lpszText, AfxGetAppName(), nType);
}

int AfxMessageBox(UINT nIDPrompt, UINT nType, UINT nIDHelp)
{
    CString strPrompt;
    strPrompt.LoadString(nIDPrompt);
    if (nIDHelp == UINT(-1))
        nIDHelp = nIDPrompt;
    return AfxMessageBox(strPrompt, nType, nIDHelp);
}
