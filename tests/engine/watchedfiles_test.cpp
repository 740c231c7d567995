// watchedfiles_test.cpp: the watched files' modification times against the stored ones.
#include "engine/watchedfiles.h"

#include "platform/maker/wio/wiofind.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <time.h>

#include <cstdio>
#include <fstream>
#include <string>

namespace {

class WatchedFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int i = 0; i < kEngWatchedFiles; ++i) {
            m_paths[i] = TestHome() + "/watched" + std::to_string(i) + ".qmt";
            std::ofstream(m_paths[i]) << "x";
            SetTime(i, 1000 + i);
            m_names[i] = WioQMFNameAlloc(0, m_paths[i].c_str());
            ASSERT_NE(m_names[i], nullptr);
            g_engWatched[i] = ENGWATCHEDFILE{m_names[i], 0};
        }
    }
    void TearDown() override
    {
        for (int i = 0; i < kEngWatchedFiles; ++i) {
            g_engWatched[i] = ENGWATCHEDFILE{};
            WioQMFNameFree(m_names[i]);
            std::remove(m_paths[i].c_str());
        }
    }
    // Sets file i's modification time to the given second.
    void SetTime(int i, time_t t)
    {
        const timespec times[2] = {{t, 0}, {t, 0}};
        ASSERT_EQ(utimensat(AT_FDCWD, m_paths[i].c_str(), times, 0), 0);
    }
    std::string m_paths[kEngWatchedFiles];
    QMFNAME* m_names[kEngWatchedFiles] = {};
};

bool Same(const FILETIME& a, const FILETIME& b)
{
    return a.dwLowDateTime == b.dwLowDateTime && a.dwHighDateTime == b.dwHighDateTime;
}

TEST_F(WatchedFiles, AChangedTimeIsStoredAndAnswersOneOnce)
{
    FILETIME ft[2] = {};
    ASSERT_EQ(WioFindFirst(m_names[0], &ft[0]), 0);
    ASSERT_EQ(WioFindFirst(m_names[1], &ft[1]), 0);
    EXPECT_FALSE(Same(ft[0], ft[1]));
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 0);

    SetTime(1, 5000);
    const FILETIME before0 = ft[0];
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 1);
    EXPECT_TRUE(Same(ft[0], before0));
    FILETIME now1{};
    ASSERT_EQ(WioFindFirst(m_names[1], &now1), 0);
    EXPECT_TRUE(Same(ft[1], now1));
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 0);   // stored: no change any more

    // The file's own change flag answers 1 without a new time.
    g_engWatched[0].fChanged = 1;
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 1);
    g_engWatched[0].fChanged = 0;

    // A missing file counts as unchanged and keeps its stored time.
    std::remove(m_paths[0].c_str());
    EXPECT_EQ(WioFindFirst(m_names[0], &now1), -1);
    EXPECT_EQ(FilWatchedTimesChanged(&ft[0], &ft[1]), 0);
    EXPECT_TRUE(Same(ft[0], before0));
}

}   // namespace
