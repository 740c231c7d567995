// refreshhold.cpp: stand-in of the deferred-refresh hold.
#include "files/refreshhold.h"

#include "core/seamlog.h"

// SEAM: records the call; the file layer will run the held refresh and drop its count.
int EngRefreshHoldSuspend()
{
    SeamNote("EngRefreshHoldSuspend");
    return 0;
}

// SEAM: records the call; the file layer will restore its count.
void EngRefreshHoldResume(int nCount)
{
    SeamNote("EngRefreshHoldResume", nCount);
}
