// drawseams.h: display routines the page drawer calls that later display work builds.
#pragma once

#include "platform/win/wintypes.h"

struct DRAWCTX;

// SEAM: toggles the caret of the current view while a long drawing pass runs; records its call.
// The screen view operations will show or hide it.
void DspToggleCaret();
// SEAM: draws the lines runFirst to runLast of the context; records its call with runFirst and
// keeps runLast in g_dspLastRunLast. The line content drawer will draw their text and objects.
void DspDrawLineRun(DRAWCTX* pCtx);
extern DWORD g_dspLastRunLast;
// SEAM: draws the outline marker of line iLine again at its level with the state bits
// (kDmOutlineMask values); records its call with the state. The margin decorations will draw it.
void DspDrawOutlineMarker(DRAWCTX* pCtx, DWORD iLine, BYTE bLevel, BYTE bState);
