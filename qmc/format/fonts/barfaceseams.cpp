// barfaceseams.cpp: stand-in of the property bar's combo-box refresh.
#include "format/fonts/barfaceseams.h"

#include "cmdnumbers.h"
#include "engine/seamlog.h"
#include "platform/maker/qmid/barwnd/barwnd.h"

// SEAM: see barfaceseams.h.
WORD FntRefreshComboText(BARINFO* /*pBar*/, int /*iControl*/, const BARCTLINFO* pInfo)
{
    EngSeamRecord("FntRefreshComboText", pInfo->wCommand);
    if (pInfo->wCommand == kCmdPowerFont || pInfo->wCommand == kCmdPowerSize)
        return kCmdFontDlg;
    return pInfo->wCommand;
}
