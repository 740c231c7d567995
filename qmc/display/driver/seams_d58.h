// seams_d58.h: what the margin decorations and page texts call of the page areas and the
// drawing context's sub-document drawer while those are built beside them.
#pragma once

#include "platform/win/wintypes.h"

#include <vector>

struct DRAWCTX;
struct DRAWREQ;

// SEAM: erases the rectangle to the page background through the view's background fill
// (slot 31) and answers 0 (no box picture). The page areas work erases in bands with the
// border fill and the guidelines.
int DspEraseRect(DRAWCTX* pCtx, WORD x, WORD y, WORD width, WORD height);
// SEAM: draws a sub-document area: keeps a copy of the request (DspSubDocAreaCalls) and answers
// g_dspSubDocAreaAnswer. The drawing context work will run the page drawer on the area's lists.
int DspDrawSubDocArea(DRAWREQ* pReq);
extern int g_dspSubDocAreaAnswer;
std::vector<DRAWREQ>& DspSubDocAreaCalls();
