// docindex_test.cpp: a released document's records leave the key index, and only they.
#include "engine/docindex.h"

#include "engine/enghooks.h"
#include "engine/keyindextest.h"

namespace {

TEST_F(KeyIndexTest, DeleteDocIndexRecordsTakesKinds0To4OfTheNumber)
{
    // The engine's own deletion, as without the table engine connected (its deletion by the
    // table engine's classes and boxes is the table engine's test).
    const auto pfnSaved = g_engHooks.pfnDeleteDocumentKeys;
    g_engHooks.pfnDeleteDocumentKeys = nullptr;
    // For documents 3 and 4, kinds 0 to 5, a few keys each, enough to spread over blocks.
    for (WORD wNumber : {WORD(3), WORD(4)})
        for (WORD wKind = 0; wKind <= 5; ++wKind)
            for (WORD k = 0; k < 8; ++k)
                ASSERT_EQ(Insert({WORD((wKind << 8) | wNumber), k, WORD(0xFFFF - k), k}, 200), 0);
    ASSERT_GT(Blocks().size(), 5u);

    EngDeleteDocIndexRecords(3);

    std::vector<KEY> want;
    for (WORD wKind = 0; wKind <= 5; ++wKind)
        for (WORD wNumber : {WORD(3), WORD(4)})
            for (WORD k = 0; k < 8; ++k) {
                if (wNumber == 3 && wKind <= 4)
                    continue;
                want.push_back({WORD((wKind << 8) | wNumber), k, WORD(0xFFFF - k), k});
            }
    std::sort(want.begin(), want.end());
    std::vector<KEY> got;
    for (const TESTENTRY& e : AllEntries())
        got.push_back(e.key);
    EXPECT_EQ(got, want);
    EXPECT_EQ(PlatHeapBlockCount(EngHeap()), IndexPieces());

    EngDeleteDocIndexRecords(3);   // nothing left of it: no change
    EXPECT_EQ(AllEntries().size(), want.size());
    g_engHooks.pfnDeleteDocumentKeys = pfnSaved;
}

}  // namespace
