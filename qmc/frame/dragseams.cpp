// dragseams.cpp: stand-ins of the frame's pieces that drag and drop and the two-page view use.
// SEAM: answers come from g_frmDragSeams and calls are recorded; the frame and bar work will
// keep this state with the frame's own windows.
#include "frame/dragseams.h"

#include "engine/seamlog.h"

FRMDRAGSEAMS g_frmDragSeams{};

void FrmDragFeedbackEnded(HWND, int nEffect) { EngSeamRecord("FrmDragFeedbackEnded", nEffect); }
HWND FrmReviewPane(HWND) { return g_frmDragSeams.hReviewPane; }
void FrmObjectListRegister(HWND, HWND, BOOL fRegister) { EngSeamRecord("FrmObjectListRegister", fRegister); }
BOOL FrmGroupShowFlag(HWND) { return g_frmDragSeams.fGroupShowFlag; }
void FrmPropertyBarRefresh() { EngSeamRecord("FrmPropertyBarRefresh"); }
void FrmNotifyDockedBars(HWND) { EngSeamRecord("FrmNotifyDockedBars"); }
