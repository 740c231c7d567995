// filedirs_test.cpp: the current folder, the temporary folder, full and short path names and
// _access.
#include "platform/filetest.h"
#include "platform/userdirs.h"
#include "platform/win/filedirs.h"
#include "platform/win/fileops.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The return value has two meanings. When the path fits, it is the length without the terminator.
// When it does not fit, it is the buffer size needed, terminator included, so the two checks
// differ by one.
TEST(GetTempPathA, IsThePerUserFolderWithASeparator)
{
    char sz[MAX_PATH] = {};
    const DWORD cch = GetTempPathA(sizeof sz, sz);
    const std::string strExpected = PlatTempDir() + "/";
    EXPECT_EQ(std::string(sz), strExpected);
    EXPECT_EQ(cch, strExpected.size());
    // rfind with a start position of 0 can match only at the very front, so this is a starts-with
    // test: 0 when the prefix is there, npos otherwise.
    EXPECT_EQ(std::string(sz).rfind(TestHome() + "/", 0), 0u) << "below QUILLMARK_HOME";
    char szSmall[4] = "old";
    EXPECT_EQ(GetTempPathA(sizeof szSmall, szSmall), strExpected.size() + 1) << "the size needed";
    EXPECT_STREQ(szSmall, "old") << "nothing written when it does not fit";
}

TEST(GetTempFileNameA, MakesANewFileOrOnlyAName)
{
    const std::string strDir = TestFolder();
    char sz1[MAX_PATH] = {};
    char sz2[MAX_PATH] = {};
    // The number 0 asks the function to pick a number itself and create the file. The same
    // arguments must therefore give two different files, and the non-zero return is the number
    // used.
    const UINT n1 = GetTempFileNameA(strDir.c_str(), "qmtemp", 0, sz1);
    const UINT n2 = GetTempFileNameA(strDir.c_str(), "qmtemp", 0, sz2);
    ASSERT_NE(n1, 0u);
    ASSERT_NE(n2, 0u);
    EXPECT_STRNE(sz1, sz2);
    EXPECT_TRUE(PathExists(sz1));
    EXPECT_TRUE(PathExists(sz2));
    EXPECT_EQ(PathSplit(sz1).strFolder, strDir);
    EXPECT_EQ(PathFileName(sz1).rfind("qmt", 0), 0u) << "three characters of the prefix";
    EXPECT_EQ(PathExtension(sz1), "TMP");

    char sz3[MAX_PATH] = {};
    // A non-zero number is returned unchanged and goes into the name as upper-case hex without
    // padding: "ab" and 0x1F give "ab1F.TMP".
    EXPECT_EQ(GetTempFileNameA(strDir.c_str(), "ab", 0x1F, sz3), 0x1Fu);
    EXPECT_EQ(std::string(sz3), PathJoin(strDir, "ab1F.TMP"));
    EXPECT_FALSE(PathExists(sz3)) << "a given number only forms the name";
    EXPECT_EQ(GetTempFileNameA(PathJoin(strDir, "nodir").c_str(), "x", 0, sz3), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(CurrentDirectory, SetAndGetAgreeInEveryForm)
{
    // The current folder belongs to the whole process, so the guard is in place before the first
    // call that changes it.
    CwdGuard cwd;
    const std::string strDir = TestFolder();
    ASSERT_TRUE(SetCurrentDirectoryA(strDir.c_str()));
    // The expected path is read back from the system instead of taken from strDir, because the two
    // can differ when strDir leads through a symbolic link.
    const std::string strReal = std::filesystem::current_path().string();
    char sz[MAX_PATH] = {};
    EXPECT_EQ(GetCurrentDirectoryA(sizeof sz, sz), strReal.size());
    EXPECT_EQ(std::string(sz), strReal);
    // Two bytes cannot hold the path, so the answer is its length plus one for the terminator.
    EXPECT_EQ(GetCurrentDirectoryA(2, sz), strReal.size() + 1);

    char szCrt[MAX_PATH] = {};
    EXPECT_EQ(_getcwd(szCrt, sizeof szCrt), szCrt);
    EXPECT_EQ(std::string(szCrt), strReal);
    EXPECT_EQ(_getcwd(szCrt, 2), nullptr);
    EXPECT_EQ(errno, ERANGE);
    // With a null buffer _getcwd allocates the result itself, and the caller has to free it.
    char* pszOwned = _getcwd(nullptr, 0);
    ASSERT_NE(pszOwned, nullptr);
    EXPECT_EQ(std::string(pszOwned), strReal);
    std::free(pszOwned);

    // The relative name lands in the folder set above, and the _chdir below depends on that.
    ASSERT_EQ(CreateDirectoryA("sub", nullptr), TRUE);
    EXPECT_EQ(_chdir("sub"), 0);
    EXPECT_EQ(std::filesystem::current_path().string(), strReal + "/sub");
    EXPECT_EQ(_chdir("missing"), -1);
    EXPECT_FALSE(SetCurrentDirectoryA("missing"));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
}

TEST(GetFullPathNameA, ResolvesAgainstTheCurrentFolder)
{
    CwdGuard cwd;
    const std::string strDir = TestFolder();
    ASSERT_TRUE(SetCurrentDirectoryA(strDir.c_str()));
    const std::string strHere = std::filesystem::current_path().string();
    // "./a//b/../c.txt" shows the steps: "." goes, the double slash becomes one, and "b" cancels
    // against "..", leaving "a/c.txt" below the current folder. This is work on the text alone, as
    // the test creates none of these names. A null filePart marks a path that ends in a separator.
    struct ROW { const char* name; std::string expected; const char* filePart; };
    const ROW rows[] = {
        {"doc.qmt", strHere + "/doc.qmt", "doc.qmt"},
        {"./a//b/../c.txt", strHere + "/a/c.txt", "c.txt"},
        {"sub/", strHere + "/sub/", nullptr},
        {"/x/y/../z", "/x/z", "z"},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        char sz[MAX_PATH] = {};
        // Starting at sz, not at null, means the null expected for "sub/" has to be written by the
        // call.
        LPSTR pszFilePart = sz;
        EXPECT_EQ(GetFullPathNameA(r.name, sizeof sz, sz, &pszFilePart), r.expected.size());
        EXPECT_EQ(std::string(sz), r.expected);
        if (r.filePart == nullptr) {
            EXPECT_EQ(pszFilePart, nullptr);
            continue;
        }
        EXPECT_STREQ(pszFilePart, r.filePart);
    }
    char szSmall[3] = {};
    // The 9 is one separator, the seven characters of "doc.qmt" and the terminator.
    EXPECT_EQ(GetFullPathNameA("doc.qmt", sizeof szSmall, szSmall, nullptr), strHere.size() + 9);
}

// The mode is a set of bits: 0 asks only for existence, 2 for writing, 4 for reading and 6 for
// both.
TEST(Access, ModesOnFilesOfEachKind)
{
    const std::string strDir = TestFolder();
    const std::string strFile = PathJoin(strDir, "rw");
    const std::string strReadOnly = PathJoin(strDir, "ro");
    TestWriteFile(strFile, "x");
    TestWriteFile(strReadOnly, "x");
    ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    struct ROW { const char* name; std::string path; int mode; int result; int err; };
    const ROW rows[] = {
        {"exists", strFile, 0, 0, 0},
        {"writable", strFile, 2, 0, 0},
        {"readable", strFile, 4, 0, 0},
        {"both", strFile, 6, 0, 0},
        {"read-only exists", strReadOnly, 0, 0, 0},
        {"read-only readable", strReadOnly, 4, 0, 0},
        {"read-only not writable", strReadOnly, 2, -1, EACCES},
        {"read-only not both", strReadOnly, 6, -1, EACCES},
        {"missing", PathJoin(strDir, "missing"), 0, -1, ENOENT},
        {"execute is no mode", strFile, 1, -1, EINVAL},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Cleared for each row so that an error left by the row before cannot satisfy the check.
        // It is compared only on failure, since success promises nothing about errno.
        errno = 0;
        EXPECT_EQ(_access(r.path.c_str(), r.mode), r.result);
        if (r.result != 0) {
            EXPECT_EQ(errno, r.err);
        }
    }
}

// No short names here: the short path is the path as given, with the usual length rules.
TEST(GetShortPathNameA, AnswersThePathAsGiven)
{
    char sz[32];
    // The '#' filling makes an untouched buffer recognisable later.
    std::memset(sz, '#', sizeof sz);
    EXPECT_EQ(GetShortPathNameA("/home/Long Name.qmd", sz, sizeof sz), 19u);
    EXPECT_STREQ(sz, "/home/Long Name.qmd");
    std::memset(sz, '#', sizeof sz);
    // The path has 19 characters, so a buffer of 19 lacks room for the terminator and 20 is the
    // answer.
    EXPECT_EQ(GetShortPathNameA("/home/Long Name.qmd", sz, 19), 20u) << "too small: the size needed";
    EXPECT_EQ(sz[0], '#') << "nothing written";
    EXPECT_EQ(GetShortPathNameA("relative", sz, sizeof sz), 8u) << "not made absolute";
    // Cleared so that the error checked below must come from the call with the empty name.
    SetLastError(0);
    EXPECT_EQ(GetShortPathNameA("", sz, sizeof sz), 0u);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
    EXPECT_EQ(GetShortPathNameA(nullptr, sz, sizeof sz), 0u);
}

}  // namespace
