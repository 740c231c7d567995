// vbaseams.cpp: the frames' part in the application's macro events, until the frame work lands.
#include "core/app.h"
#include "engine/seamlog.h"

// SEAM: the frames fire the global AfterNew event through the global macro document and the new
// document's project once its frame and view exist; the call is only recorded until then.
void CQMApp::FireAfterNew()
{
    EngSeamRecord("FireAfterNew");
}
