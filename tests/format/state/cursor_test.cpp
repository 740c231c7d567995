// cursor_test.cpp: the line limits of the running state.
#include "engine/enginetest.h"

#include "format/fmtstate.h"
#include "format/state/cursor.h"

namespace {

class LineLimits : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        FmtStateReset();
    }
};

TEST_F(LineLimits, TheBreakLimitAndZone)
{
    struct ROW {
        const char* name;
        WORD wRight, wOverhang, wZone;
        BYTE bJustify, bAlign, bHyph;
        WORD wLimit, wReserve;
    } rows[] = {
        {"full: right plus overhang", 9000, 300, 1000, 1, 0, 0, 9300, 8000},
        {"full-all", 9000, 300, 1000, 4, 0, 0, 9300, 8000},
        {"left justified", 9000, 300, 1000, 0, 0, 0, 9000, 8000},
        {"centred", 9000, 300, 1000, 2, 0, 0, 9000, 8000},
        {"an alignment state", 9000, 300, 1000, 1, 0x40, 0, 9000, 8000},
        {"hyphenation off", 9000, 300, 1000, 1, 0, 0x08, 9000, 8000},
        {"the sum overflows", 0xFF00, 0x200, 1000, 1, 0, 0, 0xFF00, 0xFF00 - 1000},
        {"a zone as wide as the line", 9000, 300, 9000, 1, 0, 0, 9300, 0},
        {"a zone wider than the line", 9000, 300, 9500, 1, 0, 0, 9300, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.wLimitRight = r.wRight;
        g_fmt.hyphOverhang = r.wOverhang;
        g_fmt.hyphZoneWidth = r.wZone;
        g_fmt.justifyKind = r.bJustify;
        g_fmt.alignState = r.bAlign;
        g_fmt.bHyphOptions = r.bHyph;
        FmtUpdateLineLimits();
        EXPECT_EQ(g_fmt.lineLimit, r.wLimit);
        EXPECT_EQ(g_fmt.lineReserve, r.wReserve);
    }
}

TEST_F(LineLimits, EdgesAtThePageMarginKeepTheRightEdge)
{
    const WORD awMargins[4] = {1200, 10200, 1500, 9900};
    FmtSetMargins(awMargins);
    EXPECT_EQ(g_fmt.wLimitRight, 9900);
    EXPECT_EQ(g_fmt.lineLimit, 9900);

    FmtSetLineEdges(1300, 10200, 1400, 10000);
    EXPECT_EQ(g_fmt.marginChangeKind, 1);
    EXPECT_EQ(g_fmt.wLimitLeft, 1300);
    EXPECT_EQ(g_fmt.limitLeft2, 1400);
    EXPECT_EQ(g_fmt.wLimitRight, 9900) << "the right edge is left";

    FmtSetLineEdges(1300, 9000, 1400, 9100);
    EXPECT_EQ(g_fmt.marginChangeKind, 2);
    EXPECT_EQ(g_fmt.wLimitRight, 9000);
    EXPECT_EQ(g_fmt.limitRight2, 9100);
    EXPECT_EQ(g_fmt.lineLimit, 9000) << "the limits follow";
}

}  // namespace
