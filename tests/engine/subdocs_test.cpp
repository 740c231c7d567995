// subdocs_test.cpp: a document's list of open sub-documents: its growth by ten, a growth that
// fails, removal from the middle and the end, and a list of the current document.
#include "engine/enginetest.h"

#include "support/seamcalls.h"
#include "engine/subdocs.h"

#include <string>
#include <vector>

namespace {

// Drives the list of open sub-documents that hangs off a document state. The tests add entries
// through EngAnchorListAdd or EngSubDocAdd, read them back by one-based position, by packet id or
// as the newest one, and take them out with EngListRemoveEntry. The list is one heap block reached
// through pSubDocs, so the fixture counts heap blocks from a baseline, and each test frees the
// list near its end and then expects zero. Which pSubDocs is used depends on whether the document
// is the current one in g_eng.
class SubDocs : public EngineTest {
protected:
    void SetUp() override
    {
        EngineTest::SetUp();
        cBlocksAtStart = PlatHeapBlockCount(EngHeap());
    }
    size_t BlocksHeld() const { return PlatHeapBlockCount(EngHeap()) - cBlocksAtStart; }

    DOCSTATE parent{};
    DOCSTATE subs[25]{};
    size_t cBlocksAtStart = 0;
};

TEST_F(SubDocs, HoldsNineThenGrowsByTenBeforeStoringTheEntryThatFillsIt)
{
    for (UINT k = 1; k <= 21; ++k) {
        SCOPED_TRACE(k);
        ASSERT_EQ(EngAnchorListAdd(&parent, &subs[k], WORD(100 + k), 1000 * k), 1);
        // Slot 0 is fixed, so the first ten slots take nine added entries. The comparisons add up
        // as 0 or 1: k = 9 gives no extra group, k = 10 gives one and k = 20 gives two.
        const UINT cGroups = (k >= 10) + (k >= 20);
        EXPECT_EQ(parent.pSubDocs->cGroups, cGroups);
        EXPECT_EQ(parent.pSubDocs->cUsed, k);
        EXPECT_EQ(HeapSize(EngHeap(), 0, parent.pSubDocs),
                  kEngSubDocEntriesAt + (10 + 10 * cGroups) * sizeof(ENGSUBDOCENTRY));
        EXPECT_EQ(EngFirstSubDocument(&parent), &subs[k]);
    }
    // Every entry survived the growths, in the order added.
    for (UINT i = 1; i <= 21; ++i) {
        const ENGSUBDOCENTRY* e = EngSubDocEntry(&parent, i);
        ASSERT_NE(e, nullptr);
        EXPECT_EQ(e->hDoc, &subs[i]);
        EXPECT_EQ(e->wPacketId, 100 + i);
        EXPECT_EQ(e->dwAnchor, 1000 * i);
    }
    EXPECT_EQ(EngSubDocEntry(&parent, 0), nullptr);    // the fixed slot is no sub-document
    EXPECT_EQ(EngSubDocEntry(&parent, 22), nullptr);
    EXPECT_EQ(BlocksHeld(), 1u);
    EngSubDocListFree(&parent);
    EXPECT_EQ(parent.pSubDocs, nullptr);
    EXPECT_EQ(BlocksHeld(), 0u);
}

TEST_F(SubDocs, AFailedAllocationStoresNothing)
{
    // Makes the next allocation fail once; the adds further down succeed again. With no list yet,
    // the failure hits the creation of the block itself.
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngAnchorListAdd(&parent, &subs[1], 1, 1), 0);
    EXPECT_EQ(parent.pSubDocs, nullptr);
    EXPECT_EQ(EngFirstSubDocument(&parent), nullptr);
    EXPECT_EQ(BlocksHeld(), 0u);

    // Nine entries use up the first ten slots together with the fixed one, so the tenth add has to
    // allocate.
    for (UINT k = 1; k <= 9; ++k)
        ASSERT_EQ(EngAnchorListAdd(&parent, &subs[k], WORD(k), k), 1);
    const ENGSUBDOCLIST* pBefore = parent.pSubDocs;
    PlatHeapFailAt(EngHeap(), 1);
    EXPECT_EQ(EngAnchorListAdd(&parent, &subs[10], 10, 10), 0);
    EXPECT_EQ(parent.pSubDocs, pBefore);
    EXPECT_EQ(parent.pSubDocs->cGroups, 0);
    EXPECT_EQ(parent.pSubDocs->cUsed, 9);
    EXPECT_EQ(EngFirstSubDocument(&parent), &subs[9]);
    // Once memory is back the same add succeeds.
    EXPECT_EQ(EngAnchorListAdd(&parent, &subs[10], 10, 10), 1);
    EXPECT_EQ(EngFirstSubDocument(&parent), &subs[10]);
    EngSubDocListFree(&parent);
    EXPECT_EQ(BlocksHeld(), 0u);
}

TEST_F(SubDocs, RemovingAnEntryKeepsTheOthersInOrder)
{
    for (UINT k = 1; k <= 4; ++k)
        ASSERT_EQ(EngAnchorListAdd(&parent, &subs[k], WORD(k), k), 1);
    // The rows share one list and depend on their order: each starts from what the row before
    // left, so removing 2 a second time finds nothing.
    struct ROW {
        const char* name;
        int iRemove;
        BOOL fRemoved;
        std::vector<int> left;
    } rows[] = {
        {"from the middle", 2, TRUE, {1, 3, 4}},
        {"one not listed", 2, FALSE, {1, 3, 4}},
        {"the last", 4, TRUE, {1, 3}},
        {"the first", 1, TRUE, {3}},
        {"the only one", 3, TRUE, {}},
        {"from an emptied list", 3, FALSE, {}},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(EngListRemoveEntry(&parent, &subs[row.iRemove]), row.fRemoved);
        ASSERT_EQ(EngSubDocCount(&parent), row.left.size());
        for (size_t i = 0; i < row.left.size(); ++i) {
            // The gap closes: after 2 is taken out of 1, 2, 3, 4, entry 2 holds document 3 and
            // entry 3 holds document 4.
            EXPECT_EQ(EngSubDocEntry(&parent, UINT(i + 1))->hDoc, &subs[row.left[i]]);
            EXPECT_EQ(EngSubDocEntry(&parent, UINT(i + 1))->wPacketId, row.left[i]);
        }
        EXPECT_EQ(EngFirstSubDocument(&parent),
                  row.left.empty() ? nullptr : &subs[row.left.back()]);
    }
    EXPECT_NE(parent.pSubDocs, nullptr);   // an emptied list keeps its room until freed
    EXPECT_EQ(EngListRemoveEntry(&subs[5], &subs[1]), FALSE);   // a document without a list
    EngSubDocListFree(&parent);
    EXPECT_EQ(BlocksHeld(), 0u);
}

TEST_F(SubDocs, TheCurrentDocumentsListLivesInTheEngineState)
{
    // Making parent current turns g_eng.doc into the live state; parent's own list pointer is not
    // updated until the copy back below.
    g_eng.doc = parent;
    g_eng.hDocCurrent = &parent;
    for (UINT k = 1; k <= 10; ++k)
        ASSERT_EQ(EngAnchorListAdd(&parent, &subs[k], WORD(k), k), 1);
    EXPECT_EQ(parent.pSubDocs, nullptr);   // the home is stale while the document is current
    ASSERT_NE(g_eng.doc.pSubDocs, nullptr);
    EXPECT_EQ(g_eng.doc.pSubDocs->cGroups, 1);
    EXPECT_EQ(EngFirstSubDocument(&parent), &subs[10]);
    EXPECT_TRUE(EngListRemoveEntry(&parent, &subs[10]));
    EXPECT_EQ(EngFirstSubDocument(&parent), &subs[9]);

    // Another document current: the list is read and changed in its home.
    parent = g_eng.doc;
    // The list pointer now sits in parent, so the copy in g_eng is cleared to leave a single owner
    // for the one free below.
    g_eng.doc = DOCSTATE{};
    g_eng.hDocCurrent = &subs[0];
    EXPECT_EQ(EngSubDocCount(&parent), 9u);
    EXPECT_TRUE(EngListRemoveEntry(&parent, &subs[1]));
    EXPECT_EQ(parent.pSubDocs->cUsed, 8);
    EngSubDocListFree(&parent);
    EXPECT_EQ(BlocksHeld(), 0u);
    g_eng.hDocCurrent = nullptr;
}

}  // namespace

namespace {

// Reads the packet ids of text loads from the seam log, in call order. The name is turned into a
// std::string so that characters are compared and not pointers.
std::vector<LONG> TextLoads()
{
    std::vector<LONG> v;
    for (const SEAMCALL& c : EngSeamCalls()) {
        if (std::string(c.pszName) == "FmtLoadSubDocText")
            v.push_back(c.lValue);
    }
    return v;
}

TEST_F(SubDocs, SubDocumentsOfOnePacketShareTheNewestAnchorAndHaveTheirTextLoaded)
{
    EngSeamCallsClear();
    ASSERT_EQ(EngSubDocAdd(&parent, &subs[1], 7, 100), 1);
    ASSERT_EQ(EngSubDocAdd(&parent, &subs[2], 8, 200), 1);
    ASSERT_EQ(EngSubDocAdd(&parent, &subs[3], 7, 300), 1);
    // The third add shares packet 7 with the first, so it also moves entry 1 from anchor 100 to
    // 300; packet 8 keeps 200.
    EXPECT_EQ(EngSubDocEntry(&parent, 1)->dwAnchor, 300u);
    EXPECT_EQ(EngSubDocEntry(&parent, 2)->dwAnchor, 200u);
    EXPECT_EQ(EngSubDocEntry(&parent, 3)->dwAnchor, 300u);
    EXPECT_EQ(TextLoads(), (std::vector<LONG>{7, 8, 7}));

    // The lookup finds the first entry of a packet; the empty fixed slot answers no id.
    EXPECT_EQ(EngLookupSubDocument(&parent, 7), &subs[1]);
    EXPECT_EQ(EngLookupSubDocument(&parent, 8), &subs[2]);
    EXPECT_EQ(EngLookupSubDocument(&parent, 0), nullptr);
    EXPECT_EQ(EngLookupSubDocument(&parent, 9), nullptr);
    EXPECT_EQ(EngLookupSubDocument(&subs[1], 7), nullptr) << "a document without a list";

    // A failed add lists nothing, moves no anchor and loads no text.
    EngSeamCallsClear();
    // Six more entries make nine, so the next add must grow the list. Ids 24 to 29 avoid packet 7
    // and leave its anchor at 300.
    for (UINT k = 4; k <= 9; ++k)
        ASSERT_EQ(EngSubDocAdd(&parent, &subs[k], WORD(20 + k), k), 1);
    EngSeamCallsClear();
    PlatHeapFailAt(EngHeap(), 1);
    // Packet 7 is used on purpose: had the anchors been moved before the allocation, entry 1 would
    // read 999.
    EXPECT_EQ(EngSubDocAdd(&parent, &subs[10], 7, 999), 0);
    EXPECT_EQ(EngSubDocCount(&parent), 9u);
    EXPECT_EQ(EngSubDocEntry(&parent, 1)->dwAnchor, 300u);
    EXPECT_TRUE(TextLoads().empty());
    EngSubDocListFree(&parent);
    EXPECT_EQ(BlocksHeld(), 0u);
}

}  // namespace
