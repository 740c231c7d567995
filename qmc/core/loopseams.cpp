// loopseams.cpp: recording stand-ins for the application-core routines the message loop calls.
#include "core/loopseams.h"

#include "engine/seamlog.h"



// SEAM: records the call; the context's commands will be refreshed.
void AppContextChanged()
{
    EngSeamRecord("AppContextChanged");
}

// SEAM: records the hook code; the settings layer will run the user function that the
// document's template associates with the event.
void AppRunEventUserFunction(int nHook)
{
    EngSeamRecord("AppRunEventUserFunction", nHook);
}
