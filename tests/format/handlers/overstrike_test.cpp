// overstrike_test.cpp: the overstrike code's widths, heights and attribute switches.
#include "format/handlers/handlertest.h"

#include "format/handlers/overstrike.h"
#include "format/interp/interp.h"

#include <gtest/gtest.h>

namespace {

class Overstrike : public HandlerTest {
protected:
    static BYTES Chars(std::initializer_list<WCHAR16> chars)
    {
        BYTES v;
        for (WCHAR16 ch : chars) {
            v.push_back(BYTE(ch));
            v.push_back(BYTE(ch >> 8));
        }
        return v;
    }
};

TEST_F(Overstrike, TheWidestCharacterAndTheTallestHeightCount)
{
    FMTSTATE& f = g_fmt;
    f.grp.ext.aboveCurrent = 180;
    f.grp.ext.belowCurrent = 60;
    f.lineWidth = 1000;
    f.lineWidth2 = 1000;
    // As 16-bit characters, 0x0141 of set 1 is 40 + 2 wide and 'm' of set 0 takes the width
    // table's first entry, 77.
    MakeAt({W(0x29D4, 0, Chars({0x0141, kFmtOverstrikeAttrOn + 3, 'm', 0, 'z'})), Ch("a")});
    EXPECT_EQ(FmtOverstrikeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Saved(), BYTES({77, 0, 77, 0, 1, 0, 180, 0, 60, 0})) << "'z' lies behind the 0";
    EXPECT_EQ(f.lineWidth, 1077);
    EXPECT_EQ(f.lineWidth2, 1077);
    EXPECT_EQ(f.lineChars, 1);
    EXPECT_EQ(f.lineTextChars, 1);
    EXPECT_EQ(f.bDisplayChange, 0x01) << "the attribute switch";
    EXPECT_EQ(f.wAttrMask, 0) << "undone after the scan";
    EXPECT_EQ(f.grp.ext.aboveCurrent, 180) << "the item's extremes come back";
    // Replay adds the saved values again without scanning.
    f.grp.ext.aboveCurrent = 0;
    EXPECT_EQ(FmtOverstrikeCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(f.lineWidth, 1154);
}

TEST_F(Overstrike, AWidthThatWrapsTheLineRunsTheWrapDecision)
{
    g_fmt.lineWidth = 0xFFF0;
    MakeAt({W(0x29D4, 0, Chars({'m', 0})), Ch("a")});
    EXPECT_EQ(FmtOverstrikeCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.lineWidth, WORD(0xFFF0 + 77));
    EXPECT_EQ(g_fmt.fWrapPending, 1) << "the line is wrapped once the step is over";
    g_fmt.fWrapPending = 0;
}

} // namespace
