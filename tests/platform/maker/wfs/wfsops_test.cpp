// wfsops_test.cpp: the file-system library's operations by name, its path expansion and the
// file-name part of a path, on a fixture folder.
#include "platform/maker/wfs/wfsops.h"

#include "platform/path.h"
#include "platform/win/fileops.h"
#include "platform/win/winerror.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

// A folder holding "a.txt" ("alpha"), "b.txt" ("beta") and an empty folder "empty", and a
// folder "full" with a file in it, made fresh for each test.
class WfsOps : public ::testing::Test {
protected:
    // Clears the folder before filling it, because each test in this fixture uses the same path
    // and some leave files moved, deleted or replaced. m_strDir has to be set first, since At
    // builds every path from it. Nothing is removed afterwards, so the last test's files stay
    // until the next SetUp.
    void SetUp() override
    {
        m_strDir = PathJoin(TestHome(), "wfsops");
        std::filesystem::remove_all(m_strDir);
        std::filesystem::create_directories(At("empty"));
        std::filesystem::create_directories(At("full"));
        std::ofstream(At("a.txt")) << "alpha";
        std::ofstream(At("b.txt")) << "beta";
        std::ofstream(At("full/in.txt")) << "in";
    }
    std::string At(const char* pszName) const { return PathJoin(m_strDir, pszName); }
    // A file that cannot be opened reads as "", the same as an empty one, so the tests use
    // PathExists where absence matters. Binary mode keeps the bytes as they are on disk.
    static std::string Read(const std::string& strPath)
    {
        std::ifstream in(strPath, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    std::string m_strDir;
};

} // namespace

TEST_F(WfsOps, CopyKeepsAnExistingTargetUnlessAskedToReplaceIt)
{
    // The target comes first and the source second, in the copy and the move alike. Swapping them
    // here would still compile and would test a missing source.
    EXPECT_EQ(WfsFileCopy(At("c.txt").c_str(), At("a.txt").c_str(), 0), kWfsDone);
    EXPECT_EQ(Read(At("c.txt")), "alpha");
    EXPECT_EQ(Read(At("a.txt")), "alpha") << "the source stays";

    // Failures come back as the negated Win32 code, here -80. The cast to int is made before the
    // minus so the negation is signed whatever type the constant has.
    EXPECT_EQ(WfsFileCopy(At("b.txt").c_str(), At("a.txt").c_str(), 0), -int(ERROR_FILE_EXISTS));
    EXPECT_EQ(Read(At("b.txt")), "beta");
    EXPECT_EQ(WfsFileCopy(At("b.txt").c_str(), At("a.txt").c_str(), kWfsReplaceExisting), kWfsDone);
    EXPECT_EQ(Read(At("b.txt")), "alpha");

    // Only the sign is checked for a missing source. The next line matters as much: a failed copy
    // must not leave an empty target behind.
    EXPECT_LT(WfsFileCopy(At("d.txt").c_str(), At("missing.txt").c_str(), 0), 0);
    EXPECT_FALSE(PathExists(At("d.txt")));
    EXPECT_EQ(WfsFileCopy("", At("a.txt").c_str(), 0), -int(ERROR_INVALID_PARAMETER));
}

TEST_F(WfsOps, MoveRenamesFilesAndFoldersAndRefusesToOverwriteByDefault)
{
    // A move onto an existing name answers ERROR_ALREADY_EXISTS, while a copy answers
    // ERROR_FILE_EXISTS, so callers cannot compare both with one code.
    EXPECT_EQ(WfsFileMove(At("b.txt").c_str(), At("a.txt").c_str(), 0), -int(ERROR_ALREADY_EXISTS));
    EXPECT_EQ(Read(At("a.txt")), "alpha");
    EXPECT_EQ(Read(At("b.txt")), "beta");

    EXPECT_EQ(WfsFileMove(At("b.txt").c_str(), At("a.txt").c_str(), kWfsReplaceExisting), kWfsDone);
    EXPECT_FALSE(PathExists(At("a.txt")));
    EXPECT_EQ(Read(At("b.txt")), "alpha");

    // A folder moves whole under its new name; the file inside is then found through the new path.
    EXPECT_EQ(WfsFileMove(At("moved").c_str(), At("full").c_str(), 0), kWfsDone);
    EXPECT_EQ(Read(At("moved/in.txt")), "in");
    EXPECT_LT(WfsFileMove(At("x.txt").c_str(), At("gone.txt").c_str(), 0), 0);
}

TEST_F(WfsOps, DeleteTakesFilesOnlyAndKeepsReadOnlyOnes)
{
    EXPECT_EQ(WfsFileDelete(At("a.txt").c_str(), 0), kWfsDone);
    EXPECT_FALSE(PathExists(At("a.txt")));
    EXPECT_EQ(WfsFileDelete(At("a.txt").c_str(), 0), -int(ERROR_FILE_NOT_FOUND));
    // An empty folder is refused too, so the refusal is about its being a folder and not about its
    // contents.
    EXPECT_EQ(WfsFileDelete(At("empty").c_str(), 0), -int(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(PathExists(At("empty")));

    ASSERT_TRUE(SetFileAttributesA(At("b.txt").c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_EQ(WfsFileDelete(At("b.txt").c_str(), 0), -int(ERROR_ACCESS_DENIED));
    EXPECT_TRUE(PathExists(At("b.txt")));
    // Takes the attribute off again so that no read-only file is left for the next SetUp to clear
    // away.
    ASSERT_TRUE(SetFileAttributesA(At("b.txt").c_str(), FILE_ATTRIBUTE_NORMAL));
}

TEST_F(WfsOps, FoldersAreMadeAndRemovedOneLevelUnlessParentsAreAsked)
{
    EXPECT_EQ(WfsCreateDir(At("new").c_str(), 0), kWfsDone);
    EXPECT_TRUE(std::filesystem::is_directory(At("new")));
    EXPECT_EQ(WfsCreateDir(At("new").c_str(), 0), -int(ERROR_ALREADY_EXISTS));
    // Neither p nor p/q exists, so the plain call fails, and the check after it shows that not
    // even the first level was made. The same path with kWfsCreateParents then makes all three
    // levels.
    EXPECT_EQ(WfsCreateDir(At("p/q/r").c_str(), 0), -int(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(PathExists(At("p")));
    EXPECT_EQ(WfsCreateDir(At("p/q/r").c_str(), kWfsCreateParents), kWfsDone);
    EXPECT_TRUE(std::filesystem::is_directory(At("p/q/r")));

    EXPECT_EQ(WfsRemoveDir(At("full").c_str(), 0), -int(ERROR_DIR_NOT_EMPTY));
    EXPECT_EQ(Read(At("full/in.txt")), "in") << "a folder's contents are never removed";
    // A path that names a file gets ERROR_DIRECTORY, which sets it apart from a folder that still
    // has contents.
    EXPECT_EQ(WfsRemoveDir(At("a.txt").c_str(), 0), -int(ERROR_DIRECTORY));
    EXPECT_EQ(WfsRemoveDir(At("empty").c_str(), 0), kWfsDone);
    EXPECT_FALSE(PathExists(At("empty")));
}

TEST(WfsPath, ExpandsEnvironmentReferencesAndKeepsUnknownOnes)
{
    ASSERT_EQ(setenv("QMWFS_ONE", "/data/one", 1), 0);
    ASSERT_EQ(unsetenv("QMWFS_UNSET"), 0);
    // HOME may be unset, and building a string from a null pointer is undefined, hence the test
    // for null first.
    const std::string strHome = std::getenv("HOME") != nullptr ? std::getenv("HOME") : "";
    struct CASE {
        const char* pszName;
        const char* pszIn;
        // Otherwise the length of the expanded text without its closing null: "%QMWFS_ONE%/bk"
        // gives the 9 characters of "/data/one" plus 3, so 12.
        int nResult;            // -1: nothing expanded
        std::string strOut;
    } const cases[] = {
        {"percent form", "%QMWFS_ONE%/bk", 12, "/data/one/bk"},
        {"braces", "${QMWFS_ONE}x", 10, "/data/onex"},
        {"bare name ends at a non-name character", "$QMWFS_ONE/b", 11, "/data/one/b"},
        {"an unset variable stays, a set one is expanded", "$QMWFS_UNSET/%QMWFS_ONE%", 22,
         "$QMWFS_UNSET//data/one"},
        {"nothing to expand", "/plain/path", -1, ""},
        {"only unknown references", "%QMWFS_UNSET%", -1, ""},
        {"an unclosed percent stays", "%QMWFS_ONE", -1, ""},
        {"tilde alone", "~", int(strHome.size()), strHome},
        {"tilde inside a name is kept", "a~/b", -1, ""},
    };
    for (const CASE& c : cases) {
        SCOPED_TRACE(c.pszName);
        // The buffer starts with a known text so that a result of -1 can be shown to leave it
        // alone. The tilde row needs a home path that fits in these 64 bytes with its null.
        char sz[64] = "untouched";
        EXPECT_EQ(WfsExpandPath(c.pszIn, sz, sizeof sz), c.nResult);
        EXPECT_EQ(std::string(sz), c.nResult < 0 ? std::string("untouched") : c.strOut);
    }
    // "/data/one" takes 9 characters and a null, 10 bytes against the 8 here. The result is
    // refused whole, not cut, and the old text stays.
    char szSmall[8] = "keep";
    EXPECT_EQ(WfsExpandPath("%QMWFS_ONE%", szSmall, sizeof szSmall), -1) << "a result that does not fit";
    EXPECT_STREQ(szSmall, "keep");
}

TEST(WfsPath, FileNameIsThePartAfterTheLastSeparator)
{
    char sz[16];
    EXPECT_EQ(WfsGetFileName("/a/b/name.qmd", sz, sizeof sz), 8);
    EXPECT_STREQ(sz, "name.qmd");
    EXPECT_EQ(WfsGetFileName("bare", sz, sizeof sz), 4);
    EXPECT_STREQ(sz, "bare");
    // Zero stands for a path ending in a separator, a name too long for the buffer and a null path
    // alike. In the first two cases the buffer is also emptied, unlike WfsExpandPath, which leaves
    // it untouched on failure.
    EXPECT_EQ(WfsGetFileName("/a/b/", sz, sizeof sz), 0);
    EXPECT_STREQ(sz, "");
    EXPECT_EQ(WfsGetFileName("/a/averyveryverylongname", sz, sizeof sz), 0) << "does not fit";
    EXPECT_STREQ(sz, "");
    EXPECT_EQ(WfsGetFileName(nullptr, sz, sizeof sz), 0);
}
