// wioplaces_test.cpp: the file layer's path-form open, the atomic rename, temporary names made in
// a folder, flags that carry a value, and a name's file part.
#include "platform/filetest.h"
#include "platform/maker/wio/wio.h"
#include "platform/maker/wio/wiofind.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <set>
#include <string>

namespace {

// Answers false on any failure of stat, not just for a missing file.
bool WioPlacesExists(const std::string& strPath)
{
    struct stat st {};
    return stat(strPath.c_str(), &st) == 0;
}

// One rename over an existing target succeeds, then three that must fail are tried on the result,
// with the error code and the surviving content checked after each.
TEST(WioPlaces, RenameReplacesTheTargetInOneStepOrLeavesBothFilesAsTheyWere)
{
    const std::string strDir = TestFolder();
    const std::string strOld = PathJoin(strDir, "old");
    const std::string strNew = PathJoin(strDir, "new");
    TestWriteFile(strOld, "moved");
    TestWriteFile(strNew, "replaced");
    ASSERT_EQ(WioFileRename(strOld.c_str(), strNew.c_str()), 0);
    EXPECT_FALSE(WioPlacesExists(strOld));
    EXPECT_EQ(TestReadFile(strNew), "moved");

    struct ROW {
        const char* name;
        std::string from, to;
        int nError;
    } rows[] = {
        {"a missing source", PathJoin(strDir, "none"), strNew, kWioErrNotFound},
        {"into a missing folder", strNew, PathJoin(strDir, "no/where"), kWioErrNoPath},
        {"an empty name", strNew, "", kWioErrBadArg},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        // Reset for each row, so that a code left by the row before cannot pass for this one's.
        commonerr = 0;
        EXPECT_EQ(WioFileRename(row.from.c_str(), row.to.c_str()), -1);
        EXPECT_EQ(commonerr, row.nError);
        // strNew is the target in the first row and the source in the other two, so this one check
        // covers both sides of a failed rename.
        EXPECT_EQ(TestReadFile(strNew), "moved");
    }
    EXPECT_EQ(WioFileRename(nullptr, strNew.c_str()), -1);
}

// Covers the made names, the defaults for null arguments, and the refusals: a short buffer, a
// missing folder and a prefix with a slash.
TEST(WioPlaces, TemporaryNamesAreNewFilesOfTheirOwnInTheFolder)
{
    const std::string strDir = TestFolder();
    std::set<std::string> names;
    // The files are not deleted between rounds, so each call has to step around the names already
    // taken. The set drops duplicates, so its size of 5 proves that all differ.
    for (int i = 0; i < 5; ++i) {
        char sz[300];
        // The answer is the length without the terminator, and 0 means failure.
        const int cch = WioTempFileName(strDir.c_str(), "long prefix", sz, sizeof sz);
        ASSERT_GT(cch, 0);
        EXPECT_EQ(int(std::strlen(sz)), cch);
        EXPECT_EQ(PathParent(sz), strDir);
        EXPECT_EQ(PathFileName(sz).substr(0, 3), "lon") << "at most three characters of the prefix";
        EXPECT_EQ(PathExtension(sz), "tmp");
        EXPECT_TRUE(WioPlacesExists(sz)) << "the name is taken by an empty file";
        names.insert(sz);
    }
    EXPECT_EQ(names.size(), 5u);

    char szTemp[300];
    // A null folder stands for the one WioGetTempFilesPath answers, and a null prefix for "qm".
    ASSERT_GT(WioTempFileName(nullptr, nullptr, szTemp, sizeof szTemp), 0);
    char szFolder[300];
    ASSERT_GT(WioGetTempFilesPath(szFolder, sizeof szFolder), 0);
    EXPECT_EQ(PathParent(szTemp), std::string(szFolder));
    EXPECT_EQ(PathFileName(szTemp).substr(0, 2), "qm");
    (void)WioFileDelete(szTemp);

    // Eight bytes cannot hold the folder, a slash and a name ending in ".tmp". The "x" put in
    // first shows that the failing call clears the buffer.
    char szSmall[8] = "x";
    EXPECT_EQ(WioTempFileName(strDir.c_str(), "qm", szSmall, sizeof szSmall), 0);
    EXPECT_STREQ(szSmall, "") << "a cut name is never answered";
    EXPECT_EQ(WioTempFileName(PathJoin(strDir, "missing").c_str(), "qm", szTemp, sizeof szTemp), 0);
    EXPECT_EQ(commonerr, kWioErrNoPath);
    // A slash in the prefix would move the file out of the folder asked for, so it is refused.
    EXPECT_EQ(WioTempFileName(strDir.c_str(), "a/b", szTemp, sizeof szTemp), 0);
}

TEST(WioPlaces, PathOpenAndTheFilePartOfAName)
{
    const std::string strPath = PathJoin(TestFolder(), "plain.txt");
    WFILE* pFile = WioFileOpen(strPath.c_str(), kWioRead | kWioWrite | kWioCreate);
    ASSERT_NE(pFile, nullptr);
    EXPECT_EQ(wwrite(pFile, "abc", 3), 3);
    EXPECT_EQ(wclose(pFile), 0);
    EXPECT_EQ(TestReadFile(strPath), "abc");
    EXPECT_EQ(WioFileOpen(nullptr, kWioRead), nullptr);

    struct ROW {
        const char* name;
        WORD wForm;
        // Read as 8-bit or 16-bit text according to wForm. Being a void pointer, it lets a
        // mismatched pair compile, so the two must be kept in step by hand.
        const void* pValue;
        std::u16string file;       // u"-": no answer
    } rows[] = {
        {"8-bit path", kQmfnAnsi, "/home/ann/letters/\xC3\xA9t\xC3\xA9.qmd", u"\u00e9t\u00e9.qmd"},
        {"16-bit path", kQmfnWide, u"/tmp/x/report.qmd", u"report.qmd"},
        {"no folder", kQmfnAnsi, "alone", u"alone"},
        {"a folder", kQmfnAnsi, "/tmp/dir/", u""},
    };
    for (const ROW& row : rows) {
        SCOPED_TRACE(row.name);
        QMFNAME* pName = WioQMFNameAlloc(row.wForm, row.pValue);
        ASSERT_NE(pName, nullptr);
        // This is the file layer's trunc, not the maths function. It answers 16-bit text for
        // either kind of record, in a string the caller frees with wfree. A path ending in a slash
        // gives an empty string; only a null record gives null.
        WCHAR* pwz = trunc(pName);
        ASSERT_NE(pwz, nullptr);
        EXPECT_EQ(std::u16string(pwz), row.file);
        wfree(pwz);
        wfreeQMFNAME(pName);
    }
    EXPECT_EQ(trunc(nullptr), nullptr);
    // Closing a null search counts as success.
    EXPECT_EQ(WioFindClose(nullptr), 0);
}

// The flags are state shared across the layer, so the test works on one bit and clears it again
// before it ends.
TEST(WioPlaces, AFlagCarriesAValueUntilItIsCleared)
{
    // The checks compare addresses, not bytes: the flag hands back the very pointer it was given,
    // so the block has to outlive its use there.
    static const BYTE abBlock[4] = {1, 2, 3, 4};
    constexpr DWORD kFlag = 0x40000000;
    const DWORD dwBefore = WioFlags();
    // Setting answers the previous value, so null here also requires that nothing gave this flag a
    // value earlier.
    EXPECT_EQ(WioFlagValueSet(kFlag, abBlock, 0), nullptr);
    EXPECT_NE(WioFlags() & kFlag, 0u);
    EXPECT_EQ(WioFlagValue(kFlag), abBlock);
    // A null value clears the bit as well as the pointer, as the next check shows.
    EXPECT_EQ(WioFlagValueSet(kFlag, nullptr, 0), abBlock) << "answers the value before";
    EXPECT_EQ(WioFlags() & kFlag, 0u);

    (void)WioFlagValueSet(kFlag, abBlock, 0);
    (void)WioFlagsClear(kFlag);
    EXPECT_EQ(WioFlagValue(kFlag), nullptr) << "a cleared flag keeps no value";
    (void)WioFlagsSet(kFlag);
    EXPECT_EQ(WioFlagValue(kFlag), nullptr) << "setting the flag again gives it no old value";
    (void)WioFlagsClear(kFlag);

    EXPECT_EQ(WioFlagValueSet(0x3, abBlock, 0), nullptr) << "two bits are not one flag";
    // Compared with the state saved at the start, because the refused call must leave both low
    // bits as they were, set or not.
    EXPECT_EQ(WioFlags() & 0x3, dwBefore & 0x3);
}

}  // namespace
