// recordedboxdraw.h: a box working record whose content drawer records its calls (as
// "BoxDrawContent" with the box's x, in the seam log) and answers what the test set, for the
// tests of the page display that watch which boxes it draws and in what order.
#pragma once

#include "boxes/draw/boxwork.h"
#include "display/lines/dspbox.h"
#include "engine/seamlog.h"

// What the recording drawer answers (1 drawn, 0 not).
inline int& RecordedBoxDrawResult()
{
    static int s_result = 1;
    return s_result;
}

inline int RecordedBoxDraw(DSPBOX* pBox, DRAWCTX* /*pCtx*/)
{
    EngSeamRecord("BoxDrawContent", pBox->x);
    return RecordedBoxDrawResult();
}

// A working record drawn by the recording drawer.
inline BOXWORKREC RecordedBoxWork()
{
    BOXWORKREC w{};
    w.pfnDraw = RecordedBoxDraw;
    RecordedBoxDrawResult() = 1;
    return w;
}
