// aligndistrseams.cpp: stand-ins for the align and distribute sheet and its warning.
// SEAM: see aligndistrseams.h.
#include "dialogs/22/aligndistrseams.h"

#include "platform/win/msgbox.h"

DLGALIGNDISTRSEAMS g_dlgAlignDistrSeams{};

int DlgRunAlignDistrSheet(int cBoxes, BOOL /*fColumns*/, WORD* pwAlign, WORD* pwDistribute)
{
    DLGALIGNDISTRSEAMS& s = g_dlgAlignDistrSeams;
    ++s.cSheets;
    s.cBoxesSeen = cBoxes;
    if (s.nSheetResult != IDOK)
        return IDCANCEL;
    *pwAlign = s.wAlign;
    *pwDistribute = s.wDistribute;
    return IDOK;
}

int DlgRunAlignDistrWarning(BOOL* pfDontShowAgain)
{
    DLGALIGNDISTRSEAMS& s = g_dlgAlignDistrSeams;
    ++s.cWarnings;
    if (s.nWarningResult != IDOK)
        return IDCANCEL;
    *pfDontShowAgain = s.fDontShowAgain;
    return IDOK;
}
