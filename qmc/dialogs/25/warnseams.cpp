// warnseams.cpp: the hide-bars warning.
// SEAM: the settings dialogs run CCSEWarningDlg with its "show again" box; the stand-in records
// the call and answers g_nDlgSeamCSEAnswer.
#include "dialogs/25/warnseams.h"

#include "engine/seamlog.h"
#include "platform/win/msgbox.h"

int g_nDlgSeamCSEAnswer = IDOK;

int DlgRunCSEWarning(BOOL* /*pfWarning*/)
{
    EngSeamRecord("DlgRunCSEWarning");
    return g_nDlgSeamCSEAnswer;
}
