// refreshhold.cpp: the error report's bracket around its message box, over the file layer's
// refresh-hold suspension.
#include "files/refreshhold.h"

#include "files/filechecks.h"

int EngRefreshHoldSuspend()
{
    return FilSuspendRefreshHold(/*fRestore=*/FALSE, 0);
}

void EngRefreshHoldResume(int nCount)
{
    (void)FilSuspendRefreshHold(/*fRestore=*/TRUE, nCount);
}
