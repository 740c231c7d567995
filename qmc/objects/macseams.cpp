// macseams.cpp: stand-ins of the macro layer and embedded objects. Each records its call.
#include "objects/macseams.h"

#include "engine/seamlog.h"
#include "core/token.h"

BOOL g_fMacFilePlay = FALSE;
BOOL g_fMacSeamHolding = FALSE;
void (*g_pfnMacRecordWatch)(const CQMToken* pToken) = nullptr;
DWORD g_dwObjContainerState = 0;

// SEAM: records the number; the macro layer will keep a heap copy in its pending queue.
void MacQueueUserToken(const CQMToken* pToken)
{
    EngSeamRecord("MacQueueUserToken", pToken->m_wNumber);
}

// SEAM: records the number; the recorder will encode the token into the macro.
void MacRecordToken(const CQMToken* pToken)
{
    EngSeamRecord("MacRecordToken", pToken->m_wNumber);
    if (g_pfnMacRecordWatch != nullptr)
        g_pfnMacRecordWatch(pToken);
}

// SEAM: answers the test's value; the recorder will say whether a dialog records.
BOOL MacRecorderIsHolding()
{
    return g_fMacSeamHolding;
}

// SEAM: records the verb token's number and succeeds; the container will run the verb.
int ObjRunOleVerb(CQMToken* pToken)
{
    EngSeamRecord("ObjRunOleVerb", pToken->m_cParams != 0 ? pToken->ParamValue(0) : -1);
    return 0;
}

// SEAM: records the call; the container will deliver its pending messages.
void ObjDispatchPendingMessages(int nKind)
{
    EngSeamRecord("ObjDispatchPendingMessages", nKind);
}

// SEAM: records the number; the object will follow the box's size.
void ObjNoteBoxSizeCommand(void* /*pObject*/, WORD wNumber)
{
    EngSeamRecord("ObjNoteBoxSizeCommand", wNumber);
}

// SEAM: see macseams.h.
void MacRecentMacrosMenu(HMENU /*hBar*/)
{
    EngSeamRecord("MacRecentMacrosMenu");
}
