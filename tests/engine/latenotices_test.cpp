// latenotices_test.cpp: the late-notice list: queue, take, pop, texts cut to the limit, reset.
#include "engine/enginetest.h"

#include "engine/latenotices.h"
#include "platform/maker/dam/dam.h"

#include <string>

namespace {

using LateNotices = EngineTest;

TEST_F(LateNotices, QueuedEntriesAreCountedTakenAndPoppedFromTheEnd)
{
    ASSERT_EQ(EngQueueLateNoticeCode(3), 1);
    ASSERT_EQ(EngQueueLateNotice(20525, 5, "hello"), 1);
    ASSERT_EQ(EngQueueLateNotice(7, 3, "abc"), 1);
    EXPECT_EQ(g_eng.cLateNotices, 3);

    char text[16] = {};
    WORD cb = 99;
    DWORD code = 0;
    ASSERT_EQ(EngLateNoticeTake(1, 3, text, &cb, &code), 1);   // cut to the limit
    EXPECT_EQ(code, 20525u);
    EXPECT_EQ(std::string(text, cb), "hel");
    EXPECT_EQ(g_eng.cLateNotices, 3);                           // take removes nothing
    ASSERT_EQ(EngLateNoticeTake(0, 16, text, &cb, &code), 1);
    EXPECT_EQ(code, 3u);
    EXPECT_EQ(cb, 0);
    EXPECT_EQ(EngLateNoticeTake(3, 16, text, &cb, &code), 0);

    ASSERT_EQ(EngLateNoticePop(16, text, &cb, &code), 1);
    EXPECT_EQ(code, 7u);
    EXPECT_EQ(std::string(text, cb), "abc");
    EXPECT_EQ(g_eng.cLateNotices, 2);
    ASSERT_EQ(EngLateNoticePop(16, text, &cb, &code), 1);
    EXPECT_EQ(code, 20525u);
    EXPECT_EQ(std::string(text, cb), "hello");
    // A new text after the pops is read back whole: the popped texts left the pages.
    ASSERT_EQ(EngQueueLateNotice(8, 2, "xy"), 1);
    ASSERT_EQ(EngLateNoticePop(16, text, &cb, &code), 1);
    EXPECT_EQ(std::string(text, cb), "xy");
    ASSERT_EQ(EngLateNoticePop(16, text, &cb, &code), 1);
    EXPECT_EQ(code, 3u);
    EXPECT_EQ(EngLateNoticePop(16, text, &cb, &code), 0);
    EXPECT_EQ(g_eng.cLateNotices, 0);
}

TEST_F(LateNotices, ResetEmptiesListAndTextPages)
{
    for (DWORD i = 0; i < 200; ++i)   // more than one block of entries and one page of text
        ASSERT_EQ(EngQueueLateNotice(i, 10, "0123456789"), 1);
    EXPECT_EQ(g_eng.cLateNotices, 200);
    EngLateNoticesReset();
    EXPECT_EQ(g_eng.cLateNotices, 0);
    EXPECT_EQ(g_eng.lateList.cRecords, 0u);
    EXPECT_EQ(g_eng.lateText.cbUsed, 0u);
    EXPECT_EQ(EngLateNoticeTake(0, 4, nullptr, nullptr, nullptr), 0);
    ASSERT_EQ(EngQueueLateNoticeCode(1), 1);
    EXPECT_EQ(g_eng.cLateNotices, 1);
}

TEST_F(LateNotices, AFailedAddChangesNothing)
{
    ASSERT_EQ(EngQueueLateNoticeCode(1), 1);   // the list exists with room in its block
    for (DWORD i = 1; i < kEngLateNoticesPerBlock; ++i)
        ASSERT_EQ(EngQueueLateNoticeCode(i), 1);
    const DWORD cbText = g_eng.lateText.cbUsed;
    PlatHeapFailAt(nullptr, 1);   // the next block of entries is refused
    EXPECT_EQ(EngQueueLateNoticeCode(99), 0);
    PlatHeapFailReset();
    EXPECT_EQ(g_eng.cLateNotices, kEngLateNoticesPerBlock);
    EXPECT_EQ(g_eng.lateText.cbUsed, cbText);
}

}  // namespace
