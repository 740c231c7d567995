// tableflush.h: writing a held table change into the document before a command that is no table
// change of that kind changes what the window shows.
#pragma once

// Writes the pending table change (g_eng.wPendingTableGroup) back as the executor does before a
// command of no table kind, through the executor's flush (g_engHooks.pfnFlushTableChange);
// nothing while no change is pending or no executor is connected.
void EngFlushTableEdit();
