// viewcaret_test.cpp: the horizontal caret scroll over document widths, margins and caret
// positions; the vertical scroll that follows the cursor's line; the first-line check of an
// edited header.
#include "display/viewcaret.h"

#include "display/dspseams.h"
#include "display/lines/dsplists.h"
#include "docwnd/seams.h"
#include "engine/doctest.h"
#include "engine/reclists.h"
#include "engine/markers.h"
#include "engine/subdocopen.h"
#include "engine/windowglue.h"
#include "format/fmtstate.h"
#include "format/pageseams.h"
#include "platform/win/caret.h"
#include "platform/win/imm.h"
#include "platform/win/winuser.h"
#include "support/cursorline.h"
#include "display/dspstate.h"
#include "display/viewmake.h"

namespace {

// Which of the values a row changes from the base: W 20000, w 8000, u 10, c 3000, k 0, another
// view, a line 12000 wide with the margin at 1200 and its right edge at 11000, a page of 12000 at 0.
VWCARETSCROLL BaseIn()
{
    // Starting from zero leaves the flags, the caret margin and the page's left edge off, so a row
    // names just what it needs. With these values the window covers 1080 to 9080, and the caret at
    // 3000 is inside it.
    VWCARETSCROLL in{};
    in.lDocWidth = 20000;
    in.lVisibleWidth = 8000;
    in.lUnit = 10;
    in.xCaret = 3000;
    in.lPageWidth = 12000;
    in.lLineWidth = 12000;
    in.lLeftMargin = 1200;
    in.lRightEdge = 11000;
    return in;
}

TEST(VwCaretScroll, PositionOverWidthsMarginsAndCarets)
{
    struct ROW {
        const char* name;
        // A plain function pointer is enough, since the lambdas capture nothing and work on the
        // input they are given.
        void (*change)(VWCARETSCROLL&);
        LONG lExpected;
    };
    // Quarter-window steps are 2000 units. With margin 6000 the start is 6000 - 120 = 5880; a
    // caret at 4000 takes one step back to 3880, and a caret at -50 keeps stepping until the
    // result is held at 0. On the right, caret and margin end at 12200, so the window goes to
    // 12200 + 2000 - 8000 = 6200. At 9080 the end touches the window's edge, and that already
    // counts as beyond it.
    const ROW rows[] = {
        {"the document fits", [](VWCARETSCROLL& in) { in.lDocWidth = 8000; }, 0},
        {"the line fits", [](VWCARETSCROLL& in) { in.lLineWidth = 8000; }, 0},
        {"the page fits in page view", [](VWCARETSCROLL& in) { in.fPageView = true; in.lPageWidth = 8000; }, 0},
        {"a box text's page view goes on though the page fits",
         [](VWCARETSCROLL& in) { in.fPageView = true; in.lPageWidth = 8000; in.fWideAnyway = true; in.lPageLeft = 500; },
         500 + 1080},
        {"the margin less a tenth of an inch", [](VWCARETSCROLL&) {}, 1080},
        {"the narrow margin keeps two display units", [](VWCARETSCROLL& in) { in.fNarrowMargin = true; }, 1180},
        {"a margin below the slack counts as 0", [](VWCARETSCROLL& in) { in.lLeftMargin = 100; }, 0},
        {"a caret left of x: quarter-window steps", [](VWCARETSCROLL& in) { in.lLeftMargin = 6000; in.lRightEdge = 15000; in.xCaret = 4000; },
         3880},
        {"a caret left of 0 stops at 0", [](VWCARETSCROLL& in) { in.lLeftMargin = 6000; in.lRightEdge = 15000; in.xCaret = -50; }, 0},
        {"a caret beyond the window", [](VWCARETSCROLL& in) { in.xCaret = 12000; in.lCaretMargin = 200; }, 6200},
        {"a caret and margin just reaching the window's width",
         [](VWCARETSCROLL& in) { in.xCaret = 8980; in.lCaretMargin = 100; }, 9080 + 2000 - 8000},
        {"a caret near the document's end", [](VWCARETSCROLL& in) { in.xCaret = 19000; }, 12000},
        {"never past the document's end",
         [](VWCARETSCROLL& in) { in.fPageView = true; in.lPageLeft = 15000; in.xCaret = 15500; }, 12000},
        {"a short line stands centred on its page",
         [](VWCARETSCROLL& in) { in.fPageView = true; in.lPageLeft = 3000; in.lRightEdge = 5000; in.xCaret = 2000; },
         3000 - (8000 - 5120) / 2},
        {"a line that fits from its margin is centred from there",
         [](VWCARETSCROLL& in) { in.lLeftMargin = 3120; in.lRightEdge = 10000; }, 3000 - (8000 - 7120) / 2},
    };
    // For a short line the text ends at 5000 + 120 = 5120, and half the free 2880 units goes on
    // either side, giving 3000 - 1440 = 1560. A line starting at 3120 needs 7120 units from 3000
    // on, so the window starts 440 before that, at 2560. The largest position is 20000 - 8000 =
    // 12000.
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // A new base for every row keeps one row's change out of the next.
        VWCARETSCROLL in = BaseIn();
        row.change(in);
        EXPECT_EQ(VwCaretScrollCompute(in), row.lExpected);
    }
}

// A current document with a view of 10 document units a pixel and hand-made line and page lists.
class ViewCaret : public DocTest {
protected:
    void SetUp() override
    {
        DocTest::SetUp();
        // The seams and the scroll hold are globals that decide whether scrolling happens at all,
        // so they are put to a known state before a test changes them.
        g_vwSeams = {};
        g_wDspScrollHold = 0;
        ASSERT_NE(Create(), nullptr);
        m_view.ops = &VwViewOpsTemplate();   // scrolling moves the positions
        m_view.lDocWidth = 20000;
        m_view.lVisibleWidth = 8000;
        // The display unit and the horizontal scale must agree: the first gives the slack of the
        // narrow margin, the second the rounding to whole pixels.
        m_view.lDisplayUnit = 10;
        m_view.scaleH = VWSCALE{1, 10, 1};
        m_view.wViewMode = kVwViewDraft;
        m_view.pfnSetScroll = &ViewCaret::SetScroll;
        m_pSavedView = g_dsp.pView;
        g_dsp.pView = &m_view;
        // The recorded calls are static because SetScroll is reached through a plain function
        // pointer that knows no fixture object. They outlive a test, so they are emptied here.
        s_setCalls.clear();
    }
    void TearDown() override
    {
        g_dsp.pView = m_pSavedView;
        g_vwSeams = {};
        DocTest::TearDown();
    }
    // Puts line records into the current document's line list (made anew for them).
    static void SetLines(const std::vector<DSPLINE>& lines)
    {
        DAMLIST* pList = &g_eng.doc.aLists[kDspListLines];
        // The list that Create made is released first, so that DAMinit starts from an empty header
        // and record 0 is the first line given.
        DAMreset(pList);
        ASSERT_TRUE(DAMinit(pList, sizeof(DSPLINE), 64 * sizeof(DSPLINE)));
        for (const DSPLINE& l : lines)
            ASSERT_NE(DAMadd(pList, &l), nullptr);
    }
    static void SetScroll(VIEWSTATE*, WORD wRange, DWORD dwLine) { s_setCalls.push_back({wRange, dwLine}); }

    VIEWSTATE m_view{};
    VIEWSTATE* m_pSavedView = nullptr;
    static inline std::vector<std::pair<WORD, DWORD>> s_setCalls;
};

// A line record with its horizontal measures alone; the tests that scroll vertically fill in tops
// and heights themselves.
DSPLINE Line(WORD left, WORD width, WORD margin)
{
    DSPLINE l{};
    l.left = left;
    l.width = width;
    l.marginLeft = margin;
    return l;
}

TEST_F(ViewCaret, CaretScrollReadsTheViewAndTheLineAndRoundsThroughPixels)
{
    SetLines({Line(0, 12000, 1200), Line(0, 12000, 1234)});
    g_fmt.xCaret = 3000;
    EXPECT_EQ(VwCaretScrollX(0), 1080);
    // The margin 1234 less 120 is 1114, which is 111 whole pixels, and those are 1110 units again.
    EXPECT_EQ(VwCaretScrollX(1), 1110) << "1114 comes back as 111 pixels";
    EXPECT_EQ(VwCaretScrollX(2), 0) << "no such record";

    g_vwSeams.dwDisplayOptions = kVwDisplayNarrowMargin;
    EXPECT_EQ(VwCaretScrollX(0), 1180);
    m_view.bPosFlags = kVwPosFixed;
    EXPECT_EQ(VwCaretScrollX(0), 0) << "the view's position is fixed";
    // Each condition is taken back before the next one is tried, so that a result of 0 has a
    // single cause.
    m_view.bPosFlags = 0;
    m_view.lVisibleWidth = 20000;
    EXPECT_EQ(VwCaretScrollX(0), 0) << "the document fits";
    m_view.lVisibleWidth = 8000;

    // Page view measures the page through its record; a page not set up answers width 0.
    m_view.wViewMode = kVwViewPage;
    *static_cast<DSPPAGE*>(EngListRecord(&g_eng.doc.aLists[kDspListPages], 0)) = DSPPAGE{};
    EXPECT_EQ(VwCaretScrollX(0), 0);
    // The page still has width 0 and the narrow margin is still switched on, so a box text gets
    // past the page check and comes to 1200 - 2 x 10 = 1180.
    g_eng.doc.wContextKind = kEngKindBoxText;
    g_dsp.bSubDocScroll = kEngSubScrollResync;
    EXPECT_EQ(VwCaretScrollX(0), 1180) << "a box text's view goes on though the page fits";
}

TEST_F(ViewCaret, SyncScrollHandsTheRangeAndLineOnce)
{
    // Decides which line the cursor is reported on. That line and the line number in g_fmt are the
    // two values the sync remembers, and it compares them before it scrolls again.
    CTestCursorLine line(4);
    g_fmt.dwLineNumber = 17;
    const DWORD dwAt = EngTextCursorOffset();

    g_wDspScrollHold = 1;
    EXPECT_EQ(VwSyncScrollToLine(), 0);
    EXPECT_TRUE(s_setCalls.empty()) << "the scroll is held";
    EXPECT_EQ(g_dsp.iScrollLine, kEngNoScrollLine);
    g_wDspScrollHold = 0;

    // The sync works through a marker at the cursor, so the count of markers in use has to be the
    // same afterwards; a marker left behind would show here.
    const WORD wMarksBefore = g_eng.pfx.marks.cInUse;
    VwSyncScrollToLine();
    ASSERT_EQ(s_setCalls.size(), 1u);
    EXPECT_EQ(s_setCalls[0].first, EngScrollRange());
    EXPECT_EQ(s_setCalls[0].second, 17u);
    EXPECT_EQ(g_dsp.iScrollLine, 4u);
    EXPECT_EQ(g_eng.pfx.marks.cInUse, wMarksBefore) << "the marker is returned to and freed";
    EXPECT_EQ(EngTextCursorOffset(), dwAt);

    VwSyncScrollToLine();
    EXPECT_EQ(s_setCalls.size(), 1u) << "the same line and number: nothing";
    g_dsp.cScrollResync = 1;
    VwSyncScrollToLine();
    EXPECT_EQ(s_setCalls.size(), 2u) << "a resync is due";
    EXPECT_EQ(g_dsp.cScrollResync, 1) << "the main text does not count resyncs down";

    m_view.wViewMode = kVwViewPage;
    g_dsp.cScrollResync = 0;
    VwSyncScrollToLine();
    EXPECT_EQ(s_setCalls.size(), 2u) << "page view measures the same line: nothing new";
    line.Set(9);
    VwSyncScrollToLine();
    EXPECT_EQ(g_dsp.iScrollLine, 9u);

    DOCSTATE* hSaved = g_eng.hDocCurrent;
    g_eng.hDocCurrent = nullptr;
    // The number is moved on to 18, so a sync that did run would replace the remembered 17. The
    // two missing pointers are tried one at a time, with the document put back before the view is
    // taken away.
    g_fmt.dwLineNumber = 18;
    VwSyncScrollToLine();
    EXPECT_EQ(g_dsp.dwScrollLineNumber, 17u) << "no current document: nothing";
    g_eng.hDocCurrent = hSaved;
    g_dsp.pView = nullptr;
    VwSyncScrollToLine();
    EXPECT_EQ(g_dsp.dwScrollLineNumber, 17u) << "no view: nothing";
}

TEST_F(ViewCaret, SyncScrollInASubDocumentFollowsOnlyWhenAsked)
{
    DOCSTATE parent{};
    // A parent makes the current document a sub-document. It is a local of this test, so the
    // pointer must be cleared again before the test ends.
    g_eng.doc.hParent = &parent;
    CTestCursorLine line(2);
    g_fmt.dwLineNumber = 5;
    const WORD wMarksBefore = g_eng.pfx.marks.cInUse;
    EngSeamCallsClear();

    VwSyncScrollToLine();
    EXPECT_TRUE(SeamCallNames().empty()) << "without the follow bits the view stays";
    EXPECT_EQ(g_eng.pfx.marks.cInUse, wMarksBefore) << "the marker is freed";
    EXPECT_EQ(g_dsp.iScrollLine, 2u) << "the line is cached all the same";

    struct ROW {
        const char* name;
        BYTE bScroll;
        BYTE cResync;
        DWORD iLine;
        BYTE cResyncAfter;
    };
    const ROW rows[] = {
        {"follows", kEngSubScrollFollow, 0, 3, 0},
        {"a resync of the same line is not counted", kEngSubScrollFollow2 | kEngSubScrollResync, 2, 3, 2},
        {"a new line counts the resync down", kEngSubScrollFollow | kEngSubScrollResync, 2, 4, 1},
        {"without the resync bit the count stays", kEngSubScrollFollow, 2, 5, 2},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_dsp.bSubDocScroll = row.bScroll;
        g_dsp.cScrollResync = row.cResync;
        line.Set(row.iLine);
        VwSyncScrollToLine();
        EXPECT_EQ(SeamCallNames(), std::vector<std::string>{"VwSubDocViewScroll"});
        EXPECT_EQ(g_dsp.cScrollResync, row.cResyncAfter);
        EXPECT_EQ(g_eng.pfx.marks.cInUse, wMarksBefore);
    }
    EXPECT_TRUE(s_setCalls.empty()) << "a sub-document's view is not handed the range";
    g_eng.doc.hParent = nullptr;
}

TEST_F(ViewCaret, HeaderLineSyncKeepsOrDropsTheFirstLinesExtents)
{
    DSPLINE first = Line(0, 100, 0);
    first.ascent = 200;
    first.descent = 50;
    DSPLINE named = first;
    // The two records differ in ascent alone, 200 and 300, so the ascent kept tells which of them
    // was read. The page names record 1.
    named.ascent = 300;
    SetLines({first, named});
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    DAMreset(pPages);
    ASSERT_TRUE(DAMinit(pPages, sizeof(DSPPAGE), 10 * sizeof(DSPPAGE)));
    DSPPAGE page{};
    page.firstLine = 1;
    ASSERT_NE(DAMadd(pPages, &page), nullptr);

    struct ROW {
        const char* name;
        WORD wKind;
        bool fPageLocked;
        int fResync;
        BYTE bScroll;
        LONG lAscentKept;          // the kept pair's first value after the call (-1: unchanged)
        bool fCacheDropped;
    };
    const ROW rows[] = {
        {"not a header", 1, false, 0, 0, -1, false},
        {"a watermark", 7, false, 0, 0, -1, false},
        {"a header without a locked page: record 0", 3, false, 0, 0, 200, false},
        {"a header: the record the page names", 4, true, 0, 0, 300, false},
        {"a footer reads record 0 whatever the page", 5, true, 0, 0, 200, false},
        {"a resync drops the cached line", 6, false, 1, kEngSubScrollResync, -1, true},
        {"a resync request without the bit keeps the pair", 6, false, 1, 0, 200, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.doc.wContextKind = row.wKind;
        // The value 1 matches neither record, so every row begins with a difference. With an equal
        // pair the call would have nothing to do, and unchanged values would prove nothing.
        g_eng.alHeaderExtent[0] = 1;
        g_eng.alHeaderExtent[1] = 1;
        g_dsp.iScrollLine = 7;
        g_dsp.bSubDocScroll = row.bScroll;
        // Locking a record makes it the list's current one; clearing pCurrent stands for no locked
        // page and also undoes the lock of the row before.
        if (row.fPageLocked)
            ASSERT_NE(DAMlockx(pPages, 0), nullptr);
        else
            pPages->pCurrent = nullptr;
        EngHeaderLineSync(row.fResync);
        EXPECT_EQ(g_eng.alHeaderExtent[0], row.lAscentKept < 0 ? 1 : row.lAscentKept);
        if (row.lAscentKept >= 0) {
            EXPECT_EQ(g_eng.alHeaderExtent[1], 50);
        }
        // A resync with its bit set forgets the remembered line and leaves the pair alone, so the
        // next scroll sync sees a new line; without the bit the remembered 7 stays.
        EXPECT_EQ(g_dsp.iScrollLine, row.fCacheDropped ? kEngNoScrollLine : 7u);
    }

    // The same pair: nothing to do, even with a resync asked for.
    g_eng.doc.wContextKind = 5;
    g_eng.alHeaderExtent[0] = 200;
    g_eng.alHeaderExtent[1] = 50;
    g_dsp.iScrollLine = 7;
    EngHeaderLineSync(1);
    EXPECT_EQ(g_dsp.iScrollLine, 7u);
    // A line list whose records cannot be had: nothing.
    DAMreset(&g_eng.doc.aLists[kDspListLines]);
    g_eng.alHeaderExtent[0] = 1;
    EngHeaderLineSync(0);
    EXPECT_EQ(g_eng.alHeaderExtent[0], 1);
    pPages->pCurrent = nullptr;
    g_eng.doc.wContextKind = 0;
}

// Writes the planned steps as one string of x,y pairs, so a comparison covers their number, order
// and size together.
std::string Plan(LONG dx, LONG dy, LONG lLine, bool fStepped)
{
    std::string str;
    for (const POINT& p : VwSmoothScrollPlan(dx, dy, lLine, fStepped))
        str += (str.empty() ? "" : " ") + std::to_string(p.x) + "," + std::to_string(p.y);
    return str;
}

TEST(VwSmoothScroll, StepsWhileAnArrowKeyIsHeld)
{
    struct ROW {
        const char* name;
        LONG dx, dy, lLine;
        bool fStepped;
        std::string expected;
    };
    // A step is an eighth of the distance, but at least the line size, and what is left comes
    // last: -810 gives eight steps of -101 and then -2. For 250 an eighth is 31, so the line size
    // of 100 is used. With both axes, 80 is done after four steps of 20 while 400 goes on with
    // eight steps of 50.
    const ROW rows[] = {
        {"at once", 1000, -30, 50, false, "1000,-30"},
        {"eight eighths", 0, 800, 10, true, "0,100 0,100 0,100 0,100 0,100 0,100 0,100 0,100"},
        {"eight steps and the rest", 0, -810, 10, true,
         "0,-101 0,-101 0,-101 0,-101 0,-101 0,-101 0,-101 0,-101 0,-2"},
        {"steps of at least the line size", 250, 0, 100, true, "100,0 100,0 50,0"},
        {"both axes, each at its own pace", 80, 400, 20, true, "20,50 20,50 20,50 20,50 0,50 0,50 0,50 0,50"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(Plan(row.dx, row.dy, row.lLine, row.fStepped), row.expected);
    }
}

TEST_F(ViewCaret, SmoothScrollStaysInsideTheDocument)
{
    m_view.lDocHeight = 10000;
    m_view.lVisibleHeight = 3000;
    m_view.lLeftPos = 500;
    // The position is held between 0 and document less window, here 12000 across and 7000 down:
    // 500 - 2000 stops at 0, and 9000 stops at 7000.
    VwSmoothScroll(&m_view, -2000, 9000);
    EXPECT_EQ(m_view.lLeftPos, 0);
    EXPECT_EQ(m_view.lTopPos, 7000);
    BYTE abKeys[256] = {};
    // The high bit marks a key as down, which turns on the stepped scrolling. The state is cleared
    // after the call so that later tests in this thread do not find the key held. The distance
    // 6999 is no multiple of eight, so a lost remainder would show in the final top.
    abKeys[VK_DOWN] = 0x80;
    SetKeyboardState(abKeys);
    VwSmoothScroll(&m_view, 100000, -6999);
    abKeys[VK_DOWN] = 0;
    SetKeyboardState(abKeys);
    EXPECT_EQ(m_view.lLeftPos, 12000);
    EXPECT_EQ(m_view.lTopPos, 1) << "the steps add up to the whole distance";
}

TEST_F(ViewCaret, PlaceCaretScrollsAnInvisibleLineAndMovesTheCompositionWindow)
{
    // A real window is needed because the system caret and the composition window are read back
    // from Windows. Its 800 x 300 pixels match the view's 8000 x 3000 units.
    HWND hWnd = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 300, nullptr, nullptr, nullptr,
                                nullptr);
    ASSERT_NE(hWnd, nullptr);
    m_view.hWnd = hWnd;
    m_view.scaleV = VWSCALE{1, 10, 1};
    m_view.lDocHeight = 50000;
    m_view.lVisibleHeight = 3000;

    // While either counter is set the call has to leave even the remembered caret position alone,
    // which is why lCaretX is checked and not just the scroll.
    g_eng.cRefreshDepth = 1;
    VwPlaceCaret(1000, 500, 200);
    EXPECT_EQ(m_view.lCaretX, 0) << "a held refresh runs";
    g_eng.cRefreshDepth = 0;
    g_eng.dwObjectEdits = 1;
    VwPlaceCaret(1000, 500, 200);
    EXPECT_EQ(m_view.lCaretX, 0) << "an object is edited";
    g_eng.dwObjectEdits = 0;

    VwPlaceCaret(1000, 500, 200);
    EXPECT_EQ(m_view.lTopPos, 0) << "the line is visible";
    POINT pt{};
    ASSERT_TRUE(GetCaretPos(&pt));
    EXPECT_EQ(pt.x, 100);
    EXPECT_EQ(pt.y, 50);
    HIMC hImc = ImmGetContext(hWnd);
    // There may be no input context for the window, and then the composition part is passed over;
    // a context that was got has to be released.
    if (hImc != nullptr) {
        COMPOSITIONFORM cf{};
        ASSERT_TRUE(ImmGetCompositionWindow(hImc, &cf));
        EXPECT_EQ(cf.dwStyle, static_cast<DWORD>(CFS_POINT));
        EXPECT_EQ(cf.ptCurrentPos.x, 100);
        EXPECT_EQ(cf.ptCurrentPos.y, 50);
        ImmReleaseContext(hWnd, hImc);
    }

    VwPlaceCaret(1000, 9000, 200);
    EXPECT_GT(m_view.lTopPos, 0) << "a line below the window scrolls in";
    EXPECT_LE(m_view.lTopPos, 9000);
    EXPECT_GE(m_view.lTopPos + m_view.lVisibleHeight, 9200);
    ASSERT_TRUE(GetCaretPos(&pt));
    // The caret's distance from the window's top is turned into pixels by rounding to the nearest,
    // hence 5 added before dividing by 10.
    EXPECT_EQ(pt.y, (9000 - m_view.lTopPos + 5) / 10);
    DestroyCaret();
    DestroyWindow(hWnd);
}

// A line brought in from outside the window across a document wider than it comes in at the
// horizontal position of the caret scrolling (1080 for this line and caret, see
// CaretScrollReadsTheViewAndTheLineAndRoundsThroughPixels), not only as far as the caret needs;
// a view whose horizontal position is fixed, or a line already shown, keeps its position.
TEST_F(ViewCaret, PlaceCaretBringsALineInAtTheCaretScrollPosition)
{
    SetLines({Line(0, 12000, 1200)});
    g_fmt.xCaret = 3000;
    m_view.lDocHeight = 50000;
    m_view.lVisibleHeight = 3000;
    struct ROW {
        const char* name;
        BYTE bPosFlags;
        LONG y;
        LONG lLeftExpected;
    } rows[] = {
        {"a line below the window", 0, 9000, 1080},
        {"a fixed position", kVwPosFixed, 9000, 0},
        {"a line in the window", 0, 500, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Both positions go back to 0 for every row, since the row before has scrolled the view.
        // The caret at 3000 already lies within 0 to 8000, so a left of 1080 cannot come from
        // scrolling just far enough to show it.
        m_view.lLeftPos = 0;
        m_view.lTopPos = 0;
        m_view.bPosFlags = row.bPosFlags;
        VwPlaceCaret(3000, row.y, 200);
        EXPECT_EQ(m_view.lLeftPos, row.lLeftExpected);
        EXPECT_LE(m_view.lTopPos, row.y);
        // This holds for the fixed row too: the flag stops the horizontal move, while the line is
        // still scrolled in vertically.
        EXPECT_GE(m_view.lTopPos + m_view.lVisibleHeight, row.y + 200);
    }
    m_view.bPosFlags = 0;
}

TEST_F(ViewCaret, ScrollCaretIntoViewBringsTheLineIn)
{
    m_view.lDocHeight = 50000;
    m_view.lVisibleHeight = 3000;
    DSPLINE line = Line(0, 1000, 0);
    // The line has separate places for the two kinds of view: 8000 in draft view, far below the
    // window, and 100 in page view, inside a window that starts at 0. The same record thus serves
    // the hidden and the visible case.
    line.topNormal = 8000;
    line.heightNormal = 240;
    line.topPage = 100;
    line.heightPage = 240;
    SetLines({line});
    CTestCursorLine cursor(0);
    g_fmt.xCaret = 500;
    g_fmt.lCaretMargin = 100;
    const DWORD dwAt = EngTextCursorOffset();

    // With the resync bit set the call must leave the view alone although the line is hidden, so
    // an unchanged top of 0 is a real result here.
    g_dsp.bSubDocScroll = kEngSubScrollResync;
    VwScrollCaretIntoView(FALSE);
    EXPECT_EQ(m_view.lTopPos, 0) << "a sub-document's view follows its header line instead";
    g_dsp.bSubDocScroll = 0;

    VwScrollCaretIntoView(FALSE);
    EXPECT_EQ(m_view.lTopPos, 8240 - 3000) << "the line stands at the bottom";
    EXPECT_EQ(s_setCalls.size(), 1u) << "the vertical scroll state follows the line";
    EXPECT_EQ(EngTextCursorOffset(), dwAt);

    // Page view: visible, and only when hidden: nothing; otherwise the line's rectangle is scrolled to.
    m_view.wViewMode = kVwViewPage;
    // The line covers 100 to 340. With the window at 0 to 3000 it shows, and TRUE asks for a
    // scroll only when it is hidden; with the top at 2000 it lies above the window.
    m_view.lTopPos = 0;
    VwScrollCaretIntoView(TRUE);
    EXPECT_EQ(m_view.lTopPos, 0);
    EXPECT_EQ(s_setCalls.size(), 1u);
    m_view.lTopPos = 2000;
    VwScrollCaretIntoView(TRUE);
    EXPECT_EQ(m_view.lTopPos, 0) << "hidden above: brought back";
}

TEST_F(ViewCaret, ScrollCaretIntoViewTakesThePageCentringAndTheSelectionSpan)
{
    m_view.lDocHeight = 50000;
    m_view.lVisibleHeight = 3000;
    m_view.lDocWidth = 50000;
    m_view.lVisibleWidth = 2000;
    m_view.wViewMode = kVwViewPage;
    DSPLINE line = Line(0, 1000, 0);
    line.topPage = 6000;
    line.heightPage = 240;
    SetLines({line});
    // A centred page with no lines of its own and a body 8000 deep: its text stands 4000 lower.
    DSPPAGE page{};
    page.pageFlags2 = kDp2Centred;
    page.bodyBottom = 8000;
    DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
    DAMreset(pPages);
    ASSERT_TRUE(DAMinit(pPages, sizeof(DSPPAGE), 4 * sizeof(DSPPAGE)));
    ASSERT_NE(DAMadd(pPages, &page), nullptr);
    // Checks the page's setup first: with no lines of its own the page has its whole depth free,
    // and half of 8000 is 4000. A failure here points to the page and not to the scrolling.
    ASSERT_EQ(FmtCenterOffset(page), 4000);
    CTestCursorLine cursor(0);
    g_fmt.xCaret = 500;
    g_fmt.lCaretMargin = 100;
    VwScrollCaretIntoView(FALSE);
    EXPECT_EQ(m_view.lTopPos, 6000 + 4000 + 240 - 3000) << "the line stands lower by the page's centring";

    // A selection shown from x 4000 to the caret: the span reaches the anchor.
    g_eng.doc.wSelection = 1;
    g_eng.doc.selAnchor.x = 4000;
    m_view.lLeftPos = 0;
    VwScrollCaretIntoView(FALSE);
    // From the caret at 500 to the anchor and its margin at 4100 the span is 3600 units, more than
    // the window's 2000. Both ends cannot show at once, and it is the anchor's end that must.
    EXPECT_GE(m_view.lLeftPos + m_view.lVisibleWidth, 4100) << "the anchor's end is brought in";
    g_eng.doc.wSelection = 0;
}

}  // namespace
