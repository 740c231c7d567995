// pagecodes_test.cpp: the page-level codes of group 0xD1 on the line fixture: margins, the
// page-number position, labels and the logical pages of a sheet, the page packet and the
// delayed codes.
#include "linetest.h"

#include "engine/codes.h"
#include "engine/enginetest.h"
#include "engine/textstore.h"
#include "format/breaks/delayed.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/handlers/delaycodes.h"
#include "format/handlers/labels.h"
#include "format/handlers/pagecodes.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "format/codestep.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

namespace {

// Drives the handlers of the page-level codes directly: a test builds a short text with the cursor
// in front of a code, calls the handler and checks the action it answers, the globals g_fmt,
// g_fmtPg and g_fmtLabels, and the saved area written into the code. A handler called this way
// leaves the cursor in front of its code, so the same code can be read back, met a second time or
// stepped over backward. The globals outlive each new text within a test, so what one step leaves
// is the starting point of the next.
class PageCodes : public LineTest {
protected:
    // The whole text inside the reformat range, as the interpreter sees it when it may edit.
    static void InsideRange() { g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength(); }
    // Only the direction bit may change: bFmtFlags also carries kEngFmtReformat, which other tests
    // check.
    static void Backward(bool b)
    {
        g_eng.doc.bFmtFlags = b ? BYTE(g_eng.doc.bFmtFlags | kFmtStepBackward) : BYTE(g_eng.doc.bFmtFlags & ~kFmtStepBackward);
    }
    // A code with one packet id.
    static BYTES WithId(WORD wCode, WORD wId, BYTES data, UINT cbExtra = 0)
    {
        // The low byte goes first: 0x18D1 becomes group 0xD1, code 0x18. def only points at wId
        // and data, so the code has to be made before these parameters go out of scope.
        VARCODEDEF def{BYTE(wCode), BYTE(wCode >> 8), kVarFlagHasIds};
        def.pIds = &wId;
        def.nIds = 1;
        def.pData = data.data();
        def.cbData = UINT(data.size());
        def.cbExtra = cbExtra;
        return EngVarCodeMake(def);
    }
    // The saved area of the code after the cursor.
    static BYTES Saved()
    {
        FMTCODEVIEW v{};
        EXPECT_TRUE(FmtDecodeAfter(&v));
        // The saved area follows the code's data directly. The answer is a copy, so it stays valid
        // when the text changes.
        return BYTES(v.pData + v.cbData, v.pData + v.cbData + v.cbSaved);
    }
    static BYTES Words(std::initializer_list<WORD> words)
    {
        // Low byte first, as the codes store their words: 1000 (0x03E8) becomes E8 03.
        BYTES b;
        for (WORD w : words) {
            b.push_back(BYTE(w));
            b.push_back(BYTE(w >> 8));
        }
        return b;
    }
    BYTES Text() const { return TextOf(m_pText); }
};

TEST_F(PageCodes, AMarginCodeIsRedundantUnchangedAndCountsAPageSettingChange)
{
    // The margin in force equals the one in the first code, so that code changes nothing: it is
    // answered with a delete and must not raise the change count.
    g_fmt.settings.wMarginTop = 1000;
    Make({W(0x00D1, 0, Words({1000}), 2), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtPageMarginCode(0, nullptr, nullptr), ActDelete);
    EXPECT_EQ(g_fmt.fmtChangeCount, 0);

    // Only the text is new; the margin in force is still 1000 from above, and that is the value
    // the code has to save for the step back.
    Make({W(0x00D1, 0, Words({1440}), 2), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtPageMarginCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.settings.wMarginTop, 1440);
    EXPECT_EQ(Saved(), Words({1000})) << "the value in force goes into the saved area";
    EXPECT_EQ(g_fmt.fmtChangeCount, 1);
    EXPECT_NE(g_fmt.fmtMode & kFmtModePageA, 0) << "the page re-layout is asked for";

    // Stepping back lowers the count instead.
    Backward(true);
    // Called without a code: the direction flag alone decides whether the count goes up or, as
    // here, from 1 down to 0.
    FmtPageSettingChanged();
    EXPECT_EQ(g_fmt.fmtChangeCount, 0);
}

TEST_F(PageCodes, PageNumberPositionNineSurvivesAForwardAndABackwardStep)
{
    BYTES rec(kFmtPageNumPosBytes, 0);
    // Byte 5 is the position. A 9 is held in two fields, kind 4 for the effect and written 9 for
    // the value found in the code; losing the second would turn the 9 into a 4 when it is saved or
    // compared.
    rec[5] = 9;
    Make({W(0x03D1, 0, rec), W(0x03D1, 0, BYTES(kFmtPageNumPosBytes, 0)), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtPageNumberPosCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtPg.pageNumberPos.kind, 4);
    EXPECT_EQ(g_fmtPg.pageNumberPos.written, 9);
    // The same record again is redundant.
    Make({W(0x03D1, 0, rec), Ch("a")}, 0);
    InsideRange();
    // The state's kind is 4 while the record says 9, so the comparison has to use the written
    // value; against kind alone the same record would look like a change.
    EXPECT_EQ(FmtPageNumberPosCode(0, nullptr, nullptr), ActDelete);
    // A second code saves position 9 as written, and stepping back over it brings 9 back.
    Make({W(0x03D1, 0, BYTES(kFmtPageNumPosBytes, 0)), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtPageNumberPosCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtPg.pageNumberPos.kind, 0);
    // The position byte lies at index 21 of the saved area, not at index 5 as in the record; a
    // change to what is saved has to keep this index in step.
    EXPECT_EQ(Saved()[21], 9);
    Backward(true);
    EXPECT_EQ(FmtPageNumberPosCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtPg.pageNumberPos.kind, 4);
    EXPECT_EQ(g_fmtPg.pageNumberPos.written, 9);
}

TEST_F(PageCodes, APagePacketCodeNeedsItsPacketAndIsRedundantWhenTheSame)
{
    Make({W(0x18D1), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtPagePacketCode(0, nullptr, nullptr), ActDeleteNested) << "a code without its packet";
    Make({WithId(0x18D1, 0x31, {}), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtPagePacketCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtPg.pagePacket, 0x31);
    // No packet was in force before, so the saved word is 0.
    EXPECT_EQ(Saved(), Words({0}));
    EXPECT_EQ(FmtPagePacketCode(0, nullptr, nullptr), ActDelete) << "the same packet with its area";
    // ActDelete is only an answer: the code still stands in the text. Its saved area must also
    // still hold 0 after the redundant pass, or this step back would bring 0x31 again.
    Backward(true);
    EXPECT_EQ(FmtPagePacketCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtPg.pagePacket, 0);
}

// ---- Labels and logical pages ----------------------------------------------------------------

BYTES LabelsData(WORD wSheetW, WORD wSheetH, BYTE cols, BYTE rows)
{
    // Layout: sheet width and height in bytes 0 to 3, columns in 4, rows in 5, then six words from
    // byte 6 on. Bytes not set here stay 0.
    BYTES d(kFmtLabelsCodeData, 0);
    WdsPutU16(d.data(), wSheetW);
    WdsPutU16(d.data() + 2, wSheetH);
    d[4] = cols;
    d[5] = rows;
    // With three columns and two rows the labels take 300 + 3*3000 + 2*150 = 9600 of a width of
    // 10200, and 600 + 2*4000 + 200 = 8800 of a height of 13200, so such a sheet can be laid out.
    const WORD aw[6] = {3000, 4000, 300, 600, 150, 200};   // width, height, left, top, gaps
    for (UINT k = 0; k < 6; ++k)
        WdsPutU16(d.data() + 6 + 2 * k, aw[k]);
    return d;
}

TEST_F(PageCodes, LabelsCodesAreCheckedAndTheSecondOfTwoEqualOnesGoes)
{
    struct ROW {
        const char* name;
        WORD wKind;
        BYTE bProtect;
        BYTE cols, rows;
        int iWant;
    };
    // Each case differs in one condition: the context kind, bit 0x08 of the protection byte, or
    // the counts. A refused code is ignored and stays in the text, while a redundant one is
    // deleted.
    const ROW rows[] = {
        {"labels off where none are", 0, 0, 0, 0, ActDelete},
        {"a note cannot hold labels", 1, 0, 3, 2, ActIgnore},
        {"unless protection allows it", 1, 0x08, 3, 2, ActMove},
        {"no rows cannot be laid out", 0, 0, 3, 0, ActIgnore},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // A case answered with ActMove puts labels in force, which the next case must not find.
        g_fmtLabels = FMTLABELSTATE{};
        g_eng.doc.wContextKind = r.wKind;
        g_eng.doc.bProtectMode = r.bProtect;
        Make({W(0x12D1, 0, LabelsData(10200, 13200, r.cols, r.rows)), Ch("a")}, 0);
        InsideRange();
        g_fmt.bSuppressBreak = 0x01;   // no break goes in before the code
        EXPECT_EQ(FmtLabelsCode(0, nullptr, nullptr), r.iWant);
    }
    g_eng.doc.wContextKind = 0;
    g_eng.doc.bProtectMode = 0;
    // In the main text the page definition check puts a page break before the first code that
    // does not begin its page.
    g_fmtLabels = FMTLABELSTATE{};
    Make({Ch("x"), W(0x12D1, 0, LabelsData(10200, 13200, 3, 2)), Ch("a")}, 1);
    InsideRange();
    // The cursor is at 1, behind the "x", so the code does not begin its page. The break goes in
    // at the cursor and is to be interpreted first; the labels code is met again behind it.
    EXPECT_EQ(FmtLabelsCode(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(EngCodePeek(), 0xB4);
    // Replayed, the code takes effect; the same code once more is redundant.
    EngTextMoveForward(1);
    // The cursor is now past the one-byte break, and the first argument 1 marks the replay. The
    // call after it passes 0 and finds the same labels in force.
    EXPECT_EQ(FmtLabelsCode(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtLabels.labelCols, 3);
    EXPECT_EQ(FmtLabelsCode(0, nullptr, nullptr), ActDelete);

    // A code that begins its page (the top of the text, or right after a page break) takes
    // effect with no break in front: one more break would only start one more page before it.
    const struct {
        const char* name;
        BYTES before;
    } tops[] = {{"the top of the text", {}}, {"after a page break", {0xB4}}};
    for (const auto& top : tops) {
        SCOPED_TRACE(top.name);
        g_fmtLabels = FMTLABELSTATE{};
        Make({top.before, W(0x12D1, 0, LabelsData(10200, 13200, 3, 2)), Ch("a")}, DWORD(top.before.size()));
        InsideRange();
        EXPECT_EQ(FmtLabelsCode(0, nullptr, nullptr), ActMove);
        EXPECT_EQ(g_fmtLabels.labelCols, 3);
        EXPECT_EQ(EngTextCursorOffset(), DWORD(top.before.size())) << "nothing went in front";
    }
}

TEST_F(PageCodes, ALabelSheetWithinFiftyUnitsOfThePaperPlacesEachPageInItsCell)
{
    const BYTES d = LabelsData(10200, 13200, 3, 2);
    g_fmtLabels = FMTLABELSTATE{};
    std::copy_n(d.data(), 4, reinterpret_cast<BYTE*>(&g_fmtLabels.labelSheetWidth));
    g_fmtLabels.labelSheetWidth = 10200;
    g_fmtLabels.labelSheetHeight = 13200;
    g_fmtLabels.labelCols = 3;
    g_fmtLabels.labelRows = 2;
    const WORD aw[6] = {3000, 4000, 300, 600, 150, 200};
    // Same order as in LabelsData: width, height, left, top, then the gap between columns and the
    // gap between rows.
    std::copy_n(aw, 6, g_fmtLabels.awMeasures);
    struct ROW {
        const char* name;
        WORD wPaperW, wPaperH, wIndex;
        bool bPlaced;
        WORD wLeft, wTop;
        BYTE bEdges;
    };
    // The index counts from 0 along the rows and wraps after 3*2 = 6 labels. Index 1 is column 1:
    // 300 + 3000 + 150 = 3450. Index 5 is column 2, row 1: left 300 + 2*3150 = 6600, top 600 +
    // 4200 = 4800. Index 6 is the first cell again. The edge bits name the sides where the cell is
    // the outermost of its sheet.
    const ROW rows[] = {
        {"50 units wider: labels", 10250, 13200, 0, true, 300, 600, kDpEdgeTop | kDpEdgeLeft},
        {"51 units taller: no labels", 10200, 13251, 0, false, 0, 0, 0},
        {"second label, middle of the first row", 10200, 13200, 1, true, 3450, 600, kDpEdgeTop},
        {"last label of the sheet", 10200, 13200, 5, true, 6600, 4800, kDpEdgeBottom | kDpEdgeRight},
        {"page 7: the next sheet's first label", 10200, 13200, 6, true, 300, 600, kDpEdgeTop | kDpEdgeLeft},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DSPPAGE page{};
        page.paperWidth = r.wPaperW;
        page.paperHeight = r.wPaperH;
        page.pageWidth = r.wPaperW;
        page.pageMarginLeft = page.pageMarginRight = 1200;
        page.topAreaHeight = page.bottomAreaHeight = 1200;
        // All edge bits start set, so a placed page shows that old bits are cleared, and a page
        // that is not placed shows that its flags are left alone.
        page.pageFlags = 0xF0;
        FmtLabelCellPlace(&page, r.wIndex);
        if (!r.bPlaced) {
            EXPECT_EQ(page.pageWidth, r.wPaperW);
            EXPECT_EQ(page.pageFlags, 0xF0);
            continue;
        }
        EXPECT_EQ(page.pageWidth, 3000);
        EXPECT_EQ(page.pageHeightPage, 4000);
        EXPECT_EQ(page.leftOffset, r.wLeft);
        EXPECT_EQ(page.topOffset, r.wTop);
        EXPECT_EQ(page.pageFlags & 0xF0, r.bEdges);
        // The margins lose the sheet's free edges: 300 left, 600 top, 10200 - 150*2 - 9000 - 300
        // = 600 right, 13200 - 200 - 8000 - 600 = 4400 bottom (not below 0).
        EXPECT_EQ(page.pageMarginLeft, 900);
        EXPECT_EQ(page.topAreaHeight, 600);
        // The first case has paper 10250 wide and expects the same 600, so the right edge is
        // measured on the label sheet's 10200; the paper's width would leave 550. At the bottom
        // 4400 is more than the margin of 1200, and the result stops at 0 instead of wrapping in
        // the unsigned field.
        EXPECT_EQ(page.pageMarginRight, 600);
        EXPECT_EQ(page.bottomAreaHeight, 0);
    }
    // Without rows no cell can be found: nothing is placed.
    g_fmtLabels.labelRows = 0;
    DSPPAGE page{};
    page.paperWidth = 10200;
    page.paperHeight = 13200;
    FmtLabelCellPlace(&page, 3);
    EXPECT_EQ(page.pageWidth, 0);
}

TEST_F(PageCodes, ASubdividedPageAndTheBindingOffset)
{
    struct ROW {
        const char* name;
        BYTE cols, rows;
        WORD wMargins;
        WORD wWantWidth;
    };
    // A cell has to be wider than both margins together: 10200/2 = 5100 against 2400 is divided,
    // 10200/4 = 2550 against 2600 is not.
    const ROW rows[] = {
        {"two by one, cells wider than the margins", 2, 1, 1200, 5100},
        {"cells no wider than the margins stay whole pages", 4, 1, 1300, 10200},
        {"a count of 0 places nothing", 0, 3, 100, 10200},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.settings.abSubdivide[0] = r.cols;
        g_fmt.settings.abSubdivide[1] = r.rows;
        DSPPAGE page{};
        page.pageWidth = 10200;
        page.pageHeightPage = 13200;
        page.pageMarginLeft = page.pageMarginRight = r.wMargins;
        page.topAreaHeight = page.bottomAreaHeight = 1200;
        FmtSubdividedCellPlace(&page, 1);
        EXPECT_EQ(page.pageWidth, r.wWantWidth);
    }
    g_fmt.settings.abSubdivide[0] = g_fmt.settings.abSubdivide[1] = 0;

    struct BIND {
        const char* name;
        BYTE bByte;
        bool bOdd;
        WORD wWidth;
        WORD wWantWidth, wWantLeft, wWantHeight, wWantTop;
    };
    // Binding at the left takes 600 from the width and moves the page right by 600; at the right
    // only the width shrinks, since the origin stays. At the top the height goes from 13200 to
    // 12600 and the offset to 600. A binding as wide as the page would leave no width, so it is
    // not applied.
    const BIND binds[] = {
        {"left edge on an odd page", 0, true, 600, 9600, 600, 13200, 0},
        {"alternating: the right edge on an even page", 0x04, false, 600, 9600, 0, 13200, 0},
        {"top edge", 2, true, 600, 10200, 0, 12600, 600},
        {"wider than the page: nothing", 0, true, 10200, 10200, 0, 13200, 0},
    };
    for (const BIND& b : binds) {
        SCOPED_TRACE(b.name);
        g_fmt.settings.bBindingEdge = b.bByte;
        g_fmt.settings.wBindingWidth = b.wWidth;
        DSPPAGE page{};
        page.pageWidth = 10200;
        page.pageHeightPage = 13200;
        page.pageFlags2 = b.bOdd ? kDp2OddPage : 0;
        FmtBindingOffset(&page);
        EXPECT_EQ(page.pageWidth, b.wWantWidth);
        EXPECT_EQ(page.leftOffset, b.wWantLeft);
        EXPECT_EQ(page.pageHeightPage, b.wWantHeight);
        EXPECT_EQ(page.topOffset, b.wWantTop);
    }
}

// ---- Delayed codes ---------------------------------------------------------------------------

std::vector<WORD> Keys()
{
    std::vector<WORD> v;
    for (UINT i = 0; i < g_fmtPg.delayedCount; ++i)
        v.push_back(g_fmtPg.delayedCodes[i].key);
    return v;
}

TEST_F(PageCodes, DelayedEntriesStayInDescendingOrderOfTheirDuePage)
{
    // The arguments are key, state and due page, and 0 means success. Due pages 5, 9, 5, 2 give
    // the keys 2, 1, 3, 4: a new entry goes behind those due on the same page.
    ASSERT_EQ(FmtDelayedCodeAdd(1, 0, 5), 0);
    ASSERT_EQ(FmtDelayedCodeAdd(2, 0, 9), 0);
    ASSERT_EQ(FmtDelayedCodeAdd(3, 0, 5), 0);
    ASSERT_EQ(FmtDelayedCodeAdd(4, 0, 2), 0);
    EXPECT_EQ(Keys(), (std::vector<WORD>{2, 1, 3, 4})) << "two due on page 5 keep the order they were met";
    // A marker value: a key that is not found must leave the caller's word alone. Remove answers 1
    // when it found the entry, the reverse of Add's 0 for success.
    WORD wState = 0xAAAA;
    EXPECT_EQ(FmtDelayedCodeRemove(7, &wState), 0);
    EXPECT_EQ(wState, 0xAAAA);
    FmtDelayedCodeToggle(3);
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    EXPECT_EQ(FmtDelayedCodeRemove(3, &wState), 1);
    EXPECT_EQ(wState, 0xFFFF) << "the toggle inverted the state";
    EXPECT_EQ(Keys(), (std::vector<WORD>{2, 1, 4}));
}

TEST_F(PageCodes, TheTableGrowsByFiveRetriesWithFewerAndStopsAt255)
{
    // With one due page for all, entries stay in the order added, so each key equals its index;
    // the check of entry 254 below relies on this.
    for (WORD i = 0; i < 5; ++i)
        ASSERT_EQ(FmtDelayedCodeAdd(i, 0, 1), 0);
    EXPECT_EQ(g_fmtPg.delayedCapacity, 5);
    ASSERT_EQ(FmtDelayedCodeAdd(5, 0, 1), 0);
    EXPECT_EQ(g_fmtPg.delayedCapacity, 10);
    // The first try at 5 more fails: 4 more are had instead.
    for (WORD i = 6; i < 10; ++i)
        ASSERT_EQ(FmtDelayedCodeAdd(i, 0, 1), 0);
    // The table is full at 10, so the next entry has to grow it: the try for 15 fails and the one
    // for 14 succeeds.
    PlatHeapFailAt(nullptr, 1);
    ASSERT_EQ(FmtDelayedCodeAdd(10, 0, 1), 0);
    PlatHeapFailReset();
    EXPECT_EQ(g_fmtPg.delayedCapacity, 14);
    // The byte counters count no further than 255 entries: the 256th is refused like a failed
    // allocation.
    for (WORD i = 11; i < 255; ++i)
        ASSERT_EQ(FmtDelayedCodeAdd(i, 0, 1), 0) << i;
    EXPECT_EQ(g_fmtPg.delayedCount, 255);
    EXPECT_EQ(FmtDelayedCodeAdd(255, 0, 1), 1);
    EXPECT_EQ(g_fmtPg.delayedCount, 255);
    EXPECT_EQ(g_fmtPg.delayedCodes[254].key, 254) << "nothing was overwritten";
    // One notice in the whole test: the refused 256th entry raises it, while the failed first try
    // that a smaller one made good raises none.
    EXPECT_EQ(EngineTest::NoticeCodes(), std::vector<WORD>{1});
}

TEST_F(PageCodes, DelayCodesComeDueOnceAndStepBackOnlyWhenTheirEntryIsThere)
{
    // A delay code without its packet goes with its contents.
    Make({W(0x15D1, 0, Words({0, 2})), Ch("a")}, 0);
    EXPECT_EQ(FmtDelayCode(0, nullptr, nullptr), ActDeleteNested);
    // With its packet: due two pages on.
    g_fmtPg.pageCount = 3;
    Make({WithId(0x15D1, 0x44, Words({0x0101, 2})), Ch("a")}, 0);
    EXPECT_EQ(FmtDelayCode(0, nullptr, nullptr), ActMove);
    ASSERT_EQ(g_fmtPg.delayedCount, 1);
    // The second data word is the delay in pages: 3 + 2 = 5.
    EXPECT_EQ(g_fmtPg.delayedCodes[0].duePage, 5);
    EXPECT_EQ(g_fmtPg.delayCodeCount, 1);
    EXPECT_EQ(FmtDueDelayedCodes(), 1) << "not due on page 3";
    g_fmtPg.pageCount = 5;
    // FmtDueDelayedCodes answers 0 when something is due and 1 when nothing is, and dueCount holds
    // how many.
    ASSERT_EQ(FmtDueDelayedCodes(), 0);
    EXPECT_EQ(g_fmtPg.dueCount, 1);

    // The page start's markers: the list of due entries, then the end marker.
    Make({Ch("a")}, 0);
    FmtInsertDueCodes();
    EXPECT_EQ(EngCodePeek(), 0x16D1);
    FMTCODEVIEW v{};
    ASSERT_TRUE(FmtDecodeAfter(&v));
    EXPECT_EQ(FmtDueCodesDiffer(v.pData, v.cbData), 0);
    // Forward over the marker the entry leaves the table.
    EXPECT_EQ(FmtDelayCodeStep(1, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmtPg.delayedCount, 0);
    EXPECT_EQ(FmtDueDelayedCodes(), 1);
    EXPECT_EQ(FmtDueCodesDiffer(v.pData, v.cbData), 1) << "nothing is due any more";
    // Backward it comes back.
    EXPECT_EQ(FmtDueCodesBack(nullptr, nullptr), 0);
    // The table was empty before this call, while the marker with its list of entries still stands
    // in the text.
    EXPECT_EQ(g_fmtPg.delayedCount, 1);

    // Stepping back over a delay code whose entry is gone changes nothing.
    Make({WithId(0x15D1, 0x45, Words({0x0202, 2})), Ch("a")}, 0);
    // The table still holds the entry of the code with packet 0x44, and this code carries 0x45.
    // Neither that other entry nor the text may be touched.
    const BYTES before = Text();
    EXPECT_EQ(FmtDelayCodeBack(nullptr, nullptr), 0);
    EXPECT_EQ(Text(), before);
    EXPECT_EQ(g_fmtPg.delayedCount, 1);
}

}  // namespace

namespace {

TEST_F(PageCodes, ToggleInvertsTheStateInTheDueListWhenTheTableHasNoEntry)
{
    // The list is a count byte followed by three words for each entry: key, state and due page.
    BYTES list{1};
    const BYTES entry = Words({0x60, 0x1234, 4});
    list.insert(list.end(), entry.begin(), entry.end());
    const std::initializer_list<BYTES> parts = {Ch("a"), W(0x16D1, 0, list), W(0x17D1), Ch("bc")};
    // The cursor stands behind both markers, so the list to change lies before it and the toggle
    // has to go back for it.
    Make(parts, At(parts, 3));
    // A delay code is counted although the table has no entry: the situation on a page whose due
    // entries have already left the table.
    g_fmtPg.delayCodeCount = 1;
    FmtDelayedCodeToggle(0x60);
    EXPECT_EQ(EngTextCursorOffset(), At(parts, 3)) << "the cursor comes back";
    EXPECT_NE(g_eng.doc.bFmtFlags & kEngFmtReformat, 0);
    EngTextMoveBack(At(parts, 3) - At(parts, 1));
    FMTCODEVIEW v{};
    ASSERT_TRUE(FmtDecodeAfter(&v));
    // Offset 3 skips the count byte and the key. The cast is needed because ~ works on int; as a
    // word the result is 0xEDCB.
    EXPECT_EQ(WdsGetU16(v.pData + 3), WORD(~0x1234));
}

}  // namespace

namespace {

TEST_F(PageCodes, SteppingBackOverPageCodesTakesTheirStateBack)
{
    // Forward the codes take effect (the interpreter's rows call the handlers); the step back
    // over each brings the state before it.
    g_fmtPg.pagePacket = 0x21;
    Make({Ch("a"), WithId(0x18D1, 0x31, {}), Ch("b")}, 1);
    InsideRange();
    ASSERT_EQ(FmtPagePacketCode(0, nullptr, nullptr), ActMove);
    // "a" and "b" take one byte each, so the length less 2 is the size of the code, and the cursor
    // lands right behind it.
    EngTextMoveForward(EngTextLength() - 2);
    ASSERT_EQ(g_fmtPg.pagePacket, 0x31);
    // FmtCodeRetreat finds the code before the cursor, runs its step back and answers which code
    // it was; the test does not set the direction flag itself.
    EXPECT_EQ(FmtCodeRetreat(), 0x18D1);
    EXPECT_EQ(g_fmtPg.pagePacket, 0x21);

    Make({Ch("a"), WithId(0x15D1, 0x44, Words({0x0101, 2})), Ch("b")}, 1);
    ASSERT_EQ(FmtDelayCode(0, nullptr, nullptr), ActMove);
    ASSERT_EQ(g_fmtPg.delayedCount, 1);
    EngTextMoveForward(EngTextLength() - 2);
    EXPECT_EQ(FmtCodeRetreat(), 0x15D1);
    EXPECT_EQ(g_fmtPg.delayedCount, 0) << "the delay code's entry leaves the table";
}

}  // namespace
