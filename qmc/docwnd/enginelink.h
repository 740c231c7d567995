// enginelink.h: the document window's side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "display/wndservices.h"
#include "docwnd/changeseams.h"
#include "docwnd/convertseams.h"
#include "docwnd/docchange.h"
#include "docwnd/docservices.h"
#include "docwnd/facingpages.h"
#include "docwnd/fmtviewseams.h"
#include "docwnd/hittest.h"
#include "docwnd/justspread.h"
#include "docwnd/screen.h"
#include "docwnd/seams.h"
#include "docwnd/selection.h"
#include "docwnd/viewtables.h"
#include "engine/enghooks.h"

// Fills the document window's slots of g_engHooks: scrolling to and repainting a document range
// the formatter cannot prepare yet, the line search under a point, and the view's state and
// services the engine's edits, drawing and window activation read and run. Start-up runs it
// before any edit; again, it changes nothing.
inline void VwConnectEngine()
{
    g_engHooks.pfnScrollAndRepaint = VwScrollAndRepaint;
    g_engHooks.pfnFindLineAtPoint = VwFindLineAtPoint;
    g_engHooks.pfnViewModeWord = VwViewModeWord;
    g_engHooks.pfnScreenExtentLimit = VwScreenExtentLimit;
    g_engHooks.pfnNotifyViewsChanged = VwNotifyViewsChanged;
    g_engHooks.pfnConvertInserted = EngConvertInserted;
    g_engHooks.pfnSpreadJustification = VwSpreadJustification;
    g_engHooks.pfnFlushDocumentChanged = VwFlushDocumentChanged;
    g_engHooks.pfnViewFlags = VwViewFlags;
    g_engHooks.pfnDisplayOptions = VwDisplayOptions;
    g_engHooks.pfnMarginGuideOn = VwMarginGuideOn;
    g_engHooks.pfnRefreshSelectionExtent = VwRefreshSelectionExtent;
    g_engHooks.pfnSubDocViewScroll = VwSubDocViewScroll;
    g_engHooks.pfnFacingPagesShown = VwFacingPagesShown;
    g_engHooks.pfnScrollFacingToPage = VwScrollFacingToPage;
    g_engHooks.pfnProofRunTake = VwProofRunTake;
    g_engHooks.pfnSelectionLength = VwGetSelectionLength;
    g_engHooks.pfnWindowActivating = VwWindowActivating;
    g_engHooks.pfnSelectWindowDocument = VwSelectWindowDocument;
    g_engHooks.pfnPostRefreshMessage = VwPostRefreshMessage;
    g_engHooks.pfnFlushPendingRedraw = VwFlushPendingRedraw;
    g_engHooks.pfnHoverState = VwHoverState;
    g_engHooks.pfnTakeHoverState = VwTakeHoverState;
    g_engHooks.pfnTracking = VwTracking;
    g_engHooks.pfnSetTracking = VwSetTracking;
    g_engHooks.pfnModuleShutdown = VwModuleShutdown;
}
