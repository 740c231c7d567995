// framehandlers.cpp: the frame windows' shared small handlers and the in-place part accessors.
#include "frame/framehandlers.h"

#include "core/vbahost.h"
#include "frame/paneseams.h"
#include "frame/seams.h"
#include "objects/partseams.h"
#include "objects/seams.h"
#include "platform/afx/wnd.h"
#include "platform/maker/wfs/wfs.h"
#include "platform/vba/vbakit.h"
#include "platform/win/winuser.h"

#include <string>

// Adds the program's own steps to the framework's handling of activation, enabling and other frame
// messages, and reaches a window's in-place part through its shared record. The part is looked up
// again on each call, so no pointer to it is kept here.
void FrmFrameOnActivate(CWnd* pFrame, UINT nState, CWnd* pWndOther, BOOL bMinimized)
{
    pFrame->CWnd::OnActivate(nState, pWndOther, bMinimized);
    if (FrmAssistantListKept())
        FrmAssistantListActivated(pFrame->GetSafeHwnd(), nState);
}

void FrmFrameOnEnable(CWnd* pFrame, BOOL bEnable)
{
    pFrame->CWnd::OnEnable(bEnable);
    if (!VbaHostReady() || g_pVbaHost == nullptr)
        return;
    if (HWND hHost = g_pVbaHost->GetHostWindow(); hHost != nullptr)
        (void)EnableWindow(hHost, bEnable);
}

LRESULT FrmFireAppEventThenDefault(CWnd* pFrame)
{
    // The sink is told before the default handling runs, so it hears of the message first.
    FrmNotifyAppSink(pFrame->GetSafeHwnd(), 0);
    return pFrame->Default();
}

void FrmDocFrameOnSetText(HWND hFrame)
{
    if (FRMWNDEXTRA* pExtra = FrmWndExtra(hFrame))
        pExtra->bTitleCached = 0;
}

namespace {

OBJCONTAINER* WindowContainer(HWND hWnd)
{
    return FrmGetDocWndExtra(FrmGetDocWndInfo(hWnd));
}

}  // namespace

OBJPART* FrmWindowPart(HWND hWnd)
{
    const OBJCONTAINER* pContainer = WindowContainer(hWnd);
    return pContainer != nullptr ? pContainer->pPart : nullptr;
}

int FrmUpdatePartTitle(HWND hWnd)
{
    OBJPART* pPart = FrmWindowPart(hWnd);
    if (pPart == nullptr)
        return 0;
    // The part was found through this same record and container, which is why neither is tested
    // for null again.
    const DOCWNDINFO* pInfo = FrmGetDocWndInfo(hWnd);
    std::string strName;
    WfsPathSplit(static_cast<LPCSTR>(pInfo->fileName), nullptr, &strName);
    return ObjSetPartTitle(pPart, strName.c_str(), WindowContainer(hWnd)->pszContainerName);
}
