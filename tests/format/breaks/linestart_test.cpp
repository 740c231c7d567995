// linestart_test.cpp: beginning the next line: the vertical advance, the line and paragraph
// lists, the transitions and the new line's start; line numbering.
#include "linetest.h"

#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linestart.h"
#include "display/lines/typingpage.h"
#include "tools/asyougo.h"
#include "format/breaks/pagestate.h"

#include "engine/enginetest.h"
#include "display/dspstate.h"

#include <cmath>

class LineStart : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        FMTSTATE& f = g_fmt;
        f.lineAscent = 150;
        f.lineDescent = 50;
        f.vPos = 1200;
        f.vPos2 = 0;
        f.lineTextChars = 4;
        f.lineWidth = 900;
    }
};

TEST_F(LineStart, AHardEndMovesDownAndStoresTheLine)
{
    // The cursor stands before a one-byte break code; the next line starts after it.
    Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 2);
    FMTSTATE& f = g_fmt;
    f.lineRec.textStart = 0;
    f.lineRec.lineNumber = 0x77;
    f.countUnit = 1;
    f.countFactor = 2;
    // What the list already holds after the line is what the next line starts from.
    static_cast<DSPLINE*>(EngListSeek(List(kDspListLines), 1))->textStart = 3;
    EngListSeek(List(kDspListLines), 0);
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    // The next records are current (read before the reads below move them).
    EXPECT_EQ(List(kDspListLines)->iCurrent, 1u);
    EXPECT_EQ(List(kDspListParagraphs)->iCurrent, 1u);

    EXPECT_EQ(f.vPos, 1400);
    EXPECT_EQ(f.vPos2, 200);
    EXPECT_EQ(f.vCount, 2);
    EXPECT_EQ(Rec<DSPLINE>(kDspListLines, 0).lineNumber, 0x77);
    EXPECT_EQ(f.lineRec.textStart, 3u);
    EXPECT_EQ(f.lineRec.extraFlags2 & kDx2Changed, 0);   // it starts where it started before
    EXPECT_EQ(f.paraCount, 1u);
    EXPECT_EQ(Rec<FMTPARAREC>(kDspListParagraphs, 0).flags, kFmtParaEnded);
    // The running measures start again for the new line.
    EXPECT_EQ(f.lineWidth, 0);
    EXPECT_EQ(f.lineTextChars, 0);
    EXPECT_EQ(f.lineAscent, 0);
    EXPECT_EQ(f.runAscent, 150);
    EXPECT_EQ(Page()->pageHeightNormal, 200);
    EXPECT_TRUE(SeamCallNames().empty());
}

TEST_F(LineStart, WhileTypingALineStartPutsTheTypingPageBack)
{
    Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 2);
    // The snapshot of the page typing began on: its reformat range ends farther from the end of
    // the text than the current one, whose formatting went on past it.
    g_eng.dwModeFlags = kEngModeTypingPart;
    g_dsp.typingPageSnap = DSPTYPINGSNAP{};
    g_dsp.typingPageSnap.dwDirtyStart = 40;
    g_dsp.typingPageSnap.vCount = 9;
    g_dsp.typingPageSnap.vPos = 3000;
    g_eng.doc.dwDirtyStart = 2;
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    EXPECT_EQ(g_eng.dwModeFlags, kEngModeTypingPart | kDspModeLineBegun);
    EXPECT_EQ(g_eng.doc.dwDirtyStart, 40u);
    EXPECT_EQ(g_fmt.vCount, 9);
    EXPECT_EQ(g_fmt.vPos, 3000) << "the larger of the advanced and the saved position";
    EXPECT_EQ(List(kDspListLines)->iCurrent, 1u) << "the line itself is stored as always";
}

TEST_F(LineStart, ALineStartingElsewhereIsMarkedChanged)
{
    Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 2);
    static_cast<DSPLINE*>(EngListSeek(List(kDspListLines), 1))->textStart = 9;
    EngListSeek(List(kDspListLines), 0);
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    EXPECT_EQ(g_fmt.lineRec.textStart, 3u);
    EXPECT_NE(g_fmt.lineRec.extraFlags2 & kDx2Changed, 0);
}

TEST_F(LineStart, ASoftEndBesideTheLastLineDoesNotMove)
{
    Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 2);
    FMTSTATE& f = g_fmt;
    f.lineFlags2 = kFmtLf2NoAdvance;
    // The record the next line opens from keeps the right edge it had.
    static_cast<DSPLINE*>(EngListSeek(List(kDspListLines), 1))->keptRight = 4321;
    EngListSeek(List(kDspListLines), 0);
    FmtBeginLine(0, kFmtKindInserted, 0, 0);
    EXPECT_EQ(f.vPos, 1200);
    EXPECT_EQ(f.vPos2, 0);
    EXPECT_EQ(f.vCount, 0);
    EXPECT_NE(Rec<DSPLINE>(kDspListLines, 0).extraFlags2 & kDx2BandGoesOn, 0);
    EXPECT_NE(f.lineRec.extraFlags & kDxSharesBand, 0);
    EXPECT_EQ(f.lineRec.left, 4321);
    EXPECT_EQ(FmtContinueLimit(), 4321) << "the continuing segment's limit is the kept edge";
    EXPECT_NE(f.pageState & kFmtPsSoftEnd, 0);
    EXPECT_EQ(f.paraCount, 0u);
    EXPECT_EQ(List(kDspListParagraphs)->iCurrent, 0u);   // no paragraph record was closed

    // A hard end moves down whatever lineFlags2 says.
    f.lineAscent = 150;
    f.lineDescent = 50;
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    EXPECT_EQ(f.vPos, 1400);
    EXPECT_EQ(f.lineRec.extraFlags & kDxSharesBand, 0);
    EXPECT_EQ(FmtContinueLimit(), 0) << "a line below the one before continues nothing";
}

TEST_F(LineStart, TransitionsRunInNestingOrderAfterTheAdvance)
{
    struct ROW {
        const char* name;
        WORD flags;
        SHORT rowNumber;            // after the line start; the row was 3
        WORD rowSpaceAbove;         // was 7
        bool inTable;
    };
    const ROW rows[] = {
        {"cell", 0x10, 3, 7, true},
        {"row end", 0x30, 4, 100, true},
        {"table end", 0x70, -1, 100, false},
        {"column without columns", 0x01, 3, 7, true},
    };
    Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 2);
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.vPos = 1200;
        g_fmt.lTablePos = 0;
        g_fmt.iCellRow = 3;
        g_fmt.rowSpaceAbove = 7;
        FmtBeginLine(0, kFmtKindHard, r.flags, 0);
        EXPECT_EQ(g_fmt.iCellRow, r.rowNumber);
        EXPECT_EQ(g_fmt.rowSpaceAbove, r.rowSpaceAbove);
        EXPECT_EQ(g_fmt.lTablePos != kFmtTablePosUnset, r.inTable);
        EXPECT_EQ(g_fmt.vPos, 1200);   // a break with flags leaves the position to the transition
    }
    g_fmt.lTablePos = kFmtTablePosUnset;
    // A page end opens the next page: its record is appended and vPos stands at its body top.
    const DWORD iPage = List(kDspListPages)->iCurrent;
    g_fmt.vPos = 1200;
    FmtBeginLine(0, kFmtKindHard, 0x04, 0);
    EXPECT_EQ(List(kDspListPages)->iCurrent, iPage + 1);
    const DSPPAGE& page = Rec<DSPPAGE>(kDspListPages, iPage + 1);
    EXPECT_EQ(page.firstLine, List(kDspListLines)->iCurrent) << "the line just opened is the page's first";
    EXPECT_EQ(g_fmt.vPos, page.bodyOffset);
    EXPECT_NE(g_fmt.pageState & kFmtPsPageBegun, 0);
    EngSeamCallsClear();
    // With the advance skipped no transition runs.
    g_fmt.lineFlags2 = kFmtLf2NoAdvance;
    FmtBeginLine(0, 0, 0x0C, 0);
    EXPECT_TRUE(SeamCallNames().empty());
}

TEST_F(LineStart, AFreshPageStoresItsBodyLimitsAndAligns)
{
    Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 2);
    FMTSTATE& f = g_fmt;
    f.pageState = kFmtPsPageBegun;
    f.pageBodyLeft = 1200;
    f.pageBodyRight = 9000;
    Page()->numberPosKind = 2;   // one past the line start's mode: the middle of the body
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    EXPECT_EQ(Page()->bodyLeft, 1200);
    EXPECT_EQ(Page()->bodyRight, 9000);
    EXPECT_EQ(Page()->numberX, 5100);
    EXPECT_EQ(f.pageState & kFmtPsPageBegun, 0);
}

TEST_F(LineStart, LineNumbersShowEveryIntervalAndRestartAtAPage)
{
    Make({Ch("ab")}, 0);
    FMTSTATE& f = g_fmt;
    f.lineNumFlags = kLnOn | kLnRestartPage;
    f.lineNumber = 1;
    f.lineNumFirst = 2;
    f.lineNumInterval = 2;
    f.lineNumRestart = 5;
    f.lineTextChars = 1;
    f.lineRec.areaLeft = 1200;
    std::vector<int> shown;
    for (int i = 0; i < 5; ++i) {
        f.lineRec.extraFlags3 = 0;
        FmtLineNumberStep(kFmtKindHard, 0);
        shown.push_back((f.lineRec.extraFlags3 & kDx3ShowsNumber) != 0 ? f.lineRec.lineNumber : 0);
    }
    EXPECT_EQ(shown, (std::vector<int>{0, 2, 0, 4, 0}));
    EXPECT_EQ(f.lineRec.numberEdge, 1200);
    EXPECT_EQ(f.lineNumber, 6);
    FmtLineNumberStep(kFmtKindHard, 0x04);
    EXPECT_EQ(f.lineNumber, 5);

    // A blank line counts only when blank lines are counted; an interval of 0 counts as 1.
    f.lineTextChars = 0;
    f.lineNumInterval = 0;
    f.lineNumber = 7;
    FmtLineNumberStep(kFmtKindHard, 0);
    EXPECT_EQ(f.lineNumber, 7);
    f.lineNumFlags |= kLnCountBlank;
    f.lineRec.extraFlags3 = 0;
    FmtLineNumberStep(kFmtKindHard, 0);
    EXPECT_EQ(f.lineNumber, 8);
    EXPECT_NE(f.lineRec.extraFlags3 & kDx3ShowsNumber, 0);

    // A line beside the last one, and any line of a header, is not counted.
    f.lineRec.extraFlags = kDxSharesBand;
    FmtLineNumberStep(kFmtKindHard, 0);
    EXPECT_EQ(f.lineNumber, 8);
    f.lineRec.extraFlags = 0;
    g_eng.doc.wContextKind = 3;
    f.lineRec.lineNumber = 0;
    FmtLineNumberStep(kFmtKindHard, 0);
    EXPECT_EQ(f.lineNumber, 8);
    EXPECT_EQ(f.lineRec.lineNumber, 0);
}

TEST_F(LineStart, ANewNumberingSettingIsAppended)
{
    FMTSTATE& f = g_fmt;
    f.docLineNumDef = DSPLINENUMDEF{0x0123, 0x0200, {1, 2, 3, 4}, 0, 0, 0};
    f.docLineNumFirst = 10;
    f.lineNumDef.distance = 600;
    f.lineNumDef.style = 3;
    f.lineNumFlags = kLnOn | kLnDistanceLeft;
    // The list starts with its first block; the first setting follows record 0, as the
    // display's count of settings (one more at each line that begins one) reads it.
    FmtAppendLineNumDef();
    const DSPLINENUMDEF& d = Rec<DSPLINENUMDEF>(kDspListLineNumDefs, 1);
    EXPECT_EQ(d.font, 0x0123);
    EXPECT_EQ(d.attributes, 0x0200);
    EXPECT_EQ(d.color[3], 4);
    EXPECT_EQ(d.distance, 600);
    EXPECT_EQ(d.numberFlags, kLnOn | kLnDistanceLeft);
    EXPECT_EQ(d.style, 3);
    EXPECT_EQ(f.lineNumFirst, 10);

    // Frozen settings are written as they stand.
    f.lineNumLock = 0x01;
    f.docLineNumDef.font = 0x0999;
    FmtAppendLineNumDef();
    EXPECT_EQ(Rec<DSPLINENUMDEF>(kDspListLineNumDefs, 2).font, 0x0123);
}

TEST_F(LineStart, AStepBackStoresTheLineAndTakesThePreviousOne)
{
    Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 2);
    FMTSTATE& f = g_fmt;
    f.lineRec.lineNumber = 11;
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    f.lineRec.lineNumber = 12;
    EngListSeek(List(kDspListPages), 1);
    g_fmtPg.pageCount = 2;
    FmtLineRecordStepBack(kFmtKindHard, 0x04);
    EXPECT_EQ(f.lineRec.lineNumber, 11);
    EXPECT_EQ(List(kDspListLines)->iCurrent, 0u);
    EXPECT_EQ(Rec<DSPLINE>(kDspListLines, 1).lineNumber, 12);
    EXPECT_EQ(List(kDspListPages)->iCurrent, 0u) << "a page end steps the page list back";
    EXPECT_EQ(g_fmtPg.pageCount, 1);

    // At the first line the record stays; the page and column steps still run.
    EngListSeek(List(kDspListLines), 0);
    FmtLineRecordStepBack(0, 0);
    EXPECT_EQ(f.lineRec.lineNumber, 11);
    EXPECT_EQ(List(kDspListLines)->iCurrent, 0u);
}

TEST_F(LineStart, ASkewedCellLineMovesFurtherUnlessTheFactorIsARightAngle)
{
    struct ROW {
        const char* name;
        BYTE skewFlags;             // the cell's
        double factor;              // the table's horizontal factor
        WORD vPos;
    };
    // Line height 200: half of it over the factor.
    const ROW rows[] = {
        {"factor 0.5", 0x20, 0.5, 1200 + 200 + 200},
        {"negative factor counts by its size", 0x20, -2.0, 1200 + 200 + 50},
        {"text not skewed", 0x00, 0.5, 1200 + 200},
        {"factor 0 from a right angle", 0x20, 0.0, 1200 + 200},
        {"a factor too small to fit", 0x20, 1e-9, 1200 + 200},
        {"not a number", 0x20, std::nan(""), 1200 + 200},
    };
    Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 2);
    auto* pTable = static_cast<DSPTABLE*>(EngListSeek(List(kDspListTables), 0));
    auto* pCell = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 0));
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        f.lTablePos = 0;
        f.iCellColumn = 0;
        pTable->horizontalSkewFactor = r.factor;
        pTable->verticalSkewFactor = 3.0;   // for cells of the skewed column only
        pCell->skewFlags = r.skewFlags;
        f.lineAscent = 150;
        f.lineDescent = 50;
        f.vPos = 1200;
        f.vPos2 = 1200;
        FmtBeginLine(0, kFmtKindHard, 0, 0);
        EXPECT_EQ(f.vPos, r.vPos);
        EXPECT_EQ(f.vPos2, r.vPos);
    }
}

TEST_F(LineStart, ABorderClosedBelowTheLineAddsItsInset)
{
    Make({Ch("ab"), B(kCodeSoftSpace), Ch("cd")}, 2);
    FMTSTATE& f = g_fmt;
    BorderInsets(0, 0, 40, 80);
    f.paraBorderState = kFmtBorderPara;
    f.lineRec.extraFlags = kDxBorderLast;
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    EXPECT_EQ(f.vPos, 1200 + 200 + 80);
    EXPECT_EQ(f.vPos2, 200 + 80);

    // Beside boxes the page-view measure goes without the inset.
    f.boxLineMode = 1;
    f.lineAscent = 150;
    f.lineDescent = 50;
    f.lineRec.extraFlags = kDxBorderBroken;
    f.vPos = 0;
    f.vPos2 = 0;
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    EXPECT_EQ(f.vPos, 200);
    EXPECT_EQ(f.vPos2, 200 + 40);
}

TEST_F(LineStart, EveryLineWalkedIsCountedOnce)
{
    Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
    EngListSeek(List(kDspListLines), 4);
    g_fmt.cLines = 9;
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    EXPECT_EQ(g_fmt.cLines, 5u) << "the lines stored before the new one";
    FmtLineHook();
    EXPECT_EQ(g_fmt.cLines, 5u) << "the hook does not count it again";
    // The same line formatted again after a step back is not counted twice.
    EngListSeek(List(kDspListLines), 4);
    FmtBeginLine(0, kFmtKindHard, 0, 0);
    EXPECT_EQ(g_fmt.cLines, 5u);
    // A text measured without its lists begins no lines: the hook counts them.
    DAMLIST saved = *List(kDspListLines);
    List(kDspListLines)->cPerBlock = 0;
    FmtLineHook();
    EXPECT_EQ(g_fmt.cLines, 6u);
    *List(kDspListLines) = saved;

    Page()->lineCount = 12;
    FmtLineCountHook();
    EXPECT_EQ(g_fmt.dwLineNumber, 12u) << "the cursor's line number on its page";
}

TEST_F(LineStart, ProofingMarksTheLinesOfKindsNotYetPending)
{
    struct ROW {
        const char* name;
        BYTE mode, pending, forced, state;
        bool atEnd;
        BYTE marks, pagePending;
        bool attrDrawing;
    };
    const ROW rows[] = {
        {"all pending", 0x01, 0x01, 0, 0, false, 0, 0xEE, true},
        {"grammar not pending", 0x03, 0x01, 0, 0, false, 0xFE, 0x01, true},
        {"forced", 0x01, 0x01, 0x02, 0, false, 0xFE, 0x01, true},
        {"forced pending kind", 0x01, 0x03, 0x02, 0, false, 0xFE, 0x01, true},
        {"at the end of the text", 0x01, 0x01, 0, 0, true, 0xFE, 0x01, true},
        {"a check running over spelling", 0x01, 0x00, 0, 1, false, 0xFF, 0x00, true},
        {"a check running, spelling off", 0x02, 0x02, 0, 1, false, 0, 0xEE, false},
    };
    const PRFASYOUGO saved = g_prfAsYouGo;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        if (r.atEnd)
            Make({Ch("ab")}, 2);
        else
            Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
        EngListSeek(List(kDspListLines), 0);
        g_fmt.lineRec = DSPLINE{};
        Page()->proofPending = 0xEE;
        g_prfAsYouGo.bMode = r.mode;
        g_fmt.proofPending = r.pending;
        g_fmt.proofForced = r.forced;
        g_fmt.proofState = r.state;
        FmtBeginLine(0, kFmtKindHard, 0, 0);
        const DSPLINE& stored = Rec<DSPLINE>(kDspListLines, 0);
        EXPECT_EQ(stored.proofMarks, r.marks);
        EXPECT_EQ(Page()->proofPending, r.pagePending);
        EXPECT_EQ((stored.extraFlags2 & kDx2Attributes1) != 0, r.attrDrawing);
    }
    g_prfAsYouGo = saved;
}
