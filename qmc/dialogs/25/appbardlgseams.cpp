// appbardlgseams.cpp: stand-in for the application bar's settings dialog.
#include "dialogs/25/appbardlgseams.h"

#include "engine/seamlog.h"

DLGAPPBARSEAMS g_dlgAppBarSeams;

// SEAM: see appbardlgseams.h.
HWND DlgCreateAppBarSettings(HWND /*hWndParent*/)
{
    EngSeamRecord("DlgCreateAppBarSettings");
    return g_dlgAppBarSeams.hWndDialog;
}
