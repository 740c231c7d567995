// loopseams.cpp: recording stand-ins for the application-core routines the message loop calls.
#include "core/loopseams.h"

#include "engine/seamlog.h"



// SEAM: records the call; the context's commands will be refreshed.
void AppContextChanged()
{
    EngSeamRecord("AppContextChanged");
}
