// displaysheet.cpp: the display settings sheet.
#include "dialogs/25/displaysheet.h"

#include "dialogs/21/qmdialog.h"
#include "dialogs/25/revealpage.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/win32.h"

#include <string>

// Shows a modal property sheet with the Reveal Codes page over the active window, if there is one.
// The page is a local that outlives DoModal, and the sheet's result is dropped.
int DlgRunDisplaySettings(CQMToken* /*pToken*/)
{
    const std::string strCaption = WresLoadText(kWresModuleLanguage, kDlgDisplaySheetCaption);
    const HWND hActive = ::GetActiveWindow();
    CQMPropSheet sheet(strCaption.c_str(), hActive != nullptr ? CWnd::FromHandle(hActive) : nullptr, 0);
    CRevealCodesPage reveal;
    sheet.AddPage(&reveal);
    (void)sheet.DoModal();
    return 0;
}
