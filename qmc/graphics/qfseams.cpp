// qfseams.cpp: stand-ins of the graphics editor's box style for QuickFormat.
#include "graphics/qfseams.h"

GFXQFSEAMS g_gfxQfSeams;

// SEAM: see qfseams.h.
void GfxBoxStyle(const BOXRECORD*, std::u16string* pName, WORD* pwNumber)
{
    *pName = g_gfxQfSeams.styleName;
    *pwNumber = g_gfxQfSeams.wStyleNumber;
}
// SEAM: see qfseams.h.
BOOL GfxBoxExists(LONG lNumber) { return lNumber != 0 && lNumber == g_gfxQfSeams.lExistingBox; }
