// posattrseams.cpp: stand-in for a box's position attributes.
#include "boxes/posattrseams.h"

BOXPOSSEAMS g_boxPosSeams{};

// SEAM: answers g_boxPosSeams.
BOOL BoxPositionAttributes(BOXPOSATTR* pAttr)
{
    if (!g_boxPosSeams.fBox)
        return FALSE;
    *pAttr = g_boxPosSeams.attr;
    return TRUE;
}
