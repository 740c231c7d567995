// filedelete_test.cpp: deleting a file by its path.
#include "platform/filetest.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(WioFileDelete, DeletesAFileByItsPath)
{
    const std::string strDir = TestFolder();
    const std::string strPath = PathJoin(strDir, "a.txt");
    TestWriteFile(strPath, "x");
    EXPECT_EQ(WioFileDelete(strPath.c_str()), 0);
    EXPECT_FALSE(std::filesystem::exists(strPath));
    EXPECT_EQ(WioFileDelete(strPath.c_str()), -1) << "gone already";
    EXPECT_EQ(WioFileDelete(strDir.c_str()), -1) << "a folder is no file";
    EXPECT_EQ(WioFileDelete(nullptr), -1);
}

}  // namespace
