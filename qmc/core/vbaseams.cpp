// vbaseams.cpp: the VBA host's busy and free notices.
#include "core/vbaseams.h"

#include "engine/seamlog.h"

// SEAM: records the notice; the VBA host will tell its components that the application is busy
// or free.
void AppVbaHostSetBusy(BOOL fBusy)
{
    EngSeamRecord("AppVbaHostSetBusy", fBusy);
}
