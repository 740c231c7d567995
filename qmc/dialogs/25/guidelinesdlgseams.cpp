// guidelinesdlgseams.cpp: stand-in of the guidelines dialog (see guidelinesdlgseams.h).
#include "dialogs/25/guidelinesdlgseams.h"

#include "dialogs/21/runseams.h"
#include "engine/seamlog.h"

INT_PTR CGuidelinesDlg::DoModal()
{
    EngSeamRecord("CGuidelinesDlg", 389);
    return g_dlgRunSeams.nResult;
}
