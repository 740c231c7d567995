// stepseams.cpp: stand-ins for the neighbours of the formatter's steps (see stepseams.h).
#include "format/stepseams.h"

#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/internal.h"
#include "engine/pairregion.h"
#include "engine/seamlog.h"
#include "engine/textstore.h"
#include "format/fmtstate.h"
#include "format/state/widewidth.h"

// Each function passes its own name to EngSeamRecord and changes no formatter or document state
// itself. The two that answer a value give a constant, so their callers see the page code accepted
// (1) and the second structure recovery answering 0.
void FmtPageBreakCheck()
{
    EngSeamRecord("FmtPageBreakCheck");
}

int FmtPageCodeTest()
{
    EngSeamRecord("FmtPageCodeTest");
    return 1;
}

void EngUnbalancedRecovery()
{
    EngSeamRecord("EngUnbalancedRecovery");
}

void FmtStructureRecovery()
{
    EngSeamRecord("FmtStructureRecovery");
}

WORD FmtStructureRecovery2()
{
    EngSeamRecord("FmtStructureRecovery2");
    return 0;
}

void EngCursorContextRecovery()
{
    EngSeamRecord("EngCursorContextRecovery");
}
