// settingseams.cpp: stand-ins for the conversion service's code-page record and dialog.
#include "platform/maker/wcvt/settingseams.h"

#include "platform/seamhook.h"

WCVTSEAMS g_wcvtSeams;

// SEAM: the service will answer the pages it converts with; this answers its record.
void WcvtGetCodepages(WCVTCODEPAGES* pPages)
{
    EngSeamRecord("WcvtGetCodepages");
    *pPages = g_wcvtSeams.current;
    pPages->dwMask = kWcvtPageDos | kWcvtPageWindows | kWcvtPageInput | kWcvtPageOutput;
}

// SEAM: the service will convert with the new pages; this keeps them in its record.
void WcvtSetupCodepages(const WCVTCODEPAGES* pPages)
{
    EngSeamRecord("WcvtSetupCodepages", LONG(pPages->dwMask));
    ++g_wcvtSeams.cSetups;
    for (int i = 0; i < 4; ++i) {
        if ((pPages->dwMask & (1u << i)) != 0)
            g_wcvtSeams.current.awPages[i] = pPages->awPages[i];
    }
}

// SEAM: the service will run its dialog; this gives the test's answer.
DWORD WcvtSetupCodepagesDialog(HWND /*hWndOwner*/, WCVTCODEPAGES* pPages)
{
    EngSeamRecord("WcvtSetupCodepagesDialog");
    *pPages = g_wcvtSeams.dialog;
    return pPages->dwMask;
}
