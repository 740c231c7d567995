// docchange.cpp: the change flush.
#include "docwnd/docchange.h"

#include "docwnd/uphooks.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/reformat.h"
#include "engine/textstore.h"

// Ends a command's change in one call: the pending bit is set even when the flush is refused, and
// the changed flag falls only after the hook returns.
int VwFlushDocumentChanged()
{
    g_eng.bUpdateRequest |= kEngUpdatePending;
    if (g_eng.wUpdateSuspend != 0 || g_eng.fDocChanged == 0 || (g_eng.wChangeGroup & kEngChangeGroupKeep) != 0)
        return 0;
    g_eng.bChangeUpdate |= kEngChangeUpdateFlushed;
    EngCallHook(g_wndUpHooks.pfnEdtOpenUndoStep);
    g_eng.fDocChanged = 0;
    return 1;
}
