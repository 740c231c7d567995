// objseams.cpp: stand-ins of the editing routines that quick font, line editing and object
// clicks call. Each records its call in the seam log.
#include "commands/objseams.h"

#include "core/token.h"
#include "engine/engstate.h"
#include "engine/seamlog.h"

CMDOBJSEAMS g_cmdObjSeams;

// SEAM: keeps the attribute numbers and the at-cursor flag; the full handler inserts the
// attribute codes over the selection or at the cursor.
int CmdAttributeAppearance(CQMToken* pToken)
{
    EngSeamRecord("CmdAttributeAppearance", pToken->m_wNumber);
    CMDATTRCALL call{pToken->m_wNumber, {}, g_eng.fApplyAtCursor};
    for (UINT i = 0; i < pToken->m_cParams; ++i)
        call.values.push_back(pToken->HasParam(i) ? pToken->ParamValue(i) : 0);
    g_cmdObjSeams.attrCalls.push_back(call);
    return 0;
}

// SEAM: records the call; the editing layer will open the note's editing window.
void CmdOpenNoteEditing()
{
    EngSeamRecord("CmdOpenNoteEditing");
}
