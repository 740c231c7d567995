// mainservices.cpp: the frame services of the main frame (see mainservices.h).
#include "frame/mainservices.h"

#include "cmdnumbers.h"
#include "frame/menurouter.h"
#include "core/app.h"
#include "core/availability.h"
#include "core/instance.h"
#include "core/token.h"
#include "display/screen/dib.h"
#include "display/screen/pagepicture.h"
#include "engine/engstate.h"
#include "core/wndhelpers.h"
#include "frame/mainframe.h"
#include "platform/afx/view.h"
#include "platform/win/menu.h"
#include "platform/win/sysinfo.h"
#include "platform/win/ids.h"
#include "platform/win/winuser.h"
#include "display/dspstate.h"

#include <cstring>
#include <string>

BOOL g_fAppSessionEnding = FALSE;

BOOL FrmSessionEnding() { return g_fAppSessionEnding; }
HBRUSH g_hbrFrmWindowBackground = nullptr;

LPCSTR FrmMainClassName()
{
    const CQMApp* pApp = AppGetApp();
    const bool fServer = pApp != nullptr && (pApp->m_bRunEmbedded || pApp->m_bRunAutomated);
    return fServer ? kMainFrameClassEmbedded : kMainFrameClass;
}

CMainFrame* FrmMainFrame()
{
    if (g_hWndMain == nullptr)
        return nullptr;
    return dynamic_cast<CMainFrame*>(CWnd::FromHandlePermanent(g_hWndMain));
}

CFrameWnd* FrmActiveFrame()
{
    CMainFrame* pMain = FrmMainFrame();
    return pMain != nullptr ? pMain->GetActiveFrame() : nullptr;
}

HWND FrmMdiClient()
{
    return g_hWndMDIClient;
}

CView* FrmActiveView()
{
    CFrameWnd* pFrame = FrmActiveFrame();
    return pFrame != nullptr ? pFrame->GetActiveView() : nullptr;
}

CDocument* FrmActiveDocument()
{
    CView* pView = FrmActiveView();
    return pView != nullptr ? pView->GetDocument() : nullptr;
}

void FrmRecalcMainLayout()
{
    if (CMainFrame* pMain = FrmMainFrame(); pMain != nullptr && pMain->m_hWnd != nullptr)
        pMain->RecalcLayout(TRUE);
}

HMENU FrmSetMdiMenu(HMENU hMenuBar, HMENU hWindowMenu)
{
    CMainFrame* pMain = FrmMainFrame();
    HWND hClient = g_hWndMDIClient;
    if (pMain != nullptr) {
        if (hMenuBar != nullptr)
            pMain->m_hMenuBarShown = hMenuBar;
        if (hWindowMenu != nullptr)
            pMain->m_hWindowPopup = hWindowMenu;
        if (pMain->m_hWndMDIClient != nullptr)
            hClient = pMain->m_hWndMDIClient;
    }
    if (hClient == nullptr || !::IsWindow(hClient))
        return nullptr;
    return reinterpret_cast<HMENU>(::SendMessageA(hClient, WM_MDISETMENU, reinterpret_cast<WPARAM>(hMenuBar),
                                                  reinterpret_cast<LPARAM>(hWindowMenu)));
}

int FrmStartDrawerPanel(HWND hWndMain)
{
    const CQMApp* pApp = AppGetApp();
    if (pApp != nullptr && (pApp->m_bRunEmbedded || pApp->m_bRunAutomated))
        return 1;
    // The maker's drawer component is not part of this platform: there is no automation object
    // to make, so no browser panel is added and the frame's drawer flag stays clear.
    (void)hWndMain;
    return 1;
}

void FrmReleaseOffscreenDc()
{
    DspReleaseOffscreenDC();
    if (g_dsp.hdcOffscreen != nullptr) {
        const HGDIOBJ hSelected =
            g_dsp.hOffscreenPrev != nullptr ? SelectObject(g_dsp.hdcOffscreen, g_dsp.hOffscreenPrev) : nullptr;
        // A bitmap object owns its bitmap; a bare bitmap left selected is deleted here.
        if (g_dsp.pOffscreenDib == nullptr && hSelected != nullptr)
            DeleteObject(hSelected);
        DeleteDC(g_dsp.hdcOffscreen);
    }
    delete g_dsp.pOffscreenDib;
    g_dsp.pOffscreenDib = nullptr;
    g_dsp.hOffscreenPrev = nullptr;
    g_dsp.hdcOffscreen = nullptr;
    g_dsp.offscreenBand = 0;
}

void FrmSuspendMainRedraw(CMainFrame* pFrame, BOOL fResume)
{
    if (pFrame == nullptr)
        return;
    if (!fResume) {
        if (pFrame->m_cRedrawSuspended++ == 0)
            ::SendMessageA(pFrame->m_hWnd, WM_SETREDRAW, FALSE, 0);
        return;
    }
    if (pFrame->m_cRedrawSuspended == 1)
        ::SendMessageA(pFrame->m_hWnd, WM_SETREDRAW, TRUE, 0);
    if (pFrame->m_cRedrawSuspended > 0)
        --pFrame->m_cRedrawSuspended;
}

void FrmSendToMainFrame(BOOL fResume)
{
    FrmSuspendMainRedraw(FrmMainFrame(), fResume);
}

int FrmSplitScrollStrip(RECT* prc, RECT* pStrip)
{
    const int cxScroll = GetSystemMetrics(SM_CXVSCROLL);
    const int cxEdge = GetSystemMetrics(SM_CXEDGE);
    *pStrip = RECT{prc->right - cxScroll, prc->top, cxScroll, prc->bottom - prc->top};
    prc->right -= cxScroll;
    prc->right += cxEdge;
    return cxEdge;
}

void FrmEnableMenuItems(HMENU hMenu)
{
    const int cItems = GetMenuItemCount(hMenu);
    for (int i = 0; i < cItems; ++i) {
        if (HMENU hSub = GetSubMenu(hMenu, i); hSub != nullptr) {
            FrmEnableMenuItems(hSub);
            continue;
        }
        const UINT uState = GetMenuState(hMenu, static_cast<UINT>(i), MF_BYPOSITION);
        const UINT uId = GetMenuItemID(hMenu, i);
        // Only a command item has an availability: the run-time lists' entries, the window
        // list and the system commands keep the state their owners give them.
        if ((uState & MF_SEPARATOR) != 0 || !CmdIdIsCommandNumber(uId))
            continue;
        CQMToken token(static_cast<WORD>(uId));
        const BOOL fAvailable = TokCheckAvailable(&token) != 0;
        EnableMenuItem(hMenu, static_cast<UINT>(i), MF_BYPOSITION | (fAvailable ? MF_ENABLED : MF_GRAYED));
    }
}

LRESULT FrmLayoutDesignerRequest(HWND hWndFrame, WPARAM wParam, const COPYDATASTRUCT* pData)
{
    const BYTE* pb = static_cast<const BYTE*>(pData->lpData);
    const DWORD cb = pb != nullptr ? pData->cbData : 0;
    auto dwAt = [pb](DWORD i) {
        return static_cast<DWORD>(pb[i] | (pb[i + 1] << 8) | (pb[i + 2] << 16)) | (static_cast<DWORD>(pb[i + 3]) << 24);
    };
    const DWORD dwReplyWnd = cb >= 4 ? dwAt(0) : 0;
    // The text starts after the two fields and its marker character; it is read only up to the
    // data's end, whatever terminator it has or lacks.
    std::string strText;
    if (cb > kFrmDesignerTextAt + 1) {
        const char* pText = reinterpret_cast<const char*>(pb + kFrmDesignerTextAt + 1);
        strText.assign(pText, strnlen(pText, cb - kFrmDesignerTextAt - 1));
    }
    CQMToken token(kCmdSGMLEditLayout);
    if (cb <= kFrmDesignerTextAt) {
        token.SetParamCount(1);
        token.SetParamInteger(0, 0);
    } else {
        token.SetParamCount(2);
        token.SetParamInteger(0, static_cast<LONG>(dwAt(4)));
        token.SetParamAnsiString(1, strText.c_str());
    }
    (void)token.Send();
    // The handle came from another process: only a designer's window of this program that still
    // exists gets the request back.
    const HWND hReply = reinterpret_cast<HWND>(static_cast<UINT_PTR>(dwReplyWnd));
    if (hReply == nullptr || hReply == hWndFrame || !IsWindow(hReply))
        return 1;
    DWORD dwProcess = 0;
    GetWindowThreadProcessId(hReply, &dwProcess);
    char szClass[64] = {};
    GetClassNameA(hReply, szClass, sizeof szClass);
    if (dwProcess == GetCurrentProcessId() && std::strcmp(szClass, kFrmLayoutDesignerClass) == 0)
        SendMessageA(hReply, WM_COPYDATA, wParam, reinterpret_cast<LPARAM>(pData));
    return 1;
}
