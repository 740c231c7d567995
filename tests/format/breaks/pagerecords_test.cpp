// pagerecords_test.cpp: the engine's page lookups over a small document formatted from the top
// (five lines of two inches start on a page): formatting up to a page, the page and line at a
// vertical position, and the page record of a page number.
#include "pagetest.h"

#include "core/qmexception.h"
#include "display/driver/drawpages.h"
#include "display/driver/drawreq.h"
#include "display/viewstate.h"
#include "support/recordingviewops.h"
#include "display/lines/dsplists.h"
#include "display/driver/drawformat.h"
#include "display/driver/drivers.h"
#include "engine/fmtsupport.h"
#include "engine/pagefind.h"
#include "engine/textstore.h"
#include "format/breaks/linestart.h"
#include "format/state/linewalk.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

class PageRecords : public PageTest {
protected:
    // Lines "a" to "l": pages start at a, f and k.
    void Text() { MakeTextWith(Lines('l'), 0); }
};

// The pages as laid out (normal view): five lines of kLine each, 100 apart (tops 0, 10900 and
// 21800; the last page 2 * kLine high, its two lines), lines every kLine below their page's top;
// the text of the second page starts at offset 30, that of the third at 60.
constexpr LONG kLn = PageTest::kLine;
constexpr LONG kTop2 = 5 * kLn + 100;
constexpr LONG kTop3 = 2 * kTop2;

TEST_F(PageRecords, FormattingToAPageStopsOnItOrAtTheEnd)
{
    Text();
    EXPECT_EQ(FmtFormatToPage(2, 0), 0);
    EXPECT_EQ(FmtPageNumber(), 2u);
    EXPECT_FALSE(EngTextCursorAtEnd()) << "formatted only as far as the page";
    const DWORD dwHere = EngTextCursorOffset();
    EXPECT_EQ(FmtFormatToPage(2, 0), 0) << "already there";
    EXPECT_EQ(EngTextCursorOffset(), dwHere) << "nothing moved";
    EXPECT_EQ(FmtFormatToPage(4, 0), 1) << "the text ends first";
    EXPECT_TRUE(EngTextCursorAtEnd());
    EXPECT_EQ(FmtPageNumber(), 3u);

    // The engine's driver formats to the page after the one asked for and answers the number of
    // the page the formatter stands on.
    TearDown();
    SetUp();
    Text();
    EXPECT_EQ(EngFormatToPage(1), 2);
    EXPECT_EQ(EngFormatToPage(7), 3) << "the text ends on page 3";
}

TEST_F(PageRecords, ThePositionSearchFindsThePageAndItsLine)
{
    Text();
    FormatToEnd();
    const struct {
        const char* name;
        LONG y;
        DWORD iPage, iLine;
    } rows[] = {
        {"above the first page", -500, 0, 0},
        {"the document's top", 0, 0, 0},
        {"the first line's last unit", kLn - 1, 0, 0},
        {"the second line's top", kLn, 0, 1},
        {"the gap below the first page", kTop2 - 1, 0, 4},
        {"the second page's top", kTop2, 1, 5},
        {"its third line", kTop2 + 2 * kLn + 10, 1, 7},
        {"the last page's last line", kTop3 + kLn, 2, 11},
        {"far below the last page", 99999, 2, 11},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        DWORD iPage = 99, iLine = 99;
        ASSERT_EQ(FmtPageForPosition(r.y, &iPage, &iLine), 0);
        EXPECT_EQ(iPage, r.iPage);
        EXPECT_EQ(iLine, r.iLine);
    }
    EXPECT_EQ(List(kDspListPages)->iCurrent, 2u) << "the formatter's page stays current";

    // Without a page laid out there is nothing to find.
    BYTE* pCurrent = List(kDspListPages)->pCurrent;
    List(kDspListPages)->pCurrent = nullptr;
    DWORD iPage = 99, iLine = 99;
    EXPECT_EQ(FmtPageForPosition(0, &iPage, &iLine), 1);
    EXPECT_EQ(iPage, 99u);
    List(kDspListPages)->pCurrent = pCurrent;
}

TEST_F(PageRecords, TheRecordAtAPositionFormatsOnlyAsFarAsItNeeds)
{
    Text();
    const DSPPAGE* p = FmtPageRecordAt(kTop2 + 100);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->numbers[0], 2);
    EXPECT_FALSE(EngTextCursorAtEnd()) << "the pages reached below the position before the end";
    p = FmtPageRecordAt(99999);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->numbers[0], 3) << "below everything: the last page";
    EXPECT_TRUE(EngTextCursorAtEnd());
    DSPPAGE rec{};
    EXPECT_EQ(FmtCopyPageRecordAt(200, &rec), 0);
    EXPECT_EQ(rec.numbers[0], 1);
}

TEST_F(PageRecords, ThePageOfANumberIsFoundBothWaysFromTheCurrentPage)
{
    Text();
    const struct {
        const char* name;
        WORD wPage;
        int nOut;
        DWORD dwStart;
    } rows[] = {
        {"formatted up to it", 3, 0, 60},
        {"backwards", 1, 0, 0},
        {"backwards one", 2, 0, 30},
        {"the current one", 3, 0, 60},
        {"a number no page has", 9, 1, 0},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        ENGPAGEQUERY q{r.wPage, 0, 0, 0, -1};
        EXPECT_EQ(EngPageRecordFind(&q), r.nOut);
        EXPECT_EQ(q.dwStart, r.dwStart);
        EXPECT_EQ(q.nStatus, r.nOut == 0 ? 0 : -1);
        EXPECT_EQ(q.lExtentX, r.nOut == 0 ? 10200 : 0);
        // The height is the page's own, in the normal view's measure (no view is current).
        const auto* pPage = static_cast<const DSPPAGE*>(DAMlock(List(kDspListPages), DWORD(r.wPage - 1)));
        ASSERT_NE(pPage, nullptr);
        EXPECT_EQ(q.lExtentY, r.nOut == 0 ? LONG(pPage->pageHeightNormal) : 0);
        EXPECT_EQ(FmtPageNumber(), 3u) << "the formatter's page stays current";
    }
}

// The page drawer draws the layout the formatter wrote: the second page's five lines, each
// at its place below the page's top.
TEST_F(PageRecords, ThePageDrawerDrawsTheLinesTheFormatterLaidOut)
{
    struct HOLD {
        VIEWSTATE view{};
        HOLD()
        {
            view.ops = RecVopTable();
            view.wViewMode = kVwViewDraft;
            view.scaleH = view.scaleV = VWSCALE{1, 1, 1};
            g_dsp.pView = &view;
            g_dsp.pDspLists = reinterpret_cast<DSPLISTS*>(g_eng.doc.aLists);
            RecVopReset();
        }
        ~HOLD()
        {
            g_dsp.pView = nullptr;
            g_dsp.pDspLists = nullptr;
            RecVopReset();
        }
        HOLD(const HOLD&) = delete;
        HOLD& operator=(const HOLD&) = delete;
    } hold;
    Text();
    FormatToEnd(/*bComplete=*/true);
    DRAWREQ req{};
    req.mode = kDrawWholeArea;
    req.top = kTop2;
    req.height = kTop3 - kTop2 - 100;
    req.width = 20000;
    req.lastPage = kDrawAllPages;
    EXPECT_EQ(DspDrawPages(&req), 1);
    // The first page's shadow (100 below its five lines) reaches the area's top: it is set up too.
    EXPECT_EQ(RecVopLogOf({"SetPageOrigin"}),
              (std::vector<std::string>{"SetPageOrigin(0, 0)", "SetPageOrigin(0, " + std::to_string(kTop2) + ")"}));
    std::vector<LONG> tops;
    for (const std::string& line : RecVopLogOf({"BeginDisplayLine"})) {
        long x = 0, y = 0;
        if (std::sscanf(line.c_str(), "BeginDisplayLine(ctx, %ld, %ld", &x, &y) == 2)
            tops.push_back(LONG(y));
    }
    ASSERT_EQ(tops.size(), 5u) << "lines f to j";
    for (size_t i = 1; i < tops.size(); ++i)
        EXPECT_EQ(tops[i] - tops[i - 1], LONG(kLine));
}

// The page list grows a block at a time, so it holds records past the last page laid out; the
// page readers of the display lists count only the pages laid out. Here the display's lists are
// the document's own, as the formatter leaves them.
TEST_F(PageRecords, TheDisplayListsHoldOnlyThePagesLaidOut)
{
    static_assert(sizeof(DSPLISTS) == sizeof g_eng.doc.aLists);
    struct LISTSHOLD {
        LISTSHOLD() { g_dsp.pDspLists = reinterpret_cast<DSPLISTS*>(g_eng.doc.aLists); }
        ~LISTSHOLD() { g_dsp.pDspLists = nullptr; }
        LISTSHOLD(const LISTSHOLD&) = delete;
        LISTSHOLD& operator=(const LISTSHOLD&) = delete;
    } const hold;
    Text();
    FormatToEnd(/*bComplete=*/true);
    ASSERT_GT(List(kDspListPages)->cRecords, 3u) << "the list holds records not laid out";
    EXPECT_EQ(EngPageCount(), 3u);
    const auto* pLast = static_cast<const DSPPAGE*>(DAMlock(List(kDspListPages), 2));
    ASSERT_NE(pLast, nullptr);
    EXPECT_EQ(pLast->absTopNormal, DWORD(kTop3));
    EXPECT_EQ(EngFormattedDepth(), kTop3 + LONG(pLast->pageHeightNormal));
    EXPECT_GT(pLast->pageHeightNormal, 0);

    // A point below everything is on the last page laid out.
    LONG x = 100;
    LONG y = 99999;
    DWORD iPage = 99;
    LONG iColumn = 0;
    ASSERT_NE(EngFindPageAtPoint(&x, &y, &iPage, &iColumn), nullptr);
    EXPECT_EQ(iPage, 2u);
    EXPECT_EQ(y, 99999 - kTop3);
    // The range below the last page shows no page.
    DWORD iFirst = 99, iLastShown = 99;
    EXPECT_NE(EngFindVisiblePages(kTop3 + 20000, 1000, &iFirst, &iLastShown), 0);
    EXPECT_EQ(EngFindVisiblePages(kTop2 + 100, 1000000, &iFirst, &iLastShown), 0);
    EXPECT_EQ(iFirst, 1u);
    EXPECT_EQ(iLastShown, 2u);

    // Stepped back to the top, the formatter stands on the first page, but the text's end was laid
    // out and nothing was edited since: the pages after the cursor still count, and formatting
    // through them moves nothing (the cursor is the insertion point).
    for (int i = 0; i < 4000 && FmtRetreatLine() != 0; ++i) {
    }
    ASSERT_EQ(List(kDspListPages)->iCurrent, 0u);
    EXPECT_EQ(EngPageCount(), 3u);
    EXPECT_EQ(EngFindVisiblePages(kTop2 + 100, 1000, &iFirst, &iLastShown), 0);
    EXPECT_EQ(iFirst, 1u);
    y = 99999;
    ASSERT_NE(EngFindPageAtPoint(&x, &y, &iPage, &iColumn), nullptr);
    EXPECT_EQ(iPage, 2u);
    const DWORD dwCursor = EngTextCursorOffset();
    EXPECT_EQ(EngFormatPagesThrough(1, /*fInterruptible=*/FALSE), 1);
    EXPECT_EQ(EngFormatToDepth(0x7FFFFFFF, /*fInterruptible=*/FALSE), 1);
    EXPECT_EQ(EngTextCursorOffset(), dwCursor) << "the cursor stays at the top";
    EXPECT_EQ(List(kDspListPages)->iCurrent, 0u);

    // An edit opens the document's dirty range: the pages after it are laid out again before
    // they are read as pages.
    g_eng.doc.dwDirtyStart = EngTextCursorDistance();
    EXPECT_EQ(EngPageCount(), 1u);
    EXPECT_NE(EngFindVisiblePages(kTop2 + 100, 1000, &iFirst, &iLastShown), 0);
    EXPECT_EQ(EngFormatPagesThrough(1, /*fInterruptible=*/FALSE), 1);
    EXPECT_GE(EngPageCount(), 3u) << "formatted until the page after page 1 began";
    g_eng.doc.dwDirtyStart = 0;

    // A shorter text laid out over the same lists: the records of the longer layout stay in the
    // list, past the one page laid out now.
    for (int i = 0; i < 4000 && FmtRetreatLine() != 0; ++i) {
    }
    MakeTextWith(Lines('c'), 0);
    FormatToEnd(/*bComplete=*/true);
    EXPECT_EQ(EngPageCount(), 1u);
    const auto* pLeft = static_cast<const DSPPAGE*>(DAMlock(List(kDspListPages), 2));
    ASSERT_NE(pLeft, nullptr);
    EXPECT_EQ(pLeft->absTopNormal, DWORD(kTop3)) << "left from the longer layout";
    const auto* pFirst = static_cast<const DSPPAGE*>(DAMlock(List(kDspListPages), 0));
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(EngFormattedDepth(), LONG(pFirst->absTopNormal + pFirst->pageHeightNormal));
    EXPECT_NE(EngFindVisiblePages(kTop3 + 100, 1000, &iFirst, &iLastShown), 0);
    y = kTop3 + 100;
    ASSERT_NE(EngFindPageAtPoint(&x, &y, &iPage, &iColumn), nullptr);
    EXPECT_EQ(iPage, 0u);
}

// The formatter marks the page on which the text ends, and stacks the pages' paper in the page
// view: each page's top lies below the paper of the page before with the gap between pages.
TEST_F(PageRecords, TheLastPageIsMarkedAndThePageViewStacksThePaper)
{
    Text();
    FormatToEnd(/*bComplete=*/true);
    DAMLIST* pPages = List(kDspListPages);
    const auto page = [pPages](DWORD i) {
        const auto* p = static_cast<const DSPPAGE*>(DAMlock(pPages, i));
        EXPECT_NE(p, nullptr);
        return p != nullptr ? *p : DSPPAGE{};
    };
    // Every page reaches all four edges of its paper (13200 high, no top offset).
    const LONG kPaper = page(0).paperHeight;
    ASSERT_GT(kPaper, 0);
    const struct {
        const char* name;
        DWORD i;
        BYTE bKind;
        DWORD dwTopPage;
    } rows[] = {
        {"the first page", 0, 0, 0},
        {"the second", 1, 0, DWORD(kPaper + 100)},
        {"the last", 2, kDpKindLast, DWORD(2 * (kPaper + 100))},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(page(r.i).pageFlags & kDpKindMask, r.bKind);
        EXPECT_EQ(page(r.i).absTopPage, r.dwTopPage);
    }
    EXPECT_EQ(EngLastPageIndex(pPages), 2u);
    LONG x = 0, top = 0, cx = 0, cy = 0;
    ASSERT_EQ(EngPageListLookup(3, &x, &top, &cx, &cy), 1);
    EXPECT_EQ(top, 2 * (kPaper + 100));

    // Stepped back to the top, the text's last page stays known and marked.
    for (int i = 0; i < 4000 && FmtRetreatLine() != 0; ++i) {
    }
    EXPECT_EQ(EngLastPageIndex(pPages), 2u);
    EXPECT_EQ(EngPageListLookup(3, &x, &top, &cx, &cy), 1) << "a page after the formatter's";

    // A shorter text over the same lists: its one page is the last; the records after it are left
    // from the longer layout, the third still marked.
    MakeTextWith(Lines('c'), 0);
    FormatToEnd(/*bComplete=*/true);
    EXPECT_EQ(page(0).pageFlags & kDpKindMask, kDpKindLast);
    EXPECT_EQ(page(2).pageFlags & kDpKindMask, kDpKindLast);
    EXPECT_EQ(EngLastPageIndex(pPages), 0u);
    EXPECT_EQ(EngPageListLookup(2, &x, &top, &cx, &cy), 0) << "a left-over record is no page";
}

// The reformat start and the table rows read the formatter's page from the page list: the page
// reached is the one a reformat records as its start.
TEST_F(PageRecords, TheReformatStartIsThePageTheFormatterStandsOn)
{
    Text();
    EXPECT_EQ(FmtPageIndex(), 0);
    ASSERT_EQ(FmtFormatToPage(2, 0), 0);
    EXPECT_EQ(FmtPageIndex(), 1);
    FmtRecordReformatStart();
    EXPECT_EQ(g_fmt.reformat.iPage, 1);
    FormatToEnd();
    EXPECT_EQ(FmtPageIndex(), 2);
}

// The cursor's line entry, which the caret, the scroll and the redraw of changed lines read, is
// the line list's current record as the formatter steps forward and back.
TEST_F(PageRecords, TheCursorsLineEntryFollowsTheFormatter)
{
    Text();
    EXPECT_EQ(FmtLineIndex(), 0u) << "nothing laid out: no current line";
    ASSERT_EQ(FmtFormatToPage(2, 0), 0);
    EXPECT_EQ(FmtLineIndex(), 5u) << "the first line of the second page";
    ASSERT_NE(FmtRetreatLine(), 0);
    EXPECT_LT(FmtLineIndex(), 5u);
}

// Putting the insertion point on a laid-out line makes that record the formatter's current line
// and its copy the line record; a line the list does not hold changes nothing.
TEST_F(PageRecords, MakingALineCurrentLoadsItsRecord)
{
    Text();
    ASSERT_EQ(FmtFormatToPage(2, 0), 0);
    DSPLINE second{};
    ASSERT_TRUE(DAMcopy(List(kDspListLines), 2, &second));
    ASSERT_TRUE(FmtMakeLineCurrent(2));
    EXPECT_EQ(FmtLineIndex(), 2u);
    EXPECT_EQ(g_fmt.cLines, 2u) << "two lines before it";
    EXPECT_EQ(std::memcmp(&g_fmt.lineRec, &second, sizeof(DSPLINE)), 0);
    EXPECT_EQ(g_fmt.lineRec.textStart, second.textStart);

    const DWORD cRecords = List(kDspListLines)->cRecords;
    EXPECT_FALSE(FmtMakeLineCurrent(cRecords)) << "past the list";
    EXPECT_EQ(FmtLineIndex(), 2u);
    EXPECT_EQ(g_fmt.cLines, 2u);
}

}  // namespace
