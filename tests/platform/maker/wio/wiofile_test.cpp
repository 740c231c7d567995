// wiofile_test.cpp: open-file records of the file layer: open modes, short reads, seeks,
// temporary files and deleting by name.
#include "platform/filetest.h"
#include "platform/maker/wio/wio.h"
#include "platform/userdirs.h"
#include "platform/win/fileops.h"
#include "platform/win/heap.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <iterator>
#include <string>

namespace {

// A kind-0 name record that frees itself.
struct NAMEGUARD {
    QMFNAME* p;
    // The record is made before the open and freed after it, whatever wopen answers: an open file
    // carries a name of its own, reached through wfilename.
    explicit NAMEGUARD(const std::string& strPath) : p(WioQMFNameAlloc(kQmfnAnsi, strPath.c_str())) {}
    ~NAMEGUARD() { wfreeQMFNAME(p); }
};

// The first bytes of a document file, then a little more.
const std::string kDocBytes("\xFFQMC\x10\x00\x00\x00rest", 12);

// Each row opens one file, tries to write a single byte at its start, closes it and compares what
// is on disk. That shows in one pass whether the mode creates, keeps or replaces a file and
// whether it allows writing.
TEST(Wopen, OpenModesOnExistingAndMissingFiles)
{
    struct ROW {
        const char* name;
        DWORD dwMode;
        bool bExists;
        bool bOpens;
        int nError;             // commonerr after a failed open
        bool bWritable;
        // Set only in the rows whose mode has the 0x80 bit; the same bytes opened without it give
        // 0.
        WORD wKind;
        // Null means the original bytes are kept, with the first one turned into 'W' if the file
        // is writable.
        const char* contents;   // the file after the open (and a write of "W" when writable)
    };
    const ROW rows[] = {
        {"document, read-write", 0x4000083, true, true, 0, true, kWioKindDocument, nullptr},
        {"document, read-only", 0x81, true, true, 0, false, kWioKindDocument, nullptr},
        {"read-write without kind", 0x4000003, true, true, 0, true, 0, nullptr},
        {"read-only", 0x1, true, true, 0, false, 0, nullptr},
        {"read-write, missing", 0x4000003, false, false, kWioErrNotFound, false, 0, nullptr},
        {"document, missing", 0x81, false, false, kWioErrNotFound, false, 0, nullptr},
        {"create, missing", 0x400000B, false, true, 0, true, 0, "W"},
        {"create, existing keeps", 0x400000B, true, true, 0, true, 0, nullptr},
        {"new file replaces", 0x40B, true, true, 0, true, 0, "W"},
    };
    const std::string strDir = TestFolder();
    int i = 0;
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // Every row gets a name not used before, so a file that is meant to be missing cannot be
        // left over from an earlier row.
        const std::string strPath = PathJoin(strDir, "f" + std::to_string(i++));
        if (r.bExists)
            TestWriteFile(strPath, kDocBytes);
        NAMEGUARD name(strPath);
        // Cleared for each row, as a successful open is expected to leave it at 0 and an old error
        // would look like a new one.
        commonerr = 0;
        WFILE* pFile = wopen(name.p, r.dwMode);
        EXPECT_EQ(pFile != nullptr, r.bOpens);
        EXPECT_EQ(commonerr, r.nError);
        if (pFile == nullptr)
            continue;
        EXPECT_EQ(pFile->wKind, r.wKind);
        EXPECT_EQ(wtell(pFile), 0);
        // The write goes to position 0. In "create, existing keeps" it replaces one byte of
        // twelve; in "new file replaces" it is the whole file.
        EXPECT_EQ(wwrite(pFile, "W", 1) == 1, r.bWritable);
        if (!r.bWritable) {
            EXPECT_EQ(commonerr, kWioErrAccess);
        }
        EXPECT_EQ(wclose(pFile), 0);
        std::string strExpected = r.contents != nullptr ? r.contents : kDocBytes;
        if (r.contents == nullptr && r.bWritable)
            strExpected[0] = 'W';
        EXPECT_EQ(TestReadFile(strPath), strExpected);
    }
}

// Every refusal has its own code, so a caller can tell a locked or read-only file from a folder or
// a missing path. WioFileError must answer the same value as commonerr.
TEST(Wopen, RefusalsSayWhy)
{
    const std::string strDir = TestFolder();
    const std::string strReadOnly = PathJoin(strDir, "ro");
    TestWriteFile(strReadOnly, "keep");
    ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    struct ROW { const char* name; std::string path; DWORD dwMode; int nError; };
    const ROW rows[] = {
        {"read-only file for writing", strReadOnly, 0x4000003, kWioErrAccess},
        {"read-only file replaced", strReadOnly, 0x40B, kWioErrAccess},
        {"folder", strDir, 0x1, kWioErrNotFile},
        {"missing folder", PathJoin(strDir, "nodir/f"), 0x1, kWioErrNoPath},
        {"missing folder, create", PathJoin(strDir, "nodir/f"), 0x40B, kWioErrNoPath},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        NAMEGUARD name(r.path);
        commonerr = 0;
        EXPECT_EQ(wopen(name.p, r.dwMode), nullptr);
        EXPECT_EQ(commonerr, r.nError);
        EXPECT_EQ(WioFileError(), r.nError);
    }
    // The second row asked for the file to be replaced, so this shows that the refusal came before
    // any contents were cut.
    EXPECT_EQ(TestReadFile(strReadOnly), "keep");
    commonerr = 0;
    EXPECT_EQ(wopen(nullptr, 0x1), nullptr) << "no name and no temporary bit";
    EXPECT_EQ(commonerr, kWioErrBadArg);
}

// A file open for writing refuses a second writer, even one that does not ask for the kind, but
// still lets a reader in. The hold ends with wclose, which is why the last open succeeds.
TEST(Wopen, ExclusiveWritersExcludeEachOtherButNotReaders)
{
    const std::string strPath = PathJoin(TestFolder(), "doc");
    TestWriteFile(strPath, kDocBytes);
    NAMEGUARD name(strPath);
    WFILE* pFirst = wopen(name.p, 0x4000083);
    ASSERT_NE(pFirst, nullptr);
    commonerr = 0;
    EXPECT_EQ(wopen(name.p, 0x4000003), nullptr);
    EXPECT_EQ(commonerr, kWioErrAccess) << "in use: the caller offers to open it read-only";
    // Read while the first writer still holds the file: the refused open has changed nothing.
    EXPECT_EQ(TestReadFile(strPath), kDocBytes);
    WFILE* pReader = wopen(name.p, 0x81);
    ASSERT_NE(pReader, nullptr);
    EXPECT_EQ(wclose(pReader), 0);
    EXPECT_EQ(wclose(pFirst), 0);
    WFILE* pSecond = wopen(name.p, 0x4000003);
    EXPECT_NE(pSecond, nullptr) << "free again once the first closed";
    EXPECT_EQ(wclose(pSecond), 0);
}

// A short count is the only sign of the end of the file; wread does not answer -1 there. Ten bytes
// read in eights give 8, then 2, then 0.
TEST(Wread, PastTheEndAnswersAShortCount)
{
    const std::string strPath = PathJoin(TestFolder(), "f");
    TestWriteFile(strPath, "0123456789");
    NAMEGUARD name(strPath);
    WFILE* pFile = wopen(name.p, 0x1);
    ASSERT_NE(pFile, nullptr);
    char buf[8] = {};
    EXPECT_EQ(wread(pFile, buf, 8), 8);
    EXPECT_EQ(std::string(buf, 8), "01234567");
    EXPECT_EQ(wread(pFile, buf, 8), 2) << "only two bytes were left";
    // Only two bytes are compared, since the rest of the buffer is not part of this read's answer.
    EXPECT_EQ(std::string(buf, 2), "89");
    EXPECT_EQ(wtell(pFile), 10);
    EXPECT_EQ(pFile->lPos, 10);
    EXPECT_EQ(wread(pFile, buf, 8), 0) << "at the end";
    // Seeking past the end is allowed and gives the new position. Only reading there yields
    // nothing.
    EXPECT_EQ(wseek(pFile, 20, 0), 20);
    EXPECT_EQ(wread(pFile, buf, 8), 0) << "beyond the end";
    EXPECT_EQ(wclose(pFile), 0);
}

TEST(Wseek, OriginsAndGaps)
{
    const std::string strPath = PathJoin(TestFolder(), "f");
    TestWriteFile(strPath, "abcdef");
    NAMEGUARD name(strPath);
    WFILE* pFile = wopen(name.p, 0x4000003);
    ASSERT_NE(pFile, nullptr);
    struct ROW { const char* name; LONG lOffset; int nOrigin; LONG lExpected; };
    // The rows share one open file and depend on their order, as each seek starts where the last
    // one ended: 2, then 2 + 3 = 5, then 5 - 5 = 0, then 6 - 2 = 4 from the end. The last three
    // are refused and leave 4.
    const ROW rows[] = {
        {"from the start", 2, 0, 2},
        {"from the position", 3, 1, 5},
        {"back from the position", -5, 1, 0},
        {"from the end", -2, 2, 4},
        {"before the start", -1, 0, -1},
        {"before the start from the end", -7, 2, -1},
        {"unknown origin", 0, 3, -1},
    };
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(wseek(pFile, r.lOffset, r.nOrigin), r.lExpected);
    }
    EXPECT_EQ(wtell(pFile), 4) << "a refused seek leaves the position";
    // A write past the end fills the gap with zero bytes.
    EXPECT_EQ(wseek(pFile, 2, 2), 8);
    // The file has 6 bytes and the position is 8, so bytes 6 and 7 become zero and the size grows
    // to 9.
    EXPECT_EQ(wwrite(pFile, "Z", 1), 1);
    EXPECT_EQ(wfsize(pFile), 9);
    EXPECT_EQ(pFile->lSize, 9);
    EXPECT_EQ(wclose(pFile), 0);
    // The length is given because the text holds null characters; without it the string would end
    // after "abcdef".
    EXPECT_EQ(TestReadFile(strPath), std::string("abcdef\0\0Z", 9));
}

TEST(Wopen, TemporaryFilesLiveInTheUserTemporaryFolder)
{
    struct ROW { const char* name; DWORD dwMode; };
    const ROW rows[] = {{"clip file", 3083}, {"work file", 2051}, {"through wtopen", 0x3}};
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        // wopen is given no name, so its mode must itself ask for a temporary file. Mode 0x3 does
        // not, and so that row goes through wtopen.
        WFILE* pFile = r.dwMode == 0x3 ? wtopen(r.dwMode) : wopen(nullptr, r.dwMode);
        ASSERT_NE(pFile, nullptr);
        char szPath[512] = {};
        // The path is copied out while the file is open, because it is needed again after the
        // close to show that the file is gone.
        ASSERT_GT(WioQMFNameToAnsi(wfilename(pFile), szPath, sizeof szPath), 0);
        EXPECT_EQ(PathSplit(szPath).strFolder, PlatTempDir());
        EXPECT_TRUE(PathExists(szPath));
        EXPECT_EQ(wwrite(pFile, "temp", 4), 4);
        // Reading and writing share one position, so without this seek the read would start behind
        // the four bytes and find nothing.
        EXPECT_EQ(wseek(pFile, 0, 0), 0);
        char buf[8] = {};
        EXPECT_EQ(wread(pFile, buf, sizeof buf), 4);
        EXPECT_EQ(std::string(buf, 4), "temp");
        EXPECT_EQ(wclose(pFile), 0);
        EXPECT_FALSE(PathExists(szPath)) << "a nameless temporary goes with its last close";
    }
}

TEST(Wdelete, RemovesATemporaryByItsName)
{
    WFILE* pFile = wopen(nullptr, 2051);
    ASSERT_NE(pFile, nullptr);
    // A copy of the name is needed because it is used after wclose, when the open-file record it
    // came from is finished with. The test frees the copy itself.
    QMFNAME* pName = wdupQMFNAME(wfilename(pFile));
    ASSERT_NE(pName, nullptr);
    // For this kind of name record the value is the path as plain null-terminated text.
    const std::string strPath = static_cast<const char*>(pName->pValue);
    EXPECT_EQ(PathSplit(strPath).strFolder, PlatTempDir());
    EXPECT_EQ(wclose(pFile), 0);
    TestWriteFile(strPath, "again");         // the name taken again after the close
    EXPECT_EQ(wdelete(pName), 0);
    EXPECT_FALSE(PathExists(strPath));
    commonerr = 0;
    // The second delete finds nothing and says so with an error of its own, and the name record
    // stays usable after both calls.
    EXPECT_EQ(wdelete(pName), -1);
    EXPECT_EQ(commonerr, kWioErrNotFound);
    wfreeQMFNAME(pName);
}

TEST(Wdelete, RefusesReadOnlyFilesAndFolders)
{
    const std::string strDir = TestFolder();
    const std::string strReadOnly = PathJoin(strDir, "ro");
    TestWriteFile(strReadOnly, "x");
    ASSERT_TRUE(SetFileAttributesA(strReadOnly.c_str(), FILE_ATTRIBUTE_READONLY));
    struct ROW { const char* name; std::string path; int nError; };
    const ROW rows[] = {
        {"read-only file", strReadOnly, kWioErrAccess},
        {"folder", strDir, kWioErrNotFile},
        {"missing folder", PathJoin(strDir, "nodir/x"), kWioErrNoPath},
    };
    // All three paths fail with -1, so only commonerr tells them apart.
    for (const ROW& r : rows) {
        SCOPED_TRACE(r.name);
        NAMEGUARD name(r.path);
        commonerr = 0;
        EXPECT_EQ(wdelete(name.p), -1);
        EXPECT_EQ(commonerr, r.nError);
    }
    EXPECT_TRUE(PathExists(strReadOnly));
}

}  // namespace

namespace {

// Makes one chosen allocation fail and compares heap blocks and temporary files with the counts
// taken before. A missed clean-up on either path shows as a count that is one too high.
TEST(Wopen, AnAllocationFailureAtAnyStepLeavesNothingBehind)
{
    const size_t nBlocks = PlatHeapBlockCount(GetProcessHeap());
    // Counts the entries of the shared temporary folder, so nothing else may add or remove files
    // there while the test runs.
    const size_t nTemporaries = std::distance(std::filesystem::directory_iterator(PlatTempDir()),
                                              std::filesystem::directory_iterator());
    // wopen of a temporary allocates twice: the record, then its name.
    for (unsigned nth = 1; nth <= 2; ++nth) {
        SCOPED_TRACE("allocation " + std::to_string(nth));
        // Armed as the last thing before the call under test; an allocation made in between could
        // use up the count and fail in the wrong place.
        PlatHeapFailAt(nullptr, nth);
        commonerr = 0;
        EXPECT_EQ(wopen(nullptr, 2051), nullptr);
        EXPECT_EQ(commonerr, kWioErrNoMemory);
        // Switched off before anything else is counted or built, so the checks themselves cannot
        // run into the failure.
        PlatHeapFailReset();
        EXPECT_EQ(PlatHeapBlockCount(GetProcessHeap()), nBlocks);
        EXPECT_EQ(std::distance(std::filesystem::directory_iterator(PlatTempDir()),
                                std::filesystem::directory_iterator()),
                  static_cast<std::ptrdiff_t>(nTemporaries)) << "the temporary file was removed";
    }
    // A create that fails after making its file removes it again; a file that was there stays.
    const std::string strMade = PathJoin(TestFolder(), "made");
    const std::string strKept = PathJoin(TestFolder(), "kept");
    TestWriteFile(strKept, "keep");
    for (const std::string& strPath : {strMade, strKept}) {
        SCOPED_TRACE(strPath);
        // Allocated before the failure is armed, so that the name is not counted as one of the two
        // allocations.
        NAMEGUARD name(strPath);
        PlatHeapFailAt(nullptr, 2);   // the record, then the open file's name
        commonerr = 0;
        // This mode creates a missing file and keeps an existing one. The same failure must
        // therefore remove the first path, which the call made itself, and leave the second with
        // its contents.
        EXPECT_EQ(wopen(name.p, 0x400000B), nullptr);
        EXPECT_EQ(commonerr, kWioErrNoMemory);
        PlatHeapFailReset();
    }
    EXPECT_FALSE(PathExists(strMade));
    EXPECT_EQ(TestReadFile(strKept), "keep");
    PlatHeapFailAt(nullptr, 1);
    commonerr = 0;
    // The plain allocator reports through commonerr too, so its callers can treat it like a failed
    // file call.
    EXPECT_EQ(wmalloc(16), nullptr);
    EXPECT_EQ(commonerr, kWioErrNoMemory);
    PlatHeapFailReset();
}

}  // namespace

namespace {

TEST(WioTempFolder, TheFolderOfTheTemporaryFilesWholeOrNothing)
{
    char sz[4096];
    const std::string strDir = PlatTempDir();
    EXPECT_EQ(WioGetTempFilesPath(sz, sizeof sz), static_cast<int>(strDir.size()));
    EXPECT_EQ(std::string(sz), strDir);
    // Filled without a closing null, so that finding one in the first place proves the call
    // emptied the buffer. A folder path that does not fit gives 0 and no partial text.
    char szSmall[4] = {'x', 'x', 'x', 'x'};
    EXPECT_EQ(WioGetTempFilesPath(szSmall, sizeof szSmall), 0);
    EXPECT_EQ(szSmall[0], '\0');
    // A temporary file is made in that folder.
    WFILE* pFile = wtopen(kWioRead | kWioWrite);
    ASSERT_NE(pFile, nullptr);
    wclose(pFile);
}

} // namespace
