// rotateseams.cpp: stand-in of the box rotation dialog.
#include "dialogs/22/rotateseams.h"

#include "engine/seamlog.h"

DLGROTATESEAMS g_dlgRotateSeams;

// SEAM: see rotateseams.h.
INT_PTR CBoxRotateDlg::DoModal()
{
    EngSeamRecord("CBoxRotateDlg", LONG(g_dlgRotateSeams.nResult));
    return g_dlgRotateSeams.nResult;
}
