// notifyseams.cpp: the application bar's paint callback slot and the timed backup's callback.
#include "bars/notifyseams.h"

#include "frame/appbar/appbar.h"
#include "frame/appbar/statusarea.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/wingdi.h"
#include "platform/win/winuser.h"

#include <string>

namespace {
// The application bar's text while a timed backup runs.
constexpr UINT kBarStrBackupRunning = 4668;
} // namespace

// The slot holds one callback, so a caller that installs its own for a while must keep the answer
// and install it again afterwards.
BARPAINTPROC BarSetNotifyCallback(BARPAINTPROC pfn, BOOL fRepaint)
{
    const BARPAINTPROC pfnOld = g_frmAppBar.pfnPaintCallback;
    g_frmAppBar.pfnPaintCallback = pfn;
    // The slot is set before this point, so the paint that UpdateWindow forces before returning
    // already finds the new callback. Without a bar window the callback is only stored.
    if (fRepaint && g_frmAppBar.hWnd != nullptr) {
        InvalidateRect(g_frmAppBar.hWnd, nullptr, TRUE);
        UpdateWindow(g_frmAppBar.hWnd);
    }
    return pfnOld;
}

BARPAINTPROC BarNotifyCallback()
{
    return g_frmAppBar.pfnPaintCallback;
}

HDC BarGetDC()
{
    STATUSAREA* pArea = g_frmAppBar.pStatusArea;
    return pArea != nullptr ? pArea->AcquireDC() : nullptr;
}

void BarReleaseDC(HDC hdc)
{
    // Only the context the status area holds now is given back; a null or different one, or an
    // area that is gone, makes this a no-op.
    if (STATUSAREA* pArea = g_frmAppBar.pStatusArea; pArea != nullptr && hdc != nullptr && hdc == pArea->hdc)
        pArea->ReleaseDC(hdc);
}

void BarDrawBackupMessage(HWND /*hWnd*/, HDC hdc, const RECT* /*prcPaint*/, const RECT* prcClient)
{
    if (hdc == nullptr || prcClient == nullptr)
        return;
    const std::string strText = WresLoadText(kWresModuleLanguage, kBarStrBackupRunning);
    // DrawTextA takes a writable rectangle, so it gets a copy of the caller's constant one.
    RECT rc = *prcClient;
    (void)DrawTextA(hdc, strText.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
