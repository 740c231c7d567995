// scrollcursor_test.cpp: the insertion point's line brought to a percentage of the window, to
// its middle and to its top (the scroll lock, the only-when-hidden flag, a page's first line in
// page view), with the cursor left where it was; and the clamp of a view without a document.
#include "display/lines/scrollcursor.h"

#include "commands/subdocstate.h"
#include "display/lines/dspareas.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "docwnd/viewops.h"
#include "docwnd/viewstate.h"
#include "engine/engstate.h"
#include "engine/doctest.h"
#include "engine/steptest.h"
#include "engine/subdocopen.h"
#include "format/fmtstate.h"
#include "platform/maker/dam/dam.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <memory>
#include <new>

namespace {

// A draft view 1000 high at one unit a pixel; the insertion point's line at 5000, 100 high, its
// caret at x 300.
class ScrollCursorTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        Make({Ch("abc")}, 0);
        m_ops = VwViewOpsTemplate();
        m_view.ops = &m_ops;
        m_view.scaleH = m_view.scaleV = m_view.baseScaleH = m_view.baseScaleV = VWSCALE{1, 1, 1};
        m_view.wZoom = 100;
        m_view.wViewMode = kVwViewDraft;
        m_view.lVisibleWidth = 2000;
        m_view.lVisibleHeight = 1000;
        m_view.lDocWidth = 2000;
        m_view.lDocHeight = 100000;
        g_eng.pView = &m_view;
        m_savedPages = g_eng.doc.aLists[kDspListPages];
        m_savedLines = g_eng.doc.aLists[kDspListLines];
        // The current page stands at the document's top, wider than the window (no centring);
        // the line list is laid out and the current line record is the insertion point's line.
        m_page = DSPPAGE{};
        m_page.pageWidth = 3000;
        g_eng.doc.aLists[kDspListPages].pCurrent = reinterpret_cast<BYTE*>(&m_page);
        g_eng.doc.aLists[kDspListLines].cPerBlock = 1;
        g_fmt.lineRec.topNormal = g_fmt.lineRec.topPage = 5000;
        g_fmt.lineRec.heightNormal = g_fmt.lineRec.heightPage = 100;
        g_fmt.iLineCurrent = 0;
        g_fmt.xLineLeft = 300;
        g_fmt.wColLeft = 0;
        g_fmt.wColRight = 1800;
        g_eng.bEngFlags = 0;
    }
    void TearDown() override
    {
        g_eng.doc.aLists[kDspListPages] = m_savedPages;
        g_eng.doc.aLists[kDspListLines] = m_savedLines;
        g_eng.bEngFlags = 0;
        g_eng.pView = nullptr;
        StepTest::TearDown();
    }

    VIEWOPS m_ops{};
    VIEWSTATE m_view{};
    DSPPAGE m_page{};
    DAMLIST m_savedPages{};
    DAMLIST m_savedLines{};
};

TEST_F(ScrollCursorTest, ThePercentagePlacesTheLineInTheFreeHeight)
{
    const struct {
        const char* name;
        int percent;
        LONG top;
    } rows[] = {
        {"0: the line's top at the window's top", 0, 5000},
        {"100: the line's bottom at the window's bottom", 100, 5100 - 1000},
        {"50: half the free 900 above the line", 50, 5000 - 450},
        {"taken as a byte: 356 is 100", 356, 5100 - 1000},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        m_view.lTopPos = 0;
        const DWORD dwCursor = Cursor();
        DspScrollCursorToPercent(r.percent);
        EXPECT_EQ(m_view.lTopPos, r.top);
        EXPECT_EQ(Cursor(), dwCursor) << "the cursor stays where it was";
    }
}

TEST_F(ScrollCursorTest, TheCentredLineStandsInTheWindowsMiddle)
{
    DspCenterCursorLine();
    EXPECT_EQ(m_view.lTopPos, 5000 + 50 - 500);
}

TEST_F(ScrollCursorTest, ToTheTopHonoursTheLockAndTheOnlyWhenHiddenFlag)
{
    g_eng.bEngFlags = kEngFlagScrollLock;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 0) << "the scroll lock holds the view";

    g_eng.bEngFlags = 0;
    m_view.lTopPos = 4500;
    DspScrollCursorToTop(TRUE);
    EXPECT_EQ(m_view.lTopPos, 4500) << "a line that shows stays where it is";

    m_view.lLeftPos = 1000;
    DspScrollCursorToTop(TRUE);
    EXPECT_EQ(m_view.lTopPos, 5000) << "a band left of the window counts as hidden";

    m_view.lLeftPos = 0;
    m_view.lTopPos = 0;
    DspScrollCursorToTop(TRUE);
    EXPECT_EQ(m_view.lTopPos, 5000) << "a line below the window is brought to the top";

    m_view.lTopPos = 4500;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 5000) << "without the flag a visible line goes to the top too";
}

TEST_F(ScrollCursorTest, OnAPagesFirstLineThePageViewShowsThePageTop)
{
    DSPPAGE& page = m_page;
    page.absTopPage = 4400;
    page.firstLine = 7;
    page.topOffset = 300;
    g_fmt.lineRec.topPage = 600;   // the line at 5000 below the document's top
    m_view.wViewMode = kVwViewPage;

    g_eng.doc.aLists[kDspListLines].iCurrent = 7;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 4400) << "the page's top, not the line's";

    g_eng.doc.aLists[kDspListLines].iCurrent = 8;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 5000) << "a later line goes to the top itself";

    page.firstLine = 0;
    page.absTopPage = 400;
    g_eng.doc.aLists[kDspListLines].iCurrent = 0;
    DspScrollCursorToTop(FALSE);
    EXPECT_EQ(m_view.lTopPos, 100) << "the document's first line shows the paper above the margin";
}

TEST_F(ScrollCursorTest, ASubDocumentsLineCountsFromItsAreasTop)
{
    // The parent document's second page: top 20000 (page view 21000), header B at 600 on it and
    // footer A at 9000; the first page has neither.
    std::unique_ptr<DOCSTATE> pParent(new (std::nothrow) DOCSTATE{});
    ASSERT_NE(pParent, nullptr);
    DAMLIST* pPages = &pParent->aLists[kDspListPages];
    DAMLIST* pAreas = &pParent->aLists[kDspListAreas];
    ASSERT_TRUE(DAMinit(pPages, sizeof(DSPPAGE), 4 * sizeof(DSPPAGE)));
    ASSERT_TRUE(DAMinit(pAreas, sizeof(DSPAREAREC), 4 * sizeof(DSPAREAREC)));
    DSPPAGE page{};
    std::fill(std::begin(page.areaIds), std::end(page.areaIds), kDpAreaNone);
    ASSERT_NE(DAMadd(pPages, &page), nullptr);
    page.absTopNormal = 20000;
    page.absTopPage = 21000;
    page.areaIds[kDpAreaHeaderB] = 0;
    page.areaIds[kDpAreaFooterA] = 1;
    ASSERT_NE(DAMadd(pPages, &page), nullptr);
    const DSPAREAREC header{0, 400, 0, 600, 0, 0};
    const DSPAREAREC footer{0, 500, 0, 9000, 0, 0};
    ASSERT_NE(DAMadd(pAreas, &header), nullptr);
    ASSERT_NE(DAMadd(pAreas, &footer), nullptr);
    m_view.lVisibleWidth = 3000;   // no page centring in page view

    const WORD wSavedKind = g_eng.doc.wContextKind;
    DOCSTATE* const hSavedParent = g_eng.doc.hParent;
    const EDTSUBSTRUCTSTATE savedSubstruct = g_edtSubstruct;
    const struct {
        const char* name;
        WORD kind;
        BYTE flags;
        DWORD page;
        WORD mode;
        LONG top;
    } rows[] = {
        {"the main text: its own line top", 0, kEdtSubstructContextSet, 1, kVwViewDraft, 5000},
        {"header B being edited: its page's top and the area's", kEngKindHeaderFirst + 1, kEdtSubstructContextSet,
         1, kVwViewDraft, 20000 + 600 + 5000},
        {"footer A in page view: the page's page-view top", kEngKindFooterA, kEdtSubstructContextSet, 1,
         kVwViewPage, 21000 + 9000 + 5000},
        {"a header whose context is not set yet", kEngKindHeaderFirst + 1, 0, 1, kVwViewDraft, 5000},
        {"a header missing from its page", kEngKindHeaderFirst + 1, kEdtSubstructContextSet, 0, kVwViewDraft, 5000},
        {"a page past the list", kEngKindHeaderFirst + 1, kEdtSubstructContextSet, 9, kVwViewDraft, 5000},
        {"a note: no page area", kEngKindNote, kEdtSubstructContextSet, 1, kVwViewDraft, 5000},
    };
    g_eng.doc.hParent = pParent.get();
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wContextKind = r.kind;
        g_edtSubstruct.bFlags = r.flags;
        g_edtSubstruct.iPage = r.page;
        m_view.wViewMode = r.mode;
        m_view.lTopPos = 0;
        const DWORD dwCursor = Cursor();
        DspScrollCursorToPercent(0);
        EXPECT_EQ(m_view.lTopPos, r.top);
        EXPECT_EQ(Cursor(), dwCursor) << "the cursor stays where it was";
    }
    g_eng.doc.wContextKind = wSavedKind;
    g_eng.doc.hParent = hSavedParent;
    g_edtSubstruct = savedSubstruct;
    DAMreset(pPages);
    DAMreset(pAreas);
}

TEST_F(ScrollCursorTest, AViewWithoutADocumentKeepsTheAmount)
{
    EXPECT_EQ(DspClampScrollTop(nullptr, 250, FALSE), 250);
    m_view.hDoc = nullptr;
    EXPECT_EQ(DspClampScrollTop(&m_view, 250, TRUE), 250);
    EXPECT_EQ(m_view.lDocHeight, 100000) << "nothing measured";
}

// A view over a real document: its width comes from the document's laid-out width.
class ClampScrollDocTest : public DocTest {};

TEST_F(ClampScrollDocTest, TheViewTakesTheDocumentsLaidOutWidth)
{
    DOCSTATE* hOther = Create();
    DOCSTATE* hDoc = Create();
    ASSERT_NE(hOther, nullptr);
    ASSERT_NE(hDoc, nullptr);
    VIEWSTATE view{};
    view.hDoc = hDoc;
    view.lVisibleWidth = 9000;
    view.lVisibleHeight = 1000;
    view.lDocWidth = 9000;

    g_eng.doc.lLaidOutWidth = 0;
    (void)DspClampScrollTop(&view, 100, FALSE);
    EXPECT_EQ(view.lDocWidth, 9000) << "nothing laid out yet: the view keeps its width";

    g_eng.doc.lLaidOutWidth = 15000;   // a table wider than its page
    ASSERT_NE(EngSelectDocument(hOther), nullptr);
    (void)DspClampScrollTop(&view, 100, FALSE);
    EXPECT_EQ(view.lDocWidth, 15000);
    EXPECT_EQ(g_eng.hDocCurrent, hOther) << "the previous document is current again";
}

}  // namespace
