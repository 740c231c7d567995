// ctxseams.cpp: the frame's answers to the document window's context menu.
#include "frame/ctxseams.h"

#include "core/hidebars.h"
#include "core/wndhelpers.h"
#include "frame/docwndrecord.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"
#include "platform/win/mdi.h"
#include "platform/win/winuser.h"

// Answers from the frame's shared state, the preview flag and the current document window, and
// switches documents by asking the MDI client.
HWND FrmPrintPreviewWindow()
{
    if (!g_appPreview.fOn)
        return nullptr;
    const DOCWNDINFO* pInfo = FrmCurDocWndInfo();
    return pInfo != nullptr ? pInfo->paneWnd : nullptr;
}
void FrmActivateDocFrame(HWND hWnd)
{
    const DOCWNDINFO* pInfo = hWnd != nullptr ? FrmGetDocWndInfo(hWnd) : nullptr;
    const HWND hFrame = pInfo != nullptr ? pInfo->frameWnd : nullptr;
    if (hFrame == nullptr || !IsWindow(hFrame) || hFrame == FrmCurDocWnd() || g_hWndMDIClient == nullptr)
        return;
    // The MDI client activates its own children, so it gets the frame's handle, not hWnd, which
    // may be a window inside it.
    SendMessageA(g_hWndMDIClient, WM_MDIACTIVATE, reinterpret_cast<WPARAM>(hFrame), 0);
}
