// delseams.h: what the table layer does while text is deleted, until the table work lands.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: moves a range deletion on to the next cell of its table block.
void TblSkipToNextCell();
// SEAM: releases the packet in the fourth id slot of a 0x2AD4 code that goes (its name list).
// The table's names go with its table packet (TblReleaseTable); what else the list's release
// owes is the table structure work's.
void TblReleaseCellReference(WORD wCellRef);
