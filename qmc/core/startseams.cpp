// startseams.cpp: recording stand-ins for the start-up routines of the application core that
// are not built yet.
#include "core/startseams.h"

#include "core/app.h"
#include "core/appstate.h"
#include "engine/seamlog.h"


// SEAM: the start-up task will read the settings, set up the display and open the first
// document; the stand-in starts the macro host with its projects when the runtime exists (the
// task's step for it, without the check of the project storage) and ends start-up's active
// phase, as the task does at its end.
int AppCompleteStartup()
{
    EngSeamRecord("AppCompleteStartup");
    if (CQMApp* pApp = AppGetApp(); pApp != nullptr && pApp->ProbeComServer() && pApp->InitVbaHost())
        pApp->OpenVbaProjects();
    g_fAppStartupUnfinished = FALSE;
    return 1;
}

// SEAM: start-up's own document will be a blank document made by the document template,
// with the start-up settings; the stand-in records the request.
int AppNewStartupDocument()
{
    EngSeamRecord("AppNewStartupDocument");
    return 0;
}
