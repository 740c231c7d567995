// filehandle_test.cpp: CreateFileA's dispositions and the reads, writes, seeks and times of an
// open file handle.
#include "platform/filetest.h"
#include "platform/win/filehandle.h"
#include "platform/win/fileops.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Closes a handle at the end of a scope.
struct HANDLEGUARD {
    // The guard owns this handle. A copy of the guard would close the same handle a second time,
    // so it is built in place and not passed around.
    HANDLE h;
    // The check lets a guard be initialised straight from a CreateFileA call that may fail.
    ~HANDLEGUARD() { if (h != INVALID_HANDLE_VALUE) CloseHandle(h); }
};

// Crosses the five dispositions with a missing and an existing file. CREATE_ALWAYS and OPEN_ALWAYS
// succeed on an existing file and still leave ERROR_ALREADY_EXISTS, which is how a caller learns
// that the file was there before.
TEST(CreateFileA, EachDispositionOnAnExistingAndAMissingFile)
{
    struct ROW {
        const char* name;
        DWORD dwDisposition;
        bool bExists;
        // Kept apart from dwError, since an error code other than ERROR_SUCCESS does not mean that
        // the open failed.
        bool bOpens;
        DWORD dwError;          // the last error after the call
        const char* contents;   // the file afterwards; null when there is none
    };
    const ROW rows[] = {
        {"create new, missing", CREATE_NEW, false, true, ERROR_SUCCESS, ""},
        {"create new, existing", CREATE_NEW, true, false, ERROR_FILE_EXISTS, "old"},
        {"create always, missing", CREATE_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"create always, existing", CREATE_ALWAYS, true, true, ERROR_ALREADY_EXISTS, ""},
        {"open existing, missing", OPEN_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {"open existing, existing", OPEN_EXISTING, true, true, ERROR_SUCCESS, "old"},
        {"open always, missing", OPEN_ALWAYS, false, true, ERROR_SUCCESS, ""},
        {"open always, existing", OPEN_ALWAYS, true, true, ERROR_ALREADY_EXISTS, "old"},
        {"truncate existing, missing", TRUNCATE_EXISTING, false, false, ERROR_FILE_NOT_FOUND, nullptr},
        {"truncate existing, existing", TRUNCATE_EXISTING, true, true, ERROR_SUCCESS, ""},
    };
    const std::string strDir = TestFolder();
    int i = 0;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Each row gets its own name, f0 to f9, so a file left by one row cannot count as existing
        // in the next.
        const std::string strPath = PathJoin(strDir, "f" + std::to_string(i++));
        if (r.bExists)
            TestWriteFile(strPath, "old");
        // An odd value is set first, so the rows that expect ERROR_SUCCESS pass only if a
        // successful call really resets the last error.
        SetLastError(0xDEAD);
        HANDLEGUARD g {CreateFileA(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                   r.dwDisposition, FILE_ATTRIBUTE_NORMAL, nullptr)};
        EXPECT_EQ(g.h != INVALID_HANDLE_VALUE, r.bOpens);
        // Checked before the file helpers below run, as they could change the last error.
        EXPECT_EQ(GetLastError(), r.dwError);
        EXPECT_EQ(PathExists(strPath), r.contents != nullptr);
        if (r.contents != nullptr) {
            EXPECT_EQ(TestReadFile(strPath), r.contents);
        }
    }
}

// Each row is refused for its own reason, and no refusal may touch the file, which is why its
// contents are checked after the loop. Truncating with GENERIC_READ alone is an invalid parameter
// and not a denied access: the request contradicts itself, whatever the file allows. Disposition 9
// lies outside the defined values 1 to 5.
TEST(CreateFileA, RefusesWhatCannotBeOpened)
{
    const std::string strDir = TestFolder();
    const std::string strReadOnly = PathJoin(strDir, "ro");
    TestWriteFile(strReadOnly, "keep");
    ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    struct ROW { const char* name; std::string path; DWORD dwAccess; DWORD dwDisposition; DWORD dwError; };
    const ROW rows[] = {
        {"missing folder", PathJoin(strDir, "no/such"), GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {"folder", strDir, GENERIC_READ, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"write to read-only", strReadOnly, GENERIC_WRITE, OPEN_EXISTING, ERROR_ACCESS_DENIED},
        {"truncate read-only", strReadOnly, GENERIC_WRITE, TRUNCATE_EXISTING, ERROR_ACCESS_DENIED},
        {"truncate without write", strReadOnly, GENERIC_READ, TRUNCATE_EXISTING, ERROR_INVALID_PARAMETER},
        {"empty name", "", GENERIC_READ, OPEN_EXISTING, ERROR_PATH_NOT_FOUND},
        {"bad disposition", strReadOnly, GENERIC_READ, 9, ERROR_INVALID_PARAMETER},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        HANDLEGUARD g {CreateFileA(r.path.c_str(), r.dwAccess, 0, nullptr, r.dwDisposition, 0, nullptr)};
        EXPECT_EQ(g.h, INVALID_HANDLE_VALUE);
        EXPECT_EQ(GetLastError(), r.dwError);
    }
    EXPECT_EQ(TestReadFile(strReadOnly), "keep");
    HANDLEGUARD g {CreateFileA(strReadOnly.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    EXPECT_NE(g.h, INVALID_HANDLE_VALUE) << "reading a read-only file is fine";
}

// Reaching the end is not a failure. From position 6 of 10 bytes a request for 16 succeeds with 4,
// and the next one succeeds with 0, so a reader has to look at the count and not only at the
// return value.
TEST(ReadFile, PastTheEndAnswersAShortCountThenNothing)
{
    const std::string strPath = PathJoin(TestFolder(), "f");
    TestWriteFile(strPath, "0123456789");
    HANDLEGUARD g {CreateFileA(strPath.c_str(), GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr)};
    ASSERT_NE(g.h, INVALID_HANDLE_VALUE);
    ASSERT_EQ(SetFilePointer(g.h, 6, nullptr, FILE_BEGIN), 6u);
    char buf[16] = {};
    // 99 is more than the buffer holds, so a count that the call never wrote would stand out.
    DWORD cb = 99;
    ASSERT_TRUE(ReadFile(g.h, buf, sizeof buf, &cb, nullptr));
    EXPECT_EQ(cb, 4u);
    EXPECT_EQ(std::string(buf, cb), "6789");
    ASSERT_TRUE(ReadFile(g.h, buf, sizeof buf, &cb, nullptr));
    EXPECT_EQ(cb, 0u);
    EXPECT_FALSE(WriteFile(g.h, "x", 1, &cb, nullptr)) << "opened for reading only";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// The rows depend on their order, because each relative move starts where the row before ended.
// With 8 bytes in the file the positions are 3, 5, 1, 8 - 1 = 7 and 8 + 4 = 12.
TEST(SetFilePointer, MovesByEachMethodAndRefusesBeforeTheStart)
{
    const std::string strPath = PathJoin(TestFolder(), "f");
    HANDLEGUARD g {CreateFileA(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
    ASSERT_NE(g.h, INVALID_HANDLE_VALUE);
    DWORD cb = 0;
    ASSERT_TRUE(WriteFile(g.h, "abcdefgh", 8, &cb, nullptr));
    struct ROW { const char* name; LONG lMove; DWORD dwMethod; DWORD dwExpected; };
    const ROW rows[] = {
        {"from the start", 3, FILE_BEGIN, 3},
        {"from here", 2, FILE_CURRENT, 5},
        {"back from here", -4, FILE_CURRENT, 1},
        {"from the end", -1, FILE_END, 7},
        {"past the end", 4, FILE_END, 12},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(SetFilePointer(g.h, r.lMove, nullptr, r.dwMethod), r.dwExpected);
    }
    // From 12 a move by -20 would end at -8, before the start of the file.
    EXPECT_EQ(SetFilePointer(g.h, -20, nullptr, FILE_CURRENT), INVALID_SET_FILE_POINTER);
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_NEGATIVE_SEEK));
    EXPECT_EQ(SetFilePointer(g.h, 0, nullptr, FILE_CURRENT), 12u) << "a refused move leaves the position";

    // With the high word the two halves make one 64-bit distance.
    LONG lHigh = 1;
    // High 1 and low 5 make the position 2^32 + 5. The low half comes back as the return value and
    // the high half through lHigh. Moving past the end does not lengthen the file by itself.
    EXPECT_EQ(SetFilePointer(g.h, 5, &lHigh, FILE_BEGIN), 5u);
    EXPECT_EQ(lHigh, 1);
    lHigh = -1;                              // high -1, low 2: the distance 2 - 4 GiB
    // 2^32 + 5 plus 2 - 2^32 is 7, so the high half must come back as 0.
    EXPECT_EQ(SetFilePointer(g.h, 2, &lHigh, FILE_CURRENT), 7u);
    EXPECT_EQ(lHigh, 0);

    // SetEndOfFile cuts at the position; GetFileSize sees it.
    ASSERT_EQ(SetFilePointer(g.h, 3, nullptr, FILE_BEGIN), 3u);
    // The position is 3, so "abcdefgh" is cut to "abc".
    ASSERT_TRUE(SetEndOfFile(g.h));
    // Preset to 99 to show that GetFileSize writes the high half even when it is zero.
    DWORD dwHigh = 99;
    EXPECT_EQ(GetFileSize(g.h, &dwHigh), 3u);
    EXPECT_EQ(dwHigh, 0u);
    EXPECT_EQ(TestReadFile(strPath), "abc");
}

// Uses a bare handle and no HANDLEGUARD, because the close is itself the step under test and a
// guard would close the handle again at the end.
TEST(CreateFileA, DeleteOnCloseRemovesTheFileWithItsLastHandle)
{
    const std::string strPath = PathJoin(TestFolder(), "scratch");
    HANDLE h = CreateFileA(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_NEW,
                           FILE_FLAG_DELETE_ON_CLOSE, nullptr);
    ASSERT_NE(h, INVALID_HANDLE_VALUE);
    EXPECT_TRUE(PathExists(strPath));
    EXPECT_TRUE(FlushFileBuffers(h));
    EXPECT_TRUE(CloseHandle(h));
    EXPECT_FALSE(PathExists(strPath));
    DWORD cb = 0;
    char ch = 0;
    // No other handle is opened after the close, so the old value cannot have been given out again
    // and must be refused.
    EXPECT_FALSE(ReadFile(h, &ch, 1, &cb, nullptr)) << "a closed handle is invalid";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
}

TEST(SetFileTime, LastWriteTimeRoundTrips)
{
    const std::string strPath = PathJoin(TestFolder(), "f");
    HANDLEGUARD g {CreateFileA(strPath.c_str(), GENERIC_READ | GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr)};
    ASSERT_NE(g.h, INVALID_HANDLE_VALUE);
    // 2001-02-03 04:05:06 UTC: 12,625,646,706 seconds after 1601 in 100-ns ticks.
    const ULONGLONG ull = 12625646706ULL * 10000000ULL + 1230000;
    // The first cast keeps the low 32 bits and the shift brings down the high ones. The 1,230,000
    // extra ticks are 0.123 seconds, so the round trip also covers fractions of a second.
    const FILETIME ft {static_cast<DWORD>(ull), static_cast<DWORD>(ull >> 32)};
    // The null pointers stand for the creation and last access times, which are not being set.
    ASSERT_TRUE(SetFileTime(g.h, nullptr, nullptr, &ft));
    FILETIME ftWrite {};
    FILETIME ftCreate {};
    ASSERT_TRUE(GetFileTime(g.h, &ftCreate, nullptr, &ftWrite));
    EXPECT_EQ(ftWrite.dwLowDateTime, ft.dwLowDateTime);
    EXPECT_EQ(ftWrite.dwHighDateTime, ft.dwHighDateTime);
    // The test never set a creation time, so it can only ask that some plausible one is reported.
    EXPECT_NE(ftCreate.dwHighDateTime, 0u);
    struct stat st {};
    ASSERT_EQ(stat(strPath.c_str(), &st), 0);
    // 12,625,646,706 less the 11,644,473,600 seconds between 1601 and 1970 is 981,173,106.
    EXPECT_EQ(st.st_mtim.tv_sec, 981173106) << "the same instant as a POSIX time";
}

}  // namespace
