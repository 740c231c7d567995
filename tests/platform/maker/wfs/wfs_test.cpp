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
