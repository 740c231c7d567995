// varseams.cpp: stand-in for the current table column's width.
#include "tables/varseams.h"

WORD g_wTblColumnWidth = 0;

// SEAM: see varseams.h.
WORD TblCurrentColumnWidth() { return g_wTblColumnWidth; }
