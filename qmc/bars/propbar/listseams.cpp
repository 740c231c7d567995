// listseams.cpp: stand-ins of the property bar's lists, palettes, captions and custom controls.
#include "bars/propbar/listseams.h"

#include "engine/seamlog.h"
#include "platform/maker/qmid/barwnd/barwnd.h"

BARLISTSEAMS g_barListSeams{};

// SEAM: see listseams.h.
BOOL BarOpenDropList(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    EngSeamRecord("BarOpenDropList", pNotify->wCommand);
    return g_barListSeams.fListFills;
}
// SEAM: see listseams.h.
LRESULT BarControlCreated(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    EngSeamRecord("BarControlCreated", pNotify->wCommand);
    return 1;
}
// SEAM: see listseams.h.
LRESULT BarListPick(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    EngSeamRecord("BarListPick", pNotify->wCommand);
    return 1;
}
// SEAM: see listseams.h.
LRESULT BarListClosed(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    EngSeamRecord("BarListClosed", pNotify->wCommand);
    return 1;
}
// SEAM: see listseams.h.
LRESULT BarPlaceDropList(HWND /*hWndBar*/, LPARAM iControl)
{
    EngSeamRecord("BarPlaceDropList", static_cast<LONG>(iControl));
    return g_barListSeams.lPlaceList;
}
// SEAM: see listseams.h.
LRESULT BarSubclassCombo(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    EngSeamRecord("BarSubclassCombo", pNotify->wCommand);
    return 0;
}
// SEAM: see listseams.h.
WORD BarRefreshControlText(BARINFO* /*pBar*/, int /*iControl*/, const BARCTLINFO* pInfo)
{
    EngSeamRecord("BarRefreshControlText", pInfo->wCommand);
    return pInfo->wCommand;
}
