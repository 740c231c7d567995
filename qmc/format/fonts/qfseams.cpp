// qfseams.cpp: stand-ins of the font services QuickFormat uses.
#include "format/fonts/qfseams.h"

#include "engine/seamlog.h"

FNTQFSEAMS g_fntQfSeams{0, {}, {}, FALSE, {0xFF, 0xFF, 0xFF}, -1};

// SEAM: see qfseams.h.
DWORD FntAttributeSwitches() { return g_fntQfSeams.dwAttributes; }
// SEAM: see qfseams.h.
void FntCurrentFont(FNTQFFONT* pFont, BOOL fAsian) { *pFont = fAsian ? g_fntQfSeams.asianFont : g_fntQfSeams.font; }
// SEAM: see qfseams.h.
void FntUnderlineSettings(std::array<BYTE, 3>* pabSettings, SHORT* psColour)
{
    *pabSettings = g_fntQfSeams.abUnderline;
    *psColour = g_fntQfSeams.sUnderlineColour;
}
// SEAM: see qfseams.h.
BOOL FntAsianTextSupport() { return g_fntQfSeams.fAsianText; }
// SEAM: see qfseams.h.
void FntObjectApply(float fSize, DWORD dwAttributes, DWORD dwMask, BOOL fAsian)
{
    EngSeamRecord(fAsian ? "FntObjectApplyAsian" : "FntObjectApply", LONG(fSize * 1000.0f + 0.5f));
    EngSeamRecord("FntObjectApplyAttributes", LONG(dwAttributes & dwMask));
}
