// seamlog_test.cpp: stand-ins report their calls only to an installed recorder, and the tests'
// recorder keeps them in order, bounded.
#include "support/seamcalls.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// Puts the tests' recorder back however the test ends.
class SeamRecorderTest : public ::testing::Test {
protected:
    void SetUp() override { EngSeamCallsClear(); }
    void TearDown() override
    {
        SeamRecorderInstall();
        EngSeamCallsClear();
    }
};

TEST_F(SeamRecorderTest, NothingIsRecordedWithoutARecorder)
{
    // Setting a recorder returns the one it replaces, so the tests' recorder is kept here for
    // putting back. The second call returning null proves that none was installed in between.
    const SEAMRECORDER pfnTests = EngSeamSetRecorder(nullptr);
    EXPECT_EQ(pfnTests, &SeamRecorderAppend);
    EngSeamRecord("StandInA", 7);
    EXPECT_TRUE(EngSeamCalls().empty());
    EXPECT_EQ(EngSeamSetRecorder(pfnTests), nullptr);
    EngSeamRecord("StandInB", 9);
    ASSERT_EQ(EngSeamCalls().size(), 1u);
    EXPECT_STREQ(EngSeamCalls()[0].pszName, "StandInB");
    EXPECT_EQ(EngSeamCalls()[0].lValue, 9);
}

TEST_F(SeamRecorderTest, LastValueIsTheNamedRoutinesLatestCall)
{
    EngSeamRecord("StandInA", 1);
    EngSeamRecord("StandInB");
    EngSeamRecord("StandInA", 3);
    struct {
        const char* pszName;
        LONG lExpected;
    } const cases[] = {{"StandInA", 3}, {"StandInB", 0}, {"StandInC", -1}};
    for (const auto& c : cases)
        EXPECT_EQ(EngSeamLastValue(c.pszName), c.lExpected) << c.pszName;
}

TEST_F(SeamRecorderTest, AFullRecordDropsItsOldestHalf)
{
    for (LONG l = 0; l < 4096; ++l)
        EngSeamRecord("StandInA", l);
    ASSERT_EQ(EngSeamCalls().size(), 4096u);
    // The record is full at 4096 entries, so this call first drops the oldest 2048, with values 0
    // to 2047. The remaining 2048 and the new one make 2049, and the front is now value 2048.
    EngSeamRecord("StandInB", -5);
    ASSERT_EQ(EngSeamCalls().size(), 2049u);
    EXPECT_EQ(EngSeamCalls().front().lValue, 2048);
    EXPECT_EQ(EngSeamCalls().back().lValue, -5);
}

}  // namespace
