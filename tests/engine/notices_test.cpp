// notices_test.cpp: the engine's deferred notice list: entries, texts in the pool, and what a
// shortage of memory does to each.
#include "engine/notices.h"

#include "engine/engstate.h"
#include "format/fmtstate.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class Notices : public ::testing::Test {
protected:
    void SetUp() override { EngStateShutdown(); }
    void TearDown() override
    {
        PlatHeapFailReset();
        EngStateShutdown();
    }
    static ENGNOTICE Entry(DWORD i)
    {
        ENGNOTICE n{};
        EXPECT_TRUE(DAMcopy(&g_eng.noticeList, i, &n));
        return n;
    }
    static std::string Text(const ENGNOTICE& n)
    {
        std::string s(n.cbText, '\0');
        EXPECT_EQ(EngPagedRead(&g_eng.noticeText, n.dwText, s.data(), n.cbText), 1);
        return s;
    }
};

TEST_F(Notices, TheFirstNoticeMakesTheListAndItsPool)
{
    EXPECT_EQ(g_eng.noticeList.cbRecord, 0u);
    EXPECT_EQ(g_eng.noticeText.cbPage, 0u);
    ASSERT_EQ(EngQueueNoticeCode(0x5000), 1);
    EXPECT_EQ(g_eng.noticeList.cbRecord, 8u);
    EXPECT_EQ(g_eng.noticeList.cPerBlock, 80u);
    EXPECT_EQ(g_eng.noticeText.cbPage, 512u);
    EXPECT_EQ(g_eng.noticeText.cPages, 0u);   // a notice without text takes no page
    const ENGNOTICE n = Entry(0);
    EXPECT_EQ(n.wCode, 0x5000);
    EXPECT_EQ(n.cbText, 0);
    EXPECT_EQ(n.dwText, 0u);
    EXPECT_EQ(g_eng.cNotices, 1);
}

TEST_F(Notices, TextsGoToThePoolAtItsLengthBeforeTheAppend)
{
    // The third text runs across the boundary of the first 512-byte page.
    const std::string texts[] = {"report.qmd", std::string(300, 'x'), std::string(400, 'y'), "", "last"};
    DWORD offWant = 0;
    for (DWORD i = 0; i < std::size(texts); ++i) {
        SCOPED_TRACE(i);
        ASSERT_EQ(EngQueueNotice(WORD(12 + i), WORD(texts[i].size()), texts[i].data()), 1);
        const ENGNOTICE n = Entry(i);
        EXPECT_EQ(n.wCode, 12 + i);
        EXPECT_EQ(n.cbText, texts[i].size());
        EXPECT_EQ(n.dwText, offWant);
        EXPECT_EQ(Text(n), texts[i]);
        offWant += DWORD(texts[i].size());
    }
    EXPECT_EQ(g_eng.cNotices, std::size(texts));
    EXPECT_EQ(g_eng.noticeText.cPages, 2u);   // 714 bytes
}

TEST_F(Notices, ATextThePoolCannotTakeIsQueuedWithLengthZero)
{
    ASSERT_EQ(EngQueueNotice(7, 3, "abc"), 1);
    PlatHeapFailAt(EngHeap(), 1);   // 603 bytes need a second page, which is refused
    const std::string big(600, 'z');
    EXPECT_EQ(EngQueueNotice(8, WORD(big.size()), big.data()), 1);
    PlatHeapFailReset();
    const ENGNOTICE n = Entry(1);
    EXPECT_EQ(n.wCode, 8);
    EXPECT_EQ(n.cbText, 0);
    EXPECT_EQ(n.dwText, 3u);
    EXPECT_EQ(g_eng.noticeText.cbUsed, 3u);
    EXPECT_EQ(g_eng.cNotices, 2);
}

TEST_F(Notices, ANoticeWhoseEntryCannotBeAddedIsNotCounted)
{
    for (int i = 0; i < 80; ++i)
        ASSERT_EQ(EngQueueNotice(WORD(i), 2, "ab"), 1);
    const DWORD cbText = g_eng.noticeText.cbUsed;
    PlatHeapFailAt(DamHeap(), 1);   // the 81st entry needs a second block
    EXPECT_EQ(EngQueueNotice(500, 4, "text"), 0);
    PlatHeapFailReset();
    EXPECT_EQ(g_eng.cNotices, 80);
    EXPECT_EQ(g_eng.noticeList.cRecords, 80u);
    EXPECT_EQ(g_eng.noticeText.cbUsed, cbText);   // its text went back out of the pool
    ASSERT_EQ(EngQueueNotice(501, 4, "next"), 1);
    const ENGNOTICE n = Entry(80);
    EXPECT_EQ(n.wCode, 501);
    EXPECT_EQ(n.dwText, cbText);
    EXPECT_EQ(Text(n), "next");
    EXPECT_EQ(g_eng.cNotices, 81);
}

}  // namespace
