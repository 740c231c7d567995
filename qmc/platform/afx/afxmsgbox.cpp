// afxmsgbox.cpp: AfxMessageBox over the Win32 message box.
#include "platform/afx/afxmsgbox.h"

#include "platform/afx/afxstr.h"
#include "platform/afx/internal.h"

namespace {

// FIXME: the owner becomes the main window, and the name the application object's, once the
// application object exists.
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
