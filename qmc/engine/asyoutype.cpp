// asyoutype.cpp: the as-you-type processing after an editing handler's insert.
#include "engine/asyoutype.h"
#include "engine/enghooks.h"

#include "engine/engstate.h"
#include "tools/proofhold.h"

int EngAsYouTypeHook()
{
    // Inside a nested insert the outer handler runs the hook once its own insert is whole.
    if (g_eng.cInsertNesting != 0 || g_eng.cTypingNesting != 0)
        return 0;
    if (PrfHoldRecord()->wMask != 0)
        return 0;
    return EngCallHook(g_engHooks.pfnRunPendingCorrection, FALSE) ? 1 : 0;
}
