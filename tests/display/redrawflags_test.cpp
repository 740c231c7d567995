// redrawflags_test.cpp: the writers' two ways of asking for a whole-area redraw.
#include "engine/redrawflags.h"

#include <gtest/gtest.h>

namespace {

TEST(RedrawFlags, WholeRedrawKeepsOnlyTheRepositionRequest)
{
    struct ROW { WORD before; WORD whole; WORD wholeAt; };
    const ROW rows[] = {
        {0x0000, 0x0004, 0x0084},
        {0x00FF, 0x0084, 0x0084},
        {0x0012, 0x0004, 0x0084},   // an open line range is dropped
        {0x0080, 0x0084, 0x0084},
        {0x0161, 0x0004, 0x0084},   // an interrupted pass's restart point, rectangles and stop page
        {0xFFFF, 0x0084, 0x0084},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.before);
        DSPREDRAWFLAGS w = r.before;
        DspRequestWholeRedraw(&w);
        EXPECT_EQ(w, r.whole);
        w = r.before;
        DspRequestWholeRedrawAt(&w);
        EXPECT_EQ(w, r.wholeAt);
    }
}

}  // namespace
