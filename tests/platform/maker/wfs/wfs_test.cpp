// wfs_test.cpp: the file-system functions of the shared-services library.
#include "platform/maker/wfs/wfs.h"

#include "platform/path.h"
#include "support/testhome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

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

TEST(WfsPathSplit, FolderAndName)
{
    std::string strFolder, strName;
    WfsPathSplit("/a/b/c.txt", &strFolder, &strName);
    EXPECT_EQ(strFolder, "/a/b");
    EXPECT_EQ(strName, "c.txt");
    WfsPathSplit("plain", nullptr, &strName);
    EXPECT_EQ(strName, "plain");
    WfsPathSplit(nullptr, &strFolder, &strName);
    EXPECT_EQ(strFolder, "");
    EXPECT_EQ(strName, "");
}

TEST(SquashFilename, MiddleComponentsGoFirstThenTheEnd)
{
    struct ROW { const char* name; const char* pszPath; int cxRoom; const char* pszResult; };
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
