// createdfile_test.cpp: deleting a file by its path, and the record of a published file that
// takes its file with it.
#include "files/createdfile.h"
#include "platform/filetest.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace {

TEST(CreatedFile, TheRecordDeletesItsFileOnlyWhenAsked)
{
    const std::string strDir = TestFolder();
    struct ROW {
        const char* name;
        BOOL fDelete;
        bool bGone;
    };
    const ROW rows[] = {{"a temporary file goes", TRUE, true}, {"a kept file stays", FALSE, false}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        const std::string strPath = PathJoin(strDir, "page.htm");
        TestWriteFile(strPath, "x");
        { CreatedFile file(strPath.c_str(), r.fDelete); }
        EXPECT_EQ(!std::filesystem::exists(strPath), r.bGone);
    }
    // A file already gone is no error for the record.
    { CreatedFile file(PathJoin(strDir, "missing.htm").c_str(), TRUE); }
}

TEST(CreatedFile, FileDeleteByPath)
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
