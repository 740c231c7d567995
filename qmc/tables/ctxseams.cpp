// ctxseams.cpp: stand-in for the table tools' feature bar.
#include "tables/ctxseams.h"

#include "engine/seamlog.h"

// SEAM: see ctxseams.h.
void TblToolsBarRelease(WORD wTools, BOOL) { EngSeamRecord("TblToolsBarRelease", wTools); }
