// stepseams.h: the neighbours of the formatter's steps that later formatter work builds: the
// page-code test and the backward recoveries.
#pragma once

#include "platform/maker/qstr/qstrtypes.h"
#include "platform/win/wintypes.h"

// SEAM: the page-break check of the typing path; records its call.
void FmtPageBreakCheck();
// SEAM: the page-code test of the break handling: 1 when the code after the cursor is accepted.
int FmtPageCodeTest();
// SEAM: the engine's recoveries of the backward step (unbalanced code, the two structure
// recoveries, the cursor context); record their calls; the second structure recovery answers 0.
void EngUnbalancedRecovery();
void FmtStructureRecovery();
WORD FmtStructureRecovery2();
void EngCursorContextRecovery();
