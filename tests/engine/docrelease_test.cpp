// docrelease_test.cpp: the document-number table (lowest free entry, a full table, uses added
// and given back) and the release of a document's 27 lists.
#include "engine/enginetest.h"

#include "engine/docrelease.h"
#include "support/seamcalls.h"

#include <string>

namespace {

using DocNumbers = EngineTest;

DOCSTATE g_docs[kEngDocNumbers + 1];
// A distinct address standing for document i's screen view; the table never reads through it.
VIEWSTATE* ViewOf(UINT i) { return reinterpret_cast<VIEWSTATE*>(&g_docs[i].wTextId); }

TEST_F(DocNumbers, TheLowestFreeEntryIsTakenAndTheTableHoldsTwoHundredFiftySix)
{
    for (UINT i = 0; i < kEngDocNumbers; ++i) {
        ASSERT_EQ(EngAllocDocNumber(&g_docs[i], ViewOf(i)), i);
        ASSERT_EQ(g_eng.aDocNumbers[i].hDoc, &g_docs[i]);
        ASSERT_EQ(g_eng.aDocNumbers[i].pScreenView, ViewOf(i));
        ASSERT_EQ(g_eng.aDocNumbers[i].cUses, 1);
    }
    EXPECT_TRUE(NoticeCodes().empty());

    // The 257th document: 256 answered, not 255, with notice 0x5076 and nothing changed.
    EXPECT_EQ(EngAllocDocNumber(&g_docs[kEngDocNumbers], nullptr), 256);
    EXPECT_EQ(NoticeCodes(), std::vector<WORD>{0x5076});
    EXPECT_EQ(g_eng.aDocNumbers[255].hDoc, &g_docs[255]);

    // Freed entries are taken again lowest first.
    EngFreeDocNumberUse(200);
    EngFreeDocNumberUse(7);
    EXPECT_EQ(g_eng.aDocNumbers[7].cUses, 0);
    EXPECT_EQ(g_eng.aDocNumbers[7].hDoc, nullptr);
    EXPECT_EQ(g_eng.aDocNumbers[7].pScreenView, nullptr);
    EXPECT_EQ(EngAllocDocNumber(&g_docs[256], nullptr), 7);
    EXPECT_EQ(EngAllocDocNumber(&g_docs[256], nullptr), 200);
    EXPECT_EQ(NoticeCodes().size(), 1u);
}

TEST_F(DocNumbers, SubDocumentUsesKeepTheEntryTakenUntilTheLastIsGivenBack)
{
    ASSERT_EQ(EngAllocDocNumber(&g_docs[0], ViewOf(0)), 0);
    EngAddDocNumberUse(0);   // two sub-documents share the number
    EngAddDocNumberUse(0);
    EXPECT_EQ(g_eng.aDocNumbers[0].cUses, 3);
    EngFreeDocNumberUse(0);
    EngFreeDocNumberUse(0);
    EXPECT_EQ(g_eng.aDocNumbers[0].cUses, 1);
    EXPECT_EQ(g_eng.aDocNumbers[0].hDoc, &g_docs[0]);
    EXPECT_EQ(EngAllocDocNumber(&g_docs[1], nullptr), 1);   // 0 is still taken
    EngFreeDocNumberUse(0);
    EXPECT_EQ(g_eng.aDocNumbers[0].cUses, 0);
    EngFreeDocNumberUse(0);                                  // already free: stays at 0
    EXPECT_EQ(g_eng.aDocNumbers[0].cUses, 0);
    EXPECT_EQ(g_eng.aDocNumbers[1].cUses, 1);
    EXPECT_EQ(EngAllocDocNumber(&g_docs[2], nullptr), 0);
}

using DocLists = EngineTest;

TEST_F(DocLists, OwnedRecordsAreReleasedFirstThenEveryListIsReset)
{
    const size_t cHeld = PlatHeapBlockCount(DamHeap());
    DAMLIST lists[kEngTextLists];
    DWORD lockParams[kEngTextLists];
    ASSERT_EQ(EngInitDocLists(lists, lockParams), 1);
    // Give the lists with owned records (and one without) a block, as use would.
    for (UINT i : {3u, 5u, 7u, 17u, 21u})
        ASSERT_EQ(EngDamEnsureBlock(&lists[i]), 1) << i;
    ASSERT_GT(PlatHeapBlockCount(DamHeap()), cHeld);

    EngSeamCallsClear();
    EngReleaseDocLists(lists);
    std::vector<LONG> released;
    for (const SEAMCALL& c : EngSeamCalls()) {
        if (std::string(c.pszName) == "FmtReleaseListRecords")
            released.push_back(c.lValue);
    }
    EXPECT_EQ(released, (std::vector<LONG>{5, 7, 16, 17, 21}));
    EXPECT_EQ(PlatHeapBlockCount(DamHeap()), cHeld);
    for (size_t i = 0; i < kEngTextLists; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(lists[i].cRecords, 0u);
        EXPECT_EQ(lists[i].cBlocks, 0u);
        EXPECT_EQ(lists[i].pCurrent, nullptr);
        // The sizes stay, so a list can be used again.
        EXPECT_EQ(lists[i].cbRecord, kEngTextListTable[i].cbRecord);
    }
}

}  // namespace
