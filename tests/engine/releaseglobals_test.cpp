// releaseglobals_test.cpp: the engine's release sequence for its global records, run by the
// clean-up command 0x00F2 and by the engine's shutdown: what it frees, its order, and a second
// run.
#include "engine/engstate.h"

#include "core/cmdtables.h"
#include "core/token.h"
#include "display/driver/errstack.h"
#include "display/driver/services.h"
#include "display/dspstate.h"
#include "engine/enghooks.h"
#include "engine/notices.h"
#include "engine/strpool.h"
#include "keyindextest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// What the calculation texts' release saw of the records released before and after it.
struct RGCALCSEEN {
    int cCalls = 0;
    bool fPoolEmpty = false;      // the string pool was already released
    bool fKeysThere = false;      // the key index was not yet
};
RGCALCSEEN g_rgCalcSeen;
POOLREF g_rgPoolRef{};

// Whether the pool entry the fixture interned is still there.
bool RgPoolHoldsEntry()
{
    UINT n = 0;
    return EngStringPoolData(g_rgPoolRef, &n) != nullptr && n != 0;
}

void RgRecordCalcRelease()
{
    ++g_rgCalcSeen.cCalls;
    g_rgCalcSeen.fPoolEmpty = !RgPoolHoldsEntry();
    g_rgCalcSeen.fKeysThere = g_eng.keyIndex.apHead[0] != nullptr;
}

class ReleaseGlobals : public KeyIndexTest {
protected:
    void SetUp() override
    {
        KeyIndexTest::SetUp();
        savedHook = g_engHooks.pfnReleaseCalcTexts;
        g_engHooks.pfnReleaseCalcTexts = RgRecordCalcRelease;
        g_rgCalcSeen = RGCALCSEEN{};
    }
    void TearDown() override
    {
        g_engHooks.pfnReleaseCalcTexts = savedHook;
        KeyIndexTest::TearDown();
    }
    // Fills every record the release sequence frees.
    static void FillGlobals()
    {
        ASSERT_EQ(EngQueueNoticeCode(0x5000), 1);
        const BYTE abText[] = {'Q', 0, 0, 0};
        ASSERT_EQ(EngStringPoolIntern(nullptr, abText, sizeof abText, &g_rgPoolRef, TRUE), 1);
        ASSERT_EQ(Insert(KEY{0x0401, 1, 2, 3}, 24), 0);
        // The display's pending errors and named entries, whose blocks are on the engine heap.
        static const WCHAR16 awzText[] = {'e', 0};
        DspPushError(7, awzText);
        ASSERT_EQ(DspAddDefaultListEntry(), 1);
        ASSERT_NE(g_dsp.errorList.cRecords, 0u);
        ASSERT_NE(g_dsp.namedEntries.cRecords, 0u);
        ASSERT_NE(g_eng.noticeList.cRecords, 0u);
        ASSERT_TRUE(RgPoolHoldsEntry());
        ASSERT_NE(g_eng.keyIndex.apHead[0], nullptr);
    }
    void (*savedHook)() = nullptr;
};

TEST_F(ReleaseGlobals, TheCleanUpCommandFreesEveryGlobalRecordWithTheKeyIndexLast)
{
    FillGlobals();
    EXPECT_EQ(g_cmdEntries[0x00F2].pfnHandler, &EngCleanUpCommand) << "the row of command 0x00F2";
    CQMToken token(0x00F2);
    EXPECT_EQ(EngCleanUpCommand(&token), 0);

    EXPECT_EQ(g_eng.noticeList.cRecords, 0u);
    EXPECT_EQ(g_dsp.errorList.cRecords, 0u) << "the display's lists go through the view state's slot";
    EXPECT_EQ(g_dsp.namedEntries.cRecords, 0u);
    EXPECT_EQ(DspErrorCount(), 0) << "the freed stack counts no entry";
    EXPECT_EQ(DspPopError(nullptr, 0), 0) << "and a pop after the clean-up finds none";
    EXPECT_FALSE(RgPoolHoldsEntry());
    EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);
    ASSERT_EQ(g_rgCalcSeen.cCalls, 1);
    EXPECT_TRUE(g_rgCalcSeen.fPoolEmpty) << "the string pool goes before the calculation texts";
    EXPECT_TRUE(g_rgCalcSeen.fKeysThere) << "the key index goes after them, last";

    // A second run finds nothing to free, and the records can be used again.
    EngReleaseGlobals();
    EXPECT_EQ(g_rgCalcSeen.cCalls, 2);
    EXPECT_EQ(EngQueueNoticeCode(0x5001), 1);
    EXPECT_EQ(Insert(KEY{0x0401, 4, 5, 6}, 24), 0);
    EXPECT_EQ(Blocks().size(), 1u);
}

TEST_F(ReleaseGlobals, AnEmptySlotForTheCalculationTextsSkipsThatStep)
{
    FillGlobals();
    g_engHooks.pfnReleaseCalcTexts = nullptr;
    EngReleaseGlobals();
    EXPECT_EQ(g_rgCalcSeen.cCalls, 0);
    EXPECT_FALSE(RgPoolHoldsEntry());
    EXPECT_EQ(g_eng.keyIndex.apHead[0], nullptr);
}

}  // namespace
