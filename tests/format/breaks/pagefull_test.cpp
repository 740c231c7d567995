// pagefull_test.cpp: the page test of a line end on a page of known body: the note minimum of a
// note's text, balanced newspaper columns against their balance depth, and the line end a page
// balancing marked, which the break checks leave as it is.
#include "linetest.h"

#include "display/lines/dspnoteentry.h"
#include "engine/breaks.h"
#include "engine/subdocopen.h"
#include "engine/markers.h"
#include "engine/textstore.h"
#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/interp/interp.h"
#include "format/state/pagebalance.h"

#include <functional>

class PageFull : public LineEndTest {
protected:
    void TearDown() override
    {
        g_eng.doc.wContextKind = 0;
        LineEndTest::TearDown();
    }
    // Three lines "ab", "cd", "ef" ended by hard returns, the cursor at the end of the second.
    void ThreeLinesAtTheSecondEnd()
    {
        Make({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef")}, 5);
        EngListSeek(List(kDspListLines), 1);
    }
};

TEST_F(PageFull, TheNoteMinimumDefaultsToHalfAnInch)
{
    FmtStateReset();
    EXPECT_EQ(g_fmt.settings.wFootnoteMinimum, 600);
    EXPECT_EQ(g_fmt.settings.wEndnoteMinimum, 600);
}

// A note's line that does not fit the page while less than the note minimum of the note stands
// above it on the page goes to the next page: a page break goes in at the line's start, the line
// is laid out again after it, and the cursor is back at the line's end.
TEST_F(PageFull, ANoteKeepsItsMinimumOnThePage)
{
    struct Row {
        const char* name;
        WORD wKind;                              // the sub-document kind
        std::function<void(FMTSTATE&)> set;
        BYTE bFlags;
        int result;
    };
    // The line's top is vPos + noteReserve = 13900: with its 200 it passes the body's 14000.
    const auto foot = [](FMTSTATE& f) { f.vPos = 1500; f.noteReserve = 12400; };   // 300 of the note above it
    const Row rows[] = {
        {"a footnote with 300 above its line", kEngKindNote, foot, 0, 2},
        {"a footnote whose minimum is 300", kEngKindNote,
         [&](FMTSTATE& f) { foot(f); f.settings.wFootnoteMinimum = 300; }, 0, 1},
        {"a footnote with 700 above its line", kEngKindNote, [](FMTSTATE& f) { f.vPos = 1900; f.noteReserve = 12000; },
         0, 1},
        {"an endnote area measures from its top", kEngKindNoteListed,
         [](FMTSTATE& f) { f.vPos = 1500; f.noteReserve = 12400; f.lNoteAreaTop = 1000; }, 0, 2},
        {"an endnote area with its own minimum met", kEngKindNoteListed,
         [](FMTSTATE& f) { f.vPos = 1500; f.noteReserve = 12400; f.lNoteAreaTop = 1000; f.settings.wEndnoteMinimum = 500; },
         0, 1},
        {"the main text has no note minimum", 0, foot, 0, 1},
        {"a second note kind has none either", kEngKindNote2, foot, 0, 1},
        {"a line end with a column break", kEngKindNote, foot, 0x02, 1},
        {"the line is its page's first", kEngKindNote, [&](FMTSTATE& f) { foot(f); f.pageState = kFmtPsFirstLine; }, 0, 1},
        {"while the line is formatted again for a note break", kEngKindNote,
         [&](FMTSTATE& f) { foot(f); f.noteBreakState = kFmtNbRunning; }, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        ThreeLinesAtTheSecondEnd();
        g_eng.doc.wContextKind = r.wKind;
        r.set(g_fmt);
        const BYTE bStateBefore = g_fmt.noteBreakState;
        EXPECT_EQ(FmtTestPageFull(1, r.bFlags), r.result);
        EXPECT_EQ(EngCodePeek(), 0x00CC) << "the cursor is at the line's end";
        if (r.result != 2) {
            EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xCC), Ch("cd"), B(0xCC), Ch("ef")}));
            EXPECT_EQ(g_fmt.noteBreaks, 0);
            EXPECT_EQ(g_fmt.noteBreakState, bStateBefore);
            continue;
        }
        // A page break stands before "cd" (the inserted one, which the text after it made a
        // hard one, stored as the page end it became).
        const BYTES text = Text();
        ASSERT_GT(text.size(), 4u);
        EXPECT_EQ(text[2], 0xCC);
        const WORD wInserted = text[3] == kEngBreakGroup ? WORD(text[3] | text[4] << 8) : text[3];
        EXPECT_NE(EngBreakFlags(EngBreakIndex(wInserted)) & kEngBreakHardPage, 0);
        EXPECT_EQ(BYTES(text.end() - 5, text.end()), Txt({Ch("cd"), B(0xCC), Ch("ef")}));
        EXPECT_EQ(g_fmtPg.pageCount, 1) << "the line went on to the next page";
        EXPECT_EQ(g_fmt.noteBreaks, 1);
        EXPECT_EQ(g_fmt.noteBreakState, kFmtNbInserted);
    }
}

// The line's depth: outside balanced columns its baseline (its top and height less its
// descent); the page goes on below it while a next line as high (200), after the line's descent
// and the space after it, still ends within the body (14000). In balanced columns the depth is
// its bottom. The space after the line comes out beside it.
TEST_F(PageFull, TheLineDepthOfAPlainAndABalancedLine)
{
    struct Row {
        const char* name;
        WORD wPos;
        DWORD dwSpaceAfter;   // the space-after factor, 16.16 of the line height
        int result;
    };
    const Row rows[] = {
        {"a next line ends on the body's bottom", 13600, 0, 0},
        {"a next line passes it", 13601, 0, 1},
        {"the line itself ends on the body's bottom", 13800, 0, 1},
        {"the space after it and a next line end there too", 13550, 0x4000, 0},
        {"the space after it and a next line pass it", 13551, 0x4000, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        ThreeLinesAtTheSecondEnd();
        g_fmt.vPos = r.wPos;
        g_fmtPg.spaceAfterFactor = r.dwSpaceAfter;
        EXPECT_EQ(FmtTestPageFull(1, 0), r.result);
    }
    LONG lAbove = 1000, lDepth = 0, lBelow = 0;
    g_fmtPg.spaceAfterFactor = 0x4000;
    EXPECT_EQ(FmtLineDepth(1, 0, &lAbove, &lDepth, &lBelow), 0);
    EXPECT_EQ(lDepth, 1150);
    EXPECT_EQ(lBelow, 50);
    g_fmt.iColumn = 1;
    g_fmt.cColumns = 2;
    g_fmtPg.colType = kFmtColNewspaperBalanced;
    EXPECT_EQ(FmtLineDepth(1, 0, &lAbove, &lDepth, &lBelow), 1);
    EXPECT_EQ(lDepth, 1200);
    g_fmt.noteReserve = 300;
    Page()->startState.word[kLsColSet] = 5;
    lAbove = 1000;
    EXPECT_EQ(FmtLineDepth(1, 0, &lAbove, &lDepth, &lBelow), 1);
    EXPECT_EQ(lAbove, 700) << "the note reserve is the page's own set's";
    EXPECT_EQ(lDepth, 900);
    g_fmtPg.spaceAfterFactor = 0;
}

// In balanced newspaper columns a line ends its column at the balance depth (the line's top and
// its own height): a table row that is not kept holds the decision for its row end, the last
// column ends only at a break, and above the depth only the page body's bottom ends a line.
TEST_F(PageFull, BalancedColumnsEndAtTheBalanceDepth)
{
    struct Row {
        const char* name;
        std::function<void(FMTSTATE&)> set;
        BYTE bFlags;
        int result;
        bool fRowHold;   // the row end's decision is held (breakState 0x02)
    };
    const auto atDepth = [](FMTSTATE& f) { f.vPos = 4900; };   // reaches 5100
    const auto inRow = [](FMTSTATE& f) { f.vPos = 4900; f.lTablePos = 0; f.iCellRow = 0; f.iCellColumn = 0; };
    const Row rows[] = {
        {"above the depth a plain line fits", [](FMTSTATE& f) { f.vPos = 3000; }, 0x00, 0, false},
        {"above the depth a column break ends the column", [](FMTSTATE& f) { f.vPos = 3000; }, 0x02, 1, false},
        {"at the depth a line ends the column", atDepth, 0x00, 1, false},
        {"at the depth of the last column a plain line goes on", [](FMTSTATE& f) { f.vPos = 4900; f.iColumn = 2; },
         0x00, 0, false},
        {"at the depth of the last column a column break ends it", [](FMTSTATE& f) { f.vPos = 4900; f.iColumn = 2; },
         0x02, 1, false},
        {"at the depth a row end of a row not kept ends the column", inRow, 0x30, 1, true},
        {"at the depth a cell end of a row not kept goes on", inRow, 0x10, 0, true},
        {"the note reserve of a set begun on this page is taken out",
         [](FMTSTATE& f) { f.vPos = 4600; f.noteReserve = 300; }, 0x00, 1, false},
        {"without a balance depth the body's bottom ends the line",
         [](FMTSTATE& f) { f.vPos = 13900; g_fmtPg.balanceDepth = kFmtNoBalance; }, 0x00, 1, false},
        {"without a balance depth a line within the body fits",
         [](FMTSTATE& f) { f.vPos = 4900; g_fmtPg.balanceDepth = kFmtNoBalance; }, 0x00, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        ThreeLinesAtTheSecondEnd();
        FMTSTATE& f = g_fmt;
        f.iColumn = 1;
        f.cColumns = 2;
        g_fmtPg.colType = kFmtColNewspaperBalanced;
        g_fmtPg.balanceDepth = 5000;
        r.set(f);
        EXPECT_EQ(FmtTestPageFull(1, r.bFlags), r.result);
        EXPECT_EQ((f.breakState & kFmtBsRowHold) != 0, r.fRowHold);
    }
    // The page's own column set: its note reserve stays in the depth, which stays below 5000.
    TearDown();
    SetUp();
    ThreeLinesAtTheSecondEnd();
    g_fmt.iColumn = 1;
    g_fmt.cColumns = 2;
    g_fmtPg.colType = kFmtColNewspaperBalanced;
    g_fmtPg.balanceDepth = 5000;
    g_fmt.vPos = 4600;
    g_fmt.noteReserve = 300;
    Page()->startState.word[kLsColSet] = 5;
    EXPECT_EQ(FmtTestPageFull(1, 0), 0) << "4600 + 200 is above the depth";
}

// The line end a page balancing marked to end its page (the interpreter depth equals the mark):
// the break checks leave it as it is, so a soft return there is not undone, and the mark is
// taken when the line end is over.
TEST_F(PageFull, TheBalancingsLineEndIsNotUndone)
{
    Make({Ch("ab"), B(0xCF), Ch("cd"), B(0xCC)}, 2);
    EngListSeek(List(kDspListLines), 0);
    FMTSTATE& f = g_fmt;
    f.interpDepth = 1;
    // Unmarked, the soft return whose next word fits is undone.
    BYTE bKind = 0, bFlags = 0;
    EXPECT_EQ(FmtCheckBreakContext(&bKind, &bFlags, 0), kFmtLeAgain);
    EXPECT_EQ(Text()[2], kCodeSoftSpace);
    // Marked, it stays, and the reformat range's start moves to its end.
    Make({Ch("ab"), B(0xCF), Ch("cd"), B(0xCC)}, 2);
    EngListSeek(List(kDspListLines), 0);
    g_fmtPg.pageBreakDepth = 1;
    g_eng.doc.dwDirtyStart = 5;
    g_eng.doc.dwDirtyExtent = 3;
    EXPECT_EQ(FmtCheckBreakContext(&bKind, &bFlags, 0), kFmtLeDone);
    EXPECT_EQ(Text()[2], 0xCF);
    EXPECT_EQ(g_eng.doc.dwDirtyStart, 8u);
    EXPECT_EQ(g_eng.doc.dwDirtyExtent, 0u);
    // The whole line end: the soft return ends the page and the mark is gone afterwards.
    EXPECT_EQ(FmtProcessLineEnd(0, nullptr, nullptr, EngCodePeek()), kFmtLeDone);
    EXPECT_EQ(g_fmtPg.pageBreakDepth, 0);
    const BYTES text = Text();
    ASSERT_GT(text.size(), 3u);
    EXPECT_EQ(text[2], kEngBreakGroup);
    EXPECT_EQ(EngBreakKind(text[3]), 0) << "still a soft return";
    EXPECT_NE(EngBreakFlags(text[3]) & kEngBreakPageEnd, 0) << "that ends the page";
    // A mark of another depth is not this line end's.
    TearDown();
    SetUp();
    Make({Ch("ab"), B(0xCF), Ch("cd"), B(0xCC)}, 2);
    EngListSeek(List(kDspListLines), 0);
    g_fmt.interpDepth = 1;
    g_fmtPg.pageBreakDepth = 2;
    EXPECT_EQ(FmtProcessLineEnd(0, nullptr, nullptr, EngCodePeek()), kFmtLeAgain);
    EXPECT_EQ(g_fmtPg.pageBreakDepth, 2);
    g_fmtPg.pageBreakDepth = 0;
}

// A table row that reaches the balance depth holds its decision to its row end; while it is held
// a paragraph setting at the start of a row's line, with no text before it, takes a break in
// front of it (the setting starts a line of its own), and once the row has ended it takes none.
TEST_F(PageFull, AHeldRowPutsABreakBeforeASettingUntilTheRowEnds)
{
    ThreeLinesAtTheSecondEnd();
    FMTSTATE& f = g_fmt;
    f.iColumn = 1;
    f.cColumns = 2;
    g_fmtPg.colType = kFmtColNewspaperBalanced;
    g_fmtPg.balanceDepth = 5000;
    f.vPos = 4900;   // the line reaches 5100
    f.lTablePos = 0;
    f.iCellRow = 0;
    f.iCellColumn = 0;
    ASSERT_EQ(FmtTestPageFull(1, kFmtBreakCell), 0) << "a cell end at the depth goes on, the row held";
    g_eng.doc.hPendingEdit = kEngMarkNone;
    const BYTES setting = W(0x00D3, 0, {1, 0, 2, 0});
    struct Step {
        const char* name;
        BYTE bRowEndFlags;   // a row end met before the setting (0: none)
        bool bBreaks;
    };
    const Step steps[] = {
        {"while the row is held", 0, true},
        {"after the row's end", BYTE(kFmtBreakCell | kFmtBreakRow), false},
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.name);
        if (s.bRowEndFlags != 0) {
            BYTE bFlags = s.bRowEndFlags;
            FmtMarkSoftEnd(1, &bFlags);
        }
        Make({setting, Ch("x")}, 0);
        f.lineTextChars = 0;
        f.indentKind = 0;
        EXPECT_EQ(FmtBreakBeforeSetting(), s.bBreaks ? kFmtInterpRestart : 0);
        EXPECT_EQ(Text(), s.bBreaks ? Txt({B(0xB9), setting, Ch("x")}) : Txt({setting, Ch("x")}));
    }
}
