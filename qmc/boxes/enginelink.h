// enginelink.h: the box engine's side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlist.h"
#include "boxes/model/boxlistops.h"
#include "boxes/seams.h"
#include "boxes/support/formatblock.h"
#include "boxes/support/upkeep.h"
#include "engine/enghooks.h"

// Fills the box engine's slots of g_engHooks: the colour of a box fill record, which the page
// display's raised frames read, and the dropping of the taken-up boxes that draw with a line
// style the user saved, the reading of a table definition's format block for the formatter, and
// the moving of the document's controls as the view scrolls, the freeing of a released
// document's box lists, and the box under edit following the current document.
// Start-up runs it before any edit; again, it changes nothing.
inline void BoxConnectEngine()
{
    g_engHooks.pfnFillRecColor = DspFillRecColor;
    g_engHooks.pfnLineStyleSaved = BoxDropUsersOfLineStyle;
    g_engHooks.pfnReadTableFormatBlock = TblReadFormatBlock;
    g_engHooks.pfnScrollControls = BoxScrollControls;
    g_engHooks.pfnFormattedBoxesChanged = BoxDropFormattedRenderings;
    g_engHooks.pfnReleaseDocumentBoxes = BoxReleaseDocumentLists;
    g_engHooks.pfnFollowCurrentBox = BoxFollowCurrentDocument;
}
