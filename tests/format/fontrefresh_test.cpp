// fontrefresh_test.cpp: whether the current-font display may wait, the engine state flag test,
// and taking notices off the list.
#include "core/token.h"
#include "engine/engstate.h"
#include "engine/statetest.h"
#include "format/fontrefresh.h"
#include "engine/notices.h"

#include <gtest/gtest.h>

namespace {

// Checks three routines that work on engine state: the decision whether the font display may wait
// behind a command token, the flag test, and taking the newest notice off the list. The tests
// share the global g_eng, so the fixture calls EngStateShutdown both before and after each one to
// keep flags and notices from carrying over.
class FontRefresh : public ::testing::Test {
protected:
    void SetUp() override { EngStateShutdown(); }
    void TearDown() override { EngStateShutdown(); }
};

TEST_F(FontRefresh, AppearanceValuesAndTheHoldFlag)
{
    struct ROW {
        const char* name;
        WORD wNumber;
        std::vector<LONG> values;
        DWORD dwFlags;
        int nExpect;
    };
    // Every parameter has to lie in 7 to 15 for the two appearance commands: {8, 6} gives 0
    // although its first value fits. Command 0x0048 with 99 shows that other commands have no such
    // limit.
    const ROW rows[] = {
        {"any other command", 0x0048, {99}, 0, 1},
        {"values 7 to 15", 0x0059, {7, 15}, 0, 1},
        {"a value below 7", 0x005A, {8, 6}, 0, 0},
        {"a value above 15", 0x005B, {16}, 0, 0},
        {"the hold flag", 0x0048, {}, kEngStateHoldFontRefresh, 0},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        g_eng.dwStateFlags = row.dwFlags;
        CQMToken t(row.wNumber);
        ASSERT_TRUE(t.SetParamCount(UINT(row.values.size())));
        for (size_t i = 0; i < row.values.size(); ++i)
            t.SetParamInteger(UINT(i), row.values[i]);
        EXPECT_EQ(FmtFontRefreshMayWait(&t), row.nExpect);
    }
}

TEST_F(FontRefresh, StateTestReadsTheOneFlagForValueOne)
{
    DWORD dw = 0x6;
    // Values other than 1 are tested as bits of the word passed in: 0x6 contains 2 but not 8.
    EXPECT_TRUE(EngStateTest(&dw, 2));
    EXPECT_FALSE(EngStateTest(&dw, 8));
    EXPECT_FALSE(EngStateTest(&dw, 1)) << "value 1 reads the separate flag";
    g_eng.fStateOneFlag = 1;
    // Value 1 is answered from fStateOneFlag, so no word is needed and the pointer may be null.
    EXPECT_TRUE(EngStateTest(nullptr, 1));
}

TEST_F(FontRefresh, PopTakesTheNewestNotice)
{
    WORD wCode = 0;
    char sz[8];
    EXPECT_EQ(EngPopNotice(&wCode, sz, sizeof sz, FALSE), 0) << "an empty list";
    ASSERT_EQ(EngQueueNotice(5, 3, "old"), 1);
    ASSERT_EQ(EngQueueNotice(6, 10, "newest one"), 1);
    EXPECT_EQ(g_eng.cNotices, 2);
    // The 8-byte buffer takes seven characters and the terminator, so the ten-character text loses
    // its last three.
    EXPECT_EQ(EngPopNotice(&wCode, sz, sizeof sz, FALSE), 1);
    EXPECT_EQ(wCode, 6);
    EXPECT_STREQ(sz, "newest ") << "cut to the buffer";
    EXPECT_EQ(g_eng.cNotices, 1);
    ASSERT_EQ(EngQueueNotice(7, 2, "ab"), 1);
    EXPECT_EQ(EngPopNotice(&wCode, sz, sizeof sz, FALSE), 1);
    EXPECT_STREQ(sz, "ab") << "the pool was truncated with the popped entry";
    EXPECT_EQ(EngPopNotice(&wCode, sz, sizeof sz, FALSE), 1);
    EXPECT_EQ(wCode, 5);
    EXPECT_STREQ(sz, "old");
    EXPECT_EQ(g_eng.cNotices, 0);
}

}  // namespace
