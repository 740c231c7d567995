// pasteseams.cpp: stand-in of the paste command PasteObject runs.
#include "objects/pasteseams.h"

#include "core/token.h"
#include "engine/codewriter.h"
#include "engine/seamlog.h"
#include "format/codestep.h"

OBJPASTESEAMS g_objPasteSeams{};

// SEAM: see pasteseams.h.
int ObjPasteCommand(CQMToken* pToken)
{
    EngSeamRecord("ObjPasteCommand", pToken != nullptr ? pToken->m_wNumber : 0);
    if (g_objPasteSeams.wInsertCode != 0 && EngPutVarCodePlain(g_objPasteSeams.wInsertCode, 2, reinterpret_cast<const BYTE*>("\0\0")) != nullptr)
        (void)FmtCodeAdvance();   // the cursor after what was pasted
    return g_objPasteSeams.nAnswer;
}
