// groups_test.cpp: box groups over the three-box document: the group list family's stored form,
// the group selection list and its removal of whole groups, the availability of grouping and
// ungrouping, nested groups innermost first and their undoing, stale entries, the group lists
// that the box codes keep, and the multiple selection's delete.
#include "boxes/edit/boxedit.h"

#include "boxes/groups/groups.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace {

TEST(BoxGroupFamily, EntriesRoundTripWithTheirIdsAndOffsets)
{
    BOXGROUPATTR a;
    a.wSubMask = kBoxGroupSubFlags | kBoxGroupSubEntries;
    a.wChange = 0x8088;
    a.wFlags = 0x8088;
    a.entries = {{kBoxGroupEntryOffsets, 10, -20, 0, 0, 7}, {kBoxGroupEntryText, 0, 0, 0, 0, 9}};
    BOXWRITER w;
    BoxGroupListWriteOverride(a, w);
    EXPECT_EQ(w.ids, (std::vector<WORD>{7, 9}));
    BOXGROUPATTR b;
    BOXREADER r{w.bytes.data(), w.bytes.data() + w.bytes.size()};
    BOXIDLIST ids{w.ids.data(), w.ids.size(), 0};
    EXPECT_TRUE(BoxGroupListReadOverride(&b, r, ids));
    EXPECT_EQ(r.Left(), 0u);
    EXPECT_EQ(b.wFlags, 0x8088);
    ASSERT_EQ(b.entries.size(), 2u);
    EXPECT_EQ(b.entries[0].x, 10);
    EXPECT_EQ(b.entries[0].y, -20);
    EXPECT_EQ(b.entries[0].wGroupId, 7);
    EXPECT_EQ(b.entries[1].bFlags, kBoxGroupEntryText);
    EXPECT_EQ(b.entries[1].wGroupId, 9);
    // An id missing from the list drops the family; a count past the bytes is damage.
    BOXREADER r2{w.bytes.data(), w.bytes.data() + w.bytes.size()};
    BOXIDLIST one{w.ids.data(), 1, 0};
    BOXGROUPATTR c;
    EXPECT_FALSE(BoxGroupListReadOverride(&c, r2, one));
    const std::vector<BYTE> bad{4, 0, 0x00, 0x40, 0xFF, 0x7F};
    BOXREADER r3{bad.data(), bad.data() + bad.size()};
    BOXIDLIST none{nullptr, 0, 0};
    EXPECT_THROW((void)BoxGroupListReadOverride(&c, r3, none), CQuillmarkException);
}

class BoxGroups : public BoxEditTest {
protected:
    void SetUp() override
    {
        BoxEditTest::SetUp();
        Document(0);
        Take();
    }
    void TearDown() override
    {
        BoxGroupListClear();
        ClearSelection();
        BoxEditTest::TearDown();
    }
    static void ClearSelection()
    {
        while (BOXSELNODE* p = BoxLists().pSelection) {
            BoxLists().pSelection = p->pNext;
            delete p;
        }
    }
    // Every box taken up and anchored to the page (a page box's code stays where it is when it
    // is rewritten; a paragraph box's code would move to its paragraph's start and renumber).
    void Take()
    {
        BoxListAllBoxes();
        for (WORD n = 0; n < 3; ++n) {
            m_boxes[n] = BoxAtNumber(n);
            ASSERT_NE(m_boxes[n], nullptr);
            for (BOXATTRS* a : {&m_boxes[n]->stored, &m_boxes[n]->working}) {
                a->position.bAnchor = BYTE((a->position.bAnchor & ~kBoxAnchorBits) | kBoxAnchorPage);
                a->position.wSubMask |= kBoxPosGroupAnchor;
                a->position.bAnchorChange = kBoxAnchorBits;
                a->wOverride |= kBoxOvPosition;
            }
        }
    }
    // Selects the boxes and makes the group list from them. The nodes' positions are brought up
    // to date first, as the formatter does when it passes the codes.
    void Select(std::initializer_list<int> which)
    {
        BoxListAllBoxes();
        for (int i = 0; i < 3; ++i)
            ASSERT_EQ(BoxAtNumber(WORD(i)), m_boxes[i]) << "the boxes stay taken up";
        BoxGroupListClear();
        ClearSelection();
        for (int i : which) {
            BoxLists().pSelection = new BOXSELNODE{m_boxes[i], BoxLists().pSelection};
            ASSERT_EQ(BoxGroupListAdd(m_boxes[i]), 1);
        }
    }
    std::vector<WORD> Groups(int i) const
    {
        std::vector<WORD> v;
        for (const BOXGROUPENTRY& e : m_boxes[i]->working.groupList.entries)
            v.push_back(e.wGroupId);
        return v;
    }
    BOXINST* m_boxes[3] = {};
};

TEST_F(BoxGroups, GroupingNeedsTwoSelectedBoxesThatAreNotOneGroupAlready)
{
    struct Row {
        const char* name;
        std::vector<int> select;
        BOOL fGroup;
        BOOL fUngroup;
    };
    const Row rows[] = {
        {"one box", {0}, FALSE, FALSE},
        {"two loose boxes", {0, 1}, TRUE, FALSE},
        {"three loose boxes", {0, 1, 2}, TRUE, FALSE},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        BoxGroupListClear();
        ClearSelection();
        for (int i : row.select) {
            BoxLists().pSelection = new BOXSELNODE{m_boxes[i], BoxLists().pSelection};
            ASSERT_EQ(BoxGroupListAdd(m_boxes[i]), 1);
        }
        EXPECT_EQ(BoxGroupCanGroup(), row.fGroup);
        EXPECT_EQ(BoxGroupCanUngroup(), row.fUngroup);
    }
    // Once grouped, the same two boxes can be ungrouped but not grouped again; a loose third box
    // makes grouping possible once more.
    Select({0, 1});
    ASSERT_EQ(BoxGroupCreate(0), 1);
    Select({0, 1});
    EXPECT_FALSE(BoxGroupCanGroup());
    EXPECT_TRUE(BoxGroupCanUngroup());
    Select({0, 1, 2});
    EXPECT_TRUE(BoxGroupCanGroup());
    EXPECT_FALSE(BoxGroupCanUngroup());
    Select({0});
    EXPECT_EQ(BoxGroupCreate(0), 0) << "one box makes no group";
}

TEST_F(BoxGroups, AGroupIsAPacketOfItsMembersAndEveryCodeKeepsItsList)
{
    Select({0, 1, 2});
    ASSERT_EQ(BoxGroupCreate(kBoxGroupCreateOffsets), 1);
    const std::vector<WORD> g = Groups(0);
    ASSERT_EQ(g.size(), 1u);
    const WORD wGroup = g[0];
    EXPECT_EQ(getPrefixType(m_pArea, wGroup), kBoxGroupPacketType);
    EXPECT_EQ(Uses(wGroup), 3) << "one use per member, the creation's given back";
    BYTE ab[2] = {};
    ASSERT_EQ(readPrefixData(m_pArea, wGroup, 0, ab, 2), 2);
    EXPECT_EQ(ab[0], 3);
    for (int i = 1; i < 3; ++i)
        EXPECT_EQ(Groups(i), g) << i;
    EXPECT_EQ(m_boxes[0]->working.groupList.wFlags & kBoxGroupOffsets, kBoxGroupOffsets);
    EXPECT_EQ(m_boxes[0]->working.groupList.entries[0].bFlags & kBoxGroupEntryOffsets, kBoxGroupEntryOffsets);
    EXPECT_EQ(Broken(), "");
    // The codes in the text carry the lists: read afresh, every box is in the group.
    BoxGroupListClear();
    ClearSelection();
    BoxListsFree();
    Take();
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(m_boxes[i]->working.wOverride & kBoxOvGroupList, kBoxOvGroupList) << i;
        EXPECT_EQ(Groups(i), g) << i;
    }
}

TEST_F(BoxGroups, SavingAMemberUnchangedKeepsTheGroupsUses)
{
    Select({0, 1, 2});
    ASSERT_EQ(BoxGroupCreate(0), 1);
    const std::vector<WORD> g = Groups(1);
    ASSERT_EQ(g.size(), 1u);
    ASSERT_EQ(Uses(g[0]), 3);
    // Saving each member without a change, twice over: the codes keep naming the group.
    for (int nPass = 0; nPass < 2; ++nPass) {
        for (LONG n = 1; n <= 3; ++n) {
            BoxListAllBoxes();   // as the formatter brings the nodes up to date between edits
            LONG lShown = n;
            BoxEditBegin(&lShown);
            ASSERT_NE(BoxCurrent(), nullptr);
            BoxCommitCurrentEdit(1);
            EXPECT_EQ(Uses(g[0]), 3) << "box " << n << ", pass " << nPass;
            EXPECT_EQ(Broken(), "") << "box " << n << ", pass " << nPass;
        }
    }
    EXPECT_EQ(Broken(), "");
}

TEST_F(BoxGroups, NestedGroupsStandInnermostFirstAndUngroupingReturnsToThePrevious)
{
    Select({0, 1});
    ASSERT_EQ(BoxGroupCreate(0), 1);
    const WORD wInner = Groups(0)[0];
    Select({2});
    Select({1, 2});   // box 1 brings box 0, its group's other member
    ASSERT_EQ(BoxGroupListCount(), 3);
    ASSERT_EQ(BoxGroupCreate(0), 1);
    ASSERT_EQ(Groups(2).size(), 1u);
    const WORD wOuter = Groups(2)[0];
    EXPECT_NE(wOuter, wInner);
    EXPECT_EQ(Groups(0), (std::vector<WORD>{wOuter, wInner}));
    EXPECT_EQ(Groups(1), (std::vector<WORD>{wOuter, wInner}));
    EXPECT_EQ(Groups(2), (std::vector<WORD>{wOuter}));
    Select({0, 1, 2});
    ASSERT_TRUE(BoxGroupCanUngroup());
    ASSERT_EQ(BoxGroupDissolve(), 1);
    EXPECT_EQ(Groups(0), (std::vector<WORD>{wInner}));
    EXPECT_EQ(Groups(1), (std::vector<WORD>{wInner}));
    EXPECT_TRUE(Groups(2).empty());
    EXPECT_EQ(m_boxes[2]->working.wOverride & kBoxOvGroupList, 0);
    // The list's nodes follow: the first two are grouped in the inner group again.
    for (BOXGROUPNODE* p = BoxGroupListHead(); p != nullptr; p = p->pNext)
        EXPECT_EQ(p->wGroupId, p->pBox == m_boxes[2] ? 0 : wInner);
}

TEST_F(BoxGroups, AStaleEntryIsDroppedWhenTheBoxIsGroupedAgain)
{
    Select({0, 1});
    ASSERT_EQ(BoxGroupCreate(0), 1);
    const WORD wOld = Groups(0)[0];
    ASSERT_EQ(Groups(1), (std::vector<WORD>{wOld}));
    // Box 1 loses its entry without the group being dissolved: one box of two still refers to it.
    for (BOXATTRS* a : {&m_boxes[1]->working, &m_boxes[1]->stored}) {
        a->groupList = BOXGROUPATTR{};
        a->wOverride = WORD(a->wOverride & ~kBoxOvGroupList);
    }
    Select({0, 2});
    ASSERT_EQ(BoxGroupCreate(0), 1);
    ASSERT_EQ(Groups(2).size(), 1u);
    const WORD wNew = Groups(2)[0];
    EXPECT_EQ(Groups(0), (std::vector<WORD>{wNew})) << "the stale entry went";
}

TEST_F(BoxGroups, RemovingOneMemberFromTheListRemovesItsWholeGroup)
{
    Select({0, 1});
    ASSERT_EQ(BoxGroupCreate(0), 1);
    Select({0, 2});   // box 0 brings box 1
    ASSERT_EQ(BoxGroupListCount(), 3);
    EXPECT_EQ(BoxGroupListRemove(9), 0) << "no such member";
    EXPECT_EQ(BoxGroupListCount(), 3);
    EXPECT_EQ(BoxGroupListRemove(2), 1) << "box 1 goes, and box 0 with it";
    ASSERT_EQ(BoxGroupListCount(), 1);
    EXPECT_EQ(BoxGroupListHead()->pBox, m_boxes[2]);
    EXPECT_EQ(BoxGroupListRemove(3), 1) << "a loose box goes alone";
    EXPECT_EQ(BoxGroupListCount(), 0);
}

TEST_F(BoxGroups, DeletingTheSelectionNeedsTwoBoxes)
{
    Select({1});
    EXPECT_EQ(BoxSelectionDelete(), 0);
    EXPECT_EQ(Codes().size(), 3u);
    Select({0, 2});
    EXPECT_EQ(BoxSelectionDelete(), 1);
    // Clear the selection list: its boxes are gone.
    ClearSelection();
    // Their codes and nodes go; the box between them stays, now the first.
    int cNodes = 0;
    for (BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext)
        ++cNodes;
    EXPECT_EQ(cNodes, 1);
    EXPECT_NE(BoxFindByNumber(0), nullptr);
    EXPECT_EQ(BoxGroupListCount(), 0);
}

TEST_F(BoxGroups, DeleteObjectDeletesAMultipleSelectionWithItsGroups)
{
    Select({0, 1});
    ASSERT_EQ(BoxGroupCreate(0), 1);
    // Box 0 and box 2 selected, box 2 open: box 1 goes too, as a member of box 0's group.
    Select({0, 2});
    ASSERT_EQ(Send(kCmdTestBoxEdit, {3}), 0);
    ASSERT_EQ(Send(kCmdDeleteObject, {}), 0);
    ClearSelection();
    int cNodes = 0;
    for (BOXNODE* n = BoxLists().pHead; n != nullptr; n = n->pNext)
        ++cNodes;
    EXPECT_EQ(cNodes, 0);
    EXPECT_EQ(BoxCurrent(), nullptr);
}

// The window's selection fills the lists by box numbers: the selection list holds the boxes (a
// number named twice once), the group list the same boxes with their whole groups, and fewer
// than two boxes empty both. A grouped box names the other boxes of its group.
TEST_F(BoxGroups, TheSelectionByNumbersFillsBothListsAndNamesAGroupsOtherBoxes)
{
    const WORD one[] = {1, 1};
    EXPECT_EQ(BoxSelectionFromNumbers(one, 2), 0) << "one box named twice is one box";
    EXPECT_EQ(BoxCountSelected(), 0);
    const WORD two[] = {3, 1};
    ASSERT_EQ(BoxSelectionFromNumbers(two, 2), 2);
    ASSERT_EQ(BoxCountSelected(), 2);
    EXPECT_EQ(BoxLists().pSelection->pBox, m_boxes[2]) << "in the order named";
    EXPECT_EQ(BoxLists().pSelection->pNext->pBox, m_boxes[0]);
    EXPECT_EQ(BoxGroupListCount(), 2);
    EXPECT_TRUE(BoxGroupCanGroup());
    WORD awMates[4] = {};
    EXPECT_EQ(BoxGroupMateNumbers(1, awMates, 4), 0) << "a box of no group names none";
    ASSERT_EQ(BoxGroupCreate(0), 1);
    ASSERT_EQ(BoxGroupMateNumbers(1, awMates, 4), 1);
    EXPECT_EQ(awMates[0], 3) << "the first box names the third, grouped with it";
    EXPECT_EQ(BoxGroupMateNumbers(2, awMates, 4), 0) << "the box between them is in no group";

    // Box 1 and box 2 selected: the group list brings box 3 with box 1's group.
    const WORD mixed[] = {1, 2};
    ASSERT_EQ(BoxSelectionFromNumbers(mixed, 2), 2);
    EXPECT_EQ(BoxGroupListCount(), 3) << "the whole group with the loose box";
    EXPECT_TRUE(BoxGroupCanGroup()) << "a loose box and a group can be grouped";
    EXPECT_EQ(BoxSelectionFromNumbers(mixed, 1), 0);
    EXPECT_EQ(BoxCountSelected(), 0) << "one box empties the selection";
    EXPECT_EQ(BoxGroupListCount(), 0) << "and the group list";
}

}  // namespace
