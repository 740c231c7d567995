// boxpagelist_test.cpp: a placed box's page record and its entry in the page's box list: the
// record from the box, the entry at the box's number with the page's range widened, the entries
// the list grows by, an entry written again handing its working record on, and the placement
// entry of the box.
#include "linetest.h"

#include "boxes/model/boxlist.h"
#include "boxes/model/boxstate.h"
#include "boxes/model/pageentries.h"
#include "boxes/seams.h"
#include "display/lines/dspbox.h"
#include "format/breaks/boxplace.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

class BoxPageList : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        Page()->pageId = 5;
        Page()->firstBox = 0;
        Page()->boxCount = 0;
    }
    // A box record at (x, y), w by h (both edges inside), of the anchor.
    static BOXRECORD Record(BYTE bAnchor, LONG x, LONG y, LONG w, LONG h, DWORD iNumber)
    {
        BOXRECORD r{};
        r.bAttach = bAnchor;
        r.lLeft = x;
        r.lTop = y;
        r.lRight = x + w - 1;
        r.lBottom = y + h - 1;
        r.iBoxNumber = iNumber;
        return r;
    }
    DSPBOX* Entry(DWORD i) { return static_cast<DSPBOX*>(DAMlock(List(kDspListBoxes), i)); }
};

TEST_F(BoxPageList, ThePageRecordTakesTheBoxsRectangleWrapAndAnchorWord)
{
    struct ROW { const char* name; BYTE bAnchor; BYTE bWrap; WORD wKind; };
    const ROW rows[] = {
        {"a page box", kBoxAnchorPage, kBoxWrapLargest, 0x01DF},
        {"a paragraph box", kBoxAnchorParagraph, kBoxWrapNone, 0x02DF},
        {"a character box, drawn with its line", kBoxAnchorChar, kBoxWrapLeft, 0x00DF},
        {"a character box in a table cell", kBoxAnchorTableChar, kBoxWrapRight, 0x00DF},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        BOXRECORD box = Record(r.bAnchor, 1500, 2400, 3600, 1200, 2);
        box.bWrapMode = r.bWrap;
        DSPBOX rec{};
        rec.contentLink = &box;   // what was there goes
        FmtFillBoxPageRecord(&rec, box);
        EXPECT_EQ(rec.pageId, 5);
        EXPECT_EQ(rec.x, 1500);
        EXPECT_EQ(rec.y, 2400);
        EXPECT_EQ(rec.width, 3600);
        EXPECT_EQ(rec.height, 1200);
        EXPECT_EQ(rec.wrapKind, r.bWrap);
        EXPECT_EQ(rec.kind, r.wKind);
        EXPECT_EQ(rec.contentRef, -1) << "not linked";
        EXPECT_EQ(rec.contentLink, nullptr);
        EXPECT_EQ(rec.flags, 0);
        EXPECT_EQ(rec.level, 0);
    }
    // The box's position family: the upper layer is in front of the text, a set stacking order
    // is the drawing level.
    BOXINST inst{};
    inst.working.position.bPageFlags = 0x03;
    inst.working.position.wStackOrder = 7;
    BOXRECORD box = Record(kBoxAnchorPage, 0, 0, 10, 10, 0);
    box.pInst = &inst;
    DSPBOX rec{};
    FmtFillBoxPageRecord(&rec, box);
    EXPECT_EQ(rec.flags, kDbInFront);
    EXPECT_EQ(rec.level, 7);
    EXPECT_EQ(rec.printFlags, 0) << "printed";
    // A box set not to print (page flag 0x08) is marked for the print layer's exclusion.
    inst.working.position.bPageFlags = 0x08;
    FmtFillBoxPageRecord(&rec, box);
    EXPECT_EQ(rec.printFlags, kDbNotPrinted);
    EXPECT_EQ(rec.flags, 0);
}

TEST_F(BoxPageList, EntriesStandAtTheBoxNumbersAndThePagesRangeHoldsThem)
{
    DSPBOX rec{};
    FmtFillBoxPageRecord(&rec, Record(kBoxAnchorParagraph, 1000, 2000, 500, 500, 3));
    // Box 3 first: the list grows past it, the entries before it stand on no page.
    ASSERT_EQ(BoxAddToPageList(rec, 3), 1);
    EXPECT_EQ(Page()->firstBox, 3);
    EXPECT_EQ(Page()->boxCount, 1);
    ASSERT_GE(List(kDspListBoxes)->cRecords, 4u);
    for (DWORD i : {0u, 1u, 2u}) {
        SCOPED_TRACE(i);
        EXPECT_EQ(Entry(i)->pageId, 0xFFFF);
        EXPECT_EQ(Entry(i)->kind, kDbSkipKind);
        EXPECT_EQ(Entry(i)->contentRef, -1);
    }
    EXPECT_EQ(Entry(3)->x, 1000);
    EXPECT_EQ(Entry(3)->pageId, 5);
    // Box 1 widens the range down, box 5 up; box 4, deferred, stands on no page inside it.
    FmtFillBoxPageRecord(&rec, Record(kBoxAnchorPage, 100, 200, 50, 50, 1));
    ASSERT_EQ(BoxAddToPageList(rec, 1), 1);
    FmtFillBoxPageRecord(&rec, Record(kBoxAnchorChar, 300, 400, 50, 50, 5));
    ASSERT_EQ(BoxAddToPageList(rec, 5), 1);
    EXPECT_EQ(Page()->firstBox, 1);
    EXPECT_EQ(Page()->boxCount, 5);
    EXPECT_EQ(Entry(1)->x, 100);
    EXPECT_EQ(Entry(5)->kind, 0x00DF);
    EXPECT_NE(Entry(4)->pageId, Page()->pageId);
    // A box without a number is not entered.
    EXPECT_EQ(BoxAddToPageList(rec, kBoxNoNumber), 0);
    EXPECT_EQ(Page()->boxCount, 5);
}

TEST_F(BoxPageList, ABoxPlacedAgainWritesItsEntryOverAndKeepsItsWorkingRecord)
{
    DSPBOX rec{};
    FmtFillBoxPageRecord(&rec, Record(kBoxAnchorParagraph, 1000, 2000, 500, 500, 0));
    ASSERT_EQ(BoxAddToPageList(rec, 0), 1);
    int work = 0;   // stands for the working record the page display linked
    Entry(0)->contentLink = &work;
    Entry(0)->contentRef = 0;
    FmtFillBoxPageRecord(&rec, Record(kBoxAnchorParagraph, 1000, 2600, 500, 700, 0));
    ASSERT_EQ(BoxAddToPageList(rec, 0), 1);
    EXPECT_EQ(Page()->firstBox, 0);
    EXPECT_EQ(Page()->boxCount, 1) << "written over, not added";
    EXPECT_EQ(Entry(0)->y, 2600);
    EXPECT_EQ(Entry(0)->height, 700);
    EXPECT_EQ(Entry(0)->contentLink, &work) << "handed on";
    EXPECT_EQ(Entry(0)->contentRef, -1) << "linked again before it is drawn";
    Entry(0)->contentLink = nullptr;
}

TEST_F(BoxPageList, ThePlacementEntryTakesThePositionTheLineAndTheFlags)
{
    g_fmt.vPos = 3000;
    g_fmt.vPos2 = 3100;
    BOXINST inst{};
    inst.working.position.wHorzOffset = 120;
    inst.working.position.wVertOffset = 240;
    struct ROW { const char* name; BYTE bContent; BYTE bCaption; BYTE bAnchorByte; BYTE abFlags[2]; };
    const ROW rows[] = {
        {"a plain box", 0, 0, kBoxAnchorPage, {0, 0}},
        {"text content wraps", kBoxContentText, 0, kBoxAnchorPage, {kBoxPlaceWrapsContents, 0}},
        {"a caption wraps", 0, kBoxCaptionHasText, kBoxAnchorPage, {kBoxPlaceWrapsContents, 0}},
        {"it may overlap", 0, 0, kBoxAnchorPage | 0x10, {0, kBoxPlaceOverlap}},
        {"the anchor byte's top bit", 0, 0, kBoxAnchorPage | 0x80, {0, kBoxPlaceAnchorTop}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        inst.working.caption.bPresence = r.bCaption;
        inst.working.position.bAnchor = r.bAnchorByte;
        BOXRECORD box = Record(kBoxAnchorParagraph, 0, 0, 10, 10, 0);
        box.bContentKind = r.bContent;
        box.pInst = &inst;
        BOXPLACEENTRY e{};
        FmtFillBoxPlacement(box, &e);
        EXPECT_EQ(e.awPos[0], 120);
        EXPECT_EQ(e.awPos[1], 240);
        EXPECT_EQ(e.awLine[0], 3000);
        EXPECT_EQ(e.awLine[1], 3100);
        EXPECT_EQ(e.wCode, 0x02DF);
        EXPECT_EQ(e.abFlags[0], r.abFlags[0]);
        EXPECT_EQ(e.abFlags[1], r.abFlags[1]);
    }
}

TEST_F(BoxPageList, EntriesFollowTheirBoxesWhenCodesComeGoOrMove)
{
    // Boxes 0, 1 and 2 on the page, told apart by their x; 1 is linked.
    for (DWORD i = 0; i < 3; ++i) {
        DSPBOX rec{};
        FmtFillBoxPageRecord(&rec, Record(kBoxAnchorParagraph, LONG(100 * (i + 1)), 2000, 50, 50, i));
        ASSERT_EQ(BoxAddToPageList(rec, i), 1);
    }
    Entry(1)->contentRef = 1;
    auto xs = [&](DWORD n) {
        std::vector<WORD> v;
        for (DWORD i = 0; i < n; ++i)
            v.push_back(Entry(i)->pageId == Page()->pageId ? Entry(i)->x : 0);
        return v;
    };
    // A code before box 1: boxes 1 and 2 move up, number 1 stands on no page until placed.
    BoxEntriesInsert(1);
    EXPECT_EQ(xs(4), (std::vector<WORD>{100, 0, 200, 300}));
    EXPECT_EQ(Entry(1)->kind, kDbSkipKind);
    EXPECT_EQ(Entry(2)->contentRef, -1) << "linked again under its new number";
    EXPECT_EQ(Page()->firstBox, 0);
    EXPECT_EQ(Page()->boxCount, 4);
    // The box numbered 3 moves to 0: the others shift up by one.
    BoxEntriesMove(3, 0);
    EXPECT_EQ(xs(4), (std::vector<WORD>{300, 100, 0, 200}));
    // Box 0 goes: the rest move down; the range shrinks to the entries on the page.
    BoxEntriesRemove(0);
    EXPECT_EQ(xs(3), (std::vector<WORD>{100, 0, 200}));
    EXPECT_EQ(Page()->firstBox, 0);
    EXPECT_EQ(Page()->boxCount, 3);
    BoxEntriesRemove(0);
    EXPECT_EQ(Page()->firstBox, 1);
    EXPECT_EQ(Page()->boxCount, 1);
    EXPECT_EQ(Entry(1)->x, 200);
    // Numbers past the list change nothing.
    BoxEntriesInsert(200);
    BoxEntriesMove(0, 300);
    EXPECT_EQ(Entry(1)->x, 200);
    EXPECT_EQ(Page()->boxCount, 1);
}

}  // namespace
