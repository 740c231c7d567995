// linerecord_test.cpp: the baseline and its screen correction, closing a line record and
// opening the next one.
#include "linetest.h"

#include "format/breaks/linemeasure.h"
#include "format/breaks/linerecord.h"
#include "format/breaks/linereset.h"
#include "format/handlers/justify.h"
#include "engine/redrawflags.h"
#include "display/viewstate.h"
#include "display/dspstate.h"

using LineRecord = LineTest;

// Exercises how a line's geometry is settled while text is formatted: its baseline, the shift that
// makes room for a larger screen font, its border and row spacing, and its edges. Each test fills
// the shared formatter state g_fmt, seeks the lists to the entry that is to be current, calls a
// format routine, and reads the result from the line record, the current page or the lists.
// Opening gives the record its tops, closing completes it and feeds the page's widest line and the
// document's width, and realigning carries a grown line's measures back to earlier lines of its
// band.
TEST_F(LineRecord, BaselineOfFixedAndMeasuredLines)
{
    FMTSTATE& f = g_fmt;
    // A fixed line height puts the baseline at three quarters of it, whatever the fonts measure:
    // 240 * 3 / 4 = 180.
    f.settings.wLineHeight = 240;
    EXPECT_EQ(FmtLineBaseline(), 180);
    f.settings.wLineHeight = 0;
    f.lineAscent = 40;
    f.lineDescent = 20;
    // The extents add up to 60, less than 200, so the smallest height stands in for them and is
    // split like a fixed height: 200 * 3 / 4 = 150. With a smallest height of 60 the extents
    // suffice and the measured ascent of 40 is the baseline.
    f.minHeight = 200;
    EXPECT_EQ(FmtLineBaseline(), 150);   // extents below the smallest height
    f.minHeight = 60;
    EXPECT_EQ(FmtLineBaseline(), 40);
}

TEST_F(LineRecord, ScreenCorrectionSplitsWhatTheScreenFontAdds)
{
    struct ROW {
        const char* name;
        WORD ascent2, descent2;
        LONG limit;
        // The expected baseline, then what is reported above and below it when the screen font's
        // excess passes the limit. Within the limit one formula covers the rows, (a - b) / 2 added
        // to 150: a 10 and b -10 give 160, a 10 and b -5 give 15 / 2, cut to 7, so 157.
        WORD screen, over, under;
    };
    // Baseline 150 in a line of height 200: a = ascent2 - 150, b = descent2 - 50.
    const ROW rows[] = {
        {"a 10 and b 6 move it by 2", 160, 56, 100, 152, 0, 0},
        {"b 10 and a 6 move it by -2", 156, 60, 100, 148, 0, 0},
        {"only rising moves it down by a", 160, 40, 100, 160, 0, 0},
        {"a 10 and b -5 move it by 7", 160, 45, 100, 157, 0, 0},
        {"only dropping moves it up by b", 140, 60, 100, 140, 0, 0},
        {"within the printed line nothing moves", 150, 50, 100, 150, 0, 0},
        {"past the limit the excess is kept", 400, 60, 100, 150, 250, 0},
        {"both past the limit", 400, 400, 100, 150, 250, 350},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // An excess past this limit is reported and the baseline stays put. With ascent2 400, a is
        // 250 against a limit of 100, so 150 is returned and 250 goes to the first output. With
        // descent2 400, b is 350 and goes to the second.
        g_vwFmtSeams.lScreenExtentLimit = r.limit;
        // Both outputs start at a value no row expects, so the zeros in the table prove that the
        // routine writes them even when there is no excess.
        WORD wOver = 99;
        WORD wUnder = 99;
        EXPECT_EQ(FmtScreenBaseline(150, 200, r.ascent2, r.descent2, &wOver, &wUnder), r.screen);
        EXPECT_EQ(wOver, r.over);
        EXPECT_EQ(wUnder, r.under);
    }
}

// The screen correction measures the screen font from the baseline as the view shows it: rounded
// to the current view's pixels and back.
TEST_F(LineRecord, ScreenCorrectionMeasuresFromTheBaselineInWholePixels)
{
    struct ROW {
        const char* name;
        // Rounding goes to the nearest pixel. At 8 units, 150 / 8 = 18.75 becomes 19 pixels or
        // 152, so a = 160 - 152 = 8 and b = 56 - (200 - 152) = 8. At 7 units, 21.4 becomes 21
        // pixels or 147, so a = 13 and b = 3. The move is then added to the unrounded 150, which
        // is why 7 units give 155 and not 152.
        WORD wUnitsPerPixel;   // 0: no current view
        WORD screen;
    };
    // Baseline 150 in a line of height 200, ascent2 160 and descent2 56: unrounded a = 10, b = 6.
    const ROW rows[] = {
        {"without a view the baseline stands: moved by (10 - 6) / 2", 0, 152},
        {"at 10 units a pixel 150 is whole: moved by 2 as well", 10, 152},
        {"at 8 units a pixel 150 shows as 152: a = b = 8, no move", 8, 150},
        {"at 7 units a pixel 150 shows as 147: a = 13, b = 3, moved by 5", 7, 155},
    };
    // The view pointer is global and is aimed at a local of the loop body below, so the old value
    // has to be put back before the test ends. The checks in between are EXPECTs, which do not
    // leave the function on failure, so the restore is reached.
    VIEWSTATE* pSaved = g_dsp.pView;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        VIEWSTATE view{};
        view.scaleV = VWSCALE{1, r.wUnitsPerPixel, 1};
        g_dsp.pView = r.wUnitsPerPixel != 0 ? &view : nullptr;
        g_vwFmtSeams.lScreenExtentLimit = 100;
        WORD wOver = 99;
        WORD wUnder = 99;
        EXPECT_EQ(FmtScreenBaseline(150, 200, 160, 56, &wOver, &wUnder), r.screen);
        EXPECT_EQ(wOver, 0);
        EXPECT_EQ(wUnder, 0);
    }
    g_dsp.pView = pSaved;
}

// Fields that the close must overwrite are filled with set bits beforehand, so the expected values
// show which bits survive as well as which ones are added.
TEST_F(LineRecord, ClosingCompletesTheRecord)
{
    FMTSTATE& f = g_fmt;
    DSPLINE& r = f.lineRec;
    f.lineAscent = f.lineAscent2 = 150;
    f.lineDescent = f.lineDescent2 = 50;
    f.lineWidth = 4000;
    f.wColLeft = 1200;
    f.wColRight = 9000;
    f.wParaLeft = 1300;
    f.wParaRight = 8900;
    f.settings.wMarginLeft = 1200;
    f.settings.wMarginRight = 1200;
    f.lineStartX = 1300;
    f.lineTextChars = 0;
    // The overlap request and the zero text count above it turn up in the closed record as
    // kDx2OverlapAsked and kDx2NoText.
    f.lineFlags2 = kFmtLf2Overlap;
    f.rowSpaceAbove = 0;   // every kind bit is set, the row's first line among them
    // The tops of the closed line come from the next-top pair left in the record, not from the
    // formatter's current position.
    r.nextTopNormal = 720;
    r.nextTopPage = 1920;
    r.kindFlags = 0xFFFF;
    r.extraFlags = 0xFFFF;
    r.extraFlags2 = 0xFFFF;
    r.markerState = 0xFF;
    r.tableFlags = 0xFF;
    FmtCloseLine(kFmtKindHard, 0);

    EXPECT_EQ(r.topNormal, 720);
    EXPECT_EQ(r.topPage, 1920);
    // The column limits of 1200 and 9000 do not narrow an ordinary line's own extent: it starts at
    // 0 and spans the page. The column's left edge is kept separately as areaLeft.
    EXPECT_EQ(r.left, 0);
    EXPECT_EQ(r.width, kPageWidth);
    EXPECT_EQ(r.lineHeight, 200);
    EXPECT_EQ(r.heightNormal, 200);
    EXPECT_EQ(r.heightPage, 200);
    EXPECT_EQ(r.baselinePrint, 150);
    EXPECT_EQ(r.screenBaseline, 150);
    EXPECT_EQ(r.areaLeft, 1200);
    EXPECT_EQ(r.innerRight, 8900);
    // The right margin is stored as a position measured from the page's left edge, not as a margin
    // width.
    EXPECT_EQ(r.marginRight, kPageWidth - 1200);
    EXPECT_EQ(r.firstX, 1300);
    EXPECT_EQ(Page()->widestLine, 4000);
    // Only the kept bits remain, with the ones the close sets; without columns a column
    // segment's end loses its column bits and the inside-border mark.
    EXPECT_EQ(r.kindFlags, 0x7557 & ~0x2014);
    EXPECT_EQ(r.extraFlags, kDxSharesBand | kDxParagraphStart);
    EXPECT_EQ(r.extraFlags2, WORD((0x31F3 & ~0x01C1) | kDx2OverlapAsked | kDx2NoText));
    // Both bytes are compared at once, with the table flags in the high byte: from all bits set,
    // the marker state keeps 0xF0 and the table flags keep 0x5F.
    EXPECT_EQ(r.markerState | (r.tableFlags << 8), 0x5FF0);
    EXPECT_EQ(r.lineObject, kDspNoObject);
    EXPECT_EQ(f.runAscent, 150);

    // Forced proofing and the style marker set their marker bits.
    r.markerState = 0;
    f.proofForced = 0x01;
    f.lineFlags2 = kFmtLf2StyleMarker;
    FmtCloseLine(kFmtKindHard, 0);
    EXPECT_EQ(r.markerState & 0x0F, kDmForcedProofing | kDmStyleMarker);
}

TEST_F(LineRecord, ABorderedLineNamesItsBorderAndClosesIt)
{
    FMTSTATE& f = g_fmt;
    f.paraBorderState = kFmtBorderPara;
    f.justifyKind = 0;
    f.lineAscent = 150;
    f.lineDescent = 50;
    // The leading does not enter the height here, because the second argument of the close asks
    // for the plain one, 150 + 50 = 200. It is stored as the space below the border instead.
    f.settings.wLeading = 40;
    f.bLineState = 0x10;
    f.lineTextChars = 3;
    // The current line object becomes the one named by the closed line. The paragraph index 7
    // differs from the border reference 5 on purpose, so taking one for the other would show.
    EngListSeek(List(kDspListLineObjs), 2);
    EngListSeek(List(kDspListParagraphs), 7);
    f.paragraphBorderId = 5;   // the border reference the paragraph border code took
    FmtCloseLine(kFmtKindHard, 1);
    const DSPLINE& r = f.lineRec;
    EXPECT_EQ(r.lineObject, 2u);
    EXPECT_EQ(r.heightNormal, 200);   // the plain height was asked for
    EXPECT_NE(r.extraFlags & kDxBorderFirst, 0);
    EXPECT_NE(r.extraFlags & kDxBorderLast, 0);
    EXPECT_EQ(Page()->widestLine, kPageWidth);   // a bordered line spans the page
    const DSPLINEOBJ& b = Rec<DSPLINEOBJ>(kDspListLineObjs, 2);
    EXPECT_EQ(b.borderRef, 5u) << "the border's reference, not the paragraph's index";
    EXPECT_EQ(b.spaceBelow, 40);
}

// The position on the page and the one in normal view are kept apart: vPos feeds the page tops and
// vPos2 the normal ones. Both the top and the next top receive the value, so a line that is closed
// at once keeps its place.
TEST_F(LineRecord, OpeningTakesTheTopsAndMarksAMovedLine)
{
    FMTSTATE& f = g_fmt;
    DSPLINE& r = f.lineRec;
    f.vPos = 1440;
    f.vPos2 = 240;
    f.runAscent = 120;
    f.runDescent = 40;
    f.wColLeft = 1200;
    f.settings.wMarginRight = 1000;
    r.extraFlags2 = 0xFFFF;
    r.skewShift = 5;
    EngListSeek(List(kDspListLines), 3);
    Page()->firstLine = 1;
    FmtOpenLineRecord(0x0C, 0, kDxSharesBand);
    EXPECT_EQ(r.topPage, 1440);
    EXPECT_EQ(r.nextTopPage, 1440);
    EXPECT_EQ(r.topNormal, 240);
    EXPECT_EQ(r.nextTopNormal, 240);
    EXPECT_EQ(r.ascent, 120);
    // The provisional height is that of the run in effect, 120 + 40, until the close measures the
    // line.
    EXPECT_EQ(r.heightPage, 160);
    EXPECT_EQ(r.areaLeft, 1200);
    EXPECT_EQ(r.marginRight, kPageWidth - 1000);
    EXPECT_EQ(r.extraFlags2, 0x16);   // kept bits, among them the change mark of the moved top
    EXPECT_EQ(r.kindFlags, 0x0C | 0x40);   // after a page end outside a table
    EXPECT_EQ(r.extraFlags, kDxSharesBand);
    EXPECT_EQ(r.skewShift, 0);
    EXPECT_EQ(r.lineObject, kDspNoObject);
    EXPECT_EQ(Page()->lineCount, 3u);

    // Opened again at the same tops, the line is not marked.
    r.extraFlags2 = 0;
    FmtOpenLineRecord(0, 0, 0);
    EXPECT_EQ(r.extraFlags2 & kDx2Changed, 0);
    EXPECT_EQ(r.kindFlags, 0);
}

// The first-line inset and the spacing lie above the text, so they raise both the height and the
// baseline; the second and last insets lie below it and raise the height alone. First and last
// together give 200 + 20 + 80 = 300 with the baseline at 150 + 20 = 170.
TEST_F(LineRecord, BorderInsetsGrowTheLineAndMoveItsBaseline)
{
    struct ROW {
        const char* name;
        BYTE borderState, breakState;
        WORD kindFlags, extraFlags;
        SHORT height;
        WORD baseline;
        // The flags are an output too: with break state 0x40, a broken border turns into a last
        // one and takes the last inset, 200 + 80 = 280, where a real break takes the second, 240.
        WORD extraAfter;
    };
    // Insets: spacing 10, first 20, second 40, last 80; the line 200 high with baseline 150.
    const ROW rows[] = {
        {"no border", 0, 0, 0, kDxBorderFirst, 200, 150, kDxBorderFirst},
        {"first line", kFmtBorderPara, 0, 0, kDxBorderFirst, 220, 170, kDxBorderFirst},
        {"first and last line", kFmtBorderPara, 0, 0, kDxBorderFirst | kDxBorderLast, 300, 170,
         kDxBorderFirst | kDxBorderLast},
        {"broken by a page end", kFmtBorderPara, 0, 0, kDxBorderBroken, 240, 150, kDxBorderBroken},
        {"break checks off close the border", kFmtBorderPara, 0x40, 0, kDxBorderBroken, 280, 150, kDxBorderLast},
        {"spacing of a column's first line", kFmtBorderSpacing, 0, kDlColumnFirst, 0, 210, 160, 0},
        {"spacing needs a first line or a border", kFmtBorderSpacing, 0, 0, 0, 200, 150, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FMTSTATE& f = g_fmt;
        BorderInsets(10, 20, 40, 80);
        f.paraBorderState = r.borderState;
        f.breakState = r.breakState;
        f.bLineState = 0;
        f.lineRec.kindFlags = r.kindFlags;
        f.lineRec.extraFlags = r.extraFlags;
        f.lineRec.heightNormal = f.lineRec.heightPage = 200;
        f.lineRec.baselinePrint = f.lineRec.baselineScreen = 150;
        FmtBorderInsets();
        EXPECT_EQ(f.lineRec.heightNormal, r.height);
        EXPECT_EQ(f.lineRec.heightPage, r.height);
        EXPECT_EQ(f.lineRec.baselinePrint, r.baseline);
        EXPECT_EQ(f.lineRec.baselineScreen, r.baseline);
        EXPECT_EQ(f.lineRec.extraFlags, r.extraAfter);
        // Only the spacing that was added marks the line state.
        EXPECT_EQ((f.bLineState & 0x20) != 0, r.height == 210);
    }
}

// The row spacing goes above the text, so height and baseline both grow by 100, to 300 and 250.
TEST_F(LineRecord, ARowsFirstLineTakesTheRowSpacing)
{
    FMTSTATE& f = g_fmt;
    f.lineAscent = f.lineAscent2 = 150;
    f.lineDescent = f.lineDescent2 = 50;
    f.rowSpaceAbove = 100;
    f.lineRec.kindFlags = kDlCellFirst;
    FmtCloseLine(kFmtKindHard, 1);
    EXPECT_EQ(f.lineRec.heightNormal, 300);
    EXPECT_EQ(f.lineRec.heightPage, 300);
    EXPECT_EQ(f.lineRec.baselinePrint, 250);
    EXPECT_EQ(f.lineRec.baselineScreen, 250);
    EXPECT_EQ(f.lineRec.screenBaseline, 150);   // the screen correction's own result stays

    // The row spacing is still 100, so the cell-first bit alone decides whether it is added. The
    // close measures afresh from ascent and descent, so the earlier 300 does not carry over.
    f.lineRec.kindFlags = 0;
    FmtCloseLine(kFmtKindHard, 1);
    EXPECT_EQ(f.lineRec.heightNormal, 200);
    EXPECT_EQ(f.lineRec.baselinePrint, 150);
}

TEST_F(LineRecord, TheLastLineOfABandThatGrewRealignsTheBandsEarlierLines)
{
    struct ROW {
        const char* name;
        WORD extraOfLine2;     // the line just before the current one
        WORD baseline, height; // the current line's
        bool realigned;
    };
    // Lines 1 and 2 share one vertical position with the line after them (kDxSharesBand);
    // line 0 does not. Lines 1 and 2 have baseline 100 and height 150.
    const ROW rows[] = {
        {"taller: the band follows", kDxSharesBand, 150, 200, true},
        {"a lower baseline but taller", kDxSharesBand, 90, 200, true},
        {"smaller: the line takes the band's itself", kDxSharesBand, 90, 140, false},
        {"already agreeing", kDxSharesBand, 100, 150, false},
        {"no band before the line", 0, 150, 200, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        for (DWORD i = 0; i < 3; ++i) {
            auto* p = static_cast<DSPLINE*>(EngListSeek(List(kDspListLines), i));
            *p = DSPLINE{};
            p->extraFlags = i == 0 ? WORD(0) : (i == 2 ? row.extraOfLine2 : WORD(kDxSharesBand));
            p->screenBaseline = p->baselinePrint = 100;
            p->lineHeight = 150;
            p->heightNormal = p->heightPage = 150;
        }
        EngListSeek(List(kDspListLines), 3);
        g_eng.redraw.flags = 0;
        g_eng.redraw.redrawFirstLine = g_eng.redraw.redrawLastLine = 0;
        DSPLINE& r = g_fmt.lineRec;
        r = DSPLINE{};
        r.screenBaseline = r.baselinePrint = r.baselineScreen = row.baseline;
        r.lineHeight = row.height;
        // Made 20 larger than the page height so that the checks can tell which of the two heights
        // was copied to the earlier lines.
        r.heightNormal = WORD(row.height + 20);
        r.heightPage = row.height;
        // The earlier lines also receive the current line's measured ascent, which is why 160 is
        // expected for them whatever the row's baseline is.
        g_fmt.lineAscent = 160;
        g_fmt.lineDescent = 40;
        g_fmt.minHeight = 0;
        FmtRealignPrevLines();
        EXPECT_EQ(List(kDspListLines)->iCurrent, 3u) << "the current line stays current";
        for (DWORD i : {1u, 2u}) {
            SCOPED_TRACE(i);
            const DSPLINE& p = Rec<DSPLINE>(kDspListLines, i);
            EXPECT_EQ(p.screenBaseline, row.realigned ? row.baseline : 100);
            EXPECT_EQ(p.lineHeight, row.realigned ? row.height : 150);
            EXPECT_EQ(p.heightNormal, row.realigned ? row.height + 20 : 150);
            EXPECT_EQ(p.ascent, row.realigned ? 160 : 0);
            EXPECT_EQ((p.extraFlags2 & kDx2Changed) != 0, row.realigned);
        }
        EXPECT_EQ(Rec<DSPLINE>(kDspListLines, 0).lineHeight, 150) << "before the band";
        // A realigned band asks for a redraw of exactly the lines that changed, 1 to 2; when
        // nothing moved, no range is opened.
        EXPECT_EQ(g_eng.redraw.flags & kRedrawRangeMask, row.realigned ? WORD(kRedrawRangeOpen) : WORD(0));
        if (row.realigned) {
            EXPECT_EQ(g_eng.redraw.redrawFirstLine, 1u);
            EXPECT_EQ(g_eng.redraw.redrawLastLine, 2u);
        }
        EngListSeek(List(kDspListLines), 3);
    }
}

// Here both earlier lines share the band, so the walk back reaches the start of the list and has
// to stop there. The fixed height of 240 is split into 180 and 60 instead of using measured
// extents.
TEST_F(LineRecord, ARunUnderAFixedHeightTakesThreeQuartersAsAscent)
{
    for (DWORD i = 0; i < 2; ++i) {
        auto* p = static_cast<DSPLINE*>(EngListSeek(List(kDspListLines), i));
        p->extraFlags = kDxSharesBand;
        p->lineHeight = 100;
    }
    EngListSeek(List(kDspListLines), 2);
    g_fmt.settings.wLineHeight = 240;
    g_fmt.lineRec.lineHeight = 240;
    FmtRealignPrevLines();
    for (DWORD i : {0u, 1u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Rec<DSPLINE>(kDspListLines, i).ascent, 180);
        EXPECT_EQ(Rec<DSPLINE>(kDspListLines, i).descent, 60);
    }
}

TEST_F(LineRecord, CellAndColumnLinesTakeTheirEdges)
{
    for (UINT iList : {kDspListCells, kDspListColumns})
        ASSERT_EQ(EngDamEnsureBlock(List(iList)), 1);
    auto* pCell = static_cast<DSPCELL*>(EngListSeek(List(kDspListCells), 0));
    pCell->left = 3000;
    pCell->right = 5000;
    auto* pColumn = static_cast<DSPCOLUMN*>(EngListSeek(List(kDspListColumns), 0));
    *pColumn = DSPCOLUMN{};
    pColumn->left = 4000;
    pColumn->width = 3000;
    pColumn->offLeft = 100;
    pColumn->offRight = 200;
    struct ROW {
        const char* name;
        WORD kindFlags;
        // The cell index counts from 0 and the column number from 1, so the middle one of three is
        // cell 1 but column 2.
        int cell;          // iCellColumn of a three-column table
        WORD column;       // iColumn of three columns; 0 none
        // The first cell or column reaches out to the page's left edge and the last to its right
        // edge. A middle column is narrowed by its offsets: left 4000 + 100, width 3000 - 100 -
        // 200 = 2700. The first column keeps that right edge but starts at 0, hence 4100 + 2700 =
        // 6800.
        WORD left, width;
    };
    const ROW rows[] = {
        {"a middle cell", kDlTableLine, 1, 0, 3000, 2000},
        {"the first cell", kDlTableLine, 0, 0, 0, 5000},
        {"the last cell", kDlTableLine, 2, 0, 3000, kPageWidth - 3000},
        {"a middle column", kDlColumnSegmentLast, 0, 2, 4100, 2700},
        {"the first column", kDlColumnSegmentLast, 0, 1, 0, 6800},
        {"the last column", kDlColumnSegmentLast, 0, 3, 4100, kPageWidth - 4100},
        {"a line closed in a middle column", 0, 0, 2, 4100, 2700},
        {"a plain line", 0, 1, 0, 0, kPageWidth},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        FMTSTATE& f = g_fmt;
        f.lineRec = DSPLINE{};
        f.lineRec.kindFlags = row.kindFlags;
        // Set for the plain line as well, where it has no effect: without the table bit the cell
        // is not consulted.
        f.iCellColumn = row.cell;
        f.cTableColumns = 3;
        f.iColumn = row.column;
        f.cColumns = 3;
        FmtCloseLine(kFmtKindHard, 0);
        EXPECT_EQ(f.lineRec.left, row.left);
        EXPECT_EQ(f.lineRec.width, row.width);
    }
}

TEST_F(LineRecord, TheDocumentsWidthIsItsWidestPageOrLine)
{
    FMTSTATE& f = g_fmt;
    f.lineAscent = 150;
    f.lineDescent = 50;
    // The document's width only grows from one close to the next, so it starts at 0 here and is
    // deliberately not cleared between the rows; the third row depends on the second.
    g_eng.doc.lLaidOutWidth = 0;
    struct ROW { const char* name; WORD lineWidth; LONG width; };
    const ROW rows[] = {
        {"a line within its page: the page's width", 4000, kPageWidth},
        {"a line past its page (a wide table)", WORD(kPageWidth + 3000), kPageWidth + 3000},
        {"a narrower line later leaves the widest", 2000, kPageWidth + 3000},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        f.lineWidth = r.lineWidth;
        FmtCloseLine(kFmtKindHard, 0);
        EXPECT_EQ(g_eng.doc.lLaidOutWidth, r.width);
    }
    FmtResetPageDefaults(1, 0);
    EXPECT_EQ(g_eng.doc.lLaidOutWidth, 0) << "formatting from the top measures it again";
}

// A fully justified line is drawn within its right limit, so that is all it adds to its page's
// widest line and to the document's width: a trailing space or the start of a word that has not
// wrapped yet runs the measured width past the limit, and counted it widened the document and
// moved the page aside. Left text reports what it measured.
TEST_F(LineRecord, AJustifiedLineIsNoWiderThanItsRightLimit)
{
    FMTSTATE& f = g_fmt;
    f.lineAscent = 150;
    f.lineDescent = 50;
    // A soft end under full justification counts as exactly this limit, 8700 as well as 9085
    // giving 9000. A hard end counts as the smaller of the two, so 4000 stays 4000 and 9324
    // becomes 9000, unless the last line is spread too.
    f.wLimitRight = 9000;
    struct ROW { const char* name; BYTE justify; BYTE kind; WORD lineWidth; WORD widest; };
    const ROW rows[] = {
        {"Full, soft end past the limit (its trailing space)", kFmtJustFull, 0, 9085, 9000},
        {"Full, soft end within the limit: spread to it", kFmtJustFull, 0, 8700, 9000},
        {"Full, a paragraph's last line past the limit", kFmtJustFull, kFmtKindHard, 9324, 9000},
        {"Full, a paragraph's last line keeps its natural width", kFmtJustFull, kFmtKindHard, 4000, 4000},
        {"FullAll spreads the last line too", kFmtJustFullAll, kFmtKindHard, 4000, 9000},
        {"FullAll past the limit", kFmtJustFullAll, 0, 9324, 9000},
        {"Left reports what it measured", kFmtJustLeft, 0, 9085, 9085},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Both widths keep their largest value, so they are cleared for each row; otherwise the
        // 9000 of an earlier row would hide the 4000 of a later one.
        g_eng.doc.lLaidOutWidth = 0;
        Page()->widestLine = 0;
        f.justifyKind = r.justify;
        f.lineWidth = r.lineWidth;
        FmtCloseLine(r.kind, 0);
        EXPECT_EQ(Page()->widestLine, r.widest);
        EXPECT_EQ(g_eng.doc.lLaidOutWidth, kPageWidth) << "the page stays the document's width";
    }
    // A justified line reaching past its page (its limit beyond it, as in a wide table's last
    // cell) still widens the document.
    f.wLimitRight = WORD(kPageWidth + 2000);
    f.justifyKind = kFmtJustFull;
    f.lineWidth = WORD(kPageWidth + 2500);
    FmtCloseLine(0, 0);
    EXPECT_EQ(g_eng.doc.lLaidOutWidth, kPageWidth + 2000);
}
