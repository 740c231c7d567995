// pagerecord_test.cpp: the record of a new page, the space of its headers and footers, a page's
// drawing context and the formatter's step at a sub-document anchor.
#include "engine/pagerecord.h"
#include "engine/steptest.h"
#include "engine/enginetest.h"

#include "codes/styletree.h"
#include "support/seamcalls.h"
#include "engine/subdocs.h"
#include "format/fmtstate.h"
#include "format/pagelist.h"
#include "platform/maker/wds/wds.h"
#include "support/cursorline.h"

#include <string>
#include <vector>

namespace {

// Fixture for the formatter's page records. The page list and the style tree are global, so both
// are emptied after a test, the list also before it.
class NewPageTest : public StepTest {
protected:
    void SetUp() override
    {
        StepTest::SetUp();
        g_fmtPages = FMTPAGELIST{};
    }
    void TearDown() override
    {
        g_fmtPages = FMTPAGELIST{};
        // The tree is freed while the engine still points at it. The tree state is cleared as
        // well, because its current node belongs to the freed tree.
        StyTreeFree(g_eng.pfx.pStyleTree);
        g_eng.pfx.pStyleTree = nullptr;
        g_styTree = STYTREESTATE{};
        StepTest::TearDown();
    }
    // A page list of n pages of 13200 at 13200 apart, the current one iCurrent.
    static void Pages(size_t n, DWORD iCurrent)
    {
        for (size_t i = 0; i < n; ++i)
            g_fmtPages.aPages.push_back(FMTPAGEREC{LONG(13200 * i), 13200, WORD(i + 1)});
        g_fmtPages.iCurrent = iCurrent;
    }
    // Headers of 600 and 300, footers of 400 and 0 as the area placement answers them.
    static void Areas()
    {
        // The last three areas are neither header nor footer. Their 900 must not turn up in the
        // text area, even when all seven areas are placed.
        const LONG heights[kFmtPageAreas] = {600, 300, 400, 0, 900, 900, 900};
        std::copy(std::begin(heights), std::end(heights), g_fmt.alAreaHeight);
    }
    static std::vector<LONG> AreasPlaced() { return SeamValues("FmtPlacePageArea"); }
};

TEST_F(NewPageTest, HeaderAndFooterSpaceByWhatFits)
{
    struct Row {
        const char* pszName;
        WORD awHeights[4];   // HeaderA, HeaderB, FooterA, FooterB
        LONG lMin;
        LONG lHeight;
        BYTE bMode;
        LONG lHeader, lFooter, lLeft;
    };
    // In the first row the headers add up to 900 and the unplaced footer counts as nothing, so
    // 10000 - 900 - 400 = 8700 is left. In the fourth, 400 remains below the header, which is too
    // little for a footer of 500, and the footer is dropped whole.
    const Row rows[] = {
        {"both fit", {600, 300, 400, kFmtAreaUnplaced}, 0, 10000, 1, 900, 400, 8700},
        {"the least space raises a small one", {100, 0, 0, 0}, 500, 10000, 1, 500, 0, 9500},
        {"no header: no least space either", {0, 0, 200, 0}, 500, 10000, 1, 0, 500, 9500},
        {"a footer that does not fit after the header is dropped", {600, 0, 500, 0}, 0, 1000, 1, 600, 0, 400},
        {"a sub-document's state: none", {600, 300, 400, 0}, 0, 10000, 14, 0, 0, 10000},
        {"state 0: none", {600, 300, 400, 0}, 0, 10000, 0, 0, 0, 10000},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        FMTPAGEREC page{};
        // Marks the areas as unplaced first; the row then overwrites the four headers and footers
        // and leaves the rest as they are.
        std::fill(std::begin(page.awAreaHeight), std::end(page.awAreaHeight), kFmtAreaUnplaced);
        std::copy(std::begin(r.awHeights), std::end(r.awHeights), page.awAreaHeight);
        page.lMinSpace = r.lMin;
        g_fmt.bFmtMode = r.bMode;
        EXPECT_EQ(FmtHeaderFooterSpace(&page, r.lHeight), r.lLeft);
        EXPECT_EQ(page.lHeaderSpace, r.lHeader);
        EXPECT_EQ(page.lFooterSpace, r.lFooter);
    }
}

TEST_F(NewPageTest, TheCurrentRecordIsClearedAndPlacesOnlyChangedAreas)
{
    Pages(2, 1);
    g_fmtPages.aPages[0].cRunLines = 40;
    g_fmtPages.aPages[0].wRunPages = 1;
    FMTPAGEREC& page = g_fmtPages.aPages[1];
    // This and the footer height below are leftovers from an earlier use of the record. They must
    // be gone afterwards, while the position and the page number set by Pages stay.
    page.dwTextStart = 77;
    page.awAreaHeight[kFmtAreaFooterA] = 123;
    Areas();
    g_fmt.bFmtMode = 1;
    // One bit per area, numbered like the areas. Just these two are placed, so the footer comes
    // out as unplaced although Areas has a height of 400 ready for it.
    g_fmt.bAreaChanged = (1u << kFmtAreaHeaderA) | (1u << kFmtAreaWatermarkA);
    g_fmt.pageFormat.lHeaderGap = 100;
    g_fmt.pageFormat.lHeaderGapMin = 150;
    EngSeamCallsClear();
    FmtPreparePageRecord(&page);
    EXPECT_EQ(AreasPlaced(), (std::vector<LONG>{kFmtAreaHeaderA, kFmtAreaWatermarkA}));
    EXPECT_EQ(page.yTop, 13200) << "the position fields stay";
    EXPECT_EQ(page.wPage, 2);
    EXPECT_EQ(page.dwTextStart, 0u) << "the rest is cleared";
    EXPECT_EQ(page.awAreaHeight[kFmtAreaHeaderA], 600);
    EXPECT_EQ(page.awAreaHeight[kFmtAreaFooterA], kFmtAreaUnplaced) << "an unchanged area is not placed";
    EXPECT_EQ(page.cRunLines, 40u) << "running values go on from the page before";
    EXPECT_EQ(page.wRunPages, 1);
    // Text area: top margin, header 600 and the gap at its least value 150; no footer.
    EXPECT_EQ(page.yTextTop, 1200 + 600 + 150);
    // Both edges are measured from the page's own top: 1950 and 12000, although this page begins
    // at 13200 in the document.
    EXPECT_EQ(page.yTextBottom, 13200 - 1200);
}

TEST_F(NewPageTest, ACopyPlacesEveryAreaAndATableHeaderIsReserved)
{
    Pages(1, 0);
    g_fmtPages.aPages[0].cRunLines = 9;
    Areas();
    g_fmt.bFmtMode = 1;
    g_fmt.pageFormat.lFooterGap = 200;
    g_fmt.fTableContinues = 1;
    g_fmt.bTableFlags = 0x20;
    g_fmt.lTableHeader = 250;
    // A record outside the page list. For such a copy the areas are placed whether or not they are
    // marked as changed, and the running values come from the current page itself, not from the
    // one before it.
    FMTPAGEREC copy{};
    EngSeamCallsClear();
    FmtPreparePageRecord(&copy);
    EXPECT_EQ(AreasPlaced().size(), size_t(kFmtPageAreas));
    EXPECT_EQ(copy.cRunLines, 9u) << "a copy continues from the current page";
    EXPECT_EQ(copy.yTextTop, 1200 + 900 + 250) << "the table's header below the headers";
    EXPECT_EQ(copy.yTextBottom, 13200 - 1200 - 400 - 200);
    EXPECT_NE(copy.wPageFlags & kFmtPageTableHeader, 0);

    // A header taller than what is left is not reserved.
    g_fmt.lTableHeader = 20000;
    FMTPAGEREC tall{};
    FmtPreparePageRecord(&tall);
    EXPECT_EQ(tall.yTextTop, 1200 + 900);
    EXPECT_EQ(tall.wPageFlags & kFmtPageTableHeader, 0);
    g_fmt.fTableContinues = 0;
}

TEST_F(NewPageTest, BeginningAPageRecordsItsStartUnlessAHoldCoversIt)
{
    Make({Ch("abcd"), Ch("ef")}, 1);
    Pages(1, 0);
    g_fmtPages.aPages[0].dwTextStart = 2;
    // Each list gets an index of its own, so the record shows which list a slot was filled from.
    // The checks below rely on it for slot 1, which stays 0, and slot 13, which gets 112 and not
    // 113.
    for (int i = 0; i < kFmtPageListSlots; ++i)
        g_eng.doc.aLists[i].iCurrent = DWORD(100 + i);
    g_fmt.cLines = 33;
    ScopedPageCounter pageCounter(5);
    g_fmt.bPageFlags = 0xFF;
    struct Row {
        const char* pszName;
        BYTE bHolds;
        WORD wFlags;
        bool bRecorded;
    };
    // The flag overrides the second hold but not the first. A recorded start is 4, the cursor's
    // place behind "abcd"; a held page keeps the 2 set before the call.
    const Row rows[] = {
        {"the first hold", 0x01, kFmtBeginOverHold2, false},
        {"the second hold", 0x02, 0, false},
        {"the second hold yields to flag 0x20", 0x02, kFmtBeginOverHold2, true},
        {"no hold", 0x00, 0, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        g_fmt.bPageHolds = r.bHolds;
        // Put back for each row, because a row that records its start leaves 4 here and a held row
        // after it would look as if it had recorded.
        g_fmtPages.aPages[0].dwTextStart = 2;
        EXPECT_EQ(FmtBeginPageRecord(r.wFlags, kFmtBeginListBack), r.bRecorded ? 4u : 2u);
    }
    const FMTPAGEREC& page = g_fmtPages.aPages[0];
    EXPECT_EQ(page.adwListPos[0], 100u);
    EXPECT_EQ(page.adwListPos[1], 0u) << "list 1 is the page list itself";
    EXPECT_EQ(page.adwListPos[12], 112u);
    EXPECT_EQ(page.adwListPos[13], 112u) << "list 13 one less";
    EXPECT_EQ(page.adwListPos[26], 126u);
    EXPECT_EQ(page.cRunLines, 33u);
    EXPECT_EQ(page.wPageBase, 5);
    EXPECT_EQ(g_eng.dwPageTextStart, 4u);
    EXPECT_EQ(g_eng.wPageBase, 5);
    EXPECT_EQ(g_fmt.bPageFlags, BYTE(0xF5)) << "page flags 0x02 and 0x08 cleared";
    g_fmt.bPageHolds = 0;
}

TEST_F(NewPageTest, ADrawingContextStartsAtThePageTop)
{
    FMTPAGEREC page{26400, 13200, 3};
    FMTDRAWCONTEXT ctx{};
    ASSERT_EQ(FmtDrawContextInit(&ctx, page), 0);
    EXPECT_EQ(ctx.cXforms, 1u);
    // The shift is the page's top negated, so a point at 26400 in the document comes out at 0 on
    // the page. The scale stays at one.
    EXPECT_EQ(ctx.aXforms[0].dy, -26400);
    EXPECT_EQ(ctx.aXforms[0].m11, kFmtFixedOne);
    ASSERT_NE(ctx.pItems, nullptr);
    EXPECT_EQ(ctx.pItems->cPerBlock, kFmtDrawBlockEntries);
    EXPECT_EQ(ctx.pItems->cRecords, 0u);
    EXPECT_EQ(ctx.wPage, 3);
    FmtDrawContextFree(&ctx);
    EXPECT_EQ(ctx.pItems, nullptr);
}

// Adds a packet area in which packet 9 starts with two uses, so a step that gives one up leaves
// the packet alive and the change can be read from its count.
class SubDocStepTest : public NewPageTest {
protected:
    void SetUp() override
    {
        NewPageTest::SetUp();
        m_pArea = newPrefixArea();
        g_eng.pfx.pArea = m_pArea;
        g_eng.pDocCur = &g_eng.doc;
        ASSERT_EQ(forceNewPrefix(m_pArea, 9, '8', 0, 4), 9u);
        ASSERT_EQ(incrementPrefixCount(m_pArea, 9), 0);
    }
    void TearDown() override
    {
        EngSubDocListFree(&g_eng.doc);
        g_eng.pDocCur = nullptr;
        // The engine lets go of the area before it is freed, and the base tear-down runs last,
        // with nothing pointing at the area any more.
        g_eng.pfx.pArea = nullptr;
        freePrefixArea(m_pArea);
        NewPageTest::TearDown();
    }
    static bool Heard(const char* pszName) { return !SeamValues(pszName).empty(); }
    PFXAREA* m_pArea = nullptr;
    DOCSTATE m_sub{};
};

TEST_F(SubDocStepTest, ANewAnchorIsPlacedListedAndTold)
{
    enum Tree { kOff, kOn, kNameWhileEditing };
    struct Row {
        const char* pszName;
        BYTE fNew;
        Tree tree;
        bool bPlaced;
        LONG lSecondUses;   // the second packet's uses afterwards (2 before)
        bool bNode;         // the style tree holds a node for the anchor afterwards
    };
    const Row rows[] = {
        {"an anchor met before, nothing pending", 0, kOff, false, 2, false},
        {"a new anchor with the style tree off gives up the second use", 1, kOff, true, 1, false},
        {"the style tree keeps it and is told of the anchor", 1, kOn, true, 2, true},
        {"a name packet while styles are edited: the tree answers 2", 1, kNameWhileEditing, true, 1, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.pszName);
        Make({Ch("a"), Ch("b")}, 1);
        EngSubDocListFree(&g_eng.doc);
        g_fmtPages = FMTPAGELIST{};
        Pages(1, 0);
        g_fmtPages.aPages[0].dwTextStart = 1;
        (void)incrementPrefixCount(m_pArea, 9);
        // The extra use taken just before covers a row that ended with one. A row that ended with
        // two now stands at three and is trimmed, so each row starts with exactly two uses.
        while (getPrefixCount(m_pArea, 9) > 2)
            (void)deletePrefix(m_pArea, 9);
        ASSERT_EQ(setPrefixType(m_pArea, 9, r.tree == kNameWhileEditing ? 0x5B : '8'), 0);
        // Each row needs a new tree. The node for packet 7 from the row before would otherwise
        // still be found and count as made by this one.
        StyTreeFree(g_eng.pfx.pStyleTree);
        g_eng.pfx.pStyleTree = nullptr;
        g_styTree = STYTREESTATE{};
        if (r.tree != kOff) {
            g_styTree.bFlags = kStyTreeTracking;
            g_eng.pfx.pStyleTree = StyTreeCreate();
            ASSERT_NE(g_eng.pfx.pStyleTree, nullptr);
        }
        if (r.tree == kNameWhileEditing)
            g_styTree.bStyleEdit = 0x02;
        CTestCursorLine cursor(4);
        EngSeamCallsClear();
        // The anchor names its sub-document, its text packet 7, its second packet 9 and whether it
        // is new. The node in the style tree is looked up by the 7, while the use count under test
        // belongs to the 9.
        EXPECT_EQ(FmtSubDocStep(FMTANCHOR{&m_sub, 7, 9, r.fNew}, 1), 0);
        EXPECT_EQ(Heard("TblPlaceAnchor"), r.bPlaced);
        EXPECT_EQ(Heard("SgmPositionOnSubdoc"), r.bPlaced);
        EXPECT_EQ(getPrefixCount(m_pArea, 9), r.lSecondUses);
        // The tree's node: the anchor's text packet under the note code word, named for its
        // second packet, and current.
        const STYLENODE* pNode = g_eng.pfx.pStyleTree != nullptr ? StyTreeFindNode(g_eng.pfx.pStyleTree, 7) : nullptr;
        EXPECT_EQ(pNode != nullptr, r.bNode);
        if (pNode != nullptr) {
            EXPECT_EQ(pNode->wCode, 215);
            EXPECT_NE(pNode->dwFlags & 0x100, 0u);
            EXPECT_EQ(g_styTree.pCurrent, pNode);
        }
        // The listing does not depend on the anchor being new: an anchor met before is not placed
        // again, yet it enters the list and moves the line index from 4 to 5.
        ASSERT_EQ(EngSubDocCount(&g_eng.doc), 1u);
        EXPECT_EQ(EngSubDocEntry(&g_eng.doc, 1)->wPacketId, 7);
        EXPECT_EQ(EngSubDocEntry(&g_eng.doc, 1)->dwAnchor, 1u) << "listed at the cursor's offset";
        EXPECT_EQ(FmtLineIndex(), 5u) << "the line list steps on";
        // The page's text starts at 1, the same offset at which the cursor meets the anchor, so no
        // text stands before it and the skip flag is set.
        EXPECT_NE(g_fmtPages.aPages[0].bFlags & kFmtPageSkip, 0) << "nothing before the anchor on the page";
    }
}

}  // namespace
