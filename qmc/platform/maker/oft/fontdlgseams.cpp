// fontdlgseams.cpp: stand-in for the font library's font dialog.
#include "platform/maker/oft/fontdlgseams.h"

#include "platform/seamhook.h"

OFTFONTDLGSEAMS g_oftFontDlgSeams;

// SEAM: the font library will show its face and size lists; this answers the test's choice.
BOOL oftFontDialog(HWND /*hOwner*/, const char* /*pszSample*/, std::string* pstrFace, int* pnPoints)
{
    EngSeamRecord("oftFontDialog", *pnPoints);
    if (!g_oftFontDlgSeams.fOk)
        return FALSE;
    *pstrFace = g_oftFontDlgSeams.strFace;
    *pnPoints = g_oftFontDlgSeams.nPoints;
    return TRUE;
}
