// boxlayout_test.cpp: the box layout over the formatter's page: the work record's set-up, a
// paragraph box making room among the page's boxes, and a character box forced to a margin beside
// the boxes already at the margins.
#include "linetest.h"

#include "boxes/layout/boxsize.h"
#include "boxes/layout/placement.h"
#include "boxes/seams.h"
#include "format/breaks/boxplace.h"
#include "core/qmexception.h"
#include "display/lines/dspbox.h"
#include "format/breaks/boxwork.h"

#include <gtest/gtest.h>

namespace {

class BoxLayout : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        DSPPAGE* pPage = Page();
        pPage->pageId = 4;
        pPage->firstBox = 0;
        pPage->boxCount = 0;
        pPage->topLimit = 1000;
        pPage->bottomLimit = 14000;
    }
    // A box of the page that text flows around (wrap kind bWrap).
    void PageBox(SHORT x, SHORT y, WORD w, WORD h, BYTE bWrap = kDbWrapRange)
    {
        DSPBOX b{};
        b.pageId = 4;
        b.x = WORD(x);
        b.y = WORD(y);
        b.width = w;
        b.height = h;
        b.wrapKind = bWrap;
        *static_cast<DSPBOX*>(EngListSeek(List(kDspListBoxes), Page()->boxCount)) = b;
        ++Page()->boxCount;
    }
    // A paragraph box 1000 high over the range 1200..9599 whose band starts at y 2000.
    static BOXLAYOUTWORK ParaWork()
    {
        BOXLAYOUTWORK w{};
        w.bAnchor = kBoxAnchorParagraph;
        w.areaLeft = 1200;
        w.areaRight = 9599;
        w.areaTop = 1000;
        w.areaBottom = 14000;
        BoxSetRange(&w.horz, 1200, 9600);
        w.reqY = 2000;
        w.height = 1000;
        w.aOutside[kBoxEdgeTop] = 120;
        w.line.minSpan = 300;
        w.line.fontAscent = 150;
        w.line.fontDescent = 50;
        w.aSkip[0] = 0;
        w.aSkip[1] = 0;
        return w;
    }
};

TEST_F(BoxLayout, TheSetUpTakesTheAreaTheRequestAndTheLine)
{
    g_fmt.wLimitLeft = 1500;
    g_fmt.wLimitRight = 9000;
    g_fmt.lineWidth = 700;
    g_fmt.vPos = 3000;
    g_fmt.vPos2 = 1800;
    g_fmt.fontAscent = 160;
    BOXLAYOUTWORK w{};
    FmtBoxWorkSetup(&w, kBoxAnchorChar, 10, 20, 0, 500, 1, 0);
    EXPECT_EQ(w.reqWidth, 1) << "a width of 0 counts as 1";
    EXPECT_EQ(w.reqHeight, 500);
    EXPECT_EQ(w.fWidthFromContent, 1);
    EXPECT_EQ(w.areaLeft, 300);
    EXPECT_EQ(w.areaRight, kPageWidth - 300 - 1);
    EXPECT_EQ(w.areaTop, 1000);
    EXPECT_EQ(w.areaBottom, 14000);
    EXPECT_EQ(w.line.lineLeft, 1500);
    EXPECT_EQ(w.line.hPos, 2200);
    EXPECT_EQ(w.line.lineTop2, 3000) << "the page view's line top, where the page's boxes stand";
    EXPECT_EQ(w.line.lineTop1, 1800);
    EXPECT_EQ(w.line.fontAscent, 160);
    EXPECT_EQ(w.line.iCurrentBox, kBoxNoEntry);
}

TEST_F(BoxLayout, AParagraphBoxMovesDownPastTheBoxesItMeets)
{
    // No other box: it stays and its range is unchanged.
    BOXLAYOUTWORK w = ParaWork();
    EXPECT_EQ(BoxMakeRoom(BOXPOSITIONATTR{}, BOXWRAPATTR{}, &w), 0);
    EXPECT_EQ(w.reqY, 2000);
    EXPECT_EQ(w.horz.start, 1200);
    EXPECT_EQ(w.aOutside[kBoxEdgeTop], 120);

    // A box across nearly the whole range from 1500 to 3499 down: free spans of 200 and 100 are
    // too narrow, so the band steps by the line height (200) until it passes the box's bottom.
    PageBox(1400, 1500, 8100, 2000);
    w = ParaWork();
    EXPECT_EQ(BoxMakeRoom(BOXPOSITIONATTR{}, BOXWRAPATTR{}, &w), 0) << "the range is whole again below";
    EXPECT_EQ(w.reqY, 3600) << "the first band whose top lies below the box's bottom (3499)";
    EXPECT_EQ(w.aOutside[kBoxEdgeTop], 0) << "a box moved down loses its top spacing";

    // A box on the left half only: the free span beside it is taken, the range narrows.
    Page()->boxCount = 0;
    PageBox(1200, 1500, 3000, 2000);
    w = ParaWork();
    EXPECT_EQ(BoxMakeRoom(BOXPOSITIONATTR{}, BOXWRAPATTR{}, &w), 1);
    EXPECT_EQ(w.reqY, 2000);
    EXPECT_EQ(w.horz.start, 4200);
    EXPECT_EQ(w.horz.end, 9599);
    EXPECT_EQ(w.horz.size, 5400);
    EXPECT_EQ(w.areaLeft, 4200);
    EXPECT_EQ(w.aOutside[kBoxEdgeTop], 120);

    // A range narrower than twice the narrowest span is left alone.
    w = ParaWork();
    BoxSetRange(&w.horz, 1200, 1700);
    EXPECT_EQ(BoxMakeRoom(BOXPOSITIONATTR{}, BOXWRAPATTR{}, &w), 0);
    EXPECT_EQ(w.horz.start, 1200);
}

TEST_F(BoxLayout, AZeroLineHeightStillEndsAtTheAreasBottom)
{
    // A box that takes the whole range down to the page's end, with no line height to step by:
    // the search steps by 1 and gives up at the area's bottom, the box where it was.
    PageBox(1200, 1500, 8400, 12500);
    BOXLAYOUTWORK w = ParaWork();
    w.line.fontAscent = 0;
    w.line.fontDescent = 0;
    w.line.minLineHeight = 0;
    w.areaBottom = 2600;   // keeps the one-unit steps few
    EXPECT_EQ(BoxMakeRoom(BOXPOSITIONATTR{}, BOXWRAPATTR{}, &w), 0);
    EXPECT_EQ(w.reqY, 2000);
    EXPECT_EQ(w.aOutside[kBoxEdgeTop], 120);
    EXPECT_EQ(w.aSkip[1], 0) << "the skipped run's end is given back";
}

TEST_F(BoxLayout, ALayoutFitMakesRoomOnlyForAnAlignedBoxThatDoesNotOverlap)
{
    PageBox(1200, 1500, 3000, 2000);
    struct ROW { const char* name; BYTE bHorz, bAnchor; SHORT wantStart; };
    const ROW rows[] = {
        {"aligned to the margins", 0x01, kBoxAnchorParagraph, 4200},
        {"overlapping other boxes", 0x01, kBoxAnchorParagraph | kBoxAnchorOverlap, 1200},
        {"placed absolutely", 0x00, kBoxAnchorParagraph, 1200},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXATTRS a{};
        a.position.bHorzFlags = r.bHorz;
        a.position.bAnchor = r.bAnchor;
        BOXLAYOUTWORK w = ParaWork();
        w.reqX = 1200;
        w.reqWidth = 1000;
        w.reqHeight = 1000;
        w.line.marginLeft = 1200;
        w.line.marginRight = 9600;
        w.line.lineHeight = 0;
        BoxLayoutFit(&a, &w);
        EXPECT_EQ(w.horz.start, r.wantStart);
        EXPECT_EQ(w.width, 1000);
        EXPECT_EQ(w.reqY, 2000);
    }
}

TEST_F(BoxLayout, ABoxForcedToTheRightMarginStandsLeftOfTheBoxesThere)
{
    auto place = [](SHORT* px, SHORT* py, BOXLINEFIGURES* pFig, WORD wWidth) {
        BOXATTRS a{};
        a.position.bVertFlags = kBoxVAlignRightMargin;
        BOXLAYOUTWORK w{};
        w.bAnchor = kBoxAnchorChar;
        w.width = wWidth;
        w.height = 400;
        w.pLine = pFig;
        w.line.lineLeft = 1200;
        w.line.lineRight = 9600;
        w.line.lineTop1 = 2000;
        w.line.lineTop2 = 2000;
        w.line.lineAscent = 150;
        w.line.fontAscent = 150;
        w.line.fontDescent = 50;
        w.line.iCurrentBox = kBoxNoEntry;
        BoxPlaceAtMargin(&a, &w, px, py);
    };
    SHORT x = 0, y = 0;
    BOXLINEFIGURES fig{};
    place(&x, &y, &fig, 1000);
    EXPECT_EQ(x, 8600) << "no boxes: against the right edge";
    EXPECT_EQ(y, 2000);

    PageBox(8000, 1800, 1600, 800, kDbWrapBefore);    // at the right margin, over the rows
    PageBox(1200, 1900, 2000, 900, kDbWrapAfter);     // at the left margin, down to 2799
    fig = BOXLINEFIGURES{};
    place(&x, &y, &fig, 1000);
    EXPECT_EQ(x, 7999 - 1000) << "left of the right-margin box";
    EXPECT_EQ(y, 2000);
    EXPECT_EQ(fig.bFlags & kBoxLineChangesHeight, 0);
    // Too wide for the room between them: flag 0x01, below the left-margin box.
    fig = BOXLINEFIGURES{};
    place(&x, &y, &fig, 5000);
    EXPECT_NE(fig.bFlags & kBoxLineChangesHeight, 0);
    EXPECT_EQ(y, 2800);
    EXPECT_EQ(fig.wBelow, 2800 - 2000 - 150 + 1);
}

TEST_F(BoxLayout, AMarginBoxThatCannotReadThePagesRecordsThrows)
{
    PageBox(8000, 1800, 1600, 800, kDbWrapBefore);
    Page()->boxCount = 5000;   // far more records than the list holds
    BOXATTRS a{};
    a.position.bVertFlags = kBoxVAlignLeftMargin;
    BOXLAYOUTWORK w{};
    w.width = 1000;
    w.height = 400;
    w.line.lineLeft = 1200;
    w.line.lineRight = 9600;
    w.line.iCurrentBox = kBoxNoEntry;
    SHORT x = 0, y = 0;
    try {
        BoxPlaceAtMargin(&a, &w, &x, &y);
        ADD_FAILURE() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
}

TEST_F(BoxLayout, TheFormatterPlacesABoxByItsAnchorsRule)
{
    g_fmt.vPos = 2000;
    g_fmt.vPos2 = 2000;
    g_fmt.lineAscent = 200;
    g_fmt.lineDescent = 50;
    g_fmt.lineRec.heightPage = 240;   // below ascent + descent: the baseline lies at the ascent
    // Boxes 401 by 301 (both edges inside) from 2500, 3000.
    struct ROW { const char* name; BYTE bAnchor; WORD wPosFlags; LONG lTopWant; };
    const ROW rows[] = {
        {"a page box placed absolutely stays", kBoxAnchorPage, 0x00, 3000},
        {"a page box aligned to the bottom of its area", kBoxAnchorPage, 0x05, 14000 - 301 + 1},
        {"a page box centred in its area", kBoxAnchorPage, 0x09, 1000 + 6500 - 150 + 1},
        {"a paragraph box stays where it asks", kBoxAnchorParagraph, 0x05, 3000},
        {"a character box bottom-aligned on the baseline", kBoxAnchorChar, 0x04, 2000 + 200 - 301},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXRECORD box{};
        box.bAttach = r.bAnchor;
        box.wPosFlags = r.wPosFlags;
        box.lLeft = 2500;
        box.lRight = 2900;
        box.lTop = 3000;
        box.lBottom = 3300;
        bool fChanged = false;
        (void)FmtPlaceBox(&box, &fChanged);
        EXPECT_EQ(box.lLeft, 2500);
        EXPECT_EQ(box.lTop, r.lTopWant);
        EXPECT_EQ(box.lBottom - box.lTop, 300) << "its height stays";
        EXPECT_EQ(fChanged, r.lTopWant != 3000);
    }
}

// A placed character box hands its line figures to its line: the width it takes on the line, and
// its extents about the baseline as the line's ascent and descent, its top put that far above the
// raised baseline (the line top plus the ascent). A box at a margin takes no room and changes
// nothing; under a fixed line height the baseline stays where it is and so does the box.
TEST_F(BoxLayout, ACharacterBoxHandsItsFiguresToItsLine)
{
    struct ROW {
        const char* name;
        BYTE bFlags;
        WORD wFixedHeight;
        WORD wWidthWant, wAscentWant;
        LONG lTopWant;
    };
    // The line at 2000 with 500 of text, ascent 180 and descent 40; a box 1200 by 600 standing
    // 600 above the baseline at 1580.
    const ROW rows[] = {
        {"room on the line and a taller line", kBoxLineTakesRoom | kBoxLineChangesHeight, 0, 1700, 600, 2000},
        {"room on the line, its height kept", kBoxLineTakesRoom, 0, 1700, 180, 1580},
        {"at a margin: nothing", kBoxLineChangesHeight, 0, 500, 180, 1580},
        {"under a fixed line height the box stays", kBoxLineTakesRoom | kBoxLineChangesHeight, 300, 1700, 600, 1580},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.vPos = 2000;
        g_fmt.lineWidth = 500;
        g_fmt.lineWidth2 = 500;
        g_fmt.lineAscent = 180;
        g_fmt.lineDescent = 40;
        g_fmt.lineRec.heightPage = 0;
        g_fmt.settings.wLineHeight = r.wFixedHeight;
        BOXRECORD box{};
        box.bAttach = kBoxAnchorChar;
        box.lLeft = 500;
        box.lRight = 1699;
        box.lTop = 1580;
        box.lBottom = 2179;
        box.lineFigures.bFlags = r.bFlags;
        box.lineFigures.wWidth = 1200;
        box.lineFigures.wAbove = 600;
        box.lineFigures.wBelow = 0;
        FmtApplyBoxLineFigures(&box);
        EXPECT_EQ(g_fmt.lineWidth, r.wWidthWant);
        EXPECT_EQ(g_fmt.lineWidth2, r.wWidthWant) << "the second measure too";
        EXPECT_EQ(g_fmt.lineAscent, r.wAscentWant);
        EXPECT_EQ(g_fmt.lineDescent, 40) << "nothing of the box is below the baseline";
        EXPECT_EQ(box.lTop, r.lTopWant);
        EXPECT_EQ(box.lBottom - box.lTop, 599) << "its height stays";
        // A replayed line takes the width alone.
        g_fmt.lineWidth = 500;
        g_fmt.lineAscent = 180;
        FmtBoxLineRoom(box);
        EXPECT_EQ(g_fmt.lineWidth, (r.bFlags & kBoxLineTakesRoom) != 0 ? 1700 : 500);
        EXPECT_EQ(g_fmt.lineAscent, 180);
    }
    g_fmt.settings.wLineHeight = 0;
}

}  // namespace
