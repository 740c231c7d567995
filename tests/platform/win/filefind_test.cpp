// filefind_test.cpp: FindFirstFileA and FindNextFileA with '*' and '?' patterns.
#include "platform/filetest.h"
#include "platform/win/filefind.h"
#include "platform/win/handles.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <sys/stat.h>
#include <vector>

namespace {

// Every name a search finds, in the order found; the last error after the end of the walk.
std::vector<std::string> FindAll(const std::string& strPattern, DWORD& dwError)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA fd {};
    HANDLE h = FindFirstFileA(strPattern.c_str(), &fd);
    if (h == INVALID_HANDLE_VALUE) {
        dwError = GetLastError();
        return names;
    }
    // FindFirstFileA has already filled fd with the first match, so it is stored before the loop;
    // starting with FindNextFileA alone would lose it.
    names.emplace_back(fd.cFileName);
    // The limit of 1000 keeps the test from hanging if the search never reports its end.
    for (int i = 0; i < 1000 && FindNextFileA(h, &fd); ++i)
        names.emplace_back(fd.cFileName);
    // Read before FindClose, which could replace the last error.
    dwError = GetLastError();
    EXPECT_TRUE(FindClose(h));
    return names;
}

// Gives each test a folder with seven files and one subfolder. Every file holds its own name as
// contents, so its size equals the length of its name.
class FindFiles : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_strDir = TestFolder();
        for (const char* psz : {"a.txt", "b.TXT", "ab.doc", "abc", "x1.qmt", "x22.qmt", ".hidden"})
            TestWriteFile(PathJoin(m_strDir, psz), psz);
        ASSERT_EQ(mkdir(PathJoin(m_strDir, "sub.d").c_str(), 0700), 0);
    }
    std::string m_strDir;
};

// The rows fix three rules: case is ignored ("ABC" finds "abc"), "." and ".." are found like other
// names, and "*.*" finds the same entries as "*", even "abc", which has no dot.
TEST_F(FindFiles, PatternsFindExactlyTheMatchingNames)
{
    struct ROW { const char* pattern; std::vector<std::string> expected; };
    const ROW rows[] = {
        {"*.txt", {"a.txt", "b.TXT"}},
        {"?.txt", {"a.txt", "b.TXT"}},
        {"x?.qmt", {"x1.qmt"}},
        {"x*.qmt", {"x1.qmt", "x22.qmt"}},
        {"a*", {"a.txt", "ab.doc", "abc"}},
        {"a?c", {"abc"}},
        {"*b*", {"ab.doc", "abc", "b.TXT", "sub.d"}},
        {"ABC", {"abc"}},
        {"*.d", {"sub.d"}},
        {".*", {".", "..", ".hidden"}},
        {"*", {".", "..", ".hidden", "a.txt", "ab.doc", "abc", "b.TXT", "sub.d", "x1.qmt", "x22.qmt"}},
        {"*.*", {".", "..", ".hidden", "a.txt", "ab.doc", "abc", "b.TXT", "sub.d", "x1.qmt", "x22.qmt"}},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.pattern);
        DWORD dwError = 0;
        std::vector<std::string> found = FindAll(PathJoin(m_strDir, r.pattern), dwError);
        std::vector<std::string> expected = r.expected;
        // The order of a folder walk is not part of the contract, so both lists are sorted before
        // they are compared.
        std::sort(found.begin(), found.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(found, expected);
        EXPECT_EQ(dwError, static_cast<DWORD>(ERROR_NO_MORE_FILES));
    }
}

TEST_F(FindFiles, NoMatchAndNoFolderAreReportedApart)
{
    // Counted before the failing searches, so only handles they leave open can change the number.
    const size_t nHandles = KobjCount();
    WIN32_FIND_DATAA fd {};
    // The folder exists here and only the name has no match; in the next search the folder itself
    // is missing, which gives a different error.
    EXPECT_EQ(FindFirstFileA(PathJoin(m_strDir, "*.none").c_str(), &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    EXPECT_EQ(FindFirstFileA(PathJoin(m_strDir, "nodir/*").c_str(), &fd), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_EQ(KobjCount(), nHandles) << "a failed search leaves no handle behind";
    EXPECT_FALSE(FindClose(INVALID_HANDLE_VALUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST_F(FindFiles, FindDataDescribesTheEntry)
{
    WIN32_FIND_DATAA fd {};
    HANDLE h = FindFirstFileA(PathJoin(m_strDir, "x22.qmt").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_STREQ(fd.cFileName, "x22.qmt");
    // SetUp wrote the name "x22.qmt" into the file, which is seven bytes.
    EXPECT_EQ(fd.nFileSizeLow, 7u);
    EXPECT_EQ(fd.nFileSizeHigh, 0u);
    EXPECT_EQ(fd.dwFileAttributes, static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    // The high half counts units of 2^32 ticks of 100 ns, about 429 seconds each, since 1601, so
    // it is non-zero for any present-day time.
    EXPECT_NE(fd.ftLastWriteTime.dwHighDateTime, 0u);
    // A pattern without wildcards names one entry, so the second step already reaches the end.
    EXPECT_FALSE(FindNextFileA(h, &fd));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NO_MORE_FILES));
    EXPECT_TRUE(FindClose(h));

    h = FindFirstFileA(PathJoin(m_strDir, "sub.?").c_str(), &fd);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    // Only the folder bit is compared, which leaves other attributes open, unlike the exact check
    // for the file above.
    EXPECT_EQ(fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY, static_cast<DWORD>(FILE_ATTRIBUTE_DIRECTORY));
    EXPECT_TRUE(FindClose(h));
}

// Tests the matcher without a folder. In "*ab" against "aab" the star first takes nothing, "a"
// fits, then "b" meets "a" and fails, so the star has to take one character and try again. "a*a"
// does not match "a", because one character cannot serve both ends of the pattern.
TEST(FileNameMatches, StarAndQuestionMark)
{
    struct ROW { const char* pattern; const char* name; bool bMatch; };
    const ROW rows[] = {
        {"*", "", true},
        {"?", "", false},
        {"a*a", "a", false},
        {"a*a", "aa", true},
        {"a*a", "abba", true},
        {"*ab", "aab", true},
        {"*a*b*c", "xaybzc", true},
        {"*a*b*c", "xaybz", false},
        {"??", "abc", false},
        {"a?c*", "abcdef", true},
        {"*.*", "noext", true},
        {"*.txt", "a.txt.bak", false},
        {"A.TXT", "a.txt", true},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(std::string(r.pattern) + " ~ " + r.name);
        EXPECT_EQ(FileNameMatches(r.pattern, r.name), r.bMatch);
    }
}

}  // namespace
