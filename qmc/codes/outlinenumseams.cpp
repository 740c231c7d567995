// outlinenumseams.cpp: stand-ins for the outline engine's paragraph numbers.
// SEAM: the outline engine will insert and number the codes from the definition in force and
// keep its own numbering state; the stand-ins record their calls and answer the test's values.
#include "codes/outlinenumseams.h"

#include "engine/seamlog.h"

STYOUTLINENUMSEAMS g_styOutlineNumSeams;

int StyOutlineInsertNumber(UINT iLevel, BYTE bFlags)
{
    EngSeamRecord("StyOutlineInsertNumber", LONG(iLevel * 16 + bFlags));
    return g_styOutlineNumSeams.nInsertAnswer;
}

BOOL StyOutlineNumberingActive()
{
    return g_styOutlineNumSeams.fNumberingActive;
}

WORD StyOutlineLevelStyle(UINT iLevel)
{
    EngSeamRecord("StyOutlineLevelStyle", LONG(iLevel));
    return g_styOutlineNumSeams.wLevelStyle;
}

void StyOutlineApplyStyle(WORD wStyle)
{
    EngSeamRecord("StyOutlineApplyStyle", wStyle);
}

DWORD StyParagraphStyleFlags()
{
    return g_styOutlineNumSeams.dwParaStyleFlags;
}
