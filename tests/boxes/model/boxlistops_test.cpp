// boxlistops_test.cpp: the box list's routines over taken-up boxes: the overlap of rectangles,
// a changed box style reaching its boxes with their own overrides kept, the boxes of a changed
// fill or border style dropped except those an edit holds, the walk over the taken-up boxes, a
// node's box replaced, a box's reference and the boxes that refer to a packet.
#include "../boxfixture.h"

#include "boxes/edit/editcycle.h"
#include "boxes/model/boxlistops.h"
#include "boxes/attrs/borderdata.h"
#include "boxes/styles/borderstyle.h"
#include "engine/enghooks.h"
#include "engine/linestyles.h"
#include "engine/pfxcontext.h"
#include "platform/maker/wds/wds.h"
#include "support/linestylepackets.h"

#include <utility>

namespace {

using BoxListOps = BoxTest;

// Exercises the box list in two stages: first the plain arithmetic of rectangles and depths, then
// the routines that search or change the list. For the second stage the fixture's Listed puts a
// box with stored and working attributes into the list, and Node finds its node again by number. A
// dropped box leaves its node in the list with an empty pBox, which is what the drop tests look
// for. The current box is shared state in BoxLists(), set and cleared by the tests that need it.
TEST_F(BoxListOps, RectanglesOverlapOnlyWhenEachStartsBeforeTheOtherEnds)
{
    const BOXRECT16 a{100, 100, 50, 40};   // 100..149 across, 100..139 down
    // The end of a rectangle is exclusive, so touching edges do not overlap: 90 + 10 = 100 only
    // reaches the left edge of a. The row at negative places ends at -20 + 121 = 101 and so shares
    // a single unit with a.
    const struct {
        const char* name;
        BOXRECT16 b;
        int overlap;
    } rows[] = {
        {"inside", {110, 110, 10, 10}, 1},
        {"over the right edge", {140, 120, 50, 5}, 1},
        {"touching on the right", {150, 100, 10, 40}, 0},
        {"touching below", {100, 140, 50, 10}, 0},
        {"touching on the left", {90, 100, 10, 40}, 0},
        {"apart", {300, 300, 5, 5}, 0},
        {"covering it", {0, 0, 500, 500}, 1},
        {"at negative places", {-20, -20, 121, 121}, 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(BoxRectsOverlap(a, r.b), r.overlap);
        EXPECT_EQ(BoxRectsOverlap(r.b, a), r.overlap) << "either way round";
    }
}

// Stands in for a layout's adjustment and counts its calls through pCtx, so a row can tell an
// overhang that was not passed on from one that was.
SHORT HalveOverhang(SHORT nOverhang, void* pCtx)
{
    ++*static_cast<int*>(pCtx);
    return SHORT(nOverhang / 2);
}

TEST_F(BoxListOps, OnlyAnOverhangBelowTheDepthIsAdjustedByTheLayout)
{
    // The answer is the overhang (end - depth) minus the end, with the overhang passed through the
    // adjustment only when it is above 0. For depth 100 and end 150 the 50 is halved to 25, giving
    // 25 - 150 = -125; for end 80 the -20 is used as it is, giving -100.
    const struct {
        const char* name;
        SHORT nDepth;
        SHORT nEnd;
        bool fAdjust;
        SHORT nAnswer;
        int nCalls;
    } rows[] = {
        {"overhang halved", 100, 150, true, SHORT(25 - 150), 1},
        {"overhang counted whole without an adjustment", 100, 150, false, SHORT(50 - 150), 0},
        {"end at the depth", 100, 100, true, -100, 0},
        {"end above the depth", 100, 80, true, SHORT(-20 - 80), 0},
        {"negative depth", -40, 10, true, SHORT(25 - 10), 1},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.name);
        int nCalls = 0;
        const BOXDEPTHLAYOUT layout{r.nDepth, r.fAdjust ? HalveOverhang : nullptr, &nCalls};
        // The 7 appears in no expected answer: only the second number of the pair counts.
        const SHORT pair[2] = {7, r.nEnd};
        EXPECT_EQ(BoxDepthAdjust(pair, layout), r.nAnswer);
        EXPECT_EQ(nCalls, r.nCalls);
    }
}

class BoxListUsers : public BoxTest {
protected:
    // A taken-up box listed as number n of packet wPacket, with the working copy of `attrs`.
    BOXINST* Listed(WORD n, WORD wPacket, const BOXATTRS& attrs)
    {
        BOXINST* p = BoxInstNew();
        // Both copies start out equal, so a later difference between a box and its style comes
        // from the routine under test. The copies also let a caller change attrs and list another
        // box with it.
        BoxCopyAttrs(&p->stored, attrs);
        BoxCopyAttrs(&p->working, attrs);
        (void)BoxListNode(wPacket, n, BOXPOS{LONG(n), 0}, p);
        return p;
    }
    static BOXNODE* Node(WORD n)
    {
        // Only the number is compared, not the packet, so a test has to give each node its own
        // number.
        for (BOXNODE* p = BoxLists().pHead; p != nullptr; p = p->pNext)
            if (p->wNumber == n)
                return p;
        return nullptr;
    }
};

TEST_F(BoxListUsers, AChangedStyleReachesItsBoxesAndKeepsTheirOwnOverrides)
{
    BOXATTRS& style = Block(kBoxTypeFigure);
    style.wrap.bWrap = kBoxWrapNone;
    style.position.wWidth = 2400;
    const WORD wStyle = BoxAttrsWritePacket(m_pArea, style);
    ASSERT_NE(wStyle, 0);
    // Box 0 sets its own width; box 1 sets nothing; box 2 is of another style.
    BOXATTRS& own = Block(kBoxTypeFigure);
    BoxCopyAttrs(&own, style);
    own.position.wWidth = 1234;
    // The override takes two marks: the group bit in wSubMask for the width and the position bit
    // in wOverride for the family.
    own.position.wSubMask = kBoxPosGroupWidth;
    own.wOverride = kBoxOvPosition;
    BOXINST* pOwn = Listed(0, wStyle, own);
    BOXINST* pPlain = Listed(1, wStyle, style);
    // This box has the same attributes as the plain one, so only the packet number of its node
    // keeps the change away from it.
    BOXINST* pOther = Listed(2, WORD(wStyle + 100), style);

    // The style's wrap and width change.
    style.wrap.bWrap = kBoxWrapRight;
    style.position.wWidth = 3600;
    // The packet is rewritten under the same id before the boxes are told, because
    // BoxStylePropagate is given only the id and the new values have to be found there.
    ASSERT_EQ(BoxAttrsRewritePacket(m_pArea, wStyle, style), 0);
    BoxStylePropagate(wStyle);

    EXPECT_EQ(pOwn->working.wrap.bWrap, kBoxWrapRight) << "what the box does not set comes from the style";
    EXPECT_EQ(pOwn->working.position.wWidth, 1234) << "its own width stays";
    EXPECT_EQ(pOwn->working.wOverride, kBoxOvPosition);
    EXPECT_EQ(pOwn->stored.position.wWidth, 1234) << "in the stored attributes too";
    EXPECT_EQ(pOwn->stored.wrap.bWrap, kBoxWrapRight);
    EXPECT_EQ(pPlain->working.position.wWidth, 3600);
    EXPECT_EQ(pPlain->working.wrap.bWrap, kBoxWrapRight);
    EXPECT_EQ(pOther->working.wrap.bWrap, kBoxWrapNone) << "a box of another style is left";
    EXPECT_EQ(Node(0)->pBox, pOwn) << "the boxes stay taken up";

    BoxStylePropagate(0);   // no style: nothing happens
    EXPECT_EQ(pPlain->working.position.wWidth, 3600);
}

TEST_F(BoxListUsers, TheBoxesOfAChangedFillAreDroppedButNotThoseAnEditHolds)
{
    BOXATTRS& a = Block(kBoxTypeText);
    // All three boxes are listed under packet 1, so only the fill's style id can decide which of
    // them are dropped.
    a.fill.wStyleId = 7;
    BOXATTRS& b = Block(kBoxTypeText);
    b.fill.wStyleId = 8;
    (void)Listed(0, 1, a);
    BOXINST* pCurrent = Listed(1, 1, a);
    BOXINST* pOther = Listed(2, 1, b);
    BoxLists().pCurrent = pCurrent;
    BoxDropUsersOfFill(7);
    EXPECT_EQ(Node(0)->pBox, nullptr) << "dropped: it is read again from its code";
    EXPECT_EQ(Node(1)->pBox, pCurrent) << "the current box is left alone";
    EXPECT_EQ(Node(2)->pBox, pOther) << "another fill";
    BoxLists().pCurrent = nullptr;
}

TEST_F(BoxListUsers, TheBoxesOfAChangedBorderAreDropped)
{
    BOXATTRS& a = Block(kBoxTypeText);
    a.border.fHasOverride = 1;
    a.border.over = {0x00, 0x80, 0x01, 0x01};   // the box names its own style
    a.border.overIds = {21};
    BOXATTRS& b = Block(kBoxTypeText);
    b.border.fHasFull = 1;
    b.border.full = {0x01};
    b.border.fullIds = {21};
    BOXATTRS& c = Block(kBoxTypeText);
    c.border.fHasFull = 1;
    c.border.full = {0x01};
    c.border.fullIds = {22};
    EXPECT_EQ(BoxBorderStyleOf(a), 21) << "the box's own reference";
    EXPECT_EQ(BoxBorderStyleOf(b), 21) << "its style's";
    EXPECT_EQ(BoxBorderStyleOf(Block(kBoxTypeText)), 0) << "none";
    (void)Listed(0, 1, a);
    (void)Listed(1, 1, b);
    BOXINST* pOther = Listed(2, 1, c);
    // Box 0 names style 21 in its override and box 1 in its full border, so both ways of naming it
    // have to be followed.
    BoxDropUsersOfBorder(21);
    EXPECT_EQ(Node(0)->pBox, nullptr);
    EXPECT_EQ(Node(1)->pBox, nullptr);
    EXPECT_EQ(Node(2)->pBox, pOther);
}

TEST_F(BoxListUsers, TheBoxesWhoseBordersDrawWithASavedLineStyleAreDroppedButNotTheCurrentOne)
{
    // The line style edit's end (in the engine) reaches the box list through this slot.
    EXPECT_EQ(g_engHooks.pfnLineStyleSaved, &BoxDropUsersOfLineStyle);
    // The default line style 0, which border style 1 draws its four sides with; style 0 has none.
    const LineStylePackets packets;
    // The line style has to exist before the border style is created, since the border's lines are
    // to name it.
    const DWORD dwLine = newPrefix(PfxBoundArea(), kPfxTypeLineStyle, kLineStyleFlags, 0);
    ASSERT_EQ(EngLineStyleMakeBuiltIn(dwLine, 0), 0);
    const WORD wLined = BoxCreateBorderStyle(ENGCOUNTEDTEXT{-1, nullptr});
    BoxEndBorderEdit(kBdEditStyle);
    const WORD wBare = BoxCreateBorderStyle(ENGCOUNTEDTEXT{0, nullptr});
    BoxEndBorderEdit(kBdEditStyle);
    BORDERDATA* d = BoxReadBorderStyle(wLined);
    ASSERT_NE(d, nullptr);
    // The id is copied out before the border data, which the caller has to free, goes away.
    const WORD wLine = d->awLines[kBdTop];
    BoxFreeBorderData(d);
    // Without this match the drop below would search for a line style that the border does not
    // use.
    ASSERT_EQ(wLine, WORD(dwLine));

    auto bordered = [&](WORD wStyle) -> BOXATTRS& {
        BOXATTRS& a = Block(kBoxTypeText);
        a.border.fHasFull = 1;
        a.border.full = {0x01};
        a.border.fullIds = {wStyle};
        return a;
    };
    // Boxes 0 and 1 share these attributes, so being the current box is the only thing that can
    // save box 1.
    BOXATTRS& lined = bordered(wLined);
    (void)Listed(0, 1, lined);
    BOXINST* pCurrent = Listed(1, 1, lined);
    BOXINST* pBare = Listed(2, 1, bordered(wBare));
    BOXATTRS& plain = Block(kBoxTypeText);
    plain.border.fHasFull = 0;
    plain.border.fHasOverride = 0;
    plain.border.fullIds.clear();
    plain.border.overIds.clear();
    ASSERT_EQ(BoxBorderStyleOf(plain), 0);
    BOXINST* pPlain = Listed(3, 1, plain);
    BoxLists().pCurrent = pCurrent;

    BoxDropUsersOfLineStyle(WORD(wLine + 1));
    EXPECT_NE(Node(0)->pBox, nullptr) << "another line style: nothing is dropped";
    // The box itself names only its border style; the line style is found one step further, in
    // that border style's data.
    BoxDropUsersOfLineStyle(wLine);
    EXPECT_EQ(Node(0)->pBox, nullptr) << "its border draws with the style";
    EXPECT_EQ(Node(1)->pBox, pCurrent) << "the current box is left alone";
    EXPECT_EQ(Node(2)->pBox, pBare) << "a border without lines";
    EXPECT_EQ(Node(3)->pBox, pPlain) << "no border";
    BoxLists().pCurrent = nullptr;
}

TEST_F(BoxListUsers, TheWalkReplaceAndReference)
{
    BOXATTRS& a = Block(kBoxTypeText);
    BOXINST* p0 = Listed(0, 1, a);
    BOXINST* p1 = Listed(1, 1, a);
    (void)BoxListNode(1, 2, BOXPOS{2, 0}, nullptr);   // listed, not taken up
    // Static, so that the lambda can reach it without a capture; it keeps its contents between
    // runs and is therefore cleared first.
    static std::vector<BOXINST*> s_seen;
    s_seen.clear();
    void* pLast = BoxForEach([](BOXINST* p) -> void* {
        s_seen.push_back(p);
        return p;
    });
    // Two visits also show that a non-null answer from the callback does not end the walk.
    EXPECT_EQ(s_seen.size(), 2u) << "only the taken-up boxes";
    EXPECT_EQ(pLast, s_seen.back());
    EXPECT_EQ(BoxForEach([](BOXINST*) -> void* { return nullptr; }), nullptr);

    BOXINST* pNew = BoxInstNew();
    BOXNODE* pNode = BoxNodeReplaceBox(p0, pNew, 9);
    ASSERT_NE(pNode, nullptr);
    EXPECT_EQ(pNode->pBox, pNew);
    EXPECT_EQ(pNode->wPacketId, 9);
    EXPECT_EQ(BoxNodeReplaceBox(p0, pNew, 9), nullptr) << "no node holds it any more";
    // Node 2 has an empty pBox, so a plain comparison with null would wrongly find it.
    EXPECT_EQ(BoxNodeReplaceBox(nullptr, pNew, 9), nullptr) << "not the first node without a box";
    // The replacement only takes p0 out of its node; freeing it is left to the caller.
    BoxInstFree(p0);

    BOXREF ref{};
    EXPECT_EQ(BoxRefForBox(&ref, p1), 1);
    EXPECT_EQ(ref.pBox, p1);
    // Listed uses the box number as its text offset, hence 1 for box 1.
    EXPECT_EQ(ref.pos.lOffset, 1);
    BOXINST* pLoose = BoxInstNew();
    EXPECT_EQ(BoxRefForBox(&ref, pLoose), 0) << "not listed";
    BoxInstFree(pLoose);
}

TEST_F(BoxListUsers, TheBoxesThatReferToAPacketAreFoundInListOrder)
{
    BOXATTRS& a = Block(kBoxTypeText);
    // The search goes by this id in the box's attributes, not by the packet of the node, which is
    // 1 for every box here.
    a.wPacketId = 7;
    BOXINST* pFirst = Listed(0, 1, a);
    a.wPacketId = 8;
    BOXINST* pOther = Listed(1, 1, a);
    (void)BoxListNode(1, 2, BOXPOS{2, 0}, nullptr);   // listed, not taken up
    a.wPacketId = 7;
    BOXINST* pLast = Listed(3, 1, a);
    // The list keeps its own order (not the order of listing): name the two of packet 7 by it.
    for (BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext) {
        // Whichever of the two is met first becomes pFirst. The other box and the empty node were
        // listed between them, so they lie between in either direction of the list.
        if (n->pBox == pLast) {
            std::swap(pFirst, pLast);
            break;
        }
        if (n->pBox == pFirst)
            break;
    }

    EXPECT_EQ(BoxFindByPacketRef(7), pFirst);
    EXPECT_EQ(BoxFindNextByPacketRef(7, pFirst), pLast) << "past a box of another packet and an empty node";
    EXPECT_EQ(BoxFindNextByPacketRef(7, pOther), pLast) << "from a box that does not refer to it";
    EXPECT_EQ(BoxFindNextByPacketRef(7, pLast), nullptr);
    EXPECT_EQ(BoxFindByPacketRef(8), pOther);
    EXPECT_EQ(BoxFindNextByPacketRef(8, pOther), nullptr);
    EXPECT_EQ(BoxFindByPacketRef(9), nullptr);
    EXPECT_EQ(BoxFindByPacketRef(0), nullptr) << "packet 0 is none";
    BOXINST* pLoose = BoxInstNew();
    // The search starts after the given box, so a box that is not in the list gives no starting
    // place and the answer is null, although packet 7 has users.
    EXPECT_EQ(BoxFindNextByPacketRef(7, pLoose), nullptr) << "a box not in the list";
    EXPECT_EQ(BoxFindNextByPacketRef(7, nullptr), nullptr);
    BoxInstFree(pLoose);
}

}  // namespace
