// styleseams.h: the fillers of a new table style record, until the predefined styles and the
// capture of a style from a table land.
#pragma once

#include "platform/win/wintypes.h"

class CQMToken;
struct TBLSTYLE;

// SEAM: fills the record for reference length nNumber: above 0 a named style captured from the
// current table (TblStyleCapture), 0 to -43 the predefined style. The stand-in records the call
// and leaves the record as TblStyleInitDefaults made it; the predefined styles' builder will fill
// the parts.
void TblStyleBuildPredefined(TBLSTYLE* pStyle, SHORT nNumber, CQMToken* pCells, int nLibrary);
// SEAM: fills the style's parts from the current table; 0 outside a table. The stand-in records
// the call, leaves the record and answers 1 in a table; the capture will compare the cells.
int TblStyleCapture(TBLSTYLE* pStyle, CQMToken* pCells, int nLibrary);
