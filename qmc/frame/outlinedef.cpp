// outlinedef.cpp: making an outline definition the one in force.
#include "frame/outlinedef.h"

#include "engine/engstate.h"
#include "engine/outlinepackets.h"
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
    // The engine's current outline follows: the outline commands read its levels and styles.
    // It is read again even under the same id: the id may name another document's packet of
    // the same number, or a definition whose levels were edited since.
    const WORD wDefinition = cbIds >= 2 ? FmtGetWord(pIds) : WORD(0);
    if (wDefinition != 0)
        (void)EngSetCurrentOutline(wDefinition);
}
