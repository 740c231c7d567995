// savedmark.cpp: the return to the insertion marker the engine keeps, which the font queries
// and the engine's refreshes run before they read the cursor.
#include "engine/engstate.h"
#include "engine/enghooks.h"
#include "engine/markers.h"
#include "format/fmtstate.h"
#include "format/markgoto.h"

void FmtGotoSavedMark()
{
    if (EngMarkSlot(g_eng.doc.hSavedInsertMark) != nullptr)
        EngMarkGoto(g_eng.doc.hSavedInsertMark);
    if (EngCallHook(g_engHooks.pfnSgmlTreeShown, FALSE))
        EngCallHook(g_engHooks.pfnSgmlTreeUpdate);
}
