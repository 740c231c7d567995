// select_test.cpp: the selection's iterator and bounds, the box at the cursor, the overlap scan
// of a page's boxes and the bits it keeps, and a box edit following a window switch.
#include "../boxfixture.h"
#include "../edit/boxedit.h"

#include "boxes/commands/executor.h"
#include "boxes/draw/boxwork.h"
#include "boxes/edit/editcycle.h"
#include "boxes/select/overlaps.h"
#include "boxes/select/selection.h"
#include "display/driver/drawctx.h"
#include "display/driver/picturecache.h"
#include "engine/redrawflags.h"
#include "display/lines/dspbox.h"
#include "display/lines/dsplists.h"
#include "display/lines/dsppage.h"
#include "platform/maker/dam/dam.h"
#include "cmdnumbers.h"
#include "core/dispatch.h"
#include "core/token.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

// Tests how boxes are selected, found at the cursor, compared for overlap and checked for redraw.
// The selection tests list boxes and link a selection chain by hand in BoxLists(), which the
// iterator and bounds then read. The overlap tests put display records in a DAM list, link each to
// a working record, and let a recording callback or the wDisplay bits show what the scan found.
// BoxLists(), g_eng and g_dspPictures outlive a test, so what is changed there is put back or
// cleared.
class BoxSelect : public BoxTest {
protected:
    // A listed box numbered wNumber whose laid-out rectangle is x, y, w, h.
    BOXINST* Listed(WORD wNumber, LONG x, LONG y, LONG w, LONG h)
    {
        BOXINST* p = BoxInstNew();
        p->working.alLaidOut[0] = x;
        p->working.alLaidOut[1] = y;
        p->working.alLaidOut[2] = w;
        p->working.alLaidOut[3] = h;
        (void)BoxListNode(0, wNumber, BOXPOS{LONG(10 + wNumber), 0}, p);
        return p;
    }
    // Appends at the tail, so the walk order is the order of the Select calls. The nodes are
    // allocated here and belong to the test, which must delete them.
    void Select(BOXINST* p)
    {
        auto* pNode = new BOXSELNODE{p, nullptr};
        // Following the address of the link, not the node, lets an empty chain and a filled one be
        // extended by the same store.
        BOXSELNODE** pp = &BoxLists().pSelection;
        while (*pp != nullptr)
            pp = &(*pp)->pNext;
        *pp = pNode;
    }
    void TearDown() override
    {
        for (BOXSELNODE* p = BoxLists().pSelection; p != nullptr;) {
            BOXSELNODE* pNext = p->pNext;
            delete p;
            p = pNext;
        }
        // Cleared before the base teardown, so that it does not meet pointers to the nodes just
        // deleted.
        BoxLists().pSelection = nullptr;
        BoxLists().pCurrent = nullptr;
        BoxTest::TearDown();
    }
    // Collects what the iterator yields from a start value of 0. The end is a null box together
    // with a negative iterator; a null with the iterator still at 0 or above is kept in the
    // result, where the comparison shows it.
    static std::vector<BOXINST*> Walk()
    {
        std::vector<BOXINST*> v;
        LONG it = 0;
        // The limit of ten keeps an iterator that never ends from hanging the test; the check for
        // -1 then fails instead.
        for (int i = 0; i < 10; ++i) {
            BOXINST* p = BoxNextSelected(&it);
            if (p == nullptr && it < 0)
                break;
            v.push_back(p);
        }
        EXPECT_EQ(it, -1);
        EXPECT_EQ(BoxNextSelected(&it), nullptr) << "past the end, null again";
        return v;
    }
};

TEST_F(BoxSelect, TheIteratorYieldsALoneCurrentBoxOnceElseTheList)
{
    EXPECT_TRUE(Walk().empty()) << "no selection and no current box";
    BOXINST* a = Listed(0, 0, 0, 10, 10);
    BOXINST* b = Listed(1, 0, 0, 10, 10);
    BoxLists().pCurrent = a;
    EXPECT_EQ(Walk(), (std::vector<BOXINST*>{a}));
    // Chained in the reverse of their numbers, with a still current, so the expected b, a can come
    // only from the chain's own order.
    Select(b);
    Select(a);
    EXPECT_EQ(Walk(), (std::vector<BOXINST*>{b, a})) << "the list, not the current box first";
}

TEST_F(BoxSelect, BoundsSpanTheSelectedBoxesInSignedArithmetic)
{
    // The result is x, y, width, height. Across, the boxes span -100 to 250, giving 350; down,
    // they span -20 to 70, giving 90. Read as unsigned, the negative origins would sort as the
    // largest values.
    Select(Listed(0, -100, 40, 50, 30));
    Select(Listed(1, 200, -20, 50, 30));
    LONG rc[4] = {};
    BoxSelectionBounds(rc);
    EXPECT_EQ(rc[0], -100);
    EXPECT_EQ(rc[2], 350);
    EXPECT_EQ(rc[1], -20);
    EXPECT_EQ(rc[3], 90);
    // A lone current box is the selection.
    for (BOXSELNODE* p = BoxLists().pSelection; p != nullptr;) {
        BOXSELNODE* pNext = p->pNext;
        delete p;
        p = pNext;
    }
    // The chain takes precedence over the current box, so it must be gone before the lone box can
    // count as the selection.
    BoxLists().pSelection = nullptr;
    BoxLists().pCurrent = Listed(2, 300, 400, 60, 70);
    BoxSelectionBounds(rc);
    EXPECT_EQ(rc[0], 300);
    EXPECT_EQ(rc[1], 400);
    EXPECT_EQ(rc[2], 60);
    EXPECT_EQ(rc[3], 70);
}

std::vector<LONG> SeamValues(const char* pszName)
{
    std::vector<LONG> v;
    for (const SEAMCALL& c : EngSeamCalls())
        if (std::string(c.pszName) == pszName)
            v.push_back(c.lValue);
    return v;
}

// Kept in a static because the token handler is a plain function with no access to the fixture.
// The list carries over between uses, so it is cleared before each count that matters.
std::vector<LONG>& SentEnds()
{
    static std::vector<LONG> v;
    return v;
}
int NoteBoxEnd(CQMToken* pToken)
{
    SentEnds().push_back(pToken->ParamValue(0));
    return 0;
}

TEST_F(BoxSelect, AWindowSwitchEndsTheBoxEditOrFollowsIntoTheBoxsText)
{
    CTokTestHandler end{kCmdBoxEnd, NoteBoxEnd};
    DOCSTATE other{};
    SentEnds().clear();
    BoxFollowWindowSwitch(&other);
    EXPECT_TRUE(SentEnds().empty()) << "no box is open";
    // The handler only notes the token, so the box remains current here and serves the later
    // switches too.
    BOXINST* pBox = Listed(4, 0, 0, 10, 10);
    BoxLists().pCurrent = pBox;
    BoxFollowWindowSwitch(g_eng.hDocCurrent);
    BoxFollowWindowSwitch(nullptr);
    EXPECT_TRUE(SentEnds().empty()) << "the same document, or none";
    BoxFollowWindowSwitch(&other);
    EXPECT_EQ(SentEnds(), (std::vector<LONG>{1})) << "ended with Save";
    // In the box's caption or content it is selected again by its number instead.
    const WORD wKindWas = g_eng.doc.wContextKind;
    for (WORD wKind : {kBoxDocKindCaption, kBoxDocKindContent}) {
        SCOPED_TRACE(wKind);
        SentEnds().clear();
        EngSeamCallsClear();
        // Reset on each pass, since the caption pass sets the bit and the content pass expects it
        // to be 0.
        pBox->working.caption.bPositionSet = 0;
        g_eng.doc.wContextKind = wKind;
        BoxFollowWindowSwitch(&other);
        EXPECT_TRUE(SentEnds().empty());
        // The box was listed as 4 and is selected as 5: the number passed is one above the listed
        // one.
        EXPECT_EQ(SeamValues("GfxSelectBoxByNumber"), (std::vector<LONG>{5}));
        EXPECT_EQ(pBox->working.caption.bPositionSet, wKind == kBoxDocKindCaption ? kBoxCapPositionSet : 0);
    }
    g_eng.doc.wContextKind = wKindWas;
}

using BoxAtTheCursor = BoxEditTest;

TEST_F(BoxAtTheCursor, TheCodeAfterTheCursorGivesTheBoxAndItsNumber)
{
    BOXATTRS& hidden = Block(kBoxTypeFigure, m_wStyle);
    const BYTES first = Code(0, *m_style, 0);
    Make({Ch("ab"), first, Ch("cd"), Code(3, hidden, 7), Ch("e")}, 2);
    // Text "ab" takes offsets 0 and 1, the first code starts at 2, and "cd" follows it; the second
    // code therefore starts two units after the first one ends.
    const DWORD dwHidden = 2 + DWORD(first.size()) + 2;
    struct ROW { const char* name; DWORD dwAt; LONG lNumber; bool fBox; };
    const ROW rows[] = {
        {"before the first box code", 2, 0, true},
        {"on text", 1, -1, false},
        {"before the object's code: the number its data carries", dwHidden, 7, true},
        {"at the end", dwHidden + DWORD(Code(3, hidden, 7).size()) + 1, -1, false},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        GoTo(r.dwAt);
        EXPECT_EQ(BoxNumberAtCursor(), r.lNumber);
        // Starts empty for each row, so a box pointer left from the row before cannot pass for an
        // answer.
        BOXREF ref{};
        EXPECT_EQ(BoxGetRefAtCursor(&ref), r.fBox ? 1 : 0);
        EXPECT_EQ(ref.pBox != nullptr, r.fBox);
        EXPECT_EQ(EngTextCursorOffset(), r.dwAt) << "the cursor stays";
    }
    // Taken up, the first box is listed: its node's number answers.
    GoTo(2);
    BOXINST* pBox = BoxAtCursor();
    ASSERT_NE(pBox, nullptr);
    // A second call must return the same instance, not take the box up again as a new one.
    EXPECT_EQ(BoxAtCursor(), pBox);
    EXPECT_EQ(BoxNumberAtCursor(), LONG(BoxGetNumber(pBox)));
}

// A page of boxes in list 16 with their own working records.
class BoxOverlaps : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(DAMinit(&m_list, sizeof(DSPBOX), 8));
        m_page.pageId = 3;
    }
    void TearDown() override { DAMreset(&m_list); }
    // The index returned is the page's box count before the add. It matches the record's place in
    // the list as long as boxes are added only through here.
    DWORD Add(SHORT x, SHORT y, WORD level, BYTE flags = 0)
    {
        const DWORD i = m_page.boxCount++;
        DSPBOX box{};
        EXPECT_NE(DAMadd(&m_list, &box), nullptr);
        auto* p = static_cast<DSPBOX*>(DAMlock(&m_list, i));
        p->pageId = 3;
        // The record stores the position as a WORD, so a negative coordinate would keep its bit
        // pattern through the cast.
        p->x = WORD(x);
        p->y = WORD(y);
        p->width = 100;
        p->height = 100;
        p->level = level;
        p->flags = flags;
        m_aWork[i] = BOXWORKREC{};
        // The link points into the fixture's own array of eight, which limits a test to eight
        // boxes.
        p->contentLink = &m_aWork[i];
        return i;
    }
    struct CALL { DWORD i; int fHigher; };
    static std::vector<CALL>& Calls()
    {
        static std::vector<CALL> v;
        return v;
    }
    static int& Answer()
    {
        static int n = 0;
        return n;
    }
    // The callback handed to the scan. It notes the box and whether it was reported as higher,
    // then returns the preset answer, which decides whether the scan goes on.
    static int Record(DWORD i, DAMLIST*, DSPPAGE*, DRAWCTX*, int fHigher)
    {
        Calls().push_back({i, fHigher});
        return Answer();
    }
    DAMLIST m_list{};
    DSPPAGE m_page{};
    BOXWORKREC m_aWork[8]{};
};

TEST_F(BoxOverlaps, LowerAndHigherBoxesAreReportedByStackingOrderThenIndex)
{
    Add(0, 0, 2);          // 0: the box scanned
    Add(50, 50, 2);        // 1: equal order, higher index: above it
    Add(50, 0, 1);         // 2: lower order: below it
    Add(300, 0, 0);        // 3: beside it
    // Box 0 covers rows 0 to 99, so a top of 99 shares one row with it, while the next box's top
    // of 100 shares none.
    Add(0, 99, 5);         // 4: overlaps by one row, above
    Add(0, 100, 5);        // 5: only touches
    Calls().clear();
    Answer() = 0;
    EXPECT_EQ(BoxScanOverlaps(0, &m_list, &m_page, nullptr, Record), 0) << "no call answered";
    // Boxes 1, 2 and 4 are reported, in index order and not in stacking order; 3 and 5 do not
    // overlap.
    ASSERT_EQ(Calls().size(), 3u);
    EXPECT_EQ(Calls()[0].i, 1u);
    EXPECT_EQ(Calls()[0].fHigher, 1);
    EXPECT_EQ(Calls()[1].i, 2u);
    EXPECT_EQ(Calls()[1].fHigher, 0);
    EXPECT_EQ(Calls()[2].i, 4u);
    // From box 1 the equal-order box 0 has the lower index: it lies below.
    Calls().clear();
    (void)BoxScanOverlaps(1, &m_list, &m_page, nullptr, Record);
    ASSERT_FALSE(Calls().empty());
    EXPECT_EQ(Calls()[0].i, 0u);
    EXPECT_EQ(Calls()[0].fHigher, 0);
    // Answering: the scan ends with 3 at the first higher box that answers.
    Calls().clear();
    // With a nonzero answer the first report, box 1, is already a higher one, so boxes 2 and 4 are
    // never reached.
    Answer() = 1;
    EXPECT_EQ(BoxScanOverlaps(0, &m_list, &m_page, nullptr, Record), 3);
    EXPECT_EQ(Calls().size(), 1u) << "box 1, higher, ends it";
    // Another page's record, or one past the list, answers 0.
    EXPECT_EQ(BoxScanOverlaps(7, &m_list, &m_page, nullptr, Record), 0);
    // The records say page 3, so changing the page's id makes box 0 belong to another page.
    m_page.pageId = 4;
    EXPECT_EQ(BoxScanOverlaps(0, &m_list, &m_page, nullptr, Record), 0);
}

TEST_F(BoxOverlaps, TheBitsFollowTheScanAndBoxesInFrontCountOnlyFromTheUpperLayer)
{
    Add(0, 0, 1);                  // 0
    Add(50, 50, 2);                // 1: above 0
    Add(500, 0, 1);                // 2: alone
    Add(520, 20, 3, kDbInFront);   // 3: in front of the text, over 2
    // Starts with a stale overlap bit and an unrelated one, to show that clearing removes the
    // first and leaves the second.
    m_aWork[2].wDisplay = kBoxDisplayOverlappedAbove | 0x0001;
    for (DWORD i = 0; i < 4; ++i) {
        // Clearing comes before marking for each box; otherwise box 2 would keep its stale bit, as
        // its own scan finds nothing to count.
        BoxClearOverlapMarks(i, &m_list, &m_page, nullptr, 1);
        BoxMarkOverlaps(i, &m_list, &m_page, nullptr, 1);
    }
    // A box found under another ends the scan with both bits (the scan answers 3 at once).
    EXPECT_EQ(m_aWork[0].wDisplay, kBoxDisplayOverlappedAbove | kBoxDisplayOverlapsBelow);
    EXPECT_EQ(m_aWork[1].wDisplay, kBoxDisplayOverlapsBelow);
    EXPECT_EQ(m_aWork[2].wDisplay, 0x0001) << "box 3 in front is passed over; other bits stay";
    EXPECT_EQ(m_aWork[3].wDisplay, kBoxDisplayOverlapsBelow);
    // The layer is set on box 2, the one being scanned, not on box 3 in front. That alone makes
    // the same overlap count.
    m_aWork[2].bLayer = kBoxWorkUpperLayer;
    BoxUpdateOverlapBits(2, &m_list, &m_page, nullptr, 1);
    EXPECT_EQ(m_aWork[2].wDisplay, 0x0001 | kBoxDisplayOverlappedAbove | kBoxDisplayOverlapsBelow)
        << "from the upper layer it counts";
}

TEST_F(BoxOverlaps, TheUnchangedMarkIsSetAndCleared)
{
    const DWORD i = Add(0, 0, 1);
    auto* p = static_cast<DSPBOX*>(DAMlock(&m_list, i));
    m_aWork[i].wDisplay = 0x0400;
    BoxMarkUnchanged(p, 1);
    // The unchanged mark is the bit 0x0002; 0x0400 stands for other display bits, which both calls
    // must leave as they were.
    EXPECT_EQ(m_aWork[i].wDisplay, 0x0402);
    BoxMarkUnchanged(p, 0);
    EXPECT_EQ(m_aWork[i].wDisplay, 0x0400);
    p->contentLink = nullptr;
    BoxMarkUnchanged(p, 1);   // without a working record: nothing
}

TEST(BoxRedraw, AChangedBoxTextFlowsAroundAsksForAWholeRedraw)
{
    DSPLISTS lists{};
    ASSERT_TRUE(DAMinit(&lists.list[kDspListBoxes], sizeof(DSPBOX), 8));
    DSPPAGE page{};
    page.pageId = 2;
    BOXWORKREC aWork[4]{};
    // Each new record is paired with the working record at the page's current box count, so the
    // count goes up only after both are filled. There are four working records, enough for the
    // four adds below.
    auto add = [&](BYTE bWrap, BYTE bFlags, WORD wDisplay, WORD wPage) {
        DSPBOX b{};
        b.pageId = wPage;
        b.wrapKind = bWrap;
        b.flags = bFlags;
        aWork[page.boxCount].wDisplay = wDisplay;
        b.contentLink = &aWork[page.boxCount];
        ASSERT_NE(DAMadd(&lists.list[kDspListBoxes], &b), nullptr);
        ++page.boxCount;
    };
    // The first three boxes count as changed, their display bits being 0, but each is ruled out
    // for its own reason. The fourth does push text aside and is ruled out only by its unchanged
    // mark.
    add(kDbWrapNone, 0, 0, 2);                    // text ignores it
    add(kDbWrapRange, kDbInFront, 0, 2);          // in front of the text
    add(kDbWrapRange, 0, 0, 5);                   // another page's
    add(kDbWrapBefore, 0, kBoxDisplayUnchanged, 2);
    auto ctx = std::make_unique<DRAWCTX>();
    ctx->lists = &lists;
    ctx->pageRec = &page;
    // These are globals shared with other tests, so their values are saved here and restored at
    // the end.
    const DSPREDRAWFLAGS flagsWas = g_eng.redraw.flags;
    const WORD wValidWas = g_dspPictures.box.valid;
    g_dspPictures.box.valid = 0;
    g_eng.redraw.flags = DSPREDRAWFLAGS(kRedrawReposition | kRedrawChangedOnly);
    EXPECT_EQ(BoxEscalateRedraw(ctx.get()), 0) << "no flow-around box of the page changed";
    EXPECT_EQ(g_eng.redraw.flags, DSPREDRAWFLAGS(kRedrawReposition | kRedrawChangedOnly));
    // Box 3 now counts as changed, leaving the valid box picture as the one thing that holds the
    // escalation back.
    aWork[3].wDisplay = 0;
    g_dspPictures.box.valid = 1;
    EXPECT_EQ(BoxEscalateRedraw(ctx.get()), 0) << "the box picture is valid";
    g_dspPictures.box.valid = 0;
    EXPECT_EQ(BoxEscalateRedraw(ctx.get()), 1);
    // Only the changed-only request is replaced by the whole redraw; the reposition flag is
    // carried over.
    EXPECT_EQ(g_eng.redraw.flags, DSPREDRAWFLAGS(kRedrawReposition | kRedrawWhole));
    g_eng.redraw.flags = flagsWas;
    g_dspPictures.box.valid = wValidWas;
    DAMreset(&lists.list[kDspListBoxes]);
}

}  // namespace
