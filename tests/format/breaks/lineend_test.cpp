// lineend_test.cpp: the line-end processing on a page of known body: breaks that fit, full
// pages, columns, soft returns undone, empty lines, the page verdict, breaks in and around
// tables, the formatter's own breaks, and what a stored line end leaves for the step back.
#include "linetest.h"

#include "display/lines/dspcolumns.h"
#include "display/lines/dsprow.h"
#include "engine/breaks.h"
#include "support/seamcalls.h"
#include "engine/stepping.h"
#include "engine/textstore.h"
#include "format/breaks/breakcodes.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/rowhooks.h"
#include "format/breaks/pagestate.h"
#include "format/codestep.h"
#include "engine/fmtgroupstate.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"
#include "format/state/pagebalance.h"
#include "format/state/linewalk.h"
#include "format/state/widewidth.h"
#include "sgml/seams.h"
#include "tables/seams.h"

#include <cstring>
#include <functional>
#include <string>
#include <utility>

namespace {

// The table engine's row check as these tests script it: its answer, and how often it was asked.
struct SCRIPTEDROWCHECK {
    int iAnswer = 0;
    size_t cCalls = 0;
};
SCRIPTEDROWCHECK g_scriptedRowCheck;

// Installs the scripted row check in the formatter's row hooks for the life of the object.
struct ScriptedRowCheck {
    explicit ScriptedRowCheck(int iAnswer) : saved(g_fmtRowHooks)
    {
        g_scriptedRowCheck = {iAnswer, 0};
        g_fmtRowHooks.pfnRowSplitCheck = [](BYTE, BOOL) {
            ++g_scriptedRowCheck.cCalls;
            return g_scriptedRowCheck.iAnswer;
        };
    }
    ~ScriptedRowCheck() { g_fmtRowHooks = saved; }
    ScriptedRowCheck(const ScriptedRowCheck&) = delete;
    ScriptedRowCheck& operator=(const ScriptedRowCheck&) = delete;
    FMTROWHOOKS saved;
};

}  // namespace

class LineEnd : public LineEndTest {
protected:
    DWORD Lines() const { return List(kDspListLines)->iCurrent; }
    // One line end at the cursor; the interpreter's own nesting is not involved.
    static int End(int iMode = 0) { return FmtProcessLineEnd(iMode, nullptr, nullptr, EngCodePeek()); }
    // The recorded calls of the stand-in pszName (with the value lValue, unless it is kAnyValue).
    static constexpr LONG kAnyValue = -1;
    static size_t Calls(const char* pszName, LONG lValue = kAnyValue)
    {
        size_t n = 0;
        for (const SEAMCALL& c : EngSeamCalls())
            n += std::string(c.pszName) == pszName && (lValue == kAnyValue || c.lValue == lValue);
        return n;
    }
};

TEST_F(LineEnd, BreaksThatFitOrEndThePage)
{
    // A line end that ends a page carries the vertical position in its break data: it is stored
    // as the group of its index.
    struct Row {
        const char* name;
        BYTE bCode;
        WORD vPos;
        WORD wAfter;
    };
    const Row rows[] = {
        {"a hard return that fits stays", 0xCC, 1200, 0xCC},
        {"a hard return at the foot ends the page", 0xCC, 13900, 0x06D0},
        {"a hard return marked as page end that fits loses the mark", 0xCA, 1200, 0xCC},
        {"a soft return at the foot ends the page", 0xCF, 13900, 0x03D0},
        {"a hard page break keeps its index", 0xC7, 1200, 0x09D0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), B(r.bCode), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_fmt.vPos = r.vPos;
        g_fmt.lineAscent = 150;
        g_fmt.lineDescent = 50;
        g_fmt.lineLimit = 50;   // a soft return's next word never fits: it stays
        g_fmt.lineWidth = 40;
        ASSERT_EQ(End(), kFmtLeDone);
        EngTextMoveBack(EngTextCursorOffset() - 2);
        EXPECT_EQ(EngCodePeek(), r.wAfter);
        EXPECT_EQ(Lines(), 1u) << "the next line was begun";
    }
}

TEST_F(LineEnd, NoBreakAndSubgroupZero)
{
    // Index 35 or more is no break: nothing changes and no line begins.
    const BYTES bad = V(kEngBreakGroup, 40, 0, {1, 0, 0x20});
    Make({Ch("ab"), bad, Ch("cd")}, 2);
    EXPECT_EQ(End(), kFmtLeNoBreak);
    EXPECT_EQ(Text(), Txt({Ch("ab"), bad, Ch("cd")}));
    EXPECT_EQ(Lines(), 0u);
    // Subgroup 0 is left alone by the checks.
    const BYTES zero = FmtBreakGroupMake(0, BYTES{0x20}.data(), 1);
    Make({Ch("ab"), zero, Ch("cd")}, 2);
    EXPECT_EQ(End(), kFmtLeLeave);
    EXPECT_EQ(Text(), Txt({Ch("ab"), zero, Ch("cd")}));
}

TEST_F(LineEnd, PageBreaksInNewspaperColumns)
{
    g_fmt.cColumns = 2;
    // First column: a column break goes in before the page break, and the code is read again.
    g_fmt.iColumn = 1;
    Make({Ch("ab"), B(0xC7), Ch("cd")}, 2);
    EXPECT_EQ(End(), kFmtLeAgain);
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xB6), B(0xC7), Ch("cd")}));
    EXPECT_EQ(Cursor(), 2u);
    EXPECT_EQ(Lines(), 0u);
    // Last column: it stays a page break with the column-break bit (the same code).
    g_fmt.iColumn = 2;
    Make({Ch("ab"), B(0xC7), Ch("cd")}, 2);
    EXPECT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(Lines(), 1u);
    EngTextMoveBack(EngTextCursorOffset() - 2);
    EXPECT_EQ(EngCodePeek(), 0x09D0);
}

TEST_F(LineEnd, SoftReturnsUndoneOrKept)
{
    struct Row {
        const char* name;
        WORD lineWidth, lineLimit;
        BYTE breakState;
        BYTE bAfter;
        int result;
    };
    // "cd" measures 12 + 13 + spacing 2 each, after a space of 25.
    const Row rows[] = {
        {"the next word fits: the soft return is undone", 400, 9000, 0, 0x80, kFmtLeAgain},
        {"the next word does not fit", 400, 450, 0, 0xCF, kFmtLeDone},
        {"the next word just fits", 400, 454, 0, 0x80, kFmtLeAgain},
        {"an empty line keeps it", 0, 9000, 0, 0xCF, kFmtLeDone},
        {"while columns are balanced", 400, 9000, kFmtBsBalancing, 0xCF, kFmtLeDone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), B(0xCF), Ch("cd"), B(0xCC)}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_fmt.lineWidth = r.lineWidth;
        g_fmt.lineLimit = r.lineLimit;
        g_fmt.breakState = r.breakState;
        EXPECT_EQ(End(), r.result);
        EXPECT_EQ(Text(), Txt({Ch("ab"), B(r.bAfter), Ch("cd"), B(0xCC)}));
    }
}

TEST_F(LineEnd, ChecksOffMoveTheReformatStart)
{
    Make({Ch("ab"), B(0xCF), Ch("cd")}, 2);
    g_fmt.breakState = kFmtBsChecksOff;
    g_eng.doc.dwDirtyStart = 5;
    g_eng.doc.dwDirtyExtent = 3;
    EXPECT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(g_eng.doc.dwDirtyStart, 8u);
    EXPECT_EQ(g_eng.doc.dwDirtyExtent, 0u);
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xCF), Ch("cd")}));
}

TEST_F(LineEnd, EmptyLineAfterAPageEndBecomesTheEmptyLineCode)
{
    struct Row {
        const char* name;
        BYTES before;
        WORD lineTextChars;
        BYTE bAfter;
    };
    const Row rows[] = {
        {"after a hard page end", B(0xCA), 0, 0x87},
        {"after a plain hard return", B(0xCC), 0, 0xCC},
        {"after an inserted page end", B(0xB7), 0, 0xCC},
        {"a line with text", B(0xCA), 2, 0xCC},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), r.before, B(0xCC), Ch("cd")}, DWORD(2 + r.before.size()));
        EngListSeek(List(kDspListLines), 0);
        g_fmt.lineTextChars = r.lineTextChars;
        const int res = End();
        EXPECT_EQ(res, r.bAfter == 0x87 ? kFmtLeAgain : kFmtLeDone);
        EXPECT_EQ(Text(), Txt({Ch("ab"), r.before, B(r.bAfter), Ch("cd")}));
    }
}

TEST_F(LineEnd, TheVerdictBalancesThePageBeforeEndingIt)
{
    // Every line end goes to the verdict. The text's first line has nothing before it to move:
    // the page ends at the line.
    g_fmt.pageVerdictOnly = 0x80;
    Make({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef")}, 2);
    EXPECT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(Lines(), 1u);
    EXPECT_EQ(g_fmtPg.pageCount, 1);
    EngTextMoveBack(EngTextCursorOffset() - 2);
    EXPECT_EQ(EngCodePeek(), 0x06D0);
    // The second line of a page: the balancing ends the page before it, and the line, now first
    // on its page, ends that page in turn (a verdict with nothing left to balance).
    TearDown();
    SetUp();
    g_fmt.pageVerdictOnly = 0x80;
    Make({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef")}, 5);
    EngListSeek(List(kDspListLines), 1);
    EXPECT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(g_fmtPg.pageCount, 2);
    EXPECT_EQ(Lines(), 2u);
    EngTextMoveBack(EngTextCursorOffset());
    EngTextMoveForward(2);
    EXPECT_EQ(EngCodePeek(), 0x06D0) << "the first line ends its page";
}

TEST_F(LineEnd, NonzeroModeStoresAtOnce)
{
    // No decisions for a line laid out before: a soft return the line still needs (the next
    // word would not fit) is stored as it is. A line laid out for the first time has nothing to
    // replay: its end is decided. A replayed soft return whose next word now fits (text before
    // it went) is decided too, and undone, so that the text is pulled up.
    struct Row {
        const char* name;
        bool fLaidOut;
        WORD wLimit;
        bool fStored;
    };
    const Row rows[] = {
        {"laid out before, the next word does not fit", true, 10, true},
        {"laid out for the first time", false, 9000, false},
        {"laid out before, the next word fits now", true, 9000, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xCF), Ch("cd")}, 2);
        if (row.fLaidOut)
            MarkLaidOut(0, 0);
        g_fmt.lineLimit = row.wLimit;
        const int r = End(1);
        if (row.fStored) {
            EXPECT_EQ(r, kFmtLeDone);
            EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xCF), Ch("cd")}));
            EXPECT_EQ(Lines(), 1u);
        } else {
            EXPECT_EQ(r, kFmtLeAgain);
            EXPECT_EQ(Text(), Txt({Ch("ab"), B(0x80), Ch("cd")})) << "the soft return was undone";
            EXPECT_EQ(Lines(), 0u);
        }
    }
}

TEST_F(LineEnd, StepsThroughATextWithinABudget)
{
    // The interpreter meets each break; every change has the code read again, and the text is
    // formatted to its end within a small number of steps.
    Make({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef"), B(0xCC), Ch("gh")}, 0);
    g_fmt.lineLimit = 9000;
    int nSteps = 0;
    while (!EngTextCursorAtEnd() && nSteps < 64) {
        FmtCodeAdvance();
        ++nSteps;
    }
    ASSERT_TRUE(EngTextCursorAtEnd()) << "the step budget ran out at offset " << Cursor();
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef"), B(0xCC), Ch("gh")}));
    EXPECT_EQ(Lines(), 3u);
}

TEST_F(LineEnd, GoingToALineOfThePage)
{
    // Four lines of a page: "ab", "cd", "ef", "gh", each but the last ended by a hard return.
    const auto parts = {Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef"), B(0xCC), Ch("gh")};
    Make(parts, 0);
    EXPECT_EQ(FmtPageLineNumber(), 1u);
    EXPECT_EQ(FmtGotoLineOfPage(3), 0);
    EXPECT_EQ(FmtPageLineNumber(), 3u);
    EXPECT_EQ(Cursor(), At(parts, 4)) << "at the start of the third line";
    EXPECT_EQ(FmtGotoLineOfPage(3), 0) << "already there";
    EXPECT_EQ(Cursor(), At(parts, 4));
    EXPECT_EQ(FmtGotoLineOfPage(2), 0);
    EXPECT_EQ(FmtPageLineNumber(), 2u);
    EXPECT_EQ(Cursor(), At(parts, 3)) << "back to the end of the second line";
    EXPECT_EQ(FmtGotoLineOfPage(9), 1) << "the end of the text comes first";
    EXPECT_EQ(FmtPageLineNumber(), 4u);
    EXPECT_TRUE(EngTextCursorAtEnd());
    EXPECT_EQ(FmtGotoLineOfPage(0), 1) << "the top comes first";
    EXPECT_EQ(Cursor(), 0u);
    EXPECT_EQ(g_fmt.cLines, 0u) << "the line counter follows the walk back";
    g_eng.bLineWalkStop = 1;   // the walk stops at every line end
    EXPECT_EQ(FmtAdvanceLines(), 4);
    g_eng.bLineWalkStop = 0;
    EXPECT_EQ(g_fmt.cLines, 1u) << "one line on";
    EXPECT_EQ(FmtPageLineNumber(), 2u);
}

// The context checks of a line end inside and around tables, in columns, and for the breaks the
// formatter inserted: what the flags become, the result and the text afterwards.
TEST_F(LineEnd, BreakContextInTablesColumnsAndInsertedBreaks)
{
    struct Row {
        const char* name;
        BYTES code;
        BYTES after;
        std::function<void(FMTSTATE&)> set;
        int result;
        BYTE bFlagsAfter;
        BYTES textAfter;        // the break and what follows it; empty: unchanged
    };
    const auto table = [](FMTSTATE& f) {
        f.lTablePos = 0;
        f.tblRowFlags = kFmtRowMaySplit;
        f.iCellRow = 0;
        f.iCellColumn = 2;
        f.cTableColumns = 3;
    };
    const auto heldRow = [table](FMTSTATE& f) { table(f); f.tblRowFlags = kFmtRowWhole; };
    const auto keptRow = [table](FMTSTATE& f) {
        table(f);
        static_cast<DSPROW*>(EngListSeek(&g_eng.doc.aLists[kDspListRows], 0))->rowFlags = kDrwKept;
    };
    const auto columns = [](FMTSTATE& f) { f.iColumn = 1; f.cColumns = 2; g_fmtPg.colSetMaxPage = 2; (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], 1); };
    const BYTES mark = FmtBreakGroupMake(20, nullptr, 0, BYTES{0x8D}.data(), 1);
    const Row rows[] = {
        {"a column break in a held row loses its break bit", B(0xC9), Ch("cd"), heldRow, kFmtLeDone, 0x00, {}},
        {"a row end with a column break in a held row gets a page break", B(0xC2), Ch("cd"), heldRow,
         kFmtLeDone, 0x38, {}},
        {"in columns, a table column break after another column went on becomes a page break", B(0xC2),
         Ch("cd"), [&](FMTSTATE& f) { table(f); columns(f); }, kFmtLeDone, 0x38, {}},
        {"in columns, a column break after another column went on inserts a page break", B(0xC9),
         Ch("cd"), columns, kFmtLeAgain, 0x02, Txt({B(0xB4), B(0xC9), Ch("cd")})},
        {"an inserted column break in a table is left", B(0xB6), Ch("cd"), table, kFmtLeLeave, 0x02, {}},
        {"a cell end of a kept row whose other cells went on inserts a page break", B(0xC6), Ch("cd"),
         [&](FMTSTATE& f) { keptRow(f); f.rowMaxPage = 1; }, kFmtLeAgain, 0x10,
         Txt({B(0xB4), B(0xC6), Ch("cd")})},
        {"a row end before the row's last cell gets a cell end", B(0xC5), Ch("cd"),
         [&](FMTSTATE& f) { table(f); f.iCellColumn = 1; }, kFmtLeAgain, 0x30,
         Txt({B(0xC6), B(0xC5), Ch("cd")})},
        {"a cell end at the row's last cell is left", B(0xC6), Ch("cd"), table, kFmtLeLeave, 0x10, {}},
        {"a row end at the row's last cell goes on", B(0xC5), Ch("cd"), table, kFmtLeDone, 0x30, {}},
        {"a cell end outside a table becomes the table-start code", B(0xC6), Ch("cd"), [](FMTSTATE&) {},
         kFmtLeAgain, 0x10, Txt({V(0xE0, 1), Ch("cd")})},
        {"a row end outside a table becomes a hard return", B(0xC5), Ch("cd"), [](FMTSTATE&) {}, kFmtLeAgain,
         0x30, Txt({B(0xCC), Ch("cd")})},
        {"the formatter's paragraph end before text goes on", B(0xB9), Ch("cd"), [](FMTSTATE&) {}, kFmtLeDone,
         0x00, {}},
        // The setting's own handler puts in again the break it needs where it stands now.
        {"the formatter's paragraph end before a setting is undone", B(0xB9), W(0x00D1), [](FMTSTATE&) {},
         kFmtLeRemove, 0x00, {}},
        {"the first of the formatter's breaks before a setting is undone, not made the user's",
         B(0xB9), Txt({B(0xB9), W(0x00D1)}), [](FMTSTATE&) {}, kFmtLeRemove, 0x00, {}},
        {"the wrap's forced break before a letter that fits is taken out", B(0xBC), Ch("cd"),
         [](FMTSTATE& f) { f.lineWidth = 100; f.lineLimit = WORD(100 + FmtCharWidth('c')); }, kFmtLeRemove, 0x00, {}},
        {"the wrap's forced break before a letter that does not fit stays", B(0xBC), Ch("cd"),
         [](FMTSTATE& f) { f.lineWidth = 100; f.lineLimit = WORD(99 + FmtCharWidth('c')); }, kFmtLeDone, 0x00, {}},
        {"a forced break before a code stays", B(0xBC), W(0x00D1), [](FMTSTATE& f) { f.lineLimit = 10000; },
         kFmtLeDone, 0x00, {}},
        {"the user's line break goes on", mark, Ch("cd"), [](FMTSTATE&) {}, kFmtLeDone, 0x00, {}},
        {"while breaks are pending the formatter's break goes on", B(0xBC), Ch("cd"),
         [](FMTSTATE& f) { f.pendingBreaks = 1; }, kFmtLeDone, 0x00, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), r.code, r.after}, 2);
        FmtStateReset();
        FmtPageStateReset();
        (void)EngListSeek(&g_eng.doc.aLists[kDspListPages], 0);   // the first page
        g_fmt.lineTextChars = 2;
        r.set(g_fmt);
        const UINT k = EngBreakIndex(EngCodePeek());
        ASSERT_NE(k, kEngNoBreak);
        BYTE bKind = EngBreakKind(k), bFlags = EngBreakFlags(k);
        EXPECT_EQ(FmtCheckBreakContext(&bKind, &bFlags, 0), r.result);
        EXPECT_EQ(bFlags, r.bFlagsAfter);
        EXPECT_EQ(Text(), Txt({Ch("ab"), r.textAfter.empty() ? Txt({r.code, r.after}) : r.textAfter}));
        EXPECT_EQ(Cursor(), 2u);
    }
    FmtPageStateReset();
}

// Every line end lowers the nesting counter it raised, whatever it answers.
TEST_F(LineEnd, TheNestingCounterComesBackOnEveryResult)
{
    struct Row {
        const char* name;
        BYTES code;
        int result;
    };
    const Row rows[] = {
        {"stored", B(0xCC), kFmtLeDone},
        {"no break", V(kEngBreakGroup, 40, 0, {1, 0, 0x20}), kFmtLeNoBreak},
        {"undone", B(0xCF), kFmtLeAgain},
        {"left", FmtBreakGroupMake(0, BYTES{0x20}.data(), 1), kFmtLeLeave},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), r.code, Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_eng.cNestCounter = 3;
        g_fmt.lineWidth = 400;
        g_fmt.lineLimit = 9000;
        EXPECT_EQ(End(), r.result);
        EXPECT_EQ(g_eng.cNestCounter, 3);
    }
}

// In a table row that may not split the table engine is asked whether the line may end there;
// a refusal stores nothing and begins no line.
TEST_F(LineEnd, AnUnsplittableRowAsksTheTableEngine)
{
    struct Row {
        const char* name;
        BYTE tblRowFlags;
        int iAnswer;
        int result;
        size_t cChecks;
    };
    const Row rows[] = {
        {"a row that may split is not asked", kFmtRowMaySplit, 1, kFmtLeDone, 0},
        {"an unsplittable row the engine accepts", kFmtRowWhole, 0, kFmtLeDone, 1},
        {"an unsplittable row the engine refuses", kFmtRowWhole, 1, kFmtLeRefused, 1},
        {"a single-line row the engine refuses", kFmtRowSingleLine | kFmtRowMaySplit, 1, kFmtLeRefused, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_fmt.lTablePos = 0;
        g_fmt.tblRowFlags = r.tblRowFlags;
        const ScriptedRowCheck check(r.iAnswer);
        EngSeamCallsClear();
        EXPECT_EQ(End(), r.result);
        EXPECT_EQ(g_scriptedRowCheck.cCalls, r.cChecks);
        EXPECT_EQ(Lines(), r.result == kFmtLeDone ? 1u : 0u);
    }
    g_tblSeams = TBLSEAMS{};
}

// After the next line is begun the line list's current record is the line record, and the
// absolute tops follow the vertical position.
TEST_F(LineEnd, TheOpenedLineGoesIntoTheLineList)
{
    Page()->absTopPage = 50000;
    Page()->absTopNormal = 40000;
    Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 0);
    ASSERT_EQ(End(), kFmtLeDone);
    ASSERT_EQ(Lines(), 1u);
    EXPECT_EQ(std::memcmp(List(kDspListLines)->pCurrent, &g_fmt.lineRec, sizeof(DSPLINE)), 0);
    EXPECT_EQ(g_fmt.absTop, 50000 + LONG(g_fmt.vPos));
    EXPECT_EQ(g_fmt.absTop2, 40000 + LONG(g_fmt.vPos2));
}

TEST_F(LineEnd, SoftEndBitsFollowTheColumnsAndTheRow)
{
    struct Row {
        const char* name;
        BYTE bFlags;
        std::function<void(FMTSTATE&)> set;
        BYTE bAfter;
    };
    const auto lastOfTwo = [](FMTSTATE& f) { f.iColumn = 2; f.cColumns = 2; };
    const Row rows[] = {
        {"a plain end without columns ends the page", 0x00, [](FMTSTATE&) {}, 0x04},
        {"a page break gets nothing", 0x08, [](FMTSTATE&) {}, 0x08},
        {"a cell end gets nothing", 0x10, [](FMTSTATE&) {}, 0x10},
        {"newspaper columns end the column", 0x00, [](FMTSTATE& f) { f.iColumn = 1; f.cColumns = 2; }, 0x01},
        {"the last newspaper column ends the page too", 0x00, lastOfTwo, 0x05},
        {"parallel columns end the page", 0x00, [](FMTSTATE& f) { f.iColumn = 1; f.cColumns = 2; f.bColumnMode = 0x02; },
         0x04},
        {"a column break before the last column", 0x02, [](FMTSTATE& f) { f.iColumn = 1; f.cColumns = 2; }, 0x02},
        {"a column break in the last column on a page's first line", 0x02,
         [&](FMTSTATE& f) { lastOfTwo(f); f.pageState = kFmtPsFirstLine; }, 0x06},
        {"a row end with no cell open gets nothing", 0x30, [](FMTSTATE& f) { f.iCellColumn = -1; }, 0x30},
        {"a held row ending at the balance depth ends the column", 0x30,
         [](FMTSTATE& f) { f.breakState = kFmtBsRowHold; }, 0x31},
        {"a row end without the pending hold ends the page", 0x30, [](FMTSTATE&) {}, 0x34},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        FmtStateReset();
        r.set(g_fmt);
        BYTE bFlags = r.bFlags;
        FmtMarkSoftEnd(1, &bFlags);
        EXPECT_EQ(bFlags, r.bAfter);
        EXPECT_EQ(g_fmt.breakState & kFmtBsRowHold, 0);
    }
}

// A column break in the last of two newspaper columns ends the page too when a next line would
// not fit below the set: from the note reserve plus vPos, with the line's height and the space
// after it, or from the previous column's depth when that reaches below the line's top; the
// line's descent below that must stay within the page body (14000).
TEST_F(LineEnd, AColumnBreakInTheLastColumnEndsThePageWhenTheNextLineWouldNotFit)
{
    struct Row {
        const char* name;
        std::function<void(FMTSTATE&)> set;
        WORD wPrevBottom;   // where the first column reached
        BYTE bAfter;
    };
    const Row rows[] = {
        {"room below", [](FMTSTATE&) {}, 3000, 0x02},
        {"the next line passes the body", [](FMTSTATE& f) { f.vPos = 13850; }, 3000, 0x06},
        {"the next line ends on the body's bottom", [](FMTSTATE& f) { f.vPos = 13800; }, 3000, 0x02},
        {"the space after the line passes it", [](FMTSTATE& f) { f.vPos = 13750; g_fmtPg.spaceAfterFactor = 0x8000; },
         3000, 0x06},
        {"the note reserve counts", [](FMTSTATE& f) { f.vPos = 13000; f.noteReserve = 850; }, 3000, 0x06},
        {"the first column reaches too deep", [](FMTSTATE&) {}, 13980, 0x06},
        {"the first column leaves room for the descent", [](FMTSTATE&) {}, 13950, 0x02},
        {"the first column above the line's top is not used", [](FMTSTATE& f) { f.vPos = 13800; }, 13700, 0x02},
        {"in the first column nothing", [](FMTSTATE& f) { f.vPos = 13850; f.iColumn = 1; }, 3000, 0x02},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        auto* pSet = static_cast<DSPCOLSET*>(EngListSeek(List(kDspListColSets), 0));
        *pSet = DSPCOLSET{};
        for (DWORD i = 0; i < 2; ++i) {
            *static_cast<DSPCOLUMN*>(EngListSeek(List(kDspListColumns), i)) = DSPCOLUMN{};
            auto* pGap = static_cast<DSPCOLGAP*>(EngListSeek(List(kDspListColGaps), i));
            *pGap = DSPCOLGAP{};
            pGap->gapTop = 1200;
            pGap->bottomPage = i == 0 ? r.wPrevBottom : 0;
        }
        FMTSTATE& f = g_fmt;
        f.iColumn = 2;
        f.cColumns = 2;
        g_fmtPg.colCount = 2;
        r.set(f);
        BYTE bFlags = 0x02;
        FmtMarkSoftEnd(kFmtKindHard, &bFlags);
        EXPECT_EQ(bFlags, r.bAfter);
        EXPECT_EQ(List(kDspListColGaps)->iCurrent, 1u) << "the gap list stays on the current column";
    }
    g_fmtPg.spaceAfterFactor = 0;
}

// Table rows in the page test: a cell end of a row that may not split is measured from the
// row's top and fits; a held row's line that does not fit is the table engine's to refuse;
// the widow protection hands a soft line end that does not fit to the verdict, whose page
// balancing moves the line to the next page when a line stands before it.
TEST_F(LineEnd, PageFullInTablesAndUnderWidowProtection)
{
    struct Row {
        const char* name;
        BYTE bKind, bFlags;
        std::function<void(FMTSTATE&)> set;
        DWORD dwCursor;   // 2: the text's first line ends here; 5: its second
        int iSplit;
        int result;
    };
    const auto heldRow = [](FMTSTATE& f) {
        f.lTablePos = 0;
        f.tblRowFlags = kFmtRowWhole;
        f.iCellRow = 0;
        f.iCellColumn = 0;
        f.vPos = 13950;
        static_cast<DSPROW*>(EngListSeek(&g_eng.doc.aLists[kDspListRows], 0))->topPage = 2000;
    };
    const auto widow = [](FMTSTATE& f) { f.vPos = 13950; f.settings.bWidowOrphan = 1; };
    const Row rows[] = {
        {"a plain line that fits", 1, 0x00, [](FMTSTATE&) {}, 2, 0, 0},
        {"a plain line at the foot", 1, 0x00, [](FMTSTATE& f) { f.vPos = 13950; }, 2, 0, 1},
        {"a cell end of a held row measures from the row's top", 1, 0x10, heldRow, 2, 0, 0},
        {"a held row's line at the foot the engine lets split", 1, 0x00, heldRow, 2, 0, 1},
        {"a held row's line at the foot the engine refuses", 1, 0x00, heldRow, 2, 1, 3},
        {"a soft end at the foot under widow protection, balanced", 0, 0x00, widow, 5, 0, 2},
        {"a soft end at the foot of the text's first line: nothing to balance", 0, 0x00, widow, 2, 0, 1},
        {"a hard end at the foot under widow protection", 1, 0x00, widow, 5, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef")}, r.dwCursor);
        EngListSeek(List(kDspListLines), 0);
        r.set(g_fmt);
        const ScriptedRowCheck check(r.iSplit);
        EXPECT_EQ(FmtTestPageFull(r.bKind, r.bFlags), r.result);
        EXPECT_EQ(EngCodePeek(), 0x00CC) << "the balancing came back to the line end";
        if (r.result == 2) {
            EXPECT_EQ(g_fmtPg.pageCount, 1) << "the line before ended the page";
            EXPECT_EQ(Text()[2], kEngBreakGroup) << "its break became a page end";
        } else {
            EXPECT_EQ(Cursor(), r.dwCursor);
        }
    }
    g_tblSeams = TBLSEAMS{};
}

// In an SGML document the model is asked about each break first; a refusal has the code read
// again with nothing stored.
TEST_F(LineEnd, TheSgmlModelMayRefuseABreak)
{
    for (BOOL fRefused : {FALSE, TRUE}) {
        SCOPED_TRACE(fRefused);
        Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_sgcSeams.fSgmlDocument = TRUE;
        g_sgcSeams.fBreakRefused = fRefused;
        EngSeamCallsClear();
        EXPECT_EQ(End(), fRefused ? kFmtLeAgain : kFmtLeDone);
        EXPECT_EQ(Lines(), fRefused ? 0u : 1u);
        EXPECT_EQ(Calls("SgmBreakTest", 0xCC), 1u);
    }
    g_sgcSeams = SGCSEAMS{};
}

// A paragraph end under widow and orphan protection runs the widow step (the page balancing
// with force 0) before the page test; a soft end, or a line of a table row that may split,
// does not.
TEST_F(LineEnd, AParagraphEndRunsTheWidowStep)
{
    struct Row {
        const char* name;
        BYTE bCode;
        std::function<void(FMTSTATE&)> set;
        WORD cSteps;   // pages begun by the balancing
    };
    const auto on = [](FMTSTATE& f) { f.settings.bWidowOrphan = 1; f.pageState = kFmtPsSoftEnd | kFmtPsPageBegun; };
    const Row rows[] = {
        {"a hard return", 0xCC, on, 1},
        {"protection off", 0xCC, [](FMTSTATE& f) { f.pageState = kFmtPsSoftEnd | kFmtPsPageBegun; }, 0},
        {"a soft return", 0xCF, on, 0},
        {"a table row that may split", 0xCC, [&](FMTSTATE& f) { on(f); f.lTablePos = 0; f.tblRowFlags = kFmtRowMaySplit; },
         0},
        {"a table row that must stay whole", 0xCC, [&](FMTSTATE& f) { on(f); f.lTablePos = 0; f.tblRowFlags = kFmtRowWhole; },
         1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The line "ef" began after a soft return (pageState 0x02) and ends here.
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xCC), Ch("cd"), B(0xCF), Ch("ef"), B(r.bCode), Ch("gh")}, 8);
        EngListSeek(List(kDspListLines), 2);
        g_fmt.lineLimit = 50;   // a soft return's next word never fits: it stays
        g_fmt.lineWidth = 40;
        r.set(g_fmt);
        EXPECT_EQ(End(), kFmtLeDone);
        // The widow step ends the page before "cd": the paragraph cd-ef goes to the next page.
        EXPECT_EQ(g_fmtPg.pageCount, r.cSteps);
        EXPECT_EQ(Text()[2], r.cSteps != 0 ? kEngBreakGroup : BYTE(0xCC));
        g_fmt.lTablePos = kFmtTablePosUnset;
        g_fmt.settings.bWidowOrphan = 0;
    }
}

// A line end stores its temporary indent in the break data and ends it for the next line;
// stepping back over the stored break puts the indent and the line back.
TEST_F(LineEnd, SteppingBackOverAStoredBreakGivesTheIndentBack)
{
    Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 0);
    FMTSTATE& f = g_fmt;
    f.wColLeft = f.wParaLeft = 300;
    f.wColRight = f.wParaRight = 9900;
    f.indentKind = 1;
    f.wLimitLeft = 1500;
    f.wLimitRight = 9900;
    f.limitLeft2 = 300;
    f.limitRight2 = 9900;
    ASSERT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(f.indentKind, 0) << "the hard return ended the indent";
    EXPECT_EQ(f.wLimitLeft, 300);
    ASSERT_EQ(EngCodePeek(), 0x04D0) << "the indent went into the break data";
    BYTE bCode = 0, bSub = 0;
    DWORD cb = 0;
    BYTE *pFlags = nullptr, *pContent = nullptr;
    ASSERT_EQ(EngCodeDecode(&bCode, &bSub, &cb, &pFlags, &pContent), 0);
    EngTextMoveForward(cb);
    EXPECT_EQ(FmtCodeRetreat(), 0x04D0);
    EXPECT_EQ(f.indentKind, 1);
    EXPECT_EQ(f.wLimitLeft, 1500);
    EXPECT_EQ(f.limitLeft2, 300);
    EXPECT_EQ(Cursor(), 2u);
}

// A page whose definition changed is laid out again before its line end is decided.
TEST_F(LineEnd, APendingPageLayoutRunsBeforeTheDecision)
{
    Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 0);
    g_fmt.fmtMode |= 0x0008;
    EXPECT_EQ(End(), kFmtLeDone);
    EXPECT_EQ(g_fmt.fmtMode & 0x0038, 0) << "the page re-layout ran";
    EXPECT_EQ(Lines(), 1u);
}

// A page end in parallel columns that protect their blocks balances the column set from its
// start; at the text's first line the balancing has nothing to move, and the line ends the page
// once, whether or not the set starts at the body's top.
TEST_F(LineEnd, AFullPageInBlockProtectColumnsBalancesTheSet)
{
    for (SHORT setTop : {SHORT(3000), SHORT(1200)}) {
        SCOPED_TRACE(setTop);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        FmtPageStateReset();
        g_fmtPg.colType = kFmtColParallelBlockProtect;
        g_fmtPg.colCount = 2;
        g_fmt.iColumn = 1;
        g_fmt.cColumns = 2;
        g_fmt.bColumnMode = kFmtColParallelBlockProtect;
        static_cast<DSPCOLSET*>(EngListSeek(List(kDspListColSets), 0))->topPage = setTop;
        g_fmt.vPos = 13950;
        EXPECT_EQ(End(), kFmtLeDone);
        EXPECT_EQ(Lines(), 1u);
        EXPECT_EQ(g_fmtPg.pageBalancing, 0);
    }
    FmtPageStateReset();
}

// With codes shown in the margin (display-attribute bits 0x04 and 0x01) the line that ends gets
// the margin marker.
TEST_F(LineEnd, MarginCodesMarkTheLineThatEnds)
{
    for (BYTE bAttr : {BYTE(0x05), BYTE(0x04), BYTE(0x01)}) {
        SCOPED_TRACE(int(bAttr));
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_fmt.bDisplayAttr = bAttr;
        ASSERT_EQ(End(), kFmtLeDone);
        const auto& line = Rec<DSPLINE>(kDspListLines, 0);
        EXPECT_EQ((line.markerState & kDmMarginMarker) != 0, bAttr == 0x05);
    }
}

// Inside a pending reformat range a line that keeps the segment records it was laid out with is
// unchanged: it is justified, only it is redrawn, and its break is not stored again (a hard
// return at the foot of the page stays 0xCC); the next line is begun all the same. A line whose
// segment count changed, and a line laid out for the first time (its record was never stored),
// go the full way: the break becomes the page end it now is.
TEST_F(LineEnd, QuickPathForAnUnchangedLine)
{
    struct Row {
        const char* name;
        DWORD dwDirtyExtent;
        WORD wStoredSegments;
        bool fLaidOut;
        WORD lineTextChars;
        bool fQuick;
        WORD wAfter;
    };
    const Row rows[] = {
        {"an unchanged line in a pending range", 10, 1, true, 4, true, 0xCC},
        {"an unchanged line with no text", 10, 1, true, 0, true, 0xCC},
        {"a line whose segment count changed", 10, 2, true, 4, false, 0x06D0},
        {"a line laid out for the first time", 10, 1, false, 4, false, 0x06D0},
        {"no range pending", 0, 1, true, 4, false, 0x06D0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
        auto* pStored = static_cast<DSPLINE*>(EngListSeek(List(kDspListLines), 0));
        pStored->segmentCount = r.wStoredSegments;
        if (r.fLaidOut)
            pStored->extraFlags3 |= kDx3LaidOut;
        FMTSTATE& f = g_fmt;
        f.lineRec.segmentCount = 1;
        f.lineRec.extraFlags2 = r.lineTextChars == 0 ? 0 : kDx2NoText;
        f.vPos = 13900;
        f.lineTextChars = r.lineTextChars;
        f.justifyKind = 3;   // Right
        f.wLimitLeft = 1200;
        f.wLimitRight = 9600;
        f.lineWidth2 = 400;
        f.segmentTotal = 0;
        auto* pSeg = static_cast<DSPSEGMENT*>(EngListSeek(List(kDspListSegments), 0));
        *pSeg = DSPSEGMENT{};
        g_eng.doc.dwDirtyStart = 20;
        g_eng.doc.dwDirtyExtent = r.dwDirtyExtent;
        g_eng.doc.bFmtFlags = 0;
        g_eng.redraw.flags = kRedrawRangeOpen | kRedrawChangedOnly;
        g_eng.redraw.redrawFirstLine = g_eng.redraw.redrawLastLine = 0;

        ASSERT_EQ(End(), kFmtLeDone);
        EXPECT_EQ(Lines(), 1u) << "the next line was begun";
        const auto& line = Rec<DSPLINE>(kDspListLines, 0);
        EngTextMoveBack(EngTextCursorOffset() - 2);
        EXPECT_EQ(EngCodePeek(), r.wAfter);
        EXPECT_EQ((g_eng.redraw.flags & kRedrawOneLine) != 0, r.fQuick);
        if (r.fQuick) {
            EXPECT_EQ(g_eng.doc.dwDirtyExtent, 0u);
            EXPECT_EQ((line.extraFlags2 & kDx2NoText) != 0, r.lineTextChars == 0);
            EXPECT_EQ((g_eng.doc.bFmtFlags & kEngFmtReformat), 0);
        } else if (r.dwDirtyExtent != 0 && r.fLaidOut) {
            EXPECT_NE((g_eng.doc.bFmtFlags & kEngFmtReformat), 0);
        }
        // The ended line claims its one record; the next line's records follow it.
        EXPECT_NE(line.kindFlags & kDlHasSegments, 0);
        EXPECT_EQ(line.segmentCount, 1u);
        EXPECT_EQ(g_fmt.segmentTotal, 1u);
        EXPECT_EQ(List(kDspListSegments)->iCurrent, 1u) << "on the next line's first segment record";
        // The justification record of the line: written on the quick path, and before the break
        // is stored on the full way, for a line laid out for the first time too.
        const DSPSEGMENT& s = Rec<DSPSEGMENT>(kDspListSegments, 0);
        EXPECT_EQ(s.justification, 3);
        EXPECT_EQ(s.state & kDsgSet, kDsgSet);
        EXPECT_EQ(s.endExtra, 9600 - 400);
    }
}

// An aligned run still open at the line end is settled first; when that carries a line of more
// than one character past its break limit, the line wraps again (5) and nothing is stored.
TEST_F(LineEnd, AnOpenAlignedRunSettledPastTheLimitWrapsAgain)
{
    struct Row {
        const char* name;
        DWORD dwDirtyExtent;
        WORD lineLimit;
        int result;
    };
    const Row rows[] = {
        {"on the quick path", 10, 2500, kFmtLeAgain},
        {"before the break is stored", 0, 2500, kFmtLeAgain},
        {"the settled run still fits", 10, 9000, kFmtLeDone},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        // The first six bytes stand for the tab code's record of the run.
        Make({Ch("rrrrrr"), B(0xCC), Ch("cd")}, 6);
        MarkLaidOut(0, 0);   // the quick path is tried only for a line laid out before
        FMTSTATE& f = g_fmt;
        FMTALIGNRUN& a = f.grp.align;
        a.dwRecord = 0;
        f.alignState = 0x80;   // flush right: the run moves to end at its tab
        a.awPos[kAlignWidth] = a.awPos[kAlignWidth2] = 3000;
        a.awStart[kAlignWidth] = a.awStart[kAlignWidth2] = 1000;
        f.lineWidth = f.lineWidth2 = 1200;   // 200 gathered: the run ends at 3000
        f.lineLimit = r.lineLimit;
        g_eng.doc.dwDirtyExtent = r.dwDirtyExtent;
        EXPECT_EQ(End(), r.result);
        EXPECT_EQ(WdsGetU16(Text().data()), 2800) << "the run's record holds where it now starts";
        if (r.result == kFmtLeAgain) {
            EXPECT_EQ(f.lineWidth, 3000);
            EXPECT_EQ(f.lineLimit, r.lineLimit);
        }
        EXPECT_EQ(Lines(), r.result == kFmtLeDone ? 1u : 0u);
    }
}

// A line end that is decided (its break stored) opens the next line's record from the running
// state the transitions left: after a page break the record belongs to the new page, starts at
// the body's top and is marked as following a page end. A replayed line end keeps the record of
// the line's earlier layout. Both count the line on its page.
TEST_F(LineEnd, ADecidedLineEndOpensTheNextLineAReplayedOneKeepsIt)
{
    for (bool fReplay : {false, true}) {
        SCOPED_TRACE(fReplay ? "replayed" : "decided");
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xC7), Ch("cd")}, 2);
        // The next line's record as an earlier layout left it.
        auto* pNext = static_cast<DSPLINE*>(EngListSeek(List(kDspListLines), 1));
        pNext->kindFlags = kDlHasSegments;
        pNext->topPage = 7;
        EngListSeek(List(kDspListLines), 0);
        if (fReplay) {
            // The reformat range closed just before the line end, as a stored line end leaves it.
            MarkLaidOut(0, 1);
            g_eng.doc.dwDirtyStart = EngTextCursorDistance() + 1;
            g_eng.doc.dwDirtyExtent = 0;
            g_eng.doc.bFmtFlags &= BYTE(~kEngFmtReformat);
        }
        ASSERT_EQ(End(fReplay ? 1 : 0), kFmtLeDone);
        ASSERT_EQ(Lines(), 1u);
        const DSPLINE& r = g_fmt.lineRec;
        const auto* pPage = reinterpret_cast<const DSPPAGE*>(List(kDspListPages)->pCurrent);
        ASSERT_EQ(List(kDspListPages)->iCurrent, 1u) << "the page break began a page";
        if (fReplay) {
            EXPECT_EQ(r.kindFlags, kDlHasSegments);
            EXPECT_EQ(r.topPage, 7);
        } else {
            EXPECT_EQ(r.kindFlags, kEngBreakHardPage | 0x40) << "the break's flags, after a page end";
            EXPECT_EQ(r.page, 1u);
            EXPECT_EQ(r.topPage, SHORT(g_fmt.vPos));
            EXPECT_EQ(g_fmt.vPos, pPage->bodyOffset);
        }
        EXPECT_EQ(pPage->firstLine, 1u);
        EXPECT_EQ(pPage->lineCount, 1u);
        EXPECT_EQ(std::memcmp(List(kDspListLines)->pCurrent, &g_fmt.lineRec, sizeof(DSPLINE)), 0);
    }
}

// The codes of a line are replayed only past the reformat range on a line laid out before; a
// line laid out for the first time has its codes decided wherever it stands, and a text stepped
// without display lists keeps to the range.
TEST_F(LineEnd, OnlyALineLaidOutBeforeReplaysItsCodesPastTheRange)
{
    struct Row {
        const char* name;
        bool fLaidOut;
        bool fInsideRange;
        bool fLists;
        int iReplay;
    };
    const Row rows[] = {
        {"laid out before, past the range", true, false, true, 1},
        {"laid out before, inside the range", true, true, true, 0},
        {"laid out for the first time, past the range", false, false, true, 0},
        {"no display lists, past the range", false, false, false, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xCC), Ch("cd")}, 1);
        if (r.fLaidOut)
            LaidOutBefore();
        g_eng.doc.bFmtFlags &= BYTE(~kEngFmtReformat);
        g_eng.doc.dwDirtyStart = r.fInsideRange ? EngTextLength() : EngTextCursorDistance() + 1;
        g_eng.doc.dwDirtyExtent = r.fInsideRange ? EngTextLength() : 0;
        // A text without display lists: the line list is set aside for the question.
        DAMLIST none{};
        if (!r.fLists)
            std::swap(none, *List(kDspListLines));
        EXPECT_EQ(FmtReplayNow(), r.iReplay);
        if (!r.fLists)
            std::swap(none, *List(kDspListLines));
    }
}

// The first line end of a page (line-state bit 0x04) checks the page again: the line is formatted
// again from its start and its break checked as a recheck, which also looks at the breaks a forced
// page code leaves alone. The re-check's bits go away and the measures come back.
TEST_F(LineEnd, TheFirstLineEndOfAPageChecksThePageAgain)
{
    struct Row {
        const char* name;
        BYTE bCode;
        bool fPageStart;
        int result;
        BYTE bAfter;     // the byte at the line end afterwards
    };
    const Row rows[] = {
        {"a soft return a forced page code left is undone on the re-check", 0xCF, true, kFmtLeAgain, 0x80},
        {"off a page's first line the forced page code's soft return stays", 0xCF, false, kFmtLeDone, 0xCF},
        {"a hard return that checks out goes on", 0xCC, true, kFmtLeDone, 0xCC},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(r.bCode), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        FMTSTATE& f = g_fmt;
        f.lineWidth = WORD(FmtCharWidth('a') + FmtCharWidth('b'));   // the line as measured
        f.interpFlags |= kFmtInterpForcedPage;
        f.bLineState = r.fPageStart ? kFmtLinePageStart : 0;
        EngSeamCallsClear();
        EXPECT_EQ(End(), r.result);
        f.interpFlags &= BYTE(~kFmtInterpForcedPage);
        EXPECT_EQ(Text()[2], r.bAfter);
        EXPECT_EQ(f.bLineState & (kFmtLinePageStart | kFmtLineRecheck), 0);
        EXPECT_EQ(f.breakState & kFmtBsRecheck, 0);
        if (r.fPageStart && r.result == kFmtLeDone) {
            EXPECT_EQ(Lines(), 1u) << "the line end was stored";
            EXPECT_EQ(Cursor(), 2u) << "the recheck comes back to the line end";
        }
    }
    // A first pass that moves the line end (its width was not what the line measures) goes on
    // through the page-tail reformat; the width comes back as it was.
    TearDown();
    SetUp();
    Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 0);
    g_fmt.bLineState = kFmtLinePageStart;
    EngSeamCallsClear();
    BYTE bKind = kEngBreakKindHard, bFlags = 0;
    EXPECT_EQ(FmtRecheckPage(bKind, bFlags), 1);
    EXPECT_EQ(Cursor(), 2u) << "the page's tail was formatted again and the cursor came back";
    EXPECT_EQ(g_fmt.lineWidth, 400);
    // A break that is no longer the one the line end began with answers 2.
    g_fmt.bLineState = kFmtLinePageStart;
    EXPECT_EQ(FmtRecheckPage(bKind, kEngBreakHardPage), 2);
}

// A line passed with its stored break (a hard return laid out before) is justified all the same:
// a justification code put in at its paragraph's start reaches the line, whose record takes the
// new kind and offset though its break is not decided again; a Left line's record is cleared.
TEST_F(LineEnd, AReplayedLineTakesTheJustificationInForce)
{
    struct Row {
        const char* name;
        BYTE justify;
        BYTE justification;   // the record's kind afterwards
        SHORT offset;         // and its offset
    };
    const Row rows[] = {
        {"right", 3, 3, 9600 - 400},
        {"centred", 2, 2, (9600 - 400) / 2},
        {"left", 0, 0, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
        MarkLaidOut(0, 0);
        auto* pSeg = static_cast<DSPSEGMENT*>(EngListSeek(List(kDspListSegments), 0));
        *pSeg = DSPSEGMENT{};
        pSeg->justification = 1;   // what an earlier layout left
        FMTSTATE& f = g_fmt;
        f.justifyKind = r.justify;
        f.alignState = 0;
        f.wLimitLeft = 1200;
        f.wLimitRight = 9600;
        f.lineWidth = f.lineWidth2 = 400;
        ASSERT_EQ(End(1), kFmtLeDone);
        const DSPSEGMENT& s = Rec<DSPSEGMENT>(kDspListSegments, 0);
        EXPECT_EQ(s.justification, r.justification);
        EXPECT_EQ(SHORT(s.endExtra), r.offset);
        const auto& line = Rec<DSPLINE>(kDspListLines, 0);
        EXPECT_NE(line.kindFlags & kDlHasSegments, 0) << "the line claims its record";
        EXPECT_EQ(line.segmentCount, 1u);
    }
}
