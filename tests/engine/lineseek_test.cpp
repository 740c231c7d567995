// Tests of the walk along a line to a horizontal position.
#include "engine/lineseek.h"

#include "core/appstate.h"
#include "engine/engstate.h"
#include "engine/steptest.h"
#include "format/fmtstate.h"

namespace {

// Characters are 20 units wide here, so a walk from lineWidth w stands at w + 20 * n after n of
// them. The formatter and selection globals are set anew for each test because others may have
// changed them.
class LineSeekTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_fmt.fixedWidth = 20;
        g_fmt.spaceWidth = 20;
        g_fmt.xLineLeft = 0;
        g_eng.bLineEditFlags = 0;
        g_eng.doc.wSelection = 0;
        g_fAppQm9Selection = FALSE;
    }
};

TEST_F(LineSeekTest, EndsAtTheNearerOfThePositionsAroundX)
{
    struct Row {
        const char* pszName;
        LONG x;
        DWORD dwCursor;
        LONG lWidth;
    } rows[] = {
        {"a tie keeps the later position", 110, 1, 120},
        {"nearer before the step goes back", 109, 0, 100},
        {"nearer after the step stays", 111, 1, 120},
        {"two steps, back to the nearer", 125, 1, 120},
        {"already there", 100, 0, 100},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("abcdef")}, 0);
        // The walk starts at 100 with the cursor on "a". For 109 the step reaches 120, which is 11
        // away against 9, so it is taken back; for 125 it reaches 140 and returns to 120.
        g_fmt.lineWidth = 100;
        EXPECT_EQ(EngSeekXRunning(r.x), 0);
        EXPECT_EQ(Cursor(), r.dwCursor);
        EXPECT_EQ(g_fmt.lineWidth, r.lWidth);
    }
}

TEST_F(LineSeekTest, TheLineEndStopsTheWalkShortOfX)
{
    struct Row {
        const char* pszName;
        bool bRunning;
        BYTE bLineEdit;
        int nResult;
        DWORD dwCursor;
    } rows[] = {
        {"the line walk stops before the hard return", false, 0, 1, 2},
        {"the running walk steps back over it", true, 0, 1, 2},
        {"with line-edit flag 0x40 the running walk goes on", true, 0x40, 0, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("ab"), B(0xCC), Ch("cdef")}, 0);
        g_fmt.lineWidth = 0;
        g_eng.bLineEditFlags = r.bLineEdit;
        // The last two arguments are opposites here and choose the kind of walk. The row that goes
        // on ends at cursor 5: four characters make up the 80, and the hard return takes a byte
        // but no width.
        EXPECT_EQ(EngLineSeekX(80, r.bRunning ? 1 : 0, r.bRunning ? 0 : 1), r.nResult);
        EXPECT_EQ(Cursor(), r.dwCursor);
    }
}

TEST_F(LineSeekTest, TheEndOfTheTextEndsTheWalk)
{
    Make({Ch("abc")}, 0);
    g_fmt.lineWidth = 0;
    EXPECT_EQ(EngGotoLineX(1000), 1);
    EXPECT_EQ(Cursor(), 3u);
    // Three characters of 20; the width stays at the place reached, not at the 1000 asked for.
    EXPECT_EQ(g_fmt.lineWidth, 60);
}

TEST_F(LineSeekTest, ASelectionPassesASoftLineEndFarShortOfX)
{
    struct Row {
        const char* pszName;
        WORD wSelection;
        BOOL fQm9;
        LONG x;
        bool bPassed;
    } rows[] = {
        {"no selection", 0, FALSE, 1000, false},
        {"a selection far short of x", 1, FALSE, 1000, true},
        {"within two spaces of x", 1, FALSE, 80, false},
        {"the older selection setting", 1, TRUE, 1000, false},
    };
    const BYTES soft = W(0x04D0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("ab"), soft, Ch("cd")}, 0);
        g_fmt.lineWidth = 0;
        g_eng.doc.wSelection = r.wSelection;
        g_fAppQm9Selection = r.fQm9;
        // The soft line end is met at width 40. With x at 1000 the selection steps over it; with x
        // at 80 the distance is 40, exactly two spaces, and the walk stays before it. The answer
        // is 1 in either case, since x is not reached.
        EXPECT_EQ(EngSeekXRunning(r.x), 1);
        EXPECT_EQ(Cursor(), r.bPassed ? 2u + soft.size() : 2u);
    }
}

}  // namespace
