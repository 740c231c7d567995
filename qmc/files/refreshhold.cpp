// refreshhold.cpp: stand-in of the deferred-refresh hold.
#include "files/refreshhold.h"

#include "engine/seamlog.h"

// SEAM: records the call; the file layer will run the held refresh and drop its count.
int EngRefreshHoldSuspend()
{
    EngSeamRecord("EngRefreshHoldSuspend");
    return 0;
}

// SEAM: records the call; the file layer will restore its count.
void EngRefreshHoldResume(int nCount)
{
    EngSeamRecord("EngRefreshHoldResume", nCount);
}
