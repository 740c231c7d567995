// fileops_test.cpp: attributes, copy, move, delete and folders by name.
#include "platform/filetest.h"
#include "platform/win/fileops.h"
#include "platform/win/winerror.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <string>
#include <sys/stat.h>

namespace {

// The attributes are compared exactly. A plain file reports ARCHIVE and a name with a leading dot
// reports HIDDEN alone, although nothing set that attribute. When only the last part of a path is
// missing the error is ERROR_FILE_NOT_FOUND; when the way to it is missing, or leads through a
// file, it is ERROR_PATH_NOT_FOUND.
TEST(GetFileAttributesA, AnswersForEachKindOfName)
{
    const std::string strDir = TestFolder();
    const std::string strPlain = PathJoin(strDir, "plain.txt");
    const std::string strHidden = PathJoin(strDir, ".hidden");
    const std::string strReadOnly = PathJoin(strDir, "ro.txt");
    TestWriteFile(strPlain, "p");
    TestWriteFile(strHidden, "h");
    TestWriteFile(strReadOnly, "r");
    ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    struct ROW { const char* name; std::string path; DWORD dwAttributes; DWORD dwError; };
    const ROW rows[] = {
        {"plain file", strPlain, FILE_ATTRIBUTE_ARCHIVE, 0},
        {"folder", strDir, FILE_ATTRIBUTE_DIRECTORY, 0},
        {"hidden file", strHidden, FILE_ATTRIBUTE_HIDDEN, 0},
        {"read-only file", strReadOnly, FILE_ATTRIBUTE_READONLY, 0},
        {"missing file", PathJoin(strDir, "missing"), INVALID_FILE_ATTRIBUTES, ERROR_FILE_NOT_FOUND},
        {"missing folder", PathJoin(strDir, "nodir/missing"), INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
        {"below a file", PathJoin(strPlain, "x"), INVALID_FILE_ATTRIBUTES, ERROR_PATH_NOT_FOUND},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Set to 0 so that the successful rows also show that the call leaves the last error
        // alone.
        SetLastError(0);
        EXPECT_EQ(GetFileAttributesA(r.path.c_str()), r.dwAttributes);
        EXPECT_EQ(GetLastError(), r.dwError);
    }
    // Clearing the attribute gives the owner write permission back.
    ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_NORMAL));
    // NORMAL is what was set, but ARCHIVE is what comes back, the same answer as for a file that
    // was never changed.
    EXPECT_EQ(GetFileAttributesA(strReadOnly.c_str()), static_cast<DWORD>(FILE_ATTRIBUTE_ARCHIVE));
    EXPECT_FALSE(SetFileAttributesA(PathJoin(strDir, "missing").c_str(), FILE_ATTRIBUTE_NORMAL));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

// The steps build on each other: the refused copy must leave "old" in place for the next one to
// replace, and the read-only attribute comes last because it blocks any further copy to that
// target.
TEST(CopyFileA, FailIfExistsRefusesAndOtherwiseReplaces)
{
    const std::string strDir = TestFolder();
    const std::string strFrom = PathJoin(strDir, "from");
    const std::string strTo = PathJoin(strDir, "to");
    TestWriteFile(strFrom, "new bytes");
    TestWriteFile(strTo, "old");
    EXPECT_FALSE(CopyFileA(strFrom.c_str(), strTo.c_str(), /*bFailIfExists=*/TRUE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_EXISTS));
    EXPECT_EQ(TestReadFile(strTo), "old");

    EXPECT_TRUE(CopyFileA(strFrom.c_str(), strTo.c_str(), /*bFailIfExists=*/FALSE));
    EXPECT_EQ(TestReadFile(strTo), "new bytes");
    EXPECT_EQ(TestReadFile(strFrom), "new bytes");

    // A new copy keeps the source's last write time.
    const timespec times[2] = {{1000000000, 0}, {1000000000, 500}};
    // The first entry is the access time and the second the write time. Only the second has 500
    // ns, so the check on the copy would notice if the two were mixed up or the fraction dropped.
    ASSERT_EQ(utimensat(AT_FDCWD, strFrom.c_str(), times, 0), 0);
    const std::string strFresh = PathJoin(strDir, "fresh");
    // The flag refuses only an existing target, so a copy to a free name succeeds with it.
    EXPECT_TRUE(CopyFileA(strFrom.c_str(), strFresh.c_str(), /*bFailIfExists=*/TRUE));
    EXPECT_EQ(TestReadFile(strFresh), "new bytes");
    struct stat st {};
    ASSERT_EQ(stat(strFresh.c_str(), &st), 0);
    EXPECT_EQ(st.st_mtim.tv_sec, 1000000000);
    EXPECT_EQ(st.st_mtim.tv_nsec, 500);

    EXPECT_FALSE(CopyFileA(PathJoin(strDir, "missing").c_str(), strTo.c_str(), FALSE));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
    ASSERT_TRUE(SetFileAttributesA(strTo.c_str(), FILE_ATTRIBUTE_READONLY));
    EXPECT_FALSE(CopyFileA(strFrom.c_str(), strTo.c_str(), FALSE)) << "a read-only target stays";
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// The file moves from strFrom to strTo and back again, so each step relies on the one before
// having freed its source name.
TEST(MoveFileExA, ReplacesOnlyWhenAskedTo)
{
    const std::string strDir = TestFolder();
    const std::string strFrom = PathJoin(strDir, "from");
    const std::string strTo = PathJoin(strDir, "to");
    TestWriteFile(strFrom, "moved");
    TestWriteFile(strTo, "old");

    EXPECT_FALSE(MoveFileExA(strFrom.c_str(), strTo.c_str(), 0));
    // A taken name gives ERROR_ALREADY_EXISTS here, whereas CopyFileA reports ERROR_FILE_EXISTS
    // for the same situation.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // MoveFileA takes no flags and refuses a taken target just like MoveFileExA with 0.
    EXPECT_FALSE(MoveFileA(strFrom.c_str(), strTo.c_str()));
    EXPECT_EQ(TestReadFile(strTo), "old");
    EXPECT_TRUE(PathExists(strFrom));

    EXPECT_TRUE(MoveFileExA(strFrom.c_str(), strTo.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(TestReadFile(strTo), "moved");
    EXPECT_FALSE(PathExists(strFrom));

    EXPECT_TRUE(MoveFileA(strTo.c_str(), strFrom.c_str())) << "a free name needs no flag";
    EXPECT_EQ(TestReadFile(strFrom), "moved");
    // strFrom exists here, so the error can only concern the missing target folder; in the next
    // call the source is what is missing.
    EXPECT_FALSE(MoveFileA(strFrom.c_str(), PathJoin(strDir, "nodir/x").c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));
    EXPECT_FALSE(MoveFileA(PathJoin(strDir, "missing").c_str(), strTo.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));

    // A folder is never replaced by a file.
    const std::string strSub = PathJoin(strDir, "sub");
    ASSERT_TRUE(CreateDirectoryA(strSub.c_str(), nullptr));
    // Even MOVEFILE_REPLACE_EXISTING does not help here, and the error is ERROR_ACCESS_DENIED
    // instead of ERROR_ALREADY_EXISTS.
    EXPECT_FALSE(MoveFileExA(strFrom.c_str(), strSub.c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ACCESS_DENIED));
}

// The order of the rows matters: the first deletes strFile, and the second expects to find it
// gone.
TEST(DeleteFileA, RemovesFilesOnly)
{
    const std::string strDir = TestFolder();
    const std::string strFile = PathJoin(strDir, "f");
    const std::string strReadOnly = PathJoin(strDir, "ro");
    TestWriteFile(strFile, "x");
    TestWriteFile(strReadOnly, "x");
    // In POSIX, removing a file needs write permission on its folder and not on the file. The
    // refusal expected for this file therefore has to come from DeleteFileA looking at the
    // attribute.
    ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    struct ROW { const char* name; std::string path; BOOL bDeleted; DWORD dwError; };
    const ROW rows[] = {
        {"plain file", strFile, TRUE, 0},
        {"already gone", strFile, FALSE, ERROR_FILE_NOT_FOUND},
        {"read-only file", strReadOnly, FALSE, ERROR_ACCESS_DENIED},
        {"folder", strDir, FALSE, ERROR_ACCESS_DENIED},
        {"missing folder", PathJoin(strDir, "nodir/f"), FALSE, ERROR_PATH_NOT_FOUND},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        SetLastError(0);
        EXPECT_EQ(DeleteFileA(r.path.c_str()), r.bDeleted);
        EXPECT_EQ(GetLastError(), r.dwError);
    }
    EXPECT_FALSE(PathExists(strFile));
    // The refused delete must leave the file in place, not merely report an error.
    EXPECT_TRUE(PathExists(strReadOnly));
}

TEST(CreateDirectoryA, CreatesOneLevelAndRemoveDirectoryAOnlyEmptyFolders)
{
    const std::string strDir = TestFolder();
    const std::string strSub = PathJoin(strDir, "sub");
    EXPECT_TRUE(CreateDirectoryA(strSub.c_str(), nullptr));
    EXPECT_TRUE(PathIsFolder(strSub));
    EXPECT_FALSE(CreateDirectoryA(strSub.c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    // The folder "a" does not exist, and the call does not create it on the way to "b".
    EXPECT_FALSE(CreateDirectoryA(PathJoin(strDir, "a/b").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_PATH_NOT_FOUND));

    // The file serves twice: it makes the folder non-empty, and it is a name that exists but is no
    // folder, which gives ERROR_DIRECTORY.
    const std::string strFile = PathJoin(strSub, "f");
    TestWriteFile(strFile, "x");
    EXPECT_FALSE(RemoveDirectoryA(strSub.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIR_NOT_EMPTY));
    EXPECT_FALSE(RemoveDirectoryA(strFile.c_str()));
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_DIRECTORY));
    // Uses plain unlink, so the check on the folder calls does not depend on DeleteFileA.
    ASSERT_EQ(unlink(strFile.c_str()), 0);
    EXPECT_TRUE(RemoveDirectoryA(strSub.c_str()));
    EXPECT_FALSE(PathExists(strSub));
    EXPECT_FALSE(RemoveDirectoryA(strSub.c_str()));
    // The parent folder still exists and only the last part is missing, hence ERROR_FILE_NOT_FOUND
    // and not ERROR_PATH_NOT_FOUND.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_FILE_NOT_FOUND));
}

}  // namespace
