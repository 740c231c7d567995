// indicatorseams.h: the table row and column indicator strips' place in a document window's
// layout, until the table indicators are built.
#pragma once

#include "platform/win/wintypes.h"

// SEAM: cuts the row indicator's strip off the left of *prc and the column indicator's off its
// top into *prcRows and *prcCols. The stand-in gives both strips no room and leaves *prc as it
// is; the table indicators will size them from the ruler's font.
void FrmRowColIndicatorRects(RECT* prc, RECT* prcRows, RECT* prcCols);
