// docpoint_test.cpp: the cursor moved to the text under a document point, and the token form
// that finishes the edit and refreshes the selection extent once per line and position.
#include "display/viewcaret.h"

#include "core/token.h"
#include "display/lines/dsplists.h"
#include "engine/liststep.h"
#include "display/viewstate.h"
#include "engine/steptest.h"
#include "format/breaks/linemeasure.h"
#include "display/dspstate.h"

namespace {

class DocPoint : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("abc"), Ch("defg"), Ch("hi")}, 1);
        // One page at the top of the page stack holding the three lines, 240 high each, one
        // below the other from its top; the view's lists are the document's.
        DAMLIST* pList = &g_eng.doc.aLists[kDspListLines];
        DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
        DAMreset(pList);
        DAMreset(pPages);
        ASSERT_TRUE(DAMinit(pList, sizeof(DSPLINE), 64 * sizeof(DSPLINE)));
        ASSERT_TRUE(DAMinit(pPages, sizeof(DSPPAGE), 8 * sizeof(DSPPAGE)));
        DSPPAGE page{};
        page.lineCount = 3;
        page.pageHeightNormal = 20000;
        page.pageHeightPage = 20000;
        ASSERT_NE(DAMadd(pPages, &page), nullptr);
        ASSERT_NE(EngListSeek(pPages, 0), nullptr) << "the page is laid out";
        SHORT top = 0;
        for (DWORD dwStart : {0u, 3u, 7u}) {
            DSPLINE l{};
            l.textStart = dwStart;
            l.width = 500;
            l.topNormal = l.topPage = top;
            l.heightNormal = l.heightPage = 240;
            top = SHORT(top + 240);
            ASSERT_NE(DAMadd(pList, &l), nullptr);
        }
        m_pSavedLists = g_dsp.pDspLists;
        g_dsp.pDspLists = reinterpret_cast<DSPLISTS*>(g_eng.doc.aLists);
        m_view.pfnPositionHook = [](VIEWSTATE*) { ++s_cHooks; };
        m_pSaved = g_dsp.pView;
        g_dsp.pView = &m_view;
        s_cHooks = 0;
        g_eng.bPairFlags = 0;
        Calls();
    }
    void TearDown() override
    {
        g_dsp.pView = m_pSaved;
        g_dsp.pDspLists = m_pSavedLists;
        DAMreset(&g_eng.doc.aLists[kDspListLines]);
        DAMreset(&g_eng.doc.aLists[kDspListPages]);
        StepTest::TearDown();
    }
    VIEWSTATE m_view{};
    VIEWSTATE* m_pSaved = nullptr;
    DSPLISTS* m_pSavedLists = nullptr;
    static inline int s_cHooks = 0;
    // The page's line count: 0 leaves the page without lines.
    static void PageLines(DWORD cLines)
    {
        auto* pPage = static_cast<DSPPAGE*>(DAMlock(&g_eng.doc.aLists[kDspListPages], 0));
        ASSERT_NE(pPage, nullptr);
        pPage->lineCount = cLines;
    }
};

TEST_F(DocPoint, NoLineNoMove)
{
    PageLines(0);
    EXPECT_EQ(EngGotoDocPoint(100, 100, -1, -1), 1) << "a page without lines";
    EXPECT_EQ(Cursor(), 3u);
    PageLines(3);
    EXPECT_EQ(EngGotoDocPoint(0, 0, 7, -1), 1) << "no such line record";
    EXPECT_EQ(Cursor(), 3u);
    g_dsp.pDspLists = nullptr;
    EXPECT_EQ(EngGotoDocPoint(0, 100, -1, -1), 1) << "no lists, no page";
    EXPECT_EQ(Cursor(), 3u);
    EXPECT_EQ(s_cHooks, 0);
}

// A click lands on the line whose band holds the point: above the first line the first line,
// below the last the last.
TEST_F(DocPoint, MovesToTheLineUnderThePoint)
{
    struct ROW {
        const char* name;
        LONG y;
        DWORD iLine;
        DWORD dwCursor;   // the line's start
    } rows[] = {
        {"the first line", 10, 0, 0},
        {"the second line's top", 240, 1, 3},
        {"inside the third line", 500, 2, 7},
        {"the second line's last unit", 479, 1, 3},
        {"above the first line", -50, 0, 0},
        {"below the last line", 5000, 2, 7},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        ASSERT_EQ(EngGotoDocPoint(0, r.y, -1, -1), 0);
        EXPECT_EQ(FmtLineIndex(), r.iLine);
        EXPECT_EQ(Cursor(), r.dwCursor);
        EXPECT_EQ(g_eng.bPairFlags & kEngPairBack, 0) << "x is on the line";
    }
    EXPECT_EQ(s_cHooks, 6) << "the view's position hook ran each time";
    EXPECT_EQ(CountCalls("FmtEnterColumnAtPoint"), 0) << "outside columns and cells";
    EXPECT_EQ(CountCalls("FmtReestablishLine"), 6);
    Calls();

    // A given line, back up the text; x far past its text sets the direction bit.
    ASSERT_EQ(EngGotoDocPoint(1000000, 0, 0, -1), 0);
    EXPECT_EQ(FmtLineIndex(), 0u);
    EXPECT_NE(g_eng.bPairFlags & kEngPairBack, 0);
    EXPECT_EQ(Cursor(), 9u) << "the walk ends where the text does";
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
    PageLines(0);
    EXPECT_EQ(EngGotoDocPointToken(&two), 1);
    PageLines(3);
    two.SetParamInteger(1, 500);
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
