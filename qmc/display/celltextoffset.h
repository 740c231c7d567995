// celltextoffset.h: how far a table cell's text stands below the place its lines were laid out
// at, which the selection highlighting and the caret add so that they cover the drawn text.
#pragma once

#include "platform/win/wintypes.h"

struct DSPCELL;

// The vertical offset the row drawing gave the text of the cell (iCell in the cell list) for
// its vertical alignment: in page view (DspCurrentViewMode at or above kVwViewPage) the offset it
// applied last (DSPCELL::appliedOffset), 0 for a cell continued from an earlier page; 0 in the
// other views, where cell text is drawn top-aligned. Every line of the cell moves by the same
// offset, so iLine names the line asked about but does not change the answer. Document units.
[[nodiscard]] LONG DspCellTextOffset(const DSPCELL& cell, DWORD iCell, DWORD iLine);
