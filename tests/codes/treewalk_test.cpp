// treewalk_test.cpp: the style tree built by the formatter itself as it passes the named-region
// codes of a scripted text, and kept when the same text is formatted again.
#include "format/interp/interptest.h"

#include "codes/styletree.h"
#include "engine/codes.h"
#include "engine/engstate.h"
#include "engine/pfxcontext.h"
#include "format/codefind.h"
#include "format/fmtstate.h"
#include "platform/maker/wds/wds.h"

#include <string>
#include <vector>

namespace {

// Runs the formatter over short texts that hold region codes and checks the style tree this leaves
// in g_eng.pfx.pStyleTree. SetUp swaps in a new prefix area and a new tree and switches tracking
// on in both g_styTree and g_fmt; TearDown frees them and puts the saved pointers back. A test
// gets an id from Name, wraps it in a code with Region, lays the text with Make and lets
// FmtRunToEnd or StyTreeSync pass over it. Shape then flattens the tree to a string of ids for
// comparison.
class TreeWalk : public InterpTest {
protected:
    void SetUp() override
    {
        InterpTest::SetUp();
        // The engine's area and the area the cache readers are bound to are saved separately,
        // since they are set separately below and each must get its own value back.
        m_pSavedArea = g_eng.pfx.pArea;
        m_pSavedBound = PfxBoundArea();
        m_pArea = newPrefixArea();
        ASSERT_NE(m_pArea, nullptr);
        g_eng.pfx.pArea = m_pArea;
        PfxBindCacheReaders(m_pArea);
        g_styTree = STYTREESTATE{};
        g_styTree.bFlags = kStyTreeTracking;
        m_pSavedTree = g_eng.pfx.pStyleTree;
        g_eng.pfx.pStyleTree = StyTreeCreate();
        g_fmt.bStyleTrack = kFmtStyleTracking;
    }
    void TearDown() override
    {
        // The tree has to be freed before the saved pointer overwrites the only reference to it.
        // In the rebuild test this is the tree StyTreeRebuild made, because that test has already
        // freed the one from SetUp.
        StyTreeFree(g_eng.pfx.pStyleTree);
        g_eng.pfx.pStyleTree = m_pSavedTree;
        g_styTree = STYTREESTATE{};
        g_fmt.bStyleTrack = 0;
        // The readers are bound back before m_pArea is freed, so that they are not left bound to a
        // freed area.
        PfxBindCacheReaders(m_pSavedBound);
        g_eng.pfx.pArea = m_pSavedArea;
        freePrefixArea(m_pArea);
        InterpTest::TearDown();
    }
    WORD Name(const char16_t* pwz)
    {
        return WORD(StyCreateNamePacket(reinterpret_cast<const WCHAR16*>(pwz)));
    }
    static BYTES Region(WORD wId, BYTE bSubgroup = 0x60)
    {
        // The id list is the address of the parameter itself, so it is valid only until this call
        // returns.
        return EngVarCodeMake(VARCODEDEF{0xD4, bSubgroup, kVarFlagHasIds, &wId, 1});
    }
    // Siblings are joined by spaces and children follow their parent in parentheses: node 5 with
    // child 6, then node 7, gives "5(6) 7". A null pointer gives an empty string, so an empty tree
    // compares equal to "".
    static std::string Shape(const STYLENODE* p)
    {
        std::string s;
        for (; p != nullptr; p = p->pNext) {
            if (!s.empty())
                s += ' ';
            s += std::to_string(p->wId);
            if (p->pChild != nullptr)
                s += "(" + Shape(p->pChild) + ")";
        }
        return s;
    }
    PFXAREA* m_pArea = nullptr;
    PFXAREA* m_pSavedArea = nullptr;
    PFXAREA* m_pSavedBound = nullptr;
    STYLETREE* m_pSavedTree = nullptr;
};

TEST_F(TreeWalk, TheFormatterMakesANodePerRegionInTextOrder)
{
    const WORD a = Name(u"first"), b = Name(u"second");
    ASSERT_NE(a, 0);
    ASSERT_NE(b, 0);
    Make({Region(a), Ch("x"), Region(b), Ch("y")}, 0);
    InsideRange();
    FmtRunToEnd();
    const std::string expect = std::to_string(a) + " " + std::to_string(b);
    ASSERT_EQ(Shape(g_eng.pfx.pStyleTree->pRoot), expect);
    const STYLENODE* pFirst = g_eng.pfx.pStyleTree->pRoot;
    EXPECT_NE(pFirst->dwFlags & kStyNodeNamed, 0u) << "a name packet's node is named";
    EXPECT_EQ(pFirst->wHash, StyNameHash(reinterpret_cast<const WCHAR16*>(u"first")));
    EXPECT_EQ(pFirst->wCode, kStyCodeNamedRegion);

    // The same text formatted again from the top meets the nodes it has.
    g_styTree.pCurrent = nullptr;
    Make({Region(a), Ch("x"), Region(b), Ch("y")}, 0);
    InsideRange();
    FmtRunToEnd();
    EXPECT_EQ(Shape(g_eng.pfx.pStyleTree->pRoot), expect);
    // Equal shapes alone would not prove this: a tree thrown away and built again has the same
    // ids, but its root would normally be another node.
    EXPECT_EQ(g_eng.pfx.pStyleTree->pRoot, pFirst) << "no node made again";
}

TEST_F(TreeWalk, SynchronisingReachesPendingNodesOnceAndPutsTheCursorBack)
{
    const WORD a = Name(u"ahead");
    Make({Ch("w"), Region(a), Ch("x")}, 0);
    InsideRange();
    // The node is put in by hand before any pass has met region a, so the synchronisation below
    // has something pending to reach.
    StyTreeAppendPending(a, kStyCodeNamedRegion, kStyNodeNamed);
    StyTreeSetIncomplete(TRUE);
    ASSERT_EQ(g_eng.pfx.pStyleTree->dwPending, 1u);

    // A synchronisation already running does not start another.
    g_styTree.bFlags |= kStyTreeSyncing;
    StyTreeSync();
    EXPECT_NE(StyTreeState() & kStyTreeRebuild, 0);
    EXPECT_EQ(g_eng.pfx.pStyleTree->dwPending, 1u);
    // The bit was set by hand, so it has to be cleared by hand, or the next StyTreeSync would be
    // turned away as well.
    g_styTree.bFlags &= BYTE(~kStyTreeSyncing);

    StyTreeSync();
    EXPECT_EQ(StyTreeState() & (kStyTreeRebuild | kStyTreeSyncing), 0);
    EXPECT_EQ(g_eng.pfx.pStyleTree->dwPending, 0u);
    EXPECT_EQ(Shape(g_eng.pfx.pStyleTree->pRoot), std::to_string(a)) << "the pending node was reached, not made again";
    EXPECT_EQ(g_eng.pfx.pStyleTree->pRoot->dwFlags & kStyNodePending, 0u);
    EXPECT_EQ(EngTextCursorOffset(), 0u) << "the cursor is back";
}

TEST_F(TreeWalk, ARebuildSwitchesTrackingOnAndTheNextPassFillsTheTree)
{
    StyTreeFree(g_eng.pfx.pStyleTree);
    // With the pointer null and both tracking flags clear, the rebuild has to make the tree and
    // switch tracking on itself.
    g_eng.pfx.pStyleTree = nullptr;
    g_styTree.bFlags = 0;
    g_fmt.bStyleTrack = 0;
    const WORD a = Name(u"one"), b = Name(u"two");
    // Without tracking the formatter drops region codes, so the text has none yet.
    Make({Ch("abc"), Ch("def")}, 1);
    // The cursor must not be at the top here, or the later check could not tell a restored cursor
    // from one left at 0 by a pass.
    const DWORD dwCursor = EngTextCursorOffset();
    ASSERT_NE(dwCursor, 0u);
    InsideRange();

    StyTreeRebuild();
    ASSERT_NE(g_eng.pfx.pStyleTree, nullptr);
    EXPECT_EQ(g_eng.pfx.pStyleTree->pRoot, nullptr) << "built by the passes that follow";
    // The mask has three bits but only two are expected: the rebuilding bit must be off again,
    // while the rebuild bit stays on until a pass has filled the tree.
    EXPECT_EQ(StyTreeState() & (kStyTreeTracking | kStyTreeRebuild | kStyTreeRebuilding), kStyTreeTracking | kStyTreeRebuild);
    EXPECT_NE(g_fmt.bStyleTrack & kFmtStyleTracking, 0);
    EXPECT_EQ(EngTextCursorOffset(), dwCursor) << "the cursor is back";

    // Tracking on: a second rebuild changes nothing.
    STYLETREE* pTree = g_eng.pfx.pStyleTree;
    StyTreeRebuild();
    EXPECT_EQ(g_eng.pfx.pStyleTree, pTree);

    // The next pass from the top fills it.
    Make({Region(a), Ch("x"), Region(b), Ch("y")}, 0);
    InsideRange();
    StyTreeSync();
    EXPECT_EQ(Shape(g_eng.pfx.pStyleTree->pRoot), std::to_string(a) + " " + std::to_string(b));
    EXPECT_EQ(StyTreeState() & kStyTreeRebuild, 0);
}

}  // namespace
