// mouseseams.cpp: stand-ins of the frame's mouse-drag pieces; each records its call.
#include "frame/mouseseams.h"

#include "engine/seamlog.h"

FRMMOUSESEAMS g_frmMouseSeams{};

// SEAM: see mouseseams.h.
BOOL FrmGuideFeedbackStart(HWND, WORD wKind, BOOL fHorizontal)
{
    EngSeamRecord("FrmGuideFeedbackStart", fHorizontal ? -LONG(wKind) : LONG(wKind));
    return g_frmMouseSeams.fGuideFound;
}
// SEAM: see mouseseams.h.
void FrmGuideFeedbackDraw(LONG x, LONG) { EngSeamRecord("FrmGuideFeedbackDraw", x); }
// SEAM: see mouseseams.h.
void FrmGuideFeedbackHide() { EngSeamRecord("FrmGuideFeedbackHide"); }
// SEAM: see mouseseams.h.
void FrmGuideFeedbackClose() { EngSeamRecord("FrmGuideFeedbackClose"); }
// SEAM: see mouseseams.h.
void FrmGuideApply(WORD, LONG x, LONG) { EngSeamRecord("FrmGuideApply", x); }
// SEAM: see mouseseams.h.
void FrmDocMapRefresh() { EngSeamRecord("FrmDocMapRefresh"); }
