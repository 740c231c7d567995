// docpoint_test.cpp: the cursor moved to the text under a document point, and the token form
// that finishes the edit and refreshes the selection extent once per line and position.
#include "engine/viewcaret.h"

#include "core/token.h"
#include "display/lines/dsplists.h"
#include "display/viewstate.h"
#include "engine/steptest.h"
#include "format/breaks/linemeasure.h"

namespace {

class DocPoint : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("abc"), Ch("defg"), Ch("hi")}, 1);
        DAMLIST* pList = &g_eng.doc.aLists[kDspListLines];
        DAMreset(pList);
        ASSERT_TRUE(DAMinit(pList, sizeof(DSPLINE), 64 * sizeof(DSPLINE)));
        for (DWORD dwStart : {0u, 3u, 7u}) {
            DSPLINE l{};
            l.textStart = dwStart;
            l.width = 500;
            ASSERT_NE(DAMadd(pList, &l), nullptr);
        }
        m_view.pfnPositionHook = [](VIEWSTATE*) { ++s_cHooks; };
        m_pSaved = g_eng.pView;
        g_eng.pView = &m_view;
        s_cHooks = 0;
        g_eng.bPairFlags = 0;
        Calls();
    }
    void TearDown() override
    {
        g_eng.pView = m_pSaved;
        DAMreset(&g_eng.doc.aLists[kDspListLines]);
        StepTest::TearDown();
    }
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSaved = nullptr;
    static inline int s_cHooks = 0;
};

TEST_F(DocPoint, NoLineNoMove)
{
    g_fmt.iPointLine = 0xFFFFFFFF;
    EXPECT_EQ(EngGotoDocPoint(100, 100, -1, -1), 1);
    EXPECT_EQ(Cursor(), 3u);
    EXPECT_EQ(EngGotoDocPoint(0, 0, 7, -1), 1) << "no such line record";
    EXPECT_EQ(Cursor(), 3u);
    EXPECT_EQ(s_cHooks, 0);
}

TEST_F(DocPoint, MovesToTheLineUnderThePoint)
{
    g_fmt.iPointLine = 2;
    g_fmt.iPointColumn = 1;
    ASSERT_EQ(EngGotoDocPoint(0, 900, -1, -1), 0);
    EXPECT_EQ(Cursor(), 7u) << "the start of line 2";
    EXPECT_EQ(FmtLineIndex(), 2u);
    EXPECT_EQ(s_cHooks, 1) << "the view's position hook ran";
    EXPECT_EQ(SeamValues("FmtLineAtPoint"), std::vector<LONG>{0});
    EXPECT_EQ(SeamValues("FmtEnterColumnAtPoint"), std::vector<LONG>{1}) << "the column the point lies in";
    EXPECT_EQ(CountCalls("FmtReestablishLine"), 1);
    Calls();
    EXPECT_EQ(g_eng.bPairFlags & kEngPairBack, 0) << "x is on the line";

    // A given line, back up the text; x far past its text sets the direction bit.
    ASSERT_EQ(EngGotoDocPoint(1000000, 0, 0, -1), 0);
    EXPECT_EQ(FmtLineIndex(), 0u);
    EXPECT_NE(g_eng.bPairFlags & kEngPairBack, 0);
    EXPECT_EQ(Cursor(), 9u) << "the walk ends where the text does";
    EXPECT_EQ(CountCalls("FmtLineAtPoint") + CountCalls("FmtEnterColumnAtPoint"), 0) << "no lookup, no column";
}

TEST_F(DocPoint, TokenRefreshesTheSelectionExtentOncePerPlace)
{
    CQMToken tok(1);
    ASSERT_EQ(tok.SetParamCount(4), 1);
    tok.SetParamInteger(0, 0);
    tok.SetParamInteger(1, 0);
    tok.SetParamInteger(2, 1);
    tok.SetParamInteger(3, -1);
    ASSERT_EQ(EngGotoDocPointToken(&tok), 0);
    EXPECT_EQ(Cursor(), 3u);
    EXPECT_EQ(SeamValues("VwRefreshSelectionExtent"), std::vector<LONG>{500});
    EngSeamCallsClear();
    ASSERT_EQ(EngGotoDocPointToken(&tok), 0);
    EXPECT_TRUE(SeamValues("VwRefreshSelectionExtent").empty()) << "the same line and position";

    // Two parameters: the line under the point; none there fails and refreshes nothing.
    CQMToken two(1);
    ASSERT_EQ(two.SetParamCount(2), 1);
    two.SetParamInteger(0, 0);
    two.SetParamInteger(1, 0);
    g_fmt.iPointLine = 0xFFFFFFFF;
    EXPECT_EQ(EngGotoDocPointToken(&two), 1);
    g_fmt.iPointLine = 2;
    g_eng.fClickPastText = 1;
    ASSERT_EQ(EngGotoDocPointToken(&two), 0);
    EXPECT_EQ(Cursor(), 7u);
    EXPECT_EQ(SeamValues("VwRefreshSelectionExtent").size(), 1u);

    // Past the text with the click option: command 1245 goes to the dispatcher, which cannot
    // send it; the edit is finished again and the cursor stays at the line's end.
    two.SetParamInteger(0, 1000000);
    ASSERT_EQ(EngGotoDocPointToken(&two), 0);
    EXPECT_NE(g_eng.bPairFlags & kEngPairBack, 0);
    EXPECT_EQ(Cursor(), 9u);
}

}  // namespace
