// styletree_test.cpp: the style tree packets loaded into the tree object and saved from it.
#include "engine/pfxbuild.h"

#include "codes/treeseams.h"
#include "engine/engstate.h"
#include "support/seamcalls.h"
#include "engine/styletree.h"

#include <vector>

namespace {

using pfxbuild::BYTES;

class StyleTree : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        g_styTreeSeams = STYTREESEAMS{};
        g_styTreeSeams.fInUse = TRUE;
        EngSeamCallsClear();
    }
    void TearDown() override
    {
        StyTreeFree(g_eng.pfx.pStyleTree);
        g_eng.pfx.pStyleTree = nullptr;
        g_styTreeSeams = STYTREESEAMS{};
        PfxAreaTest::TearDown();
    }
    DWORD AddTyped(BYTE bType, BYTE bFlags, const BYTES& data)
    {
        const DWORD id = newPrefix(m_pArea, bType, bFlags, 0);
        writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size()));
        return id;
    }
    std::vector<DWORD> Ids(BYTE bType)
    {
        std::vector<DWORD> v;
        for (DWORD id = getPrefixList(m_pArea, &bType, 1, 1); id != 0; id = getPrefixList(m_pArea, &bType, 1, id + 1))
            v.push_back(id);
        return v;
    }
};

TEST_F(StyleTree, LoadReadsMarksOrStartsEmpty)
{
    struct ROW {
        const char* name;
        BYTES packet;              // empty: packet 0
        BYTE bState;
        bool bRead;                // read from the packet, which stays
        bool bMarked;
        DWORD dwMember;
    } rows[] = {
        {"read, unmarked", {0x00, 1, 2, 3, 4}, 0, true, false, 0},
        {"read, byte 0 marks it", {0x02, 1, 2, 3, 4}, 0, true, true, 0},
        {"rebuilt: empty and marked, handed the value at 1", {0x00, 0x78, 0x56, 0x34, 0x12}, kStyTreeRebuild,
         false, true, 0x12345678},
        {"packet 0: empty and marked", {}, 0, false, true, 0},
        {"a packet too short: empty and marked", {0x00, 1}, 0, false, true, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_styTreeSeams.bState = row.bState;
        const DWORD id = row.packet.empty() ? 0 : AddTyped(kPfxTypeStyleTree, 8, row.packet);
        EngLoadStyleTree(id);
        STYLETREE* t = g_eng.pfx.pStyleTree;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->dwReadFrom, row.bRead ? id : 0u);
        EXPECT_EQ(t->fMarked != 0, row.bMarked);
        EXPECT_EQ(t->dwMember, row.dwMember);
        if (id != 0) {
            EXPECT_EQ(getPrefixType(m_pArea, id) == kPfxTypeStyleTree, row.bRead) << "the packet stays only when read";
        }
        if (id != 0 && row.bRead)
            deleteSinglePrefix(m_pArea, id);
    }
    // Loading again frees the tree there was.
    EngSeamCallsClear();
    EngLoadStyleTree(0);
    EXPECT_EQ(SeamCallNames(), (std::vector<std::string>{"StyTreeFree", "StyTreeCreate"}));
}

TEST_F(StyleTree, ADocumentWithoutTheTreeLosesItsPackets)
{
    AddTyped(kPfxTypeStyleTree, 8, {0, 0, 0, 0, 0});
    AddTyped(kPfxTypeStyleTreeMore, 0, {1});
    AddTyped(kPfxTypeStyleTreeMore, 0, {2});
    const DWORD node = AddTyped(kPfxTypeStyleTreeNode, 0x04, {3});
    g_styTreeSeams.fInUse = FALSE;
    EngLoadStyleTree(1);
    EXPECT_EQ(g_eng.pfx.pStyleTree, nullptr);
    EXPECT_TRUE(Ids(kPfxTypeStyleTree).empty());
    EXPECT_TRUE(Ids(kPfxTypeStyleTreeMore).empty());
    EXPECT_EQ(Ids(kPfxTypeStyleTreeNode), std::vector<DWORD>{node}) << "nodes stay";
}

TEST_F(StyleTree, SaveWritesTheTreeAndClearsChangedNodes)
{
    const DWORD a = AddTyped(kPfxTypeStyleTreeNode, 0x05, {1});
    const DWORD b = AddTyped(kPfxTypeStyleTreeNode, 0x04, {2});
    EngLoadStyleTree(0);
    EngSeamCallsClear();
    ASSERT_EQ(EngSaveStyleTree(), 0);
    const std::vector<DWORD> trees = Ids(kPfxTypeStyleTree);
    ASSERT_EQ(trees.size(), 1u) << "made when missing";
    EXPECT_EQ(getPrefixFlags(m_pArea, trees[0]), kStyleTreeFlags);
    EXPECT_EQ(SeamCallNames(), std::vector<std::string>{"StyTreeWrite"});
    EXPECT_EQ(getPrefixFlags(m_pArea, a), 0x01);
    EXPECT_EQ(getPrefixFlags(m_pArea, b), 0x00);

    // An existing tree packet is emptied and written again.
    ASSERT_EQ(writePrefixData(m_pArea, trees[0], 0, "abc", 3), 3);
    setPrefixFlags(m_pArea, b, 0x04);
    g_styTreeSeams.nWriteResult = 26;
    EXPECT_EQ(EngSaveStyleTree(), 26);
    EXPECT_EQ(Ids(kPfxTypeStyleTree), trees);
    EXPECT_EQ(getPrefixSize(m_pArea, trees[0]), 0);
    EXPECT_EQ(getPrefixFlags(m_pArea, b), 0x04) << "a failed write clears nothing";

    // In use without a tree: the tree packet goes; not in use: both kinds go.
    AddTyped(kPfxTypeStyleTreeMore, 0, {1});
    StyTreeFree(g_eng.pfx.pStyleTree);
    g_eng.pfx.pStyleTree = nullptr;
    EXPECT_EQ(EngSaveStyleTree(), 0);
    EXPECT_TRUE(Ids(kPfxTypeStyleTree).empty());
    EXPECT_EQ(Ids(kPfxTypeStyleTreeMore).size(), 1u);
    g_styTreeSeams.fInUse = FALSE;
    EXPECT_EQ(EngSaveStyleTree(), 0);
    EXPECT_TRUE(Ids(kPfxTypeStyleTreeMore).empty());
}

}  // namespace
