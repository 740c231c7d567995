// styseams.cpp: stand-ins of style tree and outline services. Each records its call.
#include "codes/styseams.h"

#include "codes/outlinerecord.h"
#include "engine/seamlog.h"


WORD g_wStySeamNodeKind = 0;
int g_nStySeamCurrentLevel = 0;
BYTE g_bStySeamStyleKind = 0;

// SEAM: one level deeper; the style tree will move the node.
int StyTreeIndent()
{
    EngSeamRecord("StyTreeIndent");
    return g_nStySeamCurrentLevel + 1;
}

// SEAM: one level up, -1 at the top; the style tree will move the node.
int StyTreeOutdent()
{
    EngSeamRecord("StyTreeOutdent");
    return g_nStySeamCurrentLevel > 0 ? g_nStySeamCurrentLevel - 1 : -1;
}

// SEAM: writes a two-byte marker run (the number's low byte twice) so that a copy shows where
// the run went; the styles work will write the two predefined code runs.
UINT StyWritePredefinedRun(WORD wNumber, BYTE* pDst, size_t cbAvail)
{
    EngSeamRecord("StyWritePredefinedRun", wNumber);
    if (cbAvail < 2)
        return 0;
    pDst[0] = BYTE(wNumber);
    pDst[1] = BYTE(wNumber);
    return 2;
}

// SEAM: the styles subsystem will answer the kind of its own record of the style.
BYTE StyStyleKind(WORD wId)
{
    EngSeamRecord("StyStyleKind", wId);
    return g_bStySeamStyleKind;
}

// SEAM: see styseams.h.
void StyTreeTextClosed(WORD wTextId)
{
    EngSeamRecord("StyTreeTextClosed", wTextId);
}

int g_nStySeamStylePass = 0;

// SEAM: see styseams.h.
int StyBeginStylePass()
{
    EngSeamRecord("StyBeginStylePass");
    return g_nStySeamStylePass;
}
