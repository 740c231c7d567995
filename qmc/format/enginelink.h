// enginelink.h: the formatter's side of the engine's hooks record (engine/enghooks.h).
#pragma once

#include "dialogs/21/fontmetrics.h"
#include "engine/enghooks.h"
#include "format/bracketseams.h"
#include "format/codefind.h"
#include "format/codesearch.h"
#include "format/codestep.h"
#include "format/editsupport.h"
#include "format/fmtstate.h"
#include "format/importseams.h"
#include "format/numwords.h"
#include "format/state/linewalk.h"
#include "format/stepseams.h"
#include "format/subdocseams.h"

// Fills the formatter's slots of g_engHooks: the page check and the line re-measure that the
// typing routine runs before it types, the range preparation of a document range drawn, and
// the notice of a document read in. Start-up runs it before any edit; again, it changes nothing.
inline void FmtConnectEngine()
{
    g_engHooks.pfnPageBreakCheck = FmtPageBreakCheck;
    g_engHooks.pfnRemeasureLine = FmtRemeasureLine;
    g_engHooks.pfnPrepareDrawRange = FmtPrepareDrawRange;
    g_engHooks.pfnDocumentLoaded = FmtDocumentLoaded;
    g_engHooks.pfnCodeAdvance = FmtCodeAdvance;
    g_engHooks.pfnCodeRetreat = FmtCodeRetreat;
    g_engHooks.pfnResetTopState = FmtResetTopState;
    g_engHooks.pfnFontMetricsStep = FmtFontMetricsStep;
    g_engHooks.pfnReviewMarkTest = FmtReviewMarkTest;
    g_engHooks.pfnCodeWordMatches = EdtCodeWordMatches;
    g_engHooks.pfnFindCodeForward = EngFindCodeForward;
    g_engHooks.pfnNumberToWords = FmtNumberToWords;
    g_engHooks.pfnNumberToOrdinalWords = FmtNumberToOrdinalWords;
    g_engHooks.pfnAcceptImportedPacket = FmtAcceptImportedPacket;
    g_engHooks.pfnLoadSubDocText = FmtLoadSubDocText;
    g_engHooks.pfnFinishEditReset = FmtFinishEditReset;
    g_engHooks.pfnFindCodeBack = EngFindCodeBack;
    g_engHooks.pfnRunToEnd = FmtRunToEnd;
    g_engHooks.pfnPageCounter = FmtPageCounter;
}
