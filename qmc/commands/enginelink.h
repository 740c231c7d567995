// enginelink.h: the editing commands' side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "codes/outlinecmds.h"
#include "commands/cmdseams.h"
#include "commands/selection.h"
#include "commands/typing.h"
#include "engine/enghooks.h"
#include "tables/tblkeys.h"

// The selection a movement command opens: word mode with the word anchor, extent 0.
inline void EdtSelectForMove()
{
    (void)EdtSelectOn(/*nCommand=*/3, kSelWord, /*lExtent=*/0, kSelOptExtent | kSelOptWordAnchor);
}

// Fills the editing layer's slots of g_engHooks: the typing step (EdtTypeTokenTexts) that the
// engine's typing routine runs, and the anchor and selection that a movement command's
// selection opens with. Start-up runs it before any edit; again, it changes nothing.
inline void EdtConnectEngine()
{
    g_engHooks.pfnTypeTexts = EdtTypeTokenTexts;
    g_engHooks.pfnSelectionAnchor = EdtSelectionAnchor;
    g_engHooks.pfnSelectForMove = EdtSelectForMove;
    g_engHooks.pfnOutlineDrag = StyOutlineDrag;
    g_engHooks.pfnDeleteDocumentKeys = EngKeyIndexDeleteDocument;
}
