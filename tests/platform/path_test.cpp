// path_test.cpp: joining paths and the per-user folders.
#include "platform/filetest.h"
#include "platform/path.h"
#include "platform/userdirs.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// Checks the path helpers, mostly through tables of input and expected text, and then the folders
// they create or look up. Joining, normalising, splitting and the extension calls are compared as
// plain strings, so their rows need nothing on disk. The tests for user folders, folder creation,
// absolute paths and existence work on real folders, and the one for absolute paths changes the
// current folder of the process. In the join table an absolute second part replaces the first, and
// an empty part adds no separator.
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
        // A search backwards from position 0 can match only at the start, so this tests that the
        // folder begins with the test home.
        EXPECT_EQ(d.rfind(TestHome() + "/", 0), 0u);
        struct stat st {};
        ASSERT_EQ(stat(d.c_str(), &st), 0);
        EXPECT_TRUE(S_ISDIR(st.st_mode));
    }
}

TEST(PathEnsureDir, CreatesEveryMissingLevel)
{
    const std::string d = PathJoin(TestHome(), "x/y/z");
    // One call makes x, x/y and x/y/z. The second call finds them there and must succeed as well.
    EXPECT_TRUE(PathEnsureDir(d));
    EXPECT_TRUE(PathEnsureDir(d)) << "an existing folder is fine";
    EXPECT_FALSE(PathEnsureDir(""));
}

}  // namespace

namespace {

TEST(PathNormalize, MergesSeparatorsAndResolvesDots)
{
    struct ROW { const char* name; const char* path; const char* expected; };
    // A ".." removes the name before it, is dropped at the root and is kept where a relative path
    // has no name left to remove. So "../a/../../b" loses "a" to the first ".." after it, keeps
    // the next one and ends as "../../b". A path that cancels out becomes ".", whereas an empty
    // path stays empty.
    const ROW rows[] = {
        {"empty stays empty", "", ""},
        {"root", "/", "/"},
        {"repeated root", "//", "/"},
        {"dot parts dropped", "/a/./b/.", "/a/b"},
        {"repeated separators", "a//b///c", "a/b/c"},
        {"trailing separator dropped", "/a/b/", "/a/b"},
        {"dot-dot takes the part before", "/a/b/../c", "/a/c"},
        {"dot-dot at the root stays", "/a/../../b", "/b"},
        {"relative climbs above its start", "../a/../../b", "../../b"},
        {"relative reduces to nothing", "a/..", "."},
        {"dot alone", "./", "."},
        {"dot-dot after dot-dot kept", "a/../../b", "../b"},
        {"names with dots are names", "/a/..b/...", "/a/..b/..."},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(PathNormalize(r.path), r.expected);
    }
}

TEST(PathSplit, CutsAtTheLastSeparator)
{
    struct ROW { const char* path; const char* folder; const char* name; };
    // The separators at the cut go to neither part, so "/a//b" gives "/a" and "b". The root is the
    // exception and keeps its slash as the folder.
    const ROW rows[] = {
        {"a/b.txt", "a", "b.txt"},
        {"/x", "/", "x"},
        {"/", "/", ""},
        {"name", "", "name"},
        {"a/", "a", ""},
        {"/a//b", "/a", "b"},
        {"", "", ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.path);
        const PATHPARTS parts = PathSplit(r.path);
        EXPECT_EQ(parts.strFolder, r.folder);
        EXPECT_EQ(parts.strName, r.name);
        EXPECT_EQ(PathFileName(r.path), r.name);
    }
}

TEST(PathExtension, ReadsAndChangesOnlyTheNamePart)
{
    struct ROW { const char* path; const char* ext; const char* newExt; const char* changed; };
    // The extension follows the last dot of the name, and a dot that opens the name, as in
    // ".profile", does not count. "name." has an empty extension, yet its dot is reused, giving
    // "name.x" and not "name..x". An empty new extension removes the dot too.
    const ROW rows[] = {
        {"a/b.tar.gz", "gz", "zip", "a/b.tar.zip"},
        {"doc.qmt", "qmt", "", "doc"},
        {"dir.d/name", "", "txt", "dir.d/name.txt"},
        {".profile", "", "bak", ".profile.bak"},
        {"name.", "", "x", "name.x"},
        {"/a/b", "", "", "/a/b"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(PathExtension(r.path), r.ext);
        EXPECT_EQ(PathChangeExtension(r.path, r.newExt), r.changed);
    }
}

TEST(PathParent, IsTheFolderOfTheNormalisedPath)
{
    struct ROW { const char* path; const char* parent; };
    // Normalising first makes this differ from PathSplit: "/a/b/" loses its trailing slash and has
    // the parent "/a", and "a/b/../c" is treated as "a/c". The root is its own parent.
    const ROW rows[] = {
        {"/a/b", "/a"},
        {"/a/b/", "/a"},
        {"/a", "/"},
        {"/", "/"},
        {"a/b/../c", "a"},
        {"name", ""},
        {"", ""},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.path);
        EXPECT_EQ(PathParent(r.path), r.parent);
    }
}

TEST(PathAbsolute, ResolvesAgainstTheCurrentFolder)
{
    CwdGuard cwd;
    const std::string strDir = TestFolder();
    ASSERT_EQ(chdir(strDir.c_str()), 0);
    // Read back from the system after the change, since the path given to chdir may lead through a
    // link and would then not match.
    const std::string strHere = std::filesystem::current_path().string();   // without links
    EXPECT_EQ(PathAbsolute("x/./y"), strHere + "/x/y");
    EXPECT_EQ(PathAbsolute(".."), PathParent(strHere));
    // An absolute path ignores the current folder but is still normalised.
    EXPECT_EQ(PathAbsolute("/q//r/.."), "/q");
    EXPECT_TRUE(PathIsAbsolute(PathAbsolute("rel")));
    EXPECT_FALSE(PathIsAbsolute("rel/x"));
    EXPECT_FALSE(PathIsAbsolute(""));
}

TEST(PathExists, TellsFilesFoldersAndMissingNamesApart)
{
    const std::string strDir = TestFolder();
    const std::string strFile = PathJoin(strDir, "f");
    TestWriteFile(strFile, "x");
    // PathExists accepts files and folders alike; only PathIsFolder tells them apart.
    EXPECT_TRUE(PathExists(strFile));
    EXPECT_FALSE(PathIsFolder(strFile));
    EXPECT_TRUE(PathExists(strDir));
    EXPECT_TRUE(PathIsFolder(strDir));
    EXPECT_FALSE(PathExists(PathJoin(strDir, "missing")));
    EXPECT_FALSE(PathIsFolder(PathJoin(strDir, "missing")));
    EXPECT_FALSE(PathExists(""));
}

}  // namespace
