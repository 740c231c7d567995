// Tests of the drop position: the insertion point moved to the token's point, the drop bar drawn
// over its line or hidden, the formatting brought down first, the selection's start without show,
// and the move to a point of the current page.
#include "display/screen/droppoint.h"

#include "core/dispatch.h"
#include "core/token.h"
#include "display/lines/dsplists.h"
#include "engine/liststep.h"
#include "display/viewstate.h"
#include "engine/steptest.h"
#include "support/cursorline.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <string>
#include <vector>

namespace {

std::vector<std::vector<LONG>> g_dropSent;

int DropRecord(CQMToken* pToken)
{
    std::vector<LONG> rec{pToken->m_wNumber};
    for (DWORD i = 0; i < pToken->m_cParams; ++i)
        rec.push_back(pToken->ParamValue(i));
    g_dropSent.push_back(rec);
    return 0;
}

// "abc", "defg", "hi" on lines 0 to 2 of one page at 5000 (page view 8000) with offsets 100 and
// 200; every line 120 high (240 in page view), from x 300 and 900 wide.
class DropPointTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("abc"), Ch("defg"), Ch("hi")}, 1);
        DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
        DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
        DAMreset(pLines);
        DAMreset(pPages);
        ASSERT_TRUE(DAMinit(pLines, sizeof(DSPLINE), 64 * sizeof(DSPLINE)));
        ASSERT_TRUE(DAMinit(pPages, sizeof(DSPPAGE), 8 * sizeof(DSPPAGE)));
        DSPPAGE page{};
        page.absTopNormal = 5000;
        page.absTopPage = 8000;
        page.leftOffset = 100;
        page.topOffset = 200;
        page.lineCount = 3;
        page.pageHeightNormal = 20000;
        page.pageHeightPage = 20000;
        ASSERT_NE(DAMadd(pPages, &page), nullptr);
        const DWORD starts[] = {0, 3, 7};
        for (DWORD i = 0; i < 3; ++i) {
            DSPLINE l{};
            l.textStart = starts[i];
            l.left = 300;
            l.width = 900;
            l.topNormal = static_cast<SHORT>(100 + 120 * i);
            l.topPage = static_cast<SHORT>(200 + 240 * i);
            l.heightNormal = 120;
            l.heightPage = 240;
            ASSERT_NE(DAMadd(pLines, &l), nullptr);
        }
        // The view's lists hold the same page and lines; the formatted part ends at the page's
        // bottom.
        ASSERT_TRUE(DAMinit(&m_lists.list[kDspListPages], sizeof(DSPPAGE), 8 * sizeof(DSPPAGE)));
        ASSERT_NE(DAMadd(&m_lists.list[kDspListPages], &page), nullptr);
        ASSERT_NE(EngListSeek(&m_lists.list[kDspListPages], 0), nullptr) << "the page is laid out";
        ASSERT_TRUE(DAMinit(&m_lists.list[kDspListLines], sizeof(DSPLINE), 64 * sizeof(DSPLINE)));
        for (DWORD i = 0; i < 3; ++i)
            ASSERT_NE(DAMadd(&m_lists.list[kDspListLines], DAMlock(pLines, i)), nullptr);
        m_pSavedLists = g_dsp.pDspLists;
        g_dsp.pDspLists = &m_lists;
        RecVopReset();
        m_view.ops = RecVopTable();
        m_pSaved = g_dsp.pView;
        g_dsp.pView = &m_view;
        g_dropSent.clear();
        Calls();
    }
    void TearDown() override
    {
        g_dsp.pView = m_pSaved;
        g_dsp.pDspLists = m_pSavedLists;
        DAMreset(&m_lists.list[kDspListPages]);
        DAMreset(&m_lists.list[kDspListLines]);
        DAMreset(&g_eng.doc.aLists[kDspListLines]);
        DAMreset(&g_eng.doc.aLists[kDspListPages]);
        RecVopReset();
        StepTest::TearDown();
    }
    int Track(LONG x, LONG y, BOOL fShow)
    {
        CQMToken tok(1);
        EXPECT_EQ(tok.SetParamCount(2), 1);
        tok.SetParamInteger(0, x);
        tok.SetParamInteger(1, y);
        return DspTrackDropPoint(&tok, fShow);
    }
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSaved = nullptr;
    DSPLISTS m_lists{};
    DSPLISTS* m_pSavedLists = nullptr;
    CTokTestHandler m_top{0x002E, CMDENTRY{DropRecord, 0, 0, nullptr, 0}};
};

// The bar stands on the line under the point: the page's top plus the line's, a twelfth of its
// height high, in the view's measure.
TEST_F(DropPointTest, TheBarFollowsTheLineUnderThePoint)
{
    const struct {
        const char* name;
        WORD viewMode;
        LONG x, y;
        DWORD line;
        std::string bar;
    } rows[] = {
        {"normal view, the second line", 0, 400, 5250, 1, "DrawDropBar(view, 300, 5220, 900, 10)"},
        {"normal view, the first line's top", 0, 400, 5100, 0, "DrawDropBar(view, 300, 5100, 900, 10)"},
        {"page view measures, past the page's left offset", kVwViewPage, 500, 8700, 2,
         "DrawDropBar(view, 300, 8680, 900, 20)"},
        {"page view, the first line", kVwViewPage, 500, 8250, 0, "DrawDropBar(view, 300, 8200, 900, 20)"},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        RecVopReset();
        m_view.wViewMode = r.viewMode;
        ASSERT_EQ(Track(r.x, r.y, TRUE), 0);
        EXPECT_EQ(FmtLineIndex(), r.line);
        EXPECT_EQ(RecVopLogOf({"DrawDropBar"}), std::vector<std::string>{r.bar});
    }
}

TEST_F(DropPointTest, WithoutShowTheSelectionStartsAndTheBarGoes)
{
    ASSERT_EQ(Track(400, 5250, FALSE), 0);
    EXPECT_EQ(FmtLineIndex(), 1u);
    EXPECT_EQ(RecVopLogOf({"DrawDropBar"}), std::vector<std::string>{"DrawDropBar(view, 0, 0, 0, 0)"});
    EXPECT_EQ(g_dropSent, (std::vector<std::vector<LONG>>{{0x002E}}));
}

TEST_F(DropPointTest, BelowTheFormattedPartAndWithoutALine)
{
    // Command 0 (the dispatcher's null command) runs first; the point, below every line, takes
    // the last line.
    ASSERT_EQ(Track(400, 999999, TRUE), 0);
    EXPECT_EQ(FmtLineIndex(), 2u);
    EXPECT_EQ(RecVopLogOf({"DrawDropBar"}), std::vector<std::string>{"DrawDropBar(view, 300, 5340, 900, 10)"});
    RecVopReset();
    g_dropSent.clear();
    // A page without lines has no line under any point.
    static_cast<DSPPAGE*>(DAMlock(&m_lists.list[kDspListPages], 0))->lineCount = 0;
    EXPECT_EQ(Track(400, 5250, TRUE), 1);
    EXPECT_TRUE(RecVopLogOf({"DrawDropBar"}).empty());
    CQMToken one(1);
    ASSERT_EQ(one.SetParamCount(1), 1);
    EXPECT_EQ(DspTrackDropPoint(&one, TRUE), 1) << "no point";
}

// The point is taken in the cursor line's page: its left and top offsets are added first, so
// 100 units above the second line's top lands on it.
TEST_F(DropPointTest, MoveToPointAddsThePagesOffsets)
{
    CTestCursorLine cursor(0);
    ASSERT_EQ(DspMoveToPoint(250, 5100), 0);
    EXPECT_EQ(FmtLineIndex(), 1u) << "5100 plus the page's top offset 200 is on the second line";
}

}  // namespace
