// freshstart.h: the program-wide state a start finds in a fresh process, put back before a test
// starts the application again in the same process (an earlier start finished its start-up
// task, may have been an embedding start, and left the formatter's running state behind).
#pragma once

#include "core/appstate.h"
#include "format/fmtstate.h"

inline void StartAsInAFreshProcess()
{
    g_fAppStartupUnfinished = TRUE;
    g_fAppEmbeddingStart = FALSE;
    FmtStateReset();
}
