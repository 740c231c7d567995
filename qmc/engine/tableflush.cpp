// tableflush.cpp: the held table change written before a display command (see tableflush.h).
#include "engine/tableflush.h"

#include "engine/enghooks.h"
#include "engine/engstate.h"

void EngFlushTableEdit()
{
    if (g_eng.wPendingTableGroup != 0 && g_engHooks.pfnFlushTableChange != nullptr)
        g_engHooks.pfnFlushTableChange(0);
}
