// Tests of the formatter's list routines: the temporary block and the clip region over text lines.
#include "format/fonts/fmtlists.h"

#include "core/qmexception.h"
#include "display/lines/dsplists.h"
#include "docwnd/viewstate.h"
#include "engine/engstate.h"
#include "platform/win/heap.h"
#include "support/recordingviewops.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

TEST(FmtFreeTempBlock, FreesAndClearsTheBlock)
{
    g_eng.pTempBlock = HeapAlloc(EngHeap(), 0, 32);
    ASSERT_NE(g_eng.pTempBlock, nullptr);
    FmtFreeTempBlock();
    EXPECT_EQ(g_eng.pTempBlock, nullptr);
    FmtFreeTempBlock();   // nothing to free
    EXPECT_EQ(g_eng.pTempBlock, nullptr);
}

TEST(DspSplitLinePair, GivesTheUnionAsAtMostThreeRectangles)
{
    const struct {
        const char* name;
        DSPLINEEXTENT a, b;
        std::vector<DSPLINEEXTENT> parts;
    } rows[] = {
        {"stacked lines: each its own", {0, 100, 0, 10}, {20, 80, 10, 20}, {{0, 100, 0, 10}, {20, 80, 10, 20}}},
        {"sharing a band: above, across both, below", {0, 100, 0, 10}, {50, 150, 5, 20},
         {{0, 100, 0, 5}, {0, 150, 5, 10}, {50, 150, 10, 20}}},
        {"the same band", {0, 100, 0, 10}, {200, 300, 0, 10}, {{0, 300, 0, 10}}},
        {"an empty line adds nothing", {0, 100, 0, 10}, {0, 0, 10, 20}, {{0, 100, 0, 10}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DSPLINEEXTENT out[3];
        const int n = DspSplitLinePair(r.a, r.b, out);
        ASSERT_EQ(n, static_cast<int>(r.parts.size()));
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(out[i].left, r.parts[i].left);
            EXPECT_EQ(out[i].right, r.parts[i].right);
            EXPECT_EQ(out[i].top, r.parts[i].top);
            EXPECT_EQ(out[i].bottom, r.parts[i].bottom);
        }
    }
}

class ExcludeLinesTest : public RecordingViewOpsTest {
protected:
    void SetUp() override
    {
        RecordingViewOpsTest::SetUp();
        ASSERT_TRUE(DAMinit(&m_lists.list[kDspListLines], sizeof(DSPLINE), sizeof(DSPLINE) * 16));
        const WORD lefts[] = {1000, 1500, 1000};
        for (int i = 0; i < 3; ++i) {
            DSPLINE l{};
            l.left = lefts[i];
            l.width = 3000;
            l.topNormal = static_cast<SHORT>(100 + 200 * i);
            l.heightNormal = 200;
            ASSERT_NE(DAMadd(&m_lists.list[kDspListLines], &l), nullptr);
        }
        m_view.ops = RecVopTable();
        m_view.wViewMode = kVwViewDraft;
        m_pOld = g_eng.pView;
        g_eng.pView = &m_view;
    }
    void TearDown() override
    {
        g_eng.pView = m_pOld;
        DAMreset(&m_lists.list[kDspListLines]);
        RecordingViewOpsTest::TearDown();
    }
    DSPLISTS m_lists{};
    VIEWSTATE m_view{};
    VIEWSTATE* m_pOld = nullptr;
};

TEST_F(ExcludeLinesTest, EachPairOfLinesLeavesTheClip)
{
    DspExcludeLineRange(0, 3, &m_lists, 10);
    EXPECT_EQ(RecVopLog(), (std::vector<std::string>{
                               "BeginExcludeClip()",
                               "ExcludeClipRect(1010, 100, 4010, 300)",
                               "ExcludeClipRect(1510, 300, 4510, 500)",
                               "ExcludeClipRect(1510, 300, 4510, 500)",
                               "ExcludeClipRect(1010, 500, 4010, 700)",
                               "ApplyClip()",
                           }));
    RecVopReset();
    DspExcludeLineRange(2, 1, &m_lists, 0);
    EXPECT_EQ(RecVopLog(), (std::vector<std::string>{"BeginExcludeClip()", "ExcludeClipRect(1000, 500, 4000, 700)",
                                                     "ApplyClip()"}));
}

TEST_F(ExcludeLinesTest, AListThatEndsEarlyThrowsCode1)
{
    try {
        DspExcludeLineRange(1, 5, &m_lists, 0);
        FAIL() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    EXPECT_TRUE(RecVopLog().empty()) << "nothing is clipped before the lines are all read";
}

}  // namespace
