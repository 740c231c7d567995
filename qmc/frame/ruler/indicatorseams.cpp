// indicatorseams.cpp: the indicator strips' stand-in (see indicatorseams.h).
#include "frame/ruler/indicatorseams.h"

// SEAM: see indicatorseams.h.
void FrmRowColIndicatorRects(RECT* prc, RECT* prcRows, RECT* prcCols)
{
    *prcRows = RECT{prc->left, prc->top, prc->left, prc->bottom};
    *prcCols = RECT{prc->left, prc->top, prc->right, prc->top};
}
