// review.cpp: the margin marks' switch of the document review.
#include "reference/review.h"

#include "engine/engstate.h"
#include "engine/redrawflags.h"

int ReviewDocMarginMarksToggle(CQMToken* /*pToken*/)
{
    if (g_eng.hDocCurrent == nullptr)
        return 1;
    DOCSTATE& d = g_eng.doc;
    d.fMarginMarks = d.fMarginMarks != 0 ? 0 : 1;
    DspRequestWholeRedraw(&g_eng.redraw.flags);
    return 0;
}
