// webpublishdlg.cpp: the launcher of the HTML publish dialog, which stands on the dialogs' floor.
#include "dialogs/25/filelaunchdlgseams.h"
#include "files/dlglaunch.h"
#include "files/webpublish.h"

int WebPublishDlgLauncher(HWND__* /*hWnd*/, UINT /*uMsg*/, WPARAM wParam, LPARAM /*lParam*/)
{
    return FilRunLauncherDialog<CHTMLPublishDlg>(wParam);
}
