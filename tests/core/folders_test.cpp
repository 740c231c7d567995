// folders_test.cpp: path operations, folder tests and probes, file copy, registry path helpers
// and where the shell folder ids lead.
#include "core/folders.h"

#include "coretest.h"
#include "support/testhome.h"

#include <fstream>

namespace {

namespace fs = std::filesystem;

// A fresh folder below the test home for each test.
class FoldersTest : public CoreRegTest {
protected:
    // The base class is set up first, and the folder is named after the running test, so tests do
    // not see each other's files.
    void SetUp() override
    {
        CoreRegTest::SetUp();
        m_strDir = PathJoin(PathJoin(TestHome(), "folders"), ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an earlier run left behind, since the unique-name and listing checks depend
        // on the folder's exact contents.
        fs::remove_all(m_strDir);
        fs::create_directories(m_strDir);
    }
    void TearDown() override
    {
        // The draw function is shared by the whole process. Resetting it here covers a test that
        // ends early, which would otherwise pass its own function on to the next.
        SysSetRandomForTest(nullptr);
        CoreRegTest::TearDown();
    }
    std::string At(const char* pszName) const { return PathJoin(m_strDir, pszName); }
    static void WriteFile(const std::string& strPath, const std::string& strText)
    {
        // Replaces an existing file but does not create missing parent folders. The temporary
        // stream closes at the end of the statement, so the text is written out before the next
        // call looks at the file.
        std::ofstream(strPath, std::ios::binary) << strText;
    }
    static std::string ReadFile(const std::string& strPath)
    {
        // A file that cannot be opened reads as an empty string, so comparing with non-empty text
        // also proves that the file exists.
        std::ifstream in(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    // Everything below the test folder, as sorted relative names.
    std::vector<std::string> Listing() const
    {
        std::vector<std::string> names;
        for (const auto& e : fs::recursive_directory_iterator(m_strDir))
            names.push_back(fs::relative(e.path(), m_strDir).string());
        // Directory iteration has no fixed order; sorting makes listings taken before and after a
        // call comparable.
        std::sort(names.begin(), names.end());
        return names;
    }

    std::string m_strDir;
};

TEST_F(FoldersTest, PathTexts)
{
    // The results are computed while the table is built, before the loop sets its trace. The
    // expected texts fit a single pass that turns each pair of separators into one: three become
    // two, and four also become two. Joining "/w/" and "/x/" puts three in a row, hence "/w//x".
    struct ROW {
        const char* name;
        std::string strResult;
        const char* pszExpect;
    } rows[] = {
        {"join", SysPathJoin(" /w ", " x "), "/w/x"},
        {"join with an empty first part", SysPathJoin("  ", "x//y/"), "x/y"},
        {"join normalises", SysPathJoin("/w/", "/x/"), "/w//x"},
        {"join of nothing", SysPathJoin("", ""), ""},
        {"normalise pairs and trailing separator", SysPathNormalize("/w//x/"), "/w/x"},
        {"normalise: three in a row become two", SysPathNormalize("/a///b"), "/a//b"},
        {"normalise: four become two", SysPathNormalize("/a////b"), "/a//b"},
        {"normalise keeps the root", SysPathNormalize("/"), "/"},
        {"normalise: a doubled root", SysPathNormalize("//"), "/"},
        {"normalise trims", SysPathNormalize("  /a/b  "), "/a/b"},
        {"parent", SysPathParent("/w/a/b.txt"), "/w/a"},
        {"parent of a top folder", SysPathParent("/w"), ""},
        {"parent without separator", SysPathParent("name"), ""},
        {"root of an absolute path", SysPathRoot("/w/a"), "/"},
        {"root of the root", SysPathRoot("/"), "/"},
        {"root of a relative path", SysPathRoot("w/a"), ""},
        {"root of nothing", SysPathRoot(""), ""},
        {"registry join", SysRegJoin(" HKEY_CURRENT_USER\\Software\\ ", " \\X "), "HKEY_CURRENT_USER\\Software\\X"},
        {"registry join keeps backslashes", SysRegJoin("A", "b/c"), "A\\b/c"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.strResult, row.pszExpect);
    }
}

TEST_F(FoldersTest, RootNames)
{
    // Names must match exactly: lower case, a trailing space, the short form and an empty name
    // give nullptr.
    struct ROW {
        const char* pszName;
        HKEY hRoot;
    } rows[] = {
        {"HKEY_CLASSES_ROOT", HKEY_CLASSES_ROOT},         {"HKEY_CURRENT_USER", HKEY_CURRENT_USER},
        {"HKEY_LOCAL_MACHINE", HKEY_LOCAL_MACHINE},       {"HKEY_USERS", HKEY_USERS},
        {"HKEY_PERFORMANCE_DATA", HKEY_PERFORMANCE_DATA}, {"HKEY_CURRENT_CONFIG", HKEY_CURRENT_CONFIG},
        {"HKEY_DYN_DATA", HKEY_DYN_DATA},                 {"hkey_current_user", nullptr},
        {"HKEY_CURRENT_USER ", nullptr},                  {"HKCU", nullptr},
        {"", nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszName);
        EXPECT_EQ(SysRegRootFromName(row.pszName), row.hRoot);
    }
}

TEST_F(FoldersTest, ClassifyAndExist)
{
    fs::create_directories(At("dir"));
    WriteFile(At("file"), "x");
    // The class tells folders from everything else, so an existing file counts as missing there
    // and is found by SysFileExists alone. A relative path is rejected for its lack of a root,
    // whatever exists under that name.
    struct ROW {
        const char* name;
        std::string strPath;
        int nClass;
        bool bDir;
        bool bFile;
    } rows[] = {
        {"empty", "", kSysFolderEmpty, false, false},
        {"relative path has no root", "dir", kSysFolderBadRoot, false, false},
        {"the root", "/", kSysFolderIsDir, true, false},
        {"folder", At("dir"), kSysFolderIsDir, true, false},
        {"folder with trailing separator", At("dir") + kPathSep, kSysFolderIsDir, true, false},
        {"missing", At("none"), kSysFolderMissing, false, false},
        {"file", At("file"), kSysFolderMissing, false, true},
        {"below a missing folder", PathJoin(At("none"), "x"), kSysFolderMissing, false, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SysClassifyFolder(row.strPath), row.nClass);
        EXPECT_EQ(SysDirExists(row.strPath), row.bDir);
        EXPECT_EQ(SysFileExists(row.strPath), row.bFile);
    }
}

// The draw hook is a plain function without state of its own, so the counter is a global that the
// test resets before use.
int g_nDraw = 0;
int DrawCounting() { return g_nDraw++; }
// Returning the same number each time makes every retry hit the same name, which is how the test
// exhausts the attempts.
int DrawSeven() { return 7; }

TEST_F(FoldersTest, UniqueNamesAndUsableFolders)
{
    g_nDraw = 0;
    SysSetRandomForTest(DrawCounting);
    // Draw 0 becomes a name of five digits padded with zeros.
    EXPECT_EQ(SysUniqueFileName(m_strDir), At("00000"));
    WriteFile(At("00000"), "");
    // Starting again at 0 makes the first candidate the file just written, so the second draw has
    // to supply 00001.
    g_nDraw = 0;
    EXPECT_EQ(SysUniqueFileName(m_strDir), At("00001"));
    g_nDraw = 32767;
    EXPECT_EQ(SysUniqueFileName(m_strDir), At("32767"));

    // Every name drawn exists: no name, and the folder is not usable.
    SysSetRandomForTest(DrawSeven);
    // 00007 is still free at this point, so the probe can succeed; once that file exists the same
    // call fails.
    EXPECT_TRUE(SysFolderUsable(m_strDir));
    WriteFile(At("00007"), "");
    // An empty name reports failure after a limited number of attempts; the search does not go on
    // forever.
    EXPECT_EQ(SysUniqueFileName(m_strDir), "");
    EXPECT_FALSE(SysFolderUsable(m_strDir));
    SysSetRandomForTest(nullptr);

    // A usable existing folder keeps no probe file.
    const std::vector<std::string> before = Listing();
    EXPECT_TRUE(SysFolderUsable(m_strDir));
    EXPECT_EQ(Listing(), before);

    // A missing folder is probed by making it and taking it away again.
    EXPECT_TRUE(SysFolderUsable(PathJoin(PathJoin(At("new"), "deeper"), "deepest")));
    // The listing must match exactly, so the parents made on the way, new and deeper, have to be
    // gone as well as deepest.
    EXPECT_EQ(Listing(), before);
    // Below a file nothing can be made.
    WriteFile(At("plain"), "");
    // Taken again because the plain file is now part of the folder; the failed probe must leave
    // this listing unchanged.
    const std::vector<std::string> withPlain = Listing();
    EXPECT_FALSE(SysFolderUsable(PathJoin(PathJoin(At("plain"), "x"), "y")));
    EXPECT_EQ(Listing(), withPlain);
    EXPECT_FALSE(SysFolderUsable("relative"));
    EXPECT_FALSE(SysFolderUsable(""));
}

TEST_F(FoldersTest, MakeTreeAndCopy)
{
    EXPECT_TRUE(SysMakeFolderTree(PathJoin(At("a"), "b")));
    EXPECT_TRUE(fs::is_directory(PathJoin(At("a"), "b")));
    // A folder that already exists counts as success, so callers need not test for it first.
    EXPECT_TRUE(SysMakeFolderTree(At("a")));
    WriteFile(At("f"), "x");
    // A file standing where a parent folder is needed makes the call fail.
    EXPECT_FALSE(SysMakeFolderTree(PathJoin(At("f"), "sub")));

    WriteFile(At("src"), "new data");
    // Neither out nor deep exists yet, so the copy has to make the parent folders itself.
    const std::string strDest = PathJoin(PathJoin(At("out"), "deep"), "dest");
    EXPECT_TRUE(SysCopyFileTo(At("src"), strDest));
    EXPECT_EQ(ReadFile(strDest), "new data");
    // A read-only destination is made writable and overwritten.
    WriteFile(At("src"), "newer");
    // This replaces the whole mode, so the owner's write permission is gone before the second
    // copy.
    fs::permissions(strDest, fs::perms::owner_read);
    EXPECT_TRUE(SysCopyFileTo(At("src"), strDest));
    EXPECT_EQ(ReadFile(strDest), "newer");
    EXPECT_FALSE(SysCopyFileTo(At("missing"), strDest));
}

TEST_F(FoldersTest, ReadValuePath)
{
    // The last part of the path names the value and the rest names the key. The surrounding spaces
    // are there to show that the text comes back trimmed.
    SetText(HKEY_LOCAL_MACHINE, "Software\\V", "Path", "  /opt/x  ");
    // A text of 300 characters is expected to come back empty, the same answer as for a missing
    // value, so a caller cannot tell the two apart.
    SetText(HKEY_LOCAL_MACHINE, "Software\\V", "Long", std::string(300, 'l'));
    // Stored in the root key itself, to be reached by a path without a backslash.
    SetText(HKEY_LOCAL_MACHINE, "", "Top", "top");
    struct ROW {
        const char* pszPath;
        const char* pszExpect;
    } rows[] = {
        {"Software\\V\\Path", "/opt/x"},
        {"Software\\V\\Missing", ""},
        {"Software\\Nowhere\\Path", ""},
        {"Software\\V\\Long", ""},
        {"Top", "top"},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.pszPath);
        EXPECT_EQ(SysRegReadValuePath(HKEY_LOCAL_MACHINE, row.pszPath), row.pszExpect);
    }
}

TEST_F(FoldersTest, FolderIdsLeadBelowTheTestHome)
{
    // The count runs on through the whole process, so the test compares with the value before its
    // own build and not with a fixed number.
    const int nBuilds = SysFolderCacheBuildCount();
    SYSFOLDERCACHE cache;
    SysFolderCacheBuild(cache);
    EXPECT_EQ(SysFolderCacheBuildCount(), nBuilds + 1);
    const std::string strHome = PathJoin(TestHome(), "home");
    // An empty strExpect means the id leads to no folder. bMade asks for the folder to exist after
    // the build; false leaves that unchecked and does not demand its absence.
    struct ROW {
        int nId;
        std::string strExpect;
        bool bMade;
    } rows[] = {
        {5, PathJoin(strHome, "Documents"), true},
        {39, PathJoin(strHome, "Pictures"), true},
        {16, PathJoin(strHome, "Desktop"), false},
        {21, PathJoin(strHome, "Templates"), false},
        {26, PathJoin(strHome, ".config"), false},
        {28, PathJoin(strHome, ".cache"), false},
        {35, PathJoin(PathJoin(strHome, ".local"), "share"), false},
        {36, PlatUserDataDir(), true},
        {37, PlatUserDataDir(), true},
        {7, "", false},
        {9, "", false},
        {11, "", false},
        {8, "", false},
        {4, "", false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.nId);
        EXPECT_EQ(SysFolderForId(cache, row.nId), row.strExpect);
        if (row.bMade) {
            EXPECT_TRUE(fs::is_directory(row.strExpect));
        }
    }
    // The program folders follow the running program.
    EXPECT_FALSE(SysFolderForId(cache, 38).empty());
    // The result for 38 depends on where the program runs, so it is only required not to be empty,
    // and 43 is checked relative to it.
    EXPECT_EQ(SysFolderForId(cache, 43), PathJoin(SysFolderForId(cache, 38), "share"));
}

} // namespace
