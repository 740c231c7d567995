// enginelink.h: the document window's side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "docwnd/hittest.h"
#include "docwnd/seams.h"
#include "engine/enghooks.h"

// Fills the document window's slots of g_engHooks: scrolling to and repainting a document range
// the formatter cannot prepare yet, and the line search under a point. Start-up runs it before
// any edit; again, it changes nothing.
inline void VwConnectEngine()
{
    g_engHooks.pfnScrollAndRepaint = VwScrollAndRepaint;
    g_engHooks.pfnFindLineAtPoint = VwFindLineAtPoint;
}
