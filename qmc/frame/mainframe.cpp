// mainframe.cpp: the main window's class and its answer to a second start's hand-over.
#include "frame/mainframe.h"

#include "core/app.h"
#include "core/appseams.h"
#include "core/instance.h"
#include "core/startseams.h"
#include "engine/seamlog.h"
#include "frame/dockseams.h"
#include "platform/afx/wnd.h"
#include "platform/win/cursor.h"
#include "platform/win/sysinfo.h"

#include <cstring>

IMPLEMENT_DYNCREATE(CMainFrame, CMDIFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CMDIFrameWnd)
    ON_WM_COPYDATA()
    ON_MESSAGE(kFrmMsgDockingList, OnGetDockingList)
END_MESSAGE_MAP()

LRESULT CMainFrame::OnGetDockingList(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    return reinterpret_cast<LRESULT>(FrmMainDockingList());
}

// SEAM: the frame's own work (the MDI client, the bars, the saved position, the close that
// asks every document) replaces this; it keeps the window class a second start looks for.
BOOL CMainFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    EngSeamRecord("CMainFrame::LoadFrame");
    const CQMApp* pApp = AppGetApp();
    const char* pszClass = pApp != nullptr && pApp->m_bRunEmbedded ? kMainFrameClassEmbedded : kMainFrameClass;
    WNDCLASSA wc{};
    if (!GetClassInfoA(AfxGetInstanceHandle(), pszClass, &wc)) {
        wc.style = CS_DBLCLKS;
        wc.lpfnWndProc = AfxWndProc;
        wc.hInstance = AfxGetInstanceHandle();
        // The workspace colour, where the MDI client will lie, rather than an unpainted area.
        wc.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_APPWORKSPACE + 1));
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = pszClass;
        if (RegisterClassA(&wc) == 0)
            return FALSE;
    }
    cs.lpszClass = pszClass;
    return CMDIFrameWnd::PreCreateWindow(cs);
}

// SEAM: the frame's issue keeps this answer and adds its own state to the refusal.
BOOL CMainFrame::OnCopyData(CWnd* /*pWnd*/, COPYDATASTRUCT* pCopyDataStruct)
{
    // While every document is being closed for exit the line would be lost: refuse it, and the
    // second start waits for this instance to end.
    if (AppExiting())
        return 0;
    // The data comes from another process: only a sound block is read.
    LPCSTR pszLine = AppHandOverText(pCopyDataStruct);
    if (pszLine == nullptr)
        return 0;
    AppPostShellOpen(pszLine, pCopyDataStruct->cbData);
    return static_cast<BOOL>(kHandOverTaken);
}
