// settingseams.cpp: stand-ins for the frame's ruler, panes and status boxes as the preference
// commands use them.
#include "frame/settingseams.h"

#include "engine/cursorstate.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"
#include "frame/appbar/statusarea.h"
#include "frame/appbar/statusbox.h"
#include "frame/ruler/marginscale.h"
#include "frame/seams.h"
#include "frame/docwndinfo.h"

// A window is divided into panes while it shows facing pages.
BOOL FrmDocWndSplit(const DOCWNDINFO* pInfo)
{
    return pInfo != nullptr && pInfo->facingPages != nullptr;
}

// The position box shows the new unit: the engine's two units set, the ruler told and redrawn,
// the position boxes marked and then every box.
void FrmStatusUnitsChanged(WORD wUnits)
{
    g_eng.bStatusUnits = BYTE(wUnits);
    g_eng.bStatusUnits2 = BYTE(wUnits);
    g_engCursorShown.dwMask |= kEngCursorUnitsChanged;
    if (const DOCWNDINFO* pInfo = FrmCurDocWndInfo(); pInfo != nullptr)
        (void)FrmRedrawRuler(pInfo->frameWnd);
    (void)DspRefreshStatusBox(kStatusBoxPosition);
    (void)DspRefreshStatusBox(kStatusBoxKinds);
}
