// layout_test.cpp: the box engine's layout arithmetic over the formatter's work record: widths,
// heights and content room, vertical placement, placement of character boxes, the line figures,
// the simple-position normalisation and the caption's size, extents and place.
#include "boxes/layout/boxsize.h"
#include "boxes/layout/captiongeom.h"
#include "boxes/layout/placement.h"
#include "boxes/layout/placerule.h"
#include "boxes/seams.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// A work record over an area 1200..9600 across and 1000..14000 down, ranges as the area.
BOXLAYOUTWORK Work(BYTE bAnchor, WORD wWidth, WORD wHeight)
{
    // Both edges of the area belong to it, so it is 9600 - 1200 + 1 = 8401 wide and 13001 high.
    // BoxSetRange is given the position after the last one, hence 9601 and 14001 for the same
    // extent.
    BOXLAYOUTWORK w{};
    w.bAnchor = bAnchor;
    w.areaLeft = 1200;
    w.areaRight = 9600;
    w.areaTop = 1000;
    w.areaBottom = 14000;
    // The request and the current size start out equal. A test that must tell them apart changes
    // one of the two afterwards.
    w.reqWidth = wWidth;
    w.reqHeight = wHeight;
    w.width = wWidth;
    w.height = wHeight;
    BoxSetRange(&w.horz, 1200, 9601);
    BoxSetRange(&w.vert, 1000, 14001);
    w.line.iCurrentBox = kBoxNoEntry;
    return w;
}

BOXATTRS Attrs()
{
    BOXATTRS a{};
    return a;
}

TEST(BoxLayoutSize, WidthAndHeightFollowTheirRules)
{
    // The low two bits of bHorz are the align-to and 0x0C the position. Full width needs both:
    // 0x0D and 0x0E give the range's 8401, while 0x0C with align-to 0 keeps the requested 2400.
    // Width flags 1 and edit mode 21 give the full range without any alignment, the first even for
    // a character box.
    struct ROW { const char* name; BYTE bAnchor, bHorz, bWidthFlags, bEditMode; WORD wWant; };
    const ROW rows[] = {
        {"paragraph box, margins, full: the whole range", kBoxAnchorParagraph, 0x0D, 0, 0, 8401},
        {"page box, columns, full", kBoxAnchorPage, 0x0E, 0, 0, 8401},
        {"absolute full is no align-to: the request", kBoxAnchorParagraph, 0x0C, 0, 0, 2400},
        {"a character box is never full", kBoxAnchorChar, 0x0D, 0, 0, 2400},
        {"width flags 1", kBoxAnchorChar, 0x00, 1, 0, 8401},
        {"edit mode 21", kBoxAnchorPage, 0x00, 0, 21, 8401},
        {"centred: the request", kBoxAnchorParagraph, 0x09, 0, 0, 2400},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXLAYOUTWORK w = Work(r.bAnchor, 2400, 500);
        w.line.bEditMode = r.bEditMode;
        BOXPOSITIONATTR pos{};
        pos.bHorzFlags = r.bHorz;
        pos.bWidthFlags = r.bWidthFlags;
        BoxChooseWidth(pos, &w);
        EXPECT_EQ(w.width, r.wWant);
    }
    // A request larger than the area is held to the area's size, both its edges inside it
    // (right - left + 1); a request of exactly the area's size keeps it, as a box sized to the
    // whole text area of a letter page without side margins is 10,200 wide, not 10,199.
    const struct {
        const char* name;
        SHORT areaRight, areaBottom;
        WORD wWidth, wHeight;
        WORD wWantWidth, wWantHeight;
    } held[] = {
        {"larger than the area", 9600, 14000, 20000, 20000, 8401, 13001},
        {"the area's own size", 9600, 14000, 8401, 13001, 8401, 13001},
        {"the whole text area of a page", 10199, 14000, 9000, 13001, 9000, 13001},
    };
    for (const auto& r : held) {
        SCOPED_TRACE(r.name);
        BOXLAYOUTWORK w = Work(kBoxAnchorPage, r.wWidth, r.wHeight);
        w.areaLeft = 1200;
        w.areaRight = r.areaRight;
        w.areaBottom = r.areaBottom;
        BOXPOSITIONATTR pos{};
        BoxChooseWidth(pos, &w);
        BoxChooseHeight(pos, &w);
        EXPECT_EQ(w.width, r.wWantWidth);
        EXPECT_EQ(w.height, r.wWantHeight);
    }
    // Only the area is widened here; the horizontal range still covers 1200 to 9600, which is
    // 8401. A result of 10200 therefore shows that the request is limited by the area and not by
    // the range.
    BOXLAYOUTWORK w = Work(kBoxAnchorPage, 20000, 20000);
    BOXPOSITIONATTR pos{};
    w.areaLeft = 0;
    w.areaRight = 10199;
    w.reqWidth = 10200;
    BoxChooseWidth(pos, &w);
    EXPECT_EQ(w.width, 10200) << "a box as wide as the page's area: 0 to 10,199";
    // Heights: a page box aligned 0x0C takes the range, a character box taller than its range
    // the range's size.
    w = Work(kBoxAnchorPage, 100, 500);
    // 0x0D is position 0x0C with align-to 1, so the requested 500 gives way to the whole range,
    // 14000 - 1000 + 1 = 13001.
    pos.bVertFlags = 0x0D;
    BoxChooseHeight(pos, &w);
    EXPECT_EQ(w.height, 13001);
    w = Work(kBoxAnchorChar, 100, 5000);
    // The area would still have room for 5000, so the 1000 expected below comes from the range, 0
    // to 999.
    BoxSetRange(&w.vert, 0, 1000);
    pos.bVertFlags = 0;
    BoxChooseHeight(pos, &w);
    EXPECT_EQ(w.height, 1000);
}

TEST(BoxLayoutSize, TheContentIsOfferedTheRoomInsideBordersAndSpacing)
{
    // The three cases in numbers: 2400 - 120 - 60 = 2220; a width of 120 is used up by the borders
    // of 60 + 60, so nothing is taken off; 180 - 120 leaves 60, which is not more than the spacing
    // of 60, so the spacing is not taken off.
    struct ROW { const char* name; WORD wWidth, bl, br, il, ir; WORD wWant; };
    const ROW rows[] = {
        {"2400 less 60 + 60 and 30 + 30", 2400, 60, 60, 30, 30, 2220},
        {"no wider than the borders: the full width, no spacing", 120, 60, 60, 30, 30, 120},
        {"room not above the spacing: only the borders", 180, 60, 60, 30, 30, 60},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXATTRS a = Attrs();
        a.content.bType = kBoxCtText;
        BOXLAYOUTWORK w = Work(kBoxAnchorParagraph, r.wWidth, 1000);
        w.aBorder[kBoxEdgeLeft] = r.bl;
        w.aBorder[kBoxEdgeRight] = r.br;
        w.aInside[kBoxEdgeLeft] = r.il;
        w.aInside[kBoxEdgeRight] = r.ir;
        // No inside spacing is set at the top and bottom, so the height loses the borders alone:
        // 1000 - 10 - 10 = 980.
        w.aBorder[kBoxEdgeTop] = 10;
        w.aBorder[kBoxEdgeBottom] = 10;
        BoxMeasureContent(&a, &w);
        EXPECT_EQ(w.contentWidth, r.wWant);
        EXPECT_EQ(w.contentHeight, 980);
    }
    // Empty content and types 5 and above measure 0 x 0; text keeps the room here.
    for (BYTE bType : std::initializer_list<BYTE>{kBoxCtEmpty, kBoxCtPresentation, kBoxCtVideo, kBoxCtMacro, kBoxCtExternal}) {
        SCOPED_TRACE(int(bType));
        BOXCONTENTATTR c{};
        c.bType = bType;
        // Both start nonzero so that the zeros below prove they were written.
        WORD cx = 500, cy = 600;
        BoxContentSize(c, BOXPOSITIONATTR{}, nullptr, &cx, &cy);
        EXPECT_EQ(cx, 0);
        EXPECT_EQ(cy, 0);
    }
}

int MeasureCalls()
{
    // Counts over the whole call record, so a caller must clear the record just before the step it
    // wants to count.
    int n = 0;
    for (const SEAMCALL& c : EngSeamCalls())
        n += std::string(c.pszName) == "BoxTextContentSize" ? 1 : 0;
    return n;
}

TEST(BoxLayoutSize, ARelativeHeightTakesAtMostThreePasses)
{
    // Text content whose measured height is the room it is given (the measurer's stand-in).
    struct ROW { const char* name; WORD wRef, wReq, wEntry; WORD wWant; BYTE fFromContent; int cMeasures; };
    // The entry height differs from the requested one in each row, so the result tells which of
    // them was taken: 3000 in the first row is the height on entry, 1000 in the others is the
    // request. The flag for a height taken from the content is set only in the first.
    const ROW rows[] = {
        {"the content's reference is taller than the room: the height on entry", 2000, 1000, 3000, 3000, 1, 1},
        {"measured unlike the reference: the requested height", 500, 1000, 3000, 1000, 0, 1},
        {"measured as the reference, then smaller: three passes", 1000, 1000, 600, 1000, 0, 3},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXRECORD text{};
        text.awLayout[1] = r.wRef;
        BOXATTRS a{};
        a.content.bType = kBoxCtText;
        // The record is a local of this loop, so the pointer is cleared at the end of each round,
        // before the attribute block is destroyed.
        a.content.pText = &text;
        a.position.wSubMask = kBoxPosGroupRelHeight;
        BOXLAYOUTWORK w = Work(kBoxAnchorParagraph, 2000, r.wReq);
        // Work made the height equal to the request; this sets the height on entry apart from it.
        w.height = r.wEntry;
        EngSeamCallsClear();
        BoxMeasureContent(&a, &w);
        EXPECT_EQ(w.height, r.wWant);
        EXPECT_EQ(w.fHeightFromContent, r.fFromContent);
        EXPECT_EQ(MeasureCalls(), r.cMeasures);
        a.content.pText = nullptr;
    }
}

TEST(BoxLayoutSize, TheContentWidthFigureByContentType)
{
    // The answer is 1 where the figure is a measured width or the line height, and 0 where it
    // falls back on a requested size. Both turned rows have bit 0x04 set; 0x08 alone counts as
    // upright.
    struct ROW { const char* name; BYTE bType, bTurn, fFromContent; WORD wMeasured; WORD wWant; int iWant; };
    const ROW rows[] = {
        {"measured already", kBoxCtImage, 0, 0, 777, 777, 1},
        {"an image sized from its content: the requested width", kBoxCtImage, 0, 1, 0, 2400, 0},
        {"an image otherwise: the requested height", kBoxCtImage, 0, 0, 0, 500, 0},
        {"text turned by 90 degrees: the line height", kBoxCtText, 0x04, 0, 0, 260, 1},
        {"text turned by 270 degrees too", kBoxCtText, 0x0C, 0, 0, 260, 1},
        {"upright text: the requested width", kBoxCtText, 0x08, 0, 0, 2400, 0},
        {"an equation: the requested width", kBoxCtEquation, 0, 0, 0, 2400, 0},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXRECORD text{};
        text.bRotation = r.bTurn;
        BOXATTRS a{};
        a.content.bType = r.bType;
        a.content.pText = r.bType == kBoxCtText ? &text : nullptr;
        BOXLAYOUTWORK w = Work(kBoxAnchorParagraph, 2400, 500);
        w.contentWidth = r.wMeasured;
        w.fHeightFromContent = r.fFromContent;
        // Ascent and descent together give 260, more than the lineHeight of 240, so the turned
        // rows show that the font's figures are used here.
        w.line.fontAscent = 200;
        w.line.fontDescent = 60;
        w.line.lineHeight = 240;
        WORD wFigure = 0;
        EXPECT_EQ(BoxContentWidthFigure(a, w, &wFigure), r.iWant);
        EXPECT_EQ(wFigure, r.wWant);
        a.content.pText = nullptr;
    }
}

TEST(BoxLayoutPlace, TheHorizontalRangeByAlignTo)
{
    // The stored right edges are exclusive and the range's end is inclusive, so margins 1500 and
    // 9000 give 1500 to 8999. Column numbers outside 1 to the count are held to it: 7 of 3 becomes
    // column 3, and 0 becomes column 1.
    struct ROW { const char* name; BYTE bHorz, bLeftCol, bRightCol, cCols; SHORT start, end; };
    const ROW rows[] = {
        {"margins", 0x01, 0, 0, 0, 1500, 8999},
        {"columns without columns: the margins", 0x02, 0, 0, 0, 1500, 8999},
        {"column 2 alone (columns count from 1)", 0x02, 2, 0, 3, 4000, 5999},
        {"columns 1 to 3", 0x02, 1, 3, 3, 1500, 8999},
        {"a right column not past the left: the left alone", 0x02, 2, 2, 3, 4000, 5999},
        {"a column past the count: the last", 0x03, 7, 0, 3, 6500, 8999},
        {"column 0 as the first", 0x02, 0, 0, 3, 1500, 3499},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXLAYOUTWORK w = Work(kBoxAnchorPage, 1000, 500);
        w.line.marginLeft = 1500;
        w.line.marginRight = 9000;
        w.line.cColumns = r.cCols;
        // Left and right edges alternate, one pair for each column: column 2 is the pair 4000 and
        // 6000, giving 4000 to 5999.
        const SHORT edges[] = {1500, 3500, 4000, 6000, 6500, 9000};
        for (int i = 0; i < 6; ++i)
            w.line.aColEdges[i] = edges[i];
        BoxHorzRange(&w, r.bHorz, r.bLeftCol, r.bRightCol);
        EXPECT_EQ(w.horz.start, r.start);
        EXPECT_EQ(w.horz.end, r.end);
        EXPECT_EQ(w.horz.size, r.end - r.start + 1);
    }
}

TEST(BoxLayoutPlace, VerticalAlignmentInARange)
{
    // Both ends of the range are inclusive. Bottom is 1299 - 300 + 1 = 1000. Centring takes half
    // the range's size less half the height, plus 1: 0 + 600 - 150 + 1 = 451 for the odd height
    // 301, and -1199 + 600 - 150 + 1 = -748 below zero.
    struct ROW { const char* name; BYTE bAlign; SHORT a, b; WORD s; SHORT want; };
    const ROW rows[] = {
        {"bottom", kBoxVAlignBottom, 100, 1299, 300, 1000},
        {"top", kBoxVAlignTop, 100, 1299, 300, 100},
        {"0x0C as the top", kBoxVAlignBaseline, 100, 1299, 300, 100},
        {"centred, odd height", kBoxVAlignCentre, 0, 1199, 301, 451},
        {"centred below zero rounds towards zero", kBoxVAlignCentre, -1199, 0, 300, -1199 + 600 - 150 + 1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(BoxVerticalInRange(r.bAlign, r.a, r.b, r.s), r.want);
    }
}

TEST(BoxLayoutPlace, APageBoxIsKeptInItsAreaAndTheNewPlaceWrittenBack)
{
    BOXATTRS a = Attrs();
    // Absolute at y 9000, 2000 high, area bottom 10000: 8001, written back.
    BOXLAYOUTWORK w = Work(kBoxAnchorPage, 1000, 2000);
    // The last row a box covers is y + height - 1, so a box 2000 high ending at 10000 starts at
    // 8001.
    w.areaBottom = 10000;
    w.reqY = 9000;
    w.reqX = 3000;
    a.position.wVertOffset = 9000;
    // The ranges are set first, as the placing works from them and from the request they may have
    // corrected.
    BoxRangesPageAnchored(&a, &w);
    BoxPlacePageAnchored(&a.position, &w);
    EXPECT_EQ(w.y, 8001);
    EXPECT_EQ(SHORT(a.position.wVertOffset), 8001);
    EXPECT_EQ(w.x, 3000);
    // Keeping its position, a box at x 50 in an area from 1200 keeps 50, and so does its range.
    w = Work(kBoxAnchorPage, 1000, 500);
    // With the position kept, neither edge of the area applies: x 50 lies left of 1200 and y 20000
    // below 14000, and both stay.
    w.fKeepPosition = 1;
    w.reqX = 50;
    w.reqY = 20000;
    BoxRangesPageAnchored(&a, &w);
    BoxPlacePageAnchored(&a.position, &w);
    EXPECT_EQ(w.x, 50);
    EXPECT_EQ(w.horz.start, 50);
    EXPECT_EQ(w.y, 20000) << "kept: no clamping down either";
    // Without keeping, x 50 is clamped into the area and stored back.
    w = Work(kBoxAnchorPage, 1000, 500);
    w.reqX = 50;
    BoxRangesPageAnchored(&a, &w);
    // Only the range step has run at this point, so the clamping of x belongs to it and not to the
    // placing.
    EXPECT_EQ(w.reqX, 1200);
    EXPECT_EQ(w.horz.start, 1200);
    // Aligned to the bottom and running past the area: the offset is cut back.
    w = Work(kBoxAnchorPage, 1000, 500);
    // The box ends on the area's last row at y 13501, and the offset of 200 that would push it
    // past is written back as 14000 - 13501 - 500 + 1 = 0.
    a.position.bVertFlags = 0x01 | kBoxVAlignBottom;
    w.reqY = 200;
    BoxPlacePageAnchored(&a.position, &w);
    EXPECT_EQ(w.y, 14000 - 500 + 1);
    EXPECT_EQ(SHORT(a.position.wVertOffset), 14000 - (14000 - 500 + 1) - 500 + 1);
}

TEST(BoxLayoutPlace, ACharacterBoxStandsByItsAlignmentOnTheBaseline)
{
    BOXATTRS a = Attrs();
    BOXLAYOUTWORK w = Work(kBoxAnchorChar, 400, 600);
    w.line.hPos = 2500;
    w.line.lineTop2 = 1000;
    w.line.lineAscent = 200;
    w.line.lineDescent = 50;
    w.line.lineHeight = 240;       // below ascent + descent: the baseline is the ascent
    w.line.fontAscent = 180;
    w.line.fontDescent = 40;
    // The line's top at 1000 plus its ascent of 200; the rows give their places relative to this
    // baseline.
    const LONG B = 1200;
    struct ROW { const char* name; BYTE bAlign; WORD wOffset; LONG want; };
    // The offset is a fraction with 0x8000 as one half, so 300 of the 600 stand above the
    // baseline. The centred rows use half the font's height, (180 + 40) / 2 = 110, and half the
    // box's, 300: centre gives 830, and centring on the baseline lies lower by the descent of 40,
    // at 870.
    const ROW rows[] = {
        {"base offset 0x8000: half above", kBoxVAlignOffset, 0x8000, B - 300},
        {"top", kBoxVAlignTop, 0, B - 180 + 1},
        {"centre", kBoxVAlignCentre, 0, B - 180 + 110 - 300},
        {"centred on the baseline", kBoxVAlignCentreOnBase, 0, B - 180 + 40 + 110 - 300},
        {"bottom on bottom", kBoxVAlignBottomOnBottom, 0, B - 600 + 40},
        {"bottom", kBoxVAlignBottom, 0, B - 600},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        a.position.bVertFlags = r.bAlign;
        a.position.wVertOffset = r.wOffset;
        BoxPlaceCharAnchored(&a, &w);
        EXPECT_EQ(w.x, 2500);
        EXPECT_EQ(w.y, r.want);
    }
    // A fixed line height puts the baseline three quarters down, or at the top while dropped.
    a.position.bVertFlags = kBoxVAlignBottom;
    // The ascent no longer counts: the baseline is 1000 + 400 * 3 / 4 = 1300, and the box 600 high
    // stands on it at 700.
    w.line.fixedHeight = 400;
    BoxPlaceCharAnchored(&a, &w);
    EXPECT_EQ(w.y, 1000 + 300 - 600);
    // The fixed height is still 400, so the flag overrides the three quarters and the baseline is
    // the line's top itself.
    w.line.fDropBaseline = 1;
    BoxPlaceCharAnchored(&a, &w);
    EXPECT_EQ(w.y, 1000 - 600);
}

TEST(BoxLayoutPlace, LineFiguresOfACharacterBox)
{
    // The line's baseline is at 1000 + 200; the box from 900 to 1399.
    auto figures = [](BYTE bWrap, BYTE bVert, BYTE bTextKind, BYTE bLineFlags) {
        // Each call builds its own block and work record, and the figures are returned by value
        // because w.pLine points at a local.
        BOXATTRS a{};
        a.wrap.bWrap = bWrap;
        a.position.bVertFlags = bVert;
        BOXLAYOUTWORK w = Work(kBoxAnchorChar, 300, 500);
        w.y = 900;
        w.line.lineTop2 = 1000;
        w.line.lineAscent = 200;
        w.line.bTextKind = bTextKind;
        w.line.bLineFlags = bLineFlags;
        BOXLINEFIGURES fig{};
        w.pLine = &fig;
        BoxCharLineFigures(a, &w);
        return fig;
    };
    BOXLINEFIGURES f = figures(kBoxWrapNone, 0, 0, 0);
    // The baseline at 1200 less the top at 900 is 300 above; the last row, 1399, is 199 below.
    // With the baseline's own row these make up the height of 500.
    EXPECT_EQ(f.wAbove, 300);
    EXPECT_EQ(f.wBelow, 199);
    EXPECT_EQ(f.wKeptAbove, 300);
    EXPECT_EQ(f.wKeptBelow, 199);
    EXPECT_EQ(f.bFlags, 0) << "text flow 6 keeps the figures and sets no flag";
    f = figures(kBoxWrapLargest, 0, 0, 0);
    EXPECT_EQ(f.bFlags, kBoxLineChangesHeight | kBoxLineTakesRoom);
    EXPECT_EQ(f.wWidth, 300);
    // The line keeps its height only for text kind 0. With kind 1 the height flag is set again,
    // and the room below drops to 0 while the kept figure stays 199.
    f = figures(kBoxWrapLargest, kBoxVertKeepLineHeight, 0, kFmtLineBoxFlag);
    EXPECT_EQ(f.bFlags, kBoxLineTakesRoom) << "the line height stays in the main text";
    f = figures(kBoxWrapLargest, kBoxVertKeepLineHeight, 1, kFmtLineBoxFlag);
    EXPECT_EQ(f.bFlags, kBoxLineChangesHeight | kBoxLineTakesRoom);
    EXPECT_EQ(f.wBelow, 0);
    EXPECT_EQ(f.wKeptBelow, 199);

    // Handed to the line: flag 0x01 gives candidates and nothing else.
    BOXLINEFIGURES h{kBoxLineChangesHeight, 300, 199, 0, 900, 900};
    BOXLINEAPPLY line{};
    // The kept figures of 900 in h would raise this maximum if they were used, so finding 10
    // afterwards shows that they were ignored.
    line.aboveMax = 10;
    BoxApplyLineFigures(h, &line);
    EXPECT_EQ(line.fCandidates, 1);
    EXPECT_EQ(line.ascentCandidate, 300);
    EXPECT_EQ(line.descentCandidate, 199);
    EXPECT_EQ(line.aboveMax, 10);
    EXPECT_EQ(line.bChange, 0);
    // Otherwise the kept figures raise the maxima, each with its change bit.
    BOXLINEFIGURES k{kBoxLineTakesRoom, 0, 0, 300, 250, 5};
    line = BOXLINEAPPLY{};
    // The width of 300 moves the position to 1300. The kept 250 exceeds the maximum of 100 and
    // replaces it, while the kept 5 is below 50, so the lower maximum and its change bit are left
    // alone.
    line.hPos = 1000;
    line.aboveMax = 100;
    line.belowMax = 50;
    BoxApplyLineFigures(k, &line);
    EXPECT_EQ(line.hPos, 1300);
    EXPECT_EQ(line.hPosSaved, 1300);
    EXPECT_EQ(line.runWidth, 300);
    EXPECT_EQ(line.cItems, 1);
    EXPECT_EQ(line.aboveMax, 250);
    EXPECT_EQ(line.belowMax, 50);
    EXPECT_EQ(line.bChange, kFmtLineChangeAbove);
    EXPECT_EQ(line.fCandidates, 0);
}

TEST(BoxLayoutPlace, SimplePositionModeNormalisesTheBox)
{
    // Reduces an offset to a plain left, centre or right. Whatever the side chosen, the horizontal
    // offset must end up as 0, since the alignment now stands for it.
    auto simplify = [](WORD wOffset, BYTE bHorz, BYTE* pHorzAfter) {
        BOXATTRS a{};
        a.position.bAnchor = kBoxAnchorParagraph;
        a.position.bVertFlags = 0x01;
        a.position.bHorzFlags = bHorz;
        a.position.wHorzOffset = wOffset;
        a.position.wWidth = 1000;
        BOXLAYOUTWORK w = Work(kBoxAnchorParagraph, 1000, 500);
        w.line.marginLeft = 1200;
        w.line.marginRight = 9600;
        const int iChanged = BoxSimplifyPosition(&a, w);
        *pHorzAfter = a.position.bHorzFlags;
        EXPECT_EQ(a.position.wHorzOffset, 0);
        return iChanged;
    };
    BYTE bHorz = 0;
    EXPECT_EQ(simplify(100, 0x01, &bHorz), 1);
    EXPECT_EQ(bHorz & kBoxHorzPosBits, 0x00) << "offset 100: left";
    // The box starts at 1200 + 3800 = 5000 and is 1000 wide, so its centre is 5500; the margins'
    // centre is (1200 + 9600) / 2 = 5400.
    EXPECT_EQ(simplify(3800, 0x01, &bHorz), 1);
    EXPECT_EQ(bHorz & kBoxHorzPosBits, 0x08) << "offset 3800: centre 5500 by 5400";
    // The offset is signed although its field is a WORD, so a negative one is stored through a
    // cast.
    EXPECT_EQ(simplify(WORD(-100), 0x05, &bHorz), 1);
    EXPECT_EQ(bHorz & kBoxHorzPosBits, 0x04) << "right, 100 in: right";

    // Base offset becomes bottom; a page box becomes a paragraph box.
    BOXATTRS a{};
    a.position.bAnchor = kBoxAnchorPage;
    a.position.bVertFlags = 0x01 | kBoxVAlignOffset;
    a.position.bHorzFlags = 0x01;
    a.wrap.bWrap = kBoxWrapRight;
    BOXLAYOUTWORK w = Work(kBoxAnchorPage, 1000, 500);
    EXPECT_EQ(BoxSimplifyPosition(&a, w), 1);
    EXPECT_EQ(a.position.bVertFlags & kBoxVAlignBits, kBoxVAlignBottom);
    EXPECT_EQ(a.position.bAnchor & kBoxAnchorBits, kBoxAnchorParagraph);
    EXPECT_NE(a.wOverride & kBoxOvPosition, 0);
    // Now only the overlap flag to clear: it goes, and the answer is 0.
    a.position.bAnchor |= kBoxAnchorOverlap;
    // The block was already normalised by the call before. Clearing the overlap flag alone is not
    // reported as a change, so a caller cannot rely on the answer to learn of it.
    EXPECT_EQ(BoxSimplifyPosition(&a, w), 0);
    EXPECT_EQ(a.position.bAnchor & kBoxAnchorOverlap, 0);
    // A contour flow is reset, then follows the box's side.
    a.wrap.bWrap = 0x12;
    // The flow was overwritten just before, so kBoxWrapRight is chosen afresh here and is not left
    // from the setup.
    EXPECT_EQ(BoxSimplifyPosition(&a, w), 1);
    EXPECT_EQ(a.wrap.bWrap, kBoxWrapRight);
}

TEST(BoxLayoutCaption, SizeExtentsAndPlaceAlongTheSide)
{
    // Width kind 1: a fraction of the box's width.
    struct ROW { const char* name; WORD wValue; WORD wWant; };
    // The fraction is in 65536ths: 0x8000 of 2400 is 1200. Cut off plainly, 0xFFFF would give
    // 2399, but it has to mean the whole width.
    for (const ROW& r : {ROW{"half", 0x8000, 1200}, ROW{"0xFFFF: all", 0xFFFF, 2400}}) {
        SCOPED_TRACE(r.name);
        BOXATTRS a{};
        a.caption.bPosition = 3;        // bottom, outside
        a.caption.bFormat = 1;
        a.caption.wWidth = r.wValue;
        BOXLAYOUTWORK w = Work(kBoxAnchorParagraph, 2400, 1000);
        BoxSizeCaption(&a, &w);
        EXPECT_EQ(w.capWidth, r.wWant);
        EXPECT_EQ(w.capMaxWidth, 2400);
    }
    // Along a side 2400 long from 0.
    struct AROW { const char* name; BYTE bPos; SHORT nOffset; SHORT z; SHORT want; };
    // Here 0x4000 is already one half, as the offset is signed and its whole is 0x8000: 2400 / 2 =
    // 1200. A caption of 1800 placed there would end at 3000, so it is pulled back to 2400 - 1800
    // = 600. Centring 600 gives 900, and an offset of -100 makes it 800. A result before the start
    // is held to 0.
    const AROW along[] = {
        {"fraction 0x4000: half the side past the start", kBoxCapOffsetPercent, 0x4000, 600, 1200},
        {"... unless it would end past the side", kBoxCapOffsetPercent, 0x4000, 1800, 600},
        {"end-aligned 600", 0x10, 0, 600, 1800},
        {"centred", 0x20, 0, 600, 900},
        {"a negative offset larger than the side", 0, -3000, 600, 0},
        {"a small negative offset from the centre", 0x30, -100, 600, 800},
    };
    for (const AROW& r : along) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(BoxCaptionAlongSide(r.bPos, r.nOffset, 0, 2400, r.z), r.want);
    }
    // Extents: left captions widen the box by width plus depth (turned: height plus depth), on
    // the border by the width alone, and share (e - border) / 2 between both extents.
    struct EROW { const char* name; BYTE bPos, bFormat; WORD wWidthWant; WORD wOut, wIn; };
    // Outside and inside captions add 300 + 40 = 340 to the width and differ only in which extent
    // receives it. Turned, the height counts instead: 100 + 40 = 140. On the border the depth is
    // left out, and each extent gets (300 - 61) / 2 = 119.
    const EROW ext[] = {
        {"left, outside", 0x00, 0, 2000 + 300 + 40, 340, 0},
        {"left, inside", 0x04, 0, 2000 + 300 + 40, 0, 340},
        {"left, turned by 90 degrees", 0x00, 0x04, 2000 + 100 + 40, 140, 0},
        {"left, on the border", 0x08, 0, 2000 + 300, WORD((300 - 61) / 2), WORD((300 - 61) / 2)},
    };
    for (const EROW& r : ext) {
        SCOPED_TRACE(r.name);
        BOXATTRS a{};
        a.caption.bPosition = r.bPos;
        a.caption.bFormat = r.bFormat;
        BOXLAYOUTWORK w = Work(kBoxAnchorParagraph, 2000, 1000);
        w.capWidth = 300;
        w.capHeight = 100;
        w.capDepth = 40;
        w.aBorder[kBoxEdgeLeft] = 61;
        BoxAddCaptionExtents(a, &w);
        EXPECT_EQ(w.width, r.wWidthWant);
        EXPECT_EQ(w.aCapOutside[kBoxEdgeLeft], r.wOut);
        EXPECT_EQ(w.aCapInside[kBoxEdgeLeft], r.wIn);
    }
    // On the border with an extent below the border's: signed, towards zero.
    BOXATTRS a{};
    a.caption.bPosition = 0x08 | 2;     // top, on the border
    BOXLAYOUTWORK w = Work(kBoxAnchorParagraph, 2000, 1000);
    w.capHeight = 20;
    // (20 - 25) / 2 is -2 when cut towards zero, where rounding down would give -3. The extents
    // are unsigned fields, so a negative one must be read back through SHORT. The height still
    // grows by the caption's full 20.
    w.aBorder[kBoxEdgeTop] = 25;
    BoxAddCaptionExtents(a, &w);
    EXPECT_EQ(SHORT(w.aCapOutside[kBoxEdgeTop]), -2);
    EXPECT_EQ(w.height, 1020);

    // Placed: a bottom caption outside, end-aligned, below the box's height less its extent.
    a = BOXATTRS{};
    a.caption.bPosition = 0x10 | 3;
    // The height of 1100 already includes the caption's 100, so the caption starts at 1100 - 100 =
    // 1000. Across, it ends at the side's end: 2400 - 600 = 1800.
    w = Work(kBoxAnchorParagraph, 2400, 1100);
    w.capMaxWidth = 2400;
    w.capWidth = 600;
    w.capHeight = 100;
    w.aCapOutside[kBoxEdgeBottom] = 100;
    // Filled as x, y, width and height, not as two corners.
    SHORT rc[4] = {};
    BoxPlaceCaption(&a, w, rc);
    EXPECT_EQ(rc[0], 1800);
    EXPECT_EQ(rc[1], 1000);
    EXPECT_EQ(rc[2], 600);
    EXPECT_EQ(rc[3], 100);
}

TEST(BoxLayoutWhole, ABoxIsLaidOutWithItsCaptionInOneCall)
{
    // A page box 1000 by 500 at y 2000 with a caption of 200 under it, outside, the box's width.
    BOXATTRS a{};
    a.position.bAnchor = kBoxAnchorPage;
    a.caption.bPresence = kBoxCaptionHasText;
    a.caption.wTextId = 9;              // a packet no area holds: the caption keeps its measures
    a.caption.bPosition = 3;
    a.caption.bFormat = 1;
    a.caption.wWidth = 0xFFFF;
    a.caption.wFmtHeight = 200;
    BOXLAYOUTWORK w = Work(kBoxAnchorPage, 1000, 500);
    w.reqX = 3000;
    w.reqY = 2000;
    // Starts nonzero so that an entry the layout failed to write would show.
    SHORT rc[4] = {1, 1, 1, 1};
    // The one call runs the whole sequence. The caption's place comes back relative to the box, so
    // its y is 500 and not 2500, while alLaidOut holds the box's own place with the caption
    // included in its height.
    BoxLayoutBox(&a, &w, rc);
    EXPECT_EQ(a.alLaidOut[0], 3000);
    EXPECT_EQ(a.alLaidOut[1], 2000);
    EXPECT_EQ(a.alLaidOut[2], 1000);
    EXPECT_EQ(a.alLaidOut[3], 700) << "the caption's 200 added below";
    EXPECT_EQ(w.aCapOutside[kBoxEdgeBottom], 200);
    EXPECT_EQ(rc[0], 0);
    EXPECT_EQ(rc[1], 500) << "under the box's own 500";
    EXPECT_EQ(rc[2], 1000);
    EXPECT_EQ(rc[3], 200);
    for (int i = 0; i < 4; ++i)
        EXPECT_EQ(a.asCaptionLaidOut[i], rc[i]) << "the block keeps the caption's place for its drawing";
    EXPECT_EQ(a.asCaptionOutside[kBoxEdgeBottom], 200) << "and the room it takes below the frame";
    EXPECT_EQ(a.asCaptionOutside[kBoxEdgeTop], 0);
    EXPECT_EQ(SHORT(a.position.wVertOffset), 2000) << "written back";

    // Without a caption the caption's place is all 0; in the simple-position mode a page box
    // becomes a paragraph box and its rendering is dropped.
    a = BOXATTRS{};
    a.position.bAnchor = kBoxAnchorPage;
    // Only the valid bit is to go; the other bit, 0x0400, has to survive the change of anchor.
    a.wDisplay = kBoxDisplayValid | 0x0400;
    w = Work(kBoxAnchorPage, 1000, 500);
    w.line.fSimplePosition = 1;
    w.line.marginLeft = 1200;
    w.line.marginRight = 9600;
    w.reqY = 2500;
    // Planted leftovers: a layout without a caption must clear the kept figures, or a drawing
    // would use the old ones.
    a.asCaptionLaidOut[2] = a.asCaptionOutside[3] = 5;   // from a layout with a caption
    BoxLayoutBox(&a, &w, rc);
    EXPECT_EQ(rc[0] | rc[1] | rc[2] | rc[3], 0);
    EXPECT_EQ(a.asCaptionLaidOut[2] | a.asCaptionOutside[3], 0) << "no caption kept";
    EXPECT_EQ(a.position.bAnchor & kBoxAnchorBits, kBoxAnchorParagraph);
    EXPECT_EQ(a.wDisplay, 0x0400);
    EXPECT_EQ(a.alLaidOut[1], 2500) << "a paragraph box at its requested place";

    // A character box gets its line figures.
    a = BOXATTRS{};
    a.position.bAnchor = kBoxAnchorChar;
    a.position.bVertFlags = kBoxVAlignBottom;
    w = Work(kBoxAnchorChar, 300, 400);
    BOXLINEFIGURES fig{};
    // The line figures are written through this pointer, so it is set before the layout runs.
    w.pLine = &fig;
    w.line.hPos = 2000;
    w.line.lineTop2 = 1000;
    w.line.lineAscent = 200;
    w.line.lineDescent = 50;
    w.line.lineHeight = 240;
    // The box ends up at y 800, above the 1000 where the usual range begins, so the range is
    // opened from 0.
    BoxSetRange(&w.vert, 0, 14001);
    BoxLayoutBox(&a, &w, rc);
    EXPECT_EQ(a.alLaidOut[0], 2000);
    // The baseline at 1000 + 200 less the height of 400 gives 800. The box's last row is then
    // 1199, just above the baseline, which is why nothing is counted below it.
    EXPECT_EQ(a.alLaidOut[1], 1200 - 400);
    EXPECT_EQ(fig.wAbove, 400);
    EXPECT_EQ(fig.wBelow, 0);
    EXPECT_EQ(fig.bFlags, kBoxLineChangesHeight | kBoxLineTakesRoom);
    EXPECT_EQ(fig.wWidth, 300);
}

}  // namespace
