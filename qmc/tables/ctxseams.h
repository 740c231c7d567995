// ctxseams.h: the table tools' feature bar that the context menu releases, until the table
// tools are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: tells the table tools' feature bar to release the buttons of the tools (join, split
// row, split column) and, unless fKeep, closes the tools' tip window; records the tools word.
void TblToolsBarRelease(WORD wTools, BOOL fKeep);
