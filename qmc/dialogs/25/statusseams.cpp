// statusseams.cpp: a stand-in for the modeless status box.
#include "dialogs/25/statusseams.h"

#include "engine/seamlog.h"

DLGSTATUSSEAMS g_dlgStatusSeams{};

// SEAM: see statusseams.h.
HWND DlgCreateStatusBox()
{
    EngSeamRecord("DlgCreateStatusBox");
    return g_dlgStatusSeams.hBox;
}
// SEAM: see statusseams.h.
void DlgCloseStatusBox(HWND /*hBox*/)
{
    EngSeamRecord("DlgCloseStatusBox");
}
