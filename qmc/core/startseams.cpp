// startseams.cpp: recording stand-ins for the start-up routines of the application core that
// are not built yet.
#include "core/startseams.h"

#include "core/app.h"
#include "core/appstate.h"
#include "engine/seamlog.h"


// SEAM: start-up's own document will be a blank document made by the document template,
// with the start-up settings; the stand-in records the request.
int AppNewStartupDocument()
{
    EngSeamRecord("AppNewStartupDocument");
    return 0;
}
