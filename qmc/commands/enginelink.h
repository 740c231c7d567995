// enginelink.h: the editing commands' side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "codes/outlinecmds.h"
#include "commands/bracketseams.h"
#include "commands/charmoveseams.h"
#include "commands/cmdframe.h"
#include "commands/cmdseams.h"
#include "commands/delaycodes.h"
#include "commands/delseams.h"
#include "commands/history.h"
#include "commands/prefcommands.h"
#include "commands/proofseams.h"
#include "commands/selection.h"
#include "commands/stylefind.h"
#include "commands/subdocstate.h"
#include "commands/typing.h"
#include "commands/undo.h"
#include "engine/enghooks.h"
#include "tables/tblkeys.h"

// The selection a movement command opens: word mode with the word anchor, extent 0.
inline void EdtSelectForMove()
{
    (void)EdtSelectOn(/*nCommand=*/3, kSelWord, /*lExtent=*/0, kSelOptExtent | kSelOptWordAnchor);
}

// Fills the editing layer's slots of g_engHooks: the typing step (EdtTypeTokenTexts) that the
// engine's typing routine runs, the anchor and selection that a movement command's selection
// opens with, and the editing layer's bookkeeping that the engine's edits run midway (undo
// levels, redraw requests, change records, review and proofing steps). Start-up runs it before
// any edit; again, it changes nothing.
inline void EdtConnectEngine()
{
    g_engHooks.pfnTypeTexts = EdtTypeTokenTexts;
    g_engHooks.pfnSelectionAnchor = EdtSelectionAnchor;
    g_engHooks.pfnSelectForMove = EdtSelectForMove;
    g_engHooks.pfnOutlineDrag = StyOutlineDrag;
    g_engHooks.pfnDeleteDocumentKeys = EngKeyIndexDeleteDocument;
    g_engHooks.pfnReviewBracketCheck = EdtReviewBracketCheck;
    g_engHooks.pfnDropUndoLevel = EdtDropUndoLevel;
    g_engHooks.pfnDropEmptyUndoPair = EdtDropEmptyUndoPair;
    g_engHooks.pfnRedrawForCode = EdtRedrawForCode;
    g_engHooks.pfnChangeRecordFree = EdtChangeRecordFree;
    g_engHooks.pfnTruncateHistory = EdtTruncateHistory;
    g_engHooks.pfnDelayCodesLeave = EdtDelayCodesLeave;
    g_engHooks.pfnFindStyleCodeBackward = EdtFindStyleCodeBackward;
    g_engHooks.pfnRefreshAfterChange = CmdRefreshAfterChange;
    g_engHooks.pfnReviewHook = EdtReviewHook;
    g_engHooks.pfnRequestLineRedraw = EdtRequestLineRedraw;
    g_engHooks.pfnApplyCompatibilityOption = EdtApplyCompatibilityOption;
    g_engHooks.pfnSyncSubdocState = CmdSyncSubdocState;
    g_engHooks.pfnMoveByChars = EdtMoveByChars;
    g_engHooks.pfnAutoCorrectOn = EdtAutoCorrectOn;
    g_engHooks.pfnAutoCorrect = EdtAutoCorrect;
}
