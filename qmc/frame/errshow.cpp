// errshow.cpp: when the error report shows an error at once, and the report's destruction.
#include "frame/errshow.h"

#include "core/appstate.h"
#include "core/errreport.h"
#include "dialogs/21/dlgseams.h"
#include "display/wndservices.h"
#include "platform/win/heap.h"
#include "print/runstate.h"

BOOL AppErrorShowNow(int nClass)
{
    if (g_fPrnOutputJobActive)
        return FALSE;
    // A message box now would repaint the very window whose drawing holds the context.
    if (VwCurrentDrawDC() != nullptr)
        return FALSE;
    if (g_fAppLinkWindowBusy)
        return TRUE;
    if (g_nDlgModalDepth > 0)
        return TRUE;
    if (!g_fAppStartupUnfinished || nClass <= kErrClassNotice)
        return FALSE;
    const ERRORREPORT* pReport = g_pAppErrorReport;
    return pReport != nullptr && (pReport->fInitialised || pReport->fBusy);
}

void AppErrorReportFree(ERRORREPORT* pReport)
{
    if (pReport == nullptr)
        return;
    AppErrorFreeMessages(pReport);
    if (g_pAppErrorReport == pReport)
        g_pAppErrorReport = nullptr;
    HeapFree(GetProcessHeap(), 0, pReport);
}
