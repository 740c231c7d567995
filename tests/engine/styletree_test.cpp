// styletree_test.cpp: the style tree packets loaded into the tree object and saved from it.
#include "engine/pfxbuild.h"

#include "codes/styletree.h"
#include "engine/engstate.h"
#include "engine/styletree.h"
#include "platform/maker/wds/wds.h"

#include <vector>

namespace {

using pfxbuild::BYTES;

// Checks how the style tree moves between its packets in the prefix area and the object at
// g_eng.pfx.pStyleTree. The fixture turns tracking on and gives the tests helpers to plant packets
// of a chosen type and list those present. Tests plant packets, call EngLoadStyleTree or
// EngSaveStyleTree, then compare the tree, the state flags in g_styTree and the packets left in
// the area. Both globals outlive a test, so they are reset around each one.
class StyleTree : public PfxAreaTest {
protected:
    void SetUp() override
    {
        PfxAreaTest::SetUp();
        g_styTree = STYTREESTATE{};
        // Tracking has to be on before a load: with the flags at 0, EngLoadStyleTree makes no tree
        // and removes the tree packets.
        g_styTree.bFlags = kStyTreeTracking;
    }
    void TearDown() override
    {
        StyTreeFree(g_eng.pfx.pStyleTree);
        // Cleared so that nothing later reaches the freed tree through the global.
        g_eng.pfx.pStyleTree = nullptr;
        g_styTree = STYTREESTATE{};
        PfxAreaTest::TearDown();
    }
    // The packet is made with size 0 and the write at offset 0 grows it to the size of data.
    DWORD AddTyped(BYTE bType, BYTE bFlags, const BYTES& data)
    {
        const DWORD id = newPrefix(m_pArea, bType, bFlags, 0);
        writePrefixData(m_pArea, id, 0, data.data(), LONG(data.size()));
        return id;
    }
    std::vector<DWORD> Ids(BYTE bType)
    {
        std::vector<DWORD> v;
        // Each search starts one past the last hit, which moves the walk on; id 0 means no further
        // packet.
        for (DWORD id = getPrefixList(m_pArea, &bType, 1, 1); id != 0; id = getPrefixList(m_pArea, &bType, 1, id + 1))
            v.push_back(id);
        return v;
    }
};

TEST_F(StyleTree, LoadReadsMarksOrStartsEmpty)
{
    // Header: flags byte, 32-bit counter, record size 26; no records.
    struct ROW {
        const char* name;
        BYTES packet;              // empty: packet 0
        BYTE bState;               // tree flags before the load (besides tracking)
        bool bRead;                // read from the packet, which stays
        bool bIncomplete;
        // Stored low byte first behind the flags byte: 0x78, 0x56, 0x34, 0x12 gives 0x12345678.
        // Five bytes are enough to keep the counter (9), two are not (0).
        DWORD dwCounter;
    } rows[] = {
        {"read, complete", {0x00, 4, 0, 0, 0, 26, 0}, 0, true, false, 4},
        {"read, byte 0 marks it incomplete", {0x02, 5, 0, 0, 0, 26, 0}, 0, true, true, 5},
        {"rebuilt: empty and marked, keeps the counter", {0x00, 0x78, 0x56, 0x34, 0x12, 26, 0}, kStyTreeRebuild,
         false, true, 0x12345678},
        {"packet 0: empty and marked", {}, 0, false, true, 0},
        {"a packet too short: empty and marked", {0x00, 1}, 0, false, true, 0},
        {"a header without its record size: empty and marked", {0x00, 9, 0, 0, 0}, 0, false, true, 9},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_styTree.bFlags = BYTE(kStyTreeTracking | row.bState);
        const DWORD id = row.packet.empty() ? 0 : AddTyped(kPfxTypeStyleTree, 8, row.packet);
        EngLoadStyleTree(id);
        STYLETREE* t = g_eng.pfx.pStyleTree;
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->pRoot, nullptr);
        // The rebuild bit is both input and result: set before the load it forces an empty tree,
        // and it stays set while the tree is incomplete.
        EXPECT_EQ((StyTreeState() & kStyTreeRebuild) != 0, row.bIncomplete);
        EXPECT_EQ(t->dwCounter, row.dwCounter);
        if (id != 0) {
            EXPECT_EQ(getPrefixType(m_pArea, id) == kPfxTypeStyleTree, row.bRead) << "the packet stays only when read";
        }
        // A packet that was read stays in the area, so it is removed here to keep it out of the
        // next row.
        if (id != 0 && row.bRead)
            deleteSinglePrefix(m_pArea, id);
    }
}

TEST_F(StyleTree, ADocumentWithoutTheTreeLosesItsPackets)
{
    AddTyped(kPfxTypeStyleTree, 8, {0, 0, 0, 0, 0});
    AddTyped(kPfxTypeStyleTreeMore, 0, {1});
    AddTyped(kPfxTypeStyleTreeMore, 0, {2});
    const DWORD node = AddTyped(kPfxTypeStyleTreeNode, 0x04, {3});
    g_styTree.bFlags = 0;
    EngLoadStyleTree(1);
    EXPECT_EQ(g_eng.pfx.pStyleTree, nullptr);
    EXPECT_TRUE(Ids(kPfxTypeStyleTree).empty());
    EXPECT_TRUE(Ids(kPfxTypeStyleTreeMore).empty());
    EXPECT_EQ(Ids(kPfxTypeStyleTreeNode), std::vector<DWORD>{node}) << "nodes stay";
}

TEST_F(StyleTree, SaveWritesTheTreeAndClearsChangedNodes)
{
    // The save takes bit 0x04 off each node and leaves the rest: 0x05 becomes 0x01, 0x04 becomes
    // 0x00.
    const DWORD a = AddTyped(kPfxTypeStyleTreeNode, 0x05, {1});
    const DWORD b = AddTyped(kPfxTypeStyleTreeNode, 0x04, {2});
    EngLoadStyleTree(0);
    g_eng.pfx.pStyleTree->dwCounter = 3;
    ASSERT_EQ(EngSaveStyleTree(), 0);
    const std::vector<DWORD> trees = Ids(kPfxTypeStyleTree);
    ASSERT_EQ(trees.size(), 1u) << "made when missing";
    EXPECT_EQ(getPrefixFlags(m_pArea, trees[0]), kStyleTreeFlags);
    BYTE hdr[8] = {};
    // Eight bytes are asked for and seven come back: 1 for flags, 4 for the counter, 2 for the
    // record size.
    ASSERT_EQ(readPrefixData(m_pArea, trees[0], 0, hdr, 8), 7) << "an empty tree is its header";
    // Tracking comes from SetUp, the rebuild bit from loading with id 0.
    EXPECT_EQ(hdr[0], kStyTreeTracking | kStyTreeRebuild);
    EXPECT_EQ(WdsGetU32(hdr + 1), 3u);
    EXPECT_EQ(WdsGetU16(hdr + 5), 26);
    EXPECT_EQ(getPrefixFlags(m_pArea, a), 0x01);
    EXPECT_EQ(getPrefixFlags(m_pArea, b), 0x00);

    // An existing tree packet is emptied and written again: the old bytes do not survive.
    ASSERT_EQ(writePrefixData(m_pArea, trees[0], 7, "abcdefghij", 10), 10);
    EXPECT_EQ(EngSaveStyleTree(), 0);
    EXPECT_EQ(Ids(kPfxTypeStyleTree), trees);
    // The ten extra bytes had made it 17 long, so 7 shows the packet was cut back under the same
    // id.
    EXPECT_EQ(getPrefixSize(m_pArea, trees[0]), 7);

    // In use without a tree: the tree packet goes; not in use: both kinds go.
    AddTyped(kPfxTypeStyleTreeMore, 0, {1});
    StyTreeFree(g_eng.pfx.pStyleTree);
    g_eng.pfx.pStyleTree = nullptr;
    EXPECT_EQ(EngSaveStyleTree(), 0);
    EXPECT_TRUE(Ids(kPfxTypeStyleTree).empty());
    EXPECT_EQ(Ids(kPfxTypeStyleTreeMore).size(), 1u);
    g_styTree.bFlags = 0;
    EXPECT_EQ(EngSaveStyleTree(), 0);
    EXPECT_TRUE(Ids(kPfxTypeStyleTreeMore).empty());
}

}  // namespace
