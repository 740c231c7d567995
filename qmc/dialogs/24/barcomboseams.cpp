// barcomboseams.cpp: stand-in of the property-bar combo box's filling.
#include "dialogs/24/barcomboseams.h"

#include "engine/seamlog.h"
#include "platform/maker/qmid/barwnd/barwnd.h"

// SEAM: see barcomboseams.h.
LRESULT DlgBarComboOpen(const BARNOTIFY* pNotify, BARINFO* /*pBar*/)
{
    EngSeamRecord("DlgBarComboOpen", pNotify->wCommand);
    return 1;
}
