// justspread_test.cpp: spreading a justified line's room over its spaces or characters in whole
// document units, whatever the view's pixel.
#include "docwnd/justspread.h"
#include "display/viewstate.h"
#include "engine/engstate.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

TEST(JustSpread, SharesAreDocumentUnitsAndTheRestIsTheRemainder)
{
    struct ROW {
        const char* name;
        LONG pixel, extra;
        WORD spaces, chars;
        WORD spaceExtra, charExtra, remainder;
        BYTE overChars;
    };
    const ROW rows[] = {
        {"even over spaces", 1, 600, 6, 40, 100, 0, 0, 0},
        {"uneven over spaces", 1, 600, 7, 40, 85, 0, 5, 0},
        {"a pixel of 12 units changes nothing", 12, 600, 7, 40, 85, 0, 5, 0},
        {"less than a pixel a space is still spread", 12, 60, 7, 40, 8, 0, 4, 0},
        {"the remainder is less than a unit a space", 13, 1000, 13, 80, 76, 0, 12, 0},
        {"no spaces: over the gaps", 1, 100, 0, 5, 0, 25, 0, 1},
        {"one character keeps it all", 1, 100, 0, 1, 0, 0, 100, 0},
        {"no room", 1, 0, 7, 40, 0, 0, 0, 0},
        {"a line wider than its limits", 1, -50, 7, 40, 0, 0, 0, 0},
        {"room past 16 bits is capped", 1, 100000, 1, 40, 0x7FFF, 0, 0, 0},
        {"a pixel of 0 counts as 1", 0, 10, 3, 40, 3, 0, 1, 0},
    };
    // A pixel is the current view's horizontal scale in use: the shares do not follow it.
    VIEWSTATE view{};
    g_dsp.pView = &view;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        view.scaleH.wDen = WORD(r.pixel);
        VWSPREAD sp{0xEEEE, 0xEEEE, 0xEEEE, 0xEE};
        VwSpreadJustification(r.extra, r.spaces, r.chars, &sp);
        EXPECT_EQ(sp.spaceExtra, r.spaceExtra);
        EXPECT_EQ(sp.charExtra, r.charExtra);
        EXPECT_EQ(sp.remainder, r.remainder);
        EXPECT_EQ(sp.fOverChars, r.overChars);
        // Nothing of the room is lost or invented.
        if (r.extra > 0 && r.extra <= 0x7FFF) {
            const LONG cGaps = r.spaces == 0 && r.chars > 1 ? r.chars - 1 : 0;
            EXPECT_EQ(LONG(sp.spaceExtra) * r.spaces + LONG(sp.charExtra) * cGaps + sp.remainder, r.extra);
        }
    }
    g_dsp.pView = nullptr;
}
