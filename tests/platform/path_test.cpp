// path_test.cpp: joining paths and the per-user folders.
#include "platform/path.h"
#include "platform/userdirs.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

TEST(PathJoin, PutsExactlyOneSeparatorBetween)
{
    struct ROW { const char* a; const char* b; const char* expected; };
    const ROW rows[] = {
        {"/a", "b", "/a/b"},
        {"/a/", "b", "/a/b"},
        {"/a", "/b", "/b"},
        {"/a", "", "/a"},
        {"", "b", "b"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.a) + " + " + r.b);
        EXPECT_EQ(PathJoin(r.a, r.b), r.expected);
    }
}

TEST(UserDirs, LiveBelowQuillmarkHomeAndExist)
{
    const std::string dirs[] = {PlatUserConfigDir(), PlatUserDataDir(), PlatRuntimeDir(), PlatTempDir()};
    for (const std::string& d : dirs) {
        SCOPED_TRACE(d);
        EXPECT_EQ(d.rfind(TestHome() + "/", 0), 0u);
        struct stat st {};
        ASSERT_EQ(stat(d.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
}

TEST(PathEnsureDir, CreatesEveryMissingLevel)
{
    const std::string d = PathJoin(TestHome(), "x/y/z");
    EXPECT_TRUE(PathEnsureDir(d));
    EXPECT_TRUE(PathEnsureDir(d)) << "an existing folder is fine";
    EXPECT_FALSE(PathEnsureDir(""));
}

}  // namespace
