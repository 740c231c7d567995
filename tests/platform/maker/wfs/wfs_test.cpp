// wfs_test.cpp: the file-system functions of the shared-services library.
#include "platform/maker/wfs/wfs.h"

#include "platform/path.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

// Checks path questions against real files, folders and links under the test home, and two
// text-only helpers that split and shorten paths. The existence tests share a fixture that
// rebuilds its folder before each test, so no test depends on what another left behind. The simple
// check here answers true just for the file: the folder, the missing name, the empty string and
// null all give false.
TEST(Wfs, DoesFileExistOnlyForFiles)
{
    const std::string strDir = PathJoin(TestHome(), "wfsdir");
    std::filesystem::create_directories(strDir);
    const std::string strFile = PathJoin(strDir, "a.txt");
    EXPECT_FALSE(WfsDoesFileExist(strFile.c_str()));
    std::ofstream(strFile) << "x";
    EXPECT_TRUE(WfsDoesFileExist(strFile.c_str()));
    EXPECT_FALSE(WfsDoesFileExist(strDir.c_str()));
    EXPECT_FALSE(WfsDoesFileExist(""));
    EXPECT_FALSE(WfsDoesFileExist(nullptr));
}

namespace {

// A folder with a file, a sub-folder and links, made fresh under the test's home.
class WfsExist : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strDir = PathJoin(TestHome(), "exist");
        // Leftovers of an earlier run must go first, since create_symlink throws when the link
        // name is already taken.
        std::filesystem::remove_all(m_strDir);
        std::filesystem::create_directories(PathJoin(m_strDir, "sub"));
        std::ofstream(PathJoin(m_strDir, "file.txt")) << "x";
        std::filesystem::create_symlink(PathJoin(m_strDir, "file.txt"), PathJoin(m_strDir, "tofile"));
        // The target "gone" is never created; making a link does not need its target to exist.
        std::filesystem::create_symlink(PathJoin(m_strDir, "gone"), PathJoin(m_strDir, "dangling"));
    }
    std::string At(const char* pszName) const { return PathJoin(m_strDir, pszName); }
    std::string m_strDir;
};

TEST_F(WfsExist, AnswersWhatThePathNames)
{
    struct ROW { const char* name; std::string strPath; DWORD dwFlags; int nCode; };
    // The rows separate near neighbours: a missing last name differs from a missing folder before
    // it, and a bad byte sequence differs from a valid name that is absent. In "bad\xC3(" the lead
    // byte C3 is followed by "(", which cannot continue it. The name of 256 letters is one past
    // the usual limit of 255 bytes for a folder entry.
    const ROW rows[] = {
        {"a file", At("file.txt"), 0, kWfsFile},
        {"a folder", At("sub"), 0, kWfsFolder},
        {"a folder with a trailing separator", At("sub") + "/", 0, kWfsFolder},
        {"the root", "/", 0, kWfsFolder},
        {"a missing name in an existing folder", At("new.qmd"), 0, kWfsMissing},
        {"a missing name with a trailing separator", At("newdir") + "/", 0, kWfsMissing},
        {"a link counts by its target", At("tofile"), 0, kWfsFile},
        {"a link to nothing is missing", At("dangling"), 0, kWfsMissing},
        {"a link to nothing judged itself", At("dangling"), kWfsExistLinkItself, kWfsFile},
        {"a missing folder on the way", At("nodir/new.qmd"), 0, kWfsPathNotFound},
        {"a file used as a folder", At("file.txt/new.qmd"), 0, kWfsPathNotFound},
        {"a device", "/dev/null", 0, kWfsValidName},
        {"an empty path", "", 0, kWfsInvalid},
        {"a path that is not UTF-8", At("bad\xC3("), 0, kWfsBadName},
        {"an overlong UTF-8 form", At("\xC0\xAF"), 0, kWfsBadName},
        {"a name too long for a folder entry", At(std::string(256, 'n').c_str()), 0, kWfsNameTooLong},
        {"a path too long for the system", "/" + std::string(5000, 'p'), 0, kWfsPathTooLong},
        {"a UTF-8 name", At("caf\xC3\xA9.qmd"), 0, kWfsMissing},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(WfsDoesExistEx(row.strPath.c_str(), row.dwFlags), row.nCode);
        // The short form is called without flags, so it can be compared just with rows that have
        // none.
        if (row.dwFlags == 0) {
            EXPECT_EQ(WfsDoesExist(row.strPath.c_str()), row.nCode);
        }
    }
    EXPECT_EQ(WfsDoesExist(nullptr), kWfsInvalid);
}

TEST_F(WfsExist, GivesTheFullPathWhenItFits)
{
    // The current folder belongs to the whole process, so it is saved here and put back once the
    // relative paths are done. The checks between are EXPECTs, which go on after a failure and
    // still reach the restoring line.
    const std::string strCwd = std::filesystem::current_path().string();
    std::filesystem::current_path(m_strDir);
    char sz[300];
    EXPECT_EQ(WfsDoesExist("sub/../file.txt", sz, sizeof sz), kWfsFile);
    EXPECT_EQ(std::string(sz), At("file.txt")) << "completed against the current folder";
    EXPECT_EQ(WfsDoesExist("./new.qmd", sz, sizeof sz), kWfsMissing);
    EXPECT_EQ(std::string(sz), At("new.qmd"));
    std::filesystem::current_path(strCwd);
    // Filled with x, so that the empty string seen afterwards must come from the call. The code is
    // still kWfsFile: a path that does not fit loses its text, not its answer.
    char szSmall[4] = {'x', 'x', 'x', 0};
    EXPECT_EQ(WfsDoesExist(At("file.txt").c_str(), szSmall, sizeof szSmall), kWfsFile);
    EXPECT_STREQ(szSmall, "") << "a name that does not fit is not cut";
    // The buffer still holds the path from the "./new.qmd" call, so this also shows that an
    // invalid path clears it.
    EXPECT_EQ(WfsDoesExist("", sz, sizeof sz), kWfsInvalid);
    EXPECT_STREQ(sz, "");
}

TEST(WfsPathSplit, FolderAndName)
{
    std::string strFolder, strName;
    WfsPathSplit("/a/b/c.txt", &strFolder, &strName);
    EXPECT_EQ(strFolder, "/a/b");
    EXPECT_EQ(strName, "c.txt");
    // Either part may be left out by passing null; the folder string keeps "/a/b" from the call
    // above.
    WfsPathSplit("plain", nullptr, &strName);
    EXPECT_EQ(strName, "plain");
    // Both strings hold earlier results, so finding them empty proves that a null path overwrites
    // them.
    WfsPathSplit(nullptr, &strFolder, &strName);
    EXPECT_EQ(strFolder, "");
    EXPECT_EQ(strName, "");
}

TEST(SquashFilename, MiddleComponentsGoFirstThenTheEnd)
{
    struct ROW { const char* name; const char* pszPath; int cxRoom; const char* pszResult; };
    // The full path has 32 characters. Replacing "user" by "..." gives 31, dropping "docs" too
    // gives 26, and dropping "letters" as well gives 18, which is why room 25 already loses the
    // whole middle. With room 10 even that is too long, so its first 7 characters, "/home/.", are
    // kept and "..." is added, giving four dots.
    const ROW rows[] = {
        {"fits", "/home/user/docs/letters/file.txt", 40, "/home/user/docs/letters/file.txt"},
        {"exactly fits", "/home/user/docs/letters/file.txt", 32, "/home/user/docs/letters/file.txt"},
        {"one component goes", "/home/user/docs/letters/file.txt", 31, "/home/.../docs/letters/file.txt"},
        {"two components go", "/home/user/docs/letters/file.txt", 30, "/home/.../letters/file.txt"},
        {"the whole middle goes", "/home/user/docs/letters/file.txt", 25, "/home/.../file.txt"},
        {"then the end is cut", "/home/user/docs/letters/file.txt", 10, "/home/...."},
        {"a relative path keeps its first component", "a/bb/cc/name", 10, "a/.../name"},
        {"no middle: the end is cut", "folder/longname.txt", 10, "folder/..."},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(SquashFilename(row.pszPath, nullptr, row.cxRoom), row.pszResult);
    }
}

}  // namespace
