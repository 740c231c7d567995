// Tests of the formatter's list routines: the temporary block and the clip region over text lines.
#include "format/fonts/fmtlists.h"

#include "engine/instest.h"

#include "codes/styletree.h"
#include "core/qmexception.h"
#include "display/lines/dsplists.h"
#include "display/viewstate.h"
#include "engine/anchors.h"
#include "engine/engstate.h"
#include "engine/fontlists.h"
#include "support/seamcalls.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"
#include "platform/win/heap.h"
#include "support/cursorline.h"
#include "support/recordingviewops.h"
#include "display/dspstate.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Covers routines that work on the engine's lists and shared blocks: freeing the temporary block,
// taking text lines out of the clip region, reacting to a packet's changed use count, and moving
// stored offsets back after a deletion. The clip tests read the recorded view calls, the others
// look at the lists and globals afterwards. Much of the state belongs to g_eng, g_fmt and g_dsp,
// so the tests put their own lists or records there and restore the old values before the
// replacements go away.
TEST(FmtFreeTempBlock, FreesAndClearsTheBlock)
{
    g_eng.pTempBlock = HeapAlloc(EngHeap(), 0, 32);
    ASSERT_NE(g_eng.pTempBlock, nullptr);
    FmtFreeTempBlock();
    EXPECT_EQ(g_eng.pTempBlock, nullptr);
    FmtFreeTempBlock();   // nothing to free
    EXPECT_EQ(g_eng.pTempBlock, nullptr);
}

// Extents are given as left, right, top, bottom. In the second row the bands 0 to 10 and 5 to 20
// share 5 to 10: the strip above keeps the first line's 0 to 100, the shared strip spans both as 0
// to 150, and the strip below keeps 50 to 150. A shared strip also covers a gap between the lines,
// so 0 to 100 and 200 to 300 become 0 to 300.
TEST(DspSplitLinePair, GivesTheUnionAsAtMostThreeRectangles)
{
    const struct {
        const char* name;
        DSPLINEEXTENT a, b;
        std::vector<DSPLINEEXTENT> parts;
    } rows[] = {
        {"stacked lines: each its own", {0, 100, 0, 10}, {20, 80, 10, 20}, {{0, 100, 0, 10}, {20, 80, 10, 20}}},
        {"sharing a band: above, across both, below", {0, 100, 0, 10}, {50, 150, 5, 20},
         {{0, 100, 0, 5}, {0, 150, 5, 10}, {50, 150, 10, 20}}},
        {"the same band", {0, 100, 0, 10}, {200, 300, 0, 10}, {{0, 300, 0, 10}}},
        {"an empty line adds nothing", {0, 100, 0, 10}, {0, 0, 10, 20}, {{0, 100, 0, 10}}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        // Two overlapping bands give at most a strip above, a shared one and one below, so three
        // places are enough.
        DSPLINEEXTENT out[3];
        const int n = DspSplitLinePair(r.a, r.b, out);
        ASSERT_EQ(n, static_cast<int>(r.parts.size()));
        for (int i = 0; i < n; ++i) {
            SCOPED_TRACE(i);
            EXPECT_EQ(out[i].left, r.parts[i].left);
            EXPECT_EQ(out[i].right, r.parts[i].right);
            EXPECT_EQ(out[i].top, r.parts[i].top);
            EXPECT_EQ(out[i].bottom, r.parts[i].bottom);
        }
    }
}

// Builds three lines, each 3000 wide and 200 high, that touch at 300 and 500. The middle one
// starts further right, so its rectangles can be told from the others. The view is a member, which
// is why the global view pointer has to be put back before the fixture ends.
class ExcludeLinesTest : public RecordingViewOpsTest {
protected:
    void SetUp() override
    {
        RecordingViewOpsTest::SetUp();
        ASSERT_TRUE(DAMinit(&m_lists.list[kDspListLines], sizeof(DSPLINE), sizeof(DSPLINE) * 16));
        const WORD lefts[] = {1000, 1500, 1000};
        for (int i = 0; i < 3; ++i) {
            DSPLINE l{};
            l.left = lefts[i];
            l.width = 3000;
            l.topNormal = static_cast<SHORT>(100 + 200 * i);
            l.heightNormal = 200;
            ASSERT_NE(DAMadd(&m_lists.list[kDspListLines], &l), nullptr);
        }
        m_view.ops = RecVopTable();
        m_view.wViewMode = kVwViewDraft;
        m_pOld = g_dsp.pView;
        g_dsp.pView = &m_view;
    }
    void TearDown() override
    {
        g_dsp.pView = m_pOld;
        // Releases what DAMinit and DAMadd allocated for the list; the fixture's own destruction
        // is not relied on for that.
        DAMreset(&m_lists.list[kDspListLines]);
        RecordingViewOpsTest::TearDown();
    }
    DSPLISTS m_lists{};
    VIEWSTATE m_view{};
    VIEWSTATE* m_pOld = nullptr;
};

TEST_F(ExcludeLinesTest, EachPairOfLinesLeavesTheClip)
{
    // Lines are handled as overlapping pairs, 0 with 1 and then 1 with 2, so the middle line is
    // excluded twice. The last argument shifts the rectangles sideways: 1000 + 10 is the left edge
    // 1010, and the width of 3000 puts the right edge at 4010.
    DspExcludeLineRange(0, 3, &m_lists, 10);
    EXPECT_EQ(RecVopLog(), (std::vector<std::string>{
                               "BeginExcludeClip()",
                               "ExcludeClipRect(1010, 100, 4010, 300)",
                               "ExcludeClipRect(1510, 300, 4510, 500)",
                               "ExcludeClipRect(1510, 300, 4510, 500)",
                               "ExcludeClipRect(1010, 500, 4010, 700)",
                               "ApplyClip()",
                           }));
    RecVopReset();
    // A range of one line has no partner to pair with and still gives its one rectangle.
    DspExcludeLineRange(2, 1, &m_lists, 0);
    EXPECT_EQ(RecVopLog(), (std::vector<std::string>{"BeginExcludeClip()", "ExcludeClipRect(1000, 500, 4000, 700)",
                                                     "ApplyClip()"}));
}

TEST_F(ExcludeLinesTest, AListThatEndsEarlyThrowsCode1)
{
    try {
        // The list holds three lines, so five lines starting at index 1 run out after two.
        DspExcludeLineRange(1, 5, &m_lists, 0);
        FAIL() << "no exception";
    } catch (const CQuillmarkException& e) {
        EXPECT_EQ(e.GetCode(), 1);
    }
    EXPECT_TRUE(RecVopLog().empty()) << "nothing is clipped before the lines are all read";
}

TEST(FmtPrefixCountChanged, EachPacketTypeReactsToTheUsesLeft)
{
    PFXAREA* pArea = newPrefixArea();
    ASSERT_NE(pArea, nullptr);
    // The routine finds packets and fonts through g_eng, so both pointers are redirected to the
    // test's own and kept for restoring.
    PFXAREA* pOldArea = g_eng.pfx.pArea;
    DAMLIST* pOldFonts = g_eng.pfx.fonts.apLists[0];
    g_eng.pfx.pArea = pArea;
    DAMLIST fonts{};
    ASSERT_TRUE(DAMinit(&fonts, sizeof(FONTENTRY), sizeof(FONTENTRY) * 5));
    g_eng.pfx.fonts.apLists[0] = &fonts;

    // Sets the use count directly, so each case can start at the exact number its packet type
    // reacts to without any codes in a text.
    const auto Make = [&](BYTE bType, BYTE bFlags, LONG lUses) {
        const DWORD dwId = newPrefix(pArea, bType, bFlags, 8);
        EXPECT_NE(dwId, 0u);
        setPrefixCount(pArea, dwId, lUses);
        return dwId;
    };
    // Style packets: their node in the style tree stays while used and goes without uses.
    EngSeamCallsClear();
    const DWORD dwStyle = Make(27, 0, 2);
    g_styTree = STYTREESTATE{};
    g_styTree.bFlags = kStyTreeTracking;
    STYLETREE* pSavedTree = g_eng.pfx.pStyleTree;
    g_eng.pfx.pStyleTree = StyTreeCreate();
    StyTreeAppendPending(WORD(dwStyle), 0x00D6, 0);
    ASSERT_NE(g_eng.pfx.pStyleTree->pRoot, nullptr);
    FmtPrefixCountChanged(dwStyle);
    EXPECT_NE(g_eng.pfx.pStyleTree->pRoot, nullptr);
    // The count must be changed first, since the routine looks at the uses left at the time of the
    // call.
    setPrefixCount(pArea, dwStyle, 0);
    FmtPrefixCountChanged(dwStyle);
    EXPECT_EQ(g_eng.pfx.pStyleTree->pRoot, nullptr);
    // The test's tree is freed while g_eng still points to it, and the next line puts the saved
    // one back.
    StyTreeFree(g_eng.pfx.pStyleTree);
    g_eng.pfx.pStyleTree = pSavedTree;
    g_styTree = STYTREESTATE{};

    // A bookmark with one use left, and not with two.
    const DWORD dwMark = Make(9, 0, 2);
    FmtPrefixCountChanged(dwMark);
    // The recorder answers -1 here, meaning that no call was recorded with two uses left.
    EXPECT_EQ(EngSeamLastValue("RefBookmarkLastUse"), -1);
    setPrefixCount(pArea, dwMark, 1);
    FmtPrefixCountChanged(dwMark);
    EXPECT_EQ(EngSeamLastValue("RefBookmarkLastUse"), static_cast<LONG>(dwMark));

    // A font packet with one use left loses its entry; other entries stay.
    const DWORD dwFont = Make(85, 0, 1);
    FONTENTRY e{};
    e.wPacketId = static_cast<WORD>(dwFont);
    ASSERT_NE(DAMadd(&fonts, &e), nullptr);
    e.wPacketId = 999;
    ASSERT_NE(DAMadd(&fonts, &e), nullptr);
    FmtPrefixCountChanged(dwFont);
    // The entry is emptied and not taken out: its packet id becomes 0, and 999 stays at index 1.
    EXPECT_EQ(static_cast<FONTENTRY*>(DAMlock(&fonts, 0))->wPacketId, 0);
    EXPECT_EQ(static_cast<FONTENTRY*>(DAMlock(&fonts, 1))->wPacketId, 999);

    // Type 123: deleted (one use dropped) at two uses with flag 0x08 only.
    const DWORD dwKept = Make(123, 0, 2);
    const DWORD dwGone = Make(123, 0x08, 2);
    const DWORD dwThree = Make(123, 0x08, 3);
    FmtPrefixCountChanged(dwKept);
    FmtPrefixCountChanged(dwGone);
    FmtPrefixCountChanged(dwThree);
    EXPECT_EQ(getPrefixCount(pArea, dwKept), 2);
    EXPECT_EQ(getPrefixCount(pArea, dwGone), 1) << "deleted once";
    EXPECT_EQ(getPrefixCount(pArea, dwThree), 3);

    // The globals get their old pointers back before the list and the area are released, so g_eng
    // is not left pointing at freed memory.
    g_eng.pfx.fonts.apLists[0] = pOldFonts;
    g_eng.pfx.pArea = pOldArea;
    DAMreset(&fonts);
    freePrefixArea(pArea);
    EngSeamCallsClear();
}

// Puts five lines on two pages into the document's own lists, the ones the routine works on. The
// code stack and the current line record are saved first, because the routine changes both.
// TearDown resets the lists while the document is still there and only then hands over to InsTest.
class ShiftAfterDeleteTest : public InsTest {
protected:
    void SetUp() override
    {
        InsTest::SetUp();
        m_savedStack = g_fmt.codeStack;
        m_savedLine = g_fmt.lineRec;
        DAMLIST* pLines = &g_eng.doc.aLists[kDspListLines];
        DAMLIST* pPages = &g_eng.doc.aLists[kDspListPages];
        ASSERT_TRUE(DAMinit(pLines, sizeof(DSPLINE), sizeof(DSPLINE) * 8));
        ASSERT_TRUE(DAMinit(pPages, sizeof(DSPPAGE), sizeof(DSPPAGE) * 4));
        // Page 0: lines 0 and 1; page 1: lines 2 to 4.
        const DWORD starts[] = {0, 40, 100, 150, 200};
        for (DWORD i = 0; i < 5; ++i) {
            DSPLINE l{};
            l.textStart = starts[i];
            l.page = i < 2 ? 0 : 1;
            ASSERT_NE(DAMadd(pLines, &l), nullptr);
        }
        DSPPAGE p{};
        p.firstLine = 0;
        p.lineCount = 2;
        ASSERT_NE(DAMadd(pPages, &p), nullptr);
        p.firstLine = 2;
        p.lineCount = 3;
        ASSERT_NE(DAMadd(pPages, &p), nullptr);
    }
    void TearDown() override
    {
        DAMreset(&g_eng.doc.aLists[kDspListLines]);
        DAMreset(&g_eng.doc.aLists[kDspListPages]);
        g_fmt.codeStack = m_savedStack;
        g_fmt.lineRec = m_savedLine;
        InsTest::TearDown();
    }
    // Reads a line's start from a copy, so no pointer into the list is held while the routine
    // changes it.
    static DWORD StartOf(DWORD i)
    {
        DSPLINE l{};
        EXPECT_TRUE(DAMcopy(&g_eng.doc.aLists[kDspListLines], i, &l));
        return l.textStart;
    }
    FMTCODESTACK m_savedStack{};
    DSPLINE m_savedLine{};
};

TEST_F(ShiftAfterDeleteTest, OffsetsOfThePageTheIndexAndTheStackMoveBack)
{
    MakeTextWith(BYTES(300, 'a'), 250);
    CTestCursorLine cursor(3);
    g_fmt.codeStack.cEntries = 2;
    // One offset above 50 and one below: 260 becomes 210, while 20 would go negative and is held
    // at 0.
    g_fmt.codeStack.aEntries[0] = {0x01F2, 260};
    g_fmt.codeStack.aEntries[1] = {0x02F2, 20};
    DOCSTATE sub{};
    sub.bDocNumber = g_eng.doc.bDocNumber;
    ASSERT_EQ(EngAnchorAddDocument(7, 0, &sub, 0, 0), 0);
    ASSERT_EQ(EngAnchorAddDocument(8, 0, &sub, 500, 0), 0);
    // Stored as an unsigned value but treated as negative, which exempts it from the shift.
    ASSERT_EQ(EngAnchorAddDocument(9, 0, &sub, static_cast<DWORD>(-5), 0), 0);

    FmtShiftAfterDelete(200);   // 50 bytes before the cursor

    EXPECT_EQ(StartOf(0), 0u);
    EXPECT_EQ(StartOf(1), 0u) << "back as many lines as the page holds, from the current one; never below 0";
    EXPECT_EQ(StartOf(2), 50u);
    EXPECT_EQ(StartOf(3), 100u);
    EXPECT_EQ(StartOf(4), 200u) << "after the current line";
    EXPECT_EQ(g_fmt.lineRec.textStart, 100u) << "the current record copied again";
    EXPECT_EQ(g_fmt.codeStack.aEntries[0].dwOffset, 210u);
    EXPECT_EQ(g_fmt.codeStack.aEntries[1].dwOffset, 0u) << "never below 0";
    DOCSTATE* hOldCurrent = g_eng.hDocCurrent;
    g_eng.hDocCurrent = &sub;   // the lookup reads the current document's entries
    // Returns the position as a signed number, so a result below 0 reads as -50 and not as a huge
    // unsigned value. A low byte of 0 in the lookup's result means that the anchor was found.
    const auto Value = [](WORD wAnchor) {
        WORD wSeq = 0;
        DOCSTATE* hDoc = nullptr;
        DWORD dwValue = 0;
        WORD wFlags = 0;
        EXPECT_EQ(EngIndexLookupAnchor(wAnchor, &wSeq, &hDoc, &dwValue, &wFlags) & 0xFF, 0);
        return static_cast<LONG>(dwValue);
    };
    EXPECT_EQ(Value(7), -50) << "a position of 0 is not negative: it moves";
    EXPECT_EQ(Value(8), 450);
    EXPECT_EQ(Value(9), -5) << "a negative position stays";
    // The sub-document's state is a local, so the global must stop pointing at it before the test
    // returns.
    g_eng.hDocCurrent = hOldCurrent;

    const DWORD dwBefore = StartOf(3);
    FmtShiftAfterDelete(250);   // the cursor itself: nothing moves
    EXPECT_EQ(StartOf(3), dwBefore);
}

}  // namespace
