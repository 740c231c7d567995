// clickandtype_test.cpp: click and type: the placement computed over chosen line geometry (zones,
// tab stops, spaces, returns, columns, the give-ups) and its execution into a real text, with
// the commands it sends recorded.
#include "docwnd/clickandtype.h"

#include "engine/instest.h"

#include "commands/ctseams.h"
#include "commands/undo.h"
#include "docwnd/docchange.h"
#include "core/dispatch.h"
#include "core/settingreaders.h"
#include "core/token.h"
#include "docwnd/cursors.h"
#include "docwnd/dragdrop.h"
#include "docwnd/mouseseams.h"
#include "docwnd/shadowcursor.h"
#include "docwnd/wndstate.h"
#include "docwnd/gotoposition.h"
#include "support/seamcalls.h"
#include "tables/toolkeyseams.h"
#include "support/dsplistbuilder.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace {

// A 6.5-inch line from 1200 to 9000, 200 units high at the top of a page 12000 deep.
VWCTGEOM Line(LONG left = 1200, LONG right = 9000)
{
    VWCTGEOM g{};
    g.lLeftEdge = 0;
    g.lLeftMargin = left;
    g.lRightMargin = right;
    g.lLeftLimit = 0;
    g.lTop = 0;
    g.lHeight = 200;
    g.lPageBottom = 12000;
    g.lLineEnd = left;
    g.bSnap = 0;
    g.lSpaceWidth = 120;
    g.lMinWidth = 1;
    return g;
}

// Whether the text holds the bytes in a row.
bool Holds(const BYTES& text, const BYTES& part)
{
    return std::search(text.begin(), text.end(), part.begin(), part.end()) != text.end();
}

void Stops(VWCTGEOM& g, std::initializer_list<VWCTTAB> stops)
{
    g.cTabs = 0;
    for (const VWCTTAB& t : stops)
        g.aTabs[g.cTabs++] = t;
}

class ClickAndTypeTest : public InsTest {
protected:
    // The step table holds one done step, numbered w, the last handed out.
    static void TopStep(WORD w)
    {
        g_eng.doc.cUndoSteps = 1;
        g_eng.doc.cRedoSteps = 0;
        g_eng.doc.wStepCounter = w;
        g_eng.doc.aUndoSteps[0] = UNDOSTEP{w, 0, 0, 0, 0};
    }
    void SetUp() override
    {
        InsTest::SetUp();
        // The click's edits join the open undo step, so the texts hold no undo codes.
        g_eng.wChangeGroup = kEngChangeGroupKeep;
        VwClickAndTypeReset();
        g_vwShadow = VWSHADOWSTATE{};
        g_vwShadow.dwState = 0x02;
        g_vwCursor.dwClickTypeState = 0;
        g_edtCtSeams = EDTCTSEAMS{};
        s_tokens.clear();
        for (WORD w : {WORD(0x81D4), WORD(0x0050), WORD(0x0051), WORD(0x0057), WORD(0x0276)})
            m_handlers.push_back(std::make_unique<CTokTestHandler>(w, Record));
    }
    void TearDown() override
    {
        m_handlers.clear();
        g_vwCursor.dwClickTypeState = 0;
        g_vwShadow = VWSHADOWSTATE{};
        VwClickAndTypeReset();
        g_eng.wChangeGroup = 0;
        InsTest::TearDown();
    }
    static int Record(CQMToken* pToken)
    {
        char sz[8];
        std::snprintf(sz, sizeof sz, "%04X", pToken->m_wNumber);
        s_tokens.push_back(sz);
        return 0;
    }
    // The state bits that a computation builds.
    static DWORD Built() { return g_vwCursor.dwClickTypeState & ~kVwClickTypeKeep; }

    static inline std::vector<std::string> s_tokens;
    std::vector<std::unique_ptr<CTokTestHandler>> m_handlers;
};

TEST_F(ClickAndTypeTest, ZonesGiveTheKindAndItsTarget)
{
    struct Row {
        const char* name;
        LONG left, right;
        DWORD dwExact;
        LONG x, y;
        DWORD dwState;      // the built bits
        LONG xTarget;
    };
    // The 6.5-inch line's middle is 5100, its band 4500..5700, its zones end at 3150 and begin
    // at 7050; the 1.5-inch column (1200..3000) has margin 450: middle 2100, band 1650..2550.
    const Row rows[] = {
        {"middle of an empty line centres", 1200, 9000, 0, 5100, 100, 0x44, 5100},
        {"just inside the band", 1200, 9000, 0, 4501, 100, 0x44, 5100},
        {"right zone flushes right", 1200, 9000, 0, 7100, 100, 0x48, 9000},
        {"left zone beside the line gives nothing", 1200, 9000, 0, 2000, 100, 0, 0},
        {"left zone below the text: returns only", 1200, 9000, 0, 2000, 300, 0x82, 1200},
        {"between the zones without snapping gives nothing", 1200, 9000, 0, 4000, 300, 0, 0},
        {"1.5-inch column centres within 450", 1200, 3000, 0, 2500, 100, 0x44, 2100},
        {"1.5-inch column: right of its band flushes right", 1200, 3000, 0, 2560, 100, 0x48, 3000},
        {"600-unit column collapses: the middle is left zone", 1200, 1800, 0, 1500, 300, 0x82, 1200},
        {"600-unit column: right edge is left zone too", 1200, 1800, 0, 1790, 300, 0x82, 1200},
        {"604-unit column keeps its zones", 1200, 1804, 0, 1502, 300, 0x84, 1502},
        {"exact placement at the middle centres", 1200, 9000, kVwCtExact, 5100, 100, 0x44, 5100},
        {"exact placement 3 off the middle does not", 1200, 9000, kVwCtExact, 5103, 100, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_vwCursor.dwClickTypeState = r.dwExact;
        const VWCTGEOM g = Line(r.left, r.right);
        (void)VwClickAndTypeCompute(g, r.x, r.y, 0);
        EXPECT_EQ(Built(), r.dwState);
        EXPECT_EQ(g_vwCt.fPending, r.dwState != 0 ? TRUE : FALSE);
        if (r.dwState != 0) {
            EXPECT_EQ(g_vwCt.xTarget, r.xTarget);
        }
    }
}

TEST_F(ClickAndTypeTest, SnappingCountsTabStopsAndSpaces)
{
    struct Row {
        const char* name;
        BYTE bSnap;
        bool bStops;
        BYTE bAlign36;       // the alignment of the stop at 3600
        LONG x;
        DWORD dwState;
        DWORD cTabs, cSpaces;
    };
    // Stops every 600 from 1800; snapping moves the left zone's end to 3000 and the band to
    // 4200..6000, so 3000..4200 is between the zones.
    const Row rows[] = {
        {"stops left of the point count", 0x02, true, 0, 3900, 0x82, 4, 0},
        {"past half-way to the next stop counts it", 0x02, true, 0, 3950, 0x82, 5, 0},
        {"indent snapping counts the same", 0x04, true, 0, 3950, 0x82, 5, 0},
        {"space snapping: no half-way stop, then spaces", 0x0A, true, 0, 3950, 0x82, 4, 2},
        {"a right-aligned last stop", 0x02, true, kVwTabAlignRight, 3700, 0x92, 4, 0},
        {"a centred last stop", 0x02, true, kVwTabAlignCentre, 3700, 0xA2, 4, 0},
        {"spaces without stops: the distance over a space, rounded down", 0x0A, false, 0, 3900, 0x82, 0, 22},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VWCTGEOM g = Line();
        g.bSnap = r.bSnap;
        if (r.bStops)
            Stops(g, {{1800, 0}, {2400, 0}, {3000, 0}, {3600, r.bAlign36}, {4200, 0}, {4800, 0}, {5400, 0}, {6000, 0}});
        (void)VwClickAndTypeCompute(g, r.x, 300, 0);
        EXPECT_EQ(Built(), r.dwState);
        EXPECT_EQ(g_vwCt.cTabs, r.cTabs);
        EXPECT_EQ(g_vwCt.cSpaces, r.cSpaces);
    }
}

TEST_F(ClickAndTypeTest, ReturnsColumnsAndGiveUps)
{
    // 3 inches below the last line's bottom with 12-point lines: 18 returns, rounded up.
    VWCTGEOM g = Line();
    (void)VwClickAndTypeCompute(g, 2000, 200 + 3600, 0);
    EXPECT_EQ(g_vwCt.cReturns, 18u);
    EXPECT_EQ(g_vwCt.yTarget, 3600);
    (void)VwClickAndTypeCompute(g, 2000, 200 + 3601, 0);
    EXPECT_EQ(g_vwCt.cReturns, 19u);

    struct Row {
        const char* name;
        void (*change)(VWCTGEOM&);
        LONG x, y;
    };
    const Row rows[] = {
        {"left of the left margin", [](VWCTGEOM&) {}, 1199, 300},
        {"right of the right margin", [](VWCTGEOM&) {}, 9001, 300},
        {"left of the left limit", [](VWCTGEOM& h) { h.lLeftLimit = 2500; }, 2000, 300},
        {"no line height", [](VWCTGEOM& h) { h.lHeight = 0; }, 2000, 300},
        {"below the last whole line on the page", [](VWCTGEOM& h) { h.lPageBottom = 1050; }, 2000, 1000},
        {"a centred paragraph beside its line", [](VWCTGEOM& h) { h.bJustify = kVwJustCentre; }, 5100, 100},
        {"after the text, within the margin of its end", [](VWCTGEOM& h) { h.fAfterTextAllowed = true; h.lLineEnd = 4000; }, 4500, 100},
        {"a table click below the text in columns",
         [](VWCTGEOM& h) {
             h.fInTable = h.fColumns = true;
             h.cColumns = 1;
             h.aColumns[0] = {1200, 9000};
         },
         2000, 300},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        VWCTGEOM h = Line();
        r.change(h);
        g_vwCursor.dwClickTypeState = 0xFFFFF & ~kVwCtExact;
        (void)VwClickAndTypeCompute(h, r.x, r.y, 0);
        EXPECT_EQ(g_vwCursor.dwClickTypeState, kVwClickTypeKeep & ~kVwCtExact);
        EXPECT_FALSE(g_vwCt.fPending);
    }

    // Without the vertical kinds nothing is placed.
    (void)VwClickAndTypeCompute(Line(), 5100, 300, kVwCtModeNoVertical);
    EXPECT_EQ(Built(), 0u);

    // A centred paragraph still takes a placement below its text.
    g.bJustify = kVwJustCentre;
    (void)VwClickAndTypeCompute(g, 5100, 300, 0);
    EXPECT_EQ(Built(), 0x84u);

    // After the text of a short line, the middle centres on the line.
    g = Line();
    g.fAfterTextAllowed = true;
    g.lLineEnd = 2000;
    (void)VwClickAndTypeCompute(g, 5100, 100, 0);
    EXPECT_EQ(Built(), 0x104u);

    // Two columns: a point in the second one below the line breaks one column; beyond the last
    // column the columns go off; right of the column below its text gives up where allowed.
    g = Line();
    g.fColumns = true;
    g.cColumns = 2;
    g.aColumns[0] = {1200, 4000};
    g.aColumns[1] = {4400, 7000};
    g.lColumnTextBottom = 200;
    (void)VwClickAndTypeCompute(g, 4600, 100, 0);
    EXPECT_EQ(g_vwCt.cColumnBreaks, 1u);
    EXPECT_EQ(Built() & kVwCtBelow, kVwCtBelow);
    (void)VwClickAndTypeCompute(g, 8000, 100, 0);
    EXPECT_EQ(g_vwCt.cColumnBreaks, kVwCtColumnsOffCount);
    EXPECT_EQ(Built() & kVwCtColumnsOff, kVwCtColumnsOff);
    g.fColumnGiveUp = true;
    (void)VwClickAndTypeCompute(g, 4600, 300, 0);
    EXPECT_EQ(Built(), 0u);
}

TEST_F(ClickAndTypeTest, NothingRunsWhileTheShadowCursorIsOff)
{
    struct Row {
        const char* name;
        void (*change)();
    };
    const Row rows[] = {
        {"suspended", [] { g_vwShadow.cSuspend = 1; }},
        {"click and type off", [] { g_vwShadow.dwState = 0; }},
        {"held off", [] { g_vwShadow.dwState |= kVwShadowHeldOff; }},
        {"a table drawing tool", [] { g_bTblTools = BYTE(kTblToolJoin); }},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        g_vwShadow = VWSHADOWSTATE{};
        g_vwShadow.dwState = 0x02;
        (void)VwClickAndTypeCompute(Line(), 2000, 300, 0);
        ASSERT_TRUE(g_vwCt.fPending);
        r.change();
        g_vwCursor.dwClickTypeState |= 0x82;
        VwClickAndType(1);
        EXPECT_EQ(g_vwCursor.dwClickTypeState & ~kVwClickTypeKeep, 0u);
        EXPECT_TRUE(s_tokens.empty());
        EXPECT_EQ(g_edtUndo.wKindOverride, 0);
        g_bTblTools = BYTE(0);
    }
}

TEST_F(ClickAndTypeTest, ExecutionInsertsInOrderAndASecondClickReplacesTheFirst)
{
    Make({}, 0);
    VWCTGEOM g = Line();
    g.bSnap = 0x02;
    g.bJustify = kVwJustCentre;
    Stops(g, {{1800, 0}, {2400, 0}, {3000, 0}, {3600, 0}});
    // Two returns below, then the right zone: the returns, the left justification after the
    // first (the paragraph is centred, the new text is not), then the flush-right code.
    (void)VwClickAndTypeCompute(g, 7200, 500, 0);
    ASSERT_EQ(Built(), 0x88u);
    ASSERT_EQ(g_vwCt.cReturns, 2u);
    TopStep(7);
    VwClickAndType(1);
    // The returns and the justification go in at the cursor; the driver puts the flush-right
    // code where it takes effect.
    const BYTES text = Text();
    EXPECT_TRUE(Holds(text, Txt({{0xCC}, W(0x05D3, 0, BYTES(9, 0)), {0xCC}})));
    EXPECT_TRUE(Holds(text, W(0x80E0)));
    EXPECT_EQ(text.size(), 2 + W(0x05D3, 0, BYTES(9, 0)).size() + W(0x80E0).size());
    // The next typed text goes where the filling ends: after every code, not before the last
    // one the driver put back the cursor in front of.
    EXPECT_EQ(EngTextCursorOffset(), text.size());
    EXPECT_EQ(g_vwCt.lUndoStep, 7);
    EXPECT_EQ(g_eng.fDocChanged, 1);
    EXPECT_EQ(g_edtUndo.wKindOverride, 0);
    EXPECT_EQ(EdtRedoStepCount(), 0) << "nothing undone";
    EXPECT_EQ(g_edtCtSeams.cNestClass8, 0u);

    // A second click without typing undoes the first one's step, then inserts its own: a
    // centred placement on a left-justified line, then tabs.
    g.bJustify = 0;
    (void)VwClickAndTypeCompute(g, 5100, 100, 0);
    ASSERT_EQ(Built(), 0x44u);
    VwClickAndType(1);
    EXPECT_EQ(EdtRedoStepCount(), 1) << "the click's step 7 was undone";
    EXPECT_EQ(g_eng.doc.aUndoSteps[0].wStep, 7);
    EXPECT_FALSE(g_vwCt.fPending);

    // Nothing pending and the last step no longer the click's own: nothing runs.
    const size_t cTokens = s_tokens.size();
    TopStep(9);
    VwClickAndType(1);
    EXPECT_EQ(EdtRedoStepCount(), 0);
    EXPECT_EQ(s_tokens.size(), cTokens);
}

TEST_F(ClickAndTypeTest, TabsIndentsSpacesAndColumnBreaksAreSentInOrder)
{
    struct Row {
        const char* name;
        BYTE bSnap;
        LONG x, y;
        bool bColumns;
        std::vector<std::string> tokens;
        BYTES codes;         // what follows the one return
    };
    const Row rows[] = {
        {"tabs", 0x02, 3950, 100 + 200, false, {"0050", "0050", "0050", "0050", "0050"}, {}},
        {"indents", 0x04, 3950, 300, false, {"0051", "0051", "0051", "0051", "0051"}, {}},
        {"tabs then spaces", 0x0A, 3950, 300, false, {"0050", "0050", "0050", "0050"}, {0x80, 0x80}},
        {"a column break before the returns", 0x02, 4600, 300, true, {"0057"}, {}},
        {"columns off at the end", 0x02, 8000, 300, true, {"81D4", "0276"}, W(0x80E0)},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({}, 0);
        s_tokens.clear();
        VwClickAndTypeReset();
        VWCTGEOM g = Line();
        g.bSnap = r.bSnap;
        Stops(g, {{1800, 0}, {2400, 0}, {3000, 0}, {3600, 0}, {4200, 0}});
        if (r.bColumns) {
            g.fColumns = true;
            g.cColumns = 2;
            g.aColumns[0] = {1200, 4000};
            g.aColumns[1] = {4400, 7000};
        }
        (void)VwClickAndTypeCompute(g, r.x, r.y, 0);
        ASSERT_TRUE(g_vwCt.fPending);
        g_fmt.iColumn = r.bColumns ? 1 : 0;   // ColumnsOff is available only inside columns
        VwClickAndType(1);
        g_fmt.iColumn = 0;
        EXPECT_EQ(s_tokens, r.tokens);
        const BYTES text = Text();
        EXPECT_TRUE(Holds(text, {0xCC}));
        EXPECT_TRUE(r.codes.empty() || Holds(text, r.codes));
        EXPECT_EQ(text.size(), 1 + r.codes.size());
    }
}

TEST_F(ClickAndTypeTest, ADropGoesToTheDropMarkerAndKeepsNoUndoStep)
{
    Make({}, 0);
    (void)VwClickAndTypeCompute(Line(), 5100, 100, 0);
    TopStep(4);
    g_eng.fDocChanged = 0;
    g_vwDrag.hSource = reinterpret_cast<HWND>(0x10);
    VwClickAndType(3);
    g_vwDrag.hSource = nullptr;
    ExpectText({W(0x40E0)});
    EXPECT_EQ(CountCalls("EdtGoToDropMarker"), 1);
    EXPECT_EQ(CountCalls("EdtUpdateDropMarker"), 1);
    EXPECT_EQ(g_vwCt.lUndoStep, -1);
    EXPECT_EQ(g_eng.fDocChanged, 0);
}

TEST_F(ClickAndTypeTest, ThePlacementCommandChecksItsCells)
{
    CQMToken tok(kCmdGotoPositionParams);
    ASSERT_NE(tok.SetParamCount(3), 0);
    for (UINT i = 0; i < 3; ++i)
        (void)tok.SetParamInteger(i, 100);
    EXPECT_EQ(EngGotoPositionParams(&tok), -96);
    // Two cells and no display lists: no page under the point, no placement.
    CQMToken two(kCmdGotoPositionParams);
    ASSERT_NE(two.SetParamCount(2), 0);
    (void)two.SetParamInteger(0, 100);
    (void)two.SetParamInteger(1, 100);
    g_vwCursor.dwClickTypeState = 0xFFFFF;
    EXPECT_EQ(EngGotoPositionParams(&two), 0);
    EXPECT_EQ(g_vwCursor.dwClickTypeState, kVwClickTypeKeep);
}

// The placement command finds the page and the line under the point in the display lists and
// computes there: the page's depth bounds the returns, the line's column set gives the columns.
TEST_F(ClickAndTypeTest, ThePlacementCommandComputesOverTheDisplayLists)
{
    DspListBuilder b;
    DSPPAGE page{};
    page.lineCount = 1;
    page.pageHeightNormal = 2200;
    page.pageWidth = 10200;
    (void)b.Add(kDspListPages, page);
    DSPLINE line{};
    line.left = 1200;
    line.width = 7800;
    line.marginLeft = 1200;
    line.marginRight = 9000;
    line.heightNormal = 200;
    line.lineHeight = 200;
    (void)b.Add(kDspListLines, line);
    DSPLISTS* pSaved = g_dsp.pDspLists;
    g_dsp.pDspLists = &b.lists;
    const BYTE bSnap = g_appDisplaySettings.bShadowSnap;
    g_appDisplaySettings.bShadowSnap = 0;
    auto place = [](LONG x, LONG y) {
        CQMToken tok(kCmdGotoPositionParams);
        EXPECT_NE(tok.SetParamCount(2), 0);
        (void)tok.SetParamInteger(0, x);
        (void)tok.SetParamInteger(1, y);
        EXPECT_EQ(tok.Send(), 0);
        return g_vwCursor.dwClickTypeState & ~kVwClickTypeKeep;
    };
    EXPECT_EQ(place(5100, 100), 0x44u);
    EXPECT_TRUE(s_tokens.empty()) << "computing inserts nothing";
    EXPECT_EQ(place(2000, 1900), 0x82u);
    EXPECT_EQ(g_vwCt.cReturns, 9u);
    EXPECT_EQ(place(2000, 2199), 0x82u);
    EXPECT_EQ(place(2000, 2200), 0u) << "below the last whole line of the page";

    // Two columns: 1200..4800 and 5200..9000; the line lies in the first.
    DSPCOLSET set{};
    set.columnCount = 2;
    (void)b.Add(kDspListColSets, set);
    (void)b.Add(kDspListColumns, DSPCOLUMN{1000, 4000, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 200});
    (void)b.Add(kDspListColumns, DSPCOLUMN{5000, 4200, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 200, 200});
    (void)b.Add(kDspListColGaps, DSPCOLGAP{200, 200, 0, 0, 0, 0});
    EXPECT_EQ(place(5400, 100), 0x82u);
    EXPECT_EQ(g_vwCt.cColumnBreaks, 1u);
    EXPECT_EQ(g_vwCt.xTarget, 5200);

    g_appDisplaySettings.bShadowSnap = bSnap;
    g_dsp.pDspLists = pSaved;
}

}  // namespace
