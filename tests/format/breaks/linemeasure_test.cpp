// linemeasure_test.cpp: line height and advance, the count step, page body limits, tab stops,
// the end of the temporary indent, the slack of a soft line end and the line limits.
#include "linetest.h"

#include "format/breaks/lineend.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "display/viewstate.h"
#include "frame/docwndinfo.h"
#include "frame/seams.h"

using LineMeasure = LineTest;

// Each row sets every spacing field that the two calls are tested on, so no row leans on the one
// before it. The advance builds on the height and then takes leading, line factor and paragraph
// spacing, and the expected result never drops below 1.
TEST_F(LineMeasure, HeightAndAdvanceFollowTheSpacingRules)
{
    struct ROW {
        const char* name;
        WORD fixed, ascent, descent, minHeight;
        // Signed, because leading may pull lines together: -50 on a height of 20 leaves -30, and
        // the expected advance is then 1.
        SHORT leading;
        // A factor with 0x10000 as one, so 0x20000 turns the height of 150 into an advance of 300
        // and 0x8000 halves it.
        DWORD spacing;
        SHORT paraAmount;
        // Counts at a hard end only when the paragraph amount is 0. With 0x18000 a plain advance
        // of 150 becomes 225, while an amount of 90 gives 150 + 90 = 240 and the factor is passed
        // over.
        DWORD paraFactor;
        BYTE kind, noPara;
        WORD height;
        LONG advance;
    };
    // The two product rows mark the ends of the range: 0x4000 times 3 is 0xC000, above 0x7FFF, and
    // 1 times 0x8000 / 0x10000 cuts down to 0. Both must give 1, while the height itself stays as
    // measured.
    const ROW rows[] = {
        {"fixed height wins", 240, 100, 50, 300, 0, 0x10000, 0, 0x10000, 0, 0, 240, 240},
        {"measured extents", 0, 100, 50, 60, 10, 0x10000, 0, 0x10000, 0, 0, 150, 160},
        {"smallest height", 0, 20, 10, 200, 0, 0x10000, 0, 0x10000, 0, 0, 200, 200},
        {"double spacing", 0, 100, 50, 0, 0, 0x20000, 0, 0x10000, 0, 0, 150, 300},
        {"negative sum gives 1", 0, 10, 10, 0, -50, 0x20000, 0, 0x10000, 0, 0, 20, 1},
        {"spacing product above 0x7FFF gives 1", 0x4000, 0, 0, 0, 0, 0x30000, 0, 0x10000, 0, 0, 0x4000, 1},
        {"spacing product of 0 gives 1", 0, 1, 0, 0, 0, 0x8000, 0, 0x10000, 0, 0, 1, 1},
        {"hard end adds the paragraph amount", 0, 100, 50, 0, 0, 0x10000, 90, 0x18000, 1, 0, 150, 240},
        {"hard end takes the factor without an amount", 0, 100, 50, 0, 0, 0x10000, 0, 0x18000, 1, 0, 150, 225},
        {"noPara keeps the plain advance", 0, 100, 50, 0, 0, 0x10000, 90, 0x10000, 1, 1, 150, 150},
        {"soft end adds nothing", 0, 100, 50, 0, 0, 0x10000, 90, 0x10000, 2, 0, 150, 150},
        {"a paragraph amount that empties the advance gives 1", 0, 100, 50, 0, 0, 0x10000, -150, 0x10000, 1, 0, 150, 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        f.settings.wLineHeight = r.fixed;
        f.lineAscent = r.ascent;
        f.lineDescent = r.descent;
        f.minHeight = r.minHeight;
        // The settings field is a WORD, so a negative leading goes in as its bit pattern: -50 is
        // stored as 0xFFCE. The paragraph amount below is stored the same way.
        f.settings.wLeading = WORD(r.leading);
        f.settings.dwLineSpacing = r.spacing;
        f.settings.wParaSpacing2 = WORD(r.paraAmount);
        f.settings.dwParaSpacing = r.paraFactor;
        EXPECT_EQ(FmtLineHeight(), r.height);
        EXPECT_EQ(FmtLineAdvance(r.kind, r.noPara), r.advance);
    }
    // The last row leaves line extents of 100 and 50 in place. A result of 70 + 30 = 100 therefore
    // shows that the font's own extents are used and not the line's 150.
    g_fmt.settings.wLineHeight = 0;
    g_fmt.fontAscent = 70;
    g_fmt.fontDescent = 30;
    g_fmt.minHeight = 0;
    EXPECT_EQ(FmtFontLineHeight(), 100);
}

TEST_F(LineMeasure, ATextThatSetsNoSpacingIsSingleSpaced)
{
    // Value-initialised settings stand for a text that chose no spacing. Both line ends must still
    // advance by 178 + 43 = 221 and not fall to the 1 that a product of 0 gives.
    g_fmt.settings = FMTSETTINGS{};
    g_fmt.lineAscent = 178;
    g_fmt.lineDescent = 43;
    EXPECT_EQ(FmtLineAdvance(kFmtKindHard, 0), 221) << "a paragraph's last line";
    EXPECT_EQ(FmtLineAdvance(0, 0), 221) << "a wrapped line";
}

TEST_F(LineMeasure, CountStepUsesTheFactorAfterAParagraph)
{
    // An inserted end counts the bare unit, 2, and a hard end counts unit times factor, 2 * 3 = 6.
    g_fmt.countUnit = 2;
    g_fmt.countFactor = 3;
    EXPECT_EQ(FmtLineCountStep(kFmtKindInserted), 2u);
    EXPECT_EQ(FmtLineCountStep(kFmtKindHard), 6u);
    g_fmt.countUnit = 0x10000;   // the product's low 16 bits are 0
    // 0x10000 * 3 is 0x30000, whose low word is 0. The step is raised to 1 so that a line still
    // moves the count.
    EXPECT_EQ(FmtLineCountStep(kFmtKindHard), 1u);
}

TEST_F(LineMeasure, PageBodyLimitsKeepInsideTheSmallestMargins)
{
    struct ROW {
        const char* name;
        WORD setLeft, setRight;
        WORD left, right;
    };
    // The smallest margin is 300 on either side. A margin that is too large also falls back to 300
    // instead of stopping at the page edge, and the opposite margin keeps its set value.
    const ROW rows[] = {
        {"margins as set", 1200, 1500, 1200, kPageWidth - 1500},
        {"small margins are raised", 100, 200, 300, kPageWidth - 300},
        {"a left margin past the page gives the smallest", 9700, 1200, 300, kPageWidth - 1200},
        {"a right margin past the page gives the smallest", 1200, 9000, 1200, kPageWidth - 300},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.settings.wMarginLeft = r.setLeft;
        g_fmt.settings.wMarginRight = r.setRight;
        WORD w = 0;
        WORD l = 0;
        WORD rt = 0;
        FmtPageBodyLimits(&w, &l, &rt);
        EXPECT_EQ(l, r.left);
        EXPECT_EQ(rt, r.right);
        // The width is checked against the two limits just returned, so all three outputs have to
        // agree whichever margin was replaced.
        EXPECT_EQ(w, rt - l);
    }
}

// Only the web page view (its view's mode word 0) wraps the main text between the fixed insets;
// a draft or page view keeps the margins, whatever the window record's own view setting says.
TEST_F(LineMeasure, PageBodyLimitsTakeTheFixedInsetsOnlyInTheWebView)
{
    g_fmt.settings.wMarginLeft = 1200;
    g_fmt.settings.wMarginRight = 1500;
    VIEWSTATE view{};
    DOCWNDINFO info{};
    info.view = &view;
    // Stays 0 for all three rows while the view's own mode word changes. The differing results
    // thus show which of the two fields decides.
    info.viewMode = 0;   // the record's draft setting
    FrmSetCurDocWndInfo(&info);
    struct ROW {
        const char* name;
        WORD wViewMode;
        WORD left, right;
    };
    const ROW rows[] = {
        {"web page view", 0, kFmtFixedBodyInset, kPageWidth - kFmtFixedBodyInset},
        {"draft view", 1, 1200, kPageWidth - 1500},
        {"page view", 2, 1200, kPageWidth - 1500},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // The record holds a pointer to this local view, so changing the mode here is enough and
        // the record need not be set again.
        view.wViewMode = r.wViewMode;
        WORD w = 0;
        WORD l = 0;
        WORD rt = 0;
        FmtPageBodyLimits(&w, &l, &rt);
        EXPECT_EQ(l, r.left);
        EXPECT_EQ(rt, r.right);
    }
    // The record and its view are locals of this test, so the current record must be cleared
    // before they go out of scope. The EXPECT checks do not return early, so this line is reached
    // even after a row fails.
    FrmSetCurDocWndInfo(nullptr);
}

TEST_F(LineMeasure, NextTabStopLowersTheLimit)
{
    FMTSTATE& f = g_fmt;
    // Entries of -1 hold no stop, which leaves just the stops set below.
    f.tabStops.fill(-1);
    f.tabStops[0] = 100;   // below the smallest left margin: counts as 300
    f.tabStops[1] = 1200;
    f.tabStops[2] = 2400;
    f.spaceWidth = 0;
    WORD wLimit = 5000;
    EXPECT_EQ(FmtNextTabStop(0, &wLimit), 0);
    EXPECT_EQ(wLimit, 300);
    wLimit = 5000;
    // A position exactly on a stop moves on to the next one: from 1200 the limit becomes 2400, not
    // 1200. The result 0 means a stop was found within the limit; 1 means none was, and the limit
    // is left as it came.
    EXPECT_EQ(FmtNextTabStop(1200, &wLimit), 0);
    EXPECT_EQ(wLimit, 2400);
    wLimit = 2000;
    EXPECT_EQ(FmtNextTabStop(1200, &wLimit), 1);   // the next stop lies past the limit
    EXPECT_EQ(wLimit, 2000);
    // With a space width the position first moves by the width less 1.
    f.spaceWidth = 30;
    wLimit = 5000;
    // 1180 + 30 - 1 = 1209 lies past the stop at 1200, so the next one, 2400, is taken.
    EXPECT_EQ(FmtNextTabStop(1180, &wLimit), 0);
    EXPECT_EQ(wLimit, 2400);
    f.tabRelative = 1;
    wLimit = 5000;
    // The position and space width are the same as before, but with tabRelative set the stop at
    // 1200 is no longer passed over.
    EXPECT_EQ(FmtNextTabStop(1180, &wLimit), 0);
    EXPECT_EQ(wLimit, 1200);
}

TEST_F(LineMeasure, ResetIndentReturnsToTheParagraphLimits)
{
    struct ROW {
        const char* name;
        BYTE justify, hyphOptions, align;
        WORD lineLimit;
    };
    // Only the first row widens the line limit, to 8000 + 50 from hyphOverhang. A different
    // justification, or an alignment next to full justification, leaves it at the paragraph's
    // right limit of 8000.
    const ROW rows[] = {
        {"full justification adds the allowance", 1, 0, 0, 8050},
        {"left justification keeps the right limit", 0, 0, 0, 8000},
        {"the document option keeps the right limit", 4, 0x08, 0, 8000},
        {"an alignment keeps the right limit", 1, 0, 0x80, 8000},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        // The call clears the indent and overwrites the limits, so each row has to set up the
        // whole indented state again.
        f.indentKind = 2;
        f.wColLeft = 1000;
        f.wColRight = 9000;
        f.wParaLeft = 1500;
        f.wParaRight = 8000;
        f.wLimitLeft = 2700;
        f.wLimitRight = 6800;
        f.hyphOverhang = 50;
        f.hyphZoneWidth = 9000;   // wider than the limit: the zone is 0, never negative
        f.justifyKind = r.justify;
        f.bHyphOptions = r.hyphOptions;
        f.alignState = r.align;
        FmtResetIndent();
        EXPECT_EQ(f.indentKind, 0);
        // The step remembers how far the indent reached before it was undone: 2700 - 1500 = 1200
        // on the left, and 8000 - 6800 gives the same on the right.
        EXPECT_EQ(f.indentStep, 1200);
        EXPECT_EQ(f.wLimitLeft, 1500);
        EXPECT_EQ(f.wLimitRight, 8000);
        // The second pair of limits returns to the column's edges, 1000 and 9000, while the first
        // pair returns to the paragraph's.
        EXPECT_EQ(f.limitLeft2, 1000);
        EXPECT_EQ(f.limitRight2, 9000);
        EXPECT_EQ(f.lineStartX, 1500);
        EXPECT_EQ(f.lineLimit, r.lineLimit);
        EXPECT_EQ(f.lineReserve, 0);
    }
}

TEST_F(LineMeasure, SlackIsTheRoomASoftEndLeaves)
{
    struct ROW {
        const char* name;
        BYTE kind;
        WORD flags, mode, width;
        WORD slack;
    };
    // The room is 8000 - 5000 = 3000, and a soft end gives up one space of 25. Where the line is
    // too wide, or only 10 units are left for that space, the slack is 0 and not a wrapped WORD.
    const ROW rows[] = {
        {"soft end less a space", 0, 0, 0, 5000, 3000 - 25},
        {"inserted end keeps the whole room", kFmtKindInserted, 0, 0, 5000, 3000},
        {"hard end", kFmtKindHard, 0, 0, 5000, 0},
        {"marked end", kFmtKindMarked, 0, 0, 5000, 0},
        {"flags with 0x01", 0, 0x01, 0, 5000, 0},
        {"a taken break", 0, 0, kFmtModeBreakTaken, 5000, 0},
        {"a line past its right limit", 0, 0, 0, 8100, 0},
        {"less room than a space", 0, 0, 0, 7990, 0},
    };
    Make({Ch("ab")}, 0);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        f.wLimitRight = 8000;
        f.lineLimit = 8000;
        f.spaceWidth = 25;
        f.fmtMode = r.mode;
        f.lineWidth = r.width;
        EXPECT_EQ(FmtLineSlack(r.kind, r.flags), r.slack);
    }
}

TEST_F(LineMeasure, LineLimitsFollowThePageAndTheAdjustments)
{
    FMTSTATE& f = g_fmt;
    f.settings.wMarginLeft = 1200;
    f.settings.wMarginRight = 1200;
    f.settings.sMarginAdjustLeft = 600;
    f.settings.sMarginAdjustRight = -2000;   // the right limit stands 2000 from the left one
    FmtSetLineLimits();
    EXPECT_EQ(f.pageBodyLeft, 1200);
    EXPECT_EQ(f.pageBodyRight, kPageWidth - 1200);
    // The left adjustment moves the limit inward, 1200 + 600 = 1800. The negative right adjustment
    // is then measured from there, 1800 + 2000 = 3800, and not from the right margin.
    EXPECT_EQ(f.wColLeft, 1800);
    EXPECT_EQ(f.wColRight, 3800);
    EXPECT_EQ(f.wParaLeft, 1800);
    EXPECT_EQ(f.wLimitRight, 3800);
    EXPECT_EQ(f.lineStartX, 1800);
    EXPECT_NE(f.fmtMode & kFmtModeSeekEnd, 0);

    // A left adjustment from the other side never passes the page's smallest left margin, and
    // a right limit not right of the left one becomes one unit right of it.
    f.settings.sMarginAdjustLeft = -20000;
    f.settings.sMarginAdjustRight = 0;
    f.settings.wMarginLeft = 9000;
    f.settings.wMarginRight = 0;
    FmtSetLineLimits();
    // 9000 - 20000 is far below zero, so the limit stops at the smallest left margin, 300.
    EXPECT_EQ(f.wColLeft, 300);

    // Kept paragraph limits stay; a backward step leaves the line start alone.
    f.settings.sMarginAdjustLeft = 0;
    f.settings.wMarginLeft = 1200;
    // Plain assignment replaces the whole mode word, so the seek-end bit set by the earlier calls
    // is gone and the last check sees only what this call does.
    f.fmtMode = kFmtModeKeepParaLimits;
    // 2222 and the line start of 7 below match no margin or adjustment, so finding them unchanged
    // shows that the call did not write them.
    f.wParaLeft = 2222;
    f.lineStartX = 7;
    g_eng.doc.bFmtFlags = kFmtStepBackward;
    FmtSetLineLimits();
    EXPECT_EQ(f.wParaLeft, 2222);
    EXPECT_EQ(f.wColLeft, 1200);
    EXPECT_EQ(f.lineStartX, 7);
    EXPECT_EQ(f.fmtMode & kFmtModeSeekEnd, 0);
}

TEST_F(LineMeasure, AnIndentFromBothSidesWithoutRoomIsDropped)
{
    FMTSTATE& f = g_fmt;
    f.tabStops.fill(-1);
    f.tabStops[0] = 2400;
    f.tabStops[1] = 3600;
    f.spaceWidth = 0;
    f.settings.wMarginLeft = 1200;
    f.settings.wMarginRight = 1200;
    f.indentKind = 2;
    f.wParaLeft = 1200;
    f.wLimitLeft = 3600;   // indented over two stops
    FmtSetLineLimits();
    EXPECT_EQ(f.indentKind, 2);
    EXPECT_EQ(f.wLimitLeft, 3600);
    // The left indent of 3600 - 1200 = 2400 is repeated on the right, taken off the page's right
    // limit.
    EXPECT_EQ(f.wLimitRight, kPageWidth - 1200 - 2400);

    // Narrow margins leave no room right of the indented left limit.
    f.settings.wMarginRight = kPageWidth - 4000;
    FmtSetLineLimits();
    EXPECT_EQ(f.indentKind, 0);
    EXPECT_EQ(f.wLimitLeft, 1200);
    EXPECT_EQ(f.wLimitRight, 4000);
}

TEST_F(LineMeasure, TheVerticalSubCodeRestoresThePositions)
{
    Page()->absTopPage = 100000;
    Page()->absTopNormal = 50000;
    // Three words, low byte first: 0x2710 is the 10000 expected in vPos, 0x03E8 the 1000 in vPos2,
    // and the last is the count of 5.
    const BYTE payload[6] = {0x10, 0x27, 0xE8, 0x03, 0x05, 0x00};
    FmtRestoreVPos(payload, kFmtKindHard, 0, 0);
    EXPECT_EQ(g_fmt.vPos, 10000);
    EXPECT_EQ(g_fmt.vPos2, 1000);
    EXPECT_EQ(g_fmt.vCount, 5);
    // Each absolute top is its own page base plus the restored position: 100000 + 10000 here and
    // 50000 + 1000 for the second.
    EXPECT_EQ(g_fmt.absTop, 110000);
    EXPECT_EQ(g_fmt.absTop2, 51000);
    FmtVPosToPageTop();
    EXPECT_EQ(g_fmt.vPos, 1200);
    // Moving to the page top must change vPos and absTop together, so that absTop remains the page
    // base plus vPos: 100000 + 1200.
    EXPECT_EQ(g_fmt.absTop, 101200);
}

TEST_F(LineMeasure, TheIndentEndsAtAHardEndOrABreakWithoutColumnFlags)
{
    struct ROW {
        const char* name;
        BYTE kind;
        WORD flags;
        bool ends;
    };
    // A hard end closes the indent even with flag 0x01 set; the same flag at a soft end keeps it.
    const ROW rows[] = {
        {"hard end", kFmtKindHard, 0x01, true},
        {"soft end without flags", 0, 0, true},
        {"soft end at a column", 0, 0x01, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Set again in each row, because a row that ends the indent leaves 0 behind.
        g_fmt.indentKind = 1;
        FmtEndIndentAtBreak(nullptr, r.kind, r.flags, 0);
        EXPECT_EQ(g_fmt.indentKind == 0, r.ends);
    }
}

TEST_F(LineMeasure, TheTopAllowanceAddsTheInsetsAboveTheText)
{
    struct ROW {
        const char* name;
        BYTE border;
        WORD column;
        LONG table;
        WORD flags;
        BYTE first;
        WORD top;
        // The default lets rows that are not about balancing or re-checking leave the value out
        // and run with 0.
        BYTE breakState = 0;
    };
    // Insets: spacing 10, first 20, second 40; row spacing below 48.
    const ROW rows[] = {
        {"nothing in force", 0, 0, kFmtTablePosUnset, 0, 1, 1000},
        {"first line of a border", kFmtBorderPara, 0, kFmtTablePosUnset, 0, 1, 1020},
        {"after a column end", kFmtBorderPara, 0, kFmtTablePosUnset, 0x01, 0, 1040},
        {"a plain line of a border", kFmtBorderPara, 0, kFmtTablePosUnset, 0, 0, 1000},
        {"column spacing", kFmtBorderSpacing, 2, kFmtTablePosUnset, 0, 0, 1010},
        {"spacing without columns", kFmtBorderSpacing, 0, kFmtTablePosUnset, 0, 0, 1000},
        {"column spacing while balancing", kFmtBorderSpacing, 2, kFmtTablePosUnset, 0, 0, 1000, kFmtBsBalancing},
        {"column spacing in the balancing's second pass", kFmtBorderSpacing, 2, kFmtTablePosUnset, 0, 0, 1000,
         kFmtBsBalanceSecond},
        {"column spacing during a page re-check", kFmtBorderSpacing, 2, kFmtTablePosUnset, 0, 0, 1010, kFmtBsRecheck},
        {"in a table", 0, 0, 0, 0, 0, 1048},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        BorderInsets(10, 20, 40, 80);
        f.paraBorderState = r.border;
        f.iColumn = r.column;
        f.lTablePos = r.table;
        f.breakState = r.breakState;
        EXPECT_EQ(FmtLineTopAllowance(1000, r.flags, r.first), r.top);
        // Cleared after each row so that no balancing state stays behind in the shared format
        // state once the loop ends.
        f.breakState = 0;
    }
}
