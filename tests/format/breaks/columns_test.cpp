// columns_test.cpp: column definitions both ways, the column edges and records of a set, and the
// page and column transitions of line ends on the line fixture.
#include "linetest.h"

#include "display/lines/dsprow.h"
#include "display/lines/dsprowpos.h"
#include "display/lines/dsptables.h"
#include "engine/liststep.h"
#include "engine/pagefill.h"
#include "support/seamcalls.h"
#include "engine/textstore.h"
#include "engine/fmtgroupstate.h"
#include "format/breaks/tblstate.h"
#include "format/breaks/balance.h"
#include "format/breaks/columns.h"
#include "format/breaks/delayed.h"
#include "format/breaks/linemeasure.h"
#include "format/breaks/pagestate.h"
#include "format/breaks/pagetrans.h"
#include "format/handlers/columndef.h"
#include "format/handlers/delaycodes.h"
#include "format/state/fmtroutines.h"
#include "format/interp/codeview.h"
#include "format/interp/interp.h"
#include "platform/maker/wds/wds.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

struct ENTRY {
    BYTE unit;
    WORD value;
};

// A column definition's data: type, spacing, count, then width, gutter, width ...
BYTES ColumnDef(BYTE bType, std::initializer_list<ENTRY> entries)
{
    const BYTE n = BYTE((entries.size() + 1) / 2);
    BYTES d{bType, 0, 0, 1, 0, n};
    for (const ENTRY& e : entries) {
        d.push_back(e.unit);
        d.push_back(BYTE(e.value));
        d.push_back(BYTE(e.value >> 8));
    }
    return d;
}
BYTES ColumnsOff()
{
    return {0, 0, 0, 1, 0, 0};
}

class Columns : public LineTest {
protected:
    void SetUp() override
    {
        LineTest::SetUp();
        // The page body runs from 1200 to 9000: 7800 units to share.
        Page()->minLeftMargin = 1200;
        Page()->minRightMargin = 1200;
        g_fmt.pageBodyLeft = 1200;
        g_fmt.pageBodyRight = 9000;
        g_fmt.bSuppressBreak = 0x01;  // no break goes in before a setting
    }
    static void InsideRange() { g_eng.doc.dwDirtyStart = g_eng.doc.dwDirtyExtent = EngTextLength(); }
    static BYTES Saved()
    {
        FMTCODEVIEW v{};
        EXPECT_TRUE(FmtDecodeAfter(&v));
        return BYTES(v.pData + v.cbData, v.pData + v.cbData + v.cbSaved);
    }
    static std::vector<WORD> Edges()
    {
        std::vector<WORD> e(2 * g_fmtPg.colCount);
        FmtColumnEdges(e.data(), 1200, 7800);
        return e;
    }
    BYTES Text() const { return TextOf(m_pText); }
};

TEST_F(Columns, DefinitionSizesAndTheirLimit)
{
    UINT cb = 0;
    EXPECT_EQ(FmtColumnDefSize(25, &cb), 1);
    ASSERT_EQ(FmtColumnDefSize(24, &cb), 0);
    EXPECT_EQ(cb, 147u);
    ASSERT_EQ(FmtColumnDefSize(1, &cb), 0);
    EXPECT_EQ(cb, 6u);
    // A code of 25 columns is ignored, however long its data.
    BYTES d = ColumnDef(0, {});
    d[5] = 25;
    d.resize(6 * 25 + 3, 0);
    Make({W(0x02D2, 0, d), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtColumnDefCode(0, nullptr, nullptr), ActIgnore);
    // A count whose entries the data does not hold is ignored as well.
    d.resize(20);
    d[5] = 3;
    Make({W(0x02D2, 0, d), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtColumnDefCode(0, nullptr, nullptr), ActIgnore);
}

TEST_F(Columns, EdgesByShareAbsoluteAndPercent)
{
    struct ROW {
        const char* name;
        BYTES def;
        std::vector<WORD> edges;
    };
    const ROW rows[] = {
        // Shares of 1/65536 summing to 0xFFFF divide what the absolute gutter leaves of the
        // width, so the last column ends at the right limit.
        {"shares and an absolute gutter", ColumnDef(0, {{0, 0x8000}, {1, 600}, {0, 0x7FFF}}),
         {1200, 4800, 5400, 9000}},
        // Shares summing past 0xFFFF are the whole width.
        {"shares capped at the whole width", ColumnDef(0, {{0, 0x9000}, {0, 0}, {0, 0x9000}}),
         {1200, 5587, 5587, 9000}},
        {"percent", ColumnDef(0, {{2, 40}, {2, 20}, {2, 40}}), {1200, 4320, 5880, 9000}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        FmtColumnDefApply(1, r.def.data(), UINT(r.def.size()));
        EXPECT_EQ(Edges(), r.edges);
    }
    // In the web view the type is 1 and every column is as wide as the others.
    g_fmt.bViewFlags = 0x01;
    const BYTES web = ColumnDef(0, {{1, 2000}, {1, 300}, {1, 4000}});
    FmtColumnDefApply(1, web.data(), UINT(web.size()));
    EXPECT_EQ(g_fmtPg.colType, kFmtColNewspaperBalanced);
    EXPECT_EQ(Edges(), (std::vector<WORD>{1200, 4200, 4200, 7200}));
}

TEST_F(Columns, ADefinitionOpensASetWhoseGuttersSplitAtTheirMiddles)
{
    const BYTES def = ColumnDef(0, {{1, 3600}, {1, 600}, {1, 3600}});
    Make({W(0x02D2, 0, def), Ch("a")}, 0);
    InsideRange();
    g_fmt.vPos = 2400;
    g_fmt.vPos2 = 1200;
    ASSERT_EQ(FmtColumnDefCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(g_fmt.iColumn, 1);
    EXPECT_EQ(g_fmt.cColumns, 2);
    EXPECT_NE(g_eng.doc.bColumns, 0) << "the availability of commands sees the columns";
    // Saved: the definition in force before (columns off: the six header bytes), the border
    // offset byte and the four line-limit words.
    EXPECT_EQ(Saved().size(), 6u + 9u);
    const DSPCOLSET& set = Rec<DSPCOLSET>(kDspListColSets, 0);
    EXPECT_EQ(set.topPage, 2400);
    EXPECT_EQ(set.topNormal, 1200);
    EXPECT_EQ(set.columnCount, 2);
    const DSPCOLUMN& c1 = Rec<DSPCOLUMN>(kDspListColumns, set.firstColumn);
    const DSPCOLUMN& c2 = Rec<DSPCOLUMN>(kDspListColumns, set.firstColumn + 1);
    EXPECT_EQ(c1.number, 1);
    EXPECT_EQ(c1.left, 1200);
    EXPECT_EQ(c1.width, 3900);
    EXPECT_EQ(c1.offRight, 300);
    EXPECT_EQ(c2.left, 5100);
    EXPECT_EQ(c2.offLeft, 300);
    EXPECT_EQ(c2.left + c2.offLeft, 5400) << "the second column's text starts after the gutter";
    for (const DSPCOLUMN* pCol : {&c1, &c2}) {
        SCOPED_TRACE(pCol->number);
        EXPECT_EQ(pCol->topPage, 2400) << "every column starts at the set's top";
        EXPECT_EQ(pCol->topNormal, 1200);
    }
    WORD wLeft = 0, wRight = 0;
    FmtColumnLimits(2, &wLeft, &wRight);
    EXPECT_EQ(wLeft, 5400);
    EXPECT_EQ(wRight, 9000);
    FmtColumnLimits(0, &wLeft, &wRight);
    EXPECT_EQ(wLeft, 1200);
    EXPECT_EQ(wRight, 9000);

    // The same definition again is redundant, and so is columns off where none are.
    Make({W(0x02D2, 0, def), Ch("a")}, 0);
    InsideRange();
    g_fmt.vPos = 2400;
    EXPECT_EQ(FmtColumnDefCode(0, nullptr, nullptr), ActDelete);
    g_fmt.iColumn = 0;
    Make({W(0x02D2, 0, ColumnsOff()), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtColumnDefCode(0, nullptr, nullptr), ActDelete);
}

TEST_F(Columns, ADefinitionInTheMiddleOfASetPutsAColumnBreakFirst)
{
    const BYTES two = ColumnDef(0, {{1, 3600}, {1, 600}, {1, 3600}});
    FmtColumnDefApply(0, two.data(), UINT(two.size()));
    g_fmt.iColumn = 2;   // the second column of the set
    Make({W(0x02D2, 0, ColumnDef(0, {{1, 2000}, {1, 600}, {1, 2000}})), Ch("a")}, 0);
    InsideRange();
    EXPECT_EQ(FmtColumnDefCode(0, nullptr, nullptr), ActInterpretNext);
    EXPECT_EQ(EngCodePeek(), 0xB6);
}

TEST_F(Columns, SteppingBackOverADefinitionRestoresTheOneBefore)
{
    const BYTES two = ColumnDef(1, {{1, 3600}, {1, 600}, {1, 3600}});
    const BYTES three = ColumnDef(0, {{1, 2000}, {1, 600}, {1, 2000}, {1, 600}, {1, 2000}});
    FmtColumnDefApply(0, two.data(), UINT(two.size()));
    g_fmt.wParaLeft = 111;
    g_fmt.wLimitRight = 444;
    g_fmtPg.borderOffsetFlags = kFmtBorderOffsetPara;
    Make({W(0x02D2, 0, three), Ch("a")}, 0);
    InsideRange();
    ASSERT_EQ(FmtColumnDefCode(0, nullptr, nullptr), ActMove);
    EXPECT_EQ(Saved().size(), two.size() + 9) << "the previous definition's size + 9";
    EXPECT_EQ(g_fmtPg.colCount, 3);
    g_fmt.wParaLeft = 0;
    g_fmt.wLimitRight = 0;
    g_eng.doc.bFmtFlags |= kFmtStepBackward;
    EXPECT_EQ(FmtRestoreColumnDef(nullptr, nullptr), 0);
    EXPECT_EQ(g_fmtPg.colCount, 2);
    EXPECT_EQ(g_fmtPg.colType, 1);
    EXPECT_EQ(g_fmt.iColumn, 1);
    EXPECT_EQ(g_fmt.wParaLeft, 111);
    EXPECT_EQ(g_fmt.wLimitRight, 444);
    EXPECT_EQ(g_fmtPg.borderOffsetFlags & 0x30, kFmtBorderOffsetPara) << "the border offset bits come back";

    // Over the first definition of the text columns go off again.
    g_eng.doc.bFmtFlags &= BYTE(~kFmtStepBackward);
    g_fmt.iColumn = 0;
    Make({W(0x02D2, 0, two), Ch("a")}, 0);
    InsideRange();
    ASSERT_EQ(FmtColumnDefCode(0, nullptr, nullptr), ActMove);
    g_eng.doc.bFmtFlags |= kFmtStepBackward;
    EXPECT_EQ(FmtRestoreColumnDef(nullptr, nullptr), 0);
    EXPECT_EQ(g_fmt.iColumn, 0);
    EXPECT_EQ(g_eng.doc.bColumns, 0);
}

TEST_F(Columns, ColumnQueries)
{
    // The space after a line is 0 when the advance is the line's height and no factor applies.
    g_fmt.lineAscent = 150;
    g_fmt.lineDescent = 50;
    g_fmtPg.spaceAfterFactor = 0;
    EXPECT_EQ(FmtSpaceAfterLine(0, 0), FmtLineAdvance(0, 0) - FmtLineHeight());
    g_fmtPg.spaceAfterFactor = 0x8000;
    EXPECT_EQ(FmtSpaceAfterLine(0, 0), FmtLineAdvance(0, 0) - FmtLineHeight() + FmtLineHeight() / 2);

    EXPECT_EQ(FmtColumnTest(100), 2) << "no columns";
    const BYTES three = ColumnDef(0, {{1, 2000}, {1, 600}, {1, 2000}, {1, 600}, {1, 2000}});
    FmtColumnDefApply(0, three.data(), UINT(three.size()));
    g_fmt.iColumn = 2;
    EXPECT_EQ(FmtColumnTest(3000), 1) << "before the second column";
    EXPECT_EQ(FmtColumnTest(4000), 2) << "inside it";
    EXPECT_EQ(FmtColumnTest(7000), 4) << "beyond the third column's left";
    // Inside a table set in from the column, the column's text starts where the table does.
    WORD wLeft2 = 0, wRight2 = 0;
    FmtColumnLimits(2, &wLeft2, &wRight2);
    static_cast<DSPTABLE*>(EngListSeek(List(kDspListTables), 0))->tableLeft = 500;
    g_fmt.lTablePos = 0;
    EXPECT_EQ(FmtColumnTest(wLeft2 + 100), 1) << "in the column, before the table";
    EXPECT_EQ(FmtColumnTest(wLeft2 + 600), 2) << "in the table";
    g_fmt.lTablePos = kFmtTablePosUnset;
    EXPECT_EQ(FmtColumnTest(wLeft2 + 100), 2) << "outside a table the column's own left";
    g_fmt.iColumn = 3;
    EXPECT_EQ(FmtColumnTest(100), 2) << "the last column";
    EXPECT_EQ(FmtColumnGapCenter(), 6100) << "the middle of the gutter before the third (5800 to 6400)";

    g_fmt.noteReserve = 500;
    EXPECT_EQ(FmtNextLineDepth(), FmtCurrentColumnSet()->endPage + 500);
}

// ---- Transitions -----------------------------------------------------------------------------

TEST_F(Columns, APageBeginsAtItsBodyTopAfterTheLastOnesHeightAndGap)
{
    struct ROW {
        const char* name;
        BYTE layoutFlags;
        DWORD dwWantTop;
        DWORD dwWantTopPage;   // below the page-view height and what reaches beyond it
    };
    const ROW rows[] = {
        {"a gap of 100 between pages", 0, 1000 + 13200 + 100, 2000 + 13000 + 50 + 100},
        {"no gap with layoutFlags 0x01", kFmtLayoutNoGap, 1000 + 13200, 2000 + 13000 + 50},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xC7), Ch("cd")}, 3);
        InsideRange();
        DSPPAGE* pFirst = Page();
        pFirst->absTopNormal = 1000;
        pFirst->pageHeightNormal = 13200;
        pFirst->absTopPage = 2000;
        pFirst->pageHeightPage = 13000;
        pFirst->extraBottom = 50;
        g_fmtPg.layoutFlags = r.layoutFlags;
        g_fmtPg.pageCount = 4;
        g_fmt.vPos = 9000;
        g_fmt.vPos2 = 7000;
        g_fmt.vCount = 30;
        g_fmt.bPendingPage = 0x02;
        g_fmt.fmtChangeCount = 3;
        g_fmt.noteReserve = 700;
        FmtBeginPage(kFmtKindHard, 0x04);
        EXPECT_EQ(g_fmtPg.pageCount, 5);
        EXPECT_EQ(g_fmtPg.pageNumberCount, 1);
        ASSERT_EQ(List(kDspListPages)->iCurrent, 1u);
        const DSPPAGE& page = Rec<DSPPAGE>(kDspListPages, 1);
        EXPECT_EQ(page.absTopNormal, r.dwWantTop);
        EXPECT_EQ(page.absTopPage, r.dwWantTopPage);
        EXPECT_EQ(g_fmt.vPos, page.bodyOffset);
        EXPECT_EQ(g_fmt.vPos2, 0);
        EXPECT_EQ(g_fmt.vCount, 0);
        EXPECT_EQ(g_fmt.bPendingPage, 0);
        EXPECT_EQ(g_fmt.fmtChangeCount, 0);
        EXPECT_EQ(g_fmt.noteReserve, 0) << "nothing holds the notes over the page";
        EXPECT_NE(g_fmt.pageState & kFmtPsPageBegun, 0);
    }
}

// The paper of the page view's pages: above a page's top its top offset when it reaches the
// paper's top edge, else a top binding; below it the rest of the paper when it reaches the bottom
// edge, else its height, what reaches beyond and a bottom binding.
TEST_F(Columns, ThePageViewReachOfAPageFollowsItsEdgesAndBinding)
{
    struct ROW {
        const char* name;
        BYTE flags;
        BYTE flags3;
        LONG above;
        LONG below;
    };
    const ROW rows[] = {
        {"inside the paper", 0, 0, 0, 13000 + 50},
        {"at the paper's top and bottom edges", kDpEdgeTop | kDpEdgeBottom, 0, 300, 14000 - 300},
        {"a top binding", 0, 2, 80, 13000 + 50},
        {"a bottom binding", 0, 3, 0, 13000 + 50 + 80},
        {"a right binding reaches neither way", 0, 1, 0, 13000 + 50},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DSPPAGE p{};
        p.pageFlags = r.flags;
        p.pageFlags3 = r.flags3;
        p.topOffset = 300;
        p.bindingWidth = 80;
        p.paperHeight = 14000;
        p.pageHeightPage = 13000;
        p.extraBottom = 50;
        EXPECT_EQ(FmtPageViewReachAbove(p), r.above);
        EXPECT_EQ(FmtPageViewReachBelow(p), r.below);
    }
}

// A page begun after the page marked as the text's last: that page loses the mark, and the record
// after it, left from a longer layout, is set up afresh. After an unmarked page the record of the
// last pass is taken over (a replay keeps what that pass closed into it).
TEST_F(Columns, APageAfterTheTextsLastPageIsSetUpAfresh)
{
    for (const bool bMarked : {true, false}) {
        SCOPED_TRACE(bMarked ? "after the marked last page" : "after an unmarked page");
        TearDown();
        SetUp();
        Make({Ch("ab"), B(0xC7), Ch("cd")}, 3);
        InsideRange();
        DAMLIST* pPages = List(kDspListPages);
        auto* pLeft = static_cast<DSPPAGE*>(EngListNext(pPages));
        *pLeft = DSPPAGE{};
        pLeft->paperWidth = 9999;
        pLeft->extentHeight = 4321;
        pLeft->numbers[0] = 77;
        (void)EngListSeek(pPages, 0);
        Page()->pageFlags = BYTE(kDpEdgeLeft | (bMarked ? kDpKindLast : 0));
        FmtBeginPage(kFmtKindHard, 0x04);
        ASSERT_EQ(pPages->iCurrent, 1u);
        const DSPPAGE& first = Rec<DSPPAGE>(kDspListPages, 0);
        const DSPPAGE& page = Rec<DSPPAGE>(kDspListPages, 1);
        EXPECT_EQ(first.pageFlags, kDpEdgeLeft) << "no longer the last, its other bits kept";
        EXPECT_EQ(page.paperWidth, bMarked ? kEngDefaultPaperWidth : 9999);
        EXPECT_EQ(page.extentHeight, bMarked ? 0 : 4321);
        EXPECT_EQ(page.numbers[0], bMarked ? first.numbers[0] + 1 : 77);
    }
}

TEST_F(Columns, DelayedCodesDueOnAPageAreInsertedOnce)
{
    // The line start runs with the cursor before the page break: the due codes go in behind it,
    // at the top of the new page, and the cursor stays where it was.
    Make({Ch("ab"), B(0xC7), Ch("cd")}, 2);
    InsideRange();
    ASSERT_EQ(FmtDelayedCodeAdd(0x50, 0, 1), 0);
    g_fmt.noteReserve = 1;   // one of the reasons the codes go in at once
    g_fmtPg.colPageHold = 1;
    FmtBeginPage(kFmtKindHard, 0x04);
    EXPECT_EQ(EngTextCursorOffset(), 2u);
    EXPECT_EQ(EngCodePeek(), 0xC7);
    EngTextMoveForward(1);
    EXPECT_EQ(EngCodePeek(), 0x16D1);
    EngTextMoveBack(1);
    const BYTES once = Text();
    FmtBeginPage(kFmtKindHard, 0x04);
    EXPECT_EQ(Text(), once) << "the marker behind the break keeps them from going in again";
    // Beyond the reformat range (a point at the top) the text is never changed.
    Make({Ch("ab"), B(0xC7), Ch("cd")}, 2);
    g_eng.doc.dwDirtyStart = EngTextLength();
    g_eng.doc.dwDirtyExtent = 0;
    LaidOutBefore();
    FmtBeginPage(kFmtKindHard, 0x04);
    EXPECT_EQ(Text(), Txt({Ch("ab"), B(0xC7), Ch("cd")}));
}

TEST_F(Columns, ThePageNumberTakesItsPlaceByItsKind)
{
    struct ROW {
        const char* name;
        BYTE kind;
        int mode;
        WORD number;
        BYTE pending;
        WORD want;
    };
    const ROW rows[] = {
        {"kind 0 changes nothing", 0, 1, 2, 0, 77},
        {"kind equal to the mode: left on an even page", 5, 5, 2, 0, 1200},
        {"... right on an odd page", 5, 5, 3, 0, 9000},
        {"9 with mode 1", 9, 1, 3, 0, 9000},
        {"one more: the middle", 6, 5, 2, 0, 5100},
        {"two more: right", 7, 5, 2, 0, 9000},
        {"three more: by the odd bit", 8, 5, 3, 0, 9000},
        {"four more: unchanged", 9, 5, 3, 0, 77},
        {"the pending byte's 0x02 makes it 6", 2, 5, 2, 0x02, 5100},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        DSPPAGE* p = Page();
        p->numberPosKind = r.kind;
        p->numbers[0] = r.number;
        p->bodyLeft = 1200;
        p->bodyRight = 9000;
        p->numberX = 77;
        g_fmt.bPendingPage = r.pending;
        FmtPageAlign(r.mode);
        EXPECT_EQ(p->numberX, r.want);
    }
}

TEST_F(Columns, ClosingAPageStoresItsDepthAndEndValues)
{
    DSPPAGE* p = Page();
    p->bodyOffset = 1200;
    g_fmt.vPos = 6000;
    g_fmt.vPos2 = 4800;
    g_fmt.lineAscent = 150;
    g_fmt.lineDescent = 50;
    g_fmt.noteReserve = 300;
    g_fmtPg.colPageHold = 2;
    g_fmtPg.widestLine = 7000;
    FmtClosePage(kFmtKindHard, 0x04);
    EXPECT_EQ(p->extentHeight, 6000 + FmtLineHeight() - 1200);
    EXPECT_EQ(p->pageHeightNormal, 4800 + FmtLineHeight());
    EXPECT_EQ(p->noteReserve, 300);
    EXPECT_EQ(p->colPageHold, 2);
    EXPECT_EQ(p->widestLine, 7000);
    // A depth above the body top gives 0.
    g_fmt.vPos = 0;
    FmtClosePage(kFmtKindHard, 0x04);
    EXPECT_EQ(p->extentHeight, FmtLineHeight() > 1200 ? FmtLineHeight() - 1200 : 0);
}

TEST_F(Columns, AColumnEndMovesToTheNextColumnAndTheLastToANewSet)
{
    const BYTES def = ColumnDef(0, {{1, 3600}, {1, 600}, {1, 3600}});
    Make({W(0x02D2, 0, def), Ch("a")}, 0);
    InsideRange();
    g_fmt.vPos = 2400;
    ASSERT_EQ(FmtColumnDefCode(0, nullptr, nullptr), ActMove);
    g_fmt.vPos = 8000;
    FmtCloseColumn(kFmtKindHard, 0x01);
    EXPECT_GE(FmtCurrentColumnSet()->endPage, 8000) << "the set reaches the column's bottom";
    FmtBeginColumn(kFmtKindHard, 0x01, 0);
    EXPECT_EQ(g_fmt.iColumn, 2);
    EXPECT_EQ(g_fmt.vPos, 2400) << "the next column starts at the set's top";
    EXPECT_EQ(FmtCurrentColumn()->number, 2);
    EXPECT_EQ(FmtCurrentColumn()->topPage, 2400) << "the column's record says where it starts";
    EXPECT_EQ(g_fmt.colLimitLeft, 5400);
    // After the last column a new set begins with column 1 and a set word of 0xFFFF.
    const DWORD cSets = List(kDspListColSets)->iCurrent;
    FmtBeginColumn(kFmtKindHard, 0x05, 0);
    EXPECT_EQ(g_fmt.iColumn, 1);
    EXPECT_EQ(List(kDspListColSets)->iCurrent, cSets + 1);
    EXPECT_EQ(FmtCurrentColumnSet()->balanceWord, kFmtNoBalance);
    EXPECT_EQ(FmtCurrentColumn()->topPage, FmtCurrentColumnSet()->topPage) << "its first column starts at its top";
    EXPECT_EQ(FmtCurrentColumn()->topNormal, FmtCurrentColumnSet()->topNormal);
    // Stepping back over that column end returns to the last column of the first set.
    FmtColumnStepBack(kFmtKindHard, 0x01, 0);
    EXPECT_EQ(g_fmt.iColumn, 2);
    EXPECT_EQ(List(kDspListColSets)->iCurrent, cSets);
    EXPECT_EQ(g_fmt.colLimitLeft, 5400);
}

}  // namespace

namespace {

// Three balanced columns opened at vPos 1200, the first two filled to 1200 + d1 and + d2.
void ThreeBalancedColumns(WORD d1, WORD d2)
{
    const BYTES def = ColumnDef(kFmtColNewspaperBalanced, {{0, 0x5000}, {1, 300}, {0, 0x5000}, {1, 300}, {0, 0x5000}});
    g_fmt.vPos = 1200;
    FmtColumnDefApply(0, def.data(), UINT(def.size()));
    DAMLIST* pGaps = &g_eng.doc.aLists[kDspListColGaps];
    const WORD aDepth[2] = {d1, d2};
    for (DWORD i = 0; i < 2; ++i) {
        auto* pGap = static_cast<DSPCOLGAP*>(EngListSeek(pGaps, i));
        pGap->gapTop = 1200;
        pGap->bottomPage = WORD(1200 + aDepth[i]);
    }
    EngListSeek(pGaps, 2);
    EngListSeek(&g_eng.doc.aLists[kDspListColumns], 2);
    g_fmt.iColumn = 3;
}

TEST_F(Columns, NineInchesInThreeBalancedColumnsEndThreeInchesBelowTheTop)
{
    ThreeBalancedColumns(3600, 3600);
    EXPECT_EQ(FmtBalanceTarget(1200 + 3600), 1200 + 3600);
    EXPECT_EQ(g_fmtPg.balanceTotal, 10800u);
    // Uneven columns share the same total.
    EXPECT_EQ(FmtBalanceTarget(1200 + 1800), 1200 + (3600 + 3600 + 1800) / 3);
}

// A column's depth comes from its gap record, found from the set's first records while the
// lists stay on the current column; inside a table the bottoms reach down to the current row's
// bottom (a kept row's: its placement's) and a positive skew offset below it.
TEST_F(Columns, AColumnsDepthIsItsGapRaisedToTheRowBelow)
{
    ThreeBalancedColumns(3600, 1800);
    auto* pGap = static_cast<DSPCOLGAP*>(EngListSeek(List(kDspListColGaps), 1));
    pGap->bottomNormal = 2900;
    EngListSeek(List(kDspListColGaps), 2);
    FMTSTATE& f = g_fmt;
    f.lineAscent = 150;
    f.lineDescent = 50;
    g_fmtPg.spaceAfterFactor = 0x8000;   // half the line's 200 after it
    FMTCOLDEPTH d{};
    ASSERT_TRUE(FmtColumnDepth(2, kFmtKindHard, 0, &d));
    EXPECT_EQ(d.top, 1200);
    EXPECT_EQ(d.bottom, 3000);
    EXPECT_EQ(d.bottom2, 2900);
    EXPECT_EQ(d.spaceAfter, 100);
    ASSERT_TRUE(FmtColumnDepth(1, kFmtKindHard, 0, &d));
    EXPECT_EQ(d.bottom, 4800);
    EXPECT_EQ(List(kDspListColGaps)->iCurrent, 2u) << "the lists stay on the current column";
    EXPECT_EQ(List(kDspListColumns)->iCurrent, 2u);
    d.top = 7;
    EXPECT_FALSE(FmtColumnDepth(4, kFmtKindHard, 0, &d)) << "the set has three columns";
    EXPECT_EQ(d.top, 0);
    EXPECT_FALSE(FmtColumnDepth(0, kFmtKindHard, 0, &d));

    // In a table row that reaches 5500 (5000 in the second measure).
    f.lTablePos = 0;
    f.iCellRow = 0;
    auto* pTable = static_cast<DSPTABLE*>(EngListSeek(List(kDspListTables), 0));
    *pTable = DSPTABLE{};
    auto* pRow = static_cast<DSPROW*>(EngListSeek(List(kDspListRows), 0));
    *pRow = DSPROW{};
    pRow->topPage = 4000;
    pRow->heightPage = 1500;
    pRow->topNormal = 3800;
    pRow->heightNormal = 1200;
    struct Row {
        const char* name;
        std::function<void()> set;
        UINT n;
        WORD bottom, bottom2;
    };
    const Row rows[] = {
        {"a row below the column raises it", [] {}, 2, 5500, 5000},
        {"a column deeper than the row keeps its depth", [&] { pRow->heightPage = 500; }, 1, 4800, 5000},
        {"a positive skew offset goes below the row", [&] { pTable->skewOffset = 100; }, 2, 5600, 5100},
        {"a negative one does not", [&] { pTable->skewOffset = WORD(-100); }, 2, 5500, 5000},
        {"a kept row's placement gives its bottom",
         [&] {
             pRow->rowFlags = kDrwKept;
             auto* pPos = static_cast<DSPROWPOS*>(EngListSeek(List(kDspListRowPos), 0));
             *pPos = DSPROWPOS{};
             pPos->bottomPage = 6000;
             pPos->bottomNormal = 2000;
         },
         2, 6000, 2900},
        {"no row open, no raise", [&] { f.iCellRow = -1; }, 2, 3000, 2900},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        pRow->heightPage = 1500;
        pTable->skewOffset = 0;
        pRow->rowFlags = 0;
        f.iCellRow = 0;
        r.set();
        ASSERT_TRUE(FmtColumnDepth(r.n, kFmtKindHard, 0, &d));
        EXPECT_EQ(d.bottom, r.bottom);
        EXPECT_EQ(d.bottom2, r.bottom2);
    }
    f.lTablePos = kFmtTablePosUnset;
    f.iCellRow = -1;
}

TEST_F(Columns, BalancingAppliesOnlyToBalancedColumnBreaksAndNotTwice)
{
    Make({Ch("ab"), B(0xB6), Ch("cd")}, 3);
    ThreeBalancedColumns(3600, 3600);
    struct ROW {
        const char* name;
        BYTE bFlags;
        BYTE breakState;
        WORD wContext;
        BYTE layoutFlags;
    };
    const ROW rows[] = {
        {"no column break", 0x04, 0, 0, 0},
        {"a balancing reformat runs", 0x02, 0x20, 0, 0},
        {"a footnote", 0x02, 0, 1, 0},
        {"a frozen page layout", 0x02, 0, 0, kFmtLayoutFrozen},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmt.breakState = r.breakState;
        g_eng.doc.wContextKind = r.wContext;
        g_fmtPg.layoutFlags = r.layoutFlags;
        const DWORD dwAt = EngTextCursorOffset();
        EXPECT_EQ(FmtBalanceColumns(kFmtKindHard, r.bFlags), kFmtColNewspaperBalanced);
        EXPECT_EQ(EngTextCursorOffset(), dwAt);
        EXPECT_EQ(g_fmtPg.balanceDepth, kFmtNoBalance) << "nothing was re-laid";
    }
    g_fmt.breakState = 0;
    g_eng.doc.wContextKind = 0;
    g_fmtPg.layoutFlags = 0;
    // A set already balanced to its target is not formatted again.
    g_fmt.vPos = 1200 + 3600 - WORD(FmtLineAdvance(0, 0));
    FmtCurrentColumnSet()->balanceWord = 1200 + 3600;
    const DWORD dwAt = EngTextCursorOffset();
    EXPECT_EQ(FmtBalanceColumns(kFmtKindHard, 0x02), 0);
    EXPECT_EQ(EngTextCursorOffset(), dwAt);
    EXPECT_EQ(g_fmtPg.balanceDepth, kFmtNoBalance) << "nothing was re-laid";
    EXPECT_EQ(g_fmt.breakState, 0);
    // A page end inside a set not being balanced changes nothing.
    EXPECT_EQ(FmtCancelBalance(0x04), 0);
}

}  // namespace

namespace {

TEST_F(Columns, AnUnbalancedSetIsFormattedAgainAgainstItsTargetAndReturnsToTheCursor)
{
    Make({Ch("ab"), B(0xB6), Ch("cd")}, 3);
    // The set's two lines were laid out; the cursor's line is the second.
    MarkLaidOut(0, 1);
    g_fmt.lineRec = *static_cast<const DSPLINE*>(EngListSeek(List(kDspListLines), 1));
    ThreeBalancedColumns(3600, 3600);
    g_fmt.vPos = 1200 + 3600 - WORD(FmtLineAdvance(0, 0));
    // The line ends the reformat passes are decided again (the column break is stored anew with
    // its break data): the place is the same distance from the text's end.
    const DWORD dwAt = EngTextCursorDistance();
    EXPECT_EQ(FmtBalanceColumns(kFmtKindHard, 0x02), 0);
    EXPECT_EQ(EngTextCursorDistance(), dwAt) << "the reformat ends where the line end was";
    EXPECT_EQ(g_fmt.breakState & 0x30, 0);
}

}  // namespace

namespace {

TEST_F(Columns, NewMarginsStartTheSetAgainWithTheirEdges)
{
    const BYTES def = ColumnDef(0, {{1, 3000}, {1, 600}, {1, 3000}});
    Make({Ch("ab")}, 1);
    InsideRange();
    FmtColumnDefApply(0, def.data(), UINT(def.size()));
    const DWORD iSet = List(kDspListColSets)->iCurrent;
    Page()->minLeftMargin = 2400;   // the page body narrows: 2400 to 9000
    FmtSetLineLimits();
    FmtColumnSetStart();
    EXPECT_EQ(List(kDspListColSets)->iCurrent, iSet + 1);
    const DSPCOLSET& set = *FmtCurrentColumnSet();
    EXPECT_EQ(Rec<DSPCOLUMN>(kDspListColumns, set.firstColumn).left, 2400);
    EXPECT_EQ(Rec<DSPCOLUMN>(kDspListColumns, set.firstColumn + 1).left + Rec<DSPCOLUMN>(kDspListColumns, set.firstColumn + 1).width, 9000);
}

}  // namespace

namespace {

TEST_F(Columns, AMarginCodeGoesInOnlyWhenTheColumnsMarginsDiffer)
{
    Make({Ch("ab")}, 1);
    g_fmt.wLimitLeft = 1200;
    g_fmt.wLimitRight = 9000;
    EXPECT_EQ(FmtInsertMarginCode(), 0) << "no columns: the page body is the line's";
    EXPECT_EQ(EngTextLength(), 2u);

    const BYTES def = ColumnDef(0, {{1, 3600}, {1, 600}, {1, 3600}});
    FmtColumnDefApply(1, def.data(), UINT(def.size()));
    g_fmt.iColumn = 2;
    g_fmt.wLimitLeft = 1200;
    g_fmt.wLimitRight = 9000;
    g_fmt.settings.awMargins[0] = 77;
    ASSERT_EQ(FmtInsertMarginCode(), 1);
    EXPECT_EQ(EngTextCursorOffset(), 1u + kFmtMarginCodeSize) << "the cursor steps over the code";
    EngTextMoveBack(kFmtMarginCodeSize);
    FMTCODEVIEW v{};
    ASSERT_TRUE(FmtDecodeAfter(&v));
    EXPECT_EQ(v.wWord, kFmtCodeMargins);
    EXPECT_EQ(v.cbSize, kFmtMarginCodeSize);
    EXPECT_EQ(v.pData[0], kFmtMarginColumn | kFmtMarginNarrow);
    EXPECT_EQ(WdsGetU16(v.pData + 1), 1200);
    EXPECT_EQ(WdsGetU16(v.pData + 3), 9000);
    EXPECT_EQ(WdsGetU16(v.pData + 5), 5400) << "the second column's left limit";
    EXPECT_EQ(WdsGetU16(v.pData + 7), 9000);
    EXPECT_EQ(WdsGetU16(v.pData + v.cbData), 77) << "the margins in force wait in the saved area";
}

}  // namespace

namespace {

TEST_F(Columns, ANoteAreaClosesAtTheColumnEndOfANote)
{
    DAMLIST* pAreas = List(kDspListNoteAreas);
    ASSERT_EQ(EngDamEnsureBlock(pAreas), 1);
    EngListSeek(pAreas, 0);
    Page()->bodyOffset = 1200;
    Page()->bodyLeft = 1200;
    Page()->bodyRight = 9000;
    Page()->boxDepth = 50;
    g_fmt.vPos2 = 600;
    g_fmt.noteSep.length = 2400;
    // The main text has no note areas.
    FmtCloseColumn(kFmtKindHard, 0x04);
    EXPECT_EQ(Rec<DSPNOTEAREA>(kDspListNoteAreas, 0).height, 0);
    // A note of kind 14 takes the page's width and its separator.
    g_eng.doc.wContextKind = 14;
    FmtCloseColumn(kFmtKindHard, 0x04);
    const DSPNOTEAREA& a = Rec<DSPNOTEAREA>(kDspListNoteAreas, 0);
    EXPECT_EQ(a.top, 1200);
    EXPECT_EQ(a.left, 1200);
    EXPECT_EQ(a.width, 7800);
    EXPECT_EQ(a.separatorWidth, 2400);
    EXPECT_EQ(a.height, FmtLineAdvance(kFmtKindHard, 0) + 600 + 50);
    g_eng.doc.wContextKind = 0;
}

}  // namespace

namespace {

TEST_F(Columns, APageEndInColumnsMovesTheGapListAndABalancedSetSharesItsRest)
{
    const BYTES def = ColumnDef(kFmtColNewspaperBalanced, {{1, 2000}, {1, 600}, {1, 2000}, {1, 600}, {1, 2000}});
    Make({Ch("ab"), B(0xC7), Ch("cd")}, 2);
    g_fmt.vPos = 1200;
    FmtColumnDefApply(0, def.data(), UINT(def.size()));
    const DWORD iGap = List(kDspListColGaps)->iCurrent;
    FmtBeginPage(kFmtKindHard, 0x04);
    EXPECT_EQ(List(kDspListColGaps)->iCurrent, iGap + 1) << "a page end that ends no column";
    // Stepping back over that page end makes the column's gap record on the page before current.
    FmtPageStepBack(kFmtKindHard, 0x04);
    EXPECT_EQ(List(kDspListColGaps)->iCurrent, iGap);
    EXPECT_EQ(g_fmt.iColumn, 1) << "the column stays";
    FmtBeginPage(kFmtKindHard, 0x04);
    FmtBeginPage(kFmtKindHard, 0x05);
    EXPECT_EQ(List(kDspListColGaps)->iCurrent, iGap + 1) << "a column end leaves the gaps to the column";

    // While the set is balanced the columns still to come share what is left of its total.
    g_fmt.breakState = 0x20;
    g_fmt.vPos = 1200 + 2000;
    g_fmt.lineAscent = 150;
    g_fmt.lineDescent = 50;
    g_fmtPg.balanceTotal = 9000;
    FmtCurrentColumnSet()->topPage = 1200;
    FmtBeginColumn(kFmtKindHard, 0x01, 0);
    EXPECT_EQ(g_fmt.iColumn, 2);
    const LONG lThis = 2000 + FmtLineHeight();
    EXPECT_EQ(g_fmtPg.balanceDepth, WORD((9000 - lThis) / 2 + 1200));
    g_fmt.breakState = 0;
}

}  // namespace

namespace {

TEST_F(Columns, SteppingBackOverTheLastColumnsPageEndStepsThePageListOnce)
{
    const BYTES def = ColumnDef(0, {{1, 3600}, {1, 600}, {1, 3600}});
    Make({Ch("ab"), B(0xC7), Ch("cd")}, 2);
    FmtBeginPage(kFmtKindHard, 0x04);          // the columns begin on page 1
    g_fmt.vPos = 2400;
    FmtColumnDefApply(0, def.data(), UINT(def.size()));
    FmtBeginColumn(kFmtKindHard, 0x01, 0);     // the second column, on page 1
    ASSERT_EQ(g_fmt.iColumn, 2);
    FmtBeginColumn(kFmtKindHard, 0x05, 0);     // after the last column: a new set ...
    FmtBeginPage(kFmtKindHard, 0x05);          // ... on the next page
    ASSERT_EQ(List(kDspListPages)->iCurrent, 2u);
    const WORD wCount = g_fmtPg.pageCount;
    FmtPageStepBack(kFmtKindHard, 0x05);
    EXPECT_EQ(g_fmt.iColumn, 2);
    EXPECT_EQ(List(kDspListPages)->iCurrent, 1u) << "the column's page, not one before it";
    EXPECT_EQ(g_fmtPg.pageCount, wCount - 1);
}

}  // namespace

namespace {

TEST_F(Columns, TheWidowAndOrphanStepBalancesThePageAfterASoftReturn)
{
    struct ROW {
        const char* name;
        BYTE pageState;
        BYTE widowOrphan;
        bool bBalances;
    };
    const ROW rows[] = {
        {"a soft return began the line at a page start", 0x06, 1, true},
        {"protection off", 0x06, 0, false},
        {"bits 0x03 are not 2", 0x07, 1, false},
        {"not at a page start, no columns", 0x02, 1, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        Make({Ch("ab"), B(0xCC), Ch("cd")}, 2);
        g_fmt.pageState = r.pageState;
        g_fmt.settings.bWidowOrphan = r.widowOrphan;
        // The page balancing runs with force 0: it is not counted against the page. On the text's
        // first line it has nothing to move.
        EXPECT_EQ(FmtWidowOrphan(), r.bBalances ? 1 : -1);
        EXPECT_EQ(g_fmtPg.pageBalanceCount, 0);
    }
}

}  // namespace

namespace {

TEST_F(Columns, OneEdgeSizesAndTheBorderOffsets)
{
    const BYTES def = ColumnDef(0, {{1, 2000}, {2, 10}, {1, 2000}});
    UINT cb = 0;
    ASSERT_EQ(FmtColumnDefSizeOf(def.data(), UINT(def.size()), &cb), 0);
    EXPECT_EQ(cb, 15u);
    EXPECT_EQ(FmtColumnDefSizeOf(def.data(), 5, &cb), 1) << "shorter than its header";
    FmtColumnCurSize(&cb);
    EXPECT_EQ(cb, 6u) << "no columns: the header with count 0";
    FmtColumnDefApply(1, def.data(), UINT(def.size()));
    FmtColumnCurSize(&cb);
    EXPECT_EQ(cb, 15u);
    EXPECT_EQ(FmtColumnEdge(0, 1200, 7800), 1200);
    EXPECT_EQ(FmtColumnEdge(1, 1200, 7800), 3200);
    EXPECT_EQ(FmtColumnEdge(2, 1200, 7800), 3200 + 780) << "10 percent of the width";
    EXPECT_EQ(FmtColumnEdge(9, 1200, 7800), 3980 + 2000) << "past the last entry: the last edge";

    BorderInsets(40, 100, 0, 0);
    g_fmt.vPos = 1000;
    g_fmt.vPos2 = 500;
    FmtBorderOffsetsRemove(kFmtBorderOffsetPara | kFmtBorderOffsetColumn);
    EXPECT_EQ(g_fmt.vPos, 860);
    EXPECT_EQ(g_fmt.vPos2, 360);
    g_fmtPg.borderOffsetFlags = kFmtBorderOffsetPara;
    FmtBorderOffsetsAdd();
    EXPECT_EQ(g_fmt.vPos, 960);
    FmtBorderOffsetsRemoveCurrent();
    EXPECT_EQ(g_fmt.vPos, 860);
}

}  // namespace

namespace {

TEST_F(Columns, BackToTheColumnStartStopsAfterTheColumnBreak)
{
    const std::initializer_list<BYTES> parts = {Ch("ab"), B(0xB6), Ch("cd"), B(0xCC), Ch("ef")};
    Make(parts, At(parts, 4) + 1);
    EXPECT_EQ(FmtBackToColumnStart(), 2);
    EXPECT_EQ(EngTextCursorOffset(), At(parts, 2)) << "the column began after its break";
    const std::initializer_list<BYTES> hard = {Ch("ab"), B(0xCC), Ch("cd")};
    Make(hard, At(hard, 2) + 1);
    EXPECT_EQ(FmtBackToColumnStart(), 1) << "no column break: the top";
    EXPECT_EQ(EngTextCursorOffset(), 0u);
}

}  // namespace

namespace {

TEST_F(Columns, AColumnEndCountsItsNotesAndPlacesTheirAreas)
{
    const BYTES def = ColumnDef(0, {{1, 3600}, {1, 600}, {1, 3600}});
    Make({Ch("ab")}, 1);
    g_fmt.vPos = 2400;
    FmtColumnDefApply(0, def.data(), UINT(def.size()));
    DAMLIST* pNotes = List(kDspListNotes);
    ASSERT_EQ(EngDamEnsureBlock(pNotes), 1);
    for (DWORD i = 0; i < 2; ++i) {
        auto* e = static_cast<DSPNOTEENTRY*>(EngListSeek(pNotes, i));
        e->offset = WORD(300 * i);
        e->height = 250;
        e->spaceBelow = 20;
        e->column = 1;
    }
    Page()->bodyBottom = 12000;
    Page()->separatorHeight = 400;
    FmtCloseColumn(kFmtKindHard, 0x01);
    const DSPCOLUMN& c = *FmtCurrentColumn();
    EXPECT_EQ(c.noteCount, 2);
    EXPECT_EQ(c.noteDepth, 300 + 250 + 20) << "the last note's top, height and spacing";
    const DSPNOTEENTRY& e = Rec<DSPNOTEENTRY>(kDspListNotes, 1);
    EXPECT_EQ(e.areaTop, 12000 - 400) << "the notes stand at the bottom of the page body";
    EXPECT_EQ(e.areaLeft, 1200);
    EXPECT_EQ(e.areaWidth, 3600);
    EXPECT_EQ(List(kDspListNotes)->iCurrent, 1u) << "the note cursor is back on the current entry";
}

}  // namespace

namespace {

TEST_F(Columns, BalancedColumnsSetFullLinesLeft)
{
    struct ROW {
        const char* name;
        BYTE bType;
        WORD wColumn;
        BYTE bKind;
        BYTE bWantKind, bWantAlign;
    };
    const ROW rows[] = {
        {"full in balanced columns", kFmtColNewspaperBalanced, 1, 1, 0, 0},
        {"full-all in balanced columns", kFmtColNewspaperBalanced, 1, 4, 0, 0},
        {"full in plain newspaper columns", kFmtColNewspaper, 1, 1, 1, 0},
        {"centred in balanced columns", kFmtColNewspaperBalanced, 1, 2, 2, 0x40},
        {"right without columns", kFmtColNewspaperBalanced, 0, 3, 3, 0x80},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        g_fmtPg.colType = r.bType;
        g_fmt.iColumn = r.wColumn;
        g_fmt.justifyKind = r.bKind;
        FmtPickJustification();
        EXPECT_EQ(g_fmt.justifyKind, r.bWantKind);
        EXPECT_EQ(g_fmt.alignState, r.bWantAlign);
    }
    g_fmt.iColumn = 0;
    // DecAlign aligns on the cell column's decimal position: its offset from the right margin.
    g_fmt.iCellColumn = 1;
    g_fmtTbl.columnDefs[1].alignOffset = 700;
    g_fmtTbl.columnDefs[1].alignFlags = 0x08;
    g_fmt.wParaRight = 9000;
    g_fmt.wLimitLeft = 1200;
    FmtSetJustification(5);
    EXPECT_EQ(g_fmt.alignState, 0xC0);
    EXPECT_EQ(g_fmt.grp.align.awPos[kAlignWidth], 8300);
    EXPECT_EQ(g_fmt.grp.align.awPos[kAlignWidth2], 8300);
    g_fmtTbl.columnDefs[1] = FMTTBLCOLDEF{};
    g_fmt.iCellColumn = -1;
}

// A note's text begins with what the main text had where the note's reference stands: its page
// counters, page definition, line heights and page-number style, the pending page bits 0x0D,
// and with mode 0x02 its columns (column 1 current); a note area takes the area's top.
TEST_F(Columns, ANoteTextBeginsWithThePageAndColumnsOfItsReference)
{
    struct ROW {
        const char* name;
        BYTE bMode;
        bool bColumnsTaken;
    };
    const ROW rows[] = {
        {"mode 0x02 takes the columns", 0x02, true},
        {"mode 0 leaves the note without columns", 0x00, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        TearDown();
        SetUp();
        FMTSTATE& f = g_fmt;
        FMTPAGESTATE& s = g_fmtPg;
        // The main text where the reference stands: page 3, two newspaper columns, column 2.
        s.pageCount = 3;
        s.pageCount2 = 4;
        s.pageNumberByte = 0x01;
        f.settings.abPageDef[0] = 0x11;
        f.settings.wLineHeight = 300;
        f.settings.dwLineSpacing = 0x18000;
        f.bPendingPage = 0x0F;
        s.colType = kFmtColNewspaper;
        s.colCount = 2;
        s.columnSpec[0] = 1;
        f.iColumn = 2;
        f.lNoteAreaTop = 5000;
        FmtSaveNoteContext();
        // The note's own state before it begins.
        s.pageCount = s.pageCount2 = 0;
        s.pageNumberByte = 0;
        s.colPageHold = 2;
        s.colCount = 0;
        s.columnSpec[0] = 0;
        f.settings.abPageDef[0] = 0;
        f.settings.wLineHeight = 0;
        f.bPendingPage = 0x30;
        f.iColumn = 0;
        f.lNoteAreaTop = 0;
        g_eng.doc.wContextKind = 14;
        FmtBeginNoteText(r.bMode);
        EXPECT_EQ(s.pageCount, 3);
        EXPECT_EQ(s.pageCount2, 4);
        EXPECT_EQ(s.pageNumberByte, 0x01);
        EXPECT_EQ(s.colPageHold, 0);
        EXPECT_EQ(f.settings.abPageDef[0], 0x11);
        EXPECT_EQ(f.settings.wLineHeight, 300);
        EXPECT_EQ(f.settings.dwLineSpacing, 0x18000u);
        EXPECT_EQ(f.bPendingPage, 0x3D) << "bits 0x0D taken, the others kept";
        EXPECT_EQ(f.lNoteAreaTop, 5000);
        EXPECT_EQ(f.iColumn, r.bColumnsTaken ? 1 : 0);
        EXPECT_EQ(s.colCount, r.bColumnsTaken ? 2 : 0);
        EXPECT_EQ(f.cColumns, r.bColumnsTaken ? 2 : 1);
        EXPECT_EQ(g_eng.doc.bColumns != 0, r.bColumnsTaken);
        g_eng.doc.wContextKind = 0;
        g_eng.doc.bColumns = 0;
        FmtPageStateReset();
    }
}

}  // namespace
