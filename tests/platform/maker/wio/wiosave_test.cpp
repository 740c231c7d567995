// wiosave_test.cpp: saves of the file layer that land whole or not at all: the shadow beside the
// file, commit and revert (with and without a converted temporary file), the size cut, the
// attributes, copies and the namespace open's save modes.
#include "files/fakeitem.h"
#include "platform/filetest.h"
#include "platform/path.h"
#include "platform/maker/wio/wio.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>

namespace {

// The names in a folder, so that a test sees whether a shadow was left behind.
int FilesIn(const std::string& strDir)
{
    // Counts every entry directly in the folder, whatever its name, so a shadow is noticed without
    // the test knowing what it is called.
    int n = 0;
    for (const auto& e : std::filesystem::directory_iterator(strDir)) {
        (void)e;
        ++n;
    }
    return n;
}

// Reads through the open record rather than by path, so during a save it sees the shadow. It
// leaves the position at the end, and callers must seek before they write.
std::string ReadAll(WFILE* pFile)
{
    std::string str(size_t(wfsize(pFile)), '\0');
    EXPECT_EQ(wseek(pFile, 0, 0), 0);
    EXPECT_EQ(wread(pFile, str.data(), DWORD(str.size())), LONG(str.size()));
    return str;
}

// Runs each way a save can end, on a file that exists and on one that does not. The record is read
// with ReadAll and the disk with TestReadFile, so the two views can differ until the commit.
TEST(WioSave, TheFileChangesOnlyAtTheCommit)
{
    struct ROW {
        const char* name;
        bool fExists;
        int nEnd;               // 0 commit, 1 revert, 2 close without either
        const char* pszAfter;   // the file afterwards; null: no file
    } rows[] = {
        {"existing, committed", true, 0, "new text"},
        {"existing, reverted", true, 1, "old content here"},
        {"existing, closed unsaved", true, 2, "old content here"},
        {"missing, committed", false, 0, "new text"},
        {"missing, reverted", false, 1, nullptr},
        {"missing, closed unsaved", false, 2, nullptr},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Each row needs an empty folder: a letter.qmd left by an earlier row would break the rows
        // that start without the file.
        const std::string strDir = TestFolder();
        const std::string strPath = PathJoin(strDir, "letter.qmd");
        if (row.fExists)
            TestWriteFile(strPath, "old content here");
        // Taken before the save opens, so that a leftover shadow shows up as one entry too many at
        // the end.
        const int nFilesBefore = FilesIn(strDir);
        WFILE* pFile = WioFileOpenForSave(strPath.c_str(), kWioModeSave);
        ASSERT_NE(pFile, nullptr);
        EXPECT_TRUE(WioFileInSave(pFile));
        if (row.fExists) {
            EXPECT_EQ(ReadAll(pFile), "old content here") << "the shadow starts as the file";
        }
        // Needed because ReadAll has just moved the position to the end in the rows where the file
        // exists.
        ASSERT_EQ(wseek(pFile, 0, 0), 0);
        ASSERT_EQ(wwrite(pFile, "new text", 8), 8);
        // Cuts the file where the write ended. Without it the 8 new bytes would lie over the 16
        // old ones and read "new textent here".
        ASSERT_EQ(WioStreamSetSize(pFile, -1, -1), 0);
        EXPECT_EQ(ReadAll(pFile), "new text") << "reads see what was written";
        EXPECT_EQ(std::filesystem::exists(strPath), row.fExists) << "nothing lands before the commit";
        if (row.fExists) {
            EXPECT_EQ(TestReadFile(strPath), "old content here");
        }
        // A row with nEnd 2 takes neither branch, which leaves it to wclose to drop the shadow.
        if (row.nEnd == 0) {
            // With no temporary file given, what lands is the content written to the record
            // itself.
            ASSERT_EQ(WioStreamCommit(pFile, nullptr, 0), 0);
            EXPECT_FALSE(WioFileInSave(pFile));
            EXPECT_EQ(ReadAll(pFile), "new text") << "the record reads the committed file";
        } else if (row.nEnd == 1) {
            ASSERT_EQ(WioStreamRevert(pFile), 0);
            if (row.fExists) {
                EXPECT_EQ(ReadAll(pFile), "old content here");
            }
        }
        EXPECT_EQ(wclose(pFile), 0);
        if (row.pszAfter == nullptr) {
            EXPECT_FALSE(std::filesystem::exists(strPath));
        } else {
            EXPECT_EQ(TestReadFile(strPath), row.pszAfter);
        }
        // One more file is expected only where none existed and the save was committed; replacing
        // an existing file leaves the count as it was.
        EXPECT_EQ(FilesIn(strDir), nFilesBefore + (row.pszAfter != nullptr && !row.fExists ? 1 : 0))
            << "no shadow is left behind";
    }
}

// Starts the save on a record that is already open, makes the first commit fail, reverts, and then
// saves again through the same record.
TEST(WioSave, AnOpenRecordSavesInPlaceAndAFailedCommitReverts)
{
    const std::string strDir = TestFolder();
    const std::string strPath = PathJoin(strDir, "kept.qmd");
    TestWriteFile(strPath, "first version");
    QMFNAME name{kQmfnAnsi, const_cast<char*>(strPath.c_str()), nullptr};
    WFILE* pFile = wopen(&name, kWioRead | kWioWrite | kWioExclusive);
    ASSERT_NE(pFile, nullptr);
    // From here on writes go to the shadow, though the record was opened for plain reading and
    // writing.
    ASSERT_EQ(WioFileBeginSave(pFile), 0);
    ASSERT_EQ(wseek(pFile, 0, 0), 0);
    ASSERT_EQ(wwrite(pFile, "second", 6), 6);
    ASSERT_EQ(WioStreamSetSize(pFile, -1, -1), 0);
    // Arms a single failure: the second commit below succeeds without anything being switched off.
    WioFailNextCommitForTest();
    EXPECT_EQ(WioStreamCommit(pFile, nullptr, 0), -1);
    EXPECT_EQ(commonerr, kWioErrIo);
    EXPECT_TRUE(WioFileInSave(pFile)) << "a failed commit leaves the save open for the revert";
    EXPECT_EQ(TestReadFile(strPath), "first version");
    // The failed commit did not end the save, so the revert does, and the record goes back to the
    // file's own content before the next save begins.
    ASSERT_EQ(WioStreamRevert(pFile), 0);
    EXPECT_EQ(ReadAll(pFile), "first version");
    // The same record saves again and lands this time.
    ASSERT_EQ(WioFileBeginSave(pFile), 0);
    ASSERT_EQ(wseek(pFile, 0, 0), 0);
    ASSERT_EQ(wwrite(pFile, "third", 5), 5);
    // "third" covers only the first 5 of 13 bytes; uncut, the file would become "third version".
    ASSERT_EQ(WioStreamSetSize(pFile, -1, -1), 0);
    ASSERT_EQ(WioStreamCommit(pFile, nullptr, 0), 0);
    EXPECT_EQ(TestReadFile(strPath), "third");
    EXPECT_EQ(wclose(pFile), 0);
    EXPECT_EQ(FilesIn(strDir), 1);
}

// The record and the temporary file are given different text, so the result tells which of them
// the commit used.
TEST(WioSave, ACommitWithATemporaryFileTakesItsContent)
{
    const std::string strDir = TestFolder();
    const std::string strPath = PathJoin(strDir, "out.txt");
    TestWriteFile(strPath, "previous");
    WFILE* pFile = WioFileOpenForSave(strPath.c_str(), kWioModeSave);
    ASSERT_NE(pFile, nullptr);
    ASSERT_EQ(wwrite(pFile, "native form", 11), 11);
    char szTemp[300] = {};
    // Made in the same folder, so the count at the end also covers this file, and it has to be
    // deleted before then.
    ASSERT_GT(WioTempFileName(strDir.c_str(), "qm", szTemp, sizeof szTemp), 0);
    WFILE* pTemp = WioFileOpen(szTemp, kWioModeSaveTemp);
    ASSERT_NE(pTemp, nullptr);
    ASSERT_EQ(wwrite(pTemp, "converted", 9), 9);
    // The commit takes the content of pTemp but not the record: the test still closes it and
    // deletes its file.
    ASSERT_EQ(WioStreamCommit(pFile, pTemp, 0), 0);
    EXPECT_EQ(TestReadFile(strPath), "converted");
    // The record follows the committed file, so "native form" can no longer be read through it.
    EXPECT_EQ(ReadAll(pFile), "converted");
    EXPECT_EQ(wclose(pTemp), 0);
    (void)WioFileDelete(szTemp);
    EXPECT_EQ(wclose(pFile), 0);
    EXPECT_EQ(FilesIn(strDir), 1) << "neither shadow nor temporary file is left";
}

TEST(WioSave, AttributesCopiesAndReadOnlyTargets)
{
    const std::string strDir = TestFolder();
    const std::string strPath = PathJoin(strDir, "a.qmd");
    TestWriteFile(strPath, "abc");
    // Starts as a value other than 0, so the check proves that the call stored its answer.
    DWORD dwAttr = 0xFF;
    ASSERT_EQ(WioFileGetAttributes(strPath.c_str(), &dwAttr), 0);
    EXPECT_EQ(dwAttr, 0u);
    ASSERT_EQ(chmod(strPath.c_str(), 0444), 0);
    ASSERT_EQ(WioFileGetAttributes(strPath.c_str(), &dwAttr), 0);
    EXPECT_EQ(dwAttr, kWioAttrReadOnly);
    commonerr = 0;
    // A read-only target is turned down when the save opens, before a caller has written anything
    // that could be lost at the commit.
    EXPECT_EQ(WioFileOpenForSave(strPath.c_str(), kWioModeSave), nullptr);
    EXPECT_EQ(commonerr, kWioErrAccess);
    EXPECT_EQ(WioFileGetAttributes(PathJoin(strDir, "none").c_str(), &dwAttr), -1);
    EXPECT_EQ(commonerr, kWioErrNotFound);

    const std::string strCopy = PathJoin(strDir, "a.BK!");
    // Longer than the 3 bytes copied over it, so a copy that did not shorten the target would
    // leave part of the old text behind.
    TestWriteFile(strCopy, "older backup, longer");
    // The target comes first and the source second.
    ASSERT_EQ(WioFileCopy(strCopy.c_str(), strPath.c_str()), 0);
    EXPECT_EQ(TestReadFile(strCopy), "abc");
    EXPECT_EQ(WioFileCopy(strCopy.c_str(), PathJoin(strDir, "none").c_str()), -1);
    EXPECT_EQ(TestReadFile(strCopy), "abc") << "a failed copy leaves the target";
    // Only the file and its backup remain: the refused save left no shadow, and the failed copy no
    // partial file.
    EXPECT_EQ(FilesIn(strDir), 2);

    WFILE* pTemp = WioTempFileOpen(11);
    ASSERT_NE(pTemp, nullptr);
    // Copied into a string now, because the name is needed after wclose and must not be read
    // through a closed record.
    const std::string strTemp = static_cast<const char*>(wfilename(pTemp)->pValue);
    EXPECT_EQ(wwrite(pTemp, "xyz", 3), 3);
    EXPECT_EQ(WioFileTell(pTemp), 3);
    // Here the size is given outright, where -1 in the other tests cuts at the position: three
    // bytes become one.
    ASSERT_EQ(WioStreamSetSize(pTemp, 1, 0), 0);
    EXPECT_EQ(wfsize(pTemp), 1);
    EXPECT_EQ(wclose(pTemp), 0);
    EXPECT_FALSE(std::filesystem::exists(strTemp)) << "a temporary file goes when closed";
}

// No call begins a save here: WioMonikerOpen decides from the mode alone whether writes go to a
// shadow or straight to the file.
TEST(WioSave, TheNamespaceOpenSavesInItsSaveModes)
{
    struct ROW {
        const char* name;
        DWORD dwMode;
        bool fSave;
    } rows[] = {
        {"save", kWioModeSave, true},
        {"compound save", kWioModeSaveCompound, true},
        {"compound reopen", kWioModeReopenCompound, true},
        {"read-write open", 0x4000083, false},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        const std::string strPath = PathJoin(TestFolder(), "item.qmd");
        TestWriteFile(strPath, "was");
        CFakeNameItem item(u"item.qmd");
        // The item leads to the file through this property. Copying the bytes into 16-bit units
        // works for an ASCII path only.
        item.props[kOfobPropFileName] = std::u16string(strPath.begin(), strPath.end());
        WFILE* pFile = WioMonikerOpen(&item, row.dwMode, nullptr);
        ASSERT_NE(pFile, nullptr);
        EXPECT_EQ(WioFileInSave(pFile), row.fSave);
        ASSERT_EQ(wseek(pFile, 0, 0), 0);
        // The new text is as long as the old, so the size needs no cut in any mode.
        ASSERT_EQ(wwrite(pFile, "now", 3), 3);
        // Read by path while the record is still open, which shows where the write went before
        // closing can change anything.
        EXPECT_EQ(TestReadFile(strPath), row.fSave ? "was" : "now");
        EXPECT_EQ(wclose(pFile), 0);
        EXPECT_EQ(TestReadFile(strPath), row.fSave ? "was" : "now") << "closing drops an uncommitted save";
    }
}

}  // namespace
