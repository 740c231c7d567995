// colorseams.cpp: the colour dialog's stand-in.
#include "dialogs/22/colorseams.h"

#include "engine/seamlog.h"

DLGCOLORSEAMS g_dlgColorSeams{};

// SEAM: see colorseams.h.
INT_PTR CSelectColorDlg::DoModal()
{
    EngSeamRecord("CSelectColorDlg");
    if (g_dlgColorSeams.nResult == 1 && m_pColor != nullptr)
        *m_pColor = g_dlgColorSeams.rgbChosen;
    return g_dlgColorSeams.nResult;
}
