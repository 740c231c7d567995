// The engine base's readings of the formatter's column, page, line and table records.
#include "engine/steptest.h"

#include "core/qmexception.h"
#include "engine/enghooks.h"
#include "engine/engstate.h"
#include "engine/fmtsupport.h"
#include "format/breaks/pagestate.h"
#include "format/fmtstate.h"
#include "support/docpages.h"

#include <vector>

namespace {

// Checks how the engine reads the formatter's global records and how it backs the cursor up before
// a refresh. The first tests set fields of the format state by hand and compare extents, spacing,
// selection bounds and sub-code bytes with worked-out values. BackUpTest derives from this fixture
// and rebuilds a three-line text before each case, because a back-up moves the cursor. Its cases
// then vary the limits, the table and column state and the connected hooks, and check where the
// cursor stops. Selection and table state are cleared before the base fixture tears down.
class FmtAreaTest : public StepTest {
protected:
    void TearDown() override
    {
        g_eng.doc.wSelection = 0;
        g_eng.doc.bTableState = 0;
        StepTest::TearDown();
    }
};

TEST_F(FmtAreaTest, ColumnExtentReadsTheColumnOrThePage)
{
    // Column 0 reads the page area, any other number here the column area. The borders come off
    // both sides: 1200 + 100 = 1300 and 7200 - 100 - 300 = 6800. In the last row 100 - 80 - 80
    // would be -60, so the width is held at 0. The 9999 values in the first row would show up if
    // the wrong area were read.
    struct ROW { const char* name; WORD iColumn; FMTAREA column; FMTAREA page; LONG lLeft; LONG lWidth; };
    const ROW rows[] = {
        {"page area with borders", 0, {9999, 9999, 0, 0, 0, 0}, {1200, 7200, 0, 0, 100, 300}, 1300, 6800},
        {"centring is ignored unless flagged", 0, {}, {1200, 7200, 1200, 0, 0, 0}, 1200, 7200},
        {"a centred column adds half its free space", 1, {600, 3000, 1000, 1, 50, 50}, {}, 600 + 1000 + 50, 2900},
        {"borders wider than the area leave no width", 2, {0, 100, 0, 0, 80, 80}, {}, 80, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.iColumn = r.iColumn;
        g_fmt.column = r.column;
        g_fmt.page = r.page;
        LONG lLeft = 0, lWidth = 0;
        FmtColumnExtent(&lLeft, &lWidth);
        EXPECT_EQ(lLeft, r.lLeft);
        EXPECT_EQ(lWidth, r.lWidth);
    }
}

TEST_F(FmtAreaTest, LineDefaultsAndContextFlags)
{
    g_fmt.spacing = FMTSPACING{300, 10, 20, 30};
    g_fmt.spacingAlt = FMTSPACING{512, 40, 50, 60};
    FMTSPACING line{};
    FmtLineDefaults(&line);
    EXPECT_EQ(line.wLineSpacing, 300);
    EXPECT_EQ(line.lSpaceBelow, 30);
    // The flag switches the source to the alternative record as a whole, so the spacing, the
    // leading and the space above all change together.
    g_fmt.fAltSpacing = 1;
    FmtLineDefaults(&line);
    EXPECT_EQ(line.wLineSpacing, 512);
    EXPECT_EQ(line.lLeading, 40);
    EXPECT_EQ(line.lSpaceAbove, 50);

    EXPECT_EQ(EngDocHasFlags24(nullptr), 0);
    const ENGCONTEXTSETTINGS all{0xFF}, box{0x04}, drawing{0x20}, other{0x1B};
    // The result is the matching bits themselves, not a yes or no: 0xFF gives 0x24, and 0x1B,
    // which has neither bit, gives 0. A null record counts as having no flags.
    EXPECT_EQ(EngDocHasFlags24(&all), 0x24);
    EXPECT_EQ(EngDocHasFlags24(&box), 0x04);
    EXPECT_EQ(EngDocHasFlags24(&drawing), 0x20);
    EXPECT_EQ(EngDocHasFlags24(&other), 0);
}

TEST_F(FmtAreaTest, TableSelectionBounds)
{
    struct ROW {
        const char* name;
        WORD wSelection;
        // Rows and columns are put in order separately. With the cursor at row 1, column 4 and the
        // anchor at row 3, column 2, the bounds are 1, 2, 3, 4, a corner pair that neither cell
        // had.
        int row, col, anchorRow, anchorCol, cRows, cCols;
        // Last indexes are inclusive, so 6 columns end at 5. A table with no rows would give -1,
        // which is held at 0 because the bounds are unsigned words.
        WORD want[4];   // first row, first column, last row, last column
    };
    const ROW rows[] = {
        {"no selection: the current cell", 0, 2, 3, 0, 0, 5, 5, {2, 3, 2, 3}},
        {"a text selection is no cell selection", 0x0001, 2, 3, 0, 0, 5, 5, {2, 3, 2, 3}},
        {"anchor after the cursor is put in order", 0x0100, 1, 4, 3, 2, 5, 5, {1, 2, 3, 4}},
        {"whole rows take every column", 0x0400, 1, 1, 2, 1, 5, 6, {1, 0, 2, 5}},
        {"whole columns take every row", 0x0200, 3, 2, 3, 4, 7, 6, {0, 2, 6, 4}},
        {"both take the whole table", 0x0600, 3, 2, 3, 4, 7, 6, {0, 0, 6, 5}},
        {"an empty table gives no bound below 0", 0x0600, 0, 0, 0, 0, 0, 0, {0, 0, 0, 0}},
        {"an unset cell gives 0", 0, -1, -1, 0, 0, 3, 3, {0, 0, 0, 0}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_eng.doc.wSelection = r.wSelection;
        g_fmt.iCellRow = r.row;
        g_fmt.iCellColumn = r.col;
        g_fmt.iAnchorRow = r.anchorRow;
        g_fmt.iAnchorColumn = r.anchorCol;
        g_fmt.cTableRows = r.cRows;
        g_fmt.cTableColumns = r.cCols;
        // The filler makes a bound that was never written stand out from a genuine 0.
        WORD w[4] = {0xAAAA, 0xAAAA, 0xAAAA, 0xAAAA};
        EngTableSelBounds(&w[0], &w[1], &w[2], &w[3]);
        EXPECT_EQ(std::vector<WORD>(w, w + 4), std::vector<WORD>(r.want, r.want + 4));
    }
}

TEST_F(FmtAreaTest, LineBreakSubCodes)
{
    BYTE buf[16];
    // Defaults: nothing is written.
    g_fmt.wParaLeft = g_fmt.wColLeft = 1200;
    g_fmt.wParaRight = g_fmt.wColRight = 8400;
    // The filler shows that a routine answering 0 bytes also left the buffer untouched.
    std::fill(std::begin(buf), std::end(buf), BYTE(0xEE));
    EXPECT_EQ(EngSubCodeJustify(buf, 0x0F), 0u);
    EXPECT_EQ(EngSubCodeSpacing(buf), 0u);
    EXPECT_EQ(EngSubCodeColumns(buf), 0u);
    EXPECT_EQ(buf[0], 0xEE);

    g_fmt.bNoteState = 0x02;
    EXPECT_EQ(EngSubCodeJustify(buf, 0x10), 0u) << "no column or page end";
    // The same note state gives one byte for 0x04 and none for 0x10, so the second argument
    // decides whether the code is due.
    EXPECT_EQ(EngSubCodeJustify(buf, 0x04), 1u);
    EXPECT_EQ(buf[0], 0x1E);
    g_fmt.bNoteState = 0x01;
    EXPECT_EQ(EngSubCodeJustify(buf, 0x0F), 0u) << "no note continues";

    g_fmt.bPendingPage = 7;
    ASSERT_EQ(EngSubCodeSpacing(buf), 4u);
    // The code byte stands at both ends of the sub-code, so its length is 1 + 2 + 1 = 4.
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 4), (std::vector<BYTE>{0x12, 7, 0, 0x12}));

    // The right limit now differs from the column's 8400, and that alone makes the sub-code due.
    g_fmt.wParaRight = 0x1234;
    g_fmt.wLimitLeft = 0x0102;
    g_fmt.wLimitRight = 0xFFEE;
    ASSERT_EQ(EngSubCodeColumns(buf), 10u);
    // Four words, low byte first, lie between two 0x16 codes: 1 + 4 * 2 + 1 = 10 bytes. The
    // unchanged left limit, 1200 or 0x04B0, is written too, as B0 04.
    EXPECT_EQ(std::vector<BYTE>(buf, buf + 10),
              (std::vector<BYTE>{0x16, 0xB0, 0x04, 0x34, 0x12, 0x02, 0x01, 0xEE, 0xFF, 0x16}));
    g_fmt.wParaRight = g_fmt.wColRight;
    g_fmt.wParaLeft = 0;
    EXPECT_EQ(EngSubCodeColumns(buf), 10u) << "a left limit that differs is enough";
}

TEST_F(FmtAreaTest, FontDocHookGetsTheLockedPageRecord)
{
    // The hook is a plain function pointer, so its lambda can capture nothing and needs a static
    // to record into. A static outlives the test body, hence the clearing.
    static std::vector<WORD> s_seen;
    s_seen.clear();
    // Two pages in the document's page list; the second is current.
    DocPageList pages;
    for (WORD w : {WORD(1), WORD(2)})
        pages.Add()->numbers[0] = w;
    FmtFontDocHook();   // no hook: nothing happens
    g_fmt.pfnFontDocHook = [](DSPPAGE* p) { s_seen.push_back(p->numbers[0]); };
    FmtFontDocHook();
    EXPECT_EQ(s_seen, std::vector<WORD>{2});
    // With no current record there is no page to hand over, and the call must throw before it
    // reaches the hook.
    DocPageList::List().pCurrent = nullptr;
    try {
        FmtFontDocHook();
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    EXPECT_EQ(s_seen.size(), 1u) << "the hook never sees a page that is not current";
}

// Three lines "ab", "cd", "ef" ended by hard returns; the cursor in the third line.
const std::initializer_list<BYTES> text = {Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef")};

class BackUpTest : public FmtAreaTest {
protected:
    void SetUp() override
    {
        FmtAreaTest::SetUp();
        Start();
    }
    // The cursor inside "ef", on the formatter's third line; the stand-in record cleared.
    void Start()
    {
        // The third line starts at offset 6, after two lines of two characters and a return each;
        // the extra step forward puts the cursor at 7, so that reaching the line start is a
        // visible move.
        Make(text, 4);
        EngTextMoveForward(1);
        g_fmt.cLines = 3;
        // Building the text may leave calls in the record; only those of the back-up should be
        // compared.
        EngSeamCallsClear();
    }
};

TEST_F(BackUpTest, StopsAtTheLineStartWithinTheLimits)
{
    struct ROW { const char* name; DWORD dwOffset; DWORD dwLines; BYTE bLineFlags; size_t iEnd; };
    const ROW rows[] = {
        {"the offset limit reached at the line start", 6, 3, 0, 4},
        {"no table and no columns: stop anyway", 0, 3, 0, 4},
        {"the line number above the limit backs up lines", 6, 1, 0, 0},
        {"a blocked back step stays on the line", 6, 1, 0x04, 4},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Start();
        g_fmt.bLineFlags = r.bLineFlags;
        FmtBackUpForRefresh(r.dwOffset, r.dwLines);
        EXPECT_EQ(Cursor(), At(text, r.iEnd));
        EXPECT_EQ(g_fmt.bLineFlags, r.bLineFlags) << "the line flags are kept";
    }
}

TEST_F(BackUpTest, ContinuedPageBacksUpToTheTop)
{
    // The page before closed with a kept block spanning on: the current page continues it.
    DocPageList pages;
    pages.Add()->colPageHold = 1;
    (void)pages.Add();
    FmtBackUpForRefresh(/*dwOffsetLimit=*/6, /*dwLineLimit=*/99);
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(g_fmt.bTopReached, 1);
}

TEST_F(BackUpTest, TablesAndColumnsBackUpFurther)
{
    struct ROW {
        const char* name;
        BYTE bTable; int cRows; WORD iColumn; BYTE bColType;
        size_t iEnd;
        std::vector<std::string> calls;
    };
    const ROW rows[] = {
        {"a table row goes back row by row to the top", 0x01, 2, 0, 0, 0,
         {"FmtBackToRowStart", "FmtBackToRowStart"}},
        {"in a table without rows it stops", 0x01, 0, 0, 0, 4, {}},
        // The balanced set began at the top of the text: the back-up reaches it and stops.
        {"balanced columns back up to the set's start and stop", 0, 0, 1, kFmtColNewspaperBalanced, 0, {}},
        {"the first column stops", 0, 0, 1, kFmtColNewspaper, 4, {}},
        {"the first of parallel columns stops", 0, 0, 1, kFmtColParallel, 4, {}},
        // Hard returns end no column: the column began at the top.
        {"a later column goes back to the column's start", 0, 0, 2, 0, 0, {}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Start();
        g_eng.doc.bTableState = r.bTable;
        g_fmt.cTableRows = r.cRows;
        g_fmt.iColumn = r.iColumn;
        g_fmtPg.colType = r.bColType;
        // An offset limit of 0 is not met at offset 6 and the line limit is far above 3, so the
        // table and column state alone decides how far the cursor goes.
        FmtBackUpForRefresh(/*dwOffsetLimit=*/0, /*dwLineLimit=*/99);
        EXPECT_EQ(Cursor(), At(text, r.iEnd));
        std::vector<std::string> calls;
        // Only names that begin with FmtBackTo are kept, as other recorded calls do not matter
        // here. The table row expects two such steps for its two rows.
        for (const std::string& s : Calls())
            if (s.rfind("FmtBackTo", 0) == 0)
                calls.push_back(s);
        EXPECT_EQ(calls, r.calls);
    }
}

// The formatter reaches the back-up's steps through the engine's hooks record. While its backward
// steps are not connected they answer as at the top, so that the back-up stops on the cursor's
// line instead of looping there (the line limit below the line number would never be met).
TEST_F(BackUpTest, UnconnectedBackStepsStopOnTheCursorsLine)
{
    struct ROW { const char* name; BYTE bTable; int cRows; WORD iColumn; BYTE bColType; DWORD dwLines; };
    const ROW rows[] = {
        {"lines above the limit", 0, 0, 0, 0, 1},
        {"a table row", 0x01, 2, 0, 0, 99},
        {"balanced columns", 0, 0, 1, kFmtColNewspaperBalanced, 99},
        {"a later column", 0, 0, 2, 0, 99},
    };
    const ENGHOOKS saved = g_engHooks;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // All four backward steps are disconnected, so whichever one a row's state asks for is
        // absent.
        g_engHooks.pfnBackOneLine = nullptr;
        g_engHooks.pfnBackToRowStart = nullptr;
        g_engHooks.pfnBackToBalancedStart = nullptr;
        g_engHooks.pfnBackToColumnStart = nullptr;
        Start();
        g_eng.doc.bTableState = r.bTable;
        g_fmt.cTableRows = r.cRows;
        g_fmt.iColumn = r.iColumn;
        g_fmtPg.colType = r.bColType;
        FmtBackUpForRefresh(/*dwOffsetLimit=*/0, r.dwLines);
        // The hooks are put back right after the call, so the checks and the next row start from
        // the connected set.
        g_engHooks = saved;
        EXPECT_EQ(Cursor(), At(text, 4)) << "the back-up stays at the line start";
        // The line count must stay at 3: a back-up that lowered it without moving the cursor would
        // leave the two out of step.
        EXPECT_EQ(g_fmt.cLines, 3u) << "no line was backed over";
        // The prefix is shorter than in the test before, so that it covers any step whose name
        // starts with FmtBack, not just the FmtBackTo ones.
        for (const std::string& s : Calls())
            EXPECT_NE(s.rfind("FmtBack", 0), 0u) << "an unconnected step ran: " << s;
    }
    g_engHooks = saved;
}
}  // namespace
