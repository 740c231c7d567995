// outlinedef.cpp: making an outline definition the one in force.
#include "frame/outlinedef.h"

#include "format/handlers/handlercode.h"
#include "format/handlers/structstate.h"

void EngApplyOutlineDefinition(const BYTE* pIds, UINT cbIds, const BYTE* pData, UINT cbData)
{
    FMTSTRUCTSTATE& s = g_fmtStruct;
    for (UINT i = 0; i < kFmtOutlineDefWords; ++i)
        s.awDefinition[i] = 2 * i + 2 <= cbIds ? FmtGetWord(pIds + 2 * i) : WORD(0);
    for (UINT i = 0; i < kFmtOutlineDefBytes; ++i)
        s.abDefinition[i] = 2 + i < cbData ? pData[2 + i] : BYTE(0);
    s.bParaNumber = s.abDefinition[kFmtOutlineDefParaByte];
}
