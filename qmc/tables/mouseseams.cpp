// mouseseams.cpp: stand-ins of the table editor's pieces the mouse code uses; each answers
// g_tblMouseSeams or records its call.
#include "tables/mouseseams.h"

#include "engine/seamlog.h"

TBLMOUSESEAMS g_tblMouseSeams{};

// SEAM: see mouseseams.h.
BOOL TblToolFeedbackExists() { return g_tblMouseSeams.fToolFeedback; }
// SEAM: see mouseseams.h.
void TblToolFeedbackErase() { EngSeamRecord("TblToolFeedbackErase"); }
// SEAM: see mouseseams.h.
void TblToolFeedbackDraw(POINT pt) { EngSeamRecord("TblToolFeedbackDraw", pt.x); }
