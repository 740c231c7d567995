// notifyseams.cpp: the application bar's paint callback slot and the timed backup's callback.
#include "bars/notifyseams.h"

#include "engine/seamlog.h"
#include "platform/maker/wres/wres.h"
#include "platform/win/wingdi.h"

#include <string>

namespace {
BARPAINTPROC s_pfnBarPaint = nullptr;
// The application bar's text while a timed backup runs.
constexpr UINT kBarStrBackupRunning = 4668;
} // namespace

// SEAM: the application bar will paint through the callback and, with fRepaint, invalidate and
// update its window at once; the stand-in keeps the callback and records the call.
BARPAINTPROC BarSetNotifyCallback(BARPAINTPROC pfn, BOOL fRepaint)
{
    EngSeamRecord("BarSetNotifyCallback", fRepaint);
    const BARPAINTPROC pfnOld = s_pfnBarPaint;
    s_pfnBarPaint = pfn;
    return pfnOld;
}

BARPAINTPROC BarNotifyCallback()
{
    return s_pfnBarPaint;
}

void BarDrawBackupMessage(HWND /*hWnd*/, HDC hdc, const RECT* /*prcPaint*/, const RECT* prcClient)
{
    if (hdc == nullptr || prcClient == nullptr)
        return;
    const std::string strText = WresLoadText(kWresModuleLanguage, kBarStrBackupRunning);
    RECT rc = *prcClient;
    (void)DrawTextA(hdc, strText.c_str(), -1, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
