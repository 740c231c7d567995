// barcomboseams.cpp: stand-in of the property-bar combo box's pick.
#include "commands/barcomboseams.h"

#include "engine/seamlog.h"
#include "platform/maker/qmid/barwnd/barwnd.h"

// SEAM: see barcomboseams.h.
LRESULT CmdBarComboPick(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    EngSeamRecord("CmdBarComboPick", pNotify->wCommand);
    return 1;
}
