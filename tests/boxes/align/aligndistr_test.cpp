// aligndistr_test.cpp: the selection's groups, aligning them to an edge or the centre of the
// margins, and spreading them: equal gaps, left edges inside the span, groups wider than the
// span, and a distribution of a single group.
#include "boxes/align/aligndistr.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr BYTE kSel = kBoxSelSelected;
constexpr BYTE kGrp = kBoxSelSelected | kBoxSelGrouped;

// The first field stays null in every item, so the results here rest on flags, group number and
// area alone. The defaults make a selected box outside any group.
BOXSELITEM Item(LONG x, LONG y, LONG w, LONG h, BYTE bFlags = kSel, WORD wGroup = 0)
{
    return BOXSELITEM{nullptr, wGroup, bFlags, BOXAREA{x, y, w, h}};
}

// Where each member of the groups ends up.
std::vector<LONG> MovedX(const std::vector<BOXALIGNGROUP>& groups)
{
    // The areas keep their starting places and a move is held as the group's dx, so the new x is
    // their sum. The list runs group by group and, within a group, from the last box joined to the
    // first.
    std::vector<LONG> v;
    for (const BOXALIGNGROUP& g : groups)
        for (const BOXSELITEM& m : g.members)
            v.push_back(m.area.x + g.dx);
    return v;
}

TEST(AlignDistribute, TheSelectionBecomesGroupsOfItsGroupedBoxes)
{
    const std::vector<BOXSELITEM> entries = {
        Item(100, 100, 50, 50, kGrp, 1), Item(500, 50, 80, 80), Item(300, 200, 50, 50, kGrp, 1),
        Item(900, 900, 10, 10, 0),   // not selected
        Item(200, 400, 50, 50, kGrp, 2), Item(700, 10, 20, 20, kSel, 1),   // group number without the grouped flag
    };
    // Six entries give four groups: the box at 900 is dropped, and the box at 300 joins the one at
    // 100.
    const std::vector<BOXALIGNGROUP> groups = BoxAlignBuildGroups(entries);
    ASSERT_EQ(groups.size(), 4u);
    ASSERT_EQ(groups[0].members.size(), 2u);
    EXPECT_EQ(groups[0].members[0].area.x, 300) << "a joining box goes to the front";
    // The bounds enclose both members: x runs from 100 to 300 + 50 = 350, so w is 250, and y from
    // 100 to 250, so h is 150.
    EXPECT_EQ(groups[0].bounds.x, 100);
    EXPECT_EQ(groups[0].bounds.y, 100);
    EXPECT_EQ(groups[0].bounds.w, 250);
    EXPECT_EQ(groups[0].bounds.h, 150);
    EXPECT_EQ(groups[1].members[0].area.x, 500);
    EXPECT_EQ(groups[2].members[0].area.x, 200);
    EXPECT_EQ(groups[3].members[0].area.x, 700);
}

TEST(AlignDistribute, AGroupAlignsAsOnePiece)
{
    std::vector<BOXALIGNGROUP> groups = BoxAlignBuildGroups(
        {Item(100, 100, 50, 50, kGrp, 1), Item(300, 200, 50, 50, kGrp, 1), Item(200, 400, 50, 50, kGrp, 1),
         Item(500, 50, 80, 80)});
    ASSERT_EQ(groups.size(), 2u);
    // A BOXREFAREA holds left, right, top and bottom edges, unlike the x, y, width and height of a
    // BOXAREA.
    const BOXREFAREA margins{1200, 9000, 1200, 13200};
    const BOXREFAREA ref = BoxAlignReference(kAlignRefMargins, margins, groups);
    for (BOXALIGNGROUP& g : groups)
        BoxAlignGroup(&g, kAlignLeft | kAlignRefMargins, ref);
    // The group's left bound 100 goes to 1200, so dx is 1100 for its three members, listed as 200,
    // 300, 100 because each joining box went to the front.
    EXPECT_EQ(MovedX(groups), (std::vector<LONG>{1300, 1400, 1200, 1200})) << "the distances inside the group stay";
    EXPECT_EQ(groups[0].dy, 0) << "no vertical flag: y stays";
    // Right edges and bottoms against the whole selection.
    const BOXREFAREA sel = BoxAlignSelectionArea(groups);
    EXPECT_EQ(sel.left, 100);
    EXPECT_EQ(sel.right, 580);
    for (BOXALIGNGROUP& g : groups)
        BoxAlignGroup(&g, kAlignRight | kAlignBottom, sel);
    // The new move replaces the old one: the bounds still end at 350, so dx must be 230 to reach
    // 580, with nothing left of the earlier 1100.
    EXPECT_EQ(groups[0].bounds.x + groups[0].bounds.w + groups[0].dx, 580);
    EXPECT_EQ(groups[1].bounds.y + groups[1].bounds.h + groups[1].dy, 450);
}

TEST(AlignDistribute, TheCentreOfTheMarginsTakesTheBoxsMiddle)
{
    std::vector<BOXALIGNGROUP> groups = BoxAlignBuildGroups({Item(100, 100, 100, 60)});
    const BOXREFAREA margins{1200, 9000, 1200, 13200};
    const WORD wFlags = kAlignHCentre | kAlignVCentre | kAlignRefMarginCentre;
    const BOXREFAREA ref = BoxAlignReference(wFlags, margins, groups);
    BoxAlignGroup(&groups[0], wFlags, ref);
    // 50 and 30 are half the box's width and height; its middle goes from (150, 130) to (5100,
    // 7200).
    EXPECT_EQ(groups[0].bounds.x + groups[0].dx + 50, (1200 + 9000) / 2);
    EXPECT_EQ(groups[0].bounds.y + groups[0].dy + 30, (1200 + 13200) / 2);
}

TEST(AlignDistribute, EqualGapsAndEdgesSpreadOverTheSpan)
{
    // Three boxes of 100 leave 300 of the 600 free, two gaps of 150, so they start at 0, 250 and
    // 500. Boxes of 300 give a gap of (600 - 900) / 2 = -150 and overlap.
    const BOXREFAREA span{0, 600, 0, 0};
    struct ROW {
        const char* name;
        std::vector<BOXSELITEM> items;
        WORD wFlags;
        std::vector<LONG> xs;   // in the order of the items
    } rows[] = {
        {"equal gaps", {Item(400, 0, 100, 10), Item(0, 0, 100, 10), Item(150, 0, 100, 10)}, kDistrHGaps, {500, 0, 250}},
        {"left edges", {Item(0, 0, 100, 10), Item(10, 0, 100, 10), Item(20, 0, 100, 10)}, kDistrLeft, {0, 250, 500}},
        {"centres", {Item(0, 0, 100, 10), Item(10, 0, 100, 10), Item(20, 0, 100, 10)}, kDistrHCentre, {0, 250, 500}},
        {"right edges", {Item(0, 0, 100, 10), Item(10, 0, 100, 10), Item(20, 0, 100, 10)}, kDistrRight, {0, 250, 500}},
        {"wider than the span overlap evenly", {Item(0, 0, 300, 10), Item(1, 0, 300, 10), Item(2, 0, 300, 10)},
         kDistrHGaps, {0, 150, 300}},
        {"a single group stays", {Item(40, 0, 100, 10)}, kDistrHGaps, {40}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        std::vector<BOXALIGNGROUP> groups = BoxAlignBuildGroups(r.items);
        BoxDistributeGroups(&groups, r.wFlags, span);
        // Boxes are spread in the order of their x, but the vector is not reordered: the first
        // row, given as 400, 0, 150, expects 500, 0, 250.
        EXPECT_EQ(MovedX(groups), r.xs);
    }
}

TEST(AlignDistribute, LeftEdgesNeverPassTheEndOfTheSpan)
{
    // Each width fits the span of 400, but even steps alone would not do: for 100, 300, 50 the
    // last left edge is 1350 and the middle one 1175, which would end at 1475.
    const std::vector<std::vector<LONG>> widths = {{100, 300, 50}, {50, 50, 390}, {10, 20, 30, 380}, {400, 400}};
    for (const std::vector<LONG>& w : widths) {
        std::vector<BOXSELITEM> items;
        for (size_t i = 0; i < w.size(); ++i)
            items.push_back(Item(LONG(i), 0, w[i], 10));
        std::vector<BOXALIGNGROUP> groups = BoxAlignBuildGroups(items);
        BoxDistributeGroups(&groups, kDistrLeft, BOXREFAREA{1000, 1400, 0, 0});
        for (const BOXALIGNGROUP& g : groups) {
            EXPECT_GE(g.bounds.x + g.dx, 1000);
            EXPECT_LE(g.bounds.x + g.dx + g.bounds.w, 1400) << "width " << g.bounds.w;
        }
    }
}

TEST(AlignDistribute, OnlyTheGroupsThatTakePartMoveAndVerticalSpreadsToo)
{
    std::vector<BOXALIGNGROUP> groups =
        BoxAlignBuildGroups({Item(0, 0, 10, 100), Item(0, 50, 10, 100), Item(0, 70, 10, 100), Item(0, 90, 10, 100)});
    groups[1].bTakesPart = false;
    BoxDistributeGroups(&groups, kDistrVGaps, BOXREFAREA{0, 0, 0, 600});
    EXPECT_EQ(groups[1].dy, 0);
    EXPECT_EQ(groups[0].bounds.y + groups[0].dy, 0);
    // Three boxes of 100 take part, so the gaps are (600 - 300) / 2 = 150 and the tops 0, 250 and
    // 500; the group left out takes up no room.
    EXPECT_EQ(groups[2].bounds.y + groups[2].dy, 250);
    EXPECT_EQ(groups[3].bounds.y + groups[3].dy, 500);
    groups[2].bTakesPart = groups[3].bTakesPart = false;
    // The last two groups still hold moves of 180 and 410 from the first call, so this one has to
    // clear them as well.
    BoxDistributeGroups(&groups, kDistrVGaps, BOXREFAREA{0, 0, 0, 600});
    for (const BOXALIGNGROUP& g : groups)
        EXPECT_EQ(g.dy, 0) << "one group taking part: nothing moves";
}

} // namespace
